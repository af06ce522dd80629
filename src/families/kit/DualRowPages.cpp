/*
 * Builds the wizard pages the dual-row families share. Each constructor places its controls
 * between BeginBuild and EndBuild, then binds the edits to the family's fields through
 * TDualRowFields. It then sets a value rule per edit and ties a "use calculated" or "use default"
 * box to its flag with AddFlagBox, naming the edits that box governs. Event handlers run inside
 * Guarded. Values with no plain field binding pass between the controls and the generator through
 * ReadExtra, WriteExtra, read steps or getter and setter bindings: pad shape, density choice,
 * layers, drawing switches, name and description.
 */
#include "DualRowPages.h"

#include <cstdio>
#include <stdexcept>

#include "FootprintUtilities.h"
#include "RT_PCB.h"
#include "Rt_Patternsmith.h"
#include "WinXPButtons.h"
#include "PageCombo.h"
#include "XPEdits2.h"
#include "XPGroups.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

// The combo index is the stored density level: 0 is Level A, 1 is Level B and 2 is Level C. These
// are the same levels DualRowCourtyardExcess maps to 0.5, 0.25 and 0.1 mm.
const std::vector<std::string> DensityLevelItems = {"Level A - Low density", "Level B - Medium density",
                                                    "Level C - High density"};

std::string FootprintHeading(int32_t Pads, double Pitch) {
  // Example: 8 pads and pitch 1.27 give "The footprint has 8 pads and a pitch (P) of 1.27mm",
  // followed by the fixed sentence. snprintf cuts any text longer than the 96-byte buffer.
  char buf[96];
  std::snprintf(buf, sizeof buf, "The footprint has %d pads and a pitch (P) of %.2fmm", Pads, Pitch);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

namespace {
constexpr int kLeft = 8;
constexpr int kEditX = 250;
// Carriage return and line feed, placed between the paragraphs of the explanatory texts.
const char* const kCRLF = "\r\n";
}  // namespace

// ---------------------------------------------------------------- heel spacing

THeelSpacingPage::THeelSpacingPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName)
    : TPackagePage(G, std::move(ClassName), true) {
  BeginBuild();
  // The text states the rule IpcHeelSpacingMin applies: the minimum body width less twice the
  // longest lead.
  AddText("Label1",
          std::string("The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range "
                      "from the Minimum Body Width Range.") +
              kCRLF + kCRLF +
              "The maximum heel spacing is calculated by adding the tolerance on the inner distance between the "
              "heels of the opposing rows of leads to the minimum heel spacing.",
          kLeft, 8, 380, 100);
  AddLabel("Label15", "S Minimum", kLeft, 124);
  ecSmin = AddEdit("ecSmin", "0mm", 120, 120, false);
  AddLabel("Label16", "S Maximum", kLeft, 154);
  ecSmax = AddEdit("ecSmax", "0mm", 120, 150, false);
  checkbox_HeelSpacing = AddCheckBox("checkbox_HeelSpacing", "Use calculated values", kLeft, 184, true);
  AddPicture("XPGroupBox11", "Image2", "DUALROW_HEELSPACING_BITMAP", kLeft, 210, 250, 190);
  EndBuild();
  BindValue(ecSmin, F.Smin);
  BindValue(ecSmax, F.Smax);
  // Heel spacings below zero are refused. The box below ties both edits to CalculateHeelSpacings.
  SetValueRule({ecSmin, ecSmax}, TValueRule::NotNegative);
  AddFlagBox(checkbox_HeelSpacing, F.CalculateHeelSpacings, {ecSmin, ecSmax}, true);
}

// ---------------------------------------------------------------- fillets

TFilletsPage::TFilletsPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                           bool ComboFollowsBox)
    : TPackagePage(G, std::move(ClassName), true), Fields_(F), ComboFollowsBox_(ComboFollowsBox) {
  BeginBuild();
  AddText("Label_FilletsTitle",
          std::string("Solder fillet refers to the shape of the solder joint between the component lead and the PCB "
                      "pad. Adequate fillet is required to ensure both the strength and reliability of the solder "
                      "joints. A solder joint may be described by three fillets: toe, heel, and side.") +
              kCRLF +
              "Minimum values for solder fillets at the toe, heel and side of the component lead have been "
              "determined by IPC, based on industry empirical knowledge and reliability testing. These values are "
              "displayed below; however they may be adjusted to suit specific conditions.",
          kLeft, 8, 380, 150);
  AddLabel("Label_DensityLevel", "Board density Level", kLeft, 168);
  // Starts on index 1, Level B, until WriteExtra selects the stored level.
  cbDensityLevel = AddCombo("cbDensityLevel", DensityLevelItems, 1, 150, 164, 200);
  checkbox_Fillets = AddCheckBox("checkbox_Fillets", "Use default values", kLeft, 196, true);
  AddLabel("Label56", "Toe Fillet (JT Min)", kLeft, 226);
  ecJTmin = AddEdit("ecJTmin", "0.25mm", 150, 222, false);
  AddLabel("Label57", "Heel Fillet (JH Min)", kLeft, 256);
  ecJHmin = AddEdit("ecJHmin", "0.25mm", 150, 252, false);
  AddLabel("Label58", "Side Fillet (JS Min)", kLeft, 286);
  ecJSmin = AddEdit("ecJSmin", "0.25mm", 150, 282, false);
  AddPicture("XPGroupBox1", "Image1", "DUALROW_TOEFILLET_BITMAP", kLeft, 316, 120, 100);
  AddPicture("XPGroupBox2", "Image2", "DUALROW_HEELFILLET_BITMAP", kLeft + 128, 316, 120, 100);
  AddPicture("XPGroupBox3", "Image3", "DUALROW_SIDEFILLET_BITMAP", kLeft + 256, 316, 120, 100);
  EndBuild();
  BindValue(ecJTmin, F.JTmin);
  BindValue(ecJHmin, F.JHmin);
  BindValue(ecJSmin, F.JSmin);
  // The IPC tables hold negative goals.
  SetValueRule({ecJTmin, ecJHmin, ecJSmin}, TValueRule::Signed);
  auto& box = AddFlagBox(checkbox_Fillets, F.CalculateFootprintValuesFromFillets, {ecJTmin, ecJHmin, ecJSmin});
  // Only with ComboFollowsBox_ does the box also govern the density combo, which is then enabled
  // while the box is checked. Otherwise the combo stays usable whatever the box says.
  if (ComboFollowsBox_) box.EnabledWhenChecked = {ComboControl(cbDensityLevel)};
  // A density change reaches the generator at once instead of waiting for the page to be read.
  SetComboOnChange(cbDensityLevel, [this](TObject*) { Guarded([this] { cbDensityLevelChange(); }); });
}

void TFilletsPage::ApplyDensityChoice() {
  const int index = ComboItemIndex(cbDensityLevel);
  // With no selection, DensityLevel and the generator are left untouched. Otherwise the combo
  // index is stored as the level before the generator applies it.
  if (index < 0) return;
  Fields_.DensityLevel() = index;
  Generator.ApplyDensityLevel(index);
}

void TFilletsPage::cbDensityLevelChange() {
  // The fillet edits are refilled from the fields after the level is applied and before
  // SaveToDefinition. Saving first would write the old edit text back over whatever the level set.
  // The preview follows only a save that succeeds.
  ApplyDensityChoice();
  ecJTmin->SetText(ValueText(Fields_.JTmin()));
  ecJHmin->SetText(ValueText(Fields_.JHmin()));
  ecJSmin->SetText(ValueText(Fields_.JSmin()));
  if (SaveToDefinition()) ShowPreview();
}

void TFilletsPage::ShowFilletPictures(const std::string& Prefix) {
  // Swaps the three fillet pictures for a family's own. Prefix "DUALROW" gives back the
  // constructor's three pictures.
  ShowPicture("Image1", Prefix + "_TOEFILLET_BITMAP");
  ShowPicture("Image2", Prefix + "_HEELFILLET_BITMAP");
  ShowPicture("Image3", Prefix + "_SIDEFILLET_BITMAP");
}

void TFilletsPage::WriteExtra() {
  // Selects the stored level. With ComboFollowsBox_ set, the combo's enabled state is also set
  // again from the stored flag.
  SetComboItemIndex(cbDensityLevel, Fields_.DensityLevel());
  if (ComboFollowsBox_) ComboControl(cbDensityLevel)->SetEnabled(Fields_.CalculateFootprintValuesFromFillets());
}

// ---------------------------------------------------------------- component tolerances

TCompTolerancePage::TCompTolerancePage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                       const std::string& WidthEdit, TFieldRef<double> Width, TFieldRef<double> CS,
                                       TFieldRef<double> CB)
    : TPackagePage(G, std::move(ClassName), true) {
  // WidthEdit names the first edit, and Width, CS and CB are the fields bound to the three edits.
  // Each family therefore chooses which of its tolerances this page shows.
  BeginBuild();
  AddText("Label_Tolerances",
          "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
          "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
          "may be adjusted based upon experience from suppliers.",
          kLeft, 8, 380, 80);
  checkbox_CompTolerance =
      AddCheckBox("checkbox_CompTolerance", "Use calculated component tolerances", kLeft, 96, true, 300);
  AddText("Label_WidthTolerance", "Tolerance on the overall width of the component, including leads", kLeft, 128,
          230, 32);
  ecWidthTolerance = AddEdit(WidthEdit, "0mm", kEditX, 128, false);
  AddText("Label_HeelsTolerance", "Tolerance on the inner distance between the heels of the opposing rows of leads",
          kLeft, 170, 230, 32);
  ecCS = AddEdit("ecCS", "0mm", kEditX, 170, false);
  AddText("Label_LeadWidthTolerance", "Tolerance on the width of the component leads", kLeft, 212, 230, 32);
  ecCB = AddEdit("ecCB", "0mm", kEditX, 212, false);
  EndBuild();
  BindValue(ecWidthTolerance, std::move(Width));
  BindValue(ecCS, std::move(CS));
  BindValue(ecCB, std::move(CB));
  // Tolerances below zero are refused. The box ties all three edits to CalculateCompTolerances.
  SetValueRule({ecWidthTolerance, ecCS, ecCB}, TValueRule::NotNegative);
  AddFlagBox(checkbox_CompTolerance, F.CalculateCompTolerances, {ecWidthTolerance, ecCS, ecCB}, true);
  // The wizard shows this page's preview when it enters the page.
  PreviewOnLoad = false;
}

// ---------------------------------------------------------------- IPC tolerances

TTolerancesPage::TTolerancesPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName)
    : TPackagePage(G, std::move(ClassName), true) {
  BeginBuild();
  AddText("Label_Tolerances",
          std::string("IPC specifies certain tolerances for a number of standardized surface-mount package types. "
                      "These tolerances are assumed by this wizard in order to calculate a corresponding PCB "
                      "footprint.  ") +
              kCRLF +
              "You can modify here the tolerances related to fabrication and placement. Such modification may "
              "result in the creation of non IPC compliant PCB footprints.",
          kLeft, 8, 380, 90);
  checkbox_Tolerances = AddCheckBox("checkbox_Tolerances", "Use Default Values", kLeft, 100, true);
  auto* fabrication = AddLabel("lblFabricationToleranceAssumption", "Fabrication Tolerance Assumption", kLeft, 128);
  AddText("lblFabricationToleranceAssumptionText",
          "This allowance may be adjusted according to the accuracy of the PCB fabricator to reproduce the PCB "
          "footprint dimensions on the printed board.",
          kLeft, 146, 280, 45);
  ecF = AddEdit("ecF", "0.1mm", 296, 146, false);
  auto* placement = AddLabel("lblPlacementToleranceAssumption", "Placement Tolerance Assumption ", kLeft, 196);
  AddText("lblPlacementToleranceAssumptionText",
          "This allowance may be adjusted according to the accuracy of the assembler to center the component on "
          "the PCB footprint.",
          kLeft, 214, 280, 45);
  ecP = AddEdit("ecP", "0.1mm", 296, 214, false);
  auto* excess = AddLabel("Label_CourtyardExcess", "Courtyard Excess", kLeft, 264);
  AddText("Label_CourtyardExcessText",
          "The Courtyard of a PCB footprint defines the area required for electrical and mechanical clearance of "
          "both the component and its footprint. The dimensions of the courtyard boundary are calculated by the "
          "addition of a courtyard excess to the maximum dimensions of the combined component and footprint. The "
          "value of the courtyard excess differs according to the density level of the printed circuit board.",
          kLeft, 282, 280, 130);
  ecCYExcess = AddEdit("ecCYExcess", "0.25mm", 296, 282, false);
  EndBuild();
  // F, P and the courtyard excess share the default-tolerances box. While
  // CalculateDefaultTolerances is on, the generator's calculation resets F and P to 0.1 and the
  // excess to the density level's value.
  BindValue(ecF, F.F);
  BindValue(ecP, F.P);
  BindValue(ecCYExcess, F.CYExcess);
  SetValueRule({ecF, ecP, ecCYExcess}, TValueRule::NotNegative);
  // Each edit stands beside its explanation; the heading above names it.
  SetCaptionControl(ecF, fabrication);
  SetCaptionControl(ecP, placement);
  SetCaptionControl(ecCYExcess, excess);
  AddFlagBox(checkbox_Tolerances, F.CalculateDefaultTolerances, {ecF, ecP, ecCYExcess});
}

// ---------------------------------------------------------------- footprint

TFootprintPage::TFootprintPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                               std::optional<TThermalPad> ThermalPad, const std::string& Picture)
    : TPackagePage(G, std::move(ClassName), true), Fields_(F), HasThermal_(ThermalPad.has_value()) {
  // Thermal_ is copied only when a thermal pad is given; HasThermal_ then decides every thermal
  // control and picture below.
  if (ThermalPad) Thermal_ = *ThermalPad;
  // With a thermal pad, the main pad edits are named ecFootprint_X1 and ecFootprint_Y1 and
  // labelled X1 and Y1, leaving X2 and Y2 for the thermal pad.
  const std::string suffix = HasThermal_ ? "1" : "";
  BeginBuild();
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", kLeft, 8, true);
  // Placeholder text until WriteExtra fills in the pad count and pitch.
  Label_Heading = AddText("Label_Heading", "The footprint has <number of pads> pads and a pitch of 1.27mm", kLeft,
                          32, 380, 34);
  // A thermal family starts on the picture without a thermal pad; WriteExtra switches it once it
  // knows whether the pad exists.
  Image = AddPicture("XPGroupBox6", "Image", HasThermal_ ? Thermal_.PictureWithout : Picture, kLeft, 70, 180, 180);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  Label_X = AddLabel("Label_X", "X" + suffix, x, 100, 30);
  ecFootprint_X = AddEdit("ecFootprint_X" + suffix, "0mm", x + 34, 96, false);
  Label_Y = AddLabel("Label_Y", "Y" + suffix, x, 130, 30);
  ecFootprint_Y = AddEdit("ecFootprint_Y" + suffix, "0mm", x + 34, 126, false);
  if (HasThermal_) {
    Label_X2 = AddLabel("Label_X2", "X2", x, 160, 30);
    ecFootprint_X2 = AddEdit("ecFootprint_X2", "0mm", x + 34, 156, false);
    Label_Y2 = AddLabel("Label_Y2", "Y2", x, 190, 30);
    ecFootprint_Y2 = AddEdit("ecFootprint_Y2", "0mm", x + 34, 186, false);
  }
  AddLabel("Label_PadSpacing", "Pad Spacing", x, 222);
  AddLabel("Label25", "C ", x, 248, 30);
  ecFootprint_C = AddEdit("ecFootprint_C", "0mm", x + 34, 244, false);
  AddLabel("Label_PadShape", "Pad Shape", kLeft, 262);
  rbRoundedPad = AddRadio("rbRoundedPad", "Rounded", kLeft, 284, true);
  rbRectangularPad = AddRadio("rbRectangularPad", "Rectangular", kLeft + 120, 284, false);
  rbRectangularPad->SetTabStop(false);
  EndBuild();
  BindValue(ecFootprint_X, F.Xmax);
  BindValue(ecFootprint_Y, F.Yref);
  BindValue(ecFootprint_C, F.Cref);
  // Every edit the footprint box governs, with the thermal pair included when the family has one.
  std::vector<TControl*> edits{ecFootprint_X, ecFootprint_Y, ecFootprint_C};
  if (HasThermal_) {
    BindValue(ecFootprint_X2, Thermal_.D2tref);
    BindValue(ecFootprint_Y2, Thermal_.E2tref);
    edits.insert(edits.end(), {ecFootprint_X2, ecFootprint_Y2});
    // 0 while the package has no thermal pad; the family's build check refuses a pad without a size.
    SetValueRule({ecFootprint_X2, ecFootprint_Y2}, TValueRule::NotNegative);
  }
  // Pad X and Y must be above zero, while the row spacing C may be 0.
  SetValueRule({ecFootprint_X, ecFootprint_Y}, TValueRule::Positive);
  SetValueRule({ecFootprint_C}, TValueRule::NotNegative);
  AddFlagBox(checkbox_Footprint, F.CalculateFootprint, edits);
  // Both radios run one handler, which reads only the rounded button, so the shape follows
  // whichever button is checked after the click.
  rbRoundedPad->OnClick = [this](TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
  rbRectangularPad->OnClick = [this](TObject*) { Guarded([this] { rbRoundedPadClick(); }); };
}

// Pad shape 1 is rounded and 2 is rectangular.
void TFootprintPage::ReadExtra() { Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2); }

void TFootprintPage::WriteExtra() {
  // Any stored shape other than 2 shows as rounded.
  if (Generator.GetPadShape() == 2)
    rbRectangularPad->SetChecked(true);
  else
    rbRoundedPad->SetChecked(true);
  Label_Heading->SetCaption(FootprintHeading(Fields_.PackageNref(), Fields_.Pitch()));
  if (!HasThermal_) return;
  // The thermal edits and labels are visible only while the package has a thermal pad. Only then
  // do the main pad labels read X1 and Y1; otherwise they read X and Y.
  const bool thermal = Thermal_.Exists();
  for (TControl* c : std::initializer_list<TControl*>{ecFootprint_X2, ecFootprint_Y2, Label_X2, Label_Y2})
    c->SetVisible(thermal);
  ShowFootprintPicture();
  Label_X->SetCaption(thermal ? "X1" : "X");
  Label_Y->SetCaption(thermal ? "Y1" : "Y");
}

void TFootprintPage::ShowFootprintPicture() {
  // Does nothing for a family without a thermal pad, whose picture was fixed when the page was
  // built.
  if (HasThermal_) LoadImageFromResource(Image, Thermal_.Exists() ? Thermal_.PictureWith : Thermal_.PictureWithout);
}

void TFootprintPage::rbRoundedPadClick() {
  // Sets the shape at once, so the preview shows it before the page is read.
  Generator.SetPadShape(rbRoundedPad->Checked() ? 1 : 2);
  ShowPreview();
}

// ---------------------------------------------------------------- silkscreen

TSilkscreenPage::TSilkscreenPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName,
                                 const std::string& R1Edit, const std::string& R2Edit)
    : TPackagePage(G, std::move(ClassName), true) {
  BeginBuild();
  AddLabel("Label_SilkscreenWidth", "Silkscreen Line Width", kLeft, 12);
  // The line width is bound below to the generator's getter and setter, not to a field of
  // TDualRowFields.
  ecSilkscreenWidth = AddEdit("ecSilkscreenWidth", "0mm", 160, 8, true);
  checkbox_SilkscreenDimension =
      AddCheckBox("checkbox_SilkscreenDimension", "Use calculated silkscreen dimensions", kLeft, 40, true, 300);
  AddLabel("Label28", "R1", kLeft, 70, 30);
  ecR1 = AddEdit(R1Edit, "0mm", 40, 66, false);
  AddLabel("Label29", "R2 ", kLeft, 100, 30);
  ecR2 = AddEdit(R2Edit, "0mm", 40, 96, false);
  AddPicture("XPGroupBox10", "imgSilkscreen", "DUALROW_SILKSCREEN_BITMAP", 150, 66, 230, 200);
  AddText("Label47",
          std::string("The recommended silkscreen dimensions have been calculated based on the above selection of "
                      "package and dimensions. ") +
              kCRLF +
              "On this page you can further refine the silkscreen aspect by defining the used line width and by "
              "modifying the calculated silkscreen dimensions.",
          kLeft, 280, 380, 100);
  EndBuild();
  BindValue(ecR1, F.R1ref);
  BindValue(ecR2, F.R2ref);
  BindValue(
      ecSilkscreenWidth, [&G] { return G.GetSilkscreenLineWidth(); }, [&G](double v) { G.SetSilkscreenLineWidth(v); });
  // An extent of 0 draws no silkscreen on that side.
  SetValueRule({ecSilkscreenWidth}, TValueRule::Positive);
  SetValueRule({ecR1, ecR2}, TValueRule::NotNegative);
  // The box governs only R1 and R2 through CalculateSilkscreen; the line width stays outside it.
  AddFlagBox(checkbox_SilkscreenDimension, F.CalculateSilkscreen, {ecR1, ecR2});
}

// ---------------------------------------------------------------- courtyard, assembly and body

TMechanicalPage::TMechanicalPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName)
    : TPackagePage(G, std::move(ClassName), true) {
  // Keeps each layer number from 0 to 82 that IsDrawingLayer accepts. The combo items are built
  // from the same list, so item i of every layer combo stands for LayerNumbers[i].
  for (int l = 0; l <= 82; ++l)
    if (IsDrawingLayer(static_cast<uint8_t>(l))) LayerNumbers.push_back(static_cast<uint8_t>(l));
  std::vector<std::string> items;
  for (uint8_t l : LayerNumbers) items.push_back(LayerToShortString(LegacyLayerToLayerId(l)));

  BeginBuild();
  // Lays out one group from y downwards: the add box, its calculate box and two value edits. A
  // line width row follows when widthEdit is not empty, and the layer combo comes last. Each layer
  // combo starts unselected.
  auto group = [&](TGroup& g, const std::string& enabledName, const std::string& enabledCaption,
                   const std::string& calcName, const std::string& e1, const std::string& l1, const std::string& c1,
                   const std::string& e2, const std::string& l2, const std::string& c2, const std::string& widthEdit,
                   const std::string& widthLabel, const std::string& layerCombo, const std::string& layerLabel,
                   int y) {
    g.Enabled = AddCheckBox(enabledName, enabledCaption, kLeft, y, true, 250);
    g.Calculate = AddCheckBox(calcName, "Use calculated values", kLeft + 16, y + 22, true, 200);
    g.Label1 = AddLabel(l1, c1, kLeft + 16, y + 50, 40);
    g.Value1 = AddEdit(e1, "0mm", kLeft + 60, y + 46, false, 80);
    g.Label2 = AddLabel(l2, c2, kLeft + 150, y + 50, 44);
    g.Value2 = AddEdit(e2, "0mm", kLeft + 196, y + 46, false, 80);
    if (!widthEdit.empty()) {
      g.WidthLabel = AddLabel(widthLabel, "Line Width", kLeft + 16, y + 80, 70);
      g.Width = AddEdit(widthEdit, "0mm", kLeft + 90, y + 76, true, 80);
    }
    g.LayerLabel = AddLabel(layerLabel, "Layer", kLeft + 180, y + 80, 40);
    g.Layer = AddCombo(layerCombo, items, -1, kLeft + 222, y + 76, 160);
  };
  group(Courtyard, "CheckBox_CourtyardEnabled", "Add Courtyard Information", "CheckBox_Courtyard", "ecV1",
        "Label_V1", "V1", "ecV2", "Label_V2", "V2", "ecCourtyardWidth", "Label_CourtyardWidth", "cbCourtyardLayer",
        "Label_CourtyardLayer", 4);
  group(Assembly, "CheckBox_AssemblyEnabled", "Add Assembly Information", "CheckBox_Assembly", "ecA", "Label_A", "A",
        "ecB", "Label_B", "B", "ecAssemblyWidth", "Label_AssemblyWidth", "cbAssemblyLayer", "Label_AssemblyLayer",
        112);
  // The body group is laid out by hand. It has no line width controls, and its calculate box is
  // added after its layer combo, though it sits above the values.
  Body.Enabled = AddCheckBox("CheckBox_ComponentBodyEnabled", "Add Component Body Information", kLeft, 220, true, 250);
  AddPicture("XPGroupBox6", "Image3", "DUALROW_MECHANICAL_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6, 232,
             150);
  Body.Label1 = AddLabel("Label_Width", "Width", kLeft + 16, 270, 40);
  Body.Value1 = AddEdit("ecWidth", "0mm", kLeft + 60, 266, false, 80);
  Body.Label2 = AddLabel("Label_Length", "Length", kLeft + 150, 270, 44);
  Body.Value2 = AddEdit("ecLength", "0mm", kLeft + 196, 266, false, 80);
  Body.LayerLabel = AddLabel("Label_ComponentBodyLayer", "Layer", kLeft + 16, 300, 40);
  Body.Layer = AddCombo("cbComponentBodyLayer", items, -1, kLeft + 60, 296, 160);
  Body.Calculate = AddCheckBox("CheckBox_ComponentBody", "Use calculated values", kLeft + 16, 242, true, 200);
  AddText("Label47",
          "Choose here whether to add Courtyard and Assembly information to the component drawing. For each of "
          "these, you can use either the IPC calculated dimensions values, or enter the values manually. You can "
          "also choose the mechanical layer on which the drawing will be added, and the used line thickness. "
          "Finally you can decide whether or not to add a component body, which contains the volumetric "
          "information corresponding to the package dimensions.",
          kLeft, 318, 385, 100);
  EndBuild();

  // Selects each combo's entry for the generator's current layer. A layer not in LayerNumbers
  // leaves the combo unselected, and ChosenLayer then refuses it when the page is read.
  FillLayers(Courtyard.Layer, G.GetCourtyardLayer());
  FillLayers(Assembly.Layer, G.GetAssemblyLayer());
  FillLayers(Body.Layer, G.GetComponentBodyLayer());

  BindValue(Courtyard.Value1, F.V1ref);
  BindValue(Courtyard.Value2, F.V2ref);
  BindValue(Assembly.Value1, F.Aref);
  BindValue(Assembly.Value2, F.Bref);
  // The generator keeps the layers, line widths and add switches rather than the field set, so
  // they are written through read steps and getter and setter bindings.
  AddReadStep([this, &G] { G.SetAssemblyLayer(ChosenLayer(Assembly.Layer)); });
  BindValue(
      Assembly.Width, [&G] { return G.GetAssemblyLineWidth(); }, [&G](double v) { G.SetAssemblyLineWidth(v); });
  AddReadStep([this, &G] { G.SetAssemblyEnabled(Assembly.Enabled->Checked()); });
  AddReadStep([this, &G] { G.SetCourtyardLayer(ChosenLayer(Courtyard.Layer)); });
  BindValue(
      Courtyard.Width, [&G] { return G.GetCourtyardLineWidth(); }, [&G](double v) { G.SetCourtyardLineWidth(v); });
  AddReadStep([this, &G] { G.SetCourtyardEnabled(Courtyard.Enabled->Checked()); });
  AddReadStep([this, &G] { G.SetComponentBodyLayer(ChosenLayer(Body.Layer)); });
  BindValue(
      Body.Value1, [&G] { return G.GetComponentBodyWidth(); }, [&G](double v) { G.SetComponentBodyWidth(v); });
  BindValue(
      Body.Value2, [&G] { return G.GetComponentBodyLength(); }, [&G](double v) { G.SetComponentBodyLength(v); });
  AddReadStep([this, &G] { G.SetComponentBodyEnabled(Body.Enabled->Checked()); });
  // Every value and line width must be above zero.
  SetValueRule({Courtyard.Value1, Courtyard.Value2, Courtyard.Width, Assembly.Value1, Assembly.Value2, Assembly.Width,
                Body.Value1, Body.Value2},
               TValueRule::Positive);

  // The "Use calculated values" boxes load in this order, before the add switches.
  auto& a = AddFlagBox(Assembly.Calculate, F.CalculateAssembly, {Assembly.Value1, Assembly.Value2});
  // Each calculate box counts only while its group's add box is ticked.
  a.Active = [this] { return Assembly.Enabled->Checked(); };
  auto& c = AddFlagBox(Courtyard.Calculate, F.CalculateCourtyard, {Courtyard.Value1, Courtyard.Value2});
  c.Active = [this] { return Courtyard.Enabled->Checked(); };
  auto& b = AddFlagBox(Body.Calculate, F.CalculateComponentBody, {Body.Value1, Body.Value2});
  b.Active = [this] { return Body.Enabled->Checked(); };

  // Ticking an add box takes effect at once: on the group's controls, the generator's switch, a
  // fresh calculation and the preview.
  Courtyard.Enabled->OnClick = [this](TObject*) {
    Guarded([this] { EnabledClick(Courtyard, [this](bool on) { Generator.SetCourtyardEnabled(on); }); });
  };
  Assembly.Enabled->OnClick = [this](TObject*) {
    Guarded([this] { EnabledClick(Assembly, [this](bool on) { Generator.SetAssemblyEnabled(on); }); });
  };
  Body.Enabled->OnClick = [this](TObject*) {
    Guarded([this] { EnabledClick(Body, [this](bool on) { Generator.SetComponentBodyEnabled(on); }); });
  };
  // Any layer change saves the whole page, so the new layer reaches the generator before the
  // preview.
  for (TXPComboBox* combo : {Courtyard.Layer, Assembly.Layer, Body.Layer})
    SetComboOnChange(combo, [this](TObject*) { Guarded([this] { LayerChange(); }); });
}

void TMechanicalPage::FillLayers(TXPComboBox* Combo, uint8_t Current) {
  // Selects the last matching entry. If Current is not in LayerNumbers, the selection is left as
  // it was.
  for (size_t i = 0; i < LayerNumbers.size(); ++i)
    if (LayerNumbers[i] == Current) SetComboItemIndex(Combo, static_cast<int>(i));
}

uint8_t TMechanicalPage::ChosenLayer(TXPComboBox* Combo) const {
  const int i = ComboItemIndex(Combo);
  // Example: with no entry selected the index is -1, and reading the page fails with "No layer
  // chosen".
  if (i < 0 || i >= static_cast<int>(LayerNumbers.size())) throw EInvalidValue("No layer chosen");
  return LayerNumbers[static_cast<size_t>(i)];
}

void TMechanicalPage::LayerChange() {
  // The preview runs only when the whole page saves.
  if (SaveToDefinition()) ShowPreview();
}

void TMechanicalPage::EnabledClick(TGroup& Group, const std::function<void(bool)>& SetFlag) {
  const bool on = Group.Enabled->Checked();
  // Example: a group that is on with its calculate box ticked keeps both value edits disabled. A
  // group that is off disables every one of its controls.
  const bool edits = on && !Group.Calculate->Checked();
  Group.Value1->SetEnabled(edits);
  Group.Value2->SetEnabled(edits);
  // Null controls are skipped, since the body group is given no width label or width edit.
  for (TControl* c : std::initializer_list<TControl*>{Group.Calculate, Group.Label1, Group.Label2, Group.LayerLabel,
                                                      ComboControl(Group.Layer), Group.WidthLabel, Group.Width})
    if (c) c->SetEnabled(on);
  // The generator's switch is set before RunCalculate, so the calculation and the preview see the
  // new state.
  SetFlag(on);
  RunCalculate();
  ShowPreview();
}

void TMechanicalPage::WriteExtra() {
  Assembly.Enabled->SetChecked(Generator.GetAssemblyEnabled());
  Courtyard.Enabled->SetChecked(Generator.GetCourtyardEnabled());
  Body.Enabled->SetChecked(Generator.GetComponentBodyEnabled());
}

// ---------------------------------------------------------------- description

TCompDetailsPage::TCompDetailsPage(TFootprintGenerator& G, const TDualRowFields& F, std::string ClassName)
    : TPackagePage(G, std::move(ClassName), false) {
  BeginBuild();
  AddLabel("Label_Name", "Name", kLeft, 12);
  // The name and description edits are created by hand and start empty and disabled. The flag box
  // below governs them through CalculateFootprintNameAndDescription.
  edCompName = new TXPEdit(this);
  edCompName->SetName("edCompName");
  edCompName->SetParent(this);
  edCompName->SetBounds(100, 8, 400, 21);
  edCompName->SetText("");
  edCompName->SetEnabled(false);
  AddLabel("Label_Description", "Description", kLeft, 42);
  edCompDesc = new TXPEdit(this);
  edCompDesc->SetName("edCompDesc");
  edCompDesc->SetParent(this);
  edCompDesc->SetBounds(100, 38, 520, 21);
  edCompDesc->SetText("");
  edCompDesc->SetEnabled(false);
  checkbox_Parameters = AddCheckBox("checkbox_Parameters", "Use suggested values", kLeft, 72, true);
  EndBuild();
  AddFlagBox(checkbox_Parameters, F.CalculateFootprintNameAndDescription, {edCompName, edCompDesc});
}

void TCompDetailsPage::ReadExtra() {
  // Whatever the edits show, suggested or typed, becomes the generator's footprint name and
  // description.
  Generator.SetFootprintName(edCompName->GetText());
  Generator.SetDescription(edCompDesc->GetText());
}

void TCompDetailsPage::WriteExtra() {
  // Shows the generator's current name and description, whether suggested or typed.
  edCompName->SetText(Generator.GetFootprintName());
  edCompDesc->SetText(Generator.GetDescription());
}
