/*
 * Builds a report as an in-memory libxml2 tree, then writes it out as the XML itself or as the
 * result of an XSL stylesheet. TBaseReport keeps a CurrentNode cursor: each Start call adds an
 * element under the cursor and moves the cursor into it, and each End call first checks the
 * cursor's element name and then moves back to the parent. All text passes through XmlSafeText
 * before it enters the tree. During a transform, TXmlErrors collects what libxml2 and libxslt
 * report, and that text becomes the exception message. Free functions find the templates folder
 * beside the loaded module, format elapsed time and ask the host to open a finished report.
 */
#include "RT_Report.h"

#include <dlfcn.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "BatchFiles.h"
#include "hostapi/RegularFile.h"
#include "BatchHost.h"
#include "ClientProcs.h"

using namespace batchfiles;

namespace {

// Only reinterprets the pointer; nothing is copied, so the string must outlive the libxml2 call
// that receives it.
const xmlChar* X(const char* S) { return reinterpret_cast<const xmlChar*>(S); }

// Text as XML can carry it: valid UTF-8 without the control characters XML 1.0 forbids.
std::string XmlSafeText(const std::string& S) {
  std::string R;
  R.reserve(S.size());
  const auto* p = reinterpret_cast<const unsigned char*>(S.data());
  size_t n = S.size(), i = 0;
  // Every rejected byte appends one fixed three-byte replacement sequence, so the output is never
  // shorter in characters than the valid input.
  auto Bad = [&R] { R += "\xEF\xBF\xBD"; };
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      // Tab, LF and CR are the only control bytes kept; a 0x07 byte, for example, becomes one
      // replacement.
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') Bad();
      else R += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte fixes the length: 0xC2–0xDF gives 2, 0xE0–0xEF gives 3 and 0xF0–0xF4 gives 4.
    // Continuation bytes 0x80–0xBF and the overlong leads 0xC0/0xC1 get 0.
    size_t Len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // Bytes 0xF5 and above would otherwise land in the three-byte branch (c >= 0xE0), so they are
    // forced to 0 here.
    if (c >= 0xF5) Len = 0;
    // A sequence cut short by the end of the text fails, e.g. a lone 0xE2 as the last byte.
    bool Ok = Len != 0 && i + Len <= n;
    for (size_t k = 1; Ok && k < Len; ++k) Ok = (p[i + k] & 0xC0) == 0x80;
    // Rejects overlong forms below 0x800, UTF-16 surrogates and the two noncharacters; E0 80 80,
    // for example, decodes to 0 and is refused.
    if (Ok && Len == 3) {
      unsigned cp = ((c & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
      Ok = cp >= 0x800 && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
    }
    // F4 90 80 80 decodes to 0x110000, beyond the Unicode range, and is refused; F0 80 80 80 is
    // overlong.
    if (Ok && Len == 4) {
      unsigned cp = ((c & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
      Ok = cp >= 0x10000 && cp <= 0x10FFFF;
    }
    // Only the lead byte is consumed, and the bytes after it are scanned again. For E2 28 A1, the
    // E2 is replaced, "(" is kept, and the stray A1 is replaced as well.
    if (!Ok) {
      Bad();
      ++i;
      continue;
    }
    // A sequence that passed every check is copied unchanged.
    R.append(S, i, Len);
    i += Len;
  }
  return R;
}

// Collects what libxml2 and libxslt report while one operation runs.
class TXmlErrors {
 public:
  // The handlers are process-wide, so while an instance lives, every generic message from either
  // library lands in its buffer.
  TXmlErrors() {
    xmlSetGenericErrorFunc(this, &TXmlErrors::Handler);
    xsltSetGenericErrorFunc(this, &TXmlErrors::Handler);
  }
  // Clears both registrations so that no later message reaches a destroyed object.
  ~TXmlErrors() {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xsltSetGenericErrorFunc(nullptr, nullptr);
  }
  // Trailing newlines and spaces are trimmed. When nothing was reported, a fixed fallback is
  // returned so that an exception never carries an empty reason.
  std::string Text() const {
    std::string T = Collected;
    while (!T.empty() && (T.back() == '\n' || T.back() == ' ')) T.pop_back();
    return T.empty() ? std::string("unknown XML failure") : T;
  }

 private:
  // Messages can arrive in pieces, which are appended in order. Each piece is cut to 1023 bytes by
  // vsnprintf. Pieces stop being added once 8192 bytes are held, though the last one added may
  // pass that limit.
  static void Handler(void* Ctx, const char* Fmt, ...) {
    char Buf[1024];
    va_list Args;
    va_start(Args, Fmt);
    std::vsnprintf(Buf, sizeof Buf, Fmt, Args);
    va_end(Args);
    auto* Self = static_cast<TXmlErrors*>(Ctx);
    if (Self->Collected.size() < 8192) Self->Collected += Buf;
  }
  std::string Collected;
};

// libxml2 returns an allocated copy of all text under the node, which is freed here; a null result
// gives "".
std::string NodeText(xmlNode* Node) {
  xmlChar* C = xmlNodeGetContent(Node);
  std::string S = C ? reinterpret_cast<const char*>(C) : "";
  xmlFree(C);
  return S;
}

// Looks only at the root's direct children and matches the literal prefix "xsl", not the namespace
// URI; the first param named file_extension decides. A leading dot is added if missing, so "htm"
// gives ".htm" and ".txt" stays as it is.
std::string StylesheetFileExtension(xmlDoc* Stylesheet) {
  xmlNode* Root = xmlDocGetRootElement(Stylesheet);
  for (xmlNode* N = Root ? Root->children : nullptr; N; N = N->next) {
    if (N->type != XML_ELEMENT_NODE) continue;
    bool IsParam = std::strcmp(reinterpret_cast<const char*>(N->name), "param") == 0 && N->ns && N->ns->prefix &&
                   std::strcmp(reinterpret_cast<const char*>(N->ns->prefix), "xsl") == 0;
    if (!IsParam) continue;
    xmlChar* Name = xmlGetProp(N, X("name"));
    bool Match = Name && std::strcmp(reinterpret_cast<const char*>(Name), "file_extension") == 0;
    xmlFree(Name);
    if (!Match) continue;
    std::string Ext = NodeText(N);
    // An empty or path-like value keeps the HTML extension.
    if (Ext.empty() || Ext.find('/') != std::string::npos || Ext.find('\\') != std::string::npos) return ".html";
    return Ext[0] == '.' ? Ext : "." + Ext;
  }
  return ".html";
}

}  // namespace

// The tree starts as a report root holding title and resource_path, with the cursor on the root so
// that later calls nest under it.
TBaseReport::TBaseReport(const std::string& Title) {
  Document = xmlNewDoc(X("1.0"));
  xmlNode* Root = xmlNewDocNode(Document, nullptr, X("report"), nullptr);
  xmlDocSetRootElement(Document, Root);
  CurrentNode = Root;
  AddElement("title", &Title);
  std::string Resources = ReportTemplatesFolder();
  AddElement("resource_path", &Resources);
}

// The document owns every node made through AddElement, so this one call releases them all.
TBaseReport::~TBaseReport() { xmlFreeDoc(Document); }

// Adds a child of CurrentNode without moving the cursor and returns the node so that Start methods
// can make it current. A null Text gives an empty element.
xmlNode* TBaseReport::AddElement(const char* Name, const std::string* Text) {
  if (!Text) return xmlNewChild(CurrentNode, nullptr, X(Name), nullptr);
  std::string Safe = XmlSafeText(*Text);
  // xmlNewTextChild escapes the text.
  return xmlNewTextChild(CurrentNode, nullptr, X(Name), X(Safe.c_str()));
}

// A mismatched End call, such as EndTable while a row is open, throws with the operation named,
// and the cursor stays where it was.
void TBaseReport::RequireCurrent(const char* Element, const char* Operation) {
  if (!CurrentNode || std::strcmp(reinterpret_cast<const char*>(CurrentNode->name), Element) != 0)
    throw EGeneralReportException(std::string("Improperly placed ") + Operation);
}

void TBaseReport::StartReport() {
  // The date and time shown come from the local calendar, while the steady clock is kept apart so
  // that wall-clock changes do not distort the elapsed time.
  std::time_t Now = std::time(nullptr);
  localtime_r(&Now, &StartDate);
  StartTime = std::chrono::steady_clock::now();
  Started = true;
  char Buf[64];
  std::strftime(Buf, sizeof Buf, "%Y-%m-%d", &StartDate);
  std::string Date = Buf;
  std::strftime(Buf, sizeof Buf, "%H:%M:%S", &StartDate);
  std::string Time = Buf;
  AddElement("date", &Date);
  AddElement("time", &Time);
}

void TBaseReport::EndReport() {
  RequireCurrent("report", "EndReport");
  // Without StartReport the duration is zero, so the element reads "00:00:00".
  auto Elapsed = Started ? std::chrono::steady_clock::now() - StartTime : std::chrono::steady_clock::duration{};
  std::string Text = ReportElapsedText(Elapsed);
  AddElement("elapsed_time", &Text);
}

void TBaseReport::StartSection(const std::string& Title) {
  // Sections open only directly under the report root, so they cannot nest.
  RequireCurrent("report", "StartSection");
  CurrentNode = AddElement("section");
  AddElement("title", &Title);
}

void TBaseReport::EndSection() {
  RequireCurrent("section", "EndSection");
  CurrentNode = CurrentNode->parent;
}

void TBaseReport::AddContents() { AddElement("contents"); }

void TBaseReport::StartTable(const std::string& Title, int32_t Flags) {
  xmlNode* Table = AddElement("table");
  // Flags is a bit set: 6 sets both attributes. The rtfUseTitle bit is read by AddTableHeader, not
  // here.
  if (Flags & rtfSuppressTitle) xmlNewProp(Table, X("suppress_title"), X("true"));
  if (Flags & rtfNumericTotals) xmlNewProp(Table, X("numeric_totals"), X("true"));
  CurrentNode = Table;
  AddElement("title", &Title);
}

void TBaseReport::EndTable() {
  RequireCurrent("table", "EndTable");
  CurrentNode = CurrentNode->parent;
}

void TBaseReport::StartColumns(bool UseTitle) {
  xmlNode* Columns = AddElement("columns");
  if (UseTitle) xmlNewProp(Columns, X("use"), X("title"));
  CurrentNode = Columns;
}

void TBaseReport::EndColumns() {
  RequireCurrent("columns", "EndColumns");
  CurrentNode = CurrentNode->parent;
}

// Only DataType 1 marks a numeric column; every other value adds no attribute.
void TBaseReport::StartColumnHeader(int32_t DataType) {
  xmlNode* Column = AddElement("column");
  if (DataType == 1) xmlNewProp(Column, X("data_type"), X("number"));
  CurrentNode = Column;
}

void TBaseReport::EndColumnHeader() {
  RequireCurrent("column", "EndColumnHeader");
  CurrentNode = CurrentNode->parent;
}

// Leaves the table open with the cursor on it, so the caller adds rows and must finish with
// EndTable. Each caption becomes a column holding one text element.
void TBaseReport::AddTableHeader(const std::string& Title, const std::vector<std::string>& Captions, int32_t Flags) {
  StartTable(Title, Flags);
  StartColumns((Flags & rtfUseTitle) != 0);
  for (const auto& Caption : Captions) {
    StartColumnHeader(0);
    AddValue(Caption);
    EndColumnHeader();
  }
  EndColumns();
}

void TBaseReport::StartRow(const std::string& HtmlStyle) {
  xmlNode* Row = AddElement("row");
  // The attribute is added only for a non-empty style, and its text is cleaned like element text.
  if (!HtmlStyle.empty()) xmlNewProp(Row, X("html_style"), X(XmlSafeText(HtmlStyle).c_str()));
  CurrentNode = Row;
}

void TBaseReport::EndRow() {
  RequireCurrent("row", "EndRow");
  CurrentNode = CurrentNode->parent;
}

void TBaseReport::StartCell(const std::string& HtmlStyle) {
  xmlNode* Cell = AddElement("cell");
  if (!HtmlStyle.empty()) xmlNewProp(Cell, X("html_style"), X(XmlSafeText(HtmlStyle).c_str()));
  CurrentNode = Cell;
}

void TBaseReport::EndCell() {
  RequireCurrent("cell", "EndCell");
  CurrentNode = CurrentNode->parent;
}

void TBaseReport::AddText(const std::string& Text) { AddElement("text", &Text); }

std::string TBaseReport::XmlText() const {
  xmlChar* Buf = nullptr;
  int Size = 0;
  // Format flag 1 asks for indented output; the library buffer is copied into the string and then
  // freed.
  xmlDocDumpFormatMemoryEnc(Document, &Buf, &Size, "UTF-8", 1);
  std::string S(reinterpret_cast<const char*>(Buf), static_cast<size_t>(Size));
  xmlFree(Buf);
  return S;
}

void TBaseReport::Save(const std::string& FileName, std::string& OutputFile) {
  // A negative override defers to the host setting, 0 forces the stylesheet path even in test
  // mode, and any other value forces XML.
  bool TestMode = TestModeOverride >= 0 ? TestModeOverride != 0 : BatchTestMode();
  if (TestMode)
    SaveAsXml(FileName, OutputFile);
  else
    TransformToFile(FileName, DefaultReportStylesheet(), OutputFile);
}

void TBaseReport::SaveAsXml(const std::string& BaseFileName, std::string& OutputFile) {
  // Cleared first, so the caller sees an empty name whenever nothing was written.
  OutputFile.clear();
  std::string Target = ChangeFileExt(BaseFileName, ".xml");
  try {
    if (NewFileOnly)
      Target = WriteNewBatchFile(Target, XmlText());
    else
      WriteBatchFile(Target, XmlText());
  } catch (const std::exception& E) {
    // Any standard exception from writing becomes the report exception, keeping its message.
    throw EGeneralReportException(E.what());
  }
  // With NewFileOnly this is the free name the writer chose, not necessarily the requested one.
  OutputFile = Target;
}

void TBaseReport::TransformToFile(const std::string& BaseFileName, const std::string& Stylesheet,
                                  std::string& OutputFile) {
  OutputFile.clear();
  // Checked before parsing so that a missing file, or something else in its place, gets a plain
  // message instead of parser output.
  if (!BatchFileExists(Stylesheet)) {
    // Something else in its place is said as what it is.
    const std::string What = hostapi::WhatIsAt(Stylesheet);
    throw EGeneralReportException(Stylesheet + (What.empty() ? " does not exist" : " is " + What + ", not a stylesheet file"));
  }
  // Constructed before the first libxml2 call, so every message from parsing, compiling and
  // transforming reaches it; it unhooks on any return or throw.
  TXmlErrors Errors;
  auto Fail = [&](const std::string& Text) -> EGeneralReportException {
    return EGeneralReportException("Error using " + Stylesheet + "\n\n" + Text);
  };
  // No network, no entity expansion from outside.
  // Read here, not by the parser: a FIFO in place of the stylesheet is refused, not waited on.
  std::string StyleText, Why;
  // The size cap is 64u << 20 = 67,108,864 bytes, and a read failure reports its reason.
  if (!hostapi::ReadRegularFile(Stylesheet, StyleText, 64u << 20, &Why)) throw Fail(Why);
  // The stylesheet path is passed as the document's URL, which is also what messages name.
  xmlDoc* StyleDoc = xmlReadMemory(StyleText.data(), static_cast<int>(StyleText.size()), Stylesheet.c_str(), nullptr,
                                   XML_PARSE_NONET);
  if (!StyleDoc) throw Fail(Errors.Text());
  // Read before xsltParseStylesheetDoc takes the document, while StyleDoc is still a plain tree.
  std::string Ext = StylesheetFileExtension(StyleDoc);
  // The stylesheet owns StyleDoc from here on.
  std::unique_ptr<xsltStylesheet, void (*)(xsltStylesheetPtr)> Style(xsltParseStylesheetDoc(StyleDoc),
                                                                      xsltFreeStylesheet);
  if (!Style) {
    xmlFreeDoc(StyleDoc);
    throw Fail(Errors.Text());
  }
  std::unique_ptr<xsltSecurityPrefs, void (*)(xsltSecurityPrefsPtr)> Prefs(xsltNewSecurityPrefs(),
                                                                           xsltFreeSecurityPrefs);
  std::unique_ptr<xsltTransformContext, void (*)(xsltTransformContextPtr)> Ctxt(
      xsltNewTransformContext(Style.get(), Document), xsltFreeTransformContext);
  // Either allocation returned null.
  if (!Prefs || !Ctxt) throw Fail("out of memory");
  // File writing, directory creation and network access in both directions are forbidden during
  // the transform; local file reading keeps its default.
  for (auto Option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
                      XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(Prefs.get(), Option, xsltSecurityForbid);
  if (xsltSetCtxtSecurityPrefs(Prefs.get(), Ctxt.get()) != 0) throw Fail("security settings refused");
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> Result(
      xsltApplyStylesheetUser(Style.get(), Document, nullptr, nullptr, nullptr, Ctxt.get()), xmlFreeDoc);
  // A transform can stop with a result document yet a failed context state, so both are checked.
  if (!Result || Ctxt->state != XSLT_STATE_OK) throw Fail(Errors.Text());
  xmlChar* Buf = nullptr;
  int Size = 0;
  // Serialization follows the stylesheet's output settings. A successful call with no buffer gives
  // an empty file.
  if (xsltSaveResultToString(&Buf, &Size, Result.get(), Style.get()) != 0) throw Fail(Errors.Text());
  std::string Text(Buf ? reinterpret_cast<const char*>(Buf) : "", Buf ? static_cast<size_t>(Size) : 0);
  xmlFree(Buf);
  // The extension comes from the stylesheet's file_extension param, ".html" by default.
  std::string Target = ChangeFileExt(BaseFileName, Ext);
  try {
    if (NewFileOnly)
      Target = WriteNewBatchFile(Target, Text);
    else
      WriteBatchFile(Target, Text);
  } catch (const std::exception& E) {
    throw EGeneralReportException(E.what());
  }
  OutputFile = Target;
}

std::string ReportTemplatesFolder() {
  Dl_info Info{};
  // dladdr on this function's own address gives the file of the module that contains it, whether
  // an executable or a shared library.
  if (dladdr(reinterpret_cast<void*>(&ReportTemplatesFolder), &Info) && Info.dli_fname) {
    std::string Path = Info.dli_fname;
    char Resolved[4096];
    // Resolving symlinks makes the folder the real installation location. If resolution fails, the
    // reported path is used as it is.
    if (realpath(Path.c_str(), Resolved)) Path = Resolved;
    return ExtractFilePath(Path);
  }
  // Fallback when the module cannot be found: the working directory.
  return "./";
}

std::string DefaultReportStylesheet() { return ReportTemplatesFolder() + "report_html_default.xsl"; }

std::string ReportElapsedText(std::chrono::steady_clock::duration Elapsed) {
  // Whole seconds are truncated, and negative values clamp to zero. For example, 3725 s gives
  // "01:02:05" and 360000 s gives "100:00:00".
  long long S = std::chrono::duration_cast<std::chrono::seconds>(Elapsed).count();
  if (S < 0) S = 0;
  char Buf[48];
  std::snprintf(Buf, sizeof Buf, "%02lld:%02lld:%02lld", S / 3600, (S / 60) % 60, S % 60);
  return Buf;
}

bool OpenReportDocument(const std::string& Path) {
  if (Path.find('|') != std::string::npos) return false;
  const std::string Parameters = "Filename=" + Path;
  // The host receives the text together with its byte length. A true return means the request was
  // made, not that a viewer opened the file.
  RunHostProcess("WorkspaceManager:OpenObject", Parameters.c_str(), static_cast<int32_t>(Parameters.size()), 0);
  return true;
}
