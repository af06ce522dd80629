// The component tolerance page of every family that has one: the preview follows the values the
// page shows, also when checking "Use calculated component tolerances" again reloads them.
#include "BQFPPages.h"
#include "CQFPPages.h"
#include "Chip2PinSMPages.h"
#include "DPAKPages.h"
#include "FootprintGenerator_BQFP.h"
#include "FootprintGenerator_CQFP.h"
#include "FootprintGenerator_Chip2PinSM.h"
#include "FootprintGenerator_DPAK.h"
#include "FootprintGenerator_LeadlessCC.h"
#include "FootprintGenerator_PLCCsq.h"
#include "FootprintGenerator_QFN.h"
#include "FootprintGenerator_QFN2ROW.h"
#include "FootprintGenerator_QFP.h"
#include "FootprintGenerator_SOIC.h"
#include "FootprintGenerator_SOT23.h"
#include "LeadlessCCPages.h"
#include "PLCCsqPages.h"
#include "PageTestSupport.h"
#include "QFN2ROWPages.h"
#include "QFNPages.h"
#include "QFPPages.h"
#include "SOICPages.h"
#include "SOT23Pages.h"

using namespace pagetest;

namespace {

// Runs the base setup first and then the page registration of all eleven families that the table
// in the test walks.
class TolerancePreview : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    RegisterSOICPages();
    RegisterQFPPages();
    RegisterBQFPPages();
    RegisterCQFPPages();
    RegisterPLCCsqPages();
    RegisterQFNPages();
    RegisterQFN2ROWPages();
    RegisterLeadlessCCPages();
    RegisterSOT23Pages();
    RegisterDPAKPages();
    RegisterChip2PinSMPages();
  }
  // The preview's pixels as it shows now.
  std::vector<uint8_t> PreviewPixels() {
    // Paints into a fresh context of the preview's size, filled with one fixed value, so pixels
    // the preview leaves untouched match in every capture. The PNG bytes then let two states be
    // compared by plain equality.
    vcl::TDC dc(Preview->Width(), Preview->Height(), 0xFFFFFFFFu);
    Preview->PaintTo(&dc, 0, 0);
    return dc.EncodePNG();
  }
};

TEST_F(TolerancePreview, CheckingCalculatedTolerancesAgainShowsTheReloadedValuesAtOnce) {
  // Name labels the trace and the picture, and Class and Prefix go to Make; DPAK's prefix "TO"
  // differs from its name.
  const struct {
    const char* Name;
    TFootprintGeneratorClass Class;
    const char* Prefix;
  } families[] = {{"SOIC", CreateGenerator_SOIC, "SOIC"},
                  {"QFP", CreateGenerator_QFP, "QFP"},
                  {"BQFP", CreateGenerator_BQFP, "BQFP"},
                  {"CQFP", CreateGenerator_CQFP, "CQFP"},
                  {"PLCC", CreateGenerator_PLCCsq, "PLCC"},
                  {"QFN", CreateGenerator_QFN, "QFN"},
                  {"QFN-2ROW", CreateGenerator_QFN2ROW, "QFN-2ROW"},
                  {"LCC", CreateGenerator_LeadlessCC, "LCC"},
                  {"SOT23", CreateGenerator_SOT23, "SOT23"},
                  {"DPAK", CreateGenerator_DPAK, "TO"},
                  {"CHIP", CreateGenerator_Chip2PinSM, "Chip2PinSM"}};
  for (const auto& f : families) {
    SCOPED_TRACE(f.Name);
    // Drops what the previous family left behind before Make builds the next generator and its
    // pages.
    Shown = nullptr;
    Generator.reset();
    Make(f.Class, f.Prefix);
    int index = -1;
    // Stops at the first page that holds the checkbox, because the loop condition fails once index
    // is set.
    for (int i = 0; i < Generator->GetPageCount() && index < 0; ++i)
      if (Page(i).Control("checkbox_CompTolerance")) index = i;
    ASSERT_GE(index, 0) << "no component tolerance page";
    TPackagePage& p = Enter(index);
    p.ShowPreview();  // as the wizard does on entering the page
    auto* box = Box(p, "checkbox_CompTolerance");
    ASSERT_TRUE(box->Checked());
    // The reference picture, taken while the calculated tolerances are in use.
    const auto calculated = PreviewPixels();
    Driver.Click(*box);
    ASSERT_FALSE(box->Checked());
    // The first tolerance, typed well away from the calculated one.
    ui::TCustomXPEdit* first = nullptr;
    // Tries these names in order and keeps the first that is an edit; only if none exists does it
    // fall back to the page's first enabled TXPEdit.
    for (const char* n : {"ecCE", "ecWidthTolerance", "ecCL", "ecCW", "ecCH"})
      if (!first) first = dynamic_cast<ui::TCustomXPEdit*>(p.Control(n));
    if (!first)
      for (int k = 0; k < p.ComponentCount() && !first; ++k)
        if (auto* e = dynamic_cast<ui::TXPEdit*>(p.Components(k)); e && e->Enabled()) first = e;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Enabled()) << first->Name();
    const std::string shown = first->GetText();
    TypeAndTab(first, "1.5");
    // If "1.5" matched the shown text, the pictures below could not tell typed from reloaded
    // values.
    ASSERT_NE(first->GetText(), shown);
    const auto typed = PreviewPixels();
    EXPECT_NE(typed, calculated) << "the typed tolerance does not show";
    Driver.Click(*box);
    ASSERT_TRUE(box->Checked());
    EXPECT_EQ(first->GetText(), shown);
    const auto reloaded = PreviewPixels();
    EXPECT_NE(reloaded, typed) << "the preview still shows the typed tolerance";
    // The reloaded preview must match the calculated one pixel for pixel, not merely differ from
    // the typed one.
    EXPECT_EQ(reloaded, calculated);
    Png(std::string(f.Name) + "_tolerances_reloaded");
  }
}

}  // namespace
