/*
 * Collects findings about a package's entered values. Each check tests a length or a count against
 * SmallestLength, LargestLength or given bounds. When a test fails, the check adds a TFinding
 * holding the field's address, its name, a short text and a fuller sentence. Number and its
 * helpers format values as a person writes them. Captions registered through TFieldCaptions on the
 * thread let NameOf put a caption in place of a field name, Text joins all findings into one
 * sentence, and Concerns tells whether a field, by address or by case-insensitive name, has a
 * finding.
 */
#include "PackageCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string TPackageCheck::Number(double Value) {
  // No sign on a zero or on what is no number: "-0" and "-nan" say nothing more.
  if (std::isnan(Value)) return "nan";
  if (Value == 0) return "0";
  char Text[400];
  // Tries 1 to 17 significant digits and keeps the first that reads back as the same double; 17 is
  // always enough for a finite double. For example, 0.1 stops at 1 digit.
  int Digits = 1;
  for (; Digits <= 17; ++Digits) {
    std::snprintf(Text, sizeof Text, "%.*g", Digits, Value);
    if (std::strtod(Text, nullptr) == Value || std::isnan(Value)) break;
  }
  // As a person writes it: 3000, not 3e+03. Only numbers beyond any length keep the exponent.
  const double Magnitude = std::fabs(Value);
  // 3000 stops at "3e+03" with 1 digit, so Exponent is 3 and Decimals is max(0, 1 - 1 - 3) = 0,
  // which prints 3000. 1.2e-05 gets Decimals 2 - 1 + 5 = 6, which prints 0.000012.
  if (std::strchr(Text, 'e') && Magnitude >= 1e-9 && Magnitude < 1e16) {
    const int Exponent = static_cast<int>(std::floor(std::log10(Magnitude)));
    const int Decimals = std::max(0, std::min(Digits, 17) - 1 - Exponent);
    std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
    // The decimals follow the significant digits; a rounding that reached the next power of
    // ten leaves a trailing zero behind.
    if (std::strchr(Text, '.')) {
      size_t n = std::strlen(Text);
      while (n > 0 && Text[n - 1] == '0') Text[--n] = 0;
      // A bare point left behind by the zeros is removed too.
      if (n > 0 && Text[n - 1] == '.') Text[--n] = 0;
    }
  }
  // An exponent as a person writes it: 1e308, 1.5e-20 (not 1e+308, 1.5e-020).
  std::string R = Text;
  // "1e+308" loses its '+', and leading zeros of the exponent are removed while one digit remains,
  // so "1.5e-020" becomes "1.5e-20".
  if (const size_t E = R.find('e'); E != std::string::npos) {
    size_t Digits = E + 1;
    if (Digits < R.size() && R[Digits] == '+') R.erase(Digits, 1);
    if (Digits < R.size() && R[Digits] == '-') ++Digits;
    while (Digits + 1 < R.size() && R[Digits] == '0') R.erase(Digits, 1);
  }
  return R;
}

// Infinities and NaN get no unit, so the text reads "inf", not "infmm".
std::string TPackageCheck::LengthText(double Value) { return Number(Value) + (std::isfinite(Value) ? "mm" : ""); }

std::string TPackageCheck::NotFiniteWords(double Value) {
  return Number(Value) + (std::isnan(Value) ? " is not a number" : " is not a finite number");
}

std::string TPackageCheck::LengthWhy(double Value, bool Signed) {
  // A reason is given only where the number alone does not show it: an unsigned positive value
  // below SmallestLength, or a value beyond LargestLength. Zero and negative unsigned values get
  // no reason here.
  if (!std::isfinite(Value)) return std::isnan(Value) ? " (not a number)" : " (not a finite number)";
  if (Value > LargestLength) return " (above " + LengthText(LargestLength) + ")";
  if (Signed && Value < -LargestLength) return " (below -" + LengthText(LargestLength) + ")";
  if (!Signed && Value > 0 && Value < SmallestLength) return " (below " + LengthText(SmallestLength) + ")";
  return "";
}

std::string TPackageCheck::ValueText(const char* Name, double Value, bool Signed) {
  return std::string(Name) + " " + Number(Value) + LengthWhy(Value, Signed);
}

bool TPackageCheck::LengthBad(double Value, bool MayBeZero) const {
  // NaN and infinities are always bad; with MayBeZero exactly 0 passes; otherwise the value must
  // lie in [SmallestLength, LargestLength], so negatives fail.
  if (!std::isfinite(Value)) return true;
  if (MayBeZero && Value == 0) return false;
  return !(Value >= SmallestLength && Value <= LargestLength);
}

std::string TPackageCheck::LengthFault(double Value, bool MayBeZero) {
  // This is for values LengthBad rejects. The cases are tested in order, so a finite value that
  // passes all the earlier ones is above LargestLength.
  const std::string V = LengthText(Value);
  if (!std::isfinite(Value)) return NotFiniteWords(Value);
  if (Value < 0 && MayBeZero) return V + " is below 0";
  if (Value <= 0) return V + " is not above 0";
  if (Value < SmallestLength) return V + " is below " + LengthText(SmallestLength);
  return V + " is above " + LengthText(LargestLength);
}

void TPackageCheck::Length(const char* Name, const double& Value) {
  if (LengthBad(Value, false))
    Add({{Name, &Value}}, ValueText(Name, Value), LengthFault(Value, false));
}

void TPackageCheck::LengthOrZero(const char* Name, const double& Value) {
  if (LengthBad(Value, true)) Add({{Name, &Value}}, ValueText(Name, Value), LengthFault(Value, true));
}

void TPackageCheck::Finite(const char* Name, const double& Value, bool Signed) {
  // Signed lets values down to -LargestLength pass; zero and tiny nonzero values pass either way.
  // The short text always uses the signed reason.
  const std::string V = LengthText(Value);
  std::string Words;
  if (!std::isfinite(Value))
    Words = NotFiniteWords(Value);
  else if (!Signed && Value < 0)
    Words = V + " is below 0";
  else if (Value < -LargestLength)
    Words = V + " is below -" + LengthText(LargestLength);
  else if (Value > LargestLength)
    Words = V + " is above " + LengthText(LargestLength);
  if (!Words.empty()) Add({{Name, &Value}}, ValueText(Name, Value, true), std::move(Words));
}

void TPackageCheck::Range(const char* MinName, const double& Min, const char* MaxName, const double& Max,
                          bool MayBeZero) {
  const bool MinBad = LengthBad(Min, MayBeZero), MaxBad = LengthBad(Max, MayBeZero);
  if (MinBad) Add({{MinName, &Min}}, ValueText(MinName, Min), "minimum " + LengthFault(Min, MayBeZero));
  if (MaxBad) Add({{MaxName, &Max}}, ValueText(MaxName, Max), "maximum " + LengthFault(Max, MayBeZero));
  // The order of the two ends is judged only when both pass, so a bad end yields one finding
  // rather than two.
  if (!MinBad && !MaxBad && Min > Max)
    Add({{MinName, &Min}, {MaxName, &Max}},
        std::string(MinName) + " " + Number(Min) + " above " + MaxName + " " + Number(Max),
        "minimum " + LengthText(Min) + " is above maximum " + LengthText(Max));
}

void TPackageCheck::Heights(const char* StandoffName, const double& Standoff, const char* HeightName,
                            const double& Height) {
  if (LengthBad(Standoff, true))
    Add({{StandoffName, &Standoff}}, ValueText(StandoffName, Standoff), LengthFault(Standoff, true));
  if (LengthBad(Height, false)) Add({{HeightName, &Height}}, ValueText(HeightName, Height), LengthFault(Height, false));
  // A standoff at the height or above it would put the body's bottom on or above its top. The
  // height comes first, as on every page: the words follow its caption.
  if (!LengthBad(Standoff, true) && !LengthBad(Height, false) && Standoff >= Height)
    Add({{HeightName, &Height}, {StandoffName, &Standoff}},
        std::string(StandoffName) + " " + Number(Standoff) + " not below " + HeightName + " " + Number(Height),
        LengthText(Height) + " is not above " + NameOf(&Standoff, StandoffName) + " " + LengthText(Standoff));
}

namespace {
// The captions given on this thread, the newest last; each removes itself whenever it ends.
thread_local std::vector<const std::function<std::string(const void*)>*> t_Captions;
}  // namespace

TPackageCheck::TFieldCaptions::TFieldCaptions(std::function<std::string(const void* Field)> Caption)
    : Caption_(std::move(Caption)) {
  // The pointer is to this object's own member, so it stays valid only while this object stays in
  // place; the destructor removes it.
  t_Captions.push_back(&Caption_);
}

TPackageCheck::TFieldCaptions::~TFieldCaptions() {
  // Removal is by address, not from the back, so captions may end in any order.
  t_Captions.erase(std::remove(t_Captions.begin(), t_Captions.end(), &Caption_), t_Captions.end());
}

std::string TPackageCheck::NameOf(const void* Field, const char* Name) {
  // The newest caption is tried first; the first non-empty caption wins, and with none the given
  // Name is used.
  for (auto it = t_Captions.rbegin(); it != t_Captions.rend(); ++it) {
    std::string Caption = (**it)(Field);
    if (!Caption.empty()) return Caption;
  }
  return Name;
}

void TPackageCheck::Count(const char* Name, const int32_t& Value, int64_t Least, int64_t Most, const char* Alias) {
  if (Value >= Least && Value <= Most) return;
  const std::string V = std::to_string(Value);
  // For example, Value 0 with Least 1 gives the text "Name 0 (below 1)" and the words "0 is below
  // 1".
  const std::string Why = Value < Least ? "below " + std::to_string(Least) : "above " + std::to_string(Most);
  Add({{Name, &Value}}, std::string(Name) + " " + V + " (" + Why + ")", V + " is " + Why);
  // The alias joins the names of the finding just added, without a field of its own, so Concerns
  // by name matches it as well.
  if (Alias) Findings_.back().Names.emplace_back(Alias);
}

void TPackageCheck::Add(std::vector<std::pair<const char*, const void*>> Fields, std::string Text, std::string Words) {
  TFinding F;
  for (const auto& [Name, Field] : Fields) {
    F.Names.emplace_back(Name);
    F.Fields.push_back(Field);
  }
  // Words is tested before Text is moved, so an empty Words gets a copy of Text.
  F.Words = Words.empty() ? Text : std::move(Words);
  F.Text = std::move(Text);
  Findings_.push_back(std::move(F));
}

TPackageCheck TPackageCheck::OnEachValueAlone() const {
  // Keeps the findings about one field and drops pair findings such as a minimum above its
  // maximum; a count with an alias still has one field and is kept.
  TPackageCheck R;
  for (const auto& F : Findings_)
    if (F.Fields.size() == 1) R.Findings_.push_back(F);
  return R;
}

std::string TPackageCheck::Text() const {
  std::string R;
  // Three findings a, b and c read "a, b and c"; one finding reads as itself; none gives an empty
  // string.
  for (size_t i = 0; i < Findings_.size(); ++i)
    R += (i == 0 ? "" : i + 1 == Findings_.size() ? " and " : ", ") + Findings_[i].Text;
  return R;
}

bool TPackageCheck::TFinding::Concerns(const void* Field, bool FirstOnly) const {
  // FirstOnly looks at the first field alone, so the pair finding from Heights then concerns only
  // its height.
  const auto End = FirstOnly && !Fields.empty() ? Fields.begin() + 1 : Fields.end();
  return std::find(Fields.begin(), End, Field) != End;
}

bool TPackageCheck::TFinding::Concerns(const std::string& Name, bool FirstOnly) const {
  // A finding of one field may carry a second name for it (an alias).
  const size_t n = FirstOnly && Fields.size() > 1 ? 1 : Names.size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& N = Names[i];
    // Names match only at equal length, compared character by character without regard to case.
    if (N.size() == Name.size() &&
        std::equal(N.begin(), N.end(), Name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return true;
  }
  return false;
}

bool TPackageCheck::Concerns(const void* Field) const {
  return std::any_of(Findings_.begin(), Findings_.end(), [&](const TFinding& F) { return F.Concerns(Field); });
}

bool TPackageCheck::Concerns(const std::string& Name) const {
  return std::any_of(Findings_.begin(), Findings_.end(), [&](const TFinding& F) { return F.Concerns(Name); });
}
