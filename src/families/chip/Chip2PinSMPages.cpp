/*
 * Registers the Chip2PinSM page factory when this file's statics initialise. The factory yields
 * nullptr unless the generator is a chip generator. Index 0 gets a two-terminal package page
 * configured below. Every other index gets a generic two-terminal page given the family name, the
 * heel-spacing help text and the edit names.
 */
#include "Chip2PinSMPages.h"

#include "FootprintGenerator_Chip2PinSM.h"

void RegisterChip2PinSMPages() {
  SetFamilyPageFactory("Chip2PinSM", [](TFootprintGenerator& Generator,
                                        int32_t Index) -> std::unique_ptr<TFamilyPage> {
    auto* g = dynamic_cast<TFootprintGenerator_Chip2PinSM*>(&Generator);
    if (!g) return nullptr;
    if (Index != 0)
      return NewTwoTerminalPage(
          *g, Index,
          {"Chip2PinSM",
           "The minimum heel spacing is calculated by subtracting twice the Maximum Bandwidth Range from the Minimum "
           "Body Width Range.\r\n\r\nThe maximum heel spacing is calculated by adding the tolerance on the inner "
           "distance between the heels of the opposing rows of leads to the minimum heel spacing.",
           "", "ecCW", "ecFootprint_X", "ecFootprint_Y", "ecFootprint_C", "ecFootprint_R1", "ecFootprint_R2", "ed"});
// Wraps a package-record member as a field reference that resolves through g on each access.
#define PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
    TTwoTerminalPackageConfig c;
    c.ClassName = "TFrame_Chip2PinSMPackage";
    // The height row leaves its minimum edit name and field empty, so only a maximum is offered.
    c.Rows = {{"Label_L", "Body Length Range (L)", "ecLmin", PKG(Lmin), "ecLmax", PKG(Lmax)},
              {"Label_W", "Body Width Range (W)", "ecWmin", PKG(Wmin), "ecWmax", PKG(Wmax)},
              {"Label_T", "Bandwidth Range (T)", "ecTmin", PKG(Tmin), "ecTmax", PKG(Tmax)},
              {"Label_A", "Maximum Height (A)", "", {}, "ecAmax", PKG(Amax)}};
#undef PKG
    // After reading, Height copies Amax, the same copy that Calculate makes.
    c.AfterValues = [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; };
    c.Types = {"Chip Capacitor", "Chip Inductor", "Chip Resistor"};
    c.CompSubType = [g]() -> int32_t& { return g->FootprintDef()->CompSubType; };
    c.Polarity = [g]() -> std::string& { return g->FootprintDef()->Polarity; };
    c.GroupLabel = "Label_PositivePinLocation";
    c.GroupCaption = "Positive Pin Location";
    c.Bevel = "Bevel_PositivePinLocation";
    c.Radios = {{"RadioButton_NoPositivePin", "None", ""},
                {"RadioButton_Pin1Positive", "Pin 1", "1"},
                {"RadioButton_Pin2Positive", "Pin 2", "2"}};
    // Index 2 in Types is Chip Resistor, so the polarity group is hidden for resistors.
    c.HideGroupForType = 2;
    c.Picture = "Chip2PinSM_PACKAGE_PAGE_BITMAP";
    return std::make_unique<TTwoTerminalPackagePage>(*g, std::move(c));
  });
}

namespace {
const bool registered = (RegisterChip2PinSMPages(), true);
}
