// A package list row whose pads would overlap is refused with an error that names the list's
// fields and values that make them overlap, in every family.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "BatchHost.h"
#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

std::vector<std::string> Split(const std::string& Line) {
  std::vector<std::string> Cells;
  std::stringstream S(Line);
  for (std::string C; std::getline(S, C, ',');) Cells.push_back(C);
  if (!Line.empty() && Line.back() == ',') Cells.push_back("");
  return Cells;
}

class BatchOverlap : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-overlap-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    HostPtr->SetTestMode(true);
    SetClient(HostPtr->Client());
  }
  void TearDown() override {
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }

  // The example list of List with its first row changed as Changes say (a field the list lacks
  // is added), run on its own; the text of the row's error in the report after "not built: ".
  std::string RefusalOf(const std::string& List, const std::map<std::string, std::string>& Changes) {
    std::istringstream In(ReadAll(fs::path(PS_SOURCE_DIR) / "examples" / (List + ".csv")));
    std::string Type, Header, First;
    std::getline(In, Type);
    std::getline(In, Header);
    std::getline(In, First);
    for (std::string* Line : {&Header, &First})
      if (!Line->empty() && Line->back() == '\r') Line->pop_back();
    const auto Fields = Split(Header);
    auto Values = Split(First);
    for (const auto& [Field, Value] : Changes) {
      size_t i = 0;
      while (i < Fields.size() && Fields[i] != Field) ++i;
      if (i < Fields.size()) {
        if (i < Values.size()) Values[i] = Value;
      } else {
        Header += "," + Field;
        Values.push_back(Value);
      }
    }
    std::string Row;
    for (size_t i = 0; i < Values.size(); ++i) Row += (i ? "," : "") + Values[i];
    const fs::path Folder = Dir / List;
    fs::create_directories(Folder / "out");
    const fs::path File = Folder / (List + ".csv");
    std::ofstream(File, std::ios::binary) << Type << "\n" << Header << "\n" << Row << "\n";
    TBatchOptions O;
    O.Files = {File.string()};
    O.OutputFolder = (Folder / "out").string() + "/";
    O.NamingMethod = eNamingMethod_InputFile_FootprintName;
    O.OpenReport = false;
    const TBatchResult R = RunBatch(O);
    EXPECT_EQ(R.Errors, 1) << List;
    const std::string Xml = ReadAll(R.ReportFile);
    const size_t P = Xml.find(" not built: ");
    if (P == std::string::npos) return "nothing refused in: " + Xml.substr(0, 2000);
    const size_t Start = P + std::string(" not built: ").size();
    return Xml.substr(Start, Xml.find('<', P) - Start);
  }

  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

}  // namespace

// One overlapping package of each family (and of the other ways lands meet: rows facing, two
// sides at a corner, bars), each named by the list's own fields.
TEST_F(BatchOverlap, EveryFamilyNamesTheFieldsThatMakePadsOverlap) {
  struct Case {
    const char* List;
    std::map<std::string, std::string> Changes;
    const char* Refusal;
  } cases[] = {
      {"SOIC", {{"Bmin", "1.3"}, {"Bmax", "1.4"}},
       "pads \"1\" and \"2\" would overlap: Bmin 1.3 and Bmax 1.4 (pad width 1.5) against pitch 1.27"},
      {"SOIC", {{"Lmin", "2.5"}, {"Lmax", "2.9"}},
       "pads \"1\" and \"8\" would overlap: Lmin 2.5 and Lmax 2.9 (pad length 3.85) against Hmin 5.8 and Hmax 6.2 "
       "(row spacing 3.15)"},
      {"SOP", {{"Bmin", "0.6"}, {"Bmax", "0.7"}},
       "pads \"1\" and \"2\" would overlap: Bmin 0.6 and Bmax 0.7 (pad width 0.75) against Pitch 0.65"},
      {"SOJ", {{"Bmin", "1.2"}, {"Bmax", "1.3"}},
       "pads \"2\" and \"3\" would overlap: Bmin 1.2 and Bmax 1.3 (pad width 1.5) against Pitch 1.27"},
      {"CFP", {{"Bmin", "1.2"}, {"Bmax", "1.3"}},
       "pads \"1\" and \"2\" would overlap: Bmin 1.2 and Bmax 1.3 (pad width 1.45) against Pitch 1.27"},
      {"QFP", {{"Bmin", "0.6"}, {"Bmax", "0.7"}},
       "pads \"29\" and \"30\" would overlap: Bmin 0.6 and Bmax 0.7 (pad width 0.8) against Pitch 0.65"},
      // Columns of 40 leads longer than the rows across D stand apart.
      {"QFP", {{"NEref", "40"}, {"NDref", "40"}},
       "pads \"36\" and \"47\" would overlap: NDref 40, Pitch 0.65, Bmin 0.22, Bmax 0.38, Lmin 0.7 and Lmax 1.05 "
       "against Dmin 22.95 and Dmax 23.45"},
      {"BQFP", {{"Bmin", "0.6"}, {"Bmax", "0.7"}},
       "pads \"2\" and \"3\" would overlap: Bmin 0.6 and Bmax 0.7 (pad width 0.8) against Pitch 0.635"},
      {"CQFP", {{"Bmin", "0.6"}, {"Bmax", "0.7"}},
       "pads \"21\" and \"22\" would overlap: Bmin 0.6 and Bmax 0.7 (pad width 0.8) against Pitch 0.635"},
      {"PLCC", {{"Bmin", "1.2"}, {"Bmax", "1.3"}},
       "pads \"5\" and \"6\" would overlap: Bmin 1.2 and Bmax 1.3 (pad width 1.4) against Pitch 1.27"},
      {"QFN", {{"Bmin", "0.5"}, {"Bmax", "0.6"}},
       "pads \"1\" and \"2\" would overlap: Bmin 0.5 and Bmax 0.6 (pad width 0.55) against Pitch1 0.5"},
      // The power bar beside the rows (B4) reaches the ground bars beside the columns (G4 apart).
      {"QFN",
       {{"PowerBarsExist", "True"}, {"L2", "0.3"}, {"B2", "2"}, {"B3", "1"}, {"B4", "1.6"}, {"B5", "1"}, {"G3", "0.7"},
        {"G4", "1.5"}, {"G5", "0.7"}, {"G6", "1.5"}, {"E2min", "0.3"}, {"E2max", "0.4"}, {"D2min", "0.3"},
        {"D2max", "0.4"}},
       "pads \"16\" and \"21\" would overlap: L2 0.3 and B4 1.6 against G4 1.5"},
      // Without a thermal pad: only the fields that make them overlap are named.
      {"QFN",
       {{"PowerBarsExist", "True"}, {"L2", "0.3"}, {"B2", "2"}, {"B3", "1"}, {"B4", "1.6"}, {"B5", "1"}, {"G3", "0.7"},
        {"G4", "1.5"}, {"G5", "0.7"}, {"G6", "1.5"}, {"E2min", "0"}, {"E2max", "0"}, {"D2min", "0"}, {"D2max", "0"}},
       "pads \"16\" and \"21\" would overlap: L2 0.3 and B4 1.6 against G4 1.5"},
      {"QFN-2ROW", {{"Bmin", "0.5"}, {"Bmax", "0.6"}},
       "pads \"1\" and \"2\" would overlap: Bmin 0.5 and Bmax 0.6 (pad width 0.55) against Pitch 0.5"},
      // Lands too wide for the corner: the top row's end meets the column's top.
      {"LCC", {{"Bmin", "1.4"}, {"Bmax", "1.5"}},
       "pads \"4\" and \"3\" would overlap: NEref 5, Pitch 1.27, Lmin 1.15, Lmax 1.39, Bmin 1.4 and Bmax 1.5 against "
       "Emin 8.69 and Emax 9.09"},
      {"BGA", {{"Bnom", "1.3"}}, "pads \"A1\" and \"A2\" would overlap: Bnom 1.3 (land 1.04) against Pitch 1"},
      // Three leads: the two of one side stand two pitches apart.
      {"SOT23", {{"Bmin", "1.9"}, {"Bmax", "2.0"}},
       "pads \"1\" and \"2\" would overlap: Bmin 1.9 and Bmax 2 (pad width 2.1) against Pitch 0.95 (pad spacing 1.9)"},
      {"SOT143_343", {{"B2min", "3.0"}, {"B2max", "3.1"}},
       "pads \"1\" and \"2\" would overlap: B2min 3, B2max 3.1, Bmin 0.37 and Bmax 0.46 against Pitch1 1.72"},
      {"SOT223", {{"Bmin", "2.2"}, {"Bmax", "2.3"}},
       "pads \"1\" and \"2\" would overlap: Bmin 2.2 and Bmax 2.3 (pad width 2.45) against Pitch 2.3"},
      {"SOT89", {{"B1min", "2.4"}, {"B1max", "2.5"}},
       "pads \"1\" and \"2\" would overlap: Bmin 0.36, Bmax 0.48, B1min 2.4 and B1max 2.5 against Pitch 1.5"},
      {"TO", {{"B1min", "2.2"}, {"B1max", "2.3"}, {"TrimmedPins", ""}},
       "pads \"1\" and \"2\" would overlap: B1min 2.2 and B1max 2.3 (pad width 2.45) against Pitch 2.28"},
      {"Chip2PinSM", {{"Tmin", "0.5"}, {"Tmax", "0.6"}},
       "pads \"1\" and \"2\" would overlap: Tmin 0.5 and Tmax 0.6 (pad length 1.1) against Lmin 0.9 and Lmax 1.1 "
       "(pad spacing 0.9)"},
      {"MELFComponent", {{"Tmin", "1.6"}, {"Tmax", "1.8"}},
       "pads \"1\" and \"2\" would overlap: Tmin 1.6 and Tmax 1.8 (pad length 2.5) against Lmin 3.3 and Lmax 3.7 "
       "(pad spacing 2)"},
      {"MoldedComponent", {{"Tmin", "1.5"}, {"Tmax", "1.7"}},
       "pads \"1\" and \"2\" would overlap: Tmin 1.5 and Tmax 1.7 (pad length 2.55) against Lmin 3 and Lmax 3.4 "
       "(pad spacing 1.85)"},
      {"PrecisionWireWound", {{"Tmin", "1.1"}, {"Tmax", "1.4"}},
       "pads \"1\" and \"2\" would overlap: Tmin 1.1 and Tmax 1.4 (pad length 2.45) against Lmin 2.2 and Lmax 2.8 "
       "(pad spacing 1.55)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.List);
    EXPECT_EQ(RefusalOf(c.List, c.Changes), c.Refusal);
  }
}

// Fillet goals far below 0 leave the pads without a size: the row is refused naming the goals that
// shrink the size that is gone (the side goal across the lead, the toe and heel goals along it),
// not the leads, nor other fields of 0 the family takes (no thermal pad). A row without goal
// columns is named by the fields it gives (a lead too narrow for the family's own side goal below
// 0, a row pitch that leaves the inner ring no room), never by a goal of the family's table;
// given goals count with those fields.
TEST_F(BatchOverlap, PadsWithoutASizeAreNamedByTheFieldsThatMakeThem) {
  struct Case {
    const char* List;
    std::map<std::string, std::string> Changes;
    const char* Refusal;
  } cases[] = {
      {"SOIC", {{"JTmin", "-3"}, {"JHmin", "-3"}, {"JSmin", "0.05"}},
       "pad \"1\" (0.65 x -4.5 mm) would have a size of 0 or less (and 7 more): JTmin -3 and JHmin -3"},
      {"QFN", {{"JTmin", "0.3"}, {"JHmin", "0.1"}, {"JSmin", "-1"}},
       "pad \"1\" (-1.65 x 1.3 mm) would have a size of 0 or less (and 13 more): JSmin -1"},
      {"QFN", {{"JTmin", "0.3"}, {"JHmin", "0.1"}, {"JSmin", "-1"}, {"E2min", "0"}, {"E2max", "0"}, {"D2min", "0"},
               {"D2max", "0"}},
       "pad \"1\" (-1.65 x 1.3 mm) would have a size of 0 or less (and 13 more): JSmin -1"},
      // A goal of 0 shrinks nothing.
      {"Chip2PinSM", {{"JTmin", "-2"}, {"JHmin", "0"}, {"JSmin", "0"}},
       "pad \"1\" (0.65 x -1.6 mm) would have a size of 0 or less (and 1 more): JTmin -2"},
      {"QFN", {{"Bmin", "0.001"}, {"Bmax", "0.001"}},
       "pad \"1\" (0 x 1.05 mm) would have a size of 0 or less (and 13 more): Bmin 0.001 and Bmax 0.001"},
      {"QFN", {{"Bmin", "0.001"}, {"Bmax", "0.001"}, {"JTmin", "0.3"}, {"JHmin", "0.1"}, {"JSmin", "-0.1"}},
       "pad \"1\" (-0.05 x 1.3 mm) would have a size of 0 or less (and 13 more): JSmin -0.1"},
      {"QFN-2ROW", {{"Pitch1", "0.1"}},
       "pad \"73\" (0.3 x -0.82 mm) would have a size of 0 or less (and 55 more): Lmin 0.4, Lmax 0.6 and Pitch1 0.1"},
      {"QFN-2ROW", {{"Pitch1", "0.1"}, {"JTmin", "0.3"}, {"JHmin", "0.05"}, {"JSmin", "0.01"}},
       "pad \"73\" (0.45 x -1.3 mm) would have a size of 0 or less (and 55 more): Lmin 0.4, Lmax 0.6, Pitch1 0.1, "
       "JTmin 0.3 and JHmin 0.05"},
      {"LCC", {{"Bmin", "0.001"}, {"Bmax", "0.001"}, {"DensityLevel", "L"}},
       "pad \"4\" (-0.05 x 2 mm) would have a size of 0 or less (and 19 more): Bmin 0.001 and Bmax 0.001"},
      // Two-terminal lands across their width; SOT89's centre lead, whose land ends at the tab's.
      {"Chip2PinSM", {{"Wmin", "0.001"}, {"Wmax", "0.001"}, {"DensityLevel", "L"}},
       "pad \"1\" (0 x 0.6 mm) would have a size of 0 or less (and 1 more): Wmin 0.001 and Wmax 0.001"},
      {"MoldedComponent", {{"TWmin", "0.001"}, {"TWmax", "0.001"}, {"DensityLevel", "L"}},
       "pad \"1\" (-0.05 x 1.55 mm) would have a size of 0 or less (and 1 more): TWmin 0.001 and TWmax 0.001"},
      {"SOT89", {{"Hmin", "0.2"}, {"Hmax", "0.2"}},
       "pad \"2\" (0.6 x -2.1 mm) would have a size of 0 or less: Hmin 0.2, Hmax 0.2, H1min 2.6 and H1max 2.85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.List);
    EXPECT_EQ(RefusalOf(c.List, c.Changes), c.Refusal);
  }
}

// A BGA row's "ReductionPercent" is taken as the pads page takes it, 0 to 99: below 0 would make
// the land larger than the ball, 100 and more leave none. The row is refused naming the column.
TEST_F(BatchOverlap, BGAReductionOutsideWhatThePadsPageTakesIsRefused) {
  const struct {
    const char* Percent;
    const char* Refusal;
  } cases[] = {
      {"-5", "ReductionPercent -5 (below 0): the ball diameter is reduced by 0 to 99 percent"},
      {"100", "ReductionPercent 100 (above 99): the ball diameter is reduced by 0 to 99 percent"},
      {"-700", "ReductionPercent -700 (below 0): the ball diameter is reduced by 0 to 99 percent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Percent);
    EXPECT_EQ(RefusalOf("BGA", {{"ReductionPercent", c.Percent}}), c.Refusal);
  }
}

// Bars whose spacings G5 and G6 are both 0 stand on one centre: the two beside the rows meet end
// to end across their width L2, placed by G5 and G6.
TEST_F(BatchOverlap, BarsOnOneCentreAreNamedByTheirFields) {
  const std::string Header =
      "FootprintName,CorvaneCode,ManufPkgCode,PCBLibrary,Manufacturer,FootprintDescription,Bmin,Bmax,Lmin,Lmax,Emin,"
      "Emax,Dmin,Dmax,E2min,E2max,D2min,D2max,Amax,A1min,A3min,A3max,NEref,NDref,Pitch,Pitch1,DensityLevel,"
      "PowerBarsExist,L2,B2,B3,B4,B5,G3,G4,G5,G6,Pin1";
  const std::string Row = ",QFN-Z2,,QFN,IPC Code,,0.18,0.3,0.35,0.75,3.85,4.15,3.85,4.15,2.05,2.15,2.05,2.15,0.8,0.01,"
                          "0.2,0.2,3,4,0.5,0.5,N,True,0.1,0.3,0.3,0.3,0.3,1.7,0,0,0,S2";
  const auto Fields = Split(Header), Values = Split(Row);
  std::map<std::string, std::string> Changes;
  for (size_t i = 0; i < Fields.size(); ++i) Changes[Fields[i]] = Values[i];
  EXPECT_EQ(RefusalOf("QFN", Changes), "pads \"21\" and \"22\" would overlap: L2 0.1 against G5 0 and G6 0");
}
