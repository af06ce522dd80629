/*
 * Exercises the component, string-list, persistence, number, string and variant routines through
 * gtest cases. Probe subclasses TComponent so that destruction, Loaded and removal notifications
 * append to a vector the test owns, which lets a case read back the order of those calls. Each
 * case builds its objects, drives them, and checks the results and the exceptions thrown. The
 * cases share no state except the process locale, which the number case saves and restores.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "vcl/Classes.h"
#include "vcl/Variants.h"

using namespace vcl;

namespace {
// Records lifecycle events into the shared log when one is set; with log null it acts as a plain
// TComponent.
struct Probe : TComponent {
  using TComponent::TComponent;
  std::vector<std::string>* log = nullptr;
  bool loadedSeen = false;
  ~Probe() override { if (log) log->push_back("free " + Name()); }
  void Loaded() override {
    TComponent::Loaded();
    // True only if the loading flag is already cleared by the time Loaded runs.
    loadedSeen = !IsLoading();
    if (log) log->push_back("loaded " + Name());
  }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    // Only removals are logged, in the form "<listener> hears <removed>".
    if (log && op == TOperation::opRemove) log->push_back(Name() + " hears " + c->Name());
  }
};
}  // namespace

TEST(Component, OwnerFreesOwnedAndNotifies) {
  std::vector<std::string> log;
  auto* owner = new Probe(nullptr);
  owner->SetName("Form");
  auto* a = new Probe(owner);
  a->SetName("A");
  auto* b = new Probe(owner);
  b->SetName("B");
  auto* watcher = new Probe(nullptr);
  watcher->SetName("W");
  // All four objects share one log, so entries from every object interleave in call order.
  owner->log = a->log = b->log = watcher->log = &log;
  // watcher is not A's owner, so this registration is its only route to hearing that A is removed.
  a->FreeNotification(watcher);
  EXPECT_EQ(owner->ComponentCount(), 2);
  // Lookup ignores case: "b" finds the component named "B".
  EXPECT_EQ(owner->FindComponent("b"), b);
  // Names must be unique among one owner's components and must be valid identifiers, so a clash
  // with sibling A and a leading digit both throw.
  EXPECT_THROW(b->SetName("A"), EComponentError);
  EXPECT_THROW(b->SetName("1x"), EComponentError);
  delete owner;
  // the watcher heard about A; owned ones were freed, last first
  EXPECT_NE(std::find(log.begin(), log.end(), "W hears A"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "free A"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "free B"), log.end());
  watcher->log = nullptr;
  delete watcher;
}

TEST(Component, LoadingBracketCallsLoadedOwnedFirst) {
  std::vector<std::string> log;
  Probe form(nullptr);
  form.SetName("Form");
  auto* child = new Probe(&form);
  child->SetName("Child");
  form.log = child->log = &log;
  // Entering the loading state on the owner also puts its owned components into it, as the next
  // check shows.
  form.BeginLoading();
  EXPECT_TRUE(child->IsLoading());
  form.EndLoading();
  EXPECT_FALSE(form.IsLoading());
  // EndLoading calls Loaded on the owned child before the owner itself, which gives exactly these
  // two entries in this order.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "loaded Child");
  EXPECT_EQ(log[1], "loaded Form");
  EXPECT_TRUE(child->loadedSeen);
  form.log = child->log = nullptr;
}

TEST(Persistent, AssignErrorNamesBothClasses) {
  TStringList list;
  TComponent c(nullptr);
  try {
    list.Assign(&c);
    FAIL();
  } catch (const EConvertError& e) {
    // The message names the source class first and the destination class second.
    EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TStringList");
  }
}

TEST(StringList, SortedFindDuplicatesAndEvents) {
  TStringList l;
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.SetSorted(true);
  // Sorted order compares without case, so "apple" matches "Apple" and is dropped, which leaves
  // Apple, fig, pear.
  for (const char* s : {"pear", "Apple", "fig", "apple"}) l.Add(s);
  EXPECT_EQ(l.Count(), 3);  // dupIgnore, case-insensitive
  EXPECT_EQ(l[0], "Apple");
  int i;
  // Find ignores case and reports the position, here fig at 1.
  EXPECT_TRUE(l.Find("FIG", i));
  EXPECT_EQ(i, 1);
  // A sorted list rejects insertion at a chosen index, and Get(3) is one past the last of three
  // items.
  EXPECT_THROW(l.Insert(0, "x"), EStringListError);
  EXPECT_THROW(l.Get(3), EStringListError);
  l.Duplicates = TDuplicates::dupError;
  // With dupError, a case variant of an existing item throws instead of being ignored.
  EXPECT_THROW(l.Add("PEAR"), EStringListError);
  // Between BeginUpdate and EndUpdate, changes are batched: the two Adds fire no OnChange, and
  // EndUpdate fires it once.
  l.BeginUpdate();
  int before = changes;
  l.Add("kiwi");
  l.Add("lime");
  EXPECT_EQ(changes, before);
  l.EndUpdate();
  EXPECT_EQ(changes, before + 1);
}

TEST(StringList, TextNamesValues) {
  TStringList l;
  // Lines may end in CRLF, LF or a lone CR, so this yields a=1, b=2 and c.
  l.SetText("a=1\r\nb=2\nc\r");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Values("B"), "2");
  // Setting a value to empty deletes the whole name=value line rather than leaving "a=".
  l.SetValue("a", "");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.CommaText(), "b=2,c");
}

// A comparer that is no order at all must still give a permutation without reading outside the list.
TEST(StringList, CustomSortIsSafeWithAnyComparer) {
  // A fixed seed keeps the random comparer, and so any failure, reproducible.
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 3, 17, 64, 1000}) {
    TStringList l;
    for (int i = 0; i < n; ++i) l.Add(std::to_string(i));
    l.CustomSort([&](TStringList& L, int a, int b) {
      EXPECT_GE(a, 0);
      EXPECT_LT(a, L.Count());
      EXPECT_GE(b, 0);
      EXPECT_LT(b, L.Count());
      // Returns -1, 0 or 1 at random, so the comparer is not even consistent between calls on the
      // same pair.
      return static_cast<int>(rng() % 3) - 1;
    });
    // Afterwards each number 0..n-1 must appear exactly once, so nothing is lost or duplicated.
    std::vector<int> seen(static_cast<size_t>(n), 0);
    for (int i = 0; i < l.Count(); ++i) seen[static_cast<size_t>(std::stoi(l[i]))]++;
    for (int s : seen) EXPECT_EQ(s, 1);
  }
  // Non-transitive: rock, paper, scissors.
  TStringList rps;
  for (const char* s : {"rock", "paper", "scissors", "rock", "paper"}) rps.Add(s);
  rps.CustomSort([](TStringList& L, int a, int b) {
    auto beats = [](const std::string& x, const std::string& y) {
      return (x == "rock" && y == "scissors") || (x == "scissors" && y == "paper") || (x == "paper" && y == "rock");
    };
    return beats(L[a], L[b]) ? 1 : beats(L[b], L[a]) ? -1 : 0;
  });
  EXPECT_EQ(rps.Count(), 5);
}

TEST(SafeSort, StableForSoundComparer) {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < 200; ++i) v.push_back({i % 5, i});
  // The comparer returns the key difference; with keys i % 5 there are 40 items per key.
  SafeSort(v, [](auto& a, auto& b) { return a.first - b.first; });
  for (size_t i = 1; i < v.size(); ++i) {
    ASSERT_LE(v[i - 1].first, v[i].first);
    // Equal keys must keep their insertion order, which shows as a rising second field.
    if (v[i - 1].first == v[i].first) {
      ASSERT_LT(v[i - 1].second, v[i].second);
    }
  }
}

TEST(Numbers, ParseAndFormatIgnoreTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // setlocale's returned string may be overwritten by later calls, so the name is copied before
  // the loop changes the locale.
  std::string saved = old ? old : "C";
  // A comma locale where one exists; the routines must not care either way.
  for (const char* loc : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
    // If a locale is missing on the system, setlocale fails and leaves the previous one in force;
    // the checks hold either way.
    std::setlocale(LC_ALL, loc);
    double d = 0;
    EXPECT_TRUE(TryStrToFloat("1.5", d));
    EXPECT_EQ(d, 1.5);
    // The comma is never taken as a decimal separator, whatever the locale.
    EXPECT_FALSE(TryStrToFloat("1,5", d));
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStrF(2.5, 2), "2.50");
    long double ld = 0;
    EXPECT_TRUE(TryStrToFloat("0.1", ld));
    // Exact equality with 0.1L means the long double overload parses at long double precision, not
    // through a double.
    EXPECT_EQ(ld, 0.1L);
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, ShapesThatAreNotNumbers) {
  double d;
  // Rejected inputs are empty or sign-only text, a dangling exponent, C hex, the inf and nan
  // words, extra dots, inner spaces and two signs.
  for (const char* s : {"", ".", "-", "1e", "0x10", "inf", "nan", "1.2.3", "1 2", "+-1"}) EXPECT_FALSE(TryStrToFloat(s, d)) << s;
  // Accepted inputs include a trailing or leading dot, a signed exponent in either case, and
  // surrounding spaces.
  for (const char* s : {"1", "-1.", ".5", "+2e-3", " 7 ", "1E+2"}) EXPECT_TRUE(TryStrToFloat(s, d)) << s;
  int i;
  // A leading $ marks hexadecimal, so $FF is 255.
  EXPECT_TRUE(TryStrToInt("$FF", i));
  EXPECT_EQ(i, 255);
  // 2147483648 is one past the largest 32-bit int, so the call fails instead of wrapping.
  EXPECT_FALSE(TryStrToInt("2147483648", i));
  EXPECT_THROW(StrToInt("x"), EConvertError);
}

TEST(Strings, Utf16RoundTripAndCompareText) {
  const std::string s = "Größe \xF0\x9F\x98\x80 mm";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
  // A four-byte UTF-8 character becomes a surrogate pair, which is two UTF-16 units.
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
  // A lone lead byte with nothing after it decodes to the replacement character.
  EXPECT_EQ(Utf8ToUtf16("\xC0"), u"\uFFFD");
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  // CompareStr keeps case: lowercase a sorts after uppercase B, as in byte order.
  EXPECT_EQ(CompareStr("a", "B"), 1);
}

TEST(Variants, EqualityAndText) {
  EXPECT_TRUE(Variant(10).Equals(Variant(10.0)));
  // A numeric string equals the matching number, but comparing two strings keeps case.
  EXPECT_TRUE(Variant("10").Equals(Variant(10)));
  EXPECT_FALSE(Variant("abc").Equals(Variant("ABC")));
  EXPECT_FALSE(Variant("x").Equals(Variant(0)));
  // An empty variant equals the empty string.
  EXPECT_TRUE(Variant().Equals(Variant("")));
  EXPECT_EQ(Variant(2.5).ToString(), "2.5");
  EXPECT_EQ(Variant(true).ToString(), "True");
}
