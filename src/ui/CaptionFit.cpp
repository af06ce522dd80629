#include "CaptionFit.h"

#include <algorithm>
#include <vector>

#include "ClientProcs.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPGraphics.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace ui {

namespace {

// Room a text keeps from the edges of the control that draws it.
constexpr int kButtonMargins = 16;  // a button's text, both sides
constexpr int kCheckGlyph = 13 + 3 + 2 + 2;  // box, spacing, inner frame, a pixel each side
constexpr int kHeaderMargins = 6;   // a column header's text, both sides
constexpr int kGap = 6;             // between controls of a row that had to move apart

bool WordWrapped(const TControl& C) {
  if (auto* l = dynamic_cast<const TLabel*>(&C)) return l->WordWrap;
  if (auto* b = dynamic_cast<const TWinXPCustomButtonControl*>(&C)) return b->WordWrap();
  return false;
}

bool KeepsRight(const TControl& C) { return (C.Anchors() & akRight) && !(C.Anchors() & akLeft); }
bool Stretches(const TControl& C) { return (C.Anchors() & akRight) && (C.Anchors() & akLeft); }

// Whether widening the form widens Parent too.
bool FollowsFormWidth(const TWinControl* Parent) {
  for (const TWinControl* p = Parent; p; p = p->Parent()) {
    if (dynamic_cast<const TCustomForm*>(p)) return true;
    const TAlign a = p->Align();
    if (a == TAlign::alClient || a == TAlign::alTop || a == TAlign::alBottom) continue;
    if (a == TAlign::alNone && Stretches(*p)) continue;
    return false;
  }
  return false;
}

// Widens Form by Delta (not beyond its monitor's work area) and keeps it from being made narrower
// than that again; the width it gained.
int WidenForm(TCustomForm& Form, int Delta) {
  if (Delta <= 0) return 0;
  int limit = Form.Width() + Delta;
  if (const TMonitor* m = Screen().MonitorFromRect(Form.BoundsRect())) limit = std::min(limit, m->WorkareaRect.Width());
  const int gained = std::max(0, limit - Form.Width());
  if (gained == 0) return 0;
  Form.SetBounds(Form.Left() - gained / 2, Form.Top(), Form.Width() + gained, Form.Height());
  // Neither the user nor a size stored before makes it narrower again.
  TSizeConstraints c = Form.Constraints;
  c.MinWidth = c.MinWidth > 0 ? c.MinWidth + gained : Form.Width();
  Form.SetConstraints(c);
  return gained;
}

struct TRowPlan {
  TControl* Control;
  int Left, Width;
};

// Widens C by Delta inside its parent, moving the controls of its row that stand in the way:
// towards the left for a control that keeps to the right edge, else towards the right. Returns
// how far the row ran out of room (0 when it all fits).
int WidenInRow(TControl& C, int Delta) {
  TWinControl* parent = C.Parent();
  if (!parent || Delta <= 0) return 0;
  const bool leftwards = KeepsRight(C);
  const int clientWidth = parent->ClientWidth();
  std::vector<TControl*> row;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* s = parent->Controls(i);
    if (s == &C || !s->Visible() || s->Align() != TAlign::alNone) continue;
    if (s->Top() >= C.Top() + C.Height() || C.Top() >= s->Top() + s->Height()) continue;
    if (leftwards ? s->Left() + s->Width() <= C.Left() : s->Left() >= C.Left() + C.Width()) row.push_back(s);
  }
  // Nearest first.
  std::sort(row.begin(), row.end(), [leftwards](TControl* a, TControl* b) {
    return leftwards ? a->Left() > b->Left() : a->Left() < b->Left();
  });
  std::vector<TRowPlan> plan;
  if (leftwards) {
    int oldEdge = C.Left(), newEdge = C.Left() - Delta;
    plan.push_back({&C, newEdge, C.Width() + Delta});
    int overflow = std::max(0, std::min(C.Left(), kGap) - newEdge);
    for (TControl* s : row) {
      const int gap = std::min(oldEdge - (s->Left() + s->Width()), kGap);
      const int right = newEdge - std::max(gap, 0);
      // Clear of it already (one of controls stacked in the row may be, another not).
      if (s->Left() + s->Width() <= right) continue;
      if (Stretches(*s) && right - s->Left() >= s->Width() / 2) {
        // One that stretches with the form (a progress bar, a status line) gives up room on its
        // right and keeps its left edge.
        plan.push_back({s, s->Left(), right - s->Left()});
        continue;
      }
      oldEdge = s->Left();
      if (!KeepsRight(*s)) {
        // It stays where the form's left edge holds it: the row needs that much more room.
        overflow = std::max(overflow, s->Left() + s->Width() - right);
        break;
      }
      newEdge = right - s->Width();
      plan.push_back({s, newEdge, s->Width()});
      overflow = std::max(overflow, std::min(s->Left(), kGap) - newEdge);
    }
    for (const TRowPlan& p : plan) p.Control->SetBounds(p.Left, p.Control->Top(), p.Width, p.Control->Height());
    return overflow;
  }
  int oldEdge = C.Left() + C.Width(), newEdge = oldEdge + Delta;
  plan.push_back({&C, C.Left(), C.Width() + Delta});
  // A parent not laid out yet (a page not shown) has no right edge to run into.
  const bool edge = parent->Visible() || clientWidth >= oldEdge;
  const int margin = std::clamp(clientWidth - oldEdge, 0, kGap);
  int overflow = edge ? std::max(0, newEdge - (clientWidth - margin)) : 0;
  for (TControl* s : row) {
    const int gap = std::min(s->Left() - oldEdge, kGap);
    const int left = newEdge + std::max(gap, 0);
    oldEdge = s->Left() + s->Width();
    if (s->Left() >= left) break;
    if (Stretches(*s) && oldEdge - left >= s->Width() / 2) {
      // One that stretches with the form gives up room on its left and keeps its right edge.
      plan.push_back({s, left, oldEdge - left});
      break;
    }
    if (KeepsRight(*s)) {
      overflow = std::max(overflow, left - s->Left());
      break;
    }
    newEdge = left + s->Width();
    plan.push_back({s, left, s->Width()});
    const int m = std::clamp(clientWidth - oldEdge, 0, kGap);
    if (edge) overflow = std::max(overflow, newEdge - (clientWidth - m));
  }
  for (const TRowPlan& p : plan) p.Control->SetBounds(p.Left, p.Control->Top(), p.Width, p.Control->Height());
  return overflow;
}

void CollectControls(TWinControl& Parent, std::vector<TControl*>& All) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    All.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CollectControls(*w, All);
  }
}

// The narrowest width of the text beside Chrome at which the wrapped caption fits the control's
// height (at most Limit).
int WrapFitWidth(TControl& C, const std::string& Text, int Chrome, int Limit) {
  const int height = C.Height();
  int lo = std::max(1, C.Width() - Chrome), hi = std::max(Limit, lo);
  if (WrappedTextHeight(C, Text, hi) > height) return hi;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (WrappedTextHeight(C, Text, mid) <= height) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// The chrome around a word-wrapped caption.
int WrapChrome(TControl& C) { return dynamic_cast<TXPCheckControl*>(&C) ? kCheckGlyph : 0; }

void FitColumns(const std::vector<TControl*>& All) {
  for (TControl* c : All) {
    auto* grid = dynamic_cast<TdxTreeList*>(c);
    if (!grid) continue;
    std::vector<TdxTreeListColumn*> cols;
    std::vector<int> need, drawn;
    bool cut = false;
    for (int i = 0; i < grid->ColumnCount(); ++i) {
      TdxTreeListColumn* col = grid->Columns(i);
      if (!col->Visible()) continue;
      cols.push_back(col);
      need.push_back(ColumnCaptionFitWidth(*col));
      drawn.push_back(grid->ColumnDrawWidth(col));
      cut = cut || drawn.back() < need.back();
    }
    if (!cut) continue;
    // The width the columns share: the list's with automatic widths, else what the columns took
    // or the list shows beside a vertical scroll bar, whichever is more.
    int avail = 0, sumNeed = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
      avail += drawn[i];
      sumNeed += need[i];
    }
    const bool autoWidth = grid->Options & aoAutoWidth;
    if (!autoWidth)
      avail = std::max(avail, grid->CellsRect().Width() - (grid->VScrollVisible() ? 0 : TdxTreeList::ScrollBarSize));
    // Captions that need more than the list has: the list widens within its row.
    if (sumNeed > avail) {
      WidenInRow(*grid, sumNeed - avail);
      if (autoWidth) {
        avail = 0;
        for (size_t i = 0; i < cols.size(); ++i) avail += drawn[i] = grid->ColumnDrawWidth(cols[i]);
      } else {
        avail = sumNeed;
      }
    }
    int surplus = 0;
    for (size_t i = 0; i < cols.size(); ++i) surplus += std::max(0, drawn[i] - need[i]);
    const int spare = std::max(0, avail - sumNeed);
    int given = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
      int w = need[i];
      if (i + 1 == cols.size()) w = std::max(w, avail - given);
      else if (surplus > 0) w += static_cast<int>(static_cast<long long>(spare) * std::max(0, drawn[i] - need[i]) / surplus);
      else w += spare / static_cast<int>(cols.size());
      cols[i]->SetWidth(std::max(1, w));
      given += w;
    }
  }
}

}  // namespace

std::string DrawnCaption(const std::string& Caption) { return StripHotkey(Caption); }

int CaptionTextWidth(const TControl& Control, const std::string& Text) {
  TDC dc(1, 1);
  dc.SelectFont(Control.Font().Data());
  TRect r{0, 0, 32000, 0};
  dc.DrawText(Text, r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  return r.Width();
}

int WrappedTextHeight(const TControl& Control, const std::string& Text, int Width) {
  TDC dc(1, 1);
  dc.SelectFont(Control.Font().Data());
  TRect r{0, 0, std::max(1, Width), 0};
  dc.DrawText(Text, r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return r.Height();
}

std::vector<std::string> WrapLines(const TControl& Control, const std::string& Text, int Width) {
  TDC dc(1, 1);
  dc.SelectFont(Control.Font().Data());
  return dc.WrapLines(Text, std::max(1, Width));
}

int CaptionFitWidth(TControl& Control) {
  if (dynamic_cast<TWinControl*>(&Control) && !dynamic_cast<TWinXPCustomButtonControl*>(&Control) &&
      !dynamic_cast<TButton*>(&Control))
    return 0;
  const std::string caption = Control.Caption();
  if (caption.empty()) return 0;
  if (auto* l = dynamic_cast<TLabel*>(&Control))
    return CaptionTextWidth(Control, l->ShowAccelChar ? DrawnCaption(caption) : caption);
  const int text = CaptionTextWidth(Control, DrawnCaption(caption));
  if (dynamic_cast<TXPCheckControl*>(&Control)) return text + kCheckGlyph;
  int need = text + kButtonMargins;
  if (auto* b = dynamic_cast<TXPCustomBitBtn*>(&Control)) {
    if (!b->Glyph().Empty()) need += b->Glyph().Width() / std::max(1, b->NumGlyphs()) + std::max(0, b->Spacing());
    need += b->ReservedContentWidth();
  }
  return need;
}

int ColumnCaptionFitWidth(const TdxTreeListColumn& Column) {
  if (!Column.TreeList() || Column.Caption().empty()) return 0;
  int need = CaptionTextWidth(*Column.TreeList(), Column.Caption()) + kHeaderMargins;
  if (Column.Sorted() != TdxSortOrder::csNone) need += 14;
  return need;
}

namespace {

// Gives C the room its caption needs within its row; how much wider the form would have to be
// (0 when it fits, or when Form is none or C's parent doesn't follow the form's width).
int FitOne(TControl& C, TCustomForm* Form) {
  // An aligned control takes its width from its parent.
  if (!C.Visible() || C.Align() != TAlign::alNone) return 0;
  if (WordWrapped(C)) {
    const std::string text = DrawnCaption(C.Caption());
    if (text.empty()) return 0;
    const int chrome = WrapChrome(C);
    if (WrappedTextHeight(C, text, C.Width() - chrome) <= C.Height()) return 0;
    const int limit = C.Width() * 3;
    const int need = WrapFitWidth(C, text, chrome, limit - chrome) + chrome - C.Width();
    if (Stretches(C) && Form && FollowsFormWidth(C.Parent())) return need;
    const int over = WidenInRow(C, need);
    return over > 0 && Form && FollowsFormWidth(C.Parent()) ? over : 0;
  }
  const int need = CaptionFitWidth(C);
  if (need <= C.Width()) return 0;
  if (Stretches(C) && Form && FollowsFormWidth(C.Parent())) return need - C.Width();
  const int over = WidenInRow(C, need - C.Width());
  return over > 0 && Form && FollowsFormWidth(C.Parent()) ? over : 0;
}

}  // namespace

void FitCaptionsToText(TWinControl& Root) {
  // Captions in the design's own language were laid out to fit.
  if (!TranslationActive() || !GetUseLocalizedDialogs()) return;
  auto* form = dynamic_cast<TCustomForm*>(&Root);
  // A row that ran out of room makes the form wider and is tried again.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<TControl*> all;
    CollectControls(Root, all);
    int widen = 0;
    for (TControl* c : all) widen = std::max(widen, FitOne(*c, form));
    if (widen == 0 || !form || WidenForm(*form, widen) == 0) break;
  }
  FitColumnCaptions(Root);
}

void FitCaptionToText(TControl& Control) {
  if (!TranslationActive() || !GetUseLocalizedDialogs()) return;
  TCustomForm* form = Control.GetParentForm();
  for (int pass = 0; pass < 4; ++pass) {
    const int widen = FitOne(Control, form);
    if (widen == 0 || !form || WidenForm(*form, widen) == 0) break;
  }
}

void FitColumnCaptions(TWinControl& Root) {
  std::vector<TControl*> all;
  CollectControls(Root, all);
  FitColumns(all);
}

}  // namespace ui
