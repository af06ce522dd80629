// "BatchPCBLibCreate" without "FileName" shows the batch dialog in a real desktop window (SDL2):
// desktop events add a file through the desktop open dialog, drop another on the list, run the
// batch and keep a screenshot. Skipped without a display (run it under xvfb-run).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "Form_AddFile_Messages.h"
#include "Form_HelpOn.h"
#include "Form_Patternsmith_Batch.h"
#include "RT_ClientServerInterface.h"
#include "RT_FormPlacement.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPExtEdits.h"
#include "XPSplitButton.h"
#include "XPOpenDialog.h"
#include "pcbhost/Host.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SdlBackend.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

unsigned long X11WindowIdOf(SDL_Window* W);

namespace {

SDL_Window* WindowOf(TCustomForm& F) {
  for (uint32_t id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) {
      int ww = 0, hh = 0;
      SDL_GetWindowSize(w, &ww, &hh);
      if (ww == F.ClientWidth() && hh == F.ClientHeight()) return w;
    }
  return nullptr;
}

void PushMove(SDL_Window* W, TControl& C, TPoint At) {
  TCustomForm* f = C.GetParentForm();
  const TPoint s = C.ClientToScreen(At), co = f->ClientToScreen({0, 0});
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = SDL_GetWindowID(W);
  m.motion.x = s.X - co.X;
  m.motion.y = s.Y - co.Y;
  SDL_PushEvent(&m);
}

void PushClick(SDL_Window* W, TControl& C) {
  const TPoint at{C.Width() / 2, C.Height() / 2};
  PushMove(W, C, at);
  TCustomForm* f = C.GetParentForm();
  const TPoint s = C.ClientToScreen(at), co = f->ClientToScreen({0, 0});
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b{};
    b.type = type;
    b.button.windowID = SDL_GetWindowID(W);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = s.X - co.X;
    b.button.y = s.Y - co.Y;
    SDL_PushEvent(&b);
  }
}

// Text input events carry at most 31 bytes each.
void PushText(SDL_Window* W, const std::string& Text) {
  for (size_t at = 0; at < Text.size(); at += 31) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = SDL_GetWindowID(W);
    const std::string part = Text.substr(at, 31);
    std::copy(part.begin(), part.end(), t.text.text);
    SDL_PushEvent(&t);
  }
}

void PushDrop(SDL_Window* W, const std::string& Path) {
  SDL_Event d{};
  d.type = SDL_DROPFILE;
  d.drop.windowID = SDL_GetWindowID(W);
  d.drop.file = SDL_strdup(Path.c_str());
  SDL_PushEvent(&d);
}

TEST(BatchDesktop, TheDialogRunsInADesktopWindow) {
  if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto backend = CreateDesktopBackend();
  if (!backend) GTEST_SKIP() << "the display cannot be reached";
  Application().SetBackend(std::move(backend));
  ui::InstallOwnOpenDialog();

  std::string tmpl = (fs::temp_directory_path() / "ps-batchdesk-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  for (const char* f : {"SOIC.csv", "SOT23.csv"}) fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / f, dir / f);
  pcbhost::HostOptions o;
  o.Home = tmpl + "/home";
  o.Interactive = true;
  auto host = std::make_unique<pcbhost::Host>(o);
  SetClient(host->Client());

  fs::create_directories(PS_TEST_ARTIFACTS);
  const std::string png = std::string(PS_TEST_ARTIFACTS) + "/batch_dialog_desktop.png";
  fs::remove(png);
  const std::string after = std::string(PS_TEST_ARTIFACTS) + "/batch_dialog_desktop_after_run.png";
  fs::remove(after);
  int step = 0, ticks = 0;
  std::string summary;
  TForm_PatternsmithBatch* batch = nullptr;
  uintptr_t timer = Application().SetTimer(nullptr, 0, 150, [&] {
    TCustomForm* active = Screen().ActiveForm();
    if (++ticks > 200 && active) active->SetModalResult(mrCancel);  // never waits for ever
    if (!active) return;
    SDL_Window* w = WindowOf(*active);
    if (!w) return;
    auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
    auto* open = dynamic_cast<ui::TXPOpenDialogForm*>(active);
    if (step == 0 && b) {
      PushClick(w, *b->Button_AddFiles);
      step = 1;
    } else if (step == 1 && open) {
      PushClick(w, *open->NameEdit);
      PushText(w, (dir / "SOIC.csv").string());
      PushClick(w, *open->OpenButton);
      step = 2;
    } else if (step == 2 && b && b->Files.size() == 1) {
      PushMove(w, *b->TreeList_PackageDataFiles, {40, 60});
      PushDrop(w, (dir / "SOT23.csv").string());
      step = 3;
    } else if (step == 3 && b && b->Files.size() == 2) {
      PushClick(w, *b->CheckBox_OpenReport);
      step = 4;
    } else if (step == 4 && b && !b->CheckBox_OpenReport->Checked()) {
      batch = b;
      DesktopPresent();
      DesktopWindowToPNG(*b, png);
      PushClick(w, *b->Button_StartStop);
      step = 5;
    } else if (step == 5 && dynamic_cast<TMessageForm*>(active)) {
      // Before the dialog goes, the run's counts, also in its status line behind the message.
      summary = static_cast<TMessageForm*>(active)->Message->Caption();
      if (batch) {
        DesktopPresent();
        DesktopWindowToPNG(*batch, after);
      }
      active->SetModalResult(mrOk);
      step = 6;
    }
  });
  EXPECT_NO_THROW(BatchPCBLibCreate(0, "FootprintMode=EndUserCode"));
  Application().KillTimer(timer);
  EXPECT_EQ(step, 6);
  EXPECT_EQ(summary.rfind("Batch: 2 files, ", 0), 0u) << summary;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_TRUE(fs::exists(after));
  EXPECT_TRUE(fs::exists(dir / "Output" / "SOIC.PcbLib"));
  EXPECT_TRUE(fs::exists(dir / "Output" / "SOT23.PcbLib"));
  SetClient(nullptr);
  host.reset();
  Application().SetBackend(nullptr);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

}  // namespace

namespace {

bool OnPath(const std::string& Program) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  for (size_t at = 0; at <= p.size();) {
    const size_t end = p.find(':', at);
    const std::string dir = p.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!dir.empty() && access((dir + "/" + Program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

// What an X tool (xprop, xwininfo) writes, empty when it could not run. A tool that waits (for
// a click on a window, when it was given none) is stopped after ten seconds.
std::string ToolOutput(const std::string& Command) {
  std::string out;
  if (FILE* p = popen(("timeout 10 " + Command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The number after Label in a tool's output ("Absolute upper-left X:  321"), or fallback.
int NumberAfter(const std::string& Text, const std::string& Label, int Fallback = -100000) {
  const size_t at = Text.find(Label);
  return at == std::string::npos ? Fallback : std::atoi(Text.c_str() + at + Label.size());
}

// The X window of an SDL window, 0 for none (X11WindowId.cpp: the X headers clash with ours).
unsigned long XidOf(SDL_Window* W) { return X11WindowIdOf(W); }

std::string Hex(unsigned long Xid) {
  char b[32];
  std::snprintf(b, sizeof b, "0x%lx", Xid);
  return b;
}

// Where the X server has a window's client area, and whether it is on the screen.
struct TXWindow {
  TPoint At{-100000, -100000};
  int Width = 0, Height = 0;
  bool Viewable = false;
};
TXWindow XWindowInfo(unsigned long Xid) {
  if (Xid == 0) return {};  // xwininfo would ask for a click instead
  const std::string t = ToolOutput("xwininfo -id " + Hex(Xid));
  TXWindow w;
  w.At = {NumberAfter(t, "Absolute upper-left X:"), NumberAfter(t, "Absolute upper-left Y:")};
  w.Width = NumberAfter(t, "Width:", 0);
  w.Height = NumberAfter(t, "Height:", 0);
  w.Viewable = t.find("Map State: IsViewable") != std::string::npos;
  return w;
}

// The form's desktop window, once the window manager (when one runs) has framed it and the
// X server has it where the form says: what a person sees is what the form believes.
SDL_Window* SettledWindow(TCustomForm& F, bool Framed) {
  SDL_Window* w = WindowOf(F);
  if (!w) return nullptr;
  int t = 0, l = 0, b = 0, r = 0;
  if (Framed && (SDL_GetWindowBordersSize(w, &t, &l, &b, &r) != 0 || t == 0)) return nullptr;
  const TXWindow x = XWindowInfo(XidOf(w));
  const TPoint co = F.ClientToScreen({0, 0});
  int sx = 0, sy = 0;
  SDL_GetWindowPosition(w, &sx, &sy);
  return x.Viewable && x.At.X == co.X && x.At.Y == co.Y && sx == co.X && sy == co.Y ? w : nullptr;
}

bool DesktopToolsMissing(std::string& Why) {
  for (const char* tool : {"xdotool", "xprop", "xwininfo"})
    if (!OnPath(tool)) {
      Why = std::string(tool) + " is not installed";
      return true;
    }
  return false;
}

// Real X input through xdotool: the pointer goes where a user's would.
void Xdotool(std::vector<std::string> Args) {
  Args.insert(Args.begin(), "xdotool");
  std::vector<char*> argv;
  for (auto& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return;
  int st = 0;
  waitpid(pid, &st, 0);
}

void XClick(TControl& C) {
  const TPoint s = C.ClientToScreen({C.Width() / 2, C.Height() / 2});
  Xdotool({"mousemove", std::to_string(s.X), std::to_string(s.Y), "click", "1"});
}

// Drags from a screen point by an offset, in steps, with the button held.
void XDrag(TPoint From, TPoint By) {
  Xdotool({"mousemove", std::to_string(From.X), std::to_string(From.Y), "mousedown", "1", "mousemove",
           std::to_string(From.X + By.X / 2), std::to_string(From.Y + By.Y / 2), "mousemove",
           std::to_string(From.X + By.X), std::to_string(From.Y + By.Y), "mouseup", "1"});
}

// openbox on the test's display, from its start until the test ends.
class TOpenbox {
 public:
  // False when openbox could not be started or did not take the screen within ten seconds. One
  // that ends at once (on a loaded machine it can fail to reach a display that just answered the
  // test) is started again, three times at most.
  bool Start() {
    std::string name = "openbox", sm = "--sm-disable";
    char* argv[] = {name.data(), sm.data(), nullptr};
    int starts = 0;
    auto spawn = [&] {
      ++starts;
      if (posix_spawnp(&FPid, "openbox", nullptr, nullptr, argv, environ) != 0) FPid = 0;
      return FPid > 0;
    };
    if (!spawn()) return false;
    bool named = false;
    for (int i = 0; i < 200 && !named; ++i) {
      int st = 0;
      if (waitpid(FPid, &st, WNOHANG) == FPid) {
        FPid = 0;
        if (starts == 3) return false;
        usleep(200000);
        if (!spawn()) return false;
      }
      // The supporting window names the manager; one left by an earlier openbox is gone.
      const std::string root = ToolOutput("xprop -root _NET_SUPPORTING_WM_CHECK");
      const size_t at = root.find("window id # ");
      named = at != std::string::npos &&
              ToolOutput("xprop -id " + root.substr(at + 12, root.find('\n', at) - at - 12) + " _NET_WM_NAME")
                      .find("Openbox") != std::string::npos;
      if (!named) usleep(50000);
    }
    // Named is not yet running: a window mapped while openbox still starts may never be
    // managed. Once a window of another program is framed, openbox runs.
    for (int attempt = 0; named && attempt < 5; ++attempt)
      if (ProbeManaged()) return true;
    return false;
  }

  // Shows an xmessage window and waits (four seconds at most) until openbox lists it among its
  // clients, then until the window is gone again.
  static bool ProbeManaged() {
    std::string name = "xmessage", text = "probe";
    char* argv[] = {name.data(), text.data(), nullptr};
    pid_t probe = 0;
    if (posix_spawnp(&probe, "xmessage", nullptr, nullptr, argv, environ) != 0) return false;
    auto listed = [] { return ToolOutput("xprop -root _NET_CLIENT_LIST").find("window id # 0x") != std::string::npos; };
    bool managed = false;
    for (int i = 0; i < 80 && !(managed = listed()); ++i) usleep(50000);
    kill(probe, SIGTERM);
    int st = 0;
    waitpid(probe, &st, 0);
    for (int i = 0; i < 200 && listed(); ++i) usleep(50000);
    return managed;
  }

  ~TOpenbox() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    int st = 0;
    waitpid(FPid, &st, 0);
  }

 private:
  pid_t FPid = 0;
};

// The desktop of a test with real X input: the X tools, openbox when asked and the desktop
// backend, given back when the test (or one pass of it) ends. The test goes on only while
// Opened(): otherwise it was skipped, or failed here.
class DesktopTest : public ::testing::Test {
 protected:
  void Open(bool WithManager) {
    Close();
    if (!DesktopAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::string why;
    if (DesktopToolsMissing(why)) GTEST_SKIP() << why;
    if (WithManager) {
      if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
      FOpenbox.emplace();
      ASSERT_TRUE(FOpenbox->Start()) << "openbox did not take the screen";
    }
    auto backend = CreateDesktopBackend();
    if (!backend) GTEST_SKIP() << "the display cannot be reached";
    Application().SetBackend(std::move(backend));
    FOpened = true;
  }
  bool Opened() const { return FOpened; }
  void Close() {
    if (FOpened) Application().SetBackend(nullptr);
    FOpened = false;
    FOpenbox.reset();
  }
  void TearDown() override { Close(); }

 private:
  std::optional<TOpenbox> FOpenbox;
  bool FOpened = false;
};

class BatchDesktopX : public DesktopTest {};
class BatchPlacement : public DesktopTest {};

// A host of its own, in a temporary folder, and the batch command run until it returns, with
// Step called on a timer. Before, when given, prepares the folder before the host is made.
class BatchCommandRun {
 public:
  explicit BatchCommandRun(const std::function<void(const fs::path& Dir)>& Before = {}) {
    std::string tmpl = (fs::temp_directory_path() / "ps-batchdesk-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    FDir = tmpl;
    if (Before) Before(FDir);
    pcbhost::HostOptions o;
    o.Home = tmpl + "/home";
    o.Interactive = true;
    FHost = std::make_unique<pcbhost::Host>(o);
    SetClient(FHost->Client());
  }
  ~BatchCommandRun() {
    SetClient(nullptr);
    FHost.reset();
    std::error_code ec;
    if (!FDir.empty()) fs::remove_all(FDir, ec);
  }
  bool Ready() const { return FHost != nullptr; }
  const fs::path& Dir() const { return FDir; }

  // Runs the command once; Step gets the active form and the stage, every IntervalMs, and a
  // step may run a modal loop of its own (the timer goes on inside it). After MaxTicks the
  // active form is cancelled: a test never waits for ever. Answers the stage reached.
  int Run(const std::function<void(TCustomForm*, int& Stage)>& Step, unsigned IntervalMs = 100, int MaxTicks = 600) {
    int stage = 0, ticks = 0;
    uintptr_t timer = Application().SetTimer(nullptr, 0, IntervalMs, [&] {
      TCustomForm* active = Screen().ActiveForm();
      if (++ticks > MaxTicks) {
        if (active) active->SetModalResult(mrCancel);
        return;
      }
      DesktopPresent();
      Step(active, stage);
    });
    EXPECT_NO_THROW(BatchPCBLibCreate(0, "FootprintMode=EndUserCode"));
    Application().KillTimer(timer);
    return stage;
  }

 private:
  fs::path FDir;
  std::unique_ptr<pcbhost::Host> FHost;
};

// Without a window manager: the batch dialog is sized by the corner of its window and comes
// back at that size; the messages dialog's Close is clicked with the real pointer.
TEST_F(BatchDesktopX, ResizedDialogComesBackAtItsSizeAndCloseIsClicked) {
  Open(false);
  if (!Opened()) return;

  auto run = std::make_unique<BatchCommandRun>(
      [](const fs::path& Dir) { fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / "SOIC.csv", Dir / "SOIC.csv"); });
  ASSERT_TRUE(run->Ready());
  const fs::path dir = run->Dir();

  TSize designed{0, 0}, resized{0, 0};
  const int first = run->Run([&](TCustomForm* active, int& stage) {
    auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
    if (!b) return;
    const TPoint co = b->ClientToScreen({0, 0});
    if (stage == 0 && SettledWindow(*b, false)) {  // a drag before the window is shown is lost
      designed = {b->ClientWidth(), b->ClientHeight()};
      XDrag({co.X + b->ClientWidth() - 2, co.Y + b->ClientHeight() - 2}, {100, 80});
      stage = 1;
    } else if (stage == 1 && b->ClientWidth() != designed.cx) {
      resized = {b->ClientWidth(), b->ClientHeight()};
      XClick(*b->Button_Close);
      stage = 2;
    }
  }, 200, 100);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(resized.cx, designed.cx + 100);
  EXPECT_EQ(resized.cy, designed.cy + 80);

  TSize reopened{0, 0};
  int messagesResult = -1;
  const int second = run->Run([&](TCustomForm* active, int& stage) {
    if (auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active)) {
      if (stage == 0) {
        reopened = {b->ClientWidth(), b->ClientHeight()};
        // The same file twice: the messages dialog shows one row.
        b->AddFileMessagesDialog->Clear();
        b->AddFile((dir / "SOIC.csv").string());
        b->AddFile((dir / "SOIC.csv").string());
        stage = 1;
        messagesResult = b->AddFileMessagesDialog->ShowModal();
        stage = 3;
      } else if (stage == 3) {
        XClick(*b->Button_Close);
        stage = 4;
      }
    } else if (auto* m = dynamic_cast<TForm_AddFileMessages*>(active); m && stage == 1) {
      XClick(*m->Button_Close);
      stage = 2;
    }
  }, 200, 100);
  EXPECT_EQ(second, 4);
  EXPECT_EQ(reopened.cx, resized.cx);
  EXPECT_EQ(reopened.cy, resized.cy);
  EXPECT_EQ(messagesResult, mrCancel);

  run.reset();
}

// By keyboard, as a user without a mouse on the list would: the Help On arrow opens the menu,
// Down to DPAK and Enter open DPAK's page in the PDF viewer, and nothing else (the Enter that
// chose the item does not press the focused button after the menu is gone). Then "Select
// Directory" takes a new folder typed into it.
TEST_F(BatchDesktopX, HelpOnByKeyboardAndANewOutputFolderTyped) {
  Open(false);
  if (!Opened()) return;

  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  auto* oldSession = DesktopSessionHook;
  auto run = std::make_unique<BatchCommandRun>([&](const fs::path& Dir) {
    // A PDF viewer of our own that notes what it was asked to show.
    fs::create_directories(Dir / "bin");
    {
      std::ofstream v(Dir / "bin" / "evince");
      v << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (Dir / "evince.args").string() << ".part'\nmv '"
        << (Dir / "evince.args").string() << ".part' '" << (Dir / "evince.args").string() << "'\n";
    }
    fs::permissions(Dir / "bin" / "evince", fs::perms::owner_all);
    setenv("PATH", ((Dir / "bin").string() + ":" + oldPath).c_str(), 1);
    // A person sees this session, as the module tells when it is loaded whole.
    DesktopSessionHook = [] { return true; };
  });
  ASSERT_TRUE(run->Ready());
  const fs::path dir = run->Dir();

  const std::string newFolder = (dir / "not" / "yet").string();
  bool chooser = false;
  std::string folderText;
  const int reached = run->Run([&](TCustomForm* active, int& stage) {
    if (dynamic_cast<THelpOnForm*>(active)) {
      chooser = true;
      active->SetModalResult(mrCancel);
      return;
    }
    auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
    if (stage == 0 && b && SettledWindow(*b, false)) {  // a click before the window is shown is lost
      ui::TXPSplitButton& help = *b->Button_HelpOn;
      const TPoint arrow = help.ClientToScreen({help.Width() - 8, help.Height() / 2});
      Xdotool({"mousemove", std::to_string(arrow.X), std::to_string(arrow.Y), "click", "1"});
      stage = 1;
    } else if (stage == 1 && b && TPopupMenu::OpenMenu() == b->PopupMenu_HelpOn) {
      for (int i = 0; i < 6; ++i) Xdotool({"key", "Down"});  // BGA .. DPAK
      Xdotool({"key", "Return"});
      stage = 2;
    } else if (stage == 2 && b && fs::exists(dir / "evince.args")) {
      ui::TXPDirectoryEdit& edit = *b->DirectoryEdit_OutputFolder;
      XClick(*edit.Button());
      stage = 3;
    } else if (stage == 3 && active && active->Caption() == "Select Directory") {
      Xdotool({"key", "ctrl+a"});
      Xdotool({"type", "--delay", "20", newFolder});
      Xdotool({"key", "Return"});
      stage = 4;
    } else if (stage == 4 && b) {
      folderText = b->DirectoryEdit_OutputFolder->GetText();
      XClick(*b->Button_Close);
      stage = 5;
    }
  }, 200, 150);
  setenv("PATH", oldPath.c_str(), 1);
  DesktopSessionHook = oldSession;
  EXPECT_EQ(reached, 5);
  EXPECT_FALSE(chooser) << "the Enter that chose DPAK also pressed Help On";
  std::ifstream argsIn(dir / "evince.args");
  std::string args((std::istreambuf_iterator<char>(argsIn)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args.rfind("--page-index=10\n", 0), 0u) << args;  // DPAK's page
  EXPECT_NE(args.find(BatchHelpFileName), std::string::npos) << args;
  EXPECT_EQ(folderText, newFolder);
  EXPECT_FALSE(fs::exists(newFolder));  // made when a run first writes there
  run.reset();
}

}  // namespace

namespace {

// ---- Under a window manager (openbox), and without one ---------------------------------------



// Opened and closed (with its Close button, by the real pointer) four times, the batch dialog
// comes back where it was, with and without a window manager: the window manager's frame is
// not taken for a move.
TEST_F(BatchPlacement, TheBatchDialogReopensWhereItWasClosed) {
  for (const bool withManager : {false, true}) {
    SCOPED_TRACE(withManager ? "under openbox" : "without a window manager");
    Open(withManager);
    if (!Opened()) return;
    {
      BatchCommandRun run;
      ASSERT_TRUE(run.Ready());
      std::vector<TPoint> formAt, windowAt;
      for (int i = 0; i < 4; ++i) {
        const int stage = run.Run([&](TCustomForm* active, int& stage) {
          auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
          if (!b || stage != 0) return;
          SDL_Window* w = SettledWindow(*b, withManager);
          if (!w) return;
          formAt.push_back({b->Left(), b->Top()});
          windowAt.push_back(XWindowInfo(XidOf(w)).At);
          XClick(*b->Button_Close);
          stage = 1;
        });
        EXPECT_EQ(stage, 1) << "opening " << i + 1;
      }
      ASSERT_EQ(formAt.size(), 4u);
      for (size_t i = 1; i < formAt.size(); ++i) {
        EXPECT_EQ(formAt[i].X, formAt[0].X) << "opening " << i + 1;
        EXPECT_EQ(formAt[i].Y, formAt[0].Y) << "opening " << i + 1;
        EXPECT_EQ(windowAt[i].X, windowAt[0].X) << "opening " << i + 1;
        EXPECT_EQ(windowAt[i].Y, windowAt[0].Y) << "opening " << i + 1;
      }
      TFormBounds stored{-1, -1, 0, 0};
      LoadFormBounds("TForm_PatternsmithBatch", stored, true, true);
      EXPECT_EQ(stored.Left, formAt[0].X);
      EXPECT_EQ(stored.Top, formAt[0].Y);
    }
    Close();
  }
}

// Stored with its Close button below the screen's edge, the batch dialog opens whole on the
// screen under a window manager, and its Close button takes the real pointer's click.
TEST_F(BatchPlacement, StoredOffTheScreenItOpensOnTheScreen) {
  Open(true);
  if (!Opened()) return;
  {
    BatchCommandRun run;
    ASSERT_TRUE(run.Ready());
    fs::create_directories(PS_TEST_ARTIFACTS);
    const TRect screen = Screen().Monitors().at(0).WorkareaRect;
    SaveFormBounds("TForm_PatternsmithBatch", {321, screen.Bottom - 100, 650, 656}, true, true);
    TRect bounds;
    TXWindow shown;
    const int stage = run.Run([&](TCustomForm* active, int& stage) {
      auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
      if (!b) return;
      if (stage == 0) {
        SDL_Window* w = SettledWindow(*b, true);
        if (!w) return;
        bounds = b->BoundsRect();
        shown = XWindowInfo(XidOf(w));
        DesktopWindowToPNG(*b, std::string(PS_TEST_ARTIFACTS) + "/batch_dialog_back_on_screen.png");
        XClick(*b->Button_Close);
        stage = 1;
      }
    });
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(bounds.Left, 321);
    EXPECT_GE(bounds.Top, screen.Top);
    EXPECT_LE(bounds.Bottom, screen.Bottom);
    EXPECT_GE(shown.At.Y, screen.Top);
    EXPECT_LE(shown.At.Y + shown.Height, screen.Bottom);
  }
}

// Under a window manager a message box is a dialog of the form it opened over: close alone, no
// minimise or maximise (a double click on its title bar leaves it as it is), while the
// resizable batch dialog below it is maximised by the same double click and keeps its minimise.
TEST_F(BatchPlacement, AMessageBoxIsADialogAndOnlyResizableFormsMaximise) {
  Open(true);
  if (!Opened()) return;
  {
    BatchCommandRun run;
    ASSERT_TRUE(run.Ready());
    unsigned long batchXid = 0, boxXid = 0;
    std::string batchProps, boxProps;
    TXWindow boxBefore, boxAfter, batchBefore;
    const int stage = run.Run([&](TCustomForm* active, int& stage) {
      auto* b = dynamic_cast<TForm_PatternsmithBatch*>(active);
      auto* box = dynamic_cast<TMessageForm*>(active);
      if (b && stage == 0) {
        SDL_Window* w = SettledWindow(*b, true);
        if (!w) return;
        batchXid = XidOf(w);
        batchProps = ToolOutput("xprop -id " + Hex(batchXid));
        batchBefore = XWindowInfo(batchXid);
        stage = 1;
        MessageDlg("Nothing to maximise here.", TMsgDlgType::mtInformation, mbOK, "IPC Patternsmith");
        stage = 4;
      } else if (box && stage == 1) {
        SDL_Window* w = SettledWindow(*box, true);
        if (!w) return;
        boxXid = XidOf(w);
        boxProps = ToolOutput("xprop -id " + Hex(boxXid));
        boxBefore = XWindowInfo(boxXid);
        // Double clicks on the title bars: the message box's first, then the batch dialog's.
        const TPoint boxTitle = box->ClientToScreen({box->ClientWidth() / 2, -10});
        Xdotool({"mousemove", std::to_string(boxTitle.X), std::to_string(boxTitle.Y), "click", "--repeat", "2",
                 "--delay", "80", "1"});
        const TPoint batchTitle{batchBefore.At.X + 40, batchBefore.At.Y - 10};
        Xdotool({"mousemove", std::to_string(batchTitle.X), std::to_string(batchTitle.Y), "click", "--repeat", "2",
                 "--delay", "80", "1"});
        stage = 2;
      } else if (box && stage == 2 && XWindowInfo(batchXid).Width > batchBefore.Width) {
        // The window manager took the clicks in order: the message box's had its answer first.
        boxAfter = XWindowInfo(boxXid);
        box->SetModalResult(mrOk);
        stage = 3;
      } else if (b && stage == 4) {
        XClick(*b->Button_Close);
        stage = 5;
      }
    });
    EXPECT_EQ(stage, 5);
    EXPECT_NE(batchProps.find("_NET_WM_ACTION_MAXIMIZE_VERT"), std::string::npos) << batchProps;
    EXPECT_NE(batchProps.find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos) << batchProps;
    EXPECT_NE(boxProps.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << boxProps;
    EXPECT_NE(boxProps.find("WM_TRANSIENT_FOR(WINDOW): window id # " + Hex(batchXid)), std::string::npos) << boxProps;
    EXPECT_NE(batchProps.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << batchProps;
    EXPECT_EQ(boxProps.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << boxProps;
    EXPECT_EQ(boxProps.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << boxProps;
    EXPECT_EQ(boxProps.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << boxProps;
    EXPECT_NE(boxProps.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << boxProps;
    EXPECT_EQ(boxAfter.Width, boxBefore.Width);
    EXPECT_EQ(boxAfter.Height, boxBefore.Height);
  }
}

}  // namespace
