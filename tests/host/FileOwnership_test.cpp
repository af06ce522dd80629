/*
 * Tests lock-file naming and lock detection, then SafeReplaceFile, which moves a temporary file
 * over a target. A locked, non-regular or unwritable target is refused with a reason, and the
 * temporary file is removed. The SafeReplace fixture gives each test a host with its own home
 * folder and an "old" target file. It sets that host as the client for the test's duration.
 * PanelMessages and DocumentEvents read back what the host was told.
 */
#include <gtest/gtest.h>

#include <grp.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HostTestSupport.h"
#include "RT_FileOwnership.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "hostapi/RegularFile.h"
#include "pcbhost/Host.h"

namespace {

using hosttest::TempDir;

TEST(LockFiles, NameSitsBesideTheDocument) {
  // The lock name is ~$ plus the file name plus _loc, in the document's folder. Both separator
  // kinds are handled. A dot in a folder name is not taken as an extension, and a bare name gives
  // a bare lock name.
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
    // Preset to stale, so a locked result must have overwritten computer. Unlocked results are not
    // checked.
    std::string computer = "stale", who = "stale";
    EXPECT_EQ(IsFileLockedByOther(file, computer, who), c.Locked) << c.Text.substr(0, 80);
    if (!c.Locked) continue;
    EXPECT_NE(computer, "stale");
  }
  // With no lock file at all, the file is not locked.
  std::filesystem::remove(GetLockFileName(file));
  std::string computer, who;
  EXPECT_FALSE(IsFileLockedByOther(file, computer, who));
}

class SafeReplace : public ::testing::Test {
 protected:
  // Members initialise in declaration order. The folders therefore exist before host is built on
  // home, and before target is formed from dir.
  TempDir home, dir, elsewhere;
  pcbhost::Host host{pcbhost::HostOptions{home.Path(), false, {}}};
  std::string target = dir / "report.html";
  void SetUp() override {
    hosttest::WriteFile(target, "old");
    SetClient(host.Client());
  }
  // Clears the client, so the next test does not find this test's host.
  void TearDown() override { SetClient(nullptr); }
  // Names are sorted so that comparisons do not depend on directory order.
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
  // Only the target remains, so the temporary file was consumed.
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"report.html"});
}

TEST_F(SafeReplace, TemporaryFileInAnotherFolderIsBroughtOverFirst) {
  const std::string temp = elsewhere / "Pro456";
  hosttest::WriteFile(temp, "new");
  EXPECT_TRUE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "new");
  // The temporary file is gone from the other folder too.
  EXPECT_FALSE(hosttest::Exists(temp));
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"report.html"});
}

TEST_F(SafeReplace, TargetLockedByAnotherUserStaysAndIsReported) {
  const std::string temp = dir / "Pro789";
  hosttest::WriteFile(temp, "new");
  hosttest::WriteFile(GetLockFileName(target), "ComputerName=far-away\nUserName=bob\nProcessID=12\n");
  EXPECT_FALSE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "old");
  // A refused replace still removes the temporary file.
  EXPECT_FALSE(hosttest::Exists(temp));
  auto messages = host.PanelMessages();
  // Exactly one panel message names the file, its user and its computer.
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
  // The target is a non-empty folder, so the replace fails. The folder and its content stay.
  EXPECT_FALSE(SafeReplaceFile(temp, folderTarget));
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
  EXPECT_FALSE(hosttest::Exists(temp));
}

TEST_F(SafeReplace, SameFileOrMissingTemporaryFileChangesNothing) {
  // The same file, even written as ./report.html, counts as success and changes nothing.
  EXPECT_TRUE(SafeReplaceFile(target, target));
  EXPECT_TRUE(SafeReplaceFile(dir / "./report.html", target));
  EXPECT_EQ(hosttest::ReadFile(target), "old");
  // A missing temporary file also returns true and leaves the target as it was.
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
  // The length check ensures bind used the full path. The snprintf above truncates a longer path.
  // Without a socket, that case is tested with the pipe again.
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
    // The reason quotes the path and names what it found there.
    EXPECT_NE(why.find("\"" + c.Path + "\" is refused as a target: " + c.Said), std::string::npos) << why;
    const std::string temp = dir / "Pro111";
    hosttest::WriteFile(temp, "new");
    why.clear();
    EXPECT_FALSE(SafeReplaceFile(temp, c.Path, &why)) << c.Path;
    EXPECT_NE(why.find(c.Said), std::string::npos) << why;
    EXPECT_FALSE(hosttest::Exists(temp));
  }
  // After all the refusals, the pipe, the folder and the dangling link are unchanged.
  struct stat st {};
  EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  if (fd >= 0) close(fd);
}

// Files the user may not write, looked at by an ordinary user (a child that drops root): a
// read-only file of the user's own or of another user, another user's file writable by its
// owner only. Each is refused by name with the reason and kept as it was; the user's own
// writable file is replaced. Read-only holds for root too.
TEST_F(SafeReplace, FilesTheUserMayNotWriteAreKept) {
  // Under root, the own files are handed to uid and gid 65534, which the child then takes on. The
  // other-user files stay root's. Without root, the other-user cases are skipped.
  const bool root = geteuid() == 0;
  // The child, as the ordinary user, must reach the folder whatever $TMPDIR is.
  TempDir shared{TempDir::ReachableByOthers{}};
  struct Case {
    const char* Name;
    mode_t Mode;
    bool OtherUser;
    const char* Said;  // nullptr: replaced
  } cases[] = {
      {"own-ro.html", 0444, false, "it is read-only (mode 0444)"},
      {"own-none.html", 0000, false, "it is read-only (mode 0000)"},
      {"own-rw.html", 0640, false, nullptr},
      {"other-rw.html", 0644, true, "this user may not write it (mode 0644, owner 0)"},
      {"other-none.html", 0000, true, "it is read-only (mode 0000)"},
  };
  // Every user may write the folder, so the child can create its temporary files there.
  chmod(shared.Path().c_str(), 0777);
  for (const Case& c : cases) {
    if (c.OtherUser && !root) continue;
    hosttest::WriteFile(shared / c.Name, "old");
    if (root && !c.OtherUser) {
      ASSERT_EQ(chown((shared / c.Name).c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod((shared / c.Name).c_str(), c.Mode), 0);
  }
  // The checks as the ordinary user; what the child found comes back as its exit status.
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Supplementary groups are dropped first, then the gid, then the uid. Once the uid is dropped,
    // the gid can no longer be changed. Any failure exits with 100.
    if (root && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                 setresuid(65534, 65534, 65534) != 0))
      _exit(100);
    int failed = 0;
    for (const Case& c : cases) {
      // Increments before the skip, so an exit status of n always names cases[n-1]. Exit 0 means
      // every case passed.
      ++failed;
      if (c.OtherUser && !root) continue;
      const std::string path = shared / c.Name, temp = shared / (std::string(c.Name) + ".new");
      hosttest::WriteFile(temp, "new");
      std::string checked, why;
      if (hostapi::CheckWriteTarget(path, &checked) != (c.Said == nullptr)) _exit(failed);
      if (SafeReplaceFile(temp, path, &why) != (c.Said == nullptr)) _exit(failed);
      // A refusal gives the same reason from CheckWriteTarget and from SafeReplaceFile.
      // SafeReplaceFile adds that the file is left as it is.
      if (c.Said && (checked != why || why != "\"" + path + "\" is refused as a target: " + c.Said +
                                                  ", and it is left as it is"))
        _exit(failed);
      if (hosttest::Exists(temp)) _exit(failed);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "could not become the ordinary user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "case " << WEXITSTATUS(status) - 1 << ": " << cases[WEXITSTATUS(status) - 1].Name;
  for (const Case& c : cases) {
    if (c.OtherUser && !root) continue;
    struct stat st {};
    ASSERT_EQ(stat((shared / c.Name).c_str(), &st), 0);
    // Refused files keep their exact mode bits. Replaced files are not checked for mode.
    if (c.Said) {
      EXPECT_EQ(st.st_mode & 07777, c.Mode) << c.Name;
    }
    // Own files are owned by 65534 under root and by the running user otherwise. Other-user files
    // are owned by the running user, root.
    EXPECT_EQ(st.st_uid, root && !c.OtherUser ? 65534u : getuid()) << c.Name;
    // Content is compared only when the mode grants some read bit.
    if (c.Mode & 0444) {
      EXPECT_EQ(hosttest::ReadFile(shared / c.Name), c.Said ? "old" : "new") << c.Name;
    }
  }
  // The superuser too keeps a read-only file.
  const std::string temp = shared / "Pro333";
  hosttest::WriteFile(temp, "new");
  EXPECT_FALSE(SafeReplaceFile(temp, shared / "own-ro.html"));
  EXPECT_EQ(hosttest::ReadFile(shared / "own-ro.html"), "old");
}

// The host's document of the target hears of the replace before and after it, also when the
// replace fails; a document of another file hears nothing.
TEST_F(SafeReplace, TheTargetsOpenDocumentIsToldAroundTheReplace) {
  pcbhost::HostDocumentSpec spec;
  spec.FileName = target;
  // Two documents are open: the target's and another file's. Only the target's document should
  // hear events.
  host.OpenHostDocument(spec);
  pcbhost::HostDocumentSpec other;
  other.FileName = dir / "other.html";
  host.OpenHostDocument(other);
  const std::string temp = dir / "Pro444";
  hosttest::WriteFile(temp, "new");
  EXPECT_TRUE(SafeReplaceFile(temp, target));
  EXPECT_EQ(host.DocumentEvents(), (std::vector<std::string>{"before replace " + target, "after replace " + target}));
  // A read-only target makes the second replace fail. Both events are still delivered, and the
  // target keeps new.
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  hosttest::WriteFile(temp, "newer");
  EXPECT_FALSE(SafeReplaceFile(temp, target));
  EXPECT_EQ(hosttest::ReadFile(target), "new");
  EXPECT_EQ(host.DocumentEvents(), (std::vector<std::string>{"before replace " + target, "after replace " + target,
                                                             "before replace " + target, "after replace " + target}));
}

TEST_F(SafeReplace, ALockedTargetNamesItsHolder) {
  const std::string temp = dir / "Pro222";
  hosttest::WriteFile(temp, "new");
  hosttest::WriteFile(GetLockFileName(target), "ComputerName=far-away\nUserName=bob\nProcessID=12\n");
  std::string why;
  EXPECT_FALSE(SafeReplaceFile(temp, target, &why));
  // The reason names the lock holder's user and computer after the quoted target path.
  EXPECT_NE(why.find("\"" + target + "\" is used by bob on far-away"), std::string::npos) << why;
  EXPECT_EQ(hosttest::ReadFile(target), "old");
}

}  // namespace
