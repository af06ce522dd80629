#include "PageCaptionFit.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CaptionFit.h"
#include "ClientProcs.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace ui {

namespace {

constexpr int kGap = 4;            // between a caption and the next control of its row, where fitting moves them
constexpr int kMinEditWidth = 56;  // an edit narrowed for a caption still shows "10.63mm" whole
constexpr int kTouchGap = CaptionClearance;
constexpr int kRowGap = 10;        // the most of the gap between two rows as built that fitting keeps
// ... and where the page has no height for that: rows still apart, their captions not touching.
constexpr int kTightRowGap = kGap;

bool WordWrapped(const TControl& C) {
  if (auto* l = dynamic_cast<const TLabel*>(&C)) return l->WordWrap;
  if (auto* b = dynamic_cast<const TWinXPCustomButtonControl*>(&C)) return b->WordWrap();
  return false;
}

bool Overlap(const TRect& A, const TRect& B) {
  TRect r;
  return IntersectRect(r, A, B);
}

// Whether A and B share a row: their heights overlap.
bool SameRow(const TRect& A, const TRect& B) { return A.Top < B.Bottom && B.Top < A.Bottom; }

TRect WrappedExtent(const TControl& C, const std::string& Text, int Width) {
  TDC dc(1, 1);
  dc.SelectFont(C.Font().Data());
  TRect r{0, 0, std::max(1, Width), 0};
  dc.DrawText(Text, r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return r;
}

// Where the last of the lines of Text broken at Width stands, relative to the first line's top
// left: the lines above it take the extent's width, the last one only its own.
TRect LastLineExtent(const TControl& C, const std::string& Text, int Width) {
  const TRect all = WrappedExtent(C, Text, Width);
  const int lineHeight = WrappedExtent(C, "0", 100).Height();
  if (lineHeight <= 0 || all.Height() <= lineHeight) return all;
  // The longest start of the text, cut before a blank, that takes one line fewer.
  std::vector<size_t> cuts;
  for (size_t i = 1; i < Text.size(); ++i)
    if ((Text[i] == ' ' || Text[i] == '\n') && Text[i - 1] != ' ') cuts.push_back(i);
  size_t lo = 0, hi = cuts.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (WrappedExtent(C, Text.substr(0, cuts[mid]), Width).Height() < all.Height()) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return all;
  size_t from = cuts[lo - 1];
  while (from < Text.size() && (Text[from] == ' ' || Text[from] == '\r' || Text[from] == '\n')) ++from;
  const TRect last = WrappedExtent(C, Text.substr(from), Width);
  return Bounds(all.Left, all.Bottom - lineHeight, std::min(last.Width(), all.Width()), lineHeight);
}

// An edit that may give up width: a plain edit or a combo box, down to what it shows (an edit
// with a button of its own keeps its width).
bool Narrowable(const TControl& C) {
  auto* e = dynamic_cast<TCustomXPEdit*>(const_cast<TControl*>(&C));
  return e && e->NarrowestWidth() > 0;
}

// The narrowest a narrowable edit may become.
int NarrowestWidth(TControl& C) {
  return std::max(kMinEditWidth, dynamic_cast<TCustomXPEdit&>(C).NarrowestWidth());
}

// The smallest width in [Lo, Hi] that Fits, or -1; Fits holds for every width above one it holds for.
template <class F>
int SmallestFit(int Lo, int Hi, F Fits) {
  if (Lo > Hi || !Fits(Hi)) return -1;
  while (Lo < Hi) {
    const int mid = Lo + (Hi - Lo) / 2;
    if (Fits(mid)) Hi = mid;
    else Lo = mid + 1;
  }
  return Lo;
}

using TPlan = std::vector<std::pair<TControl*, TRect>>;

// A control that shows a caption of its own: a label, check box, radio button or button.
bool HasCaption(const TControl& C) {
  return dynamic_cast<const TLabel*>(&C) || dynamic_cast<const TWinXPCustomButtonControl*>(&C) ||
         dynamic_cast<const TButton*>(&C);
}

// The text a caption control draws.
std::string ShownText(const TControl& C) {
  const auto* label = dynamic_cast<const TLabel*>(&C);
  return label && !label->ShowAccelChar ? C.Caption() : DrawnCaption(C.Caption());
}

// The room of a caption on its page: its row, what moves with the controls after it, and the
// free height around it.
struct TRoom {
  TRect First;                  // its row: the control, or a wrapped text's first line
  TControl* Next = nullptr;     // the next control of its row
  int Width = 0;                // from its left edge to the next control (less the gap) or the margin
  std::vector<TControl*> After; // what moves aside when it widens
  int Slack = 0;                // how far After may move right into the page's room
  int Capacity = 0;             // Slack and what the edits among After can give up
  int BandTop = 0, BandBottom = 0;  // the free height around its row
  // The gaps its row keeps from the rows above and below: as built, at most kRowGap.
  int KeepAbove = 0, KeepBelow = 0;
  std::vector<TControl*> Below;     // the controls from the first one under its row down
  std::map<const TControl*, int> Widen;  // texts among Below that take fewer lines wider
  // How much less than the first row under it each of Below moves: the gaps between the rows
  // under it close up to the row gap.
  std::map<const TControl*, int> Closed;
  int PageRoom = 0;                 // the page's room under the lowest of Below
  int Drop = 0;                     // how far Below may move down: the page's room and the gaps
};

// The fitting of the controls of one parent of a page.
class TPageFit {
 public:
  TPageFit(TWinControl& Parent, int Divide) : FParent(Parent), FDivide(Divide) {
    for (int i = 0; i < Parent.ControlCount(); ++i)
      if (TControl* c = Parent.Controls(i); c->Align() == TAlign::alNone) FControls.push_back(c);
    // Controls that reach further by design than the margins keep their reach (a caption's
    // reach may be its translation's already).
    const int width = Parent.ClientWidth();
    FLimit[0] = (FDivide > 0 ? FDivide : width) - kGap;
    FLimit[1] = width - kGap;
    for (TControl* c : FControls) {
      if (!HasCaption(*c)) FLimit[Side(*c)] = std::max(FLimit[Side(*c)], c->Left() + c->Width());
      FBuilt[c] = c->BoundsRect();
    }
  }

  const std::vector<TControl*>& Controls() const { return FControls; }

  // Gives C the room its caption needs by moving, wrapping or narrowing; false when nothing
  // changed.
  bool Fit(TControl& C);
  // Whether C shows its whole caption, over no other control and clear of the next one.
  bool Whole(TControl& C) const;
  // The last resort for a caption no plan fits: it takes what room its row can give, wraps
  // within it and ends with "..." where it is cut; its whole text becomes its hint.
  void Shorten(TControl& C);
  // Rows close up to kTightRowGap instead of the gaps as built, and the edits beside a caption
  // give up width: for what fits no other way.
  void SetTight() { FTight = true; }

 private:
  int Side(const TControl& C) const { return FDivide > 0 && C.Left() >= FDivide ? 1 : 0; }
  bool SameSide(const TControl& A, const TControl& B) const { return Side(A) == Side(B); }
  int LineHeight(const TControl& C) const { return WrappedExtent(C, "0", 100).Height(); }
  TRoom RoomOf(TControl& C) const;
  // The next control of C's row (or none) and the width from C's left edge to it.
  std::pair<TControl*, int> RowRoom(TControl& C, const TRect& First) const;
  // The height C needs at Width (its own: -1): a word-wrapped text's lines, else its height.
  int LinesHeight(TControl& C, int Width = -1) const;
  // Moves what stands under the room's row down by Drop; a text among it keeps to the page,
  // down to its lines.
  void DropBelow(const TRoom& Room, int Drop, TPlan& Plan) const;
  // One line for C, its column moving left into the width the column of edits before it gives
  // up (the rest as the controls after it give it); false when they can't give it.
  bool WidenLeftwards(TControl& C, const TRoom& Room, int OneLine);
  // The controls that move when Next moves right: those of its row from it on, and with every
  // control that moves, the ones in its column (left edges alike) and after them in their rows,
  // so that columns stay aligned.
  std::vector<TControl*> Following(const TControl& C, TControl& Next, const TRect& Row) const;
  // Moves After right by Move; what the page lacks beyond Slack comes from the widths of the
  // columns of edits among them, alike for every edit of a column. False when they can't give it.
  // Evenly: each column gives in proportion to what it can give; else the leftmost first (for
  // what stands after them and can't give).
  bool MoveAside(const std::vector<TControl*>& After, int Move, int Slack, bool Evenly, TPlan& Plan) const;
  // The width each column of edits among After can give up, by the column's left edge as built.
  std::map<int, int> Spare(const std::vector<TControl*>& After) const;
  // A control's column: its left edge as built (columns that come to one edge stay apart).
  int Column(const TControl& C) const { return FBuilt.at(&C).Left; }
  bool Valid(const TPlan& Plan, int Limit) const;
  static void Apply(const TPlan& Plan, TControl& C, bool Wrap);

  TWinControl& FParent;
  int FDivide;
  std::vector<TControl*> FControls;
  int FLimit[2] = {0, 0};
  bool FTight = false;
  std::map<const TControl*, TRect> FBuilt;  // where each control was built
};

std::map<int, int> TPageFit::Spare(const std::vector<TControl*>& After) const {
  std::map<int, std::vector<TControl*>> columns;
  for (TControl* c : After) columns[Column(*c)].push_back(c);
  std::map<int, int> spare;
  for (const auto& [left, members] : columns) {
    // A column of edits, with at most labels above them that keep their width: each edit gives
    // up the same width (a wide one stays the wider), as far as the narrowest can give.
    int give = -1;
    bool ok = true;
    for (TControl* c : members) {
      if (Narrowable(*c)) {
        const int can = c->Width() - NarrowestWidth(*c);
        give = give < 0 ? can : std::min(give, can);
      }
    }
    for (TControl* c : members) {
      if (Narrowable(*c)) continue;
      // A label over the column keeps its width: the edits under it don't become narrower.
      if (dynamic_cast<const TLabel*>(c)) {
        for (TControl* e : members)
          if (Narrowable(*e)) give = std::min(give, e->Width() - c->Width());
      } else {
        ok = false;
      }
    }
    if (ok && give > 0) spare[left] = give;
  }
  return spare;
}

bool TPageFit::MoveAside(const std::vector<TControl*>& After, int Move, int Slack, bool Evenly, TPlan& Plan) const {
  const int lack = Move - Slack;
  std::map<int, int> cut;  // a column's left edge -> the width its edits give up
  if (lack > 0) {
    const std::map<int, int> spare = Spare(After);
    int total = 0;
    for (const auto& [left, w] : spare) total += w;
    if (total < lack) return false;
    int given = 0;
    for (const auto& [left, w] : spare)
      given += cut[left] = Evenly ? static_cast<int>(static_cast<long long>(lack) * w / total) : std::min(w, lack - given);
    for (auto& [left, c] : cut)
      if (given < lack && c < spare.at(left)) ++c, ++given;
  }
  for (TControl* c : After) {
    int before = 0;
    for (const auto& [left, w] : cut)
      if (left < Column(*c)) before += w;
    const auto own = cut.find(Column(*c));
    const int narrower = own != cut.end() && Narrowable(*c) ? own->second : 0;
    Plan.emplace_back(c, Bounds(c->Left() + Move - before, c->Top(), c->Width() - narrower, c->Height()));
  }
  return true;
}

bool TPageFit::Valid(const TPlan& Plan, int Limit) const {
  auto placed = [&Plan](TControl* c) {
    for (const auto& [p, r] : Plan)
      if (p == c) return r;
    return c->BoundsRect();
  };
  const int height = FParent.ClientHeight();
  for (const auto& [c, r] : Plan) {
    const TRect was = c->BoundsRect();
    // A caption stays within the margin, whatever width its translation gave it as built.
    if (r.Right > (HasCaption(*c) ? Limit : std::max(Limit, was.Right)) || r.Top < std::min(0, was.Top) ||
        r.Bottom > std::max(height, was.Bottom))
      return false;
    // Nothing comes to lie over another control.
    for (TControl* o : FControls)
      if (o != c && Overlap(r, placed(o)) && !Overlap(was, o->BoundsRect())) return false;
  }
  return true;
}

void TPageFit::Apply(const TPlan& Plan, TControl& C, bool Wrap) {
  if (Wrap) {
    if (auto* l = dynamic_cast<TLabel*>(&C)) l->WordWrap = true;
    else if (auto* b = dynamic_cast<TWinXPCustomButtonControl*>(&C)) b->SetWordWrap(true);
  }
  for (const auto& [c, r] : Plan) c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

std::vector<TControl*> TPageFit::Following(const TControl& C, TControl& Next, const TRect& Row) const {
  std::vector<TControl*> moved;
  std::set<const TControl*> in;
  auto add = [&](TControl* s) {
    if (s != &C && SameSide(*s, C) && in.insert(s).second) moved.push_back(s);
  };
  for (TControl* s : FControls)
    if (s->Left() >= Next.Left() && SameRow(s->BoundsRect(), Row)) add(s);
  for (size_t i = 0; i < moved.size(); ++i) {
    for (TControl* s : FControls) {
      if (in.count(s) || !SameSide(*s, C) || Column(*s) != Column(*moved[i])) continue;
      add(s);
      for (TControl* t : FControls)
        if (t->Left() > s->Left() && SameRow(t->BoundsRect(), s->BoundsRect())) add(t);
    }
  }
  return moved;
}

TRoom TPageFit::RoomOf(TControl& C) const {
  TRoom room;
  const TRect r0 = C.BoundsRect();
  // A wrapped text stands in the row of its first line; lines below it may have grown over others.
  room.First = WordWrapped(C) ? Bounds(r0.Left, r0.Top, r0.Width(), std::min(r0.Height(), LineHeight(C))) : r0;
  std::tie(room.Next, room.Width) = RowRoom(C, room.First);
  const int limit = FLimit[Side(C)];
  if (room.Next) {
    room.After = Following(C, *room.Next, room.First);
    int right = 0;
    for (const TControl* s : room.After) right = std::max(right, s->Left() + s->Width());
    room.Slack = std::max(0, limit - right);
  }
  room.Capacity = room.Slack;
  // The edits after it give up width only for what the page's room can't hold otherwise.
  if (FTight)
    for (const auto& [left, w] : Spare(room.After)) room.Capacity += w;
  // The free height around its row: the controls above and below it from its left edge on.
  room.BandTop = 0;
  room.BandBottom = FParent.ClientHeight();
  // Its row as built: it and the next control of its row.
  TRect row = FBuilt.at(&C);
  if (room.Next) UnionRect(row, row, FBuilt.at(room.Next));
  // The gap its row keeps from a control above or below: the gap as built, at most kRowGap;
  // where the page has no height for that, only a caption's text keeps clear of another's.
  auto keep = [&](const TControl& S, bool Above) {
    const TRect built = FBuilt.at(&S), own = FBuilt.at(&C);
    const int captions = HasCaption(S) && HasCaption(C)
                             ? std::clamp(Above ? own.Top - built.Bottom : built.Top - own.Bottom, 0, kTightRowGap)
                             : 0;
    if (FTight) return captions;
    return std::max(captions, std::clamp(Above ? row.Top - built.Bottom : built.Top - row.Bottom, 0, kRowGap));
  };
  int topLimit = 0, bottomLimit = room.BandBottom;
  for (TControl* s : FControls) {
    if (s == &C || !SameSide(*s, C) || s->Left() + s->Width() <= C.Left()) continue;
    if (s->Top() + s->Height() <= room.First.Top) {
      room.BandTop = std::max(room.BandTop, s->Top() + s->Height());
      topLimit = std::max(topLimit, s->Top() + s->Height() + keep(*s, true));
    } else if (s->Top() >= room.First.Bottom) {
      room.BandBottom = std::min(room.BandBottom, s->Top());
      bottomLimit = std::min(bottomLimit, s->Top() - keep(*s, false));
    }
  }
  room.KeepAbove = std::max(0, topLimit - room.BandTop);
  room.KeepBelow = std::max(0, room.BandBottom - bottomLimit);
  const int rowGap = FTight ? kTightRowGap : kRowGap;
  // What stands from the first control under its row down moves down with it; a text below
  // gives up the height its lines leave free, and takes the width of its row where that saves
  // it lines.
  std::vector<std::pair<TControl*, int>> below;  // with the bottom of its lines
  for (TControl* s : FControls)
    if (s != &C && SameSide(*s, C) && s->Top() >= room.BandBottom) {
      room.Below.push_back(s);
      int lines = LinesHeight(*s);
      if (HasCaption(*s) && WordWrapped(*s)) {
        const int w = RowRoom(*s, Bounds(s->Left(), s->Top(), s->Width(), std::min(s->Height(), LineHeight(*s)))).second;
        if (w > s->Width() && LinesHeight(*s, w) < lines) {
          room.Widen[s] = w;
          lines = LinesHeight(*s, w);
        }
      }
      below.emplace_back(s, s->Top() + lines);
    }
  // Rows of Below, top down: each closes the gap above it down to the fitting's gap.
  std::stable_sort(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.first->Top() < b.first->Top(); });
  int closed = 0, bottom = -1;
  for (const auto& [s, end] : below) {
    if (bottom >= 0 && s->Top() > bottom) closed += std::max(0, s->Top() - bottom - rowGap);
    room.Closed[s] = closed;
    bottom = std::max(bottom, end);
  }
  room.PageRoom = below.empty() ? 0 : std::max(0, FParent.ClientHeight() - bottom);
  room.Drop = below.empty() ? 0 : room.PageRoom + closed;
  return room;
}

std::pair<TControl*, int> TPageFit::RowRoom(TControl& C, const TRect& First) const {
  TControl* next = nullptr;
  for (TControl* s : FControls) {
    if (s == &C || !SameSide(*s, C) || s->Left() <= C.Left() || !SameRow(s->BoundsRect(), First)) continue;
    if (!next || s->Left() < next->Left()) next = s;
  }
  return {next, (next ? next->Left() - kGap : FLimit[Side(C)]) - C.Left()};
}

int TPageFit::LinesHeight(TControl& C, int Width) const {
  if (!HasCaption(C) || !WordWrapped(C)) return C.Height();
  const int chrome = dynamic_cast<const TXPCheckControl*>(&C) ? CaptionFitWidth(C) - CaptionTextWidth(C, ShownText(C)) : 0;
  const int w = Width < 0 ? C.Width() : Width;
  return std::min(C.Height(), WrappedExtent(C, ShownText(C), w - chrome).Height() + (chrome ? 2 : 0));
}

void TPageFit::DropBelow(const TRoom& Room, int Drop, TPlan& Plan) const {
  const int height = FParent.ClientHeight();
  for (TControl* s : Room.Below) {
    auto it = std::find_if(Plan.begin(), Plan.end(), [s](const auto& p) { return p.first == s; });
    TRect r = it != Plan.end() ? it->second : s->BoundsRect();
    // The page's room first; the gaps close only as far as the rest needs.
    OffsetRect(r, 0, Drop - std::min(Room.Closed.at(s), std::max(0, Drop - Room.PageRoom)));
    const auto wider = Room.Widen.find(s);
    if (wider != Room.Widen.end()) r.Right = r.Left + wider->second;
    if (r.Bottom > height) r.Bottom = std::max(height, r.Top + LinesHeight(*s, r.Width()));
    if (it != Plan.end()) it->second = r;
    else Plan.emplace_back(s, r);
  }
}

bool TPageFit::WidenLeftwards(TControl& C, const TRoom& Room, int OneLine) {
  TControl* prev = nullptr;
  for (TControl* s : FControls)
    if (s != &C && SameSide(*s, C) && s->Left() + s->Width() <= C.Left() && SameRow(s->BoundsRect(), Room.First) &&
        (!prev || s->Left() > prev->Left()))
      prev = s;
  if (!prev || !Narrowable(*prev)) return false;
  std::vector<TControl*> edits, column;
  for (TControl* s : FControls) {
    if (!SameSide(*s, C)) continue;
    if (Column(*s) == Column(*prev)) edits.push_back(s);
    if (Column(*s) == Column(C)) column.push_back(s);
  }
  // Every edit of that column has the caption's column next in its row, or nothing; the
  // caption's column may also close up to them.
  int closer = C.Left() - (prev->Left() + prev->Width()) - kGap;
  for (TControl* e : edits) {
    if (!Narrowable(*e)) return false;
    TControl* next = nullptr;
    for (TControl* s : FControls)
      if (s != e && SameSide(*s, C) && s->Left() > e->Left() && SameRow(s->BoundsRect(), e->BoundsRect()) &&
          (!next || s->Left() < next->Left()))
        next = s;
    if (next && Column(*next) != Column(C)) return false;
    if (next) closer = std::min(closer, next->Left() - (e->Left() + e->Width()) - kGap);
  }
  closer = std::max(0, closer);
  const std::map<int, int> spare = Spare(edits);
  const auto it = spare.find(Column(*prev));
  if (it == spare.end()) return false;
  const int need = OneLine - Room.Width;
  const int cut = std::min(it->second, need), close = std::min(closer, need - cut), rest = need - cut - close;
  if (cut <= 0 || rest > Room.Capacity) return false;
  for (const bool evenly : {true, false}) {
    TPlan plan;
    if (rest > 0 && !MoveAside(Room.After, rest, Room.Slack, evenly, plan)) return false;
    for (TControl* e : edits) plan.emplace_back(e, Bounds(e->Left(), e->Top(), e->Width() - cut, e->Height()));
    for (TControl* s : column) {
      // The captions of its column keep their right edges; the caption itself takes its line.
      const int w = s == &C ? OneLine : HasCaption(*s) ? s->Width() + cut + close : s->Width();
      plan.emplace_back(s, Bounds(s->Left() - cut - close, s->Top(), w, s->Height()));
    }
    if (Valid(plan, FLimit[Side(C)])) {
      Apply(plan, C, false);
      return true;
    }
    if (rest <= Room.Slack) break;
  }
  return false;
}

bool TPageFit::Whole(TControl& C) const {
  const std::string text = ShownText(C);
  if (text.empty()) return true;
  const bool wrapped = WordWrapped(C);
  const int oneLine = wrapped ? 0 : CaptionFitWidth(C);
  if (!wrapped && oneLine <= 0) return true;
  const int chrome = dynamic_cast<const TXPCheckControl*>(&C) ? CaptionFitWidth(C) - CaptionTextWidth(C, text) : 0;
  const TRect r0 = C.BoundsRect();
  TRect drawn = Bounds(r0.Left, r0.Top, oneLine, r0.Height());
  bool whole = oneLine <= r0.Width();
  if (wrapped) {
    const TRect ext = WrappedExtent(C, text, r0.Width() - chrome);
    drawn = Bounds(r0.Left, r0.Top, ext.Width() + chrome, ext.Height() + (chrome ? 2 : 0));
    whole = drawn.Width() <= r0.Width() && drawn.Height() <= r0.Height();
  }
  // A caption sized to its translation as the page was built may reach past the margin: it is
  // whole only within it.
  if (!whole || drawn.Right > FLimit[Side(C)]) return false;
  // The area its text covers: a wrapped text's last line only as wide as it is.
  std::vector<TRect> covered{drawn};
  if (wrapped && drawn.Height() > LineHeight(C)) {
    TRect last = LastLineExtent(C, text, r0.Width() - chrome);
    OffsetRect(last, r0.Left + chrome, r0.Top);
    covered = {Bounds(r0.Left, r0.Top, drawn.Width(), last.Top - r0.Top), Bounds(r0.Left, last.Top, last.Right - r0.Left, last.Height())};
  }
  // Its text keeps clear of the controls beside it: touching the next one's frame is no room.
  auto over = [&](const TControl& O) {
    for (TRect r : covered) {
      if (SameRow(O.BoundsRect(), r)) r.Right += kTouchGap;
      if (Overlap(r, O.BoundsRect())) return true;
    }
    return false;
  };
  return std::none_of(FControls.begin(), FControls.end(), [&](TControl* o) {
    if (o == &C || !over(*o)) return false;
    // Controls of two states of the page built in one place: one of them is hidden.
    return (C.Visible() && o->Visible()) || !Overlap(FBuilt.at(&C), FBuilt.at(o));
  });
}

bool TPageFit::Fit(TControl& C) {
  if (Whole(C)) return false;
  const bool wrapped = WordWrapped(C);
  const std::string text = ShownText(C);
  const int oneLine = wrapped ? 0 : CaptionFitWidth(C);
  const int limit = FLimit[Side(C)];
  // A check box's glyph beside its lines.
  const int chrome = dynamic_cast<const TXPCheckControl*>(&C) ? CaptionFitWidth(C) - CaptionTextWidth(C, text) : 0;
  const TRect r0 = C.BoundsRect();
  const TRoom room = RoomOf(C);
  // Where its lines stand at width W (false: they don't fit there); Drop: how far the controls
  // under its row move down to make room.
  auto lines = [&](int W, int Drop, TRect& Out) {
    const TRect ext = WrappedExtent(C, text, W - chrome);
    if (ext.Width() > W - chrome) return false;
    const int h = ext.Height() + (chrome ? 2 : 0);
    // The rows above and below keep their gaps to its lines.
    const int bottom = room.BandBottom + Drop - room.KeepBelow, top0 = room.BandTop + room.KeepAbove;
    if (wrapped) {
      if (r0.Top + h > bottom) return false;
      Out = Bounds(r0.Left, r0.Top, W, std::max(h, std::min(r0.Height(), bottom - r0.Top)));
      return true;
    }
    const int tall = std::max(h, r0.Height());
    if (tall > bottom - top0) return false;
    const TRect row = room.Next ? room.Next->BoundsRect() : r0;
    const int top = std::clamp((row.Top + row.Bottom) / 2 - tall / 2, top0, bottom - tall);
    Out = Bounds(r0.Left, top, W, tall);
    return true;
  };
  auto linesFit = [&](int W) {
    TRect r;
    return lines(W, 0, r);
  };
  // Lays C out at width W (one line, or in lines), moving the controls after it as far as W
  // reaches past its room, and those under its row down by Drop.
  auto tryWidth = [&](int W, bool InLines, int Capacity, int Drop = 0) {
    TRect r = Bounds(r0.Left, r0.Top, W, r0.Height());
    if (InLines && !lines(W, Drop, r)) return false;
    const int move = std::max(0, W - room.Width);
    if (move > Capacity) return false;
    for (const bool evenly : {true, false}) {
      TPlan plan;
      if (move > 0 && !MoveAside(room.After, move, room.Slack, evenly, plan)) return false;
      if (Drop > 0) DropBelow(room, Drop, plan);
      if (r == r0 && plan.empty()) return false;
      plan.emplace_back(&C, r);
      if (Valid(plan, limit)) {
        Apply(plan, C, InLines && !wrapped);
        return true;
      }
      if (move <= room.Slack) break;
    }
    return false;
  };
  // How far the controls under it move down for its lines at width W to fit (-1: not within the
  // page's room).
  auto dropFor = [&](int W) {
    const TRect ext = WrappedExtent(C, text, W - chrome);
    if (ext.Width() > W - chrome) return -1;
    const int h = ext.Height() + (chrome ? 2 : 0);
    const int bottom = room.BandBottom - room.KeepBelow;
    const int need = wrapped ? r0.Top + h - bottom : h - (bottom - room.BandTop - room.KeepAbove);
    const int drop = std::max(need, 0);
    return drop <= room.Drop ? drop : -1;
  };

  if (wrapped) {
    // At its width, growing into the free height below; wider within its room; wider still,
    // moving what comes after it; at its width or its room's, moving what stands under it down.
    if (linesFit(r0.Width()) && tryWidth(r0.Width(), true, 0)) return true;
    const int w = SmallestFit(r0.Width() + 1, std::max(r0.Width(), room.Width), linesFit);
    if (w > 0 && tryWidth(w, true, 0)) return true;
    const int wider = SmallestFit(std::max(r0.Width(), room.Width) + 1, room.Width + room.Capacity, linesFit);
    if (wider > 0 && tryWidth(wider, true, room.Capacity)) return true;
    const int widest = std::max(r0.Width(), room.Width);
    const int drop = dropFor(widest);
    return drop > 0 && tryWidth(widest, true, 0, drop);
  }
  if (oneLine <= room.Width) {
    // Its own width where that fits its room; never over the next control.
    const int w = std::max(oneLine, std::min(r0.Width(), room.Width));
    return tryWidth(w, false, 0);
  }
  // One line, moving what comes after it into the page's room.
  if (oneLine - room.Width <= room.Slack && tryWidth(oneLine, false, room.Slack)) return true;
  // In lines within its room, or with what the page's room adds.
  if (room.Width > chrome && linesFit(room.Width) && tryWidth(room.Width, true, 0)) return true;
  if (const int w = SmallestFit(room.Width + 1, room.Width + room.Slack, linesFit); w > 0 &&
      tryWidth(w, true, room.Slack))
    return true;
  // The edits after it give up width: one line, else in lines.
  if (oneLine - room.Width <= room.Capacity && tryWidth(oneLine, false, room.Capacity)) return true;
  if (const int w = SmallestFit(room.Width + room.Slack + 1, room.Width + room.Capacity, linesFit); w > 0 &&
      tryWidth(w, true, room.Capacity))
    return true;
  // The edits before it give up width.
  if (FTight && WidenLeftwards(C, room, oneLine)) return true;
  // In lines within its room, the rows under it moving down.
  if (room.Width > chrome) {
    const int drop = dropFor(room.Width);
    if (drop > 0 && tryWidth(room.Width, true, 0, drop)) return true;
  }
  return false;
}

void TPageFit::Shorten(TControl& C) {
  const std::string text = ShownText(C);
  const bool wrapped = WordWrapped(C);
  const int chrome = dynamic_cast<const TXPCheckControl*>(&C) ? CaptionFitWidth(C) - CaptionTextWidth(C, text) : 0;
  const int lineHeight = std::max(1, LineHeight(C));
  const TRect r0 = C.BoundsRect();
  const TRoom room = RoomOf(C);
  // Its lines: a wrapped text from its top down to what stands under it (which may move down
  // into the page's room), a caption within its row's band, each keeping the gaps of its row;
  // Moves: with what the controls after it and under it give, else within the room it has.
  auto plan = [&](bool Moves, TPlan& Plan, bool& InLines, bool& OneLine) {
    const int top = wrapped ? r0.Top : room.BandTop + room.KeepAbove;
    const int below = Moves && wrapped ? room.Drop : 0;
    const int bottom = room.BandBottom + below - room.KeepBelow;
    const int height = std::max(bottom - top, wrapped ? lineHeight : r0.Height());
    int count = std::max(1, (height - (chrome ? 2 : 0)) / lineHeight);
    const int base = std::max(1, wrapped ? std::max(r0.Width(), room.Width) : room.Width);
    const int most = base + (Moves ? room.Capacity : 0);
    int width = SmallestFit(base, most, [&](int W) {
      const TRect ext = WrappedExtent(C, text, W - chrome);
      return ext.Width() <= W - chrome && ext.Height() <= count * lineHeight;
    });
    if (width < 0) width = most;
    // It is cut at its end: every line shown before the last is whole, so a word wider than the
    // width ends what it shows.
    const std::vector<std::string> lines = WrapLines(C, text, width - chrome);
    for (size_t k = 0; k + 1 < std::min(lines.size(), static_cast<size_t>(count)); ++k)
      if (CaptionTextWidth(C, lines[k]) > width - chrome) {
        count = static_cast<int>(k) + 1;
        break;
      }
    const int needed = static_cast<int>(lines.size()) * lineHeight;
    InLines = count > 1 && lines.size() > 1;
    OneLine = !InLines;
    TRect r = Bounds(r0.Left, r0.Top, width, wrapped ? lineHeight + (chrome ? 2 : 0) : r0.Height());
    if (InLines) {
      const int h = std::min(count * lineHeight, needed) + (chrome ? 2 : 0);
      r = Bounds(r0.Left, top, width, h);
      if (!wrapped) {
        // Centred on its row, inside its band.
        const TRect row = room.Next ? room.Next->BoundsRect() : r0;
        r.Top = std::clamp((row.Top + row.Bottom) / 2 - h / 2, top, std::max(top, bottom - h));
        r.Bottom = r.Top + h;
      }
    }
    const int move = std::max(0, width - room.Width);
    if (move > 0 && !MoveAside(room.After, move, room.Slack, true, Plan)) return false;
    if (wrapped && r.Bottom + room.KeepBelow > room.BandBottom && below > 0)
      DropBelow(room, std::min(room.Drop, r.Bottom + room.KeepBelow - room.BandBottom), Plan);
    Plan.emplace_back(&C, r);
    return Valid(Plan, FLimit[Side(C)]);
  };
  TPlan chosen;
  bool inLines = false, oneLine = false;
  if (!plan(true, chosen, inLines, oneLine)) {
    chosen.clear();
    plan(false, chosen, inLines, oneLine);
  }
  Apply(chosen, C, inLines && !wrapped);
  // On one line it shows as much of its start as the line holds.
  if (oneLine && wrapped) {
    if (auto* l = dynamic_cast<TLabel*>(&C)) l->WordWrap = false;
    else if (auto* b = dynamic_cast<TWinXPCustomButtonControl*>(&C)) b->SetWordWrap(false);
  }
  if (auto* l = dynamic_cast<TLabel*>(&C)) l->EllipsisPosition = TEllipsisPosition::epEndEllipsis;
  else if (auto* b = dynamic_cast<TWinXPCustomButtonControl*>(&C)) b->SetEndEllipsis(true);
  C.Hint = text;
  C.SetShowHint(true);
}

// What fitting changes on a control, to try another order from the same start.
struct TCaptionState {
  TControl* Control;
  TRect Bounds;
  bool Wrap, Ellipsis, ShowHint;
  std::string Hint;
};

std::vector<TCaptionState> SaveStates(const std::vector<TControl*>& Controls) {
  std::vector<TCaptionState> states;
  for (TControl* c : Controls) {
    const auto* b = dynamic_cast<const TWinXPCustomButtonControl*>(c);
    const auto* l = dynamic_cast<const TLabel*>(c);
    states.push_back({c, c->BoundsRect(), WordWrapped(*c),
                      l ? l->EllipsisPosition == TEllipsisPosition::epEndEllipsis : b && b->EndEllipsis(), c->ShowHint(),
                      c->Hint});
  }
  return states;
}

void RestoreStates(const std::vector<TCaptionState>& States) {
  for (const TCaptionState& s : States) {
    TControl* c = s.Control;
    if (auto* l = dynamic_cast<TLabel*>(c)) {
      l->WordWrap = s.Wrap;
      l->EllipsisPosition = s.Ellipsis ? TEllipsisPosition::epEndEllipsis : TEllipsisPosition::epNone;
    } else if (auto* b = dynamic_cast<TWinXPCustomButtonControl*>(c)) {
      b->SetWordWrap(s.Wrap);
      b->SetEndEllipsis(s.Ellipsis);
    }
    c->SetBounds(s.Bounds.Left, s.Bounds.Top, s.Bounds.Width(), s.Bounds.Height());
    c->Hint = s.Hint;
    c->SetShowHint(s.ShowHint);
  }
}

// Fits the captions of one parent in the order given; how many it had to shorten.
int FitInOrder(TWinControl& Parent, int Divide, std::vector<TControl*> Captions) {
  TPageFit fit(Parent, Divide);
  // Within the page's free room, the rows' gaps as built, first; what fits no other way, with
  // the rows closer and the edits narrower.
  for (const bool tight : {false, true}) {
    if (tight) fit.SetTight();
    for (int pass = 0; pass < 3; ++pass) {
      bool changed = false;
      for (TControl* c : Captions) changed = fit.Fit(*c) || changed;
      if (!changed) break;
    }
  }
  // What no plan fits, from the last: a caption takes what its row still gives after those
  // beyond it took theirs.
  std::vector<std::pair<TControl*, std::pair<std::string, bool>>> shortened;
  for (auto it = Captions.rbegin(); it != Captions.rend(); ++it)
    if (!fit.Whole(**it)) {
      shortened.push_back({*it, {(*it)->Hint, (*it)->ShowHint()}});
      fit.Shorten(**it);
    }
  // The room one made (widening the edits beside it) may let another show whole after all.
  int count = 0;
  for (auto& [c, hint] : shortened) {
    if (fit.Fit(*c) && fit.Whole(*c)) {
      if (auto* l = dynamic_cast<TLabel*>(c)) l->EllipsisPosition = TEllipsisPosition::epNone;
      else if (auto* b = dynamic_cast<TWinXPCustomButtonControl*>(c)) b->SetEndEllipsis(false);
      c->Hint = hint.first;
      c->SetShowHint(hint.second);
      continue;
    }
    ++count;
  }
  return count;
}

void FitPageParent(TWinControl& Parent, int Divide) {
  std::vector<TControl*> controls, captions;
  for (int i = 0; i < Parent.ControlCount(); ++i)
    if (TControl* c = Parent.Controls(i); c->Align() == TAlign::alNone) {
      controls.push_back(c);
      if (HasCaption(*c)) captions.push_back(c);
    }
  // Left to right: a caption that moves the columns after it moves the captions in them too.
  // Where that leaves a caption shortened, the captions further right, or further down, may
  // take their room first: the order that shortens fewest wins (the first of equals).
  std::vector<std::vector<TControl*>> orders(3, captions);
  std::stable_sort(orders[0].begin(), orders[0].end(), [](TControl* a, TControl* b) {
    return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
  });
  std::stable_sort(orders[1].begin(), orders[1].end(), [](TControl* a, TControl* b) {
    return a->Left() != b->Left() ? a->Left() > b->Left() : a->Top() < b->Top();
  });
  std::stable_sort(orders[2].begin(), orders[2].end(), [](TControl* a, TControl* b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  const std::vector<TCaptionState> start = SaveStates(controls);
  size_t best = 0;
  int fewest = FitInOrder(Parent, Divide, orders[0]);
  for (size_t i = 1; i < orders.size() && fewest > 0; ++i) {
    RestoreStates(start);
    const int n = FitInOrder(Parent, Divide, orders[i]);
    if (n < fewest) fewest = n, best = i;
  }
  if (best != orders.size() - 1 && fewest > 0) {
    RestoreStates(start);
    FitInOrder(Parent, Divide, orders[best]);
  }
  for (TControl* c : controls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) FitPageParent(*w, 0);
}

}  // namespace

void FitPageCaptionsToText(TWinControl& Page, int Divide) {
  if (!TranslationActive() || !GetUseLocalizedDialogs()) return;
  FitPageParent(Page, Divide);
  FitColumnCaptions(Page);
}

}  // namespace ui
