// Feeds arbitrary text to the parameter-string parser and its lookups.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Rt_Param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string Text(reinterpret_cast<const char*>(Data), Size);
  TParameterList List;
  List.Parse(Text);
  std::string Value;
  bool Flag = false;
  List.GetValue("FileName", Value);
  List.GetBoolean("OpenReport", Flag);
  for (int i = 0; i < List.Count(); ++i) List.Find(List[i].Name);
  return 0;
}
