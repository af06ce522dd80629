/*
 * Implements the module's side of the host's interfaces. TServerModule is the root object the host
 * holds; it owns a TCommandLauncher that maps command names to procedures and state procedures, a
 * TProcessControl that keeps a process depth, and the lists of documents, views and option page
 * names. Host calls that can fail run their body through SafeCall. SafecallException, called from
 * inside a catch, keeps the exception in flight per thread, stores its text as the thread's error
 * information and in the host's ErrorInfo_Set when the process exports it, and answers
 * E_UNEXPECTED. Optional parts of the module plug in through the function-pointer hooks at the
 * top, and every use checks its hook for null first.
 */
#include "RT_ServerImplementation.h"

#include <dlfcn.h>

#include <exception>

// Each hook is null until assigned; an unset hook simply skips its step.
void (*RecentExpressionsCreateHook)() = nullptr;
void (*RecentExpressionsReleaseHook)() = nullptr;
void (*ApplicationHandleHook)(HandleValue Handle) = nullptr;
bool (*ApplicationMessageWaitingHook)() = nullptr;
void (*ApplicationPostUserMessageHook)() = nullptr;
void (*ApplicationIdleHook)() = nullptr;
IPtr<IOptionsPage> (*CreateOptionsPageHook)(const std::string& FormClass) = nullptr;
IPtr<IServerView> (*CreateDocumentOptionsViewHook)(vcl::TCustomForm* Form) = nullptr;
void (*SafeCallErrorHook)(const std::exception* E) = nullptr;

// ---- Error information ----

namespace {
// Error text is kept per thread, so a failure on one thread can't overwrite what another is about
// to report; t_Set tells a stored empty description apart from none.
thread_local std::string t_Source, t_Description;
thread_local bool t_Set = false;

// Only its address is used: dladdr maps it to this shared object, which gives the module's file
// name and load base.
char ModuleAnchor;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameTextNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}
}  // namespace

std::string GetModuleFileNameOnly() {
  Dl_info info{};
  // Only the part after the last '/' is kept, e.g. "/opt/x/libmod.so" gives "libmod.so"; the
  // result is empty when dladdr can't place the address.
  if (dladdr(&ModuleAnchor, &info) == 0 || !info.dli_fname) return {};
  std::string p = info.dli_fname;
  auto pos = p.rfind('/');
  return pos == std::string::npos ? p : p.substr(pos + 1);
}

void SetModuleErrorInfo(const std::string& Description) {
  t_Source = GetModuleFileNameOnly();
  t_Description = Description;
  t_Set = true;
  // The host's error information; a module outside a host keeps only its own copy.
  if (auto set = reinterpret_cast<ErrorInfo_Set_Proc>(dlsym(RTLD_DEFAULT, "ErrorInfo_Set")))
    set(t_Source.c_str(), t_Description.c_str());
}

bool GetModuleErrorInfo(std::string& Source, std::string& Description) {
  // Both outputs are cleared when this thread stored nothing, so values the caller passed in never
  // come back as error information.
  Source = t_Set ? t_Source : std::string();
  Description = t_Set ? t_Description : std::string();
  return t_Set;
}

namespace {
// Kept through a pointer that is never freed: handlers that end while the process is ending,
// after the thread's storage went, still find it.
thread_local std::exception_ptr* t_BoundaryException = nullptr;
}  // namespace

bool IsBoundaryException(const std::exception_ptr& E) noexcept {
  // True only for the same exception object SafecallException last stored on this thread; a null E
  // or no holder gives False.
  return E && t_BoundaryException && E == *t_BoundaryException;
}
void ForgetBoundaryException() noexcept {
  // Clears the stored exception but keeps the holder for reuse by the next call.
  if (t_BoundaryException) *t_BoundaryException = nullptr;
}

HRESULT SafecallException() noexcept {
  try {
    // The holder is allocated once per thread and then reused.
    if (!t_BoundaryException) t_BoundaryException = new std::exception_ptr;
    *t_BoundaryException = std::current_exception();
    try {
      // Rethrowing is how the exception's type is found, so this must run inside a catch block; a
      // bare throw with no exception in flight calls std::terminate.
      throw;
    } catch (const std::exception& e) {
      SetModuleErrorInfo(e.what());
      if (SafeCallErrorHook) SafeCallErrorHook(&e);
    } catch (...) {
      // Not one of the module's own exceptions: the thread's error information stays as it is.
      if (SafeCallErrorHook) SafeCallErrorHook(nullptr);
    }
  } catch (...) {
    // Storing the information failed (out of memory): the status still reaches the host.
  }
  // The status is E_UNEXPECTED whatever was thrown; the detail travels only through the error
  // information and the hook.
  return E_UNEXPECTED;
}

// ---- Command launcher ----

bool TCommandLauncher::LessNoCase::operator()(const std::string& a, const std::string& b) const {
  // Compares byte by byte after ASCII upper-casing, as unsigned values; when one name is a prefix
  // of the other the shorter sorts first. Under this order "run" and "RUN" are equivalent and
  // "RUN" sorts before "run2".
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = UpperAscii(a[i]), y = UpperAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

HRESULT TCommandLauncher::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  // No AddRef is taken on the returned pointer, unlike in TServerModule::QueryInterface.
  if (iid == IInterface::IID || iid == ICommandLauncher::IID) {
    *obj = static_cast<ICommandLauncher*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}

void TCommandLauncher::RegisterCommand(const std::string& Name, TCommandProc Proc, TCommandStateProc StateProc) {
  CommandList.emplace(Name, TCommandHandler{std::move(Proc), std::move(StateProc)});
}

bool TCommandLauncher::IsRegistered(const std::string& Name) const { return CommandList.count(Name) != 0; }

std::vector<std::string> TCommandLauncher::CommandNames() const {
  std::vector<std::string> r;
  for (const auto& [name, h] : CommandList) r.push_back(name);
  return r;
}

HRESULT TCommandLauncher::LaunchCommand(const std::string& Command, const std::string& Parameters, int32_t Context,
                                        IServerView*) {
  return SafeCall([&] {
    auto it = CommandList.find(Command);
    // An unknown command, or one registered without a procedure, is ignored with no error of its
    // own.
    if (it == CommandList.end() || !it->second.Proc) return;
    it->second.Proc(Context, Parameters);
    // Refresh the host after the command.
    IPtr<IClient> C = ::GetClient();
    if (!C) return;
    IPtr<IServerView> View;
    OleCheck(C->GetCurrentView(View.put()), "Cannot get the current view");
    if (View) {
      OleCheck(View->UpdateView(), "Cannot update the current view");
      return;
    }
    IPtr<IShellServices> Shell;
    OleCheck(C->GetShellServices(Shell.put()), "Cannot get the shell services");
    if (!Shell) return;
    for (int32_t Pane = 1; Pane <= 3; ++Pane) OleCheck(Shell->SetStatusBarText(Pane, ""), "Status bar");
  });
}

HRESULT TCommandLauncher::GetCommandState(const std::string& Command, const std::string& Parameters,
                                          IServerView* View, int32_t* Enabled, int32_t* Checked, int32_t* Visible,
                                          std::string* Caption, std::string* ImageFile) {
  return SafeCall([&] {
    // The defaults are written before the lookup, so an unknown command, or one without a state
    // procedure, still reports Enabled and Visible as -1, Checked as 0 and empty texts; a state
    // procedure may change only some of them.
    if (Enabled) *Enabled = -1;
    if (Checked) *Checked = 0;
    if (Visible) *Visible = -1;
    if (Caption) Caption->clear();
    if (ImageFile) ImageFile->clear();
    auto it = CommandList.find(Command);
    if (it != CommandList.end() && it->second.StateProc)
      it->second.StateProc(Parameters, View, Enabled, Checked, Visible, Caption, ImageFile);
  });
}

// ---- Process control ----

HRESULT TProcessControl::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  if (iid == IInterface::IID || iid == IProcessControl::IID) {
    *obj = static_cast<IProcessControl*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}
HRESULT TProcessControl::PreProcess(IServerDocument*, const std::string&) {
  // Depth counts PreProcess calls not yet matched by PostProcess; SetProcessDepth overwrites the
  // count outright.
  ++Depth;
  return S_OK;
}
HRESULT TProcessControl::PostProcess(IServerDocument*, const std::string&) {
  --Depth;
  return S_OK;
}
HRESULT TProcessControl::SetProcessDepth(int32_t ADepth) {
  Depth = ADepth;
  return S_OK;
}
HRESULT TProcessControl::GetProcessDepth(int32_t* ADepth) {
  if (!ADepth) return E_POINTER;
  *ADepth = Depth;
  return S_OK;
}

// ---- Server module ----

TServerModule::TServerModule(IClient* AClient, const std::string& Name) : Client(AClient) {
  // The process-wide holders are set before the steps below, so the command registrations and
  // hooks run by the constructor can already reach the client and this module.
  SetClient(AClient);
  SetServerModule(this);
  try {
    ModuleName = Name;
    std::string N;
    // The name is read back through GetModuleName, so the launcher gets the same text the host is
    // given.
    GetModuleName(&N);
    CommandLauncher = std::make_unique<TCommandLauncher>(N);
    ProcessControl = std::make_unique<TProcessControl>();
    RegisterCommands();
    if (RecentExpressionsCreateHook) RecentExpressionsCreateHook();
    if (Client) {
      HandleValue App = 0;
      OleCheck(Client->GetApplicationHandle(&App), "Cannot get the application handle");
      if (ApplicationHandleHook) ApplicationHandleHook(App);
    }
    Refs = 0;  // the guard of construction ends; the factory hands out the first reference
  } catch (...) {
    // A constructor that throws gets no destructor, so the hook's cleanup runs here, with its own
    // errors swallowed so that the original exception is the one rethrown, and the module holder
    // is cleared.
    if (RecentExpressionsReleaseHook) {
      try {
        RecentExpressionsReleaseHook();
      } catch (...) {
      }
    }
    SetServerModule(nullptr);
    throw;
  }
}

TServerModule::~TServerModule() {
  try {
    if (RecentExpressionsReleaseHook) RecentExpressionsReleaseHook();
  } catch (...) {
    SafecallException();  // the lists could not be saved; the host still gets rid of the module
  }
  Views.clear();
  CommandLauncher.reset();
  Documents.clear();
  ProcessControl.reset();
  OptionsPages.clear();
  // The holder is cleared only while it still points at this module, so another module set
  // meanwhile stays in place.
  if (GetServerModule().get() == this) SetServerModule(nullptr);
}

HRESULT TServerModule::QueryInterface(const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  if (iid == IInterface::IID || iid == IServerModule::IID) {
    *obj = static_cast<IServerModule*>(this);
    // Both interfaces hand out this same object and each take one reference, balanced later by
    // Release.
    AddRef();
    return S_OK;
  }
  if (iid == IOptionsPageProvider::IID) {
    *obj = static_cast<IOptionsPageProvider*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

uint32_t TServerModule::AddRef() { return ++Refs; }

uint32_t TServerModule::Release() {
  uint32_t r = --Refs;
  if (r == 0) {
    // 1u << 30 is 1073741824, so AddRef and Release pairs made by the destructor's calls stay far
    // from zero.
    Refs = 1u << 30;  // references taken while destroying must not destroy again
    delete this;
  }
  return r;
}

HRESULT TServerModule::Idle() {
  return SafeCall([&] {
    // A waiting message wakes the application window's loop once the host's idle is done.
    if (ApplicationMessageWaitingHook && ApplicationMessageWaitingHook() && ApplicationPostUserMessageHook)
      ApplicationPostUserMessageHook();
    if (ApplicationIdleHook) ApplicationIdleHook();
  });
}

HRESULT TServerModule::ReceiveNotification(IInterface*) { return S_OK; }

HRESULT TServerModule::CreateDocument(const std::string& Kind, const std::string& FileName,
                                      IServerDocument** Document) {
  // Flag -1 becomes true in NewServerDocument, as any nonzero Flag does.
  return CreateDocumentEx(Kind, FileName, -1, Document);
}

HRESULT TServerModule::CreateDocumentEx(const std::string& Kind, const std::string& FileName, int32_t Flag,
                                        IServerDocument** Document) {
  // The out pointer is cleared before the body, so a throw or an empty result leaves null for the
  // host.
  if (Document) *Document = nullptr;
  return SafeCall([&] {
    IPtr<IServerDocument> Doc = NewServerDocument(Kind, FileName, Flag != 0);
    if (!Doc) return;
    // The module keeps its own reference in Documents, while the host receives a separate one
    // through detach.
    Documents.push_back(Doc);
    if (Document) *Document = Doc.detach();
  });
}

IPtr<IServerDocument> TServerModule::NewServerDocument(const std::string& Kind, const std::string& FileName,
                                                       bool Flag) {
  return CreateServerDocument(Kind, FileName, Flag);
}

HRESULT TServerModule::DestroyDocument(IServerDocument* Document) {
  return SafeCall([&] {
    if (!Document) return;
    // The list entry is dropped only after NotifyClosing has been checked, and only the first
    // matching entry goes; a document not in the list is left alone.
    OleCheck(Document->NotifyClosing(), "The document refused to close");
    for (auto it = Documents.begin(); it != Documents.end(); ++it)
      if (it->get() == Document) {
        Documents.erase(it);
        break;
      }
  });
}

HRESULT TServerModule::GetClient(IClient** AClient) {
  if (!AClient) return E_POINTER;
  *AClient = Client;
  if (Client) Client->AddRef();
  return S_OK;
}

HRESULT TServerModule::GetCommandLauncher(ICommandLauncher** Launcher) {
  if (!Launcher) return E_POINTER;
  *Launcher = CommandLauncher.get();
  return S_OK;
}

HRESULT TServerModule::GetDocumentCount(int32_t* Count) {
  if (!Count) return E_POINTER;
  *Count = static_cast<int32_t>(Documents.size());
  return S_OK;
}

HRESULT TServerModule::GetDocument(int32_t Index, IServerDocument** Document) {
  if (Document) *Document = nullptr;
  return SafeCall([&] {
    // at() throws for an index outside 0..count-1; a negative Index wraps to a huge size_t and is
    // rejected the same way.
    IPtr<IServerDocument> D = Documents.at(static_cast<size_t>(Index));
    if (Document) *Document = D.detach();
  });
}

HRESULT TServerModule::GetModuleHandle(HandleValue* Handle) {
  if (!Handle) return E_POINTER;
  Dl_info info{};
  *Handle = dladdr(&ModuleAnchor, &info) ? reinterpret_cast<HandleValue>(info.dli_fbase) : 0;
  return S_OK;
}

HRESULT TServerModule::GetModuleName(std::string* Name) {
  if (!Name) return E_POINTER;
  return SafeCall([&] { *Name = ModuleName; });
}

HRESULT TServerModule::GetProcessControl(IProcessControl** Control) {
  if (!Control) return E_POINTER;
  *Control = ProcessControl.get();
  return S_OK;
}

HRESULT TServerModule::GetViewCount(int32_t* Count) {
  if (!Count) return E_POINTER;
  *Count = static_cast<int32_t>(Views.size());
  return S_OK;
}

HRESULT TServerModule::GetView(int32_t Index, IServerView** View) {
  if (View) *View = nullptr;
  return SafeCall([&] {
    IPtr<IServerView> V = Views.at(static_cast<size_t>(Index));
    if (View) *View = V.detach();
  });
}

vcl::TCustomForm* TServerModule::CreateOptionsForm(const std::string&) { return nullptr; }

HRESULT TServerModule::CreateOptionsView(const std::string& Name, IServerView** View) {
  if (View) *View = nullptr;
  return SafeCall([&] {
    vcl::TCustomForm* Form = CreateOptionsForm(Name);
    // Without a form or a hook, View stays null and no error is raised.
    if (!Form || !CreateDocumentOptionsViewHook) return;
    IPtr<IServerView> V = CreateDocumentOptionsViewHook(Form);
    if (View) *View = V.detach();
  });
}

HRESULT TServerModule::CreateOptionsPage(const std::string& Name, IOptionsPage** Page) {
  if (Page) *Page = nullptr;
  return SafeCall([&] {
    bool Registered = false;
    // Option page names match ignoring ASCII case; an unregistered name, or no hook, yields no
    // page and no error.
    for (const auto& n : OptionsPages) Registered = Registered || SameTextNoCase(n, Name);
    if (!Registered || !CreateOptionsPageHook) return;
    IPtr<IOptionsPage> P = CreateOptionsPageHook(Name);
    if (Page) *Page = P.detach();
  });
}

HRESULT TServerModule::RemoveView(IServerView* View) {
  return SafeCall([&] {
    for (auto it = Views.begin(); it != Views.end(); ++it)
      if (it->get() == View) {
        Views.erase(it);
        break;
      }
  });
}

HRESULT TServerModule::AddView(IServerView* View) {
  return SafeCall([&] {
    // A null view is not added; nothing checks for duplicates, so the same view added twice
    // appears twice.
    if (View) Views.push_back(IPtr<IServerView>(View));
  });
}
