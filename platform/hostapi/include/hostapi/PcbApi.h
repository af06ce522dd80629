// The PCB editor's flat object exports ("PcbApi_"), looked up by name with dlsym.
//
// Every export has C linkage and returns a status (S_OK, or a failing status with the editor's
// last error set). Objects are named by their HandleValue. A query takes one plain record and a
// direction: PcbApi_Read (1) fills the record from the object, PcbApi_Write (0) changes the
// object from it. A refused write changes nothing of the object. Texts travel as UTF-8 in
// caller buffers: a read copies at most Capacity - 1 bytes plus a NUL and sets Length to the
// full length, so a caller with a short buffer can ask again; a write takes Length bytes.
#pragma once
#include <cstdint>

#include "hostapi/Base.h"

extern "C" {

enum : int32_t { PcbApi_Write = 0, PcbApi_Read = 1 };

// Bits of the flags word of PcbApi_PrimitiveRecord.
enum : uint16_t { PcbApi_FlagSelected = 1, PcbApi_FlagLocked = 2, PcbApi_FlagKeepout = 4, PcbApi_FlagHidden = 8 };

// Pad stack modes.
enum : int32_t { PcbApi_StackSimple = 0, PcbApi_StackTopMidBottom = 1, PcbApi_StackFull = 2 };

struct PcbApi_Text {
  char* Data;
  int32_t Capacity;
  int32_t Length;
};

struct PcbApi_Point {
  int32_t X, Y;
};

// Points travel like texts: a read fills at most Capacity points and sets Count to the full count.
struct PcbApi_Points {
  PcbApi_Point* Data;
  int32_t Capacity;
  int32_t Count;
};

// Common record of every object: layer identifier, flags word, second word, byte, two values.
struct PcbApi_PrimitiveRecord {
  int32_t LayerId;
  uint16_t Flags;
  uint16_t Word2;
  uint8_t Byte;
  int32_t Value1;
  int32_t Value2;
};

struct PcbApi_Rect {
  int32_t Left, Bottom, Right, Top;
};

struct PcbApi_ArcRecord {
  int32_t XCenter, YCenter, Radius, LineWidth;
  double StartAngle, EndAngle;
};

struct PcbApi_PadRecord {
  int32_t X, Y;
  double Rotation;
  int32_t HoleSize;
  PcbApi_Text Name;
};

struct PcbApi_ViaRecord {
  int32_t X, Y, Size, HoleSize;
  uint8_t Property1, Property2;
};

struct PcbApi_TrackRecord {
  int32_t X1, Y1, X2, Y2, Width;
};

struct PcbApi_TextRecord {
  int32_t X, Y, Height, Width;
  PcbApi_Text Text;
};

struct PcbApi_TrueTypeTextRecord {
  int32_t UseTrueType, Bold, Italic;
  PcbApi_Text FontName;
};

struct PcbApi_BarCodeTextRecord {
  int32_t IsBarCode, BarCodeKind, FullWidth, FullHeight, MinWidth;
};

struct PcbApi_FillRecord {
  int32_t X1, Y1, X2, Y2;
  double Rotation;
};

struct PcbApi_RegionRecord {
  int32_t Kind;
  PcbApi_Points Outline;
};

// Reference point X, Y; NameText: handle of the component's name text, 0 when none (read only).
struct PcbApi_ComponentRecord {
  int32_t X, Y;
  double Rotation;
  int32_t Height;
  HandleValue NameText;
  PcbApi_Text Name;
  PcbApi_Text Comment;
};

// PrimitiveCount is read only.
struct PcbApi_ComponentExRecord {
  int32_t PrimitiveCount, NameOn, CommentOn;
};

struct PcbApi_SourceLinksRecord {
  PcbApi_Text SourceDesignator, SourceUniqueId, SourceLibReference;
};

struct PcbApi_ModelRecord {
  PcbApi_Text ModelName;
};

// Kinds the stand-in editor has no objects of; an editor that has them answers these records.
struct PcbApi_FromToRecord {
  int32_t X1, Y1, X2, Y2;
  PcbApi_Text NetName;
};

struct PcbApi_NetRecord {
  PcbApi_Text Name;
};

// Polygons, board outlines and split planes.
struct PcbApi_PolygonRecord {
  PcbApi_Points Outline;
  PcbApi_Text NetName;
};

struct PcbApi_DimensionRecord {
  int32_t X1, Y1, X2, Y2;
};

struct PcbApi_ExtDimensionRecord {
  int32_t TextHeight, LineWidth;
};

struct PcbApi_CoordinateRecord {
  int32_t X, Y, Size;
};

struct PcbApi_ClassRecord {
  int32_t MemberKind;
  int32_t MemberCount;  // read only
  PcbApi_Text Name;
};

struct PcbApi_RuleRecord {
  int32_t RuleKind, Enabled;
  PcbApi_Text Name;
};

struct PcbApi_ViolationRecord {
  HandleValue Object1, Object2;
};

struct PcbApi_EmbeddedRecord {
  uint8_t* Data;
  int32_t Capacity;
  int32_t Length;
};

struct PcbApi_EmbeddedBoardRecord {
  int32_t X, Y, RowCount, ColumnCount;
  PcbApi_Text DocumentPath;
};

// The exports, in the order of the module's binding table.
typedef HRESULT (*PcbApi_GetObjectIdFromObjectHandle_Proc)(HandleValue Handle, int32_t* Kind);
typedef HRESULT (*PcbApi_QueryEmbedded_Proc)(HandleValue Handle, int32_t Direction, PcbApi_EmbeddedRecord* R);
typedef HRESULT (*PcbApi_QueryRule_Proc)(HandleValue Handle, int32_t Direction, PcbApi_RuleRecord* R);
typedef HRESULT (*PcbApi_QueryViolation_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ViolationRecord* R);
typedef HRESULT (*PcbApi_QueryPrimitive_Proc)(HandleValue Handle, int32_t Direction, PcbApi_PrimitiveRecord* R);
typedef HRESULT (*PcbApi_QueryFill_Proc)(HandleValue Handle, int32_t Direction, PcbApi_FillRecord* R);
typedef HRESULT (*PcbApi_QueryArc_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ArcRecord* R);
typedef HRESULT (*PcbApi_QueryEmbeddedBoard_Proc)(HandleValue Handle, int32_t Direction, PcbApi_EmbeddedBoardRecord* R);
typedef HRESULT (*PcbApi_QueryText_Proc)(HandleValue Handle, int32_t Direction, PcbApi_TextRecord* R);
typedef HRESULT (*PcbApi_QueryTrueTypeTextInfo_Proc)(HandleValue Handle, int32_t Direction, PcbApi_TrueTypeTextRecord* R);
typedef HRESULT (*PcbApi_QueryBarCodeTextInfo_Proc)(HandleValue Handle, int32_t Direction, PcbApi_BarCodeTextRecord* R);
typedef HRESULT (*PcbApi_QueryVia_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ViaRecord* R);
typedef HRESULT (*PcbApi_QueryTrack_Proc)(HandleValue Handle, int32_t Direction, PcbApi_TrackRecord* R);
typedef HRESULT (*PcbApi_QueryPad_Proc)(HandleValue Handle, int32_t Direction, PcbApi_PadRecord* R);
// Per-layer pad and via values; Layer is a layer identifier of a signal layer.
typedef HRESULT (*PcbApi_QueryPadOrViaShapeOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t* Shape);
typedef HRESULT (*PcbApi_QueryPadOrViaSizeOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t* XSize, int32_t* YSize);
typedef HRESULT (*PcbApi_QueryPadCornerRadiusOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t* Radius);
typedef HRESULT (*PcbApi_QueryPadCRPercentageOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t* Percent);
typedef HRESULT (*PcbApi_SetPadShapeOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t Shape);
typedef HRESULT (*PcbApi_SetPadSizeOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t XSize, int32_t YSize);
typedef HRESULT (*PcbApi_SetCRPctOnLayer_Proc)(HandleValue Handle, int32_t Layer, int32_t Percent);
typedef HRESULT (*PcbApi_QueryPadStackMode_Proc)(HandleValue Handle, int32_t* Mode);
typedef HRESULT (*PcbApi_QueryCoordinate_Proc)(HandleValue Handle, int32_t Direction, PcbApi_CoordinateRecord* R);
typedef HRESULT (*PcbApi_QueryDimension_Proc)(HandleValue Handle, int32_t Direction, PcbApi_DimensionRecord* R);
typedef HRESULT (*PcbApi_QueryExtDimension_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ExtDimensionRecord* R);
typedef HRESULT (*PcbApi_References_Count_Proc)(HandleValue Handle, int32_t* Count);
typedef HRESULT (*PcbApi_References_At_Proc)(HandleValue Handle, int32_t Index, HandleValue* Object);
typedef HRESULT (*PcbApi_QueryPolygon_Proc)(HandleValue Handle, int32_t Direction, PcbApi_PolygonRecord* R);
typedef HRESULT (*PcbApi_QuerySplitPlane_Proc)(HandleValue Handle, int32_t Direction, PcbApi_PolygonRecord* R);
typedef HRESULT (*PcbApi_QueryComponent_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ComponentRecord* R);
typedef HRESULT (*PcbApi_QueryComponentEx_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ComponentExRecord* R);
typedef HRESULT (*PcbApi_QueryComponentSourceLinks_Proc)(HandleValue Handle, int32_t Direction, PcbApi_SourceLinksRecord* R);
typedef HRESULT (*PcbApi_QueryDefaultPCB3DModel_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ModelRecord* R);
typedef HRESULT (*PcbApi_QueryComponentChannelOffset_Proc)(HandleValue Handle, int32_t Direction, int32_t* Offset);
typedef HRESULT (*PcbApi_QueryComponentKind_Proc)(HandleValue Handle, int32_t Direction, int32_t* Kind);
typedef HRESULT (*PcbApi_QueryFromTo_Proc)(HandleValue Handle, int32_t Direction, PcbApi_FromToRecord* R);
typedef HRESULT (*PcbApi_QueryManualFromTo_Proc)(HandleValue Handle, int32_t Direction, PcbApi_FromToRecord* R);
typedef HRESULT (*PcbApi_QueryNet_Proc)(HandleValue Handle, int32_t Direction, PcbApi_NetRecord* R);
typedef HRESULT (*PcbApi_QueryClass_Proc)(HandleValue Handle, int32_t Direction, PcbApi_ClassRecord* R);
typedef HRESULT (*PcbApi_AddMemberToClass_Proc)(HandleValue Handle, const char* Name, int32_t Length);
typedef HRESULT (*PcbApi_GetMemberFromClassAt_Proc)(HandleValue Handle, int32_t Index, PcbApi_Text* Name);
typedef HRESULT (*PcbApi_RemoveAllMembersFromClass_Proc)(HandleValue Handle);
typedef HRESULT (*PcbApi_QueryObjectBoundingRectangle_Proc)(HandleValue Handle, PcbApi_Rect* R);
// FromUser: 1 for an object made in the editor, 0 for one loaded from a file.
typedef HRESULT (*PcbApi_QueryObjectImport_FromUser_Proc)(HandleValue Handle, int32_t* FromUser);
typedef HRESULT (*PcbApi_QueryObjectGraphicallyInvalidate_Proc)(HandleValue Handle);
typedef HRESULT (*PcbApi_GetObjectBitField2_Proc)(HandleValue Handle, int32_t Direction, uint8_t* Value);
typedef HRESULT (*PcbApi_GetObjectBitField3_Proc)(HandleValue Handle, int32_t Direction, uint8_t* Value);
// The text a text object shows: a component's name for its designator text, else its own text.
typedef HRESULT (*PcbApi_GetDesignatorDisplayString_Proc)(HandleValue Handle, PcbApi_Text* Text);
typedef HRESULT (*PcbApi_QueryRegion_Proc)(HandleValue Handle, int32_t Direction, PcbApi_RegionRecord* R);

}  // extern "C"
