#include "BatchManager.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "BatchFiles.h"
#include "BatchHost.h"
#include "ClientProcs.h"
#include "RT_FileOwnership.h"
#include "Rt_Util.h"
#include "GeneratorControllerFactory.h"
#include "PCBProcs.h"
#include "PackageListFileFactory.h"
#include "RT_ClientServerInterface.h"
#include "hostapi/RegularFile.h"

using namespace batchfiles;
namespace fs = std::filesystem;

namespace {

const char* const kFileLabel = "Input file";

int32_t RoundPercent(double Value) { return static_cast<int32_t>(std::nearbyint(Value)); }

TDetailType DetailTypeOf(const TMessageItem& Item) {
  if (Item.Kind == mkFatalError) return eError_Fatal;
  switch (Item.Code) {
    case bmcInvalidFieldValue: return eError_InvalidField;
    case bmcFieldNotFound: return eError_FieldNotFound;
    case bmcNameConflict: return eWarning_NameConflict;
    case bmcCalculatedFilletValues: return eWarning_CalculatedJValues;
    case bmcDuplicateFieldName: return eError_DuplicateField;
    default: return eMessage_Other;
  }
}

bool EndsWithNoCase(const std::string& S, const std::string& Suffix) {
  return S.size() >= Suffix.size() && SameTextNoCase(S.substr(S.size() - Suffix.size()), Suffix);
}

// A new, empty library document for a path whose file is to be replaced: the old file stays
// where it is until saving renames the new one over it. The host then opens this document.
IPtr<IServerDocument> StartEmptyLibrary(const std::string& Path) {
  IPtr<IServerModule> Module = Supports<IServerModule>(GetBatchPCBServer());
  if (!Module) throw EOleError(E_UNEXPECTED, "The PCB server is not running");
  IPtr<IServerDocument> Document;
  HostCheck(Module->CreateDocumentEx("PCBLIB", Path, eDocumentFlag_StartEmpty, Document.put()),
            "The library " + QuotedPath(Path) + " could not be started anew");
  return Document;
}

void DropDocument(const IPtr<IServerDocument>& Document) {
  IPtr<IServerModule> Module;
  if (Document && Succeeded(Document->GetServerModule(Module.put())) && Module) Module->DestroyDocument(Document.get());
}

// The empty default component of a new library; a drawn one of that name is the user's.
void RemoveDefaultComponent(const IPtr<IPCB_Library>& Library) {
  IPtr<IPCB_LibComponent> Default;
  OleCheck(Library->GetComponentByName("PCBComponent_1", Default.put()), "GetComponentByName");
  int32_t Primitives = 0;
  if (Default && Succeeded(Default->GetPrimitiveCount(&Primitives)) && Primitives == 0) {
    OleCheck(Library->RemoveComponent(Default.get()), "RemoveComponent");
    OleCheck(Library->DeRegisterComponent(Default.get()), "DeRegisterComponent");
  }
}

}  // namespace

std::string PackageLabel(int32_t PackageNumber) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "Package #%4d", PackageNumber);
  return Buf;
}

std::string NormalizeLibraryPath(const std::string& Path) {
  std::string P = NativePath(Path);
  std::string Folder = ExtractFilePath(P);
  std::string Name = ExtractFileName(P);
  if (EndsWithNoCase(Name, ".PcbLib")) Name.resize(Name.size() - 7);
  return Folder + SanitizeFileName(Name) + ".PcbLib";
}

bool GetFocusedPcbLibPath(std::string& Path) {
  auto Server = GetBatchPCBServer();
  if (!Server) return false;
  IPtr<IPCB_Library> Library;
  if (Failed(Server->GetCurrentLibrary(Library.put())) || !Library) return false;
  IPtr<IPCB_Board> Board;
  OleCheck(Library->GetBoard(Board.put()), "GetBoard");
  if (!Board) return false;
  OleCheck(Board->GetFileName(&Path), "GetFileName");
  return true;
}

bool IsFocusedPcbLib(const std::string& Path) {
  std::string Focused;
  return GetFocusedPcbLibPath(Focused) && SameTextNoCase(Focused, Path);
}

TBatchManager::TBatchManager(const TBatchOptions& Options)
    : Report("IPC Patternsmith Report"),
      Files(Options.Files),
      ReportEnabled(Options.ReportEnabled),
      OpenReport(Options.OpenReport),
      NamingMethod(Options.NamingMethod),
      FileProgress(Options.FileProgress),
      AbortQuery(Options.AbortQuery),
      OverallProgress(Options.OverallProgress),
      CurrentFile(Options.CurrentFile),
      ConfirmDeletion(Options.ConfirmDeletion),
      OpenGeneratedLibraries(Options.OpenGeneratedLibraries) {
  // A listed file is opened by the name it was listed under: "\" is taken as a separator
  // only in a name that does not exist as written.
  for (auto& F : Files)
    if (!PathExistsAsWritten(F)) F = NativePath(F);
  OutputFolder = NativePath(Options.OutputFolder);
  if (OutputFolder.empty() && !Files.empty()) OutputFolder = ExtractFilePath(Files.front()) + "Output/";
  if (!OutputFolder.empty() && OutputFolder.back() != '/') OutputFolder += '/';
  // The report's date, time and elapsed time cover the whole run.
  Report.StartReport();
  for (const std::string& W : Options.RunWarnings) {
    Report.RunMessages.push_back("Warning: " + W);
    ++Result.Warnings;
  }
}

TBatchManager::~TBatchManager() = default;

std::string TBatchManager::ReportFileName(const std::tm& Moment) const {
  static const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int Hour12 = Moment.tm_hour % 12 == 0 ? 12 : Moment.tm_hour % 12;
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%04d-%s-%02d, %02d.%02d %s", Moment.tm_year + 1900, Months[Moment.tm_mon % 12],
                Moment.tm_mday, Hour12, Moment.tm_min, Moment.tm_hour < 12 ? "am" : "pm");
  return OutputFolder + "IPC Patternsmith - Batch Report " + Buf + ".html";
}

void TBatchManager::ReadInputFiles() {
  Groups.Clear();
  SomeLibraryExists = false;
  LibrariesLookedFor.clear();
  PathsUnderOutput.clear();
  const size_t N = Files.size();
  for (size_t i = 0; i < N; ++i) {
    if (!GoOn()) break;
    const std::string& File = Files[i];
    if (CurrentFile) CurrentFile(File);
    Messages.Clear();
    // Listed first, so that the file shows in the report whatever happens to it.
    Report.AddFileCounts(File, 0, 0, 0);
    // A file that can't be held in memory is a fatal error of that file; what it took is
    // freed and the run goes on with the next.
    try {
      ReadInputFile(File);
    } catch (const std::bad_alloc&) {
      Messages.Clear();
      Messages.AddFatalError("File " + QuotedPath(File) + " not read: there is not enough memory to read it",
                             bmcLoadException);
      ReportFileMessages(File);
    } catch (const std::exception& E) {
      Messages.Clear();
      Messages.AddFatalError("File " + QuotedPath(File) + " not read: " + E.what(), bmcLoadException);
      ReportFileMessages(File);
    }
    if (OverallProgress) OverallProgress(RoundPercent(100.0 * static_cast<double>(i + 1) / static_cast<double>(N)));
  }
  DeleteExisting = false;
  if (NamingMethod > eNamingMethod_CurrentPcbLib_MfrCode) {
    DeleteExisting = true;
    if (SomeLibraryExists && ConfirmDeletion)
      DeleteExisting = BatchAskYesNo(
          "One or more PcbLib files to be generated already exist, delete the files prior to generating footprints?",
          "IPC Patternsmith");
  }
}

void TBatchManager::ReadInputFile(const std::string& File) {
  std::string Focused;
  if (NamingMethod <= eNamingMethod_CurrentPcbLib_MfrCode && !GetFocusedPcbLibPath(Focused)) {
    Messages.AddFatalError("No PcbLib document has the focus to generate the footprints into", bmcNoTargetLibrary);
    ReportFileMessages(File);
  } else if (auto Reader = CreatePackageListFile(Messages, ExtractFileExt(File)); !Reader) {
    ReportFileMessages(File);
  } else if (!Reader->Load(Messages, File)) {
    ReportFileMessages(File);
  } else {
    AddPackagesOfFile(File, *Reader);
  }
}

void TBatchManager::AddPackagesOfFile(const std::string& File, TPackageListFile& Reader) {
  std::unique_ptr<TGeneratorController> Controller;
  try {
    Controller = CreateGeneratorController(Messages, Reader.PackageType);
  } catch (const std::exception& E) {
    Messages.AddFatalError(E.what(), bmcLoadException);
  }
  if (!Controller) {
    ReportFileMessages(File);
    return;
  }
  // Reading only decides names and libraries; the family's stored values are written by
  // the controllers that build, so a row that fails to read never reaches the options.
  Controller->Generator->SaveOnDestroy = false;
  // One row unpacked at a time, into the same package; a row to build moves on packed,
  // sharing the list's names.
  TPackage Row(0);
  for (int32_t r = 0; r < Reader.Count(); ++r) {
    if (!GoOn()) break;
    Reader.UnpackPackage(r, Row);
    AddPackage(File, *Controller, Row, Reader.ReleasePackedPackage(r));
  }
}

void TBatchManager::AddPackage(const std::string& File, TGeneratorController& Controller, const TPackage& Row,
                              TPackedPackage Packed) {
  Messages.Clear();
  const TPackage* Package = &Row;
  if (!Package->RowErrors.empty()) {
    for (const auto& E : Package->RowErrors) Messages.AddError(E, bmcInvalidRow);
    ReportPackageMessages(*Package, File);
    return;
  }
  // A row that is built says its stored values when it is built; one left out here says them now.
  std::vector<TStoredValueNote> Notes;
  try {
    bool ReadOk = Controller.ReadPackage(Messages, *Package);
    Controller.Generator->SaveOnDestroy = false;
    if (!ReadOk || !Controller.CheckPlausible(Messages) || !Controller.AcceptStoredValues(Messages, &Notes) ||
        !CheckDescription(*Package)) {
      TallyStoredValueNotes(Notes, File);
      ReportPackageMessages(*Package, File);
      return;
    }
    std::string Name, Path;
    if (GetFootprintName(Controller, *Package, Name) && GetTargetLibraryPath(File, Controller, Path, *Package)) {
      if (!SomeLibraryExists) {
        if (LibrariesLookedFor.size() >= PathMemoryLimit) LibrariesLookedFor.clear();
        if (LibrariesLookedFor.insert(Path).second && BatchFileExists(Path)) SomeLibraryExists = true;
      }
      const char* Code = PackageTypeCodeTable[Controller.PackageTypeIndex() % PackageTypeCount];
      Groups.Add(Path, std::move(Name), std::move(Packed), Code, File);
      return;
    }
  } catch (const std::exception& E) {
    Messages.AddError(std::string("Package not read: ") + E.what(), bmcBuildFailed);
  }
  TallyStoredValueNotes(Notes, File);
  ReportPackageMessages(*Package, File);
}

void TBatchManager::TallyStoredValueNotes(const std::vector<TStoredValueNote>& Notes, const std::string& File) {
  // The values a note was held against that are said by name; the rest are "others".
  constexpr size_t ValuesSaid = 5;
  for (const TStoredValueNote& N : Notes) {
    auto It = std::find_if(StoredValueTallies.begin(), StoredValueTallies.end(), [&](const TStoredValueTally& T) {
      return T.Note.Name == N.Name && T.Note.Fault == N.Fault && T.Note.Against == N.Against &&
             T.Note.Default == N.Default;
    });
    if (It == StoredValueTallies.end()) {
      StoredValueTallies.push_back(TStoredValueTally{N, {}, false, 0, {}});
      It = StoredValueTallies.end() - 1;
    }
    ++It->Rows;
    if (std::find(It->Files.begin(), It->Files.end(), File) == It->Files.end()) It->Files.push_back(File);
    if (!N.Against.empty() && std::find(It->Values.begin(), It->Values.end(), N.Value) == It->Values.end()) {
      if (It->Values.size() < ValuesSaid)
        It->Values.push_back(N.Value);
      else
        It->MoreValues = true;
    }
  }
}

void TBatchManager::SayStoredValueNotes() {
  for (const TStoredValueTally& T : StoredValueTallies) {
    std::string Text = T.Note.Name + ": " + T.Note.Fault;
    if (!T.Note.Against.empty()) {
      Text += " " + T.Note.Against + (T.Values.size() > 1 ? "s " : " ");
      for (size_t i = 0; i < T.Values.size(); ++i)
        Text += (i == 0 ? "" : i + 1 == T.Values.size() && !T.MoreValues ? " and " : ", ") + T.Values[i];
      if (T.MoreValues) Text += " and others";
    }
    Text += "; the default " + T.Note.Default + " is used for " + std::to_string(T.Rows) +
            (T.Rows == 1 ? " row" : " rows");
    if (T.Files.size() > 1) Text += " in " + std::to_string(T.Files.size()) + " lists";
    // Said once, whatever the report listed before it.
    const std::string& File = T.Files.front();
    Report.AddFileCounts(File, 0, 1, 0);
    Report.AddDetail(File, kFileLabel, eError_InvalidField, "Warning: " + Text, true);
    ++Result.Warnings;
  }
  StoredValueTallies.clear();
}

// Earlier versions moved a library being replaced to a hidden ".ps-old-XXXXXX" and a crash
// could leave it there with no library at its path. Such a copy comes back under a visible name
// (its original name is not known), said in the report; only what is provably one is touched:
// a non-empty regular file of this user that the editor reads as a library. Anything else of
// that name (empty, not a library, a link, a folder, another user's) stays as it is.
void TBatchManager::RecoverSetAsideLibraries(const std::string& Folder, const std::string& File) {
  std::error_code Ec;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const std::string Name = It->path().filename().string();
    if (Name.size() != 14 || Name.compare(0, 8, ".ps-old-") != 0) continue;
    const std::string Old = Folder + Name;
    // Nothing but a regular file is even opened (a device could act on it).
    struct stat Entry {};
    if (lstat(Old.c_str(), &Entry) != 0 || !S_ISREG(Entry.st_mode)) continue;
    // Looked at through one descriptor, so what is checked is what is renamed.
    const int Fd = open(Old.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) continue;
    struct stat St {};
    const bool Ours = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_uid == geteuid() && St.st_size > 0 &&
                      IsLibraryDocument("/proc/self/fd/" + std::to_string(Fd));
    struct stat Now {};
    const bool Same = Ours && lstat(Old.c_str(), &Now) == 0 && Now.st_dev == St.st_dev && Now.st_ino == St.st_ino;
    close(Fd);
    if (!Same) continue;
    const std::string Visible = Folder + "Recovered library " + Name.substr(8) + ".PcbLib";
    if (renameat2(AT_FDCWD, Old.c_str(), AT_FDCWD, Visible.c_str(), RENAME_NOREPLACE) != 0) continue;
    const std::string Text = "The library " + QuotedPath(Old) + " that an interrupted run set aside was restored as " +
                             QuotedPath(Visible);
    std::fprintf(stderr, "%s\n", Text.c_str());
    Messages.Clear();
    Messages.AddWarning(Text, bmcRecoveredLibrary);
    ReportFileMessages(File);
  }
}

bool TBatchManager::CheckName(const std::string& Field, const std::string& Value) {
  const std::string Why = UnsafeNameReason(Value);
  if (Why.empty()) return true;
  Messages.AddError("The name " + Quoted(Value) + " in field " + Quoted(Field) + " is refused: " + Why, bmcInvalidRow);
  return false;
}

bool TBatchManager::CheckDescription(const TPackage& Package) {
  auto It = Package.Fields.find("FootprintDescription");
  if (It == Package.Fields.end() || It->second.size() <= kMostDescriptionBytes) return true;
  Messages.AddError("The value " + Quoted(It->second) + " in field \"FootprintDescription\" is longer than the " +
                        std::to_string(kMostDescriptionBytes) + " bytes a footprint's description holds",
                    bmcInvalidFieldValue);
  return false;
}

bool TBatchManager::GetFootprintName(TGeneratorController& Controller, const TPackage& Package, std::string& Name) {
  const char* Field = NamingMethodNameField(NamingMethod);
  std::string Text;
  if (!Package.ReadString(Messages, Field, Text)) return false;
  if (!Text.empty()) {
    if (!CheckName(Field, Text)) return false;
    Name = Text;
    return true;
  }
  // The family's IPC name. The generator holds this row's values already (it was just read),
  // so reading it again would only repeat the row's messages.
  Controller.Generator->Calculate();
  Name = Controller.Generator->GetFootprintName();
  return true;
}

bool TBatchManager::GetTargetLibraryPath(const std::string& InputFile, TGeneratorController& Controller,
                                         std::string& Path, const TPackage& Package) {
  auto ReadNonEmpty = [&](const char* Field, std::string& Value) {
    if (!Package.ReadString(Messages, Field, Value)) return false;
    if (Value.empty()) {
      Messages.AddError("Empty value in field " + Quoted(Field), bmcInvalidFieldValue);
      return false;
    }
    return CheckName(Field, Value);
  };
  const TIPCInformation& IPC = IPCInformationTable[Controller.PackageTypeIndex() % PackageTypeCount];
  std::string Name, Library, Manufacturer;
  switch (NamingMethod) {
    case eNamingMethod_CurrentPcbLib_FootprintName:
    case eNamingMethod_CurrentPcbLib_CorvaneCode:
    case eNamingMethod_CurrentPcbLib_MfrCode:
      // The focused library itself, unchanged.
      return GetFocusedPcbLibPath(Path);
    case eNamingMethod_InputFile_FootprintName: {
      // The file's own name: a "\" in it is a character of the name, not a folder.
      std::string Base = ExtractFileName(InputFile);
      std::replace(Base.begin(), Base.end(), '\\', '_');
      Path = OutputFolder + ChangeFileExt(Base, ".PcbLib");
      break;
    }
    case eNamingMethod_Footprint_FootprintName:
      if (!GetFootprintName(Controller, Package, Name)) return false;
      Path = OutputFolder + Name + ".PcbLib";
      break;
    case eNamingMethod_LibNameAndOptionalIPC_CorvaneCode:
    case eNamingMethod_LibNameAndIPC_CorvaneCode: {
      bool HaveLibrary = ReadNonEmpty("PCBLibrary", Library);
      bool HaveManufacturer = ReadNonEmpty("Manufacturer", Manufacturer);
      if (!HaveLibrary || !HaveManufacturer) return false;
      bool IsIPC = SameTextNoCase(Manufacturer, "IPC Code");
      if (!IsIPC && NamingMethod == eNamingMethod_LibNameAndIPC_CorvaneCode) return false;
      Path = IsIPC ? OutputFolder + "IPC-7350 Series/" + IPC.IPCDocument + IPC.FamilyFolder + IPC.IPCDocument +
                         NativePath(Library)
                   : OutputFolder + NativePath(Library);
      break;
    }
    case eNamingMethod_LibName_CorvaneCode:
      if (!ReadNonEmpty("PCBLibrary", Library)) return false;
      Path = OutputFolder + NativePath(Library);
      break;
    case eNamingMethod_PkgTypeAndFootprint_CorvaneCode:
      if (!GetFootprintName(Controller, Package, Name)) return false;
      Path = OutputFolder + PackageFolderTable[Controller.PackageTypeIndex() % PackageTypeCount] + Name + ".PcbLib";
      break;
    case eNamingMethod_Mfr_MfrCode:
      if (!ReadNonEmpty("Manufacturer", Manufacturer)) return false;
      Path = OutputFolder + NativePath(Manufacturer) + "/" + Manufacturer + " Footprints.PcbLib";
      break;
    case eNamingMethod_MfrAndFootprint_MfrCode:
      if (!ReadNonEmpty("Manufacturer", Manufacturer)) return false;
      if (!GetFootprintName(Controller, Package, Name)) return false;
      Path = OutputFolder + NativePath(Manufacturer) + "/" + Name + ".PcbLib";
      break;
    default:
      return false;
  }
  // The file name part is the text after the last separator; a name with "/" or "\" in it
  // takes sub-folders, all below the output folder.
  Path = NormalizeLibraryPath(Path);
  if (!PathIsUnderOutput(Path)) {
    Messages.AddError("The library " + QuotedPath(Path) + " would lie outside the output folder", bmcInvalidRow);
    return false;
  }
  return true;
}

bool TBatchManager::PathIsUnderOutput(const std::string& Path) {
  if (PathsCheckedFor != OutputFolder || PathsUnderOutput.size() >= PathMemoryLimit) {
    PathsUnderOutput.clear();
    PathsCheckedFor = OutputFolder;
  }
  auto It = PathsUnderOutput.find(Path);
  // By name only: where links lead is looked at once for the library when it is built.
  if (It == PathsUnderOutput.end()) It = PathsUnderOutput.emplace(Path, IsPathUnder(Path, OutputFolder)).first;
  return It->second;
}

void TBatchManager::GenerateAll() {
  const int32_t N = Groups.Count();
  for (int32_t i = 0; i < N; ++i) {
    if (!GoOn()) break;
    // One library that fails (can't be read, saved, or runs out of memory) is a fatal error of
    // that library; the run goes on with the next.
    try {
      GenerateLibrary(i, *Groups.GetGroup(i));
    } catch (const std::bad_alloc&) {
      FailLibrary(i, "there is not enough memory to build it");
    } catch (const std::exception& E) {
      FailLibrary(i, E.what());
    }
  }
  // Freeing the build controllers stores each family's last values.
  BuildControllers.clear();
  SayStoredValueNotes();
  if (OverallProgress) OverallProgress(100);
  if (OpenGeneratedLibraries) {
    IPtr<IClient> Client = GetClient();
    for (int32_t i = 0; Client && i < N; ++i) {
      if (!GoOn()) break;
      std::string Path = Groups.GetLibraryPath(i);
      if (!BatchFileExists(Path)) continue;
      IPtr<IServerDocument> Document;
      OleCheck(Client->OpenDocument("PCBLIB", Path, Document.put()), "OpenDocument");
      if (Document) OleCheck(Client->ShowDocument(Document.get()), "ShowDocument");
    }
  }
}

bool TBatchManager::CanSaveLibrary(const std::string& Path, std::string& Why) const {
  if (!hostapi::CheckWriteTarget(Path, &Why)) return false;
  TFileOwnershipDetails Holder;
  if (ReadLockFile(Path, Holder) && IsLockHolderAlive(Holder) &&
      !(SameTextNoCase(Holder.ComputerName, GetComputerNameStr()) && Holder.ProcessID == std::to_string(getpid()))) {
    Why = "it is locked by " + Holder.UserName + " on " + Holder.ComputerName + " (process " + Holder.ProcessID +
          "), lock file " + QuotedPath(GetLockFileName(Path));
    return false;
  }
  // Saving writes a new file beside it and renames it into place: the folder must take both.
  std::string Folder = ExtractFilePath(Path);
  if (Folder.empty()) Folder = "./";
  if (access(Folder.c_str(), W_OK | X_OK) != 0) {
    Why = "its folder " + QuotedPath(Folder) + " can't be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

void TBatchManager::FailLibrary(int32_t Index, const std::string& Reason, const std::vector<bool>* Lost,
                                bool ReasonQuotesPath) {
  const std::string Path = Groups.GetLibraryPath(Index);
  TPackageGroup& Group = *Groups.GetGroup(Index);
  // Once under each input file that fed the library, with the rows of that file it lost.
  std::vector<std::pair<std::string, int64_t>> Files;
  std::unordered_map<std::string, size_t> Seen;
  for (int32_t j = 0; j < Group.Count(); ++j) {
    const std::string& File = Group.GetItem(j)->InputFile;
    auto [It, New] = Seen.emplace(File, Files.size());
    if (New) Files.emplace_back(File, 0);
    if (Lost && (*Lost)[static_cast<size_t>(j)]) ++Files[It->second].second;
  }
  for (const auto& [File, Rows] : Files) {
    std::string Text = ReasonQuotesPath ? "A library was not written: " + Reason
                                        : "The library " + QuotedPath(Path) + " was not written: " +
                                              hostapi::SaveFailureReason(Reason);
    if (Rows > 0)
      Text += Rows == 1 ? "; the 1 row of this list meant for it is lost"
                        : "; the " + std::to_string(Rows) + " rows of this list meant for it are lost";
    Messages.Clear();
    Messages.AddFatalError(Text, bmcBuildFailed);
    ReportFileMessages(File);
  }
  Result.Libraries.erase(std::remove(Result.Libraries.begin(), Result.Libraries.end(), Path), Result.Libraries.end());
}

void TBatchManager::GenerateLibrary(int32_t Index, TPackageGroup& Group) {
  const std::string Path = Groups.GetLibraryPath(Index);
  if (CurrentFile) CurrentFile(Path);
  IPtr<IClient> Client = GetClient();
  auto FailGroup = [&](const std::string& Text) {
    for (int32_t j = 0; j < Group.Count(); ++j) {
      Messages.Clear();
      Messages.AddError(Text, bmcBuildFailed);
      ReportPackageMessages(*Group.GetItem(j)->Row.Unpack(), Group.GetItem(j)->InputFile);
    }
  };
  if (!Client) {
    FailGroup("No host to build the library " + QuotedPath(Path) + " in");
    return;
  }
  IPtr<IServerDocument> Document;
  bool OpenedByHost = false;  // the document stays open and the host keeps it as it is
  bool SaveAndClose = true;   // the batch opened it: saved and closed again
  std::string Why;
  if (IsFocusedPcbLib(Path)) {
    // Nothing is built into a library that can't be saved: the document stays as it was.
    if (!CanSaveLibrary(Path, Why)) throw std::runtime_error(Why);
    OleCheck(Client->GetDocumentByPath(Path, Document.put()), "GetDocumentByPath");
    OpenedByHost = true;
    SaveAndClose = false;
  } else {
    // A name longer than a file name may be is said as such, once, not as a path outside; its
    // length and the limit come first, then the name itself (the start of the path would not
    // show it) and its folder.
    if (size_t Length = ExtractFileName(Path).size(); Length > NAME_MAX) {
      FailLibrary(Index, "its file name is " + std::to_string(Length) + " bytes long, more than the " +
                             std::to_string(NAME_MAX) + " a file name may have: " + Quoted(ExtractFileName(Path)) +
                             ", in the folder " + QuotedPath(ExtractFilePath(Path)),
                  nullptr, true);
      return;
    }
    // A folder name or a path too long is said the same whether its folders exist yet or not.
    if (std::string Long = TooLongReason("its path", Path); !Long.empty()) {
      FailLibrary(Index, Long, nullptr, true);
      return;
    }
    if (std::string Outside = OutsideReason(Path, OutputFolder); !Outside.empty()) {
      FailLibrary(Index, Outside);
      return;
    }
    if (std::string Why; !BatchForceDirectories(ExtractFilePath(Path), &Why)) {
      FailLibrary(Index, "its folder " + QuotedPath(ExtractFilePath(Path)) + " can't be made: " + Why);
      return;
    }
    // Checked again now that the folders exist: one swapped for a link meanwhile is refused.
    if (std::string Outside = OutsideReason(Path, OutputFolder); !Outside.empty()) {
      FailLibrary(Index, Outside);
      return;
    }
    // A library another live process holds is left alone, before anything is moved.
    TFileOwnershipDetails Holder;
    if (ReadLockFile(Path, Holder) && IsLockHolderAlive(Holder) &&
        !(SameTextNoCase(Holder.ComputerName, GetComputerNameStr()) && Holder.ProcessID == std::to_string(getpid())))
      throw std::runtime_error("it is locked by " + Holder.UserName + " on " + Holder.ComputerName + " (process " +
                               Holder.ProcessID + "), lock file " + QuotedPath(GetLockFileName(Path)));
    // A FIFO or device where the library should be is never opened: reading it would block.
    if (PathExistsAsWritten(Path) && !BatchFileExists(Path))
      throw std::runtime_error("something that is not a regular file is in its place");
    // A library the user protected (read-only, another user's) is neither replaced nor added to.
    if (!CanSaveLibrary(Path, Why)) throw std::runtime_error(Why);
    if (RecoveredFolders.insert(ExtractFilePath(Path)).second)
      RecoverSetAsideLibraries(ExtractFilePath(Path), Group.GetItem(0)->InputFile);
    IPtr<IServerDocument> AlreadyOpen;
    OleCheck(Client->GetDocumentByPath(Path, AlreadyOpen.put()), "GetDocumentByPath");
    // An existing library that is replaced is neither read nor moved: the new one is saved over it.
    IPtr<IServerDocument> Fresh;
    if (DeleteExisting && !AlreadyOpen && BatchFileExists(Path)) Fresh = StartEmptyLibrary(Path);
    try {
      HostCheck(Client->OpenDocument("PCBLIB", Path, Document.put()), "The library " + QuotedPath(Path) + " could not be opened");
    } catch (...) {
      DropDocument(Fresh);
      throw;
    }
    OpenedByHost = static_cast<bool>(AlreadyOpen);
  }
  if (!Document) {
    FailGroup("The library " + QuotedPath(Path) + " could not be opened");
    return;
  }
  // Whatever happens below, a document the batch opened is closed again.
  struct TCloseGuard {
    IClient* Client;
    IServerDocument* Document;
    bool Close;
    ~TCloseGuard() {
      if (Close) Client->CloseDocument(Document);
    }
  } Guard{Client.get(), Document.get(), SaveAndClose && !OpenedByHost};

  IPtr<IPCB_Library> Library;
  if (auto Server = GetBatchPCBServer()) OleCheck(Server->GetLibraryByPath(Path, Library.put()), "GetLibraryByPath");
  if (!Library) {
    FailGroup("The library " + QuotedPath(Path) + " could not be opened");
    return;
  }
  // The names the library holds, taken once.
  std::unordered_set<std::string> Names;
  int32_t Existing = 0;
  OleCheck(Library->GetComponentCount(&Existing), "GetComponentCount");
  for (int32_t k = 0; k < Existing; ++k) {
    IPtr<IPCB_LibComponent> Component;
    OleCheck(Library->GetComponent(k, Component.put()), "GetComponent");
    std::string Name;
    if (Component && Succeeded(Component->GetName(&Name))) Names.insert(Name);
  }
  const size_t NamesBefore = Names.size();
  // A library the batch saves and closes holds only the footprint being built: each finished
  // one is written out, so memory does not grow with the list. The default component goes
  // first, as it would at the end, and the layers are set first too (FinishLibrary sets the
  // same ones again).
  if (SaveAndClose && !OpenedByHost) {
    RemoveDefaultComponent(Library);
    // The layers as they will be saved, so the save can begin now.
    SetupLibraryLayers(Library, 69, 71, 69);
    StreamLibraryComponents(Library);
  }
  const int32_t Libraries = Groups.Count();
  const int32_t Count = Group.Count();
  const bool OneLibraryPerFootprint = NamingMethod == eNamingMethod_Footprint_FootprintName ||
                                      NamingMethod == eNamingMethod_PkgTypeAndFootprint_CorvaneCode ||
                                      NamingMethod == eNamingMethod_MfrAndFootprint_MfrCode;
  TPackage Package(0);  // the row being built; the rows of a list share its map nodes
  std::vector<std::string> FedBy;  // the input files whose footprints went into the library
  std::vector<bool> Lost(static_cast<size_t>(Count));  // rows whose footprints go if the library is not written
  for (int32_t j = 0; j < Count; ++j) {
    if (!GoOn()) break;
    int32_t Overall = RoundPercent(100.0 * Index / Libraries);
    if (OverallProgress) OverallProgress(Overall);
    if (FileProgress) FileProgress(OneLibraryPerFootprint ? Overall : RoundPercent(100.0 * (j + 1) / Count));
    Messages.Clear();
    TPackageInfo& Info = *Group.GetItem(j);
    Info.Row.UnpackInto(Package);
    const size_t Before = Names.size();
    const bool Built = GeneratePackage(Library, Info, Package, Names);
    if (Names.size() > Before) {
      Lost[static_cast<size_t>(j)] = true;
      if (std::find(FedBy.begin(), FedBy.end(), Info.InputFile) == FedBy.end()) FedBy.push_back(Info.InputFile);
    }
    // Once the footprints written out ahead of saving could not reach the file (a full disk),
    // the library can't be written: this row and the rest are not built or each reported, and
    // one fatal error of the library says why and how many rows it lost.
    if (!Built && SaveAndClose && !OpenedByHost) {
      if (std::string Why = LibraryWriteFailure(Library); !Why.empty()) {
        std::fill(Lost.begin() + j, Lost.end(), true);
        FailLibrary(Index, Why, &Lost);
        return;
      }
    }
    ReportPackageMessages(Package, Info.InputFile);
  }
  // A library that received no footprint is left as it is: not finished (which would mark an
  // open one as changed, for the host to save), not written and not counted. No empty new
  // library, a replaced one stays as it was, and one that already held every row is untouched.
  if (Names.size() == NamesBefore) return;
  FinishLibrary(Library);
  // Only footprints on the disk count, and a save that fails is this library's fatal error,
  // told in the report with its reason and the rows lost. A library the host holds open is
  // saved through the host now (the host would save it when the command returns), so the
  // report can tell; the host lists it among its own saves.
  auto Save = [&](HRESULT Status) {
    if (Failed(Status)) {
      FailLibrary(Index, FailureReason(Status), &Lost);
      return false;
    }
    return true;
  };
  if (SaveAndClose) {
    if (!Save(Document->DoFileSave("PCBLIB"))) return;
    Result.SavedLibraries.push_back(Path);
  } else if (OpenedByHost) {
    if (!Save(Client->SaveDocument(Document.get()))) return;
  }
  Result.Libraries.push_back(Path);
  Result.Footprints += static_cast<int32_t>(Names.size() - NamesBefore);
  for (const std::string& File : FedBy) Report.AddLibrary(File, Path);
}

bool TBatchManager::GeneratePackage(const IPtr<IPCB_Library>& Library, const TPackageInfo& Info,
                                    const TPackage& Package, std::unordered_set<std::string>& Names) {
  TBuildController& Build = BuildControllers[Info.PackageTypeCode];
  std::unique_ptr<TGeneratorController>& Controller = Build.Controller;
  try {
    if (!Controller) Controller = CreateGeneratorController(Messages, Info.PackageTypeCode);
    if (!Controller) return false;
    std::vector<TStoredValueNote> Notes;
    const bool Read = Controller->ReadPackage(Messages, Package) && Controller->AcceptStoredValues(Messages, &Notes);
    TallyStoredValueNotes(Notes, Info.InputFile);
    if (!Read) {
      // Half-read values are not the family's: dropped, never stored.
      FallBackToLastBuilt(Build, Info.PackageTypeCode);
      return false;
    }
    if (!Controller->GenerateIntoLibrary(Messages, Info.FootprintName, Package, Library, &Names)) {
      // A refused package's values are not the family's: dropped, never stored.
      FallBackToLastBuilt(Build, Info.PackageTypeCode);
      return false;
    }
    TFootprintGenerator& Generator = *Controller->Generator;
    Build.StoreLastBuilt = Generator.SaveOnDestroy;
    if (!Build.Kept) Build.Kept = Controller->NewKeptDefinitions();
    Build.KeptValid = Build.Kept && Build.Kept->Keep(Generator);
    if (!Build.KeptValid) {
      Build.LastBuilt.Clear();
      TOptionsSnapshotScope Scope(Build.LastBuilt);
      if (auto* P = Generator.GetPackageDefinition()) P->Save(Generator.OptionsPrefix);
      if (auto* F = Generator.GetFootprintDefinition()) F->Save(Generator.OptionsPrefix);
    }
    return true;
  } catch (const std::exception& E) {
    Messages.AddError(std::string("Footprint ") + Quoted(Info.FootprintName) + " not built: " + E.what(),
                      bmcBuildFailed);
    FallBackToLastBuilt(Build, Info.PackageTypeCode);
    return false;
  }
}

void TBatchManager::FallBackToLastBuilt(TBuildController& Build, const std::string& PackageTypeCode) {
  if (Build.Controller && Build.Controller->Generator) Build.Controller->Generator->SaveOnDestroy = false;
  // The next rows check their stored values as the store gave them, not as the last build left them.
  std::unique_ptr<TGeneratorController> Replaced = std::move(Build.Controller);
  if (Build.KeptValid) {
    // The kept values now go where every later failure of the type finds them.
    Build.KeptValid = false;
    Build.LastBuilt.Clear();
    TOptionsSnapshotScope Scope(Build.LastBuilt);
    Build.Kept->Save();
  }
  if (Build.LastBuilt.Empty()) return;
  // A new controller loads the last built values, as when each package had its own.
  try {
    TOptionsSnapshotScope Scope(Build.LastBuilt);
    TMessageManager Ignored;
    Build.Controller = CreateGeneratorController(Ignored, PackageTypeCode);
  } catch (const std::exception&) {
    Build.Controller.reset();
  }
  if (Build.Controller && Replaced) Build.Controller->KeepStoredValuesOf(*Replaced);
  if (Build.Controller && Build.Controller->Generator) Build.Controller->Generator->SaveOnDestroy = Build.StoreLastBuilt;
}

void TBatchManager::FinishLibrary(const IPtr<IPCB_Library>& Library) {
  SetupLibraryLayers(Library, 69, 71, 69);
  RemoveDefaultComponent(Library);
  IPtr<IPCB_Board> Board;
  OleCheck(Library->GetBoard(Board.put()), "GetBoard");
  if (Board) {
    OleCheck(Board->ViewManager_FullUpdate(), "ViewManager_FullUpdate");
    OleCheck(Board->GraphicalView_ZoomRedraw(), "GraphicalView_ZoomRedraw");
  }
}

void TBatchManager::ReportMessages(const std::string& File, const std::string& Label) {
  if (Messages.Count() == 0) return;
  Report.AddFileCounts(File, Messages.FatalErrorCount, Messages.WarningCount, Messages.ErrorCount);
  Result.FatalErrors += Messages.FatalErrorCount;
  Result.Errors += Messages.ErrorCount;
  Result.Warnings += Messages.WarningCount;
  for (const auto& Item : Messages.Items) {
    Report.AddDetail(File, Label, DetailTypeOf(Item), Item.Text);
    if (Item.Kind == mkError && ErrorsToSay.size() < kErrorsSaid)
      ErrorsToSay.push_back(Item.Text + " (" + QuotedPath(File) + ", " + Label + ")");
  }
}

void TBatchManager::ReportPackageMessages(const TPackage& Package, const std::string& File) {
  ReportMessages(File, PackageLabel(Package.PackageNumber));
}

void TBatchManager::ReportFileMessages(const std::string& File) { ReportMessages(File, kFileLabel); }

void TBatchManager::WriteReport() {
  if (!ReportEnabled) {
    SayProblemsWithoutReport();
    return;
  }
  std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  // Two runs in the same minute keep both reports.
  Report.NewFileOnly = true;
  // A report that can't be written (no stylesheet, a full disk, a lock of another user) is a
  // fatal error of the run; the libraries written stay and the run still ends with its counts.
  try {
    Report.Generate(ReportFileName(Local), OpenReport, Result.ReportFile);
  } catch (const std::bad_alloc&) {
    ReportFailed("there is not enough memory to write it");
  } catch (const std::exception& E) {
    ReportFailed(E.what());
  }
}

void TBatchManager::ReportFailed(const std::string& Reason) {
  Result.ReportFile.clear();
  Result.FatalErrors += 1;
  SayProblemsWithoutReport();
  Result.ReportError = "The batch report was not written: " + Reason;
  if (MessageDialogHook && IsHostInteractive())
    ShowErrorDialog(Result.ReportError, "IPC Patternsmith");
  else
    std::fprintf(stderr, "%s\n", Result.ReportError.c_str());
}

void TBatchManager::SayProblemsWithoutReport() const {
  // The run's own warnings (its parameters) first, then every fatal error, each with its file:
  // the report lists them all.
  for (const std::string& Line : Report.RunMessages) std::fprintf(stderr, "%s\n", Line.c_str());
  for (const auto& [File, Detail] : Report.InputFiles)
    for (const auto& [Label, Package] : Detail.Details)
      for (size_t k = 0; k < Package.Texts.size(); ++k)
        if (Package.DetailTypes[k] == eError_Fatal)
          std::fprintf(stderr, "%s (%s, %s)\n", Package.Texts[k].c_str(), QuotedPath(File).c_str(), Label.c_str());
  // Errors as they came, a bounded few: a list with a bad column gives one for every row.
  for (const std::string& Line : ErrorsToSay) std::fprintf(stderr, "%s\n", Line.c_str());
  if (const int64_t Rest = static_cast<int64_t>(Result.Errors) - static_cast<int64_t>(ErrorsToSay.size()); Rest > 0)
    std::fprintf(stderr, "Error: %lld more, not shown one by one\n", static_cast<long long>(Rest));
  std::fflush(stderr);
}

TBatchResult RunBatch(const TBatchOptions& Options) {
  if (Options.Files.empty()) return {};
  StartPCBServer();
  TBatchManager Manager(Options);
  Manager.ReadInputFiles();
  Manager.GenerateAll();
  Manager.WriteReport();
  return Manager.Result;
}
