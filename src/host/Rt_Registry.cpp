/*
 * Wraps the registry functions that the host module exports into typed calls. Each function is
 * looked up by name with dlsym on every call. When there is no host module or no such export, each
 * call returns false or no value. The integer and Boolean helpers sit on top of the string read
 * and write and convert to and from decimal text.
 */
#include "Rt_Registry.h"

#include <dlfcn.h>

#include <charconv>

#include "ClientProcs.h"
#include "hostapi/Client.h"

namespace {
// Looks up the named export of the host module each time it is called; with no module or no such
// export the result is null, which every caller below treats as failure.
template <class P>
P Export(const char* Name) {
  void* m = GetHostModuleHandle();
  return m ? reinterpret_cast<P>(dlsym(m, Name)) : nullptr;
}
}  // namespace

bool HostRegistryKeyExists(THostRegistryRoot Root, const std::string& Key) {
  auto f = Export<Registry_KeyProc>("Registry_KeyExists");
  return f && f(Root, Key.c_str()) != 0;
}
bool HostRegistryCreateKey(THostRegistryRoot Root, const std::string& Key) {
  auto f = Export<Registry_KeyProc>("Registry_CreateKey");
  return f && f(Root, Key.c_str()) != 0;
}
bool HostRegistryDeleteKey(THostRegistryRoot Root, const std::string& Key) {
  auto f = Export<Registry_KeyProc>("Registry_DeleteKey");
  return f && f(Root, Key.c_str()) != 0;
}
std::optional<std::string> HostRegistryReadValue(THostRegistryRoot Root, const std::string& Key,
                                                 const std::string& Name) {
  auto f = Export<Registry_ReadValue_Proc>("Registry_ReadValue");
  std::string v;
  // A missing export and a zero result from the host both mean no value.
  if (!f || f(Root, Key.c_str(), Name.c_str(), &v) == 0) return std::nullopt;
  return v;
}
bool HostRegistryWriteValue(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                            const std::string& Value) {
  auto f = Export<Registry_WriteValue_Proc>("Registry_WriteValue");
  return f && f(Root, Key.c_str(), Name.c_str(), Value.c_str()) != 0;
}
bool HostRegistryDeleteValue(THostRegistryRoot Root, const std::string& Key, const std::string& Name) {
  auto f = Export<Registry_DeleteValue_Proc>("Registry_DeleteValue");
  return f && f(Root, Key.c_str(), Name.c_str()) != 0;
}

std::optional<int32_t> HostRegistryReadInteger(THostRegistryRoot Root, const std::string& Key,
                                               const std::string& Name) {
  auto v = HostRegistryReadValue(Root, Key, Name);
  if (!v) return std::nullopt;
  const char* b = v->data();
  const char* e = b + v->size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  int32_t i = 0;
  // Spaces at both ends are already trimmed, and the rest must be a whole decimal int32: " 42 "
  // gives 42, while "42x", "+5" and out-of-range numbers give no value.
  auto r = std::from_chars(b, e, i);
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return i;
}
bool HostRegistryWriteInteger(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                              int32_t Value) {
  return HostRegistryWriteValue(Root, Key, Name, std::to_string(Value));
}
std::optional<bool> HostRegistryReadBoolean(THostRegistryRoot Root, const std::string& Key,
                                            const std::string& Name) {
  auto v = HostRegistryReadValue(Root, Key, Name);
  if (!v) return std::nullopt;
  std::string u;
  // Only ASCII letters are upper-cased, so "true" and "True" both match; any other text is read
  // again as an integer, where "-1" or "7" gives true and "0" false.
  for (char c : *v) u += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  if (u == "TRUE") return true;
  if (u == "FALSE") return false;
  auto i = HostRegistryReadInteger(Root, Key, Name);
  if (!i) return std::nullopt;
  return *i != 0;
}
bool HostRegistryWriteBoolean(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                              bool Value) {
  return HostRegistryWriteValue(Root, Key, Name, Value ? "-1" : "0");
}
