// A registry of classes by upper-case name (package types, file extensions). Units announce
// their class with a static object; the registry is filled from those, in their order, on
// first use, because static objects of other units may not have run any earlier.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "Package.h"

template <class TClass>
class TKnownClassRegistry {
 public:
  void AddKnown(int Order, const std::string& Name, TClass Class) { Known_.push_back({Order, Name, Class}); }

  // When an entry of that name exists nothing changes (the first registration stays).
  void Register(const std::string& Name, TClass Class) {
    std::string Upper = UpperCaseAscii(Name);
    Filled_ = true;
    if (std::any_of(Entries_.begin(), Entries_.end(), [&](const TEntry& E) { return E.Name == Upper; })) return;
    Entries_.push_back({Upper, Class});
  }

  // Empties the registry and registers every announced class by its order.
  void RegisterKnown() {
    Clear();
    auto K = Known_;
    std::stable_sort(K.begin(), K.end(), [](const TKnown& a, const TKnown& b) { return a.Order < b.Order; });
    for (const auto& E : K) Register(E.Name, E.Class);
    Filled_ = true;
  }

  void Clear() {
    Entries_.clear();
    Filled_ = false;
  }

  // The class of an upper-case name, or null; an empty registry is filled first.
  TClass Find(const std::string& Upper) {
    if (!Filled_) RegisterKnown();
    for (const auto& E : Entries_)
      if (E.Name == Upper && E.Class) return E.Class;
    return nullptr;
  }

 private:
  struct TEntry {
    std::string Name;
    TClass Class;
  };
  struct TKnown {
    int Order;
    std::string Name;
    TClass Class;
  };
  std::vector<TEntry> Entries_;
  std::vector<TKnown> Known_;
  bool Filled_ = false;
};
