// Opening the wizard with the pages of all 21 families: the form with every page built, shown
// on its first page. The first open of a process measures every caption; later opens find
// most of them measured.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllFamiliesWizard.h"
#include "PatternsmithGeneratorForm.h"

namespace {

std::unique_ptr<TAllFamiliesWizardHost> Wizard;

void OpenAndClose() {
  auto form = std::make_unique<TForm_Patternsmith>(nullptr);
  form->Show();
  Wizard->Driver->ProcessMessages();
  form->Hide();
  for (TFootprintGenerator* g : form->Generators()) g->SaveOnDestroy = false;
}

void BM_OpenWizardFirstTime(benchmark::State& State) {
  for (auto _ : State) OpenAndClose();
}
BENCHMARK(BM_OpenWizardFirstTime)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenWizardAgain(benchmark::State& State) {
  for (auto _ : State) OpenAndClose();
}
BENCHMARK(BM_OpenWizardAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Wizard = std::make_unique<TAllFamiliesWizardHost>("ps-openbench");
  benchmark::RunSpecifiedBenchmarks();
  Wizard.reset();
  benchmark::Shutdown();
  return 0;
}
