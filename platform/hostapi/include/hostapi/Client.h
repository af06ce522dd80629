// Host client interfaces as the module uses them. Text is UTF-8.
#pragma once
#include <string>
#include <vector>

#include "hostapi/Base.h"

struct IServerModule;
struct IServerDocument;
struct IServerView;
struct IOptionsManager;

struct IOptionsReader : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x01}};
  // A missing or unparsable key yields Default. Booleans: any non-zero is True.
  virtual HRESULT ReadBoolean(const std::string& Section, const std::string& Key, int32_t Default, int32_t* Value) = 0;
  virtual HRESULT ReadDouble(const std::string& Section, const std::string& Key, double Default, double* Value) = 0;
  virtual HRESULT ReadInteger(const std::string& Section, const std::string& Key, int32_t Default, int32_t* Value) = 0;
  virtual HRESULT ReadString(const std::string& Section, const std::string& Key, const std::string& Default,
                             std::string* Value) = 0;
};

struct IOptionsWriter : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x02}};
  // Booleans are written as -1 (True) and 0 (False).
  virtual HRESULT WriteBoolean(const std::string& Section, const std::string& Key, int32_t Value) = 0;
  virtual HRESULT WriteDouble(const std::string& Section, const std::string& Key, double Value) = 0;
  virtual HRESULT WriteInteger(const std::string& Section, const std::string& Key, int32_t Value) = 0;
  virtual HRESULT WriteString(const std::string& Section, const std::string& Key, const std::string& Value) = 0;
};

struct IOptionsManager : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x03}};
  // LegacyIniFile may be null; it lets the host seed new options from an old ini file.
  virtual HRESULT GetOptionsReader(const std::string& OptionsName, const char* LegacyIniFile,
                                   IOptionsReader** Reader) = 0;
  virtual HRESULT GetOptionsWriter(const std::string& OptionsName, IOptionsWriter** Writer) = 0;
  virtual HRESULT OptionsExist(const std::string& OptionsName, const char* LegacyIniFile, int32_t* Exists) = 0;
};

struct IServerView : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x04}};
  virtual HRESULT GetViewName(std::string* Name) = 0;
  virtual HRESULT GetOwnerDocument(IServerDocument** Document) = 0;
  // The view's parameter string ("A=1|B=2"); empty for a view without parameters.
  virtual HRESULT GetParameters(std::string* Parameters) {
    if (!Parameters) return E_POINTER;
    Parameters->clear();
    return S_OK;
  }
  // Brings the view up to date with its document (after a command changed it).
  virtual HRESULT UpdateView() { return S_OK; }
};

// {E9822C7C-165E-4346-BA0A-E51D92080C77}: a document that knows its own link.
struct INavigableDocument : IInterface {
  static constexpr GUID IID = {0xE9822C7C, 0x165E, 0x4346, {0xBA, 0x0A, 0xE5, 0x1D, 0x92, 0x08, 0x0C, 0x77}};
  virtual HRESULT GetCurrentLink(std::string* Link) = 0;
  virtual HRESULT AcceptsLink(const std::string& Link, int32_t* Accepts) = 0;
};

// {82D46D14-F808-45CC-AB41-B860278A1AAE}: a document that opens links itself.
struct ILinkHandler : IInterface {
  static constexpr GUID IID = {0x82D46D14, 0xF808, 0x45CC, {0xAB, 0x41, 0xB8, 0x60, 0x27, 0x8A, 0x1A, 0xAE}};
  virtual HRESULT HandleLink(const std::string& Link, int32_t* Handled) = 0;
};

// {B3D04C3E-CDA5-4C91-AEFA-965D08F47B2F}: a view told when its document was brought into view.
struct IActivatableView : IInterface {
  static constexpr GUID IID = {0xB3D04C3E, 0xCDA5, 0x4C91, {0xAE, 0xFA, 0x96, 0x5D, 0x08, 0xF4, 0x7B, 0x2F}};
  virtual HRESULT Activated() = 0;
};

// {AFC2251E-CC50-4C65-B58F-4C87F5F19584}
struct IServerDocument : IInterface {
  static constexpr GUID IID = {0xAFC2251E, 0xCC50, 0x4C65, {0xB5, 0x8F, 0x4C, 0x87, 0xF5, 0xF1, 0x95, 0x84}};
  virtual HRESULT GetFileName(std::string* FileName) = 0;
  virtual HRESULT GetKind(std::string* Kind) = 0;
  virtual HRESULT GetModified(int32_t* Modified) = 0;
  virtual HRESULT SetModified(int32_t Modified) = 0;
  // Saves the document to its file (atomically); raises through the status on failure.
  virtual HRESULT DoFileSave(const std::string& Kind) = 0;
  virtual HRESULT DoFileLoad() = 0;
  virtual HRESULT GetViewCount(int32_t* Count) = 0;
  virtual HRESULT GetView(int32_t Index, IServerView** View) = 0;
  // Called before a server module drops the document.
  virtual HRESULT NotifyClosing() = 0;
  virtual HRESULT GetServerModule(IServerModule** Module) = 0;
};

// Procedure form of a module command: (Context, Parameters).
struct ICommandLauncher : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x05}};
  virtual HRESULT LaunchCommand(const std::string& Command, const std::string& Parameters, int32_t Context,
                                IServerView* View) = 0;
  virtual HRESULT GetCommandState(const std::string& Command, const std::string& Parameters, IServerView* View,
                                  int32_t* Enabled, int32_t* Checked, int32_t* Visible, std::string* Caption,
                                  std::string* ImageFile) = 0;
};

struct IProcessControl : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x06}};
  virtual HRESULT PreProcess(IServerDocument* Document, const std::string& Parameters) = 0;
  virtual HRESULT PostProcess(IServerDocument* Document, const std::string& Parameters) = 0;
  virtual HRESULT GetProcessDepth(int32_t* Depth) = 0;
  virtual HRESULT SetProcessDepth(int32_t Depth) = 0;
};

struct IClient;

// CreateDocumentEx flag: a new, empty document even when its file exists (saving replaces it).
constexpr int32_t eDocumentFlag_StartEmpty = 1;

struct IServerModule : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x07}};
  virtual HRESULT Idle() = 0;
  virtual HRESULT ReceiveNotification(IInterface* Notification) = 0;
  virtual HRESULT CreateDocument(const std::string& Kind, const std::string& FileName, IServerDocument** Document) = 0;
  virtual HRESULT DestroyDocument(IServerDocument* Document) = 0;
  virtual HRESULT GetClient(IClient** Client) = 0;
  virtual HRESULT GetCommandLauncher(ICommandLauncher** Launcher) = 0;
  virtual HRESULT GetDocumentCount(int32_t* Count) = 0;
  virtual HRESULT GetDocument(int32_t Index, IServerDocument** Document) = 0;
  virtual HRESULT GetModuleHandle(HandleValue* Handle) = 0;
  virtual HRESULT GetModuleName(std::string* Name) = 0;
  virtual HRESULT GetProcessControl(IProcessControl** Control) = 0;
  virtual HRESULT GetViewCount(int32_t* Count) = 0;
  virtual HRESULT GetView(int32_t Index, IServerView** View) = 0;
  virtual HRESULT CreateOptionsView(const std::string& Name, IServerView** View) = 0;
  virtual HRESULT RemoveView(IServerView* View) = 0;
  virtual HRESULT AddView(IServerView* View) = 0;
  virtual HRESULT CreateDocumentEx(const std::string& Kind, const std::string& FileName, int32_t Flag,
                                   IServerDocument** Document) = 0;
};

// {8452C443-703F-4881-B7AC-C33550794AA6}
struct IHostProcessRunner : IInterface {
  static constexpr GUID IID = {0x8452C443, 0x703F, 0x4881, {0xB7, 0xAC, 0xC3, 0x35, 0x50, 0x79, 0x4A, 0xA6}};
  // ProcessName is "Server:Process"; Parameters a parameter string ("A=1|B=2").
  virtual HRESULT RunProcess(const char* ProcessName, const char* Parameters, int32_t ParametersLength,
                             int32_t Reserved) = 0;
};

// The workspace's message panel.
struct IMessagePanel : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x0A}};
  // Clicking the message runs Process with ProcessParameters.
  virtual HRESULT AddMessage(const std::string& MessageClass, const std::string& Text, const std::string& Source,
                             const std::string& Document, const std::string& Process,
                             const std::string& ProcessParameters, int32_t ImageIndex) = 0;
};

// {77970BFD-325E-49CE-BBFE-2E232568D60A}
struct IWorkspace : IInterface {
  static constexpr GUID IID = {0x77970BFD, 0x325E, 0x49CE, {0xBB, 0xFE, 0x2E, 0x23, 0x25, 0x68, 0xD6, 0x0A}};
  // File path the workspace registers under Name; empty when unknown.
  virtual HRESULT GetPathByName(const std::string& Name, std::string* Path) = 0;
  // Null when the workspace has no message panel.
  virtual HRESULT GetMessagePanel(IMessagePanel** Panel) {
    if (Panel) *Panel = nullptr;
    return S_OK;
  }
};

struct IShellServices : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x08}};
  virtual HRESULT SetStatusBarText(int32_t Pane, const std::string& Text) = 0;
  virtual HRESULT OfferKeyStroke(int32_t Key, int32_t Shift, int32_t* Handled) = 0;
};

struct INavigationSystem : IInterface {
  static constexpr GUID IID = {0x1B6A29C1, 0x0F4E, 0x4C2A, {0x9E, 0x51, 0x10, 0x2B, 0x33, 0x7A, 0x01, 0x09}};
  // The link with the host's names (workspace names, aliases) replaced by what they stand for.
  virtual HRESULT ResolveLink(const std::string& Link, std::string* Resolved) = 0;
  // "scheme://path?rest" (or "scheme:path", or a bare path) in its three parts.
  virtual HRESULT SplitLink(const std::string& Link, std::string* Scheme, std::string* Path, std::string* Rest) = 0;
  // Opens the link in the host; Reserved is 0, Link may be rewritten, Handled tells whether it was.
  virtual HRESULT ExecuteLink(int32_t Reserved, std::string* Link, IInterface** Result, int32_t* Handled) = 0;
};

struct UIFontInfo {
  bool Available = false;
  std::string Name;
  int32_t Size = 0;
  int32_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  uint32_t Color = 0;
  uint8_t Charset = 0;
};

// {4C11EF71-6297-4E2B-90D1-7F5F1A9E2ADE}
struct IClient : IInterface {
  static constexpr GUID IID = {0x4C11EF71, 0x6297, 0x4E2B, {0x90, 0xD1, 0x7F, 0x5F, 0x1A, 0x9E, 0x2A, 0xDE}};
  virtual HRESULT CloseDocument(IServerDocument* Document) = 0;
  virtual HRESULT GetApplicationHandle(HandleValue* Handle) = 0;
  virtual HRESULT GetServerModuleCount(int32_t* Count) = 0;
  virtual HRESULT GetCurrentView(IServerView** View) = 0;
  // The open document of a file; null when not open.
  virtual HRESULT GetDocumentByPath(const std::string& Path, IServerDocument** Document) = 0;
  virtual HRESULT GetMainWindowHandle(HandleValue* Handle) = 0;
  virtual HRESULT GetShellServices(IShellServices** Services) = 0;
  virtual HRESULT GetServerModule(int32_t Index, IServerModule** Server) = 0;
  // A loaded server module ("PCB"); null when not loaded.
  virtual HRESULT GetServerModuleByName(const std::string& Name, IServerModule** Server) = 0;
  virtual HRESULT GetImmediateDestroy(int32_t* Flag) = 0;
  // Opens the document of that kind ("PCBLIB"): the open one, else the file, else a new one.
  virtual HRESULT OpenDocument(const std::string& Kind, const std::string& Path, IServerDocument** Document) = 0;
  // Loads the named server ("PCB").
  virtual HRESULT StartServer(const std::string& Name, int32_t* Result) = 0;
  virtual HRESULT ShowDocument(IServerDocument* Document) = 0;
  virtual HRESULT SaveDocument(IServerDocument* Document) = 0;
  virtual HRESULT GetContextHelpFile(const std::string& Context, std::string* FileName) = 0;
  virtual HRESULT GetUIFont(int32_t Reserved, UIFontInfo* Font) = 0;
  virtual HRESULT GetNavigationSystem(INavigationSystem** Navigation) = 0;
  virtual HRESULT GetOptionsManager(IOptionsManager** Manager) = 0;
  // Whether the host runs with a desktop (False: headless, message dialogs take their default).
  virtual HRESULT GetInteractive(int32_t* Interactive) = 0;
};

// Module entry: the factory the host looks up by name ("ServerFactory", C linkage).
extern "C" {
typedef HRESULT (*ServerFactoryProc)(IClient* Client, IServerModule** ServerModule);
}

// Functions the host executable exports by name (C linkage); the module looks them up with dlsym
// in what is already loaded and falls back to a neutral result when one is missing.
extern "C" {
// "ClientAPI_GetClientInterface": the client with a reference added; untouched without a host.
typedef void (*ClientAPI_GetClientInterface_Proc)(IClient** Client);
// "ClientAPI_GetPrefUseLuna", "ClientAPI_GetPrefHideFloatingPanels", "ClientAPI_GetUseExternalWebBrowser",
// "ClientAPI_GetIntegratedHelpSystem", "ClientAPI_GetUseSystemLocaleLanguage", "ClientAPI_GetUseLocalizedDialogs".
typedef int32_t (*ClientAPI_GetBoolean_Proc)();
// "ClientAPI_SetPrefHideFloatingPanels".
typedef void (*ClientAPI_SetBoolean_Proc)(int32_t Value);
// "ClientAPI_RemoveSynchronize".
typedef void (*ClientAPI_RemoveSynchronize_Proc)(IInterface* Item);
// "ClientAPI_ExtractFileDirFromPath".
typedef void (*ClientAPI_ExtractFileDirFromPath_Proc)(const char* Path, std::string* Dir);
// "ClientAPI_GetTranslationManager".
typedef void (*ClientAPI_GetTranslationManager_Proc)(IInterface** Manager);
// "ClientAPI_UpdateFont": non-zero when the host changed Font.
typedef int32_t (*ClientAPI_UpdateFont_Proc)(UIFontInfo* Font);
// "ClientAPI_SetErrorInfo" (a fault the crash handler reports), "ClientAPI_ClearErrorInfo",
// "ClientAPI_HandleException".
typedef void (*ClientAPI_SetErrorInfo_Proc)(const char* Message, const char* Details, uintptr_t Address);
typedef void (*ClientAPI_ClearErrorInfo_Proc)();
typedef void (*ClientAPI_HandleException_Proc)(int32_t Value);
// "ClientAPI_SpecialFolder_CorvaneApplicationData": the host's per-user settings folder, ending in "/".
typedef void (*ClientAPI_SpecialFolder_Proc)(std::string* Folder);
// What a batch run produced, handed to the host when the run ends ("ClientAPI_BatchFinished").
struct BatchRunSummary {
  int32_t Files = 0;       // input files given
  int32_t Footprints = 0;  // footprints written into saved libraries
  int32_t Libraries = 0;   // libraries built into
  int32_t FatalErrors = 0;
  int32_t Errors = 0;
  int32_t Warnings = 0;
  std::string ReportFile;  // empty when no report was written
  std::vector<std::string> SavedLibraries;  // library files the run wrote itself, in the order written
};
typedef void (*ClientAPI_BatchFinished_Proc)(const BatchRunSummary* Summary);
// "VFSAPI_VFS_FileExists".
typedef int32_t (*VFSAPI_VFS_FileExists_Proc)(const char* FileName);
// "VFSAPI_VFSAssign": the real path a virtual file name is read and written through.
typedef void (*VFSAPI_VFSAssign_Proc)(const char* FileName, std::string* RealPath);
// "GetWorkspace" (workspace manager).
typedef HRESULT (*GetWorkspace_Proc)(IWorkspace** Workspace);

// The thread's error information (source, description), set by a failing interface method and
// read by its caller: "ErrorInfo_Set", "ErrorInfo_Get" (non-zero when set), "ErrorInfo_Clear".
typedef void (*ErrorInfo_Set_Proc)(const char* Source, const char* Description);
typedef int32_t (*ErrorInfo_Get_Proc)(std::string* Source, std::string* Description);
typedef void (*ErrorInfo_Clear_Proc)();

// Registry stand-in. Root 0 is the current user, 1 the local machine; key paths use backslashes, a
// leading one is optional, letter case is ignored. Results are non-zero on success.
// "Registry_KeyExists", "Registry_CreateKey", "Registry_DeleteKey" (with its sub-keys),
// "Registry_ReadValue" (zero when missing), "Registry_WriteValue", "Registry_DeleteValue".
typedef int32_t (*Registry_KeyProc)(int32_t Root, const char* Key);
typedef int32_t (*Registry_ReadValue_Proc)(int32_t Root, const char* Key, const char* Name, std::string* Value);
typedef int32_t (*Registry_WriteValue_Proc)(int32_t Root, const char* Key, const char* Name, const char* Value);
typedef int32_t (*Registry_DeleteValue_Proc)(int32_t Root, const char* Key, const char* Name);
}
