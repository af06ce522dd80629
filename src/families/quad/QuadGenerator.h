// The generator frame the quad families (QFP, BQFP, CQFP, PLCC) share: typed definitions, the
// page list and its dispatch, the courtyard excess and the checked build. A family adds its
// calculation, its names and DrawFootprint.
#pragma once
#include <memory>

#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"

template <class TPackageDef, class TFootprintDef>
class TQuadGenerator : public TFootprintGenerator, public TBuildCheck {
 public:
  void CreateDefinitions() override {
    PackageDefinition = std::make_unique<TPackageDef>();
    FootprintDefinition = std::make_unique<TFootprintDef>();
  }
  void FreeDefinitions() override {
    PackageDefinition.reset();
    FootprintDefinition.reset();
  }
  int32_t GetPageCount() override { return Pages.Count(); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override { Pages.GetInfo(Index, Info); }
  bool ValidatePage(TFrame* Frame) override { return Pages.SaveToDefinition(Frame); }
  bool LoadPage(TFrame* Frame) override { return Pages.LoadFromDefinition(Frame); }
  void ShowPagePreview(TFrame* Frame) override { Pages.ShowPreview(Frame); }
  std::vector<bool*> PackageBoxes() override { return CommonPackageBoxes(*FootprintDef()); }
  void ApplyCourtyardExcess(int32_t Level) override {
    auto* fp = FootprintDef();
    switch (Level) {
      case 0: fp->CYExess = 0.5; break;
      case 1: fp->CYExess = 0.25; break;
      case 2: fp->CYExess = 0.1; break;
      default: break;
    }
  }
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override {
    DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
  }
  // A footprint the build refuses makes the page that calculated it invalid.
  void CheckFootprintBuild() override {
    TBoardRangeCheck check;
    DrawFootprint(check);
  }
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override {
    return BuildLibraryComponent(Library, FootprintDef()->Height);
  }
  // Makes every page through the family's page factory, once; nothing without a factory.
  void CreatePages() override {
    const auto& factory = PageFactory();
    if (!factory || Pages.HasPages()) return;
    for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, factory(*this, i));
  }

  // The page units register how the family's pages are made; without it the generator has
  // its page titles but no pages.
  static void SetPageFactory(TFamilyPageFactory Factory) { PageFactory() = std::move(Factory); }

  // What BuildFootprint draws, onto any canvas; sets CentreX and CentreY. Raises
  // EFootprintBuildError, before drawing anything, for a footprint that may not be built.
  virtual void DrawFootprint(TFootprintCanvas& Canvas) = 0;

  TPackageDef* PackageDef() const { return static_cast<TPackageDef*>(PackageDefinition.get()); }
  TFootprintDef* FootprintDef() const { return static_cast<TFootprintDef*>(FootprintDefinition.get()); }

  TFamilyPageList Pages;

 protected:
  TQuadGenerator() = default;

  // F and P to 0.1 mm while CalculateDefaultTolerances.
  void ApplyDefaultTolerances() {
    if (!FootprintDef()->CalculateDefaultTolerances) return;
    PackageDef()->F = 0.1;
    PackageDef()->P = 0.1;
  }
  // The excess of the density level; follows the default-tolerances flag, because the
  // excess is edited beside F and P.
  void ApplyDefaultCourtyardExcess() {
    if (FootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(PackageDef()->DensityLevel);
  }

  static TFamilyPageFactory& PageFactory() {
    static TFamilyPageFactory Factory;
    return Factory;
  }
};
