// What the batch does to library files on disk: replacing keeps the old library in place until
// the new one is complete, keeps its mode, needs nothing of its content; a library the reader
// could not take back is refused before the old one is touched; memory stays flat.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

std::string SoicRows(int Count, int Start = 0) {
  std::string T = "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
                  "ThermalPadExists\n";
  for (int i = Start; i < Start + Count; ++i)
    T += "S" + std::to_string(i) + ",5.8,6.2,0.31,0.51,0.4,1.27,4.0," + std::to_string(2.0 + (8 + 2 * (i % 12)) * 0.635) +
         ",1.75,0.1," + std::to_string(8 + 2 * (i % 12)) + ",N,,False\n";
  return T;
}

// Reads a whole file as raw bytes. If the file can't be opened, the insertion extracts nothing and
// the result is an empty string.
std::string Bytes(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// Each test gets a fresh temporary folder holding the host's home and an output folder named
// "out". The host is installed as the client that the batch code calls.
class BatchLibraryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string T = (fs::temp_directory_path() / "ps-batch-files-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why it is given T's own writable buffer.
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    // The client is set only once the host exists. TearDown clears it before the host is
    // destroyed, so no call can reach a freed host.
    SetClient(HostPtr->Client());
    fs::create_directories(Dir / "out");
  }
  void TearDown() override {
    SetClient(nullptr);
    HostPtr.reset();
    // The size limit set by one test must not carry over into the next.
    unsetenv("PS_PCBLIB_MAX_BYTES");
    std::error_code Ec;
    // Restores the owner's rights on out in case a test removed them, so that remove_all can empty
    // it; errors go to Ec rather than throwing.
    fs::permissions(Dir / "out", fs::perms::owner_all, fs::perm_options::add, Ec);
    fs::remove_all(Dir, Ec);
  }
  std::string List(const std::string& Name, const std::string& Text) {
    fs::path P = Dir / Name;
    // Writes the list beside out rather than in it and returns its path. A second call with the
    // same name overwrites the file.
    std::ofstream(P, std::ios::binary) << Text;
    return P.string();
  }
  TBatchResult Run(const std::string& File) {
    TBatchOptions O;
    O.Files = {File};
    O.OutputFolder = (Dir / "out").string() + "/";
    O.ReportEnabled = false;
    O.OpenReport = false;
    return RunBatch(O);
  }
  // Lists the dot-named entries in out. An empty result shows that no temporary from a replacement
  // was left behind.
  std::vector<std::string> Hidden() const {
    std::vector<std::string> R;
    for (auto& E : fs::directory_iterator(Dir / "out"))
      if (E.path().filename().string()[0] == '.') R.push_back(E.path().filename().string());
    return R;
  }
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};

TEST_F(BatchLibraryFiles, ReplacingNeedsNothingOfTheOldLibraryAndKeepsItsMode) {
  const fs::path Lib = Dir / "out" / "soic.PcbLib";
  // Not a library at all: replacing does not read it.
  std::ofstream(Lib) << "not a library";
  ASSERT_EQ(chmod(Lib.c_str(), 0640), 0);
  TBatchResult R = Run(List("soic.csv", SoicRows(3)));
  EXPECT_EQ(R.Errors + R.FatalErrors, 0);
  auto J = nlohmann::json::parse(Bytes(Lib));
  EXPECT_EQ(J["components"].size(), 3u);
  struct stat St;
  ASSERT_EQ(stat(Lib.c_str(), &St), 0);
  // Masking with 07777 compares only the permission, setuid, setgid and sticky bits, not the
  // file-type bits.
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

TEST_F(BatchLibraryFiles, ALibraryTooLargeToReadBackIsRefusedAndTheOldOneStays) {
  const fs::path Lib = Dir / "out" / "soic.PcbLib";
  Run(List("soic.csv", SoicRows(2)));
  const std::string Old = Bytes(Lib);
  // The limit is three times the size of the two-row library, so the 40-row library built next is
  // larger than the reader accepts.
  setenv("PS_PCBLIB_MAX_BYTES", std::to_string(Old.size() * 3).c_str(), 1);
  // A fatal error of that library; the run itself goes on to its report.
  TBatchOptions O;
  O.Files = {List("soic.csv", SoicRows(40))};
  O.OutputFolder = (Dir / "out").string() + "/";
  O.OpenReport = false;
  HostPtr->SetTestMode(true);
  TBatchResult R = RunBatch(O);
  EXPECT_EQ(R.FatalErrors, 1);
  EXPECT_TRUE(R.Libraries.empty());
  ASSERT_FALSE(R.ReportFile.empty());
  const std::string Report = Bytes(R.ReportFile);
  // The position of the message is kept so that "larger than" is looked for only within it or
  // after it.
  size_t At = Report.find("Fatal Error: The library \"" + Lib.string() + "\" was not written: ");
  ASSERT_NE(At, std::string::npos) << Report;
  EXPECT_NE(Report.find("larger than", At), std::string::npos) << Report;
  fs::remove(R.ReportFile);
  // The old library must come through byte for byte.
  EXPECT_EQ(Bytes(Lib), Old);
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

// Peak memory of the batch program converting one list of Rows rows into one library.
long PeakKiB(const fs::path& Dir, int Rows) {
  // Each size gets its own list, home and output folder, so the two runs share no options or
  // libraries.
  fs::path In = Dir / ("rows" + std::to_string(Rows) + ".csv");
  std::ofstream(In) << SoicRows(Rows);
  std::string Program = std::string(PS_BINARY_DIR) + "/bin/pcbhost";
  std::string Home = (Dir / ("home" + std::to_string(Rows))).string();
  std::string Parameters = "FileName=" + In.string() + "|OutputFolder=" + (Dir / ("mem" + std::to_string(Rows))).string() +
                           "/|OpenReport=False|ReportEnabled=False";
  std::vector<char*> Argv = {Program.data(), const_cast<char*>("--home"), Home.data(), const_cast<char*>("--headless"),
                             const_cast<char*>("BatchPCBLibCreate"), Parameters.data(), nullptr};
  pid_t Pid = 0;
  // The child inherits this process's environment.
  if (posix_spawn(&Pid, Program.c_str(), nullptr, nullptr, Argv.data(), environ) != 0) return -1;
  int Status = 0;
  struct rusage Usage {};
  // wait4 returns the child's resource usage. A failed spawn, an abnormal exit or a non-zero
  // status returns -1, which the ASSERT_GT checks reject. On Linux, ru_maxrss is the peak resident
  // size in KiB.
  if (wait4(Pid, &Status, 0, &Usage) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return -1;
  return Usage.ru_maxrss;
}

TEST_F(BatchLibraryFiles, MemoryDoesNotGrowWithTheList) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's quarantine, not the batch, decides peak memory here";
#endif
  long Small = PeakKiB(Dir, 2000);
  long Large = PeakKiB(Dir, 20000);
  ASSERT_GT(Small, 0);
  ASSERT_GT(Large, 0);
  // Ten times the rows must cost under one and a half times the memory. For example, 100,000 KiB
  // at 2,000 rows allows at most 149,999 KiB at 20,000.
  EXPECT_LT(double(Large), 1.5 * double(Small)) << Small << " KiB for 2,000 rows, " << Large << " KiB for 20,000";
}

}  // namespace

namespace {

// Files named as an earlier version set a library aside: only a non-empty regular file of this
// user that reads as a library comes back under a visible name, said in the report. Anything
// else of that name is neither deleted nor renamed.
TEST_F(BatchLibraryFiles, OnlyLibrariesAnEarlierRunSetAsideComeBack) {
  const fs::path Out = Dir / "out";
  Run(List("soic.csv", SoicRows(2)));
  const std::string Library = Bytes(Out / "soic.PcbLib");
  ASSERT_FALSE(Library.empty());
  fs::remove(Out / "soic.PcbLib");
  // Only root can give a file away. For any other user, the "another user's" case remains the
  // user's own library and is expected to be restored.
  const bool Root = geteuid() == 0;
  const struct {
    const char* What;
    std::function<void(const fs::path&)> Make;
    bool Recovered;
  } Cases[] = {
      {"a library", [&](const fs::path& P) { std::ofstream(P) << Library; }, true},
      {"an empty file", [](const fs::path& P) { std::ofstream{P}; }, false},
      {"garbage", [](const fs::path& P) { std::ofstream(P) << "not a library"; }, false},
      {"JSON that is no library", [](const fs::path& P) { std::ofstream(P) << R"({"components":7})"; }, false},
      {"a library cut short", [&](const fs::path& P) { std::ofstream(P) << Library.substr(0, Library.size() / 2); },
       false},
      {"a link to a library",
       [&](const fs::path& P) {
         // The link's target lies outside out, and the final check shows the run left it
         // untouched.
         std::ofstream(Dir / "elsewhere.PcbLib") << Library;
         fs::create_symlink(Dir / "elsewhere.PcbLib", P);
       },
       false},
      {"a folder", [](const fs::path& P) { fs::create_directory(P); }, false},
      {"a FIFO", [](const fs::path& P) { ASSERT_EQ(mkfifo(P.c_str(), 0600), 0); }, false},
      {"another user's library",
       [&](const fs::path& P) {
         std::ofstream(P) << Library;
         if (Root) {
           // Gives the file an owner other than the running user.
           ASSERT_EQ(chown(P.c_str(), 65534, 65534), 0);
         }
       },
       !Root},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    // Each case starts from an empty out, so nothing from an earlier case can affect it.
    fs::remove_all(Out);
    fs::create_directories(Out);
    const fs::path Old = Out / ".ps-old-Ab12Cd";
    // The restored name reuses the suffix of the set-aside name after "Recovered library ".
    const fs::path Recovered = Out / "Recovered library Ab12Cd.PcbLib";
    C.Make(Old);
    struct stat Before {};
    // lstat describes a symlink itself rather than its target.
    ASSERT_EQ(lstat(Old.c_str(), &Before), 0);
    TBatchOptions O;
    O.Files = {List("soic.csv", SoicRows(1))};
    O.OutputFolder = Out.string() + "/";
    O.OpenReport = false;
    HostPtr->SetTestMode(true);
    TBatchResult R = RunBatch(O);
    EXPECT_EQ(R.Errors + R.FatalErrors, 0);
    ASSERT_FALSE(R.ReportFile.empty());
    const std::string Report = Bytes(R.ReportFile);
    const std::string Said = "Warning: The library \"" + Old.string() +
                             "\" that an interrupted run set aside was restored as \"" + Recovered.string() + "\"";
    if (C.Recovered) {
      // symlink_status counts a dangling link as still existing.
      EXPECT_FALSE(fs::exists(fs::symlink_status(Old)));
      EXPECT_EQ(Bytes(Recovered), Library);
      EXPECT_EQ(R.Warnings, 1);
      EXPECT_NE(Report.find(Said), std::string::npos) << Report;
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(Recovered)));
      struct stat After {};
      ASSERT_EQ(lstat(Old.c_str(), &After), 0);
      // Unchanged inode, mode, owner and size show the entry was neither replaced, renamed back
      // nor rewritten.
      EXPECT_EQ(After.st_ino, Before.st_ino);
      EXPECT_EQ(After.st_mode, Before.st_mode);
      EXPECT_EQ(After.st_uid, Before.st_uid);
      EXPECT_EQ(After.st_size, Before.st_size);
      EXPECT_EQ(R.Warnings, 0);
      EXPECT_EQ(Report.find("set aside"), std::string::npos) << Report;
    }
  }
  // The link target outside out is still the same library after every case.
  EXPECT_EQ(Bytes(Dir / "elsewhere.PcbLib"), Library);
}

}  // namespace
