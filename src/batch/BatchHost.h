// What the batch asks of the host beyond the client interface: test mode, host processes,
// the PCB server.
#pragma once
#include <string>

#include "hostapi/Client.h"
#include "hostapi/Pcb.h"

// The local-machine registry key "\Software\Corvane\TestMode" exists.
bool BatchTestMode();
// The PCB server, null until "PCB" was started.
IPtr<IPCB_ServerInterface> GetBatchPCBServer();
// Starts the host's "PCB" server; raises when the host can't.
void StartPCBServer();
// A Yes/No question with the warning icon, on the host's desktop. Without a desktop nobody
// can answer: the question goes to standard error and the answer is No, which keeps
// existing files.
bool BatchAskYesNo(const std::string& Text, const std::string& Caption);
// Asks the PCB editor to keep only the component being built in memory and to write each
// finished one out ahead of saving; False when the editor does not offer it.
bool StreamLibraryComponents(const IPtr<IPCB_Library>& Library);
// Why footprints the library wrote out ahead of saving never reached its file (a full disk);
// empty while none were lost, or when the editor can't tell.
std::string LibraryWriteFailure(const IPtr<IPCB_Library>& Library);
// Whether the file at Path is a whole library document the PCB editor reads; False too when
// the editor is not loaded to tell.
bool IsLibraryDocument(const std::string& Path);
