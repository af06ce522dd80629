/*
 * Binds the PCB editor's exports by name from an editor module already loaded in the process. It
 * wraps each board object kind in a class that reads its fields from the editor through those
 * exports and writes them back. The index enum, the name table and the bool wrappers all expand
 * from one export list, so their order agrees. Reads hand the editor fixed buffers and repeat once
 * with larger ones when a text or outline did not fit. TPCBObject::Transfer drives Read and Write,
 * CreatePcbObjectFromHandle picks the wrapper from the object's id, and each wrapper call binds
 * the table first while the module is still unbound.
 */
#include "Pcbclass.h"

#include <dlfcn.h>

#include <cmath>
#include <initializer_list>

namespace {

// Handle from dlopen; non-null means the table was filled from a loaded module.
void* g_EditorModule = nullptr;

// The binding table: the painter exports, then the object exports.
enum TableIndex : int {
  // Two fixed slots come first, then one per entry of the export list. TableNames must follow the
  // same order, and TableCount is the number of slots.
  Index_CreatePainter,
  Index_Export_ToPainter_ByHandle,
#define PCBAPI_INDEX(Name, Params, Args) Index_##Name,
  PCBAPI_OBJECT_EXPORTS(PCBAPI_INDEX)
#undef PCBAPI_INDEX
  TableCount
};

const char* const TableNames[TableCount] = {
    "PcbApi_CreatePainter",
    "PcbApi_Export_ToPainter_ByHandle",
#define PCBAPI_NAME(Name, Params, Args) "PcbApi_" #Name,
    PCBAPI_OBJECT_EXPORTS(PCBAPI_NAME)
#undef PCBAPI_NAME
};

// One resolved address per slot, null when the module or that export is missing.
void* g_Table[TableCount] = {};

template <class Proc>
Proc Entry(int I) {
  // Tries to bind on every call until the module is found, then returns the slot as the export's
  // type. The slot may be null, and each caller here checks it.
  EnsurePcbApiBound();
  return reinterpret_cast<Proc>(g_Table[I]);
}

}  // namespace

void BindPcbApi() {
  // Only a module the host already loaded: RTLD_NOLOAD never loads one.
  void* h = dlopen(PcbEditorModuleName, RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD yields a handle only for a module already in the process and adds a reference to
  // it. Dropping the previous handle once a new one is held keeps a single reference.
  if (g_EditorModule && h) dlclose(g_EditorModule);
  g_EditorModule = h;
  // Every slot is resolved again, so a rebind after the module appears fills exports that were
  // null.
  for (int i = 0; i < TableCount; ++i) g_Table[i] = h ? dlsym(h, TableNames[i]) : nullptr;
}

void EnsurePcbApiBound() {
  if (!g_EditorModule) BindPcbApi();
}

bool PcbApiIsBound() { return g_EditorModule != nullptr; }

int PcbApiTableSize() { return TableCount; }

// Counts the slots that resolved; comparing with PcbApiTableSize shows how many exports the editor
// lacks. PcbApiTableName names a slot and gives "" outside 0 to TableCount - 1.
int PcbApiBoundCount() {
  int n = 0;
  for (void* p : g_Table) n += p != nullptr;
  return n;
}

const char* PcbApiTableName(int I) { return I >= 0 && I < TableCount ? TableNames[I] : ""; }

IPtr<IInterface> PcbApiCreatePainter() {
  IPtr<IInterface> painter;
  // A missing export leaves the pointer empty; a present one has its result checked by OleCheck
  // under the export's name.
  if (auto f = Entry<PcbApi_CreatePainter_Proc>(Index_CreatePainter)) OleCheck(f(painter.put()), "PcbApi_CreatePainter");
  return painter;
}

void PcbApiExportToPainterByHandle(IInterface* Painter, HandleValue ObjectHandle) {
  auto f = Entry<PcbApi_Export_ToPainter_ByHandle_Proc>(Index_Export_ToPainter_ByHandle);
  // Without the export the call does nothing.
  if (!f) return;
  IPtr<IInterface> hold(Painter);  // kept alive for the call
  OleCheck(f(hold.get(), ObjectHandle), "PcbApi_Export_ToPainter_ByHandle");
}

// Defines one bool function per export-list entry. It returns false both when the export is
// missing and when its result is not a success code, so callers cannot tell the two apart.
#define PCBAPI_DEFINE_WRAPPER(Name, Params, Args)                     \
  bool PcbApi##Name Params {                                          \
    auto f = Entry<PcbApi_##Name##_Proc>(Index_##Name);               \
    return f && Succeeded(f Args);                                    \
  }
PCBAPI_OBJECT_EXPORTS(PCBAPI_DEFINE_WRAPPER)
#undef PCBAPI_DEFINE_WRAPPER

namespace {

// Designator reads use a fixed stack buffer two bytes larger than this.
constexpr size_t kMaxDesignatorBytes = 254;
// Longest text a wrapper asks for a second time with a buffer that fits.
constexpr int32_t kMaxTextBytes = 16 << 20;
// Cap on outline points, and also on dimension references and class members, checked before
// anything is allocated for them.
constexpr int32_t kMaxPoints = 1 << 20;

// Text buffer of a read: a second call with a larger buffer when the first was too small.
struct TextBuf {
  // Starts with 256 bytes. Bind points the record's text at the store with its capacity and a zero
  // length, and must be called again after every resize.
  std::vector<char> Store = std::vector<char>(256);
  PcbApi_Text* T = nullptr;
  void Bind(PcbApi_Text& t) {
    T = &t;
    t = {Store.data(), int32_t(Store.size()), 0};
  }
  // A text fits only when its length is below capacity, leaving one spare byte: a length of 256 in
  // a 256-byte store does not fit.
  bool Fits() const { return T->Length >= 0 && T->Length < T->Capacity; }
  bool Grow() {
    // A negative length or one over 16 MiB fails. Otherwise the store becomes length + 1 bytes, so
    // a reported 300 grows it to 301 and the repeated call fits.
    if (T->Length < 0 || T->Length > kMaxTextBytes) return false;
    Store.resize(size_t(T->Length) + 1);
    Bind(*T);
    return true;
  }
  std::string Str() const { return std::string(Store.data(), size_t(T->Length)); }
};

struct PointsBuf {
  // Starts with 64 points. Unlike text, a count equal to capacity fits, and Grow sizes the store
  // to exactly the reported count.
  std::vector<PcbApi_Point> Store = std::vector<PcbApi_Point>(64);
  PcbApi_Points* P = nullptr;
  void Bind(PcbApi_Points& p) {
    P = &p;
    p = {Store.data(), int32_t(Store.size()), 0};
  }
  bool Fits() const { return P->Count >= 0 && P->Count <= P->Capacity; }
  bool Grow() {
    if (P->Count < 0 || P->Count > kMaxPoints) return false;
    Store.resize(size_t(P->Count));
    Bind(*P);
    return true;
  }
  TPcbPoints Points() const {
    TPcbPoints pts;
    for (int32_t i = 0; i < P->Count; ++i) pts.emplace_back(Store[size_t(i)].X, Store[size_t(i)].Y);
    return pts;
  }
};

// Runs a read; when a text or outline did not fit, once more with buffers that fit.
template <class Call, class... Bufs>
bool ReadFitting(Call&& call, Bufs&... bufs) {
  // At most two calls. If every buffer fits, the read succeeds; otherwise buffers that fit stay,
  // the rest grow and rebind, and the query runs again. A failing call, a refused grow or a second
  // overflow returns false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!call()) return false;
    bool fit = (bufs.Fits() && ...);
    if (fit) return true;
    // Fitting buffers are not grown; a single refused grow fails the whole read.
    bool grown = ((bufs.Fits() || bufs.Grow()) && ...);
    if (!grown) return false;
  }
  return false;
}

PcbApi_Text WriteText(const std::string& s) {
  // Points into s without copying, with capacity 0, so s must outlive the call; the length is
  // capped at INT32_MAX.
  return {const_cast<char*>(s.data()), 0, int32_t(std::min<size_t>(s.size(), size_t(INT32_MAX)))};
}

struct WritePoints {
  // A copy of the pairs in the export's point layout; the object must stay alive while the record
  // from Get is in use.
  std::vector<PcbApi_Point> Store;
  explicit WritePoints(const TPcbPoints& pts) {
    for (auto& p : pts) Store.push_back({p.first, p.second});
  }
  PcbApi_Points Get() { return {Store.data(), 0, int32_t(Store.size())}; }
};

// Board coordinates are 32-bit: a move or a turn past the edge stops at the edge.
TCoord ClampCoord(long double v) {
  // The negated comparisons also send NaN to INT32_MIN; INT32_MAX - 5 moved by 10 gives INT32_MAX.
  if (!(v > (long double)INT32_MIN)) return INT32_MIN;
  if (!(v < (long double)INT32_MAX)) return INT32_MAX;
  return TCoord(v);
}

// The sum is formed in long double, so it cannot overflow before the clamp.
void Shift(TCoord& v, TCoord d) { v = ClampCoord((long double)v + d); }

void MovePoints(TPcbPoints& pts, TCoord dx, TCoord dy) {
  for (auto& p : pts) Shift(p.first, dx), Shift(p.second, dy);
}

bool PointAt(const TPcbPoints& pts, int32_t i, TCoord& x, TCoord& y) {
  // An index out of range leaves X and Y as they were and returns false.
  if (i < 0 || size_t(i) >= pts.size()) return false;
  x = pts[size_t(i)].first;
  y = pts[size_t(i)].second;
  return true;
}

// Cuts a text to at most Max bytes without splitting a UTF-8 sequence.
std::string CutUtf8(std::string s, size_t max) {
  if (s.size() <= max) return s;
  size_t n = max;
  // Back over continuation bytes to the lead byte of the sequence the cut falls into.
  size_t lead = n;
  while (lead > 0 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
  // The cut falls at max unless byte max continues a sequence. For "aé" (é as two bytes) and max
  // 2, byte 2 is a continuation, so the text is cut to "a".
  n = lead;
  s.resize(n);
  return s;
}

bool ReadDesignator(HandleValue handle, std::string& out) {
  char buf[kMaxDesignatorBytes + 2];
  // The buffer offered holds 256 bytes, so the reported length can exceed what was written.
  PcbApi_Text t{buf, int32_t(sizeof buf), 0};
  if (!PcbApiGetDesignatorDisplayString(handle, &t)) return false;
  if (t.Length < 0) return false;
  // At most 255 bytes are taken. A reported length over 254 is cut to 254 on a UTF-8 boundary;
  // otherwise the bytes are kept as read. A length of 300 takes 255 bytes and keeps at most 254.
  size_t got = std::min(size_t(t.Length), sizeof buf - 1);
  std::string s(buf, got);
  out = CutUtf8(std::move(s), t.Length > int32_t(kMaxDesignatorBytes) ? kMaxDesignatorBytes : got);
  return true;
}

}  // namespace

std::string GetDesignatorDisplayString(HandleValue ObjectHandle) {
  // Empty both for a failed read and for an empty designator.
  std::string s;
  if (!ReadDesignator(ObjectHandle, s)) return {};
  return s;
}

// ---------------------------------------------------------------- TPCBObject

bool TPCBObject::Transfer(int Direction) {
  // Reading goes into a clone first, so a failed read leaves this wrapper's values and change
  // marks as they were.
  if (Direction == TransferRead) {
    std::unique_ptr<TPCBObject> copy = Clone();
    if (!copy->Read()) return false;
    CopyFrom(*copy);
    FHasRead = true;
    ClearChanged();
    return true;
  }
  if (Direction != TransferWrite) return false;
  // A wrapper that never read holds no object's values: writing them would wipe the object.
  if (!FHasRead) return false;
  // Reads the current state first as a snapshot for the restore below; if that read fails, nothing
  // is written.
  std::unique_ptr<TPCBObject> before = Clone();
  if (!before->Read()) return false;
  if (Write()) {
    ClearChanged();
    return true;
  }
  // A refused write leaves the object as it was.
  before->MarkAllChanged();
  // The snapshot's own write result is ignored; the refused write still returns false.
  before->Write();
  return false;
}

bool TPCBObject::Read() {
  PcbApi_PrimitiveRecord r{};
  uint8_t b2 = 0, b3 = 0;
  // All three queries must succeed before any field is assigned, so a partial read changes
  // nothing.
  if (!PcbApiQueryPrimitive(FHandle, PcbApi_Read, &r) || !PcbApiGetObjectBitField2(FHandle, PcbApi_Read, &b2) ||
      !PcbApiGetObjectBitField3(FHandle, PcbApi_Read, &b3))
    return false;
  FLayerId = r.LayerId;
  FFlags = r.Flags;
  FWord2 = r.Word2;
  FByte = r.Byte;
  FValue1 = r.Value1;
  FValue2 = r.Value2;
  FBitField2 = b2;
  FBitField3 = b3;
  return true;
}

bool TPCBObject::Write() {
  PcbApi_PrimitiveRecord r{FLayerId, FFlags, FWord2, FByte, FValue1, FValue2};
  uint8_t b2 = FBitField2, b3 = FBitField3;
  // The three writes run in order and stop at the first failure, and the earlier ones have then
  // already reached the editor.
  return PcbApiQueryPrimitive(FHandle, PcbApi_Write, &r) && PcbApiGetObjectBitField2(FHandle, PcbApi_Write, &b2) &&
         PcbApiGetObjectBitField3(FHandle, PcbApi_Write, &b3);
}

bool TPCBObject::GetBoundingRectangle(TCoord& Left, TCoord& Bottom, TCoord& Right, TCoord& Top) const {
  PcbApi_Rect r{};
  // On failure the four outputs are left untouched.
  if (!PcbApiQueryObjectBoundingRectangle(FHandle, &r)) return false;
  Left = r.Left, Bottom = r.Bottom, Right = r.Right, Top = r.Top;
  return true;
}

void TPCBObject::Move(TCoord DX, TCoord DY) {
  Shift(FX, DX);
  Shift(FY, DY);
}

bool TPCBObject::GetImported() const {
  // Starts at 1, so a failed query counts as not imported; only an answer of 0 means imported.
  int32_t fromUser = 1;
  return PcbApiQueryObjectImport_FromUser(FHandle, &fromUser) && fromUser == 0;
}

bool TPCBObject::GraphicallyInvalidate() const { return PcbApiQueryObjectGraphicallyInvalidate(FHandle); }

bool TPCBObject::SetSelected(bool V) {
  // The flag is set locally before the write and stays set even when Transfer refuses, as on a
  // wrapper that never read.
  SetFlagBit(PcbApi_FlagSelected, V);
  return Transfer(TransferWrite);
}

bool TPCBObject::SetHidden(bool V) {
  SetFlagBit(PcbApi_FlagHidden, V);
  return Transfer(TransferWrite);
}

uint8_t TPCBObject::GetLayer() const {
  // Splits the id into a class in the high 16 bits and a number in the low 16, mapped to one
  // legacy byte. 0x0101000A gives 10, 0x01010028 gives 31, 0x01040003 gives 41 and 0x04000014
  // gives 72; an unknown class gives 0.
  const uint32_t id = uint32_t(FLayerId), cls = id >> 16, num = id & 0xFFFF;
  switch (cls) {
    case 0: return num <= 82 ? uint8_t(num) : 0;
    case 0x0101:  // signal layer N
      if (num == 0) return 0;
      if (num == 1) return 1;
      if (num == 65535) return 32;
      return uint8_t(std::min<uint32_t>(num, 31));
    case 0x0104: return num == 0 ? 0 : uint8_t(std::min<uint32_t>(38 + num, 54));
    case 0x0400: return num == 0 ? 0 : uint8_t(std::min<uint32_t>(56 + num, 72));
  }
  return 0;
}

bool TPCBObject::SetLayer(uint8_t Legacy) {
  // 83 to 255 would mean "no layer" and take the object off every layer.
  if (Legacy > 82) return false;
  // The legacy number becomes a class-0 id, which GetLayer maps back unchanged; nothing is sent
  // until the next write.
  FLayerId = Legacy;
  return true;
}

std::array<TCoord, 8> TPCBObject::GetCorners(TCoord Margin) const {
  // The rectangle spans both stored points, widened by Margin on each side, in long double so the
  // margin cannot overflow.
  const long double x0 = std::min(GetX(), GetX2()) - (long double)Margin, x1 = std::max(GetX(), GetX2()) + (long double)Margin;
  const long double y0 = std::min(GetY(), GetY2()) - (long double)Margin, y1 = std::max(GetY(), GetY2()) + (long double)Margin;
  const long double cx = FX, cy = FY;
  // Corners turn by the rotation in degrees about (FX, FY): with rotation 90 about the origin,
  // corner (10, 0) lands at (0, 10).
  const long double a = (long double)GetRotation() * 3.14159265358979323846264338327950288L / 180.0L;
  const long double c = std::cos(a), s = std::sin(a);
  const long double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  std::array<TCoord, 8> out{};
  // Before rotation the pairs run (min x, min y), (max x, min y), (max x, max y), (min x, max y);
  // each result is rounded and clamped.
  for (int i = 0; i < 4; ++i) {
    long double dx = xs[i] - cx, dy = ys[i] - cy;
    out[size_t(2 * i)] = ClampCoord(std::nearbyint(cx + dx * c - dy * s));
    out[size_t(2 * i + 1)] = ClampCoord(std::nearbyint(cy + dx * s + dy * c));
  }
  return out;
}

// ---------------------------------------------------------------- primitives

bool TPcbArc::Read() {
  PcbApi_ArcRecord r{};
  // The base fields are read first. A failing arc query still leaves them assigned, but Transfer
  // reads into a clone, so the wrapper keeps its values.
  if (!TPCBObject::Read() || !PcbApiQueryArc(FHandle, PcbApi_Read, &r)) return false;
  FX = r.XCenter, FY = r.YCenter, FRadius = r.Radius, FWidth = r.LineWidth;
  FStartAngle = r.StartAngle, FEndAngle = r.EndAngle;
  return true;
}

bool TPcbArc::Write() {
  PcbApi_ArcRecord r{FX, FY, FRadius, FWidth, FStartAngle, FEndAngle};
  return TPCBObject::Write() && PcbApiQueryArc(FHandle, PcbApi_Write, &r);
}

void TPcbPad::SetShapeOnLayer(int32_t L, int32_t Shape) {
  if (!Valid(L)) return;
  FShape[size_t(L)] = Shape;
  // Marks layer L so that Write sends this layer's shape and leaves unmarked layers untouched in
  // the editor.
  FShapeChanged |= uint64_t(1) << L;
}

void TPcbPad::SetSizeOnLayer(int32_t L, TCoord XSize, TCoord YSize) {
  if (!Valid(L)) return;
  FSizeX[size_t(L)] = XSize;
  FSizeY[size_t(L)] = YSize;
  FSizeChanged |= uint64_t(1) << L;
}

void TPcbPad::SetCRPercentOnLayer(int32_t L, int32_t Percent) {
  if (!Valid(L)) return;
  FCRPercent[size_t(L)] = Percent;
  FCRChanged |= uint64_t(1) << L;
}

bool TPcbPad::Read() {
  PcbApi_PadRecord r{};
  TextBuf name;
  // Binding before the lambda is built lets ReadFitting repeat the query into a grown name buffer.
  name.Bind(r.Name);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryPad(FHandle, PcbApi_Read, &r); }, name) ||
      !PcbApiQueryPadStackMode(FHandle, &FStackMode))
    return false;
  FX = r.X, FY = r.Y, FRotation = r.Rotation, FHoleSize = r.HoleSize;
  FName = name.Str();
  // Per-layer values are read for layers 1 to 32 and stored at the layer's own index; any failing
  // query fails the whole read.
  for (int32_t l = 1; l <= 32; ++l) {
    const size_t i = size_t(l);
    if (!PcbApiQueryPadOrViaShapeOnLayer(FHandle, l, &FShape[i]) ||
        !PcbApiQueryPadOrViaSizeOnLayer(FHandle, l, &FSizeX[i], &FSizeY[i]) ||
        !PcbApiQueryPadCornerRadiusOnLayer(FHandle, l, &FCornerRadius[i]) ||
        !PcbApiQueryPadCRPercentageOnLayer(FHandle, l, &FCRPercent[i]))
      return false;
  }
  return true;
}

bool TPcbPad::Write() {
  PcbApi_PadRecord r{FX, FY, FRotation, FHoleSize, WriteText(FName)};
  if (!TPCBObject::Write() || !PcbApiQueryPad(FHandle, PcbApi_Write, &r)) return false;
  for (int32_t l = 1; l <= 32; ++l) {
    const size_t i = size_t(l);
    // After the pad record, only layers whose change bit is set are sent.
    const uint64_t bit = uint64_t(1) << l;
    if ((FShapeChanged & bit) && !PcbApiSetPadShapeOnLayer(FHandle, l, FShape[i])) return false;
    if ((FSizeChanged & bit) && !PcbApiSetPadSizeOnLayer(FHandle, l, FSizeX[i], FSizeY[i])) return false;
    if ((FCRChanged & bit) && !PcbApiSetCRPctOnLayer(FHandle, l, FCRPercent[i])) return false;
  }
  return true;
}

bool TPcbVia::Read() {
  PcbApi_ViaRecord r{};
  if (!TPCBObject::Read() || !PcbApiQueryVia(FHandle, PcbApi_Read, &r)) return false;
  FX = r.X, FY = r.Y, FSize = r.Size, FHoleSize = r.HoleSize, FProperty1 = r.Property1, FProperty2 = r.Property2;
  // Shapes and sizes are read per layer as for a pad; Write sends only the via record.
  for (int32_t l = 1; l <= 32; ++l) {
    const size_t i = size_t(l);
    if (!PcbApiQueryPadOrViaShapeOnLayer(FHandle, l, &FShape[i]) ||
        !PcbApiQueryPadOrViaSizeOnLayer(FHandle, l, &FSizeX[i], &FSizeY[i]))
      return false;
  }
  return true;
}

bool TPcbVia::Write() {
  PcbApi_ViaRecord r{FX, FY, FSize, FHoleSize, FProperty1, FProperty2};
  return TPCBObject::Write() && PcbApiQueryVia(FHandle, PcbApi_Write, &r);
}

void TPcbTrack::Move(TCoord DX, TCoord DY) {
  // Both ends move, each clamped to the coordinate range.
  TPCBObject::Move(DX, DY);
  Shift(FX2, DX);
  Shift(FY2, DY);
}

bool TPcbTrack::Read() {
  PcbApi_TrackRecord r{};
  if (!TPCBObject::Read() || !PcbApiQueryTrack(FHandle, PcbApi_Read, &r)) return false;
  FX = r.X1, FY = r.Y1, FX2 = r.X2, FY2 = r.Y2, FWidth = r.Width;
  return true;
}

bool TPcbTrack::Write() {
  PcbApi_TrackRecord r{FX, FY, FX2, FY2, FWidth};
  return TPCBObject::Write() && PcbApiQueryTrack(FHandle, PcbApi_Write, &r);
}

bool TPcbText::Read() {
  PcbApi_TextRecord r{};
  PcbApi_TrueTypeTextRecord tt{};
  PcbApi_BarCodeTextRecord bc{};
  TextBuf text, font;
  text.Bind(r.Text);
  font.Bind(tt.FontName);
  std::string display;
  // Text, font name and designator come from separate calls, so each ReadFitting repeats only its
  // own query.
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryText(FHandle, PcbApi_Read, &r); }, text) ||
      !ReadFitting([&] { return PcbApiQueryTrueTypeTextInfo(FHandle, PcbApi_Read, &tt); }, font) ||
      !PcbApiQueryBarCodeTextInfo(FHandle, PcbApi_Read, &bc) || !ReadDesignator(FHandle, display))
    return false;
  FX = r.X, FY = r.Y, FHeight = r.Height, FWidth = r.Width;
  FText = text.Str();
  FUseTrueType = tt.UseTrueType, FBold = tt.Bold, FItalic = tt.Italic;
  FFontName = font.Str();
  FIsBarCode = bc.IsBarCode, FBarCodeKind = bc.BarCodeKind, FBarCodeFullWidth = bc.FullWidth;
  FBarCodeFullHeight = bc.FullHeight, FBarCodeMinWidth = bc.MinWidth;
  FDisplayString = std::move(display);
  return true;
}

bool TPcbText::Write() {
  PcbApi_TextRecord r{FX, FY, FHeight, FWidth, WriteText(FText)};
  PcbApi_TrueTypeTextRecord tt{FUseTrueType, FBold, FItalic, WriteText(FFontName)};
  PcbApi_BarCodeTextRecord bc{FIsBarCode, FBarCodeKind, FBarCodeFullWidth, FBarCodeFullHeight, FBarCodeMinWidth};
  return TPCBObject::Write() && PcbApiQueryText(FHandle, PcbApi_Write, &r) &&
         PcbApiQueryTrueTypeTextInfo(FHandle, PcbApi_Write, &tt) && PcbApiQueryBarCodeTextInfo(FHandle, PcbApi_Write, &bc);
}

void TPcbFill::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  Shift(FX2, DX);
  Shift(FY2, DY);
}

bool TPcbFill::Read() {
  PcbApi_FillRecord r{};
  if (!TPCBObject::Read() || !PcbApiQueryFill(FHandle, PcbApi_Read, &r)) return false;
  FX = r.X1, FY = r.Y1, FX2 = r.X2, FY2 = r.Y2, FRotation = r.Rotation;
  return true;
}

bool TPcbFill::Write() {
  PcbApi_FillRecord r{FX, FY, FX2, FY2, FRotation};
  return TPCBObject::Write() && PcbApiQueryFill(FHandle, PcbApi_Write, &r);
}

bool TPCBRegion::GetPoint(int32_t I, TCoord& X, TCoord& Y) const { return PointAt(FPoints, I, X, Y); }

void TPCBRegion::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  MovePoints(FPoints, DX, DY);
}

bool TPCBRegion::Read() {
  PcbApi_RegionRecord r{};
  PointsBuf pts;
  pts.Bind(r.Outline);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryRegion(FHandle, PcbApi_Read, &r); }, pts))
    return false;
  FRegionKind = r.Kind;
  FPoints = pts.Points();
  // The first outline point becomes the object's position; an empty outline keeps the previous
  // one.
  if (!FPoints.empty()) FX = FPoints.front().first, FY = FPoints.front().second;
  return true;
}

bool TPCBRegion::Write() {
  WritePoints pts(FPoints);
  PcbApi_RegionRecord r{FRegionKind, pts.Get()};
  return TPCBObject::Write() && PcbApiQueryRegion(FHandle, PcbApi_Write, &r);
}

// ---------------------------------------------------------------- groups

std::string TPcbComponent::GetDesignator() const {
  // Each call builds and reads a fresh wrapper for the name-text handle. A zero handle or a failed
  // read gives an empty text.
  if (!FNameText) return {};
  std::unique_ptr<TPCBObject> text = CreatePcbObjectFromHandle(FNameText);
  return text ? text->GetDesignator() : std::string();
}

bool TPcbComponent::Read() {
  PcbApi_ComponentRecord r{};
  PcbApi_ComponentExRecord ex{};
  PcbApi_SourceLinksRecord links{};
  PcbApi_ModelRecord model{};
  TextBuf name, comment, designator, uniqueId, libRef, modelName;
  name.Bind(r.Name);
  comment.Bind(r.Comment);
  designator.Bind(links.SourceDesignator);
  uniqueId.Bind(links.SourceUniqueId);
  libRef.Bind(links.SourceLibReference);
  modelName.Bind(model.ModelName);
  int32_t offset = 0, kind = 0;
  // Name and comment share one query, so if either buffer is too short, that query repeats with
  // both fitting; the source links do the same with three buffers.
  if (!TPCBObject::Read() ||
      !ReadFitting([&] { return PcbApiQueryComponent(FHandle, PcbApi_Read, &r); }, name, comment) ||
      !PcbApiQueryComponentEx(FHandle, PcbApi_Read, &ex) ||
      !ReadFitting([&] { return PcbApiQueryComponentSourceLinks(FHandle, PcbApi_Read, &links); }, designator, uniqueId,
                   libRef) ||
      !ReadFitting([&] { return PcbApiQueryDefaultPCB3DModel(FHandle, PcbApi_Read, &model); }, modelName) ||
      !PcbApiQueryComponentChannelOffset(FHandle, PcbApi_Read, &offset) ||
      !PcbApiQueryComponentKind(FHandle, PcbApi_Read, &kind))
    return false;
  FX = r.X, FY = r.Y, FRotation = r.Rotation, FHeight = r.Height, FNameText = r.NameText;
  FName = name.Str();
  FComment = comment.Str();
  FPrimitiveCount = ex.PrimitiveCount, FNameOn = ex.NameOn, FCommentOn = ex.CommentOn;
  FSourceDesignator = designator.Str();
  FSourceUniqueId = uniqueId.Str();
  FSourceLibReference = libRef.Str();
  FModelName = modelName.Str();
  FChannelOffset = offset;
  FComponentKind = kind;
  return true;
}

bool TPcbComponent::Write() {
  PcbApi_ComponentRecord r{FX, FY, FRotation, FHeight, FNameText, WriteText(FName), WriteText(FComment)};
  PcbApi_ComponentExRecord ex{FPrimitiveCount, FNameOn, FCommentOn};
  PcbApi_SourceLinksRecord links{WriteText(FSourceDesignator), WriteText(FSourceUniqueId), WriteText(FSourceLibReference)};
  PcbApi_ModelRecord model{WriteText(FModelName)};
  int32_t offset = FChannelOffset, kind = FComponentKind;
  // The six writes go in this order and stop at the first refused one.
  return TPCBObject::Write() && PcbApiQueryComponent(FHandle, PcbApi_Write, &r) &&
         PcbApiQueryComponentEx(FHandle, PcbApi_Write, &ex) &&
         PcbApiQueryComponentSourceLinks(FHandle, PcbApi_Write, &links) &&
         PcbApiQueryDefaultPCB3DModel(FHandle, PcbApi_Write, &model) &&
         PcbApiQueryComponentChannelOffset(FHandle, PcbApi_Write, &offset) &&
         PcbApiQueryComponentKind(FHandle, PcbApi_Write, &kind);
}

// From-tos, manual from-tos: two ends and a net.
namespace {
// Shared by from-tos and manual from-tos, which differ only in the query passed in.
template <class Query>
bool ReadFromTo(Query query, HandleValue h, TCoord& x, TCoord& y, TCoord& x2, TCoord& y2, std::string& net) {
  PcbApi_FromToRecord r{};
  TextBuf name;
  name.Bind(r.NetName);
  if (!ReadFitting([&] { return query(h, PcbApi_Read, &r); }, name)) return false;
  x = r.X1, y = r.Y1, x2 = r.X2, y2 = r.Y2;
  net = name.Str();
  return true;
}
template <class Query>
bool WriteFromTo(Query query, HandleValue h, TCoord x, TCoord y, TCoord x2, TCoord y2, const std::string& net) {
  PcbApi_FromToRecord r{x, y, x2, y2, WriteText(net)};
  return query(h, PcbApi_Write, &r);
}

// Shared by polygons and split planes; outline and net name grow together when either did not fit.
template <class Query>
bool ReadOutline(Query query, HandleValue h, TPcbPoints& points, std::string& net) {
  PcbApi_PolygonRecord r{};
  PointsBuf pts;
  TextBuf name;
  pts.Bind(r.Outline);
  name.Bind(r.NetName);
  if (!ReadFitting([&] { return query(h, PcbApi_Read, &r); }, pts, name)) return false;
  points = pts.Points();
  net = name.Str();
  return true;
}
template <class Query>
bool WriteOutline(Query query, HandleValue h, const TPcbPoints& points, const std::string& net) {
  WritePoints pts(points);
  PcbApi_PolygonRecord r{pts.Get(), WriteText(net)};
  return query(h, PcbApi_Write, &r);
}
}  // namespace

void TPcbFromTo::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  Shift(FX2, DX);
  Shift(FY2, DY);
}
bool TPcbFromTo::Read() { return TPCBObject::Read() && ReadFromTo(PcbApiQueryFromTo, FHandle, FX, FY, FX2, FY2, FNetName); }
bool TPcbFromTo::Write() { return TPCBObject::Write() && WriteFromTo(PcbApiQueryFromTo, FHandle, FX, FY, FX2, FY2, FNetName); }

void TPcbManualFromTo::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  Shift(FX2, DX);
  Shift(FY2, DY);
}
bool TPcbManualFromTo::Read() {
  return TPCBObject::Read() && ReadFromTo(PcbApiQueryManualFromTo, FHandle, FX, FY, FX2, FY2, FNetName);
}
bool TPcbManualFromTo::Write() {
  return TPCBObject::Write() && WriteFromTo(PcbApiQueryManualFromTo, FHandle, FX, FY, FX2, FY2, FNetName);
}

bool TPcbNet::Read() {
  PcbApi_NetRecord r{};
  TextBuf name;
  name.Bind(r.Name);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryNet(FHandle, PcbApi_Read, &r); }, name)) return false;
  FName = name.Str();
  return true;
}
bool TPcbNet::Write() {
  PcbApi_NetRecord r{WriteText(FName)};
  return TPCBObject::Write() && PcbApiQueryNet(FHandle, PcbApi_Write, &r);
}

bool TPcbPolygon::GetPoint(int32_t I, TCoord& X, TCoord& Y) const { return PointAt(FPoints, I, X, Y); }
void TPcbPolygon::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  MovePoints(FPoints, DX, DY);
}
bool TPcbPolygon::Read() {
  if (!TPCBObject::Read() || !ReadOutline(PcbApiQueryPolygon, FHandle, FPoints, FNetName)) return false;
  if (!FPoints.empty()) FX = FPoints.front().first, FY = FPoints.front().second;
  return true;
}
bool TPcbPolygon::Write() { return TPCBObject::Write() && WriteOutline(PcbApiQueryPolygon, FHandle, FPoints, FNetName); }

bool TPcbSplitPlane::GetPoint(int32_t I, TCoord& X, TCoord& Y) const { return PointAt(FPoints, I, X, Y); }
void TPcbSplitPlane::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  MovePoints(FPoints, DX, DY);
}
bool TPcbSplitPlane::Read() {
  if (!TPCBObject::Read() || !ReadOutline(PcbApiQuerySplitPlane, FHandle, FPoints, FNetName)) return false;
  if (!FPoints.empty()) FX = FPoints.front().first, FY = FPoints.front().second;
  return true;
}
bool TPcbSplitPlane::Write() {
  return TPCBObject::Write() && WriteOutline(PcbApiQuerySplitPlane, FHandle, FPoints, FNetName);
}

void TPcbDimension::Move(TCoord DX, TCoord DY) {
  TPCBObject::Move(DX, DY);
  Shift(FX2, DX);
  Shift(FY2, DY);
}
bool TPcbDimension::Read() {
  PcbApi_DimensionRecord r{};
  PcbApi_ExtDimensionRecord ext{};
  int32_t count = 0;
  if (!TPCBObject::Read() || !PcbApiQueryDimension(FHandle, PcbApi_Read, &r) ||
      !PcbApiQueryExtDimension(FHandle, PcbApi_Read, &ext) || !PcbApiReferences_Count(FHandle, &count) || count < 0 ||
      count > kMaxPoints)
    return false;
  // Handles are fetched by index only after the count passed the 0 to kMaxPoints check. Write
  // sends the two records but not the references.
  std::vector<HandleValue> refs(size_t(count), 0);
  for (int32_t i = 0; i < count; ++i)
    if (!PcbApiReferences_At(FHandle, i, &refs[size_t(i)])) return false;
  FX = r.X1, FY = r.Y1, FX2 = r.X2, FY2 = r.Y2;
  FTextHeight = ext.TextHeight, FLineWidth = ext.LineWidth;
  FReferences = std::move(refs);
  return true;
}
bool TPcbDimension::Write() {
  PcbApi_DimensionRecord r{FX, FY, FX2, FY2};
  PcbApi_ExtDimensionRecord ext{FTextHeight, FLineWidth};
  return TPCBObject::Write() && PcbApiQueryDimension(FHandle, PcbApi_Write, &r) &&
         PcbApiQueryExtDimension(FHandle, PcbApi_Write, &ext);
}

bool TPcbCoordinate::Read() {
  PcbApi_CoordinateRecord r{};
  if (!TPCBObject::Read() || !PcbApiQueryCoordinate(FHandle, PcbApi_Read, &r)) return false;
  FX = r.X, FY = r.Y, FSize = r.Size;
  return true;
}
bool TPcbCoordinate::Write() {
  PcbApi_CoordinateRecord r{FX, FY, FSize};
  return TPCBObject::Write() && PcbApiQueryCoordinate(FHandle, PcbApi_Write, &r);
}

// ---------------------------------------------------------------- other kinds

bool TPCBObjectClass::Read() {
  PcbApi_ClassRecord r{};
  TextBuf name;
  name.Bind(r.Name);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryClass(FHandle, PcbApi_Read, &r); }, name) ||
      r.MemberCount < 0 || r.MemberCount > kMaxPoints)
    return false;
  std::vector<std::string> members;
  // Each member is read with its own buffer, grown once if needed. One failure fails the read and
  // keeps the old member list.
  for (int32_t i = 0; i < r.MemberCount; ++i) {
    PcbApi_Text t{};
    TextBuf member;
    member.Bind(t);
    if (!ReadFitting([&] { return PcbApiGetMemberFromClassAt(FHandle, i, &t); }, member)) return false;
    members.push_back(member.Str());
  }
  FName = name.Str();
  FMemberKind = r.MemberKind;
  FMembers = std::move(members);
  return true;
}
bool TPCBObjectClass::Write() {
  PcbApi_ClassRecord r{FMemberKind, int32_t(FMembers.size()), WriteText(FName)};
  // After the class record, all of the editor's members are removed and FMembers are added back in
  // order. A failure partway leaves the class with only the members added so far.
  if (!TPCBObject::Write() || !PcbApiQueryClass(FHandle, PcbApi_Write, &r) || !PcbApiRemoveAllMembersFromClass(FHandle))
    return false;
  for (const std::string& m : FMembers)
    if (!PcbApiAddMemberToClass(FHandle, m.data(), int32_t(m.size()))) return false;
  return true;
}

bool TPcbRule::Read() {
  PcbApi_RuleRecord r{};
  TextBuf name;
  name.Bind(r.Name);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryRule(FHandle, PcbApi_Read, &r); }, name)) return false;
  FName = name.Str();
  FRuleKind = r.RuleKind, FEnabled = r.Enabled;
  return true;
}
bool TPcbRule::Write() {
  PcbApi_RuleRecord r{FRuleKind, FEnabled, WriteText(FName)};
  return TPCBObject::Write() && PcbApiQueryRule(FHandle, PcbApi_Write, &r);
}

bool TPcbViolation::Read() {
  PcbApi_ViolationRecord r{};
  if (!TPCBObject::Read() || !PcbApiQueryViolation(FHandle, PcbApi_Read, &r)) return false;
  FObject1 = r.Object1, FObject2 = r.Object2;
  return true;
}
bool TPcbViolation::Write() {
  PcbApi_ViolationRecord r{FObject1, FObject2};
  return TPCBObject::Write() && PcbApiQueryViolation(FHandle, PcbApi_Write, &r);
}

bool TPcbEmbedded::SetData(const std::vector<uint8_t>& V) {
  // Data longer than BufferSize is refused. Bytes beyond the new length keep their old content,
  // and Write sends the whole buffer with FLength.
  if (V.size() > size_t(BufferSize)) return false;
  std::copy(V.begin(), V.end(), FData.begin());
  FLength = int32_t(V.size());
  return true;
}
bool TPcbEmbedded::Read() {
  std::vector<uint8_t> data(size_t(BufferSize), 0);
  PcbApi_EmbeddedRecord r{data.data(), BufferSize, 0};
  // More bytes than the buffer holds cannot be kept whole: the read fails rather than cut them.
  if (!TPCBObject::Read() || !PcbApiQueryEmbedded(FHandle, PcbApi_Read, &r) || r.Length < 0 || r.Length > BufferSize)
    return false;
  // FData and FLength change only after every check passed.
  FData = std::move(data);
  FLength = r.Length;
  return true;
}
bool TPcbEmbedded::Write() {
  PcbApi_EmbeddedRecord r{FData.data(), BufferSize, FLength};
  return TPCBObject::Write() && PcbApiQueryEmbedded(FHandle, PcbApi_Write, &r);
}

bool TPcbEmbeddedBoard::Read() {
  PcbApi_EmbeddedBoardRecord r{};
  TextBuf path;
  path.Bind(r.DocumentPath);
  if (!TPCBObject::Read() || !ReadFitting([&] { return PcbApiQueryEmbeddedBoard(FHandle, PcbApi_Read, &r); }, path))
    return false;
  FX = r.X, FY = r.Y, FRowCount = r.RowCount, FColumnCount = r.ColumnCount;
  FDocumentPath = path.Str();
  return true;
}
bool TPcbEmbeddedBoard::Write() {
  PcbApi_EmbeddedBoardRecord r{FX, FY, FRowCount, FColumnCount, WriteText(FDocumentPath)};
  return TPCBObject::Write() && PcbApiQueryEmbeddedBoard(FHandle, PcbApi_Write, &r);
}

// ---------------------------------------------------------------- factory

std::unique_ptr<TPCBObject> CreatePcbObjectFromHandle(HandleValue Handle) {
  int32_t id = 0;
  if (!PcbApiGetObjectIdFromObjectHandle(Handle, &id)) return nullptr;
  std::unique_ptr<TPCBObject> obj;
  // Only the low 7 bits select the kind, so id 0x84 gives 4, a track. An id with no case, such as
  // 23 to 25, gives null, as does a failed read.
  switch (id & 0x7F) {
    case 1: obj = std::make_unique<TPcbArc>(Handle); break;
    case 2: obj = std::make_unique<TPcbPad>(Handle); break;
    case 3: obj = std::make_unique<TPcbVia>(Handle); break;
    case 4: obj = std::make_unique<TPcbTrack>(Handle); break;
    case 5: obj = std::make_unique<TPcbText>(Handle); break;
    case 6: obj = std::make_unique<TPcbFill>(Handle); break;
    case 7: obj = std::make_unique<TPcbFromTo>(Handle); break;
    case 8: obj = std::make_unique<TPcbNet>(Handle); break;
    case 9: obj = std::make_unique<TPcbComponent>(Handle); break;
    case 10: obj = std::make_unique<TPcbPolygon>(Handle); break;
    case 11: obj = std::make_unique<TPCBRegion>(Handle); break;
    case 12: obj = std::make_unique<TPcbComponentBody>(Handle); break;
    case 13: obj = std::make_unique<TPcbDimension>(Handle); break;
    case 14: obj = std::make_unique<TPcbCoordinate>(Handle); break;
    case 15: obj = std::make_unique<TPCBObjectClass>(Handle); break;
    case 16: obj = std::make_unique<TPcbRule>(Handle); break;
    case 17: obj = std::make_unique<TPcbManualFromTo>(Handle); break;
    case 18: obj = std::make_unique<TPcbDifferentialPair>(Handle); break;
    case 19: obj = std::make_unique<TPcbViolation>(Handle); break;
    case 20: obj = std::make_unique<TPcbEmbedded>(Handle); break;
    case 21: obj = std::make_unique<TPcbEmbeddedBoard>(Handle); break;
    case 22: obj = std::make_unique<TPcbSplitPlane>(Handle); break;
    case 26: obj = std::make_unique<TPcbBoardOutline>(Handle); break;
    default: return nullptr;
  }
  // The new wrapper is read at once, so each returned object holds the editor's values and passes
  // Transfer's read check for writing.
  if (!obj->Transfer(TransferRead)) return nullptr;
  return obj;
}

namespace {
// Bound once at load with the two instances; while the editor is not loaded yet every wrapper
// binds again.
struct TPcbApiStartup {
  // Handle-0 wrappers shared by every caller of PcbLoadTrack and PcbLoadComponent; members are
  // built before the constructor body binds.
  TPcbTrack Track{0};
  TPcbComponent Component{0};
  TPcbApiStartup() { BindPcbApi(); }
};
TPcbApiStartup& Startup() {
  static TPcbApiStartup s;
  return s;
}
// Forces the construction during static initialisation rather than on the first PcbLoad call.
[[maybe_unused]] TPcbApiStartup& PcbApiStartup = Startup();
}  // namespace

// Returns the same shared instance on every call.
TPcbTrack* PcbLoadTrack() { return &Startup().Track; }
TPcbComponent* PcbLoadComponent() { return &Startup().Component; }
