// Functions the host exports by name for the modules it loads (looked up with dlsym).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "HostClient.h"
#include "TranslationManager.h"
#include "hostapi/Client.h"
#include "hostapi/TempFiles.h"
#include "pcbhost/Host.h"

using pcbhost::Host;
using pcbhost::HostClient;

namespace {
// The client of the current host, or null when no host is alive; the cast holds because the host
// creates its client as a HostClient.
HostClient* CurrentClient() {
  Host* h = Host::Current();
  return h ? static_cast<HostClient*>(h->Client()) : nullptr;
}
pcbhost::Registry* CurrentRegistry() {
  Host* h = Host::Current();
  return h ? &h->GetRegistry() : nullptr;
}
// Only 1 selects LocalMachine; 0 and every other value fall back to CurrentUser, so an unknown
// root never fails a call.
pcbhost::RegistryRoot RootOf(int32_t r) {
  return r == 1 ? pcbhost::RegistryRoot::LocalMachine : pcbhost::RegistryRoot::CurrentUser;
}
// Process-wide flag kept in the -1/0 form the getter returns; it is stored nowhere else, so it
// starts at 0 in each process.
int32_t g_hideFloatingPanels = 0;
}  // namespace

// extern "C" keeps the names unmangled for dlsym, default visibility exports them, and used keeps
// functions that no code here calls from being dropped.
#define PCBHOST_EXPORT extern "C" __attribute__((visibility("default"), used))

// Leaves *Client untouched when no host is alive; otherwise the caller receives the client with a
// reference it must release.
PCBHOST_EXPORT void ClientAPI_GetClientInterface(IClient** Client) {
  if (!Client) return;
  if (HostClient* c = CurrentClient()) {
    *Client = c;
    c->AddRef();
  }
}
PCBHOST_EXPORT int32_t ClientAPI_GetPrefUseLuna() { return 0; }
PCBHOST_EXPORT int32_t ClientAPI_GetPrefHideFloatingPanels() { return g_hideFloatingPanels; }
// Any non-zero value is stored as -1, so the getter returns only -1 or 0.
PCBHOST_EXPORT void ClientAPI_SetPrefHideFloatingPanels(int32_t Value) { g_hideFloatingPanels = Value ? -1 : 0; }
// With no host alive the answer is -1, the same as a client that uses the external browser.
PCBHOST_EXPORT int32_t ClientAPI_GetUseExternalWebBrowser() {
  HostClient* c = CurrentClient();
  return !c || c->UseExternalWebBrowser() ? -1 : 0;
}
PCBHOST_EXPORT void ClientAPI_RemoveSynchronize(IInterface*) {}
PCBHOST_EXPORT int32_t ClientAPI_GetIntegratedHelpSystem() { return 0; }
PCBHOST_EXPORT int32_t ClientAPI_GetUseSystemLocaleLanguage() {
  Host* h = Host::Current();
  return h && pcbhost::UseSystemLocaleLanguage(*h) ? -1 : 0;
}
PCBHOST_EXPORT int32_t ClientAPI_GetUseLocalizedDialogs() {
  Host* h = Host::Current();
  return h && pcbhost::UseLocalizedDialogs(*h) ? -1 : 0;
}
// Keeps the trailing separator: "/a/b/c.txt" gives "/a/b/"; either "/" or "\" counts, and a path
// with neither gives an empty Dir.
PCBHOST_EXPORT void ClientAPI_ExtractFileDirFromPath(const char* Path, std::string* Dir) {
  if (!Dir) return;
  Dir->clear();
  if (!Path) return;
  std::string p(Path);
  auto pos = p.find_last_of("/\\");
  if (pos != std::string::npos) *Dir = p.substr(0, pos + 1);
}
// *Manager is reset first, so with no host the caller gets null; otherwise the reference added
// here belongs to the caller.
PCBHOST_EXPORT void ClientAPI_GetTranslationManager(IInterface** Manager) {
  if (!Manager) return;
  *Manager = nullptr;
  if (Host* h = Host::Current()) {
    IPtr<ITranslationManager> m = pcbhost::GetHostTranslationManager(*h);
    *Manager = m.get();
    m->AddRef();
  }
}
PCBHOST_EXPORT int32_t ClientAPI_UpdateFont(UIFontInfo*) { return 0; }
namespace {
// The fault information a module left for the host's exception report (this thread's).
thread_local std::string t_faultMessage, t_faultDetails;
thread_local bool t_faultSet = false;
}  // namespace
// The last argument is ignored. Each call replaces what this thread held; the values stay until
// ClientAPI_ClearErrorInfo runs on the same thread.
PCBHOST_EXPORT void ClientAPI_SetErrorInfo(const char* Message, const char* Details, uintptr_t) {
  t_faultMessage = Message ? Message : "";
  t_faultDetails = Details ? Details : "";
  t_faultSet = true;
}
PCBHOST_EXPORT void ClientAPI_ClearErrorInfo() {
  t_faultMessage.clear();
  t_faultDetails.clear();
  t_faultSet = false;
}
// Prints only when this thread has fault information and leaves it in place, so a second call
// prints it again; the code argument is ignored.
PCBHOST_EXPORT void ClientAPI_HandleException(int32_t) {
  // The host's exception report: the fault the module handed over.
  if (!t_faultSet) return;
  std::fprintf(stderr, "pcbhost: fault in a module: %s%s%s\n", t_faultMessage.c_str(),
               t_faultDetails.empty() ? "" : "\n", t_faultDetails.c_str());
}
// The fault information held now (for tests): non-zero when there is one.
PCBHOST_EXPORT int32_t FaultInfo_Get(std::string* Message, std::string* Details) {
  if (Message) *Message = t_faultMessage;
  if (Details) *Details = t_faultDetails;
  return t_faultSet ? -1 : 0;
}
// Without a current host the folder is the default home that Host::DefaultHome derives from the
// environment.
PCBHOST_EXPORT void ClientAPI_SpecialFolder_CorvaneApplicationData(std::string* Folder) {
  if (!Folder) return;
  Host* h = Host::Current();
  *Folder = h ? h->Home() : Host::DefaultHome();
}

// Null, empty and non-regular paths (folders, missing files) give 0; a filesystem error is taken
// through ec rather than thrown.
PCBHOST_EXPORT int32_t VFSAPI_VFS_FileExists(const char* FileName) {
  if (!FileName || !*FileName) return 0;
  std::error_code ec;
  return std::filesystem::is_regular_file(FileName, ec) ? -1 : 0;
}
// No mapping takes place: the real path is the given name itself, or empty for null.
PCBHOST_EXPORT void VFSAPI_VFSAssign(const char* FileName, std::string* RealPath) {
  if (RealPath) *RealPath = FileName ? FileName : "";
}

// With no host alive this succeeds with a null workspace; otherwise the caller gets the client's
// workspace, made on first use, with a reference added.
PCBHOST_EXPORT HRESULT GetWorkspace(IWorkspace** Workspace) {
  if (!Workspace) return E_POINTER;
  *Workspace = nullptr;
  HostClient* c = CurrentClient();
  if (!c) return S_OK;
  *Workspace = c->Workspace();
  (*Workspace)->AddRef();
  return S_OK;
}

// Ignored when no host is alive or Summary is null.
PCBHOST_EXPORT void ClientAPI_BatchFinished(const BatchRunSummary* Summary) {
  if (Host* h = Host::Current(); h && Summary) h->SetBatchSummary(*Summary);
}

// A module that ends the process at once releases the host's lock files first.
PCBHOST_EXPORT void PcbHost_ReleaseLocks() { pcbhost::ReleaseHeldLocks(); }
// Temporary files of saves under way, which a stopping process takes away.
PCBHOST_EXPORT int32_t PcbHost_TempFileBegin(const char* Path) { return pcbhost::BeginTempFile(Path); }
// Slot is the number PcbHost_TempFileBegin returned; -1 and any other out-of-range value are
// ignored.
PCBHOST_EXPORT void PcbHost_TempFileEnd(int32_t Slot) { pcbhost::EndTempFile(Slot); }

PCBHOST_EXPORT void ErrorInfo_Set(const char* Source, const char* Description) {
  pcbhost::SetThreadErrorInfo(Source ? Source : "", Description ? Description : "");
}
// Returns -1 only when this thread holds error info; otherwise both strings are emptied.
PCBHOST_EXPORT int32_t ErrorInfo_Get(std::string* Source, std::string* Description) {
  return pcbhost::GetThreadErrorInfo(Source, Description) ? -1 : 0;
}
PCBHOST_EXPORT void ErrorInfo_Clear() { pcbhost::ClearThreadErrorInfo(); }

// Every registry export follows one pattern: no host or a null string gives 0, and a true result
// from the registry gives -1.
PCBHOST_EXPORT int32_t Registry_KeyExists(int32_t Root, const char* Key) {
  auto* r = CurrentRegistry();
  return r && Key && r->KeyExists(RootOf(Root), Key) ? -1 : 0;
}
PCBHOST_EXPORT int32_t Registry_CreateKey(int32_t Root, const char* Key) {
  auto* r = CurrentRegistry();
  return r && Key && r->CreateKey(RootOf(Root), Key) ? -1 : 0;
}
PCBHOST_EXPORT int32_t Registry_DeleteKey(int32_t Root, const char* Key) {
  auto* r = CurrentRegistry();
  return r && Key && r->DeleteKey(RootOf(Root), Key) ? -1 : 0;
}
// Value is written only when the value exists; on a 0 result it keeps what it held.
PCBHOST_EXPORT int32_t Registry_ReadValue(int32_t Root, const char* Key, const char* Name, std::string* Value) {
  auto* r = CurrentRegistry();
  if (!r || !Key || !Name || !Value) return 0;
  auto v = r->ReadValue(RootOf(Root), Key, Name);
  if (!v) return 0;
  *Value = *v;
  return -1;
}
PCBHOST_EXPORT int32_t Registry_WriteValue(int32_t Root, const char* Key, const char* Name, const char* Value) {
  auto* r = CurrentRegistry();
  return r && Key && Name && Value && r->WriteValue(RootOf(Root), Key, Name, Value) ? -1 : 0;
}
PCBHOST_EXPORT int32_t Registry_DeleteValue(int32_t Root, const char* Key, const char* Name) {
  auto* r = CurrentRegistry();
  return r && Key && Name && r->DeleteValue(RootOf(Root), Key, Name) ? -1 : 0;
}

// Checked against the declarations the modules use.
[[maybe_unused]] static const ClientAPI_GetClientInterface_Proc kCheck1 = &ClientAPI_GetClientInterface;
// Each assignment compiles only when the export's signature matches the pointer type the modules
// declare for it, so a mismatch fails the build.
[[maybe_unused]] static const GetWorkspace_Proc kCheck2 = &GetWorkspace;
[[maybe_unused]] static const ErrorInfo_Get_Proc kCheck3 = &ErrorInfo_Get;
[[maybe_unused]] static const Registry_ReadValue_Proc kCheck4 = &Registry_ReadValue;
[[maybe_unused]] static const ClientAPI_SpecialFolder_Proc kCheck5 = &ClientAPI_SpecialFolder_CorvaneApplicationData;
[[maybe_unused]] static const VFSAPI_VFSAssign_Proc kCheck6 = &VFSAPI_VFSAssign;
[[maybe_unused]] static const PcbHost_TempFileBegin_Proc kCheck7 = &PcbHost_TempFileBegin;
[[maybe_unused]] static const PcbHost_TempFileEnd_Proc kCheck8 = &PcbHost_TempFileEnd;
