/*
 * Builds the plug-in's server module. The exported factory creates the module, and the module's
 * constructor registers the two host commands with the launcher, so the commands exist once the
 * host holds the module.
 */
#include "Main.h"

#include "Commands.h"

TPatternsmithServerModule::TPatternsmithServerModule(IClient* AClient) : TServerModule(AClient, "Patternsmith") {
  GetLauncher().RegisterCommand("PCBLibCreate", PCBLibCreate);
  GetLauncher().RegisterCommand("BatchPCBLibCreate", BatchPCBLibCreate);
}

IPtr<IServerDocument> TPatternsmithServerModule::CreateServerDocument(const std::string&, const std::string&, bool) {
  return {};
}

extern "C" __attribute__((visibility("default"))) HRESULT ServerFactory(IClient* Client,
                                                                         IServerModule** ServerModule) {
  if (!ServerModule) return E_POINTER;
  *ServerModule = nullptr;
  try {
    auto* Module = new TPatternsmithServerModule(Client);
    Module->AddRef();
    *ServerModule = Module;
    return S_OK;
  } catch (...) {
    // Any exception from construction becomes the host's error code, and the out pointer stays
    // null.
    return SafecallException();
  }
}
