// Package and footprint data of the MELF family (cylindrical two-terminal parts with
// metallised end bands: diodes and resistors). Every stored field has one options key equal
// to its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"
#include "TwoTerminalCommon.h"

class TMELFComponentsPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Lmin = 0;  // body length, end face to end face
  double Lmax = 0;
  double Wmin = 0;  // body diameter
  double Wmax = 0;
  double Smin = 0;  // inner distance between the end bands
  double Smax = 0;
  double Tmin = 0;  // end band length
  double Tmax = 0;
  double Amax = 0;
  double A1min = 0;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CL = 0;
  double CS = 0;
  double CW = 0;
  int32_t DensityLevel = 1;
};

class TMELFComponentsFootprintDefinition : public TSOTFamilyFootprintDefinition {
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
  std::string Polarity;     // cathode pin "1" or "2"
  int32_t CompSubType = 0;  // 0 diode, 1 resistor
};
