/*
 * Builds the SOT223 overall dimensions page. The body rows and the package picture are added
 * between BeginBuild and EndBuild.
 */
#include "Frame_SOT223_Package.h"

#include "FootprintGenerator_SOT223.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

TFrame_SOT223Package::TFrame_SOT223Package(TFootprintGenerator_SOT223& G)
    : TSOTBodyPage(G, "TFrame_SOT223Package", true) {
  BeginBuild();
  AddBodyRows(G);
  AddPicture("XPGroupBox11", "Image1", "SOT223_PACKAGE_PAGE_BITMAP", 8, 140, 380, 260);
  EndBuild();
}
