// Generator of the CQFP family: square ceramic quad flat packs whose straight leads are
// trimmed and formed into gull wings; the formed lead span and length can follow the body
// size, the pitch and the pin-1 location.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_CQFP.h"
#include "FootprintGenerator_BaseTypes.h"
#include "QuadGenerator.h"
#include "QuadTemplate.h"

class TFootprintGenerator_CQFP : public TQuadGenerator<TCQFPPackageDefinition, TCQFPFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "CQFP127P600-8N";

  ~TFootprintGenerator_CQFP() override;

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  // The formed leads (Df, Lf) follow the body too.
  std::vector<bool*> PackageBoxes() override {
    auto Boxes = CommonPackageBoxes(*FootprintDef());
    Boxes.push_back(&FootprintDef()->CalculateDfandLf);
    return Boxes;
  }
  std::string GetTypeName() override { return "CQFP"; }
  std::string GetTypeDescription() override { return "Ceramic Quad Flat Pack - Trimmed and formed Gullwing Leads"; }
  std::string GetIncludedPackages() override { return "CQFP"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;

  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY. Raises
  // EFootprintBuildError, before drawing anything, for a lead count the four equal sides
  // cannot hold.
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  bool IsPin1Unambiguous() const;

  // Steps of Calculate; a step with a switch does nothing while it is clear.
  void CalculateDf();
  void CalculateLf();
  void CalculateAssemblySize();
  void CalculateComponentTolerances();
  void CalculateHeelSpacing();
  void CalculateFromFillets();
  void CalculateZmax();
  void CalculateGmin();
  void CalculateXmax();
  void CalculateYref();
  void CalculateCref();
  void CalculateSilkscreenSize();
  void CalculateCourtyardSize();
  void CalculateBodySize();

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_CQFP() = default;
};

// "CQFP" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_CQFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl);
