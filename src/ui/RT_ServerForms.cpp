/*
 * Wraps plug-in forms so the host can embed them in windows of its own. TExternalForm answers the
 * host's form interface by forwarding to the wrapped form, parents it to the holder's window on
 * Attach, and frees it with its last Release, either at once or after its pending messages
 * (through the form's Release or a TDelayedDestroyer). TOptionsPage adds the options-page
 * interface by forwarding to the form's own IOptionsPage; TDocumentOptionsView adds the view
 * interfaces by calling TOptionsForm's virtuals. A name-to-factory registry feeds the hooks
 * installed at load, together with the application window, message and idle answers.
 */
#include "RT_ServerForms.h"

#include <map>

#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "vcl/Messages.h"

using namespace vcl;

// ---- External form ----

namespace {
// The class library keeps the freeing of a window tree to its controls.
struct THandleTreeAccess : TWinControl {
  // A derived class may take the address of a protected member through its own name; calling
  // through that pointer reaches DestroyHandleTree on any TWinControl.
  static void DestroyTree(TWinControl* C) {
    void (TWinControl::*Destroy)() = &THandleTreeAccess::DestroyHandleTree;
    (C->*Destroy)();
  }
};
}  // namespace

// A null form leaves the wrapper inert, because every method below checks FForm first.
TExternalForm::TExternalForm(TCustomForm* AForm, bool AFreeAtOnce) : FreeAtOnce(AFreeAtOnce), FForm(AForm) {
  if (!FForm) return;
  FForm->SetBorderStyle(TFormBorderStyle::bsNone);
  FOldActivate = FForm->OnActivate;
  // The lambda captures this, so the destructor must put the old handler back before the wrapper
  // goes.
  FForm->OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

// Holder is let go before the form is touched, so from here on no Invalidate reaches it.
TExternalForm::~TExternalForm() {
  Holder = nullptr;
  if (!FForm) return;
  FForm->OnActivate = FOldActivate;
  TCustomForm* F = std::exchange(FForm, nullptr);
  // Without FreeAtOnce the client decides. No client, a failing call or a nonzero flag all mean
  // immediate deletion; only a successful zero answer defers it.
  bool Immediate = FreeAtOnce;
  if (!Immediate) {
    IPtr<IClient> C = GetClient();
    int32_t Flag = 0;
    Immediate = !C || Failed(C->GetImmediateDestroy(&Flag)) || Flag != 0;
  }
  // On the deferred path, a form with a window uses its own Release. A form without one gets a
  // TDelayedDestroyer, which makes a hidden window of its own to wait on.
  if (Immediate)
    delete F;
  else if (F->HandleAllocated())
    F->Release();  // the class library frees it after the messages already posted to it
  else
    new TDelayedDestroyer(F);
}

// Answers only IInterface and IExternalForm; derived classes check their own interfaces before
// falling back here. *obj is cleared first, so a refused interface leaves it null.
HRESULT TExternalForm::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  if (iid == IInterface::IID || iid == IExternalForm::IID) {
    *obj = static_cast<IExternalForm*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

// The count starts at 0, and the object deletes itself through the virtual destructor when the
// count returns to 0, so a derived view is freed whole.
uint32_t TExternalForm::Release() {
  uint32_t r = --Refs;
  if (r == 0) delete this;
  return r;
}

// The handler that was there before runs first, and then the holder is repainted.
void TExternalForm::FormActivate(TObject* Sender) {
  if (FOldActivate) FOldActivate(Sender);
  // The host draws its holder active with the form.
  if (Holder) Holder->Invalidate();
}

// A new holder only takes effect at the next Attach. A null holder, while a form exists, destroys
// the form's window tree and hides the form.
HRESULT TExternalForm::SetHolder(IExternalFormHolder* AHolder) {
  return SafeCall([&] {
    Holder = IPtr<IExternalFormHolder>(AHolder);
    // The holder attaches the form once its window is there; letting go of it detaches.
    if (FForm && !AHolder) DetachForm();
  });
}

HRESULT TExternalForm::Attach() {
  return SafeCall([&] {
    if (!FForm) return;
    // The bounds are read before SetParent and applied again after it, so the form keeps its
    // position and size across the change of parent.
    const TRect Keep = FForm->BoundsRect();
    HandleValue Window = 0;
    // Window stays 0 without a holder; a failing GetHandle is reported through OleCheck.
    if (Holder) OleCheck(Holder->GetHandle(&Window), "Cannot get the holder's window");
    // FindControl maps the handle to a class-library control; a handle it does not know gives
    // null, and the form is hidden.
    TWinControl* Parent = Window ? FindControl(Window) : nullptr;
    // Never a window of its own on the desktop: without the holder's window it waits hidden.
    if (!Parent) {
      FForm->Hide();
      return;
    }
    FForm->SetParent(Parent);
    FForm->SetBounds(Keep.Left, Keep.Top, Keep.Width(), Keep.Height());
    FForm->Show();
  });
}

HRESULT TExternalForm::Detach() {
  return SafeCall([&] {
    if (FForm) DetachForm();
  });
}

// OnHide runs explicitly before the window tree is destroyed; the Hide afterwards leaves the form
// invisible until the next Attach shows it.
void TExternalForm::DetachForm() {
  if (FForm->OnHide) FForm->OnHide(FForm);
  THandleTreeAccess::DestroyTree(FForm);
  FForm->Hide();
}

HRESULT TExternalForm::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  return SafeCall([&] {
    if (FForm) FForm->SetBounds(Left, Top, Width, Height);
  });
}

HRESULT TExternalForm::Show() {
  return SafeCall([&] {
    if (FForm) FForm->Show();
  });
}

HRESULT TExternalForm::Hide() {
  return SafeCall([&] {
    if (FForm) FForm->Hide();
  });
}

HRESULT TExternalForm::GetCaption(std::string* Caption) {
  if (!Caption) return E_POINTER;
  return SafeCall([&] { *Caption = FForm ? FForm->Caption() : std::string(); });
}

// Any null output pointer is skipped; without a form every output is zero.
HRESULT TExternalForm::GetBounds(int32_t* Left, int32_t* Top, int32_t* Width, int32_t* Height) {
  return SafeCall([&] {
    const TRect R = FForm ? FForm->BoundsRect() : TRect{};
    if (Left) *Left = R.Left;
    if (Top) *Top = R.Top;
    if (Width) *Width = R.Width();
    if (Height) *Height = R.Height();
  });
}

// *Handle is zeroed before SafeCall, so it holds 0 even when the call fails.
HRESULT TExternalForm::GetHandle(HandleValue* Handle) {
  if (!Handle) return E_POINTER;
  *Handle = 0;
  return SafeCall([&] { *Handle = FForm ? FForm->Handle() : 0; });
}

// Focus is set only on a form that is visible, enabled and able to take focus; otherwise the call
// does nothing and succeeds.
HRESULT TExternalForm::SetFocus() {
  return SafeCall([&] {
    if (FForm && FForm->Visible() && FForm->Enabled() && FForm->CanFocus()) FForm->SetFocus();
  });
}

// Picks the first control in tab order that is a tab stop and can take focus; when none qualifies,
// focus stays where it was.
HRESULT TExternalForm::FocusFirstControl() {
  return SafeCall([&] {
    if (!FForm) return;
    std::vector<TWinControl*> List;
    FForm->GetTabOrderList(List);
    for (TWinControl* C : List)
      if (C->TabStop() && C->CanFocus()) {
        C->SetFocus();
        return;
      }
  });
}

// ---- Deferred free ----

namespace {
// Counts the destroyers constructed but not yet deleted, as read through Pending.
int g_PendingDestroyers = 0;
}  // namespace

// HandleNeeded makes the hidden window exist, so the posted message has a target; the message
// waits in the queue after anything already there.
TDelayedDestroyer::TDelayedDestroyer(TCustomForm* AForm) : TWinControl(nullptr), FForm(AForm) {
  ++g_PendingDestroyers;
  SetVisible(false);
  HandleNeeded();
  Application().PostMessage(this, CM_DESTROYFORM);
}

// The destructor is private, so only the delete in WndProc ends a destroyer.
TDelayedDestroyer::~TDelayedDestroyer() { --g_PendingDestroyers; }

int TDelayedDestroyer::Pending() { return g_PendingDestroyers; }

// Only CM_DESTROYFORM is consumed. It frees the form and then the destroyer itself, so no member
// may be touched after delete this; every other message gets the default handling.
void TDelayedDestroyer::WndProc(TMessage& Message) {
  if (Message.Msg != CM_DESTROYFORM) {
    TWinControl::WndProc(Message);
    return;
  }
  delete std::exchange(FForm, nullptr);
  delete this;
}

// ---- Options page ----

IOptionsPage* TOptionsPage::Page() const { return dynamic_cast<IOptionsPage*>(FForm); }

// IOptionsPage is answered with this wrapper, not with the form's own page. Any other request, or
// a null obj, goes on to the base.
HRESULT TOptionsPage::QueryInterface(const GUID& iid, void** obj) {
  if (obj && iid == IOptionsPage::IID) {
    *obj = static_cast<IOptionsPage*>(this);
    AddRef();
    return S_OK;
  }
  return TExternalForm::QueryInterface(iid, obj);
}

// Each forwarder presets the output to its default and then asks the form's IOptionsPage when the
// form has one. A form without one answers S_OK with the default, so GetHelpContext gives -1 and
// the rest give 0.
#define FORWARD_PAGE(Op, Out, Default)   \
  HRESULT TOptionsPage::Op(int32_t* Out) { \
    if (Out) *Out = Default;               \
    IOptionsPage* P = Page();              \
    return P ? P->Op(Out) : S_OK;          \
  }
FORWARD_PAGE(GetModified, Modified, 0)
FORWARD_PAGE(ClearModified, Done, 0)
FORWARD_PAGE(LoadFromOptions, Done, 0)
FORWARD_PAGE(SaveToOptions, Done, 0)
FORWARD_PAGE(SetDefaultState, Done, 0)
FORWARD_PAGE(CanClose, CanClose, 0)
FORWARD_PAGE(GetHelpContext, Context, -1)
#undef FORWARD_PAGE

// ---- Document options view ----

TDocumentOptionsView::TDocumentOptionsView(TOptionsForm* AForm) : TExternalForm(AForm, false) {
  // Links the form back to its view; the destructor clears the link again.
  if (AForm) AForm->OptionsView = this;
}

TDocumentOptionsView::~TDocumentOptionsView() {
  if (TOptionsForm* F = OptionsForm()) F->OptionsView = nullptr;
}

TOptionsForm* TDocumentOptionsView::OptionsForm() const { return dynamic_cast<TOptionsForm*>(FForm); }

HRESULT TDocumentOptionsView::QueryInterface(const GUID& iid, void** obj) {
  if (obj && iid == IServerView::IID) {
    *obj = static_cast<IServerView*>(this);
    AddRef();
    return S_OK;
  }
  if (obj && iid == IDocumentOptionsView::IID) {
    *obj = static_cast<IDocumentOptionsView*>(this);
    AddRef();
    return S_OK;
  }
  return TExternalForm::QueryInterface(iid, obj);
}

HRESULT TDocumentOptionsView::GetViewName(std::string* Name) { return GetOptionsName(Name); }

// An options view belongs to no document: the answer is always S_OK with a null document.
HRESULT TDocumentOptionsView::GetOwnerDocument(IServerDocument** Document) {
  if (!Document) return E_POINTER;
  *Document = nullptr;
  return S_OK;
}

// Booleans go to the host as -1 for true and 0 for false; with no options form the output stays 0.
HRESULT TDocumentOptionsView::GetModified(int32_t* Modified) {
  if (!Modified) return E_POINTER;
  *Modified = 0;
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) *Modified = F->GetModified() ? -1 : 0;
  });
}

HRESULT TDocumentOptionsView::ClearModified() {
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) F->ClearModified();
  });
}

HRESULT TDocumentOptionsView::LoadFromDocument(IInterface* Document) {
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) F->LoadFromDocument(Document);
  });
}

HRESULT TDocumentOptionsView::SaveToDocument(IInterface* Document) {
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) F->SaveToDocument(Document);
  });
}

HRESULT TDocumentOptionsView::SetDefaultState() {
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) F->SetDefaultState();
  });
}

HRESULT TDocumentOptionsView::CanClose(int32_t* CanClose) {
  if (!CanClose) return E_POINTER;
  *CanClose = 0;
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) *CanClose = F->CanCloseOptions() ? -1 : 0;
  });
}

HRESULT TDocumentOptionsView::GetHelpContext(int32_t* Context) {
  if (!Context) return E_POINTER;
  *Context = -1;
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) *Context = F->GetOptionsHelpContext();
  });
}

// The name is cleared first, so a missing form or a failing call leaves it empty.
HRESULT TDocumentOptionsView::GetOptionsName(std::string* Name) {
  if (!Name) return E_POINTER;
  Name->clear();
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) *Name = F->GetOptionsName();
  });
}

HRESULT TDocumentOptionsView::ApplyChanges(int32_t* Applied) {
  if (!Applied) return E_POINTER;
  *Applied = 0;
  return SafeCall([&] {
    if (TOptionsForm* F = OptionsForm()) *Applied = F->ApplyChanges() ? -1 : 0;
  });
}

// ---- Hooks of the server module ----

namespace {
// Set by ApplicationHandleHook whenever the host gives its application window.
HandleValue g_ApplicationWindow = 0;

// A function-local static, so the map exists before any RegisterOptionsFormClass that runs from
// another file's static initialiser.
std::map<std::string, TOptionsFormFactory>& OptionsFormClasses() {
  static std::map<std::string, TOptionsFormFactory> m;
  return m;
}

// Names are compared without case, and the first match in the map's order wins. An unknown name
// gives a null page. The page frees the factory's form with itself (FreeAtOnce).
IPtr<IOptionsPage> NewOptionsPage(const std::string& FormClass) {
  for (const auto& [name, factory] : OptionsFormClasses())
    if (SameTextEq(name, FormClass)) {
      TOptionsPage* P = new TOptionsPage(factory());
      IPtr<IOptionsPage> Page(static_cast<IOptionsPage*>(P));
      return Page;
    }
  return {};
}

// The view takes the form only if it is a TOptionsForm; any other form is freed here, and null is
// returned.
IPtr<IServerView> NewDocumentOptionsView(TCustomForm* Form) {
  auto* F = dynamic_cast<TOptionsForm*>(Form);
  if (!F) {
    delete Form;  // only options forms make options views
    return {};
  }
  return IPtr<IServerView>(static_cast<IServerView*>(new TDocumentOptionsView(F)));
}
}  // namespace

// The map key is case-sensitive: the same name replaces the earlier factory, but names that differ
// only in case become separate entries, of which NewOptionsPage finds the first.
void RegisterOptionsFormClass(const std::string& Name, TOptionsFormFactory Factory) {
  OptionsFormClasses()[Name] = Factory;
}

HandleValue GetApplicationWindow() { return g_ApplicationWindow; }

// Every call replaces all the hooks. The post hook sends WM_USER only when the stored application
// window belongs to a class-library control.
void InstallServerFormHooks() {
  ApplicationHandleHook = [](HandleValue Handle) { g_ApplicationWindow = Handle; };
  ApplicationMessageWaitingHook = [] { return Application().HasPendingMessages(); };
  ApplicationPostUserMessageHook = [] {
    if (TWinControl* W = g_ApplicationWindow ? FindControl(g_ApplicationWindow) : nullptr)
      Application().PostMessage(W, WM_USER);
  };
  ApplicationIdleHook = [] { Application().DoIdle(); };
  CreateOptionsPageHook = NewOptionsPage;
  CreateDocumentOptionsViewHook = NewDocumentOptionsView;
  // A desktop session is reported only when the backend's name is sdl2.
  DesktopSessionHook = [] { return std::string(Application().Backend().Name()) == "sdl2"; };
}

namespace {
// A namespace-scope object, so its constructor installs the hooks during the module's static
// initialisation at load.
struct ServerFormHooksAtLoad {
  ServerFormHooksAtLoad() { InstallServerFormHooks(); }
} g_ServerFormHooksAtLoad;
}  // namespace
