#include "BatchHost.h"

#include <cstdio>

#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

bool BatchTestMode() { return IsTestMode(); }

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
  if (MessageDialogHook && IsHostInteractive())
    return ShowDialogWithCaption(Caption, Text, TDialogKind::Warning, DialogButton::Yes | DialogButton::No) ==
           DialogResult::Yes;
  std::fprintf(stderr, "%s: %s (answered No: no one to ask)\n", Caption.c_str(), Text.c_str());
  return false;
}
