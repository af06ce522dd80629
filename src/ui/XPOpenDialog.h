// The file-open dialog of the module's own controls, shown by TOpenDialog on a desktop when no
// provider is set: folders and the files of the chosen filter (patterns in any letter case),
// a typed name, several files with ofAllowMultiSelect; a name that must exist and does not
// keeps the dialog open with a message.
#pragma once
#include <string>
#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

namespace ui {

// Only pointers here: the list controls and the buttons of the control set each name a check
// state, so one source includes either, not both.
class TXPListBox;
class TXPEdit;
class TXPComboBox;

// Whether a file name matches one of the ";"-separated patterns, without regard to case.
bool MatchesFilter(const std::string& FileName, const std::string& Patterns);
// The descriptions and pattern lists of a "Description|*.a;*.b|..." filter.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& Filter);

class TXPOpenDialogForm : public vcl::TForm {
 public:
  explicit TXPOpenDialogForm(vcl::TOpenDialog& Dialog);
  vcl::TLabel* FolderLabel;
  TXPListBox* FileList;
  TXPEdit* NameEdit;
  TXPComboBox* FilterCombo;
  vcl::TButton *OpenButton, *CancelButton;
  const std::string& Folder() const { return FFolder; }
  void SetFolder(const std::string& Folder);
  // The names of the list that are files (not folders).
  const std::vector<std::string>& ChosenFiles() const { return FChosen; }
  // What Open does: enters a typed folder, or checks the names and closes with mrOk.
  void Accept();

 private:
  void Refill();
  void ListSelectionChanged();
  void ListDoubleClicked();
  vcl::TOpenDialog& FDialog;
  std::string FFolder;
  std::vector<std::pair<std::string, std::string>> FFilters;
  std::vector<std::string> FChosen;
  int FDirCount = 0;
};

// Registers the dialog with TOpenDialog (done when the module loads).
void InstallOwnOpenDialog();

}  // namespace ui
