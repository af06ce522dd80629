// Writing library documents piece by piece: the text of each part, and a file that replaces
// its target in one atomic rename once it is complete.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PcbModel.h"

namespace pcbeditor {

// Temporary files in the target's folder: short and of fixed length whatever the target's name.
inline constexpr const char* kTempPrefix = ".ps-save-";

// Foreign: what the document held that this editor does not read, written back.
void AppendLibraryHead(std::string& out, const Point& origin, const std::vector<int>& mechanicalEnabled,
                       const std::vector<int>& mechanicalShown, const ForeignMembers& foreign);
// A component with its leading separator; First for the first component of the document.
void AppendComponentText(std::string& out, bool first, const std::string& name, const std::string& description,
                         Coord height, const std::optional<Point>& referencePoint, size_t primitiveCount,
                         const std::function<const PrimitiveData&(size_t)>& primitive, const ForeignMembers& foreign);
void AppendPrimitiveText(std::string& out, const PrimitiveData& p);
void AppendLibraryTail(std::string& out, bool noComponents);

// A new file written to a temporary file (mode 0600) in the target's folder and renamed over the
// target by Commit; the target is untouched until then, and the temporary file is removed when
// the writer is dropped unfinished. Failures throw PcbError naming the file, the step and the
// system's reason. The first writer in a folder removes what interrupted saves left there.
class AtomicFileWriter {
 public:
  // Small enough that the buffer's pages are touched once and then reused, chunk after chunk.
  static constexpr size_t kFlushBytes = size_t(1) << 18;
  // What: "library", "file" (for messages). MaxBytes: larger content is refused before the
  // target is touched.
  AtomicFileWriter(std::string path, std::string what, size_t maxBytes);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  std::string& Buffer() { return buffer_; }
  void Append(const std::string& bytes) {
    buffer_ += bytes;
    MaybeFlush();
  }
  void MaybeFlush() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }
  void Flush();
  // Copies Length bytes of another file from Offset.
  void CopyFrom(int fd, uint64_t offset, uint64_t length);
  // Sync: the data and the rename reach the disk before it returns.
  void Commit(bool sync = true);
  std::string TempName() const;
  int Fd() const { return fd_; }
  // A cap set once the content is known to be bound for a file with one.
  void SetMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

 private:
  std::string path_, what_;
  size_t maxBytes_;
  std::vector<char> temp_;
  int fd_ = -1;
  std::string buffer_;
  uint64_t written_ = 0;
  uint64_t started_ = 0;  // written and handed to the disk's writeback
  static constexpr uint64_t kWritebackBytes = uint64_t(1) << 20;

  void Abandon();
  // Throws when something other than a regular file is at the target.
  void CheckTarget();
  void WriteAll(const char* data, size_t size);
  void CheckSize(uint64_t more);
  [[noreturn]] void Failed(const std::string& what, int err, bool abandon = true);
};

}  // namespace pcbeditor
