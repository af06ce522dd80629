// A wizard of eight pages in a 992 x 568 form: Next (or Back at the end), then the whole form
// rendered as a desktop would repaint it. The goal is under 16 ms per change.
#include <benchmark/benchmark.h>

#include <string>

#include "XPWizard.h"
#include "vcl/TestDriver.h"

using namespace vcl;
using namespace ui;

namespace {

// Builds eight tab sheets, each holding twelve labels, and binds the wizard to the page control
// with one caption and one instruction per sheet, in sheet order. Wizard_Captions is declared
// below the constructor, but as a member it is constructed before the constructor body fills it.
class TBenchWizard : public TForm {
 public:
  TXPWizard* Wizard;
  TXPPageControl* Pages;
  TBenchWizard() : TForm(nullptr) {
    BeginFormLoading();
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(992, 568);
    SetCaption("Footprint Wizard");
    Pages = new TXPPageControl(this);
    Pages->SetParent(this);
    for (int i = 0; i < 8; ++i) {
      auto* s = new TXPTabSheet(this);
      s->SetCaption("Page " + std::to_string(i + 1));
      s->SetParent(Pages);
      for (int k = 0; k < 12; ++k) {
        auto* l = new TLabel(this);
        l->SetParent(s);
        // Labels sit in three columns of four rows: label k = 4 lands in column 1, row 1, at left
        // 320 and top 50.
        l->SetBounds(20 + (k % 3) * 300, 20 + (k / 3) * 30, 280, 20);
        l->SetCaption("Package dimension " + std::to_string(k + 1) + " of page " + std::to_string(i + 1));
      }
      Wizard_Captions.push_back("Step " + std::to_string(i + 1));
    }
    Wizard = new TXPWizard(this);
    Wizard->SetParent(this);
    Wizard->SetAlign(TAlign::alClient);
    Wizard->SetPageControl(Pages);
    for (const auto& c : Wizard_Captions) {
      Wizard->PageCaptions().Add(c);
      Wizard->PageInstructions().Add("Enter the values of " + c + " from the data sheet.");
    }
    EndFormLoading();
  }
  std::vector<std::string> Wizard_Captions;
};

// Each iteration changes the page by one step and renders the whole form.
void BM_WizardPageChangeWithRepaint(benchmark::State& State) {
  TTestDriver driver;
  TBenchWizard f;
  f.Show();
  int step = 1;
  for (auto _ : State) {
    const int page = f.Wizard->CurrentPage();
    // The step bounces between the ends: at page 7 of 8 it turns to -1, at page 0 back to +1, so
    // every iteration is a real page change.
    if (page == f.Pages->PageCount() - 1) step = -1;
    if (page == 0) step = 1;
    f.Wizard->MovePage(step);
    auto img = f.Render();
    benchmark::DoNotOptimize(img->Bits());
  }
  // Reports the client size actually reached, which should be the 992 x 568 asked for.
  State.counters["client_w"] = f.ClientWidth();
  State.counters["client_h"] = f.ClientHeight();
}
BENCHMARK(BM_WizardPageChangeWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
