#include "RT_ClientServerInterface.h"

namespace {
IClient* g_Client = nullptr;
IServerModule* g_ServerModule = nullptr;
}  // namespace

IPtr<IClient> GetClient() { return IPtr<IClient>(g_Client); }
void SetClient(IClient* Client) { g_Client = Client; }
IPtr<IServerModule> GetServerModule() { return IPtr<IServerModule>(g_ServerModule); }
void SetServerModule(IServerModule* Module) { g_ServerModule = Module; }

HandleValue GetHostMainWindow() {
  HandleValue h = 0;
  if (auto c = GetClient()) OleCheck(c->GetMainWindowHandle(&h));
  return h;
}
