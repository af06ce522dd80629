// The host's registry, reached through the host's exports; without a host every key is
// missing and writes do nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

enum THostRegistryRoot : int32_t { hrCurrentUser = 0, hrLocalMachine = 1 };

bool HostRegistryKeyExists(THostRegistryRoot Root, const std::string& Key);
bool HostRegistryCreateKey(THostRegistryRoot Root, const std::string& Key);
bool HostRegistryDeleteKey(THostRegistryRoot Root, const std::string& Key);
std::optional<std::string> HostRegistryReadValue(THostRegistryRoot Root, const std::string& Key,
                                                 const std::string& Name);
bool HostRegistryWriteValue(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                            const std::string& Value);
bool HostRegistryDeleteValue(THostRegistryRoot Root, const std::string& Key, const std::string& Name);
// Integer and Boolean values ("-1"/"0" written; any non-zero integer or "True" read as True).
std::optional<int32_t> HostRegistryReadInteger(THostRegistryRoot Root, const std::string& Key,
                                               const std::string& Name);
bool HostRegistryWriteInteger(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                              int32_t Value);
std::optional<bool> HostRegistryReadBoolean(THostRegistryRoot Root, const std::string& Key,
                                            const std::string& Name);
bool HostRegistryWriteBoolean(THostRegistryRoot Root, const std::string& Key, const std::string& Name,
                              bool Value);
