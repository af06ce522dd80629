// Generator of the BGA family: ball grid arrays on a plain or staggered grid, with optional
// cavity, thermal array and selective depopulation; pads sized from the nominal ball.
#pragma once
#include <cstdint>
#include <string>

#include "Definitions_BGA.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"
#include "NoLeadDrawing.h"

class TFootprintGenerator_BGA : public TFootprintGenerator {
 public:
  static constexpr int32_t PageCount = 6;
  static constexpr const char* PlaceholderName = "BGA100P9X9-81A";
  // Largest ball matrix kept in memory (cells); a larger one is refused when drawn.
  static constexpr int64_t MaxMatrixCells = 4000000;
  // Raises EFootprintBuildError for a matrix larger than that.
  static void CheckMatrixCells(int64_t Rows, int64_t Columns);

  void CreateDefinitions() override;
  void FreeDefinitions() override;
  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  // No page shows the courtyard excess, and no calculation sets it.
  std::vector<TStoredValueRule> HiddenStoredValues() const override {
    return {TStoredValueRule::CourtyardExcess("CYExcess")};
  }
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override { return "BGA"; }
  std::string GetTypeDescription() override { return "Ball Grid Array"; }
  std::string GetIncludedPackages() override { return "BGA, CGA"; }
  int32_t GetPageCount() override { return Pages.Count(); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override { Pages.GetInfo(Index, Info); }
  bool ValidatePage(TFrame* Frame) override { return Pages.SaveToDefinition(Frame); }
  bool LoadPage(TFrame* Frame) override { return Pages.LoadFromDefinition(Frame); }
  TBitmap* CreatePackageBitmap() override;
  void ShowPagePreview(TFrame* Frame) override { Pages.ShowPreview(Frame); }
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override;
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override;
  void CreatePages() override;
  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY.
  void DrawFootprint(TFootprintCanvas& Canvas);

  // Fills the ball matrix from the rows, columns, layout counts, matrix and grid type.
  void BuildBallMatrix();
  void DefinitionsRestored() override { BuildBallMatrix(); }

  TBGAPackageDefinition* PackageDef() const { return static_cast<TBGAPackageDefinition*>(PackageDefinition.get()); }
  TBGAFootprintDefinition* FootprintDef() const {
    return static_cast<TBGAFootprintDefinition*>(FootprintDefinition.get());
  }

  // Row label of a pad: "A".."Y" over twenty letters, then "AA", ...
  static std::string RowLabel(int64_t Row);
  // Land diameters and land factor by nominal ball diameter.
  static void LandsForBall(double B, float& LandMMC, float& LandLMC, float& Factor);
  // Number of balls the matrix holds.
  int64_t BallCount() const;

  TFamilyPageList Pages;

  static void SetPageFactory(TFamilyPageFactory Factory);

  ~TFootprintGenerator_BGA() override;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_BGA() = default;

 private:
  void CalculatePadGrid();
  void CalculateAssembly();
  void CalculateCourtyard();
  void CalculateSilkscreen();
  void CalculatePads();
  void CalculateComponentBody();
};

// "BGA" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_BGA(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                          TExternalFormComponent* PreviewControl);
