// Files dropped from the desktop: a windowed control registers for them (DragAcceptFiles);
// a drop goes to the registered control under the pointer, or the nearest registered parent,
// as WM_DROPFILES whose WParam points to the list. The list lives only while the message is
// handled: the sender releases it afterwards, whatever the handler did.
#pragma once
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

inline constexpr uint32_t WM_DROPFILES = 0x0233;

struct TDropFiles {
  std::vector<std::string> Files;  // UTF-8 paths
  TPoint ClientPos;                // where the drop happened, in the receiver's client coordinates
};

void DragAcceptFiles(TWinControl* Control, bool Accept);
bool AcceptsFiles(const TWinControl* Control);
// Delivers a drop at a screen point; answers the control that took it (nullptr: none).
TWinControl* DropFilesAt(TPoint ScreenPos, std::vector<std::string> Files);

}  // namespace vcl
