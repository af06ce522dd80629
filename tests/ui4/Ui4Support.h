// Shared pieces of the page, wizard, progress, split-button and frame tests.
#pragma once
#include <filesystem>
#include <string>

#include "XPTabs.h"
#include "XPWizard.h"
#include "vcl/TestDriver.h"
#include "../support/Artifacts.h"

namespace uitest {

using testsupport::ArtifactPath;

// Restores the classic look after a test that switched it.
struct LookGuard {
  ~LookGuard() {
    ui::SetPlatformVersion(5, 1);
    ui::SetSkinsInPlaceOfTheme(false);
    ui::XPLookEnabled = true;
    ui::UpdateXPColors();
  }
};

// Sets look mode 0 (classic), 1 (skins) or 2: the theme services report visual styles, and the
// controls, with no theme engine to draw through, draw their skins where themed elements would be.
inline void SetLook(int Look) {
  ui::SetSkinsInPlaceOfTheme(Look == 2);
  ui::XPLookEnabled = true;
  ui::SetPlatformVersion(5, Look == 1 ? 0 : 1);
  ui::UpdateXPColors();
}

// What SetLook(Look) draws, for artifact names and traces.
inline std::string LookName(int Look) {
  return Look == 0 ? "classic" : Look == 1 ? "skins" : "skins_in_place_of_theme";
}

}  // namespace uitest
