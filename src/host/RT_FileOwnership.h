// Lock files beside open documents, and replacing a file safely.
#pragma once
#include <string>

struct TFileOwnershipDetails {
  std::string ComputerName;
  std::string UserName;
  std::string ProcessID;
};

// The lock file of a document: "~$" + its file name + "_loc", in its folder.
std::string GetLockFileName(const std::string& FileName);
// True when the lock file of FileName exists and names a computer, a user and a process.
bool ReadLockFile(const std::string& FileName, TFileOwnershipDetails& Details);
// True when another computer, user or process holds FileName.
bool IsFileLockedByOther(const std::string& FileName, std::string& ComputerName, std::string& UserName);
// True unless the lock names a process of this computer that has ended: a process of
// another computer can't be asked, and its lock stands.
bool IsLockHolderAlive(const TFileOwnershipDetails& Details);
// Mode 1: a message in the workspace's message panel; mode 2: a warning dialog.
void NotifyLockedFile(const std::string& FileName, const std::string& ComputerName, const std::string& UserName,
                      int Mode);
// Moves TempFileName over TargetFileName unless somebody else holds the target. The temporary
// file is first brought into the target's folder (mkstemp) when it lies elsewhere, and the
// rename replaces the target in one step: on failure the old target stays, the temporary file
// is removed and the result is False.
// Something other than a regular file at the target (a device, a named pipe, a folder) is
// never replaced either, nor a file the user may not write (a read-only one, another user's).
// The host's open document of the target is told before and after the replace. Why, when
// given, tells what kept the target as it was.
bool SafeReplaceFile(const std::string& TempFileName, const std::string& TargetFileName);
bool SafeReplaceFile(const std::string& TempFileName, const std::string& TargetFileName, std::string* Why);
