#include <string>

#include "ClientProcs.h"
#include "Form_Patternsmith_Batch.h"
#include "Rt_Util.h"

void OpenInstallationFile(const std::string& Path, int Page) {
  // A help document opens at its page.
  if (Page > 0) {
    OpenPdfAtPage(Path, Page);
    return;
  }
  // The parameter text can't carry a "|" inside a value.
  if (Path.find('|') != std::string::npos) return;
  std::string Parameters = "FileName=" + Path;
  try {
    RunHostProcess("Client:OpenExternal", Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0);
  } catch (const std::exception& E) {
    // The desktop has no program for it, or no opener at all: said so, naming the file.
    ShowErrorDialog("The file \"" + Path + "\" could not be opened.\n" + E.what(),
                    TForm_PatternsmithBatch::MessageCaption);
  }
}
