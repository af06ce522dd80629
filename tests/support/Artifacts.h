// Where tests leave pictures and files for a person to look at after the run.
#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string ArtifactPath(const std::string& Name) {
  std::filesystem::create_directories(PS_TEST_ARTIFACTS);
  return std::string(PS_TEST_ARTIFACTS) + "/" + Name;
}

}  // namespace testsupport
