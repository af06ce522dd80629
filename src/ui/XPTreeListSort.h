// Natural-order comparison of tree-list rows: sort values by CompareAlphaNumeric column by
// column, then the rows' texts without regard to case, then the rows' identity.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/TreeList.h"

namespace ui {

// The grid's sort records (one per row and sorted column, chained in sort order).
using vcl::TNodeVariant;
using vcl::TSortNode;

int CompareIdentity(intptr_t A, intptr_t B);
int CompareNodeTexts(const TSortNode* NodeA, const TSortNode* NodeB);
int CompareSortValues(const TNodeVariant* A, const TNodeVariant* B);
int CompareSortRows(const TNodeVariant* A, const TNodeVariant* B);

// Orders the rows (their first sort records) with CompareSortRows by a merge sort.
void SortRows(std::vector<TNodeVariant*>& Rows);

// Makes CompareSortRows the row comparer of every grid without OnCompare and aoAnsiSort (done
// when the module loads; later calls change nothing).
void InstallTreeListComparer();

// The registry key under which tree lists store their layouts, asked of the provider the
// start-up sets (empty without one).
using TTreeListRegistryKeyProvider = std::string (*)();
void SetTreeListRegistryKeyProvider(TTreeListRegistryKeyProvider Provider);
TTreeListRegistryKeyProvider TreeListRegistryKeyProvider();
std::string GetTreeListRegistryKey();

}  // namespace ui
