// Menu items and the pop-up menu. A pop-up menu shows as a small top-most form of its items
// at a screen point; choosing an item (click, or arrows and Enter) runs its OnClick; a press
// outside or Escape closes it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vcl/Forms.h"

namespace vcl {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  std::string Caption;  // "-" is a separator; "&" marks the accelerator
  bool Enabled = true;
  bool Visible = true;
  TNotifyEvent OnClick;
  bool IsLine() const { return Caption == "-"; }
  void Add(TMenuItem* Item);
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  TMenuItem* Find(const std::string& ACaption) const;
  virtual void Click() { if (Enabled && OnClick) OnClick(this); }
 private:
  std::vector<TMenuItem*> FItems;
};

class TPopupMenuForm;

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  TMenuItem& Items() { return *FItems; }
  TNotifyEvent OnPopup;
  TControl* PopupComponent = nullptr;
  // Shows the menu at a screen point (OnPopup first).
  virtual void Popup(int X, int Y);
  // The same, with a notice that runs once when this opening of the menu closes: after the
  // chosen item's OnClick, or when it closes without a choice.
  void Popup(int X, int Y, std::function<void()> CloseNotice);
  // Closes the menu and runs the chosen item's OnClick, then the close notice.
  void ChooseItem(TMenuItem* Item);
  void CloseMenu();
  // The form that shows the open menu; nullptr while closed.
  TCustomForm* MenuForm() const;
  // The open menu of the process, if any.
  static TPopupMenu* OpenMenu();
 private:
  void RunCloseNotice();
  std::unique_ptr<TMenuItem> FItems;
  TPopupMenuForm* FForm = nullptr;
  std::function<void()> FCloseNotice;
  bool FChoosing = false;
};

}  // namespace vcl
