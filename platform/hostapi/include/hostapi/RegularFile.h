// Opening outside files for reading without hanging. A FIFO, device or socket found where a
// file is expected would block a plain open() or read() for ever; it is refused instead.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "hostapi/Quoting.h"

namespace hostapi {

// What went wrong when a path is not a file that can be read.
enum class FileOpenResult { Ok, Missing, NotRegular, Failed };

// A descriptor open for reading on the regular file at Path, or -1. The open does not block
// (a FIFO would wait for a writer) and the type is checked on the open descriptor, so a file
// swapped in between cannot slip past. Error: the file, what failed and the system's text.
inline int OpenRegularFile(const std::string& Path, std::string* Error, FileOpenResult* Result = nullptr) {
  auto fail = [&](FileOpenResult r, const std::string& text) {
    if (Error) *Error = text;
    if (Result) *Result = r;
    return -1;
  };
  int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int e = errno;
    return fail(e == ENOENT || e == ENOTDIR ? FileOpenResult::Missing : FileOpenResult::Failed,
                "Can't open " + QuotedPath(Path) + ": " + std::strerror(e));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fail(FileOpenResult::Failed, "Can't examine " + QuotedPath(Path) + ": " + std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(FileOpenResult::NotRegular, "Can't read " + QuotedPath(Path) + ": not a regular file");
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (Result) *Result = FileOpenResult::Ok;
  return fd;
}

// Memory about to be filled in one go is given its pages in one step, in large pages where the
// system allows: taken page by page, the faults of a file of megabytes cost more than its copy.
// Only a hint: the contents are untouched and a system without it goes on page by page.
inline void PrefaultForWrite(void* Data, size_t Bytes) {
  if (Bytes < (size_t{1} << 20)) return;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const uintptr_t page = pageSize > 0 ? static_cast<uintptr_t>(pageSize) : 4096;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(Data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(Data) + Bytes) & ~(page - 1);
  if (end <= begin) return;
  const int saved = errno;
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
  errno = saved;
}

// The whole regular file at Path into Content. False with Error when it can't be opened, is
// not a regular file, is larger than MaxSize bytes or can't be read.
inline bool ReadRegularFile(const std::string& Path, std::string& Content, size_t MaxSize, std::string* Error,
                            FileOpenResult* Result = nullptr) {
  Content.clear();
  int fd = OpenRegularFile(Path, Error, Result);
  if (fd < 0) return false;
  auto fail = [&](const std::string& text) {
    ::close(fd);
    Content.clear();
    if (Error) *Error = text;
    if (Result) *Result = FileOpenResult::Failed;
    return false;
  };
  struct stat st {};
  // The size the file has is read straight into place; whatever it grew by meanwhile follows
  // in chunks.
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<unsigned long long>(st.st_size) <= MaxSize) {
    Content.reserve(static_cast<size_t>(st.st_size));
    PrefaultForWrite(Content.data(), static_cast<size_t>(st.st_size));
    Content.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < Content.size()) {
      ssize_t n = ::read(fd, Content.data() + got, Content.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail("Can't read " + QuotedPath(Path) + ": " + std::strerror(errno));
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    const bool shrank = got < Content.size();
    Content.resize(got);
    if (shrank) {
      ::close(fd);
      if (Result) *Result = FileOpenResult::Ok;
      return true;
    }
  }
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("Can't read " + QuotedPath(Path) + ": " + std::strerror(errno));
    if (n == 0) break;
    if (Content.size() + static_cast<size_t>(n) > MaxSize) return fail("Can't read " + QuotedPath(Path) + ": the file is too large");
    Content.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (Result) *Result = FileOpenResult::Ok;
  return true;
}

// What is at Path (through a link) in words: "a file", "a folder", "a named pipe", "a device",
// "a socket", "a link that leads nowhere"; empty when nothing is there.
inline std::string WhatIsAt(const std::string& Path) {
  struct stat lst {};
  if (::lstat(Path.c_str(), &lst) != 0) return {};
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return "a link that leads nowhere";
  if (S_ISREG(st.st_mode)) return "a file";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "something that is not a regular file";
}

// Whether a new file may be renamed over Path: nothing is there, or a regular file (through a
// link too) that this user may write. A folder, device, named pipe or socket in its place would
// be destroyed by the rename and is refused; so is a file the user may not write: a read-only
// mode is how a user protects a file (refused for root too, who ignores the mode otherwise),
// and a file of another user would become this user's. Error then names the path and why.
inline bool CheckWriteTarget(const std::string& Path, std::string* Error) {
  // Nothing there (or the folder is missing: the write says so), or a file.
  const std::string what = WhatIsAt(Path);
  if (what.empty()) return true;
  if (what != "a file") {
    if (Error) *Error = QuotedPath(Path) + " is refused as a target: " + what + " is in its place, and it is left as it is";
    return false;
  }
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return true;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  std::string why;
  if ((st.st_mode & 0222) == 0) {
    why = std::string("it is read-only (mode ") + mode + ")";
  } else if (::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) != 0) {
    const int e = errno;
    if (e == EACCES)
      why = std::string("this user may not write it (mode ") + mode + ", owner " + std::to_string(st.st_uid) + ")";
    else if (e == EPERM)
      why = "it is marked as not to be changed (immutable)";
    else if (e == EROFS)
      why = "it lies on a read-only file system";
    else
      why = std::string("it can't be written (") + std::strerror(e) + ")";
  } else {
    return true;
  }
  if (Error) *Error = QuotedPath(Path) + " is refused as a target: " + why + ", and it is left as it is";
  return false;
}

// Why a library or a picture could not be saved, in one sentence: the words of the editor, of the
// host and of the class library's file streams around the reason ("Cannot save library "P": ...",
// ""P" is refused as a target: ...", "Cannot create file "P". ...") only name the file again.
inline std::string SaveFailureReason(std::string Text) {
  struct Wrapper {
    const char* Lead;
    const char* Close;  // ends a quoted path after Lead; nullptr when Lead is all
  };
  static const Wrapper Wrappers[] = {
      {"The library \"", "\" could not be saved: "},
      {"The library could not write out its footprints: ", nullptr},
      {"Cannot save library \"", "\": "},
      {"Cannot save library: ", nullptr},
      {"footprints written out ahead of saving were lost: ", nullptr},
      {"\"", "\" is refused as a target: "},
      // The class library's file streams (a picture saved).
      {"Cannot create file \"", "\". "},
      {"Cannot write file \"", "\". "},
  };
  // Where the path quoted from Open (its opening quote) ends: after its closing quote, and after
  // the length that follows a path quoted by its start; npos when it does not end.
  auto QuotedEnd = [&Text](size_t Open) {
    size_t i = Open + 1;
    while (i < Text.size() && Text[i] != '"') i += Text[i] == '\\' ? 2 : 1;
    if (i >= Text.size()) return std::string::npos;
    ++i;
    if (Text.compare(i, 2, " (") == 0) {
      size_t j = i + 2, Digits = 0;
      while (j < Text.size() && Text[j] >= '0' && Text[j] <= '9') ++j, ++Digits;
      if (Digits > 0 && Text.compare(j, 12, " characters)") == 0) i = j + 12;
    }
    return i;
  };
  for (bool Stripped = true; Stripped;) {
    Stripped = false;
    for (const Wrapper& W : Wrappers) {
      if (Text.rfind(W.Lead, 0) != 0) continue;
      size_t Rest = std::strlen(W.Lead);
      if (W.Close) {
        // The path as quoted, then the close without its quote; else the first close found (a
        // path written with a quote of its own inside).
        const size_t End = QuotedEnd(Rest - 1);
        size_t At = std::string::npos;
        if (End != std::string::npos && Text.compare(End, std::strlen(W.Close) - 1, W.Close + 1) == 0)
          At = End - 1;
        else
          At = Text.find(W.Close, Rest);
        if (At == std::string::npos) continue;
        Rest = At + std::strlen(W.Close);
      }
      if (Rest >= Text.size()) continue;
      Text.erase(0, Rest);
      Stripped = true;
    }
  }
  return Text;
}

// Makes the folder Path with its parents. False when it can't, with Why: what stands in the
// way ("\"out\" is a file, not a folder") or the system's reason.
inline bool MakeFolder(const std::string& Path, std::string* Why) {
  namespace fs = std::filesystem;
  std::error_code made, seen;
  fs::create_directories(fs::path(Path), made);
  if (fs::is_directory(fs::path(Path), seen)) return true;
  fs::path part;
  for (const fs::path& name : fs::path(Path)) {
    part /= name;
    const std::string what = WhatIsAt(part.string());
    if (what.empty()) break;
    if (what != "a folder") {
      if (Why) *Why = QuotedPath(part.string()) + " is " + what + ", not a folder";
      return false;
    }
  }
  if (Why) *Why = made ? made.message() : std::string("it could not be made");
  return false;
}

}  // namespace hostapi
