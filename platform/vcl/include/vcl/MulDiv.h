// MulDiv as the platform defines it: (A x B) / C with a 64-bit intermediate, rounded to the
// nearest integer with halves away from zero; -1 for a zero divisor or a result that does not
// fit 32 bits. It never divides by zero.
#pragma once
#include <cstdint>

namespace vcl {

inline int MulDiv(int A, int B, int C) {
  if (C == 0) return -1;
  const int64_t p = static_cast<int64_t>(A) * static_cast<int64_t>(B);
  const int64_t c = C;
  int64_t q = p / c;
  const int64_t r = p % c;
  const int64_t ar = r < 0 ? -r : r, ac = c < 0 ? -c : c;
  if (2 * ar >= ac) q += ((p < 0) != (c < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

}  // namespace vcl
