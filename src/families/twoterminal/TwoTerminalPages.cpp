/*
 * Builds the package page from its family's configuration: a label and minimum and maximum edits
 * for each row, an optional package-type combo, a titled group of polarity radios under a bevel
 * line, and a picture. The edits are bound to their fields after the build. Changing the type or
 * clicking a radio stores the page and redraws the preview. ReadExtra turns the checked radio into
 * the Polarity text and refuses a type text that names no item, WriteExtra does the reverse, and
 * ApplyTypeLayout shows, hides or rearranges the group for the current type. The footprint page
 * rebuilds its pad-spacing heading from Cref after each validation.
 */
#include "TwoTerminalPages.h"

#include <cstdio>

#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "Rt_Patternsmith.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using namespace ui;

namespace {
// Column positions: labels at 8, minimum edits at 200 and maximum edits at 296, with the "Minimum"
// and "Maximum" headings above those two columns.
constexpr int kLeft = 8, kMin = 200, kMax = 296;
// The group's rows: "None" (or the first radio), then one row down each.
constexpr int kRadioTop = 360, kRadioStep = 20;
}  // namespace

// Cref is printed with two decimals, so 1.6 gives "...a pad spacing of 1.60mm".
std::string PadSpacingHeading(double Cref) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "The footprint has 2 leads and a pad spacing of %.2fmm", Cref);
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

void SetPageText(TPackagePage& Page, const std::string& Name, const std::string& Text) { Page.SetText(Name, Text); }

// The heading callback reads Cref when it is called, not when the page is built, so it always
// shows the current spacing.
TTwoTerminalFootprintPage::TTwoTerminalFootprintPage(TSOTFamilyGenerator& G, std::string ClassName,
                                                     std::vector<TPageValue> PadValues,
                                                     std::vector<TPageValue> SpacingValues, TFieldRef<double> Cref,
                                                     TPictureChoice Picture)
    : TSOTFootprintPage(G, std::move(ClassName), std::move(PadValues), std::move(SpacingValues),
                        [Cref] { return PadSpacingHeading(Cref()); }, std::move(Picture), "Image1"),
      Cref_(std::move(Cref)) {}

// The heading is rebuilt whether or not validation passed, from Cref as it stands after the base's
// Validate has run.
bool TTwoTerminalFootprintPage::Validate() {
  const bool ok = TSOTFootprintPage::Validate();
  Label_Heading->SetCaption(PadSpacingHeading(Cref_()));
  return ok;
}

// ---------------------------------------------------------------- package

TTwoTerminalPackagePage::TTwoTerminalPackagePage(TTwoTerminalGenerator& G, TTwoTerminalPackageConfig Config)
    : TPackagePage(G, Config.ClassName, true), C_(std::move(Config)) {
  // Rows are 26 apart from y = 22, and each label sits 4 lower than its edit. Each edit is paired
  // with its field here and bound only after EndBuild.
  BeginBuild();
  AddLabel("Label_Min", "Minimum", kMin, 4);
  AddLabel("Label_Max", "Maximum", kMax, 4);
  std::vector<std::pair<TXPEdit*, TFieldRef<double>>> edits;
  int y = 22;
  for (const auto& r : C_.Rows) {
    AddLabel(r.Label, r.Caption, kLeft, y + 4);
    // A row whose MinEdit or MaxEdit name is empty gets no edit in that column.
    if (!r.MinEdit.empty()) edits.push_back({AddEdit(r.MinEdit, "0mm", kMin, y, true), r.Min});
    if (!r.MaxEdit.empty()) edits.push_back({AddEdit(r.MaxEdit, "0mm", kMax, y, true), r.Max});
    y += 26;
  }
  // The type combo goes below the last row, so its position depends on how many rows the family
  // has.
  if (!C_.Types.empty()) {
    AddLabel("Label_PackageType", "Package Type", kLeft, y + 18);
    ComboBox_PackageType = AddCombo("ComboBox_PackageType", C_.Types, 0, kMin, y + 14, 190);
    // Typed text is allowed; one that names no item is refused when the page is stored.
    SetComboEditable(ComboBox_PackageType);
  }
  Label_Group = AddLabel(C_.GroupLabel, C_.GroupCaption, kLeft, kRadioTop - 38, 200);
  Bevel_Group = new TBevel(this);
  Bevel_Group->SetName(C_.Bevel);
  Bevel_Group->SetParent(this);
  Bevel_Group->SetShape(TBevelShape::bsTopLine);
  Bevel_Group->SetBounds(kLeft, kRadioTop - 20, 380, 4);
  int top = kRadioTop;
  for (const auto& r : C_.Radios) {
    // The last argument is true only for the radio that stores an empty Polarity.
    Radios.push_back(AddRadio(r.Name, r.Caption, kLeft + 8, top, r.Polarity.empty()));
    top += kRadioStep;
  }
  Image1 = AddPicture("XPGroupBox11", "Image1", C_.Picture, PreviewLeft, PreviewTop + PreviewSize + 6, PreviewSize,
                      150);
  EndBuild();
  for (auto& [edit, field] : edits) BindValue(edit, field);
  // AfterValues is hooked to the last bound edit, so it runs once every value above it has been
  // read.
  if (!edits.empty() && C_.AfterValues) AfterRead(edits.back().first, C_.AfterValues);
  if (ComboBox_PackageType)
    SetComboOnChange(ComboBox_PackageType, [this](TObject*) { Guarded([this] { ComboBox_PackageTypeChange(); }); });
  for (auto* r : Radios)
    r->OnClick = [this](TObject*) {
      // Loading_ is set while SetRadio checks a radio from code, so only a user's click stores the
      // page and redraws the preview.
      if (!Loading_) Guarded([this] { RadioButtonClick(); });
    };
  ClearTabStops();
  ApplyTypeLayout(false);
}

// Families without a type field count as type 0.
int TTwoTerminalPackagePage::Type() const { return C_.CompSubType ? C_.CompSubType() : 0; }

void TTwoTerminalPackagePage::ClearTabStops() {
  if (C_.RadioTabStops) return;
  for (auto* r : Radios) r->SetTabStop(false);
}

void TTwoTerminalPackagePage::SetRadio(TXPRadioButton* Radio) {
  Loading_ = true;
  Radio->SetChecked(true);
  Loading_ = false;
  ClearTabStops();
}

void TTwoTerminalPackagePage::ApplyTypeLayout(bool Store) {
  const int type = Type();
  const bool shown = type != C_.HideGroupForType;
  Label_Group->SetVisible(shown);
  Bevel_Group->SetVisible(shown);
  for (auto* r : Radios) r->SetVisible(shown);
  // The cathode layout applies only when the family names a cathode type and has exactly three
  // radios. With the first radio at 360, a cathode puts Pin 1 at 360 and Pin 2 at 380; otherwise
  // they sit at 380 and 400.
  if (C_.CathodeType >= 0 && Radios.size() == 3) {
    // "None", "Pin 1", "Pin 2": a cathode must be marked, so "None" goes and the pins move up.
    const bool cathode = type == C_.CathodeType;
    SetText(Label_Group->Name(), cathode ? "Cathode Location" : C_.GroupCaption);
    Radios[0]->SetVisible(!cathode);
    // From where the first one stands: a translated caption above may have moved them all down.
    const int top = Radios[0]->Top();
    Radios[1]->SetTop(cathode ? top : top + kRadioStep);
    Radios[2]->SetTop(cathode ? top + kRadioStep : top + 2 * kRadioStep);
    // Pin 1 is checked only when no polarity is stored. It reaches the record through the store on
    // the next line, or on a later store when Store is false.
    if (cathode && C_.Polarity().empty()) SetRadio(Radios[1]);
    if (Store) SaveToDefinition();
  }
}

void TTwoTerminalPackagePage::ComboBox_PackageTypeChange() {
  const int index = ComboTextIndex(ComboBox_PackageType);
  // A typed text that names no type changes nothing; storing the page refuses it.
  if (index < 0) return;
  // The type is stored before the layout is applied, because ApplyTypeLayout reads it back through
  // Type().
  C_.CompSubType() = index;
  ApplyTypeLayout(true);
  // ApplyTypeLayout stores only for cathode families, so the other families store here instead.
  if (C_.CathodeType < 0) SaveToDefinition();
  ShowPreview();
}

void TTwoTerminalPackagePage::RadioButtonClick() {
  ClearTabStops();
  SaveToDefinition();
  ShowPreview();
}

void TTwoTerminalPackagePage::ReadExtra() {
  if (ComboBox_PackageType && ComboTextIndex(ComboBox_PackageType) < 0)
    throw EInvalidValue("Invalid String Value \"" + ComboText(ComboBox_PackageType) + "\"");
  // The first checked radio wins. When none is checked, Polarity keeps its old value.
  for (size_t i = 0; i < Radios.size(); ++i)
    if (Radios[i]->Checked()) {
      C_.Polarity() = C_.Radios[i].Polarity;
      break;
    }
}

void TTwoTerminalPackagePage::WriteExtra() {
  const std::string polarity = C_.Polarity();
  // Each radio whose Polarity equals the stored text is checked. A text that no radio stores
  // checks none here.
  for (size_t i = 0; i < Radios.size(); ++i)
    if (C_.Radios[i].Polarity == polarity) SetRadio(Radios[i]);
  if (ComboBox_PackageType) {
    const int type = Type();
    // The item is set only when the typed text or the selected item differs from the stored type.
    if (ComboTextIndex(ComboBox_PackageType) != type || ComboItemIndex(ComboBox_PackageType) != type)
      SetComboItemIndex(ComboBox_PackageType, type);
  }
  // Only cathode families store here, so that a pin 1 chosen by the layout is written back.
  ApplyTypeLayout(C_.CathodeType >= 0);
  LoadImageFromResource(Image1, C_.Picture);
}
