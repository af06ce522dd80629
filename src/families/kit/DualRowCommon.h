// What the dual-row families (SOIC, SOP, SOJ, CFP) calculate, name and store alike. The
// long double operations run in a fixed order: every family's footprints depend on it to
// the last bit, so change none of them without checking all four.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Definitions_BaseTypes.h"
#include "FamilyTemplate.h"

// ---------------------------------------------------------------- pages

// The page list of a dual-row family: its package pages (Head), then "<Family> Package Heel
// Spacing", the fillet and tolerance pages and the four calculated pages.
std::vector<TFamilyPageList::TEntry> DualRowPageEntries(const std::string& Family,
                                                        std::vector<TFamilyPageList::TEntry> Head);

// ---------------------------------------------------------------- IPC calculation

// Courtyard excess of density level 0, 1, 2: 0.5, 0.25, 0.1 mm; any other level leaves
// Excess as it is.
void DualRowCourtyardExcess(int32_t Level, double& Excess);

// Root of the sum of the squares of a component tolerance and the fabrication and placement
// tolerances.
long double ToleranceRss(double C, double F, double P);

// Component tolerances from the outer extent, the lead length and the lead width ranges:
// COuter is the outer range, CS the root of the outer range squared plus twice the lead
// length range squared, CB the lead width range.
void IpcComponentTolerances(double OuterMin, double OuterMax, double LeadMin, double LeadMax, double WidthMin,
                            double WidthMax, double& COuter, double& CS, double& CB);

// Smallest heel spacing: the smallest outer extent less two longest leads.
double IpcHeelSpacingMin(double OuterMin, double LeadMax);

// Zmax: OuterMin plus twice the outer goal plus the tolerance sum, to the nearest 0.05 mm.
double IpcPadSpan(double OuterMin, double Goal, double C, double F, double P);
// Gmin: Smax less twice the inner goal less the tolerance sum, to the nearest 0.05 mm.
double IpcPadGap(double Smax, double Goal, double C, double F, double P);
// Xmax before rounding: Bmin plus twice the side goal plus the tolerance sum (SOIC rounds an
// exact half away from zero, the others to even).
long double IpcPadWidthSum(double Bmin, double Goal, double C, double F, double P);
// Xmax of the families that round the pad width to the nearest 0.05 mm, a half to even.
double IpcPadWidth(double Bmin, double Goal, double C, double F, double P);
// Yref of the families that halve the rounded pad span: nearest(Z - G, 0.1) / 2.
double IpcPadLength(double Zmax, double Gmin);
// Cref before any rounding: Yref + Gmin.
long double IpcRowSpacingSum(double Yref, double Gmin);
// V1ref: Zmax plus the courtyard excess on both sides.
double IpcCourtyardSpan(double Zmax, double Excess);

// ---------------------------------------------------------------- name and description

// Name number of a length in hundredths of a millimetre (pitch, height); What names the
// value in the error for a value out of range.
int64_t NameHundredths(const char* What, double Value);
// Name number of the mean of Min and Max in hundredths, to the nearest ten.
int64_t NameMeanSpan(const char* What, double Min, double Max);
// "<prefix><pitch>P<span>X<height><suffix>-<pins>" followed by the density letter of Level.
std::string DualRowFootprintName(const std::string& Prefix, int64_t Pitch, int64_t Span, int64_t Height,
                                 const std::string& Suffix, int32_t Pins, int32_t DensityLevel);
// "<prefix>, <pins>-Leads, Body <length>x<width>mm (max), Pitch <pitch>mm, <density text>";
// raises EFootprintBuildError for a number that is not finite (length first).
std::string DualRowDescription(const std::string& Prefix, int32_t Pins, double BodyLength, double BodyWidth,
                               double Pitch, int32_t DensityLevel);
// What DualRowDescription raises for these numbers, in its order, without making the text.
void CheckDualRowDescriptionNumbers(double BodyLength, double BodyWidth, double Pitch);

// ---------------------------------------------------------------- stored flags

// The calculate flags and drawing switches of a dual-row footprint definition, in their
// stored order; Visit(Key, Field) is called for each.
template <class TDef, class TVisit>
void ForEachDualRowFlag(TDef& D, TVisit&& Visit) {
  Visit("CalculateAssembly", D.CalculateAssembly);
  Visit("CalculateComponentBody", D.CalculateComponentBody);
  Visit("CalculateCompTolerances", D.CalculateCompTolerances);
  Visit("CalculateHeelSpacings", D.CalculateHeelSpacings);
  Visit("CalculateFootprintValuesFromFillets", D.CalculateFootprintValuesFromFillets);
  Visit("CalculateDefaultTolerances", D.CalculateDefaultTolerances);
  Visit("CalculateSilkscreen", D.CalculateSilkscreen);
  Visit("CalculateCourtyard", D.CalculateCourtyard);
  Visit("CalculateCourtyardExcess", D.CalculateCourtyardExcess);
  Visit("CalculateFootprintNameAndDescription", D.CalculateFootprintNameAndDescription);
  Visit("CalculateFootprint", D.CalculateFootprint);
  Visit("AssemblyEnabled", D.AssemblyEnabled);
  Visit("CourtyardEnabled", D.CourtyardEnabled);
  Visit("ComponentBodyEnabled", D.ComponentBodyEnabled);
}

template <class TDef>
void SaveDualRowFlags(const TOptionsSectionWriter& W, TDef& D) {
  ForEachDualRowFlag(D, [&](const char* Key, bool& Field) { W.WriteBoolean(Key, Field); });
}

// A missing key reads as True.
template <class TDef>
void LoadDualRowFlags(const TOptionsSectionReader& R, TDef& D) {
  ForEachDualRowFlag(D, [&](const char* Key, bool& Field) { Field = R.ReadBoolean(Key, true); });
}

// The batch defaults: every calculation on, the three drawings on.
template <class TDef>
void SetDualRowBatchFlags(TDef& D) {
  ForEachDualRowFlag(D, [](const char*, bool& Field) { Field = true; });
}
