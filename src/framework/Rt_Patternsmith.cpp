#include "Rt_Patternsmith.h"

#include <cmath>

TUnit CurrentUnits = eMetric;

void MakeSolderFilletGoals(TSolderFilletGoals& Goals, double Toe, double Heel, double Side) {
  Goals.Toe = Toe;
  Goals.Heel = Heel;
  Goals.Side = Side;
}

TSolderFilletGoals MakeSolderFilletGoals(double Toe, double Heel, double Side) {
  TSolderFilletGoals g;
  MakeSolderFilletGoals(g, Toe, Heel, Side);
  return g;
}

void BuildFilletsLUTRow(const std::string& Name, TSolderFilletsLUTRow& Row, double Range1Min, double Range1Max,
                        double Range2Min, double Range2Max, double Range3Min, double Range3Max, double Toe0,
                        double Heel0, double Side0, double Toe1, double Heel1, double Side1, double Toe2,
                        double Heel2, double Side2) {
  Row.Name = Name;
  Row.Range1Min = Range1Min;
  Row.Range1Max = Range1Max;
  Row.Range2Min = Range2Min;
  Row.Range2Max = Range2Max;
  Row.Range3Min = Range3Min;
  Row.Range3Max = Range3Max;
  MakeSolderFilletGoals(Row.Goals[0], Toe0, Heel0, Side0);
  MakeSolderFilletGoals(Row.Goals[1], Toe1, Heel1, Side1);
  MakeSolderFilletGoals(Row.Goals[2], Toe2, Heel2, Side2);
}

bool IsNearZero(double X) { return std::fabs(X) < 0.001; }

std::string FormatUnitValue(TUnit Units, double Value) {
  return CoordToUnitString(MMToBoardCoord(Value), Units);
}

double ParseUnitValue(const std::string& Text, TUnit Units) {
  auto invalid = [&]() { return EInvalidValue("Invalid String Value \"" + Text + "\""); };
  std::string s = Text;
  bool mm = StripUnitSuffix(s, 255, Units);
  long double v;
  if (!ParseDecimalNumber(s, v)) throw invalid();
  int32_t coord;
  try {
    coord = mm ? MMToBoardCoord(static_cast<double>(v)) : MilsToBoardCoord(static_cast<double>(v));
  } catch (const ECoordRangeError&) {
    throw invalid();
  }
  return CoordToMM(coord);
}
