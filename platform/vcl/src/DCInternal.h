// Pixel helpers shared by the device context sources.
#pragma once
#include <cairo.h>

#include <cstdint>

#include "vcl/Graphics.h"

namespace vcl::detail {

inline uint32_t OpaqueARGB(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ARGBToColorRef(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
// Black or white by intensity, as a one-bit surface stores it.
inline COLORREF MonoMap(COLORREF c) {
  return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) >= 128 * 100 ? 0xFFFFFF : 0;
}
// A ternary raster operation (the operation index, 0..255) applied bitwise.
inline uint32_t Rop3(uint8_t op, uint32_t P, uint32_t S, uint32_t D) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(op & (1u << i))) continue;
    uint32_t p = (i & 4) ? P : ~P, s = (i & 2) ? S : ~S, d = (i & 1) ? D : ~D;
    r |= p & s & d;
  }
  return r;
}
inline bool RopUsesSource(uint8_t op) { return ((op >> 2) & 0x33) != (op & 0x33); }
inline void SetSourceColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

}  // namespace vcl::detail
