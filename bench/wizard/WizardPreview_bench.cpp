// One changed value on the first 16-pin SOIC page of the headless wizard: the page is saved
// into the definitions (with Calculate), the preview is rebuilt and the preview panel repainted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ExternalForm.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_ClientServerInterface.h"
#include "SOICPages.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "vcl/TreeList.h"
#include "pcbhost/Host.h"
#include "vcl/Graphics.h"
#include "vcl/TestDriver.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

ui::TXPEdit* FirstEdit(TWinControl& Parent) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    if (auto* e = dynamic_cast<ui::TXPEdit*>(Parent.Controls(i))) return e;
    if (auto* w = dynamic_cast<TWinControl*>(Parent.Controls(i)))
      if (auto* e = FirstEdit(*w)) return e;
  }
  return nullptr;
}

void BM_SoicPageValueChange(benchmark::State& State) {
  std::string tmpl = (fs::temp_directory_path() / "ps-wizbench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  pcbhost::HostOptions o;
  o.Home = tmpl + "/home";
  auto host = std::make_unique<pcbhost::Host>(o);
  SetClient(host->Client());
  host->StartPcbServer();
  RegisterSOICPages();
  TTestDriver driver;
  {
    TForm_Patternsmith form(nullptr);
    form.Show();
    driver.Click(*form.XPWizard->NextButton());
    if (const int row = form.FamilyRow("SOIC"); row >= 0)
      form.TreeList_FootprintTypes->SetFocusedNode(form.TreeList_FootprintTypes->Items(row));
    driver.Click(*form.XPWizard->NextButton());
    TFootprintGenerator* g = form.GetSelectedGenerator();
    TFrame* frame = form.FamilyFrame(2);
    ui::TXPEdit* edit = frame ? FirstEdit(*frame) : nullptr;
    if (!g || !edit || g->GetTypeName() != "SOIC") {
      State.SkipWithError("the SOIC page is not there");
    } else {
      const std::string a = edit->GetText(), b = "10.01mm";
      TExternalFormComponent* preview = form.PreviewControl;
      TBitmap canvas;
      canvas.SetSize(preview->Width(), preview->Height());
      bool flip = false;
      for (auto _ : State) {
        edit->SetText((flip = !flip) ? b : a);
        if (!g->ValidatePage(frame)) State.SkipWithError("the page did not validate");
        g->RefreshPreview();
        preview->PaintTo(canvas.Canvas().Handle(), 0, 0);
      }
    }
    form.Hide();
  }
  SetClient(nullptr);
  host.reset();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_SoicPageValueChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
