// Generator of the SOIC family (gull-wing, 1.27 mm pitch), the reference family: IPC-7351
// calculation with its fillet goal table, footprint name and description, and the build of
// pads, thermal pad with vias, silkscreen, courtyard, assembly outline and 3D body.
#pragma once
#include <string>
#include <vector>

#include "Definitions_SOIC.h"
#include "DualRowGenerator.h"

class TFootprintGenerator_SOIC : public TDualRowGenerator<TSOICPackageDefinition, TSOICFootprintDefinition> {
 public:
  ~TFootprintGenerator_SOIC() override;

  void Create(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
              TExternalFormComponent* PreviewControl) override;
  void Calculate() override;
  void CheckPackage(TPackageCheck& Check) override;
  void ExplainOverlap(const TPadOverlap& Overlap, TOverlapCause& Cause) override;
  // SOIC's pitch is the family's 1.27 mm; SOP's is typed.
  virtual bool FixedPitch() const { return true; }
  void CalculateFootprintName() override;
  void CalculateDescription() override;
  std::string GetTypeName() override;
  std::string GetTypeDescription() override;
  std::string GetIncludedPackages() override;
  bool ApplyDensityLevel(int32_t Level) override;
  TBitmap* CreatePackageBitmap() override;
  void CreatePages() override;

  // Raises EFootprintBuildError for more pads or vias than a footprint may hold.
  void DrawFootprint(TFootprintCanvas& Canvas) override;

  std::vector<TSolderFilletsLUTRow> FilletTable;

 protected:
  friend class TFootprintGenerator;
  TFootprintGenerator_SOIC() = default;

  // Page Index of this family's list; SOP makes its own first page.
  virtual std::unique_ptr<TFamilyPage> MakePage(int32_t Index);

  // Steps of Calculate; each with a flag does nothing while the flag is False.
  void StepAssembly();
  void StepComponentTolerances();
  void StepHeelSpacing();
  void StepPadSpan();
  void StepPadGap();
  void StepThermalPad();
  void StepPadWidth();
  void StepPadLength();
  void StepRowSpacing();
  void StepSilkscreen();
  void StepCourtyard();
  void StepComponentBody();
  void StepValuesFromFillets();
  void NameAndDescription();
  // Raises what NameAndDescription would raise, at the same point, without making the texts:
  // Calculate's first naming is always made again at its end from the same numbers.
  void CheckNameAndDescription();
  // The numbers of the name, checked in the order it names them.
  struct TNameNumbers {
    int64_t Span, Pitch, Height;
  };
  TNameNumbers NameNumbers();

  // The fillet goals and density letter of Level from Row.
  void TakeGoals(const TSolderFilletsLUTRow& Row, int32_t Level);
};

// "SOIC" generator class for the wizard and the batch.
TFootprintGeneratorPtr CreateGenerator_SOIC(const std::string& OptionsPrefix, IPtr<IExternalForm> Painter,
                                            TExternalFormComponent* PreviewControl);
