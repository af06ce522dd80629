// The flat-API binding through the host: neutral until the "PCB" server starts, then bound at the
// first call. One test per process, since a loaded editor stays loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

#include "HostFixture.h"
#include "Pcbclass.h"

namespace {

class PcbBindingTest : public HostFixture {
 protected:
  pcbhost::Host& Host() { return *HostPtr; }
};

TEST_F(PcbBindingTest, NeutralBeforeTheServerStartsAndBoundAtTheFirstCallAfter) {
  ASSERT_FALSE(PcbApiIsBound()) << "the editor must not be loaded yet in this process";
  int32_t kind = -1;
  EXPECT_FALSE(PcbApiGetObjectIdFromObjectHandle(1, &kind));
  EXPECT_EQ(kind, -1);
  PcbApi_TrackRecord track{7, 7, 7, 7, 7};
  EXPECT_FALSE(PcbApiQueryTrack(1, PcbApi_Read, &track));
  EXPECT_EQ(track.X1, 7);
  EXPECT_FALSE(CreatePcbObjectFromHandle(1));
  EXPECT_EQ(GetDesignatorDisplayString(1), "");
  EXPECT_FALSE(PcbApiCreatePainter());
  TPcbTrack t(1);
  t.SetX(5);
  EXPECT_FALSE(t.Transfer(TransferRead));
  EXPECT_EQ(t.GetX(), 5);
  TCoord l = 1, b = 2, r = 3, top = 4;
  EXPECT_FALSE(t.GetBoundingRectangle(l, b, r, top));
  EXPECT_EQ((std::array{l, b, r, top}), (std::array{1, 2, 3, 4}));
  EXPECT_FALSE(t.GetImported());
  EXPECT_EQ(PcbApiBoundCount(), 0);

  // The two instances made at load hold no editor object.
  EXPECT_EQ(PcbLoadTrack()->GetHandle(), 0);
  EXPECT_EQ(PcbLoadComponent()->GetKind(), 9);

  int32_t started = 0;
  ASSERT_EQ(Client()->StartServer("PCB", &started), S_OK);
  EXPECT_EQ(PcbApiBoundCount(), 0);  // nothing until a wrapper is called
  EXPECT_FALSE(CreatePcbObjectFromHandle(987654));
  EXPECT_TRUE(PcbApiIsBound());
  EXPECT_EQ(PcbApiTableSize(), 51);
  EXPECT_EQ(PcbApiBoundCount(), 33);

  // The stand-in has no objects of the other kinds and lacks exactly their queries.
  const std::set<std::string> expectedEmpty = {
      "PcbApi_QueryEmbedded", "PcbApi_QueryRule", "PcbApi_QueryViolation", "PcbApi_QueryEmbeddedBoard",
      "PcbApi_QueryCoordinate", "PcbApi_QueryDimension", "PcbApi_QueryExtDimension", "PcbApi_References_Count",
      "PcbApi_References_At", "PcbApi_QueryPolygon", "PcbApi_QuerySplitPlane", "PcbApi_QueryFromTo",
      "PcbApi_QueryManualFromTo", "PcbApi_QueryNet", "PcbApi_QueryClass", "PcbApi_AddMemberToClass",
      "PcbApi_GetMemberFromClassAt", "PcbApi_RemoveAllMembersFromClass"};
  std::set<std::string> names, empty;
  for (int i = 0; i < PcbApiTableSize(); ++i) {
    names.insert(PcbApiTableName(i));
    if (!dlsym(Host().EditorLibrary(), PcbApiTableName(i))) empty.insert(PcbApiTableName(i));
  }
  EXPECT_EQ(names.size(), 51u);
  EXPECT_EQ(empty, expectedEmpty);
}

}  // namespace
