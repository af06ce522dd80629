// The QFN, QFN-2ROW, LCC and BGA wizard pages, headless: captions and starting states, every
// edit's field both ways, flag boxes, the family handlers, and a picture of every page.
#include <cmath>
#include <cstdio>

#include "BGAPages.h"
#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "LeadlessCCPages.h"
#include "PageTestSupport.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "Rt_Patternsmith.h"

using namespace pagetest;
using namespace vcl;

namespace {

// Every test in this file can build a generator of any of the four families, because SetUp
// registers all their pages after the base fixture's setup.
class NoLeadPages : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterQFNPages();
    RegisterQFN2ROWPages();
    RegisterLeadlessCCPages();
    RegisterBGAPages();
  }
  // Shown is cleared before the old generator is reset, and then Make builds the new one for Class
  // under Prefix.
  TFootprintGenerator& Use(TFootprintGeneratorClass Class, const std::string& Prefix) {
    Shown = nullptr;
    Generator.reset();
    return Make(Class, Prefix);
  }
  // These casts are unchecked. Each accessor is valid only after Use was called with the matching
  // family's create function.
  TFootprintGenerator_QFN& QFN() { return static_cast<TFootprintGenerator_QFN&>(*Generator); }
  TFootprintGenerator_LeadlessCC& LCC() { return static_cast<TFootprintGenerator_LeadlessCC&>(*Generator); }
  TFootprintGenerator_BGA& BGA() { return static_cast<TFootprintGenerator_BGA&>(*Generator); }
  TFootprintGenerator_QFN2ROW& Q2() { return static_cast<TFootprintGenerator_QFN2ROW&>(*Generator); }
  ui::TXPRadioButton* Radio(TPackagePage& P, const std::string& Name) { return Get<ui::TXPRadioButton>(P, Name); }
};

struct StartState {
  int Page;
  const char* Name;
  const char* Caption;  // nullptr: not checked
  bool Enabled;
  int Checked;  // -1: not a switch
};

// Field returns a reference into the generator's definition, so one lambda serves both to read the
// stored value and to write a new one. Whole marks integer edits.
struct FieldCase {
  int Page;
  const char* Edit;
  std::function<double&(TFootprintGenerator&)> Field;
  bool Whole = false;
};

// These macros build the FieldCase lambdas for a package or footprint member of family G.
#define NPKG(G, F) [](TFootprintGenerator& g) -> double& { return static_cast<G&>(g).PackageDef()->F; }
#define NFP(G, F) [](TFootprintGenerator& g) -> double& { return static_cast<G&>(g).FootprintDef()->F; }

}  // namespace

class NoLeadPagesT : public NoLeadPages {
 public:
  // Each control must exist before anything else is checked. The caption is compared only when
  // given, and the checked state only for entries with Checked of 0 or 1, read through the check
  // control interface.
  void CheckStates(const std::vector<StartState>& States) {
    for (const auto& s : States) {
      TControl* c = Page(s.Page).Control(s.Name);
      ASSERT_NE(c, nullptr) << s.Page << " " << s.Name;
      if (s.Caption) {
        EXPECT_EQ(c->Caption(), s.Caption) << s.Name;
      }
      EXPECT_EQ(c->Enabled(), s.Enabled) << s.Page << " " << s.Name;
      if (s.Checked >= 0) {
        EXPECT_EQ(dynamic_cast<ui::TXPCheckControl*>(c)->Checked(), s.Checked == 1) << s.Name;
      }
    }
  }
  // Types every field's edit with a fresh value and reads it back after a reload; Boxes are
  // cleared first (or checked, for the boxes that enable while checked).
  void CheckFields(const std::vector<std::pair<int, const char*>>& Boxes, const std::vector<FieldCase>& Fields) {
    // Each listed box is driven to the state that enables its page's edits: it is clicked only
    // when its checked state differs from BoxOnEnables for its name.
    for (auto [page, name] : Boxes) {
      TPackagePage& p = Enter(page);
      if (Box(p, name)->Checked() == BoxOnEnables(name)) continue;
      Driver.Click(*Box(p, name));
    }
    // The value rises by 0.25 for each field (1.75, 2.0, 2.25 and so on). Every edit thus gets a
    // value no other field holds, and an edit bound to the wrong member shows up.
    double value = 1.5;
    for (const auto& c : Fields) {
      TPackagePage& p = Enter(c.Page);
      auto* e = Edit(p, c.Edit);
      ASSERT_TRUE(e->Enabled()) << c.Edit;
      // Before typing, the edit must already show the stored value: as an integer for whole
      // fields, or in the metric unit format otherwise.
      EXPECT_EQ(e->GetText(), c.Whole ? std::to_string(static_cast<int>(c.Field(*Generator)))
                                      : FormatUnitValue(eMetric, c.Field(*Generator)))
          << c.Edit;
      value += 0.25;
      // Whole fields are typed "20" rather than the running value, because a count edit takes
      // whole numbers only.
      TypeAndTab(e, c.Whole ? "20" : std::to_string(value));
      EXPECT_DOUBLE_EQ(c.Field(*Generator), c.Whole ? 20.0 : value) << c.Edit;
      // The field shows what is stored, whatever the edit held.
      c.Field(*Generator) = c.Whole ? 21 : value + 0.125;
      // Re-entering the page reloads it, and the edit must then show 21 or value + 0.125, the
      // values written behind its back.
      Enter(c.Page);
      EXPECT_EQ(Edit(p, c.Edit)->GetText(), c.Whole ? "21" : FormatUnitValue(eMetric, value + 0.125)) << c.Edit;
    }
  }
  // Every page entered: each of its pictures found, a PNG of it written.
  void EveryPageWithItsPictures(const std::string& Family) {
    // The family picture must exist and be 179 pixels wide. Then each page is entered by index,
    // every TImage on it must hold a graphic, and a PNG is written named by family and the page
    // number counted from 1.
    std::unique_ptr<TBitmap> picture(Generator->CreatePackageBitmap());
    ASSERT_NE(picture, nullptr) << Family;
    EXPECT_EQ(picture->Width(), 179);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      TPackagePage& p = Enter(i);
      for (int k = 0; k < p.ComponentCount(); ++k) {
        if (auto* image = dynamic_cast<TImage*>(p.Components(k))) {
          EXPECT_NE(image->Picture().Graphic(), nullptr) << Family << " page " << i << " " << image->Name();
        }
      }
      Png(Family + "_" + std::to_string(i + 1));
    }
  }
  // By default only the power bars box enables its edits while checked. The QFN2ROW test replaces
  // this for its thermal pad box.
  std::function<bool(const std::string&)> BoxOnEnables = [](const std::string& n) {
    return n == "checkbox_PowerBars";
  };
};

// ---------------------------------------------------------------- QFN

TEST_F(NoLeadPagesT, QFNCaptionsAndStartingStates) {
  Use(CreateGenerator_QFN, "QFN");
  // The QFN family has twelve pages, indexed 0 to 11 by Page and Enter.
  ASSERT_EQ(Generator->GetPageCount(), 12);
  CheckStates({{0, "LblBodySpanE", "Body Span Range (E)", true, -1},
               {0, "LblBodySpanD", "Body Span Range (D)", true, -1},
               {0, "RadioButton_SideOfD", "Side of D", true, 1},
               {0, "RadioButton_CenterOfE", "Center of E", true, 0},
               {1, "Label_PitchE", "Pitch (e)", true, -1},
               {1, "Label_PitchD", "Pitch (e1)", true, -1},
               {1, "lblThermalPadE", "Thermal Pad Range (E2)", true, -1},
               {1, "lblLeadHeight", "Lead Height (A3)", true, -1},
               {1, "ecA3max", nullptr, true, -1},
               {2, "checkbox_PowerBars", "Add Power and Ground Bars", true, 0},
               {2, "ecL2", nullptr, false, -1},
               {2, "ecG6Min", nullptr, false, -1},
               {2, "Label_G5", "G5", true, -1},
               {3, "checkbox_HeelSpacing", "Use calculated values", true, 1},
               {4, "cbDensityLevel", nullptr, true, -1},
               {5, "checkbox_CompTolerance", "Use calculated component tolerances", true, 1},
               {6, "checkbox_Tolerances", "Use Default Values", true, 1},
               {7, "Label_X1", "X1", true, -1},
               {7, "Label_Y2", "Y2", true, -1},
               {7, "ecFootprint_C2", nullptr, false, -1},
               {8, "checkbox_PowerBarFootprint", "Use calculated values", true, 0},
               {8, "Label_Y3", "Y3", true, -1},
               {8, "Label_X6", "X6", true, -1},
               {8, "ecX5", nullptr, true, -1},
               {9, "Label29", "R2 ", true, -1},
               {10, "CheckBox_CourtyardEnabled", "Add Courtyard Information", true, 1},
               {11, "checkbox_Parameters", "Use suggested values", true, 1}});
  // The power pad footprint box follows its flag (set after construction) at the first load.
  TPackagePage& p8 = Enter(8);
  // The start states above came from the form before loading, with the box clear and ecX5 enabled.
  // Entering page 8 loads the flag, which checks the box and disables ecX5.
  EXPECT_TRUE(Box(p8, "checkbox_PowerBarFootprint")->Checked());
  EXPECT_FALSE(Edit(p8, "ecX5")->Enabled());
  // Every page except the last has a preview panel.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != 11) << i;
  EXPECT_FALSE(Page(9).DoubleBuffered);
  EXPECT_TRUE(Page(8).DoubleBuffered);
}

TEST_F(NoLeadPagesT, QFNEveryEditReadsAndShowsItsField) {
  Use(CreateGenerator_QFN, "QFN");
  using Q = TFootprintGenerator_QFN;
  // Bars with a size, as the bar page asks before the lands page is shown: the lands have one.
  auto* pk = QFN().PackageDef();
  // The bar and land sizes must be set before Calculate, so the values the edits show later are
  // derived from nonzero bars.
  for (double* bar : {&pk->L2, &pk->B2, &pk->B3, &pk->B4, &pk->B5}) *bar = 0.3;
  Generator->Calculate();
  // Each pair names a page and a box to put into its enabling state before the edits of that page
  // are typed.
  CheckFields({{2, "checkbox_PowerBars"}, {3, "checkbox_HeelSpacing"}, {4, "checkbox_Fillets"},
               {5, "checkbox_CompTolerance"}, {6, "checkbox_Tolerances"}, {7, "checkbox_Footprint"},
               {8, "checkbox_PowerBarFootprint"}, {9, "checkbox_SilkscreenDimension"}, {10, "CheckBox_Courtyard"},
               {10, "CheckBox_Assembly"}},
              {{0, "ecEmin", NPKG(Q, Emin)},       {0, "ecEmax", NPKG(Q, Emax)},       {0, "ecDmin", NPKG(Q, Dmin)},
               {0, "ecDmax", NPKG(Q, Dmax)},       {0, "ecAmax", NPKG(Q, Amax)},       {0, "ecA1Min", NPKG(Q, A1min)},
               {1, "ecBmin", NPKG(Q, Bmin)},       {1, "ecBmax", NPKG(Q, Bmax)},       {1, "ecLmin", NPKG(Q, Lmin)},
               {1, "ecLmax", NPKG(Q, Lmax)},       {1, "ecPitchE", NPKG(Q, PitchE)},   {1, "ecPitchD", NPKG(Q, PitchD)},
               {1, "ecE2min", NPKG(Q, E2min)},     {1, "ecE2max", NPKG(Q, E2max)},     {1, "ecD2min", NPKG(Q, D2min)},
               {1, "ecD2max", NPKG(Q, D2max)},     {1, "ecA3min", NPKG(Q, A3min)},     {1, "ecA3max", NPKG(Q, A3max)},
               {2, "ecL2", NPKG(Q, L2)},           {2, "ecB2", NPKG(Q, B2)},           {2, "ecB3", NPKG(Q, B3)},
               {2, "ecB4", NPKG(Q, B4)},           {2, "ecB5", NPKG(Q, B5)},           {2, "ecG3Min", NPKG(Q, G3min)},
               {2, "ecG4Min", NPKG(Q, G4min)},     {2, "ecG5Min", NPKG(Q, G5min)},     {2, "ecG6Min", NPKG(Q, G6min)},
               {3, "ecSEmin", NPKG(Q, SEmin)},     {3, "ecSEmax", NPKG(Q, SEmax)},     {3, "ecSDmin", NPKG(Q, SDmin)},
               {3, "ecSDmax", NPKG(Q, SDmax)},     {4, "ecJTmin", NPKG(Q, JTmin)},     {4, "ecJHmin", NPKG(Q, JHmin)},
               {4, "ecJSmin", NPKG(Q, JSmin)},     {5, "ecCE", NPKG(Q, CE)},           {5, "ecCD", NPKG(Q, CD)},
               {5, "ecCSE", NPKG(Q, CSE)},         {5, "ecCSD", NPKG(Q, CSD)},         {5, "ecCB", NPKG(Q, CB)},
               {6, "ecF", NPKG(Q, F)},             {6, "ecP", NPKG(Q, P)},             {6, "ecCYExcess", NFP(Q, CYExess)},
               {7, "ecFootprint_X1", NFP(Q, Xmax)}, {7, "ecFootprint_Y1", NFP(Q, Yref)},
               {7, "ecFootprint_X2", NFP(Q, E2tref)}, {7, "ecFootprint_Y2", NFP(Q, D2tref)},
               {7, "ecFootprint_C1", NFP(Q, C1ref)}, {7, "ecFootprint_C2", NFP(Q, C2ref)},
               {8, "ecY2", NFP(Q, Y2)},            {8, "ecX2", NFP(Q, X2)},            {8, "ecX3", NFP(Q, X3)},
               {8, "ecX4", NFP(Q, X4)},            {8, "ecX5", NFP(Q, X5)},            {8, "ecG3Min", NFP(Q, G3min)},
               {8, "ecG4Min", NFP(Q, G4min)},      {8, "ecG5Min", NFP(Q, G5min)},      {8, "ecG6Min", NFP(Q, G6min)},
               {9, "ecFootprint_R1", NFP(Q, R1ref)}, {9, "ecFootprint_R2", NFP(Q, R2ref)},
               {10, "ecV1", NFP(Q, V1ref)},        {10, "ecV2", NFP(Q, V2ref)},        {10, "ecA", NFP(Q, Aref)},
               {10, "ecB", NFP(Q, Bref)}});
  // Counts are whole numbers.
  TPackagePage& p = Enter(1);
  // The counts are typed as whole numbers. NEref is checked on the package definition and NDref on
  // the footprint copy.
  TypeAndTab(Edit(p, "edNEref"), "7");
  TypeAndTab(Edit(p, "edNDref"), "9");
  EXPECT_EQ(QFN().PackageDef()->NEref, 7);
  EXPECT_EQ(QFN().FootprintDef()->NDref, 9);
  // Reloading shows the package's NDref, so the edit displays 11 even though the typed 9 was
  // checked on the footprint copy.
  QFN().PackageDef()->NDref = 11;
  Enter(1);
  EXPECT_EQ(Edit(p, "edNDref")->GetText(), "11");
}

TEST_F(NoLeadPagesT, QFNHeightPitchesAndCounts) {
  Use(CreateGenerator_QFN, "QFN");
  TPackagePage& p0 = Enter(0);
  Edit(p0, "ecAmax")->SetText("0.9");
  EXPECT_TRUE(Generator->ValidatePage(&p0));
  EXPECT_DOUBLE_EQ(QFN().PackageDef()->Amax, 0.9);
  // Validating page 0 copies Amax to the footprint's Height. Validating page 1 copies the pitches
  // to PEref and PDref and leaves Height as it was.
  EXPECT_DOUBLE_EQ(QFN().FootprintDef()->Height, 0.9);  // the copy follows at once
  TPackagePage& p1 = Enter(1);
  Edit(p1, "ecPitchE")->SetText("0.4");
  Edit(p1, "ecPitchD")->SetText("0.5");
  EXPECT_TRUE(Generator->ValidatePage(&p1));
  EXPECT_DOUBLE_EQ(QFN().FootprintDef()->Height, 0.9);
  EXPECT_DOUBLE_EQ(QFN().FootprintDef()->PEref, 0.4);
  EXPECT_DOUBLE_EQ(QFN().FootprintDef()->PDref, 0.5);
  // "abc" counts 0 in the label and fails the page, the stored count kept.
  const int32_t ne = QFN().PackageDef()->NEref;
  // The label counts two sides of each: with NE read as 0 and ND as 5 it shows 2 x (0 + 5) = 10.
  // The stored NEref keeps its earlier value because the save fails.
  Edit(p1, "edNEref")->SetText("abc");
  Edit(p1, "edNDref")->SetText("5");
  EXPECT_FALSE(p1.SaveToDefinition());
  static_cast<TFrame_QFNPackage2&>(p1).UpdateLeadCountLabel();
  EXPECT_EQ(p1.Control("Label_Nm")->Caption(), "This package has 10 leads");
  EXPECT_EQ(QFN().PackageDef()->NEref, ne);
  // Validate brings the label up to date before it reports.
  Edit(p1, "edNDref")->SetText("6");
  // The failed Validate writes its message to standard error, which is captured to keep it out of
  // the test output.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(p1.Validate());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(p1.Control("Label_Nm")->Caption(), "This package has 12 leads");
}

// Each radio button sets Pin1: centre of E gives "C1" and side of D gives "S2". With ND 10, NE 6
// gives 2 x 16 = 32 leads plus the pin-1 warning under centre of E, while NE 7 gives 34 with no
// warning.
TEST_F(NoLeadPagesT, QFNPinLabelWithCentreOfE) {
  Use(CreateGenerator_QFN, "QFN");
  const struct {
    bool centre;
    const char* ne;
    const char* text;
  } cases[] = {
      {false, "6", "This package has 32 leads"},
      {true, "6", "This package has 32 leads.  Check location of Pin 1 on side E."},
      {true, "7", "This package has 34 leads"},
  };
  for (const auto& c : cases) {
    TPackagePage& p0 = Enter(0);
    Driver.Click(*Radio(p0, c.centre ? "RadioButton_CenterOfE" : "RadioButton_SideOfD"));
    EXPECT_EQ(QFN().FootprintDef()->Pin1, c.centre ? "C1" : "S2");
    EXPECT_TRUE(Generator->ValidatePage(&p0));
    TPackagePage& p1 = Enter(1);
    Edit(p1, "edNDref")->SetText("10");
    TypeAndTab(Edit(p1, "edNEref"), c.ne);
    EXPECT_EQ(p1.Control("Label_Nm")->Caption(), c.text) << c.ne;
  }
}

TEST_F(NoLeadPagesT, QFNPowerBarsTakeTheirPageInAndOutOfTheSequence) {
  Use(CreateGenerator_QFN, "QFN");
  // The wizard's page numbers are two ahead of the family's.
  const int bars = TFootprintGenerator_QFN::PowerPadFootprintPage + 2;
  TPackagePage& p = Enter(2);
  EXPECT_FALSE(QFN().PackageDef()->PowerBarsExist);
  // With no bars, moving forward from the page before skips to the page after, and moving back
  // from the page after skips to the page before.
  EXPECT_EQ(Generator->GetNextPage(bars, bars - 1), bars + 1);
  EXPECT_EQ(Generator->GetNextPage(bars, bars + 1), bars - 1);
  Driver.Click(*Box(p, "checkbox_PowerBars"));
  EXPECT_TRUE(QFN().PackageDef()->PowerBarsExist);
  for (const char* e : {"ecL2", "ecB2", "ecB3", "ecB4", "ecB5", "ecG3Min", "ecG4Min", "ecG5Min", "ecG6Min"})
    EXPECT_TRUE(Edit(p, e)->Enabled()) << e;
  // With bars, the bar page is visited from either side.
  EXPECT_EQ(Generator->GetNextPage(bars, bars - 1), bars);
  EXPECT_EQ(Generator->GetNextPage(bars, bars + 1), bars);
  Enter(2);
  EXPECT_TRUE(Box(p, "checkbox_PowerBars")->Checked());
  // Clearing the box again disables the bar edits and takes the page out of the sequence once
  // more.
  Driver.Click(*Box(p, "checkbox_PowerBars"));
  EXPECT_FALSE(Edit(p, "ecL2")->Enabled());
  EXPECT_EQ(Generator->GetNextPage(bars, bars - 1), bars + 1);
}

TEST_F(NoLeadPagesT, QFNHeadingHasOneOrTwoPitches) {
  Use(CreateGenerator_QFN, "QFN");
  // Each case uses 20 and 30 leads a side, which gives 2 x (20 + 30) = 100. Pitches 0.0009 apart
  // count as one pitch, while 0.001 apart gives two pitches, even though both print as 0.50mm.
  const struct {
    double e, e1;
    const char* text;
  } cases[] = {
      {0.5, 0.5, "The footprint has 100 leads and a pitch (P) of 0.50mm"},
      {0.5, 0.5009, "The footprint has 100 leads and a pitch (P) of 0.50mm"},
      {0.5, 0.501, "The footprint has 100 leads and pitches (P) of 0.50mm and 0.50mm"},
      {0.4, 0.65, "The footprint has 100 leads and pitches (P) of 0.40mm and 0.65mm"},
  };
  for (const auto& c : cases) {
    QFN().PackageDef()->NEref = 20;
    QFN().PackageDef()->NDref = 30;
    QFN().PackageDef()->PitchE = c.e;
    QFN().PackageDef()->PitchD = c.e1;
    EXPECT_EQ(Enter(7).Control("Label_Heading")->Caption(),
              std::string(c.text) + ". You can modify here the calculated dimensions of the footprint.");
  }
  TPackagePage& f = Page(7);
  // Clicking the rectangular radio sets pad shape 2, and the radio is found checked again after
  // the page reloads.
  Driver.Click(*Radio(f, "rbRectangularPad"));
  EXPECT_EQ(Generator->GetPadShape(), 2);
  Enter(7);
  EXPECT_TRUE(Radio(f, "rbRectangularPad")->Checked());
}

TEST_F(NoLeadPagesT, QFNLevelChangeWithOwnGoalsKeepsThemAndMovesTheRest) {
  Use(CreateGenerator_QFN, "QFN");
  TPackagePage& f = Enter(4);
  // Clicking the box switches the goals to entered values, so a JTmin of 0.33 is kept when the
  // level changes. JHmin and JSmin keep the values they held before the change.
  Driver.Click(*Box(f, "checkbox_Fillets"));
  TypeAndTab(Edit(f, "ecJTmin"), "0.33");
  const double jh = QFN().PackageDef()->JHmin, js = QFN().PackageDef()->JSmin;
  const double excess = QFN().FootprintDef()->CYExess;
  const std::string description = Generator->GetDescription();
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 0);
  EXPECT_EQ(QFN().PackageDef()->DensityLevel, 0);
  EXPECT_DOUBLE_EQ(QFN().PackageDef()->JTmin, 0.33);
  EXPECT_DOUBLE_EQ(QFN().PackageDef()->JHmin, jh);
  EXPECT_DOUBLE_EQ(QFN().PackageDef()->JSmin, js);
  EXPECT_EQ(Edit(f, "ecJTmin")->GetText(), FormatUnitValue(eMetric, 0.33));
  // The level change moves the name letter (M at level 0, L at level 2), the description and the
  // courtyard excess.
  EXPECT_EQ(Generator->GetFootprintName().back(), 'M');
  EXPECT_NE(Generator->GetDescription(), description);
  EXPECT_NE(QFN().FootprintDef()->CYExess, excess);
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 2);
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
  EXPECT_DOUBLE_EQ(QFN().PackageDef()->JTmin, 0.33);
}

TEST_F(NoLeadPagesT, QFNFamilyPictureAndEveryPage) {
  Use(CreateGenerator_QFN, "QFN");
  // Power bars are switched on before every page is entered and pictured.
  QFN().PackageDef()->PowerBarsExist = true;
  EveryPageWithItsPictures("QFN");
}

// ---------------------------------------------------------------- QFN-2ROW

TEST_F(NoLeadPagesT, QFN2ROWCaptionsAndStartingStates) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  // QFN2ROW has nine pages. Every page is double-buffered, every page but the last has a preview
  // panel, and none of them has a silkscreen dimension box.
  ASSERT_EQ(Generator->GetPageCount(), 9);
  CheckStates({{0, "Checkbox_CalculateNrefs", "Calculate number of pins in rows", true, 1},
               {0, "lblTotalPins", "Total number of pins (N)", true, -1},
               {0, "lblNE", "Number of pins (NE-OuterRow)", true, -1},
               {0, "lblND2", "Number of pins (ND-InnerRow)", true, -1},
               {0, "ecNref", nullptr, true, -1},
               {0, "ecNEref", nullptr, false, -1},
               {0, "ecND2ref", nullptr, false, -1},
               {1, "Label_Pitch1", "Row Pitch (e1)", true, -1},
               {1, "checkbox_ThermalPad", "Add Thermal Pad", true, 0},
               {2, "Label15", "S1 Minimum", true, -1},
               {2, "ecS1max", nullptr, false, -1},
               {4, "ecCS", nullptr, false, -1},
               {6, "Label_Y2", "Y2", true, -1},
               {6, "ecC2", nullptr, false, -1},
               {7, "CheckBox_ComponentBodyEnabled", "Add Component Body Information", true, 1},
               {8, "edCompName", nullptr, false, -1}});
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != 8) << i;
    EXPECT_TRUE(Page(i).DoubleBuffered) << i;
  }
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Page(i).Control("checkbox_SilkscreenDimension"), nullptr);
}

TEST_F(NoLeadPagesT, QFN2ROWEveryEditReadsAndShowsItsField) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  using Q = TFootprintGenerator_QFN2ROW;
  // Here the thermal pad box is the one that enables its edits while checked.
  BoxOnEnables = [](const std::string& n) { return n == "checkbox_ThermalPad"; };
  CheckFields({{1, "checkbox_ThermalPad"}, {2, "checkbox_HeelSpacing"}, {3, "checkbox_Fillets"},
               {4, "checkbox_CompTolerance"}, {5, "checkbox_Tolerances"}, {6, "checkbox_Footprint"},
               {7, "CheckBox_Courtyard"}, {7, "CheckBox_Assembly"}},
              {{0, "ecDmin", NPKG(Q, Dmin)},   {0, "ecDmax", NPKG(Q, Dmax)},   {0, "ecAmax", NPKG(Q, Amax)},
               {0, "ecA1Min", NPKG(Q, A1min)}, {1, "ecBmin", NPKG(Q, Bmin)},   {1, "ecBmax", NPKG(Q, Bmax)},
               {1, "ecLmin", NPKG(Q, Lmin)},   {1, "ecLmax", NPKG(Q, Lmax)},   {1, "ecPitch", NPKG(Q, Pitch)},
               {1, "ecPitch1", NPKG(Q, Pitch1)}, {1, "ecD2min", NPKG(Q, D2min)}, {1, "ecD2max", NPKG(Q, D2max)},
               {2, "ecS1min", NPKG(Q, S1min)}, {2, "ecS1max", NPKG(Q, S1max)}, {3, "ecJTmin", NPKG(Q, JTmin)},
               {3, "ecJHmin", NPKG(Q, JHmin)}, {3, "ecJSmin", NPKG(Q, JSmin)}, {4, "ecCD", NPKG(Q, CD)},
               {4, "ecCS", NPKG(Q, CS)},       {4, "ecCB", NPKG(Q, CB)},       {5, "ecF", NPKG(Q, F)},
               {5, "ecP", NPKG(Q, P)},         {5, "ecCYExcess", NFP(Q, CYExess)}, {6, "ecX", NFP(Q, Xmax)},
               {6, "ecY1", NFP(Q, Y1ref)},     {6, "ecY2", NFP(Q, Y2ref)},     {6, "ecX2", NFP(Q, D2tref)},
               {6, "ecC1", NFP(Q, C1ref)},     {6, "ecC2", NFP(Q, C2ref)},     {7, "ecV1", NFP(Q, V1ref)},
               {7, "ecV2", NFP(Q, V2ref)},     {7, "ecA", NFP(Q, Aref)},       {7, "ecB", NFP(Q, Bref)}});
  // After the fields have been typed, the footprint's pitch and height copies still equal the
  // package values.
  EXPECT_DOUBLE_EQ(Q2().FootprintDef()->Pref, Q2().PackageDef()->Pitch);
  EXPECT_DOUBLE_EQ(Q2().FootprintDef()->P1ref, Q2().PackageDef()->Pitch1);
  EXPECT_DOUBLE_EQ(Q2().FootprintDef()->Height, Q2().PackageDef()->Amax);
}

TEST_F(NoLeadPagesT, QFN2ROWTotalIsRoundedWhileRowsAreCalculated) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  TPackagePage& p = Enter(0);
  const struct {
    const char* typed;
    int32_t total, ne, nd, ne2, nd2;
  } cases[] = {{"35", 32, 4, 8, 4, 0}, {"20", 32, 4, 8, 4, 0}, {"128", 128, 16, 20, 16, 12}, {"-5", 32, 4, 8, 4, 0}};
  for (const auto& c : cases) {
    TypeAndTab(Edit(p, "ecNref"), c.typed);
    EXPECT_EQ(Edit(p, "ecNref")->GetText(), std::to_string(c.total)) << c.typed;
    EXPECT_EQ(p.Control("Label_Nm")->Caption(), "This package has " + std::to_string(c.total) + " pins");
    EXPECT_EQ(Q2().PackageDef()->Nref, c.total);
    EXPECT_EQ(Q2().FootprintDef()->Nref, c.total);
    EXPECT_EQ(Edit(p, "ecNEref")->GetText(), std::to_string(c.ne)) << c.typed;
    EXPECT_EQ(Edit(p, "ecNDref")->GetText(), std::to_string(c.nd)) << c.typed;
    EXPECT_EQ(Edit(p, "ecNE2ref")->GetText(), std::to_string(c.ne2)) << c.typed;
    EXPECT_EQ(Edit(p, "ecND2ref")->GetText(), std::to_string(c.nd2)) << c.typed;
  }
  // Box cleared: the rows are typed, the total follows them.
  Driver.Click(*Box(p, "Checkbox_CalculateNrefs"));
  EXPECT_FALSE(Q2().FootprintDef()->CalculateNrefs);
  EXPECT_FALSE(Edit(p, "ecNref")->Enabled());
  for (const char* e : {"ecNEref", "ecNDref", "ecNE2ref", "ecND2ref"}) EXPECT_TRUE(Edit(p, e)->Enabled()) << e;
  TypeAndTab(Edit(p, "ecNEref"), "5");
  TypeAndTab(Edit(p, "ecND2ref"), "3");
  EXPECT_EQ(Q2().PackageDef()->Nref, 2 * (5 + 8 + 4 + 3));
  EXPECT_EQ(Edit(p, "ecNref")->GetText(), "40");
  TypeAndTab(Edit(p, "ecND2ref"), "4");
  EXPECT_EQ(Edit(p, "ecNref")->GetText(), "42");
  // Checked again: the total is rounded (to 40) and the rows derived from it.
  Driver.Click(*Box(p, "Checkbox_CalculateNrefs"));
  EXPECT_TRUE(Edit(p, "ecNref")->Enabled());
  EXPECT_EQ(Q2().PackageDef()->Nref, 40);
  EXPECT_EQ(Edit(p, "ecNref")->GetText(), "40");
  EXPECT_EQ(Edit(p, "ecNEref")->GetText(), "5");
  EXPECT_EQ(Edit(p, "ecND2ref")->GetText(), "1");
}

TEST_F(NoLeadPagesT, QFN2ROWTotalThatIsNoWholeNumberFailsAndReloads) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  TPackagePage& p = Enter(0);
  // 64 is committed first. The non-whole 64.5 then fails Validate, but the Amax typed on the same
  // page is stored anyway.
  TypeAndTab(Edit(p, "ecNref"), "64");
  Edit(p, "ecAmax")->SetText("1.1");
  Edit(p, "ecNref")->SetText("64.5");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(p.Validate());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Q2().PackageDef()->Nref, 64);
  EXPECT_DOUBLE_EQ(Q2().PackageDef()->Amax, 1.1);  // read before the counts
  EXPECT_EQ(Edit(p, "ecNref")->GetText(), "64");   // shown again
}

TEST_F(NoLeadPagesT, QFN2ROWLevelCGoals) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  TPackagePage& f = Enter(3);
  // Level 2 fills in the goals 0.21, -0.2 and -0.07 and ends the name in L.
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 2);
  EXPECT_EQ(Edit(f, "ecJTmin")->GetText(), FormatUnitValue(eMetric, 0.21));
  EXPECT_EQ(Edit(f, "ecJHmin")->GetText(), FormatUnitValue(eMetric, -0.2));
  EXPECT_EQ(Edit(f, "ecJSmin")->GetText(), FormatUnitValue(eMetric, -0.07));
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 1);
  // Once the box is clicked, the typed JTmin of 0.4 survives a later level change, while the name
  // letter still follows the level.
  Driver.Click(*Box(f, "checkbox_Fillets"));
  TypeAndTab(Edit(f, "ecJTmin"), "0.4");
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 2);
  EXPECT_EQ(Edit(f, "ecJTmin")->GetText(), FormatUnitValue(eMetric, 0.4));
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
}

TEST_F(NoLeadPagesT, QFN2ROWFootprintPageWithAndWithoutPad) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  // Both states are driven in turn. The thermal pad box controls the D2 edit, and on the footprint
  // page it controls the X2 edit and label, the X caption and the picture.
  for (bool pad : {false, true}) {
    TPackagePage& p1 = Enter(1);
    if (Box(p1, "checkbox_ThermalPad")->Checked() != pad) Driver.Click(*Box(p1, "checkbox_ThermalPad"));
    EXPECT_EQ(Q2().PackageDef()->ThermalPadExists, pad);
    EXPECT_EQ(Edit(p1, "ecD2min")->Enabled(), pad);
    auto& f = static_cast<TFrame_QFN2ROWFootprintCalc&>(Enter(6));
    EXPECT_EQ(f.ecX2->Visible(), pad);
    EXPECT_EQ(f.Label_X2->Visible(), pad);
    EXPECT_EQ(f.Label_X->Caption(), pad ? "X1" : "X");
    EXPECT_EQ(f.PictureName, pad ? "QFN2ROW_1FOOTPRINTCALC_BITMAP" : "QFN2ROW_2FOOTPRINTCALC_BITMAP");
    // The heading is formatted with %d leads and a %.2f pitch from the package, matching how the
    // page is expected to print them.
    char heading[96];
    std::snprintf(heading, sizeof heading, "The footprint has %d leads and a pitch (P) of %.2fmm",
                  Q2().PackageDef()->Nref, Q2().PackageDef()->Pitch);
    EXPECT_EQ(f.Label_Heading->Caption(), heading);
    Png(pad ? "QFN2ROW_7_with_pad" : "QFN2ROW_7_without_pad");
  }
  auto& f = static_cast<TFrame_QFN2ROWFootprintCalc&>(Page(6));
  // The rectangular radio on this page sets pad shape 2, as it does for QFN.
  Driver.Click(*f.rbRectangularPad);
  EXPECT_EQ(Generator->GetPadShape(), 2);
}

TEST_F(NoLeadPagesT, QFN2ROWFamilyPictureAndEveryPage) {
  Use(CreateGenerator_QFN2ROW, "QFN2ROW");
  EveryPageWithItsPictures("QFN2ROW");
}

// ---------------------------------------------------------------- LCC

TEST_F(NoLeadPagesT, LCCCaptionsAndStartingStates) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  // LCC has ten pages, and its last page names its part edits ecCompName and ecCompDesc, so no
  // edCompName control exists.
  ASSERT_EQ(Generator->GetPageCount(), 10);
  CheckStates({{0, "LblMaximumHeight", "Maximum Height (A)", true, -1},
               {0, "LblMaximumPackageHeight", "Maximum Package Height (A2)", true, -1},
               {0, "LblBodyWidthE", "Body Width Range (E)", true, -1},
               {1, "Label_L1", "Pin 1 Length Range (L1)", true, -1},
               {1, "lblPinWidthRange", "Pin Width Range (B)", true, -1},
               {2, "Label15", "SE Minimum", true, -1},
               {2, "ecSDmax", nullptr, false, -1},
               {4, "ecCSD", nullptr, false, -1},
               {6, "Label_X", "X", true, -1},
               {6, "ecY2", nullptr, false, -1},
               {7, "ecR1", nullptr, false, -1},
               {7, "Label29", "R2 ", true, -1},
               {8, "checkbox_CourtyardEnabled", "Add Courtyard Information", true, 1},
               {8, "checkbox_Courtyard", nullptr, true, 1},
               {8, "checkbox_ComponentBodyEnabled", "Add Component Body Information", true, 1},
               {8, "checkbox_AssemblyEnabled", "Add Assembly Information", true, 1},
               {9, "ecCompName", nullptr, false, -1},
               {9, "ecCompDesc", nullptr, false, -1}});
  EXPECT_EQ(Page(8).Control("checkbox_CourtyardEnabled")->Name(), "checkbox_CourtyardEnabled");
  EXPECT_EQ(Page(9).Control("edCompName"), nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != 9) << i;
  // The Add boxes work under their names.
  TPackagePage& m = Enter(8);
  // Clicking the Add box switches the courtyard off and disables the courtyard box beside it.
  Driver.Click(*Box(m, "checkbox_CourtyardEnabled"));
  EXPECT_FALSE(Generator->GetCourtyardEnabled());
  EXPECT_FALSE(m.Control("checkbox_Courtyard")->Enabled());
}

TEST_F(NoLeadPagesT, LCCEveryEditReadsAndShowsItsField) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  using L = TFootprintGenerator_LeadlessCC;
  // Pin1 "C1" makes the L1 edits visible, as the pin-1 test below shows, so they can be typed.
  LCC().FootprintDef()->Pin1 = "C1";
  CheckFields({{2, "checkbox_HeelSpacing"}, {3, "checkbox_Fillets"}, {4, "checkbox_CompTolerance"},
               {5, "checkbox_Tolerances"}, {6, "checkbox_Footprint"}, {7, "checkbox_SilkscreenDimension"},
               {8, "checkbox_Courtyard"}, {8, "checkbox_Assembly"}},
              {{0, "ecEmin", NPKG(L, Emin)},   {0, "ecEmax", NPKG(L, Emax)},   {0, "ecDmin", NPKG(L, Dmin)},
               {0, "ecDmax", NPKG(L, Dmax)},   {0, "ecA1max", NPKG(L, A1max)}, {0, "ecAmax", NPKG(L, Amax)},
               {1, "ecBmin", NPKG(L, Bmin)},   {1, "ecBmax", NPKG(L, Bmax)},   {1, "ecLmin", NPKG(L, Lmin)},
               {1, "ecLmax", NPKG(L, Lmax)},   {1, "ecL1min", NPKG(L, L1min)}, {1, "ecL1max", NPKG(L, L1max)},
               {1, "ecPitch", NPKG(L, Pitch)}, {2, "ecSEmin", NPKG(L, E1min)}, {2, "ecSEmax", NPKG(L, E1max)},
               {2, "ecSDmin", NPKG(L, D1min)}, {2, "ecSDmax", NPKG(L, D1max)}, {3, "ecJTmin", NPKG(L, JTmin)},
               {3, "ecJHmin", NPKG(L, JHmin)}, {3, "ecJSmin", NPKG(L, JSmin)}, {4, "ecCE", NPKG(L, CE)},
               {4, "ecCD", NPKG(L, CD)},       {4, "ecCSE", NPKG(L, CSE)},     {4, "ecCSD", NPKG(L, CSD)},
               {4, "ecCB", NPKG(L, CB)},       {5, "ecF", NPKG(L, F)},         {5, "ecP", NPKG(L, P)},
               {5, "ecCYExcess", NFP(L, CYExcess)}, {6, "ecX", NFP(L, Xmax)}, {6, "ecY1", NFP(L, Yref)},
               {6, "ecY2", NFP(L, Y1ref)},     {6, "ecC1", NFP(L, C1ref)},     {6, "ecC2", NFP(L, C2ref)},
               {7, "ecR1", NFP(L, R1ref)},     {7, "ecR2", NFP(L, R2ref)},     {8, "ecV1", NFP(L, V1ref)},
               {8, "ecV2", NFP(L, V2ref)},     {8, "ecA", NFP(L, Aref)},       {8, "ecB", NFP(L, Bref)}});
}

TEST_F(NoLeadPagesT, LCCHeightsAndTheHeight) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  TPackagePage& p = Enter(0);
  Edit(p, "ecA1max")->SetText("2.5");
  Edit(p, "ecAmax")->SetText("1.9");
  EXPECT_TRUE(Generator->ValidatePage(&p));
  EXPECT_DOUBLE_EQ(LCC().PackageDef()->A1max, 2.5);
  EXPECT_DOUBLE_EQ(LCC().PackageDef()->Amax, 1.9);
  // The footprint's Height follows A1max (2.5), not Amax (1.9).
  EXPECT_DOUBLE_EQ(LCC().FootprintDef()->Height, 2.5);
}

TEST_F(NoLeadPagesT, LCCPin1PlaceSwitchesL1Y2AndPictures) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  // Centre is visited again after side, so switching back is checked as well as the first switch.
  for (bool centre : {true, false, true}) {
    TPackagePage& p0 = Enter(0);
    Driver.Click(*Radio(p0, centre ? "RadioButton_CenterOfE" : "RadioButton_SideOfD"));
    EXPECT_EQ(LCC().FootprintDef()->Pin1, centre ? "C1" : "S2");
    EXPECT_TRUE(Generator->ValidatePage(&p0));
    const std::string suffix = centre ? "C1" : "S2";
    Png("LCC_1_" + suffix);
    auto& p1 = static_cast<TFrame_LeadlessCCPackage2&>(Enter(1));
    for (const char* n : {"ecL1min", "ecL1max", "Label_L1", "Label_L1Min", "Label_L1Max"})
      EXPECT_EQ(p1.Control(n)->Visible(), centre) << n;
    EXPECT_EQ(p1.PictureName, centre ? "LCC_1Package2_BITMAP" : "LCC_2Package2_BITMAP");
    Png("LCC_2_" + suffix);
    auto& p6 = static_cast<TFrame_LeadlessCCFootprintCalc&>(Enter(6));
    EXPECT_EQ(p6.ecY2->Visible(), centre);
    EXPECT_EQ(p6.Label_Y2->Visible(), centre);
    EXPECT_EQ(p6.Label_Y1->Caption(), centre ? "Y1" : "Y");
    EXPECT_EQ(p6.PictureName, centre ? "LCC_1FOOTPRINTCALC_BITMAP" : "LCC_2FOOTPRINTCALC_BITMAP");
    Png("LCC_7_" + suffix);
  }
}

TEST_F(NoLeadPagesT, LCCPinLabelAndCountThatIsNoWholeNumber) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  const struct {
    bool centre;
    const char* perSide;
    const char* text;
  } cases[] = {
      {true, "5", "This package has 20 leads"},
      {true, "4", "This package has 16 leads.  Check location of Pin 1 on side E."},
      {false, "4", "This package has 16 leads"},
  };
  for (const auto& c : cases) {
    TPackagePage& p0 = Enter(0);
    Driver.Click(*Radio(p0, c.centre ? "RadioButton_CenterOfE" : "RadioButton_SideOfD"));
    EXPECT_TRUE(Generator->ValidatePage(&p0));
    TPackagePage& p1 = Enter(1);
    Edit(p1, "edNDref")->SetText(c.perSide);
    TypeAndTab(Edit(p1, "edNEref"), c.perSide);
    EXPECT_EQ(p1.Control("Label_Nm")->Caption(), c.text) << c.perSide;
    // The footprint page heading counts four sides: 4 pads per side gives 16 and 5 per side gives
    // 20. Under centre of E only the even count of 4 adds the pin-1 warning to the label.
    const std::string heading = Enter(6).Control("Label_Heading")->Caption();
    EXPECT_EQ(heading.rfind("The footprint has " + std::to_string(4 * std::stoi(c.perSide)) + " pads", 0), 0u)
        << heading;
  }
  // A D count that is no whole number: the lengths, the pitch and E are stored; D, its copy and
  // the label stay.
  TPackagePage& p1 = Enter(1);
  const std::string label = p1.Control("Label_Nm")->Caption();
  Edit(p1, "ecPitch")->SetText("0.8");
  Edit(p1, "edNEref")->SetText("6");
  Edit(p1, "edNDref")->SetText("4x");
  EXPECT_FALSE(Generator->ValidatePage(&p1));
  EXPECT_DOUBLE_EQ(LCC().PackageDef()->Pitch, 0.8);
  EXPECT_EQ(LCC().PackageDef()->NEref, 6);
  EXPECT_EQ(LCC().PackageDef()->NDref, 4);
  // The footprint copies keep 4 for both counts even though the package NEref became 6: the failed
  // page copies nothing to the footprint.
  EXPECT_EQ(LCC().FootprintDef()->NDref, 4);
  EXPECT_EQ(LCC().FootprintDef()->NEref, 4);
  EXPECT_EQ(p1.Control("Label_Nm")->Caption(), label);
}

TEST_F(NoLeadPagesT, LCCFamilyPictureAndEveryPage) {
  Use(CreateGenerator_LeadlessCC, "LCC");
  EveryPageWithItsPictures("LCC");
}

// ---------------------------------------------------------------- BGA

TEST_F(NoLeadPagesT, BGACaptionsAndStartingStates) {
  Use(CreateGenerator_BGA, "BGA");
  // BGA has six pages. Before the first load the label and the ball edit show the form's own
  // texts.
  ASSERT_EQ(Generator->GetPageCount(), 6);
  // Before the first load: the form's texts.
  EXPECT_EQ(Page(0).Control("Label_Nm")->Caption(), "Nm:");
  EXPECT_EQ(Edit(Page(0), "ecBnom")->GetText(), "");
  CheckStates({{0, "LblColumns", "Number of Columns ", true, -1},
               {0, "LblNp", "Actual number of balls present", true, -1},
               {0, "LblE1ave", "Nominal Column Grid Width (E1)", true, -1},
               {1, "Label_MatrixType", "Matrix Type", true, -1},
               {1, "Label_CavitySize", "Cavity Size", false, -1},
               {1, "Label_ThermalArray", "Size of Thermal Array", false, -1},
               {1, "Label_CavityBorder", "Add Balls to Cavity Border", false, -1},
               {1, "Label_EdgeCorE", "Balls added to corners of column sides", false, -1},
               {1, "edCavityD", nullptr, false, -1},
               {1, "udCavityD", nullptr, false, -1},
               {2, "rbReduction", "Reduce from nominal ball diameter (B) in percents by ", true, 1},
               {2, "rbMMC", "Use Maximum Material Condition (MMC)", true, 0},
               {2, "Label_X", "Pad Diameter value", true, -1},
               {3, "checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", true, 1},
               {4, "CheckBox_ComponentBodyEnabled", "Add Component Body Information", true, 1},
               {5, "edCompName", nullptr, false, -1}});
  // The reduction starts at 20. Both cavity and edge up-downs start at position 0 with a minimum
  // of 0.
  EXPECT_EQ(Edit(Page(2), "edReduction")->GetText(), "20");
  auto& layout = static_cast<TFrame_BGADrawingOptions&>(Page(1));
  EXPECT_EQ(layout.Label_Preview->Caption(), "Preview (No Component Body)");
  for (vcl::TUpDown* u : {layout.udCavityD, layout.udEdgeCorE}) {
    EXPECT_EQ(u->Min(), 0);
    EXPECT_EQ(u->Position(), 0);
  }
  EXPECT_EQ(layout.udEdgeMidD->Max(), 100);  // the border buttons keep the default
  EXPECT_TRUE(layout.edCavityD->ReadOnly());
  EXPECT_EQ(ComboItem(layout.cbMatrixType, 3), "Selectively Depopulated");
  EXPECT_EQ(ComboItemIndex(layout.cbGridType), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != 5) << i;
}

TEST_F(NoLeadPagesT, BGAEveryEditReadsAndShowsItsField) {
  Use(CreateGenerator_BGA, "BGA");
  using B = TFootprintGenerator_BGA;
  CheckFields({{3, "checkbox_SilkscreenDimension"}, {4, "CheckBox_Courtyard"}, {4, "CheckBox_Assembly"}},
              {{0, "ecAmax", NPKG(B, Amax)},     {0, "ecA1Min", NPKG(B, A1min)},   {0, "ecEmin", NPKG(B, Emin)},
               {0, "ecEmax", NPKG(B, Emax)},     {0, "ecDmin", NPKG(B, Dmin)},     {0, "ecDmax", NPKG(B, Dmax)},
               {0, "ecE1ave", NPKG(B, E1ave)},   {0, "ecD1ave", NPKG(B, D1ave)},   {0, "ecPitch", NPKG(B, Pitch)},
               {3, "ecFootprint_R1", NFP(B, R1ref)}, {3, "ecFootprint_R2", NFP(B, R2ref)},
               {4, "ecV1", NFP(B, V1ref)},       {4, "ecV2", NFP(B, V2ref)},       {4, "ecA", NFP(B, Aref)},
               {4, "ecB", NFP(B, Bref)}});
  TPackagePage& p = Enter(0);
  TypeAndTab(Edit(p, "edRows"), "12");
  TypeAndTab(Edit(p, "edColumns"), "14");
  EXPECT_EQ(BGA().PackageDef()->Rows, 12);
  EXPECT_EQ(BGA().PackageDef()->Columns, 14);
  EXPECT_EQ(BGA().PackageDef()->Nm, 168);
  EXPECT_DOUBLE_EQ(BGA().FootprintDef()->Height, BGA().PackageDef()->Amax);
  EXPECT_DOUBLE_EQ(BGA().FootprintDef()->Pref, BGA().PackageDef()->Pitch);
  EXPECT_EQ(BGA().FootprintDef()->BallMatrix.size(), 12u);
}

TEST_F(NoLeadPagesT, BGABallCountsOfThePackagePage) {
  Use(CreateGenerator_BGA, "BGA");
  auto& p = static_cast<TFrame_BGAPackage&>(Enter(0));
  // The default 9 x 9 grid gives a maximum of 81 balls.
  EXPECT_EQ(p.Label_Nm->Caption(), "This package has maximum number of balls of 81");
  // 10 x 10 with 81 present: the maximum is 100, 81 stays.
  p.edRows->SetText("10");
  TypeAndTab(p.edColumns, "10");
  TypeAndTab(p.edNp, "81");
  EXPECT_EQ(p.Label_Nm->Caption(), "This package has maximum number of balls of 100");
  EXPECT_EQ(p.edNp->GetText(), "81");
  EXPECT_EQ(BGA().PackageDef()->Np, 81);
  EXPECT_EQ(BGA().FootprintDef()->Nref, 81);
  // 9 x 9 with 90: the message names both, and the count is capped.
  p.edRows->SetText("9");
  // The rows are set without tabbing and the columns are typed, so the maximum becomes 9 x 9 = 81
  // before the count of 90 is entered.
  TypeAndTab(p.edColumns, "9");
  // The message, under the wizard's caption rather than the application's title (with no one
  // to see it, on standard error).
  testing::internal::CaptureStderr();
  TypeAndTab(p.edNp, "90");
  // The message text contains a carriage return and line feed inside it, and a trailing newline
  // after "adjusting to match".
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "IPC Patternsmith: Actual number of balls present \"90\" is greater than \r\nthe maximum number of balls "
            "\"81\", adjusting to match\n");
  EXPECT_EQ(p.edNp->GetText(), "81");
  EXPECT_EQ(BGA().PackageDef()->Np, 81);
  // edNp has no OnEnter: entering it leaves LastEdit where it was.
  Driver.Click(*p.ecBnom);
  Driver.Click(*p.edNp);
  // Clicking ecBnom records it as LastEdit. Clicking edNp afterwards leaves that record in place.
  EXPECT_EQ(p.LastEdit, p.ecBnom);
  // An empty rows edit reads 0, a count no grid has; a sign is no count.
  p.edRows->SetText("");
  // An empty rows edit fails the page and leaves Rows at 0. A signed "-3" fails it as well.
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_EQ(BGA().PackageDef()->Rows, 0);
  p.edRows->SetText("-3");
  EXPECT_FALSE(Generator->ValidatePage(&p));
}

// The three group titles of the layout page stand clear of their frame line, as a group box
// leaves its caption: the line starts after the title.
TEST_F(NoLeadPagesT, BGALayoutGroupTitlesAreNotStruckThrough) {
  Use(CreateGenerator_BGA, "BGA");
  auto& l = static_cast<TFrame_BGADrawingOptions&>(Enter(1));
  SetComboItemIndex(l.cbMatrixType, 3);
  // The page is painted onto a white surface. A pixel 4 px inside the bevel's right end must
  // differ from one 8 px past it, which proves the frame line is drawn, before the title's row is
  // scanned for that line colour.
  vcl::TDC dc(l.Width(), l.Height(), 0xFFFFFFFFu);
  l.PaintTo(&dc, 0, 0);
  for (int g = 1; g <= 3; ++g) {
    TControl* bevel = l.Control("Bevel" + std::to_string(g));
    TControl* title = l.Control(g == 1 ? "Label_CavitySize" : g == 2 ? "Label_ThermalArray" : "Label_CavityBorder");
    ASSERT_NE(bevel, nullptr);
    ASSERT_NE(title, nullptr);
    const int y = bevel->Top();
    const COLORREF line = dc.GetPixel(bevel->Left() + bevel->Width() - 4, y);
    EXPECT_NE(line, dc.GetPixel(bevel->Left() + bevel->Width() + 8, y)) << "no line drawn for group " << g;
    int struck = 0;
    // The scan runs over the title's width plus 2 px on the bevel's top row, so the line may not
    // touch even the title's right edge.
    for (int x = title->Left(); x < title->Left() + title->Width() + 2; ++x)
      if (dc.GetPixel(x, y) == line) ++struck;
    EXPECT_EQ(struck, 0) << title->Caption();
    EXPECT_GT(bevel->Left(), title->Left() + title->Width()) << title->Caption();
  }
  Png("BGA_2_group_titles");
}

TEST_F(NoLeadPagesT, BGAMatrixBeyondThirtyTwoBitsAndBeyondTheBuild) {
  Use(CreateGenerator_BGA, "BGA");
  auto& p = static_cast<TFrame_BGAPackage&>(Enter(0));
  // 100000 x 100000 = 10^10 does not fit in 32 bits. The label still shows the full count, and no
  // ball matrix is kept.
  EXPECT_EQ(BGAMaxBalls("100000", "100000"), 10000000000LL);
  p.edRows->SetText("100000");
  p.edColumns->SetText("100000");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(p.Validate());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.Label_Nm->Caption(), "This package has maximum number of balls of 10000000000");
  EXPECT_TRUE(BGA().FootprintDef()->BallMatrix.empty());
  // 2000 x 2000 is the largest matrix kept (with no more balls than a footprint holds).
  p.edRows->SetText("2000");
  p.edColumns->SetText("2000");
  p.edNp->SetText("10000");
  // 2000 x 2000 with 10000 balls validates, while a column more fails.
  EXPECT_TRUE(Generator->ValidatePage(&p));
  p.edColumns->SetText("2001");
  EXPECT_FALSE(Generator->ValidatePage(&p));
  // Capping a count above the maximum compares in 64 bits.
  p.edRows->SetText("65536");
  p.edColumns->SetText("65536");
  Driver.OnNextModal([&](TCustomForm& f) { f.SetModalResult(mrOk); });
  TypeAndTab(p.edNp, "2147483647");
  EXPECT_EQ(Driver.PendingModalHandlers(), 1u);  // no message: the count is below 2^32
  Driver.OnNextModal(nullptr);
}

TEST_F(NoLeadPagesT, BGALayoutPageGroupsLimitsAndCounts) {
  Use(CreateGenerator_BGA, "BGA");
  auto& l = static_cast<TFrame_BGADrawingOptions&>(Enter(1));
  // Per matrix type, the groups it enables.
  const bool enabled[4][3] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
  const char* names[4] = {"full", "perimeter", "thermal", "depopulated"};
  for (int m = 0; m < 4; ++m) {
    SetComboItemIndex(l.cbMatrixType, m);
    EXPECT_EQ(BGA().FootprintDef()->MatrixType, m);
    EXPECT_EQ(l.udCavityD->Enabled(), enabled[m][0]) << m;
    EXPECT_EQ(l.Control("Label_CavitySize")->Enabled(), enabled[m][0]) << m;
    EXPECT_EQ(l.udCenterE->Enabled(), enabled[m][1]) << m;
    EXPECT_EQ(l.udEdgeCorD->Enabled(), enabled[m][2]) << m;
    // The count edits follow their group but stay read-only: typing changes no count.
    EXPECT_EQ(l.edCavityD->Enabled(), enabled[m][0]) << m;
    EXPECT_EQ(l.edEdgeCorE->Enabled(), enabled[m][2]) << m;
    EXPECT_TRUE(l.edCavityD->ReadOnly());
    Png(std::string("BGA_2_") + names[m]);
  }
  // Perimeter on 9 x 9: rows removed go 1, then 3.
  SetComboItemIndex(l.cbMatrixType, 1);
  // A click at this point on an up-down steps it up. On the 9 x 9 perimeter grid the cavity count
  // goes from 1 to 3.
  const TPoint up{8, 4};
  Driver.Click(*l.udCavityD, up);
  EXPECT_EQ(l.edCavityD->GetText(), "1");
  Driver.Click(*l.udCavityD, up);
  EXPECT_EQ(l.edCavityD->GetText(), "3");
  EXPECT_EQ(BGA().PackageDef()->CavityD, 3);
  // The thermal-array limit still follows the cavity before the last click.
  EXPECT_EQ(l.udCenterD->Max(), TBGAPackageDefinition::BallCountToSteps(9, 1));
  Driver.Click(*l.udCavityE, up);
  EXPECT_EQ(l.udCenterD->Max(), TBGAPackageDefinition::BallCountToSteps(9, 3));
  // The limit of the cavity itself: no more steps than the rows give.
  for (int i = 0; i < 10; ++i) Driver.Click(*l.udCavityD, up);
  EXPECT_EQ(l.udCavityD->Position(), TBGAPackageDefinition::BallCountToSteps(9, 9));
  // Entering the page shows the counts of the button positions.
  BGA().PackageDef()->CavityD = 0;
  Enter(1);
  EXPECT_EQ(l.edCavityD->GetText(), "9");
  EXPECT_TRUE(Generator->ValidatePage(&l));
}

TEST_F(NoLeadPagesT, BGAStaggeredGrid) {
  Use(CreateGenerator_BGA, "BGA");
  auto& l = static_cast<TFrame_BGADrawingOptions&>(Enter(1));
  Generator->Calculate();
  const std::string name = Generator->GetFootprintName();
  // The default name starts with BGA81C. The staggered grid leaves 41 of the 81 balls and changes
  // the name's start to BGAS, keeping the rest.
  ASSERT_EQ(name.rfind("BGA81C", 0), 0u) << name;
  SetComboItemIndex(l.cbGridType, 1);
  EXPECT_EQ(BGA().BallCount(), 41);
  Generator->Calculate();
  EXPECT_EQ(Generator->GetFootprintName(), "BGAS" + name.substr(3));
  // The layout preview leaves the body switch as it was.
  EXPECT_TRUE(Generator->GetComponentBodyEnabled());
}

TEST_F(NoLeadPagesT, BGAPadDiameter) {
  Use(CreateGenerator_BGA, "BGA");
  // With the ball at 0.6: MMC gives a pad of 0.5, a 20 percent reduction gives 0.6 x 0.8 = 0.48,
  // and 25 percent gives 0.45.
  ASSERT_DOUBLE_EQ(BGA().PackageDef()->Bnom, 0.6);
  auto& p = static_cast<TFrame_BGAPadDimensions&>(Enter(2));
  Driver.Click(*p.rbMMC);
  EXPECT_TRUE(BGA().PackageDef()->UseMMC);
  EXPECT_EQ(p.Label_X->Caption(), FormatUnitValue(eMetric, 0.5));
  Driver.Click(*p.rbReduction);
  TypeAndTab(p.edReduction, "20");
  EXPECT_EQ(p.Label_X->Caption(), FormatUnitValue(eMetric, 0.48));
  // Each keystroke recalculates.
  Driver.Click(*p.edReduction);
  p.edReduction->SelectAll();
  // Typing replaces the selected text character by character, and the stored 25 shows the
  // recalculation happens as the text changes.
  Driver.Type("25");
  EXPECT_EQ(BGA().PackageDef()->ReductionPercent, 25);
  EXPECT_EQ(p.Label_X->Caption(), FormatUnitValue(eMetric, 0.45));
  // Text that is no percentage changes nothing while typed and fails the page, saying why.
  const double x = BGA().FootprintDef()->Xref;
  EXPECT_NEAR(x, 0.45, 1e-6);
  const struct {
    const char* Typed;
    const char* Why;
  } bad[] = {
      {"x", "\"x\" is not a number"},      {"150", "150% leaves no pad: at most 99%"},
      {"100", "100% leaves no pad: at most 99%"}, {"2.5", "\"2.5\" is not a whole number"},
      {"-5", "-5% is below 0"},              {"-99999999999", "-99999999999% is below 0"},
  };
  // For each rejected text, setting it changes neither the stored percentage nor Xref. Validation
  // then fails with the edit's caption followed by the reason, and the stored 25 still stands.
  for (const auto& b : bad) {
    SCOPED_TRACE(b.Typed);
    EXPECT_NO_THROW(p.edReduction->SetText(b.Typed));
    EXPECT_EQ(BGA().PackageDef()->ReductionPercent, 25);
    EXPECT_NEAR(BGA().FootprintDef()->Xref, x, 1e-6);
    EXPECT_FALSE(Generator->ValidatePage(&p));
    EXPECT_EQ(p.Refusal(), std::string("Reduce from nominal ball diameter (B) in percents by: ") + b.Why);
    EXPECT_EQ(BGA().PackageDef()->ReductionPercent, 25);
  }
  // 99 percent is the largest accepted value and still leaves a pad above zero.
  p.edReduction->SetText("99");
  EXPECT_TRUE(Generator->ValidatePage(&p));
  EXPECT_GT(BGA().FootprintDef()->Xref, 0);
  // A new ball on the package page recomputes the percentage.
  TPackagePage& p0 = Enter(0);
  // A new nominal ball of 0.45 on the package page sets the percentage to 10, and the pad page
  // shows it when entered.
  TypeAndTab(Edit(p0, "ecBnom"), "0.45");
  EXPECT_EQ(BGA().PackageDef()->ReductionPercent, 10);
  Enter(2);
  EXPECT_EQ(p.edReduction->GetText(), "10");
}

TEST_F(NoLeadPagesT, BGASilkscreenBoxFollowsItsFlag) {
  Use(CreateGenerator_BGA, "BGA");
  // The flag is set before the page is first entered, so the box loads unchecked and the R1 edit
  // is enabled.
  BGA().FootprintDef()->CalculateSilkscreen = false;
  TPackagePage& s = Enter(3);
  EXPECT_FALSE(Box(s, "checkbox_SilkscreenDimension")->Checked());
  EXPECT_TRUE(Edit(s, "ecFootprint_R1")->Enabled());
}

TEST_F(NoLeadPagesT, BGAFamilyPictureAndEveryPage) {
  Use(CreateGenerator_BGA, "BGA");
  EveryPageWithItsPictures("BGA");
}
