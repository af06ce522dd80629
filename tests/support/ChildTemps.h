// A death test of the "threadsafe" style runs the test again in a child process: its fixture
// makes a temporary folder of its own, and the child ends at the statement under test without
// tearing anything down. While this object lives, temporary folders are made inside Dir, so the
// child's go away with the parent's folder.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class TChildTempsInside {
 public:
  explicit TChildTempsInside(const std::string& Dir) {
    if (const char* Old = std::getenv("TMPDIR")) Old_ = Old;
    setenv("TMPDIR", Dir.c_str(), 1);
  }
  ~TChildTempsInside() {
    if (Old_)
      setenv("TMPDIR", Old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  TChildTempsInside(const TChildTempsInside&) = delete;
  TChildTempsInside& operator=(const TChildTempsInside&) = delete;

 private:
  std::optional<std::string> Old_;
};

}  // namespace testsupport
