/*
 * Collects a batch run's per-file counts, messages and library paths and lays them out as an HTML
 * report. AddFileCounts must come first for a file, since AddDetail and AddLibrary drop anything
 * for a file not yet in InputFiles. Messages are grouped by package label under their file and
 * capped per file and in all, with the overflow kept as counts by type. Generate then writes the
 * sections in a fixed order, creates the report's folder, saves, and can open the result in the
 * host.
 */
#include "BatchReport.h"

#include "BatchFiles.h"
#include "ClientProcs.h"
#include "MessageManager.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"

using namespace batchfiles;

// Indexed by TDetailType; every lookup here maps a value of 8 or more to index 0, "Unknown".
const char* const DetailTypeTexts[8] = {
    "Unknown",       "Fatal Error",
    "Invalid field value", "Footprint name conflict",
    "Using calculated Solder Fillet values", "Field not found",
    "Duplicate field name", "Unclassified",
};

// Only ASCII A to Z are folded, and bytes compare unsigned, so non-ASCII bytes sort after all
// ASCII ones and keep their case. Example: "abc" and "ABCd" agree for three characters, so the
// shorter "abc" comes first.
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

// Skips blanks, compares digit runs as numbers and the rest case-blind. Example: "Package #100001"
// against "Package #1000000" matches through "#", then the runs of 6 and 7 digits decide: the
// 6-digit one is less.
bool TPackageLabelLess::operator()(const std::string& A, const std::string& B) const {
  size_t i = 0, j = 0;
  const size_t n = A.size(), m = B.size();
  auto Digit = [](char c) { return c >= '0' && c <= '9'; };
  for (;;) {
    while (i < n && A[i] == ' ') ++i;
    while (j < m && B[j] == ' ') ++j;
    if (i >= n || j >= m) break;
    if (Digit(A[i]) && Digit(B[j])) {
      // Numbers by value: without leading zeros, the longer is larger, else the first digit apart.
      while (i < n && A[i] == '0') ++i;
      while (j < m && B[j] == '0') ++j;
      size_t a = i, b = j;
      while (a < n && Digit(A[a])) ++a;
      while (b < m && Digit(B[b])) ++b;
      if (a - i != b - j) return a - i < b - j;
      for (; i < a; ++i, ++j)
        if (A[i] != B[j]) return A[i] < B[j];
      continue;
    }
    unsigned char x = static_cast<unsigned char>(A[i]), y = static_cast<unsigned char>(B[j]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  // One label ran out first (trailing blanks were already skipped), and that one is the lesser, so
  // "Package #12" sorts before "Package #12a".
  if ((i >= n) != (j >= m)) return i >= n;
  // Equal but for blanks and zeros: the plain order keeps distinct labels apart.
  return TCaseInsensitiveLess()(A, B);
}

// Counts add across calls rather than replace, so a file whose rows went to several libraries
// totals them.
void TBatchReport::AddFileCounts(const std::string& FileName, int32_t FatalErrors, int32_t Warnings, int32_t Errors) {
  auto& F = InputFiles[FileName];
  F.FatalErrors += FatalErrors;
  F.Warnings += Warnings;
  F.Errors += Errors;
}

void TBatchReport::AddDetail(const std::string& FileName, const std::string& Label, TDetailType DetailType,
                             const std::string& Text, bool Always) {
  auto It = InputFiles.find(FileName);
  // A message for a file not yet counted is dropped silently, so AddFileCounts has to be called
  // for the file first.
  if (It == InputFiles.end()) return;
  TInputFileDetail& F = It->second;
  // A fatal error is listed whatever came before it, and takes no other message's place: what it
  // says (a library lost, a file not read) is found nowhere else.
  if (DetailType != eError_Fatal && !Always) {
    // Example: with 5000 messages already listed for this file, the next warning only raises
    // NotListed for its type, even while the run as a whole is under 10000.
    if (F.Listed >= kReportMessagesPerFile || ListedInAll >= kReportMessagesInAll) {
      ++F.NotListed[DetailType < 8 ? DetailType : 0];
      return;
    }
    ++F.Listed;
    ++ListedInAll;
  }
  // Messages of one label keep the order they were added in; Name records the file the detail was
  // first made for.
  auto& D = F.Details[Label];
  if (D.Name.empty()) D.Name = FileName;
  D.DetailTypes.push_back(DetailType);
  D.Texts.push_back(Text);
}

void TBatchReport::AddLibrary(const std::string& FileName, const std::string& Path) {
  auto It = InputFiles.find(FileName);
  if (It == InputFiles.end()) return;
  TInputFileDetail& F = It->second;
  // Example: once 5000 paths are named for a file, each further library only raises
  // LibrariesNotListed, shown later as "and N more".
  if (static_cast<int64_t>(F.Libraries.size()) < kReportLibrariesPerFile)
    F.Libraries.push_back(Path);
  else
    ++F.LibrariesNotListed;
}

void TBatchReport::OpenInHost(const std::string& Path) {
  // The report is written; a desktop that cannot show it is said so, naming the file.
  try {
    // A false return ends quietly, with no dialog and no attempt to bring a document into view.
    if (!OpenReportDocument(Path)) return;
  } catch (const std::exception& E) {
    ShowErrorDialog("The report " + QuotedPath(Path) + " was written, but it could not be opened: " + OpenFailureReason(E) + ".",
                    "IPC Patternsmith Batch Mode");
    return;
  }
  IPtr<IClient> Client = GetClient();
  if (!Client) return;
  IPtr<IServerDocument> Document;
  if (Failed(Client->GetDocumentByPath(Path, Document.put())) || !Document) return;
  if (auto Server = Supports<IServerDocument>(Document)) Client->ShowDocument(Server.get());
}

void TBatchReport::Generate(const std::string& FileName, bool OpenAfter, std::string& OutputFile) {
  // Cleared first so that a throw from the folder checks below leaves it empty; only Save fills
  // it.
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

  if (!RunMessages.empty()) {
    StartSection("Command Parameters");
    AddTableHeader("", {"Description"}, rtfSuppressTitle);
    for (const std::string& Text : RunMessages) {
      StartRow("");
      StartCell("width:100%; text-align:left");
      AddCellText(Text);
      EndCell();
      EndRow();
    }
    EndTable();
    EndSection();
  }

  // Where each file's footprints went: the libraries written with them.
  StartSection("Generated PcbLib Files");
  AddTableHeader("", {"Source file path", "PcbLib files"}, rtfSuppressTitle);
  for (const auto& [Path, F] : InputFiles) {
    StartRow("");
    StartCell("width:40%; text-align:left");
    AddCellText(Path);
    EndCell();
    StartCell("width:60%; text-align:left");
    for (const auto& Library : F.Libraries) AddCellText(Library);
    if (F.LibrariesNotListed > 0)
      AddCellText("and " + std::to_string(F.LibrariesNotListed) + " more, not listed one by one");
    // A file whose footprints went into no named library still gets a row, saying "none".
    if (F.Libraries.empty()) AddCellText("none");
    EndCell();
    EndRow();
  }
  EndTable();
  EndSection();

  for (const auto& [Path, F] : InputFiles) {
    int64_t NotListed = 0;
    for (int64_t N : F.NotListed) NotListed += N;
    // A file gets its own section only when it has listed messages or capped ones.
    if (F.Details.empty() && NotListed == 0) continue;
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
    // What the cap left out, as counts: one row per type.
    for (unsigned T = 0; T < 8; ++T) {
      if (F.NotListed[T] == 0) continue;
      StartRow("");
      StartCell("width:25%; text-align:left");
      AddCellText(DetailTypeTexts[T]);
      EndCell();
      StartCell("width:15%; text-align:left");
      AddCellText("(not listed)");
      EndCell();
      StartCell("width:60%; text-align:left");
      // Example: 3 capped warnings of one type give "3 more messages of this type"; "message" is
      // singular only for a count of 1.
      AddCellText(std::to_string(F.NotListed[T]) + " more message" + (F.NotListed[T] == 1 ? "" : "s") +
                  " of this type, not listed one by one: the report lists at most " +
                  std::to_string(kReportMessagesPerFile) + " messages of a file and " +
                  std::to_string(kReportMessagesInAll) + " in all");
      EndCell();
      EndRow();
    }
    EndTable();
    EndSection();
  }
  EndReport();

  // The report is fully laid out before its folder is checked, created and written; a failure in
  // either check is raised as EGeneralReportException and no file is saved.
  std::string Folder = ExtractFilePath(FileName);
  // A folder too long is said by its length and the limit before the path.
  if (std::string Long = TooLongReason("its folder's path", Folder); !Folder.empty() && !Long.empty())
    throw EGeneralReportException(Long);
  if (std::string Why; !Folder.empty() && !BatchForceDirectories(Folder, &Why))
    throw EGeneralReportException("Can't create the folder " + QuotedPath(Folder) + ": " + Why);
  Save(FileName, OutputFile);
  if (OpenAfter) OpenInHost(OutputFile);
}
