// Generator of the SOT223 family: a row of thin leads on one side of the body and one wide
// tab lead opposite.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_SOT223.h"
#include "SOTFamilyCommon.h"

// Its protected constructor is reached through TFootprintGenerator::CreateAs, because
// TFootprintGenerator is a friend.
class TFootprintGenerator_SOT223 : public TSOTFamilyGenerator {
 public:
  // Create sets this name after its first Calculate. A later Calculate replaces it while name
  // calculation is enabled.
  static constexpr const char* PlaceholderName = "SOT223127P600-8N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "SOT223"; }
  std::string GetTypeDescription() override { return "Small Outline Transistor"; }
  std::string GetIncludedPackages() override { return "SOT223"; }
  // Sets the fillet goals for Level, the name prefix and the density suffix, and always returns
  // true.
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "SOT223"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  // Returns a reference, so shared code reads and writes CYExess in place.
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  // The static_cast holds because CreateDefinitions makes the SOT223 types. The result is null
  // after FreeDefinitions.
  TSOT223PackageDefinition* PackageDef() const {
    return static_cast<TSOT223PackageDefinition*>(PackageDefinition.get());
  }
  TSOT223FootprintDefinition* FootprintDef() const {
    return static_cast<TSOT223FootprintDefinition*>(FootprintDefinition.get());
  }

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOT223() = default;

 private:
  // Each Calc step writes one group of results, and Calculate fixes the order they run in.
  void CalcAssembly();
  void CalcCompTolerances();
  void CalcHeelSpacings();
  void CalcZ();
  void CalcG();
  void CalcX();
  void CalcX2();
  void CalcY();
  void CalcC();
  void CalcSilkscreen();
  void CalcCourtyard();
  void CalcComponentBody();
};

// "SOT223" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOT223(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                             TExternalFormComponent* PreviewControl);
