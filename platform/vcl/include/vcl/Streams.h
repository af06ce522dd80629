// Streams of the class library: memory, bytes, file, resource, and the zlib stream wrappers (ZLib.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/SysUtils.h"

namespace vcl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to Count bytes; answers the number read.
  virtual size_t Read(void* Buffer, size_t Count) = 0;
  virtual size_t Write(const void* Buffer, size_t Count) = 0;
  // Answers the new position; raises EStreamError for a stream that cannot seek.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize);
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }
  // Exactly Count bytes or EReadError "Stream read error".
  void ReadBuffer(void* Buffer, size_t Count);
  // Exactly Count bytes or EWriteError "Stream write error".
  void WriteBuffer(const void* Buffer, size_t Count);
  // Copies Count bytes from Source (all from its start when Count is 0); answers the count.
  int64_t CopyFrom(TStream& Source, int64_t Count);
  // Exactly Count bytes, read in pieces so that a length claimed by damaged data costs memory
  // only as far as the data really goes; EReadError when the stream ends first.
  std::vector<uint8_t> ReadBytes(size_t Count);
  uint32_t ReadUInt32();  // little-endian
  void WriteUInt32(uint32_t v);
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
  uint16_t ReadUInt16();
  void WriteUInt16(uint16_t v);
};

class TCustomMemoryStream : public TStream {
 public:
  size_t Read(void* Buffer, size_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FSize); }
  const uint8_t* Memory() const { return FData; }
  void SaveToStream(TStream& Stream);
 protected:
  void SetPointer(const uint8_t* Data, size_t Size) { FData = Data; FSize = Size; }
  const uint8_t* FData = nullptr;
  size_t FSize = 0;
  size_t FPos = 0;
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  size_t Write(const void* Buffer, size_t Count) override;
  void SetSize(int64_t NewSize) override;
  void Clear();
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  std::vector<uint8_t>& Bytes() { return FBuffer; }
  std::vector<uint8_t> ToBytes() const { return std::vector<uint8_t>(FData, FData + FSize); }
 private:
  std::vector<uint8_t> FBuffer;
};

// A read-only view of bytes that live elsewhere.
class TReadOnlyMemoryStream : public TCustomMemoryStream {
 public:
  TReadOnlyMemoryStream(const void* Data, size_t Size) { SetPointer(static_cast<const uint8_t*>(Data), Size); }
  size_t Write(const void*, size_t) override;
};

// A memory stream that starts with the given bytes.
class TBytesStream : public TMemoryStream {
 public:
  TBytesStream() = default;
  explicit TBytesStream(const std::vector<uint8_t>& Data);
  explicit TBytesStream(const std::string& Data);
};

class TFileStream : public TStream {
 public:
  enum Mode { fmOpenRead = 0, fmCreate = 0xFF00 };
  // fmCreate creates or truncates; raises EFOpenError / EFCreateError with the file name.
  TFileStream(const std::string& FileName, int Mode);
  ~TFileStream() override;
  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void* Buffer, size_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
 private:
  int FFd = -1;
};

}  // namespace vcl

namespace vcl {
// Writes a file through a temporary file in the same folder (mode 0600 until complete), then renames it over the target.
void WriteFileAtomic(const std::string& FileName, const void* Data, size_t Size);
}  // namespace vcl
