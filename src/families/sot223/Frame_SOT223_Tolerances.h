/*
 * Declares the SOT223 IPC tolerances page built on TTolerancesPage.
 */
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT223;

class TFrame_SOT223Tolerances : public TTolerancesPage {
 public:
  explicit TFrame_SOT223Tolerances(TFootprintGenerator_SOT223& G);
};
