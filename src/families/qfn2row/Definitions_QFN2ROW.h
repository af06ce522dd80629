// Package and footprint data of the QFN-2ROW family (square quad flat no-lead packages with two
// rows of terminals on every side). Every stored field has one options key equal to its name.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

// Package dimensions of a QFN-2ROW part as entered on the pages or derived by the generator.
class TQFN2ROWPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  // Body span range; the body is square, so it is used for both directions.
  double Dmin = 0;
  double Dmax = 0;
  // Pitch1 is the step between the outer and the inner ring; it defaults to 1.0 both here and in
  // Load.
  double Pitch1 = 1.0;
  double S1min = 0;
  double S1max = 0;
  double D2min = 0;
  double D2max = 0;
  double Bmin = 0;
  double Bmax = 0;
  double Lmin = 0;
  double Lmax = 0;
  double Amax = 0;
  double A1min = 0;
  // Nref is the total lead count. NEref/NDref are the outer ring's counts per side and
  // NE2ref/ND2ref the inner ring's; each ring has 2 × (NE + ND) leads.
  int32_t Nref = 0;
  int32_t NEref = 0;
  int32_t NDref = 0;
  int32_t NE2ref = 0;
  int32_t ND2ref = 0;
  double Pitch = 0.5;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CD = 0;
  double CS = 0;
  double CB = 0;
  // DensityLevel 0, 1 or 2 selects the toe goal and the courtyard excess.
  int32_t DensityLevel = 0;
  bool ThermalPadExists = false;
};

// Footprint values derived from the package or typed in when a Calculate flag is off.
class TQFN2ROWFootprintDefinition : public TFootprintDefinition {
 public:
  TQFN2ROWFootprintDefinition();
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  // Copies of the package counts made on each calculation; the drawing reads these.
  int32_t Nref = 0;
  int32_t NEref = 0;
  int32_t NDref = 0;
  int32_t NE2ref = 0;
  int32_t ND2ref = 0;
  double Z1max = 0;
  double G1min = 0;
  double G2min = 0;
  double Xmax = 0;
  double Y1ref = 0;
  double Y2ref = 0;
  double C1ref = 0;
  double C2ref = 0;
  double Pref = 0;
  double P1ref = 0;
  // D2tref is the thermal land size; 0 means no thermal land is drawn.
  double D2tref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double V1ref = 0;
  double V2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double CYExess = 0;
  // Body height, copied from Amax on each calculation and passed on when the library component is
  // built.
  double Height = 0;
  std::string DensityLetter;  // not stored
  // Each flag enables one derivation step; with a flag off, that step keeps the stored value.
  bool CalculateAssembly = true;
  bool CalculateComponentBody = true;
  bool CalculateCompTolerances = true;
  bool CalculateHeelSpacings = true;
  bool CalculateFootprintValuesFromFillets = true;
  bool CalculateDefaultTolerances = true;
  bool CalculateSilkscreen = true;
  bool CalculateCourtyard = true;
  bool CalculateCourtyardExcess = true;
  bool CalculateFootprintNameAndDescription = true;
  bool CalculateFootprint = true;
  bool CalculateNrefs = true;
};
