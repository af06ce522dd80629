// Package and footprint data of the BGA family (ball grid arrays). Stored fields have one
// options key equal to their name; the pad-size method and the ball matrix live only while
// the generator lives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Definitions_BaseTypes.h"

class TBGAPackageDefinition : public TPackageDefinition {
 public:
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  // Ball count of Steps rings about the centre of a Dimension: the count keeps the parity of
  // the dimension so the block stays centred.
  static int32_t StepsToBallCount(int32_t Dimension, int32_t Steps);
  static int32_t BallCountToSteps(int32_t Dimension, int32_t Count);
  void SetCavityD(int32_t Steps) { CavityD = StepsToBallCount(Rows, Steps); }
  void SetCavityE(int32_t Steps) { CavityE = StepsToBallCount(Columns, Steps); }
  void SetCenterD(int32_t Steps) { CenterD = StepsToBallCount(Rows, Steps); }
  void SetCenterE(int32_t Steps) { CenterE = StepsToBallCount(Columns, Steps); }
  void SetEdgeMidD(int32_t Steps) { EdgeMidD = StepsToBallCount(Rows, Steps); }
  void SetEdgeMidE(int32_t Steps) { EdgeMidE = StepsToBallCount(Columns, Steps); }
  void SetEdgeCorD(int32_t Steps) { EdgeCorD = Steps; }
  void SetEdgeCorE(int32_t Steps) { EdgeCorE = Steps; }

  double Dmin = 11.0;
  double Dmax = 11.0;
  double D1ave = 8.0;
  double Emin = 11.0;
  double Emax = 11.0;
  double E1ave = 8.0;
  double Bnom = 0.6;
  double Amax = 3.5;
  double A1min = 0.3;
  int32_t Rows = 9;
  int32_t Columns = 9;
  int32_t Nm = 81;
  int32_t Np = 81;
  double Pitch = 1.0;
  double F = 0.1;  // stored only
  double P = 0.1;  // stored only
  int32_t CavityD = 0;
  int32_t CavityE = 0;
  int32_t CenterD = 0;
  int32_t CenterE = 0;
  int32_t EdgeMidD = 0;
  int32_t EdgeMidE = 0;
  int32_t EdgeCorD = 0;
  int32_t EdgeCorE = 0;
  // Not stored: the pad-size method.
  bool RecalculateReduction = true;
  bool UseMMC = false;
  bool UseLMC = false;
  bool UseReduction = true;
  float ReductionFactor = static_cast<float>(1 - 17 / 100.0L);
  int32_t ReductionPercent = 17;
  float LandLMC = 0;
  float LandMMC = 0;
  float LandReduced = 0;
  int32_t DensityLevel = 1;  // stored only
};

enum : uint8_t { bgaFullMatrix = 0, bgaPerimeter = 1, bgaThermallyEnhanced = 2, bgaSelectivelyDepopulated = 3 };
enum : uint8_t { bgaPlainGrid = 0, bgaStaggeredGrid = 1 };

class TBGAFootprintDefinition : public TFootprintDefinition {
 public:
  TBGAFootprintDefinition();
  void Save(const std::string& Prefix) override;
  void Load(const std::string& Prefix) override;

  int32_t Nref = 81;
  std::string Matrix = "F";
  double Pref = 1.0;
  double Xref = 0.5;
  double C1 = 8.0;
  double C2 = 8.0;
  double CYExcess = 1.0;
  double V1ref = 13.0;
  double V2ref = 13.0;
  double R1ref = 11.0;
  double R2ref = 11.0;
  double Aref = 11.0;
  double Bref = 11.0;
  double Height = 3.5;
  uint8_t MatrixType = bgaFullMatrix;  // not stored
  uint8_t GridType = bgaPlainGrid;     // not stored
  std::vector<std::vector<uint8_t>> BallMatrix;  // [row][column], 1 where a ball is; not stored
  bool CalculateAssembly = true;
  bool CalculateComponentBody = true;
  bool CalculateCompTolerances = true;
  bool CalculateHeelSpacings = true;
  bool CalculateFootprintValuesFromFillets = true;
  bool CalculateDefaultFAndPTolerances = true;
  bool CalculateSilkscreen = true;
  bool CalculateCourtyard = true;
  bool CalculateCourtyardExcess = true;
  bool CalculateFootprintNameAndDescription = true;
  bool CalculateFootprint = true;
};
