// The flat object exports: read and write the editor's objects by handle through plain records.
//
// Every write checks all of its record before it changes anything, so a refused write leaves the
// object as it was. Values the editor's model does not have are answered with fixed values, and a
// write accepts them only unchanged:
//   text fonts: stroke font "Default", not TrueType, neither bold nor italic; no bar codes;
//   fills: rotation 0; pads: no rounded-rectangle shape, so corner radius and percentage 0;
//   components: rotation 0, name shown and comment hidden, component kind 0 (standard),
//   channel offset 0, no source links and no default 3D model.
#include <cmath>
#include <cstring>
#include <limits>

#include "PcbInternal.h"
#include "hostapi/PcbApi.h"

// C linkage keeps the export names unmangled, and default visibility keeps them exported from the
// shared object even when the build hides symbols by default.
#define PCB_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pcbeditor;

namespace {

// The only font name a text answers with and the only one a write accepts. The comparison is
// exact, so "default" is refused.
constexpr const char* kDefaultFont = "Default";
// A text primitive whose text is exactly this string stands for its component's name.
constexpr const char* kDesignator = ".Designator";

// Marked noreturn so helpers such as LegacyOfLayerId and PadGroup may end on a refusal without a
// return value. The PcbError thrown here reaches Guard, which records its message as the last
// error and answers E_UNEXPECTED.
[[noreturn]] void Refuse(const std::string& message) { throw PcbError(message); }

// Runs F on the live object of a handle; refuses unknown handles.
template <class F>
HRESULT OnObject(HandleValue handle, F&& f) {
  // Guard wraps the whole lookup, so a refusal thrown inside F or by the unknown-handle check
  // becomes the last error and E_UNEXPECTED instead of escaping through the C interface.
  return Guard([&] {
    HRESULT hr = S_OK;
    // F runs inside WithObject, under the handle table's lock. Its HRESULT is carried out through
    // hr because WithObject itself only reports whether the handle was live.
    bool found = WithObject(handle, [&](EditorObject& obj) { hr = f(obj); });
    // An unknown handle fails before F has run, so nothing was touched.
    if (!found) Refuse("No PCB object has the handle " + std::to_string(handle));
    return hr;
  });
}

// Any direction other than the two constants is refused, so a stray value never falls through to
// the write branch and changes the object.
bool Reading(int32_t direction) {
  if (direction != PcbApi_Read && direction != PcbApi_Write)
    Refuse("Direction " + std::to_string(direction) + " is neither 1 (read) nor 0 (write)");
  return direction == PcbApi_Read;
}

template <class T>
T& Need(T* record) {
  // Each export calls this before its first write to a record, so a null record is refused before
  // anything changes.
  if (!record) throw PcbError("No record was given");
  return *record;
}

PrimitiveData& Prim(EditorObject& obj, PrimKind kind, const char* what) {
  PrimitiveData* p = obj.Primitive();
  // A component has no primitive (null), and a primitive of another kind is refused too. Asking a
  // track for arc values therefore fails instead of reading unrelated fields.
  if (!p || p->kind != kind) Refuse(std::string("The object is not ") + what);
  return *p;
}

ComponentFields Comp(EditorObject& obj) {
  ComponentFields f;
  if (!obj.Component(f)) Refuse("The object is not a component");
  return f;
}

void PutText(const std::string& s, PcbApi_Text& t) {
  // Length is an int32_t in the record, so a string longer than its range cannot be reported.
  if (s.size() > size_t(std::numeric_limits<int32_t>::max())) Refuse("Text too long to hand out");
  // Length always carries the full size, even when the buffer is too small. For example, "ABCDE"
  // into Capacity 3 gives Data "AB" plus a terminator and Length 5, so the caller can retry with
  // Capacity Length + 1.
  t.Length = int32_t(s.size());
  // With no buffer or no capacity only the length is answered. This lets a caller ask for the size
  // first.
  if (t.Capacity > 0 && t.Data) {
    // One byte is kept for the terminator, so Capacity 1 gives an empty string.
    size_t n = std::min(s.size(), size_t(t.Capacity) - 1);
    std::memcpy(t.Data, s.data(), n);
    t.Data[n] = '\0';
  }
}

std::string TakeText(const PcbApi_Text& t, const char* what) {
  // The checks come in this order so the size_t conversion below never sees a negative length.
  // Length 0 with a null Data is accepted and gives an empty string.
  if (t.Length < 0) Refuse(std::string("The length of the ") + what + " is negative");
  if (size_t(t.Length) > kMaxTextBytes)
    Refuse(std::string("The ") + what + " is longer than " + std::to_string(kMaxTextBytes) + " bytes");
  if (t.Length > 0 && !t.Data) Refuse(std::string("The ") + what + " has no buffer");
  // Exactly Length bytes are taken. Data need not be terminated, and embedded zero bytes are kept.
  return std::string(t.Data ? t.Data : "", size_t(t.Length));
}

// Layer identifiers the editor's layers answer to; everything else is refused.
uint8_t LegacyOfLayerId(int32_t id) {
  // The identifier is split into a class (upper 16 bits) and a number (lower 16 bits). Class 0
  // passes layer numbers 0 to 82 through unchanged; the other classes map onto them below.
  const uint32_t u = uint32_t(id), cls = u >> 16, num = u & 0xFFFF;
  if (cls == 0 && num <= kMaxLayer) return uint8_t(num);
  if (cls == 0x0101 && num == 1) return 1;
  if (cls == 0x0101 && num == 65535) return 32;
  // Together with the two lines above, class 0x0101 maps number 1 to 1, numbers 2 to 31 to
  // themselves, and 65535 to 32.
  if (cls == 0x0101 && num >= 2 && num <= 31) return uint8_t(num);
  // Numbers 1 to 16 of this class become layers 39 to 54. For example, 0x01040002 gives 40.
  if (cls == 0x0104 && num >= 1 && num <= 16) return uint8_t(num + 38);
  // Numbers 1 to 16 of this class become layers 57 to 72, the range LibraryData::mechanicalShown
  // holds.
  if (cls == 0x0400 && num >= 1 && num <= 16) return uint8_t(num + 56);
  char buf[16];
  // The refused identifier is printed as eight hex digits of its unsigned value, so a negative id
  // reads as its bit pattern.
  std::snprintf(buf, sizeof buf, "%08X", u);
  Refuse(std::string("Layer $") + buf + " does not exist (layers are 0 to 82)");
}

// Pad values: layer 1 top, 2 to 31 mid, 32 bottom.
int PadGroup(int32_t layerId) {
  // Only these numbers are accepted, not the class-coded identifiers LegacyOfLayerId takes. The
  // group chosen indexes PrimitiveData::shape and PrimitiveData::size.
  if (layerId == 1) return kTop;
  if (layerId >= 2 && layerId <= 31) return kMid;
  if (layerId == 32) return kBottom;
  Refuse("Pads and vias have values on the layers 1 to 32 only, not on " + std::to_string(layerId));
}

void CheckAngle(double v, const char* what) {
  // Only NaN and infinities are refused. Any finite angle, however large, is stored as given.
  if (!std::isfinite(v)) Refuse(std::string("The ") + what + " must be a finite number");
}

// Used by writes of values the model does not hold: the write succeeds only when it repeats the
// fixed answer, and it changes nothing either way.
void CheckFixed(bool same, const char* what) {
  if (!same) Refuse(std::string("The PCB editor keeps no ") + what);
}

void CheckPoints(const PcbApi_Points& p) {
  if (p.Count < 0 || size_t(p.Count) > kMaxOutlinePoints)
    Refuse("An outline holds 0 to " + std::to_string(kMaxOutlinePoints) + " points");
  // A count of 0 needs no buffer.
  if (p.Count > 0 && !p.Data) Refuse("The outline has no buffer");
}

void PutPoints(const std::vector<Point>& pts, PcbApi_Points& p) {
  // As with PutText, Count reports every point while at most Capacity of them are copied. A caller
  // can size its buffer from a first call with no buffer.
  p.Count = int32_t(pts.size());
  if (!p.Data || p.Capacity <= 0) return;
  size_t n = std::min(pts.size(), size_t(p.Capacity));
  for (size_t i = 0; i < n; ++i) p.Data[i] = {pts[i].first, pts[i].second};
}

std::vector<Point> TakePoints(const PcbApi_Points& p) {
  CheckPoints(p);
  std::vector<Point> pts;
  // CheckPoints has already bounded Count to 0..kMaxOutlinePoints and ensured Data exists when
  // Count is positive, so the reserve and the reads stay in range.
  pts.reserve(size_t(p.Count));
  for (int32_t i = 0; i < p.Count; ++i) pts.emplace_back(p.Data[i].X, p.Data[i].Y);
  return pts;
}

// Applies a change to a primitive and tells its library when something changed.
template <class F>
void ChangePrim(EditorObject& obj, PrimitiveData& p, F&& f) {
  // The whole primitive is compared, including the foreign members, so writing back the values
  // just read leaves the library unmodified.
  PrimitiveData before = p;
  f();
  if (!(before == p)) obj.Changed();
}

// The first text of a component that reads ".Designator"; null when none.
EditorObject* DesignatorText(const ComponentFields& f) {
  // Only the first match counts. A second ".Designator" text in the same component is treated as
  // ordinary text.
  for (EditorObject* p : f.primitives) {
    PrimitiveData* d = p->Primitive();
    if (d && d->kind == PrimKind::Text && d->text == kDesignator) return p;
  }
  return nullptr;
}

// Dereferences the pointer Comp filled in. A component without its own reference point answers its
// library's origin, which is (0, 0) outside a library.
Point ReferenceOf(const ComponentFields& f) { return f.referencePoint->value_or(f.origin); }

}  // namespace

PCB_EXPORT HRESULT PcbApi_GetObjectIdFromObjectHandle(HandleValue Handle, int32_t* Kind) {
  return OnObject(Handle, [&](EditorObject& obj) {
    Need(Kind) = obj.ObjectKind();
    return S_OK;
  });
}

// Reads and writes the members every object shares. Only a layer change marks the library as
// modified, because the ObjectCommon values are kept in memory only.
PCB_EXPORT HRESULT PcbApi_QueryPrimitive(HandleValue Handle, int32_t Direction, PcbApi_PrimitiveRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_PrimitiveRecord& r = Need(R);
    ObjectCommon& c = obj.common;
    if (Reading(Direction)) {
      // The layer is answered as a plain number 0 to 82, which is class 0 in LegacyOfLayerId, so a
      // read followed by a write of the same record round-trips.
      r.LayerId = obj.LegacyLayer();
      r.Flags = c.flags;
      r.Word2 = c.word2;
      r.Byte = c.byte;
      r.Value1 = c.value1;
      r.Value2 = c.value2;
      return S_OK;
    }
    // The layer is mapped before any field is stored, so an unknown layer refuses the write with
    // the common values unchanged.
    uint8_t layer = LegacyOfLayerId(r.LayerId);
    if (obj.LegacyLayer() != layer) {
      obj.LegacyLayer() = layer;
      obj.Changed();
    }
    c.flags = r.Flags;
    c.word2 = r.Word2;
    c.byte = r.Byte;
    c.value1 = r.Value1;
    c.value2 = r.Value2;
    return S_OK;
  });
}

// The member pointer picks which byte of ObjectCommon is read or written. No Changed call is made,
// since these bytes are not part of the file.
static HRESULT BitField(HandleValue Handle, int32_t Direction, uint8_t* Value, uint8_t ObjectCommon::*field) {
  return OnObject(Handle, [&](EditorObject& obj) {
    uint8_t& v = Need(Value);
    if (Reading(Direction)) v = obj.common.*field;
    else obj.common.*field = v;
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_GetObjectBitField2(HandleValue Handle, int32_t Direction, uint8_t* Value) {
  return BitField(Handle, Direction, Value, &ObjectCommon::bitField2);
}

PCB_EXPORT HRESULT PcbApi_GetObjectBitField3(HandleValue Handle, int32_t Direction, uint8_t* Value) {
  return BitField(Handle, Direction, Value, &ObjectCommon::bitField3);
}

// The painter's bounds, widened to whole board units.
PCB_EXPORT HRESULT PcbApi_QueryObjectBoundingRectangle(HandleValue Handle, PcbApi_Rect* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_Rect& r = Need(R);
    double x0, y0, x1, y1;
    // The bounds come from a painter copy, so they cover what would be drawn (for a component, all
    // of its primitives) rather than one stored field.
    if (!PainterBounds(obj.PainterCopy(), x0, y0, x1, y1)) Refuse("The object draws nothing");
    auto coord = [](double v) {
      // Written as a negated range test so a NaN bound fails as well.
      if (!(v >= double(std::numeric_limits<int32_t>::min()) && v <= double(std::numeric_limits<int32_t>::max())))
        Refuse("The object reaches beyond the board");
      return int32_t(v);
    };
    // floor on the low sides and ceil on the high sides widen the box outward. For example, x0 =
    // 12.4 and x1 = 20.1 give Left 12 and Right 21, and y0 = -0.5 gives Bottom -1.
    r.Left = coord(std::floor(x0));
    r.Bottom = coord(std::floor(y0));
    r.Right = coord(std::ceil(x1));
    r.Top = coord(std::ceil(y1));
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryObjectImport_FromUser(HandleValue Handle, int32_t* FromUser) {
  return OnObject(Handle, [&](EditorObject& obj) {
    // Answers 0 for an object loaded from a library file and 1 for one made in memory.
    Need(FromUser) = obj.fromFile ? 0 : 1;
    return S_OK;
  });
}

// The editor has no screen of its own: a live object is all that is asked.
PCB_EXPORT HRESULT PcbApi_QueryObjectGraphicallyInvalidate(HandleValue Handle) {
  // The handle is still checked, so a dead handle fails here as it would anywhere else.
  return OnObject(Handle, [&](EditorObject&) { return S_OK; });
}

PCB_EXPORT HRESULT PcbApi_QueryArc(HandleValue Handle, int32_t Direction, PcbApi_ArcRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_ArcRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Arc, "an arc");
    if (Reading(Direction)) {
      r = {p.x, p.y, p.radius, p.width, p.startAngle, p.endAngle};
      return S_OK;
    }
    // Only the angles are checked; centre, radius and width are stored as given. Both checks come
    // first so a refused write changes nothing.
    CheckAngle(r.StartAngle, "start angle of an arc");
    CheckAngle(r.EndAngle, "end angle of an arc");
    ChangePrim(obj, p, [&] {
      p.x = r.XCenter, p.y = r.YCenter, p.radius = r.Radius, p.width = r.LineWidth;
      p.startAngle = r.StartAngle, p.endAngle = r.EndAngle;
    });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryPad(HandleValue Handle, int32_t Direction, PcbApi_PadRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_PadRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Pad, "a pad");
    if (Reading(Direction)) {
      r.X = p.x, r.Y = p.y, r.Rotation = p.rotation, r.HoleSize = p.holeSize;
      PutText(p.name, r.Name);
      return S_OK;
    }
    CheckAngle(r.Rotation, "rotation of a pad");
    // The name is taken before ChangePrim, so a name that is too long or has no buffer refuses the
    // whole write and leaves position, rotation and hole as they were.
    std::string name = TakeText(r.Name, "pad name");
    ChangePrim(obj, p, [&] {
      p.x = r.X, p.y = r.Y, p.rotation = r.Rotation, p.holeSize = r.HoleSize;
      p.name = std::move(name);
    });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryPadStackMode(HandleValue Handle, int32_t* Mode) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PrimitiveData& p = Prim(obj, PrimKind::Pad, "a pad");
    // Simple only when all three layer groups agree on both shape and size. A single per-layer set
    // can therefore switch the answer to TopMidBottom.
    bool same = p.shape[kTop] == p.shape[kMid] && p.shape[kMid] == p.shape[kBottom] &&
                p.size[kTop] == p.size[kMid] && p.size[kMid] == p.size[kBottom];
    Need(Mode) = same ? PcbApi_StackSimple : PcbApi_StackTopMidBottom;
    return S_OK;
  });
}

// A pad, or a via (round, one size on every signal layer).
static PrimitiveData& PadOrVia(EditorObject& obj) {
  PrimitiveData* p = obj.Primitive();
  if (!p || (p->kind != PrimKind::Pad && p->kind != PrimKind::Via)) Refuse("The object is neither a pad nor a via");
  return *p;
}

PCB_EXPORT HRESULT PcbApi_QueryPadOrViaShapeOnLayer(HandleValue Handle, int32_t Layer, int32_t* Shape) {
  return OnObject(Handle, [&](EditorObject& obj) {
    // PadGroup is checked for vias as well, so a via refuses layers outside 1 to 32 just as a pad
    // does.
    PrimitiveData& p = PadOrVia(obj);
    int g = PadGroup(Layer);
    // A via is always answered as shape 1, matching the round via PadOrVia describes.
    Need(Shape) = p.kind == PrimKind::Pad ? p.shape[size_t(g)] : 1;
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryPadOrViaSizeOnLayer(HandleValue Handle, int32_t Layer, int32_t* XSize, int32_t* YSize) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PrimitiveData& p = PadOrVia(obj);
    int g = PadGroup(Layer);
    int32_t& x = Need(XSize);
    int32_t& y = Need(YSize);
    if (p.kind == PrimKind::Pad) x = p.size[size_t(g)].first, y = p.size[size_t(g)].second;
    else x = y = p.viaSize;
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryPadCornerRadiusOnLayer(HandleValue Handle, int32_t Layer, int32_t* Radius) {
  return OnObject(Handle, [&](EditorObject& obj) {
    // The kind and the layer are still checked, so a wrong object or layer is refused even though
    // the answer is always 0.
    Prim(obj, PrimKind::Pad, "a pad");
    PadGroup(Layer);
    Need(Radius) = 0;
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryPadCRPercentageOnLayer(HandleValue Handle, int32_t Layer, int32_t* Percent) {
  return OnObject(Handle, [&](EditorObject& obj) {
    Prim(obj, PrimKind::Pad, "a pad");
    PadGroup(Layer);
    Need(Percent) = 0;
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_SetPadShapeOnLayer(HandleValue Handle, int32_t Layer, int32_t Shape) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PrimitiveData& p = Prim(obj, PrimKind::Pad, "a pad");
    int g = PadGroup(Layer);
    // The layer is checked first, then the shape, and both come before the change. Only the chosen
    // group's shape is set.
    if (Shape < 1 || Shape > 3) Refuse("Pad shape " + std::to_string(Shape) + " is not 1, 2 or 3");
    ChangePrim(obj, p, [&] { p.shape[size_t(g)] = uint8_t(Shape); });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_SetPadSizeOnLayer(HandleValue Handle, int32_t Layer, int32_t XSize, int32_t YSize) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PrimitiveData& p = Prim(obj, PrimKind::Pad, "a pad");
    int g = PadGroup(Layer);
    // Refuses zero or negative sizes in either direction before the size of the chosen group is
    // set.
    CheckPadSize(XSize, YSize);
    ChangePrim(obj, p, [&] { p.size[size_t(g)] = {XSize, YSize}; });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_SetCRPctOnLayer(HandleValue Handle, int32_t Layer, int32_t Percent) {
  return OnObject(Handle, [&](EditorObject& obj) {
    Prim(obj, PrimKind::Pad, "a pad");
    PadGroup(Layer);
    // Accepts only 0 and stores nothing, since the model has no rounded-rectangle pads.
    CheckFixed(Percent == 0, "rounded-rectangle pads (the corner percentage is always 0)");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryVia(HandleValue Handle, int32_t Direction, PcbApi_ViaRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_ViaRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Via, "a via");
    if (Reading(Direction)) {
      r = {p.x, p.y, p.viaSize, p.holeSize, p.flags[0], p.flags[1]};
      return S_OK;
    }
    // Via writes check no values. Property1 and Property2 become the two flag bytes in that order.
    ChangePrim(obj, p, [&] {
      p.x = r.X, p.y = r.Y, p.viaSize = r.Size, p.holeSize = r.HoleSize;
      p.flags = {r.Property1, r.Property2};
    });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryTrack(HandleValue Handle, int32_t Direction, PcbApi_TrackRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_TrackRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Track, "a track");
    if (Reading(Direction)) {
      r = {p.x1, p.y1, p.x2, p.y2, p.width};
      return S_OK;
    }
    ChangePrim(obj, p, [&] { p.x1 = r.X1, p.y1 = r.Y1, p.x2 = r.X2, p.y2 = r.Y2, p.width = r.Width; });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryText(HandleValue Handle, int32_t Direction, PcbApi_TextRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_TextRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Text, "a text");
    if (Reading(Direction)) {
      r.X = p.x, r.Y = p.y, r.Height = p.height, r.Width = p.width;
      PutText(p.text, r.Text);
      return S_OK;
    }
    // Taken first, so a refused text leaves position and size unchanged.
    std::string text = TakeText(r.Text, "text");
    ChangePrim(obj, p, [&] {
      p.x = r.X, p.y = r.Y, p.height = r.Height, p.width = r.Width;
      p.text = std::move(text);
    });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryTrueTypeTextInfo(HandleValue Handle, int32_t Direction, PcbApi_TrueTypeTextRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_TrueTypeTextRecord& r = Need(R);
    Prim(obj, PrimKind::Text, "a text");
    if (Reading(Direction)) {
      r.UseTrueType = r.Bold = r.Italic = 0;
      PutText(kDefaultFont, r.FontName);
      return S_OK;
    }
    std::string font = TakeText(r.FontName, "font name");
    // All four values must match the read answer exactly; a different font name is refused even
    // when TrueType is off.
    CheckFixed(r.UseTrueType == 0 && r.Bold == 0 && r.Italic == 0 && font == kDefaultFont,
               "TrueType fonts (texts use the stroke font \"Default\")");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryBarCodeTextInfo(HandleValue Handle, int32_t Direction, PcbApi_BarCodeTextRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_BarCodeTextRecord& r = Need(R);
    Prim(obj, PrimKind::Text, "a text");
    if (Reading(Direction)) {
      // The read answers all zeros, the same values the write side demands.
      r = {0, 0, 0, 0, 0};
      return S_OK;
    }
    CheckFixed(r.IsBarCode == 0 && r.BarCodeKind == 0 && r.FullWidth == 0 && r.FullHeight == 0 && r.MinWidth == 0,
               "bar-code texts");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_GetDesignatorDisplayString(HandleValue Handle, PcbApi_Text* Text) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_Text& t = Need(Text);
    PrimitiveData& p = Prim(obj, PrimKind::Text, "a text");
    // Only a text owned by a component can stand for its name. A free text answers its own text,
    // even when that text is ".Designator".
    if (EditorObject* owner = obj.Owner()) {
      ComponentFields f = Comp(*owner);
      // The text stands for the component's name only when it is the component's first
      // ".Designator" text.
      if (DesignatorText(f) == &obj) {
        PutText(*f.name, t);
        return S_OK;
      }
    }
    PutText(p.text, t);
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryFill(HandleValue Handle, int32_t Direction, PcbApi_FillRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_FillRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Fill, "a fill");
    if (Reading(Direction)) {
      r = {p.x1, p.y1, p.x2, p.y2, 0.0};
      return S_OK;
    }
    // The rotation must compare equal to 0.0 (so -0.0 also passes) before the corners are set.
    CheckFixed(r.Rotation == 0.0, "turned fills (the rotation is always 0)");
    ChangePrim(obj, p, [&] { p.x1 = r.X1, p.y1 = r.Y1, p.x2 = r.X2, p.y2 = r.Y2; });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryRegion(HandleValue Handle, int32_t Direction, PcbApi_RegionRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_RegionRecord& r = Need(R);
    PrimitiveData& p = Prim(obj, PrimKind::Region, "a region");
    if (Reading(Direction)) {
      r.Kind = p.regionKind;
      PutPoints(p.outline, r.Outline);
      return S_OK;
    }
    // The outline is checked and copied before ChangePrim, so a refused outline leaves the kind
    // unchanged too.
    std::vector<Point> pts = TakePoints(r.Outline);
    ChangePrim(obj, p, [&] {
      p.regionKind = r.Kind;
      p.outline = std::move(pts);
    });
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryComponent(HandleValue Handle, int32_t Direction, PcbApi_ComponentRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_ComponentRecord& r = Need(R);
    ComponentFields f = Comp(obj);
    if (Reading(Direction)) {
      // X and Y are the component's reference point, or its library origin when it has none.
      Point ref = ReferenceOf(f);
      r.X = ref.first, r.Y = ref.second;
      r.Rotation = 0.0;
      r.Height = *f.height;
      EditorObject* designator = DesignatorText(f);
      // NameText is the handle of the first ".Designator" text, or 0 when the component has none.
      r.NameText = designator ? designator->ObjectHandle() : 0;
      PutText(*f.name, r.Name);
      PutText(*f.description, r.Comment);
      return S_OK;
    }
    // Rotation and both texts are checked before any field is stored, so a refused write leaves
    // the component as it was.
    CheckFixed(r.Rotation == 0.0, "turned components (the rotation is always 0)");
    std::string name = TakeText(r.Name, "component name");
    std::string comment = TakeText(r.Comment, "component comment");
    // The change is worked out before the moves, which empty the local strings.
    bool changed = name != *f.name || comment != *f.description || r.Height != *f.height;
    *f.name = std::move(name);
    *f.description = std::move(comment);
    *f.height = r.Height;
    // A component that never got a reference point keeps none while the board origin comes back.
    Point ref{r.X, r.Y};
    // The new point is compared against the answer a read would give. For example, with no
    // reference point and a library origin of (100, 200), writing (100, 200) keeps it unset, while
    // writing (0, 0) sets it.
    if (ref != ReferenceOf(f)) {
      *f.referencePoint = ref;
      changed = true;
    }
    // A single Changed call covers name, comment, height and reference point together.
    if (changed) obj.Changed();
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryComponentEx(HandleValue Handle, int32_t Direction, PcbApi_ComponentExRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_ComponentExRecord& r = Need(R);
    ComponentFields f = Comp(obj);
    if (Reading(Direction)) {
      // The primitive count fits int32_t because kMaxPrimitives bounds a component. The fixed 1
      // and 0 are the display values the write side below checks.
      r = {int32_t(f.primitives.size()), 1, 0};
      return S_OK;
    }
    // Accepts only the name shown and the comment hidden, and stores nothing.
    CheckFixed(r.NameOn == 1 && r.CommentOn == 0, "other name and comment display (the name is shown, the comment not)");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryComponentSourceLinks(HandleValue Handle, int32_t Direction, PcbApi_SourceLinksRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_SourceLinksRecord& r = Need(R);
    // Called only to refuse an object that is not a component.
    Comp(obj);
    if (Reading(Direction)) {
      PutText("", r.SourceDesignator);
      PutText("", r.SourceUniqueId);
      PutText("", r.SourceLibReference);
      return S_OK;
    }
    // All three links must be empty. TakeText still refuses a negative length, an oversized text
    // or a missing buffer before the emptiness is judged.
    CheckFixed(TakeText(r.SourceDesignator, "source designator").empty() &&
                   TakeText(r.SourceUniqueId, "source unique id").empty() &&
                   TakeText(r.SourceLibReference, "source library reference").empty(),
               "source links");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryDefaultPCB3DModel(HandleValue Handle, int32_t Direction, PcbApi_ModelRecord* R) {
  return OnObject(Handle, [&](EditorObject& obj) {
    PcbApi_ModelRecord& r = Need(R);
    Comp(obj);
    if (Reading(Direction)) {
      PutText("", r.ModelName);
      return S_OK;
    }
    // Only an empty model name passes, matching the empty read answer.
    CheckFixed(TakeText(r.ModelName, "model name").empty(), "default 3D models");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryComponentChannelOffset(HandleValue Handle, int32_t Direction, int32_t* Offset) {
  return OnObject(Handle, [&](EditorObject& obj) {
    int32_t& v = Need(Offset);
    Comp(obj);
    // Reads answer 0, and a write passes only when it repeats that 0.
    if (Reading(Direction)) v = 0;
    else CheckFixed(v == 0, "channel offsets (always 0)");
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_QueryComponentKind(HandleValue Handle, int32_t Direction, int32_t* Kind) {
  return OnObject(Handle, [&](EditorObject& obj) {
    int32_t& v = Need(Kind);
    Comp(obj);
    // Reads answer 0 (standard), and a write passes only when it repeats that 0.
    if (Reading(Direction)) v = 0;
    else CheckFixed(v == 0, "component kinds other than 0 (standard)");
    return S_OK;
  });
}
