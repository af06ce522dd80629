/*
 * Converts page values between millimetres, board coordinates and unit text, and puts into words
 * why a text will not read. ParseUnitValue and FormatUnitValue both pass through the board
 * coordinate, so values come back snapped to the grid. The word routines rebuild the reading with
 * Trimmed and NumberPrefix to tell apart a missing number, a stray blank, an unknown unit and a
 * number out of range.
 */
#include "Rt_Patternsmith.h"

#include <algorithm>
#include <cmath>

#include "PackageCheck.h"
#include "vcl/SysUtils.h"

// UnreadableValueWords reads this to name the unit of a bare number: "mil" only when eImperial,
// else "mm".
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

// Ranges are copied as given; the three goal triples go to Goals[0], Goals[1] and Goals[2] in
// argument order.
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
  // Going through the board coordinate first makes the text show the value as the grid holds it,
  // not as passed.
  return CoordToUnitString(MMToBoardCoord(Value), Units);
}

double ParseUnitValue(const std::string& Text, TUnit Units) {
  auto invalid = [&]() { return EInvalidValue("Invalid String Value " + vcl::QuotedText(Text, 200)); };
  std::string s = Text;
  // s loses its unit suffix here, and mm decides which conversion below reads the number.
  bool mm = StripUnitSuffix(s, 255, Units);
  long double v;
  if (!ParseDecimalNumber(s, v)) throw invalid();
  int32_t coord;
  try {
    coord = mm ? MMToBoardCoord(static_cast<double>(v)) : MilsToBoardCoord(static_cast<double>(v));
  } catch (const ECoordRangeError&) {
    // A range error becomes EInvalidValue, so callers catch one type for every refused text.
    throw invalid();
  }
  return CoordToMM(coord);
}

namespace {

// Typed text as a refusal quotes it: at most 200 characters, then its length.
constexpr size_t MostQuoted = 200;
std::string Quoted(const std::string& Text) { return vcl::QuotedText(Text, MostQuoted); }

// A number as typed, unquoted; one too long to say whole is quoted by the same rule.
std::string AsTyped(const std::string& Number) {
  return Number.size() <= MostQuoted ? Number : vcl::QuotedText(Number, MostQuoted);
}

std::string Trimmed(const std::string& Text) {
  size_t b = 0, e = Text.size();
  while (b < e && (Text[b] == ' ' || Text[b] == '\t')) ++b;
  while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '\t')) --e;
  return Text.substr(b, e - b);
}

// Length of the decimal number Text starts with (sign, digits, point, exponent); 0 for none.
size_t NumberPrefix(const std::string& Text) {
  size_t i = 0, digits = 0;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) ++i;
  while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') ++i, ++digits;
  if (i < Text.size() && Text[i] == '.') {
    ++i;
    while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') ++i, ++digits;
  }
  // A sign or point with no digit is no number: "-", "." and "+." give 0, while ".5" gives 2.
  if (digits == 0) return 0;
  // The exponent counts only with at least one digit: "1e+5" gives 4, and "1e" gives 1, which
  // leaves "e" to the caller as trailing text.
  if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
    size_t j = i + 1;
    if (j < Text.size() && (Text[j] == '+' || Text[j] == '-')) ++j;
    size_t ed = 0;
    while (j < Text.size() && Text[j] >= '0' && Text[j] <= '9') ++j, ++ed;
    if (ed > 0) i = j;
  }
  return i;
}

// The words for a text that names no number at all, or nothing.
bool NoNumberWords(const std::string& Text, std::string& Words) {
  const std::string t = Trimmed(Text);
  if (t.empty()) {
    Words = "no value is given";
    return true;
  }
  std::string core = vcl::LowerCase(t);
  if (!core.empty() && (core[0] == '+' || core[0] == '-')) core.erase(0, 1);
  if (core == "nan") {
    Words = Quoted(Text) + " is not a number";
    return true;
  }
  if (core == "inf" || core == "infinity") {
    Words = Quoted(Text) + " is not a finite number";
    return true;
  }
  // NumberPrefix judges the sign itself, on the trimmed text. Returning false leaves Words
  // untouched and means a number starts the text.
  if (NumberPrefix(t) == 0) {
    Words = Quoted(Text) + " is not a number";
    return true;
  }
  return false;
}

std::string TooLargeWords(const std::string& Number) {
  // Number is never empty, because callers pass only texts that NoNumberWords let through. A
  // leading '-' chooses the below-0 words.
  return AsTyped(Number) + (Number[0] == '-' ? " is below 0" : " is too large");
}

// A length that reads but lies beyond the board: as typed, with the unit typed or the page's,
// against the largest length any page takes (the board holds a little more). Typed: the text,
// quoted instead where it is too long to say whole.
std::string BeyondBoardWords(const std::string& Number, const std::string& Unit, const std::string& Typed) {
  const std::string Limit = TPackageCheck::LengthText(TPackageCheck::LargestLength);
  // The number and unit are said unquoted when together they fit in 200 characters; otherwise the
  // whole typed text is quoted.
  const std::string Said = Number.size() + Unit.size() <= MostQuoted ? Number + Unit : Quoted(Typed);
  return Said + (Number[0] == '-' ? " is below -" + Limit : " is above " + Limit);
}

}  // namespace

std::string UnreadableValueWords(const std::string& Text) {
  std::string words;
  if (NoNumberWords(Text, words)) return words;
  const std::string t = Trimmed(Text);
  const size_t n = NumberPrefix(t);
  const std::string after = t.substr(n);
  const std::string rest = Trimmed(after);
  // t is trimmed, so Text fails to begin with t exactly when blanks come before the number;
  // trailing blanks do not count here.
  const bool leadingBlank = Text.compare(0, t.size(), t) != 0;
  if (!rest.empty()) {
    const std::string unit = vcl::LowerCase(rest);
    if (unit == "mm" || unit == "mil") {
      // rest differs from after when blanks sit around the unit, as in "5 mm". The unit is matched
      // in any case but said as typed.
      if (rest != after) return Quoted(Text) + " has a blank between the number and its unit";
      if (leadingBlank) return Quoted(Text) + " holds blanks";
      return BeyondBoardWords(t.substr(0, n), rest, t);
    }
    const bool letters = std::all_of(rest.begin(), rest.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (letters) return Quoted(rest) + " is not a unit (mm or mil)";
    return Quoted(Text) + " is not a number";
  }
  // With nothing after the number, t is the number alone, so any difference in length is blanks
  // around it: " 5" holds blanks.
  if (n != Text.size()) return Quoted(Text) + " holds blanks";
  // The number reads: it lies beyond what a board holds.
  return BeyondBoardWords(t, CurrentUnits == eImperial ? "mil" : "mm", t);
}

std::string UnreadableWholeNumberWords(const std::string& Text) {
  std::string words;
  if (NoNumberWords(Text, words)) return words;
  const std::string t = Trimmed(Text);
  const size_t n = NumberPrefix(t);
  // "1.5" and "1e3" fail digitsOnly: NumberPrefix covers them whole, but they hold characters
  // other than digits.
  const bool digitsOnly = n == t.size() && std::all_of(t.begin() + ((t[0] == '+' || t[0] == '-') ? 1 : 0), t.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
  // Only a plain or signed digit string with no blanks is taken as out of range; " 5" and "1.5"
  // are called not whole.
  if (digitsOnly && n == Text.size()) return TooLargeWords(t);
  return Quoted(Text) + " is not a whole number";
}
