// A host client with only what the PCB editor asks of it: the current view.
#pragma once
#include <atomic>

#include "hostapi/Client.h"

// Only GetCurrentView and GetInteractive answer with data; every other host request returns
// E_FAIL, so an editor path that reaches one of them shows up in the test as a failed call.
class FakeClient final : public IClient {
 public:
  IPtr<IServerView> currentView;

  uint32_t AddRef() override { return ++refs_; }
  // The count starts at 1, and reaching zero frees nothing: Release only reports the new count.
  uint32_t Release() override { return --refs_; }  // lives on the test's stack
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // Only the base interface and IClient are answered; any other identifier leaves *obj null and
    // returns E_NOINTERFACE.
    if (iid != IInterface::IID && iid != IClient::IID) return E_NOINTERFACE;
    *obj = static_cast<IClient*>(this);
    AddRef();
    return S_OK;
  }
  // Hands out the view the test placed in currentView with one added reference for the caller.
  // When none is set, it gives null with S_OK, which the editor reads as no focused document.
  HRESULT GetCurrentView(IServerView** view) override {
    *view = currentView.get();
    if (*view) (*view)->AddRef();
    return S_OK;
  }
  HRESULT CloseDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT GetApplicationHandle(HandleValue*) override { return E_FAIL; }
  HRESULT GetServerModuleCount(int32_t*) override { return E_FAIL; }
  HRESULT GetDocumentByPath(const std::string&, IServerDocument**) override { return E_FAIL; }
  HRESULT GetMainWindowHandle(HandleValue*) override { return E_FAIL; }
  HRESULT GetShellServices(IShellServices**) override { return E_FAIL; }
  HRESULT GetServerModule(int32_t, IServerModule**) override { return E_FAIL; }
  HRESULT GetServerModuleByName(const std::string&, IServerModule**) override { return E_FAIL; }
  HRESULT GetImmediateDestroy(int32_t*) override { return E_FAIL; }
  HRESULT OpenDocument(const std::string&, const std::string&, IServerDocument**) override { return E_FAIL; }
  HRESULT StartServer(const std::string&, int32_t*) override { return E_FAIL; }
  HRESULT ShowDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT SaveDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT GetContextHelpFile(const std::string&, std::string*) override { return E_FAIL; }
  HRESULT GetUIFont(int32_t, UIFontInfo*) override { return E_FAIL; }
  HRESULT GetNavigationSystem(INavigationSystem**) override { return E_FAIL; }
  HRESULT GetOptionsManager(IOptionsManager**) override { return E_FAIL; }
  // The host always reports 0 here, with S_OK.
  HRESULT GetInteractive(int32_t* i) override {
    *i = 0;
    return S_OK;
  }

 private:
  std::atomic<uint32_t> refs_{1};
};
