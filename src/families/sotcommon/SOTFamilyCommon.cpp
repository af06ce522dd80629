/*
 * Implements the shared parts of the SOT-style families. It holds the table that links each
 * calculate flag to its options key and record field, and reads and writes those flags and the
 * three drawing switches. It also holds the density-level courtyard excess, two drawing helpers,
 * and a registry of page factories keyed by family word. Page units register their factory at
 * load; a generator then looks its factory up by FamilyWord() in CreatePages and fills its page
 * list once. Drawing into a component goes through DrawChecked with the family's DrawFootprint.
 */
#include "SOTFamilyCommon.h"

#include <map>

#include "FootprintUtilities.h"

namespace {

// Indexed by the enum's numeric value, so the entries must follow the declaration order of
// TCalcFlag, not the stored order; StandardCalcFlagOrder has the last two swapped.
constexpr const char* FlagKeys[CalcFlagCount] = {
    "CalculateAssembly",
    "CalculateComponentBody",
    "CalculateCompTolerances",
    "CalculateHeelSpacings",
    "CalculateFootprintValuesFromFillets",
    "CalculateDefaultTolerances",
    "CalculateSilkscreen",
    "CalculateCourtyard",
    "CalculateCourtyardExcess",
    "CalculateFootprint",
    "CalculateFootprintNameAndDescription",
};

// A function-local static, so the map already exists when any page unit's load-time registration
// writes to it, whatever the order the units initialise in.
std::map<std::string, TFamilyPageFactory>& PageFactories() {
  static std::map<std::string, TFamilyPageFactory> factories;
  return factories;
}

}  // namespace

// No range check: Flag must be one of the eleven enumerators, or the table is read out of bounds.
const char* CalcFlagKey(TCalcFlag Flag) { return FlagKeys[static_cast<int>(Flag)]; }

// The name flag, and any value outside the enumeration, falls through to the return after the
// switch, so every path yields a field.
bool& TSOTFamilyFootprintDefinition::Flag(TCalcFlag F) {
  switch (F) {
    case TCalcFlag::Assembly: return CalculateAssembly;
    case TCalcFlag::ComponentBody: return CalculateComponentBody;
    case TCalcFlag::CompTolerances: return CalculateCompTolerances;
    case TCalcFlag::HeelSpacings: return CalculateHeelSpacings;
    case TCalcFlag::FootprintValuesFromFillets: return CalculateFootprintValuesFromFillets;
    case TCalcFlag::DefaultTolerances: return CalculateDefaultTolerances;
    case TCalcFlag::Silkscreen: return CalculateSilkscreen;
    case TCalcFlag::Courtyard: return CalculateCourtyard;
    case TCalcFlag::CourtyardExcess: return CalculateCourtyardExcess;
    case TCalcFlag::Footprint: return CalculateFootprint;
    case TCalcFlag::FootprintNameAndDescription: break;
  }
  return CalculateFootprintNameAndDescription;
}

// Reuses the writable lookup; the result is only read, so the const_cast does not change the
// record.
bool TSOTFamilyFootprintDefinition::Flag(TCalcFlag F) const {
  return const_cast<TSOTFamilyFootprintDefinition*>(this)->Flag(F);
}

void TSOTFamilyFootprintDefinition::WriteFlags(const TOptionsSectionWriter& W,
                                               const std::array<TCalcFlag, CalcFlagCount>& Order) const {
  // Order sets only the sequence of keys in the section; each key still names its own flag, so
  // reading in another order gives the same flags.
  for (TCalcFlag f : Order) W.WriteBoolean(CalcFlagKey(f), Flag(f));
}

void TSOTFamilyFootprintDefinition::ReadFlags(const TOptionsSectionReader& R,
                                              const std::array<TCalcFlag, CalcFlagCount>& Order) {
  // A missing key reads as true, matching the fields' own defaults.
  for (TCalcFlag f : Order) Flag(f) = R.ReadBoolean(CalcFlagKey(f), true);
}

void TSOTFamilyFootprintDefinition::WriteEnabled(const TOptionsSectionWriter& W) const {
  W.WriteBoolean("AssemblyEnabled", AssemblyEnabled);
  W.WriteBoolean("CourtyardEnabled", CourtyardEnabled);
  W.WriteBoolean("ComponentBodyEnabled", ComponentBodyEnabled);
}

void TSOTFamilyFootprintDefinition::ReadEnabled(const TOptionsSectionReader& R) {
  // Missing keys read as true, so an old section without these keys turns all three drawings on.
  AssemblyEnabled = R.ReadBoolean("AssemblyEnabled", true);
  CourtyardEnabled = R.ReadBoolean("CourtyardEnabled", true);
  ComponentBodyEnabled = R.ReadBoolean("ComponentBodyEnabled", true);
}

// Level 1 gives 0.25; a level of 3 or -1 returns false and leaves Excess as it was.
bool CourtyardExcessOfLevel(int32_t Level, double& Excess) {
  switch (Level) {
    case 0: Excess = 0.5; return true;
    case 1: Excess = 0.25; return true;
    case 2: Excess = 0.1; return true;
    default: return false;
  }
}

void PlacePin1Dot(TFootprintCanvas& Canvas, float X, float Y) { Canvas.Arc(33, X, Y, 0.125f, 0.0f, 360.0f, 0.25f); }

void PlaceAssemblyRectangle(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float A, float B,
                            float Width) {
  // Corners are computed in long double and narrowed to float at the end; centre (0, 0) with A 4
  // and B 2 gives top-left (-2, 1) and bottom-right (2, -1).
  const long double cx = CentreX, cy = CentreY;
  Canvas.Rectangle(Layer, static_cast<float>(cx - static_cast<long double>(A) / 2.0L),
                   static_cast<float>(cy + static_cast<long double>(B) / 2.0L),
                   static_cast<float>(cx + static_cast<long double>(A) / 2.0L),
                   static_cast<float>(cy - static_cast<long double>(B) / 2.0L), Width);
}

void SetFamilyPageFactory(const std::string& FamilyWord, TFamilyPageFactory Factory) {
  // A second registration under the same word replaces the first.
  PageFactories()[FamilyWord] = std::move(Factory);
}

TFamilyPageFactory FamilyPageFactory(const std::string& FamilyWord) {
  const auto& factories = PageFactories();
  const auto it = factories.find(FamilyWord);
  // An unknown word gives an empty factory, which CreatePages treats as having no pages to build.
  return it == factories.end() ? TFamilyPageFactory{} : it->second;
}

// ---------------------------------------------------------------- generator base

TSOTFamilyGenerator::~TSOTFamilyGenerator() { Pages.FreePages(); }

void TSOTFamilyGenerator::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                 TExternalFormComponent* APreviewControl) {
  // NamePrefix is copied from OptionsPrefix only after the base creation has run with the prefix
  // given.
  TFootprintGenerator::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
}

void TSOTFamilyGenerator::CreatePages() {
  const TFamilyPageFactory factory = FamilyPageFactory(FamilyWord());
  // Returns without change when no factory is registered, or when pages already exist, so a second
  // call keeps the first pages.
  if (!factory || Pages.HasPages()) return;
  // Pages.Count() decides how many indices the factory is asked for; each page is built against
  // this generator.
  for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
}

// The result is ignored: an unknown level leaves the family's excess field unchanged.
void TSOTFamilyGenerator::ApplyCourtyardExcess(int32_t Level) { CourtyardExcessOfLevel(Level, CourtyardExcessField()); }

void TSOTFamilyGenerator::SetDefaultTolerances(double& F, double& P) {
  // Without the default-tolerances flag, F and P keep their current values.
  if (!CommonFootprintDef()->CalculateDefaultTolerances) return;
  F = 0.1;
  P = 0.1;
}

void TSOTFamilyGenerator::SetDefaultCourtyardExcess(int32_t Level) {
  // Uses the same flag as the tolerances, so turning it off also keeps the courtyard excess as
  // entered.
  if (CommonFootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(Level);
}

// The family word "SOT89" loads SOT89_PACKAGE_BITMAP.
TBitmap* TSOTFamilyGenerator::CreatePackageBitmap() { return LoadBitmapResource(FamilyWord() + "_PACKAGE_BITMAP"); }

void TSOTFamilyGenerator::BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {
  // DrawFootprint is passed to DrawChecked as a callback and draws on the canvas DrawChecked
  // supplies.
  DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
}

IPtr<IPCB_LibComponent> TSOTFamilyGenerator::CreateLibraryComponent(const IPtr<IPCB_Library>& Library) {
  // The height comes from the family through ComponentHeight, which for SOT89 is the footprint
  // record's Height.
  return BuildLibraryComponent(Library, ComponentHeight());
}

void TSOTFamilyFootprintDefinition::SetAllCalculationsAndDrawings() {
  // Walks the enum by numeric value 0 to 10, so all eleven flags are set, including the
  // courtyard-excess and name flags.
  for (int32_t i = 0; i < CalcFlagCount; ++i) Flag(static_cast<TCalcFlag>(i)) = true;
  AssemblyEnabled = true;
  CourtyardEnabled = true;
  ComponentBodyEnabled = true;
}
