// Drawing of library components: the preview painter and the PNG/SVG renders.
#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>

#include "PcbInternal.h"
#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"

namespace pcbeditor {

thread_local std::function<void(const PadNameDrawn&)> PadNameDrawnHook;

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

// The 3D body: white, which no layer has (every mechanical colour has a channel at 0.35),
// with a dashed edge.
constexpr Rgb kBodyColour{1.0, 1.0, 1.0};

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

// ---------------------------------------------------------------- text with the real font

// Text is laid out once per string at a reference size, with unhinted metrics so that it
// scales linearly, and drawn scaled from that layout: measuring and drawing use the same
// font, and a string met again (pad numbers, repeated designators) costs a lookup.
constexpr double kRefFontSize = 64;
const char* const kFontFamily = "DejaVu Sans";
// The text height of a text primitive is the capital height; this is that height over the
// font size for the family above.
constexpr double kCapHeightRatio = 0.73;

struct TextShape {
  PangoLayout* layout = nullptr;  // owned by the cache
  // At kRefFontSize, relative to the start of the baseline, y down: the drawn (ink) box.
  double inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;
  double baseline = 0;  // from the layout's top
};

class TextCache {
 public:
  TextCache() {
    map_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(map_);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, o);
    cairo_font_options_destroy(o);
    font_ = pango_font_description_from_string(kFontFamily);
    pango_font_description_set_absolute_size(font_, kRefFontSize * PANGO_SCALE);
  }
  ~TextCache() {
    Clear();
    pango_font_description_free(font_);
    g_object_unref(context_);
    // The font map's own worker thread may hold it a moment longer; the fonts it keeps go
    // with it, so wait (briefly) until it is gone. Its data is freed at the very end of its
    // finalization, after its fonts (a weak pointer would be cleared before them). A map that
    // outlives the wait keeps the flag, which it sets when it goes.
    auto* gone = new std::atomic<bool>(false);
    g_object_set_data_full(G_OBJECT(map_), "ps-font-map-gone", gone,
                           [](gpointer flag) { static_cast<std::atomic<bool>*>(flag)->store(true); });
    g_object_unref(map_);
    for (int i = 0; i < 10000 && !gone->load(); ++i) g_usleep(1000);
    fontMapGone_ = gone->load();
    if (fontMapGone_) delete gone;
    t_lastFontMapGone = fontMapGone_;
  }
  // Whether the last cache freed on this thread saw its font map go, fonts and all.
  static thread_local bool t_lastFontMapGone;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const TextShape& Shape(const std::string& text) {
    auto it = shapes_.find(text);
    if (it != shapes_.end()) return it->second;
    if (shapes_.size() >= kMaxEntries) Clear();  // a bound on memory, not a policy
    TextShape t;
    t.layout = pango_layout_new(context_);
    pango_layout_set_font_description(t.layout, font_);
    pango_layout_set_text(t.layout, text.data(), int(text.size()));
    PangoRectangle ink, logical;
    pango_layout_get_extents(t.layout, &ink, &logical);
    t.baseline = double(pango_layout_get_baseline(t.layout)) / PANGO_SCALE;
    // The union of what is drawn and the advance, so that neither is cut.
    double left = std::min(ink.x, logical.x), right = std::max(ink.x + ink.width, logical.x + logical.width);
    double top = std::min(ink.y, logical.y), bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    t.inkLeft = left / PANGO_SCALE;
    t.inkRight = right / PANGO_SCALE;
    t.inkTop = top / PANGO_SCALE - t.baseline;
    t.inkBottom = bottom / PANGO_SCALE - t.baseline;
    return shapes_.emplace(text, t).first->second;
  }

 private:
  static constexpr size_t kMaxEntries = 4096;
  void Clear() {
    for (auto& [k, v] : shapes_) g_object_unref(v.layout);
    shapes_.clear();
  }
  PangoFontMap* map_ = nullptr;
  bool fontMapGone_ = false;
  PangoContext* context_ = nullptr;
  PangoFontDescription* font_ = nullptr;
  std::unordered_map<std::string, TextShape> shapes_;
};

thread_local std::unique_ptr<TextCache> g_texts;

TextCache& Texts() {
  if (!g_texts) g_texts = std::make_unique<TextCache>();
  return *g_texts;
}

// The layout of a text primitive: its string made drawable, and the scale from the reference
// size to its font size (board units per reference unit).
const TextShape& PrimitiveText(const PrimitiveData& p, double& scale) {
  scale = double(p.height) / kCapHeightRatio / kRefFontSize;
  return Texts().Shape(DrawableText(p.text));
}

// Draws Shape with its baseline starting at the current point of a y-down space, Scale
// device units per reference unit.
void ShowText(cairo_t* cr, const TextShape& shape, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, 0, -shape.baseline);
  pango_cairo_show_layout(cr, shape.layout);
  cairo_restore(cr);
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
      case PrimKind::Text: {
        if (p.text.empty() || p.height <= 0) {
          b.Add(p.x, p.y);
          break;
        }
        // The board's Y runs upwards: the glyphs' top is above the baseline.
        double k = 0;
        const TextShape& t = PrimitiveText(p, k);
        b.Add(p.x + t.inkLeft * k, p.y - t.inkBottom * k);
        b.Add(p.x + t.inkRight * k, p.y - t.inkTop * k);
        break;
      }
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
      double k = 0;
      const TextShape& t = PrimitiveText(p, k);
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_scale(cr, 1, -1);  // the board's Y runs upwards; glyphs must not be mirrored
      Colour(cr, p.layer);
      ShowText(cr, t, 0, 0, k);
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
    case PrimKind::Body: {
      // Its own colour and a dashed edge: the body often shares its layer with the assembly
      // outline, and the two must be told apart.
      if (p.outline.size() < 2) break;
      OutlinePath(cr, p.outline);
      cairo_set_source_rgba(cr, kBodyColour.r, kBodyColour.g, kBodyColour.b, 0.22);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, kBodyColour.r, kBodyColour.g, kBodyColour.b);
      StrokeWidth(cr, 0);
      double dash = 4, zero = 0;
      cairo_device_to_user_distance(cr, &dash, &zero);
      dash = std::hypot(dash, zero);
      cairo_set_dash(cr, &dash, 1, 0);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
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
constexpr int kMaxRenderSide = 8192;
constexpr double kUnitsPerMm = 10000.0 / 0.0254;
constexpr double kLegendFont = 12, kCaptionFont = 14, kMaxPadNumberFont = 24, kMinPadNumberHeight = 5;

// Where the board lands on the page: device = (ox + (x - cx) s, oy - (y - cy) s).
struct View {
  double s = 1, cx = 0, cy = 0, ox = 0, oy = 0;
  void Apply(cairo_t* cr) const {
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -cx, -cy);
  }
  double X(double x) const { return ox + (x - cx) * s; }
  double Y(double y) const { return oy - (y - cy) * s; }
};

View FitView(const Box& b, double left, double top, double width, double height) {
  View v;
  double bw = std::max(b.x1 - b.x0, 1.0), bh = std::max(b.y1 - b.y0, 1.0);
  v.s = std::min(std::max(width, 1.0) / bw, std::max(height, 1.0) / bh);
  v.cx = (b.x0 + b.x1) / 2, v.cy = (b.y0 + b.y1) / 2;
  v.ox = left + width / 2, v.oy = top + height / 2;
  return v;
}

std::vector<const PrimitiveData*> InDrawOrder(const ComponentData& c) {
  std::vector<const PrimitiveData*> order;
  order.reserve(c.primitives.size());
  for (const PrimitiveData& p : c.primitives) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(),
                   [](const PrimitiveData* a, const PrimitiveData* b) { return DrawOrder(a->layer) < DrawOrder(b->layer); });
  return order;
}

// A pad's outline in device pixels around its centre: half sizes, the corner radius of the
// rounded shape or the cut of the octagon.
struct PadOutline {
  uint8_t shape = 2;
  double hx = 0, hy = 0;
  // Whether the point (x, y) from the centre lies on the pad, a margin inside its edge.
  bool Holds(double x, double y, double margin) const {
    const double ax = std::fabs(x), ay = std::fabs(y), ex = hx - margin, ey = hy - margin;
    if (ax > ex || ay > ey) return false;
    if (shape == 1) {
      const double r = std::max(0.0, std::min(ex, ey));
      const double dx = ax - (ex - r), dy = ay - (ey - r);
      return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= r * r;
    }
    if (shape == 3) return ax + ay <= ex + ey - std::min(ex, ey) * (2.0 - std::sqrt(2.0));
    return true;
  }
  // Whether a box of w x h centred at (x, y) from the pad's centre lies on the pad.
  bool HoldsBox(double x, double y, double w, double h, double margin) const {
    return Holds(x - w / 2, y - h / 2, margin) && Holds(x + w / 2, y - h / 2, margin) &&
           Holds(x - w / 2, y + h / 2, margin) && Holds(x + w / 2, y + h / 2, margin);
  }
};

struct DeviceRect {
  double x0, y0, x1, y1;
  bool Meets(const DeviceRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Each pad's designator on the pad, as large as fits (within limits), on the device grid of
// half-pixel font sizes so that the glyphs of equal pads are drawn once. A name is placed on
// copper that no via and no other pad covers: at the centre when that is free, else at the
// free place nearest to it; a name too long for the usual proportions is still drawn at the
// smallest legible size when it fits the pad's outline there.
void DrawPadNumbers(cairo_t* cr, const ComponentData& c, const View& v) {
  // What can cover a pad's copper: vias and the other pads, as device boxes sorted by left edge.
  struct Cover {
    DeviceRect r;
    const PrimitiveData* p;
  };
  std::vector<Cover> covers;
  double widest = 0;
  for (const PrimitiveData& p : c.primitives) {
    double hx = 0, hy = 0;
    if (p.kind == PrimKind::Via) {
      hx = hy = p.viaSize / 2.0 * v.s;
    } else if (p.kind == PrimKind::Pad) {
      hx = PadSize(p).first / 2.0 * v.s, hy = PadSize(p).second / 2.0 * v.s;
      const double turn = std::fmod(std::fabs(p.rotation), 180.0);
      if (std::fabs(turn - 90.0) < 1e-6) std::swap(hx, hy);
      else if (turn > 1e-6) hx = hy = std::hypot(hx, hy);
    } else {
      continue;
    }
    const double x = v.X(p.x), y = v.Y(p.y);
    covers.push_back({{x - hx, y - hy, x + hx, y + hy}, &p});
    widest = std::max(widest, 2 * hx);
  }
  std::sort(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) { return a.r.x0 < b.r.x0; });

  for (const PrimitiveData& p : c.primitives) {
    if (p.kind != PrimKind::Pad || p.name.empty()) continue;
    double w = PadSize(p).first * v.s, h = PadSize(p).second * v.s;
    double turn = std::fmod(std::fabs(p.rotation), 180.0);
    PadOutline outline;
    outline.shape = p.shape[p.layer == 32 ? kBottom : kTop];
    if (std::fabs(turn - 90.0) < 1e-6) std::swap(w, h);
    else if (turn > 1e-6) w = h = std::min(w, h), outline.shape = 1;
    outline.hx = w / 2, outline.hy = h / 2;
    const TextShape& t = Texts().Shape(DrawableText(p.name));
    double tw = t.inkRight - t.inkLeft, th = t.inkBottom - t.inkTop;
    if (!(tw > 0 && th > 0)) continue;
    auto grid = [](double k) { return std::floor(k * kRefFontSize * 2) / 2 / kRefFontSize; };
    auto fit = [&](double across, double along) {
      return grid(std::min({0.8 * across / tw, 0.6 * along / th, kMaxPadNumberFont / kRefFontSize}));
    };
    // Upright, or turned a quarter to read along a tall pad when that gives larger figures.
    double k = fit(w, h), kTurned = fit(h, w);
    const bool turned = h > 1.2 * w && kTurned > k * 1.2;
    if (turned) k = kTurned;
    const double kLegible = std::ceil(kMinPadNumberHeight / th * kRefFontSize * 2) / 2 / kRefFontSize;
    k = std::max(k, kLegible);

    // The covers that reach into this pad.
    const double px = v.X(p.x), py = v.Y(p.y);
    const DeviceRect padBox{px - w / 2, py - h / 2, px + w / 2, py + h / 2};
    std::vector<DeviceRect> inside;
    auto from = std::lower_bound(covers.begin(), covers.end(), padBox.x0 - widest,
                                 [](const Cover& a, double x) { return a.r.x0 < x; });
    for (auto it = from; it != covers.end() && it->r.x0 < padBox.x1; ++it)
      if (it->p != &p && it->r.Meets(padBox)) inside.push_back(it->r);

    // Largest first, from the fitted size down to the smallest legible one.
    std::vector<double> sizes;
    for (double size = k; size > kLegible + 1e-9 && sizes.size() < 6; size = grid(size * 0.8)) sizes.push_back(size);
    sizes.push_back(kLegible);
    bool placed = false;
    double at[2] = {0, 0};
    for (double size : sizes) {
      const double bw = (turned ? th : tw) * size, bh = (turned ? tw : th) * size;
      auto free = [&](double x, double y) {
        if (!outline.HoldsBox(x, y, bw, bh, 0)) return false;
        // A pixel of clearance from whatever covers the copper.
        const DeviceRect r{px + x - bw / 2 - 1, py + y - bh / 2 - 1, px + x + bw / 2 + 1, py + y + bh / 2 + 1};
        for (const DeviceRect& o : inside)
          if (o.Meets(r)) return false;
        return true;
      };
      if (free(0, 0)) {
        placed = true;
      } else if (!inside.empty()) {
        // The free place nearest the centre, on a grid of a quarter of the name's height.
        const double step = std::max(1.0, std::min(bw, bh) / 4);
        double best = std::numeric_limits<double>::infinity();
        for (double y = -h / 2 + bh / 2; y <= h / 2 - bh / 2; y += step)
          for (double x = -w / 2 + bw / 2; x <= w / 2 - bw / 2; x += step) {
            const double d = x * x + y * y;
            if (d < best && free(x, y)) best = d, at[0] = x, at[1] = y;
          }
        placed = best < std::numeric_limits<double>::infinity();
      }
      if (placed) {
        k = size;
        break;
      }
    }
    if (!placed) continue;
    if (PadNameDrawnHook) {
      const double hw = (turned ? th : tw) * k / 2, hh = (turned ? tw : th) * k / 2;
      PadNameDrawnHook({p.name, px + at[0] - hw, py + at[1] - hh, px + at[0] + hw, py + at[1] + hh});
    }
    Rgb pad = LayerColour(p.layer);
    double light = 0.3 * pad.r + 0.59 * pad.g + 0.11 * pad.b;
    if (light > 0.6) cairo_set_source_rgb(cr, 0, 0, 0);
    else cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_save(cr);
    cairo_translate(cr, px + at[0], py + at[1]);
    if (turned) cairo_rotate(cr, -kPi / 2);
    ShowText(cr, t, -(t.inkLeft + t.inkRight) / 2 * k, -(t.inkTop + t.inkBottom) / 2 * k, k);
    cairo_restore(cr);
  }
}

void DrawBoard(cairo_t* cr, const ComponentData& c, const View& v, bool padNumbers) {
  cairo_save(cr);
  v.Apply(cr);
  for (const PrimitiveData* p : InDrawOrder(c)) DrawPrimitive(cr, *p);
  cairo_restore(cr);
  if (padNumbers) DrawPadNumbers(cr, c, v);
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
    View v = FitView(b, margin, top + margin, width - 2 * margin, height - top - 2 * margin);
    DrawBoard(cr, c, v, false);
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- the rendered pages

void UiText(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
  ShowText(cr, Texts().Shape(DrawableText(text)), x, baseline, size / kRefFontSize);
}

double UiTextWidth(const std::string& text, double size) {
  const TextShape& t = Texts().Shape(DrawableText(text));
  return (t.inkRight - std::min(0.0, t.inkLeft)) * size / kRefFontSize;
}

// A scale bar of 1, 2 or 5 times a power of ten millimetres, 40 to 120 pixels long.
double ScaleBarMm(double pxPerMm) {
  double mm = 1e-3;
  while (mm * pxPerMm < 40 && mm < 1e6) {
    for (double f : {2.0, 2.5, 2.0}) {
      mm *= f;
      if (mm * pxPerMm >= 40) break;
    }
  }
  return mm;
}

std::string FormatMm(double mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g mm", mm);
  return buf;
}

struct Page {
  int width = kRenderWidth, height = kRenderHeight;
  Box bounds;
  View view;
  std::vector<LegendEntry> legend;
  std::vector<std::pair<double, double>> legendAt;  // top-left of each entry
  double legendTop = 0;
  double barMm = 0;
};

constexpr double kSwatch = 12, kLegendRow = 18, kLegendGap = 16, kBarWidth = 150, kPageMargin = 12;

// Lays the legend out in rows from the left, leaving room for the scale bar at the right;
// returns the band's height.
double LayOutLegend(Page& page, double width) {
  page.legendAt.clear();
  double x = kPageMargin, row = 0;
  const double right = width - kPageMargin - kBarWidth;
  for (const LegendEntry& e : page.legend) {
    double w = kSwatch + 6 + UiTextWidth(e.name, kLegendFont) + kLegendGap;
    if (x > kPageMargin && x + w > right) {
      x = kPageMargin;
      ++row;
    }
    page.legendAt.push_back({x, row * kLegendRow});
    x += w;
  }
  return (row + 1) * kLegendRow + 10;
}

PcbError TooLarge(const ComponentData& c, double pxPerMm, const char* side) {
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", pxPerMm);
  return PcbError("At " + std::string(scale) + " pixels a millimetre the page of \"" + c.name + "\" would be " + side +
                  " than " + std::to_string(kMaxRenderSide) + " pixels");
}

Page LayOutPage(const ComponentData& c, double pxPerMm) {
  Page page;
  page.bounds = Bounds(c);
  page.legend = LegendOf(c);
  if (pxPerMm > 0) {
    // One scale for every page of the run: the page grows with the footprint.
    const double s = pxPerMm / kUnitsPerMm;
    double bw = page.bounds.Empty() ? 0 : (page.bounds.x1 - page.bounds.x0) * s;
    double bh = page.bounds.Empty() ? 0 : (page.bounds.y1 - page.bounds.y0) * s;
    double w = std::max({bw + 2 * kPageMargin, 400.0, UiTextWidth(c.name, kCaptionFont) + 2 * kPageMargin});
    if (!(w <= kMaxRenderSide)) throw TooLarge(c, pxPerMm, "wider");
    page.width = int(std::ceil(w));
    double band = LayOutLegend(page, page.width);
    double h = kCaptionHeight + bh + 2 * kPageMargin + band;
    if (!(h <= kMaxRenderSide)) throw TooLarge(c, pxPerMm, "taller");
    page.height = int(std::ceil(std::max(h, 300.0)));
    page.legendTop = page.height - band;
    page.view.s = s;
    page.view.cx = page.bounds.Empty() ? 0 : (page.bounds.x0 + page.bounds.x1) / 2;
    page.view.cy = page.bounds.Empty() ? 0 : (page.bounds.y0 + page.bounds.y1) / 2;
    page.view.ox = page.width / 2.0;
    page.view.oy = kCaptionHeight + (page.legendTop - kCaptionHeight) / 2;
  } else {
    double band = LayOutLegend(page, page.width);
    page.legendTop = page.height - band;
    double margin = 6 + 0.05 * std::min(page.width, page.height);
    if (!page.bounds.Empty())
      page.view = FitView(page.bounds, margin, kCaptionHeight + margin / 2, page.width - 2 * margin,
                          page.legendTop - kCaptionHeight - margin);
  }
  page.barMm = ScaleBarMm(page.view.s * kUnitsPerMm);
  return page;
}

void DrawLegendAndScale(cairo_t* cr, const Page& page) {
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.14, 1.0);
  cairo_rectangle(cr, 0, page.legendTop, page.width, page.height - page.legendTop);
  cairo_fill(cr);
  for (size_t i = 0; i < page.legend.size(); ++i) {
    const LegendEntry& e = page.legend[i];
    double x = page.legendAt[i].first, y = page.legendTop + 5 + page.legendAt[i].second;
    cairo_rectangle(cr, x, y + 2, kSwatch, kSwatch);
    cairo_set_source_rgb(cr, e.colour[0], e.colour[1], e.colour[2]);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    UiText(cr, e.name, x + kSwatch + 6, y + 13, kLegendFont);
  }
  // The scale bar, bottom right, with its length.
  double px = page.barMm * page.view.s * kUnitsPerMm;
  double x1 = page.width - kPageMargin, x0 = x1 - px, y = page.height - 9;
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x0, y - 5);
  cairo_line_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_line_to(cr, x1, y - 5);
  cairo_stroke(cr);
  std::string label = FormatMm(page.barMm);
  UiText(cr, label, x0 + (px - UiTextWidth(label, kLegendFont)) / 2, y - 4, kLegendFont);
}

void RenderPage(cairo_t* cr, const ComponentData& c, const Page& page) {
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.06);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 0, kCaptionHeight, page.width, page.legendTop - kCaptionHeight);
  cairo_clip(cr);
  if (!page.bounds.Empty()) DrawBoard(cr, c, page.view, true);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  UiText(cr, c.name, 8, 18, kCaptionFont);
  DrawLegendAndScale(cr, page);
}

// ---------------------------------------------------------------- files

// A zlib stream of one deflate block with the fixed Huffman codes, in which every run of a
// repeated byte is a copy from one byte back and every other byte a literal. The pictures are
// filtered so that even areas are runs of zeros; this takes them in one pass, several times
// faster than the library's fastest level, for files about half again as large.
class FixedCodes {
 public:
  FixedCodes() {
    for (int s = 0; s < 288; ++s) {
      int len = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      uint32_t code = s < 144 ? 0x30 + s : s < 256 ? 0x190 + (s - 144) : s < 280 ? s - 256 : 0xC0 + (s - 280);
      uint32_t rev = 0;
      for (int b = 0; b < len; ++b) rev |= ((code >> b) & 1u) << (len - 1 - b);
      symbol[s] = {rev, len};
    }
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int len = 3; len <= 258; ++len) {
      int i = 28;
      while (base[i] > len) --i;
      // The symbol's code, its extra bits, and the distance code 0 (one back: five zero bits).
      const auto& sym = symbol[257 + i];
      length[len] = {sym.bits | (uint32_t(len - base[i]) << sym.count), sym.count + extra[i] + 5};
    }
  }
  struct Code {
    uint32_t bits;
    int count;
  };
  Code symbol[288];
  Code length[259];
};

std::string RunLengthZlib(const unsigned char* data, size_t size) {
  static const FixedCodes codes;
  std::string out;
  out.reserve(size / 4 + 64);
  out += '\x78';
  out += '\x01';
  uint64_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t v, int n) {
    acc |= uint64_t(v) << bits;
    bits += n;
    if (bits >= 32) {
      char b[4] = {char(acc), char(acc >> 8), char(acc >> 16), char(acc >> 24)};
      out.append(b, 4);
      acc >>= 32;
      bits -= 32;
    }
  };
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  size_t i = 0;
  while (i < size) {
    if (i > 0) {
      const unsigned char prev = data[i - 1];
      size_t run = 0, limit = std::min<size_t>(258, size - i);
      if (prev == 0) {
        // Zero runs dominate: eight bytes at a time.
        while (run + 8 <= limit) {
          uint64_t word;
          std::memcpy(&word, data + i + run, 8);
          if (word != 0) break;
          run += 8;
        }
      }
      while (run < limit && data[i + run] == prev) ++run;
      if (run >= 3) {
        put(codes.length[run].bits, codes.length[run].count);
        i += run;
        continue;
      }
    }
    put(codes.symbol[data[i]].bits, codes.symbol[data[i]].count);
    ++i;
  }
  put(codes.symbol[256].bits, codes.symbol[256].count);
  while (bits > 0) {
    out += char(acc & 0xFF);
    acc >>= 8;
    bits -= 8;
  }
  const uLong check = adler32(adler32(0L, Z_NULL, 0), data, uInt(size));
  for (int shift : {24, 16, 8, 0}) out += char((check >> shift) & 0xFF);
  return out;
}

// The same stream straight from opaque pixels, without the filtered rows in between: a pixel
// equal to the one before it is three zero bytes, so the runs and the checksum are counted
// a pixel at a time.
std::string OpaqueRowsZlib(const unsigned char* data, int w, int h, int stride) {
  static const FixedCodes codes;
  constexpr uint64_t kMod = 65521;
  std::string out;
  out.reserve(size_t(w) * size_t(h) / 4 + 64);
  out += '\x78';
  out += '\x01';
  uint64_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t v, int n) {
    acc |= uint64_t(v) << bits;
    bits += n;
    if (bits >= 32) {
      char b[4] = {char(acc), char(acc >> 8), char(acc >> 16), char(acc >> 24)};
      out.append(b, 4);
      acc >>= 32;
      bits -= 32;
    }
  };
  uint64_t a = 1, b = 0;
  int literals = 0;
  int last = -1;       // the byte emitted last (-1: none yet)
  uint64_t zeros = 0;  // zero bytes not yet emitted
  auto literal = [&](unsigned v) {
    put(codes.symbol[v].bits, codes.symbol[v].count);
    a += v;
    b += a;
    last = int(v);
    if (++literals == 4096) {
      a %= kMod;
      b %= kMod;
      literals = 0;
    }
  };
  auto flushZeros = [&] {
    if (zeros == 0) return;
    // Sums are taken modulo only now and then: a stays below 2^21, so b cannot overflow.
    b += a * zeros;
    if (b >= (uint64_t(1) << 60)) b %= kMod;
    if (last != 0) {
      put(codes.symbol[0].bits, codes.symbol[0].count);
      last = 0;
      --zeros;
    }
    while (zeros >= 3) {
      uint64_t n = std::min<uint64_t>(zeros, 258);
      if (zeros - n == 1 || zeros - n == 2) n = zeros - 3 >= 3 ? zeros - 3 : n;  // no short tail
      put(codes.length[n].bits, codes.length[n].count);
      zeros -= n;
    }
    while (zeros > 0) {
      put(codes.symbol[0].bits, codes.symbol[0].count);
      --zeros;
    }
  };
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    flushZeros();
    literal(1);  // the row's filter
    uint32_t prev = 0;
    constexpr uint64_t kPairMask = 0x00FFFFFF00FFFFFFull;
    for (int x = 0; x < w; ++x) {
      const uint32_t px = src[x] & 0xFFFFFFu;
      if (px == prev) {
        // Even areas: two pixels a step.
        const uint64_t pair = uint64_t(prev) | (uint64_t(prev) << 32);
        int run = 1;
        while (x + run + 2 <= w) {
          uint64_t next;
          std::memcpy(&next, src + x + run, 8);
          if ((next & kPairMask) != pair) break;
          run += 2;
        }
        zeros += 3 * uint64_t(run);
        x += run - 1;
        continue;
      }
      for (int shift : {16, 8, 0}) {
        unsigned d = ((px >> shift) - (prev >> shift)) & 0xFFu;
        if (d == 0) {
          ++zeros;
        } else {
          flushZeros();
          literal(d);
        }
      }
      prev = px;
    }
  }
  flushZeros();
  put(codes.symbol[256].bits, codes.symbol[256].count);
  while (bits > 0) {
    out += char(acc & 0xFF);
    acc >>= 8;
    bits -= 8;
  }
  const uint32_t check = uint32_t(((b % kMod) << 16) | (a % kMod));
  for (int shift : {24, 16, 8, 0}) out += char((check >> shift) & 0xFF);
  return out;
}

void PutBig32(std::string& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out += char((v >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, uint32_t(data.size()));
  size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
  PutBig32(out, uint32_t(crc));
}

}  // namespace

std::string EncodePng(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || w <= 0 || h <= 0) throw PcbError("Nothing to encode");
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  // Rows of 8-bit RGB with the "Sub" filter: even areas become runs of zeros.
  std::string idat;
  if (opaque) {
    idat = OpaqueRowsZlib(data, w, h, stride);
  } else {
    const size_t row = 1 + size_t(w) * 3;
    std::unique_ptr<unsigned char[]> raw(new unsigned char[row * size_t(h)]);
    for (int y = 0; y < h; ++y) {
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
      unsigned char* dst = raw.get() + row * size_t(y);
      *dst++ = 1;
      unsigned pr = 0, pg = 0, pb = 0;
      for (int x = 0; x < w; ++x) {
        uint32_t px = src[x];
        unsigned a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        if (a != 255 && a != 0) r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
        *dst++ = static_cast<unsigned char>(r - pr);
        *dst++ = static_cast<unsigned char>(g - pg);
        *dst++ = static_cast<unsigned char>(b - pb);
        pr = r, pg = g, pb = b;
      }
    }
    idat = RunLengthZlib(raw.get(), row * size_t(h));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  PutBig32(ihdr, uint32_t(w));
  PutBig32(ihdr, uint32_t(h));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filtered rows, no interlace
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", std::string());
  return png;
}

std::vector<LegendEntry> LegendOf(const ComponentData& c) {
  std::vector<uint8_t> layers;
  bool body = false;
  for (const PrimitiveData& p : c.primitives) {
    if (p.kind == PrimKind::Body) {
      body = true;
      continue;
    }
    if (std::find(layers.begin(), layers.end(), p.layer) == layers.end()) layers.push_back(p.layer);
  }
  std::stable_sort(layers.begin(), layers.end(), [](uint8_t a, uint8_t b) {
    return DrawOrder(a) != DrawOrder(b) ? DrawOrder(a) < DrawOrder(b) : a < b;
  });
  std::vector<LegendEntry> out;
  for (uint8_t l : layers) {
    Rgb c = LayerColour(l);
    out.push_back({LayerTitle(l), {c.r, c.g, c.b}});
  }
  if (body) out.push_back({"3D Body", {kBodyColour.r, kBodyColour.g, kBodyColour.b}});
  return out;
}

std::string LayerTitle(uint8_t l) {
  if (l == 1) return "Top Layer";
  if (l >= 2 && l <= 31) return "Mid Layer " + std::to_string(l - 1);
  if (l >= 39 && l <= 54) return "Internal Plane " + std::to_string(l - 38);
  if (l >= 57 && l <= 72) return "Mechanical " + std::to_string(l - 56);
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
    default: return "Layer " + std::to_string(l);
  }
}

thread_local bool TextCache::t_lastFontMapGone = true;

bool ReleaseTextCache() {
  if (!g_texts) return true;
  g_texts.reset();
  return TextCache::t_lastFontMapGone;
}

TextExtent MeasureText(const std::string& text, double height) {
  const TextShape& t = Texts().Shape(DrawableText(text));
  double k = height / kCapHeightRatio / kRefFontSize;
  return {t.inkLeft * k, t.inkRight * k, -t.inkBottom * k, -t.inkTop * k};
}

namespace {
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

namespace {

// A render file: written whole under a temporary name and renamed into place. The data
// reaches the disk once for the whole run (SyncFolder), not per file. A target the user
// protected is left as it is: false with Why, and the caller goes on with the next picture.
bool WriteRenderFile(const std::string& path, const std::string& bytes, std::string& why) {
  namespace fs = std::filesystem;
  if (!hostapi::CheckWriteTarget(path, &why)) return false;
  fs::path target(path);
  std::string tmpl = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) throw PcbError("Cannot write " + hostapi::QuotedPath(path) + ": " + std::strerror(errno));
  hostapi::LiveTempFile live(name.data());  // taken away by a signal that stops the process
  auto fail = [&](const char* what) {
    int err = errno;
    close(fd);
    unlink(name.data());
    throw PcbError("Cannot write " + hostapi::QuotedPath(path) + ": " + what + ": " + std::strerror(err));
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
  struct stat st;
  mode_t mode = (stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (fchmod(fd, mode) != 0) fail("chmod failed");
  if (close(fd) != 0) {
    int err = errno;
    unlink(name.data());
    throw PcbError("Cannot write " + hostapi::QuotedPath(path) + ": " + std::strerror(err));
  }
  if (!hostapi::CheckWriteTarget(path, &why)) {
    unlink(name.data());
    return false;
  }
  if (rename(name.data(), path.c_str()) != 0) {
    int err = errno;
    unlink(name.data());
    throw PcbError("Cannot write " + hostapi::QuotedPath(path) + ": " + std::strerror(err));
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw PcbError("Cannot sync " + hostapi::QuotedPath(folder) + ": " + std::strerror(errno));
  int rc = syncfs(fd);
  int err = errno;
  close(fd);
  if (rc != 0) throw PcbError("Cannot sync " + hostapi::QuotedPath(folder) + ": " + std::strerror(err));
}

}  // namespace

int RenderLibraryFile(const std::string& library, const std::string& outDir, double pxPerMm) {
  namespace fs = std::filesystem;
  if (!(pxPerMm >= 0) || !std::isfinite(pxPerMm)) throw PcbError("The scale must be a positive number of pixels a millimetre");
  LibraryData lib = LoadLibraryFile(library);
  if (outDir.empty()) throw PcbError("No output folder given");
  if (std::string why; !hostapi::MakeFolder(outDir, &why))
    throw PcbError("Cannot use output folder " + hostapi::QuotedPath(outDir) + ": " + why);
  fs::path dir = fs::path(outDir);
  std::set<std::string> used;
  int count = 0;
  std::vector<std::string> refused;
  // One picture surface for the pages of one size (each page paints all of it).
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> png(nullptr, cairo_surface_destroy);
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
    if (fs::path(stem).filename().string() != stem) throw PcbError("Unusable file name for " + hostapi::QuotedText(c.name));

    const Page page = LayOutPage(c, pxPerMm);
    if (!png || cairo_image_surface_get_width(png.get()) != page.width ||
        cairo_image_surface_get_height(png.get()) != page.height)
      png.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height));
    cairo_t* cr = cairo_create(png.get());
    RenderPage(cr, c, page);
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    std::string pngBytes;
    if (st == CAIRO_STATUS_SUCCESS) pngBytes = EncodePng(png.get());
    if (st != CAIRO_STATUS_SUCCESS) throw PcbError("Cannot draw " + hostapi::QuotedText(c.name) + ": " + cairo_status_to_string(st));

    std::string svgBytes;
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(AppendToString, &svgBytes, page.width, page.height);
    // The page is drawn in pixels, and says so.
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cr = cairo_create(svg);
    RenderPage(cr, c, page);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    st = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (st != CAIRO_STATUS_SUCCESS) throw PcbError("Cannot draw " + hostapi::QuotedText(c.name) + ": " + cairo_status_to_string(st));

    for (const auto& [file, bytes] : {std::pair<std::string, const std::string*>{stem + ".png", &pngBytes},
                                      std::pair<std::string, const std::string*>{stem + ".svg", &svgBytes}}) {
      std::string why;
      if (WriteRenderFile((dir / file).string(), *bytes, why)) continue;
      refused.push_back(why);
    }
    ++count;
  }
  if (count > 0) SyncFolder(outDir);
  // Every picture that could be written is; then each refused one is named, one a line.
  if (!refused.empty()) {
    std::string text;
    for (const std::string& why : refused) text += (text.empty() ? "" : "\n") + why;
    throw PcbError(text);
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
