/*
 * Stores a package row as a name-to-value map, packs rows compactly into shared blocks, unpacks
 * them, and parses the quantities that readers need. A packed field is a variable-length name
 * index, then a variable-length value length, then the value bytes, appended to a block that
 * TPackedRows shares among rows with the same name list. The readers look up a field and log a
 * message when it is missing or unparsable. A missing field leaves the output untouched, while a
 * bad integer or real leaves it 0. Both number parsers accept leading spaces and reject any
 * trailing text.
 */
#include "Package.h"

#include <algorithm>
#include <charconv>
#include <limits>

void TPackage::AddField(const std::string& Name, const std::string& Value) { Fields.emplace(Name, Value); }

bool TPackage::HasField(const std::string& Name) const { return Fields.find(Name) != Fields.end(); }

std::unique_ptr<TPackage> TPackage::Clone() const { return std::make_unique<TPackage>(*this); }

namespace {

// For example, 300 is written as 0xAC 0x02: first the low seven bits 0x2C with the high bit set,
// then 2.
void PutNumber(std::string& Out, size_t V) {
  // Seven bits a byte, the high bit set on all but the last.
  while (V >= 0x80) {
    Out += static_cast<char>((V & 0x7F) | 0x80);
    V >>= 7;
  }
  Out += static_cast<char>(V);
}

// The number of bytes PutNumber writes for V, for example 2 for 300, so a row's size is known
// before anything is written.
size_t NumberSize(size_t V) {
  size_t Bytes = 1;
  for (; V >= 0x80; V >>= 7) ++Bytes;
  return Bytes;
}

// Reads from At and advances it past the number; In must hold a complete number written by
// PutNumber at that point.
size_t GetNumber(const std::string& In, size_t& At) {
  size_t V = 0;
  for (int Shift = 0;; Shift += 7) {
    unsigned char C = static_cast<unsigned char>(In[At++]);
    V |= static_cast<size_t>(C & 0x7F) << Shift;
    if (!(C & 0x80)) return V;
  }
}

}  // namespace

// Starts a new block when there is none, when the name list object differs, or when free capacity
// is below Size. Block sizes double from NextBlockSize_ up to 64 KiB, but a larger row still gets
// a block of its own size. Rows already packed keep their old block through their shared pointer.
const std::shared_ptr<TPackedRows::TBlock>& TPackedRows::Room(size_t Size) {
  if (!Block_ || Block_->Names != Names || Block_->Values.capacity() - Block_->Values.size() < Size) {
    constexpr size_t kLargestBlock = size_t{64} << 10;
    Block_ = std::make_shared<TBlock>();
    Block_->Names = Names;
    Block_->Values.reserve(std::max(NextBlockSize_, Size));
    NextBlockSize_ = std::min(NextBlockSize_ * 2, kLargestBlock);
  }
  return Block_;
}

// Encodes every field into a temporary string first, adding unseen names to the shared name list,
// so the block's room is checked for the exact size before a single append.
TPackedPackage::TPackedPackage(const TPackage& Package, TPackedRows& Rows) : PackageNumber(Package.PackageNumber) {
  // Row errors are shared and allocated only when there are some.
  if (!Package.RowErrors.empty()) RowErrors_ = std::make_shared<const std::vector<std::string>>(Package.RowErrors);
  TFieldNames& Names = *Rows.Names;
  std::string Packed;
  for (const auto& [Name, Value] : Package.Fields) {
    size_t Index = 0;
    // The names of a list are few and come in the same order row after row.
    while (Index < Names.size() && Names[Index] != Name) ++Index;
    if (Index == Names.size()) Names.push_back(Name);
    PutNumber(Packed, Index);
    PutNumber(Packed, Value.size());
    Packed += Value;
  }
  const auto& Block = Rows.Room(Packed.size());
  Block_ = Block;
  At_ = Block->Values.size();
  Size_ = Packed.size();
  Block->Values += Packed;
}

// Packs cells straight from a parsed row, with each cell index doubling as its name index in
// Rows.Names. The size is summed with NumberSize first, so the block has room before writing, and
// an index past the cells is skipped in both passes.
TPackedPackage::TPackedPackage(int32_t PackageNumber, TPackedRows& Rows, const std::vector<size_t>& Order,
                               const std::vector<std::string>& Cells, std::vector<std::string> RowErrors)
    : PackageNumber(PackageNumber) {
  if (!RowErrors.empty()) RowErrors_ = std::make_shared<const std::vector<std::string>>(std::move(RowErrors));
  size_t Size = 0;
  for (size_t Index : Order)
    if (Index < Cells.size()) Size += NumberSize(Index) + NumberSize(Cells[Index].size()) + Cells[Index].size();
  const auto& Block = Rows.Room(Size);
  Block_ = Block;
  std::string& Values = Block->Values;
  At_ = Values.size();
  Size_ = Size;
  for (size_t Index : Order) {
    if (Index >= Cells.size()) continue;
    PutNumber(Values, Index);
    PutNumber(Values, Cells[Index].size());
    Values += Cells[Index];
  }
}

std::unique_ptr<TPackage> TPackedPackage::Unpack() const {
  auto P = std::make_unique<TPackage>(PackageNumber);
  UnpackInto(*P);
  return P;
}

// Reuses Package's map: while the packed names match the existing keys in order, values are
// assigned in place. At the first mismatch, the remaining keys are erased and the rest of the
// fields are inserted.
void TPackedPackage::UnpackInto(TPackage& Package) const {
  Package.PackageNumber = PackageNumber;
  if (RowErrors_)
    Package.RowErrors = *RowErrors_;
  else
    Package.RowErrors.clear();
  auto& Fields = Package.Fields;
  // Without a block, the row has no fields.
  if (!Block_) {
    Fields.clear();
    return;
  }
  const std::string& Values = Block_->Values;
  const TFieldNames& Names = *Block_->Names;
  const size_t End = At_ + Size_;
  // The fields are packed in the map's order: while the names match, values go in place.
  auto It = Fields.begin();
  size_t At = At_;
  while (At < End) {
    size_t Next = At;
    size_t Index = GetNumber(Values, Next);
    size_t Length = GetNumber(Values, Next);
    // Checked before At advances, so a mismatching field is decoded again by the second loop.
    if (It == Fields.end() || It->first != Names[Index]) break;
    It->second.assign(Values, Next, Length);
    ++It;
    At = Next + Length;
  }
  // The rest is new: every name left sorts after the ones kept.
  Fields.erase(It, Fields.end());
  while (At < End) {
    size_t Index = GetNumber(Values, At);
    size_t Length = GetNumber(Values, At);
    Fields.emplace_hint(Fields.end(), Names[Index], std::string(Values, At, Length));
    At += Length;
  }
}

// Every reader below goes through this lookup, so a missing field is reported once with
// bmcFieldNotFound.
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
  // On a bad text, the parser has already set Value to 0.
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
  // Any text but "True" (ASCII case ignored) reads as false, including "1" and "yes".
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

// Accepts leading spaces, a sign, and a hex prefix "$", "x" or "0x", and nothing else. For
// example, "-$80000000" gives the lowest int32, and "2147483648" fails.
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
  // A bare sign or prefix such as "-" or "0x" has no digits and fails.
  if (i >= n) return false;
  // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
  const int64_t Limit = Negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t Acc = 0;
  for (; i < n; ++i) {
    int d = Base == 16 ? HexDigit(Text[i]) : (IsDigit(Text[i]) ? Text[i] - '0' : -1);
    if (d < 0) return false;
    Acc = Acc * Base + d;
    // Checked after every digit, so Acc stays below 16 times the limit plus 16 and cannot overflow
    // int64.
    if (Acc > Limit) return false;
  }
  Value = static_cast<int32_t>(Negative ? -Acc : Acc);
  return true;
}

// Checks the decimal form by hand (sign, digits with an optional point, an optional exponent with
// digits) before from_chars converts it. For example, ".5" and "5." pass, while ".", "1e", hex and
// "inf" fail.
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

// Ignores case only for ASCII letters; all other bytes, UTF-8 included, must match exactly.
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

// Only 'a' to 'z' change; every other byte, UTF-8 included, is kept.
std::string UpperCaseAscii(std::string S) {
  for (char& c : S)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return S;
}
