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
    ui::SetThemesEnabled(false);
    ui::XPLookEnabled = true;
    ui::UpdateXPColors();
  }
};

// Sets look 0, 1 or 2.
inline void SetLook(int Look) {
  ui::SetThemesEnabled(Look == 2);
  ui::XPLookEnabled = true;
  ui::SetPlatformVersion(5, Look == 1 ? 0 : 1);
  ui::UpdateXPColors();
}

}  // namespace uitest
