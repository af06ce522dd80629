// Package and footprint data of the SOT223 family (a row of thin leads and one wide tab).
// Every stored field has one options key equal to its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"
#include "SOTFamilyCommon.h"

class TSOT223PackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Smin = 0;  // heel spacing S
  double Smax = 0;
  double Bmin = 0;  // thin lead width b
  double Bmax = 0;
  double b2min = 0;  // tab width b2 (keys spelt with a lower-case b)
  double b2max = 0;
  double Lmin = 0;
  double Lmax = 0;
  double Emin = 0;  // lead span E
  double Emax = 0;
  double Dmin = 0;  // body length D
  double Dmax = 0;
  double E1min = 0;  // body width E1
  double E1max = 0;
  double Amax = 0;
  double A1min = 0;
  int32_t Nref = 0;  // leads including the tab
  double Pitch = 0;
  double Pitch1 = 0;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JSmin = 0;
  double CE = 0;
  double CS = 0;
  double CB = 0;
  double CB2 = 0;
  int32_t DensityLevel = 0;
};

class TSOT223FootprintDefinition : public TSOTFamilyFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;  // stored only
  double Zmax = 0;
  double Gmin = 0;
  double Xmax = 0;
  double X2max = 0;
  double Yref = 0;
  double Cref = 0;
  double Pref = 0;   // stored only
  double P1ref = 0;  // stored only
  double CYExess = 0;
  double V1ref = 0;
  double V2ref = 0;
  double R1ref = 0;
  double R2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double Height = 0;
};
