// SOP wizard page 1: SOIC's package page with the pitch as an edit.
#pragma once
#include "Frame_SOIC_Package.h"

class TFootprintGenerator_SOP;

class TFrame_SOPPackage : public TFrame_SOICPackage {
 public:
  explicit TFrame_SOPPackage(TFootprintGenerator_SOP& G);
};
