// The wide in-place editors of the grid: the control set's own edit and button edit, made into
// grid editors. A grid asks for them with EnableUnicodeSupport; others keep the grid's editors.
#pragma once
#include <string>

#include "XPEdits2.h"
#include "vcl/TreeList.h"

namespace ui {

// What every wide editor adds to its control: the grid's editor protocol. Enter, Escape and Tab
// (and, for plain edits, the row keys) go back to the grid, focus loss commits, and the keys the
// grid needs never reach the form's default or cancel button.
template <class Base>
class TXPDXInplace : public Base, public vcl::TdxInplaceEdit {
 public:
  explicit TXPDXInplace(vcl::TComponent* AOwner) : Base(AOwner) {}
  vcl::TWinControl* EditControl() override { return this; }
  std::string GetEditText() override { return this->GetText(); }
  void SetEditText(const std::string& Text) override { this->SetText(Text); }
  void SelectAllText() override { this->SelectAll(); }
  void SetupFromColumn(vcl::TdxTreeListColumn& Column) override {
    vcl::TdxInplaceEdit::SetupFromColumn(Column);
    this->SetCharCase(EditCharCase == vcl::TdxCharCase::ecUpperCase   ? ecUpperCase
                      : EditCharCase == vcl::TdxCharCase::ecLowerCase ? ecLowerCase
                                                                      : ecNormal);
    this->SetMaxLength(EditMaxLength);
  }

 protected:
  virtual bool InplaceDropped() const { return false; }
  virtual bool GridTakesRowKeys() const { return true; }
  void WndProc(vcl::TMessage& M) override {
    switch (M.Msg) {
      case vcl::WM_GETDLGCODE:
        Base::WndProc(M);
        M.Result |= vcl::DLGC_WANTALLKEYS | vcl::DLGC_WANTARROWS | vcl::DLGC_WANTCHARS | vcl::DLGC_WANTTAB;
        return;
      case vcl::WM_KILLFOCUS:
        Base::WndProc(M);
        if (Grid) Grid->EditorFocusLost(reinterpret_cast<vcl::TWinControl*>(M.LParam));
        return;
    }
    Base::WndProc(M);
  }
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override {
    if (Grid && !InplaceDropped()) {
      bool rowKey = Key == vcl::VK_UP || Key == vcl::VK_DOWN || Key == vcl::VK_PRIOR || Key == vcl::VK_NEXT;
      if (Key == vcl::VK_RETURN || Key == vcl::VK_ESCAPE || Key == vcl::VK_TAB || (rowKey && GridTakesRowKeys()))
        Grid->EditorKey(Key, Shift);
      if (Key == 0) return;
    }
    Base::KeyDown(Key, Shift);
  }
};

class TCustomXPDXEdit : public TXPDXInplace<TCustomXPEdit> {
 public:
  explicit TCustomXPDXEdit(vcl::TComponent* AOwner) : TXPDXInplace<TCustomXPEdit>(AOwner) {}
  std::string ClassName() const override { return "TCustomXPDXEdit"; }
};

class TXPDXEdit : public TCustomXPDXEdit {
 public:
  using TCustomXPDXEdit::TCustomXPDXEdit;
  std::string ClassName() const override { return "TXPDXEdit"; }
};

// The grid's wide text editor.
class TdxInplaceTreeListTextEditW : public TXPDXEdit {
 public:
  using TXPDXEdit::TXPDXEdit;
  std::string ClassName() const override { return "TdxInplaceTreeListTextEditW"; }
};

// The button of the wide button edit is the control set's edit button.
using TXPDXEditButton = TXPEditButton;

class TXPDXCustomButtonEdit : public TXPDXInplace<TXPCustomButtonEdit> {
 public:
  explicit TXPDXCustomButtonEdit(vcl::TComponent* AOwner) : TXPDXInplace<TXPCustomButtonEdit>(AOwner) {}
  std::string ClassName() const override { return "TXPDXCustomButtonEdit"; }
};

}  // namespace ui
