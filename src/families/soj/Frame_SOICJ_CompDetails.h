// SOJ wizard page: footprint name and description.
#pragma once
#include "DualRowPages.h"

class TFootprintGenerator_SOICJ;

class TFrame_SOICJCompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_SOICJCompDetails(TFootprintGenerator_SOICJ& G);
};
