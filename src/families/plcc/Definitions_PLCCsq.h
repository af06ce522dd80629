// Package and footprint data of the PLCC family (plastic leaded chip carrier: square body,
// J leads, the same count on each side). Every stored field has the options key of its name.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TPLCCPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Smin = 0;  // heel spacing
  double Smax = 0;
  double Bmin = 0;  // lead width
  double Bmax = 0;
  double Lmin = 0;  // lead length
  double Lmax = 0;
  double Dmin = 0;  // lead span
  double Dmax = 0;
  double D1min = 0;  // body
  double D1max = 0;
  double D2min = 0;  // row spacing where the leads meet the board
  double D2max = 0;
  double Amax = 0;
  double A1min = 0;
  int32_t Nref = 0;  // leads in all
  double Pitch = 0;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CD = 0;
  double CS = 0;
  double CB = 0;
  int32_t DensityLevel = 0;
};

class TPLCCFootprintDefinition : public TFootprintDefinition {
 public:
  TPLCCFootprintDefinition() { AssemblyEnabled = CourtyardEnabled = ComponentBodyEnabled = true; }
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;  // a quarter of it (toward zero) is drawn on each side
  double Zmax = 0;
  double Gref = 0;
  double Xmax = 0;
  double Yref = 0;
  double Cref = 0;
  double Pref = 0;
  double CYExess = 0;
  double V1ref = 0;
  double V2ref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double Aref = 0;
  double Bref = 0;
  std::string Pin1 = "C";  // "S" corner of the left side, "C" centre of the top side; not stored
  double Height = 0;
  std::string DensityLetter;  // not stored
  bool CalculateAssembly = true;
  bool CalculateComponentBody = true;
  bool CalculateCompTolerances = true;
  bool CalculateHeelSpacings = true;
  bool CalculateFootprintValuesFromFillets = true;
  bool CalculateDefaultTolerances = true;
  bool CalculateSilkscreen = true;
  bool CalculateCourtyard = true;
  bool CalculateCourtyardExcess = true;  // stored only
  bool CalculateFootprint = true;
  bool CalculateFootprintNameAndDescription = true;
  // Pad spacing from the lead length (IPC formulas) or from the row spacing D2.
  bool CalculateUsingIPCFormula = true;
};
