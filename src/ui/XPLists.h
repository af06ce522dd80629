// The self-drawn list box of the control set: rows drawn by the list, its own scroll bars,
// check boxes with a grayed state, columns, multiple selection, hover tracking, drag selection
// with automatic scrolling, type-ahead and natural-order sorting.
#pragma once
#include <functional>

#include "XPControls.h"
#include "XPListCore.h"
#include "XPScrolls.h"

namespace ui {

// Which scroll bars the list shows, read and set through ScrollBars and SetScrollBars; the default
// field value is pssAuto.
enum TXPScrollStyle : uint8_t { pssNone, pssHorizontal, pssVertical, pssBoth, pssAuto, pssAutoHorizontal,
                                pssAutoVertical };
enum TXPListBoxStyle : uint8_t { lbStandard = 0, lbOwnerDrawFixed = 1 };
// These are bit flags, not exclusive values. A TOwnerDrawState is an OR of them, so a selected,
// focused row carries 1 | 16 = 17; test with &, not ==.
enum TOwnerDrawStateFlag : uint32_t { odSelected = 1, odDisabled = 4, odChecked = 8, odFocused = 16, odHotLight = 512 };
using TOwnerDrawState = uint32_t;
using TDrawItemEvent = std::function<void(vcl::TWinControl* Control, int Index, const vcl::TRect& Rect, TOwnerDrawState State)>;

// The protected overrides answer TXPListCore's virtual hooks, so the item model can request
// repaints, scroll-bar updates and notifications through this control.
class TCustomXPListBox : public TXPCustomControl, public TXPListCore {
 public:
  explicit TCustomXPListBox(vcl::TComponent* AOwner);
  ~TCustomXPListBox() override;

  TXPListBoxStyle Style() const { return FStyle; }
  void SetStyle(TXPListBoxStyle V);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int V);
  TXPScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TXPScrollStyle V);
  void SetUseCheckBoxes(bool V);
  void SetColumnsCount(unsigned V);
  TDrawItemEvent OnDrawItem;
  vcl::TNotifyEvent OnClickCheck, OnSelectionChanged;
  // A plain public field with a default, so assigning it does not repaint by itself.
  vcl::TColor BorderColor = 0x00B99D7F;
  TCustomXPScrollBar* VertScrollBar() const { return FVert; }
  TCustomXPScrollBar* HorzScrollBar() const { return FHorz; }
  int HorizontalOffset() const { return FHorzOffset; }
  void SetHorizontalOffset(int V);
  int VisibleWidth() const { return FVisibleWidth; }
  int VisibleHeight() const { return FVisibleHeight; }
  int ContentWidth() const { return FContentWidth; }
  void RecalcRowHeight();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The rectangle of a row in client coordinates.
  vcl::TRect RowRect(int Index) const;
  std::string LoadingItemText(const std::string& S) override { return vcl::LoadingString(*this, "Items", S); }

 protected:
  // Hooks of the item model
  void Click() override { TXPCustomControl::Click(); }
  // The notification hooks fire only when the matching event is assigned; an empty std::function
  // is skipped.
  void ClickCheck() override { if (OnClickCheck) OnClickCheck(this); }
  void SelectionChanged() override { if (OnSelectionChanged) OnSelectionChanged(this); }
  // Whatever row is named, every repaint hook invalidates the whole control.
  void RepaintRow(int) override { Invalidate(); }
  void RepaintFrom(int) override { Invalidate(); }
  void RepaintAll() override { Invalidate(); }
  void UpdateScrollBars() override;
  void MoveScrollBars() override;
  void UpdateContentWidth() override;
  uint32_t TickCount() const override { return static_cast<uint32_t>(vcl::Application().Now()); }

  virtual int GetCheckWidth();
  virtual void DrawCheckBox(int Index);
  virtual void DrawItem(int Index);
  virtual void DoDrawItem(int Index);
  virtual void PaintBackground();
  virtual int GetItemTextWidth(int Index);
  virtual int GetTextHeight();
  // Hook with an empty default body. A subclass may change the row height passed by reference; the
  // base leaves it as is.
  virtual void AdjustRowHeight(int&) {}
  // The row area is always anchored at 0,0 and sized by the cached visible width and height.
  vcl::TRect ItemsRect() const { return {0, 0, FVisibleWidth, FVisibleHeight}; }
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(vcl::TShiftState Shift, int WheelDelta, vcl::TPoint MousePos) override;
  void CreateWnd() override;
  bool OnCheckBox(int X) const;
  void DragSelectTo(int Row);
  void Layout();

  TXPListBoxStyle FStyle = lbStandard;
  int FItemHeight = 16;
  TXPScrollStyle FScrollBars = pssAuto;
  // The scroll bars and the auto-scroll timer are raw pointers that start null.
  TCustomXPScrollBar* FVert = nullptr;
  TCustomXPScrollBar* FHorz = nullptr;
  vcl::TTimer* FAutoScroll = nullptr;
  // Cached sizes and the horizontal offset, read back by the inline getters and by ItemsRect.
  int FHorzOffset = 0, FContentWidth = 0, FVisibleWidth = 0, FVisibleHeight = 0;
  bool FLayout = false;
  // The list owns this measuring device context and releases it through unique_ptr.
  std::unique_ptr<vcl::TDC> FMeasureDC;
};

class TXPListBox : public TCustomXPListBox {
 public:
  using TCustomXPListBox::TCustomXPListBox;
  // The concrete list inherits every constructor and differs only in reporting its own class name.
  std::string ClassName() const override { return "TXPListBox"; }
};

}  // namespace ui
