// Generator of the SOJ family: small-outline packages whose J-leads bend back under the body.
// Goals come from two constant tables (side goal by lead width, toe and heel by overall
// width); the toe goal is negative, so the heel goal widens the span and the toe goal the gap.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_SOICJ.h"
#include "DualRowGenerator.h"

class TFootprintGenerator_SOICJ : public TDualRowGenerator<TSOICJPackageDefinition, TSOICJFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 9;
  // Name a fresh generator carries until its next Calculate.
  static constexpr const char* PlaceholderName = "SOICJ127P600-8N";

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "SOJ"; }
  std::string GetTypeDescription() override { return "Small Outline Package - J Leads"; }
  std::string GetIncludedPackages() override { return "SOJ"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  ~TFootprintGenerator_SOICJ() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOICJ() = default;

 private:
  void CalculateAssembly();
  void CalculateCompTolerances();
  void CalculateHeelSpacings();
  void CalculatePadSpan();
  void CalculatePadGap();
  void CalculatePadWidth();
  void CalculatePadLength();
  void CalculateRowSpacing();
  void CalculateSilkscreen();
  void CalculateCourtyard();
  void CalculateComponentBody();
};

// "SOJ" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOICJ(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl);
