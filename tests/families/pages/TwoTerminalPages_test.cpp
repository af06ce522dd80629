// The two-terminal families' wizard pages, headless: captions, initial texts and states, tab
// order, every edit's field both ways, the flag boxes, and each family's own controls (the type
// choice, the polarity or cathode radios, the heights that follow another value).
#include <cmath>

#include "Chip2PinSMPages.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_MELFComponents.h"
#include "FootprintGenerator_MoldedComponents.h"
#include "FootprintGenerator_PrecisionWireWound.h"
#include "MELFComponentsPages.h"
#include "MoldedComponentsPages.h"
#include "PageTestSupport.h"
#include "PrecisionWireWoundPages.h"
#include "Rt_Patternsmith.h"
#include "TwoTermTestSupport.h"

using namespace pagetest;
using namespace vcl;

namespace {

using Getter = std::function<double(TFootprintGenerator&)>;

// Page is the wizard page index, Edit the control name, and Field reads from the generator the
// value that edit stores.
struct FieldCase {
  int Page;
  const char* Edit;
  Getter Field;
};

// Fields holds the family's page-0 cases first, followed by the cases Common adds for pages 1 to
// 7.
struct Family {
  const char* Name;
  TFootprintGeneratorClass Class;
  const char* Prefix;
  // The package page's edits and choices in tab order.
  std::vector<const char*> TabOrder;
  std::vector<FieldCase> Fields;
};

// An unchecked static_cast; it is correct only because each fixture makes the generator from the
// Class that matches G.
template <class G>
G& As(TFootprintGenerator& g) {
  return static_cast<G&>(g);
}

// Each macro builds a captureless lambda returning double: PKG reads the package definition, FP
// the footprint definition, and GEN calls a generator getter.
#define PKG(G, F) [](TFootprintGenerator& g) -> double { return As<G>(g).PackageDef()->F; }
#define FP(G, F) [](TFootprintGenerator& g) -> double { return As<G>(g).FootprintDef()->F; }
#define GEN(F) [](TFootprintGenerator& g) -> double { return g.F(); }

// Page and checkbox name of each flag box; page 7 holds three. The tests expect every box to start
// checked.
const std::vector<std::pair<int, const char*>> kBoxes = {
    {1, "checkbox_HeelSpacing"}, {2, "checkbox_Fillets"},  {3, "checkbox_CompTolerance"},
    {4, "checkbox_Tolerances"},  {5, "checkbox_Footprint"}, {6, "checkbox_SilkscreenDimension"},
    {7, "CheckBox_Courtyard"},   {7, "CheckBox_Assembly"},  {7, "CheckBox_ComponentBody"}};

// Pages 1 to 7, the same in every family but for the names of some edits.
template <class G>
std::vector<FieldCase> Common(std::vector<FieldCase> V, const char* TolW, const char* X, const char* Y,
                              const char* C, const char* R1, const char* R2) {
  // The page 5 and page 6 edits come in as parameters because their names differ by family, for
  // example "ecFootprint_X" for chip against "ecX" for the others.
  std::vector<FieldCase> c = {
      {1, "ecSmin", PKG(G, Smin)}, {1, "ecSmax", PKG(G, Smax)},
      {2, "ecJTmin", PKG(G, JTmin)}, {2, "ecJHmin", PKG(G, JHmin)}, {2, "ecJSmin", PKG(G, JSmin)},
      {3, "ecCL", PKG(G, CL)}, {3, "ecCS", PKG(G, CS)},
      {4, "ecF", PKG(G, F)}, {4, "ecP", PKG(G, P)}, {4, "ecCYExcess", FP(G, CYExess)},
      {5, X, FP(G, Xmax)}, {5, Y, FP(G, Yref)}, {5, C, FP(G, Cref)},
      {6, R1, FP(G, R1ref)}, {6, R2, FP(G, R2ref)}, {6, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
      {7, "ecV1", FP(G, V1ref)}, {7, "ecV2", FP(G, V2ref)}, {7, "ecA", FP(G, Aref)}, {7, "ecB", FP(G, Bref)},
      {7, "ecAssemblyWidth", GEN(GetAssemblyLineWidth)}, {7, "ecCourtyardWidth", GEN(GetCourtyardLineWidth)},
      {7, "ecWidth", GEN(GetComponentBodyWidth)}, {7, "ecLength", GEN(GetComponentBodyLength)}};
  // Chosen at compile time: families whose package definition has CTW map the tolerance edit to
  // it, and the rest map it to CW.
  if constexpr (requires(G g) { g.PackageDef()->CTW; })
    c.push_back({3, TolW, PKG(G, CTW)});
  else
    c.push_back({3, TolW, PKG(G, CW)});
  // The family's own cases stay first, so tests that walk Fields visit page 0 before the later
  // pages.
  V.insert(V.end(), c.begin(), c.end());
  return V;
}

Family ChipFamily() {
  using G = TFootprintGenerator_Chip2PinSM;
  // The tab order ends with the type choice and the three polarity radios.
  return {"Chip2PinSM", CreateGenerator_Chip2PinSM, "Chip2PinSM",
          {"ecLmin", "ecLmax", "ecWmin", "ecWmax", "ecTmin", "ecTmax", "ecAmax", "ComboBox_PackageType",
           "RadioButton_NoPositivePin", "RadioButton_Pin1Positive", "RadioButton_Pin2Positive"},
          Common<G>({{0, "ecLmin", PKG(G, Lmin)}, {0, "ecLmax", PKG(G, Lmax)}, {0, "ecWmin", PKG(G, Wmin)},
                     {0, "ecWmax", PKG(G, Wmax)}, {0, "ecTmin", PKG(G, Tmin)}, {0, "ecTmax", PKG(G, Tmax)},
                     {0, "ecAmax", PKG(G, Amax)}},
                    "ecCW", "ecFootprint_X", "ecFootprint_Y", "ecFootprint_C", "ecFootprint_R1", "ecFootprint_R2")};
}

Family MoldedFamily() {
  using G = TFootprintGenerator_MoldedComponents;
  return {"MoldedComponents", CreateGenerator_MoldedComponents, "Molded Component",
          {"ecLmin", "ecLmax", "ecWmin", "ecWmax", "ecTmin", "ecTmax", "ecTWmin", "ecTWmax", "ecAmax",
           "ComboBox_PackageType", "RadioButton_NoPositivePin", "RadioButton_Pin1Positive",
           "RadioButton_Pin2Positive"},
          Common<G>({{0, "ecLmin", PKG(G, Lmin)}, {0, "ecLmax", PKG(G, Lmax)}, {0, "ecWmin", PKG(G, Wmin)},
                     {0, "ecWmax", PKG(G, Wmax)}, {0, "ecTmin", PKG(G, Tmin)}, {0, "ecTmax", PKG(G, Tmax)},
                     {0, "ecTWmin", PKG(G, TWmin)}, {0, "ecTWmax", PKG(G, TWmax)}, {0, "ecAmax", PKG(G, Amax)}},
                    "ecCTW", "ecX", "ecY", "ecC", "ecR1", "ecR2")};
}

Family MELFFamily() {
  using G = TFootprintGenerator_MELFComponents;
  // MELF lists no Amax edit and uses two cathode radios instead of the three polarity radios.
  return {"MELFComponents", CreateGenerator_MELFComponents, "MELF Component",
          {"ecLmin", "ecLmax", "ecWmin", "ecWmax", "ecTmin", "ecTmax", "ComboBox_PackageType",
           "RadioButton_Pin1Cathode", "RadioButton_Pin2Cathode"},
          Common<G>({{0, "ecLmin", PKG(G, Lmin)}, {0, "ecLmax", PKG(G, Lmax)}, {0, "ecWmin", PKG(G, Wmin)},
                     {0, "ecWmax", PKG(G, Wmax)}, {0, "ecTmin", PKG(G, Tmin)}, {0, "ecTmax", PKG(G, Tmax)}},
                    "ecCW", "ecX", "ecY", "ecC", "ecR1", "ecR2")};
}

Family PWWFamily() {
  using G = TFootprintGenerator_PrecisionWireWound;
  // Precision wire-wound has no type choice, so none appears in its tab order.
  return {"PrecisionWireWound", CreateGenerator_PrecisionWireWound, "Precision Wire Wound",
          {"ecLmin", "ecLmax", "ecWmin", "ecWmax", "ecTmin", "ecTmax", "ecTWmin", "ecTWmax", "ecAmax",
           "RadioButton_NoPositivePin", "RadioButton_Pin1Positive", "RadioButton_Pin2Positive"},
          Common<G>({{0, "ecLmin", PKG(G, Lmin)}, {0, "ecLmax", PKG(G, Lmax)}, {0, "ecWmin", PKG(G, Wmin)},
                     {0, "ecWmax", PKG(G, Wmax)}, {0, "ecTmin", PKG(G, Tmin)}, {0, "ecTmax", PKG(G, Tmax)},
                     {0, "ecTWmin", PKG(G, TWmin)}, {0, "ecTWmax", PKG(G, TWmax)}, {0, "ecAmax", PKG(G, Amax)}},
                    "ecCTW", "ecX", "ecY", "ecC", "ecR1", "ecR2")};
}

// Builds a new list on every call. The index order (0 chip, 1 molded, 2 MELF, 3 precision
// wire-wound) is what the test parameter and the Family numbers in PageTexts rely on.
std::vector<Family> Families() { return {ChipFamily(), MoldedFamily(), MELFFamily(), PWWFamily()}; }

void RegisterAll() {
  RegisterChip2PinSMPages();
  RegisterMoldedComponentsPages();
  RegisterMELFComponentsPages();
  RegisterPrecisionWireWoundPages();
}

class TwoTerminalFixture : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterAll();
  }
  TSOTFamilyFootprintDefinition* Common() {
    // The reference dynamic_cast throws std::bad_cast if the generator is not a
    // TSOTFamilyGenerator.
    return dynamic_cast<TSOTFamilyGenerator&>(*Generator).CommonFootprintDef();
  }
  ui::TXPRadioButton* Radio(TPackagePage& P, const std::string& Name) { return Get<ui::TXPRadioButton>(P, Name); }
  ui::TXPComboBox* Combo(TPackagePage& P, const std::string& Name = "ComboBox_PackageType") {
    return AsCombo(P.Control(Name));
  }
  // Types Text into the combo's edit as a user would and leaves it with Tab.
  void TypeIntoCombo(ui::TXPComboBox* C, const std::string& Text) {
    // The click focuses the combo's edit, the text is cleared so typing replaces it, and Tab
    // commits the entry as leaving the field would.
    Driver.Click(*ComboControl(C));
    ComboControl(C)->SetText("");
    Driver.Type(Text);
    Driver.PressKey(VK_TAB);
  }
  // What the preview draws from the generator's current records.
  TFillRecordingCanvas Drawn() {
    TFillRecordingCanvas c;
    // Records what DrawFootprint draws, with no window or preview involved.
    dynamic_cast<TSOTFamilyGenerator&>(*Generator).DrawFootprint(c);
    return c;
  }
  // The side of the assembly band: -1 at pad 1, +1 at pad 2, 0 without one.
  int BandSide() {
    auto c = Drawn();
    const auto band = c.OnLayer("fill", Generator->GetAssemblyLayer());
    // Only the first fill on the assembly layer is checked, against the generator's CentreX.
    if (band.empty()) return 0;
    const float cx = dynamic_cast<TSOTFamilyGenerator&>(*Generator).CentreX;
    return band[0].X < cx ? -1 : +1;
  }
  // The side of the silkscreen mark: -1 at pad 1, +1 at pad 2, 0 without one. Fills and dots
  // mark a side; of the vertical lines, those drawn on both sides cancel out.
  int SilkMarkSide() {
    auto c = Drawn();
    const float cx = dynamic_cast<TSOTFamilyGenerator&>(*Generator).CentreX;
    auto side = [cx](float X) { return X < cx ? -1 : +1; };
    // Checks in priority order: the midpoint of any fill on layer 33 decides at once, then the X
    // of any silk arc. Only then are the vertical silk lines summed, so outline lines at both ends
    // give -1 + 1 = 0, and a single extra line at pad 1 tips the sum to -1.
    for (const auto& d : c.OnLayer("fill", 33)) return side((d.X + d.X2) / 2);
    for (const auto& d : Silk(c, "arc")) return side(d.X);
    int sum = 0;
    for (const auto& d : Silk(c))
      if (d.X == d.X2) sum += side(d.X);
    return sum < 0 ? -1 : sum > 0 ? +1 : 0;
  }
};

class TwoTerminalPages : public TwoTerminalFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The test parameter indexes Families(), which INSTANTIATE_TEST_SUITE_P below ranges over.
  Family F() { return Families().at(static_cast<size_t>(GetParam())); }
};

TEST_P(TwoTerminalPages, EveryEditReadsAndShowsItsField) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  ASSERT_EQ(Generator->GetPageCount(), 9);
  // Clearing every flag box enables the edits it governs, which the Enabled assertion below needs.
  for (auto [page, name] : kBoxes) {
    Enter(page);
    auto* box = Box(Page(page), name);
    // Clicking only a checked box leaves every box cleared whatever state it started in.
    if (box->Checked()) Driver.Click(*box);
  }
  // Raised by 0.125 before each edit, so every edit gets its own value (0.625, 0.75, and so on),
  // and a value stored in the wrong field shows up as a mismatch.
  double value = 0.5;
  for (const auto& c : fam.Fields) {
    TPackagePage& p = Enter(c.Page);
    auto* e = Edit(p, c.Edit);
    ASSERT_NE(e, nullptr) << c.Edit;
    ASSERT_TRUE(e->Enabled()) << c.Edit;
    // Before typing, the text must already match the generator's field in metric format.
    EXPECT_EQ(e->GetText(), FormatUnitValue(eMetric, c.Field(*Generator))) << fam.Name << " " << c.Edit;
    value += 0.125;
    TypeAndTab(e, std::to_string(value));
    EXPECT_DOUBLE_EQ(c.Field(*Generator), value) << fam.Name << " " << c.Edit;
    // Entering the page again reloads it, which shows that the stored value is what comes back
    // into the edit.
    Enter(c.Page);
    EXPECT_EQ(Edit(p, c.Edit)->GetText(), FormatUnitValue(eMetric, value)) << fam.Name << " " << c.Edit;
  }
}

TEST_P(TwoTerminalPages, InitialTextsStatesAndTabOrder) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  // As the pages are made, before the first load.
  for (const auto& c : fam.Fields) {
    const std::string e = c.Edit;
    auto* edit = Edit(Page(c.Page), e);
    // Page 2 edits start at "0.25mm", ecF and ecP at "0.1mm", and ecCYExcess at "0.25mm"; other
    // edits up to page 6, except the silkscreen width, start at "0mm". Page 7 texts are not
    // checked.
    const char* expected = c.Page == 2 ? "0.25mm" : (e == "ecF" || e == "ecP") ? "0.1mm" : e == "ecCYExcess" ? "0.25mm" : nullptr;
    if (expected) EXPECT_EQ(edit->GetText(), expected) << fam.Name << " " << e;
    else if (c.Page <= 6 && e != "ecSilkscreenWidth") { EXPECT_EQ(edit->GetText(), "0mm") << fam.Name << " " << e; }
    // Edits on pages 1 to 6 start disabled because their flag boxes start checked; page 0 edits
    // start enabled.
    if (c.Page >= 1 && c.Page <= 6 && e != "ecSilkscreenWidth") { EXPECT_FALSE(edit->Enabled()) << fam.Name << " " << e; }
    if (c.Page == 0) { EXPECT_TRUE(edit->Enabled()) << e; }
  }
  TPackagePage& p = Page(0);
  int last = -1;
  for (const char* name : fam.TabOrder) {
    auto* c = dynamic_cast<TWinControl*>(p.Control(name));
    ASSERT_NE(c, nullptr) << fam.Name << " " << name;
    // Only the relative order is checked: the listed controls must have strictly rising TabOrder,
    // and other controls may lie between them.
    EXPECT_GT(c->TabOrder(), last) << fam.Name << " " << name;
    last = c->TabOrder();
  }
  for (auto [page, name] : kBoxes) EXPECT_TRUE(Box(Page(page), name)->Checked()) << name;
  // The density choice starts at index 1, the last page has no preview panel, and neither page 0
  // nor page 5 has a rounded-pad choice.
  EXPECT_EQ(ComboItemIndex(Combo(Page(2), "cbDensityLevel")), 1);
  EXPECT_EQ(Page(8).Panel_Preview, nullptr);
  EXPECT_EQ(Page(0).Control("rbRoundedPad"), nullptr);
  EXPECT_EQ(Page(5).Control("rbRoundedPad"), nullptr);  // no pad shape choice
  const std::string name = fam.Name;
  if (name == "MELFComponents") {
    // MELF's cathode radios start unchecked and without a tab stop; the other families start with
    // "no positive pin" checked.
    for (const char* r : {"RadioButton_Pin1Cathode", "RadioButton_Pin2Cathode"}) {
      EXPECT_FALSE(Radio(p, r)->Checked()) << r;
      EXPECT_FALSE(Radio(p, r)->TabStop()) << r;
    }
    EXPECT_EQ(p.Control("ecAmax"), nullptr);
  } else {
    EXPECT_TRUE(Radio(p, "RadioButton_NoPositivePin")->Checked());
  }
  if (name != "PrecisionWireWound") EXPECT_EQ(ComboItemIndex(Combo(p)), 0);
  else EXPECT_EQ(p.Control("ComboBox_PackageType"), nullptr);
}

TEST_P(TwoTerminalPages, FlagBoxesAndTheFootprintHeading) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  for (auto [page, name] : kBoxes) {
    // Each box must turn off and back on with one click each.
    auto* box = Box(Enter(page), name);
    Driver.Click(*box);
    EXPECT_FALSE(box->Checked()) << name;
    Driver.Click(*box);
    EXPECT_TRUE(box->Checked()) << name;
  }
  // With the calculated values cleared, typed X, Y and C survive the calculation, and the
  // heading follows C after Tab.
  TPackagePage& fp = Enter(5);
  // Clears the footprint box so the typed X, Y and C are kept rather than recalculated.
  Driver.Click(*Box(fp, "checkbox_Footprint"));
  std::vector<std::string> names;
  for (const auto& c : fam.Fields)
    if (c.Page == 5) names.push_back(c.Edit);
  // Every family has exactly three page-5 fields, which are X, Y and C in that order.
  ASSERT_EQ(names.size(), 3u);
  TypeAndTab(Edit(fp, names[0]), "1.1");
  TypeAndTab(Edit(fp, names[1]), "0.9");
  TypeAndTab(Edit(fp, names[2]), "2.5");
  // The heading shows the typed C of 2.5 with two decimals, as "2.50mm".
  const std::string heading =
      "The footprint has 2 leads and a pad spacing of 2.50mm. You can modify here the calculated dimensions of "
      "the footprint.";
  EXPECT_EQ(fp.Control("Label_Heading")->Caption(), heading);
  Enter(0);
  // Changing a package value on page 0 must leave the typed X and Y and the heading as they were
  // while the box is cleared.
  TypeAndTab(Edit(Page(0), "ecLmax"), "4");
  EXPECT_EQ(Enter(5).Control("Label_Heading")->Caption(), heading);
  EXPECT_EQ(Edit(fp, names[0])->GetText(), FormatUnitValue(eMetric, 1.1));
  EXPECT_EQ(Edit(fp, names[1])->GetText(), FormatUnitValue(eMetric, 0.9));
  // Stored flags show on load.
  Common()->CalculateSilkscreen = false;
  EXPECT_FALSE(Box(Enter(6), "checkbox_SilkscreenDimension")->Checked());
}

// The level picks the goals and the name's letter with "Use default values"; with it cleared the
// typed goals stay and the letter still follows the level.
TEST_P(TwoTerminalPages, DensityLevelRefreshesGoalsAndLetter) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  // Sets a body length first, so the footprint name is built from real values.
  TypeAndTab(Edit(Enter(0), "ecLmin"), "3.0");
  TypeAndTab(Edit(Page(0), "ecLmax"), "3.4");
  auto& fillets = dynamic_cast<TSOTFilletsPage&>(Enter(2));
  for (int level : {0, 2, 1}) {
    SetComboItemIndex(fillets.cbDensityLevel, level);
    // The name's last letter comes from "MNL"[level]: level 0 gives 'M', 1 gives 'N', and 2 gives
    // 'L'.
    EXPECT_EQ(Generator->GetFootprintName().back(), "MNL"[level]) << fam.Name << " " << Generator->GetFootprintName();
    auto* pd = &dynamic_cast<TSOTFamilyGenerator&>(*Generator);
    (void)pd;
  }
  // Level 0 is captured first so the first goal can be compared after switching to level 2.
  SetComboItemIndex(fillets.cbDensityLevel, 0);
  const std::string a = fillets.Edits[0]->GetText();
  SetComboItemIndex(fillets.cbDensityLevel, 2);
  EXPECT_NE(fillets.Edits[0]->GetText(), a) << fam.Name;  // the toe goal differs between A and C
  // One click clears the box because it starts checked.
  Driver.Click(*fillets.checkbox_Fillets);  // off
  TypeAndTab(fillets.Edits[0], "0.7");
  // With the box cleared, the typed 0.7 survives the level change while the letter still becomes
  // 'M'.
  SetComboItemIndex(fillets.cbDensityLevel, 0);
  EXPECT_EQ(fillets.Edits[0]->GetText(), "0.7mm");
  EXPECT_EQ(Generator->GetFootprintName().back(), 'M');
}

TEST_P(TwoTerminalPages, LettersAndTabGiveTheMessageAndKeepEarlierFields) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  TPackagePage& p = Enter(0);
  // SetText puts values in without Tab; the test then expects them stored once the page is read
  // because of the bad field further on.
  Edit(p, "ecLmin")->SetText("2.5");
  Edit(p, "ecWmax")->SetText("1.5");
  // Precision wire-wound takes the bad text in ecTWmin, and the others in ecTmin.
  const char* bad = std::string(fam.Name) == "PrecisionWireWound" ? "ecTWmin" : "ecTmin";
  testing::internal::CaptureStderr();
  TypeAndTab(Edit(p, bad), "abc");
  const std::string err = testing::internal::GetCapturedStderr();
  // rfind with position 0 tests that stderr starts with the message; the detail about "abc" may
  // come anywhere after it.
  EXPECT_EQ(err.rfind("IPC Patternsmith: Invalid data on page, please review it...\r\n", 0), 0u) << err;
  EXPECT_NE(err.find(": \"abc\" is not a number\n"), std::string::npos) << err;
  EXPECT_TRUE(Edit(p, bad)->Focused());
  // The values read before the bad one are stored.
  for (const auto& c : fam.Fields) {
    const std::string e = c.Edit;
    if (e == "ecLmin") { EXPECT_DOUBLE_EQ(c.Field(*Generator), 2.5) << fam.Name; }
    if (e == "ecWmax") { EXPECT_DOUBLE_EQ(c.Field(*Generator), 1.5) << fam.Name; }
  }
  testing::internal::CaptureStderr();
  // Validating again must fail without writing anything to stderr.
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_P(TwoTerminalPages, PagePictures) {
  const Family fam = F();
  Make(fam.Class, fam.Prefix);
  TFrameInfo info;
  for (int i = 0; i < 9; ++i) {
    Enter(i);
    Generator->GetPageInfo(i, info);
    EXPECT_FALSE(info.Title.empty());
    Png(std::string(fam.Name) + "_" + std::to_string(i) + "_" + Page(i).ClassName());
  }
  // The other type of the choice: the resistor of chip and MELF, the molded diode.
  const std::string name = fam.Name;
  // Each family's second type index (2 for chip and molded, 1 for MELF); precision wire-wound has
  // no choice and stops after the first pass.
  const int other = name == "Chip2PinSM" ? 2 : name == "MoldedComponents" ? 2 : name == "MELFComponents" ? 1 : -1;
  if (other < 0) return;
  SetComboItemIndex(Combo(Enter(0)), other);
  for (int i = 0; i < 9; ++i) {
    Enter(i);
    Png(name + "_type" + std::to_string(other) + "_" + std::to_string(i) + "_" + Page(i).ClassName());
  }
}

// Runs every TwoTerminalPages test once per family and names each instance by the family's Name.
INSTANTIATE_TEST_SUITE_P(Families, TwoTerminalPages, ::testing::Range(0, static_cast<int>(Families().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(Families().at(static_cast<size_t>(i.param)).Name);
                         });

// ---------------------------------------------------------------- chip

class ChipPages : public TwoTerminalFixture {
 protected:
  void SetUp() override {
    TwoTerminalFixture::SetUp();
    // Each chip test starts from a freshly made chip generator.
    Make(CreateGenerator_Chip2PinSM, "Chip2PinSM");
  }
  TFootprintGenerator_Chip2PinSM& G() { return As<TFootprintGenerator_Chip2PinSM>(*Generator); }
};

TEST_F(ChipPages, ResistorHidesThePolarityGroupAndKeepsTheChoice) {
  TPackagePage& p = Enter(0);
  auto* combo = Combo(p);
  EXPECT_EQ(ComboItem(combo, 0), "Chip Capacitor");
  EXPECT_EQ(ComboItem(combo, 1), "Chip Inductor");
  EXPECT_EQ(ComboItem(combo, 2), "Chip Resistor");
  EXPECT_EQ(p.Control("Label_T")->Caption(), "Bandwidth Range (T)");
  // The Pin1 radio stores polarity "1", adds the P to the name, and puts the silk mark at pad 1.
  Driver.Click(*Radio(p, "RadioButton_Pin1Positive"));
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");
  EXPECT_EQ(G().GetFootprintName().rfind("CAPCP", 0), 0u) << G().GetFootprintName();
  EXPECT_EQ(SilkMarkSide(), -1);
  const char* group[] = {"Label_PositivePinLocation", "Bevel_PositivePinLocation", "RadioButton_NoPositivePin",
                         "RadioButton_Pin1Positive", "RadioButton_Pin2Positive"};
  // Index 2 is the resistor: the polarity group hides, the name switches prefix, and the stored
  // polarity no longer draws a mark.
  SetComboItemIndex(combo, 2);
  EXPECT_EQ(G().FootprintDef()->CompSubType, 2);
  for (const char* n : group) EXPECT_FALSE(p.Control(n)->Visible()) << n;
  EXPECT_EQ(G().GetFootprintName().rfind("RESC", 0), 0u) << G().GetFootprintName();
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");  // kept, reaching nothing
  EXPECT_EQ(SilkMarkSide(), 0);
  // Back on the capacitor, the group shows again with Pin1 still checked, because the stored
  // polarity was kept.
  SetComboItemIndex(combo, 0);
  for (const char* n : group) EXPECT_TRUE(p.Control(n)->Visible()) << n;
  EXPECT_TRUE(Radio(p, "RadioButton_Pin1Positive")->Checked());
  Driver.Click(*Radio(p, "RadioButton_Pin2Positive"));
  EXPECT_EQ(SilkMarkSide(), +1);
  Driver.Click(*Radio(p, "RadioButton_NoPositivePin"));
  EXPECT_EQ(G().FootprintDef()->Polarity, "");
  EXPECT_EQ(SilkMarkSide(), 0);
  EXPECT_EQ(G().GetFootprintName().rfind("CAPC", 0), 0u);
  EXPECT_NE(G().GetFootprintName().rfind("CAPCP", 0), 0u);
  // Loading shows the stored type and polarity.
  G().FootprintDef()->CompSubType = 1;
  G().FootprintDef()->Polarity = "2";
  Enter(0);
  EXPECT_EQ(ComboItemIndex(combo), 1);
  EXPECT_TRUE(Radio(p, "RadioButton_Pin2Positive")->Checked());
}

// A typed text that names no type: nothing changes, and storing the page fails.
TEST_F(ChipPages, TypedTextNamingNoTypeChangesNothingAndFailsThePage) {
  TPackagePage& p = Enter(0);
  // Index 1 is the inductor, and a Tmax of 0.5 gives it a band width, so the name starts with
  // INDC.
  SetComboItemIndex(Combo(p), 1);
  TypeAndTab(Edit(p, "ecTmax"), "0.5");
  const std::string name = G().GetFootprintName();
  ASSERT_EQ(name.rfind("INDC", 0), 0u) << name;
  // The unknown text stays in the combo, but the subtype, the name and the calculated JTmin do not
  // change.
  TypeIntoCombo(Combo(p), "xyz");
  EXPECT_EQ(ComboText(Combo(p)), "xyz");
  EXPECT_EQ(G().FootprintDef()->CompSubType, 1);
  EXPECT_EQ(G().GetFootprintName(), name);
  EXPECT_GT(G().PackageDef()->JTmin, 0.0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Generator->ValidatePage(&p));
  testing::internal::GetCapturedStderr();
  // Saving the page fails and leaves the stored subtype at 1; entering the page again replaces the
  // text with the stored type's item.
  EXPECT_FALSE(p.SaveToDefinition());
  EXPECT_EQ(G().FootprintDef()->CompSubType, 1);
  // Loading the page again shows the stored type.
  Enter(0);
  EXPECT_EQ(ComboText(Combo(p)), "Chip Inductor");
  EXPECT_TRUE(Generator->ValidatePage(&p));
}

// An inductor without a band width fails the page; the choice and radios store without a
// report and leave the preview empty.
TEST_F(ChipPages, InductorWithoutBandWidthFailsThePage) {
  TPackagePage& p = Enter(0);
  // A Tmax of 0 leaves the inductor without a band width.
  TypeAndTab(Edit(p, "ecTmax"), "0");
  testing::internal::CaptureStderr();
  SetComboItemIndex(Combo(p), 1);
  Radio(p, "RadioButton_Pin1Positive")->SetChecked(true);  // as a click, without leaving the edit
  // Changing the choice and the radio stores both values without any report, yet validating and
  // saving still fail.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(G().FootprintDef()->CompSubType, 1);
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_FALSE(p.SaveToDefinition());
}

// ---------------------------------------------------------------- molded

class MoldedPages : public TwoTerminalFixture {
 protected:
  void SetUp() override {
    TwoTerminalFixture::SetUp();
    Make(CreateGenerator_MoldedComponents, "Molded Component");
  }
  TFootprintGenerator_MoldedComponents& G() { return As<TFootprintGenerator_MoldedComponents>(*Generator); }
};

TEST_F(MoldedPages, DiodeLayoutMarksPin1AndBackToCapacitorIsPolarised) {
  TPackagePage& p = Enter(0);
  auto* none = Radio(p, "RadioButton_NoPositivePin");
  auto* pin1 = Radio(p, "RadioButton_Pin1Positive");
  auto* pin2 = Radio(p, "RadioButton_Pin2Positive");
  // The radios sit 20 apart. The diode hides "no positive pin" and moves pin 1 and pin 2 up into
  // the two top places.
  EXPECT_EQ(none->Top(), 360);
  EXPECT_EQ(pin1->Top(), 380);
  EXPECT_EQ(pin2->Top(), 400);
  EXPECT_EQ(ComboItem(Combo(p), 2), "Molded Diode");
  SetComboItemIndex(Combo(p), 2);
  EXPECT_FALSE(none->Visible());
  EXPECT_EQ(pin1->Top(), 360);
  EXPECT_EQ(pin2->Top(), 380);
  EXPECT_TRUE(pin1->Checked());
  EXPECT_EQ(p.Control("Label_PositivePinLocation")->Caption(), "Cathode Location");
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");
  // A diode's name starts with DIOM but has no P even though pin 1 is marked.
  const std::string diode = G().GetFootprintName();
  EXPECT_EQ(diode.rfind("DIOM", 0), 0u) << diode;
  EXPECT_NE(diode.rfind("DIOMP", 0), 0u) << diode;
  // Back on the capacitor, "no positive pin" shows but stays unchecked, so the kept polarity "1"
  // gives the CAPMP name.
  SetComboItemIndex(Combo(p), 0);
  EXPECT_TRUE(none->Visible());
  EXPECT_FALSE(none->Checked());
  EXPECT_EQ(pin1->Top(), 380);
  EXPECT_EQ(p.Control("Label_PositivePinLocation")->Caption(), "Positive Pin Location");
  EXPECT_EQ(G().GetFootprintName().rfind("CAPMP", 0), 0u) << G().GetFootprintName();
  // A stored diode without a marked pin loads with pin 1 marked and stored.
  G().FootprintDef()->CompSubType = 2;
  G().FootprintDef()->Polarity = "";
  Enter(0);
  EXPECT_TRUE(pin1->Checked());
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");
}

TEST_F(MoldedPages, Pin2MarksPad2ForEveryTypeAndMilIsConverted) {
  TPackagePage& p = Enter(0);
  // For each of the three types, pin 2 must put both the silk mark and the assembly band at pad 2.
  for (int type : {0, 1, 2}) {
    SetComboItemIndex(Combo(p), type);
    Driver.Click(*Radio(p, "RadioButton_Pin2Positive"));
    EXPECT_EQ(G().FootprintDef()->Polarity, "2") << type;
    EXPECT_EQ(SilkMarkSide(), +1) << type;
    EXPECT_EQ(BandSide(), +1) << type;
  }
  // A mil value is converted to millimetres: 50 × 0.0254 = 1.27.
  TypeAndTab(Edit(p, "ecTWmin"), "50mil");
  EXPECT_DOUBLE_EQ(G().PackageDef()->TWmin, 1.27);
  // The Amax edit writes the footprint's Height.
  TypeAndTab(Edit(p, "ecAmax"), "2.1");
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 2.1);
  EXPECT_EQ(Enter(3).Control("Label_Tolerances")->Caption(),
            "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
            "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
            "may be adjusted based upon experience from suppliers.");
}

// ---------------------------------------------------------------- MELF

class MELFPages : public TwoTerminalFixture {
 protected:
  void SetUp() override {
    TwoTerminalFixture::SetUp();
    Make(CreateGenerator_MELFComponents, "MELF Component");
  }
  TFootprintGenerator_MELFComponents& G() { return As<TFootprintGenerator_MELFComponents>(*Generator); }
};

TEST_F(MELFPages, ResistorHidesTheCathodeGroupAndPin2MovesBothMarks) {
  TPackagePage& p = Enter(0);
  // Pin 1 puts the band at pad 1, and pin 2 moves both the band and the silk mark to pad 2.
  Driver.Click(*Radio(p, "RadioButton_Pin1Cathode"));
  EXPECT_EQ(G().FootprintDef()->Polarity, "1");
  EXPECT_EQ(BandSide(), -1);
  Driver.Click(*Radio(p, "RadioButton_Pin2Cathode"));
  EXPECT_EQ(G().FootprintDef()->Polarity, "2");
  EXPECT_EQ(BandSide(), +1);
  EXPECT_EQ(SilkMarkSide(), +1);
  // The radio still has no tab stop after it is checked.
  EXPECT_FALSE(Radio(p, "RadioButton_Pin2Cathode")->TabStop());
  // Index 1 is the MELF resistor: the cathode group hides, the name becomes RESMELF, and no band
  // is drawn. Returning to index 0 keeps pin 2 checked.
  SetComboItemIndex(Combo(p), 1);
  for (const char* n : {"Label_CathodeLocation", "Bevel_CathodeLocation", "RadioButton_Pin1Cathode",
                        "RadioButton_Pin2Cathode"})
    EXPECT_FALSE(p.Control(n)->Visible()) << n;
  EXPECT_EQ(G().GetFootprintName().rfind("RESMELF", 0), 0u) << G().GetFootprintName();
  EXPECT_EQ(BandSide(), 0);
  SetComboItemIndex(Combo(p), 0);
  EXPECT_TRUE(p.Control("RadioButton_Pin2Cathode")->Visible());
  EXPECT_TRUE(Radio(p, "RadioButton_Pin2Cathode")->Checked());
}

TEST_F(MELFPages, HeightFollowsTheWidth) {
  TPackagePage& p = Enter(0);
  // MELF has no Amax edit, so the maximum width sets both Amax and the footprint's Height.
  TypeAndTab(Edit(p, "ecWmax"), "2.0");
  EXPECT_DOUBLE_EQ(G().PackageDef()->Amax, 2.0);
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 2.0);
  testing::internal::CaptureStderr();
  // Unknown combo text leaves subtype 0 in place and makes the page fail.
  TypeIntoCombo(Combo(p), "xyz");
  EXPECT_EQ(G().FootprintDef()->CompSubType, 0);
  EXPECT_FALSE(Generator->ValidatePage(&p));
  testing::internal::GetCapturedStderr();
}

// ---------------------------------------------------------------- precision wire-wound

class PWWPages : public TwoTerminalFixture {
 protected:
  void SetUp() override {
    TwoTerminalFixture::SetUp();
    Make(CreateGenerator_PrecisionWireWound, "Precision Wire Wound");
  }
  TFootprintGenerator_PrecisionWireWound& G() { return As<TFootprintGenerator_PrecisionWireWound>(*Generator); }
};

TEST_F(PWWPages, Pin2MarksPad2AndNoneRemovesBoth) {
  TPackagePage& p = Enter(0);
  Driver.Click(*Radio(p, "RadioButton_Pin2Positive"));
  EXPECT_EQ(SilkMarkSide(), +1);
  EXPECT_EQ(BandSide(), +1);
  Driver.Click(*Radio(p, "RadioButton_NoPositivePin"));
  EXPECT_EQ(SilkMarkSide(), 0);
  EXPECT_EQ(BandSide(), 0);
  // The test expects a 3.0 height to show in the name as "X30".
  TypeAndTab(Edit(p, "ecAmax"), "3.0");
  EXPECT_DOUBLE_EQ(G().FootprintDef()->Height, 3.0);
  const std::string name = G().GetFootprintName();
  EXPECT_NE(name.find("X30"), std::string::npos) << name;
}

TEST_F(TwoTerminalFixture, PageTexts) {
  struct Caption {
    int Family;
    int Page;
    const char* Control;
    const char* Text;
  };
  // Family indexes Families() (0 chip, 1 molded, 2 MELF, 3 precision wire-wound). The cases are
  // grouped by family, so each generator is made only once.
  const Caption cases[] = {
      {0, 0, "Label_PositivePinLocation", "Positive Pin Location"},
      {0, 0, "Label_A", "Maximum Height (A)"},
      {0, 1, "Label1",
       "The minimum heel spacing is calculated by subtracting twice the Maximum Bandwidth Range from the Minimum "
       "Body Width Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the inner distance "
       "between the heels of the opposing rows of leads to the minimum heel spacing."},
      {1, 0, "Label_TW", "Lead Width Range (TW)"},
      {1, 1, "Label1",
       "The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range from the Minimum "
       "Body Length Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the inner "
       "distance between the heels of the opposing rows of leads to the minimum heel spacing."},
      {2, 0, "Label_CathodeLocation", "Cathode Location"},
      {2, 0, "Label_T", "Bandwidth Range (T)"},
      {2, 1, "Label1",
       "The minimum heel spacing is calculated by subtracting twice the Maximum Bandwidth Range from the Minimum "
       "Body Length Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the inner "
       "distance between the heels of the opposing rows of leads to the minimum heel spacing."},
      {3, 0, "Label_T", "Lead Length Range (T)"},
      {3, 2, "Label_DensityLevel", "Board density Level"},
      {3, 8, "checkbox_Parameters", "Use suggested values"},
  };
  int made = -1;
  for (const auto& c : cases) {
    // Remakes the generator only when the family changes from the previous case.
    if (made != c.Family) {
      const Family f = Families()[static_cast<size_t>(c.Family)];
      Make(f.Class, f.Prefix);
      made = c.Family;
    }
    TControl* control = Page(c.Page).Control(c.Control);
    ASSERT_NE(control, nullptr) << c.Family << " " << c.Control;
    EXPECT_EQ(control->Caption(), c.Text) << c.Family << " " << c.Control;
  }
  // The names scripts address.
  Make(CreateGenerator_Chip2PinSM, "Chip2PinSM");
  EXPECT_NE(Page(5).Control("ecFootprint_X"), nullptr);
  EXPECT_NE(Page(8).Control("edCompName"), nullptr);
  Make(CreateGenerator_MoldedComponents, "Molded Component");
  EXPECT_NE(Page(5).Control("ecX"), nullptr);
  EXPECT_NE(Page(6).Control("ecR1"), nullptr);
  EXPECT_NE(Page(8).Control("ecCompName"), nullptr);
}

}  // namespace
