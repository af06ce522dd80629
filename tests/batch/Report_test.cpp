/*
 * Tests the report writers. TBaseReport builds an XML document through nested Start/End calls and
 * throws EGeneralReportException when a call comes out of place. TransformToFile applies an XSLT
 * sheet to that document and takes the output's extension from the sheet's file_extension
 * parameter, while Save in test mode writes the XML itself. TBatchReport gathers, for each input
 * file matched by path without regard to case, the counts, the messages of each package and the
 * libraries written. It lists only up to fixed caps and counts the rest. The ReportFiles fixture
 * gives each test a fresh temporary folder and writes files byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BatchFiles.h"
#include "BatchReport.h"
#include "RT_Report.h"

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes, so escaped or replaced characters can be searched for exactly.
std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::path(::testing::TempDir()) / ("report_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const std::string& Name, const std::string& Text) {
    auto P = (Dir / Name).string();
    std::ofstream(P, std::ios::binary) << Text;
    return P;
  }
  fs::path Dir;
};

// Each lambda makes one call out of its place, and the exception text must name that call. For
// example, EndRow while a cell is still open, or a second StartSection inside an open section.
TEST(BaseReport, ImproperlyPlacedOperations) {
  struct Case {
    const char* Expected;
    void (*Run)(TBaseReport&);
  };
  const Case Cases[] = {
      {"Improperly placed EndRow", [](TBaseReport& R) { R.StartSection("s"); R.StartTable("", 0); R.StartRow(""); R.StartCell(""); R.EndRow(); }},
      {"Improperly placed StartSection", [](TBaseReport& R) { R.StartSection("a"); R.StartSection("b"); }},
      {"Improperly placed EndSection", [](TBaseReport& R) { R.EndSection(); }},
      {"Improperly placed EndTable", [](TBaseReport& R) { R.EndTable(); }},
      {"Improperly placed EndColumns", [](TBaseReport& R) { R.EndColumns(); }},
      {"Improperly placed EndColumnHeader", [](TBaseReport& R) { R.EndColumnHeader(); }},
      {"Improperly placed EndCell", [](TBaseReport& R) { R.EndCell(); }},
      {"Improperly placed EndReport", [](TBaseReport& R) { R.StartSection("a"); R.EndReport(); }},
  };
  for (const auto& C : Cases) {
    // A fresh report for each case, because a throw leaves the report in the middle of its
    // structure.
    TBaseReport R("t");
    try {
      C.Run(R);
      // Reaching this line means the misplaced call was accepted.
      ADD_FAILURE() << "no exception for " << C.Expected;
    } catch (const EGeneralReportException& E) {
      EXPECT_STREQ(E.what(), C.Expected);
    }
  }
}

// Text is escaped for XML: <, > and & become entities, while a double quote in element text stays
// as it is. The control byte \x01 becomes the Unicode replacement character. A table with an empty
// title is marked suppress_title, and an empty row style adds no attribute.
TEST(BaseReport, DocumentStructureAndEscaping) {
  TBaseReport R("Title <&>");
  R.StartReport();
  R.StartSection("S");
  R.AddTableHeader("", {"A", "B"}, 2);
  R.StartRow("");
  R.StartCell("x:1");
  R.AddText("a<b>&\"c\x01");
  R.EndCell();
  R.EndRow();
  R.EndTable();
  R.EndSection();
  R.EndReport();
  std::string X = R.XmlText();
  EXPECT_NE(X.find("<title>Title &lt;&amp;&gt;</title>"), std::string::npos) << X;
  EXPECT_NE(X.find("<table suppress_title=\"true\">"), std::string::npos) << X;
  EXPECT_EQ(X.find("numeric_totals"), std::string::npos);
  EXPECT_NE(X.find("<row>"), std::string::npos);  // no empty html_style
  EXPECT_NE(X.find("<cell html_style=\"x:1\">"), std::string::npos);
  EXPECT_NE(X.find("<text>a&lt;b&gt;&amp;\"c\xEF\xBF\xBD</text>"), std::string::npos) << X;
  // A report built in a moment shows zero elapsed time.
  EXPECT_NE(X.find("<elapsed_time>00:00:00</elapsed_time>"), std::string::npos);
  EXPECT_NE(X.find("<resource_path>"), std::string::npos);
}

TEST_F(ReportFiles, TransformExtensionsAndNames) {
  TBaseReport R("t");
  R.StartReport();
  R.EndReport();
  const std::string Sheet =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">%P%"
      "<xsl:output method=\"html\"/><xsl:template match=\"/\"><p><xsl:value-of select=\"report/title\"/></p>"
      "</xsl:template></xsl:stylesheet>";
  struct Case {
    const char* Param;
    const char* Ext;
  };
  // With no parameter the output is ".html"; "htm" gets a leading dot; ".txt" is used as given. A
  // parameter set through select rather than as text content is ignored, which falls back to
  // ".html".
  const Case Cases[] = {{"", ".html"},
                        {"<xsl:param name=\"file_extension\">htm</xsl:param>", ".htm"},
                        {"<xsl:param name=\"file_extension\">.txt</xsl:param>", ".txt"},
                        {"<xsl:param name=\"file_extension\" select=\"'x'\"/>", ".html"}};
  for (const auto& C : Cases) {
    std::string S = Sheet;
    // The placeholder is swapped for each case's parameter element, or for nothing.
    S.replace(S.find("%P%"), 3, C.Param);
    auto SheetPath = Write("s.xsl", S);
    // The base name holds dots and a comma, so only the part after its last dot is treated as the
    // extension and replaced.
    std::string Base = (Dir / "IPC Patternsmith - Batch Report 2026-Dec-12, 06.15 pm.html").string();
    std::string Out;
    R.TransformToFile(Base, SheetPath, Out);
    EXPECT_EQ(Out, (Dir / ("IPC Patternsmith - Batch Report 2026-Dec-12, 06.15 pm" + std::string(C.Ext))).string());
    EXPECT_NE(ReadAll(Out).find("<p>t</p>"), std::string::npos);
  }
}

// A missing sheet, a sheet that does not parse, or a sheet that tries to write a file of its own
// each throw. After any of these, no output file exists.
TEST_F(ReportFiles, StylesheetFailuresRaiseAndWriteNothing) {
  TBaseReport R("t");
  std::string Out = "x";
  std::string Base = (Dir / "r.html").string();
  try {
    R.TransformToFile(Base, (Dir / "none.xsl").string(), Out);
    ADD_FAILURE();
  } catch (const EGeneralReportException& E) {
    EXPECT_EQ(std::string(E.what()), (Dir / "none.xsl").string() + " does not exist");
  }
  // The output path is cleared even though the call threw.
  EXPECT_EQ(Out, "");
  auto Bad = Write("bad.xsl", "<xsl:stylesheet");
  EXPECT_THROW(R.TransformToFile(Base, Bad, Out), EGeneralReportException);
  // A stylesheet may not write files.
  auto Writer = Write("w.xsl",
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                      "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                      "<xsl:template match=\"/\"><exsl:document href=\"" + (Dir / "evil.txt").string() +
                      "\">x</exsl:document><p/></xsl:template></xsl:stylesheet>");
  EXPECT_THROW(R.TransformToFile(Base, Writer, Out), EGeneralReportException);
  EXPECT_FALSE(fs::exists(Dir / "evil.txt"));
  EXPECT_FALSE(fs::exists(Dir / "r.html"));
}

// In test mode Save writes the XML under the same base name with ".xml"; only the last extension
// is swapped, so "a.b, c" keeps its dot and comma.
TEST_F(ReportFiles, TestModeWritesXml) {
  TBaseReport R("t");
  R.TestModeOverride = 1;
  std::string Out;
  R.Save((Dir / "a.b, c.html").string(), Out);
  EXPECT_EQ(Out, (Dir / "a.b, c.xml").string());
  EXPECT_NE(ReadAll(Out).find("<report>"), std::string::npos);
}

// Override 0 makes Generate run the default sheet into HTML, where a file path and a message
// holding markup must come out as text, not as tags.
TEST_F(ReportFiles, DefaultStylesheetEscapesInputText) {
  TBatchReport R("IPC Patternsmith Report");
  R.TestModeOverride = 0;
  R.AddFileCounts("/in/<script>.csv", 0, 0, 1);
  R.AddDetail("/in/<script>.csv", "Package #   1", eError_InvalidField, "Error: <b>x</b> & y");
  std::string Out;
  R.Generate((Dir / "r.html").string(), false, Out);
  std::string H = ReadAll(Out);
  EXPECT_EQ(H.find("<script>"), std::string::npos) << H;
  EXPECT_EQ(H.find("<b>x"), std::string::npos);
  EXPECT_NE(H.find("&lt;b&gt;x&lt;/b&gt; &amp; y"), std::string::npos) << H;
  EXPECT_NE(H.find("width:60%; text-align:left"), std::string::npos);
}

// Files are kept in path order, and "/A/Y.csv" merges into the first spelling "/a/y.csv". The
// three numbers of AddFileCounts add up as fatal errors, warnings and errors: 1+1, 2+0, 3+0.
// AddDetail leaves those counts alone, and a detail for a file never counted is dropped. Details
// sort by package number, and texts under one label keep the order they were added.
TEST(BatchReport, OrderCountsAndDetails) {
  TBatchReport R("IPC Patternsmith Report");
  R.AddFileCounts("/b/Z.csv", 0, 0, 0);
  R.AddFileCounts("/a/y.csv", 1, 2, 3);
  R.AddFileCounts("/A/Y.csv", 1, 0, 0);  // same file without regard to case
  R.AddDetail("/nowhere.csv", "Package #   1", eError_Fatal, "dropped");
  R.AddDetail("/a/y.csv", "Package #  10", eError_FieldNotFound, "Error: second");
  R.AddDetail("/a/y.csv", "Package #   7", eError_InvalidField, "Error: one");
  R.AddDetail("/a/y.csv", "Package #   7", eWarning_NameConflict, "Warning: two");
  R.AddDetail("/a/y.csv", "Package #10000", eMessage_Other, "Error: wide");
  ASSERT_EQ(R.InputFiles.size(), 2u);
  const auto& F = R.InputFiles.begin()->second;
  EXPECT_EQ(R.InputFiles.begin()->first, "/a/y.csv");
  EXPECT_EQ(F.FatalErrors, 2);
  EXPECT_EQ(F.Warnings, 2);
  EXPECT_EQ(F.Errors, 3);
  std::vector<std::string> Labels;
  for (const auto& [L, D] : F.Details) Labels.push_back(L);
  EXPECT_EQ(Labels, (std::vector<std::string>{"Package #   7", "Package #  10", "Package #10000"}));
  EXPECT_EQ(F.Details.at("Package #   7").Texts, (std::vector<std::string>{"Error: one", "Warning: two"}));
  R.TestModeOverride = 1;
  std::string X = R.XmlText();
  EXPECT_EQ(X.find("dropped"), std::string::npos);
}

// A report that can't be written names its file as every message quotes a path: a control
// character of the output folder is shown as \xHH, never written into the message.
TEST_F(ReportFiles, AWriteThatFailsQuotesItsTargetByTheRule) {
  // The target's folder does not exist and its name holds a newline; in the message, the newline
  // must appear as \x0A.
  const std::string Target = (Dir / "no\nfolder" / "r.html").string();
  const std::string Shown = (Dir / "no\\x0Afolder" / "r.html").string();
  try {
    batchfiles::WriteNewBatchFile(Target, "text");
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& E) {
    EXPECT_EQ(std::string(E.what()), "Can't write \"" + Shown + "\": No such file or directory");
  }
}

// Packages in the order of their numbers, however wide.
TEST(BatchReport, PackagesSortByNumber) {
  // Labels compare by number, not as text: as text "Package #9999" would sort after "Package
  // #10000" because '9' > '1'. "Input file" comes before every package.
  TPackageLabelLess Less;
  const std::vector<std::string> Ordered = {"Input file",    "Package #   7", "Package #  10", "Package #9999",
                                            "Package #10000", "Package #100001", "Package #1000000"};
  for (size_t i = 0; i < Ordered.size(); ++i)
    for (size_t j = 0; j < Ordered.size(); ++j)
      EXPECT_EQ(Less(Ordered[i], Ordered[j]), i < j) << Ordered[i] << " / " << Ordered[j];
}

// Past the cap, messages are counted by type in one closing row instead of listed.
TEST_F(ReportFiles, MessagesPastTheCapAreCountedNotListed) {
  // File a gets the per-file cap plus three messages: the cap is listed and three are counted by
  // type. File b then fills the overall cap, but a already listed its share, so b lists only
  // kReportMessagesInAll minus kReportMessagesPerFile and counts the other kReportMessagesPerFile.
  // That holds only while the overall cap is at most twice the per-file cap.
  TBatchReport R("IPC Patternsmith Report");
  R.AddFileCounts("/a.csv", 0, 0, 0);
  R.AddFileCounts("/b.csv", 0, 0, 0);
  for (int64_t i = 0; i < kReportMessagesPerFile + 3; ++i)
    R.AddDetail("/a.csv", "Package #" + std::to_string(i), i % 2 ? eError_InvalidField : eWarning_NameConflict,
                "Error: row " + std::to_string(i));
  EXPECT_EQ(R.InputFiles.at("/a.csv").Listed, kReportMessagesPerFile);
  const int64_t* Not = R.InputFiles.at("/a.csv").NotListed;
  EXPECT_EQ(Not[eError_InvalidField] + Not[eWarning_NameConflict], 3);
  for (int64_t i = 0; i < kReportMessagesInAll; ++i)
    R.AddDetail("/b.csv", "Package #" + std::to_string(i), eError_FieldNotFound, "Error: b");
  EXPECT_EQ(R.ListedInAll, kReportMessagesInAll);
  EXPECT_EQ(R.InputFiles.at("/b.csv").NotListed[eError_FieldNotFound], kReportMessagesPerFile);
  R.TestModeOverride = 1;
  std::string Out;
  R.Generate((Dir / "r.html").string(), false, Out);
  std::string X = ReadAll(Out);
  EXPECT_NE(X.find("<text>" + std::to_string(kReportMessagesPerFile) + " more messages of this type, not listed"),
            std::string::npos);
  // A file whose messages were all counted shows "(not listed)" in place of a list.
  EXPECT_NE(X.find("<text>(not listed)</text>"), std::string::npos);
}

// Each file names the libraries its footprints went into, in the order they were written; one
// that fed none says so; past the cap the rest are counted.
TEST_F(ReportFiles, EachFileNamesTheLibrariesItsFootprintsWentInto) {
  // Files were counted in the order b, a, c, but they appear in path order a, b, c. b fed no
  // library, and c has two libraries past the per-file cap.
  TBatchReport R("IPC Patternsmith Report");
  R.AddFileCounts("/in/b.csv", 0, 1, 0);
  R.AddFileCounts("/in/a.csv", 0, 0, 0);
  R.AddFileCounts("/in/c.csv", 0, 0, 0);
  R.AddLibrary("/in/a.csv", "/out/A.PcbLib");
  R.AddLibrary("/in/a.csv", "/out/Shared.PcbLib");
  R.AddLibrary("/nowhere.csv", "/out/X.PcbLib");  // a file not listed: dropped
  for (int64_t i = 0; i < kReportLibrariesPerFile + 2; ++i) R.AddLibrary("/in/c.csv", "/out/c" + std::to_string(i));
  R.TestModeOverride = 1;
  std::string Out;
  R.Generate((Dir / "r.html").string(), false, Out);
  const std::string X = ReadAll(Out);
  const size_t Section = X.find("<title>Generated PcbLib Files</title>");
  ASSERT_NE(Section, std::string::npos) << X;
  EXPECT_EQ(X.find("X.PcbLib"), std::string::npos);
  // In the files' order: a, b, c.
  std::vector<std::string> Order = {"<text>/in/a.csv</text>", "<text>/out/A.PcbLib</text>",
                                    "<text>/out/Shared.PcbLib</text>", "<text>/in/b.csv</text>", "<text>none</text>",
                                    "<text>/in/c.csv</text>", "<text>/out/c0</text>",
                                    "<text>and 2 more, not listed one by one</text>"};
  // Each text is searched for after the previous one, so they must appear in this order after the
  // section title.
  size_t At = Section;
  for (const auto& T : Order) {
    const size_t Next = X.find(T, At);
    ASSERT_NE(Next, std::string::npos) << T;
    At = Next;
  }
  // The first library past the cap is not named anywhere.
  EXPECT_EQ(X.find("<text>/out/c" + std::to_string(kReportLibrariesPerFile) + "</text>"), std::string::npos);
}

}  // namespace
