// The library files of every example list, byte for byte: the file format is read by other
// tools, so the writer's exact output is pinned (PS_UPDATE_GOLDEN=1 writes the files anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BatchManager.h"
#include "../support/ExampleListsFixture.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode; a missing file gives an empty string.
std::string Bytes(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class LibraryBytes : public TExampleListsFixture {
 protected:
  LibraryBytes()
      : TExampleListsFixture("bytes", {"BGA.csv", "BQFP.csv", "CFP.csv", "CQFP.csv", "Chip2PinSM.csv", "LCC.csv",
                                       "MELFComponent.csv", "MoldedComponent.csv", "PLCC.csv",
                                       "PrecisionWireWound.csv", "QFN-2ROW.csv", "QFN.csv", "QFP.csv", "SOIC.csv",
                                       "SOJ.csv", "SOP.csv", "SOT143_343.csv", "SOT223.csv", "SOT23.csv",
                                       "SOT89.csv", "TO.csv"}) {}
};

TEST_F(LibraryBytes, EveryExampleListMatchesGoldenBytes) {
  const fs::path Golden = fs::path(PS_SOURCE_DIR) / "tests/batch/golden/bytes";
  const bool Update = getenv("PS_UPDATE_GOLDEN") != nullptr;
  std::vector<std::string> Lists;
  for (auto& E : fs::directory_iterator(Dir))
    if (E.path().extension() == ".csv") Lists.push_back(E.path().string());
  // Sorting fixes the order of the lists, so the same inputs always run in the same order. The
  // batch runs with the default naming, which makes one library per list, hence the size check
  // below.
  std::sort(Lists.begin(), Lists.end());
  TBatchOptions O;
  O.Files = Lists;
  O.OutputFolder = (Dir / "out").string() + "/";
  O.ReportEnabled = false;
  O.OpenReport = false;
  TBatchResult R = RunBatch(O);
  ASSERT_EQ(R.Libraries.size(), Lists.size());
  for (const std::string& L : R.Libraries) {
    fs::path Name = fs::path(L).filename();
    std::string Got = Bytes(L);
    // In update mode each golden file is written and the comparison is skipped, so that run always
    // passes.
    if (Update) {
      std::ofstream(Golden / Name, std::ios::binary) << Got;
      continue;
    }
    ASSERT_TRUE(fs::exists(Golden / Name)) << Name;
    // Comparing with == inside EXPECT_TRUE reports only the file name on a mismatch, not the bytes
    // of both libraries.
    EXPECT_TRUE(Got == Bytes(Golden / Name)) << Name << " differs from its golden file";
  }
}

}  // namespace
