// The packages of the round trip: each as a batch row and as the steps that type it on the
// wizard pages (shared by the in-process run and the pcbhost --script run).
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace roundtrip {

// A step on a page: an edit gets Text typed and Tab; a check box is set to Text ("on"/"off").
struct Step {
  // Zero-based index of the wizard page that the step acts on. QuadExampleCases sorts steps by
  // this number.
  int Page;
  // Name of the control on that page. Edits start with "ec" or "ed", boxes with "checkbox_" or
  // "Checkbox_", radio buttons with "RadioButton_", and combos with "ComboBox_" or "cb".
  std::string Control;
  // A number typed into an edit, "on"/"off" for a box or for a radio in the example-list cases, a
  // combo's item text, or empty for the radio choices of the two-terminal cases. QuadExampleCases
  // treats any step whose text is "on" or "off" as a switch.
  std::string Text;
};

// One package run both ways: Columns becomes a list file through ListFile for the batch, and Steps
// type the same values on the pages. Cases fills these by hand, while the example-list functions
// build them from CSV rows.
struct RoundTripCase {
  // For the example-list cases this is taken from the row's code column, with " (other layout)"
  // added for the second BGA variant.
  std::string Label;
  std::string Family;  // the row of the wizard's family list
  std::string Prefix;  // options prefix and package type of the list
  // Wherever a case has a checkbox_Fillets step, that step sits on this page (2, 3 or 4 here). BGA
  // cases carry -1.
  int FilletsPage;
  std::vector<std::pair<std::string, std::string>> Columns;  // the row, without DensityLevel
  // Kept in the order listed; only the stable sort in QuadExampleCases reorders them.
  std::vector<Step> Steps;
};

// Same values as kSOIC8Row, with column names turned into control names: "A1min" becomes ecA1Min
// and "PinCount" becomes edN. SOIC-8-N uses these steps as they are, and SOIC-8 typed goals
// appends more.
inline const std::vector<Step> kSOIC8Steps = {
    {0, "ecHmin", "5.8"},  {0, "ecHmax", "6.2"},  {0, "ecBmin", "0.31"}, {0, "ecBmax", "0.51"},
    {0, "ecLmin", "0.4"},  {0, "ecLmax", "1.27"}, {0, "ecEmax", "4.0"},  {0, "ecDmax", "5.0"},
    {0, "ecAmax", "1.75"}, {0, "ecA1Min", "0.1"}, {0, "edN", "8"},
    // A batch run stores its values as the next wizard's starting point: set the switches.
    {1, "checkbox_ThermalPad", "off"}, {3, "checkbox_Fillets", "on"},
};

// Takes A by value, so the const tables passed in are left unchanged; the result is A's steps
// followed by B's. For example, kSOIC8Steps (13 steps) plus 4 more gives 17.
inline std::vector<Step> Join(std::vector<Step> A, const std::vector<Step>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// SOIC-8 batch columns without DensityLevel. The SOIC-8-N and typed-goals cases add their
// ThermalPadExists and goal columns through Plus.
inline const std::vector<std::pair<std::string, std::string>> kSOIC8Row = {
    {"Hmin", "5.8"}, {"Hmax", "6.2"}, {"Bmin", "0.31"}, {"Bmax", "0.51"}, {"Lmin", "0.4"}, {"Lmax", "1.27"},
    {"Emax", "4.0"}, {"Dmax", "5.0"}, {"Amax", "1.75"}, {"A1min", "0.1"}, {"PinCount", "8"}};

// Same as Join but for column lists: A is copied and B's pairs go after it, so added columns land
// at the end of the header that ListFile writes.
inline std::vector<std::pair<std::string, std::string>> Plus(std::vector<std::pair<std::string, std::string>> A,
                                                      const std::vector<std::pair<std::string, std::string>>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// SOT89-3 columns. The case appends ReversePins "False", and its steps match that with
// checkbox_ReversePins off.
inline const std::vector<std::pair<std::string, std::string>> kSOT89Row = {
    {"Hmin", "3.94"}, {"Hmax", "4.25"}, {"H1min", "2.6"}, {"H1max", "2.85"}, {"Lmin", "0.89"}, {"Lmax", "1.2"},
    {"Bmin", "0.36"}, {"Bmax", "0.48"}, {"B1min", "0.44"}, {"B1max", "0.56"}, {"Dmin", "4.4"}, {"Dmax", "4.6"},
    {"D1min", "1.62"}, {"D1max", "1.83"}, {"Emin", "2.29"}, {"Emax", "2.6"}, {"Amax", "1.6"}, {"Pitch", "1.5"}};

// The kSOT89Row values split over two pages: E, D and A on page 0, the lead, tab and pitch edits
// on page 1. The fillets box sits on page 2, which is the SOT89 case's FilletsPage.
inline const std::vector<Step> kSOT89Steps = {
    {0, "ecEmin", "2.29"},  {0, "ecEmax", "2.6"},   {0, "ecDmin", "4.4"},   {0, "ecDmax", "4.6"},
    {0, "ecAmax", "1.6"},   {1, "ecHmin", "3.94"},  {1, "ecHmax", "4.25"},  {1, "ecBmin", "0.36"},
    {1, "ecBmax", "0.48"},  {1, "ecB1min", "0.44"}, {1, "ecB1max", "0.56"}, {1, "ecD1min", "1.62"},
    {1, "ecD1max", "1.83"}, {1, "ecLmin", "0.89"},  {1, "ecLmax", "1.2"},   {1, "ecH1min", "2.6"},
    {1, "ecH1max", "2.85"}, {1, "ecPitch", "1.5"},  {2, "checkbox_Fillets", "on"}};

// examples/TO.csv: a DPAK row without its pins, and the steps that type it.
inline const std::vector<std::pair<std::string, std::string>> kDPAKRow = {
    {"Hmin", "9.55"},  {"Hmax", "9.85"},  {"B1min", "0.65"}, {"B1max", "0.85"}, {"Dmax", "6.2"},
    {"L2min", "5.5"},  {"L2max", "6.0"},  {"Emax", "6.72"},  {"L1min", "0.5"},  {"L1max", "1.0"},
    {"B2min", "6.22"}, {"B2max", "6.72"}, {"L3min", "1.17"}, {"Amax", "2.38"},  {"A1min", "0"}};

inline const std::vector<Step> kDPAKSteps = {
    {0, "ecHmin", "9.55"},  {0, "ecHmax", "9.85"},  {0, "ecEmax", "6.72"},  {0, "ecDmax", "6.2"},
    {0, "ecAmax", "2.38"},  {0, "ecA1Min", "0"},    {1, "ecBmin", "0.65"},  {1, "ecBmax", "0.85"},
    {1, "ecLmin", "0.5"},   {1, "ecLmax", "1.0"},   {1, "ecB3min", "6.22"}, {1, "ecB3max", "6.72"},
    {1, "ecD1min", "5.5"},  {1, "ecD1max", "6.0"},  {1, "ecL3min", "1.17"}, {1, "ecE", "2.28"},
    {3, "checkbox_Fillets", "on"}};

// Built fresh on each call, so callers may change the returned cases. SOIC-8-EP writes its own row
// because its Amax 1.7 and A1min 0.02 differ from kSOIC8Row's 1.75 and 0.1.
inline std::vector<RoundTripCase> Cases() {
  // In SOIC-8 typed goals, the appended page-3 fillets "off" comes after kSOIC8Steps' fillets
  // "on", and the JT, JH and JS goal edits follow on the same page. The SOJ and CFP cases carry no
  // fillets step.
  return {
      {"SOIC-8-N", "SOIC", "SOIC", 3, Plus(kSOIC8Row, {{"ThermalPadExists", "False"}}), kSOIC8Steps},
      {"SOIC-8-EP",
       "SOIC",
       "SOIC",
       3,
       {{"Hmin", "5.8"}, {"Hmax", "6.2"}, {"Bmin", "0.31"}, {"Bmax", "0.51"}, {"Lmin", "0.4"}, {"Lmax", "1.27"},
        {"Emax", "4.0"}, {"Dmax", "5.0"}, {"Amax", "1.7"}, {"A1min", "0.02"}, {"PinCount", "8"},
        {"ThermalPadExists", "True"}, {"D2min", "2.9"}, {"D2max", "3.1"}, {"E2min", "2.2"}, {"E2max", "2.4"}},
       {{0, "ecHmin", "5.8"}, {0, "ecHmax", "6.2"}, {0, "ecBmin", "0.31"}, {0, "ecBmax", "0.51"},
        {0, "ecLmin", "0.4"}, {0, "ecLmax", "1.27"}, {0, "ecEmax", "4.0"}, {0, "ecDmax", "5.0"},
        {0, "ecAmax", "1.7"}, {0, "ecA1Min", "0.02"}, {0, "edN", "8"}, {1, "checkbox_ThermalPad", "on"},
        {1, "ecE2min", "2.2"}, {1, "ecE2max", "2.4"}, {1, "ecD2min", "2.9"}, {1, "ecD2max", "3.1"}}},
      {"SOIC-8 typed goals", "SOIC", "SOIC", 3,
       Plus(kSOIC8Row, {{"ThermalPadExists", "False"}, {"JTmin", "0.45"}, {"JHmin", "0.3"}, {"JSmin", "0.04"}}),
       Join(kSOIC8Steps, {{3, "checkbox_Fillets", "off"},
                          {3, "ecJTmin", "0.45"},
                          {3, "ecJHmin", "0.3"},
                          {3, "ecJSmin", "0.04"}})},
      {"TSSOP-14",
       "SOP",
       "SOP",
       3,
       {{"Hmin", "6.2"}, {"Hmax", "6.6"}, {"Bmin", "0.19"}, {"Bmax", "0.3"}, {"Lmin", "0.45"}, {"Lmax", "0.75"},
        {"Emax", "4.5"}, {"Dmax", "5.1"}, {"Amax", "1.2"}, {"A1min", "0.05"}, {"PinCount", "14"}, {"Pitch", "0.65"},
        {"ThermalPadExists", "False"}},
       {{0, "ecHmin", "6.2"}, {0, "ecHmax", "6.6"}, {0, "ecBmin", "0.19"}, {0, "ecBmax", "0.3"},
        {0, "ecLmin", "0.45"}, {0, "ecLmax", "0.75"}, {0, "ecEmax", "4.5"}, {0, "ecDmax", "5.1"},
        {0, "ecAmax", "1.2"}, {0, "ecA1Min", "0.05"}, {0, "edN", "14"}, {0, "ecPitch", "0.65"},
        {1, "checkbox_ThermalPad", "off"}}},
      {"SOJ-26-N",
       "SOJ",
       "SOJ",
       2,
       {{"Emin", "8.51"}, {"Emax", "8.81"}, {"Bmin", "0.36"}, {"Bmax", "0.51"}, {"Lmin", "1.52"}, {"Lmax", "2.04"},
        {"E1max", "7.62"}, {"Dmax", "17.14"}, {"Amax", "3.56"}, {"A1min", "0.635"}, {"PinCount", "26"},
        {"Pitch", "1.27"}},
       {{0, "ecEmin", "8.51"}, {0, "ecEmax", "8.81"}, {0, "ecBmin", "0.36"}, {0, "ecBmax", "0.51"},
        {0, "ecLmin", "1.52"}, {0, "ecLmax", "2.04"}, {0, "ecE1max", "7.62"}, {0, "ecDmax", "17.14"},
        {0, "ecAmax", "3.56"}, {0, "ecA1Min", "0.635"}, {0, "edN", "26"}, {0, "ecPitch", "1.27"}}},
      {"CFP-10-N",
       "CFP",
       "CFP",
       3,
       {{"Dmax", "7.36"}, {"E1max", "5.08"}, {"Pitch", "1.27"}, {"Amax", "2.5"}, {"A1min", "0"}, {"Bmin", "0.25"},
        {"Bmax", "0.35"}, {"PinCount", "10"}, {"CalculateDfandLf", "True"}},
       {{0, "ecE1max", "5.08"}, {0, "ecDmax", "7.36"}, {0, "ecAmax", "2.5"}, {0, "ecA1Min", "0"},
        {1, "checkbox_CalculateDfandLf", "on"}, {1, "ecBmin", "0.25"}, {1, "ecBmax", "0.35"},
        {1, "ecPitch", "1.27"}, {1, "edNref", "10"}}},
      {"CFP-14 with Df and Lf",
       "CFP",
       "CFP",
       3,
       {{"Dmax", "9.91"}, {"E1max", "6.6"}, {"Pitch", "1.27"}, {"Amax", "2.3"}, {"A1min", "0"}, {"Bmin", "0.38"},
        {"Bmax", "0.48"}, {"PinCount", "14"}, {"CalculateDfandLf", "False"}, {"Dfmin", "9.6"}, {"Dfmax", "10.2"},
        {"Lfmin", "1.0"}, {"Lfmax", "1.4"}},
       {{0, "ecE1max", "6.6"}, {0, "ecDmax", "9.91"}, {0, "ecAmax", "2.3"}, {0, "ecA1Min", "0"},
        {1, "checkbox_CalculateDfandLf", "off"}, {1, "ecDfmin", "9.6"}, {1, "ecDfmax", "10.2"},
        {1, "ecLfmin", "1.0"}, {1, "ecLfmax", "1.4"}, {1, "ecBmin", "0.38"}, {1, "ecBmax", "0.48"},
        {1, "ecPitch", "1.27"}, {1, "edNref", "14"}}},
      // Transistor and power families whose pages take only edits and boxes.
      {"SOT223-4-N", "SOT223", "SOT223", 3,
       {{"E1min", "3.3"}, {"E1max", "3.7"}, {"Dmin", "6.3"}, {"Dmax", "6.7"}, {"Bmin", "0.6"}, {"Bmax", "0.88"},
        {"B2min", "2.9"}, {"B2max", "3.18"}, {"Lmin", "0.9"}, {"Lmax", "1.3"}, {"Emin", "6.7"}, {"Emax", "7.3"},
        {"Amax", "1.8"}, {"A1min", "0.02"}, {"Nref", "4"}, {"Pitch", "2.3"}, {"Pitch1", "4.6"}},
       {{0, "ecE1min", "3.3"}, {0, "ecE1max", "3.7"}, {0, "ecDmin", "6.3"}, {0, "ecDmax", "6.7"},
        {0, "ecAmax", "1.8"}, {0, "ecA1Min", "0.02"}, {1, "ecBmin", "0.6"}, {1, "ecBmax", "0.88"},
        {1, "ecb2min", "2.9"}, {1, "ecb2max", "3.18"}, {1, "ecLmin", "0.9"}, {1, "ecLmax", "1.3"},
        {1, "ecEmin", "6.7"}, {1, "ecEmax", "7.3"}, {1, "ecPitch", "2.3"}, {1, "ecPitch1", "4.6"},
        {1, "edNref", "4"}, {3, "checkbox_Fillets", "on"}}},
      {"SOT89-3", "SOT89", "SOT89", 2, Plus(kSOT89Row, {{"ReversePins", "False"}}),
       Join(kSOT89Steps, {{0, "checkbox_ReversePins", "off"}})},
  };
}

// The list file of a case: one row per density level given, name, description and absent pins
// empty.
inline std::string ListFile(const RoundTripCase& C, const std::vector<int>& Levels) {
  // The six fixed columns come first. In each row below they hold an empty name, the placeholders
  // ROW, PKG, LIB and Maker, and an empty description.
  std::string header = "FootprintName,CorvaneCode,ManufPkgCode,PCBLibrary,Manufacturer,FootprintDescription";
  // Case columns are written in their stored order, so header and rows stay aligned field by
  // field.
  for (const auto& [k, v] : C.Columns) header += "," + k;
  header += ",DensityLevel,AbsentPins";
  // The first line is the package type prefix, matching the first line that the example-list
  // readers skip.
  std::string text = C.Prefix + "\n" + header + "\n";
  // One row per entry of Levels. Duplicates give duplicate rows, and an empty Levels gives only
  // the prefix and header.
  for (int level : Levels) {
    std::string row = ",ROW,PKG,LIB,Maker,";
    for (const auto& [k, v] : C.Columns) row += "," + v;
    // The level indexes "MNL": 0 is M, 1 is N and 2 is L, so Levels {1, 2} give rows ending ",N,"
    // and ",L,". The final comma leaves AbsentPins empty.
    text += row + "," + std::string(1, "MNL"[level]) + ",\n";
  }
  return text;
}

// One line of a package list: fields split at commas outside double quotes.
inline std::vector<std::string> CsvFields(const std::string& Line) {
  // Starts with one empty field, so an empty line gives one empty field and n commas outside
  // quotes give n + 1 fields.
  std::vector<std::string> r(1);
  bool quoted = false;
  for (char ch : Line) {
    // Quote characters only toggle the state and are not kept, so a doubled quote adds nothing.
    // For example, a,"b,c",d gives a, b,c and d.
    if (ch == '"')
      quoted = !quoted;
    else if (ch == ',' && !quoted)
      r.emplace_back();
    else if (ch != '\r')
      r.back() += ch;
  }
  return r;
}

// Every row of the quad families' example lists, typed on the pages: each column goes to its
// control; the switches that the list has no column for stay as the batch sets them (PLCC in
// the IPC mode, CQFP's formed leads calculated).
// A row of a quad example list and the two density levels it runs at.
struct QuadCase {
  // The case as ListFile and the page typing use it.
  RoundTripCase Case;
  // Density levels for ListFile, each 0, 1 or 2: the row's own level first, then the next one
  // modulo 3.
  std::vector<int> Levels;
};

// NoLead: the no-lead families' lists (QFN, QFN-2ROW, LCC), else the quad families'.
inline std::vector<QuadCase> QuadExampleCases(bool NoLead = false) {
  // Per-family table that turns a list's header names into page controls.
  struct FamilyMap {
    // Base name of the CSV under examples. It is also used as Prefix and, except for QFP, as
    // Family.
    const char* File;
    // Copied into each case's FilletsPage.
    int FilletsPage;
    // Maps a column name to its page and control. Columns missing from this map get neither a
    // batch column nor a step.
    std::map<std::string, std::pair<int, std::string>> Controls;
    // QFN-2ROW's map is empty.
    std::map<std::string, std::pair<int, std::string>> Pin1;  // code -> radio button
    // Steps that every case of the family starts with, covering switches the list has no column
    // for.
    std::vector<Step> Switches;
  };
  // The same column name can map to different controls per family: Pitch is ecPitch for QFP but
  // ecPitchE for QFN, where Pitch1 goes to ecPitchD.
  const std::vector<FamilyMap> families = {
      {"QFP", 4,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"E1min", {1, "ecE1min"}}, {"E1max", {1, "ecE1max"}}, {"D1min", {1, "ecD1min"}}, {"D1max", {1, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}},
        {"Pitch", {1, "ecPitch"}}, {"ThermalPadExists", {2, "checkbox_ThermalPad"}}, {"D2min", {2, "ecD2min"}},
        {"D2max", {2, "ecD2max"}}, {"E2min", {2, "ecE2min"}}, {"E2max", {2, "ecE2max"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{4, "checkbox_Fillets", "on"}}},
      {"BQFP", 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}}, {"D1min", {1, "ecD1min"}}, {"D1max", {1, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{3, "checkbox_Fillets", "on"}}},
      {"CQFP", 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"D1min", {0, "ecD1min"}}, {"D1max", {0, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{1, "checkbox_CalculateDfandLf", "on"}, {3, "checkbox_Fillets", "on"}}},
      {"PLCC", 3,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Dmin", {1, "ecDmin"}}, {"Dmax", {1, "ecDmax"}}, {"D1min", {0, "ecD1min"}}, {"D1max", {0, "ecD1max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"Nref", {1, "edNref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S", {0, "RadioButton_SideOfD"}}, {"C", {0, "RadioButton_CenterOfE"}}},
       {{1, "RadioButton_UseIPCFormulas", "on"}, {3, "checkbox_Fillets", "on"}}},
      {"QFN", 4,
       {{"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}},
        {"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"E2min", {1, "ecE2min"}}, {"E2max", {1, "ecE2max"}}, {"D2min", {1, "ecD2min"}}, {"D2max", {1, "ecD2max"}},
        {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}}, {"A3min", {1, "ecA3min"}}, {"A3max", {1, "ecA3max"}},
        {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}}, {"Pitch", {1, "ecPitchE"}}, {"Pitch1", {1, "ecPitchD"}},
        {"PowerBarsExist", {2, "checkbox_PowerBars"}}, {"L2", {2, "ecL2"}}, {"B2", {2, "ecB2"}}, {"B3", {2, "ecB3"}},
        {"B4", {2, "ecB4"}}, {"B5", {2, "ecB5"}}, {"G3", {2, "ecG3Min"}}, {"G4", {2, "ecG4Min"}},
        {"G5", {2, "ecG5Min"}}, {"G6", {2, "ecG6Min"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{4, "checkbox_Fillets", "on"}}},
      {"QFN-2ROW", 3,
       {{"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}}, {"Amax", {0, "ecAmax"}}, {"A1min", {0, "ecA1Min"}},
        {"CalculateNrefs", {0, "Checkbox_CalculateNrefs"}}, {"PinCount", {0, "ecNref"}},
        {"NE-OuterRow", {0, "ecNEref"}}, {"ND-OuterRow", {0, "ecNDref"}}, {"NE-InnerRow", {0, "ecNE2ref"}},
        {"ND-InnerRow", {0, "ecND2ref"}}, {"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}}, {"Lmin", {1, "ecLmin"}},
        {"Lmax", {1, "ecLmax"}}, {"Pitch", {1, "ecPitch"}}, {"Pitch1", {1, "ecPitch1"}},
        {"ThermalPadExists", {1, "checkbox_ThermalPad"}}, {"D2min", {1, "ecD2min"}}, {"D2max", {1, "ecD2max"}}},
       {},
       {{3, "checkbox_Fillets", "on"}}},
      // "Amax" is the height of the whole part, "Maximum Height (A)"; "A2max" the package's.
      {"LCC", 3,
       {{"Emin", {0, "ecEmin"}}, {"Emax", {0, "ecEmax"}}, {"Dmin", {0, "ecDmin"}}, {"Dmax", {0, "ecDmax"}},
        {"Amax", {0, "ecA1max"}}, {"A2max", {0, "ecAmax"}}, {"Bmin", {1, "ecBmin"}}, {"Bmax", {1, "ecBmax"}},
        {"Lmin", {1, "ecLmin"}}, {"Lmax", {1, "ecLmax"}}, {"L1min", {1, "ecL1min"}}, {"L1max", {1, "ecL1max"}},
        {"NEref", {1, "edNEref"}}, {"NDref", {1, "edNDref"}}, {"Pitch", {1, "ecPitch"}}},
       {{"S2", {0, "RadioButton_SideOfD"}}, {"C1", {0, "RadioButton_CenterOfE"}}},
       {{3, "checkbox_Fillets", "on"}}},
  };
  std::vector<QuadCase> cases;
  // Families are visited in table order and rows in file order, so the result follows both.
  for (const auto& f : families) {
    const std::string file = f.File;
    // Keeps QFN, QFN-2ROW and LCC only when NoLead is true, and the other four only when it is
    // false.
    if (NoLead != (file == "QFN" || file == "QFN-2ROW" || file == "LCC")) continue;
    // If the file cannot be opened, every getline fails, the header becomes one empty field, and
    // the family adds no case.
    std::ifstream in(std::filesystem::path(PS_SOURCE_DIR) / "examples" / (std::string(f.File) + ".csv"));
    std::string line;
    std::getline(in, line);  // the package type
    // The second line is the header, whose names index the cells of each later row.
    std::getline(in, line);
    const auto header = CsvFields(line);
    while (std::getline(in, line)) {
      // Skips blank lines, including a lone carriage return from a CRLF file.
      if (line.empty() || line == "\r") continue;
      const auto cells = CsvFields(line);
      RoundTripCase c;
      // The family list calls this row PQFP, while its file and prefix are QFP.
      c.Family = f.File == std::string("QFP") ? "PQFP" : f.File;
      c.Prefix = f.File;
      c.FilletsPage = f.FilletsPage;
      // Switch steps go in first, then the column steps in header order, before the sort below.
      c.Steps = f.Switches;
      // This default holds when the row has no DensityLevel column.
      int own = 1;
      // Stops at the shorter of header and row, so missing trailing cells are not used.
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
        const std::string& k = header[i];
        const std::string& v = cells[i];
        // The code column sets the label only; it is not in Controls, so it adds no column or step
        // below.
        if (k == "CorvaneCode") c.Label = v;
        if (k == "DensityLevel") {
          // M gives 0, L gives 2, and N or anything else gives 1, matching the "MNL" order that
          // ListFile writes.
          own = v == "M" ? 0 : v == "L" ? 2 : 1;
          // Left out of Columns because ListFile writes DensityLevel once per level.
          continue;
        }
        if (k == "Pin1") {
          c.Columns.push_back({k, v});
          // map::at throws std::out_of_range for a code missing from the family's Pin1 map, so
          // each Pin1 value in the list must be one of its codes. The code itself still goes to
          // the batch column.
          const auto& [page, radio] = f.Pin1.at(v);
          c.Steps.push_back({page, radio, "on"});
          continue;
        }
        auto it = f.Controls.find(k);
        if (it == f.Controls.end()) continue;  // name, codes, library, maker: not on the pages
        c.Columns.push_back({k, v});
        // An empty value stays an empty batch cell, but no step is typed for it.
        if (v.empty()) continue;
        const auto& [page, control] = it->second;
        // True and False become "on" and "off" for a box; other values are typed as written, so
        // "0.5" stays "0.5".
        c.Steps.push_back({page, control, v == "True" ? "on" : v == "False" ? "off" : v});
      }
      // Switches first on their page: a box enables the edits after it.
      std::stable_sort(c.Steps.begin(), c.Steps.end(), [](const Step& a, const Step& b) {
        // A radio button set "on" counts as a switch too, as does any box set from the table or
        // from a True/False column.
        const bool sa = a.Text == "on" || a.Text == "off", sb = b.Text == "on" || b.Text == "off";
        // Orders steps by page and, within a page, puts switches before the rest; stable_sort
        // keeps the original order inside each group. For example, page 1 ecBmin, page 0 radio
        // "on", page 4 fillets "on" become radio, ecBmin, fillets.
        return a.Page < b.Page || (a.Page == b.Page && sa && !sb);
      });
      // For example, an L row (level 2) runs at {2, 0}.
      cases.push_back({std::move(c), {own, (own + 1) % 3}});
    }
  }
  return cases;
}

// Every row of the BGA example list, at its own grid and matrix type and at the other grid with
// the next matrix type (BGA has no density level; its batch runs at level 1). The combos are set
// by item text; the layout counts stay 0 on both roads (the batch zeroes them).
inline std::vector<RoundTripCase> BGAExampleCases() {
  // All BGA edits are on page 0; page 1 gets only the two combos set after the loop.
  const std::map<std::string, std::pair<int, std::string>> controls = {
      {"Dmin", {0, "ecDmin"}},   {"Dmax", {0, "ecDmax"}},   {"D1ave", {0, "ecD1ave"}}, {"Emin", {0, "ecEmin"}},
      {"Emax", {0, "ecEmax"}},   {"E1ave", {0, "ecE1ave"}}, {"A1min", {0, "ecA1Min"}}, {"Amax", {0, "ecAmax"}},
      {"Bnom", {0, "ecBnom"}},   {"Pitch", {0, "ecPitch"}}, {"Rows", {0, "edRows"}},   {"Columns", {0, "edColumns"}},
      {"Np", {0, "edNp"}}};
  // Each code's index is its position: grid index 0 is P, and matrix index 2 is TE.
  const std::vector<std::string> grids = {"P", "S"}, matrices = {"F", "P", "TE", "SD"};
  // Combo item texts, parallel to matrices by index.
  const char* const kMatrixItems[] = {"Full Matrix", "Perimeter", "Thermally Enhanced", "Selectively Depopulated"};
  // Code is taken by value so it can be upper-cased before matching. "te" finds TE at 2, while a
  // code not found, such as "X", gives 0.
  auto indexOf = [](const std::vector<std::string>& Codes, std::string Code) {
    for (auto& ch : Code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (size_t i = 0; i < Codes.size(); ++i)
      if (Codes[i] == Code) return static_cast<int>(i);
    return 0;  // an unknown code is the plain grid, the full matrix
  };
  std::vector<RoundTripCase> cases;
  // As with the quad lists, a file that cannot be opened gives no cases.
  std::ifstream in(std::filesystem::path(PS_SOURCE_DIR) / "examples" / "BGA.csv");
  std::string line;
  // The first line is skipped; the second is the header.
  std::getline(in, line);
  std::getline(in, line);
  const auto header = CsvFields(line);
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const auto cells = CsvFields(line);
    // Variant 0 keeps the row's grid and matrix; variant 1 takes the other grid and the next
    // matrix type. Each row therefore gives two cases.
    for (int variant = 0; variant < 2; ++variant) {
      RoundTripCase c;
      c.Family = c.Prefix = "BGA";
      // -1 where the other cases carry a page number.
      c.FilletsPage = -1;
      // If the row has no GridType or MatrixType column, these stay 0, which gives Plain Grid and
      // Full Matrix.
      int grid = 0, matrix = 0;
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i) {
        const std::string& k = header[i];
        const std::string& v = cells[i];
        if (k == "CorvaneCode") c.Label = v + (variant ? " (other layout)" : "");
        if (k == "GridType") {
          // For example, "S" is 1, and variant 1 gives (1 + 1) % 2 = 0, which is P.
          grid = (indexOf(grids, v) + variant) % 2;
          c.Columns.push_back({k, grids[static_cast<size_t>(grid)]});
          continue;
        }
        if (k == "MatrixType") {
          // The row's own text, as written ("te"), or the next type's code.
          matrix = (indexOf(matrices, v) + variant) % 4;
          // For example, "te" is written unchanged in variant 0. In variant 1, index (2 + 1) % 4 =
          // 3 writes "SD", and the combo gets "Selectively Depopulated".
          c.Columns.push_back({k, variant ? matrices[static_cast<size_t>(matrix)] : v});
          continue;
        }
        // Nm goes to the batch row only; it is not in controls, so the lookup below skips it
        // without adding a step.
        if (k == "Nm") c.Columns.push_back({k, v});
        auto it = controls.find(k);
        if (it == controls.end()) continue;
        c.Columns.push_back({k, v});
        // Values are typed as written, without the True/False mapping that the quad lists get.
        c.Steps.push_back({it->second.first, it->second.second, v});
      }
      // The combos come after all the page-0 edits and are set by item text from the indexes found
      // above.
      c.Steps.push_back({1, "cbGridType", grid ? "Staggered Grid" : "Plain Grid"});
      c.Steps.push_back({1, "cbMatrixType", kMatrixItems[matrix]});
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

// The two-terminal families: every row of examples/Chip2PinSM.csv, MoldedComponent.csv,
// MELFComponent.csv and PrecisionWireWound.csv with name and description empty, at the row's
// own level and one other.
using Columns = std::vector<std::pair<std::string, std::string>>;

// The edits of the package page for the row's columns, in the page's order.
inline std::vector<Step> PackageSteps(const Columns& Row) {
  // Output follows the fixed list, not the row's order. CAP-0402 lists Tmin first, but its steps
  // start with ecLmin 0.9, then ecLmax, ecWmin, ecWmax, ecTmin, ecTmax and ecAmax.
  std::vector<Step> steps;
  // Row names outside this list, such as PackageType, PositivePin and Cathode, give no step. A
  // list name the row lacks, such as TWmin for chip rows, is skipped.
  for (const char* f : {"Lmin", "Lmax", "Wmin", "Wmax", "Tmin", "Tmax", "TWmin", "TWmax", "Amax"})
    for (const auto& [k, v] : Row)
      if (k == f) steps.push_back({0, std::string("ec") + f, v});
  return steps;
}

// Builds a case with FilletsPage 2 whose steps come in three parts: the package edits, Choices,
// then fillets on page 2.
inline RoundTripCase TwoTerminalCase(const std::string& Label, const std::string& Family, const std::string& Prefix,
                              const Columns& Row, std::vector<Step> Choices) {
  // Choices keep their given order between the package edits and the fillets box, so a radio
  // listed before the combo comes before it in the steps.
  return {Label, Family, Prefix, 2, Row, Join(Join(PackageSteps(Row), Choices), {{2, "checkbox_Fillets", "on"}})};
}

// In each family the three rows take first levels 1, 0 and 2, with the second level one higher
// modulo 3. Every level is therefore a first level once per family.
inline std::vector<QuadCase> TwoTerminalCases() {
  // Radio names shared by the cases below; their steps carry empty text.
  const char* none = "RadioButton_NoPositivePin";
  const char* pin1 = "RadioButton_Pin1Positive";
  const char* pin2 = "RadioButton_Pin2Positive";
  return {
      // examples/Chip2PinSM.csv
      {TwoTerminalCase("CAP-0402", "CHIP", "Chip2PinSM",
                       {{"Tmin", "0.1"}, {"Tmax", "0.3"}, {"Lmin", "0.9"}, {"Lmax", "1.1"}, {"Wmin", "0.4"},
                        {"Wmax", "0.6"}, {"Amax", "0.6"}, {"PackageType", "C"}, {"PositivePin", ""}},
                       {{0, "ComboBox_PackageType", "Chip Capacitor"}, {0, none, ""}}),
       {1, 2}},
      {TwoTerminalCase("IND-0805", "CHIP", "Chip2PinSM",
                       {{"Tmin", "0.25"}, {"Tmax", "0.75"}, {"Lmin", "1.8"}, {"Lmax", "2.2"}, {"Wmin", "1.1"},
                        {"Wmax", "1.4"}, {"Amax", "1.0"}, {"PackageType", "I"}, {"PositivePin", "1"}},
                       {{0, "ComboBox_PackageType", "Chip Inductor"}, {0, pin1, ""}}),
       {0, 1}},
      {TwoTerminalCase("RES-1206", "CHIP", "Chip2PinSM",
                       {{"Tmin", "0.25"}, {"Tmax", "0.75"}, {"Lmin", "3.0"}, {"Lmax", "3.4"}, {"Wmin", "1.4"},
                        {"Wmax", "1.8"}, {"Amax", "0.7"}, {"PackageType", "R"}, {"PositivePin", ""}},
                       // A resistor's kept polarity reaches nothing: mark a pin before the type hides it.
                       {{0, pin2, ""}, {0, "ComboBox_PackageType", "Chip Resistor"}}),
       {2, 0}},
      // examples/MoldedComponent.csv
      {TwoTerminalCase("CAPM-3216", "MOLDED", "Molded Component",
                       {{"Tmin", "0.5"}, {"Tmax", "1.1"}, {"Lmin", "3.0"}, {"Lmax", "3.4"}, {"Wmin", "1.4"},
                        {"Wmax", "1.8"}, {"TWmin", "1.17"}, {"TWmax", "1.21"}, {"Amax", "1.8"},
                        {"PackageType", "C"}, {"PositivePin", "1"}, {"Cathode", ""}},
                       {{0, "ComboBox_PackageType", "Molded Capacitor"}, {0, pin1, ""}}),
       {1, 2}},
      {TwoTerminalCase("INDM-3225", "MOLDED", "Molded Component",
                       {{"Tmin", "0.6"}, {"Tmax", "1.0"}, {"Lmin", "3.0"}, {"Lmax", "3.4"}, {"Wmin", "2.3"},
                        {"Wmax", "2.7"}, {"TWmin", "1.4"}, {"TWmax", "1.6"}, {"Amax", "2.0"},
                        {"PackageType", "I"}, {"PositivePin", ""}, {"Cathode", ""}},
                       {{0, "ComboBox_PackageType", "Molded Inductor"}, {0, none, ""}}),
       {0, 1}},
      {TwoTerminalCase("DIOM-5226", "MOLDED", "Molded Component",
                       {{"Tmin", "0.75"}, {"Tmax", "1.6"}, {"Lmin", "4.8"}, {"Lmax", "5.6"}, {"Wmin", "2.3"},
                        {"Wmax", "2.9"}, {"TWmin", "1.25"}, {"TWmax", "1.65"}, {"Amax", "2.4"},
                        {"PackageType", "D"}, {"PositivePin", ""}, {"Cathode", "2"}},
                       {{0, "ComboBox_PackageType", "Molded Diode"}, {0, pin2, ""}}),
       {2, 0}},
      // examples/MELFComponent.csv
      {TwoTerminalCase("DIOMELF-3516", "MELF", "MELF Component",
                       {{"Tmin", "0.41"}, {"Tmax", "0.55"}, {"Lmin", "3.3"}, {"Lmax", "3.7"}, {"Wmin", "1.6"},
                        {"Wmax", "1.7"}, {"PackageType", "D"}, {"Cathode", "1"}},
                       {{0, "ComboBox_PackageType", "MELF Diode"}, {0, "RadioButton_Pin1Cathode", ""}}),
       {1, 2}},
      {TwoTerminalCase("RESMELF-5922", "MELF", "MELF Component",
                       {{"Tmin", "0.4"}, {"Tmax", "0.7"}, {"Lmin", "5.7"}, {"Lmax", "6.1"}, {"Wmin", "2.1"},
                        {"Wmax", "2.3"}, {"PackageType", "R"}, {"Cathode", ""}},
                       {{0, "RadioButton_Pin2Cathode", ""}, {0, "ComboBox_PackageType", "MELF Resistor"}}),
       {0, 1}},
      {TwoTerminalCase("DIOMELF-5025", "MELF", "MELF Component",
                       {{"Tmin", "0.4"}, {"Tmax", "0.6"}, {"Lmin", "4.8"}, {"Lmax", "5.2"}, {"Wmin", "2.4"},
                        {"Wmax", "2.6"}, {"PackageType", "D"}, {"Cathode", "2"}},
                       {{0, "ComboBox_PackageType", "MELF Diode"}, {0, "RadioButton_Pin2Cathode", ""}}),
       {2, 0}},
      // examples/PrecisionWireWound.csv
      {TwoTerminalCase("INDP-2523", "WIRE WOUND", "Precision Wire Wound",
                       {{"Tmin", "0.37"}, {"Tmax", "0.65"}, {"Lmin", "2.2"}, {"Lmax", "2.8"}, {"Wmin", "2.1"},
                        {"Wmax", "2.54"}, {"TWmin", "1.95"}, {"TWmax", "2.11"}, {"Amax", "2.29"}, {"PositivePin", ""}},
                       {{0, none, ""}}),
       {1, 2}},
      {TwoTerminalCase("INDP-4540", "WIRE WOUND", "Precision Wire Wound",
                       {{"Tmin", "0.5"}, {"Tmax", "0.9"}, {"Lmin", "4.2"}, {"Lmax", "4.8"}, {"Wmin", "3.8"},
                        {"Wmax", "4.2"}, {"TWmin", "2.0"}, {"TWmax", "2.4"}, {"Amax", "3.0"}, {"PositivePin", "1"}},
                       {{0, pin1, ""}}),
       {0, 1}},
      {TwoTerminalCase("INDP-2722", "WIRE WOUND", "Precision Wire Wound",
                       {{"Tmin", "0.4"}, {"Tmax", "0.7"}, {"Lmin", "2.4"}, {"Lmax", "3.0"}, {"Wmin", "2.0"},
                        {"Wmax", "2.4"}, {"TWmin", "1.8"}, {"TWmax", "2.1"}, {"Amax", "2.2"}, {"PositivePin", "2"}},
                       {{0, pin2, ""}}),
       {2, 0}},
  };
}

}  // namespace roundtrip
