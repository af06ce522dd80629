// Generator of the LCC family: leadless chip carriers with castellated terminals on four
// sides; the pin-1 terminal may be longer than the others.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_LeadlessCC.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"
#include "NoLeadDrawing.h"

class TFootprintGenerator_LeadlessCC : public TFootprintGenerator {
 public:
  static constexpr int32_t PageCount = 10;
  static constexpr const char* PlaceholderName = "LCC127P762X762X223-16N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // The body stands on A2min up to the overall height A1max; no page shows A2min.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::BodyStandoff("A2min", "A1max")};
  }
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "LCC"; }
  std::string GetTypeDescription() override { return "Leadless Chip Carrier"; }
  std::string GetIncludedPackages() override { return "LCC"; }
  int32_t GetPageCount() override { return Pages.Count(); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override { Pages.GetInfo(Index, Info); }
  bool ValidatePage(TFrame* Frame) override { return Pages.SaveToDefinition(Frame); }
  bool LoadPage(TFrame* Frame) override { return Pages.LoadFromDefinition(Frame); }
  bool ApplyDensityLevel(int32_t Level) override;
  void ApplyCourtyardExcess(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;
  void ShowPagePreview(TFrame* Frame) override { Pages.ShowPreview(Frame); }
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override;
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override;
  void CreatePages() override;
  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY.
  void DrawFootprint(TFootprintCanvas& Canvas);

  TLeadlessCCPackageDefinition* PackageDef() const {
    return static_cast<TLeadlessCCPackageDefinition*>(PackageDefinition.get());
  }
  TLeadlessCCFootprintDefinition* FootprintDef() const {
    return static_cast<TLeadlessCCFootprintDefinition*>(FootprintDefinition.get());
  }

  // Class of the toe and heel goal table for a pin count (0..15).
  static int32_t PinCountClass(int64_t Pins);
  // Row of the side goal table for the mean terminal width (0..2).
  static int32_t SideGoalRow(float MeanWidth);

  TFamilyPageList Pages;

  static void SetPageFactory(TFamilyPageFactory Factory);

  ~TFootprintGenerator_LeadlessCC() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_LeadlessCC() = default;

 private:
  void CalculateAssemblyValues();
  void CalculateComponentBodyValues();
  void CalculateSilkscreenValues();
  void CalculateCourtyardValues();
  void CalculateComponentTolerances();
  void CalculateHeelSpacingValues();
  void CalculateZmax();
  void CalculateGmin();
  void CalculateRowSpans();
  void CalculatePadWidth();
  void CalculatePadLengths();
  void CalculatePadSpacings();
  void CalculateFootprintFromFillets();
  void ApplyDefaultTolerances();
  void ApplyDefaultCourtyardExcess();
};

// "LCC" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_LeadlessCC(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                 TExternalFormComponent* PreviewControl);
