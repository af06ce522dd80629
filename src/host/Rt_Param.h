// Process parameter strings: items "Name=Value" separated by "|".
#pragma once
#include <memory>
#include <string>
#include <vector>

class TParameter {
 public:
  TParameter(std::string AName, std::string AValue) : Name(std::move(AName)), Value(std::move(AValue)) {}
  std::string Name;
  std::string Value;
};

class TParameterList {
 public:
  TParameterList() = default;
  // Frees every item and empties the list.
  void Clear() { Items.clear(); }
  // Name and Value trimmed; nothing happens when the trimmed name is empty.
  void Add(const std::string& Name, const std::string& Value);
  // Clears the list, then adds the items of Params.
  void Parse(const std::string& Params);
  // The first item whose name equals Name (letter case of A to Z ignored); null when none.
  TParameter* Find(const std::string& Name) const;
  // Value (trimmed) of the first item of the name; empty and False when absent.
  bool GetValue(const std::string& Name, std::string& Value) const;
  // True when the name is present; Value is then whether its value is "True" (any letter case).
  // An absent name leaves Value as the caller set it.
  bool GetBoolean(const std::string& Name, bool& Value) const;
  int Count() const { return static_cast<int>(Items.size()); }
  const TParameter& operator[](int Index) const { return *Items.at(static_cast<size_t>(Index)); }

 private:
  std::vector<std::unique_ptr<TParameter>> Items;
};

// Removes every character up to and including the blank from both ends.
std::string TrimParam(const std::string& S);
// Control characters dropped from both ends, then equal with "a" to "z" taken as "A" to "Z".
bool SameTextAscii(const std::string& S1, const std::string& S2);
// One-shot lookup in a parameter text; a text equal to the previous one is not parsed again.
bool GetParameterFromString(const char* Params, const std::string& Name, std::string& Value);
// How often the one-shot lookup has parsed a text.
int GetParameterCacheParseCount();
