// The page kit of the transistor, power and two-terminal families, on the dual-row page base:
// heel spacing, fillets, component tolerances, IPC tolerances, footprint, silkscreen,
// mechanical and details pages, each configured by the family with its edits and fields.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DualRowPages.h"
#include "SOTFamilyCommon.h"

namespace vcl {
class TImage;
}

// One numeric edit of a page: its control name, the caption beside it and its field.
struct TPageValue {
  std::string Edit;
  std::string Label;
  TFieldRef<double> Field;
};

// The calculate flags of the common footprint record, as the shared pages take them; the
// family adds the value fields it hands those pages.
TDualRowFields SOTFlagFields(TSOTFamilyGenerator& G);

// Loads a picture resource into the named image of a page (a missing resource leaves it empty)
// and renames the image when NewName is given.
void ShowPagePicture(TPackagePage& Page, const std::string& ImageName, const std::string& Resource,
                     const std::string& NewName = "");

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

// The heel spacing page of a family with one heel range (S Minimum, S Maximum).
template <class Gen>
std::unique_ptr<TSOTHeelSpacingPage> NewSOTHeelSpacingPage(Gen& G, std::string ClassName) {
  Gen* g = &G;
  return std::make_unique<TSOTHeelSpacingPage>(
      G, std::move(ClassName),
      std::vector<TPageValue>{{"ecSmin", "S Minimum", [g]() -> double& { return g->PackageDef()->Smin; }},
                              {"ecSmax", "S Maximum", [g]() -> double& { return g->PackageDef()->Smax; }}},
      G.FamilyWord() + "_HEELSPACING_BITMAP");
}

// The component tolerance page of a family whose first two tolerances are the span (CE) and
// the heel distance (CS); Leads follow them.
template <class Gen>
std::unique_ptr<TSOTCompTolerancePage> NewSOTSpanTolerancePage(Gen& G, std::string ClassName,
                                                                std::vector<TPageValue> Leads, bool RoundOnLoad = false) {
  Gen* g = &G;
  std::vector<TPageValue> values{
      {"ecCE", "Tolerance on the overall width of the component, including leads",
       [g]() -> double& { return g->PackageDef()->CE; }},
      {"ecCS", "Tolerance on the inner distance between the heels of the opposing rows of leads",
       [g]() -> double& { return g->PackageDef()->CS; }}};
  for (auto& v : Leads) values.push_back(std::move(v));
  return std::make_unique<TSOTCompTolerancePage>(G, std::move(ClassName), std::move(values), RoundOnLoad);
}

// The fillets page of a family with one toe, heel and side goal each (JT, JH, JS).
template <class Gen>
std::unique_ptr<TSOTFilletsPage> NewSOTFilletsPage(Gen& G, std::string ClassName) {
  Gen* g = &G;
  return std::make_unique<TSOTFilletsPage>(
      G, std::move(ClassName), [g]() -> int32_t& { return g->PackageDef()->DensityLevel; },
      std::vector<TPageValue>{{"ecJTmin", "Toe Fillet (JT Min)", [g]() -> double& { return g->PackageDef()->JTmin; }},
                              {"ecJHmin", "Heel Fillet (JH Min)", [g]() -> double& { return g->PackageDef()->JHmin; }},
                              {"ecJSmin", "Side Fillet (JS Min)", [g]() -> double& { return g->PackageDef()->JSmin; }}});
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

// The kit's silkscreen page: the dual-row one with the family's picture.
std::unique_ptr<TSilkscreenPage> NewSOTSilkscreenPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> R1,
                                      TFieldRef<double> R2, const std::string& R1Edit, const std::string& R2Edit,
                                      TPictureChoice Picture, const std::string& ImageName);
// The kit's IPC tolerance page.
std::unique_ptr<TTolerancesPage> NewSOTTolerancesPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> F,
                                      TFieldRef<double> P, TFieldRef<double> CYExcess);
// The mechanical page of the nine families: the dual-row one with the family's picture.
std::unique_ptr<TMechanicalPage> NewSOTMechanicalPage(TSOTFamilyGenerator& G, std::string ClassName, TFieldRef<double> V1,
                                      TFieldRef<double> V2, TFieldRef<double> A, TFieldRef<double> B,
                                      TPictureChoice Picture, const std::string& ImageName);
// The details page; EditPrefix "ed" or "ec" names the edits edCompName / ecCompName.
std::unique_ptr<TCompDetailsPage> NewSOTCompDetailsPage(TSOTFamilyGenerator& G, std::string ClassName, const std::string& EditPrefix);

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
