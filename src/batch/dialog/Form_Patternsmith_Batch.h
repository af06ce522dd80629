// The batch dialog: collects package list files, the output folder, the library layout and the
// report choices, opens templates and help pages, and runs one batch with progress. Its choices
// are kept in the options store ("Batch Data") between uses.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "BatchManager.h"
#include "MessageManager.h"
#include "NamingTables.h"
#include "Rt_forms.h"

namespace vcl {
class TdxTreeList;
class TdxTreeListColumn;
class TdxTreeListNode;
class TImageList;
class TPopupMenu;
class TOpenDialog;
}  // namespace vcl
namespace ui {
class TXPBitBtn;
class TXPCheckBox;
class TXPDirectoryEdit;
class TXPExtPanel;
class TXPProgressBar;
class TXPRadioButton;
class TXPSplitButton;
}  // namespace ui
class TForm_AddFileMessages;

// What the three radio buttons mean: the captions of the lower two and the naming methods.
enum TFootprintMode : uint8_t { eFootprintMode_EndUserCode = 0, eFootprintMode_ManufPkgCode = 1, eFootprintMode_CorvaneCode = 2 };

struct TTemplateInformation {
  const char* FileName;
  const char* Caption;
};
struct THelpInformation {
  const char* Caption;
  int Page;
};
constexpr int TemplateCount = 23;
constexpr int HelpPageCount = 21;
extern const TTemplateInformation TemplateInformationTable[TemplateCount];
extern const THelpInformation HelpInformationTable[HelpPageCount];
extern const char* const BatchHelpFileName;  // "KX2281 IPC Batch Footprint Generator Reference.pdf"

// A file node's full path.
struct TNodeFileName {
  std::string FileName;
};

class TForm_PatternsmithBatch : public ui::TServerDialog {
 public:
  explicit TForm_PatternsmithBatch(vcl::TComponent* AOwner);
  ~TForm_PatternsmithBatch() override;

  static constexpr const char* FormCaption = "IPC Footprints Batch generator";
  static constexpr const char* SettingsSection = "Batch Data";
  static constexpr const char* MessageCaption = "IPC Patternsmith Batch Mode";

  void SetFootprintMode(int Mode);
  int GetFootprintMode() const { return FootprintMode; }
  TNamingMethod GetNamingMethod() const;

  void FormCreate();
  void FormDestroy();
  void LoadSettings();
  void SaveSettings();
  void UpdateControls();
  bool AddFile(const std::string& FileName);
  bool ReadFilePackageType(const std::string& FileName, std::string& PackageType);
  void RemoveSelectedFiles();
  void RefreshFileNames();
  // Widens the package type column to its longest type; the file names give up room for it.
  void FitPackageTypeColumn();
  // A dropped list, as the desktop delivers it.
  void DropFiles(const std::vector<std::string>& Names);

  // Handlers.
  void btnBrowseClick(vcl::TObject* Sender);
  void Button_RemoveFilesClick(vcl::TObject* Sender) { RemoveSelectedFiles(); }
  void Button_StartStopClick(vcl::TObject* Sender);
  void Button_CloseClick(vcl::TObject* Sender);
  void DirectoryEdit_OutputFolderChange(vcl::TObject* Sender);
  void CheckBox_ReportEnabledClick(vcl::TObject* Sender);
  void CheckBox_OpenGeneratedPcbLibsClick(vcl::TObject* Sender);
  void RadioButton_PcbLibPerInputFileClick(vcl::TObject* Sender);
  void Button_OpenTemplateClick(vcl::TObject* Sender);
  void Button_HelpOnClick(vcl::TObject* Sender);
  void TemplateMenuItemClick(vcl::TObject* Sender);
  void HelpMenuItemClick(vcl::TObject* Sender);
  void OpenTemplate(int Index);
  void OpenHelpOn(int Index);
  // Background and text colour of a cell.
  static void CellColours(bool Selected, vcl::TColor& Background, vcl::TColor& TextColor);

  // Batch callbacks: each repaints what is invalid, then processes pending messages.
  bool IsRunning() const { return Running; }
  void SetCurrentFile(const std::string& Path);
  void SetOverallProgress(int32_t Value);
  void SetFileProgress(int32_t Value);

  // Form fields.
  std::vector<std::string> Files;
  TMessageManager Messages;
  TForm_AddFileMessages* AddFileMessagesDialog = nullptr;
  bool Running = false;
  bool ReportEnabled = true;
  bool OpenGeneratedLibraries = false;
  std::string CurrentLibrary;  // file path of the focused library, empty for none
  bool HasCurrentLibrary = false;
  std::string OutputFolder;
  int FootprintMode = 0;
  // Where templates and the help document are looked for (the installation's folders).
  std::string TemplatesFolder;
  std::string HelpFolder;

  // What a run left: whether one ran, its outcome, and a failure it raised (handed on by the
  // command once the dialog is gone).
  bool BatchRan = false;
  TBatchResult LastResult;
  std::exception_ptr RunError;
  // The counts of the last run, as the host's "Batch:" line gives them.
  std::string RunSummary() const;
  // The same in at most Lines lines of Width pixels, broken between words: the report's path
  // stands whole on a line of its own when it can, else its folders give way, then its middle,
  // never its end; what the last line can't hold ends in "...", never in part of a word.
  std::string SummaryToWidth(int Width, int Lines = 1);
  // The lines the status line shows a run's counts in: it takes the place of the progress.
  static constexpr int SummaryLines = 2;
  // Runs in every batch callback once the dialog shows the new state, before pending messages
  // are processed (observers of a run's progress).
  std::function<void()> OnProgressShown;

  // Controls.
  ui::TXPExtPanel* Panel_Main = nullptr;
  ui::TXPExtPanel* Panel_Bottom = nullptr;
  vcl::TLabel* Label_PackageFileName = nullptr;
  vcl::TdxTreeList* TreeList_PackageDataFiles = nullptr;
  vcl::TdxTreeListColumn* Column_PackageType = nullptr;
  vcl::TdxTreeListColumn* Column_FileName = nullptr;
  ui::TXPSplitButton* Button_OpenTemplate = nullptr;
  ui::TXPSplitButton* Button_HelpOn = nullptr;
  ui::TXPBitBtn* Button_AddFiles = nullptr;
  ui::TXPBitBtn* Button_RemoveFiles = nullptr;
  vcl::TLabel* Label_OutputFolder = nullptr;
  ui::TXPDirectoryEdit* DirectoryEdit_OutputFolder = nullptr;
  ui::TXPRadioButton* RadioButton_GenerateFootprintsInCurrentPcbLib = nullptr;
  ui::TXPRadioButton* RadioButton_PcbLibPerInputFile = nullptr;
  ui::TXPRadioButton* RadioButton_PcbLibPerPackage = nullptr;
  ui::TXPCheckBox* CheckBox_ReportEnabled = nullptr;
  ui::TXPCheckBox* CheckBox_OpenReport = nullptr;
  ui::TXPCheckBox* CheckBox_OpenGeneratedPcbLibs = nullptr;
  ui::TXPBitBtn* Button_StartStop = nullptr;
  ui::TXPProgressBar* ProgressBar_OverallProgress = nullptr;
  ui::TXPProgressBar* ProgressBar_FileProgress = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label_CurrentFile = nullptr;
  ui::TXPBitBtn* Button_Close = nullptr;
  vcl::TPopupMenu* PopupMenu_OpenTemplate = nullptr;
  vcl::TPopupMenu* PopupMenu_HelpOn = nullptr;
  vcl::TImageList* ImageList_FileType = nullptr;
  vcl::TOpenDialog* OpenDialog = nullptr;

  static const char* const InstructionText;

 protected:
  void WndProc(vcl::TMessage& Message) override;

 private:
  void BuildForm();
  void Repaints();
  void ShowRunSummary();
  std::string ShortenToWidth(const std::string& Path, int Width);
  std::string RunSummaryCounts() const;
  static constexpr int ScrollBarRoom = 20;  // kept free for the list's vertical scroll bar
  void ShowAddFileMessages();
  void FreeNodeData();
  bool FDestroyed = false;
};

// The dialog road of "BatchPCBLibCreate": the dialog without owner, in the given footprint mode,
// shown modally and freed on every path. A failure of the run is raised once the dialog is gone.
// Answers whether a batch ran, its outcome and the number of files it was given.
bool RunBatchDialog(int FootprintMode, TBatchResult& Result, int32_t& FileCount);

// Opens an installation file (a template, or the help document at a page when Page > 0)
// through the host: on a desktop in its program, else recorded (and printed by scripted runs).
void OpenInstallationFile(const std::string& Path, int Page = 0);
