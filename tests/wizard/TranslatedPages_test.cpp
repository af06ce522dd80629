// Every page of every family, one family and language a case: none (the pages as built), the
// dialogs' German (Deutsch.ini, which translates nothing on the pages but a label that fits and
// the pin lists' columns: nothing moves), and two languages that translate every caption of
// every page: the pages' German (DeutschLang.ini, long compounds) and a Finnish-like language of
// longer ones still (Suomi.ini). In those every caption is translated and shows its whole text,
// over no other control and clear of the next one and of the captions of the rows above and
// below it, inside its parent, the page and left of the preview; no control comes to lie under
// another. The few that no plan can fit end with "..." where they are cut, after whole lines,
// and have their whole text as their hint; none is cut where its row had room for it whole.
// Columns of edits stay aligned and every edit keeps the label of its row.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AllFamiliesWizard.h"
#include "CaptionFit.h"
#include "PageCaptionFit.h"
#include "PageCombo.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_forms.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPGroups.h"
#include "XPWizard.h"
#include "pcbhost/OptionsStore.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"
#include "../support/Artifacts.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

constexpr int kPageWidth = 640, kPageHeight = 420, kPreviewLeft = 400;

// The families as the wizard lists them.
const char* const kFamilies[] = {"SOIC",  "SOP",  "SOJ", "CFP",  "SOT23", "SOT143/343", "SOT223",
                                 "DPAK",  "SOT89", "PQFP", "BQFP", "CQFP",  "PLCC",       "QFN",
                                 "QFN-2ROW", "LCC", "BGA",  "CHIP", "MOLDED", "MELF",      "WIRE WOUND"};

// The captions no plan can fit in the pages' German, by the page class they stand on (a part of
// its name) and their name: a compound wider than its row can give, on the courtyard, assembly and
// body page of every family; and where the page has no height for another line between rows that
// keep apart (the pin counts of QFN-2ROW, the last pin choice of PLCC), under columns of edits
// that the page's edge holds. Each ends with "..." and has its whole text as its hint. Any
// language's shortened caption (the Finnish one's are not pinned by name) fails where its row
// had room for its whole text.
struct TShortened {
  const char *Page, *Name;
};
const TShortened kShortened[] = {
    {"MechanicalCalc", "Label_CourtyardWidth"},
    {"MechanicalCalc", "Label_AssemblyWidth"},
    {"QFN2ROWPackage", "lblND"},
    {"QFN2ROWPackage", "lblND2"},
    {"PLCCsqPackage2", "RadioButton_UseNonIPCFormulas"},
};
const char* const kPinnedLanguage = "DeutschLang";

// Texts a page composes with its numbers: no language file can hold them.
const char* const kComposed[] = {"This package has ", "The footprint has ", "All SOIC packages have "};

std::string Text(const TRect& R) {
  std::ostringstream o;
  o << "(" << R.Left << ", " << R.Top << ")-(" << R.Right << ", " << R.Bottom << ")";
  return o.str();
}

bool Overlap(const TRect& A, const TRect& B) {
  TRect r;
  return IntersectRect(r, A, B);
}

bool SameRow(const TRect& A, const TRect& B) { return A.Top < B.Bottom && B.Top < A.Bottom; }

bool ShowsCaption(const TControl& C) {
  return (dynamic_cast<const TLabel*>(&C) || dynamic_cast<const ui::TXPCheckControl*>(&C)) && !C.Caption().empty();
}

// A caption a translator translates: it holds a word, not only dimension letters ("V1", "X2") or
// a package's code ("SOT143"), and the page does not compose it with its numbers.
bool Translatable(const std::string& Caption) {
  for (const char* c : kComposed)
    if (Caption.rfind(c, 0) == 0) return false;
  int run = 0;
  bool lower = false;
  for (unsigned char ch : Caption) {
    if (std::isalpha(ch)) {
      ++run;
      lower = lower || std::islower(ch);
      if (run >= 3 && lower) return true;
    } else {
      run = 0;
      lower = false;
    }
  }
  return false;
}

// The dimension a caption ends with, in parentheses ("(B)", "(E1)"); empty without one.
std::string Dimension(std::string Caption) {
  while (!Caption.empty() && Caption.back() == ' ') Caption.pop_back();
  const size_t open = Caption.rfind('(');
  if (Caption.empty() || Caption.back() != ')' || open == std::string::npos || Caption.size() - open > 5) return {};
  for (size_t i = open + 1; i + 1 < Caption.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(Caption[i]))) return {};
  return Caption.substr(open);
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
  std::map<std::string, std::vector<std::string>> Items;  // a combo box's
  std::map<std::string, std::string> Columns;  // a list's column -> its caption
  std::map<std::string, std::string> RowLabel;  // an edit -> the label before it on its row
  std::set<std::string> ListRows;                 // a list and the controls of its rows
};

// The label a message names an edit by: the nearest label before it on its row; of two in one
// column (a text reaching into the row of a label), the one whose middle is nearest the edit's.
std::string RowLabelOf(const TControl& Edit) {
  const TWinControl* parent = Edit.Parent();
  const TControl* best = nullptr;
  auto off = [&Edit](const TControl* C) { return std::abs(2 * C->Top() + C->Height() - 2 * Edit.Top() - Edit.Height()); };
  for (int i = 0; parent && i < parent->ControlCount(); ++i) {
    const TControl* l = parent->Controls(i);
    if (!dynamic_cast<const TLabel*>(l) || !l->Visible() || l->Left() >= Edit.Left()) continue;
    if (!SameRow(l->BoundsRect(), Edit.BoundsRect())) continue;
    if (!best || l->Left() > best->Left() || (l->Left() == best->Left() && off(l) < off(best))) best = l;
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
      if (ui::TXPComboBox* combo = AsCombo(c))
        for (int k = 0; k < ComboItemCount(combo); ++k) Seen.Items[c->Name()].push_back(ComboItem(combo, k));
      if (dynamic_cast<ui::TCustomXPEdit*>(c) && c->Visible()) Seen.RowLabel[c->Name()] = RowLabelOf(*c);
    }
    if (auto* w = dynamic_cast<TWinControl*>(c)) Gather(*w, Page, Seen);
  }
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    const TControl* list = Parent.Controls(i);
    auto* grid = dynamic_cast<const TdxTreeList*>(list);
    if (!grid) continue;
    for (int k = 0; k < grid->ColumnCount(); ++k)
      if (!grid->Columns(k)->Name.empty()) Seen.Columns[grid->Columns(k)->Name] = grid->Columns(k)->Caption();
    for (int j = 0; j < Parent.ControlCount(); ++j) {
      const TControl* c = Parent.Controls(j);
      if (SameRow(c->BoundsRect(), list->BoundsRect())) Seen.ListRows.insert(c->Name());
    }
  }
}

// Walks the wizard through every page of one family, in the host's current language; the pages
// by the family's name, none where the wizard does not list it.
using TPageCheck = std::function<void(const std::string& Family, TFrame&, TPageSeen&, size_t)>;
std::map<std::string, std::vector<TPageSeen>> WalkFamily(TAllFamiliesWizardHost& Host, const std::string& Family,
                                                         const std::string& Pictures, const TPageCheck& Check) {
  std::map<std::string, std::vector<TPageSeen>> families;
  TForm_Patternsmith f(nullptr);
  f.Show();
  Host.Driver->ProcessMessages();
  Host.Driver->Click(*f.XPWizard->NextButton());
  TdxTreeList& list = *f.TreeList_FootprintTypes;
  for (int row = 0; row < list.Count(); ++row) {
    const std::string family = list.Items(row)->Strings(0);
    if (family != Family) continue;
    list.SetFocusedNode(list.Items(row));
    std::string folder = family;
    for (char& ch : folder)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    if (!Pictures.empty()) fs::create_directories(testsupport::ArtifactPath(Pictures + "/" + folder));
    std::vector<TPageSeen>& pages = families[family];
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
      if (!Pictures.empty())
        TTestDriver::RenderToPNG(f, testsupport::ArtifactPath(Pictures + "/" + folder + "/" + folder + "_" +
                                                              std::to_string(page) + ".png"));
      if (Check) Check(family, *frame, seen, pages.size());
      pages.push_back(std::move(seen));
    }
    while (f.ActivePageIndex() > 1) Host.Driver->Click(*f.XPWizard->BackButton());
  }
  f.Hide();
  return families;
}

bool Shortened(const TControl& C) {
  if (auto* l = dynamic_cast<const TLabel*>(&C)) return l->EllipsisPosition == TEllipsisPosition::epEndEllipsis;
  if (auto* b = dynamic_cast<const ui::TWinXPCustomButtonControl*>(&C)) return b->EndEllipsis();
  return false;
}

bool MayBeShortened(const std::string& Language, const std::string& Class, const std::string& Name) {
  if (Language != kPinnedLanguage) return true;
  for (const TShortened& s : kShortened)
    if (Class.find(s.Page) != std::string::npos && Name == s.Name) return true;
  return false;
}

// Whether C's row had room for Need pixels of text on one line: the controls after it in its row
// at the least width they can take (an edit down to what it shows, and no narrower than a label
// over its column), the gaps between them, within the margin (left of the preview).
bool RowHadRoom(TControl& C, int Need, bool Preview, const TControl& Page) {
  const TWinControl& parent = *C.Parent();
  int limit = parent.ClientWidth() - 4;
  if (&parent == &Page && Preview && C.Left() < kPreviewLeft) limit = kPreviewLeft - 4;
  const TRect row = Bounds(C.Left(), C.Top(), C.Width(), std::min(C.Height(), 17));
  int right = C.Left() + Need;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* o = parent.Controls(i);
    if (o == &C || !o->Visible() || o->Align() != TAlign::alNone || o->Left() <= C.Left() ||
        !SameRow(o->BoundsRect(), row))
      continue;
    int w = o->Width();
    if (auto* e = dynamic_cast<ui::TCustomXPEdit*>(o); e && e->NarrowestWidth() > 0) {
      w = std::max(56, e->NarrowestWidth());
      for (int k = 0; k < parent.ControlCount(); ++k) {
        TControl* l = parent.Controls(k);
        if (dynamic_cast<TLabel*>(l) && l->Visible() && l->Left() == o->Left() && l->Top() + l->Height() <= o->Top())
          w = std::max(w, ui::CaptionFitWidth(*l));
      }
    }
    right += 4 + w;
  }
  return right <= limit;
}

// Each label, check box and radio button of the page is translated and shows its whole text (or,
// where that is allowed and its row has no room for it, the start of it with its whole text as
// its hint, cut at its end after whole lines), over no other control of its parent (where the page
// as built has it over none), clear of the next one of its row and of the captions of the rows
// above and below, inside its parent and the page, and left of the preview where it starts left
// of it. No control comes to lie over another that the page as built has it clear of.
void CheckCaptions(TFrame& Page, const TPageSeen& Seen, const TPageSeen& Design, const std::string& Language,
                   std::vector<std::string>& Faults) {
  const bool preview = Seen.Named.count("Panel_Preview") > 0;
  std::map<std::string, TRect> drawnAreas;  // where each caption's text stands
  for (const auto& [name, c] : Seen.Named) {
    const auto built = Design.Caption.find(name);
    const bool captioned = ShowsCaption(*c) || dynamic_cast<ui::TXPCustomGroupBox*>(c);
    if (captioned && built != Design.Caption.end() && Translatable(built->second) && c->Caption() == built->second)
      Faults.push_back(Seen.Where + ": " + name + " \"" + c->Caption() + "\" is not translated");
    // A translation that names the dimension names the caption's own, in its letter case.
    if (captioned && built != Design.Caption.end() && !Dimension(c->Caption()).empty() &&
        Dimension(c->Caption()) != Dimension(built->second))
      Faults.push_back(Seen.Where + ": " + name + " \"" + c->Caption() + "\" is the translation of another text than \"" +
                       built->second + "\"");
    if (Seen.Items.count(name) && Design.Items.count(name)) {
      const std::vector<std::string>& now = Seen.Items.at(name);
      const std::vector<std::string>& was = Design.Items.at(name);
      for (size_t i = 0; i < now.size() && i < was.size(); ++i)
        if (Translatable(was[i]) && now[i] == was[i])
          Faults.push_back(Seen.Where + ": " + name + " item \"" + was[i] + "\" is not translated");
    }
    if (auto* grid = dynamic_cast<const TdxTreeList*>(c)) {
      for (int k = 0; k < grid->ColumnCount(); ++k) {
        const TdxTreeListColumn* col = grid->Columns(k);
        const auto was = Design.Columns.find(col->Name);
        if (was != Design.Columns.end() && Translatable(was->second) && col->Caption() == was->second)
          Faults.push_back(Seen.Where + ": column " + col->Name + " \"" + col->Caption() + "\" is not translated");
        if (col->Visible() && ui::ColumnCaptionFitWidth(*col) > grid->ColumnDrawWidth(col))
          Faults.push_back(Seen.Where + ": column " + col->Name + " \"" + col->Caption() + "\" needs " +
                           std::to_string(ui::ColumnCaptionFitWidth(*col)) + " px");
      }
    }
    if (!ShowsCaption(*c)) continue;
    const std::string what = Seen.Where + ": " + name + " \"" + c->Caption() + "\" at " + Text(c->BoundsRect());
    const auto* label = dynamic_cast<const TLabel*>(c);
    const auto* button = dynamic_cast<const ui::TWinXPCustomButtonControl*>(c);
    const std::string text = label && !label->ShowAccelChar ? c->Caption() : ui::DrawnCaption(c->Caption());
    const bool wrapped = label ? label->WordWrap : button->WordWrap();
    const int fit = ui::CaptionFitWidth(*c);
    const int glyph = button ? fit - ui::CaptionTextWidth(*c, text) : 0;
    // Where its text stands: one line, or its lines beside a check box's glyph.
    TDC dc(1, 1);
    dc.SelectFont(c->Font().Data());
    TRect lines{0, 0, c->Width() - glyph, 0};
    dc.DrawText(text, lines, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    TRect drawn = wrapped ? Bounds(c->Left(), c->Top(), lines.Width() + glyph, lines.Height())
                          : Bounds(c->Left(), c->Top(), fit, c->Height());
    if (Shortened(*c)) {
      if (!MayBeShortened(Language, Seen.Class, name)) Faults.push_back(what + ": ends with \"...\" though a plan fits it");
      if (c->Visible() && RowHadRoom(*c, fit, preview, Page))
        Faults.push_back(what + ": ends with \"...\" though its row has room for its " + std::to_string(fit) + " px");
      // Cut at its end: every line it shows before the last is whole.
      if (wrapped) {
        const std::vector<std::string> all = ui::WrapLines(*c, text, c->Width() - glyph);
        const int lineHeight = std::max(1, ui::WrappedTextHeight(*c, "0", 100));
        const size_t shownLines = static_cast<size_t>(std::max(1, c->Height() / lineHeight));
        for (size_t k = 0; k + 1 < std::min(shownLines, all.size()); ++k)
          if (ui::CaptionTextWidth(*c, all[k]) > c->Width() - glyph)
            Faults.push_back(what + ": cut in its line \"" + all[k] + "\", not at its end");
      }
      if (c->Hint != text || !c->ShowHint()) Faults.push_back(what + ": its hint is \"" + c->Hint + "\", not its text");
      // What it shows: the lines its height holds, the last one cut with "...".
      TRect shown{0, 0, c->Width() - glyph, c->Height()};
      dc.DrawText(text, shown, (wrapped ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOPREFIX | DT_END_ELLIPSIS | DT_CALCRECT);
      drawn = Bounds(c->Left(), c->Top(), shown.Width() + glyph, std::min(shown.Height(), c->Height()));
      if (shown.Width() > c->Width() - glyph || shown.Height() > c->Height() + 2)
        Faults.push_back(what + ": what it shows needs " + Text(shown));
    } else if (!wrapped) {
      if (fit > c->Width()) Faults.push_back(what + ": its text needs " + std::to_string(fit) + " px");
    } else if (lines.Width() > c->Width() - glyph || lines.Height() + (button ? 2 : 0) > c->Height()) {
      Faults.push_back(what + ": its lines need " + std::to_string(lines.Width() + glyph) + " x " +
                       std::to_string(lines.Height()) + " px");
    }
    drawnAreas[name] = drawn;
    const TWinControl& parent = *c->Parent();
    for (int i = 0; i < parent.ControlCount(); ++i) {
      const TControl* o = parent.Controls(i);
      if (o == c || o->Align() != TAlign::alNone) continue;
      // Its text clear of the next control of its row: touching its frame is no gap.
      TRect clear = drawn;
      if (o->Left() >= c->Left() && SameRow(o->BoundsRect(), drawn)) clear.Right += ui::CaptionClearance;
      if (!Overlap(c->BoundsRect(), o->BoundsRect()) && !Overlap(clear, o->BoundsRect())) continue;
      const auto a = Design.Bounds.find(name), b = Design.Bounds.find(o->Name());
      if (a != Design.Bounds.end() && b != Design.Bounds.end() && Overlap(a->second, b->second)) continue;
      Faults.push_back(what + (Overlap(c->BoundsRect(), o->BoundsRect()) ? ": over " : ": touches ") + o->Name() +
                       " at " + Text(o->BoundsRect()));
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
  auto apart = [&Design](const std::string& A, const std::string& B) {
    const auto a = Design.Bounds.find(A), b = Design.Bounds.find(B);
    return a != Design.Bounds.end() && b != Design.Bounds.end() && !Overlap(a->second, b->second);
  };
  for (const auto& [a, ca] : Seen.Named) {
    if (!ca->Visible()) continue;
    for (const auto& [b, cb] : Seen.Named) {
      if (a == b || !cb->Visible() || ca->Parent() != cb->Parent()) continue;
      // A control of a row over another control, where the page as built keeps them apart.
      if (a < b && ca->Align() == TAlign::alNone && cb->Align() == TAlign::alNone &&
          Overlap(ca->BoundsRect(), cb->BoundsRect()) && apart(a, b))
        Faults.push_back(Seen.Where + ": " + a + " at " + Text(ca->BoundsRect()) + " lies over " + b + " at " +
                         Text(cb->BoundsRect()));
      // The caption of a row and the caption of the row under it: their texts keep apart.
      if (!drawnAreas.count(a) || !drawnAreas.count(b) || !apart(a, b)) continue;
      const TRect wa = Design.Bounds.at(a), wb = Design.Bounds.at(b);
      const TRect da = drawnAreas.at(a), db = drawnAreas.at(b);
      if (wa.Bottom > wb.Top || da.Right <= db.Left || db.Right <= da.Left) continue;
      if (db.Top - da.Bottom < std::min(ui::CaptionClearance, wb.Top - wa.Bottom))
        Faults.push_back(Seen.Where + ": " + a + " \"" + ca->Caption() + "\" with its text at " + Text(da) +
                         " touches the caption of the row under it, " + b + " with its text at " + Text(db));
    }
  }
}

// What the walks saw of a family, and what each long language's walk found wrong.
struct TFamilyWalks {
  std::vector<TPageSeen> Design, German;
  std::map<std::string, std::vector<TPageSeen>> Fitted;
  std::map<std::string, std::vector<std::string>> Faults;
};

class TranslatedPages : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
 public:
  // One wizard host for every case, with the three languages; each case walks its own family.
  static void SetUpTestSuite() {
    Host = new TAllFamiliesWizardHost("ps-pages");
    const std::string home = (Host->Dir / "home").string();
    fs::create_directories(home + "/Languages");
    for (const char* language : {"Deutsch", "DeutschLang", "Suomi"})
      fs::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/" + language + ".ini",
                    home + "/Languages/" + language + ".ini", fs::copy_options::overwrite_existing);
    Walks = new std::map<std::string, TFamilyWalks>;
  }
  // The family's pages as built, then in the case's language: German (the dialogs') as it is, a
  // long language checked as its pages are walked. One case walks one family, so ctest runs the
  // cases side by side.
  static void Walk(const std::string& Family, const std::string& Language) {
    ui::InstallClassLibraryHooks();  // another test may have taken them out
    UseLanguage("");
    for (auto& [family, pages] : WalkFamily(*Host, Family, "", nullptr)) (*Walks)[family].Design = std::move(pages);
    UseLanguage(Language);
    if (Language == "Deutsch") {
      for (auto& [family, pages] : WalkFamily(*Host, Family, "", nullptr)) (*Walks)[family].German = std::move(pages);
      return;
    }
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
    auto check = [&cut, &Language](const std::string& Family, TFrame& Page, TPageSeen& Seen, size_t Index) {
      TFamilyWalks& w = (*Walks)[Family];
      std::vector<std::string>& faults = w.Faults[Language];
      if (Index < w.Design.size()) CheckCaptions(Page, Seen, w.Design[Index], Language, faults);
      for (const TTextRun& r : cut)
        faults.push_back(Seen.Where + ": \"" + Utf16ToUtf8(r.Text) + "\" at " + Text(r.Box) + " cut by its clip " +
                         Text(r.ClipBounds));
      cut.clear();
    };
    // The German pictures keep their folder of old.
    const std::string pictures = Language == "DeutschLang" ? "translated_pages" : "translated_pages_" + Language;
    for (auto& [family, pages] : WalkFamily(*Host, Family, pictures, check))
      (*Walks)[family].Fitted[Language] = std::move(pages);
    TextRunHook = nullptr;
  }
  static void TearDownTestSuite() {
    TextRunHook = nullptr;
    delete Walks;
    Walks = nullptr;
    delete Host;
    Host = nullptr;
  }
  static void UseLanguage(const std::string& Language) {
    pcbhost::OptionsStore& options = Host->Host->GetOptions();
    options.WriteString("Preferences", "Language", "Language", Language);
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", !Language.empty());
  }
  static TAllFamiliesWizardHost* Host;
  static std::map<std::string, TFamilyWalks>* Walks;
};
TAllFamiliesWizardHost* TranslatedPages::Host = nullptr;
std::map<std::string, TFamilyWalks>* TranslatedPages::Walks = nullptr;

TEST_P(TranslatedPages, EveryCaptionIsTranslatedAndFits) {
  const std::string family = std::get<0>(GetParam());
  const std::string language = std::get<1>(GetParam());
  Walk(family, language);
  ASSERT_TRUE(Walks->count(family)) << family << " is not listed";
  const TFamilyWalks& w = Walks->at(family);
  const std::vector<TPageSeen>& design = w.Design;
  ASSERT_GE(design.size(), 6u) << family;

  if (language == "Deutsch") {
    // A language that translates nothing on these pages but a label that fits as it is and the
    // columns of the pin lists (which widen their lists within their rows): nothing moves.
    const std::vector<TPageSeen>& german = w.German;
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
    return;
  }

  // The long captions.
  ASSERT_TRUE(w.Fitted.count(language)) << language;
  const std::vector<TPageSeen>& fitted = w.Fitted.at(language);
  ASSERT_EQ(fitted.size(), design.size());
  for (size_t i = 0; i < design.size(); ++i) {
    const TPageSeen& was = design[i];
    const TPageSeen& now = fitted[i];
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
  const auto faults = w.Faults.find(language);
  if (faults != w.Faults.end())
    for (const auto& f : faults->second) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TranslatedPages,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::Values("Deutsch", "DeutschLang", "Suomi")),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& Info) {
                           std::string name;
                           for (const char* p = std::get<0>(Info.param); *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name + "_" + std::get<1>(Info.param);
                         });

// A caption's hint shows while its row is disabled: the whole text of a caption the page had to
// shorten (dialogs translated), and the translation of one whose dialogs stay in their own
// language. SOIC's courtyard line width, with "Add Courtyard Information" unticked.
TEST(TranslatedPagesHints, ADisabledRowShowsItsCaptionsHint) {
  const struct {
    bool Localized;
    const char* Hint;
  } cases[] = {{true, "Sperrfl\xC3\xA4" "chenlinienbreite"}, {false, "Sperrfl\xC3\xA4" "chenlinienbreite"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Localized ? "translated" : "in their own language");
    TAllFamiliesWizardHost host{"ps-hints"};
    const std::string home = (host.Dir / "home").string();
    fs::create_directories(home + "/Languages");
    fs::copy_file(std::string(PS_SOURCE_DIR) + "/tests/fixtures/languages/DeutschLang.ini",
                  home + "/Languages/DeutschLang.ini");
    pcbhost::OptionsStore& options = host.Host->GetOptions();
    options.WriteString("Preferences", "Language", "Language", "DeutschLang");
    options.WriteBoolean("Preferences", "Language", "UseLocalizedDialogs", c.Localized);
    ui::InstallClassLibraryHooks();  // another test may have taken them out
    TForm_Patternsmith f(nullptr);
    f.Show();
    host.Driver->ProcessMessages();
    host.Driver->Click(*f.XPWizard->NextButton());
    f.TreeList_FootprintTypes->SetFocusedNode(f.TreeList_FootprintTypes->Items(f.FamilyRow("SOIC")));
    TFrame* page = nullptr;
    for (int step = 0; step < 12 && !page; ++step) {
      host.Driver->Click(*f.XPWizard->NextButton());
      TFrame* frame = f.FamilyFrame(f.ActivePageIndex());
      if (frame && frame->ClassName().find("MechanicalCalc") != std::string::npos) page = frame;
    }
    ASSERT_NE(page, nullptr);
    auto* box = dynamic_cast<ui::TXPCheckControl*>(page->FindComponent("CheckBox_CourtyardEnabled"));
    auto* label = dynamic_cast<TLabel*>(page->FindComponent("Label_CourtyardWidth"));
    ASSERT_TRUE(box && label);
    if (box->Checked()) host.Driver->Click(*box);
    ASSERT_FALSE(label->Enabled());
    EXPECT_EQ(label->EllipsisPosition == TEllipsisPosition::epEndEllipsis, c.Localized);
    host.Driver->MoveTo(*label, {2, label->Height() / 2});
    host.Driver->Advance(Application().HintPause + 100);
    EXPECT_EQ(Application().HintControl(), label);
    EXPECT_EQ(Application().CurrentHint(), c.Hint);
    f.Hide();
  }
}

// The table above holds every family the wizard lists.
TEST(TranslatedPagesTable, HoldsEveryFamily) {
  TAllFamiliesWizardHost host{"ps-pages"};
  TForm_Patternsmith f(nullptr);
  TdxTreeList& families = *f.TreeList_FootprintTypes;
  std::set<std::string> listed;
  for (int row = 0; row < families.Count(); ++row) listed.insert(families.Items(row)->Strings(0));
  std::set<std::string> table(std::begin(kFamilies), std::end(kFamilies));
  EXPECT_EQ(listed, table);
}

}  // namespace
