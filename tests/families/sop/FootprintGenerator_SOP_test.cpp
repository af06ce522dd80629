#include <gtest/gtest.h>

#include "FamilyTestSupport.h"
#include "FootprintGenerator_SOP.h"
#include "PatternMath.h"

using namespace familytest;

namespace {
using SOPPtr = TFootprintGeneratorPtrOf<TFootprintGenerator_SOP>;
SOPPtr MakeSOP() { return TFootprintGenerator::CreateGenerator<TFootprintGenerator_SOP>("SOP", {}, nullptr); }
}  // namespace

TEST(SOPGenerator, ConstructionTextsAndPages) {
  auto g = MakeSOP();
  EXPECT_EQ(g->GetFootprintName(), "SOP127P600-8N");
  EXPECT_EQ(g->GetTypeName(), "SOP");
  EXPECT_EQ(g->GetTypeDescription(), "Small Outline Package - Gullwing Leads");
  EXPECT_EQ(g->GetIncludedPackages(), "SOP, SOP Exposed Pad");
  EXPECT_EQ(g->SOPFilletTable.size(), 8u);
  ASSERT_EQ(g->GetPageCount(), 10);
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
  TFrameInfo info;
  for (int i = 0; i < 10; ++i) {
    g->GetPageInfo(i, info);
    EXPECT_EQ(info.Title, titles[i]);
  }
  g->GetPageInfo(9, info);
  EXPECT_EQ(info.Description,
            "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify "
            "them here.");
}

TEST(SOPGenerator, DefaultPackageAtEachLevel) {
  struct {
    int32_t Level;
    double JT, JH, JS;
    const char* Name;
    const char* Text;
  } cases[] = {
      {0, 0.58, 0.41, 0.07, "SOP127P1030X265-16M", "IPC Low Density"},
      {1, 0.38, 0.31, 0.02, "SOP127P1030X265-16N", "IPC Medium Density"},
      {2, 0.18, 0.21, 0.02, "SOP127P1030X265-16L", "IPC High Density"},
  };
  for (const auto& c : cases) {
    auto g = MakeSOP();
    g->PackageDef()->DensityLevel = c.Level;
    g->Calculate();
    EXPECT_DOUBLE_EQ(g->PackageDef()->JTmin, c.JT);
    EXPECT_DOUBLE_EQ(g->PackageDef()->JHmin, c.JH);
    EXPECT_DOUBLE_EQ(g->PackageDef()->JSmin, c.JS);
    EXPECT_EQ(g->GetFootprintName(), c.Name);
    EXPECT_EQ(g->GetDescription(),
              std::string("SOP, 16-Leads, Body 10.5x7.5mm (max), Pitch 1.27mm, ") + c.Text);
    // SOIC's equations with the same goals: the same pads as SOIC's row 1.
    if (c.Level == 1) {
      EXPECT_DOUBLE_EQ(g->FootprintDef()->Zmax, 11.40);
      EXPECT_DOUBLE_EQ(g->FootprintDef()->Xmax, 0.60);
    }
  }
}

TEST(SOPGenerator, ThinShrinkNameAndGoals) {
  auto g = MakeSOP();
  auto pd = g->PackageDef();
  pd->Pitch = 0.65;
  pd->Hmin = 6.2;
  pd->Hmax = 6.6;
  pd->Amax = 1.2;
  pd->Nref = 20;
  g->Calculate();
  EXPECT_DOUBLE_EQ(pd->JTmin, 0.39);
  EXPECT_DOUBLE_EQ(pd->JHmin, 0.34);
  EXPECT_DOUBLE_EQ(pd->JSmin, 0);
  EXPECT_EQ(g->GetFootprintName(), "TSOP65P640X120-20N");
  EXPECT_EQ(g->GetDescription(), "TSOP, 20-Leads, Body 10.5x7.5mm (max), Pitch 0.65mm, IPC Medium Density");
}

TEST(SOPGenerator, FamilyWordBoundaries) {
  struct {
    double Pitch, Amax;
    const char* Prefix;
  } cases[] = {
      {0.5, 1.1, "TSSOP"},  {0.625, 2.0, "SSOP"}, {0.626, 2.0, "SOP"},
      {1.27, 1.6001, "TSOP"}, {1.27, 1.61, "SOP"}, {-0.5, 2.0, "SSOP"},
  };
  for (const auto& c : cases) {
    auto g = MakeSOP();
    g->PackageDef()->Pitch = c.Pitch;
    g->PackageDef()->Amax = c.Amax;
    g->Calculate();
    EXPECT_EQ(g->NamePrefix, c.Prefix) << c.Pitch << " " << c.Amax;
    EXPECT_EQ(g->GetFootprintName().rfind(c.Prefix, 0), 0u) << g->GetFootprintName();
  }
}

TEST(SOPGenerator, PitchRowsAreLowerInclusiveUpperExclusive) {
  struct {
    double Pitch;
    int32_t Level;
    double JT, JH, JS;
  } cases[] = {
      {0.36, 0, 0.54, 0.54, 0.01},   // row 2, not row 1 (-0.01)
      {0.359, 0, 0.54, 0.54, -0.01}, // row 1
      {0.0, 2, 0.20, 0.33, -0.03},   // row 1 starts at 0
      {1.2, 1, 0.38, 0.31, 0.02},    // row 8, not row 7
      {1.19, 1, 0.47, 0.34, 0.02},   // row 7
      {0.75, 0, 0.59, 0.44, 0.05},   // row 6
      {50.0, 1, 0.38, 0.31, 0.02},   // row 8 is open above
  };
  for (const auto& c : cases) {
    auto g = MakeSOP();
    g->PackageDef()->Pitch = c.Pitch;
    EXPECT_TRUE(g->ApplyDensityLevel(c.Level)) << c.Pitch;
    EXPECT_DOUBLE_EQ(g->PackageDef()->JTmin, c.JT) << c.Pitch;
    EXPECT_DOUBLE_EQ(g->PackageDef()->JHmin, c.JH) << c.Pitch;
    EXPECT_DOUBLE_EQ(g->PackageDef()->JSmin, c.JS) << c.Pitch;
    EXPECT_EQ(g->FootprintDef()->DensityLetter, DensityLevelLetter(c.Level));
  }
}

TEST(SOPGenerator, EveryPitchRowAtEveryLevel) {
  // Pitch inside each row, and the published goals (toe, heel, side) of levels 0, 1, 2.
  const struct {
    double Pitch;
    double Goals[3][3];
  } rows[] = {
      {0.3, {{0.54, 0.54, -0.01}, {0.34, 0.44, -0.01}, {0.20, 0.33, -0.03}}},
      {0.4, {{0.54, 0.54, 0.01}, {0.34, 0.44, -0.01}, {0.20, 0.32, -0.04}}},
      {0.5, {{0.54, 0.54, -0.02}, {0.34, 0.44, -0.02}, {0.20, 0.32, -0.05}}},
      {0.6, {{0.59, 0.43, -0.01}, {0.39, 0.33, -0.01}, {0.19, 0.23, -0.01}}},
      {0.65, {{0.59, 0.44, 0}, {0.39, 0.34, 0}, {0.19, 0.24, 0}}},
      {0.8, {{0.59, 0.44, 0.05}, {0.39, 0.34, 0.02}, {0.19, 0.24, 0.02}}},
      {1.0, {{0.67, 0.44, 0.07}, {0.47, 0.34, 0.02}, {0.27, 0.24, 0.02}}},
      {1.27, {{0.58, 0.41, 0.07}, {0.38, 0.31, 0.02}, {0.18, 0.21, 0.02}}},
  };
  for (const auto& r : rows) {
    for (int32_t level = 0; level < 3; ++level) {
      auto g = MakeSOP();
      auto pd = g->PackageDef();
      pd->Pitch = r.Pitch;
      pd->DensityLevel = level;
      g->Calculate();
      EXPECT_DOUBLE_EQ(pd->JTmin, r.Goals[level][0]) << r.Pitch << " level " << level;
      EXPECT_DOUBLE_EQ(pd->JHmin, r.Goals[level][1]) << r.Pitch << " level " << level;
      EXPECT_DOUBLE_EQ(pd->JSmin, r.Goals[level][2]) << r.Pitch << " level " << level;
      EXPECT_EQ(g->GetFootprintName().back(), DensityLevelLetter(level)[0]);
      EXPECT_DOUBLE_EQ(g->FootprintDef()->CYExcess, level == 0 ? 0.5 : level == 1 ? 0.25 : 0.1);
    }
  }
}

TEST(SOPGenerator, NegativePitchFindsNoRow) {
  auto g = MakeSOP();
  g->Calculate();
  g->PackageDef()->JTmin = 0.9;
  g->PackageDef()->Pitch = -1;
  g->PackageDef()->Amax = 1.0;
  EXPECT_FALSE(g->ApplyDensityLevel(0));
  EXPECT_EQ(g->PackageDef()->JTmin, 0.9);
  EXPECT_EQ(g->FootprintDef()->DensityLetter, "N");
  EXPECT_EQ(g->NamePrefix, "TSSOP");
}

TEST(SOPGenerator, NegativeSideGoalNarrowsThePad) {
  auto g = MakeSOP();
  g->PackageDef()->Pitch = 0.5;  // row 3: side goal -0.02 at level 1
  g->Calculate();
  EXPECT_DOUBLE_EQ(g->PackageDef()->JSmin, -0.02);
  EXPECT_DOUBLE_EQ(g->FootprintDef()->Xmax, 0.50);  // 0.31 - 0.04 + sqrt(0.04 + 0.02) = 0.515 -> 0.50
}

// With "Use default values" unticked the goals given hold through every calculation, as in
// SOIC, and make the pads; the family word still follows the pitch and the height.
TEST(SOPGenerator, GivenGoalsHoldWithoutDefaults) {
  auto g = MakeSOP();
  auto pd = g->PackageDef();
  auto fd = g->FootprintDef();
  fd->CalculateFootprintValuesFromFillets = false;
  pd->JTmin = 0.7;
  pd->JHmin = 0.6;
  pd->JSmin = 0.1;
  g->Calculate();
  EXPECT_DOUBLE_EQ(pd->JTmin, 0.7);
  EXPECT_DOUBLE_EQ(pd->JHmin, 0.6);
  EXPECT_DOUBLE_EQ(pd->JSmin, 0.1);
  // The default 16-pin package: Z 9.97 + 1.4 + 0.675 = 12.045, G 8.83 - 1.2 - 1.403 = 6.227,
  // X 0.31 + 0.2 + 0.245 = 0.755 (the table's goals give 11.40, 6.80 and 0.60).
  EXPECT_DOUBLE_EQ(fd->Zmax, 12.05);
  EXPECT_DOUBLE_EQ(fd->Gmin, 6.25);
  EXPECT_DOUBLE_EQ(fd->Xmax, 0.75);
  EXPECT_DOUBLE_EQ(fd->Yref, 2.90);
  EXPECT_EQ(g->GetFootprintName(), "SOP127P1030X265-16N");
  // A density level chosen keeps them too; its letter still ends the name.
  pd->DensityLevel = 0;
  EXPECT_TRUE(g->ApplyDensityLevel(0));
  g->Calculate();
  EXPECT_DOUBLE_EQ(pd->JHmin, 0.6);
  EXPECT_EQ(g->GetFootprintName(), "SOP127P1030X265-16M");
  pd->DensityLevel = 1;
  pd->Pitch = 0.5;
  pd->Amax = 1.2;
  g->Calculate();
  EXPECT_EQ(g->NamePrefix, "TSSOP");
  EXPECT_EQ(g->GetFootprintName(), "TSSOP50P1030X120-16N");
  EXPECT_DOUBLE_EQ(pd->JTmin, 0.7);
  // Ticked again: the table's row for 0.5 mm.
  fd->CalculateFootprintValuesFromFillets = true;
  g->Calculate();
  EXPECT_DOUBLE_EQ(pd->JTmin, 0.34);
  EXPECT_DOUBLE_EQ(pd->JHmin, 0.44);
  EXPECT_DOUBLE_EQ(pd->JSmin, -0.02);
  EXPECT_EQ(g->NamePrefix, "TSSOP");
}

TEST(SOPGenerator, PitchReachesNameAndPadSpacing) {
  auto g = MakeSOP();
  g->PackageDef()->Pitch = 0.65;
  g->FootprintDef()->Pref = 0.65;
  g->Calculate();
  EXPECT_EQ(g->GetFootprintName().substr(0, 7), "SOP65P1");
  RecordingCanvas c;
  g->DrawFootprint(c);
  ASSERT_NE(c.PadNamed("2"), nullptr);
  EXPECT_FLOAT_EQ(c.PadNamed("2")->Y, -0.65f);
  EXPECT_NEAR(g->CentreY, -7 * 0.65f / 2, 1e-6);
}

TEST(SOPGenerator, StoresUnderItsOwnPrefix) {
  OptionsClient client;
  ClientScope scope(&client);
  {
    auto g = MakeSOP();
    g->PackageDef()->Pitch = 0.5;
    TFootprintGenerator::Free(std::move(g));
  }
  EXPECT_EQ((client.Options.Store[{"SOP Package Data", "Pitch"}]), "0.5");
  EXPECT_EQ(client.Options.Store.count({"SOIC Package Data", "Pitch"}), 0u);
  auto g = MakeSOP();
  EXPECT_EQ(g->PackageDef()->Pitch, 0.5);
}

namespace {
class FakePage : public TFamilyPage {
 public:
  explicit FakePage(int32_t Tag) : Tag_(Tag) {}
  TFrame* GetFrame() override { return reinterpret_cast<TFrame*>(&Tag_); }
  bool SaveToDefinition() override { return Tag_ >= 100; }
  bool LoadFromDefinition() override { return true; }
  void ShowPreview() override {}

 private:
  int32_t Tag_;
};
}  // namespace

TEST(SOPPages, OwnPackagePageThenSOICPages) {
  TFootprintGenerator_SOIC::SetPageFactory([](TFootprintGenerator&, int32_t i) { return std::make_unique<FakePage>(i); });
  TFootprintGenerator_SOP::SetPackagePageFactory(
      [](TFootprintGenerator&, int32_t i) { return std::make_unique<FakePage>(100 + i); });
  auto g = MakeSOP();
  g->CreatePages();
  TFrameInfo first, second;
  g->GetPageInfo(0, first);
  g->GetPageInfo(1, second);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(first.Frame), 100);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(second.Frame), 1);
  EXPECT_TRUE(g->ValidatePage(first.Frame));
  EXPECT_FALSE(g->ValidatePage(second.Frame));
  TFootprintGenerator_SOIC::SetPageFactory(nullptr);
  TFootprintGenerator_SOP::SetPackagePageFactory(nullptr);
}
