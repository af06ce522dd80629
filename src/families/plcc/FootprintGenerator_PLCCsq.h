// Generator of the PLCC family: square plastic leaded chip carriers with J leads on four
// sides. The pad spacing follows the lead length (IPC formulas) or the row spacing D2.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_PLCCsq.h"
#include "FootprintGenerator_BaseTypes.h"
#include "QuadGenerator.h"
#include "QuadTemplate.h"

class TFootprintGenerator_PLCCsq : public TQuadGenerator<TPLCCPackageDefinition, TPLCCFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "QFP127P600-8N";

  ~TFootprintGenerator_PLCCsq() override;

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "PLCC"; }
  std::string GetTypeDescription() override { return "Plastic Leaded Chip Carrier, Square - J Leads"; }
  std::string GetIncludedPackages() override { return "PLCC"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;

  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY. Raises
  // EFootprintBuildError, before drawing anything, for a lead count the four equal sides
  // cannot hold.
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  bool IsPin1Unambiguous() const;

  // Row of the fillet goal table for the lead count, the mean row spacing and the mode.
  static int FilletRow(int32_t Leads, double MeanRowSpacing, bool IPCFormula);

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_PLCCsq() = default;

 private:
  void CalculateAssemblyValues();
  void CalculateComponentTolerances();
  void CalculateHeelSpacingValues();
  void CalculateFootprintFromFillets();
  void CalculateZmax();
  void CalculateGmin();
  void CalculatePadLength();
  void CalculatePadSpacing();
  void CalculatePadSpacingFromRowSpacing();
  void CalculatePadLengthFromSpacing();
  void CalculateGminFromSpacing();
  void CalculateSpacingByMode();
  void CalculatePadWidth();
  void CalculateSilkscreenValues();
  void CalculateCourtyardValues();
  void CalculateComponentBodyValues();
};

// "PLCC" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_PLCCsq(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                              TExternalFormComponent* PreviewControl);
