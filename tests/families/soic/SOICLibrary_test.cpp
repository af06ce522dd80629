// SOIC and SOP footprints built into library documents through the in-process host and the
// PCB editor, read back from the saved file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "FootprintGenerator_SOIC.h"
#include "FootprintGenerator_SOP.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace {

using json = nlohmann::json;

int64_t U(float mm) { return MMToCoord(static_cast<double>(mm)); }

class SOICLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-soic-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    Host = std::make_unique<pcbhost::Host>(o);
    SetClient(Host->Client());
    Host->StartPcbServer();
  }
  void TearDown() override {
    SetClient(nullptr);
    Host.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }

  // Builds into a new library file, saves it and returns the file's only component.
  json BuildAndRead(TFootprintGenerator& g, const std::string& file) {
    const std::string path = (Dir / file).string();
    g.CreateInNewLibrary(path);
    IPtr<IServerDocument> doc;
    OleCheck(Host->Client()->GetDocumentByPath(path, doc.put()));
    EXPECT_TRUE(doc);
    if (!doc) return {};
    OleCheck(Host->Client()->SaveDocument(doc.get()));
    std::ifstream in(path);
    auto j = json::parse(in);
    EXPECT_EQ(j["components"].size(), 1u);
    return j["components"][0];
  }

  static std::vector<json> Kind(const json& comp, const std::string& kind, int layer = -1) {
    std::vector<json> r;
    for (const auto& p : comp["primitives"])
      if (p["kind"] == kind && (layer < 0 || p["layer"] == layer)) r.push_back(p);
    return r;
  }

  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> Host;
};

TEST_F(SOICLibraryTest, DefaultSOICComponent) {
  auto g = CreateGenerator_SOIC("SOIC", nullptr, nullptr);
  g->Calculate();
  auto c = BuildAndRead(*g, "soic.PcbLib");
  EXPECT_EQ(c["name"], "SOIC127P1030X265-16N");
  EXPECT_EQ(c["description"], "SOIC, 16-Leads, Body 10.5x7.5mm (max), Pitch 1.27mm, IPC Medium Density");
  EXPECT_EQ(c["height"], MMToCoord(2.65));
  EXPECT_EQ(c["referencePoint"][0], U(4.55f));
  EXPECT_EQ(c["referencePoint"][1], U(-4.445f));
  EXPECT_EQ(c["primitives"].size(), 16u + 4 + 2 + 6 + 5 + 1);

  auto pads = Kind(c, "pad");
  ASSERT_EQ(pads.size(), 16u);
  const char* order[] = {"1", "2", "3", "4", "5", "6", "7", "8", "16", "15", "14", "13", "12", "11", "10", "9"};
  for (size_t i = 0; i < 16; ++i) {
    const auto& p = pads[i];
    EXPECT_EQ(p["name"], order[i]);
    EXPECT_EQ(p["layer"], 1);
    EXPECT_EQ(p["rotation"], 90.0);
    EXPECT_EQ(p["holeSize"], 0);
    EXPECT_EQ(p["shape"]["top"], 1);
    EXPECT_EQ(p["size"]["top"][0], U(0.6f));
    EXPECT_EQ(p["size"]["top"][1], U(2.3f));
  }
  EXPECT_EQ(pads[0]["x"], 0);
  EXPECT_EQ(pads[0]["y"], 0);
  EXPECT_EQ(pads[7]["y"], U(-7 * 1.27f));
  EXPECT_EQ(pads[8]["x"], U(9.1f));
  EXPECT_EQ(pads[8]["y"], 0);
  EXPECT_EQ(pads[15]["x"], U(9.1f));
  EXPECT_EQ(pads[15]["y"], U(-7 * 1.27f));

  EXPECT_EQ(Kind(c, "track", 33).size(), 4u);
  EXPECT_EQ(Kind(c, "arc", 33).size(), 2u);
  EXPECT_EQ(Kind(c, "track", 71).size(), 6u);  // courtyard and its cross
  EXPECT_EQ(Kind(c, "track", 69).size(), 4u);  // assembly outline
  EXPECT_EQ(Kind(c, "arc", 69).size(), 1u);
  auto courtyard = Kind(c, "track", 71);
  EXPECT_EQ(courtyard[0]["x1"], U(4.55f - 5.95f));
  EXPECT_EQ(courtyard[0]["width"], U(0.1f));
  auto body = Kind(c, "body");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0]["layer"], 69);
  EXPECT_EQ(body[0]["standoffHeight"], U(0.1f));
  EXPECT_EQ(body[0]["overallHeight"], U(2.65f));
  EXPECT_EQ(body[0]["outline"].size(), 5u);
  g->SaveOnDestroy = false;
}

TEST_F(SOICLibraryTest, ThermalPadRectangularWithVias) {
  auto g = TFootprintGenerator::CreateGenerator<TFootprintGenerator_SOIC>("SOIC", nullptr, nullptr);
  g->PackageDef()->ThermalPadExists = true;
  g->PackageDef()->E2max = 3.35;
  g->PackageDef()->D2max = 4.85;
  g->Calculate();
  auto c = BuildAndRead(*g, "hs.PcbLib");
  EXPECT_EQ(c["name"], "SOIC127P1030X265_HS-16N");
  auto pads = Kind(c, "pad");
  ASSERT_EQ(pads.size(), 17u);
  EXPECT_EQ(pads[16]["name"], "17");
  EXPECT_EQ(pads[16]["shape"]["top"], 2);
  EXPECT_EQ(pads[16]["size"]["top"][0], U(5.2f));
  EXPECT_EQ(pads[16]["size"]["top"][1], U(3.7f));
  auto vias = Kind(c, "via", 74);
  ASSERT_EQ(vias.size(), 12u);
  EXPECT_EQ(vias[0]["size"], U(0.66f));
  EXPECT_EQ(vias[0]["holeSize"], U(0.33f));
  g->SaveOnDestroy = false;
}

TEST_F(SOICLibraryTest, SOPComponent) {
  auto g = CreateGenerator_SOP("SOP", nullptr, nullptr);
  auto* sop = static_cast<TFootprintGenerator_SOP*>(g.get());
  auto pd = sop->PackageDef();
  pd->Pitch = 0.65;
  pd->Hmin = 6.2;
  pd->Hmax = 6.6;
  pd->Amax = 1.2;
  pd->Nref = 20;
  sop->FootprintDef()->Nref = 20;
  sop->FootprintDef()->Pref = 0.65;
  sop->FootprintDef()->Height = 1.2;
  g->Calculate();
  auto c = BuildAndRead(*g, "sop.PcbLib");
  EXPECT_EQ(c["name"], "TSOP65P640X120-20N");
  EXPECT_EQ(c["description"], "TSOP, 20-Leads, Body 10.5x7.5mm (max), Pitch 0.65mm, IPC Medium Density");
  EXPECT_EQ(c["height"], MMToCoord(1.2));
  auto pads = Kind(c, "pad");
  ASSERT_EQ(pads.size(), 20u);
  EXPECT_EQ(pads[1]["y"], U(-0.65f));
  g->SaveOnDestroy = false;
}

TEST_F(SOICLibraryTest, RefusedBuildLeavesTheLibraryAsItWas) {
  const std::string path = (Dir / "keep.PcbLib").string();
  auto g = CreateGenerator_SOIC("SOIC", nullptr, nullptr);
  g->Calculate();
  g->CreateInNewLibrary(path);
  auto* soic = static_cast<TFootprintGenerator_SOIC*>(g.get());
  soic->FootprintDef()->Nref = 50000;
  g->SetFootprintName("TOO-MANY");
  try {
    g->CreateInExistingLibrary(path);
    FAIL() << "no error";
  } catch (const EFootprintBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("50000 pads"), std::string::npos);
  }
  IPtr<IPCB_Library> lib;
  OleCheck(GetPCBServer()->GetLibraryByPath(path, lib.put()));
  ASSERT_TRUE(lib);
  int32_t n = 0;
  OleCheck(lib->GetComponentCount(&n));
  EXPECT_EQ(n, 1);
  IPtr<IPCB_LibComponent> none;
  OleCheck(lib->GetComponentByName("TOO-MANY", none.put()));
  EXPECT_FALSE(none);
  g->SaveOnDestroy = false;
}

TEST_F(SOICLibraryTest, ValuesSurviveInTheHostOptionsStore) {
  {
    auto g = CreateGenerator_SOIC("SOIC", nullptr, nullptr);
    auto* soic = static_cast<TFootprintGenerator_SOIC*>(g.get());
    soic->PackageDef()->Hmin = 6.0;
    soic->PackageDef()->Nref = 8;
    soic->FootprintDef()->CalculateCourtyard = false;
    TFootprintGenerator::Free(std::move(g));
  }
  Host->FlushOptions();
  EXPECT_EQ(Host->GetOptions().ReadDouble("Patternsmith", "SOIC Package Data", "Hmin", 0), 6.0);
  EXPECT_EQ(Host->GetOptions().ReadInteger("Patternsmith", "SOIC Package Data", "ThermalPadExists", 5), 0);
  EXPECT_EQ(Host->GetOptions().ReadInteger("Patternsmith", "SOIC Footprint Data", "CalculateCourtyard", 5), 0);
  auto g = CreateGenerator_SOIC("SOIC", nullptr, nullptr);
  auto* soic = static_cast<TFootprintGenerator_SOIC*>(g.get());
  EXPECT_EQ(soic->PackageDef()->Hmin, 6.0);
  EXPECT_EQ(soic->PackageDef()->Nref, 8);
  // A package's "Use calculated" boxes are stored but start ticked at each run.
  EXPECT_TRUE(soic->FootprintDef()->CalculateCourtyard);
  g->SaveOnDestroy = false;
}

}  // namespace
