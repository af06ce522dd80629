/*
 * Builds and runs a modal file-open form for a TOpenDialog. The constructor lays out a folder
 * label, a list, a name edit, a filter combo and two buttons, then opens the start folder.
 * SetFolder canonicalises a path and calls Refill, which lists the folder's subfolders as
 * bracketed rows ahead of the files that match the chosen filter. List clicks copy file names into
 * the edit, a double click enters a folder or accepts, and Accept turns the typed text into
 * checked full paths before closing with mrOk. A static object registers the form with TOpenDialog
 * while the module is loaded and restores the earlier handler when it goes.
 */
#include "XPOpenDialog.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "XPCombo.h"
#include "XPEdits2.h"
#include "XPGraphics.h"
#include "XPLists.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace ui {

// Walks the pattern list one ';'-separated piece at a time, trimming each. The loop runs while
// start <= size, so the piece after the last ';' is also tried. Empty pieces are skipped. "*.*"
// and "*" accept any name, so a name without a dot passes "*.*". Other pieces go to fnmatch with
// case folding. Example: "Data.TXT" against "*.csv; *.txt" fails the first piece and matches the
// second.
bool MatchesFilter(const std::string& FileName, const std::string& Patterns) {
  size_t start = 0;
  while (start <= Patterns.size()) {
    size_t end = Patterns.find(';', start);
    if (end == std::string::npos) end = Patterns.size();
    const std::string p = Trim(Patterns.substr(start, end - start));
    if (!p.empty() && (p == "*.*" || p == "*" || fnmatch(p.c_str(), FileName.c_str(), FNM_CASEFOLD) == 0)) return true;
    start = end + 1;
  }
  return false;
}

// Splits on every '|', then pairs the parts as description and patterns; a trailing odd part is
// dropped. Example: "Text|*.txt|All|*.*" gives two pairs. An empty filter yields one empty part
// and no pair, so it gets the single all-files entry, which means the result is never empty.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& Filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= Filter.size()) {
    size_t end = Filter.find('|', start);
    if (end == std::string::npos) end = Filter.size();
    parts.push_back(Filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::pair<std::string, std::string>> r;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) r.emplace_back(parts[i], parts[i + 1]);
  if (r.empty()) r.emplace_back("All files (*.*)", "*.*");
  return r;
}

TXPOpenDialogForm::TXPOpenDialogForm(TOpenDialog& Dialog) : TForm(nullptr), FDialog(Dialog) {
  BeginFormLoading();
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  SetCaption(Dialog.Title.empty() ? "Open" : Dialog.Title);
  SetClientSize(440, 330);
  Position = TPosition::poScreenCenter;
  // Makes a label owned by and parented to the form at the given rectangle, and returns it so the
  // caller can adjust it further.
  auto label = [this](const char* Text, TRect R) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetBoundsRect(R);
    l->SetCaption(Text);
    return l;
  };
  label("Look in:", {10, 12, 80, 28});
  FolderLabel = label("", {84, 12, 430, 28});
  // Folder paths are shown literally, so an '&' in a path is not taken as an accelerator marker.
  FolderLabel->ShowAccelChar = false;
  FileList = new TXPListBox(this);
  FileList->SetName("FileList");
  FileList->SetParent(this);
  FileList->SetBounds(10, 34, 420, 200);
  FileList->SetMultiSelect((Dialog.Options & ofAllowMultiSelect) != 0);
  // Selection changes and clicks both refresh the name edit, so the edit follows keyboard and
  // mouse selection alike.
  FileList->OnSelectionChanged = [this](TObject*) { ListSelectionChanged(); };
  FileList->OnClick = [this](TObject*) { ListSelectionChanged(); };
  FileList->OnDblClick = [this](TObject*) { ListDoubleClicked(); };
  label("File &name:", {10, 246, 100, 262})->FocusControl = nullptr;
  NameEdit = new TXPEdit(this);
  NameEdit->SetName("NameEdit");
  NameEdit->SetParent(this);
  NameEdit->SetBounds(104, 242, 236, 21);
  label("Files of &type:", {10, 276, 100, 292});
  FilterCombo = new TXPComboBox(this);
  FilterCombo->SetName("FilterCombo");
  FilterCombo->SetParent(this);
  FilterCombo->SetBounds(104, 272, 236, 21);
  FFilters = ParseFilter(Dialog.Filter);
  for (const auto& f : FFilters) FilterCombo->Items().Add(f.first);
  FilterCombo->SetStyle(csDropDownList);
  // FilterIndex is 1-based and the combo is 0-based. The clamp is valid because ParseFilter never
  // returns an empty list. Example: FilterIndex 0 gives -1, which is clamped to 0; FilterIndex 5
  // with two filters gives 1.
  FilterCombo->SetItemIndex(std::clamp(Dialog.FilterIndex - 1, 0, static_cast<int>(FFilters.size()) - 1));
  // Choosing another filter relists the current folder with the new patterns.
  FilterCombo->OnSelect = [this](TObject*) { Refill(); };
  OpenButton = new TButton(this);
  OpenButton->SetName("OpenButton");
  OpenButton->SetParent(this);
  OpenButton->SetBounds(350, 240, 80, 25);
  OpenButton->SetCaption("&Open");
  OpenButton->SetDefault(true);
  OpenButton->OnClick = [this](TObject*) { Accept(); };
  CancelButton = new TButton(this);
  CancelButton->SetName("CancelButton");
  CancelButton->SetParent(this);
  CancelButton->SetBounds(350, 270, 80, 25);
  CancelButton->SetCaption("Cancel");
  // Escape triggers this button, which closes the form with mrCancel without going through Accept.
  CancelButton->Cancel = true;
  CancelButton->ModalResult = mrCancel;
  EndFormLoading();
  std::error_code ec;
  std::string start = Dialog.InitialDir;
  // A missing or non-folder InitialDir falls back to the working directory. The error_code
  // overloads keep filesystem failures from throwing here.
  if (start.empty() || !fs::is_directory(start, ec)) start = fs::current_path(ec).string();
  // SetFolder uses FolderLabel, FilterCombo and FileList, so it can only run after all of them are
  // built.
  SetFolder(start);
  // Only the file-name part of a preset FileName goes into the edit; its folder is not entered.
  if (!Dialog.FileName.empty()) NameEdit->SetText(fs::path(Dialog.FileName).filename().string());
  SetActiveControl(NameEdit);
}

void TXPOpenDialogForm::SetFolder(const std::string& Folder) {
  std::error_code ec;
  // weakly_canonical resolves "." and ".." as far as the path exists, so entering "[..]" yields
  // the parent rather than a growing chain. If it fails, the given text is kept unchanged.
  fs::path p = fs::weakly_canonical(fs::path(Folder), ec);
  FFolder = (ec ? fs::path(Folder) : p).string();
  FolderLabel->SetCaption(FFolder);
  Refill();
}

void TXPOpenDialogForm::Refill() {
  std::vector<std::string> dirs, files;
  // No combo selection (-1) counts as the first filter, and an index past the list falls back to
  // all files.
  const int fi = std::max(0, FilterCombo->GetItemIndex());
  const std::string patterns = fi < static_cast<int>(FFilters.size()) ? FFilters[fi].second : "*.*";
  std::error_code ec;
  // Iteration stops at the first error and keeps whatever was gathered. A folder that cannot be
  // opened lists nothing but the parent row.
  for (fs::directory_iterator it(FFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e2;
    // Subfolders are never filtered; only the other entries must match the patterns.
    if (it->is_directory(e2)) dirs.push_back(name);
    else if (MatchesFilter(name, patterns)) files.push_back(name);
  }
  // Folders and files are ordered separately by CompareAlphaNumeric, so folders always come first.
  auto natural = [](const std::string& a, const std::string& b) { return CompareAlphaNumeric(a, b) < 0; };
  std::sort(dirs.begin(), dirs.end(), natural);
  std::sort(files.begin(), files.end(), natural);
  TStrings& items = FileList->Items();
  // BeginUpdate and EndUpdate bracket the rebuild, so the list refreshes once rather than once per
  // Add.
  items.BeginUpdate();
  items.Clear();
  FDirCount = 0;
  // Offers "[..]" everywhere except at a filesystem root. FDirCount counts every bracketed row, so
  // indices below it are folders and the rest are files. ListSelectionChanged and
  // ListDoubleClicked rely on that split.
  if (fs::path(FFolder).has_parent_path() && fs::path(FFolder) != fs::path(FFolder).root_path()) {
    items.Add("[..]");
    ++FDirCount;
  }
  for (const auto& d : dirs) {
    items.Add("[" + d + "]");
    ++FDirCount;
  }
  for (const auto& f : files) items.Add(f);
  items.EndUpdate();
}

void TXPOpenDialogForm::ListSelectionChanged() {
  std::vector<std::string> names;
  // Starts at FDirCount so folder rows never reach the edit. In single-select mode only ItemIndex
  // counts.
  for (int i = FDirCount; i < FileList->Items().Count(); ++i)
    if (FileList->MultiSelect() ? FileList->Selected(i) : i == FileList->ItemIndex()) names.push_back(FileList->Items()[i]);
  // With no file selected, for example only a folder, the edit keeps its previous text.
  if (names.empty()) return;
  if (names.size() == 1) {
    NameEdit->SetText(names[0]);
    return;
  }
  std::string text;
  // Several names are written as "a.txt" "b.txt", the quoted form that TypedNames reads back in
  // Accept.
  for (const auto& n : names) text += (text.empty() ? "\"" : " \"") + n + "\"";
  NameEdit->SetText(text);
}

void TXPOpenDialogForm::ListDoubleClicked() {
  const int i = FileList->ItemIndex();
  if (i < 0) return;
  if (i < FDirCount) {
    const std::string item = FileList->Items()[i];
    // Strips the surrounding brackets: "[..]" gives "..", and "[src]" gives "src".
    const std::string name = item.substr(1, item.size() - 2);
    SetFolder((fs::path(FFolder) / name).string());
    return;
  }
  // A file row is accepted as if it had been typed, so Accept's existence checks still apply.
  NameEdit->SetText(FileList->Items()[i]);
  Accept();
}

// Names typed as "a" "b" for several files, else one name.
static std::vector<std::string> TypedNames(const std::string& Text) {
  std::vector<std::string> names;
  const std::string t = Trim(Text);
  // A leading quote switches to quoted mode. Each pair of quotes gives one name, empty pairs are
  // skipped, and text between pairs is ignored. An unclosed quote ends the scan, so "a" "b gives
  // only a. Unquoted text is one name, spaces included.
  if (!t.empty() && t.front() == '"') {
    size_t i = 0;
    while ((i = t.find('"', i)) != std::string::npos) {
      const size_t j = t.find('"', i + 1);
      if (j == std::string::npos) break;
      if (j > i + 1) names.push_back(t.substr(i + 1, j - i - 1));
      i = j + 1;
    }
  } else if (!t.empty()) {
    names.push_back(t);
  }
  return names;
}

void TXPOpenDialogForm::Accept() {
  std::vector<std::string> names = TypedNames(NameEdit->GetText());
  if (names.empty()) return;
  // Without ofAllowMultiSelect, only the first typed name is kept.
  if (names.size() > 1 && !(FDialog.Options & ofAllowMultiSelect)) names.resize(1);
  std::error_code ec;
  // A single name that is a folder enters it and clears the edit instead of closing. Relative
  // names are resolved against the current folder.
  if (names.size() == 1) {
    fs::path p = fs::path(names[0]).is_absolute() ? fs::path(names[0]) : fs::path(FFolder) / names[0];
    if (fs::is_directory(p, ec)) {
      NameEdit->SetText("");
      SetFolder(p.string());
      return;
    }
  }
  std::vector<std::string> chosen;
  for (const auto& n : names) {
    fs::path p = fs::path(n).is_absolute() ? fs::path(n) : fs::path(FFolder) / n;
    // DefaultExt is added only when the name has no extension and does not exist as typed. With
    // DefaultExt "txt", "report" becomes "report.txt" unless a file "report" is there.
    if (p.extension().empty() && !FDialog.DefaultExt.empty() && !fs::exists(p, ec))
      p += "." + FDialog.DefaultExt;
    // Each check stops at the first failing name, shows a warning and leaves the dialog open with
    // nothing chosen.
    if ((FDialog.Options & ofPathMustExist) && !fs::is_directory(p.parent_path(), ec)) {
      MessageDlg(p.string() + "\nPath does not exist.\nCheck the path and try again.", TMsgDlgType::mtWarning, mbOK,
                 Caption());
      return;
    }
    if ((FDialog.Options & ofFileMustExist) && !fs::is_regular_file(p, ec)) {
      MessageDlg(p.filename().string() + "\nFile not found.\nPlease verify the correct file name was given.",
                 TMsgDlgType::mtWarning, mbOK, Caption());
      return;
    }
    chosen.push_back(p.string());
  }
  // FChosen is replaced only after every name has passed, so a failed Accept keeps the earlier
  // list.
  FChosen = std::move(chosen);
  SetModalResult(mrOk);
}

void InstallOwnOpenDialog() {
  // The callback shows the form modally, hands back the chosen paths and writes the filter back
  // 1-based. It reports success only when OK was pressed and at least one file was chosen.
  TOpenDialog::SetOwnDialog([](TOpenDialog& D, std::vector<std::string>& Files) {
    TXPOpenDialogForm f(D);
    if (f.ShowModal() != mrOk) return false;
    Files = f.ChosenFiles();
    D.FilterIndex = f.FilterCombo->GetItemIndex() + 1;
    return !Files.empty();
  });
}

namespace {
// The module's desktop dialog is in place while the module is loaded; the one before comes back
// when it goes, so that the class library keeps none of an unloaded module.
struct OwnDialogAtLoad {
  // Before is initialised first, by taking out the current handler; only then does the constructor
  // body install this module's dialog. The destructor puts the saved handler back.
  TOpenDialog::OwnDialog Before = TOpenDialog::SetOwnDialog(nullptr);
  OwnDialogAtLoad() { InstallOwnOpenDialog(); }
  ~OwnDialogAtLoad() { TOpenDialog::SetOwnDialog(std::move(Before)); }
} gOwnDialogAtLoad;
}  // namespace

}  // namespace ui
