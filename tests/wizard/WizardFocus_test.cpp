// Where the keyboard is in the real wizard: every Tab stop of every page of every family, and of
// the wizard's own pages, shows that it has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "PatternsmithGeneratorForm.h"
#include "WinXPButtons.h"
#include "XPWizard.h"
#include "vcl/Forms.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

// The control's box on the rendered form, with room for a focus frame drawn just outside it.
TRect BoxOnForm(TCustomForm& Form, TControl& Control) {
  const TPoint o = Form.ClientOffset();
  const TPoint p = Control.ClientToParent({0, 0}, &Form);
  return {p.X + o.X - 2, p.Y + o.Y - 2, p.X + o.X + Control.Width() + 2, p.Y + o.Y + Control.Height() + 2};
}

// The control's own pixels are the same in both pictures: those of its shown children (the
// stops inside a container) are not its own.
bool SameOwnPixels(TCustomForm& Form, TWinControl& Control, const TDC& A, const TDC& B) {
  std::vector<TRect> children;
  for (int i = 0; i < Control.ControlCount(); ++i)
    if (TControl* c = Control.Controls(i); c->Visible()) {
      TRect r = BoxOnForm(Form, *c);
      InflateRect(r, -2, -2);
      children.push_back(r);
    }
  const TRect box = BoxOnForm(Form, Control);
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) {
      const bool child = std::any_of(children.begin(), children.end(), [&](const TRect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      });
      if (!child && A.GetPixel(x, y) != B.GetPixel(x, y)) return false;
    }
  return true;
}

std::string Describe(TControl& C) {
  std::string name = C.Name().empty() ? C.ClassName() : C.Name();
  if (!C.Caption().empty()) name += " \"" + C.Caption() + "\"";
  return name;
}

void CheckBoxes(TWinControl& Parent, std::vector<ui::TXPCheckBox*>& Boxes) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    if (!c->Visible() || !c->Enabled()) continue;
    if (auto* b = dynamic_cast<ui::TXPCheckBox*>(c)) Boxes.push_back(b);
    else if (auto* w = dynamic_cast<TWinControl*>(c)) CheckBoxes(*w, Boxes);
  }
}

// The families the wizard lists: one case each, the first also walks the wizard's own pages.
constexpr int kFamilies = 21;

class WizardFocus : public ::testing::TestWithParam<int> {
 protected:
  // Tab from the control that has the focus round to it again. A stop shows the focus when its
  // pixels with the focus differ from its pixels once the next Tab took the focus away.
  void WalkTabStops(const std::string& Where) {
    TCustomForm& f = *Form;
    std::set<TWinControl*> seen;
    TWinControl* focused = f.FocusedControl();
    ASSERT_NE(focused, nullptr) << Where;
    std::unique_ptr<TDC> with = f.Render();
    const int page = Form->ActivePageIndex();
    for (int stop = 0; stop < 200 && seen.insert(focused).second; ++stop) {
      Driver->PressKey(VK_TAB);
      ASSERT_EQ(Form->ActivePageIndex(), page) << Where << ": Tab from " << Describe(*focused) << " left the page";
      ASSERT_EQ(Driver->ModalLoopsSeen(), 0) << Where << ": Tab from " << Describe(*focused) << " said something";
      TWinControl* next = f.FocusedControl();
      ASSERT_NE(next, nullptr) << Where;
      std::unique_ptr<TDC> without = f.Render();
      if (next != focused && SameOwnPixels(f, *focused, *with, *without))
        ADD_FAILURE() << Where << ": the Tab stop " << Describe(*focused) << " shows no focus";
      if (next == focused) break;  // the only stop
      focused = next;
      with = std::move(without);
    }
  }

  TAllFamiliesWizardHost Wizard{"ps-focus"};
  TTestDriver* Driver = Wizard.Driver.get();
  std::unique_ptr<TForm_Patternsmith> Form;
};

}  // namespace

TEST_P(WizardFocus, EveryTabStopOfEveryPageShowsTheFocus) {
  const int row = GetParam();
  Form = std::make_unique<TForm_Patternsmith>(nullptr);
  Form->Show();
  Driver->ProcessMessages();
  if (row == 0) WalkTabStops("start page");
  Driver->Click(*Form->XPWizard->NextButton());
  TdxTreeList& list = *Form->TreeList_FootprintTypes;
  ASSERT_EQ(list.Count(), kFamilies) << "a family the cases do not walk";
  list.SetFocusedNode(list.Items(row));
  const std::string family = list.Items(row)->Strings(0);
  if (row == 0) {
    list.SetFocus();
    WalkTabStops("family list");
  }
  for (int step = 0; step < Form->PageCount(); ++step) {
    Driver->Click(*Form->XPWizard->NextButton());
    const int page = Form->ActivePageIndex();
    const bool fixed = page >= Form->DestinationPageIndex();
    if (fixed && row > 0) break;
    const std::string where = fixed ? "page \"" + Form->XPWizard->CaptionLabel()->Caption() + "\""
                                    : family + " page \"" + Form->XPWizard->CaptionLabel()->Caption() + "\"";
    WalkTabStops(where);
    // The page's other mode: every check box turned over opens the stops it closed; turned back
    // for the next page.
    if (TFrame* frame = Form->FamilyFrame(page)) {
      std::vector<ui::TXPCheckBox*> boxes;
      CheckBoxes(*frame, boxes);
      for (ui::TXPCheckBox* b : boxes) Driver->Click(*b);
      if (!boxes.empty()) WalkTabStops(where + " with its check boxes turned over");
      for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) Driver->Click(**it);
      ASSERT_EQ(Driver->ModalLoopsSeen(), 0) << where;
    }
    // The destination page with an existing library to choose: its edit and browse button.
    if (page == Form->DestinationPageIndex()) {
      Driver->Click(*Form->RadioButton_ExistingPcbLib);
      WalkTabStops(where + " for an existing library");
      Driver->Click(*Form->RadioButton_NewPcbLib);
    }
    if (HasFatalFailure() || page == Form->PageCount() - 1) break;
  }
  for (TFootprintGenerator* g : Form->Generators()) g->SaveOnDestroy = false;
  Form->Hide();
  Form.reset();
}

INSTANTIATE_TEST_SUITE_P(Families, WizardFocus, ::testing::Range(0, kFamilies));
