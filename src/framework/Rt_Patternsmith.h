// Value text of the wizard pages' numeric edits, and the fillet-table row builder.
#pragma once
#include <stdexcept>
#include <string>

#include "FootprintGenerator_BaseTypes.h"
#include "RT_PCBProcs.h"

// Raised by ParseUnitValue: "Invalid String Value \"<text as typed>\"" (a longer text than 200
// characters by its start and length).
class EInvalidValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The unit every page passes to the value text routines; always eMetric.
extern TUnit CurrentUnits;

TSolderFilletGoals MakeSolderFilletGoals(double Toe, double Heel, double Side);
void MakeSolderFilletGoals(TSolderFilletGoals& Goals, double Toe, double Heel, double Side);
void BuildFilletsLUTRow(const std::string& Name, TSolderFilletsLUTRow& Row, double Range1Min, double Range1Max,
                        double Range2Min, double Range2Max, double Range3Min, double Range3Max, double Toe0,
                        double Heel0, double Side0, double Toe1, double Heel1, double Side1, double Toe2,
                        double Heel2, double Side2);
bool IsNearZero(double X);  // |X| < 0.001

// Value (mm) as page text on the board grid: "1.27mm", "0.1mm" (or "...mil" in eImperial).
// Raises ECoordRangeError when the value does not fit the board.
std::string FormatUnitValue(TUnit Units, double Value);
// Page text to mm: "1.27", "1.27mm", "50mil"; parsed in extended precision, snapped to the
// board grid and the host's millimetre digits. Bad text, or a value beyond the board range,
// raises EInvalidValue with the text as typed.
double ParseUnitValue(const std::string& Text, TUnit Units);
// Why ParseUnitValue refuses Text, in words to follow a field's caption: "\"abc\" is not a
// number", "\"inf\" is not a finite number", "6000mm is above 1000mm" (a number beyond the
// board, with its unit as typed, else the page's), "\"in\" is not a unit (mm or mil)". Text is
// quoted by at most 200 characters, then its length.
std::string UnreadableValueWords(const std::string& Text);
// The same for a whole number: "\"1.5\" is not a whole number", "99999999999 is too large",
// "-99999999999 is below 0".
std::string UnreadableWholeNumberWords(const std::string& Text);
