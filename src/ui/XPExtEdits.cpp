/*
 * A button edit for directories: the button opens a folder browser seeded from the text and writes
 * the choice back. With AcceptFiles set, the window takes dropped files and lends them to
 * OnDropFiles.
 */
#include "XPExtEdits.h"

#include "vcl/DropFiles.h"

namespace ui {

using namespace vcl;

TXPDirectoryEdit::TXPDirectoryEdit(TComponent* AOwner) : TXPCustomButtonEdit(AOwner) {}

// Unregisters the window as a drop target before it goes away.
TXPDirectoryEdit::~TXPDirectoryEdit() { DragAcceptFiles(this, false); }

void TXPDirectoryEdit::SetAcceptFiles(bool V) {
  if (V == FAcceptFiles) return;
  FAcceptFiles = V;
  // Without a handle, CreateWnd registers it later; design time never registers.
  if (HandleAllocated() && !IsDesigning()) DragAcceptFiles(this, V);
}

void TXPDirectoryEdit::CreateWnd() {
  TXPCustomButtonEdit::CreateWnd();
  // A recreated window is a new handle and must register again.
  if (FAcceptFiles && !IsDesigning()) DragAcceptFiles(this, true);
}

void TXPDirectoryEdit::ButtonClick() {
  const std::string text = GetText();
  std::string folder = DirectoryStartFolder(text, InitialDir);
  const std::string caption = DialogText.empty() ? "Select Directory" : DialogText;
  // On cancel, the text stays as it was.
  if (!BrowseForFolder(caption, "", folder, sdNewUI, nullptr)) return;
  SetText(DirectoryTextAfterChoice(text, folder, MultipleDirs));
}

void TXPDirectoryEdit::WndProc(TMessage& M) {
  if (M.Msg == WM_DROPFILES) {
    // The drop's list is the sender's; the edit keeps a copy only while the event runs.
    if (auto* drop = reinterpret_cast<TDropFiles*>(M.WParam)) FDropped = drop->Files;
    // The copy is cleared whether the handler returns or throws.
    try {
      if (OnDropFiles) OnDropFiles(this);
    } catch (...) {
      FDropped.clear();
      throw;
    }
    FDropped.clear();
    M.Result = 0;
    return;
  }
  TXPCustomButtonEdit::WndProc(M);
}

}  // namespace ui
