// Every value a user can type on every page of the 21 families, in every mode the page's check
// boxes and radio buttons open, as the real wizard takes it: a length below 0 is refused as its
// edit is left (except where the family's geometry or the IPC tables make it negative), a
// minimum above its maximum on Next, each refusal naming the caption a person sees; and stored
// values the wizard can't read are said when the family is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WizardWalk.h"
#include "FootprintUtilities.h"
#include "PackageCheck.h"
#include "PackagePage.h"
#include "PageCombo.h"
#include "PatternsmithGeneratorForm.h"
#include "Rt_Patternsmith.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

const std::string InvalidData = "Invalid data on page, please review it...\r\n";

// The names of the page's edits, combos and switches: no message may name one.
std::vector<std::string> ControlNames(TFrame& Frame) {
  std::vector<std::string> r;
  for (int i = 0; i < Frame.ComponentCount(); ++i) {
    TComponent* c = Frame.Components(i);
    if (c->Name().size() > 2 &&
        (dynamic_cast<ui::TCustomXPEdit*>(c) || dynamic_cast<ui::TXPCheckControl*>(c) || AsCombo(dynamic_cast<TControl*>(c))))
      r.push_back(c->Name());
  }
  return r;
}

class WizardValues : public TWizardWalkTest, public ::testing::WithParamInterface<int> {
 protected:
  WizardValues() : TWizardWalkTest("ps-values") {}
  // The messages said since Seen, each checked to name no control of Page.
  std::vector<std::string> SaidSince(size_t Seen, TFrame& Page, const std::string& Where) {
    std::vector<std::string> said(Messages.begin() + static_cast<long>(std::min(Seen, Messages.size())),
                                  Messages.end());
    for (const std::string& m : said)
      for (const std::string& name : ControlNames(Page))
        EXPECT_EQ(m.find(name), std::string::npos) << Where << ": the message names " << name << ": " << m;
    return said;
  }
};

// Letters typed into each edit of each page in each mode, and -1 mm into each length edit:
// refused as the edit is left, with the caption and what was typed, the focus kept in it; the
// text shown before then goes back without a word. Fillet goals and DPAK's tab heel spacing
// take -1 mm.
TEST_P(WizardValues, ANumberBelowZeroOrNoNumberIsRefusedOnEveryPageInEveryMode) {
  int refused = 0;
  WalkModes(GetParam(), [&](TFrame& page, const std::string& where, std::set<ui::TCustomXPEdit*>& seen) {
    for (ui::TCustomXPEdit* e : TypedEdits(page)) {
      if (!seen.insert(e).second) continue;
      const std::string name = e->Name();
      const std::string before = e->GetText();
      const bool length = before.find("mm") != std::string::npos;
      for (const char* typed : {"abc", "-1"}) {
        if (!length && typed[0] == '-') continue;
        SCOPED_TRACE(where + " " + name + " " + typed);
        const size_t said = Messages.size();
        TypeAndTab(*e, typed);
        const auto words = SaidSince(said, page, where);
        if (typed[0] == '-' && MayBeNegative(Family, name)) {
          EXPECT_TRUE(words.empty()) << words.front();
        } else if (!length && words.empty() && e->GetText() != typed &&
                   e->GetText().find_first_not_of("0123456789") == std::string::npos) {
          // A lead count the page rounds to one the sides can share, as shown.
        } else {
          EXPECT_EQ(words.size(), 1u) << "\"" << typed << "\" was taken";
          if (words.empty()) continue;
          EXPECT_EQ(words[0].rfind(InvalidData, 0), 0u) << words[0];
          EXPECT_NE(words[0].find(typed[0] == '-' ? "-1mm is" : "\"abc\" is not a number"), std::string::npos)
              << words[0];
          EXPECT_EQ(Form->ActiveControl(), e);
          ++refused;
        }
        const size_t back = Messages.size();
        TypeAndTab(*e, before);
        const auto again = SaidSince(back, page, where);
        EXPECT_TRUE(again.empty()) << again.front();
      }
    }
  });
  EXPECT_GT(refused, 20) << Family;
}

// Each minimum typed above its maximum, on each page in each mode: the edit is left without a
// word, Next refuses the page naming the pair's caption and both values; Back keeps neither, and
// the page entered again shows what it held, with its unit.
TEST_P(WizardValues, AMinimumAboveItsMaximumIsRefusedOnNextOnEveryPageInEveryMode) {
  int pairs = 0;
  WalkModes(GetParam(), [&](TFrame& page, const std::string& where, std::set<ui::TCustomXPEdit*>& seen) {
    for (ui::TCustomXPEdit* lo : LengthEdits(page)) {
      const std::string name = lo->Name();
      if (name.size() < 4 || (name.compare(name.size() - 3, 3, "min") != 0 && name.compare(name.size() - 3, 3, "Min") != 0))
        continue;
      ui::TCustomXPEdit* hi = nullptr;
      for (ui::TCustomXPEdit* e : LengthEdits(page))
        if (e->Name().size() == name.size() && e->Name().compare(0, name.size() - 3, name, 0, name.size() - 3) == 0 &&
            (e->Name().compare(name.size() - 3, 3, "max") == 0 || e->Name().compare(name.size() - 3, 3, "Max") == 0))
          hi = e;
      if (!hi || !seen.insert(lo).second) continue;
      SCOPED_TRACE(where + " " + name);
      const std::string minBefore = lo->GetText(), maxBefore = hi->GetText();
      const double max = ParseUnitValue(maxBefore, CurrentUnits);
      const std::string typed = FormatUnitValue(CurrentUnits, max + (max < 0 ? 0.5 : std::max(0.1, max / 10)));
      const size_t said = Messages.size();
      TypeAndTab(*lo, typed);
      ASSERT_TRUE(SaidSince(said, page, where).empty()) << "the minimum was refused on its own: " << Messages.back();
      const int index = Form->ActivePageIndex();
      Next();
      const auto words = SaidSince(said, page, where);
      ASSERT_EQ(words.size(), 1u) << "Next took the pair";
      EXPECT_EQ(Form->ActivePageIndex(), index);
      const std::string pair = ": minimum " + TPackageCheck::LengthText(ParseUnitValue(typed, CurrentUnits)) +
                               " is above maximum " + TPackageCheck::LengthText(max);
      EXPECT_NE(words[0].find(pair), std::string::npos) << words[0];
      Back();
      Next();
      ASSERT_EQ(Shown(), &page) << "the page was not entered again";
      EXPECT_EQ(Messages.size(), said + 1) << Messages.back();
      EXPECT_EQ(lo->GetText(), minBefore);
      EXPECT_EQ(hi->GetText(), maxBefore);
      ++pairs;
    }
  });
  // Every family has a pair but the ball grid, whose body ranges are typed the same way.
  EXPECT_GT(pairs, 0);
}

// The edit's name without "min" or "max" at its end (any case): the two ends of one range.
std::string RangeStem(const std::string& Name) {
  for (const char* end : {"min", "Min", "max", "Max"})
    if (Name.size() > 5 && Name.compare(Name.size() - 3, 3, end) == 0) return Name.substr(0, Name.size() - 3);
  return Name;
}

// What Finish says of overlapping pads names each field by its caption: every edit a user types
// into, on every page in every mode, has one (a label, a radio button, a check box or a group),
// never its own name; and no two edits of a page are named alike (two under one caption are
// named with their groups), but the two ends of a range, which the words call minimum and maximum.
TEST_P(WizardValues, EveryEditHasACaptionForTheWordsOfFinish) {
  int named = 0;
  WalkModes(GetParam(), [&](TFrame& page, const std::string& where, std::set<ui::TCustomXPEdit*>& seen) {
    auto* p = dynamic_cast<TPackagePage*>(&page);
    ASSERT_NE(p, nullptr) << where;
    std::map<std::string, std::string> edits;  // caption, the edit (or range) it names
    for (int i = 0; i < page.ComponentCount(); ++i) {
      auto* e = dynamic_cast<ui::TCustomXPEdit*>(page.Components(i));
      const std::string name = e ? e->Name() : std::string();
      if (name.size() < 3 || (name.compare(0, 2, "ec") != 0 && name.compare(0, 2, "ed") != 0)) continue;
      const std::string caption = p->CaptionOfField(nullptr, name.substr(2));
      const auto [it, fresh] = edits.emplace(caption, RangeStem(name));
      EXPECT_TRUE(fresh || it->second == RangeStem(name))
          << where << ": " << name << " and " << it->second << " are both named \"" << caption << "\"";
    }
    for (ui::TCustomXPEdit* e : TypedEdits(page)) {
      const std::string name = e->Name();
      if (!seen.insert(e).second || name.size() < 3 || (name.compare(0, 2, "ec") != 0 && name.compare(0, 2, "ed") != 0))
        continue;
      const std::string caption = p->CaptionOfField(nullptr, name.substr(2));
      EXPECT_FALSE(caption.empty()) << where << " " << name;
      EXPECT_NE(caption, name) << where;
      // A caption names the value; an explanation beside it is no name.
      EXPECT_EQ(caption.find('\n'), std::string::npos) << where << " " << name << ": " << caption;
      ++named;
    }
  });
  EXPECT_GT(named, 10) << Family;
}

INSTANTIATE_TEST_SUITE_P(Families, WizardValues, ::testing::Range(0, 21));

}  // namespace

namespace {

class WizardStoredValues : public WizardValues {};

// Stored values the wizard can't read take the defaults, each said once in the note shown when
// the family is chosen: by its caption where a page has its edit, else by its key.
TEST_F(WizardStoredValues, ThatDoNotReadAreSaidOnce) {
  IPtr<IOptionsManager> manager;
  ASSERT_EQ(Wizard.Host->Client()->GetOptionsManager(manager.put()), S_OK);
  IPtr<IOptionsWriter> writer;
  ASSERT_EQ(manager->GetOptionsWriter("Patternsmith", writer.put()), S_OK);
  const std::string section = "SOIC Package Data";
  ASSERT_EQ(writer->WriteString(section, "Bmin", "abc"), S_OK);
  ASSERT_EQ(writer->WriteString(section, "Nref", "1.5"), S_OK);
  ASSERT_EQ(writer->WriteString(section, "Lmax", std::string(300, '7') + "x"), S_OK);
  ASSERT_EQ(writer->WriteString(section, "Amax", "1e308"), S_OK);
  ASSERT_EQ(writer->WriteString(section, "A1min", "1e308"), S_OK);
  ASSERT_EQ(writer->WriteString("SOIC Footprint Data", "CalculateFootprint", "maybe"), S_OK);
  ASSERT_EQ(writer->WriteInteger(section, "DensityLevel", 7), S_OK);
  Arm();
  TForm_Patternsmith& f = Open("SOIC");
  ASSERT_EQ(Messages.size(), 1u);
  const std::string& note = Messages[0];
  EXPECT_EQ(note.rfind("Stored SOIC values the wizard cannot use were changed:", 0), 0u) << note;
  for (const std::string said :
       {"Lead Width Range (B): the stored value \"abc\" can't be read; the default 0.31mm is used",
        "Nref: the stored value \"1.5\" can't be read; the default is used",
        "...\" (301 characters) can't be read",
        "The stored values make a footprint that cannot be built (", "); the SOIC defaults are used",
        "CalculateFootprint: the stored value \"maybe\" can't be read; the default is used",
        "DensityLevel: the stored value \"7\" is no density level (0, 1 or 2); the default is used"})
    EXPECT_NE(note.find(said), std::string::npos) << said << "\n" << note;
  EXPECT_EQ(note.find("\"abc\"", note.find("\"abc\"") + 1), std::string::npos) << "said twice: " << note;
  // Said once: back to the family list and on again says nothing; every page is taken.
  Back();
  Next();
  const size_t said = Messages.size();
  for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
    const int page = f.ActivePageIndex();
    Next();
    ASSERT_NE(f.ActivePageIndex(), page) << "page " << page << " was refused";
  }
  EXPECT_EQ(Messages.size(), said);
}

}  // namespace
