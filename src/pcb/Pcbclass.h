// Binding to the PCB editor's flat "PcbApi_" exports, and wrappers that keep a cached copy of one
// editor object each, reached by the object's handle. The editor module is looked up among the
// modules the host has already loaded; it is never loaded from here.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/Base.h"
#include "hostapi/Pcb.h"
#include "hostapi/PcbApi.h"

// Name of the editor module the host loads with its PCB server.
constexpr const char* PcbEditorModuleName = "libpcbeditor.so";

// Takes the editor module if it is loaded and resolves the wrapped exports; entries stay
// empty when the module or an export is missing.
void BindPcbApi();
// Binds when the editor module was not found yet; every wrapper calls it first.
void EnsurePcbApiBound();
// True once the editor module was found.
bool PcbApiIsBound();
// Entries of the binding table, and how many of them the loaded editor answers.
int PcbApiTableSize();
int PcbApiBoundCount();
// Name of entry I of the table.
const char* PcbApiTableName(int I);

// "PcbApi_CreatePainter": a new painter, empty when the export is missing.
IPtr<IInterface> PcbApiCreatePainter();
// "PcbApi_Export_ToPainter_ByHandle": draws the object into the painter; nothing when missing.
void PcbApiExportToPainterByHandle(IInterface* Painter, HandleValue ObjectHandle);

// The wrapped object exports. Each binds first, then calls the export with the caller's arguments;
// it answers True when the export is there and succeeded, and False (touching nothing) otherwise.
#define PCBAPI_OBJECT_EXPORTS(X)                                                                              \
  X(GetObjectIdFromObjectHandle, (HandleValue H, int32_t* Kind), (H, Kind))                                   \
  X(QueryEmbedded, (HandleValue H, int32_t D, PcbApi_EmbeddedRecord* R), (H, D, R))                           \
  X(QueryRule, (HandleValue H, int32_t D, PcbApi_RuleRecord* R), (H, D, R))                                   \
  X(QueryViolation, (HandleValue H, int32_t D, PcbApi_ViolationRecord* R), (H, D, R))                         \
  X(QueryPrimitive, (HandleValue H, int32_t D, PcbApi_PrimitiveRecord* R), (H, D, R))                         \
  X(QueryFill, (HandleValue H, int32_t D, PcbApi_FillRecord* R), (H, D, R))                                   \
  X(QueryArc, (HandleValue H, int32_t D, PcbApi_ArcRecord* R), (H, D, R))                                     \
  X(QueryEmbeddedBoard, (HandleValue H, int32_t D, PcbApi_EmbeddedBoardRecord* R), (H, D, R))                 \
  X(QueryText, (HandleValue H, int32_t D, PcbApi_TextRecord* R), (H, D, R))                                   \
  X(QueryTrueTypeTextInfo, (HandleValue H, int32_t D, PcbApi_TrueTypeTextRecord* R), (H, D, R))               \
  X(QueryBarCodeTextInfo, (HandleValue H, int32_t D, PcbApi_BarCodeTextRecord* R), (H, D, R))                 \
  X(QueryVia, (HandleValue H, int32_t D, PcbApi_ViaRecord* R), (H, D, R))                                     \
  X(QueryTrack, (HandleValue H, int32_t D, PcbApi_TrackRecord* R), (H, D, R))                                 \
  X(QueryPad, (HandleValue H, int32_t D, PcbApi_PadRecord* R), (H, D, R))                                     \
  X(QueryPadOrViaShapeOnLayer, (HandleValue H, int32_t Layer, int32_t* Shape), (H, Layer, Shape))             \
  X(QueryPadOrViaSizeOnLayer, (HandleValue H, int32_t Layer, int32_t* XS, int32_t* YS), (H, Layer, XS, YS))   \
  X(QueryPadCornerRadiusOnLayer, (HandleValue H, int32_t Layer, int32_t* Radius), (H, Layer, Radius))         \
  X(QueryPadCRPercentageOnLayer, (HandleValue H, int32_t Layer, int32_t* Percent), (H, Layer, Percent))       \
  X(SetPadShapeOnLayer, (HandleValue H, int32_t Layer, int32_t Shape), (H, Layer, Shape))                     \
  X(SetPadSizeOnLayer, (HandleValue H, int32_t Layer, int32_t XS, int32_t YS), (H, Layer, XS, YS))            \
  X(SetCRPctOnLayer, (HandleValue H, int32_t Layer, int32_t Percent), (H, Layer, Percent))                    \
  X(QueryPadStackMode, (HandleValue H, int32_t* Mode), (H, Mode))                                             \
  X(QueryCoordinate, (HandleValue H, int32_t D, PcbApi_CoordinateRecord* R), (H, D, R))                       \
  X(QueryDimension, (HandleValue H, int32_t D, PcbApi_DimensionRecord* R), (H, D, R))                         \
  X(QueryExtDimension, (HandleValue H, int32_t D, PcbApi_ExtDimensionRecord* R), (H, D, R))                   \
  X(References_Count, (HandleValue H, int32_t* Count), (H, Count))                                            \
  X(References_At, (HandleValue H, int32_t Index, HandleValue* Object), (H, Index, Object))                   \
  X(QueryPolygon, (HandleValue H, int32_t D, PcbApi_PolygonRecord* R), (H, D, R))                             \
  X(QuerySplitPlane, (HandleValue H, int32_t D, PcbApi_PolygonRecord* R), (H, D, R))                          \
  X(QueryComponent, (HandleValue H, int32_t D, PcbApi_ComponentRecord* R), (H, D, R))                         \
  X(QueryComponentEx, (HandleValue H, int32_t D, PcbApi_ComponentExRecord* R), (H, D, R))                     \
  X(QueryComponentSourceLinks, (HandleValue H, int32_t D, PcbApi_SourceLinksRecord* R), (H, D, R))            \
  X(QueryDefaultPCB3DModel, (HandleValue H, int32_t D, PcbApi_ModelRecord* R), (H, D, R))                     \
  X(QueryComponentChannelOffset, (HandleValue H, int32_t D, int32_t* Offset), (H, D, Offset))                 \
  X(QueryComponentKind, (HandleValue H, int32_t D, int32_t* Kind), (H, D, Kind))                              \
  X(QueryFromTo, (HandleValue H, int32_t D, PcbApi_FromToRecord* R), (H, D, R))                               \
  X(QueryManualFromTo, (HandleValue H, int32_t D, PcbApi_FromToRecord* R), (H, D, R))                         \
  X(QueryNet, (HandleValue H, int32_t D, PcbApi_NetRecord* R), (H, D, R))                                     \
  X(QueryClass, (HandleValue H, int32_t D, PcbApi_ClassRecord* R), (H, D, R))                                 \
  X(AddMemberToClass, (HandleValue H, const char* Name, int32_t Length), (H, Name, Length))                   \
  X(GetMemberFromClassAt, (HandleValue H, int32_t Index, PcbApi_Text* Name), (H, Index, Name))                \
  X(RemoveAllMembersFromClass, (HandleValue H), (H))                                                          \
  X(QueryObjectBoundingRectangle, (HandleValue H, PcbApi_Rect* R), (H, R))                                    \
  X(QueryObjectImport_FromUser, (HandleValue H, int32_t* FromUser), (H, FromUser))                            \
  X(QueryObjectGraphicallyInvalidate, (HandleValue H), (H))                                                   \
  X(GetObjectBitField2, (HandleValue H, int32_t D, uint8_t* Value), (H, D, Value))                            \
  X(GetObjectBitField3, (HandleValue H, int32_t D, uint8_t* Value), (H, D, Value))                            \
  X(GetDesignatorDisplayString, (HandleValue H, PcbApi_Text* Text), (H, Text))                                \
  X(QueryRegion, (HandleValue H, int32_t D, PcbApi_RegionRecord* R), (H, D, R))

#define PCBAPI_DECLARE_WRAPPER(Name, Params, Args) bool PcbApi##Name Params;
PCBAPI_OBJECT_EXPORTS(PCBAPI_DECLARE_WRAPPER)
#undef PCBAPI_DECLARE_WRAPPER

// The text a text object shows (a component's name for its designator text); empty when the
// export is missing or fails. At most 254 bytes, never cut inside a UTF-8 sequence.
std::string GetDesignatorDisplayString(HandleValue ObjectHandle);

// Directions of Transfer.
enum : int { TransferWrite = 0, TransferRead = 1 };

// Cached copy of one object of the PCB editor. The cache is valid from the last successful
// Transfer; nothing refreshes it by itself. Without the editor every query fails and the cache
// stays as it is.
class TPCBObject {
 public:
  TPCBObject(HandleValue Handle, uint8_t Kind) : FHandle(Handle), FKind(Kind) {}
  virtual ~TPCBObject() = default;

  // 1: exchanges every cached field with the object. Direction 1 reads (the cache changes only
  // when every query succeeded), 0 writes back: all or nothing, and only after a successful read.
  bool Transfer(int Direction);

  // 2: the object's bounding rectangle as the editor draws it.
  bool GetBoundingRectangle(TCoord& Left, TCoord& Bottom, TCoord& Right, TCoord& Top) const;

  // 3: moves every cached coordinate.
  virtual void Move(TCoord DX, TCoord DY);

  // 4: True for an object loaded from a file (the editor's "from user" answer negated; False when
  // it cannot tell); a redraw request.
  bool GetImported() const;
  bool GraphicallyInvalidate() const;

  // 5: flags. Selected and Hidden write the object back at once (their answer is the write's).
  bool GetSelected() const { return FFlags & PcbApi_FlagSelected; }
  bool SetSelected(bool V);
  bool GetLocked() const { return FFlags & PcbApi_FlagLocked; }
  void SetLocked(bool V) { SetFlagBit(PcbApi_FlagLocked, V); }
  bool GetKeepout() const { return FFlags & PcbApi_FlagKeepout; }
  void SetKeepout(bool V) { SetFlagBit(PcbApi_FlagKeepout, V); }
  bool GetHidden() const { return FFlags & PcbApi_FlagHidden; }
  bool SetHidden(bool V);
  bool GetBitField2Bit(int Bit) const { return Bit >= 0 && Bit < 8 && (FBitField2 >> Bit) & 1; }
  void SetBitField2Bit(int Bit, bool V) { SetBit(FBitField2, Bit, V); }
  bool GetBitField3Bit(int Bit) const { return Bit >= 0 && Bit < 8 && (FBitField3 >> Bit) & 1; }
  void SetBitField3Bit(int Bit, bool V) { SetBit(FBitField3, Bit, V); }

  // 6: cached fields.
  HandleValue GetHandle() const { return FHandle; }
  uint8_t GetKind() const { return FKind; }
  TCoord GetX() const { return FX; }
  TCoord GetY() const { return FY; }
  virtual TCoord GetX2() const { return FX; }
  virtual TCoord GetY2() const { return FY; }
  uint16_t GetFlags() const { return FFlags; }
  uint16_t GetWord2() const { return FWord2; }
  uint8_t GetByte() const { return FByte; }
  int32_t GetValue1() const { return FValue1; }
  int32_t GetValue2() const { return FValue2; }
  int32_t GetLayerId() const { return FLayerId; }
  uint8_t GetLayer() const;  // as a legacy layer number
  uint8_t GetBitField2() const { return FBitField2; }
  uint8_t GetBitField3() const { return FBitField3; }
  bool HasRead() const { return FHasRead; }

  // 7: kind-specific values, neutral here.
  virtual TCoord GetWidth() const { return 0; }
  virtual TCoord GetRadius() const { return 0; }
  virtual double GetStartAngle() const { return 0.0; }
  virtual double GetEndAngle() const { return 0.0; }
  virtual double GetRotation() const { return 0.0; }
  virtual TCoord GetHoleSize() const { return 0; }
  virtual TCoord GetHeight() const { return 0; }
  virtual TCoord GetSize() const { return 0; }
  virtual std::string GetName() const { return {}; }
  virtual std::string GetText() const { return {}; }
  virtual std::string GetComment() const { return {}; }
  virtual std::string GetNetName() const { return {}; }
  virtual std::string GetDesignator() const { return {}; }
  virtual int32_t GetPointCount() const { return 0; }
  virtual bool GetPoint(int32_t Index, TCoord& X, TCoord& Y) const { return false; }

  // 8: the rectangle spanned by the two points, grown by Margin on every side, corners
  // lower-left, lower-right, upper-right, upper-left (X, Y each), turned counter-clockwise by the
  // rotation about the first point.
  std::array<TCoord, 8> GetCorners(TCoord Margin) const;

  // 9: per-layer values of pads and vias (layers 1 to 32), neutral here.
  virtual int32_t GetShapeOnLayer(int32_t Layer) const { return 0; }
  virtual TCoord GetSizeXOnLayer(int32_t Layer) const { return 0; }
  virtual TCoord GetSizeYOnLayer(int32_t Layer) const { return 0; }
  virtual TCoord GetCornerRadiusOnLayer(int32_t Layer) const { return 0; }
  virtual int32_t GetCRPercentOnLayer(int32_t Layer) const { return 0; }

  // 10: setters of the cache.
  void SetHandle(HandleValue V) { FHandle = V; }
  void SetKind(uint8_t V) { FKind = V; }
  void SetX(TCoord V) { FX = V; }
  void SetY(TCoord V) { FY = V; }
  void SetFlags(uint16_t V) { FFlags = V; }
  void SetWord2(uint16_t V) { FWord2 = V; }
  // Legacy layer 0 to 82; others are refused (False) and the cache keeps its layer.
  bool SetLayer(uint8_t Legacy);
  void SetByte(uint8_t V) { FByte = V; }
  void SetValue1(int32_t V) { FValue1 = V; }
  void SetValue2(int32_t V) { FValue2 = V; }
  virtual void SetX2(TCoord) {}
  virtual void SetY2(TCoord) {}
  virtual void SetWidth(TCoord) {}
  virtual void SetRadius(TCoord) {}
  virtual void SetStartAngle(double) {}
  virtual void SetEndAngle(double) {}
  virtual void SetRotation(double) {}
  virtual void SetHoleSize(TCoord) {}
  virtual void SetHeight(TCoord) {}
  virtual void SetSize(TCoord) {}
  virtual void SetName(const std::string&) {}
  virtual void SetText(const std::string&) {}
  virtual void SetComment(const std::string&) {}
  virtual void SetNetName(const std::string&) {}
  virtual void SetPoints(const std::vector<std::pair<TCoord, TCoord>>&) {}
  virtual void SetShapeOnLayer(int32_t Layer, int32_t Shape) {}
  virtual void SetSizeOnLayer(int32_t Layer, TCoord XSize, TCoord YSize) {}
  virtual void SetCRPercentOnLayer(int32_t Layer, int32_t Percent) {}

 protected:
  // Queries of each kind, the parent's first. Read fills this object; Write writes it back.
  virtual bool Read();
  virtual bool Write();
  // Copies for the all-or-nothing transfer.
  virtual std::unique_ptr<TPCBObject> Clone() const = 0;
  virtual void CopyFrom(const TPCBObject& Other) = 0;
  // Before restoring an object: every per-layer value is to be written, not only the changed ones.
  virtual void MarkAllChanged() {}
  virtual void ClearChanged() {}

  HandleValue FHandle = 0;
  uint8_t FKind = 0;
  TCoord FX = 0, FY = 0;
  uint16_t FFlags = 0, FWord2 = 0;
  uint8_t FByte = 0;
  int32_t FValue1 = 0, FValue2 = 0;
  int32_t FLayerId = 0;
  uint8_t FBitField2 = 0, FBitField3 = 0;
  bool FHasRead = false;

 private:
  void SetFlagBit(uint16_t Bit, bool V) { FFlags = V ? uint16_t(FFlags | Bit) : uint16_t(FFlags & ~Bit); }
  static void SetBit(uint8_t& Field, int Bit, bool V) {
    if (Bit < 0 || Bit > 7) return;
    Field = V ? uint8_t(Field | (1u << Bit)) : uint8_t(Field & ~(1u << Bit));
  }
};

#define PCB_OBJECT_COPIES(T)                                                                          \
 protected:                                                                                            \
  std::unique_ptr<TPCBObject> Clone() const override { return std::make_unique<T>(*this); }          \
  void CopyFrom(const TPCBObject& Other) override { *this = static_cast<const T&>(Other); }        \
                                                                                                       \
 public:

using TPcbPoints = std::vector<std::pair<TCoord, TCoord>>;

// Common parent of the kinds that own other objects.
class TPcbGroupObject : public TPCBObject {
 public:
  using TPCBObject::TPCBObject;
};

class TPcbArc : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbArc)
  explicit TPcbArc(HandleValue Handle) : TPCBObject(Handle, 1) {}
  TCoord GetWidth() const override { return FWidth; }
  TCoord GetRadius() const override { return FRadius; }
  double GetStartAngle() const override { return FStartAngle; }
  double GetEndAngle() const override { return FEndAngle; }
  void SetWidth(TCoord V) override { FWidth = V; }
  void SetRadius(TCoord V) override { FRadius = V; }
  void SetStartAngle(double V) override { FStartAngle = V; }
  void SetEndAngle(double V) override { FEndAngle = V; }

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FRadius = 0, FWidth = 0;
  double FStartAngle = 0.0, FEndAngle = 0.0;
};

class TPcbPad : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbPad)
  explicit TPcbPad(HandleValue Handle) : TPCBObject(Handle, 2) {}
  double GetRotation() const override { return FRotation; }
  TCoord GetHoleSize() const override { return FHoleSize; }
  std::string GetName() const override { return FName; }
  int32_t GetStackMode() const { return FStackMode; }
  int32_t GetShapeOnLayer(int32_t L) const override { return Valid(L) ? FShape[size_t(L)] : 0; }
  TCoord GetSizeXOnLayer(int32_t L) const override { return Valid(L) ? FSizeX[size_t(L)] : 0; }
  TCoord GetSizeYOnLayer(int32_t L) const override { return Valid(L) ? FSizeY[size_t(L)] : 0; }
  TCoord GetCornerRadiusOnLayer(int32_t L) const override { return Valid(L) ? FCornerRadius[size_t(L)] : 0; }
  int32_t GetCRPercentOnLayer(int32_t L) const override { return Valid(L) ? FCRPercent[size_t(L)] : 0; }
  void SetRotation(double V) override { FRotation = V; }
  void SetHoleSize(TCoord V) override { FHoleSize = V; }
  void SetName(const std::string& V) override { FName = V; }
  void SetShapeOnLayer(int32_t L, int32_t Shape) override;
  void SetSizeOnLayer(int32_t L, TCoord XSize, TCoord YSize) override;
  void SetCRPercentOnLayer(int32_t L, int32_t Percent) override;

 protected:
  static bool Valid(int32_t L) { return L >= 1 && L <= 32; }
  bool Read() override;
  bool Write() override;
  void MarkAllChanged() override { FShapeChanged = FSizeChanged = FCRChanged = ~uint64_t(0); }
  void ClearChanged() override { FShapeChanged = FSizeChanged = FCRChanged = 0; }
  double FRotation = 0.0;
  TCoord FHoleSize = 0;
  std::string FName;
  int32_t FStackMode = 0;
  // Indexed by layer 1 to 32.
  std::array<int32_t, 33> FShape{}, FCRPercent{};
  std::array<TCoord, 33> FSizeX{}, FSizeY{}, FCornerRadius{};
  // Layers whose values were set since the last transfer: only those are written, so a value
  // that the editor shares between layers is not overwritten by an unchanged neighbour.
  uint64_t FShapeChanged = 0, FSizeChanged = 0, FCRChanged = 0;
};

class TPcbVia : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbVia)
  explicit TPcbVia(HandleValue Handle) : TPCBObject(Handle, 3) {}
  TCoord GetSize() const override { return FSize; }
  TCoord GetHoleSize() const override { return FHoleSize; }
  int32_t GetShapeOnLayer(int32_t L) const override { return L >= 1 && L <= 32 ? FShape[size_t(L)] : 0; }
  TCoord GetSizeXOnLayer(int32_t L) const override { return L >= 1 && L <= 32 ? FSizeX[size_t(L)] : 0; }
  TCoord GetSizeYOnLayer(int32_t L) const override { return L >= 1 && L <= 32 ? FSizeY[size_t(L)] : 0; }
  void SetSize(TCoord V) override { FSize = V; }
  void SetHoleSize(TCoord V) override { FHoleSize = V; }

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FSize = 0, FHoleSize = 0;
  uint8_t FProperty1 = 0, FProperty2 = 0;
  std::array<int32_t, 33> FShape{};
  std::array<TCoord, 33> FSizeX{}, FSizeY{};
};

class TPcbTrack : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbTrack)
  explicit TPcbTrack(HandleValue Handle) : TPCBObject(Handle, 4) {}
  TCoord GetX2() const override { return FX2; }
  TCoord GetY2() const override { return FY2; }
  TCoord GetWidth() const override { return FWidth; }
  void SetX2(TCoord V) override { FX2 = V; }
  void SetY2(TCoord V) override { FY2 = V; }
  void SetWidth(TCoord V) override { FWidth = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FX2 = 0, FY2 = 0, FWidth = 0;
};

class TPcbText : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbText)
  explicit TPcbText(HandleValue Handle) : TPCBObject(Handle, 5) {}
  TCoord GetWidth() const override { return FWidth; }
  TCoord GetHeight() const override { return FHeight; }
  std::string GetText() const override { return FText; }
  // What the text shows: the component's name for a designator text.
  std::string GetDesignator() const override { return FDisplayString; }
  bool GetUseTrueType() const { return FUseTrueType != 0; }
  std::string GetFontName() const { return FFontName; }
  bool GetIsBarCode() const { return FIsBarCode != 0; }
  void SetWidth(TCoord V) override { FWidth = V; }
  void SetHeight(TCoord V) override { FHeight = V; }
  void SetText(const std::string& V) override { FText = V; }
  void SetUseTrueType(bool V) { FUseTrueType = V; }
  void SetFontName(const std::string& V) { FFontName = V; }

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FWidth = 0, FHeight = 0;
  std::string FText, FDisplayString, FFontName;
  int32_t FUseTrueType = 0, FBold = 0, FItalic = 0;
  int32_t FIsBarCode = 0, FBarCodeKind = 0, FBarCodeFullWidth = 0, FBarCodeFullHeight = 0, FBarCodeMinWidth = 0;
};

class TPcbFill : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbFill)
  explicit TPcbFill(HandleValue Handle) : TPCBObject(Handle, 6) {}
  TCoord GetX2() const override { return FX2; }
  TCoord GetY2() const override { return FY2; }
  double GetRotation() const override { return FRotation; }
  void SetX2(TCoord V) override { FX2 = V; }
  void SetY2(TCoord V) override { FY2 = V; }
  void SetRotation(double V) override { FRotation = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FX2 = 0, FY2 = 0;
  double FRotation = 0.0;
};

// Shared by the outlined kinds: a list of points that moves with the object.
class TPcbFromTo : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbFromTo)
  explicit TPcbFromTo(HandleValue Handle) : TPCBObject(Handle, 7) {}
  TCoord GetX2() const override { return FX2; }
  TCoord GetY2() const override { return FY2; }
  std::string GetNetName() const override { return FNetName; }
  void SetX2(TCoord V) override { FX2 = V; }
  void SetY2(TCoord V) override { FY2 = V; }
  void SetNetName(const std::string& V) override { FNetName = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FX2 = 0, FY2 = 0;
  std::string FNetName;
};

class TPcbNet : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbNet)
  explicit TPcbNet(HandleValue Handle) : TPcbGroupObject(Handle, 8) {}
  std::string GetName() const override { return FName; }
  void SetName(const std::string& V) override { FName = V; }

 protected:
  bool Read() override;
  bool Write() override;
  std::string FName;
};

class TPcbComponent : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbComponent)
  explicit TPcbComponent(HandleValue Handle) : TPcbGroupObject(Handle, 9) {}
  double GetRotation() const override { return FRotation; }
  TCoord GetHeight() const override { return FHeight; }
  std::string GetName() const override { return FName; }
  std::string GetComment() const override { return FComment; }
  // The display string of its name text; empty without one.
  std::string GetDesignator() const override;
  HandleValue GetNameTextHandle() const { return FNameText; }
  int32_t GetPrimitiveCount() const { return FPrimitiveCount; }
  int32_t GetChannelOffset() const { return FChannelOffset; }
  int32_t GetComponentKind() const { return FComponentKind; }
  std::string GetModelName() const { return FModelName; }
  void SetRotation(double V) override { FRotation = V; }
  void SetHeight(TCoord V) override { FHeight = V; }
  void SetName(const std::string& V) override { FName = V; }
  void SetComment(const std::string& V) override { FComment = V; }

 protected:
  bool Read() override;
  bool Write() override;
  double FRotation = 0.0;
  TCoord FHeight = 0;
  HandleValue FNameText = 0;
  std::string FName, FComment;
  int32_t FPrimitiveCount = 0, FNameOn = 0, FCommentOn = 0;
  std::string FSourceDesignator, FSourceUniqueId, FSourceLibReference, FModelName;
  int32_t FChannelOffset = 0, FComponentKind = 0;
};

class TPcbPolygon : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbPolygon)
  explicit TPcbPolygon(HandleValue Handle) : TPcbPolygon(Handle, 10) {}
  std::string GetNetName() const override { return FNetName; }
  int32_t GetPointCount() const override { return int32_t(FPoints.size()); }
  bool GetPoint(int32_t I, TCoord& X, TCoord& Y) const override;
  void SetNetName(const std::string& V) override { FNetName = V; }
  void SetPoints(const TPcbPoints& V) override { FPoints = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  TPcbPolygon(HandleValue Handle, uint8_t Kind) : TPcbGroupObject(Handle, Kind) {}
  bool Read() override;
  bool Write() override;
  TPcbPoints FPoints;
  std::string FNetName;
};

class TPCBRegion : public TPCBObject {
  PCB_OBJECT_COPIES(TPCBRegion)
  explicit TPCBRegion(HandleValue Handle) : TPCBObject(Handle, 11) {}
  int32_t GetRegionKind() const { return FRegionKind; }
  int32_t GetPointCount() const override { return int32_t(FPoints.size()); }
  bool GetPoint(int32_t I, TCoord& X, TCoord& Y) const override;
  void SetPoints(const TPcbPoints& V) override { FPoints = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  int32_t FRegionKind = 0;
  TPcbPoints FPoints;
};

class TPcbComponentBody : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbComponentBody)
  explicit TPcbComponentBody(HandleValue Handle) : TPCBObject(Handle, 12) {}
};

class TPcbDimension : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbDimension)
  explicit TPcbDimension(HandleValue Handle) : TPcbGroupObject(Handle, 13) {}
  TCoord GetX2() const override { return FX2; }
  TCoord GetY2() const override { return FY2; }
  TCoord GetHeight() const override { return FTextHeight; }
  TCoord GetWidth() const override { return FLineWidth; }
  const std::vector<HandleValue>& GetReferences() const { return FReferences; }
  void SetX2(TCoord V) override { FX2 = V; }
  void SetY2(TCoord V) override { FY2 = V; }
  void SetHeight(TCoord V) override { FTextHeight = V; }
  void SetWidth(TCoord V) override { FLineWidth = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FX2 = 0, FY2 = 0, FTextHeight = 0, FLineWidth = 0;
  std::vector<HandleValue> FReferences;
};

class TPcbCoordinate : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbCoordinate)
  explicit TPcbCoordinate(HandleValue Handle) : TPcbGroupObject(Handle, 14) {}
  TCoord GetSize() const override { return FSize; }
  void SetSize(TCoord V) override { FSize = V; }

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FSize = 0;
};

class TPCBObjectClass : public TPCBObject {
  PCB_OBJECT_COPIES(TPCBObjectClass)
  explicit TPCBObjectClass(HandleValue Handle) : TPCBObject(Handle, 15) {}
  std::string GetName() const override { return FName; }
  int32_t GetMemberKind() const { return FMemberKind; }
  const std::vector<std::string>& GetMembers() const { return FMembers; }
  void SetName(const std::string& V) override { FName = V; }
  void SetMembers(const std::vector<std::string>& V) { FMembers = V; }

 protected:
  bool Read() override;
  bool Write() override;
  std::string FName;
  int32_t FMemberKind = 0;
  std::vector<std::string> FMembers;
};

class TPcbRule : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbRule)
  explicit TPcbRule(HandleValue Handle) : TPCBObject(Handle, 16) {}
  std::string GetName() const override { return FName; }
  int32_t GetRuleKind() const { return FRuleKind; }
  bool GetEnabled() const { return FEnabled != 0; }
  void SetName(const std::string& V) override { FName = V; }
  void SetEnabled(bool V) { FEnabled = V; }

 protected:
  bool Read() override;
  bool Write() override;
  std::string FName;
  int32_t FRuleKind = 0, FEnabled = 0;
};

class TPcbManualFromTo : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbManualFromTo)
  explicit TPcbManualFromTo(HandleValue Handle) : TPCBObject(Handle, 17) {}
  TCoord GetX2() const override { return FX2; }
  TCoord GetY2() const override { return FY2; }
  std::string GetNetName() const override { return FNetName; }
  void SetX2(TCoord V) override { FX2 = V; }
  void SetY2(TCoord V) override { FY2 = V; }
  void SetNetName(const std::string& V) override { FNetName = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TCoord FX2 = 0, FY2 = 0;
  std::string FNetName;
};

class TPcbDifferentialPair : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbDifferentialPair)
  explicit TPcbDifferentialPair(HandleValue Handle) : TPCBObject(Handle, 18) {}
};

class TPcbViolation : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbViolation)
  explicit TPcbViolation(HandleValue Handle) : TPCBObject(Handle, 19) {}
  HandleValue GetObject1() const { return FObject1; }
  HandleValue GetObject2() const { return FObject2; }

 protected:
  bool Read() override;
  bool Write() override;
  HandleValue FObject1 = 0, FObject2 = 0;
};

class TPcbEmbedded : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbEmbedded)
  static constexpr int32_t BufferSize = 4096;
  explicit TPcbEmbedded(HandleValue Handle) : TPCBObject(Handle, 20), FData(BufferSize) {}
  // The bytes held: at most BufferSize.
  std::vector<uint8_t> GetData() const { return {FData.begin(), FData.begin() + FLength}; }
  // False (nothing kept) for more than BufferSize bytes.
  bool SetData(const std::vector<uint8_t>& V);

 protected:
  bool Read() override;
  bool Write() override;
  std::vector<uint8_t> FData;
  int32_t FLength = 0;
};

class TPcbEmbeddedBoard : public TPCBObject {
  PCB_OBJECT_COPIES(TPcbEmbeddedBoard)
  explicit TPcbEmbeddedBoard(HandleValue Handle) : TPCBObject(Handle, 21) {}
  int32_t GetRowCount() const { return FRowCount; }
  int32_t GetColumnCount() const { return FColumnCount; }
  std::string GetText() const override { return FDocumentPath; }  // the embedded document's path
  void SetText(const std::string& V) override { FDocumentPath = V; }

 protected:
  bool Read() override;
  bool Write() override;
  int32_t FRowCount = 0, FColumnCount = 0;
  std::string FDocumentPath;
};

class TPcbSplitPlane : public TPcbGroupObject {
  PCB_OBJECT_COPIES(TPcbSplitPlane)
  explicit TPcbSplitPlane(HandleValue Handle) : TPcbGroupObject(Handle, 22) {}
  std::string GetNetName() const override { return FNetName; }
  int32_t GetPointCount() const override { return int32_t(FPoints.size()); }
  bool GetPoint(int32_t I, TCoord& X, TCoord& Y) const override;
  void SetNetName(const std::string& V) override { FNetName = V; }
  void SetPoints(const TPcbPoints& V) override { FPoints = V; }
  void Move(TCoord DX, TCoord DY) override;

 protected:
  bool Read() override;
  bool Write() override;
  TPcbPoints FPoints;
  std::string FNetName;
};

class TPcbBoardOutline : public TPcbPolygon {
  PCB_OBJECT_COPIES(TPcbBoardOutline)
  explicit TPcbBoardOutline(HandleValue Handle) : TPcbPolygon(Handle, 26) {}
};

// The wrapper of the object's kind (low 7 bits of the editor's answer), read from the editor;
// empty for an unknown kind or when the object cannot be read (a handle whose object is gone).
std::unique_ptr<TPCBObject> CreatePcbObjectFromHandle(HandleValue Handle);

// The two instances made at load without editor objects behind them (handle 0).
TPcbTrack* PcbLoadTrack();
TPcbComponent* PcbLoadComponent();
