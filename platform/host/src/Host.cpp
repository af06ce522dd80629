/*
 * Host wraps one HostClient and forwards nearly every call to it, while a mutex-guarded list of
 * live hosts decides which host Host::Current returns: the most recently created one still alive.
 * A destroyed host shuts its client down but keeps the client object in memory until the process
 * ends, so modules that still point at it get failures rather than freed memory. The file also
 * derives the default settings folder and the executable's folder, and formats a one-line batch
 * summary.
 */
#include "pcbhost/Host.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "HostClient.h"

namespace pcbhost {

namespace {
// Live hosts in order of creation; the newest one is the current host.
std::mutex g_hostsLock;
// Raw pointers: a host adds itself in its constructor and removes itself in its destructor, so the
// list holds only live hosts.
std::vector<Host*> g_hosts;

// Appends "/" unless the text is empty or already ends with one: "a" gives "a/", "" stays "".
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}
}  // namespace

// The client exists before the host joins the list, so Current never returns a host without a
// client.
Host::Host(HostOptions Options) : client_(std::make_unique<HostClient>(this, std::move(Options))) {
  std::lock_guard<std::mutex> lock(g_hostsLock);
  g_hosts.push_back(this);
}

Host::~Host() {
  {
    std::lock_guard<std::mutex> lock(g_hostsLock);
    // Removed before the client shuts down, so exports called during shutdown no longer find this
    // host as current.
    g_hosts.erase(std::remove(g_hosts.begin(), g_hosts.end(), this), g_hosts.end());
  }
  client_->Shutdown();
  // A module keeps the client without a reference for the rest of the process; the ended
  // client stays in memory and answers every call with a failure.
  static std::vector<std::unique_ptr<HostClient>> retired;
  // The static vector keeps every retired client for the rest of the process; none is ever freed.
  retired.push_back(std::move(client_));
}

const std::string& Host::Home() const { return client_->Home(); }
bool Host::Interactive() const { return client_->Interactive(); }
void Host::SetInteractive(bool v) { client_->SetInteractive(v); }
IClient* Host::Client() { return client_.get(); }
IServerModule* Host::LoadModule(const std::string& Path) { return client_->LoadModule(Path); }
CommandResult Host::RunCommand(const std::string& Name, const std::string& Parameters) {
  return client_->RunCommand(Name, Parameters);
}
IServerModule* Host::StartPcbServer() { return client_->StartPcbServer(); }
void Host::SaveChangedLibraries(std::vector<std::string>& Saved,
                                std::vector<std::pair<std::string, std::string>>& Failed) {
  client_->SaveChangedLibraries(Saved, Failed);
}
void* Host::EditorLibrary() const { return client_->EditorLibrary(); }

// Test mode is only the presence of a LocalMachine key in the registry file, so it outlives this
// host and is seen by any host sharing that settings folder.
void Host::SetTestMode(bool On) {
  if (On)
    client_->GetRegistry().CreateKey(RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode");
  else
    client_->GetRegistry().DeleteKey(RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode");
}
bool Host::TestMode() const {
  return client_->GetRegistry().KeyExists(RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode");
}

Registry& Host::GetRegistry() { return client_->GetRegistry(); }
OptionsStore& Host::GetOptions() { return client_->Options(); }
void Host::FlushOptions() { client_->Options().Flush(nullptr); }

std::vector<ProcessCall> Host::ProcessCalls() const { return client_->ProcessCalls(); }
std::string Host::StatusBarText(int Pane) const { return client_->StatusBarText(Pane); }
std::vector<std::string> Host::NavigatedLinks() const { return client_->NavigatedLinks(); }
std::vector<std::string> Host::PanelMessages() const { return client_->PanelMessages(); }
void Host::SetWorkspacePath(const std::string& Name, const std::string& Path) {
  client_->SetWorkspacePath(Name, Path);
}
void Host::SetUIFont(const UIFontInfo& Font) { client_->SetUIFont(Font); }
IServerDocument* Host::OpenHostDocument(const HostDocumentSpec& Spec) { return client_->OpenHostDocument(Spec); }
IServerDocument* Host::OpenTaskPanel() { return client_->OpenTaskPanel(); }
std::vector<std::string> Host::DocumentEvents() const { return client_->DocumentEvents(); }
void Host::SetUseExternalWebBrowser(bool On) { client_->SetUseExternalWebBrowser(On); }
bool Host::UseExternalWebBrowser() const { return client_->UseExternalWebBrowser(); }
void Host::SetImmediateDestroy(bool On) { client_->SetImmediateDestroy(On); }
void Host::SetMainWindowHandle(HandleValue Handle) { client_->SetMainWindowHandle(Handle); }

// The newest live host, or null; a host created later hides older ones until it is destroyed.
Host* Host::Current() {
  std::lock_guard<std::mutex> lock(g_hostsLock);
  return g_hosts.empty() ? nullptr : g_hosts.back();
}

void Host::SetBatchSummary(const BatchRunSummary& Summary) { client_->SetBatchSummary(Summary); }

// Example: 2 files, 5 footprints, 1 library, no errors and no report file give "Batch: 2 files, 5
// footprints written into 1 libraries, 0 fatal errors, 0 errors, 0 warnings, report none".
std::string BatchSummaryLine(const BatchRunSummary& S) {
  return "Batch: " + std::to_string(S.Files) + " files, " + std::to_string(S.Footprints) + " footprints written into " +
         std::to_string(S.Libraries) + " libraries, " + std::to_string(S.FatalErrors) + " fatal errors, " +
         std::to_string(S.Errors) + " errors, " + std::to_string(S.Warnings) + " warnings, report " +
         (S.ReportFile.empty() ? std::string("none") : S.ReportFile);
}

std::vector<std::string> Host::OpenDocumentPaths() const { return client_->OpenDocumentPaths(); }

// Order: PCBHOST_HOME when non-empty; XDG_CONFIG_HOME only when absolute, plus "pcbhost/";
// otherwise HOME, then the password entry, then "/tmp", plus ".config/pcbhost/". With HOME=/home/u
// the result is "/home/u/.config/pcbhost/". The result always ends in "/".
std::string Host::DefaultHome() {
  if (const char* h = std::getenv("PCBHOST_HOME"); h && *h) return WithSlash(h);
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') return WithSlash(x) + "pcbhost/";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) home = h;
  else if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  else home = "/tmp";
  return WithSlash(home) + ".config/pcbhost/";
}

// Follows the /proc link to the running executable; when it cannot be read, the current folder
// "./" is used.
std::string Host::ExecutableFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return WithSlash(p.parent_path().string());
}

}  // namespace pcbhost
