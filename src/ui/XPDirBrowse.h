// The folder browser behind the directory edit's button: a provider that a desktop backend or a
// test installs, the browse call with its options, and the rule that turns the edit's text and
// the chosen folder into the new text.
#pragma once
#include <functional>
#include <string>

namespace vcl {
class TWinControl;
}

namespace ui {

// Options of BrowseForFolder.
enum : unsigned {
  sdNewFolder = 1,       // offers a new-folder button
  sdShowEdit = 2,        // an edit line for the folder
  sdShowShares = 4,
  sdNewUI = 8,           // the new dialog style
  sdShowFiles = 16,
  sdValidate = 32,
};

struct TBrowseRequest {
  std::string Caption;
  std::string Root;
  std::string StartFolder;  // empty: nothing selected at the start
  unsigned Options = 0;
  vcl::TWinControl* Parent = nullptr;
  // The folder as the caller holds it, also one not made yet: the module's own browser shows
  // it and lists the nearest folder of it that exists.
  std::string Proposed;
};

// Answers the chosen folder, or False when the user cancelled.
using TFolderDialogProvider = std::function<bool(const TBrowseRequest& Request, std::string& Folder)>;
// Installs the provider (nullptr: none; every browse then answers False). Answers the previous one.
TFolderDialogProvider SetFolderDialogProvider(TFolderDialogProvider Provider);

// A Folder that is not an existing directory is emptied before the browser starts there.
bool BrowseForFolder(const std::string& Caption, const std::string& Root, std::string& Folder, unsigned Options,
                     vcl::TWinControl* Parent);

// The folder the browser starts in: the part of Text after its last ";" (the whole text without
// one), or InitialDir when Text is empty.
std::string DirectoryStartFolder(const std::string& Text, const std::string& InitialDir);
// The text after Chosen was picked: appended after ";" with MultipleDirs and a non-empty text,
// otherwise Chosen alone.
std::string DirectoryTextAfterChoice(const std::string& Text, const std::string& Chosen, bool MultipleDirs);

}  // namespace ui
