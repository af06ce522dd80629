// The SOT23 family's ten wizard pages: its own package and pin dimension pages, the others
// from the transistor page kit. Registered when the module loads; calling again changes nothing.
#pragma once
#include "SOTPages.h"

class TFootprintGenerator_SOT23;
namespace vcl {
class TBevel;
}

class TFrame_SOT23Package : public TPackagePage {
 public:
  explicit TFrame_SOT23Package(TFootprintGenerator_SOT23& G);
  void ComboBox_PackageTypeChange();
  void BitBtn_UpClick();
  void BitBtn_DownClick();
  ui::TXPComboBox* ComboBox_PackageType;
  vcl::TLabel* Label_PinOrder;
  vcl::TBevel* Bevel_PinOrder;
  vcl::TImage* Image_Package;
  TPinOrderList PinOrder;

 protected:
  void WriteExtra() override;

 private:
  void ShowPinOrderControls();
  TFootprintGenerator_SOT23& SOT23_;
};

class TFrame_SOT23Package2 : public TPackagePage {
 public:
  explicit TFrame_SOT23Package2(TFootprintGenerator_SOT23& G);
  vcl::TLabel* Label_Nm;
  vcl::TImage* Image_Package2;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TFootprintGenerator_SOT23& SOT23_;
};

// "SOT23_3" + Page for three leads, "SOT23_56" + Page otherwise, + "_BITMAP".
std::string SOT23Picture(const TFootprintGenerator_SOT23& G, const std::string& Page);

void RegisterSOT23Pages();
