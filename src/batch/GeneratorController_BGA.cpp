#include "GeneratorController_BGA.h"

#include "GeneratorControllerFactory.h"
#include "PackageCheck.h"

#include <tuple>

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
  WarnAboutUnusedValues(Messages, Package, Result);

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
    if (!Package.ReadInteger(Messages, "ReductionPercent", Percent)) {
      Result = false;
    } else if (Percent < 0 || Percent > 99) {
      // As the pads page takes it: below 0 would make the land larger than the ball, 100 and
      // more leave no land at all.
      TPackageCheck Range;
      Range.Count("ReductionPercent", Percent, 0, 99);
      Messages.AddError("Package not built: " + Range.Text() + ": the ball diameter is reduced by 0 to 99 percent",
                        bmcInvalidFieldValue);
      Result = false;
    } else {
      P.ReductionPercent = Percent;
      P.RecalculateReduction = false;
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

// Values the footprint does not follow, taken as the row gives them but said: a count of ball
// places other than rows x columns (the balls come from "Rows", "Columns" and "Np"), and a grid
// length of 0 (the balls of that direction are then centred on the origin instead of starting
// from ball A1 there).
void TGeneratorController_BGA::WarnAboutUnusedValues(TMessageManager& Messages, const TPackage& Package,
                                                     bool ReadOk) {
  if (!ReadOk) return;
  const TBGAPackageDefinition& P = *BGA().PackageDef();
  const auto Text = [&](const char* Field) { return Quoted(Package.Fields.at(Field)); };
  if (P.Rows >= 1 && P.Columns >= 1) {
    const int64_t Places = static_cast<int64_t>(P.Rows) * P.Columns;
    if (P.Nm != Places)
      Messages.AddWarning("Value " + Text("Nm") + " in field \"Nm\" is not the " + std::to_string(Places) +
                              " ball places of " + std::to_string(P.Rows) + " rows x " + std::to_string(P.Columns) +
                              " columns; it is not used: the balls follow \"Rows\", \"Columns\" and \"Np\"",
                          bmcInvalidFieldValue);
  }
  const std::tuple<const char*, double, const char*, const char*> Grid[] = {
      {"D1ave", P.D1ave, "row grid length (first to last ball row)", "rows"},
      {"E1ave", P.E1ave, "column grid width (first to last ball column)", "columns"}};
  for (const auto& [Field, Value, What, Lines] : Grid)
    if (Value == 0)
      Messages.AddWarning("Value " + Text(Field) + " in field " + Quoted(Field) + " is no " + What + "; the ball " +
                              Lines + " are centred on the origin instead of starting from ball A1 there",
                          bmcInvalidFieldValue);
}

static const bool Known = AddKnownGeneratorController(9, "BGA", NewGeneratorController<TGeneratorController_BGA>);
