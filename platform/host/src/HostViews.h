// Documents and views of the host's own (text documents, the task panel), held by a server
// module of the host, and the host's navigation object.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Com.h"
#include "hostapi/Client.h"
#include "pcbhost/Host.h"

namespace pcbhost {

// Needed because each view holds a pointer to the document type defined further down.
class HostDocument;

// What the host does with documents and views, one line each ("show F", "activate F/V",
// "handle F LINK", "execute LINK", "update V", "before replace F", "after replace F").
using HostEventSink = std::function<void(const std::string& Event)>;

// One view of a host document, built from its view spec; events go to the document's sink.
class HostDocumentView final : public RefCounted<IServerView, IActivatableView> {
 public:
  HostDocumentView(HostDocument* Doc, HostViewSpec Spec, HostEventSink Events);
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  HRESULT GetViewName(std::string* Name) override;
  HRESULT GetOwnerDocument(IServerDocument** Document) override;
  HRESULT GetParameters(std::string* Parameters) override;
  HRESULT UpdateView() override;
  HRESULT Activated() override;
  // Called by the owning document's destructor; afterwards the view has no owner.
  void Orphan() { doc_ = nullptr; }

 private:
  // Non-owning back pointer, null once orphaned.
  HostDocument* doc_;
  HostViewSpec spec_;
  // May be empty, in which case the view reports nothing.
  HostEventSink events_;
};

// A host document that answers from its spec; the navigation and link interfaces are exposed only
// when the spec's flags allow.
class HostDocument final : public RefCounted<IServerDocument, INavigableDocument, ILinkHandler> {
 public:
  HostDocument(HostDocumentSpec Spec, IServerModule* Module, HostEventSink Events);
  ~HostDocument() override;
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  // IServerDocument
  HRESULT GetFileName(std::string* FileName) override;
  HRESULT GetKind(std::string* Kind) override;
  HRESULT GetModified(int32_t* Modified) override;
  // Saving, loading and the modified flag are accepted and ignored.
  HRESULT SetModified(int32_t) override { return S_OK; }
  HRESULT DoFileSave(const std::string&) override { return S_OK; }
  HRESULT DoFileLoad() override { return S_OK; }
  HRESULT GetViewCount(int32_t* Count) override;
  HRESULT GetView(int32_t Index, IServerView** View) override;
  HRESULT NotifyClosing() override { return S_OK; }
  HRESULT GetServerModule(IServerModule** Module) override;
  HRESULT BeforeFileReplace() override;
  HRESULT AfterFileReplace() override;
  // INavigableDocument
  HRESULT GetCurrentLink(std::string* Link) override;
  HRESULT AcceptsLink(const std::string& Link, int32_t* Accepts) override;
  // ILinkHandler
  HRESULT HandleLink(const std::string& Link, int32_t* Handled) override;

  // Used by views to name the document in their activate events.
  const std::string& FileName() const { return spec_.FileName; }
  // Called by the module when it destroys the document or is itself destroyed.
  void ModuleGone() { module_ = nullptr; }

 private:
  HostDocumentSpec spec_;
  // Non-owning, null after ModuleGone.
  IServerModule* module_;
  HostEventSink events_;
  // The document owns one reference to each view, in spec order; GetView indexes into this list.
  std::vector<IPtr<HostDocumentView>> views_;
};

// The server module of the host's own documents ("HostDocuments").
class HostDocumentModule final : public RefCounted<IServerModule> {
 public:
  // The client pointer is stored as given and handed out by GetClient; nothing here adds a
  // reference to it.
  explicit HostDocumentModule(IClient* Client) : client_(Client) {}
  ~HostDocumentModule() override;
  // The only way documents enter the module; they are counted and indexed in the order they were
  // added.
  IPtr<HostDocument> Add(const HostDocumentSpec& Spec, HostEventSink Events);
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  HRESULT Idle() override { return S_OK; }
  HRESULT ReceiveNotification(IInterface*) override { return S_OK; }
  HRESULT CreateDocument(const std::string&, const std::string&, IServerDocument** Document) override;
  HRESULT DestroyDocument(IServerDocument* Document) override;
  HRESULT GetClient(IClient** Client) override { return HandOut(client_, Client); }
  // Hands out no launcher, process control or view; the module has none of these.
  HRESULT GetCommandLauncher(ICommandLauncher** Launcher) override { return HandOut<ICommandLauncher, ICommandLauncher>(nullptr, Launcher); }
  HRESULT GetDocumentCount(int32_t* Count) override;
  HRESULT GetDocument(int32_t Index, IServerDocument** Document) override;
  HRESULT GetModuleHandle(HandleValue* Handle) override;
  HRESULT GetModuleName(std::string* Name) override;
  HRESULT GetProcessControl(IProcessControl** Control) override { return HandOut<IProcessControl, IProcessControl>(nullptr, Control); }
  HRESULT GetViewCount(int32_t* Count) override;
  HRESULT GetView(int32_t, IServerView** View) override { return HandOut<IServerView, IServerView>(nullptr, View); }
  HRESULT CreateOptionsView(const std::string&, IServerView** View) override { return HandOut<IServerView, IServerView>(nullptr, View); }
  // Views added or removed through the module are ignored.
  HRESULT RemoveView(IServerView*) override { return S_OK; }
  HRESULT AddView(IServerView*) override { return S_OK; }
  HRESULT CreateDocumentEx(const std::string&, const std::string&, int32_t, IServerDocument** Document) override;

 private:
  IClient* client_;
  // Holds one reference to each document until DestroyDocument or the module's destructor.
  std::vector<IPtr<HostDocument>> docs_;
};

// The host's navigation: workspace names in links resolved, links split, executed links kept.
class HostNavigation final : public RefCounted<INavigationSystem> {
 public:
  // Names: the workspace path registered under a name; Execute: records an executed link.
  HostNavigation(std::function<std::string(const std::string&)> WorkspacePath,
                 std::function<void(const std::string&)> Execute)
      : path_(std::move(WorkspacePath)), execute_(std::move(Execute)) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override;
  HRESULT ResolveLink(const std::string& Link, std::string* Resolved) override;
  HRESULT SplitLink(const std::string& Link, std::string* Scheme, std::string* Path, std::string* Rest) override;
  HRESULT ExecuteLink(int32_t Reserved, std::string* Link, IInterface** Result, int32_t* Handled) override;

 private:
  // May be empty, and then ResolveLink leaves every placeholder as written.
  std::function<std::string(const std::string&)> path_;
  // May be empty, and then ExecuteLink still reports the link as handled.
  std::function<void(const std::string&)> execute_;
};

}  // namespace pcbhost
