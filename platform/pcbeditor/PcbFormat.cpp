// Library file format: UTF-8 JSON, written atomically, read with every count and length bounded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "PcbModel.h"

namespace pcbeditor {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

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

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw PcbError(where.empty() ? what : where + ": " + what);
}

// The JSON reader builds a tree; refuse deep nesting before it does.
void CheckNesting(const std::string& text) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) Fail("", "nested too deeply");
    } else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
}

const json& Member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

std::string Sub(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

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

Coord GetCoord(const json& obj, const char* key, const std::string& where) {
  return Coord(GetInt(Member(obj, key, where), Sub(where, key), std::numeric_limits<Coord>::min(),
                      std::numeric_limits<Coord>::max()));
}

double GetDouble(const json& obj, const char* key, const std::string& where) {
  const json& v = Member(obj, key, where);
  if (!v.is_number()) Fail(Sub(where, key), "expected a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) Fail(Sub(where, key), "not a finite number");
  return d;
}

std::string GetString(const json& obj, const char* key, const std::string& where) {
  const json& v = Member(obj, key, where);
  if (!v.is_string()) Fail(Sub(where, key), "expected a text");
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > kMaxTextBytes) Fail(Sub(where, key), "text longer than " + std::to_string(kMaxTextBytes) + " bytes");
  return s;
}

const json& GetArray(const json& obj, const char* key, const std::string& where, size_t maxCount) {
  const json& v = Member(obj, key, where);
  if (!v.is_array()) Fail(Sub(where, key), "expected a list");
  if (v.size() > maxCount) Fail(Sub(where, key), "more than " + std::to_string(maxCount) + " entries");
  return v;
}

Point GetPoint(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) Fail(where, "expected a point [x, y]");
  constexpr int64_t lo = std::numeric_limits<Coord>::min(), hi = std::numeric_limits<Coord>::max();
  return {Coord(GetInt(v[0], where + "[0]", lo, hi)), Coord(GetInt(v[1], where + "[1]", lo, hi))};
}

std::vector<Point> GetOutline(const json& obj, const std::string& where) {
  const json& a = GetArray(obj, "outline", where, kMaxOutlinePoints);
  std::vector<Point> pts;
  pts.reserve(a.size());
  for (size_t i = 0; i < a.size(); ++i) pts.push_back(GetPoint(a[i], Sub(where, "outline") + "[" + std::to_string(i) + "]"));
  return pts;
}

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
      p.shape[g] = uint8_t(GetInt(Member(sh, groups[g], Sub(w, "shape")), Sub(Sub(w, "shape"), groups[g]), 1, 3));
      p.size[g] = GetPoint(Member(sz, groups[g], Sub(w, "size")), Sub(Sub(w, "size"), groups[g]));
    }
  } else if (kind == "via") {
    p.kind = PrimKind::Via;
    p.x = GetCoord(o, "x", w);
    p.y = GetCoord(o, "y", w);
    p.viaSize = GetCoord(o, "size", w);
    p.holeSize = GetCoord(o, "holeSize", w);
    const json& f = Member(o, "flags", w);
    if (!f.is_array() || f.size() != 2) Fail(Sub(w, "flags"), "expected two values");
    for (int i = 0; i < 2; ++i) p.flags[i] = uint8_t(GetInt(f[i], Sub(w, "flags"), 0, 255));
  } else if (kind == "track" || kind == "fill") {
    p.kind = kind == "track" ? PrimKind::Track : PrimKind::Fill;
    p.x1 = GetCoord(o, "x1", w);
    p.y1 = GetCoord(o, "y1", w);
    p.x2 = GetCoord(o, "x2", w);
    p.y2 = GetCoord(o, "y2", w);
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
  return p;
}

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

ojson PointJson(const Point& p) { return ojson::array({p.first, p.second}); }

ojson OutlineJson(const std::vector<Point>& pts) {
  ojson a = ojson::array();
  for (const Point& p : pts) a.push_back(PointJson(p));
  return a;
}

ojson PrimitiveJson(const PrimitiveData& p) {
  ojson o;
  o["kind"] = KindName(p.kind);
  o["layer"] = p.layer;
  switch (p.kind) {
    case PrimKind::Pad:
      o["x"] = p.x;
      o["y"] = p.y;
      o["rotation"] = p.rotation;
      o["name"] = p.name;
      o["holeSize"] = p.holeSize;
      o["shape"] = ojson{{"top", p.shape[kTop]}, {"mid", p.shape[kMid]}, {"bottom", p.shape[kBottom]}};
      o["size"] = ojson{{"top", PointJson(p.size[kTop])}, {"mid", PointJson(p.size[kMid])},
                        {"bottom", PointJson(p.size[kBottom])}};
      break;
    case PrimKind::Via:
      o["x"] = p.x;
      o["y"] = p.y;
      o["size"] = p.viaSize;
      o["holeSize"] = p.holeSize;
      o["flags"] = ojson::array({p.flags[0], p.flags[1]});
      break;
    case PrimKind::Track:
    case PrimKind::Fill:
      o["x1"] = p.x1;
      o["y1"] = p.y1;
      o["x2"] = p.x2;
      o["y2"] = p.y2;
      if (p.kind == PrimKind::Track) o["width"] = p.width;
      break;
    case PrimKind::Arc:
      o["x"] = p.x;
      o["y"] = p.y;
      o["radius"] = p.radius;
      o["startAngle"] = p.startAngle;
      o["endAngle"] = p.endAngle;
      o["width"] = p.width;
      break;
    case PrimKind::Text:
      o["x"] = p.x;
      o["y"] = p.y;
      o["text"] = p.text;
      o["width"] = p.width;
      o["height"] = p.height;
      break;
    case PrimKind::Region:
      o["regionKind"] = p.regionKind;
      o["outline"] = OutlineJson(p.outline);
      break;
    case PrimKind::Body:
      o["standoffHeight"] = p.standoffHeight;
      o["overallHeight"] = p.overallHeight;
      o["side"] = p.side;
      o["regionKind"] = p.regionKind;
      o["outline"] = OutlineJson(p.outline);
      break;
  }
  return o;
}

}  // namespace

LibraryData ParseLibrary(const std::string& text) {
  if (text.size() > kMaxFileBytes) Fail("", "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  CheckNesting(text);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    Fail("", std::string("not a valid JSON document (") + e.what() + ")");
  }
  if (!doc.is_object()) Fail("", "not a PCB library document");
  auto fmt = doc.find("format");
  if (fmt == doc.end() || !fmt->is_string() || *fmt != "pcblib") Fail("", "not a PCB library document (\"format\" is not \"pcblib\")");
  const json& ver = Member(doc, "version", "");
  if (!ver.is_number_integer() || ver.get<int64_t>() != kFormatVersion) {
    std::string shown = ver.dump();
    if (shown.size() > 32) shown = shown.substr(0, 32) + "...";
    Fail("", "unsupported library format version " + shown + " (this editor reads version " +
                 std::to_string(kFormatVersion) + ")");
  }
  LibraryData lib;
  lib.origin = GetPoint(Member(doc, "origin", ""), "origin");
  auto mech = doc.find("mechanicalLayers");
  if (mech != doc.end()) {
    if (!mech->is_object()) Fail("mechanicalLayers", "expected an object");
    lib.mechanicalEnabled = GetLayerList(*mech, "enabled", "mechanicalLayers", 1, 16);
    lib.mechanicalShown = GetLayerList(*mech, "shown", "mechanicalLayers", 57, 72);
  }
  const json& comps = GetArray(doc, "components", "", kMaxComponents);
  lib.components.reserve(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) {
    std::string w = "components[" + std::to_string(i) + "]";
    const json& c = comps[i];
    if (!c.is_object()) Fail(w, "expected an object");
    ComponentData cd;
    cd.name = GetString(c, "name", w);
    cd.description = GetString(c, "description", w);
    cd.height = GetCoord(c, "height", w);
    const json& rp = Member(c, "referencePoint", w);
    if (!rp.is_null()) cd.referencePoint = GetPoint(rp, Sub(w, "referencePoint"));
    const json& prims = GetArray(c, "primitives", w, kMaxPrimitives);
    cd.primitives.reserve(prims.size());
    for (size_t j = 0; j < prims.size(); ++j)
      cd.primitives.push_back(ReadPrimitive(prims[j], Sub(w, "primitives") + "[" + std::to_string(j) + "]"));
    lib.components.push_back(std::move(cd));
  }
  return lib;
}

// One primitive per line: small files that still read and compare well line by line.
std::string SerializeLibrary(const LibraryData& lib) {
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  auto compact = [](const ojson& j) { return j.dump(-1, ' ', false, ojson::error_handler_t::replace); };
  std::string out = "{\"format\": \"pcblib\", \"version\": " + std::to_string(kFormatVersion) + ",\n";
  out += " \"origin\": " + compact(PointJson(lib.origin)) + ",\n";
  out += " \"mechanicalLayers\": " +
         compact(ojson{{"enabled", lib.mechanicalEnabled}, {"shown", lib.mechanicalShown}}) + ",\n";
  out += " \"components\": [";
  for (size_t i = 0; i < lib.components.size(); ++i) {
    const ComponentData& c = lib.components[i];
    out += i ? ",\n  {" : "\n  {";
    out += "\"name\": " + compact(c.name) + ", \"description\": " + compact(c.description) +
           ", \"height\": " + std::to_string(c.height) + ",\n   \"referencePoint\": " +
           (c.referencePoint ? compact(PointJson(*c.referencePoint)) : std::string("null")) + ",\n   \"primitives\": [";
    for (size_t j = 0; j < c.primitives.size(); ++j) out += (j ? ",\n    " : "\n    ") + compact(PrimitiveJson(c.primitives[j]));
    out += c.primitives.empty() ? "]}" : "\n   ]}";
  }
  out += lib.components.empty() ? "]\n}\n" : "\n ]\n}\n";
  return out;
}

LibraryData LoadLibraryFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw PcbError("Cannot read library \"" + path + "\": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PcbError("Cannot open library \"" + path + "\": " + std::strerror(errno));
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, size_t(in.gcount()));
    if (text.size() > kMaxFileBytes)
      throw PcbError("Library \"" + path + "\" is refused: file larger than " +
                     std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  if (in.bad()) throw PcbError("Cannot read library \"" + path + "\"");
  try {
    return ParseLibrary(text);
  } catch (const PcbError& e) {
    throw PcbError("Library \"" + path + "\" is refused: " + e.what());
  }
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) throw PcbError("Cannot write \"" + path + "\": " + std::strerror(errno));
  auto fail = [&](const char* what) {
    int err = errno;
    close(fd);
    unlink(name.data());
    throw PcbError("Cannot write \"" + path + "\": " + what + ": " + std::strerror(err));
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write failed");
    }
    done += size_t(n);
  }
  if (fsync(fd) != 0) fail("sync failed");
  // Keep the mode of the file we replace; a new file gets the usual 0644.
  struct stat st;
  mode_t mode = (stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (fchmod(fd, mode) != 0) fail("chmod failed");
  if (close(fd) != 0) {
    int err = errno;
    unlink(name.data());
    throw PcbError("Cannot write \"" + path + "\": " + std::strerror(err));
  }
  if (rename(name.data(), path.c_str()) != 0) {
    int err = errno;
    unlink(name.data());
    throw PcbError("Cannot write \"" + path + "\": " + std::strerror(err));
  }
}

void SaveLibraryFile(const std::string& path, const LibraryData& lib) { WriteFileAtomically(path, SerializeLibrary(lib)); }

}  // namespace pcbeditor
