// The directory edit: a button edit whose button opens the folder browser and writes the
// chosen folder into the text, optionally appended to a ";"-separated list. It can take files
// dropped from the desktop.
#pragma once
#include <string>
#include <vector>

#include "XPDirBrowse.h"
#include "XPEdits2.h"

namespace ui {

class TXPDirectoryEdit : public TXPCustomButtonEdit {
 public:
  explicit TXPDirectoryEdit(vcl::TComponent* AOwner);
  ~TXPDirectoryEdit() override;
  std::string ClassName() const override { return "TXPDirectoryEdit"; }
  std::string DialogText;
  std::string InitialDir;
  bool MultipleDirs = false;
  bool AcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool V);
  vcl::TNotifyEvent OnDropFiles;
  // The files of the drop being reported to OnDropFiles; empty outside the event.
  const std::vector<std::string>& DroppedFiles() const { return FDropped; }

  void ButtonClick() override;
  vcl::TBitmap* GetButtonGlyph(TXPEditButton*) override { return GetFolderGlyph(); }

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void CreateWnd() override;
  bool FAcceptFiles = false;
  std::vector<std::string> FDropped;
};

}  // namespace ui
