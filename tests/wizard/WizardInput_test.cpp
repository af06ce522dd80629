// What a user types on the family pages of the real wizard, as the wizard takes it: Back keeps
// what was typed and, like Cancel, says nothing; a package typed top-down is taken though a
// rule between its values fails half-way; a page refused by such a rule says which field and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WizardTest.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BGA.h"
#include "PackageCheck.h"
#include "PackagePage.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_Patternsmith.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

// The numeric edits a user types into on a page, in page order: shown, enabled, not read-only,
// with the page's handlers (which no combo box has).
std::vector<ui::TCustomXPEdit*> TypedEdits(TFrame& Frame) {
  std::vector<ui::TCustomXPEdit*> r;
  for (int i = 0; i < Frame.ComponentCount(); ++i) {
    auto* e = dynamic_cast<ui::TCustomXPEdit*>(Frame.Components(i));
    if (!e || !e->OnExit || e->ReadOnly() || !e->CanFocus()) continue;
    r.push_back(e);
  }
  return r;
}

// A value a little off the one shown, as the edit shows it: a length 0.01 mm further from 0 (a
// minimum nearer to it), a count 8 more (a count the page rounds stays as typed).
std::string AnotherValue(const ui::TCustomXPEdit& Edit) {
  const std::string text = Edit.GetText();
  if (text.find("mm") == std::string::npos) return std::to_string(std::atoi(text.c_str()) + 8);
  const double v = ParseUnitValue(text, CurrentUnits);
  const std::string name = Edit.Name();
  const bool minimum = name.size() > 3 && (name.compare(name.size() - 3, 3, "min") == 0 ||
                                           name.compare(name.size() - 3, 3, "Min") == 0);
  return FormatUnitValue(CurrentUnits, minimum && v > 0.02 ? v - 0.01 : v + 0.01);
}

class WizardInput : public TWizardTest {
 protected:
  WizardInput() : TWizardTest("ps-input") {}
  // The libraries a Finish left open in the host: the next wizard would build into them.
  void CloseLibraries() {
    for (const std::string& path : Wizard.Host->OpenDocumentPaths()) {
      IPtr<IServerDocument> doc;
      if (Wizard.Host->Client()->GetDocumentByPath(path, doc.put()) == S_OK && doc)
        Wizard.Host->Client()->CloseDocument(doc.get());
    }
  }
  // The component Finish built, from its saved library; the library is closed and removed, as
  // the next run names its new library the same.
  nlohmann::json FinishedComponent() {
    nlohmann::json component;
    for (const std::string& path : Wizard.Host->OpenDocumentPaths()) {
      IPtr<IServerDocument> doc;
      if (Wizard.Host->Client()->GetDocumentByPath(path, doc.put()) != S_OK || !doc) continue;
      EXPECT_EQ(Wizard.Host->Client()->SaveDocument(doc.get()), S_OK) << path;
      std::ifstream in(path);
      const nlohmann::json lib = nlohmann::json::parse(in);
      for (const auto& c : lib["components"])
        if (c["name"] != "PCBComponent_1") component = c;
    }
    const std::vector<std::string> paths = Wizard.Host->OpenDocumentPaths();
    CloseLibraries();
    for (const std::string& path : paths) fs::remove(path);
    return component;
  }
  void Back() { Driver->Click(*Form->XPWizard->BackButton()); }
  void Cancel() { Driver->Click(*Form->XPWizard->CancelButton()); }
  void Finish() { Driver->Click(*Form->XPWizard->FinishButton()); }
  TFrame* Shown() const { return Form->FamilyFrame(Form->ActivePageIndex()); }
  ui::TCustomXPEdit* EditOnPage(const std::string& Name) {
    auto* page = dynamic_cast<TPackagePage*>(Shown());
    auto* e = page ? dynamic_cast<ui::TCustomXPEdit*>(page->Control(Name)) : nullptr;
    EXPECT_NE(e, nullptr) << Name;
    return e;
  }
  // Clicks into the edit, selects its text and types: the focus stays in it.
  void Type(ui::TCustomXPEdit& Edit, const std::string& Text) {
    Driver->Click(Edit);
    Edit.SelectAll();
    if (Text.empty())
      Driver->PressKey(VK_DELETE);
    else
      Driver->Type(Text);
  }
  void TypeAndTab(const std::string& Name, const std::string& Text) {
    ui::TCustomXPEdit* e = EditOnPage(Name);
    ASSERT_NE(e, nullptr);
    Type(*e, Text);
    Driver->PressKey(VK_TAB);
  }
  // Answers the next message with OK and keeps its text; Png: a picture of it, for a person.
  void AnswerMessage(const std::string& Png = {}) {
    Driver->OnNextModal([this, Png](TCustomForm& F) {
      auto* m = dynamic_cast<TMessageForm*>(&F);
      ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
      Messages.push_back(m->Message->Caption());
      if (!Png.empty()) {
        fs::create_directories(PS_TEST_ARTIFACTS);
        TTestDriver::RenderToPNG(F, std::string(PS_TEST_ARTIFACTS) + "/" + Png);
      }
      F.SetModalResult(mrOk);
    });
  }

  std::vector<std::string> Messages;
};

class WizardInputFamily : public WizardInput, public ::testing::WithParamInterface<int> {
 protected:
  // The family of the parameter's row from its first page to the destination page, by Next:
  // OnPage on each page shown, named in Where; no page may be refused on the way.
  void WalkPages(const std::function<void(TFrame& Page, const std::string& Where)>& OnPage) {
    TForm_Patternsmith& f = OpenRow(GetParam());
    Family = f.TreeList_FootprintTypes->Items(GetParam())->Strings(0);
    for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
      TFrame* frame = Shown();
      ASSERT_NE(frame, nullptr) << Family;
      const std::string where = Family + " page " + std::to_string(f.ActivePageIndex()) + " (" +
                                f.XPWizard->CaptionLabel()->Caption() + ")";
      OnPage(*frame, where);
      if (HasFatalFailure()) return;
      Next();
      ASSERT_EQ(Driver->ModalLoopsSeen(), 0) << where << ": refused";
    }
  }
  std::string Family;
};

// On every page of the family: letters in the page's last edit and Cancel say nothing; a
// value typed there and Back at once (no Tab) say nothing either, and coming back shows the
// value typed.
TEST_P(WizardInputFamily, BackKeepsTheValueTypedLastCancelAndBackSayNothing) {
  int kept = 0;
  WalkPages([&](TFrame& frame, const std::string& where) {
    const auto edits = TypedEdits(frame);
    if (edits.empty()) return;
    TForm_Patternsmith& f = *Form;
    ui::TCustomXPEdit& edit = *edits.back();
    const int seen = Driver->ModalLoopsSeen();
    const int page = f.ActivePageIndex();
    const std::string typed = AnotherValue(edit);
    Type(edit, "abc");
    Cancel();
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen) << where << ": Cancel said something";
    EXPECT_EQ(f.ModalResult(), mrCancel) << where;
    f.SetModalResult(mrNone);  // no modal loop here: the wizard goes on
    Type(edit, typed);
    Back();
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen) << where << ": Back said something";
    EXPECT_LT(f.ActivePageIndex(), page) << where;
    Next();
    ASSERT_EQ(Shown(), &frame) << where;
    EXPECT_EQ(edit.GetText(), typed) << where << " " << edit.Name();
    ++kept;
  });
  EXPECT_GT(kept, 2) << Family;
}

// On every page of the family each range typed top-down, minimum first, to values above the
// maximum shown: no message on the way, and the page is taken.
TEST_P(WizardInputFamily, RangesTypedTopDownAreTaken) {
  int ranges = 0;
  WalkPages([&](TFrame& frame, const std::string& where) {
    for (ui::TCustomXPEdit* min : TypedEdits(frame)) {
      const std::string name = min->Name();
      if (name.size() < 4 || name.compare(name.size() - 3, 3, "min") != 0) continue;
      auto* max = dynamic_cast<ui::TCustomXPEdit*>(frame.FindComponent(name.substr(0, name.size() - 3) + "max"));
      if (!max || !max->CanFocus()) continue;
      const double top = ParseUnitValue(max->GetText(), CurrentUnits);
      TypeAndTab(name, FormatUnitValue(CurrentUnits, top + 1));
      TypeAndTab(max->Name(), FormatUnitValue(CurrentUnits, top + 2));
      EXPECT_EQ(Driver->ModalLoopsSeen(), 0) << where << " " << name;
      ++ranges;
    }
  });
  // Every family has a range but the ball grid, whose body ranges are typed the same way.
  EXPECT_GT(ranges, 0) << Family;
}

INSTANTIATE_TEST_SUITE_P(Families, WizardInputFamily, ::testing::Range(0, 21));

// Rules between values that fail while a package is typed top-down: the ball count against
// rows x columns (a 9 x 9 matrix of 81 balls before), and the pads' reach against the board
// (SOP: 9000 pins at the 1.27 mm pitch of the start, then the 0.5 mm of the package).
TEST_F(WizardInput, PackagesTypedTopDownAcrossARuleBetweenValuesAreTaken) {
  struct Case {
    const char* Family;
    std::vector<std::pair<std::string, std::string>> Before, Typed;
  };
  const Case cases[] = {
      {"BGA", {}, {{"edRows", "6"}, {"edColumns", "6"}, {"edNp", "36"}}},
      {"SOP", {{"ecPitch", "1.27"}}, {{"edN", "9000"}, {"ecPitch", "0.5"}}},
  };
  for (const Case& c : cases) {
    Open(c.Family);
    for (const auto& [name, text] : c.Before) TypeAndTab(name, text);
    for (const auto& [name, text] : c.Typed) TypeAndTab(name, text);
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0) << c.Family;
    for (const auto& [name, text] : c.Typed) EXPECT_EQ(EditOnPage(name)->GetText().rfind(text, 0), 0u) << name;
    TFrame* first = Shown();
    Next();
    EXPECT_NE(Shown(), first) << c.Family << ": the page was refused";
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0) << c.Family;
    Close();
  }
}

// A page refused by a rule names the field by its caption and the fault in words, under the
// message's first line, and the focus goes to the field; so does a value that does not read. Pads that would overlap refuse Finish on a family page the same way.
TEST_F(WizardInput, ARefusedPageSaysWhichFieldAndWhy) {
  struct Case {
    const char* Family;
    std::vector<std::pair<std::string, std::string>> Typed;  // with Tab; the last one without
    bool Finish;
    const char* Focus;
    const char* Why;  // the second line; empty: none
  };
  const Case cases[] = {
      {"BGA", {{"ecDmin", "17.1"}, {"ecDmax", "11"}}, false, "ecDmin",
       "Body Length Range (D): minimum 17.1mm is above maximum 11mm"},
      {"BGA", {{"edRows", "6"}, {"edColumns", "6"}}, false, "edNp",
       "Actual number of balls present: 81 balls do not fit 6 rows x 6 columns"},
      {"SOIC", {{"edN", "1"}}, false, "edN", "Number of pins: 1 is below 2"},
      {"DPAK", {{"ecNref", "1"}}, false, "ecNref", "Number of pins (including tab): 1 is below 2"},
      {"SOIC", {{"ecA1Min", "-0.1"}}, false, "ecA1Min", "Minimum Standoff Height (A1): -0.1mm is below 0"},
      {"SOIC", {{"ecBmin", "1.3"}, {"ecBmax", "1.4"}}, true, nullptr,
       "Pads \"1\" and \"2\" would overlap: Lead Width Range (B) 1.3mm to 1.4mm on page \"SOIC Package "
       "Dimensions\" (pad width 1.5mm) against pitch 1.27mm"},
      // 4295 pitches of 1.27 mm pass the board's reach of 2^31 - 1 units (5454.36 mm).
      {"SOP", {{"ecPitch", "1.27"}, {"edN", "9000"}}, false, nullptr,
       "Pad 4296 Y (-5454.65 mm) lies beyond the board range"},
      {"SOIC", {{"ecHmin", "1,5"}}, false, "ecHmin", "Width Range (H): \"1,5\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Family) + " " + c.Typed.front().first);
    Open(c.Family);
    TFrame* page = Shown();
    for (size_t i = 0; i + 1 < c.Typed.size(); ++i) TypeAndTab(c.Typed[i].first, c.Typed[i].second);
    ui::TCustomXPEdit* last = EditOnPage(c.Typed.back().first);
    ASSERT_NE(last, nullptr);
    // The last value typed and the page left at once: a count on its own is refused by its
    // Tab already, with the same words.
    last->SetText(c.Typed.back().second);
    Messages.clear();
    AnswerMessage();
    if (c.Finish)
      Finish();
    else
      Next();
    ASSERT_EQ(Messages.size(), 1u);
    const std::string first = "Invalid data on page, please review it...";
    EXPECT_EQ(Messages[0], *c.Why ? first + "\r\n" + c.Why : first);
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(Form->ModalResult(), mrNone);
    if (c.Focus) {
      EXPECT_EQ(Form->ActiveControl(), EditOnPage(c.Focus));
    }
    Close();
  }
  // Nothing was built.
  for (const auto& e : fs::directory_iterator(Dir)) EXPECT_NE(e.path().extension(), ".PcbLib") << e.path();
}

// Tab out of an edit whose value no part has on its own: the same two lines at once.
TEST_F(WizardInput, AValueNoPartHasSaysWhyWhenItsEditIsLeft) {
  Open("BGA");
  AnswerMessage("wizard_refused_value.png");
  TypeAndTab("ecPitch", "0");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Invalid data on page, please review it...\r\nPitch (e): 0mm is not above 0");
  EXPECT_EQ(Form->ActiveControl(), EditOnPage("ecPitch"));
}

// The generator's values as the options store gets them: nothing a page refuses, on its own or
// against another value, and a footprint the build takes.
void ExpectNothingRefused(TFootprintGenerator& G, const std::string& Where) {
  TPackageCheck check;
  G.CheckPackage(check);
  EXPECT_TRUE(check.Empty()) << Where << ": " << check.Text();
  if (auto* build = dynamic_cast<TBuildCheck*>(&G)) {
    EXPECT_NO_THROW(build->CheckFootprintBuild()) << Where;
  }
}

// The count edits of the families whose pages normalise or refuse a count, with a count no
// part has and what the page shows for it when entered again: the count its check makes of
// it, or (empty) the count it held before.
struct TCountCase {
  const char* Family;
  const char* Edit;
  const char* Typed;
  const char* Shown;
};
const TCountCase kCountCases[] = {
    {"CQFP", "edNref", "150", "148"},      {"BQFP", "edNref", "46", "44"},
    {"PLCC", "edNref", "22", "20"},        {"CFP", "edNref", "11", "10"},
    {"CFP", "edNref", "20000", ""},        {"SOIC", "edN", "1", ""},
    {"SOIC", "edN", "20000", ""},          {"SOP", "edN", "0", ""},
    {"SOJ", "edN", "20001", ""},           {"PQFP", "edNEref", "5000", ""},
    {"QFN", "edNEref", "3000", ""},        {"QFN-2ROW", "ecNref", "37", "32"},
    {"QFN-2ROW", "ecNref", "20000", ""},   {"LCC", "edNEref", "3000", ""},
    {"BGA", "edNp", "100", "81"},          {"CQFP", "edNref", "abc", "4"},
    // Fewer rows than the balls need: the rows are kept and the balls follow them.
    {"BGA", "edRows", "6", "6"},           {"BGA", "edColumns", "0", ""},
};

// A count no part has typed and "< Back" at once (no Tab): nothing said, nothing stored that
// a page refuses; Next shows the normalised count or the one before, and the wizard goes on:
// Next leaves the page and Finish builds.
TEST_F(WizardInput, AnImpossibleCountLeftByBackIsNormalisedOrNotKept) {
  int n = 0;
  for (const TCountCase& c : kCountCases) {
    const std::string where = std::string(c.Family) + " " + c.Edit + " " + c.Typed;
    SCOPED_TRACE(where);
    // Each case builds into a folder of its own: two cases may build footprints of one name.
    const fs::path folder = Dir / ("case" + std::to_string(++n));
    fs::create_directories(folder);
    fs::current_path(folder);
    TForm_Patternsmith& f = Open(c.Family);
    auto onPage = [&] {
      auto* page = dynamic_cast<TPackagePage*>(Shown());
      return page && page->Control(c.Edit);
    };
    for (int i = 0; i < 3 && !onPage(); ++i) Next();
    ASSERT_TRUE(onPage());
    ui::TCustomXPEdit* edit = EditOnPage(c.Edit);
    const std::string before = edit->GetText();
    TFrame* page = Shown();
    Type(*edit, c.Typed);
    Back();
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0) << "Back said something";
    ExpectNothingRefused(*f.GetSelectedGenerator(), where);
    Next();
    ASSERT_EQ(Shown(), page);
    EXPECT_EQ(edit->GetText(), *c.Shown ? c.Shown : before);
    Next();
    EXPECT_NE(Shown(), page) << "the page was refused";
    Finish();
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
    EXPECT_EQ(f.ModalResult(), mrOk);
    Close();
    CloseLibraries();
  }
}

// Cancel right after a count no part has was typed and taken by Tab keeps the count the page
// was entered with.
TEST_F(WizardInput, CancelStoresNoCountThePageRefuses) {
  Open("PQFP");
  Next();
  AnswerMessage();
  TypeAndTab("edNEref", "5000");
  ASSERT_EQ(Messages.size(), 1u);
  Cancel();
  ExpectNothingRefused(*Form->GetSelectedGenerator(), "PQFP after Cancel");
  EXPECT_EQ(Form->ModalResult(), mrCancel);
}

// Counts in the options store (an older build, a hand, a batch run) that a page refuses, and
// pairs it refuses (a minimum above its maximum): the wizard says once which and what it takes
// instead, and every page of the family is taken.
TEST_F(WizardInput, StoredValuesAPageRefusesAreMendedOnceAndLockNoFamily) {
  struct Case {
    const char* Family;
    const char* Prefix;
    const char* Key;
    double Stored;  // a count where the key holds one
    const char* Said;
  };
  const Case cases[] = {
      {"CQFP", "CQFP", "Nref", 150, "Number of pins: 150 becomes 148"},
      {"BQFP", "BQFP", "Nref", 46, "Number of pins: 46 becomes 44"},
      {"PLCC", "PLCC", "Nref", 22, "Number of pins: 22 becomes 20"},
      {"CFP", "CFP", "Nref", 11, "Number of pins: 11 becomes 10"},
      {"SOIC", "SOIC", "Nref", 1, "Number of pins: 1 is below 2; the default 16 is used"},
      {"SOP", "SOP", "Nref", 20000, "Number of pins: 20000"},
      {"SOJ", "SOJ", "Nref", 0, "Number of pins: 0"},
      {"PQFP", "QFP", "NEref", 5000, "5000"},
      {"QFN", "QFN", "NEref", 3000, "3000"},
      {"QFN-2ROW", "QFN-2ROW", "Nref", 37, "Total number of pins (N): 37 becomes 32"},
      {"LCC", "LCC", "NDref", 3000, "3000"},
      {"BGA", "BGA", "Np", 100, "Actual number of balls present: 100 becomes 81"},
      {"SOIC", "SOIC", "Hmin", 11,
       "Width Range (H): minimum 11mm is above maximum 10.63mm; the defaults 9.97mm and 10.63mm are used"},
      {"BGA", "BGA", "Dmax", 1, "Body Length Range (D): minimum"},
      {"PQFP", "QFP", "Emin", 400, "is above maximum"},
      {"SOT23", "SOT23", "Emax", 0.5, "is above maximum"},
      {"Chip", "Chip2PinSM", "Lmin", 300, "is above maximum"},
      // A standoff not below the height: the pair goes back to the defaults together.
      {"SOIC", "SOIC", "A1min", 5,
       "Maximum Height (A): 2.65mm is not above Minimum Standoff Height (A1) 5mm; the defaults 2.65mm and 0.1mm are "
       "used"},
      {"SOT23", "SOT23", "A1min", 50, "is not above Minimum Standoff Height (A1) 50mm"},
  };
  IPtr<IOptionsManager> manager;
  ASSERT_EQ(Wizard.Host->Client()->GetOptionsManager(manager.put()), S_OK);
  IPtr<IOptionsWriter> writer;
  ASSERT_EQ(manager->GetOptionsWriter("Patternsmith", writer.put()), S_OK);
  for (const Case& c : cases) {
    const std::string section = std::string(c.Prefix) + " Package Data";
    const bool count = c.Key[0] == 'N';
    ASSERT_EQ(count ? writer->WriteInteger(section, c.Key, static_cast<int32_t>(c.Stored))
                    : writer->WriteDouble(section, c.Key, c.Stored),
              S_OK);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Family) + " " + c.Key);
    Messages.clear();
    AnswerMessage();
    TForm_Patternsmith& f = Open(c.Family);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Stored ", 0), 0u) << Messages[0];
    EXPECT_NE(Messages[0].find(c.Said), std::string::npos) << Messages[0];
    ExpectNothingRefused(*f.GetSelectedGenerator(), c.Family);
    // Said once: back to the family list and on again says nothing.
    Back();
    Next();
    const int seen = Driver->ModalLoopsSeen();
    for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
      const int page = f.ActivePageIndex();
      Next();
      ASSERT_NE(f.ActivePageIndex(), page) << "page " << page << " was refused";
    }
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen);
    Finish();
    EXPECT_EQ(f.ModalResult(), mrOk);
    Close();
    CloseLibraries();
  }
}

// Two runs in one settings folder. The first finishes the wide SOIC with every "Use calculated"
// and "Use suggested" box unticked, keeping what they showed; the next types an 8-pin SOIC on the
// first page and finishes there: it gets its own pads, outlines, name and description, the
// component a settings folder without SOIC values gives.
TEST_F(WizardInput, BoxesUntickedInAnEarlierRunGiveTheNextPackageItsOwnValues) {
  auto finishedComponent = [this] { return FinishedComponent(); };
  auto eightPins = [&] {
    Open("SOIC");
    for (const auto& [edit, text] : std::vector<std::pair<std::string, std::string>>{
             {"ecHmin", "5.8"}, {"ecHmax", "6.2"}, {"ecEmax", "4"}, {"ecDmax", "5"}, {"edN", "8"}})
      TypeAndTab(edit, text);
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
    Finish();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    Close();
    return finishedComponent();
  };

  TForm_Patternsmith& f = Open("SOIC");
  int unticked = 0;
  while (f.ActivePageIndex() < f.DestinationPageIndex()) {
    TFrame* page = Shown();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < page->ComponentCount(); ++i)
      if (auto* box = dynamic_cast<ui::TXPCheckBox*>(page->Components(i));
          box && box->CanFocus() && box->Checked() &&
          (box->Caption().rfind("Use calculated", 0) == 0 || box->Caption().rfind("Use suggested", 0) == 0)) {
        Driver->Click(*box);
        ++unticked;
      }
    Next();
    ASSERT_EQ(Driver->ModalLoopsSeen(), 0) << "page " << f.ActivePageIndex() << " was refused";
  }
  EXPECT_EQ(unticked, 8);
  Finish();
  ASSERT_EQ(f.ModalResult(), mrOk);
  // As the modal loop ends: the generators store what they hold.
  Form->Hide();
  Form.reset();
  const nlohmann::json wide = finishedComponent();
  EXPECT_EQ(wide["name"], "SOIC127P1030X265-16N");

  const nlohmann::json next = eightPins();
  Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOIC Package Data");
  Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOIC Footprint Data");
  const nlohmann::json fresh = eightPins();
  EXPECT_EQ(next["name"], "SOIC127P600X265-8N");
  EXPECT_EQ(next["name"], fresh["name"]);
  EXPECT_FALSE(next["description"].get<std::string>().empty());
  EXPECT_EQ(next["description"], fresh["description"]);
  EXPECT_EQ(next["primitives"], fresh["primitives"]);
}

// SOP builds from a heel goal typed with "Use default values" unticked, as SOIC does: the 16-pin
// default's pads are 0.6 mm wide and (Z - G) / 2 long, Z 11.40 and G 8.83 - 2 heel - 1.403 on the
// 0.05 grid: the table's 0.31 gives 2.3 mm, 0.6 gives 2.6 mm (5.15 / 2, the half to even) and -1
// gives 1.0 mm (1.95 / 2).
TEST_F(WizardInput, SOPBuildsFromTheHeelGoalTypedAsSOICDoes) {
  const std::pair<const char*, double> cases[] = {{"0.31", 2.3}, {"0.6", 2.6}, {"-1", 1.0}};
  for (const char* family : {"SOP", "SOIC"})
    for (const auto& [heel, length] : cases) {
      SCOPED_TRACE(std::string(family) + " heel " + heel);
      TForm_Patternsmith& f = Open(family);
      while (Shown() && !dynamic_cast<TPackagePage*>(Shown())->Control("checkbox_Fillets")) Next();
      ASSERT_NE(Shown(), nullptr);
      auto* box = dynamic_cast<ui::TXPCheckBox*>(dynamic_cast<TPackagePage*>(Shown())->Control("checkbox_Fillets"));
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(box->Checked());
      Driver->Click(*box);
      TypeAndTab("ecJHmin", heel);
      Finish();
      EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
      EXPECT_EQ(f.ModalResult(), mrOk);
      Close();
      const nlohmann::json c = FinishedComponent();
      ASSERT_FALSE(c.is_null());
      const nlohmann::json* pad = nullptr;
      for (const auto& q : c["primitives"])
        if (q["kind"] == "pad" && q["name"] == "1") pad = &q;
      ASSERT_NE(pad, nullptr);
      const double mm = 393700.78740157480315;
      EXPECT_NEAR((*pad)["size"]["top"][0].get<double>() / mm, 0.6, 1e-5);
      EXPECT_NEAR((*pad)["size"]["top"][1].get<double>() / mm, length, 1e-5);
    }
}

// A standoff typed above the height, each edit taken by its Tab: Next refuses the page that
// holds them with both captions and values, the focus on the height. In every family with both.
TEST_F(WizardInput, AStandoffNotBelowTheHeightIsRefusedOnNext) {
  const std::string first = "Invalid data on page, please review it...\r\nMaximum Height (A): 1mm is not above ";
  struct Case {
    const char* Family;
    const char* Standoff;  // its caption
  };
  const Case cases[] = {
      {"SOIC", "Minimum Standoff Height (A1)"}, {"SOP", "Minimum standoff height (A1)"},
      {"SOJ", "Minimum standoff height (A1)"},  {"CFP", "Minimum Standoff Height (A1)"},
      {"PQFP", "Minimum Standoff Height (A1)"}, {"BQFP", "Minimum Standoff Height (A1)"},
      {"CQFP", "Minimum Standoff Height (A1)"}, {"PLCC", "Minimum Standoff Height (A1)"},
      {"QFN", "Minimum Standoff Height (A1)"},  {"QFN-2ROW", "Minimum Standoff Height (A1)"},
      {"BGA", "Minimum Standoff Height (A1)"},  {"DPAK", "Minimum Standoff Height (A1)"},
      {"SOT23", "Minimum Standoff Height (A1)"}, {"SOT143/343", "Minimum Standoff Height (A1)"},
      {"SOT223", "Minimum Standoff Height (A1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Family);
    Open(c.Family);
    auto onPage = [&] {
      auto* page = dynamic_cast<TPackagePage*>(Shown());
      return page && page->Control("ecA1Min") && page->Control("ecAmax");
    };
    for (int i = 0; i < 3 && !onPage(); ++i) Next();
    ASSERT_TRUE(onPage());
    TFrame* page = Shown();
    const int seen = Driver->ModalLoopsSeen();
    TypeAndTab("ecA1Min", "5");
    TypeAndTab("ecAmax", "1");
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen);
    Messages.clear();
    AnswerMessage();
    Next();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], first + c.Standoff + " 5mm");
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(Form->ActiveControl(), EditOnPage("ecAmax"));
    Close();
  }
}

// Every refusal of a value that does not read names the field and says why, for a length and
// for a count, on Tab as on Next; text typed is quoted by at most 200 characters, then its length
// (an edit holds 32767).
TEST_F(WizardInput, AnUnreadableValueIsRefusedWithItsFieldAndTheReason) {
  struct Case {
    std::string Edit;
    std::string Typed;
    std::string Why;
  };
  const std::string letters(40000, 'x'), digits(40000, '7');
  const Case cases[] = {
      {"ecBmin", letters,
       "Lead Width Range (B): \"" + letters.substr(0, 200) + "...\" (32767 characters) is not a number"},
      {"ecAmax", digits, "Maximum Height (A): \"" + digits.substr(0, 200) + "...\" (32767 characters) is above 1000mm"},
      {"ecAmax", "1" + std::string(196, '0') + "mm", "Maximum Height (A): 1" + std::string(196, '0') + "mm is above 1000mm"},
      {"edN", digits.substr(0, 201), "Number of pins: \"" + digits.substr(0, 200) + "...\" (201 characters) is too large"},
      {"edN", "-99999999999", "Number of pins: -99999999999 is below 0"},
      {"ecAmax", "abc", "Maximum Height (A): \"abc\" is not a number"},
      {"ecAmax", "nan", "Maximum Height (A): \"nan\" is not a number"},
      {"ecAmax", "inf", "Maximum Height (A): \"inf\" is not a finite number"},
      {"ecAmax", "-Infinity", "Maximum Height (A): \"-Infinity\" is not a finite number"},
      // Beyond the board: as typed, with the unit typed or the page's, and the limit passed.
      {"ecAmax", "1e308", "Maximum Height (A): 1e308mm is above 1000mm"},
      {"ecAmax", "-1e308", "Maximum Height (A): -1e308mm is below -1000mm"},
      {"ecAmax", "6000", "Maximum Height (A): 6000mm is above 1000mm"},
      {"ecAmax", "6000mm", "Maximum Height (A): 6000mm is above 1000mm"},
      {"ecAmax", "-6000mm", "Maximum Height (A): -6000mm is below -1000mm"},
      {"ecAmax", "999999mil", "Maximum Height (A): 999999mil is above 1000mm"},
      {"ecAmax", "1e5000mm", "Maximum Height (A): 1e5000mm is above 1000mm"},
      {"ecAmax", "6000MM ", "Maximum Height (A): 6000MM is above 1000mm"},
      {"ecAmax", "6000 mm", "Maximum Height (A): \"6000 mm\" has a blank between the number and its unit"},
      {"ecAmax", " 6000mm", "Maximum Height (A): \" 6000mm\" holds blanks"},
      {"ecAmax", "2.5in", "Maximum Height (A): \"in\" is not a unit (mm or mil)"},
      {"ecAmax", "", "Maximum Height (A): no value is given"},
      {"edN", "abc", "Number of pins: \"abc\" is not a number"},
      {"edN", "8.5", "Number of pins: \"8.5\" is not a whole number"},
      {"edN", "nan", "Number of pins: \"nan\" is not a number"},
      {"edN", "99999999999", "Number of pins: 99999999999 is too large"},
  };
  const std::string first = "Invalid data on page, please review it...\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Edit + " " + c.Typed.substr(0, 20));
    Open("SOIC");
    Messages.clear();
    AnswerMessage();
    TypeAndTab(c.Edit, c.Typed);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], first + c.Why);
    EXPECT_EQ(Form->ActiveControl(), EditOnPage(c.Edit));
    AnswerMessage();
    Next();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1], first + c.Why);
    Close();
  }
}

// A sign before a whole number is read as a person means it: "+5" is 5 and "-0" is 0, in BGA's
// counts (which an empty edit reads as 0) and its reduction percentage as in any other count;
// "-0" rows are refused as 0 rows are.
TEST_F(WizardInput, ASignBeforeAWholeNumberIsReadAsWritten) {
  Open("BGA");
  auto* bga = dynamic_cast<TFootprintGenerator_BGA*>(Form->GetSelectedGenerator());
  ASSERT_NE(bga, nullptr);
  TypeAndTab("edRows", "+5");
  TypeAndTab("edColumns", "+9");
  TypeAndTab("edNp", "+45");
  EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
  Next();
  ASSERT_EQ(Driver->ModalLoopsSeen(), 0);
  EXPECT_EQ(bga->PackageDef()->Rows, 5);
  EXPECT_EQ(bga->PackageDef()->Columns, 9);
  EXPECT_EQ(bga->PackageDef()->Np, 45);
  Next();
  auto* x = dynamic_cast<TLabel*>(dynamic_cast<TPackagePage*>(Shown())->Control("Label_X"));
  ASSERT_NE(x, nullptr);
  // 0.6 mm balls: 5 % off is 0.57 mm, none off 0.6 mm.
  TypeAndTab("edReduction", "+5");
  EXPECT_EQ(bga->PackageDef()->ReductionPercent, 5);
  EXPECT_EQ(x->Caption(), "0.57mm");
  TypeAndTab("edReduction", "-0");
  EXPECT_EQ(bga->PackageDef()->ReductionPercent, 0);
  EXPECT_EQ(x->Caption(), "0.6mm");
  EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
  Next();
  ASSERT_EQ(Driver->ModalLoopsSeen(), 0);
  EXPECT_EQ(bga->PackageDef()->ReductionPercent, 0);
  Back();
  Back();
  Back();
  const std::string first = "Invalid data on page, please review it...\r\n";
  for (const char* rows : {"0", "-0"}) {
    SCOPED_TRACE(rows);
    Messages.clear();
    AnswerMessage();
    TypeAndTab("edRows", rows);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], first + "Number of Rows: 0 is below 1");
  }
}

// The first minimum and maximum of a page that a user can type into (both enabled), by their
// names ("ecHmin" and "ecHmax"); nullptrs when it has none.
std::pair<ui::TCustomXPEdit*, ui::TCustomXPEdit*> MinMaxPair(TFrame& Page) {
  const auto edits = TypedEdits(Page);
  auto stem = [](const std::string& Name, const char* Lower, const char* Upper) -> std::string {
    if (Name.size() > 3 && (Name.compare(Name.size() - 3, 3, Lower) == 0 || Name.compare(Name.size() - 3, 3, Upper) == 0))
      return Name.substr(0, Name.size() - 3);
    return {};
  };
  for (auto* lo : edits) {
    const std::string s = stem(lo->Name(), "min", "Min");
    if (s.empty()) continue;
    for (auto* hi : edits)
      if (hi != lo && stem(hi->Name(), "max", "Max") == s) return {lo, hi};
  }
  return {nullptr, nullptr};
}

// A minimum typed above its maximum on the first page of each family that has such a pair, the
// page refused by Next with the pair named: Back keeps neither value and says nothing, the page
// entered again shows what it held, and Next goes on; Back then Cancel stores what the page
// held, and a new wizard in the same home opens with it, without a word.
class WizardRefusedPair : public WizardInputFamily {};

TEST_P(WizardRefusedPair, IsNotKeptByBackNorByCancel) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Back, Cancel, a new wizard" : "Back, Next");
    TForm_Patternsmith& f = OpenRow(GetParam());
    Family = f.TreeList_FootprintTypes->Items(GetParam())->Strings(0);
    SCOPED_TRACE(Family);
    const int seenBefore = Driver->ModalLoopsSeen();
    std::pair<ui::TCustomXPEdit*, ui::TCustomXPEdit*> pair{nullptr, nullptr};
    for (int step = 0; step < 8 && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
      pair = MinMaxPair(*Shown());
      if (pair.first) break;
      Next();
      ASSERT_EQ(Driver->ModalLoopsSeen(), seenBefore) << "a page before the pair was refused";
    }
    if (!pair.first) GTEST_SKIP() << Family << " has no minimum and maximum a user types";
    const int index = f.ActivePageIndex();
    TFrame* page = Shown();
    const std::string minBefore = pair.first->GetText(), maxBefore = pair.second->GetText();
    const double max = ParseUnitValue(maxBefore, CurrentUnits);
    const std::string typed = FormatUnitValue(CurrentUnits, max + 1);
    Messages.clear();
    AnswerMessage();
    TypeAndTab(pair.first->Name(), typed);
    ASSERT_TRUE(Messages.empty()) << "the minimum was refused on its own: " << Messages.front();
    AnswerMessage();
    Next();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("is above maximum"), std::string::npos) << Messages[0];
    ASSERT_EQ(Shown(), page);
    const int seen = Driver->ModalLoopsSeen();
    Back();
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen) << "Back said something";
    ExpectNothingRefused(*f.GetSelectedGenerator(), Family + " after Back");
    if (cancel) {
      Cancel();
      EXPECT_EQ(f.ModalResult(), mrCancel);
      // As the modal loop ends: the generators store what they hold.
      Form->Hide();
      Form.reset();
      OpenRow(GetParam());
      EXPECT_EQ(Driver->ModalLoopsSeen(), seen) << "the new wizard said something";
      while (Form->ActivePageIndex() < index) Next();
      ASSERT_EQ(Form->ActivePageIndex(), index);
    } else {
      while (Form->ActivePageIndex() < index) Next();
      ASSERT_EQ(Shown(), page);
    }
    const auto shown = MinMaxPair(*Shown());
    ASSERT_NE(shown.first, nullptr);
    EXPECT_EQ(shown.first->GetText(), minBefore);
    EXPECT_EQ(shown.second->GetText(), maxBefore);
    Next();
    EXPECT_EQ(Form->ActivePageIndex(), index + 1) << "the page was refused";
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen);
    Close();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, WizardRefusedPair, ::testing::Range(0, 21));

}  // namespace
