// Feeds arbitrary bytes to the package list reader as a ".csv" file: it must read or refuse
// with exactly one fatal message, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "MessageManager.h"
#include "PackageListFile_CSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::string Path = "/tmp/fuzz-csv-" + std::to_string(getpid()) + ".csv";
  FILE* F = std::fopen(Path.c_str(), "wb");
  if (!F) return 0;
  std::fwrite(Data, 1, Size, F);
  std::fclose(F);
  TPackageListFile_CSV Reader;
  TMessageManager Messages;
  if (!Reader.Load(Messages, Path) && Messages.FatalErrorCount != 1) __builtin_trap();
  std::string Type;
  TMessageManager Messages2;
  Reader.ReadPackageType(Messages2, Path, Type);
  return 0;
}
