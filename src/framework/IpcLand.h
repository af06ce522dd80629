// The IPC land equations before rounding, in extended precision. Each family keeps only its
// choice of rounding step and mode, applied to what these give:
//   Z = OuterMin + 2 Goal + Tol(C)     outer extent of the lands (toe side of a gull wing)
//   G = Smax     - 2 Goal - Tol(CS)    gap between the lands (heel side)
//   X = WidthMin + 2 Goal + Tol(CB)    land width (side goal)
// where Tol(C) = sqrt(C^2 + F^2 + P^2) adds the component tolerance to the fabrication (F)
// and placement (P) tolerances. Which goal sets Z and which G is the family's choice (the
// J-lead and two-terminal families take the heel goal for Z).
#pragma once
#include <cmath>

inline long double IpcTolerance(long double C, long double F, long double P) {
  return std::sqrt(C * C + F * F + P * P);
}

inline long double IpcLandZ(long double OuterMin, long double Goal, long double C, long double F, long double P) {
  return OuterMin + 2.0L * Goal + IpcTolerance(C, F, P);
}

inline long double IpcLandG(long double Smax, long double Goal, long double CS, long double F, long double P) {
  return Smax - 2.0L * Goal - IpcTolerance(CS, F, P);
}

inline long double IpcLandX(long double WidthMin, long double Goal, long double CB, long double F, long double P) {
  return WidthMin + 2.0L * Goal + IpcTolerance(CB, F, P);
}
