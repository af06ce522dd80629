/*
 * Shared building blocks for the quad families' wizard pages: text helpers for the lead count and
 * the footprint heading, and page classes. Each page creates its controls between BeginBuild and
 * EndBuild, and only then binds edits to definition fields, sets value rules and attaches flag
 * boxes that tie a "Use calculated" checkbox to its edits. The pin-1 choice, the pad shape and the
 * thermal-pad visibility are not held in bound edits. They move between controls and definitions
 * through read steps, ReadExtra and WriteExtra, and through click handlers that also redraw the
 * preview.
 */
#include "QuadPages.h"

#include <cstdio>
#include <exception>

#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {
constexpr int kLeft = 8;
const char* const kCRLF = "\r\n";
}  // namespace

std::string QuadFootprintHeading(int32_t Leads, double Pitch, int Digits) {
  char buf[112];
  std::snprintf(buf, sizeof buf, Digits == 3 ? "The footprint has %d leads and a pitch (P) of %.3fmm"
                                             : "The footprint has %d leads and a pitch (P) of %.2fmm",
                Leads, Pitch);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

// Text that ParseWholeNumber rejects by throwing a std::exception counts as 0 leads, so labels and
// validation never see the exception.
int32_t LeadCountOrZero(const std::string& Text) {
  try {
    return ParseWholeNumber(Text);
  } catch (const std::exception&) {
    return 0;
  }
}

// A square package has the same count on every side, so the count is rounded down to a multiple of
// four with a floor of 4: "50" gives 48, "3" or "-5" give 4, and text that does not parse counts
// as 0 and so gives 4.
int32_t NormalisedSquareLeadCount(const std::string& Text) {
  const int32_t n = LeadCountOrZero(Text);
  if (n < 4) return 4;
  return n - n % 4;
}

// Coordinate edits made here start in metric units.
TEditCoord* NewQuadCoordEdit(TComponent* Owner) {
  auto* e = new TEditCoord(Owner);
  e->SetUnits(eMetric);
  e->SetState(0);
  return e;
}

// ---------------------------------------------------------------- package pages

void TQuadPackagePage::AddPin1Pair(const std::string& SideCaption, const std::string& CentreCaption, int X,
                                   int Y) {
  // The two radios sit 22 below the caption and 170 apart, each 160 wide.
  AddLabel("LblPin1Location", "Pin 1 Location", X, Y);
  RadioButton_SideOfD = AddRadio("RadioButton_SideOfD", SideCaption, X, Y + 22, true, 160);
  RadioButton_CenterOfE = AddRadio("RadioButton_CenterOfE", CentreCaption, X + 170, Y + 22, false, 160);
}

// Must run after AddPin1Pair, because it hooks the radios that call creates. Both radios share one
// handler because a click on either changes which one is checked. The read step stores the chosen
// code when the page is read, and leaves Pin1 unchanged while neither radio is checked.
void TQuadPackagePage::BindPin1(TFieldRef<std::string> Pin1, const std::string& SideCode,
                                const std::string& CentreCode) {
  Pin1_ = std::move(Pin1);
  SideCode_ = SideCode;
  CentreCode_ = CentreCode;
  RadioButton_SideOfD->OnClick = [this](TObject*) { Guarded([this] { RadioButton_CenterOfEClick(); }); };
  RadioButton_CenterOfE->OnClick = [this](TObject*) { Guarded([this] { RadioButton_CenterOfEClick(); }); };
  AddReadStep([this] {
    if (RadioButton_CenterOfE->Checked())
      Pin1_() = CentreCode_;
    else if (RadioButton_SideOfD->Checked())
      Pin1_() = SideCode_;
  });
}

// The code is written here, before the page is read, so the preview drawn next already shows the
// new pin-1 location.
void TQuadPackagePage::RadioButton_CenterOfEClick() {
  if (RadioButton_CenterOfE->Checked())
    Pin1_() = CentreCode_;
  else if (RadioButton_SideOfD->Checked())
    Pin1_() = SideCode_;
  ShowPreview();
}

// Before BindPin1 there is no field, so nothing is written. A stored code that matches neither
// code leaves both radios as they are.
void TQuadPackagePage::WriteExtra() {
  if (!Pin1_) return;
  if (Pin1_() == CentreCode_)
    RadioButton_CenterOfE->SetChecked(true);
  else if (Pin1_() == SideCode_)
    RadioButton_SideOfD->SetChecked(true);
}

// The package count Nref_ is bound to edNref. After each read of that edit the footprint's count
// is copied from the package's, so both definitions hold the same number, and the label is
// refreshed.
void TSquareLeadsPage::BindLeadCount(TFieldRef<int32_t> FootprintNref) {
  TFieldRef<int32_t> pkg = Nref_;
  BindWhole(
      edNref, [pkg] { return pkg(); }, [pkg](int32_t v) { pkg() = v; });
  AfterRead(edNref, [this, pkg, FootprintNref] {
    FootprintNref() = pkg();
    UpdatePinCountLabel();
  });
}

// The count is parsed from the edit's text rather than the field, so the label follows what is
// typed, and unparsable text shows 0 leads. Warning_ is appended while Unambiguous_ reports false.
void TSquareLeadsPage::UpdatePinCountLabel() {
  std::string text = "This package has " + std::to_string(LeadCountOrZero(edNref->GetText())) + " leads";
  if (!Unambiguous_()) text += Warning_;
  Label_Nm->SetCaption(text);
}

// Rewrites the edit with the normalised count, e.g. "50" becomes "48", so the text and the stored
// value agree.
void TSquareLeadsPage::NormaliseCounts() { edNref->SetText(std::to_string(NormalisedSquareLeadCount(edNref->GetText()))); }

// Normalising first means Nref_ receives a multiple of four of at least 4, e.g. "7" is stored as
// 4. The base Validate runs only after that.
bool TSquareLeadsPage::Validate() {
  NormaliseCounts();
  Nref_() = LeadCountOrZero(edNref->GetText());
  return TPackagePage::Validate();
}

// ---------------------------------------------------------------- heel spacing, two axes

TQuadHeelSpacing4Page::TQuadHeelSpacing4Page(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                             TFieldRef<double> SEmin, TFieldRef<double> SEmax,
                                             TFieldRef<double> SDmin, TFieldRef<double> SDmax,
                                             const std::string& Picture)
    : TPackagePage(G, std::move(ClassName), true) {
  // Controls are made between BeginBuild and EndBuild. Bindings, value rules and the flag box come
  // after EndBuild because they refer to the edits made here.
  BeginBuild();
  AddText("Label1",
          std::string("The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range "
                      "from the Minimum Lead Span Range.") +
              kCRLF + kCRLF +
              "The maximum heel spacing is calculated by adding the tolerance on the inner distance between the "
              "heels of the opposing rows of leads to the minimum heel spacing.",
          kLeft, 8, 380, 90);
  AddLabel("Label15", "SE Minimum", kLeft, 104);
  ecSEmin = AddEdit("ecSEmin", "0mm", 110, 100, false);
  AddLabel("Label16", "SE Maximum", 208, 104);
  ecSEmax = AddEdit("ecSEmax", "0mm", 296, 100, false, 90);
  AddLabel("Label17", "SD Minimum", kLeft, 134);
  ecSDmin = AddEdit("ecSDmin", "0mm", 110, 130, false);
  AddLabel("Label18", "SD Maximum", 208, 134);
  ecSDmax = AddEdit("ecSDmax", "0mm", 296, 130, false, 90);
  checkbox_HeelSpacing = AddCheckBox("checkbox_HeelSpacing", "Use calculated values", kLeft, 162, true);
  AddPicture("XPGroupBox11", "Image2", Picture, kLeft, 188, 300, 220);
  EndBuild();
  BindValue(ecSEmin, std::move(SEmin));
  BindValue(ecSEmax, std::move(SEmax));
  BindValue(ecSDmin, std::move(SDmin));
  BindValue(ecSDmax, std::move(SDmax));
  // NotNegative accepts a heel spacing of 0, which Positive would refuse.
  SetValueRule({ecSEmin, ecSEmax, ecSDmin, ecSDmax}, TValueRule::NotNegative);
  // The checkbox stands for CalculateHeelSpacings and is tied to all four SE and SD edits.
  AddFlagBox(checkbox_HeelSpacing, F.CalculateHeelSpacings, {ecSEmin, ecSEmax, ecSDmin, ecSDmax});
}

// ---------------------------------------------------------------- component tolerances, two axes

TQuadCompTolerance5Page::TQuadCompTolerance5Page(TFootprintGenerator& G, const TDualRowFields& F,
                                                 std::string ClassName, const TFields& T,
                                                 const std::string& Picture)
    : TPackagePage(G, std::move(ClassName), true) {
  BeginBuild();
  AddText("Label_Tolerances",
          "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
          "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
          "may be adjusted based upon experience from suppliers.",
          kLeft, 8, 380, 64);
  checkbox_CompTolerance =
      AddCheckBox("checkbox_CompTolerance", "Use calculated component tolerances", kLeft, 80, true, 300);
  AddText("Label_WidthTolerance", "Tolerance on the overall width of the component, including leads", kLeft, 102,
          380, 16);
  AddLabel("Label_CE", "Side E", kLeft, 124);
  ecCE = AddEdit("ecCE", "0mm", 60, 120, false);
  AddLabel("Label_CD", "Side D", 200, 124);
  ecCD = AddEdit("ecCD", "0mm", 252, 120, false);
  // The heels' text takes two lines.
  AddText("Label_HeelsTolerance", "Tolerance on the inner distance between the heels of the opposing rows of leads",
          kLeft, 152, 380, 28);
  AddLabel("Label_CSE", "Side E", kLeft, 186);
  ecCSE = AddEdit("ecCSE", "0mm", 60, 182, false);
  AddLabel("Label_CSD", "Side D", 200, 186);
  ecCSD = AddEdit("ecCSD", "0mm", 252, 182, false);
  // The heading text is kept because ecCB has no label of its own, and SetCaptionControl makes
  // this text its caption.
  auto* leadWidth =
      AddText("Label_LeadWidthTolerance", "Tolerance on the width of the component leads", kLeft, 212, 380, 16);
  ecCB = AddEdit("ecCB", "0mm", 60, 230, false);
  AddPicture("XPGroupBox1", "Image1", Picture, kLeft, 258, 300, 152);
  EndBuild();
  BindValue(ecCE, T.CE);
  BindValue(ecCD, T.CD);
  BindValue(ecCSE, T.CSE);
  BindValue(ecCSD, T.CSD);
  BindValue(ecCB, T.CB);
  // Each of the five tolerances may be 0 but not below it.
  SetValueRule({ecCE, ecCD, ecCSE, ecCSD, ecCB}, TValueRule::NotNegative);
  // The lead width tolerance stands alone under its heading.
  SetCaptionControl(ecCB, leadWidth);
  AddFlagBox(checkbox_CompTolerance, F.CalculateCompTolerances, {ecCE, ecCD, ecCSE, ecCSD, ecCB}, true);
  // The wizard shows this page's preview when it enters the page.
  PreviewOnLoad = false;
}

// ---------------------------------------------------------------- footprint

TQuadFootprintPage::TQuadFootprintPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                       TOptions Options)
    : TPackagePage(G, std::move(ClassName), true), Options_(std::move(Options)) {
  // Whether Options_.C2 is set decides between one spacing edit, C, and a pair, C1 and C2.
  // ecFootprint_C1 holds the single edit too, under the name "ecFootprint_C".
  const bool two = static_cast<bool>(Options_.C2);
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", kLeft, 8, true);
  Label_Heading = AddText("Label_Heading", "The footprint has <number of leads> leads", kLeft, 32, 380, 34);
  // A family with a thermal option starts on the picture without the pad. ShowFootprintPicture
  // swaps it in WriteExtra once it is known whether the pad exists.
  PictureName = HasThermal() ? Options_.PictureWithout : Options_.Picture;
  Image = AddPicture("XPGroupBox6", "Image", PictureName, kLeft, 70, 180, 180);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  Label_X = AddLabel("Label_X", "X ", x, 100, 30);
  ecFootprint_X = AddEdit("ecFootprint_X", "0mm", x + 34, 96, false);
  Label_Y = AddLabel("Label_Y", "Y", x, 130, 30);
  ecFootprint_Y = AddEdit("ecFootprint_Y", "0mm", x + 34, 126, false);
  // The X2 and Y2 edits and their labels exist only when HasThermal is true, and later code checks
  // HasThermal before touching them.
  if (HasThermal()) {
    Label_X2 = AddLabel("Label_X2", "X2", x, 160, 30);
    ecFootprint_X2 = AddEdit("ecFootprint_X2", "0mm", x + 34, 156, false);
    Label_Y2 = AddLabel("Label_Y2", "Y2", x, 190, 30);
    ecFootprint_Y2 = AddEdit("ecFootprint_Y2", "0mm", x + 34, 186, false);
  }
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 222);
  if (two) {
    AddLabel("Label_C1", "C1", x, 248, 30);
    ecFootprint_C1 = AddEdit("ecFootprint_C1", "0mm", x + 34, 244, false);
    AddLabel("Label_C2", "C2", x, 278, 30);
    ecFootprint_C2 = AddEdit("ecFootprint_C2", "0mm", x + 34, 274, false);
  } else {
    AddLabel("Label_C", "C", x, 248, 30);
    ecFootprint_C1 = AddEdit("ecFootprint_C", "0mm", x + 34, 244, false);
  }
  AddLabel("Label_PadShape", "Pad Shape", kLeft, 310);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", kLeft, 332, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", kLeft + 120, 332, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  BindValue(ecFootprint_X, F.Xmax);
  BindValue(ecFootprint_Y, F.Yref);
  BindValue(ecFootprint_C1, Options_.C1);
  std::vector<TControl*> edits{ecFootprint_X, ecFootprint_Y, ecFootprint_C1};
  if (two) {
    BindValue(ecFootprint_C2, Options_.C2);
    edits.push_back(ecFootprint_C2);
  }
  if (HasThermal()) {
    BindValue(ecFootprint_X2, Options_.D2tref);
    BindValue(ecFootprint_Y2, Options_.E2tref);
    edits.insert(edits.end(), {ecFootprint_X2, ecFootprint_Y2});
    // 0 while the package has no thermal pad; the family's build check refuses a pad without a size.
    SetValueRule({ecFootprint_X2, ecFootprint_Y2}, TValueRule::NotNegative);
  }
  // A pad must have a positive X and Y, while a pad spacing may be 0.
  SetValueRule({ecFootprint_X, ecFootprint_Y}, TValueRule::Positive);
  SetValueRule({ecFootprint_C1, ecFootprint_C2}, TValueRule::NotNegative);
  AddFlagBox(checkbox_Footprint, F.CalculateFootprint, edits);
  rbRoundedPad->OnClick = [this](TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  // Pitch_ is kept so that WriteExtra can print the current pitch in the heading each time the
  // page is written.
  Pitch_ = F.Pitch;
}

// The pad shape lives in the generator rather than a bound field, with 1 for rounded and 2 for
// rectangular.
void TQuadFootprintPage::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

// Any shape code other than 2 shows as rounded.
void TQuadFootprintPage::WriteExtra() {
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  Label_Heading->SetCaption(QuadFootprintHeading(Options_.Leads(), Pitch_(), Options_.HeadingDigits));
  if (!HasThermal()) return;
  // Without a thermal pad, X2, Y2 and their labels are hidden and the pad labels read "X" and "Y".
  // With one, they read "X1" and "Y1" to set them apart from X2 and Y2.
  const bool thermal = Options_.ThermalExists();
  for (TControl* c : std::initializer_list<TControl*>{ecFootprint_X2, ecFootprint_Y2, Label_X2, Label_Y2})
    c->SetVisible(thermal);
  ShowFootprintPicture();
  Label_X->SetCaption(thermal ? "X1" : "X");
  Label_Y->SetCaption(thermal ? "Y1" : "Y");
}

void TQuadFootprintPage::ShowFootprintPicture() {
  if (!HasThermal()) return;
  PictureName = Options_.ThermalExists() ? Options_.PictureWith : Options_.PictureWithout;
  LoadImageFromResource(Image, PictureName);
}

void TQuadFootprintPage::rbRoundedPadClick() {
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}

// ---------------------------------------------------------------- silkscreen

TQuadSilkscreenPage::TQuadSilkscreenPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                         TForm Form, const std::string& Picture, bool DoubleBuffer)
    : TPackagePage(G, std::move(ClassName), true), Fields_(F) {
  DoubleBuffered = DoubleBuffer;
  BeginBuild();
  AddLabel("Label_SilkscreenWidth", "Silkscreen Line Width", kLeft, 12);
  ecSilkscreenWidth = AddEdit("ecSilkscreenWidth", "0mm", 160, 8, true);
  // Form chooses the silkscreen controls. R1R2 makes two edits, OneR makes a single R edit in
  // ecR1, and WidthOnly makes no edits and a label that reports R1 instead. Controls a form does
  // not make stay null, which WriteExtra relies on.
  switch (Form) {
    case TForm::R1R2:
      checkbox_SilkscreenDimension =
          AddCheckBox("checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", kLeft, 40, true, 300);
      AddLabel("Label28", "R1", kLeft, 70, 30);
      ecR1 = AddEdit("ecFootprint_R1", "0mm", 40, 66, false);
      AddLabel("Label29", "R2 ", kLeft, 100, 30);
      ecR2 = AddEdit("ecFootprint_R2", "0mm", 40, 96, false);
      break;
    case TForm::OneR:
      checkbox_SilkscreenDimension =
          AddCheckBox("checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", kLeft, 40, true, 300);
      AddLabel("Label28", "R", kLeft, 70, 30);
      ecR1 = AddEdit("ecFootprint_R", "0mm", 40, 66, false);
      break;
    case TForm::WidthOnly:
      Label_R1R1 = AddLabel("Label_R1R1", "The footprint has a silkscreen (R1 and R2) of 0.00mm", kLeft, 40, 380);
      break;
  }
  AddPicture("XPGroupBox10", "imgSilkscreen", Picture, 150, 66, 230, 200);
  AddText("Label47",
          std::string("The recommended silkscreen dimensions have been calculated based on the above selection of "
                      "package and dimensions. ") +
              kCRLF +
              (Form == TForm::R1R2
                   ? "On this page you can further refine the silkscreen aspect by defining the used line width and "
                     "by modifying the calculated silkscreen dimensions."
                   : "On this page you can further refine the silkscreen aspect by defining the used line width."),
          kLeft, 280, 380, 100);
  EndBuild();
  // The line width is held by the generator, not a definition field, so it is bound through a
  // getter and a setter that capture G by reference. G must outlive the page.
  auto width = [&G] { return G.GetSilkscreenLineWidth(); };
  auto setWidth = [&G](double v) { G.SetSilkscreenLineWidth(v); };
  switch (Form) {
    case TForm::R1R2:
      BindValue(ecR1, F.R1ref);
      BindValue(ecR2, F.R2ref);
      BindValue(ecSilkscreenWidth, width, setWidth);
      AddFlagBox(checkbox_SilkscreenDimension, F.CalculateSilkscreen, {ecR1, ecR2});
      break;
    case TForm::OneR:
      BindValue(ecSilkscreenWidth, width, setWidth);
      BindValue(ecR1, F.R1ref);
      // With one R edit, R2 is copied from R1 after each read, so both extents stay equal.
      AfterRead(ecR1, [F] { F.R2ref() = F.R1ref(); });
      AddFlagBox(checkbox_SilkscreenDimension, F.CalculateSilkscreen, {ecR1});
      break;
    case TForm::WidthOnly:
      BindValue(ecSilkscreenWidth, width, setWidth);
      break;
  }
  // An extent of 0 draws no silkscreen on that side.
  SetValueRule({ecSilkscreenWidth}, TValueRule::Positive);
  SetValueRule({ecR1, ecR2}, TValueRule::NotNegative);
}

void TQuadSilkscreenPage::WriteExtra() {
  // Only WidthOnly makes Label_R1R1. It shows R1 to two decimals, e.g. 0.2 reads "0.20mm".
  if (!Label_R1R1) return;
  char buf[96];
  std::snprintf(buf, sizeof buf, "The footprint has a silkscreen (R1 and R2) of %.2fmm", Fields_.R1ref());
  Label_R1R1->SetCaption(buf);
}

// ---------------------------------------------------------------- courtyard, assembly and body

TQuadMechanicalPage::TQuadMechanicalPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                         TForm Form, const std::string& Picture)
    : TMechanicalPage(G, F, std::move(ClassName)) {
  // BodyHidden hides the body's checkbox, edits, labels, layer combo and the Label47 text.
  ShowPicture("Image3", Picture);
  if (Form == TForm::BodyHidden) {
    for (TControl* c : std::initializer_list<TControl*>{Body.Calculate, Body.Value1, Body.Value2, Body.Label1,
                                                        Body.Label2, Body.LayerLabel, ComboControl(Body.Layer),
                                                        Control("Label47")})
      c->SetVisible(false);
  } else if (Form == TForm::OneV) {
    // One size for the square courtyard: the first edit is "V", the second stays hidden and
    // takes the first's value as it is read.
    Courtyard.Value1->SetName("ecV");
    // The V label takes the first edit's caption. The second pair is unnamed and hidden, so only
    // the V edit is seen.
    Courtyard.Label1->SetName("Label_V");
    Courtyard.Label1->SetCaption("V");
    Courtyard.Value2->SetName("");
    Courtyard.Label2->SetName("");
    Courtyard.Value2->SetVisible(false);
    Courtyard.Label2->SetVisible(false);
    AfterRead(Courtyard.Value2, [F] { F.V2ref() = F.V1ref(); });
  }
}
