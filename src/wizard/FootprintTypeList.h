// The wizard's family list: a band caption, three read-only columns and one row per family;
// whole-row selection kept visible without the focus. Cell colours come from OnCustomDrawCell.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"

struct TFootprintTypeNode {
  std::vector<std::string> Texts;  // one per column
  void* Data = nullptr;
};

class TFootprintTypeList : public vcl::TCustomControl {
 public:
  struct TColumn {
    std::string Caption;
    int Width = 0;
  };
  explicit TFootprintTypeList(vcl::TComponent* AOwner);

  std::string BandCaption;
  std::vector<TColumn> Columns;

  void Clear();
  int AddNode(std::vector<std::string> Texts, void* Data);
  int NodeCount() const { return static_cast<int>(FNodes.size()); }
  const TFootprintTypeNode& Node(int Index) const { return FNodes.at(static_cast<size_t>(Index)); }
  // -1 for none.
  int FocusedIndex() const { return FFocused; }
  void SetFocusedIndex(int Index);
  // The row of the node whose first column equals Text, -1 for none.
  int IndexOfFirstColumn(const std::string& Text) const;

  static constexpr int HeaderHeight = 18;
  static constexpr int RowHeight = 18;
  // Rectangle of a row in client coordinates.
  vcl::TRect RowRect(int Index) const;

  vcl::TNotifyEvent OnChangeNode;
  // Lets the owner colour a cell: Background and TextColor start as the list's own.
  std::function<void(TFootprintTypeList& Sender, int Row, int Column, bool Selected, vcl::TColor& Background,
                     vcl::TColor& TextColor)>
      OnCustomDrawCell;

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;
  void WndProc(vcl::TMessage& Message) override;

 private:
  std::vector<TFootprintTypeNode> FNodes;
  int FFocused = -1;
  int FTopRow = 0;
};
