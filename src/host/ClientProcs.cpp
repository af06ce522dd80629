/*
 * Binds the host executable's exported client functions by name and wraps each one, so callers
 * need not check whether it exists. LoadClientAPI fills one process-wide table with dlsym lookups
 * in the running executable. Every wrapper calls it first, then calls a slot only when the export
 * was found; otherwise it returns false, zero, an empty string or nothing. A static object binds
 * the table and hands the host's client to the holder while the module initialises. HostCheck
 * turns failing statuses into exceptions, and the options helpers read and write through the
 * client's options manager.
 */
#include "ClientProcs.h"

#include <dlfcn.h>

#include <stdexcept>

#include "RT_ClientServerInterface.h"

namespace {

// Each slot stays null when its export is missing. Bound is set after the first lookup whether or
// not any export was found.
struct TClientAPITable {
  void* HostModule = nullptr;
  ClientAPI_GetClientInterface_Proc GetClientInterface = nullptr;
  ClientAPI_GetBoolean_Proc GetPrefUseLuna = nullptr;
  ClientAPI_GetBoolean_Proc GetPrefHideFloatingPanels = nullptr;
  ClientAPI_SetBoolean_Proc SetPrefHideFloatingPanels = nullptr;
  ClientAPI_GetBoolean_Proc GetUseExternalWebBrowser = nullptr;
  ClientAPI_RemoveSynchronize_Proc RemoveSynchronize = nullptr;
  ClientAPI_GetBoolean_Proc GetIntegratedHelpSystem = nullptr;
  ClientAPI_GetBoolean_Proc GetUseSystemLocaleLanguage = nullptr;
  ClientAPI_GetBoolean_Proc GetUseLocalizedDialogs = nullptr;
  ClientAPI_ExtractFileDirFromPath_Proc ExtractFileDirFromPath = nullptr;
  ClientAPI_GetTranslationManager_Proc GetTranslationManager = nullptr;
  ClientAPI_UpdateFont_Proc UpdateFont = nullptr;
  ClientAPI_SetErrorInfo_Proc SetErrorInfo = nullptr;
  ClientAPI_ClearErrorInfo_Proc ClearErrorInfo = nullptr;
  ClientAPI_HandleException_Proc HandleException = nullptr;
  ClientAPI_SpecialFolder_Proc SpecialFolderApplicationData = nullptr;
  ClientAPI_BatchFinished_Proc BatchFinished = nullptr;
  bool Bound = false;
};

// A function-local static is built on its first call, so the table is ready even when
// ClientStartup uses it during static initialisation.
TClientAPITable& Table() {
  static TClientAPITable t;
  return t;
}

template <class P>
void Bind(void* Module, const char* Name, P& Slot) {
  // A null module leaves the slot null instead of being passed to dlsym.
  Slot = Module ? reinterpret_cast<P>(dlsym(Module, Name)) : nullptr;
}

// The client holder takes the host's client as soon as the module is loaded.
struct TClientStartup {
  // Runs while the module loads, through the same lazy binding the wrappers use.
  TClientStartup() {
    LoadClientAPI();
    IPtr<IClient> C;
    GetClientInterface(C);
    if (C) SetClient(C.get());  // the holder keeps no reference of its own
  }
} ClientStartup;

}  // namespace

void* GetHostModuleHandle() {
  // dlopen with a null name yields the main program, and RTLD_NOLOAD opens nothing new. The handle
  // is fetched once and kept.
  static void* h = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
  return h;
}

bool LoadClientAPI() {
  TClientAPITable& t = Table();
  // Later calls return at once, so a missing export is never looked up again.
  if (t.Bound) return true;
  void* m = GetHostModuleHandle();
  t.HostModule = m;
  Bind(m, "ClientAPI_GetClientInterface", t.GetClientInterface);
  Bind(m, "ClientAPI_GetPrefUseLuna", t.GetPrefUseLuna);
  Bind(m, "ClientAPI_GetPrefHideFloatingPanels", t.GetPrefHideFloatingPanels);
  Bind(m, "ClientAPI_SetPrefHideFloatingPanels", t.SetPrefHideFloatingPanels);
  Bind(m, "ClientAPI_GetUseExternalWebBrowser", t.GetUseExternalWebBrowser);
  Bind(m, "ClientAPI_RemoveSynchronize", t.RemoveSynchronize);
  Bind(m, "ClientAPI_GetIntegratedHelpSystem", t.GetIntegratedHelpSystem);
  Bind(m, "ClientAPI_GetUseSystemLocaleLanguage", t.GetUseSystemLocaleLanguage);
  Bind(m, "ClientAPI_GetUseLocalizedDialogs", t.GetUseLocalizedDialogs);
  Bind(m, "ClientAPI_ExtractFileDirFromPath", t.ExtractFileDirFromPath);
  Bind(m, "ClientAPI_GetTranslationManager", t.GetTranslationManager);
  Bind(m, "ClientAPI_UpdateFont", t.UpdateFont);
  Bind(m, "ClientAPI_SetErrorInfo", t.SetErrorInfo);
  Bind(m, "ClientAPI_ClearErrorInfo", t.ClearErrorInfo);
  Bind(m, "ClientAPI_HandleException", t.HandleException);
  Bind(m, "ClientAPI_SpecialFolder_CorvaneApplicationData", t.SpecialFolderApplicationData);
  Bind(m, "ClientAPI_BatchFinished", t.BatchFinished);
  t.Bound = true;
  return true;
}

bool IsClientAPIBound() { return Table().Bound; }

void GetClientInterface(IPtr<IClient>& Client) {
  LoadClientAPI();
  // Client is left as it was when the export is missing or yields null.
  if (!Table().GetClientInterface) return;
  IClient* raw = nullptr;
  Table().GetClientInterface(&raw);
  if (raw) Client = IPtr<IClient>::Attach(raw);
}

// The exports return integers, and any non-zero value counts as true.
bool GetPrefUseLuna() { return LoadClientAPI() && Table().GetPrefUseLuna && Table().GetPrefUseLuna() != 0; }
bool GetPrefHideFloatingPanels() {
  return LoadClientAPI() && Table().GetPrefHideFloatingPanels && Table().GetPrefHideFloatingPanels() != 0;
}
void SetPrefHideFloatingPanels(bool Value) {
  // True is passed as -1, the same convention the option writers use.
  if (LoadClientAPI() && Table().SetPrefHideFloatingPanels) Table().SetPrefHideFloatingPanels(Value ? -1 : 0);
}
bool GetUseExternalWebBrowser() {
  LoadClientAPI();
  // A missing export gives true here, unlike the other getters, which give false.
  return Table().GetUseExternalWebBrowser ? Table().GetUseExternalWebBrowser() != 0 : true;
}
void RemoveSynchronize(IInterface* Item) {
  if (LoadClientAPI() && Table().RemoveSynchronize) Table().RemoveSynchronize(Item);
}
bool GetIntegratedHelpSystem() {
  return LoadClientAPI() && Table().GetIntegratedHelpSystem && Table().GetIntegratedHelpSystem() != 0;
}
bool GetUseSystemLocaleLanguage() {
  return LoadClientAPI() && Table().GetUseSystemLocaleLanguage && Table().GetUseSystemLocaleLanguage() != 0;
}
bool GetUseLocalizedDialogs() {
  return LoadClientAPI() && Table().GetUseLocalizedDialogs && Table().GetUseLocalizedDialogs() != 0;
}
std::string ExtractFileDirFromPath(const std::string& Path) {
  std::string Dir;
  // The export fills Dir; without it the result is empty.
  if (LoadClientAPI() && Table().ExtractFileDirFromPath) Table().ExtractFileDirFromPath(Path.c_str(), &Dir);
  return Dir;
}
IPtr<IInterface> GetTranslationManager() {
  IInterface* raw = nullptr;
  if (LoadClientAPI() && Table().GetTranslationManager) Table().GetTranslationManager(&raw);
  // raw stays null without the export, so the returned pointer holds nothing.
  return IPtr<IInterface>::Attach(raw);
}
int32_t UpdateFont(UIFontInfo& Font) {
  // Gives zero without the export, so the font counts as unchanged.
  return LoadClientAPI() && Table().UpdateFont ? Table().UpdateFont(&Font) : 0;
}
void SetErrorInfo(const std::string& Message, const std::string& Details, uintptr_t Address) {
  if (LoadClientAPI() && Table().SetErrorInfo) Table().SetErrorInfo(Message.c_str(), Details.c_str(), Address);
}
void ClearErrorInfo() {
  if (LoadClientAPI() && Table().ClearErrorInfo) Table().ClearErrorInfo();
}
void HandleException(int32_t Value) {
  if (LoadClientAPI() && Table().HandleException) Table().HandleException(Value);
}
std::string GetHostApplicationDataFolder() {
  std::string Dir;
  if (LoadClientAPI() && Table().SpecialFolderApplicationData) Table().SpecialFolderApplicationData(&Dir);
  return Dir;
}

void BatchFinished(const BatchRunSummary& Summary) {
  if (LoadClientAPI() && Table().BatchFinished) Table().BatchFinished(&Summary);
}

void HostCheck(HRESULT Status, const std::string& What) {
  if (!Failed(Status)) return;
  std::string Source, Description;
  // ErrorInfo_Get is looked up on each failure and is not kept in the table.
  auto get = reinterpret_cast<ErrorInfo_Get_Proc>(GetHostModuleHandle() ? dlsym(GetHostModuleHandle(), "ErrorInfo_Get")
                                                                        : nullptr);
  // Only a non-empty description makes an EHostCallError; otherwise OleCheck raises on the failed
  // status with What.
  if (get && get(&Source, &Description) && !Description.empty()) throw EHostCallError(Status, What, Description);
  OleCheck(Status, What.c_str());
}

std::string OpenFailureReason(const std::exception& E) {
  // EHostCallError derives from EOleError, so it is tested first; in the other order, the status
  // description would replace the host's reason.
  if (const auto* H = dynamic_cast<const EHostCallError*>(&E)) return H->Reason;
  if (const auto* O = dynamic_cast<const EOleError*>(&E)) return DescribeStatus(O->Code);
  // Any other exception gives its what() text.
  return E.what();
}

void RunHostProcess(const std::string& ProcessName, const char* Parameters, int32_t ParametersLength,
                    int32_t Reserved) {
  IPtr<IClient> Client = GetClient();
  // Without a client, the call does nothing and raises nothing.
  if (!Client) return;
  IPtr<IHostProcessRunner> Runner = Supports<IHostProcessRunner>(Client);
  if (!Runner) throw std::runtime_error("Interface not supported: the host cannot run processes");
  // What names the process, so a failure reads "Host process Server:Process failed: " followed by
  // the reason when the host gives one.
  HostCheck(Runner->RunProcess(ProcessName.c_str(), Parameters, ParametersLength, Reserved),
            "Host process " + ProcessName + " failed");
}

IPtr<IOptionsReader> GetOptionsReader(const std::string& OptionsName, const char* LegacyIniFile) {
  IPtr<IClient> Client = GetClient();
  if (!Client) return {};
  IPtr<IOptionsManager> Manager;
  // A failing status raises, while a successful call that yields no manager gives a null reader.
  OleCheck(Client->GetOptionsManager(Manager.put()), "Cannot reach the options store");
  if (!Manager) return {};
  IPtr<IOptionsReader> Reader;
  // LegacyIniFile is passed through untouched; it is null by default.
  OleCheck(Manager->GetOptionsReader(OptionsName, LegacyIniFile, Reader.put()), "Cannot read the options");
  return Reader;
}

IPtr<IOptionsWriter> GetOptionsWriter(const std::string& OptionsName) {
  IPtr<IClient> Client = GetClient();
  if (!Client) return {};
  IPtr<IOptionsManager> Manager;
  // As with the reader, a failing status raises, and no manager gives null.
  OleCheck(Client->GetOptionsManager(Manager.put()), "Cannot reach the options store");
  if (!Manager) return {};
  IPtr<IOptionsWriter> Writer;
  OleCheck(Manager->GetOptionsWriter(OptionsName, Writer.put()), "Cannot write the options");
  return Writer;
}

bool ReadOptionBoolean(const std::string& Section, const std::string& Key, bool Default,
                       const std::string& OptionsName) {
  auto R = GetOptionsReader(OptionsName);
  if (!R) return Default;
  // Default is encoded as -1 or 0 and is both the default and the starting out value, so it stands
  // if the reader leaves V alone.
  int32_t V = Default ? -1 : 0;
  OleCheck(R->ReadBoolean(Section, Key, V, &V), "Cannot read an option");
  return V != 0;
}
double ReadOptionDouble(const std::string& Section, const std::string& Key, double Default,
                        const std::string& OptionsName) {
  auto R = GetOptionsReader(OptionsName);
  if (!R) return Default;
  // V starts as Default too, for the same reason.
  double V = Default;
  OleCheck(R->ReadDouble(Section, Key, Default, &V), "Cannot read an option");
  return V;
}
int32_t ReadOptionInteger(const std::string& Section, const std::string& Key, int32_t Default,
                          const std::string& OptionsName) {
  auto R = GetOptionsReader(OptionsName);
  if (!R) return Default;
  int32_t V = Default;
  OleCheck(R->ReadInteger(Section, Key, Default, &V), "Cannot read an option");
  return V;
}
std::string ReadOptionString(const std::string& Section, const std::string& Key, const std::string& Default,
                             const std::string& OptionsName) {
  auto R = GetOptionsReader(OptionsName);
  if (!R) return Default;
  std::string V = Default;
  OleCheck(R->ReadString(Section, Key, Default, &V), "Cannot read an option");
  return V;
}
void WriteOptionBoolean(const std::string& Section, const std::string& Key, bool Value,
                        const std::string& OptionsName) {
  // With no writer (no client or no manager) the write does nothing; a failing write raises.
  if (auto W = GetOptionsWriter(OptionsName)) OleCheck(W->WriteBoolean(Section, Key, Value ? -1 : 0), "Cannot write an option");
}
void WriteOptionDouble(const std::string& Section, const std::string& Key, double Value,
                       const std::string& OptionsName) {
  if (auto W = GetOptionsWriter(OptionsName)) OleCheck(W->WriteDouble(Section, Key, Value), "Cannot write an option");
}
void WriteOptionInteger(const std::string& Section, const std::string& Key, int32_t Value,
                        const std::string& OptionsName) {
  if (auto W = GetOptionsWriter(OptionsName)) OleCheck(W->WriteInteger(Section, Key, Value), "Cannot write an option");
}
void WriteOptionString(const std::string& Section, const std::string& Key, const std::string& Value,
                       const std::string& OptionsName) {
  if (auto W = GetOptionsWriter(OptionsName)) OleCheck(W->WriteString(Section, Key, Value), "Cannot write an option");
}
