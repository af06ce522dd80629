// The batch end to end on arbitrary package list text: reading, the controllers, the
// calculation, the drawing, the library files and the report, with the host stand-in and the
// PCB editor in process. Finds what the reader-only targets cannot: values that read well
// and then break a calculation, a name, a library or the report. Everything it writes stays
// in a folder in memory (/dev/shm) that is emptied after each input.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

struct TFixture {
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> Host;
  TFixture() {
    std::string T = (fs::exists("/dev/shm") ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
                    "/fuzz-batch-XXXXXX";
    if (!mkdtemp(T.data())) std::abort();
    Dir = T;
    pcbhost::HostOptions O;
    O.Home = (Dir / "home").string();
    Host = std::make_unique<pcbhost::Host>(O);
    SetClient(Host->Client());
  }
  ~TFixture() {
    SetClient(nullptr);
    Host.reset();
    std::error_code Ec;
    fs::remove_all(Dir, Ec);
  }
};

TFixture& Fixture() {
  static TFixture F;
  return F;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("PS_TEST", "1", 1);  // the report in its plain test form, nothing opened on a desktop
  Fixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFixture& F = Fixture();
  const fs::path In = F.Dir / "in", Out = F.Dir / "out";
  std::error_code Ec;
  fs::create_directories(In, Ec);
  {
    std::ofstream(In / "list.csv", std::ios::binary).write(reinterpret_cast<const char*>(Data), Size);
  }
  TBatchOptions O;
  O.Files = {(In / "list.csv").string()};
  O.OutputFolder = Out.string() + "/";
  O.OpenReport = false;
  // Every naming method that builds its own libraries, chosen by the input's length.
  O.NamingMethod = static_cast<TNamingMethod>(eNamingMethod_InputFile_FootprintName + Size % 8);
  TBatchResult R = RunBatch(O);
  // Whatever the input, every library the run reports lies in the output folder, and a
  // report was written.
  for (const auto& L : R.Libraries)
    if (L.compare(0, O.OutputFolder.size(), O.OutputFolder) != 0) __builtin_trap();
  if (R.ReportFile.empty()) __builtin_trap();
  fs::remove_all(In, Ec);
  fs::remove_all(Out, Ec);
  // The options store of the host is left as the run left it: the next input starts from
  // the values this one stored, as a real sequence of runs does.
  return 0;
}
