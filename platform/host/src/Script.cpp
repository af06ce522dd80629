#include "Script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <memory>
#include <sstream>

#include "hostapi/RegularFile.h"
#include "pcbhost/Host.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/DropFiles.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Popups.h"
#include "vcl/ScriptAccess.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestDriver.h"
#include "vcl/TreeList.h"

namespace pcbhost {

namespace {

using vcl::TControl;
using vcl::TCustomForm;
using vcl::TWinControl;

std::string WithoutAmpersands(const std::string& Caption) {
  std::string r;
  for (size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&') {
      if (i + 1 < Caption.size() && Caption[i + 1] == '&') r += Caption[++i];
      continue;
    }
    r += Caption[i];
  }
  return r;
}

bool SameAscii(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Control characters shown as \xHH: a NUL in a step would otherwise cut the message short.
std::string Printable(const std::string& S) {
  std::string r;
  r.reserve(S.size());
  for (unsigned char c : S) {
    if (c >= 0x20 && c != 0x7F) {
      r += static_cast<char>(c);
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    r += hex;
  }
  return r;
}

// A step's own text in its message, bounded as the batch report bounds a value.
std::string Quote(const std::string& S) { return vcl::QuotedStepText(S); }

void Collect(TWinControl& Parent, std::vector<TControl*>& All) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* c = Parent.Controls(i);
    All.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Collect(*w, All);
  }
}

// A named column or band of a grid among All, as `show` tells it: its caption and whether it is
// shown. Target may be qualified by the grid's or a container's name ("Parent.Name"); False
// when no part or several carry the name, or a control does (the control is the target then).
bool FindNamedPart(const std::vector<TControl*>& All, const std::string& Target, std::string& Caption, bool& Shown) {
  std::string parentName, name = Target;
  if (size_t dot = Target.rfind('.'); dot != std::string::npos && dot > 0 && dot + 1 < Target.size()) {
    parentName = Target.substr(0, dot);
    name = Target.substr(dot + 1);
  }
  struct TPart {
    std::string Caption;
    bool Shown;
  };
  std::vector<TPart> found;
  for (TControl* c : All) {
    if (c->Name() == name) return false;
    auto* grid = dynamic_cast<vcl::TdxTreeList*>(c);
    if (!grid) continue;
    if (!parentName.empty()) {
      bool under = false;
      for (TControl* p = grid; p && !under; p = p->Parent()) under = p->Name() == parentName;
      if (!under) continue;
    }
    if (grid->Band().Name == name) found.push_back({grid->Band().Caption(), grid->Showing() && grid->ShowBands});
    for (int i = 0; i < grid->ColumnCount(); ++i) {
      const vcl::TdxTreeListColumn* col = grid->Columns(i);
      if (col->Name == name) found.push_back({col->Caption(), grid->Showing() && col->Visible()});
    }
  }
  // Of several, the ones shown.
  if (found.size() > 1) found.erase(std::remove_if(found.begin(), found.end(), [](const TPart& p) { return !p.Shown; }), found.end());
  if (found.size() != 1) return false;
  Caption = found[0].Caption;
  Shown = found[0].Shown;
  return true;
}

// Keys by name: Tab, Enter, Escape, arrows, a few more, letters and digits.
bool ParseKey(const std::string& Text, uint16_t& Key, uint32_t& Shift, char16_t& Char) {
  Shift = 0;
  Char = 0;
  std::string rest = Text;
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    std::string mod = rest.substr(0, plus);
    if (SameAscii(mod, "Ctrl")) Shift |= vcl::ssCtrl;
    else if (SameAscii(mod, "Shift")) Shift |= vcl::ssShift;
    else if (SameAscii(mod, "Alt")) Shift |= vcl::ssAlt;
    else return false;
    rest = rest.substr(plus + 1);
  }
  static const std::pair<const char*, uint16_t> named[] = {
      {"Tab", vcl::VK_TAB},     {"Enter", vcl::VK_RETURN}, {"Return", vcl::VK_RETURN}, {"Escape", vcl::VK_ESCAPE},
      {"Esc", vcl::VK_ESCAPE},  {"Left", vcl::VK_LEFT},    {"Right", vcl::VK_RIGHT},   {"Up", vcl::VK_UP},
      {"Down", vcl::VK_DOWN},   {"Home", vcl::VK_HOME},    {"End", vcl::VK_END},       {"Space", vcl::VK_SPACE},
      {"Delete", vcl::VK_DELETE}, {"Backspace", vcl::VK_BACK}, {"F2", vcl::VK_F2},     {"PageUp", vcl::VK_PRIOR},
      {"PageDown", vcl::VK_NEXT}};
  for (const auto& n : named)
    if (SameAscii(rest, n.first)) {
      Key = n.second;
      if (Key == vcl::VK_SPACE) Char = u' ';
      return true;
    }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    const char c = rest[0];
    Key = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(c)));
    if (!(Shift & (vcl::ssCtrl | vcl::ssAlt))) Char = static_cast<char16_t>((Shift & vcl::ssShift) ? std::toupper(c) : c);
    return true;
  }
  return false;
}

[[noreturn]] void Fails(const std::string& Reason) { throw ScriptRunner::ScriptFailure{Reason}; }

vcl::TPoint Centre(const vcl::TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// Where a click on PART of a control lands, on the screen: a tree list's row whose first column
// is PART (brought into view first), or an up-down's "up" or "down" button.
vcl::TPoint PartPoint(TControl& Control, const std::string& Target, const std::string& Part) {
  if (auto* tree = dynamic_cast<vcl::TdxTreeList*>(&Control)) {
    for (int row = 0; row < tree->RowCount(); ++row) {
      vcl::TdxTreeListNode* node = tree->RowNode(row);
      if (!node || node->Strings(0) != Part) continue;
      if (tree->VisibleColumnCount() == 0) Fails(Quote(Target) + " shows no column");
      tree->MakeNodeVisible(node);
      vcl::TRect r = tree->CellRect(node, tree->VisibleColumns(0));
      const vcl::TRect cells = tree->CellsRect();
      r = {std::max(r.Left, cells.Left), std::max(r.Top, cells.Top), std::min(r.Right, cells.Right),
           std::min(r.Bottom, cells.Bottom)};
      if (r.IsEmpty()) Fails("the row " + Quote(Part) + " of " + Quote(Target) + " cannot be brought into view");
      return Control.ClientToScreen(Centre(r));
    }
    Fails("no row " + Quote(Part) + " in " + Quote(Target));
  }
  if (auto* upDown = dynamic_cast<vcl::TUpDown*>(&Control)) {
    if (Part != "up" && Part != "down") Fails("an up-down's part is up or down, not " + Quote(Part));
    const vcl::TUDBtnType button = Part == "up" ? vcl::TUDBtnType::btNext : vcl::TUDBtnType::btPrev;
    return Control.ClientToScreen(Centre(upDown->ButtonRect(button)));
  }
  Fails(Quote(Target) + " has no parts to click; give a row of a tree list, or up or down of an up-down");
}

void ClickAt(const vcl::TPoint& p) {
  vcl::TApplication& app = vcl::Application();
  app.MouseMove(p);
  app.MouseDown(vcl::TMouseButton::mbLeft, p);
  app.MouseUp(vcl::TMouseButton::mbLeft, p);
}

void ClickAt(TControl& Control) { ClickAt(vcl::TTestDriver::CentreOf(Control)); }

void CheckClickable(TControl& C, const std::string& Target) {
  if (!C.Showing()) Fails(Quote(Target) + " is not visible");
  for (TControl* p = &C; p; p = p->Parent())
    if (!p->Enabled()) Fails(Quote(Target) + " is disabled");
}

// The focus moves to the control as a click gives it: the control left runs its exit first, which
// may change what the control offers, or refuse and keep the focus (what it said answered by the
// steps that follow).
void TakeFocusAsAClick(TControl& C, const std::string& Target) {
  auto* control = dynamic_cast<TWinControl*>(&C);
  if (!control || !control->CanFocus()) return;
  TCustomForm* form = control->GetParentForm();
  if (!form || (control->Focused() && form->FocusedControl() == control)) return;
  control->SetFocus();
  if (form->FocusedControl() == control) return;
  const TWinControl* holder = form->FocusedControl();
  std::string where = "the form";
  if (holder && !holder->Name().empty()) where = Quote(holder->Name());
  Fails(Quote(Target) + " does not get the focus: it stays in " + where);
}

// The control inside a shown pop-up (a combo box's open list) that holds the mouse; null when
// none is open.
TControl* OpenPopupControl() {
  TControl* capture = vcl::Application().CaptureControl();
  if (!capture) return nullptr;
  TCustomForm* form = capture->GetParentForm();
  return dynamic_cast<vcl::TPopupWindow*>(form) && form->Showing() ? capture : nullptr;
}

// An open pop-up closes as a click elsewhere closes it at the desktop: a press and release on no
// window at all. A pop-up that opened another is closed in turn.
void CloseOpenPopups() {
  const vcl::TPoint nowhere{-32000, -32000};
  for (int i = 0; i < 8 && OpenPopupControl(); ++i) {
    vcl::Application().MouseDown(vcl::TMouseButton::mbLeft, nowhere);
    vcl::Application().MouseUp(vcl::TMouseButton::mbLeft, nowhere);
  }
  if (OpenPopupControl()) Fails("an open pop-up list does not close when a click lands elsewhere");
}

// The control a step acts on, with the focus as a click gives it: the control left has run its
// exit, so what the step looks up (a row, an item) is what the control offers after it. Found
// again once the focus moved, as the exit may have rebuilt the page; it must still be clickable.
// A list left open by an earlier step closes first, as the click on the control would close it;
// a click on the very control that opened it is left to close it, as at the desktop.
TControl& FocusedTarget(ScriptRunner& R, const std::string& Target, bool ClickFollows = false) {
  TControl& before = R.FindTarget(Target);
  if (TControl* popup = OpenPopupControl(); popup && !(ClickFollows && popup->Owner() == &before)) {
    CloseOpenPopups();
    return FocusedTarget(R, Target, ClickFollows);
  }
  CheckClickable(before, Target);
  TakeFocusAsAClick(before, Target);
  TControl& c = R.FindTarget(Target);
  CheckClickable(c, Target);
  return c;
}

// The scripted backend: every wait for input runs the next step.
class ScriptBackend : public vcl::THeadlessBackend {
 public:
  explicit ScriptBackend(ScriptRunner& R) : R_(R) {}
  const char* Name() const override { return "script"; }
  bool WaitForInput() override {
    if (!R_.RunNextStep()) {
      std::string what = "a form waits for input";
      if (R_.HasActiveForm()) what = "the form " + Quote(R_.ActiveForm().Caption()) + " waits for input";
      R_.Fail(what + " and no step is left");
    }
    return true;
  }
  void FormShown(TCustomForm* Form) override { R_.FormShown(Form); }
  void FormHidden(TCustomForm* Form) override { R_.FormHidden(Form); }

 private:
  ScriptRunner& R_;
};

}  // namespace

bool SplitScriptLine(const std::string& Line, std::vector<std::string>& Words, std::string& Error) {
  Words.clear();
  size_t i = 0;
  const size_t n = Line.size();
  while (i < n) {
    while (i < n && (Line[i] == ' ' || Line[i] == '\t' || Line[i] == '\r')) ++i;
    if (i >= n || Line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < n) {
      const char c = Line[i];
      if (quoted) {
        if (c == '"') {
          if (i + 1 < n && Line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          quoted = false;
          ++i;
          continue;
        }
        word += c;
        ++i;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r') break;
      if (c == '"') {
        quoted = true;
        ++i;
        continue;
      }
      word += c;
      ++i;
    }
    if (quoted) {
      Error = "a quote is not closed";
      return false;
    }
    Words.push_back(std::move(word));
  }
  return true;
}

bool ReadScriptFile(const std::string& Path, std::string& Text, std::string& Error) {
  Text.clear();
  const std::string quoted = hostapi::QuotedPath(Path);
  const std::string what = "the script " + quoted + " is refused: ";
  struct stat st {};
  if (::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Error = what + "it is a folder, not a file";
    return false;
  }
  hostapi::FileOpenResult result{};
  std::string why;
  if (!hostapi::ReadRegularFile(Path, Text, MaxScriptBytes, &why, &result)) {
    if (result == hostapi::FileOpenResult::NotRegular)
      why = "it is not a regular file (a device, a named pipe or a socket)";
    else if (why.ends_with("the file is too large"))
      why = "it is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB";
    else if (const size_t named = why.find(quoted + ": "); named != std::string::npos)
      why = why.substr(named + quoted.size() + 2);  // the system's reason: the path is said before
    Error = what + why;
    return false;
  }
  return true;
}

bool ParseScript(const std::string& Text, std::vector<ScriptStep>& Steps, std::string& Error) {
  Steps.clear();
  // A byte-order mark some editors put first is not part of the first step.
  const size_t start = Text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::istringstream in(Text.substr(start));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (Steps.size() >= MaxScriptSteps) {
      Error = "script line " + std::to_string(number) + ": more than " + std::to_string(MaxScriptSteps) +
              " steps; the script is refused";
      return false;
    }
    ScriptStep step;
    step.Line = number;
    std::string e;
    if (!SplitScriptLine(line, step.Words, e)) {
      Error = "script line " + std::to_string(number) + ": " + e;
      return false;
    }
    if (!step.Words.empty()) Steps.push_back(std::move(step));
  }
  return true;
}

ScriptRunner::ScriptRunner(Host& TheHost, std::vector<ScriptStep> Steps, std::FILE* Out)
    : Host_(TheHost), Steps_(std::move(Steps)), Out_(Out) {}

ScriptRunner::~ScriptRunner() { vcl::TOpenDialog::SetProvider(nullptr); }

std::map<std::string, ScriptRunner::StepKind>& ScriptRunner::StepTable() {
  static std::map<std::string, StepKind> table = [] {
    std::map<std::string, StepKind> t;
    t["click"] = {1, 2, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                    TControl& c = FocusedTarget(R, A[0], A.size() == 1);
                    if (A.size() > 1) ClickAt(PartPoint(c, A[0], A[1]));
                    else ClickAt(c);
                  }};
    t["type"] = {2, 2, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   TControl& c = FocusedTarget(R, A[0]);
                   ClickAt(c);
                   vcl::TApplication& app = vcl::Application();
                   app.KeyDown(vcl::VK_HOME, 0);
                   app.KeyUp(vcl::VK_HOME, 0);
                   app.KeyDown(vcl::VK_END, vcl::ssShift);
                   app.KeyUp(vcl::VK_END, vcl::ssShift);
                   if (A[1].empty()) {
                     app.KeyDown(vcl::VK_DELETE, 0);
                     app.KeyUp(vcl::VK_DELETE, 0);
                   } else {
                     app.TypeText(A[1]);
                   }
                 }};
    t["key"] = {1, 1, true, [](ScriptRunner&, const std::vector<std::string>& A) {
                  uint16_t key = 0;
                  uint32_t shift = 0;
                  char16_t ch = 0;
                  if (!ParseKey(A[0], key, shift, ch)) Fails("unknown key " + Quote(A[0]));
                  vcl::TApplication& app = vcl::Application();
                  // One press: a key the dialog took brings no character after it.
                  if (!app.KeyDown(key, shift) && ch) app.KeyChar(ch, shift);
                  app.KeyUp(key, shift);
                }};
    t["select"] = {2, 2, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                     TControl& c = FocusedTarget(R, A[0]);
                     for (const auto& access : vcl::ScriptAccessors()) {
                       if (!access.Select) continue;
                       std::string error;
                       switch (access.Select(c, A[1], error)) {
                         case vcl::TScriptAnswer::saDone: return;
                         case vcl::TScriptAnswer::saFailed: Fails(error);
                         case vcl::TScriptAnswer::saNotMine: break;
                       }
                     }
                     Fails(Quote(A[0]) + " is not a list, combo box or tree list");
                   }};
    t["form"] = {1, 1, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   const std::string caption = R.ActiveForm().Caption();
                   if (caption != A[0]) Fails("the active form is " + Quote(caption) + ", not " + Quote(A[0]));
                 }};
    t["file"] = {0, 4096, false, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   // Absolute, as a desktop dialog returns them.
                   std::vector<std::string> paths;
                   for (const auto& a : A) {
                     if (a.empty()) Fails("an empty path; give a file name, or no path at all for Cancel");
                     paths.push_back(std::filesystem::absolute(a).lexically_normal().string());
                   }
                   R.FileAnswers.push_back(paths);
                 }};
    t["menu"] = {2, 2, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   TControl& c = FocusedTarget(R, A[0]);
                   for (const auto& access : vcl::ScriptAccessors()) {
                     if (!access.PickMenuItem) continue;
                     std::string error;
                     switch (access.PickMenuItem(c, A[1], error)) {
                       case vcl::TScriptAnswer::saDone: return;
                       case vcl::TScriptAnswer::saFailed: Fails(error);
                       case vcl::TScriptAnswer::saNotMine: break;
                     }
                   }
                   Fails(Quote(A[0]) + " has no drop-down menu");
                 }};
    t["drop"] = {2, 4096, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   TControl& c = R.FindTarget(A[0]);
                   if (!c.Showing()) Fails(Quote(A[0]) + " is not visible");
                   std::vector<std::string> paths;
                   for (size_t i = 1; i < A.size(); ++i) {
                     if (A[i].empty()) Fails("an empty path; give a file name");
                   }
                   for (size_t i = 1; i < A.size(); ++i)
                     paths.push_back(std::filesystem::absolute(A[i]).lexically_normal().string());
                   if (!vcl::DropFilesAt(vcl::TTestDriver::CentreOf(c), paths))
                     Fails(Quote(A[0]) + " takes no dropped files");
                   vcl::Application().ProcessMessages();
                 }};
    t["show"] = {1, 1, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                   // A grid's named column or band: its caption.
                   std::vector<TControl*> all;
                   Collect(R.ActiveForm(), all);
                   std::string caption;
                   bool shown = false;
                   if (FindNamedPart(all, A[0], caption, shown)) {
                     std::fprintf(R.Out(), "show %s: text=\"%s\" visible=%s\n", A[0].c_str(), caption.c_str(),
                                  shown ? "true" : "false");
                     return;
                   }
                   TControl& c = R.FindTarget(A[0]);
                   std::string checked = "-";
                   for (const auto& access : vcl::ScriptAccessors()) {
                     bool v = false;
                     if (access.Checked && access.Checked(c, v) == vcl::TScriptAnswer::saDone) {
                       checked = v ? "true" : "false";
                       break;
                     }
                   }
                   bool enabled = true;
                   for (TControl* p = &c; p; p = p->Parent()) enabled = enabled && p->Enabled();
                   // A hint is told only where the control has one, so the line stays as it was.
                   const std::string hint = c.Hint.empty() ? std::string() : " hint=\"" + c.Hint + "\"";
                   std::fprintf(R.Out(), "show %s: text=\"%s\" checked=%s enabled=%s visible=%s%s\n", A[0].c_str(),
                                c.Text().c_str(), checked.c_str(), enabled ? "true" : "false",
                                c.Showing() ? "true" : "false", hint.c_str());
                 }};
    t["png"] = {1, 1, true, [](ScriptRunner& R, const std::vector<std::string>& A) {
                  try {
                    vcl::TTestDriver::RenderToPNG(R.ActiveForm(), A[0]);
                  } catch (const std::exception& e) {
                    // One sentence: the path once, then the reason.
                    Fails("cannot write " + Quote(A[0]) + ": " + hostapi::SaveFailureReason(e.what()));
                  }
                }};
    t["save"] = {0, 0, false, [](ScriptRunner& R, const std::vector<std::string>&) {
                   // As the host saves when the command returns, so that no library is said twice.
                   std::vector<std::string> saved;
                   std::vector<std::pair<std::string, std::string>> failed;
                   R.GetHost().SaveChangedLibraries(saved, failed);
                   for (const std::string& path : saved) std::fprintf(R.Out(), "saved: %s\n", path.c_str());
                   if (!failed.empty()) Fails("cannot save " + Quote(failed[0].first) + ": " + failed[0].second);
                 }};
    return t;
  }();
  return table;
}

bool ScriptRunner::Check(std::string& Error) const {
  const auto& table = StepTable();
  for (const auto& s : Steps_) {
    auto it = table.find(s.Words[0]);
    const std::string where = "script line " + std::to_string(s.Line) + ": ";
    if (it == table.end()) {
      Error = where + "unknown step " + Quote(s.Words[0]);
      return false;
    }
    const size_t args = s.Words.size() - 1;
    if (args < it->second.MinArgs || args > it->second.MaxArgs) {
      Error = where + Quote(s.Words[0]) + " takes " +
              (it->second.MinArgs == it->second.MaxArgs
                   ? std::to_string(it->second.MinArgs)
                   : std::to_string(it->second.MinArgs) + " to " + std::to_string(it->second.MaxArgs)) +
              " argument(s)";
      return false;
    }
    // A text longer than any edit takes would only be typed for minutes and dropped.
    if (s.Words[0] == "type" && s.Words[2].size() > MaxTypeTextBytes) {
      Error = where + "the text of \"type\" is " + std::to_string(s.Words[2].size()) + " bytes long, more than the " +
              std::to_string(MaxTypeTextBytes >> 10) + " KiB a step may type; the script is refused";
      return false;
    }
    // A path step with an empty path would answer with the current folder: said before the run.
    if (s.Words[0] == "file" || s.Words[0] == "drop")
      for (size_t i = s.Words[0] == "file" ? 1 : 2; i < s.Words.size(); ++i)
        if (s.Words[i].empty()) {
          Error = where + Quote(s.Words[0]) + " is given an empty path (argument " + std::to_string(i) +
                  "); give a file name" + (s.Words[0] == "file" ? ", or no path at all for Cancel" : "");
          return false;
        }
  }
  return true;
}

void ScriptRunner::Install() {
  vcl::Application().SetBackend(std::make_unique<ScriptBackend>(*this));
  vcl::TOpenDialog::SetProvider([this](const vcl::TOpenDialog::Request& Req, std::vector<std::string>& Files) {
    if (FileAnswers.empty()) Fail("an open dialog (" + Quote(Req.Title) + ") and no file step for it");
    std::vector<std::string> answer = FileAnswers.front();
    FileAnswers.erase(FileAnswers.begin());
    if (answer.size() > 1 && !(Req.Options & vcl::ofAllowMultiSelect))
      Fail("several paths for an open dialog (" + Quote(Req.Title) + ") that takes one");
    std::string shown;
    for (const auto& a : answer) shown += (shown.empty() ? "" : "; ") + a;
    std::fprintf(Out_, "open dialog: %s: %s\n", Req.Title.c_str(), answer.empty() ? "(cancelled)" : shown.c_str());
    if (answer.empty()) return false;
    Files = answer;
    return true;
  });
}

bool ScriptRunner::RunNextStep() {
  if (Next_ >= Steps_.size()) return false;
  const ScriptStep& step = Steps_[Next_++];
  CurrentLine_ = step.Line;
  const StepKind& kind = StepTable().at(step.Words[0]);
  if (kind.NeedsForm && Modal_.empty()) Fail(Quote(step.Words[0]) + " needs a form, and none is shown");
  try {
    kind.Run(*this, std::vector<std::string>(step.Words.begin() + 1, step.Words.end()));
  } catch (const ScriptFailure& f) {
    // Steps that ran inside this one (answering a message it raised) have moved the line on.
    CurrentLine_ = step.Line;
    Fail(f.Reason);
  }
  std::fflush(Out_);
  return true;
}

void ScriptRunner::RunRemaining() {
  while (RunNextStep()) {
  }
}

void ScriptRunner::Fail(const std::string& Reason) {
  std::fflush(Out_);
  std::fprintf(stderr, "script line %d: %s\n", CurrentLine_, Printable(Reason).c_str());
  std::fflush(stderr);
  // Ends at once, past the host's shutdown: the documents' lock files go first.
  ReleaseHeldLocks();
  _exit(4);
}

TCustomForm& ScriptRunner::ActiveForm() {
  if (Modal_.empty()) Fail("no form is shown");
  return *Modal_.back();
}

TControl& ScriptRunner::FindTarget(const std::string& Target) {
  TCustomForm& form = ActiveForm();
  std::vector<TControl*> all;
  Collect(form, all);
  std::string parentName, name = Target;
  if (size_t dot = Target.rfind('.'); dot != std::string::npos && dot > 0 && dot + 1 < Target.size()) {
    parentName = Target.substr(0, dot);
    name = Target.substr(dot + 1);
  }
  std::vector<TControl*> byName;
  for (TControl* c : all) {
    if (c->Name() != name) continue;
    if (!parentName.empty()) {
      bool under = false;
      for (TWinControl* p = c->Parent(); p && !under; p = p->Parent()) under = p->Name() == parentName;
      if (!under) continue;
    }
    byName.push_back(c);
  }
  // Of several, the ones on the page shown.
  if (byName.size() > 1) {
    std::vector<TControl*> showing;
    for (TControl* c : byName)
      if (c->Showing()) showing.push_back(c);
    if (!showing.empty()) byName = showing;
  }
  if (byName.size() == 1) return *byName[0];
  if (byName.size() > 1) Fail(Quote(Target) + " names several controls; write Parent.Name");
  std::vector<TControl*> byCaption;
  for (TControl* c : all)
    if (c->Showing() && !c->Caption().empty() && WithoutAmpersands(c->Caption()) == Target &&
        !dynamic_cast<vcl::TLabel*>(c))
      byCaption.push_back(c);
  if (byCaption.size() == 1) return *byCaption[0];
  if (byCaption.size() > 1) Fail("several controls are captioned " + Quote(Target));
  Fail("no control " + Quote(Target) + " in the form " + Quote(form.Caption()));
}

void ScriptRunner::FormShown(TCustomForm* Form) {
  if (!Form || !Form->Modal()) return;
  Modal_.erase(std::remove(Modal_.begin(), Modal_.end(), Form), Modal_.end());
  Modal_.push_back(Form);
  if (auto* m = dynamic_cast<vcl::TMessageForm*>(Form))
    std::fprintf(Out_, "message: %s: %s\n", Form->Caption().c_str(), m->Message ? m->Message->Caption().c_str() : "");
  else
    std::fprintf(Out_, "form: %s\n", Form->Caption().c_str());
  std::fflush(Out_);
}

void ScriptRunner::FormHidden(TCustomForm* Form) {
  Modal_.erase(std::remove(Modal_.begin(), Modal_.end(), Form), Modal_.end());
}

}  // namespace pcbhost
