// A plug-in module of the tests' own: the runtime's server module with commands that succeed,
// raise, or show a message dialog, loaded by pcbhost the way it loads the real module.
#include <fstream>
#include <stdexcept>

#include "RT_ServerImplementation.h"
#include "Rt_Param.h"
#include "Rt_Util.h"

namespace {
class TTestServerModule : public TServerModule {
 public:
  explicit TTestServerModule(IClient* C) : TServerModule(C, "TestModule") {
    // Writes the Text parameter into the file named by File.
    GetLauncher().RegisterCommand("WriteMarker", [](int32_t, const std::string& Params) {
      TParameterList L;
      L.Parse(Params);
      std::string File, Text;
      L.GetValue("File", File);
      L.GetValue("Text", Text);
      std::ofstream(File) << Text;
    });
    GetLauncher().RegisterCommand("Raise", [](int32_t, const std::string&) {
      throw std::runtime_error("The package list is damaged");
    });
    GetLauncher().RegisterCommand("Dialog", [](int32_t, const std::string& Params) {
      int r = ShowDialogWithCaption("IPC Patternsmith", "Invalid data on page, please review it...",
                                    TDialogKind::Warning, DialogButton::Yes | DialogButton::No);
      // Prints the dialog's result to stdout as "answer N".
      std::fprintf(stdout, "answer %d\n", r);
    });
    GetLauncher().RegisterCommand("WriteOption", [](int32_t, const std::string& Params) {
      TParameterList L;
      L.Parse(Params);
      std::string Value;
      L.GetValue("Value", Value);
      // Without a client in the holder, the option is neither written nor read.
      if (IPtr<IClient> C = ::GetClient()) {
        IPtr<IOptionsManager> M;
        OleCheck(C->GetOptionsManager(M.put()));
        IPtr<IOptionsWriter> W;
        OleCheck(M->GetOptionsWriter("Patternsmith", W.put()));
        OleCheck(W->WriteString("Configuration", "Last Generator Used", Value));
      }
    });
    GetLauncher().RegisterCommand("ReadOption", [](int32_t, const std::string&) {
      // "(none)" serves both as the value printed without a client and as the reader's default
      // when the key is absent.
      std::string Value = "(none)";
      if (IPtr<IClient> C = ::GetClient()) {
        IPtr<IOptionsManager> M;
        OleCheck(C->GetOptionsManager(M.put()));
        IPtr<IOptionsReader> R;
        OleCheck(M->GetOptionsReader("Patternsmith", nullptr, R.put()));
        OleCheck(R->ReadString("Configuration", "Last Generator Used", "(none)", &Value));
      }
      std::fprintf(stdout, "option %s\n", Value.c_str());
    });
  }

 protected:
  IPtr<IServerDocument> CreateServerDocument(const std::string&, const std::string&, bool) override { return {}; }
};
}  // namespace

// C linkage and default visibility export ServerFactory under this plain name, so pcbhost can find
// it in the shared library the same way it finds the real module's.
extern "C" __attribute__((visibility("default"))) HRESULT ServerFactory(IClient* Client, IServerModule** Module) {
  if (!Module) return E_POINTER;
  *Module = nullptr;
  try {
    auto* M = new TTestServerModule(Client);
    // The caller receives the single reference taken here; the tests take it over with
    // IPtr::Attach.
    M->AddRef();
    *Module = M;
    return S_OK;
  } catch (...) {
    // Any exception from construction becomes an HRESULT here, leaving *Module null.
    return SafecallException();
  }
}
