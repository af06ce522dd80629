// Every way of leaving a page of the real wizard, over every edit of every page of every family
// in every mode: "< Back", Cancel, Escape, the window's close and Finish on another page keep
// no value the page refuses, on its own or against another (a minimum above its maximum): the
// library gets the footprint the page held when it was entered, the options store what it held,
// and the page entered again shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FootprintUtilities.h"
#include "PackagePage.h"
#include "Rt_Patternsmith.h"
#include "WizardWalk.h"
#include "vcl/Messages.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

enum class TWay { Back, Cancel, Escape, Close, FinishElsewhere };
struct TWayCase {
  TWay Way;
  const char* Name;
};
const TWayCase kWays[] = {
    {TWay::Back, "< Back"},
    {TWay::Cancel, "Cancel"},
    {TWay::Escape, "Escape"},
    {TWay::Close, "the window's close"},
    {TWay::FinishElsewhere, "< Back, then Finish on another page"},
};

// What every edit of the page shows, in page order (those a user can't type into too).
std::vector<std::string> Texts(TFrame& Page) {
  std::vector<std::string> r;
  for (int i = 0; i < Page.ComponentCount(); ++i)
    if (auto* e = dynamic_cast<ui::TCustomXPEdit*>(Page.Components(i))) r.push_back(e->Name() + "=" + e->GetText());
  return r;
}

// The edit named like Min with "max" (or "Max") for its "min" ("Min"), open as Min is.
ui::TCustomXPEdit* MaximumOf(TFrame& Page, const ui::TCustomXPEdit& Min) {
  const std::string name = Min.Name();
  if (name.size() < 4) return nullptr;
  const std::string end = name.substr(name.size() - 3);
  if (end != "min" && end != "Min") return nullptr;
  for (ui::TCustomXPEdit* e : LengthEdits(Page)) {
    const std::string n = e->Name();
    if (n.size() == name.size() && n.compare(0, name.size() - 3, name, 0, name.size() - 3) == 0 &&
        (n.compare(name.size() - 3, 3, "max") == 0 || n.compare(name.size() - 3, 3, "Max") == 0))
      return e;
  }
  return nullptr;
}

class WizardLeave : public TWizardWalkTest {
 protected:
  WizardLeave() : TWizardWalkTest("ps-leave") {}

  TFootprintGenerator& Generator() { return *Form->GetSelectedGenerator(); }

  // Back to Page by Next and Back, nothing refused on the way.
  void ReturnTo(TFrame& Page) {
    const int target = [&] {
      for (int i = 0; i < Form->PageCount(); ++i)
        if (Form->FamilyFrame(i) == &Page) return i;
      return -1;
    }();
    ASSERT_GE(target, 0);
    for (int step = 0; step < 4 && Form->ActivePageIndex() != target; ++step)
      if (Form->ActivePageIndex() < target)
        Next();
      else
        Back();
    ASSERT_EQ(Shown(), &Page) << "the page was not entered again";
  }

  // What the generator would store, as a new wizard shows it on Page: the stored values loaded
  // over those the page was entered with (Entry), which no store holds.
  void ShowStored(TFrame& Page, TDefinitionsSnapshot& Entry) {
    TFootprintGenerator& g = Generator();
    TOptionsSnapshot stored;
    {
      TOptionsSnapshotScope scope(stored);
      g.GetPackageDefinition()->Save(g.OptionsPrefix);
      g.GetFootprintDefinition()->Save(g.OptionsPrefix);
    }
    g.RestoreDefinitions(&Entry);
    {
      TOptionsSnapshotScope scope(stored);
      g.GetPackageDefinition()->Load(g.OptionsPrefix);
      g.GetFootprintDefinition()->Load(g.OptionsPrefix);
    }
    g.DefinitionsRestored();
    EXPECT_NO_THROW(g.Calculate());
    g.LoadPage(&Page);
  }

  // Leaves Page by "< Back" and finishes on the page before it (on the page after it when the
  // family list is before it); answers the footprint built, as the library file holds it, and
  // enters Page again.
  nlohmann::json FinishElsewhere(TFrame& Page) {
    Back();
    if (!Form->IsFamilyPage(Form->ActivePageIndex())) {
      Next();
      Next();
    }
    EXPECT_NE(Shown(), &Page);
    Arm();
    Driver->Click(*Form->XPWizard->FinishButton());
    EXPECT_EQ(Form->ModalResult(), mrOk) << "Finish was refused: " << (Messages.empty() ? "" : Messages.back());
    Form->SetModalResult(mrNone);
    std::vector<std::string> saved;
    std::vector<std::pair<std::string, std::string>> failed;
    Wizard.Host->SaveChangedLibraries(saved, failed);
    for (const std::string& path : Wizard.Host->OpenDocumentPaths()) {
      IPtr<IServerDocument> doc;
      if (Wizard.Host->Client()->GetDocumentByPath(path, doc.put()) == S_OK && doc)
        Wizard.Host->Client()->CloseDocument(doc.get());
    }
    nlohmann::json built;
    for (const std::string& path : saved) {
      std::ifstream in(path);
      const nlohmann::json lib = nlohmann::json::parse(in, nullptr, false);
      if (!lib.is_discarded() && lib.contains("components") && !lib["components"].empty())
        built = lib["components"].back();
      in.close();
      std::error_code ec;
      fs::remove(path, ec);
    }
    EXPECT_EQ(saved.size(), 1u) << "no library was written";
    ReturnTo(Page);
    return built;
  }

  // Leaves Page, which holds a value it refuses, in Way: the wizard says nothing, and the page
  // entered again, the library or the options store get what the page held when it was entered
  // (Before, Built, Entry).
  void Leave(TWay Way, TFrame& Page, const std::vector<std::string>& Before, const nlohmann::json& Built,
             TDefinitionsSnapshot& Entry) {
    const size_t said = Messages.size();
    switch (Way) {
      case TWay::Back:
        Back();
        EXPECT_NE(Shown(), &Page);
        EXPECT_EQ(Messages.size(), said) << "Back said " << Messages.back();
        ReturnTo(Page);
        EXPECT_EQ(Texts(Page), Before);
        break;
      case TWay::Cancel:
      case TWay::Escape:
      case TWay::Close:
        Arm();
        if (Way == TWay::Cancel)
          Driver->Click(*Form->XPWizard->CancelButton());
        else if (Way == TWay::Escape)
          Driver->PressKey(VK_ESCAPE);
        else
          Form->Perform(WM_CLOSE, 0, 0);
        EXPECT_EQ(Messages.size(), said) << "the wizard said " << Messages.back();
        if (Way != TWay::Close) {
          EXPECT_EQ(Form->ModalResult(), mrCancel);
        }
        Form->SetModalResult(mrNone);
        ShowStored(Page, Entry);
        EXPECT_EQ(Texts(Page), Before) << "the options store gets another value";
        // The next case starts from the page as entered.
        Generator().RestoreDefinitions(&Entry);
        Generator().LoadPage(&Page);
        break;
      case TWay::FinishElsewhere: {
        const nlohmann::json built = FinishElsewhere(Page);
        EXPECT_EQ(Messages.size(), said) << "the wizard said " << Messages.back();
        for (const auto& p : built["primitives"]) {
          if (p.contains("width")) {
            EXPECT_GT(p["width"].get<int64_t>(), 0) << p.dump();
          }
          if (p["kind"] == "pad") {
            for (const auto& s : p["size"]) EXPECT_TRUE(s[0] > 0 && s[1] > 0) << p.dump();
          }
        }
        EXPECT_EQ(built, Built) << "the footprint differs from the one the page was entered with";
        EXPECT_EQ(Texts(Page), Before);
        break;
      }
    }
  }
};

class WizardLeaving : public WizardLeave, public ::testing::WithParamInterface<int> {};

// Each edit of each page in each mode, with a value the page refuses on its own (typed and left
// by Tab, which the page refuses with a message, or typed only) and each minimum with a value
// above its maximum (left by Tab and refused by Next, or typed only), left in each way (Finish on
// another page after the value typed only).
TEST_P(WizardLeaving, KeepsNoValueThePageRefusesOnAnyWayOut) {
  int cases = 0;
  WalkModes(GetParam(), [&](TFrame& page, const std::string& where, std::set<ui::TCustomXPEdit*>& seen) {
    // The window's close answered as the modal loop answers it: the wizard stays for the next case.
    Form->OnClose = [](TObject*, TCloseAction& Action) { Action = TCloseAction::caNone; };
    const std::vector<std::string> before = Texts(page);
    TDefinitionsSnapshot entry;
    Generator().KeepDefinitions(entry);
    const nlohmann::json built = FinishElsewhere(page);
    ASSERT_FALSE(built.is_null()) << where;
    ASSERT_EQ(Texts(page), before) << where << ": Back and Next changed the page";
    for (ui::TCustomXPEdit* e : TypedEdits(page)) {
      if (!seen.insert(e).second) continue;
      const std::string name = e->Name();
      const std::string shown = e->GetText();
      // The refused values: -1 where the page takes no value below 0, a count beyond any part (the
      // page may take what was typed before its last digits), a minimum above its maximum.
      std::vector<std::pair<std::string, bool>> values;  // the text, whether Next refuses it only
      const bool length = shown.find("mm") != std::string::npos;
      if (!MayBeNegative(Family, name)) values.emplace_back(length ? "-1mm" : "-1", false);
      if (!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos)
        values.emplace_back("99999999999", false);
      if (ui::TCustomXPEdit* max = MaximumOf(page, *e)) {
        const double top = ParseUnitValue(max->GetText(), CurrentUnits);
        values.emplace_back(FormatUnitValue(CurrentUnits, top + (top < 0 ? 0.5 : std::max(0.1, top / 10))), true);
      }
      for (const auto& [typed, pair] : values) {
        // A value the page takes (a count it makes one it can draw) is typed back and left.
        bool refused = true;
        for (const bool taken : {true, false})
          for (const TWayCase& way : kWays) {
            if (!refused) break;
            // Finish builds what Back keeps: once for each value, left as a user leaves it.
            if (way.Way == TWay::FinishElsewhere && taken) continue;
            SCOPED_TRACE(where + " " + name + " \"" + typed + "\"" + (taken ? " taken" : " typed") + ", " + way.Name);
            const size_t said = Messages.size();
            if (taken) {
              TypeAndTab(*e, typed);
              if (pair) {
                ASSERT_EQ(Messages.size(), said) << "the minimum was refused on its own: " << Messages.back();
                Next();
                ASSERT_EQ(Shown(), &page) << "Next took the pair";
              }
              if (Messages.size() == said) {
                ASSERT_FALSE(pair);
                refused = false;
                TypeAndTab(*e, shown);
                ASSERT_EQ(Messages.size(), said) << Messages.back();
                break;
              }
              ASSERT_EQ(Messages.size(), said + 1) << Messages.back();
            } else {
              Type(*e, typed);
            }
            Leave(way.Way, page, before, built, entry);
            if (HasFatalFailure()) return;
            ++cases;
          }
      }
    }
  });
  EXPECT_GT(cases, 0) << Family;
}

INSTANTIATE_TEST_SUITE_P(Families, WizardLeaving, ::testing::Range(0, 21));

// A value refused on a page whose "Use calculated ..." box was cleared and another of whose values
// was taken by Tab: "< Back" drops the refused value alone, and the page entered again shows
// the box cleared and the value taken.
TEST_F(WizardLeave, ARefusedValueTakesNothingElseOfThePageWithIt) {
  struct Case {
    const char* Family;
    const char* Box;
    const char* Taken;
    const char* TakenText;
    const char* Refused;
  };
  const Case cases[] = {
      {"SOIC", "checkbox_SilkscreenDimension", "ecFootprint_R1", "5mm", "ecSilkscreenWidth"},
      {"PQFP", "checkbox_SilkscreenDimension", "ecFootprint_R1", "12mm", "ecSilkscreenWidth"},
      {"SOT23", "checkbox_SilkscreenDimension", "ecFootprint_R1", "1.5mm", "ecSilkscreenWidth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Family);
    Open(c.Family);
    auto* page = dynamic_cast<TPackagePage*>(Shown());
    for (int i = 0; i < 12 && !(page && page->Control(c.Box)); ++i) {
      Next();
      page = dynamic_cast<TPackagePage*>(Shown());
    }
    ASSERT_TRUE(page && page->Control(c.Box));
    auto* box = dynamic_cast<ui::TXPCheckBox*>(page->Control(c.Box));
    auto* taken = dynamic_cast<ui::TCustomXPEdit*>(page->Control(c.Taken));
    auto* refused = dynamic_cast<ui::TCustomXPEdit*>(page->Control(c.Refused));
    ASSERT_TRUE(box && taken && refused);
    ASSERT_TRUE(box->Checked());
    const std::string before = refused->GetText();
    Click(*box);
    ASSERT_FALSE(box->Checked());
    TypeAndTab(*taken, c.TakenText);
    Type(*refused, "-1");
    const size_t said = Messages.size();
    Back();
    Next();
    ASSERT_EQ(Shown(), page);
    EXPECT_EQ(Messages.size(), said);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(taken->GetText(), c.TakenText);
    EXPECT_EQ(refused->GetText(), before);
    Close();
  }
}

}  // namespace
