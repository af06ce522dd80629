// The interactive footprint wizard: one generator of every package family, the family list,
// the chosen family's pages between the fixed start, family-choice, destination and finish
// pages, and the build into a new, an existing or the focused library.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FootprintGenerator_BaseTypes.h"
#include "PackageCheck.h"
#include "Rt_forms.h"

namespace vcl {
class TImage;
class TImageList;
class TdxTreeList;
class TdxTreeListNode;
}  // namespace vcl
namespace ui {
class TXPWizard;
class TXPPageControl;
class TXPTabSheet;
class TXPEdit;
class TXPBitBtn;
class TXPRadioButton;
}  // namespace ui
using ui::TXPBitBtn;
using ui::TXPEdit;
using ui::TXPPageControl;
using ui::TXPRadioButton;
using ui::TXPTabSheet;
using ui::TXPWizard;

// One family of the wizard: its class and its options prefix.
struct TPatternsmithGeneratorEntry {
  TFootprintGeneratorClass Class = nullptr;
  std::string OptionsPrefix;
};
// Lets scripted runs choose items of the wizard's lists and combo boxes and read check marks
// (once; the form does it when it is made).
void RegisterWizardScriptAccess();
// The 21 families in the order of creation.
const std::vector<TPatternsmithGeneratorEntry>& PatternsmithGenerators();

class TForm_Patternsmith : public ui::TWizardDialog {
 public:
  // Families other than the 21 (tests); null for the usual table.
  explicit TForm_Patternsmith(vcl::TComponent* AOwner,
                              const std::vector<TPatternsmithGeneratorEntry>* Generators = nullptr);
  ~TForm_Patternsmith() override;

  static constexpr intptr_t FamilyPageTag = 0xFFFFFF;
  static constexpr const char* Caption = "IPC Patternsmith";

  // Handlers and operations.
  void FormCreate();
  void FormShow(vcl::TObject* Sender);
  void FormDestroy();
  void XPWizardPageChanging(vcl::TObject* Sender, int OldPage, int& NewPage);
  void XPWizardPageChanged(vcl::TObject* Sender, int OldPage, int NewPage);
  void XPWizardFinshClick(vcl::TObject* Sender);
  void XPWizardCancelClick(vcl::TObject* Sender);
  void TreeList_FootprintTypesChangeNode(vcl::TObject* Sender);
  // The row colours: a selected row dark blue with white text, every other white with black.
  void TreeList_FootprintTypesCustomDrawCell(bool Selected, vcl::TColor& Background, vcl::TColor& TextColor);
  // The list row of a family by its "Name" text (letter case ignored), -1 for none.
  int FamilyRow(const std::string& Name) const;
  void RadioButton_ExistingPcbLibClick(vcl::TObject* Sender);
  void RadioButton_NewPcbLibClick(vcl::TObject* Sender);
  void RadioButton_CurrentPcbLibClick(vcl::TObject* Sender);
  void Button_BrowseForPcbLibClick(vcl::TObject* Sender);
  TFootprintGenerator* GetSelectedGenerator() const;
  void UpdateWizardButtons();
  void WizardFinishedEnabled(vcl::TObject* Sender, bool& FinishEnabled);
  void BuildGeneratorPages();
  void RemoveGeneratorPages();
  void UpdateDestinationPage();
  void UpdatePackagePicture();
  bool ShowFootprintExists(const std::string& FootprintName, const std::string& LibraryPath, bool AllowRename,
                           std::string& NewName);
  bool LibraryHasFootprint(const std::string& FootprintName, const std::string& LibraryPath);
  void GetCurrentLibraryPath(std::string& Path);
  void OpenExistingLibrary(const std::string& FileName);
  // Closes the library document the wizard opened itself (never one the user had open).
  void CloseOpenedLibrary();
  void CreatePreviewControl();

  // A user path as the wizard builds it: "\" as separator, relative to the host's current
  // folder when the wizard started, normalised.
  std::string ResolvePath(const std::string& Path) const;
  // Path of the new library as it will be written (".PcbLib" in place of any extension).
  std::string NewLibraryPath() const;
  bool IsFamilyPage(int PageIndex) const;
  TFrame* FamilyFrame(int PageIndex) const;
  int PageCount() const;
  int ActivePageIndex() const;
  int DestinationPageIndex() const;
  // The generators in table order, listed or not.
  const std::vector<TFootprintGenerator*>& Generators() const { return FGeneratorsInOrder; }

  TXPWizard* XPWizard = nullptr;
  TXPPageControl* Pages = nullptr;
  TXPTabSheet* Sheet_Start = nullptr;
  TXPTabSheet* Sheet_FootprintType = nullptr;
  TXPTabSheet* Sheet_Destination = nullptr;
  TXPTabSheet* Sheet_Finish = nullptr;
  vcl::TdxTreeList* TreeList_FootprintTypes = nullptr;
  vcl::TImage* Image_PackageType = nullptr;
  vcl::TLabel* Label_SupportedPackages = nullptr;
  TXPRadioButton* RadioButton_ExistingPcbLib = nullptr;
  TXPRadioButton* RadioButton_NewPcbLib = nullptr;
  TXPRadioButton* RadioButton_CurrentPcbLib = nullptr;
  TXPEdit* Edit_ExistingPcbLib = nullptr;
  TXPEdit* Edit_NewPcbLib = nullptr;
  TXPBitBtn* Button_BrowseForPcbLib = nullptr;
  vcl::TLabel* Label_CurrentPcbLib = nullptr;
  vcl::TImageList* CaptionImages = nullptr;

  IPtr<IExternalForm> Painter;
  TExternalFormComponent* PreviewControl = nullptr;
  std::string OpenedLibraryPath;

 protected:
  // Every way the wizard ends but Finish (Cancel, Escape, the window's close button or the
  // desktop's close event) ends it as Cancel does.
  void DoClose(vcl::TCloseAction& Action) override;

 private:
  // What Cancel keeps of the page shown: no value it refuses, on its own or against another.
  void KeepAcceptedValues();
  void BuildForm();
  TXPTabSheet* AddFixedSheet(const char* Name);
  void ResetPageTexts();
  // The checks of leaving the destination page forwards; False keeps the user (NewPage may be
  // set back to the last family page).
  bool CheckDestination(int OldPage, int& NewPage);
  bool CheckFootprintName();
  bool RunInHandler(const std::function<void()>& Step);
  void ShowPreviewSafely(TFrame* Frame);
  // The invalid-data message for the family page at PageIndex, with the reason it was refused.
  void ShowInvalidData(int PageIndex, const std::string& Refusal = {});
  void GoToPage(int Index);
  // A footprint the build refuses, in the pages' words: overlapping pads, and a pad of size 0
  // or less, name the captions of the fields that make them so, with their values and the
  // pages they are on.
  std::string ImpossibleFootprintText(TFootprintGenerator& G, const EImpossibleFootprint& E);
  // Once per family and run: stored values its pages would refuse are normalised or replaced
  // by the family's defaults, and the user is told which.
  void AcceptStoredValues(TFootprintGenerator& G);
  // The family's stored values no page shows, checked by its rules against what the pages
  // hold: one it refuses takes the default, with a line in Notes.
  void AcceptHiddenStoredValues(TFootprintGenerator& G, std::vector<std::string>& Notes);

  std::vector<TPatternsmithGeneratorEntry> FTable;
  std::vector<TFootprintGeneratorPtr> FGenerators;  // table order
  std::vector<TFootprintGenerator*> FGeneratorsInOrder;
  std::string FStartFolder;
  // The fixed pages' captions and instructions as the form loaded them (translated).
  std::vector<std::string> FFixedCaptions, FFixedInstructions;
  bool FDestinationShown = false;
  // A "New PcbLib File" path the user agreed to add to although it exists.
  std::string FNewConfirmedExisting;
  bool FUpdatingDestination = false;
  std::vector<TFootprintGenerator*> FStoredValuesTaken;
  // While the wizard lives, a rule between two fields names the other one by its caption.
  std::unique_ptr<TPackageCheck::TFieldCaptions> FFieldCaptions;
};
