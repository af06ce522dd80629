/*
 * Shared helpers for footprint generation: a range test where a zero bound means no bound,
 * rounding to a step, layer-number tests, a segment intersection test, and loading bitmaps from
 * the module's resources, which LoadImageFromResource uses to fill an image.
 */
#include "FootprintUtilities.h"

#include <cmath>
#include <memory>

#include "PatternMath.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/Resources.h"

// The module's resource store (embedded at build time by the user-interface library).
vcl::TResourceModule* ModuleResources();

// A bound within 1e-12 of zero counts as absent; Min is inclusive, Max exclusive: InRange(5, 0, 5)
// is true for Min but false for Max, InRange(5, 0, 0) is true.
bool InRange(double Value, double Min, double Max) {
  const bool noMin = std::fabs(Min) <= 1e-12;
  const bool noMax = std::fabs(Max) <= 1e-12;
  return (noMin || Min <= Value) && (noMax || Value < Max);
}

long double RoundDownToMultiple(long double Value, long double Step) { return DownStep(Value, Step); }
long double RoundUpToMultiple(long double Value, long double Step) { return UpStep(Value, Step); }

bool IsDrawingLayer(uint8_t Layer) { return Layer >= 57 && Layer <= 72; }
bool IsComponentBodyLayer(uint8_t Layer) { return Layer >= 57 && Layer <= 72; }

bool SegmentIntersection(double& X, double& Y, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                         double X4, double Y4) {
  X = 0;
  Y = 0;
  // d is the cross product of the two directions; near-parallel segments return false with X and Y
  // at 0. Example (0,0)-(2,2) against (0,2)-(2,0): d = -8, t = u = 0.5, point (1,1).
  const long double d = (static_cast<long double>(X2) - X1) * (static_cast<long double>(Y4) - Y3) -
                        (static_cast<long double>(Y2) - Y1) * (static_cast<long double>(X4) - X3);
  if (std::fabs(d) <= 0.001L) return false;
  const long double t = ((static_cast<long double>(Y1) - Y3) * (static_cast<long double>(X4) - X3) -
                         (static_cast<long double>(X1) - X3) * (static_cast<long double>(Y4) - Y3)) /
                        d;
  const long double u = ((static_cast<long double>(Y1) - Y3) * (static_cast<long double>(X2) - X1) -
                         (static_cast<long double>(X1) - X3) * (static_cast<long double>(Y2) - Y1)) /
                        d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  X = static_cast<double>(X1 + t * (static_cast<long double>(X2) - X1));
  Y = static_cast<double>(Y1 + t * (static_cast<long double>(Y2) - Y1));
  return true;
}

vcl::TBitmap* LoadBitmapResource(const std::string& Name) {
  vcl::TResourceModule* module = ModuleResources();
  if (!module || !module->Find(Name, vcl::RT_BITMAP)) return nullptr;
  vcl::TResourceStream stream(module, Name, vcl::RT_BITMAP);
  // The caller owns the returned bitmap; unique_ptr frees it if LoadFromStream raises.
  auto bitmap = std::make_unique<vcl::TBitmap>();
  bitmap->LoadFromStream(stream);
  return bitmap.release();
}

void LoadImageFromResource(vcl::TImage* Image, const std::string& Name) {
  if (!Image) return;
  std::unique_ptr<vcl::TBitmap> bitmap(LoadBitmapResource(Name));
  // A missing resource clears the picture instead of leaving the previous one.
  if (bitmap)
    Image->Picture().Assign(bitmap.get());
  else
    Image->Picture().SetGraphic(nullptr);
}
