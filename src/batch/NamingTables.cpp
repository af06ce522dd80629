/*
 * Holds the text of each naming method, maps a name back to its method ignoring ASCII case, gives
 * the package field each method takes the footprint name from, and defines three tables indexed by
 * a controller's PackageTypeIndex. NamingMethodNames must follow the enum order, because a method
 * is found by its position. The three package-type tables share one order, so index 12 is
 * SOT143_343 in each.
 */
#include "NamingTables.h"

#include "Package.h"

// Position i holds the text of enumerator i, so a new method's name goes at the same place as its
// value.
const char* const NamingMethodNames[NamingMethodCount] = {
    "eNamingMethod_CurrentPcbLib_FootprintName",
    "eNamingMethod_CurrentPcbLib_CorvaneCode",
    "eNamingMethod_CurrentPcbLib_MfrCode",
    "eNamingMethod_InputFile_FootprintName",
    "eNamingMethod_Footprint_FootprintName",
    "eNamingMethod_LibNameAndOptionalIPC_CorvaneCode",
    "eNamingMethod_LibNameAndIPC_CorvaneCode",
    "eNamingMethod_LibName_CorvaneCode",
    "eNamingMethod_PkgTypeAndFootprint_CorvaneCode",
    "eNamingMethod_Mfr_MfrCode",
    "eNamingMethod_MfrAndFootprint_MfrCode",
};

// A linear search over all eleven names; for example, "enamingmethod_mfr_mfrcode" gives method 9.
// Method is left untouched when False is returned.
bool NamingMethodFromName(const std::string& Name, TNamingMethod& Method) {
  for (int i = 0; i < NamingMethodCount; ++i)
    if (SameTextNoCase(Name, NamingMethodNames[i])) {
      Method = static_cast<TNamingMethod>(i);
      return true;
    }
  return false;
}

const char* NamingMethodNameField(TNamingMethod Method) {
  switch (Method) {
    case eNamingMethod_CurrentPcbLib_FootprintName:
    case eNamingMethod_InputFile_FootprintName:
    case eNamingMethod_Footprint_FootprintName:
      return "FootprintName";
    case eNamingMethod_CurrentPcbLib_MfrCode:
    case eNamingMethod_Mfr_MfrCode:
    case eNamingMethod_MfrAndFootprint_MfrCode:
      return "ManufPkgCode";
    // Covers the remaining five methods: the current-library code, the three library-name methods
    // and the package-type method.
    default:
      return "CorvaneCode";
  }
}

// Row i belongs to the type whose PackageTypeIndex is i; each document text keeps its trailing
// blank and each folder its closing "/".
const TIPCInformation IPCInformationTable[PackageTypeCount] = {
    {"IPC-7353 ", "Gullwing Leads - 2 Sides/"},  // 0 SOIC
    {"IPC-7354 ", "J Leads - 2 Sides/"},         // 1 SOJ
    {"IPC-7353 ", "Gullwing Leads - 2 Sides/"},  // 2 SOP
    {"IPC-7355 ", "Gullwing Leads - 4 Sides/"},  // 3 QFP
    {"IPC-7355 ", "Gullwing Leads - 4 Sides/"},  // 4 CQFP
    {"IPC-7355 ", "Gullwing Leads - 4 Sides/"},  // 5 BQFP
    {"IPC-7359 ", "QFN SON LCC/"},               // 6 QFN
    {"IPC-7352 ", "Discrete/"},                  // 7 Chip2PinSM
    {"IPC-7359 ", "QFN SON LCC/"},               // 8 LCC
    {"IPC-7358 ", "BGA CGA/"},                   // 9 BGA
    {"IPC-7352 ", "Discrete/"},                  // 10 SOT223
    {"IPC-7352 ", "Discrete/"},                  // 11 SOT23
    {"IPC-7352 ", "Discrete/"},                  // 12 SOT143_343
    {"IPC-7356 ", "J Leads - 4 Sides/"},         // 13 PLCC
    {"IPC-7352 ", "Discrete/"},                  // 14 TO
    {"IPC-7352 ", "Discrete/"},                  // 15 Molded Component
    {"IPC-7352 ", "Discrete/"},                  // 16 MELF Component
    {"IPC-7352 ", "Discrete/"},                  // 17 SOT89
    {"IPC-7353 ", "Gullwing Leads - 2 Sides/"},  // 18 CFP
    {"IPC-7352 ", "Discrete/"},                  // 19 Precision Wire Wound
    {"IPC-7359 ", "QFN SON LCC/"},               // 20 QFN-2ROW
};

// Indexed like IPCInformationTable; index 1 is the SOJ type.
const char* const PackageFolderTable[PackageTypeCount] = {
    "SOIC - Gullwing Leads/", "SOP - J Leads/",     "SOP - Gullwing Leads/", "PQFP/",
    "CQFP/",                  "BQFP/",              "QFN/",                  "Chip Components/",
    "LCC/",                   "BGA/",               "SOT 223/",              "SOT 23/",
    "SOT 143 & SOT 343/",     "PLCC/",              "DPAK/",                 "Molded Components/",
    "MELF Components/",       "SOT89/",             "CFP/",                  "Wire Wound/",
    "QFN2ROW/",
};

// The names controllers register under; index i must name the controller whose PackageTypeIndex is
// i, for example "SOT89" at 17.
const char* const PackageTypeCodeTable[PackageTypeCount] = {
    "SOIC", "SOJ",    "SOP",   "QFP",        "CQFP",  "BQFP", "QFN",
    "Chip2PinSM", "LCC", "BGA", "SOT223", "SOT23", "SOT143_343", "PLCC",
    "TO",   "Molded Component", "MELF Component", "SOT89", "CFP", "Precision Wire Wound", "QFN-2ROW",
};
