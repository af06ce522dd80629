// Package and footprint values of the SOIC family (SOP uses the same two classes). Every
// stored field has one option key equal to its name.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TSOICPackageDefinition : public TPackageDefinition {
 public:
  TSOICPackageDefinition() = default;
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  // Lengths in mm. H overall width (lead tip to lead tip), S heel spacing, B lead width,
  // L lead length, E body width, D body length, E2/D2 thermal pad, A height, A1 standoff.
  double Hmin = 0;
  double Hmax = 0;
  double Smin = 0;
  double Smax = 0;
  double Bmin = 0;
  double Bmax = 0;
  double Lmin = 0;
  double Lmax = 0;
  double Emax = 0;
  double Dmax = 0;
  double E2min = 0;
  double E2max = 0;
  double D2min = 0;
  double D2max = 0;
  double Amax = 0;
  double A1min = 0;
  int32_t Nref = 0;
  double Pitch = 1.27;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CH = 0;
  double CS = 0;
  double CB = 0;
  int32_t DensityLevel = 0;
  std::string AbsentPins;  // comma text, for example 3,5
  bool ThermalPadExists = false;
};

class TSOICFootprintDefinition : public TFootprintDefinition {
 public:
  TSOICFootprintDefinition();
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;
  double Zmax = 0;
  double Gmin = 0;
  double Xmax = 0;
  double Yref = 0;
  double Cref = 0;
  double Pref = 1.27;
  double CYExcess = 0.25;
  double V1ref = 0;
  double V2ref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double D2tref = 0;
  double E2tref = 0;
  double Aref = 0;
  double Bref = 0;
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
};
