/*
 * Declares the QFN heel-spacing page built on TQuadHeelSpacing4Page.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNHeelSpacing : public TQuadHeelSpacing4Page {
 public:
  explicit TFrame_QFNHeelSpacing(TFootprintGenerator_QFN& G);
};
