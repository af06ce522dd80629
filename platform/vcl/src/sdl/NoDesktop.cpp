// Built without SDL2: there is no desktop backend; callers fall back to the headless one.
#include "vcl/SdlBackend.h"

namespace vcl {

bool DesktopAvailable() { return false; }
std::unique_ptr<TBackend> CreateDesktopBackend() { return nullptr; }
void DesktopPresent() {}
bool DesktopWindowToPNG(TCustomForm&, const std::string&) { return false; }
int DesktopPumpEvents() { return 0; }

}  // namespace vcl
