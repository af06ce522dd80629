// A test PCB editor module: canned objects of the kinds the stand-in editor has none of, answered
// through the same flat exports. Built as libpcbeditor.so in a folder of its own, so that the
// module's binding finds it by the editor's name once a test has loaded it.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hostapi/PcbApi.h"

// Declares each export with C linkage and default visibility, so the binding can look it up by its
// unmangled name after the library is loaded with RTLD_GLOBAL.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One record serves every kind, and each export reads and writes only its own subset of fields.
// For example, x1..y2 hold the ends of a from-to, a dimension or a track; x1/y1 hold the place of
// a coordinate or an embedded board; size and width double as a dimension's text height and line
// width.
struct Canned {
  int32_t kind = 0;
  PcbApi_PrimitiveRecord common{};
  uint8_t bitField2 = 0, bitField3 = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, size = 0, width = 0;
  std::string name, net, path;
  std::vector<PcbApi_Point> outline;
  std::vector<HandleValue> refs;
  std::vector<std::string> members;
  int32_t memberKind = 0, ruleKind = 0, enabled = 0, rows = 0, columns = 0;
  HandleValue object1 = 0, object2 = 0;
  std::vector<uint8_t> bytes;
};

// Keys each canned object by handle 1000 + kind, except 1120 (a second kind-20 object) and 1132 (a
// kind with its high bit set). Each export then finds its object by handle and checks the kind.
std::map<HandleValue, Canned> MakeObjects() {
  std::map<HandleValue, Canned> m;
  // Inserts or reuses the map entry for the handle and returns a reference, so each block below
  // fills in only the fields its kind's export uses.
  auto add = [&](HandleValue h, int32_t kind) -> Canned& {
    Canned& c = m[h];
    c.kind = kind;
    // Every object starts with the same primitive record, with 57 in its first field and zeros
    // elsewhere. The tests expect GetLayer() to return 57 for handle 1007; handle 1018 later
    // overrides Value1 with 18.
    c.common = {57, 0, 0, 0, 0, 0};
    return c;
  };
  {
    Canned& c = add(1007, 7);
    c.x1 = 100, c.y1 = 200, c.x2 = 300, c.y2 = 400, c.net = "GND";
  }
  add(1008, 8).name = "VCC";
  {
    Canned& c = add(1010, 10);
    c.outline = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    c.net = "GND";
  }
  {
    Canned& c = add(1013, 13);
    c.x1 = 10, c.y1 = 20, c.x2 = 30, c.y2 = 40, c.size = 600, c.width = 100;
    c.refs = {1014, 1019};
  }
  {
    Canned& c = add(1014, 14);
    c.x1 = 5, c.y1 = 6, c.size = 7;
  }
  {
    Canned& c = add(1015, 15);
    c.name = "Power", c.memberKind = 1, c.members = {"GND", "VCC"};
  }
  {
    Canned& c = add(1016, 16);
    c.name = "Clearance", c.ruleKind = 3, c.enabled = 1;
  }
  {
    Canned& c = add(1017, 17);
    c.x1 = -100, c.y1 = -200, c.x2 = -300, c.y2 = -400, c.net = "CLK";
  }
  add(1018, 18).common.Value1 = 18;
  {
    Canned& c = add(1019, 19);
    c.object1 = 1007, c.object2 = 1017;
  }
  {
    Canned& c = add(1020, 20);
    // The uint8_t cast keeps only the low byte, so the pattern wraps. For i = 40, 280 becomes 24.
    // The test rebuilds the same sequence to check all 4096 bytes.
    for (int i = 0; i < 4096; ++i) c.bytes.push_back(uint8_t(i * 7));
  }
  add(1120, 20).bytes.assign(5000, 0xAB);  // more than a wrapper's buffer holds
  {
    Canned& c = add(1021, 21);
    c.x1 = 7, c.y1 = 8, c.rows = 2, c.columns = 3, c.path = "panel.PcbDoc";
  }
  {
    Canned& c = add(1022, 22);
    c.outline = {{0, 0}, {200, 0}, {100, 300}};
    c.net = "VCC";
  }
  {
    Canned& c = add(1026, 26);
    c.outline = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  }
  // Objects of kinds 0, 23, 25 and 27 exist here, so the lookup succeeds, but the test expects no
  // wrapper for them.
  for (int32_t kind : {0, 23, 25, 27}) add(1000 + kind, kind);
  {
    Canned& c = add(1132, 0x84);  // a track with the high bit of its kind set
    c.x1 = 1, c.y1 = 2, c.x2 = 3, c.y2 = 4, c.width = 5;
  }
  return m;
}

std::map<HandleValue, Canned>& Objects() {
  // Builds the map once, on the first call, and shares it for the life of the process. Writes made
  // by one test therefore stay visible to any later test.
  static std::map<HandleValue, Canned> objects = MakeObjects();
  return objects;
}

// Passing kind -1 skips the kind check. Otherwise the check masks the stored kind with 0x7F, so
// 0x84 & 0x7F = 4 matches a track query.
Canned* Find(HandleValue h, int32_t kind = -1) {
  auto it = Objects().find(h);
  if (it == Objects().end()) return nullptr;
  if (kind >= 0 && (it->second.kind & 0x7F) != kind) return nullptr;
  return &it->second;
}

// Length always reports the full string size, even when the buffer is too small, null or has no
// capacity. The copy keeps one byte for the terminator. For example, "Clearance" into Capacity 4
// writes "Cle" and a NUL while Length stays 9.
void PutText(const std::string& s, PcbApi_Text& t) {
  t.Length = int32_t(s.size());
  if (t.Data && t.Capacity > 0) {
    size_t n = std::min(s.size(), size_t(t.Capacity) - 1);
    std::memcpy(t.Data, s.data(), n);
    t.Data[n] = '\0';
  }
}
// Builds the string from exactly Length bytes, so no terminator is needed. A zero or negative
// length, or a null Data, gives an empty string.
std::string TakeText(const PcbApi_Text& t) { return t.Length > 0 && t.Data ? std::string(t.Data, size_t(t.Length)) : ""; }

// As with PutText, Count is the full number of points while at most Capacity are copied. A
// negative capacity is treated as zero, and a null Data copies nothing.
void PutPoints(const std::vector<PcbApi_Point>& pts, PcbApi_Points& p) {
  p.Count = int32_t(pts.size());
  if (p.Data) std::copy_n(pts.begin(), std::min<size_t>(pts.size(), size_t(std::max(p.Capacity, 0))), p.Data);
}
// Reads Count points from Data. A non-positive count or a null pointer yields an empty outline,
// which a write then stores.
std::vector<PcbApi_Point> TakePoints(const PcbApi_Points& p) {
  return p.Count > 0 && p.Data ? std::vector<PcbApi_Point>(p.Data, p.Data + p.Count) : std::vector<PcbApi_Point>{};
}

template <class F>
HRESULT With(HandleValue h, int32_t kind, F&& f) {
  Canned* c = Find(h, kind);
  if (!c) return E_FAIL;
  f(*c);
  return S_OK;
}

// Kinds 7 and 17 share this record layout, so both exports route here with their own kind for the
// check.
HRESULT FromTo(HandleValue h, int32_t kind, int32_t d, PcbApi_FromToRecord* r) {
  return With(h, kind, [&](Canned& c) {
    if (d == PcbApi_Read) {
      r->X1 = c.x1, r->Y1 = c.y1, r->X2 = c.x2, r->Y2 = c.y2;
      PutText(c.net, r->NetName);
    } else {
      c.x1 = r->X1, c.y1 = r->Y1, c.x2 = r->X2, c.y2 = r->Y2, c.net = TakeText(r->NetName);
    }
  });
}

// Takes a list of kinds because the polygon export accepts both 10 and 26. This check compares the
// stored kind as it is, without the 0x7F mask that Find applies.
HRESULT Outline(HandleValue h, int32_t d, PcbApi_PolygonRecord* r, std::initializer_list<int32_t> kinds) {
  Canned* c = Find(h);
  if (!c || std::find(kinds.begin(), kinds.end(), c->kind) == kinds.end()) return E_FAIL;
  if (d == PcbApi_Read) {
    PutPoints(c->outline, r->Outline);
    PutText(c->net, r->NetName);
  } else {
    c->outline = TakePoints(r->Outline);
    c->net = TakeText(r->NetName);
  }
  return S_OK;
}

}  // namespace

TEST_EXPORT HRESULT PcbApi_GetObjectIdFromObjectHandle(HandleValue H, int32_t* Kind) {
  return With(H, -1, [&](Canned& c) { *Kind = c.kind; });
}
TEST_EXPORT HRESULT PcbApi_QueryPrimitive(HandleValue H, int32_t D, PcbApi_PrimitiveRecord* R) {
  // Each branch is cast to void so that the conditional operator has one type while picking
  // between the read and write assignments.
  return With(H, -1, [&](Canned& c) { D == PcbApi_Read ? void(*R = c.common) : void(c.common = *R); });
}
TEST_EXPORT HRESULT PcbApi_GetObjectBitField2(HandleValue H, int32_t D, uint8_t* V) {
  return With(H, -1, [&](Canned& c) { D == PcbApi_Read ? void(*V = c.bitField2) : void(c.bitField2 = *V); });
}
TEST_EXPORT HRESULT PcbApi_GetObjectBitField3(HandleValue H, int32_t D, uint8_t* V) {
  return With(H, -1, [&](Canned& c) { D == PcbApi_Read ? void(*V = c.bitField3) : void(c.bitField3 = *V); });
}
TEST_EXPORT HRESULT PcbApi_QueryTrack(HandleValue H, int32_t D, PcbApi_TrackRecord* R) {
  return With(H, 4, [&](Canned& c) {
    // The braced list fills the record in the order that the write branch names the fields: X1,
    // Y1, X2, Y2, Width.
    if (D == PcbApi_Read) *R = {c.x1, c.y1, c.x2, c.y2, c.width};
    else c.x1 = R->X1, c.y1 = R->Y1, c.x2 = R->X2, c.y2 = R->Y2, c.width = R->Width;
  });
}
TEST_EXPORT HRESULT PcbApi_QueryFromTo(HandleValue H, int32_t D, PcbApi_FromToRecord* R) { return FromTo(H, 7, D, R); }
TEST_EXPORT HRESULT PcbApi_QueryManualFromTo(HandleValue H, int32_t D, PcbApi_FromToRecord* R) { return FromTo(H, 17, D, R); }
TEST_EXPORT HRESULT PcbApi_QueryNet(HandleValue H, int32_t D, PcbApi_NetRecord* R) {
  return With(H, 8, [&](Canned& c) { D == PcbApi_Read ? PutText(c.name, R->Name) : void(c.name = TakeText(R->Name)); });
}
TEST_EXPORT HRESULT PcbApi_QueryPolygon(HandleValue H, int32_t D, PcbApi_PolygonRecord* R) { return Outline(H, D, R, {10, 26}); }
TEST_EXPORT HRESULT PcbApi_QuerySplitPlane(HandleValue H, int32_t D, PcbApi_PolygonRecord* R) { return Outline(H, D, R, {22}); }
TEST_EXPORT HRESULT PcbApi_QueryDimension(HandleValue H, int32_t D, PcbApi_DimensionRecord* R) {
  return With(H, 13, [&](Canned& c) {
    if (D == PcbApi_Read) *R = {c.x1, c.y1, c.x2, c.y2};
    else c.x1 = R->X1, c.y1 = R->Y1, c.x2 = R->X2, c.y2 = R->Y2;
  });
}
TEST_EXPORT HRESULT PcbApi_QueryExtDimension(HandleValue H, int32_t D, PcbApi_ExtDimensionRecord* R) {
  return With(H, 13, [&](Canned& c) {
    // Reuses size and width as text height and line width. Handle 1013 reports 600 and 100, which
    // the test reads as GetHeight and GetWidth.
    if (D == PcbApi_Read) *R = {c.size, c.width};
    else c.size = R->TextHeight, c.width = R->LineWidth;
  });
}
TEST_EXPORT HRESULT PcbApi_References_Count(HandleValue H, int32_t* Count) {
  return With(H, 13, [&](Canned& c) { *Count = int32_t(c.refs.size()); });
}
TEST_EXPORT HRESULT PcbApi_References_At(HandleValue H, int32_t I, HandleValue* Object) {
  Canned* c = Find(H, 13);
  // Accepts only indices 0 to refs.size() - 1. For handle 1013 that is 0 or 1, giving 1014 and
  // 1019.
  if (!c || I < 0 || size_t(I) >= c->refs.size()) return E_FAIL;
  *Object = c->refs[size_t(I)];
  return S_OK;
}
TEST_EXPORT HRESULT PcbApi_QueryCoordinate(HandleValue H, int32_t D, PcbApi_CoordinateRecord* R) {
  return With(H, 14, [&](Canned& c) {
    if (D == PcbApi_Read) *R = {c.x1, c.y1, c.size};
    else c.x1 = R->X, c.y1 = R->Y, c.size = R->Size;
  });
}
TEST_EXPORT HRESULT PcbApi_QueryClass(HandleValue H, int32_t D, PcbApi_ClassRecord* R) {
  return With(H, 15, [&](Canned& c) {
    if (D == PcbApi_Read) {
      R->MemberKind = c.memberKind;
      // Reports only the member count; callers fetch each name in turn with GetMemberFromClassAt.
      // A write leaves the member list alone, so members change only through the add and
      // remove-all exports.
      R->MemberCount = int32_t(c.members.size());
      PutText(c.name, R->Name);
    } else {
      c.memberKind = R->MemberKind;
      c.name = TakeText(R->Name);
    }
  });
}
TEST_EXPORT HRESULT PcbApi_GetMemberFromClassAt(HandleValue H, int32_t I, PcbApi_Text* Name) {
  Canned* c = Find(H, 15);
  if (!c || I < 0 || size_t(I) >= c->members.size()) return E_FAIL;
  PutText(c->members[size_t(I)], *Name);
  return S_OK;
}
TEST_EXPORT HRESULT PcbApi_AddMemberToClass(HandleValue H, const char* Name, int32_t Length) {
  // Takes exactly Length bytes of Name, so no terminator is needed. A negative length adds an
  // empty name.
  return With(H, 15, [&](Canned& c) { c.members.emplace_back(Name, size_t(std::max(Length, 0))); });
}
TEST_EXPORT HRESULT PcbApi_RemoveAllMembersFromClass(HandleValue H) {
  return With(H, 15, [&](Canned& c) { c.members.clear(); });
}
TEST_EXPORT HRESULT PcbApi_QueryRule(HandleValue H, int32_t D, PcbApi_RuleRecord* R) {
  return With(H, 16, [&](Canned& c) {
    if (D == PcbApi_Read) {
      R->RuleKind = c.ruleKind, R->Enabled = c.enabled;
      PutText(c.name, R->Name);
    } else {
      c.ruleKind = R->RuleKind, c.enabled = R->Enabled, c.name = TakeText(R->Name);
    }
  });
}
TEST_EXPORT HRESULT PcbApi_QueryViolation(HandleValue H, int32_t D, PcbApi_ViolationRecord* R) {
  return With(H, 19, [&](Canned& c) {
    if (D == PcbApi_Read) *R = {c.object1, c.object2};
    else c.object1 = R->Object1, c.object2 = R->Object2;
  });
}
TEST_EXPORT HRESULT PcbApi_QueryEmbedded(HandleValue H, int32_t D, PcbApi_EmbeddedRecord* R) {
  return With(H, 20, [&](Canned& c) {
    if (D == PcbApi_Read) {
      R->Length = int32_t(c.bytes.size());
      // Length reports the full size while at most Capacity bytes are copied. Handle 1120
      // therefore reports 5000 however small the buffer is.
      std::copy_n(c.bytes.begin(), std::min<size_t>(c.bytes.size(), size_t(std::max(R->Capacity, 0))), R->Data);
    } else {
      // Replaces the stored bytes with the Length bytes at Data.
      c.bytes.assign(R->Data, R->Data + R->Length);
    }
  });
}
TEST_EXPORT HRESULT PcbApi_QueryEmbeddedBoard(HandleValue H, int32_t D, PcbApi_EmbeddedBoardRecord* R) {
  return With(H, 21, [&](Canned& c) {
    if (D == PcbApi_Read) {
      R->X = c.x1, R->Y = c.y1, R->RowCount = c.rows, R->ColumnCount = c.columns;
      PutText(c.path, R->DocumentPath);
    } else {
      c.x1 = R->X, c.y1 = R->Y, c.rows = R->RowCount, c.columns = R->ColumnCount, c.path = TakeText(R->DocumentPath);
    }
  });
}
