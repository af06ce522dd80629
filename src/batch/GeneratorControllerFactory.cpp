#include "GeneratorControllerFactory.h"

#include <algorithm>
#include <vector>

namespace {
struct TEntry {
  std::string Name;
  TGeneratorControllerClass ControllerClass;
};
struct TKnown {
  int Order;
  std::string Name;
  TGeneratorControllerClass ControllerClass;
};
std::vector<TEntry>& Registry() {
  static std::vector<TEntry> R;
  return R;
}
std::vector<TKnown>& Known() {
  static std::vector<TKnown> K;
  return K;
}
bool& Filled() {
  static bool F = false;
  return F;
}
}  // namespace

bool AddKnownGeneratorController(int Order, const std::string& Name, TGeneratorControllerClass ControllerClass) {
  Known().push_back({Order, Name, ControllerClass});
  return true;
}

void RegisterGeneratorController(const std::string& Name, TGeneratorControllerClass ControllerClass) {
  std::string Upper = UpperCaseAscii(Name);
  auto& R = Registry();
  Filled() = true;
  if (std::any_of(R.begin(), R.end(), [&](const TEntry& E) { return E.Name == Upper; })) return;
  R.push_back({Upper, ControllerClass});
}

void RegisterGeneratorControllers() {
  ClearGeneratorControllers();
  auto K = Known();
  std::stable_sort(K.begin(), K.end(), [](const TKnown& a, const TKnown& b) { return a.Order < b.Order; });
  for (const auto& E : K) RegisterGeneratorController(E.Name, E.ControllerClass);
  Filled() = true;
}

void ClearGeneratorControllers() {
  Registry().clear();
  Filled() = false;
}

std::unique_ptr<TGeneratorController> CreateGeneratorController(TMessageManager& Messages,
                                                                const std::string& PackageTypeName) {
  // Registration happens on first use, after every controller unit has announced itself.
  if (!Filled()) RegisterGeneratorControllers();
  std::string Upper = UpperCaseAscii(PackageTypeName);
  for (const auto& E : Registry())
    if (E.Name == Upper && E.ControllerClass) return E.ControllerClass();
  Messages.AddFatalError("Unsupported package type " + Quoted(Upper), bmcUnsupportedPackageType);
  return nullptr;
}
