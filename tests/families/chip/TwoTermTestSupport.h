// Shared by the two-terminal family tests: the recording canvas that also records fills, and
// small lookups of what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DualRowTestSupport.h"
#include "TwoTerminalCommon.h"

class TFillRecordingCanvas : public TRecordingCanvas, public TFillCanvas {
 public:
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override {
    TDrawn d;
    d.Kind = "fill", d.Layer = Layer, d.X = X1, d.Y = Y1, d.X2 = X2, d.Y2 = Y2;
    Items.push_back(d);
  }
  std::vector<TDrawn> OnLayer(const std::string& Kind, uint8_t Layer) const {
    std::vector<TDrawn> r;
    for (const auto& d : Items)
      if (d.Kind == Kind && d.Layer == Layer) r.push_back(d);
    return r;
  }
};

// Tracks on the top overlay.
inline std::vector<TDrawn> Silk(const TFillRecordingCanvas& C, const char* Kind = "track") {
  return C.OnLayer(Kind, 33);
}
