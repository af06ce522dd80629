// The round trip through pcbhost as a user runs it: a scripted wizard run types the package on
// the family's pages and finishes into a new library; the batch command builds the same row;
// both saved libraries hold equal components. Each road starts from a fresh settings folder.
#include <gtest/gtest.h>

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
    {"checkbox_ReversePins", false}};

std::string WizardScript(const RoundTripCase& C, int Level, int PageCount, const std::string& Library) {
  std::string s = "click \"Next >\"\nselect TreeList_FootprintTypes \"" + C.Family + "\"\nclick \"Next >\"\n";
  for (int page = 0; page < PageCount; ++page) {
    for (const auto& st : C.Steps) {
      if (st.Page != page) continue;
      auto start = kStartChecked.find(st.Control);
      if (st.Control.rfind("RadioButton_", 0) == 0) {
        s += "click " + st.Control + "\n";  // a click on the chosen button changes nothing
      } else if (start != kStartChecked.end()) {
        if (start->second != (st.Text == "on")) s += "click " + st.Control + "\n";
      } else if (st.Control.rfind("ComboBox_", 0) == 0) {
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

TEST(PcbhostRoundTrip, ScriptedWizardAndBatchRowGiveEqualComponents) {
  const std::map<std::string, int> pages = {{"SOIC", 10}, {"SOP", 10}, {"SOJ", 9}, {"CFP", 10},
                                            {"SOT223", 10}, {"SOT89", 9}};
  for (const auto& c : Cases()) {
    // The batch: one list of the row at the three levels, into one library.
    TempDir batchHome;
    hosttest::WriteFile(batchHome / "list.csv", ListFile(c, {0, 1, 2}));
    auto b = RunProgram({Pcbhost(), "--home", batchHome.Path(), "--headless", "BatchPCBLibCreate",
                         "FileName=" + (batchHome / "list.csv") + "|OutputFolder=" + (batchHome / "out/") +
                             "|ReportEnabled=False|OpenReport=False"});
    ASSERT_EQ(b.ExitCode, 0) << c.Label << b.Err << b.Out;
    const auto batch = Components(batchHome / "out/list.PcbLib");  // named after the list file
    ASSERT_EQ(batch.size(), 3u) << c.Label;
    for (int level = 0; level < 3; ++level) {
      TempDir home;
      const std::string lib = home / "wizard";
      hosttest::WriteFile(home / "script.txt", WizardScript(c, level, pages.at(c.Prefix), lib));
      auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
      ASSERT_EQ(r.ExitCode, 0) << c.Label << " level " << level << "\n" << r.Err << r.Out;
      EXPECT_EQ(r.Out.find("message:"), std::string::npos) << r.Out;  // no page refused its values
      const auto wizard = Components(lib + ".PcbLib");
      ASSERT_EQ(wizard.size(), 1u);
      const json& w = wizard[0];
      const json& bc = batch[static_cast<size_t>(level)];
      for (const char* field : {"name", "description", "height", "referencePoint"})
        EXPECT_EQ(w[field], bc[field]) << c.Label << " level " << level << " " << field;
      EXPECT_EQ(w["primitives"], bc["primitives"]) << c.Label << " level " << level;
    }
  }
}

// The rows of the quad example lists, each at its own density level and one other.
TEST(PcbhostRoundTrip, ScriptedQuadRowsGiveTheBatchComponents) {
  const std::map<std::string, int> pages = {{"QFP", 11}, {"BQFP", 10}, {"CQFP", 10}, {"PLCC", 10}};
  const auto cases = QuadExampleCases();
  ASSERT_GE(cases.size(), 4u);
  for (const auto& q : cases) {
    const RoundTripCase& c = q.Case;
    TempDir batchHome;
    hosttest::WriteFile(batchHome / "list.csv", ListFile(c, q.Levels));
    auto b = RunProgram({Pcbhost(), "--home", batchHome.Path(), "--headless", "BatchPCBLibCreate",
                         "FileName=" + (batchHome / "list.csv") + "|OutputFolder=" + (batchHome / "out/") +
                             "|ReportEnabled=False|OpenReport=False"});
    ASSERT_EQ(b.ExitCode, 0) << c.Label << b.Err << b.Out;
    const auto batch = Components(batchHome / "out/list.PcbLib");
    ASSERT_EQ(batch.size(), q.Levels.size()) << c.Label;
    for (size_t i = 0; i < q.Levels.size(); ++i) {
      const int level = q.Levels[i];
      TempDir home;
      const std::string lib = home / "wizard";
      hosttest::WriteFile(home / "script.txt", WizardScript(c, level, pages.at(c.Prefix), lib));
      auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
      ASSERT_EQ(r.ExitCode, 0) << c.Label << " level " << level << "\n" << r.Err << r.Out;
      EXPECT_EQ(r.Out.find("message:"), std::string::npos) << r.Out;
      const auto wizard = Components(lib + ".PcbLib");
      ASSERT_EQ(wizard.size(), 1u);
      for (const char* field : {"name", "description", "height", "referencePoint"})
        EXPECT_EQ(wizard[0][field], batch[i][field]) << c.Label << " level " << level << " " << field;
      EXPECT_EQ(wizard[0]["primitives"], batch[i]["primitives"]) << c.Label << " level " << level;
    }
  }
}

// The rows of the two-terminal example lists, each at its own density level and one other.
TEST(PcbhostRoundTrip, ScriptedTwoTerminalRowsGiveTheBatchComponents) {
  for (const auto& q : TwoTerminalCases()) {
    const RoundTripCase& c = q.Case;
    TempDir batchHome;
    hosttest::WriteFile(batchHome / "list.csv", ListFile(c, q.Levels));
    auto b = RunProgram({Pcbhost(), "--home", batchHome.Path(), "--headless", "BatchPCBLibCreate",
                         "FileName=" + (batchHome / "list.csv") + "|OutputFolder=" + (batchHome / "out/") +
                             "|ReportEnabled=False|OpenReport=False"});
    ASSERT_EQ(b.ExitCode, 0) << c.Label << b.Err << b.Out;
    const auto batch = Components(batchHome / "out/list.PcbLib");
    ASSERT_EQ(batch.size(), q.Levels.size()) << c.Label;
    for (size_t i = 0; i < q.Levels.size(); ++i) {
      const int level = q.Levels[i];
      TempDir home;
      const std::string lib = home / "wizard";
      hosttest::WriteFile(home / "script.txt", WizardScript(c, level, 9, lib));
      auto r = RunProgram({Pcbhost(), "--home", home.Path(), "--script", home / "script.txt", "PCBLibCreate"});
      ASSERT_EQ(r.ExitCode, 0) << c.Label << " level " << level << "\n" << r.Err << r.Out;
      EXPECT_EQ(r.Out.find("message:"), std::string::npos) << r.Out;
      const auto wizard = Components(lib + ".PcbLib");
      ASSERT_EQ(wizard.size(), 1u) << c.Label;
      for (const char* field : {"name", "description", "height", "referencePoint"})
        EXPECT_EQ(wizard[0][field], batch[i][field]) << c.Label << " level " << level << " " << field;
      EXPECT_EQ(wizard[0]["primitives"], batch[i]["primitives"]) << c.Label << " level " << level;
    }
  }
}

}  // namespace
