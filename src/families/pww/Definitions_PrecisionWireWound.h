// Package and footprint data of the precision wire-wound inductor family (a body of length L
// and width W with two leads of length T and width TW). Every stored
// field has one options key equal to its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"
#include "TwoTerminalCommon.h"

class TPrecisionWireWoundPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Lmin = 0;  // body length
  double Lmax = 0;
  double Wmin = 0;  // body width
  double Wmax = 0;
  double Smin = 0;  // inner distance between the leads
  double Smax = 0;
  double Tmin = 0;  // lead length
  double Tmax = 0;
  double TWmin = 0;  // lead width
  double TWmax = 0;
  double Amax = 0;
  double A1min = 0;  // standoff of the 3D body only
  double F = 0;
  double P = 0;
  double JTmin = 0;  // toe goal, at the inner lead ends
  double JHmin = 0;  // heel goal, at the outer ends
  double JSmin = 0;
  double CL = 0;
  double CS = 0;
  double CTW = 0;
  int32_t DensityLevel = 1;
};

class TPrecisionWireWoundFootprintDefinition : public TSOTFamilyFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Zmax = 0;
  double Gmin = 0;
  double Xmax = 0;  // pad width, across the axis
  double Yref = 0;  // pad length, along the axis
  double Cref = 0;  // pad centre to pad centre
  double CYExess = 0;
  double V1ref = 0;
  double V2ref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double Height = 0;
  std::string Polarity;  // positive pin "", "1" or "2"; any other text marks no pin
};
