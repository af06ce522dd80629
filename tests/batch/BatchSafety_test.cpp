// A batch run that meets odd files, held libraries and failing writes: one library that fails
// is a fatal error of that library with its reason in words, the others are written, the
// report is written, and nothing hangs.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BatchHost.h"
#include "BatchManager.h"
#include "Commands.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"
#include "../support/ReachableTemp.h"

namespace fs = std::filesystem;

namespace {

const char* const kHeader =
    "FootprintName,CorvaneCode,ManufPkgCode,PCBLibrary,Manufacturer,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,"
    "A1min,PinCount,DensityLevel,AbsentPins,ThermalPadExists";
const char* const kValues = "5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,8,N,,False";

std::string Row(const std::string& Name, const std::string& Library, const std::string& Values = kValues) {
  return Name + ",C-" + Name + ",M-" + Name + "," + Library + ",Acme," + Values + "\n";
}

std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

std::vector<std::string> ComponentNames(const fs::path& Library) {
  auto J = nlohmann::json::parse(ReadAll(Library));
  std::vector<std::string> R;
  for (const auto& C : J["components"]) R.push_back(C["name"]);
  return R;
}

// Stops the test program if a step waits for ever (a FIFO opened for reading).
struct TDeadline {
  explicit TDeadline(unsigned Seconds) { alarm(Seconds); }
  ~TDeadline() { alarm(0); }
};

class BatchSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several runs become the ordinary user, who must reach the folder.
    const std::string T = testsupport::MakeReachableTempDir("ps-safety-");
    ASSERT_FALSE(T.empty()) << "no temporary folder the ordinary user can reach";
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    HostPtr->SetTestMode(true);
    SetClient(HostPtr->Client());
    Out = (Dir / "out").string() + "/";
    fs::create_directories(Out);
  }
  void TearDown() override {
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, Ec);
    for (auto It = fs::recursive_directory_iterator(Dir, Ec); !Ec && It != fs::recursive_directory_iterator();
         It.increment(Ec))
      if (It->is_directory(Ec)) fs::permissions(It->path(), fs::perms::owner_all, fs::perm_options::add, Ec);
    fs::remove_all(Dir, Ec);
  }
  std::string Write(const std::string& Name, const std::string& Text) {
    fs::path P = Dir / "in" / Name;
    fs::create_directories(P.parent_path());
    std::ofstream(P, std::ios::binary) << Text;
    return P.string();
  }
  std::string Soic(const std::string& Name, const std::string& Rows) {
    return Write(Name, "SOIC\n" + std::string(kHeader) + "\n" + Rows);
  }
  TBatchResult Run(std::vector<std::string> Files, TNamingMethod Method = eNamingMethod_LibName_CorvaneCode,
                   bool ConfirmDeletion = false) {
    TBatchOptions O;
    O.Files = std::move(Files);
    O.OutputFolder = Out;
    O.NamingMethod = Method;
    O.OpenReport = false;
    O.ConfirmDeletion = ConfirmDeletion;
    return RunBatch(O);
  }
  // Every fatal error text in the written report.
  static std::vector<std::string> FatalErrors(const TBatchResult& R) {
    std::vector<std::string> Texts;
    std::string Xml = ReadAll(R.ReportFile);
    for (size_t P = 0; (P = Xml.find("Fatal Error: ", P)) != std::string::npos; ++P)
      Texts.push_back(Xml.substr(P, Xml.find('<', P) - P));
    return Texts;
  }

  fs::path Dir;
  std::string Out;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

// Runs Body in a child process (after Prepare there, for example to drop privileges or limit
// file sizes) and expects it to end normally with status 0 within the deadline.
template <class F>
void InChild(F Body) {
  std::fflush(nullptr);
  pid_t Pid = fork();
  ASSERT_GE(Pid, 0);
  if (Pid == 0) {
    alarm(60);
    _exit(Body());
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Pid, &Status, 0), Pid);
  ASSERT_TRUE(WIFEXITED(Status)) << "signal " << (WIFSIGNALED(Status) ? WTERMSIG(Status) : 0);
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "failed check number " << WEXITSTATUS(Status);
}

// The library Bad fails for a reason of its own; Good is still written, the report is written
// and holds one fatal error for Bad, in words.
TEST_F(BatchSafety, OneLibraryThatFailsNeverStopsTheRun) {
  TDeadline Deadline(60);
  pid_t Live = fork();
  if (Live == 0) {
    pause();
    _exit(0);
  }
  struct Case {
    const char* What;
    std::function<void()> Prepare;  // makes out/Bad.PcbLib fail
    bool Append;                    // the existing library is kept and added to
    const char* Reason;             // a piece of the fatal error's text
  } Cases[] = {
      {"unreadable existing library", [&] { std::ofstream(Out + "Bad.PcbLib") << "not a library"; }, true,
       "could not be opened: "},
      {"locked by a live process",
       [&] {
         std::ofstream(Out + "Bad.PcbLib") << "not a library";
         std::ofstream(Out + "~$Bad.PcbLib_loc") << "ComputerName=" << GetComputerNameStr()
                                                 << "\nUserName=someone\nProcessID=" << Live << "\n";
       },
       false, "is locked by someone on "},
      {"a FIFO at the library's path", [&] { ASSERT_EQ(mkfifo((Out + "Bad.PcbLib").c_str(), 0644), 0); }, false,
       "not a regular file"},
      // Read-only protects a library from the superuser too.
      {"a read-only library",
       [&] {
         std::ofstream(Out + "Bad.PcbLib") << "not a library";
         ASSERT_EQ(chmod((Out + "Bad.PcbLib").c_str(), 0444), 0);
       },
       false, "was not written: it is read-only (mode 0444), and it is left as it is"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Out);
    fs::create_directories(Out);
    C.Prepare();
    const std::string Before = fs::is_regular_file(Out + "Bad.PcbLib") ? ReadAll(Out + "Bad.PcbLib") : "";
    auto F = Soic("list.csv", Row("A", "Bad") + Row("B", "Good"));
    TBatchResult R = Run({F}, eNamingMethod_LibName_CorvaneCode, C.Append);
    EXPECT_EQ(R.Libraries, (std::vector<std::string>{Out + "Good.PcbLib"}));
    EXPECT_EQ(ComponentNames(Out + "Good.PcbLib"), (std::vector<std::string>{"C-B"}));
    ASSERT_FALSE(R.ReportFile.empty());
    EXPECT_EQ(R.FatalErrors, 1);
    auto Texts = FatalErrors(R);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].rfind("Fatal Error: The library \"" + Out + "Bad.PcbLib\" was not written: ", 0), 0u)
        << Texts[0];
    EXPECT_NE(Texts[0].find(C.Reason), std::string::npos) << Texts[0];
    EXPECT_EQ(Texts[0].find("status $"), std::string::npos) << Texts[0];
    // What was there before is still there.
    if (!Before.empty()) { EXPECT_EQ(ReadAll(Out + "Bad.PcbLib"), Before); }
  }
  kill(Live, SIGKILL);
  waitpid(Live, nullptr, 0);
}

// Writes that fail: a full disk (a file size limit stands in for it) and a folder the run may
// not write in. Each in a child process, so that the limit or the other user stays there.
TEST_F(BatchSafety, FailingWritesAreAFatalErrorOfThatLibrary) {
  std::string Big, More;
  for (int i = 0; i < 120; ++i) Big += Row("BIG" + std::to_string(i), "Big");
  for (int i = 0; i < 30; ++i) More += Row("MORE" + std::to_string(i), "Big");
  auto F = Soic("list.csv", Big + Row("S", "Small"));
  auto M = Soic("more.csv", More);
  // Full disk: the large library can't be written, mid-run or at its save; the small one and
  // the report can. The large one's rows are not each an error: one fatal error under each
  // list that fed it says why and how many of that list's rows it lost.
  for (long Limit : {64 * 1024L, 256 * 1024L}) {
    SCOPED_TRACE(Limit);
    fs::remove_all(Out);
    fs::create_directories(Out);
    InChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      rlimit L{static_cast<rlim_t>(Limit), static_cast<rlim_t>(Limit)};
      if (setrlimit(RLIMIT_FSIZE, &L) != 0) return 1;
      TBatchResult R = Run({F, M});
      if (R.Libraries != std::vector<std::string>{Out + "Small.PcbLib"} || R.Footprints != 1) return 2;
      if (R.ReportFile.empty() || R.FatalErrors != 2 || R.Errors != 0 || R.Warnings != 0) {
        std::fprintf(stderr, "%d fatal errors, %d errors, %d warnings\n", R.FatalErrors, R.Errors, R.Warnings);
        return 3;
      }
      auto Texts = FatalErrors(R);
      std::sort(Texts.begin(), Texts.end());
      const std::string Lead = "Fatal Error: The library \"" + Out + "Big.PcbLib\" was not written: ";
      auto Says = [&](size_t k, const std::string& Rows) {
        return Texts[k].rfind(Lead, 0) == 0 &&
               Texts[k].find("File too large; the " + Rows + " rows of this list meant for it are lost") !=
                   std::string::npos;
      };
      if (Texts.size() != 2 || !Says(0, "120") || !Says(1, "30")) {
        for (const auto& T : Texts) std::fprintf(stderr, "%s\n", T.c_str());
        return 4;
      }
      if (fs::exists(Out + "Big.PcbLib")) return 5;
      for (const auto& E : fs::directory_iterator(Out))
        if (E.path().filename().string()[0] == '.') return 6;  // no temporary file left
      return 0;
    });
  }
  // Read-only folder: the superuser writes anywhere, so the run is made by another user.
  fs::remove_all(Out);
  fs::create_directories(Out + "ro");
  fs::permissions(Dir, fs::perms::all);
  fs::permissions(Dir / "in", fs::perms::all);
  fs::permissions(Out, fs::perms::all);
  fs::permissions(Out + "ro", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  auto G = Soic("ro.csv", Row("A", "ro/Locked") + Row("B", "Open"));
  fs::permissions(G, fs::perms::all);
  InChild([&] {
    if (geteuid() == 0) {
      struct passwd* Nobody = getpwnam("nobody");
      if (!Nobody || setgid(Nobody->pw_gid) != 0 || setuid(Nobody->pw_uid) != 0) return 1;
    } else {
      fs::permissions(Out + "ro", fs::perms::owner_read | fs::perms::owner_exec);
    }
    TBatchResult R = Run({G});
    if (R.Libraries != std::vector<std::string>{Out + "Open.PcbLib"}) return 2;
    if (R.ReportFile.empty() || R.FatalErrors != 1) return 3;
    auto Texts = FatalErrors(R);
    if (Texts.size() != 1 || Texts[0].find("Locked.PcbLib\" was not written: ") == std::string::npos ||
        Texts[0].find("Permission denied") == std::string::npos) {
      std::fprintf(stderr, "%s\n", Texts.empty() ? "(none)" : Texts[0].c_str());
      return 4;
    }
    return 0;
  });
}

// Takes on the ordinary user 65534 (root writes other users' files and ignores file modes).
bool BecomeOrdinaryUser() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0;
}

// Libraries the user protected, replaced or added to by an ordinary user: a read-only one of
// the user's own, one of another user (writable by its owner only, or by nobody). Each is left
// as it was and is its library's fatal error in words; only footprints on the disk count.
TEST_F(BatchSafety, ProtectedLibrariesAreLeftAsTheyAre) {
  const bool Root = geteuid() == 0;
  struct Case {
    const char* What;
    mode_t Mode;
    bool OtherUser;  // owned by root, not by the user running
    bool Append;     // the run adds to the existing library instead of replacing it
    const char* Reason;
  } Cases[] = {
      {"own read-only, replaced", 0444, false, false, "it is read-only (mode 0444)"},
      {"own read-only, added to", 0444, false, true, "it is read-only (mode 0444)"},
      {"another user's", 0644, true, false, "this user may not write it (mode 0644, owner 0)"},
      {"another user's unreadable", 0000, true, false, "it is read-only (mode 0000)"},
  };
  const std::string Old = R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})";
  auto F = Soic("list.csv", Row("A", "Bad") + Row("B", "Bad") + Row("C", "Good"));
  fs::permissions(Dir, fs::perms::all);
  fs::permissions(Dir / "in", fs::perms::all);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.OtherUser && !Root) continue;
    fs::remove_all(Out);
    fs::create_directories(Out);
    fs::permissions(Out, fs::perms::all);
    const std::string Bad = Out + "Bad.PcbLib";
    std::ofstream(Bad) << Old;
    if (Root && !C.OtherUser) { ASSERT_EQ(chown(Bad.c_str(), 65534, 65534), 0); }
    ASSERT_EQ(chmod(Bad.c_str(), C.Mode), 0);
    struct stat Before {};
    ASSERT_EQ(stat(Bad.c_str(), &Before), 0);
    InChild([&] {
      if (!BecomeOrdinaryUser()) return 1;
      TBatchResult R = Run({F}, eNamingMethod_LibName_CorvaneCode, C.Append);
      if (R.Libraries != std::vector<std::string>{Out + "Good.PcbLib"} || R.Footprints != 1 ||
          R.SavedLibraries != R.Libraries)
        return 2;
      auto Texts = FatalErrors(R);
      if (R.FatalErrors != 1 || Texts.size() != 1 ||
          Texts[0] != "Fatal Error: The library \"" + Bad + "\" was not written: " + C.Reason +
                          ", and it is left as it is") {
        std::fprintf(stderr, "%s\n", Texts.empty() ? "(none)" : Texts[0].c_str());
        return 3;
      }
      return 0;
    });
    struct stat After {};
    ASSERT_EQ(stat(Bad.c_str(), &After), 0);
    EXPECT_EQ(After.st_ino, Before.st_ino);
    EXPECT_EQ(After.st_uid, Before.st_uid);
    EXPECT_EQ(After.st_mode, Before.st_mode);
    EXPECT_EQ(ReadAll(Bad), Old);
    for (const auto& E : fs::directory_iterator(Out)) EXPECT_NE(E.path().filename().string()[0], '.') << E.path();
  }
}

// A library the host holds open: one that can't be saved gets nothing built into it; one
// whose save fails on the way (a full disk, here a file-size limit) is its fatal error with
// the reason, counts no footprint, and the host does not try it again when the command ends.
TEST_F(BatchSafety, AnOpenLibraryIsCountedOnlyOnceSaved) {
  std::string Rows;
  for (int i = 0; i < 120; ++i) Rows += Row("R" + std::to_string(i), "unused");
  auto F = Soic("list.csv", Rows);
  fs::permissions(Dir, fs::perms::all);
  fs::permissions(Dir / "in", fs::perms::all);
  fs::permissions(Out, fs::perms::all);
  const std::string Lib = Out + "Open.PcbLib";
  std::ofstream(Lib) << R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})";
  if (geteuid() == 0) { ASSERT_EQ(chown(Lib.c_str(), 65534, 65534), 0); }
  // Opened by the process that runs the batch: the lock beside it names that process.
  IPtr<IServerDocument> Doc;
  auto Open = [&] {
    return Succeeded(HostPtr->Client()->OpenDocument("PCBLIB", Lib, Doc.put())) && Doc &&
           Succeeded(HostPtr->Client()->ShowDocument(Doc.get()));
  };
  auto Check = [&](const char* Reason) {
    if (!BecomeOrdinaryUser()) return 1;
    if (!Open()) return 8;
    TBatchResult R = Run({F}, eNamingMethod_CurrentPcbLib_FootprintName);
    if (R.Footprints != 0 || !R.Libraries.empty() || R.FatalErrors != 1) return 2;
    auto Texts = FatalErrors(R);
    if (Texts.size() != 1 || Texts[0].rfind("Fatal Error: The library \"" + Lib + "\" was not written: ", 0) != 0 ||
        Texts[0].find(Reason) == std::string::npos || Texts[0].find("Cannot save") != std::string::npos ||
        Texts[0].find("could not be saved") != std::string::npos) {
      std::fprintf(stderr, "%s\n", Texts.empty() ? "(none)" : Texts[0].c_str());
      return 3;
    }
    std::vector<std::string> Saved;
    std::vector<std::pair<std::string, std::string>> NotSaved;
    HostPtr->SaveChangedLibraries(Saved, NotSaved);
    if (!Saved.empty() || !NotSaved.empty()) return 4;
    return 0;
  };
  ASSERT_EQ(chmod(Lib.c_str(), 0444), 0);
  InChild([&] {
    if (int Failed = Check("it is read-only (mode 0444)")) return Failed;
    int32_t Modified = 1;
    return Succeeded(Doc->GetModified(&Modified)) && Modified == 0 ? 0 : 5;
  });
  ASSERT_EQ(chmod(Lib.c_str(), 0644), 0);
  InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit L{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &L) != 0) return 6;
    if (int Failed = Check("File too large")) return Failed;
    for (const auto& E : fs::directory_iterator(Out))
      if (E.path().filename().string().rfind(".ps-", 0) == 0) return 7;
    return 0;
  });
  // Without either the library is saved through the host, which says so when the command ends.
  ASSERT_TRUE(Open());
  TBatchResult R = Run({F}, eNamingMethod_CurrentPcbLib_FootprintName);
  EXPECT_EQ(R.Footprints, 120);
  EXPECT_EQ(R.Libraries, (std::vector<std::string>{Lib}));
  EXPECT_EQ(ComponentNames(Lib).size(), 120u);
  std::vector<std::string> Saved;
  std::vector<std::pair<std::string, std::string>> NotSaved;
  HostPtr->SaveChangedLibraries(Saved, NotSaved);
  EXPECT_EQ(Saved, (std::vector<std::string>{Lib}));
  EXPECT_TRUE(NotSaved.empty());
}

// When the report can't be written, the fatal errors it would have told go to standard error,
// each with its input file.
TEST_F(BatchSafety, AReportThatCantBeWrittenLeavesTheFatalErrorsOnStandardError) {
  fs::create_directories(Out + "Bad.PcbLib");
  auto F = Soic("list.csv", Row("A", "Bad") + Row("B", "Good"));
  TBatchOptions O;
  O.Files = {F};
  O.OutputFolder = Out;
  O.NamingMethod = eNamingMethod_LibName_CorvaneCode;
  O.OpenReport = false;
  TBatchManager Manager(O);
  Manager.ReadInputFiles();
  Manager.GenerateAll();
  testing::internal::CaptureStderr();
  Manager.ReportFailed("there is no room left on the disk");
  const std::string Err = testing::internal::GetCapturedStderr();
  EXPECT_NE(Err.find("Fatal Error: The library \"" + Out +
                     "Bad.PcbLib\" was not written: something that is not a regular file is in its place"),
            std::string::npos)
      << Err;
  EXPECT_NE(Err.find(F), std::string::npos) << Err;
  EXPECT_NE(Err.find("The batch report was not written: there is no room left on the disk"), std::string::npos) << Err;
  EXPECT_EQ(Manager.Result.FatalErrors, 2);
}

// Without a report (switched off, or not written) a run still says why it failed: every fatal
// error on standard error with its file, and the first errors, with the count of the rest; a
// run whose report was written says nothing there.
TEST_F(BatchSafety, WithoutAReportTheProblemsGoToStandardError) {
  fs::create_directories(Out + "Bad.PcbLib");
  const std::string Bad = "5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,eight,N,,False";
  std::string Rows = Row("A", "Bad") + Row("B", "Good");
  for (int i = 0; i < 60; ++i) Rows += Row("E" + std::to_string(i), "Good", Bad);
  const std::string F = Soic("list.csv", Rows);
  enum TReport { Off, NotWritten, Written };
  for (TReport Report : {Off, NotWritten, Written}) {
    SCOPED_TRACE(Report);
    TBatchOptions O;
    O.Files = {F};
    O.OutputFolder = Out;
    O.NamingMethod = eNamingMethod_LibName_CorvaneCode;
    O.OpenReport = false;
    O.ReportEnabled = Report != Off;
    TBatchManager Manager(O);
    Manager.ReadInputFiles();
    Manager.GenerateAll();
    testing::internal::CaptureStderr();
    if (Report == NotWritten)
      Manager.ReportFailed("there is no room left on the disk");
    else
      Manager.WriteReport();
    const std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Manager.Result.Errors, 60);
    if (Report == Written) {
      EXPECT_FALSE(Manager.Result.ReportFile.empty());
      EXPECT_EQ(Err, "");
      continue;
    }
    std::vector<std::string> Lines;
    std::istringstream In(Err);
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    ASSERT_EQ(Lines.size(), Report == Off ? 52u : 53u) << Err;
    EXPECT_EQ(Lines[0], "Fatal Error: The library \"" + Out +
                            "Bad.PcbLib\" was not written: something that is not a regular file is in its place "
                            "(\"" + F + "\", Input file)");
    EXPECT_EQ(Lines[1].rfind("Error: ", 0), 0u) << Lines[1];
    EXPECT_NE(Lines[1].find("\"eight\""), std::string::npos) << Lines[1];
    EXPECT_NE(Lines[1].find("(\"" + F + "\", Package #   3)"), std::string::npos) << Lines[1];
    EXPECT_NE(Lines[50].find("Package #  52)"), std::string::npos) << Lines[50];
    EXPECT_EQ(Lines[51], "Error: 10 more, not shown one by one");
    if (Report == NotWritten) {
      EXPECT_EQ(Lines[52], "The batch report was not written: there is no room left on the disk");
    }
  }
}

// Fatal errors are listed whatever came before them: a library that can't be written after the
// listing limits were reached (by its own list, or by all lists) is said with its reason in the
// report and, without one, on standard error.
TEST_F(BatchSafety, FatalErrorsBeyondTheListingLimitsAreSaidInFull) {
  fs::create_directories(Out + "Bad.PcbLib");
  const std::string F = Soic("list.csv", Row("A", "Bad") + Row("B", "Good"));
  const std::string Fatal = "Fatal Error: The library \"" + Out +
                            "Bad.PcbLib\" was not written: something that is not a regular file is in its place";
  const struct {
    const char* What;
    std::string FilledFile;  // the list whose warnings reach a limit first
    int64_t Warnings;
  } Cases[] = {
      {"the list's own limit", F, kReportMessagesPerFile},
      {"the limit of all lists", (Dir / "in" / "other.csv").string(), kReportMessagesInAll},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TBatchOptions O;
    O.Files = {F};
    O.OutputFolder = Out;
    O.NamingMethod = eNamingMethod_LibName_CorvaneCode;
    O.OpenReport = false;
    O.ReportEnabled = false;
    TBatchManager Manager(O);
    Manager.ReadInputFiles();
    Manager.Report.AddFileCounts(C.FilledFile, 0, static_cast<int32_t>(C.Warnings), 0);
    for (int64_t i = 0; i < C.Warnings; ++i)
      Manager.Report.AddDetail(C.FilledFile, PackageLabel(static_cast<int32_t>(i + 1)), eWarning_NameConflict,
                               "Warning: filler");
    Manager.GenerateAll();
    EXPECT_EQ(Manager.Result.FatalErrors, 1);
    const TInputFileDetail& Detail = Manager.Report.InputFiles.at(F);
    EXPECT_EQ(Detail.NotListed[eError_Fatal], 0);
    // Without a report: on standard error with its reason.
    testing::internal::CaptureStderr();
    Manager.WriteReport();
    const std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Err.rfind(Fatal + " (\"" + F + "\", Input file)\n", 0), 0u) << Err;
    EXPECT_EQ(Err.find("more in"), std::string::npos) << Err;
    // In the report, in its file's table.
    Manager.Report.TestModeOverride = 1;
    std::string Written;
    Manager.Report.Generate(Out + "report.html", false, Written);
    const std::string Xml = ReadAll(Written);
    const size_t Table = Xml.find("<title>Errors and Warnings for file \"" + F + "\"</title>");
    ASSERT_NE(Table, std::string::npos);
    EXPECT_NE(Xml.find("<text>" + Fatal + "</text>", Table), std::string::npos);
    fs::remove(Written);
  }
}

// A signal that stops the run in the middle of a library's save takes its temporary file and
// its lock file away. The run stops at a known point (a progress callback that waits for the
// test), and the signal comes from the test as it would from a user.
TEST_F(BatchSafety, AStopSignalTakesAwayTheSaveUnderWay) {
  TDeadline Deadline(120);
  std::string Rows;
  for (int i = 0; i < 20; ++i) Rows += Row("S" + std::to_string(i), "unused");
  auto F = Soic("list.csv", Rows);
  auto Debris = [&] {
    std::vector<std::string> Found;
    for (const auto& E : fs::directory_iterator(Out)) {
      const std::string Name = E.path().filename().string();
      if (Name[0] == '.' || Name.rfind("~$", 0) == 0) Found.push_back(Name);
    }
    return Found;
  };
  for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(Signal));
    fs::remove_all(Out);
    fs::create_directories(Out);
    int Ready[2], Go[2];
    ASSERT_EQ(pipe(Ready), 0);
    ASSERT_EQ(pipe(Go), 0);
    std::fflush(nullptr);
    pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      pcbhost::InstallStopSignalHandlers();
      TBatchOptions O;
      O.Files = {F};
      O.OutputFolder = Out;
      O.NamingMethod = eNamingMethod_InputFile_FootprintName;
      O.OpenReport = false;
      int Calls = 0;
      O.FileProgress = [&](int32_t) {
        if (++Calls != 5) return;
        char C = 1;
        (void)!write(Ready[1], &C, 1);
        (void)!read(Go[0], &C, 1);  // waits here for the signal
      };
      RunBatch(O);
      _exit(0);
    }
    close(Ready[1]);
    close(Go[0]);
    char C = 0;
    ASSERT_EQ(read(Ready[0], &C, 1), 1);
    const std::vector<std::string> During = Debris();
    ASSERT_EQ(kill(Child, Signal), 0);
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    close(Ready[0]);
    close(Go[1]);
    EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal) << Status;
    // The save was under way: its temporary file was there.
    EXPECT_TRUE(std::any_of(During.begin(), During.end(), [](const std::string& N) { return N.rfind(".ps-save-", 0) == 0; }))
        << During.size();
    EXPECT_EQ(Debris(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Out + "list.PcbLib"));
  }
}

// A library name whose final name is legal although a name longer by a temporary suffix
// would not be: written, or refused as that library's own fatal error; the run goes on.
TEST_F(BatchSafety, ALongLibraryNameFailsAloneIfAtAll) {
  const std::string Long(255 - 7, 'L');
  auto F = Soic("list.csv", Row("A", Long) + Row("B", "Good"));
  TBatchResult R = Run({F});
  EXPECT_EQ(ComponentNames(Out + "Good.PcbLib"), (std::vector<std::string>{"C-B"}));
  ASSERT_FALSE(R.ReportFile.empty());
  if (fs::exists(Out + Long + ".PcbLib")) {
    EXPECT_EQ(R.FatalErrors, 0);
  } else {
    auto Texts = FatalErrors(R);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_NE(Texts[0].find(Long + ".PcbLib\" was not written: "), std::string::npos) << Texts[0];
    EXPECT_EQ(Texts[0].find("status $"), std::string::npos) << Texts[0];
  }
}

// A link inside the output folder that points out of it is no way out; each such library is
// refused once, with what the link is, however many rows it was to take.
TEST_F(BatchSafety, LinksOutOfTheOutputFolderAreRefusedOncePerLibrary) {
  fs::create_directories(Dir / "outside");
  fs::create_directory_symlink(Dir / "outside", Out + "link");
  fs::create_symlink(Dir / "outside" / "Victim.PcbLib", Out + "Victim.PcbLib");
  fs::create_directories(Out + "inner");
  fs::create_directory_symlink(Out + "inner", Out + "alias");  // stays inside: allowed
  auto F = Soic("list.csv", Row("A", "link/Lib") + Row("B", "link/deeper/Lib") + Row("C1", "Victim") +
                                Row("C2", "Victim") + Row("C3", "Victim") + Row("D", "alias/Lib"));
  TBatchResult R = Run({F});
  EXPECT_TRUE(fs::is_empty(Dir / "outside"));
  EXPECT_EQ(R.Errors, 0);
  EXPECT_EQ(R.Libraries, (std::vector<std::string>{Out + "alias/Lib.PcbLib"}));
  EXPECT_EQ(ComponentNames(Out + "inner/Lib.PcbLib"), (std::vector<std::string>{"C-D"}));
  auto Texts = FatalErrors(R);
  std::sort(Texts.begin(), Texts.end());
  const std::string Outside = (Dir / "outside" / "Victim.PcbLib").string();
  EXPECT_EQ(Texts, (std::vector<std::string>{
                       "Fatal Error: The library \"" + Out + "Victim.PcbLib\" was not written: it is a link to \"" +
                           Outside + "\", outside the output folder",
                       "Fatal Error: The library \"" + Out +
                           "link/Lib.PcbLib\" was not written: a folder on its way is a link that leads outside "
                           "the output folder",
                       "Fatal Error: The library \"" + Out +
                           "link/deeper/Lib.PcbLib\" was not written: a folder on its way is a link that leads "
                           "outside the output folder",
                   }));
}

// A library path the system can't look up, or whose links go round, is refused with that
// cause in words (a length with the system's limit), never as a link out of the output folder.
// A path too long is said by its length and the limit before the path, quoted by its start.
TEST_F(BatchSafety, ALibraryPathThatCanNotBeLookedUpIsSaidWithItsCause) {
  std::string Deep = Out;
  while (Deep.size() <= PATH_MAX) Deep += std::string(250, 'd') + "/";
  const std::string LongName(NAME_MAX + 45, 'N');
  fs::create_directory_symlink("loop", Out + "loop");
  fs::create_symlink("Self.PcbLib", Out + "Self.PcbLib");
  const struct {
    const char* What;
    std::string Folder;   // the output folder
    std::string Library;  // "PCBLibrary" of the row
    std::string Reason;   // what the fatal error says after "was not written: "
  } Cases[] = {
      {"an output folder longer than a path may be", Deep, "Lib",
       "its path is " + std::to_string(Deep.size() + 10) + " bytes long, more than the " +
           std::to_string(PATH_MAX - 1) + " a path may have: \"" + (Deep + "Lib.PcbLib").substr(0, 200) + "...\" (" +
           std::to_string(Deep.size() + 10) + " characters)"},
      {"a folder name longer than a name may be", Out, LongName + "/Lib",
       "a name on its path is " + std::to_string(LongName.size()) + " bytes long, more than the " +
           std::to_string(NAME_MAX) + " a name may have: \"" + LongName.substr(0, 200) + "...\" (" +
           std::to_string(LongName.size()) + " characters), in \"" +
           (Out + LongName + "/Lib.PcbLib").substr(0, 200) + "...\" (" +
           std::to_string((Out + LongName + "/Lib.PcbLib").size()) + " characters)"},
      {"a folder name longer than a name may be, in an output folder not made yet", Out + "new/",
       LongName + "/Lib",
       "a name on its path is " + std::to_string(LongName.size()) + " bytes long, more than the " +
           std::to_string(NAME_MAX) + " a name may have: \"" + LongName.substr(0, 200) + "...\" (" +
           std::to_string(LongName.size()) + " characters), in \"" +
           (Out + "new/" + LongName + "/Lib.PcbLib").substr(0, 200) + "...\" (" +
           std::to_string((Out + "new/" + LongName + "/Lib.PcbLib").size()) + " characters)"},
      {"a folder link that leads to itself", Out, "loop/Lib",
       "its path can't be followed: its links lead in a loop or through too many others"},
      {"a library link that leads to itself", Out, "Self",
       "it is a link in a loop or a chain of more than 40 links"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TBatchOptions O;
    O.Files = {Soic("list.csv", Row("A", C.Library))};
    O.OutputFolder = C.Folder;
    O.NamingMethod = eNamingMethod_LibName_CorvaneCode;
    O.OpenReport = false;
    TBatchManager Manager(O);
    Manager.ReadInputFiles();
    Manager.GenerateAll();
    EXPECT_TRUE(Manager.Result.Libraries.empty());
    EXPECT_EQ(Manager.Result.FatalErrors, 1);
    std::vector<std::string> Texts;
    for (const auto& [File, Detail] : Manager.Report.InputFiles)
      for (const auto& [Label, Package] : Detail.Details)
        for (size_t k = 0; k < Package.Texts.size(); ++k)
          if (Package.DetailTypes[k] == eError_Fatal) Texts.push_back(Package.Texts[k]);
    ASSERT_EQ(Texts.size(), 1u);
    const size_t At = Texts[0].find(" was not written: ");
    ASSERT_NE(At, std::string::npos) << Texts[0];
    EXPECT_EQ(Texts[0].substr(At + 18), C.Reason);
    // What is wrong comes before any path: a path too long is not the first thing said.
    if (C.Reason.find("bytes long") != std::string::npos) {
      EXPECT_EQ(Texts[0].substr(0, At), "Fatal Error: A library");
    } else {
      EXPECT_EQ(Texts[0].rfind("Fatal Error: The library \"" + C.Folder, 0), 0u) << Texts[0];
    }
  }
}

// A library folder that can't be made is that library's fatal error, with what stands in the way
// or the system's reason; made by an ordinary user, for whom a read-only folder is one.
TEST_F(BatchSafety, AFolderThatCanNotBeMadeIsSaidWithItsReason) {
  std::ofstream(Out + "afile") << "not a folder";
  fs::create_directories(Out + "ro");
  auto F = Soic("list.csv", Row("A", "afile/Lib") + Row("B", "ro/sub/Lib") + Row("C", "Open"));
  for (const fs::path& P : {Dir, Dir / "in", fs::path(Out), fs::path(F)}) fs::permissions(P, fs::perms::all);
  fs::permissions(Out + "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  InChild([&] {
    if (geteuid() == 0) {
      struct passwd* Nobody = getpwnam("nobody");
      if (!Nobody || setgid(Nobody->pw_gid) != 0 || setuid(Nobody->pw_uid) != 0) return 1;
    }
    TBatchResult R = Run({F});
    if (R.Libraries != std::vector<std::string>{Out + "Open.PcbLib"}) return 2;
    auto Texts = FatalErrors(R);
    std::sort(Texts.begin(), Texts.end());
    const std::vector<std::string> Expected = {
        "Fatal Error: The library \"" + Out + "afile/Lib.PcbLib\" was not written: its folder \"" + Out +
            "afile/\" can't be made: \"" + Out + "afile\" is a file, not a folder",
        "Fatal Error: The library \"" + Out + "ro/sub/Lib.PcbLib\" was not written: its folder \"" + Out +
            "ro/sub/\" can't be made: Permission denied",
    };
    if (Texts != Expected) {
      for (const auto& T : Texts) std::fprintf(stderr, "%s\n", T.c_str());
      return 3;
    }
    return 0;
  });
}

// A library that would receive no footprint is not written: no empty new library, and an
// existing one that would be replaced stays as it was (its mode too).
TEST_F(BatchSafety, ALibraryThatReceivesNoFootprintIsNotWritten) {
  const std::string Bad = "5.8,6.2,0.31,0.51,0.4,1.27,4.0,5.0,1.75,0.1,eight,N,,False";
  auto F = Soic("list.csv", Row("A", "New", Bad));
  TBatchResult R = Run({F});
  EXPECT_FALSE(fs::exists(Out + "New.PcbLib"));
  EXPECT_TRUE(R.Libraries.empty());
  EXPECT_EQ(R.Errors, 1);

  Run({Soic("keep.csv", Row("K", "Kept"))});
  const std::string Before = ReadAll(Out + "Kept.PcbLib");
  R = Run({Soic("keep.csv", Row("K", "Kept", Bad))});
  EXPECT_EQ(ReadAll(Out + "Kept.PcbLib"), Before);
  for (const auto& E : fs::directory_iterator(Out)) EXPECT_NE(E.path().filename().string()[0], '.') << E.path();
}

// A list whose name holds a backslash is opened by the name it was listed under, and its
// library is named after it.
TEST_F(BatchSafety, AListNamedWithABackslashIsFoundAndRead) {
  auto F = Soic("a\\b.csv", Row("A", "Lib"));
  std::string Output;
  std::vector<std::string> Files;
  ASSERT_TRUE(CollectInputFiles((Dir / "in").string() + "/*.csv", Output, Files));
  ASSERT_EQ(Files, (std::vector<std::string>{F}));
  TBatchResult R = Run(Files, eNamingMethod_InputFile_FootprintName);
  EXPECT_EQ(R.FatalErrors, 0);
  EXPECT_EQ(R.Libraries, (std::vector<std::string>{Out + "a_b.PcbLib"}));
  // A name that does not exist as written still takes "\" as a separator.
  auto G = Soic("sub/c.csv", Row("C", "Lib"));
  R = Run({(Dir / "in").string() + "\\sub\\c.csv"}, eNamingMethod_InputFile_FootprintName);
  EXPECT_EQ(R.Libraries, (std::vector<std::string>{Out + "c.PcbLib"}));
  (void)G;
}

// FIFOs where package lists are expected: listed like files, refused at once, the rest read.
TEST_F(BatchSafety, FifosInTheInputFolderAreRefusedNotWaitedOn) {
  TDeadline Deadline(30);
  auto Good = Soic("good.csv", Row("A", "Lib"));
  for (const char* Name : {"pipe.xls", "pipe.csv"}) ASSERT_EQ(mkfifo((Dir / "in" / Name).c_str(), 0644), 0);
  std::string Output;
  std::vector<std::string> Files;
  ASSERT_TRUE(CollectInputFiles((Dir / "in").string() + "/", Output, Files));
  ASSERT_EQ(Files.size(), 3u);
  TBatchResult R = Run(Files);
  EXPECT_EQ(R.Libraries, (std::vector<std::string>{Out + "Lib.PcbLib"}));
  EXPECT_EQ(R.FatalErrors, 2);
  for (const auto& T : FatalErrors(R)) EXPECT_NE(T.find("not a regular file"), std::string::npos) << T;
}

// Values stored by earlier runs, however odd, never stop a later run: every family's generator
// is made from them, and each row builds from its own values.
TEST_F(BatchSafety, StoredValuesNeverStopALaterRun) {
  std::vector<std::string> Lists;
  for (const auto& E : fs::directory_iterator(fs::path(PS_SOURCE_DIR) / "examples"))
    if (E.path().extension() == ".csv") Lists.push_back(E.path().string());
  std::sort(Lists.begin(), Lists.end());
  ASSERT_GE(Lists.size(), 21u);
  TBatchResult Clean = Run(Lists, eNamingMethod_InputFile_FootprintName);
  ASSERT_EQ(Clean.FatalErrors, 0);
  HostPtr->FlushOptions();
  const fs::path Store = Dir / "home" / "Options" / "Patternsmith.ini";
  const std::string Stored = ReadAll(Store);
  ASSERT_FALSE(Stored.empty());
  for (const char* Poison : {"1e308", "-1e308", "0", "-7", "nan", "inf", "2147483647", "-2147483648"}) {
    SCOPED_TRACE(Poison);
    // Every stored value of every family becomes Poison.
    std::istringstream In(Stored);
    std::string Line, Text;
    while (std::getline(In, Line)) {
      size_t Eq = Line.find('=');
      Text += (Line.empty() || Line[0] == '[' || Eq == std::string::npos ? Line : Line.substr(0, Eq + 1) + Poison) + "\n";
    }
    std::ofstream(Store, std::ios::binary | std::ios::trunc) << Text;
    HostPtr->GetOptions().Forget();
    TBatchResult R = Run(Lists, eNamingMethod_InputFile_FootprintName);
    EXPECT_EQ(R.FatalErrors, 0);
    if (R.FatalErrors != 0)
      for (const auto& T : FatalErrors(R)) ADD_FAILURE() << T;
    // Every list was read and built from; a value that no row gives (a standoff height,
    // say) can still refuse a footprint, as that footprint's own error.
    EXPECT_GT(R.Libraries.size(), Clean.Libraries.size() / 2);
  }
}

namespace {

// The cells of a list line.
std::vector<std::string> SplitCells(const std::string& Line) {
  std::vector<std::string> Cells;
  std::stringstream S(Line);
  for (std::string C; std::getline(S, C, ',');) Cells.push_back(C);
  if (!Line.empty() && Line.back() == ',') Cells.push_back("");
  return Cells;
}

// An example list's type and field lines and its first package row, to make rows from.
struct TExampleList {
  explicit TExampleList(const fs::path& List) {
    std::istringstream In(ReadAll(List));
    std::getline(In, Type);
    std::getline(In, Header);
    std::getline(In, First);
    Fields = SplitCells(Header);
  }
  int Column(const std::string& Name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
      if (Fields[i] == Name) return static_cast<int>(i);
    return -1;
  }
  // The first row under another footprint name, with the cells Changes.
  std::string RowWith(const std::string& Footprint, const std::vector<std::pair<int, std::string>>& Changes) const {
    auto Cells = SplitCells(First);
    Cells.resize(Fields.size());
    Cells[static_cast<size_t>(Column("FootprintName"))] = Footprint;
    for (const auto& [i, V] : Changes) Cells[static_cast<size_t>(i)] = V;
    std::string Row;
    for (size_t i = 0; i < Cells.size(); ++i) Row += (i ? "," : "") + Cells[i];
    return Row + "\n";
  }
  std::string Type, Header, First;
  std::vector<std::string> Fields;
};

}  // namespace

// Impossible packages in every family: sizes of 0 or less, negative values, no pins. A
// footprint is never built with a pad of size 0 or less or without a pad; each refused row
// has an error naming its footprint or its fields, and the run goes on.
TEST_F(BatchSafety, ImpossiblePackagesAreRefusedInEveryFamily) {
  struct Variant {
    const char* What;
    std::function<std::string(const std::string& Field, const std::string& Value)> Change;
  } Variants[] = {
      {"every value negative",
       [](const std::string&, const std::string& V) {
         char* End = nullptr;
         double D = std::strtod(V.c_str(), &End);
         return End != V.c_str() && *End == '\0' && D > 0 ? "-" + V : V;
       }},
      {"every value zero",
       [](const std::string&, const std::string& V) {
         char* End = nullptr;
         std::strtod(V.c_str(), &End);
         return End != V.c_str() && *End == '\0' ? std::string("0") : V;
       }},
      {"no pins", [](const std::string& F, const std::string& V) { return F == "PinCount" ? std::string("0") : V; }},
      {"negative pins",
       [](const std::string& F, const std::string& V) { return F == "PinCount" ? std::string("-4") : V; }},
  };
  int Refused = 0, PadRefusals = 0;
  for (const auto& E : fs::directory_iterator(fs::path(PS_SOURCE_DIR) / "examples")) {
    if (E.path().extension() != ".csv") continue;
    const TExampleList L(E.path());
    const std::string &Type = L.Type, &Header = L.Header;
    const auto& Fields = L.Fields;
    const auto Values = SplitCells(L.First);
    std::string Rows;
    for (const auto& V : Variants) {
      std::string Row;
      for (size_t i = 0; i < Values.size(); ++i) {
        std::string Cell = Values[i];
        if (i < Fields.size() && Fields[i] == "FootprintName") Cell = "IMPOSSIBLE-" + std::to_string(&V - Variants);
        else if (i < Fields.size()) Cell = V.Change(Fields[i], Cell);
        Row += (i ? "," : "") + Cell;
      }
      Rows += Row + "\n";
    }
    const std::string Family = E.path().stem().string();
    auto F = Write(Family + ".csv", Type + "\n" + Header + "\n" + Rows + L.First + "\n");
    TBatchResult R = Run({F}, eNamingMethod_InputFile_FootprintName);
    SCOPED_TRACE(Family);
    EXPECT_EQ(R.FatalErrors, 0);
    // The good row at the end is built whatever came before it.
    ASSERT_EQ(R.Libraries.size(), 1u);
    auto J = nlohmann::json::parse(ReadAll(R.Libraries[0]));
    int Built = 0;
    for (const auto& C : J["components"]) {
      ++Built;
      int Pads = 0;
      for (const auto& P : C["primitives"]) {
        if (P["kind"] != "pad") continue;
        ++Pads;
        for (const char* G : {"top", "mid", "bottom"})
          EXPECT_TRUE(P["size"][G][0].get<int64_t>() > 0 && P["size"][G][1].get<int64_t>() > 0)
              << C["name"] << " pad " << P["name"];
      }
      EXPECT_GT(Pads, 0) << C["name"];
    }
    EXPECT_GE(Built, 1);
    std::string Xml = ReadAll(R.ReportFile);
    for (size_t P = 0; (P = Xml.find("not built: ", P)) != std::string::npos; ++P) {
      ++Refused;
      // The package's own values refused before anything is built, naming the fields.
      if (Xml.compare(P - 8, 8, "Package ") == 0) {
        std::string Text = Xml.substr(P, Xml.find('<', P) - P);
        EXPECT_NE(Text.find("no real part has "), std::string::npos) << Text;
        ++PadRefusals;
        continue;
      }
      size_t Start = Xml.rfind("Footprint \"", P);
      EXPECT_NE(Start, std::string::npos);
      std::string Text = Xml.substr(Start, Xml.find('<', P) - Start);
      // Either the family's own refusal, or the pad check naming the fields.
      if (Text.find("would have a size of 0 or less") != std::string::npos) {
        ++PadRefusals;
        EXPECT_NE(Text.find("; check "), std::string::npos) << Text;
      }
    }
    // Every row is either built or reported: refused, or not read.
    EXPECT_GE(R.Errors + Built, static_cast<int>(std::size(Variants)) + 1) << Xml;
  }
  EXPECT_GT(Refused, 0);
  EXPECT_GT(PadRefusals, 0);
}

// Two runs at once, sharing one settings folder and adding to one library: no footprint is
// lost silently (each run either added its footprints or reported that library as held by
// the other), and neither drops the family values the other stored.
TEST_F(BatchSafety, TwoRunsAtOnceLoseNothing) {
  const fs::path Examples = fs::path(PS_SOURCE_DIR) / "examples";
  auto Rows = [](const std::string& Prefix) {
    std::string R;
    for (int i = 0; i < 150; ++i) R += Row(Prefix + std::to_string(i), "unused");
    return R;
  };
  Run({Soic("shared.csv", Row("FIRST", "unused"))}, eNamingMethod_InputFile_FootprintName);
  ASSERT_TRUE(fs::exists(Out + "shared.PcbLib"));
  fs::create_directories(Dir / "in/a");
  fs::create_directories(Dir / "in/b");
  const std::string A = Soic("a/shared.csv", Rows("A")), B = Soic("b/shared.csv", Rows("B"));
  fs::copy_file(Examples / "Chip2PinSM.csv", Dir / "in/a/Chip2PinSM.csv");
  fs::copy_file(Examples / "QFP.csv", Dir / "in/b/QFP.csv");
  HostPtr->FlushOptions();
  // Each child: 0 when its footprints went in, 1 when the library was reported held.
  auto Start = [&](const std::vector<std::string>& Files) {
    std::fflush(nullptr);
    pid_t Pid = fork();
    if (Pid == 0) {
      alarm(60);
      TBatchResult R = Run(Files, eNamingMethod_InputFile_FootprintName, /*ConfirmDeletion=*/true);
      HostPtr->FlushOptions();
      bool Added = std::find(R.Libraries.begin(), R.Libraries.end(), Out + "shared.PcbLib") != R.Libraries.end();
      bool Held = false;
      for (const auto& T : FatalErrors(R)) Held = Held || T.find("shared.PcbLib\" was not written: ") != std::string::npos;
      _exit(Added && R.FatalErrors == 0 ? 0 : Held && R.FatalErrors == 1 ? 1 : 2);
    }
    return Pid;
  };
  pid_t First = Start({A, (Dir / "in/a/Chip2PinSM.csv").string()});
  pid_t Second = Start({B, (Dir / "in/b/QFP.csv").string()});
  int Outcome[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    int Status = 0;
    ASSERT_EQ(waitpid(k == 0 ? First : Second, &Status, 0), k == 0 ? First : Second);
    ASSERT_TRUE(WIFEXITED(Status));
    Outcome[k] = WEXITSTATUS(Status);
    ASSERT_LE(Outcome[k], 1) << "run " << k;
  }
  auto Names = ComponentNames(Out + "shared.PcbLib");
  auto Has = [&](const std::string& N) { return std::find(Names.begin(), Names.end(), N) != Names.end(); };
  EXPECT_TRUE(Has("FIRST"));
  EXPECT_EQ(Has("A0") && Has("A149"), Outcome[0] == 0);
  EXPECT_EQ(Has("B0") && Has("B149"), Outcome[1] == 0);
  EXPECT_FALSE(fs::exists(Out + "~$shared.PcbLib_loc"));
  HostPtr->GetOptions().Forget();
  pcbhost::OptionsStore& Store = HostPtr->GetOptions();
  EXPECT_TRUE(Store.ReadRaw("Patternsmith", "Chip2PinSM Package Data", "Wmax").has_value());
  EXPECT_TRUE(Store.ReadRaw("Patternsmith", "QFP Package Data", "Bmax").has_value());
  EXPECT_TRUE(Store.ReadRaw("Patternsmith", "SOIC Package Data", "Bmax").has_value());
}

}  // namespace

// Values no real part has, one kind at a time in the first row of every example list: the row
// is refused with an error that names the field, nothing is built from it, the good row after
// it is built. A standoff of 0 is a real part's and is built.
TEST_F(BatchSafety, ImplausibleValuesAreRefusedByFieldInEveryFamily) {
  struct Kind {
    const char* What;
    std::vector<const char*> Columns;  // the first the list has is changed
    const char* Value;                 // nullptr: the minimum goes above its maximum
  };
  const Kind Kinds[] = {
      {"zero length", {"Pitch", "Bnom", "Tmax"}, "0"},
      {"negative lead width", {"Bmin", "B1min", "Tmin"}, "-1"},
      {"minimum above maximum", {"Lmin", "Tmin", "Hmin", "Dmin"}, nullptr},
      {"count below what can be drawn", {"PinCount", "Nref", "NEref", "Np"}, "-4"},
      {"count beyond any footprint", {"Np", "Nref", "NEref", "PinCount"}, "2147483647"},
      {"absurdly large length", {"Dmax", "Lmax", "Emax"}, "1e308"},
      {"vanishing length", {"Pitch", "Bnom", "Tmax"}, "1e-308"},
      {"negative huge length", {"Bmax", "Wmax", "B1max"}, "-1e308"},
  };
  int Lists = 0, Refusals = 0;
  for (const auto& E : fs::directory_iterator(fs::path(PS_SOURCE_DIR) / "examples")) {
    if (E.path().extension() != ".csv") continue;
    ++Lists;
    const TExampleList L(E.path());
    const std::string &Type = L.Type, &Header = L.Header;
    const auto& Fields = L.Fields;
    auto Column = [&L](const std::string& Name) { return L.Column(Name); };
    auto RowWith = [&L](const std::string& Name, const std::vector<std::pair<int, std::string>>& Changes) {
      return L.RowWith(Name, Changes);
    };
    const std::string Family = E.path().stem().string();
    for (const Kind& K : Kinds) {
      int At = -1;
      for (const char* C : K.Columns)
        if (At < 0) At = Column(C);
      if (At < 0) continue;
      std::vector<std::pair<int, std::string>> Changes;
      std::string Named = Fields[static_cast<size_t>(At)];
      if (K.Value) {
        Changes.emplace_back(At, K.Value);
      } else {
        const int Max = Column(Named.substr(0, Named.size() - 3) + "max");
        ASSERT_GE(Max, 0) << Family << " " << Named;
        const double Top = std::strtod(SplitCells(L.First)[static_cast<size_t>(Max)].c_str(), nullptr);
        Changes.emplace_back(At, std::to_string(Top + 1));
      }
      SCOPED_TRACE(Family + ": " + K.What + " in " + Named);
      auto F = Write(Family + ".csv", Type + "\n" + Header + "\n" + RowWith("BAD", Changes) + RowWith("GOOD", {}));
      TBatchResult R = Run({F}, eNamingMethod_InputFile_FootprintName);
      EXPECT_EQ(R.FatalErrors, 0);
      EXPECT_GE(R.Errors, 1);
      ASSERT_EQ(R.Libraries.size(), 1u);
      EXPECT_EQ(ComponentNames(R.Libraries[0]), std::vector<std::string>{"GOOD"});
      const std::string Xml = ReadAll(R.ReportFile);
      const size_t Error = Xml.find("Error: ");
      ASSERT_NE(Error, std::string::npos);
      const std::string Text = Xml.substr(Error, Xml.find('<', Error) - Error);
      EXPECT_NE(Text.find(Named), std::string::npos) << Text;
      ++Refusals;
      fs::remove_all(Out);
      fs::create_directories(Out);
    }
    // A standoff of 0 is a real part's.
    if (int A1 = Column("A1min"); A1 >= 0) {
      auto F = Write(Family + ".csv", Type + "\n" + Header + "\n" + RowWith("FLUSH", {{A1, "0"}}));
      TBatchResult R = Run({F}, eNamingMethod_InputFile_FootprintName);
      EXPECT_EQ(R.Errors + R.FatalErrors, 0) << Family;
      ASSERT_EQ(R.Libraries.size(), 1u) << Family;
      EXPECT_EQ(ComponentNames(R.Libraries[0]), std::vector<std::string>{"FLUSH"});
      fs::remove_all(Out);
      fs::create_directories(Out);
    }
  }
  EXPECT_GE(Lists, 21);
  EXPECT_GT(Refusals, 21 * 4);
}

// A standoff at or above the package's height would stand the body's bottom on or above its
// top: in every family that has both, the row is refused with an error naming both fields and
// values, and the good row after it is built.
TEST_F(BatchSafety, AStandoffNotBelowTheHeightIsRefusedInEveryFamily) {
  const std::vector<std::string> Families = {"BGA",      "BQFP", "CFP", "CQFP", "PLCC",       "QFN",    "QFN-2ROW", "QFP",
                                             "SOIC",     "SOJ",  "SOP", "TO",   "SOT143_343", "SOT223", "SOT23"};
  struct Heights {
    const char *A1, *A, *Error;
  };
  const Heights Cases[] = {
      {"2.75", "1.75", "Error: Package not built: no real part has A1min 2.75 not below Amax 1.75"},
      {"1.75", "1.75", "Error: Package not built: no real part has A1min 1.75 not below Amax 1.75"},
      // Beyond any part, each is said as a person writes it, and why.
      {"1e308", "1e308",
       "Error: Package not built: no real part has A1min 1e308 (above 1000mm) and Amax 1e308 (above 1000mm)"},
  };
  std::vector<std::string> WithBoth;
  for (const auto& E : fs::directory_iterator(fs::path(PS_SOURCE_DIR) / "examples")) {
    if (E.path().extension() != ".csv") continue;
    const TExampleList L(E.path());
    const std::string &Type = L.Type, &Header = L.Header;
    const int A1 = L.Column("A1min"), A = L.Column("Amax");
    if (A1 < 0 || A < 0) continue;
    const std::string Family = E.path().stem().string();
    WithBoth.push_back(Family);
    auto RowWith = [&](const std::string& Footprint, const char* Standoff, const char* Height) {
      if (!Standoff) return L.RowWith(Footprint, {});
      return L.RowWith(Footprint, {{A1, Standoff}, {A, Height}});
    };
    for (const Heights& H : Cases) {
      SCOPED_TRACE(Family + ": A1min " + H.A1 + ", Amax " + H.A);
      auto F = Write(Family + ".csv",
                     Type + "\n" + Header + "\n" + RowWith("UPSIDE-DOWN", H.A1, H.A) + RowWith("GOOD", nullptr, nullptr));
      TBatchResult R = Run({F}, eNamingMethod_InputFile_FootprintName);
      EXPECT_EQ(R.FatalErrors, 0);
      EXPECT_EQ(R.Errors, 1);
      ASSERT_EQ(R.Libraries.size(), 1u);
      EXPECT_EQ(ComponentNames(R.Libraries[0]), std::vector<std::string>{"GOOD"});
      const std::string Xml = ReadAll(R.ReportFile);
      const size_t Error = Xml.find("Error: ");
      ASSERT_NE(Error, std::string::npos);
      EXPECT_EQ(Xml.substr(Error, Xml.find('<', Error) - Error), H.Error);
      fs::remove_all(Out);
      fs::create_directories(Out);
    }
  }
  std::sort(WithBoth.begin(), WithBoth.end());
  std::vector<std::string> Expected = Families;
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(WithBoth, Expected);
}
