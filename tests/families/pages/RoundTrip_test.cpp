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
#include "BatchManager.h"
#include "Chip2PinSMPages.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_MELFComponents.h"
#include "FootprintGenerator_MoldedComponents.h"
#include "FootprintGenerator_PrecisionWireWound.h"
#include "MELFComponentsPages.h"
#include "MoldedComponentsPages.h"
#include "PrecisionWireWoundPages.h"
#include "BQFPPages.h"
#include "CQFPPages.h"
#include "DPAKPages.h"
#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintGenerator_QFP.h"
#include "FootprintGenerator_SOT143_343.h"
#include "FootprintGenerator_SOT223.h"
#include "FootprintGenerator_SOT23.h"
#include "FootprintGenerator_SOT89.h"
#include "LeadlessCCPages.h"
#include "PLCCsqPages.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "PageTestSupport.h"
#include "QFPPages.h"
#include "RoundTripCases.h"
#include "SOT143_343Pages.h"
#include "SOT223Pages.h"
#include "SOT23Pages.h"
#include "SOT89Pages.h"
#include "XPTreeList.h"

using namespace pagetest;
using json = nlohmann::json;
using namespace roundtrip;

namespace {

// The transistor and power families: steps beyond edits and boxes (choices, radios, the pin
// order by Up, trimmed rows by clicks) are the in-process run's own.
const std::vector<Step> kSOT23Steps = {
    {0, "ecE1min", "1.2"}, {0, "ecE1max", "1.4"}, {0, "ecDmin", "2.8"},  {0, "ecDmax", "3.0"},
    {0, "ecAmax", "1.1"},  {0, "ecA1Min", "0.05"}, {1, "ecBmin", "0.36"}, {1, "ecBmax", "0.46"},
    {1, "ecLmin", "0.45"}, {1, "ecLmax", "0.6"},  {1, "ecPitch", "0.95"}, {1, "ecEmin", "2.3"},
    {1, "ecEmax", "2.6"},  {3, "checkbox_Fillets", "on"}};

const std::vector<std::pair<std::string, std::string>> kSOT143Row = {
    {"Bmin", "0.37"}, {"Bmax", "0.46"}, {"B2min", "0.76"}, {"B2max", "0.89"}, {"Lmin", "0.25"}, {"Lmax", "0.55"},
    {"Emin", "2.1"},  {"Emax", "2.64"}, {"Dmin", "2.8"},   {"Dmax", "3.04"},  {"E1min", "1.2"}, {"E1max", "1.4"},
    {"Amax", "1.2"},  {"A1min", "0.15"}, {"Pitch", "1.92"}};

// The pitch first: with two large leads the page hides it.
const std::vector<Step> kSOT143Steps = {
    {0, "ecE1min", "1.2"},  {0, "ecE1max", "1.4"},  {0, "ecDmin", "2.8"},   {0, "ecDmax", "3.04"},
    {0, "ecAmax", "1.2"},   {0, "ecA1Min", "0.15"}, {1, "ecPitch", "1.92"}, {1, "ecBmin", "0.37"},
    {1, "ecBmax", "0.46"},  {1, "ecb2min", "0.76"}, {1, "ecb2max", "0.89"}, {1, "ecLmin", "0.25"},
    {1, "ecLmax", "0.55"},  {1, "ecEmin", "2.1"},   {1, "ecEmax", "2.64"},  {3, "checkbox_Fillets", "on"}};

const std::vector<std::pair<std::string, std::string>> kDPAKRow = {
    {"Hmin", "9.55"},  {"Hmax", "9.85"},  {"B1min", "0.65"}, {"B1max", "0.85"}, {"Dmax", "6.2"},
    {"L2min", "5.5"},  {"L2max", "6.0"},  {"Emax", "6.72"},  {"L1min", "0.5"},  {"L1max", "1.0"},
    {"B2min", "6.22"}, {"B2max", "6.72"}, {"L3min", "1.17"}, {"Amax", "2.38"},  {"A1min", "0"}};

const std::vector<Step> kDPAKSteps = {
    {0, "ecHmin", "9.55"},  {0, "ecHmax", "9.85"},  {0, "ecEmax", "6.72"},  {0, "ecDmax", "6.2"},
    {0, "ecAmax", "2.38"},  {0, "ecA1Min", "0"},    {1, "ecBmin", "0.65"},  {1, "ecBmax", "0.85"},
    {1, "ecLmin", "0.5"},   {1, "ecLmax", "1.0"},   {1, "ecB3min", "6.22"}, {1, "ecB3max", "6.72"},
    {1, "ecD1min", "5.5"},  {1, "ecD1max", "6.0"},  {1, "ecL3min", "1.17"}, {1, "ecE", "2.28"},
    {3, "checkbox_Fillets", "on"}};

std::vector<RoundTripCase> SOTCases() {
  return {
      // examples/SOT23.csv
      {"SOT23-3-N", "SOT23", "SOT23", 3,
       {{"Bmin", "0.36"}, {"Bmax", "0.46"}, {"Lmin", "0.45"}, {"Lmax", "0.6"}, {"Emin", "2.3"}, {"Emax", "2.6"},
        {"Dmin", "2.8"}, {"Dmax", "3.0"}, {"E1min", "1.2"}, {"E1max", "1.4"}, {"Amax", "1.1"}, {"A1min", "0.05"},
        {"Pitch", "0.95"}, {"PinCount", "3"}, {"PinOrder", "1 2 3"}},
       Join(kSOT23Steps, {{0, "ComboBox_PackageType", "SOT23 3-Lead"}, {0, "@Order", "1 2 3"}})},
      {"SOT23-3-N pin order 3 1 2", "SOT23", "SOT23", 3,
       {{"Bmin", "0.36"}, {"Bmax", "0.46"}, {"Lmin", "0.45"}, {"Lmax", "0.6"}, {"Emin", "2.3"}, {"Emax", "2.6"},
        {"Dmin", "2.8"}, {"Dmax", "3.0"}, {"E1min", "1.2"}, {"E1max", "1.4"}, {"Amax", "1.1"}, {"A1min", "0.05"},
        {"Pitch", "0.95"}, {"PinCount", "3"}, {"PinOrder", "3 1 2"}},
       Join(kSOT23Steps, {{0, "ComboBox_PackageType", "SOT23 3-Lead"}, {0, "@Order", "3 1 2"}})},
      {"SOT23-6", "SOT23", "SOT23", 3,
       {{"Bmin", "0.36"}, {"Bmax", "0.46"}, {"Lmin", "0.45"}, {"Lmax", "0.6"}, {"Emin", "2.3"}, {"Emax", "2.6"},
        {"Dmin", "2.8"}, {"Dmax", "3.0"}, {"E1min", "1.2"}, {"E1max", "1.4"}, {"Amax", "1.1"}, {"A1min", "0.05"},
        {"Pitch", "0.95"}, {"PinCount", "6"}},
       Join(kSOT23Steps, {{0, "ComboBox_PackageType", "SOT23 6-Lead"}})},
      // examples/SOT143_343.csv
      {"SOT143-4-N", "SOT143_343", "SOT143_343", 3,
       Plus(kSOT143Row, {{"LargePinCount", "1"}, {"PackageType", "143"}, {"CalculatePitch1", "False"},
                         {"PinOrder", "1 2 3 4"}, {"PitchOffset", ""}, {"Pitch1", "1.72"}, {"LargePinLocation", "TL"}}),
       Join(kSOT143Steps, {{0, "ComboBox_PackageType", "SOT143"}, {0, "RadioButton_SinglePinIsLarge", ""},
                           {0, "ComboBox_SinglePinIsLarge", "Top left"}, {0, "@Order", "1 2 3 4"}, {1, "RadioButton_UseSecondaryPitch", ""},
                           {1, "ecPitch1", "1.72"}})},
      {"SOT343 two large leads, pin order 2 1 4 3", "SOT143_343", "SOT143_343", 3,
       Plus(kSOT143Row, {{"LargePinCount", "2"}, {"PackageType", "343"}, {"CalculatePitch1", "False"},
                         {"PinOrder", "2 1 4 3"}, {"PitchOffset", ""}, {"Pitch1", ""}, {"LargePinLocation", ""}}),
       Join(kSOT143Steps, {{0, "ComboBox_PackageType", "SOT343"}, {0, "RadioButton_AandDIsLarge", ""},
                           {0, "@Order", "2 1 4 3"}})},
      {"SOT143 large bottom right, pitch offset", "SOT143_343", "SOT143_343", 3,
       Plus(kSOT143Row, {{"LargePinCount", "1"}, {"PackageType", "143"}, {"CalculatePitch1", "True"},
                         {"PinOrder", "1 2 3 4"}, {"PitchOffset", "0.2"}, {"Pitch1", ""}, {"LargePinLocation", "BR"}}),
       Join(kSOT143Steps, {{0, "ComboBox_PackageType", "SOT143"}, {0, "RadioButton_SinglePinIsLarge", ""},
                           {0, "ComboBox_SinglePinIsLarge", "Bottom right"}, {0, "@Order", "1 2 3 4"},
                           {1, "RadioButton_CalculateSecondaryPitch", ""}, {1, "ecPitchOffset", "0.2"}})},
      // examples/SOT223.csv
      {"SOT223-5", "SOT223", "SOT223", 3,
       {{"E1min", "3.3"}, {"E1max", "3.7"}, {"Dmin", "6.3"}, {"Dmax", "6.7"}, {"Bmin", "0.6"}, {"Bmax", "0.88"},
        {"B2min", "2.9"}, {"B2max", "3.18"}, {"Lmin", "0.9"}, {"Lmax", "1.3"}, {"Emin", "6.7"}, {"Emax", "7.3"},
        {"Amax", "1.8"}, {"A1min", "0.02"}, {"Nref", "5"}, {"Pitch", "1.5"}, {"Pitch1", "4.5"}},
       {{0, "ecE1min", "3.3"}, {0, "ecE1max", "3.7"}, {0, "ecDmin", "6.3"}, {0, "ecDmax", "6.7"},
        {0, "ecAmax", "1.8"}, {0, "ecA1Min", "0.02"}, {1, "ecBmin", "0.6"}, {1, "ecBmax", "0.88"},
        {1, "ecb2min", "2.9"}, {1, "ecb2max", "3.18"}, {1, "ecLmin", "0.9"}, {1, "ecLmax", "1.3"},
        {1, "ecEmin", "6.7"}, {1, "ecEmax", "7.3"}, {1, "ecPitch", "1.5"}, {1, "ecPitch1", "4.5"},
        {1, "edNref", "5"}, {3, "checkbox_Fillets", "on"}}},
      // examples/TO.csv
      {"DPAK-3", "DPAK", "TO", 3,
       Plus(kDPAKRow, {{"PinCount", "3"}, {"TabNumber", "4"}, {"TrimmedPins", "2"}, {"Pitch", "2.28"}}),
       Join(kDPAKSteps, {{0, "ecNref", "4"}, {0, "cbTabDesignator", "4"}, {0, "@Trimmed", "2"}})},
      {"DPAK-5 tab 3, none trimmed", "DPAK", "TO", 3,
       Plus(kDPAKRow, {{"PinCount", "4"}, {"TabNumber", "3"}, {"TrimmedPins", ""}, {"Pitch", "1.27"}}),
       Join(kDPAKSteps, {{0, "ecNref", "5"}, {0, "cbTabDesignator", "3"}, {0, "@Trimmed", ""}, {1, "ecE", "1.27"}})},
      // examples/SOT89.csv
      {"SOT89-3 reversed", "SOT89", "SOT89", 2, Plus(kSOT89Row, {{"ReversePins", "True"}}),
       Join(kSOT89Steps, {{0, "checkbox_ReversePins", "on"}})},
  };
}

class RoundTrip : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterSOT23Pages();
    RegisterSOT143_343Pages();
    RegisterSOT223Pages();
    RegisterDPAKPages();
    RegisterSOT89Pages();
    RegisterChip2PinSMPages();
    RegisterMoldedComponentsPages();
    RegisterMELFComponentsPages();
    RegisterPrecisionWireWoundPages();
  }
  int Runs = 0;
  json SavedComponent(const std::string& Path) {
    std::ifstream in(Path);
    auto j = json::parse(in);
    EXPECT_EQ(j["components"].size(), 1u) << Path;
    return j["components"].empty() ? json() : j["components"][0];
  }

  // The wizard road: every page entered, filled and left in order, then Finish into a new library.
  json Wizard(const RoundTripCase& C, int Level, TFootprintGeneratorClass Class = nullptr) {
    TFootprintGeneratorClass cls = Class                      ? Class
                                   : C.Prefix == "SOIC"       ? CreateGenerator_SOIC
                                   : C.Prefix == "SOP"        ? CreateGenerator_SOP
                                   : C.Prefix == "SOJ"        ? CreateGenerator_SOICJ
                                   : C.Prefix == "SOT23"      ? CreateGenerator_SOT23
                                   : C.Prefix == "SOT143_343" ? CreateGenerator_SOT143_343
                                   : C.Prefix == "SOT223"     ? CreateGenerator_SOT223
                                   : C.Prefix == "TO"         ? CreateGenerator_DPAK
                                   : C.Prefix == "SOT89"      ? CreateGenerator_SOT89
                                   : C.Prefix == "Chip2PinSM" ? CreateGenerator_Chip2PinSM
                                   : C.Prefix == "Molded Component"     ? CreateGenerator_MoldedComponents
                                   : C.Prefix == "MELF Component"       ? CreateGenerator_MELFComponents
                                   : C.Prefix == "Precision Wire Wound" ? CreateGenerator_PrecisionWireWound
                                                              : CreateGenerator_CFP;
    Make(cls, C.Prefix);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      TPackagePage& p = Enter(i);
      for (const auto& s : C.Steps) {
        if (s.Page != i) continue;
        if (s.Control == "@Order") {
          // The pin order as the user makes it: each designator moved up to its row with Up.
          auto* list = dynamic_cast<ui::TXPTreeList*>(p.Control("TreeList_PinOrder"));
          if (!list) {
            ADD_FAILURE() << C.Label << ": no pin order list";
            continue;
          }
          const auto target = ParseCommaText(s.Text);
          for (int i = 0; i < static_cast<int>(target.size()); ++i) {
            int j = i;
            while (j < list->Count() && list->Items(j)->Strings(1) != target[static_cast<size_t>(i)]) ++j;
            if (j == list->Count()) {
              ADD_FAILURE() << C.Label << ": designator " << target[static_cast<size_t>(i)] << " not in the list";
              break;
            }
            list->SetFocusedNode(list->Items(j));
            for (; j > i; --j) Driver.Click(*dynamic_cast<vcl::TControl*>(p.Control("BitBtn_Up")));
          }
        } else if (s.Control == "@Trimmed") {
          // The trimmed rows are exactly those of the comma text: a click on each row that differs.
          auto& dp = dynamic_cast<TFrame_DPAKPackage&>(p);
          const auto items = ParseCommaText(s.Text);
          for (int r = 0; r < dp.TreeList_PinOptions->Count(); ++r) {
            const bool want = std::find(items.begin(), items.end(), std::to_string(r + 1)) != items.end();
            if ((dp.TreeList_PinOptions->Items(r)->Strings(1) == "True") != want) {
              dp.TreeList_PinOptions->SetFocusedNode(dp.TreeList_PinOptions->Items(r));
              dp.TreeList_PinOptionsClick();
            }
          }
        } else if (auto* box = dynamic_cast<ui::TXPCheckBox*>(p.Control(s.Control))) {
          if (box->Checked() != (s.Text == "on")) Driver.Click(*box);
        } else if (auto* radio = dynamic_cast<ui::TXPRadioButton*>(p.Control(s.Control))) {
          if (!radio->Checked()) Driver.Click(*radio);
        } else if (auto* combo = AsCombo(p.Control(s.Control))) {
          int found = -1;
          for (int k = 0; k < ComboItemCount(combo); ++k)
            if (ComboItem(combo, k) == s.Text) found = k;
          EXPECT_GE(found, 0) << C.Label << " " << s.Control << " " << s.Text;
          SetComboItemIndex(combo, found);
        } else if (!Edit(p, s.Control)->Visible()) {
          // An edit the page hides in this state: a script sets its text; leaving the page reads it.
          Edit(p, s.Control)->SetText(s.Text);
        } else {
          TypeAndTab(Edit(p, s.Control), s.Text);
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

  // Each case at the given levels (all three when empty).
  void Compare(const std::vector<RoundTripCase>& All);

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

void RoundTrip::Compare(const std::vector<RoundTripCase>& All) {
  for (const auto& c : All)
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
  const auto cases = BGAExampleCases();
  EXPECT_GE(cases.size(), 6u);
  for (const auto& c : cases) ExpectSame(c, 1, Wizard(c, 1, CreateGenerator_BGA), Batch(c, 1));
}

TEST_F(RoundTrip, TwoTerminalExampleRowsOnThePagesGiveTheBatchComponent) {
  for (const auto& q : TwoTerminalCases())
    for (int level : q.Levels) ExpectSame(q.Case, level, Wizard(q.Case, level), Batch(q.Case, level));
}

}  // namespace
