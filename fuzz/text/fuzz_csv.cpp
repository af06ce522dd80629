// Feeds arbitrary bytes to the package list reader as a ".csv" file: it must read or refuse
// with exactly one fatal message, never crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "MessageManager.h"
#include "PackageListFile_CSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // One in-memory file for the whole run, reached by a path: nothing is left on the disk.
  static const int Fd = memfd_create("fuzz-csv", MFD_CLOEXEC);
  static const std::string Path = "/proc/self/fd/" + std::to_string(Fd);
  if (Fd < 0 || ftruncate(Fd, 0) != 0) return 0;
  for (size_t Done = 0; Done < Size;) {
    ssize_t n = pwrite(Fd, Data + Done, Size - Done, static_cast<off_t>(Done));
    if (n <= 0) return 0;
    Done += static_cast<size_t>(n);
  }
  TPackageListFile_CSV Reader;
  TMessageManager Messages;
  if (!Reader.Load(Messages, Path) && Messages.FatalErrorCount != 1) __builtin_trap();
  std::string Type;
  TMessageManager Messages2;
  Reader.ReadPackageType(Messages2, Path, Type);
  return 0;
}
