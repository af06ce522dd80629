// Generator of the chip component family: rectangular two-terminal chip capacitors,
// inductors and resistors. Fillet goals come from size tables per component type.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_Chip2PinSM.h"
#include "TwoTerminalCommon.h"

// Chip generator on the two-terminal base; PackageDef and FootprintDef give the chip records.
class TFootprintGenerator_Chip2PinSM : public TTwoTerminalGenerator {
 public:
  // Number of wizard pages for this family.
  static constexpr int32_t PageCount = 9;
  // Passed by Create as the last argument of CreateTwoTerminal.
  static constexpr const char* PlaceholderName = "Chip2PinSM127P600-8N";

  void CreateDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // No page shows the body's standoff Amin.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("Amin", "Amax")};
  }
  // Overlap causes are explained from the current package and footprint records.
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override {
    ExplainPadPair(Overlap, Cause, *PackageDef(), *FootprintDef());
  }
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "CHIP"; }
  std::string GetTypeDescription() override { return "Chip Components, 2-Pins"; }
  std::string GetIncludedPackages() override { return "Capacitor, Inductor, Resistor"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "Chip2PinSM"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  // The courtyard excess is the footprint record's CYExess, the same key name Load uses.
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  // Height is the footprint copy that Calculate refreshes from Amax.
  double ComponentHeight() const override { return FootprintDef()->Height; }

  // Both casts assume CreateDefinitions has made the chip records; before that they yield null.
  TChip2PinSMPackageDefinition* PackageDef() const {
    return static_cast<TChip2PinSMPackageDefinition*>(PackageDefinition.get());
  }
  TChip2PinSMFootprintDefinition* FootprintDef() const {
    return static_cast<TChip2PinSMFootprintDefinition*>(FootprintDefinition.get());
  }

 protected:
  friend class TFootprintGenerator;
  // The constructor is protected with TFootprintGenerator as a friend, so instances come from
  // TFootprintGenerator::CreateAs, as in CreateGenerator_Chip2PinSM.
  TFootprintGenerator_Chip2PinSM() = default;
};

TFootprintGeneratorPtr CreateGenerator_Chip2PinSM(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl);
