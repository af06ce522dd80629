// Two pads of different numbers whose copper would overlap, seen the way a family reads its own
// pattern (side by side in a row, facing across, at a corner), and the package inputs that make
// them overlap, as a message names them: "Bmin 1.3 and Bmax 1.4 (pad width 1.6) against pitch 1.27".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TPadOverlap {
  // A pad as drawn, in mm. Width is its own X size, Length its Y size: every family draws a
  // lead's land with X across the lead (along its row) and Y along the lead.
  struct TPad {
    std::string Name;
    double X = 0, Y = 0;
    double Width = 0, Length = 0;
    double Rotation = 0;
    // Whether its width lies along the board's x axis (turned by less than 45 degrees).
    bool WidthAlongX() const;
    // How far it reaches along the board's x axis (AlongX) or y axis.
    double Extent(bool AlongX) const;
  };
  enum class TKind {
    Row,     // side by side: both reach along the axis by their width
    Facing,  // end to end: both reach along the axis by their length
    Corner,  // one by its width, the other by its length (pads of two sides meeting)
  };

  TPad First, Second;
  // The axis along which their centres lie further apart: the way one follows the other in a
  // row, or faces it across the rows.
  bool AlongX = true;
  TKind Kind = TKind::Row;
  // Both centres in one place, as a message shows them (to a tenth of a micrometre).
  bool OneCentre = false;

  // The distance of their centres along the axis (along x when AlongX).
  double Distance() const { return Distance(AlongX); }
  double Distance(bool AlongX) const;
  // Either pad of that name.
  const TPad* Named(const std::string& Name) const;
  bool Has(const std::string& Name) const { return Named(Name) != nullptr; }
  // The other pad than P.
  const TPad& Other(const TPad& P) const { return &P == &First ? Second : First; }

  // From two pads in board units (centres, half sizes, rotation in degrees).
  static TPadOverlap Of(const std::string& NameA, double XA, double YA, double HalfXA, double HalfYA, double RotA,
                        const std::string& NameB, double XB, double YB, double HalfXB, double HalfYB, double RotB);
};

// What of the package makes two pads overlap: the inputs on the side of the pads (what makes
// them big) against the inputs on the side of the room between them (what places them), each
// side with the size it gives where that says more than the inputs alone.
class TOverlapCause {
 public:
  struct TInput {
    std::string Name;  // as the package lists spell it; a footprint value by its field's name
    const void* Field = nullptr;  // the definition field, for the page edit that holds it
    double Value = 0;
    bool Count = false;  // a number of pins or balls, not a length
    std::string Edit;    // the page edit's name after "ec"/"ed" where it differs from Name
  };
  struct TSide {
    std::vector<TInput> Inputs;
    std::string What;  // "pad width", "pitch"
    double Size = 0;
    bool HasSize = false;

    // Each field once: two pads of one kind name their inputs once.
    TSide& Add(const char* Name, const double& Field, const char* Edit = nullptr);
    TSide& Add(const char* Name, const int32_t& Field, const char* Edit = nullptr);
    bool Has(const void* Field) const;
    TSide& Says(std::string What, double Size);
    TSide& Unsaid();
    bool Empty() const { return Inputs.empty() && !HasSize; }
    // Whether the size only repeats its one input.
    bool SizeRepeatsInput() const;
  };

  TOverlapCause() = default;
  // With the sizes the two pads show: the pad width against the pitch for pads side by side,
  // the pad length against the row spacing for pads facing, where both pads have that size.
  explicit TOverlapCause(const TPadOverlap& Overlap);

  TSide Pads, Room;
  // The inputs that size one pad of no size, on the side of the pads alone: "L2 0".
  bool OfSize = false;

  bool Empty() const { return OfSize ? Pads.Inputs.empty() : Pads.Empty() || Room.Empty(); }
  // "Bmin 1.3 and Bmax 1.4 (pad width 1.6) against pitch 1.27"; empty when Empty.
  std::string Text() const;
  // The same with each side worded by Side (the wizard names captions and pages).
  std::string Text(const std::function<std::string(const TSide&)>& Side) const;
  // "A", "A and B", "A, B and C".
  static std::string Join(const std::vector<std::string>& Items);
  // A length or a count as a message shows it: to a tenth of a micrometre, no more digits
  // than it needs.
  static std::string Number(double Value, bool Count = false);
};
