// Input at its limits, each run in a child process so that its peak memory is its own:
// - a library of one component of N pads (up to the most a component may hold), opened as the
//   host opens a document and rendered to PNG and SVG: peak memory, and memory a pad above a
//   library of one pad;
// - a package list whose one cell is 50 MB: the batch's peak memory, time and report size.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BatchHost.h"
#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

struct ChildRun {
  bool Ok = false;
  double Seconds = 0;
  double PeakMiB = 0;
  double Value = 0;  // what the child reports back
};

// Runs Body in a child; Body returns false on failure and may set a value to report.
ChildRun InChild(const std::function<bool(double&)>& Body) {
  int Pipe[2];
  ChildRun R;
  if (pipe(Pipe) != 0) return R;
  pid_t Pid = fork();
  if (Pid == 0) {
    close(Pipe[0]);
    double Out[3] = {0, 0, 0};
    auto Start = std::chrono::steady_clock::now();
    Out[0] = Body(Out[2]) ? 1 : 0;
    Out[1] = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    (void)!write(Pipe[1], Out, sizeof Out);
    _exit(0);
  }
  close(Pipe[1]);
  double In[3] = {0, 0, 0};
  bool Read = read(Pipe[0], In, sizeof In) == sizeof In;
  close(Pipe[0]);
  int Status = 0;
  struct rusage Usage {};
  wait4(Pid, &Status, 0, &Usage);
  R.Ok = Read && In[0] == 1;
  R.Seconds = In[1];
  R.Value = In[2];
  R.PeakMiB = double(Usage.ru_maxrss) / 1024.0;
  return R;
}

fs::path TempFolder(const char* Name) {
  std::string T = (fs::temp_directory_path() / (std::string(Name) + "-XXXXXX")).string();
  return mkdtemp(T.data()) ? fs::path(T) : fs::path();
}

// One component of Pads numbered pads on a grid, as a file of this editor writes it.
void WriteOneComponentLibrary(const fs::path& Path, int Pads) {
  std::ofstream Out(Path, std::ios::binary);
  Out << "{\"format\": \"pcblib\", \"version\": 1,\n \"origin\": [0,0],\n \"mechanicalLayers\": "
         "{\"enabled\":[],\"shown\":[]},\n \"components\": [\n  {\"name\": \"GRID\", \"description\": \"\", "
         "\"height\": 0,\n   \"referencePoint\": null,\n   \"primitives\": [";
  for (int i = 0; i < Pads; ++i)
    Out << (i ? ",\n    " : "\n    ") << "{\"kind\":\"pad\",\"layer\":1,\"x\":" << (i % 1000) * 30000
        << ",\"y\":" << (i / 1000) * 30000 << ",\"rotation\":0.0,\"name\":\"" << i + 1
        << "\",\"holeSize\":0,\"shape\":{\"top\":2,\"mid\":2,\"bottom\":2},\"size\":{\"top\":[10000,20000],"
           "\"mid\":[10000,20000],\"bottom\":[10000,20000]}}";
  Out << "\n   ]}\n ]\n}\n";
}

bool OpenAsTheHostDoes(const fs::path& Dir, const fs::path& Library) {
  pcbhost::HostOptions O;
  O.Home = (Dir / "home").string();
  auto Host = std::make_unique<pcbhost::Host>(O);
  IPtr<IServerDocument> Document;
  return Succeeded(Host->Client()->OpenDocument("PCBLIB", Library.string(), Document.put())) && Document;
}

bool Render(const fs::path& Dir, const fs::path& Library, const fs::path& Out) {
  pcbhost::HostOptions O;
  O.Home = (Dir / "home").string();
  auto Host = std::make_unique<pcbhost::Host>(O);
  SetClient(Host->Client());
  StartPCBServer();
  using RenderProc = int (*)(const char*, const char*, char*, size_t);
  auto Proc = reinterpret_cast<RenderProc>(dlsym(Host->EditorLibrary(), "PcbEditor_RenderLibrary"));
  char Err[512] = {};
  bool Ok = Proc && Proc(Library.c_str(), Out.c_str(), Err, sizeof Err) == 1;
  SetClient(nullptr);
  return Ok;
}

// Args: pads; 0 opens the library, 1 renders it.
void BM_OneLargeComponent(benchmark::State& State) {
  const int Pads = static_cast<int>(State.range(0));
  const bool Rendering = State.range(1) != 0;
  fs::path Dir = TempFolder("ps-large-component");
  if (Dir.empty()) {
    State.SkipWithError("no temporary folder");
    return;
  }
  WriteOneComponentLibrary(Dir / "one.PcbLib", 1);
  WriteOneComponentLibrary(Dir / "large.PcbLib", Pads);
  auto Run = [&](const char* Name) {
    return InChild([&](double&) {
      return Rendering ? Render(Dir, Dir / Name, Dir / "renders") : OpenAsTheHostDoes(Dir, Dir / Name);
    });
  };
  ChildRun Base = Run("one.PcbLib"), Large;
  for (auto _ : State) {
    Large = Run("large.PcbLib");
    if (!Base.Ok || !Large.Ok) {
      State.SkipWithError("the library was not opened or rendered");
      break;
    }
    State.SetIterationTime(Large.Seconds);
  }
  State.counters["peak_rss_MiB"] = Large.PeakMiB;
  State.counters["bytes_per_pad"] = (Large.PeakMiB - Base.PeakMiB) * 1048576.0 / Pads;
  State.counters["file_MB"] = double(fs::file_size(Dir / "large.PcbLib")) / 1e6;
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

// The batch on a list whose one cell is 50 MB: a number field (the row is refused with an
// invalid-quantity message) or the footprint name (the editor refuses it). Arg: 0 number, 1 name.
void BM_HugeCell(benchmark::State& State) {
  const bool Name = State.range(0) != 0;
  fs::path Dir = TempFolder("ps-huge-cell");
  if (Dir.empty()) {
    State.SkipWithError("no temporary folder");
    return;
  }
  const std::string Huge(50u << 20, 'A');
  {
    std::ofstream Out(Dir / "huge.csv", std::ios::binary);
    Out << "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
           "ThermalPadExists\n"
        << (Name ? Huge : std::string("X1")) << "," << (Name ? std::string("5.8") : Huge)
        << ",6.2,0.31,0.51,0.4,1.27,4.0,5,1.75,0.1,8,N,,False\n";
  }
  ChildRun R;
  int Run = 0;
  for (auto _ : State) {
    const fs::path Out = Dir / ("out" + std::to_string(Run++));
    R = InChild([&](double& ReportBytes) {
      pcbhost::HostOptions O;
      O.Home = (Dir / "home").string();
      auto Host = std::make_unique<pcbhost::Host>(O);
      SetClient(Host->Client());
      TBatchOptions B;
      B.Files = {(Dir / "huge.csv").string()};
      B.OutputFolder = Out.string() + "/";
      B.OpenReport = false;
      TBatchResult Result = RunBatch(B);
      SetClient(nullptr);
      if (Result.ReportFile.empty() || Result.Errors != 1) return false;
      ReportBytes = double(fs::file_size(Result.ReportFile));
      return true;
    });
    if (!R.Ok) {
      State.SkipWithError("the batch did not report the row");
      break;
    }
    State.SetIterationTime(R.Seconds);
  }
  State.counters["peak_rss_MiB"] = R.PeakMiB;
  State.counters["report_KB"] = R.Value / 1e3;
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

BENCHMARK(BM_OneLargeComponent)
    ->ArgNames({"pads", "render"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

BENCHMARK(BM_HugeCell)->ArgNames({"name"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
