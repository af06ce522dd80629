// pcbhost PCBLibCreate in a real desktop window, driven as a user drives it: real X key presses
// and mouse clicks (xdotool) on a virtual display without a window manager (one test starts
// openbox for Alt+F4). Skipped without a display or without xdotool (run it under xvfb-run).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostTestSupport.h"

namespace fs = std::filesystem;
using hosttest::TempDir;
using namespace std::chrono_literals;

namespace {

std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }

bool OnPath(const std::string& Program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((dir + "/" + Program).c_str(), X_OK) == 0) return true;
  return false;
}

// A program's standard output (an X tool: it keeps the display; each call ends at once).
std::string Output(std::vector<std::string> Args) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  std::string text;
  if (rc == 0) {
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    waitpid(pid, nullptr, 0);
  }
  close(out[0]);
  return text;
}

// xdotool's standard output.
std::string Xdo(std::vector<std::string> Args) {
  Args.insert(Args.begin(), "xdotool");
  return Output(std::move(Args));
}

// What the window manager lets a person do with a window ("_NET_WM_ACTION_CLOSE, ...").
std::string AllowedActions(const std::string& Window) {
  return Output({"xprop", "-id", Window, "_NET_WM_ALLOWED_ACTIONS"});
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> r;
  std::stringstream in(Text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) r.push_back(line);
  return r;
}

// "KEY=value" lines of xdotool's --shell output.
// The SOIC width minimum (H) the options store in Home holds.
void ExpectStoredSoicHmin(const hosttest::TempDir& Home, double Expected) {
  const std::string store = hosttest::ReadFile(Home / "Options/Patternsmith.ini");
  const size_t section = store.find("[SOIC Package Data]");
  ASSERT_NE(section, std::string::npos) << store;
  const size_t hmin = store.find("\nHmin=", section);
  ASSERT_NE(hmin, std::string::npos) << store;
  EXPECT_EQ(std::strtod(store.c_str() + hmin + 6, nullptr), Expected) << store;
}

std::string ShellValue(const std::string& Text, const std::string& Key) {
  for (const auto& line : Lines(Text))
    if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
  return {};
}

std::vector<std::string> ComponentNames(const std::string& Path) {
  std::ifstream in(Path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (j.is_discarded()) return names;
  for (const auto& c : j["components"]) names.push_back(c["name"].get<std::string>());
  return names;
}

// The names of the pads of the first component of a library, in order.
std::vector<std::string> PadNames(const std::string& Path) {
  std::ifstream in(Path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (j.is_discarded() || j["components"].empty()) return names;
  for (const auto& p : j["components"][0]["primitives"])
    if (p["kind"] == "pad") names.push_back(p["name"].get<std::string>());
  return names;
}

std::vector<std::string> Libraries(const std::string& Folder) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(Folder)) r.push_back(e.path().filename().string());
  return r;
}

// The wizard's client area is 992 x 568; the footer's buttons sit 8 pixels below its top.
constexpr int kClientW = 992, kClientH = 568;
constexpr int kButtonY = kClientH - 41 + 8 + 12;
constexpr int kCancelX = kClientW - 327 + 37;
constexpr int kBackX = kClientW - 243 + 37;

// One pcbhost process showing the wizard.
class WizardProcess {
 public:
  WizardProcess(const TempDir& Home, const std::string& Folder) : folder_(Folder) {
    outFile_ = Home / "out.txt";
    errFile_ = Home / "err.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, Folder.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{Pcbhost(), "--home", Home.Path(), "PCBLibCreate"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~WizardProcess() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The process's desktop windows that are shown: the wizard, and a message box above it.
  std::vector<std::string> Windows() const {
    return Lines(Xdo({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid_), "--name", "."}));
  }
  // Waits until the process shows Count windows and the newest of them (the wizard, or the
  // message box above it) has the keyboard; False after Ms.
  bool WaitWindows(size_t Count, int Ms = 8000) const {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
      if (!Running()) return false;
      const auto windows = Windows();
      if (windows.size() != Count) continue;
      const auto focus = Lines(Xdo({"getwindowfocus"}));
      if (focus.empty() || std::find(windows.begin(), windows.end(), focus[0]) == windows.end()) continue;
      if (Count == 1 || focus[0] != wizard_) return true;
    }
    return false;
  }
  // Waits until the wizard is shown and has the keyboard, and puts the pointer on it.
  bool Ready() {
    if (!WaitWindows(1, 15000)) return false;
    wizard_ = Windows().front();
    return MovePointer(500, 300);
  }
  // Waits until the wizard is shown and has the keyboard, for a test of keys alone (under a
  // window manager the pointer is over its frame, not the wizard's window).
  bool ReadyForKeys() {
    if (!WaitWindows(1, 15000)) return false;
    wizard_ = Windows().front();
    return true;
  }
  // Key presses as the X server makes them (XTEST), each a press and a release, sent to the
  // window that has the keyboard. The program reads them in order; a key that opens or closes
  // a window is followed by a wait for that window.
  void Keys(const std::vector<std::string>& Keys) {
    for (const auto& k : Keys) {
      Xdo({"key", "--clearmodifiers", k});
      std::this_thread::sleep_for(100ms);
    }
  }
  void Type(const std::string& Text) {
    Xdo({"type", "--delay", "40", "--", Text});
    std::this_thread::sleep_for(100ms);
  }
  // Puts the pointer on a point of the wizard's window and waits until the X server has it
  // there: a click before then would land elsewhere.
  bool MovePointer(int X, int Y) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      const std::string at = Xdo({"getwindowgeometry", "--shell", wizard_});
      const std::string wx = ShellValue(at, "X"), wy = ShellValue(at, "Y");
      if (!Running() || wx.empty() || wy.empty()) return false;
      const std::string x = std::to_string(std::stoi(wx) + X), y = std::to_string(std::stoi(wy) + Y);
      Xdo({"mousemove", x, y});
      for (int i = 0; i < 20; ++i) {
        const std::string p = Xdo({"getmouselocation", "--shell"});
        if (ShellValue(p, "X") == x && ShellValue(p, "Y") == y && ShellValue(p, "WINDOW") == wizard_) return true;
        std::this_thread::sleep_for(50ms);
      }
    }
    return false;
  }
  // A left click on a point of the wizard's window.
  bool Click(int X, int Y) {
    if (!MovePointer(X, Y)) return false;
    Xdo({"click", "1"});
    return true;
  }
  bool Running() const {
    if (ended_) return false;
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      ended_ = true;
      status_ = st;
      return false;
    }
    return true;
  }
  // Waits for the end; False (and the process killed) after Ms.
  bool WaitEnd(int Ms = 10000) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(20ms))
      if (!Running()) return true;
    return false;
  }
  int Status() const { return status_; }
  bool ExitedWith(int Code) const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == Code; }
  // CPU time the process used, in clock ticks.
  long CpuTicks() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::stringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
      if (i == 14) utime = std::stol(f);
      if (i == 15) {
        stime = std::stol(f);
        break;
      }
    }
    return utime + stime;
  }
  pid_t Pid() const { return pid_; }
  std::string Out() const { return hosttest::ReadFile(outFile_); }
  std::string Err() const { return hosttest::ReadFile(errFile_); }
  std::string Report() const { return "stdout: " + Out() + "\nstderr: " + Err(); }

 private:
  std::string folder_, outFile_, errFile_, wizard_;
  pid_t pid_ = -1;
  mutable bool ended_ = false;
  mutable int status_ = 0;
};

// A window manager on the display for as long as it lives: it gives the windows their title bars
// and turns Alt+F4 into the window's close event.
class WindowManager {
 public:
  WindowManager() {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::string name = "openbox";
    char* argv[] = {name.data(), nullptr};
    if (posix_spawnp(&pid_, "openbox", &fa, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    // It manages the display once it answers which window is active.
    for (auto end = std::chrono::steady_clock::now() + 5s; pid_ > 0 && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms))
      if (::waitpid(pid_, nullptr, WNOHANG) == 0 && !Xdo({"getactivewindow"}).empty()) break;
    std::this_thread::sleep_for(300ms);
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Running() const { return pid_ > 0 && ::kill(pid_, 0) == 0; }

 private:
  pid_t pid_ = -1;
};

class WizardXdotool : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display (run under xvfb-run)";
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (!hosttest::Exists(Pcbhost())) GTEST_SKIP() << "pcbhost is not built";
    if (Xdo({"getmouselocation"}).empty()) GTEST_SKIP() << "xdotool cannot reach the display";
    // The wizard opens with SOIC chosen, as after a run that used it.
    fs::create_directories(home_ / "Options");
    hosttest::WriteFile(home_ / "Options/Patternsmith.ini", "[Configuration]\nLast Generator Used=SOIC\n");
    fs::create_directories(work_);
  }
  // Puts the focus into the first edit of the first SOIC page and leaves it holding letters:
  // the invalid-data message box is up.
  void InvalidValueInAnEdit(WizardProcess& W) {
    W.Keys({"Return", "Return", "Tab", "Tab"});
    W.Keys({"ctrl+a"});
    W.Type("abc");
    W.Keys({"Tab"});
    ASSERT_TRUE(W.WaitWindows(2)) << "no message box; " << W.Report();
  }
  // The name of the window that has the keyboard.
  static std::string FocusedWindowName() {
    const auto focus = Lines(Xdo({"getwindowfocus"}));
    if (focus.empty()) return {};
    const auto name = Lines(Xdo({"getwindowname", focus[0]}));
    return name.empty() ? std::string() : name[0];
  }
  // The one component of the one library the run left in the work folder.
  void OneComponent(const WizardProcess& W, std::string& Library, std::string& Name) {
    const auto libs = Libraries(work_);
    ASSERT_EQ(libs.size(), 1u) << W.Report();
    Library = work_ + "/" + libs[0];
    const auto names = ComponentNames(Library);
    ASSERT_EQ(names.size(), 1u);
    Name = names[0];
  }
  // Enter on the family list has left it for the family's first page: Finish there builds one
  // footprint whose name starts with Prefix.
  void FinishBuildsOne(WizardProcess& W, const std::string& Prefix) {
    W.Keys({"Return"});
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(W.Windows().size(), 1u) << W.Report();
    W.Keys({"alt+f"});
    ASSERT_TRUE(W.WaitEnd()) << "Enter did not leave the family list; " << W.Report();
    EXPECT_TRUE(W.ExitedWith(0)) << W.Report();
    std::string lib, name;
    ASSERT_NO_FATAL_FAILURE(OneComponent(W, lib, name));
    EXPECT_EQ(name.rfind(Prefix, 0), 0u) << name;
  }
  TempDir home_;
  const std::string work_ = home_ / "work";
};

TEST_F(WizardXdotool, OneEnterIsOnePageAndAltNAltBMoveOnePage) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  // Enter on the focused "Next >" of the start page shows the family list, where Finish is
  // disabled: Alt+F does nothing.
  w.Keys({"Return", "alt+f"});
  EXPECT_TRUE(w.WaitWindows(1, 500)) << "Enter moved past the family list; " << w.Report();
  // Enter again: the first SOIC page; Alt+B: the family list again (Finish disabled).
  w.Keys({"Return", "alt+b", "alt+f"});
  EXPECT_TRUE(w.WaitWindows(1, 500)) << "Alt+B did not go back to the family list; " << w.Report();
  // Alt+N: the first SOIC page, where Finish builds into a new library named after the footprint.
  w.Keys({"alt+n", "alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  std::string lib, name;
  ASSERT_NO_FATAL_FAILURE(OneComponent(w, lib, name));
  EXPECT_NE(w.Out().find("saved: " + lib + "\n"), std::string::npos) << w.Report();
  EXPECT_EQ(name.rfind("SOIC", 0), 0u) << name;
  EXPECT_EQ(fs::path(lib).filename(), name + ".PcbLib");
}

TEST_F(WizardXdotool, TheTranslatedWizardAnswersItsTranslatedAccessKeys) {
  hosttest::ChooseGerman(home_.Path(), true);
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  EXPECT_EQ(Lines(Xdo({"getwindowname", w.Windows().front()})), std::vector<std::string>{"IPC-Musterschmiede"});
  // Alt+W ("&Weiter >") twice: the family list, then the first SOIC page; Alt+F ("&Fertig")
  // builds there. With the buttons in English neither key would do anything.
  w.Keys({"alt+w", "alt+w", "alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  std::string lib, name;
  ASSERT_NO_FATAL_FAILURE(OneComponent(w, lib, name));
  EXPECT_EQ(name.rfind("SOIC", 0), 0u) << name;
}

TEST_F(WizardXdotool, OneEnterClosesTheMessageBoxForGoodAndTheProcessIdlesUntilSigterm) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  InvalidValueInAnEdit(w);
  if (HasFatalFailure()) return;
  // Waiting for an answer takes no processor time.
  const long before = w.CpuTicks();
  std::this_thread::sleep_for(1s);
  EXPECT_LE(w.CpuTicks() - before, 10) << "busy while a message box waits";
  w.Keys({"Return"});
  EXPECT_TRUE(w.WaitWindows(1)) << w.Report();
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(w.Windows().size(), 1u) << "the message box came back by itself";
  // The focus is back in the edit, which still holds the letters: Tab shows the box again.
  w.Keys({"Tab"});
  ASSERT_TRUE(w.WaitWindows(2)) << w.Report();
  ASSERT_EQ(::kill(w.Pid(), SIGTERM), 0);
  ASSERT_TRUE(w.WaitEnd(2000)) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFSIGNALED(w.Status()) && WTERMSIG(w.Status()) == SIGTERM) << w.Status();
  EXPECT_TRUE(Libraries(work_).empty());
  EXPECT_EQ(w.Out().find("saved:"), std::string::npos) << w.Report();
}

// Escape closes the invalid-data box, as Enter does, and nothing more: the wizard stays on the
// page. The box carries the wizard's caption.
TEST_F(WizardXdotool, EscapeClosesTheInvalidDataBoxAndOnlyIt) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  InvalidValueInAnEdit(w);
  if (HasFatalFailure()) return;
  const auto focus = Lines(Xdo({"getwindowfocus"}));
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(Lines(Xdo({"getwindowname", focus[0]})), std::vector<std::string>{"IPC Patternsmith"});
  w.Keys({"Escape"});
  ASSERT_TRUE(w.WaitWindows(1)) << "Escape did not close the box; " << w.Report();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(w.Running()) << "the Escape that closed the box also left the wizard; " << w.Report();
  // Still on the page, the focus in the edit with its letters: Tab shows the box again.
  w.Keys({"Tab"});
  ASSERT_TRUE(w.WaitWindows(2)) << w.Report();
  w.Keys({"Escape"});
  ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
  w.Keys({"alt+c"});
  ASSERT_TRUE(w.WaitEnd(3000)) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  EXPECT_TRUE(Libraries(work_).empty());
}

TEST_F(WizardXdotool, EscapeCancelAndBackLeaveDespiteAnInvalidValue) {
  {
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.Ready()) << w.Report();
    InvalidValueInAnEdit(w);
    w.Keys({"Return"});
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    w.Keys({"Escape"});
    ASSERT_TRUE(w.WaitEnd(3000)) << "Escape did not leave the wizard; windows " << w.Windows().size();
    EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
    EXPECT_EQ(w.Err().find("Invalid data"), std::string::npos) << w.Report();
  }
  {
    // Cancel clicked with the mouse.
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.Ready()) << w.Report();
    InvalidValueInAnEdit(w);
    w.Keys({"Return"});
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    // The first click after the box closed is taken.
    ASSERT_TRUE(w.Click(kCancelX, kButtonY)) << w.Report();
    ASSERT_TRUE(w.WaitEnd(3000)) << "Cancel did not leave the wizard; windows " << w.Windows().size() << "; "
                                 << w.Report();
    EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  }
  {
    // Back clicked with the mouse goes back without a word; Cancel then leaves.
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.Ready()) << w.Report();
    InvalidValueInAnEdit(w);
    w.Keys({"Return"});
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    ASSERT_TRUE(w.Click(kBackX, kButtonY)) << w.Report();
    std::this_thread::sleep_for(500ms);  // long enough for a box to show up
    EXPECT_EQ(w.Windows().size(), 1u) << "Back validated the page";
    w.Keys({"alt+f"});  // the family list: Finish is disabled
    EXPECT_TRUE(w.WaitWindows(1, 500)) << w.Report();
    w.Keys({"alt+c"});
    ASSERT_TRUE(w.WaitEnd(3000)) << w.Report();
    EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  }
  EXPECT_TRUE(Libraries(work_).empty());
}

TEST_F(WizardXdotool, BackClickedRightAfterTypingKeepsTheValue) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  // The third edit of the first SOIC page is the height (A), 2.65 mm at the start.
  w.Keys({"Return", "Return", "Tab", "Tab", "Tab", "Tab", "ctrl+a"});
  w.Type("1.75");
  ASSERT_TRUE(w.Click(kBackX, kButtonY)) << w.Report();
  std::this_thread::sleep_for(500ms);  // long enough for a box to show up
  EXPECT_EQ(w.Windows().size(), 1u) << "Back said something";
  // Alt+N: the SOIC page again, loaded from what it keeps; Alt+F: built into a new library
  // named after the footprint, whose name carries the height.
  w.Keys({"alt+n", "alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  std::string lib, name;
  ASSERT_NO_FATAL_FAILURE(OneComponent(w, lib, name));
  EXPECT_NE(name.find("X175-"), std::string::npos) << name;
}

TEST_F(WizardXdotool, FinishIntoAnExistingLibrarySavesIt) {
  // A library on disk with one footprint of its own.
  const std::string existing = work_ + "/Existing.PcbLib";
  nlohmann::json lib = {{"format", "pcblib"}, {"version", 1}, {"origin", {0, 0}},
                        {"mechanicalLayers", {{"enabled", nlohmann::json::array()}, {"shown", nlohmann::json::array()}}},
                        {"components", nlohmann::json::array()}};
  lib["components"].push_back({{"name", "OTHER"}, {"description", ""}, {"height", 0}, {"referencePoint", nullptr},
                               {"primitives", nlohmann::json::array()}});
  hosttest::WriteFile(existing, lib.dump());
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  // The start page, the family list and the ten SOIC pages, one Enter each: the destination.
  std::vector<std::string> enters(12, "Return");
  w.Keys(enters);
  // "Existing PcbLib File" and its edit lie at the top of the destination page.
  ASSERT_TRUE(w.Click(24 + 40, 75 + 24 + 8)) << w.Report();
  ASSERT_TRUE(w.Click(44 + 300, 75 + 48 + 10)) << w.Report();
  w.Type(existing);
  w.Keys({"alt+n", "alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  EXPECT_NE(w.Out().find("saved: " + existing + "\n"), std::string::npos) << w.Report();
  const auto names = ComponentNames(existing);
  ASSERT_EQ(names.size(), 2u) << w.Report();
  EXPECT_EQ(names[0], "OTHER");
  EXPECT_EQ(names[1].rfind("SOIC", 0), 0u) << names[1];
  // The library reads back through the PCB editor.
  auto r = hosttest::RunProgram({Pcbhost(), "--home", home_.Path(), "render", existing, home_ / "render"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Out.find("Rendered 2 components"), std::string::npos) << r.Out;
  EXPECT_EQ(Libraries(work_).size(), 1u);
}

// The family list by the keyboard: letters typed after a click on a description find the family
// by its name, and Enter moves on to its first page as Next does.
TEST_F(WizardXdotool, TheFamilyListFindsANameTypedAfterAClickOnADescriptionAndTakesEnter) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return"});
  // The description of the list's second row (the band and the column headers above it).
  ASSERT_TRUE(w.Click(24 + 96 + 120, 75 + 56 + 40 + 18 + 9)) << w.Report();
  w.Type("sot23");
  FinishBuildsOne(w, "SOT95P");  // a SOT23, with its 0.95 mm pitch
}

// The family page gives the list the keyboard: letters typed at once find the family, also
// letters that are the buttons' access keys (C, F), and Enter moves on to its first page.
TEST_F(WizardXdotool, LettersTypedOnTheFamilyPageAtOnceFindTheFamily) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return"});
  w.Type("cqfp");
  FinishBuildsOne(w, "CQFP");
}

// DPAK's trimmed-pin list, reached by Tab from the pin count and the tab designator: Space ticks
// its first row at once. Lead 2 of the three is trimmed at the start and the tab is pad 4, so
// the footprint keeps lead 3 and the tab.
TEST_F(WizardXdotool, SpaceTicksTheDpakPinListsFirstRowAfterTab) {
  hosttest::WriteFile(home_ / "Options/Patternsmith.ini", "[Configuration]\nLast Generator Used=DPAK\n");
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return", "Return"});
  // The pin count's edit: 200, 156 on the page, which starts 75 pixels down the window.
  ASSERT_TRUE(w.Click(200 + 40, 75 + 156 + 10)) << w.Report();
  w.Keys({"Tab", "Tab", "space"});
  w.Keys({"alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  std::string lib, name;
  ASSERT_NO_FATAL_FAILURE(OneComponent(w, lib, name));
  EXPECT_EQ(PadNames(lib), (std::vector<std::string>{"3", "4"})) << name;
}

// Leads as wide as the pitch: Finish on the destination and on the finish page is refused in the
// wizard's own box, which Escape closes, and the wizard stays; nothing is written.
TEST_F(WizardXdotool, FinishOnTheLastPagesRefusesOverlappingPadsInTheWizardsBox) {
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  // The lead width range (B) of the first SOIC page: its eighth and ninth edits.
  w.Keys({"Return", "Return", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a"});
  w.Type("1.3");
  w.Keys({"Tab", "ctrl+a"});
  w.Type("1.4");
  w.Keys({"Tab"});
  // Nine pages on: the destination page.
  for (int page = 0; page < 10; ++page) w.Keys({"alt+n"});
  ASSERT_EQ(w.Windows().size(), 1u) << "a page was refused; " << w.Report();
  for (const char* where : {"destination page", "finish page"}) {
    SCOPED_TRACE(where);
    w.Keys({"alt+f"});
    ASSERT_TRUE(w.WaitWindows(2)) << "Finish said nothing; " << w.Report();
    EXPECT_EQ(FocusedWindowName(), "IPC Patternsmith");
    w.Keys({"Escape"});
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(w.Running()) << w.Report();
    w.Keys({"alt+n"});
  }
  w.Keys({"alt+c"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  EXPECT_TRUE(Libraries(work_).empty());
}

// A new library named after the footprint that exists and holds it: Alt+N asks whether to add to
// it, Enter says Yes, and the duplicate-name box comes up; Escape closes it.
TEST_F(WizardXdotool, AltNOnTheDestinationAsksAndTellsOfTheFootprintThatIsThere) {
  {
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.Ready()) << w.Report();
    w.Keys({"Return", "Return", "alt+f"});
    ASSERT_TRUE(w.WaitEnd()) << w.Report();
  }
  const auto libs = Libraries(work_);
  ASSERT_EQ(libs.size(), 1u);
  const std::string lib = work_ + "/" + libs[0];
  const auto names = ComponentNames(lib);
  ASSERT_EQ(names.size(), 1u);
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return", "Return"});
  for (int page = 0; page < 10; ++page) w.Keys({"alt+n"});
  w.Keys({"alt+n"});
  ASSERT_TRUE(w.WaitWindows(2)) << "no question; " << w.Report();
  EXPECT_EQ(FocusedWindowName(), "IPC Patternsmith");
  w.Keys({"Return"});
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(w.WaitWindows(2)) << w.Report();
  EXPECT_EQ(FocusedWindowName(), "IPC Patternsmith - Duplicate Footprint Name");
  w.Keys({"Escape"});
  ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
  w.Keys({"alt+c"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  EXPECT_EQ(ComponentNames(lib), names);
}

// CQFP: a lead count the four sides cannot share typed on the pin page and "< Back" clicked at
// once. Nothing is said, the first page is taken again, the pin page shows the count rounded
// as its check rounds it, Finish builds that footprint, and the options store keeps it.
TEST_F(WizardXdotool, ACqfpLeadCountLeftByBackIsRoundedAndTheWizardGoesOn) {
  hosttest::WriteFile(home_ / "Options/Patternsmith.ini", "[Configuration]\nLast Generator Used=CQFP\n");
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  // The family list, the first CQFP page, the pin page.
  w.Keys({"Return", "Return", "alt+n"});
  // The pin count's edit: 210, 152 on the page, which starts 75 pixels down the window.
  ASSERT_TRUE(w.Click(210 + 40, 75 + 152 + 10)) << w.Report();
  w.Keys({"ctrl+a"});
  w.Type("150");
  ASSERT_TRUE(w.Click(kBackX, kButtonY)) << w.Report();
  std::this_thread::sleep_for(500ms);  // long enough for a box to show up
  EXPECT_EQ(w.Windows().size(), 1u) << "Back said something";
  // On from the first page and from the pin page: neither is refused.
  w.Keys({"alt+n"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(w.Windows().size(), 1u) << "the first page was refused";
  w.Keys({"alt+n"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(w.Windows().size(), 1u) << "the pin page was refused";
  w.Keys({"alt+f"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  std::string lib, name;
  ASSERT_NO_FATAL_FAILURE(OneComponent(w, lib, name));
  EXPECT_EQ(name.rfind("CQFP", 0), 0u) << name;
  EXPECT_NE(name.find("-148"), std::string::npos) << name;
  const std::string store = hosttest::ReadFile(home_ / "Options/Patternsmith.ini");
  const size_t section = store.find("[CQFP Package Data]");
  ASSERT_NE(section, std::string::npos) << store;
  const size_t nref = store.find("\nNref=", section);
  ASSERT_NE(nref, std::string::npos) << store;
  EXPECT_EQ(store.substr(nref + 6, 4), "148\n") << store;
}

// SOIC: a minimum typed above its maximum, and Next refused it. The box answered, "< Back" and
// Cancel clicked: the options store keeps the minimum the page was entered with, and a new
// wizard in the same home opens the page with it and goes on without a word.
TEST_F(WizardXdotool, AMinimumAboveItsMaximumIsKeptNeitherByBackNorByCancel) {
  {
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.Ready()) << w.Report();
    // The first edit of the first SOIC page: the minimum of the width range (H), 9.97 to 10.63 mm.
    w.Keys({"Return", "Return", "Tab", "Tab", "ctrl+a"});
    w.Type("11");
    w.Keys({"alt+n"});
    ASSERT_TRUE(w.WaitWindows(2)) << "Next was not refused; " << w.Report();
    w.Keys({"Return"});
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    ASSERT_TRUE(w.Click(kBackX, kButtonY)) << w.Report();
    std::this_thread::sleep_for(500ms);  // long enough for a box to show up
    EXPECT_EQ(w.Windows().size(), 1u) << "Back said something";
    ASSERT_TRUE(w.Click(kCancelX, kButtonY)) << w.Report();
    ASSERT_TRUE(w.WaitEnd()) << w.Report();
  }
  ExpectStoredSoicHmin(home_, 9.97);

  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return", "Return"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(w.Windows().size(), 1u) << "the wizard said something of the stored values";
  w.Keys({"alt+n"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(w.Windows().size(), 1u) << "the page was refused";
  ASSERT_TRUE(w.Click(kCancelX, kButtonY)) << w.Report();
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
}

// SOIC under a window manager: a value the first page refuses (a minimum above its maximum taken
// by Tab; -1 refused by Tab, the box answered; -1 with the box still up) and the wizard closed by
// Alt+F4, which the window manager makes the window's close. The options store keeps what the
// page was entered with, as after Cancel, and nothing is built.
TEST_F(WizardXdotool, AltF4UnderAWindowManagerStoresWhatCancelStores) {
  if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  WindowManager wm;
  ASSERT_TRUE(wm.Running());
  struct Case {
    const char* Typed;
    bool Refused;  // Tab shows the invalid-data box
    std::vector<std::string> Then;  // keys before the wizard is closed
  };
  const Case cases[] = {
      {"12", false, {}},
      {"-1", true, {"Return"}},
      // The first Alt+F4 closes the box, which has the keyboard.
      {"-1", true, {"alt+F4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + (c.Then.empty() ? "" : ", then " + c.Then.front()));
    hosttest::WriteFile(home_ / "Options/Patternsmith.ini", "[Configuration]\nLast Generator Used=SOIC\n");
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.ReadyForKeys()) << w.Report();
    // The first edit of the first SOIC page: the minimum of the width range (H), 9.97 to 10.63 mm.
    w.Keys({"Return", "Return", "Tab", "Tab", "ctrl+a"});
    w.Type(c.Typed);
    w.Keys({"Tab"});
    ASSERT_TRUE(w.WaitWindows(c.Refused ? 2 : 1)) << w.Report();
    w.Keys(c.Then);
    ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
    w.Keys({"alt+F4"});
    ASSERT_TRUE(w.WaitEnd()) << "Alt+F4 did not close the wizard; " << w.Report();
    EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
    ExpectStoredSoicHmin(home_, 9.97);
    EXPECT_TRUE(Libraries(work_).empty());
  }
}

// Under a window manager the boxes over the wizard (the question whether to add to a library,
// the duplicate-name dialog) offer close and no minimise or maximise; the wizard, the program's
// one window, keeps its minimise.
TEST_F(WizardXdotool, UnderAWindowManagerTheBoxesOverTheWizardOfferOnlyClose) {
  if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  if (!OnPath("xprop")) GTEST_SKIP() << "xprop is not installed";
  WindowManager wm;
  ASSERT_TRUE(wm.Running());
  {
    // A new library named after the SOIC footprint, holding it.
    WizardProcess w(home_, work_);
    ASSERT_TRUE(w.ReadyForKeys()) << w.Report();
    w.Keys({"Return", "Return", "alt+f"});
    ASSERT_TRUE(w.WaitEnd()) << w.Report();
  }
  ASSERT_EQ(Libraries(work_).size(), 1u);
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.ReadyForKeys()) << w.Report();
  const std::string wizard = w.Windows().front();
  const std::string wizardActions = AllowedActions(wizard);
  EXPECT_NE(wizardActions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << wizardActions;
  w.Keys({"Return", "Return"});
  for (int page = 0; page < 10; ++page) w.Keys({"alt+n"});
  w.Keys({"alt+n"});
  const char* boxes[] = {"IPC Patternsmith", "IPC Patternsmith - Duplicate Footprint Name"};
  for (const char* box : boxes) {
    SCOPED_TRACE(box);
    ASSERT_TRUE(w.WaitWindows(2)) << w.Report();
    EXPECT_EQ(FocusedWindowName(), box);
    const auto focus = Lines(Xdo({"getwindowfocus"}));
    ASSERT_FALSE(focus.empty());
    const std::string actions = AllowedActions(focus[0]);
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
    // Yes to the question; the duplicate-name dialog closes by Escape.
    w.Keys({std::string(box) == boxes[0] ? "Return" : "Escape"});
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
  w.Keys({"alt+c"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
}

// SOIC with a lead width minimum stored that no part has (5000 mm) beside a maximum a page takes
// (0.45 mm): choosing the family says so in one box, Enter closes it, and Cancel stores the
// minimum's default beside the maximum stored, which stays.
TEST_F(WizardXdotool, AStoredMinimumRefusedAloneTakesItsDefaultAndTheMaximumStays) {
  hosttest::WriteFile(home_ / "Options/Patternsmith.ini",
                      "[Configuration]\nLast Generator Used=SOIC\n[SOIC Package Data]\nBmin=5000\nBmax=0.45\n");
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.Ready()) << w.Report();
  w.Keys({"Return", "Return"});
  ASSERT_TRUE(w.WaitWindows(2)) << "choosing the family said nothing; " << w.Report();
  w.Keys({"Return"});
  ASSERT_TRUE(w.WaitWindows(1)) << w.Report();
  std::this_thread::sleep_for(500ms);  // long enough for a second box to show up
  EXPECT_EQ(w.Windows().size(), 1u) << "a second box";
  w.Keys({"alt+c"});
  ASSERT_TRUE(w.WaitEnd()) << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  const std::string store = hosttest::ReadFile(home_ / "Options/Patternsmith.ini");
  const size_t section = store.find("[SOIC Package Data]");
  ASSERT_NE(section, std::string::npos) << store;
  for (const auto& [key, value] : {std::pair<std::string, double>{"Bmin", 0.31}, {"Bmax", 0.45}}) {
    const size_t at = store.find("\n" + key + "=", section);
    ASSERT_NE(at, std::string::npos) << key << "\n" << store;
    EXPECT_EQ(std::strtod(store.c_str() + at + key.size() + 2, nullptr), value) << key << "\n" << store;
  }
}

// SOT89 under a window manager with a standoff stored (1 mm) that the height typed on the first
// page (0.8 mm) refuses: Finish says so in a box, and Alt+F4 on that box, which the window manager
// makes the box's close, ends the wizard as Cancel: nothing is built or saved, and the options
// store keeps the height typed and the standoff's default the note named.
TEST_F(WizardXdotool, AltF4OnTheNoteFinishShowsEndsTheWizardAsCancel) {
  if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  WindowManager wm;
  ASSERT_TRUE(wm.Running());
  hosttest::WriteFile(home_ / "Options/Patternsmith.ini",
                      "[Configuration]\nLast Generator Used=SOT89\n[SOT89 Package Data]\nA1min=1\n");
  WizardProcess w(home_, work_);
  ASSERT_TRUE(w.ReadyForKeys()) << w.Report();
  // The height (A): the fifth edit of the first SOT89 page, below the body's width and length.
  w.Keys({"Return", "Return", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a"});
  w.Type("0.8");
  w.Keys({"Tab"});
  std::this_thread::sleep_for(500ms);  // long enough for a box to show up
  ASSERT_EQ(w.Windows().size(), 1u) << "the height was refused; " << w.Report();
  w.Keys({"alt+f"});
  ASSERT_TRUE(w.WaitWindows(2)) << "Finish said nothing; " << w.Report();
  EXPECT_EQ(FocusedWindowName(), "IPC Patternsmith");
  w.Keys({"alt+F4"});
  ASSERT_TRUE(w.WaitEnd()) << "closing the note did not end the wizard; " << w.Report();
  EXPECT_TRUE(w.ExitedWith(0)) << w.Report();
  EXPECT_TRUE(Libraries(work_).empty());
  EXPECT_EQ(w.Out().find("saved:"), std::string::npos) << w.Report();
  const std::string store = hosttest::ReadFile(home_ / "Options/Patternsmith.ini");
  const size_t section = store.find("[SOT89 Package Data]");
  ASSERT_NE(section, std::string::npos) << store;
  for (const auto& [key, value] : {std::pair<std::string, double>{"Amax", 0.8}, {"A1min", 0.0}}) {
    const size_t at = store.find("\n" + key + "=", section);
    ASSERT_NE(at, std::string::npos) << key << "\n" << store;
    EXPECT_EQ(std::strtod(store.c_str() + at + key.size() + 2, nullptr), value) << key << "\n" << store;
  }
}

}  // namespace
