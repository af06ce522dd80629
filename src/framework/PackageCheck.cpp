#include "PackageCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string TPackageCheck::Number(double Value) {
  char Text[40];
  for (int Digits = 1; Digits <= 17; ++Digits) {
    std::snprintf(Text, sizeof Text, "%.*g", Digits, Value);
    if (std::strtod(Text, nullptr) == Value || std::isnan(Value)) break;
  }
  return Text;
}

bool TPackageCheck::LengthBad(double Value, bool MayBeZero) const {
  if (!std::isfinite(Value)) return true;
  if (MayBeZero && Value == 0) return false;
  return !(Value >= SmallestLength && Value <= LargestLength);
}

void TPackageCheck::Length(const char* Name, const double& Value) {
  if (LengthBad(Value, false)) Add({{Name, &Value}}, std::string(Name) + " " + Number(Value));
}

void TPackageCheck::LengthOrZero(const char* Name, const double& Value) {
  if (LengthBad(Value, true)) Add({{Name, &Value}}, std::string(Name) + " " + Number(Value));
}

void TPackageCheck::Finite(const char* Name, const double& Value, bool Signed) {
  const bool Bad = !std::isfinite(Value) || std::fabs(Value) > LargestLength || (!Signed && Value < 0);
  if (Bad) Add({{Name, &Value}}, std::string(Name) + " " + Number(Value));
}

void TPackageCheck::Range(const char* MinName, const double& Min, const char* MaxName, const double& Max,
                          bool MayBeZero) {
  const bool MinBad = LengthBad(Min, MayBeZero), MaxBad = LengthBad(Max, MayBeZero);
  if (MinBad) Add({{MinName, &Min}}, std::string(MinName) + " " + Number(Min));
  if (MaxBad) Add({{MaxName, &Max}}, std::string(MaxName) + " " + Number(Max));
  if (!MinBad && !MaxBad && Min > Max)
    Add({{MinName, &Min}, {MaxName, &Max}},
        std::string(MinName) + " " + Number(Min) + " above " + MaxName + " " + Number(Max));
}

void TPackageCheck::Heights(const char* StandoffName, const double& Standoff, const char* HeightName,
                            const double& Height) {
  const bool StandoffBad = LengthBad(Standoff, true), HeightBad = LengthBad(Height, false);
  if (StandoffBad) Add({{StandoffName, &Standoff}}, std::string(StandoffName) + " " + Number(Standoff));
  if (HeightBad) Add({{HeightName, &Height}}, std::string(HeightName) + " " + Number(Height));
}

void TPackageCheck::Count(const char* Name, const int32_t& Value, int64_t Least, int64_t Most, const char* Alias) {
  if (Value >= Least && Value <= Most) return;
  Add({{Name, &Value}}, std::string(Name) + " " + std::to_string(Value));
  if (Alias) Findings_.back().Names.emplace_back(Alias);
}

void TPackageCheck::Add(std::vector<std::pair<const char*, const void*>> Fields, std::string Text) {
  TFinding F;
  for (const auto& [Name, Field] : Fields) {
    F.Names.emplace_back(Name);
    F.Fields.push_back(Field);
  }
  F.Text = std::move(Text);
  Findings_.push_back(std::move(F));
}

TPackageCheck TPackageCheck::OnEachValueAlone() const {
  TPackageCheck R;
  for (const auto& F : Findings_)
    if (F.Fields.size() == 1) R.Findings_.push_back(F);
  return R;
}

std::string TPackageCheck::Text() const {
  std::string R;
  for (size_t i = 0; i < Findings_.size(); ++i)
    R += (i == 0 ? "" : i + 1 == Findings_.size() ? " and " : ", ") + Findings_[i].Text;
  return R;
}

bool TPackageCheck::Concerns(const void* Field) const {
  for (const auto& F : Findings_)
    for (const void* P : F.Fields)
      if (P == Field) return true;
  return false;
}

bool TPackageCheck::Concerns(const std::string& Name) const {
  for (const auto& F : Findings_)
    for (const auto& N : F.Names)
      if (N.size() == Name.size() &&
          std::equal(N.begin(), N.end(), Name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return true;
  return false;
}
