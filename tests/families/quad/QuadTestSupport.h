// Shared by the quad family tests: a canvas that records what a footprint draws, polylines
// included, and the host fixture and library reading of the dual-row tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DualRowTestSupport.h"
#include "QuadTemplate.h"

class TQuadRecordingCanvas : public TFootprintCanvas {
 public:
  TRecordingCanvas Rec;
  std::vector<std::vector<TFloatPoint>> Polylines;  // in drawing order; each also a "poly" item

  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    Rec.Pad(Shape, Layer, X, Y, SizeX, SizeY, Rotation, Name, HoleSize);
  }
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override {
    Rec.Via(FlagA, FlagB, X, Y, Size, Layer, HoleSize);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Rec.Track(Layer, X1, Y1, X2, Y2, Width);
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Rec.Rectangle(Layer, X1, Y1, X2, Y2, Width);
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override { Rec.Cross(Layer, X, Y, Size, Width); }
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override {
    Rec.Arc(Layer, CentreX, CentreY, Radius, StartAngle, EndAngle, Width);
  }
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override {
    Rec.Body(Points, StandoffHeight, OverallHeight, Side, Layer);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override {
    TDrawn d;
    d.Kind = "poly", d.Layer = Layer, d.Width = Width;
    d.Points.assign(Points.begin(), Points.end());
    Rec.Items.push_back(d);
    Polylines.emplace_back(Points.begin(), Points.end());
  }
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override {
    Rec.Text(Text, Layer, X, Y, Width, Height);
  }
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override { Rec.Region(Points, Layer); }
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override { Rec.Fill(Layer, X1, Y1, X2, Y2); }

  std::vector<TDrawn> Of(const std::string& Kind) const { return Rec.Of(Kind); }
  const TDrawn* PadNamed(const std::string& Name) const { return Rec.PadNamed(Name); }
  std::string Kinds() const { return Rec.Kinds(); }
  // Kinds with runs of one kind folded: "pad*100 arc ...".
  std::string Summary() const {
    std::string s;
    const auto& it = Rec.Items;
    for (size_t i = 0; i < it.size();) {
      size_t j = i;
      while (j < it.size() && it[j].Kind == it[i].Kind) ++j;
      s += (s.empty() ? "" : " ") + it[i].Kind + (j - i > 1 ? "*" + std::to_string(j - i) : "");
      i = j;
    }
    return s;
  }
  // Designators of the pads in drawing order.
  std::vector<std::string> PadNames() const {
    std::vector<std::string> r;
    for (const auto& d : Rec.Items)
      if (d.Kind == "pad") r.push_back(d.Name);
    return r;
  }
};

// Host fixture of the quad tests (temporary settings folder).
class QuadHostFixture : public DualRowHostFixture {};
