/*
 * Connects the BGA generator to the shared quad/dual-row wizard pages. BGAFieldsOf hands the page
 * code accessors into the generator's package and footprint definitions. BGAMaxBalls gives the
 * grid's ball capacity. RegisterBGAPages installs the six BGA frames through SetQuadPageFactory,
 * and a namespace-scope constant triggers it once during static initialisation.
 */
#include "BGAPages.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
// Each lambda captures the generator pointer and calls PackageDef() or FootprintDef() on every
// use, returning a reference to the named field, so the generator must outlive the returned
// TDualRowFields.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TDualRowFields BGAFieldsOf(TFootprintGenerator_BGA& G) {
  TDualRowFields f;
  TFootprintGenerator_BGA* g = &G;
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(Pitch);
  f.DensityLevel = PKG(DensityLevel);
  f.CYExcess = FP(CYExcess);
  f.R1ref = FP(R1ref);
  f.R2ref = FP(R2ref);
  f.V1ref = FP(V1ref);
  f.V2ref = FP(V2ref);
  f.Aref = FP(Aref);
  f.Bref = FP(Bref);
  f.CalculateSilkscreen = FP(CalculateSilkscreen);
  f.CalculateCourtyard = FP(CalculateCourtyard);
  f.CalculateAssembly = FP(CalculateAssembly);
  f.CalculateComponentBody = FP(CalculateComponentBody);
  f.CalculateFootprintNameAndDescription = FP(CalculateFootprintNameAndDescription);
  f.CalculateFootprint = FP(CalculateFootprint);
  return f;
}

// The first factor is widened to 64 bits before the multiply, so two large 32-bit counts cannot
// overflow.
int64_t BGAMaxBalls(const std::string& Rows, const std::string& Columns) {
  return static_cast<int64_t>(LeadCountOrZero(Rows)) * LeadCountOrZero(Columns);
}

void RegisterBGAPages() {
  SetQuadPageFactory<TFootprintGenerator_BGA,
                     TFrame_BGAPackage,
                     TFrame_BGADrawingOptions,
                     TFrame_BGAPadDimensions,
                     TFrame_BGASilkscreen,
                     TFrame_BGAMechanicalCalc,
                     TFrame_BGACompDetails>();
}

namespace {
// The comma expression runs the registration while this unit's statics are initialised; the
// constant itself is never read.
const bool registered = (RegisterBGAPages(), true);
}
