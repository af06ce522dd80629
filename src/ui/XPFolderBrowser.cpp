#include "XPFolderBrowser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "XPEdits2.h"
#include "XPLists.h"
#include "rt_StrUtils.h"
#include "vcl/StdCtrls.h"

namespace ui {

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class TFolderBrowserForm : public TForm {
 public:
  TXPEdit* Path;
  TXPListBox* Folders;
  TButton* Ok;
  TButton* Cancel;

  TFolderBrowserForm(const TBrowseRequest& R) : TForm(nullptr) {
    BeginFormLoading();
    SetCaption(R.Caption);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetClientSize(360, 320);
    Path = new TXPEdit(this);
    Path->SetParent(this);
    Path->SetBounds(10, 10, 340, 21);
    Folders = new TXPListBox(this);
    Folders->SetParent(this);
    Folders->SetBounds(10, 40, 340, 230);
    Folders->SetSorted(true);
    Ok = new TButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(190, 285, 75, 25);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Cancel = new TButton(this);
    Cancel->SetParent(this);
    Cancel->SetBounds(275, 285, 75, 25);
    Cancel->SetCaption("Cancel");
    Cancel->Cancel = true;
    Cancel->ModalResult = mrCancel;
    EndFormLoading();
    Ok->OnClick = [this](TObject*) {
      std::error_code ec;
      if (fs::is_directory(Path->GetText(), ec)) SetModalResult(mrOk);
    };
    Folders->OnClick = [this](TObject*) {
      int i = Folders->ItemIndex();
      if (i >= 0) Path->SetText(Target(Folders->ItemText(i)));
    };
    Folders->OnDblClick = [this](TObject*) {
      int i = Folders->ItemIndex();
      if (i >= 0) Open(Target(Folders->ItemText(i)));
    };
    std::string start = R.StartFolder;
    std::error_code ec;
    if (start.empty()) start = fs::current_path(ec).string();
    Open(start);
  }

  std::string Target(const std::string& Name) const {
    if (Name == "..") return fs::path(FCurrent).parent_path().string();
    return (fs::path(FCurrent) / Name).string();
  }

  void Open(const std::string& Dir) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(Dir, ec);
    if (ec || !fs::is_directory(p, ec)) return;
    FCurrent = p.string();
    Path->SetText(FCurrent);
    Folders->Items().BeginUpdate();
    Folders->Items().Clear();
    if (p.has_parent_path() && p.parent_path() != p) Folders->Items().Add("..");
    // Bounded: a folder of very many entries lists its first few thousand.
    int n = 0;
    for (fs::directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end && n < 5000;
         it.increment(ec), ++n) {
      std::error_code e2;
      if (it->is_directory(e2)) Folders->Items().Add(it->path().filename().string());
    }
    Folders->Items().EndUpdate();
    Folders->SetItemIndex(-1);
  }

 private:
  std::string FCurrent;
};

}  // namespace

bool RunFolderBrowser(const TBrowseRequest& Request, std::string& Folder) {
  TFolderBrowserForm f(Request);
  if (f.ShowModal() != mrOk) return false;
  Folder = f.Path->GetText();
  return !Folder.empty();
}

}  // namespace ui
