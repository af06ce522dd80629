/*
 * Turns footprint drawing calls given in millimetres into PCB server primitives and adds them to a
 * library component. Each Place function uses the thread's TDrawState and gets a server through
 * TServer, either from the innermost TPcbServerScope or asked fresh from the host. It then creates
 * a primitive, converts its lengths through the per-thread cache and adds it to the component.
 * NewLibraryComponent remembers a library and a component that BeginLibraryComponent and
 * EndLibraryComponent then register, so the calls go New, Begin, drawing, End. While a TPadCheck
 * lives, PlacePcbPad records each pad's box and holds back pads of unusable size, and Overlaps
 * later sweeps those records for overlapping copper.
 */
#include "PCBProcs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ClientProcs.h"

#include "RT_PCB.h"
#include "RT_PCBProcs.h"

namespace {

// These are shared by all threads, unlike the drawing state. NewLibraryComponent sets them, and
// EndLibraryComponent takes and clears them.
IPtr<IPCB_Library> g_Library;
IPtr<IPCB_LibComponent> g_Component;

// What the drawing calls of this thread share: the innermost server scope and pad check, and
// the last length conversions. One thread-local look-up per drawing call reaches all of it.
struct TDrawState {
  // This is the top of the chain of live scopes; each scope keeps the one before it and restores
  // it when it ends.
  TPcbServerScope* ServerScope = nullptr;
  // This is the top of the chain of live pad checks, kept and restored the same way as the scopes.
  TPadCheck* PadCheck = nullptr;
  // A footprint repeats few lengths (pad sizes, rows, outline corners): the last conversions
  // are kept by the value's bits, so most take no extended-precision division. Only values
  // that converted are kept; one out of range raises every time.
  struct TSlot {
    uint32_t Bits = 0;
    bool Used = false;
    TCoord Coord = 0;
  };
  TSlot Slots[64] = {};

  // Looks up the slot chosen by a hash of the float's bits. A hit returns the stored coordinate; a
  // miss converts the length and overwrites whatever length held the slot. Because the key is the
  // bits, 0.0f and -0.0f take separate entries.
  TCoord C(float mm) {
    uint32_t Bits;
    std::memcpy(&Bits, &mm, sizeof Bits);
    TSlot& S = Slots[(Bits ^ (Bits >> 11) ^ (Bits >> 19)) & 63];
    if (S.Used && S.Bits == Bits) return S.Coord;
    // This may raise for a length out of range; the slot is written only after it returns, so a
    // failed length is never cached.
    const TCoord Coord = MMToBoardCoord(mm);
    S.Bits = Bits;
    S.Used = true;
    S.Coord = Coord;
    return Coord;
  }
};
// There is one per thread, so scopes, pad checks and cached conversions on one thread never reach
// another.
thread_local TDrawState t_Draw;

// The server of the innermost scope, or the host's own answer (kept alive while in use), with
// the thread's drawing state.
class TServer {
 public:
  // A scope's server is borrowed as a raw pointer because the scope keeps it alive. Only the
  // host's own answer is held in Own_, and it is released with this object.
  explicit TServer(TDrawState& State) : State_(State) {
    if (State.ServerScope && State.ServerScope->Server()) {
      Ptr_ = State.ServerScope->Server();
      return;
    }
    Own_ = GetPCBServer();
    // With no scope server and no host server, every drawing call raises rather than silently
    // drawing nothing.
    if (!Own_) throw EOleError(E_UNEXPECTED, "The PCB server is not running");
    Ptr_ = Own_.get();
  }
  IPCB_ServerInterface* get() const { return Ptr_; }
  IPCB_ServerInterface* operator->() const { return Ptr_; }
  TCoord C(float mm) const { return State_.C(mm); }

 private:
  TDrawState& State_;
  IPtr<IPCB_ServerInterface> Own_;
  IPCB_ServerInterface* Ptr_ = nullptr;
};

TServer Server() { return TServer(t_Draw); }

template <class T>
IPtr<T> NewPrimitive(IPCB_ServerInterface* server, int32_t Kind) {
  IPtr<IPCB_Primitive> p;
  OleCheck(server->CreatePrimitive(Kind, 0, 0, p.put()), "CreatePrimitive");
  auto t = Supports<T>(p);
  if (!t) throw EOleError(E_NOINTERFACE, "The PCB server made no object of kind " + std::to_string(Kind));
  return t;
}

void Add(TComponentRef Component, IPCB_Primitive* p) {
  // A null component raises before any host call, so the primitive made for it is released without
  // being added.
  if (!Component) throw EOleError(E_POINTER, "No component to draw into");
  OleCheck(Component->AddPrimitive(p), "AddPrimitive");
}

// Each point goes through the same cached conversion as every other length; an empty span gives a
// contour with no points.
IPtr<IPCB_Contour> MakeContour(const TServer& server, std::span<const TFloatPoint> Points) {
  IPtr<IPCB_Contour> contour;
  OleCheck(server->CreateContour(contour.put()), "CreateContour");
  if (!contour) throw EOleError(E_POINTER, "The PCB server made no outline");
  for (const auto& pt : Points) OleCheck(contour->AddPoint(server.C(pt.X), server.C(pt.Y)), "AddPoint");
  return contour;
}

// Creates one track and adds it to the component. The polyline, rectangle and cross helpers build
// on it, reusing one server for all their segments.
void OneTrack(const TServer& server, TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2,
              float Y2, float Width) {
  auto t = NewPrimitive<IPCB_Track>(server.get(), eTrackObject);
  OleCheck(t->SetX1(server.C(X1)));
  OleCheck(t->SetY1(server.C(Y1)));
  OleCheck(t->SetX2(server.C(X2)));
  OleCheck(t->SetY2(server.C(Y2)));
  OleCheck(t->SetWidth(server.C(Width)));
  OleCheck(t->SetLayer(Layer));
  Add(Component, t.get());
}

}  // namespace

// Asks the host once. A null answer still opens a scope, and TServer then falls back to asking on
// each call.
TPcbServerScope::TPcbServerScope() : TPcbServerScope(GetPCBServer()) {}
// Scopes nest: each saves the previous innermost scope and restores it in its destructor, so
// scopes must end in reverse order of creation.
TPcbServerScope::TPcbServerScope(IPtr<IPCB_ServerInterface> Server)
    : Server_(std::move(Server)), Saved_(t_Draw.ServerScope) {
  t_Draw.ServerScope = this;
}
TPcbServerScope::~TPcbServerScope() { t_Draw.ServerScope = Saved_; }

void MakeFloatPoint(TFloatPoint& Point, float X, float Y) {
  Point.X = X;
  Point.Y = Y;
}

// The name is set before the pair is remembered, so a failing host call raises and leaves any
// earlier remembered pair in place.
IPtr<IPCB_LibComponent> NewLibraryComponent(const IPtr<IPCB_Library>& Library, const std::string& Name) {
  auto server = Server();
  IPtr<IPCB_LibComponent> comp;
  OleCheck(server->CreateLibComponent(comp.put()), "CreateLibComponent");
  if (!comp) throw EOleError(E_POINTER, "The PCB server made no library component");
  OleCheck(comp->SetName(Name), "SetName");
  g_Library = Library;
  g_Component = comp;
  return comp;
}

void BeginLibraryComponent() {
  // Without a remembered pair (no NewLibraryComponent yet, or already ended) this does nothing.
  if (!g_Library || !g_Component) return;
  int32_t out = 0;
  // The editor's reason (a full library, a component of another library) goes with the failure.
  HostCheck(g_Library->RegisterComponentBegin(g_Component.get(), &out), "The footprint could not be added to the library");
}

void EndLibraryComponent() {
  // Both globals are taken and cleared first, so a raise below still leaves nothing remembered and
  // a second call does nothing.
  auto lib = std::move(g_Library);
  auto comp = std::move(g_Component);
  g_Library = nullptr;
  g_Component = nullptr;
  if (!lib || !comp) return;
  OleCheck(lib->RegisterComponentEnd(comp.get()), "RegisterComponentEnd");
  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()), "GetBoard");
  // A library without a board skips the refresh.
  if (board) OleCheck(board->ViewManager_FullUpdate(), "ViewManager_FullUpdate");
}

void SetReferencePoint(const IPtr<IPCB_Library>& Library, float X, float Y) {
  if (!Library) return;
  IPtr<IPCB_Board> board;
  OleCheck(Library->GetBoard(board.put()), "GetBoard");
  if (!board) return;
  TCoord ox = 0, oy = 0;
  OleCheck(board->GetXOrigin(&ox));
  OleCheck(board->GetYOrigin(&oy));
  // The sums are taken in 64 bits so that origin plus offset can exceed TCoord and still be
  // tested; for example, an origin of 1000 units plus an X that converts to 500 gives 1500.
  const int64_t x = static_cast<int64_t>(ox) + MMToCoord(X);
  const int64_t y = static_cast<int64_t>(oy) + MMToCoord(Y);
  if (!CoordFitsBoard(x) || !CoordFitsBoard(y))
    throw ECoordRangeError("Reference point lies outside the board coordinate range");
  OleCheck(Library->SetReferencePoint(static_cast<TCoord>(x), static_cast<TCoord>(y)), "SetReferencePoint");
}

void SetupLibraryLayers(const IPtr<IPCB_Library>& Library, uint8_t AssemblyLayer, uint8_t CourtyardLayer,
                        uint8_t ComponentBodyLayer) {
  if (!Library) return;
  IPtr<IPCB_Board> board;
  OleCheck(Library->GetBoard(board.put()), "GetBoard");
  if (!board) return;
  const uint8_t layers[3] = {AssemblyLayer, CourtyardLayer, ComponentBodyLayer};
  IPtr<IPCB_LayerStack> stack;
  OleCheck(board->GetLayerStack(stack.put()), "GetLayerStack");
  if (stack) {
    for (uint8_t l : layers) {
      IPtr<IPCB_LayerObject> obj;
      OleCheck(stack->GetLayerObject(l, obj.put()), "GetLayerObject");
      // Layers whose objects are not mechanical are not enabled here, but they are still made
      // visible below.
      if (auto mech = Supports<IPCB_MechanicalLayer>(obj)) OleCheck(mech->SetMechanicalLayerEnabled(1));
    }
  }
  // Visibility takes a layer id, so the legacy numbers are converted; this step runs even when the
  // board has no layer stack.
  for (uint8_t l : layers) OleCheck(board->SetLayerVisible(LegacyLayerToLayerId(l), 1), "SetLayerVisible");
}

// Pad checks nest like TPcbServerScope: the newest check receives the pads, and ending it restores
// the previous one.
TPadCheck::TPadCheck() : Saved_(t_Draw.PadCheck) { t_Draw.PadCheck = this; }
TPadCheck::~TPadCheck() { t_Draw.PadCheck = Saved_; }

void TPadCheck::Note(const std::string& Name, uint8_t Layer, TCoord X, TCoord Y, TCoord SizeX, TCoord SizeY,
                     float Rotation) {
  // Reserving on the first pad avoids regrowth for the first 64 pads.
  if (Placed.empty()) Placed.reserve(64);
  TPlacedPad& P = Placed.emplace_back();
  P.Name = Name;
  P.Layer = Layer;
  P.X = static_cast<double>(X);
  P.Y = static_cast<double>(Y);
  P.HalfX = static_cast<double>(SizeX) / 2;
  P.HalfY = static_cast<double>(SizeY) / 2;
  const double r0 = static_cast<double>(Rotation);
  // fmod leaves a turn within [0, 360) as it is.
  P.Rotation = r0 >= 0 && r0 < 360.0 ? r0 : std::fmod(r0, 360.0);
  // A negative remainder such as fmod(-90, 360) = -90 is lifted to 270. A tiny negative such as
  // -1e-20 rounds to exactly 360, which is why 360 counts among the quarter turns below.
  if (P.Rotation < 0) P.Rotation += 360.0;
  // Quarter turns exactly, so that the box is the pad. Rotation lies within [0, 360] (or is not
  // a number): the multiples of 90 there are these.
  const double a = P.Rotation;
  const bool turned = a == 90.0 || a == 270.0;
  const bool quarter = turned || a == 0.0 || a == 180.0 || a == 360.0;
  double ex, ey;
  // At 270 degrees, a pad with HalfX 10 and HalfY 4 units gets ex 4 and ey 10: the half sizes
  // swap.
  if (quarter) {
    ex = turned ? P.HalfY : P.HalfX;
    ey = turned ? P.HalfX : P.HalfY;
  } else {
    // For other turns the box bounds the turned rectangle; at 45 degrees the same pad gets ex = ey
    // = 0.7071 * (10 + 4), about 9.9.
    const double r = P.Rotation * M_PI / 180.0;
    const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    ex = c * P.HalfX + s * P.HalfY;
    ey = s * P.HalfX + c * P.HalfY;
  }
  P.Left = P.X - ex;
  P.Right = P.X + ex;
  P.Bottom = P.Y - ey;
  P.Top = P.Y + ey;
}

namespace {

// Pads on the multi-layer reach every copper layer.
bool ShareLayer(const TPadCheck::TPlacedPad& A, const TPadCheck::TPlacedPad& B) {
  return A.Layer == B.Layer || A.Layer == 74 || B.Layer == 74;
}

// Separating axes of two turned rectangles; a gap or mere touching (within one board unit,
// the rounding of a coordinate) separates them.
bool Overlap(const TPadCheck::TPlacedPad& A, const TPadCheck::TPlacedPad& B) {
  const double Slack = 1.0;
  // The boxes bound the pads, so boxes that are apart mean pads that are apart.
  if (A.Right - B.Left <= Slack || B.Right - A.Left <= Slack || A.Top - B.Bottom <= Slack ||
      B.Top - A.Bottom <= Slack)
    return false;
  // When both pads are quarter turns, each box is the pad itself, so overlapping boxes mean
  // overlapping copper.
  const bool Boxes = std::fmod(A.Rotation, 90.0) == 0 && std::fmod(B.Rotation, 90.0) == 0;
  if (Boxes) return true;
  const double ra = A.Rotation * M_PI / 180.0, rb = B.Rotation * M_PI / 180.0;
  // These are the two edge directions of each pad; turned rectangles whose shadows overlap on all
  // four axes have no separating line.
  const double Axes[4][2] = {{std::cos(ra), std::sin(ra)},
                             {-std::sin(ra), std::cos(ra)},
                             {std::cos(rb), std::sin(rb)},
                             {-std::sin(rb), std::cos(rb)}};
  // Half of the pad's shadow on Axis: each half size times the length of its edge direction
  // measured along Axis.
  auto Extent = [](const TPadCheck::TPlacedPad& P, const double* Axis) {
    const double r = P.Rotation * M_PI / 180.0;
    const double ux = std::cos(r), uy = std::sin(r);
    return P.HalfX * std::fabs(ux * Axis[0] + uy * Axis[1]) + P.HalfY * std::fabs(-uy * Axis[0] + ux * Axis[1]);
  };
  for (const auto& Axis : Axes) {
    const double d = std::fabs((B.X - A.X) * Axis[0] + (B.Y - A.Y) * Axis[1]);
    // Shadows that fall short of the centre distance, or pass it by at most the slack, separate
    // the pads.
    if (Extent(A, Axis) + Extent(B, Axis) - d <= Slack) return false;
  }
  return true;
}

}  // namespace

std::string TPadCheck::FirstOverlap() const {
  // Asks for one pair only, so the sweep stops at the first hit.
  const auto Found = Overlaps(1);
  if (Found.empty()) return {};
  return "pads \"" + Placed[Found[0].first].Name + "\" and \"" + Placed[Found[0].second].Name + "\"";
}

std::vector<std::pair<size_t, size_t>> TPadCheck::Overlaps(size_t Most) const {
  std::vector<std::pair<size_t, size_t>> Found;
  // Most 0 asks for nothing. Pairs come in sweep order, that is by the Left of the later pad, and
  // each pair holds the smaller index first.
  if (Most == 0) return Found;
  // Sweep along X: only pads whose boxes meet in X are compared.
  std::vector<size_t> Order(Placed.size());
  for (size_t i = 0; i < Order.size(); ++i) Order[i] = i;
  std::sort(Order.begin(), Order.end(), [&](size_t a, size_t b) { return Placed[a].Left < Placed[b].Left; });
  std::vector<size_t> Active;
  for (size_t i : Order) {
    const TPlacedPad& P = Placed[i];
    size_t Kept = 0;
    for (size_t j : Active) {
      const TPlacedPad& Q = Placed[j];
      // Pads are visited by rising Left, so a pad ending at or before this one's Left ends before
      // every later pad too and leaves Active. Active is compacted in place, with Kept counting
      // the survivors.
      if (Q.Right <= P.Left) continue;
      Active[Kept++] = j;
      // The cheap tests first: pads of one row mostly stay apart.
      if (ShareLayer(P, Q) && Overlap(P, Q) && Q.Name != P.Name) {
        // Pads of one name are never reported against each other, so several pads sharing a name
        // may overlap.
        Found.emplace_back(std::min(i, j), std::max(i, j));
        if (Found.size() >= Most) return Found;
      }
    }
    // Drops the pads that have ended, then this pad joins Active to be compared with later ones.
    Active.resize(Kept);
    Active.push_back(i);
  }
  return Found;
}

void PlacePcbPad(TComponentRef Component, uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY,
                 float Rotation, const std::string& Name, float HoleSize) {
  TDrawState& D = t_Draw;
  // While a check lives, every call counts as a pad, whether it is placed or not.
  if (TPadCheck* Check = D.PadCheck) {
    ++Check->Pads;
    // Also a size too small for one board unit: the library would hold a pad of size 0. Such a
    // pad is counted, not placed (the editor takes none); the component is dropped anyway.
    if (!(SizeX > 0 && SizeY > 0 && D.C(SizeX) > 0 && D.C(SizeY) > 0)) {
      // Only the first impossible pad is described; later ones only raise the count. The %g format
      // keeps the text short, for example 0 x 1.5 mm.
      if (Check->Impossible++ == 0) {
        char Size[96];
        std::snprintf(Size, sizeof Size, "%g x %g mm", static_cast<double>(SizeX), static_cast<double>(SizeY));
        Check->FirstImpossible = "pad \"" + Name + "\" (" + Size + ")";
        Check->FirstImpossiblePad = {Name, X, Y, SizeX, SizeY, Rotation};
      }
      return;
    }
  }
  // Each length converted once: for the check first, else in the order the setters take them.
  TCoord x = 0, y = 0, sizeX = 0, sizeY = 0;
  auto Convert = [&] {
    x = D.C(X);
    y = D.C(Y);
    sizeX = D.C(SizeX);
    sizeY = D.C(SizeY);
  };
  TPadCheck* Check = D.PadCheck;
  if (Check) {
    // The check notes the pad before the host is asked, so a failing host call still leaves the
    // pad in Placed.
    Convert();
    Check->Note(Name, Layer, x, y, sizeX, sizeY, Rotation);
  }
  TServer server(D);
  auto p = NewPrimitive<IPCB_Pad>(server.get(), ePadObject);
  const TCoord hole = D.C(HoleSize);
  if (!Check) Convert();
  // The shape is set for each of the three layer groups, as the sizes are below.
  for (int32_t g = 0; g < 3; ++g) OleCheck(p->SetShape(g, Shape));
  OleCheck(p->SetRotation(static_cast<double>(Rotation)));
  // Names longer than 255 characters are cut to their first 255.
  OleCheck(Name.size() > 255 ? p->SetName(Name.substr(0, 255)) : p->SetName(Name));
  OleCheck(p->SetLayer(Layer));
  OleCheck(p->SetHoleSize(hole));
  OleCheck(p->SetX(x));
  OleCheck(p->SetY(y));
  for (int32_t g = 0; g < 3; ++g) OleCheck(p->SetSize(g, sizeX, sizeY));  // the same for all three layer groups
  Add(Component, p.get());
}

void PlacePcbVia(TComponentRef Component, uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer,
                 float HoleSize) {
  auto server = Server();
  auto v = NewPrimitive<IPCB_Via>(server.get(), eViaObject);
  OleCheck(v->SetSize(server.C(Size)));
  OleCheck(v->SetHoleSize(server.C(HoleSize)));
  OleCheck(v->SetX(server.C(X)));
  OleCheck(v->SetY(server.C(Y)));
  OleCheck(v->SetLayer(Layer));
  OleCheck(v->SetFlags(FlagA, FlagB));
  Add(Component, v.get());
}

void PlacePcbTrack(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  auto server = Server();
  OneTrack(server, Component, Layer, X1, Y1, X2, Y2, Width);
}

void PlacePcbPolyline(TComponentRef Component, std::span<const TFloatPoint> Points, float Width, uint8_t Layer) {
  // Fewer than two points draw nothing; n points draw n - 1 tracks, one for each consecutive pair,
  // all of the same Width.
  if (Points.size() < 2) return;
  auto server = Server();
  for (size_t i = 0; i + 1 < Points.size(); ++i)
    OneTrack(server, Component, Layer, Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, Width);
}

void PlacePcbRectangle(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) {
  auto server = Server();
  // The vertical sides at X1 and X2 come first, then the horizontal edges at Y1 and Y2; the
  // corners are where the track ends meet.
  OneTrack(server, Component, Layer, X1, Y1, X1, Y2, Width);
  OneTrack(server, Component, Layer, X2, Y1, X2, Y2, Width);
  OneTrack(server, Component, Layer, X1, Y1, X2, Y1, Width);
  OneTrack(server, Component, Layer, X1, Y2, X2, Y2, Width);
}

void PlacePcbCross(TComponentRef Component, uint8_t Layer, float X, float Y, float Size, float Width) {
  auto server = Server();
  // Half the size is taken in extended precision and rounded to float only at each end. A Size of
  // 2 around (5, 5) draws from 4 to 6 across and from 6 to 4 down.
  const long double h = static_cast<long double>(Size) / 2;
  OneTrack(server, Component, Layer, static_cast<float>(X - h), Y, static_cast<float>(X + h), Y, Width);
  OneTrack(server, Component, Layer, X, static_cast<float>(Y + h), X, static_cast<float>(Y - h), Width);
}

void PlacePcbArc(TComponentRef Component, uint8_t Layer, float CentreX, float CentreY, float Radius,
                 float StartAngle, float EndAngle, float Width) {
  auto server = Server();
  auto a = NewPrimitive<IPCB_Arc>(server.get(), eArcObject);
  OleCheck(a->SetLayer(33));
  OleCheck(a->SetXCenter(server.C(CentreX)));
  OleCheck(a->SetYCenter(server.C(CentreY)));
  OleCheck(a->SetRadius(server.C(Radius)));
  OleCheck(a->SetLayer(Layer));
  OleCheck(a->SetStartAngle(static_cast<double>(StartAngle)));
  OleCheck(a->SetEndAngle(static_cast<double>(EndAngle)));
  OleCheck(a->SetLineWidth(server.C(Width)));
  Add(Component, a.get());
}

void PlacePcbText(TComponentRef Component, const std::string& Text, uint8_t Layer, float X, float Y, float Width,
                  float Height) {
  // An empty text places nothing. A text ending in the separator gives a last, empty piece that is
  // still placed.
  if (Text.empty()) return;
  auto server = Server();
  size_t start = 0;
  float y = Y;
  for (;;) {
    // This searches for the two characters backslash and n, not for a newline character.
    size_t p = Text.find("\\n", start);
    std::string piece = Text.substr(start, p == std::string::npos ? std::string::npos : p - start);
    auto t = NewPrimitive<IPCB_Text>(server.get(), eTextObject);
    OleCheck(t->SetText(piece));
    OleCheck(t->SetLayer(Layer));
    OleCheck(t->SetWidth(server.C(Width)));
    OleCheck(t->SetSize(server.C(Height)));
    OleCheck(t->SetXLocation(server.C(X)));
    OleCheck(t->SetYLocation(server.C(y)));
    Add(Component, t.get());
    // Each following line sits 2.15 mm lower; the step is rounded back to float each time, so the
    // offsets accumulate in float.
    y = static_cast<float>(y - 2.15L);
    if (p == std::string::npos) break;
    // Skips both characters of the separator.
    start = p + 2;
  }
}

void PlacePcbFill(TComponentRef Component, uint8_t Layer, float X1, float Y1, float X2, float Y2) {
  auto server = Server();
  auto f = NewPrimitive<IPCB_Fill>(server.get(), eFillObject);
  OleCheck(f->SetX1Location(server.C(X1)));
  OleCheck(f->SetY1Location(server.C(Y1)));
  OleCheck(f->SetX2Location(server.C(X2)));
  OleCheck(f->SetY2Location(server.C(Y2)));
  OleCheck(f->SetLayer(Layer));
  Add(Component, f.get());
}

void PlacePcbRegion(TComponentRef Component, std::span<const TFloatPoint> Points, uint8_t Layer) {
  auto server = Server();
  auto r = NewPrimitive<IPCB_Region>(server.get(), eRegionObject);
  // Layer and kind are set before the outline, so a failing contour raises after the region was
  // made but before it is added.
  OleCheck(r->SetLayer(Layer));
  OleCheck(r->SetKind(0));
  auto contour = MakeContour(server, Points);
  OleCheck(r->SetOutlineContour(contour.get()), "SetOutlineContour");
  Add(Component, r.get());
}

void PlaceComponentBody(TComponentRef Component, std::span<const TFloatPoint> Points, float StandoffHeight,
                        float OverallHeight, uint8_t Side, uint8_t Layer) {
  auto server = Server();
  auto b = NewPrimitive<IPCB_ComponentBody>(server.get(), eComponentBodyObject);
  OleCheck(b->SetStandoffHeight(server.C(StandoffHeight)));
  OleCheck(b->SetOverallHeight(server.C(OverallHeight)));
  OleCheck(b->SetBodyProjection(Side));
  OleCheck(b->SetLayer(Layer));
  OleCheck(b->SetKind(0));
  auto contour = MakeContour(server, Points);
  OleCheck(b->SetOutlineContour(contour.get()), "SetOutlineContour");
  IPtr<IPCB_Model> model;
  OleCheck(b->GetModel(model.put()), "GetModel");
  // built starts at 1, so a body whose model is null skips the rebuild.
  int32_t built = 1;
  if (model) OleCheck(model->GetIsBuilt(&built));
  if (model && !built) {
    TCoord standoff = 0, overall = 0;
    uint8_t side = 0;
    // The extrusion uses the parameters read back from the body rather than the arguments, so it
    // follows what the host stored.
    OleCheck(b->GetModelParameters(&standoff, &overall, &side));
    IPtr<IPCB_Model> made;
    OleCheck(b->ModelFactory_CreateExtruded(standoff, overall, side, made.put()), "ModelFactory_CreateExtruded");
    // A null model from the factory leaves the body with its unbuilt model; the body is added
    // either way.
    if (made) {
      OleCheck(b->SetModel(made.get()), "SetModel");
      IPtr<IPCB_Model> back;
      OleCheck(b->GetModel(back.put()), "GetModel");
    }
  }
  Add(Component, b.get());
}
