#include "PackagePage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <exception>

#include "ExternalForm.h"
#include "FootprintUtilities.h"
#include "PackageCheck.h"
#include "Pcbclass.h"
#include "RT_PCB.h"
#include "Rt_Patternsmith.h"
#include "Rt_Util.h"
#include "WinXPButtons.h"
#include "PageCaptionFit.h"
#include "Rt_forms.h"
#include "PageCombo.h"
#include "XPEdits2.h"
#include "XPGroups.h"
#include "XPPanels.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/TreeList.h"

using namespace vcl;
using namespace ui;

int32_t ParseWholeNumber(const std::string& Text) {
  const char* b = Text.data();
  const char* e = b + Text.size();
  // An optional sign, then digits only; from_chars takes the minus itself.
  const bool plus = b != e && *b == '+';
  if (plus) ++b;
  const char* digits = (!plus && b != e && *b == '-') ? b + 1 : b;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(b, e, v, 10);
  if (digits == e || *digits < '0' || *digits > '9' || ec != std::errc() || p != e)
    throw EInvalidValue("'" + Text + "' is not a valid integer value");
  return v;
}

int32_t ParseWholeNumberOrZero(const std::string& Text) { return Text.empty() ? 0 : ParseWholeNumber(Text); }


TPackagePage::TPackagePage(TFootprintGenerator& AGenerator, std::string AClassName, bool AHasPreview)
    : TFrame(nullptr), Generator(AGenerator), FClassName(std::move(AClassName)), FHasPreview(AHasPreview) {
  DoubleBuffered = true;
}

TPackagePage::~TPackagePage() {
  // The preview belongs to the wizard: hand it back before this page's panel frees its children.
  if (Panel_Preview)
    for (int i = Panel_Preview->ControlCount() - 1; i >= 0; --i) {
      TControl* c = Panel_Preview->Controls(i);
      if (c == Generator.PreviewControl) c->SetParent(nullptr);
    }
}

void TPackagePage::BeginBuild() {
  BeginLoading();
  SetBounds(0, 0, PageWidth, PageHeight);
  if (FHasPreview) {
    Label_Preview = AddLabel("Label_Preview", "Preview", PreviewLeft, PreviewTop - 18);
    Panel_Preview = new TXPExtPanel(this);
    Panel_Preview->SetName("Panel_Preview");
    Panel_Preview->SetCaption("");
    Panel_Preview->SetKind(TXPExtPanelKind::epkSimple);
    Panel_Preview->SetParent(this);
    Panel_Preview->SetBounds(PreviewLeft, PreviewTop, PreviewSize, PreviewSize);
  }
}

void TPackagePage::EndBuild() {
  // The preview comes last in tab order, after every control of the page.
  if (Panel_Preview) Panel_Preview->SetTabOrder(ControlCount() - 1);
  // The page holds the stops; as one itself it would take a Tab and show nothing.
  SetTabStop(false);
  // Each edit is named by the caption beside it as built, wherever fitting moves them later.
  for (TCustomXPEdit* e : PageEdits()) {
    const TControl* c = CaptionControlBeside(*e);
    if (c) FCaptions.emplace_back(e, c);
    // The captioned controls that stand above the row, at or left of where it starts: the
    // headings of the groups the edit is in, nearest first; then its group boxes.
    const int rowLeft = c && !dynamic_cast<const TXPGroupBox*>(c) ? std::min(c->Left(), e->Left()) : e->Left();
    std::vector<const TControl*> above;
    for (int i = 0; e->Parent() && i < e->Parent()->ControlCount(); ++i) {
      const TControl* h = e->Parent()->Controls(i);
      const bool captioned = dynamic_cast<const TLabel*>(h) || dynamic_cast<const TXPCheckControl*>(h);
      if (captioned && h->Top() + h->Height() <= e->Top() && h->Left() <= rowLeft) above.push_back(h);
    }
    std::stable_sort(above.begin(), above.end(), [](const TControl* a, const TControl* b) { return a->Top() > b->Top(); });
    for (const TWinControl* p = e->Parent(); p && p != this; p = p->Parent())
      if (dynamic_cast<const TXPGroupBox*>(p)) above.push_back(p);
    FHeadings.emplace_back(e, std::move(above));
  }
  EndLoading();
  ui::FitPageCaptionsToText(*this, FHasPreview ? PreviewLeft : 0);
}

TControl* TPackagePage::Control(const std::string& Name) const {
  return dynamic_cast<TControl*>(FindComponent(Name));
}

void TPackagePage::SetText(const std::string& Name, const std::string& Text, bool GrowToLines) {
  TControl* c = Control(Name);
  if (!c) return;
  ui::SetTranslatedCaption(*c, Text);
  auto* l = dynamic_cast<TLabel*>(c);
  if (GrowToLines && l && l->Caption() == Text) {
    const TRect r = l->BoundsRect();
    l->AdjustBounds();
    l->SetBounds(r.Left, r.Top, r.Width(), std::max(r.Height(), l->Height()));
  }
  ui::FitPageCaptionsToText(*this, FHasPreview ? PreviewLeft : 0);
}

TLabel* TPackagePage::AddLabel(const std::string& Name, const std::string& Caption, int X, int Y, int W,
                               TWinControl* Parent) {
  auto* l = new TLabel(this);
  l->SetName(Name);
  l->SetCaption(Caption);
  l->SetParent(ParentOr(Parent));
  l->SetBounds(X, Y, W > 0 ? W : 200, 15);
  if (W <= 0) l->AdjustBounds();
  return l;
}

TLabel* TPackagePage::AddText(const std::string& Name, const std::string& Caption, int X, int Y, int W, int H,
                              TWinControl* Parent) {
  auto* l = new TLabel(this);
  l->SetName(Name);
  l->WordWrap = true;
  l->SetCaption(Caption);
  l->SetParent(ParentOr(Parent));
  l->SetBounds(X, Y, W, H);
  // Never shorter than its wrapped lines: the last one is not cut. A translation keeps the
  // height as built: the page's fitting finds the room its lines need.
  if (l->Caption() != Caption) return l;
  l->AdjustBounds();
  l->SetBounds(X, Y, W, std::max(H, l->Height()));
  return l;
}

void TPackagePage::PlaceEdit(TCustomXPEdit* Edit, const std::string& Name, const std::string& Text, int X, int Y,
                             bool Enabled, int W, TWinControl* Parent) {
  Edit->SetName(Name);
  Edit->SetParent(ParentOr(Parent));
  Edit->SetBounds(X, Y, W, 21);
  Edit->SetText(Text);
  Edit->SetEnabled(Enabled);
  Edit->OnEnter = [this](TObject* s) { EditEnter(s); };
  Edit->OnExit = [this](TObject* s) { EditExit(s); };
  Edit->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { EditKeyUp(s, k, sh); };
}

TXPEdit* TPackagePage::AddEdit(const std::string& Name, const std::string& Text, int X, int Y, bool Enabled, int W,
                               TWinControl* Parent) {
  auto* e = new TXPEdit(this);
  PlaceEdit(e, Name, Text, X, Y, Enabled, W, Parent);
  return e;
}

TXPCheckBox* TPackagePage::AddCheckBox(const std::string& Name, const std::string& Caption, int X, int Y,
                                       bool Checked, int W, TWinControl* Parent) {
  auto* c = new TXPCheckBox(this);
  c->SetName(Name);
  c->SetCaption(Caption);
  c->SetParent(ParentOr(Parent));
  c->SetBounds(X, Y, W, 17);
  c->SetChecked(Checked);  // no handler yet: the starting state only
  return c;
}

TXPRadioButton* TPackagePage::AddRadio(const std::string& Name, const std::string& Caption, int X, int Y,
                                       bool Checked, int W, TWinControl* Parent) {
  auto* r = new TXPRadioButton(this);
  r->SetName(Name);
  r->SetCaption(Caption);
  r->SetParent(ParentOr(Parent));
  r->SetBounds(X, Y, W, 17);
  r->SetChecked(Checked);
  return r;
}

TXPComboBox* TPackagePage::AddCombo(const std::string& Name, const std::vector<std::string>& Items, int Selected,
                                    int X, int Y, int W, TWinControl* Parent) {
  return NewPageCombo(this, ParentOr(Parent), Name, Items, Selected, X, Y, W);
}

TXPGroupBox* TPackagePage::AddGroup(const std::string& Name, const std::string& Caption, int X, int Y, int W,
                                    int H) {
  auto* g = new TXPGroupBox(this);
  g->SetName(Name);
  g->SetCaption(Caption);
  g->SetParent(this);
  g->SetBounds(X, Y, W, H);
  return g;
}

TImage* TPackagePage::AddPicture(const std::string& GroupName, const std::string& ImageName,
                                 const std::string& Resource, int X, int Y, int W, int H) {
  auto* g = AddGroup(GroupName, "", X, Y, W, H);
  auto* image = new TImage(this);
  image->SetName(ImageName);
  image->SetParent(g);
  image->SetBounds(4, 4, W - 8, H - 8);
  // Each picture is drawn for its box: shown as drawn, never scaled.
  image->Center = true;
  LoadImageFromResource(image, Resource);
  return image;
}

void TPackagePage::ShowPicture(const std::string& ImageName, const std::string& Resource) {
  LoadImageFromResource(dynamic_cast<TImage*>(Control(ImageName)), Resource);
}

void TPackagePage::BindValue(TCustomXPEdit* Edit, TFieldRef<double> Field) {
  BindValue(
      Edit, [Field] { return Field(); }, [Field](double v) { Field() = v; });
  FBindings.back().Address = [Field]() -> const void* { return &Field(); };
}

void TPackagePage::BindValue(TCustomXPEdit* Edit, std::function<double()> Get, std::function<void(double)> Set) {
  TBinding b;
  b.Edit = Edit;
  b.Get = std::move(Get);
  b.Set = std::move(Set);
  FBindings.push_back(std::move(b));
}

void TPackagePage::BindWhole(TCustomXPEdit* Edit, std::function<int32_t()> Get, std::function<void(int32_t)> Set) {
  TBinding b;
  b.Edit = Edit;
  b.Whole = true;
  b.GetWhole = std::move(Get);
  b.SetWhole = std::move(Set);
  FBindings.push_back(std::move(b));
}

void TPackagePage::AddReadStep(std::function<void()> Step) {
  TBinding b;
  b.After.push_back(std::move(Step));
  FBindings.push_back(std::move(b));
}

void TPackagePage::SetValueRule(std::initializer_list<TCustomXPEdit*> Edits, TValueRule Rule) {
  for (TCustomXPEdit* e : Edits)
    for (auto& b : FBindings)
      if (e && b.Edit == e) b.Rule = Rule;
}

void TPackagePage::SetCaptionControl(TCustomXPEdit* Edit, const TControl* Caption) {
  for (auto& c : FCaptions)
    if (c.first == Edit) {
      c.second = Caption;
      return;
    }
  FCaptions.emplace_back(Edit, Caption);
}

void TPackagePage::AfterRead(TCustomXPEdit* Edit, std::function<void()> Step) {
  for (auto& b : FBindings)
    if (b.Edit && b.Edit == Edit) {
      b.After.push_back(std::move(Step));
      return;
    }
}

TPackagePage::TFlagBox& TPackagePage::AddFlagBox(TXPCheckBox* Box, TFieldRef<bool> Flag,
                                                 std::vector<TControl*> Edits, bool ReloadOnlyWhenChecked) {
  auto f = std::make_unique<TFlagBox>();
  f->Box = Box;
  f->Flag = std::move(Flag);
  f->Edits = std::move(Edits);
  f->ReloadOnlyWhenChecked = ReloadOnlyWhenChecked;
  TFlagBox* raw = f.get();
  Box->OnClick = [this, raw](TObject*) { Guarded([&] { FlagBoxClick(*raw); }); };
  FFlagBoxes.push_back(std::move(f));
  return *raw;
}

void TPackagePage::EnableFlagEdits(TFlagBox& Box) {
  const bool checked = Box.Box->Checked();
  const bool active = !Box.Active || Box.Active();
  for (TControl* c : Box.Edits) c->SetEnabled(!checked && active);
  for (TControl* c : Box.EnabledWhenChecked) c->SetEnabled(checked);
}

void TPackagePage::FlagBoxClick(TFlagBox& Box) {
  const bool checked = Box.Box->Checked();
  EnableFlagEdits(Box);
  Box.Flag() = checked;
  RunCalculate();
  if (!Box.ReloadOnlyWhenChecked || checked) {
    LoadFromDefinition();
    // Pages that leave the preview to the wizard on entry still show the reloaded values at once.
    if (!PreviewOnLoad) ShowPreview();
  }
}

std::string TPackagePage::ValueText(double Value) { return FormatUnitValue(CurrentUnits, Value); }

void TPackagePage::ReadBindings() {
  FUnread = nullptr;
  for (auto& b : FBindings) {
    if (b.Edit && !Takes(b.Edit)) continue;
    try {
      if (b.Edit && b.Whole)
        b.SetWhole(ParseWholeNumber(b.Edit->GetText()));
      else if (b.Edit)
        b.Set(ParseUnitValue(b.Edit->GetText(), CurrentUnits));
    } catch (const std::exception& e) {
      if (FKeeping) {
        FUnkept.push_back(b.Edit);
        continue;
      }
      NoteRefusal(*b.Edit, b.Whole, e);
      throw;
    }
    for (auto& step : b.After) ReadValue(step);
  }
}

void TPackagePage::ReadValue(const std::function<void()>& Read) {
  if (!FKeeping) return Read();
  try {
    Read();
  } catch (const std::exception&) {
  }
}

void TPackagePage::ReadValue(TCustomXPEdit& Edit, bool Whole, const std::function<void()>& Read) {
  if (!Takes(&Edit)) return;
  try {
    Read();
  } catch (const std::exception& e) {
    if (FKeeping) {
      FUnkept.push_back(&Edit);
      return;
    }
    NoteRefusal(Edit, Whole, e);
    throw;
  }
}

void TPackagePage::NoteRefusal(ui::TCustomXPEdit& Edit, bool Whole, const std::exception& Why) {
  FUnread = &Edit;
  const std::string text = Edit.GetText();
  FRefusal = CaptionOf(Edit) + ": " +
             (dynamic_cast<const ERefusedValue*>(&Why) ? std::string(Why.what())
              : Whole                                  ? UnreadableWholeNumberWords(text)
                                                       : UnreadableValueWords(text));
}

bool TPackagePage::Takes(const TWinControl* Edit) const {
  if (!FKeeping) return true;
  if (std::find(FSkipped.begin(), FSkipped.end(), Edit) != FSkipped.end()) return false;
  return FOnly.empty() || std::find(FOnly.begin(), FOnly.end(), Edit) != FOnly.end();
}

void TPackagePage::ReadKept(const std::vector<TCustomXPEdit*>& Edits) {
  FKeeping = true;
  FOnly.assign(Edits.begin(), Edits.end());
  FUnkept.clear();
  try {
    // The boxes as the page shows them: a box clicked is taken at once, never refused.
    for (auto& f : FFlagBoxes) f->Flag() = f->Box->Checked();
    ReadBindings();
    ReadExtra();
    RunCalculate();
  } catch (const std::exception&) {
  }
  FOnly.clear();
  FKeeping = false;
}

bool TPackagePage::Buildable() {
  auto* check = dynamic_cast<TBuildCheck*>(&Generator);
  if (!check) return true;
  try {
    check->CheckFootprintBuild();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TPackagePage::Entered() {
  Generator.KeepDefinitions(FAccepted);
  FHasAccepted = true;
  FAcceptedBuildable = Buildable();
}

void TPackagePage::RestoreAccepted() {
  if (!FHasAccepted) return;
  try {
    Generator.RestoreDefinitions(&FAccepted);
  } catch (const std::exception&) {
  }
}

void TPackagePage::KeepReadableValues() {
  if (!FHasAccepted) Entered();
  NormaliseCounts();
  FSkipped.clear();
  ReadKept({});
  // A value that does not read or that the page refuses is not kept: the page goes back to
  // what it was entered with (a value taken while it was typed goes too) and reads the others
  // again. Each round skips one more edit at least.
  const size_t edits = PageEdits().size();
  for (size_t round = 0; round <= edits; ++round) {
    std::vector<const TWinControl*> fresh;
    auto skip = [&](const TWinControl* Edit) {
      if (std::find(FSkipped.begin(), FSkipped.end(), Edit) == FSkipped.end() &&
          std::find(fresh.begin(), fresh.end(), Edit) == fresh.end())
        fresh.push_back(Edit);
    };
    for (const TWinControl* e : FUnkept) skip(e);
    for (const auto& r : RefusedEdits(true, true)) skip(r.first);
    if (fresh.empty()) break;
    FSkipped.insert(FSkipped.end(), fresh.begin(), fresh.end());
    RestoreAccepted();
    ReadKept({});
  }
  FSkipped.clear();
  // A footprint the build refuses keeps nothing of the page.
  if (FAcceptedBuildable && !Buildable()) RestoreAccepted();
}

void TPackagePage::KeepAcceptedValues() {
  if (!FHasAccepted) return;
  bool refused = false;
  try {
    RunCalculate();
  } catch (const std::exception&) {
    refused = true;
  }
  if (refused || !RefusedEdits(true, true).empty() || (FAcceptedBuildable && !Buildable())) RestoreAccepted();
}

std::vector<TCustomXPEdit*> TPackagePage::PageEdits() const {
  std::vector<TCustomXPEdit*> edits;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* e = dynamic_cast<TCustomXPEdit*>(Components(i))) edits.push_back(e);
  return edits;
}

void TPackagePage::WriteEditsSafely() {
  for (auto& b : FBindings) {
    if (!b.Edit) continue;
    try {
      b.Edit->SetText(b.Whole ? std::to_string(b.GetWhole()) : ValueText(b.Get()));
    } catch (const std::exception&) {
      b.Edit->SetText("");
    }
  }
  try {
    WriteExtra();
  } catch (const std::exception&) {
  }
}

std::vector<std::string> TPackagePage::DefaultTexts() {
  TDefinitionsSnapshot now;
  Generator.KeepDefinitions(now);
  try {
    Generator.RestoreDefinitions(nullptr);
  } catch (const std::exception&) {
  }
  WriteEditsSafely();
  std::vector<std::string> texts;
  for (TCustomXPEdit* e : PageEdits()) texts.push_back(e->GetText());
  try {
    Generator.RestoreDefinitions(&now);
  } catch (const std::exception&) {
  }
  return texts;
}

namespace {
// "a", "a and b", "a, b and c".
std::string JoinWords(const std::vector<std::string>& Words) {
  std::string r;
  for (size_t i = 0; i < Words.size(); ++i) r += (i == 0 ? "" : i + 1 == Words.size() ? " and " : ", ") + Words[i];
  return r;
}
}  // namespace

void TPackagePage::AcceptStoredValues(std::vector<std::string>& Notes) {
  // The page's own refusals first, so that the stored values that did not read are looked at
  // among values the page takes; they are said first.
  std::vector<std::string> own;
  [&] {
    WriteEditsSafely();
    // The flag boxes as stored, so that the page's rules look at the edits they open.
    SetFlagBoxesQuietly();
    const std::vector<TCustomXPEdit*> edits = PageEdits();
    std::vector<std::string> stored;
    for (TCustomXPEdit* e : edits) stored.push_back(e->GetText());
    // Counts as the page's check normalises them.
    NormaliseCounts();
    std::vector<TCustomXPEdit*> changed;
    for (size_t i = 0; i < edits.size(); ++i)
      if (edits[i]->GetText() != stored[i]) {
        changed.push_back(edits[i]);
        own.push_back(CaptionOf(*edits[i]) + ": " + stored[i] + " becomes " + edits[i]->GetText());
      }
    if (!changed.empty()) ReadKept(changed);
    // Values the page refuses on their own, and values no edit can show, take the defaults; then
    // a rule between values that still fails with those (a stored maximum below the minimum's
    // default) takes the defaults of the values it relates that are still stored. The defaults
    // pass every rule, so this ends.
    std::vector<std::string> defaults;
    std::vector<TCustomXPEdit*> replaced;
    for (int round = 0; round < 3; ++round) {
      std::vector<std::pair<TCustomXPEdit*, std::string>> refused;
      try {
        RunCalculate();
        refused = RefusedEdits(false, true);
      } catch (const std::exception&) {
      }
      for (auto& b : FBindings)
        if (b.Edit && b.Edit->GetText().empty() &&
            std::none_of(refused.begin(), refused.end(), [&](const auto& r) { return r.first == b.Edit; }))
          refused.emplace_back(b.Edit, CaptionOf(*b.Edit) + ": the stored value lies beyond the board range");
      if (refused.empty()) return;
      if (defaults.empty()) defaults = DefaultTexts();
      std::vector<TCustomXPEdit*> take;
      // One note for each refusal: the edits of a pair share theirs. A value that has its default
      // already is not said again.
      std::vector<std::pair<std::string, std::vector<std::string>>> taken;
      for (const auto& [edit, why] : refused) {
        const size_t i = static_cast<size_t>(std::find(edits.begin(), edits.end(), edit) - edits.begin());
        if (i >= defaults.size()) continue;
        edit->SetText(defaults[i]);
        take.push_back(edit);
        if (std::find(replaced.begin(), replaced.end(), edit) != replaced.end()) continue;
        replaced.push_back(edit);
        if (taken.empty() || taken.back().first != why) taken.emplace_back(why, std::vector<std::string>{});
        taken.back().second.push_back(defaults[i]);
      }
      for (const auto& [why, texts] : taken)
        own.push_back(why + (texts.size() == 1 ? "; the default " + texts[0] + " is used"
                                                 : "; the defaults " + JoinWords(texts) + " are used"));
      ReadKept(take);
      if (take.empty()) return;
    }
  }();
  NoteUnreadStoredValues(Notes);
  Notes.insert(Notes.end(), own.begin(), own.end());
}

void TPackagePage::SetFlagBoxesQuietly() {
  for (auto& f : FFlagBoxes) {
    auto click = std::move(f->Box->OnClick);
    f->Box->OnClick = nullptr;
    try {
      f->Box->SetChecked(f->Flag());
    } catch (const std::exception&) {
    }
    f->Box->OnClick = std::move(click);
    EnableFlagEdits(*f);
  }
}

namespace {
// Now with the value of Section and Key changed to another of its kind; false when Now holds
// none. A length moves by a millimetre, a count or level by one, a switch turns over, a text
// becomes another of "", "1" and "2" (Try: which other; false when there is no such).
bool ChangeStoredValue(TOptionsSnapshot& Now, const std::string& Section, const std::string& Key, int Try = 0) {
  const TOptionsSnapshot::TValue* v = Now.Find(Section, Key);
  if (!v) return false;
  TOptionsSnapshot::TValue other;
  if (const std::string* t = std::get_if<std::string>(v)) {
    // A text is a choice's code more often than not: another of the usual ones.
    std::vector<std::string> others;
    for (const char* x : {"", "1", "2"})
      if (*t != x) others.emplace_back(x);
    if (Try >= static_cast<int>(others.size())) return false;
    other = others[static_cast<size_t>(Try)];
  } else if (Try > 0) {
    return false;
  } else if (const double* d = std::get_if<double>(v)) {
    other = std::isfinite(*d) && std::fabs(*d) < 1e6 ? *d + 1 : 1.0;
  } else if (const int32_t* i = std::get_if<int32_t>(v)) {
    other = *i > 0 ? *i - 1 : *i + 1;
  } else {
    other = !std::get<bool>(*v);
  }
  Now.Set(Section, Key, std::move(other));
  return true;
}

// The definitions of G read from Values, and nothing else.
void LoadDefinitionsFrom(TFootprintGenerator& G, TOptionsSnapshot& Values) {
  TOptionsSnapshotScope scope(Values);
  if (auto* p = G.GetPackageDefinition()) p->Load(G.OptionsPrefix);
  if (auto* f = G.GetFootprintDefinition()) f->Load(G.OptionsPrefix);
}

// What a run makes of Values at its start: the definitions, the name and description, and the
// footprint it would build.
struct TStart {
  bool Calculated = false;
  TOptionsSnapshot Values;
  std::string Name, Description, Drawing;
};
TStart StartFrom(TFootprintGenerator& G, TOptionsSnapshot& Values) {
  TStart r;
  LoadDefinitionsFrom(G, Values);
  G.SetStartValues();
  try {
    G.DefinitionsRestored();
    G.Calculate();
  } catch (const std::exception&) {
    return r;
  }
  r.Calculated = true;
  G.KeepDefinitions(r.Values);
  r.Name = G.GetFootprintName();
  r.Description = G.GetDescription();
  try {
    TFootprintRecording drawing;
    G.BuildFootprint({});
    r.Drawing = drawing.Text();
  } catch (const std::exception& e) {
    r.Drawing = e.what();
  }
  return r;
}

// A stored value as a message says it: a length with its unit, a count, a switch.
std::string ValueWords(const TOptionsSnapshot::TValue& V) {
  if (const double* d = std::get_if<double>(&V)) return TPackageCheck::LengthText(*d);
  if (const int32_t* i = std::get_if<int32_t>(&V)) return std::to_string(*i);
  if (const bool* b = std::get_if<bool>(&V)) return *b ? "(ticked)" : "(not ticked)";
  const std::string& t = std::get<std::string>(V);
  return t.empty() ? std::string() : vcl::QuotedText(t, 200);
}

// What a person knows of a stored value no page shows by itself; Used, where given, says what
// takes its place.
struct TUnshownValueWords {
  const char* Key;
  const char* Caption;
  const char* Used;
};
const TUnshownValueWords* WordsOfUnshownKey(const std::string& Key) {
  static const TUnshownValueWords Words[] = {
      {"AbsentPins", "The pins left out of the footprint", "none is left out"},
      {"TrimmedPins", "Trimmed Pins", ""},
      {"Matrix", "Matrix Type", ""},
      {"Pin1", "Pin 1 Location", ""},
      {"A1min", "Minimum Standoff Height (A1)", ""},
      {"A2min", "Minimum Package Height (A2)", ""},
      {"Amin", "Minimum Height (A)", ""},
      {"Nref", "Number of pins", ""},
      {"CYExcess", "Courtyard Excess", ""},
      {"CYExess", "Courtyard Excess", ""},
      {"LargePinCount", "Large Pin Options", ""},
      {"PinAIsLarge", "Large Pin Options", ""},
      {"PinBIsLarge", "Large Pin Options", ""},
      {"PinCIsLarge", "Large Pin Options", ""},
      {"PinDIsLarge", "Large Pin Options", ""},
  };
  for (const auto& w : Words)
    if (SameText(Key, w.Key)) return &w;
  return nullptr;
}
}  // namespace

std::string CaptionOfUnshownStoredValue(const std::string& Key) {
  const TUnshownValueWords* words = WordsOfUnshownKey(Key);
  return words ? words->Caption : std::string();
}

TPackagePage::TReach TPackagePage::StoredValueReaches(const TOptionsSnapshot& Now, const std::string& Section,
                                                     const std::string& Key) {
  TOptionsSnapshot now = Now, changed = Now;
  if (!ChangeStoredValue(changed, Section, Key)) return TReach::Beyond;
  TStart a = StartFrom(Generator, now), b = StartFrom(Generator, changed);
  if (a.Calculated != b.Calculated || a.Name != b.Name || a.Description != b.Description || a.Drawing != b.Drawing)
    return TReach::Beyond;
  if (!a.Calculated || a.Values.SameValues(b.Values)) return TReach::Nothing;
  // The value itself aside: a value kept only to be kept again reaches nothing beyond itself.
  if (const TOptionsSnapshot::TValue* v = a.Values.Find(Section, Key)) b.Values.Set(Section, Key, *v);
  return a.Values.SameValues(b.Values) ? TReach::Itself : TReach::Beyond;
}

TPackagePage::TShownStored TPackagePage::ShowingStored(const TOptionsSnapshot& Now, const std::string& Section,
                                                       const std::string& Key) {
  for (int attempt = 0;; ++attempt) {
    TOptionsSnapshot changed = Now;
    if (!ChangeStoredValue(changed, Section, Key, attempt)) return {};
    if (TShownStored shown = ShowingChanged(Now, changed); shown.Control) return shown;
  }
}

TPackagePage::TShownStored TPackagePage::ShowingChanged(const TOptionsSnapshot& Now, const TOptionsSnapshot& Changed) {
  TOptionsSnapshot now = Now, changed = Changed;
  // The values of the bound edits and the flags first: reading them changes nothing on the page.
  struct TValues {
    std::vector<double> Bound;
    std::vector<bool> Flags;
  };
  auto values = [this](TOptionsSnapshot& From) {
    LoadDefinitionsFrom(Generator, From);
    TValues v;
    for (auto& b : FBindings) {
      double x = std::nan("");
      try {
        x = b.Whole ? static_cast<double>(b.GetWhole()) : b.Get();
      } catch (const std::exception&) {
      }
      v.Bound.push_back(x);
    }
    for (auto& f : FFlagBoxes) v.Flags.push_back(f->Flag());
    return v;
  };
  const TValues a = values(now), b = values(changed);
  for (size_t i = 0; i < FBindings.size(); ++i) {
    const double x = a.Bound[i], y = b.Bound[i];
    if (FBindings[i].Edit && !(x == y || (std::isnan(x) && std::isnan(y)))) return {FBindings[i].Edit};
  }
  for (size_t i = 0; i < FFlagBoxes.size(); ++i)
    if (a.Flags[i] != b.Flags[i]) return {FFlagBoxes[i]->Box};
  // Then what the page writes itself: edits, switches, lists.
  struct TState {
    TControl* Control;
    int Column;
    std::string Value;
  };
  auto states = [this](TOptionsSnapshot& From) {
    LoadDefinitionsFrom(Generator, From);
    WriteEditsSafely();
    std::vector<TState> r;
    for (int i = 0; i < ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(Components(i));
      if (auto* edit = dynamic_cast<TCustomXPEdit*>(c)) {
        r.push_back({c, -1, edit->GetText()});
      } else if (auto* box = dynamic_cast<TXPCheckControl*>(c)) {
        r.push_back({c, -1, box->Checked() ? "1" : "0"});
      } else if (auto* combo = AsCombo(c)) {
        r.push_back({c, -1, std::to_string(ComboItemIndex(combo))});
      } else if (auto* list = dynamic_cast<TdxTreeList*>(c)) {
        for (int k = 0; k < list->ColumnCount(); ++k) {
          std::string texts;
          for (int n = 0; n < list->Count(); ++n) texts += list->Items(n)->Strings(k) + '\n';
          r.push_back({c, k, texts});
        }
      }
    }
    return r;
  };
  const auto before = states(now), after = states(changed);
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i].Value != after[i].Value) return {before[i].Control, before[i].Column};
  return {};
}

std::string TPackagePage::StoredValueCaption(const TShownStored& Shown) const {
  TControl& c = *Shown.Control;
  if (auto* list = dynamic_cast<TdxTreeList*>(&c); list && Shown.Column >= 0 && Shown.Column < list->ColumnCount())
    return list->Columns(Shown.Column)->Caption();
  if (auto* radio = dynamic_cast<TXPRadioButton*>(&c)) {
    // A choice is named by its group box, else by the label over its first choice, else by
    // its choices ("A or B").
    if (const auto* g = dynamic_cast<const TXPGroupBox*>(c.Parent()); g && !g->Caption().empty()) return g->Caption();
    std::vector<const TXPRadioButton*> choices;
    const TWinControl* parent = radio->Parent();
    for (int i = 0; parent && i < parent->ControlCount(); ++i)
      if (auto* r = dynamic_cast<const TXPRadioButton*>(parent->Controls(i)); r && r->GroupIndex() == radio->GroupIndex())
        choices.push_back(r);
    const TXPRadioButton* top = radio;
    for (const TXPRadioButton* r : choices)
      if (r->Top() < top->Top()) top = r;
    const TControl* over = nullptr;
    for (int i = 0; parent && i < parent->ControlCount(); ++i) {
      const TControl* l = parent->Controls(i);
      if (!dynamic_cast<const TLabel*>(l) || !l->Visible() || l->Caption().empty()) continue;
      // The caption of an edit's row names that edit, not the choice under it.
      if (std::any_of(FCaptions.begin(), FCaptions.end(), [&](const auto& e) { return e.second == l; })) continue;
      const int gap = top->Top() - (l->Top() + l->Height());
      if (gap < 0 || gap > 32 || l->Left() > top->Left() + 16 || l->Left() + l->Width() < top->Left()) continue;
      if (!over || l->Top() > over->Top()) over = l;
    }
    if (over) return over->Caption();
    std::string words;
    for (size_t i = 0; i < choices.size(); ++i)
      words += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i]->Caption();
    return words;
  }
  if (dynamic_cast<TXPCheckControl*>(&c)) return c.Caption();
  return CaptionOf(c);
}

std::string TPackagePage::ShownDefault(const TShownStored& Shown) const {
  TControl& c = *Shown.Control;
  if (auto* list = dynamic_cast<TdxTreeList*>(&c); list && Shown.Column >= 0 && Shown.Column < list->ColumnCount()) {
    std::string texts;
    for (int n = 0; n < list->Count(); ++n) texts += (n ? ", " : "") + list->Items(n)->Strings(Shown.Column);
    return "\"" + texts + "\"";
  }
  if (auto* radio = dynamic_cast<TXPRadioButton*>(&c)) {
    const TWinControl* parent = radio->Parent();
    for (int i = 0; parent && i < parent->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TXPRadioButton*>(parent->Controls(i));
          r && r->GroupIndex() == radio->GroupIndex() && r->Checked())
        return "\"" + r->Caption() + "\"";
    return {};
  }
  if (auto* box = dynamic_cast<TXPCheckControl*>(&c)) return box->Checked() ? "(ticked)" : "(not ticked)";
  if (auto* combo = AsCombo(&c)) {
    const int i = ComboItemIndex(combo);
    return i < 0 ? std::string() : "\"" + ComboItem(combo, i) + "\"";
  }
  if (auto* edit = dynamic_cast<TCustomXPEdit*>(&c)) return edit->GetText();
  return {};
}

void TPackagePage::NoteUnreadStoredValues(std::vector<std::string>& Notes) {
  // The family's stored values that were not taken, each said once: by the caption of the
  // control that shows it on the first page that has one, else on the family's last page by what
  // a person knows of it. A value the run makes again itself, or one it sets at its start,
  // reaches nothing and is not said.
  const std::string prefix = Generator.OptionsPrefix + " ";
  bool first = false, last = false;
  if (const int32_t n = Generator.GetPageCount(); n > 0) {
    TFrameInfo info;
    Generator.GetPageInfo(0, info);
    first = info.Frame == this;
    Generator.GetPageInfo(n - 1, info);
    last = info.Frame == this;
  }
  // Stored values the family could not start from at all: it was made from its defaults.
  for (auto& d : StoredValuesDropped())
    if (first && !d.Said && d.Prefix == Generator.OptionsPrefix) {
      d.Said = true;
      Notes.push_back("The stored values make a footprint that cannot be built (" + d.Why + "); the " +
                      Generator.GetTypeName() + " defaults are used");
    }
  std::vector<TUnreadStoredValue*> pending;
  for (auto& u : UnreadStoredValues())
    if (!u.Said && u.Section.compare(0, prefix.size(), prefix) == 0) pending.push_back(&u);
  if (pending.empty()) return;
  // The probes change the definitions and the page's controls; both are given back after.
  TDefinitionsSnapshot whole;
  Generator.KeepDefinitions(whole);
  TOptionsSnapshot now;
  Generator.KeepDefinitions(now);
  const std::string name = Generator.GetFootprintName(), description = Generator.GetDescription();
  std::vector<std::pair<TUnreadStoredValue*, TShownStored>> said;
  for (TUnreadStoredValue* u : pending) {
    // A text too long to be any value is said wherever it is.
    const TReach reach = u->TooLong ? TReach::Beyond : StoredValueReaches(now, u->Section, u->Key);
    if (reach == TReach::Nothing) {
      u->Said = true;  // the run sets it itself
      continue;
    }
    const TShownStored shown = ShowingStored(now, u->Section, u->Key);
    if (!shown.Control && !last) continue;
    if (!shown.Control && reach == TReach::Itself) {
      u->Said = true;  // kept only to be kept again: nothing of it shows or reaches the footprint
      continue;
    }
    said.emplace_back(u, shown);
  }
  try {
    Generator.RestoreDefinitions(&whole);
  } catch (const std::exception&) {
  }
  Generator.SetFootprintName(name);
  Generator.SetDescription(description);
  WriteEditsSafely();
  SetFlagBoxesQuietly();
  for (auto& [u, shown] : said) {
    u->Said = true;
    std::string caption, value, used;
    if (shown.Control) {
      caption = StoredValueCaption(shown);
      value = ShownDefault(shown);
    }
    if (caption.empty()) {
      const TUnshownValueWords* words = WordsOfUnshownKey(u->Key);
      caption = words ? words->Caption : Generator.GetTypeName() + " value";
      if (words) used = words->Used;
      if (value.empty())
        if (const TOptionsSnapshot::TValue* v = now.Find(u->Section, u->Key)) value = ValueWords(*v);
    }
    const std::string why = "the stored value " + vcl::QuotedText(u->Text, 200) + " " +
                            (u->Why.empty() ? std::string("can't be read") : u->Why);
    if (used.empty()) used = value.empty() ? "the default is used" : "the default " + value + " is used";
    const std::string note = caption + ": " + why + "; " + used;
    // A value stored in two places is said once.
    if (std::find(Notes.begin(), Notes.end(), note) == Notes.end()) Notes.push_back(note);
  }
}

void TPackagePage::TakeDefaults() {
  const std::vector<TCustomXPEdit*> edits = PageEdits();
  const std::vector<std::string> defaults = DefaultTexts();
  for (size_t i = 0; i < edits.size() && i < defaults.size(); ++i) edits[i]->SetText(defaults[i]);
  ReadKept(edits);
}

bool TPackagePage::LeftWithoutCheck(TWinControl& Edit) {
  if (!LeavingSkipsValidation(Edit)) return false;
  if (LeavingKeepsValues(Edit)) KeepReadableValues();
  return true;
}

void TPackagePage::WriteBindings() {
  for (auto& b : FBindings)
    if (b.Edit) b.Edit->SetText(b.Whole ? std::to_string(b.GetWhole()) : ValueText(b.Get()));
}

bool TPackagePage::SaveToDefinition() {
  FRefusal.clear();
  try {
    ReadBindings();
    ReadExtra();
    RunCalculate();
    // A package no real part has is invalid data on the page that holds the value.
    if (TWinControl* edit = FirstImplausibleEdit()) {
      LastEdit = edit;
      if (edit->CanFocus()) edit->SetFocus();
      return false;
    }
    // A footprint the build would refuse is invalid data on the page left; within the page
    // its preview stays empty.
    if (auto* check = dynamic_cast<TBuildCheck*>(&Generator); check && FLeaving) check->CheckFootprintBuild();
    return true;
  } catch (const EFootprintBuildError& e) {
    FRefusal = e.what();
    return false;
  } catch (const std::exception&) {
    // Leaving the page: the focus goes to the edit that could not be read.
    if (FLeaving && FUnread && FUnread->CanFocus()) {
      LastEdit = FUnread;
      FUnread->SetFocus();
    }
    return false;
  }
}

bool TPackagePage::SaveOnLeaving() {
  FLeaving = true;
  const bool r = SaveToDefinition();
  FLeaving = false;
  return r;
}

namespace {
// Whether the finding is about the edit: by its bound field, or by its name, which is the field's
// after "ec" or "ed".
bool FindingConcerns(const TPackageCheck::TFinding& F, const std::pair<TCustomXPEdit*, const void*>& E,
                     bool FirstOnly) {
  const std::string n = E.first->Name();
  return (E.second && F.Concerns(E.second, FirstOnly)) ||
         (n.size() > 2 && (n.compare(0, 2, "ec") == 0 || n.compare(0, 2, "ed") == 0) &&
          F.Concerns(n.substr(2), FirstOnly));
}
}  // namespace

struct TPackagePage::TPageCheck {
  TPackageCheck Check;
  std::vector<std::pair<TCustomXPEdit*, const void*>> Edits;
  std::deque<double> Values;  // the values the page's own rules look at; their addresses stay
};

bool TPackagePage::IsOpen(const TControl& Edit) const {
  for (const TControl* c = &Edit; c && c != this; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

namespace {
// "ecD2min" gives "ecD2" with Suffix "min" (any case); empty when it does not end so.
std::string StemBefore(const std::string& Name, const char* Suffix) {
  const std::string suffix = Suffix;
  if (Name.size() <= suffix.size() || !SameText(Name.substr(Name.size() - suffix.size()), suffix)) return {};
  return Name.substr(0, Name.size() - suffix.size());
}
}  // namespace

void TPackagePage::CheckPage(TPageCheck& R, bool EnabledOnly) {
  Generator.CheckPackage(R.Check);
  for (auto& b : FBindings)
    if (b.Edit && (!EnabledOnly || b.Edit->Enabled())) R.Edits.emplace_back(b.Edit, b.Address ? b.Address() : nullptr);
  for (TCustomXPEdit* e : PageEdits())
    if (!EnabledOnly || e->Enabled()) R.Edits.emplace_back(e, nullptr);
  // The page's own rules look at the values of its open edits only: a value the page computes
  // is not the user's.
  auto value = [&](const TBinding& b) -> const double* {
    try {
      R.Values.push_back(b.Get());
    } catch (const std::exception&) {
      return nullptr;
    }
    R.Edits.emplace_back(b.Edit, &R.Values.back());
    return &R.Values.back();
  };
  for (const auto& b : FBindings) {
    if (!b.Edit || b.Whole || b.Rule == TValueRule::None || !IsOpen(*b.Edit)) continue;
    const double* v = value(b);
    if (!v) continue;
    const std::string name = b.Edit->Name();
    switch (b.Rule) {
      case TValueRule::Positive: R.Check.Length(name.c_str(), *v); break;
      case TValueRule::NotNegative: R.Check.LengthOrZero(name.c_str(), *v); break;
      case TValueRule::Signed: R.Check.Finite(name.c_str(), *v, true); break;
      case TValueRule::None: break;
    }
  }
  // A value refused on its own is refused alone: the order of a pair is looked at only between
  // values each of which is taken.
  const size_t alone = R.Check.Findings().size();
  auto refusedAlone = [&](const TCustomXPEdit* Edit) {
    for (size_t i = 0; i < alone; ++i) {
      const auto& f = R.Check.Findings()[i];
      if (f.Fields.size() != 1) continue;
      for (const auto& e : R.Edits)
        if (e.first == Edit && FindingConcerns(f, e, false)) return true;
    }
    return false;
  };
  // A minimum and its maximum (...min and ...max), both open, in order.
  for (const auto& lo : FBindings) {
    if (!lo.Edit || lo.Whole || !IsOpen(*lo.Edit)) continue;
    const std::string stem = StemBefore(lo.Edit->Name(), "min");
    if (stem.empty() || refusedAlone(lo.Edit)) continue;
    for (const auto& hi : FBindings) {
      if (!hi.Edit || hi.Whole || !IsOpen(*hi.Edit) || !SameText(StemBefore(hi.Edit->Name(), "max"), stem)) continue;
      if (refusedAlone(hi.Edit)) continue;
      const double* a = value(lo);
      const double* b = a ? value(hi) : nullptr;
      if (!b || !std::isfinite(*a) || !std::isfinite(*b) || *a <= *b) continue;
      const std::string n = lo.Edit->Name(), m = hi.Edit->Name();
      R.Check.Add({{n.c_str(), a}, {m.c_str(), b}},
                  n + " " + TPackageCheck::Number(*a) + " above " + m + " " + TPackageCheck::Number(*b),
                  "minimum " + TPackageCheck::LengthText(*a) + " is above maximum " + TPackageCheck::LengthText(*b));
    }
  }
}

TWinControl* TPackagePage::FirstImplausibleEdit() {
  TPageCheck all;
  CheckPage(all, true);
  const TPackageCheck check = FLeaving ? all.Check : all.Check.OnEachValueAlone();
  if (check.Empty()) return nullptr;
  // A finding of several fields goes to the edit of its first field where the page has it.
  for (const bool firstOnly : {true, false})
    for (const auto& e : all.Edits)
      for (const auto& f : check.Findings())
        if (FindingConcerns(f, e, firstOnly)) {
          const std::string caption = CaptionOf(*e.first);
          FRefusal = (caption.empty() ? f.Names.front() : caption) + ": " + f.Words;
          return e.first;
        }
  return nullptr;
}

std::vector<std::pair<TCustomXPEdit*, std::string>> TPackagePage::RefusedEdits(bool EnabledOnly, bool Related) {
  TPageCheck all;
  CheckPage(all, EnabledOnly);
  const TPackageCheck check = Related ? all.Check : all.Check.OnEachValueAlone();
  std::vector<std::pair<TCustomXPEdit*, std::string>> refused;
  if (check.Empty()) return refused;
  const auto& edits = all.Edits;
  auto listed = [&](const TCustomXPEdit* e) {
    return std::any_of(refused.begin(), refused.end(), [&](const auto& r) { return r.first == e; });
  };
  for (const auto& f : check.Findings()) {
    // A rule between values refuses every one of them the page holds (the pair goes back
    // together); a value on its own is its one edit.
    std::vector<TCustomXPEdit*> found;
    if (f.Fields.size() > 1) {
      for (const auto& e : edits)
        if (FindingConcerns(f, e, false) && std::find(found.begin(), found.end(), e.first) == found.end())
          found.push_back(e.first);
    } else {
      for (const bool firstOnly : {true, false}) {
        for (const auto& e : edits)
          if (FindingConcerns(f, e, firstOnly)) {
            found.push_back(e.first);
            break;
          }
        if (!found.empty()) break;
      }
    }
    if (found.empty()) continue;
    const std::string caption = CaptionOf(*found.front());
    const std::string words = (caption.empty() ? f.Names.front() : caption) + ": " + f.Words;
    for (TCustomXPEdit* e : found)
      if (!listed(e)) refused.emplace_back(e, words);
  }
  return refused;
}

std::string TPackagePage::CaptionOfField(const void* Field, const std::string& Name) const {
  auto caption = [this](const TCustomXPEdit& Edit) {
    const std::string c = CaptionOf(Edit);
    return c.empty() ? Edit.Name() : c;
  };
  if (Field) {
    for (const auto& b : FBindings)
      if (b.Edit && b.Address && b.Address() == Field) return caption(*b.Edit);
    return {};
  }
  const TCustomXPEdit* e = EditNamedAfter(Name);
  return e ? caption(*e) : std::string();
}

TCustomXPEdit* TPackagePage::EditNamedAfter(const std::string& Key) const {
  for (TCustomXPEdit* e : PageEdits()) {
    const std::string n = e->Name();
    if (n.size() > 2 && (n.compare(0, 2, "ec") == 0 || n.compare(0, 2, "ed") == 0) && SameText(n.substr(2), Key))
      return e;
  }
  return nullptr;
}

const TControl* TPackagePage::CaptionControlBeside(const TControl& Edit) {
  const TWinControl* parent = Edit.Parent();
  const TControl* best = nullptr;
  for (int i = 0; parent && i < parent->ControlCount(); ++i) {
    const TControl* c = parent->Controls(i);
    const bool captioned = dynamic_cast<const TLabel*>(c) || dynamic_cast<const TXPCheckControl*>(c);
    if (!captioned || !c->Visible() || c->Left() >= Edit.Left() || c->Caption().empty()) continue;
    const bool sameRow = c->Top() < Edit.Top() + Edit.Height() && Edit.Top() < c->Top() + c->Height();
    // Of two in one column (a paragraph reaching into the row above a label), the one whose
    // middle is nearest the edit's names it.
    auto off = [&Edit](const TControl* C) {
      return std::abs(2 * C->Top() + C->Height() - 2 * Edit.Top() - Edit.Height());
    };
    if (sameRow && (!best || c->Left() > best->Left() || (c->Left() == best->Left() && off(c) < off(best)))) best = c;
  }
  // An edit alone on its row in a group is named by the group.
  if (!best)
    if (const auto* g = dynamic_cast<const TXPGroupBox*>(parent); g && !g->Caption().empty()) best = g;
  return best;
}

const TControl* TPackagePage::CaptionControlOf(const TControl& Edit) const {
  const TControl* source = nullptr;
  for (const auto& c : FCaptions)
    if (c.first == &Edit) source = c.second;
  return source ? source : CaptionControlBeside(Edit);
}

std::string TPackagePage::PlainCaptionOf(const TControl& Edit) const {
  const TControl* source = CaptionControlOf(Edit);
  std::string caption = source ? source->Caption() : std::string();
  while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':')) caption.pop_back();
  return caption;
}

namespace {
// "ecBmin" and "ecBmax" give "ecB": the two ends of one range, named by one caption.
std::string RangeStem(const std::string& Name) {
  for (const char* end : {"min", "max"})
    if (Name.size() > 5 && SameText(Name.substr(Name.size() - 3), end)) return Name.substr(0, Name.size() - 3);
  return Name;
}

// A caption as one line of words.
std::vector<std::string> WordsOf(const std::string& Text) {
  std::vector<std::string> words;
  std::string w;
  for (const char c : Text + " ")
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
      if (!w.empty()) words.push_back(std::move(w));
      w.clear();
    } else {
      w += c;
    }
  return words;
}

std::string Joined(const std::vector<std::string>& Words, size_t From, size_t To) {
  std::string r;
  for (size_t i = From; i < To; ++i) r += (i == From ? "" : " ") + Words[i];
  return r;
}
}  // namespace

std::string TPackagePage::CaptionOf(const TControl& Edit) const {
  const std::string caption = PlainCaptionOf(Edit);
  if (caption.empty()) return caption;
  // One edit of each field the page names alike; Edit's first.
  std::vector<const TControl*> alike{&Edit};
  std::vector<std::string> stems{RangeStem(Edit.Name())};
  for (const TCustomXPEdit* e : PageEdits()) {
    const std::string stem = RangeStem(e->Name());
    if (std::find(stems.begin(), stems.end(), stem) == stems.end() && PlainCaptionOf(*e) == caption) {
      alike.push_back(e);
      stems.push_back(stem);
    }
  }
  if (alike.size() == 1) return caption;
  // Each one's headings: what stands above its row and names no edit itself.
  std::vector<const TControl*> captions;
  for (const TCustomXPEdit* e : PageEdits())
    if (const TControl* c = CaptionControlOf(*e)) captions.push_back(c);
  std::vector<std::vector<std::vector<std::string>>> headings;  // of each one, nearest first, in words
  for (const TControl* e : alike) {
    headings.emplace_back();
    for (const auto& [edit, above] : FHeadings)
      if (edit == e)
        for (const TControl* h : above)
          if (std::find(captions.begin(), captions.end(), h) == captions.end())
            if (std::vector<std::string> words = WordsOf(h->Caption()); !words.empty())
              headings.back().push_back(std::move(words));
  }
  // The nearest heading that tells them apart: its own words, between those all of them share
  // ("Add Courtyard Information" and "Add Assembly Information" make "Courtyard Line Width");
  // a heading that needs more words is said whole after the caption.
  for (size_t depth = 0; depth < headings.front().size(); ++depth) {
    std::vector<std::vector<std::string>> words;
    for (const auto& h : headings) words.push_back(depth < h.size() ? h[depth] : std::vector<std::string>{});
    bool apart = true;
    for (size_t i = 0; i < words.size() && apart; ++i)
      for (size_t j = i + 1; j < words.size() && apart; ++j) apart = words[i] != words[j];
    if (!apart) continue;
    size_t lead = 0, trail = 0;
    auto shared = [&](auto word) {
      for (const auto& w : words)
        if (w.size() <= lead + trail || word(w) != word(words.front())) return false;
      return true;
    };
    while (shared([&](const std::vector<std::string>& w) { return w[lead]; })) ++lead;
    while (shared([&](const std::vector<std::string>& w) { return w[w.size() - 1 - trail]; })) ++trail;
    const std::vector<std::string>& own = words.front();
    const std::string middle = Joined(own, lead, own.size() - trail);
    const size_t n = own.size() - trail - lead;
    if (n >= 1 && n <= 3 && middle.find_first_of(",.;:()") == std::string::npos)
      return middle + " " + caption;
    return caption + " (" + Joined(own, 0, own.size()) + ")";
  }
  return caption;
}

bool TPackagePage::LoadFromDefinition() {
  bool ok = true;
  try {
    WriteBindings();
    for (auto& f : FFlagBoxes) f->Box->SetChecked(f->Flag());
    WriteExtra();
  } catch (const std::exception&) {
    ok = false;
  }
  if (PreviewOnLoad && FHasPreview) ShowPreview();
  return ok;
}

void TPackagePage::ShowPreview() {
  if (!FHasPreview || !Panel_Preview) return;
  TExternalFormComponent* preview = Generator.PreviewControl;
  if (!preview) return;
  if (preview->Parent() != Panel_Preview) {
    preview->SetParent(nullptr);
    preview->SetParent(Panel_Preview);
    preview->SetAlign(TAlign::alClient);
  }
  try {
    Generator.RefreshPreview();
  } catch (const std::exception&) {
    ClearPreview();
  }
}

void TPackagePage::ClearPreview() {
  // Paints an empty scratch component: nothing of a footprint that cannot be built.
  if (!Generator.Painter) return;
  try {
    auto server = GetPCBServer();
    if (!server) return;
    IPtr<IPCB_LibComponent> scratch;
    if (server->CreateLibComponent(scratch.put()) != S_OK || !scratch) return;
    HandleValue handle = 0;
    if (scratch->GetObjectHandle(&handle) == S_OK) PcbApiExportToPainterByHandle(Generator.Painter.get(), handle);
    server->DestroyLibComponent(scratch.get());
  } catch (const std::exception&) {
  }
}

void TPackagePage::Guarded(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception&) {
    ClearPreview();
  }
}

bool TPackagePage::Validate() {
  const bool r = SaveToDefinition();
  if (!r) ShowInvalidDataMessage();
  ShowPreview();
  return r;
}

void TPackagePage::ShowInvalidDataMessage() { ShowWarningDialog(InvalidPageMessage(FRefusal), PatternsmithCaption); }

void TPackagePage::EditEnter(TObject* Sender) { LastEdit = dynamic_cast<TWinControl*>(Sender); }

void TPackagePage::EditExit(TObject* Sender) {
  // Cancel, Back and a closing wizard check nothing (Back keeps what was typed).
  if (auto* e = dynamic_cast<TWinControl*>(Sender); e && LeftWithoutCheck(*e)) return;
  if (!Validate()) FocusLastEdit();
  // A Tab that left the edit has been validated here; its key-up must not repeat the message.
  FExitValidated = true;
}

void TPackagePage::FocusLastEdit() {
  if (LastEdit && LastEdit->CanFocus()) LastEdit->SetFocus();
}

void TPackagePage::EditKeyUp(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_TAB || Key == VK_RETURN) {
    if (!(Key == VK_TAB && FExitValidated)) Validate();
    FExitValidated = false;
    Key = 0;
  }
}
