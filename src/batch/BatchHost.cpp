#include "BatchHost.h"

#include <dlfcn.h>

#include "RT_ClientServerInterface.h"

namespace {
template <class Proc>
Proc HostExport(const char* Name) {
  return reinterpret_cast<Proc>(dlsym(RTLD_DEFAULT, Name));
}
}  // namespace

bool IsTestMode() {
  auto KeyExists = HostExport<Registry_KeyProc>("Registry_KeyExists");
  return KeyExists && KeyExists(1, "\\Software\\Corvane\\TestMode") != 0;
}

void RunHostProcess(const std::string& ProcessName, const std::string& Parameters) {
  IPtr<IClient> Client = GetClient();
  if (!Client) return;
  IPtr<IHostProcessRunner> Runner = Supports<IHostProcessRunner>(Client);
  if (!Runner) return;
  OleCheck(Runner->RunProcess(ProcessName.c_str(), Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0),
           "Host process failed");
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
