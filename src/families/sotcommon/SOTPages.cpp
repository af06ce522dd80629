/*
 * Builds the wizard pages that the SOT-style families share, and the helpers they use. Each page
 * constructor lays out its controls between BeginBuild and EndBuild. It then binds each edit to a
 * field reference with a value rule, and ties a check box to one calculate flag with AddFlagBox.
 * SOTFlagFields supplies the flag references, and the NewSOT... factories add a page's own field
 * references to them. TPinOrderList is a two-column list of pin locations and pad designators
 * whose up and down buttons swap designators between neighbouring rows.
 */
#include "SOTPages.h"

#include <cmath>
#include <cstdio>

#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPGroups.h"
#include "XPTreeList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {
// Left margin shared by labels, texts and check boxes on every page here.
constexpr int kLeft = 8;
// Line break used to split the multi-paragraph page texts.
const char* const kCRLF = "\r\n";

// Widens the edit pointers to plain controls, the form AddFlagBox takes for the controls a flag
// box governs.
std::vector<TControl*> AsControls(const std::vector<TXPEdit*>& Edits) {
  return std::vector<TControl*>(Edits.begin(), Edits.end());
}

// The value's own rule, else the page's.
TValueRule RuleOf(const TPageValue& Value, TValueRule PageRule) {
  return Value.Rule == TValueRule::None ? PageRule : Value.Rule;
}
}  // namespace

// Each reference calls CommonFootprintDef() when used, so it follows the generator's current
// record. CalculateCourtyardExcess gets no reference here, since it is only stored and restored.
TDualRowFields SOTFlagFields(TSOTFamilyGenerator& Gen) {
  TDualRowFields f;
  TSOTFamilyGenerator* g = &Gen;
// The macro uses one name for both the TDualRowFields member and the record field, so the two must
// keep matching names.
#define PS_FLAG(F) f.F = [g]() -> bool& { return g->CommonFootprintDef()->F; }
  PS_FLAG(CalculateHeelSpacings);
  PS_FLAG(CalculateFootprintValuesFromFillets);
  PS_FLAG(CalculateCompTolerances);
  PS_FLAG(CalculateDefaultTolerances);
  PS_FLAG(CalculateFootprint);
  PS_FLAG(CalculateSilkscreen);
  PS_FLAG(CalculateCourtyard);
  PS_FLAG(CalculateAssembly);
  PS_FLAG(CalculateComponentBody);
  PS_FLAG(CalculateFootprintNameAndDescription);
#undef PS_FLAG
  return f;
}

// A page with no control of that name, or one that is not an image, is left unchanged; the image
// is renamed only when NewName is non-empty and differs.
void ShowPagePicture(TPackagePage& Page, const std::string& ImageName, const std::string& Resource,
                     const std::string& NewName) {
  auto* image = dynamic_cast<TImage*>(Page.Control(ImageName));
  if (!image) return;
  LoadImageFromResource(image, Resource);
  if (!NewName.empty() && NewName != ImageName) image->SetName(NewName);
}

std::string FootprintLeadsHeading(int32_t Leads, double Pitch) {
  char buf[96];
  // Four leads at pitch 1.5 give "The footprint has 4 leads and a pitch (P) of 1.50mm", followed
  // by the fixed sentence.
  std::snprintf(buf, sizeof buf, "The footprint has %d leads and a pitch (P) of %.2fmm", Leads, Pitch);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

std::string PackageLeadsText(int32_t Leads, double Pitch) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "This package has %d leads and a pitch of %.2f", Leads, Pitch);
  // Same formatting as the heading but without units, e.g. "This package has 8 leads and a pitch
  // of 0.65".
  return buf;
}

// ---------------------------------------------------------------- heel spacing

TSOTHeelSpacingPage::TSOTHeelSpacingPage(TSOTFamilyGenerator& G, std::string ClassName,
                                         std::vector<TPageValue> Values, const std::string& Picture,
                                         bool ReloadOnlyWhenChecked)
    : TPackagePage(G, std::move(ClassName), true) {
  BeginBuild();
  AddText("Label1",
          std::string("The minimum heel spacing is calculated by subtracting twice the Maximum Lead Length Range "
                      "from the Minimum Body Width Range.") +
              kCRLF + kCRLF +
              "The maximum heel spacing is calculated by adding the tolerance on the inner distance between the "
              "heels of the opposing rows of leads to the minimum heel spacing.",
          kLeft, 8, 380, 100);
  // Rows begin below the 100-high text that starts at y 8, and step by 30.
  int y = 120;
  // Labels are named Label15, Label16 and so on, in the order of the values.
  int n = 15;
  for (const auto& v : Values) {
    AddLabel("Label" + std::to_string(n++), v.Label, kLeft, y + 4);
    Edits.push_back(AddEdit(v.Edit, "0mm", 120, y, false));
    y += 30;
  }
  // The check box sits just below the last row, whatever the number of values.
  checkbox_HeelSpacing = AddCheckBox("checkbox_HeelSpacing", "Use calculated values", kLeft, y + 4, true);
  // The picture fills the space down to y 390: with three values y is 210, so it starts at 240 and
  // is 150 high.
  AddPicture("XPGroupBox11", "Image1", Picture, kLeft, y + 30, 250, 390 - y - 30);
  EndBuild();
  for (size_t i = 0; i < Values.size(); ++i) {
    BindValue(Edits[i], Values[i].Field);
    // Heel spacings take NotNegative unless an entry carries its own rule.
    SetValueRule({Edits[i]}, RuleOf(Values[i], TValueRule::NotNegative));
  }
  // The box drives CalculateHeelSpacings and the edits listed with it; ReloadOnlyWhenChecked is
  // passed straight to AddFlagBox.
  AddFlagBox(checkbox_HeelSpacing, SOTFlagFields(G).CalculateHeelSpacings, AsControls(Edits),
             ReloadOnlyWhenChecked);
}

// ---------------------------------------------------------------- fillets

TSOTFilletsPage::TSOTFilletsPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<int32_t> DensityLevel,
                                 std::vector<TPageValue> Goals, const std::string& PicturePrefix)
    : TPackagePage(G, std::move(ClassName), true), DensityLevel_(std::move(DensityLevel)), Goals_(std::move(Goals)) {
  BeginBuild();
  AddText("Label_FilletsTitle",
          std::string("Solder fillet refers to the shape of the solder joint between the component lead and the PCB "
                      "pad. Adequate fillet is required to ensure both the strength and reliability of the solder "
                      "joints. A solder joint may be described by three fillets: toe, heel, and side.") +
              kCRLF +
              "Minimum values for solder fillets at the toe, heel and side of the component lead have been "
              "determined by IPC, based on industry empirical knowledge and reliability testing. These values are "
              "displayed below; however they may be adjusted to suit specific conditions.",
          kLeft, 8, 384, 134);
  AddLabel("Label_DensityLevel", "Board density Level", kLeft, 146);
  cbDensityLevel = AddCombo("cbDensityLevel", DensityLevelItems, 1, 150, 142, 200);
  checkbox_Fillets = AddCheckBox("checkbox_Fillets", "Use default values", kLeft, 170, true);
  // Five goals go in two columns, three in one.
  const bool twoColumns = Goals_.size() > 3;
  int n = 56;
  for (size_t i = 0; i < Goals_.size(); ++i) {
    // Five goals are placed at (column 0, row 0), (1, 0), (0, 1), (1, 1) and (0, 2), with columns
    // 195 apart and rows 28 apart; three goals stack in one column.
    const int column = twoColumns ? static_cast<int>(i % 2) : 0;
    const int row = twoColumns ? static_cast<int>(i / 2) : static_cast<int>(i);
    const int x = kLeft + column * 195, y = 194 + row * 28;
    AddLabel("Label" + std::to_string(n++), Goals_[i].Label, x, y + 4, 120);
    Edits.push_back(AddEdit(Goals_[i].Edit, "0.25mm", x + 124, y, false, 66));
  }
  // Pictures start below the last row: five goals take (5 + 1) / 2 = 3 rows, so py = 194 + 84 + 4
  // = 282, and each picture is 412 - 282 = 130 high.
  const int py = 194 + static_cast<int>(twoColumns ? (Goals_.size() + 1) / 2 : Goals_.size()) * 28 + 4;
  // The toe, heel and side pictures sit side by side, 128 apart, named from PicturePrefix.
  AddPicture("XPGroupBox1", "Image1", PicturePrefix + "_TOEFILLET_BITMAP", kLeft, py, 120, 412 - py);
  AddPicture("XPGroupBox2", "Image2", PicturePrefix + "_HEELFILLET_BITMAP", kLeft + 128, py, 120, 412 - py);
  AddPicture("XPGroupBox3", "Image3", PicturePrefix + "_SIDEFILLET_BITMAP", kLeft + 256, py, 120, 412 - py);
  EndBuild();
  // The IPC tables hold negative goals.
  for (size_t i = 0; i < Goals_.size(); ++i) {
    BindValue(Edits[i], Goals_[i].Field);
    SetValueRule({Edits[i]}, RuleOf(Goals_[i], TValueRule::Signed));
  }
  // The box drives CalculateFootprintValuesFromFillets; when it is ticked the goal edits follow
  // the calculated values.
  AddFlagBox(checkbox_Fillets, SOTFlagFields(G).CalculateFootprintValuesFromFillets, AsControls(Edits));
  SetComboOnChange(cbDensityLevel, [this](TObject*) { Guarded([this] { cbDensityLevelChange(); }); });
}

void TSOTFilletsPage::cbDensityLevelChange() {
  const int index = ComboItemIndex(cbDensityLevel);
  // With no selected item (index -1), the level and goals keep their values, but the edits are
  // still refilled and the page saved.
  if (index >= 0) {
    // The level is stored before ApplyDensityLevel runs, so the generator already sees the new
    // level in the record.
    DensityLevel_() = index;
    Generator.ApplyDensityLevel(index);
  }
  // Refilled after ApplyDensityLevel so the edits show whatever it set, overwriting anything typed
  // but not yet saved.
  for (size_t i = 0; i < Goals_.size(); ++i) Edits[i]->SetText(ValueText(Goals_[i].Field()));
  // The preview is refreshed only when SaveToDefinition returns true.
  if (SaveToDefinition()) ShowPreview();
}

// The combo has no binding of its own, so writing the page sets it from the stored level.
void TSOTFilletsPage::WriteExtra() { SetComboItemIndex(cbDensityLevel, DensityLevel_()); }

// ---------------------------------------------------------------- component tolerances

TSOTCompTolerancePage::TSOTCompTolerancePage(TSOTFamilyGenerator& G, std::string ClassName,
                                             std::vector<TPageValue> Values, bool RoundOnLoad,
                                             bool ReloadOnlyWhenChecked)
    : TPackagePage(G, std::move(ClassName), true), Values_(std::move(Values)), RoundOnLoad_(RoundOnLoad) {
  BeginBuild();
  AddText("Label_Tolerances",
          "Component manufacturers usually specify the minimum and maximum value for each package dimension. "
          "Component tolerance ranges are derived by subtracting the minimum value from the maximum. These ranges "
          "may be adjusted based upon experience from suppliers. Three component tolerances are taken into "
          "consideration: ",
          kLeft, 8, 380, 80);
  checkbox_CompTolerance =
      AddCheckBox("checkbox_CompTolerance", "Use calculated component tolerances", kLeft, 96, true, 300);
  // Rows are 40 apart from y 124; each description is a 230 by 32 text block so long labels wrap
  // beside their edit at x 250.
  int y = 124;
  for (size_t i = 0; i < Values_.size(); ++i) {
    AddText("Label_Tolerance" + std::to_string(i + 1), Values_[i].Label, kLeft, y, 230, 32);
    Edits.push_back(AddEdit(Values_[i].Edit, "0mm", 250, y, false));
    y += 40;
  }
  EndBuild();
  for (size_t i = 0; i < Values_.size(); ++i) {
    BindValue(Edits[i], Values_[i].Field);
    // Tolerances take NotNegative unless an entry carries its own rule.
    SetValueRule({Edits[i]}, RuleOf(Values_[i], TValueRule::NotNegative));
  }
  // The box drives CalculateCompTolerances; ReloadOnlyWhenChecked is passed straight to
  // AddFlagBox.
  AddFlagBox(checkbox_CompTolerance, SOTFlagFields(G).CalculateCompTolerances, AsControls(Edits),
             ReloadOnlyWhenChecked);
}

void TSOTCompTolerancePage::WriteExtra() {
  // Only pages built with RoundOnLoad change the text. The stored field keeps full precision until
  // the shown text is read back; for example, 0.137 is shown as 0.14.
  if (!RoundOnLoad_) return;
  // Shown to the hundredth (halves to even); read back as typed.
  for (size_t i = 0; i < Values_.size(); ++i)
    Edits[i]->SetText(ValueText(static_cast<double>(std::nearbyint(static_cast<long double>(Values_[i].Field()) / 0.01L) * 0.01L)));
}

// ---------------------------------------------------------------- footprint

TSOTFootprintPage::TSOTFootprintPage(TSOTFamilyGenerator& G, std::string ClassName, std::vector<TPageValue> PadValues,
                                     std::vector<TPageValue> SpacingValues, std::function<std::string()> Heading,
                                     std::function<std::string()> Picture, const std::string& ImageName)
    : TPackagePage(G, std::move(ClassName), true), Heading_(std::move(Heading)), Picture_(std::move(Picture)) {
  BeginBuild();
  // The box drives CalculateFootprint for every pad and spacing edit.
  checkbox_Footprint = AddCheckBox("checkbox_Footprint", "Use calculated footprint values", kLeft, 8, true);
  // The heading is empty when built and is filled from Heading_ each time the page is written.
  Label_Heading = AddText("Label_Heading", "", kLeft, 32, 380, 34);
  // Picture_ is called here for the initial resource and again in each WriteExtra, so a choice
  // that depends on the record is refreshed.
  Image = AddPicture("XPGroupBox6", ImageName, Picture_(), kLeft, 70, 180, 200);
  const int x = 200;
  AddLabel("Label_PadDimensions", "Pad Dimensions", x, 74);
  int y = 96;
  // Pads first, then spacings, in the same order as Edits, so index i pairs an edit with its
  // value.
  std::vector<TPageValue> all;
  for (const auto& v : PadValues) {
    AddLabel("Label_" + v.Edit, v.Label, x, y + 4, 30);
    Edits.push_back(AddEdit(v.Edit, "0mm", x + 34, y, false));
    all.push_back(v);
    y += 28;
  }
  AddLabel("Label_PadSpacing", "Pad Spacing", x, y + 4);
  // The spacing heading takes 26 below the last pad row before the spacing rows begin.
  y += 26;
  for (const auto& v : SpacingValues) {
    AddLabel("Label_" + v.Edit, v.Label, x, y + 4, 30);
    Edits.push_back(AddEdit(v.Edit, "0mm", x + 34, y, false));
    all.push_back(v);
    y += 28;
  }
  EndBuild();
  // Pads have a size; spacings are 0 or more unless the family says otherwise.
  for (size_t i = 0; i < all.size(); ++i) {
    BindValue(Edits[i], all[i].Field);
    SetValueRule({Edits[i]}, RuleOf(all[i], i < PadValues.size() ? TValueRule::Positive : TValueRule::NotNegative));
  }
  // One box governs all pad and spacing edits together.
  AddFlagBox(checkbox_Footprint, SOTFlagFields(G).CalculateFootprint, AsControls(Edits));
}

void TSOTFootprintPage::WriteExtra() {
  // With no Heading_, the caption stays empty as built.
  if (Heading_) Label_Heading->SetCaption(Heading_());
  // The picture is reloaded on each write from the current Picture_ choice.
  LoadImageFromResource(Image, Picture_());
}

// ---------------------------------------------------------------- pages of the dual-row base

TSOTSilkscreenPage::TSOTSilkscreenPage(TSOTFamilyGenerator& G, const TDualRowFields& Fields, std::string ClassName,
                                       const std::string& R1Edit, const std::string& R2Edit, TPictureChoice Picture,
                                       const std::string& ImageName)
    : TPicturedPage<TSilkscreenPage>(ImageName, std::move(Picture), G, Fields, std::move(ClassName), R1Edit,
                                     R2Edit) {
  // The base page's picture control, named imgSilkscreen, is renamed to the family's ImageName
  // before the picture is shown. If no such control exists, nothing is renamed and ShowPicture
  // still runs.
  if (auto* image = Control("imgSilkscreen")) image->SetName(ImageName);
  ShowPicture();
}

TSOTMechanicalPage::TSOTMechanicalPage(TSOTFamilyGenerator& G, const TDualRowFields& Fields, std::string ClassName,
                                       TPictureChoice Picture, const std::string& ImageName)
    : TPicturedPage<TMechanicalPage>(ImageName, std::move(Picture), G, Fields, std::move(ClassName)) {
  // Same renaming as the silkscreen page, for the mechanical page's control named Image3.
  if (auto* image = Control("Image3")) image->SetName(ImageName);
  ShowPicture();
}

TSOTCompDetailsPage::TSOTCompDetailsPage(TSOTFamilyGenerator& G, std::string ClassName, const std::string& EditPrefix)
    : TCompDetailsPage(G, SOTFlagFields(G), std::move(ClassName)) {
  // The prefix "ec" gives the edit names ecCompName and ecCompDesc.
  edCompName->SetName(EditPrefix + "CompName");
  edCompDesc->SetName(EditPrefix + "CompDesc");
}

std::unique_ptr<TSilkscreenPage> NewSOTSilkscreenPage(TSOTFamilyGenerator& G, std::string ClassName,
                                                      TFieldRef<double> R1, TFieldRef<double> R2,
                                                      const std::string& R1Edit, const std::string& R2Edit,
                                                      TPictureChoice Picture, const std::string& ImageName) {
  // Starts from the shared flag references and adds only the two silkscreen value fields.
  TDualRowFields f = SOTFlagFields(G);
  f.R1ref = std::move(R1);
  f.R2ref = std::move(R2);
  return std::make_unique<TSOTSilkscreenPage>(G, f, std::move(ClassName), R1Edit, R2Edit, std::move(Picture),
                                              ImageName);
}

std::unique_ptr<TTolerancesPage> NewSOTTolerancesPage(TSOTFamilyGenerator& G, std::string ClassName,
                                                      TFieldRef<double> F, TFieldRef<double> P,
                                                      TFieldRef<double> CYExcess) {
  // Adds the F and P tolerance fields and the courtyard excess to the flag references.
  TDualRowFields f = SOTFlagFields(G);
  f.F = std::move(F);
  f.P = std::move(P);
  f.CYExcess = std::move(CYExcess);
  return std::make_unique<TTolerancesPage>(G, f, std::move(ClassName));
}

std::unique_ptr<TMechanicalPage> NewSOTMechanicalPage(TSOTFamilyGenerator& G, std::string ClassName,
                                                      TFieldRef<double> V1, TFieldRef<double> V2, TFieldRef<double> A,
                                                      TFieldRef<double> B, TPictureChoice Picture,
                                                      const std::string& ImageName) {
  // Adds the two courtyard values V1 and V2 and the assembly sizes A and B.
  TDualRowFields f = SOTFlagFields(G);
  f.V1ref = std::move(V1);
  f.V2ref = std::move(V2);
  f.Aref = std::move(A);
  f.Bref = std::move(B);
  return std::make_unique<TSOTMechanicalPage>(G, f, std::move(ClassName), std::move(Picture), ImageName);
}

std::unique_ptr<TCompDetailsPage> NewSOTCompDetailsPage(TSOTFamilyGenerator& G, std::string ClassName,
                                                        const std::string& EditPrefix) {
  // The page gets the shared flag references through the TSOTCompDetailsPage constructor.
  return std::make_unique<TSOTCompDetailsPage>(G, std::move(ClassName), EditPrefix);
}

// ---------------------------------------------------------------- pin order list

TPinOrderList::TPinOrderList(TPackagePage& Page, int X, int Y, int W, int H, const std::string& UpHint,
                             const std::string& DownHint) {
  // The list and both buttons are parented to the page, so they appear on it at the given
  // position.
  TreeList = new TXPTreeList(&Page);
  TreeList->SetName("TreeList_PinOrder");
  TreeList->SetParent(&Page);
  // The list leaves 36 on the right for the buttons, which sit 30 in from the right edge and are
  // 28 wide.
  TreeList->SetBounds(X, Y, W - 36, H);
  TreeList->ShowRoot = false;
  TreeList->ShowLines = false;
  TreeList->ShowButtons = false;
  TreeList->ShowGrid = true;
  TreeList->HideSelection = false;
  // Row selection with auto-sized columns; both columns are read-only, so designators change only
  // through the buttons.
  TreeList->Options = (aoColumnSizing | aoAutoWidth | aoRowSelect);
  auto* location = TreeList->CreateColumn();
  location->Name = "Column_PinLetter";
  location->SetCaption("Drawing Pin Location");
  location->ReadOnly = true;
  auto* designator = TreeList->CreateColumn();
  designator->Name = "Column_PadDesignator";
  designator->SetCaption("Pad Designator");
  designator->ReadOnly = true;
  TXPTreeList* list = TreeList;
  // Column 0 is drawn grey with black text as a label column. In column 1 the focused row is blue
  // with white text, and other rows are white with black text; a null column falls to the later
  // branches.
  TreeList->OnCustomDrawCell = [list](TObject*, TCanvas&, TRect, TdxTreeListNode* Node, TdxTreeListColumn* Column,
                                      bool, bool, std::string&, TColor& Color, TFont& Font, TAlignment&, bool&) {
    if (Column && Column->Index() == 0) {
      Color = clBtnFace;
      Font.SetColor(clBlack);
    } else if (Node && Node == list->FocusedNode()) {
      Color = clBlue;
      Font.SetColor(clWhite);
    } else {
      Color = clWhite;
      Font.SetColor(clBlack);
    }
  };
  // Captures by reference only while the constructor runs; the click handler itself keeps this and
  // Delta by value.
  auto button = [&](const std::string& Name, const std::string& Hint, int Top, int Delta) {
    auto* b = new TXPBitBtn(&Page);
    b->SetName(Name);
    b->SetParent(&Page);
    b->SetBounds(X + W - 30, Top, 28, 26);
    // A negative Delta marks the up button.
    b->SetCaption(Delta < 0 ? "^" : "v");
    b->SetHint(Hint);
    b->SetShowHint(true);
    b->OnClick = [this, Delta](TObject*) {
      // OnMoved fires only when Move actually swapped two rows, and only if a handler is set.
      if (Move(Delta) && OnMoved) OnMoved();
    };
    return b;
  };
  BitBtn_Up = button("BitBtn_Up", UpHint, Y + 20, -1);
  BitBtn_Down = button("BitBtn_Down", DownHint, Y + 52, +1);
}

// Rows follow Locations. A missing designator shows as 0, and designators beyond the last location
// are ignored.
void TPinOrderList::Fill(const std::vector<std::string>& Locations, const std::vector<int32_t>& Designators) {
  TreeList->ClearNodes();
  for (size_t i = 0; i < Locations.size(); ++i) {
    auto* node = TreeList->Add();
    node->SetStrings(0, Locations[i]);
    node->SetStrings(1, std::to_string(i < Designators.size() ? Designators[i] : 0));
  }
  // A hidden list gets no focus. A visible one focuses the first row whose designator reads "1",
  // or no row when none does.
  if (!TreeList->Visible()) return;
  for (int i = 0; i < TreeList->Count(); ++i)
    if (TreeList->Items(i)->Strings(1) == "1") {
      TreeList->SetFocusedNode(TreeList->Items(i));
      break;
    }
}

std::vector<int32_t> TPinOrderList::Designators() const {
  std::vector<int32_t> d;
  // Reads the designator column back in row order, through ParseWholeNumber.
  for (int i = 0; i < TreeList->Count(); ++i) d.push_back(ParseWholeNumber(TreeList->Items(i)->Strings(1)));
  return d;
}

// Swaps only the designator texts; the location column stays, so each location takes its
// neighbour's pad. Focus follows the moved designator. The result is false when no row is focused
// or the move would leave the list, for example up on row 0 or down on the last row.
bool TPinOrderList::Move(int Delta) {
  TdxTreeListNode* node = TreeList->FocusedNode();
  if (!node) return false;
  const int r = node->Index();
  const int other = r + Delta;
  if (other < 0 || other >= TreeList->Count()) return false;
  TdxTreeListNode* to = TreeList->Items(other);
  const std::string text = node->Strings(1);
  node->SetStrings(1, to->Strings(1));
  to->SetStrings(1, text);
  TreeList->SetFocusedNode(to);
  TreeList->Invalidate();
  return true;
}

// The list and both buttons are shown or hidden together.
void TPinOrderList::SetVisible(bool Visible) {
  TreeList->SetVisible(Visible);
  BitBtn_Up->SetVisible(Visible);
  BitBtn_Down->SetVisible(Visible);
}

// The returned choice always yields Name, which it holds by value.
TPictureChoice FixedPicture(const std::string& Name) {
  return [Name] { return Name; };
}
