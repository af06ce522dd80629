/*
 * Checks stored values that no page shows against their rules, and puts the family default in
 * place of each refused value. AcceptStoredValueRules copies the definitions into a snapshot, lays
 * the stored values over it, and runs Takes on each rule's value. On the first refusal it loads
 * the family's defaults once, with stored values ignored, and keeps them in a second snapshot. A
 * refused value takes its default when the rule accepts that. The definitions are loaded back from
 * the snapshot only when something changed.
 */
#include "StoredValueRules.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "FootprintGenerator_BaseTypes.h"
#include "PackageCheck.h"

TStoredValueRule TStoredValueRule::BodyStandoff(std::string Key, std::string Height) {
  TStoredValueRule R;
  R.Kind = TKind::Standoff;
  R.Key = std::move(Key);
  R.Other = std::move(Height);
  R.What = "the 3D body's standoff";
  return R;
}

TStoredValueRule TStoredValueRule::LeadCount(std::string Key, int32_t N) {
  TStoredValueRule R;
  R.Kind = TKind::Count;
  R.Key = std::move(Key);
  // Least serves as both bounds of the count check, so only exactly N passes.
  R.Least = N;
  R.What = "the number of leads";
  return R;
}

TStoredValueRule TStoredValueRule::CourtyardExcess(std::string Key) {
  TStoredValueRule R;
  R.Kind = TKind::NotNegative;
  R.Footprint = true;
  R.Key = std::move(Key);
  R.What = "the courtyard excess";
  return R;
}

std::string TStoredValueRefusal::Words(const std::function<std::string(const std::string& Key)>& NameOf) const {
  // A relation refusal has OtherKey set and an empty Fault; a refusal of the value on its own has
  // Fault only.
  if (OtherKey.empty()) return Fault;
  return Value + " is not below " + NameOf(OtherKey) + " " + OtherValue;
}

std::string TStoredValueRefusal::Name(const std::string& Key) const {
  // With no What: "A1min (on no page)".
  return Key + " (" + (Rule.What.empty() ? std::string() : Rule.What + ", ") + "on no page)";
}

std::string StoredValueText(const TOptionsSnapshot::TValue& V) {
  if (const double* d = std::get_if<double>(&V)) return TPackageCheck::LengthText(*d);
  if (const int32_t* n = std::get_if<int32_t>(&V)) return std::to_string(*n);
  return {};
}

namespace {

std::string ValueText(const TOptionsSnapshot::TValue& V) { return StoredValueText(V); }

// Whether Rule takes the value V (the rule's other value read from Now); the fault goes into
// Refusal when it does not. A value of another type than the rule's is no value of its key.
bool Takes(const TStoredValueRule& Rule, const TOptionsSnapshot::TValue& V, const TOptionsSnapshot& Now,
           const std::string& Section, TStoredValueRefusal& Refusal) {
  TPackageCheck Check;
  // Cleared first, so a refusal reused across calls holds no earlier fault.
  Refusal.Fault.clear();
  Refusal.OtherKey.clear();
  Refusal.OtherValue.clear();
  switch (Rule.Kind) {
    case TStoredValueRule::TKind::Standoff:
    case TStoredValueRule::TKind::NotNegative: {
      const double* v = std::get_if<double>(&V);
      if (!v) return true;
      Check.LengthOrZero(Rule.Key.c_str(), *v);
      // The height is compared only once the standoff passes as a length on its own.
      if (Check.Empty() && Rule.Kind == TStoredValueRule::TKind::Standoff) {
        const TOptionsSnapshot::TValue* H = Now.Find(Section, Rule.Other);
        const double* h = H ? std::get_if<double>(H) : nullptr;
        // A height no page would take is refused on its own, where it is typed.
        if (h && std::isfinite(*h) && *v >= *h) {
          Refusal.OtherKey = Rule.Other;
          Refusal.OtherValue = TPackageCheck::LengthText(*h);
          return false;
        }
      }
      break;
    }
    case TStoredValueRule::TKind::Count: {
      const int32_t* n = std::get_if<int32_t>(&V);
      if (!n) return true;
      Check.Count(Rule.Key.c_str(), *n, Rule.Least, Rule.Least);
      break;
    }
  }
  if (Check.Empty()) return true;
  // Only the words of the first finding are kept.
  Refusal.Fault = Check.Findings().front().Words;
  return false;
}

// Both definitions of G loaded from Values, as a restore does (without the calculation).
void LoadDefinitions(TFootprintGenerator& G, TOptionsSnapshot& Values) {
  {
    // The loads run while Values is in scope, and DefinitionsRestored runs only after the scope
    // closes.
    TOptionsSnapshotScope Scope(Values);
    if (auto* P = G.GetPackageDefinition()) P->Load(G.OptionsPrefix);
    if (auto* F = G.GetFootprintDefinition()) F->Load(G.OptionsPrefix);
  }
  G.DefinitionsRestored();
}

}  // namespace

std::vector<TStoredValueRefusal> AcceptStoredValueRules(TFootprintGenerator& G,
                                                        const std::vector<TStoredValueRule>& Rules,
                                                        const TOptionsSnapshot* Stored) {
  std::vector<TStoredValueRefusal> Refusals;
  // With no rules, nothing is kept, checked or loaded.
  if (Rules.empty()) return Refusals;
  TOptionsSnapshot Now;
  G.KeepDefinitions(Now);
  bool Changed = false;
  if (Stored)
    for (const TStoredValueRule& R : Rules) {
      const std::string Section = R.Section(G.OptionsPrefix);
      const TOptionsSnapshot::TValue* S = Stored->Find(Section, R.Key);
      const TOptionsSnapshot::TValue* N = Now.Find(Section, R.Key);
      // Only keys present in both snapshots are overlaid; a stored key that the definitions lack
      // is not added.
      if (S && N && !(*S == *N)) {
        Now.Set(Section, R.Key, *S);
        Changed = true;
      }
    }
  std::optional<TOptionsSnapshot> Defaults;
  for (const TStoredValueRule& R : Rules) {
    const std::string Section = R.Section(G.OptionsPrefix);
    const TOptionsSnapshot::TValue* V = Now.Find(Section, R.Key);
    TStoredValueRefusal Refusal;
    // A key missing from the definitions is neither checked nor refused.
    if (!V || Takes(R, *V, Now, Section, Refusal)) continue;
    Refusal.Rule = R;
    Refusal.Value = ValueText(*V);
    if (!Defaults) {
      // The family's defaults, loaded into the definitions only to be kept; then the values
      // they held come back.
      Defaults.emplace();
      {
        TIgnoreStoredValues Ignore;
        if (auto* P = G.GetPackageDefinition()) P->Load(G.OptionsPrefix);
        if (auto* F = G.GetFootprintDefinition()) F->Load(G.OptionsPrefix);
      }
      G.KeepDefinitions(*Defaults);
      // The definitions now hold the defaults, so they must be loaded back from Now whatever else
      // happens.
      Changed = true;
    }
    const TOptionsSnapshot::TValue* D = Defaults->Find(Section, R.Key);
    TStoredValueRefusal Ignored;
    // Without a default for the key, Default stays empty and DefaultTaken false, so the refused
    // value stays.
    if (D) {
      Refusal.Default = ValueText(*D);
      // The default is checked against Now, so a standoff default meets the height as Now holds it
      // at this point.
      Refusal.DefaultTaken = Takes(R, *D, Now, Section, Ignored);
      if (Refusal.DefaultTaken) Now.Set(Section, R.Key, *D);
    }
    Refusals.push_back(std::move(Refusal));
  }
  if (Changed) LoadDefinitions(G, Now);
  return Refusals;
}
