// The host executable's exported client functions, bound by name; a missing one gives a
// neutral result. Also the host's process runner and the options store access.
#pragma once
#include <cstdint>
#include <string>

#include "hostapi/Client.h"

// Binds the exports once (later calls do nothing); True once bound.
bool LoadClientAPI();
bool IsClientAPIBound();
// The running executable (the host); its exports are looked up here.
void* GetHostModuleHandle();

void GetClientInterface(IPtr<IClient>& Client);
bool GetPrefUseLuna();
bool GetPrefHideFloatingPanels();
void SetPrefHideFloatingPanels(bool Value);
// True without a host: links then open in the external browser.
bool GetUseExternalWebBrowser();
void RemoveSynchronize(IInterface* Item);
bool GetIntegratedHelpSystem();
bool GetUseSystemLocaleLanguage();
bool GetUseLocalizedDialogs();
std::string ExtractFileDirFromPath(const std::string& Path);
IPtr<IInterface> GetTranslationManager();
// Non-zero when the host changed Font.
int32_t UpdateFont(UIFontInfo& Font);
void SetErrorInfo(const std::string& Message, const std::string& Details, uintptr_t Address);
void ClearErrorInfo();
void HandleException(int32_t Value);
// The host's per-user settings folder ("/"-terminated); empty without the export.
std::string GetHostApplicationDataFolder();

// Hands the counts of a finished batch run to the host; nothing without the export.
void BatchFinished(const BatchRunSummary& Summary);

// A failed host call: What, ": " and the host's reason; Reason alone for messages to the user.
class EHostCallError : public EOleError {
 public:
  EHostCallError(HRESULT Code, const std::string& What, const std::string& Why)
      : EOleError(Code, What + ": " + Why), Reason(Why) {}
  std::string Reason;
};

// Raises on a failing status of a host call, with the host's error information when it has one
// (EHostCallError), else the status (EOleError).
void HostCheck(HRESULT Status, const std::string& What);

// Why opening a file failed, for a message that names the file itself: the host's reason, never
// the call that failed.
std::string OpenFailureReason(const std::exception& E);

// Runs a host process ("Server:Process") with a parameter string. Nothing happens without a
// client; raises when the host has no process runner or the process fails.
void RunHostProcess(const std::string& ProcessName, const char* Parameters, int32_t ParametersLength,
                    int32_t Reserved);

// Options store access through the client; "Patternsmith" is the module's own options name.
// Null without a client.
IPtr<IOptionsReader> GetOptionsReader(const std::string& OptionsName, const char* LegacyIniFile = nullptr);
IPtr<IOptionsWriter> GetOptionsWriter(const std::string& OptionsName);
// One value each; without a client reads give Default and writes do nothing.
bool ReadOptionBoolean(const std::string& Section, const std::string& Key, bool Default,
                       const std::string& OptionsName = "Patternsmith");
double ReadOptionDouble(const std::string& Section, const std::string& Key, double Default,
                        const std::string& OptionsName = "Patternsmith");
int32_t ReadOptionInteger(const std::string& Section, const std::string& Key, int32_t Default,
                          const std::string& OptionsName = "Patternsmith");
std::string ReadOptionString(const std::string& Section, const std::string& Key, const std::string& Default,
                             const std::string& OptionsName = "Patternsmith");
void WriteOptionBoolean(const std::string& Section, const std::string& Key, bool Value,
                        const std::string& OptionsName = "Patternsmith");
void WriteOptionDouble(const std::string& Section, const std::string& Key, double Value,
                       const std::string& OptionsName = "Patternsmith");
void WriteOptionInteger(const std::string& Section, const std::string& Key, int32_t Value,
                        const std::string& OptionsName = "Patternsmith");
void WriteOptionString(const std::string& Section, const std::string& Key, const std::string& Value,
                       const std::string& OptionsName = "Patternsmith");
