// Forms of a plug-in that the host embeds in windows of its own (the external form wrapper, the
// deferred free of a wrapped form, options pages, document options views), and the class
// library's side of the server module: its application window and idle processing.
#pragma once
#include <string>

#include "RT_ServerImplementation.h"
#include "hostapi/ExternalForm.h"
#include "vcl/Forms.h"

// The form behind a document options view: each answer of the view is one of these.
class TOptionsForm : public vcl::TForm {
 public:
  using vcl::TForm::TForm;
  virtual bool GetModified() { return false; }
  virtual void ClearModified() {}
  virtual void LoadFromDocument(IInterface*) {}
  virtual void SaveToDocument(IInterface*) {}
  virtual void SetDefaultState() {}
  virtual bool CanCloseOptions() { return true; }
  virtual int GetOptionsHelpContext() { return -1; }
  virtual std::string GetOptionsName() { return Name(); }
  virtual bool ApplyChanges() { return true; }
  // The view that wraps the form; null while none does.
  IDocumentOptionsView* OptionsView = nullptr;
};

// A plug-in form shown in a window of the host.
class TExternalForm : public IExternalForm {
 public:
  TExternalForm(vcl::TCustomForm* AForm, bool AFreeAtOnce);
  virtual ~TExternalForm();
  TExternalForm(const TExternalForm&) = delete;
  TExternalForm& operator=(const TExternalForm&) = delete;

  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  uint32_t AddRef() override { return ++Refs; }
  uint32_t Release() override;

  HRESULT SetHolder(IExternalFormHolder* AHolder) override;
  HRESULT SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  HRESULT Show() override;
  HRESULT Hide() override;
  // A parented form paints itself inside the holder's window.
  HRESULT Paint(void*) override { return S_OK; }
  HRESULT GetCaption(std::string* Caption) override;
  HRESULT GetBounds(int32_t* Left, int32_t* Top, int32_t* Width, int32_t* Height) override;
  HRESULT GetHandle(HandleValue* Handle) override;
  HRESULT SetFocus() override;
  HRESULT FocusFirstControl() override;

  // Parents the form to the holder's window and shows it; hides it without a holder, or while
  // the holder has no window yet.
  HRESULT Attach() override;
  // Runs the form's hide handler, destroys its window and hides it.
  HRESULT Detach() override;
  vcl::TCustomForm* Form() const { return FForm; }

 protected:
  bool FreeAtOnce;
  vcl::TCustomForm* FForm;
  IPtr<IExternalFormHolder> Holder;

 private:
  void DetachForm();
  void FormActivate(vcl::TObject* Sender);
  vcl::TNotifyEvent FOldActivate;
  uint32_t Refs = 0;
};

// Frees a form once the messages already waiting have been handled: a hidden window posts
// itself a message and frees the form, then itself, when it arrives.
class TDelayedDestroyer : public vcl::TWinControl {
 public:
  static constexpr uint32_t CM_DESTROYFORM = 0xB021;
  explicit TDelayedDestroyer(vcl::TCustomForm* AForm);
  static int Pending();

 protected:
  void WndProc(vcl::TMessage& Message) override;

 private:
  ~TDelayedDestroyer() override;
  vcl::TCustomForm* FForm;
};

// An options page of the host's preferences: a form freed with the page, which answers through
// its own IOptionsPage.
class TOptionsPage : public TExternalForm, public IOptionsPage {
 public:
  explicit TOptionsPage(vcl::TCustomForm* AForm) : TExternalForm(AForm, true) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  uint32_t AddRef() override { return TExternalForm::AddRef(); }
  uint32_t Release() override { return TExternalForm::Release(); }
  HRESULT GetModified(int32_t* Modified) override;
  HRESULT ClearModified(int32_t* Done) override;
  HRESULT LoadFromOptions(int32_t* Done) override;
  HRESULT SaveToOptions(int32_t* Done) override;
  HRESULT SetDefaultState(int32_t* Done) override;
  HRESULT CanClose(int32_t* CanClose) override;
  HRESULT GetHelpContext(int32_t* Context) override;

 private:
  IOptionsPage* Page() const;
};

// A view of a document's options around a TOptionsForm.
class TDocumentOptionsView : public TExternalForm, public IServerView, public IDocumentOptionsView {
 public:
  explicit TDocumentOptionsView(TOptionsForm* AForm);
  ~TDocumentOptionsView() override;
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  uint32_t AddRef() override { return TExternalForm::AddRef(); }
  uint32_t Release() override { return TExternalForm::Release(); }
  // IServerView
  HRESULT GetViewName(std::string* Name) override;
  HRESULT GetOwnerDocument(IServerDocument** Document) override;
  // IDocumentOptionsView
  HRESULT GetModified(int32_t* Modified) override;
  HRESULT ClearModified() override;
  HRESULT LoadFromDocument(IInterface* Document) override;
  HRESULT SaveToDocument(IInterface* Document) override;
  HRESULT SetDefaultState() override;
  HRESULT CanClose(int32_t* CanClose) override;
  HRESULT GetHelpContext(int32_t* Context) override;
  HRESULT GetOptionsName(std::string* Name) override;
  HRESULT ApplyChanges(int32_t* Applied) override;

 private:
  TOptionsForm* OptionsForm() const;
};

// Options form classes by name, for TServerModule.CreateOptionsPage.
using TOptionsFormFactory = vcl::TCustomForm* (*)();
void RegisterOptionsFormClass(const std::string& Name, TOptionsFormFactory Factory);

// The host's application window as the class library's (0 while none is known).
HandleValue GetApplicationWindow();
// Puts the class library's answers in the server module's and the utilities' hooks; done at load.
void InstallServerFormHooks();
