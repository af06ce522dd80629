// The folder browser the directory edit opens on a desktop when nobody installed another one:
// a small modal form with the folder's path, its subfolders, OK and Cancel.
#pragma once
#include <string>

#include "XPDirBrowse.h"

namespace ui {

// Runs the browser modally; answers the chosen folder, or False when cancelled.
bool RunFolderBrowser(const TBrowseRequest& Request, std::string& Folder);

}  // namespace ui
