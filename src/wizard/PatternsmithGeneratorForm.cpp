/*
 * Runs the footprint wizard: a TXPWizard over a page control with four fixed sheets (start, family
 * list, destination, finish), and the selected family generator's own sheets inserted after the
 * list. Construction builds the controls; FormCreate then makes one generator per table entry,
 * lists the families whose pages are all present and refocuses the family used last. Every move
 * between pages passes through XPWizardPageChanging, which lets the generator redirect the move,
 * rebuilds the family sheets on leaving the list and validates the page or the destination, and
 * then through XPWizardPageChanged, which loads the page and refreshes the buttons. Finish repeats
 * those checks and builds into a new, existing or current library, while Cancel, closing and
 * destruction keep the active page's accepted values; FormDestroy frees the generators and stores
 * the family used.
 */
#include "PatternsmithGeneratorForm.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ClientProcs.h"
#include "ExternalForm.h"
#include "FamilyTemplate.h"
#include "FootprintUtilities.h"
#include "FootprintExistsForm.h"
#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPPanels.h"
#include "XPTabs.h"
#include "XPWizard.h"
#include "rt_StrUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "hostapi/Quoting.h"
#include "vcl/SysUtils.h"
#include "vcl/TreeList.h"

using namespace vcl;
using namespace ui;
namespace fs = std::filesystem;

namespace {

// The options section and key of the last family name: FormDestroy writes it and FormCreate reads
// it.
constexpr const char* kConfigurationSection = "Configuration";
constexpr const char* kLastGeneratorUsed = "Last Generator Used";
// Background of the selected row in the family list; its text is drawn white on it.
constexpr TColor kSelectedRowColor = static_cast<TColor>(0x6A240A);

// One caption and one instruction per fixed sheet, in page order; the constructor copies them back
// out of the wizard so that ResetPageTexts can restore them.
const char* const kFixedCaptions[] = {"Welcome", "Select Component Type", "Footprint Destination", "Finish"};
const char* const kFixedInstructions[] = {"Follow the steps to creating a PcbLib footprint.", "",
                                          "Select where to store the finished footprint.",
                                          "Corvane Designer is now ready to create the selected PcbLib footprint."};

// Backslashes become forward slashes so that std::filesystem splits the path into its parts; for
// example "libs\\parts" becomes "libs/parts".
std::string NativePath(std::string Path) {
  std::replace(Path.begin(), Path.end(), '\\', '/');
  return Path;
}

// Creates a control owned by Owner, parented and placed in one call; the owner frees it.
template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, int L, int Top, int W, int H) {
  auto* c = new T(Owner);
  c->SetName(Name);
  c->SetParent(Parent);
  c->SetBounds(L, Top, W, H);
  return c;
}

TLabel* MakeLabel(TComponent* Owner, TWinControl* Parent, const char* Name, int L, int Top, int W, int H,
                  const std::string& Text) {
  auto* l = Make<TLabel>(Owner, Parent, Name, L, Top, W, H);
  l->SetCaption(Text);
  return l;
}

// A picture panel with a title and a text at its bottom: the start and the finish page.
void BuildPicturePage(TComponent* Owner, TXPTabSheet* Sheet, const std::string& Prefix, const std::string& Title,
                      const std::string& Text) {
  // The picture is owned by the form, not by the sheet, and is stretched over a 160-pixel strip at
  // the sheet's left edge.
  auto* picture = new TImage(Owner);
  picture->SetName((Prefix + "Picture").c_str());
  picture->SetParent(Sheet);
  picture->SetAlign(TAlign::alLeft);
  picture->SetWidth(160);
  picture->Stretch = true;
  LoadImageFromResource(picture, "PATTERNSMITH_WIZARD_SIDE");
  auto* title = MakeLabel(Owner, Sheet, (Prefix + "Title").c_str(), 180, 360, 780, 34, Title);
  title->Font().SetName("Arial");
  title->Font().SetHeight(-27);
  title->Font().SetStyle(fsBold);
  title->Font().SetColor(cl3DDkShadow);
  auto* text = MakeLabel(Owner, Sheet, (Prefix + "Text").c_str(), 180, 404, 780, 60, Text);
  text->Font().SetName("Arial");
  text->Font().SetHeight(-16);
  text->WordWrap = true;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

TForm_Patternsmith::TForm_Patternsmith(TComponent* AOwner, const std::vector<TPatternsmithGeneratorEntry>* Generators)
    : ui::TWizardDialog(AOwner), FTable(Generators ? *Generators : PatternsmithGenerators()) {
  // Relative library names are taken from where the host stood when the wizard started.
  std::error_code ec;
  // When the current folder cannot be read, FStartFolder stays empty and ResolvePath leaves
  // relative paths relative.
  FStartFolder = fs::current_path(ec).string();
  RegisterWizardScriptAccess();
  BeginFormLoading();
  BuildForm();
  EndFormLoading();
  // The copies are taken after EndFormLoading, so they hold exactly the fixed texts that BuildForm
  // added; family texts are later inserted into the live lists only.
  for (int i = 0; i < XPWizard->PageCaptions().Count(); ++i) FFixedCaptions.push_back(XPWizard->PageCaptions()[i]);
  for (int i = 0; i < XPWizard->PageInstructions().Count(); ++i)
    FFixedInstructions.push_back(XPWizard->PageInstructions()[i]);
  // A constructor that throws never reaches the destructor, so FormDestroy is called here to free
  // the generators already made before the exception is passed on.
  try {
    FormCreate();
  } catch (...) {
    FormDestroy();
    throw;
  }
  OnShow = [this](TObject* S) { FormShow(S); };
  // Looks up a field's caption on every generator's pages, in table order; the first non-empty
  // caption wins, and an empty string means no page holds the field.
  FFieldCaptions = std::make_unique<TPackageCheck::TFieldCaptions>([this](const void* Field) -> std::string {
    for (TFootprintGenerator* g : FGeneratorsInOrder)
      for (int32_t i = 0; i < g->GetPageCount(); ++i) {
        TFrameInfo info;
        g->GetPageInfo(i, info);
        if (const auto* page = dynamic_cast<const TFamilyPage*>(info.Frame))
          if (std::string c = page->CaptionOfField(Field, {}); !c.empty()) return c;
      }
    return {};
  });
}

TForm_Patternsmith::~TForm_Patternsmith() {
  // The generators go with the form: nothing may ask their pages for captions any more.
  FFieldCaptions.reset();
  // Errors raised while tearing down are written to stderr rather than thrown out of the
  // destructor, which would terminate the program.
  try {
    FormDestroy();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "IPC Patternsmith: %s\n", e.what());
  }
}

// Sheets are appended in call order, so the four calls in BuildForm fix the fixed pages at indices
// 0 to 3 until family sheets are inserted.
TXPTabSheet* TForm_Patternsmith::AddFixedSheet(const char* Name) {
  auto* sheet = new TXPTabSheet(this);
  sheet->SetName(Name);
  sheet->SetPageControl(Pages);
  sheet->SetColor(clWindow);
  return sheet;
}

void TForm_Patternsmith::BuildForm() {
  SetName("Form_Patternsmith");
  SetCaption(Caption);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  SetClientSize(992, 568);
  Position = TPosition::poScreenCenter;

  // Only bitmaps of exactly 214 by 75 pixels are added, so a missing or mis-sized resource leaves
  // the list shorter.
  CaptionImages = new TImageList(this, 214, 75);
  CaptionImages->SetName("CaptionImages");
  for (const char* name : {"PATTERNSMITH_CAPTION_FAMILY", "PATTERNSMITH_CAPTION_PAGES", "PATTERNSMITH_CAPTION_DESTINATION"}) {
    std::unique_ptr<TBitmap> b(LoadBitmapResource(name));
    if (b && b->Width() == 214 && b->Height() == 75) CaptionImages->Add(*b, nullptr);
  }

  Pages = new TXPPageControl(this);
  Pages->SetName("Pages");
  Pages->SetParent(this);
  Sheet_Start = AddFixedSheet("Sheet_Start");
  Sheet_FootprintType = AddFixedSheet("Sheet_FootprintType");
  Sheet_Destination = AddFixedSheet("Sheet_Destination");
  Sheet_Finish = AddFixedSheet("Sheet_Finish");

  XPWizard = new TXPWizard(this);
  XPWizard->SetName("XPWizard");
  XPWizard->SetParent(this);
  XPWizard->SetAlign(TAlign::alClient);
  XPWizard->SetCaptionOnFirstPage(false);
  XPWizard->SetCaptionOnLastPage(false);
  XPWizard->SetCaptionImages(CaptionImages);
  // The wizard takes over Pages, which was made first; from here on page moves go through the
  // wizard's events.
  XPWizard->SetPageControl(Pages);
  XPWizard->SetBackCaption("< &Back");
  XPWizard->SetNextCaption("&Next >");
  XPWizard->SetCancelCaption("&Cancel");
  XPWizard->SetFinishCaption("&Finish");
  // The texts are added in sheet order, so each caption's index matches its page's index.
  for (const char* c : kFixedCaptions) XPWizard->PageCaptions().Add(c);
  for (const char* i : kFixedInstructions) XPWizard->PageInstructions().Add(i);
  XPWizard->OnFinshClick = [this](TObject* S) { XPWizardFinshClick(S); };
  XPWizard->OnCancelClick = [this](TObject* S) { XPWizardCancelClick(S); };
  XPWizard->OnPageChanging = [this](TObject* S, int Old, int& New) { XPWizardPageChanging(S, Old, New); };
  XPWizard->OnPageChanged = [this](TObject* S, int Old, int New) { XPWizardPageChanged(S, Old, New); };

  // Start and finish.
  BuildPicturePage(this, Sheet_Start, "Start", "IPC Patternsmith",
                   "This wizard will help you to draw footprints that follow the IPC footprint standard.");
  BuildPicturePage(this, Sheet_Finish, "Finish", "The IPC Patternsmith is complete",
                   "You have successfully completed the wizard.\n\nClick Finish to close it.");

  // Family choice.
  MakeLabel(this, Sheet_FootprintType, "Label_ChooseFamily", 24, 12, 700, 16,
            "You can chose here the family of components that you wish to create.");
  MakeLabel(this, Sheet_FootprintType, "Label_ComponentTypes", 24, 36, 200, 16, "Component Types");
  TreeList_FootprintTypes = Make<TdxTreeList>(this, Sheet_FootprintType, "TreeList_FootprintTypes", 24, 56, 640, 330);
  TreeList_FootprintTypes->ShowBands = true;
  TreeList_FootprintTypes->Band().Name = "Band_ComponentTypes";
  TreeList_FootprintTypes->Band().SetCaption("Component Types");
  TreeList_FootprintTypes->LookAndFeel = TdxLookAndFeel::lfFlat;
  TreeList_FootprintTypes->Options = aoRowSelect;
  // A letter typed jumps to the family whose name starts with it.
  TreeList_FootprintTypes->OptionsEx |= aoAutoSearch;
  // Flat rows only: no root, lines or expand buttons; HideSelection false keeps the selected row
  // coloured when the list loses the focus.
  TreeList_FootprintTypes->ShowRoot = TreeList_FootprintTypes->ShowLines = TreeList_FootprintTypes->ShowButtons = false;
  TreeList_FootprintTypes->HideSelection = false;
  struct TColumnDesign {
    const char *Name, *Caption;
    int Width;
  };
  const TColumnDesign columns[] = {{"Column_Name", "Name", 96},
                                   {"Column_Description", "Description", 352},
                                   {"Column_IncludedPackages", "Included Packages", 188}};
  // Three read-only columns whose widths (96 + 352 + 188 = 636) fit inside the 640-pixel list.
  for (const auto& [name, caption, width] : columns) {
    auto* col = TreeList_FootprintTypes->CreateColumn();
    col->Name = name;
    col->SetCaption(caption);
    col->SetWidth(width);
    col->ReadOnly = true;
  }
  TreeList_FootprintTypes->OnChangeNode = [this](TObject* S, TdxTreeListNode*, TdxTreeListNode*) {
    TreeList_FootprintTypesChangeNode(S);
  };
  // The whole row is selected and no cell shows the focus: whichever cell was clicked, what is
  // typed is looked up by name.
  TreeList_FootprintTypes->OnChangeColumn = [this](TObject*, TdxTreeListNode*, int Column) {
    // Any column change is sent straight back to column 0, so auto-search always matches against
    // the family name.
    if (Column != 0) TreeList_FootprintTypes->SetFocusedColumn(0);
  };
  // Enter in the family list moves on, as Next does, and leaves the focus on Next as its click
  // would (not on whatever follows the hidden list); the list itself takes no Enter.
  OnShortCut = [this](TObject*, uint16_t Key, TShiftState Shift, bool& Handled) {
    // Only plain Enter while the family list has the focus is taken; every other shortcut passes
    // through untouched.
    if (Key != VK_RETURN || (Shift & (ssShift | ssCtrl | ssAlt)) || FocusedControl() != TreeList_FootprintTypes)
      return;
    Handled = true;
    TXPBitBtn* next = XPWizard->NextButton();
    // Handled is already set, so Enter is swallowed even when Next is disabled and never reaches
    // the list or the default button.
    if (!next->IsEnabledChain() || !next->CanFocus()) return;
    next->SetFocus();
    next->Click();
  };
  TreeList_FootprintTypes->OnCustomDrawCell = [this](TObject*, TCanvas&, TRect, TdxTreeListNode*, TdxTreeListColumn*,
                                                     bool Selected, bool, std::string&, TColor& Color, TFont& Font,
                                                     TAlignment&, bool&) {
    // Text defaults to black; TreeList_FootprintTypesCustomDrawCell sets both the cell colour and
    // the text colour.
    TColor text = clBlack;
    TreeList_FootprintTypesCustomDrawCell(Selected, Color, text);
    Font.SetColor(text);
  };
  Label_SupportedPackages = Make<TLabel>(this, Sheet_FootprintType, "Label_SupportedPackages", 684, 56, 280, 60);
  Label_SupportedPackages->WordWrap = true;
  Image_PackageType = Make<TImage>(this, Sheet_FootprintType, "Image_PackageType", 684, 124, 179, 179);
  Image_PackageType->Stretch = true;
  MakeLabel(this, Sheet_FootprintType, "Label_MetricNote", 24, 396, 900, 16,
            "NOTE: All wizard measurement dimensions are required to be entered as metric (mm) units.");

  // Destination.
  RadioButton_ExistingPcbLib =
      Make<TXPRadioButton>(this, Sheet_Destination, "RadioButton_ExistingPcbLib", 24, 24, 200, 17);
  RadioButton_ExistingPcbLib->SetCaption("Existing PcbLib File");
  Edit_ExistingPcbLib = Make<TXPEdit>(this, Sheet_Destination, "Edit_ExistingPcbLib", 44, 48, 600, 21);
  Edit_ExistingPcbLib->SetHint("Existing PcbLib file");
  // The existing-library edit and its browse button start disabled because New PcbLib is the
  // starting choice, checked at the end of BuildForm.
  Edit_ExistingPcbLib->SetEnabled(false);
  Button_BrowseForPcbLib = Make<TXPBitBtn>(this, Sheet_Destination, "Button_BrowseForPcbLib", 650, 47, 25, 23);
  Button_BrowseForPcbLib->SetCaption("...");
  Button_BrowseForPcbLib->SetHint("Browse for an existing PcbLib file");
  Button_BrowseForPcbLib->SetEnabled(false);
  RadioButton_NewPcbLib = Make<TXPRadioButton>(this, Sheet_Destination, "RadioButton_NewPcbLib", 24, 88, 200, 17);
  RadioButton_NewPcbLib->SetCaption("New PcbLib File");
  Edit_NewPcbLib = Make<TXPEdit>(this, Sheet_Destination, "Edit_NewPcbLib", 44, 112, 600, 21);
  MakeLabel(this, Sheet_Destination, "Label_PcbLibExtension", 650, 115, 60, 16, ".PcbLib");
  RadioButton_CurrentPcbLib =
      Make<TXPRadioButton>(this, Sheet_Destination, "RadioButton_CurrentPcbLib", 24, 152, 200, 17);
  RadioButton_CurrentPcbLib->SetCaption("Current PcbLib File");
  // Current PcbLib stays disabled until UpdateDestinationPage finds a library open in the editor.
  RadioButton_CurrentPcbLib->SetEnabled(false);
  Label_CurrentPcbLib = Make<TLabel>(this, Sheet_Destination, "Label_CurrentPcbLib", 44, 176, 600, 16);
  RadioButton_ExistingPcbLib->OnClick = [this](TObject* S) { RadioButton_ExistingPcbLibClick(S); };
  RadioButton_NewPcbLib->OnClick = [this](TObject* S) { RadioButton_NewPcbLibClick(S); };
  RadioButton_CurrentPcbLib->OnClick = [this](TObject* S) { RadioButton_CurrentPcbLibClick(S); };
  Button_BrowseForPcbLib->OnClick = [this](TObject* S) { Button_BrowseForPcbLibClick(S); };
  // New PcbLib is the starting choice, matching the enabled states set above.
  RadioButton_NewPcbLib->SetChecked(true);
}

void TForm_Patternsmith::CreatePreviewControl() {
  // The preview control is made only once, however often this is called.
  if (PreviewControl) return;
  PreviewControl = new TExternalFormComponent(this);
  PreviewControl->SetName("PreviewControl");
  // The painter takes no keys and shows no focus: Tab passes the picture by.
  PreviewControl->SetTabStop(false);
  // The painter is held only until FormCreate has passed it to every generator.
  Painter = Supports<IExternalForm>(PcbApiCreatePainter());
  PreviewControl->SetExternalForm(Painter.get());
  PreviewControl->SetVisible(true);
}

void TForm_Patternsmith::FormCreate() {
  CreatePreviewControl();
  DoubleBuffered = true;
  TreeList_FootprintTypes->ClearNodes();
  // Every family is made (and later freed) in table order; a family is listed once its pages
  // exist, so families without pages stay out of the list with no change here.
  for (const auto& entry : FTable) {
    // Each table entry's Class makes its generator from the entry's options prefix, the painter
    // and the preview control; FGenerators owns it, and FGeneratorsInOrder keeps a plain pointer
    // in the same order.
    FGenerators.push_back(entry.Class(entry.OptionsPrefix, Painter, PreviewControl));
    TFootprintGenerator* g = FGenerators.back().get();
    FGeneratorsInOrder.push_back(g);
    g->CreatePages();
    const int count = g->GetPageCount();
    // A family is complete only with at least one page and a frame on every page; for example,
    // three pages with one missing frame leave the family unlisted, though it is still owned here
    // and freed later.
    bool complete = count > 0;
    for (int i = 0; complete && i < count; ++i) {
      TFrameInfo info;
      g->GetPageInfo(i, info);
      complete = info.Frame != nullptr;
    }
    if (complete) {
      TdxTreeListNode* node = TreeList_FootprintTypes->Add();
      node->SetStrings(0, g->GetTypeName());
      node->SetStrings(1, g->GetTypeDescription());
      node->SetStrings(2, g->GetIncludedPackages());
      // The node's Data holds the generator, and GetSelectedGenerator casts it back.
      node->Data = g;
    }
  }
  if (TreeList_FootprintTypes->Count() > 0) {
    // The stored name is matched case-insensitively through FamilyRow; an empty or unknown name
    // focuses the first row.
    const std::string last = TOptionsSectionReader(kConfigurationSection).ReadString(kLastGeneratorUsed, "");
    const int row = last.empty() ? -1 : FamilyRow(last);
    TreeList_FootprintTypes->SetFocusedNode(TreeList_FootprintTypes->Items(row < 0 ? 0 : row));
  }
  // The generators hold the painter and the preview panel from here on.
  Painter = nullptr;
  // No library has been opened by the wizard yet.
  OpenedLibraryPath.clear();
  XPWizard->OnFinishedEnabled = [this](TObject* S, bool& E) { WizardFinishedEnabled(S, E); };
  // The selected family's sheets are built first, then the change handler fills the picture and
  // the label for the initial row.
  BuildGeneratorPages();
  TreeList_FootprintTypesChangeNode(TreeList_FootprintTypes);
}

void TForm_Patternsmith::FormShow(TObject*) {
  // Every showing starts on the first page, whatever page was left last time.
  XPWizard->SetCurrentPage(0);
  UpdateWizardButtons();
}

void TForm_Patternsmith::FormDestroy() {
  // With no generators, FormCreate never made any or teardown has already run, so a second call
  // does nothing.
  if (FGenerators.empty()) return;
  // A wizard that ends without closing (a failure on the way) stores what Cancel stores.
  if (ModalResult() != mrOk)
    if (auto* page = dynamic_cast<TFamilyPage*>(FamilyFrame(ActivePageIndex())); page && GetSelectedGenerator()) {
      try {
        page->KeepAcceptedValues();
      } catch (const std::exception&) {
      }
    }
  // The focused family is stored whether the wizard ended with OK or not.
  if (TdxTreeListNode* node = TreeList_FootprintTypes ? TreeList_FootprintTypes->FocusedNode() : nullptr)
    TOptionsSectionWriter(kConfigurationSection).WriteString(kLastGeneratorUsed, node->Strings(0));
  // The pages go before the frames they show; the preview panel leaves whatever frame holds it.
  RemoveGeneratorPages();
  if (PreviewControl) PreviewControl->SetParent(nullptr);
  if (TreeList_FootprintTypes) TreeList_FootprintTypes->ClearNodes();
  // Every generator is freed even if one throws; the first exception is rethrown only after all
  // are gone.
  std::exception_ptr first;
  for (auto& g : FGenerators) {
    try {
      TFootprintGenerator::Free(std::move(g));
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  // The vectors now hold only moved-from pointers, and the plain pointers would dangle, so both
  // are emptied.
  FGenerators.clear();
  FGeneratorsInOrder.clear();
  if (first) std::rethrow_exception(first);
}

// ---- Pages ---------------------------------------------------------------------------------

int TForm_Patternsmith::PageCount() const { return Pages->GetPageCount(); }
// The current page is read from the wizard, not from Pages.
int TForm_Patternsmith::ActivePageIndex() const { return XPWizard->CurrentPage(); }
int TForm_Patternsmith::DestinationPageIndex() const { return Sheet_Destination->PageIndex(); }

bool TForm_Patternsmith::IsFamilyPage(int PageIndex) const {
  // Only sheets tagged FamilyPageTag by BuildGeneratorPages count as family pages; the four fixed
  // sheets never do.
  return PageIndex >= 0 && PageIndex < PageCount() && Pages->GetPage(PageIndex)->Tag == FamilyPageTag;
}

TFrame* TForm_Patternsmith::FamilyFrame(int PageIndex) const {
  if (!IsFamilyPage(PageIndex)) return nullptr;
  TXPTabSheet* sheet = Pages->GetPage(PageIndex);
  // Returns the first TFrame child, which is the generator frame that BuildGeneratorPages placed
  // on the sheet.
  for (int i = 0; i < sheet->ControlCount(); ++i)
    if (auto* f = dynamic_cast<TFrame*>(sheet->Controls(i))) return f;
  return nullptr;
}

void TForm_Patternsmith::ResetPageTexts() {
  TStrings& captions = XPWizard->PageCaptions();
  TStrings& instructions = XPWizard->PageInstructions();
  // After this the lists hold only the fixed texts, so family texts inserted next land at their
  // pages' indices.
  captions.Clear();
  instructions.Clear();
  for (const std::string& c : FFixedCaptions) captions.Add(c);
  for (const std::string& i : FFixedInstructions) instructions.Add(i);
}

void TForm_Patternsmith::BuildGeneratorPages() {
  // Pages stays hidden while sheets are removed and inserted, so no intermediate layout is shown.
  Pages->SetVisible(false);
  ResetPageTexts();
  // Without a selected family only the texts are reset; any family sheets already present stay
  // where they are.
  if (TFootprintGenerator* g = GetSelectedGenerator()) {
    RemoveGeneratorPages();
    // Example: with the family list at index 1, a three-page family fills indices 2 to 4, the
    // destination moves to 5 and the finish page to 6; inserting each text at the same index keeps
    // captions and pages aligned.
    int p = Sheet_FootprintType->PageIndex() + 1;
    for (int i = 0; i < g->GetPageCount(); ++i, ++p) {
      TFrameInfo info;
      g->GetPageInfo(i, info);
      XPWizard->PageCaptions().Insert(p, info.Title);
      XPWizard->PageInstructions().Insert(p, info.Description);
      auto* sheet = new TXPTabSheet(this);
      sheet->SetPageControl(Pages);
      sheet->SetColor(clWindow);
      sheet->Tag = FamilyPageTag;
      sheet->SetPageIndex(p);
      if (info.Frame) {
        info.Frame->SetParent(sheet);
        info.Frame->SetBounds(0, 0, sheet->Width(), sheet->Height());
        info.Frame->SetAlign(TAlign::alClient);
        info.Frame->SetVisible(true);
      }
    }
    // Called on leaving the list, so the active page is set back to the list before the wizard
    // completes the move.
    Pages->SetActivePage(Sheet_FootprintType);
  }
  Pages->SetVisible(true);
  XPWizard->UpdateState();
}

void TForm_Patternsmith::RemoveGeneratorPages() {
  // Walking backwards means deleting a sheet never shifts the index of a sheet still to be
  // visited.
  for (int i = Pages->GetPageCount() - 1; i >= 0; --i) {
    TXPTabSheet* sheet = Pages->GetPage(i);
    if (sheet->Tag != FamilyPageTag) continue;
    // The frames belong to their generator and outlive the page.
    for (int k = sheet->ControlCount() - 1; k >= 0; --k) sheet->Controls(k)->SetParent(nullptr);
    sheet->SetPageControl(nullptr);
    delete sheet;
  }
}

void TForm_Patternsmith::GoToPage(int Index) {
  XPWizard->SetCurrentPage(Index);
  UpdateWizardButtons();
}

// Runs Step and reports any standard exception through the application handler, returning false;
// EModalLoopUnanswered is passed up untouched, as is anything not derived from std::exception.
bool TForm_Patternsmith::RunInHandler(const std::function<void()>& Step) {
  try {
    Step();
    return true;
  } catch (const EModalLoopUnanswered&) {
    throw;
  } catch (const std::exception& e) {
    Application().HandleException(this, e);
    return false;
  }
}

void TForm_Patternsmith::ShowPreviewSafely(TFrame* Frame) {
  TFootprintGenerator* g = GetSelectedGenerator();
  if (!g || !Frame) return;
  // A failing preview is reported and the page move goes on.
  RunInHandler([&] { g->ShowPagePreview(Frame); });
}

void TForm_Patternsmith::ShowInvalidData(int PageIndex, const std::string& Refusal) {
  std::string why = Refusal;
  // An empty refusal falls back to the refusal the family page itself holds.
  if (const auto* page = dynamic_cast<const TFamilyPage*>(FamilyFrame(PageIndex)); why.empty() && page)
    why = page->Refusal();
  ShowWarningDialog(InvalidPageMessage(why), Caption);
}

void TForm_Patternsmith::XPWizardPageChanging(TObject*, int OldPage, int& NewPage) {
  TFootprintGenerator* g = GetSelectedGenerator();
  // With no family selected, the move goes ahead as asked, with no checks.
  if (!g) return;
  // The generator may redirect the target page; every check below uses its answer.
  NewPage = g->GetNextPage(NewPage, OldPage);
  // The direction is decided after the redirection.
  const bool forwards = OldPage < NewPage;
  // Only the step from the list to the sheet right after it rebuilds the family sheets for the
  // current selection and applies stored values, which AcceptStoredValues does once per generator.
  if (forwards && NewPage == Sheet_FootprintType->PageIndex() + 1 && OldPage == Sheet_FootprintType->PageIndex()) {
    BuildGeneratorPages();
    AcceptStoredValues(*g);
  }
  // Back takes with it no value the page would refuse.
  if (!forwards && NewPage != OldPage)
    if (auto* page = dynamic_cast<TFamilyPage*>(FamilyFrame(OldPage))) RunInHandler([&] { page->KeepAcceptedValues(); });
  if (forwards) {
    if (OldPage == DestinationPageIndex()) {
      // CheckDestination has already set NewPage (stay, or back to the last family page), so the
      // preview is skipped.
      if (!CheckDestination(OldPage, NewPage)) return;
    } else if (IsFamilyPage(OldPage)) {
      // Validation comes before the next page's preview, so the preview shows the new values.
      if (!g->ValidatePage(FamilyFrame(OldPage))) {
        ShowInvalidData(OldPage);
        // The wizard stays on the invalid page.
        NewPage = OldPage;
        return;
      }
      // Leaving the last family page for the destination also requires a non-blank footprint name.
      if (NewPage == DestinationPageIndex() && !CheckFootprintName()) {
        NewPage = OldPage;
        return;
      }
    }
  }
  // A preview is shown only when arriving on a different family page.
  if (NewPage != OldPage && IsFamilyPage(NewPage)) ShowPreviewSafely(FamilyFrame(NewPage));
}

void TForm_Patternsmith::XPWizardPageChanged(TObject*, int OldPage, int NewPage) {
  TFootprintGenerator* g = GetSelectedGenerator();
  // Pages are loaded and the destination refreshed only when moving forwards; going back shows
  // what the page already holds.
  if (OldPage < NewPage && g) {
    if (TFrame* f = FamilyFrame(NewPage)) RunInHandler([&] { g->LoadPage(f); });
    if (NewPage == DestinationPageIndex()) UpdateDestinationPage();
  }
  // Entered is called in both directions whenever the page actually changes.
  if (g && OldPage != NewPage)
    if (auto* page = dynamic_cast<TFamilyPage*>(FamilyFrame(NewPage))) RunInHandler([&] { page->Entered(); });
  UpdateWizardButtons();
  // The family page is the list: letters typed at once find a family and Enter takes it.
  if (OldPage != NewPage && NewPage == Sheet_FootprintType->PageIndex() && TreeList_FootprintTypes->CanFocus())
    TreeList_FootprintTypes->SetFocus();
}

void TForm_Patternsmith::UpdateWizardButtons() {
  const int index = ActivePageIndex();
  const bool listed = GetSelectedGenerator() != nullptr;
  // Cancel is always on and Back from page 1 onwards. Example for Next: with no family listed and
  // four pages, index 0 enables it and index 1 does not, so the start page can always move on to
  // the empty list.
  XPWizard->SetButtonEnabled(0, true);
  XPWizard->SetButtonEnabled(1, index > 0);
  // Without any family there is nothing to move on to.
  XPWizard->SetButtonEnabled(2, index < PageCount() - 1 && (listed || index < 1));
  // Finish is cleared here; the wizard asks WizardFinishedEnabled through OnFinishedEnabled.
  XPWizard->SetButtonEnabled(3, false);
}

void TForm_Patternsmith::WizardFinishedEnabled(TObject*, bool& FinishEnabled) {
  // Finish is allowed from page 2 onwards (any family page, the destination or the finish page),
  // and only while a family is selected.
  FinishEnabled = ActivePageIndex() > 1 && GetSelectedGenerator() != nullptr;
}

// ---- Family list ---------------------------------------------------------------------------

TFootprintGenerator* TForm_Patternsmith::GetSelectedGenerator() const {
  TdxTreeListNode* node = TreeList_FootprintTypes ? TreeList_FootprintTypes->FocusedNode() : nullptr;
  // Null when the list does not exist or has no focused row; otherwise the generator stored in the
  // node's Data by FormCreate.
  return node ? static_cast<TFootprintGenerator*>(node->Data) : nullptr;
}

int TForm_Patternsmith::FamilyRow(const std::string& Name) const {
  // Case-insensitive; the first match wins.
  for (int i = 0; i < TreeList_FootprintTypes->Count(); ++i)
    if (SameText(TreeList_FootprintTypes->Items(i)->Strings(0), Name)) return i;
  return -1;
}

void TForm_Patternsmith::TreeList_FootprintTypesChangeNode(TObject*) {
  UpdatePackagePicture();
  // With no family selected the label keeps its previous text; only the picture is cleared.
  if (TFootprintGenerator* g = GetSelectedGenerator())
    Label_SupportedPackages->SetCaption("The selected component is " + g->GetTypeName() +
                                        ".\r\nThis will allow you to generate " + g->GetIncludedPackages() +
                                        " packages.");
}

void TForm_Patternsmith::TreeList_FootprintTypesCustomDrawCell(bool Selected, TColor& Background, TColor& TextColor) {
  // Selected rows are drawn in kSelectedRowColor with white text, all others white with black
  // text.
  Background = Selected ? kSelectedRowColor : clWhite;
  TextColor = Selected ? clWhite : clBlack;
}

void TForm_Patternsmith::UpdatePackagePicture() {
  std::unique_ptr<TBitmap> bitmap;
  // The bitmap the generator creates is owned here and freed after Assign has copied it into the
  // picture.
  if (TFootprintGenerator* g = GetSelectedGenerator()) bitmap.reset(g->CreatePackageBitmap());
  // Without a bitmap the picture is cleared, so an earlier family's image never lingers.
  if (bitmap) Image_PackageType->Picture().Assign(bitmap.get());
  else Image_PackageType->Picture().SetGraphic(nullptr);
}

// ---- Destination ---------------------------------------------------------------------------

std::string TForm_Patternsmith::ResolvePath(const std::string& Path) const {
  std::string p = NativePath(Trim(Path));
  // Blank input stays empty so callers can test for no path at all.
  if (p.empty()) return p;
  fs::path result(p);
  // Example: "libs/../mine" with start folder "/home/u" becomes "/home/u/mine".
  if (result.is_relative()) result = fs::path(FStartFolder) / result;
  return result.lexically_normal().string();
}

std::string TForm_Patternsmith::NewLibraryPath() const {
  std::string p = ResolvePath(Edit_NewPcbLib->GetText());
  if (p.empty()) return p;
  // Example: "parts/res" becomes "parts/res.PcbLib", and "parts/res.lib" also becomes
  // "parts/res.PcbLib" because any existing extension is replaced.
  return fs::path(p).replace_extension(".PcbLib").string();
}

void TForm_Patternsmith::RadioButton_ExistingPcbLibClick(TObject*) {
  Edit_ExistingPcbLib->SetEnabled(true);
  Button_BrowseForPcbLib->SetEnabled(true);
  Edit_NewPcbLib->SetEnabled(false);
  // Switching to a different destination closes any library the wizard itself opened.
  CloseOpenedLibrary();
}

void TForm_Patternsmith::RadioButton_NewPcbLibClick(TObject*) {
  Edit_NewPcbLib->SetEnabled(true);
  Edit_ExistingPcbLib->SetEnabled(false);
  Button_BrowseForPcbLib->SetEnabled(false);
  CloseOpenedLibrary();
}

// Choosing the current library leaves any library the wizard opened as it is.
void TForm_Patternsmith::RadioButton_CurrentPcbLibClick(TObject*) {
  Edit_NewPcbLib->SetEnabled(false);
  Edit_ExistingPcbLib->SetEnabled(false);
  Button_BrowseForPcbLib->SetEnabled(false);
}

void TForm_Patternsmith::Button_BrowseForPcbLibClick(TObject*) {
  TOpenDialog dialog(nullptr);
  dialog.Title = "Browse for existing PcbLib file to insert footprint into";
  // The pattern matches the extension in any letter case.
  dialog.Filter = "PcbLib files (*.PcbLib)|*.PCBLIB";
  // The edit changes only when the dialog is confirmed.
  if (dialog.Execute()) Edit_ExistingPcbLib->SetText(dialog.FileName);
}

void TForm_Patternsmith::UpdateDestinationPage() {
  // Records that the destination page has been set up, so Finish keeps the user's choice instead
  // of applying the defaults again.
  FDestinationShown = true;
  // Once the current library has been chosen, later visits change nothing.
  if (RadioButton_CurrentPcbLib->Checked()) return;
  IPtr<IPCB_Library> current;
  // With no PCB server, current stays empty and the branch for no current library is taken.
  if (auto server = GetPCBServer()) OleCheck(server->GetCurrentLibrary(current.put()), "GetCurrentLibrary");
  if (current) {
    std::string path;
    GetCurrentLibraryPath(path);
    RadioButton_CurrentPcbLib->SetEnabled(true);
    Label_CurrentPcbLib->SetVisible(true);
    TBitmap measure;
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(&Label_CurrentPcbLib->Font());
    Label_CurrentPcbLib->SetCaption(ShortenPathToWidth(
        path, [&canvas](const std::string& s) { return canvas.TextWidth(s); }, Label_CurrentPcbLib->Width()));
    // When a library is open in the editor it becomes the preselected destination.
    RadioButton_CurrentPcbLib->SetChecked(true);
    RadioButton_CurrentPcbLibClick(RadioButton_CurrentPcbLib);
    Edit_NewPcbLib->SetEnabled(false);
    Edit_ExistingPcbLib->SetEnabled(false);
  } else {
    RadioButton_CurrentPcbLib->SetEnabled(false);
    Label_CurrentPcbLib->SetVisible(false);
    RadioButton_NewPcbLib->SetChecked(true);
    // Without a current library, New PcbLib is chosen and seeded with the footprint name resolved
    // against the start folder.
    RadioButton_NewPcbLibClick(RadioButton_NewPcbLib);
    Edit_NewPcbLib->SetEnabled(true);
    Edit_ExistingPcbLib->SetEnabled(true);
    if (TFootprintGenerator* g = GetSelectedGenerator(); g && !g->GetFootprintName().empty())
      Edit_NewPcbLib->SetText(ResolvePath(g->GetFootprintName()));
  }
}

void TForm_Patternsmith::GetCurrentLibraryPath(std::string& Path) {
  // Path stays empty when there is no server, no current library or no board.
  Path.clear();
  auto server = GetPCBServer();
  if (!server) return;
  IPtr<IPCB_Library> lib;
  OleCheck(server->GetCurrentLibrary(lib.put()), "GetCurrentLibrary");
  if (!lib) return;
  IPtr<IPCB_Board> board;
  OleCheck(lib->GetBoard(board.put()), "GetBoard");
  if (board) OleCheck(board->GetFileName(&Path), "GetFileName");
}

bool TForm_Patternsmith::LibraryHasFootprint(const std::string& FootprintName, const std::string& LibraryPath) {
  auto server = GetPCBServer();
  // No server or an empty path counts as no clash.
  if (!server || LibraryPath.empty()) return false;
  IPtr<IPCB_Library> lib;
  OleCheck(server->GetLibraryByPath(LibraryPath, lib.put()), "GetLibraryByPath");
  if (!lib) return false;
  IPtr<IPCB_LibComponent> c;
  OleCheck(lib->GetComponentByName(FootprintName, c.put()), "GetComponentByName");
  // True only when a component of that name was found in the library.
  return static_cast<bool>(c);
}

void TForm_Patternsmith::OpenExistingLibrary(const std::string& FileName) {
  // Another file opened earlier by the wizard is closed before a different one is opened.
  if (!OpenedLibraryPath.empty() && OpenedLibraryPath != FileName) CloseOpenedLibrary();
  IPtr<IClient> client = GetClient();
  if (!client) return;
  IPtr<IServerDocument> open;
  OleCheck(client->GetDocumentByPath(FileName, open.put()), "GetDocumentByPath");
  if (open) return;  // the user's own document: used, never closed by the wizard
  IPtr<IServerDocument> doc;
  // The editor's reason is kept apart: the user is told it, not the call that failed.
  if (const HRESULT hr = client->OpenDocument("PCBLIB", FileName, doc.put()); Failed(hr))
    throw EHostCallError(hr, "OpenDocument", FailureReason(hr));
  // Only documents the wizard opened itself are recorded, so CloseOpenedLibrary never closes one
  // the user had open.
  if (doc) OpenedLibraryPath = FileName;
}

void TForm_Patternsmith::CloseOpenedLibrary() {
  if (OpenedLibraryPath.empty()) return;
  IPtr<IClient> client = GetClient();
  if (!client) return;
  IPtr<IServerDocument> doc;
  OleCheck(client->GetDocumentByPath(OpenedLibraryPath, doc.put()), "GetDocumentByPath");
  if (doc) {
    // The path is cleared only after a successful close; if the document is no longer found, the
    // path is kept.
    OleCheck(client->CloseDocument(doc.get()), "CloseDocument");
    OpenedLibraryPath.clear();
  }
}

bool TForm_Patternsmith::ShowFootprintExists(const std::string& FootprintName, const std::string& LibraryPath,
                                             bool AllowRename, std::string& NewName) {
  // The dialog has no owner; the unique_ptr frees it on every return path.
  std::unique_ptr<TForm_FootprintExists> dialog(new TForm_FootprintExists(nullptr));
  dialog->OwnerWidth = Width();
  dialog->OwnerHeight = Height();
  dialog->OwnerLeft = Left();
  dialog->OwnerTop = Top();
  dialog->FootprintName = FootprintName;
  dialog->LibraryPath = LibraryPath;
  if (!AllowRename) {
    dialog->Button_Cancel->SetVisible(false);
    // In inform mode OK takes Cancel's place, leaving a single button at the right.
    dialog->Button_OK->SetLeft(dialog->Button_Cancel->Left());
    dialog->Edit_NewFootprintName->SetVisible(false);
  }
  const bool ok = dialog->ShowModal() == mrOk;
  // NewName is written only on OK with renaming allowed; the dialog itself refuses a blank name.
  if (ok && AllowRename) NewName = dialog->Edit_NewFootprintName->GetText();
  return ok;
}

bool TForm_Patternsmith::CheckFootprintName() {
  TFootprintGenerator* g = GetSelectedGenerator();
  // With no family selected the name check passes.
  if (g && Trim(g->GetFootprintName()).empty()) {
    ShowWarningDialog("The footprint name is blank. Please enter a footprint name.", Caption);
    return false;
  }
  return true;
}

bool TForm_Patternsmith::CheckDestination(int OldPage, int& NewPage) {
  TFootprintGenerator* g = GetSelectedGenerator();
  if (!g) return true;
  if (!CheckFootprintName()) {
    NewPage = OldPage;
    return false;
  }
  const std::string name = g->GetFootprintName();
  // A clash found here only informs and then sends the wizard back one page, to the last family
  // page, where the name is edited.
  auto inform = [&](const std::string& path) {
    std::string unused;
    ShowFootprintExists(name, path, false, unused);
    NewPage = OldPage - 1;  // back to the last family page
    return false;
  };
  auto stay = [&](const std::string& message) {
    ShowWarningDialog(message, Caption);
    NewPage = OldPage;
    return false;
  };
  // An open failure keeps the wizard on the destination page and shows the reason; a library that
  // opens is then checked for the name.
  auto openAndCheck = [&](const std::string& path) {
    try {
      OpenExistingLibrary(path);
    } catch (const EModalLoopUnanswered&) {
      throw;
    } catch (const std::exception& e) {
      return stay("The PcbLib file " + hostapi::QuotedPath(path) + " cannot be opened: " + OpenFailureReason(e));
    }
    if (LibraryHasFootprint(name, path)) return inform(path);
    return true;
  };
  if (RadioButton_NewPcbLib->Checked()) {
    if (Trim(Edit_NewPcbLib->GetText()).empty()) return stay("Please enter a name for the new PcbLib file.");
    const std::string path = NewLibraryPath();
    // The edit shows the resolved path without its extension; for example "res" becomes
    // "/start/res", with ".PcbLib" shown beside it by the label.
    Edit_NewPcbLib->SetText(fs::path(path).replace_extension().string());
    std::error_code ec;
    // The library could never be saved there.
    if (const fs::path folder = fs::path(path).parent_path(); !fs::is_directory(folder, ec))
      return stay("The folder " + hostapi::QuotedPath(folder.string()) + " does not exist.");
    // A file counts as existing if it is on disk or already open in the editor under that path.
    bool exists = fs::exists(path, ec);
    if (!exists) {
      IPtr<IServerDocument> open;
      if (IPtr<IClient> client = GetClient()) OleCheck(client->GetDocumentByPath(path, open.put()), "GetDocumentByPath");
      exists = static_cast<bool>(open);
    }
    if (!exists) {
      // A path that no longer exists forgets any earlier confirmation.
      FNewConfirmedExisting.clear();
      return true;
    }
    // The confirmation is asked once per path; the remembered path also tells Finish to add the
    // footprint to the existing file rather than create a new one.
    if (FNewConfirmedExisting != path) {
      const int answer = ShowDialogWithCaption(
          Caption, "The file " + hostapi::QuotedPath(path) + " already exists. Add the footprint to it?", TDialogKind::Confirmation,
          DialogButton::Yes | DialogButton::No);
      if (answer != DialogResult::Yes) {
        NewPage = OldPage;
        return false;
      }
      FNewConfirmedExisting = path;
    }
    return openAndCheck(path);
  }
  if (RadioButton_ExistingPcbLib->Checked()) {
    const std::string path = ResolvePath(Edit_ExistingPcbLib->GetText());
    if (path.empty()) return stay("Please choose an existing PcbLib file.");
    Edit_ExistingPcbLib->SetText(path);
    std::error_code ec;
    IPtr<IServerDocument> open;
    if (IPtr<IClient> client = GetClient()) OleCheck(client->GetDocumentByPath(path, open.put()), "GetDocumentByPath");
    // An open document is accepted even if no file of that path is on disk.
    if (!open && !fs::is_regular_file(path, ec)) return stay("The PcbLib file " + hostapi::QuotedPath(path) + " does not exist.");
    return openAndCheck(path);
  }
  if (RadioButton_CurrentPcbLib->Checked()) {
    std::string path;
    GetCurrentLibraryPath(path);
    // The current library is already open, so only the name clash is checked.
    if (LibraryHasFootprint(name, path)) return inform(path);
  }
  // With no destination chosen the check passes.
  return true;
}

// ---- Finish and Cancel ---------------------------------------------------------------------

void TForm_Patternsmith::XPWizardFinshClick(TObject*) {
  TFootprintGenerator* g = GetSelectedGenerator();
  if (g) {
    const int active = ActivePageIndex();
    // The active family page must validate before anything else happens.
    if (IsFamilyPage(active) && !g->ValidatePage(FamilyFrame(active))) {
      ShowInvalidData(active);
      return;
    }
    // A height typed below a standoff no page shows would build the body upside down.
    std::vector<std::string> hidden;
    AcceptHiddenStoredValues(*g, hidden);
    // Hidden stored values changed here are reported, and the build continues only if the note is
    // closed with its OK button.
    if (!hidden.empty()) {
      std::string text = "Stored " + g->GetTypeName() + " values the wizard cannot use were changed:";
      for (const std::string& n : hidden) text += "\r\n" + n;
      // The note closed otherwise than by its button (its window's close, the wizard's, the
      // application ending) ends the wizard as Cancel does: nothing is built.
      if (ShowWarningDialog(text, Caption) != DialogResult::OK) {
        XPWizardCancelClick(nullptr);
        return;
      }
    }
    // The destination the user chose stands; only a page never shown gets its defaults.
    if (!FDestinationShown) UpdateDestinationPage();
    if (RadioButton_CurrentPcbLib->Checked()) {
      if (!CheckFootprintName()) return;
      std::string path;
      GetCurrentLibraryPath(path);
      // Each new name is checked again until it is free; cancelling the dialog or leaving a blank
      // name stops Finish.
      while (LibraryHasFootprint(g->GetFootprintName(), path)) {
        std::string newName;
        if (!ShowFootprintExists(g->GetFootprintName(), path, true, newName)) return;
        g->SetFootprintName(newName);
        if (!CheckFootprintName()) return;
      }
    } else {
      // The checks of Next on the destination page, with their outcomes.
      const int dest = DestinationPageIndex();
      // Simulates Next from the destination page: CheckDestination may leave newPage at dest + 1,
      // or set it to dest (stay) or dest - 1 (the last family page), and the wizard goes there.
      int newPage = dest + 1;
      if (!CheckDestination(dest, newPage)) {
        // The wizard moves only when the target differs from the page Finish was pressed on.
        if (newPage != active) GoToPage(newPage);
        if (IsFamilyPage(newPage)) ShowPreviewSafely(FamilyFrame(newPage));
        return;
      }
    }
    std::string refusal;
    // The three footprint errors become a refusal shown below; any other error is reported by
    // RunInHandler and leaves built false.
    const bool built = RunInHandler([&] {
      try {
        if (RadioButton_NewPcbLib->Checked()) {
          const std::string path = NewLibraryPath();
          if (FNewConfirmedExisting == path) g->CreateInExistingLibrary(path);
          else g->CreateInNewLibrary(path);
        } else if (RadioButton_ExistingPcbLib->Checked()) {
          g->CreateInExistingLibrary(ResolvePath(Edit_ExistingPcbLib->GetText()));
        } else if (RadioButton_CurrentPcbLib->Checked()) {
          g->CreateInCurrentLibrary();
        }
      } catch (const EImpossibleFootprint& e) {
        refusal = ImpossibleFootprintText(*g, e);
      } catch (const EFootprintBuildError& e) {
        refusal = e.what();
      } catch (const ECoordRangeError& e) {
        refusal = e.what();
      }
    });
    // Values the build refuses (pads that would overlap, which need every page) are refused as
    // a page refuses its own, on whichever page Finish was pressed, and the wizard stays there.
    if (!refusal.empty()) {
      // Only the first letter is raised; for example "pads overlap" becomes "Pads overlap".
      refusal[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal[0])));
      ShowInvalidData(active, refusal);
      return;
    }
    if (!built) return;
  }
  // With no family selected the wizard still closes with OK.
  SetModalResult(mrOk);
}

std::string TForm_Patternsmith::ImpossibleFootprintText(TFootprintGenerator& G, const EImpossibleFootprint& E) {
  // Without a cause, or with an empty one, the exception's own message is used.
  if (!E.Cause || E.Cause->Empty()) return E.what();
  std::vector<std::pair<const TFamilyPage*, std::string>> pages;
  for (int32_t i = 0; i < G.GetPageCount(); ++i) {
    TFrameInfo info;
    G.GetPageInfo(i, info);
    if (const auto* page = dynamic_cast<const TFamilyPage*>(info.Frame)) pages.emplace_back(page, info.Title);
  }
  // Where an input is typed: the caption of its edit and the page's title; an input no page
  // holds goes by its own name.
  struct TPlace {
    std::string Caption, Page;
  };
  // Two passes over every family page: first by field, then by the edit's name (or the input's
  // name when it has none); the first caption found wins, and an input no page holds is named by
  // itself with no page.
  auto place = [&pages](const TOverlapCause::TInput& I) {
    for (const bool byName : {false, true})
      for (const auto& [page, title] : pages) {
        const std::string c =
            byName ? page->CaptionOfField(nullptr, I.Edit.empty() ? I.Name : I.Edit) : page->CaptionOfField(I.Field, {});
        if (!c.empty()) return TPlace{c, title};
      }
    return TPlace{I.Name, {}};
  };
  // Appends "mm" unless the value is a count.
  auto value = [](double V, bool Count) { return TOverlapCause::Number(V, Count) + (Count ? "" : "mm"); };
  const std::string text = E.Cause->Text([&](const TOverlapCause::TSide& S) {
    // Inputs of one page together, the page named once; a range's two edits under one caption.
    std::vector<std::string> groups, items;
    std::string page, caption;
    auto close = [&] {
      if (items.empty()) return;
      groups.push_back(TOverlapCause::Join(items) + (page.empty() ? "" : " on page \"" + page + "\""));
      items.clear();
    };
    // Consecutive inputs on one page form one group; a second input with the same caption extends
    // the first into a range, for example "Width 1mm to 2mm on page \"Body\"".
    for (const TOverlapCause::TInput& I : S.Inputs) {
      const TPlace p = place(I);
      // A new page closes the group so far, so each page is named once per run of its inputs.
      if (p.Page != page) close();
      if (!items.empty() && p.Page == page && p.Caption == caption)
        items.back() += " to " + value(I.Value, I.Count);
      else
        items.push_back(p.Caption + " " + value(I.Value, I.Count));
      page = p.Page;
      caption = p.Caption;
    }
    close();
    std::string r = TOverlapCause::Join(groups);
    // The size is appended in parentheses, or stands alone, unless it just repeats an input.
    if (S.HasSize && !S.SizeRepeatsInput()) {
      const std::string size = S.What + " " + value(S.Size, false);
      r = r.empty() ? size : r + " (" + size + ")";
    }
    return r;
  });
  return E.Pads + E.Fault + ": " + text;
}

void TForm_Patternsmith::KeepAcceptedValues() {
  // What the generator stores on its way out is what the page would take.
  if (auto* page = dynamic_cast<TFamilyPage*>(FamilyFrame(ActivePageIndex())); page && GetSelectedGenerator())
    RunInHandler([&] { page->KeepAcceptedValues(); });
}

void TForm_Patternsmith::XPWizardCancelClick(TObject*) {
  // Values are kept before the modal result closes the wizard.
  KeepAcceptedValues();
  SetModalResult(mrCancel);
}

void TForm_Patternsmith::DoClose(TCloseAction& Action) {
  // Any close other than OK keeps the active page's accepted values.
  if (ModalResult() != mrOk) KeepAcceptedValues();
  TWizardDialog::DoClose(Action);
}

void TForm_Patternsmith::AcceptHiddenStoredValues(TFootprintGenerator& G, std::vector<std::string>& Notes) {
  const std::vector<TStoredValueRule> rules = G.HiddenStoredValues();
  // Families without hidden stored values change nothing and add no notes.
  if (rules.empty()) return;
  // A height is named by the caption of the page edit that holds it.
  auto nameOf = [&G](const std::string& Key) {
    for (int32_t i = 0; i < G.GetPageCount(); ++i) {
      TFrameInfo info;
      G.GetPageInfo(i, info);
      if (const auto* page = dynamic_cast<const TFamilyPage*>(info.Frame))
        if (std::string c = page->CaptionOfField(nullptr, Key); !c.empty()) return c;
    }
    return std::string("the height");
  };
  RunInHandler([&] {
    // The copies the pages make (a MELF's height is its diameter) follow their source first;
    // values that can't be calculated are the pages' to refuse.
    try {
      // A failing calculation is ignored here; the pages refuse such values themselves.
      G.Calculate();
    } catch (const std::exception&) {
    }
    // Each value by its caption, as the pages' notes name stored values (else by what it is),
    // never by its key.
    for (const TStoredValueRefusal& r : AcceptStoredValueRules(G, rules)) {
      std::string name = CaptionOfUnshownStoredValue(r.Rule.Key);
      if (name.empty()) name = r.Rule.What;
      // Only the first letter of the name is raised.
      if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      Notes.push_back(name + ", on no page: " + r.Words(nameOf) +
                      (r.DefaultTaken ? "; the default " + r.Default + " is used" : std::string()));
    }
  });
}

void TForm_Patternsmith::AcceptStoredValues(TFootprintGenerator& G) {
  // Stored values are applied once per generator per wizard run; later visits keep what the user
  // typed.
  if (std::find(FStoredValuesTaken.begin(), FStoredValuesTaken.end(), &G) != FStoredValuesTaken.end()) return;
  FStoredValuesTaken.push_back(&G);
  std::vector<std::pair<TFamilyPage*, std::string>> pages;
  for (int32_t i = 0; i < G.GetPageCount(); ++i) {
    TFrameInfo info;
    G.GetPageInfo(i, info);
    if (auto* page = dynamic_cast<TFamilyPage*>(info.Frame)) pages.emplace_back(page, info.Title);
  }
  std::vector<std::string> notes;
  // Plain names, not a structured binding: a lambda may not capture a binding before C++20.
  for (auto& entry : pages) {
    TFamilyPage* page = entry.first;
    // Each page accepts its stored values and adds notes; a failure on one page is reported and
    // the remaining pages still run.
    RunInHandler([&] { page->AcceptStoredValues(notes); });
  }
  AcceptHiddenStoredValues(G, notes);
  // The extra build check runs only for generators that also implement TBuildCheck.
  auto* check = dynamic_cast<TBuildCheck*>(&G);
  std::string why;
  // Passes EModalLoopUnanswered up unchanged; any other failure records its message in why and
  // returns false.
  auto buildable = [&] {
    try {
      G.Calculate();
      if (check) check->CheckFootprintBuild();
      return true;
    } catch (const EModalLoopUnanswered&) {
      throw;
    } catch (const std::exception& e) {
      why = e.what();
      return false;
    }
  };
  if (!buildable()) {
    // The first page whose defaults make a footprint the build takes gets them; else every page.
    const std::string reason = why;
    bool taken = false;
    for (auto& entry : pages) {
      TFamilyPage* page = entry.first;
      const std::string& title = entry.second;
      TDefinitionsSnapshot before;
      // A snapshot before each page's defaults lets a page that does not help be undone. Example:
      // with pages A, B and C, if A's defaults still fail they are reverted, and if B's succeed
      // the loop stops and C is untouched.
      G.KeepDefinitions(before);
      RunInHandler([&] { page->TakeDefaults(); });
      if (buildable()) {
        notes.push_back("The values make a footprint that cannot be built (" + reason + "); the page \"" + title +
                        "\" takes its defaults");
        taken = true;
        break;
      }
      RunInHandler([&] { G.RestoreDefinitions(&before); });
    }
    if (!taken) {
      // No page's defaults alone were enough, so every definition is reset, as the note says, to
      // the family's defaults.
      RunInHandler([&] { G.RestoreDefinitions(nullptr); });
      notes.push_back("The values make a footprint that cannot be built (" + reason + "); the " + G.GetTypeName() +
                      " defaults are used");
    }
  }
  // The warning appears only when something was actually changed.
  if (notes.empty()) return;
  std::string text = "Stored " + G.GetTypeName() + " values the wizard cannot use were changed:";
  for (const std::string& n : notes) text += "\r\n" + n;
  ShowWarningDialog(text, Caption);
}
