/*
 * Connects the batch to the host: it reaches the client's "PCB" server, asks a Yes/No question or
 * writes it to standard error, and calls three PCB editor entry points found by symbol lookup.
 * Each editor call opens the module with RTLD_NOLOAD, so it finds only an editor the host already
 * loaded, and closes its handle afterwards. A missing module or symbol gives False or an empty
 * text rather than an error.
 */
#include "BatchHost.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

#include "ClientProcs.h"
#include "Pcbclass.h"

#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

bool BatchTestMode() { return IsTestMode(); }

IPtr<IPCB_ServerInterface> GetBatchPCBServer() {
  IPtr<IClient> Client = GetClient();
  if (!Client) return {};
  IPtr<IServerModule> Server;
  // A failed lookup and a null module both end in a null result.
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
  // Ok only says the editor offers streaming; a failing call raises through HostCheck instead of
  // returning False.
  if (Ok) HostCheck(Stream(Library.get()), "The library could not write out its footprints");
  dlclose(Module);
  return Ok;
}

std::string LibraryWriteFailure(const IPtr<IPCB_Library>& Library) {
  using Proc = size_t (*)(IInterface*, char*, size_t);
  void* Module = dlopen(PcbEditorModuleName, RTLD_NOW | RTLD_NOLOAD);
  if (!Module) return {};
  std::string Why;
  if (auto Get = reinterpret_cast<Proc>(dlsym(Module, "PcbEditor_GetLibraryWriteFailure")); Get && Library) {
    // Two calls: a null buffer first asks for the length, then a buffer one byte longer takes the
    // text with its terminator, e.g. 12 gives 13.
    if (size_t Length = Get(Library.get(), nullptr, 0); Length > 0) {
      std::vector<char> Buffer(Length + 1);
      Get(Library.get(), Buffer.data(), Buffer.size());
      Why = Buffer.data();
    }
  }
  dlclose(Module);
  return Why;
}

bool IsLibraryDocument(const std::string& Path) {
  using Proc = int (*)(const char*, char*, size_t);
  void* Module = dlopen(PcbEditorModuleName, RTLD_NOW | RTLD_NOLOAD);
  if (!Module) return false;
  auto Check = reinterpret_cast<Proc>(dlsym(Module, "PcbEditor_CheckLibraryFile"));
  // Only a result of 0 counts as a library document.
  const bool Is = Check && Check(Path.c_str(), nullptr, 0) == 0;
  dlclose(Module);
  return Is;
}
