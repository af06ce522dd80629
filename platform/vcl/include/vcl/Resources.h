// The resource store: resources by module, name and type, embedded at build time
// (vcl_embed_resources in cmake/EmbedResources.cmake).
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Streams.h"

namespace vcl {

// Resource types as folder names of resources/.
inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_BITMAP = "BITMAP";

struct TResourceData {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
};

class TResourceModule {
 public:
  explicit TResourceModule(std::string Name) : FName(std::move(Name)) {}
  const std::string& Name() const { return FName; }
  void Add(const char* Name, const char* Type, const char* Path, const void* Data, size_t Size);
  // Names and types compare without regard to case.
  const TResourceData* Find(std::string_view Name, std::string_view Type) const;
  const TResourceData* FindPath(std::string_view RelativePath) const;
  std::vector<std::string> Names(std::string_view Type) const;
 private:
  std::string FName;
  std::map<std::pair<std::string, std::string>, TResourceData> FByName;
  std::map<std::string, TResourceData> FByPath;
};

// Registers (or finds) the module of that name; modules live for the whole process.
TResourceModule* RegisterResourceModule(const std::string& Name);
TResourceModule* FindResourceModuleByName(const std::string& Name);
// Every registered module, in registration order (the class library's resource module list).
std::vector<TResourceModule*> ResourceModules();
// The library's own resources (the font configuration).
TResourceModule* VclResources();

// Reads a resource; raises EResNotFound "Resource X not found" when the module has none of that name and type.
class TResourceStream : public TReadOnlyMemoryStream {
 public:
  TResourceStream(const TResourceModule* Instance, std::string_view ResName, std::string_view ResType);
};

}  // namespace vcl
