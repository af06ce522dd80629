// Drawing of library components: the preview painter and the PNG/SVG renders.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "PcbInternal.h"

namespace pcbeditor {

namespace {

constexpr GUID IID_PainterImpl = {0x7A3E0C55, 0x41D2, 0x4F0B, {0x9C, 0x13, 0x2D, 0x5B, 0x70, 0x11, 0x00, 0x10}};
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

// Colours tell the layers apart; mechanical layers get evenly spread hues.
Rgb LayerColour(uint8_t l) {
  if (l >= 57 && l <= 72) {
    double h = std::fmod((l - 57) * 0.381966, 1.0) * 6.0;  // golden-ratio steps keep neighbours apart
    double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    Rgb c{};
    switch (int(h)) {
      case 0: c = {1, x, 0}; break;
      case 1: c = {x, 1, 0}; break;
      case 2: c = {0, 1, x}; break;
      case 3: c = {0, x, 1}; break;
      case 4: c = {x, 0, 1}; break;
      default: c = {1, 0, x}; break;
    }
    return {0.35 + 0.6 * c.r, 0.35 + 0.6 * c.g, 0.35 + 0.6 * c.b};
  }
  if (l >= 2 && l <= 31) return {0.85, 0.6, 0.2};
  if (l >= 39 && l <= 54) return {0.2, 0.7, 0.3};
  switch (l) {
    case 1: return {0.9, 0.12, 0.12};
    case 32: return {0.2, 0.4, 1.0};
    case 33: return {1.0, 0.92, 0.15};
    case 34: return {0.65, 0.6, 0.1};
    case 35: return {0.6, 0.6, 0.6};
    case 36: return {0.45, 0.45, 0.5};
    case 37: return {0.6, 0.25, 0.75};
    case 38: return {0.85, 0.35, 0.65};
    case 55: return {0.65, 0.3, 0.05};
    case 56: return {1.0, 0.0, 1.0};
    case 73: return {0.9, 0.55, 0.4};
    case 74: return {0.78, 0.78, 0.8};
    default: return {0.9, 0.9, 0.9};
  }
}

// Bottom layers first, the top overlay last, so the top side reads as it would on a board.
int DrawOrder(uint8_t l) {
  if (l >= 57 && l <= 72) return 0;
  if (l == 38 || l == 36) return 1;
  if (l == 32) return 2;
  if (l == 34) return 3;
  if (l >= 39 && l <= 54) return 4;
  if (l >= 2 && l <= 31) return 5;
  if (l == 1) return 6;
  if (l == 37 || l == 35) return 7;
  if (l == 74) return 8;
  if (l == 33) return 9;
  return 10;
}

double LayerAlpha(uint8_t l) {
  if (l >= 35 && l <= 38) return 0.55;
  return 1.0;
}

// Cairo refuses invalid UTF-8 and then stays in error; such bytes are drawn as "?".
std::string DrawableText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len > 1) {
      uint32_t cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= minimum[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok && c == 0) ok = false;
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

const Point& PadSize(const PrimitiveData& p) { return p.layer == 32 ? p.size[kBottom] : p.size[kTop]; }

struct Box {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  void Add(double x, double y) {
    x0 = std::min(x0, x); y0 = std::min(y0, y);
    x1 = std::max(x1, x); y1 = std::max(y1, y);
  }
  void AddSquare(double x, double y, double r) {
    Add(x - r, y - r);
    Add(x + r, y + r);
  }
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
};

double TextAdvance(const PrimitiveData& p) {
  double longest = 0;
  size_t run = 0;
  for (char c : p.text) {
    if (c == '\n') run = 0;
    else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, double(++run));
  }
  return longest * 0.62 * double(p.height);
}

// Start in [0, 360) and a sweep in (0, 360], counter-clockwise; equal angles or 360 apart is a circle.
void ArcSweep(const PrimitiveData& p, double& start, double& sweep) {
  start = std::fmod(p.startAngle, 360.0);
  if (start < 0) start += 360.0;
  double d = p.endAngle - p.startAngle;
  sweep = std::fmod(d, 360.0);
  if (sweep < 0) sweep += 360.0;
  if (sweep == 0.0 || !std::isfinite(sweep)) sweep = 360.0;
}

Box Bounds(const ComponentData& c) {
  Box b;
  for (const PrimitiveData& p : c.primitives) {
    switch (p.kind) {
      case PrimKind::Pad: {
        double hx = PadSize(p).first / 2.0, hy = PadSize(p).second / 2.0;
        double a = std::fmod(p.rotation, 360.0) * kPi / 180.0, ca = std::cos(a), sa = std::sin(a);
        for (int sx : {-1, 1})
          for (int sy : {-1, 1}) b.Add(p.x + sx * hx * ca - sy * hy * sa, p.y + sx * hx * sa + sy * hy * ca);
        break;
      }
      case PrimKind::Via: b.AddSquare(p.x, p.y, p.viaSize / 2.0); break;
      case PrimKind::Track:
        b.AddSquare(p.x1, p.y1, p.width / 2.0);
        b.AddSquare(p.x2, p.y2, p.width / 2.0);
        break;
      case PrimKind::Arc: {
        // The two ends and every axis direction the sweep passes.
        double a0, sweep;
        ArcSweep(p, a0, sweep);
        double r = p.radius, w = p.width / 2.0;
        auto at = [&](double deg) {
          double a = deg * kPi / 180.0;
          b.AddSquare(p.x + r * std::cos(a), p.y + r * std::sin(a), w);
        };
        at(a0);
        at(a0 + sweep);
        for (double axis = std::ceil(a0 / 90.0) * 90.0; axis < a0 + sweep; axis += 90.0) at(axis);
        break;
      }
      case PrimKind::Text:
        b.Add(p.x, p.y);
        b.Add(p.x + TextAdvance(p), double(p.y) + p.height);
        break;
      case PrimKind::Fill:
        b.Add(p.x1, p.y1);
        b.Add(p.x2, p.y2);
        break;
      case PrimKind::Region:
      case PrimKind::Body:
        for (const Point& q : p.outline) b.Add(q.first, q.second);
        break;
    }
  }
  return b;
}

void Colour(cairo_t* cr, uint8_t layer, double alpha = 1.0) {
  Rgb c = LayerColour(layer);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha * LayerAlpha(layer));
}

// A line at least one device pixel wide, so hairlines stay visible.
void StrokeWidth(cairo_t* cr, double width) {
  double px = 1.0, py = 0.0;
  cairo_device_to_user_distance(cr, &px, &py);
  cairo_set_line_width(cr, std::max(width, std::hypot(px, py)));
}

void OutlinePath(cairo_t* cr, const std::vector<Point>& pts) {
  cairo_new_path(cr);
  for (const Point& q : pts) cairo_line_to(cr, q.first, q.second);
  cairo_close_path(cr);
}

void PadPath(cairo_t* cr, uint8_t shape, double w, double h) {
  double hx = w / 2, hy = h / 2;
  cairo_new_path(cr);
  if (shape == 1) {
    double r = std::min(hx, hy);
    cairo_arc(cr, hx - r, hy - r, r, 0, kPi / 2);
    cairo_arc(cr, -hx + r, hy - r, r, kPi / 2, kPi);
    cairo_arc(cr, -hx + r, -hy + r, r, kPi, 1.5 * kPi);
    cairo_arc(cr, hx - r, -hy + r, r, 1.5 * kPi, 2 * kPi);
    cairo_close_path(cr);
  } else if (shape == 3) {
    double k = std::min(hx, hy) * (2.0 - std::sqrt(2.0));  // equal-sided octagon on the short side
    cairo_move_to(cr, -hx + k, -hy);
    cairo_line_to(cr, hx - k, -hy);
    cairo_line_to(cr, hx, -hy + k);
    cairo_line_to(cr, hx, hy - k);
    cairo_line_to(cr, hx - k, hy);
    cairo_line_to(cr, -hx + k, hy);
    cairo_line_to(cr, -hx, hy - k);
    cairo_line_to(cr, -hx, -hy + k);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, -hx, -hy, w, h);
  }
}

void DrawHole(cairo_t* cr, double x, double y, double size) {
  if (size <= 0) return;
  cairo_new_path(cr);
  cairo_arc(cr, x, y, size / 2, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_fill(cr);
}

void DrawPrimitive(cairo_t* cr, const PrimitiveData& p) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (p.kind) {
    case PrimKind::Pad: {
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_rotate(cr, std::fmod(p.rotation, 360.0) * kPi / 180.0);
      PadPath(cr, p.shape[p.layer == 32 ? kBottom : kTop], PadSize(p).first, PadSize(p).second);
      cairo_restore(cr);
      Colour(cr, p.layer);
      cairo_fill(cr);
      DrawHole(cr, p.x, p.y, p.holeSize);
      break;
    }
    case PrimKind::Via:
      cairo_new_path(cr);
      cairo_arc(cr, p.x, p.y, p.viaSize / 2.0, 0, 2 * kPi);
      Colour(cr, p.layer);
      cairo_fill(cr);
      DrawHole(cr, p.x, p.y, p.holeSize);
      break;
    case PrimKind::Track:
      cairo_new_path(cr);
      cairo_move_to(cr, p.x1, p.y1);
      cairo_line_to(cr, p.x2, p.y2);
      Colour(cr, p.layer);
      StrokeWidth(cr, p.width);
      cairo_stroke(cr);
      break;
    case PrimKind::Arc: {
      double start, sweep;
      ArcSweep(p, start, sweep);
      cairo_new_path(cr);
      cairo_arc(cr, p.x, p.y, p.radius, start * kPi / 180.0, (start + sweep) * kPi / 180.0);
      Colour(cr, p.layer);
      StrokeWidth(cr, p.width);
      cairo_stroke(cr);
      break;
    }
    case PrimKind::Text: {
      if (p.text.empty() || p.height <= 0) break;
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_scale(cr, 1, -1);  // the board's Y runs upwards; glyphs must not be mirrored
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, p.height / 0.73);  // the text height is the capital height
      cairo_move_to(cr, 0, 0);
      Colour(cr, p.layer);
      cairo_show_text(cr, DrawableText(p.text).c_str());
      cairo_restore(cr);
      break;
    }
    case PrimKind::Fill:
      cairo_new_path(cr);
      cairo_rectangle(cr, std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::fabs(double(p.x2) - p.x1),
                      std::fabs(double(p.y2) - p.y1));
      Colour(cr, p.layer);
      cairo_fill(cr);
      break;
    case PrimKind::Region:
      if (p.outline.size() < 3) break;
      OutlinePath(cr, p.outline);
      Colour(cr, p.layer);
      cairo_fill(cr);
      break;
    case PrimKind::Body:
      if (p.outline.size() < 2) break;
      OutlinePath(cr, p.outline);
      Colour(cr, p.layer, 0.3);
      cairo_fill_preserve(cr);
      Colour(cr, p.layer);
      StrokeWidth(cr, 0);
      cairo_stroke(cr);
      break;
  }
}

class PainterImpl final : public IExternalForm {
 public:
  PainterImpl() = default;
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    if (!obj) return E_POINTER;
    *obj = nullptr;
    if (iid == IInterface::IID || iid == IExternalForm::IID) *obj = static_cast<IExternalForm*>(this);
    else if (iid == IID_PainterImpl) *obj = this;
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  HRESULT SetHolder(IExternalFormHolder* h) override {
    holder_ = h ? IPtr<IExternalFormHolder>(h) : nullptr;
    return S_OK;
  }
  HRESULT SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    if (width < 0 || height < 0) return E_INVALIDARG;
    left_ = left, top_ = top, width_ = width, height_ = height;
    return S_OK;
  }
  HRESULT Show() override { visible_ = true; return S_OK; }
  HRESULT Hide() override { visible_ = false; return S_OK; }
  HRESULT Paint(void* context) override {
    return Guard([&] {
      if (!context) return E_POINTER;
      auto* cr = static_cast<cairo_t*>(context);
      double w = width_, h = height_;
      if (w <= 0 || h <= 0) {  // no bounds given yet: fill what the context shows
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        w = x1 - x0, h = y1 - y0;
      }
      static const ComponentData empty;
      DrawComponent(cr, shown_ ? *shown_ : empty, w, h);
      return S_OK;
    });
  }
  HRESULT GetCaption(std::string* caption) override {
    if (!caption) return E_POINTER;
    *caption = shown_ ? shown_->name : std::string();
    return S_OK;
  }
  void ShowComponent(ComponentData c) {
    shown_ = std::move(c);
    if (holder_) holder_->Invalidate();
  }

 private:
  ~PainterImpl() = default;
  std::atomic<uint32_t> refs_{1};
  IPtr<IExternalFormHolder> holder_;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
  std::optional<ComponentData> shown_;
};

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

constexpr int kRenderWidth = 800, kRenderHeight = 600, kCaptionHeight = 28;

void DrawFitted(cairo_t* cr, const ComponentData& c, double width, double height, double top);

void RenderPage(cairo_t* cr, const ComponentData& c) {
  DrawFitted(cr, c, kRenderWidth, kRenderHeight, kCaptionHeight);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_move_to(cr, 8, 18);
  cairo_show_text(cr, DrawableText(c.name).c_str());
}

// Top leaves room for a caption line above the drawing.
void DrawFitted(cairo_t* cr, const ComponentData& c, double width, double height, double top) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.06);
  cairo_paint(cr);
  Box b = Bounds(c);
  if (!b.Empty() && width > 0 && height > 0) {
    double margin = 6 + 0.05 * std::min(width, height);
    top = std::min(top, height / 4);
    double bw = std::max(b.x1 - b.x0, 1.0), bh = std::max(b.y1 - b.y0, 1.0);
    double availW = std::max(width - 2 * margin, 1.0), availH = std::max(height - top - 2 * margin, 1.0);
    double s = std::min(availW / bw, availH / bh);
    cairo_translate(cr, width / 2, top + (height - top) / 2);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
    std::vector<const PrimitiveData*> order;
    order.reserve(c.primitives.size());
    for (const PrimitiveData& p : c.primitives) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const PrimitiveData* a, const PrimitiveData* b) { return DrawOrder(a->layer) < DrawOrder(b->layer); });
    for (const PrimitiveData* p : order) DrawPrimitive(cr, *p);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawComponent(cairo_t* cr, const ComponentData& c, double width, double height) {
  DrawFitted(cr, c, width, height, 0);
}

IExternalForm* CreatePainter() { return new PainterImpl; }

bool PainterShow(IInterface* painter, ComponentData component) {
  if (!painter) return false;
  void* out = nullptr;
  if (Failed(painter->QueryInterface(IID_PainterImpl, &out)) || !out) return false;
  auto* impl = static_cast<PainterImpl*>(out);
  impl->ShowComponent(std::move(component));
  impl->Release();
  return true;
}

std::string SafeFileStem(const std::string& name) {
  std::string s;
  for (char ch : name.substr(0, 120)) {
    unsigned char c = static_cast<unsigned char>(ch);
    s += (std::isalnum(c) && c < 0x80) || c == '-' || c == '_' || c == '.' || c == '+' ? ch : '_';
  }
  // No hidden files, no "." or "..".
  size_t i = 0;
  while (i < s.size() && s[i] == '.') s[i++] = '_';
  if (s.empty()) s = "component";
  return s;
}

int RenderLibraryFile(const std::string& library, const std::string& outDir) {
  namespace fs = std::filesystem;
  LibraryData lib = LoadLibraryFile(library);
  if (outDir.empty()) throw PcbError("No output folder given");
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) throw PcbError("Cannot use output folder \"" + outDir + "\"");
  fs::path dir = fs::path(outDir);
  std::set<std::string> used;
  int count = 0;
  for (const ComponentData& c : lib.components) {
    std::string stem = SafeFileStem(c.name), key;
    for (int n = 1;; ++n) {
      std::string candidate = n == 1 ? stem : stem + "_" + std::to_string(n);
      key = candidate;
      std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
      if (used.insert(key).second) {
        stem = candidate;
        break;
      }
    }
    if (fs::path(stem).filename().string() != stem) throw PcbError("Unusable file name for \"" + c.name + "\"");

    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRenderWidth, kRenderHeight);
    cairo_t* cr = cairo_create(png);
    RenderPage(cr, c);
    cairo_destroy(cr);
    std::string pngBytes;
    cairo_status_t st = cairo_surface_write_to_png_stream(png, AppendToString, &pngBytes);
    cairo_surface_destroy(png);
    if (st != CAIRO_STATUS_SUCCESS) throw PcbError(std::string("Cannot draw \"") + c.name + "\": " + cairo_status_to_string(st));

    std::string svgBytes;
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(AppendToString, &svgBytes, kRenderWidth, kRenderHeight);
    cr = cairo_create(svg);
    RenderPage(cr, c);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    st = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (st != CAIRO_STATUS_SUCCESS) throw PcbError(std::string("Cannot draw \"") + c.name + "\": " + cairo_status_to_string(st));

    WriteFileAtomically((dir / (stem + ".png")).string(), pngBytes);
    WriteFileAtomically((dir / (stem + ".svg")).string(), svgBytes);
    ++count;
  }
  return count;
}

bool PainterBounds(const ComponentData& component, double& x0, double& y0, double& x1, double& y1) {
  Box b = Bounds(component);
  if (b.Empty()) return false;
  x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
  return true;
}

}  // namespace pcbeditor
