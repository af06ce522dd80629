// What the quad families (QFP, BQFP, CQFP, PLCC) share: a canvas that also draws polylines,
// the walk that places four rows of pads counter-clockwise, the pad-count checks made before
// anything is drawn, and the small drawing helpers of their outlines.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "FamilyTemplate.h"
#include "PCBProcs.h"

// A footprint canvas that can also draw an open polyline (one track from each point to the
// next; fewer than two points draw nothing).
class TQuadCanvas : public TFootprintCanvas {
 public:
  virtual void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) = 0;
};

// Draws into a library component.
class TQuadComponentCanvas : public TQuadCanvas {
 public:
  explicit TQuadComponentCanvas(IPtr<IPCB_LibComponent> Component) : Component_(Component), Inner_(Component) {}
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    Inner_.Pad(Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
  }
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override {
    Inner_.Via(FlagA, FlagB, X, Y, Size, Layer, HoleSize);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Inner_.Track(Layer, X1, Y1, X2, Y2, Width);
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Inner_.Rectangle(Layer, X1, Y1, X2, Y2, Width);
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override {
    Inner_.Cross(Layer, X, Y, Size, Width);
  }
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override {
    Inner_.Arc(Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
  }
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override {
    Inner_.Body(Points, StandoffHeight, OverallHeight, Side, Layer);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;

 private:
  IPtr<IPCB_LibComponent> Component_;
  TComponentCanvas Inner_;
};

// Refuses the first length that does not fit a board coordinate (EFootprintBuildError).
class TQuadRangeCheck : public TQuadCanvas {
 public:
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    Inner_.Pad(Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
  }
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override {
    Inner_.Via(FlagA, FlagB, X, Y, Size, Layer, HoleSize);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Inner_.Track(Layer, X1, Y1, X2, Y2, Width);
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Inner_.Rectangle(Layer, X1, Y1, X2, Y2, Width);
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override {
    Inner_.Cross(Layer, X, Y, Size, Width);
  }
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override {
    Inner_.Arc(Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
  }
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override {
    Inner_.Body(Points, StandoffHeight, OverallHeight, Side, Layer);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;

 private:
  TBoardRangeCheck Inner_;
};

// Runs Draw on the range check, then on the component: a refused footprint draws nothing.
void DrawQuadChecked(const IPtr<IPCB_LibComponent>& Component, const std::function<void(TQuadCanvas&)>& Draw);

// ---------------------------------------------------------------- pad walk

// Four pad rows walked counter-clockwise: left column (top to bottom), bottom row (left to
// right), right column (bottom to top), top row (right to left). Side order 0..3.
struct TQuadPadWalk {
  std::array<int64_t, 4> PerSide{};  // pads on the left, bottom, right and top side
  int64_t Total = 0;                 // pads of the whole walk (the package's lead count)
  int64_t FirstPin = 1;              // designator of the first pad (top of the left column)
  float CentreX = 0, CentreY = 0;
  float C1 = 0;  // centre distance of the left and right columns
  float C2 = 0;  // centre distance of the top and bottom rows
  float Pitch = 0;
  float PadX = 0, PadY = 0;
  uint8_t Shape = 1;
};

// Refuses a walk that would not place each of its Total designators exactly once: a count
// below one, a negative side, sides that do not add up to Total, more pads (Extra: the
// thermal land) than a footprint may hold.
void CheckQuadPadWalk(const TQuadPadWalk& Walk, int64_t Extra = 0);

// Refuses a lead count of a square package that its four equal sides cannot hold.
void CheckSquareLeadCount(int64_t Leads);

// Places the pads on layer 1 (rotation 90 on the columns, 0 on the rows, no hole); OnPin1 runs
// right after the pad with designator 1, with its centre.
void PlaceQuadPads(TQuadCanvas& Canvas, const TQuadPadWalk& Walk,
                   const std::function<void(float X, float Y)>& OnPin1);

// The small dot beside pad 1 on the top overlay: 0.3 mm beyond the pad's upper edge at
// HalfExtent above the pad centre.
void PlacePin1Dot(TQuadCanvas& Canvas, float PadX, float PadY, float HalfExtent);

// Single precision of an extended intermediate.
inline float F32(long double V) { return static_cast<float>(V); }
