// Reports built as an XML document by nesting operations, written as HTML through an XSL
// stylesheet (or as the XML itself in test mode).
#pragma once
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class EGeneralReportException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int32_t rtfUseTitle = 1;       // columns "use"="title"
constexpr int32_t rtfSuppressTitle = 2;  // table "suppress_title"="true"
constexpr int32_t rtfNumericTotals = 4;  // table "numeric_totals"="true"

class TBaseReport {
 public:
  explicit TBaseReport(const std::string& Title);
  virtual ~TBaseReport();
  TBaseReport(const TBaseReport&) = delete;
  TBaseReport& operator=(const TBaseReport&) = delete;

  // Records the start moment and adds "date" and "time".
  virtual void StartReport();
  // Adds "elapsed_time" (time since StartReport).
  virtual void EndReport();

  void StartSection(const std::string& Title);
  void EndSection();
  void AddContents();
  void StartTable(const std::string& Title, int32_t Flags);
  void EndTable();
  void StartColumns(bool UseTitle);
  void EndColumns();
  void StartColumnHeader(int32_t DataType);
  void EndColumnHeader();
  void AddTableHeader(const std::string& Title, const std::vector<std::string>& Captions, int32_t Flags);
  void StartRow(const std::string& HtmlStyle);
  void EndRow();
  void StartCell(const std::string& HtmlStyle);
  void EndCell();
  void AddText(const std::string& Text);
  void AddValue(const std::string& Value) { AddText(Value); }
  void AddValue(int64_t Value) { AddText(std::to_string(Value)); }

  // Test mode: SaveAsXml; otherwise TransformToFile with DefaultReportStylesheet.
  // Raises EGeneralReportException when nothing could be written.
  void Save(const std::string& FileName, std::string& OutputFile);
  void SaveAsXml(const std::string& BaseFileName, std::string& OutputFile);
  void TransformToFile(const std::string& BaseFileName, const std::string& Stylesheet, std::string& OutputFile);

  // The document as XML text (what SaveAsXml writes).
  std::string XmlText() const;

  // When set, Save uses it instead of the host's test-mode setting.
  int TestModeOverride = -1;
  // When set, an existing file is never written over: the report takes the first free name
  // "<name> (2)", "<name> (3)", ... (OutputFile tells which).
  bool NewFileOnly = false;

 protected:
  _xmlNode* AddElement(const char* Name, const std::string* Text = nullptr);
  void RequireCurrent(const char* Element, const char* Operation);

  _xmlDoc* Document = nullptr;
  _xmlNode* CurrentNode = nullptr;
  std::tm StartDate{};
  std::chrono::steady_clock::time_point StartTime{};
  bool Started = false;
};

class TGeneralReport : public TBaseReport {
 public:
  using TBaseReport::TBaseReport;
};

// The folder of the installation's templates: the module's own folder, ending in "/".
std::string ReportTemplatesFolder();
std::string DefaultReportStylesheet();
// Hours, minutes and seconds, two digits each (hours may take more), joined by colons.
std::string ReportElapsedText(std::chrono::steady_clock::duration Elapsed);
// Asks the host to open a file ("WorkspaceManager:OpenObject", "Filename=" + Path). A path
// holding "|" would add parameters of its own and is not opened: False.
bool OpenReportDocument(const std::string& Path);
