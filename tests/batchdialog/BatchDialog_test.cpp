// The batch dialog and its side dialogs, headless, against the in-process host and the PCB
// editor.
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "BatchReport.h"
#include "Form_AddFile_Messages.h"
#include "Form_OpenTemplate.h"
#include "Form_Patternsmith_Batch.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "XPExtEdits.h"
#include "XPProgress.h"
#include "XPSplitButton.h"
#include "Ui4Support.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/Dialogs.h"
#include "vcl/DropFiles.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"
#include "vcl/TreeList.h"
#include "../support/Artifacts.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

using testsupport::ArtifactPath;

// Fixture for the batch dialog. Each test gets its own temporary folder, a scripted host whose
// home (and so its stored options) lies inside that folder, the host's client installed as the
// global client, a running PCB server and a test driver. The dialog under test is created through
// Open and kept in Form.
class BatchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the created folder's name over the trailing XXXXXX in this buffer, so tmpl
    // holds the real path afterwards. A null return means no folder was made, and the setup stops.
    std::string tmpl = (fs::temp_directory_path() / "ps-batchdialog-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = fs::path(tmpl);
    pcbhost::HostOptions o;
    // Home lies under Dir, so options stored by one test are removed with its folder and never
    // reach the next test.
    o.Home = (Dir / "home").string();
    o.Scripted = true;  // message dialogs are forms the tests answer
    HostPtr = std::make_unique<pcbhost::Host>(o);
    // The client comes from the host, so the host must exist before it is installed as the global
    // client.
    SetClient(HostPtr->Client());
    HostPtr->StartPcbServer();
    Driver = std::make_unique<TTestDriver>();
    // Example copies its input files into this folder, and AddFile derives its default output
    // folder from it.
    fs::create_directories(Dir / "in");
  }
  void TearDown() override {
    // The parts go down in reverse order of setup. The dialog goes first while client and host
    // still exist. The global client is cleared before the host is freed, so no global client
    // points into a destroyed host.
    Form.reset();
    Driver.reset();
    SetClient(nullptr);
    HostPtr.reset();
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(Dir, ec);
  }
  std::string Example(const char* Name, const char* As = nullptr) {
    // As renames the copy. Without it the example keeps its own name, for example "SOIC.csv"
    // becomes Dir/in/SOIC.csv.
    const fs::path to = Dir / "in" / (As ? As : Name);
    // overwrite_existing lets the same example be copied twice, which is how a test adds one path
    // twice to provoke the duplicate message.
    fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / Name, to, fs::copy_options::overwrite_existing);
    return to.string();
  }
  TForm_PatternsmithBatch& Open(int Mode = 0) {
    // Assigning a new unique_ptr builds the new dialog before the old one is destroyed. Tests that
    // need the previous dialog's stored choices therefore call Close or Form.reset() before
    // opening again.
    Form = std::make_unique<TForm_PatternsmithBatch>(nullptr);
    // The footprint mode is set before Show, so the shown captions and naming methods follow it.
    // ProcessMessages then lets the show-time handling run.
    Form->SetFootprintMode(Mode);
    Form->Show();
    Driver->ProcessMessages();
    return *Form;
  }
  // Frees the dialog (which stores its choices) and writes the options files.
  void Close() {
    // Close must come before Stored, or the stored keys still hold the previous values (or none).
    Form.reset();
    HostPtr->FlushOptions();
  }
  std::string Stored(const std::string& Key) {
    return HostPtr->GetOptions().ReadString("Patternsmith", "Batch Data", Key, "<none>");
  }
  void OpenLibrary(const fs::path& Path) {
    // The library file need not exist beforehand. Opening and showing it as a PCBLIB document
    // makes it the focused library, which enables the dialog's current-PcbLib button.
    IPtr<IServerDocument> doc;
    ASSERT_TRUE(Succeeded(HostPtr->Client()->OpenDocument("PCBLIB", Path.string(), doc.put())));
    ASSERT_TRUE(Succeeded(HostPtr->Client()->ShowDocument(doc.get())));
  }
  // Collects one column's text for every row in list order. These are the displayed strings, which
  // may be shortened.
  std::vector<std::string> Rows(TdxTreeList& T, int Column) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Count(); ++i) r.push_back(T.Items(i)->Strings(Column));
    return r;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> r;
    // Reads the full path kept in each row's TNodeFileName data rather than the displayed name, so
    // long paths compare whole.
    for (int i = 0; i < Form->TreeList_PackageDataFiles->Count(); ++i)
      r.push_back(static_cast<TNodeFileName*>(Form->TreeList_PackageDataFiles->Items(i)->Data)->FileName);
    return r;
  }
  // Answers the next modal form with a click on the control named Button (or records it).
  void Answer(const std::string& Button, std::string* Caption = nullptr, std::string* Text = nullptr) {
    // The handler answers only the next modal form, so Answer must be called again before each
    // dialog expected. Caption and Text must stay alive until that form is shown.
    Driver->OnNextModal([this, Button, Caption, Text](TCustomForm& F) {
      if (Caption) *Caption = F.Caption();
      if (Text)
        if (auto* m = dynamic_cast<TMessageForm*>(&F)) *Text = m->Message->Caption();
      TComponent* c = F.FindComponent(Button);
      // A name that finds no control cancels the form instead, so a misspelt button still ends the
      // modal loop.
      if (auto* ctl = dynamic_cast<TControl*>(c)) Driver->Click(*ctl);
      else F.SetModalResult(mrCancel);
    });
  }

  // Root temporary folder of the test. It holds "in", the host home and the outputs, and is
  // removed whole in TearDown.
  fs::path Dir;
  std::unique_ptr<pcbhost::Host> HostPtr;
  std::unique_ptr<TTestDriver> Driver;
  // Declared last, so even without TearDown it would be destroyed before the driver and host.
  std::unique_ptr<TForm_PatternsmithBatch> Form;
};

TEST_F(BatchDialogTest, FormHasItsCaptionSizeAndControls) {
  auto& f = Open();
  EXPECT_EQ(f.Caption(), "IPC Footprints Batch generator");
  EXPECT_EQ(f.ClientWidth(), 642);
  EXPECT_EQ(f.ClientHeight(), 626);
  // The minimum size equals the designed outer size. Resizing to 300 by 300 therefore leaves the
  // client area at 642 by 626.
  EXPECT_EQ(f.Constraints.MinWidth, f.Width());
  EXPECT_EQ(f.Constraints.MinHeight, f.Height());
  f.SetBounds(f.Left(), f.Top(), 300, 300);
  EXPECT_EQ(f.ClientWidth(), 642);
  EXPECT_EQ(f.ClientHeight(), 626);
  EXPECT_NE(f.Label_PackageFileName->Caption().find("providing pakage data"), std::string::npos);
  EXPECT_EQ(f.Button_OpenTemplate->Caption(), "Open Template...");
  EXPECT_EQ(f.Button_HelpOn->Caption(), "Help On...");
  EXPECT_EQ(f.Button_AddFiles->Caption(), "Add Files");
  EXPECT_EQ(f.Button_RemoveFiles->Caption(), "Remove Files");
  EXPECT_EQ(f.Button_StartStop->Caption(), "Start");
  EXPECT_EQ(f.Column_PackageType->Caption(), "Package Type");
  EXPECT_EQ(f.Column_FileName->Caption(), "File Name");
  // Menu sizes: 23 template entries and 21 help entries. The installed templates check later also
  // expects 23 libraries from the templates.
  EXPECT_EQ(f.PopupMenu_OpenTemplate->Items().Count(), 23);
  EXPECT_EQ(f.PopupMenu_HelpOn->Items().Count(), 21);
  EXPECT_FALSE(f.ProgressBar_OverallProgress->Visible());
  TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_empty.png"));
}

// For each footprint mode the dialog shows its two captions, and each of the three radio buttons
// gives a naming method value. Mode 7 has no caption row, so its captions go unchecked and all
// three buttons give 3.
TEST_F(BatchDialogTest, ModeAndButtonGiveTheNamingMethod) {
  // Without a focused library the current-PcbLib button can't be checked: a library is opened.
  OpenLibrary(Dir / "Focused.PcbLib");
  const struct {
    int Mode;
    int Methods[3];
    const char* PerFile;
    const char* PerPackage;
  } cases[] = {
      {0, {0, 3, 4}, "Generate single PcbLib files per input file", "Generate single PcbLib files per footprint name"},
      {1, {2, 9, 10}, "Generate single PcbLib files per manufacturer in manufacturer folders",
       "Generate single PcbLib files per manufacturer package code in manufacturer folders"},
      {2, {1, 5, 8}, "Generate single PcbLib files per PcbLibrary field",
       "Generate single PcbLib files per Corvane footprint code in package type folders"},
      {7, {3, 3, 3}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Tags every failure inside the loop with the mode being checked.
    SCOPED_TRACE(c.Mode);
    auto& f = Open(c.Mode);
    if (c.PerFile) {
      EXPECT_EQ(f.RadioButton_PcbLibPerInputFile->Caption(), c.PerFile);
      EXPECT_EQ(f.RadioButton_PcbLibPerPackage->Caption(), c.PerPackage);
    }
    ui::TXPRadioButton* buttons[] = {f.RadioButton_GenerateFootprintsInCurrentPcbLib, f.RadioButton_PcbLibPerInputFile,
                                     f.RadioButton_PcbLibPerPackage};
    for (int b = 0; b < 3; ++b) {
      buttons[b]->SetChecked(true);
      // The streamed b names which button (0 to 2) gave the wrong method.
      EXPECT_EQ(static_cast<int>(f.GetNamingMethod()), c.Methods[b]) << b;
    }
    // The dialog is freed here so that the next Open builds one that reads the options this one
    // stored.
    Form.reset();
  }
}

// The first dialog changes the folder, the naming button and the report check and then stores
// them. A second dialog must read them back.
TEST_F(BatchDialogTest, SettingsRoundTripAndDefaults) {
  {
    auto& f = Open();
    // No focused library: the current-PcbLib button is off, the per-file one checked.
    EXPECT_FALSE(f.RadioButton_GenerateFootprintsInCurrentPcbLib->Enabled());
    EXPECT_TRUE(f.RadioButton_PcbLibPerInputFile->Checked());
    EXPECT_TRUE(f.CheckBox_OpenGeneratedPcbLibs->Checked());
    EXPECT_TRUE(f.CheckBox_ReportEnabled->Checked());
    f.DirectoryEdit_OutputFolder->SetText("/some/out/");
    f.RadioButton_PcbLibPerPackage->SetChecked(true);
    f.CheckBox_ReportEnabled->SetChecked(false);
    // Unchecking ReportEnabled hides OpenReport at once, without a reopen.
    EXPECT_FALSE(f.CheckBox_OpenReport->Visible());
    Close();
  }
  EXPECT_EQ(Stored("DirectoryEdit_OutputFolder"), "/some/out/");
  EXPECT_EQ(Stored("RadioButton_PcbLibPerPackage"), "-1");
  EXPECT_EQ(Stored("RadioButton_PcbLibPerInputFile"), "0");
  EXPECT_EQ(Stored("CheckBox_ReportEnabled"), "0");
  // Stored as unchecked, although this dialog showed it checked and the test never touched it.
  EXPECT_EQ(Stored("CheckBox_OpenGeneratedPcbLibs"), "0");
  auto& f = Open();
  EXPECT_EQ(f.DirectoryEdit_OutputFolder->GetText(), "/some/out/");
  // The OutputFolder field mirrors the edit's text after loading.
  EXPECT_EQ(f.OutputFolder, "/some/out/");
  EXPECT_TRUE(f.RadioButton_PcbLibPerPackage->Checked());
  EXPECT_FALSE(f.RadioButton_PcbLibPerInputFile->Checked());
  EXPECT_FALSE(f.CheckBox_ReportEnabled->Checked());
  EXPECT_FALSE(f.CheckBox_OpenReport->Visible());
  EXPECT_FALSE(f.CheckBox_OpenGeneratedPcbLibs->Enabled());
  // The ReportEnabled field follows the loaded checkbox.
  EXPECT_FALSE(f.ReportEnabled);
}

// With a focused library the current-PcbLib button is enabled, checked by default and captioned
// with "Generate all footprints in ". Its stored check is then loaded by a host that has no
// focused library.
TEST_F(BatchDialogTest, FocusedLibraryDefaultsAndAStoredTrueWithoutOne) {
  OpenLibrary(Dir / "Focused.PcbLib");
  {
    auto& f = Open();
    EXPECT_TRUE(f.RadioButton_GenerateFootprintsInCurrentPcbLib->Enabled());
    EXPECT_TRUE(f.RadioButton_GenerateFootprintsInCurrentPcbLib->Checked());
    EXPECT_NE(f.RadioButton_GenerateFootprintsInCurrentPcbLib->Caption().find("Generate all footprints in "),
              std::string::npos);
    EXPECT_FALSE(f.RadioButton_PcbLibPerInputFile->Checked());
    EXPECT_FALSE(f.CheckBox_OpenGeneratedPcbLibs->Checked());
    // Generating into the open library leaves nothing to open, and the test expects the checkbox
    // both unchecked and disabled.
    EXPECT_FALSE(f.CheckBox_OpenGeneratedPcbLibs->Enabled());
    Close();
  }
  EXPECT_EQ(Stored("RadioButton_GenerateFootprintsInCurrentPcbLib"), "-1");
  // The stored True meets a host without a focused library: the per-file button takes over.
  SetClient(nullptr);
  Driver.reset();
  HostPtr.reset();
  pcbhost::HostOptions o;
  o.Home = (Dir / "home").string();
  o.Scripted = true;
  HostPtr = std::make_unique<pcbhost::Host>(o);
  SetClient(HostPtr->Client());
  Driver = std::make_unique<TTestDriver>();
  auto& f = Open();
  EXPECT_FALSE(f.RadioButton_GenerateFootprintsInCurrentPcbLib->Checked());
  EXPECT_TRUE(f.RadioButton_PcbLibPerInputFile->Checked());
  // The per-file button replaced the stored choice, so the naming method is the per-input-file
  // one.
  EXPECT_EQ(f.GetNamingMethod(), eNamingMethod_InputFile_FootprintName);
  EXPECT_TRUE(f.CheckBox_OpenGeneratedPcbLibs->Enabled());
}

// Controls follow two states. Idle with no files, Remove and Start are disabled. With a file, both
// are enabled. Running disables every settings control and refuses dropped files.
TEST_F(BatchDialogTest, UpdateControlsIdleAndRunning) {
  auto& f = Open();
  EXPECT_FALSE(f.Button_RemoveFiles->Enabled());
  EXPECT_FALSE(f.Button_StartStop->Enabled());
  EXPECT_TRUE(AcceptsFiles(&f));
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  EXPECT_TRUE(f.Button_RemoveFiles->Enabled());
  EXPECT_TRUE(f.Button_StartStop->Enabled());
  // Running is set directly and UpdateControls is called by hand, so the running layout is checked
  // without starting a batch.
  f.Running = true;
  f.UpdateControls();
  for (TControl* c : std::initializer_list<TControl*>{
           f.Button_AddFiles, f.Button_RemoveFiles, f.DirectoryEdit_OutputFolder, f.Label_OutputFolder,
           f.RadioButton_GenerateFootprintsInCurrentPcbLib, f.RadioButton_PcbLibPerInputFile,
           f.RadioButton_PcbLibPerPackage, f.CheckBox_ReportEnabled, f.CheckBox_OpenReport, f.CheckBox_OpenGeneratedPcbLibs,
           f.Button_OpenTemplate, f.Button_HelpOn})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  // Start/Stop stays enabled while running, since it is the only way to stop a run.
  EXPECT_TRUE(f.Button_StartStop->Enabled());
  EXPECT_FALSE(AcceptsFiles(&f));
  // The idle state is restored before the fixture frees the dialog.
  f.Running = false;
  f.UpdateControls();
}

// AddFile returns true only for a new, readable file of a supported package type. Rejections list
// a row in the messages dialog, except for a missing file, which adds neither an entry nor a row.
TEST_F(BatchDialogTest, AddingFiles) {
  auto& f = Open();
  const std::string soic = Example("SOIC.csv");
  ASSERT_TRUE(f.AddFile(soic));
  // The first file sets the output folder to its own folder plus "Output/". For example,
  // Dir/in/SOIC.csv gives Dir/in/Output/.
  EXPECT_EQ(f.DirectoryEdit_OutputFolder->GetText(), (Dir / "in").string() + "/Output/");
  // The same path added again is refused, and Files keeps one entry.
  EXPECT_FALSE(f.AddFile(soic));
  ASSERT_EQ(f.AddFileMessagesDialog->Count(), 1);
  EXPECT_EQ(f.AddFileMessagesDialog->TreeList_AddFileMessages->Items(0)->Strings(1),
            "Fatal Error: This file has already been added");
  EXPECT_EQ(f.Files.size(), 1u);
  // An unsupported type: no entry, its message listed.
  const fs::path odd = Dir / "in" / "Odd.csv";
  // The first line names the package type, here one the dialog doesn't know. A header and a data
  // row follow.
  std::ofstream(odd) << "WIDGET\nFootprintName\nx\n";
  // Cleared, so the count that follows holds only this file's message.
  f.AddFileMessagesDialog->Clear();
  EXPECT_FALSE(f.AddFile(odd.string()));
  ASSERT_EQ(f.AddFileMessagesDialog->Count(), 1);
  EXPECT_EQ(f.AddFileMessagesDialog->TreeList_AddFileMessages->Items(0)->Strings(1),
            "Fatal Error: Unsupported package type \"WIDGET\"");
  // A missing file: no entry and no row.
  f.AddFileMessagesDialog->Clear();
  EXPECT_FALSE(f.AddFile((Dir / "in" / "Missing.csv").string()));
  EXPECT_EQ(f.AddFileMessagesDialog->Count(), 0);
  EXPECT_EQ(Rows(*f.TreeList_PackageDataFiles, 0), std::vector<std::string>{"SOIC"});
  // The row shows the package type read from the file, with image 1.
  EXPECT_EQ(f.TreeList_PackageDataFiles->Items(0)->ImageIndex, 1);
}

// Several files dropped at once enter the list in reverse order, and a path longer than 255
// characters is kept whole.
TEST_F(BatchDialogTest, DroppedFilesGoInReverseAndWhole) {
  auto& f = Open();
  const std::string a = Example("SOIC.csv"), b = Example("SOT23.csv"), c = Example("QFN.csv");
  // A path of 300 characters: a deep folder.
  fs::path deep = Dir / "in";
  while (deep.string().size() < 280) deep /= "abcdefghijklmnopqrstuvwxyz";
  fs::create_directories(deep);
  const std::string longPath = (deep / "SOT89.csv").string();
  fs::copy_file(fs::path(PS_SOURCE_DIR) / "examples" / "SOT89.csv", longPath);
  ASSERT_GT(longPath.size(), 255u);
  f.DropFiles({a, b, c});
  // Dropped as a, b, c, listed as c, b, a.
  EXPECT_EQ(Paths(), (std::vector<std::string>{c, b, a}));
  // Row 1 is selected so the rendered pictures show a selection in each look.
  f.TreeList_PackageDataFiles->SelectNode(f.TreeList_PackageDataFiles->Items(1), true);
  {
    uitest::LookGuard guard;
    // Each look is rendered to its own artifact while the guard is in scope.
    for (int look : {0, 1, 2}) {
      uitest::SetLook(look);
      f.Invalidate();
      Driver->ProcessMessages();
      TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_files_" + uitest::LookName(look) + ".png"));
    }
  }
  // Deselected, so the later removal acts only on the row chosen there.
  f.TreeList_PackageDataFiles->SelectNode(f.TreeList_PackageDataFiles->Items(1), false);
  // Through the desktop's road: a drop message at the dialog.
  EXPECT_EQ(DropFilesAt(TTestDriver::CentreOf(*f.TreeList_PackageDataFiles), {longPath}), &f);
  Driver->ProcessMessages();
  // A single dropped file is appended at the end, so the long path comes last.
  ASSERT_EQ(Paths().size(), 4u);
  EXPECT_EQ(Paths().back(), longPath);
  // Removing the selected row takes its path too.
  f.TreeList_PackageDataFiles->SelectNode(f.TreeList_PackageDataFiles->Items(1), true);
  // Removing row 1 (file b) drops it from the list and from Files together, so the two stay
  // parallel.
  f.RemoveSelectedFiles();
  EXPECT_EQ(Paths(), (std::vector<std::string>{c, a, longPath}));
  EXPECT_EQ(f.Files, (std::vector<std::string>{c, a, longPath}));
}

// With an empty folder edit, the run writes into the first file's Output folder. The edit, and the
// stored value, stay empty.
TEST_F(BatchDialogTest, StartWithAnEmptyFolderRunsIntoTheFirstFilesOutputFolder) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  f.DirectoryEdit_OutputFolder->SetText("");
  // No report opening is asked of the host during this run.
  f.CheckBox_OpenReport->SetChecked(false);
  ASSERT_TRUE(f.Button_StartStop->Enabled());
  // The click runs the whole batch before it returns, so the results can be checked right after.
  Driver->Click(*f.Button_StartStop);
  // A finished run sets mrOk as the dialog's modal result.
  EXPECT_EQ(f.ModalResult(), mrOk);
  EXPECT_TRUE(f.BatchRan);
  EXPECT_FALSE(f.Running);
  EXPECT_EQ(f.DirectoryEdit_OutputFolder->GetText(), "");
  EXPECT_TRUE(fs::exists(Dir / "in" / "Output" / "SOIC.PcbLib"));
  // The report lies in the same derived folder as the library.
  EXPECT_EQ(fs::path(f.LastResult.ReportFile).parent_path(), Dir / "in" / "Output");
  EXPECT_EQ(f.ProgressBar_OverallProgress->Position(), 100);
  Close();
  EXPECT_EQ(Stored("DirectoryEdit_OutputFolder"), "");
}

// Stop pressed from inside the run ends it. The dialog goes idle, a report is still written, and
// the result lists no libraries.
TEST_F(BatchDialogTest, StopDuringARunEndsItAtTheNextQuestion) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  ASSERT_TRUE(f.AddFile(Example("SOT23.csv")));
  f.CheckBox_OpenReport->SetChecked(false);
  f.DirectoryEdit_OutputFolder->SetText((Dir / "out").string() + "/");
  // The first progress callback presses Stop, as a user would while the run processes
  // messages.
  bool stopped = false;
  // The progress callback fires while the run processes messages, so a click here acts like a
  // user's Stop during the run.
  f.OnProgressShown = [&] {
    // stopped makes only the first callback click. The Running check keeps a late callback from
    // pressing Start again.
    if (stopped || !f.Running) return;
    stopped = true;
    TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_running.png"));
    Driver->Click(*f.Button_StartStop);
  };
  Driver->Click(*f.Button_StartStop);
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(f.Running);
  EXPECT_EQ(f.Button_StartStop->Caption(), "Start");
  // Any modal result other than mrNone shows the dialog was asked to close after the stop.
  EXPECT_NE(f.ModalResult(), mrNone);
  EXPECT_FALSE(f.LastResult.ReportFile.empty());
  EXPECT_TRUE(fs::exists(f.LastResult.ReportFile));
  EXPECT_TRUE(f.LastResult.Libraries.empty());
}

}  // namespace

namespace {

// Templates and help are checked missing, with something else in their place, and present. Present
// files are opened through recorded Client:OpenExternal calls. The two pickers and the side forms
// are also checked.
TEST_F(BatchDialogTest, TemplatesAndHelpPresentAndMissing) {
  auto& f = Open();
  // Both folders point to paths not yet created, so the first opens find nothing.
  f.TemplatesFolder = (Dir / "Templates").string() + "/";
  f.HelpFolder = (Dir / "Help").string() + "/";
  // Missing: the information dialog names the path.
  std::string caption, text;
  Answer("OK", &caption, &text);
  f.OpenTemplate(15);
  EXPECT_EQ(caption, "IPC Patternsmith Batch Mode");
  // The message names the full missing path, the template folder followed by entry 15's file name.
  EXPECT_EQ(text, "Template file \"" + f.TemplatesFolder + TemplateInformationTable[15].FileName + "\" not found");
  Answer("OK", &caption, &text);
  f.OpenHelpOn(0);
  EXPECT_EQ(caption, "IPC Patternsmith Batch Mode");
  EXPECT_EQ(text, "Help pdf file \"" + f.HelpFolder + BatchHelpFileName + "\" not found");
  // Something else in a template's place is said as what it is, and never opened.
  fs::create_directories(Dir / "Templates");
  fs::create_directories(Dir / "Help");
  const fs::path Fifo = Dir / "Templates" / TemplateInformationTable[15].FileName;
  // A named pipe takes the template's place. The dialog must name it as a pipe and never open it,
  // since opening a pipe could block.
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  // A folder takes the help file's place. It is removed again below so the real file can be
  // written there.
  fs::create_directories(Dir / "Help" / BatchHelpFileName);
  Answer("OK", &caption, &text);
  f.OpenTemplate(15);
  EXPECT_EQ(text, "Template file \"" + Fifo.string() + "\" can't be opened: a named pipe is in its place");
  Answer("OK", &caption, &text);
  f.OpenHelpOn(0);
  EXPECT_EQ(text, "Help pdf file \"" + f.HelpFolder + BatchHelpFileName + "\" can't be opened: a folder is in its place");
  fs::remove(Dir / "Help" / BatchHelpFileName);
  // Present: the host is asked to open them (recorded without a desktop).
  std::ofstream(Dir / "Templates" / TemplateInformationTable[18].FileName) << "x";
  std::ofstream(Dir / "Help" / BatchHelpFileName) << "x";
  // Clicking menu item 18 opens that template and records one OpenExternal call.
  f.PopupMenu_OpenTemplate->Items().Items(18)->Click();
  // The picker: OK right after it opened picks the first item.
  int shown = -1;
  // Handler for the help picker: it checks the caption and the item count. Its initial state is 0,
  // so OK picks the first item.
  Driver->OnNextModal([&](TCustomForm& F) {
    auto* p = dynamic_cast<TPackageTypeChoiceForm*>(&F);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(F.Caption(), "Help On");
    EXPECT_EQ(p->ItemCount(), HelpPageCount);
    shown = p->GetState();
    Driver->Click(*p->OKButton);
  });
  // The help button is clicked at a point inside it, which brings up the picker.
  Driver->Click(*f.Button_HelpOn, TPoint{10, 10});
  EXPECT_EQ(shown, 0);
  // The button is enabled again after the picker closes.
  EXPECT_TRUE(f.Button_HelpOn->Enabled());
  f.OpenHelpOn(20);
  std::vector<std::string> calls;
  for (const auto& c : HostPtr->ProcessCalls())
    if (c.Process == "Client:OpenExternal") calls.push_back(c.Parameters);
  const std::string help = "FileName=" + f.HelpFolder + BatchHelpFileName;
  // Expected calls in order: the template from menu item 18, the help at page 5 from the picker's
  // first item, and the help at page 25 from OpenHelpOn(20). Help pages are passed after a "|".
  EXPECT_EQ(calls, (std::vector<std::string>{"FileName=" + f.TemplatesFolder + TemplateInformationTable[18].FileName,
                                             help + "|Page=5", help + "|Page=25"}));
  // The template picker (no owner) cancelled: nothing opened, the button back on.
  Driver->OnNextModal([&](TCustomForm& F) {
    EXPECT_EQ(F.Caption(), "Open Template");
    EXPECT_EQ(F.Owner(), nullptr);
    F.SetModalResult(mrCancel);
  });
  // A cancelled template picker opens nothing and leaves the button enabled.
  Driver->Click(*f.Button_OpenTemplate, TPoint{10, 10});
  EXPECT_TRUE(f.Button_OpenTemplate->Enabled());
  TOpenTemplateForm t(nullptr);
  for (int i = 0; i < TemplateCount; ++i) t.AddItem(TemplateInformationTable[i].Caption);
  // With CentreOn set, Show centres the form on the dialog. Both horizontal centres are compared
  // by integer halves.
  t.CentreOn = &f;
  t.Show();
  EXPECT_EQ(t.GetState(), 0);
  EXPECT_EQ(t.ClientWidth(), 268);
  EXPECT_EQ(t.ClientHeight(), 129);
  EXPECT_EQ(t.Left() + t.Width() / 2, f.Left() + f.Width() / 2);
  TTestDriver::RenderToPNG(t, ArtifactPath("batch_open_template.png"));
  THelpOnForm h(nullptr);
  for (const auto& i : HelpInformationTable) h.AddItem(i.Caption);
  h.Show();
  TTestDriver::RenderToPNG(h, ArtifactPath("batch_help_on.png"));
}

// Message rows sort by file name in natural order, apparently case-insensitive, since "file1"
// sorts before "File2". Rows for the same file keep their insertion order ("one" before "three").
TEST_F(BatchDialogTest, MessagesSortByFileNameInNaturalOrder) {
  TForm_AddFileMessages m(nullptr);
  m.AddMessage("/a/File10.csv", "one");
  m.AddMessage("/a/File2.csv", "two");
  m.AddMessage("/a/File10.csv", "three");
  m.AddMessage("/a/file1.csv", "four");
  EXPECT_EQ(m.Count(), 4);
  EXPECT_EQ(Rows(*m.TreeList_AddFileMessages, 1), (std::vector<std::string>{"four", "two", "one", "three"}));
  EXPECT_EQ(m.Caption(), "Add File Messages");
  m.Show();
  TTestDriver::RenderToPNG(m, ArtifactPath("batch_add_file_messages.png"));
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  // Digit runs compare by value: 9 is less than 10, so "a9" sorts before "a10" even though "1"
  // sorts before "9" character by character.
  EXPECT_TRUE(NaturalLess("a9", "a10"));
  EXPECT_FALSE(NaturalLess("a10", "a9"));
  // "01" and "1" are equal in value, so the next characters decide: x before y.
  EXPECT_TRUE(NaturalLess("a01x", "a1y"));
}

// An existing output library is kept when the deletion question is answered No. The run adds its
// footprints next to the library's own.
TEST_F(BatchDialogTest, AnsweringNoToTheDeletionQuestionKeepsTheLibraries) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  f.CheckBox_OpenReport->SetChecked(false);
  // The report is off, so the result's report path stays empty.
  f.CheckBox_ReportEnabled->SetChecked(false);
  f.DirectoryEdit_OutputFolder->SetText((Dir / "out").string() + "/");
  fs::create_directories(Dir / "out");
  // A library with one footprint of its own, which survives the run.
  std::ofstream(Dir / "out" / "SOIC.PcbLib")
      << R"({"format":"pcblib","version":1,"origin":[0,0],"mechanicalLayers":{"enabled":[],"shown":[]},)"
      << R"("components":[{"name":"KEEP","description":"","height":0,"referencePoint":null,"primitives":[]}]})";
  std::string caption;
  Answer("No", &caption);
  Driver->Click(*f.Button_StartStop);
  // The question comes from a form captioned "IPC Patternsmith", not from the batch mode's own
  // caption.
  EXPECT_EQ(caption, "IPC Patternsmith");
  EXPECT_TRUE(f.BatchRan);
  EXPECT_TRUE(f.LastResult.ReportFile.empty());
  std::ifstream in(Dir / "out" / "SOIC.PcbLib");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"KEEP\""), std::string::npos);
  // The kept footprint and the generated ones share the file.
  EXPECT_NE(text.find("SOIC127P"), std::string::npos);
}

// With both open checkboxes on by default, a run asks the host to open the report and opens the
// generated library as a document.
TEST_F(BatchDialogTest, OpenGeneratedReportAndLibraries) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOT23.csv")));
  f.DirectoryEdit_OutputFolder->SetText((Dir / "out").string() + "/");
  ASSERT_TRUE(f.CheckBox_OpenReport->Checked());
  ASSERT_TRUE(f.CheckBox_OpenGeneratedPcbLibs->Checked());
  Driver->Click(*f.Button_StartStop);
  ASSERT_FALSE(f.LastResult.ReportFile.empty());
  bool reportAsked = false;
  for (const auto& c : HostPtr->ProcessCalls())
    if (c.Process == "WorkspaceManager:OpenObject" && c.Parameters == "Filename=" + f.LastResult.ReportFile)
      reportAsked = true;
  EXPECT_TRUE(reportAsked);
  // Compared in canonical form, the way the host lists the paths of its open documents.
  const std::string lib = fs::weakly_canonical(Dir / "out" / "SOT23.PcbLib").string();
  const auto open = HostPtr->OpenDocumentPaths();
  EXPECT_NE(std::find(open.begin(), open.end(), lib), open.end());
}

TEST_F(BatchDialogTest, AHostFailureEndsTheRunAndReachesTheCommand) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  // The report can't be written: its folder is a file.
  std::ofstream(Dir / "blocked") << "x";
  f.DirectoryEdit_OutputFolder->SetText((Dir / "blocked" / "out").string() + "/");
  Driver->Click(*f.Button_StartStop);
  EXPECT_FALSE(f.Running);
  EXPECT_EQ(f.Button_StartStop->Caption(), "Start");
  EXPECT_TRUE(f.Button_AddFiles->Enabled());
  EXPECT_NE(f.ModalResult(), mrNone);
  // The run ends idle, with the error kept in RunError for the command that started the dialog.
  EXPECT_TRUE(static_cast<bool>(f.RunError));
}

// RunBatchDialog shows a dialog without an owner in the given mode (mode 2, as the caption
// confirms). Closed without a run, it returns false with a file count of 0, and frees the dialog,
// which stores its choices.
TEST_F(BatchDialogTest, TheDialogRoadShowsTheModeAndFreesTheDialog) {
  std::string caption;
  Driver->OnNextModal([&](TCustomForm& F) {
    auto* b = dynamic_cast<TForm_PatternsmithBatch*>(&F);
    ASSERT_NE(b, nullptr);
    caption = b->RadioButton_PcbLibPerPackage->Caption();
    EXPECT_EQ(F.Owner(), nullptr);
    Driver->Click(*b->Button_Close);
  });
  TBatchResult r;
  int32_t files = -1;
  // files starts at -1, so the expected 0 shows it was written.
  EXPECT_FALSE(RunBatchDialog(2, r, files));
  EXPECT_EQ(files, 0);
  EXPECT_EQ(caption, "Generate single PcbLib files per Corvane footprint code in package type folders");
  // The flush makes the dialog's stored choices readable by Stored.
  HostPtr->FlushOptions();
  EXPECT_EQ(Stored("RadioButton_PcbLibPerInputFile"), "-1");
}

}  // namespace

namespace {

// The page labels of a PDF by page index, as the document's /PageLabels number tree gives them
// (prefix and, when present, start number).
std::map<int, std::string> PageLabels(const std::string& Pdf) {
  std::map<int, std::string> labels;
  size_t at = Pdf.find("/Nums [");
  if (at == std::string::npos) return labels;
  const size_t end = Pdf.find(']', at);
  std::istringstream in(Pdf.substr(at + 7, end - at - 7));
  std::string line;
  // Entries are taken one per line. A line not starting with an integer index is skipped.
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int index = -1;
    if (!(words >> index)) continue;
    std::string prefix, start;
    const size_t p = line.find("/P (");
    if (p != std::string::npos) prefix = line.substr(p + 4, line.find(')', p) - p - 4);
    const size_t s = line.find("/St ");
    if (s != std::string::npos) start = line.substr(s + 4, line.find(' ', s + 4) - s - 4);
    // Label is prefix plus start. For example, "4 << /P (SOIC) >>" gives labels[4] = "SOIC", and
    // "0 << /S /D /St 3 >>" gives "3".
    labels[index] = prefix + start;
  }
  return labels;
}

// Every installed template is a regular file that the dialog accepts without messages, and a batch
// over all of them runs with no errors. Each help entry's page in the installed PDF carries that
// entry's caption as its page label.
TEST_F(BatchDialogTest, InstalledTemplatesReadCleanlyAndHelpPagesNameTheirTypes) {
  auto& f = Open();
  ASSERT_TRUE(fs::is_directory(f.TemplatesFolder)) << f.TemplatesFolder;
  TBatchOptions o;
  for (const auto& t : TemplateInformationTable) {
    ASSERT_TRUE(fs::is_regular_file(f.TemplatesFolder + t.FileName)) << t.FileName;
    o.Files.push_back(f.TemplatesFolder + t.FileName);
    // Each one goes into the dialog's list as well.
    EXPECT_TRUE(f.AddFile(f.TemplatesFolder + t.FileName)) << t.FileName;
  }
  EXPECT_EQ(f.AddFileMessagesDialog->Count(), 0);
  o.OutputFolder = (Dir / "out").string() + "/";
  o.OpenReport = false;
  // RunBatch runs without the dialog, from the same list of files.
  const TBatchResult r = RunBatch(o);
  EXPECT_EQ(r.FatalErrors, 0);
  EXPECT_EQ(r.Errors, 0);
  EXPECT_EQ(r.Libraries.size(), 23u);
  std::ifstream in(f.HelpFolder + BatchHelpFileName, std::ios::binary);
  ASSERT_TRUE(in) << f.HelpFolder;
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto labels = PageLabels(pdf);
  for (const auto& h : HelpInformationTable) {
    // Help pages count from 1 and PDF page indexes from 0, hence the minus one.
    auto it = labels.find(h.Page - 1);
    ASSERT_NE(it, labels.end()) << h.Caption;
    EXPECT_EQ(it->second, h.Caption);
  }
  // The installed ones open.
  f.OpenTemplate(0);
  f.OpenHelpOn(17);
  const auto calls = HostPtr->ProcessCalls();
  ASSERT_GE(calls.size(), 2u);
  // Help entry 17 is expected to open at page 22.
  EXPECT_EQ(calls.back().Parameters, "FileName=" + f.HelpFolder + BatchHelpFileName + "|Page=22");
}

}  // namespace

namespace {

// Drags a form's edge (a point of its frame, in window coordinates) by an offset.
void DragFrame(TTestDriver& D, TCustomForm& F, TPoint At, TPoint By) {
  const TPoint p{F.Left() + At.X, F.Top() + At.Y};
  D.MoveTo(p);
  D.Press();
  D.MoveTo({p.X + By.X, p.Y + By.Y});
  D.Release();
}

// Both sizeable dialogs are sized by their edges, down to their smallest size, and come back
// with the size and place they were closed with; Close on the messages dialog lies inside it and
// closes it when clicked.
TEST_F(BatchDialogTest, SizeableDialogsComeBackAsTheyWereClosed) {
  // Outer bounds at close time, compared against the reopened dialogs.
  TRect batchClosed, messagesClosed;
  {
    auto& f = Open();
    ASSERT_TRUE(f.Sizeable());
    ASSERT_TRUE(f.HasSizingBorder());
    const TRect designed = f.BoundsRect();
    // Smaller than designed: stops at the smallest size.
    DragFrame(*Driver, f, {f.Width() - 1, f.Height() - 1}, {-80, -60});
    EXPECT_EQ(f.BoundsRect(), designed);
    DragFrame(*Driver, f, {f.Width() - 1, f.Height() - 1}, {120, 90});
    DragFrame(*Driver, f, {0, f.Height() / 2}, {-30, 0});
    // The corner drag grows Right by 120 and Bottom by 90. The left-edge drag moves Left out by
    // 30. The client width later comes back as 642 + 150.
    EXPECT_EQ(f.BoundsRect(),
              (TRect{designed.Left - 30, designed.Top, designed.Right + 120, designed.Bottom + 90}));
    // The list and the buttons follow the new size.
    EXPECT_EQ(f.Button_StartStop->Left() + f.Button_StartStop->Width(), f.Panel_Main->Width() - 8);
    batchClosed = f.BoundsRect();

    // The messages dialog: a row, shown modally, resized, closed by a click on Close.
    ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
    // The same example copied again gives the same path, so AddFile refuses it and lists one
    // message.
    EXPECT_FALSE(f.AddFile(Example("SOIC.csv")));  // twice: a row in the messages dialog
    ASSERT_EQ(f.AddFileMessagesDialog->Count(), 1);
    TForm_AddFileMessages& m = *f.AddFileMessagesDialog;
    bool clicked = false;
    Driver->OnNextModal([&](TCustomForm& F) {
      ASSERT_EQ(&F, &m);
      EXPECT_TRUE(m.HasSizingBorder());
      const TRect client = m.ClientRect();
      // The top-left and bottom-right pixels of Close, mapped into the messages dialog's client
      // area, must both lie inside it.
      const TPoint tl = m.ScreenToClient(m.Button_Close->ClientToScreen({0, 0}));
      EXPECT_TRUE(client.Contains(tl));
      EXPECT_TRUE(client.Contains({tl.X + m.Button_Close->Width() - 1, tl.Y + m.Button_Close->Height() - 1}));
      const int w = m.Width(), h = m.Height();
      DragFrame(*Driver, m, {m.Width() - 1, m.Height() - 1}, {60, 40});
      EXPECT_EQ(m.Width(), w + 60);
      EXPECT_EQ(m.Height(), h + 40);
      // Close moved with the corner and still answers a click.
      const TPoint after = m.ScreenToClient(m.Button_Close->ClientToScreen({0, 0}));
      // Close moves by exactly the corner's offset, so it is anchored to the bottom-right.
      EXPECT_EQ(after.X, tl.X + 60);
      EXPECT_EQ(after.Y, tl.Y + 40);
      Driver->Click(*m.Button_Close);
      clicked = true;
    });
    // Clicking Close ends the modal loop with mrCancel.
    EXPECT_EQ(m.ShowModal(), mrCancel);
    EXPECT_TRUE(clicked);
    messagesClosed = m.BoundsRect();
    f.Close();  // a close the dialog allows stores where it is
    Close();
  }
  auto& f = Open();
  // Reopened with the same outer bounds. The messages dialog gets back the size it was closed
  // with.
  EXPECT_EQ(f.BoundsRect(), batchClosed);
  EXPECT_EQ(f.ClientWidth(), 642 + 150);
  EXPECT_EQ(f.AddFileMessagesDialog->Width(), messagesClosed.Width());
  EXPECT_EQ(f.AddFileMessagesDialog->Height(), messagesClosed.Height());
  // A stored size below the smallest one comes back as the smallest.
  f.SetBounds(f.Left(), f.Top(), 10, 10);
  EXPECT_EQ(f.ClientWidth(), 642);
  EXPECT_EQ(f.ClientHeight(), 626);
}

// After a run the dialog closes; before it goes, the status line gives the run's counts.
TEST_F(BatchDialogTest, TheRunsCountsAreToldBeforeTheDialogGoes) {
  auto& f = Open();
  ASSERT_TRUE(f.AddFile(Example("SOIC.csv")));
  f.CheckBox_OpenReport->SetChecked(false);
  f.DirectoryEdit_OutputFolder->SetText((Dir / "out").string() + "/");
  Driver->Click(*f.Button_StartStop);
  ASSERT_TRUE(f.BatchRan);
  const std::string summary = f.RunSummary();
  EXPECT_EQ(summary.rfind("Batch: 1 files, ", 0), 0u) << summary;
  EXPECT_NE(summary.find(" footprints written into 1 libraries, 0 fatal errors, "), std::string::npos) << summary;
  EXPECT_NE(summary.find("report " + f.LastResult.ReportFile), std::string::npos) << summary;
  // The status line fits: every count whole, the report's path without its leading folders or
  // its middle, never without its end; what a line can't hold ends in "..." after a whole word,
  // never in part of one ("0 warning"); the whole line in its hint.
  TBitmap measure;
  // Measures with the status label's font, so the widths match what the label draws.
  measure.Canvas().Font().Assign(&f.Label_CurrentFile->Font());
  auto width = [&](const std::string& t) { return measure.Canvas().TextWidth(t); };
  auto linesOf = [](const std::string& t) {
    std::vector<std::string> lines;
    std::istringstream in(t);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // Six characters past the start of "report " covers the word itself. For "..., report /x/r.html"
  // this gives "..., report".
  const std::string counts = summary.substr(0, summary.find("report ") + 6);  // "Batch: ... report"
  const std::string& report = f.LastResult.ReportFile;
  const int all = width(counts);
  // What a fitted status line shows, or what is wrong with it.
  auto shows = [&](const std::string& Shown, int Width, int Lines) -> std::string {
    const std::vector<std::string> lines = linesOf(Shown);
    if (lines.empty() || static_cast<int>(lines.size()) > Lines) return "too many lines";
    for (const auto& line : lines)
      if (width(line) > Width) return "a line too wide: " + line;
    std::string joined;
    for (const auto& line : lines) {
      // A line without a space has find_last_of return npos, and npos + 1 wraps to 0, so the whole
      // line counts as its last word.
      const std::string last = line.substr(line.find_last_of(' ') + 1);
      // A line other than the last ending in a bare number means a count was split from its word,
      // such as "0" left before "warnings".
      if (&line != &lines.back() && last.find_first_not_of("0123456789") == std::string::npos)
        return "a count parted from its word: " + line;
      joined += (joined.empty() ? "" : " ") + line;
    }
    if (joined == summary) return lines.back() == report && lines.size() > 1 ? "whole, the path alone" : "whole";
    auto endsWith = [](const std::string& s, const std::string& e) {
      return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
    };
    // The path without its leading folders, or without its middle; never without its end.
    const std::string path = joined.substr(std::min(joined.size(), counts.size() + 1));
    // A shortened path must follow the full counts and keep its ".html" end. It is either a
    // trailing part of the real path after a "/", or it contains "...".
    if (joined.rfind(counts + " ", 0) == 0 && endsWith(path, ".html") &&
        (endsWith(report, "/" + path) || path.find("...") != std::string::npos))
      return "the path shortened";
    // Else cut: the summary's start up to the end of a word, then "...".
    if (joined.size() < 3 || joined.compare(joined.size() - 3, 3, "...") != 0) return "cut without \"...\"";
    const std::string kept = joined.substr(0, joined.size() - 3);
    // The kept text must be a prefix of the summary ending before a space or a comma, so no word
    // is cut in half.
    if (summary.rfind(kept, 0) != 0 || (summary[kept.size()] != ' ' && summary[kept.size()] != ','))
      return "cut inside a word: " + joined;
    return "cut";
  };
  // Wide enough for the wider of the counts and the path, plus 8 pixels, so each can take a line
  // of its own.
  const int alone = std::max(all, width(report)) + 8;  // the counts on one line, the path on the next
  const struct {
    int Width, Lines;
    const char* Shows;
  } cases[] = {
      {all + width(" " + report), 1, "whole"},
      {all + width(" " + report), 2, "whole"},
      {all + 150, 1, "the path shortened"},
      {alone, 2, "whole, the path alone"},
      {all - 40, 1, "cut"},
      {all / 2, 1, "cut"},
      {all / 3, 2, "cut"},
  };
  for (const auto& c : cases) {
    const std::string shown = f.SummaryToWidth(c.Width, c.Lines);
    EXPECT_EQ(shows(shown, c.Width, c.Lines), c.Shows) << c.Width << " pixels, " << c.Lines << " lines:\n" << shown;
  }
  // Narrower and narrower, it keeps to those ways of showing.
  for (int w = all + width(" " + report); w > all / 4; w -= 7)
    for (int lines : {1, 2}) {
      const std::string s = f.SummaryToWidth(w, lines), what = shows(s, w, lines);
      EXPECT_TRUE(what.rfind("whole", 0) == 0 || what == "the path shortened" || what == "cut")
          << w << " pixels, " << lines << " lines: " << what << "\n" << s;
    }
  // The status line takes the place of the progress: its lines whole, in a label that holds them.
  EXPECT_FALSE(f.Label1->Visible());
  EXPECT_FALSE(f.ProgressBar_FileProgress->Visible());
  const std::string caption = f.Label_CurrentFile->Caption();
  // The label shows the summary fitted to its own width and SummaryLines.
  EXPECT_EQ(caption, f.SummaryToWidth(f.Label_CurrentFile->Width(), f.SummaryLines));
  // The label must begin with every count up to ", report", so no count was cut.
  EXPECT_EQ(caption.rfind(counts.substr(0, counts.find(", report")), 0), 0u) << caption;  // no count cut
  const std::vector<std::string> lines = linesOf(caption);
  // The label's height must hold all its lines at the height of "Ag".
  EXPECT_LE(static_cast<int>(lines.size()) * measure.Canvas().TextHeight("Ag"), f.Label_CurrentFile->Height());
  for (const auto& line : lines) EXPECT_LE(width(line), f.Label_CurrentFile->Width()) << line;
  // The label must overlap neither Start/Stop nor the open-generated checkbox.
  for (TControl* c : {static_cast<TControl*>(f.Button_StartStop), static_cast<TControl*>(f.CheckBox_OpenGeneratedPcbLibs)}) {
    TRect r;
    EXPECT_FALSE(IntersectRect(r, f.Label_CurrentFile->BoundsRect(), c->BoundsRect())) << c->Name();
  }
  // The hint holds the full, unshortened summary.
  EXPECT_EQ(f.Label_CurrentFile->Hint, summary);
  TTestDriver::RenderToPNG(f, ArtifactPath("batch_dialog_after_run.png"));
}

// The package type column takes its longest type and its caption whole; the file names give up
// the room, and the two still fit the list.
TEST_F(BatchDialogTest, ThePackageTypeColumnFitsItsLongestType) {
  auto& f = Open();
  TBitmap measure;
  measure.Canvas().Font().Assign(&f.TreeList_PackageDataFiles->Font());
  auto width = [&](const std::string& t) { return measure.Canvas().TextWidth(t); };
  // Even empty, the column holds its caption plus 6 pixels.
  EXPECT_GE(f.Column_PackageType->Width(), width("Package Type") + 6);
  for (const char* list : {"SOIC.csv", "Chip2PinSM.csv", "QFN-2ROW.csv", "PrecisionWireWound.csv"})
    ASSERT_TRUE(f.AddFile(Example(list))) << list;
  for (const char* type : {"Chip2PinSM", "QFN-2ROW", "Precision Wire Wound"})  // with the file image before it
    EXPECT_GE(f.Column_PackageType->Width(), 16 + 4 + width(type) + 4) << type;
  // Both columns together must fit the list's client width.
  EXPECT_LE(f.Column_PackageType->Width() + f.Column_FileName->Width(), f.TreeList_PackageDataFiles->ClientWidth());
  // The file names were shortened anew to their narrower column.
  for (int i = 0; i < f.TreeList_PackageDataFiles->Count(); ++i)
    EXPECT_LE(width(f.TreeList_PackageDataFiles->Items(i)->Strings(1)), f.Column_FileName->Width());
}

// Without a desktop opener, or with one that fails, opening a template, the help or the report
// says so and names the file.
TEST(BatchDialogOpeners, AFailingDesktopOpenerIsToldNamingTheFile) {
  std::string tmpl = (fs::temp_directory_path() / "ps-opener-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "Templates");
  std::ofstream(dir / "Templates" / TemplateInformationTable[3].FileName) << "x";
  std::ofstream(dir / "report.html") << "<html/>";
  {
    std::ofstream s(dir / "bin" / "xdg-open");
    // A fake opener that exits with status 3, so the failure reason includes that status.
    s << "#!/bin/sh\nexit 3\n";
  }
  // Owner read, write and execute bits, so the shell can run the script through PATH.
  fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  // Kept so PATH can be restored after each change. An unset PATH is restored as empty.
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  pcbhost::HostOptions o;
  o.Home = (dir / "home").string();
  o.Interactive = true;
  auto host = std::make_unique<pcbhost::Host>(o);
  SetClient(host->Client());
  // The client is installed before the host is started, as in the fixture.
  host->StartPcbServer();
  {
    // The inner scope frees the dialog and the driver before the client is cleared and the host
    // freed.
    TTestDriver driver;
    std::vector<std::string> texts;
    // Each handler answers one modal form, so answer is called again before each action that shows
    // a message. The handler closes the form with OK after recording its caption and text.
    auto answer = [&] {
      driver.OnNextModal([&](TCustomForm& F) {
        if (auto* m = dynamic_cast<TMessageForm*>(&F)) texts.push_back(F.Caption() + ": " + m->Message->Caption());
        F.SetModalResult(mrOk);
      });
    };
    TForm_PatternsmithBatch f(nullptr);
    f.TemplatesFolder = (dir / "Templates").string() + "/";
    const std::string templ = f.TemplatesFolder + TemplateInformationTable[3].FileName;
    const std::string report = (dir / "report.html").string();
    const std::string fake = (dir / "bin").string(), none = (dir / "home").string();
    for (const auto& [path, reason] :
         {std::pair{fake, "the desktop opener xdg-open failed (exit status 3)."},
          std::pair{none, "no desktop opener (xdg-open) is installed."}}) {
      SCOPED_TRACE(path);
      // PATH is changed only around the opening calls and restored before the ASSERT, so a failure
      // leaves the process environment as it was.
      setenv("PATH", path.c_str(), 1);
      texts.clear();
      answer();
      f.OpenTemplate(3);
      answer();
      // OpenInHost is called on an existing report, which yields the "was written, but" message.
      TBatchReport r("Batch");
      r.OpenInHost(report);
      setenv("PATH", oldPath.c_str(), 1);
      ASSERT_EQ(texts.size(), 2u);
      // What happened to which file, and why; never the host's call that failed.
      EXPECT_EQ(texts[0], std::string("IPC Patternsmith Batch Mode: The file \"") + templ + "\" could not be opened: " +
                              reason);
      EXPECT_EQ(texts[1], std::string("IPC Patternsmith Batch Mode: The report \"") + report +
                              "\" was written, but it could not be opened: " + reason);
    }
    // No PDF viewer at all: the help says so, naming its file.
    f.HelpFolder = (dir / "Help").string() + "/";
    fs::create_directories(dir / "Help");
    std::ofstream(f.HelpFolder + BatchHelpFileName) << "%PDF-1.4";
    auto* oldSession = DesktopSessionHook;
    // The hook makes a desktop session appear present, so the help path reports that no PDF viewer
    // is installed.
    DesktopSessionHook = [] { return true; };
    // The home folder has none of the listed viewers nor xdg-open.
    setenv("PATH", (dir / "home").string().c_str(), 1);
    texts.clear();
    answer();
    f.OpenHelpOn(5);
    setenv("PATH", oldPath.c_str(), 1);
    // The original hook is restored before any assertion can end the test.
    DesktopSessionHook = oldSession;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::string("IPC Patternsmith Batch Mode: The help file \"") + f.HelpFolder +
                            BatchHelpFileName + "\" could not be opened: no PDF viewer is installed (evince, okular, "
                            "zathura, qpdfview or mupdf, or the desktop opener xdg-open).");
    setenv("PATH", oldPath.c_str(), 1);
  }
  // The client is cleared before the host is freed, as in the fixture's TearDown.
  SetClient(nullptr);
  host.reset();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(dir, ec);
}

}  // namespace
