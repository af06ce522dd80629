// Small types shared by the edits, lists and combo boxes of the control set.
#pragma once
#include <cstdint>

namespace ui {

enum TNumberTypeEx : uint8_t { ntNone, ntUnsignedInt, ntSignedInt, ntFloat };
enum TRadix : uint8_t { rdxBinary, rdxOctal, rdxDecimal, rdxHexadecimal };
using TPrecision = uint8_t;  // 0..15
enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

inline int RadixBase(TRadix R) {
  switch (R) {
    case rdxBinary: return 2;
    case rdxOctal: return 8;
    case rdxHexadecimal: return 16;
    default: return 10;
  }
}

}  // namespace ui
