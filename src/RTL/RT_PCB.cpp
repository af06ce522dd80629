/*
 * Finds the host's PCB server and maps layer numbers between the legacy scheme (1..82) and
 * identifiers whose high 16 bits carry a class. SignalLayer, InternalPlaneLayer and
 * MechanicalLayer range-check a number. Each keeps the legacy value where one exists and otherwise
 * builds a classed identifier. LegacyLayerToLayerId goes through them, and LayerToShortString
 * reads either form back into a display name.
 */
#include "RT_PCB.h"

#include "RT_ClientServerInterface.h"

// Without a client this is empty; a failed lookup of the "PCB" module throws through OleCheck
// before the module is asked for the PCB interface.
IPtr<IPCB_ServerInterface> GetPCBServer() {
  auto client = GetClient();
  if (!client) return {};
  IPtr<IServerModule> module;
  OleCheck(client->GetServerModuleByName("PCB", module.put()), "GetServerModuleByName");
  return Supports<IPCB_ServerInterface>(module);
}

// Accepts 1..65535, or 0..65535 with allowZero; the message closes the bracket opened by the
// caller's prefix, e.g. "Creating SignalLayer(0)".
static int32_t CheckedNumber(int64_t N, bool allowZero, const char* what) {
  if (N > 65535 || N < (allowZero ? 0 : 1)) throw ELayerException(std::string(what) + std::to_string(N) + ")");
  return static_cast<int32_t>(N);
}

// Top (1), bottom (65535, legacy 32) and mid layers 2..31 keep legacy numbers; anything else gets
// the signal class, e.g. 40 becomes 0x01010028.
int32_t SignalLayer(int64_t N) {
  int32_t n = CheckedNumber(N, false, "Creating SignalLayer(");
  if (n == 1) return 1;
  if (n == 65535) return 32;
  if (n >= 2 && n <= 31) return n;
  return MakeLayerId(LayerClassSignal, n);
}

// Planes 1..16 land on legacy 39..54 (3 gives 41); higher numbers get the plane class.
int32_t InternalPlaneLayer(int64_t N) {
  int32_t n = CheckedNumber(N, false, "Creating InternalPlaneLayer(");
  if (n <= 16) return n + 38;
  return MakeLayerId(LayerClassPlane, n);
}

// Mechanical layers 1..16 land on legacy 57..72 (13 gives 69); higher numbers get the mechanical
// class.
int32_t MechanicalLayer(int64_t N) {
  int32_t n = CheckedNumber(N, false, "Creating MechanicalLayer(");
  if (n <= 16) return n + 56;
  return MakeLayerId(LayerClassMechanical, n);
}

// The signal, plane and mechanical ranges go through the constructors, which give the legacy
// number back unchanged. For example, 40 goes to InternalPlaneLayer(2), which gives 40. Every
// other legacy layer up to 82 is its own identifier.
int32_t LegacyLayerToLayerId(uint8_t Layer) {
  if (Layer == 0 || Layer > 82) return 0;
  if (Layer == 1) return SignalLayer(1);
  if (Layer == 32) return SignalLayer(65535);
  if (Layer <= 31) return SignalLayer(Layer);
  if (Layer >= 39 && Layer <= 54) return InternalPlaneLayer(Layer - 38);
  if (Layer >= 57 && Layer <= 72) return MechanicalLayer(Layer - 56);
  return Layer;
}

// Class 0 is read as legacy numbering, by range. A classed identifier with number 0 names a whole
// class. MakeLayerId(LayerClassSignal, 5) reads "Mid Layer 4", the same as legacy 5.
std::string LayerToShortString(int32_t LayerId) {
  const uint32_t id = static_cast<uint32_t>(LayerId);
  const int32_t cls = static_cast<int32_t>(id >> 16);
  const int32_t num = static_cast<int32_t>(id & 0xFFFF);
  std::string s;
  if (num == 0 && cls != 0) {
    switch (cls) {
      case LayerClassAll: s = "All Layers"; break;
      case LayerClassSignal: s = "Signal Layers"; break;
      case LayerClassMid: s = "Mid Layers"; break;
      case LayerClassPlane: s = "Internal Plane Layers"; break;
      case LayerClassElectrical: s = "Electrical Layers"; break;
      case LayerClassMechanical: s = "Mechanical Layers"; break;
      default: s = "No Layer"; break;
    }
  } else if (cls == LayerClassMechanical) {
    s = "Mechanical Layer " + std::to_string(num);
  } else if (cls == LayerClassSignal) {
    // Number 65535 is the bottom layer, as SignalLayer builds it; mid layers count from 2, so the
    // shown index is the number minus 1.
    if (num == 1) s = "Top Layer";
    else if (num == 65535) s = "Bottom Layer";
    else s = "Mid Layer " + std::to_string(num - 1);
  } else if (cls == LayerClassPlane) {
    s = "Internal Plane " + std::to_string(num);
  } else if (cls != 0) {
    s = "No Layer";
  } else if (num >= 57 && num <= 72) {
    s = "Mechanical Layer " + std::to_string(num - 56);
  } else if (num >= 2 && num <= 31) {
    s = "Mid Layer " + std::to_string(num - 1);
  } else if (num >= 39 && num <= 54) {
    s = "Internal Plane " + std::to_string(num - 38);
  } else {
    static const char* const Fixed[] = {
        "No Layer", "Top Layer"};
    switch (num) {
      case 0: s = Fixed[0]; break;
      case 1: s = Fixed[1]; break;
      case 32: s = "Bottom Layer"; break;
      case 33: s = "Top Overlay"; break;
      case 34: s = "Bottom Overlay"; break;
      case 35: s = "Top Paste"; break;
      case 36: s = "Bottom Paste"; break;
      case 37: s = "Top Solder Mask"; break;
      case 38: s = "Bottom Solder Mask"; break;
      case 55: s = "Drill Guide"; break;
      case 56: s = "Keep Out Layer"; break;
      case 73: s = "Drill Drawing"; break;
      case 74: s = "Multi Layer"; break;
      case 75: s = "Connect Layer"; break;
      case 76: s = "BackGround"; break;
      case 77: s = "DRC Errors"; break;
      case 78: s = "Highlight Layer"; break;
      case 79: s = "Grid Color 1"; break;
      case 80: s = "Grid Color 10"; break;
      case 81: s = "Pad Hole Layer"; break;
      case 82: s = "Via Hole Layer"; break;
      default: s = "No Layer"; break;
    }
  }
  if (s.size() > 255) s.resize(255);
  return s;
}
