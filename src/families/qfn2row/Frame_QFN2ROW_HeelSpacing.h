/*
 * Declares the heel spacing page: the S1 edits and the checkbox that governs them.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN2ROW;

class TFrame_QFN2ROWHeelSpacing : public TPackagePage {
 public:
  explicit TFrame_QFN2ROWHeelSpacing(TFootprintGenerator_QFN2ROW& G);
  ui::TXPEdit* ecS1min;
  ui::TXPEdit* ecS1max;
  ui::TXPCheckBox* checkbox_HeelSpacing;
};
