#include "GeneratorController_BaseType.h"

TGeneratorController::~TGeneratorController() = default;

void TGeneratorController::FreeGenerator() { Generator.reset(); }

void TGeneratorController::Create() {
  CreateGenerator();
  Generator->SaveOnDestroy = true;
}

bool TGeneratorController::GenerateIntoLibrary(TMessageManager& Messages, const std::string& FootprintName,
                                               const TPackage& Package, const IPtr<IPCB_Library>& Library,
                                               std::set<std::string>* Names) {
  Generator->Calculate();
  Generator->SetFootprintName(FootprintName);
  auto It = Package.Fields.find("FootprintDescription");
  if (It != Package.Fields.end() && !It->second.empty()) Generator->SetDescription(It->second);
  const std::string Name = Generator->GetFootprintName();
  bool Exists = false;
  if (Names) {
    Exists = Names->count(Name) != 0;
  } else {
    IPtr<IPCB_LibComponent> Existing;
    OleCheck(Library->GetComponentByName(Name, Existing.put()), "GetComponentByName");
    Exists = static_cast<bool>(Existing);
  }
  if (Exists) {
    Messages.AddWarning("Mapped to an existing footprint name " + Quoted(Generator->GetFootprintName()) +
                            " so not added",
                        bmcNameConflict);
    return true;
  }
  Generator->CreateLibraryComponent(Library);
  if (Names) Names->insert(Name);
  return true;
}

void TGeneratorController::ReadReal(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                    double& Field, bool& Result) {
  double V = Field;
  if (Package.ReadReal(Messages, Name, V))
    Field = V;
  else
    Result = false;
}

void TGeneratorController::ReadInteger(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                       int32_t& Field, bool& Result) {
  int32_t V = Field;
  if (Package.ReadInteger(Messages, Name, V))
    Field = V;
  else
    Result = false;
}

void TGeneratorController::ReadString(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                      std::string& Field, bool& Result) {
  if (!Package.ReadString(Messages, Name, Field)) Result = false;
}

void TGeneratorController::ReadBoolean(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                       bool& Field, bool& Result) {
  if (!Package.ReadBoolean(Messages, Name, Field)) Result = false;
}

int32_t TGeneratorController::DensityLevelFromText(const std::string& Text) {
  if (SameTextNoCase(Text, "M")) return 0;
  if (SameTextNoCase(Text, "L")) return 2;
  return 1;
}

void TGeneratorController::ReadFilletGroup(TMessageManager& Messages, const TPackage& Package,
                                           std::initializer_list<std::pair<const char*, double*>> Columns,
                                           bool& CalculateFootprintValuesFromFillets) {
  size_t Present = 0;
  for (const auto& C : Columns) Present += Package.HasField(C.first) ? 1 : 0;
  if (Present == 0) return;
  if (Present < Columns.size()) {
    Messages.AddWarning("One or more Solder Fillet value fields don't exist.  Using calculated Solder Fillet values.",
                        bmcCalculatedFilletValues);
    return;
  }
  bool AllRead = true;
  for (const auto& C : Columns) {
    double V = *C.second;
    if (Package.ReadReal(Messages, C.first, V))
      *C.second = V;
    else
      AllRead = false;
  }
  if (AllRead) {
    CalculateFootprintValuesFromFillets = false;
  } else {
    CalculateFootprintValuesFromFillets = true;
    Messages.AddWarning("Has one or more invalid Solder Fillet values.  Using calculated Solder Fillet values.",
                        bmcCalculatedFilletValues);
  }
}

void TGeneratorController::ReadDensityAndAbsentPins(TMessageManager& Messages, const TPackage& Package,
                                                    std::string& Density, std::string& AbsentPins, bool& Result) {
  ReadString(Messages, Package, "DensityLevel", Density, Result);
  ReadString(Messages, Package, "AbsentPins", AbsentPins, Result);
}
