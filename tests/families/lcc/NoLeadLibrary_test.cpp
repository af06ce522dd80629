// QFN and LCC footprints built into library documents through the in-process host and the
// PCB editor, read back from the saved file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_QFN.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"
#include "pcbhost/Host.h"

namespace {

using json = nlohmann::json;

int64_t U(float mm) { return MMToCoord(static_cast<double>(mm)); }

// Fixture giving each test its own temporary directory and an in-process host whose home lies
// under it; the host is set as the client and its PCB server is started before the test body runs.
class NoLeadLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable string,
    // and Dir is copied from it only after the call has succeeded.
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-nolead-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    Host = std::make_unique<pcbhost::Host>(o);
    SetClient(Host->Client());
    Host->StartPcbServer();
  }
  void TearDown() override {
    // The client is cleared before the host is destroyed, so no registered client outlives the
    // Host object it came from.
    SetClient(nullptr);
    Host.reset();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of TearDown.
    std::filesystem::remove_all(Dir, ec);
  }

  // Builds the footprint into a new library at Dir/file, looks the document up by that path and
  // saves it, then parses the saved file as JSON. It returns the file's only component, or an
  // empty json when no document was found.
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

  // Collects the primitives of one kind; a layer of -1 (the default) matches every layer, e.g.
  // Kind(c, "body") counts bodies on any layer.
  static std::vector<json> Kind(const json& comp, const std::string& kind, int layer = -1) {
    std::vector<json> r;
    for (const auto& p : comp["primitives"])
      if (p["kind"] == kind && (layer < 0 || p["layer"] == layer)) r.push_back(p);
    return r;
  }

  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> Host;
};

TEST_F(NoLeadLibraryTest, QFNWithThermalLandAndPinOneText) {
  auto g = TFootprintGenerator::CreateGenerator<TFootprintGenerator_QFN>("QFN", nullptr, nullptr);
  // Four leads a side on both the package and the footprint give 16 leads; with the thermal land
  // that makes the 17 pads expected on layer 1.
  g->PackageDef()->NEref = 4;
  g->FootprintDef()->NEref = 4;
  g->FootprintDef()->Pin1 = "C1";
  g->Calculate();
  auto c = BuildAndRead(*g, "qfn.PcbLib");
  EXPECT_EQ(c["name"], "QFN50P400X400X80-16N");
  EXPECT_EQ(c["height"], MMToCoord(0.8));  // A, as the name gives it
  EXPECT_EQ(c["referencePoint"][0], U(1.875f));
  EXPECT_EQ(c["referencePoint"][1], U(-1.875f));
  auto pads = Kind(c, "pad", 1);
  ASSERT_EQ(pads.size(), 17u);
  // The thermal land comes last in the file, after the 16 lead pads, and is named "17".
  EXPECT_EQ(pads[16]["name"], "17");
  EXPECT_EQ(pads[16]["shape"]["top"], 2);
  EXPECT_EQ(Kind(c, "via", 74).size(), 4u);
  EXPECT_EQ(Kind(c, "text", 33).size(), 1u);
  EXPECT_EQ(Kind(c, "track", 33).size(), 8u);  // four corner marks of two lines
  EXPECT_EQ(Kind(c, "body").size(), 1u);
  // Turned off so g's destruction does not write these changed values to the options store.
  g->SaveOnDestroy = false;
}

TEST_F(NoLeadLibraryTest, LCCComponent) {
  auto g = TFootprintGenerator::CreateGenerator<TFootprintGenerator_LeadlessCC>("LCC", nullptr, nullptr);
  g->Calculate();
  auto c = BuildAndRead(*g, "lcc.PcbLib");
  EXPECT_EQ(c["name"], "LCC127P889X889X254-20N");
  EXPECT_EQ(c["description"], "LCC, 20-Pins, Body 9.1x9.1mm (max), Pitch 1.27mm, IPC Medium Density");
  EXPECT_EQ(c["height"], MMToCoord(2.54));
  EXPECT_EQ(c["referencePoint"][0], U(4.15f));
  auto pads = Kind(c, "pad", 1);
  ASSERT_EQ(pads.size(), 20u);
  // The first pad written to the file is named "4", not "1".
  EXPECT_EQ(pads[0]["name"], "4");
  EXPECT_EQ(Kind(c, "track", 33).size(), 9u);
  EXPECT_EQ(Kind(c, "track", 69).size(), 5u);  // the chamfered assembly outline
  EXPECT_EQ(Kind(c, "track", 71).size(), 6u);
  auto body = Kind(c, "body");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0]["outline"].size(), 6u);
  g->SaveOnDestroy = false;
}

}  // namespace
