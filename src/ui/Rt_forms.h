// Dialog bases of the module (context help, host font, saved placement, centring on the
// active monitor, test mode), the help roads they use, and the class-library hook points
// installed at start-up (form-string translation, control insertion, message-form showing,
// exception handling, hints).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace ui {

// ---- Help maps ---------------------------------------------------------------------------
struct THelpMap {
  struct Entry {
    std::string Key;
    int Value = 0;  // a help number, or -1 - index of a topic
  };
  std::vector<Entry> Keys;  // sorted without regard to case once loaded
  std::vector<std::string> Topics;
  bool Loaded = false;
};
// Reads the map file beside HelpFile (its extension replaced by ".id"); a missing file gives
// no entries.
void LoadHelpMap(THelpMap& Map, const std::string& HelpFile);
// The help file that holds a topic, resolved to its path ("" when none): by default the host
// names it and it is looked for in the help folders.
using TTopicHelpFileResolver = std::function<std::string(const std::string& Topic)>;
void SetTopicHelpFileResolver(TTopicHelpFileResolver Resolver);
// Map lookup: 0 for no help. Topics lead on to other help files' maps; after a few hops, or
// on a file already visited, the answer is 0.
int LookupHelpMap(const std::string& Key, const std::string& Prefix, THelpMap& Map, std::string& HelpFile,
                  std::string* FullKey = nullptr);
inline constexpr int kMaxHelpHops = 4;

// The module's file name, from which the help files are named.
std::string GetModuleFileNameForHelp();
std::string GetFormHelpFile();
std::string GetPopupHelpFile();

// Help roads. An address holding "|" is refused (it would add parameters to the host process).
bool ShowInHelpAdvisor(const std::string& Address, bool Force);
void ShowHelpTopic(const std::string& HelpFile, const std::string& Key, bool ToAdvisor);
int CallHtmlHelp(intptr_t Window, const std::string& HelpFile, int Command, const std::string& Data);
// No pop-up help engine on this platform: the request is recorded (last one kept) and dropped.
struct TPopupHelpRequest {
  vcl::TPoint Position;
  std::string HelpFile;
  int Context = 0;
};
void ShowWinHelpPopup(intptr_t Window, vcl::TPoint Position, const std::string& HelpFile, int Context);
const TPopupHelpRequest& LastPopupHelpRequest();

void SetHostStatusBar(int Index, const std::string& Text);
void ResetHostStatusBar();
bool HostHasUIFont();
void ApplyHostUIFont(vcl::TFont* Font);

// Each font of the component (the control's font) and of everything it owns, handed to the
// host's font update (for the language of the system locale).
void UpdateComponentFonts(vcl::TComponent* Component);

void CentreOnActiveMonitor(vcl::TCustomForm& Form);
void ShowWithoutPositioning(vcl::TCustomForm& Form);

// ---- Dialog bases ------------------------------------------------------------------------
class TFormWithHelp : public vcl::TForm {
 public:
  explicit TFormWithHelp(vcl::TComponent* AOwner);
  ~TFormWithHelp() override;
  int ShowModal() override;
  virtual int GetHelpContext(vcl::TControl* Control, std::string& Key, std::string& HelpFile);
  virtual std::string GetHelpName(vcl::TControl* Control) { return Control->Name(); }
  virtual void ShowControlHelp(vcl::TControl* Control);
  virtual bool UseHostFont() { return HostHasUIFont(); }
  virtual bool UseSystemLocaleLanguage();
  virtual void ApplyHostFont(vcl::TFont& Font) { ApplyHostUIFont(&Font); }
  void ApplyHostFontToTree(vcl::TComponent* Component);
  bool HelpEnabled = true;
  bool UsesHostFont() const { return FUseHostFont; }
  vcl::TFont& HostFont() { return *FHostFont; }
 protected:
  void Loaded() override;
  void WndProc(vcl::TMessage& Message) override;
  void ShowPopupHelp(vcl::TControl* Control, vcl::TPoint Position);
  THelpMap FFormHelp, FPopupHelp;
  bool FF1Handled = false;
  bool FUseHostFont = false, FUseSystemLocale = false;
  std::unique_ptr<vcl::TFont> FHostFont;
};

class TThemeForm;

// The dynamic help of a control: its help topic shown in the host's help advisor.
void UpdateDynamicHelp(TFormWithHelp& Form, vcl::TControl* Control);

class TServerDialog : public TFormWithHelp {
 public:
  explicit TServerDialog(vcl::TComponent* AOwner);
  ~TServerDialog() override;
  // The skinned frame of the look with the control set's own skins; null in the other looks.
  TThemeForm* ThemeForm() const { return FThemeForm; }
  bool CloseQuery() override;
  virtual int Reserved71() { return 0; }
  virtual vcl::TBorderIcons GetDialogBorderIcons() { return vcl::biSystemMenu | vcl::biHelp; }
  virtual bool SavePlacement() { return true; }
  virtual bool OwnedByHostWindow() { return true; }
  virtual bool ShowContextHelpButton() { return true; }
  virtual bool Reserved76() { return true; }
  bool Sizeable() const { return FSizeable; }
  // The window that owns the dialog's window: the host's main window (0 without one).
  intptr_t OwnerWindow() const { return FOwnerWindow; }
  bool Resizable() const;
  // A sizeable design keeps its sizing edges on the dialog frame it is given.
  bool HasSizingBorder() const override { return FSizeable || TFormWithHelp::HasSizingBorder(); }
  void RestorePlacement();
  void StorePlacement();
 protected:
  void Loaded() override;
  void AfterLoading() override;
  void DoShow() override;
  void WndProc(vcl::TMessage& Message) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CreateWnd() override;
  void UpdateLocaleFontsOf(vcl::TControl* Control);
  // With the themed frame the border band lies in the frame, not in the client area.
  void AdjustClientRect(vcl::TRect& Rect) override {
    if (!FThemeForm) TFormWithHelp::AdjustClientRect(Rect);
  }
  bool FSizeable = false;
  intptr_t FOwnerWindow = 0;
  vcl::TBorderIcons FDesignedIcons = 0;
  TThemeForm* FThemeForm = nullptr;
};

class TServerDialogEx : public TServerDialog {
 public:
  using TServerDialog::TServerDialog;
  vcl::TBorderIcons GetDialogBorderIcons() override { return FDesignedIcons; }
};

class TWizardDialog : public TServerDialogEx {
 public:
  using TServerDialogEx::TServerDialogEx;
  bool ShowContextHelpButton() override { return false; }
};

// The application's hint window: the class library's own, without a drop shadow.
class TNoShadowHintWindow : public vcl::THintWindow {
 public:
  using vcl::THintWindow::THintWindow;
};

// ---- Start-up hooks ----------------------------------------------------------------------
// Installs the hook points once (later calls do nothing) and removes them.
void InstallClassLibraryHooks();
void RemoveClassLibraryHooks();
bool ClassLibraryHooksInstalled();
// The host's look preference and the dialog placement key, taken once before the first dialog.
void ApplyHostStartUpSettings();
// The translation of a string set while a form or frame loads (the value itself without
// translation); with localized dialogs off, a caption's translation becomes the hint.
std::string TranslateFormString(vcl::TComponent& Instance, const std::string& Property, const std::string& Value);
// A caption a form or frame gives a control after it has loaded, looked up as one given while it
// loads: the translation with dialogs translated; otherwise Caption itself, with its translation
// as the hint (a hint that was the old caption's translation goes with it).
void SetTranslatedCaption(vcl::TControl& Control, const std::string& Caption);
// The same for a string of a named part of Holder (a grid's column or band), looked up in the
// part's section.
std::string TranslatePartString(vcl::TComponent& Holder, const std::string& Part, const std::string& Property,
                                const std::string& Value);
// The hint of Instance from the translation of Name + "." + 'Text' in its section.
void SetTranslatedHint(vcl::TComponent& Instance, const std::string& Name, const std::string& Text);
// The font update of UpdateComponentFonts, when translation is active, the host prefers the
// language of the system locale and offers no font of its own.
void UpdateLocaleFonts(vcl::TComponent* Component);
// Translation is active: the host has a translation manager that answers active.
bool TranslationActive();
// The section of a component's strings: a form's or frame's class name without its first
// letter, another component's name.
std::string TranslationSection(vcl::TComponent& Component);
// The tree list's registry-key provider answers this (the dialog placement key).
std::string TreeListRegistryKey();
// A colour in the older system-colour encoding ($80 in the top byte) names as the current one.
std::string HookedColorToString(vcl::TColor Color);
// Description of a processor or system exception code.
std::string ExceptionCodeDescription(uint32_t Code);
// The application's exception handler: serious kinds go to the host's exception report,
// others to an error box.
void HandleApplicationException(const std::exception& E);

}  // namespace ui
