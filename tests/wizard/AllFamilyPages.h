// The page factories of all 21 families, for tests that walk the real wizard through them.
#pragma once
#include "BGAPages.h"
#include "BQFPPages.h"
#include "CFPPages.h"
#include "CQFPPages.h"
#include "Chip2PinSMPages.h"
#include "DPAKPages.h"
#include "LeadlessCCPages.h"
#include "MELFComponentsPages.h"
#include "MoldedComponentsPages.h"
#include "PLCCsqPages.h"
#include "PrecisionWireWoundPages.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "QFPPages.h"
#include "SOICJPages.h"
#include "SOICPages.h"
#include "SOPPages.h"
#include "SOT143_343Pages.h"
#include "SOT223Pages.h"
#include "SOT23Pages.h"
#include "SOT89Pages.h"

// Calls the registration function of each of the 21 families, once each and in a fixed order. A
// test calls this before it walks the wizard through the family pages.
inline void RegisterAllPages() {
  RegisterSOICPages();
  RegisterSOPPages();
  RegisterSOICJPages();
  RegisterCFPPages();
  RegisterSOT23Pages();
  RegisterSOT143_343Pages();
  RegisterSOT223Pages();
  RegisterDPAKPages();
  RegisterSOT89Pages();
  RegisterQFPPages();
  RegisterBQFPPages();
  RegisterCQFPPages();
  RegisterPLCCsqPages();
  RegisterQFNPages();
  RegisterQFN2ROWPages();
  RegisterLeadlessCCPages();
  RegisterBGAPages();
  RegisterChip2PinSMPages();
  RegisterMoldedComponentsPages();
  RegisterMELFComponentsPages();
  RegisterPrecisionWireWoundPages();
}
