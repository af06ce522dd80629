// Process-wide holders of the host's client and the module's own server module.
#pragma once
#include "hostapi/Client.h"

// Counted copy of the held client; empty while none is held.
IPtr<IClient> GetClient();
// Stores the client unchanged; the holder takes no reference (the host keeps it alive).
void SetClient(IClient* Client);
IPtr<IServerModule> GetServerModule();
void SetServerModule(IServerModule* Module);
// Window handle of the host's main window; 0 without a client.
HandleValue GetHostMainWindow();

// Base of interface objects that the host holds but that live exactly as long as their owner:
// adding and releasing references does nothing; the owner frees the object.
template <class Interface>
class TInterfacedObjectNoRef : public Interface {
 public:
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  virtual ~TInterfacedObjectNoRef() = default;
};
