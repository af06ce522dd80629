// Hook point of the module in the object model.
#pragma once

namespace vcl {

class TComponent;

// Called for each component whose loading bracket ends, after its Loaded and after those of the
// components it owns.
extern void (*ComponentLoadedHook)(TComponent& Component);

}  // namespace vcl
