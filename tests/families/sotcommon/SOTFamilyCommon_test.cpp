// What the transistor and two-terminal families share: flag keys and their stored order,
// the courtyard excess of a level, the page factory hook and the checked drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "DualRowTestSupport.h"
#include "SOTFamilyCommon.h"

namespace {

// A footprint definition that stores only its courtyard excess plus the shared calculation flags
// and drawing switches, all in the section that FootprintDataSection builds from the prefix. When
// the key is missing, Load falls back to 0.25, which is the level-1 value that
// CourtyardExcessOfLevel gives.
class TTestRecord : public TSOTFamilyFootprintDefinition {
 public:
  void Save(const std::string& Prefix) override {
    TOptionsSectionWriter w(FootprintDataSection(Prefix));
    w.WriteDouble("CYExess", Excess);
    WriteFlags(w);
    WriteEnabled(w);
  }
  void Load(const std::string& Prefix) override {
    TOptionsSectionReader r(FootprintDataSection(Prefix));
    Excess = r.ReadDouble("CYExess", 0.25);
    ReadFlags(r);
    ReadEnabled(r);
  }
  double Excess = 0;
};

// A minimal family. It owns a plain package definition and a TTestRecord, and names itself
// TESTFAMILY, so its options sections and its page factory are keyed on that word. Its drawing
// places one pad, the pin-1 dot and the assembly rectangle.
class TTestGenerator : public TSOTFamilyGenerator {
 public:
  void CreateDefinitions() override {
    PackageDefinition = std::make_unique<TPackageDefinition>();
    FootprintDefinition = std::make_unique<TTestRecord>();
  }
  // Resetting an empty unique_ptr does nothing, so this also works after a CreateDefinitions that
  // stopped halfway.
  void FreeDefinitions() override {
    PackageDefinition.reset();
    FootprintDefinition.reset();
  }
  void Create(const std::string& Prefix, IPtr<IExternalForm> P, TExternalFormComponent* C) override {
    // The base set-up runs first. Then two page entries are registered, so GetPageCount reports 2
    // and page 1 carries the FootprintValues description.
    TSOTFamilyGenerator::Create(Prefix, std::move(P), C);
    SetPageEntries({{"One", SOTPageText::PackageValues}, {"Two", SOTPageText::FootprintValues}});
  }
  std::string FamilyWord() const override { return "TESTFAMILY"; }
  void DrawFootprint(TFootprintCanvas& Canvas) override {
    // The centre must be set before the rectangle is placed around it. Size feeds both pad
    // dimensions, and the build test raises it to 1e9 to push the pad out of the board's range.
    CentreX = 1, CentreY = -1;
    Canvas.Pad(2, 1, 0, 0, Size, Size, 90, "1", 0);
    PlacePin1Dot(Canvas, 0, 1);
    // This rectangle is 2 wide and 4 high around (1, -1). Its corners are (1-1, -1+2) = (0, 1) and
    // (1+1, -1-2) = (2, -3), as the drawing test expects.
    PlaceAssemblyRectangle(Canvas, GetAssemblyLayer(), CentreX, CentreY, 2, 4, 0.1f);
  }
  // This returns a reference into the record, so ApplyCourtyardExcess writes straight into
  // TTestRecord::Excess. The cast relies on CreateDefinitions having made a TTestRecord.
  double& CourtyardExcessField() override { return static_cast<TTestRecord*>(FootprintDefinition.get())->Excess; }
  // The built library reports this height for the component, compared there as Units(1.5).
  double ComponentHeight() const override { return 1.5; }
  float Size = 1;

 protected:
  friend class TFootprintGenerator;
  // The constructor is protected and TFootprintGenerator is a friend, so instances come only from
  // CreateGenerator.
  TTestGenerator() = default;
};

TFootprintGeneratorPtrOf<TTestGenerator> Fresh() {
  // Any client is cleared first, so the generator is built without a host's options store.
  SetClient(nullptr);
  return TFootprintGenerator::CreateGenerator<TTestGenerator>("TESTFAMILY", nullptr, nullptr);
}

// Positions 9 and 10 of the stored order hold the name-and-description flag and the footprint
// flag. A new record has every flag set. Flag hands back a reference to the named field, so
// writing false through it clears CalculateCourtyard.
TEST(SOTFamilyCommon, FlagKeysAndOrder) {
  EXPECT_STREQ(CalcFlagKey(TCalcFlag::Assembly), "CalculateAssembly");
  EXPECT_STREQ(CalcFlagKey(TCalcFlag::FootprintNameAndDescription), "CalculateFootprintNameAndDescription");
  EXPECT_STREQ(CalcFlagKey(StandardCalcFlagOrder[9]), "CalculateFootprintNameAndDescription");
  EXPECT_STREQ(CalcFlagKey(StandardCalcFlagOrder[10]), "CalculateFootprint");
  TTestRecord r;
  for (TCalcFlag f : StandardCalcFlagOrder) EXPECT_TRUE(r.Flag(f)) << CalcFlagKey(f);
  r.Flag(TCalcFlag::Courtyard) = false;
  EXPECT_FALSE(r.CalculateCourtyard);
  EXPECT_TRUE(r.DensitySuffix.empty());
}

// Levels 0, 1 and 2 give 0.5, 0.25 and 0.1. Any other level returns false and leaves the output as
// it was (e stays 9). That is why ApplyCourtyardExcess(3) keeps the 0.1 set by level 2.
TEST(SOTFamilyCommon, CourtyardExcessOfLevel) {
  const double want[] = {0.5, 0.25, 0.1};
  for (int lv = 0; lv < 3; ++lv) {
    double e = 9;
    EXPECT_TRUE(CourtyardExcessOfLevel(lv, e));
    EXPECT_EQ(e, want[lv]);
  }
  for (int lv : {-1, 3, 100}) {
    double e = 9;
    EXPECT_FALSE(CourtyardExcessOfLevel(lv, e));
    EXPECT_EQ(e, 9);
  }
  auto g = Fresh();
  g->ApplyCourtyardExcess(2);
  EXPECT_EQ(g->CourtyardExcessField(), 0.1);
  g->ApplyCourtyardExcess(3);
  EXPECT_EQ(g->CourtyardExcessField(), 0.1);
}

TEST(SOTFamilyCommon, PagesComeFromTheRegisteredFactory) {
  auto g = Fresh();
  EXPECT_EQ(g->NamePrefix, "TESTFAMILY");
  EXPECT_EQ(g->GetPageCount(), 2);
  g->CreatePages();  // no factory: titles only
  EXPECT_FALSE(g->Pages.HasPages());
  TFrameInfo info;
  g->GetPageInfo(1, info);
  EXPECT_EQ(info.Description,
            "The footprint values can now be inferred from the package dimensions. \n\rYou can review and modify them here.");
  int made = 0;
  // Once a factory is registered under the family word, CreatePages calls it once per page entry,
  // which makes two calls here. Registering nullptr removes it, and other family words never see
  // it.
  SetFamilyPageFactory("TESTFAMILY", [&](TFootprintGenerator&, int32_t) -> std::unique_ptr<TFamilyPage> {
    ++made;
    return nullptr;
  });
  g->CreatePages();
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(static_cast<bool>(FamilyPageFactory("OTHER")));
  SetFamilyPageFactory("TESTFAMILY", nullptr);
  EXPECT_FALSE(static_cast<bool>(FamilyPageFactory("TESTFAMILY")));
  EXPECT_EQ(g->CreatePackageBitmap(), nullptr);
}

TEST(SOTFamilyCommon, DotAndAssemblyRectangle) {
  auto g = Fresh();
  TRecordingCanvas c;
  g->DrawFootprint(c);
  EXPECT_EQ(c.Kinds(), "pad arc rect");
  const auto dot = c.Of("arc")[0];
  EXPECT_EQ(dot.Layer, 33);
  EXPECT_EQ(dot.Radius, 0.125f);
  EXPECT_EQ(dot.Width, 0.25f);
  const auto r = c.Of("rect")[0];
  EXPECT_EQ(r.X, 0.0f);
  EXPECT_EQ(r.Y, 1.0f);
  EXPECT_EQ(r.X2, 2.0f);
  EXPECT_EQ(r.Y2, -3.0f);
}

class SOTCommonHost : public DualRowHostFixture {};

// The first generator is freed with its default saving, so every flag is written, including
// CalculateFootprint as "0". The raw writes then plant an odd flag value and a switched-off
// assembly drawing before the second creation.
TEST_F(SOTCommonHost, FlagsStoredInOrderAndMissingOnesReadTrue) {
  {
    auto g = TFootprintGenerator::CreateGenerator<TTestGenerator>("TESTFAMILY", nullptr, nullptr);
    static_cast<TTestRecord*>(g->FootprintDefinition.get())->CalculateFootprint = false;
    TFootprintGenerator::Free(std::move(g));
  }
  for (TCalcFlag f : StandardCalcFlagOrder) EXPECT_TRUE(Stored("TESTFAMILY Footprint Data", CalcFlagKey(f)));
  Options().WriteRaw("Patternsmith", "TESTFAMILY Footprint Data", "CalculateSilkscreen", "5");
  Options().WriteRaw("Patternsmith", "TESTFAMILY Footprint Data", "AssemblyEnabled", "0");
  auto g = TFootprintGenerator::CreateGenerator<TTestGenerator>("TESTFAMILY", nullptr, nullptr);
  // Without this, the second generator's destruction would rewrite the section read back below.
  g->SaveOnDestroy = false;
  const auto* r = static_cast<TTestRecord*>(g->FootprintDefinition.get());
  EXPECT_EQ(Options().ReadRaw("Patternsmith", "TESTFAMILY Footprint Data", "CalculateFootprint"), "0");
  // A package's "Use calculated" boxes start ticked at each run.
  EXPECT_TRUE(r->CalculateFootprint);
  EXPECT_TRUE(r->CalculateSilkscreen);
  EXPECT_TRUE(g->GetAssemblyEnabled());  // creation switches the drawings on again
}

// The oversized pad makes CreateInNewLibrary throw, and the library afterwards holds no BIG
// component. The second build, with Size back to 1, adds SMALL exactly once.
TEST_F(SOTCommonHost, BuildIsRefusedBeforeDrawingWhenOutOfRange) {
  HostPtr->StartPcbServer();
  auto g = TFootprintGenerator::CreateGenerator<TTestGenerator>("TESTFAMILY", nullptr, nullptr);
  g->SaveOnDestroy = false;
  g->SetFootprintName("BIG");
  g->Size = 1e9f;
  const std::string path = (Dir / "big.PcbLib").string();
  EXPECT_THROW(g->CreateInNewLibrary(path), EFootprintBuildError);
  g->Size = 1;
  g->SetFootprintName("SMALL");
  g->CreateInNewLibrary(path);
  auto lib = SaveAndRead(path);
  std::vector<std::string> names;
  for (const auto& c : lib["components"]) {
    names.push_back(c["name"]);
    if (c["name"] == "SMALL") { EXPECT_EQ(c["height"].get<int64_t>(), Units(1.5)); }
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "BIG"), 0) << names.size();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SMALL"), 1);
}

}  // namespace
