#include "PcbComp.h"

#include <algorithm>
#include <cctype>

#include "RT_PCBProcs.h"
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

// A number too large for a board coordinate still says which end of the range is meant;
// anything else that cannot be read gives 0.
int32_t TEditCoord::BeyondBoardRange(const std::string& Text) const {
  std::string t;
  for (char c : Text)
    if (c != ' ' && c != '\t') t.push_back(c);
  if (t.empty() || std::isalpha(static_cast<unsigned char>(t[0]))) return 0;
  StripUnitSuffix(t, 255, FUnits);
  long double v = 0;
  if (!ParseDecimalNumber(t, v) || v == 0) return 0;
  return v > 0 ? kMaxCoordState : -kMaxCoordState;
}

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
  if (!StringToCoord(text, coord, unit)) return BeyondBoardRange(text);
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
