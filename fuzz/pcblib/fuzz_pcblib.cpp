// Feeds arbitrary bytes to the library document reader: it must refuse or load, never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "PcbModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto lib = pcbeditor::ParseLibrary(std::string(reinterpret_cast<const char*>(data), size));
    (void)lib;
  } catch (const std::exception&) {
  }
  return 0;
}
