// Drawing primitives: create library components and place pads, vias, tracks, arcs, texts,
// fills, regions and 3D bodies. Lengths in mm (single precision, as the families hand them
// over), angles in degrees, layers as legacy layer numbers. Every length becomes a board
// coordinate through MMToCoord; a length beyond the board range raises ECoordRangeError.
// A failing host call raises (EOleError); nothing is caught here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/Pcb.h"

struct TFloatPoint {
  float X = 0;
  float Y = 0;
};
void MakeFloatPoint(TFloatPoint& Point, float X, float Y);
inline TFloatPoint MakeFloatPoint(float X, float Y) { return TFloatPoint{X, Y}; }

// A new component (in no library yet) named Name; Library and component are remembered for
// BeginLibraryComponent and EndLibraryComponent.
IPtr<IPCB_LibComponent> NewLibraryComponent(const IPtr<IPCB_Library>& Library, const std::string& Name);
// Opens the bracket: hands the remembered component to the remembered library.
void BeginLibraryComponent();
// Closes the bracket, refreshes the library's board, forgets both references.
void EndLibraryComponent();
// The library's reference point at board origin + (X, Y); nothing without a board.
void SetReferencePoint(const IPtr<IPCB_Library>& Library, float X, float Y);
// Enables the three layers when mechanical, then shows all three.
void SetupLibraryLayers(const IPtr<IPCB_Library>& Library, uint8_t AssemblyLayer, uint8_t CourtyardLayer,
                        uint8_t ComponentBodyLayer);

using TComponentRef = const IPtr<IPCB_LibComponent>&;

// While one lives (on this thread), the drawing calls use the PCB server it holds instead of
// asking the host for it on every primitive: one footprint build asks once. It holds the server
// only as long as it lives; without a server (not running) each call asks again, as without it.
class TPcbServerScope {
 public:
  TPcbServerScope();  // asks the host
  explicit TPcbServerScope(IPtr<IPCB_ServerInterface> Server);
  ~TPcbServerScope();
  TPcbServerScope(const TPcbServerScope&) = delete;
  TPcbServerScope& operator=(const TPcbServerScope&) = delete;
  IPCB_ServerInterface* Server() const { return Server_.get(); }

 private:
  IPtr<IPCB_ServerInterface> Server_;
  TPcbServerScope* Saved_;
};

// While one lives (on this thread), the pads placed are counted, and those whose size is 0 or
// less (or no number) are noted: a drawn footprint is checked before it is kept.
class TPadCheck {
 public:
  TPadCheck();
  ~TPadCheck();
  TPadCheck(const TPadCheck&) = delete;
  TPadCheck& operator=(const TPadCheck&) = delete;
  int32_t Pads = 0;
  int32_t Impossible = 0;
  std::string FirstImpossible;  // the first such pad: its name and size
  // That pad as drawn, in mm: its centre, X and Y sizes and rotation.
  struct TDrawnPad {
    std::string Name;
    double X = 0, Y = 0, SizeX = 0, SizeY = 0, Rotation = 0;
  } FirstImpossiblePad;

  // Where a pad lies, in board units, for the overlap test.
  struct TPlacedPad {
    std::string Name;
    uint8_t Layer = 0;
    double X = 0, Y = 0, HalfX = 0, HalfY = 0, Rotation = 0;
    double Left = 0, Right = 0, Bottom = 0, Top = 0;  // the box round it
  };
  std::vector<TPlacedPad> Placed;
  void Note(const std::string& Name, uint8_t Layer, TCoord X, TCoord Y, TCoord SizeX, TCoord SizeY, float Rotation);
  // "pads "1" and "2"" for the first two pads of different numbers whose copper overlaps on a
  // layer they share (touching is no overlap); empty when none do.
  std::string FirstOverlap() const;
  // Up to Most such pairs, as indices into Placed (each pair in drawing order), the first first.
  std::vector<std::pair<size_t, size_t>> Overlaps(size_t Most) const;

 private:
  TPadCheck* Saved_;
};

void PlacePcbPad(TComponentRef Component, uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                 float Rotation, const std::string& Name, float HoleSize);
void PlacePcbVia(TComponentRef Component, uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                 float HoleSize);
void PlacePcbTrack(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width);
void PlacePcbPolyline(TComponentRef Component, std::span<const TFloatPoint> Points, float Width, uint8_t Layer);
void PlacePcbRectangle(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width);
void PlacePcbCross(TComponentRef Component, uint8_t Layer, float X, float Y, float Size, float Width);
void PlacePcbArc(TComponentRef Component, uint8_t Layer, float CentreX, float CentreY, float Radius,
                 float StartAngle, float EndAngle, float Width);
// One text object per piece of Text split at the two characters backslash and "n".
void PlacePcbText(TComponentRef Component, const std::string& Text, uint8_t Layer, float X, float Y, float Width,
                  float Height);
void PlacePcbFill(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2);
void PlacePcbRegion(TComponentRef Component, std::span<const TFloatPoint> Points, uint8_t Layer);
void PlaceComponentBody(TComponentRef Component, std::span<const TFloatPoint> Points, float StandoffHeight,
                        float OverallHeight, uint8_t Side, uint8_t Layer);
