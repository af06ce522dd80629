/*
 * Builds the SOJ fillet-goals page and shows the J-lead fillet pictures on it.
 */
#include "Frame_SOICJ_Fillets.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJFillets::TFrame_SOICJFillets(TFootprintGenerator_SOICJ& G) : TFilletsPage(G, DualRowFieldsOf(G), "TFrame_SOICJFillets", false) {
  ShowFilletPictures("JLEAD");
}
