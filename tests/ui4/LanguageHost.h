// A host whose chosen language holds the strings a test gives it.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"

namespace uitest {

class TLanguageHost {
 public:
  explicit TLanguageHost(const std::string& Strings) {
    std::string t = (std::filesystem::temp_directory_path() / "pslang.XXXXXX").string();
    Home = std::string(mkdtemp(t.data())) + "/";
    Host = std::make_unique<pcbhost::Host>(pcbhost::HostOptions{Home, false, {}});
    std::filesystem::create_directories(Home + "Languages");
    std::ofstream(Home + "Languages/Test.ini") << Strings;
    Host->GetOptions().WriteString("Preferences", "Language", "Language", "Test");
  }
  ~TLanguageHost() {
    Host.reset();
    std::error_code ec;
    std::filesystem::remove_all(Home, ec);
  }
  // On: dialogs show the translations; off: a caption's translation becomes its hint.
  void SetLocalizedDialogs(bool On) {
    Host->GetOptions().WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", On);
  }
  std::string Home;
  std::unique_ptr<pcbhost::Host> Host;
};

}  // namespace uitest
