#include "PatternMath.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "RT_X87.h"

long double RoundHalfEven(long double x) {
  if (!std::isfinite(x)) return x;
#ifdef RT_HAVE_X87
  // While the unit rounds to the nearest, a tie to even, it rounds as the code below does.
  if (X87RoundsToNearest()) {
    const long double r = X87Round(x);
    // A zero result is +0 unless x itself is a zero, as below.
    return r != 0 ? r : (x == 0 ? x : 0.0L);
  }
#endif
  long double fl = std::floor(x);
  long double d = x - fl;  // exact
  if (d < 0.5L) return fl;
  if (d > 0.5L) return fl + 1;
  return std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
}

long double RoundHalfAway(long double x) { return std::round(x); }

// r is a whole number.
static int64_t ToInt(long double r) {
  if (!std::isfinite(r) || r >= 9223372036854775807.0L || r < -9223372036854775807.0L)
    throw std::range_error("Number too large for an integer");
#ifdef RT_HAVE_X87
  if (X87RoundsToNearest()) return X87RoundToInt(r);
#endif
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

std::string FormatFixedExact(long double Value, int Decimals) {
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

namespace {

constexpr long double Pow10L[19] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
constexpr uint64_t Pow10U[19] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL};

// Appends Value with Decimals digits when the rounding is certain without the exact decimal
// expansion; false (nothing appended) otherwise. |Value| * 10^Decimals is formed with one
// rounding (10^Decimals is exact in long double), so it is off the exact product by at most
// 2^-64 of itself; a fraction further than twice that from one half rounds the same way as the
// exact product, whatever its tie rule. Larger products and near-ties go the exact way.
bool AppendFixedFast(std::string& Out, long double Value, int Decimals) {
  if (!(Decimals >= 0 && Decimals <= 18)) return false;
  const long double a = std::fabs(Value);
  const long double s = a * Pow10L[Decimals];
  if (!(s < 9.2e18L)) return false;  // also NaN and infinity
  const uint64_t whole = static_cast<uint64_t>(s);                // truncates
  const long double frac = s - static_cast<long double>(whole);  // exact
  const long double margin = s * 0x1p-62L + 0x1p-70L;
  if (std::fabs(frac - 0.5L) <= margin) return false;
  const uint64_t n = frac > 0.5L ? whole + 1 : whole;
  char buf[48];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t q = n;
  if (Decimals > 0) {
    uint64_t f = q % Pow10U[Decimals];
    q /= Pow10U[Decimals];
    for (int i = 0; i < Decimals; ++i) {
      *--p = static_cast<char>('0' + f % 10);
      f /= 10;
    }
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  if (n != 0 && std::signbit(Value)) *--p = '-';  // a result of zero has no sign
  Out.append(p, end);
  return true;
}

void AppendFixed(std::string& Out, long double Value, int Decimals) {
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 18) Decimals = 18;
  if (std::isfinite(Value) && AppendFixedFast(Out, Value, Decimals)) return;
  Out += FormatFixedExact(Value, Decimals);
}

}  // namespace

std::string FormatFixed(long double Value, int Decimals) {
  std::string s;
  AppendFixed(s, Value, Decimals);
  return s;
}

std::string FormatPattern(std::string_view Format, std::initializer_list<FormatArg> Args) {
  std::string out;
  out.reserve(Format.size() + 48);
  auto arg = Args.begin();
  auto next = [&]() -> const TFormatArg& {
    if (arg == Args.end()) throw std::invalid_argument("Missing argument for format \"" + std::string(Format) + "\"");
    return (arg++)->V;
  };
  for (size_t i = 0; i < Format.size(); ++i) {
    char c = Format[i];
    if (c != '%') {
      const size_t next = std::min(Format.find('%', i), Format.size());  // the plain run at once
      out.append(Format.data() + i, next - i);
      i = next - 1;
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
      if (auto p = std::get_if<long double>(&a)) AppendFixed(out, *p, decimals);
      else if (auto q = std::get_if<long long>(&a)) AppendFixed(out, static_cast<long double>(*q), decimals);
      else throw std::invalid_argument("Number expected for %f");
    } else {
      throw std::invalid_argument("Bad format \"" + std::string(Format) + "\"");
    }
  }
  return out;
}
