// Building the test family into new, existing and focused libraries, and the preview.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "PCBProcs.h"
#include "Pcbclass.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"
#include "TestFamily.h"

namespace {

using Gen = TFootprintGenerator_Test;

// Every test gets a running PCB server and a fresh generator built with null in the painter slot,
// which the preview test fills instead. SaveOnDestroy is cleared so that releasing the generator
// does not take its save path.
class LibraryTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    HostPtr->StartPcbServer();
    G = TFootprintGenerator::CreateGenerator<Gen>("TEST", nullptr, nullptr);
    G->SaveOnDestroy = false;
  }
  void TearDown() override {
    // The generator is released before the host fixture tears down, so it goes while the host it
    // was created under still exists.
    G.reset();
    HostFixture::TearDown();
  }

  // Opens the library document at the path, creating it if the file is absent. Every server call
  // here passes through OleCheck, so a failing status ends the test.
  IPtr<IServerDocument> Open(const std::string& path) {
    IPtr<IServerDocument> doc;
    OleCheck(Client()->OpenDocument("PCBLIB", path, doc.put()));
    return doc;
  }
  // Looks up a library the server already has loaded. The result can be null, which is why tests
  // assert on it before use.
  IPtr<IPCB_Library> Library(const std::string& path) {
    IPtr<IPCB_Library> lib;
    OleCheck(GetPCBServer()->GetLibraryByPath(path, lib.put()));
    return lib;
  }
  // Lists component names in index order. Tests compare whole vectors, so both order and
  // duplicates matter, e.g. the default PCBComponent_1, then KEEP, then the generated footprint.
  static std::vector<std::string> Names(const IPtr<IPCB_Library>& lib) {
    std::vector<std::string> names;
    int32_t n = 0;
    OleCheck(lib->GetComponentCount(&n));
    for (int32_t i = 0; i < n; ++i) {
      IPtr<IPCB_LibComponent> c;
      OleCheck(lib->GetComponent(i, c.put()));
      std::string s;
      OleCheck(c->GetName(&s));
      names.push_back(s);
    }
    return names;
  }
  // Returns -1 when no component has the name, so a missing component cannot be mistaken for an
  // empty one, which returns 0.
  static int32_t PrimitiveCount(const IPtr<IPCB_Library>& lib, const std::string& name) {
    IPtr<IPCB_LibComponent> c;
    OleCheck(lib->GetComponentByName(name, c.put()));
    if (!c) return -1;
    int32_t n = 0;
    OleCheck(c->GetPrimitiveCount(&n));
    return n;
  }
  // Walks from library to board, layer stack and layer object. A layer that is not mechanical
  // reports false instead of failing.
  static bool MechanicalEnabled(const IPtr<IPCB_Library>& lib, uint8_t layer) {
    IPtr<IPCB_Board> board;
    OleCheck(lib->GetBoard(board.put()));
    IPtr<IPCB_LayerStack> stack;
    OleCheck(board->GetLayerStack(stack.put()));
    IPtr<IPCB_LayerObject> obj;
    OleCheck(stack->GetLayerObject(layer, obj.put()));
    auto mech = Supports<IPCB_MechanicalLayer>(obj);
    int32_t on = 0;
    if (mech) OleCheck(mech->GetMechanicalLayerEnabled(&on));
    return on != 0;
  }
  // Reads visibility from the board, converting the legacy layer number to a layer id first.
  static bool Shown(const IPtr<IPCB_Library>& lib, uint8_t layer) {
    IPtr<IPCB_Board> board;
    OleCheck(lib->GetBoard(board.put()));
    int32_t v = 0;
    OleCheck(board->GetLayerVisible(LegacyLayerToLayerId(layer), &v));
    return v != 0;
  }
  // A saved library file holding the default component and one drawn component "KEEP".
  std::string MakeExistingFile(const std::string& name) {
    // A newly opened path already holds PCBComponent_1. KEEP is added with one track on layer 33
    // inside a Begin/End bracket, then the document is saved and closed, so the generator must
    // load the file from disk.
    const std::string path = (Dir / name).string();
    auto doc = Open(path);
    auto lib = Library(path);
    auto server = GetPCBServer();
    auto keep = NewLibraryComponent(lib, "KEEP");
    BeginLibraryComponent();
    PlacePcbTrack(keep, 33, 0, 0, 1, 1, 0.2f);
    EndLibraryComponent();
    OleCheck(Client()->SaveDocument(doc.get()));
    OleCheck(Client()->CloseDocument(doc.get()));
    return path;
  }

  // Shared by every test and reset in TearDown.
  TFootprintGeneratorPtrOf<Gen> G;
};

// The requested "parts.lib" becomes parts.PcbLib. The AfterPads hook runs once the pads exist, so
// it proves layers 69 and 71 are enabled and shown before any outline is drawn.
TEST_F(LibraryTest, NewLibraryHoldsOnlyTheFootprint) {
  const std::string asked = (Dir / "parts.lib").string();
  const std::string path = (Dir / "parts.PcbLib").string();
  bool layersReadyBeforeDrawing = false;
  G->AfterPads = [&](const IPtr<IPCB_LibComponent>&) {
    auto lib = Library(path);
    layersReadyBeforeDrawing = MechanicalEnabled(lib, 69) && MechanicalEnabled(lib, 71) && Shown(lib, 69) &&
                               Shown(lib, 71);
  };
  G->CreateInNewLibrary(asked);
  auto lib = Library(path);
  ASSERT_TRUE(lib);
  EXPECT_EQ(Names(lib), std::vector<std::string>{"TEST4-N"});
  EXPECT_TRUE(layersReadyBeforeDrawing);
  // 4 pads, 4 silkscreen edges, 4 courtyard edges and a cross, 4 assembly edges, 1 body.
  EXPECT_EQ(PrimitiveCount(lib, "TEST4-N"), 4 + 4 + 4 + 2 + 4 + 1);

  // SaveOnDestroy is off, so the test saves the document itself before reading the file back as
  // JSON.
  IPtr<IServerDocument> doc;
  OleCheck(Client()->GetDocumentByPath(path, doc.put()));
  ASSERT_TRUE(doc);
  OleCheck(Client()->SaveDocument(doc.get()));
  std::ifstream in(path);
  auto j = nlohmann::json::parse(in);
  ASSERT_EQ(j["components"].size(), 1u);
  const auto& c = j["components"][0];
  EXPECT_EQ(c["name"], "TEST4-N");
  EXPECT_EQ(c["description"], "Test package, IPC Medium Density");
  EXPECT_EQ(c["height"], 590551);  // 1.5 mm
  // Board units are 1/10000 mil: 1 mm / 0.0254 * 10000 = 393700.8 rounds to 393701, and -0.5 mm
  // gives -196850. Likewise 787402 below is 2 mm.
  EXPECT_EQ(c["referencePoint"][0], 393701);
  EXPECT_EQ(c["referencePoint"][1], -196850);
  EXPECT_EQ(c["primitives"][0]["kind"], "pad");
  EXPECT_EQ(c["primitives"][0]["name"], "1");
  EXPECT_EQ(c["primitives"][0]["rotation"], 90.0);
  EXPECT_EQ(c["primitives"][2]["x"], 787402);
  auto enabled = j["mechanicalLayers"]["enabled"].get<std::vector<int>>();
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), 13), enabled.end());
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), 15), enabled.end());
  // Only the renamed file exists; the requested name is never written.
  EXPECT_FALSE(std::filesystem::exists(asked));
}

// A name with no extension gets .PcbLib appended.
TEST_F(LibraryTest, NewLibraryNameWithoutExtensionGetsIt) {
  G->CreateInNewLibrary((Dir / "plain").string());
  EXPECT_TRUE(Library((Dir / "plain.PcbLib").string()));
}

// Backslashes split folders, so "sub\typed.txt" becomes sub/typed.PcbLib. Adding to it again
// appends a second TEST4-N instead of replacing the first, so duplicate names are allowed.
TEST_F(LibraryTest, BackslashesSeparateFolders) {
  std::filesystem::create_directories(Dir / "sub");
  G->CreateInNewLibrary((Dir / "sub").string() + "\\typed.txt");
  EXPECT_EQ(Names(Library((Dir / "sub" / "typed.PcbLib").string())), std::vector<std::string>{"TEST4-N"});
  G->CreateInExistingLibrary((Dir / "sub").string() + "\\typed.PcbLib");
  EXPECT_EQ(Names(Library((Dir / "sub" / "typed.PcbLib").string())), (std::vector<std::string>{"TEST4-N", "TEST4-N"}));
}

// New components go at the end, after both the default and KEEP.
TEST_F(LibraryTest, ExistingLibraryKeepsEveryComponent) {
  const std::string path = MakeExistingFile("old.PcbLib");
  G->CreateInExistingLibrary(path);
  auto lib = Library(path);
  ASSERT_TRUE(lib);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"PCBComponent_1", "KEEP", "TEST4-N"}));
}

// Asking for a new library over a file that exists appends to it instead of overwriting it.
TEST_F(LibraryTest, NewLibraryOverAnExistingFileIsTreatedAsExisting) {
  const std::string path = MakeExistingFile("again.PcbLib");
  G->CreateInNewLibrary(path);
  EXPECT_EQ(Names(Library(path)), (std::vector<std::string>{"PCBComponent_1", "KEEP", "TEST4-N"}));
}

// ShowDocument makes this library the focused one. Its untouched default component is removed,
// leaving only the footprint.
TEST_F(LibraryTest, FocusedFreshLibraryEndsWithOnlyTheFootprint) {
  const std::string path = (Dir / "focused.PcbLib").string();
  auto doc = Open(path);
  OleCheck(Client()->ShowDocument(doc.get()));
  G->CreateInCurrentLibrary();
  EXPECT_EQ(Names(Library(path)), std::vector<std::string>{"TEST4-N"});
}

// A default component that has drawn content is kept, even when the new footprint takes the same
// name.
TEST_F(LibraryTest, FocusedLibraryKeepsADrawnDefaultAndTheNewComponent) {
  const std::string path = (Dir / "focused2.PcbLib").string();
  auto doc = Open(path);
  OleCheck(Client()->ShowDocument(doc.get()));
  auto lib = Library(path);
  // The user drew into the default component.
  IPtr<IPCB_LibComponent> def;
  OleCheck(lib->GetComponentByName("PCBComponent_1", def.put()));
  ASSERT_TRUE(def);
  OleCheck(lib->RegisterComponentBegin(def.get(), nullptr));
  PlacePcbTrack(def, 33, 0, 0, 1, 0, 0.2f);
  OleCheck(lib->RegisterComponentEnd(def.get()));
  // And the generated footprint carries the same name.
  G->SetFootprintName("PCBComponent_1");
  G->CreateInCurrentLibrary();
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"PCBComponent_1", "PCBComponent_1"}));
}

// Only the empty default is removed. The remaining component has primitives, so it is the
// generated one.
TEST_F(LibraryTest, GeneratedDefaultNameRemovesOnlyTheEmptyDefault) {
  const std::string path = (Dir / "focused3.PcbLib").string();
  auto doc = Open(path);
  OleCheck(Client()->ShowDocument(doc.get()));
  G->SetFootprintName("PCBComponent_1");
  G->CreateInCurrentLibrary();
  auto lib = Library(path);
  EXPECT_EQ(Names(lib), std::vector<std::string>{"PCBComponent_1"});
  EXPECT_GT(PrimitiveCount(lib, "PCBComponent_1"), 0);
}

// No library is open here, and the call returns without raising.
TEST_F(LibraryTest, NoFocusedLibraryCreatesNothing) {
  EXPECT_NO_THROW(G->CreateInCurrentLibrary());
}

// The exception thrown from AfterPads reaches the caller. The partly drawn component is removed,
// and the second build shows the library is left usable.
TEST_F(LibraryTest, FailedBuildLeavesNoComponentAndRaises) {
  const std::string path = MakeExistingFile("fail.PcbLib");
  G->AfterPads = [](const IPtr<IPCB_LibComponent>&) { throw std::runtime_error("drawing failed"); };
  EXPECT_THROW(G->CreateInExistingLibrary(path), std::runtime_error);
  auto lib = Library(path);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"PCBComponent_1", "KEEP"}));
  // The bracket is closed: the next build works normally.
  G->AfterPads = nullptr;
  G->CreateInExistingLibrary(path);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"PCBComponent_1", "KEEP", "TEST4-N"}));
}

// 6000 mm / 0.0254 * 10000 is about 2.36e9 board units, above the int32 maximum 2147483647. The
// build raises instead of wrapping and adds no component.
TEST_F(LibraryTest, CoordinatesBeyondTheBoardRaiseInsteadOfWrapping) {
  const std::string path = MakeExistingFile("range.PcbLib");
  G->PackageDef().BodyWidth = 6000;  // mm: beyond the 32-bit board range
  EXPECT_THROW(G->CreateInExistingLibrary(path), ECoordRangeError);
  EXPECT_EQ(Names(Library(path)), (std::vector<std::string>{"PCBComponent_1", "KEEP"}));
}

// This generator gets a painter, so RefreshPreview builds a scratch component. Three refreshes
// leave the library's names unchanged.
TEST_F(LibraryTest, PreviewAddsNothingAndAlwaysDestroysItsScratchComponent) {
  auto painter = Supports<IExternalForm>(PcbApiCreatePainter());
  ASSERT_TRUE(painter);
  auto g = TFootprintGenerator::CreateGenerator<Gen>("TEST", painter, nullptr);
  g->SaveOnDestroy = false;
  const std::string path = MakeExistingFile("preview.PcbLib");
  auto doc = Open(path);
  OleCheck(Client()->ShowDocument(doc.get()));
  auto lib = Library(path);
  const auto before = Names(lib);
  for (int i = 0; i < 3; ++i) g->RefreshPreview();
  EXPECT_EQ(Names(lib), before);

  // The hook captures the scratch component's handle, then fails. Exporting by that handle must
  // then raise, which shows the scratch component was destroyed on the failure path too.
  HandleValue scratch = 0;
  g->AfterPads = [&](const IPtr<IPCB_LibComponent>& c) {
    OleCheck(c->GetObjectHandle(&scratch));
    throw std::runtime_error("preview failed");
  };
  EXPECT_THROW(g->RefreshPreview(), std::runtime_error);
  ASSERT_NE(scratch, 0);
  // The scratch component is gone: the editor no longer knows its handle.
  EXPECT_THROW(PcbApiExportToPainterByHandle(painter.get(), scratch), EOleError);
  EXPECT_EQ(Names(lib), before);
  g->AfterPads = nullptr;
  EXPECT_NO_THROW(g->RefreshPreview());
}

// Without a painter the preview returns without drawing or raising.
TEST_F(LibraryTest, PreviewWithoutPainterDoesNothing) {
  EXPECT_NO_THROW(G->RefreshPreview());
}

// Creating a painter binds the flat API. A null painter with handle 0 gets a failing status, and
// that status surfaces as EOleError.
TEST_F(LibraryTest, FlatApiBindsOnceTheEditorIsLoaded) {
  EXPECT_TRUE(PcbApiCreatePainter());
  EXPECT_TRUE(PcbApiIsBound());
  EXPECT_THROW(PcbApiExportToPainterByHandle(nullptr, 0), EOleError);  // a failing status raises
}

}  // namespace
