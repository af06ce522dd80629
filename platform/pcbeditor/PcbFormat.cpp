// Library file format: UTF-8 JSON, written atomically and piece by piece, read one component at a
// time with every count and length bounded.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string_view>

#include "PcbFile.h"
#include "hostapi/RegularFile.h"

namespace pcbeditor {

// Ordered: members this editor does not read are written back in the order the file gave them.
using json = nlohmann::ordered_json;
using ojson = nlohmann::ordered_json;

// Gives the word each kind has in the library text, the same words ReadPrimitive accepts and
// WritePrimitive writes. A value that matches none of the enumerators leaves the switch and gives
// "?".
const char* KindName(PrimKind k) {
  switch (k) {
    case PrimKind::Arc: return "arc";
    case PrimKind::Pad: return "pad";
    case PrimKind::Via: return "via";
    case PrimKind::Track: return "track";
    case PrimKind::Text: return "text";
    case PrimKind::Fill: return "fill";
    case PrimKind::Region: return "region";
    case PrimKind::Body: return "body";
  }
  return "?";
}

// Turns a layer number into its display name. The ranges are tried first: 2..31 give "Mid Layer
// 1".."Mid Layer 30", 39..54 give "Internal Plane 1".."16", and 57..72 give "Mechanical Layer
// 1".."16". For example, 58 gives "Mechanical Layer 2". The switch then names 32..38, 55, 56 and
// 73..82 one by one. Layer 0 and anything above 82 give "No Layer".
std::string LayerName(uint8_t l) {
  if (l == 1) return "Top Layer";
  if (l >= 2 && l <= 31) return "Mid Layer " + std::to_string(l - 1);
  if (l >= 39 && l <= 54) return "Internal Plane " + std::to_string(l - 38);
  if (l >= 57 && l <= 72) return "Mechanical Layer " + std::to_string(l - 56);
  switch (l) {
    case 32: return "Bottom Layer";
    case 33: return "Top Overlay";
    case 34: return "Bottom Overlay";
    case 35: return "Top Paste";
    case 36: return "Bottom Paste";
    case 37: return "Top Solder Mask";
    case 38: return "Bottom Solder Mask";
    case 55: return "Drill Guide";
    case 56: return "Keep Out Layer";
    case 73: return "Drill Drawing";
    case 74: return "Multi Layer";
    case 75: return "Connect Layer";
    case 76: return "BackGround";
    case 77: return "DRC Errors";
    case 78: return "Highlight Layer";
    case 79: return "Grid Color 1";
    case 80: return "Grid Color 10";
    case 81: return "Pad Hole Layer";
    case 82: return "Via Hole Layer";
    default: return "No Layer";
  }
}

namespace {

// Writes a whole number of mebibytes as "N MiB" and any other count in bytes. For example, 3145728
// gives "3 MiB", 3145729 gives "3145729 bytes", and 512 gives "512 bytes" because it is below 1
// MiB.
std::string SizeText(size_t bytes) {
  return bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                                                      : std::to_string(bytes) + " bytes";
}

// Every reading error ends here as a PcbError led by its place, such as "components[2].name:
// missing ...". An empty place (the document as a whole) leaves the message alone.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw PcbError(where.empty() ? what : where + ": " + what);
}

// Returns a reference into Obj's own tree, valid only as long as Obj lives. A missing key fails
// with the place and the key's name.
const json& Member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

// Builds the dotted place used in messages. Sub("components[2]", "name") gives
// "components[2].name", and Sub("", "origin") gives "origin".
std::string Sub(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// The JSON library keeps non-negative integers as unsigned, so a value above INT64_MAX is refused
// before the cast could wrap. A number with a fraction is refused even when it is whole (3.0), and
// so is anything that is not a number. The bounds are inclusive, and the message shows the value
// found.
int64_t GetInt(const json& v, const std::string& where, int64_t lo, int64_t hi) {
  int64_t r;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) Fail(where, "value out of range");
    r = int64_t(u);
  } else if (v.is_number_integer()) {
    r = v.get<int64_t>();
  } else {
    Fail(where, "expected an integer");
  }
  if (r < lo || r > hi) Fail(where, "value " + std::to_string(r) + " out of range");
  return r;
}

// The bounds come from Coord's own limits, so the narrowing cast below never changes a value.
Coord GetCoord(const json& obj, const char* key, const std::string& where) {
  return Coord(GetInt(Member(obj, key, where), Sub(where, key), std::numeric_limits<Coord>::min(),
                      std::numeric_limits<Coord>::max()));
}

// Takes any JSON number, integers included, as a double. A value that is not finite is refused
// rather than carried into drawing and saving.
double GetDouble(const json& obj, const char* key, const std::string& where) {
  const json& v = Member(obj, key, where);
  if (!v.is_number()) Fail(Sub(where, key), "expected a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) Fail(Sub(where, key), "not a finite number");
  return d;
}

// The cap counts bytes, not characters. The text is returned as a copy, so it outlives the JSON
// tree it came from.
std::string GetString(const json& obj, const char* key, const std::string& where) {
  const json& v = Member(obj, key, where);
  if (!v.is_string()) Fail(Sub(where, key), "expected a text");
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > kMaxTextBytes) Fail(Sub(where, key), "text longer than " + std::to_string(kMaxTextBytes) + " bytes");
  return s;
}

// The count is checked before any element is looked at, so an over-long list is refused without
// walking it.
const json& GetArray(const json& obj, const char* key, const std::string& where, size_t maxCount) {
  const json& v = Member(obj, key, where);
  if (!v.is_array()) Fail(Sub(where, key), "expected a list");
  if (v.size() > maxCount) Fail(Sub(where, key), "more than " + std::to_string(maxCount) + " entries");
  return v;
}

// A point must be exactly two integers. Each element is named by index in messages, as in
// "origin[1]".
Point GetPoint(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) Fail(where, "expected a point [x, y]");
  constexpr int64_t lo = std::numeric_limits<Coord>::min(), hi = std::numeric_limits<Coord>::max();
  return {Coord(GetInt(v[0], where + "[0]", lo, hi)), Coord(GetInt(v[1], where + "[1]", lo, hi))};
}

// Each point is named by its index, for example "components[0].primitives[3].outline[5]". The
// vector is reserved once, since the count was already capped.
std::vector<Point> GetOutline(const json& obj, const std::string& where) {
  const json& a = GetArray(obj, "outline", where, kMaxOutlinePoints);
  std::vector<Point> pts;
  pts.reserve(a.size());
  for (size_t i = 0; i < a.size(); ++i) pts.push_back(GetPoint(a[i], Sub(where, "outline") + "[" + std::to_string(i) + "]"));
  return pts;
}

using Keys = std::span<const std::string_view>;

// The members of Obj that are not among Known, as JSON member text ("" when none).
std::string ForeignText(const json& obj, Keys known) {
  // Produces the members as "key":value pairs joined by commas, without braces, so that a writer
  // can splice them after its own members with one comma. The ordered JSON type keeps the file's
  // order. The replace handler turns invalid UTF-8 in a key or value into a replacement character
  // instead of throwing.
  std::string out;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::find(known.begin(), known.end(), std::string_view(it.key())) != known.end()) continue;
    if (!out.empty()) out += ',';
    out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
    out += ':';
    out += it.value().dump(-1, ' ', false, json::error_handler_t::replace);
  }
  return out;
}

// The members each kind reads: exactly those its writer writes, so that what is kept never
// repeats one of them.
Keys KnownKeys(PrimKind k) {
  static constexpr std::string_view pad[] = {"kind", "layer", "x", "y", "rotation", "name", "holeSize", "shape", "size"};
  static constexpr std::string_view via[] = {"kind", "layer", "x", "y", "size", "holeSize", "flags"};
  static constexpr std::string_view track[] = {"kind", "layer", "x1", "y1", "x2", "y2", "width"};
  static constexpr std::string_view arc[] = {"kind", "layer", "x", "y", "radius", "startAngle", "endAngle", "width"};
  static constexpr std::string_view text[] = {"kind", "layer", "x", "y", "text", "width", "height"};
  static constexpr std::string_view region[] = {"kind", "layer", "regionKind", "outline"};
  static constexpr std::string_view body[] = {"kind", "layer", "standoffHeight", "overallHeight", "side", "regionKind", "outline"};
  // Each list must match the keys WritePrimitive writes for that kind. A key missing from a list
  // would be written twice when a read file is saved again, and an extra key would make a member
  // silently dropped.
  switch (k) {
    case PrimKind::Pad: return pad;
    case PrimKind::Via: return via;
    case PrimKind::Track: return track;
    case PrimKind::Fill: return Keys(track).first(6);  // a track without its width
    case PrimKind::Arc: return arc;
    case PrimKind::Text: return text;
    case PrimKind::Region: return region;
    case PrimKind::Body: return body;
  }
  return {};
}

// These are the members of a pad's "shape" and "size" objects. Anything else inside those objects
// is kept separately, under the names "shape" and "size".
constexpr std::string_view kPadGroupKeys[] = {"top", "mid", "bottom"};
constexpr std::string_view kComponentKeys[] = {"name", "description", "height", "referencePoint", "primitives"};
constexpr std::string_view kDocumentKeys[] = {"format", "version", "origin", "mechanicalLayers", "components"};
constexpr std::string_view kMechanicalKeys[] = {"enabled", "shown"};

// Reads "kind" and "layer" (0..kMaxLayer) for every kind, then the members of that kind. An
// unknown kind fails and quotes at most its first 64 bytes. Members the editor does not read are
// kept in foreign: under "" for the object itself and, for a pad, under "shape" and "size" as
// well.
PrimitiveData ReadPrimitive(const json& o, const std::string& w) {
  if (!o.is_object()) Fail(w, "expected an object");
  PrimitiveData p;
  std::string kind = GetString(o, "kind", w);
  p.layer = uint8_t(GetInt(Member(o, "layer", w), Sub(w, "layer"), 0, kMaxLayer));
  if (kind == "pad") {
    p.kind = PrimKind::Pad;
    p.x = GetCoord(o, "x", w);
    p.y = GetCoord(o, "y", w);
    p.rotation = GetDouble(o, "rotation", w);
    p.name = GetString(o, "name", w);
    p.holeSize = GetCoord(o, "holeSize", w);
    const json& sh = Member(o, "shape", w);
    const json& sz = Member(o, "size", w);
    if (!sh.is_object()) Fail(Sub(w, "shape"), "expected an object");
    if (!sz.is_object()) Fail(Sub(w, "size"), "expected an object");
    const char* groups[3] = {"top", "mid", "bottom"};
    for (int g = 0; g < 3; ++g) {
      // A shape is accepted only from 1 to 3. Each group is read under its own place, such as
      // "...shape.mid".
      p.shape[g] = uint8_t(GetInt(Member(sh, groups[g], Sub(w, "shape")), Sub(Sub(w, "shape"), groups[g]), 1, 3));
      const std::string at = Sub(Sub(w, "size"), groups[g]);
      p.size[g] = GetPoint(Member(sz, groups[g], Sub(w, "size")), at);
      // No editor makes a pad without extent: such a size is damage, not a footprint to draw.
      if (p.size[g].first <= 0 || p.size[g].second <= 0)
        Fail(at, "a pad size of [" + std::to_string(p.size[g].first) + ", " + std::to_string(p.size[g].second) +
                     "]; a pad is larger than 0 each way");
    }
  } else if (kind == "via") {
    p.kind = PrimKind::Via;
    p.x = GetCoord(o, "x", w);
    p.y = GetCoord(o, "y", w);
    p.viaSize = GetCoord(o, "size", w);
    p.holeSize = GetCoord(o, "holeSize", w);
    const json& f = Member(o, "flags", w);
    if (!f.is_array() || f.size() != 2) Fail(Sub(w, "flags"), "expected two values");
    // Both flags must lie between 0 and 255. A message names "flags" as a whole, without the
    // index.
    for (int i = 0; i < 2; ++i) p.flags[i] = uint8_t(GetInt(f[i], Sub(w, "flags"), 0, 255));
  } else if (kind == "track" || kind == "fill") {
    p.kind = kind == "track" ? PrimKind::Track : PrimKind::Fill;
    p.x1 = GetCoord(o, "x1", w);
    p.y1 = GetCoord(o, "y1", w);
    p.x2 = GetCoord(o, "x2", w);
    p.y2 = GetCoord(o, "y2", w);
    // A fill has no width, so it is neither read nor written for one.
    if (p.kind == PrimKind::Track) p.width = GetCoord(o, "width", w);
  } else if (kind == "arc") {
    p.kind = PrimKind::Arc;
    p.x = GetCoord(o, "x", w);
    p.y = GetCoord(o, "y", w);
    p.radius = GetCoord(o, "radius", w);
    p.startAngle = GetDouble(o, "startAngle", w);
    p.endAngle = GetDouble(o, "endAngle", w);
    p.width = GetCoord(o, "width", w);
  } else if (kind == "text") {
    p.kind = PrimKind::Text;
    p.x = GetCoord(o, "x", w);
    p.y = GetCoord(o, "y", w);
    p.text = GetString(o, "text", w);
    p.width = GetCoord(o, "width", w);
    p.height = GetCoord(o, "height", w);
  } else if (kind == "region") {
    p.kind = PrimKind::Region;
    // Any int32 value is taken; its meaning is not checked here.
    p.regionKind = int32_t(GetInt(Member(o, "regionKind", w), Sub(w, "regionKind"), INT32_MIN, INT32_MAX));
    p.outline = GetOutline(o, w);
  } else if (kind == "body") {
    p.kind = PrimKind::Body;
    p.standoffHeight = GetCoord(o, "standoffHeight", w);
    p.overallHeight = GetCoord(o, "overallHeight", w);
    p.side = uint8_t(GetInt(Member(o, "side", w), Sub(w, "side"), 0, 255));
    p.regionKind = int32_t(GetInt(Member(o, "regionKind", w), Sub(w, "regionKind"), INT32_MIN, INT32_MAX));
    p.outline = GetOutline(o, w);
  } else {
    Fail(Sub(w, "kind"), "unknown primitive kind \"" + kind.substr(0, 64) + "\"");
  }
  // The members read above are left out; everything else on the object goes back out unchanged
  // when the file is saved.
  p.foreign.Set("", ForeignText(o, KnownKeys(p.kind)));
  if (p.kind == PrimKind::Pad) {
    // at() finds "shape" and "size", because a pad without them has already failed in Member
    // above.
    p.foreign.Set("shape", ForeignText(o.at("shape"), kPadGroupKeys));
    p.foreign.Set("size", ForeignText(o.at("size"), kPadGroupKeys));
  }
  return p;
}

// Duplicates are refused, so the list can hold no more than hi-lo+1 entries, which is the cap
// given to GetArray. The list is sorted so the written order does not depend on the file. For
// example, [3,1] gives [1,3], while [1,1] fails with "layer 1 listed twice".
std::vector<int> GetLayerList(const json& obj, const char* key, const std::string& w, int lo, int hi) {
  const json& a = GetArray(obj, key, w, size_t(hi - lo + 1));
  std::vector<int> out;
  for (size_t i = 0; i < a.size(); ++i) {
    int v = int(GetInt(a[i], Sub(w, key) + "[" + std::to_string(i) + "]", lo, hi));
    for (int e : out)
      if (e == v) Fail(Sub(w, key), "layer " + std::to_string(v) + " listed twice");
    out.push_back(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Primitives: those of its list, read (and taken out of C) while the document was parsed.
ComponentData ReadComponent(const json& c, const std::string& w, std::vector<PrimitiveData>&& primitives) {
  // By now the parser has dropped each element of "primitives" from C, so the list in C is empty.
  // GetArray still requires it to be a list. shrink_to_fit gives back the spare room push_back
  // left while the primitives were collected.
  if (!c.is_object()) Fail(w, "expected an object");
  ComponentData cd;
  cd.name = GetString(c, "name", w);
  cd.description = GetString(c, "description", w);
  cd.height = GetCoord(c, "height", w);
  const json& rp = Member(c, "referencePoint", w);
  if (!rp.is_null()) cd.referencePoint = GetPoint(rp, Sub(w, "referencePoint"));
  // The result is not used; only the check matters, since the list's elements were taken out
  // during parsing.
  GetArray(c, "primitives", w, kMaxPrimitives);
  cd.primitives = std::move(primitives);
  cd.primitives.shrink_to_fit();
  cd.foreign.Set("", ForeignText(c, kComponentKeys));
  return cd;
}

// ---------------------------------------------------------------- reading, one component at a time

// Bytes of a document from memory or from a file descriptor, counted against the size cap.
class ByteSource {
 public:
  // With the whole text in memory its size is known, so the cap is checked at once. begin_ marks
  // the start so that Position can count from it.
  ByteSource(const char* data, size_t size, size_t limit)
      : data_(data), end_(data + size), begin_(data), limit_(limit), fd_(-1) {
    if (size > limit) TooLarge();
  }
  // The descriptor is neither owned nor closed here. data_ equals end_ at the start, so the first
  // Peek fills the 1 MiB buffer.
  ByteSource(int fd, size_t limit, std::string path) : limit_(limit), fd_(fd), path_(std::move(path)) {
    buffer_.resize(size_t(1) << 20);
    data_ = end_ = begin_ = buffer_.data();
  }
  // Next byte, or -1 at the end.
  int Peek() {
    // Refills only once the buffer is used up. Returns -1 both at the end of memory and at the end
    // of the file.
    if (data_ == end_ && !Refill()) return -1;
    return static_cast<unsigned char>(*data_);
  }
  // Expects that Peek has just returned a byte, so data_ still points inside the buffer.
  void Advance() { ++data_; }
  // Bytes taken so far.
  size_t Position() const { return fd_ < 0 ? size_t(data_ - begin_) : total_ - size_t(end_ - data_); }
  // The byte (counted from 1) of the first NUL byte handed on, or 0.
  size_t FirstNul() const { return firstNul_; }
  // Keeps only the first NUL. Position counts from 0, so adding 1 leaves 0 free to mean "none".
  void NoteNul() {
    if (firstNul_ == 0) firstNul_ = Position() + 1;
  }

 private:
  const char* data_;
  const char* end_;
  const char* begin_;  // of the text in memory
  size_t limit_;
  int fd_;
  std::string path_;
  std::vector<char> buffer_;
  size_t total_ = 0;
  size_t firstNul_ = 0;

  [[noreturn]] void TooLarge() const { Fail("", "file larger than " + SizeText(limit_)); }
  // The loop runs again only after EINTR. The cap is checked on the running total, so a file that
  // grew past it after LoadLibraryFile's fstat is still refused. At the end of the file the buffer
  // stays empty, so each later Peek reads again and gets 0.
  bool Refill() {
    if (fd_ < 0) return false;
    for (;;) {
      ssize_t n = read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw PcbError("Cannot read library " + hostapi::QuotedPath(path_) + ": " + std::strerror(errno));
      total_ += size_t(n);
      if (total_ > limit_) TooLarge();
      data_ = buffer_.data();
      end_ = data_ + n;
      return n > 0;
    }
  }
};

// Input iterator over a ByteSource for the JSON parser.
class ByteIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;
  // A default iterator has no source and serves as the parser's end.
  ByteIterator() = default;
  explicit ByteIterator(ByteSource* s) : src_(s) {}
  // The parser takes a NUL byte for the end of its input: anything after it would be dropped
  // unread, and a file that starts with one would look empty. It gets a byte the parser
  // refuses instead, and the source remembers where it was.
  char operator*() const {
    const int c = src_->Peek();
    if (c != 0) return char(c);
    src_->NoteNul();
    return '\x01';
  }
  // Moves on in the source itself; every copy of the iterator shares the same position.
  ByteIterator& operator++() {
    src_->Advance();
    return *this;
  }
  ByteIterator operator++(int) {
    ByteIterator r = *this;
    ++*this;
    return r;
  }
  // Only comparisons with the end are made: equal when both are at the end.
  bool operator==(const ByteIterator& o) const { return AtEnd() == o.AtEnd(); }
  bool operator!=(const ByteIterator& o) const { return !(*this == o); }

 private:
  ByteSource* src_ = nullptr;
  // With no source, the iterator is at the end. Otherwise it is at the end once Peek finds no more
  // bytes.
  bool AtEnd() const { return !src_ || src_->Peek() < 0; }
};

// A short, safe rendering of a name from a file for a message.
std::string ShownName(const std::string& name) {
  // A name of more than 64 bytes keeps its first 64 and gets "...". Bytes below 0x20 become '?',
  // so a line break in a name cannot break the message.
  constexpr size_t kShown = 64;
  std::string shown = name.size() > kShown ? name.substr(0, kShown) + "..." : name;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return "\"" + shown + "\"";
}

// What the JSON parser's complaint means for a library file, in the user's words, with where
// the damage is.
std::string DamageText(const std::string& what, size_t byte, size_t nulByte) {
  std::string where;
  const size_t at = what.find(" at line ");
  unsigned long line = 0, column = 0;
  if (at != std::string::npos && std::sscanf(what.c_str() + at, " at line %lu, column %lu", &line, &column) == 2)
    where = "line " + std::to_string(line) + ", column " + std::to_string(column);
  if (byte > 0) where += (where.empty() ? "byte " : " (byte ") + std::to_string(byte) + (where.empty() ? "" : ")");
  auto has = [&](const char* s) { return what.find(s) != std::string::npos; };
  std::string kind;
  // The parser failed on the byte ByteIterator put in place of the first NUL, so the NUL itself is
  // named.
  if (nulByte != 0 && nulByte == byte) {
    kind = "a NUL byte stands there; a library is text and holds none";
    return "it is damaged" + (where.empty() ? std::string() : " at " + where) + ": " + kind;
  }
  // The end of input at byte 0 or 1 means nothing was there to read.
  if (has("unexpected end of input") && byte <= 1) return "the file is empty";
  if (has("unexpected end of input") || has("missing closing quote"))
    return "it ends too early" + (where.empty() ? std::string() : ", at " + where) +
           ": the file was cut short or is incomplete";
  // Only the first phrase that matches the parser's complaint picks the kind, so the order of
  // these tests decides which wording is used.
  if (has("UTF-8"))
    kind = "a text holds bytes that are not UTF-8 characters";
  else if (has("control character"))
    kind = "a text holds a control character (such as a line break) that is not escaped";
  else if (has("\\u") || has("surrogate"))
    kind = "a text holds a malformed \\u escape";
  else if (has("number overflow"))
    kind = "a number is too large";
  else if (has("invalid number"))
    kind = "a number is malformed";
  else if (has("expected end of input"))
    kind = "more follows the end of the library's text";
  else if (has("invalid literal"))
    kind = "a word stands where a value should be";
  else
    kind = "the text does not follow the library format there";
  return "it is damaged" + (where.empty() ? std::string() : " at " + where) + ": " + kind;
}

// Parses a document; each component is checked and kept as plain data the moment its text
// ends, and its JSON tree is dropped; so is each primitive's the moment its own text ends. Memory
// holds the library as plain data, never the document.
LibraryData ParseStream(ByteSource& src) {
  // The callback below is given the depth of each event. Depth is 1 for the document's own
  // members, 2 for an element of "components", 3 for a component's members and 4 for an element of
  // "primitives". Returning false drops the finished value from the tree.
  LibraryData lib;
  std::string topKey, componentKey, componentName;
  bool inComponents = false, componentsSeen = false;
  bool inPrimitives = false, primitivesSeen = false;
  size_t count = 0;  // components complete; the one being read has this index
  std::vector<PrimitiveData> primitives;  // of the component being read
  size_t primitiveCount = 0;
  // The first error in a component is kept and later ones are ignored. It is thrown only after the
  // format and version checks, so a file that is not a library is reported as such.
  std::optional<PcbError> componentError;  // reported after the document's own checks, as before
  bool formatRead = false, versionRead = false;  // given already, and right
  auto component = [&] { return "components[" + std::to_string(count) + "]"; };
  auto refuse = [&](const std::string& message) {
    if (!componentError) componentError = PcbError(message);
  };
  // The keys seen, the depth, and whether the parser is inside "components" or "primitives" decide
  // which finished values are taken out as plain data and which stay in the small tree that is
  // left.
  auto callback = [&](int depth, json::parse_event_t event, json& parsed) -> bool {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // depth+1 is the nesting the new object or list reaches.
        if (size_t(depth) + 1 > kMaxJsonDepth) Fail("", "nested too deeply");
        // Only a list under the top-level key "components" is streamed. A "components" of another
        // type stays in the tree and is refused later by GetArray.
        if (depth == 1 && event == json::parse_event_t::array_start && topKey == "components") {
          if (componentsSeen) Fail("", "\"components\" given twice");
          inComponents = componentsSeen = true;
        } else if (depth == 2 && inComponents && event == json::parse_event_t::object_start) {
          componentKey.clear();
          componentName.clear();
          primitives.clear();
          primitiveCount = 0;
          primitivesSeen = false;
        } else if (depth == 3 && inComponents && event == json::parse_event_t::array_start &&
                   componentKey == "primitives") {
          // refuse, not Fail, so the rest of the document is still read and the format check can
          // come first. Primitives of a second list are then dropped unread at 1093.
          if (primitivesSeen) refuse(component() + ": \"primitives\" given twice");
          inPrimitives = primitivesSeen = true;
        }
        return true;
      case json::parse_event_t::key:
        if (depth == 1) topKey = parsed.is_string() ? parsed.get<std::string>() : std::string();
        else if (depth == 3 && inComponents) componentKey = parsed.is_string() ? parsed.get<std::string>() : std::string();
        return true;
      // The end of the components list or of a primitives list is kept, which leaves the emptied
      // list in the tree. Any other list ending falls through, like an object, so a primitive or
      // component given as a list is still counted and refused by its reader.
      case json::parse_event_t::array_end:
        if (depth == 1 && inComponents) {
          inComponents = false;
          return true;
        }
        if (depth == 3 && inPrimitives) {
          inPrimitives = false;
          return true;
        }
        [[fallthrough]];
      case json::parse_event_t::object_end:
      case json::parse_event_t::value:
        if (depth == 4 && inPrimitives) {
          // One primitive is complete.
          if (componentError || count >= kMaxComponents) return false;
          if (++primitiveCount > kMaxPrimitives) {
            refuse(component() + (componentName.empty() ? "" : " " + ShownName(componentName)) + " holds more than " +
                   std::to_string(kMaxPrimitives) + " primitives, more than any footprint has");
            primitives = {};
            // Nothing the rest could say comes first: the run-away file is not read to its end.
            if (formatRead && versionRead) throw *componentError;
            return false;
          }
          try {
            // Where: the component by place and name (when its name came first), the primitive by place.
            primitives.push_back(ReadPrimitive(
                parsed, component() + (componentName.empty() ? "." : " " + ShownName(componentName) + ", ") +
                            "primitives[" + std::to_string(primitiveCount - 1) + "]"));
          } catch (const PcbError& e) {
            refuse(e.what());
          }
          // The primitive's tree is dropped whether it was read or refused.
          return false;
        }
        // Format and version are noted as they go by, for the early stop at 1099.
        if (depth == 1 && event == json::parse_event_t::value) {
          if (topKey == "format") formatRead = parsed.is_string() && parsed == "pcblib";
          if (topKey == "version") versionRead = parsed.is_number_integer() && parsed.get<int64_t>() == kFormatVersion;
        }
        // Kept only for messages and cut to 256 bytes. It is known only when "name" comes before
        // "primitives" in the component.
        if (depth == 3 && inComponents && event == json::parse_event_t::value && componentKey == "name" &&
            parsed.is_string())
          componentName = parsed.get_ref<const std::string&>().substr(0, 256);
        // Everything outside a component element is kept in the tree.
        if (depth != 2 || !inComponents) return true;
        // One element of "components" is complete.
        if (++count > kMaxComponents || componentError) {
          primitives = {};
          return false;
        }
        try {
          // count was already raised, so this component's index is count-1.
          lib.components.push_back(
              ReadComponent(parsed, "components[" + std::to_string(count - 1) + "]", std::move(primitives)));
        } catch (const PcbError& e) {
          componentError = e;
        }
        // primitives was moved from, so it is reset before the next component starts.
        primitives = {};
        return false;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(ByteIterator(&src), ByteIterator(), callback);
  } catch (const json::parse_error& e) {
    // A PcbError thrown by Fail inside the callback is not a JSON exception and passes through
    // unchanged. Only the parser's own complaints are turned into damage texts.
    Fail("", DamageText(e.what(), e.byte, src.FirstNul()));
  } catch (const json::exception& e) {
    // These exceptions carry no byte, so the source's position stands in for it.
    Fail("", DamageText(e.what(), src.Position(), src.FirstNul()));
  }
  // What is left is the document's own members with the two streamed lists emptied.
  if (!doc.is_object()) Fail("", "not a PCB library document");
  auto fmt = doc.find("format");
  if (fmt == doc.end() || !fmt->is_string() || *fmt != "pcblib") Fail("", "not a PCB library document (\"format\" is not \"pcblib\")");
  const json& ver = Member(doc, "version", "");
  if (!ver.is_number_integer() || ver.get<int64_t>() != kFormatVersion) {
    // The version is shown as JSON text cut to 32 bytes. For example, 2 shows as 2 and "2" shows
    // with its quotes.
    std::string shown = ver.dump();
    if (shown.size() > 32) shown = shown.substr(0, 32) + "...";
    Fail("", "unsupported library format version " + shown + " (this editor reads version " +
                 std::to_string(kFormatVersion) + ")");
  }
  lib.origin = GetPoint(Member(doc, "origin", ""), "origin");
  lib.foreign.Set("", ForeignText(doc, kDocumentKeys));
  // "mechanicalLayers" may be absent; both lists then stay empty.
  auto mech = doc.find("mechanicalLayers");
  if (mech != doc.end()) {
    if (!mech->is_object()) Fail("mechanicalLayers", "expected an object");
    // "enabled" takes 1..16, while "shown" takes the layer numbers LayerName calls "Mechanical
    // Layer 1".."16".
    lib.mechanicalEnabled = GetLayerList(*mech, "enabled", "mechanicalLayers", 1, 16);
    lib.mechanicalShown = GetLayerList(*mech, "shown", "mechanicalLayers", 57, 72);
    lib.foreign.Set("mechanicalLayers", ForeignText(*mech, kMechanicalKeys));
  }
  // The elements were taken out while reading; what is left must still be a list.
  GetArray(doc, "components", "", kMaxComponents);
  // The callback raised count past the cap and then stopped reading, so the overflow is reported
  // here as an ordinary list error.
  if (count > kMaxComponents) Fail("components", "more than " + std::to_string(kMaxComponents) + " entries");
  if (componentError) throw *componentError;
  return lib;
}

// ---------------------------------------------------------------- writing text

// Decimal text of an integer at P; returns its end. The same text as std::to_chars, in fewer
// steps for the coordinates that make up most of a library file.
char* WriteDecimal(char* p, int64_t v) {
  // Writes two digits at a time: entry 2n of the table is the pair for n. For example, -1234 gives
  // '-', then u=1234 and n=4. The loop writes "34" and leaves u=12, which gives "12" in front, so
  // the result is "-1234".
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint64_t u = uint64_t(v);
  if (v < 0) {
    *p++ = '-';
    // Negating in unsigned arithmetic also gives the magnitude of INT64_MIN, 2^63.
    u = 0 - u;
  }
  // From 11 digits on, std::to_chars writes the number. A 20-byte room covers the 19 digits of
  // 2^63.
  if (u >= 10000000000ull) return std::to_chars(p, p + 20, u).ptr;
  // n is the digit count, so the digits can be written backwards from the end.
  int n = u < 10 ? 1 : u < 100 ? 2 : u < 1000 ? 3 : u < 10000 ? 4 : u < 100000 ? 5 : u < 1000000 ? 6
        : u < 10000000 ? 7 : u < 100000000 ? 8 : u < 1000000000 ? 9 : 10;
  char* end = p + n;
  char* q = end;
  while (u >= 100) {
    const uint64_t i = (u % 100) * 2;
    u /= 100;
    q -= 2;
    q[0] = kPairs[i];
    q[1] = kPairs[i + 1];
  }
  if (u >= 10) {
    q[-2] = kPairs[u * 2];
    q[-1] = kPairs[u * 2 + 1];
  } else {
    q[-1] = char('0' + u);
  }
  return end;
}

// 24 bytes cover a sign and any int64_t.
void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  out.append(buf, WriteDecimal(buf, v));
}

// Plain printable ASCII goes out as it is; anything else takes the JSON library's escaping,
// which also replaces invalid UTF-8 rather than failing the whole save.
bool IsPlain(const std::string& s) {
  // Every byte from 0x7F up counts as not plain, so any non-ASCII text goes to Escaped.
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

// Adds its own quotes and keeps UTF-8 unescaped. For example, a"b gives "a\"b".
std::string Escaped(const std::string& s) { return ojson(s).dump(-1, ' ', false, ojson::error_handler_t::replace); }

void AppendString(std::string& out, const std::string& s) {
  if (!IsPlain(s)) {
    out += Escaped(s);
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

void AppendPoint(std::string& out, const Point& p) {
  out += '[';
  AppendInt(out, p.first);
  out += ',';
  AppendInt(out, p.second);
  out += ']';
}

void AppendLayerList(std::string& out, const std::vector<int>& layers) {
  out += '[';
  for (size_t i = 0; i < layers.size(); ++i) {
    if (i) out += ',';
    AppendInt(out, layers[i]);
  }
  out += ']';
}

// A primitive's text is put together in a buffer on the stack and appended in one piece: one
// size check for the whole primitive instead of one for every piece of it.
class Cursor {
 public:
  // Writes with no bounds check; the caller sizes the buffer with PrimitiveBytes.
  explicit Cursor(char* p) : p_(p) {}
  char* End() const { return p_; }
  template <size_t N>
  void Lit(const char (&s)[N]) {
    std::memcpy(p_, s, N - 1);
    p_ += N - 1;
  }
  void Char(char c) { *p_++ = c; }
  void Int(int64_t v) { p_ = WriteDecimal(p_, v); }
  // Numbers as the JSON library prints them (shortest text that reads back, always with a
  // fraction or an exponent), so files stay byte for byte what they were.
  void Double(double v) {
    // Whole numbers (most angles) the way the JSON library prints them, without its search for
    // the shortest digits.
    if (v >= -kWholeLimit && v <= kWholeLimit && v == double(int32_t(v)) && !(v == 0 && std::signbit(v))) {
      Int(int32_t(v));
      Lit(".0");
      return;
    }
    // A value that is not finite is written as null, as the JSON library writes it.
    if (!std::isfinite(v)) Lit("null");
    else p_ = nlohmann::detail::to_chars(p_, p_ + kDoubleBytes, v);
  }
  template <size_t N>
  void Field(const char (&key)[N], int64_t v) {
    Lit(key);
    Int(v);
  }
  void Pt(const Point& pt) {
    Char('[');
    Int(pt.first);
    Char(',');
    Int(pt.second);
    Char(']');
  }
  void String(const std::string& s) {
    if (IsPlain(s)) {
      Char('"');
      Bytes(s.data(), s.size());
      Char('"');
    } else {
      std::string escaped = Escaped(s);
      Bytes(escaped.data(), escaped.size());
    }
  }
  // Members kept from the file, after the object's own.
  void Members(const std::string& text) {
    // Nothing is written when nothing was kept, so no empty comma appears.
    if (text.empty()) return;
    Char(',');
    Bytes(text.data(), text.size());
  }
  void Outline(const std::vector<Point>& pts) {
    Lit("\"outline\":[");
    for (size_t i = 0; i < pts.size(); ++i) {
      if (i) Char(',');
      Pt(pts[i]);
    }
    Char(']');
  }

  // kFixedBytes comes to 13*20 + 2*32 + 256 = 580 bytes. kPointBytes is two ints, two brackets and
  // a comma, plus one spare byte.
  static constexpr double kWholeLimit = 1e6;
  static constexpr size_t kIntBytes = 20;     // any int64_t
  static constexpr size_t kDoubleBytes = 32;  // the JSON library's shortest form, sign included
  static constexpr size_t kPointBytes = 2 * kIntBytes + 4;
  // Room for any primitive but its texts and outline: the longest kind, a pad, has 13 numbers,
  // one angle and under 200 bytes of keys.
  static constexpr size_t kFixedBytes = 13 * kIntBytes + 2 * kDoubleBytes + 256;
  // Escaping makes at most six bytes of one.
  static size_t StringBytes(const std::string& s) { return (IsPlain(s) ? s.size() : 6 * s.size()) + 2; }

 private:
  char* p_;
  void Bytes(const char* s, size_t n) {
    std::memcpy(p_, s, n);
    p_ += n;
  }
};

// The three kept texts, plus one byte for each comma Members may add.
size_t ForeignBytes(const PrimitiveData& p) {
  if (p.foreign.Empty()) return 0;
  return p.foreign.Of().size() + p.foreign.Of("shape").size() + p.foreign.Of("size").size() + 3;
}

// Both texts are counted whatever the kind. Each outline point gets one more byte for its
// separator. A region of 100 points comes to 580 + 2 + 2 + 4500 = 5084 bytes.
size_t PrimitiveBytes(const PrimitiveData& p) {
  return Cursor::kFixedBytes + Cursor::StringBytes(p.name) + Cursor::StringBytes(p.text) +
         (Cursor::kPointBytes + 1) * p.outline.size() + ForeignBytes(p);
}

// Keys go out in the order ReadPrimitive reads them and KnownKeys lists them, so a file that is
// read and saved again keeps its text.
void WritePrimitive(Cursor& out, const PrimitiveData& p) {
  out.Lit("{\"kind\":\"");
  switch (p.kind) {
    case PrimKind::Arc: out.Lit("arc"); break;
    case PrimKind::Pad: out.Lit("pad"); break;
    case PrimKind::Via: out.Lit("via"); break;
    case PrimKind::Track: out.Lit("track"); break;
    case PrimKind::Text: out.Lit("text"); break;
    case PrimKind::Fill: out.Lit("fill"); break;
    case PrimKind::Region: out.Lit("region"); break;
    case PrimKind::Body: out.Lit("body"); break;
    default: out.Lit("?"); break;
  }
  // The literal closes the kind's string before "layer".
  out.Field("\",\"layer\":", p.layer);
  switch (p.kind) {
    case PrimKind::Pad:
      out.Field(",\"x\":", p.x);
      out.Field(",\"y\":", p.y);
      out.Lit(",\"rotation\":");
      out.Double(p.rotation);
      out.Lit(",\"name\":");
      out.String(p.name);
      out.Field(",\"holeSize\":", p.holeSize);
      // This literal opens the "shape" object, which the next Lit closes before "size" opens.
      out.Field(",\"shape\":{\"top\":", p.shape[kTop]);
      out.Field(",\"mid\":", p.shape[kMid]);
      out.Field(",\"bottom\":", p.shape[kBottom]);
      // A pad's kept shape members go inside its "shape" object, after top, mid and bottom.
      if (!p.foreign.Empty()) out.Members(p.foreign.Of("shape"));
      out.Lit("},\"size\":{\"top\":");
      out.Pt(p.size[kTop]);
      out.Lit(",\"mid\":");
      out.Pt(p.size[kMid]);
      out.Lit(",\"bottom\":");
      out.Pt(p.size[kBottom]);
      if (!p.foreign.Empty()) out.Members(p.foreign.Of("size"));
      out.Char('}');
      break;
    case PrimKind::Via:
      out.Field(",\"x\":", p.x);
      out.Field(",\"y\":", p.y);
      out.Field(",\"size\":", p.viaSize);
      out.Field(",\"holeSize\":", p.holeSize);
      // The literal opens the flags list, which is closed at 1383.
      out.Field(",\"flags\":[", p.flags[0]);
      out.Field(",", p.flags[1]);
      out.Char(']');
      break;
    case PrimKind::Track:
    case PrimKind::Fill:
      out.Field(",\"x1\":", p.x1);
      out.Field(",\"y1\":", p.y1);
      out.Field(",\"x2\":", p.x2);
      out.Field(",\"y2\":", p.y2);
      if (p.kind == PrimKind::Track) out.Field(",\"width\":", p.width);
      break;
    case PrimKind::Arc:
      out.Field(",\"x\":", p.x);
      out.Field(",\"y\":", p.y);
      out.Field(",\"radius\":", p.radius);
      out.Lit(",\"startAngle\":");
      out.Double(p.startAngle);
      out.Lit(",\"endAngle\":");
      out.Double(p.endAngle);
      out.Field(",\"width\":", p.width);
      break;
    case PrimKind::Text:
      out.Field(",\"x\":", p.x);
      out.Field(",\"y\":", p.y);
      out.Lit(",\"text\":");
      out.String(p.text);
      out.Field(",\"width\":", p.width);
      out.Field(",\"height\":", p.height);
      break;
    case PrimKind::Region:
      out.Field(",\"regionKind\":", p.regionKind);
      out.Char(',');
      out.Outline(p.outline);
      break;
    case PrimKind::Body:
      out.Field(",\"standoffHeight\":", p.standoffHeight);
      out.Field(",\"overallHeight\":", p.overallHeight);
      out.Field(",\"side\":", p.side);
      out.Field(",\"regionKind\":", p.regionKind);
      out.Char(',');
      out.Outline(p.outline);
      break;
  }
  // Kept members of the primitive itself come last, just before it closes.
  if (!p.foreign.Empty()) out.Members(p.foreign.Of());
  out.Char('}');
}

// Prefix (a separator) and the primitive, appended to Out in one piece.
template <size_t N>
void AppendPrimitive(std::string& out, const char (&prefix)[N], const PrimitiveData& p) {
  // N counts the prefix's NUL, which is one spare byte. Most primitives fit in the 2048 bytes on
  // the stack; a long outline or text, such as the 5084-byte region, goes to the heap.
  const size_t bytes = N + PrimitiveBytes(p);
  char onStack[2048];
  std::unique_ptr<char[]> onHeap;
  char* buf = onStack;
  if (bytes > sizeof onStack) {
    onHeap.reset(new char[bytes]);
    buf = onHeap.get();
  }
  Cursor c(buf);
  c.Lit(prefix);
  WritePrimitive(c, p);
  out.append(buf, size_t(c.End() - buf));
}

}  // namespace

// The primitive on its own, with no separator in front.
void AppendPrimitiveText(std::string& out, const PrimitiveData& p) { AppendPrimitive(out, "", p); }

// One primitive per line: small files that still read and compare well line by line.
void AppendComponentText(std::string& out, bool first, const std::string& name, const std::string& description,
                         Coord height, const std::optional<Point>& referencePoint, size_t primitiveCount,
                         const std::function<const PrimitiveData&(size_t)>& primitive, const ForeignMembers& foreign) {
  // Only the first component goes without a comma.
  out += first ? "\n  {" : ",\n  {";
  out += "\"name\": ";
  AppendString(out, name);
  out += ", \"description\": ";
  AppendString(out, description);
  out += ", \"height\": ";
  AppendInt(out, height);
  out += ",\n   \"referencePoint\": ";
  // null stands for "no reference point", as ReadComponent reads it.
  if (referencePoint) AppendPoint(out, *referencePoint);
  else out += "null";
  out += ",\n   \"primitives\": [";
  for (size_t j = 0; j < primitiveCount; ++j) {
    if (j) AppendPrimitive(out, ",\n    ", primitive(j));
    else AppendPrimitive(out, "\n    ", primitive(j));
  }
  // An empty list closes on the same line, as "[]".
  out += primitiveCount ? "\n   ]" : "]";
  // The component's kept members come after "primitives", led by ", ".
  if (!foreign.Empty()) {
    out += ", ";
    out += foreign.Of();
  }
  out += '}';
}

// "mechanicalLayers" is always written, with empty lists when there are none. The document's kept
// members come before "components", so the open list stays last for AppendComponentText and
// AppendLibraryTail.
void AppendLibraryHead(std::string& out, const Point& origin, const std::vector<int>& mechanicalEnabled,
                       const std::vector<int>& mechanicalShown, const ForeignMembers& foreign) {
  out += "{\"format\": \"pcblib\", \"version\": ";
  AppendInt(out, kFormatVersion);
  out += ",\n \"origin\": ";
  AppendPoint(out, origin);
  out += ",\n \"mechanicalLayers\": {\"enabled\":";
  AppendLayerList(out, mechanicalEnabled);
  out += ",\"shown\":";
  AppendLayerList(out, mechanicalShown);
  if (const std::string& kept = foreign.Of("mechanicalLayers"); !kept.empty()) {
    out += ',';
    out += kept;
  }
  out += "},\n ";
  if (const std::string& kept = foreign.Of(); !kept.empty()) {
    out += kept;
    out += ",\n ";
  }
  out += "\"components\": [";
}

// Closes the components list and the document. An empty list stays "[]" on one line.
void AppendLibraryTail(std::string& out, bool noComponents) { out += noComponents ? "]\n}\n" : "\n ]\n}\n"; }

// Read again on every call. The variable must be a whole decimal number. For example, 1048576 sets
// a cap of 1 MiB, while "0", "12x" and anything not below kMaxFileBytes are ignored.
size_t LibraryByteLimit() {
  size_t limit = kMaxFileBytes;
  // A lower cap may be asked for (tests of what happens at the cap); never a higher one.
  if (const char* env = std::getenv("PS_PCBLIB_MAX_BYTES")) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(env, &end, 10);
    if (end != env && *end == '\0' && v > 0 && v < limit) limit = size_t(v);
  }
  return limit;
}

// A text over the cap fails in ByteSource before anything is parsed.
LibraryData ParseLibrary(const std::string& text) {
  ByteSource src(text.data(), text.size(), LibraryByteLimit());
  return ParseStream(src);
}

// The same text SaveLibraryFile writes, built in one string.
std::string SerializeLibrary(const LibraryData& lib) {
  std::string out;
  AppendLibraryHead(out, lib.origin, lib.mechanicalEnabled, lib.mechanicalShown, lib.foreign);
  for (size_t i = 0; i < lib.components.size(); ++i) {
    const ComponentData& c = lib.components[i];
    AppendComponentText(out, i == 0, c.name, c.description, c.height, c.referencePoint, c.primitives.size(),
                        [&](size_t j) -> const PrimitiveData& { return c.primitives[j]; }, c.foreign);
  }
  AppendLibraryTail(out, lib.components.empty());
  return out;
}

// ---------------------------------------------------------------- files

int OpenRegularFile(const std::string& path, const char* what) {
  // Throws where the hostapi version returns -1. O_NONBLOCK keeps a FIFO from blocking the open.
  // The type is checked on the open descriptor, and a folder gets a message of its own.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw PcbError(std::string("Cannot open ") + what + " " + hostapi::QuotedPath(path) + ": " + std::strerror(errno));
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    throw PcbError(std::string("Cannot read ") + what + " " + hostapi::QuotedPath(path) + ": " + std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    throw PcbError(std::string("Cannot read ") + what + " " + hostapi::QuotedPath(path) + ": " +
                   (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file"));
  }
  // Regular files never block; reads go on as usual.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// closer closes the descriptor on every way out, including throws. The cap is checked up front
// with fstat, and ByteSource checks it again while reading. Read failures already name the library
// and pass through; any other refusal gets "Library "P" is refused: " in front.
LibraryData LoadLibraryFile(const std::string& path) {
  int fd = OpenRegularFile(path, "library");
  struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
  } closer{fd};
  const size_t limit = LibraryByteLimit();
  struct stat st;
  if (fstat(fd, &st) == 0 && uint64_t(st.st_size) > limit)
    throw PcbError("Library " + hostapi::QuotedPath(path) + " is refused: file larger than " + SizeText(limit));
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  ByteSource src(fd, limit, path);
  try {
    return ParseStream(src);
  } catch (const PcbError& e) {
    std::string msg = e.what();
    if (msg.rfind("Cannot read library", 0) == 0) throw;
    throw PcbError("Library " + hostapi::QuotedPath(path) + " is refused: " + msg);
  }
}

namespace {

// For example, "lib.json" gives "." and "/a/b.json" gives "/a".
std::string FolderOf(const std::string& path) {
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Matches the prefix followed by any six characters, the length mkostemp fills in for XXXXXX.
bool IsTempName(const std::string& name) {
  return name.size() == std::strlen(kTempPrefix) + 6 && name.compare(0, std::strlen(kTempPrefix), kTempPrefix) == 0;
}

// Files an earlier, interrupted save left behind: the target was never touched, so they are
// removed, unless a running save (ours or another process's) still holds them.
void RemoveLeftovers(const std::string& folder) {
  // Runs once per folder per process. The mutex guards the set from writers saving at the same
  // time.
  static std::mutex lock;
  static std::set<std::string> done;
  {
    std::lock_guard<std::mutex> g(lock);
    // The folder is entered before the scan, so a second caller skips it even while the first is
    // still scanning.
    if (!done.insert(folder).second) return;
  }
  std::error_code ec;
  // A listing error just ends the scan; the save goes on.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsTempName(name)) continue;
    // O_NOFOLLOW makes a link with a temporary name fail to open and be skipped. O_NONBLOCK keeps
    // a FIFO from blocking.
    int fd = open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // The non-blocking lock succeeds only when no writer holds the file. A writer takes LOCK_EX at
    // 1617 and keeps it until its descriptor is closed.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(it->path().c_str());
    close(fd);
  }
}

}  // namespace

// Order: the target is checked before anything is created, leftovers are cleared, then the
// temporary file is made, entered and locked. The folder is the target's, so the final rename
// stays within one file system.
AtomicFileWriter::AtomicFileWriter(std::string path, std::string what, size_t maxBytes)
    : path_(std::move(path)), what_(std::move(what)), maxBytes_(maxBytes) {
  CheckTarget();
  std::string folder = FolderOf(path_);
  RemoveLeftovers(folder);
  std::string tmpl = folder + "/" + kTempPrefix + "XXXXXX";
  temp_.assign(tmpl.begin(), tmpl.end());
  temp_.push_back('\0');
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  // Nothing was created yet, so there is nothing to abandon.
  if (fd_ < 0) Failed("creating a temporary file in \"" + folder + "\"", errno, false);
  live_.Begin(TempName());
  // Marks the file as in use, so another run's clean-up leaves it alone.
  flock(fd_, LOCK_EX);
  // A quarter more than the flush size (327680 bytes), so that the text appended past the
  // threshold before MaybeFlush runs needs no reallocation.
  buffer_.reserve(kFlushBytes + (kFlushBytes >> 2));
}

// After Commit, fd_ is -1, so the renamed file is never removed.
AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

// Can be called any number of times; only the first call with an open descriptor removes the file.
void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    unlink(temp_.data());
  }
  live_.End();
}

std::string AtomicFileWriter::TempName() const { return std::string(temp_.data()); }

// The caller's errno is already taken as the argument, so close and unlink in Abandon cannot
// change the reason shown.
void AtomicFileWriter::Failed(const std::string& what, int err, bool abandon) {
  if (abandon) Abandon();
  throw PcbError("Cannot save " + what_ + " \"" + path_ + "\": " + what + " failed: " + std::strerror(err));
}

// Counts bytes written, bytes buffered and bytes to come. With a 1 MiB cap, 900 KiB written and
// 200 KiB buffered, the save is refused and the target is untouched.
void AtomicFileWriter::CheckSize(uint64_t more) {
  if (written_ + buffer_.size() + more > maxBytes_) {
    Abandon();
    throw PcbError("Cannot save " + what_ + " \"" + path_ + "\": it would be larger than " +
                   SizeText(maxBytes_) + ", more than the editor can read back; the file was left as it was");
  }
}

// Short writes continue from where they stopped, and written_ counts each piece.
void AtomicFileWriter::WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Failed("writing the temporary file \"" + TempName() + "\"", errno);
    }
    data += n;
    size -= size_t(n);
    written_ += uint64_t(n);
  }
}

// After Abandon, fd_ is -1 and any further write is refused. CheckSize(0) runs before each chunk
// goes out, so the cap holds chunk by chunk.
void AtomicFileWriter::Flush() {
  if (fd_ < 0) throw PcbError("Cannot save " + what_ + " \"" + path_ + "\": the save was abandoned");
  CheckSize(0);
  WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  // Start the disk on what is written while the rest is made, so the sync at the end has little
  // left to wait for; a megabyte or more at a time. Only a hint: the sync reports any failure.
  if (written_ - started_ >= kWritebackBytes) {
    sync_file_range(fd_, off_t(started_), off_t(written_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
}

// Flushes first so that the buffered text stays ahead of the copied bytes in the file. Passing
// nullptr for the output offset lets the copy follow fd_'s own position, after the writes.
void AtomicFileWriter::CopyFrom(int fd, uint64_t offset, uint64_t length) {
  Flush();
  CheckSize(length);
  off_t in = off_t(offset);
  while (length > 0) {
    // Copies in the kernel, at most 1 GiB per call. in advances, so the pread loop below goes on
    // from where the copy stopped.
    ssize_t n = copy_file_range(fd, &in, fd_, nullptr, size_t(std::min<uint64_t>(length, uint64_t(1) << 30)), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // not offered here: the plain road below
    length -= uint64_t(n);
    written_ += uint64_t(n);
  }
  std::vector<char> chunk(kFlushBytes);
  while (length > 0) {
    ssize_t n = pread(fd, chunk.data(), size_t(std::min<uint64_t>(length, chunk.size())), in);
    if (n < 0 && errno == EINTR) continue;
    // The source ending before Length is reached is reported as EIO.
    if (n <= 0) Failed("reading back the footprints written out earlier", n < 0 ? errno : EIO);
    WriteAll(chunk.data(), size_t(n));
    in += n;
    length -= uint64_t(n);
  }
}

// In the constructor fd_ is still -1, so Abandon only ends the table entry.
void AtomicFileWriter::CheckTarget() {
  std::string why;
  if (!hostapi::CheckWriteTarget(path_, &why)) {
    Abandon();
    throw PcbError("Cannot save " + what_ + ": " + why);
  }
}

// Order matters: flush, check the target again, sync, set the mode, close, rename, sync the
// folder. The target changes only at the rename.
void AtomicFileWriter::Commit(bool sync) {
  Flush();
  // Looked at again just before the rename: something put there meanwhile is not replaced.
  CheckTarget();
  if (sync && fsync(fd_) != 0) Failed("syncing the temporary file \"" + TempName() + "\"", errno);
  // Keep the mode of the file we replace; a new file gets the usual 0644.
  struct stat st;
  // stat follows a link, so the mode is that of the file it leads to, while the rename replaces
  // the link itself. A 0664 file stays 0664, and a new file gets 0644 instead of mkostemp's 0600.
  mode_t mode = (stat(path_.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (fchmod(fd_, mode) != 0) Failed("setting the mode of the temporary file \"" + TempName() + "\"", errno);
  int fd = fd_;
  // fd_ is cleared before the close, so the destructor will not close it again. The failure paths
  // below unlink by hand.
  fd_ = -1;
  if (close(fd) != 0) {
    int err = errno;
    unlink(temp_.data());
    live_.End();
    throw PcbError("Cannot save " + what_ + " \"" + path_ + "\": closing the temporary file failed: " + std::strerror(err));
  }
  if (rename(temp_.data(), path_.c_str()) != 0) {
    int err = errno;
    unlink(temp_.data());
    live_.End();
    throw PcbError("Cannot save " + what_ + " \"" + path_ + "\": renaming \"" + TempName() + "\" to it failed: " +
                   std::strerror(err));
  }
  // The temporary name is gone after the rename, so the table entry ends.
  live_.End();
  if (sync) {
    // The rename itself lasts only once the folder is on disk.
    int dir = open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      // A failure here is ignored; the file is already in place.
      fsync(dir);
      close(dir);
    }
  }
}

// No size cap, and Commit syncs before it returns.
void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  AtomicFileWriter w(path, "file", std::numeric_limits<size_t>::max());
  w.Append(bytes);
  w.Commit();
}

// The cap is the reader's own, so a saved library can always be loaded again. MaybeFlush after
// each component keeps memory at about 256 KiB plus one component. The text is the same as
// SerializeLibrary's.
void SaveLibraryFile(const std::string& path, const LibraryData& lib) {
  AtomicFileWriter w(path, "library", LibraryByteLimit());
  AppendLibraryHead(w.Buffer(), lib.origin, lib.mechanicalEnabled, lib.mechanicalShown, lib.foreign);
  for (size_t i = 0; i < lib.components.size(); ++i) {
    const ComponentData& c = lib.components[i];
    AppendComponentText(w.Buffer(), i == 0, c.name, c.description, c.height, c.referencePoint, c.primitives.size(),
                        [&](size_t j) -> const PrimitiveData& { return c.primitives[j]; }, c.foreign);
    w.MaybeFlush();
  }
  AppendLibraryTail(w.Buffer(), lib.components.empty());
  w.Commit();
}

}  // namespace pcbeditor
