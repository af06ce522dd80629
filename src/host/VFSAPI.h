// The host's virtual file system, bound by name from the host executable.
#pragma once
#include <string>

void BindVFSAPI();
void UnbindVFSAPI();
// The real path through which FileName is read and written; FileName itself without the export.
std::string VFSAssign(const std::string& FileName);
// The host's answer; False without the export, even for a file that exists on disk.
bool VFSFileExists(const std::string& FileName);
// FileName with its extension replaced by Ext (Ext carries its dot); computed here.
std::string VFSChangeFileExt(const std::string& FileName, const std::string& Ext);
