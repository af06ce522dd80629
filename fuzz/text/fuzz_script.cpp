// Feeds arbitrary text to the script reader of pcbhost: lines to words, words to steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string Text(reinterpret_cast<const char*>(Data), Size);
  std::vector<pcbhost::ScriptStep> Steps;
  std::string Error;
  if (pcbhost::ParseScript(Text, Steps, Error)) {
    if (Steps.size() > pcbhost::MaxScriptSteps) std::abort();
    int Line = 0;
    for (const auto& S : Steps) {
      // Every step has a name, and lines only grow.
      if (S.Words.empty() || S.Line <= Line) std::abort();
      Line = S.Line;
    }
  } else if (Error.rfind("script line ", 0) != 0) {
    std::abort();
  }
  std::vector<std::string> Words;
  pcbhost::SplitScriptLine(Text, Words, Error);
  return 0;
}
