// Shared by the SOJ and CFP tests: a canvas that records what a footprint draws, an
// in-process host with a temporary settings folder, and reading back a saved library.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "FamilyTemplate.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

struct TDrawn {
  std::string Kind;  // "pad", "via", "track", "rect", "cross", "arc", "body", "poly", "text", "region", "fill"
  uint8_t Layer = 0;
  float X = 0, Y = 0, X2 = 0, Y2 = 0, SizeX = 0, SizeY = 0, Width = 0, Radius = 0;
  float Rotation = 0, Standoff = 0, Overall = 0;
  uint8_t Shape = 0;
  std::string Name;
  std::vector<TFloatPoint> Points;
};

class TRecordingCanvas : public TFootprintCanvas {
 public:
  std::vector<TDrawn> Items;

  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    TDrawn d;
    d.Kind = "pad", d.Shape = Shape, d.Layer = Layer, d.X = X, d.Y = Y, d.SizeX = SizeX, d.SizeY = SizeY;
    d.Rotation = Rotation, d.Name = Name;
    Items.push_back(d);
  }
  void Via(uint8_t, uint8_t, float X, float Y, float Size, uint8_t Layer, float) override {
    TDrawn d;
    d.Kind = "via", d.Layer = Layer, d.X = X, d.Y = Y, d.SizeX = Size;
    Items.push_back(d);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Items.push_back(Line("track", Layer, X1, Y1, X2, Y2, Width));
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Items.push_back(Line("rect", Layer, X1, Y1, X2, Y2, Width));
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override {
    TDrawn d = Line("cross", Layer, X, Y, 0, 0, Width);
    d.SizeX = Size;
    Items.push_back(d);
  }
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float, float, float Width) override {
    TDrawn d = Line("arc", Layer, CentreX, CentreY, 0, 0, Width);
    d.Radius = Radius;
    Items.push_back(d);
  }
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t,
            uint8_t Layer) override {
    TDrawn d;
    d.Kind = "body", d.Layer = Layer, d.Standoff = StandoffHeight, d.Overall = OverallHeight;
    d.Points.assign(Points.begin(), Points.end());
    Items.push_back(d);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override {
    TDrawn d;
    d.Kind = "poly", d.Layer = Layer, d.Width = Width;
    d.Points.assign(Points.begin(), Points.end());
    Items.push_back(d);
  }
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override {
    TDrawn d = Line("text", Layer, X, Y, 0, 0, Width);
    d.SizeY = Height, d.Name = Text;
    Items.push_back(d);
  }
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override {
    TDrawn d;
    d.Kind = "region", d.Layer = Layer;
    d.Points.assign(Points.begin(), Points.end());
    Items.push_back(d);
  }
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override {
    Items.push_back(Line("fill", Layer, X1, Y1, X2, Y2, 0));
  }

  std::vector<TDrawn> Of(const std::string& Kind) const {
    std::vector<TDrawn> r;
    for (const auto& d : Items)
      if (d.Kind == Kind) r.push_back(d);
    return r;
  }
  const TDrawn* PadNamed(const std::string& Name) const {
    for (const auto& d : Items)
      if (d.Kind == "pad" && d.Name == Name) return &d;
    return nullptr;
  }
  std::string Kinds() const {
    std::string s;
    for (const auto& d : Items) s += (s.empty() ? "" : " ") + d.Kind;
    return s;
  }

 private:
  static TDrawn Line(const char* Kind, uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
    TDrawn d;
    d.Kind = Kind, d.Layer = Layer, d.X = X1, d.Y = Y1, d.X2 = X2, d.Y2 = Y2, d.Width = Width;
    return d;
  }
};

// Host with a temporary settings folder; the client is the module's client while it lives.
class DualRowHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-sojcfp-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(o);
    SetClient(HostPtr->Client());
  }
  void TearDown() override {
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  pcbhost::OptionsStore& Options() { return HostPtr->GetOptions(); }
  bool Stored(const std::string& Section, const std::string& Key) {
    return Options().ReadRaw("Patternsmith", Section, Key).has_value();
  }
  // Saves the open library document of Path and reads the file back.
  nlohmann::json SaveAndRead(const std::string& Path) {
    IPtr<IServerDocument> doc;
    OleCheck(HostPtr->Client()->GetDocumentByPath(Path, doc.put()), "GetDocumentByPath");
    EXPECT_TRUE(doc);
    if (!doc) return {};
    OleCheck(doc->DoFileSave("PCBLIB"), "DoFileSave");
    std::ifstream in(Path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
  }

  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

// Board units of a length in mm, as the library file holds it.
inline int64_t Units(double MM) { return static_cast<int64_t>(std::llround(MM * 10000.0L / 0.0254L)); }
