#include "Pcbclass.h"

#include <dlfcn.h>

#include "hostapi/Pcb.h"

namespace {
void* g_EditorModule = nullptr;
PcbApi_CreatePainter_Proc g_CreatePainter = nullptr;
PcbApi_Export_ToPainter_ByHandle_Proc g_ExportToPainterByHandle = nullptr;
}  // namespace

void BindPcbApi() {
  // Only a module the host already loaded: RTLD_NOLOAD never loads one.
  void* h = dlopen(PcbEditorModuleName, RTLD_NOW | RTLD_NOLOAD);
  if (g_EditorModule && h) dlclose(g_EditorModule);
  g_EditorModule = h;
  g_CreatePainter = h ? reinterpret_cast<PcbApi_CreatePainter_Proc>(dlsym(h, "PcbApi_CreatePainter")) : nullptr;
  g_ExportToPainterByHandle =
      h ? reinterpret_cast<PcbApi_Export_ToPainter_ByHandle_Proc>(dlsym(h, "PcbApi_Export_ToPainter_ByHandle"))
        : nullptr;
}

void EnsurePcbApiBound() {
  if (!g_EditorModule) BindPcbApi();
}

bool PcbApiIsBound() { return g_EditorModule != nullptr; }

IPtr<IInterface> PcbApiCreatePainter() {
  EnsurePcbApiBound();
  IPtr<IInterface> painter;
  if (g_CreatePainter) OleCheck(g_CreatePainter(painter.put()), "PcbApi_CreatePainter");
  return painter;
}

void PcbApiExportToPainterByHandle(IInterface* Painter, HandleValue ObjectHandle) {
  EnsurePcbApiBound();
  if (!g_ExportToPainterByHandle) return;
  IPtr<IInterface> hold(Painter);  // kept alive for the call
  OleCheck(g_ExportToPainterByHandle(hold.get(), ObjectHandle), "PcbApi_Export_ToPainter_ByHandle");
}

namespace {
// Bound once at load; while the editor is not loaded yet every wrapper binds again.
struct TPcbApiStartup {
  TPcbApiStartup() { BindPcbApi(); }
} PcbApiStartup;
}  // namespace
