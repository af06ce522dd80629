// The batch dialog's road against RunBatch alone: the same 10,000-row SOIC list, each run in a
// child process. The dialog's callbacks repaint and process messages on the headless backend;
// "dialog_per_runbatch" is the dialog road's time as a multiple of RunBatch's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BatchManager.h"
#include "Form_Patternsmith_Batch.h"
#include "RT_ClientServerInterface.h"
#include "pcbhost/Host.h"
#include "vcl/TestDriver.h"
#include "WinXPButtons.h"
#include "XPExtEdits.h"

namespace fs = std::filesystem;

namespace {

// Writes the list as its first line (the package kind), a header, then Rows rows. Pins run 8, 10,
// … 30 as i % 12 goes from 0 to 11, and Dmax = 2.0 + Pins × 0.635 (row 1: 10 pins, Dmax 8.35).
// Density cycles M, N, L.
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

// Runs one road in a child; its wall time in seconds, negative on failure.
double RunChild(const fs::path& Dir, const std::string& List, const std::string& Out, bool Dialog) {
  // The pipe carries the child's time back to the parent as one raw double.
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  pid_t Pid = fork();
  // Each road runs in a process of its own, so nothing one road sets up stays in place for the
  // other.
  if (Pid == 0) {
    close(Pipe[0]);
    pcbhost::HostOptions O;
    // "home0" for RunBatch and "home1" for the dialog: the two roads never share a home folder.
    O.Home = (Dir / ("home" + std::to_string(Dialog))).string();
    auto Host = std::make_unique<pcbhost::Host>(O);
    SetClient(Host->Client());
    Host->StartPcbServer();
    double T = -1;
    if (Dialog) {
      vcl::TTestDriver Driver;
      auto Form = std::make_unique<TForm_PatternsmithBatch>(nullptr);
      // Showing the form and processing its messages come before the clock starts, so only the
      // click is timed.
      Form->SetFootprintMode(0);
      Form->Show();
      Driver.ProcessMessages();
      Form->AddFile(List);
      Form->DirectoryEdit_OutputFolder->SetText(Out);
      // Turning these off matches OpenReport = false on the RunBatch road.
      Form->CheckBox_OpenReport->SetChecked(false);
      Form->CheckBox_OpenGeneratedPcbLibs->SetChecked(false);
      auto Start = std::chrono::steady_clock::now();
      Form->Button_StartStopClick(nullptr);
      T = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
      // The run counts only if the batch ran and produced both libraries and a report.
      if (!Form->BatchRan || Form->LastResult.Libraries.empty() || Form->LastResult.ReportFile.empty()) T = -1;
      Form.reset();
    } else {
      TBatchOptions B;
      B.Files = {List};
      B.OutputFolder = Out;
      B.OpenReport = false;
      B.ConfirmDeletion = true;
      auto Start = std::chrono::steady_clock::now();
      TBatchResult R = RunBatch(B);
      T = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
      if (R.Libraries.empty() || R.ReportFile.empty()) T = -1;
    }
    (void)!write(Pipe[1], &T, sizeof T);
    SetClient(nullptr);
    // _exit ends the child without running the atexit handlers it inherited from the benchmark
    // process.
    _exit(0);
  }
  close(Pipe[1]);
  double T = -1;
  // A short read, such as from a child that died before writing, counts as failure.
  if (read(Pipe[0], &T, sizeof T) != sizeof T) T = -1;
  close(Pipe[0]);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  return T;
}

void BM_BatchDialogRoad(benchmark::State& State) {
  const int Rows = static_cast<int>(State.range(0));
  std::string T = (fs::temp_directory_path() / "ps-batch-dialog-bench-XXXXXX").string();
  if (!mkdtemp(T.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  fs::path Dir = T;
  const std::string List = MakeList(Dir, Rows);
  double Plain = 0, Dialog = 0;
  int Run = 0;
  for (auto _ : State) {
    // A's initializer runs before B's, so both folders take the same number (a0/b0, then a1/b1).
    const fs::path A = Dir / ("a" + std::to_string(Run)), B = Dir / ("b" + std::to_string(Run++));
    // The roads run one after the other, so they never compete for the machine.
    Plain = RunChild(Dir, List, A.string() + "/", false);
    Dialog = RunChild(Dir, List, B.string() + "/", true);
    if (Plain < 0 || Dialog < 0) {
      State.SkipWithError("a road did not build what it was given");
      break;
    }
    // The manual time is the dialog road's; RunBatch's time appears only as a counter.
    State.SetIterationTime(Dialog);
    fs::remove_all(A);
    fs::remove_all(B);
  }
  State.SetItemsProcessed(State.iterations() * Rows);
  // With one iteration per repetition, these counters hold that iteration's values.
  State.counters["runbatch_s"] = Plain;
  State.counters["dialog_s"] = Dialog;
  // For example, a 12 s dialog road against a 10 s RunBatch gives 1.2.
  State.counters["dialog_per_runbatch"] = Plain > 0 ? Dialog / Plain : 0;
  State.counters["cores"] = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
  std::error_code Ec;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(Dir, Ec);
}

// Takes the smallest of the three repetitions' values; those values are never empty.
double Min(const std::vector<double>& V) { return *std::min_element(V.begin(), V.end()); }

BENCHMARK(BM_BatchDialogRoad)
    ->ArgNames({"rows"})
    ->Args({10000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
