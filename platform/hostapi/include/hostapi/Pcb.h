// PCB editor interfaces as the module uses them. Coordinates are board units
// (1/10000 mil, 32-bit); angles degrees; layers legacy layer numbers (1..82).
#pragma once
#include <string>

#include "hostapi/Base.h"
#include "hostapi/Client.h"

using TCoord = int32_t;

// Object kinds of IPCB_ServerInterface::CreatePrimitive and IPCB_Primitive::GetObjectKind.
enum : int32_t {
  eArcObject = 1, ePadObject = 2, eViaObject = 3, eTrackObject = 4, eTextObject = 5, eFillObject = 6,
  eComponentObject = 9, eRegionObject = 11, eComponentBodyObject = 12
};

struct IPCB_Primitive : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x01}};
  virtual HRESULT GetObjectKind(int32_t* Kind) = 0;
  virtual HRESULT SetLayer(uint8_t LegacyLayer) = 0;
  virtual HRESULT GetLayer(uint8_t* LegacyLayer) = 0;
  // Opaque handle the flat export "PcbApi_Export_ToPainter_ByHandle" takes.
  virtual HRESULT GetObjectHandle(HandleValue* Handle) = 0;
  // Runs after the object was changed (refresh of cached geometry).
  virtual HRESULT GraphicallyInvalidate() = 0;
};

struct IPCB_Arc : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x02}};
  virtual HRESULT SetXCenter(TCoord V) = 0;
  virtual HRESULT SetYCenter(TCoord V) = 0;
  virtual HRESULT SetRadius(TCoord V) = 0;
  virtual HRESULT SetStartAngle(double V) = 0;
  virtual HRESULT SetEndAngle(double V) = 0;
  virtual HRESULT SetLineWidth(TCoord V) = 0;
};

// Pad layer groups: 0 top, 1 mid, 2 bottom. Shapes: 1 rounded, 2 rectangular, 3 octagonal.
struct IPCB_Pad : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x03}};
  virtual HRESULT SetShape(int32_t Group, uint8_t Shape) = 0;
  virtual HRESULT SetRotation(double V) = 0;
  virtual HRESULT SetName(const std::string& Name) = 0;
  virtual HRESULT SetHoleSize(TCoord V) = 0;
  virtual HRESULT SetX(TCoord V) = 0;
  virtual HRESULT SetY(TCoord V) = 0;
  virtual HRESULT SetSize(int32_t Group, TCoord XSize, TCoord YSize) = 0;
};

struct IPCB_Via : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x04}};
  virtual HRESULT SetSize(TCoord V) = 0;
  virtual HRESULT SetHoleSize(TCoord V) = 0;
  virtual HRESULT SetX(TCoord V) = 0;
  virtual HRESULT SetY(TCoord V) = 0;
  // The two byte properties every caller passes as 0 and 1.
  virtual HRESULT SetFlags(uint8_t A, uint8_t B) = 0;
};

struct IPCB_Track : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x05}};
  virtual HRESULT SetX1(TCoord V) = 0;
  virtual HRESULT SetY1(TCoord V) = 0;
  virtual HRESULT SetX2(TCoord V) = 0;
  virtual HRESULT SetY2(TCoord V) = 0;
  virtual HRESULT SetWidth(TCoord V) = 0;
};

struct IPCB_Text : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x06}};
  virtual HRESULT SetText(const std::string& Text) = 0;
  virtual HRESULT SetWidth(TCoord V) = 0;
  virtual HRESULT SetSize(TCoord Height) = 0;
  virtual HRESULT SetXLocation(TCoord V) = 0;
  virtual HRESULT SetYLocation(TCoord V) = 0;
};

struct IPCB_Fill : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x07}};
  virtual HRESULT SetX1Location(TCoord V) = 0;
  virtual HRESULT SetY1Location(TCoord V) = 0;
  virtual HRESULT SetX2Location(TCoord V) = 0;
  virtual HRESULT SetY2Location(TCoord V) = 0;
};

// Outline of a region or body.
struct IPCB_Contour : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x08}};
  virtual HRESULT AddPoint(TCoord X, TCoord Y) = 0;
  virtual HRESULT GetCount(int32_t* Count) = 0;
  virtual HRESULT GetPoint(int32_t Index, TCoord* X, TCoord* Y) = 0;
};

struct IPCB_Region : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x09}};
  virtual HRESULT SetKind(int32_t Kind) = 0;
  virtual HRESULT SetOutlineContour(IPCB_Contour* Contour) = 0;
};

struct IPCB_Model : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0A}};
  virtual HRESULT GetIsBuilt(int32_t* Built) = 0;
};

struct IPCB_ComponentBody : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0B}};
  virtual HRESULT SetStandoffHeight(TCoord V) = 0;
  virtual HRESULT SetOverallHeight(TCoord V) = 0;
  virtual HRESULT SetBodyProjection(uint8_t Side) = 0;
  virtual HRESULT SetKind(int32_t Kind) = 0;
  virtual HRESULT SetOutlineContour(IPCB_Contour* Contour) = 0;
  // The body's 3D model: asked for, and when not built yet, made from three read-back values.
  virtual HRESULT GetModel(IPCB_Model** Model) = 0;
  virtual HRESULT GetModelParameters(TCoord* StandoffHeight, TCoord* OverallHeight, uint8_t* Side) = 0;
  virtual HRESULT ModelFactory_CreateExtruded(TCoord StandoffHeight, TCoord OverallHeight, uint8_t Side,
                                              IPCB_Model** Model) = 0;
  virtual HRESULT SetModel(IPCB_Model* Model) = 0;
};

struct IPCB_Group : IPCB_Primitive {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0C}};
  virtual HRESULT AddPrimitive(IPCB_Primitive* Primitive) = 0;
  virtual HRESULT GetPrimitiveCount(int32_t* Count) = 0;
  virtual HRESULT GetPrimitive(int32_t Index, IPCB_Primitive** Primitive) = 0;
};

struct IPCB_LibComponent : IPCB_Group {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0D}};
  virtual HRESULT SetName(const std::string& Name) = 0;
  virtual HRESULT GetName(std::string* Name) = 0;
  virtual HRESULT SetDescription(const std::string& Text) = 0;
  virtual HRESULT GetDescription(std::string* Text) = 0;
  virtual HRESULT SetHeight(TCoord Height) = 0;
  virtual HRESULT GetHeight(TCoord* Height) = 0;
};

struct IPCB_LayerObject : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0E}};
  virtual HRESULT GetLayerId(int32_t* LayerId) = 0;
  virtual HRESULT GetName(std::string* Name) = 0;
};

struct IPCB_MechanicalLayer : IPCB_LayerObject {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x0F}};
  virtual HRESULT SetMechanicalLayerEnabled(int32_t Enabled) = 0;
  virtual HRESULT GetMechanicalLayerEnabled(int32_t* Enabled) = 0;
};

struct IPCB_LayerStack : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x10}};
  virtual HRESULT GetLayerObject(uint8_t LegacyLayer, IPCB_LayerObject** Layer) = 0;
};

struct IPCB_Board : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x11}};
  virtual HRESULT GetXOrigin(TCoord* X) = 0;
  virtual HRESULT GetYOrigin(TCoord* Y) = 0;
  virtual HRESULT GetLayerStack(IPCB_LayerStack** Stack) = 0;
  // Shows or hides a layer by its layer identifier.
  virtual HRESULT SetLayerVisible(int32_t LayerId, int32_t Visible) = 0;
  virtual HRESULT GetLayerVisible(int32_t LayerId, int32_t* Visible) = 0;
  virtual HRESULT GetFileName(std::string* FileName) = 0;
  // Run after a component is ended and after a build.
  virtual HRESULT ViewManager_FullUpdate() = 0;
  virtual HRESULT ViewManager_UpdateLayerTabs() = 0;
  virtual HRESULT GraphicalView_ZoomRedraw() = 0;
  virtual HRESULT DispatchMessage(int32_t Message) = 0;
};

struct IPCB_Library : IInterface {
  static constexpr GUID IID = {0x5C1D0A11, 0x2B7E, 0x4E59, {0x8A, 0x3D, 0x60, 0x11, 0x42, 0x0B, 0x02, 0x12}};
  virtual HRESULT GetComponentByName(const std::string& Name, IPCB_LibComponent** Component) = 0;
  virtual HRESULT GetComponentCount(int32_t* Count) = 0;
  virtual HRESULT GetComponent(int32_t Index, IPCB_LibComponent** Component) = 0;
  virtual HRESULT GetBoard(IPCB_Board** Board) = 0;
  // Bracket around drawing a new component: hands it to the library, then takes it back.
  virtual HRESULT RegisterComponentBegin(IPCB_LibComponent* Component, int32_t* Out) = 0;
  virtual HRESULT RegisterComponentEnd(IPCB_LibComponent* Component) = 0;
  // The two removal operations, used in this order.
  virtual HRESULT RemoveComponent(IPCB_LibComponent* Component) = 0;
  virtual HRESULT DeRegisterComponent(IPCB_LibComponent* Component) = 0;
  // Reference point of the current component, in board coordinates.
  virtual HRESULT SetReferencePoint(TCoord X, TCoord Y) = 0;
};

// {DE2AC306-06EC-4363-A78F-E6E8BBEF03E2}
struct IPCB_ServerInterface : IInterface {
  static constexpr GUID IID = {0xDE2AC306, 0x06EC, 0x4363, {0xA7, 0x8F, 0xE6, 0xE8, 0xBB, 0xEF, 0x03, 0xE2}};
  virtual HRESULT CreatePrimitive(int32_t Kind, int32_t Reserved1, int32_t Reserved2, IPCB_Primitive** Primitive) = 0;
  virtual HRESULT CreateLibComponent(IPCB_LibComponent** Component) = 0;
  virtual HRESULT DestroyLibComponent(IPCB_LibComponent* Component) = 0;
  virtual HRESULT GetLibraryByPath(const std::string& Path, IPCB_Library** Library) = 0;
  virtual HRESULT GetCurrentLibrary(IPCB_Library** Library) = 0;
  virtual HRESULT CreateContour(IPCB_Contour** Contour) = 0;
};

// Flat exports of the editor, looked up by name with dlsym.
extern "C" {
typedef HRESULT (*PcbApi_CreatePainter_Proc)(IInterface** Painter);
typedef HRESULT (*PcbApi_Export_ToPainter_ByHandle_Proc)(IInterface* Painter, HandleValue ObjectHandle);

// Exports of libpcbeditor.so that the host uses.
// "PcbServerFactory": makes the server module "PCB" (it also answers IPCB_ServerInterface).
typedef HRESULT (*PcbServerFactory_Proc)(IClient* Client, IServerModule** Server);
// "PcbEditor_GetLastError": the message of the editor's last failing call (UTF-8). Copies at most
// BufferLength - 1 bytes plus a terminating NUL and returns the full length of the message.
typedef size_t (*PcbEditor_GetLastError_Proc)(char* Buffer, size_t BufferLength);
// "PcbEditor_RenderLibrary": one PNG and one SVG per component of a library file into OutDir;
// returns the number of components drawn, or -1 with a message in Error.
typedef int (*PcbEditor_RenderLibrary_Proc)(const char* Library, const char* OutDir, char* Error,
                                            size_t ErrorLength);
}
