// Mutated package lists: the reader never crashes or loops, and each failure is one fatal message.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "PackageListFile_CSV.h"

namespace fs = std::filesystem;

namespace {

TEST(CsvRobustness, MutatedListsLoadOrFailWithOneMessage) {
  std::string T = (fs::temp_directory_path() / "ps-csv-XXXXXX").string();
  ASSERT_NE(mkdtemp(T.data()), nullptr);
  const std::string File = T + "/m.csv";
  // The seed touches each part of the reader's grammar: a byte-order mark, a quoted type with an
  // extra cell, CRLF and bare CR line ends, quoted commas, doubled quotes, a blank line, an
  // all-empty row and a short row.
  const std::string Seed =
      "\xEF\xBB\xBF\"SOIC\",x\r\nFootprintName,Hmin,\"Note, with comma\",AbsentPins\r\n"
      "A,5.8,\"a \"\"quoted\"\" text\",\"3,5\"\n\n,,,\nB,  6 ,x\r";
  const char Alphabet[] = {',', '"', '\r', '\n', '\0', ' ', '\t', 'a', '\xEF', '\xBB', '\xBF', '\xFF'};
  // A fixed seed makes every run try the same 3000 mutations, so a failing round can be
  // reproduced.
  std::mt19937 Rng(12345);
  for (int Round = 0; Round < 3000; ++Round) {
    std::string S = Seed;
    // Makes 1 to 8 edits per round. Each edit replaces one byte, inserts one from Alphabet, or
    // erases 1 to 4 bytes at a random place.
    int Edits = 1 + static_cast<int>(Rng() % 8);
    for (int e = 0; e < Edits && !S.empty(); ++e) {
      size_t Pos = Rng() % S.size();
      switch (Rng() % 3) {
        case 0: S[Pos] = Alphabet[Rng() % sizeof Alphabet]; break;
        case 1: S.insert(Pos, 1, Alphabet[Rng() % sizeof Alphabet]); break;
        default: S.erase(Pos, 1 + Rng() % 4); break;
      }
    }
    std::ofstream(File, std::ios::binary | std::ios::trunc) << S;
    TPackageListFile_CSV R;
    TMessageManager M;
    bool Ok = R.Load(M, File);
    // A list that loads gives no message at all. It has a package type, and its packages are
    // numbered 1, 2, 3, … in order with no gap. A list that fails gives exactly one fatal message
    // and keeps no packages.
    if (Ok) {
      EXPECT_EQ(M.Count(), 0);
      EXPECT_FALSE(R.PackageType.empty());
      for (int32_t i = 0; i < R.Count(); ++i) EXPECT_EQ(R.GetPackage(i)->PackageNumber, i + 1);
    } else {
      EXPECT_EQ(M.Count(), 1);
      EXPECT_EQ(M.FatalErrorCount, 1);
      EXPECT_EQ(R.Count(), 0);
    }
  }
  fs::remove_all(T);
}

}  // namespace
