// pcbhost as a separate process against hostile places and limits: outputs that are not files,
// scripts that are not files, a file-size limit, a read-only open library, locks, long names.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../host/HostTestSupport.h"

namespace fs = std::filesystem;
using hosttest::RunProgram;
using hosttest::RunResult;
using hosttest::TempDir;

namespace {

// The package type line and column header of a SOIC list; rows from SoicRows follow it.
const char* const kSoicHeader =
    "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
    "ThermalPadExists\n";

// Builds Count rows named Prefix0, Prefix1, and so on. The pin count cycles 8, 10, …, 26 with i %
// 10, and Dmax grows with it as 2.0 + pins × 0.635. For example, i = 3 gives 14 pins and Dmax
// 10.89, written by to_string as "10.890000". Three hundred such rows make the large libraries the
// file-size tests need.
std::string SoicRows(int Count, const std::string& Prefix) {
  std::string Text;
  for (int i = 0; i < Count; ++i)
    Text += Prefix + std::to_string(i) + ",5.8,6.2,0.31,0.51,0.4,1.27,4.0," +
            std::to_string(2.0 + (8 + 2 * (i % 10)) * 0.635) + ",1.75,0.1," + std::to_string(8 + 2 * (i % 10)) +
            ",N,,False\n";
  return Text;
}

std::string Pcbhost() { return hosttest::BinDir() + "pcbhost"; }

// Input lists go under Home/in, which is created first.
void WriteInput(const TempDir& Home, const std::string& Name, const std::string& Text) {
  fs::create_directories(Home / "in");
  hosttest::WriteFile(Home / ("in/" + Name), Text);
}

// Every run gets its own home under Home/home. An empty DISPLAY and WAYLAND_DISPLAY name no
// display to the child.
RunResult Pcb(const TempDir& Home, std::vector<std::string> Args) {
  Args.insert(Args.begin(), {Pcbhost(), "--home", Home / "home"});
  return RunProgram(Args, {"DISPLAY=", "WAYLAND_DISPLAY="});
}

// Runs a headless batch with its output in Home/out/; the trailing separator is kept. Extra must
// start with its own '|'.
RunResult Batch(const TempDir& Home, const std::string& Files, const std::string& Extra = "") {
  return Pcb(Home, {"--headless", "BatchPCBLibCreate",
                    "FileName=" + Files + "|OutputFolder=" + (Home / "out/") + "|OpenReport=False" + Extra});
}

// lstat does not follow a link, so this is true only when Path itself is a named pipe. A missing
// path gives false.
bool IsFifo(const std::string& Path) {
  struct stat St {};
  return lstat(Path.c_str(), &St) == 0 && S_ISFIFO(St.st_mode);
}

// Errors are swallowed through Ec, so a missing folder gives an empty list instead of an
// exception.
std::vector<std::string> Entries(const std::string& Dir, const std::string& Containing) {
  std::vector<std::string> Found;
  std::error_code Ec;
  for (const auto& E : fs::recursive_directory_iterator(Dir, Ec)) {
    std::string Name = E.path().filename().string();
    if (Name.find(Containing) != std::string::npos) Found.push_back(E.path().string());
  }
  return Found;
}

// Runs Run in a child and hands back what it got. Under root the child first enters a user
// namespace of its own: root's power over file permissions does not reach into it, so a
// read-only folder refuses it as it refuses anyone. Nothing when that namespace can't be made.
std::optional<RunResult> RunAsUnprivileged(const TempDir& Home, const std::function<RunResult()>& Run) {
  const std::string Result = Home / "result.bin";
  pid_t Child = fork();
  if (Child < 0) return std::nullopt;
  if (Child == 0) {
    // Exit code 3 tells the parent that the namespace could not be made. A child that is not root
    // runs as it is.
    if (geteuid() == 0 && unshare(CLONE_NEWUSER) != 0) _exit(3);
    RunResult R = Run();
    // The result file holds the exit code, then the length of standard output, each on its own
    // line, then standard output and standard error back to back. The length is what splits the
    // two, since either may hold newlines.
    hosttest::WriteFile(Result, std::to_string(R.ExitCode) + "\n" + std::to_string(R.Out.size()) + "\n" + R.Out + R.Err);
    _exit(0);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  // Code 3 means no namespace: the caller gets nothing and skips. Any other abnormal end becomes
  // exit code -1 with a fixed text.
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 3) return std::nullopt;
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return RunResult{-1, "", "the child running the program failed"};
  std::istringstream In(hosttest::ReadFile(Result));
  RunResult R;
  size_t OutSize = 0;
  In >> R.ExitCode >> OutSize;
  // Skips the newline that ends the length line, so Rest starts with the first byte of standard
  // output.
  In.get();
  std::string Rest((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  R.Out = Rest.substr(0, OutSize);
  // The min keeps substr from throwing when the file is shorter than the recorded length.
  R.Err = Rest.substr(std::min(OutSize, Rest.size()));
  return R;
}

// What a run leaves behind that it should not: temporary files and lock files.
std::vector<std::string> LeftOvers(const std::string& Dir) {
  std::vector<std::string> Found;
  std::error_code Ec;
  for (const auto& E : fs::recursive_directory_iterator(Dir, Ec)) {
    std::string Name = E.path().filename().string();
    // Matches names that start with "~$" or ".ps-", names containing ".XXXXXX", and dot-names
    // longer than 7 characters that contain "PcbLib.".
    if (Name.rfind("~$", 0) == 0 || Name.rfind(".ps-", 0) == 0 || Name.find(".XXXXXX") != std::string::npos ||
        (Name.size() > 7 && Name[0] == '.' && Name.find("PcbLib.") != std::string::npos))
      Found.push_back(E.path().string());
  }
  return Found;
}

TEST(OutputSafety, ScriptsAreRegularFilesOfBoundedSize) {
  TempDir Home;
  const std::string Fifo = Home / "script.fifo";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const std::string Big = Home / "big.txt";
  {
    hosttest::WriteFile(Big, "");
    // One byte past 16 MiB, the least size that is refused. The file is sparse, so no disk space
    // is taken.
    ASSERT_EQ(truncate(Big.c_str(), (16 << 20) + 1), 0);  // sparse: no disk used
  }
  struct Case {
    std::string Path, Said;
  } Cases[] = {
      {Fifo, "not a regular file"},
      {Home.Path(), "it is a folder"},
      {Big, "larger than 16 MiB"},
      {Home / "missing.txt", "No such file"},
  };
  for (const Case& C : Cases) {
    RunResult R = Pcb(Home, {"--script", C.Path, "BatchPCBLibCreate", ""});
    // Exit code 4 is a refused script. The message quotes the path and gives the reason.
    EXPECT_EQ(R.ExitCode, 4) << C.Path << R.Err;
    EXPECT_NE(R.Err.find("the script \"" + C.Path + "\" is refused"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find(C.Said), std::string::npos) << R.Err;
  }
  // The pipe is still a pipe, so it was neither replaced nor removed.
  EXPECT_TRUE(IsFifo(Fifo));
}

TEST(OutputSafety, ScriptTextAndStepsAreChecked) {
  TempDir Home;
  // A byte-order mark first is not part of the first step.
  hosttest::WriteFile(Home / "bom.txt", "\xEF\xBB\xBF" "click Close\n");
  RunResult R = Pcb(Home, {"--script", Home / "bom.txt", "BatchPCBLibCreate", ""});
  EXPECT_EQ(R.ExitCode, 0) << R.Err;
  // An empty path says which step and why, before anything runs.
  hosttest::WriteFile(Home / "empty.txt", "click Close\nfile \"\"\n");
  R = Pcb(Home, {"--script", Home / "empty.txt", "BatchPCBLibCreate", ""});
  EXPECT_EQ(R.ExitCode, 4);
  EXPECT_NE(R.Err.find("script line 2: \"file\" is given an empty path"), std::string::npos) << R.Err;
  // Nothing on standard output: the script is checked before the command runs.
  EXPECT_EQ(R.Out, "");
  // A step's text is bounded as the script is: refused before anything runs, not typed for minutes.
  hosttest::WriteFile(Home / "long.txt", "click Close\ntype Edit_OutputFolder " + std::string(64 * 1024 + 1, 'x') + "\n");
  R = Pcb(Home, {"--script", Home / "long.txt", "BatchPCBLibCreate", ""});
  EXPECT_EQ(R.ExitCode, 4);
  EXPECT_NE(R.Err.find("script line 2: the text of \"type\" is 65537 bytes long, more than the 64 KiB a step may "
                       "type; the script is refused"),
            std::string::npos)
      << R.Err;
  EXPECT_EQ(R.Out, "");
}

TEST(OutputSafety, OutputsThatAreNotFilesAreLeftAlone) {
  TempDir Home;
  // The png step of a script.
  const std::string Fifo = Home / "form.png";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const std::string Folder = Home / "folder.png";
  fs::create_directories(Folder);
  for (const std::string& Target : {Fifo, Folder}) {
    hosttest::WriteFile(Home / "png.txt", "png \"" + Target + "\"\nclick Close\n");
    RunResult R = Pcb(Home, {"--script", Home / "png.txt", "BatchPCBLibCreate", ""});
    EXPECT_EQ(R.ExitCode, 4) << R.Err;
    // One sentence: the path once, then what is in its place.
    EXPECT_NE(R.Err.find("script line 1: cannot write \"" + Target + "\": a "), std::string::npos) << R.Err;
    // The second half of the sentence; between the two halves the message names what is in the
    // path's place.
    EXPECT_NE(R.Err.find(" is in its place, and it is left as it is\n"), std::string::npos) << R.Err;
  }
  EXPECT_TRUE(IsFifo(Fifo));
  EXPECT_TRUE(fs::is_directory(Folder));
  // No name with ".png." in it remains, so no half-written picture was left beside either target.
  EXPECT_TRUE(Entries(Home.Path(), ".png.").empty());

  // The render command: a named pipe where one picture goes.
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(1, "R"));
  // Builds a library with the single footprint R0, so render writes R0.png, the name the pipe
  // takes below.
  RunResult R = Batch(Home, Home / "in/soic.csv", "|ReportEnabled=False");
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  fs::create_directories(Home / "pictures");
  const std::string Picture = Home / "pictures/R0.png";
  ASSERT_EQ(mkfifo(Picture.c_str(), 0600), 0);
  R = Pcb(Home, {"render", Home / "out/soic.PcbLib", Home / "pictures"});
  // The pipe in R0.png's place makes the render fail, and the pipe itself is left as it was.
  EXPECT_NE(R.ExitCode, 0);
  EXPECT_NE(R.Err.find("\"" + Picture + "\" is refused as a target: a named pipe"), std::string::npos) << R.Err;
  EXPECT_TRUE(IsFifo(Picture));
}

TEST(OutputSafety, ReportsKeepTheirNamesAndRespectLocks) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(2, "A"));
  // Two runs in the same minute: two reports.
  RunResult A = Batch(Home, Home / "in/soic.csv");
  RunResult B = Batch(Home, Home / "in/soic.csv");
  ASSERT_EQ(A.ExitCode, 0) << A.Err;
  ASSERT_EQ(B.ExitCode, 0) << B.Err;
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  EXPECT_GE(Reports.size(), 2u);
  // Takes the text after "report " to the end of the output, less its final character, the
  // newline. For example, "report /o/r.html\n" gives "/o/r.html". An output without "report "
  // gives an empty string.
  auto ReportOf = [](const std::string& Out) {
    size_t At = Out.find("report ");
    return At == std::string::npos ? std::string() : Out.substr(At + 7, Out.size() - At - 8);
  };
  EXPECT_NE(ReportOf(A.Out), ReportOf(B.Out));
  EXPECT_TRUE(fs::exists(ReportOf(A.Out)));
  EXPECT_TRUE(fs::exists(ReportOf(B.Out)));

  // Every free name of this minute held by another user's lock: the report is refused with the
  // holder named, a fatal error of the run; the library stays written.
  fs::remove_all(Home / "out");
  fs::create_directories(Home / "out");
  // Lock files are made for this minute and the next, so a run that crosses a minute boundary
  // still finds every name it would use taken.
  for (int Minute = 0; Minute < 2; ++Minute) {
    std::time_t Now = std::time(nullptr) + Minute * 60;
    std::tm L{};
    localtime_r(&Now, &L);
    char Stamp[64];
    static const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Builds the report's time stamp: year, month abbreviation, day, then the hour on a 12-hour
    // clock with minutes and am or pm. Hour 0 shows as 12 am and hour 13 as 1 pm, so the stamp
    // matches the names the run would choose.
    std::snprintf(Stamp, sizeof Stamp, "%04d-%s-%02d, %02d.%02d %s", L.tm_year + 1900, Months[L.tm_mon],
                  L.tm_mday, L.tm_hour % 12 == 0 ? 12 : L.tm_hour % 12, L.tm_min, L.tm_hour < 12 ? "am" : "pm");
    // Each lock file is the report name with "~$" in front and "_loc" after ".html". It names
    // another computer, user and process as the holder.
    hosttest::WriteFile(Home / ("out/~$IPC Patternsmith - Batch Report " + std::string(Stamp) + ".html_loc"),
                        "ComputerName=elsewhere\nUserName=mallory\nProcessID=4242\n");
  }
  RunResult C = Batch(Home, Home / "in/soic.csv");
  // Exit code 5 is a run with fatal errors. The refused report is one, while the library is still
  // written and counted.
  EXPECT_EQ(C.ExitCode, 5) << C.Err;
  EXPECT_NE(C.Out.find("Batch: 1 files, 2 footprints written into 1 libraries, 1 fatal errors, 0 errors"),
            std::string::npos)
      << C.Out;
  EXPECT_NE(C.Out.find("report none"), std::string::npos) << C.Out;
  EXPECT_NE(C.Err.find("is used by mallory on elsewhere"), std::string::npos) << C.Err;
  EXPECT_TRUE(fs::exists(Home / "out/soic.PcbLib"));
  // Every entry left that mentions the report is one of the lock files; no report was written
  // beside them.
  for (const std::string& E : Entries(Home / "out", "Batch Report"))
    EXPECT_EQ(fs::path(E).filename().string().rfind("~$", 0), 0u) << E;
}

// A file-size limit: the library that passes it fails like on a full disk; the run goes on,
// says so, and leaves no temporary or lock file.
TEST(OutputSafety, AFileSizeLimitIsAFullDisk) {
  TempDir Home;
  WriteInput(Home, "big.csv", std::string(kSoicHeader) + SoicRows(300, "B"));
  WriteInput(Home, "small.csv", std::string(kSoicHeader) + SoicRows(1, "S"));
  const std::string Result = Home / "result.txt";
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    struct rlimit Limit {};
    // The soft and hard limits are both 200 KiB and are set only in the child, so the test process
    // can still write files of any size.
    Limit.rlim_cur = Limit.rlim_max = 200 * 1024;
    setrlimit(RLIMIT_FSIZE, &Limit);
    // The pattern takes both lists. big.csv's library passes the limit and fails; small.csv's is
    // written.
    RunResult R = Batch(Home, Home / "in/*.csv");
    hosttest::WriteFile(Result, std::to_string(R.ExitCode) + "\n" + R.Out + "\n" + R.Err);
    _exit(0);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  std::string Text = hosttest::ReadFile(Result);
  EXPECT_EQ(Text.substr(0, 2), "5\n") << Text;
  // Only small.csv's single footprint counts; the failed library adds one fatal error and no
  // footprint.
  EXPECT_NE(Text.find("Batch: 2 files, 1 footprints written into 1 libraries, 1 fatal errors,"), std::string::npos)
      << Text;
  EXPECT_TRUE(fs::exists(Home / "out/small.PcbLib"));
  EXPECT_FALSE(fs::exists(Home / "out/big.PcbLib"));
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  // "File too large" is the system's text for the failed write, carried into the report.
  EXPECT_NE(hosttest::ReadFile(Reports[0]).find("File too large"), std::string::npos);
  // The message after << is built only when the check fails, so indexing [0] happens only on a
  // non-empty list.
  EXPECT_TRUE(LeftOvers(Home / "out").empty()) << LeftOvers(Home / "out")[0];
}

TEST(OutputSafety, AnOpenLibraryThatCantBeSavedIsAFatalError) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(2, "A"));
  fs::create_directories(Home / "ro");
  const std::string Lib = Home / "ro/lib.PcbLib";
  hosttest::WriteFile(Lib, R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})");
  // Without write permission on the folder, the open library cannot be replaced by a new file
  // there.
  chmod((Home / "ro").c_str(), 0555);
  std::optional<RunResult> Got = RunAsUnprivileged(Home, [&] {
    return Pcb(Home, {"--headless", "--open", Lib, "BatchPCBLibCreate",
                      "FileName=" + (Home / "in/soic.csv") + "|OutputFolder=" + (Home / "out/") +
                          "|OpenReport=False|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName"});
  });
  // Permission is given back before any check or skip, so the temporary folder can still be
  // removed afterwards.
  chmod((Home / "ro").c_str(), 0755);
  if (!Got) GTEST_SKIP() << "no user namespace for root to lose its file privilege in";
  const RunResult& R = *Got;
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  // Nothing was built into it, so the host has nothing to save either.
  EXPECT_NE(R.Out.find("0 footprints written into 0 libraries, 1 fatal errors, 0 errors"), std::string::npos) << R.Out;
  EXPECT_EQ(R.Err.find("cannot save"), std::string::npos) << R.Err;
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_NE(hosttest::ReadFile(Reports[0]).find("was not written: its folder"), std::string::npos);
}

// The same through a file-size limit, which holds for root too: the save fails on the way. The
// library counts no footprint, and the report tells the reason in one sentence.
TEST(OutputSafety, AnOpenLibrarySaveThatFailsIsAFatalError) {
  TempDir Home;
  // Three hundred rows make the library larger than the 200 KiB limit set below, so the save fails
  // partway through.
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(300, "A"));
  const std::string Lib = Home / "lib.PcbLib";
  const std::string Old = R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})";
  hosttest::WriteFile(Lib, Old);
  const std::string Result = Home / "result.txt";
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    struct rlimit Limit {};
    Limit.rlim_cur = Limit.rlim_max = 200 * 1024;
    setrlimit(RLIMIT_FSIZE, &Limit);
    RunResult R = Pcb(Home, {"--headless", "--open", Lib, "BatchPCBLibCreate",
                             "FileName=" + (Home / "in/soic.csv") + "|OutputFolder=" + (Home / "out/") +
                                 "|OpenReport=False|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName"});
    hosttest::WriteFile(Result, std::to_string(R.ExitCode) + "\n" + R.Out + "\n" + R.Err);
    _exit(0);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  std::string Text = hosttest::ReadFile(Result);
  EXPECT_EQ(Text.substr(0, 2), "5\n") << Text;
  EXPECT_NE(Text.find("Batch: 1 files, 0 footprints written into 0 libraries, 1 fatal errors, 0 errors"),
            std::string::npos)
      << Text;
  // No "saved: " line appears, and the library's bytes are still the old ones, so the failed save
  // changed nothing.
  EXPECT_EQ(Text.find("saved: "), std::string::npos) << Text;
  EXPECT_EQ(hosttest::ReadFile(Lib), Old);
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  const std::string Html = hosttest::ReadFile(Reports[0]);
  const size_t At = Html.find("The library ");
  ASSERT_NE(At, std::string::npos) << Html;
  // Takes the sentence from "The library " up to the next '<', where the report's markup starts
  // again. The checks below find the path, the cause, and neither of the two other phrasings.
  const std::string Said = Html.substr(At, Html.find('<', At) - At);
  EXPECT_NE(Said.find(Lib), std::string::npos) << Said;
  EXPECT_NE(Said.find(" was not written: "), std::string::npos) << Said;
  EXPECT_NE(Said.find("File too large"), std::string::npos) << Said;
  EXPECT_EQ(Said.find("Cannot save"), std::string::npos) << Said;
  EXPECT_EQ(Said.find("could not be saved"), std::string::npos) << Said;
  EXPECT_TRUE(LeftOvers(Home.Path()).empty()) << LeftOvers(Home.Path())[0];
}

// pcbhost as the ordinary user 65534 (root would write others' files and ignore file modes):
// the arguments that run it so, and the paths it must own first.
std::vector<std::string> AsOrdinaryUser(std::vector<std::string> Args) {
  // Under root the arguments are prefixed with setpriv so the program runs as user and group 65534
  // with no extra groups. Any other user runs the arguments unchanged, as itself.
  if (geteuid() == 0) Args.insert(Args.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  return Args;
}
void GiveToOrdinaryUser(const std::vector<std::string>& Paths) {
  if (geteuid() != 0) return;
  // Only root can change owners; for any other user the files already belong to the one who runs.
  // lchown changes a link itself, not what it points to.
  for (const auto& P : Paths) ASSERT_EQ(lchown(P.c_str(), 65534, 65534), 0) << P;
}
RunResult PcbAsUser(const TempDir& Home, std::vector<std::string> Args) {
  Args.insert(Args.begin(), {Pcbhost(), "--home", Home / "home"});
  return RunProgram(AsOrdinaryUser(std::move(Args)), {"DISPLAY=", "WAYLAND_DISPLAY="});
}

// A library with three empty components, SOJ1 to SOJ3; render names its pictures after them.
const char* const kThreeSoj =
    R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[)"
    R"({"name":"SOJ1","description":"","height":0,"referencePoint":null,"primitives":[]},)"
    R"({"name":"SOJ2","description":"","height":0,"referencePoint":null,"primitives":[]},)"
    R"({"name":"SOJ3","description":"","height":0,"referencePoint":null,"primitives":[]}]})";

// A library, options store and picture the user protected (read-only) or that belong to
// another user are neither replaced nor turned into files of this user: each is refused by
// name with its reason, the run is a failed one, and the file stays as it was.
TEST(OutputSafety, AnOrdinaryUsersRunKeepsProtectedFiles) {
  if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as an ordinary user";
  struct Case {
    const char* What;
    mode_t Mode;
    bool OtherUser;
    const char* Reason;
  } Cases[] = {
      {"own read-only library", 0444, false, "it is read-only (mode 0444)"},
      {"another user's unreadable library", 0000, true, "it is read-only (mode 0000)"},
      {"another user's library", 0644, true, "this user may not write it (mode 0644, owner 0)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Giving a file to another user needs root, so those cases are skipped otherwise.
    if (C.OtherUser && geteuid() != 0) continue;
    // The run as user 65534 has to reach every path below, hence a folder others can enter, opened
    // to 0755.
    TempDir Home{TempDir::ReachableByOthers{}};
    chmod(Home.Path().c_str(), 0755);
    WriteInput(Home, "soj.csv", std::string(kSoicHeader) + SoicRows(4, "N"));
    fs::create_directories(Home / "out");
    fs::create_directories(Home / "home/Options");
    const std::string Lib = Home / "out/soj.PcbLib", Store = Home / "home/Options/Patternsmith.ini";
    hosttest::WriteFile(Lib, kThreeSoj);
    hosttest::WriteFile(Store, "[Kept]\nKey=1\n");
    // The library is given to the ordinary user only in the "own" case. Otherwise it stays root's,
    // which is the "owner 0" in the reason.
    GiveToOrdinaryUser({Home / "out", Home / "home", Home / "home/Options", Store});
    if (!C.OtherUser) GiveToOrdinaryUser({Lib});
    ASSERT_EQ(chmod(Lib.c_str(), C.Mode), 0);
    // The options store is made read-only too, so the host's save of its options is refused in the
    // same run.
    ASSERT_EQ(chmod(Store.c_str(), 0444), 0);
    struct stat Before {};
    ASSERT_EQ(stat(Lib.c_str(), &Before), 0);
    RunResult R = PcbAsUser(Home, {"--headless", "BatchPCBLibCreate",
                                   "FileName=" + (Home / "in/soj.csv") + "|OutputFolder=" + (Home / "out/") +
                                       "|OpenReport=False"});
    EXPECT_EQ(R.ExitCode, 5) << R.Err;
    EXPECT_NE(R.Out.find("Batch: 1 files, 0 footprints written into 0 libraries, 1 fatal errors, 0 errors"),
              std::string::npos)
        << R.Out;
    struct stat After {};
    ASSERT_EQ(stat(Lib.c_str(), &After), 0);
    // An unchanged inode means the file was not replaced by another one, and an unchanged owner
    // means it was not turned into this user's file.
    EXPECT_EQ(After.st_ino, Before.st_ino);
    EXPECT_EQ(After.st_uid, Before.st_uid);
    EXPECT_EQ(After.st_mode, Before.st_mode);
    EXPECT_EQ(hosttest::ReadFile(Lib), kThreeSoj);
    std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_NE(hosttest::ReadFile(Reports[0]).find("was not written: " + std::string(C.Reason) +
                                                  ", and it is left as it is"),
              std::string::npos);
    // The options store: said once, kept.
    const std::string NotSaved = "pcbhost: the options could not be saved: \"" + Store +
                                 "\" is refused as a target: it is read-only (mode 0444)";
    EXPECT_NE(R.Err.find(NotSaved), std::string::npos) << R.Err;
    // The first and last places are the same, so the refusal is said exactly once.
    EXPECT_EQ(R.Err.find(NotSaved), R.Err.rfind(NotSaved)) << R.Err;
    EXPECT_EQ(hosttest::ReadFile(Store), "[Kept]\nKey=1\n");
    EXPECT_TRUE(LeftOvers(Home.Path()).empty()) << LeftOvers(Home.Path())[0];
  }
}

// A read-only library open in the host: the batch builds nothing into it, the wizard's
// footprint is not saved over it, and the host says why.
TEST(OutputSafety, AnOrdinaryUsersReadOnlyOpenLibraryIsKept) {
  if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as an ordinary user";
  TempDir Home{TempDir::ReachableByOthers{}};
  chmod(Home.Path().c_str(), 0755);
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(4, "N"));
  fs::create_directories(Home / "out");
  fs::create_directories(Home / "home");
  const std::string Lib = Home / "out/ro.PcbLib";
  hosttest::WriteFile(Lib, kThreeSoj);
  // The wizard script clicks through to Finish with a SOIC footprint, so the host tries to save
  // that footprint into the open library.
  hosttest::WriteFile(Home / "wizard.txt",
                      "click \"Next >\"\nselect TreeList_FootprintTypes SOIC\nclick \"Next >\"\nclick Finish\n");
  GiveToOrdinaryUser({Home / "out", Home / "home", Lib});
  ASSERT_EQ(chmod(Lib.c_str(), 0444), 0);
  RunResult Batch = PcbAsUser(Home, {"--headless", "--open", Lib, "BatchPCBLibCreate",
                                     "FileName=" + (Home / "in/soic.csv") + "|OutputFolder=" + (Home / "out/") +
                                         "|OpenReport=False|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName"});
  EXPECT_EQ(Batch.ExitCode, 5) << Batch.Err;
  EXPECT_NE(Batch.Out.find("0 footprints written into 0 libraries, 1 fatal errors"), std::string::npos) << Batch.Out;
  EXPECT_EQ(Batch.Out.find("saved: "), std::string::npos) << Batch.Out;
  RunResult Wizard = PcbAsUser(Home, {"--script", Home / "wizard.txt", "--open", Lib, "PCBLibCreate"});
  // Exit code 1: the wizard finished, but its save was refused.
  EXPECT_EQ(Wizard.ExitCode, 1) << Wizard.Err;
  EXPECT_EQ(Wizard.Out.find("saved: "), std::string::npos) << Wizard.Out;
  // One sentence: the path once, then the reason.
  EXPECT_NE(Wizard.Err.find("pcbhost: cannot save " + Lib + ": it is read-only (mode 0444), and it is left as it is\n"),
            std::string::npos)
      << Wizard.Err;
  EXPECT_EQ(hosttest::ReadFile(Lib), kThreeSoj);
  struct stat St {};
  ASSERT_EQ(stat(Lib.c_str(), &St), 0);
  // Only the permission bits are compared; 0444 shows the mode was not widened to let the save
  // through.
  EXPECT_EQ(St.st_mode & 07777, 0444u);
  // Pictures of a render over a read-only one.
  fs::create_directories(Home / "pictures");
  // A picture named after SOJ1, so render's SOJ1.png meets the user's read-only file.
  hosttest::WriteFile(Home / "pictures/SOJ1.png", "mine");
  GiveToOrdinaryUser({Home / "pictures", Home / "pictures/SOJ1.png"});
  ASSERT_EQ(chmod((Home / "pictures/SOJ1.png").c_str(), 0444), 0);
  RunResult Render = PcbAsUser(Home, {"render", Lib, Home / "pictures"});
  EXPECT_NE(Render.ExitCode, 0);
  EXPECT_NE(Render.Err.find("\"" + (Home / "pictures/SOJ1.png") + "\" is refused as a target: it is read-only"),
            std::string::npos)
      << Render.Err;
  EXPECT_EQ(hosttest::ReadFile(Home / "pictures/SOJ1.png"), "mine");
}

// Sets or clears the immutable flag of Path; false where the file system or the user can't.
bool SetImmutable(const std::string& Path, bool On) {
  // Opening read-only is enough for these ioctls. It returns false if the open or either ioctl
  // fails, for example on a file system without the flag or without the right to change it.
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return false;
  int Flags = 0;
  bool Done = ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
  if (Done) {
    // Only the immutable bit changes; every other flag is written back as it was read.
    Flags = On ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
    Done = ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
  }
  close(Fd);
  return Done;
}

// An immutable library open in the host (root writes over any mode, not over this flag): the
// batch builds nothing into it and the wizard's save is refused, each with the reason in one
// sentence.
TEST(OutputSafety, AnImmutableOpenLibraryIsKept) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(4, "N"));
  fs::create_directories(Home / "out");
  const std::string Lib = Home / "out/fixed.PcbLib";
  hosttest::WriteFile(Lib, kThreeSoj);
  if (!SetImmutable(Lib, true)) GTEST_SKIP() << "no immutable flag here (needs its capability and file system)";
  struct Unfix {
    // The destructor clears the flag when the test leaves this scope, even through a failed
    // ASSERT, so the temporary folder can be removed.
    std::string Path;
    ~Unfix() { SetImmutable(Path, false); }
  } Unfixed{Lib};
  const std::string Reason = "it is marked as not to be changed (immutable), and it is left as it is";
  RunResult Batch = Pcb(Home, {"--headless", "--open", Lib, "BatchPCBLibCreate",
                               "FileName=" + (Home / "in/soic.csv") + "|OutputFolder=" + (Home / "out/") +
                                   "|OpenReport=False|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName"});
  EXPECT_EQ(Batch.ExitCode, 5) << Batch.Err;
  EXPECT_NE(Batch.Out.find("Batch: 1 files, 0 footprints written into 0 libraries, 1 fatal errors"), std::string::npos)
      << Batch.Out;
  EXPECT_EQ(Batch.Out.find("saved: "), std::string::npos) << Batch.Out;
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  // The report sentence quotes the library and gives the reason; the wizard's message below uses
  // the same reason after the path.
  EXPECT_NE(hosttest::ReadFile(Reports[0]).find("The library \"" + Lib + "\" was not written: " + Reason),
            std::string::npos)
      << hosttest::ReadFile(Reports[0]);
  hosttest::WriteFile(Home / "wizard.txt",
                      "click \"Next >\"\nselect TreeList_FootprintTypes SOIC\nclick \"Next >\"\nclick Finish\n");
  RunResult Wizard = Pcb(Home, {"--script", Home / "wizard.txt", "--open", Lib, "PCBLibCreate"});
  EXPECT_EQ(Wizard.ExitCode, 1) << Wizard.Err;
  EXPECT_EQ(Wizard.Out.find("saved: "), std::string::npos) << Wizard.Out;
  EXPECT_NE(Wizard.Err.find("pcbhost: cannot save " + Lib + ": " + Reason + "\n"), std::string::npos) << Wizard.Err;
  EXPECT_EQ(hosttest::ReadFile(Lib), kThreeSoj);
  EXPECT_TRUE(LeftOvers(Home.Path()).empty()) << LeftOvers(Home.Path())[0];
}

// Pictures the user protected, through the script's png step and through render: each kept byte
// for byte with its mode and inode, refused by name with the reason. render draws every other
// picture first and then names each refused one.
TEST(OutputSafety, ProtectedPicturesAreKept) {
  const bool Root = geteuid() == 0;
  const bool CanBeOrdinary = !Root || fs::exists("/usr/bin/setpriv");
  struct Case {
    const char* What;
    mode_t Mode;
    bool AsOrdinaryUser;  // run as the ordinary user 65534 (as oneself when not root)
    bool OtherUsers;      // the picture is root's, the run an ordinary user's
    bool Immutable;
    const char* Reason;
  } Cases[] = {
      {"read-only, for root too", 0444, false, false, false, "it is read-only (mode 0444)"},
      {"read-only, an ordinary user's", 0444, true, false, false, "it is read-only (mode 0444)"},
      {"another user's", 0644, true, true, false, "this user may not write it (mode 0644, owner 0)"},
      {"immutable", 0644, false, false, true, "it is marked as not to be changed (immutable)"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.AsOrdinaryUser && !CanBeOrdinary) continue;
    if (C.OtherUsers && !Root) continue;
    TempDir Home{TempDir::ReachableByOthers{}};
    chmod(Home.Path().c_str(), 0755);
    fs::create_directories(Home / "home");
    fs::create_directories(Home / "pictures");
    // SOJ3.svg is a folder standing where render would write SOJ3's SVG picture, so one refusal in
    // every run is about a folder.
    const std::string Lib = Home / "three.PcbLib", Form = Home / "pictures/form.png",
                      Picture = Home / "pictures/SOJ2.png", Folder = Home / "pictures/SOJ3.svg";
    hosttest::WriteFile(Lib, kThreeSoj);
    fs::create_directories(Folder);
    hosttest::WriteFile(Form, "my form");
    hosttest::WriteFile(Picture, "my picture");
    hosttest::WriteFile(Home / "png.txt", "png \"" + Form + "\"\nclick Close\n");
    // The picture folder and home belong to the user who runs. The two pictures are that user's
    // too, unless the case is about another user's files.
    if (C.AsOrdinaryUser) GiveToOrdinaryUser({Home / "home", Home / "pictures"});
    if (C.AsOrdinaryUser && !C.OtherUsers) GiveToOrdinaryUser({Form, Picture});
    ASSERT_EQ(chmod(Form.c_str(), C.Mode), 0);
    ASSERT_EQ(chmod(Picture.c_str(), C.Mode), 0);
    struct Unfix {
      std::vector<std::string> Paths;
      ~Unfix() {
        for (const auto& P : Paths) SetImmutable(P, false);
      }
    } Unfixed{{Form, Picture}};
    // Where the flag can't be set, the immutable case is left out with a note, and the other cases
    // still run.
    if (C.Immutable && !(SetImmutable(Form, true) && SetImmutable(Picture, true))) {
      std::printf("no immutable flag here (needs its capability and file system): case left out\n");
      continue;
    }
    struct stat FormBefore {}, PictureBefore {};
    ASSERT_EQ(stat(Form.c_str(), &FormBefore), 0);
    ASSERT_EQ(stat(Picture.c_str(), &PictureBefore), 0);
    // The same two runs, as user 65534 or as oneself, depending on the case.
    auto Run = [&](std::vector<std::string> Args) { return C.AsOrdinaryUser ? PcbAsUser(Home, Args) : Pcb(Home, Args); };

    RunResult R = Run({"--script", Home / "png.txt", "BatchPCBLibCreate", ""});
    EXPECT_EQ(R.ExitCode, 4) << R.Err;
    EXPECT_NE(R.Err.find("script line 1: cannot write \"" + Form + "\": " + C.Reason + ", and it is left as it is\n"),
              std::string::npos)
        << R.Err;

    R = Run({"render", Lib, Home / "pictures"});
    // Exit code 1: render drew what it could but refused at least one target.
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    EXPECT_NE(R.Err.find("pcbhost: \"" + Picture + "\" is refused as a target: " + C.Reason +
                         ", and it is left as it is\n"),
              std::string::npos)
        << R.Err;
    EXPECT_NE(R.Err.find("pcbhost: \"" + Folder + "\" is refused as a target: a folder is in its place"),
              std::string::npos)
        << R.Err;
    // The four pictures with nothing in their way are drawn: SOJ1's PNG and SVG, SOJ2's SVG and
    // SOJ3's PNG. Only SOJ2.png and the SOJ3.svg folder are refused. Each drawn file is larger
    // than 100 bytes, so it is a real picture.
    for (const char* Drawn : {"SOJ1.png", "SOJ1.svg", "SOJ2.svg", "SOJ3.png"})
      EXPECT_GT(fs::file_size(Home / ("pictures/" + std::string(Drawn))), 100u) << Drawn;
    EXPECT_TRUE(fs::is_directory(Folder));

    // Each kept file is checked by inode, owner, mode and contents against its state before both
    // runs.
    for (const auto& [Path, Before, Text] : {std::tuple{Form, FormBefore, "my form"},
                                              std::tuple{Picture, PictureBefore, "my picture"}}) {
      struct stat After {};
      ASSERT_EQ(stat(Path.c_str(), &After), 0);
      EXPECT_EQ(After.st_ino, Before.st_ino) << Path;
      EXPECT_EQ(After.st_uid, Before.st_uid) << Path;
      EXPECT_EQ(After.st_mode, Before.st_mode) << Path;
      EXPECT_EQ(hosttest::ReadFile(Path), Text) << Path;
    }
    EXPECT_TRUE(LeftOvers(Home.Path()).empty()) << LeftOvers(Home.Path())[0];
    EXPECT_TRUE(Entries(Home / "pictures", ".png.").empty());
  }
}

// --open with a list whose every row the library already holds: nothing goes into it, so it
// is not rewritten (same inode, same time), gets no saved: line and is not counted; the
// Batch: line and the report say so alike.
TEST(OutputSafety, AnOpenLibraryGivenNothingNewIsLeftAsItIs) {
  TempDir Home;
  WriteInput(Home, "soic.csv", std::string(kSoicHeader) + SoicRows(4, "N"));
  fs::create_directories(Home / "out");
  const std::string Lib = Home / "out/L.PcbLib";
  hosttest::WriteFile(Lib, R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})");
  auto Run = [&] {
    return Pcb(Home, {"--headless", "--open", Lib, "BatchPCBLibCreate",
                      "FileName=" + (Home / "in/soic.csv") + "|OutputFolder=" + (Home / "out/") +
                          "|OpenReport=False|NamingMethod=eNamingMethod_CurrentPcbLib_FootprintName"});
  };
  RunResult First = Run();
  ASSERT_EQ(First.ExitCode, 0) << First.Err;
  // The first run builds all 4 rows into the empty library, saves it and counts it.
  EXPECT_NE(First.Out.find("saved: " + Lib + "\n"), std::string::npos) << First.Out;
  EXPECT_NE(First.Out.find("Batch: 1 files, 4 footprints written into 1 libraries, 0 fatal errors, 0 errors"),
            std::string::npos)
      << First.Out;
  const std::string Held = hosttest::ReadFile(Lib);
  // The first run's report is removed, so the single report found below is the second run's.
  for (const std::string& E : Entries(Home / "out", "Batch Report")) fs::remove(E);
  struct stat Before {};
  ASSERT_EQ(stat(Lib.c_str(), &Before), 0);

  RunResult Again = Run();
  EXPECT_EQ(Again.ExitCode, 0) << Again.Err;
  EXPECT_EQ(Again.Out.find("saved: "), std::string::npos) << Again.Out;
  // The second run writes no footprint, counts no library and ends with 4 warnings; the list has 4
  // rows.
  EXPECT_NE(Again.Out.find("Batch: 1 files, 0 footprints written into 0 libraries, 0 fatal errors, 0 errors, 4 warnings"),
            std::string::npos)
      << Again.Out;
  struct stat After {};
  ASSERT_EQ(stat(Lib.c_str(), &After), 0);
  EXPECT_EQ(After.st_ino, Before.st_ino);
  // Equal modification times, down to the nanosecond, show the file was not rewritten even with
  // the same bytes.
  EXPECT_EQ(After.st_mtim.tv_sec, Before.st_mtim.tv_sec);
  EXPECT_EQ(After.st_mtim.tv_nsec, Before.st_mtim.tv_nsec);
  EXPECT_EQ(hosttest::ReadFile(Lib), Held);
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  const std::string Html = hosttest::ReadFile(Reports[0]);
  const size_t Section = Html.find("Generated PcbLib Files");
  ASSERT_NE(Section, std::string::npos) << Html;
  // The report's list of generated libraries says "none" and does not name the open library.
  EXPECT_NE(Html.find("none", Section), std::string::npos) << Html.substr(Section);
  EXPECT_EQ(Html.find(Lib, Section), std::string::npos) << Html.substr(Section);
}

TEST(OutputSafety, OpenFailuresSayWhy) {
  TempDir Home;
  fs::create_directories(Home / "folder.PcbLib");
  hosttest::WriteFile(Home / "damaged.PcbLib", "{\"format\":\"pcblib\",");
  // An empty library whose lock file names another holder, so --open is refused by the lock before
  // the file is read.
  hosttest::WriteFile(Home / "locked.PcbLib", "");
  hosttest::WriteFile(Home / "~$locked.PcbLib_loc", "ComputerName=elsewhere\nUserName=mallory\nProcessID=4242\n");
  // Foreign damage that parses as text: refused by --open and by render, saying where.
  const std::string Valid = kThreeSoj;
  std::string NegativePad = Valid;
  // Replaces the first component's empty primitive list, the 15 characters "primitives":[], with
  // one pad whose top size is [-5, 0]. The text still parses; only the pad size is wrong.
  NegativePad.replace(NegativePad.find(R"("primitives":[]},)" R"({"name":"SOJ2")"), 15,
                      R"("primitives":[{"kind":"pad","layer":1,"x":0,"y":0,"rotation":0.0,"name":"1","holeSize":0,)"
                      R"("shape":{"top":1,"mid":1,"bottom":1},"size":{"top":[-5,0],"mid":[1,1],"bottom":[1,1]}}])");
  hosttest::WriteFile(Home / "negative.PcbLib", NegativePad);
  // The NUL is the byte right after the valid text, at one-based position Valid.size() + 1. For
  // example, a 300-byte text puts it at byte and column 301, which is End.
  hosttest::WriteFile(Home / "trailing.PcbLib", Valid + std::string(1, '\0') + "garbage");
  hosttest::WriteFile(Home / "nul.PcbLib", std::string(1, '\0') + Valid);
  const std::string End = std::to_string(Valid.size() + 1);
  struct Case {
    std::string Lib, Said;
    bool Render;
  } Cases[] = {
      {Home / "folder.PcbLib", "folder", false},
      {Home / "damaged.PcbLib", "damaged.PcbLib", false},
      {Home / "locked.PcbLib", "mallory on elsewhere", false},
      {Home / "negative.PcbLib",
       "components[0] \"SOJ1\", primitives[0].size.top: a pad size of [-5, 0]; a pad is larger than 0 each way", true},
      {Home / "trailing.PcbLib", "it is damaged at line 1, column " + End + " (byte " + End + "): a NUL byte", true},
      {Home / "nul.PcbLib", "it is damaged at line 1, column 1 (byte 1): a NUL byte", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Lib);
    const std::string Before = hosttest::ReadFile(C.Lib);
    // The list does not exist, but the open is refused first, with exit code 1 and the reason.
    RunResult R = Pcb(Home, {"--headless", "--open", C.Lib, "BatchPCBLibCreate", "FileName=" + (Home / "none.csv")});
    EXPECT_EQ(R.ExitCode, 1) << C.Lib;
    EXPECT_NE(R.Err.find("cannot open \"" + C.Lib + "\": "), std::string::npos) << R.Err;
    // The reason is looked for after "cannot open", so it belongs to that message.
    EXPECT_NE(R.Err.find(C.Said, R.Err.find("cannot open")), std::string::npos) << R.Err;
    if (!C.Render) continue;
    R = Pcb(Home, {"render", C.Lib, Home / "pictures"});
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_NE(R.Err.find("Library \"" + C.Lib + "\" is refused: "), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find(C.Said), std::string::npos) << R.Err;
    // A refused library draws nothing, and neither road changes its bytes.
    EXPECT_FALSE(fs::exists(Home / "pictures/SOJ1.png"));
    EXPECT_EQ(hosttest::ReadFile(C.Lib), Before);
  }
}

TEST(OutputSafety, AScriptThatFailsReleasesItsLocks) {
  TempDir Home;
  const std::string Lib = Home / "lib.PcbLib";
  hosttest::WriteFile(Lib, R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},"components":[]})");
  hosttest::WriteFile(Home / "s.txt", "form \"No such form\"\n");
  RunResult R = Pcb(Home, {"--script", Home / "s.txt", "--open", Lib, "BatchPCBLibCreate", ""});
  EXPECT_EQ(R.ExitCode, 4) << R.Err;
  // The lock file for the open library is gone even though the script was refused with exit code
  // 4.
  EXPECT_FALSE(fs::exists(Home / "~$lib.PcbLib_loc"));
}

TEST(OutputSafety, ALibraryNameTooLongForAFileIsSaidOnce) {
  TempDir Home;
  const std::string Long(255, 'L');
  std::string Rows;
  for (int i = 0; i < 3; ++i)
    Rows += "F" + std::to_string(i) + ",F" + std::to_string(i) + "," + Long +
            ",5.8,6.2,0.31,0.51,0.4,1.27,4.0,5,1.75,0.1,8,N,,False\n";
  WriteInput(Home, "long.csv",
             "SOIC\nFootprintName,ManufPkgCode,Manufacturer,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,"
             "PinCount,DensityLevel,AbsentPins,ThermalPadExists\n" +
                 Rows);
  RunResult R = Batch(Home, Home / "in/long.csv", "|NamingMethod=eNamingMethod_Mfr_MfrCode");
  EXPECT_EQ(R.ExitCode, 5) << R.Err;
  // One fatal error for the one library, though three rows were meant for it.
  EXPECT_NE(R.Out.find("1 fatal errors, 0 errors"), std::string::npos) << R.Out;
  std::vector<std::string> Reports = Entries(Home / "out", "Batch Report");
  ASSERT_EQ(Reports.size(), 1u);
  const std::string Html = hosttest::ReadFile(Reports[0]);
  // Its length and the limit first, then the name itself, quoted by its start and its own length
  // (the start of the path would show the folders only), and the folder it was to be in.
  const std::string Name = Long + " Footprints.PcbLib";
  const std::string Folder = Home / ("out/" + Long + "/");
  EXPECT_NE(Html.find("Fatal Error: A library was not written: its file name is " + std::to_string(Name.size()) +
                      " bytes long, more than the 255 a file name may have: \"" + Name.substr(0, 200) + "...\" (" +
                      std::to_string(Name.size()) + " characters), in the folder \"" + Folder + "\""),
            std::string::npos)
      << Html;
  // The name is refused for its length alone, not as a path leaving the output folder.
  EXPECT_EQ(Html.find("outside the output folder"), std::string::npos);
}

}  // namespace
