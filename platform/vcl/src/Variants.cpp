/*
 * Turns a variant's value into text and compares two variants loosely. Null matches only null, two
 * strings compare as text, two integers compare exactly, and other mixed kinds meet as doubles.
 */
#include "vcl/Variants.h"

#include "vcl/SysUtils.h"

namespace vcl {

std::string Variant::ToString() const {
  struct V {
    std::string operator()(TVarEmpty) const { return {}; }
    std::string operator()(TVarNull) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return IntToStr(i); }
    std::string operator()(double d) const { return FloatToStr(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, FValue);
}

static bool AsNumber(const Variant& v, double& d) {
  if (auto* i = std::get_if<int64_t>(&v.Value())) { d = static_cast<double>(*i); return true; }
  if (auto* f = std::get_if<double>(&v.Value())) { d = *f; return true; }
  // True counts as -1, so True equals the integer -1 and the double -1.0.
  if (auto* b = std::get_if<bool>(&v.Value())) { d = *b ? -1 : 0; return true; }
  if (auto* s = std::get_if<std::string>(&v.Value())) return TryStrToFloat(*s, d);
  return false;
}

bool Variant::Equals(const Variant& Other) const {
  if (IsNull() || Other.IsNull()) return IsNull() && Other.IsNull();
  if (IsEmpty() || Other.IsEmpty()) return ToString().empty() && Other.ToString().empty() && !IsNumeric() && !Other.IsNumeric();
  if (IsString() && Other.IsString()) return std::get<std::string>(FValue) == std::get<std::string>(Other.FValue);
  // Integers are compared without going through double, where values above 2^53 could round to
  // equal.
  if (auto* a = std::get_if<int64_t>(&FValue))
    if (auto* b = std::get_if<int64_t>(&Other.FValue)) return *a == *b;
  double x, y;
  // A string that does not parse as a number makes the comparison false, so "abc" never equals 0.
  if (!AsNumber(*this, x) || !AsNumber(Other, y)) return false;
  return x == y;
}

}  // namespace vcl
