#include "BatchFiles.h"

#include "MessageManager.h"
#include "RT_FileOwnership.h"
#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace batchfiles {

std::string NativePath(std::string Path) {
  for (char& c : Path)
    if (c == '\\') c = '/';
  return Path;
}

std::string ExtractFilePath(const std::string& Path) {
  size_t p = Path.find_last_of('/');
  return p == std::string::npos ? std::string() : Path.substr(0, p + 1);
}

std::string ExtractFileName(const std::string& Path) {
  size_t p = Path.find_last_of('/');
  return p == std::string::npos ? Path : Path.substr(p + 1);
}

std::string ExtractFileExt(const std::string& Path) {
  size_t Slash = Path.find_last_of('/');
  size_t Dot = Path.find_last_of('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return {};
  return Path.substr(Dot);
}

std::string ChangeFileExt(const std::string& Path, const std::string& Ext) {
  size_t Slash = Path.find_last_of('/');
  size_t Dot = Path.find_last_of('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return Path + Ext;
  return Path.substr(0, Dot) + Ext;
}

std::string UnsafeNameReason(const std::string& Name) {
  const std::string Leaves = "it would leave the output folder";
  std::string N = NativePath(Name);
  if (!N.empty() && N[0] == '/') return Leaves;
  // A drive letter is absolute where such names come from.
  if (N.size() >= 2 && N[1] == ':') return Leaves;
  size_t Start = 0;
  while (Start <= N.size()) {
    size_t End = N.find('/', Start);
    if (End == std::string::npos) End = N.size();
    if (N.compare(Start, End - Start, "..") == 0 && End - Start == 2) return Leaves;
    Start = End + 1;
  }
  // A control character would make a file name no one can type or read back.
  for (char c : Name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      static const char Hex[] = "0123456789ABCDEF";
      return std::string("it holds the control character \\x") + Hex[u >> 4] + Hex[u & 15];
    }
  }
  return {};
}

bool IsPathUnder(const std::string& Path, const std::string& Folder) {
  std::error_code Ec;
  fs::path P = fs::absolute(fs::path(Path), Ec).lexically_normal();
  if (Ec) return false;
  fs::path F = fs::absolute(fs::path(Folder), Ec).lexically_normal();
  if (Ec) return false;
  fs::path Rel = P.lexically_relative(F);
  if (Rel.empty() || Rel == ".") return false;
  for (const auto& Part : Rel)
    if (Part == "..") return false;
  return true;
}

namespace {

std::string Bytes(size_t N) { return std::to_string(N); }

}  // namespace

std::string TooLongReason(const std::string& Whose, const std::string& Path) {
  // The length and the limit first: the path itself can't be quoted whole.
  if (Path.size() >= PATH_MAX)
    return Whose + " is " + Bytes(Path.size()) + " bytes long, more than the " + Bytes(PATH_MAX - 1) +
           " a path may have: " + Quoted(Path);
  for (const fs::path& Part : fs::path(Path))
    if (Part.native().size() > NAME_MAX)
      return "a name on " + Whose + " is " + Bytes(Part.native().size()) + " bytes long, more than the " +
             Bytes(NAME_MAX) + " a name may have: " + Quoted(Part.native()) + ", in " + Quoted(Path);
  return {};
}

namespace {

// Why the system could not look a path up, in words: a path or a name longer than it takes is
// said with its length and the limit. Whose: "its path" or "the output folder's path".
std::string LookupFault(const std::string& Whose, const fs::path& P, const std::error_code& Ec) {
  if (Ec == std::errc::filename_too_long) {
    if (std::string Why = TooLongReason(Whose, P.native()); !Why.empty()) return Why;
    return "with its links followed, " + Whose + " is longer than the " + Bytes(PATH_MAX - 1) +
           " bytes a path may have";
  }
  if (Ec == std::errc::too_many_symbolic_link_levels)
    return Whose + " can't be followed: its links lead in a loop or through too many others";
  return Whose + " can't be looked up: " + Ec.message();
}

}  // namespace

std::string OutsideReason(const std::string& Path, const std::string& Folder) {
  std::error_code Ec;
  // Relative paths are taken from the current folder, which may be gone.
  const fs::path Here = fs::current_path(Ec);
  if (Ec && (fs::path(Path).is_relative() || fs::path(Folder).is_relative()))
    return "the current folder, which its path starts from, can't be found: " + Ec.message();
  const fs::path Written = Here / fs::path(Path);
  const fs::path Output = Here / fs::path(Folder);
  if (!IsPathUnder(Written.string(), Output.string())) return "it lies outside the output folder";
  // A link at the end that points nowhere yet would be followed by the write: its target counts.
  fs::path P = Written;
  for (int Depth = 0;; ++Depth) {
    const fs::file_status St = fs::symlink_status(P, Ec);
    if (Ec && Ec != std::errc::no_such_file_or_directory && Ec != std::errc::not_a_directory)
      return LookupFault("its path", P, Ec);
    if (!fs::is_symlink(St)) break;
    if (Depth == 40) return "it is a link in a loop or a chain of more than 40 links";
    fs::path Target = fs::read_symlink(P, Ec);
    if (Ec) return LookupFault("its path", P, Ec);
    P = Target.is_absolute() ? Target : P.parent_path() / Target;
  }
  const fs::path Real = fs::weakly_canonical(P, Ec);
  if (Ec) return LookupFault("its path", P, Ec);
  const fs::path RealOutput = fs::weakly_canonical(Output, Ec);
  if (Ec) return LookupFault("the output folder's path", Output, Ec);
  if (IsPathUnder(Real.string(), RealOutput.string())) return {};
  if (fs::is_symlink(fs::symlink_status(Written, Ec)))
    return "it is a link to " + QuotedPath(fs::read_symlink(Written, Ec).string()) + ", outside the output folder";
  return "a folder on its way is a link that leads outside the output folder";
}

bool PathExistsAsWritten(const std::string& Path) {
  struct stat St {};
  return lstat(Path.c_str(), &St) == 0;
}

bool BatchFileExists(const std::string& Path) {
  struct stat St {};
  return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool BatchForceDirectories(const std::string& Folder, std::string* Why) {
  if (Folder.empty()) return true;
  // The system would only say "File name too long": the length and the limit say which.
  if (std::string Long = TooLongReason("its path", Folder); !Long.empty()) {
    if (Why) *Why = Long;
    return false;
  }
  return hostapi::MakeFolder(Folder, Why);
}

void WriteBatchFile(const std::string& Target, const std::string& Text) {
  std::string Why;
  if (!hostapi::CheckWriteTarget(Target, &Why)) throw std::runtime_error(Why);
  std::string Dir = ExtractFilePath(Target);
  std::string Template = (Dir.empty() ? std::string("./") : Dir) + ".ps-tmp-XXXXXX";
  int Fd = mkstemp(Template.data());
  if (Fd < 0) throw std::runtime_error("Can't create a file in " + QuotedPath(Dir) + ": " + std::strerror(errno));
  hostapi::LiveTempFile Live(Template);  // taken away by a signal that stops the process
  size_t Done = 0;
  while (Done < Text.size()) {
    ssize_t n = write(Fd, Text.data() + Done, Text.size() - Done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      close(Fd);
      unlink(Template.c_str());
      throw std::runtime_error("Can't write " + QuotedPath(Target) + ": " + std::strerror(e));
    }
    Done += static_cast<size_t>(n);
  }
  if (fchmod(Fd, 0644) != 0 || fsync(Fd) != 0 || close(Fd) != 0) {
    int e = errno;
    unlink(Template.c_str());
    throw std::runtime_error("Can't write " + QuotedPath(Target) + ": " + std::strerror(e));
  }
  // Another user's lock on the target, or something other than a file put there meanwhile,
  // keeps the target as it was.
  if (!SafeReplaceFile(Template, Target, &Why)) {
    unlink(Template.c_str());
    throw std::runtime_error(Why);
  }
}

std::string WriteNewBatchFile(const std::string& Target, const std::string& Text) {
  const std::string Ext = ExtractFileExt(Target);
  const std::string Stem = Target.substr(0, Target.size() - Ext.size());
  for (int n = 1; n <= 10000; ++n) {
    const std::string Name = n == 1 ? Target : Stem + " (" + std::to_string(n) + ")" + Ext;
    // An empty file holds the name while the text is written; SafeReplaceFile then moves the
    // text over it.
    int Fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (Fd < 0) {
      if (errno == EEXIST) continue;
      throw std::runtime_error("Can't write " + QuotedPath(Name) + ": " + std::strerror(errno));
    }
    close(Fd);
    // The empty file is ours until the text is in it.
    hostapi::LiveTempFile Live(Name);
    try {
      WriteBatchFile(Name, Text);
    } catch (...) {
      unlink(Name.c_str());
      throw;
    }
    return Name;
  }
  throw std::runtime_error("Can't write " + QuotedPath(Target) + ": every name up to " +
                           QuotedPath(Stem + " (10000)" + Ext) + " is taken");
}

}  // namespace batchfiles
