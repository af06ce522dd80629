/*
 * Stores each dialog's bounds as Width, Height, Left and Top values of the current user's host
 * registry under the placement key followed by "\" and the form class name. The key is the one set
 * at start-up, or the host's key plus "\Forms" while none is set.
 */
#include "RT_FormPlacement.h"

#include "Rt_Registry.h"
#include "Rt_Util.h"

namespace {
std::string& PlacementKey() {
  static std::string k;
  return k;
}
}  // namespace

void SetFormPlacementKey(const std::string& Key) { PlacementKey() = Key; }

std::string GetFormPlacementKey() {
  return PlacementKey().empty() ? GetHostRegistryKey() + "\\Forms" : PlacementKey();
}

void LoadFormBounds(const std::string& FormClassName, TFormBounds& Bounds, bool LoadSize, bool LoadPosition) {
  const std::string key = GetFormPlacementKey() + "\\" + FormClassName;
  // Works on a copy and assigns it only at the end, so each value missing from the registry keeps
  // what Bounds held before.
  TFormBounds b = Bounds;
  auto read = [&](const char* name, int& value) {
    if (auto v = HostRegistryReadInteger(hrCurrentUser, key, name)) value = *v;
  };
  if (LoadSize) {
    read("Width", b.Width);
    read("Height", b.Height);
  }
  if (LoadPosition) {
    read("Left", b.Left);
    read("Top", b.Top);
  }
  Bounds = b;
}

void SaveFormBounds(const std::string& FormClassName, const TFormBounds& Bounds, bool SaveSize, bool SavePosition) {
  const std::string key = GetFormPlacementKey() + "\\" + FormClassName;
  if (SaveSize) {
    HostRegistryWriteInteger(hrCurrentUser, key, "Width", Bounds.Width);
    HostRegistryWriteInteger(hrCurrentUser, key, "Height", Bounds.Height);
  }
  if (SavePosition) {
    HostRegistryWriteInteger(hrCurrentUser, key, "Left", Bounds.Left);
    HostRegistryWriteInteger(hrCurrentUser, key, "Top", Bounds.Top);
  }
}
