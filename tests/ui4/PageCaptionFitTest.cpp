// The plans by which a translated caption gets the room it needs on a page that keeps its size,
// one small page a case: it shows whole where it stands, moves what follows it into the page's
// room, wraps within its row, narrows the edits and combo boxes after it or takes width from the
// edit before it, pushes the rows under it down, and only as the last resort ends with "..." and
// has its whole text as its hint. Whatever the plan, its text lies over no other control and
// keeps clear of the next one.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CaptionFit.h"
#include "LanguageHost.h"
#include "PageCaptionFit.h"
#include "Rt_forms.h"
#include "vcl/TestDriver.h"
#include "XPCombo.h"
#include "XPEdits2.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

constexpr int kWidth = 400, kHeight = 200;

// The translations: every caption is the German of its case's key.
const char kStrings[] =
    "[Label_Caption]\n"
    "Caption.'fits'=L\xC3\xA4nge\n"
    "Caption.'moves'=Kleinster Fersenabstand S1\n"
    "Caption.'wraps'=Kleinster Abstand zwischen Geh\xC3\xA4use und Leiterplatte (A1)\n"
    "Caption.'narrows'=Best\xC3\xBC" "ckungsdrucklinienbreite\n"
    "Caption.'combo'=Bauteilk\xC3\xB6rperlage\n"
    "Caption.'leftwards'=Zeichnungslage\n"
    "Caption.'touches'=K\xC3\xB6rperl\xC3\xA4nge\n"
    "Caption.'drops'=Die empfohlenen Abmessungen des Best\xC3\xBC" "ckungsdrucks wurden aus dem gew\xC3\xA4hlten "
    "Geh\xC3\xA4use und seinen Abmessungen berechnet. Auf dieser Seite k\xC3\xB6nnen Sie den Best\xC3\xBC"
    "ckungsdruck weiter anpassen, indem Sie die Linienbreite festlegen.\n"
    "Caption.'shortened'=Best\xC3\xBC" "ckungszeichnungslinienbreite\n"
    "Caption.'alike'=Bauteilbeschreibung\n"
    "Caption.'stacked'=Toleranz des inneren Abstands zwischen den Fersen der gegen\xC3\xBC" "berliegenden "
    "Anschlussreihen\n"
    "Caption.'atitsend'=Kokoonpanopiirustuksen viivanpaksuus\n"
    "[Label_Stacked2]\n"
    "Caption.'stacked'=Vastakkaisten liitosjalkarivien kantap\xC3\xA4iden v\xC3\xA4lisen sis\xC3\xA4" "et\xC3\xA4isyyden "
    "mittatoleranssi\n"
    "[Label_Stacked3]\n"
    "Caption.'stacked'=Komponentin kokonaisleveyden mittatoleranssi liitosjalkoineen\n";

// A page built in code as the wizard's pages are, in the host's language.
class TSamplePage : public TFrame {
 public:
  TSamplePage() : TFrame(nullptr) {}
  std::string ClassName() const override { return "TFrame_Sample"; }
  TLabel* Caption(const std::string& Key, int X, int Y, int W, int H = 15, bool Wrap = false) {
    auto* l = new TLabel(this);
    l->SetName("Label_Caption");
    l->WordWrap = Wrap;
    l->SetCaption(Key);
    l->SetParent(this);
    l->SetBounds(X, Y, W, H);
    if (W <= 0) l->AdjustBounds();
    return l;
  }
  ui::TXPEdit* Edit(const std::string& Name, int X, int Y, int W) {
    auto* e = new ui::TXPEdit(this);
    e->SetName(Name);
    e->SetParent(this);
    e->SetBounds(X, Y, W, 21);
    e->SetText("0.1mm");
    return e;
  }
  ui::TXPComboBox* Combo(int X, int Y, int W, const std::vector<std::string>& Items) {
    auto* c = new ui::TXPComboBox(this);
    c->SetName("Combo");
    c->SetParent(this);
    c->SetBounds(X, Y, W, 21);
    for (const std::string& i : Items) c->Items().Add(i);
    c->SetItemIndex(0);
    return c;
  }
  // A control that can't give up width (a picture, a list).
  TPanel* Block(const std::string& Name, int X, int Y, int W, int H) {
    auto* p = new TPanel(this);
    p->SetName(Name);
    p->SetParent(this);
    p->SetBounds(X, Y, W, H);
    return p;
  }
  // A word-wrapped text of its own name.
  TLabel* Text(const std::string& Name, const std::string& Key, int X, int Y, int W, int H) {
    auto* l = new TLabel(this);
    l->SetName(Name);
    l->WordWrap = true;
    l->SetCaption(Key);
    l->SetParent(this);
    l->SetBounds(X, Y, W, H);
    return l;
  }
  TControl& Named(const std::string& Name) { return *dynamic_cast<TControl*>(FindComponent(Name)); }
};

bool Overlap(const TRect& A, const TRect& B) {
  TRect r;
  return IntersectRect(r, A, B);
}

// Where the caption's text stands: its one line, or its lines.
TRect TextArea(TLabel& L) {
  const std::string text = ui::DrawnCaption(L.Caption());
  if (!L.WordWrap) return Bounds(L.Left(), L.Top(), ui::CaptionTextWidth(L, text), L.Height());
  TDC dc(1, 1);
  dc.SelectFont(L.Font().Data());
  TRect r{0, 0, L.Width(), 0};
  dc.DrawText(text, r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return Bounds(L.Left(), L.Top(), r.Width(), r.Height());
}

TEST(PageCaptionFit, EachPlanGivesTheCaptionItsRoom) {
  ui::InstallClassLibraryHooks();  // another test may have taken them out
  TTestDriver driver;
  uitest::TLanguageHost language(kStrings);
  language.SetLocalizedDialogs(true);
  struct Case {
    const char* Key;
    std::function<void(TSamplePage&)> Build;
    std::function<void(TSamplePage&, TLabel&, const std::map<std::string, TRect>&)> Expect;
    bool Shortened = false;
  };
  using Built = std::map<std::string, TRect>;
  const Case cases[] = {
      {"fits",
       [](TSamplePage& P) { P.Edit("Edit", 212, 4, 90); },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_EQ(L.BoundsRect(), B.at("Label_Caption"));
         EXPECT_EQ(P.Named("Edit").BoundsRect(), B.at("Edit"));
       }},
      {"moves",
       [](TSamplePage& P) { P.Edit("Edit", 72, 4, 90); },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_FALSE(L.WordWrap);
         EXPECT_EQ(P.Named("Edit").Width(), B.at("Edit").Width());
         EXPECT_GT(P.Named("Edit").Left(), B.at("Edit").Left);
       }},
      {"wraps",
       [](TSamplePage& P) { P.Block("Block", 200, 0, 196, 40); },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_TRUE(L.WordWrap);
         EXPECT_EQ(P.Named("Block").BoundsRect(), B.at("Block"));
       }},
      {"narrows",
       [](TSamplePage& P) {
         P.Edit("Edit", 112, 4, 140);
         P.Edit("Edit2", 256, 4, 136);
       },
       [](TSamplePage& P, TLabel&, const Built& B) {
         EXPECT_LT(P.Named("Edit").Width() + P.Named("Edit2").Width(), B.at("Edit").Width() + B.at("Edit2").Width());
         EXPECT_GE(P.Named("Edit").Width(), 56);
         EXPECT_LE(P.Named("Edit2").Left() + P.Named("Edit2").Width(), kWidth - 4);
       }},
      {"combo",
       [](TSamplePage& P) { P.Combo(92, 4, 300, {"Lage 1", "Lage 2"}); },
       [](TSamplePage& P, TLabel&, const Built& B) {
         auto& combo = dynamic_cast<ui::TXPComboBox&>(P.Named("Combo"));
         EXPECT_LT(combo.Width(), B.at("Combo").Width());
         EXPECT_GE(combo.Width(), combo.NarrowestWidth());
         EXPECT_LE(combo.Left() + combo.Width(), kWidth - 4);
       }},
      {"leftwards",
       [](TSamplePage& P) {
         P.Edit("Edit", 8, 4, 120);
         P.Block("Block", 176, 0, 216, 30);
       },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_LT(P.Named("Edit").Width(), B.at("Edit").Width());
         EXPECT_LT(L.Left(), B.at("Label_Caption").Left);
         EXPECT_EQ(P.Named("Block").BoundsRect(), B.at("Block"));
       }},
      {"touches",
       [](TSamplePage& P) {
         TLabel& l = dynamic_cast<TLabel&>(P.Named("Label_Caption"));
         P.Edit("Edit", l.Left() + ui::CaptionTextWidth(l, l.Caption()) + 1, 4, 90);
       },
       [](TSamplePage& P, TLabel& L, const Built&) {
         EXPECT_GE(P.Named("Edit").Left() - (L.Left() + ui::CaptionTextWidth(L, L.Caption())), ui::CaptionClearance);
       }},
      {"drops",
       [](TSamplePage& P) {
         P.Edit("Edit", 100, 50, 90);
         P.Block("Block", 8, 80, 200, 40);
       },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_TRUE(L.WordWrap);
         EXPECT_LE(L.Left() + L.Width(), kWidth - 4);
         // The rows under it move down alike.
         const int drop = P.Named("Edit").Top() - B.at("Edit").Top;
         EXPECT_GT(drop, 0);
         EXPECT_EQ(P.Named("Block").Top() - B.at("Block").Top, drop);
       }},
      {"shortened",
       [](TSamplePage& P) { P.Block("Block", 72, 0, 324, 30); },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_EQ(L.EllipsisPosition, TEllipsisPosition::epEndEllipsis);
         EXPECT_EQ(L.Hint, L.Caption());
         EXPECT_TRUE(L.ShowHint());
         // What it shows fits the room it has.
         TDC dc(1, 1);
         dc.SelectFont(L.Font().Data());
         TRect r{0, 0, L.Width(), L.Height()};
         dc.DrawText(L.Caption(), r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
         EXPECT_LE(r.Width(), L.Width());
         EXPECT_EQ(P.Named("Block").BoundsRect(), B.at("Block"));
       },
       true},
      // A column of edits of two widths (a name and a description) after a word no row can wrap:
      // the edits start later and narrow alike, the wider one stays the wider.
      {"alike",
       [](TSamplePage& P) {
         P.Edit("Edit", 72, 4, 300);
         P.Text("Label_Short", "x", 8, 34, 20, 15);
         P.Edit("Edit2", 72, 30, 320);
       },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_FALSE(L.WordWrap);
         EXPECT_GT(P.Named("Edit").Left(), B.at("Edit").Left);
         EXPECT_EQ(P.Named("Edit").Left(), P.Named("Edit2").Left());
         EXPECT_EQ(B.at("Edit").Width() - P.Named("Edit").Width(), B.at("Edit2").Width() - P.Named("Edit2").Width());
         EXPECT_LE(P.Named("Edit2").Left() + P.Named("Edit2").Width(), kWidth - 4);
       }},
      // Three texts of three rows that each need another line where the edits beside them can't
      // move: the rows move apart, each text beside its own edit, the rows' gap as built (10).
      {"stacked",
       [](TSamplePage& P) {
         P.Edit("Edit", 250, 8, 90);
         P.Text("Label_Stacked2", "stacked", 8, 50, 230, 32);
         P.Edit("Edit2", 250, 50, 90);
         P.Text("Label_Stacked3", "stacked", 8, 92, 230, 32);
         P.Edit("Edit3", 250, 92, 90);
         P.Block("Block", 344, 0, 52, 140);
       },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         TControl* rows[][2] = {{&L, &P.Named("Edit")},
                                {&P.Named("Label_Stacked2"), &P.Named("Edit2")},
                                {&P.Named("Label_Stacked3"), &P.Named("Edit3")}};
         int lines = 0;
         for (auto& [text, edit] : rows) {
           auto& l = dynamic_cast<TLabel&>(*text);
           EXPECT_LE(TextArea(l).Height(), l.Height()) << l.Name();
           lines = std::max(lines, TextArea(l).Height());
           EXPECT_EQ(edit->Left(), B.at("Edit").Left);
           EXPECT_LT(edit->Top(), l.Top() + TextArea(l).Height()) << l.Name() << " beside its edit";
           EXPECT_GT(edit->Top() + edit->Height(), l.Top()) << l.Name() << " beside its edit";
         }
         EXPECT_GT(lines, 32);  // they needed another line
         for (int i = 0; i + 1 < 3; ++i) {
           auto& a = dynamic_cast<TLabel&>(*rows[i][0]);
           EXPECT_EQ(rows[i + 1][0]->Top() - (a.Top() + a.Height()), 10) << a.Name();
         }
       }},
      // A compound wider than its room on a line of its own: shortened at its end, on one line.
      {"atitsend",
       [](TSamplePage& P) { P.Block("Block", 104, 0, 292, 30); },
       [](TSamplePage& P, TLabel& L, const Built& B) {
         EXPECT_EQ(L.EllipsisPosition, TEllipsisPosition::epEndEllipsis);
         for (const std::string& line : ui::WrapLines(L, L.Caption(), L.Width()))
           if (L.WordWrap) EXPECT_LE(ui::CaptionTextWidth(L, line), L.Width()) << "cut in its line " << line;
         EXPECT_EQ(P.Named("Block").BoundsRect(), B.at("Block"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    TSamplePage page;
    page.BeginLoading();
    page.SetBounds(0, 0, kWidth, kHeight);
    const std::string key = c.Key;
    TLabel* label = key == "drops" ? page.Caption(key, 8, 8, 380, 30, true)
                    : key == "leftwards" ? page.Caption(key, 132, 8, 40)
                    : key == "fits" ? page.Caption(key, 8, 8, 200)
                    : key == "narrows" ? page.Caption(key, 8, 8, 100)
                    : key == "combo" ? page.Caption(key, 8, 8, 80)
                    : key == "wraps" ? page.Caption(key, 8, 8, 180)
                    : key == "touches" ? page.Caption(key, 8, 8, 0)
                    : key == "alike" ? page.Caption(key, 8, 8, 60)
                    : key == "stacked" ? page.Text("Label_Caption", key, 8, 8, 230, 32)
                    : key == "atitsend" ? page.Caption(key, 8, 8, 92, 30, true)
                    : page.Caption(key, 8, 8, 60);
    c.Build(page);
    page.EndLoading();
    ASSERT_NE(label->Caption(), key) << "not translated";
    Built built;
    for (int i = 0; i < page.ControlCount(); ++i) built[page.Controls(i)->Name()] = page.Controls(i)->BoundsRect();
    ui::FitPageCaptionsToText(page, 0);
    c.Expect(page, *label, built);
    // Whole (or shortened as the case says), over nothing, clear of what follows it.
    EXPECT_EQ(label->EllipsisPosition == TEllipsisPosition::epEndEllipsis, c.Shortened);
    const TRect text = TextArea(*label);
    if (!c.Shortened) {
      EXPECT_LE(text.Width(), label->Width());
      EXPECT_LE(text.Height(), label->Height());
    }
    const TRect shown = c.Shortened ? label->BoundsRect() : text;
    for (int i = 0; i < page.ControlCount(); ++i) {
      TControl* o = page.Controls(i);
      if (o == label) continue;
      TRect clear = shown;
      clear.Right += ui::CaptionClearance;
      EXPECT_FALSE(Overlap(clear, o->BoundsRect())) << o->Name() << " at " << o->Left() << "," << o->Top();
      EXPECT_LE(o->Left() + o->Width(), kWidth) << o->Name();
      EXPECT_LE(o->Top() + o->Height(), kHeight) << o->Name();
    }
    EXPECT_LE(label->Left() + label->Width(), kWidth);
  }
}

}  // namespace
