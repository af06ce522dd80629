// The wizard frame: a header band (caption, instructions, picture) above a page control whose
// tabs it hides, and a footer with Cancel, Back, Next and Finish; it steps through the pages
// one at a time, asking its owner before each move.
#pragma once
#include <functional>
#include <memory>

#include "WinXPButtons.h"
#include "XPPanels.h"
#include "XPTabs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace ui {

using TPageChangingEvent = std::function<void(vcl::TObject* Sender, int OldPage, int& NewPage)>;
using TPageChangedEvent = std::function<void(vcl::TObject* Sender, int OldPage, int NewPage)>;
using TOnFinishedEnabled = std::function<void(vcl::TObject* Sender, bool& AFinishEnabled)>;

// A label whose font stays the one it was given (a host font applied to the form passes it by).
class TFixedFontLabel : public vcl::TLabel {
 public:
  TFixedFontLabel(vcl::TComponent* AOwner, const vcl::TFontData& Fixed);
 protected:
  void WndProc(vcl::TMessage& Message) override;
 private:
  vcl::TFontData FFixed;
  bool FFixing = false;
};

class TXPWizard : public vcl::TPanel {
 public:
  explicit TXPWizard(vcl::TComponent* AOwner);
  ~TXPWizard() override;

  bool CaptionOnFirstPage() const { return FCaptionOnFirstPage; }
  void SetCaptionOnFirstPage(bool V);
  bool CaptionOnLastPage() const { return FCaptionOnLastPage; }
  void SetCaptionOnLastPage(bool V);
  TXPPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TXPPageControl* V);
  vcl::TCustomImageList* CaptionImages() const { return FCaptionImages; }
  void SetCaptionImages(vcl::TCustomImageList* V);
  vcl::TAlignment CaptionImageAlignment() const { return FCaptionImageAlignment; }
  void SetCaptionImageAlignment(vcl::TAlignment V);
  int CaptionImageWidth() const { return FCaptionImageWidth; }
  void SetCaptionImageWidth(int V);
  int CaptionTextOffset() const { return FCaptionTextOffset; }
  void SetCaptionTextOffset(int V);
  // The button captions: given while the form loads, each is looked up under its property's
  // name in the wizard's section, then as its button's caption.
  const std::string& CancelCaption() const { return FCaptions[0]; }
  void SetCancelCaption(const std::string& V) { SetCaptionProperty(0, V); }
  const std::string& BackCaption() const { return FCaptions[1]; }
  void SetBackCaption(const std::string& V) { SetCaptionProperty(1, V); }
  const std::string& NextCaption() const { return FCaptions[2]; }
  void SetNextCaption(const std::string& V) { SetCaptionProperty(2, V); }
  const std::string& FinishCaption() const { return FCaptions[3]; }
  void SetFinishCaption(const std::string& V) { SetCaptionProperty(3, V); }
  vcl::TStrings& PageCaptions() { return *FPageCaptions; }
  void SetPageCaptions(const vcl::TStrings& V) { FPageCaptions->Assign(&V); }
  vcl::TStrings& PageInstructions() { return *FPageInstructions; }
  void SetPageInstructions(const vcl::TStrings& V) { FPageInstructions->Assign(&V); }
  int CurrentPage() const;
  void SetCurrentPage(int V);

  vcl::TNotifyEvent OnBackClick, OnNextClick, OnFinshClick, OnCancelClick;
  TPageChangingEvent OnPageChanging;
  TPageChangedEvent OnPageChanged;
  TOnFinishedEnabled OnFinishedEnabled;

  // Index 0 Cancel, 1 Back, 2 Next, 3 Finish.
  void SetButtonEnabled(int Index, bool Enabled);
  bool ButtonEnabledFlag(int Index) const { return FEnabledFlags[Index]; }
  void UpdateState();
  void PositionButtons();
  // Back (-1) or Next (+1) as the buttons do, without their click events.
  void MovePage(int Step);

  // Parts.
  TXPBitBtn* CancelButton() const { return FButtons[0]; }
  TXPBitBtn* BackButton() const { return FButtons[1]; }
  TXPBitBtn* NextButton() const { return FButtons[2]; }
  TXPBitBtn* FinishButton() const { return FButtons[3]; }
  TXPExtPanel* Header() const { return FHeader; }
  TXPExtPanel* Footer() const { return FFooter; }
  TXPExtPanel* MiddleArea() const { return FMiddle; }
  TXPExtPanel* PictureArea() const { return FPictureArea; }
  TXPExtPanel* TextOffsetPanel() const { return FTextOffset; }
  TXPExtPanel* TextArea() const { return FTextArea; }
  vcl::TLabel* CaptionLabel() const { return FCaptionLabel; }
  vcl::TLabel* InstructionLabel() const { return FInstructionLabel; }
  vcl::TImage* CaptionImage() const { return FCaptionImage; }
  vcl::TImage* KeylineImage() const { return FKeyline; }
  // The caption image shown, -1 for none.
  int CaptionImageIndex() const { return FCaptionImageIndex; }

 protected:
  void WndProc(vcl::TMessage& Message) override;
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void Resize() override;
  void LayoutHeader();
  void UpdateCaptionImage();
  void UpdateHeaderVisibility();
  // Grows the header beyond its given height when the caption and the instructions need more.
  void FitHeaderToText();
  void SetButtonCaption(int Index, const std::string& V);
  void SetCaptionProperty(int Index, const std::string& V);
  void ButtonClicked(int Index);

 private:
  bool FCaptionOnFirstPage = true, FCaptionOnLastPage = true;
  TXPPageControl* FPageControl = nullptr;
  vcl::TCustomImageList* FCaptionImages = nullptr;
  vcl::TAlignment FCaptionImageAlignment = vcl::TAlignment::taRightJustify;
  int FCaptionImageWidth = 214, FCaptionTextOffset = 16;
  std::string FCaptions[4] = {"&Cancel", "< &Back", "&Next >", "&Finish"};
  bool FEnabledFlags[4] = {true, true, true, true};
  bool FBuilt = false;
  int FCaptionImageIndex = -1;
  int FHeaderHeight = 80;  // as given: 80, or the caption pictures' height
  bool FFitting = false;
  std::unique_ptr<vcl::TStringList> FPageCaptions, FPageInstructions;
  TXPExtPanel *FHeader = nullptr, *FPictureArea = nullptr, *FTextOffset = nullptr, *FTextArea = nullptr,
              *FMiddle = nullptr, *FFooter = nullptr;
  vcl::TImage *FKeyline = nullptr, *FCaptionImage = nullptr;
  vcl::TBevel *FSpacer1 = nullptr, *FSpacer2 = nullptr;
  vcl::TLabel *FCaptionLabel = nullptr, *FInstructionLabel = nullptr;
  TXPBitBtn* FButtons[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace ui
