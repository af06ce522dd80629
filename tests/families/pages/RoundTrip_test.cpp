// A package typed on the wizard pages gives the same library component as the same row of a
// batch list: the pages are filled through the test driver, each page is checked as the
// wizard leaves it, the component is built as Finish builds it, and both saved libraries are
// compared field for field.
#include <fstream>
#include <sstream>
#include <tuple>

#include "BatchManager.h"
#include "PageTestSupport.h"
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
  json Wizard(const RoundTripCase& C, int Level) {
    TFootprintGeneratorClass cls = C.Prefix == "SOIC"  ? CreateGenerator_SOIC
                                   : C.Prefix == "SOP" ? CreateGenerator_SOP
                                   : C.Prefix == "SOJ" ? CreateGenerator_SOICJ
                                                       : CreateGenerator_CFP;
    Make(cls, C.Prefix);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      TPackagePage& p = Enter(i);
      for (const auto& s : C.Steps) {
        if (s.Page != i) continue;
        if (auto* box = dynamic_cast<ui::TXPCheckBox*>(p.Control(s.Control))) {
          if (box->Checked() != (s.Text == "on")) Driver.Click(*box);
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

TEST_F(RoundTrip, PagesAndBatchRowGiveTheSameComponent) {
  for (const auto& c : Cases()) {
    for (int level = 0; level < 3; ++level) {
      const json w = Wizard(c, level);
      const json b = Batch(c, level);
      ASSERT_FALSE(w.is_null()) << c.Label;
      EXPECT_EQ(w["name"], b["name"]) << c.Label << " level " << level;
      EXPECT_EQ(w["description"], b["description"]) << c.Label << " level " << level;
      EXPECT_EQ(w["height"], b["height"]) << c.Label << " level " << level;
      EXPECT_EQ(w["referencePoint"], b["referencePoint"]) << c.Label << " level " << level;
      EXPECT_EQ(w["primitives"].size(), b["primitives"].size()) << c.Label << " level " << level;
      const size_t n = std::min(w["primitives"].size(), b["primitives"].size());
      int shown = 0;
      for (size_t i = 0; i < n && shown < 3; ++i)
        if (w["primitives"][i] != b["primitives"][i]) {
          ADD_FAILURE() << c.Label << " level " << level << " primitive " << i << "\n wizard " << w["primitives"][i]
                        << "\n batch  " << b["primitives"][i];
          ++shown;
        }
      // The density letter ends the generated name.
      EXPECT_EQ(w["name"].get<std::string>().back(), "MNL"[level]) << w["name"];
    }
  }
}

}  // namespace
