// The PCB object wrappers over the editor stand-in: a component with every primitive kind, read
// through the factory, changed, written back and saved.
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "PcbInternal.h"
#include "PcbTestSupport.h"
#include "Pcbclass.h"

extern "C" {
// Raw editor exports, declared here so tests can call them directly and check what they refuse
// apart from the wrappers.
HRESULT PcbApi_QueryTrack(HandleValue, int32_t, PcbApi_TrackRecord*);
HRESULT PcbApi_QueryPrimitive(HandleValue, int32_t, PcbApi_PrimitiveRecord*);
HRESULT PcbApi_QueryPad(HandleValue, int32_t, PcbApi_PadRecord*);
HRESULT PcbApi_SetPadShapeOnLayer(HandleValue, int32_t, int32_t);
HRESULT PcbApi_QueryPadOrViaSizeOnLayer(HandleValue, int32_t, int32_t*, int32_t*);
HRESULT PcbApi_QueryComponent(HandleValue, int32_t, PcbApi_ComponentRecord*);
}

namespace {

using nlohmann::json;

// Handles of the drawn component and of each primitive Draw adds; each stays 0 until Draw fills
// it.
struct Drawn {
  HandleValue comp = 0, arc = 0, pad = 0, via = 0, track = 0, designator = 0, text = 0, fill = 0, region = 0, body = 0;
};

// Each test starts with a library document at objects.PcbLib holding component SOIC8, drawn with a
// designator text. h keeps the handles that the tests build wrappers from.
class PcbObjectsTest : public PcbEditorTest {
 protected:
  std::string path;
  IPtr<IServerDocument> doc;
  IPtr<IPCB_Library> lib;
  IPtr<IPCB_LibComponent> comp;
  Drawn h;

  void SetUp() override {
    PcbEditorTest::SetUp();
    path = Path("objects.PcbLib");
    doc = Open(path);
    lib = Library(path);
    // Draw uses lib and sets comp, so it runs after the document and library are in place.
    h = Draw("SOIC8", true);
  }
  // The interface references are dropped before the base TearDown runs, so none is still held when
  // the base fixture tears down.
  void TearDown() override {
    comp = nullptr;
    lib = nullptr;
    doc = nullptr;
    PcbEditorTest::TearDown();
  }

  static HandleValue HandleOf(IPCB_Primitive* p) {
    HandleValue v = 0;
    OleCheck(p->GetObjectHandle(&v));
    return v;
  }

  // A component in the library with one primitive of every kind.
  Drawn Draw(const std::string& name, bool withDesignator) {
    Drawn d;
    comp = NewComponent(name);
    OleCheck(comp->SetDescription("Small outline, 8 leads"));
    // The height matches the overall height given to the body below.
    OleCheck(comp->SetHeight(688976));
    // Primitives are added between RegisterComponentBegin and RegisterComponentEnd. The reference
    // point set here is what the component wrapper later reports as its position, (1000, 2000).
    OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
    OleCheck(lib->SetReferencePoint(1000, 2000));

    // The number given to Create is the kind the factory later reports: 1 arc, 2 pad, 3 via, 4
    // track, 5 text, 6 fill, 11 region, 12 component body.
    auto arc = Create<IPCB_Arc>(1);
    OleCheck(arc->SetLayer(33)), OleCheck(arc->SetXCenter(10000)), OleCheck(arc->SetYCenter(20000));
    OleCheck(arc->SetRadius(50000)), OleCheck(arc->SetStartAngle(30)), OleCheck(arc->SetEndAngle(120));
    OleCheck(arc->SetLineWidth(2000));
    auto pad = Create<IPCB_Pad>(2);
    OleCheck(pad->SetLayer(1)), OleCheck(pad->SetX(1000000)), OleCheck(pad->SetY(500000));
    // Shape and size are set for stack indices 0, 1 and 2, each with different values. The wrapper
    // reads them back on layers 1, 16 and 32.
    OleCheck(pad->SetShape(0, 2)), OleCheck(pad->SetShape(1, 1)), OleCheck(pad->SetShape(2, 3));
    OleCheck(pad->SetSize(0, 60000, 20000)), OleCheck(pad->SetSize(1, 40000, 40000)), OleCheck(pad->SetSize(2, 70000, 30000));
    OleCheck(pad->SetRotation(30)), OleCheck(pad->SetName("1")), OleCheck(pad->SetHoleSize(0));
    auto via = Create<IPCB_Via>(3);
    OleCheck(via->SetLayer(74)), OleCheck(via->SetX(-5000)), OleCheck(via->SetY(5000));
    OleCheck(via->SetSize(25000)), OleCheck(via->SetHoleSize(12000)), OleCheck(via->SetFlags(0, 1));
    auto track = Create<IPCB_Track>(4);
    OleCheck(track->SetLayer(33)), OleCheck(track->SetX1(-100000)), OleCheck(track->SetY1(0));
    OleCheck(track->SetX2(100000)), OleCheck(track->SetY2(50000)), OleCheck(track->SetWidth(4000));
    auto designator = Create<IPCB_Text>(5);
    // .Designator makes this text show the component's name. With withDesignator false it holds
    // the plain text U? instead, which the designator test uses.
    OleCheck(designator->SetLayer(33)), OleCheck(designator->SetText(withDesignator ? ".Designator" : "U?"));
    OleCheck(designator->SetXLocation(0)), OleCheck(designator->SetYLocation(300000));
    OleCheck(designator->SetSize(40000)), OleCheck(designator->SetWidth(4000));
    auto text = Create<IPCB_Text>(5);
    OleCheck(text->SetLayer(33)), OleCheck(text->SetText("Comment")), OleCheck(text->SetXLocation(5));
    OleCheck(text->SetYLocation(6)), OleCheck(text->SetSize(30000)), OleCheck(text->SetWidth(3000));
    auto fill = Create<IPCB_Fill>(6);
    OleCheck(fill->SetLayer(1)), OleCheck(fill->SetX1Location(-300)), OleCheck(fill->SetY1Location(-400));
    OleCheck(fill->SetX2Location(300)), OleCheck(fill->SetY2Location(400));
    // One rectangular contour of four points is the outline of both the region and the body.
    IPtr<IPCB_Contour> outline;
    OleCheck(pcb->CreateContour(outline.put()));
    for (auto [x, y] : {std::pair{0, 0}, {100000, 0}, {100000, 80000}, {0, 80000}}) OleCheck(outline->AddPoint(x, y));
    auto region = Create<IPCB_Region>(11);
    OleCheck(region->SetLayer(1)), OleCheck(region->SetKind(0)), OleCheck(region->SetOutlineContour(outline.get()));
    auto body = Create<IPCB_ComponentBody>(12);
    OleCheck(body->SetLayer(69)), OleCheck(body->SetStandoffHeight(0)), OleCheck(body->SetOverallHeight(688976));
    OleCheck(body->SetOutlineContour(outline.get()));

    // Nine primitives are added, the count the component wrapper reports.
    for (IPCB_Primitive* p : std::initializer_list<IPCB_Primitive*>{arc.get(), pad.get(), via.get(), track.get(), designator.get(),
                                                                    text.get(), fill.get(), region.get(), body.get()})
      OleCheck(comp->AddPrimitive(p));
    OleCheck(lib->RegisterComponentEnd(comp.get()));
    // Handles are taken after RegisterComponentEnd, once every primitive belongs to the component.
    OleCheck(comp->GetObjectHandle(&d.comp));
    d.arc = HandleOf(arc.get()), d.pad = HandleOf(pad.get()), d.via = HandleOf(via.get());
    d.track = HandleOf(track.get()), d.designator = HandleOf(designator.get()), d.text = HandleOf(text.get());
    d.fill = HandleOf(fill.get()), d.region = HandleOf(region.get()), d.body = HandleOf(body.get());
    return d;
  }

  // Saves through the document, so the file on disk holds every write-back made so far.
  void Save() { OleCheck(doc->DoFileSave("PCBLIB"), "DoFileSave"); }
  // The saved library is JSON, so the file is saved and then parsed.
  json Saved() {
    Save();
    return json::parse(ReadFile(path));
  }
  // The drawn component's entry in the saved file, and its primitive of a kind (the N-th).
  json SavedComponent() {
    // Finds SOIC8 by name, since the saved library can hold other components. A missing one fails
    // the test and returns null json.
    json lib = Saved();
    for (auto& c : lib["components"])
      if (c["name"] == "SOIC8") return c;
    ADD_FAILURE() << "component not saved";
    return {};
  }
  // nth is decremented only for primitives of the asked kind, because && skips the decrement
  // otherwise, so nth counts within that kind alone. No match gives null json.
  static json PrimitiveOf(const json& c, const std::string& kind, int nth = 0) {
    for (auto& p : c["primitives"])
      if (p["kind"] == kind && nth-- == 0) return p;
    return {};
  }
};

// Throws instead of using ASSERT, because gtest's ASSERT macros can only return from void
// functions and this helper returns a reference.
template <class T>
T& As(const std::unique_ptr<TPCBObject>& o) {
  auto* t = dynamic_cast<T*>(o.get());
  if (!t) throw std::runtime_error("the wrapper is not of the expected class");
  return *t;
}

TEST_F(PcbObjectsTest, FactoryGivesEachKindsClassWithWhatWasDrawn) {
  struct Case {
    const char* what;
    HandleValue handle;
    uint8_t kind;
    std::function<void(TPCBObject&)> check;
  };
  // Every wrapper from the factory has already read its object and carries the kind and handle it
  // was made from. Each check then compares the values drawn in Draw.
  const Case cases[] = {
      {"arc", h.arc, 1,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPcbArc*>(&o));
         EXPECT_EQ(std::pair(o.GetX(), o.GetY()), std::pair(10000, 20000));
         EXPECT_EQ(o.GetRadius(), 50000);
         EXPECT_EQ(o.GetWidth(), 2000);
         EXPECT_EQ(o.GetStartAngle(), 30.0);
         EXPECT_EQ(o.GetEndAngle(), 120.0);
         EXPECT_EQ(o.GetLayer(), 33);
       }},
      {"pad", h.pad, 2,
       [](TPCBObject& o) {
         auto* pad = dynamic_cast<TPcbPad*>(&o);
         ASSERT_TRUE(pad);
         EXPECT_EQ(std::pair(o.GetX(), o.GetY()), std::pair(1000000, 500000));
         EXPECT_EQ(o.GetName(), "1");
         EXPECT_EQ(o.GetRotation(), 30.0);
         EXPECT_EQ(o.GetLayer(), 1);
         // Layers 1, 16 and 32 take the three sets of stack indices 0, 1 and 2 from Draw. Because
         // the three sets differ, the stack mode reads as top, middle and bottom. No corner radius
         // was set, so both corner values are 0.
         const int32_t layers[] = {1, 16, 32}, shapes[] = {2, 1, 3};
         const TCoord xs[] = {60000, 40000, 70000}, ys[] = {20000, 40000, 30000};
         for (int i = 0; i < 3; ++i) {
           EXPECT_EQ(o.GetShapeOnLayer(layers[i]), shapes[i]) << layers[i];
           EXPECT_EQ(o.GetSizeXOnLayer(layers[i]), xs[i]) << layers[i];
           EXPECT_EQ(o.GetSizeYOnLayer(layers[i]), ys[i]) << layers[i];
           EXPECT_EQ(o.GetCornerRadiusOnLayer(layers[i]), 0);
           EXPECT_EQ(o.GetCRPercentOnLayer(layers[i]), 0);
         }
         EXPECT_EQ(pad->GetStackMode(), PcbApi_StackTopMidBottom);
       }},
      {"via", h.via, 3,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPcbVia*>(&o));
         EXPECT_EQ(std::pair(o.GetX(), o.GetY()), std::pair(-5000, 5000));
         EXPECT_EQ(o.GetSize(), 25000);
         EXPECT_EQ(o.GetHoleSize(), 12000);
         EXPECT_EQ(o.GetLayer(), 74);
         // A via has one size and shape, so queries on layers 16 and 32 report its single size
         // 25000 and shape 1.
         EXPECT_EQ(o.GetSizeXOnLayer(16), 25000);
         EXPECT_EQ(o.GetShapeOnLayer(32), 1);
       }},
      {"track", h.track, 4,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPcbTrack*>(&o));
         EXPECT_EQ((std::array{o.GetX(), o.GetY(), o.GetX2(), o.GetY2(), o.GetWidth()}),
                   (std::array{-100000, 0, 100000, 50000, 4000}));
       }},
      {"text", h.text, 5,
       [](TPCBObject& o) {
         auto* t = dynamic_cast<TPcbText*>(&o);
         ASSERT_TRUE(t);
         EXPECT_EQ(o.GetText(), "Comment");
         // A text other than .Designator gives its own text as its designator.
         EXPECT_EQ(o.GetDesignator(), "Comment");
         EXPECT_EQ(std::pair(o.GetX(), o.GetY()), std::pair(5, 6));
         EXPECT_EQ(o.GetHeight(), 30000);
         EXPECT_EQ(o.GetWidth(), 3000);
         EXPECT_FALSE(t->GetUseTrueType());
         EXPECT_EQ(t->GetFontName(), "Default");
         EXPECT_FALSE(t->GetIsBarCode());
       }},
      {"fill", h.fill, 6,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPcbFill*>(&o));
         EXPECT_EQ((std::array{o.GetX(), o.GetY(), o.GetX2(), o.GetY2()}), (std::array{-300, -400, 300, 400}));
       }},
      {"region", h.region, 11,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPCBRegion*>(&o));
         ASSERT_EQ(o.GetPointCount(), 4);
         TPcbPoints pts;
         for (int32_t i = 0; i < 4; ++i) {
           TCoord x = 0, y = 0;
           EXPECT_TRUE(o.GetPoint(i, x, y));
           pts.emplace_back(x, y);
         }
         EXPECT_EQ(pts, (TPcbPoints{{0, 0}, {100000, 0}, {100000, 80000}, {0, 80000}}));
         TCoord x = 0, y = 0;
         // Index 4 is one past the last point, so GetPoint fails.
         EXPECT_FALSE(o.GetPoint(4, x, y));
       }},
      {"body", h.body, 12,
       [](TPCBObject& o) {
         ASSERT_TRUE(dynamic_cast<TPcbComponentBody*>(&o));
         EXPECT_EQ(o.GetLayer(), 69);
       }},
      {"component", h.comp, 9,
       [](TPCBObject& o) {
         auto* c = dynamic_cast<TPcbComponent*>(&o);
         ASSERT_TRUE(c);
         EXPECT_TRUE(dynamic_cast<TPcbGroupObject*>(&o));
         EXPECT_EQ(o.GetName(), "SOIC8");
         EXPECT_EQ(o.GetComment(), "Small outline, 8 leads");
         EXPECT_EQ(o.GetHeight(), 688976);
         // The component's position is the library reference point set in Draw.
         EXPECT_EQ(std::pair(o.GetX(), o.GetY()), std::pair(1000, 2000));
         EXPECT_EQ(o.GetRotation(), 0.0);
         EXPECT_EQ(c->GetPrimitiveCount(), 9);
         EXPECT_EQ(c->GetComponentKind(), 0);
         EXPECT_EQ(c->GetModelName(), "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TPCBObject> o = CreatePcbObjectFromHandle(c.handle);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetKind(), c.kind);
    EXPECT_EQ(o->GetHandle(), c.handle);
    EXPECT_TRUE(o->HasRead());
    EXPECT_FALSE(o->GetImported());  // made here, not loaded
    c.check(*o);
  }
}

TEST_F(PcbObjectsTest, ObjectsLoadedFromAFileAreImported) {
  // Saving and reloading replaces the editor's objects. comp is released first, so the fixture
  // holds no reference to the old component across the reload.
  Save();
  comp = nullptr;
  OleCheck(doc->DoFileLoad());
  IPtr<IPCB_LibComponent> loaded;
  OleCheck(lib->GetComponentByName("SOIC8", loaded.put()));
  ASSERT_TRUE(loaded);
  HandleValue ch = 0;
  OleCheck(loaded->GetObjectHandle(&ch));
  IPtr<IPCB_Primitive> first;
  OleCheck(loaded->GetPrimitive(0, first.put()));
  for (HandleValue handle : {ch, HandleOf(first.get())}) {
    auto o = CreatePcbObjectFromHandle(handle);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->GetImported());
  }
  // The old objects went with the reload.
  EXPECT_FALSE(CreatePcbObjectFromHandle(h.track));
}

TEST_F(PcbObjectsTest, WriteBackReachesTheSavedFile) {
  struct Case {
    const char* what;
    HandleValue handle;
    std::function<void(TPCBObject&)> change;
    std::function<void(const json& component)> check;
  };
  const Case cases[] = {
      {"moved track", h.track, [](TPCBObject& o) { o.Move(100, -50); },
       [](const json& c) {
         // Move shifts both ends: -100000 + 100 = -99900, 0 - 50 = -50, 100000 + 100 = 100100 and
         // 50000 - 50 = 49950.
         json t = PrimitiveOf(c, "track");
         EXPECT_EQ((std::array{t["x1"].get<int>(), t["y1"].get<int>(), t["x2"].get<int>(), t["y2"].get<int>()}),
                   (std::array{-99900, -50, 100100, 49950}));
       }},
      {"moved region", h.region, [](TPCBObject& o) { o.Move(-10, 20); },
       [](const json& c) {
         // Every outline point shifts by (-10, 20); for example (100000, 80000) becomes (99990,
         // 80020).
         EXPECT_EQ(PrimitiveOf(c, "region")["outline"], json::parse("[[-10,20],[99990,20],[99990,80020],[-10,80020]]"));
       }},
      {"pad size on layer 16", h.pad, [](TPCBObject& o) { o.SetSizeOnLayer(16, 45000, 35000); },
       [](const json& c) {
         // Layer 16 is the middle of the stack, so only mid changes; top and bottom keep the sizes
         // from Draw.
         json s = PrimitiveOf(c, "pad")["size"];
         EXPECT_EQ(s["mid"], json::parse("[45000,35000]"));
         EXPECT_EQ(s["top"], json::parse("[60000,20000]"));
         EXPECT_EQ(s["bottom"], json::parse("[70000,30000]"));
       }},
      {"new layer", h.track, [](TPCBObject& o) { ASSERT_TRUE(o.SetLayer(34)); },
       [](const json& c) { EXPECT_EQ(PrimitiveOf(c, "track")["layer"], 34); }},
      {"arc angle", h.arc, [](TPCBObject& o) { o.SetEndAngle(270.5); },
       [](const json& c) { EXPECT_EQ(PrimitiveOf(c, "arc")["endAngle"].get<double>(), 270.5); }},
      {"component description", h.comp, [](TPCBObject& o) { o.SetComment("Changed, é"); },
       [](const json& c) {
         EXPECT_EQ(c["description"], "Changed, é");
         // The reference point survives a write that changes only the description.
         EXPECT_EQ(c["referencePoint"], json::parse("[1000,2000]"));
       }},
  };
  // The cases run in order on the same document, so each saved file also holds the earlier
  // changes. Each check looks only at the field its own case touched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = CreatePcbObjectFromHandle(c.handle);
    ASSERT_TRUE(o);
    c.change(*o);
    ASSERT_TRUE(o->Transfer(TransferWrite));
    c.check(SavedComponent());
  }
  // Whatever was written, the editor reads back.
  OleCheck(doc->DoFileLoad());
  EXPECT_EQ(Names(lib.get()).size(), 2u);
}

TEST_F(PcbObjectsTest, RefusedWriteBackChangesNeitherObjectNorFile) {
  struct Case {
    const char* what;
    HandleValue handle;
    std::function<void(TPCBObject&)> change;
  };
  const Case cases[] = {
      // Each also changes a value written before the refused one.
      {"pad shape 7", h.pad, [](TPCBObject& o) { o.Move(5, 5), o.SetShapeOnLayer(1, 7); }},
      {"NaN arc angle", h.arc,
       [](TPCBObject& o) { o.SetRadius(1), o.SetStartAngle(std::numeric_limits<double>::quiet_NaN()); }},
      {"20 % pad corners", h.pad, [](TPCBObject& o) { o.SetSizeOnLayer(1, 1, 1), o.SetCRPercentOnLayer(32, 20); }},
      {"turned component", h.comp, [](TPCBObject& o) { o.SetComment("lost"), o.SetRotation(90); }},
      {"text too long", h.text, [](TPCBObject& o) { o.Move(1, 1), o.SetText(std::string(70000, 'x')); }},
  };
  // The baseline is the file saved before any change; the comma operator saves first, then reads.
  const std::string before = (Save(), ReadFile(path));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = CreatePcbObjectFromHandle(c.handle);
    ASSERT_TRUE(o);
    // Each change sets a valid value before the refused one. The file must stay byte for byte
    // identical, so a refused write-back applies none of the record.
    c.change(*o);
    EXPECT_FALSE(o->Transfer(TransferWrite));
    EXPECT_EQ((Save(), ReadFile(path)), before);
  }

  // A wrapper that never read writes nothing, even through the setters that write at once.
  TPcbTrack never(h.track);
  // never was built from a handle but never read, so writing fails. The setters that write at once
  // fail as well.
  EXPECT_FALSE(never.Transfer(TransferWrite));
  EXPECT_FALSE(never.SetSelected(true));
  EXPECT_FALSE(never.SetHidden(true));
  EXPECT_EQ((Save(), ReadFile(path)), before);
  auto fresh = CreatePcbObjectFromHandle(h.track);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->GetSelected());
  // A fresh read still sees the drawn width and no selection.
  EXPECT_EQ(fresh->GetWidth(), 4000);

  // Legacy layers beyond 82 would take the object off every layer: refused, cache kept.
  for (uint8_t layer : {83, 90, 255}) {
    EXPECT_FALSE(fresh->SetLayer(layer));
    EXPECT_EQ(fresh->GetLayer(), 33);
  }
  // Layer 0 is accepted and kept in the cache.
  EXPECT_TRUE(fresh->SetLayer(0));
  EXPECT_EQ(fresh->GetLayer(), 0);
}

TEST_F(PcbObjectsTest, EditorExportsRefuseWhatTheirObjectsCannotHold) {
  PcbApi_TrackRecord track{};
  int32_t x = 0, y = 0;
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
  };
  // Each of these calls must fail and leave a message in LastError. They cover an unknown handle,
  // a handle of another kind, a null record and direction 2. They also cover pad layers 0 and 33,
  // which are outside the pad's stack, pad shape 0, legacy layer 83 and mechanical number 17.
  const Case refused[] = {
      {"unknown handle", [&] { return PcbApi_QueryTrack(987654, PcbApi_Read, &track); }},
      {"wrong kind", [&] { return PcbApi_QueryTrack(h.pad, PcbApi_Read, &track); }},
      {"no record", [&] { return PcbApi_QueryTrack(h.track, PcbApi_Read, nullptr); }},
      {"direction 2", [&] { return PcbApi_QueryTrack(h.track, 2, &track); }},
      {"pad layer 0", [&] { return PcbApi_QueryPadOrViaSizeOnLayer(h.pad, 0, &x, &y); }},
      {"pad layer 33", [&] { return PcbApi_QueryPadOrViaSizeOnLayer(h.pad, 33, &x, &y); }},
      {"pad shape 0", [&] { return PcbApi_SetPadShapeOnLayer(h.pad, 1, 0); }},
      {"layer 83", [&] {
         PcbApi_PrimitiveRecord r{83, 0, 0, 0, 0, 0};
         return PcbApi_QueryPrimitive(h.track, PcbApi_Write, &r);
       }},
      {"mechanical layer 17", [&] {
         // The class sits in the top 16 bits and the number in the bottom, as the id helper of the
         // layer test builds them: 0x04000011 is class 0x0400, number 17.
         PcbApi_PrimitiveRecord r{int32_t(0x04000011), 0, 0, 0, 0, 0};
         return PcbApi_QueryPrimitive(h.track, PcbApi_Write, &r);
       }},
  };
  for (const Case& c : refused) {
    EXPECT_TRUE(Failed(c.call())) << c.what;
    EXPECT_FALSE(LastError().empty()) << c.what;
  }
  // Layer identifiers of the other classes land on the classic layer they name.
  PcbApi_PrimitiveRecord r{int32_t(0x0400000D), 0, 0, 0, 0, 0};
  ASSERT_EQ(PcbApi_QueryPrimitive(h.track, PcbApi_Write, &r), S_OK);
  ASSERT_EQ(PcbApi_QueryPrimitive(h.track, PcbApi_Read, &r), S_OK);
  EXPECT_EQ(r.LayerId, 69);

  // A short text buffer gets what fits, a NUL and the full length.
  char small[4] = {'x', 'x', 'x', 'x'};
  char name2[2] = {'x', 'x'};
  PcbApi_ComponentRecord c{};
  c.Name = {small, 4, 0};
  c.Comment = {name2, 0, 0};
  ASSERT_EQ(PcbApi_QueryComponent(h.comp, PcbApi_Read, &c), S_OK);
  // Three characters of SOIC8 and a NUL fill the 4 bytes, while Length reports all 5.
  EXPECT_STREQ(small, "SOI");
  EXPECT_EQ(c.Name.Length, 5);
  EXPECT_EQ(c.Comment.Length, int32_t(std::string("Small outline, 8 leads").size()));
  EXPECT_EQ(name2[0], 'x');  // no capacity: nothing written
}

TEST_F(PcbObjectsTest, SelectedAndHiddenWriteAtOnceLockedOnlyWithTransfer) {
  auto o = CreatePcbObjectFromHandle(h.fill);
  ASSERT_TRUE(o);
  // Selected and hidden reach the editor at once, as a fresh wrapper shows. Locked and keepout
  // stay in the cache until Transfer writes them.
  ASSERT_TRUE(o->SetSelected(true));
  EXPECT_TRUE(CreatePcbObjectFromHandle(h.fill)->GetSelected());
  ASSERT_TRUE(o->SetHidden(true));
  EXPECT_TRUE(CreatePcbObjectFromHandle(h.fill)->GetHidden());
  o->SetLocked(true);
  o->SetKeepout(true);
  EXPECT_FALSE(CreatePcbObjectFromHandle(h.fill)->GetLocked());
  ASSERT_TRUE(o->Transfer(TransferWrite));
  auto fresh = CreatePcbObjectFromHandle(h.fill);
  EXPECT_TRUE(fresh->GetLocked());
  EXPECT_TRUE(fresh->GetKeepout());
  EXPECT_TRUE(fresh->GetSelected());
  // With all four flags set the value is 0x0F. Clearing selected gives 0x0E, so selected is the
  // lowest bit.
  EXPECT_EQ(fresh->GetFlags(), 0x0F);
  ASSERT_TRUE(o->SetSelected(false));
  EXPECT_EQ(CreatePcbObjectFromHandle(h.fill)->GetFlags(), 0x0E);

  // The other words of the common record and the bit fields travel the same way.
  o->SetWord2(0xBEEF), o->SetByte(7), o->SetValue1(-1), o->SetValue2(42);
  o->SetBitField2Bit(3, true), o->SetBitField3Bit(7, true);
  // Bit 3 of bit field 2 reads back as 8 and bit 7 of bit field 3 as 128; word, byte and both
  // values round-trip unchanged, -1 included.
  ASSERT_TRUE(o->Transfer(TransferWrite));
  fresh = CreatePcbObjectFromHandle(h.fill);
  EXPECT_EQ((std::array{int(fresh->GetWord2()), int(fresh->GetByte()), fresh->GetValue1(), fresh->GetValue2(),
                        int(fresh->GetBitField2()), int(fresh->GetBitField3())}),
            (std::array{0xBEEF, 7, -1, 42, 8, 128}));
}

TEST_F(PcbObjectsTest, BoundsAreThePaintersPerKind) {
  // Each wrapper's rectangle must equal the painter's bounds for the same snapshot. The low sides
  // are floored and the high sides ceiled, so the integer box encloses the painted one.
  for (HandleValue handle : {h.arc, h.pad, h.via, h.track, h.designator, h.text, h.fill, h.region, h.body, h.comp}) {
    SCOPED_TRACE(handle);
    auto o = CreatePcbObjectFromHandle(handle);
    ASSERT_TRUE(o);
    TCoord l = 0, b = 0, r = 0, t = 0;
    ASSERT_TRUE(o->GetBoundingRectangle(l, b, r, t));
    std::optional<pcbeditor::ComponentData> drawn = pcbeditor::SnapshotByHandle(handle);
    ASSERT_TRUE(drawn);
    double x0, y0, x1, y1;
    ASSERT_TRUE(pcbeditor::PainterBounds(*drawn, x0, y0, x1, y1));
    EXPECT_EQ((std::array{l, b, r, t}),
              (std::array{TCoord(std::floor(x0)), TCoord(std::floor(y0)), TCoord(std::ceil(x1)), TCoord(std::ceil(y1))}));
  }
  // A track: its ends grown by half its width.
  TCoord l = 0, b = 0, r = 0, t = 0;
  ASSERT_TRUE(CreatePcbObjectFromHandle(h.track)->GetBoundingRectangle(l, b, r, t));
  // Half of width 4000 is 2000: -100000 - 2000 = -102000, 0 - 2000 = -2000, 100000 + 2000 = 102000
  // and 50000 + 2000 = 52000.
  EXPECT_EQ((std::array{l, b, r, t}), (std::array{-102000, -2000, 102000, 52000}));
}

TEST_F(PcbObjectsTest, CornersOfATurnedPadWithAMargin) {
  auto pad = CreatePcbObjectFromHandle(h.pad);
  ASSERT_TRUE(pad);
  const TCoord x = 1000000, y = 500000;  // margin 0.1 mm = 3937 units; turned 30 degrees
  // Each expected corner is a corner of the square reaching 3937 either side of the centre, turned
  // by 30 degrees. For example (-3937, -3937) becomes (-3937 cos 30 + 3937 sin 30, -3937 sin 30 -
  // 3937 cos 30), about (-1441, -5378).
  EXPECT_EQ(pad->GetCorners(3937), (std::array<TCoord, 8>{x - 1441, y - 5378, x + 5378, y - 1441, x + 1441, y + 5378,
                                                           x - 5378, y + 1441}));
  // A fill spans its two corners and is not turned.
  auto fill = CreatePcbObjectFromHandle(h.fill);
  // The fill's corners (-300, -400) and (300, 400) grow by the margin 10 on every side. They come
  // in the order bottom left, bottom right, top right, top left.
  EXPECT_EQ(fill->GetCorners(10), (std::array<TCoord, 8>{-310, -410, 310, -410, 310, 410, -310, 410}));
}

TEST(PcbObjectCache, MovesStopAtTheEdgeOfTheBoard) {
  TPcbTrack t(0);
  t.SetX(INT32_MAX - 1), t.SetY(INT32_MIN + 1), t.SetX2(0), t.SetY2(0);
  // Move saturates at the int32 limits instead of wrapping: INT32_MAX - 1 + 10 stops at INT32_MAX
  // and INT32_MIN + 1 - 10 at INT32_MIN, while the other end moves normally to (10, -10).
  t.Move(10, -10);
  EXPECT_EQ((std::array{t.GetX(), t.GetY(), t.GetX2(), t.GetY2()}), (std::array{INT32_MAX, INT32_MIN, 10, -10}));
  // Corners grown by a 1000 margin saturate the same way, and those around the end at (10, -10)
  // stay within 1010 of the origin.
  for (TCoord c : t.GetCorners(1000)) EXPECT_TRUE(c == INT32_MAX || c == INT32_MIN || std::abs(c) <= 1010);
}

TEST(PcbObjectLayer, LegacyLayerOfEveryLayerClass) {
  // Probe reaches the protected FLayerId, so any layer identifier can be set without the editor.
  struct Probe : TPcbTrack {
    Probe() : TPcbTrack(0) {}
    void Id(int32_t v) { FLayerId = v; }
  };
  // The class goes in the top 16 bits and the number in the bottom 16.
  auto id = [](uint32_t cls, uint32_t num) { return int32_t((cls << 16) | num); };
  // Class 0x0101 keeps numbers up to 31, sends 40 to 31 and 65535 to 32. Class 0x0104 adds 38,
  // capped at 54, so 3 gives 41 and 20 gives 54. Class 0x0400 adds 56, capped at 72, so 13 gives
  // 69. The plain values shown, up to 82, pass through. Layer 83, number 0 of any class and class
  // 0x0200 give 0.
  const std::pair<int32_t, int> cases[] = {
      {id(0x0101, 1), 1},    {id(0x0101, 65535), 32}, {id(0x0101, 5), 5},    {id(0x0101, 31), 31},
      {id(0x0101, 40), 31},  {id(0x0104, 3), 41},     {id(0x0104, 16), 54},  {id(0x0104, 20), 54},
      {id(0x0400, 13), 69},  {id(0x0400, 16), 72},    {id(0x0400, 40), 72},  {33, 33},
      {38, 38},              {55, 55},                {56, 56},              {73, 73},
      {82, 82},              {0, 0},                  {83, 0},               {id(0xFFFF, 0), 0},
      {id(0x0101, 0), 0},    {id(0x0104, 0), 0},      {id(0x0400, 0), 0},    {id(0x0200, 5), 0},
  };
  Probe p;
  for (auto [layerId, legacy] : cases) {
    p.Id(layerId);
    EXPECT_EQ(p.GetLayer(), legacy) << std::hex << layerId;
  }
}

TEST_F(PcbObjectsTest, DesignatorIsTheComponentsNameCutAt254Bytes) {
  auto c = CreatePcbObjectFromHandle(h.comp);
  ASSERT_TRUE(c);
  // The component finds its .Designator text among its primitives and reports that text's handle.
  // The designator shown is the component's name.
  EXPECT_EQ(As<TPcbComponent>(c).GetNameTextHandle(), h.designator);
  EXPECT_EQ(c->GetDesignator(), "SOIC8");
  auto text = CreatePcbObjectFromHandle(h.designator);
  EXPECT_EQ(text->GetText(), ".Designator");
  EXPECT_EQ(text->GetDesignator(), "SOIC8");
  EXPECT_EQ(GetDesignatorDisplayString(h.designator), "SOIC8");
  EXPECT_EQ(GetDesignatorDisplayString(h.comp), "");  // not a text

  // This component was drawn without .Designator, so it has no name text. Its designator is empty,
  // and the plain text shows what it holds.
  Drawn none = Draw("NODES", false);
  auto plain = CreatePcbObjectFromHandle(none.comp);
  EXPECT_EQ(As<TPcbComponent>(plain).GetNameTextHandle(), 0);
  EXPECT_EQ(plain->GetDesignator(), "");
  EXPECT_EQ(GetDesignatorDisplayString(none.designator), "U?");

  struct Case {
    std::string name, want;
  };
  // The designator is cut at 254 bytes, but never inside a UTF-8 sequence. 253 a's plus the two
  // bytes of é would end at 255, so the cut falls back to 253. With 252 a's, the three-byte euro
  // sign would end at 255, so 252 remain. 252 a's plus é end at exactly 254 and stay whole.
  const std::string a253(253, 'a');
  const Case cases[] = {
      {std::string(300, 'n'), std::string(254, 'n')},
      {std::string(254, 'n'), std::string(254, 'n')},
      {a253 + "\xC3\xA9" + "zz", a253},                      // a two-byte letter across the cut
      {std::string(252, 'a') + "\xE2\x82\xAC" + "z", std::string(252, 'a')},  // three bytes across it
      {std::string(252, 'a') + "\xC3\xA9", std::string(252, 'a') + "\xC3\xA9"},
  };
  for (const Case& k : cases) {
    c->SetName(k.name);
    // Writing and reading again shows the full name is stored; only the designator shown is cut.
    ASSERT_TRUE(c->Transfer(TransferWrite));
    ASSERT_TRUE(c->Transfer(TransferRead));
    EXPECT_EQ(c->GetName(), k.name);  // the component keeps its whole name
    EXPECT_EQ(c->GetDesignator(), k.want) << k.name.size();
  }
}

TEST_F(PcbObjectsTest, DestroyedComponentFailsKeepsItsCacheAndTheFactoryGivesNothing) {
  // Unlike in Draw, SCRATCH goes through no RegisterComponentBegin or RegisterComponentEnd.
  IPtr<IPCB_LibComponent> scratch = NewComponent("SCRATCH");
  auto track = Create<IPCB_Track>(4);
  OleCheck(scratch->AddPrimitive(track.get()));
  HandleValue ch = 0;
  OleCheck(scratch->GetObjectHandle(&ch));
  HandleValue th = HandleOf(track.get());
  // Only the handle th is kept, for checking the factory after the component is destroyed.
  track = nullptr;
  auto c = CreatePcbObjectFromHandle(ch);
  ASSERT_TRUE(c);
  // Never given a reference point: the board origin (0, 0 outside a library); writing it back
  // gives it none.
  EXPECT_EQ(std::pair(c->GetX(), c->GetY()), std::pair(0, 0));
  ASSERT_TRUE(c->Transfer(TransferWrite));
  EXPECT_FALSE(pcbeditor::SnapshotByHandle(ch)->referencePoint);

  // After DestroyLibComponent, every call that needs the editor object fails, while the cached
  // name stays readable. The factory returns nothing for the component or for its track.
  OleCheck(pcb->DestroyLibComponent(scratch.get()));
  EXPECT_FALSE(c->Transfer(TransferRead));
  EXPECT_EQ(c->GetName(), "SCRATCH");
  EXPECT_FALSE(c->Transfer(TransferWrite));
  TCoord l, b, r, t;
  EXPECT_FALSE(c->GetBoundingRectangle(l, b, r, t));
  EXPECT_FALSE(c->GraphicallyInvalidate());
  EXPECT_FALSE(CreatePcbObjectFromHandle(ch));
  EXPECT_FALSE(CreatePcbObjectFromHandle(th));
}

TEST_F(PcbObjectsTest, OtherKindsKeepTheirCacheOverTheStandIn) {
  std::vector<std::unique_ptr<TPCBObject>> all;
  // 987654 is a handle the editor does not know, and h.track belongs to another kind. Neither
  // gives these wrappers anything to read.
  for (HandleValue handle : {HandleValue(987654), h.track}) {
    all.clear();
    all.push_back(std::make_unique<TPcbFromTo>(handle));
    all.push_back(std::make_unique<TPcbNet>(handle));
    all.push_back(std::make_unique<TPcbPolygon>(handle));
    all.push_back(std::make_unique<TPcbDimension>(handle));
    all.push_back(std::make_unique<TPcbCoordinate>(handle));
    all.push_back(std::make_unique<TPCBObjectClass>(handle));
    all.push_back(std::make_unique<TPcbRule>(handle));
    all.push_back(std::make_unique<TPcbManualFromTo>(handle));
    all.push_back(std::make_unique<TPcbViolation>(handle));
    all.push_back(std::make_unique<TPcbEmbedded>(handle));
    all.push_back(std::make_unique<TPcbEmbeddedBoard>(handle));
    all.push_back(std::make_unique<TPcbSplitPlane>(handle));
    all.push_back(std::make_unique<TPcbBoardOutline>(handle));
    if (handle != h.track) all.push_back(std::make_unique<TPcbDifferentialPair>(handle));  // it has no query of its own
    for (auto& o : all) {
      // Values set before the failed read must survive it, and the layer stays 0.
      o->SetX(11), o->SetY(12), o->SetName("kept"), o->SetValue1(3);
      EXPECT_FALSE(o->Transfer(TransferRead)) << int(o->GetKind());
      EXPECT_EQ((std::array{o->GetX(), o->GetY(), o->GetValue1()}), (std::array{11, 12, 3}));
      EXPECT_EQ(o->GetLayer(), 0);
    }
  }
}

}  // namespace
