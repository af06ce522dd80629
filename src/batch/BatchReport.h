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

struct TPackageDetail {
  std::string Name;  // the input file it was created for
  std::vector<TDetailType> DetailTypes;
  std::vector<std::string> Texts;
};

struct TInputFileDetail {
  int32_t FatalErrors = 0;
  int32_t Errors = 0;
  int32_t Warnings = 0;
  std::map<std::string, TPackageDetail, TCaseInsensitiveLess> Details;
};

class TBatchReport : public TGeneralReport {
 public:
  explicit TBatchReport(const std::string& Title) : TGeneralReport(Title) {}

  std::map<std::string, TInputFileDetail, TCaseInsensitiveLess> InputFiles;

  // Adds to the file's counters; lists the file on first use.
  void AddFileCounts(const std::string& FileName, int32_t FatalErrors, int32_t Warnings, int32_t Errors);
  // Only for a listed file; the detail of Label is created on first use.
  void AddDetail(const std::string& FileName, const std::string& Label, TDetailType DetailType,
                 const std::string& Text);
  void AddCellText(const std::string& Text) { AddText(Text); }
  // Asks the host to open the file and brings its document into view when it has one.
  void OpenInHost(const std::string& Path);
  // Lays out and writes the report; OutputFile is the file written. The report's start is
  // the one recorded by StartReport (recorded here when it was not before).
  void Generate(const std::string& FileName, bool OpenAfter, std::string& OutputFile);
};
