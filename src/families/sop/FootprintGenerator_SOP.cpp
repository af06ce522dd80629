/*
 * Builds the SOP generator on top of SOIC. Page 0 comes from a factory SOP keeps itself, and every
 * other page comes from SOIC. Create runs SOIC's Create, calculates, retitles ten pages, sets a
 * placeholder name and fills an eight-row fillet table keyed by pitch. ApplyDensityLevel picks the
 * first row whose pitch range holds the pitch. It takes that row's goals only when values come
 * from fillets, and always rebuilds NamePrefix from the row with S and T added for fine pitch and
 * low height.
 */
#include "FootprintGenerator_SOP.h"

#include "FootprintUtilities.h"
#include "Rt_Patternsmith.h"

namespace {
TFamilyPageFactory& SOPPackagePageFactory() {
  // A function-local static is built on first use, so another module can set it during its own
  // static initialisation.
  static TFamilyPageFactory factory;
  return factory;
}
}  // namespace

TFootprintGeneratorPtr CreateGenerator_SOP(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                           TExternalFormComponent* PreviewControl) {
  return TFootprintGenerator::CreateAs<TFootprintGenerator_SOP>(OptionsPrefix, std::move(Painter), PreviewControl);
}

void TFootprintGenerator_SOP::SetPackagePageFactory(TFamilyPageFactory Factory) {
  SOPPackagePageFactory() = std::move(Factory);
}

std::unique_ptr<TFamilyPage> TFootprintGenerator_SOP::MakePage(int32_t Index) {
  if (Index == 0) {
    const auto& factory = SOPPackagePageFactory();
    // If no factory has been registered, page 0 is null.
    return factory ? factory(*this, Index) : nullptr;
  }
  return TFootprintGenerator_SOIC::MakePage(Index);
}

void TFootprintGenerator_SOP::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                     TExternalFormComponent* APreviewControl) {
  TFootprintGenerator_SOIC::Create(Prefix, std::move(APainter), APreviewControl);
  NamePrefix = OptionsPrefix;
  // What SOP's own package page runs when it is made; SOP's table is still empty here.
  Calculate();
  const char* titles[] = {"SOP Package Dimensions",
                          "SOP Package Thermal Pad Dimensions",
                          "SOP Package Heel Spacing",
                          "SOP Solder Fillets",
                          "SOP Component Tolerances",
                          "SOP IPC Tolerances",
                          "SOP Footprint Dimensions",
                          "SOP Silkscreen Dimensions",
                          "SOP Courtyard, Assembly and Component Body Information",
                          "SOP Footprint Description"};
  // Ten titles for page indices 0 to 9.
  for (int32_t i = 0; i < 10; ++i) Pages.SetTitle(i, titles[i]);
  SetFootprintName("SOP127P600-8N");
  const std::string& n = OptionsPrefix;
  // Eight empty rows are filled below. Each row call passes zeros for the first four values, then
  // the pitch range p0 to p1, where a p1 of 0 leaves the last row open. Three value triples
  // suffixed 0, 1 and 2 follow.
  SOPFilletTable.assign(8, TSolderFilletsLUTRow{});
  auto row = [&](int i, double p0, double p1, double t0, double e0, double s0, double t1, double e1, double s1,
                 double t2, double e2, double s2) {
    BuildFilletsLUTRow(n, SOPFilletTable[i], 0, 0, 0, 0, p0, p1, t0, e0, s0, t1, e1, s1, t2, e2, s2);
  };
  row(0, 0, 0.36, 0.54, 0.54, -0.01, 0.34, 0.44, -0.01, 0.20, 0.33, -0.03);
  row(1, 0.36, 0.46, 0.54, 0.54, 0.01, 0.34, 0.44, -0.01, 0.20, 0.32, -0.04);
  row(2, 0.46, 0.6, 0.54, 0.54, -0.02, 0.34, 0.44, -0.02, 0.20, 0.32, -0.05);
  row(3, 0.6, 0.64, 0.59, 0.43, -0.01, 0.39, 0.33, -0.01, 0.19, 0.23, -0.01);
  row(4, 0.64, 0.75, 0.59, 0.44, 0, 0.39, 0.34, 0, 0.19, 0.24, 0);
  row(5, 0.75, 0.95, 0.59, 0.44, 0.05, 0.39, 0.34, 0.02, 0.19, 0.24, 0.02);
  row(6, 0.95, 1.2, 0.67, 0.44, 0.07, 0.47, 0.34, 0.02, 0.27, 0.24, 0.02);
  row(7, 1.2, 0, 0.58, 0.41, 0.07, 0.38, 0.31, 0.02, 0.18, 0.21, 0.02);
}

std::string TFootprintGenerator_SOP::GetTypeName() { return "SOP"; }
std::string TFootprintGenerator_SOP::GetTypeDescription() { return "Small Outline Package - Gullwing Leads"; }
std::string TFootprintGenerator_SOP::GetIncludedPackages() { return "SOP, SOP Exposed Pad"; }
TBitmap* TFootprintGenerator_SOP::CreatePackageBitmap() { return LoadBitmapResource("SOP_PACKAGE_BITMAP"); }

bool TFootprintGenerator_SOP::ApplyDensityLevel(int32_t Level) {
  // As SOIC: the table's goals only while the defaults are asked for, so goals a person gives
  // hold. The family word follows the pitch and the height either way.
  auto pd = PackageDef();
  const bool fromTable = FootprintDef()->CalculateFootprintValuesFromFillets;
  // True whenever the table is not wanted. It is false only when goals are wanted from the table
  // and no row's range holds the pitch.
  bool result = !fromTable;
  // Reset on each call so the S and T prefixes do not pile up, and so a pitch with no row still
  // gets a name.
  NamePrefix = "SOP";
  for (const auto& row : SOPFilletTable) {
    // A pitch of 0.65 matches row 4 (0.64 to 0.75). A pitch of 1.27 matches row 7, whose maximum
    // of 0 is treated as open.
    if (pd->Pitch >= row.Range3Min && (pd->Pitch < row.Range3Max || IsNearZero(row.Range3Max))) {
      if (fromTable) {
        TakeGoals(row, Level);
        result = true;
      }
      NamePrefix = row.Name;
      break;
    }
  }
  if (pd->Pitch <= 0.625) NamePrefix = "S" + NamePrefix;
  // T is added after S. For example, pitch 0.5 with Amax 1.2 gives T, then S, then the row's name.
  if (pd->Amax <= 1.6001) NamePrefix = "T" + NamePrefix;
  return result;
}
