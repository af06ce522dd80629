// Generator of the precision wire-wound inductor family: a body with two flat leads under
// it, so the heel goal sets the outer pad extent and the toe goal the gap.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_PrecisionWireWound.h"
#include "TwoTerminalCommon.h"

class TFootprintGenerator_PrecisionWireWound : public TTwoTerminalGenerator {
 public:
  static constexpr int32_t PageCount = 9;
  static constexpr const char* PlaceholderName = "INDP2523X23N";

  void CreateDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // No page shows the body's standoff A1min.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("A1min", "Amax")};
  }
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override {
    ExplainPadPair(Overlap, Cause, *PackageDef(), *FootprintDef());
  }
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "WIRE WOUND"; }
  std::string GetTypeDescription() override { return "Precision Wire Wound Inductor, 2-Pins"; }
  std::string GetIncludedPackages() override { return "Inductor"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "PrecisionWireWound"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TPrecisionWireWoundPackageDefinition* PackageDef() const {
    return static_cast<TPrecisionWireWoundPackageDefinition*>(PackageDefinition.get());
  }
  TPrecisionWireWoundFootprintDefinition* FootprintDef() const {
    return static_cast<TPrecisionWireWoundFootprintDefinition*>(FootprintDefinition.get());
  }

  // Row of the side-goal table for a lead width tolerance: Trunc(tolerance x 10), 0 to 10.
  static int32_t SideGoalRow(double LeadWidthTolerance);

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_PrecisionWireWound() = default;
};

TFootprintGeneratorPtr CreateGenerator_PrecisionWireWound(const std::string& OptionsPrefix,
                                                         IPtr<IExternalForm> Painter,
                                                         TExternalFormComponent* PreviewControl);
