// A temporary folder that a test's child can still reach after it became the ordinary user
// 65534. Under root, $TMPDIR may be a folder of root's that others can't pass (mode 0700): the
// folder is then made in the first temporary place every user can pass, and it is the test's
// to remove as any other.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Whether a user who is neither the owner nor in the group can pass every folder down to Path.
inline bool OthersCanReach(const std::filesystem::path& Path) {
  std::error_code Ec;
  const std::filesystem::path Full = std::filesystem::absolute(Path, Ec);
  if (Ec) return false;
  std::filesystem::path Part;
  for (const auto& Name : Full) {
    Part /= Name;
    struct stat St {};
    if (::stat(Part.c_str(), &St) != 0 || !S_ISDIR(St.st_mode) || !(St.st_mode & S_IXOTH)) return false;
  }
  return true;
}

// The places a reachable folder is made in: $TMPDIR first, then the usual shared ones.
inline std::vector<std::filesystem::path> ReachableTempPlaces() {
  std::vector<std::filesystem::path> Places;
  std::error_code Ec;
  const std::filesystem::path Own = std::filesystem::temp_directory_path(Ec);
  if (!Ec) Places.push_back(Own);
  // Not root: a child stays this user and reaches whatever this user reaches.
  if (geteuid() != 0) return Places;
  for (const char* Shared : {"/tmp", "/var/tmp", "/dev/shm"}) Places.emplace_back(Shared);
  return Places;
}

// Makes "<place>/<Prefix>XXXXXX" (mode 0700, as mkdtemp makes it) in the first place the
// ordinary user can reach; empty when there is none.
inline std::string MakeReachableTempDir(const std::string& Prefix) {
  for (const auto& Place : ReachableTempPlaces()) {
    if (geteuid() == 0 && !OthersCanReach(Place)) continue;
    std::string Template = (Place / (Prefix + "XXXXXX")).string();
    if (::mkdtemp(Template.data())) return Template;
  }
  return {};
}

}  // namespace testsupport
