// An in-process host with a temporary settings folder and the PCB editor.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

class HostFixture : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, which gives each test its own folder, and the host's
  // home lies inside it. SetClient makes the host's client the process-wide one.
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ps-framework-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = tmpl;
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    HostPtr = std::make_unique<pcbhost::Host>(o);
    SetClient(HostPtr->Client());
  }
  void TearDown() override {
    // The client is cleared before the host is destroyed, so no global pointer outlives it.
    // remove_all takes an error_code, so a failed delete does not throw.
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  IClient* Client() { return HostPtr->Client(); }
  pcbhost::OptionsStore& Options() { return HostPtr->GetOptions(); }

  std::filesystem::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
};
