// Frees cairo's and fontconfig's process-wide caches at the end, so the leak checker sees only ours.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "PcbInternal.h"

namespace {

class CairoCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    // Resetting while a font worker still uses the fonts would abort the process.
    if (!pcbeditor::ReleaseTextCache()) return;
    cairo_debug_reset_static_data();
    FcFini();
  }
};

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new CairoCleanup);

}  // namespace
