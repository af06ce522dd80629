/*
 * Drives the PCB editor through its interfaces: components and primitives are built on a library,
 * saved with DoFileSave, then read back with LoadLibraryFile or by a second editor instance.
 * DrawEveryKind adds one primitive of each kind and returns the PrimitiveData the saved file must
 * hold, in the same order, for a field-by-field comparison. Other tests cover the default
 * component, removal and duplicate names, ownership rules, focus through the fake client's
 * currentView, layer identifiers, and refusal of damaged files with exact message parts. All of
 * them rely on the PcbEditorTest fixture for the module, the scratch folder and the last error
 * text.
 */
#include "PcbTestSupport.h"

using namespace pcbeditor;

namespace {

// Draws one primitive of every kind the way the footprint code does, and returns what the file
// must hold for them.
std::vector<PrimitiveData> DrawEveryKind(PcbEditorTest& t, IPCB_ServerInterface* pcb, IPCB_LibComponent* comp) {
  // Entries are pushed in the same order the primitives are added, so want[i] matches primitive i
  // of the saved component.
  std::vector<PrimitiveData> want;

  // Each Create call pairs a kind number with its interface; elsewhere in this file
  // CreatePrimitive refuses numbers such as 0, 7, 9, 13 and -1.
  auto pad = t.template Create<IPCB_Pad>(2);
  // The first argument is the pad level (0 to 2), and the expected data stores each shape at that
  // index: levels 0, 1, 2 give {2, 1, 3}. Level 3 and shape 4 are refused elsewhere in this file.
  OleCheck(pad->SetShape(0, 2));
  OleCheck(pad->SetShape(1, 1));
  OleCheck(pad->SetShape(2, 3));
  OleCheck(pad->SetRotation(90.5));
  OleCheck(pad->SetName("A1"));
  OleCheck(pad->SetLayer(1));
  OleCheck(pad->SetHoleSize(0));
  OleCheck(pad->SetX(-1000));
  OleCheck(pad->SetY(2000));
  // SetSize takes a level and an x, y pair; each pair lands in p.size at the same index.
  OleCheck(pad->SetSize(0, 300, 400));
  OleCheck(pad->SetSize(1, 100, 200));
  OleCheck(pad->SetSize(2, 500, 600));
  OleCheck(comp->AddPrimitive(pad.get()));
  PrimitiveData p;
  // Comma operators chain the assignments into one statement. Members that are not set keep
  // PrimitiveData's defaults, which the saved file must reproduce.
  p.kind = PrimKind::Pad, p.layer = 1, p.x = -1000, p.y = 2000, p.rotation = 90.5, p.name = "A1";
  p.shape = {2, 1, 3};
  p.size = {Point{300, 400}, Point{100, 200}, Point{500, 600}};
  want.push_back(p);

  auto via = t.template Create<IPCB_Via>(3);
  OleCheck(via->SetSize(259843));
  OleCheck(via->SetHoleSize(129921));
  OleCheck(via->SetX(5));
  OleCheck(via->SetY(-5));
  OleCheck(via->SetLayer(74));
  OleCheck(via->SetFlags(0, 1));
  OleCheck(comp->AddPrimitive(via.get()));
  // Resetting p between kinds stops one primitive's members from leaking into the next expected
  // entry.
  p = {};
  // The via's SetSize value is expected as viaSize, kept apart from the per-level size pairs that
  // a pad uses.
  p.kind = PrimKind::Via, p.layer = 74, p.x = 5, p.y = -5, p.viaSize = 259843, p.holeSize = 129921, p.flags = {0, 1};
  want.push_back(p);

  auto track = t.template Create<IPCB_Track>(4);
  OleCheck(track->SetX1(1));
  OleCheck(track->SetY1(2));
  OleCheck(track->SetX2(3));
  // Written as -2147483647 - 1 because 2147483648 does not fit in int before negation; the lowest
  // 32-bit coordinate must survive save and load.
  OleCheck(track->SetY2(-2147483647 - 1));
  OleCheck(track->SetWidth(5));
  OleCheck(track->SetLayer(33));
  OleCheck(comp->AddPrimitive(track.get()));
  p = {};
  p.kind = PrimKind::Track, p.layer = 33, p.x1 = 1, p.y1 = 2, p.x2 = 3, p.y2 = INT32_MIN, p.width = 5;
  want.push_back(p);

  auto arc = t.template Create<IPCB_Arc>(1);
  // The layer is set twice; only the last value, 34, is expected in the file.
  OleCheck(arc->SetLayer(33));
  OleCheck(arc->SetXCenter(10));
  OleCheck(arc->SetYCenter(20));
  OleCheck(arc->SetRadius(49213));
  OleCheck(arc->SetLayer(34));
  OleCheck(arc->SetStartAngle(0.1));
  // An end angle of exactly 360.0 must come back unchanged and not folded to 0.
  OleCheck(arc->SetEndAngle(360.0));
  OleCheck(arc->SetLineWidth(98425));
  OleCheck(comp->AddPrimitive(arc.get()));
  p = {};
  p.kind = PrimKind::Arc, p.layer = 34, p.x = 10, p.y = 20, p.radius = 49213, p.startAngle = 0.1, p.endAngle = 360.0,
  p.width = 98425;
  want.push_back(p);

  auto text = t.template Create<IPCB_Text>(5);
  // A quote, a non-ASCII letter and a backslash followed by n (not a newline): the file's escaping
  // must return all three exactly.
  OleCheck(text->SetText("Ref \"Ü\"\\n"));
  OleCheck(text->SetLayer(33));
  OleCheck(text->SetWidth(11));
  // For text, SetSize supplies what the file stores as height, and SetWidth supplies width.
  OleCheck(text->SetSize(22));
  OleCheck(text->SetXLocation(100));
  OleCheck(text->SetYLocation(-100));
  OleCheck(comp->AddPrimitive(text.get()));
  p = {};
  p.kind = PrimKind::Text, p.layer = 33, p.x = 100, p.y = -100, p.text = "Ref \"Ü\"\\n", p.width = 11, p.height = 22;
  want.push_back(p);

  auto fill = t.template Create<IPCB_Fill>(6);
  // The four fill corners map to x1, y1, x2, y2 in the expected data.
  OleCheck(fill->SetX1Location(-7));
  OleCheck(fill->SetY1Location(-8));
  OleCheck(fill->SetX2Location(7));
  OleCheck(fill->SetY2Location(8));
  OleCheck(fill->SetLayer(32));
  OleCheck(comp->AddPrimitive(fill.get()));
  p = {};
  p.kind = PrimKind::Fill, p.layer = 32, p.x1 = -7, p.y1 = -8, p.x2 = 7, p.y2 = 8;
  want.push_back(p);

  auto region = t.template Create<IPCB_Region>(11);
  OleCheck(region->SetLayer(35));
  OleCheck(region->SetKind(0));
  IPtr<IPCB_Contour> contour;
  OleCheck(pcb->CreateContour(contour.put()));
  // Three points without repeating the first: the region outline is saved exactly as given, with
  // no closing point added.
  for (Point q : {Point{0, 0}, Point{100, 0}, Point{100, 50}}) OleCheck(contour->AddPoint(q.first, q.second));
  OleCheck(region->SetOutlineContour(contour.get()));
  OleCheck(comp->AddPrimitive(region.get()));
  p = {};
  p.kind = PrimKind::Region, p.layer = 35, p.outline = {{0, 0}, {100, 0}, {100, 50}};
  want.push_back(p);

  auto body = t.template Create<IPCB_ComponentBody>(12);
  OleCheck(body->SetStandoffHeight(3937));
  OleCheck(body->SetOverallHeight(688976));
  OleCheck(body->SetBodyProjection(0));
  OleCheck(body->SetLayer(69));
  OleCheck(body->SetKind(0));
  IPtr<IPCB_Contour> outline;
  OleCheck(pcb->CreateContour(outline.put()));
  // This outline repeats its first corner at the end, and the expected data keeps all five points,
  // so the save neither drops nor adds one.
  std::vector<Point> corners{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};
  for (Point q : corners) OleCheck(outline->AddPoint(q.first, q.second));
  OleCheck(body->SetOutlineContour(outline.get()));
  IPtr<IPCB_Model> model;
  OleCheck(body->GetModel(model.put()));
  // A fresh body already holds a model, but it is not built (0) until an extruded model replaces
  // it.
  EXPECT_TRUE(model);
  int32_t built = 1;
  OleCheck(model->GetIsBuilt(&built));
  EXPECT_EQ(built, 0);
  TCoord so = 0, oh = 0;
  uint8_t side = 9;
  // The parameters read back from the body feed ModelFactory_CreateExtruded; after SetModel, the
  // body's model reports built as 1.
  OleCheck(body->GetModelParameters(&so, &oh, &side));
  IPtr<IPCB_Model> made;
  OleCheck(body->ModelFactory_CreateExtruded(so, oh, side, made.put()));
  OleCheck(body->SetModel(made.get()));
  OleCheck(body->GetModel(model.put()));
  OleCheck(model->GetIsBuilt(&built));
  EXPECT_EQ(built, 1);
  OleCheck(comp->AddPrimitive(body.get()));
  p = {};
  // side 0 matches SetBodyProjection(0). The model itself is not among the expected fields.
  p.kind = PrimKind::Body, p.layer = 69, p.standoffHeight = 3937, p.overallHeight = 688976, p.side = 0, p.outline = corners;
  want.push_back(p);
  return want;
}

}  // namespace

TEST_F(PcbEditorTest, EveryPrimitiveKindSavesAndLoadsBackFieldForField) {
  std::string path = Path("all.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  ASSERT_TRUE(lib);

  auto comp = NewComponent("SOIC127P600X175-8N");
  OleCheck(comp->SetDescription("8-pin \"SOIC\", 1.27 mm pitch"));
  OleCheck(comp->SetHeight(688976));
  int32_t out = -1;
  // Drawing happens between RegisterComponentBegin and RegisterComponentEnd. The reference point
  // set afterwards goes to this component, the last one handed in.
  OleCheck(lib->RegisterComponentBegin(comp.get(), &out));
  std::vector<PrimitiveData> want = DrawEveryKind(*this, pcb.get(), comp.get());
  OleCheck(lib->RegisterComponentEnd(comp.get()));
  OleCheck(lib->SetReferencePoint(12345, -6789));

  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()));
  IPtr<IPCB_LayerStack> stack;
  OleCheck(board->GetLayerStack(stack.put()));
  // Layers 69 and 71 are mechanical, so each is enabled and shown. Layer 33 is not mechanical:
  // Supports gives null and the layer is only made visible. The file then holds enabled [13, 15]
  // by mechanical number and shown [69, 71] by layer number, and 33 is not listed.
  for (uint8_t l : {69, 71, 33}) {
    IPtr<IPCB_LayerObject> layer;
    OleCheck(stack->GetLayerObject(l, layer.put()));
    if (auto mech = Supports<IPCB_MechanicalLayer>(layer)) OleCheck(mech->SetMechanicalLayerEnabled(1));
    OleCheck(board->SetLayerVisible(l, 1));
  }
  OleCheck(doc->DoFileSave("PCBLIB"));
  int32_t modified = 1;
  // A successful save clears the modified flag to 0.
  OleCheck(doc->GetModified(&modified));
  EXPECT_EQ(modified, 0);

  LibraryData loaded = LoadLibraryFile(path);
  EXPECT_EQ(loaded.mechanicalEnabled, (std::vector<int>{13, 15}));
  EXPECT_EQ(loaded.mechanicalShown, (std::vector<int>{69, 71}));
  ASSERT_EQ(loaded.components.size(), 2u);
  // The default component stays first and has no reference point, since SetReferencePoint reached
  // only the last component registered.
  EXPECT_EQ(loaded.components[0].name, "PCBComponent_1");
  EXPECT_FALSE(loaded.components[0].referencePoint);
  const ComponentData& c = loaded.components[1];
  EXPECT_EQ(c.name, "SOIC127P600X175-8N");
  EXPECT_EQ(c.description, "8-pin \"SOIC\", 1.27 mm pitch");
  EXPECT_EQ(c.height, 688976);
  EXPECT_EQ(c.referencePoint, (Point{12345, -6789}));
  ASSERT_EQ(c.primitives.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(c.primitives[i], want[i]) << "primitive " << i << " (" << KindName(want[i].kind) << ")";

  // A second editor loads the file into its objects and writes the very same bytes back.
  IPtr<IServerModule> other;
  // A second module from the same factory and client keeps its own documents, so the path is
  // opened afresh from the file there, not shared with the first module.
  ASSERT_EQ(PcbServerFactory(&client, other.put()), S_OK);
  IPtr<IServerDocument> again;
  OleCheck(other->CreateDocument("PCBLIB", path, again.put()));
  auto otherPcb = Supports<IPCB_ServerInterface>(other);
  IPtr<IPCB_Library> otherLib;
  OleCheck(otherPcb->GetLibraryByPath(path, otherLib.put()));
  EXPECT_EQ(Names(otherLib.get()), (std::vector<std::string>{"PCBComponent_1", "SOIC127P600X175-8N"}));
  std::string before = ReadFile(path);
  // An empty kind string is accepted here, and this load-then-save must leave every byte as it
  // was.
  OleCheck(again->DoFileSave(""));
  EXPECT_EQ(ReadFile(path), before);
  // The serializer alone, on the parsed text, also gives back the identical bytes.
  EXPECT_EQ(SerializeLibrary(ParseLibrary(before)), before);
}

TEST_F(PcbEditorTest, NewLibraryHoldsOneEmptyDefaultComponentAndIsNotWrittenUntilSaved) {
  std::string path = Path("fresh.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  ASSERT_TRUE(lib);
  EXPECT_EQ(Names(lib.get()), std::vector<std::string>{"PCBComponent_1"});
  IPtr<IPCB_LibComponent> def;
  OleCheck(lib->GetComponentByName("PCBComponent_1", def.put()));
  ASSERT_TRUE(def);
  int32_t n = -1;
  OleCheck(def->GetPrimitiveCount(&n));
  EXPECT_EQ(n, 0);
  // Opening a path that does not exist writes nothing to disk. The document still starts modified
  // (1), so a save is due.
  EXPECT_FALSE(std::filesystem::exists(path));
  int32_t modified = 0;
  OleCheck(doc->GetModified(&modified));
  EXPECT_EQ(modified, 1);
  std::string kind;
  OleCheck(doc->GetKind(&kind));
  EXPECT_EQ(kind, "PCBLIB");

  // The same path gives the same open document.
  auto same = Open(path);
  EXPECT_EQ(same.get(), doc.get());
  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()));
  std::string file;
  // The board's file name is the path exactly as it was passed to Open.
  OleCheck(board->GetFileName(&file));
  EXPECT_EQ(file, path);
}

TEST_F(PcbEditorTest, RemovalOperationsTakeTheDefaultComponentOutOfTheLibrary) {
  std::string path = Path("remove.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  auto comp = NewComponent("CHIP");
  OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
  OleCheck(lib->RegisterComponentEnd(comp.get()));
  // Duplicate names are accepted and listed in registration order; lookup by name returns the
  // earlier one.
  auto dup = NewComponent("CHIP");
  OleCheck(lib->RegisterComponentBegin(dup.get(), nullptr));
  OleCheck(lib->RegisterComponentEnd(dup.get()));
  EXPECT_EQ(Names(lib.get()), (std::vector<std::string>{"PCBComponent_1", "CHIP", "CHIP"}));
  IPtr<IPCB_LibComponent> found;
  OleCheck(lib->GetComponentByName("CHIP", found.put()));
  EXPECT_EQ(found.get(), comp.get()) << "the first of duplicate names";

  IPtr<IPCB_LibComponent> def;
  OleCheck(lib->GetComponentByName("PCBComponent_1", def.put()));
  ASSERT_TRUE(def);
  OleCheck(lib->RemoveComponent(def.get()));
  // DeRegisterComponent still returns S_OK after RemoveComponent took out the same component, so
  // calling both is allowed.
  OleCheck(lib->DeRegisterComponent(def.get()));
  EXPECT_EQ(Names(lib.get()), (std::vector<std::string>{"CHIP", "CHIP"}));
  // A missing name is not an error: the lookup succeeds and sets found to null.
  OleCheck(lib->GetComponentByName("PCBComponent_1", found.put()));
  EXPECT_FALSE(found);
  // A component that is not in the library is refused.
  EXPECT_NE(lib->RemoveComponent(def.get()), S_OK);
  EXPECT_NE(LastError().find("not in this library"), std::string::npos);

  // The reference point goes to the component last handed in, even after a removal.
  OleCheck(lib->SetReferencePoint(1, 2));
  OleCheck(doc->DoFileSave("PCBLIB"));
  LibraryData saved = LoadLibraryFile(path);
  ASSERT_EQ(saved.components.size(), 2u);
  // With the default gone, index 0 is the first CHIP, which has no reference point. Index 1 is
  // dup, the last registered, and it receives (1, 2).
  EXPECT_FALSE(saved.components[0].referencePoint);
  EXPECT_EQ(saved.components[1].referencePoint, (Point{1, 2}));

  // Either removal operation alone also leaves the component out.
  OleCheck(lib->DeRegisterComponent(dup.get()));
  EXPECT_EQ(Names(lib.get()), std::vector<std::string>{"CHIP"});
}

TEST_F(PcbEditorTest, ComponentsAndPrimitivesBelongToOneOwner) {
  std::string a = Path("a.PcbLib"), b = Path("b.PcbLib");
  Open(a);
  Open(b);
  auto libA = Library(a), libB = Library(b);
  auto comp = NewComponent("X");
  OleCheck(libA->RegisterComponentBegin(comp.get(), nullptr));
  // A component whose registration began in one library is refused by another.
  EXPECT_NE(libB->RegisterComponentBegin(comp.get(), nullptr), S_OK);
  // DestroyLibComponent refuses a component that belongs to a library.
  EXPECT_NE(pcb->DestroyLibComponent(comp.get()), S_OK) << "a library component is not destroyed";

  auto track = Create<IPCB_Track>(4);
  OleCheck(comp->AddPrimitive(track.get()));
  auto other = NewComponent("Y");
  // A track already in comp is refused by a second component, and a component cannot be added to
  // itself as a primitive.
  EXPECT_NE(other->AddPrimitive(track.get()), S_OK);
  EXPECT_NE(comp->AddPrimitive(comp.get()), S_OK);

  IPtr<IPCB_Primitive> bad;
  // Each of these kind numbers is refused by CreatePrimitive.
  for (int32_t kind : {0, 7, 9, 13, -1}) EXPECT_NE(pcb->CreatePrimitive(kind, 0, 0, bad.put()), S_OK) << kind;
  // Layer 83 is refused here, just as the file reader refuses it.
  EXPECT_NE(track->SetLayer(83), S_OK);
  auto pad = Create<IPCB_Pad>(2);
  // Pad level 3 and shape 4 are both outside what SetShape accepts.
  EXPECT_NE(pad->SetShape(3, 1), S_OK);
  EXPECT_NE(pad->SetShape(0, 4), S_OK);
}

TEST_F(PcbEditorTest, CurrentLibraryIsTheFocusedDocumentOfThisServer) {
  std::string path = Path("focus.PcbLib");
  auto doc = Open(path);
  IPtr<IPCB_Library> lib;
  OleCheck(pcb->GetCurrentLibrary(lib.put()));
  // With no view in the fake client, GetCurrentLibrary still succeeds but yields null.
  EXPECT_FALSE(lib) << "no view has the focus";

  // Placing this document's first view in the fake client's currentView makes it the focused view
  // that GetCurrentLibrary reads.
  OleCheck(doc->GetView(0, client.currentView.put()));
  OleCheck(pcb->GetCurrentLibrary(lib.put()));
  EXPECT_EQ(lib.get(), Library(path).get());

  // A document of another editor instance is not one of ours.
  IPtr<IServerModule> other;
  ASSERT_EQ(PcbServerFactory(&client, other.put()), S_OK);
  IPtr<IServerDocument> foreign;
  OleCheck(other->CreateDocument("PCBLIB", Path("foreign.PcbLib"), foreign.put()));
  // A focused view whose document belongs to the other module yields no library from this one.
  OleCheck(foreign->GetView(0, client.currentView.put()));
  OleCheck(pcb->GetCurrentLibrary(lib.put()));
  EXPECT_FALSE(lib);

  // A closed document no longer gives a library.
  OleCheck(doc->GetView(0, client.currentView.put()));
  // The closed document's view stays in currentView, yet neither focus nor a path lookup finds the
  // library any more.
  OleCheck(module->DestroyDocument(doc.get()));
  OleCheck(pcb->GetCurrentLibrary(lib.put()));
  EXPECT_FALSE(lib);
  OleCheck(pcb->GetLibraryByPath(path, lib.put()));
  EXPECT_FALSE(lib);
}

TEST_F(PcbEditorTest, LayersAreEnabledAndShownByLayerIdentifier) {
  std::string path = Path("layers.PcbLib");
  // The file enables mechanical 1 and shows layer 57; the group case below lists mechanicals 1 to
  // 16 as layers 57 to 72.
  WriteFile(path, R"({"format":"pcblib","version":1,"origin":[1000,-2000],"mechanicalLayers":{"enabled":[1],"shown":[57]},"components":[]})");
  auto doc = Open(path);
  auto lib = Library(path);
  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()));
  TCoord x = 0, y = 0;
  OleCheck(board->GetXOrigin(&x));
  OleCheck(board->GetYOrigin(&y));
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, -2000);
  // A file with an empty component list gets no default component, so SetReferencePoint has no
  // component to go to and fails.
  EXPECT_NE(lib->SetReferencePoint(0, 0), S_OK) << "an empty library has no component";

  struct Case {
    int32_t id;
    std::vector<int> shownAfter;
  } cases[] = {
      {0x04000000 | 13, {57, 69}},           // mechanical layer 13 by its class identifier
      {71, {57, 69, 71}},                    // classic number of mechanical 15
      {int32_t(0x04000000), {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72}},  // the group
  };
  // Each case adds to what the earlier ones showed. 0x04000000 | 13 adds layer 69 (57 + 13 - 1),
  // 71 adds itself, and the bare class identifier shows every mechanical layer from 57 to 72. The
  // saved list comes out sorted.
  for (const Case& c : cases) {
    OleCheck(board->SetLayerVisible(c.id, 1));
    OleCheck(doc->DoFileSave("PCBLIB"));
    EXPECT_EQ(LoadLibraryFile(path).mechanicalShown, c.shownAfter) << std::hex << c.id;
  }
  // Hiding mechanical 2 by its class identifier hides layer 58 (57 + 2 - 1), which is read back by
  // its layer number.
  OleCheck(board->SetLayerVisible(0x04000000 | 2, 0));
  int32_t visible = 1;
  OleCheck(board->GetLayerVisible(58, &visible));
  EXPECT_EQ(visible, 0);
  OleCheck(board->GetLayerVisible(0x01010000 | 65535, &visible));  // the bottom layer
  EXPECT_EQ(visible, 1);
  // Each of these identifiers is refused, among them 83 and mechanical 17 beyond the sixteen
  // mechanical layers.
  for (int32_t bad : {83, 0x04000000 | 17, 0x01040000 | 17, 0x12340000})
    EXPECT_NE(board->SetLayerVisible(bad, 1), S_OK) << std::hex << bad;
  EXPECT_EQ(board->SetLayerVisible(0, 1), S_OK) << "no layer: nothing to show";

  IPtr<IPCB_LayerStack> stack;
  OleCheck(board->GetLayerStack(stack.put()));
  IPtr<IPCB_LayerObject> layer;
  OleCheck(stack->GetLayerObject(1, layer.put()));
  EXPECT_FALSE(Supports<IPCB_MechanicalLayer>(layer)) << "the top layer is not mechanical";
  std::string name;
  OleCheck(layer->GetName(&name));
  EXPECT_EQ(name, "Top Layer");
  OleCheck(stack->GetLayerObject(69, layer.put()));
  auto mech = Supports<IPCB_MechanicalLayer>(layer);
  ASSERT_TRUE(mech);
  OleCheck(mech->GetName(&name));
  EXPECT_EQ(name, "Mechanical Layer 13");
  OleCheck(mech->SetMechanicalLayerEnabled(1));
  OleCheck(stack->GetLayerObject(57, layer.put()));
  // After enabling 69 (mechanical 13) and disabling 57 (the mechanical 1 the file enabled), only
  // 13 is saved as enabled.
  OleCheck(Supports<IPCB_MechanicalLayer>(layer)->SetMechanicalLayerEnabled(0));
  OleCheck(doc->DoFileSave("PCBLIB"));
  EXPECT_EQ(LoadLibraryFile(path).mechanicalEnabled, std::vector<int>{13});
  EXPECT_EQ(LoadLibraryFile(path).origin, (Point{1000, -2000}));
}

// Files the editor must refuse, each with a word its message has to carry.
struct BadFile {
  // Label that SCOPED_TRACE prints for the case.
  const char* what;
  std::string text;
  // A substring the refusal message must contain.
  std::string message;
};

// comp wraps primitives in one component named C after a fixed head, so positions quoted in
// messages are counted from that known text.
std::vector<BadFile> BadFiles() {
  const std::string head = R"({"format":"pcblib","version":1,"origin":[0,0],"components":[)";
  auto comp = [&](const std::string& prims) {
    return head + R"({"name":"C","description":"","height":0,"referencePoint":null,"primitives":[)" + prims + "]}]}";
  };
  std::string manyPoints = "[";
  // One point more than kMaxOutlinePoints, so the outline crosses the cap by exactly one entry.
  for (size_t i = 0; i <= kMaxOutlinePoints; ++i) manyPoints += (i ? ",[0,0]" : "[0,0]");
  manyPoints += "]";
  auto pad = [](const std::string& top, const std::string& mid, const std::string& bottom) {
    return R"({"kind":"pad","layer":1,"x":0,"y":0,"rotation":0.0,"name":"1","holeSize":0,"shape":{"top":1,"mid":1,"bottom":1},)"
           R"("size":{"top":)" + top + R"(,"mid":)" + mid + R"(,"bottom":)" + bottom + "}}";
  };
  const std::string valid = comp(pad("[1,1]", "[1,1]", "[1,1]"));
  const std::string after = std::to_string(valid.size() + 1);
  return {
      {"empty file", "", "the file is empty"},
      {"not JSON", "PCB library", "damaged at line 1, column 1 (byte 1)"},
      {"truncated", head + R"({"name":"C")", "ends too early, at line 1, column 72"},
      {"damage on line 3", "{\"format\":\"pcblib\",\n\"version\":1,\n\"origin\":[0,0x],\"components\":[]}", "line 3, column 14"},
      {"not UTF-8", comp("{\"kind\":\"text\",\"layer\":33,\"x\":0,\"y\":0,\"text\":\"\xFF\",\"width\":1,\"height\":1}"), "not UTF-8"},
      {"other format", R"({"format":"schlib","version":1})", "pcblib"},
      {"newer version", R"({"format":"pcblib","version":2,"origin":[0,0],"components":[]})", "version 2"},
      {"version as text", R"({"format":"pcblib","version":"1","origin":[0,0],"components":[]})", "version"},
      {"no components", R"({"format":"pcblib","version":1,"origin":[0,0]})", "components"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested"},
      {"fractional coordinate", comp(R"({"kind":"track","layer":1,"x1":0.5,"y1":0,"x2":0,"y2":0,"width":0})"), "x1"},
      {"coordinate beyond 32 bits", comp(R"({"kind":"fill","layer":1,"x1":2147483648,"y1":0,"x2":0,"y2":0})"), "range"},
      {"layer 83", comp(R"({"kind":"fill","layer":83,"x1":0,"y1":0,"x2":0,"y2":0})"), "layer"},
      {"unknown kind", comp(R"({"kind":"polygon","layer":1})"), "polygon"},
      {"pad shape 0", comp(R"({"kind":"pad","layer":1,"x":0,"y":0,"rotation":0.0,"name":"1","holeSize":0,
          "shape":{"top":0,"mid":2,"bottom":2},"size":{"top":[1,1],"mid":[1,1],"bottom":[1,1]}})"), "shape"},
      {"missing field", comp(R"({"kind":"arc","layer":33,"x":0,"y":0,"radius":1,"startAngle":0.0,"width":1})"), "endAngle"},
      {"too many outline points", comp(R"({"kind":"region","layer":1,"regionKind":0,"outline":)" + manyPoints + "}"), "entries"},
      {"mechanical 17", R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[17],"shown":[]},"components":[]})", "enabled"},
      {"bad reference point", head + R"({"name":"C","description":"","height":0,"referencePoint":[1],"primitives":[]}]})", "referencePoint"},
      // Foreign damage that parses: sizes no pad has, bytes past the end, a NUL byte.
      {"pad of size [-5, 0]", comp(pad("[1,1]", "[-5,0]", "[1,1]")),
       "components[0] \"C\", primitives[0].size.mid: a pad size of [-5, 0]; a pad is larger than 0 each way"},
      {"pad of size 0", comp(R"({"kind":"track","layer":21,"x1":0,"y1":0,"x2":1,"y2":1,"width":1},)" +
                             pad("[10,10]", "[10,10]", "[0,7]")),
       "primitives[1].size.bottom: a pad size of [0, 7]"},
      {"NUL and bytes after the library", valid + std::string(1, '\0') + "garbage",
       "damaged at line 1, column " + after + " (byte " + after + "): a NUL byte stands there"},
      {"NUL first", std::string(1, '\0') + valid, "damaged at line 1, column 1 (byte 1): a NUL byte stands there"},
      {"text after the library", valid + "\n{}", "damaged at line 2, column 1 (byte " + std::to_string(valid.size() + 2) +
                                                       "): more follows the end of the library's text"},
  };
}

TEST_F(PcbEditorTest, MalformedOrUnknownVersionFilesAreRefusedWithoutChangingAnything) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.what);
    std::string path = Path("bad.PcbLib");
    WriteFile(path, bad.text);
    IPtr<IServerDocument> doc;
    // Each bad file must fail with E_UNEXPECTED, produce no document, leave the document count at
    // 0 and leave the file's bytes untouched.
    EXPECT_EQ(module->CreateDocument("PCBLIB", path, doc.put()), E_UNEXPECTED);
    EXPECT_FALSE(doc);
    std::string msg = LastError();
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find(bad.message), std::string::npos) << msg;
    // The message must name the path and the expected words, with no exception text.
    EXPECT_EQ(msg.find("exception"), std::string::npos) << "said in the user's words: " << msg;
    int32_t count = -1;
    OleCheck(module->GetDocumentCount(&count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ReadFile(path), bad.text) << "the file is left alone";
  }

  // Reloading an open library from a bad file keeps what the library held.
  std::string path = Path("good.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  auto comp = NewComponent("KEEP");
  OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
  OleCheck(lib->RegisterComponentEnd(comp.get()));
  OleCheck(doc->DoFileSave("PCBLIB"));
  const std::string newer = R"({"format":"pcblib","version":7,"origin":[0,0],"components":[]})";
  WriteFile(path, newer);
  // Reloading from version 7 fails and the open library keeps both its components; the newer file
  // on disk is not overwritten.
  EXPECT_EQ(doc->DoFileLoad(), E_UNEXPECTED);
  EXPECT_NE(LastError().find("unsupported library format version 7"), std::string::npos) << LastError();
  EXPECT_EQ(Names(lib.get()), (std::vector<std::string>{"PCBComponent_1", "KEEP"}));
  EXPECT_EQ(ReadFile(path), newer);
}

TEST_F(PcbEditorTest, SaveReplacesTheFileAtomicallyAndReportsFailure) {
  std::string path = Path("save.PcbLib");
  WriteFile(path, R"({"format":"pcblib","version":1,"origin":[0,0],"components":[]})");
  auto doc = Open(path);
  OleCheck(doc->DoFileSave("PCBLIB"));
  // Only save.PcbLib may remain in the folder after a save; a leftover temporary file would fail
  // this check.
  for (auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string(), "save.PcbLib") << "no temporary file left behind";

  // Opening under a folder that does not exist succeeds; the failure comes only at save, and its
  // message names the file.
  auto lost = Open(Path("missing/folder/x.PcbLib"));
  EXPECT_EQ(lost->DoFileSave("PCBLIB"), E_UNEXPECTED);
  EXPECT_NE(LastError().find("x.PcbLib"), std::string::npos) << LastError();
  // Saving a library document as another kind is refused.
  EXPECT_EQ(doc->DoFileSave("SCHLIB"), E_UNEXPECTED);

  IPtr<IServerDocument> none;
  // The module refuses to create a document of kind SCH.
  EXPECT_EQ(module->CreateDocument("SCH", Path("s.SchDoc"), none.put()), E_UNEXPECTED);
  std::string name;
  OleCheck(module->GetModuleName(&name));
  EXPECT_EQ(name, "PCB");
}
