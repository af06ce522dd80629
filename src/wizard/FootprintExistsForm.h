// The dialog that says a footprint of the generated name is already in the target library and,
// when the wizard allows it, asks for another name.
#pragma once
#include <string>

#include "Rt_forms.h"

namespace ui {
class TXPEdit;
class TXPBitBtn;
class TXPExtPanel;
}  // namespace ui
using ui::TXPBitBtn;
using ui::TXPEdit;
using ui::TXPExtPanel;

class TForm_FootprintExists : public ui::TServerDialog {
 public:
  explicit TForm_FootprintExists(vcl::TComponent* AOwner);

  // Set by the caller before showing.
  std::string FootprintName;
  std::string LibraryPath;
  int OwnerWidth = 0, OwnerHeight = 0, OwnerLeft = 0, OwnerTop = 0;

  void FormShow(vcl::TObject* Sender);
  void FormKeyUp(vcl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);
  // "OK": closes with OK unless the new-name edit is shown and blank.
  void Button_OKClick(vcl::TObject* Sender);

  vcl::TPanel* Panel_Top = nullptr;
  // The warning icon of the wizard's message boxes.
  vcl::TGraphicControl* Image = nullptr;
  vcl::TLabel* Label_FootprintName = nullptr;
  vcl::TLabel* Label_LibraryName = nullptr;
  vcl::TLabel* Label_NewFootprintName = nullptr;
  TXPEdit* Edit_NewFootprintName = nullptr;
  TXPExtPanel* Panel_Bottom = nullptr;
  TXPBitBtn* Button_OK = nullptr;
  TXPBitBtn* Button_Cancel = nullptr;
};
