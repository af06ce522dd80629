// Fixture of the PCB editor tests: a server module on a fake client and a temporary folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeClient.h"
#include "PcbModel.h"
#include "hostapi/ExternalForm.h"
#include "hostapi/Pcb.h"

extern "C" {
// Entry points of the module under test, declared here with C linkage.
HRESULT PcbServerFactory(IClient* Client, IServerModule** Server);
HRESULT PcbApi_CreatePainter(IInterface** Painter);
HRESULT PcbApi_Export_ToPainter_ByHandle(IInterface* Painter, HandleValue Handle);
size_t PcbEditor_GetLastError(char* Buffer, size_t BufferLength);
int PcbEditor_RenderLibrary(const char* Library, const char* OutDir, char* Error, size_t ErrorLength);
}

// Each test gets a fresh temporary folder and a new server module on a FakeClient; pcb is that
// module's PCB interface, and the helpers below all go through it.
class PcbEditorTest : public ::testing::Test {
 public:
  std::filesystem::path dir;
  FakeClient client;
  IPtr<IServerModule> module;
  IPtr<IPCB_ServerInterface> pcb;

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pcbeditor_test_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why tmpl.data() is passed and dir is taken
    // from tmpl afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    ASSERT_EQ(PcbServerFactory(&client, module.put()), S_OK);
    pcb = Supports<IPCB_ServerInterface>(module);
    ASSERT_TRUE(pcb);
  }
  void TearDown() override {
    // The client's view and the pcb interface are cleared before module is released.
    client.currentView = nullptr;
    pcb = nullptr;
    module = nullptr;
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing in TearDown.
    std::filesystem::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  IPtr<IServerDocument> Open(const std::string& path) {
    IPtr<IServerDocument> doc;
    OleCheck(module->CreateDocument("PCBLIB", path, doc.put()), "CreateDocument");
    return doc;
  }
  IPtr<IPCB_Library> Library(const std::string& path) {
    IPtr<IPCB_Library> lib;
    OleCheck(pcb->GetLibraryByPath(path, lib.put()), "GetLibraryByPath");
    return lib;
  }
  static std::string LastError() {
    char buf[1024];
    PcbEditor_GetLastError(buf, sizeof buf);
    return buf;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // ASSERT macros cannot be used in a function that returns a value, so EXPECT_TRUE reports the
  // failure and a null pointer is returned when the primitive lacks T.
  template <class T>
  IPtr<T> Create(int32_t kind) {
    IPtr<IPCB_Primitive> p;
    OleCheck(pcb->CreatePrimitive(kind, 0, 0, p.put()), "CreatePrimitive");
    IPtr<T> t = Supports<T>(p);
    EXPECT_TRUE(t);
    return t;
  }
  IPtr<IPCB_LibComponent> NewComponent(const std::string& name) {
    IPtr<IPCB_LibComponent> c;
    OleCheck(pcb->CreateLibComponent(c.put()), "CreateLibComponent");
    OleCheck(c->SetName(name), "SetName");
    return c;
  }
  // Names in index order from GetComponent, for comparing a library's contents.
  std::vector<std::string> Names(IPCB_Library* lib) {
    std::vector<std::string> out;
    int32_t n = 0;
    OleCheck(lib->GetComponentCount(&n));
    for (int32_t i = 0; i < n; ++i) {
      IPtr<IPCB_LibComponent> c;
      OleCheck(lib->GetComponent(i, c.put()));
      std::string s;
      OleCheck(c->GetName(&s));
      out.push_back(s);
    }
    return out;
  }
};
