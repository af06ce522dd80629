// The generator frame the dual-row families (SOIC, SOP, SOJ, CFP) share: typed definitions,
// the absent pins, the page list and its dispatch, the courtyard excess and the checked build.
// A family adds its calculation, its names and DrawFootprint.
#pragma once
#include <memory>
#include <string>

#include "DualRowCommon.h"
#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"

template <class TPackageDef, class TFootprintDef>
class TDualRowGenerator : public TFootprintGenerator, public TBuildCheck {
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
  void ApplyCourtyardExcess(int32_t Level) override { DualRowCourtyardExcess(Level, FootprintDef()->CYExcess); }
  void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) override {
    DrawChecked(Component, [this](TFootprintCanvas& Canvas) { DrawFootprint(Canvas); });
  }
  void CheckFootprintBuild() override {
    TBoardRangeCheck check;
    DrawFootprint(check);
  }
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override {
    return BuildLibraryComponent(Library, FootprintDef()->Height);
  }
  // Makes every page through the family's page factory, once; nothing without a factory.
  void CreatePages() override { CreatePagesWith(PageFactory()); }

  // The page units register how the family's pages are made; without it the generator has
  // its page titles but no pages.
  static void SetPageFactory(TFamilyPageFactory Factory) { PageFactory() = std::move(Factory); }

  // Draws the footprint on Canvas (what BuildFootprint draws into a component) and sets
  // CentreX and CentreY. Raises EFootprintBuildError for a footprint that may not be built.
  virtual void DrawFootprint(TFootprintCanvas& Canvas) = 0;

  // Typed definitions, without a check (the pages, the calculation and the batch use them).
  TPackageDef* PackageDef() const { return static_cast<TPackageDef*>(PackageDefinition.get()); }
  TFootprintDef* FootprintDef() const { return static_cast<TFootprintDef*>(FootprintDefinition.get()); }

  // Sets the package's AbsentPins and refills AbsentPinList from it (the batch, per row).
  void SetAbsentPins(const std::string& CommaText) {
    PackageDef()->AbsentPins = CommaText;
    AbsentPinList.SetCommaText(CommaText);
  }

  TAbsentPinList AbsentPinList;
  TFamilyPageList Pages;

 protected:
  TDualRowGenerator() = default;

  static TFamilyPageFactory& PageFactory() {
    static TFamilyPageFactory Factory;
    return Factory;
  }

  // The interactive road starts without absent pins (no page edits them); the batch sets
  // them per row, so a list stored by a batch run never removes pads from a wizard footprint.
  void ClearAbsentPins() {
    PackageDef()->AbsentPins.clear();
    AbsentPinList.Clear();
  }

  // F and P to 0.1 mm while CalculateDefaultTolerances.
  void CalculateDefaultTolerances() {
    if (!FootprintDef()->CalculateDefaultTolerances) return;
    PackageDef()->F = 0.1;
    PackageDef()->P = 0.1;
  }
  // The excess of the density level; follows the default-tolerances flag, because the
  // excess is edited beside F and P.
  void CalculateCourtyardExcess() {
    if (FootprintDef()->CalculateDefaultTolerances) ApplyCourtyardExcess(PackageDef()->DensityLevel);
  }

  // Courtyard V1 x V2, assembly outline A x B and 3D body round (CentreX, CentreY), each
  // while it is enabled.
  void PlaceOutlines(TFootprintCanvas& Canvas, float V1, float V2, float A, float B) {
    if (GetCourtyardEnabled())
      PlaceCourtyard(Canvas, GetCourtyardLayer(), CentreX, CentreY, V1, V2, static_cast<float>(GetCourtyardLineWidth()));
    if (GetAssemblyEnabled())
      PlaceAssemblyOutline(Canvas, GetAssemblyLayer(), CentreX, CentreY, A, B,
                           static_cast<float>(GetAssemblyLineWidth()));
    if (GetComponentBodyEnabled())
      PlaceBodyOutline(Canvas, GetComponentBodyLayer(), CentreX, CentreY, static_cast<float>(GetComponentBodyWidth()),
                       static_cast<float>(GetComponentBodyLength()), static_cast<float>(PackageDef()->A1min),
                       static_cast<float>(PackageDef()->Amax));
  }

  // Makes every page through Factory, once; nothing without a factory.
  void CreatePagesWith(const TFamilyPageFactory& Factory) {
    if (!Factory || Pages.HasPages()) return;
    for (int32_t i = 0; i < Pages.Count(); ++i) Pages.SetPage(i, Factory(*this, i));
  }
};
