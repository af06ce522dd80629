/*
 * Exercises the runtime's TServerModule through ServerFactory and through TCountingModule, a
 * subclass whose commands count their calls or throw. The checks cover module identity and the
 * global holders, case-insensitive command lookup, default command state, how exceptions become
 * E_UNEXPECTED plus ErrorInfo, and the status bar or current view update that follows a successful
 * command. Idle and the factory's failure path run through global hooks that each test swaps in
 * and restores itself. Each test gets a fresh host in a temporary home, and TearDown clears the
 * client holder so no test sees the previous host.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "HostTestSupport.h"
#include "Main.h"
#include "RT_ClientServerInterface.h"
#include "RT_ServerImplementation.h"
#include "pcbhost/Host.h"

// ErrorInfo_Get returns nonzero when an error source and description have been recorded since the
// last ErrorInfo_Clear.
extern "C" int32_t ErrorInfo_Get(std::string* Source, std::string* Description);
extern "C" void ErrorInfo_Clear();

namespace {

class ServerModuleTest : public ::testing::Test {
 protected:
  hosttest::TempDir home;
  pcbhost::Host host{pcbhost::HostOptions{home.Path(), false, {}}};
  // The host member is destroyed after TearDown, so the client holder is cleared first.
  void TearDown() override { SetClient(nullptr); }

  IPtr<IServerModule> Create() {
    IServerModule* raw = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_EQ(ServerFactory(host.Client(), &raw), S_OK);
    return IPtr<IServerModule>::Attach(raw);
  }
  static IPtr<ICommandLauncher> Launcher(const IPtr<IServerModule>& m) {
    IPtr<ICommandLauncher> l;
    EXPECT_EQ(m->GetCommandLauncher(l.put()), S_OK);
    return l;
  }
};

TEST_F(ServerModuleTest, FactoryMakesTheNamedModuleAndFillsTheHolders) {
  {
    IPtr<IServerModule> m = Create();
    ASSERT_TRUE(m);
    std::string name;
    EXPECT_EQ(m->GetModuleName(&name), S_OK);
    EXPECT_EQ(name, "Patternsmith");
    EXPECT_EQ(GetServerModule().get(), m.get());
    EXPECT_EQ(GetClient().get(), host.Client());
    auto& launcher = static_cast<TServerModule*>(m.get())->GetLauncher();
    // The factory-made module registers exactly these two commands, listed in this order.
    EXPECT_EQ(launcher.CommandNames(), (std::vector<std::string>{"BatchPCBLibCreate", "PCBLibCreate"}));
    int32_t n = -1;
    EXPECT_EQ(m->GetDocumentCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    IPtr<IServerView> view;
    // Both calls succeed but leave the out pointer null: this module makes no options views or
    // documents.
    EXPECT_EQ(m->CreateOptionsView("Anything", view.put()), S_OK);
    EXPECT_FALSE(view);
    IPtr<IServerDocument> doc;
    EXPECT_EQ(m->CreateDocument("PCBLIB", "x.PcbLib", doc.put()), S_OK);
    EXPECT_FALSE(doc);
    IPtr<IProcessControl> pc;
    EXPECT_EQ(m->GetProcessControl(pc.put()), S_OK);
    // Two PreProcess calls and one PostProcess leave the depth at 1, each Pre adding one and each
    // Post removing one.
    pc->PreProcess(nullptr, "");
    pc->PreProcess(nullptr, "");
    pc->PostProcess(nullptr, "");
    int32_t depth = 0;
    pc->GetProcessDepth(&depth);
    EXPECT_EQ(depth, 1);
  }
  // Releasing the last reference at the end of the scope also clears the module holder.
  EXPECT_FALSE(GetServerModule());  // released: the holder is cleared
}

// A module with counting commands, to watch the launcher.
class TCountingModule : public TServerModule {
 public:
  explicit TCountingModule(IClient* C) : TServerModule(C, "Counting") {
    GetLauncher().RegisterCommand("PCBLibCreate", [this](int32_t ctx, const std::string& p) {
      ++First;
      LastContext = ctx;
      LastParams = p;
    });
    // This name differs from the first registration only in case; since lookup ignores case, the
    // first registration keeps it and Second never increments.
    GetLauncher().RegisterCommand("pcblibcreate", [this](int32_t, const std::string&) { ++Second; });
    GetLauncher().RegisterCommand("Raise", [](int32_t, const std::string&) {
      throw std::runtime_error("The package list is damaged");
    });
  }
  int First = 0, Second = 0, LastContext = 0;
  std::string LastParams;

 protected:
  IPtr<IServerDocument> CreateServerDocument(const std::string&, const std::string&, bool) override { return {}; }
};

TEST_F(ServerModuleTest, LauncherFindsCommandsWithoutRegardToCaseAndKeepsTheFirstRegistration) {
  IPtr<IServerModule> m(new TCountingModule(host.Client()));
  auto* cm = static_cast<TCountingModule*>(m.get());
  auto l = Launcher(m);
  // Both spellings reach the first lambda. LastContext ends at 0 because each launch passes its
  // own context, 7 and then 0.
  EXPECT_EQ(l->LaunchCommand("pcblibcreate", "A=1", 7, nullptr), S_OK);
  EXPECT_EQ(l->LaunchCommand("PCBLIBCREATE", "", 0, nullptr), S_OK);
  EXPECT_EQ(cm->First, 2);
  EXPECT_EQ(cm->Second, 0);
  EXPECT_EQ(cm->LastContext, 0);
  // An unknown or empty name still returns S_OK and runs nothing.
  EXPECT_EQ(l->LaunchCommand("PCBLibCreateX", "", 0, nullptr), S_OK);  // unknown: nothing, no error
  EXPECT_EQ(l->LaunchCommand("", "", 0, nullptr), S_OK);
  EXPECT_EQ(cm->First, 2);
}

TEST_F(ServerModuleTest, CommandStateIsTheDefaultsForEveryName) {
  IPtr<IServerModule> m(new TCountingModule(host.Client()));
  auto l = Launcher(m);
  for (const char* name : {"PCBLibCreate", "Unknown"}) {
    int32_t enabled = 5, checked = 5, visible = 5;
    std::string caption = "x", image = "y";
    // A registered and an unknown name get the same defaults, and every output is overwritten even
    // though it started as 5, "x" or "y".
    EXPECT_EQ(l->GetCommandState(name, "", nullptr, &enabled, &checked, &visible, &caption, &image), S_OK);
    EXPECT_EQ(enabled, -1);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(visible, -1);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(image, "");
  }
}

TEST_F(ServerModuleTest, RaisingCommandGivesUnexpectedWithTheModuleFileNameAndMessage) {
  IPtr<IServerModule> m(new TCountingModule(host.Client()));
  auto l = Launcher(m);
  IPtr<IShellServices> shell;
  host.Client()->GetShellServices(shell.put());
  shell->SetStatusBarText(1, "busy");
  ErrorInfo_Clear();
  // The thrown exception becomes E_UNEXPECTED. ErrorInfo holds the module file name without
  // directories as its source, and the exception message as its description.
  EXPECT_EQ(l->LaunchCommand("raise", "", 0, nullptr), E_UNEXPECTED);
  std::string source, description;
  ASSERT_NE(ErrorInfo_Get(&source, &description), 0);
  EXPECT_EQ(source, GetModuleFileNameOnly());
  EXPECT_EQ(source.find('/'), std::string::npos);
  EXPECT_FALSE(source.empty());
  EXPECT_EQ(description, "The package list is damaged");
  EXPECT_EQ(host.StatusBarText(1), "busy");  // no refresh after a failed command
}

TEST_F(ServerModuleTest, SuccessfulCommandWithoutViewClearsTheStatusBar) {
  IPtr<IServerModule> m(new TCountingModule(host.Client()));
  auto l = Launcher(m);
  IPtr<IShellServices> shell;
  host.Client()->GetShellServices(shell.put());
  // Pane 4 is set too, to show that only panes 1 to 3 are cleared after a successful command.
  for (int pane = 1; pane <= 4; ++pane) shell->SetStatusBarText(pane, "old");
  EXPECT_EQ(l->LaunchCommand("PCBLibCreate", "", 0, nullptr), S_OK);
  EXPECT_EQ(host.StatusBarText(1), "");
  EXPECT_EQ(host.StatusBarText(2), "");
  EXPECT_EQ(host.StatusBarText(3), "");
  EXPECT_EQ(host.StatusBarText(4), "old");
}

TEST_F(ServerModuleTest, FailureWhileCreatingGivesNoModuleAndTheMessage) {
  // The hook is restored right after the factory call, before any assertion could end the test
  // early. raw starts non-null to prove that the factory writes nullptr on failure.
  auto saved = RecentExpressionsCreateHook;
  RecentExpressionsCreateHook = [] { throw std::runtime_error("Options store unavailable"); };
  IServerModule* raw = reinterpret_cast<IServerModule*>(0x1);
  ErrorInfo_Clear();
  HRESULT hr = ServerFactory(host.Client(), &raw);
  RecentExpressionsCreateHook = saved;
  EXPECT_EQ(hr, E_UNEXPECTED);
  EXPECT_EQ(raw, nullptr);
  EXPECT_FALSE(GetServerModule());
  std::string source, description;
  ASSERT_NE(ErrorInfo_Get(&source, &description), 0);
  EXPECT_EQ(description, "Options store unavailable");
}

// With a shown document, a successful command adds an "update Main" event and leaves the status
// bar as it was; the failing Raise adds no event.
TEST_F(ServerModuleTest, SuccessfulCommandUpdatesTheCurrentViewInsteadOfTheStatusBar) {
  IPtr<IServerModule> m(new TCountingModule(host.Client()));
  auto l = Launcher(m);
  pcbhost::HostDocumentSpec spec;
  spec.FileName = home / "board.txt";
  spec.Views = {{"Main", "", false}};
  IServerDocument* doc = host.OpenHostDocument(spec);
  ASSERT_EQ(host.Client()->ShowDocument(doc), S_OK);
  IPtr<IShellServices> shell;
  host.Client()->GetShellServices(shell.put());
  shell->SetStatusBarText(1, "old");
  EXPECT_EQ(l->LaunchCommand("PCBLibCreate", "", 0, nullptr), S_OK);
  EXPECT_EQ(l->LaunchCommand("Raise", "", 0, nullptr), E_UNEXPECTED);  // no update after a failure
  EXPECT_EQ(host.DocumentEvents(), (std::vector<std::string>{"show " + home / "board.txt", "update Main"}));
  EXPECT_EQ(host.StatusBarText(1), "old");
}

TEST_F(ServerModuleTest, IdlePostsTheUserMessageOnlyWhenOneWaitsThenRunsTheLibrarysIdle) {
  // Statics let the captureless lambdas below reach this state, so they can be assigned to the
  // hooks.
  static std::vector<std::string> calls;
  static bool waiting = false;
  auto saved = std::make_tuple(ApplicationMessageWaitingHook, ApplicationPostUserMessageHook, ApplicationIdleHook);
  ApplicationMessageWaitingHook = [] { calls.push_back("peek"); return waiting; };
  ApplicationPostUserMessageHook = [] { calls.push_back("post"); };
  ApplicationIdleHook = [] { calls.push_back("idle"); };
  IPtr<IServerModule> m = Create();
  // The list is cleared after Create so that only the calls made by Idle are compared.
  calls.clear();
  EXPECT_EQ(m->Idle(), S_OK);
  waiting = true;
  EXPECT_EQ(m->Idle(), S_OK);
  // With no message waiting, Idle only peeks and then runs idle; once one waits, it posts the user
  // message between the two.
  EXPECT_EQ(calls, (std::vector<std::string>{"peek", "idle", "peek", "post", "idle"}));
  ApplicationIdleHook = [] { throw std::runtime_error("idle failed"); };
  // An exception from the idle hook turns into E_UNEXPECTED rather than escaping Idle.
  EXPECT_EQ(m->Idle(), E_UNEXPECTED);
  std::tie(ApplicationMessageWaitingHook, ApplicationPostUserMessageHook, ApplicationIdleHook) = saved;
}

TEST_F(ServerModuleTest, OptionsPageProviderAndProcessDepth) {
  IPtr<IServerModule> m = Create();
  IPtr<IOptionsPageProvider> p = Supports<IOptionsPageProvider>(m);
  ASSERT_TRUE(p);
  IPtr<IOptionsPage> page;
  EXPECT_EQ(p->CreateOptionsPage("Anything", page.put()), S_OK);
  EXPECT_FALSE(page);  // this plug-in registers no options forms
  EXPECT_EQ(p->BeginOptionsPages(), S_OK);
  EXPECT_EQ(p->EndOptionsPages(), S_OK);
  IPtr<IProcessControl> pc;
  ASSERT_EQ(m->GetProcessControl(pc.put()), S_OK);
  // Depth set to 3 then one PostProcess leaves 2.
  EXPECT_EQ(pc->SetProcessDepth(3), S_OK);
  pc->PostProcess(nullptr, "");
  int32_t depth = 0;
  pc->GetProcessDepth(&depth);
  EXPECT_EQ(depth, 2);
}

}  // namespace
