// The generator contract every package family implements, its page record, the rows of the
// solder-fillet goal tables, and the library output and preview of a generated footprint.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Definitions_BaseTypes.h"
#include "PackageCheck.h"
#include "PadOverlap.h"
#include "StoredValueRules.h"
#include "hostapi/ExternalForm.h"
#include "hostapi/Pcb.h"

// Class-library objects the pages and pictures are made of (defined by the class library).
namespace vcl {
class TFrame;
class TBitmap;
}  // namespace vcl
using vcl::TBitmap;
using vcl::TFrame;
// The wizard's preview panel (the external form panel of the host runtime).
class TExternalFormComponent;

struct TFrameInfo {
  TFrame* Frame = nullptr;  // owned by the generator
  std::string Title;
  std::string Description;
};

struct TSolderFilletGoals {
  double Toe = 0;
  double Heel = 0;
  double Side = 0;
};

struct TSolderFilletsLUTRow {
  std::string Name;
  double Range1Min = 0, Range1Max = 0;
  double Range2Min = 0, Range2Max = 0;
  double Range3Min = 0, Range3Max = 0;
  std::array<TSolderFilletGoals, 3> Goals{};  // by density level 0, 1, 2
};

class TFootprintGenerator;

// A whole copy of the two definitions of one generator class: every field, stored or not.
class TDefinitionsCopy {
 public:
  virtual ~TDefinitionsCopy() = default;
  // Copies Generator's definitions; False (nothing taken) when they are not of the copied types.
  virtual bool Take(TFootprintGenerator& Generator) = 0;
  // Puts what was taken back into Generator's definitions.
  virtual void Give(TFootprintGenerator& Generator) const = 0;
  // Gives Generator's definitions the values of new ones (before Load).
  virtual void GiveNew(TFootprintGenerator& Generator) const = 0;
};

// Every value of a generator's two definitions as KeepDefinitions took them: what their Save
// writes and what no store holds (the shared drawing settings, what a page sets for the
// generator's life), so that a page left with a value it refuses can put back what it held.
class TDefinitionsSnapshot {
 public:
  TDefinitionsSnapshot();
  ~TDefinitionsSnapshot();
  TDefinitionsSnapshot(const TDefinitionsSnapshot&) = delete;
  TDefinitionsSnapshot& operator=(const TDefinitionsSnapshot&) = delete;

 private:
  friend class TFootprintGenerator;
  // Both definitions whole, where the generator's class names their types;
  std::unique_ptr<TDefinitionsCopy> Copy_;
  bool Copied_ = false;
  // else what Save writes, and the drawing settings.
  TOptionsSnapshot Stored_;
  TFootprintDefinition Drawing_;
};

// Frees a generator the way its owners do: saves both definitions when SaveOnDestroy is set,
// runs FreeDefinitions, then deletes. A save failure while a smart pointer lets go is written
// to standard error; owners that must see it call TFootprintGenerator::Free instead.
struct TFootprintGeneratorDeleter {
  void operator()(TFootprintGenerator* Generator) const noexcept;
};
using TFootprintGeneratorPtr = std::unique_ptr<TFootprintGenerator, TFootprintGeneratorDeleter>;
template <class T>
using TFootprintGeneratorPtrOf = std::unique_ptr<T, TFootprintGeneratorDeleter>;

// A "class" of generator: what the wizard and the controllers hold and construct through.
using TFootprintGeneratorClass = TFootprintGeneratorPtr (*)(const std::string& OptionsPrefix,
                                                            IPtr<IExternalForm> Painter,
                                                            TExternalFormComponent* PreviewControl);

// A footprint that can't exist: a pad of size 0 or less, no pad at all, pads of different
// numbers on top of each other, or package values no real part has.
class EImpossibleFootprint : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // Pads that would overlap: the message names their inputs as the package lists do; Pads
  // ("pads "1" and "2"") and Cause let a page name them its own way.
  EImpossibleFootprint(const std::string& Pads, std::shared_ptr<const TOverlapCause> Cause);
  // A pad of size 0 or less (Pads: "pad "15" (0.3 x 0 mm)"), Fault what is wrong with it
  // (" would have a size of 0 or less (and 7 more)"), Cause the inputs that size it.
  EImpossibleFootprint(const std::string& Pads, const std::string& Fault, std::shared_ptr<const TOverlapCause> Cause);
  std::string Pads;
  std::string Fault = " would overlap";
  std::shared_ptr<const TOverlapCause> Cause;
};

class TFootprintGenerator {
 public:
  // Two-phase construction: the C++ constructor only makes the object; Create (virtual)
  // then runs the base steps and the family's own set-up. Always construct through
  // CreateGenerator<T> (or a TFootprintGeneratorClass made from it). A failure inside Create
  // frees the half-made generator through the normal destruction and re-raises.
  // Values stored by an earlier run that the family can't start from (a height out of range
  // for the name, a calculation that fails) never stop the construction: those values, and
  // only those, take the family's defaults and are listed with the reason (UnreadStoredValues).
  template <class T>
  static TFootprintGeneratorPtrOf<T> CreateGenerator(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                                     TExternalFormComponent* PreviewControl) {
    std::vector<TStoredKey> Taken;
    {
      TStoredKeysTaken Record;
      try {
        TFootprintGeneratorPtrOf<T> g(new T());
        static_cast<TFootprintGenerator*>(g.get())->NewDefinitionsCopy_ = DefinitionsCopyMaker<T>();
        static_cast<TFootprintGenerator*>(g.get())->RunCreate(OptionsPrefix, Painter, PreviewControl);
        return g;
      } catch (const std::exception&) {
        if (Record.Keys().empty()) throw;  // no stored value took part
        Taken = Record.Keys();
      }
    }
    auto make = [] {
      TFootprintGenerator* g = new T();
      g->NewDefinitionsCopy_ = DefinitionsCopyMaker<T>();
      return g;
    };
    TFootprintGeneratorPtr g = CreateWithoutUnusableValues(make, Taken, OptionsPrefix, std::move(Painter), PreviewControl);
    return TFootprintGeneratorPtrOf<T>(static_cast<T*>(g.release()));
  }
  template <class T>
  static TFootprintGeneratorPtr CreateAs(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                         TExternalFormComponent* PreviewControl) {
    return CreateGenerator<T>(OptionsPrefix, std::move(Painter), PreviewControl);
  }
  // &TFootprintGenerator::CreateAs<TFootprintGenerator_SOIC> is a TFootprintGeneratorClass.

  // Saves (when SaveOnDestroy), FreeDefinitions, deletes; raises a save failure after deleting.
  static void Free(TFootprintGeneratorPtr Generator);
  template <class T>
  static void Free(TFootprintGeneratorPtrOf<T> Generator) {
    Free(TFootprintGeneratorPtr(Generator.release()));
  }

  virtual ~TFootprintGenerator();
  TFootprintGenerator(const TFootprintGenerator&) = delete;
  TFootprintGenerator& operator=(const TFootprintGenerator&) = delete;

  // --- the contract, in slot order ---
  virtual void CreateDefinitions() = 0;
  virtual void FreeDefinitions() = 0;
  // Base steps: clear, CreateDefinitions, Load both, SaveOnDestroy, store the arguments,
  // then the start values (SetStartValues). A family override runs this first.
  virtual void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                      TExternalFormComponent* PreviewControl);
  // The "Use calculated values" boxes whose values belong to one package (its pad sizes and
  // spacing, outlines, body, name and description, the dimensions derived from its own): a run
  // starts with them ticked, whatever was stored, so that no package's values are carried to
  // the next one. Boxes of rules that hold across packages (fillet goals, tolerances) keep
  // theirs. Each family lists its own.
  virtual std::vector<bool*> PackageBoxes() { return {}; }
  // What every run starts with over the stored values: the shared drawing settings and the
  // package boxes ticked.
  void SetStartValues();
  virtual void Calculate() {}
  virtual void CalculateFootprintName();  // FootprintName := ""
  virtual void CalculateDescription();    // Description := ""
  virtual std::string GetTypeName() { return {}; }
  virtual std::string GetTypeDescription() { return {}; }
  virtual std::string GetIncludedPackages() { return {}; }
  virtual int32_t GetPageCount() { return 0; }
  virtual void GetPageInfo(int32_t Index, TFrameInfo& Info) {}  // base leaves Info untouched
  virtual bool ValidatePage(TFrame* Frame) { return true; }
  virtual bool LoadPage(TFrame* Frame) { return false; }
  virtual bool ApplyDensityLevel(int32_t Level) { return false; }
  virtual void ApplyCourtyardExcess(int32_t Level) {}
  virtual void Reserved1(int32_t, int32_t) {}
  virtual void Reserved2(int32_t, int32_t) {}
  virtual int32_t GetNextPage(int32_t NewPage, int32_t OldPage) { return NewPage; }
  // A new bitmap of the family picture (the caller frees it), or none.
  virtual TBitmap* CreatePackageBitmap() { return nullptr; }
  virtual void ShowPagePreview(TFrame* Frame) {}
  virtual void BuildFootprint(const IPtr<IPCB_LibComponent>& Component) {}
  // After the definitions were loaded again: what the family derives from them besides
  // Calculate (the ball matrix).
  virtual void DefinitionsRestored() {}
  // Every family: return BuildLibraryComponent(Library, <its component height in mm>).
  virtual IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) { return {}; }
  // The package's own inputs that no real part has (CheckPackage), then
  // CreateLibraryComponent, and the component checked: one with a pad of size 0 or less,
  // without a pad, or with pads of different numbers that overlap is taken out of the
  // library again. EImpossibleFootprint is raised in every such case.
  IPtr<IPCB_LibComponent> CreateCheckedComponent(const IPtr<IPCB_Library>& Library);
  // Adds to Check every input of the package that no real part has. The copies the pages make
  // (height, pitch, lead counts) have been brought in line by Calculate before.
  virtual void CheckPackage(TPackageCheck& Check) {}
  // The inputs that make the two pads of Overlap overlap, for the message that refuses the
  // footprint. Cause comes with the sizes the two pads show; a family adds its inputs to both
  // sides (and may say other sizes). Nothing added: the message names the pads alone.
  virtual void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) {}
  // The inputs that give Pad a size of 0 or less: of those that size it the way it has none
  // (ExplainPadSize, and the fillet goals of that way where they are given), the ones of 0 or
  // less; failing those, all of them.
  TOverlapCause ExplainSize(const TPadOverlap::TPad& Pad);
  // The inputs that size Pad across (Width: its own X size) or along it. By default what
  // ExplainOverlap says makes the pad meet a twin beside it (its width) or facing it (its
  // length); a family whose lands that does not fit says its own.
  virtual void ExplainPadSize(const TPadOverlap::TPad& Pad, bool Width, TOverlapCause::TSide& Side);
  // Raises EImpossibleFootprint naming the findings of CheckPackage, if any.
  void RequirePlausiblePackage();
  // The stored values the family builds from that no page shows (a 3D body's standoff), with
  // the rules a page would apply to them: the wizard and the batch check them by these.
  virtual std::vector<TStoredValueRule> HiddenStoredValues() const { return {}; }
  virtual TPackageDefinition* GetPackageDefinition() { return PackageDefinition.get(); }
  virtual TFootprintDefinition* GetFootprintDefinition() { return FootprintDefinition.get(); }

  // Keeps every value of both definitions in Snapshot, the drawing settings and values no store
  // holds included; RestoreDefinitions(&Snapshot) gives them back exactly,
  // RestoreDefinitions(nullptr) gives the family's defaults (those values as a new generator of
  // the family has them). Then Calculate.
  void KeepDefinitions(TDefinitionsSnapshot& Snapshot);
  void RestoreDefinitions(TDefinitionsSnapshot* Snapshot);
  // Keeps what the two definitions' Save writes (the values the options store would hold).
  void KeepDefinitions(TOptionsSnapshot& Snapshot);

  // Builds the wizard pages (frames). Only the wizard calls it; the generator's values and
  // its whole build work without pages.
  virtual void CreatePages() {}

  // --- shared drawing settings (no check, no side effect) ---
  uint8_t GetAssemblyLayer() const { return FootprintDefinition->AssemblyLayer; }
  void SetAssemblyLayer(uint8_t V) { FootprintDefinition->AssemblyLayer = V; }
  double GetAssemblyLineWidth() const { return FootprintDefinition->AssemblyLineWidth; }
  void SetAssemblyLineWidth(double V) { FootprintDefinition->AssemblyLineWidth = V; }
  bool GetAssemblyEnabled() const { return FootprintDefinition->AssemblyEnabled; }
  void SetAssemblyEnabled(bool V) { FootprintDefinition->AssemblyEnabled = V; }
  uint8_t GetCourtyardLayer() const { return FootprintDefinition->CourtyardLayer; }
  void SetCourtyardLayer(uint8_t V) { FootprintDefinition->CourtyardLayer = V; }
  double GetCourtyardLineWidth() const { return FootprintDefinition->CourtyardLineWidth; }
  void SetCourtyardLineWidth(double V) { FootprintDefinition->CourtyardLineWidth = V; }
  bool GetCourtyardEnabled() const { return FootprintDefinition->CourtyardEnabled; }
  void SetCourtyardEnabled(bool V) { FootprintDefinition->CourtyardEnabled = V; }
  uint8_t GetComponentBodyLayer() const { return FootprintDefinition->ComponentBodyLayer; }
  void SetComponentBodyLayer(uint8_t V) { FootprintDefinition->ComponentBodyLayer = V; }
  double GetComponentBodyWidth() const { return FootprintDefinition->ComponentBodyWidth; }
  void SetComponentBodyWidth(double V) { FootprintDefinition->ComponentBodyWidth = V; }
  double GetComponentBodyLength() const { return FootprintDefinition->ComponentBodyLength; }
  void SetComponentBodyLength(double V) { FootprintDefinition->ComponentBodyLength = V; }
  bool GetComponentBodyEnabled() const { return FootprintDefinition->ComponentBodyEnabled; }
  void SetComponentBodyEnabled(bool V) { FootprintDefinition->ComponentBodyEnabled = V; }
  double GetSilkscreenLineWidth() const { return FootprintDefinition->SilkscreenLineWidth; }
  void SetSilkscreenLineWidth(double V) { FootprintDefinition->SilkscreenLineWidth = V; }
  bool GetSilkscreenEnabled() const { return FootprintDefinition->SilkscreenEnabled; }
  void SetSilkscreenEnabled(bool V) { FootprintDefinition->SilkscreenEnabled = V; }
  uint8_t GetPadShape() const { return FootprintDefinition->PadShape; }
  void SetPadShape(uint8_t V) { FootprintDefinition->PadShape = V; }
  std::string GetFootprintName() const { return FootprintDefinition->FootprintName; }
  void SetFootprintName(const std::string& V) { FootprintDefinition->FootprintName = V; }
  std::string GetDescription() const { return FootprintDefinition->Description; }
  void SetDescription(const std::string& V) { FootprintDefinition->Description = V; }

  // --- library output and preview ---
  // New library file: the extension becomes ".PcbLib". A file that already exists (or is
  // open in the host) is treated as an existing library.
  void CreateInNewLibrary(const std::string& FileName);
  void CreateInExistingLibrary(const std::string& FileName);
  // The library document that has the focus in the host; nothing when it is not a library.
  void CreateInCurrentLibrary();
  // Removes the host's empty default component "PCBComponent_1": only one without primitives
  // and other than Keep (the component just created).
  void RemoveDefaultComponent(const IPtr<IPCB_Library>& Library, IPCB_LibComponent* Keep = nullptr);
  // Builds into a scratch component, paints it, destroys the scratch component (always).
  void RefreshPreview();

  bool SaveOnDestroy = false;
  std::string NamePrefix;
  std::string OptionsPrefix;
  IPtr<IExternalForm> Painter;
  TExternalFormComponent* PreviewControl = nullptr;  // not owned
  float CentreX = 0;
  float CentreY = 0;
  std::unique_ptr<TPackageDefinition> PackageDefinition;
  std::unique_ptr<TFootprintDefinition> FootprintDefinition;

 protected:
  TFootprintGenerator() = default;

  // The common CreateLibraryComponent: a new component named FootprintName with Description
  // and the height, bracket, BuildFootprint, end of bracket, reference point at the centre.
  // A build that fails closes the bracket, removes the component from the library, re-raises.
  IPtr<IPCB_LibComponent> BuildLibraryComponent(const IPtr<IPCB_Library>& Library, double HeightMM);

 private:
  friend struct TFootprintGeneratorDeleter;
  using TDefinitionsCopyMaker = std::unique_ptr<TDefinitionsCopy> (*)();
  // The copy of a family generator's definitions, by the types its PackageDef() and
  // FootprintDef() name; none for a class without them.
  template <class T, class = void>
  struct THasTypedDefinitions : std::false_type {};
  template <class T>
  struct THasTypedDefinitions<T, std::void_t<decltype(std::declval<T&>().PackageDef()),
                                             decltype(std::declval<T&>().FootprintDef())>> : std::true_type {};
  template <class TPackageDef, class TFootprintDef>
  class TDefinitionsCopyOf final : public TDefinitionsCopy {
   public:
    bool Take(TFootprintGenerator& G) override {
      TPackageDefinition* p = G.GetPackageDefinition();
      TFootprintDefinition* f = G.GetFootprintDefinition();
      // Only an exact type is copied whole: a derived definition would be cut short.
      if (!p || !f || typeid(*p) != typeid(TPackageDef) || typeid(*f) != typeid(TFootprintDef)) return false;
      Package_ = static_cast<const TPackageDef&>(*p);
      Footprint_ = static_cast<const TFootprintDef&>(*f);
      return true;
    }
    void Give(TFootprintGenerator& G) const override {
      *static_cast<TPackageDef*>(G.GetPackageDefinition()) = Package_;
      *static_cast<TFootprintDef*>(G.GetFootprintDefinition()) = Footprint_;
    }
    void GiveNew(TFootprintGenerator& G) const override {
      TPackageDefinition* p = G.GetPackageDefinition();
      TFootprintDefinition* f = G.GetFootprintDefinition();
      if (p && typeid(*p) == typeid(TPackageDef)) *static_cast<TPackageDef*>(p) = TPackageDef();
      if (f && typeid(*f) == typeid(TFootprintDef)) *static_cast<TFootprintDef*>(f) = TFootprintDef();
    }

   private:
    TPackageDef Package_;
    TFootprintDef Footprint_;
  };
  template <class T>
  static TDefinitionsCopyMaker DefinitionsCopyMaker() {
    if constexpr (THasTypedDefinitions<T>::value) {
      using TPackageDef = std::remove_pointer_t<decltype(std::declval<T&>().PackageDef())>;
      using TFootprintDef = std::remove_pointer_t<decltype(std::declval<T&>().FootprintDef())>;
      if constexpr (std::is_base_of_v<TPackageDefinition, TPackageDef> &&
                    std::is_base_of_v<TFootprintDefinition, TFootprintDef> &&
                    std::is_copy_assignable_v<TPackageDef> && std::is_copy_assignable_v<TFootprintDef> &&
                    std::is_default_constructible_v<TPackageDef> &&
                    std::is_default_constructible_v<TFootprintDef>)
        return [] { return std::unique_ptr<TDefinitionsCopy>(new TDefinitionsCopyOf<TPackageDef, TFootprintDef>()); };
    }
    return nullptr;
  }
  TDefinitionsCopyMaker NewDefinitionsCopy_ = nullptr;
  // The drawing settings as Create left them, which no stored value changes: the family's own.
  TFootprintDefinition DrawingDefaults_;
  void RunCreate(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                 TExternalFormComponent* PreviewControl);
  // Makes the generator of New again once its stored values in Taken failed its construction:
  // each of those it can't start from reads as its default and is listed with the reason; when
  // even all of them as defaults fail, every value is the family's default
  // (StoredValuesDropped).
  static TFootprintGeneratorPtr CreateWithoutUnusableValues(const std::function<TFootprintGenerator*()>& New,
                                                            const std::vector<TStoredKey>& Taken,
                                                            const std::string& OptionsPrefix,
                                                            IPtr<IExternalForm> Painter,
                                                            TExternalFormComponent* PreviewControl);
  // Save step of the destruction; runs once.
  void SaveDefinitionsOnDestroy();
  void BuildIntoLibrary(const IPtr<IPCB_Library>& Library, bool RemoveDefault);
  bool DestroyStarted_ = false;
};
