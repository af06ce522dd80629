/*
 * Builds the first SOT23 package page: the shared body rows, a combo choosing the 3-, 5- or 6-lead
 * variant, a pin-order list with its label and divider, and a package picture. Changing the type
 * stores the variant and lead count in the generator's definitions, swaps the picture and shows
 * the pin-order controls only for three leads. WriteExtra pushes stored values onto the controls,
 * and a read step copies the list's designators back.
 */
#include "Frame_SOT23_Package.h"

#include "FootprintGenerator_SOT23.h"
#include "FootprintUtilities.h"
#include "PageCombo.h"
#include "SOT23Pages.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTreeList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {
// Row captions of the pin-order list; the read step maps its rows in this order to PinA, PinB and
// PinC.
const std::vector<std::string> kLocations = {"Top left", "Bottom left", "Right"};
// The combo index is stored as CompSubType and also indexes the lead-count table in
// ComboBox_PackageTypeChange.
const std::vector<std::string> kPackageTypes = {"SOT23 3-Lead", "SOT23 5-Lead", "SOT23 6-Lead"};
}  // namespace

// The comma expression runs BeginBuild before the pin-order list is constructed, because members
// are built before the constructor body runs.
TFrame_SOT23Package::TFrame_SOT23Package(TFootprintGenerator_SOT23& G)
    : TSOTBodyPage(G, "TFrame_SOT23Package", true),
      PinOrder((BeginBuild(), *this), 8, 230, 300, 90, "Move selected Pad Designator up in list",
               "Move selected Pad Designator down in list"),
      SOT23_(G) {
  const int x0 = 8, xMin = 200;
  AddBodyRows(G);
  AddLabel("Label_PackageType", "Package Type", x0, 140);
  ComboBox_PackageType = AddCombo("ComboBox_PackageType", kPackageTypes, G.FootprintDef()->CompSubType, xMin, 136,
                                  190);
  Label_PinOrder = AddLabel("Label_PinOrder", "SOT23 3-Lead Pin Order", x0, 210);
  Bevel_PinOrder = new vcl::TBevel(this);
  Bevel_PinOrder->SetName("Bevel_PinOrder");
  Bevel_PinOrder->SetParent(this);
  Bevel_PinOrder->SetShape(vcl::TBevelShape::bsTopLine);
  Bevel_PinOrder->SetBounds(x0, 226, 380, 2);
  Image_Package = AddPicture("XPGroupBox11", "Image_Package", SOT23Picture(G, "PACKAGE"), PreviewLeft,
                             PreviewTop + PreviewSize + 6, PreviewSize, 150);
  EndBuild();
  // The list came first (its member is made before the body): keep it after the edits in tab order.
  PinOrder.TreeList->SetTabOrder(ControlCount() - 1);

  TFootprintGenerator_SOT23* g = &G;
  // A list holding other than three designators leaves the stored pin numbers unchanged.
  AddReadStep([this, g] {
    const auto d = PinOrder.Designators();
    if (d.size() != 3) return;
    g->PackageDef()->PinANumber = d[0];
    g->PackageDef()->PinBNumber = d[1];
    g->PackageDef()->PinCNumber = d[2];
  });
  SetComboOnChange(ComboBox_PackageType, [this](TObject*) { Guarded([this] { ComboBox_PackageTypeChange(); }); });
  PinOrder.OnMoved = [this] { Validate(); };
  ShowPinOrderControls();
}

void TFrame_SOT23Package::ShowPinOrderControls() {
  // Only index 0, the 3-lead variant, shows the controls; -1 for no selection hides them.
  const bool three = ComboItemIndex(ComboBox_PackageType) == 0;
  PinOrder.SetVisible(three);
  Label_PinOrder->SetVisible(three);
  Bevel_PinOrder->SetVisible(three);
}

void TFrame_SOT23Package::ComboBox_PackageTypeChange() {
  const int index = ComboItemIndex(ComboBox_PackageType);
  ShowPinOrderControls();
  if (index >= 0) SOT23_.FootprintDef()->CompSubType = index;
  // SOT23Picture reads CompSubType, so the picture can only be loaded after the subtype is stored.
  LoadImageFromResource(Image_Package, SOT23Picture(SOT23_, "PACKAGE"));
  static const int32_t counts[] = {3, 5, 6};
  // Example: index 2 stores Nref 6; -1 leaves Nref as it was.
  if (index >= 0 && index < 3) SOT23_.PackageDef()->Nref = counts[index];
  Validate();
}

void TFrame_SOT23Package::BitBtn_UpClick() {
  if (PinOrder.Move(-1)) Validate();
}

void TFrame_SOT23Package::BitBtn_DownClick() {
  if (PinOrder.Move(+1)) Validate();
}

void TFrame_SOT23Package::WriteExtra() {
  // The list is filled before the type: a changed type validates the page, reading the list.
  const auto* pd = SOT23_.PackageDef();
  PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber});
  SetComboItemIndex(ComboBox_PackageType, SOT23_.FootprintDef()->CompSubType);
  ShowPinOrderControls();
  // Filled again so the list shows the pin numbers the definition holds after the type change and
  // any validation it ran.
  PinOrder.Fill(kLocations, {pd->PinANumber, pd->PinBNumber, pd->PinCNumber});
  LoadImageFromResource(Image_Package, SOT23Picture(SOT23_, "PACKAGE"));
}
