// The problems found while files were added to the batch dialog: one row per message, sorted
// by file name (natural order), a file's rows in the order added.
#pragma once
#include <string>

#include "Rt_forms.h"

namespace ui {
class TXPBitBtn;
class TXPExtPanel;
}  // namespace ui
namespace vcl {
class TdxTreeList;
class TdxTreeListColumn;
}  // namespace vcl

class TForm_AddFileMessages : public ui::TServerDialog {
 public:
  explicit TForm_AddFileMessages(vcl::TComponent* AOwner);
  void Clear();
  void AddMessage(const std::string& FileName, const std::string& Text);
  int Count() const;
  vcl::TCustomForm* CentreOn = nullptr;

  ui::TXPExtPanel* Panel_Bottom = nullptr;
  ui::TXPBitBtn* Button_Close = nullptr;
  ui::TXPExtPanel* Panel_Main = nullptr;
  vcl::TdxTreeList* TreeList_AddFileMessages = nullptr;
  vcl::TdxTreeListColumn* Column_FileName = nullptr;
  vcl::TdxTreeListColumn* Column_Message = nullptr;

 protected:
  void DoShow() override;
};

// Centres Form on Owner (when given) whatever placement was stored for it.
void CentreFormOn(vcl::TCustomForm& Form, const vcl::TCustomForm* Owner);
// Natural order of two file names: digit runs by value, the rest without regard to ASCII case.
bool NaturalLess(const std::string& A, const std::string& B);
