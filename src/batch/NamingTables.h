// Naming methods of the batch and the per-package-type naming tables, indexed by the
// controller's PackageTypeIndex.
#pragma once
#include <cstdint>
#include <string>

enum TNamingMethod : uint8_t {
  eNamingMethod_CurrentPcbLib_FootprintName = 0,
  eNamingMethod_CurrentPcbLib_CorvaneCode = 1,
  eNamingMethod_CurrentPcbLib_MfrCode = 2,
  eNamingMethod_InputFile_FootprintName = 3,
  eNamingMethod_Footprint_FootprintName = 4,
  eNamingMethod_LibNameAndOptionalIPC_CorvaneCode = 5,
  eNamingMethod_LibNameAndIPC_CorvaneCode = 6,
  eNamingMethod_LibName_CorvaneCode = 7,
  eNamingMethod_PkgTypeAndFootprint_CorvaneCode = 8,
  eNamingMethod_Mfr_MfrCode = 9,
  eNamingMethod_MfrAndFootprint_MfrCode = 10,
};
constexpr int NamingMethodCount = 11;

// The enumerator names, which are also the values of the command parameter "NamingMethod".
extern const char* const NamingMethodNames[NamingMethodCount];
// The method of a name (ASCII case ignored); False when the text names none.
bool NamingMethodFromName(const std::string& Name, TNamingMethod& Method);
// The package-list field that holds the footprint name under Method.
const char* NamingMethodNameField(TNamingMethod Method);

struct TIPCInformation {
  const char* IPCDocument;   // document number followed by one blank
  const char* FamilyFolder;  // ends in "/"
};

constexpr int PackageTypeCount = 21;
extern const TIPCInformation IPCInformationTable[PackageTypeCount];
extern const char* const PackageFolderTable[PackageTypeCount];    // ends in "/"
extern const char* const PackageTypeCodeTable[PackageTypeCount];  // controller registry names
