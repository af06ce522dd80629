// Small helpers of the families: ranges, grid rounding, layer tests, segment crossing.
#pragma once
#include <cstdint>
#include <string>

namespace vcl {
class TBitmap;
class TImage;
}

// (Min is zero or Min <= Value) and (Max is zero or Value < Max); zero: |bound| <= 1e-12.
bool InRange(double Value, double Min, double Max);
// Step * floor(Value / Step) and Step * ceil(Value / Step), in extended precision.
long double RoundDownToMultiple(long double Value, long double Step);
long double RoundUpToMultiple(long double Value, long double Step);
// Mechanical layers 1..16 (legacy 57..72).
bool IsDrawingLayer(uint8_t Layer);
bool IsComponentBodyLayer(uint8_t Layer);
// Crossing of (X1,Y1)-(X2,Y2) with (X3,Y3)-(X4,Y4); X = Y = 0 and False when they do not cross.
bool SegmentIntersection(double& X, double& Y, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                         double X4, double Y4);
// A new bitmap of the module's bitmap resource Name (the caller frees it); none when the
// module has no such resource.
vcl::TBitmap* LoadBitmapResource(const std::string& Name);
// The image shows the bitmap resource Name (copied in); it is emptied when the module has
// no such resource.
void LoadImageFromResource(vcl::TImage* Image, const std::string& Name);
