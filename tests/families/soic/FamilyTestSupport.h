// Test support of the family tests: a host client whose only service is an in-memory
// options store, and a canvas that records what a family draws.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FamilyTemplate.h"
#include "RT_ClientServerInterface.h"
#include "hostapi/Client.h"

namespace familytest {

// Interfaces living on the test's stack: counting is not needed.
template <class I>
class StackObject : public I {
 public:
  // Fixed counts are returned and Release never frees, so the owner on the stack, or the
  // containing object, controls the lifetime.
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  // Answers only for the base IInterface IID and I's own IID. A null out-pointer gives E_POINTER;
  // any other IID clears *obj and gives E_NOINTERFACE.
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid != IInterface::IID && iid != I::IID) return E_NOINTERFACE;
    *obj = static_cast<I*>(this);
    return S_OK;
  }
};

using TStore = std::map<std::pair<std::string, std::string>, std::string>;

// Reads the TStore shared with MemoryWriter by (section, key) pair. A key that is absent yields
// the caller's default, and every read returns S_OK.
class MemoryReader final : public StackObject<IOptionsReader> {
 public:
  explicit MemoryReader(TStore& s) : s_(s) {}
  // Returns a pointer into the map, or null when the pair is not stored. The pointer stays valid
  // until that entry is erased.
  const std::string* Find(const std::string& Sec, const std::string& Key) {
    auto it = s_.find({Sec, Key});
    return it == s_.end() ? nullptr : &it->second;
  }
  // atoi turns a stored "-1" into -1 and "0" into 0; text that is not a number reads as 0, not as
  // the default.
  HRESULT ReadBoolean(const std::string& Sec, const std::string& Key, int32_t Def, int32_t* V) override {
    auto p = Find(Sec, Key);
    *V = p ? std::atoi(p->c_str()) : Def;
    return S_OK;
  }
  // strtod parses the whole stored text. An entry such as "1e200" loads as that huge double, which
  // later checks must refuse.
  HRESULT ReadDouble(const std::string& Sec, const std::string& Key, double Def, double* V) override {
    auto p = Find(Sec, Key);
    *V = p ? std::strtod(p->c_str(), nullptr) : Def;
    return S_OK;
  }
  // Parses as a long in base 10 and narrows to int32_t, so "2000000000" still fits.
  HRESULT ReadInteger(const std::string& Sec, const std::string& Key, int32_t Def, int32_t* V) override {
    auto p = Find(Sec, Key);
    *V = p ? static_cast<int32_t>(std::strtol(p->c_str(), nullptr, 10)) : Def;
    return S_OK;
  }
  HRESULT ReadString(const std::string& Sec, const std::string& Key, const std::string& Def,
                     std::string* V) override {
    auto p = Find(Sec, Key);
    *V = p ? *p : Def;
    return S_OK;
  }

 private:
  TStore& s_;
};

// Writes into the same map as the reader, replacing any earlier value of the pair.
class MemoryWriter final : public StackObject<IOptionsWriter> {
 public:
  explicit MemoryWriter(TStore& s) : s_(s) {}
  // Stores the integer as decimal text, so a true passed as -1 is stored as "-1".
  HRESULT WriteBoolean(const std::string& Sec, const std::string& Key, int32_t V) override {
    s_[{Sec, Key}] = std::to_string(V);
    return S_OK;
  }
  // 17 significant digits are enough for strtod to rebuild the exact double, which the
  // save-then-load tests rely on.
  HRESULT WriteDouble(const std::string& Sec, const std::string& Key, double V) override {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", V);
    s_[{Sec, Key}] = buf;
    return S_OK;
  }
  HRESULT WriteInteger(const std::string& Sec, const std::string& Key, int32_t V) override {
    s_[{Sec, Key}] = std::to_string(V);
    return S_OK;
  }
  HRESULT WriteString(const std::string& Sec, const std::string& Key, const std::string& V) override {
    s_[{Sec, Key}] = V;
    return S_OK;
  }

 private:
  TStore& s_;
};

// Owns the store and hands out a reader and a writer that both refer to it, so anything written is
// visible to the next read.
class MemoryOptions final : public StackObject<IOptionsManager> {
 public:
  TStore Store;
  // Only the name "Patternsmith" gets a reader. Any other name gets null, still with S_OK; the
  // third argument is ignored.
  HRESULT GetOptionsReader(const std::string& Name, const char*, IOptionsReader** R) override {
    *R = Name == "Patternsmith" ? &reader_ : nullptr;
    return S_OK;
  }
  HRESULT GetOptionsWriter(const std::string& Name, IOptionsWriter** W) override {
    *W = Name == "Patternsmith" ? &writer_ : nullptr;
    return S_OK;
  }
  // Reports whether anything at all is stored, whatever name is asked about.
  HRESULT OptionsExist(const std::string&, const char*, int32_t* E) override {
    *E = !Store.empty();
    return S_OK;
  }

 private:
  // Declared after Store, so Store is constructed before these members bind to it.
  MemoryReader reader_{Store};
  MemoryWriter writer_{Store};
};

// A host client whose options manager works. Server module lookup gives null, the interactive flag
// is 0, and every other request fails with E_FAIL.
class OptionsClient final : public StackObject<IClient> {
 public:
  MemoryOptions Options;
  HRESULT GetOptionsManager(IOptionsManager** M) override {
    *M = &Options;
    return S_OK;
  }
  HRESULT GetServerModuleByName(const std::string&, IServerModule** S) override {
    *S = nullptr;
    return S_OK;
  }
  HRESULT GetInteractive(int32_t* I) override {
    *I = 0;
    return S_OK;
  }
  HRESULT CloseDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT GetApplicationHandle(HandleValue*) override { return E_FAIL; }
  HRESULT GetServerModuleCount(int32_t*) override { return E_FAIL; }
  HRESULT GetCurrentView(IServerView**) override { return E_FAIL; }
  HRESULT GetDocumentByPath(const std::string&, IServerDocument**) override { return E_FAIL; }
  HRESULT GetMainWindowHandle(HandleValue*) override { return E_FAIL; }
  HRESULT GetShellServices(IShellServices**) override { return E_FAIL; }
  HRESULT GetServerModule(int32_t, IServerModule**) override { return E_FAIL; }
  HRESULT GetImmediateDestroy(int32_t*) override { return E_FAIL; }
  HRESULT OpenDocument(const std::string&, const std::string&, IServerDocument**) override { return E_FAIL; }
  HRESULT StartServer(const std::string&, int32_t*) override { return E_FAIL; }
  HRESULT ShowDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT SaveDocument(IServerDocument*) override { return E_FAIL; }
  HRESULT GetContextHelpFile(const std::string&, std::string*) override { return E_FAIL; }
  HRESULT GetUIFont(int32_t, UIFontInfo*) override { return E_FAIL; }
  HRESULT GetNavigationSystem(INavigationSystem**) override { return E_FAIL; }
};

// Holds the client for the length of a test.
class ClientScope {
 public:
  // Installs the client through SetClient and clears it with null on destruction. The client must
  // therefore be declared before the scope so that it outlives it.
  explicit ClientScope(IClient* C) { SetClient(C); }
  ~ClientScope() { SetClient(nullptr); }
};

// One record per canvas call. Fields the drawn kind does not use stay at zero.
struct Drawn {
  std::string Kind;  // pad, via, track, rect, cross, arc, body, polyline, text, region, fill
  uint8_t Layer = 0;
  float X = 0, Y = 0, X2 = 0, Y2 = 0;  // position, or the two ends / corners
  float SizeX = 0, SizeY = 0, Rotation = 0, Width = 0, Radius = 0, Hole = 0;
  uint8_t Shape = 0;
  std::string Name;
  std::vector<TFloatPoint> Points;
  float Standoff = 0, Overall = 0;
};

class RecordingCanvas final : public TFootprintCanvas {
 public:
  std::vector<Drawn> Items;
  // At fills X, Y, X2 and Y2 in that order, and coordinates not given stay 0. For example, {X, Y}
  // leaves X2 and Y2 at 0.
  static Drawn Make(const char* Kind, uint8_t Layer, std::initializer_list<float> At) {
    Drawn d;
    d.Kind = Kind;
    d.Layer = Layer;
    float* slots[] = {&d.X, &d.Y, &d.X2, &d.Y2};
    size_t i = 0;
    for (float v : At) *slots[i++] = v;
    return d;
  }
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override {
    Drawn d = Make("pad", Layer, {X, Y});
    d.SizeX = SizeX, d.SizeY = SizeY, d.Rotation = Rotation, d.Shape = Shape, d.Name = Name, d.Hole = HoleSize;
    Items.push_back(d);
  }
  // The two leading flags are not recorded; tests check only position, size, layer and hole.
  void Via(uint8_t, uint8_t, float X, float Y, float Size, uint8_t Layer, float HoleSize) override {
    Drawn d = Make("via", Layer, {X, Y});
    d.SizeX = Size, d.Hole = HoleSize;
    Items.push_back(d);
  }
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Drawn d = Make("track", Layer, {X1, Y1, X2, Y2});
    d.Width = Width;
    Items.push_back(d);
  }
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override {
    Drawn d = Make("rect", Layer, {X1, Y1, X2, Y2});
    d.Width = Width;
    Items.push_back(d);
  }
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override {
    Drawn d = Make("cross", Layer, {X, Y});
    d.SizeX = Size, d.Width = Width;
    Items.push_back(d);
  }
  // The start and end angles are dropped, so arcs are compared by centre, radius and width only.
  void Arc(uint8_t Layer, float CX, float CY, float Radius, float, float, float Width) override {
    Drawn d = Make("arc", Layer, {CX, CY});
    d.Radius = Radius, d.Width = Width;
    Items.push_back(d);
  }
  // The side argument is dropped; the points, standoff, overall height and layer are kept.
  void Body(std::span<const TFloatPoint> Points, float Standoff, float Overall, uint8_t, uint8_t Layer) override {
    Drawn d = Make("body", Layer, {});
    d.Points.assign(Points.begin(), Points.end());
    d.Standoff = Standoff, d.Overall = Overall;
    Items.push_back(d);
  }
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override {
    Drawn d = Make("polyline", Layer, {});
    d.Points.assign(Points.begin(), Points.end());
    d.Width = Width;
    Items.push_back(d);
  }
  // The text goes into Name and the height into SizeY, because Drawn has no dedicated text fields.
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override {
    Drawn d = Make("text", Layer, {X, Y});
    d.Name = Text, d.Width = Width, d.SizeY = Height;
    Items.push_back(d);
  }
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override {
    Drawn d = Make("region", Layer, {});
    d.Points.assign(Points.begin(), Points.end());
    Items.push_back(d);
  }
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override {
    Items.push_back(Make("fill", Layer, {X1, Y1, X2, Y2}));
  }
  // Returns copies in drawing order, so index 0 is the first item of that kind drawn.
  std::vector<Drawn> Of(const std::string& Kind) const {
    std::vector<Drawn> r;
    for (const auto& d : Items)
      if (d.Kind == Kind) r.push_back(d);
    return r;
  }
  // Returns the first pad with that name. The pointer refers into Items and stays usable only
  // while the canvas is not drawn on again.
  const Drawn* PadNamed(const std::string& Name) const {
    for (const auto& d : Items)
      if (d.Kind == "pad" && d.Name == Name) return &d;
    return nullptr;
  }
};

}  // namespace familytest
