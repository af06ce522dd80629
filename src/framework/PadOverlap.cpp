#include "PadOverlap.h"

#include "PackageCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A board unit is a ten-thousandth of a mil.
constexpr double MMPerUnit = 0.0254 / 10000.0;

// Sizes that come from the same number in the drawing meet within a board unit or two.
bool Same(double A, double B) { return std::fabs(A - B) < 3 * MMPerUnit; }

// Centres a message shows in one place: apart by less than the tenth of a micrometre it says
// (a row walked in single precision drifts by a few board units).
bool OnePlace(double A, double B) { return std::fabs(A - B) < 0.00005; }

TPadOverlap::TPad Pad(const std::string& Name, double X, double Y, double HalfX, double HalfY, double Rotation) {
  TPadOverlap::TPad P;
  P.Name = Name;
  P.X = X * MMPerUnit;
  P.Y = Y * MMPerUnit;
  P.Width = 2 * HalfX * MMPerUnit;
  P.Length = 2 * HalfY * MMPerUnit;
  P.Rotation = Rotation;
  return P;
}

}  // namespace

bool TPadOverlap::TPad::WidthAlongX() const {
  const double r = Rotation * M_PI / 180.0;
  return std::fabs(std::cos(r)) >= std::fabs(std::sin(r));
}

double TPadOverlap::TPad::Extent(bool AlongX) const {
  const double r = Rotation * M_PI / 180.0;
  const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  return AlongX ? c * Width + s * Length : s * Width + c * Length;
}

double TPadOverlap::Distance(bool X) const { return X ? std::fabs(Second.X - First.X) : std::fabs(Second.Y - First.Y); }

const TPadOverlap::TPad* TPadOverlap::Named(const std::string& Name) const {
  if (First.Name == Name) return &First;
  if (Second.Name == Name) return &Second;
  return nullptr;
}

TPadOverlap TPadOverlap::Of(const std::string& NameA, double XA, double YA, double HalfXA, double HalfYA, double RotA,
                            const std::string& NameB, double XB, double YB, double HalfXB, double HalfYB,
                            double RotB) {
  TPadOverlap O;
  O.First = Pad(NameA, XA, YA, HalfXA, HalfYA, RotA);
  O.Second = Pad(NameB, XB, YB, HalfXB, HalfYB, RotB);
  // The way from one centre to the other: pads of a row lie apart along it, rows face across it.
  // Lands on one centre lie apart along no way: only a spacing of 0 puts them there (rows facing
  // across no room, bars offset alike), so they are read along the way the first one's length
  // runs, end to end; a pitch of 0 is refused before any pad is drawn.
  O.OneCentre = OnePlace(O.First.X, O.Second.X) && OnePlace(O.First.Y, O.Second.Y);
  O.AlongX = O.OneCentre ? !O.First.WidthAlongX()
                         : std::fabs(O.Second.X - O.First.X) >= std::fabs(O.Second.Y - O.First.Y);
  const bool firstByWidth = O.First.WidthAlongX() == O.AlongX;
  const bool secondByWidth = O.Second.WidthAlongX() == O.AlongX;
  O.Kind = firstByWidth && secondByWidth    ? TKind::Row
           : !firstByWidth && !secondByWidth ? TKind::Facing
                                             : TKind::Corner;
  return O;
}

// ---------------------------------------------------------------- cause

TOverlapCause::TSide& TOverlapCause::TSide::Add(const char* Name, const double& Field, const char* Edit) {
  if (Has(&Field)) return *this;
  TInput I;
  I.Name = Name;
  I.Field = &Field;
  I.Value = Field;
  if (Edit) I.Edit = Edit;
  Inputs.push_back(std::move(I));
  return *this;
}

TOverlapCause::TSide& TOverlapCause::TSide::Add(const char* Name, const int32_t& Field, const char* Edit) {
  if (Has(&Field)) return *this;
  TInput I;
  I.Name = Name;
  I.Field = &Field;
  I.Value = Field;
  I.Count = true;
  if (Edit) I.Edit = Edit;
  Inputs.push_back(std::move(I));
  return *this;
}

TOverlapCause::TSide& TOverlapCause::TSide::Says(std::string AWhat, double ASize) {
  What = std::move(AWhat);
  Size = ASize;
  HasSize = true;
  return *this;
}

TOverlapCause::TSide& TOverlapCause::TSide::Unsaid() {
  What.clear();
  Size = 0;
  HasSize = false;
  return *this;
}

bool TOverlapCause::TSide::Has(const void* Field) const {
  for (const TInput& I : Inputs)
    if (I.Field == Field) return true;
  return false;
}

bool TOverlapCause::TSide::SizeRepeatsInput() const {
  return HasSize && Inputs.size() == 1 && Number(Inputs[0].Value) == Number(Size);
}

TOverlapCause::TOverlapCause(const TPadOverlap& O) {
  const double d = O.Distance();
  if (O.Kind == TPadOverlap::TKind::Row && Same(O.First.Width, O.Second.Width)) {
    Pads.Says("pad width", O.First.Width);
    Room.Says("pitch", d);
  } else if (O.Kind == TPadOverlap::TKind::Facing && Same(O.First.Length, O.Second.Length)) {
    Pads.Says("pad length", O.First.Length);
    Room.Says("row spacing", d);
  }
}

std::string TOverlapCause::Join(const std::vector<std::string>& Items) {
  std::string R;
  for (size_t i = 0; i < Items.size(); ++i) R += (i == 0 ? "" : i + 1 == Items.size() ? " and " : ", ") + Items[i];
  return R;
}

std::string TOverlapCause::Number(double Value, bool Count) {
  if (Count || !std::isfinite(Value)) return TPackageCheck::Number(Value);
  // Sizes come back from board units: a tenth of a micrometre is all they hold.
  const std::string Text = TPackageCheck::Number(std::round(Value * 10000.0) / 10000.0);
  // "-0" says nothing a reader wants.
  return Text == "-0" ? "0" : Text;
}

std::string TOverlapCause::Text(const std::function<std::string(const TSide&)>& Side) const {
  if (Empty()) return {};
  if (OfSize) return Side(Pads);
  return Side(Pads) + " against " + Side(Room);
}

std::string TOverlapCause::Text() const {
  return Text([](const TSide& S) {
    std::vector<std::string> Items;
    for (const TInput& I : S.Inputs) Items.push_back(I.Name + " " + Number(I.Value, I.Count));
    std::string R = Join(Items);
    if (S.HasSize && !S.SizeRepeatsInput())
      R = R.empty() ? S.What + " " + Number(S.Size) : R + " (" + S.What + " " + Number(S.Size) + ")";
    return R;
  });
}
