// The SOT89 family's nine wizard pages: overall dimensions with the reversed pin order and pin
// dimensions of its own, the others from the page kit (no heel spacing page).
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT89;

class TFrame_SOT89Package : public TPackagePage {
 public:
  explicit TFrame_SOT89Package(TFootprintGenerator_SOT89& G);
  void checkbox_ReversePinsClick();
  ui::TXPCheckBox* checkbox_ReversePins;

 protected:
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT89& SOT_;
};

class TFrame_SOT89Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT89Package2(TFootprintGenerator_SOT89& G);
  vcl::TLabel* Label_Nm;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT89& SOT_;
};

// "This package has 3 leads and a pitch of %.2f".
std::string SOT89LeadsText(double Pitch);

void RegisterSOT89Pages();
