/*
 * Builds the SOJ package page by hand: labels and edits are laid out at fixed positions between
 * BeginBuild and EndBuild. Each edit is then bound to a field of the generator's package
 * definition. The bindings reach the definition through the generator on every access rather than
 * holding a field address. Three edits, Amax, N and Pitch, also copy their value into the
 * footprint definition after reading, as Calculate does.
 */
#include "Frame_SOICJ_Package.h"

#include "FootprintGenerator_SOICJ.h"
#include "XPEdits2.h"

TFrame_SOICJPackage::TFrame_SOICJPackage(TFootprintGenerator_SOICJ& G)
    : TPackagePage(G, "TFrame_SOICJPackage", true) {
  // x0 is the label column, and xMin and xMax are the edit columns for minimums and maximums. A
  // single-valued field sits in the column its kind names, so A1min goes in xMin and Amax in xMax.
  const int x0 = 8, xMin = 210, xMax = 304;
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("LblWidthRange_Min", "Minimum", xMin, 4);
  AddLabel("LblWidthRange_Max", "Maximum", xMax, 4);
  AddLabel("LblWidthRange", "Width Range (E)", x0, 26);
  // The second argument is the starting text, including the unit.
  ecEmin = AddEdit("ecEmin", "8.51mm", xMin, 22, true);
  ecEmax = AddEdit("ecEmax", "8.81mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "3.56mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", "Minimum standoff height (A1)", x0, 78);
  ecA1Min = AddEdit("ecA1Min", "0.635mm", xMin, 74, true);
  AddLabel("LblMaxBodyWidth", "Maximum body Width (E1)", x0, 104);
  ecE1max = AddEdit("ecE1max", "7.62mm", xMax, 100, true);
  AddLabel("LblMaxBodyLength", "Maximum body length (D)", x0, 130);
  ecDmax = AddEdit("ecDmax", "13mm", xMax, 126, true);
  AddLabel("LblPinInformation", "Pin Information", x0, 160);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 182);
  edN = AddEdit("edN", "20", xMin, 178, true);
  AddLabel("Label_Min2", "Minimum", xMin, 204);
  AddLabel("Label_Max2", "Maximum", xMax, 204);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 226);
  ecBmin = AddEdit("ecBmin", "0.36mm", xMin, 222, true);
  ecBmax = AddEdit("ecBmax", "0.51mm", xMax, 222, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L) ", x0, 252);
  ecLmin = AddEdit("ecLmin", "1.52mm", xMin, 248, true);
  ecLmax = AddEdit("ecLmax", "2.04mm", xMax, 248, true);
  AddLabel("Label_Pitch", "Pitch (e) ", x0, 278);
  ecPitch = AddEdit("ecPitch", "1.27mm", xMin, 274, true);
  AddPicture("XPGroupBox12", "Image1", "SOICJ_PACKAGE_PAGE_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();

  TFootprintGenerator_SOICJ* g = &G;
  // Turns a member pointer into an accessor that finds PackageDef() through g each time it is
  // called. g is a raw pointer, so the generator must outlive the page.
  auto pkg = [g](double TSOICJPackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecEmin, pkg(&TSOICJPackageDefinition::Emin));
  BindValue(ecEmax, pkg(&TSOICJPackageDefinition::Emax));
  BindValue(ecBmin, pkg(&TSOICJPackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOICJPackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOICJPackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOICJPackageDefinition::Lmax));
  BindValue(ecE1max, pkg(&TSOICJPackageDefinition::E1max));
  BindValue(ecDmax, pkg(&TSOICJPackageDefinition::Dmax));
  BindValue(ecAmax, pkg(&TSOICJPackageDefinition::Amax));
  // Keeps the footprint's Height equal to Amax as soon as the edit is read.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, pkg(&TSOICJPackageDefinition::A1min));
  // Nref is an int32_t, so it needs the whole-number binding with a getter and a setter instead of
  // a double reference.
  BindWhole(
      edN, [g] { return g->PackageDef()->Nref; }, [g](int32_t v) { g->PackageDef()->Nref = v; });
  AfterRead(edN, [g] { g->FootprintDef()->Nref = g->PackageDef()->Nref; });
  BindValue(ecPitch, pkg(&TSOICJPackageDefinition::Pitch));
  // Keeps Pref equal to the package pitch that the pads are placed with.
  AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
}
