// The pcbhost program, run as a separate process.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "pcbhost/Registry.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;

const std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }
const std::string TestModule() { return hosttest::BinDir() + "libtest_hostmodule.so"; }

hosttest::RunResult RunTestModule(const TempDir& home, const std::vector<std::string>& args) {
  std::vector<std::string> argv{Pcbhost(), "--home", home.Path(), "--module", TestModule(), "--headless"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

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
  EXPECT_EQ(r.Err.rfind("pcbhost: unknown option \"" + huge.substr(0, 200) + "...\" (100002 characters)\n\n", 0), 0u)
      << r.Err.substr(0, 400);
}

TEST(Pcbhost, RunsAModuleCommandByNameIgnoringCase) {
  TempDir home;
  const std::string marker = home / "marker.txt";
  auto r = RunTestModule(home, {"writemarker", "File=" + marker + "|Text=hello"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(hosttest::ReadFile(marker), "hello");
  r = RunTestModule(home, {"NoSuchCommand", "A=1"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
}

TEST(Pcbhost, RaisingCommandExitsNonZeroWithModuleFileNameAndMessage) {
  TempDir home;
  auto r = RunTestModule(home, {"RAISE"});
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "libtest_hostmodule.so: The package list is damaged\n");
}

TEST(Pcbhost, OptionsWrittenInOneRunAreReadInTheNext) {
  TempDir home;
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
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--headless", "PCBLibCreate"});
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("display"), std::string::npos);
  r = RunProgram({Pcbhost(), "--home", home.Path(), "pcblibcreate"});  // DISPLAY is not passed on
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("display"), std::string::npos);
}

TEST(Pcbhost, LoadsTheRealModuleThroughItsFactory) {
  TempDir home;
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

TEST(Pcbhost, RenderGoesThroughTheEditor) {
  TempDir home;
  hosttest::WriteFile(home / "lib.PcbLib", "{}");
  const std::vector<std::string> env{"PCBHOST_PCBEDITOR=" + hosttest::BinDir() + "libtest_fakeeditor.so"};
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "lib.PcbLib", home.Path()}, env);
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Out.find("Rendered 1 component"), std::string::npos);
  EXPECT_TRUE(hosttest::Exists(home / "Component.svg"));
  r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "none.PcbLib", home.Path()}, env);
  EXPECT_NE(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("none.PcbLib"), std::string::npos);
  // A scale must be a number in its range, which the message gives; an editor without the
  // scaled render says so.
  const std::string longScale(100000, '9');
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
  r = RunProgram({Pcbhost(), "--home", home.Path(), "render", home / "lib.PcbLib", home.Path(), "--scale=40"}, env);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_NE(r.Err.find("PcbEditor_RenderLibraryAtScale"), std::string::npos) << r.Err;
}

}  // namespace
