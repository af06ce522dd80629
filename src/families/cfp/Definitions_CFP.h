// Package and footprint data of the CFP family (ceramic dual flat pack, trimmed and formed
// leads). Every stored field has one options key equal to its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TCFPPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Dmax = 0;   // body length (D)
  double Smin = 0;   // heel spacing
  double Smax = 0;
  double Dfmin = 0;  // formed lead span (Df)
  double Dfmax = 0;
  double E1max = 0;  // body width (E1)
  double Lfmin = 0;  // formed lead length (Lf)
  double Lfmax = 0;
  double Pitch = 0;
  double Amax = 0;
  double A1min = 0;
  double Bmin = 0;
  double Bmax = 0;
  int32_t Nref = 0;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CDf = 0;
  double CS = 0;
  double CB = 0;
  int32_t DensityLevel = 0;
  std::string AbsentPins;
  bool CalculateDfandLf = false;
};

class TCFPFootprintDefinition : public TFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;
  double Zmax = 0;
  double Gmin = 0;
  double Xmax = 0;
  double Yref = 0;
  double Cref = 0;
  double Tref = 0;  // first to last pad centre of a row; stored only
  double Pref = 0;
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
  bool CalculateFootprint = false;
  bool CalculateFootprintNameAndDescription = false;
};
