// The progress bar of the control set: a sunken classic bar (solid or in chunks), or a track
// and chunks from the control set's own skins.
#pragma once
#include <cstdint>

#include "XPControls.h"

namespace ui {

enum class TProgressBarOrientation { pbHorizontal, pbVertical };

// Chunks of length C with spacing S reached by Position on a bar T long: 0 when Min = Max,
// when C + S <= 0 or T <= 0; a chunk partly reached counts, an exact boundary adds none.
int ProgressChunkCount(int Position, int Min, int Max, int T, int C, int S);

class TXPProgressBar : public TXPCustomControl {
 public:
  explicit TXPProgressBar(vcl::TComponent* AOwner);
  int Min() const { return FMin; }
  void SetMin(int V);
  int Max() const { return FMax; }
  void SetMax(int V);
  int Position() const { return FPosition; }
  void SetPosition(int V);
  int Step = 0;  // stored only
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation V);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool V);

  // What Paint works with in the current look: the bar rectangle R, chunk length C, spacing S
  // and chunk count N.
  struct TMetrics {
    vcl::TRect R;
    int W = 0, H = 0, C = 0, S = 0, T = 0, N = 0;
  };
  TMetrics Metrics() const;

 protected:
  void Paint() override;

 private:
  void Adjust();
  void PaintClassic(vcl::TCanvas& C, const TMetrics& M);
  void PaintSkinned(vcl::TCanvas& C, const TMetrics& M, bool SpacedChunks);
  int FMin = 0, FMax = 100, FPosition = 0;
  TProgressBarOrientation FOrientation = TProgressBarOrientation::pbHorizontal;
  bool FSmooth = false;
};

}  // namespace ui
