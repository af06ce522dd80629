// Drawing shared by the no-lead families (QFN, QFN-2ROW, LCC, BGA): a canvas that also takes
// polylines and texts, and the counter-clockwise perimeter pad ring of a quad pattern.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "FamilyTemplate.h"

class TNoLeadCanvas : public TFootprintCanvas {
 public:
  virtual void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) = 0;
  virtual void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) = 0;
  virtual void Region(std::span<const TFloatPoint> Points, uint8_t Layer) = 0;
};

// Places the host objects into a component.
class TNoLeadComponentCanvas final : public TNoLeadCanvas {
 public:
  explicit TNoLeadComponentCanvas(IPtr<IPCB_LibComponent> Component);
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override;
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override;
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override;
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override;
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override;
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override;
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override;

 private:
  IPtr<IPCB_LibComponent> Component_;
  TComponentCanvas Inner_;
};

// Refuses the first length beyond the board range, and more pads or vias than one footprint
// may hold, before anything is drawn.
class TNoLeadRangeCheck final : public TNoLeadCanvas {
 public:
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override;
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override;
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override;
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override;
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override;
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override;
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override;

 private:
  TBoardRangeCheck Inner_;
  int64_t Pads_ = 0;
  int64_t Vias_ = 0;
};

// Runs Draw on the range check, then on the component.
void DrawCheckedNoLead(const IPtr<IPCB_LibComponent>& Component, const std::function<void(TNoLeadCanvas&)>& Draw);

// One pad of a quad perimeter ring.
struct TQuadPad {
  int32_t Side = 0;  // 0 left, 1 bottom, 2 right, 3 top
  int64_t Designator = 0;
  float X = 0, Y = 0;
  float Rotation = 0;  // 90 on the left and right columns, 0 on the rows
};

// The ring round (CentreX, CentreY): side 0 (ND pads, left column top to bottom), side 1 (NE,
// bottom row left to right), side 2 (ND, right column bottom to top), side 3 (NE, top row
// right to left); columns at x = cx -+ C1/2, rows at y = cy -+ C2/2. Designators start at Start
// and wrap past Total. A side begins only while fewer than BeginBelow pads have been placed.
// Visit gets every pad in drawing order. The pad count is checked first.
void ForEachQuadPad(int32_t NE, int32_t ND, float PitchE, float PitchD, float C1, float C2, float CentreX,
                    float CentreY, int64_t Start, int64_t Total, const std::function<void(const TQuadPad&)>& Visit,
                    int64_t BeginBelow = INT64_MAX);

// Start designator of the ring: 1 for pin 1 at the top of the left column ("S2"), else the top
// row's centre pad, (NE + 1) div 2 + 1.
int64_t QuadRingStart(const std::string& Pin1, int32_t NE);
