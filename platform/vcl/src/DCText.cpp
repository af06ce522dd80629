// Text of a device context: pango over our own fontconfig set.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "DCInternal.h"
#include "vcl/Graphics.h"
#include "vcl/Resources.h"
#include "vcl/TestDriver.h"

namespace vcl {

// When set, ShowText calls it synchronously for every unrotated run, just before drawing it, with
// the run's device box and whether the clip wholly contains that box.
std::function<void(const TTextRun&)> TextRunHook;
using namespace detail;

namespace {

// The font machinery lives for the process; it is released at exit so that leak checks see
// only real leaks.
struct FontSystem {
  FcConfig* Config = nullptr;
  PangoFontMap* Map = nullptr;
  std::vector<PangoContext*> Contexts;
  // Contexts are released before the font map they were created from, and the map before the
  // fontconfig configuration it uses.
  ~FontSystem() {
    for (PangoContext* c : Contexts) g_object_unref(c);
    if (Map) g_object_unref(Map);
    if (Config) FcConfigDestroy(Config);
  }
};

// A function-local static, so the font machinery is built on first use and its destructor runs at
// process exit.
FontSystem& Fonts() {
  static FontSystem fonts;
  return fonts;
}

// Builds the configuration and the map on the first call, using Map as the marker that this has
// been done; later calls return the same map.
PangoFontMap* FontMap() {
  FontSystem& f = Fonts();
  if (!f.Map) {
    f.Config = FcConfigCreate();
    const TResourceData* d = VclResources()->FindPath("fonts.conf");
    if (d) {
      std::string text(reinterpret_cast<const char*>(d->Data), d->Size);
      // The resource bytes are copied into a std::string so the parser gets a NUL-terminated
      // buffer. FcTrue makes fontconfig report parse errors.
      FcConfigParseAndLoadFromMemory(f.Config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue);
    }
    FcConfigBuildFonts(f.Config);
    // Ours is the process's configuration, so nothing loads the system's beside it.
    FcConfigSetCurrent(f.Config);
    // A FreeType-backed cairo font map is a fontconfig map, which is what allows the cast on the
    // next line and lets it take the configuration built above.
    f.Map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(f.Map), f.Config);
  }
  return f.Map;
}

// Every context comes from the one font map, so all measuring and drawing resolve fonts the same
// way.
PangoContext* NewContext(bool antialias) {
  PangoContext* ctx = pango_font_map_create_context(FontMap());
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  // Outline hinting is off, but hinted metrics round the font metrics to whole pixels.
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(ctx, o);
  cairo_font_options_destroy(o);
  // The resolution is fixed at 96 dpi rather than taken from any screen.
  pango_cairo_context_set_resolution(ctx, 96);
  // Shaping and fallback never follow the process locale.
  pango_context_set_language(ctx, pango_language_from_string("en-us"));
  // The context is registered so that FontSystem releases it at exit.
  Fonts().Contexts.push_back(ctx);
  return ctx;
}

// One antialiased context serves every measurement, so a width measured here does not depend on
// which context later draws the text.
PangoContext* MeasureContext() {
  static PangoContext* ctx = NewContext(true);
  return ctx;
}

// Cell height of the family per pixel of em height.
double CellRatio(const std::string& family) {
  // Results are kept per family name for the life of the process.
  static std::map<std::string, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family.c_str());
  // The family is measured at a 1000-pixel em so that rounding in the metrics hardly affects the
  // ratio. An ascent plus descent of 1200 pixels gives 1.2.
  pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), d, nullptr);
  double r = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE) / 1000.0;
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  // A ratio that is not above 0.1, including NaN, falls back to 1.2.
  if (!(r > 0.1)) r = 1.2;
  cache[family] = r;
  return r;
}

// Turns the font data into a pango description. The caller owns the result and must free it.
PangoFontDescription* Describe(const TFontData& f) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, f.Name.empty() ? "MS Sans Serif" : f.Name.c_str());
  double em;
  // Heights follow the Windows convention: negative is the em height in pixels, positive is the
  // whole cell height, and zero gives an 11-pixel em. For example, Height 13 with a ratio of 1.2
  // gives round(10.83) = 11.
  if (f.Height < 0) em = -f.Height;
  else if (f.Height > 0) em = std::round(f.Height / CellRatio(f.Name));
  else em = 11;
  // The em height is never below one pixel.
  pango_font_description_set_absolute_size(d, std::max(1.0, em) * PANGO_SCALE);
  pango_font_description_set_weight(d, (f.Style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, (f.Style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

struct Metrics {
  int Ascent = 0, Descent = 0, Em = 0, AveChar = 0;
};

// Measures the font described by f afresh each time; FontMetrics is the cached path.
Metrics MeasureMetrics(const TFontData& f) {
  PangoFontDescription* d = Describe(f);
  PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), d, nullptr);
  Metrics r;
  // Ascent and descent round up, so the cell is always at least as tall as the font's own extents.
  r.Ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
  r.Descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
  r.AveChar = static_cast<int>(std::lround(pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE)));
  // Em is read back from the description, so it is the absolute size that Describe set, in whole
  // pixels.
  r.Em = static_cast<int>(std::lround(pango_font_description_get_size(d) / double(PANGO_SCALE)));
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  return r;
}

// Every measure of a text asks for its font's metrics, and pango works them out afresh each
// time (it shapes a sample text): they are kept per font as described.
Metrics FontMetrics(const TFontData& f) {
  // The lock is held while MeasureMetrics runs, so two threads asking for the same new font wait
  // for one measurement instead of both doing it.
  static std::mutex lock;
  static std::map<std::tuple<std::string, int, bool, bool>, Metrics> cache;
  // Underline, strike-out and orientation are not in the key because Describe ignores them.
  const auto key = std::make_tuple(f.Name, f.Height, (f.Style & fsBold) != 0, (f.Style & fsItalic) != 0);
  std::lock_guard<std::mutex> hold(lock);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MeasureMetrics(f)).first;
  return it->second;
}

// A layout of one line; Underline is a UTF-16 index to underline, or -1.
PangoLayout* MakeLayout(PangoContext* ctx, const TFontData& f, const std::u16string& text, int underline) {
  PangoLayout* l = pango_layout_new(ctx);
  PangoFontDescription* d = Describe(f);
  pango_layout_set_font_description(l, d);
  pango_font_description_free(d);
  std::string utf8;
  int ubegin = -1, uend = -1;
  // Converts one UTF-16 unit at a time, so the byte range of the underlined unit can be recorded
  // as it goes. A high surrogate followed by another unit is converted as a pair, so underlining
  // it covers the whole character.
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<int>(i) == underline) ubegin = static_cast<int>(utf8.size());
    // A high surrogate at the very end has no partner and is converted on its own.
    size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    utf8 += Utf16ToUtf8(text.substr(i, n));
    if (static_cast<int>(i) == underline) uend = static_cast<int>(utf8.size());
    i += n - 1;
  }
  pango_layout_set_text(l, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoAttrList* attrs = pango_attr_list_new();
  if (f.Style & fsUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (f.Style & fsStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  // Only a non-empty byte range gets the hotkey underline; an index past the end of the text
  // leaves ubegin at -1.
  if (ubegin >= 0 && uend > ubegin) {
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    a->start_index = static_cast<guint>(ubegin);
    a->end_index = static_cast<guint>(uend);
    pango_attr_list_insert(attrs, a);
  }
  pango_layout_set_attributes(l, attrs);
  pango_attr_list_unref(attrs);
  return l;
}

// Returns the logical width, which includes each glyph's advance and any trailing blanks, rather
// than the inked width.
int MeasureLineWidth(const TFontData& f, const std::u16string& text) {
  PangoLayout* l = MakeLayout(MeasureContext(), f, text, -1);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(l, nullptr, &logical);
  g_object_unref(l);
  return logical.width;
}

// Pages measure the same captions again and again (every label, list item and word-wrap
// try); shaping is most of the cost of opening the wizard, so widths are kept per font and
// text. The fonts are the process's own and never change, so a kept width stays true; the
// store is emptied when it grows large so that a long run's texts do not pile up.
int LineWidth(const TFontData& f, const std::u16string& text) {
  // Empty text is 0 wide without building a layout.
  if (text.empty()) return 0;
  static std::mutex lock;
  static std::unordered_map<std::string, int> cache;
  // Font and text as one string of bytes: hashed and compared as fast as a string can be.
  std::string key = f.Name;
  key += '\0';
  key += std::to_string(f.Height);
  key += '\0';
  key += static_cast<char>(f.Style);
  // The UTF-16 units are appended as raw bytes. The style is cast to a single byte, so only its
  // low eight bits are part of the key.
  key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  {
    std::lock_guard<std::mutex> hold(lock);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  // The lock is not held while measuring, so other threads keep using the cache. If two threads
  // measure the same text, emplace keeps the first width.
  const int w = MeasureLineWidth(f, text);
  std::lock_guard<std::mutex> hold(lock);
  // Once 50000 widths are stored, the whole store is emptied rather than evicting single entries.
  if (cache.size() >= 50000) cache.clear();
  cache.emplace(std::move(key), w);
  return w;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string TrimRight(const std::u16string& s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

}  // namespace

// Returns the family that fontconfig actually chose for Name, which may be a substitute. It
// returns an empty string when no font can be loaded.
std::string ResolveFontFamily(const std::string& Name) {
  TFontData f;
  f.Name = Name;
  PangoFontDescription* d = Describe(f);
  PangoFont* font = pango_font_map_load_font(FontMap(), MeasureContext(), d);
  pango_font_description_free(d);
  // No font could be loaded for the description, so there is no family to report.
  if (!font) return {};
  PangoFontDescription* got = pango_font_describe(font);
  std::string r = pango_font_description_get_family(got) ? pango_font_description_get_family(got) : "";
  pango_font_description_free(got);
  g_object_unref(font);
  return r;
}

TEXTMETRIC TDC::GetTextMetrics() const {
  Metrics m = FontMetrics(FState.Font);
  TEXTMETRIC t;
  t.tmAscent = m.Ascent;
  t.tmDescent = m.Descent;
  t.tmHeight = m.Ascent + m.Descent;
  // Internal leading is the part of the cell above the em height, and it is never reported as
  // negative.
  t.tmInternalLeading = std::max(0, t.tmHeight - m.Em);
  t.tmAveCharWidth = m.AveChar;
  // The widest character is taken to be the width of "W".
  t.tmMaxCharWidth = LineWidth(FState.Font, u"W");
  return t;
}

// The inked rectangle is relative to the text's cell top at (0, 0), the same origin ShowText uses
// for its X and Y.
TRect TDC::GetTextInkExtent(const std::u16string& Text) const {
  if (Text.empty()) return {};
  PangoLayout* l = MakeLayout(MeasureContext(), FState.Font, Text, -1);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(l, &ink, nullptr);
  // ShowText places the baseline at Ascent, but the layout's rectangle is measured from its own
  // top. The shift corrects for the difference: with an ascent of 11 and a layout baseline of 10,
  // the shift is 1.
  const int shift = FontMetrics(FState.Font).Ascent - pango_layout_get_baseline(l) / PANGO_SCALE;
  g_object_unref(l);
  return {ink.x, ink.y + shift, ink.x + ink.width, ink.y + ink.height + shift};
}

TSize TDC::GetTextExtentPoint(const std::u16string& Text) const {
  Metrics m = FontMetrics(FState.Font);
  return {LineWidth(FState.Font, Text), m.Ascent + m.Descent};
}

TSize TDC::GetTextExtentPoint(const std::string& Text) const { return GetTextExtentPoint(Utf8ToUtf16(Text)); }

// Returns one entry per UTF-16 unit: the x position where that unit's character ends. The two
// units of a surrogate pair get the same value.
std::vector<int> TDC::GetTextExtentExPoint(const std::u16string& Text) const {
  std::vector<int> r;
  if (Text.empty()) return r;
  PangoLayout* l = MakeLayout(MeasureContext(), FState.Font, Text, -1);
  const char* utf8 = pango_layout_get_text(l);
  // Byte offset of the end of each UTF-16 unit's character.
  size_t byte = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    size_t n = (Text[i] >= 0xD800 && Text[i] <= 0xDBFF && i + 1 < Text.size()) ? 2 : 1;
    byte += Utf16ToUtf8(Text.substr(i, n)).size();
    int x = 0;
    // Asking for the leading edge of the byte just after a character gives the x where that
    // character ends.
    pango_layout_index_to_line_x(l, static_cast<int>(byte), FALSE, nullptr, &x);
    const int px = static_cast<int>(std::lround(x / double(PANGO_SCALE)));
    for (size_t k = 0; k < n; ++k) r.push_back(px);
    i += n - 1;
  }
  (void)utf8;
  g_object_unref(l);
  return r;
}

void TDC::ShowText(double X, double Y, const std::u16string& Text, int Underline, bool Transparent) {
  if (Text.empty()) return;
  // The monochrome context draws without antialiasing, so a one-bit surface gets hard glyph edges
  // rather than grey pixels mapped to black or white.
  static PangoContext* drawCtx = NewContext(true);
  static PangoContext* monoCtx = NewContext(false);
  PangoContext* ctx = FMonochrome ? monoCtx : drawCtx;
  cairo_t* cr = BeginCairo(true);
  // Brings the shared context in line with this cairo context's transformation before a layout is
  // made from it.
  pango_cairo_update_context(cr, ctx);
  PangoLayout* l = MakeLayout(ctx, FState.Font, Text, Underline);
  Metrics m = FontMetrics(FState.Font);
  const double baseline = pango_layout_get_baseline(l) / double(PANGO_SCALE);
  // The opaque background is the layout's logical width by the cell height. Antialiasing is turned
  // off inside a save/restore pair so the box's edges land on whole pixels.
  if (!Transparent) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    SetSourceColor(cr, FMonochrome ? MonoMap(FState.BkColor) : FState.BkColor);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, X, Y, logical.width, m.Ascent + m.Descent);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Orientation is in tenths of a degree, counter-clockwise. It is negated because cairo's y axis
  // points down, and the rotation is about (X, Y): 900 turns the text to run upward.
  if (FState.Font.Orientation != 0) {
    cairo_translate(cr, X, Y);
    cairo_rotate(cr, -FState.Font.Orientation * M_PI / 1800.0);
    cairo_translate(cr, -X, -Y);
  }
  // The hook sees only unrotated text, whose box can be given as a plain rectangle.
  if (TextRunHook && FState.Font.Orientation == 0) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    const int x = static_cast<int>(std::floor(X)), y = static_cast<int>(std::floor(Y));
    TTextRun run;
    run.Text = Text;
    run.DC = this;
    run.Box = DeviceBounds({x, y, x + logical.width, y + m.Ascent + m.Descent});
    const TRegion clip = EffectiveClip();
    run.ClipBounds = clip.Box();
    TRegion inside(run.Box);
    inside.Combine(clip, RGN_AND);
    // Inside is true when the clip contains the whole box, and also when the box is empty.
    run.Inside = run.Box.IsEmpty() || inside == TRegion(run.Box);
    TextRunHook(run);
  }
  SetSourceColor(cr, FMonochrome ? MonoMap(FState.TextColor) : FState.TextColor);
  // Moving the layout's top to Y + Ascent - baseline puts its baseline at Y + Ascent, the same
  // place the cell metrics assume.
  cairo_move_to(cr, X, Y + (m.Ascent - baseline));
  pango_cairo_show_layout(cr, l);
  g_object_unref(l);
  EndCairo(cr);
}

bool TDC::TextOut(int X, int Y, const std::u16string& Text) {
  // Whether the glyph cells get a background follows the background mode.
  ShowText(X, Y, Text, -1, FState.BkMode == TRANSPARENT);
  return true;
}

bool TDC::TextOut(int X, int Y, const std::string& Text) { return TextOut(X, Y, Utf8ToUtf16(Text)); }

bool TDC::ExtTextOut(int X, int Y, uint32_t Options, const TRect* Rect, const std::u16string& Text) {
  // The opaque rectangle is filled with the background colour before any clipping is set up.
  if (Rect && (Options & ETO_OPAQUE)) FillRect(*Rect, static_cast<TColor>(FState.BkColor));
  const int saved = SaveDC();
  // SaveDC and RestoreDC bracket the call, so the clip narrowed by ETO_CLIPPED applies only to
  // this text.
  if (Rect && (Options & ETO_CLIPPED)) IntersectClipRect(*Rect);
  // With ETO_OPAQUE the rectangle is the background; the glyph cells are not filled again.
  ShowText(X, Y, Text, -1, Rect && (Options & ETO_OPAQUE) ? true : FState.BkMode == TRANSPARENT);
  RestoreDC(saved);
  return true;
}

namespace {

// A line of a text as laid out, with the index of its first character in the text.
struct TextLine {
  // The line's text after prefix removal, tab expansion and trailing-blank trimming.
  std::u16string S;
  // Index of the line's first character in the processed text, which DrawTextImpl uses to find the
  // hotkey's line.
  int Start;
};

// The lines of text as DrawText lays them out: its own line ends, and with DT_WORDBREAK words
// taken while they fit Width (a word that fits on no line stands alone).
std::vector<TextLine> BreakTextLines(const TFontData& font, const std::u16string& text, int maxWidth,
                                     uint32_t Format) {
  // Empty text still yields one empty line, because the loop body runs once before its test.
  std::vector<TextLine> lines;
  // In single-line mode, CR and LF characters are removed and the pieces are joined into one line.
  if (Format & DT_SINGLELINE) {
    std::u16string s;
    for (char16_t c : text)
      if (c != u'\r' && c != u'\n') s += c;
    lines.push_back({s, 0});
  } else {
    // CR, LF and CR LF each end a line. Text ending in a line break gets no extra empty line, so
    // "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a".
    size_t i = 0;
    do {
      size_t j = i;
      while (j < text.size() && text[j] != u'\r' && text[j] != u'\n') ++j;
      std::u16string para = text.substr(i, j - i);
      const int paraStart = static_cast<int>(i);
      // A paragraph is broken into words only when it is wider than maxWidth as a whole.
      if ((Format & DT_WORDBREAK) && LineWidth(font, para) > maxWidth) {
        size_t p = 0;
        while (p < para.size()) {
          // Take words while they fit; a word that fits on no line stands alone.
          size_t end = p, lastFit = p;
          while (end < para.size()) {
            size_t w = end;
            while (w < para.size() && IsBlank(para[w])) ++w;
            while (w < para.size() && !IsBlank(para[w])) ++w;
            // Each step takes the blanks and then the word that follows. A step is accepted if the
            // trimmed line still fits, or if nothing has been taken yet, so the first word is
            // always taken.
            if (LineWidth(font, TrimRight(para.substr(p, w - p))) <= maxWidth || lastFit == p) {
              lastFit = w;
              end = w;
              // A first word wider than maxWidth ends the line at once and stands alone.
              if (LineWidth(font, TrimRight(para.substr(p, w - p))) > maxWidth) break;
            } else {
              break;
            }
          }
          // The line is trimmed on the right, and the blanks after it are skipped, so the next
          // line's Start points at its first non-blank character.
          lines.push_back({TrimRight(para.substr(p, lastFit - p)), paraStart + static_cast<int>(p)});
          p = lastFit;
          while (p < para.size() && IsBlank(para[p])) ++p;
        }
        // This branch is reached with an empty paragraph only when maxWidth is negative; the empty
        // line is still recorded so the paragraph is not lost.
        if (para.empty()) lines.push_back({u"", paraStart});
      } else {
        lines.push_back({para, paraStart});
      }
      // CR LF is consumed as a single break.
      if (j < text.size() && text[j] == u'\r') ++j;
      if (j < text.size() && text[j] == u'\n') ++j;
      i = j;
    } while (i < text.size());
  }
  return lines;
}

}  // namespace

// Always word-wraps and honours the text's own line breaks, converting between UTF-8 and UTF-16 on
// either side.
std::vector<std::string> TDC::WrapLines(const std::string& Text, int Width) {
  std::vector<std::string> out;
  for (const TextLine& l : BreakTextLines(FState.Font, Utf8ToUtf16(Text), Width, DT_WORDBREAK))
    out.push_back(Utf16ToUtf8(l.S));
  return out;
}

int TDC::DrawText(const std::string& Text, TRect& R, uint32_t Format) { return DrawText(Utf8ToUtf16(Text), R, Format); }
int TDC::DrawText(const std::u16string& Text, TRect& R, uint32_t Format) { return DrawTextImpl(Text, R, Format); }

// Prepares the text (prefixes, tabs, line breaks, ellipses), measures every line once, and then
// either returns the size with DT_CALCRECT or draws the lines clipped to R. Returns the height of
// the text.
int TDC::DrawTextImpl(const std::u16string& Source, TRect& R, uint32_t Format) {
  const TFontData& font = FState.Font;
  std::u16string text;
  int hotkey = -1;  // index in text
  if (Format & DT_NOPREFIX) {
    text = Source;
  } else {
    // "&&" becomes a literal "&", and "&x" drops the ampersand and marks x as the hotkey. A lone
    // trailing "&" is dropped, and if there are several, the last one sets the hotkey.
    for (size_t i = 0; i < Source.size(); ++i) {
      if (Source[i] == u'&') {
        if (i + 1 < Source.size() && Source[i + 1] == u'&') {
          text += u'&';
          ++i;
        } else if (i + 1 < Source.size()) {
          hotkey = static_cast<int>(text.size());
        }
        continue;
      }
      text += Source[i];
    }
    // DT_HIDEPREFIX still removes the ampersands, but no character is underlined.
    if (Format & DT_HIDEPREFIX) hotkey = -1;
  }
  // Each tab becomes eight spaces, regardless of column, so "a\tb" becomes "a" followed by eight
  // spaces and "b".
  if (Format & DT_EXPANDTABS) {
    std::u16string t;
    for (char16_t c : text) {
      if (c == u'\t') t += u"        "; else t += c;
    }
    text = t;
  }
  // Lines are broken against R's width before any ellipsis is applied.
  std::vector<TextLine> lines = BreakTextLines(font, text, R.Width(), Format);
  const int maxWidth = R.Width();
  // Ellipsis, line by line.
  const uint32_t ell = Format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  Metrics m = FontMetrics(font);
  const int lh = m.Ascent + m.Descent;
  // Word-wrapped lines beyond a rectangle that has a height are left out: the last one shown
  // ends with the ellipsis, whether it is cut itself or not.
  size_t forced = lines.size();
  // Only word-wrapped multi-line text in a rectangle with a height drops the lines that do not
  // fit.
  if (ell && (Format & DT_WORDBREAK) && !(Format & DT_SINGLELINE) && R.Height() > 0 && lh > 0) {
    // At least one line is kept. For a height of 40 with 13-pixel lines, 3 lines fit, so 5 lines
    // become 3 and the third always gets the ellipsis.
    const size_t fit = static_cast<size_t>(std::max(1, R.Height() / lh));
    if (lines.size() > fit) {
      // A hotkey on any dropped line is cleared.
      if (hotkey >= lines[fit].Start) hotkey = -1;
      lines.resize(fit);
      forced = fit - 1;
    }
  }
  if (ell) {
    for (size_t k = 0; k < lines.size(); ++k) {
      TextLine& ln = lines[k];
      // The last line kept is trimmed and given "...", then loses characters from its end until it
      // fits or nothing is left before the "...".
      if (k == forced) {
        std::u16string head = TrimRight(ln.S);
        std::u16string best = head + u"...";
        while (LineWidth(font, best) > maxWidth && !head.empty()) {
          head.pop_back();
          best = TrimRight(head) + u"...";
        }
        ln.S = best;
        if (hotkey >= ln.Start + static_cast<int>(head.size())) hotkey = -1;
        continue;
      }
      if (LineWidth(font, ln.S) <= maxWidth) continue;
      std::u16string best;
      // With path ellipsis, the last separator and everything after it stay, and characters are
      // dropped from the end of the part before it. "C:\dir\file.txt" can become
      // "C:\di...\file.txt". A line with no separator falls through to the end or word method
      // below.
      if (ell & DT_PATH_ELLIPSIS) {
        size_t slash = ln.S.find_last_of(u"\\/");
        if (slash != std::u16string::npos) {
          std::u16string head = ln.S.substr(0, slash), tail = ln.S.substr(slash);
          for (;;) {
            best = head + u"..." + tail;
            if (LineWidth(font, best) <= maxWidth || head.empty()) break;
            head.pop_back();
          }
          ln.S = best;
          continue;
        }
      }
      std::u16string head = ln.S;
      for (;;) {
        // Word ellipsis cuts back to the last blank each round, and drops a single character when
        // there is no blank or it is at the start. End ellipsis drops one character per round.
        if (ell & DT_WORD_ELLIPSIS) {
          size_t sp = head.find_last_of(u" \t");
          head = sp == std::u16string::npos || sp == 0 ? head.substr(0, head.size() > 0 ? head.size() - 1 : 0) : TrimRight(head.substr(0, sp));
        } else if (!head.empty()) {
          head.pop_back();
        }
        best = head + u"...";
        if (LineWidth(font, best) <= maxWidth || head.empty()) break;
      }
      ln.S = best;
      // A hotkey at or past the cut is cleared, since its character is no longer shown.
      if (hotkey >= ln.Start + static_cast<int>(head.size())) hotkey = -1;
    }
  }
  // Line widths are measured once and used both for DT_CALCRECT and for horizontal alignment.
  int widest = 0;
  std::vector<int> widths;
  for (const TextLine& ln : lines) {
    widths.push_back(LineWidth(font, ln.S));
    widest = std::max(widest, widths.back());
  }
  const int height = lh * static_cast<int>(lines.size());
  // DT_CALCRECT draws nothing: it sets R's right edge to fit the widest line and its bottom to fit
  // all the lines, and returns the total height.
  if (Format & DT_CALCRECT) {
    if ((Format & DT_WORDBREAK) && !(Format & DT_SINGLELINE)) R.Right = R.Left + widest;
    else R.Right = R.Left + widest;
    R.Bottom = R.Top + height;
    return height;
  }
  int y = R.Top;
  // Vertical centring and bottom alignment apply only to single-line text; multi-line text always
  // starts at R.Top.
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) y = (R.Top + R.Bottom - lh) / 2;
    else if (Format & DT_BOTTOM) y = R.Bottom - lh;
  }
  const int saved = SaveDC();
  // Clipping is set inside SaveDC and RestoreDC, so it ends with this call; DT_NOCLIP lets text
  // draw outside R.
  if (!(Format & DT_NOCLIP)) IntersectClipRect(R);
  for (size_t k = 0; k < lines.size(); ++k) {
    const TextLine& ln = lines[k];
    int x = R.Left;
    // Each line is aligned on its own, using its own measured width.
    if (Format & DT_CENTER) x = (R.Left + R.Right - widths[k]) / 2;
    else if (Format & DT_RIGHT) x = R.Right - widths[k];
    int u = -1;
    // The hotkey index is made relative to the line that contains it, or left at -1 when it falls
    // on another line.
    if (hotkey >= ln.Start && hotkey < ln.Start + static_cast<int>(ln.S.size())) u = hotkey - ln.Start;
    ShowText(x, y, ln.S, u, FState.BkMode == TRANSPARENT);
    y += lh;
  }
  RestoreDC(saved);
  // A vertically centred single line returns the distance from R.Top to the bottom of the text.
  // For a height of 20 with a 13-pixel line, that is 3 + 13 = 16.
  if (Format & DT_VCENTER && Format & DT_SINGLELINE) return (R.Bottom - R.Top - lh) / 2 + lh;
  return height;
}

}  // namespace vcl
