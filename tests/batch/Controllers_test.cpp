// The SOIC and SOP controllers: columns, presets, batch defaults, density and fillet group.
#include <gtest/gtest.h>

#include "FootprintGenerator_SOIC.h"
#include "GeneratorControllerFactory.h"
#include "GeneratorController_SOIC.h"

namespace {

// Builds a single package row, numbered 1, holding every column the SOIC reader requires: 8 pins,
// density "N", no absent pins and no thermal pad. The tests change copies of it through With and
// Without.
TPackage SoicRow() {
  TPackage P(1);
  const std::pair<const char*, const char*> Fields[] = {
      {"Hmin", "5.8"},  {"Hmax", "6.2"},  {"Bmin", "0.31"}, {"Bmax", "0.51"},        {"Lmin", "0.4"},
      {"Lmax", "1.27"}, {"Emax", "4.0"},  {"Dmax", "5.0"},  {"Amax", "1.75"},        {"A1min", "0.1"},
      {"PinCount", "8"}, {"DensityLevel", "N"}, {"AbsentPins", ""}, {"ThermalPadExists", "False"}};
  for (const auto& [N, V] : Fields) P.AddField(N, V);
  return P;
}

// Takes the row by value and returns the changed copy, so calls can nest, as in With(With(Row,
// ...), ...), without touching the caller's row. A name that is not there yet is added as a new
// column.
TPackage With(TPackage P, const std::string& Name, const std::string& Value) {
  P.Fields[Name] = Value;
  return P;
}

// Returns a copy without the column; erasing a name the row lacks leaves the copy as it was.
TPackage Without(TPackage P, const std::string& Name) {
  P.Fields.erase(Name);
  return P;
}

// Holds what one ReadPackage call leaves behind: its result, every message text in order, copies
// of the generator's package and footprint definitions, and the absent pin list.
struct Read {
  bool Ok;
  std::vector<std::string> Texts;
  TSOICPackageDefinition Package;
  TSOICFootprintDefinition Footprint;
  std::vector<std::string> Absent;
};

// Each call gets its own message manager and controller, so Texts holds only this row's messages.
// EXPECT_TRUE does not stop the function, so a null controller would be dereferenced on the next
// line; the tests pass only the SOIC and SOP types here.
Read ReadWith(const char* Type, const TPackage& Row) {
  TMessageManager M;
  auto C = CreateGeneratorController(M, Type);
  EXPECT_TRUE(C);
  C->Generator->SaveOnDestroy = false;
  // Values a row does not set start from the ones a batch must not keep.
  auto& G = static_cast<TFootprintGenerator_SOIC&>(*C->Generator);
  // These three values are preset to the opposite of what the tests expect afterwards. A passing
  // check therefore shows that ReadPackage set the value itself rather than leaving what was
  // there.
  G.FootprintDef()->CalculateSilkscreen = false;
  G.FootprintDef()->AssemblyEnabled = false;
  G.PackageDef()->Pitch = 0.5;
  Read R;
  // The messages are gathered whether or not the read succeeds, so failed reads can be checked by
  // their texts.
  R.Ok = C->ReadPackage(M, Row);
  for (const auto& I : M.Items) R.Texts.push_back(I.Text);
  R.Package = *G.PackageDef();
  R.Footprint = *G.FootprintDef();
  R.Absent = G.AbsentPinList.Items();
  return R;
}

TEST(SoicController, ReadsTheRowAndSetsBatchDefaults) {
  Read R = ReadWith("soic", With(SoicRow(), "Pitch", "0.65"));
  ASSERT_TRUE(R.Ok);
  EXPECT_EQ(R.Texts.size(), 1u);  // the pitch column not read, said (SoicController.APitchColumnIsNotRead)
  EXPECT_EQ(R.Package.Hmin, 5.8);
  EXPECT_EQ(R.Package.Nref, 8);
  // The row's 0.65 is ignored: the SOIC package and footprint both get 1.27. The one message
  // counted above is the warning about that ignored column.
  EXPECT_EQ(R.Package.Pitch, 1.27);  // SOIC has no pitch column
  EXPECT_EQ(R.Footprint.Pref, 1.27);
  EXPECT_EQ(R.Footprint.Nref, 8);
  EXPECT_EQ(R.Footprint.Height, 1.75);
  EXPECT_TRUE(R.Footprint.CalculateSilkscreen);
  EXPECT_TRUE(R.Footprint.CalculateFootprintValuesFromFillets);
  EXPECT_TRUE(R.Footprint.AssemblyEnabled);
  // Density letter "N" gives level 1.
  EXPECT_EQ(R.Package.DensityLevel, 1);
  EXPECT_TRUE(R.Absent.empty());

  // SOP reads its pitch from the row. Without a Pitch column the read fails with exactly one
  // error, and that message names the column.
  R = ReadWith("SOP", With(SoicRow(), "Pitch", "0.65"));
  ASSERT_TRUE(R.Ok);
  EXPECT_EQ(R.Package.Pitch, 0.65);
  EXPECT_EQ(R.Footprint.Pref, 0.65);
  R = ReadWith("SOP", SoicRow());
  EXPECT_FALSE(R.Ok);
  EXPECT_EQ(R.Texts, (std::vector<std::string>{"Error: Field \"Pitch\" not found"}));
}

// SOIC reads no pitch: a "Pitch" column that would have given another footprint is warned
// about on its row, which is built at 1.27 mm; one that would not (1.27, blank, no number) is not.
TEST(SoicController, APitchColumnIsNotRead) {
  const std::string Warned = "Warning: Value \"0.65\" in field \"Pitch\" is not used: SOIC is 1.27 mm by definition "
                             "(package type \"SOP\" takes other pitches); the footprint is built at 1.27 mm";
  // "1.270" equals 1.27 as a number, so it is not warned of. A blank value or one that is not a
  // number is not warned of either; each case still builds at 1.27 and still succeeds.
  const std::pair<const char*, std::string> Cases[] = {
      {"0.65", Warned}, {"1.27", ""}, {"1.270", ""}, {"", ""}, {"abc", ""}};
  for (const auto& [Pitch, Said] : Cases) {
    Read R = ReadWith("SOIC", With(SoicRow(), "Pitch", Pitch));
    EXPECT_TRUE(R.Ok) << Pitch;
    EXPECT_EQ(R.Package.Pitch, 1.27) << Pitch;
    EXPECT_EQ(R.Texts, Said.empty() ? std::vector<std::string>{} : std::vector<std::string>{Said}) << Pitch;
  }
}

TEST(SoicController, DensityLevelText) {
  // The letters M, N and L map to 0, 1 and 2 in any letter case. Any other text, including " N"
  // with a leading space and the empty string, gives 1 and still succeeds. Only a missing column
  // fails, as the check after the loop shows.
  const std::pair<const char*, int32_t> Cases[] = {{"M", 0}, {"n", 1}, {"l", 2}, {"X", 1}, {" N", 1}, {"", 1}};
  for (const auto& [Text, Level] : Cases) {
    Read R = ReadWith("SOIC", With(SoicRow(), "DensityLevel", Text));
    EXPECT_TRUE(R.Ok) << Text;
    EXPECT_EQ(R.Package.DensityLevel, Level) << Text;
  }
  Read R = ReadWith("SOIC", Without(SoicRow(), "DensityLevel"));
  EXPECT_FALSE(R.Ok);
  EXPECT_EQ(R.Texts, (std::vector<std::string>{"Error: Field \"DensityLevel\" not found"}));
}

TEST(SoicController, ThermalPadGroupAndAbsentPins) {
  // "TRUE" turns the thermal pad on, which needs columns the base row lacks. The read fails with 4
  // messages, the first about D2min. The absent pins "3,5" are still split into "3" and "5" on the
  // way.
  Read R = ReadWith("SOIC", With(With(SoicRow(), "ThermalPadExists", "TRUE"), "AbsentPins", "3,5"));
  EXPECT_FALSE(R.Ok);
  EXPECT_EQ(R.Texts.front(), "Error: Field \"D2min\" not found");
  EXPECT_EQ(R.Texts.size(), 4u);
  EXPECT_EQ(R.Absent, (std::vector<std::string>{"3", "5"}));
  // Anything but True needs no thermal-pad columns.
  R = ReadWith("SOIC", With(SoicRow(), "ThermalPadExists", "1"));
  EXPECT_TRUE(R.Ok);
  EXPECT_FALSE(R.Package.ThermalPadExists);
  R = ReadWith("SOIC", Without(SoicRow(), "ThermalPadExists"));
  EXPECT_FALSE(R.Ok);
  EXPECT_FALSE(R.Package.ThermalPadExists);
}

TEST(SoicController, FilletGroup) {
  // With all three fillet columns present and valid, their values are used as given, so footprint
  // values are not calculated from fillets.
  TPackage All = With(With(With(SoicRow(), "JTmin", "0.5"), "JHmin", "0.4"), "JSmin", "0.03");
  Read R = ReadWith("SOIC", All);
  EXPECT_TRUE(R.Ok);
  EXPECT_TRUE(R.Texts.empty());
  EXPECT_EQ(R.Package.JTmin, 0.5);
  EXPECT_EQ(R.Package.JSmin, 0.03);
  EXPECT_FALSE(R.Footprint.CalculateFootprintValuesFromFillets);

  // With one of the three missing, the other two are not used. One warning is given, and the
  // fillets are calculated instead.
  R = ReadWith("SOIC", Without(All, "JSmin"));
  EXPECT_TRUE(R.Ok);
  EXPECT_EQ(R.Texts, (std::vector<std::string>{"Warning: One or more Solder Fillet value fields don't exist.  Using "
                                               "calculated Solder Fillet values."}));
  EXPECT_TRUE(R.Footprint.CalculateFootprintValuesFromFillets);

  // An unreadable fillet value is an error message, yet the read still succeeds. The warning
  // follows the error, and calculation takes over.
  R = ReadWith("SOIC", With(All, "JHmin", "abc"));
  EXPECT_TRUE(R.Ok);
  EXPECT_EQ(R.Texts, (std::vector<std::string>{
                         "Error: Invalid quantity \"abc\" in Real field \"JHmin\"",
                         "Warning: Has one or more invalid Solder Fillet values.  Using calculated Solder Fillet values."}));
  EXPECT_TRUE(R.Footprint.CalculateFootprintValuesFromFillets);
}

// Type names match in any letter case but are not trimmed. An unknown name returns null and adds
// one fatal message quoting the name in upper case, with any inner spaces kept. SOP has index 2,
// and a new generator starts with SaveOnDestroy on, so it is turned off here before the controller
// is destroyed.
TEST(ControllerRegistry, NamesWithoutCaseAndUnknownTypes) {
  TMessageManager M;
  EXPECT_TRUE(CreateGeneratorController(M, "Soic"));
  EXPECT_EQ(CreateGeneratorController(M, " SOIC"), nullptr);
  EXPECT_EQ(CreateGeneratorController(M, "molded  component"), nullptr);
  ASSERT_EQ(M.Count(), 2);
  EXPECT_EQ(M.GetItem(0)->Text, "Fatal Error: Unsupported package type \" SOIC\"");
  EXPECT_EQ(M.GetItem(1)->Text, "Fatal Error: Unsupported package type \"MOLDED  COMPONENT\"");
  EXPECT_EQ(M.GetItem(1)->Code, bmcUnsupportedPackageType);
  auto C = CreateGeneratorController(M, "SOP");
  EXPECT_EQ(C->PackageTypeIndex(), 2);
  EXPECT_TRUE(C->Generator->SaveOnDestroy);
  C->Generator->SaveOnDestroy = false;
}

}  // namespace
