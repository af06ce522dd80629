// Every page of every family with captions longer than the English ones (the fixture's
// DeutschLang.ini): each label, check box and radio button shows its whole text, over no other
// control, inside the page and left of the preview; the columns of a page stay aligned and every
// edit keeps the label of its row. With a language that translates nothing on the pages, every
// control stays where the page's design put it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "CaptionFit.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"
#include "../support/Artifacts.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

constexpr int kPageWidth = 640, kPageHeight = 420, kPreviewLeft = 400;

std::string Text(const TRect& R) {
  std::ostringstream o;
  o << "(" << R.Left << ", " << R.Top << ")-(" << R.Right << ", " << R.Bottom << ")";
  return o.str();
}

bool Overlap(const TRect& A, const TRect& B) {
  TRect r;
  return IntersectRect(r, A, B);
}

bool ShowsCaption(const TControl& C) {
  return (dynamic_cast<const TLabel*>(&C) || dynamic_cast<const ui::TXPCheckControl*>(&C)) && !C.Caption().empty();
}

// A control's bounds in the page's coordinates.
TRect OnPage(const TControl& C, const TControl& Page) {
  TRect r = C.BoundsRect();
  for (const TWinControl* p = C.Parent(); p && p != &Page; p = p->Parent()) OffsetRect(r, p->Left(), p->Top());
  return r;
}

// What a page holds: its named controls by name.
struct TPageSeen {
  std::string Where, Class;
  std::map<std::string, TControl*> Named;  // alive only while the page is walked
  std::map<std::string, std::string> ParentOf;  // the name of the control's parent
  std::map<std::string, TRect> Bounds;
  std::map<std::string, std::string> Caption;
  std::map<std::string, std::string> RowLabel;  // an edit -> the label before it on its row
  std::set<std::string> ListRows;                 // a list and the controls of its rows
};

// The label a message names an edit by: the nearest label before it on its row.
std::string RowLabelOf(const TControl& Edit) {
  const TWinControl* parent = Edit.Parent();
  const TControl* best = nullptr;
  for (int i = 0; parent && i < parent->ControlCount(); ++i) {
    const TControl* l = parent->Controls(i);
    if (!dynamic_cast<const TLabel*>(l) || !l->Visible() || l->Left() >= Edit.Left()) continue;
    const bool sameRow = l->Top() < Edit.Top() + Edit.Height() && Edit.Top() < l->Top() + l->Height();
    if (sameRow && (!best || l->Left() > best->Left())) best = l;
  }
  return best ? best->Name() : "";
}

void Gather(TWinControl& Parent, const TControl& Page, TPageSeen& Seen) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    // Hidden ones too: another state of the page shows them.
    if (!c->Name().empty()) {
      Seen.Named[c->Name()] = c;
      Seen.ParentOf[c->Name()] = Parent.Name();
      Seen.Bounds[c->Name()] = OnPage(*c, Page);
      Seen.Caption[c->Name()] = c->Caption();
      if (dynamic_cast<ui::TCustomXPEdit*>(c) && c->Visible()) Seen.RowLabel[c->Name()] = RowLabelOf(*c);
    }
    if (auto* w = dynamic_cast<TWinControl*>(c)) Gather(*w, Page, Seen);
  }
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    const TControl* list = Parent.Controls(i);
    if (!dynamic_cast<const TdxTreeList*>(list)) continue;
    for (int j = 0; j < Parent.ControlCount(); ++j) {
      const TControl* c = Parent.Controls(j);
      if (c->Top() < list->Top() + list->Height() && list->Top() < c->Top() + c->Height()) Seen.ListRows.insert(c->Name());
    }
  }
}

// Walks the wizard through every page of every family, in the host's current language.
std::vector<TPageSeen> WalkEveryPage(TAllFamiliesWizardHost& Host, const std::string& Pictures,
                                                                          const std::function<void(TFrame&, TPageSeen&, size_t)>& Check) {
  std::vector<TPageSeen> pages;
  if (!Pictures.empty()) fs::create_directories(testsupport::ArtifactPath(Pictures));
  TForm_Patternsmith f(nullptr);
  f.Show();
  Host.Driver->ProcessMessages();
  Host.Driver->Click(*f.XPWizard->NextButton());
  TdxTreeList& families = *f.TreeList_FootprintTypes;
  for (int row = 0; row < families.Count(); ++row) {
    families.SetFocusedNode(families.Items(row));
    const std::string family = families.Items(row)->Strings(0);
    for (int step = 0; step < 20; ++step) {
      Host.Driver->Click(*f.XPWizard->NextButton());
      const int page = f.ActivePageIndex();
      if (page >= f.DestinationPageIndex()) break;
      TFrame* frame = f.FamilyFrame(page);
      if (!frame) continue;
      TPageSeen seen;
      seen.Class = frame->ClassName();
      seen.Where = family + " page " + std::to_string(page) + " (" + seen.Class + ")";
      Gather(*frame, *frame, seen);
      if (!Pictures.empty()) {
        std::string name = family + "_" + std::to_string(page);
        for (char& ch : name)
          if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        TTestDriver::RenderToPNG(f, testsupport::ArtifactPath(Pictures + "/" + name + ".png"));
      }
      if (Check) Check(*frame, seen, pages.size());
      pages.push_back(std::move(seen));
    }
    while (f.ActivePageIndex() > 1) Host.Driver->Click(*f.XPWizard->BackButton());
  }
  f.Hide();
  return pages;
}

// Each label, check box and radio button of the page shows its whole text, over no other
// control of its parent (where the page's design has it over none), inside its parent and the
// page, and left of the preview where it starts left of it.
void CheckCaptions(TFrame& Page, const TPageSeen& Seen, const TPageSeen& Design, std::vector<std::string>& Faults) {
  const bool preview = Seen.Named.count("Panel_Preview") > 0;
  for (const auto& [name, c] : Seen.Named) {
    if (!ShowsCaption(*c)) continue;
    const std::string what = Seen.Where + ": " + name + " \"" + c->Caption() + "\" at " + Text(c->BoundsRect());
    const auto* label = dynamic_cast<const TLabel*>(c);
    const auto* button = dynamic_cast<const ui::TWinXPCustomButtonControl*>(c);
    const std::string text = label && !label->ShowAccelChar ? c->Caption() : ui::DrawnCaption(c->Caption());
    const bool wrapped = label ? label->WordWrap : button->WordWrap();
    const int fit = ui::CaptionFitWidth(*c);
    if (!wrapped) {
      if (fit > c->Width()) Faults.push_back(what + ": its text needs " + std::to_string(fit) + " px");
    } else {
      // Beside a check box's glyph, inside its frame.
      const int glyph = button ? fit - ui::CaptionTextWidth(*c, text) : 0;
      TDC dc(1, 1);
      dc.SelectFont(c->Font().Data());
      TRect r{0, 0, c->Width() - glyph, 0};
      dc.DrawText(text, r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
      if (r.Width() > c->Width() - glyph || r.Height() + (button ? 2 : 0) > c->Height())
        Faults.push_back(what + ": its lines need " + std::to_string(r.Width() + glyph) + " x " +
                         std::to_string(r.Height()) + " px");
    }
    const TWinControl& parent = *c->Parent();
    for (int i = 0; i < parent.ControlCount(); ++i) {
      const TControl* o = parent.Controls(i);
      if (o == c || o->Align() != TAlign::alNone || !Overlap(c->BoundsRect(), o->BoundsRect()))
        continue;
      const auto a = Design.Bounds.find(name), b = Design.Bounds.find(o->Name());
      if (a != Design.Bounds.end() && b != Design.Bounds.end() && Overlap(a->second, b->second)) continue;
      Faults.push_back(what + ": over " + o->Name() + " at " + Text(o->BoundsRect()));
    }
    const TRect own = c->BoundsRect();
    if (&parent != &Page && (own.Left < 0 || own.Top < 0 || own.Right > parent.ClientWidth() ||
                             own.Bottom > parent.ClientHeight()))
      Faults.push_back(what + ": outside " + parent.Name());
    const TRect r = OnPage(*c, Page);
    if (r.Left < 0 || r.Top < 0 || r.Right > kPageWidth || r.Bottom > kPageHeight)
      Faults.push_back(what + ": outside the page");
    if (preview && r.Left < kPreviewLeft && r.Right > kPreviewLeft) Faults.push_back(what + ": over the preview");
  }
}

class TranslatedPages : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string home = (Host.Dir / "home").string();
    fs::create_directories(home + "/Languages");
    for (const char* language : {"Deutsch", "DeutschLang"})
      fs::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/" + language + ".ini",
                    home + "/Languages/" + language + ".ini", fs::copy_options::overwrite_existing);
    ui::InstallClassLibraryHooks();  // another test may have taken them out
  }
  void TearDown() override { TextRunHook = nullptr; }
  void UseLanguage(const std::string& Language) {
    pcbhost::OptionsStore& options = Host.Host->GetOptions();
    options.WriteString("Preferences", "Language", "Language", Language);
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", !Language.empty());
  }
  TAllFamiliesWizardHost Host{"ps-pages"};
};

TEST_F(TranslatedPages, LongCaptionsFitEveryPageOfEveryFamily) {
  // The pages as designed.
  UseLanguage("");
  const std::vector<TPageSeen> design = WalkEveryPage(Host, "", nullptr);
  ASSERT_GT(design.size(), 150u);

  // A language that translates nothing on these pages but a label that fits as it is and the
  // columns of the pin lists (which widen their lists within their rows): nothing moves.
  UseLanguage("Deutsch");
  const std::vector<TPageSeen> german = WalkEveryPage(Host, "", nullptr);
  ASSERT_EQ(german.size(), design.size());
  for (size_t i = 0; i < design.size(); ++i)
    for (const auto& [name, r] : design[i].Bounds) {
      if (design[i].ListRows.count(name)) continue;
      const auto it = german[i].Bounds.find(name);
      ASSERT_NE(it, german[i].Bounds.end()) << design[i].Where << ": " << name;
      // A translated caption takes its own width.
      if (german[i].Caption.at(name) != design[i].Caption.at(name) && it->second.Left == r.Left &&
          it->second.Top == r.Top)
        continue;
      EXPECT_EQ(Text(it->second), Text(r)) << design[i].Where << ": " << name << " moved";
    }

  // The long captions.
  UseLanguage("DeutschLang");
  std::vector<std::string> faults;
  std::vector<TTextRun> cut;
  TextRunHook = [&cut](const TTextRun& Run) {
    if (Run.Inside || Run.ClipBounds.IsEmpty()) return;
    // A pixel over on the right or at the bottom is the raised copy of disabled text.
    const TRect& b = Run.Box;
    const TRect& c = Run.ClipBounds;
    if (b.Left >= c.Left && b.Top >= c.Top && b.Right - 1 <= c.Right && b.Bottom - 1 <= c.Bottom) return;
    // A value longer than its edit: the edit scrolls it, as edits do.
    if (Run.Box.Width() > Run.ClipBounds.Width() && Run.Box.Top >= Run.ClipBounds.Top &&
        Run.Box.Bottom - 1 <= Run.ClipBounds.Bottom)
      return;
    cut.push_back(Run);
  };
  std::set<std::string> translated;  // the page classes with a translated caption
  const std::vector<TPageSeen> fitted =
      WalkEveryPage(Host, "translated_pages", [&](TFrame& Page, TPageSeen& Seen, size_t Index) {
        ASSERT_LT(Index, design.size());
        CheckCaptions(Page, Seen, design[Index], faults);
        for (const TTextRun& r : cut)
          faults.push_back(Seen.Where + ": \"" + Utf16ToUtf8(r.Text) + "\" at " + Text(r.Box) + " cut by its clip " +
                           Text(r.ClipBounds));
        cut.clear();
      });
  TextRunHook = nullptr;
  ASSERT_EQ(fitted.size(), design.size());
  for (size_t i = 0; i < design.size(); ++i) {
    const TPageSeen& was = design[i];
    const TPageSeen& now = fitted[i];
    for (const auto& [name, caption] : was.Caption)
      if (now.Caption.count(name) && now.Caption.at(name) != caption) translated.insert(now.Class);
    // Edits that stood in one column still do, at one width; each keeps the label of its row.
    for (const auto& [a, ra] : was.RowLabel) {
      EXPECT_EQ(now.RowLabel.at(a), ra) << was.Where << ": the label before " << a;
      for (const auto& [b, rb] : was.RowLabel) {
        if (a >= b || now.ParentOf.at(a) != now.ParentOf.at(b)) continue;
        const TRect wa = was.Bounds.at(a), wb = was.Bounds.at(b), na = now.Bounds.at(a), nb = now.Bounds.at(b);
        if (wa.Left == wb.Left) {
          EXPECT_EQ(na.Left, nb.Left) << was.Where << ": " << a << " and " << b;
        }
        if (wa.Right == wb.Right) {
          EXPECT_EQ(na.Right, nb.Right) << was.Where << ": " << a << " and " << b;
        }
      }
    }
  }
  // The language file reaches a page of every kind: the package pages of each group of families,
  // and the pages after them.
  for (const char* page :
       {"TFrame_SOICPackage", "TFrame_PLCCsqPackage2", "TFrame_QFNPackage2", "TFrame_BGAPackage",
        "TFrame_SOT143_343Package", "TFrame_DPAKPackage", "TFrame_Chip2PinSMPackage", "TFrame_HeelSpacing",
        "TFrame_Fillets", "TFrame_PackageCalc", "TFrame_Tolerances", "TFrame_FootprintCalc", "TFrame_Silkscreen",
        "TFrame_MechanicalCalc", "TFrame_CompDetails"})
    EXPECT_TRUE(translated.count(page)) << page << " shows no translated caption";
  for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
