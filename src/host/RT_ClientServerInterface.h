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
