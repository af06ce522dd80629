// A package typed on the wizard pages gives the same library component as the same row of a
// batch list: the pages are filled through the test driver, each page is checked as the
// wizard leaves it, the component is built as Finish builds it, and both saved libraries are
// compared field for field.
#include <fstream>
#include <sstream>
#include <tuple>

#include <algorithm>
#include <map>

#include "BQFPPages.h"
#include "BatchManager.h"
#include "CQFPPages.h"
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

// One line of a package list: fields split at commas outside double quotes.
std::vector<std::string> CsvFields(const std::string& Line) {
  std::vector<std::string> r(1);
  bool quoted = false;
  for (char ch : Line) {
    if (ch == '"')
      quoted = !quoted;
    else if (ch == ',' && !quoted)
      r.emplace_back();
    else if (ch != '\r')
      r.back() += ch;
  }
  return r;
}

// Every row of the quad families' example lists, typed on the pages: each column goes to its
// control; the switches that the list has no column for stay as the batch sets them (PLCC in
// the IPC mode, CQFP's formed leads calculated).
// A row of a quad example list: the case, its generator and the two density levels it runs at.
struct QuadCase {
  RoundTripCase Case;
  TFootprintGeneratorClass Class;
  std::vector<int> Levels;
};

// NoLead: the no-lead families' lists (QFN, QFN-2ROW, LCC), else the quad families'.
std::vector<QuadCase> QuadCases(bool NoLead = false) {
  struct FamilyMap {
    const char* File;
    TFootprintGeneratorClass Class;
    int FilletsPage;
    std::map<std::string, std::pair<int, std::string>> Controls;
    std::map<std::string, std::pair<int, std::string>> Pin1;  // code -> radio button
    std::vector<Step> Switches;
  };
  const std::vector<FamilyMap> families = {
      {"QFP", CreateGenerator_QFP, 4,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"E1min", {1, "ecE1min"}}, {"E1max", {1, "ecE1max"}}, {"D1min", {1, "ecD1min"}}, {"D1max", {1, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}},
        {"Pitch", {1, "ecPitch"}}, {"ThermalPadExists", {2, "checkbox_ThermalPad"}}, {"D2min", {2, "ecD2min"}},
        {"D2max", {2, "ecD2max"}}, {"E2min", {2, "ecE2min"}}, {"E2max", {2, "ecE2max"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{4, "checkbox_Fillets", "on"}}},
      {"BQFP", CreateGenerator_BQFP, 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}}, {"D1min", {1, "ecD1min"}}, {"D1max", {1, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{3, "checkbox_Fillets", "on"}}},
      {"CQFP", CreateGenerator_CQFP, 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"D1min", {0, "ecD1min"}}, {"D1max", {0, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{1, "checkbox_CalculateDfandLf", "on"}, {3, "checkbox_Fillets", "on"}}},
      {"PLCC", CreateGenerator_PLCCsq, 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Dmin", {1, "ecDmin"}}, {"Dmax", {1, "ecDmax"}}, {"D1min", {0, "ecD1min"}}, {"D1max", {0, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{1, "RadioButton_UseIPCFormulas", "on"}, {3, "checkbox_Fillets", "on"}}},
      {"QFN", CreateGenerator_QFN, 4,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"E2min", {1, "ecE2min"}}, {"E2max", {1, "ecE2max"}}, {"D2min", {1, "ecD2min"}}, {"D2max", {1, "ecD2max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"A3min", {1, "ecA3min"}}, {"A3max", {1, "ecA3max"}},
        {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}}, {"Pitch", {1, "ecPitchE"}}, {"Pitch1", {1, "ecPitchD"}},
        {"PowerBarsExist", {2, "checkbox_PowerBars"}}, {"L2", {2, "ecL2"}}, {"B2", {2, "ecB2"}}, {"B3", {2, "ecB3"}},
        {"B4", {2, "ecB4"}}, {"B5", {2, "ecB5"}}, {"G3", {2, "ecG3Min"}}, {"G4", {2, "ecG4Min"}},
        {"G5", {2, "ecG5Min"}}, {"G6", {2, "ecG6Min"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{4, "checkbox_Fillets", "on"}}},
      {"QFN-2ROW", CreateGenerator_QFN2ROW, 3,
       {{"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}}, {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}},
        {"CalculateNrefs", {0, "Checkbox_CalculateNrefs"}}, {"PinCount", {0, "ecNref"}},
        {"NE-OuterRow", {0, "ecNEref"}}, {"ND-OuterRow", {0, "ecNDref"}}, {"NE-InnerRow", {0, "ecNE2ref"}},
        {"ND-InnerRow", {0, "ecND2ref"}}, {"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}},
        {"Lmax", {1, "ecLmax"}}, {"Pitch", {1, "ecPitch"}}, {"Pitch1", {1, "ecPitch1"}},
        {"ThermalPadExists", {1, "checkbox_ThermalPad"}}, {"D2min", {1, "ecD2min"}}, {"D2max", {1, "ecD2max"}}},
       {},
       {{3, "checkbox_Fillets", "on"}}},
      {"LCC", CreateGenerator_LeadlessCC, 3,
       {{"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"Amax", {0, "ecA1max"}}, {"A2max", {0, "ecAmax"}}, {"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}},
        {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}}, {"L1min", {1, "ecL1min"}}, {"L1max", {1, "ecL1max"}},
        {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{3, "checkbox_Fillets", "on"}}},
  };
  std::vector<QuadCase> cases;
  for (const auto& f : families) {
    const std::string file = f.File;
    if (NoLead != (file == "QFN" || file == "QFN-2ROW" || file == "LCC")) continue;
    std::ifstream in(std::filesystem::path(PS_SOURCE_DIR) / "examples" / (std::string(f.File) + ".csv"));
    std::string line;
    std::getline(in, line);  // the package type
    std::getline(in, line);
    const auto header = CsvFields(line);
    while (std::getline(in, line)) {
      if (line.empty() || line == "\r") continue;
      const auto cells = CsvFields(line);
      RoundTripCase c;
      c.Family = f.File == std::string("QFP") ? "PQFP" : f.File;
      c.Prefix = f.File;
      c.FilletsPage = f.FilletsPage;
      c.Steps = f.Switches;
      int own = 1;
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
        const std::string& k = header[i];
        const std::string& v = cells[i];
        if (k == "CorvaneCode") c.Label = v;
        if (k == "DensityLevel") {
          own = v == "M" ? 0 : v == "L" ? 2 : 1;
          continue;
        }
        if (k == "Pin1") {
          c.Columns.push_back({k, v});
          const auto& [page, radio] = f.Pin1.at(v);
          c.Steps.push_back({page, radio, "on"});
          continue;
        }
        auto it = f.Controls.find(k);
        if (it == f.Controls.end()) continue;  // name, codes, library, maker: not on the pages
        c.Columns.push_back({k, v});
        if (v.empty()) continue;
        const auto& [page, control] = it->second;
        c.Steps.push_back({page, control, v == "True" ? "on" : v == "False" ? "off" : v});
      }
      // Switches first on their page: a box enables the edits after it.
      std::stable_sort(c.Steps.begin(), c.Steps.end(), [](const Step& a, const Step& b) {
        const bool sa = a.Text == "on" || a.Text == "off", sb = b.Text == "on" || b.Text == "off";
        return a.Page < b.Page || (a.Page == b.Page && sa && !sb);
      });
      cases.push_back({std::move(c), f.Class, {own, (own + 1) % 3}});
    }
  }
  return cases;
}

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
  EXPECT_EQ(W["name"].get<std::string>().back(), "MNL"[Level]) << W["name"];
}

TEST_F(RoundTrip, PagesAndBatchRowGiveTheSameComponent) {
  for (const auto& c : Cases())
    for (int level = 0; level < 3; ++level) ExpectSame(c, level, Wizard(c, level), Batch(c, level));
}

TEST_F(RoundTrip, QuadExampleRowsOnThePagesGiveTheBatchComponent) {
  const auto cases = QuadCases();
  ASSERT_GE(cases.size(), 4u);  // the example lists were read
  for (const auto& q : cases)
    for (int level : q.Levels) ExpectSame(q.Case, level, Wizard(q.Case, level, q.Class), Batch(q.Case, level));
}

}  // namespace

namespace {
TEST_F(RoundTrip, NoLeadExampleRowsOnThePagesGiveTheBatchComponent) {
  const auto cases = QuadCases(true);
  ASSERT_GE(cases.size(), 3u);  // the example lists were read
  for (const auto& q : cases)
    for (int level : q.Levels) ExpectSame(q.Case, level, Wizard(q.Case, level, q.Class), Batch(q.Case, level));
}
}  // namespace
