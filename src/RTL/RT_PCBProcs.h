// Board units: millimetre and mil values to and from 32-bit board coordinates
// (1/10000 mil), and coordinate texts with the suffixes "mm" and "mil".
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

enum TUnit : int32_t { eMetric = 0, eImperial = 1 };

// Smallest and largest board coordinate.
constexpr int64_t MinBoardCoord = INT32_MIN;
constexpr int64_t MaxBoardCoord = INT32_MAX;

// Raised when a length does not fit a board coordinate (never wrapped silently).
class ECoordRangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};

// Raised for an internal inconsistency (unknown unit and the like).
class EAssertionFailed : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// round(MM * 10000 / 0.0254) in extended precision, ties to even. Raises ECoordRangeError
// for a value that is not finite or does not fit 64 bits.
int64_t MMToCoord(double MM);
// round(Mils * 10000), ties to even; same failure.
int64_t MilsToCoord(double Mils);
// MMToCoord checked against the 32-bit board range (ECoordRangeError outside it).
int32_t MMToBoardCoord(double MM);
int32_t MilsToBoardCoord(double Mils);
inline bool CoordFitsBoard(int64_t C) { return C >= MinBoardCoord && C <= MaxBoardCoord; }

// Coord * 0.0254 / 10000 (resp. Coord / 10000), fraction rounded to the unit's digits.
double CoordToMM(int32_t Coord);
double CoordToMils(int32_t Coord);
// Fixed notation with the unit's digits, trailing zeros cut, then "mm" / "mil".
std::string CoordToMMString(int32_t Coord);
std::string CoordToMilString(int32_t Coord);
std::string CoordToUnitString(int32_t Coord, TUnit Unit);
// S without trailing "0" characters, then without one trailing ".".
std::string TrimTrailingZeros(const std::string& S);
// Upper-cases S (kept within MaxLength) and cuts a "MM" or "MIL" suffix; True means millimetres.
bool StripUnitSuffix(std::string& S, int32_t MaxLength, TUnit DefaultUnit);
// Coordinate text ("1 mm", "25MIL", "2.5") to a coordinate. Coord is 0 and the result False
// for a text it cannot use (empty, starting with a letter, junk after the number, beyond the
// board range); Unit changes only for a valid number.
bool StringToCoord(const std::string& S, int32_t& Coord, TUnit& Unit);

// Reads a whole decimal number: optional sign, digits, optional point and decimals, optional
// exponent; no blanks, '.' as the separator, no locale. False for anything else.
bool ParseDecimalNumber(const std::string& Text, long double& Value);

// Returns the digits held so far for Unit, then stores Digits clamped to the unit's range
// (mil 3..4, mm 3..5). Raises EAssertionFailed("Unexpected Unit") for any other unit.
int32_t SetFractionalDigits(TUnit Unit, int32_t Digits);
int32_t GetFractionalDigits(TUnit Unit);
// The user preference folder followed by "KESTREL.INI"; empty when no folder is known.
std::string GetKestrelIniFileName();
// Reads "FractionalDigits_mm" through the host's "Kestrel" options (5 without a client)
// and sets both unit digits. Run once at module load, after the client is held.
void InitPCBCoordUnits();
