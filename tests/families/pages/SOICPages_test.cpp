// The SOIC and SOP wizard pages, headless: captions and starting states, every edit's field
// both ways, flag boxes, validation, the footprint page, density, layers, the refused build.
#include <unistd.h>

#include <cmath>

#include "PageTestSupport.h"
#include "Rt_Patternsmith.h"

using namespace pagetest;
using namespace vcl;

namespace {

TFootprintGenerator_SOIC& SOIC(TFootprintGenerator& G) { return static_cast<TFootprintGenerator_SOIC&>(G); }

class SOICPages : public PagesFixture {
 protected:
  TFootprintGenerator_SOIC& G() { return SOIC(*Generator); }
  TSOICPackageDefinition& Pd() { return *G().PackageDef(); }
  TSOICFootprintDefinition& Fd() { return *G().FootprintDef(); }
};

struct StartState {
  int Page;
  const char* Name;
  const char* Text;  // caption or text; nullptr: not checked
  bool Enabled;
  int Checked;  // -1: not a switch
};

// What the pages show as they are made, before any load.
const StartState kSOICStart[] = {
    {0, "ecHmin", "9.97mm", true, -1},
    {0, "ecHmax", "10.63mm", true, -1},
    {0, "ecAmax", "2.65mm", true, -1},
    {0, "ecA1Min", "0.1mm", true, -1},
    {0, "ecEmax", "7.5mm", true, -1},
    {0, "ecDmax", "10.5mm", true, -1},
    {0, "edN", "16", true, -1},
    {0, "ecBmin", "0.31mm", true, -1},
    {0, "ecBmax", "0.51mm", true, -1},
    {0, "ecLmin", "0.4mm", true, -1},
    {0, "ecLmax", "1.27mm", true, -1},
    {0, "Label_Pitch", "All SOIC packages have a pitch (e) of 1.27mm", true, -1},
    {0, "LblWidthRange", "Width Range (H)", true, -1},
    {0, "Label_Preview", "Preview", true, -1},
    {1, "checkbox_ThermalPad", "Add Thermal Pad", true, 0},
    {1, "ecE2min", "", false, -1},
    {1, "ecD2max", "", false, -1},
    {1, "Label_E2", "Thermal Pad Range (E2)", true, -1},
    {2, "ecSmin", "0mm", false, -1},
    {2, "ecSmax", "0mm", false, -1},
    {2, "checkbox_HeelSpacing", "Use calculated values", true, 1},
    {2, "Label15", "S Minimum", true, -1},
    {3, "cbDensityLevel", nullptr, true, -1},
    {3, "checkbox_Fillets", "Use default values", true, 1},
    {3, "ecJTmin", "0.25mm", false, -1},
    {3, "Label58", "Side Fillet (JS Min)", true, -1},
    {4, "checkbox_CompTolerance", "Use calculated component tolerances", true, 1},
    {4, "ecCH", "0mm", false, -1},
    {4, "ecCB", "0mm", false, -1},
    {5, "checkbox_Tolerances", "Use Default Values", true, 1},
    {5, "ecF", "0.1mm", false, -1},
    {5, "ecCYExcess", "0.25mm", false, -1},
    {5, "lblPlacementToleranceAssumption", "Placement Tolerance Assumption ", true, -1},
    {6, "checkbox_Footprint", "Use calculated footprint values", true, 1},
    {6, "ecFootprint_X1", "0mm", false, -1},
    {6, "ecFootprint_C", "0mm", false, -1},
    {6, "Label_X", "X1", true, -1},
    {6, "rbRoundedPad", "Rounded", true, 1},
    {6, "rbRectangularPad", "Rectangular", true, 0},
    {7, "ecSilkscreenWidth", "0mm", true, -1},
    {7, "checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", true, 1},
    {7, "ecFootprint_R2", "0mm", false, -1},
    {7, "Label29", "R2 ", true, -1},
    {8, "CheckBox_CourtyardEnabled", "Add Courtyard Information", true, 1},
    {8, "CheckBox_Courtyard", "Use calculated values", true, 1},
    {8, "ecV1", "0mm", false, -1},
    {8, "ecCourtyardWidth", "0mm", true, -1},
    {8, "CheckBox_ComponentBodyEnabled", "Add Component Body Information", true, 1},
    {8, "ecLength", "0mm", false, -1},
    {9, "edCompName", "", false, -1},
    {9, "edCompDesc", "", false, -1},
    {9, "checkbox_Parameters", "Use suggested values", true, 1},
};

// Checks every row of kSOICStart against a freshly made SOIC generator, then the density combo and
// which pages carry a preview panel.
TEST_F(SOICPages, StartingCaptionsAndStates) {
  Make(CreateGenerator_SOIC, "SOIC");
  // The table uses page indexes 0 to 9, so a different count would make Page() calls in the loop
  // meaningless.
  ASSERT_EQ(Generator->GetPageCount(), 10);
  for (const auto& s : kSOICStart) {
    TPackagePage& p = Page(s.Page);
    TControl* c = p.Control(s.Name);
    // ASSERT rather than EXPECT, because every later line in the loop dereferences c.
    ASSERT_NE(c, nullptr) << s.Page << " " << s.Name;
    if (s.Text) {
      // Edits are compared by their text and every other control by its caption; the dynamic_cast
      // picks which one applies.
      if (auto* e = dynamic_cast<ui::TCustomXPEdit*>(c))
        EXPECT_EQ(e->GetText(), s.Text) << s.Name;
      else
        EXPECT_EQ(c->Caption(), s.Text) << s.Name;
    }
    EXPECT_EQ(c->Enabled(), s.Enabled) << s.Name;
    // Only rows with Checked of 0 or 1 are switches (check boxes or radio buttons); 1 means the
    // switch must be on.
    if (s.Checked >= 0) { EXPECT_EQ(dynamic_cast<ui::TXPCheckControl*>(c)->Checked(), s.Checked == 1) << s.Name; }
  }
  // The density control's text is not checked in the table (nullptr), so this only confirms that
  // it is a combo box.
  EXPECT_NE(AsCombo(Page(3).Control("cbDensityLevel")), nullptr);
  // Every page but the description carries the preview.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Page(i).Panel_Preview != nullptr, i != 9) << i;
}

// Pairs an edit on a page with an accessor for the definition or generator value that the edit
// loads from and saves to.
struct FieldCase {
  int Page;
  const char* Edit;
  // Returns double even for the pin count, so a single comparison serves every row.
  std::function<double(TFootprintGenerator_SOIC&)> Field;
  // Whole marks the integer field (edN). Its text has no unit, and the test types "20" into it.
  bool Whole = false;
};

// Each macro builds a lambda that reads the value again on every call, so a read made after a save
// sees the newly stored value.
#define PKG(F) [](TFootprintGenerator_SOIC& g) -> double { return g.PackageDef()->F; }
#define FP(F) [](TFootprintGenerator_SOIC& g) -> double { return g.FootprintDef()->F; }
#define GEN(F) [](TFootprintGenerator_SOIC& g) -> double { return g.F(); }

// This is a function-local static, so the table is built once, on the first call, and shared by
// later calls.
const std::vector<FieldCase>& SOICFields() {
  static const std::vector<FieldCase> cases = {
      {0, "ecHmin", PKG(Hmin)},          {0, "ecHmax", PKG(Hmax)},
      {0, "ecAmax", PKG(Amax)},          {0, "ecA1Min", PKG(A1min)},
      {0, "ecEmax", PKG(Emax)},          {0, "ecDmax", PKG(Dmax)},
      {0, "edN", PKG(Nref), true},       {0, "ecBmin", PKG(Bmin)},
      {0, "ecBmax", PKG(Bmax)},          {0, "ecLmin", PKG(Lmin)},
      {0, "ecLmax", PKG(Lmax)},          {1, "ecE2min", PKG(E2min)},
      {1, "ecE2max", PKG(E2max)},        {1, "ecD2min", PKG(D2min)},
      {1, "ecD2max", PKG(D2max)},        {2, "ecSmin", PKG(Smin)},
      {2, "ecSmax", PKG(Smax)},          {3, "ecJTmin", PKG(JTmin)},
      {3, "ecJHmin", PKG(JHmin)},        {3, "ecJSmin", PKG(JSmin)},
      {4, "ecCH", PKG(CH)},              {4, "ecCS", PKG(CS)},
      {4, "ecCB", PKG(CB)},              {5, "ecF", PKG(F)},
      {5, "ecP", PKG(P)},                {5, "ecCYExcess", FP(CYExcess)},
      {6, "ecFootprint_X1", FP(Xmax)},   {6, "ecFootprint_Y1", FP(Yref)},
      {6, "ecFootprint_C", FP(Cref)},    {6, "ecFootprint_X2", FP(D2tref)},
      {6, "ecFootprint_Y2", FP(E2tref)}, {7, "ecFootprint_R1", FP(R1ref)},
      {7, "ecFootprint_R2", FP(R2ref)},  {7, "ecSilkscreenWidth", GEN(GetSilkscreenLineWidth)},
      {8, "ecV1", FP(V1ref)},            {8, "ecV2", FP(V2ref)},
      {8, "ecA", FP(Aref)},              {8, "ecB", FP(Bref)},
      {8, "ecAssemblyWidth", GEN(GetAssemblyLineWidth)}, {8, "ecCourtyardWidth", GEN(GetCourtyardLineWidth)},
      {8, "ecWidth", GEN(GetComponentBodyWidth)},        {8, "ecLength", GEN(GetComponentBodyLength)},
  };
  return cases;
}

// Flag boxes of each page that must be off for its values to be the user's.
const std::vector<std::pair<int, const char*>> kSOICFlagBoxes = {
    {1, "checkbox_ThermalPad"},  // on: enables the thermal pad edits
    {2, "checkbox_HeelSpacing"}, {3, "checkbox_Fillets"},          {4, "checkbox_CompTolerance"},
    {5, "checkbox_Tolerances"},  {6, "checkbox_Footprint"},        {7, "checkbox_SilkscreenDimension"},
    {8, "CheckBox_Courtyard"},   {8, "CheckBox_Assembly"},         {8, "CheckBox_ComponentBody"},
};

// Every flag box is first moved to the user's side, so that every edit in SOICFields is enabled.
// Each edit is then checked for load, save and reload.
TEST_F(SOICPages, EveryEditReadsAndShowsItsField) {
  Make(CreateGenerator_SOIC, "SOIC");
  // According to the starting table, the thermal pad box starts off and the others listed there
  // start on, so one click moves each to the state where the edits open.
  for (auto [page, name] : kSOICFlagBoxes) {
    Enter(page);
    Driver.Click(*Box(Page(page), name));
  }
  // These confirm that the clicks reached the definitions and did not only change the boxes.
  EXPECT_TRUE(Pd().ThermalPadExists);
  EXPECT_FALSE(Fd().CalculateFootprint);
  // value is raised by 0.25 before each field, so fields get 1.75, 2.0, 2.25 and so on. Each
  // differs from the one before, and a save that misses its field shows up.
  double value = 1.5;
  for (const auto& c : SOICFields()) {
    TPackagePage& p = Enter(c.Page);
    auto* e = Edit(p, c.Edit);
    // A disabled edit would not save, so ASSERT stops here rather than report misleading
    // mismatches.
    ASSERT_TRUE(e->Enabled()) << c.Edit;
    // Load: the field as value text on the board grid.
    EXPECT_EQ(e->GetText(), c.Whole ? std::to_string(static_cast<int>(c.Field(G())))
                                    : FormatUnitValue(eMetric, c.Field(G())))
        << c.Edit;
    // Save: a value without a unit is millimetres; the next load shows it with "mm".
    value += 0.25;
    // std::to_string(1.75) gives "1.750000" with no unit, which the page must read as millimetres.
    TypeAndTab(e, c.Whole ? "20" : std::to_string(value));
    EXPECT_DOUBLE_EQ(c.Field(G()), c.Whole ? 20.0 : value) << c.Edit;
    // Entering the page again reloads it from the definitions, so the next check sees the stored
    // value and not the typed text.
    Enter(c.Page);
    EXPECT_EQ(Edit(p, c.Edit)->GetText(), c.Whole ? "20" : FormatUnitValue(eMetric, value)) << c.Edit;
  }
  // Page 1 copies the height and the pin count into the footprint.
  EXPECT_DOUBLE_EQ(Fd().Height, Pd().Amax);
  // 20 is the whole number typed into edN; it must reach the footprint's own pin count as well.
  EXPECT_EQ(Fd().Nref, 20);
}

// Different spellings typed into ecLmax must all store millimetres in Lmax.
TEST_F(SOICPages, UnitsOnTheBoardGrid) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  // "50mil" is 50 × 0.0254 = 1.27 mm, and "1.5MM" shows that the unit is matched without regard to
  // case.
  const struct {
    const char* typed;
    double mm;
  } cases[] = {{"1.5", 1.5}, {"1.5mm", 1.5}, {"50mil", 1.27}, {"1.5MM", 1.5}};
  for (const auto& c : cases) {
    TypeAndTab(Edit(p, "ecLmax"), c.typed);
    EXPECT_DOUBLE_EQ(Pd().Lmax, c.mm) << c.typed;
  }
}

// A range is widened one edit at a time: a minimum typed above the old maximum is no message
// when its edit is left, only when the page is left with it; a negative width is at once.
TEST_F(SOICPages, RangesAreCheckedWhenThePageIsLeft) {
  // Rows run in order and each builds on the state left by the one before.
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  // Row 1 sets Hmin 12 above the starting Hmax of 10.63. Row 2 raises Hmax to 12.4, which makes
  // the range valid. Row 3 sets a negative Bmin, which is refused at once. Row 4 restores the
  // starting 0.31.
  const struct {
    const char* Edit;
    const char* Typed;
    bool MessageOnTab;
    bool PageValid;
  } cases[] = {
      {"ecHmin", "12", false, false},  // above Hmax
      {"ecHmax", "12.4", false, true},
      {"ecBmin", "-0.1", true, false},
      {"ecBmin", "0.31", false, true},
  };
  for (const auto& c : cases) {
    // stderr is captured around the Tab alone, so message reflects only the leave of that one
    // edit.
    testing::internal::CaptureStderr();
    TypeAndTab(Edit(p, c.Edit), c.Typed);
    const bool message = testing::internal::GetCapturedStderr().find("Invalid data on page") != std::string::npos;
    EXPECT_EQ(message, c.MessageOnTab) << c.Edit << " " << c.Typed;
    // Clicking another edit takes the focus away before the page check, so the focus check below
    // shows that validation moved it back.
    Driver.Click(*Edit(p, "ecDmax"));
    // Anything ValidatePage prints is captured and dropped, so it cannot land in the next row's
    // capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Generator->ValidatePage(&p), c.PageValid) << c.Edit << " " << c.Typed;
    testing::internal::GetCapturedStderr();
    if (!c.PageValid) {
      // A failing page check must put the focus back on the edit that caused it.
      EXPECT_TRUE(Edit(p, c.Edit)->Focused()) << c.Edit << " " << c.Typed;
    }
  }
  // The out-of-order Hmin survives; only the page check objected, and by now Hmax makes the range
  // valid.
  EXPECT_DOUBLE_EQ(Pd().Hmin, 12);
  EXPECT_DOUBLE_EQ(Pd().Hmax, 12.4);
}

TEST_F(SOICPages, LettersAndTabGiveTheMessageKeepFocusAndEarlierFields) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  const double lmaxBefore = Pd().Lmax;
  // Hmin and Bmin are read before Lmin, Lmax after it.
  Edit(p, "ecHmin")->SetText("5.5");
  Edit(p, "ecBmin")->SetText("0.2");
  // These SetText calls only change the text. The Tab on ecLmin then saves fields in their read
  // order and stops at the bad one, so Hmin and Bmin are stored and Lmax is not.
  Edit(p, "ecLmax")->SetText("3");
  testing::internal::CaptureStderr();
  TypeAndTab(Edit(p, "ecLmin"), "abc");
  const std::string err = testing::internal::GetCapturedStderr();
  // The expected text is exact: a caption line ending in "\r\n", then the field's range label and
  // the quoted bad text on one line.
  const std::string line =
      "IPC Patternsmith: Invalid data on page, please review it...\r\nLead Length Range (L): \"abc\" is not a number\n";
  EXPECT_EQ(err, line) << err;  // once: leaving the edit and the Tab's key-up are one event
  EXPECT_TRUE(Edit(p, "ecLmin")->Focused());
  // LastEdit must point at the failing edit, the one the page returns focus to.
  EXPECT_EQ(p.LastEdit, Edit(p, "ecLmin"));
  EXPECT_DOUBLE_EQ(Pd().Hmin, 5.5);
  EXPECT_DOUBLE_EQ(Pd().Bmin, 0.2);
  EXPECT_DOUBLE_EQ(Pd().Lmax, lmaxBefore);

  // Enter shows the same message and the focus stays; other keys do nothing.
  testing::internal::CaptureStderr();
  Driver.PressKey(VK_RETURN);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data on page"), std::string::npos);
  EXPECT_TRUE(Edit(p, "ecLmin")->Focused());
  testing::internal::CaptureStderr();
  // An arrow key must not start validation, so nothing at all is printed.
  Driver.PressKey(VK_RIGHT);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The wizard's own check of the page fails the same way, without a message.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// In test mode an invalid page prints its dialog line and ends the process with code 1, which the
// death test checks in a child process.
TEST_F(SOICPages, InvalidDataInTestModePrintsItsLineAndEnds) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  // SetText alone does not validate; p.Validate() inside the death test triggers the failure.
  Edit(p, "ecHmin")->SetText("x");
  Host->SetTestMode(true);
  // The expected pattern is a regular expression, so the dots of the ellipsis are escaped.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the line goes to standard output; the death test reads standard error
        p.Validate();
      },
      testing::ExitedWithCode(1),
      "ShowDialogWithCaption withIPC Patternsmith Invalid data on page, please review it\\.\\.\\.");
  // Test mode is switched back off in the parent so the rest of this test runs in normal mode.
  Host->SetTestMode(false);
}

TEST_F(SOICPages, PinCountMustBeAWholeNumber) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  // These inputs must all be refused: a fraction, empty text, hex, an exponent, a leading space, a
  // doubled sign, lone signs, and eleven digits past the range of a 32-bit int.
  for (const char* bad : {"16.5", "", "0x10", "1e1", " 16", "+-5", "-", "+", "99999999999"}) {
    Edit(p, "edN")->SetText(bad);
    // SaveToDefinition returns false for each input, so none of them may reach Nref.
    EXPECT_FALSE(p.SaveToDefinition()) << bad;
  }
  // A single leading plus is accepted and stored as 14.
  Edit(p, "edN")->SetText("+14");
  EXPECT_TRUE(p.SaveToDefinition());
  EXPECT_EQ(Pd().Nref, 14);
}

// For each box, one click must enable exactly the listed edits and leave the untouched ones as
// they were; a second click must disable the listed edits again.
TEST_F(SOICPages, FlagBoxesEnableExactlyTheirEdits) {
  Make(CreateGenerator_SOIC, "SOIC");
  const struct {
    int page;
    const char* box;
    std::vector<const char*> edits;
    // untouched lists edits in the same group whose state must not follow this box, whether they
    // start enabled or disabled.
    std::vector<const char*> untouched;
  } cases[] = {
      {2, "checkbox_HeelSpacing", {"ecSmin", "ecSmax"}, {}},
      {3, "checkbox_Fillets", {"ecJTmin", "ecJHmin", "ecJSmin"}, {}},
      {4, "checkbox_CompTolerance", {"ecCH", "ecCS", "ecCB"}, {}},
      {5, "checkbox_Tolerances", {"ecF", "ecP", "ecCYExcess"}, {}},
      {6, "checkbox_Footprint", {"ecFootprint_X1", "ecFootprint_Y1", "ecFootprint_C"}, {}},
      {7, "checkbox_SilkscreenDimension", {"ecFootprint_R1", "ecFootprint_R2"}, {"ecSilkscreenWidth"}},
      {8, "CheckBox_Courtyard", {"ecV1", "ecV2"}, {"ecA", "ecB", "ecWidth", "ecCourtyardWidth"}},
      {8, "CheckBox_Assembly", {"ecA", "ecB"}, {"ecV1", "ecWidth", "ecAssemblyWidth"}},
      {8, "CheckBox_ComponentBody", {"ecWidth", "ecLength"}, {"ecV1", "ecA"}},
      {9, "checkbox_Parameters", {"edCompName", "edCompDesc"}, {}},
  };
  for (const auto& c : cases) {
    TPackagePage& p = Enter(c.page);
    // States are recorded before the click because they differ: ecSilkscreenWidth starts enabled
    // while ecV1 starts disabled.
    std::vector<bool> before;
    for (const char* u : c.untouched) before.push_back(Edit(p, u)->Enabled());
    Driver.Click(*Box(p, c.box));
    for (const char* e : c.edits) EXPECT_TRUE(Edit(p, e)->Enabled()) << c.box << " " << e;
    for (size_t i = 0; i < c.untouched.size(); ++i)
      EXPECT_EQ(Edit(p, c.untouched[i])->Enabled(), before[i]) << c.box << " " << c.untouched[i];
    // The second click returns each box to its starting state, so later rows and tests start from
    // the defaults.
    Driver.Click(*Box(p, c.box));
    for (const char* e : c.edits) EXPECT_FALSE(Edit(p, e)->Enabled()) << c.box << " " << e;
  }
}

// While the footprint box is off, a value typed into ecFootprint_X1 survives recalculation;
// turning the box back on restores the calculated value.
TEST_F(SOICPages, CheckingAFlagBoxReplacesEnteredValuesWithCalculatedOnes) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(6);
  // Read before any click, Xmax is still the calculated value, the reference for both ends of the
  // test.
  const double calculated = Fd().Xmax;
  Driver.Click(*Box(p, "checkbox_Footprint"));
  EXPECT_EQ(Edit(p, "ecFootprint_X1")->GetText(), FormatUnitValue(eMetric, calculated));  // the starting point
  TypeAndTab(Edit(p, "ecFootprint_X1"), "0.9");
  EXPECT_DOUBLE_EQ(Fd().Xmax, 0.9);
  Enter(0);
  TypeAndTab(Edit(Page(0), "ecHmin"), "9.9");  // a recalculation keeps the entered pad width
  EXPECT_DOUBLE_EQ(Fd().Xmax, 0.9);
  Enter(6);
  // Turning calculation back on drops the typed 0.9 and calculates Xmax again from the package
  // values.
  Driver.Click(*Box(p, "checkbox_Footprint"));
  EXPECT_TRUE(Fd().CalculateFootprint);
  EXPECT_DOUBLE_EQ(Fd().Xmax, calculated);
  EXPECT_EQ(Edit(p, "ecFootprint_X1")->GetText(), FormatUnitValue(eMetric, calculated));
}

// Wraps each page's flag box handler in a counter. An unchanged flag must cause no call on load,
// and a flag that differs from the box must cause exactly one call, which unchecks the box.
TEST_F(SOICPages, LoadRunsABoxHandlerOnceOnlyWhenTheFlagDiffers) {
  Make(CreateGenerator_SOIC, "SOIC");
  for (int page : {2, 3, 4, 5, 6, 7, 9}) {
    TPackagePage& p = Enter(page);
    ui::TXPCheckBox* box = nullptr;
    // Only names starting "checkbox_" count, so the one lowercase box of the page is picked; page
    // 9's box is not in kSOICFlagBoxes and is set just below.
    for (auto [pg, name] : kSOICFlagBoxes)
      if (pg == page && std::string(name).rfind("checkbox_", 0) == 0) box = Box(p, name);
    if (page == 9) box = Box(p, "checkbox_Parameters");
    ASSERT_NE(box, nullptr) << page;
    int runs = 0;
    // The original handler is kept so the wrapper can forward to it and it can be put back
    // afterwards.
    auto handler = box->OnClick;
    box->OnClick = [&](TObject* s) {
      ++runs;
      handler(s);
    };
    Generator->LoadPage(&p);  // same flag: nothing runs
    EXPECT_EQ(runs, 0) << page;
    bool* flag = nullptr;
    switch (page) {
      case 2: flag = &Fd().CalculateHeelSpacings; break;
      case 3: flag = &Fd().CalculateFootprintValuesFromFillets; break;
      case 4: flag = &Fd().CalculateCompTolerances; break;
      case 5: flag = &Fd().CalculateDefaultTolerances; break;
      case 6: flag = &Fd().CalculateFootprint; break;
      case 7: flag = &Fd().CalculateSilkscreen; break;
      case 9: flag = &Fd().CalculateFootprintNameAndDescription; break;
    }
    *flag = false;
    Generator->LoadPage(&p);
    EXPECT_EQ(runs, 1) << page;
    EXPECT_FALSE(box->Checked()) << page;
    // The wrapper captures runs and handler by reference, and both are locals of this loop pass;
    // putting the original back keeps the box from calling into them later.
    box->OnClick = handler;
  }
}

// Thermal pad values are written to the definition before the page is entered, so the load, not a
// click, has to check the box.
TEST_F(SOICPages, ThermalPadBoxEnablesItsEditsAndTheSuffix) {
  Make(CreateGenerator_SOIC, "SOIC");
  Pd().E2min = 2.0;
  Pd().E2max = 2.4;
  Pd().D2min = 3.0;
  Pd().D2max = 3.3;
  Pd().ThermalPadExists = true;
  TPackagePage& p = Enter(1);  // the load checks the box through its handler
  EXPECT_TRUE(Box(p, "checkbox_ThermalPad")->Checked());
  for (const char* e : {"ecE2min", "ecE2max", "ecD2min", "ecD2max"}) EXPECT_TRUE(Edit(p, e)->Enabled()) << e;
  // While a thermal pad exists, the generated name carries "_HS"; unchecking the box must remove
  // it.
  EXPECT_NE(Generator->GetFootprintName().find("_HS"), std::string::npos) << Generator->GetFootprintName();
  Driver.Click(*Box(p, "checkbox_ThermalPad"));
  EXPECT_FALSE(Pd().ThermalPadExists);
  for (const char* e : {"ecE2min", "ecE2max", "ecD2min", "ecD2max"}) EXPECT_FALSE(Edit(p, e)->Enabled()) << e;
  EXPECT_EQ(Generator->GetFootprintName().find("_HS"), std::string::npos) << Generator->GetFootprintName();
}

// The footprint page's heading, its labels and the visibility of its second pad edits follow the
// thermal pad, and the radio buttons write and show the pad shape.
TEST_F(SOICPages, FootprintPageHeadingLabelsAndDrawing) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(6);
  // 16 pads and a pitch of 1.27mm come from the starting package values.
  EXPECT_EQ(p.Control("Label_Heading")->Caption(),
            "The footprint has 16 pads and a pitch (P) of 1.27mm. You can modify here the calculated dimensions of "
            "the footprint.");
  // Without a thermal pad the labels read plain X and Y, and the X2/Y2 edits and labels are
  // hidden.
  EXPECT_EQ(p.Control("Label_X")->Caption(), "X");
  EXPECT_EQ(p.Control("Label_Y")->Caption(), "Y");
  for (const char* n : {"ecFootprint_X2", "ecFootprint_Y2", "Label_X2", "Label_Y2"})
    EXPECT_FALSE(p.Control(n)->Visible()) << n;
  auto* image = Get<TImage>(p, "Image");
  ASSERT_NE(image->Picture().Graphic(), nullptr);
  // Width of the drawing made without a thermal pad; the check at the end only requires it to be
  // positive.
  const int without = image->Picture().Width();
  Pd().ThermalPadExists = true;
  Pd().E2max = 2.4;
  Pd().D2max = 3.3;
  // Entering again reloads the page with the thermal pad now present, which renames the labels and
  // shows the second pair.
  Enter(6);
  EXPECT_EQ(p.Control("Label_X")->Caption(), "X1");
  EXPECT_EQ(p.Control("Label_Y")->Caption(), "Y1");
  for (const char* n : {"ecFootprint_X2", "ecFootprint_Y2", "Label_X2", "Label_Y2"})
    EXPECT_TRUE(p.Control(n)->Visible()) << n;
  ASSERT_NE(image->Picture().Graphic(), nullptr);
  EXPECT_GT(without, 0);
  // Pad shape: the radio buttons write it and show it.
  Driver.Click(*Get<ui::TXPRadioButton>(p, "rbRectangularPad"));
  // Clicking Rectangular stores shape 2 in the generator.
  EXPECT_EQ(Generator->GetPadShape(), 2);
  // A shape value of 7 loads with Rounded checked.
  Generator->SetPadShape(7);
  Enter(6);
  EXPECT_TRUE(Get<ui::TXPRadioButton>(p, "rbRoundedPad")->Checked());
}

// The density combo sets the level, the courtyard excess, the name's last letter and, while goals
// are calculated, the fillet goals.
TEST_F(SOICPages, DensityChoiceMovesGoalsExcessAndLetter) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(3);
  auto* combo = AsCombo(p.Control("cbDensityLevel"));
  ASSERT_EQ(ComboItemCount(combo), 3);
  EXPECT_EQ(ComboItem(combo, 0), "Level A - Low density");
  EXPECT_EQ(ComboItem(combo, 2), "Level C - High density");
  // Index 1 is the default level; the name then ends in 'N'. Index 0 gives 'M' and index 2 gives
  // 'L'.
  EXPECT_EQ(ComboItemIndex(combo), 1);
  EXPECT_EQ(Generator->GetFootprintName().back(), 'N');
  // Toe goal at the default level, the baseline for the level 0 comparison.
  const double toeAtLevel1 = Pd().JTmin;
  SetComboItemIndex(combo, 0);
  EXPECT_EQ(Pd().DensityLevel, 0);
  // The excess follows the level: 0.5 at level 0, 0.25 at the start (level 1, per the starting
  // table), 0.1 at level 2.
  EXPECT_DOUBLE_EQ(Fd().CYExcess, 0.5);
  EXPECT_EQ(Generator->GetFootprintName().back(), 'M');
  EXPECT_GT(Pd().JTmin, toeAtLevel1);  // level 0 asks for the most material
  EXPECT_EQ(Edit(p, "ecJTmin")->GetText(), FormatUnitValue(eMetric, Pd().JTmin));
  // With the goals box off the entered goals stay, the letter still follows.
  Driver.Click(*Box(p, "checkbox_Fillets"));
  TypeAndTab(Edit(p, "ecJTmin"), "0.11");
  // With the fillet box off, the level change keeps the typed 0.11 but still moves the letter and
  // the excess.
  SetComboItemIndex(combo, 2);
  EXPECT_DOUBLE_EQ(Pd().JTmin, 0.11);
  EXPECT_EQ(Generator->GetFootprintName().back(), 'L');
  EXPECT_DOUBLE_EQ(Fd().CYExcess, 0.1);
}

// Layer combo choices on page 8 survive recalculation from other pages. An empty choice fails
// validation.
TEST_F(SOICPages, LayerChoicesHoldWhileTheGeneratorLives) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(8);
  auto* courtyard = AsCombo(p.Control("cbCourtyardLayer"));
  auto* assembly = AsCombo(p.Control("cbAssemblyLayer"));
  // Sixteen mechanical layers, indexes 0 to 15.
  ASSERT_EQ(ComboItemCount(courtyard), 16);
  EXPECT_EQ(ComboItem(courtyard, 0), "Mechanical Layer 1");
  EXPECT_EQ(ComboItem(courtyard, 15), "Mechanical Layer 16");
  // The generator's layers when the pages were made.
  EXPECT_EQ(ComboItem(courtyard, ComboItemIndex(courtyard)),
            "Mechanical Layer " + std::to_string(Generator->GetCourtyardLayer() - 56));
  EXPECT_EQ(ComboItem(assembly, ComboItemIndex(assembly)),
            "Mechanical Layer " + std::to_string(Generator->GetAssemblyLayer() - 56));
  SetComboItemIndex(courtyard, 2);
  EXPECT_EQ(Generator->GetCourtyardLayer(), 59);
  // An edit on page 0 forces a recalculation; the courtyard choice must still read index 2
  // afterwards.
  Enter(0);
  TypeAndTab(Edit(Page(0), "ecHmin"), "9.9");
  Enter(8);
  EXPECT_EQ(ComboItemIndex(courtyard), 2);
  EXPECT_TRUE(Generator->ValidatePage(&p));
  EXPECT_EQ(Generator->GetCourtyardLayer(), 59);
  // No choice is invalid.
  SetComboItemIndex(courtyard, -1);
  EXPECT_FALSE(Generator->ValidatePage(&p));
}

// The Add Courtyard switch enables or disables its whole group and leaves the assembly group
// alone; inside the group, ecV1 still follows its calculated-values box.
TEST_F(SOICPages, AddSwitchesGovernTheirGroup) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(8);
  // The switch starts on, so this click turns the courtyard off.
  Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
  EXPECT_FALSE(Generator->GetCourtyardEnabled());
  for (const char* n : {"CheckBox_Courtyard", "ecV1", "ecV2", "ecCourtyardWidth", "cbCourtyardLayer", "Label_V1"})
    EXPECT_FALSE(p.Control(n)->Enabled()) << n;
  EXPECT_TRUE(p.Control("ecAssemblyWidth")->Enabled());
  Driver.Click(*Box(p, "CheckBox_CourtyardEnabled"));
  EXPECT_TRUE(Generator->GetCourtyardEnabled());
  for (const char* n : {"CheckBox_Courtyard", "ecCourtyardWidth", "cbCourtyardLayer"})
    EXPECT_TRUE(p.Control(n)->Enabled()) << n;
  // The group is back on, but CheckBox_Courtyard is still checked, so ecV1 stays calculated and
  // disabled.
  EXPECT_FALSE(p.Control("ecV1")->Enabled());  // still calculated
  Driver.Click(*Box(p, "CheckBox_Courtyard"));
  EXPECT_TRUE(p.Control("ecV1")->Enabled());
}

// A typed name and description survive an edit on page 0; turning suggestions back on replaces the
// name with the generated one.
TEST_F(SOICPages, TypedNameSurvivesOtherPages) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& d = Enter(9);
  // Suggestions start on, so this click opens the name and description edits.
  Driver.Click(*Box(d, "checkbox_Parameters"));
  Edit(d, "edCompName")->SetText("MY-SOIC");
  Edit(d, "edCompDesc")->SetText("Mine");
  // The page check stores the typed texts; the description is then read back from the generator.
  EXPECT_TRUE(Generator->ValidatePage(&d));
  Enter(0);
  TypeAndTab(Edit(Page(0), "ecHmin"), "9.8");
  Enter(9);
  EXPECT_EQ(Edit(d, "edCompName")->GetText(), "MY-SOIC");
  EXPECT_EQ(Generator->GetDescription(), "Mine");
  Driver.Click(*Box(d, "checkbox_Parameters"));
  // With suggestions back on, the edit shows the generated name, which differs from the typed one.
  EXPECT_EQ(Edit(d, "edCompName")->GetText(), Generator->GetFootprintName());
  EXPECT_NE(Generator->GetFootprintName(), "MY-SOIC");
}

// A build the generator refuses must surface as the invalid data message. No exception may leave
// the Tab, the preview, entering a page or a box click.
TEST_F(SOICPages, RefusedBuildIsInvalidDataAndNoExceptionLeavesAPage) {
  Make(CreateGenerator_SOIC, "SOIC");
  TPackagePage& p = Enter(0);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(TypeAndTab(Edit(p, "edN"), "20002"));  // more pads than a footprint may hold
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data on page"), std::string::npos);
  // Page 0 stays invalid while 20002 is the pin count, and the preview and page 6 still open
  // without throwing.
  EXPECT_FALSE(Generator->ValidatePage(&p));
  EXPECT_NO_THROW(p.ShowPreview());
  EXPECT_NO_THROW(Enter(6));
  // Lengths beyond the board, through a flag box handler and a load.
  Enter(0);
  // Restoring 16 pads lets page 6 build again before the next case.
  TypeAndTab(Edit(p, "edN"), "16");
  Enter(6);
  // The footprint box goes off so ecFootprint_C can be typed into.
  Driver.Click(*Box(Page(6), "checkbox_Footprint"));
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(TypeAndTab(Edit(Page(6), "ecFootprint_C"), "9000"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data on page"), std::string::npos);
  // The focus stays in the edit until its value is valid; then the page recovers.
  EXPECT_TRUE(Edit(Page(6), "ecFootprint_C")->Focused());
  // 9.1 is accepted, after which page 6 validates again and its box can be turned back on without
  // throwing.
  TypeAndTab(Edit(Page(6), "ecFootprint_C"), "9.1");
  EXPECT_TRUE(Generator->ValidatePage(&Page(6)));
  EXPECT_NO_THROW(Driver.Click(*Box(Page(6), "checkbox_Footprint")));
  EXPECT_TRUE(Fd().CalculateFootprint);
}

// The SOP family shares this fixture. Its package page adds a pitch edit, and the pitch must reach
// the footprint and its heading; a typed toe goal must change the pads but not the name.
TEST_F(SOICPages, SOPPitchReachesNameAndPadsAndTypedGoalsHold) {
  Make(CreateGenerator_SOP, "SOP");
  TPackagePage& p = Enter(0);
  EXPECT_EQ(p.ClassName(), "TFrame_SOPPackage");
  EXPECT_EQ(p.Control("Label_Pitch")->Caption(), "Pitch (e) ");
  EXPECT_EQ(p.Control("LblMaxBodyWidth")->Caption(), "Maximum body Width (E)");
  EXPECT_EQ(Edit(p, "ecPitch")->GetText(), "1.27mm");
  // These texts are only set; the Tab on ecPitch saves the whole page, so every check below
  // depends on them.
  Edit(p, "ecHmin")->SetText("6.2");
  Edit(p, "ecHmax")->SetText("6.6");
  Edit(p, "ecAmax")->SetText("1.2");
  Edit(p, "edN")->SetText("20");
  TypeAndTab(Edit(p, "ecPitch"), "0.65");
  EXPECT_DOUBLE_EQ(Pd().Pitch, 0.65);
  // The typed pitch is copied into the footprint's own pitch.
  EXPECT_DOUBLE_EQ(Fd().Pref, 0.65);
  // The name is compared as fixed text for these package values; "-20" is the pin count typed
  // above.
  EXPECT_EQ(Generator->GetFootprintName(), "TSOP65P640X120-20N");
  EXPECT_DOUBLE_EQ(Pd().JTmin, 0.39);
  // 0.78 is twice the toe goal of 0.39 checked just above.
  EXPECT_DOUBLE_EQ(Fd().Zmax, 7.40);  // 6.2 + 0.78 + 0.424
  // A goal typed with the box off holds through the calculations and makes the pads; the name
  // still follows the pitch and the height.
  TPackagePage& f = Enter(3);
  Driver.Click(*Box(f, "checkbox_Fillets"));
  TypeAndTab(Edit(f, "ecJTmin"), "0.05");
  // Compared within 1e-7 rather than exactly.
  EXPECT_NEAR(Pd().JTmin, 0.05, 1e-7);
  // Twice the typed 0.05 is 0.1, so Zmax falls by 0.68, from 7.40 to 6.70.
  EXPECT_DOUBLE_EQ(Fd().Zmax, 6.70);  // 6.2 + 0.1 + 0.424
  EXPECT_EQ(Generator->GetFootprintName(), "TSOP65P640X120-20N");
  // The heading now reports the 20 pads and the 0.65mm pitch.
  EXPECT_EQ(Enter(6).Control("Label_Heading")->Caption(),
            "The footprint has 20 pads and a pitch (P) of 0.65mm. You can modify here the calculated dimensions of "
            "the footprint.");
}

// Saves an image of every page for both families, named after the family prefix and the page
// number counted from 1.
TEST_F(SOICPages, PageImagesOfEveryPage) {
  for (auto [cls, prefix] : {std::pair{&CreateGenerator_SOIC, "SOIC"}, std::pair{&CreateGenerator_SOP, "SOP"}}) {
    Make(cls, prefix);
    for (int i = 0; i < Generator->GetPageCount(); ++i) {
      Enter(i);
      Png(std::string(prefix) + "_" + std::to_string(i + 1));
    }
    // The shown page is cleared and the generator released before the loop makes the next family.
    Shown = nullptr;
    Generator.reset();
  }
}

}  // namespace
