/*
 * Shared machinery for the footprint families: a page list that ties wizard frames to family
 * pages, helpers that fill in the causes of an overlapping-pad report, an absent-pin list parsed
 * from comma text, build limits, three drawing canvases and the dual-row placement helpers.
 * DrawChecked first runs a drawing function against TBoardRangeCheck. That check throws
 * EFootprintBuildError when there are too many pads or vias, or when any length falls off the
 * board. The same function then runs either into the thread's current TFootprintRecording or into
 * a TComponentCanvas, which writes into the library component. The page list keeps Entries_ and
 * Pages_ as parallel vectors indexed alike, so every index check guards both.
 */
#include "FamilyTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "PatternMath.h"
#include "RT_PCBProcs.h"

// ---------------------------------------------------------------- pages

void TFamilyPageList::SetEntries(std::vector<TEntry> Entries) {
  // Old pages are released before the entries change. The resize then leaves one slot per entry,
  // and each new slot stays empty until SetPage fills it.
  FreePages();
  Entries_ = std::move(Entries);
  Pages_.resize(Entries_.size());
}

void TFamilyPageList::SetTitle(int32_t Index, std::string Title) {
  // An index outside the list is ignored and nothing is reported.
  if (Index >= 0 && Index < Count()) Entries_[Index].Title = std::move(Title);
}

void TFamilyPageList::GetInfo(int32_t Index, TFrameInfo& Info) const {
  // Info is reset first, so an out-of-range index yields an empty info. An entry whose slot has no
  // page still reports its title and description, with a null frame.
  Info = TFrameInfo{};
  if (Index < 0 || Index >= Count()) return;
  Info.Frame = Pages_[Index] ? Pages_[Index]->GetFrame() : nullptr;
  Info.Title = Entries_[Index].Title;
  Info.Description = Entries_[Index].Description;
}

void TFamilyPageList::SetPage(int32_t Index, std::unique_ptr<TFamilyPage> Page) {
  if (Index >= 0 && Index < Count()) Pages_[Index] = std::move(Page);
}

bool TFamilyPageList::HasPages() const {
  // True as soon as any one slot holds a page, even if the rest are empty.
  return std::any_of(Pages_.begin(), Pages_.end(), [](const auto& p) { return p != nullptr; });
}

TFamilyPage* TFamilyPageList::Find(TFrame* Frame) const {
  // A null Frame returns at once, so it can never be matched against a page whose own frame is
  // null.
  if (!Frame) return nullptr;
  for (const auto& p : Pages_)
    if (p && p->GetFrame() == Frame) return p.get();
  return nullptr;
}

bool TFamilyPageList::SaveToDefinition(TFrame* Frame) const {
  auto p = Find(Frame);
  // An unknown frame gives false, the same answer as a page that refuses to save.
  return p ? p->SaveOnLeaving() : false;
}

bool TFamilyPageList::LoadFromDefinition(TFrame* Frame) const {
  auto p = Find(Frame);
  return p ? p->LoadFromDefinition() : false;
}

void TFamilyPageList::ShowPreview(TFrame* Frame) const {
  if (auto p = Find(Frame)) p->ShowPreview();
}

void TFamilyPageList::FreePages() {
  for (auto& p : Pages_) p.reset();
}

std::string InvalidPageMessage(const std::string& Refusal) {
  // With no refusal text the base message stands alone; otherwise the refusal follows it on a new
  // line after CRLF.
  return Refusal.empty() ? InvalidPageDataMessage : InvalidPageDataMessage + "\r\n" + Refusal;
}

// ---------------------------------------------------------------- overlapping pads

void ExplainLeadRows(const TPadOverlap& O, TOverlapCause& C, const TLeadRowInputs& In) {
  auto add = [](const std::function<void(TOverlapCause::TSide&)>& F, TOverlapCause::TSide& S) {
    if (F) F(S);
  };
  // A Row overlap is between neighbours in one row, so the pads' side is their width and the room
  // is the pitch. Any other kind is across the rows, which puts lead length against row spacing.
  // An input left empty is skipped.
  if (O.Kind == TPadOverlap::TKind::Row) {
    add(In.Width, C.Pads);
    add(In.Pitch, C.Room);
  } else {
    add(In.Length, C.Pads);
    add(In.Spacing, C.Room);
  }
}

void ExplainCentreLand(const TPadOverlap& O, const std::string& LandName, TOverlapCause& C, const std::string& What,
                       const TCrossInputs& Land, const TCrossInputs& Gap) {
  const TPadOverlap::TPad* land = O.Named(LandName);
  // With no pad of that name the cause is left untouched.
  if (!land) return;
  const TPadOverlap::TPad& lead = O.Other(*land);
  // Across the lead's row: the way its length runs.
  const bool x = !lead.WidthAlongX();
  // The rows stand as far on the other side: the gap between them is twice the room from the
  // centre to the lead land's inner end.
  const double gap = 2 * (O.Distance(x) - lead.Extent(x) / 2);
  C.Pads.Unsaid().Says(What, land->Extent(x));
  C.Room.Unsaid().Says("gap between the rows", gap);
  // Each optional callback receives the axis, so it can name the inputs that run along x or along
  // y.
  if (Land) Land(C.Pads, x);
  if (Gap) Gap(C.Room, x);
}

void ExplainLands(const TPadOverlap& O, TOverlapCause& C, const TLandInputs& First, const TLandInputs& Second,
                  const std::function<void(TOverlapCause::TSide&)>& Pitch,
                  const std::function<void(TOverlapCause::TSide&)>& Span) {
  auto add = [](const std::function<void(TOverlapCause::TSide&)>& F, TOverlapCause::TSide& S) {
    if (F) F(S);
  };
  const bool side = O.Kind == TPadOverlap::TKind::Row;
  // For each of the two pads, the Width input applies when that pad's width runs along the overlap
  // axis; otherwise its Length input applies. Both pads add to the same Pads side.
  for (const auto& [Pad, Inputs] : {std::pair{&O.First, &First}, std::pair{&O.Second, &Second}})
    add(Pad->WidthAlongX() == O.AlongX ? Inputs->Width : Inputs->Length, C.Pads);
  // The room is the pitch for an overlap within a row and the span for one across the rows.
  add(side ? Pitch : Span, C.Room);
}

// ---------------------------------------------------------------- absent pins

std::vector<std::string> ParseCommaText(std::string_view Text) {
  // Items are split at commas or blanks, where a blank is any byte at or below space, control
  // characters included. A double-quoted item keeps its blanks and commas, and a doubled quote
  // inside it stands for one quote. Example: 1, "a""b" ,,3 gives "1", "a\"b", "" and "3". Empty or
  // all-blank text gives no items, and an unclosed quote takes the rest of the text.
  std::vector<std::string> items;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t i = 0;
  const size_t n = Text.size();
  while (i < n && blank(Text[i])) ++i;
  while (i < n) {
    std::string item;
    if (Text[i] == '"') {
      ++i;
      while (i < n) {
        if (Text[i] == '"') {
          if (i + 1 < n && Text[i + 1] == '"') {
            item.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item.push_back(Text[i++]);
      }
    } else {
      while (i < n && Text[i] != ',' && !blank(Text[i])) item.push_back(Text[i++]);
    }
    items.push_back(std::move(item));
    while (i < n && blank(Text[i])) ++i;
    if (i < n && Text[i] == ',') {
      ++i;
      // A comma at the very end still closes an (empty) item.
      while (i < n && blank(Text[i])) ++i;
      if (i >= n) items.emplace_back();
    }
  }
  return items;
}

namespace {
std::string FoldCase(std::string s) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void TAbsentPinList::SetCommaText(std::string_view Text) {
  // Items_ keeps the entries as written, while Folded_ holds them lower-cased for lookups.
  Items_ = ParseCommaText(Text);
  Folded_.clear();
  for (const auto& item : Items_) Folded_.insert(FoldCase(item));
}

void TAbsentPinList::Clear() {
  Items_.clear();
  Folded_.clear();
}

bool TAbsentPinList::Contains(int64_t Pin) const {
  // The pin is looked up in its plain decimal form, so an entry such as "01" never matches pin 1.
  // An empty list answers false without building a string.
  return !Folded_.empty() && Folded_.count(std::to_string(Pin)) != 0;
}

// ---------------------------------------------------------------- build limits

void CheckPadCount(int64_t Count) {
  // A count equal to MaxPadsPerFootprint is still allowed; only a count above it throws.
  if (Count > MaxPadsPerFootprint)
    throw EFootprintBuildError("The footprint would have " + std::to_string(Count) + " pads; at most " +
                               std::to_string(MaxPadsPerFootprint) + " pads fit one footprint");
}

void CheckViaCount(long double Count) {
  // The test is written as a negated <= so that NaN fails too. The message shows a finite count
  // with no decimals and says "too many" for an infinite count or NaN.
  if (!(Count <= static_cast<long double>(MaxViasPerFootprint))) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", Count);
    throw EFootprintBuildError(std::string("The thermal pad would have ") + (std::isfinite(Count) ? buf : "too many") +
                               " vias; at most " + std::to_string(MaxViasPerFootprint) +
                               " vias fit one footprint");
  }
}

// ---------------------------------------------------------------- canvases

void TComponentCanvas::Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                           float Rotation, const std::string& Name, float HoleSize) {
  // Each method of this canvas passes its arguments unchanged to the matching placement call on
  // the held component.
  PlacePcbPad(Component_, Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
}
void TComponentCanvas::Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                           float HoleSize) {
  PlacePcbVia(Component_, FlagA, FlagB, X, Y, Size, Layer, HoleSize);
}
void TComponentCanvas::Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  PlacePcbTrack(Component_, Layer, X1, Y1, X2, Y2, Width);
}
void TComponentCanvas::Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  PlacePcbRectangle(Component_, Layer, X1, Y1, X2, Y2, Width);
}
void TComponentCanvas::Cross(uint8_t Layer, float X, float Y, float Size, float Width) {
  PlacePcbCross(Component_, Layer, X, Y, Size, Width);
}
void TComponentCanvas::Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle,
                           float EndAngle, float Width) {
  PlacePcbArc(Component_, Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
}
void TComponentCanvas::Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight,
                            uint8_t Side, uint8_t Layer) {
  PlaceComponentBody(Component_, Points, StandoffHeight, OverallHeight, Side, Layer);
}
void TComponentCanvas::Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) {
  PlacePcbPolyline(Component_, Points, Width, Layer);
}
void TComponentCanvas::Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) {
  PlacePcbText(Component_, Text, Layer, X, Y, Width, Height);
}
void TComponentCanvas::Region(std::span<const TFloatPoint> Points, uint8_t Layer) {
  PlacePcbRegion(Component_, Points, Layer);
}
void TComponentCanvas::Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) {
  PlacePcbFill(Component_, Layer, X1, Y1, X2, Y2);
}

namespace {

// A length this far inside the board needs no exact conversion to be known to fit: 5000 mm is
// under 2.0e9 coordinates, the board reaches 2^31 - 1. Nearly every length is one of these.
bool SurelyOnBoard(long double MM) { return std::fabs(static_cast<double>(MM)) <= 5000.0; }

}  // namespace

void TBoardRangeCheck::CheckLength(std::string_view What, long double MM) {
  // Most lengths leave here; only one beyond 5000 mm pays for the exact coordinate conversion.
  if (SurelyOnBoard(MM)) return;
  bool fits = false;
  try {
    fits = CoordFitsBoard(MMToCoord(static_cast<double>(MM)));
  } catch (const ECoordRangeError&) {
    // A conversion that throws ECoordRangeError counts as not fitting, so it produces the same
    // build error as a coordinate that is off the board.
    fits = false;
  }
  if (!fits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%Lg", MM);
    throw EFootprintBuildError(std::string(What) + " (" + buf + " mm) lies beyond the board range");
  }
}

void TBoardRangeCheck::Pad(uint8_t, uint8_t, float X, float Y, float SizeX, float SizeY, float,
                           const std::string& Name, float HoleSize) {
  // Every pad call counts toward the limit, even one that is drawn off the board, and the check
  // throws once the count passes MaxPadsPerFootprint.
  CheckPadCount(++Pads_);
  if (SurelyOnBoard(X) && SurelyOnBoard(Y) && SurelyOnBoard(SizeX) && SurelyOnBoard(SizeY) && SurelyOnBoard(HoleSize))
    return;
  // The pad's name goes into the message only when there is one to give.
  auto check = [&](const char* what, float v) {
    // Only a value outside the fast range is checked exactly. Both sizes share the " size" label,
    // so the message does not say which one failed.
    if (!SurelyOnBoard(v)) CheckLength("Pad " + Name + what, v);
  };
  check(" X", X);
  check(" Y", Y);
  check(" size", SizeX);
  check(" size", SizeY);
  check(" hole", HoleSize);
}
void TBoardRangeCheck::Via(uint8_t, uint8_t, float X, float Y, float Size, uint8_t, float HoleSize) {
  // Vias are counted in the same way as pads, but against the via limit.
  CheckViaCount(static_cast<long double>(++Vias_));
  CheckLength("Via X", X);
  CheckLength("Via Y", Y);
  CheckLength("Via size", Size);
  CheckLength("Via hole", HoleSize);
}
void TBoardRangeCheck::Track(uint8_t, float X1, float Y1, float X2, float Y2, float Width) {
  for (float v : {X1, Y1, X2, Y2}) CheckLength("Line end", v);
  CheckLength("Line width", Width);
}
void TBoardRangeCheck::Rectangle(uint8_t, float X1, float Y1, float X2, float Y2, float Width) {
  for (float v : {X1, Y1, X2, Y2}) CheckLength("Outline corner", v);
  CheckLength("Line width", Width);
}
void TBoardRangeCheck::Cross(uint8_t, float X, float Y, float Size, float Width) {
  // The four arm ends are checked at centre ± Size / 2, worked out in long double and then rounded
  // to float. Example: X = 10 and Size = 1 check 9.5 and 10.5.
  const long double h = static_cast<long double>(Size) / 2;
  CheckLength("Cross", static_cast<float>(X - h));
  CheckLength("Cross", static_cast<float>(X + h));
  CheckLength("Cross", static_cast<float>(Y - h));
  CheckLength("Cross", static_cast<float>(Y + h));
  CheckLength("Line width", Width);
}
void TBoardRangeCheck::Arc(uint8_t, float CentreX, float CentreY, float Radius, float, float, float Width) {
  // The centre and the radius are checked on their own; the angles are not lengths and are
  // ignored.
  CheckLength("Circle centre", CentreX);
  CheckLength("Circle centre", CentreY);
  CheckLength("Circle radius", Radius);
  CheckLength("Line width", Width);
}
void TBoardRangeCheck::Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight,
                            uint8_t, uint8_t) {
  for (const auto& p : Points) {
    CheckLength("Component body corner", p.X);
    CheckLength("Component body corner", p.Y);
  }
  CheckLength("Component body standoff height", StandoffHeight);
  CheckLength("Component body height", OverallHeight);
}
void TBoardRangeCheck::Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t) {
  for (const auto& p : Points) {
    CheckLength("Line end", p.X);
    CheckLength("Line end", p.Y);
  }
  CheckLength("Line width", Width);
}
void TBoardRangeCheck::Text(const std::string& Text, uint8_t, float X, float Y, float Width, float Height) {
  // An empty text draws nothing, so none of its numbers are checked.
  if (Text.empty()) return;
  CheckLength("Text position", X);
  CheckLength("Text position", Y);
  CheckLength("Text width", Width);
  CheckLength("Text height", Height);
  // Each further line of the text sits 2.15 mm below the one before, as the drawing places it.
  float y = Y;
  // The search is for the two characters backslash and n, not for a newline character. Example:
  // "A\\nB\\nC" at Y = 0 checks the line positions 0, -2.15 and -4.3.
  for (size_t p = Text.find("\\n"); p != std::string::npos; p = Text.find("\\n", p + 2)) {
    y = static_cast<float>(y - 2.15L);
    CheckLength("Text position", y);
  }
}
void TBoardRangeCheck::Region(std::span<const TFloatPoint> Points, uint8_t) {
  for (const auto& p : Points) {
    CheckLength("Region corner", p.X);
    CheckLength("Region corner", p.Y);
  }
}
void TBoardRangeCheck::Fill(uint8_t, float X1, float Y1, float X2, float Y2) {
  for (float v : {X1, Y1, X2, Y2}) CheckLength("Fill corner", v);
}

namespace {
thread_local TFootprintRecording* t_Recording = nullptr;
}  // namespace

void DrawChecked(const IPtr<IPCB_LibComponent>& Component, const std::function<void(TFootprintCanvas&)>& Draw) {
  // The range check runs first so that a throw happens before anything is placed. Draw is then
  // called a second time, so it must draw the same things on every call.
  TBoardRangeCheck check;
  Draw(check);
  // While a recording is active on this thread, the drawing goes only to the recording and the
  // component is left untouched.
  if (t_Recording) return Draw(*t_Recording);
  TComponentCanvas canvas(Component);
  Draw(canvas);
}

// The constructor makes this recording the thread's current one, and the destructor restores the
// one before it. Nested recordings therefore stack, and they must end in the reverse order of
// their creation.
TFootprintRecording::TFootprintRecording() : Previous_(t_Recording) { t_Recording = this; }
TFootprintRecording::~TFootprintRecording() { t_Recording = Previous_; }

// Each call becomes one text line: the kind, then each number in %.9g, which keeps enough digits
// to round-trip a float, then the words if any. Example: Line("track", {1, 0, 0, 2.5, 0, 0.2})
// gives "track 1 0 0 2.5 0 0.2".
void TFootprintRecording::Line(const char* Kind, std::initializer_list<double> Numbers, const std::string& Words) {
  Text_ += Kind;
  char buffer[32];
  for (double n : Numbers) {
    std::snprintf(buffer, sizeof buffer, " %.9g", n);
    Text_ += buffer;
  }
  if (!Words.empty()) Text_ += " " + Words;
  Text_ += '\n';
}

void TFootprintRecording::Points(std::span<const TFloatPoint> Points) {
  // Each point goes on its own indented line, under the header line the caller wrote.
  for (const TFloatPoint& p : Points) Line("  point", {p.X, p.Y});
}

void TFootprintRecording::Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                              float Rotation, const std::string& Name, float HoleSize) {
  // The byte arguments are widened to double and the pad name goes last as the words; a pad with
  // no name adds no words.
  Line("pad", {double(Shape), double(Layer), X, Y, SizeX, SizeY, Rotation, HoleSize}, Name);
}
void TFootprintRecording::Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                              float HoleSize) {
  Line("via", {double(FlagA), double(FlagB), X, Y, Size, double(Layer), HoleSize});
}
void TFootprintRecording::Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Line("track", {double(Layer), X1, Y1, X2, Y2, Width});
}
void TFootprintRecording::Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  Line("rectangle", {double(Layer), X1, Y1, X2, Y2, Width});
}
void TFootprintRecording::Cross(uint8_t Layer, float X, float Y, float Size, float Width) {
  Line("cross", {double(Layer), X, Y, Size, Width});
}
void TFootprintRecording::Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle,
                              float EndAngle, float Width) {
  Line("arc", {double(Layer), CentreX, CentreY, Radius, StartAngle, EndAngle, Width});
}
void TFootprintRecording::Body(std::span<const TFloatPoint> P, float StandoffHeight, float OverallHeight,
                               uint8_t Side, uint8_t Layer) {
  Line("body", {StandoffHeight, OverallHeight, double(Side), double(Layer)});
  Points(P);
}
void TFootprintRecording::Polyline(std::span<const TFloatPoint> P, float Width, uint8_t Layer) {
  Line("polyline", {Width, double(Layer)});
  Points(P);
}
void TFootprintRecording::Text(const std::string& T, uint8_t Layer, float X, float Y, float Width, float Height) {
  Line("text", {double(Layer), X, Y, Width, Height}, T);
}
void TFootprintRecording::Region(std::span<const TFloatPoint> P, uint8_t Layer) {
  Line("region", {double(Layer)});
  Points(P);
}
void TFootprintRecording::Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) {
  Line("fill", {double(Layer), X1, Y1, X2, Y2});
}

// ---------------------------------------------------------------- dual-row pattern

void DualRowCentre(int32_t N, float P, float C, float& CentreX, float& CentreY) {
  // Odd N rounds half down. Example: N = 8, P = 1.27 and C = 5 give half = 4, CentreX = 2.5 and
  // CentreY = -(3 * 1.27 / 2) = -1.905, halfway down rows that run from y = 0 to y = -3P.
  const int32_t half = N / 2;
  CentreX = static_cast<float>(static_cast<long double>(C) / 2);
  CentreY = static_cast<float>(-((static_cast<long double>(half) - 1) * P / 2));
}

void PlaceDualRowPads(TFootprintCanvas& Canvas, const TAbsentPinList& AbsentPins, int32_t N, float P, float C,
                      float PadX, float PadY, uint8_t Shape) {
  // The count is checked against N before any absent pins are taken out.
  CheckPadCount(N);
  const int32_t half = N / 2;
  // Pins 1 to half run down the column at x = 0, starting at y = 0. The products are formed in
  // long double and rounded to float once.
  for (int32_t i = 1; i <= half; ++i) {
    // An absent pin leaves its position empty; the pins after it keep their own places.
    if (AbsentPins.Contains(i)) continue;
    const float y = static_cast<float>(-((static_cast<long double>(i) - 1) * P));
    Canvas.Pad(Shape, 1, 0.0f, y, PadX, PadY, 90.0f, std::to_string(i), 0.0f);
  }
  // The other column at x = C is numbered back up, so pin N sits at y = 0 opposite pin 1. Example:
  // with N = 8, pin 5 sits at y = -3P, level with pin 4.
  for (int32_t i = N; i >= half + 1; --i) {
    if (AbsentPins.Contains(i)) continue;
    const float y = static_cast<float>(-((static_cast<long double>(N) - i) * P));
    Canvas.Pad(Shape, 1, C, y, PadX, PadY, 90.0f, std::to_string(i), 0.0f);
  }
}

void PlaceCourtyard(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float V1, float V2,
                    float Width) {
  const long double cx = CentreX, cy = CentreY;
  // The rectangle is V1 wide and V2 tall, centred on (CentreX, CentreY), and a cross of size 1
  // marks that centre.
  Canvas.Rectangle(Layer, static_cast<float>(cx - static_cast<long double>(V1) / 2),
                   static_cast<float>(cy + static_cast<long double>(V2) / 2),
                   static_cast<float>(cx + static_cast<long double>(V1) / 2),
                   static_cast<float>(cy - static_cast<long double>(V2) / 2), Width);
  Canvas.Cross(Layer, CentreX, CentreY, 1.0f, Width);
}

void PlaceAssemblyOutline(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float A, float B,
                          float Width) {
  const long double w = Width;
  const float ax1 = static_cast<float>(static_cast<long double>(CentreX) - static_cast<long double>(A) / 2);
  const float ay1 = static_cast<float>(static_cast<long double>(CentreY) + static_cast<long double>(B) / 2);
  Canvas.Rectangle(Layer, ax1, ay1, static_cast<float>(static_cast<long double>(CentreX) + static_cast<long double>(A) / 2),
                   static_cast<float>(static_cast<long double>(CentreY) - static_cast<long double>(B) / 2), Width);
  // The pin-one circle has radius 0.5 and line width 0.1. It sits in from the corner at the
  // smaller x and larger y, the corner where pin 1 stands, by Width + 0.3 + 0.5 + 0.05 on each
  // axis. Example: Width 0.1 puts its centre at (ax1 + 0.95, ay1 - 0.95).
  Canvas.Arc(Layer, static_cast<float>(ax1 + w + 0.3L + 0.5L + 0.05L), static_cast<float>(ay1 - (w + 0.3L + 0.5L + 0.05L)),
             0.5f, 0.0f, 360.0f, 0.1f);
}

void PlaceBodyOutline(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float Width,
                      float Length, float StandoffHeight, float OverallHeight) {
  const long double cx = CentreX, cy = CentreY;
  const float bx1 = static_cast<float>(cx - static_cast<long double>(Width) / 2);
  const float bx2 = static_cast<float>(cx + static_cast<long double>(Width) / 2);
  const float by1 = static_cast<float>(cy - static_cast<long double>(Length) / 2);
  const float by2 = static_cast<float>(cy + static_cast<long double>(Length) / 2);
  // The outline is closed by repeating its first point as the fifth, and it is placed on side 0.
  const TFloatPoint outline[5] = {{bx1, by1}, {bx1, by2}, {bx2, by2}, {bx2, by1}, {bx1, by1}};
  Canvas.Body(outline, StandoffHeight, OverallHeight, 0, Layer);
}

int64_t NameNumber(const char* What, long double Value) {
  try {
    // Half-way values round to even, so 2.5 gives 2 and 3.5 gives 4. A range_error from the
    // rounding becomes a build error that names the value.
    return RoundHalfEvenToInt(Value);
  } catch (const std::range_error&) {
    throw EFootprintBuildError(std::string(What) + " is out of range for the footprint name");
  }
}

double DescriptionNumber(const char* What, double Value) {
  // NaN and infinity are rejected, and any finite value is returned unchanged.
  if (!std::isfinite(Value)) throw EFootprintBuildError(std::string(What) + " is not a number");
  return Value;
}
