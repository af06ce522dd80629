/*
 * Drives a pcbhost::Host through its IClient interface, with a fake editor library loaded from the
 * build's bin folder. The tests check several host behaviours: the PCB server starts on demand,
 * and a PCB library opens once however its path is spelled. A "~$<name>_loc" lock file beside each
 * open library guards it, and the current view follows the focused document. Process calls are
 * recorded in order. Other tests cover the settings folder chosen from the environment, registry
 * values that outlive a host, host-process failures surfacing as exceptions, workspace lookup by
 * name, and lock files written by other processes.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ClientProcs.h"
#include "HostTestSupport.h"
#include "RT_ClientServerInterface.h"
#include "RT_Workspace.h"
#include "pcbhost/Host.h"
#include "pcbhost/Registry.h"

namespace pcbhost {
// Declared here so the lock test can build the ComputerName and UserName lines that a lock written
// on this machine is expected to contain.
std::string LocalComputerName();
std::string LocalUserName();
}  // namespace pcbhost
// The tests treat a nonzero return as "error information is present" and read its source and
// description through the two pointers.
extern "C" int32_t ErrorInfo_Get(std::string* Source, std::string* Description);

namespace {

using hosttest::TempDir;

// The id of a process that has ended.
pid_t DeadProcess() {
  // The child exits at once and is reaped by waitpid, so the returned id names no running process;
  // the lock test writes it into a stale lock.
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// Members are built in declaration order, so home and libs exist before host reads home.Path(),
// and client is taken from a host that is already constructed; client stays valid only while host
// lives.
class HostDocuments : public ::testing::Test {
 protected:
  TempDir home, libs;
  // The third option is the editor library; the missing-editor test swaps it for a file that does
  // not exist.
  pcbhost::Host host{pcbhost::HostOptions{home.Path(), false, hosttest::BinDir() + "libtest_fakeeditor.so"}};
  IClient* client = host.Client();

  // Uses EXPECT rather than ASSERT so a failed open is recorded but still returns an empty
  // pointer, which callers then check with ASSERT_TRUE.
  IPtr<IServerDocument> Open(const std::string& path) {
    IPtr<IServerDocument> d;
    EXPECT_EQ(client->OpenDocument("PCBLIB", path, d.put()), S_OK);
    return d;
  }
  int ClosedCount() {
    // Looks up a counter exported by the fake editor inside the library the host loaded; -1 when
    // the symbol is absent, so a test expecting 1 fails instead of crashing on a null call.
    auto f = reinterpret_cast<int (*)()>(dlsym(host.EditorLibrary(), "FakeEditor_ClosedCount"));
    return f ? f() : -1;
  }
};

TEST_F(HostDocuments, PcbServerStartsOnDemandAndIsFoundByName) {
  IPtr<IServerModule> pcb;
  // Before the server starts, the lookup succeeds but leaves the pointer empty: an unknown module
  // is not an error.
  EXPECT_EQ(client->GetServerModuleByName("PCB", pcb.put()), S_OK);
  EXPECT_FALSE(pcb);
  int32_t result = 0;
  // Lower-case "pcb" starts the same server that "PCB" later finds, and the module count stays 1;
  // any other server name such as "SCH" is refused.
  EXPECT_EQ(client->StartServer("pcb", &result), S_OK);
  EXPECT_EQ(client->GetServerModuleByName("PCB", pcb.put()), S_OK);
  ASSERT_TRUE(pcb);
  int32_t count = 0;
  client->GetServerModuleCount(&count);
  EXPECT_EQ(count, 1);
  EXPECT_NE(client->StartServer("SCH", &result), S_OK);
}

TEST_F(HostDocuments, MissingEditorIsAClearFailure) {
  // The second host points at a library that does not exist, so both the client call and
  // StartPcbServer must fail, the latter by throwing std::runtime_error.
  pcbhost::Host other(pcbhost::HostOptions{home.Path(), false, libs / "libnothing.so"});
  int32_t result = 0;
  EXPECT_NE(other.Client()->StartServer("PCB", &result), S_OK);
  EXPECT_THROW(other.StartPcbServer(), std::runtime_error);
}

TEST_F(HostDocuments, ExistingLibraryIsOpenedOnceAndLockedWhileOpen) {
  // The lock's name is "~$" plus the library's file name plus "_loc", in the same folder:
  // SOIC.PcbLib gives ~$SOIC.PcbLib_loc.
  const std::string file = libs / "SOIC.PcbLib";
  hosttest::WriteFile(file, "{}");
  // The "sub" folder must exist on disk for "sub/../SOIC.PcbLib" to be a path that resolves to the
  // library.
  std::filesystem::create_directories(libs / "sub");
  auto doc = Open(file);
  ASSERT_TRUE(doc);
  const std::string lock = libs / "~$SOIC.PcbLib_loc";
  ASSERT_TRUE(hosttest::Exists(lock));
  const std::string text = hosttest::ReadFile(lock);
  // Each lock entry is a Key=value line ending in a newline, so the search includes the trailing
  // "\n" to avoid matching a longer process id.
  EXPECT_NE(text.find("ProcessID=" + std::to_string(getpid()) + "\n"), std::string::npos);
  EXPECT_NE(text.find("ComputerName="), std::string::npos);
  EXPECT_NE(text.find("UserName="), std::string::npos);
  // Other spellings of the same path give the same document.
  for (const std::string& p : {libs / "sub/../SOIC.PcbLib", libs / "./SOIC.PcbLib", libs.Path() + "//SOIC.PcbLib"}) {
    EXPECT_EQ(Open(p).get(), doc.get()) << p;
    IPtr<IServerDocument> found;
    client->GetDocumentByPath(p, found.put());
    EXPECT_EQ(found.get(), doc.get()) << p;
  }
  // Closing must remove the lock, close the editor's document exactly once and forget the path, so
  // a later lookup by path comes back empty.
  EXPECT_EQ(client->CloseDocument(doc.get()), S_OK);
  EXPECT_FALSE(hosttest::Exists(lock));
  EXPECT_EQ(ClosedCount(), 1);
  IPtr<IServerDocument> found;
  client->GetDocumentByPath(file, found.put());
  EXPECT_FALSE(found);
}

TEST_F(HostDocuments, NewLibraryIsLockedFromItsOpening) {
  // Two hosts building the same new library must not both write it.
  const std::string file = libs / "New.PcbLib";
  // New.PcbLib does not exist yet, but the lock is expected at opening, before any save creates
  // the file, and it stays until the close.
  auto doc = Open(file);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(hosttest::Exists(libs / "~$New.PcbLib_loc"));
  EXPECT_EQ(client->SaveDocument(doc.get()), S_OK);
  EXPECT_TRUE(hosttest::Exists(file));
  EXPECT_TRUE(hosttest::Exists(libs / "~$New.PcbLib_loc"));
  EXPECT_EQ(client->CloseDocument(doc.get()), S_OK);
  EXPECT_FALSE(hosttest::Exists(libs / "~$New.PcbLib_loc"));
}

TEST_F(HostDocuments, CurrentViewBelongsToTheFocusedDocument) {
  IPtr<IServerView> view;
  // With no document open the call succeeds and yields an empty view.
  EXPECT_EQ(client->GetCurrentView(view.put()), S_OK);
  EXPECT_FALSE(view);
  auto a = Open(libs / "A.PcbLib");
  auto b = Open(libs / "B.PcbLib");
  // The order a, b, a checks that focus can move back, not only forward.
  for (auto* d : {a.get(), b.get(), a.get()}) {
    EXPECT_EQ(client->ShowDocument(d), S_OK);
    ASSERT_EQ(client->GetCurrentView(view.put()), S_OK);
    ASSERT_TRUE(view);
    IPtr<IServerDocument> owner;
    view->GetOwnerDocument(owner.put());
    EXPECT_EQ(owner.get(), d);
  }
  // Closing a, the focused document, leaves b's view as the current one.
  client->CloseDocument(a.get());
  client->GetCurrentView(view.put());
  IPtr<IServerDocument> owner;
  ASSERT_TRUE(view);
  view->GetOwnerDocument(owner.put());
  EXPECT_EQ(owner.get(), b.get());
}

TEST_F(HostDocuments, OpenObjectOpensLibrariesAndRecordsEveryCall) {
  const std::string lib = libs / "Report Target.PcbLib";
  hosttest::WriteFile(lib, "{}");
  IPtr<IHostProcessRunner> runner = Supports<IHostProcessRunner>(client);
  ASSERT_TRUE(runner);
  const std::string p1 = "Filename=" + lib;
  // The first call passes the parameter length explicitly and the second passes 0; both are
  // expected to succeed. The key is spelled "Filename" in one and "FileName" in the other.
  EXPECT_EQ(runner->RunProcess("WorkspaceManager:OpenObject", p1.c_str(), static_cast<int32_t>(p1.size()), 0), S_OK);
  const std::string p2 = "FileName=" + (libs / "report.html");
  EXPECT_EQ(runner->RunProcess("WorkspaceManager:OpenObject", p2.c_str(), 0, 0), S_OK);
  EXPECT_EQ(runner->RunProcess("Client:CustomizeResources", "ObjectKind=Panel|Action=Show|Id=KnowledgeCenter", 0, 0),
            S_OK);
  // Every call is recorded in order, including the HTML target and the panel request, so exactly
  // three entries are expected.
  auto calls = host.ProcessCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Parameters, p1);
  EXPECT_EQ(calls[2].Process, "Client:CustomizeResources");
  IPtr<IServerDocument> doc;
  client->GetDocumentByPath(lib, doc.put());
  EXPECT_TRUE(doc);  // opened and shown
  IPtr<IServerView> view;
  client->GetCurrentView(view.put());
  EXPECT_TRUE(view);
}

TEST_F(HostDocuments, RenderAndOtherKindsAreRefusedClearly) {
  IPtr<IServerDocument> d;
  // Only PCBLIB documents are accepted: the SCHLIB request fails and leaves the out pointer empty,
  // and an empty path is refused as well.
  EXPECT_NE(client->OpenDocument("SCHLIB", libs / "x.SchLib", d.put()), S_OK);
  EXPECT_FALSE(d);
  EXPECT_NE(client->OpenDocument("PCBLIB", "", d.put()), S_OK);
}

// A non-empty PCBHOST_HOME wins and gets a trailing slash ("/h1" gives "/h1/"). An empty one falls
// through to XDG_CONFIG_HOME plus "/pcbhost/". A relative XDG_CONFIG_HOME is ignored just as an
// unset one is, leaving $HOME/.config/pcbhost/.
TEST(HostSettings, SettingsFolderFollowsTheEnvironment) {
  TempDir t;
  struct Case {
    const char* home;
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"/h1", "/x1", "/h1/"},
      {"", "/x1", "/x1/pcbhost/"},
      {nullptr, "relative", t.Path() + "/.config/pcbhost/"},
      {nullptr, nullptr, t.Path() + "/.config/pcbhost/"},
  };
  // The three variables are saved before the loop and restored after it. HOME points at the
  // temporary folder throughout, so the fallback cases have a known expected path.
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  const char* oldP = getenv("PCBHOST_HOME");
  const char* oldX = getenv("XDG_CONFIG_HOME");
  std::string saveP = oldP ? oldP : "", saveX = oldX ? oldX : "";
  setenv("HOME", t.Path().c_str(), 1);
  for (const auto& c : cases) {
    c.home ? setenv("PCBHOST_HOME", c.home, 1) : unsetenv("PCBHOST_HOME");
    c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(pcbhost::Host::DefaultHome(), c.expected);
  }
  setenv("HOME", oldHome.c_str(), 1);
  oldP ? setenv("PCBHOST_HOME", saveP.c_str(), 1) : unsetenv("PCBHOST_HOME");
  oldX ? setenv("XDG_CONFIG_HOME", saveX.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// Key paths ignore case and leading, trailing or doubled backslashes, and they match whole
// segments only, so "...\Test" does not match the test-mode key. A second host built on the same
// home folder sees the values written by the first.
TEST(HostRegistry, KeysIgnoreCaseAndSeparatorsAndSurviveTheHost) {
  TempDir home;
  {
    pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
    EXPECT_FALSE(h.TestMode());
    h.SetTestMode(true);
    EXPECT_TRUE(h.TestMode());
    auto& r = h.GetRegistry();
    using pcbhost::RegistryRoot;
    // Turning test mode on shows up as a LocalMachine key; the same path under CurrentUser must
    // not exist.
    EXPECT_TRUE(r.KeyExists(RegistryRoot::LocalMachine, "software\\CORVANE\\testmode"));
    EXPECT_TRUE(r.KeyExists(RegistryRoot::LocalMachine, "\\\\Software\\Corvane\\"));  // a parent key
    EXPECT_FALSE(r.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Corvane\\TestMode"));
    EXPECT_FALSE(r.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Corvane\\Test"));
    r.WriteValue(RegistryRoot::CurrentUser, "Software\\Corvane2004\\Orrery\\Forms\\TForm_PatternsmithBatch",
                 "Width", "640");
  }
  // Same home folder as the destroyed host, so the test-mode flag and the form width come back
  // from disk.
  pcbhost::Host h(pcbhost::HostOptions{home.Path(), false, {}});
  EXPECT_TRUE(h.TestMode());
  EXPECT_EQ(h.GetRegistry()
                .ReadValue(pcbhost::RegistryRoot::CurrentUser,
                           "\\software\\corvane2004\\orrery\\forms\\tform_patternsmithbatch", "width")
                .value_or(""),
            "640");
  h.SetTestMode(false);
  EXPECT_FALSE(h.TestMode());
  // Turning test mode off leaves the CurrentUser key written earlier in place.
  EXPECT_TRUE(h.GetRegistry().KeyExists(pcbhost::RegistryRoot::CurrentUser, "Software\\Corvane2004"));
}

}  // namespace

namespace {

TEST(HostProcesses, FailureReachesTheModuleWithTheHostsReason) {
  hosttest::TempDir home, libs;
  // The editor library is missing, so OpenObject cannot succeed and the failure must reach the
  // caller.
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, libs / "libnothing.so"});
  // RunHostProcess goes through the module-wide client set here; it is cleared before the host
  // goes out of scope.
  SetClient(host.Client());
  const std::string params = "FileName=" + (libs / "A.PcbLib");
  try {
    RunHostProcess("WorkspaceManager:OpenObject", params.c_str(), static_cast<int32_t>(params.size()), 0);
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    // The message joins a fixed "Host process <name> failed:" prefix with the host's own reason,
    // which names the missing library.
    EXPECT_NE(what.find("Host process WorkspaceManager:OpenObject failed: Cannot open"), std::string::npos) << what;
    EXPECT_NE(what.find("libnothing.so"), std::string::npos) << what;
  }
  SetClient(nullptr);
  // Without a client nothing happens.
  RunHostProcess("WorkspaceManager:OpenObject", params.c_str(), static_cast<int32_t>(params.size()), 0);
  // The call made with no client set is not recorded, so only the first call appears.
  EXPECT_EQ(host.ProcessCalls().size(), 1u);
}

}  // namespace

namespace {

TEST_F(HostDocuments, WorkspaceFindsTheDocumentItRegistersUnderAName) {
  SetClient(client);
  const std::string file = libs / "Tasks.PcbLib";
  // Names are registered with SetWorkspacePath and looked up without regard to case. A known name
  // still gives nothing until its file is actually open.
  EXPECT_FALSE(GetWorkspaceDocument("PickATask"));  // unknown name: no document
  host.SetWorkspacePath("PickATask", file);
  EXPECT_FALSE(GetWorkspaceDocument("pickatask"));  // known, but not open
  auto doc = Open(file);
  EXPECT_EQ(GetWorkspaceDocument("PickATask").get(), doc.get());
  SetClient(nullptr);
}

TEST(HostWorkspace, AbsentWhileNoHostIsAlive) {
  IPtr<IWorkspace> w;
  {
    hosttest::TempDir home;
    pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
    // GetWorkspace succeeds either way; it yields a workspace only while a host exists, and an
    // empty pointer once that host has been destroyed.
    EXPECT_EQ(GetWorkspace(w), S_OK);
    EXPECT_TRUE(w);
  }
  EXPECT_EQ(GetWorkspace(w), S_OK);
  EXPECT_FALSE(w);
}

// Lock files of other hosts: a live holder refuses the document (naming the lock and the
// holder) and leaves its lock alone; a stale or incomplete lock is taken over.
TEST_F(HostDocuments, LockFilesOfOtherProcessesAreHonoured) {
  // Used to write locks that look as if this computer and this user wrote them.
  const std::string here = pcbhost::LocalComputerName(), user = pcbhost::LocalUserName();
  // The child blocks in pause() until it is killed after the loop, so its id names a live process
  // on this computer.
  pid_t live = fork();
  if (live == 0) {
    pause();
    _exit(0);
  }
  // The cases expect these outcomes: a lock from a live process here is refused, and so is one
  // from another computer whatever its id. A lock whose process has ended, one with no ProcessID
  // line, or one naming this very process is taken over.
  const std::string dead = std::to_string(DeadProcess());
  struct Case {
    const char* What;
    std::string Lock;
    bool Refused;
  } cases[] = {
      {"live process here", "ComputerName=" + here + "\nUserName=" + user + "\nProcessID=" + std::to_string(live) + "\n", true},
      {"other computer", "ComputerName=elsewhere-" + here + "\nUserName=" + user + "\nProcessID=1\n", true},
      {"process ended", "ComputerName=" + here + "\nUserName=" + user + "\nProcessID=" + dead + "\n", false},
      {"no process named", "ComputerName=" + here + "\nUserName=" + user + "\n", false},
      {"this process", "ComputerName=" + here + "\nUserName=" + user + "\nProcessID=" + std::to_string(getpid()) + "\n", false},
  };
  const std::string file = libs / "Held.PcbLib";
  const std::string lock = libs / "~$Held.PcbLib_loc";
  hosttest::WriteFile(file, "{}");
  for (const auto& c : cases) {
    hosttest::WriteFile(lock, c.Lock);
    IPtr<IServerDocument> d;
    // A refused open returns E_ACCESSDENIED and leaves the other lock byte for byte unchanged. A
    // taken-over lock is rewritten with this process's id and removed on close.
    HRESULT hr = client->OpenDocument("PCBLIB", file, d.put());
    if (c.Refused) {
      EXPECT_EQ(hr, E_ACCESSDENIED) << c.What;
      EXPECT_FALSE(d) << c.What;
      std::string source, description;
      ASSERT_NE(ErrorInfo_Get(&source, &description), 0) << c.What;
      EXPECT_NE(description.find("is locked by " + user + " on "), std::string::npos) << description;
      EXPECT_NE(description.find(lock), std::string::npos) << description;
      EXPECT_EQ(hosttest::ReadFile(lock), c.Lock) << c.What;
    } else {
      ASSERT_EQ(hr, S_OK) << c.What;
      EXPECT_NE(hosttest::ReadFile(lock).find("ProcessID=" + std::to_string(getpid()) + "\n"), std::string::npos)
          << c.What;
      EXPECT_EQ(client->CloseDocument(d.get()), S_OK);
      EXPECT_FALSE(hosttest::Exists(lock)) << c.What;
    }
  }
  // The live holder is killed and reaped, so it does not outlive the test.
  kill(live, SIGKILL);
  waitpid(live, nullptr, 0);
  // A lock that is no file (a FIFO) is refused at once, never read.
  std::filesystem::remove(lock);
  // A FIFO as lock must be refused without being read; reading one with no writer would block.
  ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
  IPtr<IServerDocument> d;
  EXPECT_EQ(client->OpenDocument("PCBLIB", file, d.put()), E_ACCESSDENIED);
  // No stray temporary files are left beside the library.
  std::filesystem::remove(lock);
  // Once the lock is removed, only the library itself may remain in the folder.
  for (const auto& e : std::filesystem::directory_iterator(libs.Path()))
    EXPECT_TRUE(e.path().filename() == "Held.PcbLib") << e.path();
}

}  // namespace
