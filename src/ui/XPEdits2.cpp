/*
 * The single-line edit controls: TCustomXPEdit measures and draws the display text through a
 * private 1×1 DC, keeps a window of visible characters that follows the caret only while it is
 * focused, and turns mouse, key and window messages into the text model's commands.
 * TXPCustomButtonEdit adds a right-aligned TXPEditButton that narrows the edit rectangle and
 * paints itself through its parent. Every edit and button shares one lazily built EditShared: the
 * default popup menu and its current target, a cache of glyph bitmaps, and a message hook for
 * Ctrl+Enter. It is created by the first constructor and torn down by FreeXPEditSharedState, at
 * the latest at exit.
 */
#include "XPEdits2.h"
#include "RT_WindowUtils.h"

#include <algorithm>
#include <map>

#include "ModuleResources.h"
#include "vcl/Streams.h"

namespace ui {

using namespace vcl;

namespace {

// Shared state of the unit: the edit menu, its target, and the glyph bitmaps.
struct EditShared {
  // The popup offered by every edit that has no PopupMenu of its own; its items act on whatever
  // edit is in target at click time.
  std::unique_ptr<TPopupMenu> menu;
  // Set by GetPopupMenu, cleared by the edit's destructor when it points at that edit; a click
  // with no target does nothing.
  TCustomXPEdit* target = nullptr;
  // Keyed by resource name; a null entry records a bitmap that was not found, so the search is not
  // repeated.
  std::map<std::string, std::unique_ptr<TBitmap>> glyphs;
  // Whether FreeXPEditSharedState must remove the message hook.
  bool hooked = false;
};
// Null before EnsureShared and again after FreeXPEditSharedState, so every user checks it.
EditShared*& Shared() {
  static EditShared* s = nullptr;
  return s;
}

// Answers the cached bitmap, or loads it once: first from the module that has this name, else from
// ModuleResources. It answers null when the shared state is gone or no module holds the bitmap.
TBitmap* Glyph(const std::string& Name) {
  EditShared* s = Shared();
  if (!s) return nullptr;
  auto it = s->glyphs.find(Name);
  if (it != s->glyphs.end()) return it->second.get();
  std::unique_ptr<TBitmap> b;
  TResourceModule* m = FindResourceModule(Name, RT_BITMAP);
  if (!m) m = ModuleResources();
  if (m && m->Find(Name, RT_BITMAP)) {
    b = std::make_unique<TBitmap>();
    TResourceStream stream(m, Name, RT_BITMAP);
    b->LoadFromStream(stream);
  }
  TBitmap* r = b.get();
  // Stored even when b is null, so a missing bitmap answers null from the cache next time.
  s->glyphs[Name] = std::move(b);
  return r;
}

TCustomXPEdit* MenuTarget() { return Shared() ? Shared()->target : nullptr; }

// Does nothing on later calls; only the first one builds the menu and installs the hook.
void EnsureShared() {
  if (Shared()) return;
  auto* s = new EditShared;
  Shared() = s;
  s->menu = std::make_unique<TPopupMenu>(nullptr);
  // The captions double as the keys GetPopupMenu looks items up by, so a caption changed here must
  // change there too; "-" items get no action.
  auto add = [&](const char* caption, std::function<void(TCustomXPEdit&)> action) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = caption;
    if (action)
      item->OnClick = [action](TObject*) {
        if (TCustomXPEdit* e = MenuTarget()) action(*e);
      };
    s->menu->Items().Add(item);
    return item;
  };
  add("&Undo", [](TCustomXPEdit& e) { e.Undo(); });
  add("-", nullptr);
  add("Cu&t", [](TCustomXPEdit& e) { e.CutToClipboard(); });
  add("&Copy", [](TCustomXPEdit& e) { e.CopyToClipboard(); });
  add("&Paste", [](TCustomXPEdit& e) { e.PasteFromClipboard(); });
  add("&Delete", [](TCustomXPEdit& e) { e.ClearSelection(); });
  add("-", nullptr);
  add("Select &All", [](TCustomXPEdit& e) { e.SelectAll(); });
  // Ctrl+Enter in a button edit runs its button rather than the dialog's default button.
  Application().HookMessages(s, [](TControl*, TMessage& M) {
    if (M.Msg != CM_DIALOGKEY || M.WParam != VK_RETURN) return false;
    // Only Ctrl alone with Enter qualifies; with Alt or Shift also down the dialog handles the key
    // as usual.
    if ((static_cast<TShiftState>(M.LParam) & (ssCtrl | ssAlt | ssShift)) != ssCtrl) return false;
    // Any other focused control leaves the key to the dialog.
    auto* be = dynamic_cast<TXPCustomButtonEdit*>(Application().FocusedControl());
    if (!be) return false;
    be->ClickButton();
    M.Result = 1;
    return true;
  });
  s->hooked = true;
}

// At exit the application object may be gone already: the hook dies with it.
struct SharedCleanup {
  ~SharedCleanup() {
    // Clearing hooked keeps FreeXPEditSharedState from calling UnhookMessages on an application
    // that may already be destroyed.
    if (Shared()) Shared()->hooked = false;
    FreeXPEditSharedState();
  }
} gSharedCleanup;

}  // namespace

// Safe to call twice: the second call finds no state. The menu items are deleted before the state
// (and with it the menu) is freed.
void FreeXPEditSharedState() {
  EditShared* s = Shared();
  if (!s) return;
  if (s->hooked) Application().UnhookMessages(s);
  for (int i = 0; i < s->menu->Items().Count(); ++i) delete s->menu->Items().Items(i);
  // Nulled before the delete, so Glyph and MenuTarget answer null from here on.
  Shared() = nullptr;
  delete s;
}

// ---- TCustomXPEdit ------------------------------------------------------------------------------

TCustomXPEdit::TCustomXPEdit(TComponent* AOwner) : TXPCustomControl(AOwner), FMeasureDC(std::make_unique<TDC>(1, 1)) {
  // EnsureShared runs first so the menu and glyph cache exist before any paint or right click.
  EnsureShared();
  ControlStyle |= csClickEvents | csDoubleClicks | csCaptureMouse;
  ControlStyle &= ~csOpaque;
  // Default size is 121 × 21.
  SetBounds(Left(), Top(), 121, 21);
  SetParentColor(false);
  SetColor(clWindow);
  SetCursor(crDefault);
  SetTabStop(true);
  SetParentFont(true);
  const bool classic = GetXPLookMode() == 0;
  // The classic look (mode 0) draws no border pixels of its own and keeps a 1-pixel margin; the
  // other looks use a 1-pixel border and a 2-pixel margin.
  FBorderW = classic ? 0 : 1;
  FMargin = classic ? 1 : 2;
  ClearUndo();
}

TCustomXPEdit::~TCustomXPEdit() {
  // Without this a later menu click would reach a destroyed edit through the shared target.
  if (Shared() && Shared()->target == this) Shared()->target = nullptr;
  if (Application().Caret().Owner == this) Application().DestroyCaret();
}

// The value goes through SetEditText, so setting Text also clears the undo buffer.
void TCustomXPEdit::SetText(const std::string& Value) { SetEditText(LoadingString(*this, "Text", Value)); }

void TCustomXPEdit::Loaded() {
  TXPCustomControl::Loaded();
  // Text set while loading cannot be undone.
  ClearUndo();
}

void TCustomXPEdit::CreateWnd() {
  TXPCustomControl::CreateWnd();
  // Counts of visible characters are only computed once a handle exists, so caret and first
  // visible index are recomputed here and the height is set by FontChanged.
  MoveCaret(FCaret);
  SetFirstVisible(FFirstVisible);
  UpdateCaret();
  FontChanged();
}

void TCustomXPEdit::SetAutoSize(bool V) {
  FAutoSize = V;
  // Turning AutoSize off keeps the current height.
  if (V) FontChanged();
}

void TCustomXPEdit::SetTransparent(bool V) {
  FTransparent = V;
  Invalidate();
}

void TCustomXPEdit::HotChanged(bool Hot) {
  // Only a transparent, hot-tracking edit reacts: its font is underlined while the mouse is over
  // it.
  if (!FTransparent || !FHotTrack) return;
  TFontStyles st = Font().Style();
  TFontStyles nst = Hot ? (st | fsUnderline) : (st & ~fsUnderline);
  if (nst != st) Font().SetStyle(nst);
}

// The client rectangle inset by border plus margin on every side, and 2 more pixels at the bottom
// outside the classic look; e.g. 121 × 21 in XP look: inset 3 gives 115 × 15, then 13 high.
void TCustomXPEdit::GetEditRect(TRect& R) {
  R = ClientRect();
  const int inset = FBorderW + FMargin;
  InflateRect(R, -inset, -inset);
  if (GetXPLookMode() != 0) R.Bottom -= 2;
}

int TCustomXPEdit::NarrowestWidth() {
  TRect r;
  GetEditRect(r);
  // A pixel more for the caret after the last character.
  return TextWidth(0, DisplayLength()) + (Width() - r.Width()) + 2;
}

// ---- measuring --------------------------------------------------------------------------------

int TCustomXPEdit::TextWidth(int From, int To) {
  // Out-of-range indexes are clamped, so only the overlapping part is measured; an empty range
  // answers 0 without selecting a font. The display text (password characters) is measured, not
  // the content.
  From = std::clamp(From, 0, DisplayLength());
  To = std::clamp(To, From, DisplayLength());
  if (To <= From) return 0;
  FMeasureDC->SelectFont(Font().Data());
  return FMeasureDC->GetTextExtentPoint(FDisplayText.substr(static_cast<size_t>(From), static_cast<size_t>(To - From))).cx;
}

int TCustomXPEdit::UsableWidth(bool Whole) {
  TRect r;
  GetEditRect(r);
  int w = r.Width();
  if (Whole) {
    FMeasureDC->SelectFont(Font().Data());
    // Whole leaves room for the font's overhang, so the last character counted as whole is never
    // cut.
    w -= FMeasureDC->GetTextMetrics().tmOverhang;
  }
  return w;
}

int TCustomXPEdit::CountVisible(int First, bool Partial) {
  int counts[2];
  // Both counts are always computed; Partial picks the one that includes a character cut by the
  // right edge.
  CountVisibleBoth(First, counts[0], counts[1]);
  return Partial ? counts[0] : counts[1];
}

void TCustomXPEdit::CountVisibleBoth(int First, int& PartialCount, int& WholeCount) {
  // Both counts walk the same chunks: each chunk is measured once for the two of them.
  const int n = DisplayLength();
  int room[2] = {UsableWidth(false), UsableWidth(true)};
  int count[2] = {0, 0};
  bool done[2] = {false, false};
  FMeasureDC->SelectFont(Font().Data());
  for (int i = First; i < n && !(done[0] && done[1]);) {
    // ext holds cumulative extents within the chunk, so ext.back() is the chunk's width.
    int chunk = std::min(32, n - i);
    std::u16string part = FDisplayText.substr(static_cast<size_t>(i), static_cast<size_t>(chunk));
    std::vector<int> ext = FMeasureDC->GetTextExtentExPoint(part);
    int whole = ext.empty() ? 0 : ext.back();
    for (int w = 0; w < 2; ++w) {
      if (done[w]) continue;
      if (whole <= room[w]) {
        count[w] += chunk;
        room[w] -= whole;
        continue;
      }
      // Inside the chunk that overflows: e.g. 25 pixels left and extents 10, 20, 30 give 2 whole
      // characters and 3 partial ones, since only the partial count takes the cut character.
      for (int k = 0; k < chunk; ++k) {
        if (ext[static_cast<size_t>(k)] > room[w]) {
          if (w == 0) ++count[w];
          break;
        }
        ++count[w];
      }
      done[w] = true;
    }
    i += chunk;
  }
  PartialCount = count[0];
  WholeCount = count[1];
}

// Answers the smallest start index at which the text from there up to Position still fits the
// whole-character width, i.e. the start that shows most text before Position with Position at the
// right edge.
int TCustomXPEdit::FirstVisibleFor(int Position) {
  Position = std::clamp(Position, 0, DisplayLength());
  const int room = UsableWidth(true);
  int first = Position;
  while (first > 0) {
    int chunk = std::min(32, first);
    // Steps left 32 units at a time while the whole span fits, e.g. Position 100 and room for 45
    // characters: 100 to 68, then 36 fails.
    if (TextWidth(first - chunk, Position) <= room) {
      first -= chunk;
      continue;
    }
    // The width grows as the start moves left: halve the chunk rather than step through it.
    int fails = first - chunk;
    // Binary search with first always fitting and fails never fitting; in the example it ends at
    // 55.
    while (first - fails > 1) {
      const int mid = fails + (first - fails) / 2;
      if (TextWidth(mid, Position) <= room) first = mid;
      else fails = mid;
    }
    break;
  }
  return first;
}

// Maps a client X to a caret index: a point past half of a character's width counts as after it,
// and the walk stops after the counted visible characters so the index stays inside the window.
int TCustomXPEdit::CharAtX(int X) {
  X -= FBorderW + FMargin;
  if (X >= 0) {
    int passed = 0;
    for (int i = FFirstVisible; i < DisplayLength() && passed < FVisibleCount; ++i) {
      int w = TextWidth(i, i + 1);
      int left = TextWidth(FFirstVisible, i);
      // E.g. 8-pixel characters and X 13 after the inset: character 1 spans 8 to 16, 13 − 8 = 5 is
      // not below 4, so the answer is 2.
      if (X - left < (w + 1) / 2) break;
      ++passed;
    }
    return FFirstVisible + passed;
  }
  // Left of the text rectangle the index may step back one character when the point lies at least
  // half its width left of the edge.
  if (FFirstVisible == 0) return 0;
  int w = TextWidth(FFirstVisible - 1, FFirstVisible);
  return -X >= (w + 1) / 2 ? FFirstVisible - 1 : FFirstVisible;
}

void TCustomXPEdit::SetFirstVisible(int Index) {
  // Without a handle the visible counts keep their previous values.
  FFirstVisible = std::clamp(Index, 0, DisplayLength());
  if (HandleAllocated()) {
    CountVisibleBoth(FFirstVisible, FVisibleCount, FFullyVisibleCount);
    Invalidate();
  }
}

bool TCustomXPEdit::FollowsCaret() {
  // Only the control focused in its form scrolls after its caret.
  TCustomForm* f = GetParentForm();
  return f && f->FocusedControl() == this;
}

void TCustomXPEdit::ScrollToCaret() {
  // Unfocused edits return to the start of their text.
  SetFirstVisible(FollowsCaret() ? FirstVisibleFor(FCaret) : 0);
  UpdateCaret();
}

void TCustomXPEdit::MoveCaret(int Position) {
  // Clamped to the display length, which has the same length as the content.
  FCaret = std::clamp(Position, 0, DisplayLength());
  if (HandleAllocated()) {
    // Only the edit being typed in scrolls after its caret; any other shows where its text begins.
    if (!FollowsCaret()) {
      if (FFirstVisible != 0) SetFirstVisible(0);
    } else if (FCaret < FFirstVisible) {
      SetFirstVisible(FCaret);
    } else if (FCaret > FFirstVisible + FFullyVisibleCount) {
      SetFirstVisible(FirstVisibleFor(FCaret));
    }
  }
  UpdateCaret();
}

void TCustomXPEdit::SelectAllFromEnd() {
  // Anchor at the end, caret and moving end at 0, so the whole text is selected and its start
  // stays in view.
  FAnchor = DisplayLength();
  FSelEnd = 0;
  MoveCaret(0);
  Invalidate();
}

void TCustomXPEdit::AfterEdit() {
  // When everything up to the caret scrolled away and the caret sits at the end, the view is
  // rescrolled so text shows again; otherwise the index is re-clamped and the counts recomputed.
  if (FCaret == FFirstVisible && FFirstVisible == DisplayLength()) ScrollToCaret();
  else SetFirstVisible(FFirstVisible);
}

void TCustomXPEdit::UpdateCaret() {
  if (!HandleAllocated()) return;
  int x = TextWidth(FFirstVisible, FCaret) + FBorderW + FMargin;
  int y = FBorderW + FMargin;
  // The system caret is moved only for the focused edit, since only then does this edit own it.
  if (Focused()) Application().SetCaretPos(x, y);
}

void TCustomXPEdit::CreateEditCaret() {
  TRect r;
  GetEditRect(r);
  // A 1-pixel caret as tall as the edit rectangle, created on WM_SETFOCUS.
  Application().CreateCaret(this, 1, r.Height());
  UpdateCaret();
  Application().ShowCaret(this);
}

void TCustomXPEdit::DestroyEditCaret() {
  if (Application().Caret().Owner != this) return;
  Application().HideCaret(this);
  Application().DestroyCaret();
}

void TCustomXPEdit::UpdateCursor() {
  TRect r;
  GetEditRect(r);
  TPoint p = ScreenToClient(Application().CursorPos());
  // The I-beam shows only over the edit rectangle, not over border, margin or the button.
  SetCursor(r.Contains(p) ? crIBeam : crDefault);
}

int TCustomXPEdit::GetTextHeight() {
  FMeasureDC->SelectFont(Font().Data());
  return FMeasureDC->GetTextMetrics().tmHeight;
}

void TCustomXPEdit::FontChanged() {
  if (!HandleAllocated()) return;
  // Height needed: twice the inset plus the text height plus 2, e.g. XP look with inset 3 and
  // 13-pixel text gives 21. Classic opaque single-bordered edits add 4 with Ctl3D, else 2. The
  // control grows to fit but shrinks only under AutoSize.
  int needed = 2 * (FBorderW + FMargin) + GetTextHeight() + 2;
  if (GetXPLookMode() == 0 && !FTransparent && FBorderStyle == TBorderStyleXP::bsSingle) needed += Ctl3D ? 4 : 2;
  if (FAutoSize || Height() < needed) SetHeight(needed);
  Invalidate();
}

void TCustomXPEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Taken before the base call changes Width; a new size rescrolls so the caret stays visible.
  bool resized = AWidth != Width() || AHeight != Height();
  TXPCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized && HandleAllocated()) ScrollToCaret();
}

// ---- clipboard --------------------------------------------------------------------------------

bool TCustomXPEdit::ClipboardHasText() { return Clipboard().HasText(); }
WideString TCustomXPEdit::ClipboardText() { return Utf8ToUtf16(Clipboard().AsText()); }
void TCustomXPEdit::SetClipboardText(const WideString& Text) { Clipboard().SetAsText(Utf16ToUtf8(Text)); }

// ---- keys and mouse ---------------------------------------------------------------------------

void TCustomXPEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The base call runs OnKeyDown; a handler that zeroes Key keeps the edit's own handling from
  // running.
  TXPCustomControl::KeyDown(Key, Shift);
  if (Key != 0) EditKeyDown(Key, Shift);
}

void TCustomXPEdit::KeyPress(char16_t& Key) {
  TXPCustomControl::KeyPress(Key);
  // Characters are also dropped while the key lock is held.
  if (Key != 0 && KeyLock() == 0) HandleChar(Key);
}

void TCustomXPEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TXPCustomControl::MouseDown(Button, Shift, X, Y);
  if ((Button == TMouseButton::mbLeft || Button == TMouseButton::mbRight) && !Focused() && CanFocus()) {
    // Lets CM_ENTER know focus came from the mouse, so AutoSelect does not select all under the
    // click.
    FMouseFocusing = true;
    SetFocus();
    FMouseFocusing = false;
  }
  TRect r;
  GetEditRect(r);
  // The second press of a double click is left to DblClick; the first press places the caret and
  // extends the selection only with Shift, read through ExtendingSelection.
  if (Button == TMouseButton::mbLeft && !(Shift & ssDouble) && r.Contains({X, Y})) {
    FShiftDown = (Shift & ssShift) != 0;
    SetCaretPos(CharAtX(X));
    FShiftDown = false;
    SetMouseCapture(true);
    // Set after the caret move, so only the drag that follows extends the selection.
    FSelecting = true;
  }
}

void TCustomXPEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TXPCustomControl::MouseMove(Shift, X, Y);
  if (FSelecting) SetCaretPos(CharAtX(X));
}

void TCustomXPEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft) {
    // Capture is released before the base handler runs; the popup for a right click opens only
    // after it.
    SetMouseCapture(false);
    FSelecting = false;
  }
  TXPCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == TMouseButton::mbRight) {
    if (TPopupMenu* m = GetPopupMenu()) {
      TPoint s = ClientToScreen({X, Y});
      m->PopupComponent = this;
      m->Popup(s.X, s.Y);
    }
  }
}

void TCustomXPEdit::DblClick() {
  TRect r;
  GetEditRect(r);
  // DblClick has no coordinates, so the cursor's current position is used.
  TPoint p = ScreenToClient(Application().CursorPos());
  if (r.Contains(p)) SelectWordAt(CharAtX(p.X));
}

TPopupMenu* TCustomXPEdit::GetPopupMenu() {
  if (PopupMenu) return PopupMenu;
  EditShared* s = Shared();
  if (!s) return nullptr;
  // The shared menu is retargeted and every item's state refreshed on each request.
  s->target = this;
  TMenuItem& items = s->menu->Items();
  const int sel = GetSelLength();
  items.Find("&Undo")->Enabled = CanUndo();
  items.Find("Cu&t")->Enabled = sel > 0;
  items.Find("&Copy")->Enabled = sel > 0;
  items.Find("&Paste")->Enabled = Clipboard().HasText();
  items.Find("&Delete")->Enabled = sel > 0;
  // Disabled only when everything is already selected, which includes an empty text.
  items.Find("Select &All")->Enabled = sel != static_cast<int>(FContent.size());
  return s->menu.get();
}

void TCustomXPEdit::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_GETTEXTLENGTH: case WM_GETTEXT:
      // Both answered from the model as UTF-8.
      M.Result = AnswerGetText(GetText(), M);
      return;
    case WM_SETTEXT:
      // Goes through SetEditText, so text set by message cannot be undone.
      SetEditText(SetTextParam(M));
      M.Result = 1;
      return;
    case WM_SETFOCUS:
      TXPCustomControl::WndProc(M);
      Invalidate();
      CreateEditCaret();
      return;
    case WM_KILLFOCUS:
      // The caret is destroyed while this edit still owns it, before the base handling.
      DestroyEditCaret();
      TXPCustomControl::WndProc(M);
      ScrollToCaret();  // back to the start of the text
      Invalidate();
      return;
    case CM_ENTER:
      // Without AutoSelect, or when the mouse gave focus, the caret is kept and scrolled into
      // view.
      if (!AutoSelect || FMouseFocusing) ScrollToCaret();
      // Nothing can be typed into a read-only edit: all of it is selected, its start in view.
      else if (ReadOnly()) SelectAllFromEnd();
      else SelectAll();
      TXPCustomControl::WndProc(M);
      return;
    case WM_GETDLGCODE:
      // Arrows and characters stay with the edit instead of the dialog.
      M.Result = DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
      return;
    case WM_CANCELMODE:
      TXPCustomControl::WndProc(M);
      // A cancelled mode ends any drag selection.
      FSelecting = false;
      return;
    case WM_SETCURSOR:
      TXPCustomControl::WndProc(M);
      if (!IsDesigning()) UpdateCursor();
      return;
    case WM_MOUSEMOVE:
      TXPCustomControl::WndProc(M);
      UpdateCursor();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TXPCustomControl::WndProc(M);
      FHot = M.Msg == CM_MOUSEENTER;
      HotChanged(FHot);
      return;
    case CM_FONTCHANGED:
      TXPCustomControl::WndProc(M);
      FontChanged();
      return;
    case CM_TEXTCHANGED:
      // Only repaints; the message is not passed to the base handler.
      Invalidate();
      return;
    case WM_ERASEBKGND:
      // A transparent edit shows what its parent painted under it.
      if (FTransparent) {
        M.Result = 1;
        return;
      }
      break;
  }
  TXPCustomControl::WndProc(M);
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomXPEdit::Paint() {
  const bool enabled = IsEnabledChain();
  const uint8_t look = GetXPLookMode();
  const bool ro = ReadOnly() && look != 0;
  // Read-only edits outside the classic look, and disabled ones, get the highlight background;
  // look 2 then takes themed colours.
  TColor back = enabled ? (ro ? XPColorBtnHighlight : XPColorWindow) : (look != 0 ? XPColorBtnHighlight : XPColorWindow);
  TColor text = enabled ? Font().Color() : XPColorBtnShadow;
  if (look == 2) GetThemedEditColors(enabled, ro, back, text);
  const TColor frame = enabled ? TColor(0x00B99D7F) : text;
  TColor selBack = back, selText = text;
  // Selection colours apply only when focused or when HideSelection is off; a disabled edit swaps
  // background and text for its selection.
  if (Focused() || !FHideSelection) {
    if (enabled) {
      selBack = XPColorHighlight;
      selText = XPColorHighlightText;
    } else {
      selBack = text;
      selText = back;
    }
  }
  HDC dc = Canvas().Handle();
  TRect r = ClientRect();
  if (!FTransparent) {
    TRect f = r;
    // One frame per border pixel, inward: frame colour for a single border, background otherwise.
    for (int i = 0; i < FBorderW; ++i) {
      dc->FrameRect(f, FBorderStyle == TBorderStyleXP::bsSingle ? frame : back);
      InflateRect(f, -1, -1);
    }
    if (look == 0 && FBorderStyle == TBorderStyleXP::bsSingle) {
      dc->DrawEdge(f, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    TRect btn;
    GetButtonRect(btn);
    std::unique_ptr<TRegion> savedClip;
    // With a button, the background fill is done with the button's rectangle pushed as clip and
    // popped after.
    if (!btn.IsEmpty()) PushClipRect(dc, btn, savedClip, true);
    dc->FillRect(f, back);
    if (!btn.IsEmpty()) PopClipRect(dc, savedClip);
  }
  TRect er;
  GetEditRect(er);
  DrawText(er, back, text, selBack, selText);
}

// Draws up to three runs (before, inside and after the selection) left to right from
// FFirstVisible, each clipped to its own width, then fills the rest of the rectangle when opaque.
void TCustomXPEdit::DrawText(const TRect& Rect, TColor BackColor, TColor TextColor, TColor SelBackColor,
                             TColor SelTextColor) {
  HDC dc = Canvas().Handle();
  dc->SelectFont(Font().Data());
  const int first = FFirstVisible;
  // Past what fits only a margin is drawn (shaping at the edge sees its neighbours): the rest
  // of a long text would be measured and clipped away on every repaint.
  const int last = std::min(DisplayLength(), first + CountVisible(first, true) + 32);
  const int selS = GetSelStart(), selE = GetSelStart() + GetSelLength();
  int x = Rect.Left;
  auto run = [&](int from, int to, TColor bk, TColor fg, bool opaque) {
    if (to <= from) return;
    int w = TextWidth(from, to);
    TRect clip{x, Rect.Top, std::min(x + w, Rect.Right), Rect.Bottom};
    dc->SetBkColor(bk);
    dc->SetTextColor(fg);
    dc->SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    // Start one character early, shifted left, so glyphs overhanging the boundary are whole.
    int start = from > 0 ? from - 1 : from;
    int shift = from > 0 ? TextWidth(from - 1, from) : 0;
    dc->ExtTextOut(x - shift, Rect.Top, ETO_CLIPPED | (opaque ? static_cast<uint32_t>(ETO_OPAQUE) : 0u), &clip,
                   FDisplayText.substr(static_cast<size_t>(start), static_cast<size_t>(to - start)));
    // The next run starts where this one's clip ended.
    x = clip.Right;
  };
  const bool opaque = !FTransparent;
  // The selection is split out only when it overlaps the drawn range [first, last).
  if (selE > selS && selE > first && selS < last) {
    run(first, std::max(first, selS), BackColor, TextColor, opaque);
    // A transparent edit hiding its selection while unfocused draws the selection run without a
    // background.
    bool selOpaque = !(FTransparent && FHideSelection && !Focused());
    run(std::max(first, selS), std::min(selE, last), SelBackColor, SelTextColor, selOpaque || opaque);
    run(std::min(selE, last), last, BackColor, TextColor, opaque);
  } else {
    run(first, last, BackColor, TextColor, opaque);
  }
  if (opaque && x < Rect.Right) dc->FillRect({x, Rect.Top, Rect.Right, Rect.Bottom}, BackColor);
}

// ---- TXPEditButton ----------------------------------------------------------------------------

TXPEditButton::TXPEditButton(TComponent* AOwner) : TSpeedButton(AOwner) {
  EnsureShared();
  // 19 pixels wide; EnsureShared makes the glyph cache available for painting.
  SetWidth(19);
}

// 1 normal, 2 hot, 3 down, 4 disabled; disabled wins over down, down over hot. The state picks
// frame flags and a row of the face bitmap.
int TXPEditButton::GetButtonState() const {
  if (!IsEnabledChain()) return 4;
  if (Down()) return 3;
  if (FHotBtn) return 2;
  return 1;
}

void TXPEditButton::Paint() {
  // Inside a button edit the parent paints the button.
  if (auto* e = dynamic_cast<TXPCustomButtonEdit*>(Parent())) e->DrawButtonFrame(this);
  else TSpeedButton::Paint();
}

void TXPEditButton::WndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
      TSpeedButton::WndProc(M);
      // Clicking the button moves focus to the edit it sits in.
      if (auto* e = dynamic_cast<TWinControl*>(Parent()); e && e->CanFocus() && !e->Focused()) e->SetFocus();
      Invalidate();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Set before the base call, so the repaint after it already shows the new hover state.
      FHotBtn = M.Msg == CM_MOUSEENTER;
      TSpeedButton::WndProc(M);
      Invalidate();
      return;
  }
  TSpeedButton::WndProc(M);
}

// ---- TXPCustomButtonEdit ----------------------------------------------------------------------

TXPCustomButtonEdit::TXPCustomButtonEdit(TComponent* AOwner) : TCustomXPEdit(AOwner) {
  SetWidth(145);
  // Aligned right so the button follows resizing; its clicks go through ButtonClicked.
  FButton = new TXPEditButton(this);
  FButton->SetAlign(TAlign::alRight);
  FButton->SetParent(this);
  FButton->SetVisible(true);
  FButton->OnClick = [this](TObject* Sender) { ButtonClicked(Sender); };
}

TXPCustomButtonEdit::~TXPCustomButtonEdit() = default;

void TXPCustomButtonEdit::ButtonClicked(TObject* Sender) {
  // An assigned OnButtonClick replaces the ButtonClick default.
  if (OnButtonClick) OnButtonClick(Sender);
  else ButtonClick();
}

void TXPCustomButtonEdit::ClickButton() {
  // Used by Ctrl+Enter both here and through the shared message hook; a hidden button is not
  // clicked.
  if (FShowButton) ButtonClicked(FButton);
}

bool TXPCustomButtonEdit::IsButtonVisible(TXPEditButton* Button, bool Show) {
  // A transparent edit shows its button only while designed, focused or hovered, or while the
  // button itself is hovered; opaque edits always show it when Show holds.
  bool r = Show && (!Transparent() || IsDesigning() || Focused() || Hot() || (Button && Button->Hot()));
  if (Button) {
    if (r) Button->ControlStyle &= ~csNoDesignVisible;
    else Button->ControlStyle |= csNoDesignVisible;
  }
  return r;
}

void TXPCustomButtonEdit::UpdateButtonVisibility() { FButton->SetVisible(IsButtonVisible(FButton, FShowButton)); }

void TXPCustomButtonEdit::SetShowButton(bool V) {
  if (V == FShowButton) return;
  FShowButton = V;
  UpdateButtonVisibility();
  Invalidate();
}

void TXPCustomButtonEdit::SetTransparent(bool V) {
  TCustomXPEdit::SetTransparent(V);
  if (HandleAllocated()) UpdateButtonVisibility();
}

void TXPCustomButtonEdit::AdjustClientRect(TRect& R) {
  TCustomXPEdit::AdjustClientRect(R);
  // Aligned children, the button among them, sit inside the border.
  InflateRect(R, -FBorderW, -FBorderW);
}

void TXPCustomButtonEdit::GetButtonRect(TRect& R) {
  if (!FShowButton) {
    R = {};
    return;
  }
  R = FButton->BoundsRect();
}

void TXPCustomButtonEdit::GetEditRect(TRect& R) {
  TCustomXPEdit::GetEditRect(R);
  // The text stops before the button: e.g. a 19-pixel button and margin 2 take 18 pixels off the
  // right.
  if (FShowButton) R.Right -= FButton->Width() - FMargin + 1;
}

void TXPCustomButtonEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomXPEdit::KeyDown(Key, Shift);
  // Checked after the base handling; zeroing Key stops the key going further.
  if (Key == VK_RETURN && (Shift & (ssCtrl | ssAlt | ssShift)) == ssCtrl) {
    ClickButton();
    Key = 0;
  }
}

void TXPCustomButtonEdit::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TCustomXPEdit::WndProc(M);
      UpdateButtonVisibility();
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      TCustomXPEdit::WndProc(M);
      // The button follows the edit's enabled state.
      FButton->SetEnabled(Enabled());
      return;
  }
  TCustomXPEdit::WndProc(M);
}

void TXPCustomButtonEdit::Paint() {
  if (Transparent()) {
    UpdateButtonVisibility();
  } else if (FShowButton && FButton->Visible()) {
    HDC dc = Canvas().Handle();
    const TColor c = IsEnabledChain() ? XPColorWindow : XPColorBtnHighlight;
    // Fills the FMargin pixel columns just left of the button, e.g. Left − 1 and Left − 2 for
    // margin 2.
    for (int i = 1; i <= FMargin; ++i)
      dc->FillRect({FButton->Left() - i, FBorderW, FButton->Left() - i + 1, ClientHeight() - FBorderW}, c);
  }
  TCustomXPEdit::Paint();
}

void TXPCustomButtonEdit::DrawButtonFrame(TXPEditButton* Button) {
  TCanvas& cv = Button->ButtonCanvas();
  HDC dc = cv.Handle();
  TRect r = Button->ClientRect();
  const int state = Button->GetButtonState();
  // Classic look draws a system push button with flags from the state; otherwise a nine-grid taken
  // from the face bitmap, one 15 × 16 cell per state stacked downwards (state 3 uses rows 32 to
  // 48), or a plain fill when that bitmap is missing.
  if (GetXPLookMode() == 0) {
    uint32_t flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (state == 4) flags |= DFCS_INACTIVE;
    if (state == 2) flags |= DFCS_HOT;
    if (state == 3) flags |= DFCS_PUSHED;
    dc->DrawFrameControl(r, DFC_BUTTON, flags);
  } else if (TBitmap* face = Glyph("XPCOMBOBUTTON"); face && !face->Empty()) {
    TRect src{0, (state - 1) * 16, 15, (state - 1) * 16 + 16};
    DrawNineGrid(r, {3, 3, 12, 13}, src, dc, face->Canvas().Handle(), false);
  } else {
    dc->FillRect(r, state == 3 ? XPColorHighlight : XPColorBtnFace);
  }
  DrawButtonGlyph(Button, r);
}

void TXPCustomButtonEdit::DrawButtonGlyph(TXPEditButton* Button, const TRect& R) {
  TBitmap* g = GetButtonGlyph(Button);
  if (!g || g->Empty()) return;
  // The glyph bitmap holds two images side by side, enabled on the left and disabled on the right,
  // drawn centred; the bottom-left pixel gives the transparent colour.
  const int w = g->Width() / 2, h = g->Height();
  int x = (R.Left + R.Right - w) / 2, y = (R.Top + R.Bottom - h) / 2;
  // Only the classic look shifts a pressed glyph by one pixel.
  if (Button->Down() && GetXPLookMode() == 0) {
    ++x;
    ++y;
  }
  HDC src = g->Canvas().Handle();
  TColor transparent = g->Canvas().Pixel(0, h - 1);
  DrawTransparentBitmap(Button->ButtonCanvas().Handle(), x, y, w, h, src, IsEnabledChain() ? 0 : w, 0, transparent);
}

// Classic look and the other looks use different combo glyphs.
TBitmap* TXPCustomButtonEdit::GetComboGlyph() { return Glyph(GetXPLookMode() == 0 ? "STDCOMBO" : "XPCOMBO"); }
TBitmap* TXPCustomButtonEdit::GetEllipsisGlyph() { return Glyph("XPELLIPSIS"); }
TBitmap* TXPCustomButtonEdit::GetFolderGlyph() { return Glyph("XPDIR"); }

}  // namespace ui
