#include "ExternalForm.h"
#include "RT_WindowUtils.h"

#include "XPControls.h"

using namespace vcl;

TExternalFormComponent::TExternalFormComponent(TComponent* AOwner) : TCustomPanel(AOwner) {
  BevelOuter = TBevelCut::bvNone;
  BevelInner = TBevelCut::bvNone;
  FTabStop = true;
}

TExternalFormComponent::~TExternalFormComponent() {
  if (FHostedForm) {
    FHostedForm->Hide();
    FAttached = false;
    FHostedForm->SetHolder(nullptr);
    FHostedForm.reset();
  }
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

void TExternalFormComponent::Attach() {
  if (!FHostedForm || FAttached) return;
  FAttached = true;
  FHostedForm->SetBounds(0, 0, Width(), Height());
  FHostedForm->Show();
}

void TExternalFormComponent::Detach() {
  if (!FHostedForm || !FAttached) return;
  FAttached = false;
  FHostedForm->Hide();
}

void TExternalFormComponent::SetExternalForm(IExternalForm* Form) {
  if (Form == FHostedForm.get()) return;
  if (FHostedForm) {
    Detach();
    FHostedForm->SetHolder(nullptr);
  }
  FHostedForm = IPtr<IExternalForm>(Form);
  if (!FHostedForm) return;
  std::string caption;
  if (Succeeded(FHostedForm->GetCaption(&caption))) SetCaption(caption);
  // Off the parent and back on, so that the window is made anew and the form attaches to it.
  TWinControl* parent = Parent();
  SetVisible(false);
  SetParent(nullptr);
  SetParent(parent);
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
      // The hosted form takes the arrows and characters; Tab moves on.
      M.Result = FHostedForm ? (DLGC_WANTARROWS | DLGC_WANTCHARS) : 0;
      return;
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
