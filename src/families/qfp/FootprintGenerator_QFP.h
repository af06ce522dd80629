// Generator of the QFP family: plastic quad flat packs with gull-wing leads on four sides and
// an optional exposed thermal pad (drawn as a thermal land with a grid of vias).
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_QFP.h"
#include "FootprintGenerator_BaseTypes.h"
#include "QuadGenerator.h"
#include "QuadTemplate.h"

class TFootprintGenerator_QFP : public TQuadGenerator<TQFPPackageDefinition, TQFPFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 11;
  static constexpr const char* PlaceholderName = "QFP127P600-8N";

  ~TFootprintGenerator_QFP() override;

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "PQFP"; }
  std::string GetTypeDescription() override { return "Plastic Quad Flat Pack"; }
  std::string GetIncludedPackages() override { return "PQFP, PQFP Exposed Pad"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;

  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY. Raises
  // EFootprintBuildError, before drawing anything, for pad rows that do not hold the
  // package's leads and for more pads or vias than a footprint may hold.
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  // True for "S2", and for "C1" when each E side has a centre lead (odd NEref).
  bool IsPin1Unambiguous() const;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_QFP() = default;

 private:
  void CalculateComponentTolerances();
  void CalculateHeelSpacingValues();
  void CalculateZmax();
  void CalculateGmin();
  void CalculateThermalPad();
  void CalculatePadWidth();
  void CalculatePadLengths();
  void CalculatePadSpacings();
  void CalculateSilkscreenValues();
  void CalculateAssemblyValues();
  void CalculateCourtyardValues();
  void CalculateComponentBodyValues();
};

// "QFP" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_QFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl);
