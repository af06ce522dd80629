// A package typed on the wizard pages gives the same library component as the same row of a
// batch list: the pages are filled through the test driver, each page is checked as the
// wizard leaves it, the component is built as Finish builds it, and both saved libraries are
// compared field for field.
#include <fstream>
#include <sstream>
#include <tuple>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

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
#include "Rt_Patternsmith.h"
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
                           {0, "@Order", "2 1 4 3"}, {1, "ecPitch1", "1.92"}})},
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

  // The case's steps on page Page, as a user makes them.
  void Apply(const RoundTripCase& C, int Page, TPackagePage& p) {
    const int i = Page;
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
  }

  TFootprintGeneratorClass ClassOf(const RoundTripCase& C) {
    static const std::map<std::string, TFootprintGeneratorClass> classes = {
        {"SOIC", CreateGenerator_SOIC},       {"SOP", CreateGenerator_SOP},
        {"SOJ", CreateGenerator_SOICJ},       {"CFP", CreateGenerator_CFP},
        {"SOT23", CreateGenerator_SOT23},     {"SOT143_343", CreateGenerator_SOT143_343},
        {"SOT223", CreateGenerator_SOT223},   {"TO", CreateGenerator_DPAK},
        {"SOT89", CreateGenerator_SOT89},     {"Chip2PinSM", CreateGenerator_Chip2PinSM},
        {"Molded Component", CreateGenerator_MoldedComponents},
        {"MELF Component", CreateGenerator_MELFComponents},
        {"Precision Wire Wound", CreateGenerator_PrecisionWireWound},
        {"QFP", CreateGenerator_QFP},         {"BQFP", CreateGenerator_BQFP},
        {"CQFP", CreateGenerator_CQFP},       {"PLCC", CreateGenerator_PLCCsq},
        {"QFN", CreateGenerator_QFN},         {"QFN-2ROW", CreateGenerator_QFN2ROW},
        {"LCC", CreateGenerator_LeadlessCC},  {"BGA", CreateGenerator_BGA}};
    auto it = classes.find(C.Prefix);
    return it == classes.end() ? nullptr : it->second;
  }

  // The wizard road: every page entered, filled and left in order, then Finish into a new library.
  // Goals: where given, the texts of the fillet goal edits as the fillets page is left.
  json Wizard(const RoundTripCase& C, int Level, TFootprintGeneratorClass Class = nullptr,
              std::map<std::string, std::string>* Goals = nullptr) {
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
      Apply(C, i, p);
      if (i == C.FilletsPage) SetComboItemIndex(AsCombo(p.Control("cbDensityLevel")), Level);
      EXPECT_TRUE(Generator->ValidatePage(&p)) << C.Label << " page " << i;
      if (Goals && i == C.FilletsPage)
        for (int k = 0; k < p.ComponentCount(); ++k)
          if (auto* e = dynamic_cast<ui::TCustomXPEdit*>(p.Components(k)); e && e->Name().rfind("ecJ", 0) == 0)
            (*Goals)[e->Name()] = e->GetText();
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


// One case of every family: the first of each package type.
std::vector<RoundTripCase> OnePerFamily() {
  std::vector<RoundTripCase> all = Cases();
  for (auto& c : SOTCases()) all.push_back(c);
  for (auto& q : QuadExampleCases()) all.push_back(q.Case);
  for (auto& q : QuadExampleCases(true)) all.push_back(q.Case);
  for (auto& c : BGAExampleCases()) all.push_back(c);
  for (auto& q : TwoTerminalCases()) all.push_back(q.Case);
  std::vector<RoundTripCase> one;
  for (auto& c : all)
    if (std::none_of(one.begin(), one.end(), [&](const RoundTripCase& o) { return o.Prefix == c.Prefix; }))
      one.push_back(c);
  return one;
}

// Values no real part has make the page that holds them invalid, and the focus goes to the
// edit: a minimum above its maximum, a pitch of 0, a count of -1. Typing the value back makes
// the page valid again.
TEST_F(RoundTrip, ImplausibleValuesMakeThePageInvalidInEveryFamily) {
  const auto cases = OnePerFamily();
  EXPECT_EQ(cases.size(), 21u);
  for (const auto& C : cases) {
    SCOPED_TRACE(C.Label);
    TFootprintGeneratorClass cls = ClassOf(C);
    ASSERT_NE(cls, nullptr) << C.Prefix;
    Make(cls, C.Prefix);
    int refused = 0;
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      TPackagePage& p = Enter(i);
      Apply(C, i, p);
      ASSERT_TRUE(Generator->ValidatePage(&p)) << "page " << i;
      for (const auto& st : C.Steps) {
        if (st.Page != i || st.Control.size() < 3) continue;
        auto* e = dynamic_cast<ui::TCustomXPEdit*>(p.Control(st.Control));
        if (!e || !e->Visible() || !e->Enabled()) continue;
        const std::string n = st.Control;
        std::string bad;
        bool count = false;
        if (n.size() > 5 && n.compare(n.size() - 3, 3, "min") == 0) {
          auto* max = dynamic_cast<ui::TCustomXPEdit*>(p.Control(n.substr(0, n.size() - 3) + "max"));
          if (!max || !max->Enabled()) continue;
          bad = std::to_string(std::strtod(max->GetText().c_str(), nullptr) + 1.0);
        } else if (n == "ecPitch" || n == "ecBnom") {
          bad = "0";
        } else if (n == "edN" || n == "edNref" || n == "ecNref" || n == "edNp" || n == "edNEref") {
          bad = "-1";
          count = true;
        } else {
          continue;
        }
        const std::string good = e->GetText();
        // Typed and Next pressed at once (a Tab would let the count edits round the count
        // up to one the family draws).
        e->SetText(bad);
        const bool valid = Generator->ValidatePage(&p);
        if (count && valid) {
          // A page that rounds its count to one the family draws (QFN-2ROW).
          EXPECT_GT(std::atoi(e->GetText().c_str()), 0) << n;
        } else {
          EXPECT_FALSE(valid) << n << " " << bad;
          EXPECT_EQ(Form->ActiveControl(), e) << n << " " << bad;
        }
        e->SetText(good);
        EXPECT_TRUE(Generator->ValidatePage(&p)) << n << " back to " << good;
        ++refused;
      }
    }
    EXPECT_GT(refused, 0);
    Shown = nullptr;
    Generator.reset();
  }
}

// The copies the pin pages make (height, pitch) follow their source when the footprint is
// finished on the first page: the height typed there and a pitch that differs from the one
// stored as the footprint's give the component's height and the pads' pitch.
TEST_F(RoundTrip, CopiesFollowTheirSourceWhenFinishedOnTheFirstPage) {
  for (const auto& C : OnePerFamily()) {
    SCOPED_TRACE(C.Label);
    Make(ClassOf(C), C.Prefix);
    TPackagePage& p = Enter(0);
    auto* height = dynamic_cast<ui::TCustomXPEdit*>(p.Control("ecAmax"));
    const double typed = 0.77;
    const bool heightTyped = height && height->Enabled();
    if (heightTyped) TypeAndTab(height, "0.77mm");
    // A pitch that no page has copied yet.
    double pitch = 0;
    double* pitchField = nullptr;
    auto* pd = Generator->GetPackageDefinition();
    if (auto* d = dynamic_cast<TQFPPackageDefinition*>(pd)) pitchField = &d->Pitch;
    if (auto* d = dynamic_cast<TQFNPackageDefinition*>(pd)) pitchField = &d->PitchE;
    if (auto* d = dynamic_cast<TSOT143_343PackageDefinition*>(pd)) pitchField = &d->Pitch;
    if (auto* d = dynamic_cast<TSOT89PackageDefinition*>(pd)) pitchField = &d->Pitch;
    if (auto* d = dynamic_cast<TLeadlessCCPackageDefinition*>(pd)) pitchField = &d->Pitch;
    if (auto* d = dynamic_cast<TPLCCPackageDefinition*>(pd)) pitchField = &d->Pitch;
    if (pitchField) {
      pitch = *pitchField + 0.02;
      *pitchField = pitch;
    }
    ASSERT_TRUE(Generator->ValidatePage(&p));
    const std::string path = (Dir / ("first-" + std::to_string(++Runs) + ".PcbLib")).string();
    Generator->CreateInNewLibrary(path);
    IPtr<IServerDocument> doc;
    OleCheck(Host->Client()->GetDocumentByPath(path, doc.put()));
    OleCheck(Host->Client()->SaveDocument(doc.get()));
    Shown = nullptr;
    Generator.reset();
    json comp = SavedComponent(path);
    if (heightTyped && C.Prefix != "LCC") {
      EXPECT_EQ(comp["height"].get<int64_t>(), std::llround(typed * 393700.78740157480315)) << comp["name"];
    }
    if (pitchField) {
      // Some two pads of the row stand the pitch apart.
      std::vector<std::pair<int64_t, int64_t>> pads;
      for (const auto& q : comp["primitives"])
        if (q["kind"] == "pad") pads.emplace_back(q["x"].get<int64_t>(), q["y"].get<int64_t>());
      const int64_t want = std::llround(pitch * 393700.78740157480315);
      bool found = false;
      for (size_t a = 0; a < pads.size() && !found; ++a)
        for (size_t b = a + 1; b < pads.size() && !found; ++b) {
          const int64_t dx = std::llabs(pads[a].first - pads[b].first), dy = std::llabs(pads[a].second - pads[b].second);
          // Leads on either side of a middle lead set aside (SOT89) stand two pitches apart.
          found = (dx == 0 && (std::llabs(dy - want) <= 2 || std::llabs(dy - 2 * want) <= 2)) ||
                  (dy == 0 && std::llabs(dx - want) <= 2);
        }
      EXPECT_TRUE(found) << comp["name"] << " pitch " << pitch;
    }
  }
}

// SOT23 with 5 leads and a gap of 0.6 or less at the low density level: both roads draw the
// same silkscreen, its length the body's, after the wizard calculated at another level first;
// no track of zero length and none twice.
TEST_F(RoundTrip, SOT23FiveAndSixLeadsWithNoRoomBetweenThePadsAgree) {
  for (const char* leads : {"5", "6"}) {
    RoundTripCase C = SOTCases()[2];
    C.Label = std::string("SC70-") + leads;
    C.Columns = {{"Bmin", "0.15"}, {"Bmax", "0.3"}, {"Lmin", "0.26"}, {"Lmax", "0.46"}, {"Emin", "1.8"},
                 {"Emax", "2.4"},  {"Dmin", "1.8"}, {"Dmax", "2.2"},  {"E1min", "1.15"}, {"E1max", "1.35"},
                 {"Amax", "1.1"},  {"A1min", "0"},  {"Pitch", "0.65"}, {"PinCount", leads}};
    std::vector<Step> steps;
    for (const auto& st : C.Steps) {
      std::string key = st.Control.substr(2);
      if (key == "A1Min") key = "A1min";
      auto it = std::find_if(C.Columns.begin(), C.Columns.end(), [&](const auto& kv) { return kv.first == key; });
      steps.push_back(it == C.Columns.end() ? st : Step{st.Page, st.Control, it->second});
      if (st.Control == "ComboBox_PackageType") steps.back().Text = std::string("SOT23 ") + leads + "-Lead";
    }
    C.Steps = steps;
    Wizard(C, 2);  // an earlier calculation at another level
    const json w = Wizard(C, 0), b = Batch(C, 0);
    ExpectSame(C, 0, w, b);
    std::set<std::vector<int64_t>> tracks;
    for (const auto& q : w["primitives"]) {
      if (q["kind"] != "track" || q["layer"] != 33) continue;
      std::vector<int64_t> t = {q["x1"], q["y1"], q["x2"], q["y2"]};
      EXPECT_FALSE(t[0] == t[2] && t[1] == t[3]) << C.Label << " zero-length track " << q;
      EXPECT_TRUE(tracks.insert(t).second) << C.Label << " doubled track " << q;
      EXPECT_LE(std::llabs(t[1] - t[3]), std::llround(2.2 * 393700.78740157480315) + 2) << q;
    }
  }
}


// An earlier run finished another package (the family's own defaults) with every "Use
// calculated" and "Use suggested" box unticked, its values kept as calculated: the next run's
// package still gets its own pads, outlines, body, name and description, as the batch gives them
// and as a fresh settings folder does. The boxes of rules that hold for every package ("Use
// default values") are left alone.
TEST_F(RoundTrip, BoxesUntickedInAnEarlierRunCarryNoPackageToTheNext) {
  auto packageBox = [](const ui::TXPCheckBox& B) {
    const std::string c = B.Caption();
    return c.rfind("Use calculated", 0) == 0 || c.rfind("Use suggested", 0) == 0 || c.rfind("Calculate", 0) == 0;
  };
  for (const auto& C : OnePerFamily()) {
    SCOPED_TRACE(C.Label);
    const json fresh = Wizard(C, 1, ClassOf(C));
    // The earlier run, stored as the wizard stores it when it ends.
    Make(ClassOf(C), C.Prefix);
    int unticked = 0;
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      // A page the wizard passes by (QFN's bar lands without bars) is not shown.
      if (Generator->GetNextPage(i + 2, i + 1) != i + 2) continue;
      TPackagePage& p = Enter(i);
      for (int k = 0; k < p.ComponentCount(); ++k)
        if (auto* box = dynamic_cast<ui::TXPCheckBox*>(p.Components(k));
            box && box->Visible() && box->Enabled() && box->Checked() && packageBox(*box)) {
          Driver.Click(*box);
          ++unticked;
        }
      ASSERT_TRUE(Generator->ValidatePage(&p)) << "page " << i;
    }
    EXPECT_GT(unticked, 3);
    Generator->SaveOnDestroy = true;
    Shown = nullptr;
    TFootprintGenerator::Free(std::move(Generator));
    const json next = Wizard(C, 1, ClassOf(C));
    ExpectSame(C, 1, next, fresh);
    ExpectSame(C, 1, next, Batch(C, 1));
  }
}

// A stored SOIC pitch of 0 is not SOIC's: the name and description give the 1.27 mm the pads
// stand at.
TEST_F(RoundTrip, SOICNamesThePitchItsPadsUse) {
  Make(CreateGenerator_SOIC, "SOIC");
  auto* pd = dynamic_cast<TSOICPackageDefinition*>(Generator->GetPackageDefinition());
  ASSERT_NE(pd, nullptr);
  pd->Pitch = 0;
  Generator->Calculate();
  EXPECT_EQ(Generator->GetFootprintName().rfind("SOIC127P", 0), 0u) << Generator->GetFootprintName();
  EXPECT_NE(Generator->GetDescription().find("1.27"), std::string::npos) << Generator->GetDescription();
  Generator.reset();
}

// A footprint Finish refuses leaves no new library behind, so no later save can write one
// holding only the host's empty placeholder.
TEST_F(RoundTrip, ARefusedFootprintLeavesNoNewLibrary) {
  Make(CreateGenerator_SOIC, "SOIC");
  dynamic_cast<TSOICPackageDefinition*>(Generator->GetPackageDefinition())->Bmin = -1;
  Generator->Calculate();
  const std::string path = (Dir / "refused.PcbLib").string();
  EXPECT_THROW(Generator->CreateInNewLibrary(path), EImpossibleFootprint);
  IPtr<IServerDocument> doc;
  OleCheck(Host->Client()->GetDocumentByPath(path, doc.put()));
  EXPECT_FALSE(doc);
  EXPECT_FALSE(std::filesystem::exists(path));
  Generator.reset();
}

// ---------------------------------------------------------------- fillet goals given

// Where a pad's edges stand, in mm from the footprint's centre along the pad's length (toe to
// heel: the pad's Y size, along X when the pad is turned by 90 degrees), and its width.
struct PadEdges {
  std::string Name;
  double Outer, Inner, Width;
  bool Centred;  // an exposed pad under the body: no lead, no fillet
};

std::vector<PadEdges> EdgesOfPads(const json& Component) {
  const double mm = 393700.78740157480315;
  const json& ref = Component["referencePoint"];
  std::vector<PadEdges> r;
  for (const auto& q : Component["primitives"]) {
    if (q["kind"] != "pad") continue;
    const double dx = (q["x"].get<double>() - ref[0].get<double>()) / mm;
    const double dy = (q["y"].get<double>() - ref[1].get<double>()) / mm;
    const bool alongX = std::fabs(std::fmod(std::fabs(q["rotation"].get<double>()), 180.0) - 90.0) < 1;
    const double c = std::fabs(alongX ? dx : dy);
    const double length = q["size"]["top"][1].get<double>() / mm, width = q["size"]["top"][0].get<double>() / mm;
    r.push_back({q["name"], c + length / 2, c - length / 2, width, std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4});
  }
  return r;
}

// How far a pad's outer end and inner end move away from the centre, and how much wider it
// gets, in mm.
struct PadMoves {
  double Out, In, Wide;
};

// The goals given over the table's: toe 0.1 more, heel 0.2 less, side 0.05 more. The land
// equations Z = outer size + 2 goal + tol, G = Smax - 2 goal - tol, X = lead width + 2 side + tol
// then give Z 0.2 more, G 0.4 more and X 0.1 more: whole steps of every family's grid, so each
// edge lands exactly.
constexpr double kToe = 0.1, kHeel = -0.2, kSide = 0.05;

struct GoalFamily {
  std::string Prefix;
  // J-leads, leadless carriers and terminals under the body: the heel goal sets Z, the toe goal G.
  bool HeelOutside = false;
  // Added to the goal that sets Z in both runs where the table's goal leaves Z - G an odd
  // multiple of 0.05 for the case's package: the pad length (Z - G) / 2 then stands halfway
  // between two steps and rounds by the last bit of a Double, not by the equations.
  double Nudge = 0;
  // Pads with a rule of the family's own, by their place among the pads.
  std::map<size_t, PadMoves> Own = {};
  // The inner row of a two-row part, where it has a rule of its own.
  bool InnerRowOwn = false;
  PadMoves InnerRow = {};

  PadMoves Moves() const {
    // Outer end out by the goal that sets Z; inner end out by minus the goal that sets G.
    return HeelOutside ? PadMoves{kHeel, -kToe, 2 * kSide} : PadMoves{kToe, -kHeel, 2 * kSide};
  }
};

// Every family with a fillets page and fillet columns (BGA has neither).
const std::vector<GoalFamily>& GoalFamilies() {
  static const std::vector<GoalFamily> families = {
      {"SOIC"},
      {"SOP"},
      {"SOJ", true},
      {"CFP"},
      {"SOT23", false, 0.025},
      {"SOT143_343"},
      {"SOT223"},
      {"TO"},
      // The lead pads' outer ends stand at Z / 2 and their length is Lmin + 2 heel + tol (0.4
      // less); the centre lead and the tab share the rest of Z, the tab taking one toe goal, so
      // where they meet nothing moves.
      {"SOT89", false, 0, {{0, {kToe, kToe - 2 * kHeel, 2 * kSide}}, {1, {kToe, 0, 2 * kSide}},
                           {2, {kToe, kToe - 2 * kHeel, 2 * kSide}}, {3, {kToe, 0, 2 * kSide}}}},
      {"QFP"},
      {"BQFP"},
      {"CQFP"},
      {"PLCC", true},
      {"QFN"},
      // The inner row keeps the outer row's length, (Z - G) / 2 (0.1 less), about its own centre
      // line, which the package sets.
      {"QFN-2ROW", false, 0.025, {}, true, {-0.05, 0.05, 2 * kSide}},
      {"LCC", true},
      {"Chip2PinSM"},
      {"Molded Component", true},
      {"MELF Component"},
      {"Precision Wire Wound", true, 0.025},
  };
  return families;
}

// A goal as typed and as written in a list: to the micrometre, without trailing zeros.
std::string GoalText(double V) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::round(V * 1000) / 1000);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Every family with a fillets page: with "Use default values" unticked, a toe, heel and side goal
// given move each lead's pad as the land equations say, from the pads the goals given before
// gave; the batch row with the same goals in its fillet columns gives the same component.
TEST_F(RoundTrip, GivenFilletGoalsMoveThePadsAsTheLandEquationsSayOnBothRoads) {
  std::set<std::string> covered;
  for (const RoundTripCase& C0 : OnePerFamily()) {
    if (C0.FilletsPage < 0) continue;
    SCOPED_TRACE(C0.Label);
    const auto& families = GoalFamilies();
    const auto f = std::find_if(families.begin(), families.end(), [&](const GoalFamily& F) { return F.Prefix == C0.Prefix; });
    ASSERT_NE(f, families.end()) << C0.Prefix;
    covered.insert(f->Prefix);
    // The table's goals, as the fillets page shows them.
    std::map<std::string, std::string> table;
    Wizard(C0, 1, ClassOf(C0), &table);
    ASSERT_GE(table.size(), 3u);
    // The goals given: the table's (with the nudge), then each moved by its step.
    auto given = [&](double Steps) {
      RoundTripCase C = C0;
      C.Steps.push_back({C.FilletsPage, "checkbox_Fillets", "off"});
      for (const auto& [edit, shown] : table) {
        const bool toe = edit.compare(2, 2, "JT") == 0, heel = edit.compare(2, 2, "JH") == 0;
        double v = ParseUnitValue(shown, CurrentUnits) + Steps * (toe ? kToe : heel ? kHeel : kSide);
        if (toe ? !f->HeelOutside : heel && f->HeelOutside) v += f->Nudge;
        const std::string text = GoalText(v);
        C.Steps.push_back({C.FilletsPage, edit, text});
        // The column is the options key: "ecJH2Min" is "JH2min".
        std::string column = edit.substr(2);
        column.replace(column.size() - 3, 3, "min");
        C.Columns.push_back({column, text});
      }
      return C;
    };
    const RoundTripCase before = given(0), after = given(1);
    const std::vector<PadEdges> was = EdgesOfPads(Wizard(before, 1, ClassOf(before)));
    const json w = Wizard(after, 1, ClassOf(after));
    ExpectSame(after, 1, w, Batch(after, 1));
    const std::vector<PadEdges> now = EdgesOfPads(w);
    ASSERT_EQ(now.size(), was.size());
    double rowCentre = 0;
    for (const PadEdges& p : was)
      if (!p.Centred) rowCentre = std::max(rowCentre, (p.Outer + p.Inner) / 2);
    int leads = 0;
    for (size_t i = 0; i < was.size(); ++i) {
      ASSERT_EQ(now[i].Name, was[i].Name) << i;
      if (was[i].Centred) continue;
      PadMoves m = f->Moves();
      if (f->InnerRowOwn && (was[i].Outer + was[i].Inner) / 2 < rowCentre - 0.01) m = f->InnerRow;
      if (f->Own.count(i)) m = f->Own.at(i);
      const std::string pad = "pad " + was[i].Name + " (" + std::to_string(i) + ")";
      EXPECT_NEAR(now[i].Outer - was[i].Outer, m.Out, 1e-4) << pad << " outer end";
      EXPECT_NEAR(now[i].Inner - was[i].Inner, m.In, 1e-4) << pad << " inner end";
      EXPECT_NEAR(now[i].Width - was[i].Width, m.Wide, 1e-4) << pad << " width";
      ++leads;
    }
    EXPECT_GE(leads, 2);
  }
  EXPECT_EQ(covered.size(), GoalFamilies().size());
}

}  // namespace
