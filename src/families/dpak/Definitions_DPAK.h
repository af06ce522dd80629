// Package and footprint data of the DPAK family (transistor-outline power packages: a row of
// leads on one side, one large tab on the other). Every stored field has one options key
// equal to its name; Load gives the defaults.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"
#include "SOTFamilyCommon.h"

class TDPAKPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Hmin = 0;  // overall length H, lead tip to tab end
  double Hmax = 0;
  double S1min = 0;  // heel spacing of the leads
  double S1max = 0;
  double S2min = 0;  // heel spacing of the tab (negative for real parts)
  double S2max = 0;
  double Bmin = 0;  // lead width (B1 on the drawing)
  double Bmax = 0;
  double Dmax = 0;  // body length D
  double Emax = 0;  // body width E
  double Lmin = 0;  // lead foot length (L1)
  double Lmax = 0;
  double D1min = 0;  // tab length (L2)
  double D1max = 0;
  double B3min = 0;  // tab width (B2)
  double B3max = 0;
  double L3min = 0;  // tab overhang beyond the body
  double Amax = 0;
  double A1min = 0;
  int32_t Nref = 0;         // lead positions, the tab not counted, trimmed ones counted
  std::string TrimmedPins;  // comma text of trimmed lead positions
  int32_t TabNumber = 0;    // designator of the tab pad
  double Pitch = 0;
  double F = 0;
  double P = 0;
  double JTmin = 0;
  double JH1min = 0;
  double JH2min = 0;
  double JS1min = 0;
  double JS2min = 0;
  double CH = 0;
  double CS1 = 0;
  double CS2 = 0;
  double CB = 0;
  double CB2 = 0;
  int32_t DensityLevel = 1;
};

// X runs along the long axis from the leads towards the tab; Y along the lead row.
class TDPAKFootprintDefinition : public TSOTFamilyFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;  // copy of the package's; the build reads it
  double Zmax = 0;
  double G1min = 0;
  double G2min = 0;
  double Y1max = 0;  // lead pad length (X)
  double Y2max = 0;  // tab pad length (X)
  double X1max = 0;  // lead pad width (Y)
  double X2max = 0;  // tab pad width (Y)
  double C1ref = 0;  // centre to lead pad centres
  double C2ref = 0;  // centre to tab pad centre
  double Pref = 0;   // copy of the pitch
  double Aref = 0;   // assembly outline width (Y)
  double Bref = 0;   // assembly outline length (X)
  std::string TrimmedPins;  // copy of the package's
  int32_t TabNumber = 0;    // copy of the package's
  double AssemblyXValue = 0;  // body edge on the lead side, from the centre
  double SilkXValue = 0;      // closed end of the silkscreen outline, from the centre
  double R1ref = 0;
  double R2ref = 0;
  double V1ref = 0;  // courtyard width (Y)
  double V2ref = 0;  // courtyard length (X)
  double CYExcess = 0;
  double Height = 0;
};

// The stored order of the DPAK flags: the footprint flag before the name flag.
inline constexpr std::array<TCalcFlag, CalcFlagCount> DPAKCalcFlagOrder = {
    TCalcFlag::Assembly,
    TCalcFlag::ComponentBody,
    TCalcFlag::CompTolerances,
    TCalcFlag::HeelSpacings,
    TCalcFlag::FootprintValuesFromFillets,
    TCalcFlag::DefaultTolerances,
    TCalcFlag::Silkscreen,
    TCalcFlag::Courtyard,
    TCalcFlag::CourtyardExcess,
    TCalcFlag::Footprint,
    TCalcFlag::FootprintNameAndDescription,
};
