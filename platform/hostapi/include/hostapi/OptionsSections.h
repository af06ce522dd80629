// The options writer's section operation, asked of an IOptionsWriter through QueryInterface.
#pragma once
#include <string>

#include "hostapi/Base.h"

// {9C47D2E0-51AB-4F36-8B0D-E2A61C7F3954}
struct IOptionsSectionWriter : IInterface {
  static constexpr GUID IID = {0x9C47D2E0, 0x51AB, 0x4F36, {0x8B, 0x0D, 0xE2, 0xA6, 0x1C, 0x7F, 0x39, 0x54}};
  // Removes the section with every key in it, so that what follows is written afresh.
  virtual HRESULT EraseSection(const std::string& Section) = 0;
};
