/*
 * Finds the host's workspace manager through an export of the host module, asks it for the path
 * registered under a name, then asks the host client for the open document at that path. A missing
 * workspace manager, an empty path or a missing client each yields an empty document rather than
 * an error.
 */
#include "RT_Workspace.h"

#include <dlfcn.h>

#include "ClientProcs.h"
#include "RT_ClientServerInterface.h"

namespace {
// Once found, the entry stays; while missing it is looked for again on every call.
GetWorkspace_Proc g_GetWorkspace = nullptr;
}  // namespace

HRESULT GetWorkspace(IPtr<IWorkspace>& Workspace) {
  Workspace = nullptr;
  try {
    if (!g_GetWorkspace) {
      void* m = GetHostModuleHandle();
      // A host module without the export leaves the entry null, so GetWorkspace reports S_OK with
      // no workspace.
      if (m) g_GetWorkspace = reinterpret_cast<GetWorkspace_Proc>(dlsym(m, "GetWorkspace"));
    }
    if (!g_GetWorkspace) return S_OK;
    IWorkspace* raw = nullptr;
    HRESULT hr = g_GetWorkspace(&raw);
    if (raw) Workspace = IPtr<IWorkspace>::Attach(raw);
    if (Failed(hr)) {
      Workspace = nullptr;
      return hr;
    }
    return S_OK;
  } catch (...) {
    Workspace = nullptr;
    return E_UNEXPECTED;
  }
}

IPtr<IServerDocument> GetWorkspaceDocument(const std::string& Name) {
  IPtr<IWorkspace> W;
  OleCheck(GetWorkspace(W), "Cannot reach the workspace");
  if (!W) return {};
  std::string Path;
  OleCheck(W->GetPathByName(Name, &Path), "Cannot ask the workspace");
  if (Path.empty()) return {};
  IPtr<IClient> C = GetClient();
  if (!C) return {};
  IPtr<IServerDocument> Doc;
  OleCheck(C->GetDocumentByPath(Path, Doc.put()), "Cannot look up the document");
  return Doc;
}
