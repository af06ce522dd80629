#include "Form_AddFile_Messages.h"

#include <cctype>

#include "WinXPButtons.h"
#include "XPPanels.h"
#include "vcl/TreeList.h"

using namespace vcl;
using namespace ui;

void CentreFormOn(TCustomForm& Form, const TCustomForm* Owner) {
  if (!Owner) return;
  Form.SetBounds(Owner->Left() + (Owner->Width() - Form.Width()) / 2,
                 Owner->Top() + (Owner->Height() - Form.Height()) / 2, Form.Width(), Form.Height());
}

bool NaturalLess(const std::string& A, const std::string& B) {
  size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    const unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[j]);
    if (std::isdigit(a) && std::isdigit(b)) {
      size_t ei = i, ej = j;
      while (ei < A.size() && std::isdigit(static_cast<unsigned char>(A[ei]))) ++ei;
      while (ej < B.size() && std::isdigit(static_cast<unsigned char>(B[ej]))) ++ej;
      // Leading zeros do not count; then the longer run is the larger number.
      size_t si = i, sj = j;
      while (si + 1 < ei && A[si] == '0') ++si;
      while (sj + 1 < ej && B[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = A.compare(si, ei - si, B, sj, ej - sj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    const int la = std::tolower(a), lb = std::tolower(b);
    if (la != lb) return la < lb;
    ++i;
    ++j;
  }
  if ((A.size() - i) != (B.size() - j)) return A.size() - i < B.size() - j;
  return A < B;  // names equal but for case: a fixed order all the same
}

TForm_AddFileMessages::TForm_AddFileMessages(TComponent* AOwner) : TServerDialog(AOwner) {
  BeginFormLoading();
  SetName("Form_AddFileMessages");
  SetCaption("Add File Messages");
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  // Smallest: the Close button and a few rows of the list stay in view.
  SetClientSize(240, 160);
  TSizeConstraints Min;
  Min.MinWidth = Width();
  Min.MinHeight = Height();
  SetConstraints(Min);
  SetClientSize(577, 359);

  Panel_Bottom = new TXPExtPanel(this);
  Panel_Bottom->SetName("Panel_Bottom");
  Panel_Bottom->SetParent(this);
  Panel_Bottom->SetAlign(TAlign::alBottom);
  // Sized now, while alignment waits for the end of loading, so the button's anchors keep the
  // designed distance from the right edge.
  Panel_Bottom->SetBounds(0, 318, 577, 41);
  Button_Close = new TXPBitBtn(this);
  Button_Close->SetName("Button_Close");
  Button_Close->SetParent(Panel_Bottom);
  Button_Close->SetBounds(494, 8, 75, 25);
  Button_Close->SetAnchors(akRight | akTop);
  Button_Close->SetCaption("Close");
  Button_Close->Cancel = true;
  Button_Close->ModalResult = mrCancel;

  Panel_Main = new TXPExtPanel(this);
  Panel_Main->SetName("Panel_Main");
  Panel_Main->SetParent(this);
  Panel_Main->SetAlign(TAlign::alClient);
  Panel_Main->SetBounds(0, 0, 577, 318);
  TreeList_AddFileMessages = new TdxTreeList(this);
  TreeList_AddFileMessages->SetName("TreeList_AddFileMessages");
  TreeList_AddFileMessages->SetParent(Panel_Main);
  TreeList_AddFileMessages->SetAlign(TAlign::alClient);
  TreeList_AddFileMessages->Options = aoColumnSizing | aoMultiSelect | aoRowSelect;
  TreeList_AddFileMessages->OptionsEx |= aoAutoSearch;
  TreeList_AddFileMessages->ShowRoot = TreeList_AddFileMessages->ShowLines = TreeList_AddFileMessages->ShowButtons = false;
  TreeList_AddFileMessages->HideSelection = false;
  Column_FileName = TreeList_AddFileMessages->CreateColumn();
  Column_FileName->Name = "Column_FileName";
  Column_FileName->SetCaption("File Name");
  Column_FileName->SetWidth(249);
  Column_FileName->ReadOnly = true;
  Column_Message = TreeList_AddFileMessages->CreateColumn();
  Column_Message->Name = "Column_Message";
  Column_Message->SetCaption("Message");
  Column_Message->SetWidth(290);
  Column_Message->ReadOnly = true;
  EndFormLoading();
}

void TForm_AddFileMessages::DoShow() {
  CentreFormOn(*this, CentreOn);
  TServerDialog::DoShow();
}

void TForm_AddFileMessages::Clear() { TreeList_AddFileMessages->ClearNodes(); }

void TForm_AddFileMessages::AddMessage(const std::string& FileName, const std::string& Text) {
  // After the last row whose file name does not sort after this one: the list stays sorted and
  // a file's rows keep the order they came in.
  int at = TreeList_AddFileMessages->Count();
  while (at > 0 && NaturalLess(FileName, TreeList_AddFileMessages->Items(at - 1)->Strings(0))) --at;
  TdxTreeListNode* node = TreeList_AddFileMessages->Insert(at);
  node->SetStrings(0, FileName);
  node->SetStrings(1, Text);
}

int TForm_AddFileMessages::Count() const { return TreeList_AddFileMessages->Count(); }
