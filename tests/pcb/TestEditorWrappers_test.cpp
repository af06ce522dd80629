// The wrappers of the kinds the stand-in editor has no objects of, over a test editor module
// with canned objects.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Pcbclass.h"

namespace {

class TestEditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Loaded as the host loads its editor; the binding then finds it by the editor's name.
    ASSERT_NE(dlopen(PS_TEST_EDITOR, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
  }
  template <class T>
  static const T& As(const std::unique_ptr<TPCBObject>& o) {
    auto* t = dynamic_cast<const T*>(o.get());
    if (!t) throw std::runtime_error("wrong class");
    return *t;
  }
};

TEST_F(TestEditorTest, EachKindReadsItsCannedObject) {
  auto fromTo = CreatePcbObjectFromHandle(1007);
  // Bound at that first call, with only the object exports of the test module.
  EXPECT_TRUE(PcbApiIsBound());
  // 23 is exactly the number of functions TestEditorModule exports.
  EXPECT_EQ(PcbApiBoundCount(), 23);
  ASSERT_TRUE(fromTo);
  EXPECT_TRUE(dynamic_cast<TPcbFromTo*>(fromTo.get()));
  EXPECT_EQ(fromTo->GetKind(), 7);
  EXPECT_EQ((std::array{fromTo->GetX(), fromTo->GetY(), fromTo->GetX2(), fromTo->GetY2()}), (std::array{100, 200, 300, 400}));
  EXPECT_EQ(fromTo->GetNetName(), "GND");
  // 57 comes from the primitive record that every canned object starts with.
  EXPECT_EQ(fromTo->GetLayer(), 57);

  auto net = CreatePcbObjectFromHandle(1008);
  ASSERT_TRUE(net && dynamic_cast<TPcbNet*>(net.get()));
  EXPECT_TRUE(dynamic_cast<TPcbGroupObject*>(net.get()));
  EXPECT_EQ(net->GetName(), "VCC");

  auto polygon = CreatePcbObjectFromHandle(1010);
  ASSERT_TRUE(polygon && dynamic_cast<TPcbPolygon*>(polygon.get()));
  EXPECT_FALSE(dynamic_cast<TPcbBoardOutline*>(polygon.get()));
  EXPECT_EQ(polygon->GetPointCount(), 4);
  TCoord x = 0, y = 0;
  EXPECT_TRUE(polygon->GetPoint(2, x, y));
  // Index 2 is the third outline vertex, (1000, 500).
  EXPECT_EQ(std::pair(x, y), std::pair(1000, 500));
  EXPECT_EQ(polygon->GetNetName(), "GND");

  auto dim = CreatePcbObjectFromHandle(1013);
  ASSERT_TRUE(dim);
  const auto& d = As<TPcbDimension>(dim);
  EXPECT_EQ((std::array{d.GetX(), d.GetY(), d.GetX2(), d.GetY2()}), (std::array{10, 20, 30, 40}));
  EXPECT_EQ(d.GetHeight(), 600);
  EXPECT_EQ(d.GetWidth(), 100);
  // Matches the refs list of handle 1013, read back through References_Count and References_At.
  EXPECT_EQ(d.GetReferences(), (std::vector<HandleValue>{1014, 1019}));

  auto coord = CreatePcbObjectFromHandle(1014);
  ASSERT_TRUE(coord && dynamic_cast<TPcbCoordinate*>(coord.get()));
  EXPECT_EQ((std::array{coord->GetX(), coord->GetY(), coord->GetSize()}), (std::array{5, 6, 7}));

  auto cls = CreatePcbObjectFromHandle(1015);
  ASSERT_TRUE(cls);
  EXPECT_EQ(As<TPCBObjectClass>(cls).GetName(), "Power");
  EXPECT_EQ(As<TPCBObjectClass>(cls).GetMemberKind(), 1);
  EXPECT_EQ(As<TPCBObjectClass>(cls).GetMembers(), (std::vector<std::string>{"GND", "VCC"}));

  auto rule = CreatePcbObjectFromHandle(1016);
  ASSERT_TRUE(rule);
  EXPECT_EQ(As<TPcbRule>(rule).GetName(), "Clearance");
  EXPECT_EQ(As<TPcbRule>(rule).GetRuleKind(), 3);
  EXPECT_TRUE(As<TPcbRule>(rule).GetEnabled());

  auto manual = CreatePcbObjectFromHandle(1017);
  ASSERT_TRUE(manual && dynamic_cast<TPcbManualFromTo*>(manual.get()));
  EXPECT_EQ(manual->GetX2(), -300);
  EXPECT_EQ(manual->GetNetName(), "CLK");

  auto pair = CreatePcbObjectFromHandle(1018);
  ASSERT_TRUE(pair && dynamic_cast<TPcbDifferentialPair*>(pair.get()));
  EXPECT_EQ(pair->GetValue1(), 18);

  auto violation = CreatePcbObjectFromHandle(1019);
  ASSERT_TRUE(violation);
  EXPECT_EQ(As<TPcbViolation>(violation).GetObject1(), 1007);
  EXPECT_EQ(As<TPcbViolation>(violation).GetObject2(), 1017);

  auto embedded = CreatePcbObjectFromHandle(1020);
  ASSERT_TRUE(embedded);
  std::vector<uint8_t> bytes = As<TPcbEmbedded>(embedded).GetData();
  ASSERT_EQ(bytes.size(), 4096u);
  // Recomputes the module's wrapping pattern, i * 7 truncated to a byte, and streams the index so
  // a failure shows where it happened.
  for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], uint8_t(i * 7)) << i;

  auto board = CreatePcbObjectFromHandle(1021);
  ASSERT_TRUE(board);
  EXPECT_EQ(As<TPcbEmbeddedBoard>(board).GetRowCount(), 2);
  EXPECT_EQ(As<TPcbEmbeddedBoard>(board).GetColumnCount(), 3);
  // The embedded board's document path comes back through GetText.
  EXPECT_EQ(board->GetText(), "panel.PcbDoc");
  EXPECT_EQ(std::pair(board->GetX(), board->GetY()), std::pair(7, 8));

  auto split = CreatePcbObjectFromHandle(1022);
  ASSERT_TRUE(split && dynamic_cast<TPcbSplitPlane*>(split.get()));
  EXPECT_EQ(split->GetPointCount(), 3);
  EXPECT_EQ(split->GetNetName(), "VCC");

  auto outline = CreatePcbObjectFromHandle(1026);
  ASSERT_TRUE(outline && dynamic_cast<TPcbBoardOutline*>(outline.get()));
  // Kind 26 gives a board outline, while kind 10 gives a plain polygon, as checked above.
  EXPECT_EQ(outline->GetKind(), 26);
  EXPECT_EQ(outline->GetPointCount(), 4);
}

TEST_F(TestEditorTest, KindsWithoutAClassGiveNothingAndTheHighBitIsIgnored) {
  // Handle 424242 is not in the map at all. The others exist in the module but get no wrapper.
  for (HandleValue h : {1000, 1023, 1025, 1027, 424242}) EXPECT_FALSE(CreatePcbObjectFromHandle(h)) << h;
  auto track = CreatePcbObjectFromHandle(1132);
  ASSERT_TRUE(track && dynamic_cast<TPcbTrack*>(track.get()));
  // The stored kind 0x84 comes back as 4 once its high bit is dropped.
  EXPECT_EQ(track->GetKind(), 4);
  EXPECT_EQ((std::array{track->GetX(), track->GetY(), track->GetX2(), track->GetY2(), track->GetWidth()}),
            (std::array{1, 2, 3, 4, 5}));
}

TEST_F(TestEditorTest, MoreEmbeddedBytesThanTheBufferHoldsFailWithoutOverflow) {
  TPcbEmbedded e(1120);
  ASSERT_TRUE(e.SetData({1, 2, 3}));
  // The module reports 5000 bytes for 1120. The read is expected to fail and leave the three bytes
  // set just before.
  EXPECT_FALSE(e.Transfer(TransferRead));
  EXPECT_EQ(e.GetData(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(CreatePcbObjectFromHandle(1120));
  // The 4096 bytes of handle 1020 read back in full, but a 4097-byte set is refused.
  EXPECT_FALSE(e.SetData(std::vector<uint8_t>(4097)));
}

TEST_F(TestEditorTest, WriteBackReachesTheCannedObjects) {
  auto cls = CreatePcbObjectFromHandle(1015);
  ASSERT_TRUE(cls);
  // Needs const_cast because As returns a const reference.
  auto& c = const_cast<TPCBObjectClass&>(As<TPCBObjectClass>(cls));
  c.SetMembers({"CLK", "DATA", "GND"});
  c.SetName("Signals");
  // The class query writes only name and member kind. The new member list can reach the module
  // only through the remove-all and add-member exports.
  ASSERT_TRUE(c.Transfer(TransferWrite));
  auto again = CreatePcbObjectFromHandle(1015);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetName(), "Signals");
  EXPECT_EQ(As<TPCBObjectClass>(again).GetMembers(), (std::vector<std::string>{"CLK", "DATA", "GND"}));

  auto polygon = CreatePcbObjectFromHandle(1010);
  ASSERT_TRUE(polygon);
  // Shifts every vertex of the outline before writing it back.
  polygon->Move(10, -10);
  ASSERT_TRUE(polygon->Transfer(TransferWrite));
  auto moved = CreatePcbObjectFromHandle(1010);
  TCoord x = 0, y = 0;
  ASSERT_TRUE(moved && moved->GetPoint(2, x, y));
  // The third vertex moves from (1000, 500) by (10, -10), giving (1010, 490).
  EXPECT_EQ(std::pair(x, y), std::pair(1010, 490));
}

}  // namespace
