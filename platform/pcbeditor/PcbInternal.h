// Shared pieces of the editor's implementation files.
#pragma once
#include <optional>
#include <string>

#include "PcbModel.h"
#include "hostapi/Client.h"
#include "hostapi/ExternalForm.h"
#include "hostapi/Pcb.h"

typedef struct _cairo cairo_t;

namespace pcbeditor {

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

// Copy of the component (or single primitive) behind an object handle; empty when unknown.
std::optional<ComponentData> SnapshotByHandle(HandleValue handle);

// Writes out each finished component of the library ahead of saving (see LibraryImpl).
HRESULT StreamLibraryComponents(IInterface* library);

// Painter: an IExternalForm that keeps its own copy of what it shows.
IExternalForm* CreatePainter();
// False when Painter is not one of ours.
bool PainterShow(IInterface* painter, ComponentData component);

// Draws a component fitted into a Width x Height area with its origin at the top left.
void DrawComponent(cairo_t* cr, const ComponentData& component, double width, double height);
// Writes one PNG and one SVG per component of a library file; returns the count.
int RenderLibraryFile(const std::string& library, const std::string& outDir);
// File name stem made from a component name that stays inside its folder.
std::string SafeFileStem(const std::string& name);

}  // namespace pcbeditor
