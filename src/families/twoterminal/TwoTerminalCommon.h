// What the four two-terminal families (chip, molded, MELF, precision wire-wound) share on
// top of the transistor-family base: the two-digit size codes of their names, the pad pair,
// the polarity bar outside a pad, the courtyard with its shrinking cross and the block body.
#pragma once
#include "IpcLand.h"
#include <cstdint>
#include <string>

#include "PatternMath.h"
#include "SOTFamilyCommon.h"

// Stored order of the calculate flags in the two-terminal records: the name flag before the
// footprint flag.
inline constexpr std::array<TCalcFlag, CalcFlagCount> TwoTerminalCalcFlagOrder = {
    TCalcFlag::Assembly,        TCalcFlag::ComponentBody,   TCalcFlag::CompTolerances,
    TCalcFlag::HeelSpacings,    TCalcFlag::FootprintValuesFromFillets,
    TCalcFlag::DefaultTolerances, TCalcFlag::Silkscreen,    TCalcFlag::Courtyard,
    TCalcFlag::CourtyardExcess, TCalcFlag::FootprintNameAndDescription, TCalcFlag::Footprint,
};

// Digits of Round(V x 10), half to even, with a "0" in front when shorter than two
// characters (0.5 gives "05", 12.5 gives "125"). Raises EFootprintBuildError naming What
// when the value does not fit a name.
std::string TwoDigitCode(const char* What, long double V);
// Mean of a range as the names and descriptions use it: stored as a double first.
double MeanOf(double Min, double Max);

// Prefix, the body length and width codes, "X", the height code and the level's letter.
template <class TPackage>
std::string BodySizeName(const std::string& Prefix, const TPackage& pk) {
  return Prefix + TwoDigitCode("The body length", MeanOf(pk.Lmin, pk.Lmax)) +
         TwoDigitCode("The body width", MeanOf(pk.Wmin, pk.Wmax)) + "X" + TwoDigitCode("The height", pk.Amax) +
         DensityLevelLetter(pk.DensityLevel);
}
// "<Type>, 2-Leads, Body <length>x<width>mm, <level text>"; WidthWhat names the width in errors.
template <class TPackage>
std::string TwoLeadDescription(const std::string& Type, const char* WidthWhat, const TPackage& pk) {
  return FormatPattern("%s, 2-Leads, Body %.1fx%.1fmm, %s",
                       {Type, DescriptionNumber("The body length", MeanOf(pk.Lmin, pk.Lmax)),
                        DescriptionNumber(WidthWhat, MeanOf(pk.Wmin, pk.Wmax)), DensityLevelText(pk.DensityLevel)});
}

// Terminals under the body (molded, precision wire-wound): the heel goal sets the outer
// extent Z, the toe goal the gap G; pad size and centre distance when the record asks.
template <class TPackage, class TFootprint>
void CalculateUnderBodyPads(const TPackage& pk, TFootprint& fp) {
  fp.Zmax = static_cast<double>(NearestStep(IpcLandZ(pk.Lmin, pk.JHmin, pk.CL, pk.F, pk.P), 0.05L));
  fp.Gmin = static_cast<double>(NearestStep(IpcLandG(pk.Smax, pk.JTmin, pk.CS, pk.F, pk.P), 0.05L));
  if (fp.CalculateFootprint) {
    fp.Yref = static_cast<double>(RoundHalfEven((static_cast<long double>(fp.Zmax) - fp.Gmin) / 0.1L) * 0.05L);
    fp.Xmax =
        static_cast<double>(NearestStep(IpcLandX(pk.TWmin, pk.JSmin, pk.CTW, pk.F, pk.P), 0.05L));
    fp.Cref = static_cast<double>(static_cast<long double>(fp.Yref) + fp.Gmin);
  }
}
// When the record asks: the courtyard round the pads' extent and, across, the body's width.
template <class TPackage, class TFootprint>
void CalculateBodyWidthCourtyard(const TPackage& pk, TFootprint& fp) {
  if (!fp.CalculateCourtyard) return;
  fp.V1ref = static_cast<double>(fp.Zmax + 2.0L * fp.CYExess);
  fp.V2ref = static_cast<double>(UpStep(pk.Wmax + 2.0L * fp.CYExess, 0.1L));
}

// The footprint values all four records store, Zmax through Polarity, in their stored order.
template <class TFootprint>
void WriteTwoTerminalFootprintValues(TOptionsSectionWriter& w, const TFootprint& d) {
  w.WriteDouble("Zmax", d.Zmax);
  w.WriteDouble("Gmin", d.Gmin);
  w.WriteDouble("Xmax", d.Xmax);
  w.WriteDouble("Yref", d.Yref);
  w.WriteDouble("Cref", d.Cref);
  w.WriteDouble("CYExess", d.CYExess);
  w.WriteDouble("V1ref", d.V1ref);
  w.WriteDouble("V2ref", d.V2ref);
  w.WriteDouble("R1ref", d.R1ref);
  w.WriteDouble("R2ref", d.R2ref);
  w.WriteDouble("Aref", d.Aref);
  w.WriteDouble("Bref", d.Bref);
  w.WriteDouble("Height", d.Height);
  w.WriteString("Polarity", d.Polarity);
}

// The package record of the molded and precision wire-wound families (terminals with a width
// of their own, TWmin/TWmax, and a standoff A1min).
template <class TPackage>
void WriteTerminalWidthPackage(TOptionsSectionWriter& w, const TPackage& d) {
  w.WriteDouble("Lmin", d.Lmin);
  w.WriteDouble("Lmax", d.Lmax);
  w.WriteDouble("Wmin", d.Wmin);
  w.WriteDouble("Wmax", d.Wmax);
  w.WriteDouble("Smin", d.Smin);
  w.WriteDouble("Smax", d.Smax);
  w.WriteDouble("Tmin", d.Tmin);
  w.WriteDouble("Tmax", d.Tmax);
  w.WriteDouble("TWmin", d.TWmin);
  w.WriteDouble("TWmax", d.TWmax);
  w.WriteDouble("Amax", d.Amax);
  w.WriteDouble("A1min", d.A1min);
  w.WriteDouble("F", d.F);
  w.WriteDouble("P", d.P);
  w.WriteDouble("JTmin", d.JTmin);
  w.WriteDouble("JHmin", d.JHmin);
  w.WriteDouble("JSmin", d.JSmin);
  w.WriteDouble("CL", d.CL);
  w.WriteDouble("CS", d.CS);
  w.WriteDouble("CTW", d.CTW);
  w.WriteInteger("DensityLevel", d.DensityLevel);
}

// Pads "1" and "2" overlap only end to end, across the body: the terminals' length against the
// body's (or the heel spacing typed, or the pad length and spacing typed). Lands side by side
// are asked of only for what makes one land wide: the terminal's width (the body's, where the
// terminal is as wide as the body), or the pad width typed.
template <class TPackage, class TFootprint>
void ExplainPadPair(const TPadOverlap& Overlap, TOverlapCause& Cause, const TPackage& pk, const TFootprint& fp) {
  if (Overlap.Kind == TPadOverlap::TKind::Row) {
    Cause.Pads.Unsaid();
    Cause.Room.Unsaid();
    if (!fp.CalculateFootprint)
      Cause.Pads.Add("Xmax", fp.Xmax);
    else if constexpr (requires { pk.TWmin; })
      Cause.Pads.Add("TWmin", pk.TWmin).Add("TWmax", pk.TWmax);
    else
      Cause.Pads.Add("Wmin", pk.Wmin).Add("Wmax", pk.Wmax);
    return;
  }
  Cause.Pads.Unsaid().Says("pad length", Overlap.First.Length);
  Cause.Room.Unsaid().Says("pad spacing", Overlap.Distance(true));
  if (!fp.CalculateFootprint) {
    Cause.Pads.Add("Yref", fp.Yref);
    Cause.Room.Add("Cref", fp.Cref);
  } else if (fp.CalculateHeelSpacings) {
    Cause.Pads.Add("Tmin", pk.Tmin).Add("Tmax", pk.Tmax);
    Cause.Room.Add("Lmin", pk.Lmin).Add("Lmax", pk.Lmax);
  } else {
    Cause.Room.Add("Smin", pk.Smin).Add("Smax", pk.Smax);
  }
}

// The polarity texts that mark a pin; anything else marks none.
inline bool MarksPin1(const std::string& Polarity) { return Polarity == "1"; }
inline bool MarksPin2(const std::string& Polarity) { return Polarity == "2"; }

class TTwoTerminalGenerator : public TSOTFamilyGenerator {
 protected:
  TTwoTerminalGenerator() = default;

  void FreeDefinitions() override {
    PackageDefinition.reset();
    FootprintDefinition.reset();
  }
  // When the record asks: the assembly outline A x B from the body's maximum length and width,
  // to 0.01 mm.
  template <class TFootprint>
  static void CalculateAssemblyOutline(TFootprint& fp, double Lmax, double Wmax) {
    if (!fp.CalculateAssembly) return;
    fp.Aref = static_cast<double>(NearestStep(Lmax, 0.01L));
    fp.Bref = static_cast<double>(NearestStep(Wmax, 0.01L));
  }
  // When Wanted: the block body's width and length, the same way.
  void CalculateBlockBody(bool Wanted, double Lmax, double Wmax) {
    if (!Wanted) return;
    SetComponentBodyWidth(static_cast<double>(NearestStep(Lmax, 0.01L)));
    SetComponentBodyLength(static_cast<double>(NearestStep(Wmax, 0.01L)));
  }

  // The set-up the four share: the base, rectangular pads, the nine pages titled after Family
  // (the heel-spacing page's title and the heel-spacing and tolerance pages' texts differ by
  // family), the first page's calculation when CalculateOnOpen, then the placeholder name.
  void CreateTwoTerminal(const std::string& Prefix, IPtr<IExternalForm> APainter,
                         TExternalFormComponent* APreviewControl, const std::string& Family,
                         const std::string& HeelSpacingTitle, const std::string& HeelSpacingText, const std::string& CompTolerancesText,
                         bool CalculateOnOpen, const char* Placeholder);
  // The drawing of the molded and precision wire-wound families: pads of the record's shape,
  // the outline silkscreen, courtyard, banded assembly and block body.
  template <class TPackage, class TFootprint>
  void DrawBandedTwoTerminal(TFootprintCanvas& Canvas, const TPackage& pk, const TFootprint& fp);

  // Pad "1" at (0, CY) and pad "2" at (C, CY); X size PadX, Y size PadY, rotated 90 degrees.
  static void PlacePadPair(TFootprintCanvas& Canvas, uint8_t Shape, float C, float CY, float PadX, float PadY);
  // The bar beside the marked pad on the top overlay, its inner edge 0.2 mm beyond the pad's
  // outer end; nothing for an unmarked Polarity.
  static void PlaceOuterBar(TFootprintCanvas& Canvas, const std::string& Polarity, float C, float CY, float PadX,
                            float PadY, float W);
  // Courtyard rectangle V1 x V2 round the centre and its cross of size min(1, A, B).
  void PlaceCourtyardAndCross(TFootprintCanvas& Canvas, float CX, float CY, float V1, float V2, float A, float B);
  // Silkscreen outline R1 x R2 round the centre (CentreX, CentreY set) with the mark of the
  // marked pin: ends drawn only where they clear the pads, a dot beside the outline when it is
  // wider than the pads, else the bar outside the pad; without an outline only the bar.
  void PlaceOutlineSilkscreen(TFootprintCanvas& Canvas, const std::string& Polarity, float C, double Xmax, float Y,
                              double R1ref, double R2ref);
  // Assembly rectangle A x B round the centre; for Polarity "1" or "2" a band 0.1345 x A wide
  // filled at that end.
  void PlaceAssemblyWithBand(TFootprintCanvas& Canvas, const std::string& Polarity, float CX, float CY, float A,
                             float B);
  // The extruded block of the base record's body width (along the axis) and length.
  void PlaceBlockBody(TFootprintCanvas& Canvas, float CX, float CY, float Standoff, float Overall);
};

template <class TPackage, class TFootprint>
void TTwoTerminalGenerator::DrawBandedTwoTerminal(TFootprintCanvas& Canvas, const TPackage& pk,
                                                  const TFootprint& fp) {
  const float C = static_cast<float>(fp.Cref), X = static_cast<float>(fp.Xmax), Y = static_cast<float>(fp.Yref);
  CentreX = static_cast<float>(static_cast<long double>(C) / 2.0L);
  CentreY = static_cast<float>(-static_cast<long double>(X) / 2.0L);
  const std::string& pol = fp.Polarity;

  PlacePadPair(Canvas, GetPadShape(), C, CentreY, X, Y);
  if (GetSilkscreenEnabled()) PlaceOutlineSilkscreen(Canvas, pol, C, fp.Xmax, Y, fp.R1ref, fp.R2ref);
  const float A = static_cast<float>(fp.Aref), B = static_cast<float>(fp.Bref);
  if (GetCourtyardEnabled())
    PlaceCourtyardAndCross(Canvas, CentreX, CentreY, static_cast<float>(fp.V1ref), static_cast<float>(fp.V2ref), A,
                           B);
  if (GetAssemblyEnabled()) PlaceAssemblyWithBand(Canvas, pol, CentreX, CentreY, A, B);
  if (GetComponentBodyEnabled())
    PlaceBlockBody(Canvas, CentreX, CentreY, static_cast<float>(pk.A1min), static_cast<float>(pk.Amax));
}
