#pragma once
#include <cstdint>

#include "QuadPages.h"

class TFootprintGenerator_BGA;

// Page 0: body, height, ball and grid sizes, rows, columns and the balls present.
class TFrame_BGAPackage : public TPackagePage {
 public:
  explicit TFrame_BGAPackage(TFootprintGenerator_BGA& G);
  bool Validate() override;
  // Back: a ball count above rows x columns becomes that many, without the message of edNp.
  void NormaliseCounts() override;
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
