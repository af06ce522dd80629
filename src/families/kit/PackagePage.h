// The base of every package family's wizard page: a frame built in code that moves values
// between its controls and the family's definitions, validates them with the invalid-data
// message, shows the one preview, and runs the Calculate-flag check boxes.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "FamilyTemplate.h"
#include "FootprintGenerator_BaseTypes.h"
#include "vcl/Forms.h"

namespace vcl {
class TLabel;
class TImage;
class TControl;
}  // namespace vcl
namespace ui {
class TCustomXPEdit;
class TXPEdit;
class TXPCheckBox;
class TXPRadioButton;
class TXPComboBox;
class TXPExtPanel;
class TXPGroupBox;
}  // namespace ui

// A definition field as the page reaches it: the generator's definitions are found anew on
// every access, never kept.
template <class T>
using TFieldRef = std::function<T&()>;

inline const char* const PatternsmithCaption = "IPC Patternsmith";

// Raised by a page's reading of a value that reads but may not be taken (a count the family
// cannot draw, refused before it is stored); the text is the fault in words ("1 is below 2").
class ERefusedValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a page asks of a value it binds, beyond the family's package check, while the value's
// edit is open (enabled and shown) in the page's mode. A pair of edits named ...min and ...max
// is kept in order by every page without a rule.
enum class TValueRule {
  None,         // the family's package check only
  Positive,     // a line width, size or extent: above 0
  NotNegative,  // a tolerance, excess or spacing: 0 or more
  Signed,       // a spacing the family's geometry makes negative for real parts: any sign
};

// A whole decimal number ("16", "-3", "+5"): anything else raises EInvalidValue.
int32_t ParseWholeNumber(const std::string& Text);
// The same, with an empty text read as 0 (a count left empty).
int32_t ParseWholeNumberOrZero(const std::string& Text);

// A page is owned by its generator; whoever parents its frame takes it off again before the
// parent is freed (a parent frees its children).
class TPackagePage : public vcl::TFrame, public TFamilyPage {
 public:
  // Page area of the wizard; the preview sits on the right.
  static constexpr int PageWidth = 640;
  static constexpr int PageHeight = 420;
  static constexpr int PreviewLeft = 400;
  static constexpr int PreviewTop = 24;
  static constexpr int PreviewSize = 232;

  ~TPackagePage() override;
  std::string ClassName() const override { return FClassName; }

  // --- the template operations ---
  TFrame* GetFrame() override { return this; }
  // Reads every value in the page's order into the definitions, then Calculate. False when a
  // value cannot be read (the ones before it stay written; no Calculate), or when one of its
  // edits holds a value no real part has (the focus goes there).
  bool SaveToDefinition() override;
  // Leaving the page also checks the values against each other (a minimum above its maximum,
  // more balls than places) and the footprint they make against the build's limits; an edit
  // left within the page only checks each value on its own, so that a package can be typed
  // in any order.
  bool SaveOnLeaving() override;
  std::string Refusal() const override { return FRefusal; }
  // Writes the definitions into the controls, sets the flag boxes from their flags (a box
  // whose state changes runs its handler once), then the preview where the page has one.
  bool LoadFromDefinition() override;
  // Moves the one preview onto Panel_Preview and refreshes it; a footprint the build
  // refuses leaves the preview empty.
  void ShowPreview() override;
  // SaveToDefinition; on failure the invalid-data message; the preview; the result.
  virtual bool Validate();
  // Back: every value of the page that reads goes into the definitions, normalised as the
  // page's Validate normalises it, without a message; one that does not read, one the page
  // would refuse on its own and a footprint the build would refuse are not kept: the page
  // keeps what it held when it was entered.
  void KeepReadableValues();
  void Entered() override;
  void KeepAcceptedValues() override;
  void AcceptStoredValues(std::vector<std::string>& Notes) override;
  void TakeDefaults() override;
  std::string CaptionOfField(const void* Field, const std::string& Name) const override;
  // What Validate does to the page's counts before it reads them (a lead count the sides can
  // share, an even pin count, a ball count the grid holds): the edits' texts only, silently.
  virtual void NormaliseCounts() {}
  void EditEnter(vcl::TObject* Sender);
  void EditExit(vcl::TObject* Sender);
  void FocusLastEdit();
  void EditKeyUp(vcl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);

  TFootprintGenerator& Generator;
  vcl::TWinControl* LastEdit = nullptr;
  ui::TXPExtPanel* Panel_Preview = nullptr;
  vcl::TLabel* Label_Preview = nullptr;

  // The named control of the page (tests and scripts find controls by name).
  vcl::TControl* Control(const std::string& Name) const;
  // Gives the named caption a text after the page was built: translated as the texts given while
  // it builds, and the captions fitted again. GrowToLines: a text of several lines in the design's
  // language grows to its lines.
  void SetText(const std::string& Name, const std::string& Text, bool GrowToLines = false);

 protected:
  // ClassName: the page class's name; HasPreview: Panel_Preview and Label_Preview exist.
  TPackagePage(TFootprintGenerator& Generator, std::string ClassName, bool HasPreview);

  // A Calculate-flag box: its handler enables Edits exactly while it is unchecked (and
  // EnabledWhenChecked while it is checked), stores its state in Flag, runs Calculate and
  // reloads the page (only while checked when ReloadOnlyWhenChecked).
  struct TFlagBox {
    ui::TXPCheckBox* Box = nullptr;
    TFieldRef<bool> Flag;
    std::vector<vcl::TControl*> Edits;
    std::vector<vcl::TControl*> EnabledWhenChecked;
    bool ReloadOnlyWhenChecked = false;
    // While it answers False the edits stay disabled whatever the box says.
    std::function<bool()> Active;
  };

  // --- building, between BeginLoading and EndLoading of the constructor ---
  void BeginBuild();
  void EndBuild();
  vcl::TLabel* AddLabel(const std::string& Name, const std::string& Caption, int X, int Y, int W = 0,
                        vcl::TWinControl* Parent = nullptr);
  // A label of several lines (word-wrapped to W x H).
  vcl::TLabel* AddText(const std::string& Name, const std::string& Caption, int X, int Y, int W, int H,
                       vcl::TWinControl* Parent = nullptr);
  // A numeric edit with the page's OnEnter, OnExit and OnKeyUp handlers.
  ui::TXPEdit* AddEdit(const std::string& Name, const std::string& Text, int X, int Y, bool Enabled, int W = 90,
                       vcl::TWinControl* Parent = nullptr);
  // An edit made elsewhere (a coordinate edit), placed and given the page's handlers.
  void PlaceEdit(ui::TCustomXPEdit* Edit, const std::string& Name, const std::string& Text, int X, int Y,
                 bool Enabled, int W = 90, vcl::TWinControl* Parent = nullptr);
  ui::TXPCheckBox* AddCheckBox(const std::string& Name, const std::string& Caption, int X, int Y, bool Checked,
                               int W = 260, vcl::TWinControl* Parent = nullptr);
  ui::TXPRadioButton* AddRadio(const std::string& Name, const std::string& Caption, int X, int Y, bool Checked,
                               int W = 110, vcl::TWinControl* Parent = nullptr);
  ui::TXPComboBox* AddCombo(const std::string& Name, const std::vector<std::string>& Items, int Selected, int X,
                            int Y, int W = 200, vcl::TWinControl* Parent = nullptr);
  ui::TXPGroupBox* AddGroup(const std::string& Name, const std::string& Caption, int X, int Y, int W, int H);
  // A group box holding a picture of the page's bitmap resource.
  vcl::TImage* AddPicture(const std::string& GroupName, const std::string& ImageName, const std::string& Resource,
                          int X, int Y, int W, int H);
  // Shows the bitmap resource in the page's image of that name.
  void ShowPicture(const std::string& ImageName, const std::string& Resource);

  // --- values, in the page's reading order ---
  void BindValue(ui::TCustomXPEdit* Edit, TFieldRef<double> Field);
  void BindValue(ui::TCustomXPEdit* Edit, std::function<double()> Get, std::function<void(double)> Set);
  void BindWhole(ui::TCustomXPEdit* Edit, std::function<int32_t()> Get, std::function<void(int32_t)> Set);
  // A step of the reading order that is not an edit (a layer choice, a switch); raise to fail.
  void AddReadStep(std::function<void()> Step);
  // The rule of the bound edits' values.
  void SetValueRule(std::initializer_list<ui::TCustomXPEdit*> Edits, TValueRule Rule);
  // The control whose caption names Edit in messages where the label on its row does not
  // (a label above an explanation). EndBuild names every edit by its row.
  void SetCaptionControl(ui::TCustomXPEdit* Edit, const vcl::TControl* Caption);
  // Runs right after the value of Edit was read (copies to a second field, Height := Amax).
  void AfterRead(ui::TCustomXPEdit* Edit, std::function<void()> Step);
  TFlagBox& AddFlagBox(ui::TXPCheckBox* Box, TFieldRef<bool> Flag, std::vector<vcl::TControl*> Edits,
                       bool ReloadOnlyWhenChecked = false);

  // --- page hooks ---
  // After the bound values were read (radio buttons, layers); raise to fail the save.
  virtual void ReadExtra() {}
  // After the bound values were written and the flag boxes set.
  virtual void WriteExtra() {}
  // Whether LoadFromDefinition ends with ShowPreview.
  bool PreviewOnLoad = true;

  // One read of ReadExtra: it fails the save, except while Back keeps what reads.
  void ReadValue(const std::function<void()>& Read);
  // The same for the value of Edit (a whole number when Whole): a failure names its field.
  void ReadValue(ui::TCustomXPEdit& Edit, bool Whole, const std::function<void()>& Read);
  // The edit whose text a read refused, and the refusal in words with its caption.
  void NoteRefusal(ui::TCustomXPEdit& Edit, bool Whole, const std::exception& Why);
  // Whether Back is keeping values now, and whether it takes the one of Edit.
  bool Keeping() const { return FKeeping; }
  bool Takes(const vcl::TWinControl* Edit) const;
  // Whether the page is being left forwards (Next, Finish).
  bool Leaving() const { return FLeaving; }
  // The focus leaves Edit for Cancel, Back or a closing wizard: True, and what Back keeps is
  // kept; the caller then checks nothing.
  bool LeftWithoutCheck(vcl::TWinControl& Edit);
  // The invalid-data message, with the reason of the last refusal.
  void ShowInvalidDataMessage();

  // Runs Step; an exception leaves the preview empty and goes no further.
  void Guarded(const std::function<void()>& Step);
  void FlagBoxClick(TFlagBox& Box);
  void RunCalculate() { Generator.Calculate(); }
  // The current value text of a double, on the board grid.
  static std::string ValueText(double Value);
  // Enables the box's edits as its state and Active say.
  static void EnableFlagEdits(TFlagBox& Box);
  void ClearPreview();
  bool HasPreview() const { return FHasPreview; }

 private:
  struct TBinding {
    ui::TCustomXPEdit* Edit = nullptr;
    bool Whole = false;
    std::function<double()> Get;
    std::function<void(double)> Set;
    std::function<int32_t()> GetWhole;
    std::function<void(int32_t)> SetWhole;
    std::vector<std::function<void()>> After;
    std::function<const void*()> Address;  // the field, where the edit is bound to one
    TValueRule Rule = TValueRule::None;
  };
  // The family's package check and the page's own rules, with the edits findings name.
  struct TPageCheck;
  // Fills Check with the findings and the page's edits (enabled ones only when EnabledOnly),
  // each with the addresses findings know it by.
  void CheckPage(TPageCheck& Check, bool EnabledOnly);
  // Whether Edit is enabled and shown on the page.
  bool IsOpen(const vcl::TControl& Edit) const;
  // The first enabled edit of the page whose value makes the package one no real part has;
  // the refusal names its caption and the fault.
  vcl::TWinControl* FirstImplausibleEdit();
  // The page's edits (enabled ones only when EnabledOnly) with a value the page refuses on its
  // own, each with the refusal ("Caption: words"); with Related also every edit of a rule
  // between values that Next would refuse (both of a minimum above its maximum).
  std::vector<std::pair<ui::TCustomXPEdit*, std::string>> RefusedEdits(bool EnabledOnly, bool Related = false);
  // The page's numeric edits, in page order.
  std::vector<ui::TCustomXPEdit*> PageEdits() const;
  // Reads the edits Edits (all when empty) as Back does, then Calculate.
  void ReadKept(const std::vector<ui::TCustomXPEdit*>& Edits);
  // Whether the build takes the footprint the definitions make (True without a build check).
  bool Buildable();
  // The definitions as the page was entered; Calculate.
  void RestoreAccepted();
  // Writes every value into its edit; a value no edit can show leaves the edit empty.
  void WriteEditsSafely();
  // Notes for the family's stored values that did not read, that were too long or that the
  // family could not start from, each by the caption of what shows it and the default used.
  void NoteUnreadStoredValues(std::vector<std::string>& Notes);
  // How far the stored value of Section and Key would reach into what the run starts with, the
  // definitions being Now: a value the calculation makes again, or one every run sets itself,
  // reaches nothing; a switch no calculation reads reaches only itself. The definitions are
  // left changed.
  enum class TReach { Nothing, Itself, Beyond };
  TReach StoredValueReaches(const TOptionsSnapshot& Now, const std::string& Section, const std::string& Key);
  // What of the page shows the stored value of Section and Key (an edit, a check box, a radio
  // button, a drop-down list or a column of a list), found by changing that value alone. The
  // definitions and controls are left changed.
  struct TShownStored {
    vcl::TControl* Control = nullptr;
    int Column = -1;  // of a list
  };
  TShownStored ShowingStored(const TOptionsSnapshot& Now, const std::string& Section, const std::string& Key);
  // What of the page differs between the definitions Now and Changed.
  TShownStored ShowingChanged(const TOptionsSnapshot& Now, const TOptionsSnapshot& Changed);
  // What names a stored value shown so, and the default it shows now ("0.31mm",
  // "\"IPC Medium Density\"", "(ticked)").
  std::string StoredValueCaption(const TShownStored& Shown) const;
  std::string ShownDefault(const TShownStored& Shown) const;
  // The flag boxes as their flags are, without running their handlers.
  void SetFlagBoxesQuietly();
  // The texts the page's edits show for the family's defaults.
  std::vector<std::string> DefaultTexts();
  // The page's edit named after a stored key ("ecHmin" or "edHmin" for "Hmin", any case).
  ui::TCustomXPEdit* EditNamedAfter(const std::string& Key) const;
  // The caption that names Edit: its caption control's, without a closing colon; where another
  // edit of the page has the same one (not the other end of Edit's range), qualified by the
  // group it stands in ("Courtyard Line Width").
  std::string CaptionOf(const vcl::TControl& Edit) const;
  // The caption of Edit's caption control alone.
  std::string PlainCaptionOf(const vcl::TControl& Edit) const;
  const vcl::TControl* CaptionControlOf(const vcl::TControl& Edit) const;
  // The control that names Edit by where it stands: the label, radio button or check box
  // before it on its row, else the group it is in.
  static const vcl::TControl* CaptionControlBeside(const vcl::TControl& Edit);
  void ReadBindings();
  void WriteBindings();
  vcl::TWinControl* ParentOr(vcl::TWinControl* Parent) { return Parent ? Parent : this; }

  std::string FClassName;
  bool FHasPreview;
  bool FExitValidated = false;
  bool FLeaving = false;
  bool FKeeping = false;
  std::string FRefusal;
  vcl::TWinControl* FUnread = nullptr;  // the edit whose text the last read refused
  std::vector<TBinding> FBindings;
  TDefinitionsSnapshot FAccepted;
  bool FHasAccepted = false;
  bool FAcceptedBuildable = false;
  // While keeping: the edits whose values are taken (all when empty) and those that are not.
  std::vector<const vcl::TWinControl*> FOnly, FSkipped;
  // The edits whose text did not read while keeping.
  std::vector<const vcl::TWinControl*> FUnkept;
  std::vector<std::unique_ptr<TFlagBox>> FFlagBoxes;
  std::vector<std::pair<const vcl::TControl*, const vcl::TControl*>> FCaptions;  // edit, caption control
  // Each edit with the captioned controls above its row, nearest first, then the groups it is
  // in: where its group's heading may stand.
  std::vector<std::pair<const vcl::TControl*, std::vector<const vcl::TControl*>>> FHeadings;
};
