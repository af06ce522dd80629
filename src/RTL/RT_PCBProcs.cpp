/*
 * Converts lengths in millimetres or mils to integer coordinates of 10000 per mil and back, and
 * parses and formats them as text. Inbound conversions work in long double and round ties to even.
 * Values outside the 64-bit or board range raise ECoordRangeError, which the text parser turns
 * into false. Outbound values round to a digit count per unit, held in two globals set by
 * SetFractionalDigits. A static object sets those from the host's options when the library loads.
 */
#include "RT_PCBProcs.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "RT_ClientServerInterface.h"
#include "ClientProcs.h"
#include "Rt_Util.h"
#include "RT_X87.h"

namespace {

// Digits shown after the point for one unit, and 10 to that power; SetFractionalDigits keeps the
// two in step.
struct TDigits {
  int32_t Digits;
  int64_t Multiplier;
};
TDigits g_MilDigits{3, 1000};
TDigits g_MMDigits{5, 100000};

int64_t Pow10(int32_t n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
long double RoundTiesEven(long double x) {
  long double fl = std::floor(x);
  long double d = x - fl;
  if (d < 0.5L) return fl;
  if (d > 0.5L) return fl + 1;
  return std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
}

// Refuses non-finite values and magnitudes near the int64 limit (about 9.22e18) before the
// conversion could overflow.
int64_t ToCoord64(long double v, const char* what) {
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18L) throw ECoordRangeError(std::string(what) + " out of range");
  // The default rounding mode rounds ties to even, as RoundTiesEven does, in one instruction.
#ifdef RT_HAVE_X87
  return X87RoundToInt(v);  // what llrintl does, without the call
#else
  return static_cast<int64_t>(llrintl(v));
#endif
}

// Only the fraction is scaled and rounded, so the integer part keeps its precision: 1.2345678 with
// M = 100000 gives 1 + 23457/100000.
double RoundToDigits(double v, int64_t M) {
  long double t = std::trunc(static_cast<long double>(v));
  long double f = static_cast<long double>(v) - t;
  return static_cast<double>(t + RoundTiesEven(f * M) / M);
}

// Falls back to "0" when the text does not fit the buffer.
std::string Fixed(double v, int32_t digits) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, digits);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

// Built once; parsing with it takes '.' as the decimal point whatever locale the host has set.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

// One mil is 0.0254 mm and 10000 units, so 1 mm gives 10000 / 0.0254 ≈ 393700.79, which rounds to
// 393701.
int64_t MMToCoord(double MM) { return ToCoord64(static_cast<long double>(MM) * 10000.0L / 0.0254L, "Length"); }
int64_t MilsToCoord(double Mils) { return ToCoord64(static_cast<long double>(Mils) * 10000.0L, "Length"); }

static int32_t CheckBoard(int64_t c, double v, const char* unit) {
  if (!CoordFitsBoard(c)) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    throw ECoordRangeError("Value " + std::string(buf, r.ptr) + unit + " lies outside the board coordinate range");
  }
  return static_cast<int32_t>(c);
}

// A value too large even for 64 bits becomes INT64_MAX, so it reaches the board check and its
// message like any other value.
int32_t MMToBoardCoord(double MM) {
  if (!std::isfinite(MM)) throw ECoordRangeError("Value is not a number");
  int64_t c;
  try {
    c = MMToCoord(MM);
  } catch (const ECoordRangeError&) {
    c = INT64_MAX;
  }
  return CheckBoard(c, MM, "mm");
}

int32_t MilsToBoardCoord(double Mils) {
  if (!std::isfinite(Mils)) throw ECoordRangeError("Value is not a number");
  int64_t c;
  try {
    c = MilsToCoord(Mils);
  } catch (const ECoordRangeError&) {
    c = INT64_MAX;
  }
  return CheckBoard(c, Mils, "mil");
}

// 393701 gives about 1.0000005 mm, which rounds at 5 digits to 1.0.
double CoordToMM(int32_t Coord) {
  double v = static_cast<double>(static_cast<long double>(Coord) * 0.0254L / 10000.0L);
  return RoundToDigits(v, g_MMDigits.Multiplier);
}

double CoordToMils(int32_t Coord) {
  double v = static_cast<double>(static_cast<long double>(Coord) / 10000.0L);
  return RoundToDigits(v, g_MilDigits.Multiplier);
}

// Meant for Fixed's output, which always has a point because the digit count is at least 3:
// "1.50000" gives "1.5", "2.000" gives "2".
std::string TrimTrailingZeros(const std::string& S) {
  std::string r = S;
  while (!r.empty() && r.back() == '0') r.pop_back();
  if (!r.empty() && r.back() == '.') r.pop_back();
  return r;
}

std::string CoordToMMString(int32_t Coord) {
  return TrimTrailingZeros(Fixed(CoordToMM(Coord), g_MMDigits.Digits)) + "mm";
}

std::string CoordToMilString(int32_t Coord) {
  return TrimTrailingZeros(Fixed(CoordToMils(Coord), g_MilDigits.Digits)) + "mil";
}

std::string CoordToUnitString(int32_t Coord, TUnit Unit) {
  return Unit == eImperial ? CoordToMilString(Coord) : CoordToMMString(Coord);
}

// Uppercases in place and cuts at the first "MM", else at "MIL", returning whether the text is
// metric; with neither, the default unit decides. A negative MaxLength cuts nothing. "12.5mil"
// gives "12.5" and false.
bool StripUnitSuffix(std::string& S, int32_t MaxLength, TUnit DefaultUnit) {
  if (MaxLength >= 0 && S.size() > static_cast<size_t>(MaxLength)) S.resize(static_cast<size_t>(MaxLength));
  for (char& c : S)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (auto p = S.find("MM"); p != std::string::npos) {
    S.resize(p);
    return true;
  }
  if (auto p = S.find("MIL"); p != std::string::npos) {
    S.resize(p);
    return false;
  }
  return DefaultUnit == eMetric;
}

// The whole text must be sign, digits, optional point and fraction, then optional exponent, before
// strtold sees it. This refuses hex, "inf", "nan" and extra text. One digit on either side of the
// point is enough: "5." and ".5" pass, "." fails.
bool ParseDecimalNumber(const std::string& Text, long double& Value) {
  Value = 0;
  std::string_view s(Text);
  if (s.empty() || s.size() > 255) return false;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t ed = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ed;
    if (ed == 0) return false;
  }
  if (i != s.size()) return false;
  char* end = nullptr;
  long double v = strtold_l(Text.c_str(), &end, CLocale());
  if (end != Text.c_str() + Text.size() || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

// Drops every space and tab, then refuses text starting with a letter. The unit found, or Unit as
// the default, chooses mm or mil. Coord and Unit are set only on success: " 10 mm" gives 393701
// and eMetric.
bool StringToCoord(const std::string& S, int32_t& Coord, TUnit& Unit) {
  Coord = 0;
  std::string t;
  t.reserve(S.size());
  for (char c : S)
    if (c != ' ' && c != '\t') t.push_back(c);
  if (t.empty()) return false;
  if ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z')) return false;
  bool mm = StripUnitSuffix(t, 255, Unit);
  long double v;
  if (!ParseDecimalNumber(t, v)) return false;
  try {
    int32_t c = mm ? MMToBoardCoord(static_cast<double>(v)) : MilsToBoardCoord(static_cast<double>(v));
    Coord = c;
    Unit = mm ? eMetric : eImperial;
    return true;
  } catch (const ECoordRangeError&) {
    return false;
  }
}

// Clamps to 3..4 for mils and 3..5 for mm and returns the previous count; asking 7 for mm sets 5
// and a multiplier of 100000.
int32_t SetFractionalDigits(TUnit Unit, int32_t Digits) {
  TDigits* d;
  int32_t lo, hi;
  switch (Unit) {
    case eImperial: d = &g_MilDigits, lo = 3, hi = 4; break;
    case eMetric: d = &g_MMDigits, lo = 3, hi = 5; break;
    default: throw EAssertionFailed("Unexpected Unit");
  }
  int32_t old = d->Digits;
  d->Digits = Digits < lo ? lo : (Digits > hi ? hi : Digits);
  d->Multiplier = Pow10(d->Digits);
  return old;
}

int32_t GetFractionalDigits(TUnit Unit) {
  switch (Unit) {
    case eImperial: return g_MilDigits.Digits;
    case eMetric: return g_MMDigits.Digits;
    default: throw EAssertionFailed("Unexpected Unit");
  }
}

std::string GetKestrelIniFileName() {
  std::string folder = GetUserPreferenceFolder();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder + "KESTREL.INI";
}

// Mils always get 3 digits. Millimetres default to 5 and take the editor's FractionalDigits_mm
// when the host gives an options reader; SetFractionalDigits then clamps that value.
void InitPCBCoordUnits() {
  int32_t mmDigits = 5;
  if (auto client = GetClient()) {
    IPtr<IOptionsManager> manager;
    OleCheck(client->GetOptionsManager(manager.put()), "GetOptionsManager");
    if (manager) {
      std::string ini = GetKestrelIniFileName();
      IPtr<IOptionsReader> reader;
      OleCheck(manager->GetOptionsReader("Kestrel", ini.empty() ? nullptr : ini.c_str(), reader.put()),
               "GetOptionsReader");
      if (reader) OleCheck(reader->ReadInteger("SystemOptions", "FractionalDigits_mm", mmDigits, &mmDigits));
    }
  }
  SetFractionalDigits(eImperial, 3);
  SetFractionalDigits(eMetric, mmDigits);
}

namespace {
// At load: the host's client is taken from its export (the holder may not have it yet), then
// the editor's millimetre digits are read. A host failure here keeps the defaults.
struct TPCBUnitsStartup {
  TPCBUnitsStartup() {
    try {
      if (!GetClient()) {
        LoadClientAPI();
        IPtr<IClient> c;
        GetClientInterface(c);
        if (c) SetClient(c.get());
      }
      InitPCBCoordUnits();
    } catch (...) {
      SetFractionalDigits(eImperial, 3);
      SetFractionalDigits(eMetric, 5);
    }
  }
} PCBUnitsStartup;
}  // namespace
