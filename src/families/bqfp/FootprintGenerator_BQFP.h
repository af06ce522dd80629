// Generator of the BQFP family: square gull-wing quad flat packs with bumpers at the four body
// corners. The silkscreen runs inside the pad rows and outlines the bumpers; the assembly
// outline and the 3D body follow the body with its bumpers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Definitions_BQFP.h"
#include "FootprintGenerator_BaseTypes.h"
#include "QuadGenerator.h"
#include "QuadTemplate.h"

class TFootprintGenerator_BQFP : public TQuadGenerator<TBQFPPackageDefinition, TBQFPFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "QFP127P600-8N";

  ~TFootprintGenerator_BQFP() override;

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "BQFP"; }
  std::string GetTypeDescription() override { return "Bumpered Quad Flat Pack"; }
  std::string GetIncludedPackages() override { return "BQFP"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;

  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY. Raises
  // EFootprintBuildError, before drawing anything, for a lead count the four equal sides
  // cannot hold.
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  // The top-left corner of the silkscreen (P0..P5) and of the assembly outline (Q0..Q5), in
  // the frame DrawFootprint sets up (CentreX and CentreY as it sets them).
  struct TCorner {
    std::array<TFloatPoint, 6> P;
    std::array<TFloatPoint, 6> Q;
  };
  TCorner CornerGeometry() const;
  // The body square with its four bumpers, closed.
  std::vector<TFloatPoint> BumperOutline(const TCorner& Corner) const;

  // True for "S", and for "C" when each side has a centre lead.
  bool IsPin1Unambiguous() const;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_BQFP() = default;

 private:
  void CalculateAssemblyValues();
  void CalculateComponentBodyValues();
  void CalculateComponentTolerances();
  void CalculateHeelSpacingValues();
  void CalculateZmax();
  void CalculateGmin();
  void CalculatePadWidth();
  void CalculatePadLength();
  void CalculatePadSpacing();
  void CalculateSilkscreenValues();
  void CalculateCourtyardValues();
  void CalculateFootprintFromFillets();
};

// "BQFP" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_BQFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl);
