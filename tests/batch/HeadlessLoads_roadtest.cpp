// A run that shows no window never loads the desktop backend: not SDL, nor the display, audio
// and input libraries under it; a run that draws nothing never loads the drawing stack (cairo,
// pango, fontconfig). Checked in this process after a batch through the module, and in pcbhost
// processes (with a display named) through the dynamic loader's own account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../host/HostTestSupport.h"
#include "pcbhost/Host.h"

namespace {

namespace fs = std::filesystem;
using hosttest::RunProgram;
using hosttest::TempDir;

const char* const kOneSoic =
    "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
    "ThermalPadExists\nA,5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False\n";

bool NamesDesktopLibrary(const std::string& Text) {
  return Text.find("libSDL2") != std::string::npos || Text.find("libvcl_sdl") != std::string::npos;
}

// Libraries loaded on first use only.
bool NamesFirstUseLibrary(const std::string& Text) {
  for (const char* Name : {"libcairo", "libpango", "libfontconfig", "libharfbuzz", "libgsf"})
    if (Text.find(Name) != std::string::npos) return true;
  return false;
}

std::string ReadAll(const std::string& Path) {
  std::ifstream In(Path);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

TEST(HeadlessLoads, BatchThroughTheModuleLoadsNoDesktop) {
  TempDir Home;
  hosttest::WriteFile(Home / "one.csv", kOneSoic);
  {
    pcbhost::HostOptions O;
    O.Home = Home / "home";
    pcbhost::Host H(O);
    H.LoadModule(hosttest::BinDir() + "libpatternsmith.so");
    auto R = H.RunCommand("BatchPCBLibCreate",
                          "FileName=" + (Home / "one.csv") + "|OutputFolder=" + (Home / "out/") + "|OpenReport=False");
    ASSERT_TRUE(R.Ok()) << R.Description;
    ASSERT_TRUE(fs::exists(Home / "out/one.PcbLib"));
    const std::string Maps = ReadAll("/proc/self/maps");
    ASSERT_NE(Maps.find("libpatternsmith.so"), std::string::npos);
    EXPECT_FALSE(NamesDesktopLibrary(Maps)) << Maps;
  }
}

// LD_DEBUG=files makes the loader tell every library it loads on standard error.
TEST(HeadlessLoads, PcbhostRoadsWithoutAWindowLoadNoDesktop) {
  TempDir Home;
  hosttest::WriteFile(Home / "one.csv", kOneSoic);
  const std::string Pcbhost = hosttest::BinDir() + "pcbhost";
  const std::string Params =
      "FileName=" + (Home / "one.csv") + "|OutputFolder=" + (Home / "out/") + "|OpenReport=False";
  struct Case {
    const char* What;
    std::vector<std::string> Argv;
    bool Draws;  // loads the drawing stack, on first use
  };
  const Case Cases[] = {
      {"headless batch", {Pcbhost, "--home", Home / "home", "--headless", "BatchPCBLibCreate", Params}, false},
      {"batch with a display named", {Pcbhost, "--home", Home / "home", "BatchPCBLibCreate", Params}, false},
      {"render", {Pcbhost, "--home", Home / "home", "render", Home / "out/one.PcbLib", Home / "render"}, true},
  };
  for (const Case& C : Cases) {
    auto R = RunProgram(C.Argv, {"LD_DEBUG=files", "DISPLAY=:97"});
    EXPECT_EQ(R.ExitCode, 0) << C.What << "\n" << R.Err.substr(0, 4000);
    // The loader's account is there (and names the module), so an absent name means something.
    EXPECT_NE(R.Err.find("libvcl.so"), std::string::npos) << C.What;
    EXPECT_FALSE(NamesDesktopLibrary(R.Err)) << C.What;
    EXPECT_EQ(NamesFirstUseLibrary(R.Err), C.Draws) << C.What;
  }
  // What render drew with the stack loaded late is there.
  EXPECT_TRUE(fs::exists(Home / "render/A.png"));
}

}  // namespace
