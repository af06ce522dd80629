/*
 * Draws the parts of a two-terminal footprint (pads, polarity bar or dot, courtyard, body,
 * assembly outline and silkscreen) and sets up the family's generator and page titles. The drawing
 * helpers take positions from the caller and layers and line widths from the generator's settings.
 * PlaceOutlineSilkscreen chooses between a bar and an outline with a dot, and uses PlaceOuterBar
 * for the bar.
 */
#include "TwoTerminalCommon.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "PCBProcs.h"
#include "PatternMath.h"

// Builds the code from the number NameNumber gives for ten times V, with a leading zero when the
// text is one character long; if NameNumber gives 5, the code is "05".
std::string TwoDigitCode(const char* What, long double V) {
  const std::string s = std::to_string(NameNumber(What, V * 10.0L));
  return s.size() < 2 ? "0" + s : s;
}

double MeanOf(double Min, double Max) {
  return static_cast<double>((static_cast<long double>(Min) + Max) / 2.0L);
}

void TTwoTerminalGenerator::CreateTwoTerminal(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                              TExternalFormComponent* APreviewControl, const std::string& Family,
                                              const std::string& HeelSpacingTitle,
                                              const std::string& HeelSpacingText,
                                              const std::string& CompTolerancesText, bool CalculateOnOpen,
                                              const char* Placeholder) {
  TSOTFamilyGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  // Sets pad shape 2, which PlacePadPair's callers can pass as Shape.
  SetPadShape(2);
  using namespace SOTPageText;
  // Nine titles in page order; each pairs a page's heading with its help text.
  SetPageEntries({
      {Family + " Package Dimensions", PackageValues},
      {HeelSpacingTitle, HeelSpacingText},
      {Family + " Solder Fillets", Fillets},
      {Family + " Component Tolerances", CompTolerancesText},
      {Family + " IPC Tolerances", Tolerances},
      {Family + " Footprint Dimensions", FootprintDimensions},
      {Family + " Silkscreen Dimensions", SilkscreenDimensions},
      {Family + " Courtyard, Assembly and Component Body Information", MechanicalDimensions},
      {Family + " Footprint Description", FootprintValues},
  });
  // What the first page's constructor runs; the generator does it whether or not pages exist.
  // Stored values the calculation refuses (say an inductor without band width, left by a
  // batch row) fail the construction: the generator is made again with only those at their
  // defaults, and the wizard says which (CreateGenerator).
  if (CalculateOnOpen) Calculate();
  // Set as the last step, so the placeholder is the footprint name when creation ends.
  SetFootprintName(Placeholder);
}

void TTwoTerminalGenerator::PlacePadPair(TFootprintCanvas& Canvas, uint8_t Shape, float C, float CY, float PadX,
                                         float PadY) {
  // Pad 1 sits at x 0 and pad 2 at x C on the same row, both turned 90 degrees on layer 1.
  Canvas.Pad(Shape, 1, 0.0f, CY, PadX, PadY, 90.0f, "1", 0.0f);
  Canvas.Pad(Shape, 1, C, CY, PadX, PadY, 90.0f, "2", 0.0f);
}

void TTwoTerminalGenerator::PlaceOuterBar(TFootprintCanvas& Canvas, const std::string& Polarity, float C, float CY,
                                          float PadX, float PadY, float W) {
  // The bar stands 0.2 outside the marked pad, with half the pad's PadY extent and half the bar
  // width added; with PadY 1.0 and W 0.2, pin 1 gives x = -0.2 - 0.5 - 0.1 = -0.8.
  long double x;
  if (MarksPin1(Polarity))
    x = -0.2L - static_cast<long double>(PadY) / 2.0L - static_cast<long double>(W) / 2.0L;
  else if (MarksPin2(Polarity))
    x = static_cast<long double>(C) + 0.2L + static_cast<long double>(PadY) / 2.0L + static_cast<long double>(W) / 2.0L;
  else
    return;
  // The ends are pulled in by half the width, so the drawn line, width included, spans exactly the
  // PadX height of the pad.
  const long double top = static_cast<long double>(CY) + static_cast<long double>(PadX) / 2.0L - W / 2.0L;
  const long double bottom = static_cast<long double>(CY) - static_cast<long double>(PadX) / 2.0L + W / 2.0L;
  Canvas.Track(33, static_cast<float>(x), static_cast<float>(top), static_cast<float>(x), static_cast<float>(bottom), W);
}

void TTwoTerminalGenerator::PlaceCourtyardAndCross(TFootprintCanvas& Canvas, float CX, float CY, float V1, float V2,
                                                   float A, float B) {
  const uint8_t layer = GetCourtyardLayer();
  const float w = static_cast<float>(GetCourtyardLineWidth());
  const long double cx = CX, cy = CY;
  Canvas.Rectangle(layer, static_cast<float>(cx - V1 / 2.0L), static_cast<float>(cy + V2 / 2.0L),
                   static_cast<float>(cx + V1 / 2.0L), static_cast<float>(cy - V2 / 2.0L), w);
  // The cross is no larger than 1 or either assembly side; A 0.6 and B 0.3 give 0.3.
  Canvas.Cross(layer, CX, CY, std::min({1.0f, A, B}), w);
}

void TTwoTerminalGenerator::PlaceBlockBody(TFootprintCanvas& Canvas, float CX, float CY, float Standoff,
                                           float Overall) {
  const long double bw = static_cast<float>(GetComponentBodyWidth());
  const long double bl = static_cast<float>(GetComponentBodyLength());
  const long double cx = CX, cy = CY;
  const float x1 = static_cast<float>(cx - bw / 2.0L), x2 = static_cast<float>(cx + bw / 2.0L);
  const float y1 = static_cast<float>(cy - bl / 2.0L), y2 = static_cast<float>(cy + bl / 2.0L);
  // The first corner is repeated, so the outline is a closed polygon.
  const TFloatPoint outline[5] = {MakeFloatPoint(x1, y1), MakeFloatPoint(x1, y2), MakeFloatPoint(x2, y2),
                                  MakeFloatPoint(x2, y1), MakeFloatPoint(x1, y1)};
  Canvas.Body(outline, Standoff, Overall, 0, GetComponentBodyLayer());
}

void TTwoTerminalGenerator::PlaceAssemblyWithBand(TFootprintCanvas& Canvas, const std::string& Polarity, float CX,
                                                  float CY, float A, float B) {
  const uint8_t layer = GetAssemblyLayer();
  PlaceAssemblyRectangle(Canvas, layer, CX, CY, A, B, static_cast<float>(GetAssemblyLineWidth()));
  // The polarity band is 13.45% of the body length A; for A 2.0 it is 0.269 wide, filled inward
  // from the marked end.
  const long double cx = CX, cy = CY, t = 0.1345L * A;
  const float left = static_cast<float>(cx - A / 2.0L), right = static_cast<float>(cx + A / 2.0L);
  const float top = static_cast<float>(cy + B / 2.0L), bottom = static_cast<float>(cy - B / 2.0L);
  if (MarksPin1(Polarity))
    Canvas.Fill(layer, left, top, static_cast<float>(left + t), bottom);
  else if (MarksPin2(Polarity))
    Canvas.Fill(layer, right, top, static_cast<float>(right - t), bottom);
}

void TTwoTerminalGenerator::PlaceOutlineSilkscreen(TFootprintCanvas& Canvas, const std::string& Polarity, float C,
                                                   double Xmax, float Y, double R1ref, double R2ref) {
  const float X = static_cast<float>(Xmax);
  const float R1 = static_cast<float>(R1ref), R2 = static_cast<float>(R2ref);
  const float w = static_cast<float>(GetSilkscreenLineWidth());
  const long double cx = CentreX, cy = CentreY, hw = static_cast<long double>(w) / 2.0L;
  // If either outline extent is 0.001 or less, no outline is drawn and only the bar beside the
  // marked pad is placed.
  if (!(R1ref > 0.001 && R2ref > 0.001)) {
    PlaceOuterBar(Canvas, Polarity, C, CentreY, X, Y, w);
    return;
  }
  // R1 spans x and R2 spans y; sy1 is the top edge and sy2 the bottom edge.
  const float sx1 = static_cast<float>(cx - R1 / 2.0L), sx2 = static_cast<float>(cx + R1 / 2.0L);
  const float sy1 = static_cast<float>(cy + R2 / 2.0L), sy2 = static_cast<float>(cy - R2 / 2.0L);
  Canvas.Track(33, sx1, sy1, sx2, sy1, w);
  Canvas.Track(33, sx1, sy2, sx2, sy2, w);
  const bool large = R1ref > 3.4;
  // Outlines longer than 3.4 keep a 0.3 clearance from the pads, and shorter ones keep 0.2.
  const long double c = large ? 0.3L : 0.2L;
  const float ty = static_cast<float>(cy + static_cast<long double>(X) / 2.0L + c + hw);
  const float by = static_cast<float>(cy - static_cast<long double>(X) / 2.0L - c - hw);
  float markY = sy1;
  // Only when the top edge, less half its width, lies above the pad clearance line ty are the end
  // segments drawn, and the mark then moves down to ty.
  if (sy1 - hw > ty) {
    // The outline clears the pads: its ends, broken where the pads are.
    markY = ty;
    Canvas.Track(33, sx1, sy1, sx1, ty, w);
    Canvas.Track(33, sx2, sy1, sx2, ty, w);
    Canvas.Track(33, sx1, sy2, sx1, by, w);
    Canvas.Track(33, sx2, sy2, sx2, by, w);
  }
  // A dot is placed only when R2ref is more than the pad extent plus line width plus 0.39; with a
  // 0.12 line and Xmax 1.0, R2ref must be above 1.51.
  if (static_cast<long double>(GetSilkscreenLineWidth()) + Xmax + 0.39L < R2ref) {
    // Outline wider than the pads: a filled dot beside its marked end.
    const float radius = large ? 0.125f : 0.05f, width = large ? 0.25f : 0.1f;
    const long double d = large ? 0.25L : 0.1L, e = large ? 0.55L : 0.3L;
    // The dot sits just above the marked end, level with markY plus d, outside the outline by half
    // the line width plus e.
    const float y = static_cast<float>(markY + d - hw);
    if (MarksPin1(Polarity))
      Canvas.Arc(33, static_cast<float>(sx1 - (hw + e)), y, radius, 0.0f, 360.0f, width);
    else if (MarksPin2(Polarity))
      Canvas.Arc(33, static_cast<float>(sx2 + (hw + e)), y, radius, 0.0f, 360.0f, width);
  } else {
    PlaceOuterBar(Canvas, Polarity, C, CentreY, X, Y, w);
  }
}
