// The wizard pages the dual-row families share after their package pages: heel spacing,
// solder fillets, component tolerances, IPC tolerances, footprint, silkscreen, courtyard /
// assembly / body, and the description. A family names them and hands them its fields.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PackagePage.h"

// The definition fields the shared pages edit; every family's definitions use these names.
struct TDualRowFields {
  TFieldRef<double> Smin, Smax, JTmin, JHmin, JSmin, F, P, CYExcess, Xmax, Yref, Cref, R1ref, R2ref, V1ref, V2ref,
      Aref, Bref, Pitch;
  TFieldRef<int32_t> PackageNref, DensityLevel;
  TFieldRef<bool> CalculateHeelSpacings, CalculateFootprintValuesFromFillets, CalculateCompTolerances,
      CalculateDefaultTolerances, CalculateFootprint, CalculateSilkscreen, CalculateCourtyard, CalculateAssembly,
      CalculateComponentBody, CalculateFootprintNameAndDescription;
};

// Fields of a TDualRowGenerator-made family (its PackageDef and FootprintDef).
template <class G>
TDualRowFields DualRowFieldsOf(G& Gen) {
  TDualRowFields f;
  G* g = &Gen;
  auto pd = [g] { return g->PackageDef(); };
  auto fd = [g] { return g->FootprintDef(); };
#define PS_PKG(F) f.F = [pd]() -> decltype(pd()->F)& { return pd()->F; }
#define PS_FP(F) f.F = [fd]() -> decltype(fd()->F)& { return fd()->F; }
  PS_PKG(Smin); PS_PKG(Smax); PS_PKG(JTmin); PS_PKG(JHmin); PS_PKG(JSmin); PS_PKG(F); PS_PKG(P); PS_PKG(Pitch);
  PS_PKG(DensityLevel);
  f.PackageNref = [pd]() -> int32_t& { return pd()->Nref; };
  PS_FP(CYExcess); PS_FP(Xmax); PS_FP(Yref); PS_FP(Cref); PS_FP(R1ref); PS_FP(R2ref); PS_FP(V1ref); PS_FP(V2ref);
  PS_FP(Aref); PS_FP(Bref);
  PS_FP(CalculateHeelSpacings); PS_FP(CalculateFootprintValuesFromFillets); PS_FP(CalculateCompTolerances);
  PS_FP(CalculateDefaultTolerances); PS_FP(CalculateFootprint); PS_FP(CalculateSilkscreen);
  PS_FP(CalculateCourtyard); PS_FP(CalculateAssembly); PS_FP(CalculateComponentBody);
  PS_FP(CalculateFootprintNameAndDescription);
#undef PS_PKG
#undef PS_FP
  return f;
}

// The three density levels as the fillets page offers them.
extern const std::vector<std::string> DensityLevelItems;

// "The footprint has N pads and a pitch (P) of X.XXmm. You can modify here ...".
std::string FootprintHeading(int32_t Pads, double Pitch);

class THeelSpacingPage : public TPackagePage {
 public:
  THeelSpacingPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName);
  ui::TXPEdit* ecSmin;
  ui::TXPEdit* ecSmax;
  ui::TXPCheckBox* checkbox_HeelSpacing;
};

class TFilletsPage : public TPackagePage {
 public:
  // ComboFollowsBox: the density choice is enabled exactly while the goals are the defaults.
  TFilletsPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
               bool ComboFollowsBox);
  void ApplyDensityChoice();
  void cbDensityLevelChange();
  // The toe, heel and side sketches of another lead kind: Prefix + "_TOEFILLET_BITMAP" ...
  void ShowFilletPictures(const std::string& Prefix);
  ui::TXPComboBox* cbDensityLevel;
  ui::TXPCheckBox* checkbox_Fillets;
  ui::TXPEdit* ecJTmin;
  ui::TXPEdit* ecJHmin;
  ui::TXPEdit* ecJSmin;

 protected:
  void WriteExtra() override;

 private:
  TDualRowFields Fields_;
  bool ComboFollowsBox_;
};

class TCompTolerancePage : public TPackagePage {
 public:
  // WidthEdit and Width: the family's overall-width tolerance (ecCH / CH, ecCE / CE, ecCDf / CDf).
  TCompTolerancePage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                     const std::string& WidthEdit, TFieldRef<double> Width, TFieldRef<double> CS,
                     TFieldRef<double> CB);
  ui::TXPCheckBox* checkbox_CompTolerance;
  ui::TXPEdit* ecWidthTolerance;
  ui::TXPEdit* ecCS;
  ui::TXPEdit* ecCB;
};

class TTolerancesPage : public TPackagePage {
 public:
  TTolerancesPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName);
  ui::TXPCheckBox* checkbox_Tolerances;
  ui::TXPEdit* ecF;
  ui::TXPEdit* ecP;
  ui::TXPEdit* ecCYExcess;
};

// Pad size, row spacing and pad shape. With a thermal pad option (SOIC, SOP) the edits are
// X1, Y1, X2, Y2 and the drawing follows the thermal pad; otherwise X, Y and one drawing.
class TFootprintPage : public TPackagePage {
 public:
  struct TThermalPad {
    TFieldRef<bool> Exists;
    TFieldRef<double> D2tref, E2tref;
    std::string PictureWith, PictureWithout;
  };
  TFootprintPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                 std::optional<TThermalPad> ThermalPad, const std::string& Picture);
  void ShowFootprintPicture();
  void rbRoundedPadClick();
  ui::TXPCheckBox* checkbox_Footprint;
  vcl::TLabel* Label_Heading;
  vcl::TLabel* Label_X;
  vcl::TLabel* Label_Y;
  vcl::TLabel* Label_X2 = nullptr;
  vcl::TLabel* Label_Y2 = nullptr;
  ui::TXPEdit* ecFootprint_X;  // ecFootprint_X1 with a thermal pad option
  ui::TXPEdit* ecFootprint_Y;  // ecFootprint_Y1
  ui::TXPEdit* ecFootprint_X2 = nullptr;
  ui::TXPEdit* ecFootprint_Y2 = nullptr;
  ui::TXPEdit* ecFootprint_C;
  ui::TXPRadioButton* rbRoundedPad;
  ui::TXPRadioButton* rbRectangularPad;
  vcl::TImage* Image;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;

 private:
  TDualRowFields Fields_;
  bool HasThermal_;
  TThermalPad Thermal_;
};

class TSilkscreenPage : public TPackagePage {
 public:
  // R1Edit, R2Edit: the names of the two extent edits (ecFootprint_R1 or ecR1).
  TSilkscreenPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName,
                  const std::string& R1Edit, const std::string& R2Edit);
  ui::TXPEdit* ecSilkscreenWidth;
  ui::TXPCheckBox* checkbox_SilkscreenDimension;
  ui::TXPEdit* ecR1;
  ui::TXPEdit* ecR2;
};

class TMechanicalPage : public TPackagePage {
 public:
  TMechanicalPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName);
  // The change handler of the three layer choices: save and, when that succeeds, the preview.
  void LayerChange();
  // The layer kept with the chosen item of Combo; raises when nothing is chosen.
  uint8_t ChosenLayer(ui::TXPComboBox* Combo) const;

  struct TGroup {
    ui::TXPCheckBox* Enabled = nullptr;    // the add switch
    ui::TXPCheckBox* Calculate = nullptr;  // "Use calculated values"
    ui::TXPEdit* Value1 = nullptr;
    ui::TXPEdit* Value2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* LayerLabel = nullptr;
    ui::TXPComboBox* Layer = nullptr;
    vcl::TLabel* WidthLabel = nullptr;
    ui::TXPEdit* Width = nullptr;
  };
  TGroup Courtyard, Assembly, Body;
  // Legacy layer numbers of the choices' items (57..72).
  std::vector<uint8_t> LayerNumbers;

 protected:
  void WriteExtra() override;

 private:
  void EnabledClick(TGroup& Group, const std::function<void(bool)>& SetFlag);
  void FillLayers(ui::TXPComboBox* Combo, uint8_t Current);
};

class TCompDetailsPage : public TPackagePage {
 public:
  TCompDetailsPage(TFootprintGenerator& Generator, const TDualRowFields& Fields, std::string ClassName);
  void ShowPreview() override {}
  ui::TXPEdit* edCompName;
  ui::TXPEdit* edCompDesc;
  ui::TXPCheckBox* checkbox_Parameters;

 protected:
  void ReadExtra() override;
  void WriteExtra() override;
};
