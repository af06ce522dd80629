// Every dialog of the module in German (the fixture's language file, with captions longer than
// the English ones): captions, column and band captions and the wizard's button captions are
// translated, and no caption is wider than its control.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "CaptionFit.h"
#include "FootprintExistsForm.h"
#include "Form_AddFile_Messages.h"
#include "Form_HelpOn.h"
#include "Form_OpenTemplate.h"
#include "Form_Patternsmith_Batch.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPExtEdits.h"
#include "XPGroups.h"
#include "XPSplitButton.h"
#include "XPTreeList.h"
#include "XPControls.h"
#include "XPWizard.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"
#include "../support/Artifacts.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

using testsupport::ArtifactPath;

// Walks depth-first, adding each child before its own children, so All ends up holding every
// control below Parent but not Parent itself; hidden controls are included and callers filter
// them.
void Collect(TWinControl& Parent, std::vector<TControl*>& All) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    All.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Collect(*w, All);
  }
}

// Only labels, XP button controls, plain buttons and XP group boxes count as drawing their
// caption; any other control, an edit say, is skipped even with a non-empty Caption.
bool DrawsCaption(TControl& C) {
  return dynamic_cast<TLabel*>(&C) || dynamic_cast<ui::TWinXPCustomButtonControl*>(&C) ||
         dynamic_cast<TButton*>(&C) || dynamic_cast<ui::TXPCustomGroupBox*>(&C);
}

// Only labels and XP button controls can report wrapping here; a plain button or a group box
// always counts as one line, so its caption is measured by width alone.
bool WordWrapped(TControl& C) {
  if (auto* l = dynamic_cast<TLabel*>(&C)) return l->WordWrap;
  if (auto* b = dynamic_cast<ui::TWinXPCustomButtonControl*>(&C)) return b->WordWrap();
  return false;
}

// Every caption shown in Form, and every column and band of its grids, fits its control: the
// text's width against the control's client width (its height, for a word-wrapped text).
void ExpectCaptionsFit(TCustomForm& Form, const std::string& What) {
  // Collect also returns controls of wizard pages not on screen; the Showing test below keeps only
  // what is visible now, so a check after Next measures the current page alone.
  std::vector<TControl*> all;
  Collect(Form, all);
  int checked = 0;
  for (TControl* c : all) {
    if (!c->Showing()) continue;
    // A grid is handled whole here and skipped by the continue below, so its own Caption is never
    // measured as a control caption.
    if (auto* grid = dynamic_cast<TdxTreeList*>(c)) {
      for (int i = 0; i < grid->ColumnCount(); ++i) {
        TdxTreeListColumn* col = grid->Columns(i);
        if (!col->Visible()) continue;
        // Six pixels of margin are added to the text's width before comparing it with the column's
        // drawn width: a 90-pixel caption needs a column at least 96 wide.
        EXPECT_LE(ui::CaptionTextWidth(*grid, col->Caption()) + 6, grid->ColumnDrawWidth(col))
            << What << ": column " << col->Name << " \"" << col->Caption() << "\"";
        ++checked;
      }
      // The band is measured only while bands are shown, against the grid's whole client width.
      if (grid->ShowBands) {
        EXPECT_LE(ui::CaptionTextWidth(*grid, grid->Band().Caption()) + 6, grid->ClientWidth())
            << What << ": band " << grid->Band().Name;
      }
      continue;
    }
    // Controls with an empty caption are skipped and not counted in checked.
    if (!DrawsCaption(*c) || c->Caption().empty()) continue;
    const std::string text = ui::DrawnCaption(c->Caption());
    // A wrapped caption may take several lines, so the height it needs at the control's client
    // width is compared with the client height instead of its width.
    if (WordWrapped(*c)) {
      EXPECT_LE(ui::WrappedTextHeight(*c, text, c->ClientWidth()), c->ClientHeight())
          << What << ": " << c->Name() << " \"" << c->Caption() << "\"";
    } else {
      EXPECT_LE(ui::CaptionTextWidth(*c, text), c->ClientWidth())
          << What << ": " << c->Name() << " \"" << c->Caption() << "\"";
    }
    // Inside its parent.
    if (c->Parent() && c->Parent() != &Form) {
      EXPECT_LE(c->Left() + c->Width(), c->Parent()->ClientWidth()) << What << ": " << c->Name() << " sticks out";
    }
    EXPECT_GE(c->Left(), 0) << What << ": " << c->Name() << " sticks out";
    ++checked;
  }
  // Fails when nothing was measured at all, so a form that was never shown cannot pass vacuously.
  EXPECT_GT(checked, 0) << What;
}

// No two controls of a parent that show a caption overlap.
void ExpectNoOverlap(TWinControl& Parent, const std::string& What) {
  // Only direct children of Parent that are visible and draw a caption are compared; nested
  // controls and edits are not.
  std::vector<TControl*> shown;
  for (int i = 0; i < Parent.ControlCount(); ++i)
    if (TControl* c = Parent.Controls(i); c->Visible() && DrawsCaption(*c)) shown.push_back(c);
  // Each pair is tested once because j starts after i: four buttons give six checks.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      TRect r;
      const TRect a = shown[i]->BoundsRect(), b = shown[j]->BoundsRect();
      // IntersectRect reports whether the two rectangles share any area; r only receives the
      // intersection and is not read.
      EXPECT_FALSE(IntersectRect(r, a, b)) << What << ": " << shown[i]->Name() << " and " << shown[j]->Name();
    }
}

// Each test gets a fresh host whose home holds the German fixture file, with the options set to
// that language and to localized dialogs; TearDown releases the host after every test.
class TranslatedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Host = std::make_unique<TAllFamiliesWizardHost>("ps-german");
    const std::string home = (Host->Dir / "home").string();
    // The language file and the options are in place before any form is constructed, since the
    // captions are read while a form loads.
    fs::create_directories(home + "/Languages");
    // Without overwrite_existing, std::filesystem::copy_file fails when the target file already
    // exists.
    fs::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/Deutsch.ini", home + "/Languages/Deutsch.ini",
                  fs::copy_options::overwrite_existing);
    pcbhost::OptionsStore& options = Host->Host->GetOptions();
    options.WriteString("Preferences", "Language", "Language", "Deutsch");
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", true);
    ui::InstallClassLibraryHooks();  // another test may have taken them out
  }
  void TearDown() override { Host.reset(); }
  // Next and Back click the wizard's buttons through the driver rather than setting the page
  // directly.
  void Next(TForm_Patternsmith& F) { Host->Driver->Click(*F.XPWizard->NextButton()); }
  void Back(TForm_Patternsmith& F) { Host->Driver->Click(*F.XPWizard->BackButton()); }
  std::unique_ptr<TAllFamiliesWizardHost> Host;
};

TEST_F(TranslatedDialogs, TheWizardItsListsAndItsButtons) {
  TForm_Patternsmith f(nullptr);
  f.Show();
  Host->Driver->ProcessMessages();
  ui::TXPWizard& w = *f.XPWizard;
  // The four caption properties, read while the form loads.
  EXPECT_EQ(w.CancelCaption(), "&Abbrechen");
  // Adjacent literals split the UTF-8 escapes from the letters after them, because a \x escape
  // takes every hex digit that follows: without the split, the "c" of "ck" would be read as part
  // of the escape.
  EXPECT_EQ(w.BackCaption(), "< &Zur\xC3\xBC" "ck");
  EXPECT_EQ(w.NextCaption(), "&Weiter >");
  EXPECT_EQ(w.FinishCaption(), "&Fertigstellen und schlie\xC3\x9F" "en");
  EXPECT_EQ(w.FinishButton()->Caption(), w.FinishCaption());
  EXPECT_EQ(w.BackButton()->Caption(), w.BackCaption());
  // The buttons keep the design's gaps and the right margin; the wide one grew to the left.
  EXPECT_EQ(w.FinishButton()->Left() + w.FinishButton()->Width(), w.Width() - 8);
  EXPECT_GT(w.FinishButton()->Width(), 75);
  EXPECT_EQ(w.NextButton()->Left() + w.NextButton()->Width(), w.FinishButton()->Left() - 10);
  EXPECT_EQ(w.BackButton()->Left() + w.BackButton()->Width(), w.NextButton()->Left());
  EXPECT_EQ(w.CancelButton()->Left() + w.CancelButton()->Width(), w.BackButton()->Left() - 9);
  ExpectCaptionsFit(f, "start page");

  // Moves from the start page to the family list.
  Next(f);
  TdxTreeList& families = *f.TreeList_FootprintTypes;
  EXPECT_EQ(families.Band().Name, "Band_ComponentTypes");
  EXPECT_EQ(families.Band().Caption(), "Bauteilfamilien");
  const std::pair<const char*, const char*> columns[] = {
      {"Column_Name", "Bezeichnung"}, {"Column_Description", "Beschreibung"},
      {"Column_IncludedPackages", "Enthaltene Geh\xC3\xA4" "usebauformen"}};
  // Asserting the count first keeps the loop below from indexing a fourth entry of columns when
  // the grid has more columns.
  ASSERT_EQ(families.ColumnCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(families.Columns(i)->Name, columns[i].first);
    EXPECT_EQ(families.Columns(i)->Caption(), columns[i].second);
  }
  ExpectCaptionsFit(f, "family choice");
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_choice_german.png"));

  // The pin lists of a SOT and of DPAK: a frame's own section and the section of the component alone.
  struct PinList {
    const char* Family;
    const char* List;
    std::vector<std::pair<const char*, const char*>> Columns;
    const char* Picture;
  };
  // Each entry gives the family to pick, the name of the list on its first page, that list's
  // expected columns in order, and the picture to render.
  const PinList lists[] = {
      {"SOT23", "TreeList_PinOrder",
       {{"Column_PinLetter", "Anschlusslage in der Zeichnung"}, {"Column_PadDesignator", "Pad-Bezeichner"}},
       "wizard_sot23_page_german.png"},
      {"DPAK", "TreeList_PinOptions",
       {{"Column_PadDesignator", "Pad-Bezeichner"}, {"Column_IsTrimmed", "Anschluss ist gek\xC3\xBCrzt"}},
       "wizard_dpak_page_german.png"},
  };
  for (const PinList& l : lists) {
    families.SetFocusedNode(families.Items(f.FamilyRow(l.Family)));
    Next(f);
    std::vector<TControl*> all;
    Collect(f, all);
    ui::TXPTreeList* list = nullptr;
    for (TControl* c : all)
      if (c->Showing() && c->Name() == l.List) list = dynamic_cast<ui::TXPTreeList*>(c);
    ASSERT_NE(list, nullptr) << l.Family;
    ASSERT_EQ(list->ColumnCount(), static_cast<int>(l.Columns.size()));
    for (size_t i = 0; i < l.Columns.size(); ++i) {
      EXPECT_EQ(list->Columns(static_cast<int>(i))->Name, l.Columns[i].first) << l.Family;
      EXPECT_EQ(list->Columns(static_cast<int>(i))->Caption(), l.Columns[i].second) << l.Family;
    }
    ExpectCaptionsFit(f, l.Family);
    TTestDriver::RenderToPNG(f, ArtifactPath(l.Picture));
    // Back returns to the family list, so the next iteration can focus another family in the same
    // tree list.
    Back(f);
  }
  // At most 12 steps, so a destination page that is never reached ends the loop and the ASSERT
  // below reports it.
  for (int i = 0; i < 12 && w.CurrentPage() != f.DestinationPageIndex(); ++i) Next(f);
  ASSERT_EQ(w.CurrentPage(), f.DestinationPageIndex());
  EXPECT_EQ(f.RadioButton_ExistingPcbLib->Caption(), "Vorhandene PcbLib-Datei aus dem Dateisystem");
  ExpectCaptionsFit(f, "destination");
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_destination_german_fitted.png"));
  f.Hide();
}

TEST_F(TranslatedDialogs, TheBatchDialogAndItsSideDialogs) {
  {
    TForm_PatternsmithBatch f(nullptr);
    // The least client width the translated dialog may have, checked after the layout.
    const int designed = 642;
    f.Show();
    Host->Driver->ProcessMessages();
    const std::vector<std::pair<TControl*, std::string>> captions = {
        {f.Button_AddFiles, "Dateien hinzuf\xC3\xBCgen"},
        {f.Button_RemoveFiles, "Dateien entfernen"},
        {f.Button_HelpOn, "Hilfe zum Bauteiltyp..."},
        {f.Label_OutputFolder, "Ausgabeordner f\xC3\xBCr die erzeugten Bibliotheken"},
        {f.CheckBox_OpenGeneratedPcbLibs, "Die erzeugten PcbLib-Dateien nach Abschluss im Editor \xC3\xB6" "ffnen"},
        {f.Label1, "Verarbeitung l\xC3\xA4uft"},
    };
    // The control's name is streamed with each failure so a mismatch can be traced to its control.
    for (const auto& [control, text] : captions) EXPECT_EQ(control->Caption(), text) << control->Name();
    EXPECT_EQ(f.Column_PackageType->Caption(), "Geh\xC3\xA4usetyp des Bauteils");
    EXPECT_EQ(f.Column_FileName->Caption(), "Dateiname");
    ExpectCaptionsFit(f, "batch dialog");
    ExpectNoOverlap(*f.Panel_Main, "batch dialog");
    // The file buttons grew to the left and keep to the right edge, six pixels apart.
    EXPECT_EQ(f.Button_RemoveFiles->Left() + f.Button_RemoveFiles->Width(), f.Panel_Main->ClientWidth() - 8);
    EXPECT_EQ(f.Button_AddFiles->Left() + f.Button_AddFiles->Width(), f.Button_RemoveFiles->Left() - 6);
    EXPECT_GE(f.ClientWidth(), designed);
    TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_german.png"));
    f.Hide();
  }
  {
    TForm_AddFileMessages m(nullptr);
    // The message is added before Show, so the list holds a row while its captions are measured.
    m.AddMessage("SOIC.csv", "Fatal Error: This file has already been added");
    m.Show();
    EXPECT_EQ(m.Column_FileName->Caption(), "Dateiname");
    EXPECT_EQ(m.Column_Message->Caption(), "Meldung");
    ExpectCaptionsFit(m, "messages dialog");
    TTestDriver::RenderToPNG(m, ArtifactPath("batch_messages_german.png"));
    m.Hide();
  }
  // Kind 0 builds the template form and kind 1 the help form; both are used through
  // TPackageTypeChoiceForm, so one set of expectations covers both, and each form's own caption
  // labels its failures.
  for (int kind = 0; kind < 2; ++kind) {
    std::unique_ptr<TPackageTypeChoiceForm> t;
    if (kind == 0) t = std::make_unique<TOpenTemplateForm>(nullptr);
    else t = std::make_unique<THelpOnForm>(nullptr);
    t->AddItem("SOIC");
    t->Show();
    EXPECT_EQ(t->CancelBtn->Caption(), "Abbrechen");
    EXPECT_EQ(t->TeThemeGroupBox1->Caption(), "Art der Vorlage");
    ExpectCaptionsFit(*t, t->Caption());
    t->Hide();
  }
}

// Captions the batch dialog sets after it loaded are translated as the ones it loads: the run's
// button reads the translation of "Stop" during a run and of "Start" after it, and the library
// layouts read the footprint mode's; with dialogs in their own language each keeps its text and
// has the translation as its hint.
TEST_F(TranslatedDialogs, CaptionsTheBatchDialogSetsAfterLoading) {
  // Localized expects German captions throughout; not localized expects the English captions, with
  // the German ones as hints.
  const struct {
    bool Localized;
    const char *During, *After, *PerInputFile;
  } cases[] = {
      {true, "Anhalten", "Starten", "Eine PcbLib-Datei je Hersteller in Herstellerordnern erzeugen"},
      {false, "Stop", "Start", "Generate single PcbLib files per manufacturer in manufacturer folders"},
  };
  const fs::path in = Host->Dir / "in";
  fs::create_directories(in);
  // One copy of the example input serves both runs; out1 and out2 keep the runs' output folders
  // apart.
  fs::copy_file(std::string(PS_SOURCE_DIR) + "/examples/SOIC.csv", in / "SOIC.csv");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Localized ? "localized" : "in their own language");
    // The option is written before the form is constructed, so each iteration's form loads with
    // its own setting.
    Host->Host->GetOptions().WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", c.Localized);
    TForm_PatternsmithBatch f(nullptr);
    f.Show();
    Host->Driver->ProcessMessages();
    EXPECT_EQ(f.RadioButton_PcbLibPerInputFile->Caption(), c.PerInputFile);
    if (!c.Localized) {
      EXPECT_EQ(f.RadioButton_PcbLibPerInputFile->Hint, "Eine PcbLib-Datei je Hersteller in Herstellerordnern erzeugen");
    }
    ASSERT_TRUE(f.AddFile((in / "SOIC.csv").string()));
    f.DirectoryEdit_OutputFolder->SetText((Host->Dir / (c.Localized ? "out1" : "out2")).string() + "/");
    f.CheckBox_OpenReport->SetChecked(false);
    std::string during, duringHint;
    // The callback may fire many times; it records the button's caption and hint only at the first
    // call while Running is set, and a non-empty during marks them as recorded.
    f.OnProgressShown = [&] {
      if (!f.Running || !during.empty()) return;
      during = f.Button_StartStop->Caption();
      duringHint = f.Button_StartStop->Hint;
    };
    Host->Driver->Click(*f.Button_StartStop);
    // These checks read the state after Click returns, so they rely on the run having finished by
    // then; BatchRan shows that it ran.
    EXPECT_TRUE(f.BatchRan);
    EXPECT_EQ(during, c.During);
    EXPECT_EQ(f.Button_StartStop->Caption(), c.After);
    // The fit is checked only for the German captions; in the other case the hints carry the
    // translations.
    if (c.Localized) {
      ExpectCaptionsFit(f, "batch dialog after a run");
    } else {
      EXPECT_EQ(duringHint, "Anhalten");
      EXPECT_EQ(f.Button_StartStop->Hint, "Starten");
    }
    f.Hide();
  }
}

TEST_F(TranslatedDialogs, TheFootprintExistsDialogAndAMessageBox) {
  TForm_FootprintExists d(nullptr);
  d.FootprintName = "SOIC127P600X175-8N";
  d.LibraryPath = "/tmp/Library.PcbLib";
  // The least width the dialog would have with short captions; the check below requires it to grow
  // past this.
  const int designed = 567;
  d.Show();
  EXPECT_EQ(d.Button_Cancel->Caption(), "Abbrechen, nichts bauen");
  EXPECT_EQ(d.Button_OK->Caption(), "\xC3\x9C" "bernehmen");
  ExpectCaptionsFit(d, "footprint exists");
  // Compares the children of the buttons' parent, not the whole dialog.
  ExpectNoOverlap(*d.Button_OK->Parent(), "footprint exists");
  // The row of buttons ran out of room: the dialog widened.
  EXPECT_GT(d.ClientWidth(), designed);
  TTestDriver::RenderToPNG(d, ArtifactPath("footprint_exists_german.png"));
  d.Hide();
  // A dialog made by the framework with an English text; unique_ptr owns it and deletes it at the
  // end of the test.
  std::unique_ptr<TMessageForm> box(
      CreateMessageDialog("The footprint name is blank. Please enter a footprint name.", TMsgDlgType::mtWarning, mbOK,
                          "IPC Patternsmith"));
  box->Show();
  ExpectCaptionsFit(*box, "message box");
  box->Hide();
}

// No two shown controls of a parent overlap, and each lies inside its parent.
void ExpectApartAndInside(TWinControl& Parent, const std::string& What) {
  // Unlike ExpectNoOverlap, every visible child without alignment is compared, not only those that
  // draw a caption; aligned children fill their edges and are left out.
  std::vector<TControl*> shown;
  for (int i = 0; i < Parent.ControlCount(); ++i)
    if (TControl* c = Parent.Controls(i); c->Visible() && c->Align() == TAlign::alNone) shown.push_back(c);
  const TRect client = Parent.ClientRect();
  for (size_t i = 0; i < shown.size(); ++i) {
    TRect r;
    const TRect a = shown[i]->BoundsRect();
    // A control lies inside only if its intersection with the client area equals its own bounds:
    // bounds (10,10)-(110,30) in a client 100 wide intersect to (10,10)-(100,30), which differs,
    // so it fails.
    EXPECT_TRUE(IntersectRect(r, a, client) && r == a) << What << ": " << shown[i]->Name() << " outside "
                                                       << Parent.Name();
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(IntersectRect(r, a, shown[j]->BoundsRect())) << What << ": " << shown[i]->Name() << " and "
                                                                << shown[j]->Name();
  }
}

// The batch dialog in the dialogs' German and in the Finnish-like language of long words, in
// each footprint mode and through a run: every caption fits, the captions it sets after loading
// (the mode's library layouts, "Stop" during the run and "Start" after it) included, and no
// control comes to lie under another (the run's button beside the progress bar, not over it).
TEST(TranslatedBatchDialog, EveryCaptionFitsInEachModeAndThroughARun) {
  // Each language gives the captions expected on the run's button during the run and after it.
  const struct {
    const char* Language;
    const char *Stop, *Start;
  } languages[] = {{"Deutsch", "Anhalten", "Starten"},
                   {"Suomi", "Pys\xC3\xA4yt\xC3\xA4 er\xC3\xA4" "ajo", "K\xC3\xA4ynnist\xC3\xA4 er\xC3\xA4" "ajo"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    // Each language gets its own host, so its options and language file do not carry over to the
    // next language.
    TAllFamiliesWizardHost host("ps-batch-lang");
    const std::string home = (host.Dir / "home").string();
    fs::create_directories(home + "/Languages");
    fs::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/" + l.Language + ".ini",
                  home + "/Languages/" + l.Language + ".ini");
    pcbhost::OptionsStore& options = host.Host->GetOptions();
    options.WriteString("Preferences", "Language", "Language", l.Language);
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", true);
    ui::InstallClassLibraryHooks();  // another test may have taken them out
    // Each of the three modes is set before Show, so the dialog is laid out and measured in that
    // mode.
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE("mode " + std::to_string(mode));
      TForm_PatternsmithBatch f(nullptr);
      f.SetFootprintMode(mode);
      f.Show();
      host.Driver->ProcessMessages();
      // Fails when the radio button's hint equals its caption.
      EXPECT_NE(f.RadioButton_PcbLibPerPackage->Hint, f.RadioButton_PcbLibPerPackage->Caption());
      ExpectCaptionsFit(f, "batch dialog");
      ExpectApartAndInside(*f.Panel_Main, "batch dialog");
      ExpectApartAndInside(*f.Panel_Bottom, "batch dialog");
      TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_" + std::string(l.Language) + "_mode" +
                                               std::to_string(mode) + ".png"));
      f.Hide();
    }
    const fs::path in = host.Dir / "in";
    fs::create_directories(in);
    fs::copy_file(std::string(PS_SOURCE_DIR) + "/examples/SOIC.csv", in / "SOIC.csv");
    TForm_PatternsmithBatch f(nullptr);
    f.Show();
    host.Driver->ProcessMessages();
    ASSERT_TRUE(f.AddFile((in / "SOIC.csv").string()));
    f.DirectoryEdit_OutputFolder->SetText((host.Dir / "out").string() + "/");
    f.CheckBox_OpenReport->SetChecked(false);
    std::string during;
    // The checks inside the callback measure the dialog while the run is in progress, once, at the
    // first call while Running is set.
    f.OnProgressShown = [&] {
      if (!f.Running || !during.empty()) return;
      during = f.Button_StartStop->Caption();
      ExpectCaptionsFit(f, "batch dialog during a run");
      ExpectApartAndInside(*f.Panel_Main, "batch dialog during a run");
      TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_" + std::string(l.Language) + "_running.png"));
    };
    host.Driver->Click(*f.Button_StartStop);
    EXPECT_TRUE(f.BatchRan);
    EXPECT_EQ(during, l.Stop);
    EXPECT_EQ(f.Button_StartStop->Caption(), l.Start);
    // The button's caption has changed since the run started, so the layout is measured again
    // after the run.
    ExpectCaptionsFit(f, "batch dialog after a run");
    ExpectApartAndInside(*f.Panel_Main, "batch dialog after a run");
    TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_" + std::string(l.Language) + "_after_run.png"));
    f.Hide();
  }
}

}  // namespace
