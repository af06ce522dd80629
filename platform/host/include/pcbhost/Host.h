// The host application stand-in, usable in-process by tests and by the pcbhost program.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/Client.h"

namespace pcbhost {

struct HostOptions {
  // Settings folder; empty: $PCBHOST_HOME, else $XDG_CONFIG_HOME/pcbhost, else ~/.config/pcbhost.
  std::string Home;
  // Whether the host has a desktop (message dialogs, xdg-open).
  bool Interactive = false;
  // PCB editor library; empty: $PCBHOST_PCBEDITOR, else libpcbeditor.so beside the executable.
  std::string EditorPath;
  // Forms are driven by a script: message dialogs are forms the script answers (the client
  // reports itself interactive), and nothing is handed to the desktop.
  bool Scripted = false;
};

// Outcome of a module command; Source and Description come from the error information.
struct CommandResult {
  HRESULT Status = S_OK;
  std::string Source;
  std::string Description;
  // Set when the command ran a batch and handed its counts over.
  std::optional<BatchRunSummary> Batch;
  bool Ok() const { return Status == S_OK; }
};

// The one line pcbhost prints after a batch run:
// "Batch: <n> files, <m> footprints written into <k> libraries, <f> fatal errors, <e> errors,
// <w> warnings, report <path|none>".
std::string BatchSummaryLine(const BatchRunSummary& Summary);

// Removes every lock file this process wrote beside the documents it holds open. For the
// roads that end the process at once (_exit), which skip the host's own shutdown.
void ReleaseHeldLocks();

// SIGINT, SIGTERM and SIGHUP end the process at once, also while a dialog waits for an answer:
// nothing is saved; the lock files beside the open libraries and the temporary files of saves
// under way are taken away first.
void InstallStopSignalHandlers();

// One call of the process runner.
struct ProcessCall {
  std::string Process;
  std::string Parameters;
};

// A document of the host's own and its views (the link road finds them; tests open them).
struct HostViewSpec {
  std::string Name;
  std::string Parameters;  // "A=1|B=2"
  bool Activatable = false;  // told when its document is brought into view
};
struct HostDocumentSpec {
  std::string FileName;
  std::string Kind = "TEXT";
  std::vector<HostViewSpec> Views;
  bool Navigable = false;     // knows its own link (CurrentLink) and accepts the links below it
  std::string CurrentLink;
  bool HandlesLinks = false;  // opens links itself
};

class OptionsStore;
class Registry;
class HostClient;

class Host {
 public:
  explicit Host(HostOptions Options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The settings folder, ending in "/" (created when missing).
  const std::string& Home() const;
  bool Interactive() const;
  void SetInteractive(bool Interactive);

  // The client interface; the host keeps it alive, no reference is added.
  IClient* Client();

  // Loads a plug-in module through its exported "ServerFactory" and keeps its server module.
  // Throws std::runtime_error with a readable message on failure.
  IServerModule* LoadModule(const std::string& Path);
  // Runs a command of the first loaded module by name; the error information on failure.
  CommandResult RunCommand(const std::string& Name, const std::string& Parameters);

  // Saves every open library that a command created or changed (what pcbhost does when a
  // command returns): modified library documents, except a new library that holds nothing
  // but the editor's empty placeholder component. Saved paths go to Saved; a library that
  // cannot be saved goes to Failed with the reason, and the others are still saved.
  void SaveChangedLibraries(std::vector<std::string>& Saved,
                            std::vector<std::pair<std::string, std::string>>& Failed);

  // Starts the "PCB" server (libpcbeditor.so); throws std::runtime_error on failure.
  IServerModule* StartPcbServer();
  // Handle of the loaded PCB editor library (for dlsym), null before StartPcbServer.
  void* EditorLibrary() const;

  // Test mode of the module: the local-machine key "\Software\Corvane\TestMode".
  void SetTestMode(bool On);
  bool TestMode() const;

  Registry& GetRegistry();
  OptionsStore& GetOptions();
  // Writes every changed options file now (also done when the host ends).
  void FlushOptions();

  // What the module asked of the host.
  std::vector<ProcessCall> ProcessCalls() const;
  std::string StatusBarText(int Pane) const;
  std::vector<std::string> NavigatedLinks() const;
  // Canonical paths of the open documents, in the order they were opened.
  std::vector<std::string> OpenDocumentPaths() const;
  // Messages added to the workspace's message panel, one line each.
  std::vector<std::string> PanelMessages() const;

  // Counts of the batch run of the command now running (see CommandResult::Batch).
  void SetBatchSummary(const BatchRunSummary& Summary);

  // Workspace names ("PickATask") and the file paths they stand for.
  void SetWorkspacePath(const std::string& Name, const std::string& Path);
  void SetUIFont(const UIFontInfo& Font);
  // Opens a document of the host's own, held by the host's server module "HostDocuments".
  IServerDocument* OpenHostDocument(const HostDocumentSpec& Spec);
  // The task panel: a document that handles links, registered in the workspace as "PickATask".
  IServerDocument* OpenTaskPanel();
  // What the host did with its documents and views, in order: "show F", "activate F/V",
  // "handle F LINK", "update V".
  std::vector<std::string> DocumentEvents() const;
  // The preference to open web addresses in an external browser (on unless switched off).
  void SetUseExternalWebBrowser(bool On);
  bool UseExternalWebBrowser() const;
  // Whether plug-in forms embedded in the host are freed at once (on unless switched off).
  void SetImmediateDestroy(bool On);
  void SetMainWindowHandle(HandleValue Handle);

  // The host of the client handed out by the "ClientAPI_" exports: the newest one alive.
  static Host* Current();
  // Settings folder chosen by the environment.
  static std::string DefaultHome();
  // Folder of the running executable, ending in "/".
  static std::string ExecutableFolder();

 private:
  std::unique_ptr<HostClient> client_;
};

}  // namespace pcbhost
