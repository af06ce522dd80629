/*
 * Reads the active sheet of a binary spreadsheet workbook (BIFF5 or BIFF8) into a TXlsSheet that
 * holds each cell's value as text. LoadFromFile reads the file. LoadFromMemory opens the compound
 * document with libgsf and extracts its "Workbook" or "Book" stream. LoadFromStream runs
 * TBiffParser on that stream and turns any TXlsError or allocation failure into an error text,
 * leaving the workbook cleared. The parser reads the globals substream (version, code page,
 * window, sheet entries, shared strings), then seeks to the active sheet and stores its cells.
 * Along the way, TSegmentReader joins CONTINUE records, TCodePageDecoder converts BIFF5 text and
 * FormatCellNumber renders numbers.
 */
#include "XlsWorkbook.h"

#include "hostapi/RegularFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>
#include <iconv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <span>
#include <stdexcept>
#include <strings.h>

namespace xls {
namespace {

// Every problem of the input ends the load through this one exception.
struct TXlsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Never returns, so callers may treat the code after a Fail as unreachable.
[[noreturn]] void Fail(const std::string& What) { throw TXlsError(What); }

constexpr uint16_t rtFormula = 0x0006;
constexpr uint16_t rtEof = 0x000A;
constexpr uint16_t rtFilePass = 0x002F;
constexpr uint16_t rtContinue = 0x003C;
constexpr uint16_t rtWindow1 = 0x003D;
constexpr uint16_t rtCodePage = 0x0042;
constexpr uint16_t rtBoundSheet = 0x0085;
constexpr uint16_t rtMulRk = 0x00BD;
constexpr uint16_t rtRString = 0x00D6;
constexpr uint16_t rtSst = 0x00FC;
constexpr uint16_t rtLabelSst = 0x00FD;
constexpr uint16_t rtBlank = 0x0201;
constexpr uint16_t rtNumber = 0x0203;
constexpr uint16_t rtLabel = 0x0204;
constexpr uint16_t rtBoolErr = 0x0205;
constexpr uint16_t rtString = 0x0207;
constexpr uint16_t rtRk = 0x027E;
constexpr uint16_t rtMulBlank = 0x00BE;
constexpr uint16_t rtBof = 0x0809;
// BOF records of the old single-stream formats (BIFF2 to BIFF4).
constexpr uint16_t rtBofOld[] = {0x0009, 0x0209, 0x0409};

// Caps the BOF nesting that ReadSheet follows, so a deep chain of nested substreams ends the load.
constexpr int kMaxSubstreamDepth = 32;
// Bounds only the reservation in ReadChars; longer strings are still read and grow as needed.
constexpr uint16_t kStringCharLimit = 0xFFFF;

// Little-endian reads; callers must make sure enough bytes remain.
uint16_t Get16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }
uint32_t Get32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
         (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
}
// Builds an IEEE double from eight little-endian bytes, low word first, and copies the bits
// through memcpy rather than through a cast.
double GetDouble(const uint8_t* P) {
  uint64_t Bits = static_cast<uint64_t>(Get32(P)) | (static_cast<uint64_t>(Get32(P + 4)) << 32);
  double V;
  std::memcpy(&V, &Bits, sizeof V);
  return V;
}

using TSegment = std::span<const uint8_t>;
using TSegments = std::vector<TSegment>;

struct TRecord {
  uint16_t Type = 0;
  size_t Offset = 0;  // stream offset of the record header
  TSegment Data;
};

class TRecordStream {
 public:
  // Data is not owned and must outlive the stream.
  TRecordStream(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  bool AtEnd() const { return FPos >= FSize; }
  // Only positions strictly inside the stream are accepted, so a sheet offset equal to the size
  // also fails.
  void Seek(size_t Pos) {
    if (Pos >= FSize) Fail("a sheet lies outside the workbook stream");
    FPos = Pos;
  }

  TRecord Next() {
    // FPos never passes FSize, because each record's length is checked against what remains, so
    // this subtraction cannot wrap.
    if (FSize - FPos < 4) Fail("truncated record at offset " + std::to_string(FPos));
    TRecord R;
    R.Offset = FPos;
    R.Type = Get16(FData + FPos);
    size_t Length = Get16(FData + FPos + 2);
    if (Length > FSize - FPos - 4)
      Fail("record at offset " + std::to_string(FPos) + " runs past the end of the stream");
    // The header is a 16-bit type followed by a 16-bit length, so one record carries at most 65535
    // data bytes. Data points into the caller's buffer.
    R.Data = TSegment(FData + FPos + 4, Length);
    FPos += 4 + Length;
    return R;
  }

  // A record together with the CONTINUE records that carry the rest of its data.
  TRecord NextWithContinues(TSegments& Segments) {
    TRecord R = Next();
    // The caller's vector is reused. It ends up holding this record's data followed by that of
    // each directly following CONTINUE record, in order, and it always has at least one segment.
    Segments.clear();
    Segments.push_back(R.Data);
    while (FSize - FPos >= 4 && Get16(FData + FPos) == rtContinue) Segments.push_back(Next().Data);
    return R;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Reads across a record and its CONTINUE records as one run of bytes, except where
// character data crosses into the next record: there a new option byte comes first.
class TSegmentReader {
 public:
  // Keeps a reference, so Segments must stay alive and unchanged while the reader is used; it must
  // hold at least one segment.
  explicit TSegmentReader(const TSegments& Segments) : FSegs(Segments) {}

  bool AtSegmentEnd() const { return FPos >= FSegs[FSeg].size(); }
  size_t SegmentLeft() const { return FSegs[FSeg].size() - FPos; }
  bool Exhausted() {
    // Steps over finished and empty segments. Plain reads run straight on across boundaries with
    // no option byte, and the result is true only when the last segment is used up.
    while (AtSegmentEnd()) {
      if (FSeg + 1 >= FSegs.size()) return true;
      ++FSeg;
      FPos = 0;
    }
    return false;
  }

  uint8_t U8() {
    if (Exhausted()) Fail("string data runs past the end of its record");
    return FSegs[FSeg][FPos++];
  }
  uint16_t U16() {
    // Built from two U8 calls, so a 16-bit value may straddle a segment boundary.
    uint16_t Lo = U8();
    return static_cast<uint16_t>(Lo | (U8() << 8));
  }
  uint32_t U32() {
    uint32_t Lo = U16();
    return Lo | (static_cast<uint32_t>(U16()) << 16);
  }
  void Skip(uint64_t Count) {
    while (Count > 0) {
      if (Exhausted()) Fail("string data runs past the end of its record");
      uint64_t Step = std::min<uint64_t>(Count, SegmentLeft());
      FPos += static_cast<size_t>(Step);
      Count -= Step;
    }
  }

  // Count characters, 16-bit when HighByte, else 8-bit (the low byte of a UTF-16 unit).
  void ReadChars(uint32_t Count, bool HighByte, std::u16string& Out) {
    // The reservation is capped so that a damaged count cannot force a huge allocation before any
    // data is read.
    Out.reserve(Out.size() + std::min<uint32_t>(Count, kStringCharLimit));
    while (Count > 0) {
      // When a segment ends inside the characters, the next segment starts with a fresh option
      // byte, whose low bit sets the width for the rest of the string.
      if (AtSegmentEnd()) {
        if (FSeg + 1 >= FSegs.size()) Fail("string data runs past the end of its record");
        ++FSeg;
        FPos = 0;
        HighByte = (U8() & 0x01) != 0;
        continue;
      }
      const uint8_t* P = FSegs[FSeg].data() + FPos;
      size_t Left = SegmentLeft();
      if (HighByte) {
        size_t N = std::min<size_t>(Count, Left / 2);
        // A 16-bit run with only one byte left in its segment could make no progress.
        if (N == 0) Fail("damaged 16-bit string");
        for (size_t i = 0; i < N; ++i) Out.push_back(static_cast<char16_t>(Get16(P + 2 * i)));
        FPos += 2 * N;
        Count -= static_cast<uint32_t>(N);
      } else {
        size_t N = std::min<size_t>(Count, Left);
        // 8-bit characters are the low bytes of UTF-16 units, that is, Latin-1 code points.
        for (size_t i = 0; i < N; ++i) Out.push_back(static_cast<char16_t>(P[i]));
        FPos += N;
        Count -= static_cast<uint32_t>(N);
      }
    }
  }

 private:
  const TSegments& FSegs;
  size_t FSeg = 0;
  size_t FPos = 0;
};

// Encodes by range into 1 to 4 bytes; for example, U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& Out, uint32_t C) {
  if (C < 0x80) {
    Out.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

std::string Utf16ToUtf8(const std::u16string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    uint32_t C = S[i];
    // Joins a high surrogate with the low surrogate right after it. For example, D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (C >= 0xD800 && C <= 0xDBFF && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[i + 1] - 0xDC00);
      ++i;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(Out, C);
  }
  return Out;
}

// BIFF8 string: character count (8 or 16 bits), option byte, optional rich-text run
// count and phonetic data size, the characters, then the runs and phonetic data.
std::string ReadUnicodeString(TSegmentReader& R, bool ShortLength) {
  uint32_t Count = ShortLength ? R.U8() : R.U16();
  uint8_t Options = R.U8();
  // Rich-text runs take 4 bytes each and the phonetic data takes ExtSize bytes. Both follow the
  // characters and are skipped, even across CONTINUE segments.
  uint32_t Runs = (Options & 0x08) ? R.U16() : 0;
  uint32_t ExtSize = (Options & 0x04) ? R.U32() : 0;
  std::u16string Chars;
  R.ReadChars(Count, (Options & 0x01) != 0, Chars);
  R.Skip(4ull * Runs);
  R.Skip(ExtSize);
  return Utf16ToUtf8(Chars);
}

// 8-bit strings of BIFF5 workbooks, in the workbook's code page.
class TCodePageDecoder {
 public:
  ~TCodePageDecoder() { Close(); }
  // Closing here makes the next Decode open a converter for the new code page.
  void SetCodePage(uint16_t CodePage) {
    Close();
    FCodePage = CodePage;
  }

  std::string Decode(const uint8_t* P, size_t N) {
    // Pure ASCII text is returned as it is, without opening a converter.
    if (std::all_of(P, P + N, [](uint8_t B) { return B < 0x80; }))
      return std::string(reinterpret_cast<const char*>(P), N);
    Open();
    std::string Out;
    if (FCd == reinterpret_cast<iconv_t>(-1)) {  // no converter at all: Latin-1
      for (size_t i = 0; i < N; ++i) AppendUtf8(Out, P[i]);
      return Out;
    }
    // Resets the conversion state, so each string starts fresh.
    iconv(FCd, nullptr, nullptr, nullptr, nullptr);
    // Output starts at four bytes per input byte plus slack; E2BIG doubles it.
    Out.resize(N * 4 + 16);
    char* In = const_cast<char*>(reinterpret_cast<const char*>(P));
    size_t InLeft = N;
    size_t Used = 0;
    while (true) {
      // The pointers are rebuilt from Used on each pass, because a resize may move the buffer.
      char* O = Out.data() + Used;
      size_t OutLeft = Out.size() - Used;
      size_t Res = InLeft > 0 ? iconv(FCd, &In, &InLeft, &O, &OutLeft)
                              : iconv(FCd, nullptr, nullptr, &O, &OutLeft);
      Used = static_cast<size_t>(O - Out.data());
      if (Res != static_cast<size_t>(-1)) {
        if (InLeft == 0) break;
        continue;
      }
      if (errno == E2BIG) {
        Out.resize(Out.size() * 2);
        continue;
      }
      // An invalid or incomplete sequence: one replacement character per byte.
      if (Out.size() - Used < 3) Out.resize(Out.size() * 2);
      static const char Replacement[] = "\xEF\xBF\xBD";
      std::memcpy(Out.data() + Used, Replacement, 3);
      Used += 3;
      if (InLeft == 0) break;
      ++In;
      --InLeft;
      iconv(FCd, nullptr, nullptr, nullptr, nullptr);
    }
    Out.resize(Used);
    return Out;
  }

 private:
  void Open() {
    // FOpened makes the search run once per code page even when every name fails, which leaves
    // Decode on its Latin-1 path.
    if (FOpened) return;
    FOpened = true;
    std::vector<std::string> Names;
    const std::string N = std::to_string(FCodePage);
    if (FCodePage == 10000 || FCodePage == 32768) Names.push_back("MACINTOSH");
    if (FCodePage == 32769) Names.push_back("CP1252");
    if (FCodePage == 367) Names.push_back("ASCII");
    if (FCodePage == 1361) Names.push_back("JOHAB");
    if (FCodePage != 1200) {  // 1200 marks Unicode workbooks: their 8-bit text is Latin-1
      Names.push_back("CP" + N);
      Names.push_back("WINDOWS-" + N);
      Names.push_back("CP1252");
    } else {
      Names.push_back("ISO-8859-1");
    }
    // Keeps the first name iconv accepts. For example, code page 1252 tries "CP1252", then
    // "WINDOWS-1252", then "CP1252" again.
    for (const std::string& Name : Names) {
      FCd = iconv_open("UTF-8", Name.c_str());
      if (FCd != reinterpret_cast<iconv_t>(-1)) return;
    }
  }
  void Close() {
    if (FCd != reinterpret_cast<iconv_t>(-1)) iconv_close(FCd);
    FCd = reinterpret_cast<iconv_t>(-1);
    FOpened = false;
  }

  // The default until a CODEPAGE record sets another.
  uint16_t FCodePage = 1252;
  bool FOpened = false;
  iconv_t FCd = reinterpret_cast<iconv_t>(-1);
};

// BIFF5 string: character count (8 or 16 bits), then the 8-bit characters.
std::string ReadByteString(TSegmentReader& R, bool ShortLength, TCodePageDecoder& Decoder) {
  uint32_t Count = ShortLength ? R.U8() : R.U16();
  std::string Bytes;
  Bytes.reserve(Count);
  // Bytes are read one at a time through U8, so a BIFF5 string runs into a CONTINUE segment with
  // no option byte, unlike ReadChars.
  for (uint32_t i = 0; i < Count; ++i) Bytes.push_back(static_cast<char>(R.U8()));
  return Decoder.Decode(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

double DecodeRk(uint32_t Rk) {
  double V;
  // If bit 1 is set, the upper 30 bits are a signed integer; the arithmetic shift keeps the sign.
  // Otherwise they are the top 30 bits of a double whose other bits are zero. Bit 0 then divides
  // by 100, so 0x0000000F gives 3 / 100 = 0.03.
  if (Rk & 0x02) {
    V = static_cast<double>(static_cast<int32_t>(Rk) >> 2);
  } else {
    uint64_t Bits = static_cast<uint64_t>(Rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&V, &Bits, sizeof V);
  }
  if (Rk & 0x01) V /= 100.0;
  return V;
}

struct TSheetEntry {
  std::string Name;
  // The stream offset of the sheet's BOF record.
  uint32_t Offset = 0;
};

class TBiffParser {
 public:
  // Results are written through references into the workbook's members. Version is set in
  // ReadGlobals before any text is decoded.
  TBiffParser(const uint8_t* Data, size_t Size, std::vector<std::string>& Names, int32_t& Active,
              TXlsSheet& Sheet, int& Version)
      : FStream(Data, Size), FNames(Names), FActive(Active), FSheet(Sheet), FVersion(Version) {}

  void Run() {
    ReadGlobals();
    if (FSheets.empty()) Fail("the workbook holds no sheet");
    // The tab index from the first WINDOW1 record picks the sheet, and an out-of-range index falls
    // back to the first sheet. All names are listed, but only this sheet's cells are read.
    int32_t Index = (FTabCurrent >= 0 && FTabCurrent < static_cast<int32_t>(FSheets.size())) ? FTabCurrent : 0;
    FActive = Index;
    for (const TSheetEntry& E : FSheets) FNames.push_back(E.Name);
    FSheet.Name = FSheets[Index].Name;
    ReadSheet(FSheets[Index].Offset);
  }

 private:
  bool Biff8() const { return FVersion == 8; }

  std::string ReadText(TSegmentReader& R, bool ShortLength) {
    return Biff8() ? ReadUnicodeString(R, ShortLength) : ReadByteString(R, ShortLength, FDecoder);
  }

  void ReadGlobals() {
    TRecord Bof = FStream.Next();
    if (std::find(std::begin(rtBofOld), std::end(rtBofOld), Bof.Type) != std::end(rtBofOld))
      Fail("workbooks older than Excel 5.0 are not supported");
    // The first record must be a version 5 or 8 BOF of kind 0x0005; the older BOF types get their
    // own message first.
    if (Bof.Type != rtBof || Bof.Data.size() < 4) Fail("the stream does not start a workbook");
    uint16_t Vers = Get16(Bof.Data.data());
    uint16_t Kind = Get16(Bof.Data.data() + 2);
    if (Vers == 0x0600)
      FVersion = 8;
    else if (Vers == 0x0500)
      FVersion = 5;
    else
      Fail("unsupported workbook version");
    if (Kind != 0x0005) Fail("the stream does not start a workbook");

    TSegments Segs;
    bool SeenWindow = false;
    while (true) {
      if (FStream.AtEnd()) Fail("the workbook has no end record");
      TRecord R = FStream.NextWithContinues(Segs);
      const uint8_t* P = R.Data.data();
      size_t N = R.Data.size();
      switch (R.Type) {
        case rtEof:
          return;
        case rtFilePass:
          Fail("the workbook is password protected");
        case rtCodePage:
          if (N >= 2) FDecoder.SetCodePage(Get16(P));
          break;
        case rtWindow1:
          // Only the first WINDOW1 record counts; its 16-bit field at offset 10 gives the tab
          // index.
          if (!SeenWindow && N >= 12) FTabCurrent = Get16(P + 10);
          SeenWindow = true;
          break;
        case rtBoundSheet: {
          // An entry is a 4-byte offset, two skipped bytes and a name with an 8-bit length, so
          // fewer than 7 bytes cannot hold one.
          if (N < 7) Fail("damaged sheet entry");
          TSheetEntry E;
          E.Offset = Get32(P);
          TSegmentReader Reader(Segs);
          Reader.Skip(6);
          E.Name = ReadText(Reader, true);
          FSheets.push_back(std::move(E));
          break;
        }
        case rtSst:
          // The shared string table is read only in BIFF8; BIFF5 cells carry their own text.
          if (Biff8()) ReadSst(Segs);
          break;
        default:
          break;
      }
    }
  }

  void ReadSst(const TSegments& Segs) {
    TSegmentReader R(Segs);
    // Skips the total count and reads the unique count. Reading stops early if the data run out,
    // so FSst may hold fewer strings than Unique, and larger indices are rejected in ReadSheet.
    R.Skip(4);
    uint32_t Unique = R.U32();
    size_t Bytes = 0;
    for (const TSegment& S : Segs) Bytes += S.size();
    FSst.clear();
    // Bounded by the byte count, so a damaged count cannot reserve much. For example, a count of
    // 1,000,000 in 300 bytes reserves 100 strings.
    FSst.reserve(std::min<size_t>(Unique, Bytes / 3));  // a string takes at least 3 bytes
    for (uint32_t i = 0; i < Unique && !R.Exhausted(); ++i) FSst.push_back(ReadUnicodeString(R, false));
  }

  static void CheckSize(const TRecord& R, size_t Minimum) {
    if (R.Data.size() < Minimum) Fail("damaged cell record at offset " + std::to_string(R.Offset));
  }
  static void CheckColumn(const TRecord& R, uint32_t Column) {
    // Columns out of range end the load instead of being dropped; rows are left to SetCell, which
    // ignores out-of-range ones.
    if (Column >= static_cast<uint32_t>(kMaxColumns))
      Fail("cell column out of range at offset " + std::to_string(R.Offset));
  }
  void Put(const TRecord& R, uint32_t Row, uint32_t Column, std::string Text) {
    CheckColumn(R, Column);
    FSheet.SetCell(static_cast<int32_t>(Column), static_cast<int32_t>(Row), std::move(Text));
  }

  void ReadSheet(uint32_t Offset) {
    FStream.Seek(Offset);
    TRecord Bof = FStream.Next();
    if (Bof.Type != rtBof) Fail("the sheet entry does not point to a sheet");
    // The string table moves into the sheet; cells refer to it without copies.
    const size_t SstCount = FSst.size();
    // The strings are appended to the sheet's text table, so a LABELSST index is offset by the
    // table index of the first string.
    uint32_t SstBase = 0;
    for (size_t i = 0; i < SstCount; ++i) {
      uint32_t Index = FSheet.AddSharedText(std::move(FSst[i]));
      if (i == 0) SstBase = Index;
    }
    FSst.clear();
    TSegments Segs;
    // Depth follows nested BOF/EOF pairs. Only records at depth 1 belong to this sheet, and the
    // EOF that returns the depth to 0 ends the loop.
    int Depth = 1;
    // A text formula's value comes in the STRING record that follows it. Any other cell record in
    // between cancels the wait, so that a later STRING is not applied to the formula.
    bool PendingString = false;
    uint32_t PendingRow = 0, PendingColumn = 0;
    while (Depth > 0) {
      if (FStream.AtEnd()) Fail("the sheet has no end record");
      TRecord R = FStream.NextWithContinues(Segs);
      if (R.Type == rtBof) {
        if (++Depth > kMaxSubstreamDepth) Fail("too deeply nested sheet data");
        continue;
      }
      if (R.Type == rtEof) {
        --Depth;
        continue;
      }
      if (Depth != 1) continue;
      const uint8_t* P = R.Data.data();
      switch (R.Type) {
        case rtLabelSst: {
          PendingString = false;
          CheckSize(R, 10);
          // The layout is row, column and format (2 bytes each), followed by a 32-bit string
          // index.
          uint32_t Index = Get32(P + 6);
          if (Index >= SstCount) Fail("shared string index out of range at offset " + std::to_string(R.Offset));
          CheckColumn(R, Get16(P + 2));
          FSheet.SetSharedCell(Get16(P + 2), Get16(P), SstBase + Index);
          break;
        }
        case rtLabel:
        case rtRString: {
          PendingString = false;
          CheckSize(R, 8);
          TSegmentReader Reader(Segs);
          Reader.Skip(6);
          Put(R, Get16(P), Get16(P + 2), ReadText(Reader, false));
          break;
        }
        case rtNumber:
          PendingString = false;
          CheckSize(R, 14);
          Put(R, Get16(P), Get16(P + 2), FormatCellNumber(GetDouble(P + 6)));
          break;
        case rtRk:
          PendingString = false;
          CheckSize(R, 10);
          Put(R, Get16(P), Get16(P + 2), FormatCellNumber(DecodeRk(Get32(P + 6))));
          break;
        case rtMulRk: {
          PendingString = false;
          size_t N = R.Data.size();
          // The layout is row and first column, then 6 bytes per cell (format and RK), then the
          // last column. For example, N = 18 holds 2 cells, in columns First and First + 1.
          if (N < 12 || (N - 6) % 6 != 0) Fail("damaged cell record at offset " + std::to_string(R.Offset));
          uint32_t Count = static_cast<uint32_t>((N - 6) / 6);
          uint32_t First = Get16(P + 2);
          uint32_t Last = Get16(P + N - 2);
          if (Last < First || Last - First + 1 != Count)
            Fail("damaged cell record at offset " + std::to_string(R.Offset));
          for (uint32_t i = 0; i < Count; ++i)
            Put(R, Get16(P), First + i, FormatCellNumber(DecodeRk(Get32(P + 4 + 6 * i + 2))));
          break;
        }
        case rtBoolErr: {
          PendingString = false;
          CheckSize(R, 8);
          bool IsError = P[7] != 0;
          // Error values become empty text, and booleans become "True" or "False".
          Put(R, Get16(P), Get16(P + 2), IsError ? std::string() : std::string(P[6] ? "True" : "False"));
          break;
        }
        case rtFormula: {
          PendingString = false;
          CheckSize(R, 20);
          uint32_t Row = Get16(P), Column = Get16(P + 2);
          // When the last two bytes of the 8-byte result are 0xFFFF, byte 6 tags a non-numeric
          // result; otherwise the 8 bytes are a double.
          if (Get16(P + 12) != 0xFFFF) {
            Put(R, Row, Column, FormatCellNumber(GetDouble(P + 6)));
          } else if (P[6] == 0) {  // text: the STRING record that follows holds it
            // Empty text removes any earlier value until the STRING record arrives.
            Put(R, Row, Column, std::string());
            PendingString = true;
            PendingRow = Row;
            PendingColumn = Column;
          } else if (P[6] == 1) {
            Put(R, Row, Column, P[8] ? "True" : "False");
          } else {  // error or empty text
            Put(R, Row, Column, std::string());
          }
          break;
        }
        case rtString:
          if (PendingString) {
            TSegmentReader Reader(Segs);
            // A STRING record holds only the string, with a 16-bit length.
            Put(R, PendingRow, PendingColumn, ReadText(Reader, false));
          }
          PendingString = false;
          break;
        case rtBlank:
        case rtMulBlank:
          PendingString = false;
          break;
        default:
          break;
      }
    }
  }

  TRecordStream FStream;
  std::vector<std::string>& FNames;
  int32_t& FActive;
  TXlsSheet& FSheet;
  int& FVersion;
  TCodePageDecoder FDecoder;
  std::vector<TSheetEntry> FSheets;
  std::vector<std::string> FSst;
  int32_t FTabCurrent = 0;
};

void IgnoreLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void InitGsf() {
  static std::once_flag Once;
  // call_once runs gsf_init a single time, even when loads start on several threads.
  std::call_once(Once, [] { gsf_init(); });
}

// A damaged container is reported as our own error; while it is read, the library's
// complaints about it would only clutter the host's output.
class TQuietGsf {
 public:
  TQuietGsf() {
    // Installs the silent handler on the default domain and on the libgsf domains for every level.
    // The destructor removes those handlers, so the silence lasts only for the holder's scope.
    for (size_t i = 0; i < std::size(kDomains); ++i) FIds[i] = g_log_set_handler(kDomains[i], kLevels, IgnoreLog, nullptr);
  }
  ~TQuietGsf() {
    for (size_t i = 0; i < std::size(kDomains); ++i) g_log_remove_handler(kDomains[i], FIds[i]);
  }

 private:
  static constexpr const char* kDomains[] = {nullptr, "libgsf", "libgsf:msole", "libgsf:utils"};
  static constexpr GLogLevelFlags kLevels =
      static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
  guint FIds[std::size(kDomains)] = {};
};

template <typename T>
struct TGObject {
  T* Ptr = nullptr;
  ~TGObject() {
    // Holds one reference and releases it only when set, so an early return after a failed create
    // is harmless.
    if (Ptr) g_object_unref(Ptr);
  }
};

}  // namespace

const std::string& TXlsSheet::CellText(int32_t Column, int32_t Row) const {
  static const std::string Empty;
  if (Column < 0 || Row < 0 || Column >= kMaxColumns || Row >= kMaxRows) return Empty;
  // The key puts the row above an 8-bit column; for example, row 3, column 2 gives 0x302. Absent
  // or out-of-range cells give a reference to a static empty string.
  auto It = FCells.find(static_cast<uint32_t>(Row) << 8 | static_cast<uint32_t>(Column));
  return It == FCells.end() ? Empty : FTexts[It->second];
}

uint32_t TXlsSheet::AddSharedText(std::string Text) {
  FTexts.push_back(std::move(Text));
  // Returns the new text's index. Texts are never removed one by one; only Clear removes them.
  return static_cast<uint32_t>(FTexts.size() - 1);
}

void TXlsSheet::SetSharedCell(int32_t Column, int32_t Row, uint32_t TextIndex) {
  // Out-of-range coordinates or text indices are ignored silently.
  if (Column < 0 || Row < 0 || Column >= kMaxColumns || Row >= kMaxRows || TextIndex >= FTexts.size()) return;
  uint32_t Key = static_cast<uint32_t>(Row) << 8 | static_cast<uint32_t>(Column);
  if (FTexts[TextIndex].empty()) {
    // Empty text means no cell, so an existing cell is removed. The extent is marked stale,
    // because it may shrink and must be measured again.
    if (FCells.erase(Key) != 0) FExtentKnown = false;  // the extent may shrink
    return;
  }
  FCells[Key] = TextIndex;
  // While the extent is known it grows with each cell; once it is stale, it stays stale until
  // MeasureExtent runs.
  if (FExtentKnown) {
    FUsedRows = std::max(FUsedRows, Row + 1);
    FUsedColumns = std::max(FUsedColumns, Column + 1);
  }
}

void TXlsSheet::SetCell(int32_t Column, int32_t Row, std::string Text) {
  if (Column < 0 || Row < 0 || Column >= kMaxColumns || Row >= kMaxRows) return;
  // Checked before AddSharedText, so an empty value never takes a slot in the text table.
  if (Text.empty()) {
    if (FCells.erase(static_cast<uint32_t>(Row) << 8 | static_cast<uint32_t>(Column)) != 0) FExtentKnown = false;
    return;
  }
  SetSharedCell(Column, Row, AddSharedText(std::move(Text)));
}

std::vector<int32_t> TXlsSheet::RowsWithContent() const {
  std::vector<int32_t> Rows;
  Rows.reserve(FCells.size());
  // Rows are collected from every cell, then sorted and deduplicated, whatever order FCells gives.
  for (const auto& Cell : FCells) Rows.push_back(static_cast<int32_t>(Cell.first >> 8));
  std::sort(Rows.begin(), Rows.end());
  Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
  return Rows;
}

void TXlsSheet::MeasureExtent() const {
  // Recomputes both counts from every stored cell; an empty sheet gives 0 and 0.
  FUsedRows = FUsedColumns = 0;
  for (const auto& Cell : FCells) {
    FUsedRows = std::max<int32_t>(FUsedRows, static_cast<int32_t>(Cell.first >> 8) + 1);
    FUsedColumns = std::max<int32_t>(FUsedColumns, static_cast<int32_t>(Cell.first & 0xFF) + 1);
  }
  FExtentKnown = true;
}

void TXlsSheet::Clear() {
  Name.clear();
  FCells.clear();
  FTexts.clear();
  FUsedRows = FUsedColumns = 0;
  FExtentKnown = true;
}

void TXlsWorkbook::Clear() {
  FSheetNames.clear();
  FActiveSheet = 0;
  FSheet.Clear();
  FBiffVersion = 0;
}

bool TXlsWorkbook::LoadFromStream(const uint8_t* Data, size_t Size, std::string& Error) {
  Clear();
  // The size cap comes before parsing. Parse errors and allocation failures both leave the
  // workbook cleared and Error set.
  if (Size > kMaxStreamSize) {
    Error = "the workbook is too large";
    return false;
  }
  try {
    TBiffParser Parser(Data, Size, FSheetNames, FActiveSheet, FSheet, FBiffVersion);
    Parser.Run();
  } catch (const TXlsError& E) {
    Clear();
    Error = std::string("damaged workbook: ") + E.what();
    return false;
  } catch (const std::bad_alloc&) {
    Clear();
    Error = "the workbook is too large";
    return false;
  }
  return true;
}

bool TXlsWorkbook::LoadFromMemory(const uint8_t* Data, size_t Size, std::string& Error) {
  Clear();
  if (Size > kMaxFileSize) {
    Error = "the file is too large";
    return false;
  }
  InitGsf();
  TQuietGsf Quiet;
  static const uint8_t OleSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // The file size and the compound-document signature are checked before libgsf sees the bytes.
  // Both failures give the same "not a spreadsheet" text.
  if (Size < sizeof OleSignature || std::memcmp(Data, OleSignature, sizeof OleSignature) != 0) {
    Error = "not a spreadsheet workbook (.XLS)";
    return false;
  }
  TGObject<GsfInput> Input;
  // FALSE leaves Data owned by the caller; the input only reads it.
  Input.Ptr = gsf_input_memory_new(Data, static_cast<gsf_off_t>(Size), FALSE);
  if (!Input.Ptr) {
    Error = "not a spreadsheet workbook (.XLS)";
    return false;
  }
  GError* Err = nullptr;
  TGObject<GsfInfile> Container;
  Container.Ptr = gsf_infile_msole_new(Input.Ptr, &Err);
  // The GError is only freed; a null container alone decides the failure.
  if (Err) g_error_free(Err);
  if (!Container.Ptr) {
    Error = "damaged workbook: the compound document cannot be read";
    return false;
  }
  // "Workbook" (BIFF8) is preferred to "Book" (BIFF5); names compare without case.
  TGObject<GsfInput> Stream;
  int Children = gsf_infile_num_children(Container.Ptr);
  // Every child is searched for "Workbook" before any is tried as "Book".
  for (const char* Wanted : {"Workbook", "Book"}) {
    for (int i = 0; i < Children && !Stream.Ptr; ++i) {
      const char* Name = gsf_infile_name_by_index(Container.Ptr, i);
      if (!Name || strcasecmp(Name, Wanted) != 0) continue;
      GsfInput* Child = gsf_infile_child_by_index(Container.Ptr, i);
      if (!Child) continue;
      // A child that reports a child count is a storage and is released and skipped; a stream
      // reports -1.
      if (GSF_IS_INFILE(Child) && gsf_infile_num_children(GSF_INFILE(Child)) >= 0) {
        g_object_unref(Child);  // a storage, not a stream
        continue;
      }
      Stream.Ptr = Child;
    }
    if (Stream.Ptr) break;
  }
  if (!Stream.Ptr) {
    Error = "not a spreadsheet workbook (.XLS): no workbook stream";
    return false;
  }
  gsf_off_t StreamSize = gsf_input_size(Stream.Ptr);
  // A stream cannot be larger than the file holding it, nor larger than the stream cap.
  if (StreamSize < 0 || static_cast<uint64_t>(StreamSize) > Size ||
      static_cast<uint64_t>(StreamSize) > kMaxStreamSize) {
    Error = "damaged workbook: the workbook stream has an impossible size";
    return false;
  }
  std::vector<uint8_t> Bytes(static_cast<size_t>(StreamSize));
  size_t Done = 0;
  while (Done < Bytes.size()) {
    size_t Chunk = std::min<size_t>(Bytes.size() - Done, 65536);
    // Reads in 64 KiB chunks; a failed read ends the load, and the holders release the inputs.
    if (!gsf_input_read(Stream.Ptr, Chunk, Bytes.data() + Done)) {
      Error = "damaged workbook: the workbook stream cannot be read";
      return false;
    }
    Done += Chunk;
  }
  return LoadFromStream(Bytes.data(), Bytes.size(), Error);
}

bool TXlsWorkbook::LoadFromFile(const std::string& FileName, std::string& Error) {
  Clear();
  // Opened without blocking and checked to be a file before anything is read: a FIFO named
  // like a workbook must not hang the run.
  hostapi::FileOpenResult Result{};
  std::string Text, Why;
  if (!hostapi::ReadRegularFile(FileName, Text, static_cast<size_t>(kMaxFileSize), &Why, &Result)) {
    switch (Result) {
      case hostapi::FileOpenResult::NotRegular: Error = "cannot open the file: not a regular file"; break;
      case hostapi::FileOpenResult::Missing:
      case hostapi::FileOpenResult::Failed:
      default: {
        // The reason without the file name, which the caller puts in front.
        size_t Colon = Why.rfind("\": ");
        Error = Colon == std::string::npos ? Why
                                           : std::string(Why.rfind("Can't open", 0) == 0 ? "cannot open the file: "
                                                                                         : "cannot read the file: ") +
                                                 Why.substr(Colon + 3);
        break;
      }
    }
    return false;
  }
  return LoadFromMemory(reinterpret_cast<const uint8_t*>(Text.data()), Text.size(), Error);
}

std::string FormatCellNumber(double Value) {
  // Renders a value the way a spreadsheet shows it in general format: 15 significant digits,
  // trailing zeros dropped, plain notation for exponents from -7 to 20 and E notation otherwise.
  // Non-finite values give empty text.
  if (!std::isfinite(Value)) return {};
  // -0 also compares equal to 0 and gives "0".
  if (Value == 0) return "0";
  // 15 significant digits, rounded to nearest by the standard library.
  char Buf[64];
  // Scientific notation with precision 14 gives 15 significant digits. For example, 0.1 becomes
  // "1.00000000000000e-01".
  auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific, 14);
  std::string_view Text(Buf, static_cast<size_t>(Res.ptr - Buf));
  bool Negative = !Text.empty() && Text[0] == '-';
  size_t EPos = Text.find('e');
  std::string Digits;
  // Collects the mantissa digits without the sign or the point.
  for (size_t i = 0; i < EPos; ++i)
    if (Text[i] >= '0' && Text[i] <= '9') Digits.push_back(Text[i]);
  int Exp = 0;
  // The exponent is read after the 'e', skipping a '+'; from_chars reads the '-' itself.
  std::from_chars(Text.data() + EPos + (Text[EPos + 1] == '+' ? 2 : 1), Text.data() + Text.size(), Exp);
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  const int Count = static_cast<int>(Digits.size());

  std::string Out = Negative ? "-" : "";
  // For example, 1.5e-8 has digits "15" and Exp -8, so it gives "1.5E-8".
  if (Exp >= 21 || Exp < -7) {
    Out += Digits[0];
    if (Count > 1) Out += "." + Digits.substr(1);
    Out += Exp < 0 ? "E-" : "E+";
    Out += std::to_string(std::abs(Exp));
  } else if (Exp >= Count - 1) {
    // For example, 1500 has digits "15" and Exp 3, so two zeros are appended to give "1500".
    Out += Digits + std::string(static_cast<size_t>(Exp - (Count - 1)), '0');
  } else if (Exp >= 0) {
    // For example, 12.5 has digits "125" and Exp 1, so it splits into "12" and "5".
    Out += Digits.substr(0, static_cast<size_t>(Exp) + 1) + "." + Digits.substr(static_cast<size_t>(Exp) + 1);
  } else {
    // For example, 0.1 has digits "1" and Exp -1, so no zeros are inserted and it gives "0.1".
    Out += "0." + std::string(static_cast<size_t>(-Exp - 1), '0') + Digits;
  }
  return Out;
}

}  // namespace xls
