// Package and footprint data of the QFP family (plastic quad flat pack, gull-wing leads on
// four sides, optionally an exposed thermal pad). Every stored field has the options key of
// its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"

class TQFPPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double SEmin = 0;  // heel-to-heel span across the D sides (E axis)
  double SEmax = 0;
  double SDmin = 0;  // heel-to-heel span across the E sides (D axis)
  double SDmax = 0;
  double Bmin = 0;  // lead width
  double Bmax = 0;
  double Lmin = 0;  // lead length
  double Lmax = 0;
  double Emin = 0;  // lead span E
  double Emax = 0;
  double Dmin = 23.9;  // lead span D
  double Dmax = 24.7;
  double E1min = 0;  // body width
  double E1max = 0;
  double D1min = 0;  // body length
  double D1max = 0;
  double E2min = 0;  // exposed thermal pad
  double E2max = 0;
  double D2min = 0;
  double D2max = 0;
  double Amax = 0;
  double A1min = 0;
  int32_t NEref = 0;  // leads on each E side (top, bottom)
  int32_t NDref = 0;  // leads on each D side (left, right)
  double Pitch = 1.27;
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
  bool ThermalPadExists = false;
};

class TQFPFootprintDefinition : public TFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t NEref = 20;  // pads on each E side, as drawn
  int32_t NDref = 30;  // pads on each D side, as drawn
  double Z1max = 18.9;
  double Z2max = 24.9;
  double G1min = 15.0;
  double G2min = 21.0;
  double Xmax = 0.45;
  double Yref = 1.95;
  double C1ref = 16.95;
  double C2ref = 22.95;
  double Pref = 0.65;
  double CYExess = 0.25;
  double V1ref = 19.4;
  double V2ref = 25.4;
  double R1ref = 14.2;
  double R2ref = 20.2;
  double D2tref = 0;  // thermal land (0: none)
  double E2tref = 0;
  double Aref = 14.0;
  double Bref = 20.0;
  std::string Pin1 = "S2";  // "S2" top of the left side, "C1" centre of the top side; not stored
  double Height = 3.55;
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
  bool CalculateFootprintNameAndDescription = true;
  bool CalculateFootprint = true;
};
