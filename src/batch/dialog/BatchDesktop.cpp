#include <cstdlib>
#include <string>

#include "ClientProcs.h"
#include "Form_Patternsmith_Batch.h"
#include "Rt_Util.h"

void OpenInstallationFile(const std::string& Path, int Page) {
  // A help document opens at its page.
  if (Page > 0) {
    if (OpenPdfAtPage(Path, Page)) return;
    // Nothing opened: said so, naming the help file and what is missing.
    const char* search = std::getenv("PATH");
    const bool noViewer = IsDesktopSession() && FindPdfViewer(search ? search : "").Program.empty();
    ShowErrorDialog("The help file \"" + Path + "\" could not be opened: " +
                        (noViewer ? "no PDF viewer is installed (" + PdfPageViewerNames() +
                                        ", or the desktop opener xdg-open)"
                                  : std::string("its PDF viewer could not be started")) +
                        ".",
                    TForm_PatternsmithBatch::MessageCaption);
    return;
  }
  // The parameter text can't carry a "|" inside a value.
  if (Path.find('|') != std::string::npos) return;
  std::string Parameters = "FileName=" + Path;
  try {
    RunHostProcess("Client:OpenExternal", Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0);
  } catch (const std::exception& E) {
    // The desktop has no program for it, or no opener at all: said so, naming the file.
    ShowErrorDialog("The file \"" + Path + "\" could not be opened: " + OpenFailureReason(E) + ".",
                    TForm_PatternsmithBatch::MessageCaption);
  }
}
