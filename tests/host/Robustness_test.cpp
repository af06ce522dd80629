// Readers of outside input never crash or hang on damaged text.
#include <gtest/gtest.h>

#include <random>

#include "HostTestSupport.h"
#include "RT_FileOwnership.h"
#include "Rt_Param.h"
#include "Rt_RecentExpressions.h"
#include "rt_StrUtils.h"
#include "pcbhost/IniData.h"

namespace {

// Texts built from the characters these readers care about, plus arbitrary bytes.
std::string RandomText(std::mt19937& rng, size_t maxLen) {
  // sizeof counts every byte of the literal, including the embedded \x00 and the terminating null,
  // so index sizeof-1 yields a '\0'.
  static const char alphabet[] = "=|[]\\/:.;# \t\r\nxX09ComputerNameUserNameProcessID~$_loc\x00\xff\xc3";
  std::uniform_int_distribution<size_t> len(0, maxLen);
  // The range runs 40 past the alphabet; each pick in that tail appends a byte cut from a fresh
  // rng() value.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 1 + 40);
  std::string s;
  for (size_t n = len(rng); n > 0; --n) {
    int p = pick(rng);
    s += p < static_cast<int>(sizeof alphabet) ? alphabet[p] : static_cast<char>(rng());
  }
  return s;
}

TEST(Robustness, OptionsAndRegistryFilesReadBackWhatTheyWrite) {
  std::mt19937 rng(7351);
  for (int i = 0; i < 2000; ++i) {
    pcbhost::IniData a;
    a.Parse(RandomText(rng, 400));
    // Whatever was read survives a write and a read unchanged.
    pcbhost::IniData b;
    // A second parse and format must match the first format, because random input need not be in
    // the canonical form that Format produces.
    b.Parse(a.Format());
    ASSERT_EQ(b.Format(), a.Format());
    pcbhost::IniData c;
    const std::string section = RandomText(rng, 20), key = RandomText(rng, 20), value = RandomText(rng, 40);
    c.Set(section, key, value);
    pcbhost::IniData d;
    d.Parse(c.Format());
    // The Set and Format round trip still runs for an empty key; only the lookup is skipped then.
    if (key.empty()) continue;
    const std::string* back = d.Find(section, key);
    ASSERT_NE(back, nullptr) << i;
    EXPECT_EQ(*back, value) << i;
  }
}

TEST(Robustness, ParameterStringsAndStoredExpressions) {
  std::mt19937 rng(2026);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = RandomText(rng, 200);
    TParameterList l;
    l.Parse(text);
    for (int k = 0; k < l.Count(); ++k) {
      EXPECT_FALSE(l[k].Name.empty());
      EXPECT_EQ(l[k].Name, TrimParam(l[k].Name));
    }
    bool clear = false;
    uint8_t flags = 0;
    TRecentExpressionList::ParseHighlightParams(text, clear, flags);
    EXPECT_LE(flags, 7);
    const std::string expr = TRecentExpressionList::UnescapeExpression(text);
    // Unescaping at most doubles the length, since one bar can become the two bytes "\r\n".
    EXPECT_LE(expr.size(), text.size() * 2);
    EXPECT_EQ(CompareNatural(text, text, true), 0);
    const std::string other = RandomText(rng, 50);
    // A string must compare equal to itself, and swapping the arguments must negate the result.
    EXPECT_EQ(CompareNatural(text, other, false), -CompareNatural(other, text, false));
  }
}

TEST(Robustness, PathShorteningEnds) {
  std::mt19937 rng(99);
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  for (int i = 0; i < 3000; ++i) {
    const std::string path = RandomText(rng, 120);
    const std::string shown = ShortenPathToWidth(path, width, 0);
    // With width measured in bytes and a limit of 0, the result may exceed the input by at most 4
    // bytes.
    EXPECT_LE(shown.size(), path.size() + 4);
  }
}

TEST(Robustness, DamagedLockFiles) {
  hosttest::TempDir dir;
  std::mt19937 rng(1109);
  const std::string file = dir / "Lib.PcbLib";
  for (int i = 0; i < 200; ++i) {
    hosttest::WriteFile(GetLockFileName(file), RandomText(rng, 600));
    TFileOwnershipDetails d;
    bool complete = ReadLockFile(file, d);
    // ReadLockFile reports complete exactly when the computer name, user name and process ID were
    // all filled.
    EXPECT_EQ(complete, !d.ComputerName.empty() && !d.UserName.empty() && !d.ProcessID.empty());
  }
}

}  // namespace
