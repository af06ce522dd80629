/*
 * Connects the QFN-2ROW family to the shared quad pages. QFN2ROWFieldsOf maps the generic field
 * slots onto this family's definition fields. RoundedQFN2ROWPinCount rounds a typed total. A
 * static initialiser registers the nine page classes in page order as soon as the program loads.
 */
#include "QFN2ROWPages.h"

#include <cstdio>
#include <memory>

#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintUtilities.h"
#include "PcbComp.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

// The generic slots carry only the outer row: Smin and Smax take S1, Yref takes Y1ref and Cref
// takes C1ref. Y2ref and C2ref are bound on the footprint calculation page instead. Every slot is
// a lambda through g, so it stays valid only while the generator lives.
TDualRowFields QFN2ROWFieldsOf(TFootprintGenerator_QFN2ROW& G) {
  TDualRowFields f;
  TFootprintGenerator_QFN2ROW* g = &G;
  f.Smin = PKG(S1min);
  f.Smax = PKG(S1max);
  f.JTmin = PKG(JTmin);
  f.JHmin = PKG(JHmin);
  f.JSmin = PKG(JSmin);
  f.F = PKG(F);
  f.P = PKG(P);
  f.Pitch = PKG(Pitch);
  f.PackageNref = PKG(Nref);
  f.DensityLevel = PKG(DensityLevel);
  // The footprint definition's field is spelled CYExess, and the slot must use that spelling.
  f.CYExcess = FP(CYExess);
  f.Xmax = FP(Xmax);
  f.Yref = FP(Y1ref);
  f.Cref = FP(C1ref);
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

// The text is turned into a count by LeadCountOrZero before it is rounded to the family's total.
int32_t RoundedQFN2ROWPinCount(const std::string& Text) { return QFN2ROWRoundedPinCount(LeadCountOrZero(Text)); }

void RegisterQFN2ROWPages() {
  // Listed in page order: Package is page 0, Package2 page 1 and FootprintCalc page 6. The list
  // has nine classes, matching PageCount.
  SetQuadPageFactory<TFootprintGenerator_QFN2ROW,
                     TFrame_QFN2ROWPackage,
                     TFrame_QFN2ROWPackage2,
                     TFrame_QFN2ROWHeelSpacing,
                     TFrame_QFN2ROWFillets,
                     TFrame_QFN2ROWPackageCalc,
                     TFrame_QFN2ROWTolerances,
                     TFrame_QFN2ROWFootprintCalc,
                     TFrame_QFN2ROWMechanicalCalc,
                     TFrame_QFN2ROWCompDetails>();
}

namespace {
// The comma expression runs the registration during static initialisation, so no caller is needed.
// The bool exists only to force that call.
const bool registered = (RegisterQFN2ROWPages(), true);
}
