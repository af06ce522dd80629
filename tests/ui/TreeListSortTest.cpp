/*
 * Tests SortRows and CompareSortRows, which order TNodeVariant records by their Variant value and
 * fall back to the row's texts and then to identity. Row is a TSortNode backed by a vector of
 * strings. Grid owns both the rows and every record built for them, so the raw TNodeVariant
 * pointers handed to SortRows stay valid for the whole test. Records can be chained through next
 * to add further sort columns, each with its own descending flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "XPTreeListSort.h"
#include "vcl/SysUtils.h"

using namespace ui;

namespace {
struct Row : TSortNode {
  std::vector<std::string> texts;
  explicit Row(std::vector<std::string> t) : texts(std::move(t)) {}
  int ValueCount() const override { return static_cast<int>(texts.size()); }
  std::string Texts(int i) const override { return texts[static_cast<size_t>(i)]; }
};

struct Grid {
  std::vector<std::unique_ptr<Row>> rows;
  std::vector<std::unique_ptr<TNodeVariant>> records;
  // One sorted column over value column col.
  std::vector<TNodeVariant*> Sorted(int col, bool descending) {
    std::vector<TNodeVariant*> v;
    for (auto& r : rows) {
      auto rec = std::make_unique<TNodeVariant>();
      rec->node = r.get();
      rec->value = vcl::Variant(r->texts[static_cast<size_t>(col)]);
      rec->descending = descending;
      v.push_back(rec.get());
      // Each call to Sorted appends new records rather than replacing them, so vectors returned
      // earlier stay valid.
      records.push_back(std::move(rec));
    }
    SortRows(v);
    return v;
  }
  void Add(std::vector<std::string> t) { rows.push_back(std::make_unique<Row>(std::move(t))); }
};

std::vector<std::string> Col(const std::vector<TNodeVariant*>& v, int c) {
  std::vector<std::string> r;
  // The cast back to Row holds because every node a Grid creates is a Row.
  for (auto* n : v) r.push_back(static_cast<Row*>(n->node)->texts[static_cast<size_t>(c)]);
  return r;
}
}  // namespace

TEST(RowComparer, NumbersByValueAscendingAndDescending) {
  Grid g;
  for (const char* s : {"10", "9", "2"}) g.Add({s});
  // Numeric strings compare by value: "10" comes after "9", where plain text order would put it
  // first.
  EXPECT_EQ(Col(g.Sorted(0, false), 0), (std::vector<std::string>{"2", "9", "10"}));
  EXPECT_EQ(Col(g.Sorted(0, true), 0), (std::vector<std::string>{"10", "9", "2"}));
}

TEST(RowComparer, EqualValuesFallBackToTextsThenIdentity) {
  Grid g;
  g.Add({"beta", "1"});
  g.Add({"Alpha", "1.0"});
  g.Add({"alpha", "1"});
  auto v = g.Sorted(1, false);  // 1 and 1.0 are equal values
  std::vector<std::string> first = Col(v, 0);
  for (auto& s : first) s = vcl::LowerCase(s);
  // Ties on the value column fall back to the texts; case is folded first because this test does
  // not fix the order between "Alpha" and "alpha".
  EXPECT_EQ(first, (std::vector<std::string>{"alpha", "alpha", "beta"}));
  EXPECT_EQ(CompareSortRows(v[0], v[0]), 0);
  EXPECT_NE(CompareSortRows(v[0], v[1]), 0);  // different rows never compare equal
  // The comparison must be antisymmetric, or the sort could misplace rows.
  EXPECT_EQ(CompareSortRows(v[0], v[1]), -CompareSortRows(v[1], v[0]));
}

TEST(RowComparer, SecondColumnDecidesAndDescendsOnItsOwn) {
  Grid g;
  g.Add({"A", "2"});
  g.Add({"A", "10"});
  g.Add({"B", "1"});
  std::vector<TNodeVariant*> heads;
  for (auto& r : g.rows) {
    auto first = std::make_unique<TNodeVariant>();
    auto second = std::make_unique<TNodeVariant>();
    first->node = second->node = r.get();
    first->value = vcl::Variant(r->texts[0]);
    second->value = vcl::Variant(r->texts[1]);
    second->descending = true;
    first->next = second.get();
    heads.push_back(first.get());
    g.records.push_back(std::move(first));
    g.records.push_back(std::move(second));
  }
  SortRows(heads);
  // Both A rows tie on the first column, so the descending second column decides (10 before 2),
  // and B follows every A row whatever its second value.
  EXPECT_EQ(Col(heads, 1), (std::vector<std::string>{"10", "2", "1"}));
}

// Natural order is not transitive across numbers and texts; sorting must stay safe.
TEST(RowComparer, MixedValuesSortSafely) {
  Grid g;
  std::mt19937 rng(11);
  const char* pool[] = {"1", "1.0", "a1", "A 1", "-5 mm", "3 mm", "x", "10", "9", "", "1e3", "v1.2", "."};
  // rng() % 13 picks one of the 13 pool entries, and seed 11 makes the input repeatable.
  for (int i = 0; i < 500; ++i) g.Add({pool[rng() % 13], std::to_string(rng() % 50)});
  auto v = g.Sorted(0, false);
  EXPECT_EQ(v.size(), 500u);
  // A set of the pointers shows that sorting lost no record and duplicated none.
  std::set<TNodeVariant*> unique(v.begin(), v.end());
  EXPECT_EQ(unique.size(), 500u);
}
