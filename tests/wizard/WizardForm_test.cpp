// The wizard form against the in-process host and the PCB editor, driven through the test
// driver with a two-page test family.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FootprintExistsForm.h"
#include "PatternsmithGeneratorForm.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "Chip2PinSMPages.h"
#include "DPAKPages.h"
#include "EditorLibrary.h"
#include "MELFComponentsPages.h"
#include "MoldedComponentsPages.h"
#include "PrecisionWireWoundPages.h"
#include "SOICPages.h"
#include "SOT143_343Pages.h"
#include "SOT223Pages.h"
#include "SOT23Pages.h"
#include "SOT89Pages.h"
#include "TwoPageFamily.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPTabs.h"
#include "XPWizard.h"
#include "pcbhost/Host.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"
#include "vcl/TreeList.h"
#include "../support/Artifacts.h"
#include "../support/ChildTemps.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

using testsupport::ArtifactPath;

// Each entry makes the two-page test family under the given options prefix; the tests below take
// the family's texts from that prefix, e.g. "TWO" lists as "TWO" with "TWO description".
std::vector<TPatternsmithGeneratorEntry> Table(std::initializer_list<const char*> Prefixes) {
  std::vector<TPatternsmithGeneratorEntry> t;
  for (const char* p : Prefixes) t.push_back({&TFootprintGenerator::CreateAs<TFootprintGenerator_TwoPage>, p});
  return t;
}

// A library file in the editor's format with empty components of these names.
void WriteLibrary(const fs::path& Path, const std::vector<std::string>& Names) {
  // A minimal library: the format tag, version 1, an origin, empty mechanical layer lists, and the
  // component array filled in below.
  nlohmann::json lib = {{"format", "pcblib"}, {"version", 1}, {"origin", {0, 0}},
                        {"mechanicalLayers", {{"enabled", nlohmann::json::array()}, {"shown", nlohmann::json::array()}}},
                        {"components", nlohmann::json::array()}};
  for (const auto& n : Names)
    lib["components"].push_back({{"name", n}, {"description", ""}, {"height", 0}, {"referencePoint", nullptr},
                                 {"primitives", nlohmann::json::array()}});
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before any caller opens it.
  std::ofstream(Path) << lib.dump();
}

// Reads the names back from the JSON on disk, apart from the editor, to check what a save actually
// wrote.
std::vector<std::string> ComponentNamesInFile(const fs::path& Path) {
  std::ifstream in(Path);
  // parse throws on a file that is not JSON, which fails the calling test.
  nlohmann::json j = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& c : j["components"]) names.push_back(c["name"].get<std::string>());
  return names;
}

// One message dialog as AnswerMessage records it: its caption and its text.
struct Message {
  std::string Caption, Text;
};

class WizardFormTest : public ::testing::Test {
 protected:
  // Every test gets a fresh temporary folder that is also the working folder, so relative library
  // names and the default new-library path fall inside it.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ps-wizard-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Dir = fs::path(tmpl);
    OldCwd = fs::current_path();
    fs::current_path(Dir);
    pcbhost::HostOptions o;
    o.Home = (Dir / "home").string();
    o.Scripted = true;  // message dialogs are forms the tests answer
    HostPtr = std::make_unique<pcbhost::Host>(o);
    SetClient(HostPtr->Client());
    // The PCB server is started before any test opens a PcbLib document through the client.
    HostPtr->StartPcbServer();
    Driver = std::make_unique<TTestDriver>();
    // The test family keeps its switches in static members that outlive a test, so each test
    // resets them: no page skipped, pages present, a name that is not blank, no preview counted
    // and previews that succeed.
    TFootprintGenerator_TwoPage::Log.clear();
    TFootprintGenerator_TwoPage::SkipPage = -1;
    TFootprintGenerator_TwoPage::WithPages = true;
    TFootprintGenerator_TwoPage::BlankName = false;
    TFootprintGenerator_TwoPage::PreviewCount = 0;
    TFootprintGenerator_TwoPage::PreviewFails = false;
  }
  void TearDown() override {
    // Teardown runs in the reverse of setup: the form goes first while the client and host it uses
    // still exist, and the working folder is restored before the temporary one is removed.
    Form.reset();
    Driver.reset();
    SetClient(nullptr);
    HostPtr.reset();
    fs::current_path(OldCwd);
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }

  // The table is kept in Entries because the form is given its address, so it must outlive the
  // form; the default holds the families TWO and OTHER.
  TForm_Patternsmith& Open(std::vector<TPatternsmithGeneratorEntry> T = Table({"TWO", "OTHER"})) {
    Entries = std::move(T);
    Form = std::make_unique<TForm_Patternsmith>(nullptr, &Entries);
    Form->Show();
    Driver->ProcessMessages();
    return *Form;
  }
  // Clicks go through the test driver, so each runs the button's handler and any modal dialog the
  // handler opens.
  void Next() { Driver->Click(*Form->XPWizard->NextButton()); }
  void Back() { Driver->Click(*Form->XPWizard->BackButton()); }
  void Finish() { Driver->Click(*Form->XPWizard->FinishButton()); }
  int Page() const { return Form->XPWizard->CurrentPage(); }
  std::string PageCaption() const { return Form->XPWizard->CaptionLabel()->Caption(); }
  // An unchecked cast, which holds only while every entry of the table makes the two-page test
  // family.
  TFootprintGenerator_TwoPage& Selected() {
    return *static_cast<TFootprintGenerator_TwoPage*>(Form->GetSelectedGenerator());
  }
  // Answers the next message dialog with Result and records it.
  void AnswerMessage(TModalResult Result) {
    // The handler runs when the next modal form opens: anything but a message fails the test,
    // otherwise its caption and text are recorded and Result closes it.
    Driver->OnNextModal([this, Result](TCustomForm& F) {
      auto* m = dynamic_cast<TMessageForm*>(&F);
      ASSERT_NE(m, nullptr) << "expected a message, got " << F.Caption();
      Messages.push_back({F.Caption(), m->Message->Caption()});
      F.SetModalResult(Result);
    });
  }
  // As AnswerMessage, for the footprint-exists dialog; Handler decides how it closes.
  void AnswerExists(std::function<void(TForm_FootprintExists&)> Handler) {
    Driver->OnNextModal([Handler](TCustomForm& F) {
      auto* d = dynamic_cast<TForm_FootprintExists*>(&F);
      ASSERT_NE(d, nullptr) << "expected the footprint-exists dialog, got " << F.Caption();
      Handler(*d);
    });
  }
  // Sets the text directly, without key events.
  void TypeInto(ui::TXPEdit& Edit, const std::string& Text) {
    Edit.SetText(Text);
  }
  // From the start page to the destination page of the first family with its values unchanged.
  void ToDestination() {
    // Four clicks for a two-page family: start to list, list to the first family page, then the
    // second, then the destination at index 4.
    Next();
    Next();
    Next();
    Next();
    ASSERT_EQ(Page(), Form->DestinationPageIndex());
  }
  // Opens the library in the editor and shows it, which makes it the focused document the wizard
  // offers as its current library; a path with no file yields a fresh library.
  IPtr<IServerDocument> OpenAndFocus(const fs::path& Path) {
    IPtr<IServerDocument> doc;
    EXPECT_EQ(HostPtr->Client()->OpenDocument("PCBLIB", Path.string(), doc.put()), S_OK);
    EXPECT_EQ(HostPtr->Client()->ShowDocument(doc.get()), S_OK);
    return doc;
  }
  // doc stays empty when the host finds no open document with that path.
  bool IsOpen(const fs::path& Path) {
    IPtr<IServerDocument> doc;
    HostPtr->Client()->GetDocumentByPath(Path.string(), doc.put());
    return static_cast<bool>(doc);
  }
  // Saves every open document, so ComponentNamesInFile sees what the editor holds.
  void SaveAll() {
    for (const auto& p : HostPtr->OpenDocumentPaths()) {
      IPtr<IServerDocument> doc;
      HostPtr->Client()->GetDocumentByPath(p, doc.put());
      if (doc) { ASSERT_EQ(HostPtr->Client()->SaveDocument(doc.get()), S_OK); }
    }
  }

  fs::path Dir, OldCwd;
  std::unique_ptr<pcbhost::Host> HostPtr;
  std::unique_ptr<TTestDriver> Driver;
  std::vector<TPatternsmithGeneratorEntry> Entries;
  std::unique_ptr<TForm_Patternsmith> Form;
  std::vector<Message> Messages;
};

// ---- Family list ---------------------------------------------------------------------------

TEST_F(WizardFormTest, ListsFamiliesWithPagesMadeAndFreedInTableOrder) {
  // NOPAGES is made but not listed, as it has no pages: three generators give two rows, and the
  // log shows creation and freeing both follow the table order.
  auto& f = Open(Table({"TWO", "NOPAGES", "OTHER"}));
  ASSERT_EQ(f.Generators().size(), 3u);
  auto* list = f.TreeList_FootprintTypes;
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(0)->Strings(0), "TWO");
  EXPECT_EQ(list->Items(0)->Strings(1), "TWO description");
  EXPECT_EQ(list->Items(0)->Strings(2), "TWO packages");
  EXPECT_EQ(list->Items(1)->Strings(0), "OTHER");
  EXPECT_TRUE(list->ShowBands);
  EXPECT_EQ(list->Band().Caption(), "Component Types");
  ASSERT_EQ(list->ColumnCount(), 3);
  // Each column's caption and width in pixels.
  const std::pair<const char*, int> columns[] = {{"Name", 96}, {"Description", 352}, {"Included Packages", 188}};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(list->Columns(c)->Caption(), columns[c].first);
    EXPECT_EQ(list->Columns(c)->Width(), columns[c].second);
    EXPECT_TRUE(list->Columns(c)->ReadOnly);
  }
  // The label puts the name and the packages text into a fixed sentence, so a packages text that
  // ends in "packages" shows the word twice.
  EXPECT_EQ(f.Label_SupportedPackages->Caption(),
            "The selected component is TWO.\r\nThis will allow you to generate TWO packages packages.");
  // Destroying the form frees the generators, so the log is read only after it.
  Form.reset();
  EXPECT_EQ(TFootprintGenerator_TwoPage::Log,
            (std::vector<std::string>{"Create TWO", "Create NOPAGES", "Create OTHER", "Free TWO", "Free NOPAGES",
                                      "Free OTHER"}));
}

TEST_F(WizardFormTest, LastGeneratorUsedWithFallbacks) {
  struct Case {
    const char* Stored;
    int Row;
  } cases[] = {{"", 0}, {"other", 1}, {"NOPAGES", 0}, {"NOSUCH", 0}};
  for (const auto& c : cases) {
    // Written before each Open, since the form reads the setting when it is created.
    HostPtr->GetOptions().WriteString("Patternsmith", "Configuration", "Last Generator Used", c.Stored);
    auto& f = Open(Table({"TWO", "NOPAGES", "OTHER"}));
    EXPECT_EQ(f.TreeList_FootprintTypes->FocusedNode(), f.TreeList_FootprintTypes->Items(c.Row)) << c.Stored;
    Form.reset();
  }
  // Destruction stores the family focused last.
  auto& f = Open(Table({"TWO", "OTHER"}));
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(1));
  Form.reset();
  EXPECT_EQ(HostPtr->GetOptions().ReadString("Patternsmith", "Configuration", "Last Generator Used", ""), "OTHER");
}

TEST_F(WizardFormTest, WithoutAnyListedFamilyOnlyCancelWorks) {
  // With no listed family only Cancel stays enabled on the family page, and Enter in the empty
  // list does not move on.
  auto& f = Open(Table({"NOPAGES"}));
  EXPECT_EQ(f.TreeList_FootprintTypes->Count(), 0);
  Next();
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(f.XPWizard->NextButton()->Enabled());
  EXPECT_FALSE(f.XPWizard->FinishButton()->Enabled());
  EXPECT_TRUE(f.XPWizard->CancelButton()->Enabled());
  f.TreeList_FootprintTypes->SetFocus();
  Driver->PressKey(VK_RETURN);
  EXPECT_EQ(Page(), 1);
  Driver->Click(*f.XPWizard->CancelButton());
  EXPECT_EQ(f.ModalResult(), mrCancel);
}

TEST_F(WizardFormTest, SelectedRowIsDarkBlueWithWhiteText) {
  auto& f = Open();
  // Pictures are written only for people to look at; nothing below reads them.
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_start.png"));
  Next();
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_choice.png"));
  // Probed in the rendered form: the focused (selected) row and the one below it.
  auto* list = f.TreeList_FootprintTypes;
  std::unique_ptr<TDC> dc = f.Render();
  // Maps a point in the list's client area to a pixel of the rendered form by adding the form's
  // client offset.
  auto at = [&](TPoint P) {
    const TPoint p = list->ClientToParent(P, &f), o = f.ClientOffset();
    return dc->GetPixel(p.X + o.X, p.Y + o.Y);
  };
  // The background is read 3 pixels in from the cell's right edge and 2 down, clear of the text;
  // for the text, any white pixel in the cell's first 100 pixels counts, otherwise black is
  // returned.
  auto probe = [&](TdxTreeListNode* Node, bool Text) {
    const TRect cell = list->CellRect(Node, list->Columns(1));
    if (!Text) return at({cell.Right - 3, cell.Top + 2});
    for (int x = cell.Left + 2; x < cell.Left + 100; ++x)  // some pixel of the text is white
      for (int y = cell.Top + 2; y < cell.Bottom - 2; ++y)
        if (at({x, y}) == ColorToRGB(clWhite)) return ColorToRGB(clWhite);
    return ColorToRGB(clBlack);
  };
  // Row 0 has the focus; row 1 is not selected and stays white.
  EXPECT_EQ(probe(list->Items(0), false), ColorToRGB(static_cast<TColor>(0x6A240A)));
  EXPECT_EQ(probe(list->Items(0), true), ColorToRGB(clWhite));
  EXPECT_EQ(probe(list->Items(1), false), ColorToRGB(clWhite));
}

// ---- Pages ---------------------------------------------------------------------------------

TEST_F(WizardFormTest, AnotherFamilyReplacesThePages) {
  // After TWO's pages were shown, choosing OTHER replaces both family pages while the count stays
  // 6: start, list, two family pages, destination, finish.
  auto& f = Open();
  Next();
  Next();
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(PageCaption(), "TWO Width");
  EXPECT_EQ(f.PageCount(), 6);
  auto& two = Selected();
  Back();
  Back();
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(1));
  Next();
  Next();
  EXPECT_EQ(PageCaption(), "OTHER Width");
  EXPECT_EQ(f.PageCount(), 6);
  // two is still alive in the form's generator list, but its first frame no longer has a parent.
  EXPECT_EQ(two.Frames[0]->Parent(), nullptr);  // the first family's frames left with their pages
  EXPECT_EQ(f.FamilyFrame(2), Selected().Frames[0].get());
  // The destination page keeps index 4 and its caption whichever family filled the pages before
  // it.
  EXPECT_EQ(f.XPWizard->PageCaptions()[4], "Footprint Destination");
}

TEST_F(WizardFormTest, FamilyPageLoadsValuesAndShowsThePreview) {
  auto& f = Open();
  Next();
  Next();
  auto& g = Selected();
  // "2mm" is the width the test family loads into its edit.
  EXPECT_EQ(g.Frames[0]->Edit->GetText(), "2mm");
  EXPECT_GE(TFootprintGenerator_TwoPage::PreviewCount, 1);
  EXPECT_EQ(f.PreviewControl->Parent(), g.Frames[0]->PreviewArea);
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_page.png"));
}

TEST_F(WizardFormTest, AFailingPreviewIsReportedAndTheWizardGoesOn) {
  auto& f = Open();
  Next();
  // Set on the family list, so the preview made as page 2 opens throws; the message is answered
  // and the wizard stays on page 2 with no modal result.
  TFootprintGenerator_TwoPage::PreviewFails = true;
  AnswerMessage(mrOk);
  Next();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "preview broken");
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(f.ModalResult(), mrNone);
}

// The invalid-data box is a warning under the wizard's caption, and Escape closes it, and only
// it: the wizard stays on the page.
TEST_F(WizardFormTest, TheInvalidDataBoxIsAWarningThatEscapeCloses) {
  // Escape is pressed inside the handler, while the message's own modal loop runs.
  auto& f = Open();
  Next();
  Next();
  TypeInto(*Selected().Frames[0]->Edit, "abc");
  TMsgDlgType type = TMsgDlgType::mtCustom;
  std::string caption;
  Driver->OnNextModal([&](TCustomForm& F) {
    auto* m = dynamic_cast<TMessageForm*>(&F);
    ASSERT_NE(m, nullptr) << F.Caption();
    type = m->DlgType;
    caption = F.Caption();
    Driver->PressKey(VK_ESCAPE);
  });
  Next();
  // One modal loop, the warning's; had Escape reached the wizard, its modal result would be
  // mrCancel.
  EXPECT_EQ(Driver->ModalLoopsSeen(), 1);
  EXPECT_EQ(type, TMsgDlgType::mtWarning);
  EXPECT_EQ(caption, "IPC Patternsmith");
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(f.ModalResult(), mrNone);
}

// Back from a page holding letters leaves without any dialog; Next checks the page, shows the
// message and stays.
TEST_F(WizardFormTest, BackDoesNotValidateNextDoes) {
  auto& f = Open();
  Next();
  Next();
  TypeInto(*Selected().Frames[0]->Edit, "abc");
  Back();
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
  Next();
  TypeInto(*Selected().Frames[0]->Edit, "abc");
  AnswerMessage(mrOk);
  Next();
  EXPECT_EQ(Page(), 2);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Caption, "IPC Patternsmith");
  EXPECT_EQ(Messages[0].Text, "Invalid data on page, please review it...");
  TypeInto(*Selected().Frames[0]->Edit, "3.5");
  Next();
  EXPECT_EQ(Page(), 3);
  // Once "3.5" is accepted, the value reaches the package definition as a number.
  EXPECT_DOUBLE_EQ(Selected().PackageDef().BodyWidth, 3.5);
  (void)f;
}

// By the keyboard alone: Enter on the focused button moves one page, the family page gives its
// list the focus, Back onto the first page leaves the focus on a button of the page shown, a
// letter typed in the family list jumps to that family, and the wheel over the list scrolls it.
TEST_F(WizardFormTest, TheKeyboardAlwaysHasAControlToWorkOn) {
  // 21 rows, more than the list shows, so the wheel has something to scroll; OTHER sits at the odd
  // rows 1, 3, 5 and so on.
  auto& f = Open(Table({"TWO", "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO",
                        "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO", "OTHER", "TWO"}));
  TXPWizard& w = *f.XPWizard;
  ASSERT_EQ(Page(), 0);
  ASSERT_TRUE(w.NextButton()->Focused());
  TdxTreeList& list = *f.TreeList_FootprintTypes;
  struct Step {
    uint16_t Key;
    int Page;
    const char* Focus;  // the control that has the focus afterwards
  };
  // Key 0 means the focus is put on Back directly: Enter on Next opens the list with the focus in
  // it, Enter on Back returns to page 0 with Next focused, and Enter again opens the list.
  const Step steps[] = {{VK_RETURN, 1, "List"}, {0, 1, "Back"}, {VK_RETURN, 0, "Next"}, {VK_RETURN, 1, "List"}};
  for (const Step& s : steps) {
    if (s.Key) {
      Driver->PressKey(s.Key);
    } else {
      w.BackButton()->SetFocus();
    }
    EXPECT_EQ(Page(), s.Page);
    TWinControl* focused = f.FocusedControl();
    ASSERT_NE(focused, nullptr);
    const std::string want = s.Focus;
    EXPECT_EQ(focused, want == "Next"   ? static_cast<TWinControl*>(w.NextButton())
                       : want == "List" ? static_cast<TWinControl*>(&list)
                                        : w.BackButton())
        << s.Focus;
  }
  // Page 1: the list takes a letter and the wheel.
  const int rows = list.Count();
  ASSERT_GT(rows, list.VisibleRowCount());
  Driver->MoveTo(list);
  // Ten wheel notches of 120 each, downwards.
  Driver->Wheel(-120 * 10);
  EXPECT_GT(list.TopRow(), 0);
  // From TWO at row 0, "o" finds the next OTHER, at row 1.
  Driver->Type("o");
  EXPECT_EQ(list.FocusedNode()->Strings(0), "OTHER");
  EXPECT_EQ(list.RowOf(list.FocusedNode()), 1);
  // 1500 ms of driver time end the search, so each "o" steps to the next OTHER: row 1 to row 3,
  // then row 3 to row 5.
  Driver->Advance(1500);
  Driver->Type("o");
  Driver->Type("o");
  EXPECT_EQ(list.RowOf(list.FocusedNode()), 5);
  // Enter in the list moves on as Next does, with the family it found, and the focus is on Next
  // as after its click: Enter again is one more page.
  Driver->PressKey(VK_RETURN);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(PageCaption(), "OTHER Width");
  EXPECT_EQ(f.FocusedControl(), w.NextButton());
  Driver->PressKey(VK_RETURN);
  EXPECT_EQ(PageCaption(), "OTHER Length");
  EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
}

// The family page gives its list the focus, whichever way it was reached: letters typed at once
// find a family, and Enter takes the family found.
TEST_F(WizardFormTest, LettersTypedOnTheFamilyPageFindAFamilyAtOnce) {
  // How the family page is reached, the letter typed there, and the caption of the page Enter
  // opens.
  const struct {
    const char* Way;  // onto the family page
    const char* Typed;
    const char* Page;  // the page Enter opens
  } cases[] = {{"Enter", "o", "OTHER Width"}, {"Next clicked", "o", "OTHER Width"},
               {"Back from the first family page", "t", "TWO Width"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Way);
    auto& f = Open();
    const std::string way = c.Way;
    if (way == "Enter") {
      Driver->PressKey(VK_RETURN);
    } else {
      Next();
      if (way != "Next clicked") {
        // Goes on to OTHER's first page and back, so the list is reached by Back with OTHER
        // focused; "t" must then find TWO.
        f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(1));
        Next();
        Back();
      }
    }
    ASSERT_EQ(Page(), 1);
    EXPECT_EQ(f.FocusedControl(), f.TreeList_FootprintTypes);
    Driver->Advance(1500);  // a new search
    Driver->Type(c.Typed);
    Driver->PressKey(VK_RETURN);
    EXPECT_EQ(PageCaption(), c.Page);
    EXPECT_EQ(Driver->ModalLoopsSeen(), 0);
    Form->Hide();
    Form.reset();
  }
}

// The whole row is selected, so no cell shows where the focus is: whichever cell of a row was
// clicked, what is typed is looked up in the names.
TEST_F(WizardFormTest, TypedLettersFindAFamilyByNameWhicheverCellWasClicked) {
  // Registers the pages of three real families so they are listed with frames.
  RegisterSOICPages();
  RegisterSOT23Pages();
  RegisterSOT223Pages();
  auto& f = *(Form = std::make_unique<TForm_Patternsmith>(nullptr));
  f.Show();
  Next();
  TdxTreeList& list = *f.TreeList_FootprintTypes;
  // "sot22" must land on SOT223 and not SOT23: both fit "sot2", and only SOT223 fits the fifth
  // letter.
  const struct {
    int Column;
    const char* Typed;
    const char* Family;
  } cases[] = {{0, "sot23", "SOT23"},  {1, "sot23", "SOT23"},  {2, "sot23", "SOT23"},
               {0, "sot22", "SOT223"}, {1, "sot22", "SOT223"}, {2, "sot22", "SOT223"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Column) + " " + c.Typed);
    Driver->Advance(1500);  // a new search
    // Every case clicks the SOIC row first, in the given column, so each search starts from the
    // same row whichever cell was hit.
    const TRect cell = list.CellRect(list.Items(f.FamilyRow("SOIC")), list.Columns(c.Column));
    Driver->Click(list, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    ASSERT_EQ(list.FocusedNode(), list.Items(f.FamilyRow("SOIC")));
    Driver->Type(c.Typed);
    EXPECT_EQ(list.FocusedNode()->Strings(0), c.Family);
  }
  // The last case left SOT223 focused, so Enter opens its first page.
  Driver->PressKey(VK_RETURN);
  EXPECT_EQ(PageCaption(), "SOT223 Package Overall Dimensions");
}

TEST_F(WizardFormTest, InvalidDataInTestModePrintsAndEnds) {
  // The threadsafe style runs the child by starting the test binary again instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Open();
  Next();
  Next();
  // "1,27" with a comma is refused by the page as invalid data.
  TypeInto(*Selected().Frames[0]->Edit, "1,27");
  // In test mode the dialog's text is printed and the process ends with code 1; stdout is pointed
  // at stderr in the child because EXPECT_EXIT matches its pattern against stderr.
  HostPtr->SetTestMode(true);
  const testsupport::TChildTempsInside ChildTemps(Dir.string());
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Next();
      },
      ::testing::ExitedWithCode(1), "ShowDialogWithCaption withIPC Patternsmith Invalid data on page, please review it");
  // Test mode was set in this process too, so it is switched off here for teardown.
  HostPtr->SetTestMode(false);
}

TEST_F(WizardFormTest, GetNextPageDecidesEveryMove) {
  // With page 3 skipped, Next from page 2 goes straight to the destination and Back from there
  // returns to 2, so the generator rules both directions.
  TFootprintGenerator_TwoPage::SkipPage = 3;
  auto& f = Open();
  Next();
  Next();
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  Back();
  EXPECT_EQ(Page(), 2);
}

// ---- Destinations --------------------------------------------------------------------------

TEST_F(WizardFormTest, NewLibraryNamedAfterTheFootprintWhenNoneHasTheFocus) {
  // With no library in focus the current-library choice is disabled and the new library is named
  // after the footprint, TWO4-N, in the start folder; Finish makes TWO4-N.PcbLib holding that one
  // component.
  auto& f = Open();
  ToDestination();
  EXPECT_TRUE(f.RadioButton_NewPcbLib->Checked());
  EXPECT_FALSE(f.RadioButton_CurrentPcbLib->Enabled());
  EXPECT_EQ(f.Edit_NewPcbLib->GetText(), (Dir / "TWO4-N").string());
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_destination.png"));
  Next();
  EXPECT_EQ(Page(), f.PageCount() - 1);
  Finish();
  EXPECT_EQ(f.ModalResult(), mrOk);
  const fs::path lib = Dir / "TWO4-N.PcbLib";
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"TWO4-N"}));
  // ComponentsOf reads the editor's copy; after saving, the file on disk is checked as well.
  SaveAll();
  EXPECT_EQ(ComponentNamesInFile(lib), (std::vector<std::string>{"TWO4-N"}));
}

TEST_F(WizardFormTest, FinishOnAFamilyPageBuildsIntoTheFocusedLibrary) {
  const fs::path lib = Dir / "focused.PcbLib";
  // There is no file at this path yet, so the focused library is a fresh one; Finish straight from
  // the first family page builds into it with the default values.
  OpenAndFocus(lib);
  auto& f = Open();
  Next();
  Next();
  Finish();
  EXPECT_EQ(f.ModalResult(), mrOk);
  EXPECT_TRUE(f.RadioButton_CurrentPcbLib->Checked());
  // The fresh library's empty default component is gone.
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"TWO4-N"}));
}

// The focused library already holds TWO4-N, the name the defaults give.
TEST_F(WizardFormTest, FinishIntoTheFocusedLibraryAsksForAnotherNameUntilItIsFree) {
  const fs::path lib = Dir / "focused.PcbLib";
  WriteLibrary(lib, {"TWO4-N"});
  OpenAndFocus(lib);
  auto& f = Open();
  ToDestination();
  EXPECT_TRUE(f.RadioButton_CurrentPcbLib->Checked());
  EXPECT_EQ(f.Label_CurrentPcbLib->Caption(), lib.string());
  // Leaving the page informs and goes back to the last family page.
  AnswerExists([](TForm_FootprintExists& d) {
    EXPECT_FALSE(d.Button_Cancel->Visible());
    EXPECT_FALSE(d.Edit_NewFootprintName->Visible());
    d.SetModalResult(mrOk);
  });
  Next();
  EXPECT_EQ(Page(), 3);
  // Next again reaches the destination, where the current library stays chosen.
  Next();
  // Finish: the same name again, then a free one.
  int shown = 0;
  // The two handlers answer the next two dialogs: the first keeps the taken name, so the dialog
  // comes up again, and the second gives RENAMED, which is free.
  AnswerExists([&](TForm_FootprintExists& d) {
    ++shown;
    EXPECT_TRUE(d.Edit_NewFootprintName->Visible());
    d.SetModalResult(mrOk);
  });
  AnswerExists([&](TForm_FootprintExists& d) {
    ++shown;
    d.Edit_NewFootprintName->SetText("RENAMED");
    d.SetModalResult(mrOk);
  });
  Finish();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(f.ModalResult(), mrOk);
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"TWO4-N", "RENAMED"}));
}

TEST_F(WizardFormTest, CancelInTheRenameDialogKeepsTheWizardOpen) {
  const fs::path lib = Dir / "focused.PcbLib";
  WriteLibrary(lib, {"TWO4-N"});
  OpenAndFocus(lib);
  auto& f = Open();
  Next();
  Next();
  // Cancel in the rename dialog leaves the wizard without a modal result and the library
  // untouched.
  AnswerExists([](TForm_FootprintExists& d) { d.SetModalResult(mrCancel); });
  Finish();
  EXPECT_EQ(f.ModalResult(), mrNone);
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"TWO4-N"}));
}

TEST_F(WizardFormTest, ExistingLibraryWithTheNameInformsAndGoesBack) {
  const fs::path lib = Dir / "existing.PcbLib";
  // An existing library that already holds TWO4-N, beside another component.
  WriteLibrary(lib, {"PCBComponent_1", "TWO4-N"});
  auto& f = Open();
  ToDestination();
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  // The click handler is called directly after checking the button, as a click would call it.
  f.RadioButton_ExistingPcbLibClick(nullptr);
  f.Edit_ExistingPcbLib->SetText(lib.string());
  std::string named;
  AnswerExists([&](TForm_FootprintExists& d) {
    named = d.Label_FootprintName->Caption();
    EXPECT_EQ(d.LibraryPath, lib.string());
    d.SetModalResult(mrOk);
  });
  Next();
  // The informing dialog names the footprint and the library, then the wizard returns to the last
  // family page.
  EXPECT_EQ(named, "The PcbLib footprint \"TWO4-N\" already exists in the library");
  EXPECT_EQ(Page(), 3);
  // Cancel closes the library the wizard opened for the check.
  EXPECT_TRUE(IsOpen(lib));
  Driver->Click(*f.XPWizard->CancelButton());
  EXPECT_EQ(f.ModalResult(), mrCancel);
  f.CloseOpenedLibrary();
  EXPECT_FALSE(IsOpen(lib));
}

TEST_F(WizardFormTest, FinishOnTheDestinationPageKeepsTheUsersChoice) {
  const fs::path lib = Dir / "existing.PcbLib";
  WriteLibrary(lib, {"PCBComponent_1", "OLD"});
  auto& f = Open();
  ToDestination();
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  f.RadioButton_ExistingPcbLibClick(nullptr);
  f.Edit_ExistingPcbLib->SetText(lib.string());
  // Finish on the destination page uses the existing library chosen there, even though it is not
  // the focused document.
  Finish();
  EXPECT_EQ(f.ModalResult(), mrOk);
  EXPECT_TRUE(f.RadioButton_ExistingPcbLib->Checked());
  // An existing library keeps every component, its "PCBComponent_1" included; nothing new is made.
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"PCBComponent_1", "OLD", "TWO4-N"}));
  EXPECT_FALSE(fs::exists(Dir / "TWO4-N.PcbLib"));
}

// A missing library is reported by both Next and Finish, each message naming the path, and no
// document is opened.
TEST_F(WizardFormTest, AMissingExistingLibraryIsNamedAndNothingIsOpened) {
  auto& f = Open();
  ToDestination();
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  f.RadioButton_ExistingPcbLibClick(nullptr);
  const fs::path missing = Dir / "missing.PcbLib";
  f.Edit_ExistingPcbLib->SetText(missing.string());
  AnswerMessage(mrOk);
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  AnswerMessage(mrOk);
  Finish();
  EXPECT_EQ(f.ModalResult(), mrNone);
  ASSERT_EQ(Messages.size(), 2u);
  for (const auto& m : Messages) EXPECT_NE(m.Text.find(missing.string()), std::string::npos) << m.Text;
  EXPECT_FALSE(IsOpen(missing));
  EXPECT_TRUE(HostPtr->OpenDocumentPaths().empty());
}

TEST_F(WizardFormTest, AnUnreadableExistingLibraryIsReportedAndTheWizardStays) {
  const fs::path bad = Dir / "bad.PcbLib";
  // Text that is not a library, so opening it fails; one message, and the file is not left open.
  std::ofstream(bad) << "not a library";
  auto& f = Open();
  ToDestination();
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  f.RadioButton_ExistingPcbLibClick(nullptr);
  f.Edit_ExistingPcbLib->SetText(bad.string());
  AnswerMessage(mrOk);
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_FALSE(IsOpen(bad));
}

TEST_F(WizardFormTest, ANewLibraryThatExistsIsAddedToOnlyWhenTheUserAgrees) {
  const fs::path lib = Dir / "TWO4-N.PcbLib";
  WriteLibrary(lib, {"PCBComponent_1", "OLD"});
  auto& f = Open();
  ToDestination();
  // The new library's path names a file that exists: No keeps the wizard on the destination page,
  // Yes lets it move on.
  AnswerMessage(mrNo);
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "The file \"" + lib.string() + "\" already exists. Add the footprint to it?");
  AnswerMessage(mrYes);
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex() + 1);
  Finish();
  EXPECT_EQ(f.ModalResult(), mrOk);
  // Finish does not ask again for the path already agreed to, and the footprint is added after the
  // existing components.
  EXPECT_EQ(Messages.size(), 2u);  // asked once for the path agreed to
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"PCBComponent_1", "OLD", "TWO4-N"}));
}

TEST_F(WizardFormTest, ARelativeNameIsTakenFromTheFolderOfTheStart) {
  fs::create_directories(Dir / "sub");
  auto& f = Open();
  fs::current_path(OldCwd);  // the host moves on; the wizard keeps its folder
  ToDestination();
  // A relative name with its own extension: the wizard resolves it against its start folder, drops
  // ".lib", and the file is made as mine.PcbLib.
  f.Edit_NewPcbLib->SetText("sub/mine.lib");
  Next();
  EXPECT_EQ(f.Edit_NewPcbLib->GetText(), (Dir / "sub" / "mine").string());
  Finish();
  EXPECT_EQ(f.ModalResult(), mrOk);
  EXPECT_EQ(ComponentsOf(Dir / "sub" / "mine.PcbLib"), (std::vector<std::string>{"TWO4-N"}));
  fs::current_path(Dir);
}

TEST_F(WizardFormTest, BlankNamesAreRefused) {
  auto& f = Open();
  ToDestination();
  // Only spaces, so both Next and Finish refuse it and no file named just ".PcbLib" appears.
  f.Edit_NewPcbLib->SetText("  ");
  AnswerMessage(mrOk);
  Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  AnswerMessage(mrOk);
  Finish();
  EXPECT_EQ(f.ModalResult(), mrNone);
  EXPECT_FALSE(fs::exists(Dir / ".PcbLib"));
  // A blank footprint name stops the move onto the destination page.
  Back();
  // The generator now gives a blank footprint name, so Next from page 3 stops with a third
  // message.
  TFootprintGenerator_TwoPage::BlankName = true;
  AnswerMessage(mrOk);
  Next();
  EXPECT_EQ(Page(), 3);
  ASSERT_EQ(Messages.size(), 3u);
  EXPECT_NE(Messages[2].Text.find("footprint name"), std::string::npos);
}

// The folder is named as typed, a long one by its first 200 characters and its length.
TEST_F(WizardFormTest, ANewLibraryInAFolderThatDoesNotExistIsRefused) {
  auto& f = Open();
  ToDestination();
  // 150 + 1 + 150 = 301 characters before the temporary folder is even added, so its message shows
  // the first 200 characters with "..." and the full length; "nosuch" is shown whole.
  const std::string deep = std::string(150, 'a') + "/" + std::string(150, 'b');
  for (const std::string& folder : {std::string("nosuch"), deep}) {
    SCOPED_TRACE(folder.substr(0, 10));
    Messages.clear();
    f.Edit_NewPcbLib->SetText(folder + "/lib");
    AnswerMessage(mrOk);
    Next();
    EXPECT_EQ(Page(), f.DestinationPageIndex());
    ASSERT_EQ(Messages.size(), 1u);
    const std::string path = (Dir / folder).string();
    EXPECT_EQ(Messages[0].Text, "The folder \"" +
                                    (path.size() <= 200 ? path + "\""
                                                        : path.substr(0, 200) + "...\" (" + std::to_string(path.size()) +
                                                              " characters)") +
                                    " does not exist.");
    // A refused folder opens no document.
    EXPECT_TRUE(HostPtr->OpenDocumentPaths().empty());
  }
}

TEST_F(WizardFormTest, ALibraryTheUserHadOpenStaysOpen) {
  const fs::path lib = Dir / "mine.PcbLib";
  WriteLibrary(lib, {"OLD"});
  IPtr<IServerDocument> doc;
  // The user opens the library before the wizard starts, so the wizard records no path of its own
  // and CloseOpenedLibrary leaves it open.
  ASSERT_EQ(HostPtr->Client()->OpenDocument("PCBLIB", lib.string(), doc.put()), S_OK);
  auto& f = Open();
  Next();
  Next();
  Next();
  Next();
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  f.RadioButton_ExistingPcbLibClick(nullptr);
  f.Edit_ExistingPcbLib->SetText(lib.string());
  Next();
  EXPECT_EQ(f.OpenedLibraryPath, "");
  f.CloseOpenedLibrary();
  EXPECT_TRUE(IsOpen(lib));
}

TEST_F(WizardFormTest, AFailingBuildIsReportedAndLeavesNoComponent) {
  const fs::path lib = Dir / "focused.PcbLib";
  WriteLibrary(lib, {"OLD"});
  OpenAndFocus(lib);
  auto& f = Open();
  Next();
  Next();
  // The throw comes after the pads are made; the message carries its text and the half-built
  // component is removed, leaving only OLD.
  Selected().AfterPads = [](const IPtr<IPCB_LibComponent>&) { throw std::runtime_error("pad table broken"); };
  AnswerMessage(mrOk);
  Finish();
  EXPECT_EQ(f.ModalResult(), mrNone);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "pad table broken");
  EXPECT_EQ(ComponentsOf(lib), (std::vector<std::string>{"OLD"}));
}

TEST_F(WizardFormTest, TheBrowseButtonAsksForALibraryFile) {
  auto& f = Open();
  ToDestination();
  TOpenDialog::Request seen;
  // The provider stands in for the file dialog: it records the request and returns one picked file
  // as if the user chose it; it is restored right after the click.
  auto old = TOpenDialog::SetProvider([&](const TOpenDialog::Request& R, std::vector<std::string>& Files) {
    seen = R;
    Files = {(Dir / "picked.PcbLib").string()};
    return true;
  });
  f.RadioButton_ExistingPcbLib->SetChecked(true);
  f.RadioButton_ExistingPcbLibClick(nullptr);
  Driver->Click(*f.Button_BrowseForPcbLib);
  TOpenDialog::SetProvider(old);
  EXPECT_EQ(seen.Title, "Browse for existing PcbLib file to insert footprint into");
  EXPECT_EQ(seen.Filter, "PcbLib files (*.PcbLib)|*.PCBLIB");
  EXPECT_EQ(f.Edit_ExistingPcbLib->GetText(), (Dir / "picked.PcbLib").string());
}

// ---- The footprint-exists dialog -------------------------------------------------------------

TEST_F(WizardFormTest, FootprintExistsDialog) {
  // The owner's box centres the dialog: Left = 100 + (998 - Width) / 2, so a width of 600 would
  // give 100 + 199 = 299.
  std::unique_ptr<TForm_FootprintExists> d(new TForm_FootprintExists(nullptr));
  d->FootprintName = "SOIC127P600X175-8N";
  d->LibraryPath = "/a/rather/long/folder/name/that/goes/on/and/on/for/a/while/yet/more/and/more/until/it/ends/Library.PcbLib";
  d->OwnerLeft = 100;
  d->OwnerTop = 50;
  d->OwnerWidth = 998;
  d->OwnerHeight = 596;
  EXPECT_EQ(d->Caption(), "IPC Patternsmith - Duplicate Footprint Name");
  EXPECT_EQ(d->ClientWidth(), 567);
  EXPECT_EQ(d->ClientHeight(), 177);
  Driver->OnNextModal([&](TCustomForm&) {
    EXPECT_EQ(d->Left(), 100 + (998 - d->Width()) / 2);
    EXPECT_EQ(d->Top(), 50 + (596 - d->Height()) / 2);
    EXPECT_EQ(d->Label_FootprintName->Caption(),
              "The PcbLib footprint \"SOIC127P600X175-8N\" already exists in the library");
    // A path too long for the label is shortened with "...".
    EXPECT_NE(d->Label_LibraryName->Caption().find("..."), std::string::npos);
    EXPECT_TRUE(d->Label_LibraryName->Caption().size() < d->LibraryPath.size());
    TTestDriver::RenderToPNG(*d, ArtifactPath("footprint_exists_rename.png"));
    // A blank name: neither "OK" nor Enter closes it.
    d->Edit_NewFootprintName->SetText("");
    Driver->Click(*d->Button_OK);
    EXPECT_EQ(d->ModalResult(), mrNone);
    d->Edit_NewFootprintName->SetFocus();
    Driver->PressKey(VK_RETURN);
    EXPECT_EQ(d->ModalResult(), mrNone);
    d->Edit_NewFootprintName->SetText("NEW");
    Driver->PressKey(VK_RETURN);
    EXPECT_EQ(d->ModalResult(), mrOk);
  });
  EXPECT_EQ(d->ShowModal(), mrOk);
  EXPECT_EQ(d->Edit_NewFootprintName->GetText(), "NEW");

  // The informing form: only "OK" where Cancel was; Escape still cancels.
  std::unique_ptr<TForm_FootprintExists> i(new TForm_FootprintExists(nullptr));
  i->FootprintName = "SOIC127P600X175-8N";
  i->LibraryPath = "/tmp/Library.PcbLib";
  // The informing form is set up by hand: Cancel hidden, OK moved to Cancel's place, the name edit
  // hidden; Escape still gives mrCancel.
  i->Button_Cancel->SetVisible(false);
  i->Button_OK->SetLeft(i->Button_Cancel->Left());
  i->Edit_NewFootprintName->SetVisible(false);
  Driver->OnNextModal([&](TCustomForm&) {
    TTestDriver::RenderToPNG(*i, ArtifactPath("footprint_exists_inform.png"));
    Driver->PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(i->ShowModal(), mrCancel);
}

// The dialog looks as the wizard's other message boxes do: their face, their warning icon beside
// the text, "OK".
TEST_F(WizardFormTest, TheFootprintExistsDialogLooksAsTheMessageBoxes) {
  TForm_FootprintExists d(nullptr);
  d.FootprintName = "SOIC127P600X175-8N";
  d.LibraryPath = "/tmp/Library.PcbLib";
  d.Show();
  // A standard warning box to compare against, shown so both render.
  std::unique_ptr<TMessageForm> box(
      CreateMessageDialog("The footprint name is blank.", TMsgDlgType::mtWarning, mbOK, "IPC Patternsmith"));
  box->Show();
  EXPECT_EQ(d.Button_OK->Caption(), "OK");
  ASSERT_NE(d.Image, nullptr);
  ASSERT_NE(box->Image, nullptr);
  EXPECT_TRUE(d.Image->Visible());
  EXPECT_LT(d.Image->Left() + d.Image->Width(), d.Label_FootprintName->Left());
  std::unique_ptr<TDC> mine = d.Render(), theirs = box->Render();
  auto at = [](TCustomForm& F, TControl& C, const TDC& Dc, int X, int Y) {
    const TPoint p = C.ClientToParent({X, Y}, &F), o = F.ClientOffset();
    return Dc.GetPixel(p.X + o.X, p.Y + o.Y);
  };
  // The dialog's 32 by 32 icon must match the message box's pixel for pixel.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(at(d, *d.Image, *mine, x, y), at(*box, *box->Image, *theirs, x, y)) << "icon at " << x << ", " << y;
  // The face beside the text and around the buttons.
  const COLORREF face = at(*box, *box, *theirs, 2, 2);
  // The face colour read at (2, 2) of the box must also fill the far corners of the dialog's top
  // and bottom panels.
  EXPECT_EQ(at(d, *d.Panel_Top, *mine, d.Panel_Top->Width() - 3, 2), face);
  EXPECT_EQ(at(d, *d.Panel_Bottom, *mine, 2, d.Panel_Bottom->Height() - 3), face);
  TTestDriver::RenderToPNG(d, ArtifactPath("footprint_exists_face.png"));
  box->Hide();
  d.Hide();
}

// ---- The 21 families -------------------------------------------------------------------------

TEST_F(WizardFormTest, TheTwentyOneFamiliesInOrderWithTheirListTexts) {
  // Expected texts per family, in table order; nullptr skips the check for that text.
  struct Row {
    const char *Prefix, *Name, *Description, *Packages;
  } rows[] = {
      {"BGA", "BGA", "Ball Grid Array", "BGA, CGA"},
      {"BQFP", "BQFP", "Bumpered Quad Flat Pack", "BQFP"},
      {"CFP", "CFP", nullptr, nullptr},
      {"Chip2PinSM", "CHIP", "Chip Components, 2-Pins", "Capacitor, Inductor, Resistor"},
      {"CQFP", "CQFP", "Ceramic Quad Flat Pack - Trimmed and formed Gullwing Leads", "CQFP"},
      {"TO", "DPAK", "Transistor Outline", "DPAK"},
      {"LCC", "LCC", "Leadless Chip Carrier", "LCC"},
      {"MELF Component", "MELF", "MELF Components, 2-Pins", "Diode, Resistor"},
      {"Molded Component", "MOLDED", "Molded Components, 2-Pins", "Capacitor, Inductor, Diode"},
      {"PLCC", "PLCC", "Plastic Leaded Chip Carrier, Square - J Leads", "PLCC"},
      {"QFP", "PQFP", "Plastic Quad Flat Pack", "PQFP, PQFP Exposed Pad"},
      {"QFN", "QFN", "Quad Flat Pack No-Lead", "QFN, LLP"},
      {"QFN-2ROW", "QFN-2ROW", "Quad Flat Pack No-Lead, 2 Rows, Square", "Double Row QFN"},
      {"SOIC", "SOIC", "Small Outline Integrated Package, 1.27mm Pitch - Gullwing Leads", "SOIC, SOIC Exposed Pad"},
      {"SOJ", "SOJ", nullptr, nullptr},
      {"SOP", "SOP", nullptr, nullptr},
      {"SOT143_343", "SOT143/343", "Small Outline Transistor", "SOT143, SOT343"},
      {"SOT223", "SOT223", "Small Outline Transistor", "SOT223"},
      {"SOT23", "SOT23", "Small Outline Transistor", "3-Leads, 5-Leads, 6-Leads"},
      {"SOT89", "SOT89", "Small Outline Transistor", "SOT89"},
      {"Precision Wire Wound", "WIRE WOUND", "Precision Wire Wound Inductor, 2-Pins", "Inductor"},
  };
  const auto& table = PatternsmithGenerators();
  ASSERT_EQ(table.size(), 21u);
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(rows[i].Prefix);
    EXPECT_EQ(table[i].OptionsPrefix, rows[i].Prefix);
    // Made without an owner or frame; SaveOnDestroy is switched off so the options stay untouched.
    auto g = table[i].Class(table[i].OptionsPrefix, nullptr, nullptr);
    g->SaveOnDestroy = false;
    EXPECT_EQ(g->GetTypeName(), rows[i].Name);
    if (rows[i].Description) { EXPECT_EQ(g->GetTypeDescription(), rows[i].Description); }
    if (rows[i].Packages) { EXPECT_EQ(g->GetIncludedPackages(), rows[i].Packages); }
  }
  // The real wizard lists exactly the families whose pages exist, in table order.
  auto& f = *(Form = std::make_unique<TForm_Patternsmith>(nullptr));
  EXPECT_EQ(f.Generators().size(), 21u);
  std::vector<std::string> listed;
  for (int i = 0; i < f.TreeList_FootprintTypes->Count(); ++i)
    listed.push_back(f.TreeList_FootprintTypes->Items(i)->Strings(0));
  std::vector<std::string> expected;
  // A family counts as listable only with at least one page and a frame for every page.
  for (TFootprintGenerator* g : f.Generators()) {
    bool complete = g->GetPageCount() > 0;
    for (int i = 0; complete && i < g->GetPageCount(); ++i) {
      TFrameInfo info;
      g->GetPageInfo(i, info);
      complete = info.Frame != nullptr;
    }
    if (complete) expected.push_back(g->GetTypeName());
  }
  EXPECT_EQ(listed, expected);
}

TEST_F(WizardFormTest, TheTransistorAndPowerFamiliesAreListedWithTheirPictures) {
  // Registers these families' pages so they are listed and have frames.
  RegisterSOT23Pages();
  RegisterSOT143_343Pages();
  RegisterSOT223Pages();
  RegisterDPAKPages();
  RegisterSOT89Pages();
  auto& f = *(Form = std::make_unique<TForm_Patternsmith>(nullptr));
  f.Show();
  Next();
  const struct {
    const char* Family;
    const char* FirstPage;
  } families[] = {{"SOT23", "SOT23 Package Overall Dimensions"},
                  {"SOT143/343", nullptr},
                  {"SOT223", nullptr},
                  {"DPAK", nullptr},
                  {"SOT89", "SOT89 Package Overall Dimensions"}};
  for (const auto& fam : families) {
    const int row = f.FamilyRow(fam.Family);
    ASSERT_GE(row, 0) << fam.Family;
    f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(row));
    EXPECT_NE(f.Image_PackageType->Picture().Graphic(), nullptr) << fam.Family;
    std::string file = fam.Family;
    // The "/" of SOT143/343 cannot appear in a file name.
    for (char& ch : file)
      if (ch == '/') ch = '_';
    TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_choice_" + file + ".png"));
  }
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(f.FamilyRow("SOT23")));
  Next();
  EXPECT_EQ(PageCaption(), "SOT23 Package Overall Dimensions");
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_sot23_page.png"));
}

TEST_F(WizardFormTest, TheTwoTerminalFamiliesAreListedWithTheirPictures) {
  RegisterChip2PinSMPages();
  RegisterMoldedComponentsPages();
  RegisterMELFComponentsPages();
  RegisterPrecisionWireWoundPages();
  auto& f = *(Form = std::make_unique<TForm_Patternsmith>(nullptr));
  f.Show();
  Next();
  for (const char* family : {"CHIP", "MOLDED", "MELF", "WIRE WOUND"}) {
    const int row = f.FamilyRow(family);
    ASSERT_GE(row, 0) << family;
    f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(row));
    EXPECT_NE(f.Image_PackageType->Picture().Graphic(), nullptr) << family;
    std::string file = family;
    for (char& ch : file)
      if (ch == ' ') ch = '_';
    TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_choice_" + file + ".png"));
  }
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(f.FamilyRow("CHIP")));
  Next();
  // Only the start of the first page's caption is fixed: "Chip".
  EXPECT_EQ(PageCaption().rfind("Chip", 0), 0u) << PageCaption();
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_chip_page.png"));
}

TEST_F(WizardFormTest, TheRealWizardOnTheSoicPages) {
  RegisterSOICPages();  // the module registers its pages when it is loaded; this test links them
  auto& f = *(Form = std::make_unique<TForm_Patternsmith>(nullptr));
  f.Show();
  const int row = f.FamilyRow("SOIC");
  ASSERT_GE(row, 0);
  Next();
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(row));
  EXPECT_NE(f.Image_PackageType->Picture().Graphic(), nullptr);
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_family_choice_soic.png"));
  Next();
  EXPECT_EQ(PageCaption(), "SOIC Package Dimensions");
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_soic_page.png"));
  // Ten clicks from the first SOIC page are expected to land on the destination.
  for (int i = 0; i < 10; ++i) Next();
  EXPECT_EQ(Page(), f.DestinationPageIndex());
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_soic_destination.png"));
  Next();
  TTestDriver::RenderToPNG(f, ArtifactPath("wizard_finish.png"));
}

TEST_F(WizardFormTest, AModuleDialogShowsTheCaptionAndHintOfTheChosenLanguage) {
  fs::create_directories(HostPtr->Home() + "Languages");
  // A language file in the host's home folder; one section names only the component, Button_OK,
  // without its form.
  std::ofstream(HostPtr->Home() + "Languages/Deutsch.ini")
      << "[Form_FootprintExists]\n"
         "Caption.'IPC Patternsmith - Duplicate Footprint Name'=IPC Patternsmith - Doppelter Footprint-Name\n"
         "[Form_FootprintExists.Button_Cancel]\n"
         "Caption.'Cancel'=Abbrechen\n"
         "Hint.''=Schlie\xC3\x9Ft den Dialog, ohne etwas zu bauen\n"
         "[Button_OK]\n"
         "Caption.'OK'=\xC3\x9C" "bernehmen\n";
  pcbhost::OptionsStore& options = HostPtr->GetOptions();
  options.WriteString("Preferences", "Language", "Language", "Deutsch");
  options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", true);
  {
    TForm_FootprintExists d(nullptr);
    EXPECT_EQ(d.Caption(), "IPC Patternsmith - Doppelter Footprint-Name");
    EXPECT_EQ(d.Button_Cancel->Caption(), "Abbrechen");
    EXPECT_EQ(d.Button_OK->Caption(), "\xC3\x9C" "bernehmen");  // found under the component alone
    EXPECT_EQ(d.Button_Cancel->Hint, "Schlie\xC3\x9Ft den Dialog, ohne etwas zu bauen");
    EXPECT_TRUE(d.Button_Cancel->ShowHint());
    // The file gives no text for this label, so the original stays.
    EXPECT_EQ(d.Label_NewFootprintName->Caption(), "Please choose another footprint name");  // none given
    TTestDriver::RenderToPNG(d, ArtifactPath("footprint_exists_translated.png"));
  }
  // Dialogs kept in their own language: the translation of a caption becomes the hint.
  options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", false);
  {
    TForm_FootprintExists d(nullptr);
    // With localized dialogs off the captions stay in their own language and the translations turn
    // into hints.
    EXPECT_EQ(d.Button_OK->Caption(), "OK");
    EXPECT_EQ(d.Button_OK->Hint, "\xC3\x9C" "bernehmen");
    EXPECT_EQ(d.Button_Cancel->Caption(), "Cancel");
    EXPECT_EQ(d.Button_Cancel->Hint, "Schlie\xC3\x9Ft den Dialog, ohne etwas zu bauen");
    EXPECT_TRUE(ui::TranslationActive());
  }
  // No language chosen, or a name that is no plain file name: nothing is translated.
  for (const char* language : {"", "../Languages/Deutsch"}) {
    // An empty language name and one that climbs out of the language folder both leave everything
    // untranslated.
    options.WriteString("Preferences", "Language", "Language", language);
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", true);
    TForm_FootprintExists d(nullptr);
    EXPECT_EQ(d.Button_Cancel->Caption(), "Cancel") << language;
    EXPECT_EQ(d.Button_Cancel->Hint, "") << language;
    EXPECT_FALSE(ui::TranslationActive()) << language;
  }
}

}  // namespace

namespace {

// The first SOIC page with the focus in its first edit, which holds letters.
ui::TXPEdit* SoicEditHoldingLetters(TForm_Patternsmith& F, TTestDriver& Driver) {
  // Shows the form, goes to the SOIC family's first page, takes the first focusable edit in
  // component order, clicks it and fills it with "abc"; nullptr when the page has no such edit.
  F.Show();
  Driver.Click(*F.XPWizard->NextButton());
  F.TreeList_FootprintTypes->SetFocusedNode(F.TreeList_FootprintTypes->Items(F.FamilyRow("SOIC")));
  Driver.Click(*F.XPWizard->NextButton());
  TFrame* frame = F.FamilyFrame(F.XPWizard->CurrentPage());
  ui::TXPEdit* edit = nullptr;
  for (int i = 0; frame && !edit && i < frame->ComponentCount(); ++i)
    if (auto* e = dynamic_cast<ui::TXPEdit*>(frame->Components(i)); e && e->CanFocus()) edit = e;
  if (!edit) return nullptr;
  Driver.Click(*edit);
  edit->SetText("abc");
  return edit;
}

}  // namespace

TEST_F(WizardFormTest, TheFixedPagesKeepTheirTranslatedTextsWhenAnotherFamilysPagesComeIn) {
  fs::create_directories(HostPtr->Home() + "Languages");
  std::ofstream(HostPtr->Home() + "Languages/Deutsch.ini")
      << "[Form_Patternsmith.XPWizard]\n"
         "PageCaptions.'Select Component Type'=Bauteilfamilie w\xC3\xA4hlen\n"
         "PageCaptions.'Footprint Destination'=Ziel des Footprints\n"
         "PageInstructions.'Select where to store the finished footprint.'=Wohin mit dem Footprint?\n";
  pcbhost::OptionsStore& options = HostPtr->GetOptions();
  options.WriteString("Preferences", "Language", "Language", "Deutsch");
  options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", true);
  auto& f = Open();
  Next();
  EXPECT_EQ(PageCaption(), "Bauteilfamilie w\xC3\xA4hlen");
  Back();
  Next();
  Next();
  EXPECT_EQ(PageCaption(), "TWO Width");  // a family's own titles are its generator's
  Back();
  f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(1));
  Next();
  EXPECT_EQ(f.XPWizard->PageCaptions()[4], "Ziel des Footprints");
  Next();
  Next();
  ASSERT_EQ(Page(), f.DestinationPageIndex());
  EXPECT_EQ(PageCaption(), "Ziel des Footprints");
  EXPECT_EQ(f.XPWizard->InstructionLabel()->Caption(), "Wohin mit dem Footprint?");
}

TEST_F(WizardFormTest, CancelEscapeAndBackLeaveAPageHoldingLettersWithoutAWord) {
  RegisterSOICPages();
  struct Case {
    const char* Name;
    std::function<void(TForm_Patternsmith&, TTestDriver&)> Act;
    int PageAfter;  // 2: stays on the SOIC page, 1: the family list
    TModalResult Result;
  };
  // Cancel, Escape and Alt+C cancel from the SOIC page; Back and Alt+B return to the family list;
  // none of them shows the invalid-data message.
  const Case cases[] = {
      {"Cancel clicked", [](TForm_Patternsmith& F, TTestDriver& D) { D.Click(*F.XPWizard->CancelButton()); }, 2,
       mrCancel},
      {"Escape", [](TForm_Patternsmith&, TTestDriver& D) { D.PressKey(VK_ESCAPE); }, 2, mrCancel},
      {"Alt+C", [](TForm_Patternsmith&, TTestDriver& D) { D.Char(u'c', ssAlt); }, 2, mrCancel},
      {"Back clicked", [](TForm_Patternsmith& F, TTestDriver& D) { D.Click(*F.XPWizard->BackButton()); }, 1, mrNone},
      {"Alt+B", [](TForm_Patternsmith&, TTestDriver& D) { D.Char(u'b', ssAlt); }, 1, mrNone},
  };
  for (const Case& c : cases) {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    ASSERT_NE(SoicEditHoldingLetters(*Form, *Driver), nullptr) << c.Name;
    // Counted before acting, so only dialogs the action opens are compared.
    const int seen = Driver->ModalLoopsSeen();
    c.Act(*Form, *Driver);
    EXPECT_EQ(Driver->ModalLoopsSeen(), seen) << c.Name << ": a message came up";
    EXPECT_EQ(Page(), c.PageAfter) << c.Name;
    EXPECT_EQ(Form->ModalResult(), c.Result) << c.Name;
    Form.reset();
  }
}

TEST_F(WizardFormTest, TheInvalidDataMessageClosedByEnterStaysClosedAndTheEditKeepsTheFocus) {
  RegisterSOICPages();
  Form = std::make_unique<TForm_Patternsmith>(nullptr);
  ui::TXPEdit* edit = SoicEditHoldingLetters(*Form, *Driver);
  ASSERT_NE(edit, nullptr);
  TApplication& app = Application();
  // Tab leaves the edit: the message, answered by Enter; the releases come after the box.
  Driver->OnNextModal([this](TCustomForm& F) {
    auto* m = dynamic_cast<TMessageForm*>(&F);
    ASSERT_NE(m, nullptr);
    Messages.push_back({F.Caption(), m->Message->Caption()});
    EXPECT_TRUE(Application().KeyDown(VK_RETURN));
  });
  // Tab leaves the edit, so the page is checked and the message comes up before KeyDown returns.
  EXPECT_TRUE(app.KeyDown(VK_TAB));
  app.KeyUp(VK_RETURN);  // would validate again in the edit, with no answer left
  app.KeyUp(VK_TAB);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Text, "Invalid data on page, please review it...\r\nWidth Range (H): \"abc\" is not a number");
  // After the message the focus stays on the edit that holds the letters.
  EXPECT_EQ(Form->ActiveControl(), edit);
  EXPECT_EQ(Driver->ModalLoopsSeen(), 1);
  Form->Hide();  // closed, as ShowModal leaves it: the letters are not validated again
}
