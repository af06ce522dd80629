// The module's entry: the exported factory and the plug-in's server module.
#pragma once
#include "RT_ServerImplementation.h"

class TPatternsmithServerModule : public TServerModule {
 public:
  explicit TPatternsmithServerModule(IClient* AClient);

 protected:
  // The module has no documents of its own.
  IPtr<IServerDocument> CreateServerDocument(const std::string& Kind, const std::string& FileName,
                                             bool Flag) override;
};

extern "C" HRESULT ServerFactory(IClient* Client, IServerModule** ServerModule);
