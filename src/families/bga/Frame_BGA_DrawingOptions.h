#pragma once
#include <array>

#include "QuadPages.h"

namespace vcl {
class TUpDown;
}
class TFootprintGenerator_BGA;

// Page 1: grid and matrix type and the eight step counts of the layout.
class TFrame_BGADrawingOptions : public TPackagePage {
 public:
  explicit TFrame_BGADrawingOptions(TFootprintGenerator_BGA& G);
  void UpdateLimits();
  void ApplyMatrixOptions();
  void udCavityDClick();
  void ShowPreview() override;
  ui::TXPComboBox* cbGridType;
  ui::TXPComboBox* cbMatrixType;
  vcl::TUpDown* udCavityD;
  vcl::TUpDown* udCavityE;
  vcl::TUpDown* udCenterD;
  vcl::TUpDown* udCenterE;
  vcl::TUpDown* udEdgeMidD;
  vcl::TUpDown* udEdgeMidE;
  vcl::TUpDown* udEdgeCorD;
  vcl::TUpDown* udEdgeCorE;
  ui::TXPEdit* edCavityD;
  ui::TXPEdit* edCavityE;
  ui::TXPEdit* edCenterD;
  ui::TXPEdit* edCenterE;
  ui::TXPEdit* edEdgeMidD;
  ui::TXPEdit* edEdgeMidE;
  ui::TXPEdit* edEdgeCorD;
  ui::TXPEdit* edEdgeCorE;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  void ShowCounts();
  // The controls of the cavity, thermal-array and border groups.
  std::array<std::vector<vcl::TControl*>, 3> Groups_;
  TFootprintGenerator_BGA& B_;
};
