// The batch run in-process with the host stand-in and the PCB editor: bad input of every kind,
// library replacement, containment in the output folder, options and progress.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BatchManager.h"
#include "BatchHost.h"
#include "GeneratorControllerFactory.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace fs = std::filesystem;

namespace {

// The five naming fields come first, followed by fourteen SOIC fields. That makes nineteen names,
// which the "more than the 19 field names" message counts.
const char* const kHeader =
    "FootprintName,CorvaneCode,ManufPkgCode,PCBLibrary,Manufacturer,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,"
    "A1min,PinCount,DensityLevel,AbsentPins,ThermalPadExists";
// A good SOIC-8 row after the naming fields.
const char* const kValues = "5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False";

// The codes are derived from the name, so naming methods that use CorvaneCode give predictable
// names; for example, Name "J\x7f" puts "C-J\x7f" in CorvaneCode. Nothing is quoted, so a comma in
// any argument shifts every following cell.
std::string Row(const std::string& Name, const std::string& Library = "Lib", const std::string& Mfr = "Acme",
                const std::string& Values = kValues) {
  return Name + ",C-" + Name + ",M-" + Name + "," + Library + "," + Mfr + "," + Values + "\n";
}

// Parses the library as JSON and lists each entry's "name" in "components" in file order. It
// throws if the file is not JSON.
std::vector<std::string> ComponentNames(const fs::path& Library) {
  std::ifstream In(Library);
  auto J = nlohmann::json::parse(In);
  std::vector<std::string> R;
  for (const auto& C : J["components"]) R.push_back(C["name"]);
  return R;
}

// Flattens one report entry. The defaulted == compares all three fields, which lets whole vectors
// be checked with EXPECT_EQ.
struct Detail {
  std::string Label;
  TDetailType Type;
  std::string Text;
  bool operator==(const Detail&) const = default;
};

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
    // Out ends in "/" because the tests build paths by appending to it.
    Out = (Dir / "out").string() + "/";
  }
  void TearDown() override {
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
  std::string Write(const std::string& Name, const std::string& Text) {
    fs::path P = Dir / "in" / Name;
    fs::create_directories(P.parent_path());
    std::ofstream(P, std::ios::binary) << Text;
    return P.string();
  }
  std::string Soic(const std::string& Name, const std::string& Rows) { return Write(Name, "SOIC\n" + std::string(kHeader) + "\n" + Rows); }

  // Runs the three phases and keeps the manager for inspection.
  void Run(std::vector<std::string> Files, TNamingMethod Method = eNamingMethod_InputFile_FootprintName,
           bool ConfirmDeletion = false) {
    TBatchOptions O;
    O.Files = std::move(Files);
    O.OutputFolder = Out;
    O.NamingMethod = Method;
    O.ReportEnabled = false;
    O.ConfirmDeletion = ConfirmDeletion;
    // The report is off. Each call replaces Manager, so Details and Counts always read the latest
    // run only.
    StartPCBServer();
    Manager = std::make_unique<TBatchManager>(O);
    Manager->ReadInputFiles();
    Manager->GenerateAll();
  }
  // Returns an empty result if the file never reached the report, which makes an EXPECT_EQ against
  // a non-empty list fail.
  std::vector<Detail> Details(const std::string& File) {
    std::vector<Detail> R;
    auto It = Manager->Report.InputFiles.find(File);
    if (It == Manager->Report.InputFiles.end()) return R;
    for (const auto& [Label, D] : It->second.Details)
      for (size_t i = 0; i < D.Texts.size(); ++i) R.push_back({Label, D.DetailTypes[i], D.Texts[i]});
    return R;
  }
  // at() throws if the file has no report entry.
  const TInputFileDetail& Counts(const std::string& File) { return Manager->Report.InputFiles.at(File); }

  fs::path Dir;
  std::string Out;
  std::unique_ptr<pcbhost::Host> HostPtr;
  std::unique_ptr<TBatchManager> Manager;
};

TEST_F(BatchRun, RowProblemsAreReportedUnderTheirPackage) {
  // V.substr(3) drops the "5.8" of Hmin, so any text prefixed to it takes Hmin's place; "abc" +
  // V.substr(3) puts "abc" in Hmin.
  std::string V = kValues;
  // The rows are numbered from 1 as packages. Row 2 has a bad number, row 3 has 20 cells, and row
  // 5 opens a quote in Hmin that never closes.
  auto F = Soic("a.csv", Row("GOOD1") + Row("BADNUM", "Lib", "Acme", "abc" + V.substr(3)) +
                             Row("EXTRA", "Lib", "Acme", V + ",surplus") + Row("GOOD2") +
                             Row("QUOTE", "Lib", "Acme", "\"5.8" + V.substr(3)));
  auto G = Write("b.csv", "SOIC\nFootprintName,Hmin\nX,1\n");
  Run({F, G});
  // GOOD1 and GOOD2 are absent because a clean row leaves no details.
  EXPECT_EQ(Details(F), (std::vector<Detail>{
                            {"Package #   2", eError_InvalidField, "Error: Invalid quantity \"abc\" in Real field \"Hmin\""},
                            {"Package #   3", eMessage_Other, "Error: Row has 20 cells, more than the 19 field names"},
                            {"Package #   5", eMessage_Other,
                             "Error: The quote that opens cell 6 (field \"Hmin\") is never closed, so the rest of the "
                             "line would be one cell"},
                        }));
  EXPECT_EQ(Counts(F).Errors, 3);
  EXPECT_EQ(ComponentNames(Dir / "out/a.PcbLib"), (std::vector<std::string>{"GOOD1", "GOOD2"}));
  // Every missing column is named, in reading order; the row is left out.
  auto D = Details(G);
  ASSERT_GE(D.size(), 3u);
  // The header of b.csv has only FootprintName and Hmin. The first field it lacks, Hmax, is
  // reported first, and no library is written.
  EXPECT_EQ(D[0], (Detail{"Package #   1", eError_FieldNotFound, "Error: Field \"Hmax\" not found"}));
  EXPECT_EQ(D[1].Text, "Error: Field \"Bmin\" not found");
  EXPECT_FALSE(fs::exists(Dir / "out/b.PcbLib"));
}

TEST_F(BatchRun, FileProblemsAreFatalUnderTheFile) {
  struct Case {
    std::string File;
    std::string Text;
  };
  std::vector<Case> Cases = {
      {Write("empty.csv", ""), "Fatal Error: No packages found in file"},
      {Write("type.csv", "Gizmo\nA\n1\n"), "Fatal Error: Unsupported package type \"GIZMO\""},
      {Write("names.csv", "SOIC\nA,,B\n1\n"), "Fatal Error: Missing 1 or more field names: field 2 of line 2 is empty"},
      {Write("dup.csv", "SOIC\nA,B,A\n1\n"), "Fatal Error: Found duplicate Field Name \"A\""},
      {Write("quote.csv", "SOIC\nFootprintName,\"Hmin,Hmax\nA,1,2\n"),
       "Fatal Error: The quote that opens cell 2 of line 2 (the field names) is never closed, so the rest of the line "
       "would be one cell"},
      {Write("list.txt", "SOIC\nA\n1\n"), "Fatal Error: Unsupported file extension \".TXT\""},
      {(Dir / "in/missing.csv").string(), "Fatal Error: File \"" + (Dir / "in/missing.csv").string() + "\" not found"},
  };
  std::vector<std::string> Files;
  for (const auto& C : Cases) Files.push_back(C.File);
  // All seven files go into one run: a fatal error in one file does not stop the others from being
  // read.
  Run(Files);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.File);
    EXPECT_EQ(Details(C.File), (std::vector<Detail>{{"Input file", eError_Fatal, C.Text}}));
    EXPECT_EQ(Counts(C.File).FatalErrors, 1);
  }
  // No file produced a package, so no group was formed.
  EXPECT_EQ(Manager->Groups.Count(), 0);
}

TEST_F(BatchRun, NameConflictsAndExistingLibraries) {
  // Two rows of one name: the second is not built.
  auto F = Soic("lib.csv", Row("SAME") + Row("SAME") + Row("OTHER"));
  Run({F});
  EXPECT_EQ(Details(F), (std::vector<Detail>{{"Package #   2", eWarning_NameConflict,
                                              "Warning: Mapped to an existing footprint name \"SAME\" so not added"}}));
  EXPECT_EQ(ComponentNames(Dir / "out/lib.PcbLib"), (std::vector<std::string>{"SAME", "OTHER"}));

  // Deletion not confirmed (nobody to answer): the existing library keeps its footprints and
  // a name already in it is not built again.
  auto G = Soic("lib.csv", Row("OTHER") + Row("NEW"));
  // The same file name lib.csv targets the out/lib.PcbLib from the first run. Deletion is asked
  // for, but with nobody to answer, DeleteExisting ends false.
  Run({G}, eNamingMethod_InputFile_FootprintName, /*ConfirmDeletion=*/true);
  EXPECT_FALSE(Manager->DeleteExisting);
  EXPECT_EQ(ComponentNames(Dir / "out/lib.PcbLib"), (std::vector<std::string>{"SAME", "OTHER", "NEW"}));
  EXPECT_EQ(Details(G), (std::vector<Detail>{{"Package #   1", eWarning_NameConflict,
                                              "Warning: Mapped to an existing footprint name \"OTHER\" so not added"}}));

  // Without confirmation the library is replaced by the new one.
  Run({G});
  EXPECT_TRUE(Manager->DeleteExisting);
  EXPECT_EQ(ComponentNames(Dir / "out/lib.PcbLib"), (std::vector<std::string>{"OTHER", "NEW"}));
  // Nothing of the replacement is left beside it.
  for (auto& E : fs::directory_iterator(Dir / "out")) EXPECT_EQ(E.path().filename().string().rfind(".ps-", 0), std::string::npos);
}

TEST_F(BatchRun, NamesNeverLeaveTheOutputFolder) {
  // With the CorvaneCode naming method, the X row's code ".." is package 4's refusal. The library
  // "Sub\\Inner.PcbLib" becomes a subfolder of out, and the dots of "QFP.Pitch 0.5" become
  // underscores.
  auto F = Soic("esc.csv", Row("A", "../../evil") + Row("B", "/tmp/evil") + Row("C", "Sub\\Inner.PcbLib") +
                               "X,..,M,Lib,Acme," + std::string(kValues) + "\n" +
                               Row("D", "QFP.Pitch 0.5"));
  Run({F}, eNamingMethod_LibName_CorvaneCode);
  auto D = Details(F);
  ASSERT_EQ(D.size(), 3u);
  EXPECT_EQ(D[0].Text, "Error: The name \"../../evil\" in field \"PCBLibrary\" is refused: it would leave the output folder");
  EXPECT_EQ(D[1].Label, "Package #   2");
  EXPECT_EQ(D[2].Label, "Package #   4");
  // A control character would make a file name no one can read back: refused, and shown as \xHH.
  auto H = Soic("ctl.csv", Row("H", "Lib\x01Name") + Row("I", "Tab\tName") + Row("J\x7f", "Lib"));
  Run({H}, eNamingMethod_LibName_CorvaneCode);
  EXPECT_EQ(Details(H), (std::vector<Detail>{
                            {"Package #   1", eMessage_Other,
                             "Error: The name \"Lib\\x01Name\" in field \"PCBLibrary\" is refused: it holds the "
                             "control character \\x01"},
                            {"Package #   2", eMessage_Other,
                             "Error: The name \"Tab\\x09Name\" in field \"PCBLibrary\" is refused: it holds the "
                             "control character \\x09"},
                            {"Package #   3", eMessage_Other,
                             "Error: The name \"C-J\\x7F\" in field \"CorvaneCode\" is refused: it holds the control "
                             "character \\x7F"},
                        }));
  // No file name written anywhere below out contains a byte under 0x20.
  for (auto& E : fs::recursive_directory_iterator(Dir / "out"))
    for (unsigned char c : E.path().filename().string()) EXPECT_GE(c, 0x20) << E.path();
  EXPECT_TRUE(fs::exists(Dir / "out/Sub/Inner.PcbLib"));
  EXPECT_TRUE(fs::exists(Dir / "out/QFP_Pitch 0_5.PcbLib"));
  EXPECT_FALSE(fs::exists(Dir / "evil.PcbLib"));
  EXPECT_FALSE(fs::exists(Dir.parent_path() / "evil.PcbLib"));

  // Here the library comes from Manufacturer: "../up" and the empty value are refused. "Acme Inc."
  // keeps its dot as a folder, while the file name inside it gets an underscore in its place.
  auto G = Soic("mfr.csv", Row("E", "L", "../up") + Row("F", "L", "") + Row("G", "L", "Acme Inc."));
  Run({G}, eNamingMethod_Mfr_MfrCode);
  D = Details(G);
  ASSERT_EQ(D.size(), 2u);
  EXPECT_EQ(D[1].Text, "Error: Empty value in field \"Manufacturer\"");
  EXPECT_TRUE(fs::exists(Dir / "out/Acme Inc./Acme Inc_ Footprints.PcbLib"));
}

TEST_F(BatchRun, FocusedLibraryMethodsNeedAFocusedLibrary) {
  auto F = Soic("f.csv", Row("A"));
  Run({F}, eNamingMethod_CurrentPcbLib_FootprintName);
  EXPECT_EQ(Details(F), (std::vector<Detail>{{"Input file", eError_Fatal,
                                              "Fatal Error: No PcbLib document has the focus to generate the footprints into"}}));
  // With a focused library the footprints go into it, which stays open and is saved through the host.
  fs::path Lib = Dir / "focused" / "My.Lib.PcbLib";
  // Creates only the folder; OpenDocument and ShowDocument make the new library the focused
  // document.
  fs::create_directories(Lib.parent_path());
  IPtr<IServerDocument> Doc;
  ASSERT_EQ(HostPtr->Client()->OpenDocument("PCBLIB", Lib.string(), Doc.put()), S_OK);
  ASSERT_EQ(HostPtr->Client()->ShowDocument(Doc.get()), S_OK);
  Run({F}, eNamingMethod_CurrentPcbLib_FootprintName);
  EXPECT_TRUE(Details(F).empty());
  EXPECT_EQ(ComponentNames(Lib), (std::vector<std::string>{"A"}));
  // The focused library is written at its own path. It is not renamed the way NormalizeLibraryPath
  // would name a new library ("My.Lib" would become "My_Lib").
  EXPECT_FALSE(fs::exists(Dir / "focused/My_Lib.PcbLib"));
}

TEST_F(BatchRun, FilletGroupWarningsAndEmptyNames) {
  // Only JTmin and JHmin are present, which is not the whole fillet group, so calculated values
  // are used and a single warning is given. The data row starts with an empty FootprintName.
  std::string H = std::string(kHeader) + ",JTmin,JHmin";
  auto F = Write("fil.csv", "SOIC\n" + H + "\n,C,M,L,A," + std::string(kValues) + ",0.3,0.2\n");
  Run({F});
  auto D = Details(F);
  ASSERT_EQ(D.size(), 1u);
  EXPECT_EQ(D[0].Type, eWarning_CalculatedJValues);
  EXPECT_EQ(D[0].Text,
            "Warning: One or more Solder Fillet value fields don't exist.  Using calculated Solder Fillet values.");
  // The empty name took the family's IPC name, and the package was built.
  EXPECT_EQ(ComponentNames(Dir / "out/fil.PcbLib"), (std::vector<std::string>{"SOIC127P600X175-8N"}));
}

TEST_F(BatchRun, StoredFamilyValuesComeFromBuiltPackagesOnly) {
  std::string V = kValues;
  std::string V14 = V;
  // Replacing the four characters ",8,N" turns the pin count into 14. The BAD row fails on reading
  // ("x" in Hmin), so only A's values can be stored.
  V14.replace(V14.find(",8,N"), 4, ",14,N");
  auto F = Soic("o.csv", Row("A", "L", "M", V14) + Row("BAD", "L", "M", "x" + V.substr(3)));
  Run({F});
  // The manager is destroyed, ending the run, before the options are flushed and read back.
  Manager.reset();
  HostPtr->FlushOptions();
  EXPECT_EQ(HostPtr->GetOptions().ReadInteger("Patternsmith", "SOIC Package Data", "Nref", -1), 14);
  EXPECT_EQ(HostPtr->GetOptions().ReadDouble("Patternsmith", "SOIC Package Data", "Hmin", -1), 5.8);
}

// A package that reads but is refused when built must not take the values of the packages of
// its type that were built before it out of the store.
TEST_F(BatchRun, StoredFamilyValuesSurviveALaterRefusedBuild) {
  // Leads wider than the pitch: every value is one a part has, but the pads would overlap.
  std::string V14 = kValues, VWide = kValues;
  V14.replace(V14.find(",8,N"), 4, ",14,N");
  VWide.replace(VWide.find(",8,N"), 4, ",16,N");
  // Nine characters replace Bmin,Bmax "0.31,0.51" with "1.3,1.4", while the 16-pin count comes
  // from the ",8,N" swap above.
  VWide.replace(VWide.find("0.31,0.51"), 9, "1.3,1.4");
  auto F = Soic("r.csv", Row("GOOD", "L", "M", V14) + Row("WIDE", "L", "M", VWide));
  Run({F});
  auto D = Details(F);
  ASSERT_EQ(D.size(), 1u);
  // PackageLabel(2) builds the same padded label the report uses for the second row.
  EXPECT_EQ(D[0].Label, PackageLabel(2));
  EXPECT_NE(D[0].Text.find("\"WIDE\" not built"), std::string::npos) << D[0].Text;
  EXPECT_NE(D[0].Text.find("overlap"), std::string::npos) << D[0].Text;
  Manager.reset();
  HostPtr->FlushOptions();
  EXPECT_EQ(HostPtr->GetOptions().ReadInteger("Patternsmith", "SOIC Package Data", "Nref", -1), 14);
  // Both the package definition and the footprint definition keep GOOD's 14 pins.
  EXPECT_EQ(HostPtr->GetOptions().ReadInteger("Patternsmith", "SOIC Footprint Data", "Nref", -1), 14);
}

// Packages refused among built ones of the same type, in any order: the values stored at the
// end are exactly those a run of only the built packages stores.
TEST_F(BatchRun, StoredFamilyValuesAfterRefusalsMatchARunOfTheBuiltOnes) {
  // Each variant replaces the pin count, then Dmax through the seven characters "4.0,5.0" (keeping
  // Emax 4.0), then Bmin,Bmax.
  auto Values = [](const char* Pins, const char* Dmax, const char* Leads) {
    std::string V = kValues;
    V.replace(V.find(",8,N"), 4, std::string(",") + Pins + ",N");
    V.replace(V.find("4.0,5.0"), 7, std::string("4.0,") + Dmax);
    V.replace(V.find("0.31,0.51"), 9, Leads);
    return V;
  };
  const std::map<std::string, std::string> Rows = {
      {"G8", Row("G8", "L", "M", Values("8", "5.0", "0.31,0.51"))},
      {"G14", Row("G14", "L", "M", Values("14", "9.0", "0.31,0.51"))},
      {"G16", Row("G16", "L", "M", Values("16", "10.0", "0.35,0.45"))},
      // Leads wider than the pitch: read, then refused when built.
      {"W1", Row("W1", "L", "M", Values("20", "13.0", "1.3,1.4"))},
      {"W2", Row("W2", "L", "M", Values("24", "15.5", "1.2,1.4"))},
  };
  // FileOf gives the path of the "Patternsmith" options file, which StoredAfter deletes and reads
  // back.
  const fs::path Options = HostPtr->GetOptions().FileOf("Patternsmith");
  // The options file a run over the rows leaves.
  auto StoredAfter = [&](const std::vector<std::string>& Names) {
    std::string Text;
    for (const auto& N : Names) Text += Rows.at(N);
    HostPtr->GetOptions().Forget();
    fs::remove(Options);
    Run({Soic("s.csv", Text)});
    Manager.reset();
    HostPtr->FlushOptions();
    std::ifstream In(Options);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  };
  struct Case {
    std::vector<std::string> Run, BuiltOnly;
    int32_t Nref;
  };
  // Nref is the pin count of the last built row in each Run list. In the first case that is G16,
  // giving 16; in the others it is G14, giving 14, wherever the refused W rows fall.
  const Case Cases[] = {
      {{"G8", "G14", "W1", "G16", "W2"}, {"G8", "G14", "G16"}, 16},
      {{"G8", "W1", "W2", "G14"}, {"G8", "G14"}, 14},
      {{"G8", "G16", "G14", "W1"}, {"G8", "G16", "G14"}, 14},
      {{"W1", "G8", "W2", "W1", "G16", "G14", "W2", "W1"}, {"G8", "G16", "G14"}, 14},
  };
  for (const Case& C : Cases) {
    const std::string Stored = StoredAfter(C.Run);
    // The size of C.Run in the message identifies which case failed.
    EXPECT_EQ(Stored, StoredAfter(C.BuiltOnly)) << C.Run.size();
    EXPECT_EQ(HostPtr->GetOptions().ReadInteger("Patternsmith", "SOIC Package Data", "Nref", -1), C.Nref);
    EXPECT_EQ(HostPtr->GetOptions().ReadInteger("Patternsmith", "SOIC Footprint Data", "Nref", -1), C.Nref);
  }
}

// For every package type the kept copies save exactly what the generator's own definitions
// save, and go on doing so once the generator is gone.
TEST_F(BatchRun, KeptDefinitionsSaveWhatTheGeneratorSaves) {
  const fs::path Options = HostPtr->GetOptions().FileOf("Patternsmith");
  auto Saved = [&](const std::function<void()>& Save) {
    HostPtr->GetOptions().Forget();
    fs::remove(Options);
    Save();
    HostPtr->FlushOptions();
    std::ifstream In(Options);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  };
  // Every package type in the code table is covered, each with its own message manager and
  // controller.
  for (const char* Code : PackageTypeCodeTable) {
    TMessageManager M;
    auto C = CreateGeneratorController(M, Code);
    ASSERT_TRUE(C) << Code;
    TFootprintGenerator& G = *C->Generator;
    G.SaveOnDestroy = false;
    auto Kept = C->NewKeptDefinitions();
    ASSERT_TRUE(Kept) << Code;
    // Keep copies the definitions while the generator exists. C.reset() then destroys it, so the
    // second Saved shows the copies save without it.
    ASSERT_TRUE(Kept->Keep(G)) << Code;
    const std::string Own = Saved([&] {
      G.GetPackageDefinition()->Save(G.OptionsPrefix);
      G.GetFootprintDefinition()->Save(G.OptionsPrefix);
    });
    // Proves the save wrote a section at all, so two empty texts cannot pass as equal.
    EXPECT_NE(Own.find(" Package Data]"), std::string::npos) << Code;
    C.reset();
    EXPECT_EQ(Saved([&] { Kept->Save(); }), Own) << Code;
  }
}

// A failing host call is told by the reason the host gave, else by its status in words; never
// by a bare status code.
TEST_F(BatchRun, HostFailuresAreToldInWords) {
  StartPCBServer();
  const std::string Path = Out + "words.PcbLib";
  fs::create_directories(Out);
  IPtr<IServerDocument> Document;
  OleCheck(GetClient()->OpenDocument("PCBLIB", Path, Document.put()));
  IPtr<IPCB_Library> Library;
  OleCheck(GetBatchPCBServer()->GetLibraryByPath(Path, Library.put()));
  ASSERT_TRUE(Library);
  const auto MessageOf = [](auto&& Call) -> std::string {
    try {
      Call();
    } catch (const EOleError& E) {
      return E.what();
    }
    return "no failure";
  };
  IPtr<IPCB_LibComponent> Component;
  // The new library has no component 7. OleCheck puts its own text first, followed by the reason
  // the host gave.
  EXPECT_EQ(MessageOf([&] { OleCheck(Library->GetComponent(7, Component.put()), "The component could not be read"); }),
            "The component could not be read: Component 7 does not exist");
  // Without a reason from the host, the status is put into words after the text.
  EXPECT_EQ(MessageOf([] { OleCheck(E_UNEXPECTED, "The footprint could not be added to the library"); }),
            "The footprint could not be added to the library: an unexpected failure");
  // Without any text of its own, the message starts with "A host call failed".
  EXPECT_EQ(MessageOf([] { OleCheck(E_INVALIDARG); }), "A host call failed: a value that was given is not valid");
  GetClient()->CloseDocument(Document.get());
}

TEST_F(BatchRun, ProgressAndAbort) {
  std::vector<std::string> Files;
  for (int i = 0; i < 3; ++i) Files.push_back(Soic("p" + std::to_string(i) + ".csv", Row("A" + std::to_string(i))));
  std::vector<int32_t> Overall;
  int Questions = 0;
  TBatchOptions O;
  O.Files = Files;
  O.OutputFolder = Out;
  O.ReportEnabled = false;
  O.OverallProgress = [&](int32_t P) { Overall.push_back(P); };
  // Returning true lets the run go on; here only the hundredth question would stop it.
  O.AbortQuery = [&] { return ++Questions < 100; };
  StartPCBServer();
  TBatchManager M(O);
  M.ReadInputFiles();
  // The three files report a share each: 1 of 3 is 33.3, which rounds to 33, and 2 of 3 is 66.7,
  // which rounds to 67.
  EXPECT_EQ(Overall, (std::vector<int32_t>{33, 67, 100}));
  // Stopped before the second file: the first is read, the report still lists it.
  Questions = 0;
  // The third question is answered false, so reading stops before the second file.
  O.AbortQuery = [&] { return ++Questions <= 2; };
  TBatchManager S(O);
  S.ReadInputFiles();
  S.GenerateAll();
  EXPECT_EQ(S.Report.InputFiles.size(), 1u);
}

TEST_F(BatchRun, ReportFileNameAndWrittenReport) {
  TBatchOptions O;
  O.Files = {Soic("r.csv", Row("A"))};
  O.OutputFolder = Out;
  O.OpenReport = true;
  HostPtr->SetTestMode(true);
  TBatchResult R = RunBatch(O);
  ASSERT_FALSE(R.ReportFile.empty());
  EXPECT_EQ(fs::path(R.ReportFile).extension(), ".xml");
  EXPECT_EQ(R.ReportFile.rfind(Out + "IPC Patternsmith - Batch Report ", 0), 0u);
  auto Calls = HostPtr->ProcessCalls();
  ASSERT_EQ(Calls.size(), 1u);
  // Opening the report is one process call whose Filename parameter is the report path.
  EXPECT_EQ(Calls[0].Parameters, "Filename=" + R.ReportFile);

  // tm_year counts from 1900 and tm_mon from 0. The hour is shown on a 12-hour clock with two
  // digits: hour 0 gives "12.05 am" and hour 13 gives "01.05 pm".
  std::tm T{};
  T.tm_year = 126;
  T.tm_mon = 11;
  T.tm_mday = 2;
  T.tm_hour = 0;
  T.tm_min = 5;
  TBatchManager M(O);
  EXPECT_EQ(M.ReportFileName(T), Out + "IPC Patternsmith - Batch Report 2026-Dec-02, 12.05 am.html");
  T.tm_hour = 13;
  EXPECT_EQ(M.ReportFileName(T), Out + "IPC Patternsmith - Batch Report 2026-Dec-02, 01.05 pm.html");
}

TEST_F(BatchRun, ReportPathWithBarIsNotOpened) {
  // A "|" would end the Filename parameter and start another, so such a path is refused and the
  // host is never called.
  EXPECT_FALSE(OpenReportDocument("/tmp/a|Filename=/etc/passwd"));
  EXPECT_TRUE(HostPtr->ProcessCalls().empty());
}

// A stylesheet that is missing, or something else in its place, fails the report with what is there.
TEST_F(BatchRun, AStylesheetThatIsNoFileFailsTheRunSayingWhatIsThere) {
  TBatchOptions O;
  O.Files = {Soic("s.csv", Row("A"))};
  O.OutputFolder = Out;
  O.OpenReport = false;
  TBatchManager M(O);
  M.Report.TestModeOverride = 0;
  M.ReadInputFiles();
  const fs::path Fifo = Dir / "fifo.xsl", Folder = Dir / "folder.xsl";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  fs::create_directories(Folder);
  const std::pair<fs::path, std::string> Cases[] = {
      {Dir / "none.xsl", " does not exist"},
      {Fifo, " is a named pipe, not a stylesheet file"},
      {Folder, " is a folder, not a stylesheet file"},
  };
  for (const auto& [Stylesheet, Said] : Cases) {
    std::string Written;
    try {
      M.Report.TransformToFile(Out + "r.html", Stylesheet.string(), Written);
      // This is reached only if no exception was thrown.
      ADD_FAILURE() << Stylesheet << " was used";
    } catch (const EGeneralReportException& E) {
      EXPECT_EQ(E.what(), Stylesheet.string() + Said);
    }
    // A failed transform leaves Written empty.
    EXPECT_TRUE(Written.empty());
  }
}

// The report's folder that can't be made fails the report with what stands in its way; one too
// long is said by its length and the limit first, then quoted by its start.
TEST_F(BatchRun, AReportFolderThatCanNotBeMadeIsSaidWithWhatStandsInTheWay) {
  // A plain file used as a folder on the report's path.
  const std::string File = Write("afile", "not a folder");
  const std::string LongName(300, 'N');
  const std::string Named = Out + LongName + "/";
  // Each 250-byte name is under the 255-byte name limit, so only the length of the whole path,
  // grown until it passes PATH_MAX, can be the reason for refusal.
  std::string Deep = Out;
  while (Deep.size() <= PATH_MAX) Deep += std::string(250, 'd') + "/";
  // Quotes the first kQuotedCharacters characters, followed by the full length.
  auto Start = [](const std::string& S) {
    return "\"" + S.substr(0, kQuotedCharacters) + "...\" (" + std::to_string(S.size()) + " characters)";
  };
  const struct {
    const char* What;
    std::string Folder;
    std::string Error;
  } Cases[] = {
      {"a file in the way", File + "/",
       "Can't create the folder \"" + File + "/\": \"" + File + "\" is a file, not a folder"},
      {"a folder name too long", Named,
       "a name on its folder's path is 300 bytes long, more than the 255 a name may have: " + Start(LongName) +
           ", in " + Start(Named)},
      {"a path too long", Deep,
       "its folder's path is " + std::to_string(Deep.size()) + " bytes long, more than the " +
           std::to_string(PATH_MAX - 1) + " a path may have: " + Start(Deep)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TBatchOptions O;
    O.Files = {Soic("s.csv", Row("A", "Lib", "Acme", "abc"))};
    O.OutputFolder = C.Folder;
    O.OpenReport = false;
    TBatchResult R = RunBatch(O);
    EXPECT_TRUE(R.ReportFile.empty());
    EXPECT_EQ(R.ReportError, "The batch report was not written: " + C.Error);
  }
}

// A huge cell is quoted by its start and its length, so its messages stay short.
TEST_F(BatchRun, AHugeCellIsQuotedByItsStartAndLength) {
  // 1 << 20 is 1,048,576 characters, the count the message shows. The 70,000-character name goes
  // into FootprintName.
  const std::string Huge(1 << 20, 'A'), LongName(70000, 'N');
  const std::string V = kValues;
  auto F = Soic("huge.csv", Row("NUM", "Lib", "Acme", Huge + V.substr(3)) + Row(LongName));
  Run({F});
  auto D = Details(F);
  ASSERT_EQ(D.size(), 2u);
  EXPECT_EQ(D[0], (Detail{"Package #   1", eError_InvalidField,
                          "Error: Invalid quantity \"" + Huge.substr(0, kQuotedCharacters) +
                              "...\" (1048576 characters) in Real field \"Hmin\""}));
  EXPECT_EQ(D[1].Text.rfind("Error: Footprint \"" + LongName.substr(0, kQuotedCharacters) + "...\" (70000 characters) not built: ", 0),
            0u)
      << D[1].Text.substr(0, 400);
  // The message stays short because the name is quoted by its start and length.
  EXPECT_LT(D[1].Text.size(), 400u);

  // A description the library can't hold is refused by its field, quoted the same way; one of
  // the most it holds is built.
  const std::string Longest(kMostDescriptionBytes, 'D'), TooLong(kMostDescriptionBytes + 1, 'D');
  auto G = Write("desc.csv", "SOIC\n" + std::string(kHeader) + ",FootprintDescription\n" +
                                 Row("LONGEST", "Lib", "Acme", V + "," + Longest) +
                                 Row("TOOLONG", "Lib", "Acme", V + "," + TooLong));
  Run({G});
  // One byte over kMostDescriptionBytes, which the message gives as 65536, is refused, while
  // exactly that many is built.
  EXPECT_EQ(Details(G), (std::vector<Detail>{{"Package #   2", eError_InvalidField,
                                              "Error: The value \"" + TooLong.substr(0, kQuotedCharacters) +
                                                  "...\" (65537 characters) in field \"FootprintDescription\" is "
                                                  "longer than the 65536 bytes a footprint's description holds"}}));
  EXPECT_EQ(ComponentNames(Dir / "out/desc.PcbLib"), (std::vector<std::string>{"LONGEST"}));
}

TEST(BatchNaming, NormalizeAndLabels) {
  // Dots in the last name become underscores, and the extension is replaced by ".PcbLib".
  EXPECT_EQ(NormalizeLibraryPath("/o/QFP.Pitch 0.5"), "/o/QFP_Pitch 0_5.PcbLib");
  // Backslashes become folder separators, and the extension is set to ".PcbLib" whatever its case.
  EXPECT_EQ(NormalizeLibraryPath("/o/Sub\\MyLib.pcblib"), "/o/Sub/MyLib.PcbLib");
  // A folder name keeps its dot; only the file name's dot is replaced.
  EXPECT_EQ(NormalizeLibraryPath("/o/Acme Inc./Acme Inc. Footprints.PcbLib"), "/o/Acme Inc./Acme Inc_ Footprints.PcbLib");
  // "*" becomes "_", while spaces and "&" are kept.
  EXPECT_EQ(NormalizeLibraryPath("/o/SOT 143 & SOT 343/x*y.PcbLib"), "/o/SOT 143 & SOT 343/x_y.PcbLib");
  EXPECT_EQ(PackageLabel(7), "Package #   7");
  // The number is right-aligned in four columns, so 7 becomes "   7" and a fifth digit simply
  // widens the label.
  EXPECT_EQ(PackageLabel(12345), "Package #12345");
}

}  // namespace
