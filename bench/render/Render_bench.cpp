// pcbhost render over a library of 1,000 footprints (500 SOIC of 8 to 30 pins, 500 QFN of 16 to
// 64 pins with their "Check Pin 1 Location" text), made by the batch beforehand: a PNG and an
// SVG per footprint, written into a folder. Reports milliseconds a footprint on one thread.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BatchHost.h"
#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// 500 + 500 gives the 1,000 footprints each render pass must draw.
constexpr int kSoic = 500, kQfn = 500;

void WriteLists(const fs::path& Dir) {
  std::ofstream S(Dir / "soic.csv");
  S << "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
       "ThermalPadExists\n";
  const char* Density[] = {"M", "N", "L"};
  for (int i = 0; i < kSoic; ++i) {
    int Pins = 8 + 2 * (i % 12);
    S << "SOIC-" << i << ",5.8,6.2,0.31,0.51,0.4,1.27,4.0," << (2.0 + Pins * 0.635) << ",1.75,0.1," << Pins << ","
      << Density[i % 3] << ",,False\n";
  }
  std::ofstream Q(Dir / "qfn.csv");
  Q << "QFN\nFootprintName,Bmin,Bmax,Lmin,Lmax,Emin,Emax,Dmin,Dmax,E2min,E2max,D2min,D2max,Amax,A1min,A3min,A3max,"
       "NEref,NDref,Pitch,Pitch1,DensityLevel,PowerBarsExist,Pin1\n";
  for (int i = 0; i < kQfn; ++i) {
    // i = 0 gives Side 4 and Body 3.0: E and D span 2.9 to 3.1, E2 and D2 span 1.5 to 1.6, and 4 ×
    // Side gives 16 to 64 pins.
    int Side = 4 + i % 13;  // 4 to 16 pins a side
    double Body = 1.0 + Side * 0.5;
    Q << "QFN-" << i << ",0.18,0.3,0.35,0.45," << Body - 0.1 << "," << Body + 0.1 << "," << Body - 0.1 << ","
      << Body + 0.1 << "," << Body / 2 << "," << Body / 2 + 0.1 << "," << Body / 2 << "," << Body / 2 + 0.1
      << ",0.9,0.02,0.2,0.2," << Side << "," << Side << ",0.5,0.5," << Density[i % 3] << ",False,C1\n";
  }
}

void BM_RenderLibraries(benchmark::State& State) {
  std::string T = (fs::temp_directory_path() / "ps-render-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  WriteLists(Dir);
  pcbhost::HostOptions O;
  O.Home = (Dir / "home").string();
  // The host lives through the whole benchmark; the batch that builds the libraries runs once,
  // before the timed loop.
  auto Host = std::make_unique<pcbhost::Host>(O);
  SetClient(Host->Client());
  StartPCBServer();
  TBatchOptions B;
  B.Files = {(Dir / "soic.csv").string(), (Dir / "qfn.csv").string()};
  B.OutputFolder = (Dir / "libs").string() + "/";
  // Only the libraries are needed, so no report is written.
  B.ReportEnabled = false;
  B.OpenReport = false;
  TBatchResult R = RunBatch(B);
  using RenderProc = int (*)(const char*, const char*, char*, size_t);
  // The render entry is looked up by name in the editor library; if it is absent, Render is null
  // and the benchmark is skipped.
  auto Render = reinterpret_cast<RenderProc>(dlsym(Host->EditorLibrary(), "PcbEditor_RenderLibrary"));
  // One library per input file, every footprint built, and no errors.
  if (R.Libraries.size() != 2 || R.Footprints != kSoic + kQfn || R.Errors + R.FatalErrors != 0 || !Render) {
    State.SkipWithError("the libraries to render were not built");
  } else {
    int Run = 0;
    for (auto _ : State) {
      // Each pass writes into a new folder: renders0, renders1, renders2.
      const std::string Out = (Dir / ("renders" + std::to_string(Run++))).string();
      int N = 0;
      char Err[512] = {};
      for (const auto& Lib : R.Libraries) {
        // Returns the number of footprints drawn, or a negative value with the message in Err.
        int n = Render(Lib.c_str(), Out.c_str(), Err, sizeof Err);
        if (n < 0) {
          State.SkipWithError(Err);
          break;
        }
        N += n;
      }
      if (N != kSoic + kQfn) State.SkipWithError("not every footprint was drawn");
    }
    State.SetItemsProcessed(State.iterations() * (kSoic + kQfn));
    // The value is iterations × 1000 / 1000. kIsRate divides it by the seconds, and kInvert flips
    // the result, giving seconds per thousand footprints, which equals milliseconds per footprint.
    // For example, 3 iterations in 6 s give 2.
    State.counters["ms_per_footprint"] = benchmark::Counter(
        static_cast<double>(State.iterations()) * (kSoic + kQfn) / 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  // The client is cleared before the host that owns it is destroyed.
  SetClient(nullptr);
  Host.reset();
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}
// Wall-clock time, over three passes.
BENCHMARK(BM_RenderLibraries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
