/*
 * Implements the host's own server documents, their views, the module that holds them, and the
 * navigation object. HostDocumentModule creates each HostDocument through Add and keeps a
 * reference to it. Each document builds one HostDocumentView per view spec and keeps references to
 * those views. Views and documents point back at their owner through raw pointers, which Orphan
 * and ModuleGone clear when the owner goes. QueryInterface hides optional interfaces according to
 * flags in the spec, and each event is reported as one text line to the sink. HostNavigation
 * expands ${Name} placeholders through a workspace callback, splits links, and passes executed
 * links to a callback.
 */
#include "HostViews.h"

#include "pcbhost/IniData.h"

namespace pcbhost {

namespace {
// Shared QueryInterface body: Ifaces lists the interfaces that may be handed out, and self is cast
// to the first one whose IID equals iid.
template <class Self, class... Ifaces>
HRESULT QueryOf(Self* self, const GUID& iid, void** obj) {
  if (!obj) return E_POINTER;
  *obj = nullptr;
  bool found = false;
  ((iid == Ifaces::IID && !found ? (*obj = static_cast<Ifaces*>(self), found = true) : false), ...);
  if (!found) return E_NOINTERFACE;
  // On success the caller receives a pointer that holds its own reference.
  self->AddRef();
  return S_OK;
}
}  // namespace

// ---- Views ----

HostDocumentView::HostDocumentView(HostDocument* Doc, HostViewSpec Spec, HostEventSink Events)
    : doc_(Doc), spec_(std::move(Spec)), events_(std::move(Events)) {}

HRESULT HostDocumentView::QueryInterface(const GUID& iid, void** obj) {
  // The base identity is always answered with the IServerView subobject, so that every query for
  // IInterface on one view gives the same pointer.
  if (iid == IInterface::IID) return QueryOf<HostDocumentView, IServerView>(this, IServerView::IID, obj);
  // The class implements IActivatableView, but a spec with Activatable false hides it as if it
  // were absent.
  if (iid == IActivatableView::IID && !spec_.Activatable) {
    if (obj) *obj = nullptr;
    return E_NOINTERFACE;
  }
  return QueryOf<HostDocumentView, IServerView, IActivatableView>(this, iid, obj);
}

HRESULT HostDocumentView::GetViewName(std::string* Name) {
  if (!Name) return E_POINTER;
  *Name = spec_.Name;
  return S_OK;
}

HRESULT HostDocumentView::GetOwnerDocument(IServerDocument** Document) {
  // doc_ is null once the document has orphaned this view, so a view that outlives its document
  // has no owner to hand out.
  return HandOut<IServerDocument>(doc_, Document);
}

HRESULT HostDocumentView::GetParameters(std::string* Parameters) {
  if (!Parameters) return E_POINTER;
  *Parameters = spec_.Parameters;
  return S_OK;
}

HRESULT HostDocumentView::UpdateView() {
  if (events_) events_("update " + spec_.Name);
  return S_OK;
}

HRESULT HostDocumentView::Activated() {
  // An orphaned view reports an empty file name: for view "Tasks" the line reads "activate
  // /Tasks".
  if (events_) events_("activate " + (doc_ ? doc_->FileName() : std::string()) + "/" + spec_.Name);
  return S_OK;
}

// ---- Documents ----

HostDocument::HostDocument(HostDocumentSpec Spec, IServerModule* Module, HostEventSink Events)
    : spec_(std::move(Spec)), module_(Module), events_(std::move(Events)) {
  // Every view shares this document's event sink and gets a raw back pointer to this document; the
  // views themselves are held by reference.
  for (const auto& v : spec_.Views) views_.push_back(IPtr<HostDocumentView>(new HostDocumentView(this, v, events_)));
}

HostDocument::~HostDocument() {
  // Views can outlive the document while other references hold them, so their back pointers are
  // cleared to keep GetOwnerDocument and Activated from reaching a destroyed document.
  for (auto& v : views_) v->Orphan();
}

HRESULT HostDocument::QueryInterface(const GUID& iid, void** obj) {
  // As in the view, IInterface always resolves to the first base, IServerDocument.
  if (iid == IInterface::IID) return QueryOf<HostDocument, IServerDocument>(this, IServerDocument::IID, obj);
  // The spec switches off navigation and link handling separately, although the class always
  // implements both interfaces.
  if ((iid == INavigableDocument::IID && !spec_.Navigable) || (iid == ILinkHandler::IID && !spec_.HandlesLinks)) {
    if (obj) *obj = nullptr;
    return E_NOINTERFACE;
  }
  return QueryOf<HostDocument, IServerDocument, INavigableDocument, ILinkHandler>(this, iid, obj);
}

HRESULT HostDocument::GetFileName(std::string* FileName) {
  if (!FileName) return E_POINTER;
  *FileName = spec_.FileName;
  return S_OK;
}

HRESULT HostDocument::GetKind(std::string* Kind) {
  if (!Kind) return E_POINTER;
  *Kind = spec_.Kind;
  return S_OK;
}

// Always reports 0; SetModified ignores its argument, so the flag never changes.
HRESULT HostDocument::GetModified(int32_t* Modified) {
  if (!Modified) return E_POINTER;
  *Modified = 0;
  return S_OK;
}

HRESULT HostDocument::GetViewCount(int32_t* Count) {
  if (!Count) return E_POINTER;
  *Count = static_cast<int32_t>(views_.size());
  return S_OK;
}

HRESULT HostDocument::GetView(int32_t Index, IServerView** View) {
  if (!View) return E_POINTER;
  *View = nullptr;
  // Out-of-range indexes leave *View null.
  if (Index < 0 || static_cast<size_t>(Index) >= views_.size()) return E_INVALIDARG;
  return HandOut<IServerView>(views_[static_cast<size_t>(Index)].get(), View);
}

// module_ is null after the module has dropped this document or has been destroyed.
HRESULT HostDocument::GetServerModule(IServerModule** Module) { return HandOut(module_, Module); }

HRESULT HostDocument::BeforeFileReplace() {
  if (events_) events_("before replace " + spec_.FileName);
  return S_OK;
}

HRESULT HostDocument::AfterFileReplace() {
  if (events_) events_("after replace " + spec_.FileName);
  return S_OK;
}

HRESULT HostDocument::GetCurrentLink(std::string* Link) {
  if (!Link) return E_POINTER;
  *Link = spec_.CurrentLink;
  return S_OK;
}

// Gives -1 for yes and 0 for no. The test is a case-insensitive text prefix: with own link "x:/a",
// both "X:/A/b" and "x:/ab" give -1, and an empty own link accepts nothing.
HRESULT HostDocument::AcceptsLink(const std::string& Link, int32_t* Accepts) {
  if (!Accepts) return E_POINTER;
  // A navigable document takes its own link and the links below it.
  const std::string& own = spec_.CurrentLink;
  *Accepts = !own.empty() && Link.size() >= own.size() && SameTextAscii(Link.substr(0, own.size()), own) ? -1 : 0;
  return S_OK;
}

// Takes any link without consulting AcceptsLink. The link becomes the current link, so later
// GetCurrentLink and AcceptsLink calls use it. Handled may be null.
HRESULT HostDocument::HandleLink(const std::string& Link, int32_t* Handled) {
  if (events_) events_("handle " + spec_.FileName + " " + Link);
  spec_.CurrentLink = Link;
  if (Handled) *Handled = -1;
  return S_OK;
}

// ---- The module of the host's documents ----

HostDocumentModule::~HostDocumentModule() {
  // Documents can outlive the module while other references hold them, so each one drops its back
  // pointer first.
  for (auto& d : docs_) d->ModuleGone();
}

IPtr<HostDocument> HostDocumentModule::Add(const HostDocumentSpec& Spec, HostEventSink Events) {
  // The module keeps one reference in docs_, and the caller receives another.
  IPtr<HostDocument> d(new HostDocument(Spec, this, std::move(Events)));
  docs_.push_back(d);
  return d;
}

HRESULT HostDocumentModule::QueryInterface(const GUID& iid, void** obj) {
  if (iid == IInterface::IID) return QueryOf<HostDocumentModule, IServerModule>(this, IServerModule::IID, obj);
  // The module has only one interface, so any other IID fails inside QueryOf.
  return QueryOf<HostDocumentModule, IServerModule>(this, iid, obj);
}

// Documents come only from Add, so this hands out no document; the name and kind are ignored.
HRESULT HostDocumentModule::CreateDocument(const std::string&, const std::string&, IServerDocument** Document) {
  return HandOut<IServerDocument, IServerDocument>(nullptr, Document);
}

HRESULT HostDocumentModule::CreateDocumentEx(const std::string&, const std::string&, int32_t,
                                             IServerDocument** Document) {
  return HandOut<IServerDocument, IServerDocument>(nullptr, Document);
}

HRESULT HostDocumentModule::DestroyDocument(IServerDocument* Document) {
  for (auto it = docs_.begin(); it != docs_.end(); ++it)
    if (static_cast<IServerDocument*>(it->get()) == Document) {
      (*it)->ModuleGone();
      // Erasing drops the module's reference. The break is needed because the iterator is invalid
      // after the erase.
      docs_.erase(it);
      break;
    }
  return S_OK;
}

HRESULT HostDocumentModule::GetDocumentCount(int32_t* Count) {
  if (!Count) return E_POINTER;
  *Count = static_cast<int32_t>(docs_.size());
  return S_OK;
}

HRESULT HostDocumentModule::GetDocument(int32_t Index, IServerDocument** Document) {
  if (!Document) return E_POINTER;
  *Document = nullptr;
  if (Index < 0 || static_cast<size_t>(Index) >= docs_.size()) return E_INVALIDARG;
  return HandOut<IServerDocument>(docs_[static_cast<size_t>(Index)].get(), Document);
}

HRESULT HostDocumentModule::GetModuleHandle(HandleValue* Handle) {
  if (!Handle) return E_POINTER;
  *Handle = 0;
  return S_OK;
}

HRESULT HostDocumentModule::GetModuleName(std::string* Name) {
  if (!Name) return E_POINTER;
  *Name = "HostDocuments";
  return S_OK;
}

// The module itself lists no views; views are reached through each document.
HRESULT HostDocumentModule::GetViewCount(int32_t* Count) {
  if (!Count) return E_POINTER;
  *Count = 0;
  return S_OK;
}

// ---- Navigation ----

HRESULT HostNavigation::QueryInterface(const GUID& iid, void** obj) {
  if (iid == IInterface::IID) return QueryOf<HostNavigation, INavigationSystem>(this, INavigationSystem::IID, obj);
  return QueryOf<HostNavigation, INavigationSystem>(this, iid, obj);
}

// Example: if path_ maps "Proj" to "/w/p", then "${Proj}/a.txt" becomes "/w/p/a.txt". A name that
// yields an empty path keeps "${Proj}" as written, and a "${" with no later "}" is copied
// unchanged along with the rest of the link.
HRESULT HostNavigation::ResolveLink(const std::string& Link, std::string* Resolved) {
  if (!Resolved) return E_POINTER;
  // "${Name}" stands for the file the workspace registers under Name; an unknown name stays.
  std::string r;
  size_t pos = 0;
  while (pos < Link.size()) {
    size_t open = Link.find("${", pos);
    // The closing brace is searched for only after the "${", so a "}" that comes earlier stays
    // plain text.
    size_t close = open == std::string::npos ? std::string::npos : Link.find('}', open + 2);
    if (close == std::string::npos) {
      r += Link.substr(pos);
      break;
    }
    r += Link.substr(pos, open - pos);
    const std::string name = Link.substr(open + 2, close - open - 2);
    const std::string path = path_ ? path_(name) : std::string();
    // close - open + 1 covers the whole placeholder, from "$" through "}".
    r += path.empty() ? Link.substr(open, close - open + 1) : path;
    pos = close + 1;
  }
  *Resolved = r;
  return S_OK;
}

HRESULT HostNavigation::SplitLink(const std::string& Link, std::string* Scheme, std::string* Path,
                                  std::string* Rest) {
  if (!Scheme || !Path || !Rest) return E_POINTER;
  Scheme->clear();
  std::string body = Link;
  // A scheme is a letter followed by letters, digits, "+", "-" or "."; one letter is a drive.
  auto colon = Link.find(':');
  if (colon != std::string::npos && colon >= 2) {
    bool ok = true;
    for (size_t i = 0; i < colon && ok; ++i) {
      char c = Link[i];
      ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    }
    if (ok) {
      *Scheme = Link.substr(0, colon);
      body = Link.substr(colon + 1);
      // Only one leading "//" after the scheme is removed.
      if (body.rfind("//", 0) == 0) body.erase(0, 2);
    }
  }
  // Rest starts at the first "?" or "#" and keeps that character; it is empty when neither
  // appears.
  auto cut = body.find_first_of("?#");
  *Path = body.substr(0, cut);
  *Rest = cut == std::string::npos ? std::string() : body.substr(cut);
  return S_OK;
}

// Result is always null. Handled is set to 0 before the null check on Link, so a failed call
// leaves it at 0, and it becomes -1 once the link is passed on.
HRESULT HostNavigation::ExecuteLink(int32_t, std::string* Link, IInterface** Result, int32_t* Handled) {
  if (Result) *Result = nullptr;
  if (Handled) *Handled = 0;
  if (!Link) return E_POINTER;
  if (execute_) execute_(*Link);
  if (Handled) *Handled = -1;
  return S_OK;
}

}  // namespace pcbhost
