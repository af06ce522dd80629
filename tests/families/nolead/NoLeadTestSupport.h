// Shared by the no-lead family tests: a canvas that records what a footprint draws, and a
// generator maker with an empty options store.
#pragma once
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "FamilyTestSupport.h"
#include "NoLeadDrawing.h"

namespace noleadtest {

// One Item records one canvas call. Kind names the call, and fields the call does not supply stay
// at zero or empty, so a test reads only the fields of that kind.
struct Item {
  std::string Kind;  // pad via track rect cross arc body polyline text region fill
  uint8_t Layer = 0, Shape = 0;
  float X = 0, Y = 0, X2 = 0, Y2 = 0, SizeX = 0, SizeY = 0, Rotation = 0, Width = 0, Radius = 0, Hole = 0;
  float Standoff = 0, Overall = 0, Height = 0;
  std::string Name;
  std::vector<TFloatPoint> Points;
};

// Every drawing override appends one Item in call order. The query helpers below then let tests
// check what a generator drew and in what sequence.
class Recorder final : public TFootprintCanvas {
 public:
  std::vector<Item> Items;
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    Item i = At("pad", Layer, X, Y);
    i.Shape = Shape, i.SizeX = SizeX, i.SizeY = SizeY, i.Rotation = Rotation, i.Name = Name, i.Hole = HoleSize;
    Items.push_back(i);
  }
  // The two leading byte arguments are not recorded. Layer is taken from the later parameter.
  void Via(uint8_t, uint8_t, float X, float Y, float Size, uint8_t Layer, float HoleSize) override {
    Item i = At("via", Layer, X, Y);
    i.SizeX = Size, i.Hole = HoleSize;
    Items.push_back(i);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Item i = At("track", Layer, X1, Y1);
    i.X2 = X2, i.Y2 = Y2, i.Width = Width;
    Items.push_back(i);
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Item i = At("rect", Layer, X1, Y1);
    i.X2 = X2, i.Y2 = Y2, i.Width = Width;
    Items.push_back(i);
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override {
    Item i = At("cross", Layer, X, Y);
    i.SizeX = Size, i.Width = Width;
    Items.push_back(i);
  }
  // The two unnamed floats are dropped: only the centre, radius and width are kept.
  void Arc(uint8_t Layer, float CX, float CY, float Radius, float, float, float Width) override {
    Item i = At("arc", Layer, CX, CY);
    i.Radius = Radius, i.Width = Width;
    Items.push_back(i);
  }
  // Bodies and polylines record a copy of the point list. X and Y stay 0, because the position
  // lives in the points.
  void Body(std::span<const TFloatPoint> Points, float Standoff, float Overall, uint8_t, uint8_t Layer) override {
    Item i = At("body", Layer, 0, 0);
    i.Points.assign(Points.begin(), Points.end());
    i.Standoff = Standoff, i.Overall = Overall;
    Items.push_back(i);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override {
    Item i = At("polyline", Layer, 0, 0);
    i.Points.assign(Points.begin(), Points.end());
    i.Width = Width;
    Items.push_back(i);
  }
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override {
    Item i = At("text", Layer, X, Y);
    i.Name = Text, i.Width = Width, i.Height = Height;
    Items.push_back(i);
  }

  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override {
    Item i = At("region", Layer, 0, 0);
    i.Points.assign(Points.begin(), Points.end());
    Items.push_back(i);
  }
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override {
    Item i = At("fill", Layer, X1, Y1);
    i.X2 = X2, i.Y2 = Y2;
    Items.push_back(i);
  }

  // Returns copies of the items of one kind, in draw order. The result is empty when none were
  // drawn.
  std::vector<Item> Of(const std::string& Kind) const {
    std::vector<Item> r;
    for (const auto& i : Items)
      if (i.Kind == Kind) r.push_back(i);
    return r;
  }
  // Returns the first pad with that name, or null. The pointer points into Items and is valid only
  // until the next drawing call appends to the vector.
  const Item* PadNamed(const std::string& Name) const {
    for (const auto& i : Items)
      if (i.Kind == "pad" && i.Name == Name) return &i;
    return nullptr;
  }
  // Pad names are joined with single spaces in draw order, and repeated names stay repeated.
  std::string Names() const {
    std::string s;
    for (const auto& i : Items)
      if (i.Kind == "pad") s += (s.empty() ? "" : " ") + i.Name;
    return s;
  }
  // Each new kind is compared with the tail of the string built so far. A run like pad pad track
  // pad therefore yields "pad track pad", and a kind that recurs after another kind is listed
  // again.
  std::string Kinds() const {
    std::string s;
    for (const auto& i : Items) {
      if (!s.empty() && s.size() >= i.Kind.size() && s.compare(s.size() - i.Kind.size(), i.Kind.size(), i.Kind) == 0)
        continue;  // runs of one kind count once
      s += (s.empty() ? "" : " ") + i.Kind;
    }
    return s;
  }

 private:
  // Starts an item with its kind, layer and anchor point. Each override then fills in the fields
  // it has.
  static Item At(const char* Kind, uint8_t Layer, float X, float Y) {
    Item i;
    i.Kind = Kind, i.Layer = Layer, i.X = X, i.Y = Y;
    return i;
  }
};

}  // namespace noleadtest

namespace noleadtest {

// A generator of family G opens on a store whose height the footprint name can't hold: that
// value alone takes its default, listed with the reason; the value stored beside it stays.
template <class G>
void OpensWithUncalculablePackage(const std::string& Prefix, const std::string& HeightKey) {
  // The client is installed only for the scope of this helper. Creation and Calculate both run
  // while it is current.
  familytest::OptionsClient client;
  familytest::ClientScope scope(&client);
  // The unread list is cleared first, so entries left by earlier tests cannot meet or break the
  // single-entry expectation below.
  UnreadStoredValues().clear();
  client.Options.Store[{Prefix + " Package Data", HeightKey}] = "1e30";
  // The excess is stored under both spellings, so whichever key the family reads finds 0.75 beside
  // the unusable height.
  client.Options.Store[{Prefix + " Footprint Data", "CYExcess"}] = "0.75";
  client.Options.Store[{Prefix + " Footprint Data", "CYExess"}] = "0.75";
  TFootprintGeneratorPtrOf<G> g;
  ASSERT_NO_THROW(g = TFootprintGenerator::CreateGenerator<G>(Prefix, nullptr, nullptr));
  // Cleared so that destroying the generator does not write the defaults back over the store set
  // up here.
  g->SaveOnDestroy = false;
  EXPECT_NO_THROW(g->Calculate());
  EXPECT_TRUE(StoredValuesDropped().empty());
  std::vector<std::string> listed;
  for (const TUnreadStoredValue& u : UnreadStoredValues())
    if (u.Why.find("cannot be built") != std::string::npos) listed.push_back(u.Section + " " + u.Key + "=" + u.Text);
  EXPECT_EQ(listed, std::vector<std::string>{Prefix + " Package Data " + HeightKey + "=1e30"});
}

}  // namespace noleadtest
