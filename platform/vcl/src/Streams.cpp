/*
 * Provides byte streams over memory and over file descriptors, and replacement of a file through a
 * renamed temporary. TStream supplies the loops the others build on: ReadBuffer and WriteBuffer
 * insist on the whole count, and CopyFrom, ReadBytes and the little-endian integer helpers go
 * through them. Subclasses supply Read, Write, Seek and SetSize. TCustomMemoryStream reads through
 * FData, FSize and FPos, which TMemoryStream keeps pointing into its growable FBuffer. TFileStream
 * in create mode and WriteFileAtomic both consult the shared host check before writing.
 */
#include "vcl/Streams.h"

#include <stdlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"

namespace vcl {

namespace {

// A target the user protected is never replaced or written into: the check every writer of
// the process shares (something other than a regular file, read-only, another user's, immutable).
void RefuseProtectedTarget(const std::string& FileName) {
  std::string why;
  if (!hostapi::CheckWriteTarget(FileName, &why)) throw EFCreateError(why);
}

}  // namespace

// Seeks to the end to learn the size, then puts the position back where it was.
int64_t TStream::Size() {
  int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  int64_t end = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return end;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

// Read may return fewer bytes than asked, so it is called until Count is reached. A return of 0,
// meaning the end of data, becomes EReadError instead of a short buffer.
void TStream::ReadBuffer(void* Buffer, size_t Count) {
  size_t done = 0;
  while (done < Count) {
    size_t n = Read(static_cast<uint8_t*>(Buffer) + done, Count - done);
    if (n == 0) throw EReadError("Stream read error");
    done += n;
  }
}

void TStream::WriteBuffer(const void* Buffer, size_t Count) {
  // A single Write must take everything; a zero count does not call Write.
  if (Count && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

// Count 0 means the whole source: it is rewound and its full size copied. Data passes through a 64
// KiB buffer, so 150000 bytes go as 65536, 65536 and 18928.
int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  uint8_t buf[65536];
  int64_t left = Count;
  while (left > 0) {
    size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof buf));
    Source.ReadBuffer(buf, n);
    WriteBuffer(buf, n);
    left -= static_cast<int64_t>(n);
  }
  return Count;
}

// Grows the vector 1 MiB at a time as data arrives. A huge Count from damaged input therefore
// fails with EReadError after at most 1 MiB beyond what the stream holds, instead of allocating
// everything first.
std::vector<uint8_t> TStream::ReadBytes(size_t Count) {
  std::vector<uint8_t> v;
  const size_t piece = 1 << 20;
  while (v.size() < Count) {
    const size_t n = std::min(piece, Count - v.size());
    const size_t at = v.size();
    v.resize(at + n);
    ReadBuffer(v.data() + at, n);
  }
  return v;
}

uint32_t TStream::ReadUInt32() {
  uint8_t b[4];
  ReadBuffer(b, 4);
  // Little-endian: bytes 01 02 03 04 give 0x04030201. b[3] is widened to uint32_t before the
  // 24-bit shift, so its top bit never passes through a signed int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
}

void TStream::WriteUInt32(uint32_t v) {
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  WriteBuffer(b, 4);
}

uint16_t TStream::ReadUInt16() {
  uint8_t b[2];
  ReadBuffer(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void TStream::WriteUInt16(uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  WriteBuffer(b, 2);
}

size_t TCustomMemoryStream::Read(void* Buffer, size_t Count) {
  // A position at or past the end, which Seek allows, reads nothing.
  if (FPos >= FSize) return 0;
  size_t n = std::min(Count, FSize - FPos);
  std::memcpy(Buffer, FData + FPos, n);
  FPos += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // Positions past the end are accepted; only negative ones throw.
  int64_t base = Origin == TSeekOrigin::soBeginning ? 0 : Origin == TSeekOrigin::soCurrent ? int64_t(FPos) : int64_t(FSize);
  int64_t p = base + Offset;
  if (p < 0) throw EStreamError("Invalid stream position");
  FPos = static_cast<size_t>(p);
  return p;
}

void TCustomMemoryStream::SaveToStream(TStream& Stream) { Stream.WriteBuffer(FData, FSize); }

size_t TMemoryStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return 0;
  // Writing past the end grows the buffer, and resize zero-fills any gap left by a seek beyond the
  // end.
  if (FPos + Count > FBuffer.size()) FBuffer.resize(FPos + Count);
  std::memcpy(FBuffer.data() + FPos, Buffer, Count);
  FPos += Count;
  FSize = std::max(FSize, FPos);
  // resize may move the data, so FData is refreshed after every write.
  FData = FBuffer.data();
  return Count;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError("Invalid stream size");
  FBuffer.resize(static_cast<size_t>(NewSize));
  FSize = FBuffer.size();
  FData = FBuffer.data();
  // Shrinking keeps the position inside the new size.
  FPos = std::min(FPos, FSize);
}

void TMemoryStream::Clear() { SetSize(0); FPos = 0; }

void TMemoryStream::LoadFromStream(TStream& Stream) {
  // The source is rewound, so all of it is loaded whatever its position was; this stream then
  // starts at 0.
  Stream.SetPosition(0);
  SetSize(Stream.Size());
  if (FSize) Stream.ReadBuffer(FBuffer.data(), FSize);
  FPos = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, TFileStream::fmOpenRead);
  LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream f(FileName, TFileStream::fmCreate);
  SaveToStream(f);
}

size_t TReadOnlyMemoryStream::Write(const void*, size_t) { throw EWriteError("Stream write error"); }

// Copies the bytes and rewinds, so reading starts at the beginning.
TBytesStream::TBytesStream(const std::vector<uint8_t>& Data) {
  if (!Data.empty()) WriteBuffer(Data.data(), Data.size());
  SetPosition(0);
}

TBytesStream::TBytesStream(const std::string& Data) {
  if (!Data.empty()) WriteBuffer(Data.data(), Data.size());
  SetPosition(0);
}

TFileStream::TFileStream(const std::string& FileName, int Mode) {
  if (Mode == fmCreate) {
    RefuseProtectedTarget(FileName);
    // O_NONBLOCK keeps open from waiting on a FIFO, and it is cleared after the regular-file check
    // so reads and writes block normally. A new file gets 0644 less the umask.
    FFd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (FFd < 0) throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
    struct stat st {};
    if (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(FFd);
      FFd = -1;
      throw EFCreateError("Cannot create file \"" + FileName + "\". Not a regular file");
    }
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) & ~O_NONBLOCK);
  } else {
    // Opened without blocking and checked: a FIFO or device in place of a file is refused
    // instead of hanging the first read.
    FFd = ::open(FileName.c_str(), ((Mode & 3) ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (FFd < 0) throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
    struct stat st {};
    if (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(FFd);
      FFd = -1;
      throw EFOpenError("Cannot open file \"" + FileName + "\". Not a regular file");
    }
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) & ~O_NONBLOCK);
  }
}

TFileStream::~TFileStream() {
  if (FFd >= 0) ::close(FFd);
}

size_t TFileStream::Read(void* Buffer, size_t Count) {
  for (;;) {
    // Returns 0 at end of file, which ReadBuffer turns into EReadError. An interrupted call is
    // retried, and other errors throw.
    ssize_t n = ::read(FFd, Buffer, Count);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throw EReadError(std::string("Stream read error: ") + std::strerror(errno));
  }
}

size_t TFileStream::Write(const void* Buffer, size_t Count) {
  // Loops over partial writes, so either the whole count is written or an exception is thrown.
  size_t done = 0;
  while (done < Count) {
    ssize_t n = ::write(FFd, static_cast<const uint8_t*>(Buffer) + done, Count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EWriteError(std::string("Stream write error: ") + std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int w = Origin == TSeekOrigin::soBeginning ? SEEK_SET : Origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(FFd, Offset, w);
  if (r < 0) throw EStreamError("Invalid stream position");
  return r;
}

// Shortens or extends the file; the position does not move.
void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(FFd, NewSize) != 0) throw EStreamError("Stream size cannot be changed");
}

}  // namespace vcl

#include <sys/stat.h>

namespace vcl {


// The temporary file is entered in the host's table of files a stopping signal takes away; the
// target keeps its mode. A target the user protected raises EFCreateError saying why and stays
// as it was.
void WriteFileAtomic(const std::string& FileName, const void* Data, size_t Size) {
  // Checked first, so a protected target costs no temporary file.
  RefuseProtectedTarget(FileName);
  // Hidden beside the target, so that the rename stays in one file system.
  std::string folder = ".", name = FileName;
  if (const size_t slash = FileName.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : FileName.substr(0, slash);
    name = FileName.substr(slash + 1);
  }
  // Example: "/tmp/a.txt" gives "/tmp/.a.txt.XXXXXX", "a.txt" gives "./.a.txt.XXXXXX" and "/a"
  // gives "/.a.XXXXXX". mkostemp fills in the Xs in place, so tmpl then holds the real name.
  std::string tmpl = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
  // Taken away by a signal that stops the process while it exists.
  hostapi::LiveTempFile live(tmpl);
  // Removes the temporary file, ends its registration and throws with the saved errno; callers
  // close the descriptor before calling it.
  auto fail = [&](int err) {
    ::unlink(tmpl.c_str());
    live.End();
    throw EWriteError("Cannot write file \"" + FileName + "\". " + std::strerror(err));
  };
  const uint8_t* p = static_cast<const uint8_t*>(Data);
  size_t done = 0;
  while (done < Size) {
    ssize_t n = ::write(fd, p + done, Size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      fail(err);
    }
    done += static_cast<size_t>(n);
  }
  // The mode of the file it replaces; a new file gets the usual 0644.
  struct stat st {};
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits.
  const mode_t mode = ::stat(FileName.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // fsync puts the data on disk before the rename makes it visible under the target name.
  if (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
    const int err = errno;
    ::close(fd);
    fail(err);
  }
  if (::close(fd) != 0) fail(errno);
  // Looked at again just before the rename: something put there meanwhile is not replaced.
  try {
    RefuseProtectedTarget(FileName);
  } catch (...) {
    ::unlink(tmpl.c_str());
    throw;
  }
  // rename replaces the target in one step, so a reader sees either the old file or the new one.
  if (::rename(tmpl.c_str(), FileName.c_str()) != 0) fail(errno);
}

}  // namespace vcl
