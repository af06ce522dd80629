/*
 * Implements the folder browser as a modal dialog built in code: a path edit, a sorted list of the
 * listed folder's subfolders with a ".." entry, and OK and Cancel buttons. FCurrent holds the
 * listed folder; Open changes it and refills the list, Target turns a list entry into a full path,
 * and Absolute resolves typed text against it. Clicking an entry copies its path into the edit,
 * and double-clicking opens it. OK runs Accept, which either closes with mrOk through Take or
 * warns through Refuse and keeps the dialog open.
 */
#include "XPFolderBrowser.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // OK has no ModalResult of its own, so the form closes on OK only when Accept reaches Take; a
    // refused path leaves the dialog open.
    Ok->OnClick = [this](TObject*) { Accept(); };
    Folders->OnClick = [this](TObject*) {
      int i = Folders->ItemIndex();
      if (i >= 0) Path->SetText(Target(Folders->ItemText(i)));
    };
    Folders->OnDblClick = [this](TObject*) {
      int i = Folders->ItemIndex();
      if (i >= 0) Open(Target(Folders->ItemText(i)));
    };
    std::error_code ec;
    // FCurrent is still empty here, so a relative proposal stays relative and is tested against
    // the process's working directory.
    if (R.StartFolder.empty() && !R.Proposed.empty()) {
      // A folder not made yet: the nearest folder of it that exists is listed, the folder offered.
      const fs::path proposed = Absolute(R.Proposed);
      fs::path near = proposed;
      // Climbs one parent at a time and stops at the root, whose parent is itself. Example: for
      // "/home/a/new/sub" where only "/home/a" exists, "/home/a" is listed.
      while (!fs::is_directory(near, ec) && near.has_parent_path() && near.parent_path() != near)
        near = near.parent_path();
      Open(near.string());
      // Must follow Open, because Open overwrites the edit with the listed folder.
      Path->SetText(proposed.string());
    } else {
      // Open ignores anything it cannot resolve to a directory, so a failed lookup leaves the list
      // empty.
      Open(R.StartFolder.empty() ? fs::current_path(ec).string() : R.StartFolder);
    }
  }

  // A typed folder is taken when it exists or can be made (it is made when first written to);
  // anything else is refused, saying why.
  void Accept() {
    const std::string text = Trim(Path->GetText());
    if (text.empty()) return Refuse("Type the folder's path, or choose a folder from the list.");
    const fs::path p = Absolute(text);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return Take(p);
    // symlink_status makes any existing entry count as taken, including a link that points
    // nowhere.
    if (fs::exists(fs::symlink_status(p, ec))) return Refuse("\"" + p.string() + "\" is a file, not a folder.");
    fs::path near = p.parent_path();
    while (!fs::exists(near, ec) && near.has_parent_path() && near.parent_path() != near) near = near.parent_path();
    if (!fs::is_directory(near, ec))
      return Refuse("The folder \"" + p.string() + "\" cannot be made: \"" + near.string() + "\" is a file.");
    // Making an entry needs both write and search permission on the ancestor; errno from access
    // supplies the reason in the message.
    if (access(near.c_str(), W_OK | X_OK) != 0)
      return Refuse("The folder \"" + p.string() + "\" cannot be made: no folder may be made in \"" + near.string() +
                    "\" (" + std::strerror(errno) + ").");
    // Nothing is created here; only the path is returned.
    Take(p);
  }

  // Relative to the folder listed, without a closing "/".
  fs::path Absolute(const std::string& Text) const {
    // Example: with "/x" listed, "a/../b/" becomes "/x/b/", normalizes to the same, and loses its
    // closing "/" to give "/x/b"; "/" stays "/".
    fs::path p = fs::path(Text).is_absolute() ? fs::path(Text) : fs::path(FCurrent) / Text;
    p = p.lexically_normal();
    if (p.filename().empty() && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
    return p;
  }

  void Take(const fs::path& Folder) {
    // The normalized path is written back because RunFolderBrowser reads the result from the edit.
    Path->SetText(Folder.string());
    SetModalResult(mrOk);
  }

  void Refuse(const std::string& Message) {
    MessageDlg(Message, TMsgDlgType::mtWarning, mbOK, Caption());
    if (Path->CanFocus()) Path->SetFocus();
  }

  std::string Target(const std::string& Name) const {
    // ".." names the listed folder's parent; any other entry is joined onto it.
    if (Name == "..") return fs::path(FCurrent).parent_path().string();
    return (fs::path(FCurrent) / Name).string();
  }

  void Open(const std::string& Dir) {
    std::error_code ec;
    // weakly_canonical resolves links and ".." in the part that exists. On failure FCurrent and
    // the list stay as they were.
    fs::path p = fs::weakly_canonical(Dir, ec);
    if (ec || !fs::is_directory(p, ec)) return;
    FCurrent = p.string();
    Path->SetText(FCurrent);
    Folders->Items().BeginUpdate();
    Folders->Items().Clear();
    // ".." is offered everywhere except at the root.
    if (p.has_parent_path() && p.parent_path() != p) Folders->Items().Add("..");
    // Bounded: a folder of very many entries lists its first few thousand.
    int n = 0;
    // The counter advances for every entry, files included, so the cap limits the entries visited
    // rather than the folders listed. A read error ends the listing quietly.
    for (fs::directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end && n < 5000;
         it.increment(ec), ++n) {
      std::error_code e2;
      // directory_entry::is_directory follows links, so a link to a folder is listed as a folder.
      if (it->is_directory(e2)) Folders->Items().Add(it->path().filename().string());
    }
    Folders->Items().EndUpdate();
    // A fresh listing starts with no entry chosen.
    Folders->SetItemIndex(-1);
  }

 private:
  std::string FCurrent;
};

}  // namespace

bool RunFolderBrowser(const TBrowseRequest& Request, std::string& Folder) {
  TFolderBrowserForm f(Request);
  // On cancel, Folder is left unchanged.
  if (f.ShowModal() != mrOk) return false;
  Folder = f.Path->GetText();
  return !Folder.empty();
}

}  // namespace ui
