// Every family's footprint built into a new library through the host: the component's name,
// description, height and reference point, and what each family draws, from one table.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "DualRowTestSupport.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_MELFComponents.h"
#include "FootprintGenerator_MoldedComponents.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_PrecisionWireWound.h"
#include "FootprintGenerator_QFP.h"
#include "FootprintGenerator_SOICJ.h"
#include "FootprintGenerator_SOT143_343.h"
#include "FootprintGenerator_SOT223.h"
#include "FootprintGenerator_SOT23.h"
#include "FootprintGenerator_SOT89.h"

namespace {

using nlohmann::json;

// Sets a family's values before the calculation.
template <class G>
std::function<void(TFootprintGenerator&)> With(std::function<void(G&)> F) {
  // The cast assumes g really is a G; each table row pairs With<G> with CreateAs of the same
  // class. F is captured by value, so the returned function owns its own copy.
  return [F](TFootprintGenerator& g) { F(static_cast<G&>(g)); };
}

// One row per family: how to create and prepare the generator, and what the saved component must
// show.
struct LibraryCase {
  const char* Family;
  TFootprintGeneratorClass Create;
  const char* Prefix;  // the options prefix
  std::function<void(TFootprintGenerator&)> Setup;   // before the calculation
  std::function<void(TFootprintGenerator&)> Finish;  // after it, as a wizard's later page would
  const char* Name;
  const char* Description;  // nullptr: not checked
  double Height;
  // A NAN coordinate skips that check, e.g. PLCC checks only x.
  float RefX, RefY;
  // Only the kinds listed are counted and compared; kinds left out may appear any number of times,
  // and an empty map checks no counts.
  std::map<std::string, int> Kinds;              // primitives of these kinds, counted
  std::function<void(const json& Component)> More;  // what else the family checks
};

// The 64-lead package with a 5.0 to 5.5 mm exposed pad of the QFP tests.
void SmallQfp(TFootprintGenerator_QFP& g) {
  // 16 leads on each of four sides make 64 leads; with the exposed pad that is the 65 pads the QFP
  // row expects.
  auto* pk = g.PackageDef();
  pk->NEref = pk->NDref = 16;
  g.FootprintDef()->NEref = g.FootprintDef()->NDref = 16;
  // The comma operator chains the assignments into one statement.
  pk->Emin = pk->Dmin = 11.8, pk->Emax = pk->Dmax = 12.2;
  pk->E1min = pk->D1min = 9.9, pk->E1max = pk->D1max = 10.1;
  pk->Lmin = 0.45, pk->Lmax = 0.75, pk->Bmin = 0.17, pk->Bmax = 0.27;
  pk->Pitch = 0.5, pk->Amax = 1.2;
  pk->ThermalPadExists = true;
  pk->E2min = pk->D2min = 5.0, pk->E2max = pk->D2max = 5.5;
  g.FootprintDef()->Height = 1.2;
}

// Built once on the first call and reused after that; the prefixes are all distinct, so each case
// writes its own library file.
const std::vector<LibraryCase>& Cases() {
  static const std::vector<LibraryCase> cases = {
      {"BQFP", &TFootprintGenerator::CreateAs<TFootprintGenerator_BQFP>, "BQFP", nullptr, nullptr, "BQFP64P1346X1346X254-44M",
       nullptr, 2.54, 6.425f, -6.425f,
       // 4 inner lines, 4 corners of 5 segments, the bumper outline of 24, the courtyard's 4 + 2.
       {{"pad", 44}, {"track", 4 + 20 + 24 + 6}},
       [](const json& c) {
         // The bumper outline of the body has 25 points.
         for (const auto& p : c["primitives"])
           if (p["kind"] == "body") { EXPECT_EQ(p["outline"].size(), 25u); }
       }},
      {"CFP", &TFootprintGenerator::CreateAs<TFootprintGenerator_CFP>, "CFP", nullptr, nullptr, "CFP127P930X250-10N",
       "CFP, 10-Leads, Body 7.4x5.1mm (max), Pitch 1.27mm, IPC Medium Density", 2.5, 4.05f, -2.54f,
       {{"pad", 10}, {"body", 1}},
       [](const json& c) {
         for (const auto& p : c["primitives"])
           if (p["kind"] == "body") {
             EXPECT_EQ(p["layer"], 69);
             // The body carries the component height of 2.5 as its overall height.
             EXPECT_EQ(p["overallHeight"].get<int64_t>(), Units(2.5f));
             EXPECT_EQ(p["outline"].size(), 5u);
           }
       }},
      // A polarised 3216 capacitor: Cref 3.05 and Xmax 1.85 at level 1 put the reference point
      // at (1.525, -0.925); the gap leaves room for the mark inside the silkscreen lines.
      {"Chip", &TFootprintGenerator::CreateAs<TFootprintGenerator_Chip2PinSM>, "Chip2PinSM",
       With<TFootprintGenerator_Chip2PinSM>([](auto& g) {
         g.FootprintDef()->Polarity = "1";
         g.PackageDef()->Lmin = 3.0, g.PackageDef()->Lmax = 3.4;
         g.PackageDef()->Wmin = 1.4, g.PackageDef()->Wmax = 1.8;
         g.PackageDef()->Tmin = 0.3, g.PackageDef()->Tmax = 0.6;
         g.PackageDef()->Amax = 1.1;
         g.FootprintDef()->Height = 1.1;
       }),
       nullptr, "CAPCP3216X11N", "Chip Capacitor, 2-Leads, Body 3.2x1.6mm, IPC Medium Density", 1.1, 1.525f, -0.925f,
       {{"pad", 2}, {"body", 1}, {"fill", 1}}, nullptr},
      {"CQFP", &TFootprintGenerator::CreateAs<TFootprintGenerator_CQFP>, "CQFP", nullptr, nullptr, "CQFP64P3375X3375X310-148N",
       nullptr, 3.1, 16.25f, -16.25f, {{"pad", 148}}, nullptr},
      {"DPAK", &TFootprintGenerator::CreateAs<TFootprintGenerator_DPAK>, "TO", nullptr, nullptr, "TO228P970X238-3N",
       "D-PAK, 3-Pads, Body 6.2x6.7mm (max), IPC Medium Density", 2.38, 5.3f, -2.28f, {{"pad", 3}},
       [](const json& c) {
         // Pad names in file order: there is no pad "2", and the tab comes last as "4".
         std::vector<std::string> pads;
         for (const auto& p : c["primitives"])
           if (p["kind"] == "pad") pads.push_back(p["name"]);
         EXPECT_EQ(pads, (std::vector<std::string>{"1", "3", "4"}));
       }},
      {"MELF", &TFootprintGenerator::CreateAs<TFootprintGenerator_MELFComponents>, "MELF Component", nullptr, nullptr,
       "DIOMELF3516N", "MELF Diode, 2-Leads, Body 3.5x1.6mm, IPC Medium Density", 1.7, 1.625f, -0.925f,
       {{"fill", 2}}, nullptr},
      {"Molded", &TFootprintGenerator::CreateAs<TFootprintGenerator_MoldedComponents>, "Molded Component",
       With<TFootprintGenerator_MoldedComponents>([](auto& g) {
         g.FootprintDef()->CompSubType = 2;
         g.FootprintDef()->Polarity = "1";
       }),
       nullptr, "DIOM3216X18N", "Molded Diode, 2-Leads, Body 3.2x1.6mm, IPC Medium Density", 1.8, NAN, NAN,
       {{"pad", 2}, {"arc", 1}, {"fill", 1}}, nullptr},
      {"PLCC", &TFootprintGenerator::CreateAs<TFootprintGenerator_PLCCsq>, "PLCC", nullptr, nullptr, "PLCC127P990X990X457-20N",
       nullptr, 4.57, 4.25f, NAN, {{"pad", 20}}, nullptr},
      {"Precision Wire Wound", &TFootprintGenerator::CreateAs<TFootprintGenerator_PrecisionWireWound>,
       "Precision Wire Wound", nullptr, nullptr, "INDP2523X23N", nullptr, 2.29, 1.15f, NAN, {}, nullptr},
      {"QFP", &TFootprintGenerator::CreateAs<TFootprintGenerator_QFP>, "QFP", With<TFootprintGenerator_QFP>(SmallQfp), nullptr,
       "TSQFP50P1200X1200X120_HS-64N", nullptr, 1.2, 11.15f / 2, -11.15f / 2, {{"pad", 65}, {"via", 25}}, nullptr},
      {"SOJ", &TFootprintGenerator::CreateAs<TFootprintGenerator_SOICJ>, "SOJ", nullptr, nullptr, "SOJ127P870X356-20M",
       "SOJ, 20-Leads, Body 13.0x7.6mm (max), Pitch 1.27mm, IPC Low Density", 3.56, static_cast<float>(7.3 / 2), NAN,
       // three rectangles and the courtyard cross
       {{"pad", 20}, {"track", 4 * 3 + 2}, {"arc", 3}, {"body", 1}},
       [](const json& c) {
         for (const auto& p : c["primitives"])
           if (p["kind"] == "pad" && p["name"] == "20") {
             // Pad 20 sits on the x axis at 7.3, twice the reference x of 7.3 / 2, with its 0.7 by
             // 2.7 land turned through 90 degrees.
             EXPECT_EQ(p["x"].get<int64_t>(), Units(7.3f));
             EXPECT_EQ(p["y"].get<int64_t>(), 0);
             EXPECT_EQ(p["size"]["top"][0].get<int64_t>(), Units(0.7f));
             EXPECT_EQ(p["size"]["top"][1].get<int64_t>(), Units(2.7f));
             EXPECT_EQ(p["rotation"].get<double>(), 90.0);
           }
       }},
      {"SOT143/343", &TFootprintGenerator::CreateAs<TFootprintGenerator_SOT143_343>, "SOT143_343", nullptr, nullptr,
       // height and pitch as the package gives them (A 1.20, e 1.92), as in the name
       "SOT192P237X120-4N", nullptr, 1.2, 1.05f, -0.96f, {}, nullptr},
      {"SOT223", &TFootprintGenerator::CreateAs<TFootprintGenerator_SOT223>, "SOT223", nullptr, nullptr, "SOT230P700X180-4N",
       "SOT223, 4-Leads, Body 6.7x7.3mm (max), Pitch 2.30mm, IPC Medium Density", 1.8, 2.9f, -2.3f, {}, nullptr},
      {"SOT23", &TFootprintGenerator::CreateAs<TFootprintGenerator_SOT23>, "SOT23", nullptr,
       With<TFootprintGenerator_SOT23>([](auto& g) { g.FootprintDef()->Height = 1.1; }), "SOT95P245X110-3N", nullptr,
       1.1, static_cast<float>(1.85) / 2, -0.95f, {{"pad", 3}}, nullptr},
      {"SOT89", &TFootprintGenerator::CreateAs<TFootprintGenerator_SOT89>, "SOT89",
       With<TFootprintGenerator_SOT89>([](auto& g) { g.PackageDef()->A1min = 0.1; }), nullptr, "SOT89-150P409X160-3N", nullptr,
       1.6, 1.35f, -1.5f, {{"pad", 4}},
       [](const json& c) {
         for (const auto& p : c["primitives"])
           if (p["kind"] == "body") { EXPECT_EQ(p["standoffHeight"].get<int64_t>(), Units(0.1f)); }
       }},
  };
  return cases;
}

// The shared fixture supplies HostPtr, Dir and SaveAndRead.
class FamilyLibrary : public DualRowHostFixture {};

TEST_F(FamilyLibrary, EveryFamilyBuildsIntoANewLibrary) {
  // One PCB server serves every case in the loop.
  HostPtr->StartPcbServer();
  for (const LibraryCase& c : Cases()) {
    // Labels each failure with the family of the case that produced it.
    SCOPED_TRACE(c.Family);
    TFootprintGeneratorPtr g = c.Create(c.Prefix, nullptr, nullptr);
    // Set before anything else, so no value a case changes is written to the options store when g
    // is destroyed.
    g->SaveOnDestroy = false;
    if (c.Setup) c.Setup(*g);
    g->Calculate();
    if (c.Finish) c.Finish(*g);
    const std::string path = (Dir / (std::string(c.Prefix) + ".PcbLib")).string();
    g->CreateInNewLibrary(path);
    // The generator has already built the library; this saves the document and reads the saved
    // file back as JSON.
    const json lib = SaveAndRead(path);
    ASSERT_EQ(lib["components"].size(), 1u);
    const json& comp = lib["components"][0];
    EXPECT_EQ(comp["name"], c.Name);
    if (c.Description) { EXPECT_EQ(comp["description"], c.Description); }
    EXPECT_EQ(comp["height"].get<int64_t>(), Units(c.Height));
    if (!std::isnan(c.RefX)) { EXPECT_EQ(comp["referencePoint"][0].get<int64_t>(), Units(c.RefX)); }
    if (!std::isnan(c.RefY)) { EXPECT_EQ(comp["referencePoint"][1].get<int64_t>(), Units(c.RefY)); }
    std::map<std::string, int> kinds;
    // Counts every kind found; because operator[] creates missing entries as 0, a listed kind that
    // is absent compares as 0 rather than being skipped.
    for (const auto& p : comp["primitives"]) ++kinds[p["kind"].get<std::string>()];
    // The kind is streamed into the failure message, naming the count that differs.
    for (const auto& [kind, n] : c.Kinds) EXPECT_EQ(kinds[kind], n) << kind;
    // Runs the family's own checks on the same component.
    if (c.More) c.More(comp);
  }
}

}  // namespace
