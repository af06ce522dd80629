// PNG renders of the page control and the wizard in each look mode (classic, skins, and skins
// where a theme would be), kept as artifacts; each render is also checked for the few pixels that
// show the drawing went where it should.
#include <gtest/gtest.h>

#include "Rt_forms.h"
#include "Ui4Support.h"
#include "XPProgress.h"
#include "XPSplitButton.h"
#include "XPThemeForm.h"
#include "vcl/Menus.h"

using namespace vcl;
using namespace ui;

namespace {

// Builds one bitmap n*side wide. Cell i is filled with colour i mod 4 and inset 2 pixels on each
// side, so with three cells the last one is blue, which the wizard test looks for.
void AddColourStrip(TImageList& List, int n, int side) {
  TBitmap b(n * side, side);
  const TColor colours[] = {clRed, clGreen, clBlue, clFuchsia};
  for (int i = 0; i < n; ++i) {
    b.Canvas().Brush().SetColor(colours[i % 4]);
    b.Canvas().FillRect({i * side + 2, 2, i * side + side - 2, side - 2});
  }
  List.Add(b, nullptr);
}

class TPagesForm : public TForm {
 public:
  TXPPageControl *Top, *Bottom, *Overflow, *WithImages;
  TImageList Images{nullptr, 16, 16};
  TPagesForm() : TForm(nullptr) {
    SetBounds(0, 0, 640, 420);
    SetCaption("Page control");
    AddColourStrip(Images, 3, 16);
    // Each control gets n sheets captioned prefix plus a number, and tab 1 is made current; the
    // pixel check reads that tab.
    auto make = [&](TRect r, int n, const char* prefix) {
      auto* pc = new TXPPageControl(this);
      pc->SetParent(this);
      pc->SetBoundsRect(r);
      for (int i = 0; i < n; ++i) {
        auto* s = new TXPTabSheet(this);
        s->SetCaption(std::string(prefix) + " " + std::to_string(i + 1));
        s->SetPageControl(pc);
      }
      pc->SetTabIndex(1);
      return pc;
    };
    Show();
    // The ampersand marks an accelerator in the caption.
    Top = make({8, 8, 308, 180}, 3, "&Package");
    Bottom = make({320, 8, 620, 180}, 3, "Body");
    Bottom->SetTabPosition(TXPTabPosition::xtpBottom);
    // Ten tabs in 300 pixels overflow the strip, which brings up the up-down checked below.
    Overflow = make({8, 196, 308, 370}, 10, "Overflow");
    WithImages = make({320, 196, 620, 370}, 3, "Image");
    WithImages->SetImages(&Images);
    // Sheet i shows image i of the strip.
    for (int i = 0; i < 3; ++i) WithImages->GetPage(i)->SetImageIndex(i);
  }
  // Images is destroyed when this body ends, before the TForm base is torn down, so the page
  // control is detached from it first.
  ~TPagesForm() override {
    WithImages->SetImages(nullptr);
  }
};

TEST(Artifacts, PageControlInEachLookMode) {
  uitest::LookGuard guard;
  // Looks 0 to 2 are classic, skins, and skins in place of a theme; each pass builds a new driver
  // and form.
  for (int look = 0; look < 3; ++look) {
    uitest::SetLook(look);
    TTestDriver driver;
    TPagesForm f;
    // The hot tab: the pointer over the first tab of the top control.
    TRect r = f.Top->GetTabRect(0);
    // The pointer is moved to the centre of tab 0 in the control's client coordinates.
    driver.MoveTo(*f.Top, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(f.Top->HotTab(), 0);
    EXPECT_TRUE(f.Overflow->UpDown()->Visible());
    TTestDriver::RenderToPNG(f, uitest::ArtifactPath("pagecontrol_" + uitest::LookName(look) + ".png"));
    auto img = f.Render();
    // Render includes the form frame, so client coordinates are shifted by ClientOffset.
    const TPoint o = f.ClientOffset();
    // The current tab joins the page: its fill colour on the strip's page-side edge.
    TRect cur = f.Top->GetTabRect(1);
    // 8 is the Top control's left and top within the form; cur.Bottom is the tab strip's edge on
    // the page side.
    EXPECT_EQ(img->GetPixel(o.X + 8 + (cur.Left + cur.Right) / 2, o.Y + 8 + cur.Bottom),
              ColorToRGB(f.Top->Colors().ActiveTabColor()));
  }
}

class TThreePageWizard : public TForm {
 public:
  TXPWizard* Wizard;
  TXPPageControl* Pages;
  TImageList Images{nullptr, 64, 64};
  TThreePageWizard() : TForm(nullptr) {
    BeginFormLoading();
    SetBounds(0, 0, 620, 440);
    SetCaption("Footprint Wizard");
    AddColourStrip(Images, 3, 64);
    Pages = new TXPPageControl(this);
    Pages->SetParent(this);
    // One caption per page; the same texts build the labels.
    const char* captions[] = {"Package", "Dimensions", "Finish"};
    for (int i = 0; i < 3; ++i) {
      auto* s = new TXPTabSheet(this);
      s->SetCaption(captions[i]);
      // Sheets join through SetParent here, not SetPageControl.
      s->SetParent(Pages);
      auto* l = new TLabel(this);
      l->SetParent(s);
      l->SetBounds(20, 20, 300, 20);
      l->SetCaption(std::string("Contents of the ") + captions[i] + " page");
    }
    Wizard = new TXPWizard(this);
    Wizard->SetParent(this);
    Wizard->SetAlign(TAlign::alClient);
    Wizard->SetPageControl(Pages);
    Wizard->SetCaptionImages(&Images);
    // One line per page, in page order.
    Wizard->PageCaptions().SetText("Choose the package\nEnter the dimensions\nFinish");
    Wizard->PageInstructions().SetText(
        "Pick the package family of the footprint.\nEnter the package dimensions from the data sheet.\n"
        "Check the name and build the footprint.");
    EndFormLoading();
  }
  // Same teardown order as the pages form: the member list is destroyed before the base, so the
  // wizard is detached first.
  ~TThreePageWizard() override { Wizard->SetCaptionImages(nullptr); }
};

TEST(Artifacts, WizardInEachLookMode) {
  uitest::LookGuard guard;
  for (int look = 0; look < 3; ++look) {
    uitest::SetLook(look);
    TTestDriver driver;
    TThreePageWizard f;
    f.Show();
    for (int page = 0; page < 3; ++page) {
      f.Wizard->SetCurrentPage(page);
      TTestDriver::RenderToPNG(f, uitest::ArtifactPath("wizard_" + uitest::LookName(look) + "_page" +
                                                       std::to_string(page) + ".png"));
    }
    // Rendered after the loop, so page 2 is current and its caption image is index 2, the blue
    // cell.
    auto img = f.Render();
    const TPoint o = f.ClientOffset();
    // The caption picture of the last page (blue in our strip) in the header's picture area.
    TXPExtPanel* pic = f.Wizard->PictureArea();
    // {32, 32} is the centre of the 64-pixel picture, mapped into the form's client coordinates.
    const TPoint c = pic->ClientToParent({32, 32}, &f);
    EXPECT_EQ(img->GetPixel(o.X + c.X, o.Y + c.Y), ColorToRGB(clBlue));
  }
}

TEST(Artifacts, ProgressBarsAndSplitButtonsInEachLookMode) {
  uitest::LookGuard guard;
  for (int look = 0; look < 3; ++look) {
    uitest::SetLook(look);
    TTestDriver driver;
    TForm f(nullptr);
    f.SetBounds(0, 0, 600, 300);
    f.SetCaption("Progress and split buttons");
    struct Bar { TRect R; bool Vertical, Smooth; int Pos; };
    // Three horizontal bars at 50, 70 and 100 percent, and two vertical bars 17 pixels wide.
    const Bar bars[] = {{{10, 10, 538, 26}, false, false, 50}, {{10, 36, 538, 52}, false, true, 70},
                        {{10, 62, 538, 78}, false, false, 100}, {{550, 10, 567, 200}, true, false, 40},
                        {{572, 10, 589, 200}, true, true, 65}};
    for (const auto& b : bars) {
      auto* p = new TXPProgressBar(&f);
      p->SetParent(&f);
      p->SetBoundsRect(b.R);
      if (b.Vertical) p->SetOrientation(TProgressBarOrientation::pbVertical);
      // The bounds are set again after SetOrientation, so the bar ends up with the listed rect
      // whatever the orientation change does to its size.
      p->SetBoundsRect(b.R);
      p->SetSmooth(b.Smooth);
      p->SetPosition(b.Pos);
    }
    TPopupMenu menu(&f);
    auto* item = new TMenuItem(&menu);
    item->Caption = "All files";
    menu.Items().Add(item);
    auto* windows = new TXPSplitButton(&f);
    windows->SetParent(&f);
    windows->SetBounds(10, 100, 109, 24);
    windows->SetCaption("&Generate");
    windows->SetDropDownMenu(&menu);
    auto* office = new TXPSplitButton(&f);
    office->SetParent(&f);
    office->SetBounds(130, 100, 109, 24);
    office->SetCaption("&Report");
    office->SetStyle(TXPButtonStyle::xpbsOffice);
    // This button has no drop-down menu.
    auto* pressed = new TXPSplitButton(&f);
    pressed->SetParent(&f);
    pressed->SetBounds(250, 100, 109, 24);
    pressed->SetCaption("Arrow down");
    f.Show();
    // Width - 8 lands on the arrow part.
    driver.Click(*pressed, {pressed->Width() - 8, 12});  // no popup: the arrow stays pressed
    driver.ProcessMessages();
    EXPECT_TRUE(pressed->DroppedDown());
    TTestDriver::RenderToPNG(f, uitest::ArtifactPath("progress_split_" + uitest::LookName(look) + ".png"));
    auto img = f.Render();
    const TPoint o = f.ClientOffset();
    // The drop-down arrow: black in every look, its widest row two above the middle.
    const TRect a = windows->ArrowRect();
    // 10 and 100 are the first button's position on the form; 0 is black.
    EXPECT_EQ(img->GetPixel(o.X + 10 + a.Left + 5, o.Y + 100 + a.Height() / 2 - 2), 0u);
  }
}

TEST(Artifacts, ThemedDialogActiveInactiveHotAndPressed) {
  uitest::LookGuard guard;
  // The host start-up settings and look 1 make TServerDialog carry a theme frame.
  ApplyHostStartUpSettings();
  uitest::SetLook(1);
  TTestDriver driver;
  TServerDialog d(nullptr);
  d.BeginFormLoading();
  d.SetCaption("Batch Generator");
  d.SetClientSize(360, 180);
  auto* l = new TLabel(&d);
  l->SetParent(&d);
  l->SetBounds(16, 16, 300, 20);
  l->SetCaption("A themed dialog of the skinned look.");
  d.EndFormLoading();
  // Only the position changes, so the screen coordinates of the close button are known.
  d.SetBounds(100, 100, d.Width(), d.Height());
  d.Show();
  TThemeForm& t = *d.ThemeForm();
  TTestDriver::RenderToPNG(d, uitest::ArtifactPath("themed_dialog_active.png"));
  const TRect close = t.ButtonRect(tbClose);
  // ButtonRect is relative to the dialog window, so its centre is turned into screen coordinates
  // with Left and Top.
  const TPoint c{d.Left() + (close.Left + close.Right) / 2, d.Top() + (close.Top + close.Bottom) / 2};
  driver.MoveTo(c);
  EXPECT_EQ(t.ButtonState(tbClose), tsHot);
  TTestDriver::RenderToPNG(d, uitest::ArtifactPath("themed_dialog_hot_close.png"));
  driver.Press();
  EXPECT_EQ(t.ButtonState(tbClose), tsPressed);
  TTestDriver::RenderToPNG(d, uitest::ArtifactPath("themed_dialog_pressed_close.png"));
  // The button is released off the close button, so the press does not finish as a click on it.
  driver.MoveTo({c.X - 150, c.Y + 60});
  driver.Release();
  TForm other(nullptr);
  other.SetBounds(600, 600, 200, 100);
  // Showing another form takes activation away, so the last render shows the inactive frame.
  other.Show();
  EXPECT_FALSE(d.Active());
  TTestDriver::RenderToPNG(d, uitest::ArtifactPath("themed_dialog_inactive.png"));
  TTestDriver::RenderScreenToPNG(uitest::ArtifactPath("themed_dialog_screen.png"));
}

}  // namespace
