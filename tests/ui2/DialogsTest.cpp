// Dialog bases: test mode, placement onto a current monitor, centring, help maps and help
// addresses, the external form panel, message forms through the hooks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "ExternalForm.h"
#include "RT_ClientServerInterface.h"
#include "RT_FormPlacement.h"
#include "Rt_Util.h"
#include "UiTestSupport.h"
#include "pcbhost/Host.h"

using namespace vcl;
using namespace ui;
using uitest::TSampleDialog;

namespace {

// Makes a uniquely named directory under the system temp path and deletes it with all its contents
// on destruction; operator/ joins a file name onto it with a slash.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the trailing XXXXXX of its argument in place, so the template is copied
    // into a mutable string and t.data() is passed.
    std::string t = (std::filesystem::temp_directory_path() / "psui2.XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  // The error_code overload of remove_all reports failure through ec instead of throwing, so a
  // destructor never throws during cleanup.
  ~TempDir() { std::error_code ec; std::filesystem::remove_all(path_, ec); }
  std::string operator/(const std::string& n) const { return path_ + "/" + n; }
  const std::string& Path() const { return path_; }
 private:
  std::string path_;
};

// A server dialog asked for a sizeable border at 400 by 300. The placement test below shows the
// base class keeps Sizeable() true while BorderStyle() reads bsDialog.
class TResizableDialog : public TServerDialog {
 public:
  explicit TResizableDialog(TComponent* Owner) : TServerDialog(Owner) {
    BeginFormLoading();
    SetCaption("Resizable");
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBounds(0, 0, 400, 300);
    EndFormLoading();
  }
};

// Copies the screen's monitor list when built and puts it back when destroyed, so a test's
// SetMonitors does not carry into later tests. It is declared first in each test, so it is
// destroyed after the forms that use the monitors.
struct MonitorsGuard {
  std::vector<TMonitor> Saved = Screen().Monitors();
  ~MonitorsGuard() { Screen().SetMonitors(Saved); }
};

// With the host in test mode, showing a modal dialog prints a line with its class name and caption
// and exits with code 1. EXPECT_EXIT runs each block in a child process, so the exits do not end
// this test run.
TEST(DialogTestMode, AModalFormPrintsItsLineAndEndsTheProcess) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  host.SetTestMode(true);
  ASSERT_TRUE(IsTestMode());
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the line goes to standard output; the death test reads standard error
        TSampleDialog d(nullptr);
        d.ShowModal();
      },
      testing::ExitedWithCode(1), "Running modal dialog TSampleDialog Package Options");
  // Message forms print their line too, before anything is shown.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        MessageDlg("Really?", TMsgDlgType::mtConfirmation, mbYes | mbNo, "IPC Patternsmith");
      },
      testing::ExitedWithCode(1), "Running modal dialog TMessageForm IPC Patternsmith");
  // Test mode is switched off again so later tests in the same process show their dialogs
  // normally.
  host.SetTestMode(false);
}

TEST(DialogPlacement, SizeableDialogsRestoreOntoACurrentMonitor) {
  MonitorsGuard g;
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  // One monitor, 1920 by 1080, whose work area stops at 1040.
  Screen().SetMonitors({{0, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
  {
    TResizableDialog d(nullptr);
    EXPECT_TRUE(d.Sizeable());
    EXPECT_EQ(d.BorderStyle(), TFormBorderStyle::bsDialog);
    // A left edge of 2500 lies past the only monitor, which ends at x 1920.
    d.SetBounds(2500, 100, 500, 350);  // on a second monitor that will be gone
    // CloseQuery is where the bounds are stored under the class name, as the LoadFormBounds check
    // below reads back.
    EXPECT_TRUE(d.CloseQuery());
  }
  TFormBounds saved;
  // The stored record keeps Left 2500 unchanged; the correction happens only when a dialog is
  // created from it.
  LoadFormBounds("TResizableDialog", saved, true, true);
  EXPECT_EQ(saved.Left, 2500);
  // Worked example: the stored 2500, 100, 500, 350 is off the screen, so the new dialog keeps its
  // 500 by 350 size and is pushed left until its right edge meets x 1920, giving 1920 - 500 =
  // 1420.
  TResizableDialog d(nullptr);
  EXPECT_EQ(d.Width(), 500);
  EXPECT_EQ(d.Height(), 350);
  // mdNull gives null when the rectangle touches no monitor, so a non-null answer shows the
  // restored rectangle is on a current monitor.
  TMonitor const* m = Screen().MonitorFromRect(d.BoundsRect(), TMonitorDefaultTo::mdNull);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(d.Left(), 1920 - 500);
  // A fixed-size dialog is centred on the active monitor whatever was stored.
  TSampleDialog s(nullptr);
  // The centring uses the monitor's full 1920 by 1080 bounds, not the 1040 work area.
  EXPECT_EQ(s.Left(), (1920 - s.Width()) / 2);
  EXPECT_EQ(s.Top(), (1080 - s.Height()) / 2);
}

// A stored placement partly off the screen (its Close button below the edge, say) comes back
// whole inside the monitor's usable area; one that fits stays exactly where it was.
TEST(DialogPlacement, StoredPartlyOffTheScreenComesBackWhole) {
  MonitorsGuard g;
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  // A panel takes the bottom 40 pixels of the first monitor.
  Screen().SetMonitors({{0, {0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {1, {1280, 0, 2560, 1024}, {}, false}});
  // Each case stores a rectangle, builds a fresh dialog from it and compares. Worked numbers: a
  // top of 900 with height 350 ends at 1250, past the usable 984, so it becomes 634; 1100 to 1600
  // has 180 pixels on the first monitor and 320 on the second, so it moves to 1280; 2400 + 500
  // passes 2560, giving 2060; 1400 by 1100 is cut to the usable 1280 by 984 at the origin.
  struct Case {
    const char* What;
    TFormBounds Stored, Expected;
  } cases[] = {
      {"fits", {100, 200, 500, 350}, {100, 200, 500, 350}},
      {"below the usable area", {321, 900, 500, 350}, {321, 984 - 350, 500, 350}},
      {"above and left of the screen", {-200, -30, 500, 350}, {0, 0, 500, 350}},
      {"across two monitors, mostly on the second", {1100, 100, 500, 350}, {1280, 100, 500, 350}},
      {"right of the last monitor", {2400, 100, 500, 350}, {2560 - 500, 100, 500, 350}},
      {"larger than the usable area", {50, 50, 1400, 1100}, {0, 0, 1280, 984}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each save replaces the previous record, so every case starts from its own stored rectangle
    // alone.
    SaveFormBounds("TResizableDialog", c.Stored, true, true);
    TResizableDialog d(nullptr);
    EXPECT_EQ(d.Left(), c.Expected.Left);
    EXPECT_EQ(d.Top(), c.Expected.Top);
    EXPECT_EQ(d.Width(), c.Expected.Width);
    EXPECT_EQ(d.Height(), c.Expected.Height);
  }
}

TEST(DialogPlacement, CentredOnTheMonitorOfTheActiveForm) {
  MonitorsGuard g;
  TTestDriver driver;
  // The second monitor spans x 1920 to 3200, whose midpoint is 2560.
  Screen().SetMonitors({{0, {0, 0, 1920, 1080}, {}, true}, {0, {1920, 0, 3200, 1024}, {}, false}});
  TForm owner(nullptr);
  owner.SetBounds(2000, 100, 300, 200);
  // The shown owner on the second monitor becomes the active form, and a dialog created without an
  // owner centres on its monitor: Left = 2560 - Width / 2.
  owner.Show();
  TSampleDialog d(nullptr);
  EXPECT_EQ(d.Left(), (1920 + 3200 - d.Width()) / 2);
  // Hidden so it stops being the active form for later tests.
  owner.Hide();
}

// A dialog whose own help topic is known, and which counts its show steps.
class TShowRoadDialog : public TServerDialog {
 public:
  // Counts calls to the DoShow override, so the test can check one Show runs it exactly once.
  int DoShows = 0;
  explicit TShowRoadDialog(TPosition P) : TServerDialog(nullptr) {
    BeginFormLoading();
    SetName("Form_ShowRoad");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(240, 120);
    Position = P;
    EndFormLoading();
  }
  // Answers only for the dialog itself, with context 12 and an old-style .hlp file; for any other
  // control it answers 0 and leaves Key and HelpFile alone.
  int GetHelpContext(TControl* Control, std::string& Key, std::string& HelpFile) override {
    if (Control != this) return 0;
    Key = "Dlg_Form_ShowRoad";
    HelpFile = "/help/ps.hlp";
    return 12;
  }

 protected:
  void DoShow() override {
    ++DoShows;
    // Calling the base keeps the server dialog's own show step, which sends the dynamic-help call
    // the test checks.
    TServerDialog::DoShow();
  }
};

// For each of the three positions, one Show must run DoShow once, fire OnShow once and add exactly
// one host process call, the dynamic-help one.
TEST(DialogShowing, EveryPositionRunsTheShowStepAndTheDynamicHelp) {
  TTestDriver driver;
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  SetClient(host.Client());
  // Designed placement goes the class library's way; any other is shown where creation put it.
  for (TPosition position : {TPosition::poDesigned, TPosition::poScreenCenter, TPosition::poDefault}) {
    TShowRoadDialog d(position);
    int onShow = 0;
    d.OnShow = [&](TObject*) { ++onShow; };
    // The call count is taken before Show so only calls made by this Show are counted.
    const size_t before = host.ProcessCalls().size();
    d.Show();
    EXPECT_EQ(d.DoShows, 1) << static_cast<int>(position);
    EXPECT_EQ(onShow, 1) << static_cast<int>(position);
    const auto calls = host.ProcessCalls();
    ASSERT_EQ(calls.size(), before + 1) << static_cast<int>(position);
    EXPECT_EQ(calls.back().Process, "HelpAdvisor:ShowDynamicHelp");
    // Worked example: HelpFile "/help/ps.hlp" and Key "Dlg_Form_ShowRoad" become the address
    // "/help/ps.chm::/Dlg_Form_ShowRoad.htm", with .hlp turned into .chm and the key into an .htm
    // page.
    EXPECT_EQ(calls.back().Parameters, "Address=/help/ps.chm::/Dlg_Form_ShowRoad.htm");
    d.Hide();
  }
  // The client is cleared before host is destroyed so no later code calls into it.
  SetClient(nullptr);
}

TEST(HelpMaps, NumbersTopicsAndCycles) {
  TempDir dir;
  const std::string a = dir / "a.chm", b = dir / "b.chm";
  // A line without "=" is skipped, a non-numeric value such as "x" gives 0, and "number,Topic"
  // sends the lookup on to another topic. Dlg_Topic answers 77 from b.id, not its own 99.
  std::ofstream(dir / "a.id") << "Dlg_Form=12\nno equals sign\nDlg_Topic=99,Other:Topic\nDLG_bad=x\nDlg_Loop=1,Loop\n";
  std::ofstream(dir / "b.id") << "Other_Topic=77\nLoop=5,Loop\n";
  std::ofstream(a) << "";
  std::ofstream(b) << "";
  // Every topic resolves to b.chm here.
  SetTopicHelpFileResolver([&](const std::string&) { return b; });
  THelpMap map;
  std::string file = a;
  EXPECT_EQ(LookupHelpMap("dlg_form", "", map, file), 12);  // keys without regard to case
  EXPECT_EQ(LookupHelpMap("Dlg_Bad", "", map, file), 0);
  // A lookup can change file to the help file where the topic ended, as the next check shows, so
  // it is reset to a before each lookup.
  file = a;
  EXPECT_EQ(LookupHelpMap("Dlg_Topic", "", map, file), 77);  // the topic's own file, ":" as "_"
  EXPECT_EQ(file, b);
  // b's "Loop" refers to itself: the lookup stops and answers 0 instead of going round.
  file = a;
  // Dlg_Loop=1,Loop leads to b's Loop=5,Loop, which names itself.
  EXPECT_EQ(LookupHelpMap("Dlg_Loop", "", map, file), 0);
  // Two files referring to each other end the same way.
  std::ofstream(dir / "b.id") << "Other_Topic=77\nLoop=5,Back\n";
  std::ofstream(dir / "a.id", std::ios::app) << "Back=3,Loop\n";
  // Back resolves to a and every other topic to b, so Dlg_Loop goes to Loop in b, Back in a, then
  // Loop in b again.
  SetTopicHelpFileResolver([&](const std::string& topic) { return topic == "Back" ? a : b; });
  // A new map, so nothing read into map from the earlier files carries over.
  THelpMap fresh;
  file = a;
  EXPECT_EQ(LookupHelpMap("Dlg_Loop", "", fresh, file), 0);
  EXPECT_EQ(LookupHelpMap("Form", "Missing", fresh, file), 0);
  // The resolver is cleared because both lambdas capture the local strings a and b by reference.
  SetTopicHelpFileResolver(nullptr);
}

TEST(HelpAddresses, ABarIsRefusedAndLongPathsPassWhole) {
  // The address with a bar is refused before any client is set.
  EXPECT_FALSE(ShowInHelpAdvisor("x.chm::/a.htm|Action=Run", false));
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  SetClient(host.Client());
  // A directory name of 300 characters makes the path longer than 300 characters.
  const std::string longPath = "/" + std::string(300, 'd') + "/help.chm";
  EXPECT_EQ(CallHtmlHelp(0, longPath, 0, "/Dlg_Form.htm"), 0);
  bool found = false;
  for (const auto& call : host.ProcessCalls())
    if (call.Parameters.find(longPath + "::/Dlg_Form.htm") != std::string::npos) found = true;
  EXPECT_TRUE(found);
  SetClient(nullptr);
}

// Records what the panel calls on it. Refs starts at 1 for the test's own reference, so a final
// count of 1 means the panel released every reference it took; QueryInterface hands out itself for
// any GUID and counts that too.
struct FakeExternalForm final : IExternalForm {
  int Shows = 0, Hides = 0, Paints = 0, Refs = 1;
  IExternalFormHolder* Holder = nullptr;
  TRect BoundsSet;
  HRESULT QueryInterface(const GUID&, void** o) override { *o = this; ++Refs; return S_OK; }
  uint32_t AddRef() override { return ++Refs; }
  uint32_t Release() override { return --Refs; }
  HRESULT SetHolder(IExternalFormHolder* h) override { Holder = h; return S_OK; }
  HRESULT SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override { BoundsSet = Bounds(l, t, w, h); return S_OK; }
  HRESULT Show() override { ++Shows; return S_OK; }
  HRESULT Hide() override { ++Hides; return S_OK; }
  HRESULT Paint(void*) override { ++Paints; return S_OK; }
  HRESULT GetCaption(std::string* c) override { *c = "Preview"; return S_OK; }
};

TEST(ExternalFormPanel, AttachesSizesAndFollowsItsParent) {
  TTestDriver driver;
  // ext lives outside the form's scope so its counters can be checked after the form and panel are
  // destroyed.
  FakeExternalForm ext;
  {
    TForm f(nullptr);
    auto* p1 = new TPanel(&f);
    p1->SetParent(&f);
    auto* p2 = new TPanel(&f);
    p2->SetParent(&f);
    auto* panel = new TExternalFormComponent(&f);
    panel->SetParent(p1);
    panel->SetBounds(0, 0, 100, 80);
    f.Show();
    panel->SetExternalForm(&ext);
    EXPECT_EQ(panel->Caption(), "Preview");
    EXPECT_TRUE(panel->Attached());
    EXPECT_EQ(ext.Shows, 1);
    EXPECT_NE(ext.Holder, nullptr);
    // Setting the same form again shows it no second time.
    panel->SetExternalForm(&ext);  // the same form again: nothing
    EXPECT_EQ(ext.Shows, 1);
    panel->SetBounds(5, 5, 300, 200);
    // The panel at 5, 5 sized 300 by 200 places the external form at 0, 0 with the same size, so
    // the form fills the panel from its corner.
    EXPECT_EQ(ext.BoundsSet, Rect(0, 0, 300, 200));
    panel->SetParent(p2);  // detached from the old window, attached to the new one
    EXPECT_EQ(ext.Hides, 1);
    EXPECT_EQ(ext.Shows, 2);
    f.Render();
    EXPECT_GE(ext.Paints, 1);
    EXPECT_EQ(panel->Perform(WM_USER + 1, 1), 1);
    EXPECT_TRUE(panel->NoBackground());
  }
  // Destroying the form destroys the panel it owns, which clears the holder and releases its
  // references.
  EXPECT_EQ(ext.Holder, nullptr);
  EXPECT_EQ(ext.Refs, 1);
}

TEST(StartUpHooks, ColourNamesExceptionCodesAndMessageForms) {
  InstallClassLibraryHooks();
  // A second install is harmless.
  InstallClassLibraryHooks();  // once only
  EXPECT_TRUE(ClassLibraryHooksInstalled());
  EXPECT_EQ(HookedColorToString(static_cast<TColor>(0x8000000F)), "clBtnFace");
  EXPECT_EQ(HookedColorToString(clBtnFace), "clBtnFace");
  EXPECT_EQ(ExceptionCodeDescription(0xC0000005), "Access Violation");
  // An unknown code is written as "Error (" plus its eight uppercase hex digits and ")".
  EXPECT_EQ(ExceptionCodeDescription(0xE0001234), "Error (E0001234)");
  // Message forms open centred on the monitor of the active form.
  MonitorsGuard g;
  TTestDriver driver;
  // A second monitor spans x 1920 to 3200.
  Screen().SetMonitors({{0, {0, 0, 1920, 1080}, {}, true}, {0, {1920, 0, 3200, 1024}, {}, false}});
  TForm owner(nullptr);
  owner.SetBounds(2000, 100, 300, 200);
  owner.Show();
  // The callback runs when the next modal form opens; it checks the form sits on the second
  // monitor and closes it with mrOk, which MessageDlg then returns.
  driver.OnNextModal([&](TCustomForm& f) {
    EXPECT_GE(f.Left(), 1920);
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(MessageDlg("Done", TMsgDlgType::mtInformation, mbOK), mrOk);
}

}  // namespace

namespace {

// With no help map, F1 on Check2 asks for the fallback pop-up with context 1 from a file named
// qrvmaster.hlp, at the cursor position.
TEST(ContextHelp, F1WithoutAnyMapShowsTheFallbackPopupOnce) {
  TTestDriver driver;
  uitest::TSampleDialog d(nullptr);
  d.Show();
  d.Check2->SetFocus();
  driver.MoveTo(*d.Check2);
  const int before = LastPopupHelpRequest().Context;
  (void)before;
  driver.PressKey(VK_F1);
  EXPECT_EQ(LastPopupHelpRequest().Context, 1);
  EXPECT_NE(LastPopupHelpRequest().HelpFile.find("qrvmaster.hlp"), std::string::npos);
  EXPECT_EQ(LastPopupHelpRequest().Position, Application().CursorPos());
  // The help message that follows the key is swallowed once.
  const std::string file = LastPopupHelpRequest().HelpFile;
  // The file is unchanged after this message, which shows it made no new request.
  d.Perform(WM_HELP, 0, reinterpret_cast<intptr_t>(d.Check2));
  EXPECT_EQ(LastPopupHelpRequest().HelpFile, file);
  // A second one asks for the control's pop-up help in the module's pop-up file.
  d.Perform(WM_HELP, 0, reinterpret_cast<intptr_t>(d.Check2));
  // The second message asks again, now with context 0 and a file named wth.hlp.
  EXPECT_NE(LastPopupHelpRequest().HelpFile.find("wth.hlp"), std::string::npos);
  EXPECT_EQ(LastPopupHelpRequest().Context, 0);
}

TEST(StartUpHooks, KeyStateAndColoursReachTheHostRuntime) {
  InstallClassLibraryHooks();
  TTestDriver driver;
  TForm f(nullptr);
  f.Show();
  bool shiftSeen = false;
  // The handler reads the key state while the key is down, so shiftSeen shows the state reached
  // IsShiftKeyDown during the key event.
  f.OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { shiftSeen = IsShiftKeyDown(); };
  driver.KeyDown('A', ssShift);
  EXPECT_TRUE(shiftSeen);
  driver.KeyUp('A', 0);
  EXPECT_FALSE(IsShiftKeyDown());
  EXPECT_EQ(ResolveColor(clBtnFace), ColorToRGB(clBtnFace));
}

}  // namespace
