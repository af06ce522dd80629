// The group box of the control set: a frame under a caption in each look.
#pragma once
#include "XPControls.h"

namespace ui {

class TXPCustomGroupBox : public TXPCustomControl {
 public:
  explicit TXPCustomGroupBox(vcl::TComponent* AOwner);
 protected:
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;
 private:
  int TextHeightOf(const std::string& S);
};

class TXPGroupBox : public TXPCustomGroupBox {
 public:
  using TXPCustomGroupBox::TXPCustomGroupBox;
};

}  // namespace ui
