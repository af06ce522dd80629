/*
 * Connects the QFN generator to the shared quad page kit. QFNFieldsOf fills a TDualRowFields with
 * accessor lambdas into the generator's package and footprint definitions. The shared pages can
 * then read and write them without knowing the QFN types. QFNFootprintHeading builds the
 * lead-and-pitch sentence for the footprint page. RegisterQFNPages installs one factory for the
 * twelve QFN page classes, listed in wizard order. A namespace-scope constant calls it during
 * static initialisation.
 */
#include "QFNPages.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
// Same as PKG, but for fields of the footprint definition.
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TDualRowFields QFNFieldsOf(TFootprintGenerator_QFN& G) {
  TDualRowFields f;
  TFootprintGenerator_QFN* g = &G;
  f.JTmin = PKG(JTmin);
  f.JHmin = PKG(JHmin);
  f.JSmin = PKG(JSmin);
  f.F = PKG(F);
  f.P = PKG(P);
  // The kit has a single pitch field, so it gets the pitch along E; PitchD is not reachable
  // through these fields.
  f.Pitch = PKG(PitchE);
  f.DensityLevel = PKG(DensityLevel);
  // The footprint field really is spelled CYExess; the kit's name CYExcess maps onto it.
  f.CYExcess = FP(CYExess);
  f.Xmax = FP(Xmax);
  f.Yref = FP(Yref);
  f.R1ref = FP(R1ref);
  f.R2ref = FP(R2ref);
  f.V1ref = FP(V1ref);
  f.V2ref = FP(V2ref);
  f.Aref = FP(Aref);
  f.Bref = FP(Bref);
  f.CalculateHeelSpacings = FP(CalculateHeelSpacings);
  f.CalculateFootprintValuesFromFillets = FP(CalculateFootprintValuesFromFillets);
  f.CalculateCompTolerances = FP(CalculateCompTolerances);
  f.CalculateDefaultTolerances = FP(CalculateDefaultTolerances);
  f.CalculateFootprint = FP(CalculateFootprint);
  f.CalculateSilkscreen = FP(CalculateSilkscreen);
  f.CalculateCourtyard = FP(CalculateCourtyard);
  f.CalculateAssembly = FP(CalculateAssembly);
  f.CalculateComponentBody = FP(CalculateComponentBody);
  f.CalculateFootprintNameAndDescription = FP(CalculateFootprintNameAndDescription);
  return f;
}

std::string QFNFootprintHeading(int32_t Leads, double PitchE, double PitchD) {
  char buf[160];
  // Pitches that differ by less than 0.001 count as equal, so 0.5 and 0.5004 give the single-pitch
  // wording.
  if (std::fabs(PitchE - PitchD) < 0.001)
    std::snprintf(buf, sizeof buf, "The footprint has %d leads and a pitch (P) of %.2fmm", Leads, PitchE);
  else
    std::snprintf(buf, sizeof buf, "The footprint has %d leads and pitches (P) of %.2fmm and %.2fmm", Leads, PitchE,
                  PitchD);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

// The order of the page classes gives the order of the pages in the wizard.
void RegisterQFNPages() {
  SetQuadPageFactory<TFootprintGenerator_QFN,
                     TFrame_QFNPackage,
                     TFrame_QFNPackage2,
                     TFrame_QFNPackage3,
                     TFrame_QFNHeelSpacing,
                     TFrame_QFNFillets,
                     TFrame_QFNPackageCalc,
                     TFrame_QFNTolerances,
                     TFrame_QFNFootprintCalc,
                     TFrame_QFNFootprintCalc2,
                     TFrame_QFNSilkscreen,
                     TFrame_QFNMechanicalCalc,
                     TFrame_QFNCompDetails>();
}

namespace {
// The comma expression runs the registration while this file's statics are initialised; the bool
// itself is never read.
const bool registered = (RegisterQFNPages(), true);
}
