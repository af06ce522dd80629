// The host's client object and what hangs off it: documents, server modules, processes.
#pragma once
#include <sys/types.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Com.h"
#include "HostViews.h"
#include "hostapi/Client.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"
#include "pcbhost/Registry.h"

namespace pcbhost {

// Texts the lock file beside an open document holds.
std::string LocalComputerName();
std::string LocalUserName();
// "~$" + file name + "_loc" in the document's folder.
std::string LockFileOf(const std::string& DocumentPath);
// Who a lock file names.
struct LockHolder {
  std::string ComputerName, UserName, ProcessID;
  bool Complete() const;
  // True unless the lock names a process of this computer that no longer runs (or names nobody).
  bool Alive() const;
  // "user on computer (process N)".
  std::string Text() const;
};
// The holder a lock file names; Readable is False when it is missing or not a regular file.
LockHolder ReadLockHolder(const std::string& LockPath, bool* Readable);
// Absolute, "/"-separated, lexically normal; symbolic links resolved where the path exists.
std::string CanonicalPath(const std::string& Path);

class HostClient final : public IClient, public IHostProcessRunner {
 public:
  HostClient(Host* Owner, HostOptions Options);
  ~HostClient();

  // IInterface: the host owns this object; counting never frees it.
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }

  // IClient
  HRESULT CloseDocument(IServerDocument* Document) override;
  HRESULT GetApplicationHandle(HandleValue* Handle) override;
  HRESULT GetServerModuleCount(int32_t* Count) override;
  HRESULT GetCurrentView(IServerView** View) override;
  HRESULT GetDocumentByPath(const std::string& Path, IServerDocument** Document) override;
  HRESULT GetMainWindowHandle(HandleValue* Handle) override;
  HRESULT GetShellServices(IShellServices** Services) override;
  HRESULT GetServerModule(int32_t Index, IServerModule** Server) override;
  HRESULT GetServerModuleByName(const std::string& Name, IServerModule** Server) override;
  HRESULT GetImmediateDestroy(int32_t* Flag) override;
  HRESULT OpenDocument(const std::string& Kind, const std::string& Path, IServerDocument** Document) override;
  HRESULT StartServer(const std::string& Name, int32_t* Result) override;
  HRESULT ShowDocument(IServerDocument* Document) override;
  HRESULT SaveDocument(IServerDocument* Document) override;
  HRESULT GetContextHelpFile(const std::string& Context, std::string* FileName) override;
  HRESULT GetUIFont(int32_t Reserved, UIFontInfo* Font) override;
  HRESULT GetNavigationSystem(INavigationSystem** Navigation) override;
  HRESULT GetOptionsManager(IOptionsManager** Manager) override;
  HRESULT GetInteractive(int32_t* Interactive) override;

  // IHostProcessRunner
  HRESULT RunProcess(const char* ProcessName, const char* Parameters, int32_t ParametersLength,
                     int32_t Reserved) override;

  // Host side
  Host* Owner() const { return owner_; }
  const std::string& Home() const { return home_; }
  bool Interactive() const { return interactive_; }
  void SetInteractive(bool v) { interactive_ = v; }
  OptionsStore& Options() { return options_; }
  Registry& GetRegistry() { return registry_; }
  IServerModule* LoadModule(const std::string& Path);
  CommandResult RunCommand(const std::string& Name, const std::string& Parameters);
  IServerModule* StartPcbServer();
  void* EditorLibrary() const { return editorLib_; }
  void SaveChangedLibraries(std::vector<std::string>& Saved, std::vector<std::pair<std::string, std::string>>& Failed);
  IWorkspace* Workspace();
  // Ends the host: plug-ins released, documents closed, options saved; every later call fails.
  void Shutdown();

  std::vector<ProcessCall> ProcessCalls() const { return processCalls_; }
  std::string StatusBarText(int Pane) const;
  std::vector<std::string> NavigatedLinks() const { return links_; }
  std::vector<std::string> PanelMessages() const { return panelMessages_; }
  void SetBatchSummary(const BatchRunSummary& Summary) { batch_ = Summary; }
  std::vector<std::string> OpenDocumentPaths() const {
    std::vector<std::string> r;
    for (const auto& d : docs_) r.push_back(d.Path);
    return r;
  }
  void SetWorkspacePath(const std::string& Name, const std::string& Path) { workspacePaths_[Name] = Path; }
  std::string WorkspacePath(const std::string& Name) const;
  void SetUIFont(const UIFontInfo& Font) { font_ = Font; }
  void SetMainWindowHandle(HandleValue h) { mainWindow_ = h; }
  void AddPanelMessage(const std::string& Line) { panelMessages_.push_back(Line); }
  void AddLink(const std::string& Link) { links_.push_back(Link); }
  void SetStatusBar(int Pane, const std::string& Text) { statusBar_[Pane] = Text; }
  IServerDocument* OpenHostDocument(const HostDocumentSpec& Spec);
  IServerDocument* OpenTaskPanel();
  std::vector<std::string> DocumentEvents() const { return events_; }
  void AddDocumentEvent(const std::string& Event) { events_.push_back(Event); }
  void SetUseExternalWebBrowser(bool On) { useExternalBrowser_ = On; }
  void SetImmediateDestroy(bool On) { immediateDestroy_ = On; }
  bool UseExternalWebBrowser() const { return useExternalBrowser_; }

 private:
  struct OpenDoc {
    IPtr<IServerDocument> Doc;
    std::string Path;  // canonical
    std::string LockFile;  // written by this host; empty when none
    IPtr<IServerView> View;
  };
  HRESULT Ended();
  // The library's own save (DoFileSave) and its lock file once it is a file.
  HRESULT Save(IServerDocument* Document);
  bool IsHostDocument(IServerDocument* Doc) const;
  OpenDoc* FindOpen(IServerDocument* Doc);
  OpenDoc* FindOpenByPath(const std::string& CanonicalPath);
  void WriteLock(OpenDoc& D);
  // Takes the lock file of a document for this process. S_OK with LockPath when taken, S_OK
  // with no LockPath when the folder can hold no lock; a failure with the holder in the error
  // information when another live process holds it. A stale lock is taken over.
  HRESULT TakeLock(const std::string& DocumentPath, std::string& LockPath);
  void RemoveLock(OpenDoc& D);
  void OpenObject(const std::string& Parameters);
  // A file handed to the desktop's program for it ("FileName", optional "Page").
  void OpenExternal(const std::string& Parameters);
  void SpawnDesktopOpen(const std::string& File);
  void ReapChildren(bool Wait);

  Host* owner_;
  std::string home_;
  bool interactive_;
  bool scripted_ = false;
  std::string editorPath_;
  OptionsStore options_;
  Registry registry_;
  std::vector<IPtr<IServerModule>> modules_;  // plug-ins, in load order
  IPtr<IServerModule> pcb_;
  void* editorLib_ = nullptr;
  std::vector<OpenDoc> docs_;
  IPtr<IServerDocument> focused_;
  std::vector<ProcessCall> processCalls_;
  std::map<int, std::string> statusBar_;
  std::vector<std::string> links_;
  std::vector<std::string> panelMessages_;
  std::optional<BatchRunSummary> batch_;
  std::map<std::string, std::string> workspacePaths_;
  UIFontInfo font_;
  HandleValue mainWindow_ = 0;
  IPtr<IWorkspace> workspace_;
  IPtr<HostDocumentModule> hostDocs_;  // made when the first document of the host's own opens
  std::vector<std::string> events_;
  bool useExternalBrowser_ = true;
  bool immediateDestroy_ = true;
  std::vector<pid_t> children_;
  bool ended_ = false;
  bool endingNow_ = false;
  // Saves the running command asked for through SaveDocument: what was saved (said with the
  // host's own saves) and the documents whose save failed (told by the command, not tried again).
  std::vector<std::string> savedByCommand_;
  std::set<IServerDocument*> saveFailed_;
};

// Removes the lock files and the temporary files alive in this process; safe inside a signal
// handler.
void RemoveOwnFilesOnSignal();
// The table of live temporary files behind the exports "PcbHost_TempFileBegin" and
// "PcbHost_TempFileEnd" (hostapi/TempFiles.h).
int32_t BeginTempFile(const char* Path);
void EndTempFile(int32_t Slot);

// Thread's error information of this process.
void SetThreadErrorInfo(const std::string& Source, const std::string& Description);
bool GetThreadErrorInfo(std::string* Source, std::string* Description);
void ClearThreadErrorInfo();

}  // namespace pcbhost
