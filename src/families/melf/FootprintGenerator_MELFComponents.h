// Generator of the MELF family: cylindrical two-terminal diodes and resistors with
// metallised end bands. The name carries no height: the diameter stands for both.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_MELFComponents.h"
#include "TwoTerminalCommon.h"

// The PackageDef and FootprintDef accessors below cast without checking, so they rely on
// CreateDefinitions having stored the MELF definition types. Before it runs they return null.
class TFootprintGenerator_MELFComponents : public TTwoTerminalGenerator {
 public:
  static constexpr int32_t PageCount = 9;
  static constexpr const char* PlaceholderName = "DIOMELF3516N";

  void CreateDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // No page shows the body's standoff A1min.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("A1min", "Amax")};
  }
  // Overlap causes come from the shared pad-pair rules, given both MELF definitions.
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override {
    ExplainPadPair(Overlap, Cause, *PackageDef(), *FootprintDef());
  }
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "MELF"; }
  std::string GetTypeDescription() override { return "MELF Components, 2-Pins"; }
  std::string GetIncludedPackages() override { return "Diode, Resistor"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "MELFComponents"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  // Returns a reference, so shared code writes CYExess directly.
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  // Returns Height, which Calculate copies from Wmax.
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TMELFComponentsPackageDefinition* PackageDef() const {
    return static_cast<TMELFComponentsPackageDefinition*>(PackageDefinition.get());
  }
  TMELFComponentsFootprintDefinition* FootprintDef() const {
    return static_cast<TMELFComponentsFootprintDefinition*>(FootprintDefinition.get());
  }

 protected:
  // The constructor is protected and TFootprintGenerator is a friend, so instances come from
  // CreateAs, as CreateGenerator_MELFComponents does.
  friend class TFootprintGenerator;
  TFootprintGenerator_MELFComponents() = default;
};

TFootprintGeneratorPtr CreateGenerator_MELFComponents(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                     TExternalFormComponent* PreviewControl);
