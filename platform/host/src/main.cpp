// pcbhost: runs one command of the plug-in module, as the host application would.
#include <dlfcn.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostClient.h"
#include "Script.h"
#include "vcl/SdlBackend.h"
#include "pcbhost/Host.h"
#include "pcbhost/IniData.h"
#include "vcl/SysUtils.h"
#include "hostapi/Quoting.h"

namespace {

// A page at more would be far beyond any picture the painter draws.
constexpr double kMostPixelsPerMm = 1e6;

// Printed on standard output with exit status 0 by --help, and on standard error after a problem
// by Usage; the exit statuses it lists are the ones main returns.
const char kUsage[] =
    "Usage: pcbhost [--home DIR] [--module PATH] [--headless] COMMAND [PARAMETERS]\n"
    "       pcbhost [--home DIR] [--module PATH] --script FILE [--open LIB]... COMMAND [PARAMETERS]\n"
    "       pcbhost [--home DIR] render LIB.PcbLib OUTDIR [--scale PX_PER_MM]\n"
    "       pcbhost --help\n"
    "\n"
    "Loads the plug-in module and runs one of its commands with a parameter string,\n"
    "as the PCB design host would.\n"
    "\n"
    "  COMMAND       a command of the module, letter case ignored:\n"
    "                  PCBLibCreate       the interactive wizard (needs a desktop display)\n"
    "                  BatchPCBLibCreate  the batch generator\n"
    "  PARAMETERS    items Name=Value separated by \"|\", for example\n"
    "                  \"FileName=examples/|OutputFolder=out/|OpenReport=False\"\n"
    "                BatchPCBLibCreate takes FileName (a file, a pattern or a folder ending\n"
    "                in \"/\"), OutputFolder, FootprintMode, NamingMethod, ReportEnabled,\n"
    "                OpenReport, ConfirmPcbLibDeletion and OpenGeneratedPcbLibs; without\n"
    "                FileName it opens its dialog (a desktop window, or headless under\n"
    "                --script); FootprintMode (EndUserCode, ManufPkgCode or CorvaneCode)\n"
    "                is for the dialog only.\n"
    "  render        writes one PNG and one SVG per component of a library into OUTDIR:\n"
    "                the footprint with its pad numbers, a legend of the layers and a\n"
    "                scale bar in mm. Each fits an 800 x 600 page, unless --scale gives\n"
    "                one scale (pixels a millimetre, above 0 and at most 1000000) for\n"
    "                every component of the run.\n"
    "\n"
    "Options:\n"
    "  --home DIR    settings folder (options store, registry, preferences); default\n"
    "                $PCBHOST_HOME, else $XDG_CONFIG_HOME/pcbhost, else ~/.config/pcbhost\n"
    "  --module PATH the plug-in module; default libpatternsmith.so beside pcbhost\n"
    "  --headless    no desktop: dialogs print to standard error and take their default\n"
    "                answer, documents are not handed to the desktop\n"
    "  --script FILE runs the command's forms without a desktop, driven step by step\n"
    "                from FILE (below)\n"
    "  --open LIB    opens the library LIB first and gives it the focus (may be\n"
    "                repeated; the last one has the focus)\n"
    "  --help        this text\n"
    "\n"
    "The PCB editor is libpcbeditor.so beside pcbhost, or $PCBHOST_PCBEDITOR.\n"
    "\n"
    "After a batch run one line on standard output tells what it did:\n"
    "Batch: <n> files, <m> footprints written into <k> libraries, <f> fatal errors, <e> errors, <w> warnings, report <path|none>\n"
    "\n"
    "When the command succeeded, pcbhost saves every library it created or changed\n"
    "and prints \"saved: PATH\" for each (a new library it put no footprint into is\n"
    "not written); a batch's own libraries are listed the same way, before its line.\n"
    "\n"
    "Exit status:\n"
    "  0  the command succeeded (a batch run with warnings only included)\n"
    "  1  the command failed: the module's file name and the error message are on\n"
    "     standard error\n"
    "  2  the command line is wrong\n"
    "  3  PCBLibCreate without a desktop display\n"
    "  4  a script step could not run (see Scripts below)\n"
    "  5  a batch run ended with fatal errors or errors (f + e > 0); the report and the\n"
    "     summary line tell which\n"
    "\n"
    "Scripts: one step a line; \"#\" starts a comment; double quotes group blanks. Steps run\n"
    "whenever a form waits for input. TARGET is a control's Name in the active form (frames\n"
    "included; Parent.Name when several carry it) or a button caption without \"&\".\n"
    "click, type, select and menu give the control the focus first, as a click does: the\n"
    "control left runs its exit (an edit that refuses its value keeps the focus: the step\n"
    "fails).\n"
    "  click TARGET [PART]   clicks the control; with PART a tree list's row of that first\n"
    "                        column, or an up-down's up or down button\n"
    "  type TARGET TEXT      clicks it, selects all of its text and types TEXT\n"
    "  key KEY               Tab, Enter, Escape, Left, Right, Up, Down, Home, End, Space,\n"
    "                        Delete, Backspace, F2, letters, digits; Ctrl+, Shift+, Alt+\n"
    "  select TARGET ITEM    chooses an item of a combo box or list, a tree-list row by its\n"
    "                        first column\n"
    "  form CAPTION          the active form must have this caption\n"
    "  file [PATH...]        answers the next open dialog (no PATH: Cancel); several paths\n"
    "                        only for a dialog that takes several; made absolute\n"
    "  menu TARGET ITEM      opens a split button's drop-down menu and picks ITEM\n"
    "  drop TARGET PATH...   drops files on the control, as from the desktop\n"
    "  show TARGET           prints the control's text, check mark, enabled and visible state\n"
    "  png FILE              renders the active form to a PNG file\n"
    "  save                  saves every modified open library now\n"
    "Standard output lists every modal form (\"form: CAPTION\") and message\n"
    "(\"message: CAPTION: TEXT\"). A step that cannot run, or a form waiting for input with\n"
    "no step left, ends the run at once with exit status 4 and \"script line N: reason\" on\n"
    "standard error (a step's text quoted by at most 200 characters and its length).\n";

// A text given on the command line, in a message: at most 200 characters, then its length, as
// every message quotes what it was given; a path by the name on it too long to be a file's.
std::string Quote(const std::string& Text) { return hostapi::QuotedText(Text); }
std::string QuotePath(const std::string& Path) { return hostapi::QuotedPath(Path); }

// Returns 2 so that each caller can end main with `return Usage(...)`, the status for a wrong
// command line, after the problem and the whole usage text.
int Usage(const char* problem) {
  std::fprintf(stderr, "pcbhost: %s\n\n%s", problem, kUsage);
  return 2;
}

// A desktop counts as present when either DISPLAY or WAYLAND_DISPLAY is set to a non-empty value;
// a variable set to an empty string counts as unset.
bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// Whether a parameter text "Name=Value|..." names Name (letter case ignored).
bool HasParameter(const std::string& Parameters, const std::string& Name) {
  // The loop runs while start <= size, so the last item is looked at too, even an empty one after
  // a trailing "|". Empty Parameters still run it once, with an empty key. An item without "="
  // gives eq == npos, and substr then takes the whole item, so a bare "FileName" counts. For "
  // FileName =a|B=1" the first key trims to "FileName".
  size_t start = 0;
  while (start <= Parameters.size()) {
    size_t end = Parameters.find('|', start);
    if (end == std::string::npos) end = Parameters.size();
    const std::string item = Parameters.substr(start, end - start);
    const size_t eq = item.find('=');
    std::string key = item.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    while (!key.empty() && key.front() == ' ') key.erase(0, 1);
    if (pcbhost::SameTextAscii(key, Name)) return true;
    start = end + 1;
  }
  return false;
}

// With no panel window, each message the host collected for its message panel becomes one line on
// standard error.
void PrintPanelMessages(const pcbhost::Host& host) {
  for (const auto& m : host.PanelMessages()) std::fprintf(stderr, "pcbhost: message: %s\n", m.c_str());
}

// The PCB server is started before its library is asked for the render entry points. The result is
// 0 on success and 1 on any failure: a missing entry point, or a negative count from the editor.
int Render(pcbhost::Host& host, const std::string& lib, const std::string& outDir, double pxPerMm) {
  host.StartPcbServer();
  // Room for a line about each refused picture of a large library.
  std::vector<char> buffer(size_t(1) << 20, '\0');
  char* err = buffer.data();
  const size_t errSize = buffer.size();
  int n = 0;
  // A positive pxPerMm (a --scale was given) picks the fixed-scale entry point; 0 picks the one
  // that fits each component to the page. Both are looked up by name in the editor library, and a
  // missing one ends with a message instead of a call through a null pointer.
  if (pxPerMm > 0) {
    using ScaledProc = int (*)(const char*, const char*, double, char*, size_t);
    auto render = reinterpret_cast<ScaledProc>(dlsym(host.EditorLibrary(), "PcbEditor_RenderLibraryAtScale"));
    if (!render) {
      std::fprintf(stderr, "pcbhost: the PCB editor cannot render at a fixed scale (no PcbEditor_RenderLibraryAtScale)\n");
      return 1;
    }
    n = render(lib.c_str(), outDir.c_str(), pxPerMm, err, errSize);
  } else {
    using RenderProc = int (*)(const char*, const char*, char*, size_t);
    auto render = reinterpret_cast<RenderProc>(dlsym(host.EditorLibrary(), "PcbEditor_RenderLibrary"));
    if (!render) {
      std::fprintf(stderr, "pcbhost: the PCB editor cannot render (no PcbEditor_RenderLibrary)\n");
      return 1;
    }
    n = render(lib.c_str(), outDir.c_str(), err, errSize);
  }
  // A negative count is failure, with the reasons in the buffer separated by newlines; an empty
  // buffer gives "rendering failed". For "pad A\npad B" two lines are printed, each after
  // "pcbhost: ".
  if (n < 0) {
    // One line for each thing that went wrong (each refused picture).
    std::string text = err[0] ? err : "rendering failed";
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::fprintf(stderr, "pcbhost: %s\n", text.substr(start, end - start).c_str());
      start = end + 1;
    }
    return 1;
  }
  // For n == 1 the noun stays singular: "Rendered 1 component".
  std::printf("Rendered %d component%s of %s into %s (one .png and one .svg each)\n", n, n == 1 ? "" : "s",
              QuotePath(lib).c_str(), QuotePath(outDir).c_str());
  return 0;
}

}  // namespace

// The command line is parsed first, then any script is read, then the desktop is chosen. After
// that the Host is built, and either render runs or the module is loaded and the command run.
// Changed libraries are saved and the summary printed before the exit status is picked.
int main(int argc, char** argv) {
  pcbhost::InstallStopSignalHandlers();
  // A file-size limit fails the write that passes it (EFBIG), as a full disk does, instead of
  // killing the run with its temporary and lock files left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  pcbhost::HostOptions opts;
  std::string module;
  bool headless = false;
  std::string script;
  std::vector<std::string> opens;
  std::vector<std::string> rest;
  // Options are only read before the command. Once rest holds the command, every later argument
  // goes into rest as it is, even one starting with "-". A lone "-" is a positional argument. For
  // `--headless BatchPCBLibCreate "FileName=x"`, rest is {BatchPCBLibCreate, FileName=x}.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (!rest.empty()) {
      rest.push_back(a);
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--home" || a == "--module") {
      // --home and --module both take the next argument; the conditional expression picks the
      // string that receives it.
      if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
      (a == "--home" ? opts.Home : module) = argv[++i];
    } else if (a.rfind("--home=", 0) == 0) {
      // 7 is the length of "--home=", so "--home=/tmp/h" gives "/tmp/h"; the 9 below is the length
      // of "--module=".
      opts.Home = a.substr(7);
    } else if (a.rfind("--module=", 0) == 0) {
      module = a.substr(9);
    } else if (a == "--script" || a == "--open") {
      if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
      // --open may repeat; the libraries are kept in command-line order.
      if (a == "--script") script = argv[++i];
      else opens.push_back(argv[++i]);
    } else if (a == "--headless") {
      headless = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return Usage(("unknown option " + Quote(a)).c_str());
    } else {
      rest.push_back(a);
    }
  }
  if (rest.empty()) return Usage("no command given");
  std::vector<pcbhost::ScriptStep> steps;
  if (!script.empty()) {
    // A script is a regular file of bounded size: a device, a pipe or an endless input is
    // refused before it is read, not read until memory runs out.
    std::string text, error;
    // The script is read and parsed before any Host exists. A failure here exits with 4, the same
    // status as a step that cannot run, and the parser's message is printed unchanged.
    if (!pcbhost::ReadScriptFile(script, text, error)) {
      std::fprintf(stderr, "pcbhost: %s\n", error.c_str());
      return 4;
    }
    if (!pcbhost::ParseScript(text, steps, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 4;
    }
    // A script forces headless and marks the options as scripted, so under --script no desktop is
    // used even when a display is present.
    headless = true;
    opts.Scripted = true;
  }
  // render shows no window.
  opts.Interactive = !headless && HasDisplay() && rest[0] != "render";
  // Forms of the module show as desktop windows when a desktop answers; else they stay headless.
  // A command that opens its window at once gets the desktop now; any other loads it (SDL and
  // the desktop's libraries) only if it shows a window at all.
  if (opts.Interactive) {
    // A window opens at once for PCBLibCreate, or for BatchPCBLibCreate without a FileName
    // parameter; a missing parameter argument is checked as an empty text. If the desktop backend
    // cannot be created, the run falls back to non-interactive, which later ends these commands
    // with exit 3 unless a script drives them.
    const bool opensWindow = pcbhost::SameTextAscii(rest[0], "PCBLibCreate") ||
                             (pcbhost::SameTextAscii(rest[0], "BatchPCBLibCreate") &&
                              !HasParameter(rest.size() > 1 ? rest[1] : std::string(), "FileName"));
    if (!opensWindow)
      vcl::Application().SetBackend(vcl::CreateDesktopBackendOnFirstShow());
    else if (auto backend = vcl::CreateDesktopBackend())
      vcl::Application().SetBackend(std::move(backend));
    else
      opts.Interactive = false;
  }

  // Any std::exception thrown while the host is built, the module is loaded or the command runs
  // becomes one line on standard error and exit status 1.
  try {
    pcbhost::Host host(opts);
    const std::string& command = rest[0];
    // "render" is matched exactly, with its letter case, while module commands are compared
    // ignoring case.
    if (command == "render") {
      double pxPerMm = 0;
      std::vector<std::string> files;
      for (size_t i = 1; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        std::string value;
        // --scale may appear anywhere after render; every other argument counts as a file. If
        // --scale is given twice, the last value is used.
        if (a == "--scale") {
          if (i + 1 >= rest.size()) return Usage("missing value after --scale");
          value = rest[++i];
        } else if (a.rfind("--scale=", 0) == 0) {
          value = a.substr(8);
        } else {
          files.push_back(a);
          continue;
        }
        // strtod must consume the whole value, and the result must be above 0 and at most
        // kMostPixelsPerMm. Written as !(pxPerMm > 0), the test also refuses NaN. "2.5mm" stops at
        // "mm" and is refused, "0" is refused, and "1e6" is accepted.
        char* end = nullptr;
        pxPerMm = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !(pxPerMm > 0) || pxPerMm > kMostPixelsPerMm)
          return Usage(("--scale takes a number of pixels a millimetre above 0 and at most 1000000, not " +
                        Quote(value)).c_str());
      }
      // Exactly one library and one output folder; a third positional argument is refused as well.
      if (files.size() != 2) return Usage("render takes a library file and an output folder");
      return Render(host, files[0], files[1], pxPerMm);
    }
    // Only the command and at most one parameter text may remain. `A=1 B=2` as two arguments is
    // refused rather than joined.
    if (rest.size() > 2) return Usage("give the parameters as one argument (quote it)");
    std::unique_ptr<pcbhost::ScriptRunner> runner;
    if (!script.empty()) {
      // The runner checks its steps against this host before Install hooks it in, so a bad script
      // exits with 4 before any library is opened.
      runner = std::make_unique<pcbhost::ScriptRunner>(host, steps);
      std::string error;
      if (!runner->Check(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
      }
      runner->Install();
    }
    // Each library is opened and shown in command-line order before the command runs. The thread's
    // error information is cleared first, so the reason read after a failure belongs to this
    // library. A success that hands back no document counts as a failure.
    for (const std::string& lib : opens) {
      IPtr<IServerDocument> doc;
      pcbhost::ClearThreadErrorInfo();
      if (Failed(host.Client()->OpenDocument("PCBLIB", lib, doc.put())) || !doc ||
          Failed(host.Client()->ShowDocument(doc.get()))) {
        std::string source, why;
        pcbhost::GetThreadErrorInfo(&source, &why);
        std::fprintf(stderr, "pcbhost: cannot open %s: %s\n", QuotePath(lib).c_str(),
                     why.empty() ? "the PCB editor gave no reason" : why.c_str());
        return 1;
      }
    }
    // The exit-3 checks come after the libraries are opened and before the module is loaded. A
    // script runner stands in for a desktop, so under --script these commands go on.
    if (pcbhost::SameTextAscii(command, "PCBLibCreate") && !opts.Interactive && !runner) {
      std::fprintf(stderr,
                   "pcbhost: PCBLibCreate opens the wizard in a desktop window, and there is no display "
                   "(%s)\n",
                   headless ? "--headless was given" : "DISPLAY and WAYLAND_DISPLAY are not set");
      return 3;
    }
    if (pcbhost::SameTextAscii(command, "BatchPCBLibCreate") && !opts.Interactive && !runner &&
        !HasParameter(rest.size() > 1 ? rest[1] : std::string(), "FileName")) {
      std::fprintf(stderr,
                   "pcbhost: BatchPCBLibCreate without FileName opens the batch dialog in a desktop window, and "
                   "there is no display (%s)\n",
                   headless ? "--headless was given" : "DISPLAY and WAYLAND_DISPLAY are not set");
      return 3;
    }
    // Without --module, the module is taken from the folder of the pcbhost executable.
    if (module.empty()) module = pcbhost::Host::ExecutableFolder() + "libpatternsmith.so";
    host.LoadModule(module);
    // A command given without parameters receives an empty parameter text.
    pcbhost::CommandResult r = host.RunCommand(command, rest.size() > 1 ? rest[1] : std::string());
    PrintPanelMessages(host);
    // There is no host window to save from later: every library the command created or
    // changed is saved when it returns (a Cancel changed none), on every road. After a batch
    // such a save is part of the run: its failure is a fatal error of the run, told in the
    // summary line.
    bool saveFailed = false;
    // Libraries are saved only when the command succeeded; after a failure nothing is written, and
    // the summary and exit status come from the command alone.
    if (r.Ok()) {
      std::vector<std::string> saved;
      std::vector<std::pair<std::string, std::string>> failed;
      // A batch writes and closes its libraries itself: they are listed first.
      if (r.Batch) saved = r.Batch->SavedLibraries;
      host.SaveChangedLibraries(saved, failed);
      for (const auto& path : saved) std::printf("saved: %s\n", path.c_str());
      // Standard output is flushed before the save failures go to standard error, so the two keep
      // their order when both reach one file or terminal.
      std::fflush(stdout);
      for (const auto& [path, why] : failed)
        std::fprintf(stderr, "pcbhost: cannot save %s: %s\n", path.c_str(), why.c_str());
      saveFailed = !failed.empty();
      // Each failed save adds one fatal error to the batch. With 0 errors and one failed save,
      // FatalErrors becomes 1, and the run exits with 5 instead of 1.
      if (r.Batch) r.Batch->FatalErrors += static_cast<int>(failed.size());
    }
    if (r.Batch) {
      // The summary line is printed whenever the command reported a batch, even after a failure.
      std::printf("%s\n", pcbhost::BatchSummaryLine(*r.Batch).c_str());
      std::fflush(stdout);
    }
    if (!r.Ok())
      std::fprintf(stderr, "%s: %s\n", r.Source.empty() ? "pcbhost" : r.Source.c_str(), r.Description.c_str());
    // Steps left after the command run whatever its result.
    if (runner) runner->RunRemaining();
    // The exit status is picked in a fixed order: a failed command (1) comes before errors in a
    // batch's input (5), which come before a failed save (1). For a batch, a failed save has
    // already been counted as a fatal error above.
    if (!r.Ok()) return 1;
    // Errors in the input are a failed run even though the command itself went through.
    if (r.Batch && r.Batch->FatalErrors + r.Batch->Errors > 0) return 5;
    // Only a non-batch command reaches this with a failed save, because a batch's failed save
    // already led to 5.
    if (saveFailed) return 1;
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pcbhost: %s\n", e.what());
    return 1;
  }
}
