// A two-page family for the wizard tests: the body width on page 1, the body length on page 2,
// each page with an edit and a preview area. Built on the tests' four-pad family.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../framework/TestFamily.h"
#include "ExternalForm.h"
#include "Rt_Patternsmith.h"
#include "XPEdits2.h"
#include "vcl/Forms.h"

// A generator that serves two wizard pages, one for the body width and one for the body length.
// Each page's edit is parsed into its PackageDef field on validation, which then triggers
// Calculate; on load the field is formatted back into the edit. The static switches are shared by
// every instance and decide whether pages exist, whether the name comes out blank, which page is
// skipped and whether the preview throws. CreatePages must run before the page calls, since with
// no frames GetPageCount is 0 and every frame lookup fails.
class TFrame_TwoPage : public vcl::TFrame {
 public:
  TFrame_TwoPage(const std::string& Name, const std::string& EditName) : vcl::TFrame(nullptr) {
    SetName(Name);
    SetBounds(0, 0, 900, 400);
    Edit = new ui::TXPEdit(this);
    Edit->SetName(EditName);
    Edit->SetParent(this);
    Edit->SetBounds(16, 16, 160, 21);
    PreviewArea = new vcl::TPanel(this);
    PreviewArea->SetName("Panel_Preview");
    PreviewArea->SetParent(this);
    PreviewArea->SetBounds(400, 16, 300, 300);
  }
  ui::TXPEdit* Edit;
  vcl::TPanel* PreviewArea;
};

class TFootprintGenerator_TwoPage : public TFootprintGenerator_Test {
 public:
  // What the wizard did, in order, across every instance ("Create <prefix>", "Free <prefix>").
  static inline std::vector<std::string> Log;
  // Counts the ShowPagePreview calls that get past the frame and control checks, including those
  // that then throw.
  static inline int PreviewCount = 0;
  // Moving onto wizard page SkipPage (forwards or backwards) lands one page further.
  static inline int SkipPage = -1;
  // False makes CreatePages add no frames, so the generator has no pages.
  static inline bool WithPages = true;
  static inline bool BlankName = false;
  static inline bool PreviewFails = false;

  std::string TypeName = "TWO";
  std::vector<std::unique_ptr<TFrame_TwoPage>> Frames;

  void Create(const std::string& Prefix, IPtr<IExternalForm> APainter, TExternalFormComponent* Preview) override {
    TFootprintGenerator_Test::Create(Prefix, std::move(APainter), Preview);
    // The prefix replaces the default type name, so titles, description and packages all carry it.
    TypeName = Prefix;
    Log.push_back("Create " + Prefix);
  }
  ~TFootprintGenerator_TwoPage() override { Log.push_back("Free " + OptionsPrefix); }

  void CreatePages() override {
    // The rfind at 0 is a prefix test: a prefix such as "NOPAGES_X" gets no pages.
    if (!WithPages || OptionsPrefix.rfind("NOPAGES", 0) == 0) return;
    Frames.push_back(std::make_unique<TFrame_TwoPage>("Frame_Width", "Edit_BodyWidth"));
    Frames.push_back(std::make_unique<TFrame_TwoPage>("Frame_Length", "Edit_BodyLength"));
  }
  void CalculateFootprintName() override {
    if (BlankName) SetFootprintName("");
    else TFootprintGenerator_Test::CalculateFootprintName();
  }
  std::string GetTypeName() override { return TypeName; }
  std::string GetTypeDescription() override { return TypeName + " description"; }
  std::string GetIncludedPackages() override { return TypeName + " packages"; }
  int32_t GetPageCount() override { return static_cast<int32_t>(Frames.size()); }
  void GetPageInfo(int32_t Index, TFrameInfo& Info) override {
    // Cleared first, so an out-of-range index yields an empty info with no frame.
    Info = {};
    if (Index < 0 || Index >= GetPageCount()) return;
    Info.Frame = Frames[Index].get();
    Info.Title = TypeName + (Index == 0 ? " Width" : " Length");
    Info.Description = "Enter the body " + std::string(Index == 0 ? "width" : "length") + ".";
  }
  double& FieldOf(vcl::TFrame* Frame) {
    // Frames must be non-empty; any frame other than the first, even an unknown one, maps to
    // BodyLength.
    return Frame == Frames[0].get() ? PackageDef().BodyWidth : PackageDef().BodyLength;
  }
  int PageOf(vcl::TFrame* Frame) const {
    for (size_t i = 0; i < Frames.size(); ++i)
      if (Frames[i].get() == Frame) return static_cast<int>(i);
    return -1;
  }
  bool ValidatePage(vcl::TFrame* Frame) override {
    const int i = PageOf(Frame);
    if (i < 0) return false;
    try {
      // If parsing throws, the field keeps its old value and Calculate is not run.
      FieldOf(Frame) = ParseUnitValue(Frames[i]->Edit->GetText(), CurrentUnits);
    } catch (const std::exception&) {
      return false;
    }
    Calculate();
    return true;
  }
  bool LoadPage(vcl::TFrame* Frame) override {
    const int i = PageOf(Frame);
    if (i < 0) return false;
    Frames[i]->Edit->SetText(FormatUnitValue(CurrentUnits, FieldOf(Frame)));
    return true;
  }
  int32_t GetNextPage(int32_t NewPage, int32_t OldPage) override {
    // With SkipPage 1, moving from 0 to 1 gives 2, and moving from 2 to 1 gives 0.
    if (NewPage == SkipPage) return NewPage + (NewPage > OldPage ? 1 : -1);
    return NewPage;
  }
  void ShowPagePreview(vcl::TFrame* Frame) override {
    const int i = PageOf(Frame);
    if (i < 0 || !PreviewControl) return;
    // The preview is reparented only when it sits elsewhere, so it follows the page being shown.
    if (PreviewControl->Parent() != Frames[i]->PreviewArea) {
      PreviewControl->SetParent(Frames[i]->PreviewArea);
      PreviewControl->SetAlign(vcl::TAlign::alClient);
    }
    ++PreviewCount;
    // Throws after counting and before RefreshPreview, so a failing preview is still counted.
    if (PreviewFails) throw std::runtime_error("preview broken");
    RefreshPreview();
  }
};
