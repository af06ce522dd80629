// Stored values the wizard builds from that no page shows (a 3D body's standoff, SOT89's lead
// count, BGA's courtyard excess): one its family's rule refuses takes the default when the family
// is chosen, said in the wizard's one note about stored values, and Finish builds the body on a
// standoff below its height, also after a height typed below a stored standoff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "WizardTest.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "PackagePage.h"
#include "hostapi/Pcb.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

using namespace vcl;

namespace {

class WizardHiddenValues : public TWizardTest {
 protected:
  WizardHiddenValues() : TWizardTest("ps-hidden") {}
  void Finish() { Driver->Click(*Form->XPWizard->FinishButton()); }
  void AnswerMessage() {
    Driver->OnNextModal([this](TCustomForm& F) {
      auto* m = dynamic_cast<TMessageForm*>(&F);
      ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
      Messages.push_back(m->Message->Caption());
      F.SetModalResult(mrOk);
    });
  }
  void CloseLibraries() {
    for (const std::string& path : Wizard.Host->OpenDocumentPaths()) {
      IPtr<IServerDocument> doc;
      if (Wizard.Host->Client()->GetDocumentByPath(path, doc.put()) == S_OK && doc)
        Wizard.Host->Client()->CloseDocument(doc.get());
    }
  }
  // The standoff and overall height, in mm, of each 3D body of the component Name in the
  // library at Path.
  static std::vector<std::pair<double, double>> Bodies(const std::string& Path, const std::string& Name) {
    std::vector<std::pair<double, double>> r;
    IPtr<IPCB_Library> lib;
    IPtr<IPCB_LibComponent> c;
    if (GetPCBServer()->GetLibraryByPath(Path, lib.put()) != S_OK || !lib ||
        lib->GetComponentByName(Name, c.put()) != S_OK || !c)
      return r;
    int32_t n = 0;
    c->GetPrimitiveCount(&n);
    for (int32_t i = 0; i < n; ++i) {
      IPtr<IPCB_Primitive> p;
      c->GetPrimitive(i, p.put());
      auto body = Supports<IPCB_ComponentBody>(p);
      if (!body) continue;
      TCoord standoff = 0, overall = 0;
      uint8_t side = 0;
      body->GetModelParameters(&standoff, &overall, &side);
      r.emplace_back(CoordToMM(standoff), CoordToMM(overall));
    }
    return r;
  }

  std::vector<std::string> Messages;
};

TEST_F(WizardHiddenValues, ARefusedValueTakesTheDefaultSaidOnceAndTheBodyStandsRightSideUp) {
  struct Case {
    const char* Family;
    const char* Prefix;
    bool Footprint;  // a key of the footprint section
    const char* Key;
    std::variant<double, int32_t> Stored;
    const char* Typed;  // a height typed on the first page (ecAmax) before Finish, or none
    const char* Said;   // the line of the note; said at Finish when a height is typed
    double Standoff;    // of the body Finish builds, in mm
  };
  const Case cases[] = {
      {"SOT89", "SOT89", false, "A1min", 3.0, nullptr,
       "Minimum Standoff Height (A1), on no page: 3mm is not below Maximum Height (A) 1.6mm; the default 0mm is used",
       0},
      {"LCC", "LCC", false, "A2min", 4.0, nullptr,
       "Minimum Package Height (A2), on no page: 4mm is not below Maximum Height (A) 2.54mm; the default 0mm is "
       "used",
       0},
      {"Chip", "Chip2PinSM", false, "Amin", -1.0, nullptr,
       "Minimum Height (A), on no page: -1mm is below 0; the default 0mm is used", 0},
      {"MELF", "MELF Component", false, "A1min", 5.0, nullptr,
       "Minimum Standoff Height (A1), on no page: 5mm is not below the height 1.7mm; the default 0mm is used", 0},
      {"Molded", "Molded Component", false, "A1min", 5000.0, nullptr,
       "Minimum Standoff Height (A1), on no page: 5000mm is above 1000mm; the default 0mm is used", 0},
      {"Wire Wound", "Precision Wire Wound", false, "A1min", 9.0, nullptr,
       "Minimum Standoff Height (A1), on no page: 9mm is not below Maximum Height (A) ", 0},
      {"SOT89", "SOT89", false, "Nref", int32_t{0}, nullptr,
       "Number of pins, on no page: 0 is below 3; the default 3 is used", 0},
      {"BGA", "BGA", true, "CYExcess", -1.0, nullptr,
       "Courtyard Excess, on no page: -1mm is below 0; the default 1mm is used", -1},
      // A standoff the stored height takes, and a height typed below it: Finish says so.
      {"SOT89", "SOT89", false, "A1min", 1.0, "0.8",
       "Minimum Standoff Height (A1), on no page: 1mm is not below Maximum Height (A) 0.8mm; the default 0mm is "
       "used",
       0},
  };
  IPtr<IOptionsManager> manager;
  ASSERT_EQ(Wizard.Host->Client()->GetOptionsManager(manager.put()), S_OK);
  IPtr<IOptionsWriter> writer;
  ASSERT_EQ(manager->GetOptionsWriter("Patternsmith", writer.put()), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Family) + " " + c.Key);
    const std::string section = std::string(c.Prefix) + (c.Footprint ? " Footprint Data" : " Package Data");
    const double* d = std::get_if<double>(&c.Stored);
    ASSERT_EQ(d ? writer->WriteDouble(section, c.Key, *d)
                : writer->WriteInteger(section, c.Key, std::get<int32_t>(c.Stored)),
              S_OK);
    Messages.clear();
    if (!c.Typed) AnswerMessage();
    TForm_Patternsmith& f = Open(c.Family);
    TFootprintGenerator& g = *f.GetSelectedGenerator();
    const std::string heading = "Stored " + g.GetTypeName() + " values the wizard cannot use were changed:\r\n";
    if (!c.Typed) {
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_EQ(Messages[0].rfind(heading + c.Said, 0), 0u) << Messages[0];
      Messages.clear();
    } else {
      EXPECT_TRUE(Messages.empty());
      auto* page = dynamic_cast<TPackagePage*>(f.FamilyFrame(f.ActivePageIndex()));
      ASSERT_NE(page, nullptr);
      auto* edit = dynamic_cast<ui::TCustomXPEdit*>(page->Control("ecAmax"));
      ASSERT_NE(edit, nullptr);
      Driver->Click(*edit);
      edit->SelectAll();
      Driver->Type(c.Typed);
      Driver->PressKey(VK_TAB);
      ASSERT_TRUE(Messages.empty());
      AnswerMessage();
    }
    Finish();
    EXPECT_EQ(f.ModalResult(), mrOk);
    if (c.Typed) {
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_EQ(Messages[0], heading + c.Said);
    }
    const auto bodies = Bodies(f.NewLibraryPath(), g.GetFootprintName());
    ASSERT_FALSE(bodies.empty()) << g.GetFootprintName();
    for (const auto& [standoff, overall] : bodies) {
      if (c.Standoff >= 0) {
        EXPECT_NEAR(standoff, c.Standoff, 1e-6);
      }
      EXPECT_LT(standoff, overall);
    }
    Close();
    CloseLibraries();
    // The next case starts from the defaults.
    Wizard.Host->GetOptions().EraseSection("Patternsmith", std::string(c.Prefix) + " Package Data");
    Wizard.Host->GetOptions().EraseSection("Patternsmith", std::string(c.Prefix) + " Footprint Data");
  }
}

// The note Finish shows on a stored standoff that a height typed since refuses, closed otherwise
// than by its button: by its window's close, or by the application ending under it. Either ends
// the wizard as Cancel: nothing is built, no library is made or opened, and the options store
// gets the standoff as Cancel leaves it.
TEST_F(WizardHiddenValues, ClosingTheNoteFinishShowsEndsTheWizardAsCancel) {
  enum class TWay { NoteClosed, ApplicationEnds };
  // Runs the case, and answers whether it ended as Cancel with nothing made.
  auto run = [this](TWay Way) {
    IPtr<IOptionsManager> manager;
    IPtr<IOptionsWriter> writer;
    if (Wizard.Host->Client()->GetOptionsManager(manager.put()) != S_OK ||
        manager->GetOptionsWriter("Patternsmith", writer.put()) != S_OK ||
        writer->WriteDouble("SOT89 Package Data", "A1min", 1.0) != S_OK)
      return std::string("the store was not written");
    Messages.clear();
    TForm_Patternsmith& f = Open("SOT89");
    if (!Messages.empty()) return "said at once: " + Messages[0];
    auto* page = dynamic_cast<TPackagePage*>(f.FamilyFrame(f.ActivePageIndex()));
    auto* edit = page ? dynamic_cast<ui::TCustomXPEdit*>(page->Control("ecAmax")) : nullptr;
    if (!edit) return std::string("no height edit");
    Driver->Click(*edit);
    edit->SelectAll();
    Driver->Type("0.8");
    Driver->PressKey(VK_TAB);
    Driver->OnNextModal([this, Way](TCustomForm& F) {
      auto* m = dynamic_cast<TMessageForm*>(&F);
      Messages.push_back(m ? m->Message->Caption() : "a form: " + F.Caption());
      if (Way == TWay::NoteClosed) {
        F.Perform(WM_CLOSE, 0, 0);
      } else {
        Application().Terminate();
        Application().PostMessage(&F, WM_USER);
      }
    });
    Finish();
    std::string wrong;
    if (Messages.size() != 1 || Messages[0].find("Minimum Standoff Height (A1), on no page: 1mm") == std::string::npos)
      wrong += "the note was not said once; ";
    if (f.ModalResult() != mrCancel) wrong += "not ended as Cancel; ";
    if (!Wizard.Host->OpenDocumentPaths().empty()) wrong += "a library was opened; ";
    for (const auto& e : std::filesystem::directory_iterator(Dir))
      if (e.path().extension() == ".PcbLib") wrong += "a library was made: " + e.path().string() + "; ";
    // The wizard's end as the modal loop ends it: the generators save what they hold.
    Form->Hide();
    Form.reset();
    Wizard.Host->FlushOptions();
    const std::string stored = Wizard.Host->GetOptions().ReadString("Patternsmith", "SOT89 Package Data", "A1min", "");
    if (stored != "0") wrong += "the store holds the standoff " + stored + "; ";
    Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOT89 Package Data");
    Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOT89 Footprint Data");
    return wrong;
  };
  EXPECT_EQ(run(TWay::NoteClosed), "");
  // The application's end lasts: a process of its own.
  EXPECT_EXIT(std::exit(run(TWay::ApplicationEnds).empty() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
