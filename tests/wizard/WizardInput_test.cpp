// What a user types on the family pages of the real wizard, as the wizard takes it: Back keeps
// what was typed and, like Cancel, says nothing; a package typed top-down is taken though a
// rule between its values fails half-way; a page refused by such a rule says which field and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "PackagePage.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_Patternsmith.h"
#include "XPEdits2.h"
#include "XPWizard.h"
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

class WizardInput : public ::testing::Test {
 protected:
  // New libraries are named after their footprints in the current folder.
  void SetUp() override {
    OldCwd = fs::current_path();
    fs::current_path(Dir);
  }
  void TearDown() override {
    Close();
    fs::current_path(OldCwd);
  }

  // The wizard on the first page of the family in list row Row.
  TForm_Patternsmith& OpenRow(int Row) {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    Form->Show();
    Driver->ProcessMessages();
    Next();
    Form->TreeList_FootprintTypes->SetFocusedNode(Form->TreeList_FootprintTypes->Items(Row));
    Next();
    return *Form;
  }
  TForm_Patternsmith& Open(const std::string& Family) {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    const int row = Form->FamilyRow(Family);
    Form.reset();
    EXPECT_GE(row, 0) << Family;
    return OpenRow(row);
  }
  // As the modal loop leaves the wizard: hidden first, so nothing it holds is validated again.
  // The values typed are not stored for the next case.
  void Close() {
    if (!Form) return;
    Form->Hide();
    for (TFootprintGenerator* g : Form->Generators()) g->SaveOnDestroy = false;
    Form.reset();
  }
  void Next() { Driver->Click(*Form->XPWizard->NextButton()); }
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

  TAllFamiliesWizardHost Wizard{"ps-input"};
  const fs::path& Dir = Wizard.Dir;
  TTestDriver* Driver = Wizard.Driver.get();
  fs::path OldCwd;
  std::unique_ptr<TForm_Patternsmith> Form;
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
// message's first line, and the focus goes to the field; a value that does not read keeps the
// one line. Pads that would overlap refuse Finish on a family page the same way.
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
       "Body Length Range (D): minimum 17.1 is above maximum 11"},
      {"BGA", {{"edRows", "6"}, {"edColumns", "6"}}, false, "edNp",
       "Actual number of balls present: 81 balls do not fit 6 rows x 6 columns"},
      {"SOIC", {{"edN", "1"}}, false, "edN", "Number of pins: 1 is below 2"},
      {"DPAK", {{"ecNref", "1"}}, false, "ecNref", "Number of pins (including tab): 1 is below 2"},
      {"SOIC", {{"ecA1Min", "-0.1"}}, false, "ecA1Min", "Minimum Standoff Height (A1): -0.1 is below 0"},
      {"SOIC", {{"ecBmin", "1.3"}, {"ecBmax", "1.4"}}, true, nullptr, "Pads \"1\" and \"2\" would overlap"},
      // 4295 pitches of 1.27 mm pass the board's reach of 2^31 - 1 units (5454.36 mm).
      {"SOP", {{"ecPitch", "1.27"}, {"edN", "9000"}}, false, nullptr,
       "Pad 4296 Y (-5454.65 mm) lies beyond the board range"},
      {"SOIC", {{"ecHmin", "1,5"}}, false, "ecHmin", ""},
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
  EXPECT_EQ(Messages[0], "Invalid data on page, please review it...\r\nPitch (e): 0 is not above 0");
  EXPECT_EQ(Form->ActiveControl(), EditOnPage("ecPitch"));
}

}  // namespace
