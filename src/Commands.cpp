#include "Commands.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "BatchManager.h"
#include "ClientProcs.h"
#include "Form_Patternsmith_Batch.h"
#include "PatternsmithGeneratorForm.h"
#include "Package.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Param.h"

namespace fs = std::filesystem;

void PCBLibCreate(int32_t, const std::string&) {
  if (IPtr<IClient> Client = GetClient()) {
    int32_t Result = 0;
    OleCheck(Client->StartServer("PCB", &Result), "The PCB server could not be started");
  }
  // The form is freed on every road out, also when showing it raised.
  std::unique_ptr<TForm_Patternsmith> Form(new TForm_Patternsmith(nullptr));
  if (Form->ShowModal() != vcl::mrOk) Form->CloseOpenedLibrary();
}

TBatchCommandParameters ReadBatchCommandParameters(const std::string& Parameters) {
  TParameterList List;
  List.Parse(Parameters);
  TBatchCommandParameters P;
  P.HasFileName = List.GetValue("FileName", P.FileName);
  List.GetValue("OutputFolder", P.OutputFolder);
  // A value given that means nothing to the command takes the default, and is said: the run
  // would otherwise differ from what was asked without a word.
  auto Unknown = [&P](const char* Name, const std::string& Value, const std::string& Why) {
    P.UnknownValues.push_back({Name, std::string(Name) + " " + Quoted(Value) + " " + Why});
  };
  std::string Text;
  if (List.GetValue("FootprintMode", Text)) {
    if (SameTextNoCase(Text, "ManufPkgCode")) P.FootprintMode = 1;
    else if (SameTextNoCase(Text, "CorvaneCode")) P.FootprintMode = 2;
    else if (!SameTextNoCase(Text, "EndUserCode"))
      // Only the dialog takes a mode: a run without it has none to fall back on.
      Unknown("FootprintMode", Text,
              P.HasFileName ? "is none of EndUserCode, ManufPkgCode and CorvaneCode; a run without the batch dialog "
                              "uses no footprint mode (NamingMethod chooses the libraries)"
                            : "is none of EndUserCode, ManufPkgCode and CorvaneCode; EndUserCode is used");
  }
  if (List.GetValue("NamingMethod", Text) && !NamingMethodFromName(Text, P.NamingMethod)) {
    P.NamingMethod = eNamingMethod_InputFile_FootprintName;
    Unknown("NamingMethod", Text,
            std::string("names no naming method; ") + NamingMethodNames[eNamingMethod_InputFile_FootprintName] +
                " is used (one library per list file)");
  }
  for (auto [Name, Value] : {std::pair<const char*, bool*>{"ReportEnabled", &P.ReportEnabled},
                             {"OpenReport", &P.OpenReport},
                             {"ConfirmPcbLibDeletion", &P.ConfirmPcbLibDeletion},
                             {"OpenGeneratedPcbLibs", &P.OpenGeneratedPcbLibs}}) {
    List.GetBoolean(Name, *Value);
    if (List.GetValue(Name, Text) && !SameTextAscii(Text, "True") && !SameTextAscii(Text, "False"))
      Unknown(Name, Text, "is neither True nor False; False is used");
  }
  return P;
}

bool CollectInputFiles(const std::string& FileName, std::string& OutputFolder, std::vector<std::string>& Files) {
  Files.clear();
  if (FileName.empty()) return false;
  std::string Name = FileName;
  std::replace(Name.begin(), Name.end(), '\\', '/');
  size_t Slash = Name.find_last_of('/');
  std::string Folder = Slash == std::string::npos ? std::string() : Name.substr(0, Slash + 1);
  std::string Pattern = Slash == std::string::npos ? Name : Name.substr(Slash + 1);
  if (Pattern.empty() || Pattern == "*.*") Pattern.assign(1, '*');
  bool Wildcard = Pattern.find_first_of("*?") != std::string::npos;
  std::vector<std::string> Names;
  std::error_code Ec;
  fs::directory_iterator It(Folder.empty() ? fs::path(".") : fs::path(Folder), Ec);
  for (; !Ec && It != fs::directory_iterator(); It.increment(Ec)) {
    std::string Entry = It->path().filename().string();
    if (Entry == "." || Entry == "..") continue;
    std::error_code E2;
    if (It->is_directory(E2)) continue;
    bool Match = Wildcard ? fnmatch(Pattern.c_str(), Entry.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0 : Entry == Pattern;
    if (!Match) continue;
    size_t Dot = Entry.find_last_of('.');
    std::string Ext = Dot == std::string::npos ? std::string() : UpperCaseAscii(Entry.substr(Dot));
    if (Ext == ".XLS" || Ext == ".CSV") Names.push_back(Entry);
  }
  std::sort(Names.begin(), Names.end());
  for (const auto& N : Names) Files.push_back(Folder + N);
  if (Files.empty()) return false;
  if (OutputFolder.empty()) OutputFolder = Folder + "Output/";
  return true;
}

namespace {
// Hands the run's counts to the host (its summary line and exit status).
void ReportBatchOutcome(int32_t FileCount, const TBatchResult& Result) {
  BatchRunSummary Summary;
  Summary.Files = FileCount;
  Summary.Footprints = Result.Footprints;
  Summary.Libraries = static_cast<int32_t>(Result.Libraries.size());
  Summary.FatalErrors = Result.FatalErrors;
  Summary.Errors = Result.Errors;
  Summary.Warnings = Result.Warnings;
  Summary.ReportFile = Result.ReportFile;
  Summary.SavedLibraries = Result.SavedLibraries;
  BatchFinished(Summary);
}
}  // namespace

void BatchPCBLibCreate(int32_t, const std::string& Parameters) {
  TBatchCommandParameters P = ReadBatchCommandParameters(Parameters);
  // The dialog road warns only of FootprintMode, the one value it takes; a run without the dialog
  // of every value it does not know, FootprintMode too (it was given for nothing).
  const bool Dialog = !P.HasFileName;
  std::vector<std::string> Warnings;
  for (const auto& U : P.UnknownValues)
    if (!Dialog || U.Name == "FootprintMode") Warnings.push_back(U.Text);
  auto SayWarnings = [&Warnings] {
    for (const std::string& W : Warnings) std::fprintf(stderr, "Warning: %s\n", W.c_str());
    std::fflush(stderr);
  };
  if (Dialog) {
    SayWarnings();
    // The dialog road ends as the headless one does once a batch ran.
    TBatchResult Result;
    int32_t FileCount = 0;
    if (RunBatchDialog(P.FootprintMode, Result, FileCount)) ReportBatchOutcome(FileCount, Result);
    return;
  }
  TBatchOptions Options;
  Options.OutputFolder = P.OutputFolder;
  if (!CollectInputFiles(P.FileName, Options.OutputFolder, Options.Files)) {
    SayWarnings();
    throw std::runtime_error("No package list file (.CSV or .XLS) found for FileName " + Quoted(P.FileName));
  }
  // The run tells them with its own problems: in the report, or on standard error without one.
  Options.RunWarnings = Warnings;
  Options.ReportEnabled = P.ReportEnabled;
  Options.OpenReport = P.OpenReport;
  Options.NamingMethod = P.NamingMethod;
  Options.ConfirmDeletion = P.ConfirmPcbLibDeletion;
  Options.OpenGeneratedLibraries = P.OpenGeneratedPcbLibs;
  TBatchResult Result = RunBatch(Options);
  ReportBatchOutcome(static_cast<int32_t>(Options.Files.size()), Result);
}
