// An edit's text and the items of combo boxes and list boxes given while a form loads pass the
// host's translation; the same strings given later stay as they are.
#include <gtest/gtest.h>

#include "LanguageHost.h"
#include "Rt_forms.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPLists.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

const char kStrings[] =
    "[Edit_Name]\n"
    "Text.'Untitled'=Unbenannt\n"
    "[ComboBox_Unit]\n"
    "Items.'Metric'=Metrisch\n"
    "[ListBox_Sides]\n"
    "Items.'Top'=Oben\n"
    "Items.'Bottom'=Unten\n";

struct TListsForm : TForm {
  TXPEdit* Edit;
  TXPComboBox* Combo;
  TXPListBox* List;
  TListsForm() : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(100, 100, 400, 300);
    Edit = new TXPEdit(this);
    Edit->SetName("Edit_Name");
    Edit->SetParent(this);
    Edit->SetText("Untitled");
    Combo = new TXPComboBox(this);
    Combo->SetName("ComboBox_Unit");
    Combo->SetParent(this);
    Combo->SetStyle(csDropDownList);
    Combo->Items().Add("Metric");
    Combo->Items().Insert(1, "Imperial");
    Combo->SetItemIndex(0);
    List = new TXPListBox(this);
    List->SetName("ListBox_Sides");
    List->SetParent(this);
    List->SetSorted(true);
    List->Items().Add("Top");
    List->Items().Add("Bottom");
    EndFormLoading();
  }
};

TEST(FormTranslation, EditTextsAndListItemsGivenWhileLoading) {
  InstallClassLibraryHooks();  // another test may have taken them out
  TTestDriver driver;
  uitest::TLanguageHost language(kStrings);
  language.SetLocalizedDialogs(true);
  TListsForm f;
  EXPECT_EQ(f.Edit->GetText(), "Unbenannt");
  EXPECT_EQ(f.Combo->Items().GetText(), "Metrisch\nImperial\n");
  EXPECT_EQ(f.Combo->GetText(), "Metrisch");
  // A sorted list places an item by its translation.
  EXPECT_EQ(f.List->Items().GetText(), "Oben\nUnten\n");
  f.Edit->SetText("Untitled");
  f.Combo->Items().Add("Metric");
  f.Combo->Items().Put(1, "Metric");
  EXPECT_EQ(f.Edit->GetText(), "Untitled");
  EXPECT_EQ(f.Combo->Items().GetText(), "Metrisch\nMetric\nMetric\n");
  // Kept in their own language, texts and items are not captions: nothing changes.
  language.SetLocalizedDialogs(false);
  TListsForm g;
  EXPECT_EQ(g.Edit->GetText(), "Untitled");
  EXPECT_EQ(g.Combo->Items().GetText(), "Metric\nImperial\n");
  EXPECT_EQ(g.List->Items().GetText(), "Bottom\nTop\n");
  EXPECT_EQ(g.Combo->Hint, "");
}

}  // namespace
