/*
 * Shared arithmetic and text of the dual-row families. IPC land sizes are worked in long double
 * and rounded with NearestStep to 0.05 or 0.1 mm. The file also builds the page list that follows
 * a family's own package pages, the footprint name and the description. The functions keep no
 * state, so each family's calculation decides their order of use.
 */
#include "DualRowCommon.h"
#include "IpcLand.h"

#include <cmath>

#include "FamilyTemplate.h"
#include "PatternMath.h"

namespace {
// Squares in long double, so the tolerance sums keep that precision until the final narrowing to
// double.
long double Sq(long double V) { return V * V; }
}  // namespace

void DualRowCourtyardExcess(int32_t Level, double& Excess) {
  switch (Level) {
    case 0: Excess = 0.5; break;
    case 1: Excess = 0.25; break;
    case 2: Excess = 0.1; break;
    default: break;
  }
}

long double ToleranceRss(double C, double F, double P) { return IpcTolerance(C, F, P); }

void IpcComponentTolerances(double OuterMin, double OuterMax, double LeadMin, double LeadMax, double WidthMin,
                            double WidthMax, double& COuter, double& CS, double& CB) {
  // Example: outer 5.8 to 6.2 and lead 0.4 to 1.27 give COuter 0.4 and CS sqrt(0.16 + 2 x 0.7569),
  // about 1.294. CB is the lead width range.
  const long double outer = static_cast<long double>(OuterMax) - OuterMin;
  const long double lead = static_cast<long double>(LeadMax) - LeadMin;
  COuter = static_cast<double>(outer);
  CS = static_cast<double>(std::sqrt(Sq(outer) + 2.0L * Sq(lead)));
  CB = static_cast<double>(static_cast<long double>(WidthMax) - WidthMin);
}

double IpcHeelSpacingMin(double OuterMin, double LeadMax) {
  // Example: outer 5.8 with a longest lead of 1.27 gives 5.8 - 2.54 = 3.26 mm. The result goes
  // negative when the leads are long enough.
  return static_cast<double>(static_cast<long double>(OuterMin) - 2.0L * LeadMax);
}

double IpcPadSpan(double OuterMin, double Goal, double C, double F, double P) {
  return static_cast<double>(
      NearestStep(IpcLandZ(OuterMin, Goal, C, F, P), 0.05L));
}

double IpcPadGap(double Smax, double Goal, double C, double F, double P) {
  return static_cast<double>(NearestStep(IpcLandG(Smax, Goal, C, F, P), 0.05L));
}

long double IpcPadWidthSum(double Bmin, double Goal, double C, double F, double P) {
  return IpcLandX(Bmin, Goal, C, F, P);
}

double IpcPadWidth(double Bmin, double Goal, double C, double F, double P) {
  return static_cast<double>(NearestStep(IpcPadWidthSum(Bmin, Goal, C, F, P), 0.05L));
}

double IpcPadLength(double Zmax, double Gmin) {
  // The span is rounded before halving, so Yref is always a multiple of 0.05. Zmax 6.95 and Gmin
  // 2.65 give 4.3, then Yref 2.15.
  return static_cast<double>(NearestStep(static_cast<long double>(Zmax) - Gmin, 0.1L) / 2.0L);
}

// Example: Yref 2.15 and Gmin 2.65 give 4.80, left unrounded for the family to round.
long double IpcRowSpacingSum(double Yref, double Gmin) { return static_cast<long double>(Yref) + Gmin; }

double IpcCourtyardSpan(double Zmax, double Excess) {
  // Example: Zmax 6.95 with an excess of 0.25 gives 7.45.
  return static_cast<double>(static_cast<long double>(Zmax) + 2.0L * Excess);
}

std::vector<TFamilyPageList::TEntry> DualRowPageEntries(const std::string& Family,
                                                        std::vector<TFamilyPageList::TEntry> Head) {
  // Head is taken by value and returned with the eight shared entries appended. The four
  // calculated pages share one ending, split by PageDescriptionBreak.
  const std::string inferred = " can now be inferred from the package dimensions. " + PageDescriptionBreak +
                               "You can review and modify them here.";
  Head.insert(Head.end(), {
      {Family + " Package Heel Spacing", "Enter the heel spacing values."},
      {Family + " Solder Fillets", "Enter the required fillet values."},
      {Family + " Component Tolerances", "Enter the required component tolerance values."},
      {Family + " IPC Tolerances", "Enter the required tolerance values."},
      {Family + " Footprint Dimensions", "The footprint dimensions" + inferred},
      {Family + " Silkscreen Dimensions", "The silkscreen dimensions" + inferred},
      {Family + " Courtyard, Assembly and Component Body Information", "The mechanical dimensions" + inferred},
      {Family + " Footprint Description", "The footprint values" + inferred},
  });
  return Head;
}

int64_t NameHundredths(const char* What, double Value) {
  // Example: a pitch of 1.27 reaches NameNumber as about 127, scaled in long double.
  return NameNumber(What, static_cast<long double>(Value) * 100.0L);
}

int64_t NameMeanSpan(const char* What, double Min, double Max) {
  // Example: 5.8 to 6.25 gives a mean of 6.025, which is 602.5 hundredths, and 600 after
  // NearestStep to ten.
  const long double mean = (static_cast<long double>(Min) + Max) / 2.0L;
  return NameNumber(What, NearestStep(mean * 100.0L, 10.0L));
}

std::string DualRowFootprintName(const std::string& Prefix, int64_t Pitch, int64_t Span, int64_t Height,
                                 const std::string& Suffix, int32_t Pins, int32_t DensityLevel) {
  // Example: prefix "SOIC", pitch 127, span 600, height 175, no suffix and 8 pins give
  // "SOIC127P600X175-8", followed by the density letter.
  return FormatPattern("%s%dP%dX%d%s-%d", {Prefix, static_cast<long long>(Pitch), static_cast<long long>(Span),
                                           static_cast<long long>(Height), Suffix, Pins}) +
         DensityLevelLetter(DensityLevel);
}

namespace {
struct TDescriptionNumbers {
  double BodyLength, BodyWidth, Pitch;
};
// Checked in the order the description names them.
TDescriptionNumbers DescriptionNumbers(double BodyLength, double BodyWidth, double Pitch) {
  const double Length = DescriptionNumber("The body length", BodyLength);
  const double Width = DescriptionNumber("The body width", BodyWidth);
  return {Length, Width, DescriptionNumber("The pitch", Pitch)};
}
}  // namespace

std::string DualRowDescription(const std::string& Prefix, int32_t Pins, double BodyLength, double BodyWidth,
                               double Pitch, int32_t DensityLevel) {
  const TDescriptionNumbers N = DescriptionNumbers(BodyLength, BodyWidth, Pitch);
  // Example: prefix "SOIC", 8 pins, body 4.9 by 3.9 and pitch 1.27 give "SOIC, 8-Leads, Body
  // 4.9x3.9mm (max), Pitch 1.27mm, ", followed by the density text.
  return FormatPattern("%s, %d-Leads, Body %.1fx%.1fmm (max), Pitch %.2fmm, %s",
                       {Prefix, Pins, N.BodyLength, N.BodyWidth, N.Pitch, DensityLevelText(DensityLevel)});
}

void CheckDualRowDescriptionNumbers(double BodyLength, double BodyWidth, double Pitch) {
  // The result is discarded; only the checks and their order matter.
  DescriptionNumbers(BodyLength, BodyWidth, Pitch);
}
