#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "vcl/Classes.h"
#include "vcl/Resources.h"
#include "vcl/ZLib.h"

using namespace vcl;

TEST(MemoryStream, ReadWriteSeekAndShortRead) {
  TMemoryStream m;
  m.WriteUInt32(0x01020304);
  m.WriteUInt16(0xBEEF);
  EXPECT_EQ(m.Size(), 6);
  m.SetPosition(0);
  EXPECT_EQ(m.ReadUInt32(), 0x01020304u);
  EXPECT_EQ(m.ReadUInt16(), 0xBEEF);
  uint8_t b;
  EXPECT_THROW(m.ReadBuffer(&b, 1), EReadError);
  EXPECT_THROW(m.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  TReadOnlyMemoryStream ro("ab", 2);
  EXPECT_THROW(ro.WriteBuffer("x", 1), EWriteError);
}

TEST(ZLib, BestLevelRoundTrip) {
  std::mt19937 rng(1);
  std::vector<uint8_t> data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 7 == 0 ? rng() : i);
  std::vector<uint8_t> z = ZCompress(data.data(), data.size());
  ASSERT_GE(z.size(), 2u);
  EXPECT_EQ(z[0], 0x78);
  EXPECT_EQ(z[1], 0xDA);
  EXPECT_EQ(ZDecompress(z.data(), z.size(), 0), data);
  // The source stands after the compressed data when more follows.
  TMemoryStream m;
  m.WriteBuffer(z.data(), z.size());
  m.WriteBuffer("tail", 4);
  m.SetPosition(0);
  {
    TDecompressionStream d(m);
    std::vector<uint8_t> out(data.size());
    d.ReadBuffer(out.data(), out.size());
    uint8_t extra;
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
  flipped[z.size() / 2] ^= 0x55;
  std::vector<Case> cases = {
      {"truncated", std::vector<uint8_t>(z.begin(), z.begin() + static_cast<long>(z.size() / 2)), 0},
      {"bad header", std::vector<uint8_t>{0x12, 0x34, 0x56}, 0},
      {"flipped", flipped, 0},
      {"empty", {}, 0},
      {"over the limit", z, 100},
  };
  for (auto& c : cases) EXPECT_THROW(ZDecompress(c.data.data(), c.data.size(), c.limit), EReadError) << c.name;
}

TEST(Resources, OwnFontConfigurationAndMissingNames) {
  ASSERT_NE(VclResources(), nullptr);
  const TResourceData* d = VclResources()->FindPath("fonts.conf");
  ASSERT_NE(d, nullptr);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(d->Data), d->Size).find("DejaVu Sans"), std::string::npos);
  EXPECT_THROW(TResourceStream(VclResources(), "NOSUCH", RT_RCDATA), EResNotFound);
  EXPECT_THROW(TResourceStream(nullptr, "X", RT_RCDATA), EResNotFound);
}

TEST(Files, AtomicWriteReplacesTheTarget) {
  auto dir = std::filesystem::temp_directory_path() / ("vcl_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.bin").string();
  WriteFileAtomic(path, "one", 3);
  WriteFileAtomic(path, "second", 6);
  TMemoryStream m;
  m.LoadFromFile(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), 6), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  EXPECT_THROW(WriteFileAtomic((dir / "no" / "x").string(), "x", 1), EStreamError);
  std::filesystem::remove_all(dir);
}

namespace {
struct Blob : TPersistent {
  std::string a, b;
  void DefineProperties(TFiler& F) override {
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
  EXPECT_TRUE(y.b.empty());
  // A length beyond the stream, and an unknown name.
  std::vector<uint8_t> bad = {1, 'A', 0xFF, 0xFF, 0xFF, 0x7F};
  TBytesStream s1(bad);
  EXPECT_THROW(ReadBinaryProperties(y, s1), EReadError);
  std::vector<uint8_t> unknown = {1, 'Z', 0, 0, 0, 0, 0};
  TBytesStream s2(unknown);
  EXPECT_THROW(ReadBinaryProperties(y, s2), EReadError);
}
