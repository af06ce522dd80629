// The SOJ and CFP wizard pages, headless: starting states, every edit's field both ways, the
// CFP pin page (coordinate edits, even pin count, formed-lead switch) and density choices.
#include "PcbComp.h"
#include "PageTestSupport.h"
#include "Rt_Patternsmith.h"

using namespace pagetest;
using namespace vcl;

namespace {

// One edit under test: the page it sits on, its control name, a getter that reads the generator
// field the edit is bound to, and Whole, which marks integer fields that are shown and typed
// without units.
struct FieldCase {
  int Page;
  const char* Edit;
  // The getter returns a double even for integer fields; for Whole cases the result is truncated
  // to int before it is compared with the edit's text.
  std::function<double(TFootprintGenerator&)> Field;
  bool Whole = false;
};

class DualRowPages : public PagesFixture {
 protected:
  // Switches every flag box off (or the thermal pad on), then types a value into each edit
  // and reads the field back, and loads it back into the edit.
  void EveryEditBothWays(const std::vector<std::pair<int, const char*>>& Boxes, const std::vector<FieldCase>& Cases) {
    // Each box is clicked exactly once, whatever its state, so the listed boxes must start checked
    // for the click to clear them; a box that started unchecked would be switched on.
    for (auto [page, name] : Boxes) {
      Enter(page);
      Driver.Click(*Box(Page(page), name));
    }
    // The value rises by 0.25 before every case, Whole ones included, so the typed values are
    // 1.75, 2.0, 2.25 and so on. Each field gets a different number, so an edit bound to the wrong
    // field fails the read-back; steps of 0.25 are exact binary fractions, so EXPECT_DOUBLE_EQ can
    // match them.
    double value = 1.5;
    for (const auto& c : Cases) {
      TPackagePage& p = Enter(c.Page);
      auto* e = Edit(p, c.Edit);
      // A disabled edit cannot take typed text, so ASSERT ends the whole test at the first such
      // edit instead of piling up later mismatches.
      ASSERT_TRUE(e->Enabled()) << c.Edit;
      // The starting text must already match the stored field: integer fields as plain decimals,
      // all others through FormatUnitValue in metric.
      EXPECT_EQ(e->GetText(), c.Whole ? std::to_string(static_cast<int>(c.Field(*Generator)))
                                      : FormatUnitValue(eMetric, c.Field(*Generator)))
          << c.Edit;
      value += 0.25;
      // std::to_string of a double writes six decimals, for example "1.750000", and the edit has
      // to parse that form; integer fields always get "20".
      TypeAndTab(e, c.Whole ? "20" : std::to_string(value));
      EXPECT_DOUBLE_EQ(c.Field(*Generator), c.Whole ? 20.0 : value) << c.Edit;
      // Entering the page again makes it reload its edits from the generator, so the next check
      // covers the field-to-edit direction rather than the text left over from typing.
      Enter(c.Page);
      // The expected text is the metric formatting of the stored value, not the raw typed string,
      // so any reformatting done on load is checked too.
      EXPECT_EQ(Edit(p, c.Edit)->GetText(), c.Whole ? "20" : FormatUnitValue(eMetric, value)) << c.Edit;
    }
  }
};

// As uses a static_cast with no type check, so the caller has to know the generator's concrete
// class from the factory passed to Make.
template <class G>
G& As(TFootprintGenerator& g) {
  return static_cast<G&>(g);
}

// Each macro builds a lambda with no captures that reads one member of the package or footprint
// definition and widens it to double; GEN calls a getter on the generator itself.
#define SOJ_PKG(F) [](TFootprintGenerator& g) -> double { return As<TFootprintGenerator_SOICJ>(g).PackageDef()->F; }
#define SOJ_FP(F) [](TFootprintGenerator& g) -> double { return As<TFootprintGenerator_SOICJ>(g).FootprintDef()->F; }
#define CFP_PKG(F) [](TFootprintGenerator& g) -> double { return As<TFootprintGenerator_CFP>(g).PackageDef()->F; }
#define CFP_FP(F) [](TFootprintGenerator& g) -> double { return As<TFootprintGenerator_CFP>(g).FootprintDef()->F; }
#define GEN(F) [](TFootprintGenerator& g) -> double { return g.F(); }

TEST_F(DualRowPages, SOJStartAndDefaults) {
  Make(CreateGenerator_SOICJ, "SOJ");
  // The nine page classes are checked in order so that the page indices used in the rest of the
  // file point at the pages they name.
  ASSERT_EQ(Generator->GetPageCount(), 9);
  const std::vector<std::string> classes = {
      "TFrame_SOICJPackage",     "TFrame_SOICJHeelSpacing", "TFrame_SOICJFillets",
      "TFrame_SOICJPackageCalc", "TFrame_SOICJTolerances",  "TFrame_SOICJFootprintCalc",
      "TFrame_SOICJSilkscreen",  "TFrame_SOICJMechanicalCalc", "TFrame_SOICJCompDetails"};
  // The cast is only there because the vector is indexed by size_t while the loop counter is an
  // int.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Page(i).ClassName(), classes[static_cast<size_t>(i)]);
  EXPECT_EQ(Edit(Page(0), "ecPitch")->GetText(), "1.27mm");
  EXPECT_EQ(Page(0).Control("LblMaxBodyWidth")->Caption(), "Maximum body Width (E1)");
  EXPECT_EQ(Page(3).Control("ecCE")->Enabled(), false);
  EXPECT_EQ(Page(5).Control("Label_X")->Caption(), "X");
  // An SOJ footprint has a single X; looking up a control name that does not exist returns
  // nullptr.
  EXPECT_EQ(Page(5).Control("ecFootprint_X2"), nullptr);
  // SOJ starts at density level 0: the fillets page shows level A once loaded.
  TPackagePage& f = Enter(2);
  auto* combo = AsCombo(f.Control("cbDensityLevel"));
  EXPECT_EQ(ComboItem(combo, ComboItemIndex(combo)), "Level A - Low density");
  // The name is checked together with the combo, so the combo's level and the footprint name come
  // from the same stored state.
  EXPECT_EQ(Generator->GetFootprintName().back(), 'M');
  // Entering the footprint page builds its heading from the stored pad count (20) and pitch
  // (1.27mm).
  EXPECT_EQ(Enter(5).Control("Label_Heading")->Caption(),
            "The footprint has 20 pads and a pitch (P) of 1.27mm. You can modify here the calculated dimensions of "
            "the footprint.");
}

TEST_F(DualRowPages, SOJEveryEditBothWays) {
  Make(CreateGenerator_SOICJ, "SOJ");
  // Nine boxes on pages 1 to 7 are cleared, three of them on the mechanical page 7; then 36 edits
  // are driven, with edN the only integer field.
  EveryEditBothWays(
      {{1, "checkbox_HeelSpacing"}, {2, "checkbox_Fillets"}, {3, "checkbox_CompTolerance"},
       {4, "checkbox_Tolerances"}, {5, "checkbox_Footprint"}, {6, "checkbox_SilkscreenDimension"},
       {7, "CheckBox_Courtyard"}, {7, "CheckBox_Assembly"}, {7, "CheckBox_ComponentBody"}},
      {{0, "ecEmin", SOJ_PKG(Emin)},       {0, "ecEmax", SOJ_PKG(Emax)},   {0, "ecAmax", SOJ_PKG(Amax)},
       {0, "ecA1Min", SOJ_PKG(A1min)},     {0, "ecE1max", SOJ_PKG(E1max)}, {0, "ecDmax", SOJ_PKG(Dmax)},
       {0, "edN", SOJ_PKG(Nref), true},    {0, "ecBmin", SOJ_PKG(Bmin)},   {0, "ecBmax", SOJ_PKG(Bmax)},
       {0, "ecLmin", SOJ_PKG(Lmin)},       {0, "ecLmax", SOJ_PKG(Lmax)},   {0, "ecPitch", SOJ_PKG(Pitch)},
       {1, "ecSmin", SOJ_PKG(Smin)},       {1, "ecSmax", SOJ_PKG(Smax)},   {2, "ecJTmin", SOJ_PKG(JTmin)},
       {2, "ecJHmin", SOJ_PKG(JHmin)},     {2, "ecJSmin", SOJ_PKG(JSmin)}, {3, "ecCE", SOJ_PKG(CE)},
       {3, "ecCS", SOJ_PKG(CS)},           {3, "ecCB", SOJ_PKG(CB)},       {4, "ecF", SOJ_PKG(F)},
       {4, "ecP", SOJ_PKG(P)},             {4, "ecCYExcess", SOJ_FP(CYExcess)},
       {5, "ecFootprint_X", SOJ_FP(Xmax)}, {5, "ecFootprint_Y", SOJ_FP(Yref)}, {5, "ecFootprint_C", SOJ_FP(Cref)},
       {6, "ecFootprint_R1", SOJ_FP(R1ref)}, {6, "ecFootprint_R2", SOJ_FP(R2ref)},
       {6, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
       {7, "ecV1", SOJ_FP(V1ref)},         {7, "ecV2", SOJ_FP(V2ref)},     {7, "ecA", SOJ_FP(Aref)},
       {7, "ecB", SOJ_FP(Bref)},           {7, "ecWidth", GEN(GetComponentBodyWidth)},
       {7, "ecLength", GEN(GetComponentBodyLength)}});
  // These checks run after every edit has been typed: Height must follow the Amax typed on page 0,
  // Pref must follow Pitch, and Nref must be 20 because "20" is what the Whole case typed into
  // edN.
  auto& g = As<TFootprintGenerator_SOICJ>(*Generator);
  EXPECT_DOUBLE_EQ(g.FootprintDef()->Height, g.PackageDef()->Amax);
  EXPECT_DOUBLE_EQ(g.FootprintDef()->Pref, g.PackageDef()->Pitch);
  EXPECT_EQ(g.FootprintDef()->Nref, 20);
}

TEST_F(DualRowPages, CFPEveryEditBothWays) {
  Make(CreateGenerator_CFP, "CFP");
  // CFP has an extra page 1 holding the formed-lead box and the lead edits, so its common pages
  // sit one index higher than SOJ's; ten boxes in all.
  EveryEditBothWays(
      {{1, "checkbox_CalculateDfandLf"}, {2, "checkbox_HeelSpacing"}, {3, "checkbox_Fillets"},
       {4, "checkbox_CompTolerance"}, {5, "checkbox_Tolerances"}, {6, "checkbox_Footprint"},
       {7, "checkbox_SilkscreenDimension"}, {8, "CheckBox_Courtyard"}, {8, "CheckBox_Assembly"},
       {8, "CheckBox_ComponentBody"}},
      {{0, "ecAmax", CFP_PKG(Amax)},       {0, "ecA1Min", CFP_PKG(A1min)}, {0, "ecE1max", CFP_PKG(E1max)},
       {0, "ecDmax", CFP_PKG(Dmax)},       {1, "ecDfmin", CFP_PKG(Dfmin)}, {1, "ecDfmax", CFP_PKG(Dfmax)},
       {1, "ecLfmin", CFP_PKG(Lfmin)},     {1, "ecLfmax", CFP_PKG(Lfmax)}, {1, "ecBmin", CFP_PKG(Bmin)},
       {1, "ecBmax", CFP_PKG(Bmax)},       {1, "ecPitch", CFP_PKG(Pitch)}, {1, "edNref", CFP_PKG(Nref), true},
       {2, "ecSmin", CFP_PKG(Smin)},       {2, "ecSmax", CFP_PKG(Smax)},   {3, "ecJTmin", CFP_PKG(JTmin)},
       {3, "ecJHmin", CFP_PKG(JHmin)},     {3, "ecJSmin", CFP_PKG(JSmin)}, {4, "ecCDf", CFP_PKG(CDf)},
       {4, "ecCS", CFP_PKG(CS)},           {4, "ecCB", CFP_PKG(CB)},       {5, "ecF", CFP_PKG(F)},
       {5, "ecP", CFP_PKG(P)},             {5, "ecCYExcess", CFP_FP(CYExcess)},
       {6, "ecFootprint_X", CFP_FP(Xmax)}, {6, "ecFootprint_Y", CFP_FP(Yref)}, {6, "ecFootprint_C", CFP_FP(Cref)},
       {7, "ecR1", CFP_FP(R1ref)},         {7, "ecR2", CFP_FP(R2ref)},
       {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
       {8, "ecV1", CFP_FP(V1ref)},         {8, "ecV2", CFP_FP(V2ref)},     {8, "ecA", CFP_FP(Aref)},
       {8, "ecB", CFP_FP(Bref)},           {8, "ecWidth", GEN(GetComponentBodyWidth)},
       {8, "ecLength", GEN(GetComponentBodyLength)}});
}

// The typed pin count is adjusted rather than rejected: 11 becomes 10, an odd count is lowered to
// the even one below it, and 1, 0, -7 and unreadable text all become the minimum of 2.
TEST_F(DualRowPages, CFPPinCountLeavesEvenAndAtLeastTwo) {
  Make(CreateGenerator_CFP, "CFP");
  auto& g = As<TFootprintGenerator_CFP>(*Generator);
  TPackagePage& p = Enter(1);
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"11", "10"}, {"1", "2"}, {"0", "2"}, {"ab", "2"}, {"-7", "2"}, {"12", "12"}};
  for (const auto& c : cases) {
    // Stderr is captured so the test can show that none of these inputs produces an invalid-data
    // message.
    testing::internal::CaptureStderr();
    TypeAndTab(Edit(p, "edNref"), c.typed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.typed;  // never invalid
    EXPECT_EQ(Edit(p, "edNref")->GetText(), c.shown) << c.typed;
    EXPECT_EQ(std::to_string(g.PackageDef()->Nref), c.shown) << c.typed;
    // Whatever count is chosen, the footprint record must hold the same Nref as the package
    // record.
    EXPECT_EQ(g.FootprintDef()->Nref, g.PackageDef()->Nref);
    EXPECT_EQ(p.Control("Label_Nm")->Caption(), std::string("This package has ") + c.shown + " leads");
  }
  // The wizard's own check does not apply the rule: an unreadable count is invalid there.
  Edit(p, "edNref")->SetText("ab");
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_EQ(p.Control("Label_Nm")->Caption(), "This package has 12 leads");
}

TEST_F(DualRowPages, CFPCoordinateEditsAndFormedLeadSwitch) {
  Make(CreateGenerator_CFP, "CFP");
  auto& g = As<TFootprintGenerator_CFP>(*Generator);
  // Page(1) is used without Enter, so these checks cover the page as built, before any load: every
  // coordinate edit is in metric and reads "0mm".
  TPackagePage& p = Page(1);
  for (const char* n : {"ecLfmin", "ecLfmax", "ecBmin", "ecBmax"}) {
    auto* e = dynamic_cast<TEditCoord*>(p.Control(n));
    ASSERT_NE(e, nullptr) << n;
    EXPECT_EQ(e->GetUnits(), eMetric) << n;
    EXPECT_EQ(e->GetText(), "0mm") << n;
  }
  for (const char* n : {"ecDfmin", "ecDfmax", "ecLfmin", "ecLfmax"}) EXPECT_FALSE(p.Control(n)->Enabled()) << n;
  // Loading the page fills the edits from the generator, so ecBmin now shows its stored 0.25mm.
  Enter(1);
  EXPECT_EQ(Edit(p, "ecBmin")->GetText(), "0.25mm");
  // Clearing the formed-lead box turns off CalculateDfandLf and enables the four Df/Lf edits.
  Driver.Click(*Box(p, "checkbox_CalculateDfandLf"));
  EXPECT_FALSE(g.PackageDef()->CalculateDfandLf);
  for (const char* n : {"ecDfmin", "ecDfmax", "ecLfmin", "ecLfmax"}) EXPECT_TRUE(p.Control(n)->Enabled()) << n;
  TypeAndTab(Edit(p, "ecDfmin"), "11");
  // A mil suffix converts on read: 50 × 0.0254 = 1.27 mm, the value checked below.
  TypeAndTab(Edit(p, "ecLfmax"), "50mil");
  Enter(0);
  TypeAndTab(Edit(Page(0), "ecE1max"), "5.5");  // a calculation keeps the entered formed leads
  EXPECT_DOUBLE_EQ(g.PackageDef()->Dfmin, 11);
  EXPECT_DOUBLE_EQ(g.PackageDef()->Lfmax, 1.27);
  Enter(1);
  // Checking the box again brings back the calculation, which overwrites the typed 11 and shows
  // the new Dfmin in the edit.
  Driver.Click(*Box(p, "checkbox_CalculateDfandLf"));
  EXPECT_NE(g.PackageDef()->Dfmin, 11);  // recomputed from E1max
  EXPECT_EQ(Edit(p, "ecDfmin")->GetText(), FormatUnitValue(eMetric, g.PackageDef()->Dfmin));
}

TEST_F(DualRowPages, CFPFilletBoxGovernsTheDensityChoice) {
  Make(CreateGenerator_CFP, "CFP");
  auto& g = As<TFootprintGenerator_CFP>(*Generator);
  // The fillets page is index 3 for CFP because of its extra lead page.
  TPackagePage& f = Enter(3);
  auto* combo = AsCombo(f.Control("cbDensityLevel"));
  // CFP starts at Level B, while SOJ starts at Level A.
  EXPECT_EQ(ComboItem(combo, ComboItemIndex(combo)), "Level B - Medium density");
  EXPECT_TRUE(ComboControl(combo)->Enabled());
  // Density index 2 sets CYExcess to 0.1 and changes the last letter of the footprint name to 'L'.
  SetComboItemIndex(combo, 2);
  EXPECT_DOUBLE_EQ(g.FootprintDef()->CYExcess, 0.1);
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
  // Clearing the fillet box hands the fillet goals to the user, so the density combo is disabled
  // and the three fillet edits are enabled.
  Driver.Click(*Box(f, "checkbox_Fillets"));
  EXPECT_FALSE(ComboControl(combo)->Enabled());
  for (const char* n : {"ecJTmin", "ecJHmin", "ecJSmin"}) EXPECT_TRUE(f.Control(n)->Enabled()) << n;
  // A load follows the stored flag.
  g.FootprintDef()->CalculateFootprintValuesFromFillets = true;
  Enter(3);
  EXPECT_TRUE(ComboControl(combo)->Enabled());
  EXPECT_TRUE(Box(f, "checkbox_Fillets")->Checked());
}

TEST_F(DualRowPages, SOJBadPinCountKeepsTheValuesReadBeforeIt) {
  Make(CreateGenerator_SOICJ, "SOJ");
  auto& g = As<TFootprintGenerator_SOICJ>(*Generator);
  TPackagePage& p = Enter(0);
  // Both a fractional count and an empty count make the page invalid.
  for (const char* bad : {"20.5", ""}) {
    // The texts are set with no Tab so that ValidatePage reads them all in its own order; fields
    // read before the pin count keep their new values, and fields read after it keep the old ones.
    Edit(p, "ecEmin")->SetText("9.1");
    Edit(p, "ecA1Min")->SetText("0.7");
    Edit(p, "ecPitch")->SetText("0.8");
    Edit(p, "edN")->SetText(bad);
    EXPECT_FALSE(Generator->ValidatePage(&p)) << bad;
    EXPECT_DOUBLE_EQ(g.PackageDef()->Emin, 9.1);
    EXPECT_DOUBLE_EQ(g.PackageDef()->A1min, 0.7);
    EXPECT_DOUBLE_EQ(g.PackageDef()->Pitch, 1.27);  // read after the pin count
  }
}

TEST_F(DualRowPages, TypedNameAndDescriptionNameTheComponent) {
  Make(CreateGenerator_CFP, "CFP");
  TPackagePage& d = Enter(9);
  // Clearing the Parameters box lets the typed name and description stand in place of the
  // calculated ones.
  Driver.Click(*Box(d, "checkbox_Parameters"));
  Edit(d, "edCompName")->SetText("MY-CFP");
  Edit(d, "edCompDesc")->SetText("Typed description");
  EXPECT_TRUE(Generator->ValidatePage(&d));
  Enter(0);
  // A later change to a package value does not bring back the calculated name, because the box is
  // still clear.
  TypeAndTab(Edit(Page(0), "ecDmax"), "8");
  const std::string path = (Dir / "typed.PcbLib").string();
  // The library is written, fetched back through the client, saved, and then read from disk as
  // JSON to check what was stored.
  Generator->CreateInNewLibrary(path);
  IPtr<IServerDocument> doc;
  OleCheck(Host->Client()->GetDocumentByPath(path, doc.put()));
  OleCheck(Host->Client()->SaveDocument(doc.get()));
  std::ifstream in(path);
  const auto lib = nlohmann::json::parse(in);
  // The new library must hold exactly one component, and it must carry the typed name and
  // description.
  ASSERT_EQ(lib["components"].size(), 1u);
  EXPECT_EQ(lib["components"][0]["name"], "MY-CFP");
  EXPECT_EQ(lib["components"][0]["description"], "Typed description");
  // Checking the box again replaces both at once.
  Enter(9);
  Driver.Click(*Box(d, "checkbox_Parameters"));
  // Checking the box brings back the calculated name, which reflects the Dmax of 8 typed above,
  // and the name edit shows it as well.
  EXPECT_EQ(Generator->GetFootprintName(), "CFP127P930X250-10N");
  EXPECT_EQ(Edit(d, "edCompName")->GetText(), "CFP127P930X250-10N");
}

TEST_F(DualRowPages, PageImagesOfEveryPage) {
  // The same loop runs for both generators; each picture is named with its prefix and a page
  // number starting at 1.
  for (auto [cls, prefix] : {std::pair{&CreateGenerator_SOICJ, "SOJ"}, std::pair{&CreateGenerator_CFP, "CFP"}}) {
    Make(cls, prefix);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      Enter(i);
      Png(std::string(prefix) + "_" + std::to_string(i + 1));
    }
    // Shown is cleared and then the generator is released, both before the next Make builds the
    // other family.
    Shown = nullptr;
    Generator.reset();
  }
}

}  // namespace
