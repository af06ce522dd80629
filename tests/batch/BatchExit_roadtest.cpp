// pcbhost --headless BatchPCBLibCreate as a separate process: the summary line, the exit status,
// and what a run leaves in the options store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../host/HostTestSupport.h"
#include "pcbhost/OptionsStore.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;

const char* const kSoicHeader =
    "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
    "ThermalPadExists\n";

void WriteInput(const TempDir& Home, const std::string& Name, const std::string& Text) {
  std::filesystem::create_directories(Home / "in");
  hosttest::WriteFile(Home / ("in/" + Name), Text);
}

hosttest::RunResult Batch(const TempDir& Home, const std::string& Parameters) {
  return RunProgram({hosttest::BinDir() + "pcbhost", "--home", Home.Path(), "--headless", "BatchPCBLibCreate",
                     Parameters});
}

std::string Params(const TempDir& Home, const std::string& Files, bool Report = false) {
  return "FileName=" + Files + "|OutputFolder=" + (Home / "out/") + "|OpenReport=False|ReportEnabled=" +
         (Report ? "True" : "False");
}

TEST(BatchExit, SummaryLineAndExitStatus) {
  TempDir Home;
  WriteInput(Home, "good.csv", std::string(kSoicHeader) +
                                                "A,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False\n"
                                                "B,5.8,6.2,0.31,0.51,0.4,1.27,4.0,9.0,1.75,0.1,14,N,,False\n"
                                                "A,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False\n");
  WriteInput(Home, "bad.csv", "NOSUCHTYPE\nFootprintName\nX\n");
  WriteInput(Home, "worse.xls", "not a workbook");

  // A clean run, apart from a name met twice (a warning): status 0. The library written is
  // named before the summary.
  auto R = Batch(Home, Params(Home, Home / "in/good.csv"));
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(R.Out, "saved: " + (Home / "out/good.PcbLib") +
                       "\nBatch: 1 files, 2 footprints written into 1 libraries, 0 fatal errors, 0 errors, 1 warnings, "
                       "report none\n");

  // Every file fatal: nothing written, status 5, never a silent success.
  R = Batch(Home, Params(Home, Home / "in/*.xls"));
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  EXPECT_EQ(R.Out,
            "Batch: 1 files, 0 footprints written into 0 libraries, 1 fatal errors, 0 errors, 0 warnings, report "
            "none\n");
  R = Batch(Home, Params(Home, Home / "in/bad.csv"));
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  EXPECT_NE(R.Out.find(", 1 fatal errors,"), std::string::npos) << R.Out;

  // With a report, its path ends the line.
  R = Batch(Home, Params(Home, Home / "in/good.csv", true));
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  const std::string Prefix = "report " + (Home / "out/") + "IPC Patternsmith - Batch Report ";
  EXPECT_NE(R.Out.find(Prefix), std::string::npos) << R.Out;
  EXPECT_EQ(R.Out.substr(R.Out.size() - 6), ".html\n");

  // A command that failed stays 1 and prints no summary.
  R = Batch(Home, Params(Home, Home / "in/*.none"));
  EXPECT_EQ(R.ExitCode, 1);
  EXPECT_EQ(R.Out, "");
}

// A package refused when built (20,002 pins) keeps the stored values of the built one before it.
TEST(BatchExit, StoredValuesSurviveARefusedPackage) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) +
                                                "GOOD,5.8,6.2,0.31,0.51,0.4,1.27,4.0,9.0,1.75,0.1,14,N,,False\n"
                                                "HUGE,5.8,6.2,0.31,0.51,0.4,1.27,4.0,9.0,1.75,0.1,20002,N,,False\n");
  auto R = Batch(Home, Params(Home, Home / "in/soic.csv"));
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  EXPECT_EQ(R.Out, "saved: " + (Home / "out/soic.PcbLib") +
                       "\nBatch: 1 files, 1 footprints written into 1 libraries, 0 fatal errors, 1 errors, 0 warnings, "
                       "report none\n");
  pcbhost::OptionsStore Store(Home / "Options");
  EXPECT_EQ(Store.ReadInteger("Patternsmith", "SOIC Package Data", "Nref", -1), 14);
  EXPECT_EQ(Store.ReadDouble("Patternsmith", "SOIC Package Data", "Dmax", -1), 9.0);
}

// With the report off, a run that fails still says why: the library it could not write and the
// row it refused, each on standard error with its list.
TEST(BatchExit, WithTheReportOffAFailureStillSaysWhy) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) +
                                   "A,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False\n"
                                   "B,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,eight,N,,False\n");
  std::filesystem::create_directories(Home / "out");
  const std::string Lib = Home / "out/soic.PcbLib";
  hosttest::WriteFile(Lib, R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":)"
                           R"({"enabled":[],"shown":[]},"components":[]})");
  ASSERT_EQ(chmod(Lib.c_str(), 0444), 0);
  auto R = Batch(Home, Params(Home, Home / "in/soic.csv"));
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  EXPECT_EQ(R.Out,
            "Batch: 1 files, 0 footprints written into 0 libraries, 1 fatal errors, 1 errors, 0 warnings, report "
            "none\n");
  const std::string List = "(\"" + (Home / "in/soic.csv") + "\", ";
  EXPECT_NE(R.Err.find("Fatal Error: The library \"" + Lib + "\" was not written: it is read-only (mode 0444), and it "
                       "is left as it is " + List + "Input file)\n"),
            std::string::npos)
      << R.Err;
  EXPECT_NE(R.Err.find("\"eight\""), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find(List + "Package #   2)\n"), std::string::npos) << R.Err;
}

// The BGA lands of one list are the same before and after a run that stored another ball.
TEST(BatchExit, BGALandsFollowTheirOwnBall) {
  TempDir Home;
  WriteInput(Home, "bga.csv",
                      "BGA\nFootprintName,Dmin,Dmax,D1ave,Emin,Emax,E1ave,A1min,Amax,Bnom,Pitch,Rows,Columns,Nm,Np\n"
                      "B40,11,11,8,11,11,8,0.3,2,0.4,1.0,9,9,81,81\n"
                      "B75,11,11,8,11,11,8,0.3,2,0.75,1.0,9,9,81,81\n"
                      "B45,11,11,8,11,11,8,0.3,2,0.45,1.0,9,9,81,81\n");
  auto R = Batch(Home, Params(Home, Home / "in/bga.csv"));
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  const std::string First = hosttest::ReadFile(Home / "out/bga.PcbLib");
  // 0.35, 0.40 and 0.60 mm in board units (1e4 per mil).
  for (const char* Size : {"[137795,137795]", "[157480,157480]", "[236220,236220]"})
    EXPECT_NE(First.find(Size), std::string::npos) << Size;
  {
    pcbhost::OptionsStore Store(Home / "Options");
    Store.WriteDouble("Patternsmith", "BGA Package Data", "Bnom", 0.75);
    ASSERT_TRUE(Store.Flush(nullptr));
  }
  R = Batch(Home, Params(Home, Home / "in/bga.csv"));
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(hosttest::ReadFile(Home / "out/bga.PcbLib"), First);
}

}  // namespace
