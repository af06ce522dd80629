// The module's two host commands, in the launcher's procedure form, and the parameter
// readers of the batch command.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "NamingTables.h"

void PCBLibCreate(int32_t Context, const std::string& Parameters);
void BatchPCBLibCreate(int32_t Context, const std::string& Parameters);

// The eight settings of "BatchPCBLibCreate", each with its default.
struct TBatchCommandParameters {
  bool HasFileName = false;
  std::string FileName;
  std::string OutputFolder;
  int32_t FootprintMode = 0;  // 0 "EndUserCode", 1 "ManufPkgCode", 2 "CorvaneCode"
  TNamingMethod NamingMethod = eNamingMethod_InputFile_FootprintName;
  bool ReportEnabled = true;
  bool OpenReport = true;
  bool ConfirmPcbLibDeletion = false;
  bool OpenGeneratedPcbLibs = false;
  // A value the command does not know, with what is used instead: the parameter's name and the
  // text of the warning (without "Warning: "), in the order of the settings above.
  struct TUnknownValue {
    std::string Name;
    std::string Text;
  };
  std::vector<TUnknownValue> UnknownValues;
};
TBatchCommandParameters ReadBatchCommandParameters(const std::string& Parameters);

// The package list files (".CSV", ".XLS", any case) named by FileName: a file, a pattern
// (* and ?), or a folder ending in "/" or "\" for all of its files; sorted by name. Fills an
// empty OutputFolder with the first file's folder followed by "Output/". False when none.
bool CollectInputFiles(const std::string& FileName, std::string& OutputFolder, std::vector<std::string>& Files);
