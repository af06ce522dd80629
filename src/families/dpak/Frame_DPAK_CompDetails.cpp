/*
 * Page for the footprint name and description. Its checkbox chooses automatic or typed values.
 */
#include "Frame_DPAK_CompDetails.h"

#include "FootprintGenerator_DPAK.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"

TFrame_DPAKCompDetails::TFrame_DPAKCompDetails(TFootprintGenerator_DPAK& G)
    : TSOTCompDetailsPage(G, "TFrame_DPAKCompDetails", "ec"), DPAK_(G) {
  // Only the checkbox gets a handler here.
  checkbox_Parameters->OnClick = [this](TObject*) { checkbox_ParametersClick(); };
}

void TFrame_DPAKCompDetails::checkbox_ParametersClick() {
  const bool checked = checkbox_Parameters->Checked();
  edCompName->SetEnabled(!checked);
  edCompDesc->SetEnabled(!checked);
  // Stores the flag before the reload, so the page reflects the new mode.
  DPAK_.FootprintDef()->CalculateFootprintNameAndDescription = checked;
  LoadFromDefinition();
}
