// The host's PCB server and the module's legacy layer numbering.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "hostapi/Pcb.h"

class ELayerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The running PCB server ("PCB"); empty without a client or before the host started it.
IPtr<IPCB_ServerInterface> GetPCBServer();

// Layer identifiers: low 16 bits a number, high 16 bits a class (0 = classic numbering).
constexpr int32_t LayerClassSignal = 0x0101;
constexpr int32_t LayerClassMid = 0x0102;
constexpr int32_t LayerClassPlane = 0x0104;
constexpr int32_t LayerClassElectrical = 0x0100;
constexpr int32_t LayerClassMechanical = 0x0400;
constexpr int32_t LayerClassAll = 0xFFFF;
inline int32_t MakeLayerId(int32_t Class, int32_t Number) {
  return static_cast<int32_t>((static_cast<uint32_t>(Class) << 16) | (static_cast<uint32_t>(Number) & 0xFFFFu));
}

int32_t SignalLayer(int64_t N);         // ELayerException above 65535 (and below 1)
int32_t InternalPlaneLayer(int64_t N);  // ELayerException for 0 or above 65535
int32_t MechanicalLayer(int64_t N);     // ELayerException for 0 or above 65535

// Legacy numbers 1..82 give the same identifier; 0 and 83..255 give 0.
int32_t LegacyLayerToLayerId(uint8_t Layer);
// Display name of a layer identifier ("Top Layer", "Mechanical Layer 13", "No Layer" ...).
std::string LayerToShortString(int32_t LayerId);
