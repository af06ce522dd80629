// A panel that hosts somebody else's form (the PCB editor's preview painter): it sizes the
// external form to its client area, shows it while the panel has a window and paints it
// through cairo.
#pragma once
#include <string>

#include "hostapi/ExternalForm.h"
#include "vcl/StdCtrls.h"

class TExternalFormComponent : public vcl::TCustomPanel {
 public:
  explicit TExternalFormComponent(vcl::TComponent* AOwner);
  ~TExternalFormComponent() override;
  virtual void SetExternalForm(IExternalForm* Form);
  IExternalForm* HostedForm() const { return FHostedForm.get(); }
  bool NoBackground() const { return FNoBackground; }
  // Whether the hosted form is attached (shown in this panel's window).
  bool Attached() const { return FAttached; }

  // The panel's holder interface (a member, since the control's own Invalidate has another type);
  // the panel is owned by its owner, so counting does nothing.
  IExternalFormHolder* Holder() { return &FHolder; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
 private:
  void Attach();
  void Detach();
  // Lets go of the hosted form: hidden, without holder, and its window out of this panel.
  void ReleaseHostedForm();
  // The class-library control of the hosted form's window, nullptr for none.
  vcl::TControl* HostedWindow() const;
  struct THolder final : IExternalFormHolder {
    TExternalFormComponent* Panel;
    explicit THolder(TExternalFormComponent* P) : Panel(P) {}
    HRESULT QueryInterface(const GUID& iid, void** obj) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT Invalidate() override;
    HRESULT GetHandle(HandleValue* Handle) override;
    HRESULT SetDialogHandle(HandleValue Handle) override;
  };
  THolder FHolder{this};
  IPtr<IExternalForm> FHostedForm;
  bool FInDialogKey = false;
  bool FNoBackground = false;
  bool FAttached = false;
};
