// A small package family used only by the tests: four pads and every outline kind.
#pragma once
#include <functional>

#include "Definitions_BaseTypes.h"
#include "FootprintGenerator_BaseTypes.h"
#include "PCBProcs.h"

// Body width, body length and density level are kept in the package data section under Prefix.
// Load's defaults match the field initialisers, so a missing key leaves the initial value.
class TTestPackageDefinition : public TPackageDefinition {
 public:
  double BodyWidth = 2.0;
  double BodyLength = 3.0;
  int32_t DensityLevel = 1;
  // Save and Load use the same three keys. Renaming a key in one of them means renaming it in the
  // other as well.
  void Save(const std::string& Prefix) override {
    TOptionsSectionWriter w(PackageDataSection(Prefix));
    w.Write("BodyWidth", BodyWidth);
    w.Write("BodyLength", BodyLength);
    w.Write("DensityLevel", DensityLevel);
  }
  void Load(const std::string& Prefix) override {
    TOptionsSectionReader r(PackageDataSection(Prefix));
    BodyWidth = r.ReadDouble("BodyWidth", 2.0);
    BodyLength = r.ReadDouble("BodyLength", 3.0);
    DensityLevel = r.ReadDensityLevel("DensityLevel", 1);
  }
};

// Height is stored together with three inherited enable flags. Each flag reads as true when its
// key is missing.
class TTestFootprintDefinition : public TFootprintDefinition {
 public:
  double Height = 1.5;
  void Save(const std::string& Prefix) override {
    TOptionsSectionWriter w(FootprintDataSection(Prefix));
    w.Write("Height", Height);
    w.Write("AssemblyEnabled", AssemblyEnabled);
    w.Write("CourtyardEnabled", CourtyardEnabled);
    w.Write("ComponentBodyEnabled", ComponentBodyEnabled);
  }
  void Load(const std::string& Prefix) override {
    TOptionsSectionReader r(FootprintDataSection(Prefix));
    Height = r.ReadDouble("Height", 1.5);
    AssemblyEnabled = r.ReadBoolean("AssemblyEnabled", true);
    CourtyardEnabled = r.ReadBoolean("CourtyardEnabled", true);
    ComponentBodyEnabled = r.ReadBoolean("ComponentBodyEnabled", true);
  }
};

// CreateDefinitions makes both definitions. Create runs the base set-up, then Calculate for name
// and description. BuildFootprint places four pads, then the outlines that are enabled. The static
// hooks and AfterPads let tests fail or step in at fixed points.
class TFootprintGenerator_Test : public TFootprintGenerator {
 public:
  // Test hooks.
  static inline int FreeCount = 0;
  // Throws after the base Create has run and NamePrefix is set, but before Calculate.
  static inline bool FailInCreate = false;  // after the base construction
  std::function<void(const IPtr<IPCB_LibComponent>&)> AfterPads;  // inside BuildFootprint, after the pads
  // Runs between the two allocations. A throw from it leaves PackageDefinition set and
  // FootprintDefinition empty.
  static inline std::function<void()> OnCreateDefinitions;  // inside CreateDefinitions

  // The casts hold only between CreateDefinitions and FreeDefinitions, while the test types made
  // there exist.
  TTestPackageDefinition& PackageDef() { return static_cast<TTestPackageDefinition&>(*PackageDefinition); }
  TTestFootprintDefinition& FootprintDef() { return static_cast<TTestFootprintDefinition&>(*FootprintDefinition); }

  void CreateDefinitions() override {
    PackageDefinition = std::make_unique<TTestPackageDefinition>();
    if (OnCreateDefinitions) OnCreateDefinitions();
    FootprintDefinition = std::make_unique<TTestFootprintDefinition>();
  }
  void FreeDefinitions() override {
    ++FreeCount;
    PackageDefinition.reset();
    FootprintDefinition.reset();
  }
  void Create(const std::string& Prefix, IPtr<IExternalForm> APainter, TExternalFormComponent* Preview) override {
    TFootprintGenerator::Create(Prefix, std::move(APainter), Preview);
    NamePrefix = Prefix;
    if (FailInCreate) throw std::runtime_error("family set-up failed");
    Calculate();
  }
  void Calculate() override {
    CalculateFootprintName();
    CalculateDescription();
  }
  void CalculateFootprintName() override {
    // With prefix X the name is X4- followed by the density letter.
    SetFootprintName(NamePrefix + "4-" + DensityLevelLetter(PackageDef().DensityLevel));
  }
  void CalculateDescription() override { SetDescription("Test package, " + DensityLevelText(PackageDef().DensityLevel)); }
  std::string GetTypeName() override { return "TEST"; }

  void BuildFootprint(const IPtr<IPCB_LibComponent>& C) override {
    const float w = static_cast<float>(PackageDef().BodyWidth), l = static_cast<float>(PackageDef().BodyLength);
    // Pads 1 and 2 are at x 0, pads 3 and 4 at x 2. Odd-numbered pads are at y 0, even-numbered
    // ones at y -1. Each pad is 0.6 x 1.2 mm turned 90.
    for (int i = 0; i < 4; ++i)
      PlacePcbPad(C, GetPadShape(), 1, (i < 2 ? 0.0f : 2.0f), -static_cast<float>(i % 2), 0.6f, 1.2f, 90,
                  std::to_string(i + 1), 0);
    // Runs after all four pads are placed and before the centre and the outlines are set.
    if (AfterPads) AfterPads(C);
    // (1,-0.5) is the middle of the pad grid, which spans x 0..2 and y 0..-1.
    CentreX = 1.0f;
    CentreY = -0.5f;
    if (GetSilkscreenEnabled()) PlacePcbRectangle(C, 33, -0.5f, 0.5f, 2.5f, -1.5f, GetSilkscreenLineWidth());
    if (GetCourtyardEnabled()) {
      PlacePcbRectangle(C, GetCourtyardLayer(), -1, 1, 3, -2, GetCourtyardLineWidth());
      PlacePcbCross(C, GetCourtyardLayer(), CentreX, CentreY, 1, GetCourtyardLineWidth());
    }
    // The body outline starts at the origin, runs w wide and l downward, and closes on its first
    // point. The assembly polyline and the component body share it.
    const TFloatPoint outline[] = {{0, 0}, {w, 0}, {w, -l}, {0, -l}, {0, 0}};
    if (GetAssemblyEnabled()) PlacePcbPolyline(C, outline, GetAssemblyLineWidth(), GetAssemblyLayer());
    if (GetComponentBodyEnabled()) PlaceComponentBody(C, outline, 0, 1.5f, 0, GetComponentBodyLayer());
  }
  IPtr<IPCB_LibComponent> CreateLibraryComponent(const IPtr<IPCB_Library>& Library) override {
    // The height comes from the footprint definition.
    return BuildLibraryComponent(Library, FootprintDef().Height);
  }
};
