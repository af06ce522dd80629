/*
 * Gathers the host-side helpers: folders under the installation and the user's configuration
 * folder, language ids from the environment, message dialogs with a console fallback, temporary
 * files, time and date records, colour arithmetic, launching programs and PDF viewers, and
 * versions read from ELF sonames. Several behaviours go through function-pointer hooks that stay
 * null until assigned, and with a null hook the code uses console output or a fixed answer. The
 * preference sub-folder and the language mappings are cached in function-local statics. A static
 * startup object clears the sub-folder cache at load, so the value is worked out again on first
 * use. StartProgram records the children it starts and reaps the finished ones, without blocking,
 * at the next start.
 */
#include "Rt_Util.h"

#include "hostapi/RegularFile.h"

#include <dlfcn.h>
#include <pwd.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <stdexcept>
#include <system_error>

#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Registry.h"

// The process environment, passed unchanged to every program that posix_spawnp starts.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Appends a slash only when one is missing; an empty text stays empty, so a missing folder never
// turns into "/".
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// Follows symlinks; any error, such as a missing file, gives false instead of throwing.
bool FileExists(const std::string& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Strips spaces, tabs and CR at both ends, so CR LF lines read by getline lose their CR; a line of
// blanks only becomes empty.
std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// One value of an ini file; empty when the file, section or key is missing.
std::string ReadIniValue(const std::string& File, const std::string& Section, const std::string& Key) {
  // Never a FIFO or device: those would block the read.
  std::string text;
  // A failed read gives an empty value, the same as a missing key.
  if (!hostapi::ReadRegularFile(File, text, 64u << 20, nullptr)) return {};
  std::istringstream in(text);
  std::string line;
  bool inSection = false;
  size_t lines = 0;
  // Stops after 100000 lines; within a matching section the first matching key wins, and a later
  // header with the same name turns matching on again.
  while (std::getline(in, line) && ++lines < 100000) {
    line = TrimBlanks(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      auto close = line.find(']');
      // A header without ']' turns matching off; the bracketed name is trimmed first, so "[
      // Preference Location ]" matches.
      inSection = close != std::string::npos && SameTextEq(TrimBlanks(line.substr(1, close - 1)), Section);
      continue;
    }
    if (!inSection) continue;
    auto eq = line.find('=');
    if (eq != std::string::npos && SameTextEq(TrimBlanks(line.substr(0, eq)), Key))
      return TrimBlanks(line.substr(eq + 1));
  }
  return {};
}

// Known stays false until GetPreferenceSubFolder has decided; resetting to a default-built value
// forces a new lookup.
struct TPrefCache {
  bool Known = false;
  std::string Sub;
};
TPrefCache& PrefCache() {
  static TPrefCache c;
  return c;
}

// Tried limits LoadLanguageMappings to one attempt per process, whether that attempt succeeded or
// not.
struct TLanguageMappings {
  bool Tried = false;
  std::map<int32_t, int32_t> Map;  // source -> target
};
TLanguageMappings& Mappings() {
  static TLanguageMappings m;
  return m;
}

std::vector<pid_t>& Children() {
  static std::vector<pid_t> c;
  return c;
}
void ReapChildren() {
  auto& c = Children();
  for (auto it = c.begin(); it != c.end();) {
    int st = 0;
    // waitpid with WNOHANG returns 0 for a child that is still running, which stays listed; a
    // reaped child, or one waitpid reports an error for, is dropped, so finished children do not
    // remain as zombies.
    it = waitpid(*it, &st, WNOHANG) == 0 ? it + 1 : c.erase(it);
  }
}

}  // namespace

// ---- Folders ----

std::string GetInstallationFolder() {
  std::error_code ec;
  // /proc/self/exe names the running executable; when it cannot be read, "./" is used.
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : WithSlash(p.parent_path().string());
}
std::string GetTemplatesFolder() { return GetInstallationFolder() + "Templates/"; }
std::string GetSystemFolder() { return GetInstallationFolder() + "System/"; }
std::string GetSystemResourcesFolder() { return GetSystemFolder() + "Resources/"; }
std::string GetHelpFolder() { return GetInstallationFolder() + "Help/"; }

std::string GetLanguageResourceFolder() {
  // Without the system locale, resources sit directly in System; otherwise, for de_DE,
  // "System/Resources/1031/" is tried first, then the primary-language folder, which is returned
  // without checking that it exists.
  if (!GetUseSystemLocaleLanguage()) return GetSystemFolder();
  std::string dir = GetSystemResourcesFolder() + std::to_string(GetLanguageLCID()) + "/";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) dir = GetSystemResourcesFolder() + std::to_string(GetPrimaryLanguageLCID()) + "/";
  return dir;
}
std::string GetLocalizedHelpFolder() { return GetLanguageResourceFolder() + "Help/"; }

std::string GetSpecialFolder(int FolderId) {
  // Only the application data folder is known; every other id gives an empty text.
  if (FolderId != CSIDL_APPDATA) return {};
  // A folder reported by the host is always preferred.
  std::string d = GetHostApplicationDataFolder();
  if (!d.empty()) return WithSlash(d);
  // Outside the host: the host's own rule for its settings folder.
  if (const char* h = std::getenv("PCBHOST_HOME"); h && *h) return WithSlash(h);
  // XDG_CONFIG_HOME counts only as an absolute path; HOME is the last resort, and without it the
  // result is empty.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') return WithSlash(x) + "pcbhost/";
  if (const char* h = std::getenv("HOME"); h && *h) return WithSlash(h) + ".config/pcbhost/";
  return {};
}
std::string GetAppDataFolder() { return GetSpecialFolder(CSIDL_APPDATA); }

// Tried in order: the registry value, PrefFolder.ini in the System folder, then a fixed default;
// each result is a leading backslash plus the name, the form the registry key builders below
// append.
std::string GetPreferenceSubFolder() {
  TPrefCache& c = PrefCache();
  if (c.Known) return c.Sub;
  std::string sub;
  const std::string key = "Software\\Corvane2004\\Preference Location";
  // The value is read only when the parent key exists.
  if (HostRegistryKeyExists(hrCurrentUser, "Software\\Corvane2004")) {
    if (auto v = HostRegistryReadValue(hrCurrentUser, key, "Application")) sub = "\\" + *v;
  }
  if (sub.empty()) {
    std::string v = ReadIniValue(GetSystemFolder() + "PrefFolder.ini", "Preference Location", "Application");
    if (!v.empty()) sub = "\\" + v;
  }
  // An empty name from either source yields the default.
  if (sub.empty() || sub == "\\") sub = "\\Corvane2004";
  c.Sub = sub;
  c.Known = true;
  return sub;
}

void ResetPreferenceSubFolderCache() { PrefCache() = {}; }

std::string GetUserPreferenceFolder() {
  std::string sub = GetPreferenceSubFolder();
  // Example: "\\Team\\Cfg" becomes "Team/Cfg" and is appended to the application data folder,
  // giving ".../Team/Cfg/".
  for (auto& ch : sub)
    if (ch == '\\') ch = '/';
  while (!sub.empty() && sub.front() == '/') sub.erase(0, 1);
  std::string dir = GetAppDataFolder();
  if (dir.empty()) return {};
  dir = WithSlash(dir + sub);
  std::error_code ec;
  // Creates the folder on demand; a failure is ignored and the path is still returned.
  fs::create_directories(dir, ec);
  return dir;
}

// Example: with sub-folder "\\Cfg" the root is "Software\\Cfg" and the key is
// "Software\\Cfg\\Orrery".
std::string GetHostRegistryRoot() { return "Software" + GetPreferenceSubFolder(); }
std::string GetHostRegistryKey() { return GetHostRegistryRoot() + "\\Orrery"; }

std::string ResolveHelpFilePath(const std::string& FileName) {
  // A name that carries any path separator is returned as given; a bare name is looked up in the
  // localized help folder first, otherwise placed in the general help folder without checking that
  // it exists.
  if (FileName.find('/') != std::string::npos || FileName.find('\\') != std::string::npos) return FileName;
  std::string p = GetLocalizedHelpFolder() + FileName;
  if (FileExists(p)) return p;
  return GetHelpFolder() + FileName;
}

// ---- Locale ----

namespace {
int32_t SystemLCID() {
  // The environment's language: en_US and unset give 1033.
  static const std::map<std::string, int32_t> known = {
      {"en_US", 1033}, {"en_GB", 2057}, {"de_DE", 1031}, {"fr_FR", 1036}, {"ja_JP", 1041},
      {"zh_CN", 2052}, {"ru_RU", 1049}, {"es_ES", 3082}, {"it_IT", 1040}, {"ko_KR", 1042}};
  const char* l = std::getenv("LC_ALL");
  // LANG is consulted only when LC_ALL is unset or empty.
  if (!l || !*l) l = std::getenv("LANG");
  if (l && *l) {
    std::string s(l);
    // Drops the encoding and the modifier: "de_DE.UTF-8" and "de_DE@euro" both become "de_DE",
    // giving 1031; an unknown locale falls through to 1033.
    s = s.substr(0, s.find_first_of(".@"));
    if (auto it = known.find(s); it != known.end()) return it->second;
  }
  return 1033;
}
}  // namespace

int32_t GetLanguageLCID() {
  int32_t id = SystemLCID();
  // Loads the mappings on the first call; a mapped id replaces the environment's id, and unmapped
  // ids pass through.
  LoadLanguageMappings();
  auto& m = Mappings().Map;
  if (auto it = m.find(id); it != m.end()) return it->second;
  return id;
}

// Keeps the low ten bits: 2057 (0x809) and 1033 (0x409) both give 9, so en_GB and en_US share one
// fallback folder.
int32_t GetPrimaryLanguageLCID() { return SystemLCID() & ~0xFC00; }

bool LoadLanguageMappings() {
  TLanguageMappings& m = Mappings();
  // Later calls report only whether any mapping was loaded; the first call returns true even for a
  // file with no valid line.
  if (m.Tried) return !m.Map.empty();
  m.Tried = true;
  std::string file = GetSystemResourcesFolder() + "LanguageMappings.dat";
  if (!FileExists(file)) return false;
  try {
    std::string text;
    if (!hostapi::ReadRegularFile(file, text, 64u << 20, nullptr)) return false;
    std::istringstream in(text);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line) && ++lines < 100000) {
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      try {
        size_t n1 = 0, n2 = 0;
        std::string a = TrimBlanks(line.substr(0, eq)), b = TrimBlanks(line.substr(eq + 1));
        // Both sides must be whole integers: "1031 = 2057" maps, while "12abc=5" is skipped
        // because stoi stops after 2 of 5 characters; stoi's invalid_argument and out_of_range
        // both derive from logic_error. A repeated source keeps its last target.
        int32_t src = std::stoi(a, &n1), dst = std::stoi(b, &n2);
        if (n1 == a.size() && n2 == b.size()) m.Map[src] = dst;
      } catch (const std::logic_error&) {
        // not two integers: skipped
      }
    }
    return true;
  } catch (...) {
    // Any other failure drops the partial mappings, so ids stay unmapped.
    m.Map.clear();
    return false;
  }
}

// ---- Message dialogs ----

TMessageDialogHook MessageDialogHook = nullptr;

// Takes the first button of this order present in the set: OK|Cancel gives OK, Yes|No|Cancel gives
// Yes, and an empty set gives None.
int DefaultDialogResult(uint32_t Buttons) {
  if (Buttons & DialogButton::OK) return DialogResult::OK;
  if (Buttons & DialogButton::Yes) return DialogResult::Yes;
  if (Buttons & DialogButton::Retry) return DialogResult::Retry;
  if (Buttons & DialogButton::Ignore) return DialogResult::Ignore;
  if (Buttons & DialogButton::No) return DialogResult::No;
  if (Buttons & DialogButton::Cancel) return DialogResult::Cancel;
  if (Buttons & DialogButton::Abort) return DialogResult::Abort;
  return DialogResult::None;
}

// False without a client, when the query fails, or when the client reports zero.
bool IsHostInteractive() {
  IPtr<IClient> c = GetClient();
  if (!c) return false;
  int32_t v = 0;
  return Succeeded(c->GetInteractive(&v)) && v != 0;
}

int ShowDialogWithCaption(const std::string& Caption, const std::string& Msg, TDialogKind Kind, uint32_t Buttons) {
  // In test mode every dialog prints its text and ends the process with exit code 1 instead of
  // waiting for an answer.
  if (IsTestMode()) {
    std::fprintf(stdout, "ShowDialogWithCaption with%s %s\n", Caption.c_str(), Msg.c_str());
    HaltProcess(1);
  }
  // The hook is used only when it is set and the host is interactive; otherwise the message goes
  // to stderr and the default answer is returned as if that button had been pressed.
  if (MessageDialogHook && IsHostInteractive()) return MessageDialogHook(Caption, Msg, Kind, Buttons);
  std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Msg.c_str());
  std::fflush(stderr);
  return DefaultDialogResult(Buttons);
}

int ShowErrorDialog(const std::string& Msg, const char* Caption) {
  return ShowDialogWithCaption(Caption ? Caption : "Error", Msg, TDialogKind::Error, DialogButton::OK);
}
int ShowInformationDialog(const std::string& Msg, const char* Caption) {
  return ShowDialogWithCaption(Caption ? Caption : "Information", Msg, TDialogKind::Information, DialogButton::OK);
}
int ShowWarningDialog(const std::string& Msg, const char* Caption) {
  return ShowDialogWithCaption(Caption ? Caption : "Warning", Msg, TDialogKind::Warning, DialogButton::OK);
}

// Only the presence of the key counts; no value is read.
bool IsTestMode() { return HostRegistryKeyExists(hrLocalMachine, "\\Software\\Corvane\\TestMode"); }

void HaltProcess(int ExitCode) {
  std::fflush(stdout);
  std::fflush(stderr);
  // The host's lock files would outlive the process otherwise.
  using ReleaseProc = void (*)();
  if (auto Release = reinterpret_cast<ReleaseProc>(dlsym(RTLD_DEFAULT, "PcbHost_ReleaseLocks"))) Release();
  // _exit skips stdio flushing and atexit handlers, so the explicit flushes above must come first;
  // the lock release runs only if a loaded module exports it.
  _exit(ExitCode);
}

// ---- Temporary files ----

std::string GetUniqueTempFileName() {
  const char* t = std::getenv("TMPDIR");
  return GetTempFileNameIn(t && *t ? t : "/tmp");
}

std::string GetTempFileNameIn(const std::string& Dir) {
  // mkstemp replaces the six X with a unique suffix and creates the file, which is closed but left
  // in place so the name stays taken; an empty result means creation failed.
  std::string tmpl = WithSlash(Dir) + "ProXXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) return {};
  close(fd);
  return buf.data();
}

// ---- Time and date records ----

TTimeRecord DecodeCurrentTime() {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm {};
  localtime_r(&ts.tv_sec, &tm);
  // The milliseconds come from the nanoseconds of the same clock reading as the other fields.
  return {static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min), static_cast<uint16_t>(tm.tm_sec),
          static_cast<uint16_t>(ts.tv_nsec / 1000000)};
}

TDateRecord DecodeCurrentDate() {
  time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  return {static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
          static_cast<uint16_t>(tm.tm_mday)};
}

// MSec is ignored.
int64_t TimeRecordToSeconds(const TTimeRecord& T) {
  return static_cast<int64_t>(T.Hour) * 3600 + T.Minute * 60 + T.Second;
}

// Negative input becomes 0, hours stop at 65535, and MSec is left unchanged. Example: 3725 gives
// 1:02:05.
void SecondsToTimeRecord(TTimeRecord& T, int64_t Seconds) {
  if (Seconds < 0) Seconds = 0;
  int64_t h = Seconds / 3600;
  T.Hour = static_cast<uint16_t>(h > 65535 ? 65535 : h);
  T.Minute = static_cast<uint16_t>((Seconds % 3600) / 60);
  T.Second = static_cast<uint16_t>(Seconds % 60);
}

// Carries each field into the next and wraps hours at 24: 23:59:59 with 1500 ms becomes
// 00:00:00.500.
void NormalizeTimeRecord(TTimeRecord& T) {
  uint32_t ms = T.MSec, s = T.Second, m = T.Minute, h = T.Hour;
  s += ms / 1000;
  ms %= 1000;
  m += s / 60;
  s %= 60;
  h += m / 60;
  m %= 60;
  h %= 24;
  T = {static_cast<uint16_t>(h), static_cast<uint16_t>(m), static_cast<uint16_t>(s), static_cast<uint16_t>(ms)};
}

namespace {
// Days from a fixed start, February with 29 days in years divisible by 4.
int64_t DayNumber(const TDateRecord& D) {
  static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t y = D.Year;
  // (y + 3) / 4 counts the years before y that are divisible by 4, starting at year 0: y = 5 gives
  // 2 (years 0 and 4).
  int64_t days = y * 365 + (y + 3) / 4;  // leap days of the years before y
  // The month limit keeps an out-of-range month from reading past len.
  for (int m = 1; m < D.Month && m <= 12; ++m) days += len[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
  return days + D.Day;
}
std::string TwoDigits(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u", v);
  return buf;
}
}  // namespace

TTimeRecord ElapsedTime(const TTimeRecord& StartTime, const TTimeRecord& EndTime, const TDateRecord& StartDate,
                        const TDateRecord& EndDate) {
  // Example: 23:00:00 on one day to 01:00:00 on the next gives 86400 + 3600 - 82800 = 7200
  // seconds, 02:00:00; an end before the start gives 00:00:00, and milliseconds are ignored.
  int64_t secs = (DayNumber(EndDate) - DayNumber(StartDate)) * 86400 + TimeRecordToSeconds(EndTime) -
                 TimeRecordToSeconds(StartTime);
  TTimeRecord r;
  SecondsToTimeRecord(r, secs);
  return r;
}

std::string TimeRecordToString(const TTimeRecord& T) {
  TTimeRecord n = T;
  NormalizeTimeRecord(n);
  // A copy is normalized first, so out-of-range fields still print as a time within the day.
  return TwoDigits(n.Hour) + ":" + TwoDigits(n.Minute) + ":" + TwoDigits(n.Second);
}

std::string ElapsedTimeToString(const TTimeRecord& T) {
  // No normalizing here: 100 hours prints as "100:00:00", longer than the width of 8.
  return PadRight(TwoDigits(T.Hour) + ":" + TwoDigits(T.Minute) + ":" + TwoDigits(T.Second), 8);
}

std::string DateRecordToString(const TDateRecord& D) {
  char buf[32];
  // Zero-padded year, month and day joined by hyphens.
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", D.Year, D.Month, D.Day);
  return buf;
}

// ---- Colours ----

uint32_t (*ColorToRGBHook)(int32_t Color) = nullptr;

// Only the low 24 bits survive, whether or not a hook converts the value first.
uint32_t ResolveColor(int32_t Color) {
  if (ColorToRGBHook) return ColorToRGBHook(Color) & 0xFFFFFF;
  return static_cast<uint32_t>(Color) & 0xFFFFFF;
}

int32_t ScaleColor(int32_t Color, double Factor) {
  uint32_t c = ResolveColor(Color);
  uint32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Each 8-bit channel is scaled, rounded to nearest and clamped to 0..255: 0x808080 times 1.5
    // gives 0xC0C0C0, and times 3 gives 0xFFFFFF.
    double v = std::nearbyint(((c >> shift) & 0xFF) * Factor);
    uint32_t ch = v < 0 ? 0 : (v > 255 ? 255 : static_cast<uint32_t>(v));
    r |= ch << shift;
  }
  return static_cast<int32_t>(r);
}

uint8_t BlendChannel(uint8_t A, uint8_t B) {
  // Weighs B by 76/255 and A by 179/255.
  return static_cast<uint8_t>(std::nearbyint((B * 76.0 + A * 179.0) / 255.0));
}

int32_t BlendColors(int32_t Color, int32_t Color2) {
  uint32_t a = ResolveColor(Color), b = ResolveColor(Color2);
  uint32_t r = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    r |= static_cast<uint32_t>(BlendChannel(static_cast<uint8_t>(b >> shift), static_cast<uint8_t>(a >> shift)))
         << shift;
  return static_cast<int32_t>(r);
}

// ---- Keys ----

bool (*KeyStateHook)(int VirtualKey) = nullptr;
// Without a hook, no key counts as pressed.
bool IsControlKeyDown() { return KeyStateHook && KeyStateHook(0x11); }
bool IsShiftKeyDown() { return KeyStateHook && KeyStateHook(0x10); }
bool IsAltKeyDown() { return KeyStateHook && KeyStateHook(0x12); }

bool IsCtrlShortcut(char Ch, uint16_t Key, uint32_t Shift) {
  if (!(Shift & ShiftKey::Ctrl)) return false;
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  const char k = static_cast<char>(Key & 0xFF);
  // Ctrl is required; the low byte of Key must equal Ch in either case, so 'a' matches 65 or 97,
  // and any Key of 256 or more fails.
  return Key < 256 && (k == up(Ch) || k == low(Ch));
}

// ---- Machine and process ----

std::string GetComputerNameStr() {
  char buf[257] = {};
  // One byte is held back so the text stays terminated even when gethostname truncates a long
  // name.
  if (gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

std::string GetUserNameStr() {
  // Falls back from the password entry to $USER and finally to the numeric user id.
  if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return std::to_string(geteuid());
}

namespace {
// Reads Size bytes at Offset; False when the file is shorter.
bool ReadAt(int fd, uint64_t Offset, void* Buf, size_t Size) {
  size_t done = 0;
  while (done < Size) {
    ssize_t n = pread(fd, static_cast<char*>(Buf) + done, Size - done, static_cast<off_t>(Offset + done));
    // Interrupted reads are retried and short reads continue the loop; any other error throws.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "Cannot read");
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The soname an ELF shared object names itself by (DT_SONAME); empty when it has none.
std::string ElfSoname(int fd, uint64_t FileSize) {
  unsigned char ident[16] = {};
  if (!ReadAt(fd, 0, ident, sizeof ident) || std::memcmp(ident, "\x7f" "ELF", 4) != 0) return {};
  const bool is64 = ident[4] == 2;
  if ((ident[4] != 1 && !is64) || ident[5] != 1) return {};  // little-endian ELF32 or ELF64 only
  auto u16 = [](const unsigned char* p) { return static_cast<uint64_t>(p[0] | (p[1] << 8)); };
  auto u32 = [](const unsigned char* p) {
    return static_cast<uint64_t>(p[0]) | (static_cast<uint64_t>(p[1]) << 8) | (static_cast<uint64_t>(p[2]) << 16) |
           (static_cast<uint64_t>(p[3]) << 24);
  };
  auto u64 = [&](const unsigned char* p) { return u32(p) | (u32(p + 4) << 32); };
  unsigned char eh[64] = {};
  if (!ReadAt(fd, 0, eh, is64 ? 64 : 52)) return {};
  // e_shoff, e_shentsize and e_shnum sit at these offsets in the ELF32 and ELF64 headers, as the
  // ELF standard lays them out.
  const uint64_t shoff = is64 ? u64(eh + 40) : u32(eh + 32);
  const uint64_t shentsize = u16(eh + (is64 ? 58 : 46));
  const uint64_t shnum = u16(eh + (is64 ? 60 : 48));
  const uint64_t want = is64 ? 64 : 40;
  // The section table must lie within the file; with shnum and shentsize both at most 65535 the
  // product cannot overflow, and the subtraction comes after the shoff check, so it cannot wrap.
  if (shoff == 0 || shentsize < want || shnum == 0 || shnum > 65535 || shoff > FileSize ||
      shnum * shentsize > FileSize - shoff)
    return {};
  struct Section {
    uint64_t Type, Offset, Size, Link, EntSize;
  };
  // Reads header i; false when the read is short or the section reaches past the end of the file.
  auto section = [&](uint64_t i, Section& S) {
    unsigned char sh[64] = {};
    if (!ReadAt(fd, shoff + i * shentsize, sh, want)) return false;
    S.Type = u32(sh + 4);
    S.Offset = is64 ? u64(sh + 24) : u32(sh + 16);
    S.Size = is64 ? u64(sh + 32) : u32(sh + 20);
    S.Link = u32(sh + (is64 ? 40 : 24));
    S.EntSize = is64 ? u64(sh + 56) : u32(sh + 36);
    return S.Offset <= FileSize && S.Size <= FileSize - S.Offset;
  };
  constexpr uint64_t SHT_DYNAMIC_ = 6, SHT_STRTAB_ = 3, DT_NULL_ = 0, DT_SONAME_ = 14;
  for (uint64_t i = 0; i < shnum; ++i) {
    Section dyn{};
    // Only the first SHT_DYNAMIC section is examined; its sh_link must name a string table,
    // otherwise there is no soname.
    if (!section(i, dyn) || dyn.Type != SHT_DYNAMIC_) continue;
    Section str{};
    if (dyn.Link >= shnum || !section(dyn.Link, str) || str.Type != SHT_STRTAB_) return {};
    const uint64_t entry = is64 ? 16 : 8;
    // Entries are 16 bytes (ELF64) or 8 bytes (ELF32) and are walked up to DT_NULL; the DT_SONAME
    // value is an offset into the string table.
    for (uint64_t off = 0; off + entry <= dyn.Size; off += entry) {
      unsigned char e[16] = {};
      if (!ReadAt(fd, dyn.Offset + off, e, entry)) return {};
      const uint64_t tag = is64 ? u64(e) : u32(e), val = is64 ? u64(e + 8) : u32(e + 4);
      if (tag == DT_NULL_) break;
      if (tag != DT_SONAME_ || val >= str.Size) continue;
      std::string name;
      char c = 0;
      // Reads one byte at a time until NUL, the end of the table, or 4096 characters.
      for (uint64_t k = val; k < str.Size && name.size() < 4096; ++k) {
        if (!ReadAt(fd, str.Offset + k, &c, 1) || c == '\0') break;
        name += c;
      }
      return name;
    }
    return {};
  }
  return {};
}
}  // namespace

uint64_t SonameVersion(const std::string& Soname) {
  // "libname.so.1.2.3": up to four numbers after ".so.", each kept to 16 bits.
  const auto at = Soname.rfind(".so.");
  // Example: "libfoo.so.1.2.3" gives 1<<48 | 2<<32 | 3<<16; "libfoo.so.1a" and a name without
  // ".so." give 0, while a trailing dot just ends parsing.
  if (at == std::string::npos) return 0;
  uint64_t parts[4] = {0, 0, 0, 0};
  size_t pos = at + 4;
  for (int i = 0; i < 4 && pos < Soname.size(); ++i) {
    size_t end = pos;
    uint64_t v = 0;
    // At most ten digits per part; an eleventh digit leaves end on a digit instead of '.', so the
    // whole result is 0.
    while (end < Soname.size() && Soname[end] >= '0' && Soname[end] <= '9' && end - pos < 10)
      v = v * 10 + static_cast<uint64_t>(Soname[end++] - '0');
    if (end == pos || (end < Soname.size() && Soname[end] != '.')) return 0;
    parts[i] = v > 0xFFFF ? 0xFFFF : v;
    pos = end + 1;
  }
  return (parts[0] << 48) | (parts[1] << 32) | (parts[2] << 16) | parts[3];
}

uint64_t GetFileVersion(const std::string& FileName) {
  // O_NONBLOCK keeps open from waiting on a FIFO, which the regular-file check below then answers
  // with 0.
  int fd = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Cannot read the version of " + FileName);
  // Closes the descriptor on every return and on every throw.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0)
    throw std::system_error(errno, std::generic_category(), "Cannot read the version of " + FileName);
  if (!S_ISREG(st.st_mode)) return 0;  // no version in a folder or a device
  try {
    return SonameVersion(ElfSoname(fd, static_cast<uint64_t>(st.st_size)));
  } catch (const std::system_error& e) {
    throw std::system_error(e.code(), "Cannot read the version of " + FileName);
  }
}

// Fixed answers on this platform.
bool IsWindows2000() { return false; }
bool IsWindowsVistaOrLater() { return true; }

// ---- Programs and PDF documents ----

bool (*StartProgramHook)(const std::vector<std::string>& Argv) = nullptr;

bool StartProgram(const std::vector<std::string>& Argv) {
  if (Argv.empty()) return false;
  // A hook replaces spawning completely, and its answer is returned.
  if (StartProgramHook) return StartProgramHook(Argv);
  ReapChildren();
  std::vector<char*> argv;
  for (const auto& a : Argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH for the first argument; the child is not waited for, only recorded
  // for ReapChildren.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  Children().push_back(pid);
  return true;
}

// ---- PDF viewer ----

namespace {
struct TKnownViewer {
  const char* Name;
  bool OpensAtPage;
};
// In order of preference; the desktop's opener last, as it is given no page.
constexpr TKnownViewer KnownPdfViewers[] = {{"evince", true},  {"okular", true}, {"zathura", true},
                                            {"qpdfview", true}, {"mupdf", true},  {"xdg-open", false}};

std::string FindInSearchPath(const std::string& Program, const std::string& SearchPath) {
  size_t pos = 0;
  // Runs once past the last ':' so the final entry is checked too; empty entries are skipped, and
  // only a regular file with execute permission counts.
  while (pos <= SearchPath.size()) {
    size_t end = SearchPath.find(':', pos);
    if (end == std::string::npos) end = SearchPath.size();
    std::string dir = SearchPath.substr(pos, end - pos);
    if (!dir.empty() && dir.front() == '/') {  // relative entries would depend on the current folder
      const std::string p = WithSlash(dir) + Program;
      struct stat st {};
      if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0) return p;
    }
    pos = end + 1;
  }
  return {};
}
}  // namespace

std::vector<std::string> TPdfViewer::Command(const std::string& FileName, int Page) const {
  if (Program.empty()) return {};
  // Pages below 1 become 1; each viewer gets its own page syntax (page 3 for okular gives "--page
  // 3"), and any other name opens the file without a page.
  const std::string page = std::to_string(Page < 1 ? 1 : Page);
  if (Name == "evince") return {Program, "--page-index=" + page, FileName};
  if (Name == "okular") return {Program, "--page", page, FileName};
  if (Name == "zathura") return {Program, "--page=" + page, FileName};
  if (Name == "qpdfview") return {Program, FileName + "#" + page};
  if (Name == "mupdf") return {Program, FileName, page};
  return {Program, FileName};
}

TPdfViewer FindPdfViewer(const std::string& SearchPath) {
  // The first viewer in preference order found on the search path wins; when none is found,
  // Program is empty.
  for (const auto& v : KnownPdfViewers) {
    std::string p = FindInSearchPath(v.Name, SearchPath);
    if (!p.empty()) return {v.Name, p, v.OpensAtPage};
  }
  return {};
}

std::string PdfPageViewerNames() { return "evince, okular, zathura, qpdfview or mupdf"; }

bool (*DesktopSessionHook)() = nullptr;
bool IsDesktopSession() { return DesktopSessionHook && DesktopSessionHook(); }

bool OpenPdfAtPage(const std::string& FileName, int Page) {
  std::string file = FileName;
  // A missing path falls back to the same file name in the help folder.
  if (!FileExists(file)) {
    file = GetHelpFolder() + fs::path(FileName).filename().string();
    if (!FileExists(file)) return false;
  }
  if (!IsDesktopSession()) {
    // Nobody could see a viewer: the host records what would have opened (scripted runs print it).
    if (file.find('|') != std::string::npos || !GetClient()) return false;
    std::string Parameters = "FileName=" + file;
    if (Page > 0) Parameters += "|Page=" + std::to_string(Page);
    RunHostProcess("Client:OpenExternal", Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0);
    return true;
  }
  const char* path = std::getenv("PATH");
  const TPdfViewer viewer = FindPdfViewer(path ? path : "");
  if (viewer.Program.empty()) return false;
  // A viewer that cannot open at a page may warn, except for page 1, which it shows anyway.
  if (!viewer.OpensAtPage && Page != 1) ShowPdfPageWarning(viewer.Name);
  return StartProgram(viewer.Command(file, Page));
}

bool (*PdfPageWarningHook)(const std::string& ViewerName) = nullptr;

void ShowPdfPageWarning(const std::string& ViewerName) {
  if (!IsPdfPageWarningEnabled() || !PdfPageWarningHook) return;
  // A true answer from the hook turns the warning off in the registry for all later calls.
  if (PdfPageWarningHook(ViewerName)) DisablePdfPageWarning();
}

bool IsPdfPageWarningEnabled() {
  // A missing or unreadable value counts as enabled.
  auto v = HostRegistryReadBoolean(hrCurrentUser, GetHostRegistryKey() + "\\Forms", "EnableAcrobatVersionPopup");
  return v ? *v : true;
}

void DisablePdfPageWarning() {
  HostRegistryWriteBoolean(hrCurrentUser, GetHostRegistryKey() + "\\Forms", "EnableAcrobatVersionPopup", false);
}

// ---- Registry roots of the scripting packs ----

std::string ScriptingPackRegistryRoot;
std::string ReportDesignerRegistryKey;

void SetScriptingPackRegistryRoots() {
  // Example: with the registry root "Software\\Cfg", the scripting root is "Software\\Cfg (Dream
  // VCL)\\" and the report key appends "Instant Report\\Version 4.11".
  ScriptingPackRegistryRoot = GetHostRegistryRoot() + " (Dream VCL)\\";
  ReportDesignerRegistryKey = ScriptingPackRegistryRoot + "Instant Report\\Version " + "4.11";
}

namespace {
// At load: the scripting packs keep their settings beside the host's; the preference folder is
// decided again on first use, once the host is known.
struct TUtilStartup {
  TUtilStartup() {
    try {
      SetScriptingPackRegistryRoots();
    } catch (...) {
      // Nothing of the host is readable yet: the roots stay empty.
    }
    // The call above has just cached a sub-folder through GetHostRegistryRoot; clearing the cache
    // makes the next use look it up again.
    ResetPreferenceSubFolderCache();
  }
} UtilStartup;
}  // namespace
