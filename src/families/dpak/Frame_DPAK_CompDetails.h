#pragma once
#include "SOTPages.h"

class TFootprintGenerator_DPAK;

class TFrame_DPAKCompDetails : public TSOTCompDetailsPage {
 public:
  explicit TFrame_DPAKCompDetails(TFootprintGenerator_DPAK& G);
  // Switches the edits, stores the flag and reloads, without a calculation.
  void checkbox_ParametersClick();

 private:
  TFootprintGenerator_DPAK& DPAK_;
};
