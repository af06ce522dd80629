// Shared by the two-terminal family tests: the recording canvas with lookups of what was drawn
// on a layer.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DualRowTestSupport.h"
#include "TwoTerminalCommon.h"

class TFillRecordingCanvas : public TRecordingCanvas {
 public:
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
