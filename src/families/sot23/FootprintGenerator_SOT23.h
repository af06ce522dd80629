// Generator of the SOT23 family: small-outline transistors with 3 leads (two on one side, one
// opposite), 5 or 6 leads (three on one side, two or three opposite).
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_SOT23.h"
#include "SOTFamilyCommon.h"

class TFootprintGenerator_SOT23 : public TSOTFamilyGenerator {
 public:
  static constexpr const char* PlaceholderName = "SOT23127P600-8N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "SOT23"; }
  std::string GetTypeDescription() override { return "Small Outline Transistor"; }
  std::string GetIncludedPackages() override { return "3-Leads, 5-Leads, 6-Leads"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "SOT23"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TSOT23PackageDefinition* PackageDef() const {
    return static_cast<TSOT23PackageDefinition*>(PackageDefinition.get());
  }
  TSOT23FootprintDefinition* FootprintDef() const {
    return static_cast<TSOT23FootprintDefinition*>(FootprintDefinition.get());
  }

  // Side goal of the 5- and 6-lead table for the lead width Bmax at Level.
  static double SideGoal(double Bmax, int32_t Level);
  // Toe and heel category (0..13) of the 5- and 6-lead table.
  static int32_t ToeHeelCategory(double Lmax, double Emax);

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOT23() = default;

 private:
  void CalcAssembly();
  void CalcComponentBody();
  void CalcCompTolerances();
  void CalcHeelSpacings();
  void CalcSpan();
  void CalcGap();
  void CalcPadWidth();
  void CalcPadLength();
  void CalcPadSpacing();
  void CalcSilkscreen();
  void CalcCourtyard();
  void ApplyThreeLeadGoals(int32_t Level);
  void ApplyTableGoals(int32_t Level);
};

// "SOT23" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOT23(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl);
