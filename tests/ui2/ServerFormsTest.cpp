// Plug-in forms in the host's windows, the deferred free, options pages and views, the server
// module's idle and application window, and the PDF page warning.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "Form_PdfPageWarning.h"
#include "RT_ClientServerInterface.h"
#include "RT_ServerForms.h"
#include "Rt_Util.h"
#include "pcbhost/Host.h"
#include "vcl/Messages.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"

// Reads the error source and description last recorded for the calling thread's interface call;
// used after ApplyChanges fails.
extern "C" int32_t ErrorInfo_Get(std::string* Source, std::string* Description);

using namespace vcl;

namespace {

// Counts TCountedForm destructions; SetUp resets it for each test.
int g_Destroyed = 0;

// A form with three buttons; Edit_Hidden is no tab stop, and Edit_Second, added last with tab
// order 0, is the first tab stop in tab order.
class TCountedForm : public TForm {
 public:
  explicit TCountedForm(TComponent* Owner) : TForm(Owner) {
    BeginFormLoading();
    SetCaption("Preferences");
    SetBounds(10, 20, 300, 200);
    First = Add("Edit_First", 2);
    Hidden = Add("Edit_Hidden", 1);
    Second = Add("Edit_Second", 0);
    Hidden->SetTabStop(false);
    EndFormLoading();
  }
  ~TCountedForm() override { ++g_Destroyed; }
  // Set in the constructor, before EndFormLoading; they are owned by the form.
  TWinControl *First, *Second, *Hidden;

 private:
  // Each button is placed 30 pixels further down per tab order, for example order 2 at y 70, so
  // the buttons do not overlap.
  TWinControl* Add(const std::string& Name, int Order) {
    auto* c = new TButton(this);
    c->SetName(Name);
    c->SetParent(this);
    c->SetTabStop(true);
    c->SetTabOrder(Order);
    c->SetBounds(10, 10 + Order * 30, 100, 21);
    return c;
  }
};

// A page form that answers the host through its own IOptionsPage.
class TPageForm : public TCountedForm, public IOptionsPage {
 public:
  using TCountedForm::TCountedForm;
  // These answers show which of the form's own page answers reach the host; 42 differs from a
  // plain page's default of -1.
  HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT GetModified(int32_t* M) override { *M = -1; return S_OK; }
  HRESULT ClearModified(int32_t* D) override { *D = -1; ++Cleared; return S_OK; }
  HRESULT LoadFromOptions(int32_t* D) override { *D = -1; return S_OK; }
  HRESULT SaveToOptions(int32_t* D) override { *D = -1; return S_OK; }
  HRESULT SetDefaultState(int32_t* D) override { *D = -1; return S_OK; }
  HRESULT CanClose(int32_t* C) override { *C = -1; return S_OK; }
  HRESULT GetHelpContext(int32_t* C) override { *C = 42; return S_OK; }
  int Cleared = 0;
};

// Modified starts true so the view's first GetModified reads -1; ApplyChanges throws so the view's
// error path can be tested.
class TSampleOptionsForm : public TOptionsForm {
 public:
  explicit TSampleOptionsForm(TComponent* Owner) : TOptionsForm(Owner) { SetName("BoardOptions"); }
  bool GetModified() override { return Modified; }
  void ClearModified() override { Modified = false; }
  void LoadFromDocument(IInterface* D) override { Loaded = D; }
  int GetOptionsHelpContext() override { return 7; }
  bool ApplyChanges() override { throw std::runtime_error("The board is locked"); }
  bool Modified = true;
  IInterface* Loaded = nullptr;
};

// Counts references and repaint requests; GetHandle answers 0 until Window is set, and with 0 the
// external form cannot attach.
class THolder : public IExternalFormHolder {
 public:
  HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return ++Refs; }
  uint32_t Release() override { return --Refs; }
  HRESULT Invalidate() override {
    ++Invalidated;
    return S_OK;
  }
  HRESULT GetHandle(HandleValue* H) override {
    *H = Window ? Window->Handle() : 0;
    return S_OK;
  }
  TWinControl* Window = nullptr;
  int Refs = 0, Invalidated = 0;
};

// A module with one options page class and one options form.
class TOptionsModule : public TServerModule {
 public:
  // The page class name registered in the options-page test; that test finds it again as
  // "pageform", so the lookup ignores case.
  explicit TOptionsModule(IClient* C) : TServerModule(C, "Options") { OptionsPages.push_back("PageForm"); }

 protected:
  IPtr<IServerDocument> CreateServerDocument(const std::string&, const std::string&, bool) override { return {}; }
  // Only "Board" yields a form; any other name gives null, and CreateOptionsView then answers S_OK
  // with no view.
  TCustomForm* CreateOptionsForm(const std::string& Name) override {
    return Name == "Board" ? new TSampleOptionsForm(nullptr) : nullptr;
  }
};

std::string MakeTempDir() {
  std::string t = (std::filesystem::temp_directory_path() / "psforms.XXXXXX").string();
  // mkdtemp fills in the XXXXXX of the mutable copy in place.
  return mkdtemp(t.data());
}

class ServerForms : public ::testing::Test {
 protected:
  TTestDriver Driver;
  std::string Home = MakeTempDir();
  // Members are built in declaration order, so Home exists before Host is built from it.
  pcbhost::Host Host{pcbhost::HostOptions{Home, false, {}}};
  void SetUp() override {
    g_Destroyed = 0;
    InstallServerFormHooks();
    SetClient(Host.Client());
  }
  // The client is cleared before the members are destroyed so nothing calls the host after it is
  // gone; the directory is removed last.
  void TearDown() override {
    SetClient(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(Home, ec);
  }
};

TEST_F(ServerForms, ExternalFormGoesIntoTheHoldersWindowAndBack) {
  TForm Window(nullptr);
  Window.SetBounds(0, 0, 640, 480);
  Window.Show();
  auto* F = new TCountedForm(nullptr);
  IPtr<IExternalForm> Ext(new TExternalForm(F, true));
  // Wrapping the form removes its border.
  EXPECT_EQ(F->BorderStyle(), TFormBorderStyle::bsNone);
  const TRect Before = F->BoundsRect();
  THolder Holder;
  // A holder without a window yet: the form waits hidden instead of showing on its own.
  ASSERT_EQ(Ext->SetHolder(&Holder), S_OK);
  // With no window from the holder, the form stays without a parent and hidden.
  ASSERT_EQ(Ext->Attach(), S_OK);
  EXPECT_EQ(F->Parent(), nullptr);
  EXPECT_FALSE(F->Visible());
  Holder.Window = &Window;
  // Once the holder has a window, a second Attach puts the form into it and shows it.
  ASSERT_EQ(Ext->Attach(), S_OK);
  EXPECT_EQ(F->Parent(), &Window);
  EXPECT_TRUE(F->Visible());
  int32_t l = 0, t = 0, w = 0, h = 0;
  Ext->GetBounds(&l, &t, &w, &h);
  EXPECT_EQ((std::vector<int>{l, t, w, h}),
            (std::vector<int>{Before.Left, Before.Top, Before.Width(), Before.Height()}));  // position and size kept
  std::string caption;
  Ext->GetCaption(&caption);
  EXPECT_EQ(caption, "Preferences");
  HandleValue hv = 0;
  Ext->GetHandle(&hv);
  EXPECT_EQ(FindControl(hv), F);
  EXPECT_EQ(Ext->FocusFirstControl(), S_OK);
  EXPECT_EQ(F->GetParentForm()->FocusedControl(), F->Second);  // first in tab order that is a tab stop
  const int Seen = Holder.Invalidated;  // activation repaints the holder
  // Calling the handler directly shows the wrapper installed an activation handler on the form.
  F->OnActivate(F);
  EXPECT_EQ(Holder.Invalidated, Seen + 1);
  // The holder cleared: the form is detached.
  ASSERT_EQ(Ext->SetHolder(nullptr), S_OK);
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(F->HandleAllocated());
  // The holder's count back at 0 shows the wrapper released the reference it took in SetHolder.
  EXPECT_EQ(Holder.Refs, 0);
  // A hidden form takes no focus.
  EXPECT_EQ(Ext->SetFocus(), S_OK);
  // Dropping the last reference destroys F.
  Ext = nullptr;
  EXPECT_EQ(g_Destroyed, 1);  // freed at once
}

TEST_F(ServerForms, FormsAreFreedLaterUnlessTheHostSaysAtOnce) {
  // The host frees at once: so does the wrapper.
  { IPtr<IExternalForm> E(new TExternalForm(new TCountedForm(nullptr), false)); }
  EXPECT_EQ(g_Destroyed, 1);
  Host.SetImmediateDestroy(false);
  // A form without a window goes to a delayed destroyer; one with a window to the class library.
  { IPtr<IExternalForm> E(new TExternalForm(new TCountedForm(nullptr), false)); }
  auto* WithWindow = new TCountedForm(nullptr);
  WithWindow->HandleNeeded();
  { IPtr<IExternalForm> E(new TExternalForm(WithWindow, false)); }
  EXPECT_EQ(g_Destroyed, 1);
  // Of the two forms, only the one without a window waits in a delayed destroyer; both are
  // destroyed by the message loop, bringing the count from 1 to 3.
  EXPECT_EQ(TDelayedDestroyer::Pending(), 1);
  Driver.ProcessMessages();
  EXPECT_EQ(g_Destroyed, 3);
  EXPECT_EQ(TDelayedDestroyer::Pending(), 0);
  // Other messages to the destroyer's window do nothing of the kind.
  auto* D = new TDelayedDestroyer(new TCountedForm(nullptr));
  D->Perform(WM_USER, 0, 0);
  EXPECT_EQ(g_Destroyed, 3);
  Driver.ProcessMessages();
  EXPECT_EQ(g_Destroyed, 4);
  // Without a host the form goes at once.
  SetClient(nullptr);
  { IPtr<IExternalForm> E(new TExternalForm(new TCountedForm(nullptr), false)); }
  EXPECT_EQ(g_Destroyed, 5);
}

TEST_F(ServerForms, OptionsPagesForwardToTheirFormOrKeepTheDefaults) {
  // Registers a factory under "PageForm" for the module's options page list.
  RegisterOptionsFormClass("PageForm", [] { return static_cast<TCustomForm*>(new TPageForm(nullptr)); });
  IPtr<IServerModule> M(new TOptionsModule(Host.Client()));
  IPtr<IOptionsPageProvider> P = Supports<IOptionsPageProvider>(M);
  ASSERT_TRUE(P);
  IPtr<IOptionsPage> Page;
  // An unknown page name still answers S_OK, with no page.
  EXPECT_EQ(P->CreateOptionsPage("Unknown", Page.put()), S_OK);
  EXPECT_FALSE(Page);
  EXPECT_EQ(P->CreateOptionsPage("pageform", Page.put()), S_OK);
  ASSERT_TRUE(Page);
  int32_t v = 0;
  EXPECT_EQ(Page->GetHelpContext(&v), S_OK);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(Page->ClearModified(&v), S_OK);
  EXPECT_EQ(v, -1);
  // The page also exposes the external form interface.
  EXPECT_TRUE(Supports<IExternalForm>(Page));
  Page = nullptr;
  EXPECT_EQ(g_Destroyed, 1);  // a page frees its form at once
  // A form that is no options page: the defaults.
  IPtr<IOptionsPage> Plain(static_cast<IOptionsPage*>(new TOptionsPage(new TCountedForm(nullptr))));
  v = 5;
  Plain->GetModified(&v);
  EXPECT_EQ(v, 0);
  Plain->GetHelpContext(&v);
  EXPECT_EQ(v, -1);
}

TEST_F(ServerForms, DocumentOptionsViewAnswersForItsForm) {
  IPtr<IServerModule> M(new TOptionsModule(Host.Client()));
  IPtr<IServerView> V;
  EXPECT_EQ(M->CreateOptionsView("Other", V.put()), S_OK);
  EXPECT_FALSE(V);
  EXPECT_EQ(M->CreateOptionsView("Board", V.put()), S_OK);
  ASSERT_TRUE(V);
  IPtr<IDocumentOptionsView> O = Supports<IDocumentOptionsView>(V);
  ASSERT_TRUE(O);
  // The form is reached through the concrete view class; its OptionsView points back at the view's
  // IDocumentOptionsView.
  auto* F = dynamic_cast<TSampleOptionsForm*>(static_cast<TDocumentOptionsView*>(V.get())->Form());
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->OptionsView, O.get());
  std::string name;
  V->GetViewName(&name);
  EXPECT_EQ(name, "BoardOptions");
  int32_t v = 0;
  O->GetModified(&v);
  EXPECT_EQ(v, -1);
  O->ClearModified();
  O->GetModified(&v);
  EXPECT_EQ(v, 0);
  O->LoadFromDocument(M.get());
  EXPECT_EQ(F->Loaded, M.get());
  O->GetHelpContext(&v);
  EXPECT_EQ(v, 7);
  // The view catches the exception thrown by ApplyChanges, answers E_UNEXPECTED, sets v to 0 and
  // records the message as error info.
  EXPECT_EQ(O->ApplyChanges(&v), E_UNEXPECTED);
  std::string source, description;
  ErrorInfo_Get(&source, &description);
  EXPECT_EQ(description, "The board is locked");
  EXPECT_EQ(v, 0);
  O = nullptr;
  V = nullptr;
}

TEST_F(ServerForms, IdleWakesTheApplicationWindowOnlyWhenAMessageWaits) {
  TForm AppWindow(nullptr);
  // GetApplicationWindow answers the handle the host reports as its main window.
  Host.SetMainWindowHandle(AppWindow.Handle());
  IPtr<IServerModule> M(new TOptionsModule(Host.Client()));
  EXPECT_EQ(GetApplicationWindow(), AppWindow.Handle());
  int userMessages = 0, idles = 0;
  // The hook returns false so messages still reach their targets.
  Application().HookMessages(this, [&](TControl* Target, TMessage& Msg) {
    if (Target == &AppWindow && Msg.Msg == WM_USER) ++userMessages;
    return false;
  });
  Application().OnIdle = [&](TObject*) { ++idles; };
  EXPECT_EQ(M->Idle(), S_OK);
  Driver.ProcessMessages();
  EXPECT_EQ(userMessages, 0);
  EXPECT_EQ(idles, 2);  // the module's idle, then the test's own processing
  // With WM_NULL waiting, the next Idle makes one WM_USER reach the application window.
  Application().PostMessage(&AppWindow, WM_NULL);
  EXPECT_EQ(M->Idle(), S_OK);
  Driver.ProcessMessages();
  EXPECT_EQ(userMessages, 1);
  Application().UnhookMessages(this);
  Application().OnIdle = nullptr;
  IPtr<IProcessControl> PC;
  M->GetProcessControl(PC.put());
  // Depth 5 becomes 6 after one PreProcess.
  EXPECT_EQ(PC->SetProcessDepth(5), S_OK);
  PC->PreProcess(nullptr, "");
  int32_t depth = 0;
  PC->GetProcessDepth(&depth);
  EXPECT_EQ(depth, 6);
}

TEST_F(ServerForms, PdfPageWarningFormTellsWhatTheViewerCannotDo) {
  TPdfPageWarning W(nullptr, "xdg-open");
  EXPECT_EQ(W.Caption(), "Warning");
  EXPECT_EQ(W.BorderStyle(), TFormBorderStyle::bsDialog);
  // Fixed client size of 402 by 126, with a 40-pixel-wide warning image.
  EXPECT_EQ(W.ClientWidth(), 402);
  EXPECT_EQ(W.ClientHeight(), 126);
  EXPECT_EQ(W.WarningImage->Width(), 40);
  // The viewer command passed in is named in the first label.
  EXPECT_NE(W.Label1->Caption().find("(xdg-open) cannot open a document at a given page"), std::string::npos);
  EXPECT_NE(W.Label2->Caption().find("evince, okular, zathura, qpdfview or mupdf"), std::string::npos);
  EXPECT_EQ(W.CheckBox1->Caption(), "&Don't show this again");
  EXPECT_TRUE(W.ButtonOK->Default());
  EXPECT_EQ(W.ButtonOK->ModalResult, mrOk);
  // The PNG goes into Home, which TearDown removes.
  TTestDriver::RenderToPNG(W, Home + "/pdf_page_warning.png");  // the picture paints
  // Ticked: the answer says so; left alone: it does not.
  Driver.OnNextModal([&](TCustomForm& F) {
    auto& P = dynamic_cast<TPdfPageWarning&>(F);
    Driver.Click(*P.CheckBox1);
    Driver.Click(*P.ButtonOK);
  });
  // Answers true only when the box was ticked before OK.
  EXPECT_TRUE(ShowPdfPageWarningForm("xdg-open"));
  Driver.OnNextModal([&](TCustomForm& F) { Driver.Click(*dynamic_cast<TPdfPageWarning&>(F).ButtonOK); });
  EXPECT_FALSE(ShowPdfPageWarningForm("xdg-open"));
  // Escape closes it, as it does every message.
  Driver.OnNextModal([&](TCustomForm&) { Driver.PressKey(VK_ESCAPE); });
  // Escape gives the same answer as OK with the box left alone.
  EXPECT_FALSE(ShowPdfPageWarningForm("xdg-open"));
  InstallPdfPageWarningHook();
  // Installing the hook points it at ShowPdfPageWarningForm.
  EXPECT_EQ(PdfPageWarningHook, &ShowPdfPageWarningForm);
}

}  // namespace
