// Generator of the DPAK family: a row of leads (some may be trimmed) and one large tab,
// computed as two opposed halves on the long axis that share the toe goal and the outer
// extent Zmax.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_DPAK.h"
#include "FamilyTemplate.h"
#include "SOTFamilyCommon.h"

class TFootprintGenerator_DPAK : public TSOTFamilyGenerator {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "TO228P970-3N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "DPAK"; }
  std::string GetTypeDescription() override { return "Transistor Outline"; }
  std::string GetIncludedPackages() override { return "DPAK"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "DPAK"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  double& CourtyardExcessField() override { return FootprintDef()->CYExcess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TDPAKPackageDefinition* PackageDef() const { return static_cast<TDPAKPackageDefinition*>(PackageDefinition.get()); }
  TDPAKFootprintDefinition* FootprintDef() const {
    return static_cast<TDPAKFootprintDefinition*>(FootprintDefinition.get());
  }

  // Pads of the footprint: Nref + 1 less every item of the package's TrimmedPins text
  // (items that name no lead position count too).
  int64_t PadCount() const;
  // "TO", "D-PAK", "D2-PAK" or "D3-PAK" by the mean overall length.
  static std::string PackageWord(double Hnom);

  // Items of a TrimmedPins text; refilled from the package at creation and from the
  // footprint record at every build.
  TAbsentPinList TrimmedPinList;

  // The steps of the calculation, each under its own flag (Zmax and the gaps have none).
  void CalcAssembly();
  void CalcComponentTolerances();
  void CalcHeelSpacings();
  void CalcFromFillets();
  void CalcZmax();
  void CalcGaps();
  void CalcPadWidths();
  void CalcPadLengths();
  void CalcPadCentres();
  void CalcSilkscreen();
  void CalcCourtyard();
  void CalcComponentBody();

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_DPAK() = default;
};

// "TO" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_DPAK(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl);
