// Paths and file writing of the batch: native paths, containment in the output folder,
// atomic replacement of written files.
#pragma once
#include "rt_StrUtils.h"
#include <string>

namespace batchfiles {

// "\" becomes "/".
std::string NativePath(std::string Path);
// The folder part, up to and including the last "/" (empty when there is none).
std::string ExtractFilePath(const std::string& Path);
// The part after the last "/".
std::string ExtractFileName(const std::string& Path);
// The extension with its dot, from the last "." of the file name part (empty when none).
std::string ExtractFileExt(const std::string& Path);
// Path with the extension of its file name part replaced by Ext (Ext carries its dot).
std::string ChangeFileExt(const std::string& Path, const std::string& Ext);
// Why a name taken from a package list is not usable as a relative path below the output
// folder (absolute, a ".." segment, a control character or NUL); empty when it is.
std::string UnsafeNameReason(const std::string& Name);
// Path lies strictly inside Folder (both made absolute and lexically normal; no ".." left).
bool IsPathUnder(const std::string& Path, const std::string& Folder);
// Why Path, with every symbolic link of it and of Folder followed, does not lie strictly inside
// Folder, in words; empty when it does. A link inside Folder that points out of it does not
// count as inside; parts that do not exist yet are taken as written; a path the system can't
// look up is said with the system's reason (a path or a name too long with its length).
std::string OutsideReason(const std::string& Path, const std::string& Folder);
// Why the system would refuse Path for its length, in words, the length and the limit before
// what is quoted: a path of PATH_MAX bytes or more ("Whose is N bytes long, more than the 4095 a
// path may have: "..." (N characters)") or a name in it longer than NAME_MAX (its length, the
// limit, the name and the path); empty when neither.
std::string TooLongReason(const std::string& Whose, const std::string& Path);
// Something (of any kind, a dangling link included) exists at Path exactly as written.
bool PathExistsAsWritten(const std::string& Path);
bool BatchFileExists(const std::string& Path);
// Creates the folder and its parents; False when it can't, with Why: what stands in the way,
// a path or name too long (TooLongReason) or the system's reason.
bool BatchForceDirectories(const std::string& Folder, std::string* Why = nullptr);
// Writes Text to a temporary file in the target's folder, then moves it over Target with
// SafeReplaceFile (another user's lock, or a target that is not a regular file, refuses it).
// On failure the old target is kept and the reason is raised as std::runtime_error.
void WriteBatchFile(const std::string& Target, const std::string& Text);
// As WriteBatchFile, but never over an existing file: when Target exists, the first free name
// "<stem> (2)<ext>", "<stem> (3)<ext>", ... is taken (reserved atomically, so two runs at the
// same moment get two names). The name written.
std::string WriteNewBatchFile(const std::string& Target, const std::string& Text);

}  // namespace batchfiles
