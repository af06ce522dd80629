// Generator of the SOP family (gull-wing of any pitch: SOP, SSOP, TSOP, TSSOP), built on
// SOIC: its own first page, a fillet table chosen by pitch alone, and a family word that
// follows the pitch and the height.
#pragma once
#include <string>
#include <vector>

#include "FootprintGenerator_SOIC.h"

class TFootprintGenerator_SOP : public TFootprintGenerator_SOIC {
 public:
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  std::string GetTypeName() override;
  std::string GetTypeDescription() override;
  std::string GetIncludedPackages() override;
  bool ApplyDensityLevel(int32_t Level) override;
  bool FixedPitch() const override { return false; }
  TBitmap* CreatePackageBitmap() override;

  // The page units register how SOP's own package page is made (pages 2 to 10 are SOIC's).
  static void SetPackagePageFactory(TFamilyPageFactory Factory);

  std::vector<TSolderFilletsLUTRow> SOPFilletTable;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOP() = default;
  std::unique_ptr<TFamilyPage> MakePage(int32_t Index) override;
};

// "SOP" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl);
