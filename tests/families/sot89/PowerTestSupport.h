// Shared by the DPAK and SOT89 tests: the keys of an options section in their stored order,
// and lengths relative to a footprint's reference point.
#pragma once
#include <string>
#include <vector>

#include "DualRowTestSupport.h"
#include "pcbhost/IniData.h"

class PowerHostFixture : public DualRowHostFixture {
 protected:
  // Keys of Section as the options file holds them, after the store was written out.
  std::vector<std::string> KeysOf(const std::string& Section) {
    std::string error;
    EXPECT_TRUE(Options().Flush(&error)) << error;
    pcbhost::IniData ini;
    EXPECT_TRUE(ini.Load(Options().FileOf("Patternsmith"), &error)) << error;
    std::vector<std::string> keys;
    for (const auto& s : ini.Sections())
      if (s.Name == Section)
        for (const auto& e : s.Entries) keys.push_back(e.Key);
    return keys;
  }
};
