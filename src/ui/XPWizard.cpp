/*
 * Builds a wizard panel with three parts: a header holding a stretched background bitmap, a
 * caption-image area and bold caption and wrapped instruction labels; a middle panel that takes in
 * the linked page control with its tabs hidden; and a gradient footer with Cancel, Back, Next and
 * Finish. Clicks raise the wizard's events and move the page through MovePage. UpdateState then
 * recomputes button enablement from the page index and the flags, shows that page's caption and
 * instructions, picks the caption image and header visibility, and refits the header height to the
 * instruction text. FBuilt keeps UpdateState, Resize and button positioning idle until the
 * constructor has built every part. Free notifications clear the page control and image list
 * pointers when those components are removed.
 */
#include "XPWizard.h"

#include <algorithm>

#include "CaptionFit.h"
#include "vcl/Resources.h"

using namespace vcl;

namespace ui {

namespace {
// Bitmaps of the module's resources; an empty bitmap when none holds the name.
void LoadResourceBitmap(TBitmap& B, const char* Name) {
  TResourceModule* m = FindResourceModule(Name, RT_BITMAP);
  if (!m) return;
  TResourceStream s(m, Name, RT_BITMAP);
  B.LoadFromStream(s);
}

TFontData ArialFont(int Points, TFontStyles Style) {
  TFontData d;
  d.Name = "Arial";
  // Converts points to pixels at 96 per inch, rounded by adding half of 72. For example, 10 pt
  // gives -(960+36)/72 = -13 and 8 pt gives -(768+36)/72 = -11.
  d.Height = -(Points * 96 + 36) / 72;
  d.Style = Style;
  return d;
}

// The page captions or instructions: texts given while the wizard loads are translated with the
// wizard's other strings.
class TWizardTexts : public TStringList {
 public:
  TWizardTexts(TXPWizard& Wizard, const char* Property) : FWizard(Wizard), FProperty(Property) {}
  // Both entry points are overridden, assignment here and insertion below, so every text passes
  // through LoadingString under the list's property name.
  void Put(int Index, const std::string& S) override { TStringList::Put(Index, LoadingString(FWizard, FProperty, S)); }

 protected:
  void InsertItem(int Index, const std::string& S, TObject* AObject) override {
    TStringList::InsertItem(Index, LoadingString(FWizard, FProperty, S), AObject);
  }

 private:
  TXPWizard& FWizard;
  const char* FProperty;
};

// The index order 0 Cancel, 1 Back, 2 Next, 3 Finish is shared with FButtons, FCaptions,
// ButtonClicked and PositionButtons.
const char* const kButtonNames[4] = {"Button_Cancel", "Button_Back", "Button_Next", "Button_Finish"};

// Every panel starts transparent; the footer turns this off afterwards to paint its gradient.
TXPExtPanel* MakePanel(TComponent* Owner, TWinControl* Parent, TXPExtPanelKind Kind, TAlign Align) {
  auto* p = new TXPExtPanel(Owner);
  p->SetKind(Kind);
  p->SetTransparent(true);
  p->SetParent(Parent);
  p->SetAlign(Align);
  return p;
}
}  // namespace

// ---- TFixedFontLabel ---------------------------------------------------------------------

TFixedFontLabel::TFixedFontLabel(TComponent* AOwner, const TFontData& Fixed) : TLabel(AOwner), FFixed(Fixed) {
  // The font is set once here; WndProc puts it back whenever a font-change message replaces it.
  Font().SetData(FFixed);
}

void TFixedFontLabel::WndProc(TMessage& M) {
  // If restoring the font raises another font-change message, FFixing lets that message through
  // without a second restore.
  if ((M.Msg == CM_FONTCHANGED || M.Msg == CM_PARENTFONTCHANGED) && !FFixing) {
    TLabel::WndProc(M);
    if (!(Font().Data() == FFixed)) {
      FFixing = true;
      Font().SetData(FFixed);
      FFixing = false;
    }
    return;
  }
  TLabel::WndProc(M);
}

// ---- TXPWizard ---------------------------------------------------------------------------

TXPWizard::TXPWizard(TComponent* AOwner)
    : TPanel(AOwner),
      FPageCaptions(std::make_unique<TWizardTexts>(*this, "PageCaptions")),
      FPageInstructions(std::make_unique<TWizardTexts>(*this, "PageInstructions")) {
  // No controls are accepted as children of the wizard itself; page content lives in the page
  // control placed in FMiddle.
  ControlStyle &= ~csAcceptsControls;
  BevelOuter = TBevelCut::bvNone;
  FHeader = MakePanel(this, this, TXPExtPanelKind::epkBitmap, TAlign::alTop);
  FHeader->SetHeight(80);
  FHeader->SetColor(clWindow);
  FHeader->SetBorderWidth(0);
  TBitmap top;
  LoadResourceBitmap(top, "WIZARD_TOPBACK");
  FHeader->SetBitmap(top);
  FHeader->SetStretch(true);

  // The picture area starts on the right, and LayoutHeader can move it to the left.
  FPictureArea = MakePanel(this, FHeader, TXPExtPanelKind::epkSimple, TAlign::alRight);
  FPictureArea->SetWidth(FCaptionImageWidth);
  FKeyline = new TImage(this);
  LoadResourceBitmap(FKeyline->Picture().Bitmap(), "WIZARD_KEYLINE");
  FKeyline->Stretch = true;
  FKeyline->SetParent(FPictureArea);
  // The keyline is kept at least one pixel tall even when its bitmap failed to load and has height
  // 0.
  FKeyline->SetHeight(std::max(1, FKeyline->Picture().Height()));
  FKeyline->SetAlign(TAlign::alBottom);
  FCaptionImage = new TImage(this);
  FCaptionImage->SetParent(FPictureArea);
  FCaptionImage->SetAlign(TAlign::alClient);

  // Only visible while the image sits on the right (see LayoutHeader), where it gives the text a
  // left margin.
  FTextOffset = MakePanel(this, FHeader, TXPExtPanelKind::epkSimple, TAlign::alLeft);
  FTextOffset->SetParentColor(true);
  FTextOffset->SetWidth(FCaptionTextOffset);

  FTextArea = MakePanel(this, FHeader, TXPExtPanelKind::epkSimple, TAlign::alClient);
  FTextArea->SetBorderWidth(5);
  FTextArea->SetColor(FHeader->Color());
  FSpacer1 = new TBevel(this);
  FSpacer1->SetShape(TBevelShape::bsSpacer);
  FSpacer1->SetParent(FTextArea);
  FSpacer1->SetHeight(6);
  FSpacer1->SetAlign(TAlign::alTop);
  // Fixed-font labels keep the header in Arial 10 bold and 8 regular whatever font the parent
  // passes down.
  FCaptionLabel = new TFixedFontLabel(this, ArialFont(10, fsBold));
  FCaptionLabel->Transparent = true;
  FCaptionLabel->WordWrap = false;
  FCaptionLabel->SetParent(FTextArea);
  FCaptionLabel->SetTop(6);
  FCaptionLabel->SetAlign(TAlign::alTop);
  FSpacer2 = new TBevel(this);
  FSpacer2->SetShape(TBevelShape::bsSpacer);
  FSpacer2->SetParent(FTextArea);
  FSpacer2->SetTop(30);
  FSpacer2->SetHeight(6);
  FSpacer2->SetAlign(TAlign::alTop);
  FInstructionLabel = new TFixedFontLabel(this, ArialFont(8, 0));
  FInstructionLabel->Transparent = true;
  FInstructionLabel->WordWrap = true;
  FInstructionLabel->SetParent(FTextArea);
  FInstructionLabel->SetAlign(TAlign::alClient);

  FFooter = MakePanel(this, this, TXPExtPanelKind::epkGradient, TAlign::alBottom);
  FFooter->SetTransparent(false);
  FFooter->SetHeight(41);
  FFooter->SetBeginColor(cl3DDkShadow);
  FFooter->SetEndColor(clBtnFace);
  FFooter->SetGradientStyle(TGradientPanelStyle::gsTopShadow);

  FMiddle = MakePanel(this, this, TXPExtPanelKind::epkSimple, TAlign::alClient);
  FMiddle->SetColor(clWindow);
  FMiddle->SetBorderWidth(0);

  for (int i = 0; i < 4; ++i) {
    auto* b = new TXPBitBtn(this);
    b->SetName(kButtonNames[i]);
    b->SetParent(FFooter);
    b->SetBounds(0, 8, 75, 25);
    // They keep to the right edge, as their positions do.
    b->SetAnchors(akRight | akTop);
    b->OnClick = [this, i](TObject*) { ButtonClicked(i); };
    FButtons[i] = b;
    // FBuilt is still false here, so SetButtonCaption skips PositionButtons; positioning happens
    // once after construction.
    SetButtonCaption(i, FCaptions[i]);
  }
  FButtons[3]->SetDefault(true);
  // Cancel leaves the wizard and Back the page whatever the page holds; Back keeps what was typed.
  FButtons[0]->SkipsValidation = FButtons[1]->SkipsValidation = true;
  FButtons[1]->KeepsValues = true;
  LayoutHeader();
  // From here on, UpdateState, SetButtonCaption and Resize do their full work. The SetAlign and
  // SetHeight calls after this can already reach Resize.
  FBuilt = true;
  SetAlign(TAlign::alBottom);
  SetHeight(200);
  PositionButtons();
  UpdateState();
}

TXPWizard::~TXPWizard() {
  // Marking destruction first makes UpdateState return at once. Removing the free notifications
  // stops the linked components from calling back into this wizard.
  Destroying();
  if (FPageControl) FPageControl->RemoveFreeNotification(this);
  if (FCaptionImages) FCaptionImages->RemoveFreeNotification(this);
}

int TXPWizard::CurrentPage() const { return FPageControl ? FPageControl->TabIndex() : -1; }

void TXPWizard::SetCurrentPage(int V) {
  if (!FPageControl) return;
  FPageControl->SetTabIndex(V);
  UpdateState();
}

void TXPWizard::SetButtonEnabled(int Index, bool Enabled) {
  // Out-of-range indexes are ignored. The flag is only one input to UpdateState, so enabling Back
  // on page 0 still leaves it disabled.
  if (Index < 0 || Index > 3) return;
  FEnabledFlags[Index] = Enabled;
  UpdateState();
}

void TXPWizard::SetButtonCaption(int Index, const std::string& V) {
  FButtons[Index]->SetCaption(V);
  // What the button took: a caption given while the form loads is translated as the button's
  // own, and stays so when the state is recomputed later.
  FCaptions[Index] = FButtons[Index]->Caption();
  FButtons[Index]->Invalidate();
  if (FBuilt) PositionButtons();
}

void TXPWizard::SetCaptionProperty(int Index, const std::string& V) {
  static const char* const kProperties[4] = {"CancelCaption", "BackCaption", "NextCaption", "FinishCaption"};
  SetButtonCaption(Index, LoadingString(*this, kProperties[Index], V));
}

void TXPWizard::UpdateState() {
  if (IsDestroying() || !FBuilt) return;
  DisableAlign();
  FButtons[0]->SetEnabled(FEnabledFlags[0]);
  if (FPageControl) {
    const int count = FPageControl->Tabs().Count();
    // A page control with tabs but no current tab is moved to the first tab, so index below is 0
    // rather than -1.
    if (FPageControl->TabIndex() < 0 && count > 0) FPageControl->SetTabIndex(0);
    const int index = FPageControl->TabIndex();
    // With 3 pages, Back is enabled on pages 1 and 2 and Next on pages 0 and 1. Finish is enabled
    // on page 2, or on any page when OnFinishedEnabled sets finish, even if its flag is off.
    FButtons[1]->SetEnabled(FEnabledFlags[1] && index > 0);
    FButtons[2]->SetEnabled(FEnabledFlags[2] && index < count - 1);
    bool finish = false;
    if (OnFinishedEnabled) OnFinishedEnabled(this, finish);
    FButtons[3]->SetEnabled((FEnabledFlags[3] && index == count - 1) || finish);
    // Texts are matched to pages by index; a page beyond either list keeps the label's previous
    // text.
    if (index >= 0 && index < FPageCaptions->Count()) {
      FCaptionLabel->SetCaption(FPageCaptions->Get(index));
      FCaptionLabel->AdjustBounds();
    }
    if (index >= 0 && index < FPageInstructions->Count()) FInstructionLabel->SetCaption(FPageInstructions->Get(index));
  } else {
    FCaptionLabel->SetCaption("Page Caption");
    FCaptionLabel->AdjustBounds();
    FInstructionLabel->SetCaption("Page Instructions");
    FButtons[1]->SetEnabled(false);
    FButtons[2]->SetEnabled(false);
    FButtons[3]->SetEnabled(false);
  }
  UpdateCaptionImage();
  UpdateHeaderVisibility();
  FHeader->SetColor(clWindow);
  FTextArea->SetColor(FHeader->Color());
  // Captions are reapplied from FCaptions, which hold the texts as the buttons took them, so any
  // translation done at load is not repeated.
  for (int i = 0; i < 4; ++i) FButtons[i]->SetCaption(FCaptions[i]);
  EnableAlign();
  Realign();
  // Fitting runs after Realign so it measures at the instruction label's laid-out width.
  FitHeaderToText();
}

void TXPWizard::FitHeaderToText() {
  // FFitting blocks re-entry, since SetHeight and Realign can lead back here through Resize.
  if (!FBuilt || FFitting) return;
  FFitting = true;
  const int width = FInstructionLabel->Width();
  int needed = FHeaderHeight;
  if (width > 0) {
    // The 1x1 device context is only for measuring. DT_CALCRECT with DT_WORDBREAK sets r's bottom
    // to the wrapped text's height at the label's width.
    TDC dc(1, 1);
    dc.SelectFont(FInstructionLabel->Font().Data());
    TRect r{0, 0, width, 0};
    const std::string text = FInstructionLabel->Caption();
    if (!text.empty()) dc.DrawText(text, r, DT_WORDBREAK | DT_CALCRECT);
    const int border = FTextArea->BorderWidth();
    // For example, a border of 5, spacers of 6 and 6, a 16-pixel caption and 39 pixels of text
    // give 10+6+16+6+39 = 77. The header never goes below FHeaderHeight.
    needed = 2 * border + FSpacer1->Height() + FCaptionLabel->Height() + FSpacer2->Height() + r.Height();
  }
  const int height = std::max(FHeaderHeight, needed);
  if (FHeader->Height() != height) {
    FHeader->SetHeight(height);
    Realign();
  }
  FFitting = false;
}

void TXPWizard::UpdateCaptionImage() {
  const int tab = FPageControl ? FPageControl->TabIndex() : 0;
  // Without FCaptionOnFirstPage, images are offset by one page: pages 0 and 1 both show image 0
  // and page 2 shows image 1.
  const int index = std::max(0, tab - (FCaptionOnFirstPage ? 0 : 1));
  if (!FCaptionImages) return;
  const int n = FCaptionImages->Count();
  int shown = -1;
  // Pages past the list reuse its last image (3 images, index 5 gives image 2). An empty list
  // gives -1 and leaves the picture as it is.
  if (index < n) shown = index;
  else if (n > 0) shown = n - 1;
  // The bitmap is only reloaded when the chosen index differs from the one already shown.
  if (shown >= 0 && shown != FCaptionImageIndex) {
    TBitmap b;
    FCaptionImages->GetBitmap(shown, b);
    FCaptionImage->Picture().Bitmap().Assign(&b);
  }
  FCaptionImageIndex = shown;
  FHeader->Invalidate();
}

void TXPWizard::UpdateHeaderVisibility() {
  bool visible = true;
  if (FPageControl) {
    const int count = FPageControl->Tabs().Count();
    const int index = FPageControl->TabIndex();
    // The header always shows on middle pages, and on the first or last page only when the
    // matching flag is set. With a single page, index 0 is both first and last, so either flag
    // shows it.
    visible = (FCaptionOnFirstPage && index == 0) || (FCaptionOnLastPage && index == count - 1) ||
              (index > 0 && index < count - 1);
  }
  DisableAlign();
  FHeader->SetVisible(visible);
  EnableAlign();
}

void TXPWizard::SetCaptionOnFirstPage(bool V) {
  FCaptionOnFirstPage = V;
  UpdateHeaderVisibility();
}

void TXPWizard::SetCaptionOnLastPage(bool V) {
  FCaptionOnLastPage = V;
  UpdateHeaderVisibility();
}

void TXPWizard::SetPageControl(TXPPageControl* V) {
  if (V == FPageControl) return;
  if (FPageControl) FPageControl->RemoveFreeNotification(this);
  FPageControl = V;
  if (FPageControl) {
    FPageControl->FreeNotification(this);
    // Outside loading a page control given at run time is taken in at once.
    if (!IsLoading() && !FPageControl->IsLoading()) {
      FPageControl->SetParent(FMiddle);
      FPageControl->SetAlign(TAlign::alClient);
      FPageControl->Colors().SetFrameColor(FPageControl->Colors().Color());
      FPageControl->SetTabsVisible(false);
      FPageControl->SetBorderStyle(TXPBorderStyle::bsNone);
      FPageControl->Realign();
    }
  }
  UpdateState();
}

void TXPWizard::SetCaptionImages(TCustomImageList* V) {
  if (V == FCaptionImages) return;
  if (FCaptionImages) FCaptionImages->RemoveFreeNotification(this);
  FCaptionImages = V;
  // Resetting the index to -1 forces the next UpdateCaptionImage to load the bitmap from the new
  // list even if the index matches.
  FCaptionImageIndex = -1;
  if (FCaptionImages) FCaptionImages->FreeNotification(this);
  UpdateState();
}

void TXPWizard::SetCaptionImageAlignment(TAlignment V) {
  if (V == FCaptionImageAlignment) return;
  FCaptionImageAlignment = V;
  LayoutHeader();
}

void TXPWizard::SetCaptionImageWidth(int V) {
  if (V == FCaptionImageWidth) return;
  FCaptionImageWidth = V;
  LayoutHeader();
}

void TXPWizard::SetCaptionTextOffset(int V) {
  if (V == FCaptionTextOffset) return;
  FCaptionTextOffset = V;
  LayoutHeader();
}

void TXPWizard::LayoutHeader() {
  FHeader->DisableAlign();
  const bool right = FCaptionImageAlignment == TAlignment::taRightJustify;
  FPictureArea->SetWidth(FCaptionImageWidth);
  FPictureArea->SetAlign(right ? TAlign::alRight : TAlign::alLeft);
  FTextOffset->SetWidth(FCaptionTextOffset);
  FTextOffset->SetVisible(right);
  FHeader->EnableAlign();
  FHeader->Realign();
}

// Clears pointers to components being removed, so later state updates never reach them.
void TXPWizard::Notification(TComponent* AComponent, TOperation Operation) {
  TPanel::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FPageControl) FPageControl = nullptr;
  if (AComponent == FCaptionImages) {
    FCaptionImages = nullptr;
    FCaptionImageIndex = -1;
  }
}

void TXPWizard::Loaded() {
  TPanel::Loaded();
  // At design time the page control stays where the designer put it.
  if (IsDesigning()) return;
  if (FPageControl) {
    // After loading, the wizard always opens on the first page.
    if (FPageControl->PageCount() > 0) FPageControl->SetTabIndex(0);
    FPageControl->SetParent(FMiddle);
    FPageControl->SetAlign(TAlign::alClient);
    FPageControl->Colors().SetFrameColor(FPageControl->Colors().Color());
    FPageControl->SetTabsVisible(false);
    FPageControl->SetBorderStyle(TXPBorderStyle::bsNone);
    FPageControl->Realign();
  }
  FHeader->SetColor(clWindow);
  FTextArea->SetColor(FHeader->Color());
  // An image list taller than 20 pixels sets the header's minimum height to its image height,
  // which FitHeaderToText only grows from.
  if (FCaptionImages && FCaptionImages->Count() > 0 && FCaptionImages->Height() > 20) {
    FHeaderHeight = FCaptionImages->Height();
    FHeader->SetHeight(FHeaderHeight);
  }
  UpdateState();
  PositionButtons();
  // The first button to take the focus when the form shows.
  if (auto* f = GetParentForm(); f && !f->Showing() && FButtons[2]->CanFocus()) f->SetActiveControl(FButtons[2]);
}

void TXPWizard::PositionButtons() {
  // From the right edge: Finish, a 10-pixel gap, Next and Back touching, a 9-pixel gap, Cancel;
  // a button is 75 wide unless its caption needs more.
  int widths[4];
  for (int i = 0; i < 4; ++i) widths[i] = std::max(75, CaptionFitWidth(*FButtons[i]));
  // Going from Finish down to Cancel, gaps[i] is taken off before button i is placed. With a width
  // of 400 and all buttons 75 wide, Finish starts at 317, Next at 232, Back at 157 and Cancel at
  // 73.
  const int gaps[4] = {9, 0, 10, 8};  // after each button
  int right = Width();
  for (int i = 3; i >= 0; --i) {
    right -= gaps[i];
    FButtons[i]->SetBounds(right - widths[i], 8, widths[i], 25);
    right -= widths[i];
  }
}

void TXPWizard::Resize() {
  if (FBuilt && FPageControl) {
    Realign();
    FPageControl->Realign();
  }
  if (FBuilt) {
    PositionButtons();
    FitHeaderToText();
  }
  TPanel::Resize();
}

void TXPWizard::ButtonClicked(int Index) {
  switch (Index) {
    // Cancel and Finish only raise their events. Back and Next raise theirs before the move, so
    // handlers still see the old page as current.
    case 0: if (OnCancelClick) OnCancelClick(this); break;
    case 1:
      if (OnBackClick) OnBackClick(this);
      MovePage(-1);
      break;
    case 2:
      if (OnNextClick) OnNextClick(this);
      MovePage(1);
      break;
    case 3: if (OnFinshClick) OnFinshClick(this); break;
  }
}

void TXPWizard::MovePage(int Step) {
  if (!FPageControl) return;
  const int count = FPageControl->Tabs().Count();
  int oldPage = FPageControl->TabIndex();
  if (oldPage < 0 && count > 0) oldPage = 0;
  int newPage = oldPage + Step;
  // A step off either end does nothing and raises no events.
  if (newPage < 0 || newPage >= count) return;
  if (OnPageChanging) OnPageChanging(this, oldPage, newPage);
  // The page the control would make current: an answer outside the pages is clamped first.
  newPage = std::clamp(newPage, 0, count - 1);
  // If the handler's answer equals the old page, no change or OnPageChanged happens, but Resize
  // and the Finish focus below still run.
  if (newPage != oldPage) {
    FPageControl->SetTabIndex(newPage);
    // The page is read back in case the control did not take the requested index.
    newPage = FPageControl->TabIndex();
    UpdateState();
    Realign();
    FPageControl->Realign();
    if (OnPageChanged) OnPageChanged(this, oldPage, newPage);
  }
  Resize();
  // Arriving on the last page moves the focus to Finish when it can take it.
  if (newPage == count - 1 && FButtons[3]->CanFocus()) FButtons[3]->SetFocus();
}

void TXPWizard::WndProc(TMessage& M) {
  switch (M.Msg) {
    case CM_DIALOGKEY: {
      const TShiftState shift = static_cast<TShiftState>(M.LParam);
      // With Shift, Ctrl or Alt held, the key returns here without reaching the panel's own
      // handling.
      if (shift & (ssShift | ssCtrl | ssAlt)) return;
      if (M.WParam == VK_RETURN) {
        // Enter clicks whichever of Next, Back and Finish is enabled and focused, checked in that
        // order. Result 1 consumes the key even when none of them is focused.
        for (int i : {2, 1, 3}) {
          TXPBitBtn* b = FButtons[i];
          if (b->IsEnabledChain() && b->Focused()) {
            b->Click();
            break;
          }
        }
        M.Result = 1;
        return;
      }
      if (M.WParam == VK_ESCAPE) {
        // Escape clicks Cancel only when it is enabled, and is consumed either way.
        if (FButtons[0]->IsEnabledChain()) FButtons[0]->Click();
        M.Result = 1;
        return;
      }
      break;
    }
    case CM_VISIBLECHANGED:
      TPanel::WndProc(M);
      // On becoming visible, the layout is redone and Next gets the focus: directly if the form is
      // showing, otherwise as the form's active control for when it shows.
      if (M.WParam && FBuilt) {
        Realign();
        if (FPageControl) FPageControl->Realign();
        PositionButtons();
        if (!IsDesigning() && FButtons[2]->CanFocus() && GetParentForm()) {
          auto* f = GetParentForm();
          if (f->Showing()) FButtons[2]->SetFocus();
          else f->SetActiveControl(FButtons[2]);
        }
      }
      return;
  }
  TPanel::WndProc(M);
}

}  // namespace ui
