/*
 * Implements the low-level window helpers. A TCustomWndProcObject creates a hidden TMessageWindow
 * at construction; that window's procedure hands each message to the owner, which offers it to
 * OnMessage and falls back to default processing. The clip helpers save the current region before
 * narrowing it and select it again afterwards. PaintParentBackground lets the parent erase, and
 * for a windowed child paint, into the child's context with a shifted origin.
 */
#include "RT_WindowUtils.h"

#include "vcl/Forms.h"
#include "vcl/Messages.h"

using namespace vcl;

namespace ui {

class TCustomWndProcObject::TMessageWindow : public TWinControl {
 public:
  explicit TMessageWindow(TCustomWndProcObject& Owner) : TWinControl(nullptr), FOwner(Owner) {
    SetVisible(false);
  }
  std::string ClassName() const override { return "TMessageWindow"; }
  void DefaultProcessing(TMessage& M) { TWinControl::WndProc(M); }

 protected:
  // Every message goes through the owner's WindowProcedure; only DefaultProcessing reaches the
  // base window procedure.
  void WndProc(TMessage& M) override { FOwner.WindowProcedure(*this, M); }

 private:
  TCustomWndProcObject& FOwner;
};

TCustomWndProcObject::TCustomWndProcObject() {
  FWindow = std::make_unique<TMessageWindow>(*this);
  // Reading Handle here creates the window at once, so the handle is valid for posting as soon as
  // the object exists.
  FHandle = FWindow->Handle();
}

TCustomWndProcObject::~TCustomWndProcObject() {
  // Messages still posted to the window are dropped with it.
  FWindow.reset();
}

void TCustomWndProcObject::WindowProcedure(TMessageWindow& Window, TMessage& M) {
  bool handled = false;
  if (OnMessage) OnMessage(M, handled);
  if (!handled) Window.DefaultProcessing(M);
}

void PushClipRect(HDC DC, const TRect& Rect, std::unique_ptr<TRegion>& SavedRegion, bool Exclude) {
  SavedRegion.reset();
  if (!DC) return;
  TRegion current;
  // The clip region is saved only when GetClipRgn returns 1; otherwise SavedRegion stays null, and
  // PopClipRect then removes clipping.
  if (DC->GetClipRgn(current) == 1) SavedRegion = std::make_unique<TRegion>(current);
  if (Exclude) DC->ExcludeClipRect(Rect);
  else DC->IntersectClipRect(Rect);
}

void PopClipRect(HDC DC, std::unique_ptr<TRegion>& SavedRegion) {
  if (DC) DC->SelectClipRgn(SavedRegion.get());
  SavedRegion.reset();
}

void GetMonitorInfoForPoint(TPoint Point, TMonitorInfo& Info) {
  Info = TMonitorInfo{};
  const TMonitor* m = Screen().MonitorFromPoint(Point, TMonitorDefaultTo::mdNearest);
  if (!m) return;
  Info.cbSize = 40;
  Info.rcMonitor = m->BoundsRect;
  Info.rcWork = m->WorkareaRect;
  Info.dwFlags = m->Primary ? MONITORINFOF_PRIMARY : 0;
}

void PaintParentBackground(TControl* Control, HDC DC) {
  TWinControl* parent = Control ? Control->Parent() : nullptr;
  if (!parent || !DC) return;
  // DoubleBuffered and the context's saved state are restored on both normal and exceptional exit.
  const int saved = DC->SaveDC();
  // The parent paints straight into the given context, not into a buffer of its own.
  const bool buffered = parent->DoubleBuffered;
  parent->DoubleBuffered = false;
  try {
    // Moving the window origin by the control's position makes the parent's drawing land at the
    // control's 0,0.
    DC->OffsetWindowOrg(Control->Left(), Control->Top());
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(DC));
    // The parent's face and its graphic children; a graphic control would paint itself again.
    if (Control->IsWindowed()) parent->Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
  } catch (...) {
    parent->DoubleBuffered = buffered;
    DC->RestoreDC(saved);
    throw;
  }
  DC->OffsetWindowOrg(-Control->Left(), -Control->Top());
  parent->DoubleBuffered = buffered;
  DC->RestoreDC(saved);
}

}  // namespace ui
