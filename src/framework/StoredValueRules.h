// Stored values a family builds from that no page shows and no list column sets: the rule each
// must pass, as a page would check it, and the one check both roads run on them (the wizard
// when a family is chosen and at Finish, the batch for every row). A value its rule refuses
// takes the family's default, as a page does with a stored value it would refuse.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Definitions_BaseTypes.h"

class TFootprintGenerator;

struct TStoredValueRule {
  enum class TKind {
    Standoff,     // a length of 0 or more, below the height Other: a body stands on its standoff
    NotNegative,  // a length of 0 or more (an excess, a tolerance)
    Count,        // the one count the family draws (Least)
  };
  TKind Kind = TKind::NotNegative;
  bool Footprint = false;  // a key of "<Prefix> Footprint Data", else of "<Prefix> Package Data"
  std::string Key;
  std::string Other;    // Standoff: the key of the height, in the same section
  int32_t Least = 0;    // Count
  std::string What;     // what the value is, for messages ("the 3D body's standoff")

  // The standoff of the 3D body under the height Height.
  static TStoredValueRule BodyStandoff(std::string Key, std::string Height);
  // A count of leads that only N can be.
  static TStoredValueRule LeadCount(std::string Key, int32_t N);
  // The courtyard excess of the footprint: a length of 0 or more.
  static TStoredValueRule CourtyardExcess(std::string Key);

  std::string Section(const std::string& Prefix) const {
    return Footprint ? FootprintDataSection(Prefix) : PackageDataSection(Prefix);
  }
};

struct TStoredValueRefusal {
  TStoredValueRule Rule;
  std::string Value;    // as a message says it ("3mm", "4")
  std::string Default;  // the family's default, said the same way
  bool DefaultTaken = false;  // False: the default is refused too, and the value stays
  // The fault of the value on its own ("-1mm is below 0"); empty when it is its relation to
  // another value (OtherKey, a standoff's height, said as OtherValue).
  std::string Fault;
  std::string OtherKey, OtherValue;

  // The fault in words, the value first; NameOf names the other value by its key ("3mm is not
  // below " + NameOf("Amax") + " 1.6mm").
  std::string Words(const std::function<std::string(const std::string& Key)>& NameOf) const;
  // What a message calls the value: its key and what it is ("A1min (the 3D body's standoff,
  // on no page)"); Key is the key as the message quotes it.
  std::string Name(const std::string& Key) const;
};

// A stored value as a message says it: a length with its unit ("3mm"), a count ("4").
std::string StoredValueText(const TOptionsSnapshot::TValue& Value);

// Checks the values Rules name in G's definitions; where Stored holds a rule's key, its value
// there is the one checked (what the store gave, not what an earlier row left). Each value a
// rule refuses takes the family's default when the rule takes that; the definitions are
// loaded again only when a value changed. One refusal for each value refused, in rule order.
std::vector<TStoredValueRefusal> AcceptStoredValueRules(TFootprintGenerator& G,
                                                        const std::vector<TStoredValueRule>& Rules,
                                                        const TOptionsSnapshot* Stored = nullptr);
