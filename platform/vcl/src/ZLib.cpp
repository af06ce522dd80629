/*
 * Wraps zlib's deflate and inflate as one-way streams over another TStream. A compression stream
 * feeds each write through deflate into its destination and writes the final block in Finish or
 * its destructor. A decompression stream pulls compressed bytes from its source on demand and
 * stops at the stream's end. ZCompress and ZDecompress apply these streams to whole buffers.
 */
#include "vcl/ZLib.h"

#include <algorithm>
#include <cstring>

namespace vcl {

TCompressionStream::TCompressionStream(TStream& Dest, TCompressionLevel Level) : FDest(Dest) {
  if (deflateInit(&FZ, static_cast<int>(Level)) != Z_OK) throw EZCompressionError("Compression error");
}

TCompressionStream::~TCompressionStream() {
  // A destructor must not throw, so errors from the final flush are lost here; call Finish first
  // to see them.
  try {
    Finish();
  } catch (...) {
  }
  deflateEnd(&FZ);
}

size_t TCompressionStream::Read(void*, size_t) { throw EZCompressionError("Invalid stream operation"); }

// Loops while deflate filled the whole output buffer, since more output may be pending. With
// Z_FINISH it also loops until Z_STREAM_END. Each pass writes only the bytes actually produced.
void TCompressionStream::Pump(int flush) {
  int r;
  do {
    FZ.next_out = FOut;
    FZ.avail_out = sizeof FOut;
    r = deflate(&FZ, flush);
    if (r == Z_STREAM_ERROR) throw EZCompressionError("Compression error");
    FDest.WriteBuffer(FOut, sizeof FOut - FZ.avail_out);
  } while (FZ.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
}

size_t TCompressionStream::Write(const void* Buffer, size_t Count) {
  if (FFinished) throw EZCompressionError("Invalid stream operation");
  const uint8_t* p = static_cast<const uint8_t*>(Buffer);
  size_t left = Count;
  while (left) {
    // avail_in is a 32-bit uInt, so input goes in 1 GiB chunks; a 3 GiB write takes three passes.
    uInt chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    FZ.next_in = const_cast<Bytef*>(p);
    FZ.avail_in = chunk;
    Pump(Z_NO_FLUSH);
    p += chunk;
    left -= chunk;
  }
  FIn += static_cast<int64_t>(Count);
  return Count;
}

int64_t TCompressionStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // Only a position query is allowed; it answers with the uncompressed bytes written so far.
  if (Offset == 0 && Origin == TSeekOrigin::soCurrent) return FIn;
  throw EZCompressionError("Invalid stream operation");
}

void TCompressionStream::Finish() {
  if (FFinished) return;
  FFinished = true;
  FZ.next_in = nullptr;
  FZ.avail_in = 0;
  Pump(Z_FINISH);
}

TDecompressionStream::TDecompressionStream(TStream& Source, uint64_t Limit) : FSource(Source), FLimit(Limit) {
  if (inflateInit(&FZ) != Z_OK) throw EZDecompressionError("Decompression error");
}

TDecompressionStream::~TDecompressionStream() { inflateEnd(&FZ); }

size_t TDecompressionStream::Read(void* Buffer, size_t Count) {
  if (FEnd || Count == 0) return 0;
  FZ.next_out = static_cast<Bytef*>(Buffer);
  // Capped at 1 GiB per call, so a larger request returns fewer bytes than asked.
  FZ.avail_out = static_cast<uInt>(std::min<size_t>(Count, 1u << 30));
  const uInt want = FZ.avail_out;
  while (FZ.avail_out > 0) {
    if (FZ.avail_in == 0) {
      size_t n = FSource.Read(FIn, sizeof FIn);
      if (n == 0) throw EZDecompressionError("Compressed data is truncated");
      FZ.next_in = FIn;
      FZ.avail_in = static_cast<uInt>(n);
    }
    int r = inflate(&FZ, Z_NO_FLUSH);
    if (r == Z_STREAM_END) {
      FEnd = true;
      // Give back what was read past the end, so the source stands after the compressed data.
      if (FZ.avail_in) {
        try {
          FSource.Seek(-static_cast<int64_t>(FZ.avail_in), TSeekOrigin::soCurrent);
        } catch (const EStreamError&) {
        }
        FZ.avail_in = 0;
      }
      break;
    }
    if (r != Z_OK) throw EZDecompressionError(std::string("Decompression error: ") + (FZ.msg ? FZ.msg : "corrupt data"));
  }
  size_t got = want - FZ.avail_out;
  FOut += static_cast<int64_t>(got);
  // A zero limit means no limit. The check comes after the bytes were already stored in Buffer:
  // with a limit of 100, the read that brings the total to 101 throws.
  if (FLimit && static_cast<uint64_t>(FOut) > FLimit) throw EZDecompressionError("Decompressed data is longer than allowed");
  return got;
}

size_t TDecompressionStream::Write(const void*, size_t) { throw EZDecompressionError("Invalid stream operation"); }

int64_t TDecompressionStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // A forward seek is emulated by reading and discarding in 4 KiB pieces. It stops early at the
  // stream's end and returns the position reached.
  if (Origin == TSeekOrigin::soCurrent && Offset >= 0) {
    uint8_t buf[4096];
    while (Offset > 0) {
      size_t n = Read(buf, static_cast<size_t>(std::min<int64_t>(Offset, sizeof buf)));
      if (n == 0) break;
      Offset -= static_cast<int64_t>(n);
    }
    return FOut;
  }
  // Seeking from the beginning to the current position is a no-op that reports the position.
  if (Origin == TSeekOrigin::soBeginning && Offset == FOut) return FOut;
  throw EZDecompressionError("Invalid stream operation");
}

std::vector<uint8_t> ZCompress(const void* Data, size_t Size, TCompressionLevel Level) {
  TMemoryStream out;
  {
    TCompressionStream z(out, Level);
    z.WriteBuffer(Data, Size);
  }
  return out.ToBytes();
}

std::vector<uint8_t> ZDecompress(const void* Data, size_t Size, uint64_t Limit) {
  TReadOnlyMemoryStream in(Data, Size);
  TDecompressionStream z(in, Limit);
  std::vector<uint8_t> out;
  uint8_t buf[16384];
  for (;;) {
    size_t n = z.Read(buf, sizeof buf);
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

}  // namespace vcl
