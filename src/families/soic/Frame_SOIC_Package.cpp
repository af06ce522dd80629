/*
 * Lays out the first package page and binds each edit to a package field, so reading the page
 * writes the package definition. The accessors are built from member pointers and fetch
 * PackageDef() on each access. Some reads also copy a value into the footprint definition. One
 * protected constructor serves both SOIC and a pitch-typing variant, which changes only a few
 * label texts and adds the pitch edit.
 */
#include "Frame_SOIC_Package.h"

#include "FootprintGenerator_SOIC.h"
#include "XPEdits2.h"
#include "XPGroups.h"

// SOIC gets no pitch edit, because its pitch is fixed and is only stated in a label.
TFrame_SOICPackage::TFrame_SOICPackage(TFootprintGenerator_SOIC& G) : TFrame_SOICPackage(G, "TFrame_SOICPackage", false) {}

TFrame_SOICPackage::TFrame_SOICPackage(TFootprintGenerator_SOIC& G, std::string ClassName, bool WithPitch)
    : TPackagePage(G, std::move(ClassName), true) {
  // Label column and the minimum and maximum edit columns; each edit sits 4 units above its
  // label's row.
  const int x0 = 8, xMin = 210, xMax = 304;
  BeginBuild();
  AddLabel("LblOverallDimensions", "Overall Dimensions", x0, 4);
  AddLabel("LblWidthRange_Min", "Minimum", xMin, 4);
  AddLabel("LblWidthRange_Max", "Maximum", xMax, 4);
  AddLabel("LblWidthRange", "Width Range (H)", x0, 26);
  ecHmin = AddEdit("ecHmin", "9.97mm", xMin, 22, true);
  ecHmax = AddEdit("ecHmax", "10.63mm", xMax, 22, true);
  AddLabel("LblMaximumHeight", "Maximum Height (A)", x0, 52);
  ecAmax = AddEdit("ecAmax", "2.65mm", xMax, 48, true);
  AddLabel("LblMinStandoffHeight", WithPitch ? "Minimum standoff height (A1)" : "Minimum Standoff Height (A1)", x0,
           78);
  ecA1Min = AddEdit("ecA1Min", "0.1mm", xMin, 74, true);
  AddLabel("LblMaxBodyWidth", WithPitch ? "Maximum body Width (E)" : "Maximum Body Width (E)", x0, 104);
  ecEmax = AddEdit("ecEmax", "7.5mm", xMax, 100, true);
  AddLabel("LblMaxBodyLength", WithPitch ? "Maximum body length (D)" : "Maximum Body Length (D)", x0, 130);
  ecDmax = AddEdit("ecDmax", "10.5mm", xMax, 126, true);
  AddLabel("LblPinInformation", "Pin Information", x0, 160);
  AddLabel("lblNumberOfPIns", "Number of pins", x0, 182);
  edN = AddEdit("edN", "16", xMin, 178, true);
  AddLabel("Label_Min2", "Minimum", xMin, 204);
  AddLabel("Label_Max2", "Maximum", xMax, 204);
  AddLabel("lblLeadWidthRange", "Lead Width Range (B)", x0, 226);
  ecBmin = AddEdit("ecBmin", "0.31mm", xMin, 222, true);
  ecBmax = AddEdit("ecBmax", "0.51mm", xMax, 222, true);
  AddLabel("lblLeadLengthRange", "Lead Length Range (L) ", x0, 252);
  ecLmin = AddEdit("ecLmin", "0.4mm", xMin, 248, true);
  ecLmax = AddEdit("ecLmax", "1.27mm", xMax, 248, true);
  // Only the variant creates ecPitch; otherwise it stays nullptr, which the binding below checks.
  if (WithPitch) {
    AddLabel("Label_Pitch", "Pitch (e) ", x0, 278);
    ecPitch = AddEdit("ecPitch", "1.27mm", xMin, 274, true);
  } else {
    AddLabel("Label_Pitch", "All SOIC packages have a pitch (e) of 1.27mm", x0, 278);
  }
  AddPicture("XPGroupBox12", "Image1", "SOIC_PACKAGE_PAGE_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();

  TFootprintGenerator_SOIC* g = &G;
  // Turns a member pointer into an accessor that calls PackageDef() anew each time, so it follows
  // whichever definition the generator holds at that moment.
  auto pkg = [g](double TSOICPackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecHmin, pkg(&TSOICPackageDefinition::Hmin));
  BindValue(ecHmax, pkg(&TSOICPackageDefinition::Hmax));
  BindValue(ecBmin, pkg(&TSOICPackageDefinition::Bmin));
  BindValue(ecBmax, pkg(&TSOICPackageDefinition::Bmax));
  BindValue(ecLmin, pkg(&TSOICPackageDefinition::Lmin));
  BindValue(ecLmax, pkg(&TSOICPackageDefinition::Lmax));
  BindValue(ecEmax, pkg(&TSOICPackageDefinition::Emax));
  BindValue(ecDmax, pkg(&TSOICPackageDefinition::Dmax));
  BindValue(ecAmax, pkg(&TSOICPackageDefinition::Amax));
  // Keeps the footprint's Height equal to the package's maximum height after every read.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, pkg(&TSOICPackageDefinition::A1min));
  // The pin count is a whole number, so it is bound through a getter and a setter rather than a
  // double reference.
  BindWhole(
      edN, [g] { return g->PackageDef()->Nref; }, [g](int32_t v) { g->PackageDef()->Nref = v; });
  AfterRead(edN, [g] { g->FootprintDef()->Nref = g->PackageDef()->Nref; });
  // After each read, the typed pitch is also copied into the footprint's Pref.
  if (ecPitch) {
    BindValue(ecPitch, pkg(&TSOICPackageDefinition::Pitch));
    AfterRead(ecPitch, [g] { g->FootprintDef()->Pref = g->PackageDef()->Pitch; });
  }
}
