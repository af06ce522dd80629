// The link road over the stand-in host's documents, views, navigation and task panel.
#include <sys/stat.h>
#include <cstdlib>
#include <gtest/gtest.h>

#include <stdexcept>

#include "HostTestSupport.h"
#include "RT_ClientServerInterface.h"
#include "RT_Links.h"
#include "RT_ServerImplementation.h"
#include "Rt_Util.h"
#include "pcbhost/Host.h"

extern "C" int32_t ErrorInfo_Get(std::string* Source, std::string* Description);
extern "C" void ErrorInfo_Clear();
extern "C" void ErrorInfo_Set(const char* Source, const char* Description);

namespace {

using hosttest::TempDir;
using pcbhost::HostDocumentSpec;
using pcbhost::HostViewSpec;

// Records the argument vector of each start that goes through StartProgramHook; RecordStart
// reports success without running anything.
std::vector<std::vector<std::string>> g_Started;
bool RecordStart(const std::vector<std::string>& argv) {
  g_Started.push_back(argv);
  return true;
}

// Each test gets its own home and document folders and an interactive host; SetUp makes that host
// the module's client.
class LinkRoad : public ::testing::Test {
 protected:
  TempDir home, dir;
  pcbhost::Host host{pcbhost::HostOptions{home.Path(), true, {}}};
  bool (*savedStart)(const std::vector<std::string>&) = nullptr;

  std::string savedPath;

  void SetUp() override {
    // The host is interactive: it hands files to the desktop opener, which must be a harmless
    // stand-in here (and may be missing on the machine).
    const std::string opener = dir / "xdg-open";
    hosttest::WriteFile(opener, "#!/bin/sh\nexit 0\n");
    ::chmod(opener.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    ::setenv("PATH", (dir.Path() + ":" + savedPath).c_str(), 1);
    SetClient(host.Client());
    // The hook is global, so the old one is saved, and g_Started is cleared because it outlives
    // each test.
    savedStart = StartProgramHook;
    StartProgramHook = RecordStart;
    g_Started.clear();
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    StartProgramHook = savedStart;
    SetClient(nullptr);
  }
  // Builds a document spec for a file under dir; the returned pointer belongs to the host.
  IServerDocument* Open(const std::string& Name, std::vector<HostViewSpec> Views, bool Navigable = false,
                        const std::string& CurrentLink = {}, bool HandlesLinks = false) {
    HostDocumentSpec spec;
    spec.FileName = dir / Name;
    spec.Views = std::move(Views);
    spec.Navigable = Navigable;
    spec.CurrentLink = CurrentLink;
    spec.HandlesLinks = HandlesLinks;
    return host.OpenHostDocument(spec);
  }
  static IPtr<IServerView> View(IServerDocument* Doc, int Index) {
    IPtr<IServerView> v;
    EXPECT_EQ(Doc->GetView(Index, v.put()), S_OK);
    return v;
  }
};

// With several views, a link carries "?ViewName=<name>" and then the view's parameters, with '|'
// turned into ';'. A single view carries only its parameters, and no parameters leave the bare
// path. A navigable document gives its own current link, and a null view gives "".
TEST_F(LinkRoad, ViewLinksCarryTheViewNameAndParameters) {
  IServerDocument* two = Open("board.txt", {{"Main", "A=1|B=2"}, {"Other", ""}});
  IServerDocument* one = Open("one.txt", {{"Only", "A=1|B=2"}});
  IServerDocument* plain = Open("plain.txt", {{"Only", ""}});
  IServerDocument* nav = Open("nav.txt", {{"Only", "X=1"}}, true, "help://topic/7");
  EXPECT_EQ(GetViewLink(View(two, 0).get()), dir / "board.txt?ViewName=Main;A=1;B=2");
  EXPECT_EQ(GetViewLink(View(two, 1).get()), dir / "board.txt?ViewName=Other");
  EXPECT_EQ(GetViewLink(View(one, 0).get()), dir / "one.txt?A=1;B=2");
  EXPECT_EQ(GetViewLink(View(plain, 0).get()), dir / "plain.txt");
  EXPECT_EQ(GetViewLink(View(nav, 0).get()), "help://topic/7");  // the document's own link
  EXPECT_EQ(GetViewLink(nullptr), "");
}

TEST_F(LinkRoad, ViewsMatchWithoutRegardToCaseAndNavigableDocumentsDecide) {
  IServerDocument* plain = Open("plain.txt", {{"Only", ""}});
  IServerDocument* nav = Open("nav.txt", {{"Only", ""}}, true, "help://topic");
  // The path compares without regard to case, but parameters must match: a view with none does not
  // match "?A=1".
  EXPECT_TRUE(ViewMatchesLink(View(plain, 0).get(), dir / "PLAIN.TXT"));
  EXPECT_FALSE(ViewMatchesLink(View(plain, 0).get(), dir / "plain.txt?A=1"));
  // A navigable document accepts any link that starts with its own.
  EXPECT_TRUE(ViewMatchesLink(View(nav, 0).get(), "help://topic/below"));  // it accepts links below its own
  EXPECT_FALSE(ViewMatchesLink(View(nav, 0).get(), "help://other"));
  EXPECT_FALSE(ViewMatchesLink(nullptr, "anything"));
}

TEST_F(LinkRoad, FindViewForLinkTakesTheFirstInHostOrder) {
  Open("a.txt", {{"Main", ""}, {"Other", ""}});
  IServerDocument* second = Open("b.txt", {{"Main", "P=1"}});
  // c.txt would accept the b.txt link too, but b.txt was opened first and wins.
  Open("c.txt", {{"Main", ""}}, true, dir / "b.txt");  // accepts the same link, but comes later
  IPtr<IServerView> v = FindViewForLink(dir / "b.txt?P=1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v.get(), View(second, 0).get());
  v = FindViewForLink(dir / "a.txt?ViewName=Other");
  ASSERT_TRUE(v);
  std::string name;
  v->GetViewName(&name);
  EXPECT_EQ(name, "Other");
  EXPECT_FALSE(FindViewForLink(dir / "none.txt"));
  SetClient(nullptr);
  // With the client cleared there are no views to search.
  EXPECT_FALSE(FindViewForLink(dir / "b.txt?P=1"));  // no host, no views
}

TEST_F(LinkRoad, WebLinksGoToTheExternalBrowserOnlyWhileTheHostSaysSo) {
  host.OpenTaskPanel();
  EXPECT_TRUE(host.UseExternalWebBrowser());
  // While external browsing is on, a web link goes only to the start hook as "xdg-open <url>",
  // with no document event and no navigation entry.
  EXPECT_TRUE(NavigateToLink("https://example.org/ipc"));
  ASSERT_EQ(g_Started.size(), 1u);
  EXPECT_EQ(g_Started[0], (std::vector<std::string>{"xdg-open", "https://example.org/ipc"}));
  EXPECT_TRUE(host.DocumentEvents().empty());  // the shell and nowhere else
  EXPECT_TRUE(host.NavigatedLinks().empty());
  // With external browsing off, the same link is handed to the task document PickATask.tasks in
  // the home folder.
  host.SetUseExternalWebBrowser(false);
  EXPECT_TRUE(NavigateToLink("https://example.org/ipc"));
  EXPECT_EQ(g_Started.size(), 1u);
  EXPECT_EQ(host.DocumentEvents(),
            std::vector<std::string>{"handle " + home.Path() + "/PickATask.tasks https://example.org/ipc"});
}

TEST_F(LinkRoad, PdfLinksOpenAtTheirPageAfterTheHostResolvedThem) {
  const std::string pdf = dir / "manual.pdf";
  hosttest::WriteFile(pdf, "%PDF");
  host.SetWorkspacePath("Manual", pdf);
  // "${Manual}" is resolved through the workspace name. "#page=12" becomes "|Page=12" in the
  // OpenExternal parameters, while a non-numeric page is dropped. A missing PDF returns false and
  // adds no call.
  EXPECT_TRUE(NavigateToLink("${Manual}#page=12"));
  EXPECT_TRUE(NavigateToLink(pdf + "#page=x"));
  std::vector<std::string> opened;
  for (const auto& c : host.ProcessCalls())
    if (c.Process == "Client:OpenExternal") opened.push_back(c.Parameters);
  EXPECT_EQ(opened, (std::vector<std::string>{"FileName=" + pdf + "|Page=12", "FileName=" + pdf}));
  EXPECT_FALSE(NavigateToLink(dir / "missing.pdf#page=3"));
}

TEST_F(LinkRoad, CurrentViewThatHandlesLinksTakesThemUnlessItShowsTheLinkAlready) {
  IServerDocument* browser = Open("browser.html", {{"Page", ""}}, true, "doc://start", true);
  Open("target.txt", {{"Main", "", true}});
  ASSERT_EQ(host.Client()->ShowDocument(browser), S_OK);
  // The browser already shows this link (case aside), so nothing happens. The next link is handled
  // by the browser view itself, although target.txt has a view of its own.
  EXPECT_TRUE(NavigateToLink("DOC://START"));  // already shown: nothing to do, and no other view
  EXPECT_TRUE(NavigateToLink(dir / "target.txt"));
  EXPECT_EQ(host.DocumentEvents(),
            (std::vector<std::string>{"show " + dir / "browser.html", "handle " + dir / "browser.html " + dir / "target.txt"}));
}

TEST_F(LinkRoad, ViewFoundForTheLinkIsBroughtIntoViewAndActivated) {
  IServerDocument* board = Open("board.txt", {{"Main", "", true}, {"Layers", "Top=1", false}});
  // The first link is expected to produce "show" then "activate" of Main, the second only "show".
  // The current view stays Main and nothing goes to host navigation.
  EXPECT_TRUE(NavigateToLink(dir / "board.txt?ViewName=Main"));
  EXPECT_TRUE(NavigateToLink(dir / "Board.txt?ViewName=Layers;Top=1"));
  const std::string f = dir / "board.txt";
  EXPECT_EQ(host.DocumentEvents(), (std::vector<std::string>{"show " + f, "activate " + f + "/Main", "show " + f}));
  IPtr<IServerView> current;
  host.Client()->GetCurrentView(current.put());
  EXPECT_EQ(current.get(), View(board, 0).get());
  EXPECT_TRUE(host.NavigatedLinks().empty());
}

TEST_F(LinkRoad, FilesOfTheHostGoToItsNavigationAndTheRestToTheTaskPanel) {
  const std::string notes = dir / "notes.txt";
  hosttest::WriteFile(notes, "x");
  // An existing file of the host goes to its navigation with the query kept.
  EXPECT_TRUE(NavigateToLink("file://" + notes + "?line=3"));
  EXPECT_EQ(host.NavigatedLinks(), std::vector<std::string>{"file://" + notes + "?line=3"});
  // No task panel: a link nobody takes.
  EXPECT_FALSE(NavigateToLink("task://Generate"));
  host.OpenTaskPanel();
  EXPECT_TRUE(NavigateToLink("task://Generate"));
  // Once the panel is open, the task document handles the link and host navigation gains no new
  // entry.
  EXPECT_EQ(host.DocumentEvents(), std::vector<std::string>{"handle " + home.Path() + "/PickATask.tasks task://Generate"});
  EXPECT_EQ(host.NavigatedLinks().size(), 1u);
}

TEST_F(LinkRoad, HostNavigationSplitsLinks) {
  IPtr<INavigationSystem> nav;
  ASSERT_EQ(host.Client()->GetNavigationSystem(nav.put()), S_OK);
  struct Case {
    const char* Link;
    const char* Scheme;
    const char* Path;
    const char* Rest;
  } cases[] = {
      {"https://example.org/a?b=1#c", "https", "example.org/a", "?b=1#c"},
      {"C:\\Docs\\manual.pdf#page=2", "", "C:\\Docs\\manual.pdf", "#page=2"},
      {"/tmp/board.txt?ViewName=Main", "", "/tmp/board.txt", "?ViewName=Main"},
      {"mailto:someone", "mailto", "someone", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    std::string scheme = "x", path = "x", rest = "x";
    EXPECT_EQ(nav->SplitLink(c.Link, &scheme, &path, &rest), S_OK);
    EXPECT_EQ(scheme, c.Scheme) << c.Link;
    EXPECT_EQ(path, c.Path) << c.Link;
    EXPECT_EQ(rest, c.Rest) << c.Link;
  }
  std::string r;
  EXPECT_EQ(nav->ResolveLink("${Unknown}/x", &r), S_OK);
  EXPECT_EQ(r, "${Unknown}/x");  // an unknown name stays as it is
}

TEST(ErrorInformation, ModuleExceptionsFillItAndOthersLeaveItAlone) {
  ErrorInfo_Clear();
  // A std::exception becomes E_UNEXPECTED and fills the error information with the module's file
  // name and the message.
  EXPECT_EQ(SafeCall([] { throw std::runtime_error("The package list is damaged"); }), E_UNEXPECTED);
  std::string source, description;
  ASSERT_NE(ErrorInfo_Get(&source, &description), 0);
  EXPECT_EQ(source, GetModuleFileNameOnly());
  EXPECT_EQ(description, "The package list is damaged");
  ErrorInfo_Set("host", "earlier");
  // A thrown int also becomes E_UNEXPECTED but leaves the earlier error information as it was.
  EXPECT_EQ(SafeCall([] { throw 42; }), E_UNEXPECTED);  // not the module's own kind of exception
  ASSERT_NE(ErrorInfo_Get(&source, &description), 0);
  EXPECT_EQ(source, "host");
  EXPECT_EQ(description, "earlier");
  // The error information is shared by all tests, so it is cleared on the way out.
  ErrorInfo_Clear();
}

}  // namespace
