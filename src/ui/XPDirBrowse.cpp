/*
 * Routes folder browsing through one replaceable provider held in a function-local static. When no
 * provider is installed, the module's own browser is used, unless the application's backend is the
 * headless one. BrowseForFolder turns backslashes into slashes, passes the caller's folder as
 * Proposed and only an existing directory as the start folder, and writes Folder only when a
 * non-empty choice comes back. The two text helpers split and join the directory edit's list of
 * folders separated by ";".
 */
#include "XPDirBrowse.h"

#include <filesystem>
#include <system_error>

#include <cstring>

#include "XPFolderBrowser.h"
#include "vcl/Forms.h"

namespace ui {

namespace {
TFolderDialogProvider& Provider() {
  static TFolderDialogProvider p;
  return p;
}
}  // namespace

TFolderDialogProvider SetFolderDialogProvider(TFolderDialogProvider P) {
  // Answers the previous provider, so a caller can put it back afterwards.
  TFolderDialogProvider old = std::move(Provider());
  Provider() = std::move(P);
  return old;
}

bool BrowseForFolder(const std::string& Caption, const std::string& Root, std::string& Folder, unsigned Options,
                     vcl::TWinControl* Parent) {
  std::string start = Folder;
  // For example, "a\b" becomes "a/b" both as the proposal and as the start folder.
  for (auto& c : start)
    if (c == '\\') c = '/';
  const std::string proposed = start;
  std::error_code ec;
  // The error_code form reports a failing check by clearing the start folder instead of raising.
  if (start.empty() || !std::filesystem::is_directory(start, ec)) start.clear();
  TBrowseRequest req{Caption, Root, start, Options, Parent, proposed};
  std::string chosen;
  if (Provider()) {
    // A cancel or an empty choice answers False and leaves Folder unchanged.
    if (!Provider()(req, chosen) || chosen.empty()) return false;
  } else {
    // On a desktop the module's own browser serves; headless, nobody could answer it.
    if (std::strcmp(vcl::Application().Backend().Name(), "headless") == 0) return false;
    if (!RunFolderBrowser(req, chosen)) return false;
  }
  Folder = chosen;
  return true;
}

std::string DirectoryStartFolder(const std::string& Text, const std::string& InitialDir) {
  if (Text.empty()) return InitialDir;
  // For example, "a;b;c" gives "c", and "a;" gives an empty folder rather than InitialDir.
  auto p = Text.rfind(';');
  return p == std::string::npos ? Text : Text.substr(p + 1);
}

std::string DirectoryTextAfterChoice(const std::string& Text, const std::string& Chosen, bool MultipleDirs) {
  // For example, Text "a" and Chosen "b" give "a;b".
  if (!Text.empty() && MultipleDirs) return Text + ";" + Chosen;
  return Chosen;
}

}  // namespace ui
