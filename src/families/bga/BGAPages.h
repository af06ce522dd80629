// The BGA generator's six wizard pages: package, ball layout, pad diameter, silkscreen,
// mechanical and description. Registered when the module loads; calling RegisterBGAPages again
// changes nothing.
#pragma once
#include <array>
#include <cstdint>

#include "QuadPages.h"

namespace vcl {
class TUpDown;
}
class TFootprintGenerator_BGA;

void RegisterBGAPages();

TDualRowFields BGAFieldsOf(TFootprintGenerator_BGA& G);

// Rows x columns of the two texts, in 64 bits; a text that is no whole number counts 0.
int64_t BGAMaxBalls(const std::string& Rows, const std::string& Columns);

// Page 0: body, height, ball and grid sizes, rows, columns and the balls present.
class TFrame_BGAPackage : public TPackagePage {
 public:
  explicit TFrame_BGAPackage(TFootprintGenerator_BGA& G);
  bool Validate() override;
  int64_t MaxBalls() const;
  void UpdateMaxBallsLabel();
  void ecBnomChange();
  void edNpExit();
  ui::TXPEdit* ecPitch;
  ui::TXPEdit* ecDmin;
  ui::TXPEdit* ecDmax;
  ui::TXPEdit* ecEmin;
  ui::TXPEdit* ecEmax;
  ui::TXPEdit* ecAmax;
  ui::TXPEdit* ecA1Min;
  ui::TXPEdit* ecBnom;
  ui::TXPEdit* edRows;
  ui::TXPEdit* edColumns;
  ui::TXPEdit* edNp;
  ui::TXPEdit* ecE1ave;
  ui::TXPEdit* ecD1ave;
  vcl::TLabel* Label_Nm;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_BGA& B_;
  bool Building_ = true;
};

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

// Page 2: pad diameter by MMC, LMC or a whole-percent reduction of the ball.
class TFrame_BGAPadDimensions : public TPackagePage {
 public:
  explicit TFrame_BGAPadDimensions(TFootprintGenerator_BGA& G);
  void rbMMCClick();
  void edReductionChange();
  ui::TXPRadioButton* rbMMC;
  ui::TXPRadioButton* rbLMC;
  ui::TXPRadioButton* rbReduction;
  ui::TXPEdit* edReduction;
  vcl::TLabel* Label_X;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_BGA& B_;
  bool Writing_ = false;
};

class TFrame_BGASilkscreen : public TQuadSilkscreenPage {
 public:
  explicit TFrame_BGASilkscreen(TFootprintGenerator_BGA& G);
};

class TFrame_BGAMechanicalCalc : public TQuadMechanicalPage {
 public:
  explicit TFrame_BGAMechanicalCalc(TFootprintGenerator_BGA& G);
};

class TFrame_BGACompDetails : public TCompDetailsPage {
 public:
  explicit TFrame_BGACompDetails(TFootprintGenerator_BGA& G);
};
