// The transistor and power families' wizard pages, headless: every edit's field both ways, the
// flag boxes, the layer choices, and each family's own controls (package types, pin orders,
// large leads, the lead count with the tab, trimmed pins, the tab designator, reversed pins).
#include <cmath>

#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_SOT143_343.h"
#include "FootprintGenerator_SOT223.h"
#include "FootprintGenerator_SOT23.h"
#include "FootprintGenerator_SOT89.h"
#include "PageTestSupport.h"
#include "Rt_Patternsmith.h"
#include "DPAKPages.h"
#include "SOT143_343Pages.h"
#include "SOT223Pages.h"
#include "SOT89Pages.h"
#include "SOT23Pages.h"
#include "XPTreeList.h"
#include "../soj/DualRowTestSupport.h"

using namespace pagetest;
using namespace vcl;

namespace {

using Getter = std::function<double(TFootprintGenerator&)>;

// One edit under test: the page, the control name, a getter for the bound field, and Whole for
// integer fields that are typed and shown without units.
struct FieldCase {
  int Page;
  const char* Edit;
  Getter Field;
  bool Whole = false;
};

// Describes one family for the parameterised tests: the display name, the factory, the prefix
// passed to Make, the page count, the index of the mechanical page, its flag boxes and its edit
// cases.
struct Family {
  const char* Name;
  TFootprintGeneratorClass Class;
  const char* Prefix;
  // PageCount is used both in the count assertion and to find the details page, which is the last
  // one, at PageCount - 1.
  int PageCount;
  // MechanicalPage is the page that holds the layer combos and the
  // Courtyard/Assembly/ComponentBody boxes.
  int MechanicalPage;
  // Boxes that must be off for the values to be the user's.
  std::vector<std::pair<int, const char*>> FlagBoxes;
  std::vector<FieldCase> Fields;
};

template <class G>
G& As(TFootprintGenerator& g) {
  return static_cast<G&>(g);
}

// These build lambdas with no captures that read one member of G's package or footprint definition
// as a double; GEN calls a getter on the generator.
#define PKG(G, F) [](TFootprintGenerator& g) -> double { return As<G>(g).PackageDef()->F; }
#define FP(G, F) [](TFootprintGenerator& g) -> double { return As<G>(g).FootprintDef()->F; }
#define GEN(F) [](TFootprintGenerator& g) -> double { return g.F(); }

// Nine boxes spread over seven consecutive pages starting at First, with three of them on First +
// 6. With First = 2 that covers pages 2 to 8, so the last three land on mechanical page 8.
const std::vector<std::pair<int, const char*>> kCommonBoxes(int First) {
  return {{First, "checkbox_HeelSpacing"},         {First + 1, "checkbox_Fillets"},
          {First + 2, "checkbox_CompTolerance"},   {First + 3, "checkbox_Tolerances"},
          {First + 4, "checkbox_Footprint"},       {First + 5, "checkbox_SilkscreenDimension"},
          {First + 6, "CheckBox_Courtyard"},       {First + 6, "CheckBox_Assembly"},
          {First + 6, "CheckBox_ComponentBody"}};
}

// V is taken by value and the four line-width and body edits of the mechanical page are appended
// after the family's own cases, so they are typed last.
std::vector<FieldCase> MechanicalFields(int Page, std::vector<FieldCase> V) {
  V.push_back({Page, "ecAssemblyWidth", GEN(GetAssemblyLineWidth)});
  V.push_back({Page, "ecCourtyardWidth", GEN(GetCourtyardLineWidth)});
  V.push_back({Page, "ecWidth", GEN(GetComponentBodyWidth)});
  V.push_back({Page, "ecLength", GEN(GetComponentBodyLength)});
  return V;
}

Family SOT23Family() {
  using G = TFootprintGenerator_SOT23;
  // Ten pages, with mechanical page 8 and flag boxes on pages 2 to 8; pages 0 and 1 hold the
  // package and lead dimensions.
  return {"SOT23", CreateGenerator_SOT23, "SOT23", 10, 8, kCommonBoxes(2),
          MechanicalFields(8, {
              {0, "ecE1min", PKG(G, E1min)}, {0, "ecE1max", PKG(G, E1max)}, {0, "ecDmin", PKG(G, Dmin)},
              {0, "ecDmax", PKG(G, Dmax)}, {0, "ecAmax", PKG(G, Amax)}, {0, "ecA1Min", PKG(G, A1min)},
              {1, "ecBmin", PKG(G, Bmin)}, {1, "ecBmax", PKG(G, Bmax)}, {1, "ecLmin", PKG(G, Lmin)},
              {1, "ecLmax", PKG(G, Lmax)}, {1, "ecPitch", PKG(G, Pitch)}, {1, "ecPitch1", PKG(G, Pitch1)},
              {1, "ecEmin", PKG(G, Emin)}, {1, "ecEmax", PKG(G, Emax)},
              {2, "ecSmin", PKG(G, Smin)}, {2, "ecSmax", PKG(G, Smax)},
              {3, "ecJTmin", PKG(G, JTmin)}, {3, "ecJHmin", PKG(G, JHmin)}, {3, "ecJSmin", PKG(G, JSmin)},
              {4, "ecCE", PKG(G, CE)}, {4, "ecCS", PKG(G, CS)}, {4, "ecCB", PKG(G, CB)},
              {5, "ecF", PKG(G, F)}, {5, "ecP", PKG(G, P)}, {5, "ecCYExcess", FP(G, CYExess)},
              {6, "ecFootprint_X", FP(G, Xmax)}, {6, "ecFootprint_Y", FP(G, Yref)}, {6, "ecFootprint_C", FP(G, Cref)},
              {7, "ecFootprint_R1", FP(G, R1ref)}, {7, "ecFootprint_R2", FP(G, R2ref)},
              {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
              {8, "ecV1", FP(G, V1ref)}, {8, "ecV2", FP(G, V2ref)}, {8, "ecA", FP(G, Aref)}, {8, "ecB", FP(G, Bref)},
          })};
}

Family SOT143Family() {
  using G = TFootprintGenerator_SOT143_343;
  // Like SOT23, plus the thick-lead widths (b2), their tolerance CB2, and a second pad width X2.
  return {"SOT143_343", CreateGenerator_SOT143_343, "SOT143_343", 10, 8, kCommonBoxes(2),
          MechanicalFields(8, {
              {0, "ecE1min", PKG(G, E1min)}, {0, "ecE1max", PKG(G, E1max)}, {0, "ecDmin", PKG(G, Dmin)},
              {0, "ecDmax", PKG(G, Dmax)}, {0, "ecAmax", PKG(G, Amax)}, {0, "ecA1Min", PKG(G, A1min)},
              {1, "ecBmin", PKG(G, Bmin)}, {1, "ecBmax", PKG(G, Bmax)}, {1, "ecb2min", PKG(G, B2min)},
              {1, "ecb2max", PKG(G, B2max)}, {1, "ecLmin", PKG(G, Lmin)}, {1, "ecLmax", PKG(G, Lmax)},
              {1, "ecPitch", PKG(G, Pitch)}, {1, "ecPitch1", PKG(G, Pitch1)},
              {1, "ecEmin", PKG(G, Emin)}, {1, "ecEmax", PKG(G, Emax)},
              {2, "ecSmin", PKG(G, Smin)}, {2, "ecSmax", PKG(G, Smax)},
              {3, "ecJTmin", PKG(G, JTmin)}, {3, "ecJHmin", PKG(G, JHmin)}, {3, "ecJSmin", PKG(G, JSmin)},
              {4, "ecCE", PKG(G, CE)}, {4, "ecCS", PKG(G, CS)}, {4, "ecCB", PKG(G, CB)}, {4, "ecCB2", PKG(G, CB2)},
              {5, "ecF", PKG(G, F)}, {5, "ecP", PKG(G, P)}, {5, "ecCYExcess", FP(G, CYExess)},
              {6, "ecFootprint_X", FP(G, Xmax)}, {6, "ecFootprint_X2", FP(G, X2max)},
              {6, "ecFootprint_Y", FP(G, Yref)}, {6, "ecFootprint_C", FP(G, Cref)},
              {7, "ecFootprint_R1", FP(G, R1ref)}, {7, "ecFootprint_R2", FP(G, R2ref)},
              {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
              {8, "ecV1", FP(G, V1ref)}, {8, "ecV2", FP(G, V2ref)}, {8, "ecA", FP(G, Aref)}, {8, "ecB", FP(G, Bref)},
          })};
}

Family SOT223Family() {
  using G = TFootprintGenerator_SOT223;
  // The lead count edNref is the only integer case and has "4" typed into it. No page 4 edits are
  // listed; the tolerance edits of that page are covered by SOT223Pages.
  return {"SOT223", CreateGenerator_SOT223, "SOT223", 10, 8, kCommonBoxes(2),
          MechanicalFields(8, {
              {0, "ecE1min", PKG(G, E1min)}, {0, "ecE1max", PKG(G, E1max)}, {0, "ecDmin", PKG(G, Dmin)},
              {0, "ecDmax", PKG(G, Dmax)}, {0, "ecAmax", PKG(G, Amax)}, {0, "ecA1Min", PKG(G, A1min)},
              {1, "ecBmin", PKG(G, Bmin)}, {1, "ecBmax", PKG(G, Bmax)}, {1, "ecb2min", PKG(G, b2min)},
              {1, "ecb2max", PKG(G, b2max)}, {1, "ecLmin", PKG(G, Lmin)}, {1, "ecLmax", PKG(G, Lmax)},
              {1, "ecPitch", PKG(G, Pitch)}, {1, "ecPitch1", PKG(G, Pitch1)},
              {1, "ecEmin", PKG(G, Emin)}, {1, "ecEmax", PKG(G, Emax)}, {1, "edNref", PKG(G, Nref), true},
              {2, "ecSmin", PKG(G, Smin)}, {2, "ecSmax", PKG(G, Smax)},
              {3, "ecJTmin", PKG(G, JTmin)}, {3, "ecJHmin", PKG(G, JHmin)}, {3, "ecJSmin", PKG(G, JSmin)},
              {5, "ecF", PKG(G, F)}, {5, "ecP", PKG(G, P)}, {5, "ecCYExcess", FP(G, CYExess)},
              {6, "ecFootprint_X", FP(G, Xmax)}, {6, "ecFootprint_X2", FP(G, X2max)},
              {6, "ecFootprint_Y", FP(G, Yref)}, {6, "ecFootprint_C", FP(G, Cref)},
              {7, "ecFootprint_R1", FP(G, R1ref)}, {7, "ecFootprint_R2", FP(G, R2ref)},
              {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
              {8, "ecV1", FP(G, V1ref)}, {8, "ecV2", FP(G, V2ref)}, {8, "ecA", FP(G, Aref)}, {8, "ecB", FP(G, Bref)},
          })};
}

Family DPAKFamily() {
  using G = TFootprintGenerator_DPAK;
  // DPAK uses "TO" as its name prefix, and its pitch edit is named ecE; the heel, side and pad
  // edits come in pairs for the leads and the tab.
  return {"DPAK", CreateGenerator_DPAK, "TO", 10, 8, kCommonBoxes(2),
          MechanicalFields(8, {
              {0, "ecHmin", PKG(G, Hmin)}, {0, "ecHmax", PKG(G, Hmax)}, {0, "ecEmax", PKG(G, Emax)},
              {0, "ecDmax", PKG(G, Dmax)}, {0, "ecAmax", PKG(G, Amax)}, {0, "ecA1Min", PKG(G, A1min)},
              {1, "ecBmin", PKG(G, Bmin)}, {1, "ecBmax", PKG(G, Bmax)}, {1, "ecLmin", PKG(G, Lmin)},
              {1, "ecLmax", PKG(G, Lmax)}, {1, "ecB3min", PKG(G, B3min)}, {1, "ecB3max", PKG(G, B3max)},
              {1, "ecD1min", PKG(G, D1min)}, {1, "ecD1max", PKG(G, D1max)}, {1, "ecL3min", PKG(G, L3min)},
              {1, "ecE", PKG(G, Pitch)},
              {2, "ecS1min", PKG(G, S1min)}, {2, "ecS1max", PKG(G, S1max)}, {2, "ecS2min", PKG(G, S2min)},
              {2, "ecS2max", PKG(G, S2max)},
              {3, "ecJTmin", PKG(G, JTmin)}, {3, "ecJH1min", PKG(G, JH1min)}, {3, "ecJH2Min", PKG(G, JH2min)},
              {3, "ecJS1min", PKG(G, JS1min)}, {3, "ecJS2Min", PKG(G, JS2min)},
              {4, "ecCH", PKG(G, CH)}, {4, "ecCS1", PKG(G, CS1)}, {4, "ecCS2", PKG(G, CS2)}, {4, "ecCB", PKG(G, CB)},
              {4, "ecCB2", PKG(G, CB2)},
              {5, "ecF", PKG(G, F)}, {5, "ecP", PKG(G, P)}, {5, "ecCYExcess", FP(G, CYExcess)},
              {6, "ecFootprint_X1", FP(G, X1max)}, {6, "ecFootprint_Y1", FP(G, Y1max)},
              {6, "ecFootprint_X2", FP(G, X2max)}, {6, "ecFootprint_Y2", FP(G, Y2max)},
              {6, "ecFootprint_C1", FP(G, C1ref)}, {6, "ecFootprint_C2", FP(G, C2ref)},
              {7, "ecFootprint_R1", FP(G, R1ref)}, {7, "ecFootprint_R2", FP(G, R2ref)},
              {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
              {8, "ecV1", FP(G, V1ref)}, {8, "ecV2", FP(G, V2ref)}, {8, "ecA", FP(G, Aref)}, {8, "ecB", FP(G, Bref)},
          })};
}

Family SOT89Family() {
  using G = TFootprintGenerator_SOT89;
  // kCommonBoxes(1) puts heel spacing on page 1 and the rest on pages 2 to 7. Dropping the first
  // entry leaves fillets on 2 and the mechanical boxes on 7, which matches nine pages with
  // mechanical page 7.
  auto boxes = kCommonBoxes(1);
  boxes.erase(boxes.begin());  // no heel spacing page
  return {"SOT89", CreateGenerator_SOT89, "SOT89", 9, 7, boxes,
          MechanicalFields(7, {
              {0, "ecEmin", PKG(G, Emin)}, {0, "ecEmax", PKG(G, Emax)}, {0, "ecDmin", PKG(G, Dmin)},
              {0, "ecDmax", PKG(G, Dmax)}, {0, "ecAmax", PKG(G, Amax)},
              {1, "ecHmin", PKG(G, Hmin)}, {1, "ecHmax", PKG(G, Hmax)}, {1, "ecBmin", PKG(G, Bmin)},
              {1, "ecBmax", PKG(G, Bmax)}, {1, "ecB1min", PKG(G, B1min)}, {1, "ecB1max", PKG(G, B1max)},
              {1, "ecD1min", PKG(G, D1min)}, {1, "ecD1max", PKG(G, D1max)}, {1, "ecLmin", PKG(G, Lmin)},
              {1, "ecLmax", PKG(G, Lmax)}, {1, "ecH1min", PKG(G, H1min)}, {1, "ecH1max", PKG(G, H1max)},
              {1, "ecPitch", PKG(G, Pitch)},
              {2, "ecJTmin", PKG(G, JTmin)}, {2, "ecJHmin", PKG(G, JHmin)}, {2, "ecJS1min", PKG(G, JS1min)},
              {2, "ecJS2min", PKG(G, JS2min)}, {2, "ecJS3min", PKG(G, JS3min)},
              {3, "ecCH", PKG(G, CH)}, {3, "ecCL", PKG(G, CL)}, {3, "ecCD1", PKG(G, CD1)}, {3, "ecCB", PKG(G, CB)},
              {3, "ecCB1", PKG(G, CB1)},
              {4, "ecF", PKG(G, F)}, {4, "ecP", PKG(G, P)}, {4, "ecCYExcess", FP(G, CYExess)},
              {5, "ecX1", FP(G, X1max)}, {5, "ecX2", FP(G, X2max)}, {5, "ecX3", FP(G, X3max)},
              {5, "ecY1", FP(G, Y1ref)}, {5, "ecY_X2", FP(G, Y_X2)}, {5, "ecY_X3", FP(G, Y_X3)},
              {5, "ecC1", FP(G, C1ref)}, {5, "ecC2", FP(G, C2ref)},
              {6, "ecR1", FP(G, R1ref)}, {6, "ecR2", FP(G, R2ref)}, {6, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
              {7, "ecV1", FP(G, V1ref)}, {7, "ecV2", FP(G, V2ref)}, {7, "ecA", FP(G, Aref)}, {7, "ecB", FP(G, Bref)},
          })};
}

// Builds a new vector on every call; the position in it is the test parameter: 0 SOT23, 1
// SOT143_343, 2 SOT223, 3 DPAK, 4 SOT89.
std::vector<Family> Families() { return {SOT23Family(), SOT143Family(), SOT223Family(), DPAKFamily(), SOT89Family()}; }

// Registers the page classes of all five families; the fixtures call this in SetUp, before any
// Make.
void RegisterAll() {
  RegisterSOT23Pages();
  RegisterSOT143_343Pages();
  RegisterSOT223Pages();
  RegisterDPAKPages();
  RegisterSOT89Pages();
}

// Parameterised by the family index, so each TEST_P runs once for each of the five families.
class SOTPages : public PagesFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
  }
  // Rebuilds every family and returns a copy of the one this run is for.
  Family F() { return Families().at(static_cast<size_t>(GetParam())); }
  // Every flag box of the family off, as a user takes over the values.
  void ClearFlagBoxes(const Family& Fam) {
    for (auto [page, name] : Fam.FlagBoxes) {
      Enter(page);
      auto* box = Box(Page(page), name);
      // Only checked boxes are clicked, so a box that is already clear stays clear; this differs
      // from the blind single click in DualRowPages.
      if (box->Checked()) Driver.Click(*box);
    }
  }
};

TEST_P(SOTPages, EveryEditReadsAndShowsItsField) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  ASSERT_EQ(Generator->GetPageCount(), fam.PageCount);
  ClearFlagBoxes(fam);
  // The value starts at 0.5 and rises by 0.125 before each case (0.625, 0.75, ...). Every field
  // gets its own exact binary fraction, so a wrong binding fails and the exact double comparison
  // can hold; integer fields get "4".
  double value = 0.5;
  for (const auto& c : fam.Fields) {
    TPackagePage& p = Enter(c.Page);
    auto* e = Edit(p, c.Edit);
    // A null edit means the control name is not on that page; ASSERT stops before it is
    // dereferenced.
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Enabled()) << c.Edit;
    EXPECT_EQ(e->GetText(), c.Whole ? std::to_string(static_cast<int>(c.Field(*Generator)))
                                    : FormatUnitValue(eMetric, c.Field(*Generator)))
        << fam.Name << " " << c.Edit;
    value += 0.125;
    TypeAndTab(e, c.Whole ? "4" : std::to_string(value));
    EXPECT_DOUBLE_EQ(c.Field(*Generator), c.Whole ? 4.0 : value) << fam.Name << " " << c.Edit;
    Enter(c.Page);
    EXPECT_EQ(Edit(p, c.Edit)->GetText(), c.Whole ? "4" : FormatUnitValue(eMetric, value))
        << fam.Name << " " << c.Edit;
  }
}

TEST_P(SOTPages, FlagBoxesFollowTheirFlagsAndEnableTheirEdits) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  // The reference dynamic_cast throws std::bad_cast if the generator is not a TSOTFamilyGenerator;
  // the flags tested below live in its common footprint record.
  auto* common = dynamic_cast<TSOTFamilyGenerator&>(*Generator).CommonFootprintDef();
  for (auto [page, name] : fam.FlagBoxes) {
    TPackagePage& p = Enter(page);
    auto* box = Box(p, name);
    // Every flag box starts checked, and two clicks return it to that state, so the loop leaves
    // the generator as it found it.
    EXPECT_TRUE(box->Checked()) << name;
    Driver.Click(*box);
    EXPECT_FALSE(box->Checked()) << name;
    Driver.Click(*box);
    EXPECT_TRUE(box->Checked()) << name;
  }
  // Stored flags show on load.
  common->CalculateFootprint = false;
  common->CalculateSilkscreen = false;
  for (auto [page, name] : fam.FlagBoxes) {
    const std::string n = name;
    // Only the footprint and silkscreen boxes have flags set just above, so only they are checked
    // after a load.
    if (n != "checkbox_Footprint" && n != "checkbox_SilkscreenDimension") continue;
    Enter(page);
    EXPECT_FALSE(Box(Page(page), name)->Checked()) << name;
  }
  // The last page is the details page: its Parameters box starts checked and it has no preview
  // panel.
  TPackagePage& details = Enter(fam.PageCount - 1);
  EXPECT_TRUE(Box(details, "checkbox_Parameters")->Checked());
  EXPECT_EQ(details.Panel_Preview, nullptr);
}

TEST_P(SOTPages, LayerChoicesOfferSixteenMechanicalLayers) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  TPackagePage& p = Enter(fam.MechanicalPage);
  const struct {
    const char* combo;
    int layer;
  } cases[] = {{"cbCourtyardLayer", 71}, {"cbAssemblyLayer", 69}, {"cbComponentBodyLayer", 69}};
  auto& mech = dynamic_cast<TMechanicalPage&>(p);
  for (const auto& c : cases) {
    auto* combo = AsCombo(p.Control(c.combo));
    ASSERT_NE(combo, nullptr) << c.combo;
    // All three combos list 16 layers; ChosenLayer maps the selected item to a layer number, and
    // the defaults are 71 for the courtyard and 69 for the other two.
    EXPECT_EQ(ComboItemCount(combo), 16) << c.combo;
    EXPECT_EQ(mech.ChosenLayer(combo), c.layer) << c.combo;
  }
  // One handler for the three: a new choice is stored and kept.
  SetComboItemIndex(AsCombo(p.Control("cbAssemblyLayer")), 0);
  // Index 0 is stored as layer 57.
  EXPECT_EQ(Generator->GetAssemblyLayer(), 57);
  // An Add box refreshes without reloading: a typed value survives.
  Driver.Click(*Box(p, "CheckBox_Courtyard"));
  Edit(p, "ecV1")->SetText("9.5");
  Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
  // The enabled box only switches ecV1 off and on; the text is not reloaded, so the typed "9.5" is
  // still there.
  EXPECT_FALSE(Edit(p, "ecV1")->Enabled());
  EXPECT_EQ(Edit(p, "ecV1")->GetText(), "9.5");
  Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
  EXPECT_TRUE(Edit(p, "ecV1")->Enabled());
}

// A picture of every page, and of the variant states: SOT23 with 5/6 leads, SOT143/343 with two
// large leads (the trimmed DPAK row is drawn by its own test).
TEST_P(SOTPages, PagePictures) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  TFrameInfo info;
  for (int i = 0; i < fam.PageCount; ++i) {
    Enter(i);
    // Every page must report a title through GetPageInfo, not only the ones drawn.
    Generator->GetPageInfo(i, info);
    EXPECT_FALSE(info.Title.empty());
    // Each picture name carries the family, the page index from 0 and the page class.
    Png(std::string(fam.Name) + "_" + std::to_string(i) + "_" + Page(i).ClassName());
  }
  const std::string name = fam.Name;
  if (name == "SOT23") {
    // Combo index 1 selects the 5-lead type; only the pages whose pictures or controls change are
    // drawn again.
    SetComboItemIndex(AsCombo(Enter(0).Control("ComboBox_PackageType")), 1);
    for (int i : {0, 1, 6, 7, 8}) {
      Enter(i);
      Png("SOT23_56_" + std::to_string(i) + "_" + Page(i).ClassName());
    }
  } else if (name == "SOT143_343") {
    // The radio button is clicked through the driver, as a user would, so its handler switches to
    // two large leads before pages 0 and 1 are drawn.
    Driver.Click(*dynamic_cast<TControl*>(Enter(0).Control("RadioButton_AandDIsLarge")));
    for (int i : {0, 1}) {
      Enter(i);
      Png("SOT143_343_2_" + std::to_string(i) + "_" + Page(i).ClassName());
    }
  }
}

// Not parameterised: one test walks every family's captions and builds each generator itself.
class SOTPageTexts : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
  }
};

// The texts the pages show beside their controls.
TEST_F(SOTPageTexts, CaptionsOfEachFamily) {
  struct Caption {
    const char* Family;
    int Page;
    const char* Control;
    const char* Text;
  };
  const Caption cases[] = {
      {"SOT23", 0, "Label_PinOrder", "SOT23 3-Lead Pin Order"},
      {"SOT23", 0, "Label_PackageType", "Package Type"},
      {"SOT23", 1, "Label_Pitch1", "Overall Pitch (e1)"},
      {"SOT23", 3, "Label_DensityLevel", "Board density Level"},
      {"SOT23", 4, "checkbox_CompTolerance", "Use calculated component tolerances"},
      {"SOT23", 6, "Label_ecFootprint_X", "X "},
      {"SOT23", 7, "Label29", "R2 "},
      {"SOT143_343", 0, "RadioButton_SinglePinIsLarge", "Single large pin"},
      {"SOT143_343", 0, "RadioButton_AandDIsLarge", "Top left and top right pins are large"},
      {"SOT143_343", 0, "Label_LargePinOptions", "Large Pin Options"},
      {"SOT143_343", 1, "Label_b2", "Thick Lead Width Range (b2)"},
      {"SOT143_343", 1, "RadioButton_UseSecondaryPitch", "Secondary Pitch (e1)"},
      {"SOT143_343", 1, "RadioButton_CalculateSecondaryPitch", "Pitch Offset (e2)"},
      {"SOT143_343", 4, "Label_Tolerance4", "Tolerance on the width of the large leads"},
      {"SOT223", 1, "Label_Nref", "Number of leads (Including Tab)"},
      {"SOT223", 1, "Label_b2", "Tab Width Range (b2)"},
      {"SOT223", 4, "Label_Tolerance4", "Tolerance on the width of the tab"},
      {"DPAK", 0, "Label_Nref", "Number of pins (including tab)"},
      {"DPAK", 0, "Label_TabDesignator", "Tab Designator"},
      {"DPAK", 0, "Label_TrimmedPins", "Trimmed Pins"},
      {"DPAK", 1, "Label_L3", "Minimum Tab Overhang (L3)"},
      {"DPAK", 1, "Label_D1", "Tab Length Range (L2) "},
      {"DPAK", 2, "Label17", "S2 Minimum"},
      {"DPAK", 3, "Label57", "Heel Fillet (JH1Min)"},
      {"DPAK", 4, "Label_Tolerance4", "CB1"},
      {"SOT89", 0, "checkbox_ReversePins", "Reverse Pin Order"},
      {"SOT89", 1, "Label_B1", "Center Lead Width Range (B1)"},
      {"SOT89", 2, "Label60", "Side Fillet (JS3 Min)"},
      {"SOT89", 3, "Label_Tolerance5", "CB1"},
      {"SOT89", 5, "Label_ecY_X3", "Y3"},
  };
  // The name of the family currently built; because the cases are grouped by family, Make runs
  // only five times, once for each change of family.
  std::string made;
  for (const auto& c : cases) {
    if (made != c.Family) {
      for (const auto& f : Families())
        if (std::string(f.Name) == c.Family) Make(f.Class, f.Prefix);
      made = c.Family;
    }
    // Page is used without Enter, so the captions are checked as the pages were built.
    TControl* control = Page(c.Page).Control(c.Control);
    ASSERT_NE(control, nullptr) << c.Family << " " << c.Control;
    EXPECT_EQ(control->Caption(), c.Text) << c.Family << " " << c.Control;
  }
}

// Range(0, 5) gives the parameters 0 to 4, and the name lambda turns each one into its family
// name, so the tests are reported as, for example, SOT23 or DPAK instead of a number.
INSTANTIATE_TEST_SUITE_P(Families, SOTPages, ::testing::Range(0, static_cast<int>(Families().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(Families().at(static_cast<size_t>(i.param)).Name);
                         });

// ---------------------------------------------------------------- SOT23

class SOT23Pages : public PagesFixture {
 protected:
  // Registers only the SOT23 pages, which is enough for this fixture's single family.
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterSOT23Pages();
    Make(CreateGenerator_SOT23, "SOT23");
  }
  TFootprintGenerator_SOT23& G() { return As<TFootprintGenerator_SOT23>(*Generator); }
  // Entering page 0 loads it; the reference dynamic_cast throws if page 0 is not the SOT23 package
  // frame.
  TFrame_SOT23Package& Package() { return dynamic_cast<TFrame_SOT23Package&>(Enter(0)); }
  // Returns the designators of pins A, B and C, in that order.
  std::vector<int32_t> Order() {
    auto* pd = G().PackageDef();
    return {pd->PinANumber, pd->PinBNumber, pd->PinCNumber};
  }
};

TEST_F(SOT23Pages, PackageTypeSetsLeadsPicturesAndPinControls) {
  TFrame_SOT23Package& p = Package();
  auto* combo = p.ComboBox_PackageType;
  // Three package types; index 1 is the 5-lead one.
  ASSERT_EQ(ComboItemCount(combo), 3);
  EXPECT_EQ(ComboItem(combo, 1), "SOT23 5-Lead");
  EXPECT_TRUE(p.PinOrder.TreeList->Visible());
  EXPECT_EQ(SOT23Picture(G(), "PACKAGE"), "SOT23_3PACKAGE_BITMAP");
  // A non-default order (3, 1, 2) is stored directly and then loaded, so the test can show that
  // switching to 5 leads and back leaves it in place.
  G().PackageDef()->PinANumber = 3;
  G().PackageDef()->PinBNumber = 1;
  G().PackageDef()->PinCNumber = 2;
  Enter(0);
  // Index 1 sets Nref to 5 and the subtype to 1, hides all four pin-order controls, and switches
  // every picture to the SOT23_56 set.
  SetComboItemIndex(combo, 1);
  EXPECT_EQ(G().PackageDef()->Nref, 5);
  EXPECT_EQ(G().FootprintDef()->CompSubType, 1);
  for (const char* n : {"TreeList_PinOrder", "BitBtn_Up", "BitBtn_Down", "Label_PinOrder"})
    EXPECT_FALSE(p.Control(n)->Visible()) << n;
  for (const char* page : {"PACKAGE", "PACKAGE2", "FOOTPRINTCALC", "SILKSCREEN", "MECHANICALCALC"})
    EXPECT_EQ(SOT23Picture(G(), page), std::string("SOT23_56") + page + "_BITMAP");
  // Index 2 gives 6 leads, and index 0 gives back 3 leads and the pin-order controls.
  SetComboItemIndex(combo, 2);
  EXPECT_EQ(G().PackageDef()->Nref, 6);
  SetComboItemIndex(combo, 0);
  EXPECT_EQ(G().PackageDef()->Nref, 3);
  for (const char* n : {"TreeList_PinOrder", "BitBtn_Up", "BitBtn_Down", "Label_PinOrder"})
    EXPECT_TRUE(p.Control(n)->Visible()) << n;
  // After a reload, the list shows the locations and the stored designators 3, 1, 2, and the focus
  // goes to the row whose designator is "1", which is row 1.
  Enter(0);
  auto* list = p.PinOrder.TreeList;
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Items(0)->Strings(0), "Top left");
  EXPECT_EQ(list->Items(2)->Strings(0), "Right");
  EXPECT_EQ(list->Items(0)->Strings(1), "3");
  EXPECT_EQ(list->Items(1)->Strings(1), "1");
  EXPECT_EQ(list->FocusedNode(), list->Items(1));  // the row of "1"
  EXPECT_EQ(Order(), (std::vector<int32_t>{3, 1, 2}));
}

// A bevel line runs under the pin order label, between it and the list, and goes with them.
TEST_F(SOT23Pages, PinOrderLabelHasItsBevelLine) {
  TFrame_SOT23Package& p = Package();
  TControl* bevel = p.Control("Bevel_PinOrder");
  ASSERT_NE(bevel, nullptr);
  EXPECT_TRUE(bevel->Visible());
  vcl::TDC dc(p.Width(), p.Height(), 0xFFFFFFFFu);
  // The page is painted into the device context so that pixels on the bevel's row can be compared
  // with the background.
  p.PaintTo(&dc, 0, 0);
  const int y = bevel->Top();
  // The bevel must sit below the bottom of the label and above the top of the list.
  EXPECT_GE(y, p.Label_PinOrder->Top() + p.Label_PinOrder->Height());
  EXPECT_LT(y, p.PinOrder.TreeList->Top());
  // The background is sampled one pixel above the bevel, at the label's left edge.
  const COLORREF background = dc.GetPixel(p.Label_PinOrder->Left(), y - 1);
  int drawn = 0;
  // Counts the pixels on the bevel's row that differ from the background; every one across its
  // width must differ.
  for (int x = bevel->Left(); x < bevel->Left() + bevel->Width(); ++x)
    if (dc.GetPixel(x, y) != background) ++drawn;
  EXPECT_EQ(drawn, bevel->Width());  // one line along the whole width
  // The bevel hides with the 5-lead type and shows again with 3 leads, together with the label and
  // the list.
  SetComboItemIndex(p.ComboBox_PackageType, 1);
  EXPECT_FALSE(bevel->Visible());
  SetComboItemIndex(p.ComboBox_PackageType, 0);
  EXPECT_TRUE(bevel->Visible());
}

TEST_F(SOT23Pages, UpAndDownSwapDesignatorsWithTheFocus) {
  TFrame_SOT23Package& p = Package();
  auto* list = p.PinOrder.TreeList;
  // The default order is 1, 2, 3, with the focus on the first row.
  ASSERT_EQ(Order(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list->FocusedNode(), list->Items(0));
  // Down swaps the designators of rows 0 and 1, giving 2, 1, 3, and the focus moves down with the
  // designator to "Bottom left".
  Driver.Click(*p.PinOrder.BitBtn_Down);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(list->FocusedNode()->Strings(0), "Bottom left");
  EXPECT_EQ(p.PinOrder.BitBtn_Up->Hint, "Move selected Pad Designator up in list");
  EXPECT_EQ(p.PinOrder.BitBtn_Down->Hint, "Move selected Pad Designator down in list");
  // Up on the first row and Down on the last change nothing.
  list->SetFocusedNode(list->Items(0));
  // The handlers are called directly here; the driver click above shows that the button is wired
  // to them.
  p.BitBtn_UpClick();
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 3}));
  list->SetFocusedNode(list->Items(2));
  p.BitBtn_DownClick();
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 3}));
  // No focused row: nothing either.
  list->SetFocusedNode(nullptr);
  p.BitBtn_UpClick();
  p.BitBtn_DownClick();
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 3}));
  // Up moves the designator back.
  list->SetFocusedNode(list->Items(1));
  p.BitBtn_UpClick();
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list->FocusedNode(), list->Items(0));
  // The cell colours: the location column in the header colour, the focused designator blue.
  std::string text;
  TColor colour = clNone;
  TFont font;
  TAlignment align = TAlignment::taLeftJustify;
  bool done = false;
  TCanvas* canvas = nullptr;
  (void)canvas;
  // Calls the list's custom-draw handler for one cell and captures the colour and font it chooses;
  // text, align and done are only there as output slots.
  auto draw = [&](int row, int column) {
    TBitmap bmp;
    list->OnCustomDrawCell(list, bmp.Canvas(), TRect{}, list->Items(row), list->Columns(column), false, false, text,
                           colour, font, align, done);
  };
  // After the Up above, row 0 holds the focus: its location cell gets clBtnFace, its designator
  // cell is blue with white text, and the unfocused row 1 is white with black text.
  draw(0, 0);
  EXPECT_EQ(colour, clBtnFace);
  draw(0, 1);
  EXPECT_EQ(colour, clBlue);
  EXPECT_EQ(font.Color(), clWhite);
  draw(1, 1);
  EXPECT_EQ(colour, clWhite);
  EXPECT_EQ(font.Color(), clBlack);
  EXPECT_TRUE(list->Columns(0)->ReadOnly && list->Columns(1)->ReadOnly);
}

TEST_F(SOT23Pages, HeightFollowsAmaxAndTheLabelThePitch) {
  TPackagePage& p = Enter(0);
  // Amax is copied into the footprint's Height, so 1.2 appears in both records.
  TypeAndTab(Edit(p, "ecAmax"), "1.2");
  EXPECT_DOUBLE_EQ(G().PackageDef()->Amax, 1.2);
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 1.2);
  TPackagePage& p2 = Enter(1);
  TypeAndTab(Edit(p2, "ecPitch"), "0.65");
  // The lead label gives the pitch with two decimals and no unit, while the footprint heading adds
  // "mm".
  EXPECT_EQ(p2.Control("Label_Nm")->Caption(), "This package has 3 leads and a pitch of 0.65");
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Pref, 0.65);
  TPackagePage& fp = Enter(6);
  EXPECT_EQ(fp.Control("Label_Heading")->Caption(),
            "The footprint has 3 leads and a pitch (P) of 0.65mm. You can modify here the calculated dimensions of "
            "the footprint.");
}

TEST_F(SOT23Pages, MilInAClearedFootprintEdit) {
  TPackagePage& p = Enter(6);
  // The footprint box starts checked; clearing it enables the X edit.
  Driver.Click(*Box(p, "checkbox_Footprint"));
  TypeAndTab(Edit(p, "ecFootprint_X"), "0.7mil");
  // 0.7 mil is 0.7 × 0.0254 = 0.01778 mm; the conversion is compared within 1e-12 rather than
  // exactly.
  EXPECT_NEAR(G().FootprintDef()->Xmax, 0.7 * 0.0254, 1e-12);
  TPackagePage& d = Enter(9);
  EXPECT_NE(d.Control("edCompName"), nullptr);
  // The details page's name edit shows the footprint name the generator currently holds.
  EXPECT_EQ(Edit(d, "edCompName")->GetText(), G().GetFootprintName());
}

// ---------------------------------------------------------------- SOT143/343

class SOT143Pages : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
    Make(CreateGenerator_SOT143_343, "SOT143_343");
  }
  TFootprintGenerator_SOT143_343& G() { return As<TFootprintGenerator_SOT143_343>(*Generator); }
  TSOT143_343PackageDefinition& Pd() { return *G().PackageDef(); }
  // The large-lead flags of pins A, B, C and D, in that order.
  std::vector<bool> Large() { return {Pd().PinAIsLarge, Pd().PinBIsLarge, Pd().PinCIsLarge, Pd().PinDIsLarge}; }
};

TEST_F(SOT143Pages, LargeLeadsChoices) {
  auto& p = dynamic_cast<TFrame_SOT143_343Package&>(Enter(0));
  // The default is a single large lead, on pin A.
  EXPECT_EQ(Pd().LargePinCount, 1);
  EXPECT_TRUE(p.RadioButton_SinglePinIsLarge->Checked());
  EXPECT_EQ(Large(), (std::vector<bool>{true, false, false, false}));
  // The location combo picks the single large lead.
  SetComboItemIndex(p.ComboBox_SinglePinIsLarge, 2);
  EXPECT_EQ(Large(), (std::vector<bool>{false, false, true, false}));
  Enter(0);
  EXPECT_EQ(ComboItemIndex(p.ComboBox_SinglePinIsLarge), 2);
  EXPECT_EQ(SOT143_343Picture(G(), "PACKAGE"), "SOT143_343_1PACKAGE_BITMAP");
  // Two large leads mark pins A and D, switch both pictures to the _2 set, and disable the
  // location combo.
  Driver.Click(*p.RadioButton_AandDIsLarge);
  EXPECT_EQ(Pd().LargePinCount, 2);
  EXPECT_EQ(SOT143_343Picture(G(), "PACKAGE"), "SOT143_343_2PACKAGE_BITMAP");
  EXPECT_EQ(SOT143_343Picture(G(), "PACKAGE2"), "SOT143_343_2PACKAGE2_BITMAP");
  EXPECT_EQ(Large(), (std::vector<bool>{true, false, false, true}));
  EXPECT_FALSE(ComboControl(p.ComboBox_SinglePinIsLarge)->Enabled());
  Enter(0);
  EXPECT_TRUE(p.RadioButton_AandDIsLarge->Checked());
  // Package2 keeps only e1 with two large leads.
  auto& p2 = dynamic_cast<TFrame_SOT143_343Package2&>(Enter(1));
  for (TControl* c : std::initializer_list<TControl*>{p2.ecPitch, p2.ecPitchOffset, p2.Label_Pitch,
                                                      p2.RadioButton_UseSecondaryPitch,
                                                      p2.RadioButton_CalculateSecondaryPitch})
    EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_TRUE(p2.ecPitch1->Visible());
  Enter(0);
  // Going back to one large lead enables the combo again, and page 1 shows the main pitch edit
  // once more.
  Driver.Click(*p.RadioButton_SinglePinIsLarge);
  EXPECT_EQ(Pd().LargePinCount, 1);
  EXPECT_TRUE(ComboControl(p.ComboBox_SinglePinIsLarge)->Enabled());
  Enter(1);
  EXPECT_TRUE(p2.ecPitch->Visible());
}

TEST_F(SOT143Pages, PitchOffsetDerivesE1) {
  auto& p2 = dynamic_cast<TFrame_SOT143_343Package2&>(Enter(1));
  // UseSecondaryPitch is the starting choice, so the offset edit is disabled.
  EXPECT_TRUE(p2.RadioButton_UseSecondaryPitch->Checked());
  EXPECT_FALSE(p2.ecPitchOffset->Enabled());
  // Choosing the offset stores CalculateSecondaryPitch, enables e2, disables e1 and shows the
  // formula label.
  Driver.Click(*p2.RadioButton_CalculateSecondaryPitch);
  EXPECT_TRUE(G().FootprintDef()->CalculateSecondaryPitch);
  EXPECT_TRUE(p2.ecPitchOffset->Enabled());
  EXPECT_FALSE(p2.ecPitch1->Enabled());
  EXPECT_TRUE(p2.Label_e1Calculation->Visible());
  EXPECT_EQ(p2.Label_e1Calculation->Caption(), "Calculate e1 by subtracting e2 from e.");
  // With e = 1.9 and e2 = 0.2, e1 = 1.9 − 0.2 = 1.7; it goes into Pitch1, into the e1 edit and
  // into the footprint's P1ref.
  TypeAndTab(p2.ecPitch, "1.9");
  TypeAndTab(p2.ecPitchOffset, "0.2");
  EXPECT_DOUBLE_EQ(Pd().E2, 0.2);
  EXPECT_DOUBLE_EQ(Pd().Pitch1, 1.7);
  EXPECT_EQ(p2.ecPitch1->GetText(), FormatUnitValue(eMetric, 1.7));
  EXPECT_DOUBLE_EQ(G().FootprintDef()->P1ref, 1.7);  // the second save
  // Switching back clears the flag and enables e1 for typing.
  Driver.Click(*p2.RadioButton_UseSecondaryPitch);
  EXPECT_FALSE(G().FootprintDef()->CalculateSecondaryPitch);
  EXPECT_TRUE(p2.ecPitch1->Enabled());
}

// Two large leads after the pitch offset was chosen: e1 alone is typed and drawn, and the page
// texts give it; one large lead again brings the offset back.
TEST_F(SOT143Pages, TwoLargeLeadsTakeE1AsTypedWhateverOffsetWasChosen) {
  auto& p2 = dynamic_cast<TFrame_SOT143_343Package2&>(Enter(1));
  Driver.Click(*p2.RadioButton_CalculateSecondaryPitch);
  TypeAndTab(p2.ecPitch, "1.92");
  TypeAndTab(p2.ecPitchOffset, "0.5");
  // With e = 1.92 and e2 = 0.5, e1 = 1.92 − 0.5 = 1.42.
  EXPECT_DOUBLE_EQ(Pd().Pitch1, 1.42);
  auto& p = dynamic_cast<TFrame_SOT143_343Package&>(Enter(0));
  Driver.Click(*p.RadioButton_AandDIsLarge);
  Enter(1);
  // With two large leads, e1 can be typed even though the offset radio is still chosen, and the
  // formula label is hidden.
  EXPECT_TRUE(p2.ecPitch1->Enabled());
  EXPECT_FALSE(p2.Label_e1Calculation->Visible());
  TypeAndTab(p2.ecPitch1, "1.3");
  EXPECT_DOUBLE_EQ(Pd().Pitch1, 1.3);
  EXPECT_DOUBLE_EQ(G().FootprintDef()->P1ref, 1.3);
  // The typed 1.3 becomes the pitch shown in both labels and the one used in the footprint name,
  // whose first seven characters are checked.
  EXPECT_EQ(p2.Label_Nm->Caption(), "This package has 4 leads and a pitch of 1.30");
  EXPECT_EQ(Enter(6).Control("Label_Heading")->Caption(),
            "The footprint has 4 leads and a pitch (P) of 1.30mm. You can modify here the calculated dimensions "
            "of the footprint.");
  EXPECT_EQ(G().GetFootprintName().substr(0, 7), "SOT130P");
  Enter(0);
  Driver.Click(*p.RadioButton_SinglePinIsLarge);
  Enter(1);
  // With one large lead again, the offset choice is still in force: e1 is disabled, Pitch1 goes
  // back to 1.42 from e and e2, and the label shows e again.
  EXPECT_TRUE(p2.RadioButton_CalculateSecondaryPitch->Checked());
  EXPECT_FALSE(p2.ecPitch1->Enabled());
  EXPECT_DOUBLE_EQ(Pd().Pitch1, 1.42);
  EXPECT_EQ(p2.Label_Nm->Caption(), "This package has 4 leads and a pitch of 1.92");
}

TEST_F(SOT143Pages, PackageTypeAndPinOrder) {
  auto& p = dynamic_cast<TFrame_SOT143_343Package&>(Enter(0));
  // A copy of the package record taken before the type change, to show which values the change
  // leaves alone.
  const auto before = *G().PackageDef();
  // Index 1 only sets the subtype: dimensions, pitch and pin numbers are unchanged, and the
  // description starts with SOT343; rfind at position 0 is a prefix test.
  SetComboItemIndex(p.ComboBox_PackageType, 1);
  EXPECT_EQ(Pd().CompSubType, 1);
  EXPECT_DOUBLE_EQ(Pd().Dmax, before.Dmax);
  EXPECT_DOUBLE_EQ(Pd().Pitch, before.Pitch);
  EXPECT_EQ(Pd().PinANumber, before.PinANumber);
  EXPECT_EQ(G().GetDescription().rfind("SOT343", 0), 0u) << G().GetDescription();
  auto* list = p.PinOrder.TreeList;
  // Four rows for four pins; the last one is "Top right". The SOT143/343 hint text differs from
  // SOT23's.
  ASSERT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Items(3)->Strings(0), "Top right");
  EXPECT_EQ(p.PinOrder.BitBtn_Up->Hint, "Move selected 'Pad Designator' up in list");
  // Down on the last row changes nothing; Up then swaps the C and D designators and moves the
  // focus to row 2.
  list->SetFocusedNode(list->Items(3));
  p.BitBtn_DownClick();
  EXPECT_EQ(Pd().PinDNumber, before.PinDNumber);
  p.BitBtn_UpClick();
  EXPECT_EQ(Pd().PinCNumber, before.PinDNumber);
  EXPECT_EQ(Pd().PinDNumber, before.PinCNumber);
  EXPECT_EQ(list->FocusedNode(), list->Items(2));
}

// ---------------------------------------------------------------- SOT223

class SOT223Pages : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
    Make(CreateGenerator_SOT223, "SOT223");
  }
  TFootprintGenerator_SOT223& G() { return As<TFootprintGenerator_SOT223>(*Generator); }
};

TEST_F(SOT223Pages, LeadCountIncludingTheTab) {
  TPackagePage& p = Enter(1);
  EXPECT_EQ(p.Control("Label_Nref")->Caption(), "Number of leads (Including Tab)");
  // The count includes the tab, so typing 5 stores Nref 5; the name ends in "-5N" and the label
  // shows the count and a pitch of 2.30.
  TypeAndTab(Edit(p, "edNref"), "5");
  EXPECT_EQ(G().PackageDef()->Nref, 5);
  EXPECT_EQ(p.Control("Label_Nm")->Caption(), "This package has 5 leads and a pitch of 2.30");
  const std::string name = G().GetFootprintName();
  EXPECT_EQ(name.substr(name.size() - 3), "-5N") << name;
  // Four lead pads and the tab pad "5".
  TRecordingCanvas canvas;
  // The recording canvas keeps what DrawFootprint emits: five pads, with the pad named "5" as wide
  // as the X2max of the footprint record.
  G().DrawFootprint(canvas);
  EXPECT_EQ(canvas.Of("pad").size(), 5u);
  ASSERT_NE(canvas.PadNamed("5"), nullptr);
  EXPECT_FLOAT_EQ(canvas.PadNamed("5")->SizeX, static_cast<float>(G().FootprintDef()->X2max));
  // Neither a fraction nor unreadable text is accepted as a count.
  for (const char* bad : {"4.5", "abc"}) {
    // Emin is set without Tab, so it is only read when the bad count is tabbed out; it keeps its
    // new value even though the page is invalid.
    Edit(p, "ecEmin")->SetText("4.1");
    testing::internal::CaptureStderr();
    TypeAndTab(Edit(p, "edNref"), bad);
    // A rejected count writes "Invalid data on page" to stderr and leaves Nref at 5.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data on page"), std::string::npos) << bad;
    EXPECT_EQ(G().PackageDef()->Nref, 5) << bad;
    EXPECT_DOUBLE_EQ(G().PackageDef()->Emin, 4.1) << bad;  // read before the count
    // The valid text is put back so the next bad case starts from a count of 5.
    Edit(p, "edNref")->SetText("5");
  }
}

TEST_F(SOT223Pages, ComponentTolerancesShownToTheHundredth) {
  TPackagePage& p = Enter(4);
  // The tolerance edits start calculated; CS shows 0.82.
  EXPECT_EQ(Edit(p, "ecCS")->GetText(), FormatUnitValue(eMetric, 0.82));
  // Clearing the box makes the tolerance edits typeable.
  Driver.Click(*Box(p, "checkbox_CompTolerance"));
  TypeAndTab(Edit(p, "ecCB"), "0.123");
  EXPECT_DOUBLE_EQ(G().PackageDef()->CB, 0.123);  // read back as typed
  Enter(4);
  // The edit shows the stored 0.123 to the hundredth, as 0.12, while the record keeps every digit.
  EXPECT_EQ(Edit(p, "ecCB")->GetText(), FormatUnitValue(eMetric, 0.12));
  TPackagePage& p0 = Enter(0);
  TypeAndTab(Edit(p0, "ecAmax"), "1.7");
  // As in the other families, Amax is copied into the footprint's Height.
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 1.7);
}

// ---------------------------------------------------------------- DPAK

class DPAKPages : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
    // DPAK is made with the name prefix "TO".
    Make(CreateGenerator_DPAK, "TO");
  }
  TFootprintGenerator_DPAK& G() { return As<TFootprintGenerator_DPAK>(*Generator); }
  TFrame_DPAKPackage& Package() { return dynamic_cast<TFrame_DPAKPackage&>(Enter(0)); }
  // Collects the tab designator combo's items in order.
  std::vector<std::string> TabItems(TFrame_DPAKPackage& p) {
    std::vector<std::string> v;
    for (int i = 0; i < ComboItemCount(p.cbTabDesignator); ++i) v.push_back(ComboItem(p.cbTabDesignator, i));
    return v;
  }
};

TEST_F(DPAKPages, PinCountFillsTheGridAndTheTabDesignators) {
  TFrame_DPAKPackage& p = Package();
  // The count edit shows Nref + 1 because it includes the tab; typing 5 stores 4 in both records.
  EXPECT_EQ(p.ecNref->GetText(), std::to_string(G().PackageDef()->Nref + 1));
  TypeAndTab(p.ecNref, "5");
  EXPECT_EQ(G().PackageDef()->Nref, 4);
  EXPECT_EQ(G().FootprintDef()->Nref, 4);
  // The grid has one row per stored pin (4), while the designator combo offers 1 to 5, that is
  // every pin and the tab; the last item, 5, is selected and stored as TabNumber.
  EXPECT_EQ(p.TreeList_PinOptions->Count(), 4);
  EXPECT_EQ(TabItems(p), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(ComboItemIndex(p.cbTabDesignator), 4);
  EXPECT_EQ(G().PackageDef()->TabNumber, 5);
  EXPECT_EQ(G().FootprintDef()->TabNumber, 5);
  // Counts that are no whole number or beyond what a footprint holds keep Nref; the grid and
  // the designators come back from it.
  for (const char* bad : {"abc", "-3", "1", "0", "10001", "2000000000", "4.5"}) {
    testing::internal::CaptureStderr();
    TypeAndTab(p.ecNref, bad);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data on page"), std::string::npos) << bad;
    EXPECT_EQ(G().PackageDef()->Nref, 4) << bad;
    EXPECT_EQ(p.TreeList_PinOptions->Count(), 4) << bad;
    EXPECT_EQ(ComboItemCount(p.cbTabDesignator), 5) << bad;
    EXPECT_EQ(G().PackageDef()->TabNumber, 5) << bad;
  }
  // A count of 2 stores Nref 1, so the designators are "1" and "2".
  TypeAndTab(p.ecNref, "2");
  EXPECT_EQ(G().PackageDef()->Nref, 1);
  EXPECT_EQ(TabItems(p), (std::vector<std::string>{"1", "2"}));
  // The designator choice is stored in both records.
  SetComboItemIndex(p.cbTabDesignator, 0);
  EXPECT_EQ(G().PackageDef()->TabNumber, 1);
  EXPECT_EQ(G().FootprintDef()->TabNumber, 1);
}

TEST_F(DPAKPages, StoredCountsBeyondTheLimitBuildNoRows) {
  TFrame_DPAKPackage& p = Package();
  // Counts stored directly, bypassing the edit: one too large, one negative, one zero. Loading
  // them builds no rows and no designators, and the stored tab number stays positive.
  for (int32_t stored : {2000000000, -3, 0}) {
    G().PackageDef()->Nref = stored;
    p.LoadPinOptions();
    EXPECT_EQ(p.TreeList_PinOptions->Count(), 0) << stored;
    EXPECT_EQ(ComboItemCount(p.cbTabDesignator), 0) << stored;
    EXPECT_GT(G().PackageDef()->TabNumber, 0) << stored;
  }
}

TEST_F(DPAKPages, RowClicksToggleTrimmedPins) {
  TFrame_DPAKPackage& p = Package();
  const std::string before = G().PackageDef()->TrimmedPins;
  auto* list = p.TreeList_PinOptions;
  ASSERT_GE(list->Count(), 2);
  // The click handler toggles the focused row, here row 1, so the "True"/"False" text in its
  // column 1 flips.
  list->SetFocusedNode(list->Items(1));
  const std::string was = list->Items(1)->Strings(1);
  p.TreeList_PinOptionsClick();
  EXPECT_EQ(list->Items(1)->Strings(1), was == "True" ? "False" : "True");
  EXPECT_EQ(G().FootprintDef()->TrimmedPins, G().PackageDef()->TrimmedPins);
  EXPECT_NE(G().PackageDef()->TrimmedPins, before);
  // Trace: if row 1 was trimmed, the first click cleared it, this click trims it again, the
  // picture is taken, the next click clears it and the last click trims it, which is where it
  // began; if it was untrimmed, the picture comes after the first click and the last click clears
  // it. Either way the picture shows row 1 trimmed and the record ends as before.
  if (was == "True") p.TreeList_PinOptionsClick();
  Png("DPAK_Package_trimmed");
  if (was == "True") p.TreeList_PinOptionsClick();
  p.TreeList_PinOptionsClick();
  EXPECT_EQ(G().PackageDef()->TrimmedPins, before);
  EXPECT_EQ(list->Columns(1)->Caption(), "Pin is trimmed");
  EXPECT_TRUE(list->Columns(1)->IsCheckColumn());
}

// Space on the focused row ticks it as a click does, once a press (the key and the character the
// desktop sends with it); Ctrl+Space and other keys leave the pins as they are.
TEST_F(DPAKPages, SpaceTicksTheFocusedRowAsAClickDoes) {
  TFrame_DPAKPackage& p = Package();
  // Count 5 gives 4 rows. Emptying TrimmedPins and reloading starts every row untrimmed.
  TypeAndTab(p.ecNref, "5");
  G().PackageDef()->TrimmedPins = "";
  p.LoadPinOptions();
  auto* list = p.TreeList_PinOptions;
  ASSERT_EQ(list->Count(), 4);
  const struct {
    const char* What;
    uint16_t Key;
    TShiftState Shift;
    // The text form of the trimmed rows that both records must hold after this key.
    const char* Trimmed;  // after the key
  } cases[] = {
      {"Space on row 1", VK_SPACE, 0, "1"},
      {"Down to row 2", VK_DOWN, 0, "1"},
      {"Space on row 2", VK_SPACE, 0, "1,2"},
      {"Space on row 2 again", VK_SPACE, 0, "1"},
      {"Ctrl+Space", VK_SPACE, ssCtrl, "1"},
      {"Up to row 1", VK_UP, 0, "1"},
      {"Space on row 1 again", VK_SPACE, 0, ""},
  };
  list->SetFocus();
  list->SetFocusedNode(list->Items(0));
  ASSERT_TRUE(list->Focused());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Driver.KeyDown(c.Key, c.Shift);
    // A plain Space is sent as key down, character and key up, as the desktop does; the Ctrl case
    // sends no character, and the trimmed pins stay unchanged.
    if (c.Key == VK_SPACE && !(c.Shift & ssCtrl)) Driver.Char(u' ', c.Shift);
    Driver.KeyUp(c.Key, c.Shift);
    EXPECT_EQ(G().PackageDef()->TrimmedPins, c.Trimmed);
    EXPECT_EQ(G().FootprintDef()->TrimmedPins, c.Trimmed);
  }
  // The last Space cleared row 1 again, so every row ends up untrimmed, matching the empty record.
  for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Items(i)->Strings(1), "False") << i;
}

// The list is filled anew when the pin count is left, with no row focused. Tab from the tab
// designator lands on its first row, so Space ticks it at once; a click into it ticks the row
// clicked, not the first.
TEST_F(DPAKPages, TabIntoThePinListLandsOnARowSoSpaceTicksAtOnce) {
  TFrame_DPAKPackage& p = Package();
  auto* list = p.TreeList_PinOptions;
  const struct {
    const char* What;
    bool Click;  // into row 3; else Tab from the tab designator and Space
    const char* Trimmed;
  } cases[] = {{"Tab, Space", false, "1"}, {"click on row 3", true, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TypeAndTab(p.ecNref, "5");  // the focus goes on to the tab designator
    G().PackageDef()->TrimmedPins = "";
    p.LoadPinOptions();
    ASSERT_EQ(list->Count(), 4);
    // Leaving the count reloads the list with no row focused, which is the state both cases start
    // from.
    ASSERT_EQ(list->FocusedNode(), nullptr);
    if (c.Click) {
      // The click lands at the centre of the third row's first cell, so that row's pin, "3", is
      // trimmed rather than the first.
      const TRect cell = list->CellRect(list->Items(2), list->Columns(0));
      Driver.Click(*list, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    } else {
      // Tab moves from the tab designator into the list, and the list puts its first row in focus,
      // so Space trims pin "1".
      Driver.PressKey(VK_TAB);
      ASSERT_TRUE(list->Focused());
      EXPECT_EQ(list->FocusedNode(), list->Items(0));
      Driver.KeyDown(VK_SPACE);
      Driver.Char(u' ');
      Driver.KeyUp(VK_SPACE);
    }
    EXPECT_EQ(G().PackageDef()->TrimmedPins, c.Trimmed);
    EXPECT_EQ(G().FootprintDef()->TrimmedPins, c.Trimmed);
  }
}

TEST_F(DPAKPages, HeadingDensityAndDepartures) {
  // The heading counts 3 pads and gives the pitch 2.28mm.
  TPackagePage& fp = Enter(6);
  EXPECT_EQ(fp.Control("Label_Heading")->Caption(),
            "The footprint has 3 pads and a pitch (P) of 2.28mm. You can modify here the calculated dimensions of "
            "the footprint.");
  auto& fillets = dynamic_cast<TSOTFilletsPage&>(Enter(3));
  // Density index 2 loads that level's goals into the five fillet edits and stores DensityLevel 2.
  SetComboItemIndex(fillets.cbDensityLevel, 2);
  auto* pd = G().PackageDef();
  const double goals[] = {pd->JTmin, pd->JH1min, pd->JH2min, pd->JS1min, pd->JS2min};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fillets.Edits[i]->GetText(), FormatUnitValue(eMetric, goals[i])) << i;
  EXPECT_EQ(pd->DensityLevel, 2);
  // The heel spacing box reloads only when checked: a cleared box leaves the edits' text.
  TPackagePage& heel = Enter(2);
  // The text is set without Tab, so only a reload could replace it.
  Edit(heel, "ecS1min")->SetText("7");
  // The heel box starts checked; this click clears it and enables the edit but leaves the typed
  // "7" in place.
  Driver.Click(*Box(heel, "checkbox_HeelSpacing"));
  EXPECT_EQ(Edit(heel, "ecS1min")->GetText(), "7");
  EXPECT_TRUE(Edit(heel, "ecS1min")->Enabled());
  // Checking the box again reloads the edit with the stored S1min.
  Driver.Click(*Box(heel, "checkbox_HeelSpacing"));
  EXPECT_EQ(Edit(heel, "ecS1min")->GetText(), FormatUnitValue(eMetric, pd->S1min));
  // The details box stores its flag without a calculation.
  TPackagePage& d = Enter(9);
  const std::string name = G().GetFootprintName();
  // The click clears CalculateFootprintNameAndDescription and enables the name edit, and the
  // footprint name stays the same.
  Driver.Click(*Box(d, "checkbox_Parameters"));
  EXPECT_FALSE(G().FootprintDef()->CalculateFootprintNameAndDescription);
  EXPECT_TRUE(Edit(d, "ecCompName")->Enabled());
  EXPECT_EQ(G().GetFootprintName(), name);
}

// ---------------------------------------------------------------- SOT89

class SOT89Pages : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
    Make(CreateGenerator_SOT89, "SOT89");
  }
  TFootprintGenerator_SOT89& G() { return As<TFootprintGenerator_SOT89>(*Generator); }
};

TEST_F(SOT89Pages, ReversePinsGoalsAndLabels) {
  TPackagePage& p = Enter(0);
  auto* box = Box(p, "checkbox_ReversePins");
  EXPECT_EQ(box->Caption(), "Reverse Pin Order");
  // The box starts clear; clicking it stores ReversePins. Clearing the flag in the record and
  // reloading shows the box clear again.
  EXPECT_FALSE(box->Checked());
  Driver.Click(*box);
  EXPECT_TRUE(G().PackageDef()->ReversePins);
  G().PackageDef()->ReversePins = false;
  Enter(0);
  EXPECT_FALSE(box->Checked());  // loaded from the store
  // As in the other families, Amax is copied into the footprint's Height.
  TypeAndTab(Edit(p, "ecAmax"), "1.6");
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 1.6);

  TPackagePage& p2 = Enter(1);
  // Pitch 1.5 goes into the footprint's Pref and appears as 1.50 in the lead label and as 1.50mm
  // in the heading on page 5.
  TypeAndTab(Edit(p2, "ecPitch"), "1.5");
  EXPECT_EQ(p2.Control("Label_Nm")->Caption(), "This package has 3 leads and a pitch of 1.50");
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Pref, 1.5);
  EXPECT_EQ(Enter(5).Control("Label_Heading")->Caption(),
            "The footprint has 3 leads and a pitch (P) of 1.50mm. You can modify here the calculated dimensions of "
            "the footprint.");

  auto& fillets = dynamic_cast<TSOTFilletsPage&>(Enter(2));
  Driver.Click(*fillets.checkbox_Fillets);  // off
  // The fillet box is cleared first, so the level is changed while the goals belong to the user.
  SetComboItemIndex(fillets.cbDensityLevel, 2);
  const std::string name = G().GetFootprintName();
  EXPECT_EQ(name.back(), 'L') << name;  // the letter follows the level with the box cleared too
  Driver.Click(*fillets.checkbox_Fillets);  // on: the level's goals
  // Checking the box again loads the goals of level index 2 into the five fillet edits in this
  // order.
  const double expected[] = {0.16, -0.02, -0.02, -0.06, -0.04};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fillets.Edits[i]->GetText(), FormatUnitValue(eMetric, expected[i])) << i;
  // Page 8 is the last of SOT89's nine pages, so it is the details page.
  TPackagePage& d = Enter(8);
  EXPECT_NE(d.Control("ecCompName"), nullptr);
}

}  // namespace
