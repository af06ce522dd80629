// One changed value on a wizard page of the headless wizard: the page is saved into the
// definitions (with Calculate), the preview is rebuilt and the preview panel repainted. The
// first 16-pin SOIC page, and the pin page of a 256-lead QFP. One up-down click on the layout
// page of a 35 x 35 BGA: limits, ball matrix, preview rebuilt and repainted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ExternalForm.h"
#include "PatternsmithGeneratorForm.h"
#include "PcbComp.h"
#include "RT_ClientServerInterface.h"
#include "BGAPages.h"
#include "QFPPages.h"
#include "SOICPages.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_QFP.h"
#include "PageCombo.h"
#include "vcl/ExtCtrls.h"
#include "vcl/TreeList.h"
#include "pcbhost/Host.h"
#include "vcl/Graphics.h"
#include "vcl/TestDriver.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

// Depth-first search in child order for the first TXPEdit. A control that is an edit is returned
// before it could be searched as a windowed control, and any other windowed control is searched in
// turn. Gives nullptr when none is found.
ui::TXPEdit* FirstEdit(TWinControl& Parent) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    if (auto* e = dynamic_cast<ui::TXPEdit*>(Parent.Controls(i))) return e;
    if (auto* w = dynamic_cast<TWinControl*>(Parent.Controls(i)))
      if (auto* e = FirstEdit(*w)) return e;
  }
  return nullptr;
}

void BM_SoicPageValueChange(benchmark::State& State) {
  // mkdtemp replaces the trailing XXXXXX and creates the folder. The host's home lies inside it,
  // so each run starts from empty settings, and the folder is removed at the end.
  std::string tmpl = (fs::temp_directory_path() / "ps-wizbench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    State.SkipWithError("no temporary folder");
    return;
  }
  pcbhost::HostOptions o;
  o.Home = tmpl + "/home";
  auto host = std::make_unique<pcbhost::Host>(o);
  // The client is handed out before the PCB server starts and the pages are registered. It is
  // withdrawn again before the host that keeps it alive is destroyed.
  SetClient(host->Client());
  host->StartPcbServer();
  RegisterSOICPages();
  TTestDriver driver;
  {
    TForm_Patternsmith form(nullptr);
    form.Show();
    driver.Click(*form.XPWizard->NextButton());
    // When the family row is missing (negative), the selection stays as it was; the type-name
    // check below then skips the run.
    if (const int row = form.FamilyRow("SOIC"); row >= 0)
      form.TreeList_FootprintTypes->SetFocusedNode(form.TreeList_FootprintTypes->Items(row));
    driver.Click(*form.XPWizard->NextButton());
    TFootprintGenerator* g = form.GetSelectedGenerator();
    TFrame* frame = form.FamilyFrame(2);
    ui::TXPEdit* edit = frame ? FirstEdit(*frame) : nullptr;
    if (!g || !edit || g->GetTypeName() != "SOIC") {
      State.SkipWithError("the SOIC page is not there");
    } else {
      // The edit alternates between its original text and b. Odd iterations write b and even ones
      // a, so every iteration changes the value.
      const std::string a = edit->GetText(), b = "10.01mm";
      TExternalFormComponent* preview = form.PreviewControl;
      TBitmap canvas;
      // The bitmap matches the preview's size, so each paint covers the whole preview.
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
  // The error_code overload keeps a failed removal from throwing.
  fs::remove_all(tmpl, ec);
}
// Each of the five repetitions builds its own host and form; only the aggregates over the five are
// reported.
BENCHMARK(BM_SoicPageValueChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Qfp256PinPageValueChange(benchmark::State& State) {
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
  RegisterQFPPages();
  TTestDriver driver;
  {
    TForm_Patternsmith form(nullptr);
    form.Show();
    driver.Click(*form.XPWizard->NextButton());
    if (const int row = form.FamilyRow("PQFP"); row >= 0)
      form.TreeList_FootprintTypes->SetFocusedNode(form.TreeList_FootprintTypes->Items(row));
    driver.Click(*form.XPWizard->NextButton());
    driver.Click(*form.XPWizard->NextButton());  // to the pin page
    TFootprintGenerator* g = form.GetSelectedGenerator();
    // The cast yields null unless the active page is the QFP pin page.
    auto* page = dynamic_cast<TFrame_QFPPackage2*>(form.FamilyFrame(form.ActivePageIndex()));
    if (!g || !page || g->GetTypeName() != "PQFP") {
      State.SkipWithError("the QFP pin page is not there");
    } else {
      // 64 leads on each side, 0.4 mm pitch, on a 28 mm body.
      page->ecPitch->SetText("0.4mm");
      page->ecE1min->SetText("27.9mm");
      page->ecE1max->SetText("28.1mm");
      page->ecD1min->SetText("27.9mm");
      page->ecD1max->SetText("28.1mm");
      page->edNEref->SetText("64");
      page->edNDref->SetText("64");
      auto& qfp = static_cast<TFootprintGenerator_QFP&>(*g);
      // The overall lead span is written straight into the generator's package definition, not
      // through an edit of this page.
      qfp.PackageDef()->Emin = qfp.PackageDef()->Dmin = 29.8;
      qfp.PackageDef()->Emax = qfp.PackageDef()->Dmax = 30.2;
      ui::TCustomXPEdit* edit = page->ecLmax;
      const std::string a = "0.75mm", b = "0.8mm";
      TExternalFormComponent* preview = form.PreviewControl;
      TBitmap canvas;
      canvas.SetSize(preview->Width(), preview->Height());
      bool flip = false;
      // Validated once before the loop, so the first timed iteration starts from the 256-lead
      // settings already taken in.
      if (!g->ValidatePage(page)) State.SkipWithError("the 256-lead page did not validate");
      for (auto _ : State) {
        edit->SetText((flip = !flip) ? b : a);
        if (!g->ValidatePage(page)) State.SkipWithError("the page did not validate");
        g->RefreshPreview();
        preview->PaintTo(canvas.Canvas().Handle(), 0, 0);
      }
      // Pads are counted as two sides of NEref plus two of NDref: 2 x 64 + 2 x 64 = 256.
      State.counters["pads"] = 2.0 * qfp.FootprintDef()->NEref + 2.0 * qfp.FootprintDef()->NDref;
    }
    form.Hide();
  }
  SetClient(nullptr);
  host.reset();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_Qfp256PinPageValueChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Bga35LayoutUpDownClick(benchmark::State& State) {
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
  RegisterBGAPages();
  TTestDriver driver;
  {
    TForm_Patternsmith form(nullptr);
    form.Show();
    driver.Click(*form.XPWizard->NextButton());
    if (const int row = form.FamilyRow("BGA"); row >= 0)
      form.TreeList_FootprintTypes->SetFocusedNode(form.TreeList_FootprintTypes->Items(row));
    driver.Click(*form.XPWizard->NextButton());
    TFootprintGenerator* g = form.GetSelectedGenerator();
    // The cast yields null unless the active page is the BGA package page.
    auto* package = dynamic_cast<TFrame_BGAPackage*>(form.FamilyFrame(form.ActivePageIndex()));
    if (!g || !package) {
      State.SkipWithError("the BGA package page is not there");
    } else {
      // 35 x 35 balls at 1 mm on a 37 mm body.
      package->edRows->SetText("35");
      package->edColumns->SetText("35");
      package->edNp->SetText("1225");
      // Minimum and maximum of both body sides are the same 37 mm.
      for (auto* e : {package->ecEmin, package->ecEmax, package->ecDmin, package->ecDmax}) e->SetText("37mm");
      package->ecE1ave->SetText("34mm");
      package->ecD1ave->SetText("34mm");
      // The package values are validated before Next, so the layout page opens on the 35 x 35
      // package.
      if (!g->ValidatePage(package)) State.SkipWithError("the 35 x 35 package did not validate");
      driver.Click(*form.XPWizard->NextButton());
      auto* layout = dynamic_cast<TFrame_BGADrawingOptions*>(form.FamilyFrame(form.ActivePageIndex()));
      if (!layout) {
        State.SkipWithError("the BGA layout page is not there");
      } else {
        // Sets item 1 of the matrix-type combo.
        SetComboItemIndex(layout->cbMatrixType, 1);  // perimeter: the cavity buttons work
        TExternalFormComponent* preview = form.PreviewControl;
        TBitmap canvas;
        canvas.SetSize(preview->Width(), preview->Height());
        // Both points are 8 px from the left, one 4 px below the top and one 4 px above the bottom
        // of the up-down control. Alternating them keeps the value swinging by one instead of
        // running into a limit.
        const TPoint up{8, 4}, down{8, layout->udCavityD->Height() - 4};
        bool flip = false;
        for (auto _ : State) {
          driver.Click(*layout->udCavityD, (flip = !flip) ? up : down);
          // Only the paint is called here; the click alone is relied on to bring the preview up to
          // date.
          preview->PaintTo(canvas.Canvas().Handle(), 0, 0);
        }
        // The ball count is read after the last click.
        State.counters["balls"] = static_cast<double>(static_cast<TFootprintGenerator_BGA&>(*g).BallCount());
      }
    }
    form.Hide();
  }
  SetClient(nullptr);
  host.reset();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_Bga35LayoutUpDownClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
