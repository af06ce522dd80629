// The host's workspace manager, reached through its export "GetWorkspace".
#pragma once
#include <string>

#include "hostapi/Client.h"

// S_OK with an empty Workspace while the workspace manager is not there; a failing status
// from the workspace manager is returned for the caller to raise.
HRESULT GetWorkspace(IPtr<IWorkspace>& Workspace);
// The open document the workspace registers under Name; empty when none.
IPtr<IServerDocument> GetWorkspaceDocument(const std::string& Name);
