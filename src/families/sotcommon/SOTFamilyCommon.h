// What the transistor, power and two-terminal families share: the eleven calculate flags of
// their footprint records, the courtyard excess and density suffix rules, the page list with
// its page-factory hook, the package picture, and the drawing bracket (range check first,
// then the component). Each family derives its generator from TSOTFamilyGenerator.
#pragma once
#include "IpcLand.h"
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Definitions_BaseTypes.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"

// ---------------------------------------------------------------- footprint record base

// The eleven calculate flags by their options keys.
enum class TCalcFlag : uint8_t {
  Assembly,
  ComponentBody,
  CompTolerances,
  HeelSpacings,
  FootprintValuesFromFillets,
  DefaultTolerances,
  Silkscreen,
  Courtyard,
  CourtyardExcess,
  Footprint,
  FootprintNameAndDescription,
};
constexpr int32_t CalcFlagCount = 11;
// "CalculateAssembly", ... ; the options key of a flag.
const char* CalcFlagKey(TCalcFlag Flag);

// The stored order of the flags in most of these families (the name flag before the
// footprint flag); a family with another order passes its own.
inline constexpr std::array<TCalcFlag, CalcFlagCount> StandardCalcFlagOrder = {
    TCalcFlag::Assembly,
    TCalcFlag::ComponentBody,
    TCalcFlag::CompTolerances,
    TCalcFlag::HeelSpacings,
    TCalcFlag::FootprintValuesFromFillets,
    TCalcFlag::DefaultTolerances,
    TCalcFlag::Silkscreen,
    TCalcFlag::Courtyard,
    TCalcFlag::CourtyardExcess,
    TCalcFlag::FootprintNameAndDescription,
    TCalcFlag::Footprint,
};

// Footprint record base of the nine families: the flags (True when their key is missing) and
// the density letter (no key). The families add their land-pattern fields.
class TSOTFamilyFootprintDefinition : public TFootprintDefinition {
 public:
  bool CalculateAssembly = true;
  bool CalculateComponentBody = true;
  bool CalculateCompTolerances = true;
  bool CalculateHeelSpacings = true;
  bool CalculateFootprintValuesFromFillets = true;
  bool CalculateDefaultTolerances = true;
  bool CalculateSilkscreen = true;
  bool CalculateCourtyard = true;
  bool CalculateCourtyardExcess = true;  // stored and restored only
  bool CalculateFootprint = true;
  bool CalculateFootprintNameAndDescription = true;
  std::string DensitySuffix;  // not stored

  bool& Flag(TCalcFlag F);
  bool Flag(TCalcFlag F) const;

  // One Boolean per flag, in Order (missing keys read as True).
  void WriteFlags(const TOptionsSectionWriter& W,
                  const std::array<TCalcFlag, CalcFlagCount>& Order = StandardCalcFlagOrder) const;
  void ReadFlags(const TOptionsSectionReader& R,
                 const std::array<TCalcFlag, CalcFlagCount>& Order = StandardCalcFlagOrder);
  // "AssemblyEnabled", "CourtyardEnabled", "ComponentBodyEnabled" (missing: True). The
  // generator's creation sets all three True again afterwards.
  void WriteEnabled(const TOptionsSectionWriter& W) const;
  void ReadEnabled(const TOptionsSectionReader& R);
  // The batch defaults: every calculate flag on, the assembly, courtyard and body drawings on.
  void SetAllCalculationsAndDrawings();
};

// ---------------------------------------------------------------- shared rules

// Courtyard excess of a density level: 0.5, 0.25, 0.1 for 0, 1, 2; False (leave the value
// as it is) for any other level.
bool CourtyardExcessOfLevel(int32_t Level, double& Excess);

// Root sum of squares of tolerance ranges, in extended precision.
inline long double RootSumSquares(long double A, long double B, long double C) { return IpcTolerance(A, B, C); }

// Gull-wing lead rows: span tolerance CE = Emax - Emin and heel tolerance
// CS = sqrt(CE^2 + 2 (Lmax - Lmin)^2).
inline void LeadRowTolerances(double Emin, double Emax, double Lmin, double Lmax, double& CE, double& CS) {
  const long double e = static_cast<long double>(Emax) - Emin;
  const long double l = static_cast<long double>(Lmax) - Lmin;
  CE = static_cast<double>(e);
  CS = static_cast<double>(std::sqrt(e * e + (l * l) * 2.0L));
}

// Heel spacing of a gull-wing lead row: Smin = Emin - 2 Lmax, Smax = Smin + CS.
inline void LeadRowHeelSpacing(double Emin, double Lmax, double CS, double& Smin, double& Smax) {
  Smin = static_cast<double>(Emin - Lmax * 2.0L);
  Smax = static_cast<double>(static_cast<long double>(Smin) + CS);
}

// Courtyard round the pad span Zmax and the body length Dmax, Excess on every side.
inline void SpanCourtyard(double Zmax, double Dmax, double Excess, double& V1, double& V2) {
  V1 = static_cast<double>(Zmax + 2.0L * Excess);
  V2 = static_cast<double>(Dmax + 2.0L * Excess);
}

// Page descriptions every family shares.
namespace SOTPageText {
inline const std::string PackageValues = "Enter the required package values.";
inline const std::string HeelSpacing = "Enter the heel spacing values.";
inline const std::string Fillets = "Enter the required fillet values.";
inline const std::string Tolerances = "Enter the required tolerance values.";
inline const std::string FootprintDimensions =
    "The footprint dimensions can now be inferred from the package dimensions. " + PageDescriptionBreak +
    "You can review and modify them here.";
inline const std::string SilkscreenDimensions =
    "The silkscreen dimensions can now be inferred from the package dimensions. " + PageDescriptionBreak +
    "You can review and modify them here.";
inline const std::string MechanicalDimensions =
    "The mechanical dimensions can now be inferred from the package dimensions. " + PageDescriptionBreak +
    "You can review and modify them here.";
inline const std::string FootprintValues =
    "The footprint values can now be inferred from the package dimensions. " + PageDescriptionBreak +
    "You can review and modify them here.";
}  // namespace SOTPageText

// The pin-1 dot: a full circle of radius 0.125 and line width 0.25 on the top overlay (33),
// a filled dot of 0.5 mm.
void PlacePin1Dot(TFootprintCanvas& Canvas, float X, float Y);
// Assembly rectangle A x B round the centre, without a pin-1 mark.
void PlaceAssemblyRectangle(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float A, float B,
                            float Width);

// ---------------------------------------------------------------- page factories

// The page units register how a family's pages are made, by family word ("SOT23", "DPAK",
// "Chip2PinSM", ...). Without one the generator has its page titles but no pages.
void SetFamilyPageFactory(const std::string& FamilyWord, TFamilyPageFactory Factory);
TFamilyPageFactory FamilyPageFactory(const std::string& FamilyWord);

// ---------------------------------------------------------------- generator base

class TSOTFamilyGenerator : public TFootprintGenerator {
 public:
  ~TSOTFamilyGenerator() override;

  // Base creation, NamePrefix := OptionsPrefix. A family override runs this first, then
  // fills Pages, calculates and sets its default name.
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;

  int32_t GetPageCount() override { return Pages.Count(); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override { Pages.GetInfo(Index, Info); }
  bool ValidatePage(TFrame* Frame) override { return Pages.SaveToDefinition(Frame); }
  bool LoadPage(TFrame* Frame) override { return Pages.LoadFromDefinition(Frame); }
  void ShowPagePreview(TFrame* Frame) override { Pages.ShowPreview(Frame); }
  std::vector<bool*> PackageBoxes() override { return CommonPackageBoxes(*CommonFootprintDef()); }
  void CreatePages() override;

  // Sets the courtyard excess of Level (0.5, 0.25, 0.1); any other level leaves it.
  void ApplyCourtyardExcess(int32_t Level) override;
  // F and P := 0.1 when the record asks for default tolerances.
  void SetDefaultTolerances(double& F, double& P);
  // The courtyard excess of Level, when the record asks for default tolerances.
  void SetDefaultCourtyardExcess(int32_t Level);
  // The resource FamilyWord() + "_PACKAGE_BITMAP", or none.
  TBitmap* CreatePackageBitmap() override;
  // Range check of the whole drawing first, then the drawing into the component.
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override;
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override;

  // --- what each family supplies ---
  // "SOT23", "SOT143_343", "SOT223", "SOT89", "DPAK", "Chip2PinSM", ...
  virtual std::string FamilyWord() const = 0;
  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY.
  virtual void DrawFootprint(TFootprintCanvas& Canvas) = 0;
  // The footprint record's courtyard excess field ("CYExess" or "CYExcess").
  virtual double& CourtyardExcessField() = 0;
  // The component height given to the library component (the footprint record's Height).
  virtual double ComponentHeight() const = 0;

  TSOTFamilyFootprintDefinition* CommonFootprintDef() const {
    return static_cast<TSOTFamilyFootprintDefinition*>(FootprintDefinition.get());
  }

  TFamilyPageList Pages;

 protected:
  TSOTFamilyGenerator() = default;
  // Page list entries: the family's titles with the given descriptions.
  void SetPageEntries(std::vector<TFamilyPageList::TEntry> Entries) { Pages.SetEntries(std::move(Entries)); }
};
