/*
 * Layout page: grid and matrix type combos, plus eight read-only counts, each stepped by an
 * up-down and grouped under three titled lines. Every up-down click runs UpdateLimits, which sets
 * the maxima, pushes the positions through the package setters and shows the stored counts. It
 * then runs ApplyMatrixOptions, which stores the combo choices, enables the groups for the matrix
 * type, rebuilds the ball matrix and previews it. WriteExtra runs the same sequence when the page
 * is shown, and ReadExtra parses the shown counts back into the package.
 */
#include "Frame_BGA_DrawingOptions.h"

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
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include "BGAPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;
}  // namespace

namespace {
// The item index is stored directly as GridType, so this order is that of the stored values; the
// same holds for MatrixType.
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
  // Rows of one group must be adjacent, because a new title and line start whenever Group changes.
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
      // Everything a group shows is collected here, so ApplyMatrixOptions can enable or disable
      // the group as a whole.
      Groups_[group].push_back(bevel);
      Groups_[group].push_back(title);
      y += 24;
    }
    const std::string n = r.Name;
    Groups_[group].push_back(AddLabel("Label_" + n, r.Caption, x0 + 8, y + 4, 250));
    // Read-only edit showing the count; only its up-down changes it.
    auto* e = AddEdit("ed" + n, "0", 270, y, false, 50);
    e->SetReadOnly(true);
    auto* ud = new vcl::TUpDown(this);
    ud->SetParent(this);
    ud->SetName("ud" + n);
    ud->SetBounds(322, y, 17, 22);
    // Every up-down, whichever count it steps, runs the same full update.
    ud->OnClick = [this](vcl::TObject*, vcl::TUDBtnType) { Guarded([this] { udCavityDClick(); }); };
    Groups_[group].push_back(ud);
    Groups_[group].push_back(e);
    *r.Up = ud;
    *r.Edit = e;
    y += 26;
  }
  EndBuild();
  if (Label_Preview) {
    Label_Preview->SetBounds(Label_Preview->Left(), Label_Preview->Top(), PreviewSize, Label_Preview->Height());
    SetText(Label_Preview->Name(), "Preview (No Component Body)");
  }
  SetComboOnChange(cbGridType, [this](vcl::TObject*) { Guarded([this] { ApplyMatrixOptions(); }); });
  SetComboOnChange(cbMatrixType, [this](vcl::TObject*) { Guarded([this] { ApplyMatrixOptions(); }); });
  // The initial limits and layout are applied only when a preview control exists.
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
  // Positions go through the setters, and ShowCounts then shows what the definition holds.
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
  // Group g is enabled when g < matrix: Full enables none, Perimeter the cavity only, Thermally
  // Enhanced the cavity and thermal array, Selectively Depopulated all three.
  if (matrix >= 0 && matrix <= 3) {
    for (int g = 0; g < 3; ++g)
      // Edits included: they stay read-only, so a count still moves only by its up-down button.
      for (vcl::TControl* c : Groups_[g]) c->SetEnabled(g < matrix);
  }
  // The matrix is rebuilt before the preview, which draws from it.
  B_.BuildBallMatrix();
  ShowPreview();
}

void TFrame_BGADrawingOptions::udCavityDClick() {
  UpdateLimits();
  ApplyMatrixOptions();
}

void TFrame_BGADrawingOptions::ReadExtra() {
  auto* pk = B_.PackageDef();
  // Reads back the shown counts, which ShowCounts filled from the definition.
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
  // The body flag is switched off only for this drawing, then put back.
  Generator.SetComponentBodyEnabled(false);
  TPackagePage::ShowPreview();
  Generator.SetComponentBodyEnabled(body);
}
