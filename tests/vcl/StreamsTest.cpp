/*
 * Exercises the stream layer through what it does: memory streams that read, write and seek and
 * refuse short reads, bad seeks and writes to read-only memory; zlib compression at the best level
 * and decompression that stops where its data ends and rejects damaged input; the bundled resource
 * table; atomic file writes; and binary properties passed through a filer. The atomic-write test
 * supplies the host's temporary-file hooks itself, recording each entry in a global table that it
 * clears first and inspects after the writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Resources.h"
#include "vcl/ZLib.h"

using namespace vcl;

TEST(MemoryStream, ReadWriteSeekAndShortRead) {
  TMemoryStream m;
  // Four bytes for the 32-bit value plus two for the 16-bit one make the size of 6 checked next.
  m.WriteUInt32(0x01020304);
  m.WriteUInt16(0xBEEF);
  EXPECT_EQ(m.Size(), 6);
  m.SetPosition(0);
  EXPECT_EQ(m.ReadUInt32(), 0x01020304u);
  EXPECT_EQ(m.ReadUInt16(), 0xBEEF);
  uint8_t b;
  // Both values have been read, so the position equals the size and even one more byte is a short
  // read.
  EXPECT_THROW(m.ReadBuffer(&b, 1), EReadError);
  // A negative absolute position is refused with an exception.
  EXPECT_THROW(m.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  TReadOnlyMemoryStream ro("ab", 2);
  EXPECT_THROW(ro.WriteBuffer("x", 1), EWriteError);
}

TEST(ZLib, BestLevelRoundTrip) {
  std::mt19937 rng(1);
  std::vector<uint8_t> data(100000);
  // Every seventh byte is random and the rest follow the index, so the data compresses well
  // without being one repeated run; seed 1 makes every run the same.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 7 == 0 ? rng() : i);
  std::vector<uint8_t> z = ZCompress(data.data(), data.size());
  ASSERT_GE(z.size(), 2u);
  // 0x78 0xDA is the zlib header for a 32K window at the best compression level.
  EXPECT_EQ(z[0], 0x78);
  EXPECT_EQ(z[1], 0xDA);
  // The last argument bounds the output; 0 lets all 100000 bytes through here, while 100 in the
  // damaged-data test raises EReadError.
  EXPECT_EQ(ZDecompress(z.data(), z.size(), 0), data);
  // The source stands after the compressed data when more follows.
  TMemoryStream m;
  m.WriteBuffer(z.data(), z.size());
  m.WriteBuffer("tail", 4);
  m.SetPosition(0);
  {
    // The scope destroys the decompression stream before the source is read again, and the tail
    // read below needs the source left just past the compressed data.
    TDecompressionStream d(m);
    std::vector<uint8_t> out(data.size());
    d.ReadBuffer(out.data(), out.size());
    uint8_t extra;
    // Once all the data is out, Read gives 0 instead of taking the tail as more compressed input.
    EXPECT_EQ(d.Read(&extra, 1), 0u);
  }
  char tail[4];
  m.ReadBuffer(tail, 4);
  EXPECT_EQ(std::string(tail, 4), "tail");
}

TEST(ZLib, DamagedDataRaisesTheReadError) {
  const std::string text(5000, 'q');
  std::vector<uint8_t> z = ZCompress(text.data(), text.size());
  struct Case { const char* name; std::vector<uint8_t> data; uint64_t limit; };
  std::vector<uint8_t> flipped = z;
  // XOR with 0x55 changes one byte in the middle of the compressed data, past its two-byte header.
  flipped[z.size() / 2] ^= 0x55;
  std::vector<Case> cases = {
      {"truncated", std::vector<uint8_t>(z.begin(), z.begin() + static_cast<long>(z.size() / 2)), 0},
      {"bad header", std::vector<uint8_t>{0x12, 0x34, 0x56}, 0},
      {"flipped", flipped, 0},
      {"empty", {}, 0},
      {"over the limit", z, 100},
  };
  // The case name goes into the failure message to tell which input did not throw.
  for (auto& c : cases) EXPECT_THROW(ZDecompress(c.data.data(), c.data.size(), c.limit), EReadError) << c.name;
}

TEST(Resources, OwnFontConfigurationAndMissingNames) {
  ASSERT_NE(VclResources(), nullptr);
  const TResourceData* d = VclResources()->FindPath("fonts.conf");
  ASSERT_NE(d, nullptr);
  // The resource's bytes carry no terminator, so the string is built from the pointer and the
  // size.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(d->Data), d->Size).find("DejaVu Sans"), std::string::npos);
  EXPECT_THROW(TResourceStream(VclResources(), "NOSUCH", RT_RCDATA), EResNotFound);
  EXPECT_THROW(TResourceStream(nullptr, "X", RT_RCDATA), EResNotFound);
}

// The host's table of temporary files, as this program's own: what a writer entered, and
// whether the file was there while it was entered.
namespace {
struct TEntered {
  std::string Path;
  bool Existed = false;
  bool Ended = false;
};
std::vector<TEntered> g_entered;
}  // namespace
// The slot returned is the new entry's index; Existed records whether the path was already on disk
// when it was entered.
extern "C" __attribute__((visibility("default"))) int32_t PcbHost_TempFileBegin(const char* Path) {
  g_entered.push_back({Path, ::access(Path, F_OK) == 0, false});
  return static_cast<int32_t>(g_entered.size() - 1);
}
extern "C" __attribute__((visibility("default"))) void PcbHost_TempFileEnd(int32_t Slot) {
  // at throws for a slot that was never handed out.
  g_entered.at(static_cast<size_t>(Slot)).Ended = true;
}

TEST(Files, AtomicWriteReplacesTheTarget) {
  // The table is global and outlives each test, so it starts empty here.
  g_entered.clear();
  // The process id keeps this directory apart from other runs.
  auto dir = std::filesystem::temp_directory_path() / ("vcl_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.bin").string();
  WriteFileAtomic(path, "one", 3);
  WriteFileAtomic(path, "second", 6);
  TMemoryStream m;
  m.LoadFromFile(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), 6), "second");
  // Only the target is left: neither write left a temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // The table still holding two entries afterwards shows that this failing write entered none.
  EXPECT_THROW(WriteFileAtomic((dir / "no" / "x").string(), "x", 1), EStreamError);
  // Each temporary file sat in the host's table while it existed: beside the target, hidden.
  ASSERT_EQ(g_entered.size(), 2u);
  for (const TEntered& e : g_entered) {
    EXPECT_TRUE(e.Existed) << e.Path;
    EXPECT_TRUE(e.Ended) << e.Path;
    EXPECT_EQ(std::filesystem::path(e.Path).parent_path(), dir) << e.Path;
    // rfind at position 0 is a prefix test: each temporary name begins with ".a.bin.".
    EXPECT_EQ(std::filesystem::path(e.Path).filename().string().rfind(".a.bin.", 0), 0u) << e.Path;
    EXPECT_FALSE(std::filesystem::exists(e.Path)) << e.Path;
  }
  // The target's mode is kept; a target the user protected is refused and kept.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  WriteFileAtomic(path, "third", 5);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  try {
    WriteFileAtomic(path, "fourth", 6);
    ADD_FAILURE() << "a read-only target was written";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "\"" + path + "\" is refused as a target: it is read-only (mode 0444), and it is left as it is");
  }
  m.LoadFromFile(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size())), "third");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

namespace {
struct Blob : TPersistent {
  std::string a, b;
  // Each property is written only when its string is non-empty, as the last argument says.
  void DefineProperties(TFiler& F) override {
    // The reader sizes the string from the stream it is given, which holds just this property's
    // bytes.
    F.DefineBinaryProperty("A", [this](TStream& s) { a.resize(static_cast<size_t>(s.Size())); s.ReadBuffer(a.data(), a.size()); },
                           [this](TStream& s) { s.WriteBuffer(a.data(), a.size()); }, !a.empty());
    F.DefineBinaryProperty("B", [this](TStream& s) { b.resize(static_cast<size_t>(s.Size())); s.ReadBuffer(b.data(), b.size()); },
                           [this](TStream& s) { s.WriteBuffer(b.data(), b.size()); }, !b.empty());
  }
};
}  // namespace

TEST(Filer, BinaryPropertiesRoundTripAndBoundLengths) {
  Blob x;
  x.a = "alpha";
  TMemoryStream m;
  WriteBinaryProperties(x, m);
  m.SetPosition(0);
  Blob y;
  ReadBinaryProperties(y, m);
  EXPECT_EQ(y.a, "alpha");
  // B was empty, so it was never written and y.b keeps its empty value.
  EXPECT_TRUE(y.b.empty());
  // A length beyond the stream, and an unknown name.
  std::vector<uint8_t> bad = {1, 'A', 0xFF, 0xFF, 0xFF, 0x7F};
  TBytesStream s1(bad);
  EXPECT_THROW(ReadBinaryProperties(y, s1), EReadError);
  // Blob defines only A and B, so the name Z is refused.
  std::vector<uint8_t> unknown = {1, 'Z', 0, 0, 0, 0, 0};
  TBytesStream s2(unknown);
  EXPECT_THROW(ReadBinaryProperties(y, s2), EReadError);
}
