// Feeds arbitrary bytes to the spreadsheet package list reader: as a whole compound
// document when they start like one, else as a bare workbook stream.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "PackageListFile_XLS.h"
#include "XlsWorkbook.h"

// libgsf leaks a directory entry of some damaged compound documents; not our memory. The
// suppression names the library, so the leak's stack must be unwound through it: the fast
// unwinder stops at frames without a frame pointer and the suppression would never match.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=30"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libgsf-1.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const uint8_t OleSignature[4] = {0xD0, 0xCF, 0x11, 0xE0};
  xls::TXlsWorkbook Book;
  std::string Error;
  bool Ok = Size >= 4 && std::memcmp(Data, OleSignature, 4) == 0 ? Book.LoadFromMemory(Data, Size, Error)
                                                                    : Book.LoadFromStream(Data, Size, Error);
  if (!Ok) {
    if (Error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const xls::TXlsSheet& Sheet = Book.ActiveSheet();
  if (Sheet.UsedColumnCount() > xls::kMaxColumns || Sheet.UsedRowCount() > xls::kMaxRows) __builtin_trap();
  TPackageListFile_XLS Reader;
  TMessageManager Messages;
  if (Reader.LoadFromSheet(Messages, "fuzz.xls", Sheet)) {
    size_t Total = 0;
    for (int32_t i = 0; i < Reader.Count(); ++i)
      for (const auto& Field : Reader.GetPackage(i)->Fields) Total += Field.first.size() + Field.second.size();
    if (Total == static_cast<size_t>(-1)) __builtin_trap();
  } else if (Messages.FatalErrorCount != 1) {
    __builtin_trap();
  }
  return 0;
}
