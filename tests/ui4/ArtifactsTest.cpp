// PNG renders of the page control and the wizard in the three looks, kept as artifacts; each
// render is also checked for the few pixels that show the drawing went where it should.
#include <gtest/gtest.h>

#include "Ui4Support.h"

using namespace vcl;
using namespace ui;

namespace {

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
    Top = make({8, 8, 308, 180}, 3, "&Package");
    Bottom = make({320, 8, 620, 180}, 3, "Body");
    Bottom->SetTabPosition(TXPTabPosition::xtpBottom);
    Overflow = make({8, 196, 308, 370}, 10, "Overflow");
    WithImages = make({320, 196, 620, 370}, 3, "Image");
    WithImages->SetImages(&Images);
    for (int i = 0; i < 3; ++i) WithImages->GetPage(i)->SetImageIndex(i);
  }
  ~TPagesForm() override {
    WithImages->SetImages(nullptr);
  }
};

TEST(Artifacts, PageControlInThreeLooks) {
  uitest::LookGuard guard;
  for (int look = 0; look < 3; ++look) {
    uitest::SetLook(look);
    TTestDriver driver;
    TPagesForm f;
    // The hot tab: the pointer over the first tab of the top control.
    TRect r = f.Top->GetTabRect(0);
    driver.MoveTo(*f.Top, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(f.Top->HotTab(), 0);
    EXPECT_TRUE(f.Overflow->UpDown()->Visible());
    TTestDriver::RenderToPNG(f, uitest::ArtifactPath("pagecontrol_look" + std::to_string(look) + ".png"));
    auto img = f.Render();
    const TPoint o = f.ClientOffset();
    // The current tab joins the page: its fill colour on the strip's page-side edge.
    TRect cur = f.Top->GetTabRect(1);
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
    const char* captions[] = {"Package", "Dimensions", "Finish"};
    for (int i = 0; i < 3; ++i) {
      auto* s = new TXPTabSheet(this);
      s->SetCaption(captions[i]);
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
    Wizard->PageCaptions().SetText("Choose the package\nEnter the dimensions\nFinish");
    Wizard->PageInstructions().SetText(
        "Pick the package family of the footprint.\nEnter the package dimensions from the data sheet.\n"
        "Check the name and build the footprint.");
    EndFormLoading();
  }
  ~TThreePageWizard() override { Wizard->SetCaptionImages(nullptr); }
};

TEST(Artifacts, WizardInThreeLooks) {
  uitest::LookGuard guard;
  for (int look = 0; look < 3; ++look) {
    uitest::SetLook(look);
    TTestDriver driver;
    TThreePageWizard f;
    f.Show();
    for (int page = 0; page < 3; ++page) {
      f.Wizard->SetCurrentPage(page);
      TTestDriver::RenderToPNG(f, uitest::ArtifactPath("wizard_look" + std::to_string(look) + "_page" +
                                                       std::to_string(page) + ".png"));
    }
    auto img = f.Render();
    const TPoint o = f.ClientOffset();
    // The caption picture of the last page (blue in our strip) in the header's picture area.
    TXPExtPanel* pic = f.Wizard->PictureArea();
    const TPoint c = pic->ClientToParent({32, 32}, &f);
    EXPECT_EQ(img->GetPixel(o.X + c.X, o.Y + c.Y), ColorToRGB(clBlue));
  }
}

}  // namespace
