/*
 * Orders tree-list rows. CompareSortRows walks two rows' chained sort records and lets the first
 * differing value decide, compared in natural order and negated for a descending record. Failing
 * that, it compares the rows' texts without regard to case, then the node addresses, so rows of
 * distinct nodes never compare equal. SortRows and the installed default comparer both go through
 * it. The registry-key provider is a module-wide function pointer that GetTreeListRegistryKey
 * calls when one is set.
 */
#include "XPTreeListSort.h"

#include "XPGraphics.h"
#include "vcl/Classes.h"

namespace ui {

int CompareIdentity(intptr_t A, intptr_t B) { return A < B ? -1 : A > B ? 1 : 0; }

// Only NodeA's value count drives the loop, and a value B lacks counts as empty text. For example,
// A with two texts against B with one compares A's second text with "".
int CompareNodeTexts(const TSortNode* NodeA, const TSortNode* NodeB) {
  for (int i = 0; i < NodeA->ValueCount(); ++i) {
    const std::string b = i < NodeB->ValueCount() ? NodeB->Texts(i) : std::string();
    const int r = vcl::CompareText(NodeA->Texts(i), b);
    if (r != 0) return r;
  }
  return CompareIdentity(reinterpret_cast<intptr_t>(NodeA), reinterpret_cast<intptr_t>(NodeB));
}

int CompareSortValues(const TNodeVariant* A, const TNodeVariant* B) {
  // Along both chains together; iterative so a long chain cannot exhaust the stack.
  while (A && B) {
    // Equal values skip the string conversion. When the chains differ in length, the walk stops at
    // the shorter one and what is left counts as equal.
    if (!A->value.Equals(B->value)) {
      const int r = CompareAlphaNumeric(vcl::VarToStr(A->value), vcl::VarToStr(B->value));
      if (r != 0) return A->descending ? -r : r;
    }
    A = A->next;
    B = B->next;
  }
  return 0;
}

int CompareSortRows(const TNodeVariant* A, const TNodeVariant* B) {
  if (A == B) return 0;
  const int r = CompareSortValues(A, B);
  if (r != 0) return r;
  return CompareNodeTexts(A->node, B->node);
}

void SortRows(std::vector<TNodeVariant*>& Rows) { vcl::SafeSort(Rows, CompareSortRows); }

void InstallTreeListComparer() { vcl::SetDefaultRowComparer(CompareSortRows); }

namespace {
TTreeListRegistryKeyProvider gRegistryKeyProvider = nullptr;
}  // namespace

void SetTreeListRegistryKeyProvider(TTreeListRegistryKeyProvider Provider) { gRegistryKeyProvider = Provider; }
TTreeListRegistryKeyProvider TreeListRegistryKeyProvider() { return gRegistryKeyProvider; }

std::string GetTreeListRegistryKey() { return gRegistryKeyProvider ? gRegistryKeyProvider() : std::string(); }

}  // namespace ui
