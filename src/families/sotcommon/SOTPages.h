// The page kit of the transistor, power and two-terminal families, on the dual-row page base:
// heel spacing, fillets, component tolerances, IPC tolerances, footprint, silkscreen,
// mechanical and details pages, each configured by the family with its edits and fields.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "DualRowPages.h"
#include "SOTFamilyCommon.h"

namespace vcl {
class TImage;
}

// One numeric edit of a page: its control name, the caption beside it and its field; Rule:
// where the family's geometry differs from the page's kind (None: the page's rule).
struct TPageValue {
  std::string Edit;
  std::string Label;
  TFieldRef<double> Field;
  TValueRule Rule = TValueRule::None;
};

// The calculate flags of the common footprint record, as the shared pages take them; the
// family adds the value fields it hands those pages.
TDualRowFields SOTFlagFields(TSOTFamilyGenerator& G);

// Loads a picture resource into the named image of a page (a missing resource leaves it empty)
// and renames the image when NewName is given.
void ShowPagePicture(TPackagePage& Page, const std::string& ImageName, const std::string& Resource,
                     const std::string& NewName = "");

// A package page that opens with the body rows: width and length ranges (E1, D), maximum height
// (A) and minimum standoff (A1), bound to the family's package record; the height also sets
// the footprint's.
class TSOTBodyPage : public TPackagePage {
 protected:
  using TPackagePage::TPackagePage;

  template <class Gen>
  void AddBodyRows(Gen& G) {
    const int x0 = 8, xMin = 200, xMax = 296;
    AddLabel("Label_Min", "Minimum", xMin, 4);
    AddLabel("Label_Max", "Maximum", xMax, 4);
    AddLabel("Label_E1", "Body Width Range (E1)", x0, 26);
    auto* ecE1min = AddEdit("ecE1min", "0mm", xMin, 22, true);
    auto* ecE1max = AddEdit("ecE1max", "0mm", xMax, 22, true);
    AddLabel("Label_D", "Body Length Range (D)", x0, 52);
    auto* ecDmin = AddEdit("ecDmin", "0mm", xMin, 48, true);
    auto* ecDmax = AddEdit("ecDmax", "0mm", xMax, 48, true);
    AddLabel("Label_A", "Maximum Height (A)", x0, 78);
    auto* ecAmax = AddEdit("ecAmax", "0mm", xMax, 74, true);
    AddLabel("Label_A1", "Minimum Standoff Height (A1)", x0, 104);
    auto* ecA1Min = AddEdit("ecA1Min", "0mm", xMin, 100, true);
    Gen* g = &G;
    auto pkg = [g](auto Member) -> TFieldRef<double> {
      return [g, Member]() -> double& { return g->PackageDef()->*Member; };
    };
    using Def = std::remove_pointer_t<decltype(G.PackageDef())>;
    BindValue(ecAmax, pkg(&Def::Amax));
    BindValue(ecA1Min, pkg(&Def::A1min));
    AfterRead(ecA1Min, [g] { g->FootprintDef()->Height = g->PackageDef()->Amax; });
    BindValue(ecE1min, pkg(&Def::E1min));
    BindValue(ecE1max, pkg(&Def::E1max));
    BindValue(ecDmin, pkg(&Def::Dmin));
    BindValue(ecDmax, pkg(&Def::Dmax));
  }
};

class TSOTHeelSpacingPage : public TPackagePage {
 public:
  // Values: S Minimum and S Maximum (two or four edits); ReloadOnlyWhenChecked: a cleared box
  // leaves the edits as they are.
  TSOTHeelSpacingPage(TSOTFamilyGenerator& G, std::string ClassName, std::vector<TPageValue> Values,
                      const std::string& Picture, bool ReloadOnlyWhenChecked = false);
  ui::TXPCheckBox* checkbox_HeelSpacing;
  std::vector<ui::TXPEdit*> Edits;
};

class TSOTFilletsPage : public TPackagePage {
 public:
  // Goals: the fillet goal edits the density combo refills.
  TSOTFilletsPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<int32_t> DensityLevel,
                  std::vector<TPageValue> Goals, const std::string& PicturePrefix = "DUALROW");
  void cbDensityLevelChange();
  ui::TXPComboBox* cbDensityLevel;
  ui::TXPCheckBox* checkbox_Fillets;
  std::vector<ui::TXPEdit*> Edits;

 protected:
  void WriteExtra() override;

 private:
  TFieldRef<int32_t> DensityLevel_;
  std::vector<TPageValue> Goals_;
};

class TSOTCompTolerancePage : public TPackagePage {
 public:
  // RoundOnLoad: the values are shown rounded to 0.01.
  TSOTCompTolerancePage(TSOTFamilyGenerator& G, std::string ClassName, std::vector<TPageValue> Values,
                        bool RoundOnLoad = false, bool ReloadOnlyWhenChecked = false);
  ui::TXPCheckBox* checkbox_CompTolerance;
  std::vector<ui::TXPEdit*> Edits;

 protected:
  void WriteExtra() override;

 private:
  std::vector<TPageValue> Values_;
  bool RoundOnLoad_;
};

class TSOTFootprintPage : public TPackagePage {
 public:
  // PadValues under "Pad Dimensions", SpacingValues under "Pad Spacing"; Heading: the text of
  // Label_Heading, formed on every load.
  TSOTFootprintPage(TSOTFamilyGenerator& G, std::string ClassName, std::vector<TPageValue> PadValues,
                    std::vector<TPageValue> SpacingValues, std::function<std::string()> Heading,
                    std::function<std::string()> Picture, const std::string& ImageName);
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TImage* Image;
  std::vector<ui::TXPEdit*> Edits;

 protected:
  void WriteExtra() override;

 private:
  std::function<std::string()> Heading_;
  std::function<std::string()> Picture_;
};

// "The footprint has %d leads and a pitch (P) of %.2fmm. You can modify here ...".
std::string FootprintLeadsHeading(int32_t Leads, double Pitch);
// "This package has %d leads and a pitch of %.2f".
std::string PackageLeadsText(int32_t Leads, double Pitch);

// A picture chosen anew on every load (a variant picture).
using TPictureChoice = std::function<std::string()>;

// A picture that is the same on every load.
TPictureChoice FixedPicture(const std::string& Name);

// A field of a family generator's package or footprint record, as a page binds it.
template <class Gen, class T, class Rec>
TFieldRef<T> PackageField(Gen& G, T Rec::*F) {
  Gen* g = &G;
  return [g, F]() -> T& { return g->PackageDef()->*F; };
}
template <class Gen, class T, class Rec>
TFieldRef<T> FootprintField(Gen& G, T Rec::*F) {
  Gen* g = &G;
  return [g, F]() -> T& { return g->FootprintDef()->*F; };
}

// The fields the kit's tolerance, silkscreen, mechanical and details pages take from a family
// generator: the flags, F, P and the courtyard excess, the silkscreen, courtyard and assembly
// extents.
template <class Gen>
TDualRowFields SOTFieldsOf(Gen& G) {
  TDualRowFields f = SOTFlagFields(G);
  Gen* g = &G;
  f.F = [g]() -> double& { return g->PackageDef()->F; };
  f.P = [g]() -> double& { return g->PackageDef()->P; };
  f.CYExcess = [g]() -> double& { return g->CourtyardExcessField(); };
  f.R1ref = [g]() -> double& { return g->FootprintDef()->R1ref; };
  f.R2ref = [g]() -> double& { return g->FootprintDef()->R2ref; };
  f.V1ref = [g]() -> double& { return g->FootprintDef()->V1ref; };
  f.V2ref = [g]() -> double& { return g->FootprintDef()->V2ref; };
  f.Aref = [g]() -> double& { return g->FootprintDef()->Aref; };
  f.Bref = [g]() -> double& { return g->FootprintDef()->Bref; };
  return f;
}

// The heel range of a family with one (S Minimum, S Maximum).
template <class Gen>
std::vector<TPageValue> SOTHeelRange(Gen& G) {
  Gen* g = &G;
  return {{"ecSmin", "S Minimum", [g]() -> double& { return g->PackageDef()->Smin; }},
          {"ecSmax", "S Maximum", [g]() -> double& { return g->PackageDef()->Smax; }}};
}

// The first two tolerances of a family whose leads span a width: the span (CE) and the heel
// distance (CS); Leads follow them.
template <class Gen>
std::vector<TPageValue> SOTSpanTolerances(Gen& G, std::vector<TPageValue> Leads) {
  Gen* g = &G;
  std::vector<TPageValue> values{
      {"ecCE", "Tolerance on the overall width of the component, including leads",
       [g]() -> double& { return g->PackageDef()->CE; }},
      {"ecCS", "Tolerance on the inner distance between the heels of the opposing rows of leads",
       [g]() -> double& { return g->PackageDef()->CS; }}};
  for (auto& v : Leads) values.push_back(std::move(v));
  return values;
}

// The goals of a family with one toe, heel and side goal each (JT, JH, JS).
template <class Gen>
std::vector<TPageValue> SOTFilletGoals(Gen& G) {
  Gen* g = &G;
  return {{"ecJTmin", "Toe Fillet (JT Min)", [g]() -> double& { return g->PackageDef()->JTmin; }},
          {"ecJHmin", "Heel Fillet (JH Min)", [g]() -> double& { return g->PackageDef()->JHmin; }},
          {"ecJSmin", "Side Fillet (JS Min)", [g]() -> double& { return g->PackageDef()->JSmin; }}};
}

// The density level of a family generator's package record.
template <class Gen>
TFieldRef<int32_t> SOTDensityLevel(Gen& G) {
  Gen* g = &G;
  return [g]() -> int32_t& { return g->PackageDef()->DensityLevel; };
}

// A page of the dual-row base whose picture follows a choice on every load.
template <class Base>
class TPicturedPage : public Base {
 public:
  template <class... Args>
  TPicturedPage(std::string ImageName, TPictureChoice Picture, Args&&... A)
      : Base(std::forward<Args>(A)...), ImageName_(std::move(ImageName)), Picture_(std::move(Picture)) {}
  void ShowPicture() { ShowPagePicture(*this, ImageName_, Picture_()); }

 protected:
  void WriteExtra() override {
    Base::WriteExtra();
    ShowPicture();
  }

 private:
  std::string ImageName_;
  TPictureChoice Picture_;
};

// The kit's silkscreen page: the dual-row one with the family's picture in ImageName.
class TSOTSilkscreenPage : public TPicturedPage<TSilkscreenPage> {
 public:
  TSOTSilkscreenPage(TSOTFamilyGenerator& G, const TDualRowFields& Fields, std::string ClassName,
                     const std::string& R1Edit, const std::string& R2Edit, TPictureChoice Picture,
                     const std::string& ImageName);
};

// The mechanical page of the nine families: the dual-row one with the family's picture.
class TSOTMechanicalPage : public TPicturedPage<TMechanicalPage> {
 public:
  TSOTMechanicalPage(TSOTFamilyGenerator& G, const TDualRowFields& Fields, std::string ClassName,
                     TPictureChoice Picture, const std::string& ImageName);
};

// The details page; EditPrefix "ed" or "ec" names the edits edCompName / ecCompName.
class TSOTCompDetailsPage : public TCompDetailsPage {
 public:
  TSOTCompDetailsPage(TSOTFamilyGenerator& G, std::string ClassName, const std::string& EditPrefix);
};

// The same pages for a family that hands its fields one by one.
std::unique_ptr<TSilkscreenPage> NewSOTSilkscreenPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> R1,
                                      TFieldRef<double> R2, const std::string& R1Edit, const std::string& R2Edit,
                                      TPictureChoice Picture, const std::string& ImageName);
std::unique_ptr<TTolerancesPage> NewSOTTolerancesPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> F,
                                      TFieldRef<double> P, TFieldRef<double> CYExcess);
std::unique_ptr<TMechanicalPage> NewSOTMechanicalPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> V1,
                                      TFieldRef<double> V2, TFieldRef<double> A, TFieldRef<double> B,
                                      TPictureChoice Picture, const std::string& ImageName);
std::unique_ptr<TCompDetailsPage> NewSOTCompDetailsPage(TSOTFamilyGenerator& G, std::string ClassName, const std::string& EditPrefix);

// Registers a family's pages, one class a page in page order; each is made from the generator.
template <class Gen, class... Pages>
void SetSOTPageFactory(const std::string& FamilyWord) {
  SetFamilyPageFactory(FamilyWord, &MakeFamilyPage<Gen, Pages...>);
}

namespace ui {
class TXPTreeList;
class TXPBitBtn;
}  // namespace ui

// The pin order list of SOT23 and SOT143/343: drawing locations with their pad designators,
// both columns read-only, whole rows, Up and Down swapping designators with the focus.
class TPinOrderList {
 public:
  TPinOrderList(TPackagePage& Page, int X, int Y, int W, int H, const std::string& UpHint,
                const std::string& DownHint);
  // Rows of Locations with Designators; the row of "1" focused when the list is visible.
  void Fill(const std::vector<std::string>& Locations, const std::vector<int32_t>& Designators);
  // The designators in row order; raises EInvalidValue for a text that is no integer.
  std::vector<int32_t> Designators() const;
  // Swaps the focused row's designator with the row above (Delta -1) or below (+1) and moves
  // the focus with it; False when there is no focused row or no row that way.
  bool Move(int Delta);
  void SetVisible(bool Visible);

  ui::TXPTreeList* TreeList;
  ui::TXPBitBtn* BitBtn_Up;
  ui::TXPBitBtn* BitBtn_Down;
  // Runs after a move (the page validates).
  std::function<void()> OnMoved;
};
