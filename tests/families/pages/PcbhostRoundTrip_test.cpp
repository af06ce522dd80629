// The round trip through pcbhost as a user runs it: a scripted wizard run types the package on
// the family's pages and finishes into a new library; the batch command builds the same row;
// both saved libraries hold equal components. Each road starts from a fresh settings folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "RoundTripCases.h"

namespace {

using hosttest::RunProgram;
using hosttest::TempDir;
using json = nlohmann::json;
using namespace roundtrip;

std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }

std::vector<json> Components(const std::string& Path) {
  json j = json::parse(hosttest::ReadFile(Path));
  return std::vector<json>(j["components"].begin(), j["components"].end());
}

// Switches as a fresh settings folder starts them: a step clicks only what it changes.
const std::map<std::string, bool> kStartChecked = {
    {"checkbox_ThermalPad", false}, {"checkbox_Fillets", true}, {"checkbox_CalculateDfandLf", true},
    {"checkbox_ReversePins", false}, {"checkbox_PowerBars", false}, {"Checkbox_CalculateNrefs", true}};
// A family whose fresh start differs from the common one.
const std::map<std::pair<std::string, std::string>, bool> kFamilyStartChecked = {
    {{"QFN-2ROW", "checkbox_ThermalPad"}, true}};

bool StartChecked(const RoundTripCase& C, const std::string& Control, bool& Known) {
  auto own = kFamilyStartChecked.find({C.Prefix, Control});
  Known = true;
  if (own != kFamilyStartChecked.end()) return own->second;
  auto start = kStartChecked.find(Control);
  Known = start != kStartChecked.end();
  return Known && start->second;
}

// The pages Next walks through: QFN's power bar footprint page only with the bars.
int PagesOnTheRoad(const RoundTripCase& C, int PageCount) {
  if (C.Prefix != "QFN") return PageCount;
  for (const auto& st : C.Steps)
    if (st.Control == "checkbox_PowerBars" && st.Text == "on") return PageCount;
  return PageCount - 1;
}

// LCC shows its L1 edits only with pin 1 in the centre, the fresh start: with pin 1 on the side
// the user types L1 on the next page first, comes back and moves pin 1.
bool TypedBeforeThePin1Switch(const RoundTripCase& C, const Step& St) {
  if (C.Prefix != "LCC" || St.Control.rfind("ecL1", 0) != 0) return false;
  return std::any_of(C.Steps.begin(), C.Steps.end(),
                     [](const Step& s) { return s.Control == "RadioButton_SideOfD"; });
}

// Prelude: script lines run on the family's first page before anything is typed.
std::string WizardScript(const RoundTripCase& C, int Level, int PageCount, const std::string& Library,
                         const std::string& Prelude = {}) {
  std::string s = "click \"Next >\"\nselect TreeList_FootprintTypes \"" + C.Family + "\"\nclick \"Next >\"\n";
  s += Prelude;
  std::string early;
  for (const auto& st : C.Steps)
    if (TypedBeforeThePin1Switch(C, st)) early += "type " + st.Control + " \"" + st.Text + "\"\n";
  if (!early.empty()) s += "click \"Next >\"\n" + early + "click \"< Back\"\n";
  for (int page = 0; page < PagesOnTheRoad(C, PageCount); ++page) {
    for (const auto& st : C.Steps) {
      if (st.Page != page || TypedBeforeThePin1Switch(C, st)) continue;
      bool known = false;
      const bool start = StartChecked(C, st.Control, known);
      if (st.Control.rfind("RadioButton_", 0) == 0) {
        s += "click " + st.Control + "\n";  // a click on the chosen button changes nothing
      } else if (st.Control.rfind("TreeList_", 0) == 0 || st.Control.rfind("ud", 0) == 0) {
        s += "click " + st.Control + " \"" + st.Text + "\"\n";  // a row of a list, a button of an up-down
      } else if (known) {
        if (start != (st.Text == "on")) s += "click " + st.Control + "\n";
      } else if (st.Control.rfind("cb", 0) == 0 || st.Control.rfind("ComboBox_", 0) == 0) {
        s += "select " + st.Control + " \"" + st.Text + "\"\n";
      } else {
        s += "type " + st.Control + " \"" + st.Text + "\"\n";
      }
    }
    if (page == C.FilletsPage) {
      static const char* const items[] = {"Level A - Low density", "Level B - Medium density",
                                          "Level C - High density"};
      s += std::string("select cbDensityLevel \"") + items[Level] + "\"\n";
    }
    s += "click \"Next >\"\n";
  }
  s += "click RadioButton_NewPcbLib\ntype Edit_NewPcbLib \"" + Library + "\"\nclick \"Next >\"\nclick Finish\nsave\n";
  return s;
}

// The batch on the rows at the levels given, into one library: its components, in row order.
void RunBatch(const RoundTripCase& C, const std::vector<int>& Levels, std::vector<json>& Batch) {
  TempDir batchHome;
  hosttest::WriteFile(batchHome / "list.csv", ListFile(C, Levels));
  auto b = RunProgram({Pcbhost(), "--home", batchHome.Path(), "--headless", "BatchPCBLibCreate",
                       "FileName=" + (batchHome / "list.csv") + "|OutputFolder=" + (batchHome / "out/") +
                           "|ReportEnabled=False|OpenReport=False"});
  ASSERT_EQ(b.ExitCode, 0) << C.Label << b.Err << b.Out;
  Batch = Components(batchHome / "out/list.PcbLib");  // named after the list file
  ASSERT_EQ(Batch.size(), Levels.size()) << C.Label;
}

// The batch on the rows at the levels given, into one library, and one scripted wizard run per
// level: each wizard component equals the batch's of its level, field for field.
void ExpectBothRoadsEqual(const RoundTripCase& C, const std::vector<int>& Levels, int PageCount,
                          std::vector<json>* BatchComponents = nullptr, const std::string& Prelude = {}) {
  std::vector<json> batch;
  ASSERT_NO_FATAL_FAILURE(RunBatch(C, Levels, batch));
  if (BatchComponents) *BatchComponents = batch;
  for (size_t i = 0; i < Levels.size(); ++i) {
    const int level = Levels[i];
    TempDir home;
    const std::string lib = home / "wizard";
    const std::string script = WizardScript(C, level, PageCount, lib, Prelude);
    hosttest::WriteFile(home / "script.txt", script);
    auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
    ASSERT_EQ(r.ExitCode, 0) << C.Label << " level " << level << "\n" << r.Err << r.Out << "\n" << script;
    EXPECT_EQ(r.Out.find("message:"), std::string::npos) << C.Label << "\n" << r.Out;  // no page refused
    const auto wizard = Components(lib + ".PcbLib");
    ASSERT_EQ(wizard.size(), 1u) << C.Label;
    for (const char* field : {"name", "description", "height", "referencePoint"})
      EXPECT_EQ(wizard[0][field], batch[i][field]) << C.Label << " level " << level << " " << field;
    EXPECT_EQ(wizard[0]["primitives"], batch[i]["primitives"]) << C.Label << " level " << level;
  }
}

TEST(PcbhostRoundTrip, ScriptedWizardAndBatchRowGiveEqualComponents) {
  const std::map<std::string, int> pages = {{"SOIC", 10}, {"SOP", 10}, {"SOJ", 9}, {"CFP", 10},
                                            {"SOT223", 10}, {"SOT89", 9}};
  for (const auto& c : Cases()) ExpectBothRoadsEqual(c, {0, 1, 2}, pages.at(c.Prefix));
}

// A SOT343 with two large leads: the page shows only e1, and the hidden pitch keeps its fresh
// 1.92; the row gives its one pitch. Both name and place the footprint by the pitch of the lands.
TEST(PcbhostRoundTrip, ScriptedSOT343WithTwoLargeLeadsGivesTheBatchComponent) {
  const RoundTripCase c{
      "SOT343 two large leads",
      "SOT143/343",
      "SOT143_343",
      3,
      {{"Bmin", "0.15"}, {"Bmax", "0.3"}, {"B2min", "0.55"}, {"B2max", "0.7"}, {"Lmin", "0.26"}, {"Lmax", "0.46"},
       {"Emin", "2.0"}, {"Emax", "2.2"}, {"Dmin", "1.8"}, {"Dmax", "2.2"}, {"E1min", "1.15"}, {"E1max", "1.35"},
       {"Amax", "1.1"}, {"A1min", "0"}, {"Pitch", "1.3"}, {"LargePinCount", "2"}, {"PackageType", "343"},
       {"CalculatePitch1", "False"}, {"PinOrder", "1 2 3 4"}, {"PitchOffset", ""}, {"Pitch1", ""},
       {"LargePinLocation", ""}},
      {{0, "ecE1min", "1.15"}, {0, "ecE1max", "1.35"}, {0, "ecDmin", "1.8"}, {0, "ecDmax", "2.2"},
       {0, "ecAmax", "1.1"}, {0, "ecA1Min", "0"}, {0, "ComboBox_PackageType", "SOT343"},
       {0, "RadioButton_AandDIsLarge", ""}, {1, "ecBmin", "0.15"}, {1, "ecBmax", "0.3"}, {1, "ecb2min", "0.55"},
       {1, "ecb2max", "0.7"}, {1, "ecLmin", "0.26"}, {1, "ecLmax", "0.46"}, {1, "ecEmin", "2.0"},
       {1, "ecEmax", "2.2"}, {1, "ecPitch1", "1.3"}}};
  std::vector<json> batch;
  ExpectBothRoadsEqual(c, {1}, 10, &batch);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0]["name"], "SOT130P210X110-4N");
  EXPECT_EQ(batch[0]["description"], "SOT343, 4-Leads, Body 2.2x2.2mm (max), Pitch 1.30mm, IPC Medium Density");
  // The pitch offset chosen with one large lead first: with two the lands still take e1 as typed.
  ExpectBothRoadsEqual(c, {1}, 10, nullptr,
                       "click \"Next >\"\nclick RadioButton_CalculateSecondaryPitch\ntype ecPitchOffset \"0.5\"\n"
                       "click \"< Back\"\n");
}

// The rows of the quad example lists, each at its own density level and one other.
TEST(PcbhostRoundTrip, ScriptedQuadRowsGiveTheBatchComponents) {
  const std::map<std::string, int> pages = {{"QFP", 11}, {"BQFP", 10}, {"CQFP", 10}, {"PLCC", 10}};
  const auto cases = QuadExampleCases();
  ASSERT_GE(cases.size(), 4u);
  for (const auto& q : cases) ExpectBothRoadsEqual(q.Case, q.Levels, pages.at(q.Case.Prefix));
}

// The rows of the no-lead lists, each at its own density level and one other, and every row of
// the ball grid list at its own layout and another (no density level: the batch's level 1).
TEST(PcbhostRoundTrip, ScriptedNoLeadAndBallGridRowsGiveTheBatchComponents) {
  const std::map<std::string, int> pages = {{"QFN", 12}, {"QFN-2ROW", 9}, {"LCC", 10}, {"BGA", 6}};
  const auto noLead = QuadExampleCases(true);
  ASSERT_GE(noLead.size(), 9u);
  for (const auto& q : noLead) ExpectBothRoadsEqual(q.Case, q.Levels, pages.at(q.Case.Prefix));
  const auto bga = BGAExampleCases();
  ASSERT_GE(bga.size(), 6u);
  for (const auto& c : bga) ExpectBothRoadsEqual(c, {1}, pages.at(c.Prefix));
}

// A fillet goal typed and "< Back" clicked at once, with no Tab, then Finish on the page before:
// the footprint has the goal typed, as the batch row that gives it.
TEST(PcbhostRoundTrip, AGoalTypedJustBeforeBackIsTheBatchRowsGoal) {
  const RoundTripCase C{"SOIC-8 goal kept by Back", "SOIC", "SOIC", 3,
                        Plus(kSOIC8Row, {{"ThermalPadExists", "False"}, {"JTmin", "0.45"}, {"JHmin", "0.3"},
                                         {"JSmin", "0.05"}}),
                        {}};
  std::vector<json> batch;
  ASSERT_NO_FATAL_FAILURE(RunBatch(C, {1}, batch));

  TempDir home;
  const std::string lib = home / "wizard";
  std::string s = "click \"Next >\"\nselect TreeList_FootprintTypes SOIC\nclick \"Next >\"\n";
  for (const auto& st : kSOIC8Steps)
    if (st.Page == 0) s += "type " + st.Control + " \"" + st.Text + "\"\n";
  // On to the destination, a new library there, and back to the fillet page.
  for (int i = 0; i < 10; ++i) s += "click \"Next >\"\n";
  s += "click RadioButton_NewPcbLib\ntype Edit_NewPcbLib \"" + lib + "\"\n";
  for (int i = 0; i < 7; ++i) s += "click \"< Back\"\n";
  s += "show checkbox_Fillets\nclick checkbox_Fillets\ntype ecJTmin 0.45\ntype ecJHmin 0.3\ntype ecJSmin 0.05\n"
       "click \"< Back\"\nclick Finish\n";
  hosttest::WriteFile(home / "script.txt", s);
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out << "\n" << s;
  EXPECT_NE(r.Out.find("show checkbox_Fillets: text=\"Use default values\" checked=true"), std::string::npos)
      << r.Out;
  EXPECT_EQ(r.Out.find("message:"), std::string::npos) << r.Out;
  const auto wizard = Components(lib + ".PcbLib");
  ASSERT_EQ(wizard.size(), 1u);
  for (const char* field : {"name", "description", "height", "referencePoint"})
    EXPECT_EQ(wizard[0][field], batch[0][field]) << field;
  EXPECT_EQ(wizard[0]["primitives"], batch[0]["primitives"]);
}

// The pads of a component, each as its name and place.
std::vector<std::string> Pads(const json& Component) {
  std::vector<std::string> pads;
  for (const auto& p : Component["primitives"])
    if (p["kind"] == "pad") pads.push_back(p["name"].get<std::string>() + " at " + p["x"].dump() + "," + p["y"].dump());
  std::sort(pads.begin(), pads.end());
  return pads;
}

// A pin trimmed by a click on its row of the pin list, beside the pin a fresh start trims: the
// component of the batch row that trims both.
TEST(PcbhostRoundTrip, ADPAKPinTrimmedByARowClickIsTheBatchRowsTrimmedPin) {
  const RoundTripCase c{
      "DPAK-3 pins 2 and 3 trimmed", "DPAK", "TO", 3,
      Plus(kDPAKRow, {{"PinCount", "3"}, {"TabNumber", "4"}, {"TrimmedPins", "\"2,3\""}, {"Pitch", "2.28"}}),
      Join(kDPAKSteps, {{0, "ecNref", "4"}, {0, "cbTabDesignator", "4"}, {0, "TreeList_PinOptions", "3"}})};
  std::vector<json> batch;
  ExpectBothRoadsEqual(c, {1}, 10, &batch);
  ASSERT_EQ(batch.size(), 1u);
  const auto pads = Pads(batch[0]);
  ASSERT_EQ(pads.size(), 2u);  // lead 1 and the tab
  EXPECT_EQ(pads[0].substr(0, 2), "1 ");
  EXPECT_EQ(pads[1].substr(0, 2), "4 ");
}

// The cavity of a perimeter ball grid raised by the up-downs' upper halves (and once lowered by
// a lower half): the component is the batch's full grid without the balls of that cavity.
TEST(PcbhostRoundTrip, BGACavityRaisedByTheUpDownsLeavesOutItsBalls) {
  RoundTripCase c = BGAExampleCases().front();
  ASSERT_EQ(c.Label, "BGA-81");  // 9 x 9 balls
  for (auto& col : c.Columns)
    if (col.first == "MatrixType") col.second = "P";
  for (auto& st : c.Steps)
    if (st.Control == "cbMatrixType") st.Text = "Perimeter";
  std::vector<json> batch;
  ASSERT_NO_FATAL_FAILURE(RunBatch(c, {1}, batch));
  const auto all = Pads(batch[0]);
  ASSERT_EQ(all.size(), 81u);

  // Rows removed: 2 steps up, 1 down: one row. Columns removed: 2 steps: three columns.
  c.Steps.insert(c.Steps.end(), {{1, "udCavityD", "up"}, {1, "udCavityD", "up"}, {1, "udCavityD", "down"},
                                 {1, "udCavityE", "up"}, {1, "udCavityE", "up"}});
  TempDir home;
  const std::string lib = home / "wizard";
  const std::string script = WizardScript(c, 1, 6, lib);
  hosttest::WriteFile(home / "script.txt", script);
  auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out << "\n" << script;
  const auto wizard = Components(lib + ".PcbLib");
  ASSERT_EQ(wizard.size(), 1u);
  const auto kept = Pads(wizard[0]);
  std::vector<std::string> missing;
  std::set_difference(all.begin(), all.end(), kept.begin(), kept.end(), std::back_inserter(missing));
  EXPECT_EQ(kept.size() + missing.size(), all.size()) << "pads the batch does not have";
  // Three balls of one row.
  ASSERT_EQ(missing.size(), 3u) << ::testing::PrintToString(missing);
  std::set<std::string> rows;
  for (const auto& m : missing) rows.insert(m.substr(m.find(',') + 1));
  EXPECT_EQ(rows.size(), 1u) << ::testing::PrintToString(missing);
}

// The rows of the two-terminal example lists, each at its own density level and one other.
TEST(PcbhostRoundTrip, ScriptedTwoTerminalRowsGiveTheBatchComponents) {
  for (const auto& q : TwoTerminalCases()) ExpectBothRoadsEqual(q.Case, q.Levels, 9);
}

}  // namespace
