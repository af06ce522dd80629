// zlib stream wrappers: compression into a destination stream, decompression from a source.
#pragma once
#include <zlib.h>

#include "vcl/Streams.h"

namespace vcl {

enum class TCompressionLevel { clNone = 0, clFastest = 1, clDefault = 6, clMax = 9 };

// Write-only: bytes written are deflated (zlib header) into Dest; flushed when destroyed or on Finish.
class TCompressionStream : public TStream {
 public:
  explicit TCompressionStream(TStream& Dest, TCompressionLevel Level = TCompressionLevel::clMax);
  ~TCompressionStream() override;
  size_t Read(void*, size_t) override;
  size_t Write(const void* Buffer, size_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;  // only Position queries
  void Finish();
 private:
  void Pump(int flush);
  TStream& FDest;
  z_stream FZ{};
  unsigned char FOut[16384];
  bool FFinished = false;
  int64_t FIn = 0;
};

// Read-only: inflates a zlib stream read from Source. Corrupt or truncated data raises
// EZDecompressionError. At most Limit bytes come out (0: no limit); more raises it too.
class TDecompressionStream : public TStream {
 public:
  explicit TDecompressionStream(TStream& Source, uint64_t Limit = 0);
  ~TDecompressionStream() override;
  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void*, size_t) override;
  // Forward seeks from the current position (by reading) and Position queries only.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  bool AtEnd() const { return FEnd; }
 private:
  TStream& FSource;
  z_stream FZ{};
  unsigned char FIn[16384];
  bool FEnd = false;
  uint64_t FLimit;
  int64_t FOut = 0;
};

// One-shot helpers.
std::vector<uint8_t> ZCompress(const void* Data, size_t Size, TCompressionLevel Level = TCompressionLevel::clMax);
std::vector<uint8_t> ZDecompress(const void* Data, size_t Size, uint64_t Limit);

}  // namespace vcl
