// A PCB editor of the tests' own: documents that remember their path and save a marker file.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

#include "hostapi/Client.h"
#include "hostapi/Pcb.h"

namespace {

// Counts NotifyClosing calls across all documents. FakeEditor_ClosedCount reads it.
std::atomic<int> g_Closed{0};

// Null out returns E_POINTER. Otherwise p is stored in *out and, when p is not null, gains one
// reference for the caller. A null p still returns S_OK.
template <class T>
HRESULT Out(T* p, T** out) {
  if (!out) return E_POINTER;
  *out = p;
  if (p) p->AddRef();
  return S_OK;
}

class FakeModule;

// Reference counting starts at zero. Out gives the caller the first reference, and the last
// Release deletes the document.
class FakeDoc final : public IServerDocument {
 public:
  FakeDoc(FakeModule* m, std::string path) : module_(m), path_(std::move(path)) {}
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    // Both accepted interfaces return the same pointer. Any other interface yields null and
    // E_NOINTERFACE.
    if (iid == IInterface::IID || iid == IServerDocument::IID) {
      *obj = static_cast<IServerDocument*>(this);
      AddRef();
      return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t r = --refs_;
    if (!r) delete this;
    return r;
  }
  HRESULT GetFileName(std::string* f) override {
    *f = path_;
    return S_OK;
  }
  HRESULT GetKind(std::string* k) override {
    *k = "PCBLIB";
    return S_OK;
  }
  HRESULT GetModified(int32_t* m) override {
    *m = 0;
    return S_OK;
  }
  HRESULT SetModified(int32_t) override { return S_OK; }
  // The name argument is ignored. The file at the creation path is overwritten with a single
  // marker line, not with library data.
  HRESULT DoFileSave(const std::string&) override {
    std::ofstream(path_) << "saved\n";
    return S_OK;
  }
  HRESULT DoFileLoad() override { return S_OK; }
  HRESULT GetViewCount(int32_t* c) override {
    *c = 0;
    return S_OK;
  }
  HRESULT GetView(int32_t, IServerView** v) override {
    *v = nullptr;
    return E_INVALIDARG;
  }
  // DestroyDocument of the module ends here. The count is the only effect of closing.
  HRESULT NotifyClosing() override {
    ++g_Closed;
    return S_OK;
  }
  // Defined after FakeModule, because Out needs its full type to call AddRef.
  HRESULT GetServerModule(IServerModule** m) override;

 private:
  // No reference is held on the module. GetServerModule adds one for each caller.
  FakeModule* module_;
  std::string path_;
  std::atomic<uint32_t> refs_{0};
};

// One object serves both the server module and the PCB server interface, with a single reference
// count.
class FakeModule final : public IServerModule, public IPCB_ServerInterface {
 public:
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (iid == IInterface::IID || iid == IServerModule::IID) {
      *obj = static_cast<IServerModule*>(this);
    } else if (iid == IPCB_ServerInterface::IID) {
      *obj = static_cast<IPCB_ServerInterface*>(this);
    } else {
      *obj = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t r = --refs_;
    if (!r) delete this;
    return r;
  }
  HRESULT Idle() override { return S_OK; }
  HRESULT ReceiveNotification(IInterface*) override { return S_OK; }
  HRESULT CreateDocument(const std::string& kind, const std::string& file, IServerDocument** d) override {
    // The kind is ignored. The new document starts at zero references, and Out gives the caller
    // its first.
    return Out<IServerDocument>(new FakeDoc(this, file), d);
  }
  // The document is neither released nor deleted. It is only told that it is closing.
  HRESULT DestroyDocument(IServerDocument* d) override { return d->NotifyClosing(); }
  HRESULT GetClient(IClient** c) override {
    *c = nullptr;
    return S_OK;
  }
  HRESULT GetCommandLauncher(ICommandLauncher** l) override {
    *l = nullptr;
    return S_OK;
  }
  HRESULT GetDocumentCount(int32_t* c) override {
    *c = 0;
    return S_OK;
  }
  HRESULT GetDocument(int32_t, IServerDocument** d) override {
    *d = nullptr;
    return E_INVALIDARG;
  }
  HRESULT GetModuleHandle(HandleValue* h) override {
    *h = 0;
    return S_OK;
  }
  HRESULT GetModuleName(std::string* n) override {
    *n = "PCB";
    return S_OK;
  }
  HRESULT GetProcessControl(IProcessControl** c) override {
    *c = nullptr;
    return S_OK;
  }
  HRESULT GetViewCount(int32_t* c) override {
    *c = 0;
    return S_OK;
  }
  HRESULT GetView(int32_t, IServerView** v) override {
    *v = nullptr;
    return E_INVALIDARG;
  }
  HRESULT CreateOptionsView(const std::string&, IServerView** v) override {
    *v = nullptr;
    return S_OK;
  }
  HRESULT RemoveView(IServerView*) override { return S_OK; }
  HRESULT AddView(IServerView*) override { return S_OK; }
  HRESULT CreateDocumentEx(const std::string& k, const std::string& f, int32_t, IServerDocument** d) override {
    return CreateDocument(k, f, d);
  }
  // IPCB_ServerInterface: nothing the host tests draw.
  HRESULT CreatePrimitive(int32_t, int32_t, int32_t, IPCB_Primitive** p) override {
    *p = nullptr;
    return E_FAIL;
  }
  HRESULT CreateLibComponent(IPCB_LibComponent** c) override {
    *c = nullptr;
    return E_FAIL;
  }
  HRESULT DestroyLibComponent(IPCB_LibComponent*) override { return S_OK; }
  HRESULT GetLibraryByPath(const std::string&, IPCB_Library** l) override {
    *l = nullptr;
    return S_OK;
  }
  HRESULT GetCurrentLibrary(IPCB_Library** l) override {
    *l = nullptr;
    return S_OK;
  }
  HRESULT CreateContour(IPCB_Contour** c) override {
    *c = nullptr;
    return E_FAIL;
  }

 private:
  std::atomic<uint32_t> refs_{0};
};

HRESULT FakeDoc::GetServerModule(IServerModule** m) { return Out<IServerModule>(module_, m); }

}  // namespace

// C linkage and default visibility keep this symbol's name unmangled and exported. The new module
// carries one reference, which goes to the caller.
extern "C" __attribute__((visibility("default"))) HRESULT PcbServerFactory(IClient*, IServerModule** Module) {
  return Out<IServerModule>(new FakeModule(), Module);
}

extern "C" __attribute__((visibility("default"))) int FakeEditor_ClosedCount() { return g_Closed.load(); }

// The library file is only opened, never read. Failure writes a message into err, cut to errLen,
// and returns -1. Success writes a fixed Component.svg into outDir and returns 1.
extern "C" __attribute__((visibility("default"))) int PcbEditor_RenderLibrary(const char* lib, const char* outDir,
                                                                              char* err, size_t errLen) {
  std::ifstream in(lib);
  if (!in) {
    std::snprintf(err, errLen, "Cannot read %s", lib);
    return -1;
  }
  std::ofstream(std::string(outDir) + "/Component.svg") << "<svg/>";
  return 1;
}
