// What an external form offers beyond showing and painting: taking the focus from its holder's
// dialog (Tab into the panel that holds it). Asked for through QueryInterface.
#pragma once
#include "hostapi/Base.h"

// {2F3C81D4-6B0A-4E59-A1C7-93E4D2B5F068}
struct IExternalFormFocus : IInterface {
  static constexpr GUID IID = {0x2F3C81D4, 0x6B0A, 0x4E59, {0xA1, 0xC7, 0x93, 0xE4, 0xD2, 0xB5, 0xF0, 0x68}};
  // Focuses the first control of the form in its tab order.
  virtual HRESULT FocusFirstControl() = 0;
};
