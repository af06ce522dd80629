#include "PcbComp.h"

#include <algorithm>
#include <cctype>

#include "vcl/SysUtils.h"

namespace {
constexpr int32_t kMaxCoordState = 999990000;

bool SameTextIgnoringCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (std::toupper(a) != std::toupper(b)) return false;
  }
  return true;
}
}  // namespace

TEditCoord::TEditCoord(vcl::TComponent* AOwner) : ui::TXPEdit(AOwner) {
  SetUnits(eImperial);
  SetText("0.0Mil");
  LastText = GetText();
  LastState = 0;
}

int32_t TEditCoord::GetState() {
  const std::string text = GetText();
  if (SameTextIgnoringCase(text, LastText)) return LastState;
  int32_t coord = 0;
  TUnit unit = FUnits;  // the suffix may name another unit; the edit's own stays
  StringToCoord(text, coord, unit);
  return std::clamp(coord, -kMaxCoordState, kMaxCoordState);
}

void TEditCoord::SetState(int32_t Value) {
  SetText(CoordToUnitString(Value, FUnits));
  LastText = GetText();
  LastState = Value;
}

void TEditCoord::SetUnits(TUnit Value) {
  const int32_t v = GetState();
  FUnits = Value;
  SetState(v);
}
