// Package and footprint data of the LCC family (leadless chip carrier). Every stored field has
// one options key equal to its name.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

// Package side: body sizes (D, E), lead sizes and heights, pin counts and pitch, plus the
// tolerances, heel spacings and fillet goals derived from them.
class TLeadlessCCPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Dmin = 0;
  double Dmax = 0;
  double D1min = 0;
  double D1max = 0;
  double Emin = 0;
  double Emax = 0;
  double E1min = 0;
  double E1max = 0;
  double Bmin = 0;
  double Bmax = 0;
  double Lmin = 0;
  double Lmax = 0;
  double L1min = 0;
  double L1max = 0;
  double Amax = 0;
  double A1max = 0;
  double A2min = 0;
  // Pins per side; the total used for the pin class and the name is 2*NDref + 2*NEref.
  int32_t NDref = 0;
  int32_t NEref = 0;
  double Pitch = 0;
  double F = 0;
  double P = 0;
  double CD = 0;
  double CE = 0;
  double CSD = 0;
  double CSE = 0;
  double CB = 0;
  double JHmin = 0;
  double JTmin = 0;
  double JSmin = 0;
  // Density level 0..2, which picks the goal column and the courtyard excess.
  int32_t DensityLevel = 1;
};

// Footprint side: land sizes and spans, outline sizes, and the flags that gate each calculation
// step.
class TLeadlessCCFootprintDefinition : public TFootprintDefinition {
 public:
  TLeadlessCCFootprintDefinition();
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  // NDref, NEref and Pref are copied from the package on each calculation.
  int32_t NDref = 0;
  int32_t NEref = 0;
  double Pref = 0;
  double C1ref = 0;
  double C2ref = 0;
  double Z1max = 0;
  double Z2max = 0;
  double G1min = 0;
  double G2min = 0;
  double T1ref = 0;
  double T2ref = 0;
  double Xmax = 0;
  double Yref = 0;
  double Y1ref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double V1ref = 0;
  double V2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double CYExcess = 0;
  // Copied from A1max on each calculation and passed to the library component.
  double Height = 0;
  std::string Pin1 = "C1";  // not stored: "S2" side of D, "C1" centre of E
  std::string DensityLetter;  // not stored
  // A cleared flag keeps the stored values of the fields its step would set.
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
};
