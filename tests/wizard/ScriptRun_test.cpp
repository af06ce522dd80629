// Scripted runs of the wizard in process: the script runner of pcbhost drives the wizard with
// the two-page test family into a new, an existing and a focused library, and saves them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DPAKPages.h"
#include "FootprintGenerator_DPAK.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_ClientServerInterface.h"
#include "Script.h"
#include "TwoPageFamily.h"
#include "pcbhost/Host.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "../support/ChildTemps.h"

namespace fs = std::filesystem;

namespace {

// Reads the saved library back as JSON and returns its component names in file order; a missing or
// malformed file throws from nlohmann::json::parse.
std::vector<std::string> ComponentNamesInFile(const fs::path& Path) {
  std::ifstream in(Path);
  nlohmann::json j = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& c : j["components"]) names.push_back(c["name"].get<std::string>());
  return names;
}

// Writes a minimal pcblib version 1 document with one empty component per name, in the given
// order.
void WriteLibrary(const fs::path& Path, const std::vector<std::string>& Names) {
  nlohmann::json lib = {{"format", "pcblib"}, {"version", 1}, {"origin", {0, 0}},
                        {"mechanicalLayers", {{"enabled", nlohmann::json::array()}, {"shown", nlohmann::json::array()}}},
                        {"components", nlohmann::json::array()}};
  for (const auto& n : Names)
    lib["components"].push_back({{"name", n}, {"description", ""}, {"height", 0}, {"referencePoint", nullptr},
                                 {"primitives", nlohmann::json::array()}});
  std::ofstream(Path) << lib.dump();
}

// Each test gets its own mkdtemp directory as the working directory, so relative paths in scripts
// such as "out lib/new" resolve inside it. A scripted Host with its home under that directory is
// registered as the client for the wizard.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer, and the
    // string then holds the created path.
    std::string tmpl = (fs::temp_directory_path() / "ps-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = fs::path(tmpl);
    OldCwd = fs::current_path();
    fs::current_path(Dir);
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    o.Scripted = true;
    HostPtr = std::make_unique<pcbhost::Host>(o);
    // The host's client is installed globally before the PCB server starts; TearDown clears it
    // again before the host is destroyed.
    SetClient(HostPtr->Client());
    HostPtr->StartPcbServer();
    // Both entries create the same two-page test generator under different names, so the chosen
    // row decides the footprint name, giving TWO4-N or OTHER4-N.
    Entries = {{&TFootprintGenerator::CreateAs<TFootprintGenerator_TwoPage>, "TWO"},
               {&TFootprintGenerator::CreateAs<TFootprintGenerator_TwoPage>, "OTHER"}};
  }
  void TearDown() override {
    // Teardown runs in reverse order: the application backend and the global client are cleared
    // before the host they point into is destroyed.
    vcl::Application().SetBackend(nullptr);
    SetClient(nullptr);
    HostPtr.reset();
    fs::current_path(OldCwd);
    // remove_all with an error_code does not throw, so a failed cleanup cannot fail the test.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  // Runs the wizard as the command does, under the script; answers what the run printed.
  std::string Run(const std::string& Script, int* ModalResult = nullptr) {
    std::vector<pcbhost::ScriptStep> steps;
    std::string error;
    // A parse failure is recorded, but the run still goes on with whatever steps were parsed.
    EXPECT_TRUE(pcbhost::ParseScript(Script, steps, error)) << error;
    // The runner prints into an anonymous temporary file, which is read back after the run.
    std::FILE* out = std::tmpfile();
    {
      pcbhost::ScriptRunner runner(*HostPtr, steps, out);
      EXPECT_TRUE(runner.Check(error)) << error;
      // Install hooks the runner into the host before the form exists, so every modal loop of the
      // wizard is driven by the steps.
      runner.Install();
      {
        std::unique_ptr<TForm_Patternsmith> form(new TForm_Patternsmith(nullptr, &Entries));
        // ShowModal returns only once the script has closed the wizard; a script error ends the
        // process instead.
        const int r = form->ShowModal();
        if (ModalResult) *ModalResult = r;
        // Any result other than OK closes a library the wizard opened, which
        // CancelClosesTheLibraryTheWizardOpened checks.
        if (r != vcl::mrOk) form->CloseOpenedLibrary();
      }
      // Steps left after the form closed, such as save, run here, while the runner is still in
      // scope and before the output is read.
      runner.RunRemaining();
    }
    std::string text;
    // The file was written through the same stream, so it is rewound and read character by
    // character.
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
  }
  bool IsOpen(const fs::path& Path) {
    IPtr<IServerDocument> doc;
    // Asks the client for an open document by path; a null pointer means the document is not open.
    HostPtr->Client()->GetDocumentByPath(Path.string(), doc.put());
    return static_cast<bool>(doc);
  }

  fs::path Dir, OldCwd;
  std::unique_ptr<pcbhost::Host> HostPtr;
  // The form keeps a pointer to these entries, so they must outlive every form made in Run.
  std::vector<TPatternsmithGeneratorEntry> Entries;
};

// The cases cover how a line splits into words: runs of spaces separate words, and a doubled quote
// inside quotes gives one quote. An empty quoted word stays a word, and # starts a comment only
// outside quotes.
TEST(ScriptText, WordsQuotesAndComments) {
  struct Case {
    const char* Line;
    std::vector<std::string> Words;
  } cases[] = {
      {"click Finish", {"click", "Finish"}},
      {"  type  Edit_A  \"two words\"  # a comment", {"type", "Edit_A", "two words"}},
      {"type Edit_A \"say \"\"hi\"\"\"", {"type", "Edit_A", "say \"hi\""}},
      {"type Edit_A \"\"", {"type", "Edit_A", ""}},
      {"# only a comment", {}},
      {"file \"/a b/#c.PcbLib\"", {"file", "/a b/#c.PcbLib"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(pcbhost::SplitScriptLine(c.Line, words, error)) << c.Line;
    EXPECT_EQ(words, c.Words) << c.Line;
  }
  std::vector<pcbhost::ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(pcbhost::ParseScript("click A\n\ntype B \"open\n", steps, error));
  EXPECT_EQ(error, "script line 3: a quote is not closed");
}

// Check validates step names and argument counts before any form is shown, so stdout is a safe
// output here: nothing runs.
TEST_F(ScriptRunTest, StepsAreCheckedBeforeTheRun) {
  struct Case {
    const char* Script;
    const char* Error;
  } cases[] = {
      {"click\n", "script line 1: \"click\" takes 1 to 2 argument(s)"},
      {"click A\nfrobnicate B\n", "script line 2: unknown step \"frobnicate\""},
      {"menu a\n", "script line 1: \"menu\" takes 2 argument(s)"},
  };
  for (const auto& c : cases) {
    std::vector<pcbhost::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(pcbhost::ParseScript(c.Script, steps, error));
    pcbhost::ScriptRunner runner(*HostPtr, steps, stdout);
    EXPECT_FALSE(runner.Check(error));
    EXPECT_EQ(error, c.Error);
  }
}

TEST_F(ScriptRunTest, FinishIntoANewLibraryThenSave) {
  // The folder name holds a space; the typed destination "out lib/new" is relative and resolves
  // against the test directory.
  fs::create_directories(Dir / "out lib");
  const std::string out = Run(
      "form \"IPC Patternsmith\"\n"
      "click \"Next >\"\n"
      "select TreeList_FootprintTypes OTHER\n"
      "click \"Next >\"\n"
      "type Edit_BodyWidth 2.5\n"
      "click \"Next >\"\n"
      "key Tab\n"
      "click \"Next >\"\n"
      "show RadioButton_NewPcbLib\n"
      "type Edit_NewPcbLib \"out lib/new\"\n"
      "click \"Next >\"\n"
      "png " + (Dir / "finish.png").string() + "\n"
      "click Finish\n"
      "save\n");
  const fs::path lib = Dir / "out lib" / "new.PcbLib";
  EXPECT_NE(out.find("form: IPC Patternsmith\n"), std::string::npos) << out;
  EXPECT_NE(out.find("show RadioButton_NewPcbLib: text=\"New PcbLib File\" checked=true enabled=true visible=true"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("saved: " + lib.string()), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(Dir / "finish.png"));
  // The chosen OTHER row gives its name to the one saved footprint.
  EXPECT_EQ(ComponentNamesInFile(lib), (std::vector<std::string>{"OTHER4-N"}));
}

TEST_F(ScriptRunTest, FinishIntoAnExistingLibraryChosenInTheOpenDialog) {
  const fs::path lib = Dir / "existing.PcbLib";
  // Two existing components stay in order and the generated one is appended as the third.
  WriteLibrary(lib, {"PCBComponent_1", "OLD"});
  const std::string out = Run(
      "click \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\n"
      "click RadioButton_ExistingPcbLib\n"
      "file " + lib.string() + "\n"
      "click Button_BrowseForPcbLib\n"
      "click \"Next >\"\n"
      "click Finish\n"
      "save\n");
  // Answering the open dialog is printed with the dialog's title and the path it was given.
  EXPECT_NE(out.find("open dialog: Browse for existing PcbLib file to insert footprint into: " + lib.string()),
            std::string::npos)
      << out;
  EXPECT_EQ(ComponentNamesInFile(lib), (std::vector<std::string>{"PCBComponent_1", "OLD", "TWO4-N"}));
}

TEST_F(ScriptRunTest, FinishIntoTheFocusedLibrary) {
  const fs::path lib = Dir / "focused.PcbLib";
  WriteLibrary(lib, {"OLD"});
  IPtr<IServerDocument> doc;
  // Opening and showing the library makes it the focused document, so the wizard finishes into it
  // after only two pages.
  ASSERT_EQ(HostPtr->Client()->OpenDocument("PCBLIB", lib.string(), doc.put()), S_OK);
  ASSERT_EQ(HostPtr->Client()->ShowDocument(doc.get()), S_OK);
  Run("click \"Next >\"\nclick \"Next >\"\nclick Finish\nsave\n");
  EXPECT_EQ(ComponentNamesInFile(lib), (std::vector<std::string>{"OLD", "TWO4-N"}));
}

TEST_F(ScriptRunTest, MessagesAreFormsTheScriptAnswers) {
  int result = -1;
  // The comma decimal 1,27 is refused on Next. The message box is a form captioned IPC
  // Patternsmith, matched by the form step and answered by click OK before Cancel.
  const std::string out = Run(
      "click \"Next >\"\nclick \"Next >\"\n"
      "type Edit_BodyWidth 1,27\n"
      "click \"Next >\"\n"
      "form \"IPC Patternsmith\"\n"
      "click OK\n"
      "click Cancel\n",
      &result);
  EXPECT_NE(out.find("message: IPC Patternsmith: Invalid data on page, please review it...\n"), std::string::npos)
      << out;
  EXPECT_EQ(result, vcl::mrCancel);
}

TEST_F(ScriptRunTest, CancelClosesTheLibraryTheWizardOpened) {
  const fs::path lib = Dir / "existing.PcbLib";
  WriteLibrary(lib, {"OLD"});
  int result = -1;
  // The existing library is typed instead of browsed for; Next opens it, and the Cancel that
  // follows must close it again.
  Run("click \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\n"
      "click RadioButton_ExistingPcbLib\n"
      "type Edit_ExistingPcbLib " + lib.string() + "\n"
      "click \"Next >\"\n"
      "click Cancel\n",
      &result);
  EXPECT_EQ(result, vcl::mrCancel);
  EXPECT_FALSE(IsOpen(lib));
}

// A step after a combo box's list was opened (DPAK's tab designator) closes the list as a click
// elsewhere closes it, and goes on; a second click on the combo box closes its own list, as at
// the desktop: Up then steps its item and Escape is the wizard's Cancel.
TEST_F(ScriptRunTest, AStepAfterAComboBoxListWasOpenedClosesTheListAndGoesOn) {
  // The DPAK pages are registered before the only entry, TO, builds the real DPAK generator.
  RegisterDPAKPages();
  Entries = {{&CreateGenerator_DPAK, "TO"}};
  const std::string page2 = "show Label_L3: text=\"Minimum Tab Overhang (L3)\" checked=- enabled=true visible=true";
  const struct {
    const char* What;
    const char* Steps;  // after the list was opened, to the wizard's end
    std::vector<std::string> Printed;
  } cases[] = {
      {"a click on a button", "click \"Next >\"\nshow Label_L3\nclick Cancel\n", {page2}},
      {"typing into an edit", "type ecHmin 7.5\nshow ecHmin\nclick Cancel\n", {"show ecHmin: text=\"7.5\""}},
      {"choosing an item of the same combo box", "select cbTabDesignator 2\nshow cbTabDesignator\nclick Cancel\n",
       {"show cbTabDesignator: text=\"2\""}},
      {"a second click on the combo box", "click cbTabDesignator\nkey Up\nshow cbTabDesignator\nkey Escape\n",
       {"show cbTabDesignator: text=\"3\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    int result = -1;
    // Choosing item 4 and then clicking the combo box leaves its list open when each case's steps
    // begin; in the last case, Up from 4 gives the 3 expected.
    const std::string out = Run(std::string("click \"Next >\"\nselect TreeList_FootprintTypes DPAK\nclick \"Next >\"\n"
                                            "select cbTabDesignator 4\nclick cbTabDesignator\n") +
                                    c.Steps,
                                &result);
    EXPECT_EQ(result, vcl::mrCancel);
    for (const auto& line : c.Printed) EXPECT_NE(out.find(line), std::string::npos) << out;
    // After each case no control may still hold the mouse capture left by the open list.
    EXPECT_EQ(vcl::Application().CaptureControl(), nullptr);
  }
}

TEST_F(ScriptRunTest, AStepThatCannotRunEndsTheRunAtOnce) {
  // The threadsafe style runs each death test in a freshly executed child instead of a fork of
  // this process and its live host.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string Script;
    std::string Error;
  } cases[] = {
      {"click \"Next >\"\nclick Nowhere\n", "script line 2: no control \"Nowhere\" in the form \"IPC Patternsmith\""},
      {"click \"Next >\"\n", "script line 1: the form \"IPC Patternsmith\" waits for input and no step is left"},
      {"click \"< Back\"\n", "script line 1: \"< Back\" is disabled"},
      {"form Other\n", "script line 1: the active form is \"IPC Patternsmith\", not \"Other\""},
      {"click \"Next >\"\nselect TreeList_FootprintTypes NONE\n", "script line 2: no row \"NONE\" in TreeList_FootprintTypes"},
      {"click \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick RadioButton_ExistingPcbLib\n"
       "click Button_BrowseForPcbLib\n",
       "script line 6: an open dialog \\(\"Browse for existing PcbLib file to insert footprint into\"\\) and no file step"},
      {"key Ctrl+Hyper\n", "script line 1: unknown key \"Ctrl\\+Hyper\""},
      {"click \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick \"Next >\"\nclick RadioButton_ExistingPcbLib\n"
       "file a.PcbLib b.PcbLib\nclick Button_BrowseForPcbLib\n",
       "script line 7: several paths for an open dialog \\(\"Browse for existing PcbLib file to insert footprint "
       "into\"\\) that takes one"},
      // A long picture path is quoted once, by its start and length, and its reason follows.
      {"png nofolder/" + std::string(300, 'p') + ".png\n",
       "script line 1: cannot write \"nofolder/p{191}\\.\\.\\.\" \\(313 characters\\): No such file or directory\n"},
  };
  // Kept alive across the loop, next to the fixture's directory, while the death-test children
  // run.
  const testsupport::TChildTempsInside ChildTemps(Dir.string());
  // EXPECT_EXIT matches standard error against a regular expression, hence the escaped
  // parentheses, plus sign and dots. In the last case, nofolder/ is 9 characters plus 191 p's,
  // making the 200 quoted; 9 + 300 + 4 gives the 313 reported.
  for (const auto& c : cases) EXPECT_EXIT(Run(c.Script), ::testing::ExitedWithCode(4), c.Error) << c.Script.substr(0, 80);
}

}  // namespace
