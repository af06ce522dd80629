// pcbhost --script with the real module, as a separate process: the SOIC wizard finishes into
// a new, an existing and a focused library, each saved and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;

// hosttest::BinDir() is joined by plain string concatenation, so its result must already end with
// a path separator.
std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }

// Parses the whole library file as JSON, so a missing or malformed file makes
// nlohmann::json::parse throw. It returns each component's name in file order, which lets the
// tests check that old components keep their places and the new one comes last.
std::vector<std::string> ComponentNames(const std::string& Path) {
  std::ifstream in(Path);
  nlohmann::json j = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& c : j["components"]) names.push_back(c["name"].get<std::string>());
  return names;
}

// Builds the smallest pcblib version 1 document the tests need. It has one component per name, in
// the given order, each with an empty description, zero height, a null reference point and no
// primitives.
void WriteLibrary(const std::string& Path, const std::vector<std::string>& Names) {
  nlohmann::json lib = {{"format", "pcblib"}, {"version", 1}, {"origin", {0, 0}},
                        {"mechanicalLayers", {{"enabled", nlohmann::json::array()}, {"shown", nlohmann::json::array()}}},
                        {"components", nlohmann::json::array()}};
  for (const auto& n : Names)
    lib["components"].push_back({{"name", n}, {"description", ""}, {"height", 0}, {"referencePoint", nullptr},
                                 {"primitives", nlohmann::json::array()}});
  hosttest::WriteFile(Path, lib.dump());
}

// Writes the script into the home directory, then starts pcbhost with that home, the script and
// one --open per entry of Opens. The command name comes last. The result carries the exit code and
// the captured standard output and error.
hosttest::RunResult RunScript(const TempDir& Home, const std::string& Script, std::vector<std::string> Opens = {}) {
  // TempDir's operator/ yields a string path, so the script file lives inside the temporary home
  // and goes away with it.
  const std::string file = Home / "script.txt";
  hosttest::WriteFile(file, Script);
  std::vector<std::string> argv{Pcbhost(), "--home", Home.Path(), "--script", file};
  for (const auto& o : Opens) {
    argv.push_back("--open");
    argv.push_back(o);
  }
  argv.push_back("PCBLibCreate");
  return RunProgram(argv);
}

// Leaves the first page, chooses the SOIC family in the family tree and moves on to the first SOIC
// page; the tests below append their steps to this prefix.
const char kToSoic[] = "click \"Next >\"\nselect TreeList_FootprintTypes SOIC\nclick \"Next >\"\n";

// rfind with start position 0 can only match at position 0, so this is a starts-with test: a name
// beginning with SOIC127P gives 0, and any other name gives npos.
bool IsSoicName(const std::string& Name) { return Name.rfind("SOIC127P", 0) == 0; }

TEST(PcbhostScript, SoicIntoANewLibrary) {
  TempDir home;
  std::string script = kToSoic;
  for (int i = 0; i < 10; ++i) script += "click \"Next >\"\n";  // the ten SOIC pages
  // The form step makes the run fail unless the wizard is the active form; show prints the radio
  // button's state, which the checked=true expectation below reads.
  script += "form \"IPC Patternsmith\"\nshow RadioButton_NewPcbLib\n";
  // The path is typed without an extension; the saved: line expected below shows that .PcbLib is
  // appended to it.
  script += "type Edit_NewPcbLib \"" + (home / "new") + "\"\nclick \"Next >\"\nclick Finish\nsave\n";
  auto r = RunScript(home, script);
  // Both streams are printed on failure, since a script error goes to standard error and the steps
  // that ran before it go to standard output.
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
  EXPECT_NE(r.Out.find("form: IPC Patternsmith\n"), std::string::npos);
  EXPECT_NE(r.Out.find("checked=true"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("saved: " + (home / "new.PcbLib")), std::string::npos) << r.Out;
  auto names = ComponentNames(home / "new.PcbLib");
  // The new library holds exactly the one generated footprint and nothing else.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(IsSoicName(names[0])) << names[0];
}

TEST(PcbhostScript, SoicIntoAnExistingLibraryFromTheOpenDialog) {
  TempDir home;
  const std::string lib = home / "existing.PcbLib";
  WriteLibrary(lib, {"OLD"});
  std::string script = kToSoic;
  for (int i = 0; i < 10; ++i) script += "click \"Next >\"\n";
  // The file step is given before the browse button is clicked: it holds the path that the open
  // dialog raised by that click is answered with.
  script += "click RadioButton_ExistingPcbLib\nfile \"" + lib + "\"\nclick Button_BrowseForPcbLib\n";
  script += "click \"Next >\"\nclick Finish\nsave\n";
  auto r = RunScript(home, script);
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
  auto names = ComponentNames(lib);
  // The pre-existing OLD component stays first and the generated SOIC footprint is appended after
  // it.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "OLD");
  EXPECT_TRUE(IsSoicName(names[1])) << names[1];
}

TEST(PcbhostScript, SoicIntoTheFocusedLibrary) {
  TempDir home;
  const std::string lib = home / "focused.PcbLib";
  WriteLibrary(lib, {"OLD"});
  // With the library opened by --open, Finish is clicked straight from the first SOIC page,
  // without walking the remaining pages or choosing a destination.
  auto r = RunScript(home, std::string(kToSoic) + "click Finish\nsave\n", {lib});
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
  auto names = ComponentNames(lib);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(IsSoicName(names[1])) << names[1];
}

TEST(PcbhostScript, CancelExitsZeroAndABadStepFour) {
  TempDir home;
  // Cancel ends the run with status 0, and the output is only the form line, so cancelling prints
  // nothing further.
  auto r = RunScript(home, std::string(kToSoic) + "click Cancel\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "form: IPC Patternsmith\n");
  // Script errors exit with status 4 and name the script line counted from 1; here the second line
  // is the click on a control that does not exist.
  r = RunScript(home, "click \"Next >\"\nclick Nowhere\nclick Cancel\n");
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_EQ(r.Err, "script line 2: no control \"Nowhere\" in the form \"IPC Patternsmith\"\n");
  // A script that runs out of steps while the form still waits for input is an error, not a silent
  // exit.
  r = RunScript(home, "click \"Next >\"\n");
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_NE(r.Err.find("no step is left"), std::string::npos) << r.Err;
  // An unknown step word is reported against its own line.
  r = RunScript(home, "fly away\n");
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_EQ(r.Err, "script line 1: unknown step \"fly\"\n");
  // A NUL in a step is shown, not an end of the message: before the run and during it.
  r = RunScript(home, std::string("fl\0y away\n", 10));
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_EQ(r.Err, "script line 1: unknown step \"fl\\x00y\"\n");
  // 16 characters: click, a space, a quote, N, e, NUL, xt, a space, >, a quote and the newline.
  // The error shows the NUL as \x00 inside the quoted control name.
  r = RunScript(home, std::string("click \"Ne\0xt >\"\n", 16));
  EXPECT_EQ(r.ExitCode, 4);
  EXPECT_EQ(r.Err, "script line 1: no control \"Ne\\x00xt >\" in the form \"IPC Patternsmith\"\n");
  // A part of a control: a row that is there, one that is not, a control without parts.
  const std::pair<std::string, std::string> parts[] = {
      {"click TreeList_FootprintTypes BGA\nclick \"Next >\"\nshow edRows\nclick Cancel\n", ""},
      {"click TreeList_FootprintTypes SOIX\n", "script line 2: no row \"SOIX\" in \"TreeList_FootprintTypes\"\n"},
      {"click \"Next >\" up\n",
       "script line 2: \"Next >\" has no parts to click; give a row of a tree list, or up or down of an up-down\n"}};
  for (const auto& [steps, error] : parts) {
    r = RunScript(home, "click \"Next >\"\n" + steps);
    // An empty expected error marks a case that must finish with status 0 and print nothing on
    // standard error.
    EXPECT_EQ(r.ExitCode, error.empty() ? 0 : 4) << steps << r.Err;
    EXPECT_EQ(r.Err, error) << steps;
    // The row clicked is the family the wizard goes on with.
    if (error.empty()) {
      // Only the single show edRows line, up to its newline, is searched, so a visible=true
      // printed for another control cannot satisfy the check.
      const size_t line = r.Out.find("show edRows: ");
      ASSERT_NE(line, std::string::npos) << r.Out;
      EXPECT_NE(r.Out.substr(line, r.Out.find('\n', line) - line).find("visible=true"), std::string::npos) << r.Out;
    }
  }
}

// Every step that acts on a control gives it the focus first, as a click does: the count typed
// last is left, and its exit rebuilds the designators and the pin rows before one is chosen or
// clicked; a count the page refuses keeps the focus once its message is answered, and the step
// fails saying so.
TEST(PcbhostScript, EveryStepOnAControlTakesTheFocusFirst) {
  const std::string toDpak = "click \"Next >\"\nselect TreeList_FootprintTypes DPAK\nclick \"Next >\"\n";
  struct Case {
    std::string Steps;
    int ExitCode;
    std::string Out, Err;
  };
  const Case cases[] = {
      {"type ecNref 6\nselect cbTabDesignator 6\nshow cbTabDesignator\nclick Cancel\n", 0,
       "show cbTabDesignator: text=\"6\"", ""},
      {"type ecNref 1\nselect cbTabDesignator 2\nclick OK\nclick Cancel\n", 4,
       "Number of pins (including tab): 1 is below 2",
       "script line 5: \"cbTabDesignator\" does not get the focus: it stays in \"ecNref\"\n"},
      {"type ecNref 6\nclick TreeList_PinOptions 4\nclick Cancel\n", 0, "", ""},
      {"type ecNref 1\nclick TreeList_PinOptions 2\nclick OK\nclick Cancel\n", 4,
       "Number of pins (including tab): 1 is below 2",
       "script line 5: \"TreeList_PinOptions\" does not get the focus: it stays in \"ecNref\"\n"},
      {"type ecNref 1\ntype ecHmin 10\nclick OK\nclick Cancel\n", 4, "Number of pins (including tab): 1 is below 2",
       "script line 5: \"ecHmin\" does not get the focus: it stays in \"ecNref\"\n"},
      {"type ecNref 1\nclick \"Next >\"\nclick OK\nclick Cancel\n", 4, "Number of pins (including tab): 1 is below 2",
       "script line 5: \"Next >\" does not get the focus: it stays in \"ecNref\"\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh home, so no state from an earlier run carries over.
    TempDir home;
    auto r = RunScript(home, toDpak + c.Steps);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Steps << r.Err << r.Out;
    // An empty expected output always matches, because find of an empty string returns 0.
    EXPECT_NE(r.Out.find(c.Out), std::string::npos) << c.Steps << r.Out;
    EXPECT_EQ(r.Err, c.Err) << c.Steps;
  }
}

// A step's argument is quoted in its error by its first 200 characters and its length: a 15 MB
// one gives a line, not 15 MB on standard error.
TEST(PcbhostScript, AHugeArgumentIsQuotedByItsStartAndLength) {
  // 15 << 20 is 15728640 characters of x, the length the expected quote reports.
  const std::string huge(15 << 20, 'x');
  const std::string quoted = "\"" + std::string(200, 'x') + "...\" (15728640 characters)";
  // The select error names the tree list without quotes, while the click error quotes it; each
  // case pins its own form.
  const std::pair<std::string, std::string> cases[] = {
      {"select TreeList_FootprintTypes " + huge, "script line 2: no row " + quoted + " in TreeList_FootprintTypes\n"},
      {"click TreeList_FootprintTypes " + huge, "script line 2: no row " + quoted + " in \"TreeList_FootprintTypes\"\n"},
      {"click " + huge, "script line 2: no control " + quoted + " in the form \"IPC Patternsmith\"\n"},
      {"form " + huge, "script line 2: the active form is \"IPC Patternsmith\", not " + quoted + "\n"},
      {"key " + huge, "script line 2: unknown key " + quoted + "\n"},
  };
  TempDir home;
  for (const auto& [step, error] : cases) {
    auto r = RunScript(home, "click \"Next >\"\n" + step + "\n");
    // Failure output is cut to 400 characters, so a wrong result cannot itself flood the test log.
    EXPECT_EQ(r.ExitCode, 4) << r.Err.substr(0, 400);
    EXPECT_EQ(r.Err, error) << r.Err.substr(0, 400);
  }
}

TEST(PcbhostScript, TheWizardInTheChosenLanguage) {
  // Shows the first page's buttons and label, then picks SOIC and walks eleven pages to the
  // destination page, whose controls are shown next.
  std::string script = "show Button_Next\nshow Button_Cancel\nshow Label_ChooseFamily\nclick Button_Next\n"
                       "select TreeList_FootprintTypes SOIC\n";
  for (int i = 0; i < 11; ++i) script += "click Button_Next\n";  // the family choice and the ten SOIC pages
  script += "show RadioButton_NewPcbLib\nshow Button_BrowseForPcbLib\nshow cbDensityLevel\n";
  struct Case {
    bool Localized;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {true,
       {"form: IPC-Musterschmiede\n", "show Button_Next: text=\"&Weiter >\" checked=- enabled=true visible=true\n",
        "show Button_Cancel: text=\"&Abbrechen\" checked=- enabled=true visible=true\n",
        "show Label_ChooseFamily: text=\"W\xC3\xA4hlen Sie hier die Familie der Bauteile, die Sie erstellen m\xC3\xB6"
        "chten.\" checked=- enabled=true visible=false\n",
        "show RadioButton_NewPcbLib: text=\"Neue PcbLib-Datei\" checked=true",
        "show Button_BrowseForPcbLib: text=\"...\" checked=- enabled=false visible=true hint=\"Nach einer vorhandenen "
        "PcbLib-Datei suchen\"\n",
        "show cbDensityLevel: text=\"Stufe B - mittlere Dichte\" checked=- enabled=true visible=false\n"}},
      {false,
       {"form: IPC Patternsmith\n",
        "show Button_Next: text=\"&Next >\" checked=- enabled=true visible=true hint=\"&Weiter >\"\n",
        "show Button_Cancel: text=\"&Cancel\" checked=- enabled=true visible=true hint=\"&Abbrechen\"\n",
        "show RadioButton_NewPcbLib: text=\"New PcbLib File\" checked=true enabled=true visible=true hint=\"Neue "
        "PcbLib-Datei\"\n",
        "show Button_BrowseForPcbLib: text=\"...\" checked=- enabled=false visible=true hint=\"Browse for an existing "
        "PcbLib file\"\n",
        "show cbDensityLevel: text=\"Level B - Medium density\" checked=- enabled=true visible=false\n"}},
  };
  // The pictures go to a shared artifacts directory that must exist before pcbhost writes into it.
  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  for (const Case& c : cases) {
    TempDir home;
    hosttest::ChooseGerman(home.Path(), c.Localized);
    const std::string picture =
        std::string(PS_TEST_ARTIFACTS) + (c.Localized ? "/wizard_destination_german.png" : "/wizard_destination_hints.png");
    // The picture is removed before the run, so the exists check afterwards proves that this run
    // wrote it.
    std::filesystem::remove(picture);
    auto r = RunScript(home, script + "png \"" + picture + "\"\nclick Button_Cancel\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
    // Each expected line is searched as a substring; some expected lines stop early, so the rest
    // of the printed line is not checked.
    for (const std::string& line : c.Lines) EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\nin\n" << r.Out;
    EXPECT_TRUE(std::filesystem::exists(picture));
  }
}

// With the pages' long German, a caption no plan can fit on SOIC's courtyard, assembly and body
// page shows the start of its text and has its whole text as its hint; the one beside it, which
// takes the width the edit before it gives up, shows whole without one.
TEST(PcbhostScript, ACaptionNoPlanFitsHasItsWholeTextAsItsHint) {
  TempDir home;
  // Installs the German language file and a preferences file choosing it directly in the home,
  // instead of going through hosttest::ChooseGerman.
  std::filesystem::create_directories(home.Path() + "/Languages");
  std::filesystem::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/DeutschLang.ini",
                             home.Path() + "/Languages/DeutschLang.ini");
  std::filesystem::create_directories(home.Path() + "/Options");
  hosttest::WriteFile(home.Path() + "/Options/Preferences.ini",
                      "[Language]\nLanguage=DeutschLang\nUseLocalizedDialogs=-1\n");
  std::string script = "click Button_Next\nselect TreeList_FootprintTypes SOIC\n";
  // Nine Next clicks, the family choice and eight SOIC pages, reach the courtyard, assembly and
  // body page.
  for (int i = 0; i < 9; ++i) script += "click Button_Next\n";  // the family choice and eight SOIC pages
  const std::string picture = std::string(PS_TEST_ARTIFACTS) + "/wizard_mechanical_long_german.png";
  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  std::filesystem::remove(picture);
  script += "show Label_AssemblyWidth\nshow Label_AssemblyLayer\npng \"" + picture + "\"\nclick Button_Cancel\n";
  auto r = RunScript(home, script);
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
  // The hex escape is closed by ending the literal: \xBC followed directly by c would read the c
  // as another hex digit.
  for (const char* line :
       {"show Label_AssemblyWidth: text=\"Best\xC3\xBC" "ckungszeichnungslinienbreite\" checked=- enabled=true visible=true "
        "hint=\"Best\xC3\xBC" "ckungszeichnungslinienbreite\"\n",
        "show Label_AssemblyLayer: text=\"Lagenzuordnung\" checked=- enabled=true visible=true\n"})
    EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\nin\n" << r.Out;
  EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST(PcbhostScript, HelpDocumentsScripts) {
  // Help exits with 0 and must list every step and option the scripts above use, plus the meaning
  // of exit status 4.
  auto r = RunProgram({Pcbhost(), "--help"});
  EXPECT_EQ(r.ExitCode, 0);
  for (const char* word : {"--script FILE", "--open LIB", "click TARGET [PART]", "type TARGET TEXT", "key KEY",
                           "select TARGET ITEM", "form CAPTION", "file [PATH...]", "menu TARGET ITEM", "drop TARGET PATH...", "show TARGET", "png FILE", "save",
                           "exit status 4"})
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
}

}  // namespace
