// What the PCB editor holds of a library the wizard built into.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "RT_PCB.h"

// The component names of the library at Path, in order; none when the editor holds no such library.
inline std::vector<std::string> ComponentsOf(const std::filesystem::path& Path) {
  std::vector<std::string> names;
  IPtr<IPCB_ServerInterface> server = GetPCBServer();
  IPtr<IPCB_Library> lib;
  if (!server || server->GetLibraryByPath(Path.string(), lib.put()) != S_OK || !lib) return names;
  int32_t n = 0;
  lib->GetComponentCount(&n);
  for (int32_t i = 0; i < n; ++i) {
    IPtr<IPCB_LibComponent> c;
    lib->GetComponent(i, c.put());
    std::string name;
    if (c) c->GetName(&name);
    names.push_back(name);
  }
  return names;
}
