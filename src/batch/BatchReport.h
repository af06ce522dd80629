// The batch report: per input file the counts of fatal errors, errors and warnings, and
// every message with the package it belongs to.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RT_Report.h"

enum TDetailType : uint8_t {
  eUnknown = 0,
  eError_Fatal = 1,
  eError_InvalidField = 2,
  eWarning_NameConflict = 3,
  eWarning_CalculatedJValues = 4,
  eError_FieldNotFound = 5,
  eError_DuplicateField = 6,
  eMessage_Other = 7,
};

extern const char* const DetailTypeTexts[8];

// Orders texts without regard to ASCII letter case.
struct TCaseInsensitiveLess {
  bool operator()(const std::string& A, const std::string& B) const;
};

// Orders package labels by their numbers ("Package #100001" before "Package #1000000"),
// blanks aside, other text without regard to ASCII letter case.
struct TPackageLabelLess {
  bool operator()(const std::string& A, const std::string& B) const;
};

// The report lists at most this many errors and warnings in full, per input file and in all;
// the rest are counted by type in a closing row of their file's table, so a run with millions
// of problems writes its report in bounded memory. Fatal errors (a list file not read, a
// library not written) are all listed, and count against neither limit.
inline constexpr int64_t kReportMessagesPerFile = 5000;
inline constexpr int64_t kReportMessagesInAll = 10000;

struct TPackageDetail {
  std::string Name;  // the input file it was created for
  std::vector<TDetailType> DetailTypes;
  std::vector<std::string> Texts;
};

// The libraries a file's footprints went into are named up to this many per file; the rest
// are counted.
inline constexpr int64_t kReportLibrariesPerFile = 5000;

struct TInputFileDetail {
  int32_t FatalErrors = 0;
  int32_t Errors = 0;
  int32_t Warnings = 0;
  std::map<std::string, TPackageDetail, TPackageLabelLess> Details;
  int64_t Listed = 0;            // errors and warnings kept in Details
  int64_t NotListed[8] = {};     // errors and warnings beyond the cap, by detail type
  std::vector<std::string> Libraries;  // written with footprints of this file, in build order
  int64_t LibrariesNotListed = 0;      // beyond the cap
};

class TBatchReport : public TGeneralReport {
 public:
  explicit TBatchReport(const std::string& Title) : TGeneralReport(Title) {}

  std::map<std::string, TInputFileDetail, TCaseInsensitiveLess> InputFiles;
  int64_t ListedInAll = 0;
  // Messages of the run as a whole, with their prefix (a parameter value not known), each in a
  // row of a section of their own before the files' sections.
  std::vector<std::string> RunMessages;

  // Adds to the file's counters; lists the file on first use.
  void AddFileCounts(const std::string& FileName, int32_t FatalErrors, int32_t Warnings, int32_t Errors);
  // Only for a listed file; the detail of Label is created on first use.
  // Always: listed whatever came before it, as a fatal error is.
  void AddDetail(const std::string& FileName, const std::string& Label, TDetailType DetailType,
                 const std::string& Text, bool Always = false);
  // Only for a listed file: Path was written with footprints of the file.
  void AddLibrary(const std::string& FileName, const std::string& Path);
  void AddCellText(const std::string& Text) { AddText(Text); }
  // Asks the host to open the file and brings its document into view when it has one.
  void OpenInHost(const std::string& Path);
  // Lays out and writes the report; OutputFile is the file written. The report's start is
  // the one recorded by StartReport (recorded here when it was not before).
  void Generate(const std::string& FileName, bool OpenAfter, std::string& OutputFile);
};
