// The QFP, BQFP, CQFP and PLCC wizard pages, headless: captions and starting states, every
// edit's field both ways, flag and Add boxes, layer choices, the pin-1 pair, the lead-count
// rule, the family texts, and a picture of every page.
#include <cmath>

#include "BQFPPages.h"
#include "CQFPPages.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_QFP.h"
#include "PLCCsqPages.h"
#include "PageTestSupport.h"
#include "QFPPages.h"
#include "Rt_Patternsmith.h"

using namespace pagetest;
using namespace vcl;

namespace {

// What a footprint draws, as far as these tests look: pads and the courtyard's rectangles.
class TProbe : public TFootprintCanvas {
 public:
  // Keeps only a pad's name and centre from each Pad call; size, shape, layer and rotation are
  // dropped, so tests can compare where pads land but not their shape.
  struct TPadAt {
    std::string Name;
    float X, Y;
  };
  // Pads appear in the order the generator draws them. PadNamed scans this order, so if two pads
  // share a name, the first one drawn wins.
  std::vector<TPadAt> Pads;
  // Counts Rectangle calls per layer number. Because it is a std::map, reading a layer that was
  // never drawn with [] inserts it and gives 0. The courtyard test relies on that to see the
  // courtyard disappear.
  std::map<uint8_t, int> Rectangles;  // per layer
  void Pad(uint8_t, uint8_t, float X, float Y, float, float, float, const std::string& Name, float) override {
    Pads.push_back({Name, X, Y});
  }
  // Every other primitive is ignored, so a probe can only show changes to pads and rectangle
  // counts.
  void Via(uint8_t, uint8_t, float, float, float, uint8_t, float) override {}
  void Track(uint8_t, float, float, float, float, float) override {}
  void Rectangle(uint8_t Layer, float, float, float, float, float) override { ++Rectangles[Layer]; }
  void Cross(uint8_t, float, float, float, float) override {}
  void Arc(uint8_t, float, float, float, float, float, float) override {}
  void Body(std::span<const TFloatPoint>, float, float, uint8_t, uint8_t) override {}
  void Polyline(std::span<const TFloatPoint>, float, uint8_t) override {}
  void Text(const std::string&, uint8_t, float, float, float, float) override {}
  void Region(std::span<const TFloatPoint>, uint8_t) override {}
  void Fill(uint8_t, float, float, float, float) override {}
  // Returns a pointer into Pads, or nullptr when no pad has that name. The pointer stays valid
  // only while this probe lives and Pads does not grow.
  const TPadAt* PadNamed(const std::string& N) const {
    for (const auto& p : Pads)
      if (p.Name == N) return &p;
    return nullptr;
  }
};

// Casts to the concrete generator without a check and draws into a fresh probe, which is returned
// by value. G must be the generator's real class.
template <class G>
TProbe Drawn(TFootprintGenerator& Gen) {
  TProbe probe;
  static_cast<G&>(Gen).DrawFootprint(probe);
  return probe;
}

// Tries the concrete classes in this order and uses the first that matches. Any generator that is
// not a QFP, BQFP or CQFP is drawn as a PLCCsq, so this helper is for these four families only.
TProbe DrawnAny(TFootprintGenerator& Gen) {
  if (dynamic_cast<TFootprintGenerator_QFP*>(&Gen)) return Drawn<TFootprintGenerator_QFP>(Gen);
  if (dynamic_cast<TFootprintGenerator_BQFP*>(&Gen)) return Drawn<TFootprintGenerator_BQFP>(Gen);
  if (dynamic_cast<TFootprintGenerator_CQFP*>(&Gen)) return Drawn<TFootprintGenerator_CQFP>(Gen);
  return Drawn<TFootprintGenerator_PLCCsq>(Gen);
}

class QuadPages : public PagesFixture {
 protected:
  // The base SetUp runs first, then the pages of all four families are registered. A single
  // fixture can therefore switch families with Use inside one test.
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterQFPPages();
    RegisterBQFPPages();
    RegisterCQFPPages();
    RegisterPLCCsqPages();
  }
  // A fresh generator of the family, the last one's pages gone first.
  TFootprintGenerator& Use(TFootprintGeneratorClass Class, const std::string& Prefix) {
    // Shown is cleared before the old generator is destroyed, so nothing still points at its
    // pages. Make then builds the new generator and its pages.
    Shown = nullptr;
    Generator.reset();
    return Make(Class, Prefix);
  }
  // An unchecked cast of the current generator. G must match the class last passed to Use; QFP(),
  // BQFP(), CQFP() and PLCC() have the same requirement.
  template <class G>
  G& Gen() {
    return static_cast<G&>(*Generator);
  }
  TFootprintGenerator_QFP& QFP() { return Gen<TFootprintGenerator_QFP>(); }
  TFootprintGenerator_BQFP& BQFP() { return Gen<TFootprintGenerator_BQFP>(); }
  TFootprintGenerator_CQFP& CQFP() { return Gen<TFootprintGenerator_CQFP>(); }
  TFootprintGenerator_PLCCsq& PLCC() { return Gen<TFootprintGenerator_PLCCsq>(); }
  ui::TXPRadioButton* Radio(TPackagePage& P, const std::string& Name) { return Get<ui::TXPRadioButton>(P, Name); }
};

// Holds a family's page count and the page indexes of its fillet, footprint, silkscreen,
// mechanical and description pages. The tests pass Footprint, Mechanical and Description to Page
// and Enter.
struct Family {
  const char* Name;
  TFootprintGeneratorClass Class;
  const char* Prefix;
  int Pages;
  int Fillets, Footprint, Silkscreen, Mechanical, Description;
};

// QFP has 11 pages, one more than the square families, so each of its later pages sits one index
// higher. For example, its mechanical page is 9 while the others use 8.
const Family kQFP{"QFP", CreateGenerator_QFP, "QFP", 11, 4, 7, 8, 9, 10};
const Family kBQFP{"BQFP", CreateGenerator_BQFP, "BQFP", 10, 3, 6, 7, 8, 9};
const Family kCQFP{"CQFP", CreateGenerator_CQFP, "CQFP", 10, 3, 6, 7, 8, 9};
const Family kPLCC{"PLCC", CreateGenerator_PLCCsq, "PLCC", 10, 3, 6, 7, 8, 9};
const Family kFamilies[] = {kQFP, kBQFP, kCQFP, kPLCC};

// Describes one control's expected state on a fresh generator. Visible defaults to true; only the
// BQFP body rows on page 8 expect a hidden control.
struct StartState {
  int Page;
  const char* Name;
  const char* Caption;  // nullptr: not checked
  bool Enabled;
  int Checked;  // -1: not a switch
  bool Visible = true;
};

// The table is built once, on the first call, as a function-local static. It is keyed by
// Family::Name, and at() in the test throws for a family not listed here.
const std::map<std::string, std::vector<StartState>>& StartStates() {
  static const std::map<std::string, std::vector<StartState>> states = {
      {"QFP",
       {{0, "LblLeadSpanE", "Lead Span Range (E)", true, -1},
        {0, "ecEmin", nullptr, true, -1},
        {0, "RadioButton_SideOfD", "Side of D", true, 1},
        {0, "RadioButton_CenterOfE", "Center of E", true, 0},
        {0, "LblPin1Location", "Pin 1 Location", true, -1},
        {1, "ecLmin", nullptr, true, -1},
        {1, "lblNumberOfPinsE", "Number of pins (E)", true, -1},
        {1, "lblNumberOfPinsD", "Number of pins (D)", true, -1},
        {1, "lblBodyWidthRange", "Body Width Range (E1)", true, -1},
        {2, "checkbox_ThermalPad", "Add Thermal Pad", true, 0},
        {2, "ecE2min", nullptr, false, -1},
        {2, "ecD2max", nullptr, false, -1},
        {3, "Label15", "SE Minimum", true, -1},
        {3, "Label18", "SD Maximum", true, -1},
        {3, "ecSDmax", nullptr, false, -1},
        {3, "checkbox_HeelSpacing", "Use calculated values", true, 1},
        {4, "checkbox_Fillets", "Use default values", true, 1},
        {4, "ecJSmin", nullptr, false, -1},
        {5, "checkbox_CompTolerance", "Use calculated component tolerances", true, 1},
        {5, "ecCSE", nullptr, false, -1},
        {5, "Label_CSD", "Side D", true, -1},
        {6, "checkbox_Tolerances", "Use Default Values", true, 1},
        {6, "lblPlacementToleranceAssumption", "Placement Tolerance Assumption ", true, -1},
        {7, "checkbox_Footprint", "Use calculated footprint values", true, 1},
        {7, "Label_C1", "C1", true, -1},
        {7, "ecFootprint_C2", nullptr, false, -1},
        {7, "rbRoundedPad", "Rounded", true, 1},
        {8, "checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", true, 1},
        {8, "Label29", "R2 ", true, -1},
        {8, "ecSilkscreenWidth", nullptr, true, -1},
        {9, "CheckBox_CourtyardEnabled", "Add Courtyard Information", true, 1},
        {9, "ecV2", nullptr, false, -1},
        {10, "checkbox_Parameters", "Use suggested values", true, 1},
        {10, "edCompName", nullptr, false, -1}}},
      {"BQFP",
       {{0, "LblRange", "Lead Span Range (D)", true, -1},
        {0, "RadioButton_SideOfD", "Corner of Left Side", true, 1},
        {0, "RadioButton_CenterOfE", "Center of Top Side", true, 0},
        {1, "lblBodyLengthRange", "Body Length Range (D1)", true, -1},
        {1, "lblNumberOfPIns", "Number of pins", true, -1},
        {2, "Label15", "S Minimum", true, -1},
        {2, "ecSmin", nullptr, false, -1},
        {4, "ecCD", nullptr, false, -1},
        {6, "Label_C", "C", true, -1},
        {6, "ecFootprint_C", nullptr, false, -1},
        {7, "ecSilkscreenWidth", nullptr, true, -1},
        {7, "Label_R1R1", nullptr, true, -1},
        {8, "CheckBox_ComponentBodyEnabled", "Add Component Body Information", true, 1},
        {8, "CheckBox_ComponentBody", nullptr, true, 1, false},
        {8, "ecWidth", nullptr, false, -1, false},
        {8, "cbComponentBodyLayer", nullptr, true, -1, false},
        {8, "Label47", nullptr, true, -1, false},
        {8, "ecV1", nullptr, false, -1}}},
      {"CQFP",
       {{0, "LblRange", "Body Range (D1)", true, -1},
        {0, "RadioButton_CenterOfE", "Center of Top Side", true, 0},
        {1, "lblLeadWidthRange", "Lead Width Range (b)", true, -1},
        {1, "checkbox_CalculateDfandLf", "Use calculated values", true, 1},
        {1, "ecDmin", nullptr, false, -1},
        {1, "ecLmax", nullptr, false, -1},
        {1, "ecBmin", nullptr, true, -1},
        {7, "ecFootprint_R1", nullptr, false, -1},
        {8, "ecWidth", nullptr, false, -1}}},
      {"PLCC",
       {{0, "LblRange", "Body Length Range (D1)", true, -1},
        {1, "RadioButton_UseIPCFormulas", "Lead Length Range (L)", true, 1},
        {1, "RadioButton_UseNonIPCFormulas", "Row Spacing Range (D2)", true, 0},
        {1, "ecLmin", nullptr, true, -1},
        {1, "ecD2min", nullptr, false, -1},
        {1, "ecD2max", nullptr, false, -1},
        {7, "Label28", "R", true, -1},
        {7, "ecFootprint_R", nullptr, false, -1},
        {8, "Label_V", "V", true, -1},
        {8, "ecV", nullptr, false, -1}}},
  };
  return states;
}

// For each family, checks the page count, every listed control's caption, enabled, visible and
// checked state, and a non-empty title on every page.
TEST_F(QuadPages, StartingCaptionsAndStates) {
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    ASSERT_EQ(Generator->GetPageCount(), f.Pages) << f.Name;
    for (const auto& s : StartStates().at(f.Name)) {
      TControl* c = Page(s.Page).Control(s.Name);
      // Control returns nullptr for a name the page does not have. This assert stops the test
      // before that pointer is used.
      ASSERT_NE(c, nullptr) << f.Name << " " << s.Page << " " << s.Name;
      if (s.Caption) {
        EXPECT_EQ(c->Caption(), s.Caption) << f.Name << " " << s.Name;
      }
      EXPECT_EQ(c->Enabled(), s.Enabled) << f.Name << " " << s.Name;
      EXPECT_EQ(c->Visible(), s.Visible) << f.Name << " " << s.Name;
      // Only rows with Checked 0 or 1 get here, and the cast result is used without a null check.
      // Such rows must therefore name check or radio controls.
      if (s.Checked >= 0) {
        EXPECT_EQ(dynamic_cast<ui::TXPCheckControl*>(c)->Checked(), s.Checked == 1) << f.Name << " " << s.Name;
      }
    }
    for (int i = 0; i < f.Pages; ++i) {
      // Every page except the description page has a preview panel; for QFP that is page 10 and
      // for the others page 9.
      EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != f.Description) << f.Name << " " << i;
      TFrameInfo info;
      Generator->GetPageInfo(i, info);
      EXPECT_FALSE(info.Title.empty());
    }
    // Families without two-axis pages have none of their controls.
    if (f.Pages == 10) {
      EXPECT_EQ(Page(f.Footprint).Control("ecFootprint_C2"), nullptr) << f.Name;
      EXPECT_EQ(Page(f.Footprint).Control("ecFootprint_X2"), nullptr) << f.Name;
    }
  }
  // The literal texts of the families.
  Use(CreateGenerator_PLCCsq, "PLCC");
  TFrameInfo info;
  Generator->GetPageInfo(9, info);
  EXPECT_EQ(info.Title, "PLCCsq Square Footprint Description");
  EXPECT_EQ(Page(7).Control("ecFootprint_R1"), nullptr);
  EXPECT_EQ(Page(8).Control("ecV1"), nullptr);
  EXPECT_EQ(Page(8).Control("ecV2"), nullptr);
}

// Page is the index passed to Enter, and Field reads back the stored value the edit should show.
// Whole marks a count, which is shown as an integer and typed as "20" instead of a decimal.
struct FieldCase {
  int Page;
  const char* Edit;
  std::function<double(TFootprintGenerator&)> Field;
  bool Whole = false;
};

// Each macro makes a capture-less lambda that casts the generator to G and reads a package field,
// a footprint field or a getter. Integer fields are widened to double so one comparison path
// serves all.
#define QPKG(G, F) [](TFootprintGenerator& g) -> double { return static_cast<G&>(g).PackageDef()->F; }
#define QFP_(G, F) [](TFootprintGenerator& g) -> double { return static_cast<G&>(g).FootprintDef()->F; }
#define QGEN(F) [](TFootprintGenerator& g) -> double { return g.F(); }

// The pages every family shares after its pin page, at the square families' page numbers.
template <class G>
std::vector<FieldCase> SquareCommonFields(bool WithR1R2, bool WithBody) {
  // The page numbers follow the square families' layout. QFP is not built from this list because
  // its thermal pad page shifts its later pages by one.
  std::vector<FieldCase> c = {
      {0, "ecAmax", QPKG(G, Amax)},    {0, "ecA1Min", QPKG(G, A1min)},   {1, "ecBmin", QPKG(G, Bmin)},
      {1, "ecBmax", QPKG(G, Bmax)},    {1, "ecPitch", QPKG(G, Pitch)},   {1, "edNref", QPKG(G, Nref), true},
      {2, "ecSmin", QPKG(G, Smin)},    {2, "ecSmax", QPKG(G, Smax)},     {3, "ecJTmin", QPKG(G, JTmin)},
      {3, "ecJHmin", QPKG(G, JHmin)},  {3, "ecJSmin", QPKG(G, JSmin)},   {4, "ecCS", QPKG(G, CS)},
      {4, "ecCB", QPKG(G, CB)},        {5, "ecF", QPKG(G, F)},           {5, "ecP", QPKG(G, P)},
      {5, "ecCYExcess", QFP_(G, CYExess)}, {6, "ecFootprint_X", QFP_(G, Xmax)}, {6, "ecFootprint_Y", QFP_(G, Yref)},
      {6, "ecFootprint_C", QFP_(G, Cref)}, {7, "ecSilkscreenWidth", QGEN(GetSilkscreenLineWidth)},
      {8, "ecA", QFP_(G, Aref)},       {8, "ecB", QFP_(G, Bref)},
      {8, "ecAssemblyWidth", QGEN(GetAssemblyLineWidth)}, {8, "ecCourtyardWidth", QGEN(GetCourtyardLineWidth)},
  };
  // Only CQFP passes true here. PLCC's single silkscreen edit is listed separately, and BQFP has
  // no R1/R2 edits.
  if (WithR1R2) c.insert(c.end(), {{7, "ecFootprint_R1", QFP_(G, R1ref)}, {7, "ecFootprint_R2", QFP_(G, R2ref)}});
  // CQFP and PLCC show the body width and length edits. BQFP passes false because its body edits
  // start hidden.
  if (WithBody)
    c.insert(c.end(), {{8, "ecWidth", QGEN(GetComponentBodyWidth)}, {8, "ecLength", QGEN(GetComponentBodyLength)}});
  return c;
}

// Any name other than QFP, BQFP or CQFP gets the PLCC list, so the family names must match
// kFamilies exactly.
std::vector<FieldCase> FieldsOf(const std::string& Family) {
  using Q = TFootprintGenerator_QFP;
  if (Family == "QFP")
    return {{0, "ecEmin", QPKG(Q, Emin)},         {0, "ecEmax", QPKG(Q, Emax)},
            {0, "ecDmin", QPKG(Q, Dmin)},         {0, "ecDmax", QPKG(Q, Dmax)},
            {0, "ecAmax", QPKG(Q, Amax)},         {0, "ecA1Min", QPKG(Q, A1min)},
            {1, "ecLmin", QPKG(Q, Lmin)},         {1, "ecLmax", QPKG(Q, Lmax)},
            {1, "ecBmin", QPKG(Q, Bmin)},         {1, "ecBmax", QPKG(Q, Bmax)},
            {1, "ecPitch", QPKG(Q, Pitch)},       {1, "ecE1min", QPKG(Q, E1min)},
            {1, "ecE1max", QPKG(Q, E1max)},       {1, "ecD1min", QPKG(Q, D1min)},
            {1, "ecD1max", QPKG(Q, D1max)},       {1, "edNEref", QPKG(Q, NEref), true},
            {1, "edNDref", QPKG(Q, NDref), true}, {2, "ecE2min", QPKG(Q, E2min)},
            {2, "ecE2max", QPKG(Q, E2max)},       {2, "ecD2min", QPKG(Q, D2min)},
            {2, "ecD2max", QPKG(Q, D2max)},       {3, "ecSEmin", QPKG(Q, SEmin)},
            {3, "ecSEmax", QPKG(Q, SEmax)},       {3, "ecSDmin", QPKG(Q, SDmin)},
            {3, "ecSDmax", QPKG(Q, SDmax)},       {4, "ecJTmin", QPKG(Q, JTmin)},
            {4, "ecJHmin", QPKG(Q, JHmin)},       {4, "ecJSmin", QPKG(Q, JSmin)},
            {5, "ecCE", QPKG(Q, CE)},             {5, "ecCD", QPKG(Q, CD)},
            {5, "ecCSE", QPKG(Q, CSE)},           {5, "ecCSD", QPKG(Q, CSD)},
            {5, "ecCB", QPKG(Q, CB)},             {6, "ecF", QPKG(Q, F)},
            {6, "ecP", QPKG(Q, P)},               {6, "ecCYExcess", QFP_(Q, CYExess)},
            {7, "ecFootprint_X", QFP_(Q, Xmax)},  {7, "ecFootprint_Y", QFP_(Q, Yref)},
            {7, "ecFootprint_C1", QFP_(Q, C1ref)}, {7, "ecFootprint_C2", QFP_(Q, C2ref)},
            {7, "ecFootprint_X2", QFP_(Q, D2tref)}, {7, "ecFootprint_Y2", QFP_(Q, E2tref)},
            {8, "ecFootprint_R1", QFP_(Q, R1ref)}, {8, "ecFootprint_R2", QFP_(Q, R2ref)},
            {8, "ecSilkscreenWidth", QGEN(GetSilkscreenLineWidth)}, {9, "ecV1", QFP_(Q, V1ref)},
            {9, "ecV2", QFP_(Q, V2ref)},          {9, "ecA", QFP_(Q, Aref)},
            {9, "ecB", QFP_(Q, Bref)},            {9, "ecAssemblyWidth", QGEN(GetAssemblyLineWidth)},
            {9, "ecCourtyardWidth", QGEN(GetCourtyardLineWidth)}, {9, "ecWidth", QGEN(GetComponentBodyWidth)},
            {9, "ecLength", QGEN(GetComponentBodyLength)}};
  if (Family == "BQFP") {
    using B = TFootprintGenerator_BQFP;
    auto c = SquareCommonFields<B>(false, false);
    c.insert(c.end(), {{0, "ecDmin", QPKG(B, Dmin)}, {0, "ecDmax", QPKG(B, Dmax)}, {1, "ecLmin", QPKG(B, Lmin)},
                       {1, "ecLmax", QPKG(B, Lmax)}, {1, "ecD1min", QPKG(B, D1min)}, {1, "ecD1max", QPKG(B, D1max)},
                       {4, "ecCD", QPKG(B, CD)}, {8, "ecV1", QFP_(B, V1ref)}, {8, "ecV2", QFP_(B, V2ref)}});
    return c;
  }
  if (Family == "CQFP") {
    using C = TFootprintGenerator_CQFP;
    auto c = SquareCommonFields<C>(true, true);
    // On CQFP, the lead length and span edits are stored in the formed-lead fields (Lfmin, Lfmax,
    // Dfmin, Dfmax), and ecCD writes CDf.
    c.insert(c.end(), {{0, "ecD1min", QPKG(C, D1min)}, {0, "ecD1max", QPKG(C, D1max)}, {1, "ecLmin", QPKG(C, Lfmin)},
                       {1, "ecLmax", QPKG(C, Lfmax)}, {1, "ecDmin", QPKG(C, Dfmin)}, {1, "ecDmax", QPKG(C, Dfmax)},
                       {4, "ecCD", QPKG(C, CDf)}, {8, "ecV1", QFP_(C, V1ref)}, {8, "ecV2", QFP_(C, V2ref)}});
    return c;
  }
  using P = TFootprintGenerator_PLCCsq;
  auto c = SquareCommonFields<P>(false, true);
  // ecFootprint_R and ecV each appear twice, once per field. In the edit test, the second entry
  // first expects the edit to show R2ref, or V2ref, equal to the value typed for R1ref, or V1ref,
  // just before. This proves one edit writes both fields.
  c.insert(c.end(), {{0, "ecD1min", QPKG(P, D1min)}, {0, "ecD1max", QPKG(P, D1max)}, {1, "ecLmin", QPKG(P, Lmin)},
                     {1, "ecLmax", QPKG(P, Lmax)}, {1, "ecDmin", QPKG(P, Dmin)}, {1, "ecDmax", QPKG(P, Dmax)},
                     {4, "ecCD", QPKG(P, CD)}, {7, "ecFootprint_R", QFP_(P, R1ref)}, {7, "ecFootprint_R", QFP_(P, R2ref)},
                     {8, "ecV", QFP_(P, V1ref)}, {8, "ecV", QFP_(P, V2ref)}});
  return c;
}

// The boxes that must be off for every edit to take the user's value.
std::vector<std::pair<int, const char*>> FlagBoxesOf(const std::string& Family) {
  // All of these boxes start checked except checkbox_ThermalPad, so one click each turns the
  // calculated values off. The same click turns the thermal pad on, which enables its edits.
  if (Family == "QFP")
    return {{2, "checkbox_ThermalPad"}, {3, "checkbox_HeelSpacing"}, {4, "checkbox_Fillets"},
            {5, "checkbox_CompTolerance"}, {6, "checkbox_Tolerances"}, {7, "checkbox_Footprint"},
            {8, "checkbox_SilkscreenDimension"}, {9, "CheckBox_Courtyard"}, {9, "CheckBox_Assembly"},
            {9, "CheckBox_ComponentBody"}};
  std::vector<std::pair<int, const char*>> r = {{2, "checkbox_HeelSpacing"}, {3, "checkbox_Fillets"},
                                                {4, "checkbox_CompTolerance"}, {5, "checkbox_Tolerances"},
                                                {6, "checkbox_Footprint"},     {8, "CheckBox_Courtyard"},
                                                {8, "CheckBox_Assembly"}};
  // BQFP gets neither box: it has no R1/R2 edits and its body box is hidden. CQFP also unlocks its
  // formed-lead edits on page 1.
  if (Family != "BQFP") r.insert(r.end(), {{7, "checkbox_SilkscreenDimension"}, {8, "CheckBox_ComponentBody"}});
  if (Family == "CQFP") r.push_back({1, "checkbox_CalculateDfandLf"});
  return r;
}

// Unlocks every edit with one click per flag box. Then each field is checked three ways: it shows
// its stored value, the text typed and confirmed with Tab is stored, and the edit shows the stored
// value again when its page is re-entered.
TEST_F(QuadPages, EveryEditReadsAndShowsItsField) {
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    for (auto [page, name] : FlagBoxesOf(f.Name)) {
      Enter(page);
      Driver.Click(*Box(Page(page), name));
      // After one click, each box should be off except the thermal pad box, which starts off and
      // is now on.
      EXPECT_EQ(Box(Page(page), name)->Checked(), std::string(name) == "checkbox_ThermalPad") << f.Name << name;
    }
    // Each field gets a value 0.25 higher than the one before. The first typed value is 1.75, then
    // 2.0, and so on, so a field written by the wrong edit shows up as a mismatch.
    double value = 1.5;
    for (const auto& c : FieldsOf(f.Name)) {
      TPackagePage& p = Enter(c.Page);
      auto* e = Edit(p, c.Edit);
      ASSERT_TRUE(e->Enabled()) << f.Name << " " << c.Edit;
      EXPECT_EQ(e->GetText(), c.Whole ? std::to_string(static_cast<int>(c.Field(*Generator)))
                                      : FormatUnitValue(eMetric, c.Field(*Generator)))
          << f.Name << " " << c.Edit;
      value += 0.25;
      const bool whole = c.Whole;
      // std::to_string(1.75) gives "1.750000". The stored value must equal the double exactly,
      // while the edit later shows it in FormatUnitValue's metric format.
      TypeAndTab(e, whole ? "20" : std::to_string(value));
      EXPECT_DOUBLE_EQ(c.Field(*Generator), whole ? 20.0 : value) << f.Name << " " << c.Edit;
      // p is used after this Enter, so entering the same index must return the same page object,
      // reloaded from the definition.
      Enter(c.Page);
      EXPECT_EQ(Edit(p, c.Edit)->GetText(), whole ? "20" : FormatUnitValue(eMetric, value)) << f.Name << " " << c.Edit;
    }
  }
}

// ValidatePage on the two pin pages copies the height (Amax), the pitch and the lead counts from
// the package into the footprint definition.
TEST_F(QuadPages, PinPagesCopyHeightPitchAndCountsIntoTheFootprint) {
  Use(CreateGenerator_QFP, "QFP");
  Edit(Enter(0), "ecAmax")->SetText("2.2");
  EXPECT_TRUE(Generator->ValidatePage(&Page(0)));
  TPackagePage& p = Enter(1);
  Edit(p, "ecPitch")->SetText("0.5");
  Edit(p, "edNEref")->SetText("25");
  Edit(p, "edNDref")->SetText("27");
  EXPECT_TRUE(Generator->ValidatePage(&p));
  EXPECT_DOUBLE_EQ(QFP().FootprintDef()->Height, 2.2);
  EXPECT_DOUBLE_EQ(QFP().FootprintDef()->Pref, 0.5);
  EXPECT_EQ(QFP().FootprintDef()->NEref, 25);
  EXPECT_EQ(QFP().FootprintDef()->NDref, 27);
  // A count that is no whole number fails the page and keeps the stored counts.
  Edit(p, "edNDref")->SetText("27.5");
  // With "27.5" the page fails, and the package still holds 27 from the earlier valid run.
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_EQ(QFP().PackageDef()->NDref, 27);

  // CQFP has one total count, Nref, instead of QFP's separate E and D counts.
  Use(CreateGenerator_CQFP, "CQFP");
  Edit(Enter(0), "ecAmax")->SetText("3.1");
  EXPECT_TRUE(Generator->ValidatePage(&Page(0)));
  TPackagePage& c = Enter(1);
  Edit(c, "ecPitch")->SetText("0.5");
  Edit(c, "edNref")->SetText("100");
  EXPECT_TRUE(Generator->ValidatePage(&c));
  EXPECT_DOUBLE_EQ(CQFP().FootprintDef()->Height, 3.1);
  EXPECT_DOUBLE_EQ(CQFP().FootprintDef()->Pref, 0.5);
  EXPECT_EQ(CQFP().FootprintDef()->Nref, 100);
}

TEST_F(QuadPages, FlagBoxesEnableExactlyTheirEdits) {
  // Each case names a page, a box that starts checked, and the exact edits it unlocks. The first
  // click must enable only those edits, and the second click must disable them again.
  struct Case {
    int page;
    const char* box;
    std::vector<const char*> edits;
  };
  const std::map<std::string, std::vector<Case>> cases = {
      {"QFP",
       {{3, "checkbox_HeelSpacing", {"ecSEmin", "ecSEmax", "ecSDmin", "ecSDmax"}},
        {4, "checkbox_Fillets", {"ecJTmin", "ecJHmin", "ecJSmin"}},
        {5, "checkbox_CompTolerance", {"ecCE", "ecCD", "ecCSE", "ecCSD", "ecCB"}},
        {6, "checkbox_Tolerances", {"ecF", "ecP", "ecCYExcess"}},
        {7, "checkbox_Footprint", {"ecFootprint_X", "ecFootprint_Y", "ecFootprint_C1", "ecFootprint_C2",
                                   "ecFootprint_X2", "ecFootprint_Y2"}},
        {8, "checkbox_SilkscreenDimension", {"ecFootprint_R1", "ecFootprint_R2"}},
        {9, "CheckBox_Courtyard", {"ecV1", "ecV2"}},
        {9, "CheckBox_Assembly", {"ecA", "ecB"}},
        {9, "CheckBox_ComponentBody", {"ecWidth", "ecLength"}},
        {10, "checkbox_Parameters", {"edCompName", "edCompDesc"}}}},
      {"BQFP",
       {{2, "checkbox_HeelSpacing", {"ecSmin", "ecSmax"}},
        {4, "checkbox_CompTolerance", {"ecCD", "ecCS", "ecCB"}},
        {6, "checkbox_Footprint", {"ecFootprint_X", "ecFootprint_Y", "ecFootprint_C"}},
        {8, "CheckBox_Courtyard", {"ecV1", "ecV2"}}}},
      {"CQFP",
       {{1, "checkbox_CalculateDfandLf", {"ecDmin", "ecDmax", "ecLmin", "ecLmax"}},
        {5, "checkbox_Tolerances", {"ecF", "ecP", "ecCYExcess"}},
        {7, "checkbox_SilkscreenDimension", {"ecFootprint_R1", "ecFootprint_R2"}}}},
      {"PLCC",
       {{3, "checkbox_Fillets", {"ecJTmin", "ecJHmin", "ecJSmin"}},
        {7, "checkbox_SilkscreenDimension", {"ecFootprint_R"}},
        {8, "CheckBox_Courtyard", {"ecV"}},
        {8, "CheckBox_ComponentBody", {"ecWidth", "ecLength"}}}},
  };
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    for (const auto& c : cases.at(f.Name)) {
      TPackagePage& p = Enter(c.page);
      // Every other edit of the page keeps its state.
      std::map<std::string, bool> others;
      // Takes a snapshot of the enabled state of every named edit on the page before the click.
      // Unnamed edits are skipped because Control looks them up by name.
      for (int i = 0; i < p.ComponentCount(); ++i)
        if (auto* e = dynamic_cast<ui::TCustomXPEdit*>(p.Components(i)); e && !e->Name().empty())
          others[e->Name()] = e->Enabled();
      // The box's own edits are removed from the snapshot, so only the edits the box must not
      // touch are compared afterwards.
      for (const char* e : c.edits) others.erase(e);
      Driver.Click(*Box(p, c.box));
      for (const char* e : c.edits) EXPECT_TRUE(Edit(p, e)->Enabled()) << f.Name << " " << c.box << " " << e;
      for (const auto& [name, enabled] : others)
        EXPECT_EQ(p.Control(name)->Enabled(), enabled) << f.Name << " " << c.box << " " << name;
      Driver.Click(*Box(p, c.box));
      for (const char* e : c.edits) EXPECT_FALSE(Edit(p, e)->Enabled()) << f.Name << " " << c.box << " " << e;
    }
  }
}

TEST_F(QuadPages, LayerChoicesAreTheMechanicalLayers) {
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    auto* m = dynamic_cast<TMechanicalPage*>(&Enter(f.Mechanical));
    ASSERT_NE(m, nullptr) << f.Name;
    std::vector<uint8_t> expected;
    // The mechanical page maps combo index i to layer 57 + i, so there are 16 layers, 57 to 72.
    for (uint8_t l = 57; l <= 72; ++l) expected.push_back(l);
    EXPECT_EQ(m->LayerNumbers, expected) << f.Name;
    for (const char* n : {"cbCourtyardLayer", "cbAssemblyLayer", "cbComponentBodyLayer"}) {
      auto* combo = AsCombo(m->Control(n));
      // Each combo has one item per layer, named from "Mechanical Layer 1" to "Mechanical Layer
      // 16" in layer order.
      ASSERT_EQ(ComboItemCount(combo), 16) << f.Name << " " << n;
      EXPECT_EQ(ComboItem(combo, 0), "Mechanical Layer 1");
      EXPECT_EQ(ComboItem(combo, 15), "Mechanical Layer 16");
    }
    // 71 is index 14 (Mechanical Layer 15). The assembly and body layers start at 69, which is
    // index 12 (Mechanical Layer 13).
    EXPECT_EQ(m->ChosenLayer(AsCombo(m->Control("cbCourtyardLayer"))), 71) << f.Name;
    EXPECT_EQ(m->ChosenLayer(AsCombo(m->Control("cbAssemblyLayer"))), 69) << f.Name;
    EXPECT_EQ(m->ChosenLayer(AsCombo(m->Control("cbComponentBodyLayer"))), 69) << f.Name;
    // A choice saves, recalculates and stays through reloads.
    SetComboItemIndex(AsCombo(m->Control("cbAssemblyLayer")), 3);
    EXPECT_EQ(Generator->GetAssemblyLayer(), 60) << f.Name;
    // Re-entering the page reloads it from the generator, and the combo must still show index 3.
    Enter(f.Mechanical);
    EXPECT_EQ(ComboItemIndex(AsCombo(m->Control("cbAssemblyLayer"))), 3) << f.Name;
  }
}

TEST_F(QuadPages, AddCourtyardOffDisablesItsGroupAndRemovesTheCourtyardKeepingValues) {
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    // The courtyard group sits on the mechanical page. PLCC has one edit, ecV, and one label,
    // Label_V, where the others have ecV1 and Label_V1.
    TPackagePage& p = Enter(f.Mechanical);
    const bool oneV = std::string(f.Name) == "PLCC";
    // The layer is read before the click. Turning the courtyard off must not change which layer is
    // checked for rectangles.
    const uint8_t layer = Generator->GetCourtyardLayer();
    // The courtyard is the only rectangle expected on its layer, so a count of 1 means it is drawn
    // and 0 means it is gone.
    EXPECT_EQ(DrawnAny(*Generator).Rectangles[layer], 1) << f.Name;
    const std::string v = Edit(p, oneV ? "ecV" : "ecV1")->GetText();
    Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
    EXPECT_FALSE(Generator->GetCourtyardEnabled()) << f.Name;
    for (const char* n : {"CheckBox_Courtyard", "ecCourtyardWidth", "cbCourtyardLayer", "Label_CourtyardLayer",
                          "Label_CourtyardWidth", oneV ? "ecV" : "ecV1", oneV ? "Label_V" : "Label_V1"})
      EXPECT_FALSE(p.Control(n)->Enabled()) << f.Name << " " << n;
    // The assembly group is not part of the courtyard group and stays enabled.
    EXPECT_TRUE(p.Control("ecAssemblyWidth")->Enabled()) << f.Name;
    EXPECT_EQ(DrawnAny(*Generator).Rectangles[layer], 0) << f.Name;
    EXPECT_EQ(Edit(p, oneV ? "ecV" : "ecV1")->GetText(), v) << f.Name;
    Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
    EXPECT_EQ(DrawnAny(*Generator).Rectangles[layer], 1) << f.Name;
    // Turning the courtyard back on leaves CheckBox_Courtyard checked, so the V edit stays
    // disabled and keeps the calculated value.
    EXPECT_FALSE(p.Control(oneV ? "ecV" : "ecV1")->Enabled()) << f.Name;  // still calculated
  }
}

TEST_F(QuadPages, CentrePin1MovesThePreviewAtOnceAndTheNameAtTheNextCalculate) {
  struct Case {
    const Family* F;
    const char* Centre;
  };
  // QFP, BQFP and CQFP all start with pin 1 on the side. PLCC is handled after the loop because it
  // starts with the centre.
  for (const Case& c : {Case{&kQFP, "C1"}, Case{&kBQFP, "C"}, Case{&kCQFP, "C"}}) {
    Use(c.F->Class, c.F->Prefix);
    TPackagePage& p = Enter(0);
    // The pad record is copied, not held as a pointer, because the probe it came from is a
    // temporary.
    const auto before = *DrawnAny(*Generator).PadNamed("1");
    const std::string name = Generator->GetFootprintName();
    Driver.Click(*Radio(p, "RadioButton_CenterOfE"));
    const auto after = *DrawnAny(*Generator).PadNamed("1");
    // The pad counts as moved if either coordinate changed.
    EXPECT_TRUE(before.X != after.X || before.Y != after.Y) << c.F->Name;
    EXPECT_EQ(Generator->GetFootprintName(), name) << c.F->Name;  // no Calculate yet
    Generator->Calculate();
    // Only the square families are required to change the name once Calculate runs. QFP's name is
    // not compared.
    if (std::string(c.F->Name) != "QFP") {
      EXPECT_NE(Generator->GetFootprintName(), name) << c.F->Name;
    }
    // The pair writes and shows the code.
    Driver.Click(*Radio(p, "RadioButton_SideOfD"));
    EXPECT_TRUE(Generator->ValidatePage(&p));
    Enter(0);
    EXPECT_TRUE(Radio(p, "RadioButton_SideOfD")->Checked()) << c.F->Name;
  }
  // PLCC starts with the centre.
  Use(CreateGenerator_PLCCsq, "PLCC");
  EXPECT_EQ(PLCC().FootprintDef()->Pin1, "C");
  EXPECT_TRUE(Radio(Enter(0), "RadioButton_CenterOfE")->Checked());
  // On PLCC the click alone writes "S" into the definition, with no ValidatePage in between.
  Driver.Click(*Radio(Page(0), "RadioButton_SideOfD"));
  EXPECT_EQ(PLCC().FootprintDef()->Pin1, "S");
}

TEST_F(QuadPages, QFPPinLabel) {
  Use(CreateGenerator_QFP, "QFP");
  TPackagePage& p0 = Enter(0);
  // The expected total is 2 x (NE + ND): 20 and 30 give 100, and 21 and 30 give 102. An unreadable
  // "abc" counts as 0, so 20 and "abc" give 40. In these cases the pin-1 note shows only with the
  // centre choice and NE of 20, not with NE of 21.
  const struct {
    bool centre;
    const char* ne;
    const char* nd;
    const char* text;
  } cases[] = {
      {false, "20", "30", "This package has 100 leads"},
      {true, "20", "30", "This package has 100 leads.  Check location of Pin 1 on side E."},
      {true, "21", "30", "This package has 102 leads"},
      {false, "20", "abc", "This package has 40 leads"},
  };
  for (const auto& c : cases) {
    // Page 1 was the last page entered, so page 0 is entered again before its radio button is
    // clicked.
    Enter(0);
    Driver.Click(*Radio(p0, c.centre ? "RadioButton_CenterOfE" : "RadioButton_SideOfD"));
    EXPECT_TRUE(Generator->ValidatePage(&p0));
    TPackagePage& p1 = Enter(1);
    Edit(p1, "edNEref")->SetText(c.ne);
    Edit(p1, "edNDref")->SetText(c.nd);
    // The counts are saved and the label is updated directly on the concrete QFP page, without
    // ValidatePage, so the "abc" case is never refused.
    p1.SaveToDefinition();
    static_cast<TFrame_QFPPackage2&>(p1).UpdatePinCountLabel();
    EXPECT_EQ(p1.Control("Label_Nm")->Caption(), c.text) << c.ne << " " << c.nd;
  }
}

TEST_F(QuadPages, QFPThermalPadAndFootprintPage) {
  Use(CreateGenerator_QFP, "QFP");
  // The pad size is set before page 2 is entered, so the page loads these values and the pad drawn
  // after the click has a known size.
  QFP().PackageDef()->E2min = 6.0;
  QFP().PackageDef()->E2max = 6.4;
  QFP().PackageDef()->D2min = 6.0;
  QFP().PackageDef()->D2max = 6.4;
  TPackagePage& p = Enter(2);
  Driver.Click(*Box(p, "checkbox_ThermalPad"));
  for (const char* e : {"ecE2min", "ecE2max", "ecD2min", "ecD2max"}) EXPECT_TRUE(Edit(p, e)->Enabled()) << e;
  // The pad count with the thermal land on. Turning the box off must remove exactly one pad.
  const size_t withPad = DrawnAny(*Generator).Pads.size();
  EXPECT_NE(Generator->GetFootprintName().find("_HS"), std::string::npos) << Generator->GetFootprintName();
  // QFP's footprint page is index 7. With the pad it uses the first picture, X1/Y1 captions, and
  // visible X2/Y2 edits filled from D2tref.
  auto& fp = static_cast<TQuadFootprintPage&>(Enter(7));
  EXPECT_EQ(fp.PictureName, "QFP_1FOOTPRINTCALC_BITMAP");
  EXPECT_EQ(fp.Control("Label_X")->Caption(), "X1");
  EXPECT_EQ(fp.Control("Label_Y")->Caption(), "Y1");
  for (const char* n : {"ecFootprint_X2", "ecFootprint_Y2", "Label_X2", "Label_Y2"})
    EXPECT_TRUE(fp.Control(n)->Visible()) << n;
  EXPECT_GT(QFP().FootprintDef()->D2tref, 0);
  // The lead count (100) and pitch (0.65mm) in this heading are the fresh QFP values, because this
  // test changes neither.
  EXPECT_EQ(fp.Control("Label_Heading")->Caption(),
            "The footprint has 100 leads and a pitch (P) of 0.65mm. You can modify here the calculated dimensions of "
            "the footprint.");
  Png("QFP_8_with_pad");
  // Off: the land and the suffix go at once, without leaving the page.
  Enter(2);
  Driver.Click(*Box(p, "checkbox_ThermalPad"));
  for (const char* e : {"ecE2min", "ecE2max", "ecD2min", "ecD2max"}) EXPECT_FALSE(Edit(p, e)->Enabled()) << e;
  EXPECT_EQ(DrawnAny(*Generator).Pads.size(), withPad - 1);
  EXPECT_EQ(Generator->GetFootprintName().find("_HS"), std::string::npos) << Generator->GetFootprintName();
  Enter(7);
  EXPECT_EQ(fp.PictureName, "QFP_2FOOTPRINTCALC_BITMAP");
  EXPECT_EQ(fp.Control("Label_X")->Caption(), "X");
  EXPECT_EQ(fp.Control("Label_Y")->Caption(), "Y");
  for (const char* n : {"ecFootprint_X2", "ecFootprint_Y2", "Label_X2", "Label_Y2"})
    EXPECT_FALSE(fp.Control(n)->Visible()) << n;
  Png("QFP_8_without_pad");
  // Pad shape.
  Driver.Click(*Radio(fp, "rbRectangularPad"));
  EXPECT_EQ(Generator->GetPadShape(), 2);
}

struct NormaliseCase {
  const char* Typed;
  int32_t Count;
};

// Types each count into the pin page, leaves it with Tab, and checks the edit and both counts.
template <class G>
void ExpectNormalised(QuadPages& T, TPackagePage& P, G& Gen, std::initializer_list<NormaliseCase> Cases,
                      const std::function<void(ui::TCustomXPEdit*, const std::string&)>& Type) {
  // Type must enter the text and leave the edit the way a user would. After each case the edit
  // shows the normalised count, and both the package and footprint definitions hold that same
  // count.
  for (const auto& c : Cases) {
    Type(dynamic_cast<ui::TCustomXPEdit*>(P.Control("edNref")), c.Typed);
    EXPECT_EQ(dynamic_cast<ui::TCustomXPEdit*>(P.Control("edNref"))->GetText(), std::to_string(c.Count)) << c.Typed;
    EXPECT_EQ(Gen.PackageDef()->Nref, c.Count) << c.Typed;
    EXPECT_EQ(Gen.FootprintDef()->Nref, c.Count) << c.Typed;
  }
  (void)T;
}

// Counts round down to a multiple of four, and anything below four, unreadable or negative becomes
// 4. For example 46 gives 44, 150 gives 148, 22 gives 20, and 2, "abc", "7", "-8" and "4.5" all
// give 4. Multiples of four, such as 48 and 84, are kept.
TEST_F(QuadPages, LeadCountsAreMadeMultiplesOfFour) {
  auto type = [this](ui::TCustomXPEdit* e, const std::string& t) { TypeAndTab(e, t); };
  Use(CreateGenerator_BQFP, "BQFP");
  ExpectNormalised(*this, Enter(1), BQFP(), {{"46", 44}, {"2", 4}, {"abc", 4}, {"48", 48}}, type);
  Use(CreateGenerator_CQFP, "CQFP");
  ExpectNormalised(*this, Enter(1), CQFP(), {{"150", 148}, {"2", 4}, {"abc", 4}}, type);
  Use(CreateGenerator_PLCCsq, "PLCC");
  // Enter validates as Tab does.
  auto enter = [this](ui::TCustomXPEdit* e, const std::string& t) {
    Driver.Click(*e);
    e->SelectAll();
    Driver.Type(t);
    Driver.PressKey(VK_RETURN);
  };
  ExpectNormalised(*this, Enter(1), PLCC(), {{"22", 20}, {"2", 4}, {"84", 84}}, enter);
  EXPECT_EQ(NormalisedSquareLeadCount("-8"), 4);
  EXPECT_EQ(NormalisedSquareLeadCount("7"), 4);
  EXPECT_EQ(NormalisedSquareLeadCount("4.5"), 4);
}

TEST_F(QuadPages, UnnormalisedCountLeftThroughTheWizardIsInvalid) {
  // QFP is left out; its two counts are not forced to multiples of four.
  for (const auto& f : {kBQFP, kCQFP, kPLCC}) {
    Use(f.Class, f.Prefix);
    TPackagePage& p = Enter(1);
    Edit(p, "edNref")->SetText("22");  // no exit, Tab or Enter
    // Stderr is captured only around ValidatePage, so any text written while refusing the page
    // fails the next check.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Generator->ValidatePage(&p)) << f.Name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << f.Name;  // the wizard shows its own message
    // A refused count must not break the preview or the footprint page, even though it was never
    // normalised.
    EXPECT_NO_THROW(p.ShowPreview());
    EXPECT_NO_THROW(Enter(f.Footprint));
    // Leaving the edit normalises it; then the page is valid.
    Enter(1);
    TypeAndTab(Edit(p, "edNref"), "22");
    EXPECT_EQ(Edit(p, "edNref")->GetText(), "20") << f.Name;
    EXPECT_TRUE(Generator->ValidatePage(&p)) << f.Name;
  }
}

TEST_F(QuadPages, SquarePinLabels) {
  const struct {
    const Family* F;
    const char* Count;
    bool Centre;
    const char* Text;
  } cases[] = {
      {&kBQFP, "44", true, "This package has 44 leads"},
      {&kBQFP, "48", true, "This package has 48 leads.  Check location of Pin 1 on top side."},
      {&kBQFP, "48", false, "This package has 48 leads"},
      {&kCQFP, "40", true, "This package has 40 leads.  Check location of Pin 1 on top side."},
      {&kCQFP, "36", true, "This package has 36 leads"},
      {&kPLCC, "20", true, "This package has 20 leads"},
      {&kPLCC, "24", true, "This package has 24 leads.  Check location of Pin 1 on top side."},
      {&kPLCC, "24", false, "This package has 24 leads"},
  };
  for (const auto& c : cases) {
    Use(c.F->Class, c.F->Prefix);
    TPackagePage& p0 = Enter(0);
    Driver.Click(*Radio(p0, c.Centre ? "RadioButton_CenterOfE" : "RadioButton_SideOfD"));
    EXPECT_TRUE(Generator->ValidatePage(&p0));
    TPackagePage& p1 = Enter(1);
    TypeAndTab(Edit(p1, "edNref"), c.Count);
    EXPECT_EQ(p1.Control("Label_Nm")->Caption(), c.Text) << c.F->Name << " " << c.Count;
  }
}

TEST_F(QuadPages, BQFPDensityHeadingSilkscreenAndHiddenBody) {
  Use(CreateGenerator_BQFP, "BQFP");
  TPackagePage& f = Enter(3);
  // Index 2 is "Level C - High density" in the wizard's list. The fillet edits must show that
  // level's goals, and the footprint name must end in 'L'.
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 2);
  EXPECT_EQ(Edit(f, "ecJTmin")->GetText(), FormatUnitValue(eMetric, 0.22));
  EXPECT_EQ(Edit(f, "ecJHmin")->GetText(), FormatUnitValue(eMetric, 0.23));
  EXPECT_EQ(Edit(f, "ecJSmin")->GetText(), FormatUnitValue(eMetric, 0.01));
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
  char heading[128];
  // BQFP's heading prints the pitch with three decimals; the CQFP test expects two.
  std::snprintf(heading, sizeof heading, "The footprint has %d leads and a pitch (P) of %.3fmm",
                BQFP().PackageDef()->Nref, BQFP().PackageDef()->Pitch);
  EXPECT_EQ(Enter(6).Control("Label_Heading")->Caption(),
            std::string(heading) + ". You can modify here the calculated dimensions of the footprint.");
  char silk[96];
  std::snprintf(silk, sizeof silk, "The footprint has a silkscreen (R1 and R2) of %.2fmm",
                BQFP().FootprintDef()->R1ref);
  EXPECT_EQ(Enter(7).Control("Label_R1R1")->Caption(), silk);
  // The body's Add box still works.
  TPackagePage& m = Enter(8);
  Driver.Click(*Box(m, "CheckBox_ComponentBodyEnabled"));
  EXPECT_FALSE(Generator->GetComponentBodyEnabled());
}

TEST_F(QuadPages, CQFPFormedLeadsFollowTheBoxAndTheHeadingHasTwoDecimals) {
  Use(CreateGenerator_CQFP, "CQFP");
  TPackagePage& p = Enter(1);
  // The calculated span is saved before the box is cleared. Checking the box again must bring back
  // this exact value and drop the 40 that was typed.
  const double dfmin = CQFP().PackageDef()->Dfmin;
  Driver.Click(*Box(p, "checkbox_CalculateDfandLf"));
  EXPECT_FALSE(CQFP().FootprintDef()->CalculateDfandLf);
  TypeAndTab(Edit(p, "ecDmin"), "40");
  EXPECT_DOUBLE_EQ(CQFP().PackageDef()->Dfmin, 40.0);
  Driver.Click(*Box(p, "checkbox_CalculateDfandLf"));
  EXPECT_DOUBLE_EQ(CQFP().PackageDef()->Dfmin, dfmin);
  EXPECT_EQ(Edit(p, "ecDmin")->GetText(), FormatUnitValue(eMetric, dfmin));
  // Once the box is checked again, all four formed-lead edits are disabled and show calculated
  // values.
  for (const char* e : {"ecDmin", "ecDmax", "ecLmin", "ecLmax"}) EXPECT_FALSE(Edit(p, e)->Enabled()) << e;
  char heading[128];
  std::snprintf(heading, sizeof heading, "The footprint has %d leads and a pitch (P) of %.2fmm",
                CQFP().PackageDef()->Nref, CQFP().PackageDef()->Pitch);
  EXPECT_EQ(Enter(6).Control("Label_Heading")->Caption(),
            std::string(heading) + ". You can modify here the calculated dimensions of the footprint.");
}

TEST_F(QuadPages, PLCCRowSpacingModeAndLevelA) {
  Use(CreateGenerator_PLCCsq, "PLCC");
  TPackagePage& p = Enter(1);
  // The D2 values are set while the page is in lead-length mode and stored by ValidatePage. They
  // only affect Cref after the switch to row spacing.
  Edit(p, "ecD2min")->SetText("7.0");
  Edit(p, "ecD2max")->SetText("7.4");
  EXPECT_TRUE(Generator->ValidatePage(&p));
  // Cref in lead-length mode. It must change after switching to row spacing and come back exactly
  // when lead length is chosen again.
  const double c = PLCC().FootprintDef()->Cref;
  Png("PLCC_2_lead_length");
  // In row-spacing mode the D2 edits are enabled and the lead-length edits disabled. Cref is then
  // calculated from D2.
  Driver.Click(*Radio(p, "RadioButton_UseNonIPCFormulas"));
  EXPECT_FALSE(PLCC().FootprintDef()->CalculateUsingIPCFormula);
  EXPECT_TRUE(Edit(p, "ecD2min")->Enabled());
  EXPECT_TRUE(Edit(p, "ecD2max")->Enabled());
  EXPECT_FALSE(Edit(p, "ecLmin")->Enabled());
  EXPECT_FALSE(Edit(p, "ecLmax")->Enabled());
  EXPECT_NE(PLCC().FootprintDef()->Cref, c);  // recalculated from D2
  Png("PLCC_2_row_spacing");
  TypeAndTab(Edit(p, "ecD2max"), "7.6");
  EXPECT_DOUBLE_EQ(PLCC().PackageDef()->D2max, 7.6);
  Driver.Click(*Radio(p, "RadioButton_UseIPCFormulas"));
  EXPECT_TRUE(PLCC().FootprintDef()->CalculateUsingIPCFormula);
  EXPECT_DOUBLE_EQ(PLCC().FootprintDef()->Cref, c);
  EXPECT_FALSE(Edit(p, "ecD2min")->Enabled());
  // Level A with the default goals.
  TPackagePage& f = Enter(3);
  // Index 0 is Level A. The first two goals must match the package values, the side goal shows
  // 0.06, and the name must end in 'M'.
  SetComboItemIndex(AsCombo(f.Control("cbDensityLevel")), 0);
  EXPECT_EQ(PLCC().PackageDef()->DensityLevel, 0);
  EXPECT_EQ(Edit(f, "ecJTmin")->GetText(), FormatUnitValue(eMetric, PLCC().PackageDef()->JTmin));
  EXPECT_EQ(Edit(f, "ecJHmin")->GetText(), FormatUnitValue(eMetric, PLCC().PackageDef()->JHmin));
  EXPECT_EQ(Edit(f, "ecJSmin")->GetText(), FormatUnitValue(eMetric, 0.06));
  EXPECT_EQ(Generator->GetFootprintName().back(), 'M');
  // One silkscreen size and one courtyard size stand for both.
  TPackagePage& s = Enter(7);
  Driver.Click(*Box(s, "checkbox_SilkscreenDimension"));
  TypeAndTab(Edit(s, "ecFootprint_R"), "9.5");
  EXPECT_DOUBLE_EQ(PLCC().FootprintDef()->R1ref, 9.5);
  EXPECT_DOUBLE_EQ(PLCC().FootprintDef()->R2ref, 9.5);
  TPackagePage& m = Enter(8);
  Driver.Click(*Box(m, "CheckBox_Courtyard"));
  TypeAndTab(Edit(m, "ecV"), "13.5");
  EXPECT_DOUBLE_EQ(PLCC().FootprintDef()->V1ref, 13.5);
  EXPECT_DOUBLE_EQ(PLCC().FootprintDef()->V2ref, 13.5);
}

TEST_F(QuadPages, FamilyListPicturesAndPageImagesOfEveryPage) {
  for (const auto& f : kFamilies) {
    Use(f.Class, f.Prefix);
    // The family's list picture is owned by the unique_ptr and must have a real size.
    std::unique_ptr<TBitmap> picture(Generator->CreatePackageBitmap());
    ASSERT_NE(picture, nullptr) << f.Name;
    EXPECT_GT(picture->Width(), 0);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      // Each page is entered before it is inspected so that it is loaded and shown. Every TImage
      // on it must then have a graphic, and a PNG is saved under the family name and the page
      // number, counting from 1.
      Enter(i);
      // Every picture of the page is found.
      TPackagePage& p = Page(i);
      for (int k = 0; k < p.ComponentCount(); ++k)
        if (auto* image = dynamic_cast<TImage*>(p.Components(k))) {
          EXPECT_NE(image->Picture().Graphic(), nullptr) << f.Name << " page " << i << " " << image->Name();
        }
      Png(std::string(f.Name) + "_" + std::to_string(i + 1));
    }
  }
}

}  // namespace
