/*
 * Builds the page for the package type, the pin designators and the large-pin choice, and moves
 * them between the controls and the package definition. WriteExtra fills the controls from the
 * definition with Loading_ set, so the change handlers skip validation and definition writes
 * meanwhile. ReadExtra reads the pin order and the radios back into PinANumber to PinDNumber and
 * the four large flags. The radio and type handlers store LargePinCount and CompSubType directly,
 * then call Validate. kLocations ties the order of the single-pin combo and the pin list to leads
 * A to D.
 */
#include "Frame_SOT143_343_Package.h"

#include "FootprintGenerator_SOT143_343.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "SOT143_343Pages.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTreeList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {
// Order is A, B, C, D: the combo index and the PinOrder rows both follow it, and ReadExtra maps
// index 0 to A through 3 to D.
const std::vector<std::string> kLocations = {"Top left", "Bottom left", "Bottom right", "Top right"};
}  // namespace

TFrame_SOT143_343Package::TFrame_SOT143_343Package(TFootprintGenerator_SOT143_343& G)
    : TSOTBodyPage(G, "TFrame_SOT143_343Package", true),
      PinOrder((BeginBuild(), *this), 8, 190, 300, 108, "Move selected 'Pad Designator' up in list",
               "Move selected 'Pad Designator' down in list"),
      SOT_(G) {
  const int x0 = 8, xMin = 200;
  AddBodyRows(G);
  AddLabel("Label_PackageType", "Package Type", x0, 136);
  ComboBox_PackageType = AddCombo("ComboBox_PackageType", {"SOT143", "SOT343"}, 0, xMin, 132, 190);
  AddLabel("Label_PinOrder", "Pin Order", x0, 170);
  AddLabel("Label_LargePinOptions", "Large Pin Options", x0, 306);
  RadioButton_SinglePinIsLarge = AddRadio("RadioButton_SinglePinIsLarge", "Single large pin", x0, 328, true, 130);
  ComboBox_SinglePinIsLarge = AddCombo("ComboBox_SinglePinIsLarge", kLocations, 0, 150, 326, 150);
  RadioButton_AandDIsLarge =
      AddRadio("RadioButton_AandDIsLarge", "Top left and top right pins are large", x0, 354, false, 300);
  Image_Package = AddPicture("XPGroupBox11", "Image_Package", "SOT143_343_1PACKAGE_BITMAP", PreviewLeft,
                             PreviewTop + PreviewSize + 6, PreviewSize, 150);
  EndBuild();
  // After EndBuild, the pin list takes the last tab position.
  PinOrder.TreeList->SetTabOrder(ControlCount() - 1);

  SetComboOnChange(ComboBox_PackageType, [this](TObject*) { Guarded([this] { ComboBox_PackageTypeChange(); }); });
  SetComboOnChange(ComboBox_SinglePinIsLarge, [this](TObject*) {
    Guarded([this] {
      // Picking another single large pin only revalidates; the flags are read from the combo in
      // ReadExtra.
      if (!Loading_) Validate();
    });
  });
  for (auto* r : {RadioButton_SinglePinIsLarge, RadioButton_AandDIsLarge})
    r->OnClick = [this](TObject*) { Guarded([this] { RadioButton_SinglePinIsLargeClick(); }); };
  // Reordering validates directly, with no Guarded wrapper and no Loading_ check.
  PinOrder.OnMoved = [this] { Validate(); };
}

// StorePinOptions: designators by row, then the large flags from the radios.
void TFrame_SOT143_343Package::ReadExtra() {
  auto* pd = SOT_.PackageDef();
  const auto d = PinOrder.Designators();
  // Designators are copied only when the list holds four; otherwise the stored pin numbers stay.
  if (d.size() == 4) {
    pd->PinANumber = d[0];
    pd->PinBNumber = d[1];
    pd->PinCNumber = d[2];
    pd->PinDNumber = d[3];
  }
  // All flags are cleared first so an earlier choice cannot linger. With neither radio checked, or
  // a combo index outside 0 to 3, none is set, and LargeLeads reads that as A.
  pd->PinAIsLarge = pd->PinBIsLarge = pd->PinCIsLarge = pd->PinDIsLarge = false;
  if (RadioButton_SinglePinIsLarge->Checked()) {
    switch (ComboItemIndex(ComboBox_SinglePinIsLarge)) {
      case 0: pd->PinAIsLarge = true; break;
      case 1: pd->PinBIsLarge = true; break;
      case 2: pd->PinCIsLarge = true; break;
      case 3: pd->PinDIsLarge = true; break;
      default: break;
    }
  } else if (RadioButton_AandDIsLarge->Checked()) {
    pd->PinAIsLarge = pd->PinDIsLarge = true;
  }
}

void TFrame_SOT143_343Package::WriteExtra() {
  // Every control is set before any of their handlers may validate the page: a handler reads
  // all of them.
  Loading_ = true;
  try {
    auto* pd = SOT_.PackageDef();
    SetComboItemIndex(ComboBox_PackageType, pd->CompSubType);
    PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber, pd->PinDNumber});
    // With one large pin, the combo takes the first set flag, and keeps its index if none is set.
    // Otherwise only A with D checks a radio; any other pair leaves both radios as they were.
    if (pd->LargePinCount == 1) {
      const bool flags[] = {pd->PinAIsLarge, pd->PinBIsLarge, pd->PinCIsLarge, pd->PinDIsLarge};
      for (int i = 0; i < 4; ++i)
        if (flags[i]) {
          SetComboItemIndex(ComboBox_SinglePinIsLarge, i);
          break;
        }
      RadioButton_SinglePinIsLarge->SetChecked(true);
    } else if (pd->PinAIsLarge && pd->PinDIsLarge) {
      RadioButton_AandDIsLarge->SetChecked(true);
    }
    // The combo is enabled only under the single-pin radio, as in the click handler.
    ComboControl(ComboBox_SinglePinIsLarge)->SetEnabled(RadioButton_SinglePinIsLarge->Checked());
  } catch (...) {
    // Loading_ is cleared before rethrowing, so a failed load does not leave the handlers
    // silenced.
    Loading_ = false;
    throw;
  }
  Loading_ = false;
  // The picture is loaded only after Loading_ is cleared, from the generator's state through
  // SOT143_343Picture.
  UpdatePackagePicture();
}

void TFrame_SOT143_343Package::UpdatePackagePicture() {
  LoadImageFromResource(Image_Package, SOT143_343Picture(SOT_, "PACKAGE"));
}

void TFrame_SOT143_343Package::RadioButton_SinglePinIsLargeClick() {
  const bool single = RadioButton_SinglePinIsLarge->Checked();
  // The combo's enabled state follows the radio even while loading; only the definition write and
  // validation wait.
  ComboControl(ComboBox_SinglePinIsLarge)->SetEnabled(single);
  if (Loading_) return;
  // LargePinCount mirrors the radio: 1 for a single pin, 2 for A with D.
  SOT_.PackageDef()->LargePinCount = single ? 1 : 2;
  Validate();
  UpdatePackagePicture();
}

void TFrame_SOT143_343Package::ComboBox_PackageTypeChange() {
  if (Loading_) return;
  const int index = ComboItemIndex(ComboBox_PackageType);
  // With no selection the index is negative, and CompSubType stays as stored; index 1 reads as
  // SOT343 in TypeText.
  if (index >= 0) SOT_.PackageDef()->CompSubType = index;
  Validate();
}

void TFrame_SOT143_343Package::BitBtn_UpClick() {
  // Move reports whether the selected designator moved; the page is revalidated only then.
  if (PinOrder.Move(-1)) Validate();
}

void TFrame_SOT143_343Package::BitBtn_DownClick() {
  if (PinOrder.Move(+1)) Validate();
}
