// The themed dialog frame of the skinned look: a caption bar, caption buttons with hot and
// pressed states, frame edges and rounded top corners painted by the module through the
// dialog's non-client messages.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "vcl/Forms.h"

namespace ui {

using vcl::HDC;
using vcl::TColor;
using vcl::TRect;

class TFormThemeData : public vcl::TObject {
 public:
  // The shared instance (the skinned frame of this control set).
  static TFormThemeData* GetInstance();
  virtual void DrawFrameBottom(const TRect& Rect, HDC DC, bool Active) = 0;
  virtual void DrawCaptionBar(const TRect& Rect, HDC DC, bool Active) = 0;
  virtual void DrawCaptionText(const TRect& Rect, HDC DC, bool Active, const std::string& Text) = 0;
  virtual void DrawCloseButton(const TRect& Rect, HDC DC, bool Active, int State) = 0;
  virtual void DrawHelpButton(const TRect& Rect, HDC DC, bool Active, int State) = 0;
  virtual void DrawFrameLeft(const TRect& Rect, HDC DC, bool Active) = 0;
  virtual void DrawMaximizeButton(const TRect& Rect, HDC DC, bool Active, int State) = 0;
  virtual void DrawMinimizeButton(const TRect& Rect, HDC DC, bool Active, int State) = 0;
  virtual void DrawRestoreButton(const TRect& Rect, HDC DC, bool Active, int State) = 0;
  virtual void DrawFrameRight(const TRect& Rect, HDC DC, bool Active) = 0;
  virtual void DrawIcon(const TRect& Rect, HDC DC, bool Active, const vcl::TBitmap* Icon) = 0;
  virtual std::unique_ptr<vcl::TRegion> CreateRegion(int Width, int Height) = 0;
  virtual TColor GetBackgroundColor() = 0;
  virtual int GetSystemCaptionHeight() = 0;
  virtual int GetMetric(int Index) = 0;
};

// Caption button codes and states.
enum : int { tbNone = 0, tbHelp = 1, tbMinimize = 2, tbMaximize = 3, tbClose = 4 };
enum : int { tsNormal = 0, tsHot = 1, tsPressed = 2, tsDisabled = 3 };

class TThemeForm : public vcl::TComponent {
 public:
  TThemeForm(vcl::TCustomForm* Dialog, TFormThemeData* ThemeData);
  ~TThemeForm() override;

  vcl::TCustomForm* Dialog() const { return FDialog; }
  int HotButton() const { return FHotButton; }
  int DownButton() const { return FDownButton; }
  int CapturedButton() const { return FCapturedButton; }
  bool RegionOutdated() const { return FRegionOutdated; }

  // Which elements show, from the dialog's border icons and style.
  bool ShowsClose() const;
  bool ShowsHelp() const;
  bool ShowsMaximize() const;
  bool ShowsRestore() const;
  bool ShowsMinimize() const;
  bool ShowsIcon() const;
  // Rectangles in window coordinates (the dialog's top-left at 0, 0).
  TRect ButtonRect(int Button) const;
  TRect IconRect() const;
  TRect CaptionTextRect() const;
  TRect CaptionBand() const;
  int ButtonState(int Button) const;
  // The caption button under a screen point, tbNone for none.
  int ButtonAt(vcl::TPoint ScreenPos) const;
  void PaintNonClient(HDC DC, bool Active);

 protected:
  void WndProc(vcl::TMessage& Message);

 private:
  int Metric(int Index) const { return FThemeData->GetMetric(Index); }
  void SetRegion(int Width, int Height);
  void SetHot(int V);
  void SetDown(int V);
  vcl::TCustomForm* FDialog;
  std::function<void(vcl::TMessage&)> FKeptProc;
  TFormThemeData* FThemeData;
  int FCapturedButton = tbNone, FHotButton = tbNone, FDownButton = tbNone;
  int FWindowWidth = 0, FWindowHeight = 0;
  bool FSizing = false, FRegionOutdated = false, FActiveLook = false;
};

}  // namespace ui
