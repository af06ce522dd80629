/*
 * HostClient implements the client interfaces modules call: it loads the PCB editor and other
 * modules with dlopen, opens PCBLIB documents through the editor, and keeps the open documents
 * with their lock files. After Shutdown most methods answer with Ended; their bodies run inside
 * Guard, which turns exceptions into E_UNEXPECTED plus per-thread error info. A lock is a
 * key=value file beside the document, taken atomically with link and listed in a mutex-guarded set
 * and in fixed signal slots. RunCommand launches through the first module, and
 * SaveChangedLibraries then saves modified libraries the command left unsaved.
 */
#include "HostClient.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "pcbhost/IniData.h"
#include "hostapi/Pcb.h"
#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"

// The environment handed on to the desktop opener that posix_spawnp starts.
extern char** environ;

namespace pcbhost {

namespace fs = std::filesystem;

namespace {

// Per-thread error record, set by SetThreadErrorInfo and read by GetThreadErrorInfo and the
// ErrorInfo exports; t_errSet tells an empty record from none.
thread_local bool t_errSet = false;
thread_local std::string t_errSource, t_errDescription;

std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// Turns every "\" into "/", so backslash paths from modules resolve on this system.
std::string LocalSeparators(std::string p) {
  for (auto& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Upper-cases ASCII letters only: "x/a.PcbLib" gives ".PCBLIB"; a name without an extension gives
// "".
std::string ExtensionUpper(const std::string& Path) {
  std::string ext = fs::path(Path).extension().string();
  for (auto& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

// Runs f and converts any exception into E_UNEXPECTED, recording its message, or a fixed text for
// a non-standard exception, as thread error info, so no exception crosses into a module.
template <class F>
HRESULT Guard(F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    SetThreadErrorInfo("pcbhost", e.what());
    return E_UNEXPECTED;
  } catch (...) {
    SetThreadErrorInfo("pcbhost", "Unexpected failure in the host");
    return E_UNEXPECTED;
  }
}

// The view shown for a library document; it holds a reference to its document, while the client
// pointer is borrowed.
class HostView final : public RefCounted<IServerView> {
 public:
  HostView(IPtr<IServerDocument> d, HostClient* c) : doc_(std::move(d)), c_(c) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // Only IInterface and IServerView are answered; each success adds a reference the caller must
    // release.
    if (iid == IInterface::IID || iid == IServerView::IID) {
      *obj = static_cast<IServerView*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT GetViewName(std::string* Name) override {
    if (!Name) return E_POINTER;
    *Name = "PCBLib";
    return S_OK;
  }
  HRESULT GetOwnerDocument(IServerDocument** Document) override { return HandOut(doc_.get(), Document); }
  // Nothing is drawn: the update is only recorded as a document event.
  HRESULT UpdateView() override {
    c_->AddDocumentEvent("update PCBLib");
    return S_OK;
  }

 private:
  IPtr<IServerDocument> doc_;
  HostClient* c_;
};

class ShellServices final : public RefCounted<IShellServices> {
 public:
  explicit ShellServices(HostClient* c) : c_(c) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IShellServices::IID) {
      *obj = static_cast<IShellServices*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT SetStatusBarText(int32_t Pane, const std::string& Text) override {
    c_->SetStatusBar(Pane, Text);
    return S_OK;
  }
  // Keystrokes are never handled: Handled is always 0.
  HRESULT OfferKeyStroke(int32_t, int32_t, int32_t* Handled) override {
    if (Handled) *Handled = 0;
    return S_OK;
  }

 private:
  HostClient* c_;
};

class MessagePanel final : public RefCounted<IMessagePanel> {
 public:
  explicit MessagePanel(HostClient* c) : c_(c) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IMessagePanel::IID) {
      *obj = static_cast<IMessagePanel*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The last four arguments are ignored. Example: class "Error", text "bad pad" and source "lib"
  // record "Error bad pad (lib)"; an empty source drops the parenthesis.
  HRESULT AddMessage(const std::string& MessageClass, const std::string& Text, const std::string& Source,
                     const std::string&, const std::string&, const std::string&, int32_t) override {
    c_->AddPanelMessage(MessageClass + " " + Text + (Source.empty() ? "" : " (" + Source + ")"));
    return S_OK;
  }

 private:
  HostClient* c_;
};

class Workspace final : public RefCounted<IWorkspace> {
 public:
  explicit Workspace(HostClient* c) : c_(c) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IWorkspace::IID) {
      *obj = static_cast<IWorkspace*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT GetPathByName(const std::string& Name, std::string* Path) override {
    if (!Path) return E_POINTER;
    *Path = c_->WorkspacePath(Name);
    return S_OK;
  }
  // A new panel for each call; the caller's reference is its only one, so it is deleted when
  // released.
  HRESULT GetMessagePanel(IMessagePanel** Panel) override { return HandOut(new MessagePanel(c_), Panel); }

 private:
  HostClient* c_;
};

// Items "Name=Value" separated by "|"; the first item of the name, letter case ignored.
std::string ParameterValue(const std::string& Params, const std::string& Name) {
  // Example: "FileName = a.PcbLib | Page=3" asked for "filename" gives "a.PcbLib". Items without
  // "=" are skipped, blanks and tabs around name and value are trimmed, and a name not found gives
  // "".
  size_t pos = 0;
  // "<=" lets an empty last item after a trailing "|" be read; pos then passes the end and the
  // loop stops.
  while (pos <= Params.size()) {
    size_t end = Params.find('|', pos);
    if (end == std::string::npos) end = Params.size();
    std::string item = Params.substr(pos, end - pos);
    auto eq = item.find('=');
    if (eq != std::string::npos) {
      std::string n = item.substr(0, eq), v = item.substr(eq + 1);
      auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
      };
      if (SameTextAscii(trim(n), Name)) return trim(v);
    }
    pos = end + 1;
  }
  return {};
}

}  // namespace

// Replaces any earlier record on this thread; only ClearThreadErrorInfo removes it.
void SetThreadErrorInfo(const std::string& Source, const std::string& Description) {
  t_errSet = true;
  t_errSource = Source;
  t_errDescription = Description;
}
// With no record both outputs are emptied rather than left as they were.
bool GetThreadErrorInfo(std::string* Source, std::string* Description) {
  if (Source) *Source = t_errSet ? t_errSource : std::string();
  if (Description) *Description = t_errSet ? t_errDescription : std::string();
  return t_errSet;
}
void ClearThreadErrorInfo() {
  t_errSet = false;
  t_errSource.clear();
  t_errDescription.clear();
}

// One byte is held back so the name stays terminated even when it fills the buffer; any failure
// gives "localhost".
std::string LocalComputerName() {
  char buf[257] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

// Tries the password entry of the effective user, then $USER, then the numeric user id.
std::string LocalUserName() {
  if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return std::to_string(geteuid());
}

// Example: "/lib/parts.PcbLib" gives "/lib/~$parts.PcbLib_loc" in the same folder.
std::string LockFileOf(const std::string& DocumentPath) {
  fs::path p(DocumentPath);
  return (p.parent_path() / ("~$" + p.filename().string() + "_loc")).string();
}

// Backslashes become "/", a relative path is made absolute and links in its existing part are
// resolved; when that fails a lexical normalization is used, so two spellings of one file usually
// compare equal in the open list.
std::string CanonicalPath(const std::string& Path) {
  std::error_code ec;
  fs::path p = fs::absolute(LocalSeparators(Path), ec);
  if (ec) p = LocalSeparators(Path);
  fs::path c = fs::weakly_canonical(p, ec);
  return (ec ? p.lexically_normal() : c).string();
}

// The answer of every interface call after Shutdown: a failure with a reason on the calling
// thread.
HRESULT HostClient::Ended() {
  SetThreadErrorInfo("pcbhost", "The host has ended");
  return E_UNEXPECTED;
}

// The options store and registry file live under the home folder, which always ends in "/"; the
// folder is created here, and a failure to create it is ignored.
HostClient::HostClient(Host* Owner, HostOptions Options)
    : owner_(Owner),
      home_(WithSlash(Options.Home.empty() ? Host::DefaultHome() : Options.Home)),
      interactive_(Options.Interactive),
      scripted_(Options.Scripted),
      editorPath_(Options.EditorPath),
      options_(home_ + "Options/"),
      registry_(home_ + "registry.ini") {
  std::error_code ec;
  fs::create_directories(home_, ec);
}

HostClient::~HostClient() { Shutdown(); }

// Runs once: ended_ stops later calls, and endingNow_ stops a nested call made while modules are
// destroyed. Modules go last-loaded first, before the documents and the editor, and the options
// are saved only after the plug-ins saved theirs.
void HostClient::Shutdown() {
  if (ended_ || endingNow_) return;
  endingNow_ = true;
  // The plug-ins go first: they save their settings while they are destroyed.
  while (!modules_.empty()) modules_.pop_back();
  focused_ = nullptr;
  for (auto& d : docs_) RemoveLock(d);
  docs_.clear();
  hostDocs_ = nullptr;
  workspace_ = nullptr;
  pcb_ = nullptr;
  std::string error;
  // A refused options file was said when it was read; it is not said again here.
  if (!options_.Flush(&error) && error.rfind("not saved over a refused file", 0) != 0)
    std::fprintf(stderr, "pcbhost: the options could not be saved: %s\n", error.c_str());
  // Children still running are not waited for; only those already ended are collected.
  ReapChildren(false);
  ended_ = true;
}

// Answers IClient (also for IInterface) and IHostProcessRunner; any other interface gives
// E_NOINTERFACE.
HRESULT HostClient::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  if (iid == IInterface::IID || iid == IClient::IID) {
    *obj = static_cast<IClient*>(this);
  } else if (iid == IHostProcessRunner::IID) {
    *obj = static_cast<IHostProcessRunner*>(this);
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

// Linear search by object identity; null when the document is not in the open list.
HostClient::OpenDoc* HostClient::FindOpen(IServerDocument* Doc) {
  for (auto& d : docs_)
    if (d.Doc.get() == Doc) return &d;
  return nullptr;
}

// Exact string comparison, so Canonical must come from CanonicalPath like the stored paths.
HostClient::OpenDoc* HostClient::FindOpenByPath(const std::string& Canonical) {
  for (auto& d : docs_)
    if (d.Path == Canonical) return &d;
  return nullptr;
}

namespace {

// A new file of Text in Folder under a temporary name; the name, or empty on failure.
std::string WriteTemporary(const std::string& Folder, const std::string& Text) {
  // mkstemp replaces the six X's with a unique name and creates the file exclusively, so two hosts
  // never share a temporary.
  std::string tmpl = Folder + "/.~lock.XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  // A short write or a failed mode change counts as failure; the file is closed either way and
  // removed on failure.
  bool ok = ::write(fd, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size()) && ::fchmod(fd, 0644) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return {};
  }
  return tmpl;
}

}  // namespace

// Readable tells whether the file could be read; an unreadable one gives an empty holder. Lines
// may end in CRLF, a later line with the same key wins, and a key counts only when "=" follows it
// directly: "UserNameX=a" leaves UserName empty.
LockHolder ReadLockHolder(const std::string& LockPath, bool* Readable) {
  LockHolder h;
  std::string text;
  bool ok = hostapi::ReadRegularFile(LockPath, text, 1u << 20, nullptr);
  if (Readable) *Readable = ok;
  size_t pos = 0;
  while (ok && pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto value = [&](const char* key) {
      size_t n = std::strlen(key);
      return line.size() > n && line.compare(0, n, key) == 0 && line[n] == '=' ? line.substr(n + 1) : std::string();
    };
    if (line.rfind("ComputerName", 0) == 0) h.ComputerName = value("ComputerName");
    else if (line.rfind("UserName", 0) == 0) h.UserName = value("UserName");
    else if (line.rfind("ProcessID", 0) == 0) h.ProcessID = value("ProcessID");
  }
  return h;
}

// All three fields must be non-empty; Alive treats an incomplete lock as stale.
bool LockHolder::Complete() const { return !ComputerName.empty() && !UserName.empty() && !ProcessID.empty(); }

bool LockHolder::Alive() const {
  if (!Complete()) return false;
  // A process on another computer can't be asked: its lock stands.
  if (!SameTextAscii(ComputerName, LocalComputerName())) return true;
  // The id must be all digits within 1..INT32_MAX: "12x", "0" or "" make the lock count as dead.
  char* end = nullptr;
  long long pid = std::strtoll(ProcessID.c_str(), &end, 10);
  if (end == ProcessID.c_str() || *end != '\0' || pid <= 0 || pid > INT32_MAX) return false;
  // This process's own lock is alive without asking the system.
  if (pid == getpid()) return true;
  // Signal 0 only checks that the process exists; EPERM means it exists under another user, so the
  // lock stands.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string LockHolder::Text() const {
  return UserName + " on " + ComputerName + " (process " + ProcessID + ")";
}

namespace {

// The lock files this process holds, for a signal that ends it: fixed arrays, which the
// handler may read at any moment (a path is complete before its slot is marked used).
constexpr int kSignalLockSlots = 64;
// Fixed arrays, since the handler may not allocate: at most 64 locks with paths under 4096 bytes
// are remembered.
char g_signalLockPaths[kSignalLockSlots][4096];
volatile sig_atomic_t g_signalLockUsed[kSignalLockSlots];

// The path and its terminator are copied before the slot is marked used, so the handler never sees
// half a path; a path too long, or one arriving when all slots are used, is not remembered.
void RememberLockForSignal(const std::string& Path) {
  if (Path.size() >= sizeof g_signalLockPaths[0]) return;
  for (int i = 0; i < kSignalLockSlots; ++i) {
    if (g_signalLockUsed[i]) continue;
    std::memcpy(g_signalLockPaths[i], Path.c_str(), Path.size() + 1);
    g_signalLockUsed[i] = 1;
    return;
  }
}

// Clears every slot holding this path, in case it was remembered twice.
void ForgetLockForSignal(const std::string& Path) {
  for (int i = 0; i < kSignalLockSlots; ++i)
    if (g_signalLockUsed[i] && Path == g_signalLockPaths[i]) g_signalLockUsed[i] = 0;
}

// The temporary files alive in this process (writers of every module enter theirs through the
// host's exports), for the same handler. A slot is claimed (1), filled, then marked live (2);
// the handler unlinks live ones only. Lock-free atomics, so the handler may read them.
constexpr int kSignalTempSlots = 64;
// The same limits as the lock slots: 64 paths, each shorter than 4096 bytes.
char g_signalTempPaths[kSignalTempSlots][4096];
std::atomic<int> g_signalTempState[kSignalTempSlots];
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

// Returns the slot number, or -1 for a null, empty or too-long path or when every slot is taken;
// compare_exchange lets two threads never claim the same free slot.
int32_t BeginTempFile(const char* Path) {
  const size_t n = Path ? std::strlen(Path) : 0;
  if (n == 0 || n >= sizeof g_signalTempPaths[0]) return -1;
  for (int i = 0; i < kSignalTempSlots; ++i) {
    int expected = 0;
    if (!g_signalTempState[i].compare_exchange_strong(expected, 1)) continue;
    std::memcpy(g_signalTempPaths[i], Path, n + 1);
    g_signalTempState[i].store(2);
    return i;
  }
  return -1;
}

// Frees the slot for reuse; the file itself is left alone.
void EndTempFile(int32_t Slot) {
  if (Slot >= 0 && Slot < kSignalTempSlots) g_signalTempState[Slot].store(0);
}

// Unlinks every remembered lock and every live temporary (state 2); a slot only claimed (1) may
// hold an unfinished path and is skipped.
void RemoveOwnFilesOnSignal() {
  for (int i = 0; i < kSignalLockSlots; ++i)
    if (g_signalLockUsed[i]) ::unlink(g_signalLockPaths[i]);
  for (int i = 0; i < kSignalTempSlots; ++i)
    if (g_signalTempState[i].load() == 2) ::unlink(g_signalTempPaths[i]);
}

namespace {

// After the files go, the default action is restored and the signal raised again, so the process
// ends with that signal's status.
void EndOnSignal(int Signal) {
  RemoveOwnFilesOnSignal();
  ::signal(Signal, SIG_DFL);
  ::raise(Signal);
}

}  // namespace

// Covers SIGINT, SIGTERM and SIGHUP only; other ways of ending leave the files in place.
void InstallStopSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = EndOnSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

// Success with an empty LockPath means no lock could be made here (no temporary, no link support),
// and the document still opens; E_ACCESSDENIED with thread error info means a live holder or an
// unreadable lock file.
HRESULT HostClient::TakeLock(const std::string& DocumentPath, std::string& LockPath) {
  LockPath.clear();
  const std::string lock = LockFileOf(DocumentPath);
  const std::string text = "ComputerName=" + LocalComputerName() + "\nUserName=" + LocalUserName() +
                           "\nProcessID=" + std::to_string(getpid()) + "\n";
  const std::string folder = fs::path(lock).parent_path().string();
  // Up to 8 rounds: a lock that vanishes or is moved aside between steps is tried again, then the
  // call gives up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Written complete under a temporary name, then linked in: the lock appears whole or not
    // at all, and only one of two hosts racing for it gets it.
    std::string tmp = WriteTemporary(folder, text);
    if (tmp.empty()) return S_OK;  // no lock possible here: the document opens as before
    // Keeps the temporary in the signal slots until it is unlinked right after the link attempt.
    hostapi::LiveTempFile live(tmp);
    // link fails with EEXIST when the lock exists, where rename would silently replace it.
    int linked = ::link(tmp.c_str(), lock.c_str());
    int err = errno;
    ::unlink(tmp.c_str());
    live.End();
    if (linked == 0) {
      LockPath = lock;
      RememberLockForSignal(lock);
      return S_OK;
    }
    if (err != EEXIST) return S_OK;  // a file system without links, a read-only folder: as before
    bool readable = false;
    LockHolder holder = ReadLockHolder(lock, &readable);
    if (!readable) {
      struct stat st {};
      // The lock vanished between link and read; one that exists but cannot be read as a regular
      // file refuses the document.
      if (::lstat(lock.c_str(), &st) != 0) continue;  // gone meanwhile: try again
      SetThreadErrorInfo("pcbhost", "\"" + DocumentPath + "\" is locked: its lock file \"" + lock +
                                        "\" is not a regular file that can be read");
      return E_ACCESSDENIED;
    }
    if (holder.Alive()) {
      // A lock naming this process counts as held, so reopening in the same process does not
      // refuse itself.
      if (SameTextAscii(holder.ComputerName, LocalComputerName()) && holder.ProcessID == std::to_string(getpid())) {
        LockPath = lock;  // this process's own lock
        return S_OK;
      }
      SetThreadErrorInfo("pcbhost", "\"" + DocumentPath + "\" is locked by " + holder.Text() + ", lock file \"" +
                                        lock + "\"");
      return E_ACCESSDENIED;
    }
    // A stale lock (its process has ended, or it names nobody): moved aside under a name of
    // this process, and removed only when what was moved is still that stale lock.
    std::string aside = folder + "/.lock-old-" + std::to_string(getpid());
    // A failed rename, such as another host moving it first, starts the round over.
    if (::rename(lock.c_str(), aside.c_str()) != 0) continue;
    LockHolder moved = ReadLockHolder(aside, nullptr);
    if (moved.Complete() && moved.Alive()) {
      // Another host took the stale lock over meanwhile: its lock goes back.
      (void)::link(aside.c_str(), lock.c_str());
    }
    ::unlink(aside.c_str());
  }
  SetThreadErrorInfo("pcbhost", "The lock file \"" + lock + "\" of \"" + DocumentPath + "\" could not be taken");
  return E_ACCESSDENIED;
}

namespace {

// The lock files this process wrote, whichever host holds them, for the roads that end the
// process without the host's shutdown.
std::mutex g_heldLocksMutex;
// Allocated once and never freed, so ReleaseHeldLocks still works while static objects are
// destroyed at exit.
std::set<std::string>& HeldLocks() {
  static std::set<std::string>* locks = new std::set<std::string>;  // outlives static destruction
  return *locks;
}

}  // namespace

// Deletes every lock file any host of this process listed and empties the list; the documents'
// LockFile fields and the signal slots are left as they are.
void ReleaseHeldLocks() {
  std::lock_guard<std::mutex> g(g_heldLocksMutex);
  for (const std::string& lock : HeldLocks()) ::unlink(lock.c_str());
  HeldLocks().clear();
}

// Acts only for a document with a path and no lock yet; a refused lock is ignored here, and the
// document stays open without one.
void HostClient::WriteLock(OpenDoc& D) {
  if (!D.LockFile.empty() || D.Path.empty()) return;
  std::string lock;
  if (Succeeded(TakeLock(D.Path, lock))) {
    D.LockFile = lock;
    std::lock_guard<std::mutex> g(g_heldLocksMutex);
    if (!lock.empty()) HeldLocks().insert(lock);
  }
}

// The lock leaves the process list and the signal slots before its file is deleted; a failed
// delete is ignored.
void HostClient::RemoveLock(OpenDoc& D) {
  if (D.LockFile.empty()) return;
  {
    std::lock_guard<std::mutex> g(g_heldLocksMutex);
    HeldLocks().erase(D.LockFile);
  }
  ForgetLockForSignal(D.LockFile);
  std::error_code ec;
  fs::remove(D.LockFile, ec);
  D.LockFile.clear();
}

// keep holds a reference so the document outlives its removal from the list; focus moves to the
// last open document. A document not in the list is not an error.
HRESULT HostClient::CloseDocument(IServerDocument* Document) {
  if (ended_) return Ended();
  return Guard([&] {
    if (!Document) return E_POINTER;
    for (auto it = docs_.begin(); it != docs_.end(); ++it) {
      if (it->Doc.get() != Document) continue;
      IPtr<IServerDocument> keep = it->Doc;
      saveFailed_.erase(Document);
      RemoveLock(*it);
      docs_.erase(it);
      if (focused_.get() == Document) focused_ = docs_.empty() ? nullptr : docs_.back().Doc;
      IPtr<IServerModule> owner;
      // The owning module destroys the document when it names one; otherwise the document is only
      // told it is closing.
      if (Succeeded(keep->GetServerModule(owner.put())) && owner) {
        owner->DestroyDocument(keep.get());
      } else {
        keep->NotifyClosing();
      }
      return S_OK;
    }
    return S_OK;  // not open here: nothing to close
  });
}

HRESULT HostClient::GetApplicationHandle(HandleValue* Handle) {
  if (ended_) return Ended();
  if (!Handle) return E_POINTER;
  *Handle = mainWindow_;
  return S_OK;
}

// Counts the loaded modules plus the editor and the host-document module when present, in the
// order GetServerModule uses.
HRESULT HostClient::GetServerModuleCount(int32_t* Count) {
  if (ended_) return Ended();
  if (!Count) return E_POINTER;
  *Count = static_cast<int32_t>(modules_.size() + (pcb_ ? 1 : 0) + (hostDocs_ ? 1 : 0));
  return S_OK;
}

HRESULT HostClient::GetServerModule(int32_t Index, IServerModule** Server) {
  if (ended_) return Ended();
  if (!Server) return E_POINTER;
  *Server = nullptr;
  // Index order: modules 0..n-1, then the editor if started, then the host-document module.
  // Example: 2 modules and the editor put the editor at 2 and host documents at 3, or at 2 without
  // the editor; a negative Index becomes huge as size_t and gets E_INVALIDARG.
  if (Index >= 0 && static_cast<size_t>(Index) < modules_.size()) return HandOut(modules_[Index].get(), Server);
  size_t next = modules_.size();
  if (pcb_ && static_cast<size_t>(Index) == next++) return HandOut(pcb_.get(), Server);
  if (hostDocs_ && static_cast<size_t>(Index) == next) return HandOut<IServerModule>(hostDocs_.get(), Server);
  return E_INVALIDARG;
}

HRESULT HostClient::GetServerModuleByName(const std::string& Name, IServerModule** Server) {
  if (ended_) return Ended();
  if (!Server) return E_POINTER;
  *Server = nullptr;
  // The editor is asked for once for each object a module makes: answered before anything else.
  if (Name.size() == 3 && (Name[0] | 0x20) == 'p' && (Name[1] | 0x20) == 'c' && (Name[2] | 0x20) == 'b')
    return HandOut(pcb_.get(), Server);
  // Besides "pcb" in any letter case, which the check above answers with the editor (null when not
  // started), names are matched against module names ignoring ASCII case; no match is success with
  // a null result.
  return Guard([&] {
    for (auto& m : modules_) {
      std::string n;
      if (Succeeded(m->GetModuleName(&n)) && SameTextAscii(n, Name)) return HandOut(m.get(), Server);
    }
    return S_OK;
  });
}

HRESULT HostClient::GetCurrentView(IServerView** View) {
  if (ended_) return Ended();
  if (!View) return E_POINTER;
  *View = nullptr;
  return Guard([&] {
    if (!focused_) return S_OK;
    OpenDoc* d = FindOpen(focused_.get());
    if (!d) return S_OK;
    // Made on first request and kept in the document's entry, so later calls return the same view.
    if (!d->View) {
      // A document of the host's own shows its first view; a library the host's library view.
      int32_t n = 0;
      // A host document with at least one view uses its own first view; every other document, and
      // a host document with none, gets a HostView.
      if (hostDocs_ && Succeeded(d->Doc->GetViewCount(&n)) && n > 0 && IsHostDocument(d->Doc.get()))
        OleCheck(d->Doc->GetView(0, d->View.put()));
      else
        d->View = IPtr<IServerView>(new HostView(d->Doc, this));
    }
    return HandOut(d->View.get(), View);
  });
}

HRESULT HostClient::GetDocumentByPath(const std::string& Path, IServerDocument** Document) {
  if (ended_) return Ended();
  if (!Document) return E_POINTER;
  *Document = nullptr;
  return Guard([&] {
    // An empty path finds nothing; other paths are canonicalized first, so relative and absolute
    // spellings match.
    if (Path.empty()) return S_OK;
    OpenDoc* d = FindOpenByPath(CanonicalPath(Path));
    return HandOut(d ? d->Doc.get() : nullptr, Document);
  });
}

HRESULT HostClient::GetMainWindowHandle(HandleValue* Handle) {
  if (ended_) return Ended();
  if (!Handle) return E_POINTER;
  *Handle = mainWindow_;
  return S_OK;
}

HRESULT HostClient::GetShellServices(IShellServices** Services) {
  if (ended_) return Ended();
  // A new ShellServices object for each call.
  return Guard([&] { return HandOut(new ShellServices(this), Services); });
}

HRESULT HostClient::GetImmediateDestroy(int32_t* Flag) {
  if (ended_) return Ended();
  if (!Flag) return E_POINTER;
  *Flag = immediateDestroy_ ? -1 : 0;
  return S_OK;
}

// Only PCBLIB with a path is accepted. An already open path returns the open document; otherwise
// the editor is started, the lock taken, and the editor asked to create the document.
HRESULT HostClient::OpenDocument(const std::string& Kind, const std::string& Path, IServerDocument** Document) {
  if (ended_) return Ended();
  if (!Document) return E_POINTER;
  *Document = nullptr;
  return Guard([&] {
    if (!SameTextAscii(Kind, "PCBLIB")) {
      SetThreadErrorInfo("pcbhost", "Unknown document kind \"" + Kind + "\"");
      return E_INVALIDARG;
    }
    if (Path.empty()) {
      SetThreadErrorInfo("pcbhost", "No file name given for a PCBLIB document");
      return E_INVALIDARG;
    }
    std::string canonical = CanonicalPath(Path);
    if (OpenDoc* d = FindOpenByPath(canonical)) return HandOut(d->Doc.get(), Document);
    // StartPcbServer throws when the editor cannot be loaded; Guard turns that into E_UNEXPECTED.
    IServerModule* pcb = StartPcbServer();
    // Taken before the document is read: a library another live process holds is refused.
    std::string lock;
    if (HRESULT taken = TakeLock(canonical, lock); Failed(taken)) return taken;
    // Undoes the lock on each failure below, since a document not yet in the open list is never
    // reached by RemoveLock.
    auto dropLock = [&] {
      if (lock.empty()) return;
      ForgetLockForSignal(lock);
      ::unlink(lock.c_str());
    };
    IPtr<IServerDocument> doc;
    HRESULT hr = pcb->CreateDocument("PCBLIB", canonical, doc.put());
    if (Failed(hr)) {
      dropLock();
      return hr;
    }
    if (!doc) {
      dropLock();
      SetThreadErrorInfo("pcbhost", "The PCB editor gave no document for " + canonical);
      return E_FAIL;
    }
    // The lock joins the process list only once the document is in the open list.
    docs_.push_back({doc, canonical, lock, {}});
    if (!lock.empty()) {
      std::lock_guard<std::mutex> g(g_heldLocksMutex);
      HeldLocks().insert(lock);
    }
    return HandOut(doc.get(), Document);
  });
}

// Only "PCB" is known; Result is -1 once the editor has started, 0 otherwise.
HRESULT HostClient::StartServer(const std::string& Name, int32_t* Result) {
  if (ended_) return Ended();
  if (Result) *Result = 0;
  return Guard([&] {
    if (!SameTextAscii(Name, "PCB")) {
      SetThreadErrorInfo("pcbhost", "Unknown server \"" + Name + "\"");
      return E_INVALIDARG;
    }
    StartPcbServer();
    if (Result) *Result = -1;
    return S_OK;
  });
}

HRESULT HostClient::ShowDocument(IServerDocument* Document) {
  if (ended_) return Ended();
  return Guard([&] {
    if (!Document) return E_POINTER;
    // A document not opened through the host joins the open list without a lock, under its
    // canonical file name or an empty path.
    if (!FindOpen(Document)) {
      IPtr<IServerDocument> d(Document);
      std::string fn;
      Document->GetFileName(&fn);
      docs_.push_back({d, fn.empty() ? std::string() : CanonicalPath(fn), {}, {}});
    }
    // Becomes the focused document even when it was already open.
    focused_ = IPtr<IServerDocument>(Document);
    std::string fn;
    Document->GetFileName(&fn);
    AddDocumentEvent("show " + fn);
    return S_OK;
  });
}

// Wraps Save for modules and records the outcome, so SaveChangedLibraries neither retries a failed
// save nor leaves out a successful one.
HRESULT HostClient::SaveDocument(IServerDocument* Document) {
  HRESULT hr = Save(Document);
  // A module that saves a document itself tells its outcome: a failure is not tried again
  // when the command returns, a success is said with the host's own saves.
  if (Failed(hr)) {
    if (Document) saveFailed_.insert(Document);
  } else {
    saveFailed_.erase(Document);
    std::string path;
    Document->GetFileName(&path);
    // With no file name from the document, the path recorded when it was opened is reported.
    if (OpenDoc* d = FindOpen(Document); path.empty() && d) path = d->Path;
    savedByCommand_.push_back(path);
  }
  return hr;
}

HRESULT HostClient::Save(IServerDocument* Document) {
  if (ended_) return Ended();
  return Guard([&] {
    if (!Document) return E_POINTER;
    std::string kind;
    // A kind that cannot be read or is empty saves as PCBLIB.
    if (Failed(Document->GetKind(&kind)) || kind.empty()) kind = "PCBLIB";
    HRESULT hr = Document->DoFileSave(kind);
    if (Failed(hr)) return hr;
    // WriteLock does nothing when the document already holds a lock.
    if (OpenDoc* d = FindOpen(Document)) WriteLock(*d);  // a new library is a file now
    return S_OK;
  });
}

namespace {

// A library not yet on disk that holds no footprint: at most the editor's empty first
// component. Nothing was made in it, so it is not written.
bool IsUntouchedNewLibrary(IServerModule* Pcb, const std::string& Path) {
  // An existing file, an empty path, or any failure asking the editor counts as touched, so such a
  // library is saved.
  std::error_code ec;
  if (Path.empty() || fs::exists(Path, ec)) return false;
  auto server = Supports<IPCB_ServerInterface>(Pcb);
  if (!server) return false;
  IPtr<IPCB_Library> lib;
  if (Failed(server->GetLibraryByPath(Path, lib.put())) || !lib) return false;
  int32_t count = 0;
  if (Failed(lib->GetComponentCount(&count))) return false;
  if (count == 0) return true;
  if (count != 1) return false;
  IPtr<IPCB_LibComponent> c;
  if (Failed(lib->GetComponent(0, c.put())) || !c) return false;
  std::string name;
  int32_t primitives = 0;
  // A single component counts as untouched only with the editor's default name and no primitives.
  return Succeeded(c->GetName(&name)) && name == "PCBComponent_1" && Succeeded(c->GetPrimitiveCount(&primitives)) &&
         primitives == 0;
}

}  // namespace

// Saved first gets the paths the command saved itself, then each modified PCBLIB document saved
// here, with no path added twice; FailedOnes gets each path with its reason.
void HostClient::SaveChangedLibraries(std::vector<std::string>& Saved,
                                      std::vector<std::pair<std::string, std::string>>& FailedOnes) {
  if (ended_) return;
  auto said = [&](const std::string& path) { return std::find(Saved.begin(), Saved.end(), path) != Saved.end(); };
  for (const std::string& path : savedByCommand_)
    if (!said(path)) Saved.push_back(path);
  savedByCommand_.clear();
  // Copies: saving may not change the list, but a document is held while it is saved.
  std::vector<OpenDoc> docs = docs_;
  for (const OpenDoc& d : docs) {
    std::string kind;
    // An empty kind counts as PCBLIB; an unreadable kind or any other kind is skipped.
    if (Failed(d.Doc->GetKind(&kind)) || (!kind.empty() && !SameTextAscii(kind, "PCBLIB"))) continue;
    int32_t modified = 0;
    if (Failed(d.Doc->GetModified(&modified)) || !modified) continue;
    // The command tried to save it and told why it could not.
    if (saveFailed_.count(d.Doc.get())) continue;
    std::string path;
    d.Doc->GetFileName(&path);
    if (path.empty()) path = d.Path;
    if (IsUntouchedNewLibrary(pcb_.get(), path)) continue;
    // Cleared so the reason read after a failure belongs to this save.
    ClearThreadErrorInfo();
    if (Failed(Save(d.Doc.get()))) {
      std::string src, desc;
      GetThreadErrorInfo(&src, &desc);
      // Without a reason from the editor a fixed text is used; otherwise the description goes
      // through hostapi::SaveFailureReason.
      FailedOnes.emplace_back(path, desc.empty() ? "the PCB editor could not write it" : hostapi::SaveFailureReason(desc));
      continue;
    }
    if (!said(path)) Saved.push_back(path);
  }
}

// No help files: the name is always empty.
HRESULT HostClient::GetContextHelpFile(const std::string&, std::string* FileName) {
  if (ended_) return Ended();
  if (!FileName) return E_POINTER;
  FileName->clear();
  return S_OK;
}

HRESULT HostClient::GetUIFont(int32_t, UIFontInfo* Font) {
  if (ended_) return Ended();
  if (!Font) return E_POINTER;
  *Font = font_;
  return S_OK;
}

HRESULT HostClient::GetNavigationSystem(INavigationSystem** Nav) {
  if (ended_) return Ended();
  return Guard([&] {
    // A new navigation object for each call; its callbacks reach back into this client for
    // workspace paths and for recording followed links.
    return HandOut(new HostNavigation([this](const std::string& Name) { return WorkspacePath(Name); },
                                      [this](const std::string& Link) { AddLink(Link); }),
                   Nav);
  });
}

HRESULT HostClient::GetOptionsManager(IOptionsManager** Manager) {
  if (ended_) return Ended();
  return Guard([&] {
    auto m = options_.Manager();
    return HandOut(m.get(), Manager);
  });
}

HRESULT HostClient::GetInteractive(int32_t* Interactive) {
  if (ended_) return Ended();
  if (!Interactive) return E_POINTER;
  *Interactive = interactive_ || scripted_ ? -1 : 0;
  return S_OK;
}

// Every call is recorded; only two process names act. A positive ParametersLength bounds the read
// through strnlen, so the text ends at the first NUL or that length; zero or less reads to the
// NUL. The last argument is ignored.
HRESULT HostClient::RunProcess(const char* ProcessName, const char* Parameters, int32_t ParametersLength,
                               int32_t) {
  if (ended_) return Ended();
  return Guard([&] {
    std::string name = ProcessName ? ProcessName : "";
    std::string params;
    if (Parameters) {
      size_t n = ParametersLength > 0 ? strnlen(Parameters, static_cast<size_t>(ParametersLength))
                                      : std::strlen(Parameters);
      params.assign(Parameters, n);
    }
    processCalls_.push_back({name, params});
    if (SameTextAscii(name, "WorkspaceManager:OpenObject")) OpenObject(params);
    if (SameTextAscii(name, "Client:OpenExternal")) OpenExternal(params);
    return S_OK;
  });
}

// A .PCBLIB file, extension in any case, is opened and focused, a failure being thrown with its
// reason for Guard in RunProcess; any other file goes to the desktop opener, only in an
// interactive, unscripted host.
void HostClient::OpenObject(const std::string& Parameters) {
  std::string file = ParameterValue(Parameters, "FileName");
  if (file.empty()) return;
  file = LocalSeparators(file);
  std::string ext = ExtensionUpper(file);
  if (ext == ".PCBLIB") {
    IPtr<IServerDocument> doc;
    if (Failed(OpenDocument("PCBLIB", file, doc.put()))) {
      std::string src, desc;
      GetThreadErrorInfo(&src, &desc);
      throw std::runtime_error("Cannot open " + file + (desc.empty() ? std::string() : ": " + desc));
    }
    OleCheck(ShowDocument(doc.get()));
    return;
  }
  if (interactive_ && !scripted_) SpawnDesktopOpen(file);
}

// Scripted takes precedence over interactive: "FileName=a.pdf|Page=3" prints "open a.pdf page 3";
// the page is used nowhere else.
void HostClient::OpenExternal(const std::string& Parameters) {
  const std::string file = LocalSeparators(ParameterValue(Parameters, "FileName"));
  if (file.empty()) return;
  const std::string page = ParameterValue(Parameters, "Page");
  // Scripted runs tell what a desktop would have shown; a headless host only records the call.
  if (scripted_) {
    std::printf("open %s%s\n", file.c_str(), page.empty() ? "" : (" page " + page).c_str());
    std::fflush(stdout);
    return;
  }
  if (interactive_) SpawnDesktopOpen(file);
}

// The desktop opener hands the file on and ends; when it is missing, or ends at once with a
// failure (no program takes the file), the caller is told why, so the user learns of it. The
// reason names no file: the caller says which file it was.
void HostClient::SpawnDesktopOpen(const std::string& File) {
  // Openers that have ended since earlier calls are collected first.
  ReapChildren(false);
  std::string prog = "xdg-open";
  // The cast only meets posix_spawnp's char* argument type.
  std::vector<char*> argv{prog.data(), const_cast<char*>(File.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns its error code (ENOENT when xdg-open is not found)
  // instead of setting errno.
  if (int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0)
    throw std::runtime_error(rc == ENOENT ? "no desktop opener (" + prog + ") is installed"
                                          : "the desktop opener " + prog + " cannot be started (" +
                                                std::strerror(rc) + ")");
  // A short look only: an opener that runs its program in the foreground is left running.
  for (int i = 0; i < 75; ++i) {
    // 75 checks 20 ms apart make about 1.5 seconds of waiting.
    int st = 0;
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      // Only exit status 0 counts as success; another status or a signal is thrown as the reason.
      if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return;
      throw std::runtime_error("the desktop opener " + prog + " failed (" +
                               (WIFEXITED(st) ? "exit status " + std::to_string(WEXITSTATUS(st))
                                              : "signal " + std::to_string(WTERMSIG(st))) +
                               ")");
    }
    // When waitpid fails, nothing more can be learned, and the open counts as done.
    if (r < 0) return;
    usleep(20000);
  }
  // Still running after the look: kept for ReapChildren to collect later.
  children_.push_back(pid);
}

// Without Wait only ended children are collected and running ones stay; with Wait each one is
// waited for. A child waitpid reports an error for is dropped as well.
void HostClient::ReapChildren(bool Wait) {
  for (auto it = children_.begin(); it != children_.end();) {
    int st = 0;
    pid_t r = waitpid(*it, &st, Wait ? 0 : WNOHANG);
    it = (r == 0) ? it + 1 : children_.erase(it);
  }
}

// Compares identity with each document of the host-document module; a failed count leaves n at 0
// and the answer false.
bool HostClient::IsHostDocument(IServerDocument* Doc) const {
  if (!hostDocs_ || !Doc) return false;
  int32_t n = 0;
  hostDocs_->GetDocumentCount(&n);
  for (int32_t i = 0; i < n; ++i) {
    IPtr<IServerDocument> d;
    if (Succeeded(hostDocs_->GetDocument(i, d.put())) && d.get() == Doc) return true;
  }
  return false;
}

// Throws after shutdown, having no HRESULT to return. The host-document module is made on first
// use, and the document joins the open list without a lock.
IServerDocument* HostClient::OpenHostDocument(const HostDocumentSpec& Spec) {
  if (ended_) throw std::runtime_error("The host has ended");
  if (!hostDocs_) hostDocs_ = IPtr<HostDocumentModule>(new HostDocumentModule(this));
  IPtr<HostDocument> doc = hostDocs_->Add(Spec, [this](const std::string& e) { AddDocumentEvent(e); });
  docs_.push_back({IPtr<IServerDocument>(doc.get()), Spec.FileName.empty() ? std::string() : CanonicalPath(Spec.FileName),
                   {}, {}});
  return doc.get();
}

// One task panel per home folder: a second call returns the open one, and its workspace path
// "PickATask" points at the file.
IServerDocument* HostClient::OpenTaskPanel() {
  const std::string path = home_ + "PickATask.tasks";
  if (OpenDoc* d = FindOpenByPath(CanonicalPath(path))) return d->Doc.get();
  HostDocumentSpec spec;
  spec.FileName = path;
  spec.Kind = "TASKS";
  spec.Views = {{"Tasks", "", false}};
  spec.HandlesLinks = true;
  IServerDocument* doc = OpenHostDocument(spec);
  SetWorkspacePath("PickATask", path);
  return doc;
}

// A pane never set gives "".
std::string HostClient::StatusBarText(int Pane) const {
  auto it = statusBar_.find(Pane);
  return it == statusBar_.end() ? std::string() : it->second;
}

// First match ignoring ASCII case; an unknown name gives "".
std::string HostClient::WorkspacePath(const std::string& Name) const {
  for (const auto& [n, p] : workspacePaths_)
    if (SameTextAscii(n, Name)) return p;
  return {};
}

// Made on first call and kept until Shutdown clears it; "class Workspace" names the class, which
// this member function's own name would otherwise hide.
IWorkspace* HostClient::Workspace() {
  if (!workspace_) workspace_ = IPtr<IWorkspace>(new class Workspace(this));
  return workspace_.get();
}

// Path order: the EditorPath option, then PCBHOST_PCBEDITOR, then libpcbeditor.so beside the
// executable. Loaded once, with RTLD_GLOBAL making its symbols visible to later libraries; any
// failure throws with its reason.
IServerModule* HostClient::StartPcbServer() {
  if (pcb_) return pcb_.get();
  std::string path = editorPath_;
  if (path.empty())
    if (const char* e = std::getenv("PCBHOST_PCBEDITOR"); e && *e) path = e;
  if (path.empty()) path = Host::ExecutableFolder() + "libpcbeditor.so";
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!lib) {
    const char* err = dlerror();
    throw std::runtime_error("Cannot load the PCB editor " + path + ": " + (err ? err : "unknown error"));
  }
  using Factory = HRESULT (*)(IClient*, IServerModule**);
  auto factory = reinterpret_cast<Factory>(dlsym(lib, "PcbServerFactory"));
  if (!factory) throw std::runtime_error("The PCB editor " + path + " has no PcbServerFactory");
  IServerModule* raw = nullptr;
  HRESULT hr = factory(static_cast<IClient*>(this), &raw);
  if (Failed(hr) || !raw) {
    std::string src, desc;
    GetThreadErrorInfo(&src, &desc);
    throw std::runtime_error("The PCB editor did not start" + (desc.empty() ? std::string() : ": " + desc));
  }
  // Attach takes over the reference the factory returned without adding one.
  pcb_ = IPtr<IServerModule>::Attach(raw);
  editorLib_ = lib;
  return pcb_.get();
}

// Each call loads and creates one more module; RTLD_LOCAL keeps its symbols private, and error
// info is cleared before the factory runs so the reason read on failure is the factory's.
IServerModule* HostClient::LoadModule(const std::string& Path) {
  void* lib = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* err = dlerror();
    // The loader's words start with the path again: the path is said once, quoted.
    std::string why = err ? err : "unknown error";
    // Example: path "/m/a.so" with loader text "/m/a.so: cannot open shared object file" keeps
    // "cannot open shared object file".
    if (why.rfind(Path + ": ", 0) == 0) why.erase(0, Path.size() + 2);
    throw std::runtime_error("Cannot load the module " + hostapi::QuotedPath(Path) + ": " + why);
  }
  auto factory = reinterpret_cast<ServerFactoryProc>(dlsym(lib, "ServerFactory"));
  if (!factory) throw std::runtime_error("The module " + hostapi::QuotedPath(Path) + " has no ServerFactory");
  ClearThreadErrorInfo();
  IServerModule* raw = nullptr;
  HRESULT hr = factory(static_cast<IClient*>(this), &raw);
  if (Failed(hr) || !raw) {
    std::string src, desc;
    GetThreadErrorInfo(&src, &desc);
    // A module returned along with a failure is released rather than kept.
    if (raw) raw->Release();
    throw std::runtime_error((src.empty() ? fs::path(Path).filename().string() : src) + ": " +
                             (desc.empty() ? "the module could not be created" : desc));
  }
  // The first module loaded is the one RunCommand uses.
  modules_.push_back(IPtr<IServerModule>::Attach(raw));
  return raw;
}

// Before launching, error info, the batch summary and both save records are reset, so the result
// reflects only this command; any status other than S_OK, success codes included, takes the
// thread's reason or a description of the status.
CommandResult HostClient::RunCommand(const std::string& Name, const std::string& Parameters) {
  CommandResult r;
  if (modules_.empty()) {
    r.Status = E_FAIL;
    r.Source = "pcbhost";
    r.Description = "No module is loaded";
    return r;
  }
  IPtr<ICommandLauncher> launcher;
  HRESULT hr = modules_.front()->GetCommandLauncher(launcher.put());
  if (Failed(hr) || !launcher) {
    r.Status = Failed(hr) ? hr : E_FAIL;
    GetThreadErrorInfo(&r.Source, &r.Description);
    if (r.Description.empty()) r.Description = "The module has no command launcher";
    return r;
  }
  ClearThreadErrorInfo();
  batch_.reset();
  savedByCommand_.clear();
  saveFailed_.clear();
  r.Status = launcher->LaunchCommand(Name, Parameters, 0, nullptr);
  // The batch summary reported during the command, if any, goes with the result.
  r.Batch = batch_;
  if (r.Status != S_OK) {
    GetThreadErrorInfo(&r.Source, &r.Description);
    if (r.Description.empty()) r.Description = std::string("The command failed: ") + DescribeStatus(r.Status);
  }
  return r;
}

}  // namespace pcbhost
