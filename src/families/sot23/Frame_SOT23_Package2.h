/*
 * Declares the second SOT23 package page, exposing its caption and picture and holding a reference
 * to the generator.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;

class TFrame_SOT23Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT23Package2(TFootprintGenerator_SOT23& G);
  vcl::TLabel* Label_Nm;
  vcl::TImage* Image_Package2;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT23& SOT23_;
};
