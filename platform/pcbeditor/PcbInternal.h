// Shared pieces of the editor's implementation files.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "PcbModel.h"
#include "hostapi/Client.h"
#include "hostapi/ExternalForm.h"
#include "hostapi/Pcb.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace pcbeditor {

// The size of a new pad, each way: 60 mil.
inline constexpr Coord kDefaultPadSize = 600000;
// A pad is larger than 0 each way; anything else is refused (no library reads it back).
inline void CheckPadSize(Coord xs, Coord ys) {
  if (xs <= 0 || ys <= 0)
    throw PcbError("A pad size must be larger than 0 each way, not [" + std::to_string(xs) + ", " +
                   std::to_string(ys) + "]");
}

// Message of the last failing call, for the host (PcbEditor_GetLastError).
void SetLastError(const std::string& message);
std::string GetLastErrorText();

// Runs F; any exception becomes the last error and E_UNEXPECTED.
template <class F>
HRESULT Guard(F&& f) noexcept {
  try {
    return f();
  } catch (const std::exception& e) {
    SetLastError(e.what());
  } catch (...) {
    SetLastError("Unexpected failure in the PCB editor");
  }
  return E_UNEXPECTED;
}

template <class T>
HRESULT HandOut(T* obj, T** out) {
  if (!out) return E_POINTER;
  *out = obj;
  if (obj) obj->AddRef();
  return S_OK;
}

// The server module "PCB" for a client (also answers IPCB_ServerInterface).
IServerModule* CreateServerModule(IClient* client);

class EditorObject;

// A component's own fields as the flat exports see them.
struct ComponentFields {
  std::string* name = nullptr;
  std::string* description = nullptr;
  Coord* height = nullptr;
  std::optional<Point>* referencePoint = nullptr;
  Point origin{0, 0};  // board origin of its library; (0, 0) outside a library
  std::vector<EditorObject*> primitives;
};

// An object behind a handle, for the flat exports.
class EditorObject {
 public:
  ObjectCommon common;      // kept in memory only
  bool fromFile = false;    // made by loading a library file
  virtual ~EditorObject() = default;
  virtual HandleValue ObjectHandle() const = 0;
  virtual int32_t ObjectKind() const = 0;
  virtual uint8_t& LegacyLayer() = 0;
  virtual PrimitiveData* Primitive() { return nullptr; }
  virtual bool Component(ComponentFields&) { return false; }
  // The component a primitive belongs to; null for a component or a free primitive.
  virtual EditorObject* Owner() { return nullptr; }
  // After a change: the library holding the object becomes modified.
  virtual void Changed() {}
  virtual ComponentData PainterCopy() const = 0;
};

// Runs F on the live object of a handle under the handle table's lock; false when none.
// F must not create or look up other objects.
bool WithObject(HandleValue handle, const std::function<void(EditorObject&)>& f);

// The painter's bounds of what it would draw; false when it draws nothing.
bool PainterBounds(const ComponentData& component, double& x0, double& y0, double& x1, double& y1);

// Copy of the component (or single primitive) behind an object handle; empty when unknown.
std::optional<ComponentData> SnapshotByHandle(HandleValue handle);

// Writes out each finished component of the library ahead of saving (see LibraryImpl).
HRESULT StreamLibraryComponents(IInterface* library);
// Why footprints the library wrote out ahead of saving never reached the file; empty while
// none were lost (and for anything that is not the editor's library).
std::string LibraryWriteFailure(IInterface* library);

// Painter: an IExternalForm that keeps its own copy of what it shows.
IExternalForm* CreatePainter();
// False when Painter is not one of ours.
bool PainterShow(IInterface* painter, ComponentData component);

// Draws a component fitted into a Width x Height area with its origin at the top left.
void DrawComponent(cairo_t* cr, const ComponentData& component, double width, double height);
// Writes one PNG and one SVG per component of a library file; returns the count. Each page
// shows the component's name, its pads' designators, a legend of the layers drawn and a scale
// bar. PxPerMm 0 fits each component into 800 x 600 pixels; a positive value draws every
// component at that scale on a page of its own size. The files reach the disk with one sync
// at the end of the run. A picture whose target the user protected is left as it is and the
// rest are drawn; then PcbError names each refused one, one a line.
int RenderLibraryFile(const std::string& library, const std::string& outDir, double pxPerMm = 0);

// One line of a render's legend: a layer (or the 3D body) and the colour it is drawn in.
struct LegendEntry {
  std::string name;
  double colour[3];
};
// The layers a component draws on, in drawing order, then "3D Body" when it has one.
std::vector<LegendEntry> LegendOf(const ComponentData& component);
// The name a legend gives a layer number.
std::string LayerTitle(uint8_t layer);

// Where the glyphs of a text of the given capital height reach, measured with the font that
// draws it, relative to the start of its baseline (board orientation: up is positive).
struct TextExtent {
  double left, right, bottom, top;
};
TextExtent MeasureText(const std::string& text, double height);
// Frees this thread's text layouts and fonts (they are made again when needed). False when
// the font map's worker still held the fonts when it gave up waiting.
bool ReleaseTextCache();

// Where the rendered pages drew each pad's name, in device pixels (the ink box), for tests
// that check the names are drawn and not covered; called while set, empty otherwise.
struct PadNameDrawn {
  std::string name;
  double x0, y0, x1, y1;
};
extern thread_local std::function<void(const PadNameDrawn&)> PadNameDrawnHook;

// An image surface as PNG bytes (8-bit RGB, fast compression).
std::string EncodePng(cairo_surface_t* surface);
// File name stem made from a component name that stays inside its folder.
std::string SafeFileStem(const std::string& name);

}  // namespace pcbeditor
