/*
 * Each resource module indexes raw resource data twice, by upper-cased name and type for
 * case-insensitive lookup and by exact relative path; a process-wide list owns the modules, one
 * per name. TResourceStream opens a found resource as a read-only memory stream and raises
 * EResNotFound when it is missing.
 */
#include "vcl/Resources.h"

#include <memory>

#include "vcl/SysUtils.h"

vcl::TResourceModule* vclOwnResources();

namespace vcl {

void TResourceModule::Add(const char* Name, const char* Type, const char* Path, const void* Data, size_t Size) {
  // Only the pointer and size are stored, so Data must outlive the module; adding a key again
  // overwrites it.
  TResourceData d{static_cast<const uint8_t*>(Data), Size};
  FByName[{UpperCase(Name), UpperCase(Type)}] = d;
  FByPath[Path] = d;
}

const TResourceData* TResourceModule::Find(std::string_view Name, std::string_view Type) const {
  auto it = FByName.find({UpperCase(Name), UpperCase(Type)});
  return it == FByName.end() ? nullptr : &it->second;
}

const TResourceData* TResourceModule::FindPath(std::string_view RelativePath) const {
  auto it = FByPath.find(std::string(RelativePath));
  return it == FByPath.end() ? nullptr : &it->second;
}

std::vector<std::string> TResourceModule::Names(std::string_view Type) const {
  std::vector<std::string> r;
  const std::string t = UpperCase(Type);
  for (auto& [key, d] : FByName)
    if (key.second == t) r.push_back(key.first);
  return r;
}

static std::vector<std::unique_ptr<TResourceModule>>& Modules() {
  // Modules are owned here and never removed, so returned module pointers stay valid.
  static std::vector<std::unique_ptr<TResourceModule>> modules;
  return modules;
}

TResourceModule* RegisterResourceModule(const std::string& Name) {
  // Registering an existing name returns that module rather than adding a second.
  if (auto* m = FindResourceModuleByName(Name)) return m;
  Modules().push_back(std::make_unique<TResourceModule>(Name));
  return Modules().back().get();
}

TResourceModule* FindResourceModuleByName(const std::string& Name) {
  for (auto& m : Modules())
    if (m->Name() == Name) return m.get();
  return nullptr;
}

std::vector<TResourceModule*> ResourceModules() {
  std::vector<TResourceModule*> r;
  for (auto& m : Modules()) r.push_back(m.get());
  return r;
}

TResourceModule* VclResources() { return vclOwnResources(); }

static const TResourceData& FindOrRaise(const TResourceModule* Instance, std::string_view ResName, std::string_view ResType) {
  // A null module counts as not found.
  const TResourceData* d = Instance ? Instance->Find(ResName, ResType) : nullptr;
  if (!d) throw EResNotFound("Resource " + std::string(ResName) + " not found");
  return *d;
}

TResourceStream::TResourceStream(const TResourceModule* Instance, std::string_view ResName, std::string_view ResType)
    : TReadOnlyMemoryStream(FindOrRaise(Instance, ResName, ResType).Data, FindOrRaise(Instance, ResName, ResType).Size) {}

}  // namespace vcl
