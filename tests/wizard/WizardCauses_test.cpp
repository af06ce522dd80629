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
// against a power bar and two bars on one centre, a chip's terminals against its body; Finish on
// a later page.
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
  EXPECT_EQ(Messages[0], InvalidData + "L2: 0 is not above 0");
  EXPECT_EQ(Shown(), page);
  EXPECT_EQ(Form->ActiveControl(), OnPage("ecL2"));

  for (const char* name : {"ecL2", "ecB2", "ecB3"}) TypeAndTab(name, "0.3");
  EXPECT_EQ(Messages.size(), 1u);
  AnswerMessage();
  Next();
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], InvalidData + "B4: 0 is not above 0");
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
  EXPECT_NE(Messages[0].find("L2: 0 is not above 0; \"Add Power and Ground Bars\" is left off"), std::string::npos)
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
