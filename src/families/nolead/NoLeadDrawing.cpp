#include "NoLeadDrawing.h"

#include "PCBProcs.h"

TNoLeadComponentCanvas::TNoLeadComponentCanvas(IPtr<IPCB_LibComponent> Component)
    : Component_(Component), Inner_(std::move(Component)) {}

void TNoLeadComponentCanvas::Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                                 float Rotation, const std::string& Name, float HoleSize) {
  Inner_.Pad(Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
}
void TNoLeadComponentCanvas::Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                                 float HoleSize) {
  Inner_.Via(FlagA, FlagB, X, Y, Size, Layer, HoleSize);
}
void TNoLeadComponentCanvas::Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Inner_.Track(Layer, X1, Y1, X2, Y2, Width);
}
void TNoLeadComponentCanvas::Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Inner_.Rectangle(Layer, X1, Y1, X2, Y2, Width);
}
void TNoLeadComponentCanvas::Cross(uint8_t Layer, float X, float Y, float Size, float Width) {
  Inner_.Cross(Layer, X, Y, Size, Width);
}
void TNoLeadComponentCanvas::Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle,
                                 float EndAngle, float Width) {
  Inner_.Arc(Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
}
void TNoLeadComponentCanvas::Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight,
                                  uint8_t Side, uint8_t Layer) {
  Inner_.Body(Points, StandoffHeight, OverallHeight, Side, Layer);
}
void TNoLeadComponentCanvas::Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) {
  PlacePcbPolyline(Component_, Points, Width, Layer);
}
void TNoLeadComponentCanvas::Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width,
                                  float Height) {
  PlacePcbText(Component_, Text, Layer, X, Y, Width, Height);
}

void TNoLeadComponentCanvas::Region(std::span<const TFloatPoint> Points, uint8_t Layer) {
  PlacePcbRegion(Component_, Points, Layer);
}

void TNoLeadRangeCheck::Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                            float Rotation, const std::string& Name, float HoleSize) {
  CheckPadCount(++Pads_);
  Inner_.Pad(Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
}
void TNoLeadRangeCheck::Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                            float HoleSize) {
  CheckViaCount(static_cast<long double>(++Vias_));
  Inner_.Via(FlagA, FlagB, X, Y, Size, Layer, HoleSize);
}
void TNoLeadRangeCheck::Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Inner_.Track(Layer, X1, Y1, X2, Y2, Width);
}
void TNoLeadRangeCheck::Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Inner_.Rectangle(Layer, X1, Y1, X2, Y2, Width);
}
void TNoLeadRangeCheck::Cross(uint8_t Layer, float X, float Y, float Size, float Width) {
  Inner_.Cross(Layer, X, Y, Size, Width);
}
void TNoLeadRangeCheck::Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle,
                            float EndAngle, float Width) {
  Inner_.Arc(Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
}
void TNoLeadRangeCheck::Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight,
                             uint8_t Side, uint8_t Layer) {
  Inner_.Body(Points, StandoffHeight, OverallHeight, Side, Layer);
}
void TNoLeadRangeCheck::Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t) {
  for (const auto& p : Points) {
    TBoardRangeCheck::CheckLength("Line end", p.X);
    TBoardRangeCheck::CheckLength("Line end", p.Y);
  }
  TBoardRangeCheck::CheckLength("Line width", Width);
}
void TNoLeadRangeCheck::Text(const std::string&, uint8_t, float X, float Y, float Width, float Height) {
  TBoardRangeCheck::CheckLength("Text position", X);
  TBoardRangeCheck::CheckLength("Text position", Y);
  TBoardRangeCheck::CheckLength("Text width", Width);
  TBoardRangeCheck::CheckLength("Text height", Height);
}

void TNoLeadRangeCheck::Region(std::span<const TFloatPoint> Points, uint8_t) {
  for (const auto& p : Points) {
    TBoardRangeCheck::CheckLength("Region corner", p.X);
    TBoardRangeCheck::CheckLength("Region corner", p.Y);
  }
}

void DrawCheckedNoLead(const IPtr<IPCB_LibComponent>& Component, const std::function<void(TNoLeadCanvas&)>& Draw) {
  TNoLeadRangeCheck check;
  Draw(check);
  TNoLeadComponentCanvas canvas(Component);
  Draw(canvas);
}

int64_t QuadRingStart(const std::string& Pin1, int32_t NE) {
  if (Pin1 == "S2") return 1;
  return (static_cast<int64_t>(NE) + 1) / 2 + 1;
}

void ForEachQuadPad(int32_t NE, int32_t ND, float PitchE, float PitchD, float C1, float C2, float CentreX,
                    float CentreY, int64_t Start, int64_t Total, const std::function<void(const TQuadPad&)>& Visit,
                    int64_t BeginBelow) {
  const int64_t ne = NE > 0 ? NE : 0, nd = ND > 0 ? ND : 0;
  CheckPadCount(2 * ne + 2 * nd);
  const long double cx = CentreX, cy = CentreY, pe = PitchE, pd = PitchD;
  const long double hc1 = static_cast<long double>(C1) / 2, hc2 = static_cast<long double>(C2) / 2;
  int64_t designator = Start;
  auto emit = [&](int32_t side, long double x, long double y, float rotation) {
    TQuadPad pad;
    pad.Side = side;
    pad.Designator = designator;
    pad.X = static_cast<float>(x);
    pad.Y = static_cast<float>(y);
    pad.Rotation = rotation;
    Visit(pad);
    ++designator;
    if (Total > 0 && designator > Total) designator -= Total;
  };
  int64_t placed = 0;
  auto begins = [&](int64_t count) {
    if (placed >= BeginBelow) return false;
    placed += count;
    return true;
  };
  if (begins(nd))
    for (int64_t k = 1; k <= nd; ++k) emit(0, cx - hc1, cy + (nd + 1) * pd / 2 - k * pd, 90.0f);
  if (begins(ne))
    for (int64_t k = 1; k <= ne; ++k) emit(1, cx - (ne + 1) * pe / 2 + k * pe, cy - hc2, 0.0f);
  if (begins(nd))
    for (int64_t k = 1; k <= nd; ++k) emit(2, cx + hc1, cy - (nd + 1) * pd / 2 + k * pd, 90.0f);
  if (begins(ne))
    for (int64_t k = 1; k <= ne; ++k) emit(3, cx + (ne + 1) * pe / 2 - k * pe, cy + hc2, 0.0f);
}
