// The file-open dialog. A provider, when set, supplies the choice; otherwise on a desktop the
// dialog of the module's own controls shows (registered by the module); headless, without
// either, Execute answers False (nothing chosen), so no program waits on a dialog nobody sees.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// The plain message box: the text and an OK button under the application's title.
void ShowMessage(const std::string& Msg);

enum TOpenOption : uint32_t {
  ofReadOnly = 1, ofOverwritePrompt = 2, ofHideReadOnly = 4, ofNoChangeDir = 8, ofShowHelp = 16,
  ofNoValidate = 32, ofAllowMultiSelect = 64, ofExtensionDifferent = 128, ofPathMustExist = 256,
  ofFileMustExist = 512, ofCreatePrompt = 1024, ofShareAware = 2048, ofNoReadOnlyReturn = 4096,
  ofEnableSizing = 0x800000,
};
using TOpenOptions = uint32_t;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  std::string Title;
  std::string InitialDir;
  std::string DefaultExt;
  // "Description|*.ext;*.ext2|..." pairs.
  std::string Filter;
  int FilterIndex = 1;
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
  std::string FileName;
  TStrings& Files() { return *FFiles; }
  // Shows the dialog; True when files were chosen (FileName is the first, Files all of them).
  virtual bool Execute();

  struct Request {
    std::string Title, InitialDir, Filter, FileName;
    int FilterIndex;
    TOpenOptions Options;
  };
  // Answers the chosen files (UTF-8 paths), or False when cancelled.
  using Provider = std::function<bool(const Request& R, std::vector<std::string>& Files)>;
  static Provider SetProvider(Provider P);
  // The dialog of our own controls: answers the chosen files, or False when cancelled. It
  // checks ofFileMustExist and ofPathMustExist itself and stays open on a failing name.
  using OwnDialog = std::function<bool(TOpenDialog& Dialog, std::vector<std::string>& Files)>;
  static OwnDialog SetOwnDialog(OwnDialog D);
  // Shows the own dialog also on the headless backend (tests).
  static bool OwnDialogHeadless;

 private:
  std::unique_ptr<TStringList> FFiles;
};

}  // namespace vcl
