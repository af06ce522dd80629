// The window message object, clip save and restore, monitor information, the parent's
// background, and the start-up hook points that use them; dialog bases with the host's window,
// the caption's help button and Tab into an external form.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ExternalForm.h"
#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"
#include "RT_FormPlacement.h"
#include "RT_ServerForms.h"
#include "RT_ServerImplementation.h"
#include "RT_WindowUtils.h"
#include "UiTestSupport.h"
#include "XPTreeListSort.h"
#include "hostapi/ExternalFormFocus.h"
#include "pcbhost/Host.h"
#include "vcl/Dialogs.h"

extern "C" int32_t FaultInfo_Get(std::string* Message, std::string* Details);

using namespace vcl;
using namespace ui;

namespace {

class TempHome {
 public:
  TempHome() {
    std::string t = (std::filesystem::temp_directory_path() / "psui2w.XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct MonitorsGuard {
  std::vector<TMonitor> Saved = Screen().Monitors();
  ~MonitorsGuard() { Screen().SetMonitors(Saved); }
};

TEST(WndProcObject, HandlerFirstThenTheWindowsDefault) {
  TTestDriver driver;
  std::vector<uint32_t> seen;
  intptr_t handle = 0;
  {
    TCustomWndProcObject o;
    handle = o.Handle();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(FindControl(handle), o.Window());
    EXPECT_FALSE(o.Window()->Visible());
    o.OnMessage = [&](TMessage& M, bool& Handled) {
      seen.push_back(M.Msg);
      if (M.Msg == WM_USER + 7) {
        M.Result = M.WParam + M.LParam;
        Handled = true;
      }
    };
    TWinControl* w = FindControl(handle);
    EXPECT_EQ(w->Perform(WM_USER + 7, 40, 2), 42);
    // Left unhandled: the default processing of a window keeps and answers its text.
    const std::u16string text = u"listener";
    w->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
    EXPECT_EQ(w->Perform(WM_GETTEXTLENGTH), 8);
    Application().PostMessage(w, WM_USER + 7, 1, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER + 7), 1);
    Application().ProcessMessages();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER + 7), 2);
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_SETTEXT), seen.end());
    Application().PostMessage(w, WM_USER + 7, 1, 1);  // still waiting when the object goes
  }
  EXPECT_EQ(FindControl(handle), nullptr);
  Application().ProcessMessages();  // dropped with the window
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER + 7), 2);
}

TEST(ClipRects, PushAndPopRestoreWhatWasThere) {
  TDC dc(40, 40, 0xFFFFFFFFu);
  TRegion r;
  std::unique_ptr<TRegion> saved;
  // No clip region before: none after.
  PushClipRect(&dc, Rect(5, 5, 10, 10), saved, false);
  EXPECT_EQ(saved, nullptr);
  ASSERT_EQ(dc.GetClipRgn(r), 1);
  EXPECT_EQ(r.Box(), Rect(5, 5, 10, 10));
  PopClipRect(&dc, saved);
  EXPECT_EQ(dc.GetClipRgn(r), 0);
  // A clip region before: the same region after, whatever was excluded meanwhile.
  dc.IntersectClipRect(Rect(0, 0, 30, 30));
  TRegion before;
  ASSERT_EQ(dc.GetClipRgn(before), 1);
  PushClipRect(&dc, Rect(0, 0, 10, 30), saved, true);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(dc.GetClipRgn(r), 1);
  EXPECT_FALSE(r.Contains(5, 5));
  EXPECT_TRUE(r.Contains(15, 5));
  PopClipRect(&dc, saved);
  EXPECT_EQ(saved, nullptr);
  ASSERT_EQ(dc.GetClipRgn(r), 1);
  EXPECT_EQ(r, before);
}

TEST(MonitorInfo, TheNearestMonitorOrNothing) {
  MonitorsGuard g;
  Screen().SetMonitors({{0, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {1, {1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}, false}});
  TMonitorInfo info;
  GetMonitorInfoForPoint({5000, 10}, info);  // beyond the second monitor: the nearest one
  EXPECT_EQ(info.cbSize, 40u);
  EXPECT_EQ(info.rcMonitor, Rect(1920, 0, 3200, 1024));
  EXPECT_EQ(info.rcWork, Rect(1920, 0, 3200, 1000));
  EXPECT_EQ(info.dwFlags, 0u);
  GetMonitorInfoForPoint({10, 10}, info);
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

TEST(ParentBackground, TheParentPaintsUnderTheChild) {
  TTestDriver driver;
  TForm f(nullptr);
  f.SetBounds(0, 0, 200, 200);
  auto* parent = new TPanel(&f);
  parent->SetParent(&f);
  parent->SetBounds(0, 0, 100, 100);
  parent->SetColor(clRed);
  parent->BevelOuter = TBevelCut::bvNone;
  auto* child = new TPanel(&f);
  child->SetParent(parent);
  child->SetBounds(30, 40, 20, 20);
  child->SetColor(clBlue);
  f.Show();
  TDC dc(20, 20, 0xFF00FF00u);
  PaintParentBackground(child, &dc);
  EXPECT_EQ(dc.GetPixelARGB(5, 5) & 0xFFFFFF, 0xFF0000u);  // red, not the child's blue or the green before
  EXPECT_EQ(dc.GetWindowOrg(), TPoint(0, 0));
  TDC none(4, 4, 0xFF00FF00u);
  PaintParentBackground(&f, &none);  // no parent: nothing
  EXPECT_EQ(none.GetPixelARGB(1, 1), 0xFF00FF00u);
}

TEST(StartUpHooks, ColourNamingIsPatchedAtItsEntry) {
  InstallClassLibraryHooks();
  EXPECT_EQ(ColorToString(static_cast<TColor>(0x8000000F)), "clBtnFace");
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  EXPECT_EQ(ColorToString(static_cast<TColor>(0x00123456)), ColorToString(static_cast<TColor>(0x00123456)));
  RemoveClassLibraryHooks();
  EXPECT_NE(ColorToString(static_cast<TColor>(0x8000000F)), "clBtnFace");  // the routine as it was
  InstallClassLibraryHooks();
  EXPECT_EQ(ColorToString(static_cast<TColor>(0x8000000F)), "clBtnFace");
}

TEST(StartUpHooks, TreeListLayoutsAreKeptUnderThePlacementKey) {
  InstallClassLibraryHooks();
  EXPECT_EQ(GetTreeListRegistryKey(), GetFormPlacementKey());
  EXPECT_EQ(GetTreeListRegistryKey(), "Software\\Corvane2004\\Orrery\\Forms");
}

TEST(StartUpHooks, AnExceptionLeavingAHostCallIsRecordedAndAHandledOneClearsIt) {
  InstallClassLibraryHooks();
  TTestDriver driver;
  TempHome home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  EXPECT_EQ(SafeCall([] { throw std::runtime_error("Library is locked"); }), E_UNEXPECTED);
  std::string message, details;
  ASSERT_NE(FaultInfo_Get(&message, &details), 0);
  EXPECT_EQ(message, "Library is locked");
  EXPECT_NE(details.find("Library is locked"), std::string::npos);
  EXPECT_EQ(SafeCall([] { throw 42; }), E_UNEXPECTED);
  ASSERT_NE(FaultInfo_Get(&message, &details), 0);
  EXPECT_EQ(message, "Unexpected exception");
  // An exception that the module's exception handling deals with itself.
  driver.OnNextModal([](TCustomForm& F) { F.SetModalResult(mrOk); });
  Application().HandleException(nullptr, std::runtime_error("Value out of range"));
  EXPECT_EQ(FaultInfo_Get(&message, &details), 0);
}

TEST(StartUpHooks, TheEndOfEveryHandlerInTheModuleClearsTheErrorLeftBefore) {
  InstallClassLibraryHooks();
  TempHome home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  const auto faultSet = [] { return FaultInfo_Get(nullptr, nullptr) != 0; };
  // The error a host call returns outlives the handlers that recorded it.
  EXPECT_EQ(SafeCall([] { throw std::runtime_error("Library is locked"); }), E_UNEXPECTED);
  EXPECT_TRUE(faultSet());
  // A handler that passes the exception on leaves it; the one that deals with it clears it.
  try {
    try {
      throw EConvertError("'1,5' is not a valid number");
    } catch (const std::exception&) {
      throw;
    }
  } catch (const EConvertError&) {
    EXPECT_TRUE(faultSet());
  }
  EXPECT_FALSE(faultSet());
  // Without the hooks, a handled exception leaves the error alone.
  RemoveClassLibraryHooks();
  SetErrorInfo("Library is locked", "", 0);
  try {
    throw EConvertError("'x' is not a valid number");
  } catch (const EConvertError&) {
  }
  EXPECT_TRUE(faultSet());
  InstallClassLibraryHooks();
  ClearErrorInfo();
}

class TTabDialog : public TServerDialog {
 public:
  TButton* First = nullptr;
  TExternalFormComponent* Preview = nullptr;
  explicit TTabDialog(TComponent* Owner) : TServerDialog(Owner) {
    BeginFormLoading();
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(300, 200);
    First = new TButton(this);
    First->SetName("Button_First");
    First->SetParent(this);
    First->SetBounds(10, 10, 80, 25);
    Preview = new TExternalFormComponent(this);
    Preview->SetName("Panel_Preview");
    Preview->SetParent(this);
    Preview->SetBounds(10, 50, 200, 100);
    EndFormLoading();
  }
};

class TTabWizardDialog : public TWizardDialog {
 public:
  explicit TTabWizardDialog(TComponent* Owner) : TWizardDialog(Owner) {
    BeginFormLoading();
    SetBorderIcons(biSystemMenu | biHelp);
    SetClientSize(200, 100);
    EndFormLoading();
  }
};

struct FocusableForm final : IExternalForm, IExternalFormFocus {
  int Focused = 0;
  HRESULT QueryInterface(const GUID& iid, void** o) override {
    if (iid == IExternalFormFocus::IID) *o = static_cast<IExternalFormFocus*>(this);
    else *o = static_cast<IExternalForm*>(this);
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT SetHolder(IExternalFormHolder*) override { return S_OK; }
  HRESULT SetBounds(int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
  HRESULT Show() override { return S_OK; }
  HRESULT Hide() override { return S_OK; }
  HRESULT Paint(void*) override { return S_OK; }
  HRESULT GetCaption(std::string* c) override { c->clear(); return S_OK; }
  HRESULT FocusFirstControl() override { ++Focused; return S_OK; }
};

TEST(DialogBases, OwnerWindowHelpButtonAndTabIntoAnExternalForm) {
  TTestDriver driver;
  TempHome home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  SetClient(host.Client());
  host.SetMainWindowHandle(0x5A5A);
  FocusableForm ext;
  {
    TTabDialog d(nullptr);
    EXPECT_NE(d.BorderIcons() & biHelp, 0);
    d.Show();
    EXPECT_EQ(d.OwnerWindow(), 0x5A5A);
    d.Preview->SetExternalForm(&ext);
    d.First->SetFocus();
    driver.PressKey(VK_TAB);
    EXPECT_EQ(ext.Focused, 1);  // into the external form, not onto its panel
    EXPECT_TRUE(d.First->Focused());
    d.Preview->SetExternalForm(nullptr);
    d.Hide();
  }
  TTabWizardDialog w(nullptr);
  EXPECT_EQ(w.BorderIcons() & biHelp, 0);  // a wizard shows no context-help button
  SetClient(nullptr);
}

// A form of the class library that a panel hosts, answering the dialog-code question itself.
class THostedForm : public TForm {
 public:
  TButton* Inner = nullptr;
  int CodeAsked = 0;
  THostedForm() : TForm(nullptr) {
    SetCaption("Hosted");
    SetBounds(0, 0, 150, 80);
    Inner = new TButton(this);
    Inner->SetParent(this);
    Inner->SetBounds(5, 5, 60, 25);
  }

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_GETDLGCODE) {
      ++CodeAsked;
      M.Result = DLGC_WANTARROWS;
      return;
    }
    TForm::WndProc(M);
  }
};

TEST(ExternalFormPanel, AHostedFormSitsInThePanelTakesItsFocusAndAnswersForIt) {
  TTestDriver driver;
  auto* hosted = new THostedForm;
  IPtr<IExternalForm> ext(new TExternalForm(hosted, true));
  {
    TTabDialog d(nullptr);
    HandleValue window = -1;
    d.Show();
    ASSERT_EQ(d.Preview->Holder()->GetHandle(&window), S_OK);
    EXPECT_EQ(window, d.Preview->Handle());
    d.Preview->SetExternalForm(ext.get());
    EXPECT_EQ(hosted->Parent(), d.Preview);
    EXPECT_TRUE(hosted->Showing());
    EXPECT_EQ(hosted->BoundsRect(), Rect(0, 0, 200, 100));
    // The panel's focus and its activation go to the hosted form.
    d.Preview->SetFocus();
    EXPECT_EQ(d.FocusedControl(), hosted);
    d.First->SetFocus();
    d.Preview->Perform(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(d.FocusedControl(), hosted);
    EXPECT_EQ(d.Preview->Perform(WM_GETDLGCODE, VK_LEFT, 0), DLGC_WANTARROWS);
    EXPECT_EQ(hosted->CodeAsked, 1);
    // The window whose dialog keys the loop processes.
    EXPECT_EQ(d.Preview->Holder()->SetDialogHandle(0x77), S_OK);
    EXPECT_EQ(Application().DialogHandle, 0x77);
    d.Preview->Holder()->SetDialogHandle(0);
    d.Hide();
  }
  // The panel went with its dialog: the form stays its wrapper's, which frees it.
  EXPECT_EQ(hosted->Parent(), nullptr);
  EXPECT_FALSE(hosted->Visible());
  ext = nullptr;
  // A panel without a window gives none to a form put into it.
  TExternalFormComponent loose(nullptr);
  HandleValue window = -1;
  ASSERT_EQ(loose.Holder()->GetHandle(&window), S_OK);
  EXPECT_EQ(window, 0);
}

// As the wizard does with its preview: the form is given to a panel that has no parent yet, and
// a page takes the panel later.
TEST(ExternalFormPanel, AFormGivenBeforeThePanelHasAWindowGoesIntoItWhenItIsPutOnAParent) {
  TTestDriver driver;
  auto* hosted = new THostedForm;
  IPtr<IExternalForm> ext(new TExternalForm(hosted, true));
  {
    TTabDialog d(nullptr);
    d.Show();
    auto* panel = new TExternalFormComponent(&d);
    panel->SetBounds(0, 0, 120, 90);
    panel->SetExternalForm(ext.get());
    EXPECT_EQ(panel->Caption(), "Hosted");
    EXPECT_TRUE(panel->Visible());
    EXPECT_FALSE(panel->Attached());
    // Not a window of its own on the desktop meanwhile.
    EXPECT_EQ(hosted->Parent(), nullptr);
    EXPECT_FALSE(hosted->Visible());

    panel->SetParent(&d);
    EXPECT_TRUE(panel->Attached());
    EXPECT_EQ(hosted->Parent(), panel);  // the holder answered the panel's window
    EXPECT_TRUE(hosted->Showing());
    EXPECT_EQ(hosted->BoundsRect(), Rect(0, 0, 120, 90));
    EXPECT_TRUE(hosted->HandleAllocated());

    // Off its parent the panel loses its window and the form its own; on another it is taken in again.
    panel->SetParent(nullptr);
    EXPECT_FALSE(panel->Attached());
    EXPECT_FALSE(hosted->HandleAllocated());
    EXPECT_FALSE(hosted->Visible());
    auto* page = new TPanel(&d);
    page->SetParent(&d);
    panel->SetParent(page);
    panel->SetBounds(0, 0, 200, 100);
    EXPECT_TRUE(panel->Attached());
    EXPECT_EQ(hosted->Parent(), panel);
    EXPECT_TRUE(hosted->Showing());
    EXPECT_EQ(hosted->BoundsRect(), Rect(0, 0, 200, 100));
    d.Hide();
  }
  EXPECT_EQ(hosted->Parent(), nullptr);
  EXPECT_FALSE(hosted->Visible());
}

}  // namespace
