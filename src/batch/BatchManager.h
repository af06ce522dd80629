// One batch run: package list files in, footprints in PCB libraries and a report out.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BatchReport.h"
#include "GeneratorController_BaseType.h"
#include "MessageManager.h"
#include "NamingTables.h"
#include "PackageGroupList.h"
#include "PackageListFile_BaseType.h"

using TBatchAbortQuery = std::function<bool()>;  // True: go on
using TBatchTextEvent = std::function<void(const std::string&)>;
using TBatchProgressEvent = std::function<void(int32_t)>;  // 0 to 100

// Everything a batch run is given; unset handlers are skipped.
// The most bytes of a footprint's description a library component holds.
constexpr size_t kMostDescriptionBytes = 65536;

struct TBatchOptions {
  std::vector<std::string> Files;
  // Empty: the folder of the first file followed by "Output/".
  std::string OutputFolder;
  bool ReportEnabled = true;
  bool OpenReport = true;
  TNamingMethod NamingMethod = eNamingMethod_InputFile_FootprintName;
  TBatchProgressEvent FileProgress;
  TBatchProgressEvent OverallProgress;
  TBatchTextEvent CurrentFile;
  TBatchAbortQuery AbortQuery;
  bool ConfirmDeletion = false;
  bool OpenGeneratedLibraries = false;
  // Warnings of the run as a whole (a parameter value the command did not know), without
  // "Warning: ": told in the report, or on standard error without one, and counted.
  std::vector<std::string> RunWarnings;
};

// What a run produced.
struct TBatchResult {
  std::string ReportFile;              // empty when no report was written
  std::vector<std::string> Libraries;  // library files built into, in build order
  std::vector<std::string> SavedLibraries;  // of those, the ones the batch wrote itself (not the focused one)
  int32_t Footprints = 0;              // footprints added to the libraries that were saved
  int32_t FatalErrors = 0;
  int32_t Errors = 0;
  int32_t Warnings = 0;
  std::string ReportError;             // why the report was not written (counted as a fatal error)
};

// Does nothing when Files is empty. Host and report failures are raised after everything the
// run opened was closed.
TBatchResult RunBatch(const TBatchOptions& Options);

class TBatchManager {
 public:
  explicit TBatchManager(const TBatchOptions& Options);
  ~TBatchManager();

  TMessageManager Messages;
  TBatchReport Report;
  TPackageGroupList Groups;
  std::vector<std::string> Files;
  std::string OutputFolder;  // ends in "/"
  bool ReportEnabled;
  bool OpenReport;
  TNamingMethod NamingMethod;
  TBatchProgressEvent FileProgress;
  TBatchAbortQuery AbortQuery;
  TBatchProgressEvent OverallProgress;
  TBatchTextEvent CurrentFile;
  bool ConfirmDeletion;
  bool OpenGeneratedLibraries;
  bool DeleteExisting = false;
  TBatchResult Result;

  void ReadInputFiles();
  void GenerateAll();
  void WriteReport();
  void ReportFailed(const std::string& Reason);
  // Without a report (switched off, or not written) the run's problems go to standard error:
  // every fatal error the report would list, and the first kErrorsSaid errors with the count
  // of the rest.
  static constexpr size_t kErrorsSaid = 50;
  void SayProblemsWithoutReport() const;
  // Whether the host can save the library at Path; Why tells what stops it.
  bool CanSaveLibrary(const std::string& Path, std::string& Why) const;

  bool GetFootprintName(TGeneratorController& Controller, const TPackage& Package, std::string& Name);
  bool GetTargetLibraryPath(const std::string& InputFile, TGeneratorController& Controller, std::string& Path,
                            const TPackage& Package);

  // The report file's name for a moment: OutputFolder + "IPC Patternsmith - Batch Report "
  // + "yyyy-mmm-dd, hh.mm am/pm" + ".html".
  std::string ReportFileName(const std::tm& Moment) const;

 private:
  bool GoOn() const { return !AbortQuery || AbortQuery(); }
  void ReadInputFile(const std::string& File);
  void AddPackagesOfFile(const std::string& File, TPackageListFile& Reader);
  void AddPackage(const std::string& File, TGeneratorController& Controller, const TPackage& Row,
                  TPackedPackage Packed);
  void GenerateLibrary(int32_t Index, TPackageGroup& Group);
  // A fatal error of the library at Index, with Reason in words, under each of its input files;
  // with Lost (by row of the group) also how many of that file's rows it lost. ReasonQuotesPath:
  // Reason says the path itself, after what is wrong with it (a path too long).
  void FailLibrary(int32_t Index, const std::string& Reason, const std::vector<bool>* Lost = nullptr,
                   bool ReasonQuotesPath = false);
  bool GeneratePackage(const IPtr<IPCB_Library>& Library, const TPackageInfo& Info, const TPackage& Package,
                       std::unordered_set<std::string>& Names);
  void FinishLibrary(const IPtr<IPCB_Library>& Library);
  void ReportPackageMessages(const TPackage& Package, const std::string& File);
  // File-level messages (fatal ones) under the file's own label.
  void ReportFileMessages(const std::string& File);
  void ReportMessages(const std::string& File, const std::string& Label);
  bool CheckName(const std::string& Field, const std::string& Value);
  std::vector<std::string> ErrorsToSay;  // the first kErrorsSaid errors, each with its file and label
  // A description the library can hold (the editor refuses more than kMostDescriptionBytes), or
  // an error naming the field.
  bool CheckDescription(const TPackage& Package);
  bool SomeLibraryExists = false;
  // Rows mostly go to the same few libraries: each path is checked once while the lists are
  // read (a bounded memory of the paths seen, for naming methods with a library per row).
  static constexpr size_t PathMemoryLimit = 4096;
  std::string PathsCheckedFor;                           // the output folder they were checked against
  std::unordered_map<std::string, bool> PathsUnderOutput;  // path -> lies below the output folder
  std::unordered_set<std::string> LibrariesLookedFor;      // paths checked for an existing library
  bool PathIsUnderOutput(const std::string& Path);
  std::set<std::string> RecoveredFolders;  // folders checked for libraries an earlier run set aside
  // Restores the libraries an interrupted earlier run set aside in Folder, each with a warning
  // under File (an input file of the library being built there).
  void RecoverSetAsideLibraries(const std::string& Folder, const std::string& File);
  // Build controllers by package type, kept for the whole build: the next package of a type
  // starts from the values the previous one left, as it would after a save and a load, and
  // the family's values are stored once, when the build ends. A later failure falls back to
  // the values of the last package of the type that was built: Kept holds them as copies of
  // the definitions (when KeptValid) and they go into LastBuilt only when a package fails;
  // a type without a keeper saves them into LastBuilt after every build.
  struct TBuildController {
    std::unique_ptr<TGeneratorController> Controller;
    TOptionsSnapshot LastBuilt;
    std::unique_ptr<TKeptDefinitions> Kept;
    bool KeptValid = false;  // Kept holds newer values than LastBuilt
    bool StoreLastBuilt = false;
  };
  std::map<std::string, TBuildController> BuildControllers;
  // Stored values rows took the family's default for: each said once in the run, when the build
  // has ended, under the list of the first row that took it, with how many rows took it.
  struct TStoredValueTally {
    TStoredValueNote Note;
    std::vector<std::string> Values;  // the rows' values it was held against, each once, the first few
    bool MoreValues = false;          // and others beyond those
    int64_t Rows = 0;
    std::vector<std::string> Files;  // the lists of those rows, in the order met
  };
  std::vector<TStoredValueTally> StoredValueTallies;
  void TallyStoredValueNotes(const std::vector<TStoredValueNote>& Notes, const std::string& File);
  void SayStoredValueNotes();
  // After a failure: the controller of the type again, holding the last built values (or
  // none when nothing of the type was built).
  void FallBackToLastBuilt(TBuildController& Build, const std::string& PackageTypeCode);
};

// Path of the library document focused in the host; False when the focused document is none.
bool GetFocusedPcbLibPath(std::string& Path);
bool IsFocusedPcbLib(const std::string& Path);
// The last step of every target path: the file name part loses a ".PcbLib" extension (any
// case), unsafe characters become "_", and ".PcbLib" is appended.
std::string NormalizeLibraryPath(const std::string& Path);
// "Package #%4d".
std::string PackageLabel(int32_t PackageNumber);
