// Generator of the molded component family: two-terminal capacitors, inductors and diodes
// with terminals bent under a molded body, so the heel goal acts at the outer pad edge and
// the toe goal at the inner one.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_MoldedComponents.h"
#include "TwoTerminalCommon.h"

// The PackageDef and FootprintDef accessors below cast without checking, so they rely on
// CreateDefinitions having stored the molded definition types. Before it runs they return null.
class TFootprintGenerator_MoldedComponents : public TTwoTerminalGenerator {
 public:
  static constexpr int32_t PageCount = 9;
  static constexpr const char* PlaceholderName = "CAPM3216X18N";

  void CreateDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // No page shows the body's standoff A1min.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("A1min", "Amax")};
  }
  // Overlap causes come from the shared pad-pair rules, given both molded definitions.
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override {
    ExplainPadPair(Overlap, Cause, *PackageDef(), *FootprintDef());
  }
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "MOLDED"; }
  std::string GetTypeDescription() override { return "Molded Components, 2-Pins"; }
  std::string GetIncludedPackages() override { return "Capacitor, Inductor, Diode"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "MoldedComponents"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  // Returns a reference, so shared code writes CYExess directly.
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  // Returns Height, which Calculate copies from Amax.
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TMoldedComponentsPackageDefinition* PackageDef() const {
    return static_cast<TMoldedComponentsPackageDefinition*>(PackageDefinition.get());
  }
  TMoldedComponentsFootprintDefinition* FootprintDef() const {
    return static_cast<TMoldedComponentsFootprintDefinition*>(FootprintDefinition.get());
  }

 protected:
  // The constructor is protected and TFootprintGenerator is a friend, so instances come from
  // CreateAs, as CreateGenerator_MoldedComponents does.
  friend class TFootprintGenerator;
  TFootprintGenerator_MoldedComponents() = default;
};

TFootprintGeneratorPtr CreateGenerator_MoldedComponents(const std::string& OptionsPrefix,
                                                       IPtr<IExternalForm> Painter,
                                                       TExternalFormComponent* PreviewControl);
