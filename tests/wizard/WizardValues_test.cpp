// Every value a user can type on every page of the 21 families, in every mode the page's check
// boxes and radio buttons open, as the real wizard takes it: a length below 0 is refused as its
// edit is left (except where the family's geometry or the IPC tables make it negative), a
// minimum above its maximum on Next, each refusal naming the caption a person sees; and stored
// values the wizard can't read are said when the family is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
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
#include "XPGroups.h"
#include "pcbhost/IniData.h"
#include "pcbhost/OptionsStore.h"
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

class WizardStoredValues : public WizardValues {
 protected:
  static std::string UpperCase(std::string S) {
    for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
  }
  struct TFamilyKeys {
    std::string Name, Prefix;
    std::vector<std::pair<std::string, std::string>> Keys;  // section, key
  };
  // Every family's stored keys, as a wizard run stores them.
  std::vector<TFamilyKeys> StoredKeys() {
    Form = std::make_unique<TForm_Patternsmith>(nullptr);
    std::vector<TFamilyKeys> r;
    for (int i = 0; i < Form->TreeList_FootprintTypes->Count(); ++i) {
      auto* g = static_cast<TFootprintGenerator*>(Form->TreeList_FootprintTypes->Items(i)->Data);
      r.push_back({Form->TreeList_FootprintTypes->Items(i)->Strings(0), g->OptionsPrefix, {}});
    }
    Form->Hide();
    Form.reset();
    Wizard.Host->FlushOptions();
    pcbhost::IniData ini;
    std::string error;
    EXPECT_TRUE(ini.Load(Wizard.Host->GetOptions().FileOf("Patternsmith"), &error)) << error;
    for (auto& f : r)
      for (const auto& section : ini.Sections())
        if (section.Name == f.Prefix + " Package Data" || section.Name == f.Prefix + " Footprint Data")
          for (const auto& e : section.Entries) f.Keys.emplace_back(section.Name, e.Key);
    return r;
  }
  void Store(const std::string& Section, const std::string& Key, const std::string& Text) {
    Wizard.Host->GetOptions().WriteString("Patternsmith", Section, Key, Text);
  }
  // The wizard on the first page of the family in row Row, from wherever it is; the note said,
  // if any.
  std::string Enter(int Row) {
    const size_t seen = Messages.size();
    if (!Form) {
      OpenRow(Row);
    } else {
      while (Form->ActivePageIndex() > 1) Back();
      Form->TreeList_FootprintTypes->SetFocusedNode(Form->TreeList_FootprintTypes->Items(Row));
      Next();
    }
    EXPECT_LE(Messages.size(), seen + 1);
    return Messages.size() > seen ? Messages.back() : std::string();
  }
  // The lines of a note after its first.
  static std::vector<std::string> NoteLines(const std::string& Note) {
    std::vector<std::string> r;
    for (size_t at = Note.find("\r\n"); at != std::string::npos;) {
      const size_t next = Note.find("\r\n", at + 2);
      r.push_back(Note.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
      at = next;
    }
    return r;
  }
  // What a person sees on the family's pages: the captions of labels, switches, groups and
  // list columns, without a closing colon.
  std::set<std::string> Captions(TFootprintGenerator& G) {
    std::set<std::string> r;
    auto add = [&r](std::string c) {
      while (!c.empty() && (c.back() == ' ' || c.back() == ':')) c.pop_back();
      if (!c.empty()) r.insert(c);
    };
    for (int32_t i = 0; i < G.GetPageCount(); ++i) {
      TFrameInfo info;
      G.GetPageInfo(i, info);
      for (int k = 0; info.Frame && k < info.Frame->ComponentCount(); ++k) {
        auto* c = dynamic_cast<TControl*>(info.Frame->Components(k));
        if (auto* list = dynamic_cast<TdxTreeList*>(c)) {
          for (int n = 0; n < list->ColumnCount(); ++n) add(list->Columns(n)->Caption());
        } else if (c && (dynamic_cast<TLabel*>(c) || dynamic_cast<ui::TXPCheckControl*>(c) ||
                         dynamic_cast<ui::TXPGroupBox*>(c))) {
          add(c->Caption());
        }
      }
    }
    return r;
  }
};

// Stored values the wizard can't take are said once, when the family is chosen, each by the
// caption of what shows it and the default used; a value the run makes again or sets at its
// start (a "Use calculated" box of the package) is not said. A height too large for the name
// takes its default alone: the other stored values stay.
TEST_F(WizardStoredValues, ThatDoNotReadAreSaidOnce) {
  const std::string section = "SOIC Package Data";
  Store(section, "Hmin", "10.1");
  Store(section, "Bmin", "abc");
  Store(section, "Nref", "1.5");
  Store("SOIC Footprint Data", "Nref", "1.5");
  Store(section, "Lmax", std::string(300, '7') + "x");
  Store(section, "Amax", "1e308");
  Store(section, "AbsentPins", std::string(1 << 20, '7'));
  Store("SOIC Footprint Data", "CalculateFootprint", "maybe");
  Store("SOIC Footprint Data", "CalculateFootprintValuesFromFillets", "maybe");
  Store("SOIC Footprint Data", "Xmax", "abc");
  Store(section, "DensityLevel", "7");
  Arm();
  TForm_Patternsmith& f = Open("SOIC");
  ASSERT_EQ(Messages.size(), 1u);
  const std::string& note = Messages[0];
  EXPECT_EQ(note.rfind("Stored SOIC values the wizard cannot use were changed:", 0), 0u) << note;
  const std::vector<std::string> said = {
      "Lead Width Range (B): the stored value \"abc\" can't be read; the default 0.31mm is used",
      "Lead Length Range (L): the stored value \"" + std::string(200, '7') +
          "...\" (301 characters) can't be read; the default 1.27mm is used",
      "Number of pins: the stored value \"1.5\" can't be read; the default 16 is used",
      "Maximum Height (A): the stored value \"1e308\" makes a footprint that cannot be built (the height is out "
      "of range for the footprint name); the default 2.65mm is used",
      "Board density Level: the stored value \"7\" is no density level (0, 1 or 2); the default \"Level B - Medium "
      "density\" is used",
      "Use default values: the stored value \"maybe\" can't be read; the default (ticked) is used",
      "The pins left out of the footprint: the stored value \"" + std::string(200, '7') +
          "...\" (1048576 characters) is too long (more than 65536 characters); none is left out"};
  EXPECT_EQ(NoteLines(note), said) << note;
  // The width stored beside the height is kept.
  auto* page = dynamic_cast<TPackagePage*>(Form->FamilyFrame(Form->ActivePageIndex()));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(dynamic_cast<ui::TCustomXPEdit*>(page->Control("ecHmin"))->GetText(), "10.1mm");
  // Said once: back to the family list and on again says nothing; every page is taken.
  Back();
  Next();
  const size_t before = Messages.size();
  for (int step = 0; step < f.PageCount() && f.ActivePageIndex() < f.DestinationPageIndex(); ++step) {
    const int at = f.ActivePageIndex();
    Next();
    ASSERT_NE(f.ActivePageIndex(), at) << "page " << at << " was refused";
  }
  EXPECT_EQ(Messages.size(), before);
}

// A height or lead span too large for the footprint name, or none at all: that value alone takes
// its default, named by its caption with the value stored; the value stored beside it stays.
TEST_F(WizardStoredValues, ANameTooLargeReplacesOnlyTheValueThatMakesIt) {
  struct TCase {
    const char* Key;
    const char* Text;
    const char* Note;  // up to the reason
    const char* Used;
  };
  const TCase cases[] = {
      {"Amax", "1e308", "Maximum Height (A): the stored value \"1e308\"", "the default 2.65mm is used"},
      {"Amax", "inf", "Maximum Height (A): the stored value \"inf\"", "the default 2.65mm is used"},
      {"Amax", "nan", "Maximum Height (A): the stored value \"nan\"", "the default 2.65mm is used"},
      {"Hmax", "1e308", "Width Range (H): the stored value \"1e308\"", "the default 10.63mm is used"},
      {"Hmax", "inf", "Width Range (H): the stored value \"inf\"", "the default 10.63mm is used"},
      {"Hmax", "nan", "Width Range (H): the stored value \"nan\"", "the default 10.63mm is used"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + "=" + c.Text);
    Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOIC Package Data");
    Wizard.Host->GetOptions().EraseSection("Patternsmith", "SOIC Footprint Data");
    Store("SOIC Package Data", "Bmin", "0.4");
    Store("SOIC Package Data", c.Key, c.Text);
    // Each case is a wizard run of its own: what an earlier one said is no reason to keep still.
    UnreadStoredValues().clear();
    Messages.clear();
    Arm();
    Open("SOIC");
    ASSERT_EQ(Messages.size(), 1u);
    const std::vector<std::string> lines = NoteLines(Messages[0]);
    ASSERT_EQ(lines.size(), 1u) << Messages[0];
    EXPECT_EQ(lines[0].rfind(c.Note, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("; " + std::string(c.Used)), std::string::npos) << lines[0];
    auto* page = dynamic_cast<TPackagePage*>(Form->FamilyFrame(Form->ActivePageIndex()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynamic_cast<ui::TCustomXPEdit*>(page->Control("ecBmin"))->GetText(), "0.4mm");
    Close();
  }
}

// A stored minimum or maximum that a page refuses on its own (5000 mm, -1 mm) takes its default
// alone: the other end of its range keeps the value stored beside it, and the note says the
// value once, never as a minimum above its maximum. Every range of every family's stored values.
TEST_F(WizardStoredValues, ARangeEndRefusedAloneTakesItsDefaultAlone) {
  const std::vector<TFamilyKeys> families = StoredKeys();
  ASSERT_EQ(families.size(), 21u);
  pcbhost::OptionsStore& store = Wizard.Host->GetOptions();
  auto stored = [&](const std::string& Section, const std::string& Key) {
    return store.ReadString("Patternsmith", Section, Key, "");
  };
  // Each family's ranges as its store holds them: the defaults of a new run.
  struct TRange {
    std::string Section, Min, Max, StoredMin, StoredMax, Between;
  };
  std::vector<std::vector<TRange>> ranges(families.size());
  size_t rounds = 0;
  for (size_t f = 0; f < families.size(); ++f) {
    for (const auto& [section, key] : families[f].Keys) {
      if (key.size() <= 3 || key.compare(key.size() - 3, 3, "min") != 0) continue;
      const std::string max = key.substr(0, key.size() - 3) + "max";
      if (std::find(families[f].Keys.begin(), families[f].Keys.end(), std::make_pair(section, max)) ==
          families[f].Keys.end())
        continue;
      TRange r{section, key, max, stored(section, key), stored(section, max), {}};
      double lo = 0, hi = 0;
      if (!pcbhost::OptionsStore::ParseDouble(r.StoredMin, &lo) || !pcbhost::OptionsStore::ParseDouble(r.StoredMax, &hi))
        continue;
      // A value inside the range, other than either end, that a page shows as it is written.
      const double between = std::round((lo + hi) / 2 * 100) / 100;
      if (!(between > lo && between < hi)) continue;
      r.Between = TPackageCheck::Number(between);
      ranges[f].push_back(r);
    }
    rounds = std::max(rounds, ranges[f].size());
  }
  size_t said = 0;
  // Each round sets one range of each family: its minimum refused, then its maximum.
  for (size_t round = 0; round < rounds; ++round)
    for (const bool minimum : {true, false}) {
      for (size_t f = 0; f < families.size(); ++f)
        if (round < ranges[f].size()) {
          const TRange& r = ranges[f][round];
          Store(r.Section, r.Min, minimum ? "5000" : r.Between);
          Store(r.Section, r.Max, minimum ? r.Between : "-1");
        }
      UnreadStoredValues().clear();
      Messages.clear();
      for (size_t f = 0; f < families.size(); ++f) {
        if (round >= ranges[f].size()) continue;
        const TRange& r = ranges[f][round];
        SCOPED_TRACE(families[f].Name + ": " + r.Min + " " + (minimum ? "5000" : r.Between) + ", " + r.Max + " " +
                     (minimum ? r.Between : "-1"));
        Arm();
        const std::string note = Enter(static_cast<int>(f));
        ASSERT_EQ(Form->ActivePageIndex(), 2) << "the family did not open";
        const std::string refused = minimum ? "5000mm" : "-1mm";
        size_t lines = 0;
        for (const std::string& line : NoteLines(note)) {
          EXPECT_EQ(line.find("is above maximum"), std::string::npos) << line;
          if (line.find(refused) != std::string::npos) ++lines;
        }
        EXPECT_LE(lines, 1u) << note;
        if (lines == 0) continue;  // a value the run calculates itself: not said, not kept
        ++said;
        // The other end keeps what was stored beside it.
        TFootprintGenerator& g = *Form->GetSelectedGenerator();
        TOptionsSnapshot now;
        g.KeepDefinitions(now);
        const TOptionsSnapshot::TValue* kept = now.Find(r.Section, minimum ? r.Max : r.Min);
        ASSERT_TRUE(kept && std::holds_alternative<double>(*kept));
        EXPECT_EQ(TPackageCheck::Number(std::get<double>(*kept)), r.Between) << note;
      }
      Close();
      for (size_t f = 0; f < families.size(); ++f)
        if (round < ranges[f].size()) {
          const TRange& r = ranges[f][round];
          Store(r.Section, r.Min, r.StoredMin);
          Store(r.Section, r.Max, r.StoredMax);
        }
    }
  EXPECT_GT(said, 100u);
}

// Every stored key of every family at once, holding text that is no value, a number too large
// for any footprint, NaN or digits too many for any text: each line of each family's note names what a
// person sees on the pages (never a key) and says the default used, and the family opens.
TEST_F(WizardStoredValues, ADamagedStoreIsSaidByCaptionsWithTheDefaultsUsed) {
  const std::vector<TFamilyKeys> families = StoredKeys();
  ASSERT_EQ(families.size(), 21u);
  std::set<std::string> keys;
  for (const auto& f : families)
    for (const auto& k : f.Keys) keys.insert(UpperCase(k.second));
  // What no page shows, in words.
  const std::set<std::string> unshown = {"The pins left out of the footprint", "Minimum Height (A)",
                                         "Minimum Package Height (A2)"};
  for (const std::string& damage : {std::string("abc"), std::string("1e308"), std::string("nan"),
                                   std::string(MostStoredTextLength + 1, '7')}) {
    SCOPED_TRACE(damage.substr(0, 8));
    for (const auto& f : families)
      for (const auto& [section, key] : f.Keys) Store(section, key, damage);
    UnreadStoredValues().clear();
    Messages.clear();
    for (int row = 0; row < static_cast<int>(families.size()); ++row) {
      Arm();
      const std::string note = Enter(row);
      SCOPED_TRACE(families[static_cast<size_t>(row)].Name + "\n" + note.substr(0, 4000));
      ASSERT_EQ(Form->ActivePageIndex(), 2) << "the family did not open";
      // What a person sees on the pages of any family names a value no page of this one shows.
      std::set<std::string> captions;
      for (TFootprintGenerator* g : Form->Generators()) captions.merge(Captions(*g));
      for (const std::string& line : NoteLines(note)) {
        if (line.rfind("The stored values make", 0) == 0 || line.rfind("The values make", 0) == 0) continue;
        std::string name = line.substr(0, line.find(": "));
        // A value no page of the family shows says so after its caption.
        if (const size_t at = name.rfind(", on no page"); at != std::string::npos && at + 12 == name.size())
          name.erase(at);
        // A choice of radio buttons is named by its choices: "A or B".
        bool captioned = unshown.count(name) > 0 || captions.count(name) > 0;
        if (!captioned && name.find(" or ") != std::string::npos) {
          captioned = true;
          for (size_t at = 0;;) {
            const size_t end = name.find(" or ", at);
            captioned = captioned && captions.count(name.substr(at, end == std::string::npos ? end : end - at)) > 0;
            if (end == std::string::npos) break;
            at = end + 4;
          }
        }
        EXPECT_TRUE(captioned) << "no caption: " << line.substr(0, 300);
        // A key is said only where a page's caption reads the same (a pad's "B2").
        EXPECT_TRUE(captioned || keys.count(UpperCase(name)) == 0) << "a key: " << line.substr(0, 300);
        EXPECT_TRUE(line.find("; the default") != std::string::npos || line.find(" becomes ") != std::string::npos ||
                    line.find("none is left out") != std::string::npos)
            << "no default: " << line.substr(0, 300);
      }
    }
    Close();
  }
}

}  // namespace
