/*
 * Tests the host utility layer: text helpers, time and colour arithmetic, dialogs, test mode,
 * preference folders and form placement, starting PDF viewers and web links, shared-library
 * versions and temporary files. Many tests build a pcbhost::Host over a temporary home folder.
 * Functions such as IsTestMode, the folder lookups and OpenPdfAtPage read that live host's
 * registry, or reach it through the client set by SetClient. The preference subfolder is cached,
 * so tests call ResetPreferenceSubFolderCache after making a host or changing its registry.
 * Program starts, the desktop check and the page warning go through replaceable hooks, which the
 * tests point at recorders and put back afterwards.
 */
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

#include "HostTestSupport.h"
#include "RT_ClientServerInterface.h"
#include "RT_FormPlacement.h"
#include "RT_Links.h"
#include "Rt_Registry.h"
#include "Rt_Util.h"
#include "VFSAPI.h"
#include "hostapi/RegularFile.h"
#include "pcbhost/Host.h"
#include "pcbhost/Registry.h"

namespace {

using hosttest::TempDir;

TEST(TextOperations, SanitizeFileNameReplacesTheTenCharacters) {
  // Each of the ten characters in the second case becomes an underscore. Everything else passes
  // through byte for byte, including a tab, a space and a two-byte UTF-8 letter, and an empty name
  // stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"a.b:c*d", "a_b_c_d"},
      {"\"*./:<>?\\|", "__________"},
      {"SOIC127P600X175-8N", "SOIC127P600X175-8N"},
      {"tab\there \xC3\xA9", "tab\there \xC3\xA9"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SanitizeFileName(in), out) << in;
}

// What a message quotes: a quote inside is escaped, so the quoted text ends where its closing
// quote stands; a path with a name longer than a file's by that name; and the words around a
// save's reason that only name the file again come off whatever way the path was quoted.
TEST(TextOperations, MessagesQuoteTextAndPaths) {
  // The lengths sit on either side of the cut. QuotedPath shortens a path component of 300
  // characters, but quotes the whole path when its longest component has 250 or 255 characters.
  const std::string name(300, 'n'), folder(250, 'f');
  // A quote inside is escaped with a backslash and a tab is written as \x09, so the quoted text
  // ends only at its own closing quote.
  const std::pair<std::string, std::string> texts[] = {
      {"a\"b", "\"a\\\"b\""},
      {"tab\there", "\"tab\\x09here\""},
      {std::string(201, '"'), "\"" + [] {
         std::string r;
         for (int i = 0; i < 200; ++i) r += "\\\"";
         return r;
       }() + "...\" (201 characters)"},
  };
  for (const auto& [text, quoted] : texts) EXPECT_EQ(hostapi::QuotedText(text), quoted);
  const std::pair<std::string, std::string> paths[] = {
      {"/tmp/" + folder + "/x.PcbLib", hostapi::QuotedText("/tmp/" + folder + "/x.PcbLib")},
      {"/tmp/" + name + ".PcbLib", "\"" + name.substr(0, 200) + "...\" (307 characters)"},
      {"/tmp/" + name + "/x", "\"" + name.substr(0, 200) + "...\" (300 characters)"},
      {"/tmp/" + std::string(255, 'm'), hostapi::QuotedText("/tmp/" + std::string(255, 'm'))},
  };
  for (const auto& [path, quoted] : paths) EXPECT_EQ(hostapi::QuotedPath(path), quoted) << path.substr(0, 40);
  // The second path holds a quote, a colon and a space of its own. SaveFailureReason must
  // therefore find the reason after the whole quoted path, not at the first colon inside it.
  for (const std::string& path : {"/tmp/" + folder + "/x.PcbLib", std::string("/tmp/a\"b: c.PcbLib")}) {
    SCOPED_TRACE(path.substr(0, 40));
    EXPECT_EQ(hostapi::SaveFailureReason(hostapi::QuotedPath(path) + " is refused as a target: it is read-only"),
              "it is read-only");
    EXPECT_EQ(hostapi::SaveFailureReason("Cannot save library " + hostapi::QuotedPath(path) + ": disk full"),
              "disk full");
  }
}

TEST(TextOperations, CompareNaturalOrdersNumbersByValue) {
  // Digit runs compare by value: file9a comes before file10 and QFP100 after QFP64. With equal
  // values, the run with more leading zeros sorts first (x007 before x7). Leading spaces do not
  // count, so "  b" follows "a". Case-sensitive mode puts B before a, and case-insensitive mode
  // compares SOIC8 and soic16 by their numbers.
  struct Case {
    const char* A;
    const char* B;
    bool CaseSensitive;
    int Expected;
  } cases[] = {
      {"file2", "file10", false, -1},  {"file9a", "file10", false, -1}, {"file10", "file2", false, 1},
      {"Abc", "abc", false, 0},        {"abc", "abd", false, -1},       {"", "a", false, -1},
      {"a", "", true, 1},              {"x007", "x7", false, -1},        {"QFP100", "QFP64", true, 1},
      {"  b", "a", false, 1},          {"SOIC8", "soic16", false, -1},  {"B", "a", true, -1},
      {"same", "same", true, 0},       {"a b1", "a b2", false, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareNatural(c.A, c.B, c.CaseSensitive), c.Expected) << c.A << " vs " << c.B;
}

TEST(TextOperations, ShortenPathDropsLeadingFoldersStepByStep) {
  const std::string path = "C:\\A\\B\\C\\f.txt";
  std::vector<std::string> measured;
  // The measuring callback records every candidate, so the test sees the order in which
  // ShortenPathToWidth tries them. It starts with the whole path, then replaces each leading
  // folder in turn with ..., then drops the drive, and only then falls back to the bare file name.
  const auto recording = [&](const std::string& s) {
    measured.push_back(s);
    return static_cast<int>(s.size());
  };
  EXPECT_EQ(ShortenPathToWidth(path, recording, 1), "f.txt");  // returned even though it does not fit
  EXPECT_EQ(measured, (std::vector<std::string>{"C:\\A\\B\\C\\f.txt", "C:\\...\\B\\C\\f.txt", "C:\\...\\C\\f.txt",
                                                "C:\\...\\f.txt", "...\\f.txt"}));
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  // Each width picks the first candidate that fits. For 13, C:\...\C\f.txt has 14 characters, so
  // C:\...\f.txt with 12 is taken. For 11 that one is too long and ...\f.txt with 9 is taken. For
  // 8 only the name is left.
  const std::pair<int, const char*> fits[] = {
      {100, "C:\\A\\B\\C\\f.txt"}, {13, "C:\\...\\f.txt"}, {11, "...\\f.txt"}, {8, "f.txt"}};
  for (const auto& [max, shown] : fits) EXPECT_EQ(ShortenPathToWidth(path, width, max), shown) << max;
  // A rooted path with slashes shortens the same way: /.../libs/a.PcbLib is 18 characters, over
  // 16, so the next step gives /.../a.PcbLib at 13.
  EXPECT_EQ(ShortenPathToWidth("/home/user/libs/a.PcbLib", width, 16), "/.../a.PcbLib");
  // With no folder to drop, the path comes back unchanged even though it is wider than the limit.
  EXPECT_EQ(ShortenPathToWidth("name.txt", width, 1), "name.txt");
  EXPECT_EQ(ShortenPathToWidth("/name.txt", width, 1), "/name.txt");
}

TEST(TextOperations, SmallHelpers) {
  // ExtractToken returns the text up to the first separator and leaves the rest in its argument,
  // with that separator removed. With no separator left, the whole string is taken and the
  // argument becomes empty.
  std::string s = "a,b,,c";
  EXPECT_EQ(ExtractToken(s, ','), "a");
  EXPECT_EQ(s, "b,,c");
  s = "last";
  EXPECT_EQ(ExtractToken(s, ','), "last");
  EXPECT_EQ(s, "");
  EXPECT_EQ(AppendCharIfMissing("", '/'), "/");
  // An empty string gets the character appended but not prepended.
  EXPECT_EQ(PrependCharIfMissing("", '/'), "");
  EXPECT_EQ(RemoveTrailingChar("ab/", '/'), "ab");
  // AddTrailingBackslash adds a forward slash, yet treats an existing backslash as already ending
  // the path.
  EXPECT_EQ(AddTrailingBackslash("out"), "out/");
  EXPECT_EQ(AddTrailingBackslash("out\\"), "out\\");
  EXPECT_EQ(RemoveTrailingBackslash("out/"), "out");
  EXPECT_EQ(PadRightWithChar("ab", '.', 5), "ab...");
  // U+1F600 is a surrogate pair in UTF-16. It must come out as one four-byte UTF-8 sequence, not
  // as two separate three-byte ones.
  EXPECT_EQ(WideToAnsi(u"\u00e9\u20ac\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  uint8_t set[32] = {};
  // Bit 65 lives in byte 65 / 8 = 8, at bit 65 % 8 = 1, the layout BitInSet256 reads; its
  // neighbour 66 stays clear.
  set[65 / 8] |= 1 << (65 % 8);
  EXPECT_TRUE(BitInSet256(65, set));
  EXPECT_FALSE(BitInSet256(66, set));
}

TEST(Keys, CtrlShortcutNeedsControl) {
  // The key matches its letter in either case, but only with the Ctrl flag set; Shift alongside
  // Ctrl still matches.
  EXPECT_TRUE(IsCtrlShortcut('s', 'S', ShiftKey::Ctrl));
  EXPECT_TRUE(IsCtrlShortcut('S', 'S', ShiftKey::Ctrl | ShiftKey::Shift));
  EXPECT_FALSE(IsCtrlShortcut('s', 'S', 0));
  EXPECT_FALSE(IsCtrlShortcut('s', 'A', ShiftKey::Ctrl));
  EXPECT_FALSE(IsCtrlShortcut('s', 0x153, ShiftKey::Ctrl));
}

TEST(TimeRecords, ElapsedTimeAndItsText) {
  // Hours are not wrapped at 24, so 100 hours print as 100:00:00, and every field is padded to two
  // digits.
  EXPECT_EQ(ElapsedTimeToString({1, 2, 3, 0}), "01:02:03");
  EXPECT_EQ(ElapsedTimeToString({100, 0, 0, 0}), "100:00:00");
  EXPECT_EQ(ElapsedTimeToString({0, 0, 0, 0}), "00:00:00");
  struct Case {
    TTimeRecord Start, End;
    TDateRecord StartDate, EndDate;
    const char* Expected;
  } cases[] = {
      {{10, 0, 0}, {11, 30, 15}, {2026, 5, 1}, {2026, 5, 1}, "01:30:15"},
      {{23, 59, 50}, {0, 0, 10}, {2026, 5, 1}, {2026, 5, 2}, "00:00:20"},    // across midnight
      {{12, 0, 0}, {12, 0, 0}, {2026, 1, 31}, {2026, 2, 1}, "24:00:00"},     // across a month
      {{0, 0, 0}, {0, 0, 0}, {2024, 2, 28}, {2024, 3, 1}, "48:00:00"},       // February of a leap year
      {{0, 0, 0}, {0, 0, 0}, {2026, 2, 28}, {2026, 3, 1}, "24:00:00"},
      {{0, 0, 0}, {0, 0, 0}, {2026, 12, 31}, {2027, 1, 1}, "24:00:00"},      // across a year
  };
  for (const auto& c : cases)
    EXPECT_EQ(ElapsedTimeToString(ElapsedTime(c.Start, c.End, c.StartDate, c.EndDate)), c.Expected) << c.Expected;
  // The 1500 ms carry one second into the seconds. That carry runs through the minutes and hours
  // past 23:59:59, so the time wraps to 00:00:00 and 500 ms remain.
  TTimeRecord t{23, 59, 59, 1500};
  NormalizeTimeRecord(t);
  EXPECT_EQ(TimeRecordToString(t), "00:00:00");
  EXPECT_EQ(t.MSec, 500);
}

TEST(Colours, ScaleAndBlend) {
  // Each channel is scaled and clamped to a byte. 0x20 and 0x40 double to 0x40 and 0x80, while
  // 0x80 doubled is 0x100 and becomes 0xFF.
  EXPECT_EQ(ScaleColor(0x204080, 2.0), 0x4080FF);
  EXPECT_EQ(ScaleColor(0x204080, 0.5), 0x102040);
  // The two results add up to 255 (179 + 76), so BlendChannel gives its first argument roughly 70
  // percent of the weight and its second roughly 30.
  EXPECT_EQ(BlendChannel(255, 0), 179);
  EXPECT_EQ(BlendChannel(0, 255), 76);
  // For white and black, BlendColors gives 0x4C = 76 on every channel, the same value BlendChannel
  // gives with 0 first and 255 second.
  EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000), 0x4C4C4C);
}

TEST(Dialogs, WithoutADesktopTheDefaultButtonAnswers) {
  const std::pair<uint32_t, int> cases[] = {
      {DialogButton::OK, DialogResult::OK},
      {DialogButton::OK | DialogButton::Cancel, DialogResult::OK},
      {DialogButton::Yes | DialogButton::No, DialogResult::Yes},
      {DialogButton::Yes | DialogButton::No | DialogButton::Cancel, DialogResult::Yes},
      {DialogButton::Abort | DialogButton::Retry | DialogButton::Ignore, DialogResult::Retry},
      {DialogButton::No, DialogResult::No},
      {0, DialogResult::None},
  };
  // The false option makes a host without a desktop, so ShowDialogWithCaption answers at once
  // instead of waiting for a user.
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  SetClient(host.Client());
  // Without a desktop the dialog returns the default result that DefaultDialogResult names for the
  // same buttons: Retry for Abort/Retry/Ignore, and None when no button is given. It prints the
  // caption and the text to standard error.
  for (const auto& [buttons, result] : cases) {
    EXPECT_EQ(DefaultDialogResult(buttons), result);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowDialogWithCaption("Caption", "Text", TDialogKind::Warning, buttons), result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Text\n");
  }
  // The client is cleared because the host goes out of scope at the end of the test.
  SetClient(nullptr);
}

TEST(Dialogs, TestModeIsTheLocalMachineKeyOnly) {
  struct Case {
    pcbhost::RegistryRoot Root;
    const char* Key;
    bool TestMode;
  } cases[] = {
      {pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode", true},
      {pcbhost::RegistryRoot::LocalMachine, "SOFTWARE\\corvane\\testmode", true},
      {pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode\\Options", true},  // made with its parents
      {pcbhost::RegistryRoot::CurrentUser, "\\Software\\Corvane\\TestMode", false},
      {pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestModeX", false},
      {pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane", false},
      {pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane2004\\TestMode", false},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh home and host, so a key made for one case cannot turn test mode on
    // for the next.
    TempDir home;
    pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
    host.GetRegistry().CreateKey(c.Root, c.Key);
    EXPECT_EQ(IsTestMode(), c.TestMode) << c.Key;
    EXPECT_EQ(host.TestMode(), c.TestMode) << c.Key;
  }
  EXPECT_FALSE(IsTestMode());  // no host: no registry
}

TEST(Dialogs, TestModeFollowsTheHostsRegistry) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  EXPECT_FALSE(IsTestMode());
  host.SetTestMode(true);
  EXPECT_TRUE(IsTestMode());
  // In test mode an error dialog does not wait: the process ends with exit code 1. EXPECT_EXIT
  // runs the call in a child process, so this test keeps running afterwards.
  EXPECT_EXIT(ShowErrorDialog("Bad value"), testing::ExitedWithCode(1), "");
  host.SetTestMode(false);
  EXPECT_FALSE(IsTestMode());
}

TEST(Folders, PreferenceFolderAndRegistryRoot) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  // The subfolder is cached. Clearing the cache first makes the lookups below read this host's
  // registry instead of a value left from an earlier test.
  ResetPreferenceSubFolderCache();
  EXPECT_EQ(GetPreferenceSubFolder(), "\\Corvane2004");
  EXPECT_EQ(GetHostRegistryRoot(), "Software\\Corvane2004");
  EXPECT_EQ(GetHostRegistryKey(), "Software\\Corvane2004\\Orrery");
  // Asking for the user folder also creates it under the home folder, which the next check relies
  // on.
  EXPECT_EQ(GetUserPreferenceFolder(), home.Path() + "/Corvane2004/");
  EXPECT_TRUE(std::filesystem::is_directory(home / "Corvane2004"));
  // A Preference Location value under CurrentUser renames the subfolder, and the cache must be
  // reset again before the new name shows.
  HostRegistryWriteValue(hrCurrentUser, "Software\\Corvane2004\\Preference Location", "Application", "MyPrefs");
  ResetPreferenceSubFolderCache();
  EXPECT_EQ(GetHostRegistryRoot(), "Software\\MyPrefs");
  EXPECT_EQ(GetUserPreferenceFolder(), home.Path() + "/MyPrefs/");  // the folder keeps its case
  ResetPreferenceSubFolderCache();
  const std::string exe = GetInstallationFolder();
  EXPECT_EQ(exe, hosttest::BinDir());
  // The installation folder ends in a slash, so the help folder is formed by plain concatenation.
  EXPECT_EQ(GetHelpFolder(), exe + "Help/");
}

TEST(Folders, FormPlacementKeepsWhatIsNotStored) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  ResetPreferenceSubFolderCache();
  EXPECT_EQ(GetFormPlacementKey(), "Software\\Corvane2004\\Orrery\\Forms");
  TFormBounds b{10, 20, 300, 200};
  // The two flags choose what is loaded: the first the size, the second the position, as the calls
  // below show. With nothing stored yet, the bounds keep the values they came in with.
  LoadFormBounds("TForm_PatternsmithBatch", b, true, true);
  EXPECT_EQ(b.Left, 10);
  EXPECT_EQ(b.Width, 300);
  // Only the size is saved here. A later position-only load therefore finds nothing, and a size
  // load leaves Top as it was.
  SaveFormBounds("TForm_PatternsmithBatch", {1, 2, 640, 480}, true, false);
  TFormBounds c{10, 20, 300, 200};
  LoadFormBounds("TForm_PatternsmithBatch", c, false, true);  // position only: none stored
  EXPECT_EQ(c.Left, 10);
  EXPECT_EQ(c.Width, 300);
  LoadFormBounds("TForm_PatternsmithBatch", c, true, false);
  EXPECT_EQ(c.Width, 640);
  EXPECT_EQ(c.Height, 480);
  EXPECT_EQ(c.Top, 20);
  // The width is stored as text, under a key named after the form below the Forms key.
  EXPECT_EQ(host.GetRegistry()
                .ReadValue(pcbhost::RegistryRoot::CurrentUser,
                           "Software\\Corvane2004\\Orrery\\Forms\\TForm_PatternsmithBatch", "Width")
                .value_or(""),
            "640");
}

// Holds the arguments of every program start the hook is asked for, in order. Returning true
// reports a successful start without running anything.
std::vector<std::vector<std::string>> g_Started;
bool RecordStart(const std::vector<std::string>& argv) {
  g_Started.push_back(argv);
  return true;
}

// A fake program in a folder of a search path.
void FakeProgram(const std::string& Dir, const std::string& Name) {
  // The script exits 0 at once. owner_all gives the owner read, write and execute, and without
  // execute the viewer search passes the file over, as the test below shows.
  const std::string p = Dir + "/" + Name;
  hosttest::WriteFile(p, "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

TEST(Programs, PdfViewerLookupPrefersViewersThatOpenAPage) {
  TempDir a, b;
  struct Case {
    std::vector<std::string> InA, InB;
    const char* Found;
    bool OpensAtPage;
    std::vector<std::string> Args;  // after the program, for page 7 of /d/m.pdf
  } cases[] = {
      {{"xdg-open", "evince"}, {}, "evince", true, {"--page-index=7", "/d/m.pdf"}},
      {{"xdg-open"}, {"okular"}, "okular", true, {"--page", "7", "/d/m.pdf"}},
      {{"zathura"}, {"mupdf"}, "zathura", true, {"--page=7", "/d/m.pdf"}},
      {{"qpdfview"}, {}, "qpdfview", true, {"/d/m.pdf#7"}},
      {{}, {"mupdf", "xdg-open"}, "mupdf", true, {"/d/m.pdf", "7"}},
      {{"xdg-open"}, {}, "xdg-open", false, {"/d/m.pdf"}},
      {{}, {}, "", false, {}},
  };
  // Both folders are emptied before each case, so programs written for the previous case are not
  // found.
  for (const auto& c : cases) {
    for (const auto& d : {a.Path(), b.Path()})
      for (const auto& e : std::filesystem::directory_iterator(d)) std::filesystem::remove(e.path());
    for (const auto& n : c.InA) FakeProgram(a.Path(), n);
    for (const auto& n : c.InB) FakeProgram(b.Path(), n);
    // The search path holds a relative entry and an empty one between the two folders; programs in
    // b are still found. A viewer that opens a page wins over xdg-open even when xdg-open sits
    // earlier, and zathura in the first folder wins over mupdf in the second.
    const TPdfViewer v = FindPdfViewer(a.Path() + ":relative/dir::" + b.Path());
    EXPECT_EQ(v.Name, c.Found) << c.Found;
    EXPECT_EQ(v.OpensAtPage, c.OpensAtPage) << c.Found;
    // Command puts the full path of the found program first, so only its file name is compared.
    // The remaining arguments follow each viewer's own page syntax, and an empty result means no
    // viewer.
    auto cmd = v.Command("/d/m.pdf", 7);
    if (!cmd.empty()) {
      EXPECT_EQ(std::filesystem::path(cmd[0]).filename().string(), c.Found);
      cmd.erase(cmd.begin());
    }
    EXPECT_EQ(cmd, c.Args) << c.Found;
  }
  // Not executable, or a folder of that name: not a viewer.
  for (const auto& e : std::filesystem::directory_iterator(a.Path())) std::filesystem::remove(e.path());
  // A plain file without the execute bit and a directory named like a viewer are both passed over.
  hosttest::WriteFile(a / "evince", "x");
  std::filesystem::create_directory(a / "okular");
  EXPECT_EQ(FindPdfViewer(a.Path()).Name, "");
  // Pages below 1 open the first.
  EXPECT_EQ(TPdfViewer({"evince", "/bin/evince", true}).Command("/f.pdf", -1)[1], "--page-index=1");
}

// Points PATH at an empty temporary folder and swaps the three hooks, so no real program starts
// and the desktop and warning answers are fixed. TearDown puts PATH and every hook back.
class PdfOnDesktop : public ::testing::Test {
 protected:
  TempDir bin, dir, home;
  std::string savedPath;
  bool (*savedDesktop)() = nullptr;
  bool (*savedStart)(const std::vector<std::string>&) = nullptr;
  bool (*savedWarning)(const std::string&) = nullptr;
  // Warned and Tick are static because the warning hook is a lambda without captures. Only that
  // kind of lambda converts to the plain function pointer that PdfPageWarningHook holds.
  static inline std::vector<std::string> Warned;
  // This is what the warning hook returns. When it is true, the answer turns the warning off for
  // good, as the second test of this fixture shows.
  static inline bool Tick = false;
  void SetUp() override {
    const char* p = std::getenv("PATH");
    savedPath = p ? p : "";
    setenv("PATH", bin.Path().c_str(), 1);
    savedDesktop = DesktopSessionHook;
    DesktopSessionHook = [] { return true; };
    savedStart = StartProgramHook;
    StartProgramHook = RecordStart;
    savedWarning = PdfPageWarningHook;
    PdfPageWarningHook = [](const std::string& Viewer) {
      Warned.push_back(Viewer);
      return Tick;
    };
    g_Started.clear();
    Warned.clear();
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    DesktopSessionHook = savedDesktop;
    StartProgramHook = savedStart;
    PdfPageWarningHook = savedWarning;
  }
};

TEST_F(PdfOnDesktop, AViewerThatOpensAPageGetsThePageAndNoWarning) {
  // The file name holds a semicolon and spaces. The started command must carry it as one unchanged
  // element of the argument vector.
  const std::string pdf = dir / "odd name; rm -rf x.pdf";
  hosttest::WriteFile(pdf, "%PDF");
  FakeProgram(bin.Path(), "xdg-open");
  FakeProgram(bin.Path(), "zathura");
  EXPECT_TRUE(OpenPdfAtPage(pdf, 12));
  ASSERT_EQ(g_Started.size(), 1u);
  EXPECT_EQ(g_Started[0], (std::vector<std::string>{bin / "zathura", "--page=12", pdf}));  // one argument each
  EXPECT_TRUE(Warned.empty());
  // A missing file is refused before any program starts, so the count stays at 1.
  EXPECT_FALSE(OpenPdfAtPage(dir / "missing.pdf", 1));
  EXPECT_EQ(g_Started.size(), 1u);
}

TEST_F(PdfOnDesktop, OnlyTheDesktopOpenerWarnsUntilTheUserSaysNoMore) {
  // This host has a desktop, and its registry holds the switch that IsPdfPageWarningEnabled reads.
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), true, {}});
  ResetPreferenceSubFolderCache();
  const std::string pdf = dir / "manual.pdf";
  hosttest::WriteFile(pdf, "%PDF");
  EXPECT_FALSE(OpenPdfAtPage(pdf, 3));  // no viewer at all
  FakeProgram(bin.Path(), "xdg-open");
  EXPECT_TRUE(IsPdfPageWarningEnabled());
  EXPECT_TRUE(OpenPdfAtPage(pdf, 1));  // the first page needs no warning
  EXPECT_TRUE(Warned.empty());
  Tick = false;
  // xdg-open cannot open a page, so asking for page 3 calls the warning hook with its name. The
  // hook's false answer leaves the warning on.
  EXPECT_TRUE(OpenPdfAtPage(pdf, 3));
  EXPECT_EQ(Warned, std::vector<std::string>{"xdg-open"});
  EXPECT_TRUE(IsPdfPageWarningEnabled());
  Tick = true;
  // Now the hook returns true, so the switch is stored off. The later request for page 4 then
  // opens without a third warning.
  EXPECT_TRUE(OpenPdfAtPage(pdf, 3));
  EXPECT_FALSE(IsPdfPageWarningEnabled());  // "EnableAcrobatVersionPopup" stored False
  EXPECT_EQ(*HostRegistryReadBoolean(hrCurrentUser, GetHostRegistryKey() + "\\Forms", "EnableAcrobatVersionPopup"),
            false);
  EXPECT_TRUE(OpenPdfAtPage(pdf, 4));
  EXPECT_EQ(Warned.size(), 2u);
  ASSERT_EQ(g_Started.size(), 4u);
  // Every start, whatever page was asked for, passes xdg-open the file alone.
  for (const auto& s : g_Started) EXPECT_EQ(s, (std::vector<std::string>{bin / "xdg-open", pdf}));
}

TEST(Programs, PdfWithoutADesktopIsRecordedByTheHost) {
  TempDir dir, home;
  const std::string pdf = dir / "manual.pdf";
  hosttest::WriteFile(pdf, "%PDF");
  auto saved = StartProgramHook;
  StartProgramHook = RecordStart;
  g_Started.clear();
  EXPECT_FALSE(OpenPdfAtPage(pdf, 2));  // no host to tell
  {
    // A host without a desktop only records what it was asked to open.
    pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
    SetClient(host.Client());
    EXPECT_TRUE(OpenPdfAtPage(pdf, 2));
    // The host records the request as one process call with the file and the page in its
    // parameters, and the start hook is never reached.
    ASSERT_EQ(host.ProcessCalls().size(), 1u);
    EXPECT_EQ(host.ProcessCalls()[0].Process, "Client:OpenExternal");
    EXPECT_EQ(host.ProcessCalls()[0].Parameters, "FileName=" + pdf + "|Page=2");
    SetClient(nullptr);
  }
  EXPECT_TRUE(g_Started.empty());
  StartProgramHook = saved;
}

TEST(Programs, FileVersionIsTheSonameVersionOfASharedLibrary) {
  TempDir dir;
  EXPECT_EQ(SonameVersion("libx.so.1.2.3.4"), 0x0001000200030004ull);
  EXPECT_EQ(SonameVersion("libx.so.6"), 0x0006000000000000ull);
  EXPECT_EQ(SonameVersion("libx.so.1.70000"), 0x0001FFFF00000000ull);
  // No version digits, a trailing dot, a non-digit in a field or no .so at all each give 0.
  for (const char* none : {"libx.so", "libx.so.", "libx.so.1a", "x", ""}) EXPECT_EQ(SonameVersion(none), 0u) << none;
  // The C library of this system names itself libc.so.6.
  Dl_info info{};
  // dladdr names the shared object that holds gnu_get_libc_version, so dli_fname is the path of
  // the loaded C library.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info), 0);  // not one a sanitizer wraps
  EXPECT_EQ(GetFileVersion(info.dli_fname), 0x0006000000000000ull) << info.dli_fname;
  // Files without one: a text, an executable without soname, a truncated ELF header, a folder.
  hosttest::WriteFile(dir / "text.txt", "hello");
  EXPECT_EQ(GetFileVersion(dir / "text.txt"), 0u);
  EXPECT_EQ(GetFileVersion("/proc/self/exe"), 0u);
  // These six bytes are the ELF magic plus class and byte order, far too short for a header, so
  // the result is 0 rather than an error.
  hosttest::WriteFile(dir / "short.so", std::string("\x7f" "ELF\x02\x01", 6));
  EXPECT_EQ(GetFileVersion(dir / "short.so"), 0u);
  EXPECT_EQ(GetFileVersion(dir.Path()), 0u);
  // A missing file is the one case here that throws instead of giving 0.
  EXPECT_THROW(GetFileVersion(dir / "missing.so"), std::system_error);
}

TEST(Programs, ScriptingPacksKeepTheirSettingsBesideTheHost) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  ResetPreferenceSubFolderCache();
  // The pack roots are built from the host registry root, so the cache is reset first to make them
  // follow this host.
  SetScriptingPackRegistryRoots();
  EXPECT_EQ(ScriptingPackRegistryRoot, "Software\\Corvane2004 (Dream VCL)\\");
  EXPECT_EQ(ReportDesignerRegistryKey, "Software\\Corvane2004 (Dream VCL)\\Instant Report\\Version 4.11");
}

TEST(Files, TemporaryFilesAndTheVirtualFileSystem) {
  TempDir dir, home;
  // GetTempFileNameIn creates the file, not only a name: the name starts with Pro and the file
  // exists afterwards. A folder that does not exist gives an empty string.
  const std::string t = GetTempFileNameIn(dir.Path());
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(std::filesystem::path(t).filename().string().rfind("Pro", 0), 0u);
  EXPECT_TRUE(hosttest::Exists(t));
  EXPECT_EQ(GetTempFileNameIn(dir / "no/such/folder"), "");
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), false, {}});
  EXPECT_TRUE(VFSFileExists(t));
  EXPECT_FALSE(VFSFileExists(dir / "none"));
  // Only the last component's extension changes: the dot in the folder a.b is left alone, and a
  // name without an extension gets one added.
  EXPECT_EQ(VFSChangeFileExt("/a.b/report.xml", ".html"), "/a.b/report.html");
  EXPECT_EQ(VFSChangeFileExt("/a.b/report", ".html"), "/a.b/report.html");
}

}  // namespace

namespace {

// ExtractPdfPage returns true only for a .pdf link with a page fragment, in any case. A page that
// is not a number or does not fit an int comes back as -1. A non-PDF link still yields its page
// number but returns false, and a link without a fragment leaves the page at 0.
TEST(Links, PdfPageLinks) {
  struct Case {
    const char* Link;
    bool IsPdf;
    int Page;
  } cases[] = {
      {"manual.pdf#page=12", true, 12},
      {"MANUAL.PDF#PAGE=3", true, 3},
      {"manual.pdf#page=x", true, -1},
      {"manual.htm#page=3", false, 3},
      {"manual.pdf", false, 0},
      {"/docs/a.pdf#page=99999999999", true, -1},
  };
  for (const auto& c : cases) {
    std::string link = c.Link;
    int page = 0;
    EXPECT_EQ(ExtractPdfPage(link, page), c.IsPdf) << c.Link;
    EXPECT_EQ(page, c.Page) << c.Link;
  }
  std::string link = "manual.pdf#page=2";
  int page = 0;
  // The link is rewritten in place, with the page fragment removed.
  ExtractPdfPage(link, page);
  EXPECT_EQ(link, GetHelpFolder() + "manual.pdf");  // a bare name is a help file
}

TEST(Links, WebLinksGoToTheDesktopOnly) {
  TempDir home;
  pcbhost::Host host(pcbhost::HostOptions{home.Path(), true, {}});
  SetClient(host.Client());
  auto saved = StartProgramHook;
  StartProgramHook = RecordStart;
  g_Started.clear();
  // The scheme check ignores case.
  EXPECT_TRUE(IsWebScheme("HTTPS"));
  EXPECT_FALSE(IsWebScheme("file"));
  // With a desktop, the link goes to xdg-open as a single argument through the start hook.
  EXPECT_TRUE(NavigateToLink("https://example.org/ipc"));
  ASSERT_EQ(g_Started.size(), 1u);
  EXPECT_EQ(g_Started[0], (std::vector<std::string>{"xdg-open", "https://example.org/ipc"}));
  host.SetInteractive(false);
  EXPECT_TRUE(NavigateToLink("https://example.org/"));  // taken, but nothing starts without a desktop
  EXPECT_EQ(g_Started.size(), 1u);
  // The hook and the client are put back before the host goes out of scope.
  StartProgramHook = saved;
  SetClient(nullptr);
}

}  // namespace
