// Binding to the PCB editor's flat "PcbApi_" exports. The editor module is looked up among
// the modules the host has already loaded; it is never loaded from here.
#pragma once
#include <string>

#include "hostapi/Base.h"

// Name of the editor module the host loads with its PCB server.
constexpr const char* PcbEditorModuleName = "libpcbeditor.so";

// Takes the editor module if it is loaded and resolves the wrapped exports; entries stay
// empty when the module or an export is missing.
void BindPcbApi();
// Binds when the editor module was not found yet; every wrapper calls it first.
void EnsurePcbApiBound();
// True once the editor module was found.
bool PcbApiIsBound();

// "PcbApi_CreatePainter": a new painter, empty when the export is missing.
IPtr<IInterface> PcbApiCreatePainter();
// "PcbApi_Export_ToPainter_ByHandle": draws the object into the painter; nothing when missing.
void PcbApiExportToPainterByHandle(IInterface* Painter, HandleValue ObjectHandle);
