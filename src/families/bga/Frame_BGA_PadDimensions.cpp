/*
 * Lets the user choose how the BGA pad diameter is derived: MMC, LMC or a whole-percent reduction
 * of the ball, and shows the resulting diameter in a label. A click on any of the three radios or
 * an edit of the percentage stores the choice in the package definition, runs the calculation and
 * reloads the page from the definition. Writing_ is raised while WriteExtra sets the controls, so
 * the events that reload raises do not start another calculation. ReadExtra stores the radio
 * states, reads the shown diameter back into the footprint's Xref, and parses the percentage.
 */
#include "Frame_BGA_PadDimensions.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "FootprintGenerator_BGA.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "PcbComp.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include "BGAPages.h"

namespace {
constexpr int x0 = 8, xMin = 210, xMax = 304;
// Line break used inside the explanatory text.
const char* const kCRLF = "\r\n";
}  // namespace

TFrame_BGAPadDimensions::TFrame_BGAPadDimensions(TFootprintGenerator_BGA& G)
    : TPackagePage(G, "TFrame_BGAPadDimensions", true), B_(G) {
  BeginBuild();
  AddText("Label_FilletsTitle",
          std::string("The pad diameter can be determined by a number of different methods. ") + kCRLF +
              "The Maximum Material Condition gives the largest pad size (IPC recommended) for a given ball "
              "diameter. The Least Material Condition gives the smallest pad size (IPC recommended) for a given "
              "ball diameter. The pad size can also be defined by a percentage reduction of the ball diameter." +
              kCRLF + kCRLF + "Choose here how you would like the pad size to be defined.",
          x0, 8, 380, 130);
  rbMMC = AddRadio("rbMMC", "Use Maximum Material Condition (MMC)", x0, 146, false, 360);
  rbLMC = AddRadio("rbLMC", "Use Least Material Condition (LMC)", x0, 172, false, 360);
  rbReduction = AddRadio("rbReduction", "Reduce from nominal ball diameter (B) in percents by ", x0, 198, true, 320);
  edReduction = AddEdit("edReduction", "20", 330, 194, true, 40);
  AddLabel("Label_Percent", "%", 374, 198, 14);
  AddLabel("Label_PadDiameterWillBe", "The pad diameter will be", x0, 236);
  AddLabel("Label_PadDiameter", "Pad Diameter", x0, 262, 100);
  Label_X = AddLabel("Label_X", "Pad Diameter value", 120, 262, 160);
  EndBuild();
  // One handler serves all three radios; it reads every radio's state, not just the one clicked.
  for (auto* rb : {rbMMC, rbLMC, rbReduction})
    rb->OnClick = [this](vcl::TObject*) {
      if (!Writing_) Guarded([this] { rbMMCClick(); });
    };
  edReduction->OnChange = [this](vcl::TObject*) {
    if (!Writing_) Guarded([this] { edReductionChange(); });
  };
}

namespace {
// The percentage of the text: a whole number of 0 to 99; anything else raises.
int32_t ReductionOf(const std::string& Text) {
  // A number below 0 reads as one, but is no reduction.
  if (Text.size() > 1 && Text[0] == '-' && Text.find_first_not_of("0123456789", 1) == std::string::npos &&
      Text.find_first_not_of('0', 1) != std::string::npos)
    throw ERefusedValue((Text.size() < 200 ? Text + "%" : vcl::QuotedText(Text + "%", 200)) + " is below 0");
  // After the negative check, the text is parsed as a whole number, with ParseWholeNumberOrZero
  // deciding what empty text gives.
  const int32_t p = ParseWholeNumberOrZero(Text);
  // Example: 100 is refused with "100% leaves no pad", while 99 passes. Valid values are 0 to 99.
  if (p > 99) throw ERefusedValue(std::to_string(p) + "% leaves no pad: at most 99%");
  return p;
}
}  // namespace

void TFrame_BGAPadDimensions::ReadExtra() {
  auto* pk = B_.PackageDef();
  pk->UseMMC = rbMMC->Checked();
  pk->UseLMC = rbLMC->Checked();
  pk->UseReduction = rbReduction->Checked();
  // The diameter is parsed from the label's caption, which WriteExtra formats in the current
  // units, so the value round-trips through that text.
  B_.FootprintDef()->Xref = ParseUnitValue(Label_X->Caption(), CurrentUnits);
  ReadValue(*edReduction, true, [&] { pk->ReductionPercent = ReductionOf(edReduction->GetText()); });
}

void TFrame_BGAPadDimensions::WriteExtra() {
  const auto* pk = B_.PackageDef();
  // Raised before any control is set, so click and change events raised while writing are ignored.
  Writing_ = true;
  rbMMC->SetChecked(pk->UseMMC);
  rbLMC->SetChecked(pk->UseLMC);
  rbReduction->SetChecked(pk->UseReduction);
  Label_X->SetCaption(FormatUnitValue(CurrentUnits, B_.FootprintDef()->Xref));
  edReduction->SetText(std::to_string(pk->ReductionPercent));
  Writing_ = false;
}

void TFrame_BGAPadDimensions::rbMMCClick() {
  auto* pk = B_.PackageDef();
  pk->UseMMC = rbMMC->Checked();
  pk->UseLMC = rbLMC->Checked();
  pk->UseReduction = rbReduction->Checked();
  RunCalculate();
  // Reloads the page so the label shows the recalculated diameter.
  LoadFromDefinition();
}

void TFrame_BGAPadDimensions::edReductionChange() {
  // Text that is no percentage yet (typing under way) changes nothing; Validate reports it.
  int32_t p = 0;
  try {
    p = ReductionOf(edReduction->GetText());
  } catch (const std::exception&) {
    return;
  }
  // Only a valid percentage reaches the definition and starts a calculation.
  B_.PackageDef()->ReductionPercent = p;
  RunCalculate();
  LoadFromDefinition();
}
