#include "GeneratorController_BGA.h"

#include "GeneratorControllerFactory.h"

void TGeneratorController_BGA::CreateGenerator() { Generator = CreateGenerator_BGA("BGA", nullptr, nullptr); }

bool TGeneratorController_BGA::ReadPackage(TMessageManager& Messages, const TPackage& Package) {
  TBGAPackageDefinition& P = *BGA().PackageDef();
  TBGAFootprintDefinition& F = *BGA().FootprintDef();
  Generator->SaveOnDestroy = false;
  P.CavityD = P.CavityE = P.CenterD = P.CenterE = 0;
  P.EdgeMidD = P.EdgeMidE = P.EdgeCorD = P.EdgeCorE = 0;
  F.GridType = bgaPlainGrid;
  F.MatrixType = bgaFullMatrix;
  bool Result = true;
  ReadReal(Messages, Package, "Dmin", P.Dmin, Result);
  ReadReal(Messages, Package, "Dmax", P.Dmax, Result);
  ReadReal(Messages, Package, "D1ave", P.D1ave, Result);
  ReadReal(Messages, Package, "Emin", P.Emin, Result);
  ReadReal(Messages, Package, "Emax", P.Emax, Result);
  ReadReal(Messages, Package, "E1ave", P.E1ave, Result);
  ReadReal(Messages, Package, "A1min", P.A1min, Result);
  ReadReal(Messages, Package, "Amax", P.Amax, Result);
  ReadReal(Messages, Package, "Bnom", P.Bnom, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);
  ReadInteger(Messages, Package, "Rows", P.Rows, Result);
  ReadInteger(Messages, Package, "Columns", P.Columns, Result);
  ReadInteger(Messages, Package, "Nm", P.Nm, Result);
  ReadInteger(Messages, Package, "Np", P.Np, Result);
  ReadReal(Messages, Package, "Pitch", P.Pitch, Result);

  // The two choices are optional: without the column the grid is plain and the matrix full;
  // an unknown text keeps those without a message.
  const auto choice = [&](const char* Column, const char* Default) {
    std::string Text = Default;
    if (Package.HasField(Column)) Package.ReadString(Messages, Column, Text);
    return UpperCaseAscii(Text);
  };
  const std::string Grid = choice("GridType", "P");
  if (Grid == "S") F.GridType = bgaStaggeredGrid;
  const std::string Matrix = choice("MatrixType", "F");
  if (Matrix == "P")
    F.MatrixType = bgaPerimeter;
  else if (Matrix == "TE")
    F.MatrixType = bgaThermallyEnhanced;
  else if (Matrix == "SD")
    F.MatrixType = bgaSelectivelyDepopulated;

  // The land follows this row's own ball size, not the one the generator was made with or
  // the previous row had; a row that names its reduction keeps it.
  P.RecalculateReduction = true;
  if (Package.HasField("ReductionPercent")) {
    int32_t Percent = P.ReductionPercent;
    if (Package.ReadInteger(Messages, "ReductionPercent", Percent)) {
      P.ReductionPercent = Percent;
      P.RecalculateReduction = false;
    } else {
      Result = false;
    }
  }
  F.Pref = P.Pitch;
  F.Height = P.Amax;
  F.Nref = P.Np;
  // Batch defaults: the calculations on except the tolerance flag, the three drawings on.
  F.CalculateAssembly = true;
  F.CalculateComponentBody = true;
  F.CalculateCompTolerances = true;
  F.CalculateHeelSpacings = true;
  F.CalculateFootprintValuesFromFillets = true;
  F.CalculateSilkscreen = true;
  F.CalculateCourtyard = true;
  F.CalculateCourtyardExcess = true;
  F.CalculateFootprintNameAndDescription = true;
  F.CalculateFootprint = true;
  F.AssemblyEnabled = true;
  F.CourtyardEnabled = true;
  F.ComponentBodyEnabled = true;
  P.DensityLevel = 1;
  BGA().BuildBallMatrix();
  return Result;
}

static const bool Known = AddKnownGeneratorController(9, "BGA", NewGeneratorController<TGeneratorController_BGA>);
