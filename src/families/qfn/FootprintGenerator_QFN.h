// Generator of the QFN family: quad flat no-lead packages with an optional exposed thermal pad
// (drawn as a thermal land with a via grid) and optional power and ground bars.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_QFN.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"
#include "NoLeadDrawing.h"

class TFootprintGenerator_QFN : public TFootprintGenerator {
 public:
  static constexpr int32_t PageCount = 12;
  static constexpr int32_t PowerPadFootprintPage = 8;
  static constexpr const char* PlaceholderName = "QFN127P600-8N";

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  // The power and ground bars' lands follow the package too.
  std::vector<bool*> PackageBoxes() override {
    auto Boxes = CommonPackageBoxes(*FootprintDef());
    Boxes.push_back(&FootprintDef()->CalculatePowerBarFootprint);
    return Boxes;
  }
  std::string GetTypeName() override { return "QFN"; }
  std::string GetTypeDescription() override { return "Quad Flat Pack No-Lead"; }
  std::string GetIncludedPackages() override { return "QFN, LLP"; }
  int32_t GetPageCount() override { return Pages.Count(); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override { Pages.GetInfo(Index, Info); }
  bool ValidatePage(TFrame* Frame) override { return Pages.SaveToDefinition(Frame); }
  bool LoadPage(TFrame* Frame) override { return Pages.LoadFromDefinition(Frame); }
  bool ApplyDensityLevel(int32_t Level) override;
  void ApplyCourtyardExcess(int32_t Level) override;
  // Skips the power pad footprint page while the package has no bars.
  int32_t GetNextPage(int32_t NewPage, int32_t OldPage) override;
  TBitmap* CreatePackageBitmap() override;
  void ShowPagePreview(TFrame* Frame) override { Pages.ShowPreview(Frame); }
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override;
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override;
  void CreatePages() override;
  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY.
  void DrawFootprint(TFootprintCanvas& Canvas);

  TQFNPackageDefinition* PackageDef() const { return static_cast<TQFNPackageDefinition*>(PackageDefinition.get()); }
  TQFNFootprintDefinition* FootprintDef() const {
    return static_cast<TQFNFootprintDefinition*>(FootprintDefinition.get());
  }

  TFamilyPageList Pages;

  static void SetPageFactory(TFamilyPageFactory Factory);

  ~TFootprintGenerator_QFN() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_QFN() = default;

 private:
  void ComputeAssembly();
  void ComputeComponentBody();
  void ComputeComponentTolerances();
  void ComputeHeelSpacings();
  void ComputeRowSpans();
  void ComputeZmax();
  void ComputeGmin();
  void ComputeThermalLand();
  void ComputePadLength();
  void ComputePadWidth();
  void ComputeRowSpacings();
  void CopyPowerBarDimensions();
  void ComputeSilkscreen();
  void ComputeCourtyard();
  void ComputeFromFillets();
  void ApplyDefaultTolerances();
  void ApplyDefaultCourtyardExcess();
};

// "QFN" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_QFN(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl);
