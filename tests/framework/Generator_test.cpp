// The generator's life cycle against the host's options store.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "RT_PCBProcs.h"
#include "TestFamily.h"

namespace {

using Gen = TFootprintGenerator_Test;

// The test generator's hooks and counter are static. Resetting them around each test keeps one
// test's failure mode or free count from leaking into the next.
class GeneratorTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    Gen::FreeCount = 0;
    Gen::FailInCreate = false;
    Gen::OnCreateDefinitions = nullptr;
  }
  void TearDown() override {
    Gen::FailInCreate = false;
    Gen::OnCreateDefinitions = nullptr;
    HostFixture::TearDown();
  }
  // This is true whenever the key exists as raw text in the section, whatever its value.
  bool Stored(const std::string& Section, const std::string& Key) {
    return Options().ReadRaw("Patternsmith", Section, Key).has_value();
  }
};

// Stored false drawing switches are ignored at creation, and the layers, widths and pad shape come
// back at their starting values. The stored Height, by contrast, is loaded.
TEST_F(GeneratorTest, DrawingDefaultsReplaceWhatWasStored) {
  Options().WriteBoolean("Patternsmith", "TEST Footprint Data", "AssemblyEnabled", false);
  Options().WriteBoolean("Patternsmith", "TEST Footprint Data", "CourtyardEnabled", false);
  Options().WriteBoolean("Patternsmith", "TEST Footprint Data", "ComponentBodyEnabled", false);
  Options().WriteDouble("Patternsmith", "TEST Footprint Data", "Height", 2.25);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
  EXPECT_TRUE(g->GetAssemblyEnabled());
  EXPECT_TRUE(g->GetCourtyardEnabled());
  EXPECT_TRUE(g->GetComponentBodyEnabled());
  EXPECT_TRUE(g->GetSilkscreenEnabled());
  EXPECT_EQ(g->GetAssemblyLayer(), 69);
  EXPECT_EQ(g->GetCourtyardLayer(), 71);
  EXPECT_EQ(g->GetComponentBodyLayer(), 69);
  EXPECT_EQ(g->GetAssemblyLineWidth(), 0.1);
  EXPECT_EQ(g->GetCourtyardLineWidth(), 0.1);
  EXPECT_EQ(g->GetSilkscreenLineWidth(), 0.2);
  EXPECT_EQ(g->GetPadShape(), 1);
  EXPECT_EQ(g->FootprintDef().Height, 2.25);  // a stored key overrides the starting value
  EXPECT_TRUE(g->SaveOnDestroy);
  EXPECT_EQ(g->OptionsPrefix, "TEST");
  EXPECT_EQ(g->GetFootprintName(), "TEST4-N");
}

// Free saves on destruction, so the next generator reads back 4.4 and level 2, and its name ends
// in L. Booleans are stored as -1 for true, so AssemblyEnabled reads -1 and not the default 5.
TEST_F(GeneratorTest, ValuesSurviveFromOneGeneratorToTheNext) {
  {
    auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
    g->PackageDef().BodyWidth = 4.4;
    g->PackageDef().DensityLevel = 2;
    TFootprintGenerator::Free(std::move(g));
  }
  EXPECT_EQ(Gen::FreeCount, 1);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
  EXPECT_EQ(g->PackageDef().BodyWidth, 4.4);
  EXPECT_EQ(g->PackageDef().DensityLevel, 2);
  EXPECT_EQ(g->GetFootprintName(), "TEST4-L");
  EXPECT_EQ(Options().ReadInteger("Patternsmith", "TEST Footprint Data", "AssemblyEnabled", 5), -1);
}

// Destroying through the pointer runs the same path as Free, so FreeCount rises. With
// SaveOnDestroy off, neither section receives keys.
TEST_F(GeneratorTest, NothingIsWrittenWithoutSaveOnDestroy) {
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
  g->SaveOnDestroy = false;
  g->PackageDef().BodyWidth = 9;
  g.reset();  // the smart pointer's release is the same destruction
  EXPECT_EQ(Gen::FreeCount, 1);
  EXPECT_FALSE(Stored("TEST Package Data", "BodyWidth"));
  EXPECT_FALSE(Stored("TEST Footprint Data", "Height"));
}

// Stored levels outside 0..2 load as 1, so the name ends in N. The letter and text helpers send 9
// to N and to Medium as well.
TEST_F(GeneratorTest, DensityLevelOutsideTheThreeLevelsCountsAsNominal) {
  for (int stored : {-1, 3, 7, 1000}) {
    Options().WriteInteger("Patternsmith", "TEST Package Data", "DensityLevel", stored);
    auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
    g->SaveOnDestroy = false;
    EXPECT_EQ(g->PackageDef().DensityLevel, 1) << stored;
    EXPECT_EQ(g->GetFootprintName(), "TEST4-N");
  }
  EXPECT_EQ(DensityLevelLetter(0), "M");
  EXPECT_EQ(DensityLevelLetter(2), "L");
  EXPECT_EQ(DensityLevelText(0), "IPC Low Density");
  EXPECT_EQ(DensityLevelText(1), "IPC Medium Density");
  EXPECT_EQ(DensityLevelText(2), "IPC High Density");
  EXPECT_EQ(DensityLevelText(9), "IPC Medium Density");
  EXPECT_EQ(DensityLevelLetter(9), "N");
}

// The throw from CreateDefinitions leaves CreateGenerator, but FreeDefinitions still runs once.
// Nothing had been loaded, so nothing is saved.
TEST_F(GeneratorTest, FailureBeforeTheDefinitionsAreLoadedSavesNothing) {
  Gen::OnCreateDefinitions = [] { throw std::runtime_error("no memory for definitions"); };
  EXPECT_THROW(TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr), std::runtime_error);
  EXPECT_EQ(Gen::FreeCount, 1);  // FreeDefinitions frees what exists
  EXPECT_FALSE(Stored("TEST Package Data", "BodyWidth"));
}

// A failure after the definitions are loaded goes through ordinary destruction via the CreateAs
// pointer, which saves the section.
TEST_F(GeneratorTest, FailureInTheFamilySetUpEndsInTheNormalDestruction) {
  Gen::FailInCreate = true;
  TFootprintGeneratorClass cls = &TFootprintGenerator::CreateAs<Gen>;
  EXPECT_THROW(cls("TEST", nullptr, nullptr), std::runtime_error);
  EXPECT_EQ(Gen::FreeCount, 1);
  EXPECT_TRUE(Stored("TEST Package Data", "BodyWidth"));  // SaveOnDestroy was already set
}

// The base answers: GetPageInfo leaves info untouched, there are no pages, and GetNextPage returns
// n for any o. ValidatePage accepts null, LoadPage and ApplyDensityLevel return false, and there
// is no bitmap. The accessors return the owned definitions.
TEST_F(GeneratorTest, BaseOperationsKeepTheirNeutralAnswers) {
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
  g->SaveOnDestroy = false;
  TFrameInfo info;
  info.Title = "kept";
  info.Frame = reinterpret_cast<TFrame*>(&info);
  g->GetPageInfo(0, info);
  EXPECT_EQ(info.Title, "kept");
  EXPECT_EQ(info.Frame, reinterpret_cast<TFrame*>(&info));
  EXPECT_EQ(g->GetPageCount(), 0);
  for (auto [n, o] : {std::pair{3, 2}, {2, 3}, {0, 7}}) EXPECT_EQ(g->GetNextPage(n, o), n);
  EXPECT_TRUE(g->ValidatePage(nullptr));
  EXPECT_FALSE(g->LoadPage(nullptr));
  EXPECT_FALSE(g->ApplyDensityLevel(1));
  EXPECT_EQ(g->CreatePackageBitmap(), nullptr);
  EXPECT_EQ(g->GetPackageDefinition(), g->PackageDefinition.get());
  EXPECT_EQ(g->GetFootprintDefinition(), g->FootprintDefinition.get());
}

// With no host, the package starts at width 2.0 and level 1, and freeing with nothing to save to
// does not throw.
TEST(GeneratorWithoutHost, LoadsDefaultsAndSavesNothing) {
  SetClient(nullptr);
  auto g = TFootprintGenerator::CreateGenerator<TFootprintGenerator_Test>("TEST", nullptr, nullptr);
  EXPECT_EQ(g->PackageDef().BodyWidth, 2.0);
  EXPECT_EQ(g->PackageDef().DensityLevel, 1);
  EXPECT_NO_THROW(TFootprintGenerator::Free(std::move(g)));
}

// The stored millimetre digits are clamped into 3..5 (7 becomes 5, 0 becomes 3), and imperial
// stays at 3. With no client, metric falls back to 5.
TEST_F(GeneratorTest, MillimetreDigitsComeFromTheEditorOptions) {
  struct Case {
    int stored;
    int digits;
  } cases[] = {{7, 5}, {0, 3}, {4, 4}, {5, 5}};
  for (const auto& c : cases) {
    Options().WriteInteger("Kestrel", "SystemOptions", "FractionalDigits_mm", c.stored);
    InitPCBCoordUnits();
    EXPECT_EQ(GetFractionalDigits(eMetric), c.digits) << c.stored;
    EXPECT_EQ(GetFractionalDigits(eImperial), 3);
  }
  SetClient(nullptr);
  InitPCBCoordUnits();
  EXPECT_EQ(GetFractionalDigits(eMetric), 5);
}

}  // namespace

namespace {
// true and false are stored as "-1" and "0". 0.1 + 0.2 comes back bit for bit, and a text with
// commas and quotes comes back whole. The stored -7 is outside the three levels, so
// ReadDensityLevel gives 1.
TEST_F(GeneratorTest, OptionsSectionsRoundTripEveryType) {
  {
    TOptionsSectionWriter w("X Package Data");
    ASSERT_TRUE(w.HasStore());
    w.Write("D", 0.1 + 0.2);
    w.Write("I", int32_t{-7});
    w.Write("B", true);
    w.Write("F", false);
    w.Write("S", "1, 2 \"three\"");
  }
  EXPECT_EQ(*Options().ReadRaw("Patternsmith", "X Package Data", "B"), "-1");
  EXPECT_EQ(*Options().ReadRaw("Patternsmith", "X Package Data", "F"), "0");
  TOptionsSectionReader r("X Package Data");
  EXPECT_EQ(r.ReadDouble("D", 0), 0.1 + 0.2);
  EXPECT_EQ(r.ReadInteger("I", 0), -7);
  EXPECT_TRUE(r.ReadBoolean("B", false));
  EXPECT_FALSE(r.ReadBoolean("F", true));
  EXPECT_EQ(r.ReadString("S", ""), "1, 2 \"three\"");
  EXPECT_EQ(r.ReadDouble("Missing", 4.5), 4.5);
  double field = 9;
  r.Read("Missing", field);
  EXPECT_EQ(field, 9);  // a missing key keeps what the field held
  EXPECT_EQ(r.ReadDensityLevel("I"), 1);
}
}  // namespace

namespace {
// A snapshot reused save after save: each save replaces the last one whole, whatever the order
// or the set of keys, and the store beneath is never touched while it is open.
TEST_F(GeneratorTest, SnapshotHoldsExactlyTheLastSave) {
  TOptionsSnapshot S;
  EXPECT_TRUE(S.Empty());
  // Clear runs before the scope opens, so each save starts empty. Writers opened inside the scope
  // fill the snapshot, and the store stays untouched, as the raw read below shows.
  auto Save = [&](std::initializer_list<std::pair<const char*, double>> Values, const char* Text) {
    S.Clear();
    TOptionsSnapshotScope Scope(S);
    TOptionsSectionWriter w("Y Package Data");
    for (auto& [Key, V] : Values) w.Write(Key, V);
    TOptionsSectionWriter f("Y Footprint Data");
    f.Write("Name", std::string(Text));
  };
  Save({{"A", 1}, {"B", 2}, {"C", 3}}, "first");
  Save({{"A", 10}, {"C", 30}, {"D", 40}}, "second");  // one key less, one new, out of step
  EXPECT_FALSE(S.Empty());
  struct Case {
    const char* Key;
    double Expected;  // -1: absent
  };
  for (const Case& C : {Case{"A", 10}, Case{"B", -1}, Case{"C", 30}, Case{"D", 40}}) {
    const TOptionsSnapshot::TValue* V = S.Find("Y Package Data", C.Key);
    if (C.Expected < 0) {
      EXPECT_EQ(V, nullptr) << C.Key;
    } else {
      ASSERT_NE(V, nullptr) << C.Key;
      EXPECT_EQ(std::get<double>(*V), C.Expected) << C.Key;
    }
  }
  ASSERT_NE(S.Find("Y Footprint Data", "Name"), nullptr);
  EXPECT_EQ(std::get<std::string>(*S.Find("Y Footprint Data", "Name")), "second");
  EXPECT_EQ(S.Find("Y Other Data", "A"), nullptr);
  EXPECT_FALSE(Options().ReadRaw("Patternsmith", "Y Package Data", "A").has_value());
  {
    // Read back through a reader: the snapshot first, the store for the rest.
    TOptionsSnapshotScope Scope(S);
    // A comes from the snapshot as 10. B is in neither the snapshot nor the store, so the default
    // 5 is returned.
    TOptionsSectionReader r("Y Package Data");
    EXPECT_EQ(r.ReadDouble("A", 0), 10);
    EXPECT_EQ(r.ReadDouble("B", 5), 5);
  }
  // Clear empties the snapshot, so earlier keys are no longer found.
  S.Clear();
  EXPECT_TRUE(S.Empty());
  EXPECT_EQ(S.Find("Y Package Data", "A"), nullptr);
}
}  // namespace
