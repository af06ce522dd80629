// The editor's exported functions (C linkage), looked up by name by the host and the module.
#include <cstring>
#include <new>

#include "PcbInternal.h"

#define PCB_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pcbeditor;

PCB_EXPORT HRESULT PcbServerFactory(IClient* Client, IServerModule** Server) {
  return Guard([&] {
    if (!Server) return E_POINTER;
    *Server = CreateServerModule(Client);
    return S_OK;
  });
}

PCB_EXPORT HRESULT PcbApi_CreatePainter(IInterface** Painter) {
  return Guard([&] {
    if (!Painter) return E_POINTER;
    *Painter = CreatePainter();
    return S_OK;
  });
}

// The painter keeps its own copy of the object: the caller may destroy it right afterwards.
PCB_EXPORT HRESULT PcbApi_Export_ToPainter_ByHandle(IInterface* Painter, HandleValue Handle) {
  return Guard([&] {
    std::optional<ComponentData> copy = SnapshotByHandle(Handle);
    if (!copy) throw PcbError("No PCB object has the handle " + std::to_string(Handle));
    if (!PainterShow(Painter, std::move(*copy))) throw PcbError("The painter was not made by the PCB editor");
    return S_OK;
  });
}

// From now on the library keeps only the component being built in memory: each finished one is
// written out and can no longer be fetched. Saving writes them all, in order.
PCB_EXPORT HRESULT PcbEditor_StreamLibraryComponents(IInterface* Library) { return StreamLibraryComponents(Library); }

// Why footprints the library wrote out ahead of saving never reached the file (a full disk):
// its length, 0 while none were lost; as much of it as fits goes into Buffer.
PCB_EXPORT size_t PcbEditor_GetLibraryWriteFailure(IInterface* Library, char* Buffer, size_t BufferLength) {
  std::string msg;
  try {
    msg = LibraryWriteFailure(Library);
  } catch (...) {
    msg = "the editor could not tell";
  }
  if (Buffer && BufferLength > 0) {
    size_t n = std::min(msg.size(), BufferLength - 1);
    std::memcpy(Buffer, msg.data(), n);
    Buffer[n] = '\0';
  }
  return msg.size();
}

// Whether the file is a whole library document the editor reads (parsed, nothing kept): 0 when
// it is, -1 otherwise with the reason in Error.
PCB_EXPORT int PcbEditor_CheckLibraryFile(const char* Path, char* Error, size_t ErrorLength) {
  std::string msg;
  try {
    if (!Path) throw PcbError("A library file is needed");
    (void)LoadLibraryFile(Path);
    return 0;
  } catch (const std::bad_alloc&) {
    msg = "there is not enough memory to read it";
  } catch (const std::exception& e) {
    msg = e.what();
  }
  if (Error && ErrorLength > 0) {
    size_t n = std::min(msg.size(), ErrorLength - 1);
    std::memcpy(Error, msg.data(), n);
    Error[n] = '\0';
  }
  return -1;
}

PCB_EXPORT size_t PcbEditor_GetLastError(char* Buffer, size_t BufferLength) {
  std::string msg = GetLastErrorText();
  if (Buffer && BufferLength > 0) {
    size_t n = std::min(msg.size(), BufferLength - 1);
    std::memcpy(Buffer, msg.data(), n);
    Buffer[n] = '\0';
  }
  return msg.size();
}

namespace {
int RenderWithScale(const char* Library, const char* OutDir, double PxPerMm, char* Error, size_t ErrorLength) {
  auto report = [&](const std::string& msg) {
    SetLastError(msg);
    if (Error && ErrorLength > 0) {
      size_t n = std::min(msg.size(), ErrorLength - 1);
      std::memcpy(Error, msg.data(), n);
      Error[n] = '\0';
    }
    return -1;
  };
  if (Error && ErrorLength > 0) Error[0] = '\0';
  if (!Library || !OutDir) return report("A library file and an output folder are needed");
  try {
    return RenderLibraryFile(Library, OutDir, PxPerMm);
  } catch (const std::exception& e) {
    return report(e.what());
  } catch (...) {
    return report("Unexpected failure while drawing the library");
  }
}
}  // namespace

PCB_EXPORT int PcbEditor_RenderLibrary(const char* Library, const char* OutDir, char* Error, size_t ErrorLength) {
  return RenderWithScale(Library, OutDir, 0, Error, ErrorLength);
}

// PxPerMm 0 fits each component into its page; a positive value draws every one at that scale.
PCB_EXPORT int PcbEditor_RenderLibraryAtScale(const char* Library, const char* OutDir, double PxPerMm, char* Error,
                                              size_t ErrorLength) {
  return RenderWithScale(Library, OutDir, PxPerMm, Error, ErrorLength);
}
