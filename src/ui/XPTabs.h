// The page control of the control set: pages with trapezoid tabs along the top or bottom edge,
// an up-down that scrolls tabs that do not fit, and a colour set of its own.
#pragma once
#include <functional>
#include <vector>

#include "XPControls.h"
#include "XPExtCtrls.h"
#include "vcl/ImgList.h"

namespace ui {

class TXPCustomPageControl;
class TXPTabSheet;

enum class TXPTabPosition { xtpTop, xtpBottom };
enum class TXPBorderStyle { bsNone, bsSingle };
using TTabChangingEvent = std::function<void(vcl::TObject* Sender, bool& AllowChange)>;

// Colour set of one page control. FOwner is stored as given, without a null check, and that
// control is a friend here. The five tab colours share one private setter, SetTabColor, which
// receives the field itself by reference; Color and FrameColor have setters of their own.
class TXPPageCtrlColors : public vcl::TPersistent {
 public:
  explicit TXPPageCtrlColors(TXPCustomPageControl* Owner) : FOwner(Owner) {}
  TColor Color() const { return FColor; }
  void SetColor(TColor V);
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor V);
  TColor TabFrameColor() const { return FTabFrameColor; }
  void SetTabFrameColor(TColor V) { SetTabColor(FTabFrameColor, V); }
  TColor ActiveTabColor() const { return FActiveTabColor; }
  void SetActiveTabColor(TColor V) { SetTabColor(FActiveTabColor, V); }
  TColor InactiveTabColor() const { return FInactiveTabColor; }
  void SetInactiveTabColor(TColor V) { SetTabColor(FInactiveTabColor, V); }
  TColor ActiveTextColor() const { return FActiveTextColor; }
  void SetActiveTextColor(TColor V) { SetTabColor(FActiveTextColor, V); }
  TColor InactiveTextColor() const { return FInactiveTextColor; }
  void SetInactiveTextColor(TColor V) { SetTabColor(FInactiveTextColor, V); }
  // SetColors on the page control goes through Assign, so the object that Colors returns stays the
  // same object after a set.
  void Assign(const vcl::TPersistent* Source) override;

 private:
  friend class TXPCustomPageControl;
  void SetTabColor(TColor& F, TColor V);
  TXPCustomPageControl* FOwner;
  // The defaults are system colours: the active tab takes the window background and text colours,
  // and the inactive tab takes the button face.
  TColor FColor = vcl::clWindow, FFrameColor = vcl::clBtnShadow, FTabFrameColor = vcl::clWindowFrame,
         FActiveTabColor = vcl::clWindow, FInactiveTabColor = vcl::clBtnFace, FActiveTextColor = vcl::clWindowText,
         FInactiveTextColor = vcl::clWindowText;
};

// One entry per visible tab: the caption, with the page as its object. Every change runs
// inside the control's update count.
class TXPTabStrings : public vcl::TStringList {
 public:
  explicit TXPTabStrings(TXPCustomPageControl* Control) : FControl(Control) {}
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, vcl::TObject* AObject) override;
  void Clear() override;
  void Delete(int Index) override;
  void Exchange(int Index1, int Index2) override;
  void Insert(int Index, const std::string& S) override;
  void InsertObject(int Index, const std::string& S, vcl::TObject* AObject) override;
  void Move(int CurIndex, int NewIndex) override;
  void Put(int Index, const std::string& S) override;
  void PutObject(int Index, vcl::TObject* AObject) override;
  // Index counts visible tabs only, so for the same page it can differ from that page's PageIndex.
  TXPTabSheet* Page(int Index) const;

 private:
  // Each override hands its body to this helper as a callable. The return type follows the
  // callable, so Add and AddObject can return their index while the void overrides share the same
  // helper.
  template <class F> auto Guarded(F&& f, bool Recalc = false);
  TXPCustomPageControl* FControl;
};

class TXPTabSheet : public TXPCustomTransparentControl {
 public:
  explicit TXPTabSheet(vcl::TComponent* AOwner);
  ~TXPTabSheet() override;
  TXPCustomPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TXPCustomPageControl* Control);
  int PageIndex() const;
  void SetPageIndex(int Value);
  // Position among the tabs, -1 when the page shows none.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool V);
  // TabShowing is read-only here. It starts false while TabVisible starts true, and only the
  // protected UpdateTabShowing and SetTabShowing change it.
  bool TabShowing() const { return FTabShowing; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int V);
  vcl::TNotifyEvent OnShow, OnHide;
  // The tab size fields start at 0 and the sheet has no setter for them; the page control, as a
  // friend, can write them.
  int TabWidth() const { return FTabWidth; }
  int TabHeight() const { return FTabHeight; }
  void SetParent(vcl::TWinControl* AParent) override;
  void ValidateContainer(vcl::TWinControl* AParent) override;

 protected:
  friend class TXPCustomPageControl;
  void WndProc(vcl::TMessage& Message) override;
  void Loaded() override;
  void UpdateTabShowing();
  void SetTabShowing(bool V);
  // Runs OnShow or OnHide; an exception goes to the application's handler.
  void ShowingChanged(bool NowShowing);
  // A new sheet has no page control (null) and an image index of -1.
  TXPCustomPageControl* FPageControl = nullptr;
  int FImageIndex = -1;
  bool FTabVisible = true, FTabShowing = false, FJoining = false;
  int FTabWidth = 0, FTabHeight = 0;
};

class TXPCustomPageControl : public TXPCustomTransparentControl {
 public:
  explicit TXPCustomPageControl(vcl::TComponent* AOwner);
  ~TXPCustomPageControl() override;

  int GetPageCount() const { return static_cast<int>(FPages.size()); }
  int PageCount() const { return GetPageCount(); }
  // GetPage uses vector::at, so an index outside 0..PageCount-1 throws std::out_of_range instead
  // of reading past the list. This includes -1, which becomes huge after the cast to size_t.
  TXPTabSheet* GetPage(int Index) const { return FPages.at(static_cast<size_t>(Index)); }
  int GetActivePageIndex() const;
  TXPTabSheet* ActivePage() const { return FActivePage; }
  // Tabs and Colors dereference their pointers without a null check.
  TXPTabStrings& Tabs() { return *FTabs; }
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int Index);
  int FirstVisibleTab() const { return FFirstVisibleTab; }
  int HotTab() const { return FHotTab; }

  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* V);
  TXPPageCtrlColors& Colors() { return *FColors; }
  // V's values are copied into the existing colour object; the object itself is not replaced.
  void SetColors(const TXPPageCtrlColors& V) { FColors->Assign(&V); }
  bool TabsVisible() const { return FTabsVisible; }
  void SetTabsVisible(bool V);
  TXPBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TXPBorderStyle V);
  TXPTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TXPTabPosition V);
  TXPUpDown* UpDown() const { return FUpDown; }
  vcl::TRect PageRect() const { return FPageRect; }

  vcl::TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  virtual bool GetTabEnabled(int Index);
  virtual void UpdateActivePage();
  virtual void DrawTab(int Index, TXPTabSheet* Page, vcl::TRect Rect);
  virtual void DrawTabCaption(int Index, TXPTabSheet* Page, vcl::TRect Rect);
  virtual bool CanChange();
  virtual void Change();

  vcl::TRect GetTabRect(int Index) const;
  int TabAtPos(vcl::TPoint P) const;
  void CalcTabMetrics();
  void ScrollTabs(int Target);
  // Next (or previous) page in page order that shows a tab, asking OnChanging.
  void SelectNextPage(bool GoForward);
  void ChangeActivePage(TXPTabSheet* NewPage);
  // BeginTabUpdate only counts up, so calls nest in FUpdateCount; EndTabUpdate is the matching
  // call.
  void BeginTabUpdate() { ++FUpdateCount; }
  void EndTabUpdate();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ValidateInsert(vcl::TControl* AControl) override;

 protected:
  friend class TXPTabSheet;
  friend class TXPTabStrings;
  friend class TXPPageCtrlColors;
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  void Loaded() override;
  void CreateWnd() override;
  void AdjustClientRect(vcl::TRect& Rect) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void DrawTabs(vcl::HDC DC);
  // The whole control is invalidated, not just the tab strip.
  void RedrawTabs() { Invalidate(); }
  void SetHotTab(int V);
  void CheckScroller();
  void PlaceUpDown();
  void InsertPage(TXPTabSheet* Page);
  void RemovePage(TXPTabSheet* Page);
  void TabShowingChanged(TXPTabSheet* Page, bool Showing);
  void SetActivePageInternal(TXPTabSheet* Page);
  int LastTabRightFrom(int First) const;
  // FPages holds every page in page order, whether or not it shows a tab; GetPageCount is its
  // size.
  std::vector<TXPTabSheet*> FPages;
  TXPTabSheet* FActivePage = nullptr;
  vcl::TCustomImageList* FImages = nullptr;
  TXPTabStrings* FTabs;
  TXPPageCtrlColors* FColors;
  TXPUpDown* FUpDown = nullptr;
  // A value of -1 in FTabIndex or FHotTab means no tab. FFirstVisibleTab starts at 0 and is
  // changed by scrolling.
  int FTabIndex = -1, FFirstVisibleTab = 0, FHotTab = -1, FUpdateCount = 0, FStripHeight = 0;
  bool FKeepCurrentVisible = false, FTabsVisible = true, FDestroying = false;
  TXPBorderStyle FBorderStyle = TXPBorderStyle::bsSingle;
  TXPTabPosition FTabPosition = TXPTabPosition::xtpTop;
  vcl::TRect FPageRect;
};

// Adds public setters for the active page, by pointer or by page index.
class TXPPageControl : public TXPCustomPageControl {
 public:
  using TXPCustomPageControl::TXPCustomPageControl;
  void SetActivePage(TXPTabSheet* Page);
  void SetActivePageIndex(int Index);
};

}  // namespace ui
