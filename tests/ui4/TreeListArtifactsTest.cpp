// PNG renders of the grids as the module's forms use them (the family list, the batch file list,
// the pin-order and pin-options lists), TXPTreeList in every selection style and look, and a
// wide editor open in a cell in each look mode (classic, skins, and skins where a theme would
// be). Each render is also probed where it matters.
#include <gtest/gtest.h>

#include <filesystem>

#include "XPControls.h"
#include "XPDXCombo.h"
#include "XPTreeList.h"
#include "XPTreeListSort.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"
#include "../support/Artifacts.h"

using namespace vcl;
using namespace ui;

namespace {

using testsupport::ArtifactPath;

// Colours painted by the custom-draw handlers. Probes compare them through ColorToRGB, the same as
// the rendered pixels.
constexpr TColor kDarkBlue = 0x006A240A;
constexpr TColor kPureBlue = 0x00FF0000;

// 21 rows of name, description and package list. The count 21 also sizes the grid and is checked
// against RowCount.
const char* const kFamilies[21][3] = {
    {"SOIC", "Small Outline Integrated Circuit, gull-wing leads", "SOIC, SOIC-W, SSOP, TSSOP"},
    {"SOJ", "Small Outline J-lead package", "SOJ"},
    {"SOP", "Small Outline Package, gull-wing leads", "SOP, TSOP"},
    {"CFP", "Ceramic Flat Pack", "CFP"},
    {"QFP", "Quad Flat Package, gull-wing leads", "QFP, LQFP, TQFP"},
    {"BQFP", "Bumpered Quad Flat Package", "BQFP"},
    {"CQFP", "Ceramic Quad Flat Package", "CQFP"},
    {"PLCC", "Plastic Leaded Chip Carrier, J-leads", "PLCC, PLCC-S"},
    {"QFN", "Quad Flat No-lead, optional thermal pad", "QFN, DFN, SON"},
    {"QFN-2ROW", "Quad Flat No-lead with two rows of pads", "QFN-2ROW"},
    {"LCC", "Leadless Chip Carrier", "LCC"},
    {"BGA", "Ball Grid Array", "BGA, FBGA, CGA"},
    {"SOT23", "Small Outline Transistor, 3 to 6 leads", "SOT23-3, SOT23-5, SOT23-6"},
    {"SOT143/343", "Small Outline Transistor, 4 leads", "SOT143, SOT343"},
    {"SOT223", "Small Outline Transistor with tab", "SOT223"},
    {"SOT89", "Small Outline Transistor, power", "SOT89"},
    {"DPAK", "Transistor Outline with tab", "DPAK, D2PAK, D3PAK"},
    {"CHIP", "Chip resistors, capacitors and inductors", "0402, 0603, 0805, 1206"},
    {"MELF", "Metal Electrode Leadless Face", "MELF, MiniMELF, MicroMELF"},
    {"MOLDED", "Molded body components", "Tantalum capacitors, SOD123"},
    {"PWW", "Precision wire-wound inductors", "PWW"},
};

// The DC from Render covers the whole window, frame included. A point in the control's client
// coordinates is first moved into the form's client area and then shifted by ClientOffset. For
// example, a control at 10,10 on a form with offset (3,22) maps (5,2) to (15,12) and then to pixel
// (18,34).
COLORREF Probe(TCustomForm& f, const TDC& dc, TControl& c, TPoint ClientPos) {
  TPoint p = c.ClientToParent(ClientPos, &f);
  TPoint o = f.ClientOffset();
  return dc.GetPixel(p.X + o.X, p.Y + o.Y);
}

// Selected cells dark blue with white text, all else white with black text.
void DarkBlueSelection(TdxTreeList& g) {
  // The colour depends only on the node's Selected(), not on column or focus, so every cell of a
  // selected row is dark blue with white text.
  g.OnCustomDrawCell = [](TObject*, TCanvas&, TRect, TdxTreeListNode* n, TdxTreeListColumn*, bool, bool,
                          std::string&, TColor& color, TFont& font, TAlignment&, bool&) {
    color = n->Selected() ? kDarkBlue : clWhite;
    font.SetColor(n->Selected() ? clWhite : clBlack);
  };
}

struct ArtifactsTest : ::testing::Test {
  TTestDriver driver;
  // Each test installs the tree list comparer before any grid is built.
  void SetUp() override { InstallTreeListComparer(); }
};

}  // namespace

TEST_F(ArtifactsTest, TheFamilyListAndTheBatchFileList) {
  TForm f(nullptr);
  f.BeginFormLoading();
  f.SetCaption("Select Component Type");
  f.SetBorderStyle(TFormBorderStyle::bsDialog);
  f.SetBounds(20, 20, 680, 640);
  auto* families = new TdxTreeList(&f);
  families->SetParent(&f);
  families->SetBounds(10, 10, 656, 408);
  auto* files = new TdxTreeList(&f);
  files->SetParent(&f);
  files->SetBounds(10, 428, 656, 170);
  f.EndFormLoading();

  // The grids are configured after EndFormLoading, so columns, captions and rows are set on
  // finished controls.
  families->ShowBands = true;
  families->Band().SetCaption("Component Types");
  families->LookAndFeel = TdxLookAndFeel::lfFlat;
  // aoAutoWidth is used with bounds of 638: the three widths sum to 636, plus two border pixels.
  // The columns keep their widths, as checked below.
  families->Options = aoRowSelect | aoAutoWidth;
  families->ShowRoot = families->ShowLines = families->ShowButtons = false;
  families->HideSelection = false;
  int widths[3] = {96, 352, 188};
  const char* captions[3] = {"Name", "Description", "Included Packages"};
  for (int c = 0; c < 3; ++c) {
    auto* col = families->CreateColumn();
    col->SetCaption(captions[c]);
    col->SetWidth(widths[c]);
    col->ReadOnly = true;
  }
  for (auto& row : kFamilies) {
    auto* n = families->Add();
    for (int c = 0; c < 3; ++c) n->SetStrings(c, row[c]);
  }
  DarkBlueSelection(*families);
  // Sized so that the three columns show at their widths and all 21 rows fit.
  families->SetBounds(10, 10, 96 + 352 + 188 + 2, 2 + families->HeaderHeight() + 21 * families->RowHeight());
  files->SetTop(families->Top() + families->Height() + 10);
  // The client height follows the file list's new bottom plus a 10-pixel margin.
  f.SetClientSize(658, files->Top() + files->Height() + 10);
  // Row 4 (QFP) is focused. It is the selected row the probes check.
  families->SetFocusedNode(families->Items(4));

  // The batch dialog's file list: images by file type, several files selected.
  TImageList images(nullptr, 16, 16);
  // Two 16x16 images on a fuchsia ground, which AddMasked makes transparent. They differ in body
  // colour: index 0 is for .csv rows and 1 for .xls rows.
  for (TColor c : {TColor(0x0030A030), TColor(0x00207020)}) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas().Brush().SetColor(clFuchsia);
    b.Canvas().FillRect({0, 0, 16, 16});
    b.Canvas().Brush().SetColor(c);
    b.Canvas().FillRect({2, 1, 14, 15});
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect({4, 4, 12, 6});
    b.Canvas().FillRect({4, 8, 12, 10});
    images.AddMasked(b, clFuchsia);
  }
  files->Images = &images;
  files->Options = aoMultiSelect | aoRowSelect | aoColumnSizing;
  files->ShowRoot = files->ShowLines = files->ShowButtons = false;
  files->HideSelection = false;
  auto* type = files->CreateColumn();
  type->SetCaption("Package Type");
  type->SetWidth(80);
  auto* name = files->CreateColumn();
  name->SetCaption("File Name");
  name->SetWidth(466);
  const char* rows[][2] = {{"SOIC", "examples/soic_list.csv"}, {"QFP", "examples/qfp_list.xls"},
                           {"BGA", "examples/bga_list.csv"},   {"CHIP", "examples/chip_list.xls"},
                           {"DPAK", "examples/dpak_list.csv"}, {"SOT23", "examples/sot23_list.csv"}};
  for (auto& r : rows) {
    auto* n = files->Add();
    n->SetStrings(0, r[0]);
    n->SetStrings(1, r[1]);
    n->ImageIndex = std::string(r[1]).ends_with(".xls") ? 1 : 0;
  }
  DarkBlueSelection(*files);
  files->SetFocusedNode(files->Items(1));
  // With aoMultiSelect, rows 1, 2 and 4 are selected and row 1 is focused.
  files->SelectNode(files->Items(1), true);
  files->SelectNode(files->Items(2), true);
  files->SelectNode(files->Items(4), true);
  f.Show();
  // Focus goes to the family list. HideSelection is false, so the file list still paints its
  // selection.
  families->SetFocus();

  EXPECT_EQ(families->ColumnDrawWidth(families->Columns(0)), 96);
  EXPECT_EQ(families->ColumnDrawWidth(families->Columns(1)), 352);
  EXPECT_EQ(families->ColumnDrawWidth(families->Columns(2)), 188);
  EXPECT_EQ(families->RowCount(), 21);
  EXPECT_FALSE(families->VScrollVisible());
  std::unique_ptr<TDC> dc = f.Render();
  TRect sel = families->CellRect(families->Items(4), families->Columns(1));
  // Probes 3 pixels from the right and 2 from the top, to land on the cell's background rather
  // than its text.
  EXPECT_EQ(Probe(f, *dc, *families, {sel.Right - 3, sel.Top + 2}), ColorToRGB(kDarkBlue));
  TRect other = families->CellRect(families->Items(5), families->Columns(1));
  EXPECT_EQ(Probe(f, *dc, *families, {other.Right - 3, other.Top + 2}), ColorToRGB(clWhite));
  // White text on the selected row: some pixel of the text is (nearly) white on dark blue.
  bool white = false;
  // Scans the first 120 pixels of the selected cell, 2 pixels inside top and bottom, and stops at
  // the first white pixel.
  for (int x = sel.Left + 2; x < sel.Left + 120 && !white; ++x)
    for (int y = sel.Top + 2; y < sel.Bottom - 2 && !white; ++y)
      white = Probe(f, *dc, *families, {x, y}) == ColorToRGB(clWhite);
  EXPECT_TRUE(white);
  TRect f2 = files->CellRect(files->Items(2), files->Columns(1));
  EXPECT_EQ(Probe(f, *dc, *files, {f2.Right - 3, f2.Top + 2}), ColorToRGB(kDarkBlue));
  dc->SaveToPNG(ArtifactPath("treelist_family_and_file_lists.png"));
}

TEST_F(ArtifactsTest, ThePinOrderAndPinOptionsLists) {
  TForm f(nullptr);
  f.BeginFormLoading();
  f.SetCaption("Pin lists");
  f.SetBorderStyle(TFormBorderStyle::bsDialog);
  f.SetBounds(20, 20, 520, 200);
  auto* order = new TXPTreeList(&f);
  order->SetParent(&f);
  order->SetBounds(10, 10, 240, 120);
  auto* options = new TXPTreeList(&f);
  options->SetParent(&f);
  options->SetBounds(262, 10, 240, 140);
  f.EndFormLoading();
  for (TXPTreeList* l : {order, options}) {
    l->BorderStyle = TdxBorderStyle::bsSingle;
    l->LookAndFeel = TdxLookAndFeel::lfFlat;
    l->ShowLines = true;
    l->ShowButtons = false;
    l->ShowRoot = false;
    l->ShowGrid = true;
    l->HideSelection = false;
    l->GridLineColor = clBtnFace;
    l->TreeLineColor = clGrayText;
    l->SelectionDrawStyle = sdsRowColumn;
  }
  order->Options = aoRowSelect | aoHideFocusRect;
  options->Options = aoRowSelect | aoImmediateEditor | aoHideFocusRect;
  // Cell multi-select is added on top of the options set just above.
  options->OptionsEx |= aoCellMultiSelect;
  auto* loc = order->CreateColumn();
  loc->SetCaption("Drawing Pin Location");
  loc->ReadOnly = true;
  auto* des = order->CreateColumn();
  des->SetCaption("Pad Designator");
  des->ReadOnly = true;
  const char* places[] = {"Top left", "Bottom left", "Right"};
  for (int i = 0; i < 3; ++i) {
    auto* n = order->Add();
    n->SetStrings(0, places[i]);
    n->SetStrings(1, std::to_string(i + 1));
  }
  // The location column is always button face. The other column is pure blue only on the focused
  // row, found through the captured grid pointer.
  order->OnCustomDrawCell = [order](TObject*, TCanvas&, TRect, TdxTreeListNode* n, TdxTreeListColumn* c, bool, bool,
                                    std::string&, TColor& color, TFont& font, TAlignment&, bool&) {
    if (c->Index() == 0) {
      color = clBtnFace;
      font.SetColor(clBlack);
    } else if (n == order->FocusedNode()) {
      color = kPureBlue;
      font.SetColor(clWhite);
    } else {
      color = clWhite;
      font.SetColor(clBlack);
    }
  };
  auto* pad = options->CreateColumn();
  pad->SetCaption("Pad Designator");
  pad->ReadOnly = true;
  auto* trimmed = options->CreateColumn<TdxTreeListCheckColumn>();
  trimmed->SetCaption("Pin is trimmed");
  trimmed->ReadOnly = true;
  for (int i = 0; i < 5; ++i) {
    auto* n = options->Add();
    n->SetStrings(0, std::to_string(i + 1));
    // Rows 1 and 3 (pads 2 and 4) read "True" in the check column.
    n->SetStrings(1, i == 1 || i == 3 ? "True" : "False");
  }
  options->OnCustomDrawCell = [options](TObject*, TCanvas&, TRect, TdxTreeListNode* n, TdxTreeListColumn*, bool, bool,
                                        std::string&, TColor& color, TFont& font, TAlignment&, bool&) {
    color = n == options->FocusedNode() ? kPureBlue : clWhite;
    font.SetColor(n == options->FocusedNode() ? clWhite : clBlack);
  };
  order->SetFocusedNode(order->Items(1));
  options->SetFocusedNode(options->Items(2));
  f.Show();
  std::unique_ptr<TDC> dc = f.Render();
  TRect r = order->CellRect(order->Items(1), des);
  // On the focused row the designator cell takes pure blue, while the location cell keeps button
  // face.
  EXPECT_EQ(Probe(f, *dc, *order, {r.Right - 4, r.Top + 2}), ColorToRGB(kPureBlue));
  r = order->CellRect(order->Items(1), loc);
  EXPECT_EQ(Probe(f, *dc, *order, {r.Right - 4, r.Top + 2}), ColorToRGB(clBtnFace));
  r = options->CellRect(options->Items(2), pad);
  EXPECT_EQ(Probe(f, *dc, *options, {r.Right - 4, r.Top + 2}), ColorToRGB(kPureBlue));
  dc->SaveToPNG(ArtifactPath("treelist_pin_lists.png"));
}

TEST_F(ArtifactsTest, EverySelectionStyleInEveryLook) {
  TForm f(nullptr);
  f.BeginFormLoading();
  f.SetCaption("TXPTreeList: styles (rows) by looks (columns)");
  f.SetBorderStyle(TFormBorderStyle::bsDialog);
  f.SetBounds(0, 0, 3 * 250 + 20, 4 * 140 + 40);
  std::vector<TXPTreeList*> lists;
  // Twelve grids: row s is the selection style and column l the look, so grid s,l sits at index
  // s*3+l.
  for (int s = 0; s < 4; ++s)
    for (int l = 0; l < 3; ++l) {
      auto* g = new TXPTreeList(&f);
      g->SetParent(&f);
      g->SetBounds(8 + l * 250, 8 + s * 140, 240, 130);
      lists.push_back(g);
    }
  f.EndFormLoading();
  f.Show();
  const TdxLookAndFeel looks[] = {TdxLookAndFeel::lfStandard, TdxLookAndFeel::lfFlat, TdxLookAndFeel::lfUltraFlat};
  for (int s = 0; s < 4; ++s)
    for (int l = 0; l < 3; ++l) {
      TXPTreeList* g = lists[static_cast<size_t>(s * 3 + l)];
      // The four styles are taken as the enum values 0 to 3.
      g->SelectionDrawStyle = static_cast<TSelectionDrawStyle>(s);
      g->LookAndFeel = looks[l];
      g->BorderStyle = TdxBorderStyle::bsSingle;
      g->SetBorderColor(0x00B99D7F);
      g->ShowOddRowColor = true;
      g->HideSelection = false;
      for (const char* c : {"Pin", "X", "Y"}) g->CreateColumn()->SetCaption(c);
      for (int r = 0; r < 9; ++r) {
        auto* n = g->Add();
        n->SetStrings(0, std::to_string(r + 1));
        // std::to_string prints six decimals; the first four characters are kept. For r=3, 3.81
        // gives "3.810000" and then "3.81"; for r=0 it gives "0.00".
        n->SetStrings(1, std::to_string(r * 127 / 100.0).substr(0, 4));
        n->SetStrings(2, "-0.95");
      }
      // A block dragged from row 1, column 0 to row 3, column 1.
      TRect a = g->CellRect(g->Items(1), g->Columns(0)), b = g->CellRect(g->Items(3), g->Columns(1));
      // The mouse is pressed on row 1, column 0 and released on row 3, column 1, selecting a block
      // two columns wide.
      driver.MoveTo(g->ClientToScreen({a.Left + 5, a.Top + 4}));
      driver.Press();
      driver.MoveTo(g->ClientToScreen({b.Left + 5, b.Top + 4}));
      driver.Release();
      ASSERT_EQ(g->GetSelectedColumnCount(), 2);
    }
  std::unique_ptr<TDC> dc = f.Render();
  // The ultra-flat border takes BorderColor.
  EXPECT_EQ(Probe(f, *dc, *lists[2], {0, 60}), ColorToRGB(0x00B99D7F));
  // Spreadsheet frame: the block's left edge in the dark shadow colour.
  TXPTreeList* sheet = lists[9];
  TRect a = sheet->CellRect(sheet->Items(2), sheet->Columns(0));
  EXPECT_EQ(Probe(f, *dc, *sheet, {a.Left, a.Top + 5}), ColorToRGB(cl3DDkShadow));
  dc->SaveToPNG(ArtifactPath("treelist_xp_styles_and_looks.png"));
}

TEST_F(ArtifactsTest, AWideEditorOpenInACellInEachLookMode) {
  // The editor class checked below depends on this call.
  InstallWideInplaceEditors();
  struct Look {
    const char* name;
    bool skinsInPlaceOfTheme, pref;
    int major, minor;
  };
  // Order matters: entry m must give GetXPLookMode() == m. Classic uses version 5.1, skins uses
  // 5.0, and the third sets skins in place of theme on 5.1.
  const Look looks[] = {{"classic", false, true, 5, 1},
                        {"skins", false, true, 5, 0},
                        {"skins_in_place_of_theme", true, true, 5, 1}};
  for (int m = 0; m < 3; ++m) {
    SetSkinsInPlaceOfTheme(looks[m].skinsInPlaceOfTheme);
    XPLookEnabled = looks[m].pref;
    SetPlatformVersion(looks[m].major, looks[m].minor);
    // Called after the three settings change and before the mode is read.
    UpdateXPColors();
    ASSERT_EQ(GetXPLookMode(), m);
    TForm f(nullptr);
    f.BeginFormLoading();
    f.SetCaption(std::string("Wide editor, ") + looks[m].name);
    f.SetBorderStyle(TFormBorderStyle::bsDialog);
    f.SetBounds(40, 40, 330, 180);
    auto* g = new TdxTreeList(&f);
    g->SetParent(&f);
    g->SetBounds(8, 8, 308, 130);
    f.EndFormLoading();
    g->EnableUnicodeSupport = true;
    g->ShowRoot = false;
    g->ShowGrid = true;
    g->CreateColumn()->SetCaption("Pin");
    auto* pick = g->CreateColumn<TdxTreeListPickColumn>();
    pick->SetCaption("Shape");
    for (const char* s : {"Round", "Rectangle", "Rounded rectangle"}) pick->Items.Add(s);
    for (int r = 0; r < 4; ++r) {
      auto* n = g->Add();
      n->SetStrings(0, std::to_string(r + 1));
      n->SetStrings(1, "Rectangle");
    }
    f.Show();
    g->SetFocusedNode(g->Items(1));
    g->SetFocusedColumn(1);
    // F2 opens the in-place editor on the focused cell, row 1 of the pick column.
    driver.PressKey(VK_F2);
    ASSERT_TRUE(g->Editing());
    EXPECT_EQ(g->InplaceEditor()->EditControl()->ClassName(), "TdxInplaceTreeListPickEditW");
    // Invalidated so the render includes the open editor.
    g->InplaceEditor()->EditControl()->Invalidate();
    f.Render()->SaveToPNG(ArtifactPath(std::string("treelist_wide_editor_") + looks[m].name + ".png"));
    // Escape closes the editor before the form is destroyed at the end of the iteration.
    driver.PressKey(VK_ESCAPE);
  }
  // Puts back the same settings as the classic entry for later tests.
  SetSkinsInPlaceOfTheme(false);
  XPLookEnabled = true;
  SetPlatformVersion(5, 1);
  UpdateXPColors();
}
