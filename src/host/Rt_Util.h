// Small platform services: the host's folders and registry roots, message dialogs and test
// mode, temporary files, time records, colours, PDF links, key states, machine names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rt_StrUtils.h"

// ---- Folders (all end in "/") ----
std::string GetInstallationFolder();  // folder of the running host executable
std::string GetTemplatesFolder();
std::string GetSystemFolder();
std::string GetSystemResourcesFolder();
std::string GetHelpFolder();
std::string GetLanguageResourceFolder();
std::string GetLocalizedHelpFolder();
// Folder ids as the shell numbers them; only the per-user application data (26) is known here.
constexpr int CSIDL_APPDATA = 26;
std::string GetSpecialFolder(int FolderId);
std::string GetAppDataFolder();
// "\" followed by the preference folder's name ("\Corvane2004" normally).
std::string GetPreferenceSubFolder();
// Created when missing.
std::string GetUserPreferenceFolder();
std::string GetHostRegistryRoot();  // "Software\Corvane2004"
std::string GetHostRegistryKey();   // GetHostRegistryRoot + "\Orrery"
std::string ResolveHelpFilePath(const std::string& FileName);
// Forgets the cached preference folder (the host's settings may have changed).
void ResetPreferenceSubFolderCache();

// ---- Locale ----
int32_t GetLanguageLCID();
int32_t GetPrimaryLanguageLCID();
bool LoadLanguageMappings();

// ---- Message dialogs ----
enum class TDialogKind { Warning, Error, Information, Confirmation, Custom };
namespace DialogButton {
constexpr uint32_t Yes = 1u << 0, No = 1u << 1, OK = 1u << 2, Cancel = 1u << 3, Abort = 1u << 4, Retry = 1u << 5,
                   Ignore = 1u << 6, All = 1u << 7, NoToAll = 1u << 8, YesToAll = 1u << 9, Help = 1u << 10;
}
namespace DialogResult {
constexpr int None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, All = 8, NoToAll = 9,
              YesToAll = 10;
}
// The class library shows real dialogs through this hook on a desktop.
using TMessageDialogHook = int (*)(const std::string& Caption, const std::string& Msg, TDialogKind Kind,
                                   uint32_t Buttons);
extern TMessageDialogHook MessageDialogHook;
// The answer of a dialog nobody can see: its default button's result.
int DefaultDialogResult(uint32_t Buttons);
// Test mode: prints "ShowDialogWithCaption with<Caption> <Msg>" and ends the process with 1.
// On a desktop the hook's dialog; without one the message goes to standard error and the
// default answer is returned.
int ShowDialogWithCaption(const std::string& Caption, const std::string& Msg, TDialogKind Kind, uint32_t Buttons);
int ShowErrorDialog(const std::string& Msg, const char* Caption = nullptr);
int ShowInformationDialog(const std::string& Msg, const char* Caption = nullptr);
int ShowWarningDialog(const std::string& Msg, const char* Caption = nullptr);
// The local-machine key "\Software\Corvane\TestMode" exists.
bool IsTestMode();
// Flushes standard output and ends the process.
[[noreturn]] void HaltProcess(int ExitCode);
// Whether the host runs with a desktop; False without a host.
bool IsHostInteractive();

// ---- Temporary files ----
// A new empty file "Pro......" in the system's temporary folder; empty when that fails.
std::string GetUniqueTempFileName();
std::string GetTempFileNameIn(const std::string& Dir);

// ---- Time and date records ----
struct TTimeRecord {
  uint16_t Hour = 0, Minute = 0, Second = 0, MSec = 0;
};
struct TDateRecord {
  uint16_t Year = 0, Month = 0, Day = 0;
};
TTimeRecord DecodeCurrentTime();
TDateRecord DecodeCurrentDate();
int64_t TimeRecordToSeconds(const TTimeRecord& T);
void SecondsToTimeRecord(TTimeRecord& T, int64_t Seconds);
void NormalizeTimeRecord(TTimeRecord& T);
TTimeRecord ElapsedTime(const TTimeRecord& StartTime, const TTimeRecord& EndTime, const TDateRecord& StartDate,
                        const TDateRecord& EndDate);
std::string TimeRecordToString(const TTimeRecord& T);  // hh:mm:ss
std::string ElapsedTimeToString(const TTimeRecord& T);  // 01:02:03, at least 8 characters
std::string DateRecordToString(const TDateRecord& D);   // yyyy-mm-dd

// ---- Colours ($00BBGGRR; system colours resolved through the hook) ----
extern uint32_t (*ColorToRGBHook)(int32_t Color);
uint32_t ResolveColor(int32_t Color);
int32_t ScaleColor(int32_t Color, double Factor);
uint8_t BlendChannel(uint8_t A, uint8_t B);
int32_t BlendColors(int32_t Color, int32_t Color2);

// ---- Keys ----
namespace ShiftKey {
constexpr uint32_t Shift = 1u << 0, Alt = 1u << 1, Ctrl = 1u << 2;
}
// The class library answers whether a key is down.
extern bool (*KeyStateHook)(int VirtualKey);
bool IsControlKeyDown();
bool IsShiftKeyDown();
bool IsAltKeyDown();
bool IsCtrlShortcut(char Ch, uint16_t Key, uint32_t Shift);

// ---- Machine and process ----
std::string GetComputerNameStr();
std::string GetUserNameStr();
// The version a file carries: a shared library's soname version ("libx.so.1.2.3": major and minor
// in the high 32 bits, release and build in the low ones); 0 for a file without one; raises
// when the file cannot be read.
uint64_t GetFileVersion(const std::string& FileName);
// The version packed from a soname; 0 when it has no numbers after ".so.".
uint64_t SonameVersion(const std::string& Soname);
bool IsWindows2000();
bool IsWindowsVistaOrLater();

// ---- Programs and PDF documents ----
// Starts a program with an argument vector (never through a shell); True when it started.
// Tests replace the starter through the hook.
extern bool (*StartProgramHook)(const std::vector<std::string>& Argv);
bool StartProgram(const std::vector<std::string>& Argv);
// A PDF viewer found along a search path; Program is empty when none was found.
struct TPdfViewer {
  std::string Name;     // "evince"
  std::string Program;  // its path
  bool OpensAtPage = false;
  // The argument vector that opens FileName at Page (pages below 1 open the first).
  std::vector<std::string> Command(const std::string& FileName, int Page) const;
};
// The first viewer that opens a document at a page (evince, okular, zathura, qpdfview, mupdf),
// else the desktop's opener (xdg-open), looked for in SearchPath (folders separated by ":").
TPdfViewer FindPdfViewer(const std::string& SearchPath);
// The viewers that open a page, as the warning names them.
std::string PdfPageViewerNames();
// Whether a person sees this session's forms (a desktop backend); the class library answers.
extern bool (*DesktopSessionHook)();
bool IsDesktopSession();
// Opens FileName (or the help folder's file of that name) at Page. On a desktop in the viewer
// found along PATH, with the warning when that viewer opens no page; elsewhere the host records
// the file and page.
bool OpenPdfAtPage(const std::string& FileName, int Page);
// The warning that the viewer found opens documents at their first page; the hook shows the
// form and answers whether "Don't show this again" was ticked.
extern bool (*PdfPageWarningHook)(const std::string& ViewerName);
void ShowPdfPageWarning(const std::string& ViewerName);
bool IsPdfPageWarningEnabled();
void DisablePdfPageWarning();

// ---- Registry roots of the scripting packs (kept beside the host's) ----
extern std::string ScriptingPackRegistryRoot;  // GetHostRegistryRoot + " (Dream VCL)\"
extern std::string ReportDesignerRegistryKey;  // that + "Instant Report\Version 4.11"
void SetScriptingPackRegistryRoots();
