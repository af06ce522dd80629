// A package typed on the wizard pages gives the same library component as the same row of a
// batch list: the pages are filled through the test driver, each page is checked as the
// wizard leaves it, the component is built as Finish builds it, and both saved libraries are
// compared field for field.
#include <fstream>
#include <sstream>
#include <tuple>

#include <algorithm>
#include <map>

#include "BGAPages.h"
#include "BQFPPages.h"
#include "BatchManager.h"
#include "CQFPPages.h"
#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintGenerator_QFP.h"
#include "LeadlessCCPages.h"
#include "PLCCsqPages.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "PageTestSupport.h"
#include "QFPPages.h"
#include "RoundTripCases.h"

using namespace pagetest;
using json = nlohmann::json;
using namespace roundtrip;

namespace {

class RoundTrip : public PagesFixture {
 protected:
  int Runs = 0;
  json SavedComponent(const std::string& Path) {
    std::ifstream in(Path);
    auto j = json::parse(in);
    EXPECT_EQ(j["components"].size(), 1u) << Path;
    return j["components"].empty() ? json() : j["components"][0];
  }

  // The wizard road: every page entered, filled and left in order, then Finish into a new library.
  json Wizard(const RoundTripCase& C, int Level, TFootprintGeneratorClass Class = nullptr) {
    TFootprintGeneratorClass cls = Class                ? Class
                                   : C.Prefix == "SOIC" ? CreateGenerator_SOIC
                                   : C.Prefix == "SOP"  ? CreateGenerator_SOP
                                   : C.Prefix == "SOJ"  ? CreateGenerator_SOICJ
                                                        : CreateGenerator_CFP;
    Make(cls, C.Prefix);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      TPackagePage& p = Enter(i);
      for (const auto& s : C.Steps) {
        if (s.Page != i) continue;
        if (auto* box = dynamic_cast<ui::TXPCheckBox*>(p.Control(s.Control))) {
          if (box->Checked() != (s.Text == "on")) Driver.Click(*box);
        } else if (auto* radio = dynamic_cast<ui::TXPRadioButton*>(p.Control(s.Control))) {
          if (!radio->Checked()) Driver.Click(*radio);
        } else if (auto* combo = AsCombo(p.Control(s.Control))) {
          SetComboItemIndex(combo, std::stoi(s.Text));
        } else {
          // A page hides what does not apply (LCC's pin-1 length with pin 1 on the side).
          if (Edit(p, s.Control)->Visible()) TypeAndTab(Edit(p, s.Control), s.Text);
        }
      }
      if (i == C.FilletsPage) SetComboItemIndex(AsCombo(p.Control("cbDensityLevel")), Level);
      EXPECT_TRUE(Generator->ValidatePage(&p)) << C.Label << " page " << i;
    }
    const std::string path = (Dir / ("wizard-" + std::to_string(++Runs) + ".PcbLib")).string();
    Generator->CreateInNewLibrary(path);
    IPtr<IServerDocument> doc;
    OleCheck(Host->Client()->GetDocumentByPath(path, doc.put()));
    OleCheck(Host->Client()->SaveDocument(doc.get()));
    Shown = nullptr;
    Generator.reset();
    return SavedComponent(path);
  }

  // The batch road on the same row, with name, description and absent pins empty.
  json Batch(const RoundTripCase& C, int Level) {
    const auto in = Dir / ("batch-" + std::to_string(++Runs));
    std::filesystem::create_directories(in);
    const auto file = in / (C.Prefix + ".csv");
    std::ofstream(file) << ListFile(C, {Level});
    TBatchOptions O;
    O.Files = {file.string()};
    O.OutputFolder = (in / "out").string() + "/";
    O.ReportEnabled = false;
    O.OpenReport = false;
    TBatchResult R = RunBatch(O);
    EXPECT_EQ(R.Errors + R.FatalErrors + R.Warnings, 0) << C.Label;
    if (R.Libraries.size() != 1u) {
      ADD_FAILURE() << C.Label << ": " << R.Libraries.size() << " libraries";
      return {};
    }
    return SavedComponent(R.Libraries[0]);
  }
};

// Both roads gave the same component.
void ExpectSame(const RoundTripCase& C, int Level, const json& W, const json& B) {
  ASSERT_FALSE(W.is_null()) << C.Label;
  EXPECT_EQ(W["name"], B["name"]) << C.Label << " level " << Level;
  EXPECT_EQ(W["description"], B["description"]) << C.Label << " level " << Level;
  EXPECT_EQ(W["height"], B["height"]) << C.Label << " level " << Level;
  EXPECT_EQ(W["referencePoint"], B["referencePoint"]) << C.Label << " level " << Level;
  EXPECT_EQ(W["primitives"].size(), B["primitives"].size()) << C.Label << " level " << Level;
  const size_t n = std::min(W["primitives"].size(), B["primitives"].size());
  int shown = 0;
  for (size_t i = 0; i < n && shown < 3; ++i)
    if (W["primitives"][i] != B["primitives"][i]) {
      ADD_FAILURE() << C.Label << " level " << Level << " primitive " << i << "\n wizard " << W["primitives"][i]
                    << "\n batch  " << B["primitives"][i];
      ++shown;
    }
  // The density letter ends the generated name.
  if (C.FilletsPage >= 0) {
    EXPECT_EQ(W["name"].get<std::string>().back(), "MNL"[Level]) << W["name"];
  }
}

TEST_F(RoundTrip, PagesAndBatchRowGiveTheSameComponent) {
  for (const auto& c : Cases())
    for (int level = 0; level < 3; ++level) ExpectSame(c, level, Wizard(c, level), Batch(c, level));
}

TEST_F(RoundTrip, QuadExampleRowsOnThePagesGiveTheBatchComponent) {
  const std::map<std::string, TFootprintGeneratorClass> classes = {{"QFP", CreateGenerator_QFP},
                                                                   {"BQFP", CreateGenerator_BQFP},
                                                                   {"CQFP", CreateGenerator_CQFP},
                                                                   {"PLCC", CreateGenerator_PLCCsq}};
  const auto cases = QuadExampleCases();
  ASSERT_GE(cases.size(), 4u);  // the example lists were read
  for (const auto& q : cases)
    for (int level : q.Levels)
      ExpectSame(q.Case, level, Wizard(q.Case, level, classes.at(q.Case.Prefix)), Batch(q.Case, level));
}

TEST_F(RoundTrip, NoLeadExampleRowsOnThePagesGiveTheBatchComponent) {
  const std::map<std::string, TFootprintGeneratorClass> classes = {{"QFN", CreateGenerator_QFN},
                                                                   {"QFN-2ROW", CreateGenerator_QFN2ROW},
                                                                   {"LCC", CreateGenerator_LeadlessCC}};
  const auto cases = QuadExampleCases(true);
  ASSERT_GE(cases.size(), 3u);  // the example lists were read
  for (const auto& q : cases)
    for (int level : q.Levels)
      ExpectSame(q.Case, level, Wizard(q.Case, level, classes.at(q.Case.Prefix)), Batch(q.Case, level));
}

// Every row of the BGA example list, at its own grid and matrix type and at the other grid with
// the next matrix type: BGA has no density level. The layout counts stay 0 on both roads (the
// batch zeroes them, the page shows its buttons' positions), so every matrix type is the full one.
TEST_F(RoundTrip, BGAExampleRowsOnThePagesGiveTheBatchComponent) {
  const std::map<std::string, std::pair<int, std::string>> controls = {
      {"Dmin", {0, "ecDmin"}},   {"Dmax", {0, "ecDmax"}},   {"D1ave", {0, "ecD1ave"}}, {"Emin", {0, "ecEmin"}},
      {"Emax", {0, "ecEmax"}},   {"E1ave", {0, "ecE1ave"}}, {"A1min", {0, "ecA1Min"}}, {"Amax", {0, "ecAmax"}},
      {"Bnom", {0, "ecBnom"}},   {"Pitch", {0, "ecPitch"}}, {"Rows", {0, "edRows"}},   {"Columns", {0, "edColumns"}},
      {"Np", {0, "edNp"}}};
  const std::vector<std::string> grids = {"P", "S"}, matrices = {"F", "P", "TE", "SD"};
  auto indexOf = [](const std::vector<std::string>& Codes, std::string Code) {
    for (auto& ch : Code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (size_t i = 0; i < Codes.size(); ++i)
      if (Codes[i] == Code) return static_cast<int>(i);
    return 0;  // an unknown code is the plain grid, the full matrix
  };
  std::ifstream in(std::filesystem::path(PS_SOURCE_DIR) / "examples" / "BGA.csv");
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  const auto header = CsvFields(line);
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const auto cells = CsvFields(line);
    for (int variant = 0; variant < 2; ++variant) {
      RoundTripCase c;
      c.Family = c.Prefix = "BGA";
      c.FilletsPage = -1;
      int grid = 0, matrix = 0;
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
        const std::string& k = header[i];
        std::string v = cells[i];
        if (k == "CorvaneCode") c.Label = v + (variant ? " (other layout)" : "");
        if (k == "GridType") {
          grid = (indexOf(grids, v) + variant) % 2;
          c.Columns.push_back({k, grids[grid]});
          continue;
        }
        if (k == "MatrixType") {
          // The row's own text, as written ("te"), or the next type's code.
          matrix = (indexOf(matrices, v) + variant) % 4;
          c.Columns.push_back({k, variant ? matrices[matrix] : v});
          continue;
        }
        if (k == "Nm") c.Columns.push_back({k, v});
        auto it = controls.find(k);
        if (it == controls.end()) continue;
        c.Columns.push_back({k, v});
        c.Steps.push_back({it->second.first, it->second.second, v});
      }
      c.Steps.push_back({1, "cbGridType", std::to_string(grid)});
      c.Steps.push_back({1, "cbMatrixType", std::to_string(matrix)});
      ExpectSame(c, 1, Wizard(c, 1, CreateGenerator_BGA), Batch(c, 1));
    }
    ++rows;
  }
  EXPECT_GE(rows, 3);
}

}  // namespace
