// "BatchPCBLibCreate" without "FileName" through pcbhost: the batch dialog driven by a script
// builds what the headless command builds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace fs = std::filesystem;
using namespace hosttest;

namespace {

// Returns the path of the single entry directly inside Dir whose extension equals Ext, including
// its dot, as in ".html". The search does not recurse. No match returns an empty string. A second
// match fails the test through EXPECT_TRUE, but the loop goes on and the last match is returned.
std::string OnlyFile(const fs::path& Dir, const std::string& Ext) {
  std::string found;
  for (const auto& e : fs::directory_iterator(Dir))
    if (e.path().extension() == Ext) {
      EXPECT_TRUE(found.empty()) << "two " << Ext << " files in " << Dir;
      found = e.path().string();
    }
  return found;
}

// Makes two HTML reports comparable by replacing every occurrence of the output folder Out with
// "<out>" and then masking dates and times. The folder goes first so that digits in the mkdtemp
// suffix of the path are never caught by the date and time patterns below.
std::string MaskedReport(const std::string& Path, const std::string& Out) {
  std::string t = ReadFile(Path);
  // The search restarts from the beginning after each replacement. The loop ends because Out
  // always ends in "/" and "<out>" contains none, so no replacement can create a new match.
  for (size_t at; (at = t.find(Out)) != std::string::npos;) t.replace(at, Out.size(), "<out>");
  t = std::regex_replace(t, std::regex(R"(\d{4}-[A-Za-z]{3}-\d{2})"), "<date>");
  // Masks times such as "9:05", "09.05.33" or "9:05 PM", with an optional seconds part and an
  // optional AM/PM suffix.
  t = std::regex_replace(t, std::regex(R"(\d{1,2}[.:]\d{2}([.:]\d{2})?( ?[AaPp][Mm])?)"), "<time>");
  t = std::regex_replace(t, std::regex(R"(\d+/\d+/\d+)"), "<date>");
  return t;
}

// Gives each test a fresh temporary directory holding in/SOIC.csv and in/SOT23.csv, and deletes it
// afterwards. pcbhost's home lives inside that directory, so choices the dialog stores carry over
// between runs within one test but never between tests.
class PcbhostBatchScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ps-batchscript-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the buffer itself, which is why tmpl.data() is passed and Dir
    // is read from tmpl afterwards. A failed ASSERT here stops the test before its body runs.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    fs::create_directories(Dir / "in");
    for (const char* f : {"SOIC.csv", "SOT23.csv"})
      fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / f, Dir / "in" / f);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload is used so that a failed cleanup is ignored instead of throwing from
    // TearDown.
    fs::remove_all(Dir, ec);
  }
  RunResult Pcbhost(std::vector<std::string> Args) {
    // Prepends the binary and a --home inside Dir to every call. DISPLAY and WAYLAND_DISPLAY are
    // cleared, so pcbhost never sees a display and can show its dialog only when --script drives
    // it.
    Args.insert(Args.begin(), {BinDir() + "pcbhost", "--home", (Dir / "home").string()});
    return RunProgram(Args, {"DISPLAY=", "WAYLAND_DISPLAY="});
  }
  fs::path Dir;
};

TEST_F(PcbhostBatchScript, TheScriptedDialogBuildsWhatTheCommandBuilds) {
  // The trailing "/" lets the relative library paths found later be joined by plain string
  // concatenation, matching the "saved: " lines byte for byte.
  const std::string in = (Dir / "in").string() + "/";
  const std::string out1 = (Dir / "out1").string() + "/", out2 = (Dir / "out2").string() + "/";
  WriteFile((Dir / "s.txt").string(), "form \"IPC Footprints Batch generator\"\n"
                                      "file in/SOIC.csv in/SOT23.csv\n"
                                      "click \"Add Files\"\n"
                                      "type DirectoryEdit_OutputFolder \"" + out1 + "\"\n"
                                      "click RadioButton_PcbLibPerPackage\n"
                                      "click CheckBox_OpenReport\n"
                                      "click Start\n");
  // The script names its inputs relative to the working directory ("in/SOIC.csv"), so the
  // directory must be Dir before pcbhost starts.
  fs::current_path(Dir);
  RunResult r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", "FootprintMode=CorvaneCode"});
  ASSERT_EQ(r.ExitCode, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("\nBatch: 2 files, "), std::string::npos) << r.Out;
  // The headless counterpart of the script: FileName is the folder in/, which picks up both CSVs.
  // The per-package radio button maps to NamingMethod, and OpenReport=False matches the state the
  // script's click leaves behind.
  RunResult h = Pcbhost({"--headless", "BatchPCBLibCreate",
                         "FileName=" + in + "|OutputFolder=" + out2 + "|NamingMethod=eNamingMethod_PkgTypeAndFootprint_CorvaneCode|OpenReport=False"});
  ASSERT_EQ(h.ExitCode, 0) << h.Out << h.Err;
  std::vector<std::string> libs;
  // The library list comes from the headless output only, so every library the command writes must
  // also appear under out1.
  for (const auto& e : fs::recursive_directory_iterator(Dir / "out2"))
    if (e.path().extension() == ".PcbLib") libs.push_back(fs::relative(e.path(), Dir / "out2").string());
  // This guard stops the comparison loop from passing without checking anything.
  ASSERT_FALSE(libs.empty());
  for (const auto& l : libs) {
    ASSERT_TRUE(Exists(out1 + l)) << l;
    EXPECT_EQ(ReadFile(out1 + l), ReadFile(out2 + l)) << l;
    // Both roads name every library they wrote, before their summary line.
    for (const auto& [out, folder] : {std::pair{r.Out, out1}, std::pair{h.Out, out2}}) {
      const size_t saved = out.find("saved: " + folder + l + "\n");
      EXPECT_NE(saved, std::string::npos) << l << "\n" << out;
      // Each "saved:" line must come before the first "Batch: " summary line of the same run.
      EXPECT_LT(saved, out.find("Batch: ")) << out;
    }
  }
  EXPECT_EQ(MaskedReport(OnlyFile(Dir / "out1", ".html"), out1), MaskedReport(OnlyFile(Dir / "out2", ".html"), out2));
  // Reopened, the dialog shows the stored choices.
  WriteFile((Dir / "s2.txt").string(), "show DirectoryEdit_OutputFolder\nshow RadioButton_PcbLibPerPackage\n"
                                       "show CheckBox_OpenReport\nclick Close\n");
  // This run uses the same home as the first one, so the dialog reopens with the stored folder and
  // radio choice. OpenReport shows unchecked because the first script's click toggled it.
  RunResult again = Pcbhost({"--script", (Dir / "s2.txt").string(), "BatchPCBLibCreate", "FootprintMode=CorvaneCode"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_NE(again.Out.find("show DirectoryEdit_OutputFolder: text=\"" + out1 + "\""), std::string::npos) << again.Out;
  EXPECT_NE(again.Out.find("show RadioButton_PcbLibPerPackage: text=\"Generate single PcbLib files per Corvane footprint "
                           "code in package type folders\" checked=true"),
            std::string::npos)
      << again.Out;
  EXPECT_NE(again.Out.find("show CheckBox_OpenReport: text=\"Open generated report\" checked=false"), std::string::npos);
}

// Two identical empty libraries: the scripted dialog fills A and the headless command fills B,
// both in the mode that writes into the library already open.
TEST_F(PcbhostBatchScript, TheCurrentPcbLibButtonBuildsWhatMethodZeroBuilds) {
  const std::string empty =
      R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})";
  const std::string a = (Dir / "A.PcbLib").string(), b = (Dir / "B.PcbLib").string();
  WriteFile(a, empty);
  WriteFile(b, empty);
  fs::current_path(Dir);
  WriteFile((Dir / "s.txt").string(), "show RadioButton_GenerateFootprintsInCurrentPcbLib\n"
                                      "file in/SOIC.csv\nclick \"Add Files\"\n"
                                      "click CheckBox_ReportEnabled\nclick Start\nsave\n");
  // The empty last argument passes the command no parameters.
  RunResult r = Pcbhost({"--script", (Dir / "s.txt").string(), "--open", a, "BatchPCBLibCreate", ""});
  ASSERT_EQ(r.ExitCode, 0) << r.Out << r.Err;
  // Matches the show line of the current-library radio button, which is checked and enabled while
  // a library is open.
  EXPECT_NE(r.Out.find("checked=true enabled=true"), std::string::npos) << r.Out;
  // Saved by the run; the save step and the host's saves at the end say it once.
  EXPECT_NE(r.Out.find("saved: " + a + "\n"), std::string::npos) << r.Out;
  // Equal first and last positions, together with the check above, mean exactly one "saved:" line
  // even though the script also has an explicit save step.
  EXPECT_EQ(r.Out.find("saved: "), r.Out.rfind("saved: ")) << r.Out;
  RunResult h = Pcbhost({"--headless", "--open", b, "BatchPCBLibCreate",
                         "FileName=" + (Dir / "in" / "SOIC.csv").string() +
                             "|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName|ReportEnabled=False"});
  ASSERT_EQ(h.ExitCode, 0) << h.Out << h.Err;
  EXPECT_NE(h.Out.find("saved: " + b), std::string::npos) << h.Out;
  EXPECT_EQ(h.Out.find("saved: "), h.Out.rfind("saved: ")) << h.Out;  // saved by the run, listed once
  // A must differ from the empty library, so the run really wrote footprints and is not merely
  // equal to an untouched B.
  EXPECT_NE(ReadFile(a), empty);
  EXPECT_EQ(ReadFile(a), ReadFile(b));
}

TEST_F(PcbhostBatchScript, AnErrorInARowEndsTheDialogRoadWithStatusFive) {
  fs::current_path(Dir);
  // The only data row has "abc" in the Hmin column, so it cannot be parsed as a number.
  WriteFile((Dir / "in" / "bad.csv").string(),
            "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel\n"
            "A,abc,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N\n");
  WriteFile((Dir / "s.txt").string(), "file in/bad.csv\nclick \"Add Files\"\nclick CheckBox_ReportEnabled\nclick Start\n");
  RunResult r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", ""});
  // Errors in rows end the dialog run with exit status 5, and the summary line is still printed.
  EXPECT_EQ(r.ExitCode, 5) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("Batch: 1 files, 0 footprints written into 0 libraries, 0 fatal errors, 3 errors"),
            std::string::npos)
      << r.Out;
  // Closed without a run: no summary, status 0.
  WriteFile((Dir / "s.txt").string(), "click Close\n");
  // s.txt was overwritten above, so this run only opens the dialog and closes it.
  r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", ""});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out.find("Batch:"), std::string::npos) << r.Out;
}

// Expected lines without a trailing "\n" match only a prefix of the show line, so fields after it
// are left unchecked. In the non-localized case the English text appears with the German string as
// its hint, and Button_Close reads "Close" in both cases.
TEST_F(PcbhostBatchScript, TheDialogInTheChosenLanguage) {
  WriteFile((Dir / "s.txt").string(), "show Button_AddFiles\nshow Label_OutputFolder\nshow CheckBox_ReportEnabled\n"
                                      "show Button_StartStop\nshow Button_Close\nshow Column_PackageType\n"
                                      "show TreeList_PackageDataFiles.Column_FileName\nclick Button_Close\n");
  struct Case {
    bool Localized;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {true,
       {"form: IPC-Footprint-Stapelgenerator\n", "show Button_AddFiles: text=\"Dateien hinzuf\xC3\xBCgen\"",
        "show Label_OutputFolder: text=\"Ausgabeordner f\xC3\xBCr die erzeugten Bibliotheken\"",
        "show CheckBox_ReportEnabled: text=\"Nach Abschluss einen Bericht erstellen\" checked=true",
        "show Button_StartStop: text=\"Starten\" checked=- enabled=false visible=true\n",
        "show Button_Close: text=\"Close\" checked=- enabled=true visible=true hint=\"Schlie\xC3\x9Ft den Dialog\"\n",
        "show Column_PackageType: text=\"Geh\xC3\xA4usetyp des Bauteils\" visible=true\n",
        "show TreeList_PackageDataFiles.Column_FileName: text=\"Dateiname\" visible=true\n"}},
      {false,
       {"form: IPC Footprints Batch generator\n",
        "show Button_AddFiles: text=\"Add Files\" checked=- enabled=true visible=true hint=\"Dateien hinzuf\xC3\xBCgen\"\n",
        "show Label_OutputFolder: text=\"Output Folder\" checked=- enabled=true visible=true hint=\"Ausgabeordner f\xC3\xBCr "
        "die erzeugten Bibliotheken\"\n",
        "show Button_StartStop: text=\"Start\" checked=- enabled=false visible=true hint=\"Starten\"\n",
        "show Button_Close: text=\"Close\" checked=- enabled=true visible=true hint=\"Schlie\xC3\x9Ft den Dialog\"\n",
        "show Column_PackageType: text=\"Package Type\" visible=true\n"}},
  };
  for (const Case& c : cases) {
    // Sets the language in the shared home before each run, so the second case overrides the
    // first.
    ChooseGerman((Dir / "home").string(), c.Localized);
    RunResult r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", ""});
    ASSERT_EQ(r.ExitCode, 0) << r.Out << r.Err;
    for (const std::string& line : c.Lines) EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\nin\n" << r.Out;
  }
}

TEST_F(PcbhostBatchScript, ScriptStepsAndTheRoadWithoutADisplay) {
  // No FileName, no display, no script: exit 3.
  RunResult r = Pcbhost({"BatchPCBLibCreate", "FootprintMode=CorvaneCode"});
  EXPECT_EQ(r.ExitCode, 3) << r.Err;
  EXPECT_NE(r.Err.find("batch dialog"), std::string::npos);
  RunResult help = Pcbhost({"--help"});
  EXPECT_NE(help.Out.find("EndUserCode, ManufPkgCode or CorvaneCode"), std::string::npos);
  // Several paths for a dialog that takes one is a step error; a menu item and a drop.
  fs::current_path(Dir);
  WriteFile((Dir / "s.txt").string(), "drop TreeList_PackageDataFiles in/SOT23.csv in/SOIC.csv\n"
                                      "show Button_RemoveFiles\n"
                                      "menu Button_HelpOn NOSUCH\n");
  r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", ""});
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_NE(r.Out.find("show Button_RemoveFiles: text=\"Remove Files\" checked=- enabled=true"), std::string::npos) << r.Out;
  EXPECT_NE(r.Err.find("script line 3: no menu item \"NOSUCH\" in Button_HelpOn"), std::string::npos) << r.Err;
  // An item of 15 MB is quoted by its first 200 characters and its length.
  WriteFile((Dir / "s.txt").string(), "menu Button_HelpOn " + std::string(15 << 20, 'y') + "\n");
  r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", ""});
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_EQ(r.Err, "script line 1: no menu item \"" + std::string(200, 'y') +
                       "...\" (15728640 characters) in Button_HelpOn\n")
      << r.Err.substr(0, 400);
  // The installed template and help page: a scripted run tells what it would open. A footprint
  // mode the command does not know opens the dialog in mode 0, with a warning.
  WriteFile((Dir / "s.txt").string(), "menu Button_OpenTemplate SOT23\nmenu Button_HelpOn SOIC\nclick Close\n");
  // A mode name that matches no known mode exactly falls back to EndUserCode with a warning on
  // stderr. In a scripted run, menu items print "open <path>" rather than opening anything.
  r = Pcbhost({"--script", (Dir / "s.txt").string(), "BatchPCBLibCreate", "FootprintMode=Corvane"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "Warning: FootprintMode \"Corvane\" is none of EndUserCode, ManufPkgCode and CorvaneCode; "
                   "EndUserCode is used\n");
  EXPECT_NE(r.Out.find("open " + BinDir() + "Templates/SOT23 (Small Outline Transistor).xls\n"), std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("open " + BinDir() + "Help/KX2281 IPC Batch Footprint Generator Reference.pdf page 18\n"),
            std::string::npos)
      << r.Out;
}

}  // namespace
