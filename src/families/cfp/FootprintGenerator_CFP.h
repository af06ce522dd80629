// Generator of the CFP family: ceramic dual flat packs whose flat leads are trimmed and formed
// into gull wings. The formed lead span can follow the body width; toe and heel goals depend
// on the density level only, the side goal also on the mean lead width.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_CFP.h"
#include "DualRowGenerator.h"

class TFootprintGenerator_CFP : public TDualRowGenerator<TCFPPackageDefinition, TCFPFootprintDefinition> {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "CFP127P600-8N";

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
    Boxes.push_back(&PackageDef()->CalculateDfandLf);
    return Boxes;
  }
  std::string GetTypeName() override { return "CFP"; }
  std::string GetTypeDescription() override { return "Ceramic Dual Flat Pack - Trimmed and formed Gullwing Leads"; }
  std::string GetIncludedPackages() override { return "CFP"; }
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  // Allowance added to the body width E1max to give the formed lead span.
  static long double FormedLeadAllowance(double E1max);
  // Side goal of Level for the mean lead width W.
  static double SideGoal(double W, int32_t Level);

  ~TFootprintGenerator_CFP() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_CFP() = default;

 private:
  void CalculateFormedLeads();
  void CalculateAssembly();
  void CalculateCompTolerances();
  void CalculateHeelSpacings();
  void CalculatePadSpan();
  void CalculatePadGap();
  void CalculatePadWidth();
  void CalculatePadLength();
  void CalculateRowSpacing();
  void CalculateRowLength();
  void CalculateSilkscreen();
  void CalculateCourtyard();
  void CalculateComponentBody();
};

// "CFP" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_CFP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl);
