// Temporary folders and child processes for the host tests.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ReachableTemp.h"

// RunProgram copies the parent's environment from this list.
extern char** environ;

namespace hosttest {

// Owns a fresh folder under the system temporary directory and deletes it with everything inside
// when destroyed, ignoring errors. It cannot be copied, so only one object ever removes a given
// folder.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pstest.XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, nul-terminated copy of the
    // template.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    path_ = mkdtemp(buf.data());
  }
  // For a test whose child becomes the ordinary user: a folder that user can reach, whatever
  // $TMPDIR is.
  struct ReachableByOthers {};
  explicit TempDir(ReachableByOthers) : path_(testsupport::MakeReachableTempDir("pstest.")) {
    // The helper signals failure with an empty path, which is turned into an exception here.
    if (path_.empty()) throw std::runtime_error("no temporary folder the ordinary user can reach");
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Joins with a plain "/" and no normalisation, so libs / "sub/../A" keeps that spelling; the
  // document tests depend on this.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Binary mode keeps bytes as they are; a file that cannot be opened yields an empty string.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncates any existing file; binary mode writes "\n" unchanged.
inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  // Passing an error code makes an unreadable path report false instead of throwing.
  return std::filesystem::exists(path, ec);
}

inline std::string BinDir() { return std::string(PS_BINARY_DIR) + "/bin/"; }

// A settings folder whose host shows the fixture's German strings: translated (Localized), or
// in the forms' own language with each caption's translation as its hint.
inline void ChooseGerman(const std::string& Home, bool Localized) {
  // UseLocalizedDialogs is written as -1 when Localized is true and 0 otherwise, under [Language]
  // with Language=Deutsch.
  std::filesystem::create_directories(Home + "/Languages");
  std::filesystem::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/Deutsch.ini",
                             Home + "/Languages/Deutsch.ini", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directories(Home + "/Options");
  WriteFile(Home + "/Options/Preferences.ini",
            std::string("[Language]\nLanguage=Deutsch\nUseLocalizedDialogs=") + (Localized ? "-1" : "0") + "\n");
}

struct RunResult {
  // Stays -1 when the pipes or the spawn fail.
  int ExitCode = -1;
  std::string Out, Err;
};

// Runs a program with an argument vector and collects what it prints.
inline RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
  RunResult r;
  int out[2], err[2];
  // One pipe for stdout, one for stderr; the child gets their write ends as descriptors 1 and 2
  // and closes the read ends.
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    // The child decides about the desktop from its arguments only.
    if (s.rfind("DISPLAY=", 0) == 0 || s.rfind("WAYLAND_DISPLAY=", 0) == 0 || s.rfind("PCBHOST_", 0) == 0) continue;
    env.push_back(s);
  }
  for (const auto& e : extraEnv) env.push_back(e);
  std::vector<char*> envp, args;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> a = argv;
  for (auto& s : a) args.push_back(s.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so argv[0] must be a path to the program.
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent closes its write ends, so a read returns 0 once the child and its descendants have
  // closed theirs.
  close(out[1]);
  close(err[1]);
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    return r;
  }
  // Both pipes are drained together so the child cannot stall on a full stderr while the parent
  // waits on stdout.
  struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      // End of file or an error closes that pipe; the loop ends when both are closed.
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.Out : r.Err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus the signal number, so SIGKILL gives 137.
  r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

}  // namespace hosttest
