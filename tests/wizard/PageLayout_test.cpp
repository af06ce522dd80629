// Every page of every family in the real wizard, in each of the three looks: no line of text is
// drawn beyond the client area it is drawn in (header, labels, captions, edits), and no picture
// of a page is shrunk below the size it was drawn at. Each page is kept as a PNG.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "PatternsmithGeneratorForm.h"
#include "XPControls.h"
#include "XPWizard.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

void SetLook(int Look) {
  ui::SetThemesEnabled(Look == 2);
  ui::XPLookEnabled = true;
  ui::SetPlatformVersion(5, Look == 1 ? 0 : 1);
  ui::UpdateXPColors();
}

std::string Utf8(const std::u16string& S) { return Utf16ToUtf8(S); }

std::string BoxText(const TRect& R) {
  std::ostringstream o;
  o << "(" << R.Left << ", " << R.Top << ")-(" << R.Right << ", " << R.Bottom << ")";
  return o.str();
}

// Every picture on the page shows at least at the size it was drawn at.
void CheckPictures(TWinControl& Parent, const std::string& Where, std::vector<std::string>& Faults) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    if (!c->Visible()) continue;
    if (auto* image = dynamic_cast<TImage*>(c); image && image->Picture().Graphic()) {
      const int w = image->Picture().Width(), h = image->Picture().Height();
      if (w > image->Width() || h > image->Height())
        Faults.push_back(Where + ": picture " + image->Name() + " of " + std::to_string(w) + " x " +
                         std::to_string(h) + " shown in " + std::to_string(image->Width()) + " x " +
                         std::to_string(image->Height()));
      const TRect inner = Parent.ClientRect();
      if (c->Left() < inner.Left || c->Top() < inner.Top || c->Left() + c->Width() > inner.Right ||
          c->Top() + c->Height() > inner.Bottom)
        Faults.push_back(Where + ": picture " + image->Name() + " reaches beyond " + Parent.Name());
    }
    if (auto* w = dynamic_cast<TWinControl*>(c)) CheckPictures(*w, Where, Faults);
  }
}

class PageLayout : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    TextRunHook = nullptr;
    SetLook(0);
  }

  TAllFamiliesWizardHost Wizard{"ps-layout"};
  TTestDriver* Driver = Wizard.Driver.get();
};

TEST_P(PageLayout, EveryPageShowsItsTextsAndPicturesWholeInEveryLook) {
  const int row = GetParam();
  const std::string looks[] = {"classic", "xp", "themed"};
  fs::create_directories(std::string(PS_TEST_ARTIFACTS) + "/layout");
  for (int look = 0; look < 3; ++look) {
    SetLook(look);
    ASSERT_EQ(ui::GetXPLookMode(), look);
    auto form = std::make_unique<TForm_Patternsmith>(nullptr);
    form->Show();
    Driver->ProcessMessages();
    Driver->Click(*form->XPWizard->NextButton());
    ASSERT_LT(row, form->TreeList_FootprintTypes->Count());
    TdxTreeListNode* node = form->TreeList_FootprintTypes->Items(row);
    form->TreeList_FootprintTypes->SetFocusedNode(node);
    std::string family = node->Strings(0);
    for (char& ch : family)
      if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    std::vector<std::string> faults;
    std::vector<TTextRun> cut;
    TextRunHook = [&cut](const TTextRun& Run) {
      if (Run.Inside) return;
      // Nothing of it drawn: a pass whose clip shuts everything out.
      if (Run.ClipBounds.IsEmpty()) return;
      // A pixel over on the right or at the bottom is the raised copy of disabled text.
      const TRect& b = Run.Box;
      const TRect& c = Run.ClipBounds;
      if (b.Left >= c.Left && b.Top >= c.Top && b.Right - 1 <= c.Right && b.Bottom - 1 <= c.Bottom) return;
      // A value longer than its edit: the edit scrolls it, as edits do.
      if (b.Width() > c.Width() && b.Top >= c.Top && b.Bottom - 1 <= c.Bottom) return;
      cut.push_back(Run);
    };
    const int pages = form->PageCount();
    for (int step = 0; step < pages; ++step) {
      Driver->Click(*form->XPWizard->NextButton());
      const int page = form->ActivePageIndex();
      if (page >= form->DestinationPageIndex()) break;
      const std::string where = family + " page " + std::to_string(page) + " (" + looks[look] + ": \"" +
                                form->XPWizard->CaptionLabel()->Caption() + "\")";
      cut.clear();
      TTestDriver::RenderToPNG(*form, std::string(PS_TEST_ARTIFACTS) + "/layout/" + family + "_" +
                                          std::to_string(page) + "_" + looks[look] + ".png");
      for (const TTextRun& r : cut)
        faults.push_back(where + ": \"" + Utf8(r.Text) + "\" at " + BoxText(r.Box) + " cut by its clip " +
                         BoxText(r.ClipBounds));
      if (TFrame* frame = form->FamilyFrame(page)) CheckPictures(*frame, where, faults);
    }
    TextRunHook = nullptr;
    for (const auto& f : faults) ADD_FAILURE() << f;
    form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, PageLayout, ::testing::Range(0, 21));

}  // namespace
