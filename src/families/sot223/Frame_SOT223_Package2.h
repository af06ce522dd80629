/*
 * Declares the SOT223 pin-dimensions page, which keeps its generator by reference and overrides
 * ReadExtra and WriteExtra to refresh Label_Nm.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT223Package2(TFootprintGenerator_SOT223& G);
  vcl::TLabel* Label_Nm;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT223& SOT_;
};
