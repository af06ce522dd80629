// Every page of every family in the real wizard, in each look mode (classic, skins, and skins
// where a theme would be): no line of text is drawn beyond the client area it is drawn in
// (header, labels, captions, edits), every picture of a page is shown at the size it was drawn
// at, and every length the page's captions ask for (the letters in brackets, the letters an edit
// is labelled with) is one its pictures carry by the picture table. Each page is kept as a PNG.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AllFamiliesWizard.h"
#include "FootprintUtilities.h"
#include "PatternsmithGeneratorForm.h"
#include "XPControls.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptAccess.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

// Look mode 0 (classic), 1 (skins) or 2: the theme services report visual styles, and the
// controls, with no theme engine to draw through, draw their skins where themed elements would be.
void SetLook(int Look) {
  ui::SetSkinsInPlaceOfTheme(Look == 2);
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

// The picture table: resource name -> the letters the picture carries.
std::map<std::string, std::set<std::string>> ReadPictureTable() {
  std::map<std::string, std::set<std::string>> table;
  std::ifstream in(PS_PICTURE_LABELS);
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream name(line.substr(0, colon)), letters(line.substr(colon + 1));
    std::string n, l;
    name >> n;
    while (letters >> l) table[n].insert(l);
  }
  return table;
}

// The lengths a caption asks for: "Lead Width Range (B)" B, "Toe Fillet (JT Min)" JT, "X1",
// "SE Minimum" SE. Counts and the information lines ("The footprint has ... pitch (P)") ask for none.
std::set<std::string> CaptionLetters(std::string Caption) {
  static const std::regex bracket(R"(\(([A-Za-z][A-Za-z0-9]{0,2})\))"), fillet(R"(\((J[THS])\d? ?Min\))"),
      alone(R"(^([A-Z][A-Z0-9]{0,2})$)"), range(R"(^([A-Z][A-Z0-9]?) (Minimum|Maximum)$)");
  while (!Caption.empty() && Caption.back() == ' ') Caption.pop_back();
  std::string lower = Caption;
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  std::set<std::string> out;
  if (lower.find("number of") != std::string::npos || lower.rfind("the footprint has", 0) == 0 ||
      lower.rfind("this package has", 0) == 0)
    return out;
  std::smatch m;
  if (std::regex_search(Caption, m, fillet)) out.insert(m[1]);
  for (auto it = std::sregex_iterator(Caption.begin(), Caption.end(), bracket); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  if (std::regex_match(Caption, m, alone) || std::regex_match(Caption, m, range)) out.insert(m[1]);
  return out;
}

// The resource an image shows, found among the table's pictures by its pixels.
std::string PictureName(TImage& Image, const std::map<std::string, std::unique_ptr<TBitmap>>& Pictures) {
  auto* shown = dynamic_cast<TBitmap*>(Image.Picture().Graphic());
  if (!shown) return "";
  for (const auto& [name, b] : Pictures) {
    if (b->Width() != shown->Width() || b->Height() != shown->Height()) continue;
    bool same = true;
    for (int y = 0; y < b->Height() && same; ++y)
      for (int x = 0; x < b->Width() && same; ++x) same = (b->ScanLine(y)[x] & 0xFFFFFF) == (shown->ScanLine(y)[x] & 0xFFFFFF);
    if (same) return name;
  }
  return "";
}

struct TPageSeen {
  std::set<std::string> Asked;     // the letters of the page's captions
  std::set<std::string> Pictured;  // the letters of its pictures, by the table
  int Pictures = 0;
};

// Every picture on the page is shown exactly as drawn, whole inside its box; the page's captions
// and pictures are gathered into Seen.
void CheckPictures(TWinControl& Parent, const std::string& Where, std::vector<std::string>& Faults,
                   const std::map<std::string, std::unique_ptr<TBitmap>>& Pictures,
                   const std::map<std::string, std::set<std::string>>& Table, TPageSeen& Seen) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    if (!c->Visible()) continue;
    if (auto* image = dynamic_cast<TImage*>(c); image && image->Picture().Graphic()) {
      const int w = image->Picture().Width(), h = image->Picture().Height();
      const TRect shown = image->DestRect();
      if (shown.Width() != w || shown.Height() != h || w > image->Width() || h > image->Height())
        Faults.push_back(Where + ": picture " + image->Name() + " of " + std::to_string(w) + " x " +
                         std::to_string(h) + " shown as " + std::to_string(shown.Width()) + " x " +
                         std::to_string(shown.Height()) + " in " + std::to_string(image->Width()) + " x " +
                         std::to_string(image->Height()));
      const TRect inner = Parent.ClientRect();
      if (c->Left() < inner.Left || c->Top() < inner.Top || c->Left() + c->Width() > inner.Right ||
          c->Top() + c->Height() > inner.Bottom)
        Faults.push_back(Where + ": picture " + image->Name() + " reaches beyond " + Parent.Name());
      ++Seen.Pictures;
      const std::string name = PictureName(*image, Pictures);
      if (name.empty())
        Faults.push_back(Where + ": picture " + image->Name() + " is none of the picture table's");
      else
        Seen.Pictured.insert(Table.at(name).begin(), Table.at(name).end());
      continue;
    }
    if (!dynamic_cast<ui::TCustomXPEdit*>(c))
      for (const auto& l : CaptionLetters(c->Caption())) Seen.Asked.insert(l);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CheckPictures(*w, Where, Faults, Pictures, Table, Seen);
  }
}

// The table's pictures as the module holds them.
struct TPictureSet {
  std::map<std::string, std::set<std::string>> Table = ReadPictureTable();
  std::map<std::string, std::unique_ptr<TBitmap>> Pictures;
  TPictureSet() {
    for (const auto& [name, letters] : Table)
      if (TBitmap* b = LoadBitmapResource(name)) Pictures[name].reset(b);
  }
  // The page's pictures as drawn; with Letters, every length its captions ask for on a picture.
  void Check(TFrame* Frame, const std::string& Where, bool Letters, std::vector<std::string>& Faults) const {
    if (!Frame) return;
    TPageSeen seen;
    CheckPictures(*Frame, Where, Faults, Pictures, Table, seen);
    if (Letters && seen.Pictures > 0)
      for (const auto& l : seen.Asked)
        if (!seen.Pictured.count(l)) Faults.push_back(Where + ": asks for " + l + ", which no picture of the page shows");
  }
};

TControl* FindNamed(TWinControl& Parent, const std::string& Name) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    if (c->Name() == Name) return c;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TControl* found = FindNamed(*w, Name)) return found;
  }
  return nullptr;
}

TEST(PictureLetters, CaptionsAskForTheLengthsTheyName) {
  const struct {
    const char* Caption;
    std::set<std::string> Letters;
  } cases[] = {
      {"Lead Width Range (B)", {"B"}},
      {"Minimum Standoff Height (A1)", {"A1"}},
      {"Pitch (e) ", {"e"}},
      {"Thick Lead Width Range (b2)", {"b2"}},
      {"Heel Fillet (JH1Min)", {"JH"}},
      {"Side Fillet (JS2 Min)", {"JS"}},
      {"R2 ", {"R2"}},
      {"X1", {"X1"}},
      {"SE Maximum", {"SE"}},
      {"Number of pins (E)", {}},
      {"Total number of pins (N)", {}},
      {"The footprint has 128 leads and a pitch (P) of 0.50mm", {}},
      {"Use Maximum Material Condition (MMC)", {"MMC"}},
      {"Pin 1", {}},
      {"Width", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptionLetters(c.Caption), c.Letters) << c.Caption;
}

// The real wizard in an in-process host.
class WizardPages : public ::testing::Test {
 protected:
  void TearDown() override {
    TextRunHook = nullptr;
    SetLook(0);
  }

  TAllFamiliesWizardHost Wizard{"ps-layout"};
  TTestDriver* Driver = Wizard.Driver.get();
};

class PageLayout : public WizardPages, public ::testing::WithParamInterface<int> {};

TEST_P(PageLayout, EveryPageShowsItsTextsAndPicturesWholeInEveryLookMode) {
  const int row = GetParam();
  const std::string looks[] = {"classic", "skins", "skins_in_place_of_theme"};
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
    // The family's own picture beside the list: drawn at the size it is shown.
    TImage& picture = *form->Image_PackageType;
    if (picture.DestRect().Width() != picture.Picture().Width() ||
        picture.DestRect().Height() != picture.Picture().Height())
      faults.push_back(family + ": family picture of " + std::to_string(picture.Picture().Width()) + " x " +
                       std::to_string(picture.Picture().Height()) + " shown as " +
                       std::to_string(picture.DestRect().Width()) + " x " + std::to_string(picture.DestRect().Height()));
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
    const TPictureSet pictures;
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
      pictures.Check(form->FamilyFrame(page), where, look == 0, faults);
    }
    TextRunHook = nullptr;
    for (const auto& f : faults) ADD_FAILURE() << f;
    form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, PageLayout, ::testing::Range(0, 21));

// The pictures a page shows only in another state of the package (thermal pad, power bars, pin-1
// place, lead count, large leads): set on the page that holds the switch, then every page after.
struct TPictureState {
  const char* Family;   // the family list's first column
  const char* Control;  // clicked, or with Item chosen
  const char* Item;
  // Values the state needs on its page before the page is taken (edit, text).
  std::vector<std::pair<const char*, const char*>> Typed = {};
};

void PrintTo(const TPictureState& State, std::ostream* Out) {
  *Out << State.Family << " " << State.Control << (*State.Item ? " " : "") << State.Item;
}

class PageLayoutStates : public WizardPages, public ::testing::WithParamInterface<TPictureState> {};

TEST_P(PageLayoutStates, PicturesOfTheOtherStateShowTheirLengthsAsDrawn) {
  const TPictureState state = GetParam();
  SetLook(0);
  fs::create_directories(std::string(PS_TEST_ARTIFACTS) + "/layout");
  auto form = std::make_unique<TForm_Patternsmith>(nullptr);
  form->Show();
  Driver->ProcessMessages();
  Driver->Click(*form->XPWizard->NextButton());
  TdxTreeListNode* node = nullptr;
  for (int i = 0; i < form->TreeList_FootprintTypes->Count(); ++i)
    if (form->TreeList_FootprintTypes->Items(i)->Strings(0) == state.Family) node = form->TreeList_FootprintTypes->Items(i);
  ASSERT_NE(node, nullptr) << state.Family;
  form->TreeList_FootprintTypes->SetFocusedNode(node);
  const TPictureSet pictures;
  std::vector<std::string> faults;
  bool switched = false;
  for (int step = 0; step < form->PageCount(); ++step) {
    Driver->Click(*form->XPWizard->NextButton());
    const int page = form->ActivePageIndex();
    if (page >= form->DestinationPageIndex()) break;
    TFrame* frame = form->FamilyFrame(page);
    if (!switched && frame)
      if (TControl* c = FindNamed(*frame, state.Control); c && c->Visible()) {
        if (!*state.Item) {
          Driver->Click(*c);
        } else {
          std::string error;
          bool chosen = false;
          for (const auto& access : ScriptAccessors())
            if (access.Select && access.Select(*c, state.Item, error) == TScriptAnswer::saDone) chosen = true;
          ASSERT_TRUE(chosen) << state.Control << ": " << error;
        }
        for (const auto& [edit, text] : state.Typed) {
          auto* e = dynamic_cast<ui::TCustomXPEdit*>(FindNamed(*frame, edit));
          ASSERT_NE(e, nullptr) << edit;
          e->SetText(text);
        }
        Driver->ProcessMessages();
        switched = true;
      }
    if (!switched) continue;
    std::string name = std::string(state.Family) + "_" + state.Control + "_" + std::to_string(page);
    for (char& ch : name)
      if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    TTestDriver::RenderToPNG(*form, std::string(PS_TEST_ARTIFACTS) + "/layout/" + name + ".png");
    pictures.Check(frame, std::string(state.Family) + " page " + std::to_string(page) + " (\"" +
                              form->XPWizard->CaptionLabel()->Caption() + "\")",
                   true, faults);
  }
  EXPECT_TRUE(switched) << state.Control;
  for (const auto& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(States, PageLayoutStates,
                         ::testing::Values(TPictureState{"SOIC", "checkbox_ThermalPad", ""},
                                           TPictureState{"PQFP", "checkbox_ThermalPad", ""},
                                           TPictureState{"QFN",
                                                         "checkbox_PowerBars",
                                                         "",
                                                         {{"ecL2", "0.3"},
                                                          {"ecB2", "1"},
                                                          {"ecB3", "1"},
                                                          {"ecB4", "1"},
                                                          {"ecB5", "1"}}},
                                           TPictureState{"QFN-2ROW", "checkbox_ThermalPad", ""},
                                           TPictureState{"LCC", "RadioButton_SideOfD", ""},
                                           TPictureState{"LCC", "RadioButton_CenterOfE", ""},
                                           TPictureState{"SOT23", "ComboBox_PackageType", "SOT23 6-Lead"},
                                           TPictureState{"SOT143/343", "RadioButton_AandDIsLarge", ""}));

}  // namespace
