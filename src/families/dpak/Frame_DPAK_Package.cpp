/*
 * Builds the DPAK package page: outer and body dimension edits bound to the package definition, a
 * pin count that includes the tab, a grid marking pins as trimmed, and a combo choosing the tab's
 * designator. LoadPinOptions rebuilds the grid and combo from the stored count whenever the count
 * is left or the page is written. Ticks flow back as a comma list through SaveTrimmedPins, and the
 * combo choice flows back through ApplyTabDesignator. Both write the package and footprint
 * definitions alike.
 */
#include "Frame_DPAK_Package.h"

#include <algorithm>
#include <cctype>

#include "FootprintGenerator_DPAK.h"
#include "PageCombo.h"
#include "Rt_Patternsmith.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTreeList.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {
// Case-insensitive test of a check cell's text. "True", "TRUE" and "true" all count; anything
// else, an empty cell included, reads as unticked.
bool IsTrue(const std::string& Text) {
  std::string t = Text;
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true";
}
}  // namespace

TFrame_DPAKPackage::TFrame_DPAKPackage(TFootprintGenerator_DPAK& G)
    : TPackagePage(G, "TFrame_DPAKPackage", true), DPAK_(G) {
  const int x0 = 8, xMin = 200, xMax = 296;
  BeginBuild();
  AddLabel("Label_Min", "Minimum", xMin, 4);
  AddLabel("Label_Max", "Maximum", xMax, 4);
  AddLabel("Label_H", "Length Range (H)", x0, 26);
  auto* ecHmin = AddEdit("ecHmin", "0mm", xMin, 22, true);
  auto* ecHmax = AddEdit("ecHmax", "0mm", xMax, 22, true);
  AddLabel("Label_E", "Maximum Body Width (E)", x0, 52);
  auto* ecEmax = AddEdit("ecEmax", "0mm", xMax, 48, true);
  AddLabel("Label_D", "Maximum Body Length (D)", x0, 78);
  auto* ecDmax = AddEdit("ecDmax", "0mm", xMax, 74, true);
  AddLabel("Label_A", "Maximum Height (A)", x0, 104);
  auto* ecAmax = AddEdit("ecAmax", "0mm", xMax, 100, true);
  AddLabel("Label_A1", "Minimum Standoff Height (A1)", x0, 130);
  auto* ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 126, true);
  AddLabel("Label_Nref", "Number of pins (including tab)", x0, 160);
  ecNref = AddEdit("ecNref", "3", xMin, 156, true);
  AddLabel("Label_TabDesignator", "Tab Designator", x0, 188);
  // Starts empty and unselected; LoadPinOptions fills it at the end of the constructor.
  cbTabDesignator = AddCombo("cbTabDesignator", {}, -1, xMin, 184, 90);
  AddLabel("Label_TrimmedPins", "Trimmed Pins", x0, 216);
  TreeList_PinOptions = new TXPTreeList(this);
  TreeList_PinOptions->SetName("TreeList_PinOptions");
  TreeList_PinOptions->SetParent(this);
  TreeList_PinOptions->SetBounds(x0, 234, 300, 170);
  TreeList_PinOptions->ShowRoot = false;
  TreeList_PinOptions->ShowLines = false;
  TreeList_PinOptions->ShowButtons = false;
  TreeList_PinOptions->ShowGrid = true;
  TreeList_PinOptions->HideSelection = false;
  TreeList_PinOptions->Options = (aoColumnSizing | aoAutoWidth | aoRowSelect);
  auto* designator = TreeList_PinOptions->CreateColumn();
  designator->Name = "Column_PadDesignator";
  designator->SetCaption("Pad Designator");
  designator->ReadOnly = true;
  // Both columns are read-only, so the list never toggles a tick itself: clicks and Space go
  // through TreeList_PinOptionsClick, which flips the cell text and saves.
  auto* trimmed = TreeList_PinOptions->CreateColumn<TdxTreeListCheckColumn>();
  trimmed->Name = "Column_IsTrimmed";
  trimmed->SetCaption("Pin is trimmed");
  trimmed->ReadOnly = true;
  AddPicture("XPGroupBox11", "Image1", "DPAK_PACKAGE_PAGE_BITMAP", PreviewLeft, PreviewTop + PreviewSize + 6,
             PreviewSize, 150);
  EndBuild();

  TFootprintGenerator_DPAK* g = &G;
  // Each binding calls PackageDef() at every access instead of keeping a pointer to the
  // definition, so it follows whichever definition object the generator owns at that moment.
  auto pkg = [g](double TDPAKPackageDefinition::*F) -> TFieldRef<double> {
    return [g, F]() -> double& { return g->PackageDef()->*F; };
  };
  BindValue(ecHmin, pkg(&TDPAKPackageDefinition::Hmin));
  BindValue(ecHmax, pkg(&TDPAKPackageDefinition::Hmax));
  BindValue(ecEmax, pkg(&TDPAKPackageDefinition::Emax));
  BindValue(ecDmax, pkg(&TDPAKPackageDefinition::Dmax));
  BindValue(ecAmax, pkg(&TDPAKPackageDefinition::Amax));
  // The footprint definition's Height mirrors Amax and is refreshed each time the page is read.
  AfterRead(ecAmax, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
  BindValue(ecA1Min, pkg(&TDPAKPackageDefinition::A1min));
  // The count includes the tab. It fills a grid and a list of that many rows: a count the build
  // could never draw is refused before it is stored.
  BindWhole(
      ecNref, [g] { return g->PackageDef()->Nref + 1; },
      [g](int32_t v) {
        // Example: 1 is refused with "1 is below 2". 3 stores Nref 2 in both definitions and reads
        // back as 3.
        if (v < 2 || v > MaxPadsPerFootprint)
          throw ERefusedValue(std::to_string(v) +
                              (v < 2 ? " is below 2" : " is above " + std::to_string(MaxPadsPerFootprint)));
        g->PackageDef()->Nref = v - 1;
        g->FootprintDef()->Nref = v - 1;
      });
  // Reading the page also rewrites TrimmedPins from the grid's ticks, so they reach both
  // definitions even when no tick was clicked.
  AddReadStep([this] { SaveTrimmedPins(); });

  // Leaving the count rebuilds the grid and the designators, whatever the check said.
  ecNref->OnExit = [this](TObject* s) {
    // ApplyTabDesignator must follow LoadPinOptions, because the reload selects the highest
    // designator. Without it, TabNumber would keep the old choice while the combo shows the new
    // one.
    EditExit(s);
    Guarded([this] {
      LoadPinOptions();
      ApplyTabDesignator();
    });
  };
  ecNref->OnKeyUp = [this](TObject* s, uint16_t& Key, TShiftState Shift) {
    // EditKeyUp takes Key by reference, so Tab or Return is recorded before that call.
    const bool validates = Key == VK_TAB || Key == VK_RETURN;
    EditKeyUp(s, Key, Shift);
    if (validates)
      Guarded([this] {
        LoadPinOptions();
        ApplyTabDesignator();
      });
  };
  SetComboOnChange(cbTabDesignator, [this](TObject*) { Guarded([this] { ApplyTabDesignator(); }); });
  TreeList_PinOptions->OnClick = [this](TObject*) { Guarded([this] { TreeList_PinOptionsClick(); }); };
  // Space ticks the focused row as a click does, as in any list of check boxes.
  TreeList_PinOptions->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    // Space with Ctrl or Alt passes through untouched. A plain Space is consumed by zeroing Key
    // and ticks only when a row is focused.
    if (Key != VK_SPACE || (Shift & (ssCtrl | ssAlt))) return;
    Key = 0;
    if (TreeList_PinOptions->FocusedNode()) Guarded([this] { TreeList_PinOptionsClick(); });
  };
  // The list is filled anew whenever the pin count is left, with no row focused: Tab into it
  // lands on its first row, so Space ticks at once.
  TreeList_PinOptions->OnEnter = [this](TObject*) {
    if (!TreeList_PinOptions->FocusedNode() && TreeList_PinOptions->Count() > 0)
      TreeList_PinOptions->SetFocusedNode(TreeList_PinOptions->Items(0));
  };
  TXPTreeList* list = TreeList_PinOptions;
  // Captures the list pointer, not this. The focused row is drawn white on blue and every other
  // row black on white.
  TreeList_PinOptions->OnCustomDrawCell = [list](TObject*, TCanvas&, TRect, TdxTreeListNode* Node,
                                                 TdxTreeListColumn*, bool, bool, std::string&, TColor& Color,
                                                 TFont& Font, TAlignment&, bool&) {
    const bool focused = Node && Node == list->FocusedNode();
    Color = focused ? clBlue : clWhite;
    Font.SetColor(focused ? clWhite : clBlack);
  };
  // The combo must be filled first: SelectTabDesignator only selects a stored TabNumber that lies
  // within the combo's item count.
  LoadPinOptions();
  SelectTabDesignator();
}

void TFrame_DPAKPackage::SaveTrimmedPins() {
  // Example: with three rows, ticking rows 1 and 3 gives "1,3", and no ticks gives an empty
  // string. The numbers are row positions, which LoadPinOptions also uses as row labels.
  std::string text;
  for (int i = 0; i < TreeList_PinOptions->Count(); ++i)
    if (IsTrue(TreeList_PinOptions->Items(i)->Strings(1))) {
      if (!text.empty()) text += ",";
      text += std::to_string(i + 1);
    }
  DPAK_.PackageDef()->TrimmedPins = text;
  DPAK_.FootprintDef()->TrimmedPins = text;
  ShowPreview();
}

void TFrame_DPAKPackage::LoadPinOptions() {
  // Nref counts the pins without the tab, so the grid shows one row per non-tab pin.
  const int32_t n = DPAK_.PackageDef()->Nref;
  // A stored count beyond what the page accepts builds no grid.
  const int32_t rows = (n >= 1 && n < MaxPadsPerFootprint) ? n : 0;
  const auto items = ParseCommaText(DPAK_.PackageDef()->TrimmedPins);
  TreeList_PinOptions->BeginUpdate();
  TreeList_PinOptions->ClearNodes();
  for (int32_t i = 1; i <= rows; ++i) {
    auto* node = TreeList_PinOptions->Add();
    const std::string number = std::to_string(i);
    node->SetStrings(0, number);
    // A row is ticked when its number appears as an exact item of the stored list.
    node->SetStrings(1, std::find(items.begin(), items.end(), number) != items.end() ? "True" : "False");
  }
  TreeList_PinOptions->EndUpdate();
  std::vector<std::string> designators;
  // Designators run one past the grid to include the tab. Nref 2 gives rows 1 and 2 and items "1",
  // "2", "3", and index 2 selects "3". With no rows the combo is emptied and left unselected.
  for (int32_t i = 1; i <= rows + 1 && rows > 0; ++i) designators.push_back(std::to_string(i));
  // The new highest designator, without the change handler.
  SetComboItems(cbTabDesignator, designators, rows > 0 ? rows : -1);
  ShowPreview();
}

void TFrame_DPAKPackage::ApplyTabDesignator() {
  const int index = ComboItemIndex(cbTabDesignator);
  // Combo index 0 is designator 1, so index 2 stores TabNumber 3. With no selection TabNumber
  // keeps its stored value, but the preview is refreshed either way.
  if (index >= 0) {
    DPAK_.PackageDef()->TabNumber = index + 1;
    DPAK_.FootprintDef()->TabNumber = index + 1;
  }
  ShowPreview();
}

void TFrame_DPAKPackage::SelectTabDesignator() {
  const int32_t tab = DPAK_.PackageDef()->TabNumber;
  // A TabNumber of 0 or past the items leaves the combo on the selection LoadPinOptions has just
  // made.
  if (tab >= 1 && tab <= ComboItemCount(cbTabDesignator)) SetComboItemIndex(cbTabDesignator, tab - 1);
}

void TFrame_DPAKPackage::TreeList_PinOptionsClick() {
  if (TdxTreeListNode* node = TreeList_PinOptions->FocusedNode()) {
    // Flips the focused row's tick, and Invalidate repaints it. The list is saved even with no
    // focused row, which only rewrites the same text.
    node->SetStrings(1, IsTrue(node->Strings(1)) ? "False" : "True");
    TreeList_PinOptions->Invalidate();
  }
  SaveTrimmedPins();
}

void TFrame_DPAKPackage::WriteExtra() {
  // Refreshes the grid and combo from the definition in the same order the constructor uses.
  LoadPinOptions();
  SelectTabDesignator();
}
