#include "BatchReport.h"

#include "BatchFiles.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

using namespace batchfiles;

const char* const DetailTypeTexts[8] = {
    "Unknown",       "Fatal Error",
    "Invalid field value", "Footprint name conflict",
    "Using calculated Solder Fillet values", "Field not found",
    "Duplicate field name", "Unclassified",
};

bool TCaseInsensitiveLess::operator()(const std::string& A, const std::string& B) const {
  size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return a < b;
  }
  return A.size() < B.size();
}

void TBatchReport::AddFileCounts(const std::string& FileName, int32_t FatalErrors, int32_t Warnings, int32_t Errors) {
  auto& F = InputFiles[FileName];
  F.FatalErrors += FatalErrors;
  F.Warnings += Warnings;
  F.Errors += Errors;
}

void TBatchReport::AddDetail(const std::string& FileName, const std::string& Label, TDetailType DetailType,
                             const std::string& Text) {
  auto It = InputFiles.find(FileName);
  if (It == InputFiles.end()) return;
  auto& D = It->second.Details[Label];
  if (D.Name.empty()) D.Name = FileName;
  D.DetailTypes.push_back(DetailType);
  D.Texts.push_back(Text);
}

void TBatchReport::OpenInHost(const std::string& Path) {
  // The report is written; a desktop that cannot show it is said so, naming the file.
  try {
    if (!OpenReportDocument(Path)) return;
  } catch (const std::exception& E) {
    ShowErrorDialog("The report \"" + Path + "\" could not be opened.\n" + E.what(), "IPC Patternsmith Batch Mode");
    return;
  }
  IPtr<IClient> Client = GetClient();
  if (!Client) return;
  IPtr<IServerDocument> Document;
  if (Failed(Client->GetDocumentByPath(Path, Document.put())) || !Document) return;
  if (auto Server = Supports<IServerDocument>(Document)) Client->ShowDocument(Server.get());
}

void TBatchReport::Generate(const std::string& FileName, bool OpenAfter, std::string& OutputFile) {
  OutputFile.clear();
  if (!Started) StartReport();
  StartSection("Contents");
  AddContents();
  EndSection();

  StartSection("Processed Source Files");
  AddTableHeader("", {"Source file path", "Fatal errors", "Errors", "Warnings"}, rtfSuppressTitle);
  for (const auto& [Path, F] : InputFiles) {
    StartRow("");
    StartCell("width:60%; text-align:left");
    AddCellText(Path);
    EndCell();
    StartCell("width:13.3%; text-align:center");
    AddValue(F.FatalErrors);
    EndCell();
    StartCell("width:13.3%; text-align:center");
    AddValue(F.Errors);
    EndCell();
    StartCell("width:13.3%; text-align:center");
    AddValue(F.Warnings);
    EndCell();
    EndRow();
  }
  EndTable();
  EndSection();

  for (const auto& [Path, F] : InputFiles) {
    if (F.Details.empty()) continue;
    StartSection("Errors and Warnings for file \"" + Path + "\"");
    AddTableHeader("", {"Error and Warning Type", "Affected footprint", "Description"}, rtfSuppressTitle);
    for (const auto& [Label, D] : F.Details) {
      for (size_t i = 0; i < D.Texts.size(); ++i) {
        StartRow("");
        StartCell("width:25%; text-align:left");
        unsigned T = D.DetailTypes[i];
        AddCellText(DetailTypeTexts[T < 8 ? T : 0]);
        EndCell();
        StartCell("width:15%; text-align:left");
        AddCellText(Label);
        EndCell();
        StartCell("width:60%; text-align:left");
        AddCellText(D.Texts[i]);
        EndCell();
        EndRow();
      }
    }
    EndTable();
    EndSection();
  }
  EndReport();

  std::string Folder = ExtractFilePath(FileName);
  if (!Folder.empty() && !BatchForceDirectories(Folder))
    throw EGeneralReportException("Can't create the folder \"" + Folder + "\"");
  Save(FileName, OutputFile);
  if (OpenAfter) OpenInHost(OutputFile);
}
