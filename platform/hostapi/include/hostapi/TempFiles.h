// Temporary files that a stopping process takes away. The host keeps a small table of the
// temporary files alive in its process and unlinks them from its signal handler; a writer in
// any module of the process enters its file there through the host's exports while the file
// exists. Without a host (a tool, a test without one) nothing is entered.
#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <string>

// "PcbHost_TempFileBegin": enters Path; the slot, or -1 when the table is full or the path too long.
typedef int32_t (*PcbHost_TempFileBegin_Proc)(const char* Path);
// "PcbHost_TempFileEnd": the file of the slot is gone or has become the target.
typedef void (*PcbHost_TempFileEnd_Proc)(int32_t Slot);

namespace hostapi {

// A temporary file entered in the host's table for as long as this object holds it.
class LiveTempFile {
 public:
  LiveTempFile() = default;
  explicit LiveTempFile(const std::string& Path) { Begin(Path); }
  ~LiveTempFile() { End(); }
  LiveTempFile(const LiveTempFile&) = delete;
  LiveTempFile& operator=(const LiveTempFile&) = delete;

  void Begin(const std::string& Path) {
    End();
    if (auto begin = Procs().Begin) slot_ = begin(Path.c_str());
  }
  // Once the file was renamed into place or removed.
  void End() {
    if (slot_ >= 0)
      if (auto end = Procs().End) end(slot_);
    slot_ = -1;
  }

 private:
  struct Table {
    PcbHost_TempFileBegin_Proc Begin = nullptr;
    PcbHost_TempFileEnd_Proc End = nullptr;
  };
  static const Table& Procs() {
    static const Table t = [] {
      Table r;
      r.Begin = reinterpret_cast<PcbHost_TempFileBegin_Proc>(dlsym(RTLD_DEFAULT, "PcbHost_TempFileBegin"));
      r.End = reinterpret_cast<PcbHost_TempFileEnd_Proc>(dlsym(RTLD_DEFAULT, "PcbHost_TempFileEnd"));
      if (!r.Begin || !r.End) r = {};
      return r;
    }();
    return t;
  }
  int32_t slot_ = -1;
};

}  // namespace hostapi
