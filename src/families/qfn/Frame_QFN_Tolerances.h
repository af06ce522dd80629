/*
 * Declares the QFN tolerance page, a TTolerancesPage with only a constructor.
 */
#pragma once
#include "QuadPages.h"

class TFootprintGenerator_QFN;

class TFrame_QFNTolerances : public TTolerancesPage {
 public:
  explicit TFrame_QFNTolerances(TFootprintGenerator_QFN& G);
};
