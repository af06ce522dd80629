// What the real wizard says when it refuses what was typed for a reason beyond one edit: pads
// that would overlap name the captions, values and pages of the fields that make them overlap;
// QFN's bar page refuses bars without a size.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorLibrary.h"
#include "WizardTest.h"
#include "FootprintGenerator_QFN.h"
#include "PackagePage.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_PCB.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

const std::string InvalidData = "Invalid data on page, please review it...\r\n";

class WizardCauses : public TWizardTest {
 protected:
  WizardCauses() : TWizardTest("ps-causes") {}
  void Finish() { Driver->Click(*Form->XPWizard->FinishButton()); }
  // Next until the page of that title is shown.
  void NextTo(const std::string& Title) {
    for (int step = 0; step < Form->PageCount(); ++step) {
      if (Form->XPWizard->CaptionLabel()->Caption() == Title) return;
      const int page = Form->ActivePageIndex();
      Next();
      ASSERT_NE(Form->ActivePageIndex(), page) << "refused before " << Title;
    }
    FAIL() << "no page " << Title;
  }
  TFrame* Shown() const { return Form->FamilyFrame(Form->ActivePageIndex()); }
  TControl* OnPage(const std::string& Name) {
    auto* page = dynamic_cast<TPackagePage*>(Shown());
    TControl* c = page ? page->Control(Name) : nullptr;
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
  void TypeAndTab(const std::string& Name, const std::string& Text) {
    auto* e = dynamic_cast<ui::TCustomXPEdit*>(OnPage(Name));
    ASSERT_NE(e, nullptr) << Name;
    Driver->Click(*e);
    e->SelectAll();
    Driver->Type(Text);
    Driver->PressKey(VK_TAB);
  }
  void Click(const std::string& Name) {
    TControl* c = OnPage(Name);
    ASSERT_NE(c, nullptr);
    Driver->Click(*c);
  }
  // Answers the next message with OK and keeps its text.
  void AnswerMessage() {
    Driver->OnNextModal([this](TCustomForm& F) {
      auto* m = dynamic_cast<TMessageForm*>(&F);
      ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
      Messages.push_back(m->Message->Caption());
      F.SetModalResult(mrOk);
    });
  }
  // Finish, answered: the one message it shows; the wizard stays on the page.
  std::string RefusalOfFinish() {
    TFrame* page = Shown();
    Messages.clear();
    AnswerMessage();
    Finish();
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(Form->ModalResult(), mrNone);
    return Messages.size() == 1 ? Messages[0] : "messages: " + std::to_string(Messages.size());
  }

  std::vector<std::string> Messages;
};

}  // namespace

// Leads as wide as the pitch, typed on the first page: Finish on a later page names the edits by
// their captions, with the values and the page they are on; the pad width they make is said
// beside them, and SOIC's own pitch by its size. The same for a pad width typed on the
// footprint page.
TEST_F(WizardCauses, OverlappingPadsNameTheFieldsTheirPagesAndValues) {
  Open("SOIC");
  TypeAndTab("ecBmin", "1.3");
  TypeAndTab("ecBmax", "1.4");
  NextTo("SOIC Footprint Dimensions");
  EXPECT_EQ(RefusalOfFinish(),
            InvalidData +
                "Pads \"1\" and \"2\" would overlap: Lead Width Range (B) 1.3mm to 1.4mm on page "
                "\"SOIC Package Dimensions\" (pad width 1.5mm) against pitch 1.27mm");
  Close();

  Open("SOIC");
  NextTo("SOIC Footprint Dimensions");
  Click("checkbox_Footprint");
  TypeAndTab("ecFootprint_X1", "1.3");
  EXPECT_EQ(RefusalOfFinish(),
            InvalidData + "Pads \"1\" and \"2\" would overlap: X 1.3mm on page \"SOIC Footprint Dimensions\" against "
                          "pitch 1.27mm");
  // Nothing was built.
  for (const auto& e : fs::directory_iterator(Dir)) EXPECT_NE(e.path().extension(), ".PcbLib") << e.path();
}

// The same refusal at Finish on the destination and the finish page: in the wizard's own warning
// box, worded as on the family page, and the wizard stays on the page it was on. Nothing is
// built, on any page, into a new library or into one the user has.
TEST_F(WizardCauses, FinishRefusesOverlappingPadsAlikeOnEveryPage) {
  const std::string why = InvalidData +
                          "Pads \"1\" and \"2\" would overlap: Lead Width Range (B) 1.3mm to 1.4mm on page "
                          "\"SOIC Package Dimensions\" (pad width 1.5mm) against pitch 1.27mm";
  const fs::path existing = Dir / "Mine.PcbLib";
  IPtr<IServerDocument> doc;
  ASSERT_EQ(Wizard.Host->Client()->OpenDocument("PCBLIB", existing.string(), doc.put()), S_OK);
  ASSERT_EQ(Wizard.Host->Client()->SaveDocument(doc.get()), S_OK);
  ASSERT_EQ(Wizard.Host->Client()->CloseDocument(doc.get()), S_OK);
  for (const bool intoExisting : {false, true}) {
    SCOPED_TRACE(intoExisting ? "existing library" : "new library");
    Open("SOIC");
    TypeAndTab("ecBmin", "1.3");
    TypeAndTab("ecBmax", "1.4");
    NextTo("Footprint Destination");
    if (intoExisting) {
      Driver->Click(*Form->RadioButton_ExistingPcbLib);
      Form->Edit_ExistingPcbLib->SetText(existing.string());
    }
    for (int step = 0; step < 2; ++step) {
      const std::string page = Form->XPWizard->CaptionLabel()->Caption();
      SCOPED_TRACE(page);
      const int index = Form->ActivePageIndex();
      std::string caption;
      TMsgDlgType type = TMsgDlgType::mtCustom;
      Messages.clear();
      Driver->OnNextModal([&](TCustomForm& F) {
        auto* m = dynamic_cast<TMessageForm*>(&F);
        ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
        caption = F.Caption();
        type = m->DlgType;
        Messages.push_back(m->Message->Caption());
        Driver->PressKey(VK_ESCAPE);
      });
      Finish();
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_EQ(Messages[0], why);
      EXPECT_EQ(caption, "IPC Patternsmith");
      EXPECT_EQ(type, TMsgDlgType::mtWarning);
      EXPECT_EQ(Form->ActivePageIndex(), index);
      EXPECT_EQ(Form->ModalResult(), mrNone);
      Next();
    }
    if (intoExisting) {
      EXPECT_EQ(ComponentsOf(existing), std::vector<std::string>{"PCBComponent_1"});
    }
    Close();
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(Dir))
    if (e.path().extension() == ".PcbLib") files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Mine.PcbLib"});
}

// Other families and other ways lands meet, typed on their pages: DPAK's captions for what the
// lists call B1 (a pin left out between the lands), QFN's thermal land sized by the ground bars
// against a power bar and two bars on one centre, a chip's terminals against its body; pads that
// fillet goals typed leave without a size, named by the goals, and pads the fields typed leave
// without one (against goals the family takes from its table), named by those fields alone;
// Finish on a later page.
TEST_F(WizardCauses, EachFamilyNamesItsOwnCaptions) {
  struct Step {
    const char* Page;  // the page title it is typed on
    const char* Control;
    const char* Text;  // empty: a click
  };
  struct Case {
    const char* Family;
    std::vector<Step> Steps;
    const char* FinishOn;
    const char* Why;
  } cases[] = {
      {"DPAK",
       {{"DPAK Package Pin Dimensions", "ecBmin", "4.6"}, {"DPAK Package Pin Dimensions", "ecBmax", "4.7"}},
       "DPAK Footprint Dimensions",
       "Pads \"1\" and \"3\" would overlap: Lead Width Range (B1) 4.6mm to 4.7mm on page \"DPAK Package Pin "
       "Dimensions\" (pad width 4.85mm) against Pitch (e) 2.28mm on page \"DPAK Package Pin Dimensions\" (pad spacing "
       "4.56mm)"},
      {"QFN",
       {{"QFN Package Power Pad Dimensions", "checkbox_PowerBars", ""},
        {"QFN Package Power Pad Dimensions", "ecL2", "0.3"},
        {"QFN Package Power Pad Dimensions", "ecB2", "2"},
        {"QFN Package Power Pad Dimensions", "ecB4", "1.6"},
        {"QFN Package Power Pad Dimensions", "ecB3", "1"},
        {"QFN Package Power Pad Dimensions", "ecB5", "1"},
        {"QFN Package Power Pad Dimensions", "ecG3Min", "0.7"},
        {"QFN Package Power Pad Dimensions", "ecG5Min", "0.7"},
        {"QFN Package Power Pad Dimensions", "ecG4Min", "1.5"},
        {"QFN Package Power Pad Dimensions", "ecG6Min", "1.5"}},
       "QFN Silkscreen Dimensions",
       "Pads \"21\" and \"23\" would overlap: L2 0.3mm and G6 1.5mm on page \"QFN Package Power Pad Dimensions\" "
       "against G5 0.7mm on page \"QFN Package Power Pad Dimensions\""},
      // The bars beside the rows both 0 off the centre: two of them on one centre.
      {"QFN",
       {{"QFN Package Power Pad Dimensions", "checkbox_PowerBars", ""},
        {"QFN Package Power Pad Dimensions", "ecL2", "0.1"},
        {"QFN Package Power Pad Dimensions", "ecB2", "0.3"},
        {"QFN Package Power Pad Dimensions", "ecB3", "0.3"},
        {"QFN Package Power Pad Dimensions", "ecB4", "0.3"},
        {"QFN Package Power Pad Dimensions", "ecB5", "0.3"},
        {"QFN Package Power Pad Dimensions", "ecG3Min", "1.7"},
        {"QFN Package Power Pad Dimensions", "ecG4Min", "0"},
        {"QFN Package Power Pad Dimensions", "ecG5Min", "0"},
        {"QFN Package Power Pad Dimensions", "ecG6Min", "0"}},
       "QFN Silkscreen Dimensions",
       "Pads \"21\" and \"22\" would overlap: L2 0.1mm on page \"QFN Package Power Pad Dimensions\" against G5 0mm "
       "and G6 0mm on page \"QFN Package Power Pad Dimensions\""},
      // Fillet goals typed far below 0 leave the pads no size: the goals are named, not the leads.
      {"SOIC",
       {{"SOIC Solder Fillets", "checkbox_Fillets", ""},
        {"SOIC Solder Fillets", "ecJTmin", "-3"},
        {"SOIC Solder Fillets", "ecJHmin", "-3"}},
       "SOIC Silkscreen Dimensions",
       "Pad \"1\" (0.6 x -4.4 mm) would have a size of 0 or less (and 15 more): Toe Fillet (JT Min) -3mm and Heel "
       "Fillet (JH Min) -3mm on page \"SOIC Solder Fillets\""},
      {"QFN",
       {{"QFN Solder Fillets", "checkbox_Fillets", ""}, {"QFN Solder Fillets", "ecJSmin", "-1"}},
       "QFN Footprint Description",
       "Pad \"1\" (-1.65 x 1.05 mm) would have a size of 0 or less (and 13 more): Side Fillet (JS Min) -1mm on page "
       "\"QFN Solder Fillets\""},
      // Goals the family takes from its table are not the person's: the fields typed are named.
      {"QFN",
       {{"QFN Package Pin Dimensions", "ecBmin", "0.001"}, {"QFN Package Pin Dimensions", "ecBmax", "0.001"}},
       "QFN Footprint Description",
       "Pad \"1\" (0 x 1.05 mm) would have a size of 0 or less (and 13 more): Lead Width Range (B) 0.001mm to 0.001mm "
       "on page \"QFN Package Pin Dimensions\""},
      // SOT89's centre lead, whose land ends where the tab's begins.
      {"SOT89",
       {{"SOT89 Package Pin Dimensions", "ecHmin", "0.2"}, {"SOT89 Package Pin Dimensions", "ecHmax", "0.2"}},
       "SOT89 Footprint Description",
       "Pad \"2\" (0.6 x -2.1 mm) would have a size of 0 or less: Lead Span Range (H) 0.2mm to 0.2mm and Tab Length "
       "Range (H1) 2.6mm to 2.85mm on page \"SOT89 Package Pin Dimensions\""},
      {"QFN-2ROW", {{"QFN-2ROW Package Pin Dimensions", "ecPitch1", "0.1"}}, "QFN-2ROW Footprint Description",
       "Pad \"73\" (0.3 x -0.82 mm) would have a size of 0 or less (and 55 more): Lead Length Range (L) 0.4mm to "
       "0.6mm and Row Pitch (e1) 0.1mm on page \"QFN-2ROW Package Pin Dimensions\""},
      {"CHIP",
       {{"Chip Component Package Dimensions", "ecTmin", "0.5"}, {"Chip Component Package Dimensions", "ecTmax", "0.6"}},
       "Chip Component Footprint Description",
       "Pads \"1\" and \"2\" would overlap: Bandwidth Range (T) 0.5mm to 0.6mm on page \"Chip Component Package "
       "Dimensions\" (pad length 1.1mm) against Body Length Range (L) 0.9mm to 1.1mm on page \"Chip Component Package "
       "Dimensions\" (pad spacing 0.9mm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Family);
    Open(c.Family);
    for (const Step& st : c.Steps) {
      NextTo(st.Page);
      if (*st.Text)
        TypeAndTab(st.Control, st.Text);
      else
        Click(st.Control);
    }
    NextTo(c.FinishOn);
    EXPECT_EQ(RefusalOfFinish(), InvalidData + c.Why);
    Close();
  }
}

// "Add Power and Ground Bars" with bars of no size: Next refuses the page naming the first such
// size by its caption (the sizes of 0 the edits start with are typed over without a word); a
// size below 0 is refused as its edit is left; a spacing of 0 stays fine, and without bars the
// sizes of 0 stay as they are.
TEST_F(WizardCauses, TheBarPageRefusesBarsWithoutASize) {
  Open("QFN");
  NextTo("QFN Package Power Pad Dimensions");
  Click("checkbox_PowerBars");
  TFrame* page = Shown();
  Messages.clear();
  AnswerMessage();
  Next();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], InvalidData + "L2: 0mm is not above 0");
  EXPECT_EQ(Shown(), page);
  EXPECT_EQ(Form->ActiveControl(), OnPage("ecL2"));

  for (const char* name : {"ecL2", "ecB2", "ecB3"}) TypeAndTab(name, "0.3");
  EXPECT_EQ(Messages.size(), 1u);
  AnswerMessage();
  Next();
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], InvalidData + "B4: 0mm is not above 0");
  AnswerMessage();
  TypeAndTab("ecB5", "-1");
  ASSERT_EQ(Messages.size(), 3u);
  EXPECT_EQ(Messages[2], InvalidData + "B5: -1mm is below 0");
  EXPECT_EQ(Form->ActiveControl(), OnPage("ecB5"));
  TypeAndTab("ecB5", "0.3");
  TypeAndTab("ecB4", "0.3");
  TypeAndTab("ecG3Min", "0");
  Next();
  EXPECT_NE(Shown(), page);
  EXPECT_EQ(Messages.size(), 3u);
  Close();

  Open("QFN");
  NextTo("QFN Package Power Pad Dimensions");
  auto* bars = dynamic_cast<ui::TXPCheckBox*>(OnPage("checkbox_PowerBars"));
  ASSERT_NE(bars, nullptr);
  EXPECT_FALSE(bars->Checked());
  const int seen = Driver->ModalLoopsSeen();
  Next();
  EXPECT_NE(Form->ActivePageIndex(), 0);
  EXPECT_EQ(Driver->ModalLoopsSeen(), seen);
}

// Edits of one page under one caption are named with the group they stand in, the words a person
// sees above them: the line widths of the courtyard and the assembly, the tolerances on each side
// of the overall width and of the heel spacing.
TEST_F(WizardCauses, EditsOfOneCaptionAreNamedWithTheirGroup) {
  struct Case {
    const char* Family;
    const char* Page;
    const char* Switch;  // clicked first to open the edit; may be empty
    const char* Edit;
    const char* Typed;
    const char* Why;
  } cases[] = {
      {"SOIC", "SOIC Courtyard, Assembly and Component Body Information", "", "ecCourtyardWidth", "0",
       "Courtyard Line Width: 0mm is not above 0"},
      {"SOIC", "SOIC Courtyard, Assembly and Component Body Information", "", "ecAssemblyWidth", "-0.1",
       "Assembly Line Width: -0.1mm is not above 0"},
      {"SOIC", "SOIC Silkscreen Dimensions", "", "ecSilkscreenWidth", "0", "Silkscreen Line Width: 0mm is not above 0"},
      {"PQFP", "PQFP Component Tolerances", "checkbox_CompTolerance", "ecCE", "-1",
       "Side E (Tolerance on the overall width of the component, including leads): -1mm is below 0"},
      {"PQFP", "PQFP Component Tolerances", "checkbox_CompTolerance", "ecCSD", "abc",
       "Side D (Tolerance on the inner distance between the heels of the opposing rows of leads): \"abc\" is not a "
       "number"},
      {"QFN", "QFN Component Tolerances", "checkbox_CompTolerance", "ecCSE", "-2",
       "Side E (Tolerance on the inner distance between the heels of the opposing rows of leads): -2mm is below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Family) + " " + c.Edit);
    Open(c.Family);
    NextTo(c.Page);
    if (*c.Switch) Click(c.Switch);
    Messages.clear();
    AnswerMessage();
    TypeAndTab(c.Edit, c.Typed);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], InvalidData + c.Why);
    Close();
  }
}

// The bar lands of the power pad footprint page, typed without a size: refused by the caption
// the page shows, as the edit is left and by Finish on the page; a spacing of 0 is taken, and so
// are lands with a size, which Finish builds.
TEST_F(WizardCauses, TheBarLandsPageRefusesLandsWithoutASize) {
  Open("QFN");
  NextTo("QFN Package Power Pad Dimensions");
  Click("checkbox_PowerBars");
  for (const char* name : {"ecL2", "ecB2", "ecB3", "ecB4", "ecB5"}) TypeAndTab(name, "0.3");
  for (const char* name : {"ecG3Min", "ecG5Min"}) TypeAndTab(name, "1.7");
  for (const char* name : {"ecG4Min", "ecG6Min"}) TypeAndTab(name, "0.7");
  NextTo("QFN Power Pad Footprint Dimensions");
  Click("checkbox_PowerBarFootprint");
  TFrame* page = Shown();
  struct Case {
    const char* Edit;
    const char* Typed;
    const char* Why;  // empty: taken
  } cases[] = {
      {"ecY2", "0", "Y3: 0mm is not above 0"},   {"ecX2", "0", "X3: 0mm is not above 0"},
      {"ecX5", "-0.2", "X6: -0.2mm is not above 0"}, {"ecG3Min", "0", ""},
      {"ecG6Min", "-1", "G6: -1mm is below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Edit);
    auto* e = dynamic_cast<ui::TCustomXPEdit*>(OnPage(c.Edit));
    ASSERT_NE(e, nullptr);
    const std::string before = e->GetText();
    Messages.clear();
    // A message nothing answers fails the test at once.
    if (*c.Why) AnswerMessage();
    TypeAndTab(c.Edit, c.Typed);
    if (!*c.Why) continue;
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], InvalidData + c.Why);
    EXPECT_EQ(Form->ActiveControl(), e);
    // Typed and Finish pressed at once: the same words, nothing built.
    e->SetText(c.Typed);
    EXPECT_EQ(RefusalOfFinish(), InvalidData + c.Why);
    e->SetText(before);
  }
  EXPECT_EQ(Shown(), page);
  Messages.clear();
  Finish();
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

// Bars stored without a size (by an older build) are left off when QFN is chosen, and the
// wizard says so once; every page is then taken.
TEST_F(WizardCauses, StoredBarsWithoutASizeAreLeftOff) {
  IPtr<IOptionsManager> manager;
  ASSERT_EQ(Wizard.Host->Client()->GetOptionsManager(manager.put()), S_OK);
  IPtr<IOptionsWriter> writer;
  ASSERT_EQ(manager->GetOptionsWriter("Patternsmith", writer.put()), S_OK);
  ASSERT_EQ(writer->WriteBoolean("QFN Package Data", "PowerBarsExist", true), S_OK);
  AnswerMessage();
  TForm_Patternsmith& f = Open("QFN");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("L2: 0mm is not above 0; \"Add Power and Ground Bars\" is left off"), std::string::npos)
      << Messages[0];
  auto* g = dynamic_cast<TFootprintGenerator_QFN*>(f.GetSelectedGenerator());
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->PackageDef()->PowerBarsExist);
  const int seen = Driver->ModalLoopsSeen();
  for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
    const int page = f.ActivePageIndex();
    Next();
    ASSERT_NE(f.ActivePageIndex(), page) << "page " << page << " was refused";
  }
  EXPECT_EQ(Driver->ModalLoopsSeen(), seen);
}
