// The scroll bar of the control set: arrows, track and a draggable thumb, keyboard control
// and the class library's scroll codes. Lists embed two of them.
#pragma once
#include <functional>

#include "XPControls.h"
#include "XPScrollModel.h"

namespace ui {

using TScrollEvent = std::function<void(vcl::TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TCustomXPScrollBar : public TXPCustomControl {
 public:
  explicit TCustomXPScrollBar(vcl::TComponent* AOwner);
  ~TCustomXPScrollBar() override;

  TScrollBarKind Kind() const { return M.Kind; }
  void SetKind(TScrollBarKind V);
  int Min() const { return M.Min; }
  int Max() const { return M.Max; }
  int Position() const { return M.Position; }
  int PageSize() const { return M.PageSize; }
  int MaxPosition() const { return M.MaxPosition; }
  uint16_t SmallChange() const { return M.SmallChange; }
  uint16_t LargeChange() const { return M.LargeChange; }
  void SetSmallChange(uint16_t V) { M.SmallChange = V; }
  void SetLargeChange(uint16_t V) { M.LargeChange = V; }
  void SetParams(int APosition, int AMin, int AMax);
  void SetPosition(int Value);
  void SetMin(int V) { SetParams(M.Position, V, M.Max); }
  void SetMax(int V) { SetParams(M.Position, M.Min, V); }
  void SetPageSize(int Value);
  // An embedded bar belongs to another control: no static edge in the classic look, and a
  // click leaves the focus with its owner.
  bool Embedded() const { return FEmbedded; }
  void SetEmbedded(bool V);
  vcl::TNotifyEvent OnChange;
  TScrollEvent OnScroll;
  void Scroll(TScrollCode Code);
  int HotPart() const { return FHotPart; }
  int PressedPart() const { return FPressedPart; }
  TXPScrollModel& Model() { return M; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  virtual bool ForceOwnDrawing() { return false; }
  virtual void DrawTrack(const vcl::TRect& Rect, int State);
  virtual void DrawArrow(const vcl::TRect& Rect, int State, bool First, int GlyphBase);
  virtual void DrawThumb(const vcl::TRect& Rect, int State);

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void Paint() override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  // Docked to a side, the bar runs along it.
  void RequestAlign() override;
  virtual void Change();
  virtual void DoScroll(TScrollCode Code, int& Pos) { if (OnScroll) OnScroll(this, Code, Pos); }
  void UpdateHotPart(vcl::TPoint P);
  void RecalcArrow();
  TXPScrollModel M;
  bool FEmbedded = false;
  int FHotPart = 0, FPressedPart = 0, FGrab = 0;
  vcl::TTimer* FTimer;
  TScrollCode FRepeatCode = scLineUp;
};

}  // namespace ui
