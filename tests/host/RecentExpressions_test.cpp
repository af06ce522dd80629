/*
 * Tests for TRecentExpressionList. Its static helpers escape expressions into one-line stored
 * forms, format and parse highlight options, and read legacy text files. The fixture starts a
 * pcbhost::Host and calls ServerFactory, which fills the global recent and favorite lists; Stop
 * releases the module, then the host, then the client holder, and after that the lists are found
 * written to Options/Patternsmith.ini. Each persistence test either seeds that file through
 * OptionsStore before Start, or runs Start and Stop twice to check that entries read back.
 */
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "Main.h"
#include "RT_ClientServerInterface.h"
#include "Rt_RecentExpressions.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace {

using hosttest::TempDir;
using L = TRecentExpressionList;

// In the stored form a bar is doubled and each "\r\n" becomes a single bar, so "A|B\r\nC" becomes
// "A||B|C" and "||" becomes "||||". Each pair is checked in both directions.
TEST(RecentExpressions, StoredFormOfExpressions) {
  const std::pair<const char*, const char*> cases[] = {
      {"A|B\r\nC", "A||B|C"},
      {"IsPad", "IsPad"},
      {"x\r\ny\r\nz", "x|y|z"},
      {"||", "||||"},
      {"", ""},
  };
  for (const auto& [expr, stored] : cases) {
    EXPECT_EQ(L::EscapeExpression(expr), stored) << expr;
    EXPECT_EQ(L::UnescapeExpression(stored), expr) << stored;
  }
}

TEST(RecentExpressions, HighlightOptionsAreWrittenAsClearExistingAndReadWithTheOldKeyAsFallback) {
  // ClearExisting comes from the first argument, and the flag bits map as 1 = Select, 2 = Zoom, 4
  // = Mask; so 4|1 = 5 writes Select and Mask as True and Zoom as False.
  EXPECT_EQ(L::FormatHighlightParams(true, 4 | 1), "Select=True|Zoom=False|ClearExisting=True|Mask=True");
  struct Case {
    const char* Params;
    bool Clear;
    uint8_t Flags;
  } cases[] = {
      {"", true, 7},
      {"Select=True|Zoom=False|ClearExisting=True|Mask=True", true, 5},
      {"Select=False|Zoom=True|Clear=True|Mask=False", true, 2},  // written by older lists
      {"ClearExisting=False|Clear=True", false, 0},
      {"zoom=TRUE|mask=yes", false, 2},
  };
  for (const auto& c : cases) {
    // Both outputs start opposite to the expected values, so a parse that leaves them untouched
    // fails the check.
    bool clear = !c.Clear;
    uint8_t flags = 99;
    L::ParseHighlightParams(c.Params, clear, flags);
    EXPECT_EQ(clear, c.Clear) << c.Params;
    EXPECT_EQ(flags, c.Flags) << c.Params;
  }
}

TEST(RecentExpressions, LegacyFileGroupsConsecutiveLines) {
  TempDir dir;
  // Consecutive non-empty lines are joined with "\r\n" into one expression, and blank lines
  // separate expressions. A "\r\n" line ending is accepted, and trailing blank lines add nothing;
  // "x\ny\n\nz\r\n\n\n" gives two entries.
  hosttest::WriteFile(dir / "f.Txt", "x\ny\n\nz\r\n\n\n");
  EXPECT_EQ(L::ReadLegacyFile(dir / "f.Txt"), (std::vector<std::string>{"x\r\ny", "z"}));
  EXPECT_TRUE(L::ReadLegacyFile(dir / "missing.Txt").empty());
}

// Each test calls Start and Stop itself, because the stored file is only inspected after Stop and
// some tests need two runs.
class ExpressionLists : public ::testing::Test {
 protected:
  TempDir home;
  std::unique_ptr<pcbhost::Host> host;
  IPtr<IServerModule> module;

  void Start() {
    host = std::make_unique<pcbhost::Host>(pcbhost::HostOptions{home.Path(), false, {}});
    IServerModule* raw = nullptr;
    // ServerFactory creates the module and the expression lists that GetRecentExpressions and
    // GetFavoriteExpressions return.
    ASSERT_EQ(ServerFactory(host->Client(), &raw), S_OK);
    module = IPtr<IServerModule>::Attach(raw);
  }
  // The module is released before the host, and the client holder is cleared last so it never
  // points at a destroyed host.
  void Stop() {
    module = nullptr;
    host.reset();
    SetClient(nullptr);
  }
  std::string Stored() { return hosttest::ReadFile(home / "Options/Patternsmith.ini"); }
};

TEST_F(ExpressionLists, FreshHostHoldsOnlyTheAllEntry) {
  Start();
  ASSERT_NE(GetRecentExpressions(), nullptr);
  ASSERT_EQ(GetRecentExpressions()->Count(), 1);
  EXPECT_TRUE((*GetRecentExpressions())[0].IsAllEntry);
  EXPECT_EQ((*GetRecentExpressions())[0].Description, "(All)");
  EXPECT_EQ(GetFavoriteExpressions()->Count(), 0);
  Stop();
  EXPECT_EQ(GetRecentExpressions(), nullptr);
  const std::string stored = Stored();
  // The "(All)" entry counts toward RecentExpressionCount but gets no RecentExpression1 key; user
  // entries start at key 2.
  EXPECT_NE(stored.find("RecentExpressionCount=1\n"), std::string::npos);
  EXPECT_EQ(stored.find("RecentExpression1"), std::string::npos);
  EXPECT_EQ(stored.find("RecentExpression2"), std::string::npos);
}

TEST_F(ExpressionLists, EntriesComeBackInTheNextRun) {
  Start();
  GetFavoriteExpressions()->AddExpression("A|B\r\nC", "two lines", false, 2);
  GetRecentExpressions()->AddExpression("IsPad", "", true, 7);
  Stop();
  const std::string stored = Stored();
  EXPECT_NE(stored.find("FavoriteExpression1=A||B|C\n"), std::string::npos);
  EXPECT_NE(stored.find("RecentExpression2=IsPad\n"), std::string::npos);
  // Flags 2 with clear false gives Select=False, Zoom=True, ClearExisting=False, Mask=False.
  EXPECT_NE(stored.find("FavoriteHighlightParams1=Select=False|Zoom=True|ClearExisting=False|Mask=False"),
            std::string::npos);
  Start();
  ASSERT_EQ(GetFavoriteExpressions()->Count(), 1);
  const auto& e = (*GetFavoriteExpressions())[0];
  EXPECT_EQ(e.Expression, "A|B\r\nC");
  EXPECT_EQ(e.Description, "two lines");
  EXPECT_FALSE(e.ClearExisting);
  EXPECT_EQ(e.HighlightFlags, 2);
  // Index 0 is again the "(All)" entry, so the saved IsPad sits at index 1.
  ASSERT_EQ(GetRecentExpressions()->Count(), 2);
  EXPECT_EQ((*GetRecentExpressions())[1].Expression, "IsPad");
  Stop();
}

// Seeds 150 favorites; only the first 100 (e1 to e100) are read.
TEST_F(ExpressionLists, AListKeepsAtMostOneHundredEntries) {
  {
    pcbhost::OptionsStore store(home / "Options");
    const std::string section = "Favorite Patternsmith Filter Expressions";
    store.WriteString("Patternsmith", section, "NewFileFormat", "True");
    store.WriteInteger("Patternsmith", section, "FavoriteExpressionCount", 150);
    for (int n = 1; n <= 150; ++n)
      store.WriteString("Patternsmith", section, "FavoriteExpression" + std::to_string(n), "e" + std::to_string(n));
    ASSERT_TRUE(store.Flush());
  }
  Start();
  auto* f = GetFavoriteExpressions();
  ASSERT_EQ(f->Count(), 100);
  EXPECT_EQ((*f)[0].Expression, "e1");
  EXPECT_EQ((*f)[99].Expression, "e100");
  // On a full list, adding leaves the count at 100 and index 99 still holding e100.
  f->AddExpression("one more", "", true, 7);
  EXPECT_EQ(f->Count(), 100);
  EXPECT_EQ((*f)[99].Expression, "e100");
  int moved = 0;
  f->AddObserver([&](TRecentExpressionList*) { ++moved; });
  // Moving index 0 to 2 puts e1 at index 2 and notifies once; moving 3 to 3 is a no-op and does
  // not notify, so moved ends at 1.
  f->Move(0, 2);
  f->Move(3, 3);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ((*f)[2].Expression, "e1");
  Stop();
}

// Both "a|\r\nb" and "a\r\n|b" escape to "a|||b", so the plain key alone cannot tell them apart.
// An Exact key then holds a percent-encoded copy (%7C for a bar, %0D%0A for CR LF). "A|B\r\nC"
// reads back from its plain form, so no Exact7 key is expected.
TEST_F(ExpressionLists, ExpressionsWithBarsAndLineBreaksComeBackExactly) {
  const std::vector<std::string> texts = {
      "a|\r\nb",       // and the next one both have the first stored form "a|||b"
      "a\r\n|b",
      "a\r\n\r\nb",     // an empty line
      "|\r\n",
      "\r\n|",
      "||\r\n||",
      "A|B\r\nC",      // the first stored form reads back: no second form is written
      "a\nb",           // a line feed alone
      "100%|%7C",
      "|",
  };
  Start();
  for (const auto& t : texts) GetFavoriteExpressions()->AddExpression(t, "", true, 7);
  Stop();
  const std::string stored = Stored();
  EXPECT_NE(stored.find("FavoriteExpression1=a|||b\n"), std::string::npos);
  EXPECT_NE(stored.find("FavoriteExpressionExact1=a%7C%0D%0Ab\n"), std::string::npos);
  EXPECT_EQ(stored.find("FavoriteExpressionExact7="), std::string::npos);
  Start();
  ASSERT_EQ(GetFavoriteExpressions()->Count(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ((*GetFavoriteExpressions())[static_cast<int>(i)].Expression, texts[i]) << i;
  Stop();
}

// Without an exact form, "a|||b" reads as "a\r\n|b". Exact2 decodes to "old\r\n|", which would
// store as "old|||" and not "x|y", and the test expects it to be ignored. "p%zz" is not valid
// percent encoding, so "p||q" is read plainly as "p|q".
TEST_F(ExpressionLists, StoredFormsOfEarlierRunsStillRead) {
  {
    pcbhost::OptionsStore store(home / "Options");
    const std::string section = "Favorite Patternsmith Filter Expressions";
    store.WriteString("Patternsmith", section, "NewFileFormat", "True");
    store.WriteInteger("Patternsmith", section, "FavoriteExpressionCount", 3);
    store.WriteString("Patternsmith", section, "FavoriteExpression1", "a|||b");
    store.WriteString("Patternsmith", section, "FavoriteExpression2", "x|y");
    // An exact form that no longer belongs to its expression (rewritten by an older writer).
    store.WriteString("Patternsmith", section, "FavoriteExpressionExact2", "old%0D%0A|");
    store.WriteString("Patternsmith", section, "FavoriteExpression3", "p||q");
    store.WriteString("Patternsmith", section, "FavoriteExpressionExact3", "p%zz");  // not a valid form
    ASSERT_TRUE(store.Flush());
  }
  Start();
  auto* f = GetFavoriteExpressions();
  ASSERT_EQ(f->Count(), 3);
  EXPECT_EQ((*f)[0].Expression, "a\r\n|b");
  EXPECT_EQ((*f)[1].Expression, "x\r\ny");
  EXPECT_EQ((*f)[2].Expression, "p|q");
  Stop();
}

// Reading keeps 100 of 150 entries. Saving must drop every key numbered above 100, descriptions
// included, while leaving other sections of the same file intact.
TEST_F(ExpressionLists, SavingAShorterListLeavesNoKeysOfTheLongerOne) {
  {
    pcbhost::OptionsStore store(home / "Options");
    const std::string section = "Favorite Patternsmith Filter Expressions";
    store.WriteString("Patternsmith", section, "NewFileFormat", "True");
    store.WriteInteger("Patternsmith", section, "FavoriteExpressionCount", 150);
    for (int n = 1; n <= 150; ++n) {
      store.WriteString("Patternsmith", section, "FavoriteExpression" + std::to_string(n), "e" + std::to_string(n));
      store.WriteString("Patternsmith", section, "FavoriteDescription" + std::to_string(n), "d");
    }
    store.WriteString("Patternsmith", "Other Section", "Kept", "1");
    ASSERT_TRUE(store.Flush());
  }
  Start();
  ASSERT_EQ(GetFavoriteExpressions()->Count(), 100);
  Stop();
  const std::string stored = Stored();
  EXPECT_NE(stored.find("FavoriteExpressionCount=100\n"), std::string::npos);
  EXPECT_NE(stored.find("FavoriteExpression100=e100\n"), std::string::npos);
  EXPECT_EQ(stored.find("FavoriteExpression101="), std::string::npos);
  EXPECT_EQ(stored.find("FavoriteDescription150="), std::string::npos);
  EXPECT_NE(stored.find("Kept=1"), std::string::npos);
}

}  // namespace
