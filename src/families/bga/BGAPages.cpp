#include "BGAPages.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;
const char* const kCRLF = "\r\n";

#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }

// The whole number of "0" followed by the text: an empty text reads 0, a sign is refused.
int32_t ZeroPrefixed(const std::string& Text) { return ParseWholeNumber("0" + Text); }
}  // namespace

TDualRowFields BGAFieldsOf(TFootprintGenerator_BGA& G) {
  TDualRowFields f;
  TFootprintGenerator_BGA* g = &G;
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(Pitch);
  f.DensityLevel = PKG(DensityLevel);
  f.CYExcess = FP(CYExcess);
  f.R1ref = FP(R1ref);
  f.R2ref = FP(R2ref);
  f.V1ref = FP(V1ref);
  f.V2ref = FP(V2ref);
  f.Aref = FP(Aref);
  f.Bref = FP(Bref);
  f.CalculateSilkscreen = FP(CalculateSilkscreen);
  f.CalculateCourtyard = FP(CalculateCourtyard);
  f.CalculateAssembly = FP(CalculateAssembly);
  f.CalculateComponentBody = FP(CalculateComponentBody);
  f.CalculateFootprintNameAndDescription = FP(CalculateFootprintNameAndDescription);
  f.CalculateFootprint = FP(CalculateFootprint);
  return f;
}

int64_t BGAMaxBalls(const std::string& Rows, const std::string& Columns) {
  return static_cast<int64_t>(LeadCountOrZero(Rows)) * LeadCountOrZero(Columns);
}

// ---------------------------------------------------------------- 0: package

TFrame_BGAPackage::TFrame_BGAPackage(TFootprintGenerator_BGA& G) : TPackagePage(G, "TFrame_BGAPackage", true), B_(G) {
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("LblPitch", "Pitch (e)", x0, 26);
  ecPitch = AddEdit("ecPitch", "1mm", xMin, 22, true);
  AddLabel("LblBodyLengthD", "Body Length Range (D)", x0, 52);
  ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
  ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
  AddLabel("LblBodyWidthE", "Body Width Range (E)", x0, 78);
  ecEmin = AddEdit("ecEmin", "0mm", xMin, 74, true);
  ecEmax = AddEdit("ecEmax", "0mm", xMax, 74, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 104);
  ecAmax = AddEdit("ecAmax", "0mm", xMax, 100, true);
  AddLabel("LblMinStandoffHeight", "Minimum Standoff Height (A1)", x0, 130);
  ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 126, true);
  AddLabel("LblBallInformation", "Ball Information", x0, 158);
  AddLabel("LblBnom", "Nominal Ball Diameter (B)", x0, 182);
  ecBnom = AddEdit("ecBnom", "", xMin, 178, true);
  AddLabel("LblRows", "Number of Rows", x0, 208);
  edRows = AddEdit("edRows", "9", xMin, 204, true);
  AddLabel("LblColumns", "Number of Columns ", x0, 234);
  edColumns = AddEdit("edColumns", "9", xMin, 230, true);
  AddLabel("LblNp", "Actual number of balls present", x0, 260);
  edNp = AddEdit("edNp", "81", xMin, 256, true);
  AddLabel("LblE1ave", "Nominal Column Grid Width (E1)", x0, 286);
  ecE1ave = AddEdit("ecE1ave", "0mm", xMin, 282, true);
  AddLabel("LblD1ave", "Nominal Row Grid Length (D1)", x0, 312);
  ecD1ave = AddEdit("ecD1ave", "0mm", xMin, 308, true);
  Label_Nm = AddLabel("Label_Nm", "Nm:", x0, 338, 390);
  AddPicture("XPGroupBox12", "Image1", "BGA_PACKAGE_PAGE_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();
  TFootprintGenerator_BGA* g = &G;
  BindValue(ecAmax, PKG(Amax));
  BindValue(ecA1Min, PKG(A1min));
  BindValue(ecEmin, PKG(Emin));
  BindValue(ecEmax, PKG(Emax));
  BindValue(ecDmin, PKG(Dmin));
  BindValue(ecDmax, PKG(Dmax));
  BindValue(ecE1ave, PKG(E1ave));
  BindValue(ecD1ave, PKG(D1ave));
  // Counts, Bnom and Pitch are read in ReadExtra, in their own order.
  edNp->OnEnter = nullptr;
  edNp->OnExit = [this](vcl::TObject*) { Guarded([this] { edNpExit(); }); };
  ecBnom->OnChange = [this](vcl::TObject*) {
    if (!Building_) Guarded([this] { ecBnomChange(); });
  };
  Building_ = false;
}

int64_t TFrame_BGAPackage::MaxBalls() const { return BGAMaxBalls(edRows->GetText(), edColumns->GetText()); }

void TFrame_BGAPackage::ReadExtra() {
  auto* pk = B_.PackageDef();
  auto* fp = B_.FootprintDef();
  const int64_t max = MaxBalls();
  pk->Nm = static_cast<int32_t>(std::min<int64_t>(max, INT32_MAX));
  pk->Np = ParseWholeNumber(edNp->GetText());
  pk->Columns = ZeroPrefixed(edColumns->GetText());
  pk->Rows = ZeroPrefixed(edRows->GetText());
  pk->Bnom = ParseUnitValue(ecBnom->GetText(), CurrentUnits);
  pk->Pitch = ParseUnitValue(ecPitch->GetText(), CurrentUnits);
  fp->Pref = pk->Pitch;
  fp->Nref = pk->Np;
  fp->Height = pk->Amax;
  pk->RecalculateReduction = true;
  B_.BuildBallMatrix();
  // A matrix too large to build is invalid data, as a refused footprint is.
  if (static_cast<int64_t>(pk->Rows) * pk->Columns > TFootprintGenerator_BGA::MaxMatrixCells)
    throw std::range_error("The ball matrix is too large");
}

void TFrame_BGAPackage::UpdateMaxBallsLabel() {
  Label_Nm->SetCaption("This package has maximum number of balls of " + std::to_string(MaxBalls()));
}

void TFrame_BGAPackage::WriteExtra() {
  const auto* pk = B_.PackageDef();
  edRows->SetText(std::to_string(pk->Rows));
  edColumns->SetText(std::to_string(pk->Columns));
  UpdateMaxBallsLabel();
  edNp->SetText(std::to_string(pk->Np));
  ecBnom->SetText(FormatUnitValue(CurrentUnits, pk->Bnom));
  ecPitch->SetText(FormatUnitValue(CurrentUnits, pk->Pitch));
}

bool TFrame_BGAPackage::Validate() {
  const bool r = SaveToDefinition();
  UpdateMaxBallsLabel();
  if (!r) ShowWarningDialog(InvalidPageDataMessage, PatternsmithCaption);
  ShowPreview();
  return r;
}

void TFrame_BGAPackage::ecBnomChange() {
  B_.PackageDef()->RecalculateReduction = true;
  RunCalculate();
}

void TFrame_BGAPackage::edNpExit() {
  const int64_t n = LeadCountOrZero(edNp->GetText());
  const int64_t max = MaxBalls();
  if (n > max) {
    vcl::ShowMessage("Actual number of balls present \"" + std::to_string(n) + "\" is greater than \r\n" +
                     "the maximum number of balls \"" + std::to_string(max) + "\", adjusting to match");
    edNp->SetText(std::to_string(max));
  }
  if (!Validate()) FocusLastEdit();
}

// ---------------------------------------------------------------- 1: layout options

namespace {
const std::vector<std::string> kGridTypes = {"Plain Grid", "Staggered Grid"};
const std::vector<std::string> kMatrixTypes = {"Full Matrix", "Perimeter", "Thermally Enhanced",
                                               "Selectively Depopulated"};
}  // namespace

TFrame_BGADrawingOptions::TFrame_BGADrawingOptions(TFootprintGenerator_BGA& G)
    : TPackagePage(G, "TFrame_BGADrawingOptions", true), B_(G) {
  BeginBuild();
  cbGridType = AddCombo("cbGridType", kGridTypes, 0, x0, 8, 180);
  AddLabel("Label_MatrixType", "Matrix Type", x0, 40);
  cbMatrixType = AddCombo("cbMatrixType", kMatrixTypes, 0, 100, 36, 200);
  struct TRow {
    const char* Name;
    const char* Caption;
    vcl::TUpDown** Up;
    ui::TXPEdit** Edit;
    int Group;
  };
  const TRow rows[] = {
      {"CavityD", "Number of rows removed", &udCavityD, &edCavityD, 0},
      {"CavityE", "Number of columns removed", &udCavityE, &edCavityE, 0},
      {"CenterD", "Number of rows added", &udCenterD, &edCenterD, 1},
      {"CenterE", "Number of columns added", &udCenterE, &edCenterE, 1},
      {"EdgeMidD", "Balls added to middle of row sides", &udEdgeMidD, &edEdgeMidD, 2},
      {"EdgeMidE", "Balls added to middle of column sides", &udEdgeMidE, &edEdgeMidE, 2},
      {"EdgeCorD", "Balls added to corners of row sides", &udEdgeCorD, &edEdgeCorD, 2},
      {"EdgeCorE", "Balls added to corners of column sides", &udEdgeCorE, &edEdgeCorE, 2},
  };
  const char* const titles[] = {"Cavity Size", "Size of Thermal Array", "Add Balls to Cavity Border"};
  const char* const titleNames[] = {"Label_CavitySize", "Label_ThermalArray", "Label_CavityBorder"};
  int y = 70;
  int group = -1;
  for (const TRow& r : rows) {
    if (r.Group != group) {
      group = r.Group;
      vcl::TLabel* title = AddLabel(titleNames[group], titles[group], x0, y);
      auto* bevel = new vcl::TBevel(this);
      bevel->SetParent(this);
      bevel->SetName(std::string("Bevel") + std::to_string(group + 1));
      bevel->SetShape(vcl::TBevelShape::bsTopLine);
      // The line starts after the title, as a group box frame leaves its caption clear.
      const int lineLeft = title->Left() + title->Width() + 6;
      bevel->SetBounds(lineLeft, y + 8, x0 + 380 - lineLeft, 2);
      Groups_[group].push_back(bevel);
      Groups_[group].push_back(title);
      y += 24;
    }
    const std::string n = r.Name;
    Groups_[group].push_back(AddLabel("Label_" + n, r.Caption, x0 + 8, y + 4, 250));
    auto* e = AddEdit("ed" + n, "0", 270, y, false, 50);
    e->SetReadOnly(true);
    auto* ud = new vcl::TUpDown(this);
    ud->SetParent(this);
    ud->SetName("ud" + n);
    ud->SetBounds(322, y, 17, 22);
    ud->OnClick = [this](vcl::TObject*, vcl::TUDBtnType) { Guarded([this] { udCavityDClick(); }); };
    Groups_[group].push_back(ud);
    Groups_[group].push_back(e);
    *r.Up = ud;
    *r.Edit = e;
    y += 26;
  }
  EndBuild();
  if (Label_Preview) {
    Label_Preview->SetCaption("Preview (No Component Body)");
    Label_Preview->SetBounds(Label_Preview->Left(), Label_Preview->Top(), PreviewSize, Label_Preview->Height());
  }
  SetComboOnChange(cbGridType, [this](vcl::TObject*) { Guarded([this] { ApplyMatrixOptions(); }); });
  SetComboOnChange(cbMatrixType, [this](vcl::TObject*) { Guarded([this] { ApplyMatrixOptions(); }); });
  if (Generator.PreviewControl) {
    Guarded([this] {
      UpdateLimits();
      ApplyMatrixOptions();
    });
  }
}

void TFrame_BGADrawingOptions::UpdateLimits() {
  auto* pk = B_.PackageDef();
  // The thermal-array limits follow the cavity as it was before this call.
  udCavityD->SetMax(TBGAPackageDefinition::BallCountToSteps(pk->Rows, pk->Rows));
  udCavityE->SetMax(TBGAPackageDefinition::BallCountToSteps(pk->Columns, pk->Columns));
  udCenterD->SetMax(TBGAPackageDefinition::BallCountToSteps(pk->Rows, pk->CavityD));
  udCenterE->SetMax(TBGAPackageDefinition::BallCountToSteps(pk->Columns, pk->CavityE));
  pk->SetCavityD(udCavityD->Position());
  pk->SetCavityE(udCavityE->Position());
  pk->SetCenterD(udCenterD->Position());
  pk->SetCenterE(udCenterE->Position());
  pk->SetEdgeMidD(udEdgeMidD->Position());
  pk->SetEdgeMidE(udEdgeMidE->Position());
  pk->SetEdgeCorD(udEdgeCorD->Position());
  pk->SetEdgeCorE(udEdgeCorE->Position());
  ShowCounts();
}

void TFrame_BGADrawingOptions::ShowCounts() {
  const auto* pk = B_.PackageDef();
  edCavityD->SetText(std::to_string(pk->CavityD));
  edCavityE->SetText(std::to_string(pk->CavityE));
  edCenterD->SetText(std::to_string(pk->CenterD));
  edCenterE->SetText(std::to_string(pk->CenterE));
  edEdgeMidD->SetText(std::to_string(pk->EdgeMidD));
  edEdgeMidE->SetText(std::to_string(pk->EdgeMidE));
  edEdgeCorD->SetText(std::to_string(pk->EdgeCorD));
  edEdgeCorE->SetText(std::to_string(pk->EdgeCorE));
}

void TFrame_BGADrawingOptions::ApplyMatrixOptions() {
  auto* fp = B_.FootprintDef();
  const int matrix = ComboItemIndex(cbMatrixType);
  const int grid = ComboItemIndex(cbGridType);
  if (matrix >= 0) fp->MatrixType = static_cast<uint8_t>(matrix);
  if (grid >= 0) fp->GridType = static_cast<uint8_t>(grid);
  if (matrix >= 0 && matrix <= 3) {
    for (int g = 0; g < 3; ++g)
      for (vcl::TControl* c : Groups_[g]) {
        // The count edits stay disabled: they only show.
        if (dynamic_cast<ui::TXPEdit*>(c)) continue;
        c->SetEnabled(g < matrix);
      }
  }
  B_.BuildBallMatrix();
  ShowPreview();
}

void TFrame_BGADrawingOptions::udCavityDClick() {
  UpdateLimits();
  ApplyMatrixOptions();
}

void TFrame_BGADrawingOptions::ReadExtra() {
  auto* pk = B_.PackageDef();
  pk->CavityD = ParseWholeNumber(edCavityD->GetText());
  pk->CavityE = ParseWholeNumber(edCavityE->GetText());
  pk->CenterD = ParseWholeNumber(edCenterD->GetText());
  pk->CenterE = ParseWholeNumber(edCenterE->GetText());
  pk->EdgeMidD = ParseWholeNumber(edEdgeMidD->GetText());
  pk->EdgeMidE = ParseWholeNumber(edEdgeMidE->GetText());
  pk->EdgeCorD = ParseWholeNumber(edEdgeCorD->GetText());
  pk->EdgeCorE = ParseWholeNumber(edEdgeCorE->GetText());
}

void TFrame_BGADrawingOptions::WriteExtra() {
  UpdateLimits();
  ApplyMatrixOptions();
  ShowCounts();
}

void TFrame_BGADrawingOptions::ShowPreview() {
  // The layout shows the balls alone.
  const bool body = Generator.GetComponentBodyEnabled();
  Generator.SetComponentBodyEnabled(false);
  TPackagePage::ShowPreview();
  Generator.SetComponentBodyEnabled(body);
}

// ---------------------------------------------------------------- 2: pad diameter

TFrame_BGAPadDimensions::TFrame_BGAPadDimensions(TFootprintGenerator_BGA& G)
    : TPackagePage(G, "TFrame_BGAPadDimensions", true), B_(G) {
  BeginBuild();
  AddText("Label_FilletsTitle",
          std::string("The pad diameter can be determined by a number of different methods. ") + kCRLF +
              "The Maximum Material Condition gives the largest pad size (IPC recommended) for a given ball "
              "diameter. The Least Material Condition gives the smallest pad size (IPC recommended) for a given "
              "ball diameter. The pad size can also be defined by a percentage reduction of the ball diameter." +
              kCRLF + kCRLF + "Choose here how you would like the pad size to be defined.",
          x0, 8, 380, 130);
  rbMMC = AddRadio("rbMMC", "Use Maximum Material Condition (MMC)", x0, 146, false, 360);
  rbLMC = AddRadio("rbLMC", "Use Least Material Condition (LMC)", x0, 172, false, 360);
  rbReduction = AddRadio("rbReduction", "Reduce from nominal ball diameter (B) in percents by ", x0, 198, true, 320);
  edReduction = AddEdit("edReduction", "20", 330, 194, true, 40);
  AddLabel("Label_Percent", "%", 374, 198, 14);
  AddLabel("Label_PadDiameterWillBe", "The pad diameter will be", x0, 236);
  AddLabel("Label_PadDiameter", "Pad Diameter", x0, 262, 100);
  Label_X = AddLabel("Label_X", "Pad Diameter value", 120, 262, 160);
  EndBuild();
  for (auto* rb : {rbMMC, rbLMC, rbReduction})
    rb->OnClick = [this](vcl::TObject*) {
      if (!Writing_) Guarded([this] { rbMMCClick(); });
    };
  edReduction->OnChange = [this](vcl::TObject*) {
    if (!Writing_) Guarded([this] { edReductionChange(); });
  };
}

namespace {
// The percentage of the text: a whole number of 0 to 99; anything else raises.
int32_t ReductionOf(const std::string& Text) {
  const int32_t p = ZeroPrefixed(Text);
  if (p > 99) throw std::range_error("A reduction of 100 % or more leaves no pad");
  return p;
}
}  // namespace

void TFrame_BGAPadDimensions::ReadExtra() {
  auto* pk = B_.PackageDef();
  pk->UseMMC = rbMMC->Checked();
  pk->UseLMC = rbLMC->Checked();
  pk->UseReduction = rbReduction->Checked();
  B_.FootprintDef()->Xref = ParseUnitValue(Label_X->Caption(), CurrentUnits);
  pk->ReductionPercent = ReductionOf(edReduction->GetText());
}

void TFrame_BGAPadDimensions::WriteExtra() {
  const auto* pk = B_.PackageDef();
  Writing_ = true;
  rbMMC->SetChecked(pk->UseMMC);
  rbLMC->SetChecked(pk->UseLMC);
  rbReduction->SetChecked(pk->UseReduction);
  Label_X->SetCaption(FormatUnitValue(CurrentUnits, B_.FootprintDef()->Xref));
  edReduction->SetText(std::to_string(pk->ReductionPercent));
  Writing_ = false;
}

void TFrame_BGAPadDimensions::rbMMCClick() {
  auto* pk = B_.PackageDef();
  pk->UseMMC = rbMMC->Checked();
  pk->UseLMC = rbLMC->Checked();
  pk->UseReduction = rbReduction->Checked();
  RunCalculate();
  LoadFromDefinition();
}

void TFrame_BGAPadDimensions::edReductionChange() {
  // Text that is no percentage yet (typing under way) changes nothing; Validate reports it.
  int32_t p = 0;
  try {
    p = ReductionOf(edReduction->GetText());
  } catch (const std::exception&) {
    return;
  }
  B_.PackageDef()->ReductionPercent = p;
  RunCalculate();
  LoadFromDefinition();
}

// ---------------------------------------------------------------- 3..5

TFrame_BGASilkscreen::TFrame_BGASilkscreen(TFootprintGenerator_BGA& G)
    : TQuadSilkscreenPage(G, BGAFieldsOf(G), "TFrame_BGASilkscreen", TForm::R1R2, "BGA_SILKSCREEN_BITMAP",
                          true) {}

TFrame_BGAMechanicalCalc::TFrame_BGAMechanicalCalc(TFootprintGenerator_BGA& G)
    : TQuadMechanicalPage(G, BGAFieldsOf(G), "TFrame_BGAMechanicalCalc", TForm::Full, "BGA_MECHANICAL_BITMAP") {}

TFrame_BGACompDetails::TFrame_BGACompDetails(TFootprintGenerator_BGA& G)
    : TCompDetailsPage(G, BGAFieldsOf(G), "TFrame_BGACompDetails") {}

void RegisterBGAPages() {
  SetQuadPageFactory<TFootprintGenerator_BGA,
                     TFrame_BGAPackage,
                     TFrame_BGADrawingOptions,
                     TFrame_BGAPadDimensions,
                     TFrame_BGASilkscreen,
                     TFrame_BGAMechanicalCalc,
                     TFrame_BGACompDetails>();
}

namespace {
const bool registered = (RegisterBGAPages(), true);
}
