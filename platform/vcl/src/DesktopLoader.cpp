// The desktop backend lives in a plug-in (libvcl_sdl.so, beside this library): SDL and the
// display, audio and input libraries under it are loaded only by a process that asks for a
// desktop, never by a headless one.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vcl/SdlBackend.h"

namespace vcl {

namespace {

const char* const PluginFile = "libvcl_sdl.so";

// The folder this library was loaded from, with its final "/".
std::string OwnFolder() {
  Dl_info Info{};
  if (!dladdr(reinterpret_cast<void*>(&DesktopAvailable), &Info) || !Info.dli_fname) return {};
  std::string Path = Info.dli_fname;
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

const TDesktopPlugin*& LoadedPlugin() {
  static const TDesktopPlugin* Plugin = nullptr;
  return Plugin;
}

// Loaded once; nullptr when the plug-in is missing (a build without SDL2) or unusable.
const TDesktopPlugin* Plugin() {
  static const TDesktopPlugin* Loaded = [] () -> const TDesktopPlugin* {
    const std::string Path = OwnFolder() + PluginFile;
    void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
      std::fprintf(stderr, "vcl: no desktop backend: %s\n", dlerror());
      return nullptr;
    }
    using TEntry = const TDesktopPlugin* (*)();
    auto Entry = reinterpret_cast<TEntry>(dlsym(Handle, "vclDesktopPlugin"));
    const TDesktopPlugin* P = Entry ? Entry() : nullptr;
    if (!P) std::fprintf(stderr, "vcl: %s is not a desktop backend\n", Path.c_str());
    LoadedPlugin() = P;
    return P;
  }();
  return Loaded;
}

// Headless until a form is shown; from then on the desktop backend (or still headless when no
// desktop answers). Forms shown before the switch get their windows from the desktop backend too.
class TDesktopOnFirstShow : public TBackend {
 public:
  const char* Name() const override { return Active().Name(); }
  uint64_t Now() const override { return Active().Now(); }
  bool WaitForInput() override { return Active().WaitForInput(); }
  void FormShown(TCustomForm* Form) override {
    if (!FTried) {
      FTried = true;
      FDesktop = CreateDesktopBackend();
      if (FDesktop) FDesktop->SetClipboardText(FHeadless.GetClipboardText());
    }
    Active().FormShown(Form);
  }
  void FormHidden(TCustomForm* Form) override { Active().FormHidden(Form); }
  void Invalidated(TControl* Control) override { Active().Invalidated(Control); }
  std::string GetClipboardText() override { return Active().GetClipboardText(); }
  void SetClipboardText(const std::string& Text) override { Active().SetClipboardText(Text); }
  bool HasClipboardText() override { return Active().HasClipboardText(); }

 private:
  TBackend& Active() const { return FDesktop ? *FDesktop : const_cast<THeadlessBackend&>(FHeadless); }
  THeadlessBackend FHeadless;
  std::unique_ptr<TBackend> FDesktop;
  bool FTried = false;
};

}  // namespace

std::unique_ptr<TBackend> CreateDesktopBackendOnFirstShow() { return std::make_unique<TDesktopOnFirstShow>(); }

bool DesktopAvailable() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

std::unique_ptr<TBackend> CreateDesktopBackend() {
  if (!DesktopAvailable()) return nullptr;
  const TDesktopPlugin* P = Plugin();
  return P ? P->OpenBackend() : nullptr;
}

// The three below only act once a desktop backend was opened, which loaded the plug-in.
void DesktopPresent() {
  if (const TDesktopPlugin* P = LoadedPlugin()) P->Present();
}

bool DesktopWindowToPNG(TCustomForm& Form, const std::string& FileName) {
  const TDesktopPlugin* P = LoadedPlugin();
  return P && P->WindowToPNG(Form, FileName);
}

int DesktopPumpEvents() {
  const TDesktopPlugin* P = LoadedPlugin();
  return P ? P->PumpEvents() : 0;
}

bool DesktopPluginLoaded() { return LoadedPlugin() != nullptr; }

}  // namespace vcl
