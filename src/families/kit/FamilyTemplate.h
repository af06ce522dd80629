// What the package families share beyond the generator base: the page list and its
// dispatch, the absent-pin list, the limits a build checks before it draws, and the
// dual-row pad pattern with its courtyard, assembly outline and 3D body. Every family but
// the two-terminal ones builds on it: the dual-row, quad, no-lead and SOT layers, BGA and DPAK.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "FootprintGenerator_BaseTypes.h"
#include "PCBProcs.h"

// ---------------------------------------------------------------- package boxes

// The "Use calculated" boxes of a footprint record whose values belong to one package: the heel
// spacing and the component tolerances (from the package's own ranges), the footprint's pads,
// the silkscreen, courtyard, assembly and body extents, the name and description. Every family's
// record has them; a family adds its own (formed leads, pins in rows) to its PackageBoxes.
template <class TDef>
std::vector<bool*> CommonPackageBoxes(TDef& D) {
  return {&D.CalculateHeelSpacings, &D.CalculateCompTolerances, &D.CalculateFootprint,
          &D.CalculateSilkscreen,   &D.CalculateCourtyard,      &D.CalculateAssembly,
          &D.CalculateComponentBody, &D.CalculateFootprintNameAndDescription};
}

// What names a stored value that no page of its family shows, as a person knows it from the pages
// ("Number of pins" for "Nref"); empty when there is no such name. The wizard's notes on stored
// values name such a value by it, never by its key.
std::string CaptionOfUnshownStoredValue(const std::string& Key);

// ---------------------------------------------------------------- pages

// One wizard page as its generator drives it. The page units implement it on their frames.
// The generator has already run what a first page's constructor would run (Calculate), so a
// page constructor made through a factory must not calculate again. Pages are freed after the
// definitions were saved and freed: a page's destructor must not touch them.
class TFamilyPage {
 public:
  virtual ~TFamilyPage() = default;
  virtual TFrame* GetFrame() = 0;
  virtual bool SaveToDefinition() = 0;
  // SaveToDefinition as the wizard leaves the page (Next, Finish): every check of its values,
  // also those that relate several of them.
  virtual bool SaveOnLeaving() { return SaveToDefinition(); }
  virtual bool LoadFromDefinition() = 0;
  virtual void ShowPreview() = 0;
  // Why the last save refused the page, in words ("Body Length Range (D): minimum 17.1 is above
  // maximum 11"); empty when a value did not read, or nothing was refused.
  virtual std::string Refusal() const { return {}; }
  // The wizard shows the page (either way): what the definitions hold now is what the page
  // goes back to when it must not keep a value.
  virtual void Entered() {}
  // Cancel: a value of the page that the page would refuse is not kept; the page goes back
  // to what it held when it was entered.
  virtual void KeepAcceptedValues() {}
  // Stored values as this page would take them: counts normalised as its check does, a value
  // it would refuse replaced by the family's default. Notes gets one line for each, in words.
  virtual void AcceptStoredValues(std::vector<std::string>& Notes) {}
  // Every value of the page becomes the family's default.
  virtual void TakeDefaults() {}
  // The caption of the page's edit that holds Field (a definition field, by its address), or
  // of the edit named after Name ("ec" or "ed" and the name, any case) when Field is null;
  // empty when the page has no such edit.
  virtual std::string CaptionOfField(const void* Field, const std::string& Name) const { return {}; }
};

// The message every page and the wizard show for a page that cannot be taken.
inline const std::string InvalidPageDataMessage = "Invalid data on page, please review it...";
// That message, with the reason on a second line where there is one.
std::string InvalidPageMessage(const std::string& Refusal);

// Makes page Index of a generator's page list; nullptr when that page has no class yet.
using TFamilyPageFactory =
    std::function<std::unique_ptr<TFamilyPage>(TFootprintGenerator& Generator, int32_t Index)>;

// The factory of a family whose pages are Pages, in page order, each made from the family's
// generator G; none for another generator or an index out of range.
template <class G, class... Pages>
std::unique_ptr<TFamilyPage> MakeFamilyPage(TFootprintGenerator& Generator, int32_t Index) {
  auto* g = dynamic_cast<G*>(&Generator);
  if (!g) return nullptr;
  using TMake = std::unique_ptr<TFamilyPage> (*)(G&);
  static constexpr TMake Makers[] = {
      [](G& x) -> std::unique_ptr<TFamilyPage> { return std::make_unique<Pages>(x); }...};
  if (Index < 0 || Index >= static_cast<int32_t>(sizeof...(Pages))) return nullptr;
  return Makers[Index](*g);
}

// A family's page list: titles and descriptions from construction on, the pages once the
// wizard asks for them. Pages are found by their frame.
class TFamilyPageList {
 public:
  struct TEntry {
    std::string Title;
    std::string Description;
  };
  void SetEntries(std::vector<TEntry> Entries);
  void SetTitle(int32_t Index, std::string Title);
  int32_t Count() const { return static_cast<int32_t>(Entries_.size()); }
  // Clears Info, then copies entry Index when it exists.
  void GetInfo(int32_t Index, TFrameInfo& Info) const;
  void SetPage(int32_t Index, std::unique_ptr<TFamilyPage> Page);
  bool HasPages() const;
  TFamilyPage* Find(TFrame* Frame) const;
  // Dispatch to the page whose frame Frame is; a foreign frame gives False (or nothing).
  bool SaveToDefinition(TFrame* Frame) const;
  bool LoadFromDefinition(TFrame* Frame) const;
  void ShowPreview(TFrame* Frame) const;
  void FreePages();

 private:
  std::vector<TEntry> Entries_;
  std::vector<std::unique_ptr<TFamilyPage>> Pages_;
};

// The two-sentence page descriptions join their sentences with a line feed and a carriage
// return, in that order.
inline const std::string PageDescriptionBreak = "\n\r";

// ---------------------------------------------------------------- overlapping pads

// What sets the lands of leads in rows, for a family's ExplainOverlap: each adds its inputs to a
// side of the cause (nothing where the family fixes the value).
struct TLeadRowInputs {
  std::function<void(TOverlapCause::TSide&)> Width;    // the pad width: lead width, or X as typed
  std::function<void(TOverlapCause::TSide&)> Pitch;    // the pitch
  std::function<void(TOverlapCause::TSide&)> Length;   // the pad length: lead length, or Y as typed
  std::function<void(TOverlapCause::TSide&)> Spacing;  // the row spacing: lead span, heel spacing, or C
};
// Pads side by side: the width inputs against the pitch; pads facing (or at a corner): the
// length inputs against the spacing.
void ExplainLeadRows(const TPadOverlap& Overlap, TOverlapCause& Cause, const TLeadRowInputs& Inputs);
// A land in the middle (a thermal pad) against a lead land of the rows round it, across that
// lead's row: Land's inputs against the inputs of the gap between the rows, with both sizes.
// The inputs are asked for the axis the lead runs along (AlongX: the board's x axis).
using TCrossInputs = std::function<void(TOverlapCause::TSide&, bool AlongX)>;
void ExplainCentreLand(const TPadOverlap& Overlap, const std::string& LandName, TOverlapCause& Cause,
                       const std::string& What, const TCrossInputs& Land, const TCrossInputs& Gap);

// What sets one land, by what it is (a lead, the tab, a wide lead): its width and its length.
struct TLandInputs {
  std::function<void(TOverlapCause::TSide&)> Width, Length;
};
// Two lands of their kinds: their widths against the pitch where they meet side by side, else
// what sets the lengths of the two against the span that places them.
void ExplainLands(const TPadOverlap& Overlap, TOverlapCause& Cause, const TLandInputs& First,
                  const TLandInputs& Second, const std::function<void(TOverlapCause::TSide&)>& Pitch,
                  const std::function<void(TOverlapCause::TSide&)>& Span);

// ---------------------------------------------------------------- absent pins

// Items of comma text: separated by commas or blanks, a double-quoted item may hold both
// ("" inside quotes is one quote).
std::vector<std::string> ParseCommaText(std::string_view Text);

// Pin numbers that get no pad. A pin is absent when its decimal text is a whole item,
// compared without regard to case ("03" does not remove pin 3).
class TAbsentPinList {
 public:
  void SetCommaText(std::string_view Text);
  void Clear();
  const std::vector<std::string>& Items() const { return Items_; }
  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  bool Contains(int64_t Pin) const;

 private:
  std::vector<std::string> Items_;
  std::unordered_set<std::string> Folded_;
};

// ---------------------------------------------------------------- build limits

constexpr int64_t MaxPadsPerFootprint = 10000;
constexpr int64_t MaxViasPerFootprint = 10000;

// A footprint the build refuses before drawing anything (too many pads or vias, a length
// beyond the board range).
class EFootprintBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void CheckPadCount(int64_t Count);

// A generator that can run its whole drawing against the board limits without placing
// anything: raises EFootprintBuildError for a footprint the build refuses. The pages use it
// to turn such values into invalid data before the preview sees them.
class TBuildCheck {
 public:
  virtual ~TBuildCheck() = default;
  virtual void CheckFootprintBuild() = 0;
};
void CheckViaCount(long double Count);

// ---------------------------------------------------------------- drawing

// Where a family draws. The component canvas places the host objects; the range check runs
// the same drawing first and refuses any length that does not fit the board, so a refused
// footprint leaves nothing half-drawn.
class TFootprintCanvas {
 public:
  virtual ~TFootprintCanvas() = default;
  virtual void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
                   const std::string& Name, float HoleSize) = 0;
  virtual void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) = 0;
  virtual void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) = 0;
  virtual void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) = 0;
  virtual void Cross(uint8_t Layer, float X, float Y, float Size, float Width) = 0;
  virtual void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
                   float Width) = 0;
  virtual void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
                    uint8_t Layer) = 0;
  // An open polyline: one track from each point to the next; fewer than two points draw nothing.
  virtual void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) = 0;
  // One text object per piece of Text split at backslash-n, each 2.15 mm below the one before.
  virtual void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) = 0;
  virtual void Region(std::span<const TFloatPoint> Points, uint8_t Layer) = 0;
  virtual void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) = 0;
};

class TComponentCanvas : public TFootprintCanvas {
 public:
  explicit TComponentCanvas(IPtr<IPCB_LibComponent> Component) : Component_(std::move(Component)) {}
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override;
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override;
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override;
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override;
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override;
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override;
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override;
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override;

 private:
  IPtr<IPCB_LibComponent> Component_;
};

// Raises EFootprintBuildError for the first length that does not fit a board coordinate, and
// for more pads or vias than one footprint may hold.
class TBoardRangeCheck : public TFootprintCanvas {
 public:
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override;
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override;
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override;
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override;
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override;
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override;
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override;
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override;
  static void CheckLength(std::string_view What, long double MM);

 private:
  int64_t Pads_ = 0;
  int64_t Vias_ = 0;
};

// Runs Draw on the range check, then on the component.
void DrawChecked(const IPtr<IPCB_LibComponent>& Component, const std::function<void(TFootprintCanvas&)>& Draw);

// While one lives (on this thread), DrawChecked draws into it instead of the component: what a
// build would place, as text, without a library (a build may then be given no component).
class TFootprintRecording : public TFootprintCanvas {
 public:
  TFootprintRecording();
  ~TFootprintRecording() override;
  TFootprintRecording(const TFootprintRecording&) = delete;
  TFootprintRecording& operator=(const TFootprintRecording&) = delete;
  const std::string& Text() const { return Text_; }
  void Pad(uint8_t Shape, uint8_t Layer, float X, float Y, float SizeX, float SizeY, float Rotation,
           const std::string& Name, float HoleSize) override;
  void Via(uint8_t FlagA, uint8_t FlagB, float X, float Y, float Size, uint8_t Layer, float HoleSize) override;
  void Track(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Rectangle(uint8_t Layer, float X1, float Y1, float X2, float Y2, float Width) override;
  void Cross(uint8_t Layer, float X, float Y, float Size, float Width) override;
  void Arc(uint8_t Layer, float CentreX, float CentreY, float Radius, float StartAngle, float EndAngle,
           float Width) override;
  void Body(std::span<const TFloatPoint> Points, float StandoffHeight, float OverallHeight, uint8_t Side,
            uint8_t Layer) override;
  void Polyline(std::span<const TFloatPoint> Points, float Width, uint8_t Layer) override;
  void Text(const std::string& Text, uint8_t Layer, float X, float Y, float Width, float Height) override;
  void Region(std::span<const TFloatPoint> Points, uint8_t Layer) override;
  void Fill(uint8_t Layer, float X1, float Y1, float X2, float Y2) override;

 private:
  void Line(const char* Kind, std::initializer_list<double> Numbers, const std::string& Words = {});
  void Points(std::span<const TFloatPoint> Points);
  std::string Text_;
  TFootprintRecording* Previous_;
};

// Centre of a dual-row pattern: half := N / 2 (toward zero), centre (C / 2, -((half - 1) P / 2)).
void DualRowCentre(int32_t N, float P, float C, float& CentreX, float& CentreY);

// Pads of a dual-row pattern, numbered counter-clockwise: 1..half down the row at X = 0 from
// the origin, N down to half + 1 down the row at X = C; rotated 90 degrees, no hole.
// Checks the pad count first.
void PlaceDualRowPads(TFootprintCanvas& Canvas, const TAbsentPinList& AbsentPins, int32_t N, float P, float C,
                      float PadX, float PadY, uint8_t Shape);

// Courtyard rectangle V1 x V2 round the centre with its 1 mm centre cross.
void PlaceCourtyard(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float V1, float V2,
                    float Width);
// Assembly rectangle A x B round the centre with the pin-1 circle in its upper left corner.
void PlaceAssemblyOutline(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float A, float B,
                          float Width);
// Extruded 3D body Width x Length round the centre.
void PlaceBodyOutline(TFootprintCanvas& Canvas, uint8_t Layer, float CentreX, float CentreY, float Width,
                      float Length, float StandoffHeight, float OverallHeight);

// Integer of a footprint name (a value times 100 and the like), rounded half to even.
// Raises EFootprintBuildError naming What when it does not fit.
int64_t NameNumber(const char* What, long double Value);
// A number of a description; raises EFootprintBuildError naming What when it is not finite.
double DescriptionNumber(const char* What, double Value);
