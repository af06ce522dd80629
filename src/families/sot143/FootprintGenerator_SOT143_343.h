// Generator of the SOT143/343 family: four-lead small-outline transistors, two leads on each
// side, one lead (or the two diagonal ones) wider than the others.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_SOT143_343.h"
#include "SOTFamilyCommon.h"

class TFootprintGenerator_SOT143_343 : public TSOTFamilyGenerator {
 public:
  static constexpr const char* PlaceholderName = "SOT143_343127P600-8N";

  // Which leads are wide, as the drawing places them.
  enum class TLargeLeads { A, B, C, D, AD, BC };

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "SOT143/343"; }
  std::string GetTypeDescription() override { return "Small Outline Transistor"; }
  std::string GetIncludedPackages() override { return "SOT143, SOT343"; }
  bool ApplyDensityLevel(int32_t Level) override;

  std::string FamilyWord() const override { return "SOT143_343"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override;
  double& CourtyardExcessField() override { return FootprintDef()->CYExess; }
  double ComponentHeight() const override { return FootprintDef()->Height; }

  TSOT143_343PackageDefinition* PackageDef() const {
    return static_cast<TSOT143_343PackageDefinition*>(PackageDefinition.get());
  }
  TSOT143_343FootprintDefinition* FootprintDef() const {
    return static_cast<TSOT143_343FootprintDefinition*>(FootprintDefinition.get());
  }

  // The arrangement of the package's large-lead flags. None set, and any mix the pages never
  // make (three or four, or two other than A with D or B with C), draw as A large.
  TLargeLeads LargeLeads() const;
  // Two large leads (A with D, or B with C): both columns stand at the secondary pitch.
  bool TwoLargeLeads() const;
  // The pitch of the lands of a column as they are drawn, which the name and the description
  // give: the secondary pitch with two large leads, the pitch otherwise.
  double LandPitch() const;
  // Whether the secondary pitch is the pitch less the offset: chosen so, and one large lead
  // (with two, both columns take the secondary pitch as typed; the choice stays for when one
  // large lead is chosen again).
  bool SecondaryPitchFromOffset() const;
  // "SOT143" or "SOT343"; a stored sub-type other than 1 reads as SOT143.
  std::string TypeText() const;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOT143_343() = default;

 private:
  void CalcSecondaryPitch();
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

// "SOT143_343" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOT143_343(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl);
