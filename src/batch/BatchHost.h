// What the batch asks of the host beyond the client interface: test mode, host processes,
// the PCB server.
#pragma once
#include <string>

#include "hostapi/Client.h"
#include "hostapi/Pcb.h"

// The local-machine registry key "\Software\Corvane\TestMode" exists.
bool IsTestMode();
// Runs a host process by name with a parameter text; nothing happens without a host.
void RunHostProcess(const std::string& ProcessName, const std::string& Parameters);
// The PCB server, null until "PCB" was started.
IPtr<IPCB_ServerInterface> GetBatchPCBServer();
// Starts the host's "PCB" server; raises when the host can't.
void StartPCBServer();
