// A generator controller stands between one package type of the batch and its family's
// footprint generator: it creates the generator, reads a package row into its definitions
// and builds the footprint into a library.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "DualRowCommon.h"
#include "FootprintGenerator_BaseTypes.h"
#include "MessageManager.h"
#include "Package.h"
#include "hostapi/Pcb.h"

// The fields of a row that make a footprint impossible, for the message that refuses it:
// ranges given upside down ("Lmin above Lmax"), sizes and counts of 0 or less, negative
// values. Empty when none stands out.
std::string ImplausibleFields(const TPackage& Package);

// The package and footprint values of the last package of a type that was built, kept as
// plain copies of the generator's two definitions: saving them into the options costs a
// write per value, which only a later failure of that type needs.
class TKeptDefinitions {
 public:
  virtual ~TKeptDefinitions() = default;
  // Copies Generator's definitions; False (nothing kept) when they are not of the kept types.
  virtual bool Keep(TFootprintGenerator& Generator) = 0;
  // Saves what was kept, as the generator's own definitions would have saved it then.
  virtual void Save() = 0;
};

template <class TPackageDef, class TFootprintDef>
class TKeptDefinitionsOf final : public TKeptDefinitions {
 public:
  bool Keep(TFootprintGenerator& Generator) override {
    TPackageDefinition* P = Generator.GetPackageDefinition();
    TFootprintDefinition* F = Generator.GetFootprintDefinition();
    // Only an exact type is copied whole: a derived definition would be cut short.
    if (!P || !F || typeid(*P) != typeid(TPackageDef) || typeid(*F) != typeid(TFootprintDef)) return false;
    Package_ = static_cast<const TPackageDef&>(*P);
    Footprint_ = static_cast<const TFootprintDef&>(*F);
    Prefix_ = Generator.OptionsPrefix;
    return true;
  }
  void Save() override {
    Package_.Save(Prefix_);
    Footprint_.Save(Prefix_);
  }

 private:
  TPackageDef Package_;
  TFootprintDef Footprint_;
  std::string Prefix_;
};

// A keeper for the definitions of the family generator TGenerator.
template <class TGenerator>
std::unique_ptr<TKeptDefinitions> NewKeptDefinitionsOf() {
  using TPackageDef = std::remove_pointer_t<decltype(std::declval<TGenerator&>().PackageDef())>;
  using TFootprintDef = std::remove_pointer_t<decltype(std::declval<TGenerator&>().FootprintDef())>;
  return std::make_unique<TKeptDefinitionsOf<TPackageDef, TFootprintDef>>();
}

// A stored value a row took the family's default for, in words. The batch says each once in a
// run, with how many rows took it.
struct TStoredValueNote {
  std::string Name;     // what the value is: Stored value "A1min" (the 3D body's standoff, on no page)
  std::string Fault;    // what is wrong with it: "-1mm is below 0", "the stored text "abc" can't be
                        // read"; with Against, the value alone: "3mm is not below"
  std::string Against;  // what of the row it is held against ("the package's height"), if anything
  std::string Value;    // that value of the row ("1.6mm")
  std::string Default;  // the default used ("0mm")
  // The note of one row: "<Name>: <Fault>[ <Against> <Value>]; the default <Default> is used".
  std::string Text() const;
};

class TGeneratorController {
 public:
  virtual ~TGeneratorController();

  // Owned; freeing it saves its definitions while SaveOnDestroy is set.
  TFootprintGeneratorPtr Generator;

  // Creates Generator: the family's class with its options prefix, no painter, no preview.
  virtual void CreateGenerator() = 0;
  // Frees what CreateGenerator made; the generator last.
  virtual void FreeGenerator();
  // The construction steps: CreateGenerator, then SaveOnDestroy := True.
  virtual void Create();
  // Row of the package type in the naming tables.
  virtual uint8_t PackageTypeIndex() const = 0;
  // Reads the row into the generator's definitions; True only when every read succeeded.
  virtual bool ReadPackage(TMessageManager& Messages, const TPackage& Package) = 0;
  // A keeper of this type's definitions; null when the type has none (they are then saved
  // into a snapshot after every build).
  virtual std::unique_ptr<TKeptDefinitions> NewKeptDefinitions() const { return nullptr; }

  // False, with an error naming the fields and their values, when the package just read has
  // values no real part has (a length of 0 or less, a minimum above its maximum, a count
  // the family can't draw); such a row is not built.
  bool CheckPlausible(TMessageManager& Messages);

  // The values a row takes from the options store because the list has no column for them, no
  // page shows them and no calculation replaces them (the family's HiddenStoredValues) are
  // checked for the row just read, each as the store gave it (not as an earlier row left it):
  // a value its rule refuses, or whose stored text can't be read, takes the family's default,
  // with one note naming the value, what it is, the value or text stored and the default: into
  // Taken when given, else a warning of the row. False, with an error naming them, when the
  // rule refuses the default too: the row is not built.
  bool AcceptStoredValues(TMessageManager& Messages, std::vector<TStoredValueNote>* Taken = nullptr);
  // What the store gave, from the controller another one of this type replaces (one made
  // from the values of the last package built).
  void KeepStoredValuesOf(const TGeneratorController& Other) {
    Stored_ = Other.Stored_;
    Unread_ = Other.Unread_;
  }

  // Calculates, names, describes and builds the footprint into Library, unless the library
  // already holds that name (a warning then). True in both cases; False when the footprint
  // can't exist (a pad of size 0 or less, no pad): an error naming it and the row's fields. Names, when given, is the
  // set of the library's component names, kept up to date here; it answers in place of the
  // library's own search by name, which goes through every component.
  bool GenerateIntoLibrary(TMessageManager& Messages, const std::string& FootprintName, const TPackage& Package,
                           const IPtr<IPCB_Library>& Library, std::unordered_set<std::string>* Names = nullptr);

 protected:
  // Readers that AND their success into Result and go on.
  static void ReadReal(TMessageManager& Messages, const TPackage& Package, const char* Name, double& Field,
                       bool& Result);
  static void ReadInteger(TMessageManager& Messages, const TPackage& Package, const char* Name, int32_t& Field,
                          bool& Result);
  static void ReadString(TMessageManager& Messages, const TPackage& Package, const char* Name, std::string& Field,
                         bool& Result);
  static void ReadBoolean(TMessageManager& Messages, const TPackage& Package, const char* Name, bool& Field,
                          bool& Result);
  // A column the type does not read because the type fixes its value (Used): a number other
  // than Used in it would have given another footprint, so the row is built with a warning that
  // names the column, its value and Why the type's own value holds.
  static void WarnAboutUnreadColumn(TMessageManager& Messages, const TPackage& Package, const char* Name,
                                    double Used, const std::string& Why);
  // "M" 0, "N" 1, "L" 2 without regard to case; anything else 1.
  static int32_t DensityLevelFromText(const std::string& Text);
  // The optional solder-fillet group: nothing when no column exists; a warning when only
  // some exist or one does not parse (calculated goals stay in use); otherwise the goals are
  // stored and CalculateFootprintValuesFromFillets is cleared.
  static void ReadFilletGroup(TMessageManager& Messages, const TPackage& Package,
                              std::initializer_list<std::pair<const char*, double*>> Columns,
                              bool& CalculateFootprintValuesFromFillets);

  // The "DensityLevel" and "AbsentPins" columns every dual-row type reads between its own;
  // AbsentPins keeps what it holds when its read fails.
  static void ReadDensityAndAbsentPins(TMessageManager& Messages, const TPackage& Package, std::string& Density,
                                       std::string& AbsentPins, bool& Result);
  // What a dual-row controller does once its columns are read: the batch defaults, the
  // absent pins, the footprint's pin count, pitch and height from the package, the density
  // level and the optional solder-fillet goals.
  template <class TGenerator>
  static void FinishDualRowPackage(TMessageManager& Messages, const TPackage& Package, TGenerator& Gen,
                                   const std::string& Density, const std::string& AbsentPins) {
    auto& P = *Gen.PackageDef();
    auto& F = *Gen.FootprintDef();
    SetDualRowBatchFlags(F);
    Gen.SetAbsentPins(AbsentPins);
    F.Pref = P.Pitch;
    F.Nref = P.Nref;
    F.Height = P.Amax;
    P.DensityLevel = DensityLevelFromText(Density);
    ReadFilletGroup(Messages, Package, {{"JTmin", &P.JTmin}, {"JHmin", &P.JHmin}, {"JSmin", &P.JSmin}},
                    F.CalculateFootprintValuesFromFillets);
  }

 private:
  // The values the family's rules check, as the generator loaded them from the store.
  TOptionsSnapshot Stored_;
  // Those whose stored text did not read (the generator holds the default), with their rules.
  std::vector<std::pair<TStoredValueRule, TUnreadStoredValue>> Unread_;
};

// What a registry entry holds in place of a class.
using TGeneratorControllerClass = std::unique_ptr<TGeneratorController> (*)();

template <class T>
std::unique_ptr<TGeneratorController> NewGeneratorController() {
  auto Controller = std::make_unique<T>();
  Controller->Create();
  return Controller;
}
