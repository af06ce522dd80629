// Two lands on one centre (a spacing of 0 typed or derived) are refused with the fields that put
// them there, in every family.
#include <gtest/gtest.h>

#include <functional>

#include "DualRowTestSupport.h"
#include "FootprintGenerator_BGA.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_MELFComponents.h"
#include "FootprintGenerator_MoldedComponents.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_PrecisionWireWound.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintGenerator_QFP.h"
#include "FootprintGenerator_SOIC.h"
#include "FootprintGenerator_SOICJ.h"
#include "FootprintGenerator_SOP.h"
#include "FootprintGenerator_SOT143_343.h"
#include "FootprintGenerator_SOT223.h"
#include "FootprintGenerator_SOT23.h"
#include "FootprintGenerator_SOT89.h"

namespace {

struct Case {
  const char* Family;
  TFootprintGeneratorClass Create;
  const char* Prefix;                               // the options prefix
  std::function<void(TFootprintGenerator&)> Setup;  // after the first calculation
  const char* Said;                                 // the refusal, or "built"
};

template <class G>
Case Make(const char* Family, const char* Prefix, std::function<void(G&)> Setup, const char* Said) {
  return {Family, &TFootprintGenerator::CreateAs<G>, Prefix,
          [Setup](TFootprintGenerator& g) { Setup(static_cast<G&>(g)); }, Said};
}

// The footprint values typed, the rows C apart (C1 across the columns of a quad) at 0.
template <class G>
Case Typed(const char* Family, const char* Prefix, const char* Said) {
  return Make<G>(Family, Prefix, [](G& g) {
    g.FootprintDef()->CalculateFootprint = false;
    if constexpr (requires { g.FootprintDef()->Cref; })
      g.FootprintDef()->Cref = 0;
    else
      g.FootprintDef()->C1ref = 0;
  }, Said);
}

class OneCentre : public DualRowHostFixture {};

}  // namespace

// Rows facing across no room put their lands on one centre, end to end: each family names what
// sizes the lands along their length and what spaces the rows, whichever way they run.
TEST_F(OneCentre, EveryFamilyNamesTheFieldsThatPutTwoLandsOnOneCentre) {
  HostPtr->StartPcbServer();
  const Case cases[] = {
      Typed<TFootprintGenerator_SOIC>("SOIC", "SOIC", "pads \"1\" and \"16\" would overlap: Yref 2.3 against Cref 0"),
      Typed<TFootprintGenerator_SOP>("SOP", "SOP", "pads \"1\" and \"16\" would overlap: Yref 2.3 against Cref 0"),
      Typed<TFootprintGenerator_SOICJ>("SOJ", "SOJ", "pads \"1\" and \"20\" would overlap: Yref 2.7 against Cref 0"),
      Typed<TFootprintGenerator_CFP>("CFP", "CFP", "pads \"1\" and \"10\" would overlap: Yref 2.3 against Cref 0"),
      // The columns' lands, a row walked in single precision a few board units apart.
      Typed<TFootprintGenerator_QFP>("QFP", "QFP", "pads \"1\" and \"80\" would overlap: Yref 2.05 against C1ref 0"),
      // Rows along x, their lands turned the other way.
      Typed<TFootprintGenerator_BQFP>("BQFP", "BQFP", "pads \"12\" and \"44\" would overlap: Yref 1.95 against Cref 0"),
      Typed<TFootprintGenerator_CQFP>("CQFP", "CQFP",
                                      "pads \"38\" and \"148\" would overlap: Yref 2.3 against Cref 0"),
      Typed<TFootprintGenerator_PLCCsq>("PLCC", "PLCC", "pads \"9\" and \"3\" would overlap: Yref 2.3 against Cref 0"),
      Typed<TFootprintGenerator_QFN>("QFN", "QFN", "pads \"4\" and \"8\" would overlap: Yref 1.05 against C1ref 0"),
      // Bars offset alike (G5 and G6 both 0): the two beside the rows meet end to end across L2.
      Make<TFootprintGenerator_QFN>("QFN bars", "QFN", [](auto& g) {
        auto* pk = g.PackageDef();
        pk->PowerBarsExist = true;
        pk->L2 = 0.1, pk->B2 = pk->B3 = pk->B4 = pk->B5 = 0.3;
        pk->G3min = 1.7, pk->G4min = pk->G5min = pk->G6min = 0;
      }, "pads \"21\" and \"22\" would overlap: L2 0.1 against G5 0 and G6 0"),
      Make<TFootprintGenerator_QFN2ROW>("QFN-2ROW", "QFN-2ROW", [](auto& g) {
        g.PackageDef()->ThermalPadExists = false;
        g.FootprintDef()->CalculateFootprint = false;
        g.FootprintDef()->C1ref = 0;
      }, "pads \"21\" and \"72\" would overlap: Y1ref 0.97 against C1ref 0"),
      Typed<TFootprintGenerator_LeadlessCC>("LCC", "LCC", "pads \"4\" and \"18\" would overlap: Yref 2.1 against C1ref 0"),
      // A lead and the tab, as wide as a lead, on the middle of the lead row.
      Make<TFootprintGenerator_DPAK>("DPAK", "TO", [](auto& g) {
        g.PackageDef()->TrimmedPins = "";
        g.FootprintDef()->CalculateFootprint = false;
        g.FootprintDef()->C1ref = g.FootprintDef()->C2ref = 0;
        g.FootprintDef()->X2max = g.FootprintDef()->X1max;
        g.FootprintDef()->Y2max = g.FootprintDef()->Y1max;
      }, "pads \"2\" and \"4\" would overlap: Y1max 1.9 and Y2max 1.9 (pad length 1.9) against C1ref 0 and C2ref 0 "
         "(row spacing 0)"),
      // Three leads a side: a side of three faces three.
      Make<TFootprintGenerator_SOT23>("SOT23", "SOT23", [](auto& g) {
        g.PackageDef()->Nref = 6;
        g.FootprintDef()->CompSubType = 2;
        g.FootprintDef()->CalculateFootprint = false;
        g.FootprintDef()->Cref = 0;
      }, "pads \"3\" and \"4\" would overlap: Yref 1.55 against Cref 0"),
      // The wide leads B and C across from each other.
      Make<TFootprintGenerator_SOT143_343>("SOT143/343", "SOT143_343", [](auto& g) {
        g.PackageDef()->PinAIsLarge = g.PackageDef()->PinDIsLarge = false;
        g.PackageDef()->PinBIsLarge = g.PackageDef()->PinCIsLarge = true;
        g.FootprintDef()->CalculateFootprint = false;
        g.FootprintDef()->Cref = 0;
      }, "pads \"2\" and \"3\" would overlap: Yref 1.3 against Cref 0"),
      Typed<TFootprintGenerator_SOT223>("SOT223", "SOT223", "pads \"2\" and \"4\" would overlap: Yref 2.4 against Cref 0"),
      // Only pin 2's two lands (the centre lead's and the tab's) can share a centre: one pin's.
      Make<TFootprintGenerator_SOT89>("SOT89", "SOT89", [](auto& g) {
        g.FootprintDef()->CalculateFootprint = false;
        g.FootprintDef()->C1ref = g.FootprintDef()->C2ref = 0;
      }, "built"),
      // Balls stand a pitch apart, and a pitch is above 0: the nearest they come.
      Make<TFootprintGenerator_BGA>("BGA", "BGA", [](auto& g) { g.PackageDef()->Pitch = 0.001; },
                                    "pads \"A1\" and \"A2\" would overlap: Bnom 0.6 (land 0.5) against Pitch 0.001"),
      Typed<TFootprintGenerator_Chip2PinSM>("Chip", "Chip2PinSM",
                                            "pads \"1\" and \"2\" would overlap: Yref 0.8 against Cref 0"),
      Typed<TFootprintGenerator_MELFComponents>("MELF", "MELF Component",
                                                "pads \"1\" and \"2\" would overlap: Yref 1.25 against Cref 0"),
      Typed<TFootprintGenerator_MoldedComponents>("Molded", "Molded Component",
                                                  "pads \"1\" and \"2\" would overlap: Yref 1.95 against Cref 0"),
      Typed<TFootprintGenerator_PrecisionWireWound>("Wire wound", "Precision Wire Wound",
                                                    "pads \"1\" and \"2\" would overlap: Yref 1.7 against Cref 0"),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Family);
    TFootprintGeneratorPtr g = c.Create(c.Prefix, nullptr, nullptr);
    g->SaveOnDestroy = false;
    g->Calculate();
    c.Setup(*g);
    g->Calculate();
    std::string said = "built";
    try {
      g->CreateInNewLibrary((Dir / (std::string(c.Prefix) + ".PcbLib")).string());
    } catch (const EImpossibleFootprint& e) {
      said = e.what();
    }
    EXPECT_EQ(said, c.Said);
  }
}
