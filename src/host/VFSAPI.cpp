/*
 * Resolves the host executable's virtual file system exports by name into one process-wide table.
 * A static object fills the table at load and UnbindVFSAPI empties it. Each wrapper falls back to
 * plain behaviour when its export is missing.
 */
#include "VFSAPI.h"

#include <dlfcn.h>

#include "ClientProcs.h"
#include "hostapi/Client.h"

namespace {
struct TVFSAPITable {
  VFSAPI_VFSAssign_Proc Assign = nullptr;
  VFSAPI_VFS_FileExists_Proc FileExists = nullptr;
};
TVFSAPITable& Table() {
  static TVFSAPITable t;
  return t;
}
struct TVFSStartup {
  TVFSStartup() { BindVFSAPI(); }
} VFSStartup;
}  // namespace

void BindVFSAPI() {
  void* m = GetHostModuleHandle();
  if (!m) return;
  Table().Assign = reinterpret_cast<VFSAPI_VFSAssign_Proc>(dlsym(m, "VFSAPI_VFSAssign"));
  Table().FileExists = reinterpret_cast<VFSAPI_VFS_FileExists_Proc>(dlsym(m, "VFSAPI_VFS_FileExists"));
}

void UnbindVFSAPI() { Table() = {}; }

std::string VFSAssign(const std::string& FileName) {
  if (!Table().Assign) return FileName;
  std::string Real;
  Table().Assign(FileName.c_str(), &Real);
  return Real.empty() ? FileName : Real;
}

bool VFSFileExists(const std::string& FileName) {
  return Table().FileExists && Table().FileExists(FileName.c_str()) != 0;
}

std::string VFSChangeFileExt(const std::string& FileName, const std::string& Ext) {
  size_t sep = FileName.find_last_of("/\\:");
  size_t dot = FileName.rfind('.');
  // A dot before the last "/", "\" or ":" belongs to a folder, so "a.b/c" with ".txt" gives
  // "a.b/c.txt", while "a/c.md" gives "a/c.txt".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return FileName + Ext;
  return FileName.substr(0, dot) + Ext;
}
