/*
 * Wraps a TDC with a font, pen and brush; each drawing call goes through Handle, which selects
 * those three objects into the DC first, so changes to them take effect on the next call. A canvas
 * with no DC throws on drawing but answers PenPos with the origin.
 */
#include "vcl/Graphics.h"

namespace vcl {

TCanvas::TCanvas() = default;
TCanvas::TCanvas(TDC* DC) : FDC(DC) {}
TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(TDC* DC) { FDC = DC; }

// Selecting on every call keeps the DC in step even after SetHandle swaps DCs.
void TCanvas::RequireState() {
  if (!FDC) throw EInvalidOperation("Canvas does not allow drawing");
  FDC->SelectFont(FFont.Data());
  FDC->SetTextColor(FFont.Color());
  FDC->SelectPen(FPen.Data());
  FDC->SelectBrush(FBrush.Data());
}

TDC* TCanvas::Handle() {
  RequireState();
  return FDC;
}

TPoint TCanvas::PenPos() const { return FDC ? FDC->GetCurrentPosition() : TPoint{}; }
void TCanvas::MoveTo(int X, int Y) { Handle()->MoveTo(X, Y); }
void TCanvas::LineTo(int X, int Y) { Handle()->LineTo(X, Y); }
void TCanvas::Polyline(const std::vector<TPoint>& Points) { Handle()->Polyline(Points.data(), static_cast<int>(Points.size())); }
void TCanvas::Polygon(const std::vector<TPoint>& Points) { Handle()->Polygon(Points.data(), static_cast<int>(Points.size())); }
void TCanvas::Rectangle(const TRect& R) { Handle()->Rectangle(R); }
void TCanvas::Ellipse(const TRect& R) { Handle()->Ellipse(R); }
void TCanvas::FillRect(const TRect& R) { Handle()->FillRect(R, FBrush.Data()); }
void TCanvas::FrameRect(const TRect& R) {
  if (FBrush.Style() != TBrushStyle::bsClear) Handle()->FrameRect(R, FBrush.Color());
}

void TCanvas::DrawFocusRect(const TRect& R) {
  TDC* dc = Handle();
  dc->SetTextColor(clBlack);
  dc->SetBkColor(clWhite);
  dc->DrawFocusRect(R);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  TDC* dc = Handle();
  if (FBrush.Style() == TBrushStyle::bsClear) {
    dc->SetBkMode(TRANSPARENT);
  } else {
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(FBrush.Color());
  }
  dc->TextOut(X, Y, Text);
  TSize s = dc->GetTextExtentPoint(Text);
  // Leaves the pen just after the drawn text, so successive TextOut calls continue the line.
  dc->MoveTo(X + s.cx, Y);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
  TDC* dc = Handle();
  // Saving and restoring undoes the clip and transparent mode, so later drawing is not clipped to
  // R.
  const int saved = dc->SaveDC();
  if (FBrush.Style() != TBrushStyle::bsClear) dc->FillRect(R, FBrush.Color());
  dc->IntersectClipRect(R);
  dc->SetBkMode(TRANSPARENT);
  dc->TextOut(X, Y, Text);
  dc->RestoreDC(saved);
}

TSize TCanvas::TextExtent(const std::string& Text) { return Handle()->GetTextExtentPoint(Text); }

TColor TCanvas::Pixel(int X, int Y) {
  COLORREF c = Handle()->GetPixel(X, Y);
  // An invalid read is reported as -1.
  return c == CLR_INVALID ? static_cast<TColor>(-1) : static_cast<TColor>(c);
}

void TCanvas::SetPixel(int X, int Y, TColor C) { Handle()->SetPixel(X, Y, C); }

void TCanvas::Draw(int X, int Y, TGraphic& Graphic) {
  if (Graphic.Empty()) return;
  Graphic.Draw(*this, Bounds(X, Y, Graphic.Width(), Graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& R, TGraphic& Graphic) {
  if (!Graphic.Empty()) Graphic.Draw(*this, R);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& Src) {
  Handle()->StretchBlt(Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source.Handle(), Src.Left, Src.Top,
                       Src.Width(), Src.Height(), CopyMode);
}

TRect TCanvas::ClipRect() {
  TRect r;
  Handle()->GetClipBox(r);
  return r;
}

}  // namespace vcl
