// Lists of N SOIC rows through the whole batch: reading, naming, building, saving the
// libraries, and the HTML report. Each run is a child process, so its peak memory is its own.
// Beside each run the benchmark writes the same output bytes with a plain writer (write,
// fsync, close; best of 3) and reports the batch's time as a multiple of that: the disk's speed
// is the bound the batch is measured against.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "BatchHost.h"
#include "BatchManager.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"

namespace fs = std::filesystem;

namespace {

// Manufacturers = 0: one library for the list; otherwise one library per manufacturer.
std::string MakeList(const fs::path& Dir, int Rows, int Manufacturers) {
  fs::path P = Dir / ("soic-" + std::to_string(Rows) + "-" + std::to_string(Manufacturers) + ".csv");
  std::ofstream Out(P);
  Out << "SOIC\nFootprintName,ManufPkgCode,Manufacturer,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,"
         "DensityLevel,AbsentPins,ThermalPadExists\n";
  const char* Density[] = {"M", "N", "L"};
  for (int i = 0; i < Rows; ++i) {
    int Pins = 8 + 2 * (i % 12);
    Out << "SOIC-" << i << ",SOIC-" << i << ",Mfr" << (Manufacturers ? i % Manufacturers : 0) << ",5.8,6.2,0.31,0.51,0.4,1.27,4.0,"
        << (2.0 + Pins * 0.635) << ",1.75,0.1," << Pins << "," << Density[i % 3] << ",,False\n";
  }
  return P.string();
}

double g_LastSysSeconds = 0;  // of the last batch child

double Seconds(std::chrono::steady_clock::duration D) { return std::chrono::duration<double>(D).count(); }

// Writes every library below Out again with a plain writer; the best of three, in seconds.
double PlainWriteSecondsHere(const fs::path& Out, const fs::path& Scratch, uint64_t& Bytes) {
  std::vector<std::string> Contents;
  Bytes = 0;
  for (auto& E : fs::recursive_directory_iterator(Out))
    if (E.path().extension() == ".PcbLib") {
      std::ifstream In(E.path(), std::ios::binary);
      std::stringstream S;
      S << In.rdbuf();
      Contents.push_back(S.str());
      Bytes += Contents.back().size();
    }
  double Best = 1e9;
  for (int Round = 0; Round < 3; ++Round) {
    fs::remove_all(Scratch);
    fs::create_directories(Scratch);
    auto Start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < Contents.size(); ++i) {
      std::string P = (Scratch / (std::to_string(i) + ".PcbLib")).string();
      int Fd = open(P.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const char* D = Contents[i].data();
      size_t Left = Contents[i].size();
      while (Left > 0) {
        ssize_t N = write(Fd, D, Left);
        if (N <= 0) break;
        D += N;
        Left -= size_t(N);
      }
      fsync(Fd);
      close(Fd);
    }
    Best = std::min(Best, Seconds(std::chrono::steady_clock::now() - Start));
  }
  fs::remove_all(Scratch);
  return Best;
}

// The plain writer runs in a child too: the libraries it holds would otherwise stay in this
// process's heap, and every later batch child would pay for copying those pages on write.
double PlainWriteSeconds(const fs::path& Out, const fs::path& Scratch, uint64_t& Bytes) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  pid_t Pid = fork();
  if (Pid == 0) {
    close(Pipe[0]);
    uint64_t N = 0;
    double R[2] = {PlainWriteSecondsHere(Out, Scratch, N), 0};
    R[1] = double(N);
    (void)!write(Pipe[1], R, sizeof R);
    _exit(0);
  }
  close(Pipe[1]);
  double R[2] = {-1, 0};
  if (read(Pipe[0], R, sizeof R) != sizeof R) R[0] = -1;
  close(Pipe[0]);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  Bytes = uint64_t(R[1]);
  return R[0];
}

// Runs the batch in a child; its wall time in seconds (negative on failure) and its peak memory.
// Problems: the run is expected to report errors (and still write its report).
double RunChild(const fs::path& Dir, const std::string& List, const std::string& Out, TNamingMethod Method,
                long& PeakKiB, double& CpuSeconds, bool Problems = false, const fs::path& Home = {}) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  pid_t Pid = fork();
  if (Pid == 0) {
    close(Pipe[0]);
    pcbhost::HostOptions O;
    O.Home = Home.empty() ? (Dir / "home").string() : Home.string();
    auto Host = std::make_unique<pcbhost::Host>(O);
    SetClient(Host->Client());
    TBatchOptions B;
    B.Files = {List};
    B.OutputFolder = Out;
    B.OpenReport = false;
    B.NamingMethod = Method;
    auto Start = std::chrono::steady_clock::now();
    TBatchResult R = RunBatch(B);
    double T = Seconds(std::chrono::steady_clock::now() - Start);
    if (Problems ? (R.ReportFile.empty() || R.Errors == 0)
                 : (R.Libraries.empty() || R.ReportFile.empty() || R.Errors + R.FatalErrors + R.Warnings != 0))
      T = -1;
    // With a home of its own: the whole run, the host's shutdown (saving the options) included.
    if (!Home.empty()) {
      Host.reset();
      if (T >= 0) T = Seconds(std::chrono::steady_clock::now() - Start);
    }
    (void)!write(Pipe[1], &T, sizeof T);
    SetClient(nullptr);
    _exit(0);
  }
  close(Pipe[1]);
  double T = -1;
  if (read(Pipe[0], &T, sizeof T) != sizeof T) T = -1;
  close(Pipe[0]);
  int Status = 0;
  struct rusage Usage {};
  wait4(Pid, &Status, 0, &Usage);
  PeakKiB = Usage.ru_maxrss;
  auto Sec = [](const timeval& V) { return double(V.tv_sec) + double(V.tv_usec) / 1e6; };
  CpuSeconds = Sec(Usage.ru_utime) + Sec(Usage.ru_stime);
  g_LastSysSeconds = Sec(Usage.ru_stime);
  return T;
}

void BM_BatchSoic(benchmark::State& State) {
  const int Rows = static_cast<int>(State.range(0));
  const int Manufacturers = static_cast<int>(State.range(1));
  std::string T = (fs::temp_directory_path() / "ps-batch-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  std::string List = MakeList(Dir, Rows, Manufacturers);
  TNamingMethod Method = Manufacturers ? eNamingMethod_Mfr_MfrCode : eNamingMethod_InputFile_FootprintName;
  int Run = 0;
  double Ratio = 0, Write = 0, Peak = 0, Bytes = 0, Cpu = 0;
  for (auto _ : State) {
    fs::path Out = Dir / ("out" + std::to_string(Run++));
    long PeakKiB = 0;
    double Batch = RunChild(Dir, List, Out.string() + "/", Method, PeakKiB, Cpu);
    if (Batch < 0) {
      State.SkipWithError("the batch did not build what it was given");
      break;
    }
    State.SetIterationTime(Batch);
    uint64_t N = 0;
    Write = PlainWriteSeconds(Out, Dir / "plain", N);
    Ratio = Batch / Write;
    Peak = double(PeakKiB) / 1024.0;
    Bytes = double(N);
    fs::remove_all(Out);
  }
  State.SetItemsProcessed(State.iterations() * Rows);
  State.counters["plain_write_s"] = Write;
  State.counters["batch_per_write"] = Ratio;
  State.counters["peak_rss_MiB"] = Peak;
  State.counters["output_MB"] = Bytes / 1e6;
  // The child's processor time: on a busy machine the wall time also holds the waiting.
  State.counters["batch_cpu_s"] = Cpu;
  State.counters["batch_sys_s"] = g_LastSysSeconds;
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

// A list of N rows that each fail to read (an invalid number): N problem rows in the report.
std::string MakeProblemList(const fs::path& Dir, int Rows) {
  fs::path P = Dir / ("problems-" + std::to_string(Rows) + ".csv");
  std::ofstream Out(P);
  Out << "SOIC\nFootprintName,Hmin,Hmax,Bmin,Bmax,Lmin,Lmax,Emax,Dmax,Amax,A1min,PinCount,DensityLevel,AbsentPins,"
         "ThermalPadExists\n";
  for (int i = 0; i < Rows; ++i)
    Out << "BAD-" << i << ",x,6.2,0.31,0.51,0.4,1.27,4.0,4.9,1.75,0.1,8,N,,False\n";
  return P.string();
}

// The report of a run whose every row is a problem: the run's peak memory.
void BM_BatchProblemReport(benchmark::State& State) {
  const int Rows = static_cast<int>(State.range(0));
  std::string T = (fs::temp_directory_path() / "ps-batch-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  std::string List = MakeProblemList(Dir, Rows);
  double Peak = 0, Cpu = 0;
  int Run = 0;
  for (auto _ : State) {
    fs::path Out = Dir / ("out" + std::to_string(Run++));
    long PeakKiB = 0;
    double Batch = RunChild(Dir, List, Out.string() + "/", eNamingMethod_InputFile_FootprintName, PeakKiB, Cpu, true);
    if (Batch < 0) {
      State.SkipWithError("the batch did not report its problems");
      break;
    }
    State.SetIterationTime(Batch);
    Peak = double(PeakKiB) / 1024.0;
    fs::remove_all(Out);
  }
  State.SetItemsProcessed(State.iterations() * Rows);
  State.counters["peak_rss_MiB"] = Peak;
  State.counters["batch_cpu_s"] = Cpu;
  State.counters["batch_sys_s"] = g_LastSysSeconds;
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

BENCHMARK(BM_BatchProblemReport)
    ->ArgNames({"problem_rows"})
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A small batch with an options store of N sections of K keys beside it against the same
// batch with an empty store: what the store adds to a run (reading it, saving it when the run
// ends).
void BM_BatchWithLargeStore(benchmark::State& State) {
  const int Sections = static_cast<int>(State.range(0));
  const int KeysPerSection = static_cast<int>(State.range(1));
  std::string T = (fs::temp_directory_path() / "ps-batch-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  std::string List = MakeList(Dir, 10, 0);
  auto MakeHome = [&](const std::string& Name, int N) {
    fs::path Home = Dir / Name;
    fs::create_directories(Home / "Options");
    std::ofstream Ini(Home / "Options" / "Patternsmith.ini");
    for (int i = 0; i < N; ++i) {
      Ini << "[Section" << i << "]\n";
      for (int k = 0; k < KeysPerSection; ++k) Ini << "Key" << k << "=Value " << i << " of a stored setting\n";
    }
    return Home;
  };
  fs::path Empty = MakeHome("empty", 0);
  fs::path Large = MakeHome("large", Sections);
  std::error_code SizeEc;
  const double StoreMB = double(fs::file_size(Large / "Options" / "Patternsmith.ini", SizeEc)) / 1e6;
  double Added = 0, Base = 0, WithStore = 0, BaseCpu = 0, WithStoreCpu = 0;
  int Run = 0;
  for (auto _ : State) {
    std::vector<double> Plain, Store, PlainCpu, StoreCpu;
    for (int Round = 0; Round < 5; ++Round) {
      long PeakKiB = 0;
      double CpuA = 0, CpuB = 0;
      fs::path Out = Dir / ("out" + std::to_string(Run++));
      double A = RunChild(Dir, List, Out.string() + "/", eNamingMethod_InputFile_FootprintName, PeakKiB, CpuA, false,
                          Empty);
      fs::remove_all(Out);
      double B = RunChild(Dir, List, Out.string() + "/", eNamingMethod_InputFile_FootprintName, PeakKiB, CpuB, false,
                          Large);
      fs::remove_all(Out);
      if (A < 0 || B < 0) {
        State.SkipWithError("the batch did not build what it was given");
        return;
      }
      Plain.push_back(A);
      Store.push_back(B);
      PlainCpu.push_back(CpuA);
      StoreCpu.push_back(CpuB);
    }
    Base = *std::min_element(Plain.begin(), Plain.end());
    WithStore = *std::min_element(Store.begin(), Store.end());
    BaseCpu = *std::min_element(PlainCpu.begin(), PlainCpu.end());
    WithStoreCpu = *std::min_element(StoreCpu.begin(), StoreCpu.end());
    Added = WithStore - Base;
    State.SetIterationTime(WithStore);
  }
  State.counters["run_s"] = Base;
  State.counters["run_with_store_s"] = WithStore;
  State.counters["store_adds_s"] = Added;
  // Processor time (user and system) of the child: on a busy machine the wall time also holds
  // the waiting, so the goal, under 0.1 s for a 10 MB store, is read here.
  State.counters["run_cpu_s"] = BaseCpu;
  State.counters["run_with_store_cpu_s"] = WithStoreCpu;
  State.counters["store_adds_cpu_s"] = WithStoreCpu - BaseCpu;
  State.counters["store_MB"] = StoreMB;
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

BENCHMARK(BM_BatchWithLargeStore)
    ->ArgNames({"sections", "keys"})
    ->Args({30, 1000})
    ->Args({30000, 1})
    ->Args({100000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The whole process for one row: pcbhost starts, loads the module and the PCB editor, builds
// one footprint into one library with its report, and exits.
void BM_OneRowProcess(benchmark::State& State) {
  std::string T = (fs::temp_directory_path() / "ps-batch-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  std::string List = MakeList(Dir, 1, 0);
  char Self[4096];
  ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (N <= 0) {
    State.SkipWithError("no path of the benchmark");
    return;
  }
  Self[N] = 0;
  const std::string Pcbhost = (fs::path(Self).parent_path() / "pcbhost").string();
  std::vector<std::string> Args = {Pcbhost, "--home", (Dir / "home").string(), "--headless", "BatchPCBLibCreate",
                                   "FileName=" + List + "|OutputFolder=" + (Dir / "out/").string() + "|OpenReport=False"};
  std::vector<char*> Argv;
  for (auto& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Fa;
  posix_spawn_file_actions_init(&Fa);
  posix_spawn_file_actions_addopen(&Fa, 1, "/dev/null", O_WRONLY, 0);
  double Cpu = 0;
  for (auto _ : State) {
    auto Start = std::chrono::steady_clock::now();
    pid_t Pid = 0;
    int Status = 0;
    struct rusage Usage {};
    if (posix_spawn(&Pid, Argv[0], &Fa, nullptr, Argv.data(), environ) != 0 || wait4(Pid, &Status, 0, &Usage) != Pid ||
        !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
      State.SkipWithError("pcbhost did not build the row");
      break;
    }
    State.SetIterationTime(Seconds(std::chrono::steady_clock::now() - Start));
    Cpu += double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) + double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
  }
  posix_spawn_file_actions_destroy(&Fa);
  // The process's processor time per run: on a busy machine the wall time also holds the waiting.
  if (State.iterations() > 0) State.counters["process_cpu_ms"] = 1e3 * Cpu / double(State.iterations());
  std::error_code Ec;
  fs::remove_all(Dir, Ec);
}

double Min(const std::vector<double>& V) { return *std::min_element(V.begin(), V.end()); }

BENCHMARK(BM_BatchSoic)
    ->ArgNames({"rows", "manufacturers"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min);

BENCHMARK(BM_OneRowProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
