// The drawing primitives as the PCB editor stores them: order, geometry, board units.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "PCBProcs.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"

namespace {

using nlohmann::json;

// Each test calls Draw, which needs the PCB server that SetUp starts. Tracks then reduces the
// saved primitives to track end points in board units.
class PrimitivesTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Runs after the base SetUp. GetPCBServer, called in Draw and in the tests, needs the server
    // started here.
    HostPtr->StartPcbServer();
  }
  // Draws into a component "P" of a library file, saves it and returns the component's JSON.
  json Draw(const std::function<void(const IPtr<IPCB_LibComponent>&)>& draw, const std::string& file = "p.PcbLib",
            std::function<void(const IPtr<IPCB_Library>&)> after = nullptr) {
    // Each file sits in the fixture's Dir. Tests that pass their own name can prepare that file
    // before Draw opens it.
    const std::string path = (Dir / file).string();
    IPtr<IServerDocument> doc;
    OleCheck(Client()->OpenDocument("PCBLIB", path, doc.put()));
    IPtr<IPCB_Library> lib;
    // The library is looked up by the same path the document was opened with, so it is the library
    // of that open document.
    OleCheck(GetPCBServer()->GetLibraryByPath(path, lib.put()));
    auto c = NewLibraryComponent(lib, "P");
    // Begin and End enclose the drawing callback. The after callback runs once End is done and
    // before the save, so its changes, such as a reference point, reach the file.
    BeginLibraryComponent();
    draw(c);
    EndLibraryComponent();
    if (after) after(lib);
    OleCheck(Client()->SaveDocument(doc.get()));
    // The checks run on the JSON the editor wrote to disk, not on the objects held in memory.
    std::ifstream in(path);
    json j = json::parse(in);
    // Only the first component named P is returned. If none was saved, the test is marked failed
    // and a null json is returned.
    for (const auto& comp : j["components"])
      if (comp["name"] == "P") return comp;
    ADD_FAILURE() << "component P not saved";
    return {};
  }
  // Only primitives of kind track are kept, in file order, as {x1, y1, x2, y2}. Other kinds are
  // skipped, so indexes here can differ from indexes into primitives.
  static std::vector<std::array<int64_t, 4>> Tracks(const json& comp) {
    std::vector<std::array<int64_t, 4>> t;
    for (const auto& p : comp["primitives"])
      if (p["kind"] == "track") t.push_back({p["x1"], p["y1"], p["x2"], p["y2"]});
    return t;
  }
};

// Board units per millimetre: a coordinate of 1 mm is stored as 393701.
constexpr int64_t MM = 393701;  // 1 mm
// Half of MM with the .5 dropped: 393701 / 2 = 196850.5, and the tests expect 196850.
constexpr int64_t HALF = 196850;  // 0.5 mm

TEST_F(PrimitivesTest, TextSplitsOnlyAtBackslashN) {
  auto c = Draw([](auto& c) {
    // The text holds a backslash followed by n, two characters. It becomes two text primitives,
    // TOP and BOTTOM.
    PlacePcbText(c, "TOP\\nBOTTOM", 33, 1, 2, 0.1f, 1);
    PlacePcbText(c, "ONE\nLINE", 33, 0, 0, 0.1f, 1);
    // An empty text places nothing. That is why three calls give exactly three primitives: the
    // first call gives two and this one gives none.
    PlacePcbText(c, "", 33, 0, 0, 0.1f, 1);
  });
  const auto& p = c["primitives"];
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0]["text"], "TOP");
  EXPECT_EQ(p[1]["text"], "BOTTOM");
  EXPECT_EQ(p[0]["y"], 2 * MM);
  // BOTTOM sits 2.15 mm below TOP, at 2 - 2.15 = -0.15 mm. The difference is computed in long
  // double and narrowed to float before conversion.
  EXPECT_EQ(p[1]["y"], MMToCoord(static_cast<float>(2 - 2.15L)));
  EXPECT_EQ(p[1]["x"], MM);
  EXPECT_EQ(p[0]["height"], MM);
  // A real newline character does not split the text. It is kept inside one primitive.
  EXPECT_EQ(p[2]["text"], "ONE\nLINE");
}

TEST_F(PrimitivesTest, PolylineRectangleAndCross) {
  auto c = Draw([](auto& c) {
    // A closed outline of five points, the last repeating the first, gives four segments.
    const TFloatPoint closed[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    PlacePcbPolyline(c, closed, 0.1f, 57);
    const TFloatPoint one[] = {{5, 5}};
    // A single point has no segment and places no track.
    PlacePcbPolyline(c, one, 0.1f, 57);
    PlacePcbRectangle(c, 33, 0, 0, 2, 1, 0.2f);
    PlacePcbCross(c, 71, 0, 0, 1, 0.1f);
  });
  auto t = Tracks(c);
  // Four tracks come from the closed polyline, none from the one-point polyline, four from the
  // rectangle sides and two from the cross arms.
  ASSERT_EQ(t.size(), 4u + 4u + 2u);
  // The rectangle's sides come out as left, right, bottom, then top. The cross at (0,0) with size
  // 1 gives arms from -0.5 to 0.5 mm, first the horizontal arm, then the vertical arm from top to
  // bottom.
  std::vector<std::array<int64_t, 4>> want = {
      {0, 0, MM, 0},         {MM, 0, MM, MM},      {MM, MM, 0, MM},     {0, MM, 0, 0},
      {0, 0, 0, MM},         {2 * MM, 0, 2 * MM, MM}, {0, 0, 2 * MM, 0}, {0, MM, 2 * MM, MM},
      {-HALF, 0, HALF, 0},   {0, HALF, 0, -HALF}};
  EXPECT_EQ(t, want);
  // Index 0 is the first polyline segment. Index 8 is the first cross arm, because the one-point
  // polyline added nothing.
  EXPECT_EQ(c["primitives"][0]["layer"], 57);
  EXPECT_EQ(c["primitives"][8]["layer"], 71);
  EXPECT_EQ(c["primitives"][8]["width"], MMToCoord(0.1f));
}

TEST_F(PrimitivesTest, PadViaArcFillRegionAndBody) {
  auto c = Draw([](auto& c) {
    // The first size pair is 0.6 x 1.55 mm at rotation 90. The check reads the second value of the
    // bottom size.
    PlacePcbPad(c, 2, 1, 0.5f, -1.27f, 0.6f, 1.55f, 90, "12", 0);
    PlacePcbVia(c, 0, 1, 1, 1, 0.66f, 74, 0.33f);
    PlacePcbArc(c, 33, 0.25f, 0.5f, 0.125f, 0, 360, 0.25f);
    PlacePcbFill(c, 1, -1, -1, 1, 1);
    const TFloatPoint sq[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    PlacePcbRegion(c, sq, 1);
    PlaceComponentBody(c, sq, 0, 1.75f, 0, 69);
  });
  const auto& p = c["primitives"];
  // Each of the six calls places exactly one primitive, in call order.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0]["kind"], "pad");
  EXPECT_EQ(p[0]["name"], "12");
  EXPECT_EQ(p[0]["y"], MMToCoord(-1.27f));
  EXPECT_EQ(p[0]["rotation"], 90.0);
  EXPECT_EQ(p[0]["shape"]["mid"], 2);
  EXPECT_EQ(p[0]["size"]["bottom"][1], MMToCoord(1.55f));
  EXPECT_EQ(p[1]["kind"], "via");
  EXPECT_EQ(p[1]["layer"], 74);
  EXPECT_EQ(p[1]["flags"], json::array({0, 1}));
  EXPECT_EQ(p[1]["holeSize"], MMToCoord(0.33f));
  EXPECT_EQ(p[2]["kind"], "arc");
  EXPECT_EQ(p[2]["radius"], MMToCoord(0.125f));
  // A full circle keeps 360 as its end angle; it is not folded back to 0.
  EXPECT_EQ(p[2]["endAngle"], 360.0);
  EXPECT_EQ(p[3]["kind"], "fill");
  EXPECT_EQ(p[3]["x1"], -MM);
  EXPECT_EQ(p[4]["kind"], "region");
  // The region keeps all five outline points, including the repeated first point.
  EXPECT_EQ(p[4]["outline"].size(), 5u);
  EXPECT_EQ(p[5]["kind"], "body");
  EXPECT_EQ(p[5]["layer"], 69);
  EXPECT_EQ(p[5]["overallHeight"], MMToCoord(1.75f));
  // The third outline point (1,1) mm is stored as the pair {MM, MM}.
  EXPECT_EQ(p[5]["outline"][2], json::array({MM, MM}));
}

TEST_F(PrimitivesTest, ReferencePointAddsTheBoardOrigin) {
  const std::string path = (Dir / "origin.PcbLib").string();
  {
    // A minimal library file with a board origin of [10000,-20000] units is written before Draw
    // opens it.
    std::ofstream out(path);
    out << R"({"format":"pcblib","version":1,"origin":[10000,-20000],"components":[]})";
  }
  // The reference point is set in the after callback, so it is in place when the library is saved.
  auto c = Draw([](auto& c) { PlacePcbTrack(c, 33, 0, 0, 1, 0, 0.1f); }, "origin.PcbLib",
                [](const IPtr<IPCB_Library>& lib) { SetReferencePoint(lib, 1.0f, -0.5f); });
  // The stored point is the board origin plus the given offset: 10000 + 393701 and -20000 -
  // 196850.
  EXPECT_EQ(c["referencePoint"], json::array({10000 + MM, -20000 - HALF}));
}

TEST_F(PrimitivesTest, LengthsBeyondTheBoardRaise) {
  const std::string path = (Dir / "big.PcbLib").string();
  IPtr<IServerDocument> doc;
  OleCheck(Client()->OpenDocument("PCBLIB", path, doc.put()));
  IPtr<IPCB_LibComponent> c;
  // The component comes straight from the server, outside any library. It is destroyed explicitly
  // at the end of the test.
  OleCheck(GetPCBServer()->CreateLibComponent(c.put()));
  // A 6000 mm track and a 1e10 mm pad both throw. The count of 0 below shows that a failing call
  // leaves no primitive behind.
  EXPECT_THROW(PlacePcbTrack(c, 33, 0, 0, 6000, 0, 0.1f), ECoordRangeError);
  EXPECT_THROW(PlacePcbPad(c, 1, 1, 0, 0, 1e10f, 1, 0, "1", 0), ECoordRangeError);
  int32_t n = -1;
  OleCheck(c->GetPrimitiveCount(&n));
  EXPECT_EQ(n, 0);
  // A pad smaller than one board unit would be written as size 0, which no library reads back.
  {
    TPadCheck Check;
    // 1e-6 mm is about 0.39 board units, so it rounds to zero size. 0.001 mm is about 394 units.
    PlacePcbPad(c, 1, 1, 0, 0, 1, 1e-6f, 0, "1", 0);
    PlacePcbPad(c, 1, 1, 5, 0, 1, 0.001f, 0, "2", 0);
    // Pads counts both calls, the refused pad included. Impossible counts only the zero-size pad.
    EXPECT_EQ(Check.Pads, 2);
    EXPECT_EQ(Check.Impossible, 1);
    OleCheck(c->GetPrimitiveCount(&n));
    EXPECT_EQ(n, 1) << "only the pad that has a size is placed";
    // FirstImpossible names the refused pad by its number.
    EXPECT_NE(Check.FirstImpossible.find("pad \"1\""), std::string::npos) << Check.FirstImpossible;
  }
  OleCheck(GetPCBServer()->DestroyLibComponent(c.get()));
}

// A build holds the server while it draws and lets go of it at its end; scopes nest.
TEST_F(PrimitivesTest, ServerScopeHoldsTheServerOnlyWhileItLives) {
  auto server = GetPCBServer();
  ASSERT_TRUE(server);
  // AddRef followed by Release leaves the count as it was and returns that count, so this reads
  // the reference count without changing it.
  auto refs = [&] {
    server->AddRef();
    return server->Release();
  };
  const uint32_t before = refs();
  {
    // A default-constructed scope takes the running server itself. A scope built from a pointer
    // takes that one. Each live scope adds one reference.
    TPcbServerScope outer;
    EXPECT_EQ(outer.Server(), server.get());
    EXPECT_EQ(refs(), before + 1);
    {
      TPcbServerScope inner(server);
      EXPECT_EQ(refs(), before + 2);
    }
    EXPECT_EQ(refs(), before + 1);
    // Drawing still works while a scope holds the server.
    auto c = Draw([](auto& c) { PlacePcbPad(c, 1, 1, 0, 0, 1, 2, 90, "1", 0); });
    EXPECT_EQ(c["primitives"].size(), 1u);
  }
  // Once both scopes have ended, the count is back to where it started.
  EXPECT_EQ(refs(), before);
}

// Without a server a scope holds nothing and each drawing call still finds none.
TEST(PrimitivesNoHost, ServerScopeWithoutAServerRaisesAsBefore) {
  // No host is running in this test, so the scope finds no server to hold.
  TPcbServerScope scope;
  EXPECT_EQ(scope.Server(), nullptr);
  IPtr<IPCB_LibComponent> none;
  try {
    PlacePcbTrack(none, 33, 0, 0, 1, 0, 0.1f);
    ADD_FAILURE() << "no error";
  } catch (const EOleError& e) {
    EXPECT_STREQ(e.what(), "The PCB server is not running");
  }
}

// The overlap test of two pads in board units: turned pads by their true outline, quarter turns
// (however written) as boxes, touching no overlap, one number never against itself.
TEST(PadCheck, OverlapOfTurnedPads) {
  // Pad 1 sits at the origin with rotation RotA. Pad NameB sits at (X2,Y2) with the same size and
  // rotation RotB.
  struct Case {
    float RotA;
    int32_t SX, SY, X2, Y2;
    float RotB;
    const char* NameB;
    bool Overlaps;
  } cases[] = {
      {0, 100, 100, 150, 0, 0, "2", false},     {0, 100, 100, 90, 0, 0, "2", true},
      {0, 100, 100, 101, 0, 0, "2", false},    // one unit deep: touching
      {0, 100, 100, 90, 0, 0, "1", false},     // the same number
      {45, 100, 100, 120, 0, 45, "2", true},   {45, 100, 100, 145, 0, 45, "2", false},
      {45, 100, 100, 100, 100, 45, "2", false},  // corners of the boxes, sides of the diamonds apart
      {0, 200, 50, 0, 120, 0, "2", false},     {90, 200, 50, 0, 120, 0, "2", true},
      {450, 200, 50, 0, 120, 0, "2", true},    {-90, 200, 50, 0, 120, 0, "2", true},
      {-0.0f, 200, 50, 0, 120, 0, "2", false}, {360, 200, 50, 0, 120, 0, "2", false},
      {180, 200, 50, 0, 120, 0, "2", false},   {30, 200, 50, 0, 90, 0, "2", true},
      {30, 200, 50, 0, 100, 0, "2", false},    {-1e-30f, 200, 50, 0, 120, 0, "2", false},  // a whole turn
      {270, 200, 50, 0, 120, 0, "2", true},    {-270, 200, 50, 0, 120, 0, "2", true},
  };
  for (const auto& c : cases) {
    TPadCheck Check;
    Check.Note("1", 1, 0, 0, c.SX, c.SY, c.RotA);
    Check.Note(c.NameB, 1, c.X2, c.Y2, c.SX, c.SY, c.RotB);
    // An overlap is reported as pads "1" and "<B>". No overlap gives an empty string.
    const std::string want = c.Overlaps ? std::string("pads \"1\" and \"") + c.NameB + "\"" : "";
    EXPECT_EQ(Check.FirstOverlap(), want) << c.RotA << " at " << c.X2 << "," << c.Y2;
  }
}

TEST_F(PrimitivesTest, SetupLibraryLayersEnablesMechanicalAndShowsAll) {
  const std::string path = (Dir / "layers.PcbLib").string();
  IPtr<IServerDocument> doc;
  OleCheck(Client()->OpenDocument("PCBLIB", path, doc.put()));
  IPtr<IPCB_Library> lib;
  OleCheck(GetPCBServer()->GetLibraryByPath(path, lib.put()));
  // Layers 62 and 71 come back as enabled mechanical layers 6 and 15. Both are also listed as
  // shown.
  SetupLibraryLayers(lib, 62, 71, 33);  // 33 is no mechanical layer: shown, not enabled
  OleCheck(Client()->SaveDocument(doc.get()));
  std::ifstream in(path);
  json j = json::parse(in);
  EXPECT_EQ(j["mechanicalLayers"]["enabled"], json::array({6, 15}));
  auto shown = j["mechanicalLayers"]["shown"].get<std::vector<int>>();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 62), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 71), shown.end());
  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()));
  int32_t v = 0;
  // The visibility of layer 33 is checked on the board through its layer id.
  OleCheck(board->GetLayerVisible(LegacyLayerToLayerId(33), &v));
  EXPECT_NE(v, 0);
}

}  // namespace
