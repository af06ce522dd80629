// What a batch row takes from the options store because its list has no column for it: each
// such value is checked by the rule a page would apply (none shows them), and one refused gives
// the family's default with one warning; the stored boxes a list can't see change no footprint.
// Every family, through the controllers and the batch in-process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "BatchHost.h"
#include "BatchManager.h"
#include "../support/ExampleListsFixture.h"
#include "FamilyTemplate.h"
#include "GeneratorControllerFactory.h"
#include "PackageListFileFactory.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/IniData.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/Forms.h"

namespace fs = std::filesystem;

namespace {

class StoredValues : public TExampleListsFixture {
 protected:
  StoredValues() : TExampleListsFixture("stored", {}) {}
  void SetUp() override {
    TExampleListsFixture::SetUp();
    RegisterGeneratorControllers();
    RegisterPackageListFileClasses();
    StartPCBServer();
  }
  pcbhost::OptionsStore& Store() { return HostPtr->GetOptions(); }
  void Write(const std::string& Section, const std::string& Key, const TOptionsSnapshot::TValue& V) {
    if (const double* D = std::get_if<double>(&V)) Store().WriteDouble("Patternsmith", Section, Key, *D);
    if (const int32_t* N = std::get_if<int32_t>(&V)) Store().WriteInteger("Patternsmith", Section, Key, *N);
    if (const bool* B = std::get_if<bool>(&V)) Store().WriteBoolean("Patternsmith", Section, Key, *B);
    if (const std::string* S = std::get_if<std::string>(&V)) Store().WriteString("Patternsmith", Section, Key, *S);
  }
};

// The rows of an example list.
struct TExample {
  std::string Type;
  std::vector<TPackage> Rows;
};

std::vector<TExample> Examples() {
  std::vector<TExample> R;
  std::vector<fs::path> Files;
  for (const auto& E : fs::directory_iterator(fs::path(PS_SOURCE_DIR) / "examples"))
    if (E.path().extension() == ".csv") Files.push_back(E.path());
  std::sort(Files.begin(), Files.end());
  for (const fs::path& F : Files) {
    TMessageManager M;
    auto Reader = CreatePackageListFile(M, ".csv");
    EXPECT_TRUE(Reader && Reader->Load(M, F.string())) << F;
    if (!Reader) continue;
    TExample X{Reader->PackageType, {}};
    for (int32_t r = 0; r < Reader->Count(); ++r) {
      TPackage P(0);
      Reader->UnpackPackage(r, P);
      X.Rows.push_back(P);
    }
    R.push_back(std::move(X));
  }
  return R;
}

// What the batch made of one row: the footprint's name, description and drawing as the
// library saved it, and the row's messages.
struct TOutcome {
  std::string Name, Description, Component;
  std::vector<std::string> Messages;
};

// One row on its way through the batch: read, checked as a package, its stored values checked,
// calculated and built into Library as component Id.
TOutcome BuildRow(const std::string& Type, const TPackage& Row, const IPtr<IPCB_Library>& Library,
                  const std::string& Id) {
  TOutcome O;
  TMessageManager M;
  auto C = CreateGeneratorController(M, Type);
  C->Generator->SaveOnDestroy = false;
  if (C->ReadPackage(M, Row) && C->CheckPlausible(M) && C->AcceptStoredValues(M)) {
    C->Generator->Calculate();
    O.Name = C->Generator->GetFootprintName();
    O.Description = C->Generator->GetDescription();
    if (C->GenerateIntoLibrary(M, Id, Row, Library)) O.Component = Id;
  }
  for (const auto& I : M.Items) O.Messages.push_back(I.Text);
  return O;
}

// The stored values a batch row takes: the family's options prefix, the key, how the warning
// names it and the family's default as the warning says it.
struct TTaken {
  const char* Prefix;
  bool Footprint;  // a key of the footprint section, else of the package section
  const char* Key;
  const char* Name;
  const char* Default;
};
const TTaken Taken[] = {
    {"Chip2PinSM", false, "Amin", "\"Amin\" (the 3D body's standoff, on no page)", "0mm"},
    {"LCC", false, "A2min", "\"A2min\" (the 3D body's standoff, on no page)", "0mm"},
    {"MELF Component", false, "A1min", "\"A1min\" (the 3D body's standoff, on no page)", "0mm"},
    {"Molded Component", false, "A1min", "\"A1min\" (the 3D body's standoff, on no page)", "0mm"},
    {"Precision Wire Wound", false, "A1min", "\"A1min\" (the 3D body's standoff, on no page)", "0mm"},
    {"SOT89", false, "A1min", "\"A1min\" (the 3D body's standoff, on no page)", "0mm"},
    {"SOT89", false, "Nref", "\"Nref\" (the number of leads, on no page)", "3"},
    {"BGA", true, "CYExcess", "\"CYExcess\" (the courtyard excess, on no page)", "1mm"},
};

// Every stored key of every family, set on its own to values no page accepts (a number below 0
// and one beyond any package; a box the other way round) and to text that is no value of it
// ("abc", "1,5", a number beyond its type): the batch builds each example row as it builds it
// from an empty store. Where the row takes the value, one warning names it, the value or the
// text stored and the default used; where it does not, nothing is said.
TEST_F(StoredValues, EveryStoredKeyAPageRefusesGivesTheFamilyDefaultSaidOnce) {
  for (const TExample& X : Examples()) {
    SCOPED_TRACE(X.Type);
    TMessageManager M;
    std::string Prefix;
    TOptionsSnapshot Defaults;
    {
      auto C = CreateGeneratorController(M, X.Type);
      ASSERT_TRUE(C);
      C->Generator->SaveOnDestroy = false;
      Prefix = C->Generator->OptionsPrefix;
      C->Generator->KeepDefinitions(Defaults);
      // The keys as the store holds them.
      C->Generator->GetPackageDefinition()->Save(Prefix);
      C->Generator->GetFootprintDefinition()->Save(Prefix);
    }
    HostPtr->FlushOptions();
    pcbhost::IniData Ini;
    std::string Error;
    ASSERT_TRUE(Ini.Load(Store().FileOf("Patternsmith"), &Error)) << Error;
    std::vector<std::tuple<std::string, std::string, TOptionsSnapshot::TValue>> Keys;
    for (const std::string& Section : {PackageDataSection(Prefix), FootprintDataSection(Prefix)}) {
      for (const auto& S : Ini.Sections())
        if (S.Name == Section)
          for (const auto& E : S.Entries) {
            const TOptionsSnapshot::TValue* V = Defaults.Find(Section, E.Key);
            ASSERT_TRUE(V) << Section << " " << E.Key;
            Keys.emplace_back(Section, E.Key, *V);
          }
      Store().EraseSection("Patternsmith", Section);
    }
    ASSERT_GT(Keys.size(), 20u);

    const std::string Path = (Dir / (Prefix + ".PcbLib")).string();
    IPtr<IServerDocument> Document;
    OleCheck(GetClient()->OpenDocument("PCBLIB", Path, Document.put()));
    IPtr<IPCB_Library> Library;
    OleCheck(GetBatchPCBServer()->GetLibraryByPath(Path, Library.put()));
    ASSERT_TRUE(Library);
    int Serial = 0;
    auto RunRows = [&] {
      std::vector<TOutcome> R;
      for (const TPackage& Row : X.Rows) R.push_back(BuildRow(X.Type, Row, Library, "C" + std::to_string(++Serial)));
      return R;
    };
    const std::vector<TOutcome> Base = RunRows();
    struct TCase {
      std::string Section, Key, Value;
      std::string Said;  // what the warning says of the value, after its name
      std::vector<TOutcome> Rows;
    };
    std::vector<TCase> Cases;
    for (const auto& [Section, Key, Default] : Keys) {
      std::vector<std::pair<TOptionsSnapshot::TValue, std::string>> Refused;
      if (std::holds_alternative<double>(Default))
        Refused = {{-1.0, "-1mm"}, {5000.0, "5000mm"}};
      else if (std::holds_alternative<int32_t>(Default))
        Refused = {{int32_t{-1}, "-1"}, {int32_t{100000}, "100000"}};
      else if (const bool* B = std::get_if<bool>(&Default))
        Refused = {{!*B, *B ? "False" : "True"}};
      // Text the store can't read as a value of the key: its reader gives the default.
      if (!std::holds_alternative<std::string>(Default)) {
        Refused.emplace_back(std::string("abc"), "");
        Refused.emplace_back(std::string("1,5"), "");
        Refused.emplace_back(std::string(std::holds_alternative<double>(Default) ? "1e400" : "99999999999"), "");
      }
      for (const auto& [Value, Text] : Refused) {
        Write(Section, Key, Value);
        const std::string* Unread = std::get_if<std::string>(&Value);
        Cases.push_back({Section, Key, Unread ? *Unread : Text,
                         Unread ? "the stored text \"" + *Unread + "\" can't be read" : Text + " is ", RunRows()});
        Store().EraseSection("Patternsmith", Section);
      }
    }
    OleCheck(Document->DoFileSave("PCBLIB"));
    GetClient()->CloseDocument(Document.get());
    // Each component as its text without its name: the drawing, height and description.
    std::map<std::string, std::string> Components;
    {
      nlohmann::json Saved = Load(Path);
      for (nlohmann::json& C : Saved["components"]) {
        const std::string Id = C["name"];
        C.erase("name");
        Components[Id] = C.dump();
      }
    }

    for (const TCase& C : Cases) {
      SCOPED_TRACE(C.Section + " " + C.Key + " = " + C.Value);
      const TTaken* T = nullptr;
      for (const TTaken& K : Taken)
        if (Prefix == K.Prefix && C.Key == K.Key &&
            C.Section == (K.Footprint ? FootprintDataSection(Prefix) : PackageDataSection(Prefix)))
          T = &K;
      for (size_t r = 0; r < Base.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const TOutcome& Got = C.Rows[r];
        EXPECT_EQ(Got.Name, Base[r].Name);
        EXPECT_EQ(Got.Description, Base[r].Description);
        EXPECT_EQ(Got.Component.empty(), Base[r].Component.empty()) << "built";
        if (!Got.Component.empty() && !Base[r].Component.empty()) {
          EXPECT_EQ(Components[Got.Component], Components[Base[r].Component]);
        }
        std::vector<std::string> Said = Got.Messages;
        if (T && !Said.empty()) {
          // The warning comes last, after what the row's own values say.
          const std::string W = Said.back();
          Said.pop_back();
          EXPECT_EQ(W.rfind("Warning: Stored value " + std::string(T->Name) + ": " + C.Said, 0), 0u) << W;
          const std::string Tail = "; the default " + std::string(T->Default) + " is used";
          EXPECT_TRUE(W.size() > Tail.size() && W.compare(W.size() - Tail.size(), Tail.size(), Tail) == 0) << W;
        } else {
          EXPECT_FALSE(T) << "no warning";
        }
        EXPECT_EQ(Said, Base[r].Messages);
      }
    }
  }
}

// The batch run on small lists with values stored by an earlier wizard run or by hand: what
// each row is built as and what the report says of it.
TEST_F(StoredValues, StoredValuesAndBoxesOnTheBatchRoad) {
  using TValue = TOptionsSnapshot::TValue;
  struct TStored {
    const char* Section;
    const char* Key;
    TValue Value;
  };
  struct TCase {
    const char* What;
    std::vector<TStored> Stored;
    std::string List;
    std::vector<std::string> Built;  // the footprints, in list order
    std::vector<std::string> Said;   // "Package #   n: text"
    std::vector<double> Standoffs;   // of each footprint's 3D body, in mm; none when not asked
  };
  const std::string CQFP = "CQFP\nFootprintName,Bmin,Bmax,D1min,D1max,Amax,A1min,Nref,Pitch,DensityLevel,Pin1\n";
  const std::string PLCC =
      "PLCC\nFootprintName,Bmin,Bmax,Lmin,Lmax,Dmin,Dmax,D1min,D1max,Amax,A1min,Nref,Pitch,DensityLevel,Pin1\n";
  const std::string SOT89 =
      "SOT89\nFootprintName,Hmin,Hmax,H1min,H1max,Lmin,Lmax,Bmin,Bmax,B1min,B1max,Dmin,Dmax,D1min,D1max,Emin,Emax,"
      "Amax,Pitch,DensityLevel,ReversePins\n";
  const std::string SOT89Row = ",3.94,4.25,2.6,2.85,0.89,1.2,0.36,0.48,0.44,0.56,4.4,4.6,1.62,1.83,2.29,2.6,";
  const std::string Chip =
      "Chip2PinSM\nFootprintName,Tmin,Tmax,Lmin,Lmax,Wmin,Wmax,Amax,DensityLevel,PackageType,PositivePin\n";
  const std::string MELF =
      "MELF Component\nFootprintName,Tmin,Tmax,Lmin,Lmax,Wmin,Wmax,DensityLevel,PackageType,Cathode\n";
  const std::string LCC =
      "LCC\nFootprintName,Emin,Emax,Dmin,Dmax,Bmin,Bmax,Lmin,Lmax,L1min,L1max,A2max,Amax,NEref,NDref,Pitch,"
      "DensityLevel,Pin1\n";
  const std::string Standoff = "Warning: Stored value \"A1min\" (the 3D body's standoff, on no page): ";
  const TCase Cases[] = {
      {"CQFP formed leads unticked, a stored span upside down: the span follows the body",
       {{"CQFP Footprint Data", "CalculateDfandLf", false},
        {"CQFP Package Data", "Dfmin", 40.0},
        {"CQFP Package Data", "Dfmax", 35.0}},
       CQFP + ",0.12,0.25,28.21,28.71,3.1,0.25,148,0.635,N,S\n",
       {"CQFP64P3375X3375X310-148N"},
       {},
       {}},
      {"CQFP formed leads unticked on a 148-pin part: a 10 mm body keeps its own span",
       {{"CQFP Footprint Data", "CalculateDfandLf", false},
        {"CQFP Package Data", "Dfmin", 33.5},
        {"CQFP Package Data", "Dfmax", 34.0}},
       CQFP + ",0.12,0.25,10.0,10.3,2.5,0.1,64,0.635,N,S\n",
       {"CQFP64P1491X1491X250-64N"},
       {},
       {}},
      {"PLCC other formulas with the D2 of a PLCC-20: a PLCC-44 takes the IPC formulas",
       {{"PLCC Footprint Data", "CalculateUsingIPCFormula", false},
        {"PLCC Package Data", "D2min", 7.87},
        {"PLCC Package Data", "D2max", 7.87}},
       PLCC + ",0.33,0.53,1.5,2.0,17.4,17.65,16.51,16.66,4.57,0.51,44,1.27,M,S\n",
       {"PLCC127P1752X1752X457-44M"},
       {},
       {}},
      {"SOT89 standoff above the height",
       {{"SOT89 Package Data", "A1min", 3.0}},
       SOT89 + SOT89Row + "1.6,1.5,N,False\n",
       {"SOT89-150P409X160-3N"},
       {"Input file: " + Standoff + "3mm is not below the package's height 1.6mm; the default 0mm is used for 1 row"},
       {0.0}},
      {"SOT89 standoff taken where it stands below the row's height, each row on its own, said once",
       {{"SOT89 Package Data", "A1min", 1.0}},
       SOT89 + "SOT89A" + SOT89Row + "1.6,1.5,N,False\nSOT89B" + SOT89Row + "0.8,1.5,N,False\nSOT89C" + SOT89Row +
           "1.6,1.5,N,False\nSOT89D" + SOT89Row + "0.7,1.5,N,False\nSOT89E" + SOT89Row + "0.8,1.5,N,False\n",
       {"SOT89A", "SOT89B", "SOT89C", "SOT89D", "SOT89E"},
       {"Input file: " + Standoff +
        "1mm is not below the package's heights 0.8mm and 0.7mm; the default 0mm is used for 3 rows"},
       {1.0, 0.0, 1.0, 0.0, 0.0}},
      {"SOT89 lead count", {{"SOT89 Package Data", "Nref", int32_t{4}}}, SOT89 + SOT89Row + "1.6,1.5,N,False\n",
       {"SOT89-150P409X160-3N"},
       {"Input file: Warning: Stored value \"Nref\" (the number of leads, on no page): 4 is above 3; the default 3 "
        "is used for 1 row"},
       {}},
      {"LCC standoff above the overall height",
       {{"LCC Package Data", "A2min", 4.0}},
       LCC + ",8.69,9.09,8.69,9.09,0.56,1.04,1.15,1.39,1.96,2.36,2.23,2.54,5,5,1.27,N,C1\n",
       {"LCC127P889X889X254-20N"},
       {"Input file: Warning: Stored value \"A2min\" (the 3D body's standoff, on no page): 4mm is not below the "
        "package's height 2.54mm; the default 0mm is used for 1 row"},
       {0.0}},
      {"CHIP standoff below 0",
       {{"Chip2PinSM Package Data", "Amin", -1.0}},
       Chip + ",0.25,0.75,3.0,3.4,1.4,1.8,0.7,L,R,\n",
       {"RESC3216X07L"},
       {"Input file: Warning: Stored value \"Amin\" (the 3D body's standoff, on no page): -1mm is below 0; the "
        "default 0mm is used for 1 row"},
       {0.0}},
      {"MELF standoff above its diameter",
       {{"MELF Component Package Data", "A1min", 2.0}},
       MELF + ",0.41,0.55,3.3,3.7,1.6,1.7,N,D,1\n",
       {"DIOMELF3516N"},
       {"Input file: " + Standoff + "2mm is not below the package's height 1.7mm; the default 0mm is used for 1 row"},
       {0.0}},
  };
  int n = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const fs::path In = Dir / ("case" + std::to_string(++n) + ".csv");
    std::ofstream(In, std::ios::binary) << C.List;
    std::vector<std::string> Sections;
    for (const TStored& S : C.Stored) {
      Write(S.Section, S.Key, S.Value);
      Sections.push_back(S.Section);
    }
    TBatchOptions O;
    O.Files = {In.string()};
    O.OutputFolder = (Dir / ("out" + std::to_string(n))).string() + "/";
    O.ReportEnabled = false;
    TBatchManager M(O);
    M.ReadInputFiles();
    M.GenerateAll();
    std::vector<std::string> Said;
    if (auto It = M.Report.InputFiles.find(In.string()); It != M.Report.InputFiles.end())
      for (const auto& [Label, D] : It->second.Details)
        for (const std::string& T : D.Texts) Said.push_back(Label + ": " + T);
    EXPECT_EQ(Said, C.Said);
    std::vector<std::string> Built;
    std::vector<double> Standoffs;
    for (const std::string& Lib : M.Result.Libraries) {
      const nlohmann::json Saved = Load(Lib);
      for (const auto& Component : Saved["components"]) {
        Built.push_back(Component["name"]);
        for (const auto& P : Component["primitives"])
          if (P["kind"] == "body") {
            const double Standoff = P["standoffHeight"].get<double>() * 0.0254 / 10000;
            EXPECT_LT(P["standoffHeight"].get<double>(), P["overallHeight"].get<double>()) << Component["name"];
            Standoffs.push_back(std::round(Standoff * 1000) / 1000);
          }
      }
    }
    EXPECT_EQ(Built, C.Built);
    if (!C.Standoffs.empty()) {
      EXPECT_EQ(Standoffs, C.Standoffs);
    }
    // The run leaves the family's values of its last row stored: the next case starts afresh.
    for (const std::string& S : Sections) {
      Store().EraseSection("Patternsmith", S);
      Store().EraseSection("Patternsmith", S.substr(0, S.rfind(" Package Data")) + " Footprint Data");
    }
  }
}


// A stored value that a row takes and that the batch refuses, or whose text it can't read, is
// said once in a run, under the list of the first row that took the default, with how many rows
// took it: every such value of every family, over the family's example list, and over the list
// given twice (two lists, still one warning).
TEST_F(StoredValues, AStoredValueTheRowsCantUseIsSaidOnceInARunWithItsRows) {
  struct TList {
    const char* Prefix;
    const char* File;
    int Rows;  // the rows of the example list
  };
  const TList Lists[] = {{"Chip2PinSM", "Chip2PinSM.csv", 4},
                         {"LCC", "LCC.csv", 3},
                         {"MELF Component", "MELFComponent.csv", 3},
                         {"Molded Component", "MoldedComponent.csv", 3},
                         {"Precision Wire Wound", "PrecisionWireWound.csv", 3},
                         {"SOT89", "SOT89.csv", 3},
                         {"BGA", "BGA.csv", 3}};
  struct TRun {
    size_t Warnings = 0;
    // Every message that names a stored value: its file, its label and its text.
    std::vector<std::tuple<std::string, std::string, std::string>> Said;
  };
  int n = 0;
  auto Run = [&](const std::vector<fs::path>& Files) {
    TBatchOptions O;
    for (const fs::path& F : Files) O.Files.push_back(F.string());
    O.OutputFolder = (Dir / ("once" + std::to_string(++n))).string() + "/";
    O.ReportEnabled = false;
    TBatchManager M(O);
    M.ReadInputFiles();
    M.GenerateAll();
    TRun R;
    R.Warnings = static_cast<size_t>(M.Result.Warnings);
    for (const auto& [File, Detail] : M.Report.InputFiles)
      for (const auto& [Label, D] : Detail.Details)
        for (const std::string& T : D.Texts)
          if (T.find("Stored value") != std::string::npos) R.Said.emplace_back(File, Label, T);
    return R;
  };
  size_t Checked = 0;
  for (const TList& L : Lists) {
    const fs::path Example = fs::path(PS_SOURCE_DIR) / "examples" / L.File;
    const fs::path First = Dir / ("a " + std::string(L.File)), Second = Dir / ("b " + std::string(L.File));
    fs::copy_file(Example, First, fs::copy_options::overwrite_existing);
    fs::copy_file(Example, Second, fs::copy_options::overwrite_existing);
    const TRun Base = Run({First});
    ASSERT_TRUE(Base.Said.empty());
    const TRun BaseTwice = Run({First, Second});
    // A run stores the values of its last row: each case starts from an empty store.
    Store().EraseSection("Patternsmith", PackageDataSection(L.Prefix));
    Store().EraseSection("Patternsmith", FootprintDataSection(L.Prefix));
    for (const TTaken& T : Taken) {
      if (std::string(T.Prefix) != L.Prefix) continue;
      const std::string Section =
          T.Footprint ? FootprintDataSection(T.Prefix) : PackageDataSection(T.Prefix);
      const bool Count = std::string(T.Key) == "Nref";
      const std::pair<std::string, std::string> Stored[] = {
          {"-1", Count ? "-1 is below 3" : "-1mm is below 0"},
          {"abc", "the stored text \"abc\" can't be read"},
          {"1,5", "the stored text \"1,5\" can't be read"},
          {Count ? "99999999999" : "1e400",
           Count ? "the stored text \"99999999999\" can't be read" : "the stored text \"1e400\" can't be read"}};
      for (const auto& [Text, Words] : Stored) {
        SCOPED_TRACE(std::string(L.File) + ": " + T.Key + "=" + Text);
        Store().WriteString("Patternsmith", Section, T.Key, Text);
        const std::string Said = "Warning: Stored value " + std::string(T.Name) + ": " + Words + "; the default " +
                                 T.Default + " is used for ";
        const TRun Once = Run({First});
        EXPECT_EQ(Once.Warnings, Base.Warnings + 1);
        ASSERT_EQ(Once.Said.size(), 1u);
        EXPECT_EQ(std::get<0>(Once.Said[0]), First.string());
        EXPECT_EQ(std::get<1>(Once.Said[0]), "Input file");
        EXPECT_EQ(std::get<2>(Once.Said[0]), Said + std::to_string(L.Rows) + " rows");
        // The run stored the default it used: the value again.
        Store().WriteString("Patternsmith", Section, T.Key, Text);
        const TRun Twice = Run({First, Second});
        EXPECT_EQ(Twice.Warnings, BaseTwice.Warnings + 1);
        ASSERT_EQ(Twice.Said.size(), 1u);
        EXPECT_EQ(std::get<0>(Twice.Said[0]), First.string());
        EXPECT_EQ(std::get<2>(Twice.Said[0]), Said + std::to_string(2 * L.Rows) + " rows in 2 lists");
        Store().EraseSection("Patternsmith", PackageDataSection(T.Prefix));
        Store().EraseSection("Patternsmith", FootprintDataSection(T.Prefix));
        ++Checked;
      }
    }
  }
  // Every value of the table of stored values the rows take, four ways each.
  EXPECT_EQ(Checked, 4 * std::size(Taken));
}

// A minimum or a maximum no part has is refused alone: the row's error names it once, and not as
// a minimum above its maximum as well. Every pair of columns of every example list, a minimum of
// 5000 below its maximum and a maximum of -1 below its minimum.
TEST_F(StoredValues, ARangeEndRefusedAloneIsNamedAlone) {
  auto Occurrences = [](const std::string& Text, const std::string& Part) {
    size_t Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++Count;
    return Count;
  };
  size_t Pairs = 0;
  for (const TExample& X : Examples()) {
    SCOPED_TRACE(X.Type);
    const TPackage& Row = X.Rows.front();
    for (const auto& [Field, Text] : Row.Fields) {
      if (Field.size() <= 3 || Field.compare(Field.size() - 3, 3, "min") != 0) continue;
      const std::string Max = Field.substr(0, Field.size() - 3) + "max";
      const auto It = Row.Fields.find(Max);
      // A range the row gives (optional columns may be left empty).
      if (It == Row.Fields.end() || Text.empty() || It->second.empty()) continue;
      ++Pairs;
      const std::pair<std::string, std::string> Ends[] = {{"5000", It->second}, {Text, "-1"}};
      for (const auto& [Lo, Hi] : Ends) {
        SCOPED_TRACE(Field + " " + Lo + ", " + Max + " " + Hi);
        TPackage P = Row;
        P.Fields[Field] = Lo;
        P.Fields[Max] = Hi;
        TMessageManager M;
        auto C = CreateGeneratorController(M, X.Type);
        ASSERT_TRUE(C);
        C->Generator->SaveOnDestroy = false;
        EXPECT_FALSE(C->ReadPackage(M, P) && C->CheckPlausible(M));
        std::string Said;
        for (const auto& I : M.Items) Said += I.Text + "\n";
        const std::string Alone = Lo == "5000" ? Field + " 5000 (above 1000mm)" : Max + " -1";
        EXPECT_EQ(Occurrences(Said, Alone), 1u) << Said;
        EXPECT_EQ(Occurrences(Said, " above " + Max), 0u) << Said;
        EXPECT_EQ(Occurrences(Said, Field), Lo == "5000" ? 1u : 0u) << Said;
      }
    }
  }
  EXPECT_GT(Pairs, 60u);
}

// The stored values a warning names by their keys are on none of their family's pages (one a
// page showed would go by its caption there).
TEST_F(StoredValues, StoredValuesTheBatchTakesAreOnNoPage) {
  size_t Checked = 0;
  for (const TExample& X : Examples()) {
    SCOPED_TRACE(X.Type);
    TMessageManager M;
    auto C = CreateGeneratorController(M, X.Type);
    ASSERT_TRUE(C);
    C->Generator->SaveOnDestroy = false;
    const std::vector<TStoredValueRule> Rules = C->Generator->HiddenStoredValues();
    if (Rules.empty()) continue;
    C->Generator->CreatePages();
    std::vector<const TFamilyPage*> Pages;
    for (int32_t i = 0; i < C->Generator->GetPageCount(); ++i) {
      TFrameInfo Info;
      C->Generator->GetPageInfo(i, Info);
      if (const auto* P = dynamic_cast<const TFamilyPage*>(Info.Frame)) Pages.push_back(P);
    }
    ASSERT_GT(Pages.size(), 2u);
    for (const TStoredValueRule& R : Rules) {
      for (const TFamilyPage* P : Pages) EXPECT_EQ(P->CaptionOfField(nullptr, R.Key), "") << R.Key;
      ++Checked;
    }
  }
  // Every value of the table above.
  EXPECT_EQ(Checked, std::size(Taken));
}

}  // namespace
