/*
 * Builds the second SOT89 package page. It holds six min/max range rows (lead span, lead and
 * centre-lead widths, tab width, lead and tab lengths), then a pitch edit and a text line stating
 * the three leads and the pitch. After each read, the pitch is copied into the footprint record's
 * Pref, which the footprint page's heading shows. Both ReadExtra and WriteExtra rebuild the text
 * from the stored pitch.
 */
#include "Frame_SOT89_Package2.h"

#include "FootprintGenerator_SOT89.h"
#include "SOT89Pages.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT89Package2::TFrame_SOT89Package2(TFootprintGenerator_SOT89& G)
    : TSOTRangesPage(G, "TFrame_SOT89Package2", true), SOT_(G) {
  const int x0 = 8, xMin = 200;
  BeginBuild();
  TFootprintGenerator_SOT89* g = &G;
  // Same per-call lookup as on the first package page: the reference resolves PackageDef() each
  // time it is used.
  auto pkg = [g](double TSOT89PackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  // The value AddRangeRows returns is the vertical position below its rows, so the pitch row and
  // the text line are placed beneath the last range row.
  const int y = AddRangeRows(G, {
      {"H", "Lead Span Range (H)", &TSOT89PackageDefinition::Hmin, &TSOT89PackageDefinition::Hmax},
      {"B", "Lead Width Range (B)", &TSOT89PackageDefinition::Bmin, &TSOT89PackageDefinition::Bmax},
      {"B1", "Center Lead Width Range (B1)", &TSOT89PackageDefinition::B1min, &TSOT89PackageDefinition::B1max},
      {"D1", "Tab Width Range (D1)", &TSOT89PackageDefinition::D1min, &TSOT89PackageDefinition::D1max},
      {"L", "Lead Length Range (L)", &TSOT89PackageDefinition::Lmin, &TSOT89PackageDefinition::Lmax},
      {"H1", "Tab Length Range (H1)", &TSOT89PackageDefinition::H1min, &TSOT89PackageDefinition::H1max}}, 4);
  AddLabel("Label_Pitch", "Pitch (e)", x0, y + 4);
  auto* ecPitch = AddEdit("ecPitch", "0mm", xMin, y, true);
  Label_Nm = AddLabel("Label_Nm", "Nm", x0, y + 30, 380);
  // The picture sits 6 below the preview area and matches its width, 150 high.
  AddPicture("XPGroupBox11", "Image1", "SOT89_PACKAGE2_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();
  BindValue(ecPitch, pkg(&TSOT89PackageDefinition::Pitch));
  // Keeps the footprint record's pitch equal to the package pitch, since the footprint heading
  // reads Pref, not Pitch.
  AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
}

// After a read the text shows the pitch just stored, with two decimals.
void TFrame_SOT89Package2::ReadExtra() { Label_Nm->SetCaption(SOT89LeadsText(SOT_.PackageDef()->Pitch)); }

void TFrame_SOT89Package2::WriteExtra() { Label_Nm->SetCaption(SOT89LeadsText(SOT_.PackageDef()->Pitch)); }
