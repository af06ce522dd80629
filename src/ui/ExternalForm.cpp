#include "ExternalForm.h"
#include "ClientProcs.h"
#include "RT_WindowUtils.h"

#include "XPControls.h"

using namespace vcl;

TExternalFormComponent::TExternalFormComponent(TComponent* AOwner) : TCustomPanel(AOwner) {
  BevelOuter = TBevelCut::bvNone;
  BevelInner = TBevelCut::bvNone;
  FTabStop = true;
}

TExternalFormComponent::~TExternalFormComponent() {
  if (FHostedForm) ReleaseHostedForm();
}

TControl* TExternalFormComponent::HostedWindow() const {
  HandleValue window = 0;
  if (!FHostedForm || Failed(FHostedForm->GetHandle(&window)) || !window) return nullptr;
  return FindControl(window);
}

void TExternalFormComponent::ReleaseHostedForm() {
  FHostedForm->Hide();
  Detach();
  FHostedForm->SetHolder(nullptr);
  // A window in the panel is the hosted form's: it leaves with the form instead of being freed
  // with the panel.
  for (int i = ControlCount() - 1; i >= 0; --i) Controls(i)->SetParent(nullptr);
  FHostedForm.reset();
}

HRESULT TExternalFormComponent::THolder::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  if (iid == IInterface::IID || iid == IExternalFormHolder::IID) {
    *obj = static_cast<IExternalFormHolder*>(this);
    return S_OK;
  }
  *obj = nullptr;
  return E_NOINTERFACE;
}

HRESULT TExternalFormComponent::THolder::Invalidate() {
  Panel->vcl::TCustomPanel::Invalidate();
  return S_OK;
}

HRESULT TExternalFormComponent::THolder::GetHandle(HandleValue* Handle) {
  if (!Handle) return E_POINTER;
  *Handle = Panel->HandleAllocated() ? Panel->Handle() : 0;
  return S_OK;
}

HRESULT TExternalFormComponent::THolder::SetDialogHandle(HandleValue Handle) {
  try {
    Application().DialogHandle = Handle;
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

void TExternalFormComponent::Attach() {
  if (!FHostedForm || FAttached) return;
  FAttached = true;
  HostCheck(FHostedForm->Attach(), "Attach");
  HostCheck(FHostedForm->SetBounds(0, 0, Width(), Height()), "SetBounds");
}

void TExternalFormComponent::Detach() {
  if (!FHostedForm || !FAttached) return;
  FAttached = false;
  // Runs while windows go and at destruction: a form that fails to leave is let go all the same.
  FHostedForm->Detach();
}

void TExternalFormComponent::SetExternalForm(IExternalForm* Form) {
  if (Form == FHostedForm.get()) return;
  if (FHostedForm) ReleaseHostedForm();
  if (!Form) return;
  std::string caption;
  if (Succeeded(Form->GetCaption(&caption))) SetCaption(caption);
  // Off the parent and back on, so that the window is made anew. The form is taken in once its
  // holder is set: here when the panel has its window, otherwise when the window is made (a
  // panel without a parent gets one only once it is put on a parent).
  TWinControl* parent = Parent();
  SetVisible(false);
  SetParent(nullptr);
  SetParent(parent);
  FHostedForm = IPtr<IExternalForm>(Form);
  FHostedForm->SetHolder(&FHolder);
  if (HandleAllocated()) Attach();
  SetVisible(true);
}

void TExternalFormComponent::CreateWnd() {
  TCustomPanel::CreateWnd();
  Attach();
}

void TExternalFormComponent::DestroyWnd() {
  Detach();
  TCustomPanel::DestroyWnd();
}

void TExternalFormComponent::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FHostedForm) FHostedForm->SetBounds(0, 0, Width(), Height());
}

void TExternalFormComponent::Paint() {
  if (!FNoBackground) TCustomPanel::Paint();
  if (FHostedForm && FAttached) {
    TDC* dc = Canvas().Handle();
    cairo_t* cr = dc->BeginCairo(true);
    FHostedForm->Paint(cr);
    dc->EndCairo(cr);
  }
}

void TExternalFormComponent::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_USER + 1:
      FNoBackground = M.WParam != 0;
      M.Result = 1;
      Invalidate();
      return;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (dc) {
        if (FNoBackground) ui::PaintParentBackground(this, dc);
        else dc->FillRect(ClientRect(), Color());
      }
      M.Result = 1;
      return;
    }
    case WM_GETDLGCODE:
      // The keys the hosted window wants are the panel's.
      if (TControl* window = HostedWindow()) {
        M.Result = window->Perform(M.Msg, M.WParam, M.LParam);
        return;
      }
      break;
    case WM_SETFOCUS:
      TCustomPanel::WndProc(M);
      if (FHostedForm && HandleAllocated() && Enabled()) HostCheck(FHostedForm->SetFocus(), "SetFocus");
      return;
    case WM_ACTIVATE:
      if (FHostedForm) HostCheck(FHostedForm->SetFocus(), "SetFocus");
      break;
    case CM_DIALOGKEY:
      if (M.WParam == VK_TAB && !(M.LParam & ssAlt) && !FInDialogKey) {
        if (TCustomForm* f = GetParentForm()) {
          FInDialogKey = true;
          try {
            M.Result = f->Perform(CM_DIALOGKEY, M.WParam, M.LParam);
          } catch (...) {
            FInDialogKey = false;
            throw;
          }
          FInDialogKey = false;
          return;
        }
      }
      break;
  }
  TCustomPanel::WndProc(M);
}
