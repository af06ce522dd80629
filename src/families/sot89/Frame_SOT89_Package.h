/*
 * Declares the first SOT89 package page with its reverse-pin check box; it keeps a reference to
 * its generator, which must outlive the page.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Package : public TPackagePage {
 public:
  explicit TFrame_SOT89Package(TFootprintGenerator_SOT89& G);
  void checkbox_ReversePinsClick();
  /* Created in the constructor; the click handler and WriteExtra both use it. */
  ui::TXPCheckBox* checkbox_ReversePins;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT89& SOT_;
};
