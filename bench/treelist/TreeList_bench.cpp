// The grid at the size of a long batch message list: 10,000 rows added one by one to a list
// sorted naturally by its first column, a full repaint of the grid, and a page scroll with the
// repaint it causes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "XPTreeListSort.h"
#include "vcl/TreeList.h"

using namespace vcl;

namespace {

constexpr int kRows = 10000;

std::string FileName(int i) {
  // A spread of names so that the sorted place of each new row is somewhere in the middle.
  unsigned k = static_cast<unsigned>(i) * 2654435761u % 100000u;
  return "list_" + std::to_string(k) + ".csv";
}

struct Grid {
  TForm form{nullptr};
  TdxTreeList* list;
  Grid() {
    ui::InstallTreeListComparer();
    form.SetBounds(0, 0, 660, 520);
    list = new TdxTreeList(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 640, 480);
    for (const char* c : {"File", "Kind", "Message"}) list->CreateColumn()->SetCaption(c);
    list->Columns(0)->SetSorted(TdxSortOrder::csUp);
  }
  void Fill() {
    for (int i = 0; i < kRows; ++i) {
      TdxTreeListNode* n = list->Add();
      n->SetStrings(0, FileName(i));
      n->SetStrings(1, i % 3 ? "Warning" : "Error");
      n->SetStrings(2, "Warning: the row " + std::to_string(i) + " has a value out of range");
    }
  }
};

void BM_AddRowsToSortedGrid(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto g = std::make_unique<Grid>();
    State.ResumeTiming();
    g->Fill();
    benchmark::DoNotOptimize(g->list->Count());
    State.PauseTiming();
    g.reset();
    State.ResumeTiming();
  }
  State.counters["rows"] = kRows;
}
BENCHMARK(BM_AddRowsToSortedGrid)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& State) {
  Grid g;
  g.Fill();
  g.list->SetFocusedNode(g.list->Items(3));
  TDC dc(640, 480);
  for (auto _ : State) {
    g.list->PaintTo(&dc, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_PageScroll(benchmark::State& State) {
  Grid g;
  g.Fill();
  TDC dc(640, 480);
  for (auto _ : State) {
    g.list->Perform(WM_VSCROLL, g.list->TopRow() + 2 * g.list->VisibleRowCount() >= g.list->RowCount() ? SB_TOP
                                                                                                       : SB_PAGEDOWN);
    g.list->PaintTo(&dc, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
