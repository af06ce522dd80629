// Natural-order comparison of tree-list rows: sort values by CompareAlphaNumeric column by
// column, then the rows' texts without regard to case, then the rows' identity.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Variants.h"

namespace ui {

// What the comparer needs of a grid row.
class TSortNode {
 public:
  virtual ~TSortNode() = default;
  virtual int ValueCount() const = 0;
  virtual std::string Texts(int Index) const = 0;
};

struct TNodeVariant {
  TSortNode* node = nullptr;  // not owned
  vcl::Variant value;
  bool descending = false;
  TNodeVariant* next = nullptr;  // the next sorted column of the same row
};

int CompareIdentity(intptr_t A, intptr_t B);
int CompareNodeTexts(const TSortNode* NodeA, const TSortNode* NodeB);
int CompareSortValues(const TNodeVariant* A, const TNodeVariant* B);
int CompareSortRows(const TNodeVariant* A, const TNodeVariant* B);

// Orders the rows (their first sort records) with CompareSortRows by a merge sort.
void SortRows(std::vector<TNodeVariant*>& Rows);

}  // namespace ui
