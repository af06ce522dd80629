// The wide combo box of the grid's drop-down and pick editors: the control set's combo box with
// a fixed type-ahead pause, its list opened just under the cell, and its own width rule.
#pragma once
#include "XPCombo.h"
#include "xpdxEdit.h"

namespace ui {

class TXPDXCustomComboBox : public TXPDXInplace<TXPCustomComboBox> {
 public:
  explicit TXPDXCustomComboBox(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TXPDXCustomComboBox"; }
  bool DroppedDown() const override { return TXPComboCore::DroppedDown(); }
  void CloseDropDown(bool Accept) override { ClosePopup(Accept); }
  // The pick column's items (sorted as it says) and case rule; a drop-down column passes none.
  void SetupFromColumn(vcl::TdxTreeListColumn& Column) override;
  // Type-ahead restarts after this pause; there is no property for it.
  static constexpr uint32_t SearchPause = 500;

 protected:
  bool InplaceDropped() const override { return TXPComboCore::DroppedDown(); }
  bool GridTakesRowKeys() const override { return false; }
  void ShowPopup() override;
  void KeyPress(char16_t& Key) override;
};

class TXPDXCombobox : public TXPDXCustomComboBox {
 public:
  using TXPDXCustomComboBox::TXPDXCustomComboBox;
  std::string ClassName() const override { return "TXPDXCombobox"; }
};

class TdxInplaceTreeListDropDownEditW : public TXPDXCombobox {
 public:
  using TXPDXCombobox::TXPDXCombobox;
  std::string ClassName() const override { return "TdxInplaceTreeListDropDownEditW"; }
};

class TdxInplaceTreeListPickEditW : public TXPDXCombobox {
 public:
  using TXPDXCombobox::TXPDXCombobox;
  std::string ClassName() const override { return "TdxInplaceTreeListPickEditW"; }
};

// Offers the wide editors to grids with EnableUnicodeSupport (done when the module loads).
void InstallWideInplaceEditors();

}  // namespace ui
