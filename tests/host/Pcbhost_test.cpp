// The pcbhost program, run as a separate process.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostTestSupport.h"
#include "pcbhost/Registry.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;

// Both paths are built from the test binaries' folder: the program under test and a module whose
// commands the tests call.
const std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }
const std::string TestModule() { return hosttest::BinDir() + "libtest_hostmodule.so"; }

// Each call uses the caller's own home folder and the test module, runs headless, and appends the
// command and its parameters, so one test's options and registry never reach another's.
hosttest::RunResult RunTestModule(const TempDir& home, const std::vector<std::string>& args) {
  std::vector<std::string> argv{Pcbhost(), "--home", home.Path(), "--module", TestModule(), "--headless"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

// --help must exit 0 and print the usage line, the commands, the environment variable, the default
// module, the exit-status table and the form of the batch summary line.
TEST(Pcbhost, HelpExplainsTheCommandLine) {
  auto r = RunProgram({Pcbhost(), "--help"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Out.find("Usage: pcbhost [--home DIR] [--module PATH] [--headless] COMMAND [PARAMETERS]"),
            std::string::npos);
  for (const char* word : {"BatchPCBLibCreate", "PCBLibCreate", "render", "PCBHOST_HOME", "libpatternsmith.so",
                           "--scale PX_PER_MM", "Exit status", "  5  a batch run ended with fatal errors or errors",
                           "Batch: <n> files, <m> footprints written into <k> libraries, <f> fatal errors, <e> errors, "
                           "<w> warnings, report <path|none>"})
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
}

TEST(Pcbhost, BadCommandLinesAreUsageErrors) {
  TempDir home;
  // Every list here is a usage error (exit 2). --home is added first unless the list is empty or
  // starts with --home itself, so the lone "--home" case really lacks its value and the empty case
  // really passes no arguments.
  for (auto args : std::vector<std::vector<std::string>>{
           {}, {"--bogus", "X"}, {"--home"}, {"X", "A=1", "extra"}, {"render", "only-one"}}) {
    std::vector<std::string> argv{Pcbhost()};
    if (!args.empty() && args[0] != "--home") {
      argv.push_back("--home");
      argv.push_back(home.Path());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    auto r = RunProgram(argv);
    EXPECT_EQ(r.ExitCode, 2) << r.Err;
    EXPECT_NE(r.Err.find("Usage:"), std::string::npos);
  }
  // A long option given is quoted by its start and its length.
  const std::string huge = "--" + std::string(100000, 'o');
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), huge, "X"});
  EXPECT_EQ(r.ExitCode, 2) << r.Err;
  // rfind(..., 0) == 0 tests that standard error starts with the message. The option is quoted by
  // its first 200 characters and its full length, 100002 (two dashes plus 100000), followed by an
  // empty line before the usage text.
  EXPECT_EQ(r.Err.rfind("pcbhost: unknown option \"" + huge.substr(0, 200) + "...\" (100002 characters)\n\n", 0), 0u)
      << r.Err.substr(0, 400);
}

TEST(Pcbhost, RunsAModuleCommandByNameIgnoringCase) {
  TempDir home;
  const std::string marker = home / "marker.txt";
  // The lower-case name still reaches the module's command, which writes Text into File.
  auto r = RunTestModule(home, {"writemarker", "File=" + marker + "|Text=hello"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(hosttest::ReadFile(marker), "hello");
  // An unknown command is not an error and exits 0.
  r = RunTestModule(home, {"NoSuchCommand", "A=1"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
}

TEST(Pcbhost, RaisingCommandExitsNonZeroWithModuleFileNameAndMessage) {
  TempDir home;
  // Standard error must hold exactly the module's file name, a colon and the message, with no
  // folder and no program prefix.
  auto r = RunTestModule(home, {"RAISE"});
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "libtest_hostmodule.so: The package list is damaged\n");
}

TEST(Pcbhost, OptionsWrittenInOneRunAreReadInTheNext) {
  TempDir home;
  // Before any write, ReadOption prints "(none)". The third run then sees what the second saved,
  // so options carry across processes through the home folder.
  auto r = RunTestModule(home, {"ReadOption"});
  EXPECT_EQ(r.Out, "option (none)\n");
  r = RunTestModule(home, {"WriteOption", "Value=SOIC"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  r = RunTestModule(home, {"ReadOption"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "option SOIC\n");
}

TEST(Pcbhost, MessageDialogsInTestModeAndWithoutADesktop) {
  TempDir home;
  // Without a desktop the dialog goes to standard error and takes its default answer (Yes).
  auto r = RunTestModule(home, {"Dialog"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "answer 6\n");
  EXPECT_EQ(r.Err, "IPC Patternsmith: Invalid data on page, please review it...\n");
  // In test mode it prints one line and ends the process with 1.
  pcbhost::Registry(home / "registry.ini")
      .CreateKey(pcbhost::RegistryRoot::LocalMachine, "\\Software\\Corvane\\TestMode");
  r = RunTestModule(home, {"Dialog"});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, "ShowDialogWithCaption withIPC Patternsmith Invalid data on page, please review it...\n");
}

TEST(Pcbhost, WizardNeedsADisplay) {
  TempDir home;
  // A headless run of the wizard must fail and mention the display. The second run drops
  // --headless and still fails, because no display is passed to the child.
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--headless", "PCBLibCreate"});
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("display"), std::string::npos);
  r = RunProgram({Pcbhost(), "--home", home.Path(), "pcblibcreate"});  // DISPLAY is not passed on
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("display"), std::string::npos);
}

TEST(Pcbhost, LoadsTheRealModuleThroughItsFactory) {
  TempDir home;
  // With no --module the default module is loaded. The options check shows that loading it made
  // the recent-expression section and saved it through the store.
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--headless", "NoSuchCommand"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  // The module's recent-expression lists were made and saved through the options store.
  const std::string opts = hosttest::ReadFile(home / "Options/Patternsmith.ini");
  EXPECT_NE(opts.find("[Recent Patternsmith Filter Expressions]"), std::string::npos);
  EXPECT_NE(opts.find("RecentExpressionCount=1"), std::string::npos);
}

TEST(Pcbhost, MissingModuleIsReported) {
  TempDir home;
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--module", home / "libmissing.so", "X"});
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("libmissing.so"), std::string::npos);
}

// A path given to pcbhost is said in its messages as every message quotes a value: by its first
// 200 characters and its length, a quote in it escaped, a name too long for a file by that name
// alone (the start of the path would not show it); once, not again in the system's words.
TEST(Pcbhost, MessagesQuoteThePathsTheyWereGiven) {
  TempDir home;
  const std::string folder = home / std::string(250, 'f');  // a long path of names a system takes
  std::filesystem::create_directories(folder);
  const std::string library = home / "lib.PcbLib";
  hosttest::WriteFile(library, R"({"format":"pcblib","version":1,"origin":[0,0],)"
                               R"("mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})");
  // The name contains a double quote, which the message must escape as \".
  const std::string named = home / "a\"b.txt";
  const std::string longName(300, 'n');
  // Builds the quoted form that messages use for values over 200 characters. For example, the
  // 300-character name gives a quote, 200 n's, "...\" (300 characters)".
  auto byItsStart = [](const std::string& Text) {
    return "\"" + Text.substr(0, 200) + "...\" (" + std::to_string(Text.size()) + " characters)";
  };
  const struct {
    std::vector<std::string> Args;
    int Exit;
    std::string Err;
  } cases[] = {
      {{"--script", folder + "/missing.txt", "BatchPCBLibCreate", ""}, 4,
       "pcbhost: the script " + byItsStart(folder + "/missing.txt") + " is refused: No such file or directory\n"},
      {{"--script", home / longName, "BatchPCBLibCreate", ""}, 4,
       "pcbhost: the script " + byItsStart(longName) + " is refused: File name too long\n"},
      {{"--script", named, "BatchPCBLibCreate", ""}, 4,
       "pcbhost: the script \"" + home.Path() + "/a\\\"b.txt\" is refused: No such file or directory\n"},
      {{"--module", folder + "/libmissing.so", "X"}, 1,
       "pcbhost: Cannot load the module " + byItsStart(folder + "/libmissing.so") +
           ": cannot open shared object file: No such file or directory\n"},
      {{"render", folder + "/missing.PcbLib", home.Path()}, 1,
       "pcbhost: Cannot open library " + byItsStart(folder + "/missing.PcbLib") + ": No such file or directory\n"},
      {{"render", library, folder + "/" + longName}, 1,
       "pcbhost: Cannot use output folder " + byItsStart(longName) + ": File name too long\n"},
  };
  for (const auto& c : cases) {
    // Each failure is labelled with the first argument and at most 60 characters of the second, so
    // long paths do not flood the report.
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1].substr(0, 60));
    std::vector<std::string> argv{Pcbhost(), "--home", home.Path(), "--headless"};
    argv.insert(argv.end(), c.Args.begin(), c.Args.end());
    const auto r = RunProgram(argv);
    EXPECT_EQ(r.ExitCode, c.Exit) << r.Err;
    EXPECT_EQ(r.Err, c.Err);
  }
  // What render did, with both paths.
  const std::string out = folder + "/pictures";
  // Render without --headless. The library is small enough to be quoted in full, while the long
  // output folder appears in its shortened form, and the library's empty component list gives 0.
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "render", library, out});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "Rendered 0 components of \"" + library + "\" into " + byItsStart(out) +
                       " (one .png and one .svg each)\n");
  // The options store's file under a long settings folder, read-only: not saved, and said so.
  const std::string store = folder + "/Options/Patternsmith.ini";
  std::filesystem::create_directories(folder + "/Options");
  // An empty store file made read-only under the long folder: the run still exits 0, but standard
  // error reports the refused save with mode 0444, and the file stays empty.
  hosttest::WriteFile(store, "");
  std::filesystem::permissions(store, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  // Here the long folder itself is the home, so the store lives at folder/Options.
  r = RunProgram({Pcbhost(), "--home", folder, "--headless", "NoSuchCommand"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "pcbhost: the options could not be saved: " + byItsStart(store) +
                       " is refused as a target: it is read-only (mode 0444), and it is left as it is\n");
  EXPECT_EQ(hosttest::ReadFile(store), "");
}

TEST(Pcbhost, RenderGoesThroughTheEditor) {
  TempDir home;
  hosttest::WriteFile(home / "lib.PcbLib", "{}");
  // PCBHOST_PCBEDITOR points render at a fake editor library, with which one component is rendered
  // into Component.svg in the output folder.
  const std::vector<std::string> env{"PCBHOST_PCBEDITOR=" + hosttest::BinDir() + "libtest_fakeeditor.so"};
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "lib.PcbLib", home.Path()}, env);
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Out.find("Rendered 1 component"), std::string::npos);
  EXPECT_TRUE(hosttest::Exists(home / "Component.svg"));
  // A missing library gives a non-zero exit and a message that names it.
  r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "none.PcbLib", home.Path()}, env);
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("none.PcbLib"), std::string::npos);
  // A scale must be a number in its range, which the message gives; an editor without the
  // scaled render says so.
  const std::string longScale(100000, '9');
  // Zero, negative, non-numeric, empty, too large, NaN and a 100000-digit scale each exit 2 with
  // the allowed range in the message. Values over 200 characters are quoted by their start and
  // length.
  for (const std::string bad : {"0", "-3", "abc", "", "1e9", "1000000.5", "nan", longScale.c_str()}) {
    r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "lib.PcbLib", home.Path(), "--scale", bad}, env);
    EXPECT_EQ(r.ExitCode, 2) << bad.substr(0, 20);
    const std::string quoted =
        bad.size() > 200 ? "\"" + bad.substr(0, 200) + "...\" (100000 characters)" : "\"" + bad + "\"";
    EXPECT_NE(r.Err.find("--scale takes a number of pixels a millimetre above 0 and at most 1000000, not " + quoted +
                         "\n"),
              std::string::npos)
        << r.Err.substr(0, 400);
  }
  // "--scale=40" is accepted. The fake editor then lacks the scaled render, so the run exits 1 and
  // names PcbEditor_RenderLibraryAtScale.
  r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "lib.PcbLib", home.Path(), "--scale=40"}, env);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_NE(r.Err.find("PcbEditor_RenderLibraryAtScale"), std::string::npos) << r.Err;
}

}  // namespace
