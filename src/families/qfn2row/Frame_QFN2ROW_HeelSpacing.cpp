/*
 * Builds the heel spacing page: a text explaining how S1 minimum and maximum are derived for the
 * outer rows, two edits bound to the package's S1min and S1max, and a picture. The checkbox "Use
 * calculated values" is tied to the footprint definition's CalculateHeelSpacings flag and governs
 * both edits.
 */
#include "Frame_QFN2ROW_HeelSpacing.h"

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

#include "QFN2ROWPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;
// Windows line breaks; a pair of them separates the paragraphs of the explanation.
const char* const kCRLF = "\r\n";

// Accessor lambdas that return references into the live package or footprint definition through
// the local pointer g.
#define PKG(F) [g]() -> decltype(g->PackageDef()->F)& { return g->PackageDef()->F; }
#define FP(F) [g]() -> decltype(g->FootprintDef()->F)& { return g->FootprintDef()->F; }
}  // namespace

TFrame_QFN2ROWHeelSpacing::TFrame_QFN2ROWHeelSpacing(TFootprintGenerator_QFN2ROW& G)
    : TPackagePage(G, "TFrame_QFN2ROWHeelSpacing", true) {
  BeginBuild();
  AddText("Label1",
          std::string("The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range "
                      "from the Minimum Body Span Range.") +
              kCRLF + kCRLF +
              "The maximum heel spacing is calculated by adding the tolerance on the inner distance between the "
              "heels of the opposing rows of leads to the minimum heel spacing." +
              kCRLF + kCRLF + "These values are calculated only for the outer rows of leads in this package.",
          x0, 8, 380, 120);
  AddLabel("Label15", "S1 Minimum", x0, 134);
  ecS1min = AddEdit("ecS1min", "0mm", 120, 130, false);
  AddLabel("Label16", "S1 Maximum", x0, 164);
  ecS1max = AddEdit("ecS1max", "0mm", 120, 160, false);
  checkbox_HeelSpacing = AddCheckBox("checkbox_HeelSpacing", "Use calculated values", x0, 194, true);
  AddPicture("XPGroupBox11", "Image2", "QFN2ROW_HEELSPACING_BITMAP", x0, 220, 300, 190);
  EndBuild();
  TFootprintGenerator_QFN2ROW* g = &G;
  BindValue(ecS1min, PKG(S1min));
  BindValue(ecS1max, PKG(S1max));
  // Zero is accepted for both spacings, but a negative value is not.
  SetValueRule({ecS1min, ecS1max}, TValueRule::NotNegative);
  AddFlagBox(checkbox_HeelSpacing, FP(CalculateHeelSpacings), {ecS1min, ecS1max});
}
