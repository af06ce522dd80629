/*
 * Registers the MELF wizard pages under the family word the generator reports. The factory gives
 * page 0 a package page built from a table of field getters bound to the generator. Every other
 * index gets a shared two-terminal page with this family's help texts and edit names.
 */
#include "MELFComponentsPages.h"

#include "FootprintGenerator_MELFComponents.h"

void RegisterMELFComponentsPages() {
  SetFamilyPageFactory("MELFComponents", [](TFootprintGenerator& Generator,
                                            int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_MELFComponents*>(&Generator);
    // Returns no page for a generator of any other family.
    if (!g) return nullptr;
    if (Index != 0)
      return NewTwoTerminalPage(
          *g, Index,
          {"MELFComponents",
           "The minimum heel spacing is calculated by subtracting twice the Maximum Bandwidth Range from the Minimum "
           "Body Length Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the inner "
           "distance between the heels of the opposing rows of leads to the minimum heel spacing.",
           "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
           "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
           "may be adjusted based upon experience from suppliers.",
           "ecCW", "ecX", "ecY", "ecC", "ecR1", "ecR2", "ec"});
// PKG binds an edit to a package field by reference through g, so edits write straight into the
// live definition.
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
    TTwoTerminalPackageConfig c;
    c.ClassName = "TFrame_MELFComponentsPackage";
    c.Rows = {{"Label_L", "Body Length Range (L)", "ecLmin", PKG(Lmin), "ecLmax", PKG(Lmax)},
              {"Label_W", "Body Width Range (W)", "ecWmin", PKG(Wmin), "ecWmax", PKG(Wmax)},
              {"Label_T", "Bandwidth Range (T)", "ecTmin", PKG(Tmin), "ecTmax", PKG(Tmax)}};
#undef PKG
    // No height edit: the body is round, as high as it is wide.
    c.AfterValues = [g] { g->PackageDef()->Amax = g->FootprintDef()->Height = g->PackageDef()->Wmax; };
    c.Types = {"MELF Diode", "MELF Resistor"};
    c.CompSubType = [g]() -> int32_t& { return g->FootprintDef()->CompSubType; };
    c.Polarity = [g]() -> std::string& { return g->FootprintDef()->Polarity; };
    c.GroupLabel = "Label_CathodeLocation";
    c.GroupCaption = "Cathode Location";
    c.Bevel = "Bevel_CathodeLocation";
    c.Radios = {{"RadioButton_Pin1Cathode", "Pin 1", "1"}, {"RadioButton_Pin2Cathode", "Pin 2", "2"}};
    // Type index 1 is MELF Resistor in Types, so the cathode group is hidden for resistors. The
    // radio values 1 and 2 go into Polarity.
    c.HideGroupForType = 1;
    c.RadioTabStops = false;
    c.Picture = "MELFComponents_PACKAGE_PAGE_BITMAP";
    return std::make_unique<TTwoTerminalPackagePage>(*g, std::move(c));
  });
}

namespace {
// Runs the registration during static initialisation. The bool only holds the comma expression's
// result.
const bool registered = (RegisterMELFComponentsPages(), true);
}
