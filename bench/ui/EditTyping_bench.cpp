// The single-line edit under long texts: typing 40,000 characters one by one into a focused
// edit (the last ones meet the edit's cap), typing at the start of a full edit, and setting a
// text of 5,000,000 characters (kept up to the cap). Each keystroke should cost the same
// whatever the edit holds.
#include <benchmark/benchmark.h>

#include <string>

#include "XPEdits2.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

struct TEditForm : TForm {
  TXPEdit* Edit;
  int Changes = 0;
  TEditForm() : TForm(nullptr) {
    SetBounds(100, 100, 420, 80);
    Edit = new TXPEdit(this);
    Edit->SetParent(this);
    Edit->SetBounds(10, 10, 400, 21);
    Edit->OnChange = [this](TObject*) { ++Changes; };
  }
};

void TypeInto(TTestDriver& Driver, int Count) {
  for (int i = 0; i < Count; ++i) Driver.Char(static_cast<char16_t>(u'a' + i % 26));
}

// The form shown with its edit focused, as a user finds it after a click.
struct TFocusedEdit {
  TTestDriver Driver;
  TEditForm Form;
  TFocusedEdit() {
    Form.Show();
    Driver.Click(*Form.Edit);
  }
  // The edit holding Text, the caret at its start (outside the timing).
  void HoldAtStart(benchmark::State& State, const std::string& Text) {
    State.PauseTiming();
    Form.Edit->SetText(Text);
    Driver.PressKey(VK_HOME);
    State.ResumeTiming();
  }
};

void BM_Type40000Characters(benchmark::State& State) {
  TFocusedEdit e;
  for (auto _ : State) {
    e.Form.Edit->SetText("");
    TypeInto(e.Driver, 40000);
    benchmark::DoNotOptimize(e.Form.Edit->GetWideText().size());
  }
  State.counters["held"] = static_cast<double>(e.Form.Edit->GetWideText().size());
  State.SetItemsProcessed(40000 * State.iterations());
}
BENCHMARK(BM_Type40000Characters)->Unit(benchmark::kMillisecond);

// Keystrokes at the start of an edit holding a text of the given length.
void BM_TypeAtStartOf(benchmark::State& State) {
  TFocusedEdit e;
  const std::string Held(static_cast<size_t>(State.range(0)), 'x');
  for (auto _ : State) {
    e.HoldAtStart(State, Held);
    TypeInto(e.Driver, 1000);
  }
  State.SetItemsProcessed(1000 * State.iterations());
}
BENCHMARK(BM_TypeAtStartOf)->Arg(100)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same with the form repainted after each keystroke, as a desktop shows it.
void BM_TypeAtStartWithRepaint(benchmark::State& State) {
  TFocusedEdit e;
  const std::string Held(static_cast<size_t>(State.range(0)), 'x');
  for (auto _ : State) {
    e.HoldAtStart(State, Held);
    for (int i = 0; i < 100; ++i) {
      e.Driver.Char(u'a');
      auto img = e.Form.Render();
      benchmark::DoNotOptimize(img->Bits());
    }
  }
  State.SetItemsProcessed(100 * State.iterations());
}
BENCHMARK(BM_TypeAtStartWithRepaint)->Arg(100)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_Set5000000CharactersCapped(benchmark::State& State) {
  TTestDriver driver;
  TEditForm f;
  f.Show();
  const std::string Text(5000000, 'y');
  for (auto _ : State) {
    f.Edit->SetText(Text);
    State.PauseTiming();
    State.counters["held"] = static_cast<double>(f.Edit->GetWideText().size());
    f.Edit->SetText("");
    State.ResumeTiming();
  }
}
BENCHMARK(BM_Set5000000CharactersCapped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
