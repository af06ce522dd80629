// The editor's objects: server module, library documents, libraries, boards, components, primitives.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

#include "PcbFile.h"
#include "hostapi/Quoting.h"
#include "PcbInternal.h"

namespace pcbeditor {

namespace {

// Private interface ids: they let the editor find its own object behind an interface
// pointer without trusting a cast. Asked for by ImplOf alone, they hand out the object without a
// reference (the caller's keeps it alive), which spares a pair of atomic counts each time.
constexpr GUID IID_PrimitiveImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x01}};
constexpr GUID IID_ComponentImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x02}};
constexpr GUID IID_ContourImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x03}};
constexpr GUID IID_DocumentImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x04}};
constexpr GUID IID_ModelImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x05}};

std::mutex g_errorLock;
std::string g_lastError;

// Shared reference count for every object in this file. It starts at 1, so whoever constructs an
// object holds the first reference (Attach and detach pass that reference on without adding one).
// The count is atomic, so exactly one Release sees zero and runs the virtual destructor through
// `delete this`.
class RefCounted {
 public:
  virtual ~RefCounted() = default;
  uint32_t AddRefImpl() { return ++refs_; }
  uint32_t ReleaseImpl() {
    // The decrement and its read are a single atomic step, so two racing Releases cannot both see
    // zero. Returning the local `n` after `delete this` touches no member.
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 private:
  std::atomic<uint32_t> refs_{1};
};

// Routes each interface's AddRef/Release to the single RefCounted count of the object, whichever
// interface base they are called through.
#define PCB_REFCOUNTED                                          \
  uint32_t AddRef() override { return AddRefImpl(); }           \
  uint32_t Release() override { return ReleaseImpl(); }

// Finds our own implementation object behind an interface pointer (no reference added: the
// private ids add none).
template <class Impl>
Impl* ImplOf(IInterface* obj, const GUID& iid) {
  // A null object, or one that does not answer the private id (an implementation from outside the
  // editor), yields null rather than an error. Callers turn that null into their own Refuse
  // message.
  if (!obj) return nullptr;
  void* out = nullptr;
  if (Failed(obj->QueryInterface(iid, &out)) || !out) return nullptr;
  return static_cast<Impl*>(out);
}

// Every refusal in this file goes through here as a PcbError. The interface methods throw it
// inside their Guard lambdas, and the field assignment after the check is then skipped.
[[noreturn]] void Refuse(const std::string& message) { throw PcbError(message); }

class ObjectBase;

// Object handles: ids from a table, never pointers. The table is one array with open
// addressing: no allocation for each object made, and its size follows the objects alive. It
// never shrinks below what a footprint or two needs, so building one component after another
// does not grow and shrink it each time.
class HandleTable {
 public:
  // The table's smallest size. The first Add finds `slots_` empty, (0+1)*4 > 0 holds, and the
  // table jumps straight to 1024 slots.
  static constexpr size_t kMinSlots = 1024;
  HandleValue Add(ObjectBase* obj) {
    std::lock_guard<std::mutex> g(lock_);
    // Handles are counted up from 1 and never reused, so 0 is never a live handle and ObjectBase
    // can use it to mean "unregistered".
    HandleValue h = next_++;
    // Grows before the insert would pass three quarters full. With 1024 slots and 768 entries,
    // (768+1)*4 = 3076 > 3072, so the table doubles to 2048 before the 769th entry is placed.
    if ((count_ + 1) * 4 > slots_.size() * 3) Resize(std::max(kMinSlots, slots_.size() * 2));
    Place(h, obj);
    ++count_;
    return h;
  }
  // Deletes without tombstones: entries after the hole are shifted back, so Slot's stop-at-empty
  // search stays correct. An unknown or already removed handle is ignored.
  void Remove(HandleValue h) {
    std::lock_guard<std::mutex> g(lock_);
    size_t i = Slot(h);
    if (i == kNone) return;
    // Later entries of the same run move up into the hole, so every search stops at the first
    // empty slot.
    for (size_t j = i;;) {
      j = (j + 1) & mask_;
      if (!slots_[j].obj) break;
      size_t home = Home(slots_[j].handle);
      // The entry at `j` must stay if its home lies cyclically in (i, j]: moving it to `i` would
      // put it before its home, where Slot never looks. Across the wrap (i = 1022, j = 1 in a 1024
      // table), home 1023 stays, while home 5 fails both tests and moves into the hole.
      bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = {};
    --count_;
    // Halves once under one eighth full, never below kMinSlots. After halving the table is at most
    // a quarter full, far from the three-quarter growth point, so alternate adds and removes
    // cannot make it resize back and forth. Example: 2048 slots with 255 entries, 2040 < 2048,
    // shrinks to 1024.
    if (slots_.size() > kMinSlots && count_ * 8 < slots_.size()) Resize(slots_.size() / 2);
  }
  // Runs `f` while holding the table lock, with null for an unknown handle. `f` must not create or
  // destroy an editor object: that calls Add or Remove, and the non-recursive mutex would
  // deadlock.
  template <class F>
  auto With(HandleValue h, F&& f) -> decltype(f(static_cast<ObjectBase*>(nullptr))) {
    std::lock_guard<std::mutex> g(lock_);
    size_t i = Slot(h);
    return f(i == kNone ? nullptr : slots_[i].obj);
  }

 private:
  struct Entry {
    HandleValue handle = 0;
    ObjectBase* obj = nullptr;
  };
  static constexpr size_t kNone = size_t(-1);
  std::mutex lock_;
  HandleValue next_ = 1;
  std::vector<Entry> slots_;  // a power of two long, at most three quarters full
  // `mask_` is the slot count minus one (sizes are powers of two), so `& mask_` wraps probes;
  // `count_` is the number of live entries.
  size_t mask_ = 0, count_ = 0;

  // Handles are counted up: a multiplicative hash spreads them over the table.
  size_t Home(HandleValue h) const { return size_t((uint64_t(h) * 0x9E3779B97F4A7C15ull) >> 32) & mask_; }
  // Linear probing from the home slot until an empty slot. The load limit keeps at least a quarter
  // of the slots empty, so the loop always ends. An empty table has no slots to probe and reports
  // kNone.
  size_t Slot(HandleValue h) const {
    if (slots_.empty()) return kNone;
    for (size_t i = Home(h); slots_[i].obj; i = (i + 1) & mask_)
      if (slots_[i].handle == h) return i;
    return kNone;
  }
  // The caller guarantees a non-empty table with room, and a handle that is not already present.
  void Place(HandleValue h, ObjectBase* obj) {
    size_t i = Home(h);
    while (slots_[i].obj) i = (i + 1) & mask_;
    slots_[i] = {h, obj};
  }
  // The new empty array is swapped in first and `mask_` updated before re-placing, because Place
  // hashes with the new mask. Entries keep their handles but may land in different slots.
  void Resize(size_t size) {
    std::vector<Entry> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    for (const Entry& e : old)
      if (e.obj) Place(e.handle, e.obj);
  }
};

HandleTable& Handles() {
  // A function-local static is initialized once even under concurrent first calls. It is
  // deliberately never freed, so objects released during static destruction can still Unregister.
  static HandleTable* table = new HandleTable;  // outlives every object, even at exit
  return *table;
}

// Every editor object gets a handle in the table when constructed and loses it when destroyed, so
// WithObject and SnapshotByHandle can reach live objects by id alone.
class ObjectBase : public RefCounted, public EditorObject {
 public:
  ObjectBase() : handle_(Handles().Add(this)) {}
  ~ObjectBase() override { Unregister(); }
  HandleValue Handle() const { return handle_; }
  HandleValue ObjectHandle() const override { return handle_; }
  // Idempotent: Destroy may unregister early, and the later destructor call then sees 0 and does
  // nothing.
  void Unregister() {
    if (handle_) Handles().Remove(handle_);
    handle_ = 0;
  }

 private:
  HandleValue handle_;
};

class ComponentImpl;

// ---------------------------------------------------------------- primitives

class PrimitiveImpl : public ObjectBase {
 public:
  // One record for every kind of primitive. Each subclass's setters write only the fields of its
  // own kind, and the kind itself is fixed by the constructor.
  PrimitiveData data;
  // Raw back pointer, not a reference, so a component and its primitives form no reference cycle.
  // AddPrimitive and FromData set it; the component's Clear resets it.
  ComponentImpl* owner = nullptr;
  virtual IPCB_Primitive* Interface() = 0;
  int32_t ObjectKind() const override { return int32_t(data.kind); }
  uint8_t& LegacyLayer() override { return data.layer; }
  PrimitiveData* Primitive() override { return &data; }
  EditorObject* Owner() override;
  void Changed() override;
  // A lone primitive is wrapped as a component with one primitive, so the painter draws both the
  // same way.
  ComponentData PainterCopy() const override {
    ComponentData c;
    c.primitives.push_back(data);
    return c;
  }
};

// The layer is unsigned, so only the upper bound needs checking; layer 0 passes here.
void CheckLayer(uint8_t layer) {
  if (layer > kMaxLayer) Refuse("Layer " + std::to_string(layer) + " does not exist (layers are 0 to 82)");
}

// Joins one specific primitive interface `I` with the shared PrimitiveImpl state. The calls common
// to every primitive (kind, layer, handle) are answered once, here. `I` must derive from
// IPCB_Primitive, since Interface returns `this` as one.
template <class I>
class PrimitiveT : public I, public PrimitiveImpl {
 public:
  explicit PrimitiveT(PrimKind k) { data.kind = k; }
  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // The generic ids and the kind's own id all give the same `I*`, so a caller can go from
    // IPCB_Primitive to the specific interface and back.
    if (iid == IInterface::IID || iid == IPCB_Primitive::IID || iid == I::IID) {
      *obj = static_cast<I*>(this);
    } else if (iid == IID_PrimitiveImpl) {
      *obj = static_cast<PrimitiveImpl*>(this);
      return S_OK;  // no reference: see the private ids
    } else {
      return E_NOINTERFACE;
    }
    // Only the public ids count as a new reference the caller must Release.
    AddRefImpl();
    return S_OK;
  }
  IPCB_Primitive* Interface() override { return this; }
  HRESULT GetObjectKind(int32_t* kind) override {
    if (!kind) return E_POINTER;
    *kind = int32_t(data.kind);
    return S_OK;
  }
  // CheckLayer throws before the assignment, so a refused layer leaves the old one in place.
  HRESULT SetLayer(uint8_t layer) override {
    return Guard([&] {
      CheckLayer(layer);
      data.layer = layer;
      return S_OK;
    });
  }
  HRESULT GetLayer(uint8_t* layer) override {
    if (!layer) return E_POINTER;
    *layer = data.layer;
    return S_OK;
  }
  HRESULT GetObjectHandle(HandleValue* h) override {
    if (!h) return E_POINTER;
    *h = Handle();
    return S_OK;
  }
  // Nothing is drawn on screen, so there is nothing to invalidate.
  HRESULT GraphicallyInvalidate() override { return S_OK; }
};

class ArcImpl final : public PrimitiveT<IPCB_Arc> {
 public:
  ArcImpl() : PrimitiveT(PrimKind::Arc) {}
  // Coordinates and sizes of every kind are stored as given, without range checks.
  HRESULT SetXCenter(TCoord v) override { data.x = v; return S_OK; }
  HRESULT SetYCenter(TCoord v) override { data.y = v; return S_OK; }
  HRESULT SetRadius(TCoord v) override { data.radius = v; return S_OK; }
  HRESULT SetStartAngle(double v) override { return SetAngle(data.startAngle, v); }
  HRESULT SetEndAngle(double v) override { return SetAngle(data.endAngle, v); }
  HRESULT SetLineWidth(TCoord v) override { data.width = v; return S_OK; }

 private:
  // NaN and infinities are refused. Any finite angle, negative or above 360 included, is stored
  // unchanged and the old value survives a refusal.
  static HRESULT SetAngle(double& field, double v) {
    return Guard([&] {
      if (!std::isfinite(v)) Refuse("An arc angle must be a finite number");
      field = v;
      return S_OK;
    });
  }
};

class PadImpl final : public PrimitiveT<IPCB_Pad> {
 public:
  // A new pad has a size, 60 mil each way, as in the host's editor: a pad of no size is damage
  // that no library reads back.
  PadImpl() : PrimitiveT(PrimKind::Pad) { data.size.fill({kDefaultPadSize, kDefaultPadSize}); }
  // The group is checked before it becomes an index, so -1 is refused instead of turning into a
  // huge size_t. Shapes other than 1 to 3, 0 included, are refused.
  HRESULT SetShape(int32_t group, uint8_t shape) override {
    return Guard([&] {
      CheckGroup(group);
      if (shape < 1 || shape > 3) Refuse("Pad shape " + std::to_string(shape) + " is not 1, 2 or 3");
      data.shape[size_t(group)] = shape;
      return S_OK;
    });
  }
  HRESULT SetRotation(double v) override {
    return Guard([&] {
      if (!std::isfinite(v)) Refuse("A pad rotation must be a finite number");
      data.rotation = v;
      return S_OK;
    });
  }
  // Names over kMaxTextBytes are refused and the old name kept.
  HRESULT SetName(const std::string& name) override {
    return Guard([&] {
      if (name.size() > kMaxTextBytes) Refuse("Pad name too long");
      data.name = name;
      return S_OK;
    });
  }
  HRESULT SetHoleSize(TCoord v) override { data.holeSize = v; return S_OK; }
  HRESULT SetX(TCoord v) override { data.x = v; return S_OK; }
  HRESULT SetY(TCoord v) override { data.y = v; return S_OK; }
  // The group is checked before the sizes, so a bad group is the reason reported even when the
  // sizes are bad too.
  HRESULT SetSize(int32_t group, TCoord xs, TCoord ys) override {
    return Guard([&] {
      CheckGroup(group);
      CheckPadSize(xs, ys);
      data.size[size_t(group)] = {xs, ys};
      return S_OK;
    });
  }

 private:
  static void CheckGroup(int32_t g) {
    if (g < 0 || g > 2) Refuse("Pad layer group " + std::to_string(g) + " is not 0 (top), 1 (mid) or 2 (bottom)");
  }
};

class ViaImpl final : public PrimitiveT<IPCB_Via> {
 public:
  ViaImpl() : PrimitiveT(PrimKind::Via) {}
  HRESULT SetSize(TCoord v) override { data.viaSize = v; return S_OK; }
  HRESULT SetHoleSize(TCoord v) override { data.holeSize = v; return S_OK; }
  HRESULT SetX(TCoord v) override { data.x = v; return S_OK; }
  HRESULT SetY(TCoord v) override { data.y = v; return S_OK; }
  // Both flag bytes are replaced together, unchecked.
  HRESULT SetFlags(uint8_t a, uint8_t b) override { data.flags = {a, b}; return S_OK; }
};

class TrackImpl final : public PrimitiveT<IPCB_Track> {
 public:
  TrackImpl() : PrimitiveT(PrimKind::Track) {}
  HRESULT SetX1(TCoord v) override { data.x1 = v; return S_OK; }
  HRESULT SetY1(TCoord v) override { data.y1 = v; return S_OK; }
  HRESULT SetX2(TCoord v) override { data.x2 = v; return S_OK; }
  HRESULT SetY2(TCoord v) override { data.y2 = v; return S_OK; }
  HRESULT SetWidth(TCoord v) override { data.width = v; return S_OK; }
};

class TextImpl final : public PrimitiveT<IPCB_Text> {
 public:
  TextImpl() : PrimitiveT(PrimKind::Text) {}
  HRESULT SetText(const std::string& t) override {
    return Guard([&] {
      if (t.size() > kMaxTextBytes) Refuse("Text longer than " + std::to_string(kMaxTextBytes) + " bytes");
      data.text = t;
      return S_OK;
    });
  }
  HRESULT SetWidth(TCoord v) override { data.width = v; return S_OK; }
  // The text's size is its height; its width is the stroke set by SetWidth.
  HRESULT SetSize(TCoord v) override { data.height = v; return S_OK; }
  HRESULT SetXLocation(TCoord v) override { data.x = v; return S_OK; }
  HRESULT SetYLocation(TCoord v) override { data.y = v; return S_OK; }
};

class FillImpl final : public PrimitiveT<IPCB_Fill> {
 public:
  FillImpl() : PrimitiveT(PrimKind::Fill) {}
  HRESULT SetX1Location(TCoord v) override { data.x1 = v; return S_OK; }
  HRESULT SetY1Location(TCoord v) override { data.y1 = v; return S_OK; }
  HRESULT SetX2Location(TCoord v) override { data.x2 = v; return S_OK; }
  HRESULT SetY2Location(TCoord v) override { data.y2 = v; return S_OK; }
};

// A plain point list for outlines. It is not an ObjectBase, so it has no handle and WithObject
// cannot reach it.
class ContourImpl final : public IPCB_Contour, public RefCounted {
 public:
  std::vector<Point> points;
  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IPCB_Contour::IID) *obj = static_cast<IPCB_Contour*>(this);
    else if (iid == IID_ContourImpl) {
      *obj = this;
      return S_OK;  // no reference: see the private ids
    }
    else return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }
  // The limit is checked before appending, so a contour stops at exactly kMaxOutlinePoints points
  // and a refused point changes nothing.
  HRESULT AddPoint(TCoord x, TCoord y) override {
    return Guard([&] {
      if (points.size() >= kMaxOutlinePoints) Refuse("An outline holds at most " + std::to_string(kMaxOutlinePoints) + " points");
      points.emplace_back(x, y);
      return S_OK;
    });
  }
  HRESULT GetCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = int32_t(points.size());
    return S_OK;
  }
  // A null output is E_POINTER, an index outside 0..count-1 is refused, and neither output is then
  // written.
  HRESULT GetPoint(int32_t i, TCoord* x, TCoord* y) override {
    return Guard([&] {
      if (!x || !y) return E_POINTER;
      if (i < 0 || size_t(i) >= points.size()) Refuse("Outline point " + std::to_string(i) + " does not exist");
      *x = points[size_t(i)].first;
      *y = points[size_t(i)].second;
      return S_OK;
    });
  }
};

// Outline handed to a region or body: its points are copied.
std::vector<Point> ContourPoints(IPCB_Contour* contour) {
  // A null contour gives an empty outline.
  if (!contour) return {};
  // A contour made here is copied directly; any other is read point by point through its
  // interface.
  if (auto* c = ImplOf<ContourImpl>(contour, IID_ContourImpl)) return c->points;
  int32_t n = 0;
  OleCheck(contour->GetCount(&n), "Reading an outline");
  // The reported count is checked before the vector is allocated. A negative count, or one above
  // the limit, is refused without allocating anything.
  if (n < 0 || size_t(n) > kMaxOutlinePoints) Refuse("Outline point count out of range");
  std::vector<Point> pts(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) OleCheck(contour->GetPoint(i, &pts[size_t(i)].first, &pts[size_t(i)].second), "Reading an outline");
  return pts;
}

class RegionImpl final : public PrimitiveT<IPCB_Region> {
 public:
  RegionImpl() : PrimitiveT(PrimKind::Region) {}
  // The region kind is stored unchecked.
  HRESULT SetKind(int32_t k) override { data.regionKind = k; return S_OK; }
  HRESULT SetOutlineContour(IPCB_Contour* c) override {
    return Guard([&] {
      // The points are copied, so later changes to the contour do not reach the region. If reading
      // the contour throws, the assignment never happens and the old outline stays.
      data.outline = ContourPoints(c);
      return S_OK;
    });
  }
};

// Extruded 3D model of a body; built once it has its heights.
class ModelImpl final : public IPCB_Model, public RefCounted {
 public:
  // False for the default model a body starts with; only ModelFactory_CreateExtruded makes a model
  // marked built.
  bool built = false;
  Coord standoff = 0, overall = 0;
  uint8_t side = 0;
  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IPCB_Model::IID) *obj = static_cast<IPCB_Model*>(this);
    else if (iid == IID_ModelImpl) {
      *obj = this;
      return S_OK;  // no reference: see the private ids
    }
    else return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }
  HRESULT GetIsBuilt(int32_t* b) override {
    if (!b) return E_POINTER;
    *b = built ? 1 : 0;
    return S_OK;
  }
};

class BodyImpl final : public PrimitiveT<IPCB_ComponentBody> {
 public:
  // The body starts with an unbuilt default model, so GetModel has a model to hand out before any
  // SetModel.
  BodyImpl() : PrimitiveT(PrimKind::Body), model_(IPtr<IPCB_Model>::Attach(new ModelImpl)) {}
  // Heights and projection go into the primitive's own data, not into the model.
  HRESULT SetStandoffHeight(TCoord v) override { data.standoffHeight = v; return S_OK; }
  HRESULT SetOverallHeight(TCoord v) override { data.overallHeight = v; return S_OK; }
  HRESULT SetBodyProjection(uint8_t s) override { data.side = s; return S_OK; }
  HRESULT SetKind(int32_t k) override { data.regionKind = k; return S_OK; }
  HRESULT SetOutlineContour(IPCB_Contour* c) override {
    return Guard([&] {
      data.outline = ContourPoints(c);
      return S_OK;
    });
  }
  HRESULT GetModel(IPCB_Model** m) override { return HandOut(model_.get(), m); }
  HRESULT GetModelParameters(TCoord* standoff, TCoord* overall, uint8_t* side) override {
    if (!standoff || !overall || !side) return E_POINTER;
    *standoff = data.standoffHeight;
    *overall = data.overallHeight;
    *side = data.side;
    return S_OK;
  }
  // The new model is passed straight to the caller with its constructor's single reference. It is
  // not attached to this body until SetModel, and the body's data is left unchanged.
  HRESULT ModelFactory_CreateExtruded(TCoord standoff, TCoord overall, uint8_t side, IPCB_Model** m) override {
    if (!m) return E_POINTER;
    auto* model = new ModelImpl;
    model->built = true;
    model->standoff = standoff;
    model->overall = overall;
    model->side = side;
    *m = model;
    return S_OK;
  }
  HRESULT SetModel(IPCB_Model* m) override {
    // A null model puts back a fresh unbuilt one, so the body keeps a model to hand out.
    model_ = m ? IPtr<IPCB_Model>(m) : IPtr<IPCB_Model>::Attach(new ModelImpl);
    return S_OK;
  }

 private:
  IPtr<IPCB_Model> model_;
};

// Attach takes over the reference the new object's count already stands for, so the returned
// pointer is the only holder.
IPtr<IPCB_Primitive> NewPrimitive(PrimKind kind) {
  IPCB_Primitive* p = nullptr;
  switch (kind) {
    case PrimKind::Arc: p = new ArcImpl; break;
    case PrimKind::Pad: p = new PadImpl; break;
    case PrimKind::Via: p = new ViaImpl; break;
    case PrimKind::Track: p = new TrackImpl; break;
    case PrimKind::Text: p = new TextImpl; break;
    case PrimKind::Fill: p = new FillImpl; break;
    case PrimKind::Region: p = new RegionImpl; break;
    case PrimKind::Body: p = new BodyImpl; break;
  }
  return IPtr<IPCB_Primitive>::Attach(p);
}

// Null for a null pointer and for primitives not made by this editor.
PrimitiveImpl* PrimImpl(IPCB_Primitive* p) { return ImplOf<PrimitiveImpl>(p, IID_PrimitiveImpl); }

// ---------------------------------------------------------------- components

class LibraryImpl;

// Owns its primitives through `prims_` and keeps their implementation pointers in `impls_`, in the
// same order, so the data can be reached without a QueryInterface per primitive.
class ComponentImpl final : public IPCB_LibComponent, public ObjectBase {
 public:
  std::string name, description;
  Coord height = 0;
  uint8_t layer = 1;
  // Unset until the library's SetReferencePoint targets this component.
  std::optional<Point> referencePoint;
  ForeignMembers foreign;  // what its file entry held that the editor does not read
  // Set by the library that registers the component; cleared when it is taken out or the library
  // drops its components.
  LibraryImpl* library = nullptr;
  // Set by Destroy. The object itself lives on while callers still hold references, but it refuses
  // handle lookups.
  bool destroyed = false;

  // Clear resets each primitive's owner, so a primitive still held elsewhere does not point at a
  // freed component.
  ~ComponentImpl() override { Clear(); }
  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // Also answers the primitive and group ids, with the same IPCB_LibComponent pointer.
    if (iid == IInterface::IID || iid == IPCB_Primitive::IID || iid == IPCB_Group::IID || iid == IPCB_LibComponent::IID)
      *obj = static_cast<IPCB_LibComponent*>(this);
    else if (iid == IID_ComponentImpl) {
      *obj = this;
      return S_OK;  // no reference: see the private ids
    }
    else return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }
  HRESULT GetObjectKind(int32_t* k) override {
    if (!k) return E_POINTER;
    *k = eComponentObject;
    return S_OK;
  }
  HRESULT SetLayer(uint8_t l) override {
    return Guard([&] {
      CheckLayer(l);
      layer = l;
      return S_OK;
    });
  }
  HRESULT GetLayer(uint8_t* l) override {
    if (!l) return E_POINTER;
    *l = layer;
    return S_OK;
  }
  // Refused after Destroy, which unregistered the handle.
  HRESULT GetObjectHandle(HandleValue* h) override {
    return Guard([&] {
      if (!h) return E_POINTER;
      CheckAlive();
      *h = Handle();
      return S_OK;
    });
  }
  HRESULT GraphicallyInvalidate() override { return S_OK; }
  // Checks run in order: destroyed component, foreign primitive, primitive already owned
  // elsewhere, then capacity. Any refusal leaves the component unchanged. The full-component
  // message cuts the name to 64 bytes and adds "...".
  HRESULT AddPrimitive(IPCB_Primitive* p) override {
    return Guard([&] {
      CheckAlive();
      PrimitiveImpl* impl = PrimImpl(p);
      if (!impl) Refuse("Only primitives made by the PCB editor can be added to a component");
      if (impl->owner) Refuse("The primitive already belongs to a component");
      if (prims_.size() >= kMaxPrimitives)
        Refuse("The component \"" + name.substr(0, 64) + (name.size() > 64 ? "..." : "") + "\" is full: a component holds at most " +
               std::to_string(kMaxPrimitives) + " primitives");
      // Reserving only on the first primitive gives a usual footprint room at once, instead of
      // growing a step at a time.
      if (prims_.empty()) {
        // Room for a usual footprint at once rather than growing a step at a time.
        prims_.reserve(kFirstPrimitives);
        impls_.reserve(kFirstPrimitives);
      }
      // `prims_` keeps the reference; `impls_` stays parallel to it, index for index.
      prims_.push_back(IPtr<IPCB_Primitive>(p));
      impls_.push_back(impl);
      impl->owner = this;
      return S_OK;
    });
  }
  HRESULT GetPrimitiveCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = int32_t(prims_.size());
    return S_OK;
  }
  HRESULT GetPrimitive(int32_t i, IPCB_Primitive** p) override {
    return Guard([&] {
      if (!p) return E_POINTER;
      // Indices run from 0 to the count minus one; anything else is refused.
      if (i < 0 || size_t(i) >= prims_.size()) Refuse("Primitive " + std::to_string(i) + " does not exist");
      return HandOut(prims_[size_t(i)].get(), p);
    });
  }
  // Name and description use the same length limit, and a refused text keeps the old one.
  HRESULT SetName(const std::string& n) override { return SetText(name, n); }
  HRESULT GetName(std::string* n) override { return GetText(name, n); }
  HRESULT SetDescription(const std::string& d) override { return SetText(description, d); }
  HRESULT GetDescription(std::string* d) override { return GetText(description, d); }
  HRESULT SetHeight(TCoord h) override { height = h; return S_OK; }
  HRESULT GetHeight(TCoord* h) override {
    if (!h) return E_POINTER;
    *h = height;
    return S_OK;
  }

  // A value copy of the component, with primitives taken in their order. Nothing in it points back
  // into live objects.
  ComponentData Snapshot() const {
    ComponentData c;
    c.name = name;
    c.description = description;
    c.height = height;
    c.referencePoint = referencePoint;
    c.foreign = foreign;
    c.primitives.reserve(prims_.size());
    for (const PrimitiveImpl* p : impls_) c.primitives.push_back(p->data);
    return c;
  }
  ComponentData PainterCopy() const override { return Snapshot(); }
  bool HasPrimitives() const { return !prims_.empty(); }
  // `first` tells AppendComponentText whether this entry begins the list, so it can leave out the
  // separator. The lambda hands out each primitive's data by reference instead of copying it.
  void AppendText(std::string& out, bool first) const {
    AppendComponentText(out, first, name, description, height, referencePoint, prims_.size(),
                        [&](size_t j) -> const PrimitiveData& { return impls_[j]->data; }, foreign);
  }
  int32_t ObjectKind() const override { return eComponentObject; }
  uint8_t& LegacyLayer() override { return layer; }
  bool Component(ComponentFields& f) override;
  void Changed() override;

  // Takes the data over: a large library is not held twice while it becomes objects.
  static IPtr<IPCB_LibComponent> FromData(ComponentData&& c) {
    auto* comp = new ComponentImpl;
    IPtr<IPCB_LibComponent> ref = IPtr<IPCB_LibComponent>::Attach(comp);
    comp->name = std::move(c.name);
    comp->description = std::move(c.description);
    comp->height = c.height;
    comp->referencePoint = c.referencePoint;
    comp->foreign = std::move(c.foreign);
    comp->fromFile = true;
    comp->prims_.reserve(c.primitives.size());
    comp->impls_.reserve(c.primitives.size());
    for (PrimitiveData& d : c.primitives) {
      IPtr<IPCB_Primitive> p = NewPrimitive(d.kind);
      PrimitiveImpl* impl = PrimImpl(p.get());
      impl->data = std::move(d);
      impl->owner = comp;
      impl->fromFile = true;
      comp->prims_.push_back(std::move(p));
      comp->impls_.push_back(impl);
    }
    return ref;
  }

  // Frees what the component holds; its handle no longer finds it.
  void Destroy() {
    Clear();
    Unregister();
    destroyed = true;
  }
  void CheckAlive() const {
    if (destroyed) Refuse("The component was destroyed");
  }

 private:
  // Room reserved for a component's first primitives.
  static constexpr size_t kFirstPrimitives = 64;
  std::vector<IPtr<IPCB_Primitive>> prims_;
  std::vector<PrimitiveImpl*> impls_;  // the objects of prims_, found without asking each

  // Owners are reset before the references are dropped, so a primitive that a caller still holds
  // can be added to another component.
  void Clear() {
    for (PrimitiveImpl* p : impls_) p->owner = nullptr;
    impls_.clear();
    prims_.clear();
  }
  static HRESULT SetText(std::string& field, const std::string& v) {
    return Guard([&] {
      if (v.size() > kMaxTextBytes) Refuse("Text longer than " + std::to_string(kMaxTextBytes) + " bytes");
      field = v;
      return S_OK;
    });
  }
  static HRESULT GetText(const std::string& field, std::string* out) {
    if (!out) return E_POINTER;
    *out = field;
    return S_OK;
  }
};

ComponentImpl* CompImpl(IInterface* c) { return ImplOf<ComponentImpl>(c, IID_ComponentImpl); }

// ---------------------------------------------------------------- libraries and boards

// Legacy layers named by a layer identifier: one layer, or all layers of a group.
std::vector<uint8_t> LayersOfId(int32_t layerId) {
  // The upper 16 bits pick a class and the lower 16 a number. For example 0x04000005 gives class
  // 0x0400 and number 5, which maps to layer 5 + 56 = 61.
  uint32_t id = uint32_t(layerId);
  uint32_t cls = id >> 16, num = id & 0xFFFF;
  std::vector<uint8_t> out;
  auto range = [&](int a, int b) {
    for (int l = a; l <= b; ++l) out.push_back(uint8_t(l));
  };
  switch (cls) {
    // Class 0 is a plain legacy layer number, 1 to kMaxLayer; 0 matches nothing and is refused
    // below.
    case 0:
      if (num >= 1 && num <= kMaxLayer) out.push_back(uint8_t(num));
      break;
    // Number 0 gives layers 1 to 32, 65535 gives 32, 1 to 31 give themselves, and 32 to 65534 give
    // nothing.
    case 0x0101:  // signal layer N, or all signal layers
      if (num == 0) range(1, 32);
      else if (num == 1) out.push_back(1);
      else if (num == 65535) out.push_back(32);
      else if (num <= 31) out.push_back(uint8_t(num));
      break;
    // This class names only the whole group (number 0, layers 2 to 31); any other number matches
    // nothing.
    case 0x0102:
      if (num == 0) range(2, 31);
      break;
    case 0x0104:
      if (num == 0) range(39, 54);
      else if (num <= 16) out.push_back(uint8_t(num + 38));
      break;
    // Number 0 gives layers 1 to 32 followed by 39 to 54; other numbers match nothing.
    case 0x0100:
      if (num == 0) {
        range(1, 32);
        range(39, 54);
      }
      break;
    case 0x0400:
      if (num == 0) range(57, 72);
      else if (num <= 16) out.push_back(uint8_t(num + 56));
      break;
    case 0xFFFF:
      if (num == 0) range(1, kMaxLayer);
      break;
  }
  // Any id matching no layer is refused, shown as eight hex digits. -1 has class 0xFFFF but number
  // 0xFFFF, matches nothing, and is reported as $FFFFFFFF.
  if (out.empty()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", id);
    Refuse(std::string("The library has no layer with identifier $") + buf);
  }
  return out;
}

class LibraryImpl;

// Parts of a library that share its reference count.
template <class I>
class InnerOf : public I {
 public:
  // These parts are members of LibraryImpl, never separately allocated. Their AddRef and Release
  // forward to the library, so a handed-out board, stack or layer keeps the whole library alive.
  LibraryImpl* outer = nullptr;
  uint32_t AddRef() override;
  uint32_t Release() override;
};

class LayerImpl final : public InnerOf<IPCB_MechanicalLayer> {
 public:
  uint8_t layer = 0;
  // Mechanical layers are legacy numbers 57 to 72.
  bool IsMechanical() const { return layer >= 57 && layer <= 72; }
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    // Only mechanical layers answer the mechanical id. Others still answer the base ids, through
    // the same pointer.
    if (iid == IInterface::IID || iid == IPCB_LayerObject::IID || (iid == IPCB_MechanicalLayer::IID && IsMechanical()))
      *obj = static_cast<IPCB_MechanicalLayer*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // Reports the legacy number, not the class-and-number identifier LayersOfId reads.
  HRESULT GetLayerId(int32_t* id) override {
    if (!id) return E_POINTER;
    *id = layer;
    return S_OK;
  }
  HRESULT GetName(std::string* n) override {
    if (!n) return E_POINTER;
    *n = LayerName(layer);
    return S_OK;
  }
  HRESULT SetMechanicalLayerEnabled(int32_t enabled) override;
  HRESULT GetMechanicalLayerEnabled(int32_t* enabled) override;
};

class LayerStackImpl final : public InnerOf<IPCB_LayerStack> {
 public:
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid != IInterface::IID && iid != IPCB_LayerStack::IID) return E_NOINTERFACE;
    *obj = static_cast<IPCB_LayerStack*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT GetLayerObject(uint8_t legacy, IPCB_LayerObject** layer) override;
};

class BoardImpl final : public InnerOf<IPCB_Board> {
 public:
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid != IInterface::IID && iid != IPCB_Board::IID) return E_NOINTERFACE;
    *obj = static_cast<IPCB_Board*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT GetXOrigin(TCoord* x) override;
  HRESULT GetYOrigin(TCoord* y) override;
  HRESULT GetLayerStack(IPCB_LayerStack** s) override;
  HRESULT SetLayerVisible(int32_t id, int32_t visible) override;
  HRESULT GetLayerVisible(int32_t id, int32_t* visible) override;
  HRESULT GetFileName(std::string* f) override;
  // The editor has no screen of its own to refresh.
  HRESULT ViewManager_FullUpdate() override { return S_OK; }
  HRESULT ViewManager_UpdateLayerTabs() override { return S_OK; }
  HRESULT GraphicalView_ZoomRedraw() override { return S_OK; }
  HRESULT DispatchMessage(int32_t) override { return S_OK; }
};

// The components the library still holds are in `comps_`. The ones already written out come first
// in its numbering: indices below `written_.count` are written out, the rest index `comps_` minus
// that count.
class LibraryImpl final : public IPCB_Library, public RefCounted {
 public:
  std::string fileName;
  bool modified = false;
  Point origin{0, 0};
  // Index 0 is unused, so mechanical number m is `mechEnabled[m]`.
  std::array<bool, 17> mechEnabled{};      // by mechanical number 1..16
  std::array<bool, kMaxLayer + 1> shown{};  // by legacy layer

  // Every layer object is given its back pointer and number. All layers start shown except the
  // mechanical ones, 57 to 72.
  LibraryImpl() {
    board_.outer = this;
    stack_.outer = this;
    for (int l = 0; l <= kMaxLayer; ++l) {
      layers_[size_t(l)].outer = this;
      layers_[size_t(l)].layer = uint8_t(l);
      shown[size_t(l)] = !(l >= 57 && l <= 72);
    }
  }
  // Components still held by callers lose their library pointer, and any scratch or saved-file
  // descriptor is closed.
  ~LibraryImpl() override {
    DropComponents();
    DropWritten();
  }

  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid != IInterface::IID && iid != IPCB_Library::IID) return E_NOINTERFACE;
    *obj = static_cast<IPCB_Library*>(this);
    AddRefImpl();
    return S_OK;
  }
  // Searches only components held in memory, and the first match wins when names repeat. No match
  // gives null with S_OK.
  HRESULT GetComponentByName(const std::string& n, IPCB_LibComponent** c) override {
    if (!c) return E_POINTER;
    for (auto& comp : comps_)
      if (CompImpl(comp.get())->name == n) return HandOut(comp.get(), c);
    *c = nullptr;
    return S_OK;
  }
  HRESULT GetComponentCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = int32_t(written_.count + comps_.size());
    return S_OK;
  }
  HRESULT GetComponent(int32_t i, IPCB_LibComponent** c) override {
    return Guard([&] {
      if (!c) return E_POINTER;
      // With 10 written out and 3 held, index 11 returns `comps_[1]`, index 5 is refused as
      // written out, and 13 does not exist.
      if (i < 0 || size_t(i) >= written_.count + comps_.size()) Refuse("Component " + std::to_string(i) + " does not exist");
      if (size_t(i) < written_.count)
        Refuse("Component " + std::to_string(i) + " was written out for saving and is no longer held in memory");
      return HandOut(comps_[size_t(i) - written_.count].get(), c);
    });
  }
  HRESULT GetBoard(IPCB_Board** b) override { return HandOut<IPCB_Board>(&board_, b); }
  // A component already in this library is only made current again. A new one is checked against
  // the limit, written-out components included, while an empty placeholder does not count.
  HRESULT RegisterComponentBegin(IPCB_LibComponent* c, int32_t* out) override {
    return Guard([&] {
      ComponentImpl* impl = CompImpl(c);
      if (!impl) Refuse("Only components made by the PCB editor can be added to a library");
      impl->CheckAlive();
      if (impl->library && impl->library != this) Refuse("The component belongs to another library");
      if (!impl->library) {
        // The empty default component of a new library makes way for real ones.
        if (RealCount() >= kMaxComponents)
          Refuse("The library \"" + fileName + "\" is full: a library holds at most " + std::to_string(kMaxComponents) +
                 " components");
        // While streaming, every component held so far is finished and written out before the new
        // one joins, so usually only the newest stays in memory.
        if (streaming_) WriteOutFinished();
        comps_.push_back(IPtr<IPCB_LibComponent>(c));
        impl->library = this;
      }
      current_ = impl;
      modified = true;
      // The index counts written-out components too: after 100 were written out and dropped, a new
      // component gets 100.
      if (out) *out = int32_t(written_.count + IndexOf(impl));
      return S_OK;
    });
  }
  // Makes the component current, for SetReferencePoint, and marks the library changed.
  HRESULT RegisterComponentEnd(IPCB_LibComponent* c) override {
    return Guard([&] {
      ComponentImpl* impl = CompImpl(c);
      if (!impl || impl->library != this) Refuse("The component is not in this library");
      current_ = impl;
      modified = true;
      return S_OK;
    });
  }
  // Unlike DeRegisterComponent, this refuses a component that is not in this library.
  HRESULT RemoveComponent(IPCB_LibComponent* c) override {
    return Guard([&] {
      ComponentImpl* impl = CompImpl(c);
      if (!impl || impl->library != this) Refuse("The component is not in this library");
      Take(impl);
      return S_OK;
    });
  }
  // Accepts a component of another library, or of none, and then takes nothing out; it only moves
  // `current_` away from it.
  HRESULT DeRegisterComponent(IPCB_LibComponent* c) override {
    return Guard([&] {
      ComponentImpl* impl = CompImpl(c);
      if (!impl) Refuse("Only components made by the PCB editor can be removed from a library");
      if (impl->library == this) Take(impl);
      if (current_ == impl) current_ = FirstComponent();
      return S_OK;
    });
  }
  // Applies to the current component, the one last registered or the first that remains.
  HRESULT SetReferencePoint(TCoord x, TCoord y) override {
    return Guard([&] {
      if (!current_) Refuse("The library has no component to set a reference point on");
      current_->referencePoint = Point{x, y};
      modified = true;
      return S_OK;
    });
  }

  // Holds only the components still in memory, not the ones written out.
  LibraryData Snapshot() const {
    LibraryData d;
    d.origin = origin;
    for (int m = 1; m <= 16; ++m)
      if (mechEnabled[size_t(m)]) d.mechanicalEnabled.push_back(m);
    for (int l = 57; l <= 72; ++l)
      if (shown[size_t(l)]) d.mechanicalShown.push_back(l);
    d.foreign = foreign_;
    for (const auto& c : comps_) d.components.push_back(CompImpl(c.get())->Snapshot());
    return d;
  }
  // Streams the library to Path from the live objects: no copy of the library, no whole text.
  void Save(const std::string& path) {
    // Every check happens before the file is touched, so a refusal leaves the file as it was.
    const size_t total = written_.count + comps_.size();
    if (total > kMaxComponents)
      Refuse("Cannot save library " + hostapi::QuotedPath(path) + ": it holds " + std::to_string(total) +
             " components, more than the " +
             std::to_string(kMaxComponents) + " the editor can read back; the file was left as it was");
    if (!written_.lost.empty())
      Refuse("Cannot save library " + hostapi::QuotedPath(path) +
             ": footprints written out ahead of saving were lost: " + written_.lost);
    const std::string head = Head();
    // Fast path: the save begun by StreamFinishedComponents already holds the written-out
    // footprints, so it is finished rather than restarted. The head is compared as text, so a
    // change to the origin or mechanical settings since streaming began forces the copying path
    // below.
    if (stream_ && path == fileName && head == streamHead_) {
      // The footprints went straight into this save: only the rest is written now.
      try {
        stream_->SetMaxBytes(LibraryByteLimit());
        // With nothing written out yet, the first component appended here opens the list and gets
        // no separator.
        bool first = written_.count == 0;
        for (const auto& c : comps_) {
          CompImpl(c.get())->AppendText(stream_->Buffer(), first);
          first = false;
          stream_->MaybeFlush();
        }
        AppendLibraryTail(stream_->Buffer(), first);
        stream_->Commit();
      } catch (const std::exception& e) {
        if (written_.lost.empty()) written_.lost = e.what();
        stream_.reset();
        throw;
      }
      stream_.reset();
      // A later save copies them from the saved file.
      written_.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      // If the saved file cannot be reopened while footprints depend on it, the loss is recorded
      // and every later save refuses.
      if (written_.fd < 0 && written_.count > 0) written_.lost = std::strerror(errno);
      written_.offset = head.size();
      written_.leadingComma = false;
      return;
    }
    if (stream_) {
      // Saved elsewhere, or the head changed: the save under way is the source to copy from.
      stream_->Flush();
    }
    // Not the fast path: a fresh writer for `path`, capped by the library byte limit.
    AtomicFileWriter w(path, "library", LibraryByteLimit());
    w.Buffer() += head;
    bool first = true;
    // Pending scratch text is written to the scratch file first, so the copy below finds all of it
    // there.
    FlushWritten();
    if (written_.count > 0) {
      // The first component of a document has no leading ",".
      const uint64_t skip = written_.leadingComma ? 1 : 0;
      w.CopyFrom(stream_ ? stream_->Fd() : written_.fd, written_.offset + skip, written_.bytes - skip);
      first = false;
    }
    for (const auto& c : comps_) {
      CompImpl(c.get())->AppendText(w.Buffer(), first);
      first = false;
      w.MaybeFlush();
    }
    AppendLibraryTail(w.Buffer(), first);
    w.Commit();
  }
  // From now on, a component that another one follows is finished: it is written out and
  // freed. The library's own save is started at once and the footprints go straight into it
  // (or, for a library that is not new, into a scratch file saving copies from). For a caller
  // that builds many components and only saves them (a batch).
  void StreamFinishedComponents() {
    streaming_ = true;
    if (!stream_ && written_.count == 0 && written_.fd < 0 && !fileName.empty() && !placeholder_) {
      streamHead_ = Head();
      // Uncapped while footprints are added; the cap is checked when it is saved.
      stream_ = std::make_unique<AtomicFileWriter>(fileName, "library", std::numeric_limits<size_t>::max());
      stream_->Buffer() += streamHead_;
      // The written-out footprints start right after the head, and the first one gets no
      // separator.
      written_.offset = streamHead_.size();
      written_.leadingComma = false;
    }
    // Every component held at this moment is written out at once.
    WriteOutFinished();
  }
  // The library's head text, from the current origin, mechanical settings and kept foreign
  // members. It begins the streamed save and is compared against that save's head later.
  std::string Head() const {
    std::vector<int> enabled, shownList;
    for (int m = 1; m <= 16; ++m)
      if (mechEnabled[size_t(m)]) enabled.push_back(m);
    for (int l = 57; l <= 72; ++l)
      if (shown[size_t(l)]) shownList.push_back(l);
    std::string head;
    AppendLibraryHead(head, origin, enabled, shownList, foreign_);
    return head;
  }
  // Why footprints written out ahead of saving never reached the file; empty while none were lost.
  const std::string& WriteFailure() const { return written_.lost; }
  // Marks the empty default component of a new library.
  void SetPlaceholder() { placeholder_ = comps_.empty() ? nullptr : CompImpl(comps_.front().get()); }
  // Builds everything first, then swaps it in, so a failure leaves the library as it was.
  void Replace(LibraryData&& d) {
    std::vector<IPtr<IPCB_LibComponent>> fresh;
    fresh.reserve(d.components.size());
    for (ComponentData& c : d.components) {
      fresh.push_back(ComponentImpl::FromData(std::move(c)));
      // The moved-from records still hold their memory. Swapping with an empty vector frees it, so
      // the library is never held twice.
      std::vector<PrimitiveData>().swap(c.primitives);
    }
    // Building is done; only now is the old state dropped, so a throw above leaves the library as
    // it was.
    DropComponents();
    DropWritten();
    stream_.reset();
    streaming_ = false;
    comps_ = std::move(fresh);
    for (auto& c : comps_) CompImpl(c.get())->library = this;
    current_ = FirstComponent();
    origin = d.origin;
    foreign_ = std::move(d.foreign);
    // Mechanical settings are reset to their defaults, then set from the loaded data.
    mechEnabled.fill(false);
    for (int m : d.mechanicalEnabled) mechEnabled[size_t(m)] = true;
    // Visibility returns to the constructor's defaults before the loaded mechanical layers are
    // shown.
    for (int l = 0; l <= kMaxLayer; ++l) shown[size_t(l)] = !(l >= 57 && l <= 72);
    for (int l : d.mechanicalShown) shown[size_t(l)] = true;
  }
  IPCB_LayerStack* Stack() { return &stack_; }
  // No range check: callers pass a layer from 1 to kMaxLayer.
  LayerImpl* Layer(uint8_t l) { return &layers_[l]; }

 private:
  BoardImpl board_;
  LayerStackImpl stack_;
  std::array<LayerImpl, kMaxLayer + 1> layers_;
  std::vector<IPtr<IPCB_LibComponent>> comps_;
  ComponentImpl* current_ = nullptr;
  ComponentImpl* placeholder_ = nullptr;  // never dereferenced: compared only
  ForeignMembers foreign_;  // what its file held that the editor does not read
  // Set by StreamFinishedComponents and cleared by Replace. While set, each new registration first
  // writes out the components before it.
  bool streaming_ = false;
  // Components written out ahead of saving: their text, each with a leading ",".
  std::unique_ptr<AtomicFileWriter> stream_;  // the save the footprints go straight into
  std::string streamHead_;                    // what it begins with
  // State of the components written out ahead of saving. Only the last of them may still wait in
  // `text`; all earlier ones are in the file.
  struct Written {
    int fd = -1;
    uint64_t offset = 0;        // where their text begins in the file
    bool leadingComma = true;   // the text begins with a separator
    // Counts the written-out bytes, flushed and pending alike.
    uint64_t bytes = 0;  // in the file and in text
    size_t count = 0;
    std::string text;    // not yet in the file
    std::string lost;    // why some of them never reached the file
  } written_;

  // Written-out and held components, minus a placeholder still without primitives. A new library
  // with only its placeholder counts 0; once the placeholder gets a primitive, it counts as a real
  // component.
  size_t RealCount() const {
    size_t n = written_.count + comps_.size();
    if (placeholder_ && !placeholder_->HasPrimitives()) --n;  // set only while it is in comps_
    return n;
  }
  // Closes the descriptor and resets every field, including the recorded loss and `leadingComma`,
  // which goes back to true.
  void DropWritten() {
    if (written_.fd >= 0) close(written_.fd);
    written_ = {};
  }
  // Makes an unnamed file in the library's folder; a file name without a folder means the current
  // one. Where that fails, it makes a named file in the temporary folder and unlinks it at once,
  // so it is nameless too. Failing both, it refuses.
  int ScratchFile() {
    std::string folder = std::filesystem::path(fileName).parent_path().string();
    if (folder.empty()) folder = ".";
    // Nameless, so nothing is left behind whatever happens to the process.
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-footprints-XXXXXX").string();
    fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
      Refuse("Cannot write out the footprints of \"" + fileName + "\": creating a scratch file failed: " +
             std::strerror(errno));
    unlink(tmpl.c_str());
    return fd;
  }
  // Nothing to write while no component is held, or while the placeholder is kept.
  void WriteOutFinished() {
    if (comps_.empty()) return;
    if (placeholder_) return;  // kept, in its place, until it is removed
    if (stream_) {
      try {
        for (const auto& c : comps_) {
          const size_t before = stream_->Buffer().size();
          // Only the first component of the whole library, when none was written out yet, goes
          // without a separator.
          CompImpl(c.get())->AppendText(stream_->Buffer(), written_.count == 0);
          // The bytes are counted so the save can later copy exactly this span from the stream.
          written_.bytes += stream_->Buffer().size() - before;
          ++written_.count;
          stream_->MaybeFlush();
        }
      } catch (const std::exception& e) {
        // The first failure is the reason; later ones only find the save abandoned.
        if (written_.lost.empty()) written_.lost = e.what();
        throw;
      }
      // If the loop threw, the components stay held and the loss is recorded instead.
      DropComponents();
      return;
    }
    size_t before = written_.text.size();
    // Here each component gets a leading ",", matching the default `leadingComma` of true.
    for (const auto& c : comps_) CompImpl(c.get())->AppendText(written_.text, false);
    written_.bytes += written_.text.size() - before;
    written_.count += comps_.size();
    DropComponents();
    // Pending text goes to disk once it reaches the writer's flush size, so memory stays bounded.
    if (written_.text.size() >= AtomicFileWriter::kFlushBytes) FlushWritten();
  }
  // The scratch file is made on first need. The loop retries interrupted writes and continues
  // after short ones. A write error is recorded as the loss and refused, and the text stays
  // pending.
  void FlushWritten() {
    if (written_.text.empty()) return;
    if (written_.fd < 0) written_.fd = ScratchFile();
    const char* p = written_.text.data();
    size_t left = written_.text.size();
    while (left > 0) {
      ssize_t n = write(written_.fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        written_.lost = std::strerror(errno);
        Refuse("Cannot write out the footprints of \"" + fileName + "\": writing the scratch file failed: " +
               written_.lost);
      }
      p += n;
      left -= size_t(n);
    }
    written_.text.clear();
  }

  // From the back: the component looked for is nearly always the one just added.
  size_t IndexOf(ComponentImpl* impl) const {
    for (size_t i = comps_.size(); i-- > 0;)
      if (CompImpl(comps_[i].get()) == impl) return i;
    return comps_.size();
  }
  ComponentImpl* FirstComponent() const { return comps_.empty() ? nullptr : CompImpl(comps_.front().get()); }
  // The index is found before anything changes. Clearing `placeholder_` lets WriteOutFinished and
  // RealCount treat the rest as real. A new current component is picked only when the taken one
  // was current.
  void Take(ComponentImpl* impl) {
    size_t i = IndexOf(impl);
    impl->library = nullptr;
    if (current_ == impl) current_ = nullptr;
    if (placeholder_ == impl) placeholder_ = nullptr;
    if (i < comps_.size()) comps_.erase(comps_.begin() + std::ptrdiff_t(i));
    if (!current_) current_ = FirstComponent();
    modified = true;
  }
  // Every held component loses its library pointer before the references are dropped, so a
  // component that survives is free to join another library.
  void DropComponents() {
    for (auto& c : comps_) CompImpl(c.get())->library = nullptr;
    comps_.clear();
    current_ = nullptr;
    placeholder_ = nullptr;
  }
};

template <class I>
uint32_t InnerOf<I>::AddRef() { return outer->AddRef(); }
template <class I>
uint32_t InnerOf<I>::Release() { return outer->Release(); }

HRESULT LayerImpl::SetMechanicalLayerEnabled(int32_t enabled) {
  return Guard([&] {
    if (!IsMechanical()) Refuse(LayerName(layer) + " is not a mechanical layer");
    // Legacy 57 becomes mechanical number 1 and 72 becomes 16, matching `mechEnabled`.
    outer->mechEnabled[size_t(layer - 56)] = enabled != 0;
    outer->modified = true;
    return S_OK;
  });
}
HRESULT LayerImpl::GetMechanicalLayerEnabled(int32_t* enabled) {
  if (!enabled) return E_POINTER;
  *enabled = IsMechanical() && outer->mechEnabled[size_t(layer - 56)] ? 1 : 0;
  return S_OK;
}

HRESULT LayerStackImpl::GetLayerObject(uint8_t legacy, IPCB_LayerObject** layer) {
  if (!layer) return E_POINTER;
  *layer = nullptr;
  // Layer 0, or any number above kMaxLayer, gives null with S_OK.
  if (legacy < 1 || legacy > kMaxLayer) return S_OK;  // not a layer of the stack
  return HandOut<IPCB_LayerObject>(outer->Layer(legacy), layer);
}

HRESULT BoardImpl::GetXOrigin(TCoord* x) {
  if (!x) return E_POINTER;
  *x = outer->origin.first;
  return S_OK;
}
HRESULT BoardImpl::GetYOrigin(TCoord* y) {
  if (!y) return E_POINTER;
  *y = outer->origin.second;
  return S_OK;
}
HRESULT BoardImpl::GetLayerStack(IPCB_LayerStack** s) { return HandOut(outer->Stack(), s); }
HRESULT BoardImpl::SetLayerVisible(int32_t id, int32_t visible) {
  return Guard([&] {
    if (id == 0) return S_OK;  // "No Layer": nothing to show or hide
    // LayersOfId refuses an unknown id before any layer changes. Only mechanical layers mark the
    // library changed, since only their visibility goes into the saved head.
    for (uint8_t l : LayersOfId(id)) {
      if (l >= 57 && l <= 72 && outer->shown[l] != (visible != 0)) outer->modified = true;
      outer->shown[l] = visible != 0;
    }
    return S_OK;
  });
}
HRESULT BoardImpl::GetLayerVisible(int32_t id, int32_t* visible) {
  return Guard([&] {
    if (!visible) return E_POINTER;
    *visible = 0;
    if (id == 0) return S_OK;
    // A group counts as visible only when every one of its layers is shown.
    bool all = true;
    for (uint8_t l : LayersOfId(id)) all = all && outer->shown[l];
    *visible = all ? 1 : 0;
    return S_OK;
  });
}
HRESULT BoardImpl::GetFileName(std::string* f) {
  if (!f) return E_POINTER;
  *f = outer->fileName;
  return S_OK;
}

// ---------------------------------------------------------------- documents and the server

// Paths name the same document when they lead to the same file, links and ".." resolved.
std::string NormalPath(const std::string& p) {
  std::error_code ec;
  auto canon = std::filesystem::weakly_canonical(std::filesystem::path(p), ec);
  if (!ec) return canon.string();
  auto abs = std::filesystem::absolute(std::filesystem::path(p), ec);
  return (ec ? std::filesystem::path(p) : abs).lexically_normal().string();
}

// Equal length and equal letters ignoring ASCII case, so "pcblib" matches "PCBLIB".
bool SameKind(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) &&
         std::equal(a.begin(), a.end(), b, [](char x, char y) { return std::toupper((unsigned char)x) == std::toupper((unsigned char)y); });
}

class ServerImpl;

// One document per library file, with one library and one view, both alive as long as the
// document.
class DocumentImpl final : public IServerDocument, public RefCounted {
 public:
  std::string path, key;
  IPtr<LibraryImpl> library;
  // Raw pointer, cleared when the document is closed or the server is destroyed; GetServerModule
  // then hands out null.
  ServerImpl* server = nullptr;

  // The library starts empty; the server's Create loads or fills it.
  DocumentImpl() {
    view_.outer = this;
    library = IPtr<LibraryImpl>::Attach(new LibraryImpl);
  }
  PCB_REFCOUNTED
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IServerDocument::IID) *obj = static_cast<IServerDocument*>(this);
    else if (iid == IID_DocumentImpl) {
      *obj = this;
      return S_OK;  // no reference: see the private ids
    }
    else return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }
  HRESULT GetFileName(std::string* f) override {
    if (!f) return E_POINTER;
    *f = path;
    return S_OK;
  }
  HRESULT GetKind(std::string* k) override {
    if (!k) return E_POINTER;
    *k = "PCBLIB";
    return S_OK;
  }
  HRESULT GetModified(int32_t* m) override {
    if (!m) return E_POINTER;
    *m = library->modified ? 1 : 0;
    return S_OK;
  }
  HRESULT SetModified(int32_t m) override {
    library->modified = m != 0;
    return S_OK;
  }
  // An empty kind means the library's own kind. The changed flag is cleared only after the save
  // returns, so a refused save leaves it set.
  HRESULT DoFileSave(const std::string& kind) override {
    return Guard([&] {
      if (!kind.empty() && !SameKind(kind, "PCBLIB")) Refuse("The PCB editor cannot save a library as \"" + kind + "\"");
      library->Save(path);
      library->modified = false;
      return S_OK;
    });
  }
  // Replace builds before swapping, so a failed load leaves the library as it was.
  HRESULT DoFileLoad() override {
    return Guard([&] {
      library->Replace(LoadLibraryFile(path));
      library->modified = false;
      return S_OK;
    });
  }
  HRESULT GetViewCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = 1;
    return S_OK;
  }
  HRESULT GetView(int32_t i, IServerView** v) override {
    if (!v) return E_POINTER;
    *v = nullptr;
    if (i != 0) return E_INVALIDARG;
    return HandOut<IServerView>(&view_, v);
  }
  HRESULT NotifyClosing() override { return S_OK; }
  HRESULT GetServerModule(IServerModule** m) override;

 private:
  // A member of the document that forwards its reference count to it, so a handed-out view keeps
  // the document alive.
  class View final : public IServerView {
   public:
    DocumentImpl* outer = nullptr;
    uint32_t AddRef() override { return outer->AddRef(); }
    uint32_t Release() override { return outer->Release(); }
    HRESULT QueryInterface(const GUID& iid, void** obj) override {
      if (!obj) return E_POINTER;
      *obj = nullptr;
      if (iid != IInterface::IID && iid != IServerView::IID) return E_NOINTERFACE;
      *obj = static_cast<IServerView*>(this);
      AddRef();
      return S_OK;
    }
    HRESULT GetViewName(std::string* n) override {
      if (!n) return E_POINTER;
      *n = std::filesystem::path(outer->path).filename().string();
      return S_OK;
    }
    HRESULT GetOwnerDocument(IServerDocument** d) override { return HandOut<IServerDocument>(outer, d); }
  };
  View view_;
};

class ServerImpl final : public IServerModule, public IPCB_ServerInterface, public RefCounted {
 public:
  explicit ServerImpl(IClient* client) : client_(client) {}
  // Documents may outlive the server while callers hold them, so their back pointers are cleared
  // here.
  ~ServerImpl() override {
    for (auto& d : docs_) d->server = nullptr;
  }
  uint32_t AddRef() override { return AddRefImpl(); }
  uint32_t Release() override { return ReleaseImpl(); }
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IServerModule::IID) *obj = static_cast<IServerModule*>(this);
    else if (iid == IPCB_ServerInterface::IID) *obj = static_cast<IPCB_ServerInterface*>(this);
    else return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }

  // IServerModule
  HRESULT Idle() override { return S_OK; }
  HRESULT ReceiveNotification(IInterface*) override { return S_OK; }
  HRESULT CreateDocument(const std::string& kind, const std::string& fileName, IServerDocument** doc) override {
    return Create(kind, fileName, false, doc);
  }
  // StartEmpty: a new library even when the file exists; saving replaces the file.
  HRESULT Create(const std::string& kind, const std::string& fileName, bool startEmpty, IServerDocument** doc) {
    return Guard([&] {
      if (!doc) return E_POINTER;
      *doc = nullptr;
      if (!SameKind(kind, "PCBLIB")) Refuse("The PCB editor cannot open documents of kind \"" + kind + "\"");
      if (fileName.empty()) Refuse("A library document needs a file name");
      std::string key = NormalPath(fileName);
      for (auto& d : docs_)
        if (d->key == key) return HandOut<IServerDocument>(d.get(), doc);
      auto created = IPtr<DocumentImpl>::Attach(new DocumentImpl);
      created->path = fileName;
      created->key = key;
      created->library->fileName = fileName;
      std::error_code ec;
      // An error while checking for the file counts as "no file", so a new library is started.
      if (!startEmpty && std::filesystem::exists(fileName, ec)) {
        created->library->Replace(LoadLibraryFile(fileName));
      } else {
        // A new library starts with one empty component, as the editor always gives one.
        ComponentData first;
        first.name = "PCBComponent_1";
        LibraryData fresh;
        fresh.components.push_back(first);
        created->library->Replace(std::move(fresh));
        created->library->SetPlaceholder();
        // Marked changed, so a new library counts as unsaved until it is saved.
        created->library->modified = true;
      }
      created->server = this;
      docs_.push_back(created);
      return HandOut<IServerDocument>(created.get(), doc);
    });
  }
  // Only forgets the document; it lives while callers still hold it.
  HRESULT DestroyDocument(IServerDocument* doc) override {
    return Guard([&] {
      DocumentImpl* impl = ImplOf<DocumentImpl>(doc, IID_DocumentImpl);
      auto it = std::find_if(docs_.begin(), docs_.end(), [&](auto& d) { return d.get() == impl; });
      if (!impl || it == docs_.end()) Refuse("The document is not open in the PCB editor");
      impl->server = nullptr;
      docs_.erase(it);
      return S_OK;
    });
  }
  HRESULT GetClient(IClient** c) override { return HandOut(client_, c); }
  // There is no launcher; a null is handed out.
  HRESULT GetCommandLauncher(ICommandLauncher** l) override { return HandOut<ICommandLauncher>(nullptr, l); }
  HRESULT GetDocumentCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = int32_t(docs_.size());
    return S_OK;
  }
  HRESULT GetDocument(int32_t i, IServerDocument** d) override {
    return Guard([&] {
      if (!d) return E_POINTER;
      if (i < 0 || size_t(i) >= docs_.size()) Refuse("Document " + std::to_string(i) + " does not exist");
      return HandOut<IServerDocument>(docs_[size_t(i)].get(), d);
    });
  }
  HRESULT GetModuleHandle(HandleValue* h) override {
    if (!h) return E_POINTER;
    *h = 0;
    return S_OK;
  }
  HRESULT GetModuleName(std::string* n) override {
    if (!n) return E_POINTER;
    *n = "PCB";
    return S_OK;
  }
  HRESULT GetProcessControl(IProcessControl** c) override { return HandOut<IProcessControl>(nullptr, c); }
  // Each document has one view, so there are as many views as documents.
  HRESULT GetViewCount(int32_t* n) override {
    if (!n) return E_POINTER;
    *n = int32_t(docs_.size());
    return S_OK;
  }
  HRESULT GetView(int32_t i, IServerView** v) override {
    return Guard([&] {
      if (!v) return E_POINTER;
      // View i is the single view of document i.
      if (i < 0 || size_t(i) >= docs_.size()) Refuse("View " + std::to_string(i) + " does not exist");
      return docs_[size_t(i)]->GetView(0, v);
    });
  }
  HRESULT CreateOptionsView(const std::string&, IServerView** v) override { return HandOut<IServerView>(nullptr, v); }
  HRESULT RemoveView(IServerView*) override { return S_OK; }
  HRESULT AddView(IServerView*) override { return S_OK; }
  HRESULT CreateDocumentEx(const std::string& kind, const std::string& fileName, int32_t flag, IServerDocument** d) override {
    return Create(kind, fileName, flag == eDocumentFlag_StartEmpty, d);
  }

  // IPCB_ServerInterface
  HRESULT CreatePrimitive(int32_t kind, int32_t, int32_t, IPCB_Primitive** p) override {
    return Guard([&] {
      if (!p) return E_POINTER;
      *p = nullptr;
      switch (kind) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 11: case 12:
          *p = NewPrimitive(PrimKind(kind)).detach();
          return S_OK;
      }
      // Refuse never returns, so no return is needed after it.
      Refuse("The PCB editor cannot create objects of kind " + std::to_string(kind));
    });
  }
  // The caller gets the only reference to a component in no library.
  HRESULT CreateLibComponent(IPCB_LibComponent** c) override {
    if (!c) return E_POINTER;
    *c = new ComponentImpl;
    return S_OK;
  }
  // Only a component outside every library can be destroyed; one in a library must be removed
  // first.
  HRESULT DestroyLibComponent(IPCB_LibComponent* c) override {
    return Guard([&] {
      ComponentImpl* impl = CompImpl(c);
      if (!impl) Refuse("Only components made by the PCB editor can be destroyed");
      if (impl->library) Refuse("A component that belongs to a library cannot be destroyed");
      impl->Destroy();
      return S_OK;
    });
  }
  // Matches by normalized path, so different spellings of one file find the same library. A path
  // that is not open gives null with S_OK.
  HRESULT GetLibraryByPath(const std::string& path, IPCB_Library** lib) override {
    if (!lib) return E_POINTER;
    *lib = nullptr;
    std::string key = NormalPath(path);
    for (auto& d : docs_)
      if (d->key == key) return HandOut<IPCB_Library>(d->library.get(), lib);
    return S_OK;
  }
  // Follows the host's current view to its document, and gives null when there is no client, no
  // view, or the document is not one of ours.
  HRESULT GetCurrentLibrary(IPCB_Library** lib) override {
    return Guard([&] {
      if (!lib) return E_POINTER;
      *lib = nullptr;
      if (!client_) return S_OK;
      IPtr<IServerView> view;
      OleCheck(client_->GetCurrentView(view.put()), "Asking the host for its current view");
      if (!view) return S_OK;
      IPtr<IServerDocument> doc;
      OleCheck(view->GetOwnerDocument(doc.put()), "Asking the current view for its document");
      DocumentImpl* impl = ImplOf<DocumentImpl>(doc.get(), IID_DocumentImpl);
      for (auto& d : docs_)
        if (d.get() == impl) return HandOut<IPCB_Library>(d->library.get(), lib);
      return S_OK;
    });
  }
  HRESULT CreateContour(IPCB_Contour** c) override {
    if (!c) return E_POINTER;
    *c = new ContourImpl;
    return S_OK;
  }

 private:
  // Not reference counted here.
  IClient* client_;  // the host owns both; it outlives its server modules
  std::vector<IPtr<DocumentImpl>> docs_;
};

HRESULT DocumentImpl::GetServerModule(IServerModule** m) { return HandOut<IServerModule>(server, m); }

EditorObject* PrimitiveImpl::Owner() { return owner; }
// A change to a primitive marks its component's library changed; a primitive without a component
// changes nothing.
void PrimitiveImpl::Changed() {
  if (owner) owner->Changed();
}
// Hands out pointers to the live fields, so the caller edits the component in place. The origin is
// a copy, 0,0 outside a library. It returns true each time.
bool ComponentImpl::Component(ComponentFields& f) {
  f.name = &name;
  f.description = &description;
  f.height = &height;
  f.referencePoint = &referencePoint;
  f.origin = library ? library->origin : Point{0, 0};
  f.primitives.clear();
  for (PrimitiveImpl* p : impls_) f.primitives.push_back(p);
  return true;
}
void ComponentImpl::Changed() {
  if (library) library->modified = true;
}

}  // namespace

// The lock is released before the host is called, so the host's function never runs under this
// file's lock. dlsym with RTLD_DEFAULT searches the process's global symbols, and a missing one is
// skipped.
void SetLastError(const std::string& message) {
  {
    std::lock_guard<std::mutex> g(g_errorLock);
    g_lastError = message;
  }
  // The host's error information too, when the host offers it, so its caller sees the reason.
  if (auto set = reinterpret_cast<ErrorInfo_Set_Proc>(dlsym(RTLD_DEFAULT, "ErrorInfo_Set")))
    set("libpcbeditor.so", message.c_str());
}

std::string GetLastErrorText() {
  std::lock_guard<std::mutex> g(g_errorLock);
  return g_lastError;
}

IServerModule* CreateServerModule(IClient* client) { return new ServerImpl(client); }

// The reference QueryInterface added is attached to `hold`, so it is released on every exit.
// dynamic_cast checks that the library really is this editor's before the call.
HRESULT StreamLibraryComponents(IInterface* library) {
  return Guard([&] {
    if (!library) return E_POINTER;
    void* out = nullptr;
    if (Failed(library->QueryInterface(IPCB_Library::IID, &out)) || !out) Refuse("Not a PCB library");
    auto* lib = static_cast<IPCB_Library*>(out);
    IPtr<IPCB_Library> hold = IPtr<IPCB_Library>::Attach(lib);
    auto* impl = dynamic_cast<LibraryImpl*>(lib);
    if (!impl) Refuse("The library was not made by the PCB editor");
    impl->StreamFinishedComponents();
    return S_OK;
  });
}

// Empty for null or foreign libraries, and for one that lost nothing.
std::string LibraryWriteFailure(IInterface* library) {
  void* out = nullptr;
  if (!library || Failed(library->QueryInterface(IPCB_Library::IID, &out)) || !out) return {};
  IPtr<IPCB_Library> hold = IPtr<IPCB_Library>::Attach(static_cast<IPCB_Library*>(out));
  auto* impl = dynamic_cast<LibraryImpl*>(hold.get());
  return impl ? impl->WriteFailure() : std::string();
}

// `f` runs under the table lock; false means no live object has that handle.
bool WithObject(HandleValue handle, const std::function<void(EditorObject&)>& f) {
  return Handles().With(handle, [&](ObjectBase* obj) {
    if (!obj) return false;
    f(*obj);
    return true;
  });
}

// The copy is taken under the table lock and returned after it is released; an unknown handle
// gives nothing.
std::optional<ComponentData> SnapshotByHandle(HandleValue handle) {
  return Handles().With(handle, [](ObjectBase* obj) -> std::optional<ComponentData> {
    if (!obj) return std::nullopt;
    return obj->PainterCopy();
  });
}

}  // namespace pcbeditor
