#include <string>

#include "ClientProcs.h"
#include "Form_Patternsmith_Batch.h"

void OpenInstallationFile(const std::string& Path, int Page) {
  // The parameter text can't carry a "|" inside a value.
  if (Path.find('|') != std::string::npos) return;
  std::string Parameters = "FileName=" + Path;
  if (Page > 0) Parameters += "|Page=" + std::to_string(Page);
  RunHostProcess("Client:OpenExternal", Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0);
}
