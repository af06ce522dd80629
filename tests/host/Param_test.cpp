/*
 * These tests cover TParameterList, which turns pipe-separated Name=Value text into an ordered
 * list of items, and the cached lookup GetParameterFromString. Parse replaces any earlier items.
 * GetValue and GetBoolean take the first item whose name matches with ASCII-only case folding.
 * GetParameterCacheParseCount counts real parses, which lets a test see that equal texts are
 * parsed only once.
 */
#include <gtest/gtest.h>

#include "Rt_Param.h"

namespace {

// Holds an input text and the exact name/value pairs, in order, that Parse must produce from it.
struct ParseCase {
  const char* Text;
  std::vector<std::pair<std::string, std::string>> Items;
};

TEST(ParameterList, ParsesItemsAsWritten) {
  // Values split at their first '=' only, and spaces, tabs and CR LF are trimmed. Items without
  // '=' or with an empty name are dropped, empty pieces between pipes give nothing, and names that
  // differ only in case are both kept.
  const ParseCase cases[] = {
      {"FileName=C:\\a.csv|ReportEnabled=False", {{"FileName", "C:\\a.csv"}, {"ReportEnabled", "False"}}},
      {"A=1=2", {{"A", "1=2"}}},
      {"Flag|B=2", {{"B", "2"}}},
      {"=x", {}},
      {"A=", {{"A", ""}}},
      {"a=1|A=2", {{"a", "1"}, {"A", "2"}}},
      {" OpenReport = False ", {{"OpenReport", "False"}}},
      {"", {}},
      {"|||", {}},
      {"A=1|", {{"A", "1"}}},
      {"A=x|y", {{"A", "x"}}},
      {"\tName\t=\tValue\r\n", {{"Name", "Value"}}},
  };
  for (const auto& c : cases) {
    TParameterList l;
    // The item added before Parse must be gone afterwards, which shows that Parse starts from an
    // empty list.
    l.Add("Stale", "1");
    l.Parse(c.Text);
    ASSERT_EQ(l.Count(), static_cast<int>(c.Items.size())) << c.Text;
    for (int i = 0; i < l.Count(); ++i) {
      EXPECT_EQ(l[i].Name, c.Items[i].first) << c.Text;
      EXPECT_EQ(l[i].Value, c.Items[i].second) << c.Text;
    }
  }
}

TEST(ParameterList, LookupIgnoresCaseOfAsciiLettersOnlyAndTakesTheFirst) {
  TParameterList l;
  // Both "a" and "A" are present, so GetValue("A") returning "1" shows that the first match wins
  // under case folding.
  l.Parse("a=1|A=2|reportenabled=true|\xC3\xA9t\xC3\xA9=x");
  std::string v;
  EXPECT_TRUE(l.GetValue("A", v));
  EXPECT_EQ(v, "1");
  bool b = false;
  EXPECT_TRUE(l.GetBoolean("ReportEnabled", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(l.GetValue("\xC3\x89T\xC3\x89", v));  // no folding beyond A to Z
  // A failed GetValue clears its output, whereas a failed GetBoolean leaves the caller's value
  // alone.
  EXPECT_EQ(v, "");
}

TEST(ParameterList, BooleanIsTrueOnlyForTheWordTrue) {
  const std::pair<const char*, bool> cases[] = {{"TRUE", true},  {"true", true},  {"True", true},
                                                {" True ", true}, {"1", false},   {"Yes", false},
                                                {"", false},      {"Truee", false}, {"-1", false}};
  for (const auto& [value, expected] : cases) {
    TParameterList l;
    l.Parse(std::string("X=") + value);
    // b starts as the opposite of the expected result, so every case proves that GetBoolean wrote
    // it while still reporting the key as found.
    bool b = !expected;
    EXPECT_TRUE(l.GetBoolean("X", b)) << value;
    EXPECT_EQ(b, expected) << value;
  }
  TParameterList l;
  l.Parse("Other=False");
  bool keep = true;
  EXPECT_FALSE(l.GetBoolean("X", keep));
  EXPECT_TRUE(keep);  // the caller's default survives
}

TEST(ParameterList, CachedLookupParsesEachNewTextOnce) {
  std::string v;
  // The counter is process-wide, so the test checks differences from its starting value rather
  // than absolute counts.
  const int before = GetParameterCacheParseCount();
  std::string a = "Zoom=True|Select=False", b = a;  // equal texts at different addresses
  EXPECT_TRUE(GetParameterFromString(a.c_str(), "zoom", v));
  EXPECT_EQ(v, "True");
  EXPECT_TRUE(GetParameterFromString(b.c_str(), "Select", v));
  EXPECT_EQ(v, "False");
  // Two lookups on equal texts held at different addresses cost one parse, so the cache is keyed
  // by content, not by pointer.
  EXPECT_EQ(GetParameterCacheParseCount(), before + 1);
  EXPECT_FALSE(GetParameterFromString("Mask=True", "Zoom", v));
  EXPECT_EQ(GetParameterCacheParseCount(), before + 2);
  // Null and empty texts return false without counting a parse.
  EXPECT_FALSE(GetParameterFromString(nullptr, "Zoom", v));
  EXPECT_FALSE(GetParameterFromString("", "Zoom", v));
  EXPECT_EQ(GetParameterCacheParseCount(), before + 2);
}

}  // namespace
