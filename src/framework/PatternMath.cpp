#include "PatternMath.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

long double RoundHalfEven(long double x) {
  if (!std::isfinite(x)) return x;
  long double fl = std::floor(x);
  long double d = x - fl;  // exact
  if (d < 0.5L) return fl;
  if (d > 0.5L) return fl + 1;
  return std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
}

long double RoundHalfAway(long double x) { return std::round(x); }

static int64_t ToInt(long double r) {
  if (!std::isfinite(r) || r >= 9223372036854775807.0L || r < -9223372036854775807.0L)
    throw std::range_error("Number too large for an integer");
  return static_cast<int64_t>(r);
}

int64_t RoundHalfEvenToInt(long double x) { return ToInt(RoundHalfEven(x)); }
int64_t RoundHalfAwayToInt(long double x) { return ToInt(RoundHalfAway(x)); }

long double NearestStep(long double v, long double s) { return RoundHalfEven(v / s) * s; }
long double AwayStep(long double v, long double s) { return RoundHalfAway(v / s) * s; }
long double UpStep(long double v, long double s) { return s * std::ceil(v / s); }
long double DownStep(long double v, long double s) { return s * std::floor(v / s); }

namespace {

// True when Value lies exactly halfway between two multiples of 10^-Decimals.
// Value = M * 2^E with M a 64-bit integer; 2 * Value * 10^Decimals = M * 5^D * 2^(E+D+1) is an
// odd integer exactly when the power of two in M cancels the rest of the exponent.
bool IsExactTie(long double Value, int Decimals) {
  if (Value == 0 || !std::isfinite(Value)) return false;
  int e = 0;
  long double f = std::frexp(std::fabs(Value), &e);  // f in [0.5, 1)
  unsigned long long m = static_cast<unsigned long long>(std::ldexp(f, 64));
  int exp2 = e - 64;
  return __builtin_ctzll(m) + exp2 + Decimals + 1 == 0;
}

std::string ToFixed(long double v, int decimals) {
  char buf[4096];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) throw std::range_error("Number too large to format");
  return std::string(buf, r.ptr);
}

}  // namespace

std::string FormatFixed(long double Value, int Decimals) {
  if (!std::isfinite(Value)) throw std::invalid_argument("Number cannot be formatted");
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 18) Decimals = 18;
  long double v = Value;
  if (IsExactTie(v, Decimals))
    v = std::nextafter(v, v > 0 ? std::numeric_limits<long double>::infinity()
                                : -std::numeric_limits<long double>::infinity());
  std::string s = ToFixed(v, Decimals);  // exact value rounded to nearest
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string FormatPattern(std::string_view Format, std::initializer_list<FormatArg> Args) {
  std::string out;
  auto arg = Args.begin();
  auto next = [&]() -> const TFormatArg& {
    if (arg == Args.end()) throw std::invalid_argument("Missing argument for format \"" + std::string(Format) + "\"");
    return (arg++)->V;
  };
  for (size_t i = 0; i < Format.size(); ++i) {
    char c = Format[i];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (++i >= Format.size()) throw std::invalid_argument("Bad format \"" + std::string(Format) + "\"");
    c = Format[i];
    if (c == '%') {
      out.push_back('%');
    } else if (c == 's') {
      const auto& a = next();
      if (auto p = std::get_if<std::string>(&a)) out += *p;
      else throw std::invalid_argument("Text expected for %s");
    } else if (c == 'd') {
      const auto& a = next();
      if (auto p = std::get_if<long long>(&a)) out += std::to_string(*p);
      else throw std::invalid_argument("Integer expected for %d");
    } else if (c == 'f' || c == '.') {
      int decimals = 6;
      if (c == '.') {
        decimals = 0;
        size_t digits = 0;
        while (++i < Format.size() && Format[i] >= '0' && Format[i] <= '9' && digits < 2)
          decimals = decimals * 10 + (Format[i] - '0'), ++digits;
        if (i >= Format.size() || Format[i] != 'f' || digits == 0 || decimals > 18)
          throw std::invalid_argument("Bad format \"" + std::string(Format) + "\"");
      }
      const auto& a = next();
      if (auto p = std::get_if<long double>(&a)) out += FormatFixed(*p, decimals);
      else if (auto q = std::get_if<long long>(&a)) out += FormatFixed(static_cast<long double>(*q), decimals);
      else throw std::invalid_argument("Number expected for %f");
    } else {
      throw std::invalid_argument("Bad format \"" + std::string(Format) + "\"");
    }
  }
  return out;
}
