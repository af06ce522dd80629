// Scripted runs: a module command's forms on the headless backend, driven step by step from a
// file. Steps run whenever the interface waits for input; a step that cannot run, or a wait
// with no step left, ends the process at once with exit status 4.
#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vcl {
class TCustomForm;
class TControl;
}  // namespace vcl

namespace pcbhost {

class Host;

struct ScriptStep {
  int Line = 0;
  std::vector<std::string> Words;  // the step's name first
};

// One line to words: blanks separate, double quotes group (a doubled quote inside a quoted
// word is one quote), "#" outside quotes starts a comment. False with Error on an open quote.
bool SplitScriptLine(const std::string& Line, std::vector<std::string>& Words, std::string& Error);
// Every step of a script text; False with Error ("script line N: ...") on the first bad line
// or when it holds more than MaxScriptSteps steps. A leading UTF-8 byte-order mark is skipped.
bool ParseScript(const std::string& Text, std::vector<ScriptStep>& Steps, std::string& Error);
// The text of the script file Path: a regular file of at most MaxScriptBytes. False with
// Error ("the script ... is refused: ...") otherwise.
bool ReadScriptFile(const std::string& Path, std::string& Text, std::string& Error);

inline constexpr size_t MaxScriptBytes = size_t(16) << 20;
// The most one `type` step may type: more than an edit holds (32767 characters), and typing
// it stays a matter of moments.
inline constexpr size_t MaxTypeTextBytes = size_t(64) << 10;
inline constexpr size_t MaxScriptSteps = 1000000;

class ScriptRunner {
 public:
  // A step: the runner, the step (its words after the name). Throws ScriptFailure to fail.
  using StepHandler = std::function<void(ScriptRunner& Runner, const std::vector<std::string>& Args)>;
  struct StepKind {
    size_t MinArgs = 0, MaxArgs = 0;
    bool NeedsForm = true;  // runs only while a form waits for input
    StepHandler Run;
  };
  struct ScriptFailure {
    std::string Reason;
  };

  ScriptRunner(Host& TheHost, std::vector<ScriptStep> Steps, std::FILE* Out = stdout);
  ~ScriptRunner();

  // The step table; more kinds may be added before Install.
  static std::map<std::string, StepKind>& StepTable();
  // Checks every step's name and argument count; False with Error naming the line.
  bool Check(std::string& Error) const;
  // Puts the scripted backend and the open-dialog answers in place.
  void Install();
  // Runs the next step; False when none is left.
  bool RunNextStep();
  // Runs what is left after the command returned.
  void RunRemaining();
  bool StepsLeft() const { return Next_ < Steps_.size(); }
  // Prints "script line N: Reason" to standard error and ends the process with status 4.
  [[noreturn]] void Fail(const std::string& Reason);

  // For steps.
  Host& GetHost() { return Host_; }
  std::FILE* Out() { return Out_; }
  // The form that waits for input: the topmost modal form shown. Fails without one.
  vcl::TCustomForm& ActiveForm();
  bool HasActiveForm() const { return !Modal_.empty(); }
  // A control of the active form by name ("Parent.Name" when several carry it) or a button
  // caption without "&". Fails when there is none or more than one.
  vcl::TControl& FindTarget(const std::string& Target);
  // Answers of the next open dialogs: a path, or an empty list for Cancel.
  std::vector<std::vector<std::string>> FileAnswers;

  // Backend notices.
  void FormShown(vcl::TCustomForm* Form);
  void FormHidden(vcl::TCustomForm* Form);

 private:
  Host& Host_;
  std::vector<ScriptStep> Steps_;
  size_t Next_ = 0;
  int CurrentLine_ = 0;
  std::FILE* Out_;
  std::vector<vcl::TCustomForm*> Modal_;
};

}  // namespace pcbhost
