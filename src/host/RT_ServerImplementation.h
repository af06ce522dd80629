// The generic server module of a plug-in, its command launcher and process control, and the
// error information that carries a failure's message to the host.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <exception>
#include <string>
#include <vector>

#include "RT_ClientServerInterface.h"
#include "hostapi/Client.h"
#include "hostapi/ExternalForm.h"

namespace vcl {
class TCustomForm;
}

// ---- Error information ----

// File name (without folder) of the module holding this code.
std::string GetModuleFileNameOnly();
// Stores Source and Description as the thread's error information (the host reads it).
void SetModuleErrorInfo(const std::string& Description);
// The error information this module last stored on this thread.
bool GetModuleErrorInfo(std::string& Source, std::string& Description);
// Set at start-up: records an exception that leaves a host call with the host (null E: an
// exception that is not a std::exception).
extern void (*SafeCallErrorHook)(const std::exception* E);
// Call inside a catch block: the module's own exception being handled (a std::exception) becomes
// the error information; any other leaves it untouched. Returns E_UNEXPECTED.
HRESULT SafecallException() noexcept;
// The exception whose error SafecallException recorded last on this thread: the end of its
// handling leaves the recorded error in place. Forgetting it lets the object go.
bool IsBoundaryException(const std::exception_ptr& E) noexcept;
void ForgetBoundaryException() noexcept;
// Runs Body; any exception becomes error information and E_UNEXPECTED.
template <class F>
HRESULT SafeCall(F&& Body) noexcept {
  try {
    Body();
    return S_OK;
  } catch (...) {
    return SafecallException();
  }
}

// ---- Command launcher ----

using TCommandProc = std::function<void(int32_t Context, const std::string& Parameters)>;
using TCommandStateProc =
    std::function<void(const std::string& Parameters, IServerView* View, int32_t* Enabled, int32_t* Checked,
                       int32_t* Visible, std::string* Caption, std::string* ImageFile)>;

struct TCommandHandler {
  TCommandProc Proc;
  TCommandStateProc StateProc;
};

// Interface objects whose reference counting does nothing: they live as long as their owner.
class TCommandLauncher : public TInterfacedObjectNoRef<ICommandLauncher> {
 public:
  explicit TCommandLauncher(std::string AModuleName) : ModuleName(std::move(AModuleName)) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override;

  // A name already registered (letter case ignored) keeps its first registration.
  void RegisterCommand(const std::string& Name, TCommandProc Proc, TCommandStateProc StateProc = nullptr);
  bool IsRegistered(const std::string& Name) const;
  // Registered names in sorted order.
  std::vector<std::string> CommandNames() const;

  HRESULT LaunchCommand(const std::string& Command, const std::string& Parameters, int32_t Context,
                        IServerView* View) override;
  HRESULT GetCommandState(const std::string& Command, const std::string& Parameters, IServerView* View,
                          int32_t* Enabled, int32_t* Checked, int32_t* Visible, std::string* Caption,
                          std::string* ImageFile) override;

  std::string ModuleName;

 private:
  struct LessNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, TCommandHandler, LessNoCase> CommandList;
};

class TProcessControl : public TInterfacedObjectNoRef<IProcessControl> {
 public:
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  HRESULT PreProcess(IServerDocument* Document, const std::string& Parameters) override;
  HRESULT PostProcess(IServerDocument* Document, const std::string& Parameters) override;
  HRESULT GetProcessDepth(int32_t* Depth) override;
  HRESULT SetProcessDepth(int32_t ADepth) override;
  int32_t Depth = 0;
};

// ---- Server module ----

class TServerModule : public IServerModule, public IOptionsPageProvider {
 public:
  TServerModule(IClient* AClient, const std::string& Name);
  virtual ~TServerModule();
  TServerModule(const TServerModule&) = delete;
  TServerModule& operator=(const TServerModule&) = delete;

  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  HRESULT Idle() override;
  HRESULT ReceiveNotification(IInterface* Notification) override;
  HRESULT CreateDocument(const std::string& Kind, const std::string& FileName, IServerDocument** Document) override;
  HRESULT DestroyDocument(IServerDocument* Document) override;
  HRESULT GetClient(IClient** AClient) override;
  HRESULT GetCommandLauncher(ICommandLauncher** Launcher) override;
  HRESULT GetDocumentCount(int32_t* Count) override;
  HRESULT GetDocument(int32_t Index, IServerDocument** Document) override;
  HRESULT GetModuleHandle(HandleValue* Handle) override;
  HRESULT GetModuleName(std::string* Name) override;
  HRESULT GetProcessControl(IProcessControl** Control) override;
  HRESULT GetViewCount(int32_t* Count) override;
  HRESULT GetView(int32_t Index, IServerView** View) override;
  HRESULT CreateOptionsView(const std::string& Name, IServerView** View) override;
  HRESULT RemoveView(IServerView* View) override;
  HRESULT AddView(IServerView* View) override;
  HRESULT CreateDocumentEx(const std::string& Kind, const std::string& FileName, int32_t Flag,
                           IServerDocument** Document) override;

  // IOptionsPageProvider: the page of a registered options form class; none in this plug-in.
  HRESULT CreateOptionsPage(const std::string& Name, IOptionsPage** Page) override;
  HRESULT BeginOptionsPages() override { return S_OK; }
  HRESULT EndOptionsPages() override { return S_OK; }

  TCommandLauncher& GetLauncher() { return *CommandLauncher; }

 protected:
  // Each plug-in supplies its documents (none here).
  virtual IPtr<IServerDocument> CreateServerDocument(const std::string& Kind, const std::string& FileName,
                                                     bool Flag) = 0;
  virtual IPtr<IServerDocument> NewServerDocument(const std::string& Kind, const std::string& FileName, bool Flag);
  virtual void RegisterCommands() {}
  // The options form of a document options view; the base has none.
  virtual vcl::TCustomForm* CreateOptionsForm(const std::string& Name);

  IClient* Client;  // kept without a reference of its own
  std::vector<IPtr<IServerDocument>> Documents;
  std::string ModuleName;
  std::vector<IPtr<IServerView>> Views;
  std::vector<std::string> OptionsPages;
  std::unique_ptr<TCommandLauncher> CommandLauncher;
  std::unique_ptr<TProcessControl> ProcessControl;

 private:
  // References taken while the object is constructed must not free it.
  uint32_t Refs = 1;
};

// Hooks other units fill: the recent-expression lists made and freed with the server module,
// and the class library's application window and idle processing.
extern void (*RecentExpressionsCreateHook)();
extern void (*RecentExpressionsReleaseHook)();
extern void (*ApplicationHandleHook)(HandleValue Handle);
// Whether a message waits in the class library's queue (looked at, not taken).
extern bool (*ApplicationMessageWaitingHook)();
// Posts the user message (WM_USER) to the application window.
extern void (*ApplicationPostUserMessageHook)();
extern void (*ApplicationIdleHook)();
// The class library's wrappers of forms for the host: an options page around a new form of a
// registered class, and a document options view around an options form.
extern IPtr<IOptionsPage> (*CreateOptionsPageHook)(const std::string& FormClass);
extern IPtr<IServerView> (*CreateDocumentOptionsViewHook)(vcl::TCustomForm* Form);
