#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "HostTestSupport.h"
#include "RT_FileOwnership.h"
#include "Rt_Util.h"
#include "hostapi/RegularFile.h"
#include "pcbhost/Host.h"

namespace {

using hosttest::TempDir;

TEST(LockFiles, NameSitsBesideTheDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"/libs/SOIC.PcbLib", "/libs/~$SOIC.PcbLib_loc"},
      {"C:\\Libs\\SOIC.PcbLib", "C:\\Libs\\~$SOIC.PcbLib_loc"},
      {"SOIC.PcbLib", "~$SOIC.PcbLib_loc"},
      {"/a.b/noext", "/a.b/~$noext_loc"},
  };
  for (const auto& [file, lock] : cases) EXPECT_EQ(GetLockFileName(file), lock) << file;
}

TEST(LockFiles, OnlyAnotherComputerUserOrProcessLocks) {
  TempDir dir;
  const std::string file = dir / "SOIC.PcbLib";
  const std::string me = GetComputerNameStr(), user = GetUserNameStr(), pid = std::to_string(getpid());
  auto upper = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  struct Case {
    std::string Text;
    bool Locked;
  } cases[] = {
      {"ComputerName=" + me + "\nUserName=" + user + "\nProcessID=" + pid + "\n", false},
      {"UserName=" + user + "\r\nOther=1\r\nProcessID=" + pid + "\r\nComputerName=" + me + "\r\n", false},
      {"ComputerName=" + upper(me) + "\nUserName=" + upper(user) + "\nProcessID=" + pid + "\n", false},
      {"ComputerName=far-away\nUserName=" + user + "\nProcessID=" + pid + "\n", true},
      {"ComputerName=" + me + "\nUserName=" + user + "\nProcessID=" + pid + "0\n", true},
      {"ComputerName=" + me + "\nUserName=someone-else\nProcessID=" + pid + "\n", true},
      {"ComputerName=" + me + "\nProcessID=1\nProcessID=" + pid + "\nUserName=" + user + "\n", false},
      {"ComputerName=far-away\nUserName=bob\n", false},                  // a key missing: no lock
      {"ComputerName=far-away\nUserName=\nProcessID=12\n", false},       // an empty value: no lock
      {"", false},
      {std::string(100000, 'x') + "\nComputerName=far-away\nUserName=bob\nProcessID=1\n", true},
  };
  for (const auto& c : cases) {
    hosttest::WriteFile(GetLockFileName(file), c.Text);
    std::string computer = "stale", who = "stale";
    EXPECT_EQ(IsFileLockedByOther(file, computer, who), c.Locked) << c.Text.substr(0, 80);
    if (!c.Locked) continue;
    EXPECT_NE(computer, "stale");
  }
  std::filesystem::remove(GetLockFileName(file));
  std::string computer, who;
  EXPECT_FALSE(IsFileLockedByOther(file, computer, who));
}

class SafeReplace : public ::testing::Test {
 protected:
  TempDir home, dir, elsewhere;
  pcbhost::Host host{pcbhost::HostOptions{home.Path(), false, {}}};
  std::string target = dir / "report.html";
  void SetUp() override { hosttest::WriteFile(target, "old"); }
  std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> r;
    for (auto& e : std::filesystem::directory_iterator(folder)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(SafeReplace, MovesTheTemporaryFileOverTheTarget) {
  const std::string temp = dir / "Pro123";
  hosttest::WriteFile(temp, "new");
  EXPECT_TRUE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "new");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"report.html"});
}

TEST_F(SafeReplace, TemporaryFileInAnotherFolderIsBroughtOverFirst) {
  const std::string temp = elsewhere / "Pro456";
  hosttest::WriteFile(temp, "new");
  EXPECT_TRUE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "new");
  EXPECT_FALSE(hosttest::Exists(temp));
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"report.html"});
}

TEST_F(SafeReplace, TargetLockedByAnotherUserStaysAndIsReported) {
  const std::string temp = dir / "Pro789";
  hosttest::WriteFile(temp, "new");
  hosttest::WriteFile(GetLockFileName(target), "ComputerName=far-away\nUserName=bob\nProcessID=12\n");
  EXPECT_FALSE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "old");
  EXPECT_FALSE(hosttest::Exists(temp));
  auto messages = host.PanelMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "[Locked File] report.html is used by bob on far-away. You will not be able to save your changes. "
            "(Corvane Designer)");
}

TEST_F(SafeReplace, FailedRenameKeepsTheOldTargetAndRemovesTheTemporaryFile) {
  const std::string folderTarget = dir / "folder";
  std::filesystem::create_directories(folderTarget + "/inside");
  const std::string temp = dir / "Pro000";
  hosttest::WriteFile(temp, "new");
  EXPECT_FALSE(SafeReplaceFile(temp, folderTarget));
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
  EXPECT_FALSE(hosttest::Exists(temp));
}

TEST_F(SafeReplace, SameFileOrMissingTemporaryFileChangesNothing) {
  EXPECT_TRUE(SafeReplaceFile(target, target));
  EXPECT_TRUE(SafeReplaceFile(dir / "./report.html", target));
  EXPECT_EQ(hosttest::ReadFile(target), "old");
  EXPECT_TRUE(SafeReplaceFile(dir / "Missing", target));
  EXPECT_EQ(hosttest::ReadFile(target), "old");
  // Another letter case is another file here.
  hosttest::WriteFile(dir / "REPORT.html", "upper");
  EXPECT_TRUE(SafeReplaceFile(dir / "REPORT.html", target));
  EXPECT_EQ(hosttest::ReadFile(target), "upper");
}

// Whatever is at the target and is not a regular file is refused by name and left as it was.
TEST_F(SafeReplace, TargetsThatAreNotFilesAreRefusedAndLeftAlone) {
  const std::string fifo = dir / "pipe.html", folder = dir / "folder.html", dangling = dir / "dangling.html",
                    socketPath = dir / "socket.html", linked = dir / "linked.html";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(dir / "nowhere", dangling);
  std::filesystem::create_symlink(target, linked);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  const bool haveSocket = fd >= 0 && socketPath.size() < sizeof addr.sun_path &&
                          bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  struct Case {
    std::string Path;
    const char* Said;  // nullptr: accepted
  } cases[] = {
      {fifo, "a named pipe"},
      {folder, "a folder"},
      {dangling, "a link that leads nowhere"},
      {haveSocket ? socketPath : fifo, haveSocket ? "a socket" : "a named pipe"},
      {target, nullptr},
      {linked, nullptr},
      {dir / "missing.html", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(hostapi::CheckWriteTarget(c.Path, &why), c.Said == nullptr) << c.Path;
    if (!c.Said) continue;
    EXPECT_NE(why.find("\"" + c.Path + "\" is refused as a target: " + c.Said), std::string::npos) << why;
    const std::string temp = dir / "Pro111";
    hosttest::WriteFile(temp, "new");
    why.clear();
    EXPECT_FALSE(SafeReplaceFile(temp, c.Path, &why)) << c.Path;
    EXPECT_NE(why.find(c.Said), std::string::npos) << why;
    EXPECT_FALSE(hosttest::Exists(temp));
  }
  struct stat st {};
  EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  if (fd >= 0) close(fd);
}

TEST_F(SafeReplace, ALockedTargetNamesItsHolder) {
  const std::string temp = dir / "Pro222";
  hosttest::WriteFile(temp, "new");
  hosttest::WriteFile(GetLockFileName(target), "ComputerName=far-away\nUserName=bob\nProcessID=12\n");
  std::string why;
  EXPECT_FALSE(SafeReplaceFile(temp, target, &why));
  EXPECT_NE(why.find("\"" + target + "\" is used by bob on far-away"), std::string::npos) << why;
  EXPECT_EQ(hosttest::ReadFile(target), "old");
}

}  // namespace
