/*
 * Numbers and places the perimeter pads of a quad pattern. QuadRingStart picks the first
 * designator, and ForEachQuadPad walks the four sides, handing each pad to a visitor.
 */
#include "NoLeadDrawing.h"

int64_t QuadRingStart(const std::string& Pin1, int32_t NE) {
  if (Pin1 == "S2") return 1;
  // NE 5 gives 3 + 1 = 4, and NE 4 gives 2 + 1 = 3.
  return (static_cast<int64_t>(NE) + 1) / 2 + 1;
}

void ForEachQuadPad(int32_t NE, int32_t ND, float PitchE, float PitchD, float C1, float C2, float CentreX,
                    float CentreY, int64_t Start, int64_t Total, const std::function<void(const TQuadPad&)>& Visit,
                    int64_t BeginBelow) {
  // Negative counts become empty sides.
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
    // A Total of 0 or less turns off the wrap. With Total 20, the designator after 20 is 1.
    if (Total > 0 && designator > Total) designator -= Total;
  };
  int64_t placed = 0;
  auto begins = [&](int64_t count) {
    // A side that has begun is placed whole, so BeginBelow only stops later sides from starting.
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
