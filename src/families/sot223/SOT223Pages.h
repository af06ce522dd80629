// The SOT223 family's ten wizard pages: overall and pin dimensions (with the lead count
// including the tab) of its own, the others from the page kit.
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Package : public TPackagePage {
 public:
  explicit TFrame_SOT223Package(TFootprintGenerator_SOT223& G);
};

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

void RegisterSOT223Pages();
