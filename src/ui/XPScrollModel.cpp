/*
 * Scroll bar arithmetic without a window. Position is kept within Min..MaxPosition, where
 * MaxPosition = Max - PageSize + 1. Scroll codes become target positions, and the arrows, track
 * halves, thumb and gripper are laid out from the client size along Kind's axis. ThumbRect stores
 * ThumbSize, which DragPosition reads, so a thumb rectangle must be computed before a drag
 * position. The up-down geometry splits its area into two halves.
 */
#include "XPScrollModel.h"

#include <algorithm>

#include "vcl/MulDiv.h"

namespace ui {

using vcl::TRect;

bool TXPScrollModel::SetParams(int APosition, int AMin, int AMax) {
  if ((APosition == Position && AMin == Min && AMax == Max) || AMax < AMin) return false;
  Min = AMin;
  Max = AMax;
  MaxPosition = Max - PageSize + 1;
  // Position is clamped to Min first and then to MaxPosition. Example: Min 0, Max 100 and PageSize
  // 10 give MaxPosition 91, so SetParams(95, 0, 100) stores 91.
  int p = std::max(APosition, Min);
  Position = std::min(p, MaxPosition);
  return true;
}

bool TXPScrollModel::SetPageSize(int Value) {
  Value = std::max(Value, 0);
  // The page can't exceed the count of values: Min 0 and Max 9 allow at most 10, which makes
  // MaxPosition 0.
  Value = std::min(Value, Max - Min + 1);
  if (Value == PageSize) return false;
  PageSize = Value;
  MaxPosition = Max - PageSize + 1;
  return true;
}

int TXPScrollModel::ScrollTarget(TScrollCode Code) const {
  int v = Position;
  switch (Code) {
    case scLineUp: v = Position - SmallChange; break;
    case scLineDown: v = Position + SmallChange; break;
    case scPageUp: v = Position - LargeChange; break;
    case scPageDown: v = Position + LargeChange; break;
    case scTop: v = Min; break;
    case scBottom: v = MaxPosition; break;
    default: break;
  }
  // Min first, then the max position, as the writer clamps.
  v = std::max(v, Min);
  return std::min(v, MaxPosition);
}

void TXPScrollModel::SetClientSize(int W, int H) {
  ClientWidth = W;
  ClientHeight = H;
  // Arrows are square unless the bar is too short. A vertical bar 17 wide and 30 high gets arrows
  // 15 high.
  if (Kind == sbVertical) ArrowSize = H < 2 * W ? H / 2 : W;
  else ArrowSize = W < 2 * H ? W / 2 : H;
}

TRect TXPScrollModel::FirstArrowRect() const {
  return Kind == sbVertical ? TRect{0, 0, ClientWidth, ArrowSize} : TRect{0, 0, ArrowSize, ClientHeight};
}

TRect TXPScrollModel::SecondArrowRect() const {
  return Kind == sbVertical ? TRect{0, ClientHeight - ArrowSize, ClientWidth, ClientHeight}
                            : TRect{ClientWidth - ArrowSize, 0, ClientWidth, ClientHeight};
}

TRect TXPScrollModel::ThumbRect() {
  const int L = Length(), B = Breadth(), A = ArrowSize;
  // The thumb length is the page's share of the track between the arrows, never less than the
  // breadth.
  int s = vcl::MulDiv(PageSize, L - 2 * A, Max - Min + 1);
  s = std::max(s, B);
  ThumbSize = s;
  // The thumb start is scaled into the free track length L - 2A - s. Min equal to MaxPosition
  // places the thumb just after the first arrow and avoids a zero divisor.
  int p = Min == MaxPosition ? A : vcl::MulDiv(Position - Min, L - 2 * A - s, MaxPosition - Min) + A;
  return Kind == sbVertical ? TRect{0, p, ClientWidth, p + s} : TRect{p, 0, p + s, ClientHeight};
}

TRect TXPScrollModel::TrackBeforeRect() {
  TRect t = ThumbRect();
  return Kind == sbVertical ? TRect{t.Left, ArrowSize, t.Right, t.Top} : TRect{ArrowSize, t.Top, t.Left, t.Bottom};
}

TRect TXPScrollModel::TrackAfterRect() {
  TRect t = ThumbRect();
  return Kind == sbVertical ? TRect{t.Left, t.Bottom, t.Right, ClientHeight - ArrowSize}
                            : TRect{t.Right, t.Top, ClientWidth - ArrowSize, t.Bottom};
}

TRect TXPScrollModel::GripperRect() {
  TRect t = ThumbRect();
  // The gripper is inset by a quarter of the breadth and is 20 pixels long, centred on the thumb.
  const int inset = (Breadth() / 2) / 2;
  if (Kind == sbVertical) {
    int mid = (t.Top + t.Bottom) / 2;
    return {t.Left + inset, mid - 10, t.Right - inset, mid + 10};
  }
  int mid = (t.Left + t.Right) / 2;
  return {mid - 10, t.Top + inset, mid + 10, t.Bottom - inset};
}

TRect TXPScrollModel::PartRect(int Part) {
  switch (Part) {
    case spFirstArrow: return FirstArrowRect();
    case spSecondArrow: return SecondArrowRect();
    case spTrackBefore: return TrackBeforeRect();
    case spTrackAfter: return TrackAfterRect();
    case spThumb: return ThumbRect();
    default: return {};
  }
}

int TXPScrollModel::PartAt(vcl::TPoint P) {
  // The first match in this order wins: arrows, then the track halves, then the thumb.
  for (int part : {spFirstArrow, spSecondArrow, spTrackBefore, spTrackAfter, spThumb})
    if (PartRect(part).Contains(P)) return part;
  return spNone;
}

int TXPScrollModel::GrabOffset(int PointerAlong) {
  TRect t = ThumbRect();
  // The offset includes A, so pointer minus grab in DragPosition equals the thumb's start minus A.
  return ArrowSize + PointerAlong - (Kind == sbVertical ? t.Top : t.Left);
}

int TXPScrollModel::DragPosition(int PointerAlong, int Grab) const {
  const int L = Length(), C = 2 * ArrowSize + ThumbSize;
  // With no room for the thumb to travel, the result is Min and no division happens. Example: L
  // 121, A 17 and ThumbSize 17 leave 70 pixels, so pointer minus grab of 35 maps to halfway
  // between Min and MaxPosition.
  if (L == C) return Min;
  return vcl::MulDiv(PointerAlong - Grab, MaxPosition - Min, L - C) + Min;
}

TRect TXPUpDownGeometry::FirstHalf() const {
  return Vertical ? TRect{0, 0, Width, Height / 2} : TRect{0, 0, Width / 2, Height};
}

TRect TXPUpDownGeometry::SecondHalf() const {
  // Each half is the rounded-down half, measured from its own edge: Height 15 gives a first half
  // of 0..7 and a second of 8..15.
  return Vertical ? TRect{0, Height - Height / 2, Width, Height} : TRect{Width - Width / 2, 0, Width, Height};
}

}  // namespace ui
