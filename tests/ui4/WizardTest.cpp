// Wizard frame: button places, enabling by page, moving with the owner's say, Enter and
// Escape, caption pictures and the header's visibility.
#include <gtest/gtest.h>

#include "Ui4Support.h"

using namespace vcl;
using namespace ui;

namespace {

// A form with a page control of PageCount sheets captioned "Step n" and a wizard filling the
// client area and bound to that control; the per-page texts "Caption i" and "Instructions i" let
// tests check that the labels follow the current page.
class TWizardForm : public TForm {
 public:
  TXPWizard* Wizard = nullptr;
  TXPPageControl* Pages = nullptr;
  std::vector<TXPTabSheet*> Sheets;
  TWizardForm(int PageCount, int Width = 600) : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(50, 50, Width, 420);
    Pages = new TXPPageControl(this);
    Pages->SetParent(this);
    for (int i = 0; i < PageCount; ++i) {
      auto* s = new TXPTabSheet(this);
      s->SetCaption("Step " + std::to_string(i + 1));
      s->SetParent(Pages);
      Sheets.push_back(s);
    }
    Wizard = new TXPWizard(this);
    Wizard->SetParent(this);
    Wizard->SetAlign(TAlign::alClient);
    // Bound after the sheets exist; the first test checks that this moves the page control into
    // the middle area and hides its tabs and border.
    Wizard->SetPageControl(Pages);
    for (int i = 0; i < PageCount; ++i) {
      Wizard->PageCaptions().Add("Caption " + std::to_string(i));
      Wizard->PageInstructions().Add("Instructions " + std::to_string(i));
    }
    EndFormLoading();
  }
};

TEST(Wizard, ButtonsSitAtTheirDistancesFromTheRightEdge) {
  TTestDriver driver;
  TWizardForm f(3);
  f.Show();
  const int W = f.Wizard->Width();
  ASSERT_EQ(W, f.ClientWidth());
  // Left edges measured from the wizard's right edge, each button 75 wide and from 8 to 33 high.
  // With W = 600 the lefts are 273, 357, 432 and 517, so Back touches Next while Cancel and Finish
  // sit 9 and 10 pixels away from their neighbours.
  const int lefts[4] = {W - 327, W - 243, W - 168, W - 83};
  TXPBitBtn* b[4] = {f.Wizard->CancelButton(), f.Wizard->BackButton(), f.Wizard->NextButton(),
                     f.Wizard->FinishButton()};
  const char* captions[4] = {"&Cancel", "< &Back", "&Next >", "&Finish"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b[i]->BoundsRect(), (TRect{lefts[i], 8, lefts[i] + 75, 33})) << i;
    EXPECT_EQ(b[i]->Caption(), captions[i]);
  }
  EXPECT_TRUE(f.Wizard->FinishButton()->Default());
  EXPECT_EQ(f.Wizard->Footer()->Height(), 41);
  EXPECT_EQ(f.Wizard->Header()->Height(), 80);
  // The page control sits in the middle without tabs or border, first page current.
  EXPECT_EQ(f.Pages->Parent(), f.Wizard->MiddleArea());
  EXPECT_FALSE(f.Pages->TabsVisible());
  EXPECT_EQ(f.Pages->BorderStyle(), TXPBorderStyle::bsNone);
  EXPECT_EQ(f.Wizard->CurrentPage(), 0);
  EXPECT_TRUE(f.Wizard->NextButton()->Focused());
  // After the form is widened, Finish is still 83 from the right edge, so the buttons are laid out
  // again on resize.
  f.SetWidth(800);
  EXPECT_EQ(f.Wizard->FinishButton()->Left(), f.Wizard->Width() - 83);
}

TEST(Wizard, ButtonsFollowThePagePositionAndTheFlags) {
  TTestDriver driver;
  TWizardForm f(3);
  bool finishAnswer = false;
  // The handler always receives false and its answer decides Finish on the pages before the last;
  // on the last page Finish is enabled even when the answer is false.
  f.Wizard->OnFinishedEnabled = [&](TObject* s, bool& e) {
    EXPECT_FALSE(e);
    e = finishAnswer;
  };
  f.Show();
  struct Case { int Page; bool Answer; bool Back, Next, Finish; };
  // Page 0 has no Back, and an answer of true enables Finish there; page 2 is the last of three,
  // so Next is off and Finish is on.
  const Case cases[] = {{0, false, false, true, false}, {0, true, false, true, true}, {1, false, true, true, false},
                        {2, false, true, false, true}};
  for (const auto& c : cases) {
    finishAnswer = c.Answer;
    f.Wizard->SetCurrentPage(c.Page);
    EXPECT_EQ(f.Wizard->BackButton()->Enabled(), c.Back) << c.Page;
    EXPECT_EQ(f.Wizard->NextButton()->Enabled(), c.Next) << c.Page;
    EXPECT_EQ(f.Wizard->FinishButton()->Enabled(), c.Finish) << c.Page;
    EXPECT_EQ(f.Wizard->CaptionLabel()->Caption(), "Caption " + std::to_string(c.Page));
    EXPECT_EQ(f.Wizard->InstructionLabel()->Caption(), "Instructions " + std::to_string(c.Page));
  }
  // Index 3 controls Finish and index 0 controls Cancel.
  f.Wizard->SetButtonEnabled(3, false);
  EXPECT_FALSE(f.Wizard->FinishButton()->Enabled());
  f.Wizard->SetButtonEnabled(0, false);
  EXPECT_FALSE(f.Wizard->CancelButton()->Enabled());
  // Without a page control: placeholder texts and no moving buttons.
  f.Wizard->SetPageControl(nullptr);
  EXPECT_EQ(f.Wizard->CaptionLabel()->Caption(), "Page Caption");
  EXPECT_EQ(f.Wizard->InstructionLabel()->Caption(), "Page Instructions");
  EXPECT_FALSE(f.Wizard->NextButton()->Enabled());
  EXPECT_EQ(f.Wizard->CurrentPage(), -1);
}

TEST(Wizard, NextAndBackAskTheOwnerAndReportTheMove) {
  TTestDriver driver;
  TWizardForm f(4);
  f.Show();
  std::vector<std::string> log;
  // -100 is this test's marker for leaving the proposed page unchanged.
  int answer = -100;  // keep the proposal
  f.Wizard->OnNextClick = [&](TObject*) { log.push_back("next"); };
  f.Wizard->OnPageChanging = [&](TObject* s, int Old, int& New) {
    EXPECT_EQ(s, f.Wizard);
    log.push_back("changing " + std::to_string(Old) + ">" + std::to_string(New));
    if (answer != -100) New = answer;
  };
  f.Wizard->OnPageChanged = [&](TObject*, int Old, int New) {
    log.push_back("changed " + std::to_string(Old) + ">" + std::to_string(New));
  };
  int resizes = 0;
  f.Wizard->OnResize = [&](TObject*) { ++resizes; };
  // One click runs OnNextClick, then OnPageChanging with the proposal, then OnPageChanged, and
  // raises OnResize once as the buttons are placed again.
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Wizard->CurrentPage(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "changing 0>1", "changed 0>1"}));
  EXPECT_EQ(resizes, 1);
  // The owner keeps the page: no report, but the buttons are placed again.
  log.clear();
  // An answer equal to the current page keeps it: OnPageChanged is not raised, but the buttons are
  // still placed again, so resizes reaches 2.
  answer = 1;
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Wizard->CurrentPage(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "changing 1>2"}));
  EXPECT_EQ(resizes, 2);
  // An answer past the pages is clamped before anything else sees it; Finish gets the focus.
  log.clear();
  // The proposal 1>2 is logged before the handler changes it; 99 becomes the last index, 3, so
  // OnPageChanged reports 1>3.
  answer = 99;
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Wizard->CurrentPage(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "changing 1>2", "changed 1>3"}));
  EXPECT_TRUE(f.Wizard->FinishButton()->Focused());
  // Next from the second-to-last page focuses Finish.
  answer = -100;
  f.Wizard->SetCurrentPage(2);
  f.Wizard->NextButton()->SetFocus();
  // Next from page 2 of 4 reaches the last page, where Next is disabled, and the focus moves to
  // Finish.
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Wizard->CurrentPage(), 3);
  EXPECT_TRUE(f.Wizard->FinishButton()->Focused());
  // Back moves one page back; from the first page nothing is asked.
  log.clear();
  f.Wizard->SetCurrentPage(0);
  // From page 0 a move back asks nothing, so OnPageChanging is never raised and the log stays
  // empty.
  f.Wizard->MovePage(-1);
  EXPECT_TRUE(log.empty());
}

TEST(Wizard, EnterClicksTheFocusedButtonOnlyAndEscapeCancels) {
  TTestDriver driver;
  TWizardForm f(3);
  f.Show();
  int next = 0, back = 0, finish = 0, cancel = 0;
  f.Wizard->OnNextClick = [&](TObject*) { ++next; };
  f.Wizard->OnBackClick = [&](TObject*) { ++back; };
  f.Wizard->OnFinshClick = [&](TObject*) { ++finish; };
  f.Wizard->OnCancelClick = [&](TObject*) { ++cancel; };
  // A button of the first sheet marked as default; Enter with Next focused still goes to the
  // wizard.
  auto* other = new TXPBitBtn(f.Sheets[0]);
  other->SetParent(f.Sheets[0]);
  other->SetBounds(10, 10, 75, 25);
  other->SetDefault(true);  // thinks itself default: the wizard still takes Enter
  int otherClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  f.Wizard->NextButton()->SetFocus();
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(f.Wizard->CurrentPage(), 1);
  f.Wizard->SetCurrentPage(0);
  other->SetFocus();
  // The earlier Next press is the only click counted, so neither the wizard's buttons nor the
  // other default button took this Enter.
  driver.PressKey(VK_RETURN);  // none of the wizard's buttons has the focus: consumed
  EXPECT_EQ(next + back + finish + otherClicks, 1);
  driver.PressKey(VK_RETURN, ssCtrl);  // with a modifier: not the wizard's
  EXPECT_EQ(next + back + finish, 1);
  driver.PressKey(VK_ESCAPE);
  EXPECT_EQ(cancel, 1);
  // With Cancel disabled, Escape no longer raises OnCancelClick.
  f.Wizard->SetButtonEnabled(0, false);
  driver.PressKey(VK_ESCAPE);
  EXPECT_EQ(cancel, 1);
  // Space clicks a focused button.
  f.Wizard->SetCurrentPage(2);
  f.Wizard->FinishButton()->SetFocus();
  driver.PressKey(VK_SPACE);
  EXPECT_EQ(finish, 1);
}

// A desktop delivers a key as its key-down, the character it produces and its key-up; the
// character of a key the dialog took does not follow it.
void PressAsADesktopDoes(uint16_t Key, char16_t Ch, TShiftState Shift) {
  TApplication& app = Application();
  // A true result from KeyDown means the key was handled, so KeyChar is skipped; a zero Ch skips
  // it too. KeyUp is always sent.
  if (!app.KeyDown(Key, Shift) && Ch) app.KeyChar(Ch, Shift);
  app.KeyUp(Key, Shift);
}

TEST(Wizard, AKeyPressMovesOnePage) {
  struct Case {
    const char* Name;
    int Focus;  // the wizard button with the focus: 1 Back, 2 Next
    uint16_t Key;
    char16_t Ch;
    TShiftState Shift;
    int Moves;  // pages moved
  };
  // Each case starts on page 2 of 5, so both directions are possible. Enter and Space click the
  // focused button, while Alt+N and Alt+B move by the accelerators in "&Next >" and "< &Back" even
  // when the other button has the focus.
  const Case cases[] = {
      {"Enter on Next", 2, VK_RETURN, 13, 0, +1},  {"Enter on Back", 1, VK_RETURN, 13, 0, -1},
      {"Space on Next", 2, VK_SPACE, u' ', 0, +1}, {"Space on Back", 1, VK_SPACE, u' ', 0, -1},
      {"Alt+N", 1, 'N', u'n', ssAlt, +1},          {"Alt+B", 2, 'B', u'b', ssAlt, -1},
  };
  for (const Case& c : cases) {
    // A new driver and form for each case, so the focus and the page always start from the same
    // state.
    TTestDriver driver;
    TWizardForm f(5);
    f.Show();
    f.Wizard->SetCurrentPage(2);
    (c.Focus == 1 ? f.Wizard->BackButton() : f.Wizard->NextButton())->SetFocus();
    PressAsADesktopDoes(c.Key, c.Ch, c.Shift);
    EXPECT_EQ(f.Wizard->CurrentPage(), 2 + c.Moves) << c.Name;
  }
}

TEST(Wizard, CaptionPictureFollowsThePageAndHeaderHidesOnEnds) {
  TTestDriver driver;
  TWizardForm f(6);
  TImageList images(nullptr, 32, 32);
  // A 96 by 32 strip added to a 32 by 32 list is split into 3 images.
  TBitmap strip(96, 32);
  images.Add(strip, nullptr);
  ASSERT_EQ(images.Count(), 3);
  f.Wizard->SetCaptionImages(&images);
  f.Wizard->SetCaptionOnFirstPage(false);
  f.Show();
  // Pairs of a page and its expected image index: pages 0 and 1 both show image 0, and page 5,
  // beyond the three images, shows image 2.
  const int pageToImage[][2] = {{0, 0}, {1, 0}, {2, 1}, {5, 2}};
  for (const auto& c : pageToImage) {
    f.Wizard->SetCurrentPage(c[0]);
    EXPECT_EQ(f.Wizard->CaptionImageIndex(), c[1]) << c[0];
  }
  f.Wizard->SetCaptionOnLastPage(false);
  // With both caption flags off, the header is hidden only on the first and last pages.
  const bool headerShown[] = {false, true, true, true, true, false};
  for (int i = 0; i < 6; ++i) {
    f.Wizard->SetCurrentPage(i);
    EXPECT_EQ(f.Wizard->Header()->Visible(), headerShown[i]) << i;
  }
  f.Wizard->SetCaptionOnFirstPage(true);
  f.Wizard->SetCurrentPage(0);
  EXPECT_TRUE(f.Wizard->Header()->Visible());
  // Locals are destroyed in reverse order, so images goes before f; clearing the pointer keeps the
  // wizard from holding a destroyed list.
  f.Wizard->SetCaptionImages(nullptr);
}

TEST(Wizard, LabelsKeepTheirFontsAndTheHeaderLayout) {
  TTestDriver driver;
  TWizardForm f(2);
  TFont host;
  host.SetName("Segoe UI");
  host.SetHeight(-12);
  // Assigning the host font to the form and to the caption label leaves the label fonts as they
  // were: Arial bold at -13 for the caption, Arial at -11 for the instructions.
  f.Font().Assign(&host);
  f.Wizard->CaptionLabel()->Font().Assign(&host);
  EXPECT_EQ(f.Wizard->CaptionLabel()->Font().Name(), "Arial");
  EXPECT_EQ(f.Wizard->CaptionLabel()->Font().Style(), fsBold);
  EXPECT_EQ(f.Wizard->CaptionLabel()->Font().Height(), -13);
  EXPECT_EQ(f.Wizard->InstructionLabel()->Font().Name(), "Arial");
  EXPECT_EQ(f.Wizard->InstructionLabel()->Font().Height(), -11);
  // Picture on the right: the text offset shows; on the left it does not.
  f.Show();
  // The picture area is 214 wide and ends at the header's right edge; aligning it left moves it to
  // 0 and hides the text offset panel.
  EXPECT_EQ(f.Wizard->PictureArea()->Width(), 214);
  EXPECT_EQ(f.Wizard->PictureArea()->Left() + 214, f.Wizard->Header()->Width());
  EXPECT_TRUE(f.Wizard->TextOffsetPanel()->Visible());
  f.Wizard->SetCaptionImageAlignment(TAlignment::taLeftJustify);
  EXPECT_EQ(f.Wizard->PictureArea()->Left(), 0);
  EXPECT_FALSE(f.Wizard->TextOffsetPanel()->Visible());
  EXPECT_GT(f.Wizard->KeylineImage()->Picture().Width(), 0);  // our own keyline bitmap
}

TEST(Wizard, PagesWithoutATabAreNotCounted) {
  TTestDriver driver;
  TWizardForm f(4);
  // The sheet with a hidden tab is skipped, so Next goes from sheet 0 to sheet 2 and then to sheet
  // 3, the last counted page, where Next is disabled and Finish is enabled.
  f.Sheets[1]->SetTabVisible(false);
  f.Show();
  f.Wizard->SetCurrentPage(0);
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[2]);
  driver.Click(*f.Wizard->NextButton());
  EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[3]);
  EXPECT_FALSE(f.Wizard->NextButton()->Enabled());
  EXPECT_TRUE(f.Wizard->FinishButton()->Enabled());
}

}  // namespace
