// Saving and loading library files: exact text, refusal of special files, the size and count
// caps shared by reader and writer, the file mode, footprints written out ahead of saving, and a
// save killed at every step.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "hostapi/Quoting.h"
#include "PcbFile.h"
#include "PcbTestSupport.h"

using namespace pcbeditor;

extern "C" HRESULT PcbEditor_StreamLibraryComponents(IInterface* Library);

// The save's system calls, seen by the editor through these definitions: a forked child counts
// them and kills itself at a chosen one.
namespace {
std::atomic<int> g_killAt{0};
std::atomic<int> g_steps{0};
void Step() {
  if (g_killAt > 0 && ++g_steps == g_killAt) raise(SIGKILL);
}
template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  ssize_t r = real(fd, buf, n);
  Step();
  return r;
}
extern "C" int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  int r = real(fd);
  Step();
  return r;
}
extern "C" int fchmod(int fd, mode_t mode) {
  static auto real = Real<int (*)(int, mode_t)>("fchmod");
  int r = real(fd, mode);
  Step();
  return r;
}
extern "C" int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  int r = real(from, to);
  Step();
  return r;
}

namespace {

class LibraryFileTest : public PcbEditorTest {
 protected:
  // A component with Pads pads, registered in Lib.
  IPtr<IPCB_LibComponent> AddComponent(IPCB_Library* lib, const std::string& name, int pads) {
    auto comp = NewComponent(name);
    OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
    for (int i = 0; i < pads; ++i) {
      auto pad = Create<IPCB_Pad>(2);
      OleCheck(pad->SetName(std::to_string(i + 1)));
      OleCheck(pad->SetX(i * 1000));
      OleCheck(pad->SetRotation(i % 4 * 90.0));
      OleCheck(comp->AddPrimitive(pad.get()));
    }
    OleCheck(lib->RegisterComponentEnd(comp.get()));
    OleCheck(lib->SetReferencePoint(pads, -pads));
    return comp;
  }
  void RemoveDefault(IPCB_Library* lib) {
    IPtr<IPCB_LibComponent> first;
    OleCheck(lib->GetComponentByName("PCBComponent_1", first.put()));
    ASSERT_TRUE(first);
    OleCheck(lib->RemoveComponent(first.get()));
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> r;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
      if (e.path().filename().string().rfind(".ps-", 0) == 0) r.push_back(e.path().string());
    return r;
  }
};

TEST(PcbLibraryText, NumbersAndTextsAreWrittenAsTheyReadBack) {
  struct Case {
    double angle;
    const char* text;
  };
  const Case numbers[] = {{0.0, "0.0"},       {-0.0, "-0.0"},     {90.0, "90.0"},       {0.1, "0.1"},
                          {270.25, "270.25"}, {1e20, "1e+20"},    {1e-7, "1e-07"},      {123456789012345678.0, "1.2345678901234568e+17"},
                          {1.0 / 3, "0.3333333333333333"}, {std::numeric_limits<double>::infinity(), "null"}};
  const std::pair<std::string, std::string> texts[] = {
      {"plain", "\"plain\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"tab\tnl\n\x01", "\"tab\\tnl\\n\\u0001\""},
      {"\xC3\x9C", "\"\xC3\x9C\""},
      {"bad\xFF", "\"bad\xEF\xBF\xBD\""},
      {"\x7F", "\"\x7F\""},
  };
  for (const Case& c : numbers) {
    LibraryData lib;
    ComponentData comp;
    PrimitiveData arc;
    arc.kind = PrimKind::Arc;
    arc.startAngle = c.angle;
    comp.primitives.push_back(arc);
    lib.components.push_back(comp);
    std::string text = SerializeLibrary(lib);
    EXPECT_NE(text.find(std::string("\"startAngle\":") + c.text + ","), std::string::npos) << c.text << "\n" << text;
    if (std::isfinite(c.angle)) {
      EXPECT_EQ(ParseLibrary(text), lib) << c.text;
    }
  }
  for (const auto& [value, written] : texts) {
    LibraryData lib;
    ComponentData comp;
    comp.name = value;
    lib.components.push_back(comp);
    std::string text = SerializeLibrary(lib);
    EXPECT_NE(text.find("\"name\": " + written + ","), std::string::npos) << written << "\n" << text;
  }
  // The layout itself: header lines, one component, one primitive per line.
  LibraryData lib;
  lib.mechanicalEnabled = {13};
  lib.mechanicalShown = {69};
  ComponentData comp;
  comp.name = "C";
  comp.referencePoint = Point{1, -2};
  PrimitiveData fill;
  fill.kind = PrimKind::Fill;
  fill.layer = 1;
  comp.primitives = {fill, fill};
  lib.components = {comp};
  EXPECT_EQ(SerializeLibrary(lib),
            "{\"format\": \"pcblib\", \"version\": 1,\n \"origin\": [0,0],\n"
            " \"mechanicalLayers\": {\"enabled\":[13],\"shown\":[69]},\n \"components\": [\n"
            "  {\"name\": \"C\", \"description\": \"\", \"height\": 0,\n   \"referencePoint\": [1,-2],\n"
            "   \"primitives\": [\n    {\"kind\":\"fill\",\"layer\":1,\"x1\":0,\"y1\":0,\"x2\":0,\"y2\":0},\n"
            "    {\"kind\":\"fill\",\"layer\":1,\"x1\":0,\"y1\":0,\"x2\":0,\"y2\":0}\n   ]}\n ]\n}\n");
}

// Integers are written by the editor's own digit loop: every length, both signs and the ends of
// the coordinate range must come out as the standard library writes them.
TEST(PcbLibraryText, IntegersAreWrittenAsTheStandardLibraryWritesThem) {
  std::vector<int64_t> values = {0, std::numeric_limits<Coord>::min(), std::numeric_limits<Coord>::max(),
                                 std::numeric_limits<Coord>::min() + 1, std::numeric_limits<Coord>::max() - 1};
  for (int64_t p = 1; p <= 1000000000; p *= 10)
    for (int64_t v : {p - 1, p, p + 1, 2 * p - 1, 2 * p, 5 * p}) {
      values.push_back(v);
      values.push_back(-v);
    }
  for (int64_t v = -100000; v <= 100000; v += 7) values.push_back(v);
  for (int64_t v : values) {
    if (v < std::numeric_limits<Coord>::min() || v > std::numeric_limits<Coord>::max()) continue;
    PrimitiveData track;
    track.kind = PrimKind::Track;
    track.x1 = Coord(v);
    track.y2 = Coord(-v > std::numeric_limits<Coord>::max() ? v : -v);
    std::string text;
    AppendPrimitiveText(text, track);
    const std::string want = "\"x1\":" + std::to_string(track.x1) + ",\"y1\":0,\"x2\":0,\"y2\":" +
                             std::to_string(track.y2) + ",";
    ASSERT_NE(text.find(want), std::string::npos) << want << " " << text;
  }
}

// Whole numbers take a shorter road than other numbers: the text must be the JSON library's own,
// at the edges of that road and across it, for angles and rotations alike.
TEST(PcbLibraryText, WholeNumbersAreWrittenAsTheJsonLibraryWritesThem) {
  std::vector<double> values = {0.0, -0.0, 1e6, -1e6, 1e6 + 1, -1e6 - 1, 999999.5, -999999.5, 1e6 + 0.5,
                                2147483647.0, -2147483648.0, 2147483648.0, 4294967296.0, 1e15, 1e16, 0.5,
                                -0.5, 359.99999999999994, 360.00000000000006, 1e-300, -1e-300,
                                std::numeric_limits<double>::denorm_min(), std::nextafter(90.0, 0.0),
                                std::nextafter(90.0, 1000.0)};
  for (int v = -2000; v <= 2000; ++v) values.push_back(v);
  for (int v = 2001; v <= 1100000; v += 997) {
    values.push_back(v);
    values.push_back(-v);
  }
  for (double v : values) {
    PrimitiveData pad;
    pad.kind = PrimKind::Pad;
    pad.rotation = v;
    PrimitiveData arc;
    arc.kind = PrimKind::Arc;
    arc.startAngle = v;
    arc.endAngle = -v;
    const std::string want = nlohmann::json(v).dump(), wantNeg = nlohmann::json(-v).dump();
    std::string text;
    AppendPrimitiveText(text, pad);
    ASSERT_NE(text.find("\"rotation\":" + want + ","), std::string::npos) << want << " " << text;
    text.clear();
    AppendPrimitiveText(text, arc);
    ASSERT_NE(text.find("\"startAngle\":" + want + ",\"endAngle\":" + wantNeg + ","), std::string::npos)
        << want << " " << text;
  }
}

TEST_F(LibraryFileTest, SpecialFilesAreRefusedWithoutWaiting) {
  alarm(20);  // a reader that waits on the pipe ends the test program
  std::string fifo = Path("pipe.PcbLib");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  try {
    LoadLibraryFile(fifo);
    ADD_FAILURE() << "a pipe was read as a library";
  } catch (const PcbError& e) {
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(fifo), std::string::npos) << e.what();
  }
  IPtr<IServerDocument> doc;
  EXPECT_EQ(module->CreateDocument("PCBLIB", fifo, doc.put()), E_UNEXPECTED);
  EXPECT_NE(LastError().find("not a regular file"), std::string::npos) << LastError();
  try {
    LoadLibraryFile(dir.string());
    ADD_FAILURE() << "a folder was read as a library";
  } catch (const PcbError& e) {
    EXPECT_NE(std::string(e.what()).find("it is a folder"), std::string::npos) << e.what();
  }
  alarm(0);
}

TEST_F(LibraryFileTest, SaveKeepsTheModeAndRefusesWhatCouldNotBeReadBack) {
  std::string path = Path("kept.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  AddComponent(lib.get(), "A", 3);
  OleCheck(doc->DoFileSave("PCBLIB"));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  AddComponent(lib.get(), "B", 3);
  OleCheck(doc->DoFileSave("PCBLIB"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  const std::string saved = ReadFile(path);

  // A read-only library is how a user protects it: refused by name, for root too, left as it was.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  auto refused = AddComponent(lib.get(), "R", 3);
  EXPECT_EQ(doc->DoFileSave("PCBLIB"), E_UNEXPECTED);
  EXPECT_NE(LastError().find("\"" + path + "\" is refused as a target: it is read-only (mode 0444)"), std::string::npos)
      << LastError();
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  OleCheck(lib->RemoveComponent(refused.get()));

  // Beyond the size cap: refused before the file is touched, in words, nothing left behind.
  setenv("PS_PCBLIB_MAX_BYTES", std::to_string(saved.size() + 10).c_str(), 1);
  AddComponent(lib.get(), "C", 3);
  EXPECT_EQ(doc->DoFileSave("PCBLIB"), E_UNEXPECTED);
  EXPECT_NE(LastError().find("larger than"), std::string::npos) << LastError();
  EXPECT_NE(LastError().find(path), std::string::npos) << LastError();
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  // The reader holds the same cap.
  setenv("PS_PCBLIB_MAX_BYTES", std::to_string(saved.size() - 1).c_str(), 1);
  EXPECT_THROW(LoadLibraryFile(path), PcbError);
  unsetenv("PS_PCBLIB_MAX_BYTES");
  EXPECT_EQ(LoadLibraryFile(path).components.size(), 3u);

  // The longest legal name: the temporary name beside it is short whatever the name.
  std::string longest = Path(std::string(255 - 7, 'L') + ".PcbLib");
  auto longDoc = Open(longest);
  EXPECT_EQ(longDoc->DoFileSave("PCBLIB"), S_OK) << LastError();
  EXPECT_TRUE(std::filesystem::exists(longest));

  // A folder that cannot be written to: the reason in words.
  std::filesystem::create_directories(dir / "ro");
  std::string locked = (dir / "ro" / "x.PcbLib").string();
  auto roDoc = Open(locked);
  ASSERT_EQ(chmod((dir / "ro").c_str(), 0555), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(roDoc->DoFileSave("PCBLIB"), E_UNEXPECTED);
    EXPECT_NE(LastError().find(std::strerror(EACCES)), std::string::npos) << LastError();
  }
  chmod((dir / "ro").c_str(), 0755);
}

TEST_F(LibraryFileTest, TheDefaultComponentDoesNotCountAgainstTheLimit) {
  // A quote in the name: the refusal quotes the path as every message does.
  std::string path = Path("full \"A\".PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  for (size_t i = 0; i < kMaxComponents; ++i) {
    auto comp = NewComponent("F" + std::to_string(i));
    ASSERT_EQ(lib->RegisterComponentBegin(comp.get(), nullptr), S_OK) << i << ": " << LastError();
    OleCheck(lib->RegisterComponentEnd(comp.get()));
  }
  auto extra = NewComponent("one too many");
  EXPECT_EQ(lib->RegisterComponentBegin(extra.get(), nullptr), E_UNEXPECTED);
  EXPECT_NE(LastError().find("is full: a library holds at most 100000 components"), std::string::npos) << LastError();
  // With the default component still in it, the file could not be read back: refused.
  EXPECT_EQ(doc->DoFileSave("PCBLIB"), E_UNEXPECTED);
  EXPECT_NE(LastError().find("Cannot save library " + hostapi::QuotedPath(path) + ": it holds 100001 components"),
            std::string::npos)
      << LastError();
  EXPECT_FALSE(std::filesystem::exists(path));
  RemoveDefault(lib.get());
  OleCheck(doc->DoFileSave("PCBLIB"));
  EXPECT_EQ(LoadLibraryFile(path).components.size(), kMaxComponents);
}

TEST_F(LibraryFileTest, ComponentsWrittenOutAheadSaveTheSameBytes) {
  auto build = [&](const std::string& path, bool stream) {
    auto doc = Open(path);
    auto lib = Library(path);
    RemoveDefault(lib.get());
    if (stream) OleCheck(PcbEditor_StreamLibraryComponents(lib.get()));
    for (int i = 0; i < 50; ++i) AddComponent(lib.get(), "S" + std::to_string(i), 1 + i % 7);
    int32_t n = 0;
    OleCheck(lib->GetComponentCount(&n));
    EXPECT_EQ(n, 50);
    IPtr<IPCB_LibComponent> c;
    if (stream) {
      EXPECT_EQ(lib->GetComponent(0, c.put()), E_UNEXPECTED);
      EXPECT_NE(LastError().find("written out"), std::string::npos) << LastError();
    }
    EXPECT_EQ(lib->GetComponent(49, c.put()), S_OK) << "the last one stays";
    OleCheck(doc->DoFileSave("PCBLIB"));
    return ReadFile(path);
  };
  std::string held = build(Path("held.PcbLib"), false);
  std::string streamed = build(Path("streamed.PcbLib"), true);
  EXPECT_EQ(held, streamed);
  EXPECT_EQ(LoadLibraryFile(Path("streamed.PcbLib")).components.size(), 50u);
}

// A file of another tool's making: members this editor does not read at every level, and in
// every kind of primitive one (a fill's "width" is a track's member, not a fill's).
const char* const kForeignLibrary = R"({"format":"pcblib","version":1,"origin":[0,0],
 "mechanicalLayers":{"enabled":[13],"shown":[69],"colours":{"69":"#ff0"}},
 "junk":{"made by":"another tool","list":[1,2.5,"x",null,true]},
 "components":[
  {"name":"KEEP","description":"","height":0,"referencePoint":[0,0],"note":"hand-checked","primitives":[
   {"kind":"pad","layer":1,"x":0,"y":0,"rotation":0.0,"name":"1","holeSize":0,"shape":{"top":2,"mid":2,"bottom":2,"corner":25},
    "size":{"top":[1,1],"mid":[1,1],"bottom":[1,1],"unit":"mil"},"net":"GND"},
   {"kind":"via","layer":74,"x":0,"y":0,"size":1,"holeSize":1,"flags":[0,1],"tented":true},
   {"kind":"track","layer":33,"x1":0,"y1":0,"x2":1,"y2":1,"width":1,"style":"dashed"},
   {"kind":"arc","layer":33,"x":0,"y":0,"radius":1,"startAngle":0.0,"endAngle":90.0,"width":1,"tag":"arc"},
   {"kind":"text","layer":33,"x":0,"y":0,"text":"U1","width":1,"height":1,"font":{"name":"Sans","bold":false}},
   {"kind":"fill","layer":1,"x1":0,"y1":0,"x2":1,"y2":1,"width":7},
   {"kind":"region","layer":1,"regionKind":0,"outline":[[0,0],[1,1]],"holes":[]},
   {"kind":"body","layer":69,"standoffHeight":0,"overallHeight":1,"side":0,"regionKind":0,"outline":[[0,0],[1,1]],"model":"x.step"}]}
 ]})";

// Saving keeps what a file held, on both roads a save takes; the new footprint is added to it.
TEST_F(LibraryFileTest, MembersTheEditorDoesNotReadAreSavedBack) {
  for (bool stream : {false, true}) {
    SCOPED_TRACE(stream ? "written out ahead" : "held until saved");
    std::string path = Path(stream ? "streamed.PcbLib" : "held.PcbLib");
    WriteFile(path, kForeignLibrary);
    auto doc = Open(path);
    auto lib = Library(path);
    if (stream) OleCheck(PcbEditor_StreamLibraryComponents(lib.get()));
    AddComponent(lib.get(), "NEW", 2);
    OleCheck(doc->DoFileSave("PCBLIB"));
    const std::string saved = ReadFile(path);
    nlohmann::json was = nlohmann::json::parse(kForeignLibrary), is = nlohmann::json::parse(saved);
    ASSERT_EQ(is["components"].size(), 2u);
    EXPECT_EQ(is["components"][1]["name"], "NEW");
    is["components"].erase(1);
    EXPECT_EQ(is, was) << saved;
    // Read back, it saves the same bytes again.
    LibraryData back = LoadLibraryFile(path);
    EXPECT_EQ(SerializeLibrary(back), saved);
  }
}

// One component holds at most the cap: a file beyond it is refused naming the component
// (without reading on to its end), and the editor refuses a primitive beyond it.
TEST_F(LibraryFileTest, OneComponentHoldsAtMostItsCap) {
  const std::string fill = R"({"kind":"fill","layer":1,"x1":0,"y1":0,"x2":1,"y2":1})";
  std::string text = R"({"format":"pcblib","version":1,"origin":[0,0],"components":[)"
                     R"({"name":"RUNAWAY","description":"","height":0,"referencePoint":null,"primitives":[)";
  text.reserve(text.size() + (kMaxPrimitives + 1) * (fill.size() + 1) + 16);
  for (size_t i = 0; i <= kMaxPrimitives; ++i) (text += i ? "," : "") += fill;
  text += "]}]}";
  std::string path = Path("runaway.PcbLib");
  WriteFile(path, text);
  try {
    LoadLibraryFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const PcbError& e) {
    EXPECT_NE(std::string(e.what()).find("components[0] \"RUNAWAY\" holds more than 100000 primitives"), std::string::npos)
        << e.what();
  }

  std::string full = Path("full.PcbLib");
  auto doc = Open(full);
  auto lib = Library(full);
  RemoveDefault(lib.get());
  auto comp = NewComponent("FULL");
  OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
  for (size_t i = 0; i < kMaxPrimitives; ++i) OleCheck(comp->AddPrimitive(Create<IPCB_Fill>(6).get()));
  EXPECT_EQ(comp->AddPrimitive(Create<IPCB_Fill>(6).get()), E_UNEXPECTED);
  EXPECT_NE(LastError().find("The component \"FULL\" is full: a component holds at most 100000 primitives"),
            std::string::npos)
      << LastError();
  OleCheck(lib->RegisterComponentEnd(comp.get()));
  OleCheck(doc->DoFileSave("PCBLIB"));
  EXPECT_EQ(LoadLibraryFile(full).components.at(0).primitives.size(), kMaxPrimitives) << "the cap itself reads back";
}

TEST_F(LibraryFileTest, AStartEmptyDocumentReplacesTheFileOnlyWhenSaved) {
  std::string path = Path("old.PcbLib");
  const std::string old = R"({"format":"pcblib","version":1,"origin":[0,0],"components":[]})";
  WriteFile(path, old);
  IPtr<IServerDocument> doc;
  OleCheck(module->CreateDocumentEx("PCBLIB", path, eDocumentFlag_StartEmpty, doc.put()));
  auto lib = Library(path);
  EXPECT_EQ(Names(lib.get()), std::vector<std::string>{"PCBComponent_1"});
  EXPECT_EQ(ReadFile(path), old);
  OleCheck(doc->DoFileSave("PCBLIB"));
  EXPECT_EQ(LoadLibraryFile(path).components.size(), 1u);
}

// Each step of a save (every write, the sync, the mode, the rename) is a point where a crash
// may strike; the library path then holds the complete old or the complete new library.
TEST_F(LibraryFileTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewLibrary) {
  std::filesystem::create_directories(dir / "kill");
  std::string path = (dir / "kill" / "lib.PcbLib").string();
  const std::string old = R"({"format":"pcblib","version":1,"origin":[0,0],"components":[]})";
  WriteFile(path, old);
  auto doc = Open(path);
  auto lib = Library(path);
  for (int i = 0; i < 40; ++i) AddComponent(lib.get(), "K" + std::to_string(i), 400);  // several MiB
  std::string done;
  int killed = 0;
  for (int step = 1; step < 200 && done.empty(); ++step) {
    WriteFile(path, old);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      g_steps = 0;
      g_killAt = step;
      _exit(doc->DoFileSave("PCBLIB") == S_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::string now = ReadFile(path);
    if (WIFSIGNALED(status)) {
      ++killed;
      EXPECT_TRUE(now == old || LoadLibraryFile(path).components.size() == 40) << "step " << step;
      if (now != old) {
        EXPECT_GE(step, 3) << "the new library appeared before it was complete";
      }
    } else {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << step;
      done = now;
    }
  }
  ASSERT_FALSE(done.empty());
  EXPECT_GT(killed, 4);
  EXPECT_EQ(LoadLibraryFile(path).components.size(), 40u);
  // The killed saves' temporary files went with the next save into the folder.
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

}  // namespace
