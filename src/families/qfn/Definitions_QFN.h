// Package and footprint data of the QFN family (quad flat no-lead, optional exposed thermal
// pad and power and ground bars). Every stored field has one options key equal to its name.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TQFNPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double SEmin = 0;
  double SEmax = 0;
  double SDmin = 0;
  double SDmax = 0;
  double Bmin = 0;
  double Bmax = 0;
  double Lmin = 0;
  double Lmax = 0;
  double L2 = 0;
  double B2 = 0;
  double B3 = 0;
  double B4 = 0;
  double B5 = 0;
  double G3min = 0;
  double G4min = 0;
  double G5min = 0;
  double G6min = 0;
  double Emin = 0;
  double Emax = 0;
  double Dmin = 23.9;
  double Dmax = 24.7;
  double E2min = 0;
  double E2max = 0;
  double D2min = 0;
  double D2max = 0;
  double Amax = 0;
  double A1min = 0;
  double A3min = 0;
  double A3max = 0;
  int32_t NEref = 0;
  int32_t NDref = 0;
  double PitchE = 0.5;
  double PitchD = 0.5;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CD = 0;
  double CE = 0;
  double CSD = 0;
  double CSE = 0;
  double CB = 0;
  int32_t DensityLevel = 0;
  bool PowerBarsExist = false;
};

class TQFNFootprintDefinition : public TFootprintDefinition {
 public:
  TQFNFootprintDefinition();
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t NEref = 20;
  int32_t NDref = 30;
  double Z1max = 18.9;
  double Z2max = 24.9;
  double G1min = 15.0;
  double G2min = 21.0;
  double G3min = 0;  // written only
  double G4min = 0;  // written only
  double G5min = 0;  // written only
  double G6min = 0;  // written only
  double Xmax = 0.45;
  double Yref = 1.95;
  double Y2 = 0;  // written only
  double X2 = 0;  // written only
  double X3 = 0;  // written only
  double X4 = 0;  // written only
  double X5 = 0;  // written only
  double C1ref = 16.95;
  double C2ref = 22.95;
  double PEref = 0.5;
  double PDref = 0.5;
  double CYExess = 0.25;
  double V1ref = 19.4;
  double V2ref = 25.4;
  double R1ref = 14.2;
  double R2ref = 20.2;
  double D2tref = 0;
  double E2tref = 0;
  double Aref = 14.0;
  double Bref = 20.0;
  double RowSpanD = 0;  // not stored
  double RowSpanE = 0;  // not stored
  std::string Pin1 = "S2";
  double Height = 3.55;
  std::string DensityLetter = "";  // not stored
  bool CalculateAssembly = true;
  bool CalculateComponentBody = true;
  bool CalculateCompTolerances = true;
  bool CalculateHeelSpacings = true;
  bool CalculateFootprintValuesFromFillets = true;
  bool CalculateDefaultTolerances = true;
  bool CalculateSilkscreen = true;
  bool CalculateCourtyard = true;
  bool CalculateCourtyardExcess = true;
  bool CalculateFootprint = true;
  bool CalculateFootprintNameAndDescription = true;
  bool CalculatePowerBarFootprint = true;  // not stored
};
