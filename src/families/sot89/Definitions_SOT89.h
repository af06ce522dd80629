// Package and footprint data of the SOT89 family (three leads in a row, the wide centre lead
// running on across the body into a tab). Every stored field has one options key equal to
// its name; Load gives the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BaseTypes.h"
#include "SOTFamilyCommon.h"

class TSOT89PackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  double Hmin = 0;  // lead span: lead tips to the far end of the tab
  double Hmax = 0;
  double H1min = 0;  // tab length
  double H1max = 0;
  double Lmin = 0;  // lead length
  double Lmax = 0;
  double Bmin = 0;  // outer lead width
  double Bmax = 0;
  double B1min = 0;  // centre lead width
  double B1max = 0;
  double Dmin = 0;  // body length, along the lead row
  double Dmax = 0;
  double D1min = 0;  // tab width
  double D1max = 0;
  double Emin = 0;  // body width, along the lead axis
  double Emax = 0;
  double Amax = 0;
  double A1min = 0;  // stand-off of the 3D body; no page edits it
  int32_t Nref = 0;  // leads; no page edits it
  double Pitch = 0;
  double F = 0;
  double P = 0;
  double CH = 0;
  double CL = 0;
  double CB = 0;
  double CB1 = 0;
  double CD1 = 0;
  double JTmin = 0;
  double JHmin = 0;
  double JS1min = 0;  // outer leads
  double JS2min = 0;  // centre lead
  double JS3min = 0;  // tab
  int32_t DensityLevel = 1;
  bool ReversePins = false;  // the two outer lead pads swap designators
};

// Pad lengths run along the lead axis (X), widths across it.
class TSOT89FootprintDefinition : public TSOTFamilyFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 0;  // stored only
  double Zmax = 0;
  double X1max = 0;  // outer lead pads
  double X2max = 0;  // centre lead pad
  double X3max = 0;  // tab pad
  double Y1ref = 0;  // outer lead pad length
  double Y2ref = 0;  // stored only
  double Y3ref = 0;  // stored only
  double Y_X2 = 0;   // centre lead pad length
  double Y_X3 = 0;   // tab pad length
  double C1ref = 0;  // outer lead pads to centre lead pad, centre to centre
  double C2ref = 0;  // outer lead pads to tab pad, centre to centre
  double Pref = 0;
  double CYExess = 0;
  double V1ref = 0;  // courtyard along the lead axis
  double V2ref = 0;  // courtyard across it
  double R1ref = 0;
  double R2ref = 0;
  double Aref = 0;
  double Bref = 0;
  double Height = 0;
};
