/*
 * Registers the page factory for the "PrecisionWireWound" family. Index 0 builds a package page
 * from a row table bound to live generator fields. Any other index becomes a shared two-terminal
 * page that receives this family's help texts and edit names. The factory returns nullptr when
 * handed a generator of another type.
 */
#include "PrecisionWireWoundPages.h"

#include "FootprintGenerator_PrecisionWireWound.h"

void RegisterPrecisionWireWoundPages() {
  SetFamilyPageFactory("PrecisionWireWound", [](TFootprintGenerator& Generator,
                                                int32_t Index) -> std::unique_ptr<TFamilyPage> {
    // The factory is keyed by family name only, so the cast guards against a generator of another
    // class.
    auto* g = dynamic_cast<TFootprintGenerator_PrecisionWireWound*>(&Generator);
    if (!g) return nullptr;
    if (Index != 0)
      return NewTwoTerminalPage(
          *g, Index,
          {"PrecisionWireWound",
           "The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range from the "
           "Minimum Body Length Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the "
           "inner distance between the heels of the opposing rows of leads to the minimum heel spacing.",
           "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
           "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
           "may be adjusted based upon experience from suppliers.",
           "ecCTW", "ecX", "ecY", "ecC", "ecR1", "ecR2", "ec"});
// Each TFieldRef calls back through g on every access, so an edit writes straight into the package
// definition held at that moment.
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
    TTwoTerminalPackageConfig c;
    c.ClassName = "TFrame_PrecisionWireWoundPackage";
    c.Rows = {{"Label_L", "Body Length Range (L)", "ecLmin", PKG(Lmin), "ecLmax", PKG(Lmax)},
              {"Label_W", "Body Width Range (W)", "ecWmin", PKG(Wmin), "ecWmax", PKG(Wmax)},
              {"Label_T", "Lead Length Range (T)", "ecTmin", PKG(Tmin), "ecTmax", PKG(Tmax)},
              {"Label_TW", "Lead Width Range (TW)", "ecTWmin", PKG(TWmin), "ecTWmax", PKG(TWmax)},
              {"Label_A", "Maximum Height (A)", "", {}, "ecAmax", PKG(Amax)}};
#undef PKG
    // Keeps Height equal to Amax after page edits, the same copy that Calculate makes.
    c.AfterValues = [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; };
    c.Polarity = [g]() -> std::string& { return g->FootprintDef()->Polarity; };
    c.GroupLabel = "Label_PositivePinLocation";
    c.GroupCaption = "Positive Pin Location";
    c.Bevel = "Bevel_PositivePinLocation";
    // The third value of each radio is the text stored in Polarity: "" for none, "1" or "2" for
    // the positive pin.
    c.Radios = {{"RadioButton_NoPositivePin", "None", ""},
                {"RadioButton_Pin1Positive", "Pin 1", "1"},
                {"RadioButton_Pin2Positive", "Pin 2", "2"}};
    c.Picture = "PrecisionWireWound_PACKAGE_PAGE_BITMAP";
    return std::make_unique<TTwoTerminalPackagePage>(*g, std::move(c));
  });
}

namespace {
// Evaluating this initialiser runs the registration once while this file's statics are set up; the
// bool only carries the call.
const bool registered = (RegisterPrecisionWireWoundPages(), true);
}
