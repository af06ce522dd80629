/*
 * Declares the second SOT89 package page with its lead-count text; it keeps a reference to its
 * generator, which must outlive the page.
 */
#pragma once
#include "SOTRangeRows.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Package2 : public TSOTRangesPage {
 public:
  explicit TFrame_SOT89Package2(TFootprintGenerator_SOT89& G);
  vcl::TLabel* Label_Nm;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT89& SOT_;
};
