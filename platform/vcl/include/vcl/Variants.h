// A small variant: empty, null, Boolean, integer, floating point or text.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace vcl {

struct TVarEmpty { friend bool operator==(TVarEmpty, TVarEmpty) { return true; } };
struct TVarNull { friend bool operator==(TVarNull, TVarNull) { return true; } };

class Variant {
 public:
  Variant() = default;
  Variant(bool v) : FValue(v) {}
  Variant(int v) : FValue(static_cast<int64_t>(v)) {}
  Variant(int64_t v) : FValue(v) {}
  Variant(double v) : FValue(v) {}
  Variant(const char* v) : FValue(std::string(v)) {}
  Variant(std::string v) : FValue(std::move(v)) {}
  static Variant Null() { Variant v; v.FValue = TVarNull{}; return v; }
  bool IsEmpty() const { return std::holds_alternative<TVarEmpty>(FValue); }
  bool IsNull() const { return std::holds_alternative<TVarNull>(FValue); }
  bool IsString() const { return std::holds_alternative<std::string>(FValue); }
  bool IsNumeric() const { return std::holds_alternative<int64_t>(FValue) || std::holds_alternative<double>(FValue); }
  // Text of the value: "" for empty and null, "True"/"False", numbers as FloatToStr.
  std::string ToString() const;
  // Equal as variants: numbers by value, texts case-sensitively, a number and a text by the
  // text converted to a number (unequal when it does not convert), empty equals empty and "".
  bool Equals(const Variant& Other) const;
  const auto& Value() const { return FValue; }
 private:
  std::variant<TVarEmpty, TVarNull, bool, int64_t, double, std::string> FValue;
};

inline std::string VarToStr(const Variant& v) { return v.ToString(); }

}  // namespace vcl
