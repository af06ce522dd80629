// Low-level window services of the user-interface library: an object with a hidden message
// window, clip-region save and restore around drawing, the monitor of a screen point, and
// painting a parent's background behind a child.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace ui {

// Owns a hidden window that takes part in messaging only (never shown, never parented): what
// is sent or posted to its handle goes to OnMessage; what the handler leaves unhandled gets the
// default processing of a window.
class TCustomWndProcObject : public vcl::TObject {
 public:
  using TMessageHandler = std::function<void(vcl::TMessage& Message, bool& Handled)>;
  TCustomWndProcObject();
  ~TCustomWndProcObject() override;
  TCustomWndProcObject(const TCustomWndProcObject&) = delete;
  TCustomWndProcObject& operator=(const TCustomWndProcObject&) = delete;
  std::string ClassName() const override { return "TCustomWndProcObject"; }
  intptr_t Handle() const { return FHandle; }
  // The window behind the handle (for posting).
  vcl::TWinControl* Window() const { return FWindow.get(); }
  TMessageHandler OnMessage;

 private:
  class TMessageWindow;
  void WindowProcedure(TMessageWindow& Window, vcl::TMessage& Message);
  std::unique_ptr<vcl::TWinControl> FWindow;
  intptr_t FHandle = 0;
};

// Saves the context's clip region (SavedRegion null when it has none), then takes Rect out of
// the clip area (Exclude) or intersects the clip area with it.
void PushClipRect(vcl::HDC DC, const vcl::TRect& Rect, std::unique_ptr<vcl::TRegion>& SavedRegion, bool Exclude);
// Selects the saved region again (null: no clipping) and lets it go.
void PopClipRect(vcl::HDC DC, std::unique_ptr<vcl::TRegion>& SavedRegion);

// The system's monitor information record.
struct TMonitorInfo {
  uint32_t cbSize = 0;
  vcl::TRect rcMonitor;
  vcl::TRect rcWork;
  uint32_t dwFlags = 0;  // 1: the primary monitor
};
inline constexpr uint32_t MONITORINFOF_PRIMARY = 1;
// The information of the monitor nearest to Point; all zero when there is no monitor.
void GetMonitorInfoForPoint(vcl::TPoint Point, TMonitorInfo& Info);

// Paints what the parent shows under Control into DC: the parent's erasing and, for a windowed
// control, its painting, with the drawing origin moved to the control's position.
void PaintParentBackground(vcl::TControl* Control, vcl::HDC DC);

}  // namespace ui
