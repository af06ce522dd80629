#include "BatchHost.h"

#include <dlfcn.h>

#include <cstdio>

#include "ClientProcs.h"
#include "Pcbclass.h"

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

bool StreamLibraryComponents(const IPtr<IPCB_Library>& Library) {
  using Proc = HRESULT (*)(IInterface*);
  // Only an editor the host already loaded.
  void* Module = dlopen(PcbEditorModuleName, RTLD_NOW | RTLD_NOLOAD);
  if (!Module) return false;
  auto Stream = reinterpret_cast<Proc>(dlsym(Module, "PcbEditor_StreamLibraryComponents"));
  bool Ok = Stream && Library;
  if (Ok) HostCheck(Stream(Library.get()), "The library could not write out its footprints");
  dlclose(Module);
  return Ok;
}
