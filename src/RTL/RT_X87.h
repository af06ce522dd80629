// Rounding by the x87 unit itself: long double arithmetic runs there, and its own rounding
// instructions spare the control-word switches of floor and of the truncating conversion.
#pragma once
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define RT_HAVE_X87 1

// True while the unit rounds to the nearest, a tie to even (its default).
inline bool X87RoundsToNearest() {
  unsigned short cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return (cw & 0x0C00) == 0;
}

// x rounded to a whole number in the unit's current rounding mode.
inline long double X87Round(long double x) {
  long double r;
  __asm__("frndint" : "=t"(r) : "0"(x));
  return r;
}

// x rounded to an integer in the unit's current rounding mode; x must fit.
inline int64_t X87RoundToInt(long double x) {
  int64_t r;
  __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
}
#endif
