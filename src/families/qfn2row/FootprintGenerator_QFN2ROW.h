// Generator of the QFN-2ROW family: square quad flat no-lead packages with an outer and an
// inner row of terminals on every side and an optional square thermal pad.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_QFN2ROW.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"
#include "NoLeadDrawing.h"

class TFootprintGenerator_QFN2ROW : public TFootprintGenerator {
 public:
  static constexpr int32_t PageCount = 9;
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
  // The pins of each row follow the package's total.
  std::vector<bool*> PackageBoxes() override {
    auto Boxes = CommonPackageBoxes(*FootprintDef());
    Boxes.push_back(&FootprintDef()->CalculateNrefs);
    return Boxes;
  }
  std::string GetTypeName() override { return "QFN-2ROW"; }
  std::string GetTypeDescription() override { return "Quad Flat Pack No-Lead, 2 Rows, Square"; }
  std::string GetIncludedPackages() override { return "Double Row QFN"; }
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

  TQFN2ROWPackageDefinition* PackageDef() const {
    return static_cast<TQFN2ROWPackageDefinition*>(PackageDefinition.get());
  }
  TQFN2ROWFootprintDefinition* FootprintDef() const {
    return static_cast<TQFN2ROWFootprintDefinition*>(FootprintDefinition.get());
  }

  TFamilyPageList Pages;

  static void SetPageFactory(TFamilyPageFactory Factory);

  ~TFootprintGenerator_QFN2ROW() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_QFN2ROW() = default;

 private:
  void ComputeAssembly();
  void ComputeComponentBody();
  void ComputeComponentTolerances();
  void ComputeHeelSpacings();
  void ComputePinCounts();
  void ComputeFromFillets();
  void ComputeZmax();
  void ComputeGmin();
  void ComputePadWidth();
  void ComputePadLength();
  void ComputeRowSpacings();
  void ComputeInnerPadLength();
  void ComputeG2min();
  void ComputeThermalLand();
  void ComputeSilkscreen();
  void ComputeCourtyard();
  void ApplyDefaultTolerances();
  void ApplyDefaultCourtyardExcess();
};

// The fewest pins whose derived rows have an outer pin on every side; fewer are no package.
constexpr int32_t QFN2ROWLeastPinCount = 8;

// A total pin count as the derived rows hold it: a multiple of 8 and at least 32; a count in
// between is rounded down.
int32_t QFN2ROWRoundedPinCount(int32_t N);

// "QFN-2ROW" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_QFN2ROW(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                              TExternalFormComponent* PreviewControl);
