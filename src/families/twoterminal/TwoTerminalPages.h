// The wizard pages of the four two-terminal families: one package page configured by the
// family (its ranges, type choice and polarity or cathode radios), the footprint page with the
// pad-spacing heading, and the family's other pages from the transistor page kit.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SOTPages.h"
#include "TwoTerminalCommon.h"

namespace vcl {
class TBevel;
}

// One row of the package page: a caption and a minimum and/or maximum edit.
struct TTwoTerminalRow {
  std::string Label, Caption;
  std::string MinEdit;  // empty: no minimum
  TFieldRef<double> Min;
  std::string MaxEdit;  // empty: no maximum
  TFieldRef<double> Max;
};

// A radio of the polarity or cathode group and the Polarity text it stores.
struct TPolarityRadio {
  std::string Name, Caption, Polarity;
};

struct TTwoTerminalPackageConfig {
  std::string ClassName;
  std::vector<TTwoTerminalRow> Rows;
  // After the last value was read: the copies into Height (and Amax).
  std::function<void()> AfterValues;
  // The type choice; empty: the family has one kind.
  std::vector<std::string> Types;
  TFieldRef<int32_t> CompSubType;
  TFieldRef<std::string> Polarity;
  std::string GroupLabel, GroupCaption, Bevel;
  std::vector<TPolarityRadio> Radios;
  // The type that hides the whole group (a resistor); -1: none.
  int HideGroupForType = -1;
  // The type that lays the group out for a cathode (the molded diode); -1: none.
  int CathodeType = -1;
  bool RadioTabStops = true;
  std::string Picture;
};

class TTwoTerminalPackagePage : public TPackagePage {
 public:
  TTwoTerminalPackagePage(TTwoTerminalGenerator& G, TTwoTerminalPackageConfig Config);
  void ComboBox_PackageTypeChange();
  void RadioButtonClick();
  ui::TXPComboBox* ComboBox_PackageType = nullptr;
  vcl::TLabel* Label_Group = nullptr;
  vcl::TBevel* Bevel_Group = nullptr;
  std::vector<ui::TXPRadioButton*> Radios;
  vcl::TImage* Image1 = nullptr;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  // Shows or hides the group and, for the cathode type, moves the radios up into the place of
  // "None" and marks pin 1 when no pin was marked; then stores without a report.
  void ApplyTypeLayout(bool Store);
  void SetRadio(ui::TXPRadioButton* Radio);
  void ClearTabStops();
  int Type() const;

  TTwoTerminalPackageConfig C_;
  bool Loading_ = false;
};

// The footprint page: the kit's, with the heading refreshed after every validation.
class TTwoTerminalFootprintPage : public TSOTFootprintPage {
 public:
  TTwoTerminalFootprintPage(TSOTFamilyGenerator& G, std::string ClassName, std::vector<TPageValue> PadValues,
                            std::vector<TPageValue> SpacingValues, TFieldRef<double> Cref, TPictureChoice Picture);
  bool Validate() override;

 private:
  TFieldRef<double> Cref_;
};

// "The footprint has 2 leads and a pad spacing of %.2fmm. You can modify here ...".
std::string PadSpacingHeading(double Cref);

// The names a family's pages differ by.
struct TTwoTerminalPageNames {
  std::string Word;            // family word: class names and pictures
  std::string HeelSpacingText;  // the heel spacing page's explanation
  std::string ToleranceText;    // empty: the kit's text
  std::string ToleranceWidthEdit;  // ecCW or ecCTW
  std::string XEdit, YEdit, CEdit, R1Edit, R2Edit, NamePrefix;  // ecFootprint_X / ecX ..., "ed" / "ec"
};

// Pages 1 to 8 of a two-terminal family (page 0 is its package page).
template <class G>
std::unique_ptr<TFamilyPage> NewTwoTerminalPage(G& g, int32_t Index, const TTwoTerminalPageNames& N);

// "<Word>_<Page>_BITMAP".
inline std::string TwoTerminalPicture(const std::string& Word, const std::string& Page) {
  return Word + "_" + Page + "_BITMAP";
}

// Sets the named text of a page.
void SetPageText(TPackagePage& Page, const std::string& Name, const std::string& Text);

template <class G>
std::unique_ptr<TFamilyPage> NewTwoTerminalPage(G& gen, int32_t Index, const TTwoTerminalPageNames& N) {
  G* g = &gen;
#define TT_PKG(F) TFieldRef<double>([g]() -> double& { return g->PackageDef()->F; })
#define TT_FP(F) TFieldRef<double>([g]() -> double& { return g->FootprintDef()->F; })
  const std::string w = N.Word;
  switch (Index) {
    case 1: {
      auto page = std::make_unique<TSOTHeelSpacingPage>(
          *g, "TFrame_" + w + "HeelSpacing",
          std::vector<TPageValue>{{"ecSmin", "S Minimum", TT_PKG(Smin)}, {"ecSmax", "S Maximum", TT_PKG(Smax)}},
          TwoTerminalPicture(w, "HEELSPACING"));
      SetPageText(*page, "Label1", N.HeelSpacingText);
      return page;
    }
    case 2:
      return std::make_unique<TSOTFilletsPage>(
          *g, "TFrame_" + w + "Fillets", [g]() -> int32_t& { return g->PackageDef()->DensityLevel; },
          std::vector<TPageValue>{{"ecJTmin", "Toe Fillet (JT Min)", TT_PKG(JTmin)},
                                  {"ecJHmin", "Heel Fillet (JH Min)", TT_PKG(JHmin)},
                                  {"ecJSmin", "Side Fillet (JS Min)", TT_PKG(JSmin)}},
          w);
    case 3: {
      std::vector<TPageValue> values{
          {"ecCL", "Tolerance on the overall width of the component, including leads", TT_PKG(CL)},
          {"ecCS", "Tolerance on the inner distance between the heels of the opposing rows of leads", TT_PKG(CS)}};
      if constexpr (requires { g->PackageDef()->CTW; })
        values.push_back({N.ToleranceWidthEdit, "Tolerance on the width of the component leads", TT_PKG(CTW)});
      else
        values.push_back({N.ToleranceWidthEdit, "Tolerance on the width of the component leads", TT_PKG(CW)});
      auto page = std::make_unique<TSOTCompTolerancePage>(*g, "TFrame_" + w + "PackageCalc", values);
      if (!N.ToleranceText.empty()) SetPageText(*page, "Label_Tolerances", N.ToleranceText);
      return page;
    }
    case 4: return NewSOTTolerancesPage(*g, "TFrame_" + w + "Tolerances", TT_PKG(F), TT_PKG(P), TT_FP(CYExess));
    case 5:
      return std::make_unique<TTwoTerminalFootprintPage>(
          *g, "TFrame_" + w + "FootprintCalc",
          std::vector<TPageValue>{{N.XEdit, "X", TT_FP(Xmax)}, {N.YEdit, "Y", TT_FP(Yref)}},
          std::vector<TPageValue>{{N.CEdit, "C", TT_FP(Cref)}}, TT_FP(Cref),
          [w] { return TwoTerminalPicture(w, "FOOTPRINTCALC"); });
    case 6:
      return NewSOTSilkscreenPage(*g, "TFrame_" + w + "Silkscreen", TT_FP(R1ref), TT_FP(R2ref), N.R1Edit, N.R2Edit,
                                  [w] { return TwoTerminalPicture(w, "SILKSCREEN"); }, "Image1");
    case 7:
      return NewSOTMechanicalPage(*g, "TFrame_" + w + "MechanicalCalc", TT_FP(V1ref), TT_FP(V2ref), TT_FP(Aref),
                                  TT_FP(Bref), [w] { return TwoTerminalPicture(w, "MECHANICALCALC"); }, "Image1");
    case 8: return NewSOTCompDetailsPage(*g, "TFrame_" + w + "CompDetails", N.NamePrefix);
    default: return nullptr;
  }
#undef TT_PKG
#undef TT_FP
}
