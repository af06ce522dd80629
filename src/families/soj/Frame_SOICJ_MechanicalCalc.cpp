/*
 * Builds the SOJ courtyard and body page, with the SOICJ mechanical picture in Image3.
 */
#include "Frame_SOICJ_MechanicalCalc.h"

#include "FootprintGenerator_SOICJ.h"

TFrame_SOICJMechanicalCalc::TFrame_SOICJMechanicalCalc(TFootprintGenerator_SOICJ& G) : TMechanicalPage(G, DualRowFieldsOf(G), "TFrame_SOICJMechanicalCalc") {
  ShowPicture("Image3", "SOICJ_MECHANICAL_BITMAP");
}
