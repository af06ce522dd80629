#include "PageCaptionFit.h"

#include <algorithm>
#include <map>
#include <string>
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

constexpr int kGap = 6;            // between a caption and the next control of its row
constexpr int kMinEditWidth = 56;  // an edit narrowed for a caption still shows "10.63mm" whole

bool WordWrapped(const TControl& C) {
  if (auto* l = dynamic_cast<const TLabel*>(&C)) return l->WordWrap;
  if (auto* b = dynamic_cast<const TWinXPCustomButtonControl*>(&C)) return b->WordWrap();
  return false;
}

bool Overlap(const TRect& A, const TRect& B) {
  TRect r;
  return IntersectRect(r, A, B);
}

TRect WrappedExtent(const TControl& C, const std::string& Text, int Width) {
  TDC dc(1, 1);
  dc.SelectFont(C.Font().Data());
  TRect r{0, 0, std::max(1, Width), 0};
  dc.DrawText(Text, r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return r;
}

// An edit that may give up width: a plain edit (a combo box or an edit with a button keeps its
// width for what it lists).
bool Narrowable(const TControl& C) {
  return dynamic_cast<const TCustomXPEdit*>(&C) && !dynamic_cast<const TXPCustomButtonEdit*>(&C);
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
    for (TControl* c : FControls)
      if (!HasCaption(*c)) FLimit[Side(*c)] = std::max(FLimit[Side(*c)], c->Left() + c->Width());
  }

  const std::vector<TControl*>& Controls() const { return FControls; }

  // Gives C the room its caption needs; false when nothing changed.
  bool Fit(TControl& C);

 private:
  int Side(const TControl& C) const { return FDivide > 0 && C.Left() >= FDivide ? 1 : 0; }
  bool SameSide(const TControl& A, const TControl& B) const { return Side(A) == Side(B); }
  // Moves After right by Move; what the page lacks beyond Slack comes from the widths of the
  // columns of edits among them, alike for every edit of a column. False when they can't give it.
  // Evenly: each column gives in proportion to what it can give; else the leftmost first (for
  // what stands after them and can't give).
  static bool MoveAside(const std::vector<TControl*>& After, int Move, int Slack, bool Evenly, TPlan& Plan);
  // The width each column of edits among After can give up, by its left edge.
  static std::map<int, int> Spare(const std::vector<TControl*>& After);
  bool Valid(const TPlan& Plan, int Limit) const;
  static void Apply(const TPlan& Plan, TControl& C, bool Wrap);

  TWinControl& FParent;
  int FDivide;
  std::vector<TControl*> FControls;
  int FLimit[2] = {0, 0};
};

std::map<int, int> TPageFit::Spare(const std::vector<TControl*>& After) {
  std::map<int, std::vector<TControl*>> columns;
  for (TControl* c : After) columns[c->Left()].push_back(c);
  std::map<int, int> spare;
  for (const auto& [left, members] : columns) {
    // A column of edits of one width, with at most labels above them that keep their width.
    int editWidth = -1, floor = kMinEditWidth;
    bool ok = true;
    for (TControl* c : members) {
      if (Narrowable(*c)) {
        if (editWidth >= 0 && c->Width() != editWidth) ok = false;
        editWidth = c->Width();
        floor = std::max(floor, CaptionTextWidth(*c, dynamic_cast<const TCustomXPEdit*>(c)->GetText()) + 12);
      } else if (dynamic_cast<const TLabel*>(c)) {
        floor = std::max(floor, c->Width());
      } else {
        ok = false;
      }
    }
    if (ok && editWidth > floor) spare[left] = editWidth - floor;
  }
  return spare;
}

bool TPageFit::MoveAside(const std::vector<TControl*>& After, int Move, int Slack, bool Evenly, TPlan& Plan) {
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
      if (left < c->Left()) before += w;
    const auto own = cut.find(c->Left());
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
    if (r.Right > std::max(Limit, was.Right) || r.Top < std::min(0, was.Top) ||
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

bool TPageFit::Fit(TControl& C) {
  const bool wrapped = WordWrapped(C);
  const auto* label = dynamic_cast<const TLabel*>(&C);
  const std::string text = label && !label->ShowAccelChar ? C.Caption() : DrawnCaption(C.Caption());
  if (text.empty()) return false;
  const int oneLine = wrapped ? 0 : CaptionFitWidth(C);
  if (!wrapped && oneLine <= 0) return false;
  const int limit = FLimit[Side(C)];
  // A check box's glyph beside its lines.
  const int chrome = dynamic_cast<const TXPCheckControl*>(&C) ? CaptionFitWidth(C) - CaptionTextWidth(C, text) : 0;
  const TRect r0 = C.BoundsRect();
  // A caption shown whole over no other control stays as the page's design has it.
  {
    TRect drawn = Bounds(r0.Left, r0.Top, oneLine, r0.Height());
    bool whole = oneLine <= r0.Width();
    if (wrapped) {
      const TRect ext = WrappedExtent(C, text, r0.Width() - chrome);
      drawn = Bounds(r0.Left, r0.Top, ext.Width() + chrome, ext.Height() + (chrome ? 2 : 0));
      whole = drawn.Width() <= r0.Width() && drawn.Height() <= r0.Height();
    }
    if (whole && std::none_of(FControls.begin(), FControls.end(),
                              [&](TControl* o) { return o != &C && Overlap(drawn, o->BoundsRect()); }))
      return false;
  }
  // A wrapped text stands in the row of its first line; lines below it may have grown over others.
  const int lineHeight = WrappedExtent(C, "0", 100).Height();
  const TRect first = wrapped ? Bounds(r0.Left, r0.Top, r0.Width(), std::min(r0.Height(), lineHeight)) : r0;

  // The next control of its row bounds its room; it moves aside with every control of the page
  // from its column on, so that the columns stay aligned.
  TControl* next = nullptr;
  for (TControl* s : FControls) {
    if (s == &C || !SameSide(*s, C) || s->Left() <= C.Left()) continue;
    if (s->Top() >= first.Bottom || first.Top >= s->Top() + s->Height()) continue;
    if (!next || s->Left() < next->Left()) next = s;
  }
  const int room = (next ? next->Left() - kGap : limit) - C.Left();
  std::vector<TControl*> after;
  int afterRight = 0;
  if (next)
    for (TControl* s : FControls)
      if (s != &C && SameSide(*s, C) && s->Left() >= next->Left()) {
        after.push_back(s);
        afterRight = std::max(afterRight, s->Left() + s->Width());
      }
  const int slack = next ? std::max(0, limit - afterRight) : 0;
  // The free height around its row: the controls above and below it from its left edge on.
  // A caption that wraps stays inside, so that it reaches into no other row.
  int bandTop = 0, bandBottom = FParent.ClientHeight();
  for (TControl* s : FControls) {
    if (s == &C || !SameSide(*s, C) || s->Left() + s->Width() <= C.Left()) continue;
    if (s->Top() + s->Height() <= first.Top) bandTop = std::max(bandTop, s->Top() + s->Height());
    else if (s->Top() >= first.Bottom) bandBottom = std::min(bandBottom, s->Top());
  }
  // Where its lines stand at width W (false: they don't fit there).
  auto lines = [&](int W, TRect& Out) {
    const TRect ext = WrappedExtent(C, text, W - chrome);
    if (ext.Width() > W - chrome) return false;
    const int h = ext.Height() + (chrome ? 2 : 0);
    if (wrapped) {
      if (r0.Top + h > bandBottom) return false;
      Out = Bounds(r0.Left, r0.Top, W, std::max(h, std::min(r0.Height(), bandBottom - r0.Top)));
      return true;
    }
    const int tall = std::max(h, r0.Height());
    if (tall > bandBottom - bandTop) return false;
    const TRect row = next ? next->BoundsRect() : r0;
    const int top = std::clamp((row.Top + row.Bottom) / 2 - tall / 2, bandTop, bandBottom - tall);
    Out = Bounds(r0.Left, top, W, tall);
    return true;
  };
  auto linesFit = [&](int W) {
    TRect r;
    return lines(W, r);
  };
  // Lays C out at width W (one line, or in lines), moving the controls after it as far as W
  // reaches past its room.
  auto tryWidth = [&](int W, bool InLines, int Capacity) {
    TRect r = Bounds(r0.Left, r0.Top, W, r0.Height());
    if (InLines && !lines(W, r)) return false;
    const int move = std::max(0, W - room);
    if (move > Capacity) return false;
    for (const bool evenly : {true, false}) {
      TPlan plan;
      if (move > 0 && !MoveAside(after, move, slack, evenly, plan)) return false;
      if (r == r0 && plan.empty()) return false;
      plan.emplace_back(&C, r);
      if (Valid(plan, limit)) {
        Apply(plan, C, InLines && !wrapped);
        return true;
      }
      if (move <= slack) break;
    }
    return false;
  };
  // What the edits after it could give up, beyond the page's room.
  int capacity = slack;
  for (const auto& [left, w] : Spare(after)) capacity += w;

  if (wrapped) {
    // At its width, growing into the free height below; wider within its room; wider still,
    // moving what comes after it.
    if (linesFit(r0.Width()) && tryWidth(r0.Width(), true, 0)) return true;
    const int w = SmallestFit(r0.Width() + 1, std::max(r0.Width(), room), linesFit);
    if (w > 0 && tryWidth(w, true, 0)) return true;
    const int wider = SmallestFit(std::max(r0.Width(), room) + 1, room + capacity, linesFit);
    return wider > 0 && tryWidth(wider, true, capacity);
  }
  if (oneLine <= room) {
    // Its own width where that fits its room; never over the next control.
    const int w = std::max(oneLine, std::min(r0.Width(), room));
    return tryWidth(w, false, 0);
  }
  // One line, moving what comes after it into the page's room.
  if (oneLine - room <= slack && tryWidth(oneLine, false, slack)) return true;
  // In lines within its room, or with what the page's room adds.
  if (room > chrome && linesFit(room) && tryWidth(room, true, 0)) return true;
  if (const int w = SmallestFit(room + 1, room + slack, linesFit); w > 0 && tryWidth(w, true, slack)) return true;
  // The edits after it give up width: one line, else in lines.
  if (oneLine - room <= capacity && tryWidth(oneLine, false, capacity)) return true;
  const int w = SmallestFit(room + slack + 1, room + capacity, linesFit);
  return w > 0 && tryWidth(w, true, capacity);
}

void FitPageParent(TWinControl& Parent, int Divide) {
  TPageFit fit(Parent, Divide);
  std::vector<TControl*> captions;
  for (TControl* c : fit.Controls())
    if (HasCaption(*c)) captions.push_back(c);
  // Left to right: a caption that moves the columns after it moves the captions in them too.
  std::stable_sort(captions.begin(), captions.end(), [](TControl* a, TControl* b) {
    return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
  });
  for (int pass = 0; pass < 3; ++pass) {
    bool changed = false;
    for (TControl* c : captions) changed = fit.Fit(*c) || changed;
    if (!changed) break;
  }
  for (TControl* c : fit.Controls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) FitPageParent(*w, 0);
}

}  // namespace

void FitPageCaptionsToText(TWinControl& Page, int Divide) {
  if (!TranslationActive() || !GetUseLocalizedDialogs()) return;
  FitPageParent(Page, Divide);
  FitColumnCaptions(Page);
}

}  // namespace ui
