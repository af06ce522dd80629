/*
 * Supplies the form layer shared by the module's dialogs. Help lookup reads .id maps beside the
 * help files and may hop to other maps; help display goes through the host, along with host fonts
 * and the status bar. TFormWithHelp and TServerDialog route F1, size and place dialogs, and apply
 * fonts. At load, translation, font, hint, dialog, exception and colour-naming hooks go into the
 * class library, with the old values kept and given back at unload. A module-local __cxa_end_catch
 * clears the host's error information once a handler has finished with an exception.
 */
#include "Rt_forms.h"

#include "XPThemeForm.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "hostapi/RegularFile.h"
#include <set>

#include "CaptionFit.h"
#include "ClientProcs.h"
#include "ExternalForm.h"
#include "RT_CodeHooks.h"
#include "RT_ServerImplementation.h"
#include "hostapi/ExternalFormFocus.h"
#include "hostapi/Translation.h"
#include "vcl/ComponentHooks.h"
#include "RT_ClientServerInterface.h"
#include "RT_FormPlacement.h"
#include "XPTreeListSort.h"
#include "RT_Links.h"
#include "Rt_Util.h"
#include "XPControls.h"

using namespace vcl;

namespace ui {

// ---- Help maps ---------------------------------------------------------------------------

namespace {
// The extension is replaced only when the last dot comes after the last separator. For example,
// "a.b/c" with ".id" gives "a.b/c.id" and "c.htm" gives "c.id"; an empty Ext strips the extension.
std::string ChangeExt(const std::string& Path, const std::string& Ext) {
  const size_t slash = Path.find_last_of("/\\");
  const size_t dot = Path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return Path.substr(0, dot) + Ext;
  return Path + Ext;
}
std::string FileNameOnly(const std::string& Path) {
  const size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}
bool HasFolder(const std::string& Path) { return Path.find_first_of("/\\") != std::string::npos; }
// Only an existing regular file counts; a directory or a failing stat gives false.
bool FileExistsHere(const std::string& Path) {
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
// Set through SetTopicHelpFileResolver; while it is empty, Lookup asks the host instead.
TTopicHelpFileResolver gTopicResolver;
// Written by ShowWinHelpPopup and read back by LastPopupHelpRequest.
TPopupHelpRequest gLastPopup;

// Only the last part of the host's file name is kept, with .chm in place of its extension, and it
// is then resolved like the module's own help files. No client or an empty answer gives an empty
// path.
std::string HostTopicHelpFile(const std::string& Topic) {
  IPtr<IClient> client = GetClient();
  if (!client) return {};
  std::string file;
  HostCheck(client->GetContextHelpFile(Topic, &file), "GetContextHelpFile");
  if (file.empty()) return {};
  return ResolveHelpFilePath(ChangeExt(FileNameOnly(file), ".chm"));
}

// Blank or non-numeric values give 0, which callers treat as no help context.
int ParseHelpNumber(const std::string& S) {
  int v = 0;
  return TryStrToInt(Trim(S), v) ? v : 0;
}

// A non-negative Value is a help context. A negative Value -n refers to Topics[n-1], a topic text
// that names another map; for example, Value -3 gives topic index 2.
int Lookup(const std::string& Key, const std::string& Prefix, THelpMap& Map, std::string& HelpFile,
           std::string* FullKey, std::set<std::string>& Visited, int Depth) {
  if (!Map.Loaded) LoadHelpMap(Map, HelpFile);
  // With a prefix the key becomes Dlg_<Prefix>_<Key>; for example, key OK with prefix Options
  // gives Dlg_Options_OK.
  const std::string full = Prefix.empty() ? Key : "Dlg_" + Prefix + "_" + Key;
  if (FullKey) *FullKey = full;
  // The binary search needs Keys sorted by the same case-insensitive comparison that LoadHelpMap
  // sorts with.
  auto it = std::lower_bound(Map.Keys.begin(), Map.Keys.end(), full,
                             [](const THelpMap::Entry& e, const std::string& k) { return CompareText(e.Key, k) < 0; });
  if (it == Map.Keys.end() || CompareText(it->Key, full) != 0) return 0;
  if (it->Value >= 0) return it->Value;
  const size_t topic = static_cast<size_t>(-1 - it->Value);
  if (topic >= Map.Topics.size()) return 0;
  // Maps that refer to each other: a few hops at most, and never the same file twice.
  if (Depth >= kMaxHelpHops) return 0;
  const std::string text = Map.Topics[topic];
  const std::string file = (gTopicResolver ? gTopicResolver : HostTopicHelpFile)(text);
  if (file.empty() || !FileExistsHere(file)) return 0;
  // Visited starts with the caller's file, so a topic that points back to it, or to any file
  // already tried, ends the chain with 0.
  if (!Visited.insert(file).second) return 0;
  // HelpFile changes before the nested lookup, so on return it names the last map consulted,
  // whether or not the key was found there.
  HelpFile = file;
  THelpMap other;
  std::string key = text;
  // The topic's colons become underscores to form the key, which is looked up without a prefix in
  // a fresh map loaded from the new file.
  std::replace(key.begin(), key.end(), ':', '_');
  return Lookup(key, "", other, HelpFile, nullptr, Visited, Depth + 1);
}
}  // namespace

// Loaded is set first, so a missing or unreadable .id file still counts as loaded and leaves the
// map empty. The file is read with a size limit of 16 MiB.
void LoadHelpMap(THelpMap& Map, const std::string& HelpFile) {
  Map.Loaded = true;
  std::string text;
  hostapi::ReadRegularFile(ChangeExt(HelpFile, ".id"), text, 16u << 20, nullptr);
  std::istringstream in(text);
  std::string line;
  while (in && std::getline(in, line)) {
    // A trailing carriage return is dropped, so files with CRLF line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    THelpMap::Entry e;
    e.Key = line.substr(0, eq);
    const std::string rest = line.substr(eq + 1);
    const size_t comma = rest.find(',');
    // In key=x,topic the text after the first comma is stored as a topic, and the entry gets a
    // negative index: the first such line gets -1, the second -2. Lines without a comma take the
    // whole rest as a number.
    if (comma != std::string::npos) {
      Map.Topics.push_back(rest.substr(comma + 1));
      e.Value = -static_cast<int>(Map.Topics.size());
    } else {
      e.Value = ParseHelpNumber(rest);
    }
    Map.Keys.push_back(std::move(e));
  }
  // stable_sort keeps duplicate keys in file order, so lower_bound in Lookup finds the first of
  // them.
  std::stable_sort(Map.Keys.begin(), Map.Keys.end(),
                   [](const THelpMap::Entry& a, const THelpMap::Entry& b) { return CompareText(a.Key, b.Key) < 0; });
}

void SetTopicHelpFileResolver(TTopicHelpFileResolver Resolver) { gTopicResolver = std::move(Resolver); }

// The starting file counts as visited, so no chain of hops comes back to it.
int LookupHelpMap(const std::string& Key, const std::string& Prefix, THelpMap& Map, std::string& HelpFile,
                  std::string* FullKey) {
  std::set<std::string> visited{HelpFile};
  return Lookup(Key, Prefix, Map, HelpFile, FullKey, visited, 0);
}

// dladdr on a function of this module gives the path of the shared object that contains it; if
// that fails, a fixed name is used.
std::string GetModuleFileNameForHelp() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&GetModuleFileNameForHelp), &info) && info.dli_fname) return info.dli_fname;
  return "patternsmith";
}

std::string GetFormHelpFile() { return ResolveHelpFilePath(ChangeExt(FileNameOnly(GetModuleFileNameForHelp()), ".chm")); }

// The popup file sits beside the form help file: its path without extension with wth.hlp appended,
// so /h/x.chm gives /h/xwth.hlp.
std::string GetPopupHelpFile() {
  const std::string f = GetFormHelpFile();
  return ChangeExt(f, "") + "wth.hlp";
}

// Parameters go to the host as |-separated name=value pairs, and Force puts ForceUpdate=True in
// front. The size passed counts the terminating null.
bool ShowInHelpAdvisor(const std::string& Address, bool Force) {
  // A "|" would start another parameter of the host process: such an address is refused.
  if (Address.find('|') != std::string::npos) return false;
  const std::string params = std::string(Force ? "ForceUpdate=True|" : "") + "Address=" + Address;
  RunHostProcess("HelpAdvisor:ShowDynamicHelp", params.c_str(), static_cast<int32_t>(params.size() + 1), 0);
  return true;
}

// The key becomes a page name with .htm and a leading slash, so Dlg_Options gives
// /Dlg_Options.htm. A help file without a folder is resolved first, and the address takes the form
// file::page.
void ShowHelpTopic(const std::string& HelpFile, const std::string& Key, bool ToAdvisor) {
  std::string page = ChangeExt(Key, ".htm");
  std::string file = ChangeExt(HelpFile, ".chm");
  if (!HasFolder(file)) file = ResolveHelpFilePath(file);
  if (page.empty() || page[0] != '/') page = "/" + page;
  if (ToAdvisor) ShowInHelpAdvisor(file + "::" + page, false);
  else if (GetIntegratedHelpSystem()) NavigateToLink(file + "::" + page);
  else CallHtmlHelp(0, file, 0, page);
}

// Only command 0 is served: it shows the host's knowledge panel and sends file::Data to the
// advisor with a forced update. Any other command returns -1.
int CallHtmlHelp(intptr_t, const std::string& HelpFile, int Command, const std::string& Data) {
  if (Command == 0) {
    RunHostProcess("Client:CustomizeResources", "ObjectKind=Panel|Action=Show|Id=KnowledgeCenter", 0, 0);
    // The whole path goes to the host, however long.
    ShowInHelpAdvisor(HelpFile + "::" + Data, true);
    return 0;
  }
  return -1;  // no HTML Help viewer on this platform
}

// The floating-panel preference is turned off while pending messages are processed and put back
// afterwards; the request itself is only recorded for LastPopupHelpRequest.
void ShowWinHelpPopup(intptr_t, TPoint Position, const std::string& HelpFile, int Context) {
  const bool hide = GetPrefHideFloatingPanels();
  SetPrefHideFloatingPanels(false);
  gLastPopup = {Position, HelpFile, Context};
  Application().ProcessMessages();
  SetPrefHideFloatingPanels(hide);
}

const TPopupHelpRequest& LastPopupHelpRequest() { return gLastPopup; }

// Does nothing without a client; failing host calls are reported through HostCheck, and a null
// shell skips the status text.
void SetHostStatusBar(int Index, const std::string& Text) {
  IPtr<IClient> client = GetClient();
  if (!client) return;
  IPtr<IShellServices> shell;
  HostCheck(client->GetShellServices(shell.put()), "GetShellServices");
  if (shell) HostCheck(shell->SetStatusBarText(Index, Text), "SetStatusBarText");
}

void ResetHostStatusBar() { SetHostStatusBar(-1, ""); }

bool HostHasUIFont() {
  IPtr<IClient> client = GetClient();
  if (!client) return false;
  UIFontInfo f;
  HostCheck(client->GetUIFont(0, &f), "GetUIFont");
  return f.Available;
}

// The host's style bits are 1 bold, 2 italic, 4 underline and 8 strike-out; UpdateFontThroughHost
// uses the same mapping in both directions.
void ApplyHostUIFont(TFont* Font) {
  if (!Font) return;
  IPtr<IClient> client = GetClient();
  if (!client) return;
  UIFontInfo f;
  HostCheck(client->GetUIFont(0, &f), "GetUIFont");
  if (!f.Available) return;
  Font->SetName(f.Name);
  Font->SetSize(f.Size);
  TFontStyles s = 0;
  if (f.Style & 1) s |= fsBold;
  if (f.Style & 2) s |= fsItalic;
  if (f.Style & 4) s |= fsUnderline;
  if (f.Style & 8) s |= fsStrikeOut;
  Font->SetStyle(s);
  Font->SetColor(static_cast<TColor>(f.Color));
}

namespace {
// The font goes to UpdateFont in the host's format. A zero result leaves the font as it was;
// otherwise the returned values replace its name, size, style and colour.
void UpdateFontThroughHost(TFont& Font) {
  UIFontInfo f;
  f.Available = true;
  f.Name = Font.Name();
  f.Size = Font.Size();
  const TFontStyles s = Font.Style();
  f.Style = ((s & fsBold) ? 1 : 0) | ((s & fsItalic) ? 2 : 0) | ((s & fsUnderline) ? 4 : 0) | ((s & fsStrikeOut) ? 8 : 0);
  f.Color = static_cast<uint32_t>(Font.Color());
  if (UpdateFont(f) == 0) return;
  Font.SetName(f.Name);
  Font.SetSize(f.Size);
  TFontStyles n = 0;
  if (f.Style & 1) n |= fsBold;
  if (f.Style & 2) n |= fsItalic;
  if (f.Style & 4) n |= fsUnderline;
  if (f.Style & 8) n |= fsStrikeOut;
  Font.SetStyle(n);
  Font.SetColor(static_cast<TColor>(f.Color));
}
}  // namespace

// Each control among the component and everything it owns, recursively, gets the host update.
void UpdateComponentFonts(TComponent* Component) {
  if (!Component) return;
  if (auto* c = dynamic_cast<TControl*>(Component)) UpdateFontThroughHost(c->Font());
  for (int i = 0; i < Component->ComponentCount(); ++i) UpdateComponentFonts(Component->Components(i));
}

// The topic goes to the advisor only when the form has a help context for the control.
void UpdateDynamicHelp(TFormWithHelp& Form, TControl* Control) {
  std::string key, file;
  if (Form.GetHelpContext(Control, key, file) != 0) ShowHelpTopic(ChangeExt(file, ".chm"), key, true);
}

// Uses the monitor that another active form mostly lies on, else the one under the cursor; without
// either the form is not moved. The left edge is (Left+Right-Width)/2, so bounds 0..1920 and width
// 400 give Left 760.
void CentreOnActiveMonitor(TCustomForm& Form) {
  const TMonitor* m = nullptr;
  if (TCustomForm* active = Screen().ActiveForm(); active && active != &Form)
    m = Screen().MonitorFromRect(active->BoundsRect());
  if (!m) m = Screen().MonitorFromPoint(Application().CursorPos());
  if (!m) return;
  const TRect& b = m->BoundsRect;
  Form.SetBounds((b.Left + b.Right - Form.Width()) / 2, (b.Top + b.Bottom - Form.Height()) / 2, Form.Width(), Form.Height());
}

namespace {
// The class library keeps a form's show step (OnShow and what a form class adds to it) to itself.
struct TShowStepAccess : TCustomForm {
  // Taking DoShow's address through the derived class reaches the protected show step from outside
  // the form.
  static void Run(TCustomForm& Form) {
    void (TCustomForm::*step)() = &TShowStepAccess::DoShow;
    (Form.*step)();
  }
};
}  // namespace

// Runs only the show step, with no positioning; an exception goes to the application's handler
// instead of leaving this function.
void ShowWithoutPositioning(TCustomForm& Form) {
  try {
    TShowStepAccess::Run(Form);
  } catch (const std::exception& e) {
    Application().HandleException(&Form, e);
  }
}

// ---- TFormWithHelp -----------------------------------------------------------------------

TFormWithHelp::TFormWithHelp(TComponent* AOwner) : TForm(AOwner), FHostFont(std::make_unique<TFont>()) {
  // The host's look preference and the placement key are read once, before the first dialog
  // loads (not while the module's statics are still being made).
  ApplyHostStartUpSettings();
  // Both preferences are read once, when the form is built, so later changes of the host settings
  // do not reach a form that already exists.
  FUseHostFont = UseHostFont();
  FUseSystemLocale = GetUseSystemLocaleLanguage();
  if (FUseHostFont) ApplyHostFont(*FHostFont);
}

TFormWithHelp::~TFormWithHelp() = default;

bool TFormWithHelp::UseSystemLocaleLanguage() { return GetUseSystemLocaleLanguage(); }

// In test mode a modal dialog prints its class and caption and ends the process with code 1
// instead of showing.
int TFormWithHelp::ShowModal() {
  if (IsTestMode()) {
    std::fprintf(stdout, "Running modal dialog %s %s\n", ClassName().c_str(), Caption().c_str());
    HaltProcess(1);
  }
  return TForm::ShowModal();
}

// After loading, the host font replaces the font streamed into the form, when the host font is in
// use.
void TFormWithHelp::Loaded() {
  TForm::Loaded();
  if (FUseHostFont) Font().Assign(FHostFont.get());
  SetShowHint(true);
}

// Walks both the child controls and the owned components, so a control may be visited twice; only
// controls get the font.
void TFormWithHelp::ApplyHostFontToTree(TComponent* Component) {
  if (!FUseHostFont || !Component) return;
  if (auto* c = dynamic_cast<TControl*>(Component)) {
    c->Font().Assign(FHostFont.get());
    if (auto* w = dynamic_cast<TWinControl*>(c))
      for (TControl* child : w->ControlList()) ApplyHostFontToTree(child);
  }
  for (int i = 0; i < Component->ComponentCount(); ++i) ApplyHostFontToTree(Component->Components(i));
}

static bool IsHelpContainer(TControl* C) { return dynamic_cast<TCustomForm*>(C) || dynamic_cast<TCustomFrame*>(C); }

// Forms and frames look in the form help map, other controls in the popup map, each with its own
// help file; the key is Dlg_ plus the help name. A hop to another map may change HelpFile.
int TFormWithHelp::GetHelpContext(TControl* Control, std::string& Key, std::string& HelpFile) {
  if (!Control) return 0;
  THelpMap* map;
  if (IsHelpContainer(Control)) {
    HelpFile = GetFormHelpFile();
    map = &FFormHelp;
  } else {
    HelpFile = GetPopupHelpFile();
    map = &FPopupHelp;
  }
  Key = "Dlg_" + GetHelpName(Control);
  return LookupHelpMap(Key, "", *map, HelpFile);
}

// Only the first form or frame among the container's direct controls is examined: it is returned
// when it has a context, otherwise the search goes on inside it and never reaches later siblings.
static TControl* FindChildWithHelp(TFormWithHelp& Form, TControl* Container) {
  auto* w = dynamic_cast<TWinControl*>(Container);
  if (!w) return nullptr;
  for (TControl* c : w->ControlList()) {
    if (!IsHelpContainer(c)) continue;
    std::string k, f;
    if (Form.GetHelpContext(c, k, f) != 0) return c;
    return FindChildWithHelp(Form, c);
  }
  return nullptr;
}

// Climbs to the nearest form or frame; when that is the dialog itself, or there is none, the first
// child container with help is used. A container without a context gives way to its first child
// with help, then to the dialog. With no context at all, a popup with context 1 from a fixed
// master file is shown.
void TFormWithHelp::ShowControlHelp(TControl* Control) {
  TControl* found = Control;
  while (found && !IsHelpContainer(found)) found = found->Parent();
  std::string key, file;
  if (!found || found == this) found = FindChildWithHelp(*this, this);
  if (GetHelpContext(found, key, file) == 0) {
    TControl* child = FindChildWithHelp(*this, found);
    found = child ? child : this;
  }
  int context = GetHelpContext(found, key, file);
  if (context == 0 && found != this) context = GetHelpContext(this, key, file);
  if (context != 0) ShowHelpTopic(ChangeExt(file, ".chm"), key, false);
  else ShowWinHelpPopup(Handle(), Application().CursorPos(), ResolveHelpFilePath("qrvmaster.hlp"), 1);
}

// The status bar is reset before anything else. The key is tried with the container's name as
// prefix and then, if that differs, with its class name minus the first letter. Failing both, the
// control's parent is tried when it is not the container.
void TFormWithHelp::ShowPopupHelp(TControl* Control, TPoint Position) {
  ResetHostStatusBar();
  if (!Control) return;
  std::string file = GetPopupHelpFile();
  TControl* container = Control->Parent();
  while (container && !IsHelpContainer(container)) container = container->Parent();
  if (!container) container = this;
  auto lookup = [&](TControl* c) {
    int ctx = LookupHelpMap(c->Name(), container->Name(), FPopupHelp, file);
    // The class name without its first letter: TOptionsDlg gives OptionsDlg.
    const std::string cls = container->ClassName().substr(1);
    if (ctx <= 0 && CompareText(container->Name(), cls) != 0) ctx = LookupHelpMap(c->Name(), cls, FPopupHelp, file);
    return ctx;
  };
  int context = lookup(Control);
  if (context == 0 && Control->Parent() && Control->Parent() != container) context = lookup(Control->Parent());
  ShowWinHelpPopup(Handle(), Position, file, context);
}

// The F1 key sets FF1Handled, so the next WM_HELP only resets the flag instead of showing a
// second, popup help. A WM_HELP without a preceding F1 shows popup help at the cursor.
void TFormWithHelp::WndProc(TMessage& M) {
  if (M.Msg == CM_CHILDKEY && M.WParam == VK_F1 && HelpEnabled) {
    FF1Handled = true;
    auto* control = reinterpret_cast<TControl*>(M.LParam);
    // With Shift, Ctrl or Alt held, the key goes to the host's shell as a keystroke with modifier
    // bits 1 Shift, 2 Alt and 4 Ctrl; the handled answer is not used.
    if (IsShiftKeyDown() || IsControlKeyDown() || IsAltKeyDown()) {
      if (IPtr<IClient> client = GetClient()) {
        IPtr<IShellServices> shell;
        if (Succeeded(client->GetShellServices(shell.put())) && shell) {
          int32_t handled = 0;
          shell->OfferKeyStroke(VK_F1, (IsShiftKeyDown() ? 1 : 0) | (IsAltKeyDown() ? 2 : 0) | (IsControlKeyDown() ? 4 : 0),
                                &handled);
        }
      }
    } else {
      ShowControlHelp(control);
    }
    // Result 1 marks the message as handled, and the base window procedure is skipped.
    M.Result = 1;
    return;
  }
  if (M.Msg == WM_HELP && HelpEnabled) {
    if (FF1Handled) FF1Handled = false;
    else ShowPopupHelp(reinterpret_cast<TControl*>(M.LParam), Application().CursorPos());
    FF1Handled = false;
    M.Result = 1;
    return;
  }
  TForm::WndProc(M);
}

// ---- TServerDialog -----------------------------------------------------------------------

TServerDialog::TServerDialog(TComponent* AOwner) : TFormWithHelp(AOwner) {
  if (GetXPLookMode() == 1) FThemeForm = new TThemeForm(this, TFormThemeData::GetInstance());
}

// The theme goes first, while the dialog's window procedure can still be handed back.
TServerDialog::~TServerDialog() { delete FThemeForm; }

// Clears FThemeForm when the theme object is freed elsewhere, so the destructor does not free it a
// second time.
void TServerDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TFormWithHelp::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FThemeForm) FThemeForm = nullptr;
}

// FSizeable keeps the designed sizeable style, because Loaded turns a sizeable border into a
// dialog border.
bool TServerDialog::Resizable() const {
  return FSizeable || BorderStyle() == TFormBorderStyle::bsSizeable || BorderStyle() == TFormBorderStyle::bsSizeToolWin;
}

void TServerDialog::Loaded() {
  TFormWithHelp::Loaded();
  FSizeable = BorderStyle() == TFormBorderStyle::bsSizeable;
  FDesignedIcons = BorderIcons();
  // The outer size changes by the client-rect difference, so the client area stays as designed: a
  // client width of 400 before and 408 after brings Width down by 8.
  const TRect before = ClientRect();
  if (FSizeable) SetBorderStyle(TFormBorderStyle::bsDialog);
  TBorderIcons icons = GetDialogBorderIcons();
  // The caption's context-help button follows the dialog's own answer.
  if (ShowContextHelpButton()) icons |= biHelp;
  else icons &= static_cast<TBorderIcons>(~biHelp);
  SetBorderIcons(icons);
  const TRect after = ClientRect();
  SetBounds(Left(), Top(), Width() + before.Right - after.Right, Height() + before.Bottom - after.Bottom);
  ApplyHostFontToTree(this);
}

// Captions are fitted first, then the dialog is centred on the active monitor, and a stored
// placement, if any, overrides both.
void TServerDialog::AfterLoading() {
  TFormWithHelp::AfterLoading();
  FitCaptionsToText(*this);
  CentreOnActiveMonitor(*this);
  RestorePlacement();
}

// Only resizable dialogs that save placement restore bounds; stored sizes below 1 become 1.
void TServerDialog::RestorePlacement() {
  if (!SavePlacement() || !Resizable()) return;
  TFormBounds b{Left(), Top(), Width(), Height()};
  LoadFormBounds(ClassName(), b, true, true);
  TRect r = Bounds(b.Left, b.Top, std::max(1, b.Width), std::max(1, b.Height));
  // Never off the screen: whole inside the usable area of the monitor it is mostly on, or of the
  // nearest one when its monitor is gone (a Close button below the screen's edge can't be hit).
  if (const TMonitor* m = Screen().MonitorFromRect(r)) {
    // An empty work area falls back to the monitor bounds. The rectangle shrinks to the area and
    // is then clamped into it: width 1200 on a 1024-wide area becomes 1024 at the area's left
    // edge.
    const TRect& w = m->WorkareaRect.IsEmpty() ? m->BoundsRect : m->WorkareaRect;
    const int width = std::min(r.Width(), w.Width()), height = std::min(r.Height(), w.Height());
    const int left = std::clamp(r.Left, w.Left, w.Right - width), top = std::clamp(r.Top, w.Top, w.Bottom - height);
    r = Bounds(left, top, width, height);
  }
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TServerDialog::StorePlacement() {
  if (!SavePlacement() || !Resizable()) return;
  SaveFormBounds(ClassName(), TFormBounds{Left(), Top(), Width(), Height()}, true, true);
}

// Placement is stored only when the close is allowed.
bool TServerDialog::CloseQuery() {
  if (!TFormWithHelp::CloseQuery()) return false;
  StorePlacement();
  return true;
}

void TServerDialog::CreateWnd() {
  TFormWithHelp::CreateWnd();
  // The owner window is read from the host each time the window is created; it is 0 when the
  // dialog is not owned by a host window.
  FOwnerWindow = OwnedByHostWindow() ? static_cast<intptr_t>(GetHostMainWindow()) : 0;
}

void TServerDialog::DoShow() {
  TFormWithHelp::DoShow();
  UpdateDynamicHelp(*this, this);
}

// Locale fonts apply only while translation is active, the locale's language is in use, no host
// font applies and the dialog is not loading.
void TServerDialog::UpdateLocaleFontsOf(TControl* Control) {
  if (TranslationActive() && FUseSystemLocale && !FUseHostFont && !IsLoading()) UpdateComponentFonts(Control);
}

void TServerDialog::WndProc(TMessage& M) {
  // When the form becomes shown with a position other than poDesigned, only the show step runs,
  // and the base handling of the message is skipped.
  if (M.Msg == CM_SHOWINGCHANGED && M.WParam && Position != TPosition::poDesigned) {
    // Shown where construction put it: a centring position of the form has no effect.
    ShowWithoutPositioning(*this);
    return;
  }
  // Tab without Alt or Ctrl moves focus here, backwards with Shift; next may be null, and then
  // focus stays put.
  if (M.Msg == CM_DIALOGKEY && M.WParam == VK_TAB && !(M.LParam & (ssAlt | ssCtrl))) {
    TWinControl* next = FindNextControl(ActiveControl(), !(M.LParam & ssShift), true, false);
    auto* panel = dynamic_cast<TExternalFormComponent*>(next);
    IPtr<IExternalFormFocus> focus;
    if (panel && panel->HostedForm() &&
        Succeeded(panel->HostedForm()->QueryInterface(IExternalFormFocus::IID, reinterpret_cast<void**>(focus.put()))) &&
        focus) {
      // Into the form that the panel holds, not onto the panel.
      HostCheck(focus->FocusFirstControl(), "FocusFirstControl");
    } else if (next) {
      next->SetFocus();
    }
    M.Result = 1;
    return;
  }
  // With a nonzero LParam and the dialog not loading, the control in WParam gets the host font and
  // locale fonts before the base handles the message.
  if (M.Msg == CM_CONTROLCHANGE && M.LParam && !IsLoading()) {
    auto* control = reinterpret_cast<TControl*>(M.WParam);
    ApplyHostFontToTree(control);
    UpdateLocaleFontsOf(control);
  }
  TFormWithHelp::WndProc(M);
}

// ---- Start-up hooks ----------------------------------------------------------------------

namespace {
// Keeps install and remove from running twice in a row.
bool gHooksInstalled = false;
// Handled exceptions clear the host's error information while this is set.
std::atomic<bool> gEndOfHandlingHooked{false};

// Kinds without a case map to mtCustom.
int VclMessageDialog(const std::string& Caption, const std::string& Msg, TDialogKind Kind, uint32_t Buttons) {
  TMsgDlgType t = TMsgDlgType::mtCustom;
  switch (Kind) {
    case TDialogKind::Warning: t = TMsgDlgType::mtWarning; break;
    case TDialogKind::Error: t = TMsgDlgType::mtError; break;
    case TDialogKind::Information: t = TMsgDlgType::mtInformation; break;
    case TDialogKind::Confirmation: t = TMsgDlgType::mtConfirmation; break;
    default: break;
  }
  // The button bits of both sides are the same, one for one.
  return MessageDlg(Msg, t, Buttons, Caption);
}

// Only message forms are handled here; any other form gives false.
bool FormShowingHook(TCustomForm& Form) {
  if (!dynamic_cast<TMessageForm*>(&Form)) return false;
  if (IsTestMode()) {
    std::fprintf(stdout, "Running modal dialog %s %s\n", Form.ClassName().c_str(), Form.Caption().c_str());
    HaltProcess(1);
  }
  CentreOnActiveMonitor(Form);
  ShowWithoutPositioning(Form);
  return true;
}

// The host font comes from the nearest TFormWithHelp among the control and its parents; only the
// first one found is used.
void ControlInsertedHook(TWinControl& Parent, TControl& Control) {
  (void)Parent;
  for (TControl* c = &Control; c; c = c->Parent())
    if (auto* f = dynamic_cast<TFormWithHelp*>(c)) {
      f->ApplyHostFontToTree(&Control);
      break;
    }
  // A control added after loading gets the font of the system locale's language as well.
  if (!Control.IsLoading()) UpdateLocaleFonts(&Control);
}

bool IsFormOrFrame(const TComponent* C) {
  return dynamic_cast<const TCustomForm*>(C) || dynamic_cast<const TCustomFrame*>(C);
}

// The form or frame whose strings a component's are: the component itself or its nearest owner.
TComponent* TranslationContainer(TComponent& Component) {
  for (TComponent* c = &Component; c; c = c->Owner())
    if (IsFormOrFrame(c)) return c;
  return nullptr;
}

// Single quotes are doubled and the text is quoted, so it's gives 'it''s'; the result forms keys
// such as Caption.'OK'.
std::string Quoted(const std::string& Text) {
  std::string r = "'";
  for (char c : Text) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

IPtr<ITranslationManager> HostTranslationManager() {
  IPtr<IInterface> any = GetTranslationManager();
  IPtr<ITranslationManager> m;
  if (any) any->QueryInterface(ITranslationManager::IID, reinterpret_cast<void**>(m.put()));
  return m;
}

// The translation of Key in Section, asked with Instance's form or frame as the current form.
bool TranslateIn(TComponent& Instance, const std::string& Section, const std::string& Key, std::string& Text) {
  TComponent* container = TranslationContainer(Instance);
  if (!container || Section.empty()) return false;
  IPtr<ITranslationManager> m = HostTranslationManager();
  if (!m) return false;
  HostCheck(m->SetCurrentForm(TranslationSection(*container)), "SetCurrentForm");
  int32_t found = 0;
  std::string translated;
  const HRESULT hr = m->Translate(Section, Key, &translated, &found);
  HostCheck(m->SetCurrentForm(""), "SetCurrentForm");
  HostCheck(hr, "Translate");
  if (!found) return false;
  Text = translated;
  return true;
}

// The translation of Key in the section of Instance.
bool TranslateOf(TComponent& Instance, const std::string& Key, std::string& Text) {
  return TranslateIn(Instance, TranslationSection(Instance), Key, Text);
}

// End of a component's loading: the hint of its translation, and the locale font once the
// outermost component is complete.
void ComponentLoaded(TComponent& Component) {
  // Unnamed components get no hint. Locale fonts are applied only when no owner is still loading,
  // so a tree loaded together gets them once, at its outermost component.
  if (!Component.Name().empty()) SetTranslatedHint(Component, "Hint", "");
  if (!Component.Owner() || !Component.Owner()->IsLoading()) UpdateLocaleFonts(&Component);
}

// Colour naming patched at its entry: the older system-colour encoding names as the current one.
TCodeHook gColorToStringHook;
// The address of ColorToString, kept so the patch can be put back after each call and taken out at
// unload.
void* gColorToStringTarget = nullptr;

// A colour whose top byte is 0x80 gets top byte 0xFF with the low 24 bits kept: 0x80000005 becomes
// 0xFF000005.
std::string PatchedColorToString(TColor Color) {
  const uint32_t c = static_cast<uint32_t>(Color);
  if ((c >> 24) == 0x80) Color = static_cast<TColor>(0xFF000000u | (c & 0x00FFFFFFu));
  // The patch is taken out around the call of the routine itself and put back even when it raises.
  UninstallCodeHook(gColorToStringHook);
  struct Repatch {
    // The destructor puts the patch back after ColorToString returns or throws. With the patch
    // still in place, the call below would come back into this function.
    ~Repatch() { InstallCodeHook(gColorToStringTarget, CodeAddress(&PatchedColorToString), gColorToStringHook); }
  } repatch;
  return ColorToString(Color);
}

// The safe-call boundary: the exception that leaves a host call is recorded with the host.
void RecordSafeCallError(const std::exception* E) {
  // A class-library exception is named by its class, any other by std::exception; a null pointer
  // records a generic message.
  if (E) {
    const auto* ve = dynamic_cast<const Exception*>(E);
    const std::string cls = ve ? ve->ClassName() : "std::exception";
    SetErrorInfo(E->what(), "Exception " + cls + ": " + E->what(), 0);
  } else {
    SetErrorInfo("Unexpected exception", "", 0);
  }
}
}  // namespace

// Forms and frames use their class name without its first letter (TOptionsDlg gives OptionsDlg,
// and a one-letter name gives an empty section); other components use their own name.
std::string TranslationSection(TComponent& Component) {
  if (IsFormOrFrame(&Component)) {
    const std::string cls = Component.ClassName();
    return cls.size() > 1 ? cls.substr(1) : std::string();
  }
  return Component.Name();
}

bool TranslationActive() {
  IPtr<ITranslationManager> m = HostTranslationManager();
  if (!m) return false;
  int32_t active = 0;
  HostCheck(m->GetActive(&active), "GetActive");
  return active != 0;
}

// The key is Name.'Text', such as Caption.'OK'. Only controls get a hint, and without a
// translation the hint is left as it was.
void SetTranslatedHint(TComponent& Instance, const std::string& Name, const std::string& Text) {
  auto* control = dynamic_cast<TControl*>(&Instance);
  if (!control) return;
  std::string hint;
  if (!TranslateOf(Instance, Name + "." + Quoted(Text), hint)) return;
  control->Hint = hint;
  control->SetShowHint(true);
}

void UpdateLocaleFonts(TComponent* Component) {
  if (TranslationActive() && GetUseSystemLocaleLanguage() && !HostHasUIFont()) UpdateComponentFonts(Component);
}

// With localized dialogs the translation replaces the value. Otherwise the value stays, and a
// caption's translation becomes its hint.
std::string TranslateFormString(TComponent& Instance, const std::string& Property, const std::string& Value) {
  // Only strings of a form or frame being built, and its parts.
  if (!TranslationContainer(Instance)) return Value;
  if (GetUseLocalizedDialogs()) {
    std::string text;
    return TranslateOf(Instance, Property + "." + Quoted(Value), text) ? text : Value;
  }
  // Dialogs stay in their own language; the translation of a caption becomes its hint.
  if (Property == "Caption") SetTranslatedHint(Instance, "Caption", Value);
  return Value;
}

// Without localized dialogs the old caption's translated hint is cleared only if the hint is still
// that text, so any other hint survives; the new caption's translation then becomes the hint.
void SetTranslatedCaption(TControl& Control, const std::string& Caption) {
  std::string text;
  const bool found = TranslationContainer(Control) && TranslateOf(Control, "Caption." + Quoted(Caption), text);
  if (GetUseLocalizedDialogs()) {
    Control.SetCaption(found ? text : Caption);
    return;
  }
  std::string was;
  if (TranslationContainer(Control) && TranslateOf(Control, "Caption." + Quoted(Control.Caption()), was) &&
      Control.Hint == was)
    Control.Hint.clear();
  Control.SetCaption(Caption);
  if (found) {
    Control.Hint = text;
    Control.SetShowHint(true);
  }
}

// The part's name is the section, and the holder's form or frame is the current form.
std::string TranslatePartString(TComponent& Holder, const std::string& Part, const std::string& Property,
                                const std::string& Value) {
  // A part has no hint of its own: with dialogs in their own language it keeps its text.
  if (!TranslationContainer(Holder) || !GetUseLocalizedDialogs()) return Value;
  std::string text;
  return TranslateIn(Holder, Part, Property + "." + Quoted(Value), text) ? text : Value;
}

std::string TreeListRegistryKey() { return GetFormPlacementKey(); }

// The same colour mapping as PatchedColorToString, calling ColorToString directly.
std::string HookedColorToString(TColor Color) {
  const uint32_t c = static_cast<uint32_t>(Color);
  if ((c >> 24) == 0x80) Color = static_cast<TColor>(0xFF000000u | (c & 0x00FFFFFFu));
  return ColorToString(Color);
}

// A code in the table gives its name; any other is printed as eight hex digits, so 0x1234 gives
// Error (00001234).
std::string ExceptionCodeDescription(uint32_t Code) {
  static const std::pair<uint32_t, const char*> table[] = {
      {0xC0000005, "Access Violation"}, {0xC0000006, "In Page Error"}, {0xC0000008, "Invalid Handle"},
      {0xC0000017, "No Memory"}, {0xC000001D, "Illegal Instruction"}, {0xC0000025, "Noncontinuable Exception"},
      {0xC0000026, "Invalid Disposition"}, {0xC000008C, "Array Bounds Exceeded"},
      {0xC000008D, "Float Denormal Operand"}, {0xC000008E, "Float Divide By Zero"},
      {0xC000008F, "Float Inexact Result"}, {0xC0000090, "Float Invalid Operation"}, {0xC0000091, "Float Overflow"},
      {0xC0000092, "Float Stack Check"}, {0xC0000093, "Float Underflow"}, {0xC0000094, "Integer Divide By Zero"},
      {0xC0000095, "Integer Overflow"}, {0xC0000096, "Privileged Instruction"}, {0xC00000FD, "Stack Overflow"}};
  for (const auto& e : table)
    if (e.first == Code) return e.second;
  char buf[32];
  std::snprintf(buf, sizeof buf, "Error (%08X)", Code);
  return buf;
}

// Memory, resource, list, invalid-operation and OLE errors, plus two classes matched by name, go
// to the host's exception handling with recorded error information. Anything else shows an error
// dialog.
void HandleApplicationException(const std::exception& E) {
  const auto* ve = dynamic_cast<const Exception*>(&E);
  const std::string cls = ve ? ve->ClassName() : "";
  const bool serious = dynamic_cast<const std::bad_alloc*>(&E) || dynamic_cast<const EResNotFound*>(&E) ||
                       dynamic_cast<const EListError*>(&E) || dynamic_cast<const EInvalidOperation*>(&E) ||
                       dynamic_cast<const EOleError*>(&E) || SameText(cls, "EOleError") ||
                       SameText(cls, "EPTStgException");
  if (serious) {
    SetErrorInfo(E.what(), std::string("Exception ") + (cls.empty() ? "std::exception" : cls) + ": " + E.what(), 0);
    HandleException(0);
  } else {
    ShowErrorDialog(E.what());
  }
  // Handled here (the class library's handler lies outside the module's own exception handling):
  // what was left for the host's report no longer applies.
  ClearErrorInfo();
}

namespace {
// What the hook points held before the start-up filled them: given back when the module goes, so
// that nothing in the class library is left pointing into an unloaded module.
struct TSavedHookPoints {
  decltype(TApplication::OnTranslateString) TranslateString;
  decltype(TApplication::OnTranslatePartString) TranslatePartString;
  decltype(TApplication::OnControlInserted) ControlInserted;
  decltype(TApplication::OnFormShowing) FormShowing;
  decltype(TApplication::OnException) Exception;
  decltype(TApplication::OnShowHint) ShowHint;
  decltype(TApplication::HintWindowClass) HintWindowClass;
  TMessageDialogHook MessageDialog = nullptr;
  decltype(KeyStateHook) KeyState = nullptr;
  decltype(ColorToRGBHook) ColorToRGB = nullptr;
  decltype(ComponentLoadedHook) ComponentLoaded = nullptr;
  decltype(SafeCallErrorHook) SafeCallError = nullptr;
  TTreeListRegistryKeyProvider RegistryKeyProvider = nullptr;
} gSaved;
}  // namespace

// Each previous value is saved before it is replaced; RemoveClassLibraryHooks gives them back.
void InstallClassLibraryHooks() {
  if (gHooksInstalled) return;
  gHooksInstalled = true;
  TApplication& app = Application();
  gSaved.TranslateString = app.OnTranslateString;
  gSaved.TranslatePartString = app.OnTranslatePartString;
  gSaved.ControlInserted = app.OnControlInserted;
  gSaved.FormShowing = app.OnFormShowing;
  gSaved.Exception = app.OnException;
  gSaved.ShowHint = app.OnShowHint;
  gSaved.HintWindowClass = app.HintWindowClass;
  gSaved.MessageDialog = MessageDialogHook;
  gSaved.KeyState = KeyStateHook;
  gSaved.ColorToRGB = ColorToRGBHook;
  gSaved.ComponentLoaded = ComponentLoadedHook;
  gSaved.SafeCallError = SafeCallErrorHook;
  gSaved.RegistryKeyProvider = TreeListRegistryKeyProvider();
  app.OnTranslateString = TranslateFormString;
  app.OnTranslatePartString = TranslatePartString;
  app.OnControlInserted = ControlInsertedHook;
  app.OnFormShowing = FormShowingHook;
  app.OnException = [](TObject*, const std::exception& e) { HandleApplicationException(e); };
  // For a hint on a graphic control the windowed parent is used; the dynamic help of its form
  // follows the control whose hint is shown.
  app.OnShowHint = [](std::string&, bool&, THintInfo& info) {
    TControl* c = info.HintControl;
    if (c && !c->IsWindowed()) c = c->Parent();
    if (!c) return;
    if (auto* f = dynamic_cast<TFormWithHelp*>(c->GetParentForm())) UpdateDynamicHelp(*f, c);
  };
  app.HintWindowClass = [] { return new TNoShadowHintWindow(nullptr); };
  MessageDialogHook = VclMessageDialog;
  KeyStateHook = [](int Key) { return Application().IsKeyDown(static_cast<uint16_t>(Key)); };
  ColorToRGBHook = [](int32_t Color) { return static_cast<uint32_t>(ColorToRGB(Color)); };
  ComponentLoadedHook = ComponentLoaded;
  SafeCallErrorHook = RecordSafeCallError;
  SetTreeListRegistryKeyProvider(TreeListRegistryKey);
  // The class library has no hook point for colour naming: its entry is patched.
  std::string (*colorToString)(TColor) = ColorToString;
  gColorToStringTarget = CodeAddress(colorToString);
  InstallCodeHook(gColorToStringTarget, CodeAddress(&PatchedColorToString), gColorToStringHook);
  // Set last, so __cxa_end_catch starts clearing only once every hook is in place.
  gEndOfHandlingHooked.store(true, std::memory_order_relaxed);
}

// Runs once per process; the placement key is the host's registry key plus \Forms.
void ApplyHostStartUpSettings() {
  static bool applied = false;
  if (applied) return;
  applied = true;
  if (IsClientAPIBound()) XPLookEnabled = GetPrefUseLuna();
  SetFormPlacementKey(GetHostRegistryKey() + "\\Forms");
}

// The end-of-handling flag goes off first, then the saved values go back. The saved set is reset
// afterwards, so a later install saves afresh.
void RemoveClassLibraryHooks() {
  if (!gHooksInstalled) return;
  gHooksInstalled = false;
  gEndOfHandlingHooked.store(false, std::memory_order_relaxed);
  SafeCallErrorHook = gSaved.SafeCallError;
  TApplication& app = Application();
  app.OnTranslateString = std::move(gSaved.TranslateString);
  app.OnTranslatePartString = std::move(gSaved.TranslatePartString);
  ComponentLoadedHook = gSaved.ComponentLoaded;
  UninstallCodeHook(gColorToStringHook);
  gColorToStringTarget = nullptr;
  app.OnControlInserted = std::move(gSaved.ControlInserted);
  app.OnFormShowing = std::move(gSaved.FormShowing);
  MessageDialogHook = gSaved.MessageDialog;
  app.OnException = std::move(gSaved.Exception);
  app.OnShowHint = std::move(gSaved.ShowHint);
  app.HintWindowClass = std::move(gSaved.HintWindowClass);
  KeyStateHook = gSaved.KeyState;
  ColorToRGBHook = gSaved.ColorToRGB;
  SetTreeListRegistryKeyProvider(gSaved.RegistryKeyProvider);
  gSaved = TSavedHookPoints{};
}

bool ClassLibraryHooksInstalled() { return gHooksInstalled; }

namespace {
// The hook points are in place while the module is loaded.
struct HooksAtLoad {
  // A member initialiser runs before the constructor body, so the comparer is saved before
  // InstallTreeListComparer replaces it; it is put back at unload only if it changed.
  TdxRowComparer SavedComparer = DefaultRowComparer();
  HooksAtLoad() {
    InstallClassLibraryHooks();
    InstallTreeListComparer();
  }
  ~HooksAtLoad() {
    RemoveClassLibraryHooks();
    if (DefaultRowComparer() != SavedComparer) SetDefaultRowComparer(SavedComparer);
  }
} gHooksAtLoad;
}  // namespace

}  // namespace ui

// ---- End of exception handling ------------------------------------------------------------
// Every handler in the module's own code ends in the run-time's __cxa_end_catch; this definition
// stands in front of the run-time's for them (the module keeps it to itself: module.map). Once a handler has
// dealt with an exception for good (not rethrown, not the one whose error a host call is
// returning), the host's error information of an earlier fault no longer applies.
namespace {
using TEndCatch = void (*)();
// Set while this override does its own work, so catch blocks that end inside it do not decide or
// clear again.
thread_local bool t_InEndOfHandling = false;

// The run-time's routine is looked up once: first as the next definition after this module, else
// in an already loaded libstdc++. RTLD_NOLOAD never loads the library.
TEndCatch RuntimeEndCatch() {
  static const TEndCatch routine = [] {
    auto r = reinterpret_cast<TEndCatch>(dlsym(RTLD_NEXT, "__cxa_end_catch"));
    if (!r)
      if (void* rt = dlopen("libstdc++.so.6", RTLD_NOW | RTLD_NOLOAD))
        r = reinterpret_cast<TEndCatch>(dlsym(rt, "__cxa_end_catch"));
    return r;
  }();
  return routine;
}
}  // namespace

// Whether to clear is decided before the run-time ends the catch, while current_exception still
// gives the handled exception, and only when no other exception is in flight.
extern "C" void __cxa_end_catch() {
  bool clear = false;
  if (ui::gEndOfHandlingHooked.load(std::memory_order_relaxed) && !t_InEndOfHandling &&
      std::uncaught_exceptions() == 0) {
    t_InEndOfHandling = true;
    clear = !IsBoundaryException(std::current_exception());
    t_InEndOfHandling = false;
  }
  // The run-time's routine runs on every path, whatever was decided above.
  RuntimeEndCatch()();
  if (!clear) return;
  t_InEndOfHandling = true;
  // Any exception from the clearing is swallowed here, so none leaves __cxa_end_catch.
  try {
    ForgetBoundaryException();
    ClearErrorInfo();
  } catch (...) {
  }
  t_InEndOfHandling = false;
}
