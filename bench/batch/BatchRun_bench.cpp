// One list file of N SOIC rows through the whole batch: reading, naming, building into one
// library, saving it, and the HTML report. Reports footprints per second and peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BatchHost.h"
#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

std::string MakeList(const fs::path& Dir, int Rows) {
  fs::path P = Dir / "soic.csv";
  std::ofstream Out(P);
  Out << "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
         "ThermalPadExists\n";
  const char* Density[] = {"M", "N", "L"};
  for (int i = 0; i < Rows; ++i) {
    int Pins = 8 + 2 * (i % 12);
    Out << "SOIC-" << i << ",5.8,6.2,0.31,0.51,0.4,1.27,4.0," << (2.0 + Pins * 0.635) << ",1.75,0.1," << Pins << ","
        << Density[i % 3] << ",,False\n";
  }
  return P.string();
}

void BM_BatchSoicList(benchmark::State& State) {
  const int Rows = static_cast<int>(State.range(0));
  std::string T = (fs::temp_directory_path() / "ps-batch-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  std::string List = MakeList(Dir, Rows);
  pcbhost::HostOptions O;
  O.Home = (Dir / "home").string();
  auto Host = std::make_unique<pcbhost::Host>(O);
  SetClient(Host->Client());
  StartPCBServer();
  int Run = 0;
  for (auto _ : State) {
    TBatchOptions B;
    B.Files = {List};
    B.OutputFolder = (Dir / ("out" + std::to_string(Run++))).string() + "/";
    B.OpenReport = false;
    TBatchResult R = RunBatch(B);
    if (R.Libraries.size() != 1 || R.ReportFile.empty() || R.Errors + R.FatalErrors + R.Warnings != 0)
      State.SkipWithError("the batch did not build what it was given");
  }
  State.SetItemsProcessed(State.iterations() * Rows);
  struct rusage Usage {};
  getrusage(RUSAGE_SELF, &Usage);
  State.counters["peak_rss_MB"] = static_cast<double>(Usage.ru_maxrss) / 1024.0;
  SetClient(nullptr);
  Host.reset();
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}
BENCHMARK(BM_BatchSoicList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
