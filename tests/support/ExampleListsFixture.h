// A temporary host with copies of some example package lists, for batch tests that build them.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

// Each test gets a host whose home lies inside a fresh temporary folder, plus copies of the named
// example lists beside it, and all of it goes away in TearDown.
class TExampleListsFixture : public ::testing::Test {
 protected:
  // Tag becomes part of the temporary folder's name; each entry of Lists is a file name under
  // PS_SOURCE_DIR/examples that SetUp copies into Dir.
  TExampleListsFixture(std::string Tag, std::initializer_list<const char*> Lists)
      : Tag_(std::move(Tag)), Lists_(Lists) {}
  void SetUp() override {
    std::string T = (std::filesystem::temp_directory_path() / ("ps-" + Tag_ + "-batch-XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX of T in place, so T holds the real folder name
    // afterwards; on failure the assertion ends SetUp before Dir or the host is set.
    ASSERT_NE(mkdtemp(T.data()), nullptr);
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(O);
    SetClient(HostPtr->Client());
    for (const char* F : Lists_)
      std::filesystem::copy_file(std::filesystem::path(PS_SOURCE_DIR) / "examples" / F, Dir / F);
  }
  void TearDown() override {
    // The client is cleared before the host it came from is destroyed, the reverse of the order in
    // SetUp.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code Ec;
    // The error_code form keeps a folder that cannot be removed from throwing during teardown.
    std::filesystem::remove_all(Dir, Ec);
  }
  static nlohmann::json Load(const std::filesystem::path& P) {
    std::ifstream In(P);
    return nlohmann::json::parse(In);
  }
  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;

 private:
  std::string Tag_;
  std::vector<const char*> Lists_;
};
