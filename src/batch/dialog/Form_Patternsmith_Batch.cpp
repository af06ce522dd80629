/*
 * Runs the batch dialog. The user gathers package data files into a tree list, picks an output
 * folder and a naming mode, and presses Start, which hands a TBatchOptions with progress callbacks
 * to RunBatch and then closes the dialog. Files holds the full paths in step with the list's
 * nodes, and each node's Data owns a TNodeFileName copy of the path while the visible cell shows
 * it shortened to the column's width. Control states are loaded from a settings section after the
 * form is built and saved when it is destroyed. RunBatchDialog shows the form modally, copies the
 * results out and rethrows any run failure only after the form is gone.
 */
#include "Form_Patternsmith_Batch.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "CaptionFit.h"
#include "Definitions_BaseTypes.h"
#include "Form_AddFile_Messages.h"
#include "Form_HelpOn.h"
#include "Form_OpenTemplate.h"
#include "FootprintUtilities.h"
#include "GeneratorControllerFactory.h"
#include "PackageListFileFactory.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPExtEdits.h"
#include "XPPanels.h"
#include "XPProgress.h"
#include "XPSplitButton.h"
#include "rt_StrUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/DropFiles.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/ScriptAccess.h"
#include "vcl/TreeList.h"
#include "hostapi/RegularFile.h"

namespace fs = std::filesystem;
using namespace vcl;
using namespace ui;

// The index is shared by the menu item's Tag and the picker's item index, since both lists are
// filled from this table in the same order. FileName is looked up in TemplatesFolder.
const TTemplateInformation TemplateInformationTable[TemplateCount] = {
    {"BGA (Ball Grid Array).xls", "BGA"},
    {"BQFP (Bumpered Quad Flat Pack).xls", "BQFP"},
    {"CFP (Dual Flat Pack).xls", "CFP"},
    {"Chip Components.xls", "CHIP"},
    {"CQFP (Ceramic Quad Flat Pack).xls", "CQFP"},
    {"DPAK (Transistor outline).xls", "DPAK"},
    {"LCC (Leadless Chip Carrier).xls", "LCC"},
    {"MELF Diode.xls", "MELF DIODE"},
    {"MELF Resistor.xls", "MELF RESISTOR"},
    {"Molded Capacitor_Inductor.xls", "MOLDED CAP/IND"},
    {"Molded Diode.xls", "MOLDED DIODE"},
    {"PLCC (Leaded Chip Carrier Square).xls", "PLCC"},
    {"PQFP (Plastic Quad Flat Pack).xls", "PQFP"},
    {"QFN (Quad Flat No-Leads).xls", "QFN"},
    {"QFN-2Rows (Quad Flat No-leads, 2 Rows, Square).xls", "QFN-2ROW"},
    {"SOIC (Small Outline Integrated Package) 1.27mm Pitch - Gullwing Leads.xls", "SOIC"},
    {"SOJ (Small outline Package) - J Leads.xls", "SOJ"},
    {"SOP (Small outline Package) - Gullwing Leads.xls", "SOP"},
    {"SOT23 (Small Outline Transistor).xls", "SOT23"},
    {"SOT89 (Small Outline Transistor).xls", "SOT89"},
    {"SOT143_343 (Small Outline Transistor).xls", "SOT143/343"},
    {"SOT223 (Small Outline Transistor).xls", "SOT223"},
    {"Precision Wire Wound_Inductor.xls", "WIRE WOUND"},
};

// Every entry opens the same help file; the number is the page passed to OpenInstallationFile, and
// the index again serves as the menu Tag.
const THelpInformation HelpInformationTable[HelpPageCount] = {
    {"BGA", 5},    {"BQFP", 6},  {"CFP", 7},       {"CHIP", 8},   {"CQFP", 9},       {"DPAK", 10},       {"LCC", 11},
    {"MELF", 12},  {"MOLDED", 13}, {"PLCC", 14},   {"PQFP", 15},  {"QFN", 16},       {"QFN-2ROW", 17},   {"SOIC", 18},
    {"SOJ", 19},   {"SOP", 20},  {"SOT23", 21},    {"SOT89", 22}, {"SOT143/343", 23}, {"SOT223", 24},    {"WIRE WOUND", 25},
};

const char* const BatchHelpFileName = "KX2281 IPC Batch Footprint Generator Reference.pdf";

const char* const TForm_PatternsmithBatch::InstructionText =
    "IPC compliant Footprints can be created in bulk by providing pakage data in spreadsheets or comma separated "
    "files. Each file should contain data related to a particular package type.\n"
    "Templates for package type files can be found in the Templates folder in your installation directory. The "
    "'Data' page of each template should contain the package data. The 'Legend' page of each template contains the "
    "explanation of the used field names.\n"
    "Use the 'Open Template...' button to open a template for a particular package. Use the 'Help On...' button to "
    "access help about a particular package.\n"
    "\n"
    "Add the files to be processed in the list below and press the start button in order to create footprints.\n";

namespace {

// "<What> \"<path>\" not found", or what is there instead of the file.
std::string NotAFileText(const std::string& What, const std::string& Path) {
  // An empty answer means nothing exists at the path; otherwise the text names what stands there.
  const std::string There = hostapi::WhatIsAt(Path);
  if (There.empty()) return What + " \"" + Path + "\" not found";
  return What + " \"" + Path + "\" can't be opened: " + There + " is in its place";
}

// The row is FootprintMode (0–2) and the columns are the captions of the per-input-file and
// per-package buttons; the current-library button's caption is set elsewhere.
const char* const kModeCaptions[3][2] = {
    {"Generate single PcbLib files per input file", "Generate single PcbLib files per footprint name"},
    {"Generate single PcbLib files per manufacturer in manufacturer folders",
     "Generate single PcbLib files per manufacturer package code in manufacturer folders"},
    {"Generate single PcbLib files per PcbLibrary field",
     "Generate single PcbLib files per Corvane footprint code in package type folders"},
};
// The row is FootprintMode and the column is the checked button: current library, per input file,
// or per package. For example, mode 1 with per-package checked gives
// eNamingMethod_MfrAndFootprint_MfrCode.
const TNamingMethod kModeMethods[3][3] = {
    {eNamingMethod_CurrentPcbLib_FootprintName, eNamingMethod_InputFile_FootprintName,
     eNamingMethod_Footprint_FootprintName},
    {eNamingMethod_CurrentPcbLib_MfrCode, eNamingMethod_Mfr_MfrCode, eNamingMethod_MfrAndFootprint_MfrCode},
    {eNamingMethod_CurrentPcbLib_CorvaneCode, eNamingMethod_LibNameAndOptionalIPC_CorvaneCode,
     eNamingMethod_PkgTypeAndFootprint_CorvaneCode},
};

// The owner frees the control; the parent decides where it is drawn.
template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, const char* Name, int L, int Top, int W, int H) {
  auto* c = new T(Owner);
  c->SetName(Name);
  c->SetParent(Parent);
  c->SetBounds(L, Top, W, H);
  return c;
}

// Keeps the trailing separator and accepts / or \. "/data/a.csv" gives "/data/", and a bare
// "a.csv" gives "".
std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

// Only the last path part is searched, so dots in folder names are ignored. "/x/v1.2/data.csv"
// gives ".CSV", and a name without a dot gives "".
std::string UpperExtension(const std::string& Path) {
  const std::string name = Path.substr(Path.find_last_of("/\\") == std::string::npos ? 0 : Path.find_last_of("/\\") + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : UpperCaseAscii(name.substr(dot));
}

// S with the middle cut out for "..." to fit Width, whole characters only; its start and end stay.
std::string ElideMiddle(const std::string& S, const std::function<int(const std::string&)>& Measure, int Width) {
  // Text that already fits is returned unchanged.
  if (Measure(S) <= Width) return S;
  std::vector<size_t> at;  // where each character begins, and the end
  // Character starts are the bytes that are not UTF-8 continuation bytes, so a cut never splits a
  // multibyte character; `at` holds one more entry than there are characters.
  for (size_t i = 0; i <= S.size(); ++i)
    if (i == S.size() || (static_cast<unsigned char>(S[i]) & 0xC0) != 0x80) at.push_back(i);
  const size_t count = at.size() - 1;
  auto keep = [&](size_t n) {
    // Kept characters are split with the odd one at the front: n = 5 keeps 3 and 2, so "abcdefgh"
    // becomes "abc...gh".
    const size_t back = n / 2, front = n - back;
    return S.substr(0, at[front]) + "..." + S.substr(at[count - back]);
  };
  // Binary search for the largest count that fits; mid rounds up so that lo = mid always advances.
  // If not even "..." fits, lo stays 0 and "..." is returned anyway.
  size_t lo = 0, hi = count;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (Measure(keep(mid)) <= Width) lo = mid;
    else hi = mid - 1;
  }
  return keep(lo);
}

// A path to fit Width: its leading folders give way first, then the middle of what is left.
std::string FitPath(const std::string& Path, const std::function<int(const std::string&)>& Measure, int Width) {
  // ElideMiddle only cuts when dropping folders was not enough; when the shortened text fits, it
  // passes unchanged.
  return ElideMiddle(ShortenPathToWidth(Path, Measure, Width), Measure, Width);
}

// A caption set after the dialog was fitted: translated as the loaded ones, and given the room
// its translation needs (a wider "Start" moves the progress bars' right ends aside).
void SetRunTimeCaption(TControl& Control, const std::string& Caption) {
  ui::SetTranslatedCaption(Control, Caption);
  ui::FitCaptionToText(Control);
}

// Scripted runs pick an item of a split button's drop-down menu by its caption.
TScriptAnswer PickMenuItem(TControl& Control, const std::string& Item, std::string& Error) {
  // Any control other than a split button with a drop-down menu answers saNotMine.
  auto* button = dynamic_cast<TXPSplitButton*>(&Control);
  if (!button || !button->DropDownMenu()) return TScriptAnswer::saNotMine;
  TMenuItem& items = button->DropDownMenu()->Items();
  for (int i = 0; i < items.Count(); ++i) {
    std::string caption = items.Items(i)->Caption;
    // Ampersand accelerator marks are dropped before the exact, case-sensitive comparison, so
    // "&Open" matches "Open". Disabled or hidden items are skipped, and the first match is chosen.
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    if (caption == Item && items.Items(i)->Enabled && items.Items(i)->Visible) {
      button->DropDownMenu()->ChooseItem(items.Items(i));
      return TScriptAnswer::saDone;
    }
  }
  Error = "no menu item " + QuotedStepText(Item) + " in " + Control.Name();
  return TScriptAnswer::saFailed;
}

TScriptAnswer CheckMark(TControl& Control, bool& Checked) {
  if (auto* check = dynamic_cast<TXPCheckControl*>(&Control)) {
    Checked = check->Checked();
    return TScriptAnswer::saDone;
  }
  return TScriptAnswer::saNotMine;
}

void RegisterBatchScriptAccess() {
  // The static initializer runs once per process, so each later dialog skips registration; the
  // address of the static owner identifies this registration.
  static const bool registered = [] {
    static const int owner = 0;
    TScriptControlAccess access;
    access.PickMenuItem = PickMenuItem;
    access.Checked = CheckMark;
    RegisterScriptAccess(&owner, access);
    return true;
  }();
  (void)registered;
}

}  // namespace

// Registration comes before the controls exist, and FormCreate runs only after loading ends, so it
// sees the restored size when fitting columns and loading settings.
TForm_PatternsmithBatch::TForm_PatternsmithBatch(TComponent* AOwner) : TServerDialog(AOwner) {
  RegisterBatchScriptAccess();
  BeginFormLoading();
  BuildForm();
  // Ending the loading restores the size and position the dialog was last closed with.
  EndFormLoading();
  FormCreate();
}

// FormDestroy's guard makes it harmless to call more than once.
TForm_PatternsmithBatch::~TForm_PatternsmithBatch() { FormDestroy(); }

void TForm_PatternsmithBatch::BuildForm() {
  SetName("Form_PatternsmithBatch");
  SetCaption(FormCaption);
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetClientSize(642, 626);
  // It can't be made smaller than its designed client area, whatever the frame's width.
  TSizeConstraints Min;
  Min.MinWidth = Width();
  Min.MinHeight = Height();
  SetConstraints(Min);

  ImageList_FileType = new TImageList(this, 16, 16);
  ImageList_FileType->SetName("ImageList_FileType");
  // The strip is used only if it loads at the list's height of 16, and fuchsia pixels become
  // transparent. Image 0 marks .XLS files and image 1 marks .CSV files in AddFile.
  if (std::unique_ptr<TBitmap> b{LoadBitmapResource("PATTERNSMITH_BATCH_FILETYPES")}; b && b->Height() == 16)
    ImageList_FileType->AddMasked(*b, clFuchsia);
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
  OpenDialog->Options = ofHideReadOnly | ofAllowMultiSelect | ofPathMustExist | ofFileMustExist | ofEnableSizing;
  PopupMenu_OpenTemplate = new TPopupMenu(this);
  PopupMenu_OpenTemplate->SetName("PopupMenu_OpenTemplate");
  PopupMenu_HelpOn = new TPopupMenu(this);
  PopupMenu_HelpOn->SetName("PopupMenu_HelpOn");

  Panel_Bottom = new TXPExtPanel(this);
  Panel_Bottom->SetName("Panel_Bottom");
  Panel_Bottom->SetParent(this);
  Panel_Bottom->SetAlign(TAlign::alBottom);
  Panel_Bottom->SetBounds(0, 585, 642, 41);
  Panel_Bottom->SetKind(TXPExtPanelKind::epkGradient);
  Panel_Bottom->SetBeginColor(cl3DDkShadow);
  Panel_Bottom->SetEndColor(clBtnFace);
  Panel_Bottom->SetGradientStyle(TGradientPanelStyle::gsTopShadow);
  // Cancel lets Escape press Close, and its modal result ends the dialog.
  Button_Close = Place<TXPBitBtn>(this, Panel_Bottom, "Button_Close", 559, 8, 75, 25);
  Button_Close->SetAnchors(akRight | akTop);
  Button_Close->SetCaption("Close");
  Button_Close->Cancel = true;
  Button_Close->ModalResult = mrCancel;
  Button_Close->OnClick = [this](TObject* S) { Button_CloseClick(S); };

  Panel_Main = new TXPExtPanel(this);
  Panel_Main->SetName("Panel_Main");
  Panel_Main->SetParent(this);
  Panel_Main->SetAlign(TAlign::alClient);
  // Sized now, while alignment waits for the end of loading, so the anchors keep the designed
  // distances.
  Panel_Main->SetBounds(0, 0, 642, 585);

  // LR stretches a control with the width, and Below pins it to the bottom-left so that it follows
  // the bottom edge on resize.
  const TAnchors LR = akLeft | akRight | akTop;
  const TAnchors Below = akLeft | akBottom;
  Label_PackageFileName = Place<TLabel>(this, Panel_Main, "Label_PackageFileName", 8, 8, 626, 124);
  Label_PackageFileName->WordWrap = true;
  Label_PackageFileName->SetAnchors(LR);
  Label_PackageFileName->SetCaption(InstructionText);

  TreeList_PackageDataFiles = Place<TdxTreeList>(this, Panel_Main, "TreeList_PackageDataFiles", 8, 136, 626, 188);
  TreeList_PackageDataFiles->SetAnchors(akLeft | akRight | akTop | akBottom);
  TreeList_PackageDataFiles->Options = aoColumnSizing | aoMultiSelect | aoRowSelect;
  TreeList_PackageDataFiles->OptionsEx |= aoAutoSearch;
  TreeList_PackageDataFiles->ShowRoot = TreeList_PackageDataFiles->ShowLines = TreeList_PackageDataFiles->ShowButtons = false;
  TreeList_PackageDataFiles->HideSelection = false;
  TreeList_PackageDataFiles->Images = ImageList_FileType;
  Column_PackageType = TreeList_PackageDataFiles->CreateColumn();
  Column_PackageType->Name = "Column_PackageType";
  Column_PackageType->SetCaption("Package Type");
  Column_PackageType->SetWidth(80);
  Column_PackageType->ReadOnly = true;
  Column_FileName = TreeList_PackageDataFiles->CreateColumn();
  Column_FileName->Name = "Column_FileName";
  Column_FileName->SetCaption("File Name");
  Column_FileName->SetWidth(466);
  Column_FileName->ReadOnly = true;
  // Only the colours change: the background through Color and the text through the font; the cell
  // text and alignment are left as they are.
  TreeList_PackageDataFiles->OnCustomDrawCell = [](TObject*, TCanvas&, TRect, TdxTreeListNode*, TdxTreeListColumn*,
                                                   bool Selected, bool, std::string&, TColor& Color, TFont& Font,
                                                   TAlignment&, bool&) {
    TColor text = clBlack;
    CellColours(Selected, Color, text);
    Font.SetColor(text);
  };
  // The column width bounds the shortened file names, so they are rebuilt when it changes.
  TreeList_PackageDataFiles->OnChangedColumnsWidth = [this](TObject*) { RefreshFileNames(); };

  Button_OpenTemplate = Place<TXPSplitButton>(this, Panel_Main, "Button_OpenTemplate", 8, 332, 120, 25);
  Button_OpenTemplate->SetAnchors(Below);
  Button_OpenTemplate->SetCaption("Open Template...");
  Button_OpenTemplate->SetDropDownMenu(PopupMenu_OpenTemplate);
  Button_OpenTemplate->OnClick = [this](TObject* S) { Button_OpenTemplateClick(S); };
  Button_HelpOn = Place<TXPSplitButton>(this, Panel_Main, "Button_HelpOn", 134, 332, 120, 25);
  Button_HelpOn->SetAnchors(Below);
  Button_HelpOn->SetCaption("Help On...");
  Button_HelpOn->SetDropDownMenu(PopupMenu_HelpOn);
  Button_HelpOn->OnClick = [this](TObject* S) { Button_HelpOnClick(S); };
  Button_AddFiles = Place<TXPBitBtn>(this, Panel_Main, "Button_AddFiles", 464, 332, 82, 25);
  Button_AddFiles->SetAnchors(akRight | akBottom);
  Button_AddFiles->SetCaption("Add Files");
  Button_AddFiles->OnClick = [this](TObject* S) { btnBrowseClick(S); };
  Button_RemoveFiles = Place<TXPBitBtn>(this, Panel_Main, "Button_RemoveFiles", 552, 332, 82, 25);
  Button_RemoveFiles->SetAnchors(akRight | akBottom);
  Button_RemoveFiles->SetCaption("Remove Files");
  Button_RemoveFiles->OnClick = [this](TObject* S) { Button_RemoveFilesClick(S); };

  Label_OutputFolder = Place<TLabel>(this, Panel_Main, "Label_OutputFolder", 8, 366, 200, 13);
  Label_OutputFolder->SetAnchors(Below);
  Label_OutputFolder->SetCaption("Output Folder");
  DirectoryEdit_OutputFolder = Place<TXPDirectoryEdit>(this, Panel_Main, "DirectoryEdit_OutputFolder", 8, 382, 626, 21);
  DirectoryEdit_OutputFolder->SetAnchors(akLeft | akRight | akBottom);
  DirectoryEdit_OutputFolder->OnChange = [this](TObject* S) { DirectoryEdit_OutputFolderChange(S); };

  RadioButton_GenerateFootprintsInCurrentPcbLib =
      Place<TXPRadioButton>(this, Panel_Main, "RadioButton_GenerateFootprintsInCurrentPcbLib", 8, 412, 626, 30);
  RadioButton_GenerateFootprintsInCurrentPcbLib->SetAnchors(akLeft | akRight | akBottom);
  RadioButton_GenerateFootprintsInCurrentPcbLib->SetWordWrap(true);
  RadioButton_GenerateFootprintsInCurrentPcbLib->SetCaption("Generate all footprints in current PcbLib file");
  RadioButton_PcbLibPerInputFile = Place<TXPRadioButton>(this, Panel_Main, "RadioButton_PcbLibPerInputFile", 8, 444, 626, 17);
  RadioButton_PcbLibPerInputFile->SetAnchors(Below);
  RadioButton_PcbLibPerInputFile->SetChecked(true);
  RadioButton_PcbLibPerPackage = Place<TXPRadioButton>(this, Panel_Main, "RadioButton_PcbLibPerPackage", 8, 464, 626, 17);
  RadioButton_PcbLibPerPackage->SetAnchors(Below);
  // All three buttons share one handler, which looks at every button's state rather than at the
  // sender.
  for (TXPRadioButton* r : {RadioButton_GenerateFootprintsInCurrentPcbLib, RadioButton_PcbLibPerInputFile,
                            RadioButton_PcbLibPerPackage})
    r->OnClick = [this](TObject* S) { RadioButton_PcbLibPerInputFileClick(S); };

  CheckBox_ReportEnabled = Place<TXPCheckBox>(this, Panel_Main, "CheckBox_ReportEnabled", 8, 484, 300, 17);
  CheckBox_ReportEnabled->SetAnchors(Below);
  CheckBox_ReportEnabled->SetCaption("Generate report on completion");
  CheckBox_ReportEnabled->SetChecked(true);
  CheckBox_ReportEnabled->OnClick = [this](TObject* S) { CheckBox_ReportEnabledClick(S); };
  CheckBox_OpenReport = Place<TXPCheckBox>(this, Panel_Main, "CheckBox_OpenReport", 28, 502, 280, 17);
  CheckBox_OpenReport->SetAnchors(Below);
  CheckBox_OpenReport->SetCaption("Open generated report");
  CheckBox_OpenReport->SetChecked(true);
  CheckBox_OpenGeneratedPcbLibs = Place<TXPCheckBox>(this, Panel_Main, "CheckBox_OpenGeneratedPcbLibs", 8, 520, 300, 17);
  CheckBox_OpenGeneratedPcbLibs->SetAnchors(Below);
  CheckBox_OpenGeneratedPcbLibs->SetCaption("Open generated PcbLib files on completion");
  CheckBox_OpenGeneratedPcbLibs->OnClick = [this](TObject* S) { CheckBox_OpenGeneratedPcbLibsClick(S); };

  Button_StartStop = Place<TXPBitBtn>(this, Panel_Main, "Button_StartStop", 559, 552, 75, 25);
  Button_StartStop->SetAnchors(akRight | akBottom);
  Button_StartStop->SetCaption("Start");
  Button_StartStop->SetDefault(true);
  Button_StartStop->OnClick = [this](TObject* S) { Button_StartStopClick(S); };
  ProgressBar_OverallProgress = Place<TXPProgressBar>(this, Panel_Main, "ProgressBar_OverallProgress", 8, 556, 540, 16);
  ProgressBar_OverallProgress->SetAnchors(akLeft | akRight | akBottom);
  ProgressBar_OverallProgress->SetVisible(false);
  ProgressBar_FileProgress = Place<TXPProgressBar>(this, Panel_Main, "ProgressBar_FileProgress", 8, 560, 540, 16);
  ProgressBar_FileProgress->SetAnchors(akLeft | akRight | akBottom);
  Label1 = Place<TLabel>(this, Panel_Main, "Label1", 8, 542, 60, 13);
  Label1->SetAnchors(Below);
  Label1->SetCaption("Processing");
  Label_CurrentFile = Place<TLabel>(this, Panel_Main, "Label_CurrentFile", 72, 542, 476, 13);
  Label_CurrentFile->SetAnchors(akLeft | akRight | akBottom);
  Label_CurrentFile->SetCaption("");
  Label_CurrentFile->ShowAccelChar = false;  // a path's "&" is a character

  OnResize = [this](TObject*) { RefreshFileNames(); };
}

void TForm_PatternsmithBatch::FormCreate() {
  // Without a client, no server is started.
  if (IPtr<IClient> Client = GetClient()) {
    int32_t Result = 0;
    OleCheck(Client->StartServer("PCB", &Result), "The PCB server could not be started");
  }
  // Owned by this form and centred on it when shown. It collects messages across one round of
  // added files.
  AddFileMessagesDialog = new TForm_AddFileMessages(this);
  AddFileMessagesDialog->CentreOn = this;
  Running = false;
  ReportEnabled = true;
  OpenGeneratedLibraries = false;
  HasCurrentLibrary = false;
  CurrentLibrary.clear();
  OutputFolder.clear();
  TemplatesFolder = GetTemplatesFolder();
  HelpFolder = GetHelpFolder();
  // Mode 1 gives the default captions; RunBatchDialog sets the real mode after construction.
  SetFootprintMode(1);
  for (int i = 0; i < TemplateCount; ++i) {
    auto* item = new TMenuItem(PopupMenu_OpenTemplate);
    item->Caption = TemplateInformationTable[i].Caption;
    // The Tag carries the table index to the click handler.
    item->Tag = i;
    item->OnClick = [this](TObject* S) { TemplateMenuItemClick(S); };
    PopupMenu_OpenTemplate->Items().Add(item);
  }
  for (int i = 0; i < HelpPageCount; ++i) {
    auto* item = new TMenuItem(PopupMenu_HelpOn);
    item->Caption = HelpInformationTable[i].Caption;
    item->Tag = i;
    item->OnClick = [this](TObject* S) { HelpMenuItemClick(S); };
    PopupMenu_HelpOn->Items().Add(item);
  }
  FitPackageTypeColumn();  // its caption shows whole from the start
  UpdateControls();
  // Last, so that stored settings and the focused library override the construction defaults.
  // UpdateControls has just run while HasCurrentLibrary was still false.
  LoadSettings();
}

void TForm_PatternsmithBatch::FormDestroy() {
  // Set before the work so that a second call, from the destructor after an earlier one, does
  // nothing.
  if (FDestroyed) return;
  FDestroyed = true;
  // Deletes each node's path object and nulls the pointer; the nodes themselves stay.
  FreeNodeData();
  SaveSettings();
  DragAcceptFiles(this, false);
}

void TForm_PatternsmithBatch::FreeNodeData() {
  for (int i = 0; i < TreeList_PackageDataFiles->Count(); ++i) {
    TdxTreeListNode* node = TreeList_PackageDataFiles->Items(i);
    delete static_cast<TNodeFileName*>(node->Data);
    node->Data = nullptr;
  }
}

// The mode is stored even out of range, but captions change only for 0–2, and GetNamingMethod
// falls back for other values.
void TForm_PatternsmithBatch::SetFootprintMode(int Mode) {
  FootprintMode = Mode;
  if (Mode < 0 || Mode > 2) return;
  SetRunTimeCaption(*RadioButton_PcbLibPerInputFile, kModeCaptions[Mode][0]);
  SetRunTimeCaption(*RadioButton_PcbLibPerPackage, kModeCaptions[Mode][1]);
}

TNamingMethod TForm_PatternsmithBatch::GetNamingMethod() const {
  // An out-of-range mode, or no checked button, gives the input-file naming.
  if (FootprintMode < 0 || FootprintMode > 2) return eNamingMethod_InputFile_FootprintName;
  if (RadioButton_GenerateFootprintsInCurrentPcbLib->Checked()) return kModeMethods[FootprintMode][0];
  if (RadioButton_PcbLibPerInputFile->Checked()) return kModeMethods[FootprintMode][1];
  if (RadioButton_PcbLibPerPackage->Checked()) return kModeMethods[FootprintMode][2];
  return eNamingMethod_InputFile_FootprintName;
}

void TForm_PatternsmithBatch::LoadSettings() {
  std::string path;
  // Whether a library is focused decides if the first button can be used at all; its caption then
  // names that library.
  HasCurrentLibrary = GetFocusedPcbLibPath(path);
  CurrentLibrary = HasCurrentLibrary ? path : std::string();
  TXPRadioButton* current = RadioButton_GenerateFootprintsInCurrentPcbLib;
  current->SetEnabled(HasCurrentLibrary);
  if (HasCurrentLibrary) {
    current->SetChecked(true);
    current->SetCaption("Generate all footprints in " + CurrentLibrary);
  }
  TOptionsSectionReader Reader(SettingsSection);
  DirectoryEdit_OutputFolder->SetText(Reader.ReadString("DirectoryEdit_OutputFolder", ""));
  // A stored True can't check the current-PcbLib button while no library is focused: that run
  // would build nothing.
  const struct {
    TXPRadioButton* Button;
    const char* Key;
    bool Default;
  } buttons[] = {
      {current, "RadioButton_GenerateFootprintsInCurrentPcbLib", HasCurrentLibrary},
      {RadioButton_PcbLibPerInputFile, "RadioButton_PcbLibPerInputFile", !HasCurrentLibrary},
      {RadioButton_PcbLibPerPackage, "RadioButton_PcbLibPerPackage", false},
  };
  // A stored false unchecks, while a stored true checks only enabled buttons. Checking a radio
  // button clears the others in its group, so when several stored values are true, the last
  // enabled one stays checked.
  for (const auto& b : buttons) {
    const bool stored = Reader.ReadBoolean(b.Key, b.Default);
    if (!stored) b.Button->SetChecked(false);
    else if (b.Button->Enabled()) b.Button->SetChecked(true);
  }
  // When every button ended unchecked, for instance because all stored values were false,
  // per-input-file is checked.
  if (!current->Checked() && !RadioButton_PcbLibPerInputFile->Checked() && !RadioButton_PcbLibPerPackage->Checked())
    RadioButton_PcbLibPerInputFile->SetChecked(true);
  CheckBox_ReportEnabled->SetChecked(Reader.ReadBoolean("CheckBox_ReportEnabled", true));
  // With reports off, the open-report box is hidden and its stored value is not read.
  if (CheckBox_ReportEnabled->Checked())
    CheckBox_OpenReport->SetChecked(Reader.ReadBoolean("CheckBox_OpenReport", true));
  else
    CheckBox_OpenReport->SetVisible(false);
  // The default follows per-input-file, the only mode in which libraries can be opened; the
  // current-library mode then forces it off.
  CheckBox_OpenGeneratedPcbLibs->SetChecked(
      Reader.ReadBoolean("CheckBox_OpenGeneratedPcbLibs", RadioButton_PcbLibPerInputFile->Checked()));
  if (current->Checked()) {
    CheckBox_OpenGeneratedPcbLibs->SetChecked(false);
    CheckBox_OpenGeneratedPcbLibs->SetEnabled(false);
  } else {
    CheckBox_OpenGeneratedPcbLibs->SetEnabled(RadioButton_PcbLibPerInputFile->Checked());
  }
  // The mirror fields are copied from the boxes, because setting Checked here does not run the
  // click handlers.
  ReportEnabled = CheckBox_ReportEnabled->Checked();
  OpenGeneratedLibraries = CheckBox_OpenGeneratedPcbLibs->Checked();
}

void TForm_PatternsmithBatch::SaveSettings() {
  TOptionsSectionWriter Writer(SettingsSection);
  // With no store available, nothing is written and the previous values remain.
  if (!Writer.HasStore()) return;
  Writer.WriteString("DirectoryEdit_OutputFolder", DirectoryEdit_OutputFolder->GetText());
  Writer.WriteBoolean("RadioButton_GenerateFootprintsInCurrentPcbLib",
                      RadioButton_GenerateFootprintsInCurrentPcbLib->Checked());
  Writer.WriteBoolean("RadioButton_PcbLibPerInputFile", RadioButton_PcbLibPerInputFile->Checked());
  Writer.WriteBoolean("RadioButton_PcbLibPerPackage", RadioButton_PcbLibPerPackage->Checked());
  Writer.WriteBoolean("CheckBox_ReportEnabled", CheckBox_ReportEnabled->Checked());
  Writer.WriteBoolean("CheckBox_OpenReport", CheckBox_OpenReport->Checked());
  Writer.WriteBoolean("CheckBox_OpenGeneratedPcbLibs", CheckBox_OpenGeneratedPcbLibs->Checked());
}

void TForm_PatternsmithBatch::UpdateControls() {
  // Start/Stop is left out of this list so that it stays usable while running; it is enabled
  // whenever there are files.
  const bool idle = !Running;
  for (TControl* c : std::initializer_list<TControl*>{
           Button_AddFiles, DirectoryEdit_OutputFolder, Label_OutputFolder, RadioButton_PcbLibPerInputFile,
           RadioButton_PcbLibPerPackage, CheckBox_ReportEnabled, CheckBox_OpenReport, Button_OpenTemplate,
           Button_HelpOn})
    c->SetEnabled(idle);
  // The current-PcbLib button stays off without a focused library.
  RadioButton_GenerateFootprintsInCurrentPcbLib->SetEnabled(idle && HasCurrentLibrary);
  Button_RemoveFiles->SetEnabled(idle && !Files.empty());
  CheckBox_OpenGeneratedPcbLibs->SetEnabled(idle && RadioButton_PcbLibPerInputFile->Checked());
  Button_StartStop->SetEnabled(!Files.empty());
  // Dropped files are accepted only while idle.
  DragAcceptFiles(this, idle);
}

std::string TForm_PatternsmithBatch::ShortenToWidth(const std::string& Path, int Width) {
  // Measured on an off-screen canvas with the list's font, so widths match what the cells draw.
  TBitmap measure;
  TCanvas& canvas = measure.Canvas();
  canvas.Font().Assign(&TreeList_PackageDataFiles->Font());
  return ShortenPathToWidth(Path, [&canvas](const std::string& s) { return canvas.TextWidth(s); }, Width);
}

bool TForm_PatternsmithBatch::ReadFilePackageType(const std::string& FileName, std::string& PackageType) {
  bool ok = false;
  // The reader is chosen by upper-case extension. A file is accepted only when its type was read
  // and a generator controller exists for that type.
  if (auto Reader = CreatePackageListFile(Messages, UpperExtension(FileName)))
    if (Reader->ReadPackageType(Messages, FileName, PackageType))
      ok = static_cast<bool>(CreateGeneratorController(Messages, PackageType));
  // On failure, each collected message is listed against the file; AddFile emptied Messages before
  // the call, so only this file's messages appear.
  if (!ok)
    for (int32_t i = 0; i < Messages.Count(); ++i) AddFileMessagesDialog->AddMessage(FileName, Messages.GetItem(i)->Text);
  return ok;
}

bool TForm_PatternsmithBatch::AddFile(const std::string& FileName) {
  Messages.Clear();
  // The duplicate test ignores case, so "A.CSV" and "a.csv" count as the same file.
  for (const auto& f : Files)
    if (SameTextNoCase(f, FileName)) {
      AddFileMessagesDialog->AddMessage(FileName, "Fatal Error: This file has already been added");
      return false;
    }
  std::string type;
  if (!ReadFilePackageType(FileName, type)) return false;
  // The first accepted file fills an empty output folder: "/data/x.csv" gives "/data/Output/".
  if (Files.empty() && DirectoryEdit_OutputFolder->GetText().empty())
    DirectoryEdit_OutputFolder->SetText(FolderOf(FileName) + "Output/");
  Files.push_back(FileName);
  TdxTreeListNode* node = TreeList_PackageDataFiles->Add();
  node->SetStrings(0, type);
  node->SetStrings(1, ShortenToWidth(FileName, Column_FileName->Width()));
  // The node owns this object, which is freed in RemoveSelectedFiles or FreeNodeData.
  node->Data = new TNodeFileName{FileName};
  const std::string ext = UpperExtension(FileName);
  // An extension other than .XLS or .CSV gets no image (-1).
  node->ImageIndex = ext == ".XLS" ? 0 : ext == ".CSV" ? 1 : -1;
  FitPackageTypeColumn();
  UpdateControls();
  return true;
}

void TForm_PatternsmithBatch::FitPackageTypeColumn() {
  TBitmap measure;
  TCanvas& canvas = measure.Canvas();
  canvas.Font().Assign(&TreeList_PackageDataFiles->Font());
  // What a type cell draws: the file image with its gap, the text, the cell's margins.
  const int image = ImageList_FileType->Count() > 0 ? ImageList_FileType->Width() + 4 : 0;
  // Room needed: the header caption plus 8, or for each row the image with its 4-pixel gap, the
  // type text and 6. With 16-pixel images and text 30 wide, a row needs 56.
  int needed = canvas.TextWidth(Column_PackageType->Caption()) + 8;
  for (int i = 0; i < TreeList_PackageDataFiles->Count(); ++i)
    needed = std::max(needed, image + canvas.TextWidth(TreeList_PackageDataFiles->Items(i)->Strings(0)) + 6);
  // The column only ever grows here; a narrower need leaves it as it is.
  const int grow = needed - Column_PackageType->Width();
  if (grow <= 0) return;
  // The file names give up the room that the list does not have to spare.
  const int spare = TreeList_PackageDataFiles->ClientWidth() - Column_PackageType->Width() - Column_FileName->Width() -
                    ScrollBarRoom;
  // Spare is the list's unused width after both columns and the scroll bar room.
  Column_PackageType->SetWidth(needed);
  // Only the growth beyond the spare room comes out of the file column, never below its MinWidth.
  // With grow 20 and spare 5, the file column loses 15.
  if (grow > spare) Column_FileName->SetWidth(std::max(Column_FileName->MinWidth, Column_FileName->Width() - (grow - spare)));
  RefreshFileNames();
}

void TForm_PatternsmithBatch::ShowAddFileMessages() {
  // Modal, and only when a message was added.
  if (AddFileMessagesDialog->Count() > 0) AddFileMessagesDialog->ShowModal();
}

void TForm_PatternsmithBatch::btnBrowseClick(TObject*) {
  OpenDialog->Title = "IPC Patternsmith - Open Package Data Files";
  OpenDialog->Filter = "Package Data Files (*.csv;*.xls)|*.CSV;*.XLS";
  if (!OpenDialog->Execute()) return;
  // Cleared per round, so the dialog shows only the problems from this selection.
  AddFileMessagesDialog->Clear();
  for (int i = 0; i < OpenDialog->Files().Count(); ++i) AddFile(OpenDialog->Files()[i]);
  ShowAddFileMessages();
}

void TForm_PatternsmithBatch::DropFiles(const std::vector<std::string>& Names) {
  // Drops during a run are ignored.
  if (Running) return;
  AddFileMessagesDialog->Clear();
  // Every path whole, whatever its length; the last first.
  TreeList_PackageDataFiles->BeginUpdate();
  // The update bracket makes the list redraw once for the whole drop instead of once per file.
  for (auto it = Names.rbegin(); it != Names.rend(); ++it) AddFile(*it);
  TreeList_PackageDataFiles->EndUpdate();
  ShowAddFileMessages();
}

void TForm_PatternsmithBatch::WndProc(TMessage& Message) {
  if (Message.Msg == WM_DROPFILES) {
    if (const auto* drop = reinterpret_cast<const TDropFiles*>(Message.WParam)) {
      const std::vector<std::string> names = drop->Files;  // the list is the sender's
      DropFiles(names);
    }
    // A result of 0 marks the message handled; it is not passed on to the base WndProc.
    Message.Result = 0;
    return;
  }
  TServerDialog::WndProc(Message);
}

void TForm_PatternsmithBatch::RemoveSelectedFiles() {
  // The selection is collected first because deleting nodes shifts the indices; deletion then runs
  // from the last node back.
  std::vector<TdxTreeListNode*> selected;
  for (int i = 0; i < TreeList_PackageDataFiles->Count(); ++i)
    if (TreeList_PackageDataFiles->Items(i)->Selected()) selected.push_back(TreeList_PackageDataFiles->Items(i));
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    auto* data = static_cast<TNodeFileName*>((*it)->Data);
    if (data) {
      // Files holds no duplicates, so at most one entry matches each node's path.
      auto f = std::find(Files.begin(), Files.end(), data->FileName);
      if (f != Files.end()) Files.erase(f);
    }
    delete data;
    (*it)->Data = nullptr;
    TreeList_PackageDataFiles->DeleteNode(*it);
  }
  UpdateControls();
}

void TForm_PatternsmithBatch::RefreshFileNames() {
  // Resize and column events can fire before these exist, so the method returns early then.
  if (!TreeList_PackageDataFiles || !Column_FileName) return;
  for (int i = 0; i < TreeList_PackageDataFiles->Count(); ++i) {
    TdxTreeListNode* node = TreeList_PackageDataFiles->Items(i);
    if (auto* data = static_cast<TNodeFileName*>(node->Data))
      node->SetStrings(1, ShortenToWidth(data->FileName, Column_FileName->Width()));
  }
}

void TForm_PatternsmithBatch::CellColours(bool Selected, TColor& Background, TColor& TextColor) {
  // A fixed colour marks selected rows with white text; all other rows are white with black text.
  Background = Selected ? static_cast<TColor>(0x6A240A) : clWhite;
  TextColor = Selected ? clWhite : clBlack;
}

void TForm_PatternsmithBatch::Repaints() {
  // ProcessMessages keeps the dialog responsive during the run, so a click on Stop is handled
  // between progress updates.
  Update();
  if (OnProgressShown) OnProgressShown();
  Application().ProcessMessages();
}

void TForm_PatternsmithBatch::SetCurrentFile(const std::string& Path) {
  TBitmap measure;
  TCanvas& canvas = measure.Canvas();
  canvas.Font().Assign(&Label_CurrentFile->Font());
  // The label's own font and width decide how much of the path is shown.
  Label_CurrentFile->SetCaption(
      FitPath(Path, [&canvas](const std::string& s) { return canvas.TextWidth(s); }, Label_CurrentFile->Width()));
  Repaints();
}

void TForm_PatternsmithBatch::SetOverallProgress(int32_t Value) {
  ProgressBar_OverallProgress->SetPosition(Value);
  Repaints();
}

void TForm_PatternsmithBatch::SetFileProgress(int32_t Value) {
  ProgressBar_FileProgress->SetPosition(Value);
  Repaints();
}

void TForm_PatternsmithBatch::Button_StartStopClick(TObject*) {
  // The Tag toggles between 0 and 1, and 1 means a run is being started.
  Button_StartStop->Tag = Button_StartStop->Tag == 1 ? 0 : 1;
  Running = Button_StartStop->Tag == 1;
  if (Running) {
    SetRunTimeCaption(*Button_StartStop, "Stop");
    // An empty output folder falls back to an Output folder beside the first file.
    if (OutputFolder.empty() && !Files.empty()) OutputFolder = FolderOf(Files.front()) + "Output/";
    UpdateControls();
    TBatchOptions Options;
    Options.Files = Files;
    Options.OutputFolder = OutputFolder;
    Options.ReportEnabled = ReportEnabled;
    Options.OpenGeneratedLibraries = OpenGeneratedLibraries;
    Options.ConfirmDeletion = true;
    // The callbacks capture this, which is valid because RunBatch returns before the handler does.
    Options.AbortQuery = [this] { return IsRunning(); };
    Options.CurrentFile = [this](const std::string& S) { SetCurrentFile(S); };
    Options.OverallProgress = [this](int32_t V) { SetOverallProgress(V); };
    Options.FileProgress = [this](int32_t V) { SetFileProgress(V); };
    Options.NamingMethod = GetNamingMethod();
    Options.OpenReport = CheckBox_OpenReport->Checked();
    // Whatever the run does, the dialog leaves the running state; a failure is handed on by the
    // command once the dialog is gone.
    try {
      // Set only when RunBatch returns normally; an exception leaves BatchRan false.
      LastResult = RunBatch(Options);
      BatchRan = true;
    } catch (...) {
      // Held for RunBatchDialog to rethrow once the form is destroyed.
      RunError = std::current_exception();
    }
    Running = false;
    Button_StartStop->Tag = 0;
    SetRunTimeCaption(*Button_StartStop, "Start");
    UpdateControls();
    // The dialog goes after a run: what the run did is told first, in the status line and, at
    // a desktop, in a message the user closes.
    if (BatchRan) {
      // The summary replaces the progress display in the status line.
      ShowRunSummary();
      // Only a desktop has a person to read it; tests and scripts read the status line.
      if (std::string(Application().Backend().Name()) == "sdl2") ShowInformationDialog(RunSummary(), MessageCaption);
    }
  } else {
    // Reached by a second click, which can arrive during a run through ProcessMessages: the
    // caption returns to Start and Running becomes false.
    SetRunTimeCaption(*Button_StartStop, "Start");
    Running = false;
    UpdateControls();
  }
  // Both branches end the modal loop with mrOk once the handler returns.
  SetModalResult(mrOk);
}

std::string TForm_PatternsmithBatch::RunSummary() const {
  const TBatchResult& R = LastResult;
  // The counts end with "report ", followed by the report path or "none".
  return RunSummaryCounts() + (R.ReportFile.empty() ? std::string("none") : R.ReportFile);
}

std::string TForm_PatternsmithBatch::RunSummaryCounts() const {
  const TBatchResult& R = LastResult;
  // Example: "Batch: 3 files, 12 footprints written into 2 libraries, 0 fatal errors, 1 errors, 4
  // warnings, report ".
  return "Batch: " + std::to_string(Files.size()) + " files, " + std::to_string(R.Footprints) +
         " footprints written into " + std::to_string(R.Libraries.size()) + " libraries, " +
         std::to_string(R.FatalErrors) + " fatal errors, " + std::to_string(R.Errors) + " errors, " +
         std::to_string(R.Warnings) + " warnings, report ";
}

std::string TForm_PatternsmithBatch::SummaryToWidth(int Width, int Lines) {
  TBitmap measure;
  TCanvas& canvas = measure.Canvas();
  canvas.Font().Assign(&Label_CurrentFile->Font());
  const auto Measure = [&canvas](const std::string& s) { return canvas.TextWidth(s); };
  // What a line break never parts: a word, and a count with the word after it.
  std::vector<std::string> pieces;
  const std::string counts = RunSummaryCounts();
  // Splits at spaces and skips empty words. A word after an all-digit piece joins it, so "3" and
  // "files," become "3 files,".
  for (size_t at = 0, end; at < counts.size(); at = end + 1) {
    end = counts.find(' ', at);
    if (end == std::string::npos) end = counts.size();
    if (end == at) continue;
    const std::string word = counts.substr(at, end - at);
    const bool afterCount = !pieces.empty() && pieces.back().find_first_not_of("0123456789") == std::string::npos;
    if (afterCount) pieces.back() += " " + word;
    else pieces.push_back(word);
  }
  const std::string& report = LastResult.ReportFile;
  // The report path is not a piece yet; it is placed after the loop so that it can be shortened.
  if (report.empty()) pieces.push_back("none");
  using TLine = std::vector<std::string>;
  const auto Text = [](const TLine& Line) {
    std::string t;
    for (const auto& p : Line) t += (t.empty() ? "" : " ") + p;
    return t;
  };
  // Fits takes the line by value and tests it with the piece appended, leaving the real line
  // untouched.
  const auto Fits = [&](TLine Line, const std::string& Piece) {
    Line.push_back(Piece);
    return Measure(Text(Line)) <= Width;
  };
  std::vector<TLine> lines(1);
  bool cut = false;
  for (const std::string& p : pieces) {
    // An empty line always takes the piece, even one too wide alone, so that no line stays empty.
    if (lines.back().empty() || Fits(lines.back(), p)) {
      lines.back().push_back(p);
    } else if (static_cast<int>(lines.size()) < Lines) {
      // A new line starts only while fewer than Lines exist; past that the text is cut.
      lines.push_back({p});
    } else {
      cut = true;
      break;
    }
  }
  // The path is one piece: whole where it fits, on a line of its own when one is left, else
  // shortened to the room the last line has, as long as its end (the file's type) stays.
  if (!cut && !report.empty()) {
    // The path's extension must survive any shortening, or the path is not shown.
    const std::string ext = fs::path(report).extension().string();
    const auto KeepsEnd = [&](const std::string& s) {
      return s.size() >= ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0;
    };
    // The path is tried in three places: whole on the current line, shortened on a new line, then
    // shortened into the room left on the last line.
    if (Fits(lines.back(), report)) {
      lines.back().push_back(report);
    } else if (static_cast<int>(lines.size()) < Lines && KeepsEnd(FitPath(report, Measure, Width))) {
      lines.push_back({FitPath(report, Measure, Width)});
    } else {
      // The room left is the width minus the last line's text and one space.
      const std::string fitted = FitPath(report, Measure, Width - Measure(Text(lines.back()) + " "));
      if (KeepsEnd(fitted) && Fits(lines.back(), fitted)) lines.back().push_back(fitted);
      else cut = true;
    }
  }
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = Text(lines[i]);
    // Only the last line of a cut text ends in "...". Trailing commas and colons go first, then
    // whole pieces, until "..." fits or a single piece is left.
    if (cut && i + 1 == lines.size()) {
      // Whole pieces, then "..." where the rest was: a count is never shown in part.
      for (;;) {
        while (!line.empty() && (line.back() == ',' || line.back() == ':')) line.pop_back();
        if (Measure(line + "...") <= Width || lines[i].size() <= 1) break;
        lines[i].pop_back();
        line = Text(lines[i]);
      }
      line += "...";
    }
    // Lines are joined with newlines, which the word-wrapped label shows as separate lines.
    text += (i == 0 ? "" : "\n") + line;
  }
  return text;
}

void TForm_PatternsmithBatch::ShowRunSummary() {
  // The counts take the place of the progress, which has nothing more to tell.
  TBitmap measure;
  measure.Canvas().Font().Assign(&Label_CurrentFile->Font());
  // "Ag" covers both capital height and descender.
  const int lineHeight = measure.Canvas().TextHeight("Ag");
  // The summary spans from Label1's left edge to the file progress bar's right edge.
  const int right = ProgressBar_FileProgress->Left() + ProgressBar_FileProgress->Width();
  Label1->SetVisible(false);
  ProgressBar_OverallProgress->SetVisible(false);
  ProgressBar_FileProgress->SetVisible(false);
  Label_CurrentFile->WordWrap = true;
  // The height is SummaryLines times the line height, so no extra line can show.
  Label_CurrentFile->SetBounds(Label1->Left(), Label_CurrentFile->Top(), right - Label1->Left(),
                               SummaryLines * lineHeight);
  Label_CurrentFile->SetCaption(SummaryToWidth(Label_CurrentFile->Width(), SummaryLines));
  Label_CurrentFile->Hint = RunSummary();  // the whole line, also where the label cuts it
  Label_CurrentFile->SetShowHint(true);
}

void TForm_PatternsmithBatch::Button_CloseClick(TObject*) {
  // Close ends the dialog with mrCancel; BatchRan and LastResult keep whatever a run left.
  Running = false;
  SetModalResult(mrCancel);
}

void TForm_PatternsmithBatch::DirectoryEdit_OutputFolderChange(TObject*) {
  // The field follows every edit, so Start uses the text as typed.
  OutputFolder = DirectoryEdit_OutputFolder->GetText();
}

void TForm_PatternsmithBatch::CheckBox_ReportEnabledClick(TObject*) {
  ReportEnabled = CheckBox_ReportEnabled->Checked();
  // Hidden rather than disabled, so its checked value is kept and saved.
  CheckBox_OpenReport->SetVisible(ReportEnabled);
}

void TForm_PatternsmithBatch::CheckBox_OpenGeneratedPcbLibsClick(TObject*) {
  OpenGeneratedLibraries = CheckBox_OpenGeneratedPcbLibs->Checked();
}

void TForm_PatternsmithBatch::RadioButton_PcbLibPerInputFileClick(TObject*) {
  // Only per-input-file mode lets generated libraries be opened; other modes uncheck and disable
  // the box.
  if (RadioButton_GenerateFootprintsInCurrentPcbLib->Checked() || RadioButton_PcbLibPerPackage->Checked()) {
    CheckBox_OpenGeneratedPcbLibs->SetChecked(false);
    CheckBox_OpenGeneratedPcbLibs->SetEnabled(false);
  } else {
    CheckBox_OpenGeneratedPcbLibs->SetEnabled(RadioButton_PcbLibPerInputFile->Checked());
  }
}

void TForm_PatternsmithBatch::Button_OpenTemplateClick(TObject*) {
  // Disabled while the picker is open; the guard's destructor re-enables the button on every exit,
  // exceptions included.
  Button_OpenTemplate->SetEnabled(false);
  struct Enable {
    TXPSplitButton* B;
    ~Enable() { B->SetEnabled(true); }
  } enable{Button_OpenTemplate};
  // Owned by no component, so the unique_ptr alone frees it.
  std::unique_ptr<TOpenTemplateForm> form(new TOpenTemplateForm(nullptr));
  form->CentreOn = this;
  for (const auto& t : TemplateInformationTable) form->AddItem(t.Caption);
  if (form->ShowModal() == mrOk) {
    const int index = form->GetState();
    // The picker is freed before the template opens, so it is gone by then; an index of -1 is
    // dropped by OpenTemplate.
    form.reset();
    OpenTemplate(index);
  }
}

void TForm_PatternsmithBatch::Button_HelpOnClick(TObject*) {
  Button_HelpOn->SetEnabled(false);
  struct Enable {
    TXPSplitButton* B;
    ~Enable() { B->SetEnabled(true); }
  } enable{Button_HelpOn};
  // Owned by this form and also held by the unique_ptr, which frees it when reset.
  std::unique_ptr<THelpOnForm> form(new THelpOnForm(this));
  form->CentreOn = this;
  for (const auto& h : HelpInformationTable) form->AddItem(h.Caption);
  if (form->ShowModal() == mrOk) {
    const int index = form->GetState();
    form.reset();
    OpenHelpOn(index);
  }
}

void TForm_PatternsmithBatch::TemplateMenuItemClick(TObject* Sender) {
  // The Tag was set from the table index in FormCreate.
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) OpenTemplate(static_cast<int>(item->Tag));
}

void TForm_PatternsmithBatch::HelpMenuItemClick(TObject* Sender) {
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) OpenHelpOn(static_cast<int>(item->Tag));
}

void TForm_PatternsmithBatch::OpenTemplate(int Index) {
  // Out-of-range indexes, including -1 for no choice, are ignored.
  if (Index < 0 || Index >= TemplateCount) return;
  const std::string path = TemplatesFolder + TemplateInformationTable[Index].FileName;
  std::error_code ec;
  // The error_code overload reports problems without throwing, and anything other than a regular
  // file gets a message saying what is there.
  if (fs::is_regular_file(path, ec))
    OpenInstallationFile(path);
  else
    ShowInformationDialog(NotAFileText("Template file", path), MessageCaption);
}

void TForm_PatternsmithBatch::OpenHelpOn(int Index) {
  if (Index < 0 || Index >= HelpPageCount) return;
  // Every help entry opens this one file; the index only picks the page.
  const std::string path = HelpFolder + BatchHelpFileName;
  std::error_code ec;
  if (fs::is_regular_file(path, ec))
    OpenInstallationFile(path, HelpInformationTable[Index].Page);
  else
    ShowInformationDialog(NotAFileText("Help pdf file", path), MessageCaption);
}

bool RunBatchDialog(int FootprintMode, TBatchResult& Result, int32_t& FileCount) {
  if (IPtr<IClient> Client = GetClient()) {
    int32_t Started = 0;
    OleCheck(Client->StartServer("PCB", &Started), "The PCB server could not be started");
  }
  std::exception_ptr error;
  bool ran = false;
  {
    // The block scope destroys the form, saving its settings, before any stored error is rethrown.
    std::unique_ptr<TForm_PatternsmithBatch> Form(new TForm_PatternsmithBatch(nullptr));
    Form->SetFootprintMode(FootprintMode);
    Form->ShowModal();
    // Results are copied out while the form still exists. FileCount counts the list at close, even
    // when no run took place.
    error = Form->RunError;
    ran = Form->BatchRan;
    Result = Form->LastResult;
    FileCount = static_cast<int32_t>(Form->Files.size());
  }
  // The return value is true only when RunBatch returned normally.
  if (error) std::rethrow_exception(error);
  return ran;
}
