// Strings a form is given while it loads pass the host's translation: captions, hints, the
// wizard's button captions (under its caption properties or as its buttons' captions), its page
// captions and instructions, and the captions of a grid's named columns and band; with localized
// dialogs off, a caption's translation becomes the control's hint instead.
#include <gtest/gtest.h>

#include <functional>

#include "LanguageHost.h"
#include "Rt_forms.h"
#include "Ui4Support.h"
#include "WinXPButtons.h"
#include "vcl/TreeList.h"

using namespace vcl;
using namespace ui;

namespace {

const char kStrings[] =
    "[Form_Sample]\n"
    "Caption.'Package Options'=Bauteiloptionen\n"
    "[Form_Sample.CheckBox_Silkscreen]\n"
    "Caption.'Add silkscreen'=Best\xC3\xBC" "ckungsdruck\n"
    "[Form_Sample.Button_Browse]\n"
    "Hint.'Browse for a library'=Nach einer Bibliothek suchen\n"
    "[Form_Sample.XPWizard]\n"
    "PageCaptions.'Welcome'=Willkommen\n"
    "PageInstructions.'Follow the steps.'=Folgen Sie den Schritten.\n"
    "FinishCaption.'&Finish'=&Fertig\n"
    "BackCaption.'< &Back'=< &Zur\xC3\xBC" "ck\n"
    "[Form_Sample.Button_Back]\n"
    "Caption.'< &Back'=< Zur\xC3\xBC" "ck (Knopf)\n"
    "[Form_Sample.Column_Pin]\n"
    "Caption.'Pin'=Anschluss\n"
    "[Form_Sample.Band_Pins]\n"
    "Caption.'Pins'=Anschl\xC3\xBC" "sse\n"
    "[Column_Late]\n"
    "Caption.'Late'=Sp\xC3\xA4t\n"
    "[Button_Next]\n"
    "Caption.'&Next >'=&Weiter >\n"
    "[Form_Sample.Button_Cancel]\n"
    "Caption.'&Cancel'=&Abbrechen\n";

class TForm_Sample : public TForm {
 public:
  TXPCheckBox* Check = nullptr;
  TXPBitBtn* Browse = nullptr;
  TXPWizard* Wizard = nullptr;
  TXPPageControl* Pages = nullptr;
  TdxTreeList* Grid = nullptr;
  TdxTreeListColumn *Pin = nullptr, *Unnamed = nullptr, *Late = nullptr;
  std::string ClassName() const override { return "TForm_Sample"; }
  TForm_Sample() : TForm(nullptr) {
    BeginFormLoading();
    SetName("Form_Sample");
    SetCaption("Package Options");
    SetBounds(40, 40, 560, 360);
    Pages = new TXPPageControl(this);
    Pages->SetName("Pages");
    Pages->SetParent(this);
    for (int i = 0; i < 2; ++i) (new TXPTabSheet(this))->SetPageControl(Pages);
    Wizard = new TXPWizard(this);
    Wizard->SetName("XPWizard");
    Wizard->SetParent(this);
    Wizard->SetAlign(TAlign::alClient);
    Wizard->SetPageControl(Pages);
    Wizard->SetNextCaption("&Next >");  // Cancel keeps the wizard's own
    Wizard->SetBackCaption("< &Back");
    Wizard->SetFinishCaption("&Finish");
    Wizard->PageCaptions().Add("Welcome");
    Wizard->PageCaptions().Add("Done");
    Wizard->PageInstructions().Add("Follow the steps.");
    Check = new TXPCheckBox(this);
    Check->SetName("CheckBox_Silkscreen");
    Check->SetParent(Pages->GetPage(0));
    Check->SetBounds(10, 10, 200, 17);
    Check->SetCaption("Add silkscreen");
    Browse = new TXPBitBtn(this);
    Browse->SetName("Button_Browse");
    Browse->SetParent(Pages->GetPage(0));
    Browse->SetBounds(10, 40, 25, 23);
    Browse->SetCaption("...");
    Browse->SetHint("Browse for a library");
    Grid = new TdxTreeList(this);
    Grid->SetName("TreeList_Pins");
    Grid->SetParent(Pages->GetPage(0));
    Grid->SetBounds(10, 70, 300, 100);
    Grid->ShowBands = true;
    Grid->Band().Name = "Band_Pins";
    Grid->Band().SetCaption("Pins");
    Pin = Grid->CreateColumn();
    Pin->Name = "Column_Pin";
    Pin->SetCaption("Pin");
    Unnamed = Grid->CreateColumn();
    Unnamed->SetCaption("Pin");
    Late = Grid->CreateColumn();
    Late->Name = "Column_Late";
    EndFormLoading();
  }
};

TEST(FormTranslation, EveryKindOfStringGivenWhileLoadingIsTranslatedOrBecomesAHint) {
  InstallClassLibraryHooks();  // another test may have taken them out
  TTestDriver driver;
  uitest::TLanguageHost language(kStrings);
  using TPick = TControl* (*)(TForm_Sample&);
  struct Case {
    const char* What;
    TPick Control;
    bool Hint;  // the string is the control's hint, not its caption
    std::string On, Off, OffHint;
  };
  const Case cases[] = {
      {"form caption", [](TForm_Sample& F) -> TControl* { return &F; }, false, "Bauteiloptionen", "Package Options",
       "Bauteiloptionen"},
      {"check box", [](TForm_Sample& F) -> TControl* { return F.Check; }, false, "Best\xC3\xBC" "ckungsdruck",
       "Add silkscreen", "Best\xC3\xBC" "ckungsdruck"},
      {"hint", [](TForm_Sample& F) -> TControl* { return F.Browse; }, true, "Nach einer Bibliothek suchen",
       "Browse for a library", "Browse for a library"},
      {"Next, set by the form", [](TForm_Sample& F) -> TControl* { return F.Wizard->NextButton(); }, false, "&Weiter >",
       "&Next >", "&Weiter >"},
      {"Cancel, the wizard's own", [](TForm_Sample& F) -> TControl* { return F.Wizard->CancelButton(); }, false,
       "&Abbrechen", "&Cancel", "&Abbrechen"},
      {"Back: its property's key before its button's", [](TForm_Sample& F) -> TControl* { return F.Wizard->BackButton(); },
       false, "< &Zur\xC3\xBC" "ck", "< &Back", "< Zur\xC3\xBC" "ck (Knopf)"},
      {"Finish, by its property", [](TForm_Sample& F) -> TControl* { return F.Wizard->FinishButton(); }, false,
       "&Fertig", "&Finish", ""},
      {"page caption", [](TForm_Sample& F) -> TControl* { return F.Wizard->CaptionLabel(); }, false, "Willkommen",
       "Welcome", ""},
      {"page instructions", [](TForm_Sample& F) -> TControl* { return F.Wizard->InstructionLabel(); }, false,
       "Folgen Sie den Schritten.", "Follow the steps.", ""},
  };
  for (bool localized : {true, false}) {
    language.SetLocalizedDialogs(localized);
    TForm_Sample f;
    f.Show();
    // Moving on and back recomputes the wizard's texts from what it loaded.
    f.Wizard->MovePage(1);
    f.Wizard->MovePage(-1);
    for (const Case& c : cases) {
      TControl* control = c.Control(f);
      EXPECT_EQ(c.Hint ? control->Hint : control->Caption(), localized ? c.On : c.Off)
          << c.What << (localized ? ", localized" : "");
      if (!localized) { EXPECT_EQ(control->Hint, c.OffHint) << c.What; }
    }
    if (localized) TTestDriver::RenderToPNG(f, uitest::ArtifactPath("form_translated_while_loading.png"));
    EXPECT_EQ(f.Wizard->FinishCaption(), localized ? "&Fertig" : "&Finish");
    // Columns and the band under their names; a column without a name keeps its caption, and
    // with dialogs in their own language so do all (they have no hint).
    EXPECT_EQ(f.Pin->Caption(), localized ? "Anschluss" : "Pin");
    EXPECT_EQ(f.Grid->Band().Caption(), localized ? "Anschl\xC3\xBC" "sse" : "Pins");
    EXPECT_EQ(f.Unnamed->Caption(), "Pin");
    // Strings given after loading are the form's own business: a caption it sets itself is
    // looked up as the ones it loaded when it asks for that.
    f.Check->SetCaption("Add silkscreen");
    EXPECT_EQ(f.Check->Caption(), "Add silkscreen");
    f.Check->Hint.clear();
    SetTranslatedCaption(*f.Check, "Add silkscreen");
    EXPECT_EQ(f.Check->Caption(), localized ? "Best\xC3\xBC" "ckungsdruck" : "Add silkscreen");
    EXPECT_EQ(f.Check->Hint, localized ? "" : "Best\xC3\xBC" "ckungsdruck");
    // One without a translation keeps its text; the hint that was the old caption's goes with it.
    SetTranslatedCaption(*f.Check, "Remove silkscreen");
    EXPECT_EQ(f.Check->Caption(), "Remove silkscreen");
    EXPECT_EQ(f.Check->Hint, "");
    f.Late->SetCaption("Late");
    EXPECT_EQ(f.Late->Caption(), "Late");
  }
}

}  // namespace
