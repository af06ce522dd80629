// A walk through every page of a family in the real wizard, in every mode the page's check
// boxes and radio buttons open, with every message answered by OK and kept.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WizardTest.h"
#include "PatternsmithGeneratorForm.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

// The length edits a user types into on a page, in page order: shown, enabled, not read-only,
// with the page's handlers, showing a length.
inline std::vector<ui::TCustomXPEdit*> LengthEdits(vcl::TFrame& Frame) {
  std::vector<ui::TCustomXPEdit*> r;
  for (int i = 0; i < Frame.ComponentCount(); ++i) {
    auto* e = dynamic_cast<ui::TCustomXPEdit*>(Frame.Components(i));
    if (!e || !e->OnExit || e->ReadOnly() || !e->CanFocus()) continue;
    if (e->GetText().find("mm") == std::string::npos) continue;
    r.push_back(e);
  }
  return r;
}

// The edits a user types into on a page, in page order: shown, enabled, not read-only, with
// the page's handlers.
inline std::vector<ui::TCustomXPEdit*> TypedEdits(vcl::TFrame& Frame) {
  std::vector<ui::TCustomXPEdit*> r;
  for (int i = 0; i < Frame.ComponentCount(); ++i) {
    auto* e = dynamic_cast<ui::TCustomXPEdit*>(Frame.Components(i));
    if (e && e->OnExit && !e->ReadOnly() && e->CanFocus()) r.push_back(e);
  }
  return r;
}

// The check boxes and radio buttons of a page a user can click.
inline std::vector<vcl::TWinControl*> Switches(vcl::TFrame& Frame) {
  std::vector<vcl::TWinControl*> r;
  for (int i = 0; i < Frame.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<ui::TXPCheckControl*>(Frame.Components(i)); c && c->CanFocus()) r.push_back(c);
  return r;
}

inline bool Checked(vcl::TControl* C) {
  if (auto* b = dynamic_cast<ui::TXPCheckBox*>(C)) return b->Checked();
  if (auto* r = dynamic_cast<ui::TXPRadioButton*>(C)) return r->Checked();
  return false;
}

// Where -1 mm is a value real parts have: fillet goals (the IPC tables hold negative ones) and
// DPAK's tab heel spacing.
inline bool MayBeNegative(const std::string& Family, const std::string& Edit) {
  if (Edit.rfind("ecJ", 0) == 0) return true;
  return Family == "DPAK" && (Edit == "ecS2min" || Edit == "ecS2max");
}

class TWizardWalkTest : public TWizardTest {
 protected:
  explicit TWizardWalkTest(const std::string& Prefix) : TWizardTest(Prefix) {}
  // Every message is answered with OK and kept.
  void Arm() {
    while (Driver->PendingModalHandlers() < 2) Driver->OnNextModal([this](vcl::TCustomForm& F) {
      auto* m = dynamic_cast<vcl::TMessageForm*>(&F);
      ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
      Messages.push_back(m->Message->Caption());
      F.SetModalResult(vcl::mrOk);
    });
  }
  void Next() override {
    Arm();
    Driver->Click(*Form->XPWizard->NextButton());
  }
  void Back() {
    Arm();
    Driver->Click(*Form->XPWizard->BackButton());
  }
  void Click(vcl::TControl& C) {
    Arm();
    Driver->Click(C);
  }
  // Clicks into the edit, selects its text and types Text.
  void Type(ui::TCustomXPEdit& Edit, const std::string& Text) {
    Arm();
    Driver->Click(Edit);
    Edit.SelectAll();
    Driver->Type(Text);
  }
  void TypeAndTab(ui::TCustomXPEdit& Edit, const std::string& Text) {
    Type(Edit, Text);
    Arm();
    Driver->PressKey(vcl::VK_TAB);
  }
  vcl::TFrame* Shown() const { return Form->FamilyFrame(Form->ActivePageIndex()); }
  std::string Title() const { return Form->XPWizard->CaptionLabel()->Caption(); }

  // The family of row Row from its first page to the destination page; on each page Visit
  // runs in each mode: as entered and after each switch that opens other edits is clicked
  // (then clicked back). Family: the family's name.
  void WalkModes(int Row, const std::function<void(vcl::TFrame&, const std::string&,
                                                   std::set<ui::TCustomXPEdit*>&)>& Visit) {
    TForm_Patternsmith& f = OpenRow(Row);
    Family = f.TreeList_FootprintTypes->Items(Row)->Strings(0);
    const std::string& family = Family;
    for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
      vcl::TFrame* page = Shown();
      if (!page) break;
      const std::string where = family + " \"" + Title() + "\"";
      std::set<ui::TCustomXPEdit*> seen;
      Visit(*page, where, seen);
      if (Shown() != page) break;
      for (vcl::TWinControl* sw : Switches(*page)) {
        if (!sw->CanFocus()) continue;
        std::vector<vcl::TControl*> before;
        for (vcl::TWinControl* other : Switches(*page))
          if (Checked(other)) before.push_back(other);
        const auto open = LengthEdits(*page);
        Click(*sw);
        if (Shown() != page) break;
        const auto now = LengthEdits(*page);
        if (now != open) Visit(*page, where + " after " + sw->Name(), seen);
        if (Shown() != page) break;
        // Back to the mode as entered.
        if (dynamic_cast<ui::TXPCheckBox*>(sw) &&
            Checked(sw) != (std::find(before.begin(), before.end(), sw) != before.end()))
          Click(*sw);
        for (vcl::TControl* other : before)
          if (dynamic_cast<ui::TXPRadioButton*>(other) && !Checked(other)) Click(*other);
      }
      const size_t said = Messages.size();
      const int index = f.ActivePageIndex();
      Next();
      EXPECT_NE(f.ActivePageIndex(), index) << where << " was refused: " << (Messages.size() > said ? Messages.back() : "");
      if (f.ActivePageIndex() == index) break;
    }
  }

  std::vector<std::string> Messages;
  std::string Family;
};
