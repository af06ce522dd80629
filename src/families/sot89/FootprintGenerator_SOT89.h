// Generator of the SOT89 family: three lead pads in a row across the lead axis and one tab
// pad continuing the centre lead.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_SOT89.h"
#include "FamilyTemplate.h"
#include "SOTFamilyCommon.h"

class TFootprintGenerator_SOT89 : public TSOTFamilyGenerator {
 public:
  static constexpr int32_t PageCount = 9;
  static constexpr const char* PlaceholderName = "SOT89127P600-8N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // A SOT89 has three leads; no page shows its lead count or its body's standoff.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("A1min", "Amax"), TStoredValueRule::LeadCount("Nref", 3)};
  }
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  // Pad "2" is two lands, the centre lead's and the tab's, each sized by its own inputs.
  void ExplainPadSize(const TPadOverlap::TPad& Pad, bool Width, TOverlapCause::TSide& Side) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "SOT89"; }
  std::string GetTypeDescription() override { return "Small Outline Transistor"; }
  std::string GetIncludedPackages() override { return "SOT89"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "SOT89"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TSOT89PackageDefinition* PackageDef() const {
    return static_cast<TSOT89PackageDefinition*>(PackageDefinition.get());
  }
  TSOT89FootprintDefinition* FootprintDef() const {
    return static_cast<TSOT89FootprintDefinition*>(FootprintDefinition.get());
  }

  // The steps of the calculation, each under its own flag (the overall length has none).
  void CalcAssembly();
  void CalcComponentTolerances();
  void CalcZmax();
  void CalcPadWidths();
  void CalcPadLengths();
  void CalcPadSpacing();
  void CalcSilkscreen();
  void CalcCourtyard();
  void CalcComponentBody();
  void CalcFromFillets();

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOT89() = default;
};

// "SOT89" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOT89(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl);
