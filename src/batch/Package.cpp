#include "Package.h"

#include <charconv>
#include <limits>

void TPackage::AddField(const std::string& Name, const std::string& Value) { Fields.emplace(Name, Value); }

bool TPackage::HasField(const std::string& Name) const { return Fields.find(Name) != Fields.end(); }

std::unique_ptr<TPackage> TPackage::Clone() const { return std::make_unique<TPackage>(*this); }

namespace {

void PutNumber(std::string& Out, size_t V) {
  // Seven bits a byte, the high bit set on all but the last.
  while (V >= 0x80) {
    Out += static_cast<char>((V & 0x7F) | 0x80);
    V >>= 7;
  }
  Out += static_cast<char>(V);
}

size_t NumberSize(size_t V) {
  size_t Bytes = 1;
  for (; V >= 0x80; V >>= 7) ++Bytes;
  return Bytes;
}

size_t GetNumber(const std::string& In, size_t& At) {
  size_t V = 0;
  for (int Shift = 0;; Shift += 7) {
    unsigned char C = static_cast<unsigned char>(In[At++]);
    V |= static_cast<size_t>(C & 0x7F) << Shift;
    if (!(C & 0x80)) return V;
  }
}

}  // namespace

TPackedPackage::TPackedPackage(const TPackage& Package, const std::shared_ptr<TFieldNames>& Names)
    : PackageNumber(Package.PackageNumber), Names_(Names) {
  if (!Package.RowErrors.empty()) RowErrors_ = std::make_shared<const std::vector<std::string>>(Package.RowErrors);
  for (const auto& [Name, Value] : Package.Fields) {
    size_t Index = 0;
    // The names of a list are few and come in the same order row after row.
    while (Index < Names->size() && (*Names)[Index] != Name) ++Index;
    if (Index == Names->size()) Names->push_back(Name);
    PutNumber(Values_, Index);
    PutNumber(Values_, Value.size());
    Values_ += Value;
  }
  Values_.shrink_to_fit();
}

TPackedPackage::TPackedPackage(int32_t PackageNumber, const std::shared_ptr<TFieldNames>& Names,
                               const std::vector<size_t>& Order, const std::vector<std::string>& Cells,
                               std::vector<std::string> RowErrors)
    : PackageNumber(PackageNumber), Names_(Names) {
  if (!RowErrors.empty()) RowErrors_ = std::make_shared<const std::vector<std::string>>(std::move(RowErrors));
  // Sized once, exactly: the rows of a long list are many.
  size_t Size = 0;
  for (size_t Index : Order)
    if (Index < Cells.size()) Size += NumberSize(Index) + NumberSize(Cells[Index].size()) + Cells[Index].size();
  Values_.reserve(Size);
  for (size_t Index : Order) {
    if (Index >= Cells.size()) continue;
    PutNumber(Values_, Index);
    PutNumber(Values_, Cells[Index].size());
    Values_ += Cells[Index];
  }
}

std::unique_ptr<TPackage> TPackedPackage::Unpack() const {
  auto P = std::make_unique<TPackage>(PackageNumber);
  UnpackInto(*P);
  return P;
}

void TPackedPackage::UnpackInto(TPackage& Package) const {
  Package.PackageNumber = PackageNumber;
  if (RowErrors_)
    Package.RowErrors = *RowErrors_;
  else
    Package.RowErrors.clear();
  // The fields are packed in the map's order: while the names match, values go in place.
  auto& Fields = Package.Fields;
  auto It = Fields.begin();
  size_t At = 0;
  while (At < Values_.size()) {
    size_t Next = At;
    size_t Index = GetNumber(Values_, Next);
    size_t Length = GetNumber(Values_, Next);
    if (It == Fields.end() || It->first != (*Names_)[Index]) break;
    It->second.assign(Values_, Next, Length);
    ++It;
    At = Next + Length;
  }
  // The rest is new: every name left sorts after the ones kept.
  Fields.erase(It, Fields.end());
  while (At < Values_.size()) {
    size_t Index = GetNumber(Values_, At);
    size_t Length = GetNumber(Values_, At);
    Fields.emplace_hint(Fields.end(), (*Names_)[Index], std::string(Values_, At, Length));
    At += Length;
  }
}

const std::string* TPackage::Field(TMessageManager& Messages, const std::string& Name) const {
  auto it = Fields.find(Name);
  if (it != Fields.end()) return &it->second;
  Messages.AddError("Field " + Quoted(Name) + " not found", bmcFieldNotFound);
  return nullptr;
}

bool TPackage::ReadString(TMessageManager& Messages, const std::string& Name, std::string& Value) const {
  const std::string* Text = Field(Messages, Name);
  if (!Text) return false;
  Value = *Text;
  return true;
}

bool TPackage::ReadInteger(TMessageManager& Messages, const std::string& Name, int32_t& Value) const {
  const std::string* Text = Field(Messages, Name);
  if (!Text) return false;
  if (ParsePackageInteger(*Text, Value)) return true;
  Messages.AddError("Invalid quantity " + Quoted(*Text) + " in Integer field " + Quoted(Name),
                    bmcInvalidFieldValue);
  return false;
}

bool TPackage::ReadReal(TMessageManager& Messages, const std::string& Name, double& Value) const {
  const std::string* Text = Field(Messages, Name);
  if (!Text) return false;
  if (ParsePackageReal(*Text, Value)) return true;
  Messages.AddError("Invalid quantity " + Quoted(*Text) + " in Real field " + Quoted(Name),
                    bmcInvalidFieldValue);
  return false;
}

bool TPackage::ReadBoolean(TMessageManager& Messages, const std::string& Name, bool& Value) const {
  const std::string* Text = Field(Messages, Name);
  if (!Text) return false;
  Value = IsTrueText(*Text);
  return true;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParsePackageInteger(const std::string& Text, int32_t& Value) {
  Value = 0;
  size_t i = 0, n = Text.size();
  while (i < n && Text[i] == ' ') ++i;
  bool Negative = false;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) Negative = Text[i++] == '-';
  int Base = 10;
  if (i < n && Text[i] == '$') {
    Base = 16;
    ++i;
  } else if (i < n && (Text[i] == 'x' || Text[i] == 'X')) {
    Base = 16;
    ++i;
  } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    Base = 16;
    i += 2;
  }
  if (i >= n) return false;
  // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
  const int64_t Limit = Negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t Acc = 0;
  for (; i < n; ++i) {
    int d = Base == 16 ? HexDigit(Text[i]) : (IsDigit(Text[i]) ? Text[i] - '0' : -1);
    if (d < 0) return false;
    Acc = Acc * Base + d;
    if (Acc > Limit) return false;
  }
  Value = static_cast<int32_t>(Negative ? -Acc : Acc);
  return true;
}

bool ParsePackageReal(const std::string& Text, double& Value) {
  Value = 0;
  size_t i = 0, n = Text.size();
  while (i < n && Text[i] == ' ') ++i;
  size_t Start = i;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
  size_t Digits = 0;
  while (i < n && IsDigit(Text[i])) ++i, ++Digits;
  if (i < n && Text[i] == '.') {
    ++i;
    while (i < n && IsDigit(Text[i])) ++i, ++Digits;
  }
  if (Digits == 0) return false;
  if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
    ++i;
    if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
    size_t ExpDigits = 0;
    while (i < n && IsDigit(Text[i])) ++i, ++ExpDigits;
    if (ExpDigits == 0) return false;
  }
  if (i != n) return false;
  // from_chars takes no leading "+"; it is locale-independent and rounds correctly.
  const char* First = Text.data() + Start;
  if (*First == '+') ++First;
  double Result = 0;
  auto [Ptr, Ec] = std::from_chars(First, Text.data() + n, Result);
  // Out of the Double range (either way) is no quantity.
  if (Ec != std::errc() || Ptr != Text.data() + n) return false;
  Value = Result;
  return true;
}

bool IsTrueText(const std::string& Text) { return SameTextNoCase(Text, "True"); }

bool SameTextNoCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

std::string UpperCaseAscii(std::string S) {
  for (char& c : S)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return S;
}
