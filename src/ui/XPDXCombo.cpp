/*
 * Makes the grid's wide combo editor. It fixes the type-ahead delay to SearchPause at construction
 * and again before every key press, takes its items, sort order and case rule from a pick column,
 * and places and sizes its popup list itself. It also installs the factories of the grid's wide
 * text, drop-down and pick editors. A static object keeps the previous factory set while the
 * module is loaded and puts it back when the module goes.
 */
#include "XPDXCombo.h"

#include <algorithm>

#include "XPControls.h"

using namespace vcl;

namespace ui {

namespace {
// The classic frame metrics the popup rules use.
constexpr int SM_CYEDGE = 2, SM_CXBORDER = 1, SM_CYBORDER = 1;
}  // namespace

TXPDXCustomComboBox::TXPDXCustomComboBox(TComponent* AOwner) : TXPDXInplace<TXPCustomComboBox>(AOwner) {
  // Set again before each key press, so any other value written to AutoCompleteDelay lasts only
  // until the next key.
  AutoCompleteDelay = SearchPause;
}

void TXPDXCustomComboBox::SetupFromColumn(TdxTreeListColumn& Column) {
  TXPDXInplace<TXPCustomComboBox>::SetupFromColumn(Column);
  // Only a pick column adds items and rules. Any other column keeps what the base setup gave.
  if (auto* p = dynamic_cast<TdxTreeListPickColumn*>(&Column)) {
    SetCaseSensitive(p->CaseSensitive);
    Items().Assign(&p->Items);
    SetSorted(p->ItemsSorted);
  }
}

void TXPDXCustomComboBox::KeyPress(char16_t& Key) {
  AutoCompleteDelay = SearchPause;
  TXPCustomComboBox::KeyPress(Key);
}

void TXPDXCustomComboBox::ShowPopup() {
  // Just under the combo, moved up by the edge in every look mode, with no horizontal correction.
  TPoint p = ClientToScreen({0, Height()});
  // With the constants here, the list starts 3 pixels above the combo's bottom edge.
  p.Y -= SM_CYEDGE + 1;
  TXPPopupListBox* list = PopupList();
  list->Popup(p.X, p.Y);
  int w = Width();
  if (AutoDropWidth) {
    // Measured in the popup's font, which is the combo's.
    TDC measure(1, 1);
    TDC* dc = &measure;
    dc->SelectFont(list->Font().Data());
    int widest = 0;
    for (int i = 0; i < list->Count(); ++i) {
      std::string s = list->ItemText(i);
      // Empty texts add no width.
      if (s.empty()) continue;
      TRect r{0, 0, 0, 0};
      dc->DrawText(s, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      widest = std::max(widest, r.Width());
    }
    // The scroll bar width is added only when the items outnumber the visible rows.
    if (list->Count() > DropDownCount()) widest += XPScrollBarSize;
    widest += 2 * SM_CXBORDER + 4;
    // Widths above 399 become 400, so 420 gives 400 while 399 stays 399. With a combo 150 wide, a
    // measured 400 gives a list width of 408.
    if (widest > 399) widest = 400;
    w = std::max(widest, Width()) + 8;
  }
  // Between 1 and DropDownCount rows, so an empty list is still one row high. For example, 20
  // items with a count of 8 give 8 rows and a height of 2 + 8 × ItemHeight.
  int rows = std::max(1, std::min(list->Count(), DropDownCount()));
  int h = 2 * SM_CYBORDER + list->ItemHeight() * rows;
  if (list->HorzScrollBar() && list->HorzScrollBar()->Visible()) h += list->HorzScrollBar()->Height();
  list->Window()->ShowAt(Bounds(p.X, p.Y, w, h));
}

void InstallWideInplaceEditors() {
  TdxWideEditors& w = WideInplaceEditors();
  // Each new editor takes the grid's font.
  auto font = [](TdxTreeList& g, TControl* c) { c->SetFont(g.Font()); };
  w.Text = [font](TdxTreeList& g, TdxTreeListColumn&) -> TdxInplaceEdit* {
    // Editors are made without an owner component.
    auto* e = new TdxInplaceTreeListTextEditW(nullptr);
    font(g, e);
    return e;
  };
  w.DropDown = [font](TdxTreeList& g, TdxTreeListColumn&) -> TdxInplaceEdit* {
    auto* e = new TdxInplaceTreeListDropDownEditW(nullptr);
    font(g, e);
    return e;
  };
  w.Pick = [font](TdxTreeList& g, TdxTreeListColumn&) -> TdxInplaceEdit* {
    auto* e = new TdxInplaceTreeListPickEditW(nullptr);
    font(g, e);
    return e;
  };
}

namespace {
// In place while the module is loaded; the editors before come back when it goes.
struct WideEditorsAtLoad {
  // Initialised before the constructor body installs the wide editors, so it holds the set that
  // was active before. The destructor assigns it back.
  TdxWideEditors Before = WideInplaceEditors();
  WideEditorsAtLoad() { InstallWideInplaceEditors(); }
  ~WideEditorsAtLoad() { WideInplaceEditors() = Before; }
} gWideEditorsAtLoad;
}  // namespace

}  // namespace ui
