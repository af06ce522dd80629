// Numeric helpers every package family shares: rounding in extended precision and the
// one number formatter for footprint names and descriptions.
//
// Rounding (all in long double, callers store the result as a double):
//   RoundHalfEven(x)      nearest integer, an exact half to the even integer
//   RoundHalfAway(x)      nearest integer, an exact half away from zero
//   NearestStep(v, s)     nearest(v, s): RoundHalfEven(v / s) * s
//   AwayStep(v, s)        away(v, s):    RoundHalfAway(v / s) * s
//   UpStep(v, s)          up(v, s):      s * ceil(v / s)
//   DownStep(v, s)        down(v, s):    s * floor(v / s)
// Pass steps as long double literals (0.05L).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

long double RoundHalfEven(long double x);
long double RoundHalfAway(long double x);
// Integer results; raise std::range_error when the value does not fit 64 bits.
int64_t RoundHalfEvenToInt(long double x);
int64_t RoundHalfAwayToInt(long double x);

long double NearestStep(long double v, long double s);
long double AwayStep(long double v, long double s);
long double UpStep(long double v, long double s);
long double DownStep(long double v, long double s);

// Fixed notation with Decimals digits after the point ('.' always, no locale). The value is
// rounded from its exact binary value: to the nearest, an exact tie away from zero (so 0.125
// gives "0.13" and 2.675, stored just below, gives "2.67"). A result of zero has no sign.
std::string FormatFixed(long double Value, int Decimals);
// The same from the full decimal expansion of Value: FormatFixed takes this way only near a
// tie or for very large values; the tests hold the two to the same text.
std::string FormatFixedExact(long double Value, int Decimals);

// printf-like formatting of names and descriptions with the rule of FormatFixed.
// Understands %s, %d, %.Nf (N = 0..18), %f (= %.6f) and %%; each directive takes the
// next argument (%d an integer, %f a number, %s text; a number for %d is an error).
// Raises std::invalid_argument for a directive it does not know or a missing argument.
using TFormatArg = std::variant<long long, long double, std::string>;
struct FormatArg {
  TFormatArg V;
  FormatArg(int v) : V(static_cast<long long>(v)) {}
  FormatArg(long v) : V(static_cast<long long>(v)) {}
  FormatArg(long long v) : V(v) {}
  FormatArg(unsigned v) : V(static_cast<long long>(v)) {}
  FormatArg(double v) : V(static_cast<long double>(v)) {}
  FormatArg(float v) : V(static_cast<long double>(v)) {}
  FormatArg(long double v) : V(v) {}
  FormatArg(const char* v) : V(std::string(v)) {}
  FormatArg(std::string v) : V(std::move(v)) {}
  FormatArg(std::string_view v) : V(std::string(v)) {}
};
std::string FormatPattern(std::string_view Format, std::initializer_list<FormatArg> Args);
