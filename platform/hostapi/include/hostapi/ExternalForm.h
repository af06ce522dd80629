// A window that belongs to somebody else, embedded in a panel of ours (the preview painter).
#pragma once
#include <string>

#include "hostapi/Base.h"

struct IExternalFormHolder : IInterface {
  static constexpr GUID IID = {0x3E9A0F51, 0x77C2, 0x4B10, {0x9D, 0x21, 0x5A, 0x6E, 0x01, 0x0C, 0x03, 0x01}};
  // The external form asks its holder to repaint it.
  virtual HRESULT Invalidate() = 0;
};

// {85961389-4EF1-4825-837C-ACB084EAD26D}
struct IExternalForm : IInterface {
  static constexpr GUID IID = {0x85961389, 0x4EF1, 0x4825, {0x83, 0x7C, 0xAC, 0xB0, 0x84, 0xEA, 0xD2, 0x6D}};
  // The form keeps a reference to its holder until SetHolder(nullptr).
  virtual HRESULT SetHolder(IExternalFormHolder* Holder) = 0;
  virtual HRESULT SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
  virtual HRESULT Show() = 0;
  virtual HRESULT Hide() = 0;
  // Draws into a cairo context (cairo_t*) at the current bounds' size, origin at the top left.
  virtual HRESULT Paint(void* CairoContext) = 0;
  virtual HRESULT GetCaption(std::string* Caption) = 0;
};
