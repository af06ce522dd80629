/*
 * Runs a page control that draws a strip of slanted tabs above or below a client area and shows
 * one child page at a time. FPages holds every joined page in order, while FTabs holds only pages
 * whose tab is showing, with each page stored as the string's object, so a page's tab index can
 * differ from its page index. CalcTabMetrics sizes every tab and derives the strip height and the
 * page rectangle. GetTabRect lays tabs out from FFirstVisibleTab. The up-down scroller appears
 * when the tabs overflow the width. Tab list edits are bracketed by BeginTabUpdate/EndTabUpdate,
 * and the outermost EndTabUpdate runs CheckScroller.
 */
#include "XPTabs.h"

#include <algorithm>

#include "XPGraphics.h"

using namespace vcl;

namespace ui {

// ---- Colours -----------------------------------------------------------------------------

void TXPPageCtrlColors::SetColor(TColor V) {
  // The equality checks end the round trip: the owner's CM_COLORCHANGED handler calls back into
  // SetColor with the same value, which returns here at once.
  if (V == FColor) return;
  FColor = V;
  if (FOwner && FOwner->Color() != V) FOwner->SetColor(V);
}

// The frame is drawn by Paint around the page rectangle, so the whole control is invalidated, not
// just the tabs.
void TXPPageCtrlColors::SetFrameColor(TColor V) {
  if (V == FFrameColor) return;
  FFrameColor = V;
  if (FOwner) FOwner->Invalidate();
}

// Shared setter that takes the field by reference; tab colours only affect the strip, so only the
// tabs are redrawn.
void TXPPageCtrlColors::SetTabColor(TColor& F, TColor V) {
  if (V == F) return;
  F = V;
  if (FOwner) FOwner->RedrawTabs();
}

// Copies through the setters so each changed value refreshes the owner; any other source type goes
// to the base Assign.
void TXPPageCtrlColors::Assign(const TPersistent* Source) {
  if (auto* c = dynamic_cast<const TXPPageCtrlColors*>(Source)) {
    SetColor(c->FColor);
    SetFrameColor(c->FFrameColor);
    SetTabFrameColor(c->FTabFrameColor);
    SetActiveTabColor(c->FActiveTabColor);
    SetInactiveTabColor(c->FInactiveTabColor);
    SetActiveTextColor(c->FActiveTextColor);
    SetInactiveTextColor(c->FInactiveTextColor);
    return;
  }
  TPersistent::Assign(Source);
}

// ---- Tab list ----------------------------------------------------------------------------

template <class F> auto TXPTabStrings::Guarded(F&& f, bool Recalc) {
  FControl->BeginTabUpdate();
  struct Down {
    TXPCustomPageControl* C;
    ~Down() { C->EndTabUpdate(); }
  } down{FControl};
  if constexpr (std::is_void_v<decltype(f())>) {
    f();
    if (Recalc) FControl->CalcTabMetrics();
  } else {
    auto r = f();
    if (Recalc) FControl->CalcTabMetrics();
    return r;
  }
}

// Insert, InsertObject and Put pass Recalc true so tab metrics are recomputed after the text
// changes; the other operations only bracket the update.
int TXPTabStrings::Add(const std::string& S) { return Guarded([&] { return TStringList::Add(S); }); }
int TXPTabStrings::AddObject(const std::string& S, TObject* O) {
  return Guarded([&] { return TStringList::AddObject(S, O); });
}
void TXPTabStrings::Clear() { Guarded([&] { TStringList::Clear(); }); }
void TXPTabStrings::Delete(int Index) { Guarded([&] { TStringList::Delete(Index); }); }
void TXPTabStrings::Exchange(int A, int B) { Guarded([&] { TStringList::Exchange(A, B); }); }
void TXPTabStrings::Insert(int Index, const std::string& S) { Guarded([&] { TStringList::Insert(Index, S); }, true); }
void TXPTabStrings::InsertObject(int Index, const std::string& S, TObject* O) {
  Guarded([&] { TStringList::InsertObject(Index, S, O); }, true);
}
void TXPTabStrings::Move(int Cur, int New) { Guarded([&] { TStringList::Move(Cur, New); }); }
void TXPTabStrings::Put(int Index, const std::string& S) { Guarded([&] { TStringList::Put(Index, S); }, true); }
void TXPTabStrings::PutObject(int Index, TObject* O) { Guarded([&] { TStringList::PutObject(Index, O); }); }
// The cast holds because TabShowingChanged stores the page itself as each string's object.
TXPTabSheet* TXPTabStrings::Page(int Index) const { return static_cast<TXPTabSheet*>(GetObject(Index)); }

// ---- Page --------------------------------------------------------------------------------

TXPTabSheet::TXPTabSheet(TComponent* AOwner) : TXPCustomTransparentControl(AOwner) {
  // Pages start hidden and client-aligned; the page control shows only the active one.
  FAlign = TAlign::alClient;
  FVisible = false;
  DoubleBuffered = true;
  FParentColor = true;
  FTransparent = false;
  FTabStop = false;
  ControlStyle |= csAcceptsControls | csOpaque | csNoDesignVisible;
}

// RemovePage sees IsDestroying on this page and detaches it with RemoveControl rather than
// SetParent.
TXPTabSheet::~TXPTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

// The check applies only to owned pages; a null parent or a page control passes.
void TXPTabSheet::ValidateContainer(TWinControl* AParent) {
  if (AParent && Owner() && !dynamic_cast<TXPCustomPageControl*>(AParent))
    throw EInvalidOperation(ClassName() + " can be inserted only in TXPCustomPageControl.");
}

void TXPTabSheet::SetParent(TWinControl* AParent) {
  // A page put onto a page control joins it, as reading a form does.
  if (!FJoining) {
    if (auto* pc = dynamic_cast<TXPCustomPageControl*>(AParent)) {
      SetPageControl(pc);
      return;
    }
    if (!AParent && FPageControl) {
      SetPageControl(nullptr);
      return;
    }
  }
  TXPCustomTransparentControl::SetParent(AParent);
}

// FPageControl itself is set and cleared by InsertPage and RemovePage, not here.
void TXPTabSheet::SetPageControl(TXPCustomPageControl* Control) {
  if (Control == FPageControl) return;
  if (FPageControl) FPageControl->RemovePage(this);
  if (Control) Control->InsertPage(this);
}

void TXPTabSheet::Loaded() {
  TXPCustomTransparentControl::Loaded();
  // Covers a page read with its parent already assigned but never joined to the control's page
  // list.
  if (!FPageControl)
    if (auto* pc = dynamic_cast<TXPCustomPageControl*>(Parent())) pc->InsertPage(this);
}

// Linear search of the owner's list; -1 when detached.
int TXPTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& p = FPageControl->FPages;
  auto it = std::find(p.begin(), p.end(), this);
  return it == p.end() ? -1 : static_cast<int>(it - p.begin());
}

void TXPTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  auto& p = FPageControl->FPages;
  const int count = static_cast<int>(p.size());
  // A negative index is a list error, never a move to -1.
  if (Value < 0) throw EListError("List index out of bounds (" + std::to_string(Value) + ")");
  const int newIndex = std::min(Value, count - 1);
  const int oldIndex = PageIndex();
  const int oldTab = TabIndex();
  p.erase(p.begin() + oldIndex);
  p.insert(p.begin() + newIndex, this);
  // The tab string is moved only when the tab's position among showing tabs actually changed.
  if (FTabShowing) {
    const int newTab = TabIndex();
    if (newTab != oldTab) FPageControl->FTabs->Move(oldTab, newTab);
  }
  FPageControl->SetTabIndex(newIndex);
}

// Counts showing tabs before this page, e.g. pages A (shown), B (hidden), C (shown) give C the tab
// index 1.
int TXPTabSheet::TabIndex() const {
  if (!FTabShowing || !FPageControl) return -1;
  int n = 0;
  for (TXPTabSheet* p : FPageControl->FPages) {
    if (p == this) return n;
    if (p->FTabShowing) ++n;
  }
  return -1;
}

void TXPTabSheet::SetTabVisible(bool V) {
  if (V == FTabVisible) return;
  FTabVisible = V;
  UpdateTabShowing();
}

// A tab shows only while the page belongs to a control and TabVisible is set.
void TXPTabSheet::UpdateTabShowing() { SetTabShowing(FPageControl && FTabVisible); }

void TXPTabSheet::SetTabShowing(bool V) {
  // The flag is set before notifying when showing, so TabIndex gives the insert position. It is
  // cleared after notifying when hiding, so TabIndex still finds the string to delete.
  if (V == FTabShowing) return;
  if (V) {
    FTabShowing = true;
    FPageControl->TabShowingChanged(this, true);
  } else {
    FPageControl->TabShowingChanged(this, false);
    FTabShowing = false;
  }
}

void TXPTabSheet::SetImageIndex(int V) {
  if (V == FImageIndex) return;
  FImageIndex = V;
  // An image changes the tab width, so metrics are recomputed.
  if (FTabShowing) FPageControl->CalcTabMetrics();
}

void TXPTabSheet::ShowingChanged(bool NowShowing) {
  // Handler exceptions are passed to the application handler so they do not escape from
  // ChangeActivePage halfway through a switch.
  try {
    if (NowShowing) {
      if (OnShow) OnShow(this);
    } else if (OnHide) {
      OnHide(this);
    }
  } catch (const std::exception& e) {
    Application().HandleException(this, e);
  }
}

void TXPTabSheet::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_TEXTCHANGED:
      // Put recomputes tab metrics, so a caption change resizes the tab.
      if (FTabShowing) {
        const int i = TabIndex();
        FPageControl->FTabs->Put(i, Caption());
      }
      break;
    case CM_ENABLEDCHANGED:
      // The base handler runs first, then the change is forwarded to the page's children.
      TXPCustomTransparentControl::WndProc(M);
      NotifyControls(CM_ENABLEDCHANGED);
      return;
  }
  TXPCustomTransparentControl::WndProc(M);
}

// ---- Page control ------------------------------------------------------------------------

TXPCustomPageControl::TXPCustomPageControl(TComponent* AOwner)
    : TXPCustomTransparentControl(AOwner), FTabs(new TXPTabStrings(this)), FColors(new TXPPageCtrlColors(this)) {
  DoubleBuffered = true;
  FParentColor = false;
  FColor = clWindow;
  FTabStop = false;
  FTransparent = false;
  // Default size 289 by 193; csSetCaption is removed so the control gets no caption from its name.
  FWidth = 289;
  FHeight = 193;
  ControlStyle = (ControlStyle & ~csSetCaption) | csOpaque | csDisplayDragImage;
  // The up-down is assigned before SetParent, so ValidateInsert already accepts it; it stays
  // hidden until CheckScroller finds the tabs overflowing.
  FUpDown = new TXPUpDown(this);
  FUpDown->SetFlat(true);
  FUpDown->SetKind(udkHorizontal);
  FUpDown->SetVisible(false);
  FUpDown->SetParent(this);
  FUpDown->OnUpClick = [this](TObject*) {
    // Clearing FKeepCurrentVisible stops ScrollTabs from pulling the view back to the current tab.
    FKeepCurrentVisible = false;
    ScrollTabs(FFirstVisibleTab - 1);
  };
  FUpDown->OnDownClick = [this](TObject*) {
    FKeepCurrentVisible = false;
    ScrollTabs(FFirstVisibleTab + 1);
  };
  // FPageRect stays the full client rect until CalcTabMetrics can run with a handle.
  FPageRect = GetClientRect();
  PlaceUpDown();
}

TXPCustomPageControl::~TXPCustomPageControl() {
  // Set first so RemovePage, CalcTabMetrics and CheckScroller return early while pages and parts
  // are torn down.
  FDestroying = true;
  if (FImages) FImages->UnRegisterChanges(this);
  delete FColors;
  FColors = nullptr;
  delete FUpDown;
  FUpDown = nullptr;
  delete FTabs;
  FTabs = nullptr;
  // Clearing each page's back pointer stops its later destruction from calling into this control.
  for (TXPTabSheet* p : FPages) p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TXPCustomPageControl::ValidateInsert(TControl* AControl) {
  // Accepts pages and the up-down, and anything at all once FTabs is null, as after the destructor
  // deletes it.
  if (dynamic_cast<TXPTabSheet*>(AControl) || AControl == FUpDown || !FTabs) return;
  throw EInvalidOperation(AControl->ClassName() + " can't be inserted into " + ClassName() + ".");
}

int TXPCustomPageControl::GetActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

// The page is appended and linked before SetParent so the insert check and later callbacks see it;
// if SetParent throws, the list entry and link are undone and the exception rethrown.
void TXPCustomPageControl::InsertPage(TXPTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  Page->FJoining = true;
  try {
    Page->TXPCustomTransparentControl::SetParent(this);
  } catch (...) {
    Page->FJoining = false;
    FPages.pop_back();
    Page->FPageControl = nullptr;
    throw;
  }
  Page->FJoining = false;
  Page->SetAlign(TAlign::alClient);
  Page->SetVisible(false);
  // Adds the tab only if the page's TabVisible is set.
  Page->UpdateTabShowing();
}

void TXPCustomPageControl::RemovePage(TXPTabSheet* Page) {
  if (FDestroying) return;
  TXPTabSheet* next = nullptr;
  const int n = static_cast<int>(FPages.size());
  const int at = Page->PageIndex();
  // Searches cyclically after this page for one with a showing tab, or any page at design time,
  // e.g. three pages and at 2 try indices 0, 1, 2. The loop does not run when the page is not in
  // the list.
  for (int k = 1; k <= n && at >= 0; ++k) {
    TXPTabSheet* p = FPages[static_cast<size_t>((at + k) % n)];
    if (p->FTabShowing || IsDesigning()) {
      next = p;
      break;
    }
  }
  // Wrapping back to the removed page itself means no other page can take over.
  if (next == Page) next = nullptr;
  // The tab is removed while the page is still in FPages, since TabIndex needs the page's
  // position.
  Page->SetTabShowing(false);
  if (FActivePage == Page) {
    // The page leaves: it is no longer the one shown.
    FActivePage = nullptr;
  }
  FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
  Page->FPageControl = nullptr;
  Page->FJoining = true;
  // FJoining keeps these parent changes from re-entering SetPageControl.
  if (!Page->IsDestroying()) Page->TXPCustomTransparentControl::SetParent(nullptr);
  else RemoveControl(Page);
  Page->FJoining = false;
  SetActivePageInternal(next);
}

void TXPCustomPageControl::TabShowingChanged(TXPTabSheet* Page, bool Showing) {
  if (Showing) {
    BeginTabUpdate();
    // Begin/End around the insert makes CheckScroller run once here, after the string is in place.
    FTabs->InsertObject(Page->TabIndex(), Page->Caption(), Page);
    EndTabUpdate();
    UpdateActivePage();
    return;
  }
  const int i = Page->TabIndex();
  if (i < 0) return;
  FTabs->Delete(i);
  if (Page == FActivePage) {
    // If the active page's tab goes, the tab at the same position is selected, or the last one,
    // e.g. three tabs with tab 2 active deleted give FTabIndex 1; with no tabs left it becomes -1.
    FTabIndex = i < FTabs->Count() ? i : FTabs->Count() - 1;
  } else if (i < FTabIndex) {
    // The current page keeps its tab; only its position moves.
    --FTabIndex;
  }
  UpdateActivePage();
  if (FTabs->Count() == 0) Invalidate();
}

void TXPCustomPageControl::EndTabUpdate() {
  // Extra calls beyond the matching Begin are ignored; only the outermost end checks the scroller.
  if (FUpdateCount > 0 && --FUpdateCount == 0) CheckScroller();
}

bool TXPCustomPageControl::GetTabEnabled(int Index) {
  // Index is a position in FPages, not in the tab list.
  return Index >= 0 && Index < PageCount() && FPages[static_cast<size_t>(Index)]->Enabled();
}

void TXPCustomPageControl::UpdateActivePage() {
  // An out-of-range FTabIndex, including -1, means no page is active.
  ChangeActivePage(FTabIndex >= 0 && FTabIndex < FTabs->Count() ? FTabs->Page(FTabIndex) : nullptr);
}

bool TXPCustomPageControl::CanChange() {
  bool allow = true;
  // A handler vetoes the change by clearing allow.
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TXPCustomPageControl::Change() {
  UpdateActivePage();
  if (OnChange) OnChange(this);
}

void TXPCustomPageControl::SetTabIndex(int Index) {
  const int count = FTabs->Count();
  // Clamped to -1 or the last tab, so an empty tab list always gives -1.
  if (Index < 0) Index = -1;
  else if (Index >= count) Index = count - 1;
  if (Index == FTabIndex) return;
  FTabIndex = Index;
  // ChangeActivePage can reset FTabIndex when the form refuses to move focus; Change then calls
  // UpdateActivePage to resync with whatever FTabIndex ends up holding.
  ChangeActivePage(Index >= 0 ? FTabs->Page(Index) : nullptr);
  FKeepCurrentVisible = true;
  ScrollTabs(FFirstVisibleTab);
  Change();
  RedrawTabs();
}

void TXPCustomPageControl::ChangeActivePage(TXPTabSheet* NewPage) {
  if (NewPage == FActivePage) return;
  TXPTabSheet* old = FActivePage;
  TCustomForm* form = GetParentForm();
  if (old) old->ShowingChanged(false);
  // When focus is inside the old page, it is first moved onto that page; if the form refuses,
  // FTabIndex points back at the old tab and nothing else changes.
  if (form && old) {
    TWinControl* ac = form->ActiveControl();
    if (ac && ac != old && old->ContainsControl(ac)) {
      if (!form->SetFocusedControl(old)) {
        FTabIndex = old->TabIndex();
        return;
      }
    }
  }
  if (NewPage) {
    // The new page is brought forward and shown before the old one is hidden, so the client area
    // is never left empty.
    NewPage->BringToFront();
    NewPage->SetVisible(true);
    // If focus rested on the old page, it moves to the new page, or to this control when the new
    // page cannot take focus.
    if (form && old && form->ActiveControl() == old) {
      if (NewPage->CanFocus()) form->SetFocusedControl(NewPage);
      else form->SetFocusedControl(this);
    }
  }
  if (old) old->SetVisible(false);
  FActivePage = NewPage;
  if (NewPage) {
    if (form && form->ActiveControl() == NewPage)
      if (TWinControl* first = NewPage->FindNextControl(nullptr, true, true, false)) form->SetFocusedControl(first);
    NewPage->ShowingChanged(true);
  }
  Invalidate();
}

void TXPCustomPageControl::SetActivePageInternal(TXPTabSheet* Page) {
  // A page from another control is ignored.
  if (Page && Page->FPageControl != this) return;
  ChangeActivePage(Page);
  // FTabIndex follows only if the change succeeded; a page whose tab is hidden yields -1.
  if (!Page) FTabIndex = -1;
  else if (FActivePage == Page) FTabIndex = Page->TabIndex();
  RedrawTabs();
}

void TXPPageControl::SetActivePage(TXPTabSheet* Page) { SetActivePageInternal(Page); }

void TXPPageControl::SetActivePageIndex(int Index) {
  SetActivePage(Index >= 0 && Index < PageCount() ? GetPage(Index) : nullptr);
}

void TXPCustomPageControl::SelectNextPage(bool GoForward) {
  const int n = PageCount();
  if (n == 0) return;
  // With no active page the start point makes a forward search begin at page 0 and a backward one
  // at page n-1.
  int at = FActivePage ? FActivePage->PageIndex() : (GoForward ? n - 1 : 0);
  TXPTabSheet* found = nullptr;
  for (int k = 1; k <= n; ++k) {
    // Adding n * 2 keeps the modulo non-negative when stepping backwards.
    const int i = GoForward ? (at + k) % n : (at - k + n * 2) % n;
    if (FPages[static_cast<size_t>(i)]->FTabShowing) {
      found = FPages[static_cast<size_t>(i)];
      break;
    }
  }
  if (!found || found == FActivePage) return;
  if (!CanChange()) return;
  SetTabIndex(found->TabIndex());
}

void TXPCustomPageControl::SetImages(TCustomImageList* V) {
  if (V == FImages) return;
  if (FImages) {
    FImages->UnRegisterChanges(this);
    FImages->RemoveFreeNotification(this);
  }
  FImages = V;
  if (FImages) {
    // Any change to the image list remeasures the tabs; FreeNotification lets Notification clear
    // the pointer when the list is freed.
    FImages->RegisterChanges(this, [this](TObject*) { CalcTabMetrics(); });
    FImages->FreeNotification(this);
  }
  CalcTabMetrics();
}

void TXPCustomPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TXPCustomTransparentControl::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FImages) {
    FImages = nullptr;
    CalcTabMetrics();
  }
}

void TXPCustomPageControl::SetTabsVisible(bool V) {
  if (V == FTabsVisible) return;
  FTabsVisible = V;
  CalcTabMetrics();
  Invalidate();
}

void TXPCustomPageControl::SetBorderStyle(TXPBorderStyle V) {
  if (V == FBorderStyle) return;
  FBorderStyle = V;
  CalcTabMetrics();
  Invalidate();
}

void TXPCustomPageControl::SetTabPosition(TXPTabPosition V) {
  if (V == FTabPosition) return;
  FTabPosition = V;
  CalcTabMetrics();
  PlaceUpDown();
  Invalidate();
}

void TXPCustomPageControl::CreateWnd() {
  TXPCustomTransparentControl::CreateWnd();
  CalcTabMetrics();
}

void TXPCustomPageControl::Loaded() {
  TXPCustomTransparentControl::Loaded();
  CalcTabMetrics();
}

void TXPCustomPageControl::AdjustClientRect(TRect& Rect) {
  // Client-aligned pages fill FPageRect once the control has a handle.
  if (HandleAllocated()) Rect = FPageRect;
}

void TXPCustomPageControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Position-only moves skip remeasuring.
  const bool sized = AWidth != Width() || AHeight != Height();
  TXPCustomTransparentControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (sized) {
    PlaceUpDown();
    CalcTabMetrics();
  }
}

void TXPCustomPageControl::CalcTabMetrics() {
  // Needs a handle because the layout uses the client rect and a measuring DC.
  if (!HandleAllocated() || FDestroying) return;
  BeginTabUpdate();
  TRect r = GetClientRect();
  FStripHeight = 0;
  if (FTabsVisible) {
    // A 1 by 1 memory DC with the control's font is used only for text measurement.
    TDC dc(1, 1);
    dc.SelectFont(Font().Data());
    for (TXPTabSheet* p : FPages) {
      const int iw = FImages && p->FImageIndex >= 0 ? FImages->Width() + 2 : 0;
      const int ih = FImages ? FImages->Height() : 0;
      TSize ext = dc.GetTextExtentPoint(StripHotkey(p->Caption()));
      // An empty caption still gets a line's height, taken from a sample string.
      if (ext.cy <= 0) ext.cy = dc.GetTextExtentPoint(std::string("Wg")).cy;
      const int th = std::max(static_cast<int>(ext.cy), ih) + 4;
      p->FTabHeight = th;
      // Height is text or image height plus 4, and width adds slant room on both sides, e.g. a 60
      // by 13 caption with no images gives th 17 and width 60 + 2 * (9 + 4) = 86.
      p->FTabWidth = ext.cx + 2 * (th - th / 2 + 4) + iw;
      // Every page is measured, but only showing tabs set the strip height.
      if (p->FTabShowing) FStripHeight = std::max(FStripHeight, th);
    }
    if (FTabPosition == TXPTabPosition::xtpTop) r.Top += FStripHeight;
    else r.Bottom -= FStripHeight;
  }
  // A single border takes one pixel from each side of the page rect.
  if (FBorderStyle == TXPBorderStyle::bsSingle) InflateRect(r, -1, -1);
  FPageRect = r;
  // Ending the update here lets CheckScroller see the new tab widths.
  EndTabUpdate();
  Realign();
}

int TXPCustomPageControl::LastTabRightFrom(int First) const {
  const int n = FTabs->Count();
  if (n == 0) return 0;
  const int saved = FFirstVisibleTab;
  // GetTabRect reads FFirstVisibleTab, so it is swapped in temporarily and restored.
  const_cast<TXPCustomPageControl*>(this)->FFirstVisibleTab = First;
  const int right = GetTabRect(n - 1).Right;
  const_cast<TXPCustomPageControl*>(this)->FFirstVisibleTab = saved;
  return right;
}

TRect TXPCustomPageControl::GetTabRect(int Index) const {
  const int n = FTabs->Count();
  // Tabs scrolled off to the left get an empty rect.
  if (Index < FFirstVisibleTab || Index >= n) return {0, 0, 0, 0};
  const int h0 = FTabs->Page(0)->FTabHeight;
  // Neighbouring tabs overlap by an amount taken from the first tab's height, e.g. height 17 gives
  // 9 / 2 + 2 = 6 pixels.
  const int overlap = (h0 - h0 / 2) / 2 + 2;
  int left = 5, height = 0;
  for (int k = FFirstVisibleTab; k <= Index; ++k) {
    TXPTabSheet* p = FTabs->Page(k);
    // Height is the tallest tab from the first visible one through Index.
    height = std::max(height, p->FTabHeight);
    if (k < Index) left += p->FTabWidth - overlap;
  }
  const int w = FTabs->Page(Index)->FTabWidth;
  if (FTabPosition == TXPTabPosition::xtpTop) return {left, 0, left + w, height};
  return {left, Height() - height - 1, left + w, Height() - 1};
}

int TXPCustomPageControl::TabAtPos(TPoint P) const {
  for (int i = FFirstVisibleTab; i < FTabs->Count(); ++i)
    if (GetTabRect(i).Contains(P)) return i;
  return -1;
}

void TXPCustomPageControl::ScrollTabs(int Target) {
  const int n = FTabs->Count();
  // The usable width ends at the up-down while it is visible.
  const int avail = FUpDown && FUpDown->Visible() ? FUpDown->Left() : Width();
  Target = std::clamp(Target, 0, std::max(0, n - 1));
  const int old = FFirstVisibleTab;
  // When keeping the current tab visible and it lies left of the view, it becomes the first
  // visible tab.
  if (FKeepCurrentVisible && FTabIndex >= 0 && FTabIndex < FFirstVisibleTab) {
    FFirstVisibleTab = FTabIndex;
  } else {
    FFirstVisibleTab = Target;
    while (FFirstVisibleTab > 0 && LastTabRightFrom(FFirstVisibleTab - 1) <= avail) --FFirstVisibleTab;
    if (FKeepCurrentVisible)
      while (FTabIndex >= 0 && FFirstVisibleTab < FTabIndex && GetTabRect(FTabIndex).Right >= avail) ++FFirstVisibleTab;
  }
  // The flag is one-shot; every call clears it.
  FKeepCurrentVisible = false;
  if (FFirstVisibleTab != old) RedrawTabs();
}

void TXPCustomPageControl::CheckScroller() {
  if (!FUpDown || FDestroying) return;
  // The scroller is needed when the tabs laid out from the first one extend past the control's
  // width; without it the view snaps back to the first tab.
  const bool need = FTabsVisible && FTabs->Count() > 0 && LastTabRightFrom(0) > Width();
  FUpDown->SetVisible(need);
  if (!need) FFirstVisibleTab = 0;
  PlaceUpDown();
  Realign();
  RedrawTabs();
}

void TXPCustomPageControl::PlaceUpDown() {
  if (!FUpDown) return;
  const int w = FUpDown->Width(), h = FUpDown->Height();
  // The up-down sits in the right corner on the same side as the strip.
  if (FTabPosition == TXPTabPosition::xtpTop) FUpDown->SetBounds(Width() - w, 0, w, h);
  else FUpDown->SetBounds(Width() - w, Height() - h, w, h);
}

void TXPCustomPageControl::SetHotTab(int V) {
  if (V == FHotTab) return;
  FHotTab = V;
  RedrawTabs();
}

void TXPCustomPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TXPCustomTransparentControl::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft || IsDesigning()) return;
  int tab = -1;
  // The strip test for bottom tabs matches the edge line DrawTabs draws at Height() - FStripHeight
  // - 1.
  const bool inStrip = FTabsVisible && (FTabPosition == TXPTabPosition::xtpTop ? Y < FStripHeight
                                                                               : Y >= Height() - FStripHeight - 1);
  // A click at the very left column of the strip picks the tab just before the first visible one,
  // if any.
  if (X == 0 && inStrip) tab = FFirstVisibleTab > 0 ? FFirstVisibleTab - 1 : -1;
  else if (inStrip) tab = TabAtPos({X, Y});
  if (tab < 0) return;
  SetTabIndex(tab);
  if (FTabStop && CanFocus()) SetFocus();
}

void TXPCustomPageControl::MouseMove(TShiftState Shift, int X, int Y) {
  TXPCustomTransparentControl::MouseMove(Shift, X, Y);
  if (!IsDesigning()) SetHotTab(FTabsVisible ? TabAtPos({X, Y}) : -1);
}

void TXPCustomPageControl::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_CHILDKEY:
      // Ctrl+Tab from a child cycles pages forward, and Shift reverses the direction.
      if (M.WParam == VK_TAB && Application().IsKeyDown(VK_CONTROL)) {
        SelectNextPage(!Application().IsKeyDown(VK_SHIFT));
        M.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE:
      // Asks the dialog manager to pass arrow keys to this control.
      M.Result = DLGC_WANTARROWS;
      return;
    case WM_KEYDOWN:
      if (M.WParam == VK_LEFT && FTabIndex > 0) {
        SelectNextPage(false);
        // Zeroing WParam leaves no key for any later handling.
        M.WParam = 0;
        return;
      }
      if (M.WParam == VK_RIGHT && FTabIndex < FTabs->Count() - 1) {
        SelectNextPage(true);
        M.WParam = 0;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (CanFocus())
        for (int i = 0; i < FTabs->Count(); ++i)
          if (IsAccel(static_cast<char16_t>(M.WParam), FTabs->Get(i)) && FTabs->Page(i)->Enabled()) {
            if (FTabs->Page(i) != FActivePage && CanChange()) SetTabIndex(i);
            M.Result = 1;
            return;
          }
      break;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      RedrawTabs();
      break;
    case CM_FONTCHANGED:
      // The base handler runs first so Font holds the new font before the tabs are measured.
      TXPCustomTransparentControl::WndProc(M);
      CalcTabMetrics();
      FKeepCurrentVisible = true;
      ScrollTabs(FFirstVisibleTab);
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      TXPCustomTransparentControl::WndProc(M);
      NotifyControls(CM_ENABLEDCHANGED);
      return;
    case CM_COLORCHANGED:
      // Keeps the colours object in step; its SetColor returns without writing back since the
      // values match.
      if (FColors) FColors->SetColor(Color());
      break;
    case CM_PARENTCOLORCHANGED:
      RedrawTabs();
      break;
    case CM_MOUSELEAVE:
      if (!IsDesigning()) SetHotTab(-1);
      break;
  }
  TXPCustomTransparentControl::WndProc(M);
}

void TXPCustomPageControl::Paint() {
  TCanvas& c = Canvas();
  // The frame is drawn one pixel outside FPageRect, where CalcTabMetrics left room for it.
  if (!FTransparent && FBorderStyle == TXPBorderStyle::bsSingle) {
    c.Brush().SetColor(FColors->Color());
    c.Pen().SetColor(FColors->FrameColor());
    TRect r = FPageRect;
    InflateRect(r, 1, 1);
    c.Rectangle(r);
  }
  DrawTabs(c.Handle());
}

void TXPCustomPageControl::DrawTabs(HDC DC) {
  if (!HandleAllocated() || !FTabsVisible) return;
  TCanvas& c = Canvas();
  const bool top = FTabPosition == TXPTabPosition::xtpTop;
  const int edge = top ? FStripHeight : Height() - FStripHeight - 1;
  c.Pen().SetColor(FColors->FrameColor());
  // The frame line along the strip's inner edge is drawn first, and each tab later paints over its
  // own part of it.
  c.MoveTo(0, edge);
  c.LineTo(Width(), edge);
  TRect strip = top ? TRect{0, 0, Width(), FStripHeight} : TRect{0, edge + 1, Width(), Height()};
  DrawParentBackground(this, DC, &strip);
  const int n = FTabs->Count();
  auto draw = [&](int i) {
    TRect r = GetTabRect(i);
    // Tabs scrolled off the left have an empty rect and are skipped.
    if (r.Right > r.Left) DrawTab(i, FTabs->Page(i), r);
  };
  // Tabs right of the current one are drawn from the far end inwards, then those to its left, and
  // the current tab last so it overlaps both neighbours. With FTabIndex -1 the first loop draws
  // every tab and the other two draw none.
  for (int i = n - 1; i > FTabIndex; --i) draw(i);
  for (int i = std::min(FTabIndex, n) - 1; i >= 0; --i) draw(i);
  if (FTabIndex >= 0 && FTabIndex < n) draw(FTabIndex);
}

void TXPCustomPageControl::DrawTab(int Index, TXPTabSheet* Page, TRect R) {
  if (Index < 0 || Index >= FTabs->Count()) return;
  TCanvas& c = Canvas();
  const bool current = Index == FTabIndex;
  const TColor fill = current ? FColors->ActiveTabColor() : FColors->InactiveTabColor();
  c.Pen().SetColor(FColors->TabFrameColor());
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(fill);
  // b is half the height and r is 0 or 1 for odd heights; they set the width of each slanted side.
  const int h = R.Height(), b = h / 2, r = h - 2 * b;
  if (FTabPosition == TXPTabPosition::xtpTop) {
    c.Polygon({{R.Left, R.Bottom}, {R.Left + b - 1, R.Top + r}, {R.Left + b + r, R.Top}, {R.Right - b - r, R.Top},
               {R.Right - b, R.Top + r}, {R.Right - 1, R.Bottom}});
    // Redrawing the base edge in the fill colour hides the strip's frame line under the tab.
    c.Pen().SetColor(fill);
    c.MoveTo(R.Left + 1, R.Bottom);
    c.LineTo(R.Right - 1, R.Bottom);
  } else {
    c.Polygon({{R.Left, R.Top}, {R.Left + b - 1, R.Bottom - r - 1}, {R.Left + b + r, R.Bottom - 1},
               {R.Right - b - r, R.Bottom - 1}, {R.Right - b, R.Bottom - r - 1}, {R.Right - 1, R.Top}});
    c.Pen().SetColor(fill);
    c.MoveTo(R.Left + 1, R.Top);
    c.LineTo(R.Right - 1, R.Top);
  }
  // The caption is kept inside the slanted sides.
  R.Left += b + r;
  R.Right -= b + r;
  DrawTabCaption(Index, Page, R);
}

void TXPCustomPageControl::DrawTabCaption(int Index, TXPTabSheet* Page, TRect R) {
  TCanvas& c = Canvas();
  if (FImages && Page->ImageIndex() >= 0) {
    // The image is centred vertically at the left, with a two-pixel gap before the text.
    FImages->Draw(c, R.Left, (R.Top + R.Bottom - FImages->Height()) / 2, Page->ImageIndex(), Page->Enabled());
    R.Left += FImages->Width() + 2;
  }
  // A copied font lets the hot tab be underlined without changing the control's own font.
  TFont font;
  font.Assign(&Font());
  TColor color = Index == FTabIndex ? FColors->ActiveTextColor() : FColors->InactiveTextColor();
  if (Index == FHotTab) {
    font.SetStyle(font.Style() | fsUnderline);
    color = clHotLight;
  }
  // The UTF-8 caption is converted to UTF-16 and centred both ways; FSmoothDraw selects the smooth
  // text flag.
  DrawXPText(c, R, Utf8ToUtf16(Page->Caption()), font, color, TAlignment::taCenter, TTextLayout::tlCenter,
             FSmoothDraw ? unsigned(xtfSmooth) : 0u, xteNone);
}

}  // namespace ui
