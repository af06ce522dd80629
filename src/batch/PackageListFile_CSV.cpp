#include "PackageListFile_CSV.h"

#include "PackageListFileFactory.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "hostapi/RegularFile.h"

namespace {
// A package list is a small text; anything larger is refused before it is read.
constexpr std::streamoff kMaxFileSize = std::streamoff{256} << 20;

bool IsBlank(char c) { return c != 0 && static_cast<unsigned char>(c) <= 32; }

enum class TReadResult { Ok, Missing, Failed };

TReadResult ReadWholeFile(const std::string& FileName, std::string& Text, std::string& Error) {
  hostapi::FileOpenResult Result{};
  if (hostapi::ReadRegularFile(FileName, Text, static_cast<size_t>(kMaxFileSize), &Error, &Result))
    return TReadResult::Ok;
  return Result == hostapi::FileOpenResult::Missing ? TReadResult::Missing : TReadResult::Failed;
}

}  // namespace

namespace {
// Where each line of Text lies (offset, length): the rows are taken from the text one by one.
std::vector<std::pair<size_t, size_t>> CsvLineSpans(const std::string& Text) {
  std::vector<std::pair<size_t, size_t>> Lines;
  size_t End = Text.find('\0');
  if (End == std::string::npos) End = Text.size();
  size_t i = 0;
  if (End >= 3 && Text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  size_t Start = i;
  while (i < End) {
    char c = Text[i];
    if (c == '\r' || c == '\n') {
      Lines.emplace_back(Start, i - Start);
      if (c == '\r' && i + 1 < End && Text[i + 1] == '\n') ++i;
      Start = ++i;
    } else {
      ++i;
    }
  }
  if (Start < End) Lines.emplace_back(Start, End - Start);
  return Lines;
}
}  // namespace

std::vector<std::string> SplitCsvLines(const std::string& Text) {
  std::vector<std::string> Lines;
  for (const auto& [At, Length] : CsvLineSpans(Text)) Lines.emplace_back(Text, At, Length);
  return Lines;
}

namespace {
// A NUL ends the text. Where anything but NULs follows one, the rest of the file would be left
// out without a word, so it is refused, saying where; UTF-16 text is named as such.
bool NulCutsText(const std::string& Text, std::string& Why) {
  if (Text.size() >= 2 && (Text.compare(0, 2, "\xFF\xFE") == 0 || Text.compare(0, 2, "\xFE\xFF") == 0)) {
    Why = "The file is UTF-16 text (two bytes a character), which is not read: save it as CSV in UTF-8 or ANSI";
    return true;
  }
  const size_t Nul = Text.find('\0');
  if (Nul == std::string::npos || Text.find_first_not_of('\0', Nul) == std::string::npos) return false;
  size_t Line = 1;
  for (size_t i = 0; i < Nul; ++i)
    if (Text[i] == '\n' || (Text[i] == '\r' && (i + 1 >= Nul || Text[i + 1] != '\n'))) ++Line;
  Why = "The file holds a NUL byte at line " + std::to_string(Line) + " (byte " + std::to_string(Nul + 1) +
        "), which would end the text: what follows it would not be read";
  return true;
}

// The cells of Line into Cells, whose strings are used again: the rows of a list have the same
// number of cells, so after the first row a line allocates nothing. Unclosed: the index of the
// cell whose opening quote is never closed (it runs to the end of the line), else npos.
void SplitCsvCellsInto(std::string_view Line, std::vector<std::string>& Cells, size_t* Unclosed = nullptr) {
  if (Unclosed) *Unclosed = std::string_view::npos;
  size_t Count = 0;
  auto NextCell = [&]() -> std::string& {
    if (Count == Cells.size()) Cells.emplace_back();
    std::string& Cell = Cells[Count++];
    Cell.clear();
    return Cell;
  };
  const size_t n = Line.size();
  size_t i = 0;
  while (i < n && IsBlank(Line[i])) ++i;
  if (i < n) {
    for (;;) {
      while (i < n && IsBlank(Line[i])) ++i;
      std::string& Cell = NextCell();
      size_t End;
      if (i < n && Line[i] == '"') {
        ++i;
        bool Closed = false;
        while (i < n) {
          if (Line[i] == '"') {
            if (i + 1 < n && Line[i + 1] == '"') {
              Cell += '"';
              i += 2;
              continue;
            }
            ++i;
            Closed = true;
            break;
          }
          Cell += Line[i++];
        }
        if (!Closed && Unclosed && *Unclosed == std::string_view::npos) *Unclosed = Count - 1;
        // Text between the closing quote and the comma still belongs to the cell, trimmed.
        End = Line.find(',', i);
        if (End == std::string_view::npos) End = n;
        size_t First = i, Last = End;
        while (Last > First && IsBlank(Line[Last - 1])) --Last;
        while (First < Last && IsBlank(Line[First])) ++First;
        Cell.append(Line.data() + First, Last - First);
      } else {
        End = Line.find(',', i);
        if (End == std::string_view::npos) End = n;
        size_t Last = End;
        while (Last > i && IsBlank(Line[Last - 1])) --Last;
        Cell.assign(Line.data() + i, Last - i);
      }
      i = End;
      if (i < n && Line[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
  }
  Cells.resize(Count);
}
}  // namespace

std::vector<std::string> SplitCsvCells(const std::string& Line) {
  std::vector<std::string> Cells;
  SplitCsvCellsInto(Line, Cells);
  return Cells;
}

namespace {
// A quote that is never closed swallows the rest of its line: said, with the cell it opens.
std::string UnclosedQuote(size_t Cell, const std::string& Where) {
  return "The quote that opens cell " + std::to_string(Cell + 1) + Where +
         " is never closed, so the rest of the line would be one cell";
}
}  // namespace

bool TPackageListFile_CSV::Load(TMessageManager& Messages, const std::string& FileName) {
  Clear();
  PackageType.clear();
  std::string Text, Error;
  switch (ReadWholeFile(FileName, Text, Error)) {
    case TReadResult::Missing:
      Messages.AddFatalError("File " + QuotedPath(FileName) + " not found", bmcFileNotFound);
      return false;
    case TReadResult::Failed:
      Messages.AddFatalError(Error, bmcLoadException);
      return false;
    case TReadResult::Ok:
      break;
  }
  if (std::string Why; NulCutsText(Text, Why)) {
    Messages.AddFatalError(Why, bmcLoadException);
    return false;
  }
  const std::vector<std::pair<size_t, size_t>> Lines = CsvLineSpans(Text);
  auto Line = [&](size_t L) { return std::string_view(Text).substr(Lines[L].first, Lines[L].second); };
  if (Lines.size() < 3) {
    Messages.AddFatalError("No packages found in file", bmcNoPackages);
    return false;
  }
  std::vector<std::string> Cells;
  size_t Unclosed = 0;
  SplitCsvCellsInto(Line(0), Cells, &Unclosed);
  if (Unclosed != std::string_view::npos) {
    Messages.AddFatalError(UnclosedQuote(Unclosed, " of line 1 (the package type)"), bmcLoadException);
    return false;
  }
  PackageType = Cells.empty() ? std::string() : Cells[0];
  if (PackageType.empty()) {
    Messages.AddFatalError("No package type found in file", bmcNoPackageType);
    return false;
  }
  std::vector<std::string> Names;
  SplitCsvCellsInto(Line(1), Names, &Unclosed);
  if (Unclosed != std::string_view::npos) {
    Messages.AddFatalError(UnclosedQuote(Unclosed, " of line 2 (the field names)"), bmcLoadException);
    return false;
  }
  if (!CheckFieldNames(Messages, Names,
                       [](size_t i) { return "field " + std::to_string(i + 1) + " of line 2 is empty"; }))
    return false;
  SetFieldNames(Names, Lines.size() - 2);
  for (size_t L = 2; L < Lines.size(); ++L) {
    SplitCsvCellsInto(Line(L), Cells, &Unclosed);
    std::vector<std::string> RowErrors;
    if (Unclosed != std::string_view::npos)
      RowErrors.push_back(UnclosedQuote(Unclosed, Unclosed < Names.size() ? " (field " + Quoted(Names[Unclosed]) + ")"
                                                                           : std::string(" (beyond the field names)")));
    // Cells beyond the field names would be lost: the row is refused unless they are empty.
    for (size_t c = Names.size(); c < Cells.size(); ++c) {
      if (!Cells[c].empty()) {
        RowErrors.push_back("Row has " + std::to_string(Cells.size()) + " cells, more than the " +
                            std::to_string(Names.size()) + " field names");
        break;
      }
    }
    AddRow(static_cast<int32_t>(L - 1), Cells, std::move(RowErrors));
  }
  return true;
}

bool TPackageListFile_CSV::ReadPackageType(TMessageManager& Messages, const std::string& FileName,
                                           std::string& Type) {
  std::string Text, Error;
  switch (ReadWholeFile(FileName, Text, Error)) {
    case TReadResult::Missing:
      return false;
    case TReadResult::Failed:
      Messages.AddFatalError(Error, bmcLoadException);
      return false;
    case TReadResult::Ok:
      break;
  }
  if (std::string Why; NulCutsText(Text, Why)) {
    Messages.AddFatalError(Why, bmcLoadException);
    return false;
  }
  std::vector<std::string> Lines = SplitCsvLines(Text);
  if (Lines.size() < 3) {
    Messages.AddFatalError("No packages found in file", bmcNoPackages);
    return false;
  }
  std::vector<std::string> TypeCells;
  size_t Unclosed = 0;
  SplitCsvCellsInto(Lines[0], TypeCells, &Unclosed);
  if (Unclosed != std::string_view::npos) {
    Messages.AddFatalError(UnclosedQuote(Unclosed, " of line 1 (the package type)"), bmcLoadException);
    return false;
  }
  std::string T = TypeCells.empty() ? std::string() : TypeCells[0];
  if (T.empty()) {
    Messages.AddFatalError("No package type found in file", bmcNoPackageType);
    return false;
  }
  Type = T;
  return true;
}

static const bool KnownCsv = AddKnownPackageListFileClass(1, ".CSV", NewPackageListFile<TPackageListFile_CSV>);
