// Plain data of a PCB library: what the file holds and what the painter copies.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pcbeditor {

using Coord = int32_t;
using Point = std::pair<Coord, Coord>;

// Bounds for everything read from a library file (outside input).
// A file is read one component at a time: the cap follows from what a library of
// kMaxComponents large footprints takes, not from holding the text.
inline constexpr size_t kMaxFileBytes = size_t(2) << 30;
inline constexpr size_t kMaxJsonDepth = 16;
inline constexpr size_t kMaxComponents = 100000;
// Per component: far beyond any footprint (the families make at most some ten thousand pads),
// small enough that one component stays a modest amount of memory.
inline constexpr size_t kMaxPrimitives = 100000;
inline constexpr size_t kMaxOutlinePoints = 100000;
inline constexpr size_t kMaxTextBytes = 65536;
inline constexpr uint8_t kMaxLayer = 82;
inline constexpr int kFormatVersion = 1;

enum class PrimKind : int32_t { Arc = 1, Pad = 2, Via = 3, Track = 4, Text = 5, Fill = 6, Region = 11, Body = 12 };

// Pad layer groups.
enum : int { kTop = 0, kMid = 1, kBottom = 2 };

// Members of a file entry that this editor does not read, kept as their JSON text
// ("\"key\":value" joined by ","), so that a save writes back what the file held. The entry's
// own members and those of its nested objects (a pad's "shape" and "size", the library's
// "mechanicalLayers") are kept apart. Behind a pointer: nearly every entry has none.
class ForeignMembers {
 public:
  ForeignMembers() = default;
  ForeignMembers(const ForeignMembers& o) : texts_(o.texts_ ? std::make_unique<Texts>(*o.texts_) : nullptr) {}
  ForeignMembers(ForeignMembers&&) noexcept = default;
  ForeignMembers& operator=(const ForeignMembers& o) {
    if (this != &o) texts_ = o.texts_ ? std::make_unique<Texts>(*o.texts_) : nullptr;
    return *this;
  }
  ForeignMembers& operator=(ForeignMembers&&) noexcept = default;
  bool operator==(const ForeignMembers& o) const { return texts_ && o.texts_ ? *texts_ == *o.texts_ : texts_ == o.texts_; }

  bool Empty() const { return !texts_; }
  // Those of the entry itself (Object empty) or of its nested object Object; empty when none.
  const std::string& Of(const std::string& object = {}) const {
    static const std::string none;
    if (texts_)
      for (const auto& [o, text] : *texts_)
        if (o == object) return text;
    return none;
  }
  void Set(const std::string& object, std::string text) {
    if (text.empty()) return;
    if (!texts_) texts_ = std::make_unique<Texts>();
    texts_->emplace_back(object, std::move(text));
  }

 private:
  using Texts = std::vector<std::pair<std::string, std::string>>;
  std::unique_ptr<Texts> texts_;
};

// One primitive; each kind uses the fields its file entry names.
struct PrimitiveData {
  PrimKind kind = PrimKind::Track;
  uint8_t layer = 0;
  Coord x = 0, y = 0;                      // pad, via, arc (centre), text
  Coord x1 = 0, y1 = 0, x2 = 0, y2 = 0;    // track, fill
  Coord width = 0;                         // track, arc, text
  Coord height = 0;                        // text
  Coord radius = 0;                        // arc
  double startAngle = 0.0, endAngle = 0.0; // arc
  double rotation = 0.0;                   // pad
  std::string name;                        // pad
  std::string text;                        // text
  Coord holeSize = 0;                      // pad, via
  std::array<uint8_t, 3> shape{1, 1, 1};   // pad: top, mid, bottom
  std::array<Point, 3> size{};             // pad: top, mid, bottom
  Coord viaSize = 0;                       // via
  std::array<uint8_t, 2> flags{0, 0};      // via
  int32_t regionKind = 0;                  // region, body
  std::vector<Point> outline;              // region, body
  Coord standoffHeight = 0, overallHeight = 0;  // body
  uint8_t side = 0;                        // body
  ForeignMembers foreign;

  bool operator==(const PrimitiveData&) const = default;
};

// What every object keeps in memory beside what the file holds (the flat exports read and
// write it): flags word (bit 0 selected, 1 locked, 2 keepout, 3 hidden), a second word, a byte,
// two 32-bit values and two bit-field bytes.
struct ObjectCommon {
  uint16_t flags = 0, word2 = 0;
  uint8_t byte = 0;
  int32_t value1 = 0, value2 = 0;
  uint8_t bitField2 = 0, bitField3 = 0;
};

struct ComponentData {
  std::string name;
  std::string description;
  Coord height = 0;
  std::optional<Point> referencePoint;
  std::vector<PrimitiveData> primitives;
  ForeignMembers foreign;

  bool operator==(const ComponentData&) const = default;
};

struct LibraryData {
  Point origin{0, 0};
  std::vector<int> mechanicalEnabled;  // mechanical numbers 1..16, ascending
  std::vector<int> mechanicalShown;    // layer numbers 57..72, ascending
  std::vector<ComponentData> components;
  ForeignMembers foreign;  // of the document and of "mechanicalLayers"

  bool operator==(const LibraryData&) const = default;
};

// Refusal of a library file or of a value handed to the editor.
class PcbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const char* KindName(PrimKind k);
// Display name of a legacy layer number ("Top Layer", "Mechanical Layer 13", ...).
std::string LayerName(uint8_t layer);

// The library file format (UTF-8 JSON). Both throw PcbError with a message naming the problem.
LibraryData ParseLibrary(const std::string& text);
std::string SerializeLibrary(const LibraryData& lib);
// The size cap of a library file, for reading and writing alike.
size_t LibraryByteLimit();
// Reads and parses a file; nothing is returned unless the whole file is valid. Anything but a
// regular file is refused without waiting on it.
LibraryData LoadLibraryFile(const std::string& path);
// Writes through a temporary file in the same folder, then renames it over the target.
void SaveLibraryFile(const std::string& path, const LibraryData& lib);
// Same temporary-file-then-rename road for any content (the renders use it too).
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace pcbeditor
