/*
 * Reuses SOIC's package page for an SOP generator, under its own frame name.
 */
#include "Frame_SOP_Package.h"

#include "FootprintGenerator_SOP.h"

TFrame_SOPPackage::TFrame_SOPPackage(TFootprintGenerator_SOP& G) : TFrame_SOICPackage(G, "TFrame_SOPPackage", true) {}
