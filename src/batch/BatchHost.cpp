#include "BatchHost.h"

#include <dlfcn.h>

#include <cstdio>

#include "RT_ClientServerInterface.h"

namespace {
template <class Proc>
Proc HostExport(const char* Name) {
  return reinterpret_cast<Proc>(dlsym(RTLD_DEFAULT, Name));
}
}  // namespace

bool BatchTestMode() {
  auto KeyExists = HostExport<Registry_KeyProc>("Registry_KeyExists");
  return KeyExists && KeyExists(1, "\\Software\\Corvane\\TestMode") != 0;
}

IPtr<IPCB_ServerInterface> GetBatchPCBServer() {
  IPtr<IClient> Client = GetClient();
  if (!Client) return {};
  IPtr<IServerModule> Server;
  if (Failed(Client->GetServerModuleByName("PCB", Server.put())) || !Server) return {};
  return Supports<IPCB_ServerInterface>(Server);
}

void StartPCBServer() {
  IPtr<IClient> Client = GetClient();
  if (!Client) return;
  int32_t Result = 0;
  OleCheck(Client->StartServer("PCB", &Result), "The PCB server could not be started");
}

bool BatchAskYesNo(const std::string& Text, const std::string& Caption) {
  std::fprintf(stderr, "%s: %s (answered No: no one to ask)\n", Caption.c_str(), Text.c_str());
  return false;
}
