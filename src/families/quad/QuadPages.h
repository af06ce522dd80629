// The page kit of the quad and no-lead families (QFP, BQFP, CQFP, PLCC, QFN, QFN-2ROW, LCC,
// BGA), on the dual-row page base: the pages every family shows after its package pages, in
// the forms the families differ in, and the pin-1 pair and lead-count rule of the package
// pages. A family page configures one of these and adds its own controls.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DualRowPages.h"

class TEditCoord;

// The fields every quad family names alike (fillet goals, tolerances, density, pitch, pad and
// outline sizes, the calculation flags). Heel spacing, pad spacing and the lead count differ
// per family and are added by the family.
template <class G>
TDualRowFields QuadFieldsOf(G& Gen) {
  TDualRowFields f;
  G* g = &Gen;
  auto pd = [g] { return g->PackageDef(); };
  auto fd = [g] { return g->FootprintDef(); };
#define PS_PKG(F) f.F = [pd]() -> decltype(pd()->F)& { return pd()->F; }
#define PS_FP(F) f.F = [fd]() -> decltype(fd()->F)& { return fd()->F; }
  PS_PKG(JTmin); PS_PKG(JHmin); PS_PKG(JSmin); PS_PKG(F); PS_PKG(P); PS_PKG(Pitch); PS_PKG(DensityLevel);
  f.CYExcess = [fd]() -> double& { return fd()->CYExess; };
  PS_FP(Xmax); PS_FP(Yref); PS_FP(R1ref); PS_FP(R2ref); PS_FP(V1ref); PS_FP(V2ref); PS_FP(Aref); PS_FP(Bref);
  PS_FP(CalculateHeelSpacings); PS_FP(CalculateFootprintValuesFromFillets); PS_FP(CalculateCompTolerances);
  PS_FP(CalculateDefaultTolerances); PS_FP(CalculateFootprint); PS_FP(CalculateSilkscreen);
  PS_FP(CalculateCourtyard); PS_FP(CalculateAssembly); PS_FP(CalculateComponentBody);
  PS_FP(CalculateFootprintNameAndDescription);
#undef PS_PKG
#undef PS_FP
  return f;
}

// The fields of a square family (one heel spacing S, one pad spacing C, the lead count Nref).
template <class G>
TDualRowFields SquareQuadFieldsOf(G& Gen) {
  TDualRowFields f = QuadFieldsOf(Gen);
  G* g = &Gen;
  f.Smin = [g]() -> double& { return g->PackageDef()->Smin; };
  f.Smax = [g]() -> double& { return g->PackageDef()->Smax; };
  f.Cref = [g]() -> double& { return g->FootprintDef()->Cref; };
  f.PackageNref = [g]() -> int32_t& { return g->PackageDef()->Nref; };
  return f;
}

// "The footprint has N leads and a pitch (P) of X.XXmm. You can modify here ..."; Digits: the
// pitch's decimals (2 or 3).
std::string QuadFootprintHeading(int32_t Leads, double Pitch, int Digits);

// The lead count a square package's pin page leaves: the text's whole number (0 when it is
// none), below 4 gives 4, else down to a multiple of 4.
int32_t NormalisedSquareLeadCount(const std::string& Text);

// The whole number of an edit's text, 0 when it is none.
int32_t LeadCountOrZero(const std::string& Text);

// A coordinate edit in millimetres, as the pin pages use them.
TEditCoord* NewQuadCoordEdit(vcl::TComponent* Owner);

// The pin page's step after the pitch: the height and the pitch copied into the footprint.
template <class G>
std::function<void()> CopyHeightAndPitch(G* g) {
  return [g] {
    g->FootprintDef()->Height = g->PackageDef()->Amax;
    g->FootprintDef()->Pref = g->PackageDef()->Pitch;
  };
}

// Sets the family's page factory: page Index is the Index-th of Pages, each built from the
// family's generator; none for another generator or an index out of range.
template <class G, class... Pages>
void SetQuadPageFactory() {
  G::SetPageFactory(&MakeFamilyPage<G, Pages...>);
}

// A package page of a quad family: the pin-1 radio pair and the lead-count rule.
class TQuadPackagePage : public TPackagePage {
 public:
  ui::TXPRadioButton* RadioButton_SideOfD = nullptr;
  ui::TXPRadioButton* RadioButton_CenterOfE = nullptr;
  // Both buttons' handler: Pin1 from the checked button, the preview at once, no Calculate
  // (the drawing reads Pin1; the name follows at the next Calculate).
  void RadioButton_CenterOfEClick();

 protected:
  TQuadPackagePage(TFootprintGenerator& Generator, std::string ClassName) : TPackagePage(Generator, std::move(ClassName), true) {}
  // The pair under "Pin 1 Location", the side button checked; while building.
  void AddPin1Pair(const std::string& SideCaption, const std::string& CentreCaption, int X, int Y);
  // Pin1 with its two codes ("S2" and "C1", or "S" and "C"): read after the edits bound
  // before this call, shown on load.
  void BindPin1(TFieldRef<std::string> Pin1, const std::string& SideCode, const std::string& CentreCode);
  void WriteExtra() override;

 private:
  TFieldRef<std::string> Pin1_;
  std::string SideCode_, CentreCode_;
};

// A pin page of a square family whose Validate first normalises the lead count in Edit into
// Nref; Label_Nm reads "This package has N leads" with the pin-1 warning while the family
// finds pin 1 ambiguous.
class TSquareLeadsPage : public TPackagePage {
 public:
  bool Validate() override;
  void NormaliseCounts() override;
  void UpdatePinCountLabel();
  ui::TXPEdit* edNref = nullptr;
  vcl::TLabel* Label_Nm = nullptr;

 protected:
  TSquareLeadsPage(TFootprintGenerator& Generator, std::string ClassName, TFieldRef<int32_t> PackageNref,
                   std::function<bool()> Pin1Unambiguous, std::string Warning)
      : TPackagePage(Generator, std::move(ClassName), true),
        Nref_(std::move(PackageNref)),
        Unambiguous_(std::move(Pin1Unambiguous)),
        Warning_(std::move(Warning)) {}
  void WriteExtra() override { UpdatePinCountLabel(); }
  // Binds edNref to the package's Nref; after reading, the footprint's Nref follows and the
  // label is updated. After EndBuild.
  void BindLeadCount(TFieldRef<int32_t> FootprintNref);

 private:
  TFieldRef<int32_t> Nref_;
  std::function<bool()> Unambiguous_;
  std::string Warning_;
};

// A pin page with a lead count per axis (QFP, QFN, LCC).
class TQuadTwoAxisLeadsPage : public TPackagePage {
 protected:
  TQuadTwoAxisLeadsPage(TFootprintGenerator& Generator, std::string ClassName)
      : TPackagePage(Generator, std::move(ClassName), true) {}
  // Binds the edits to the package's NEref and NDref; after reading ND, the footprint's counts
  // follow and Then runs. After EndBuild.
  template <class G>
  void BindLeadCounts(G* g, ui::TCustomXPEdit* NE, ui::TCustomXPEdit* ND, std::function<void()> Then) {
    BindWhole(
        NE, [g] { return g->PackageDef()->NEref; }, [g](int32_t v) { g->PackageDef()->NEref = v; });
    BindWhole(
        ND, [g] { return g->PackageDef()->NDref; }, [g](int32_t v) { g->PackageDef()->NDref = v; });
    AfterRead(ND, [g, Then = std::move(Then)] {
      g->FootprintDef()->NEref = g->PackageDef()->NEref;
      g->FootprintDef()->NDref = g->PackageDef()->NDref;
      Then();
    });
  }
};

// Heel spacing of two axes (QFP): SE and SD, minimum and maximum, under one box.
class TQuadHeelSpacing4Page : public TPackagePage {
 public:
  TQuadHeelSpacing4Page(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                        TFieldRef<double> SEmin, TFieldRef<double> SEmax, TFieldRef<double> SDmin,
                        TFieldRef<double> SDmax, const std::string& Picture);
  ui::TXPEdit* ecSEmin;
  ui::TXPEdit* ecSEmax;
  ui::TXPEdit* ecSDmin;
  ui::TXPEdit* ecSDmax;
  ui::TXPCheckBox* checkbox_HeelSpacing;
};

// Component tolerances of two axes (QFP): CE, CD, CSE, CSD and CB.
class TQuadCompTolerance5Page : public TPackagePage {
 public:
  struct TFields {
    TFieldRef<double> CE, CD, CSE, CSD, CB;
  };
  TQuadCompTolerance5Page(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                          const TFields& Tolerances, const std::string& Picture);
  ui::TXPEdit* ecCE;
  ui::TXPEdit* ecCD;
  ui::TXPEdit* ecCSE;
  ui::TXPEdit* ecCSD;
  ui::TXPEdit* ecCB;
  ui::TXPCheckBox* checkbox_CompTolerance;
};

// Pad size, pad-row spacing and pad shape of a quad family. One spacing C (square families)
// or C1 and C2 (QFP); with a thermal pad option X2 and Y2 of the land, shown with the pad
// only, the labels X1 and Y1 then, and the picture chosen by the pad.
class TQuadFootprintPage : public TPackagePage {
 public:
  struct TOptions {
    TFieldRef<double> C1, C2;  // C2 empty: one spacing, edit ecFootprint_C
    std::function<int32_t()> Leads;  // of the heading
    int HeadingDigits = 2;
    std::string Picture;
    // Thermal land (empty Exists: none).
    TFieldRef<bool> ThermalExists;
    TFieldRef<double> D2tref, E2tref;
    std::string PictureWith, PictureWithout;
  };
  TQuadFootprintPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                     TOptions Options);
  void ShowFootprintPicture();
  void rbRoundedPadClick();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TLabel* Label_X;
  vcl::TLabel* Label_Y;
  vcl::TLabel* Label_X2 = nullptr;
  vcl::TLabel* Label_Y2 = nullptr;
  ui::TXPEdit* ecFootprint_X;
  ui::TXPEdit* ecFootprint_Y;
  ui::TXPEdit* ecFootprint_C1;  // ecFootprint_C with one spacing
  ui::TXPEdit* ecFootprint_C2 = nullptr;
  ui::TXPEdit* ecFootprint_X2 = nullptr;
  ui::TXPEdit* ecFootprint_Y2 = nullptr;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;
  vcl::TImage* Image;
  std::string PictureName;  // the resource Image shows

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  bool HasThermal() const { return static_cast<bool>(Options_.ThermalExists); }
  TOptions Options_;
  TFieldRef<double> Pitch_;
};

// Silkscreen: the line width and the outline size, in one of three forms. Most families leave
// this page single-buffered.
class TQuadSilkscreenPage : public TPackagePage {
 public:
  enum class TForm {
    R1R2,       // ecFootprint_R1, ecFootprint_R2 under "Use calculated silkscreen dimensions"
    WidthOnly,  // the width and Label_R1R1 with the calculated size (BQFP)
    OneR,       // ecFootprint_R for R1ref and R2ref (PLCC)
  };
  TQuadSilkscreenPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                      TForm Form, const std::string& Picture, bool DoubleBuffer = false);
  ui::TXPEdit* ecSilkscreenWidth;
  ui::TXPCheckBox* checkbox_SilkscreenDimension = nullptr;
  ui::TXPEdit* ecR1 = nullptr;  // ecFootprint_R1 or ecFootprint_R
  ui::TXPEdit* ecR2 = nullptr;
  vcl::TLabel* Label_R1R1 = nullptr;

 protected:
  void WriteExtra() override;

 private:
  TDualRowFields Fields_;
};

// Courtyard, assembly and body, in one of three forms.
class TQuadMechanicalPage : public TMechanicalPage {
 public:
  enum class TForm {
    Full,
    BodyHidden,  // only the body's Add box shows (BQFP)
    OneV,        // ecV for V1ref and V2ref (PLCC)
  };
  TQuadMechanicalPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                      TForm Form, const std::string& Picture);
};
