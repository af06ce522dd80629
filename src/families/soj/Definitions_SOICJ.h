// Package and footprint data of the SOJ family (J-leads on two sides). Every stored field has
// one options key equal to its name; the constructors set nothing, Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TSOICJPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Dmax = 0;   // body length (D)
  double E1max = 0;  // body width (E1)
  double Emin = 0;   // overall width across the leads (E)
  double Emax = 0;
  double Smin = 0;   // heel spacing
  double Smax = 0;
  double Lmin = 0;   // lead length
  double Lmax = 0;
  double Bmin = 0;   // lead width
  double Bmax = 0;
  double Amax = 0;   // overall height
  double A1min = 0;  // standoff height
  double Pitch = 0;
  int32_t Nref = 0;
  double F = 0;  // fabrication tolerance
  double P = 0;  // placement tolerance
  double CS = 0;
  double CE = 0;
  double CB = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  int32_t DensityLevel = 0;
  std::string AbsentPins;
};

class TSOICJFootprintDefinition : public TFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;
  double Pref = 0;
  double Cref = 0;
  double Gmin = 0;
  double Zmax = 0;
  double Yref = 0;
  double Xmax = 0;
  double R1ref = 0;
  double R2ref = 0;
  double V1ref = 0;
  double V2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double CYExcess = 0;
  double Height = 0;
  std::string DensityLetter;  // not stored
  bool CalculateAssembly = false;
  bool CalculateComponentBody = false;
  bool CalculateCompTolerances = false;
  bool CalculateHeelSpacings = false;
  bool CalculateFootprintValuesFromFillets = false;
  bool CalculateDefaultTolerances = false;
  bool CalculateSilkscreen = false;
  bool CalculateCourtyard = false;
  bool CalculateCourtyardExcess = false;  // stored only
  bool CalculateFootprintNameAndDescription = false;
  bool CalculateFootprint = false;
};
