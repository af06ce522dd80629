/*
 * Tests the painter form and the library renderer through the editor's C entry points. A painter
 * made by PcbApi_CreatePainter gets a counting holder and bounds, is loaded by handle from a
 * scratch component, and is painted only after that component is destroyed, so what shows must
 * come from the painter's own data; red pixels on a Cairo image show the pad was drawn. The render
 * test builds a library through the editor interfaces, saves it, renders each component to a PNG
 * and an SVG in a folder, and checks the file names, refused output folders and error text cut to
 * its buffer. The last test draws extreme values with DrawComponent directly.
 */
#include <sys/stat.h>
#include <cairo.h>

#include "PcbInternal.h"
#include "PcbTestSupport.h"

using namespace pcbeditor;

namespace {

// AddRef and Release return fixed counts and free nothing, so a stack instance can be handed to
// the painter; Invalidate only counts calls.
struct Holder final : IExternalFormHolder {
  int invalidated = 0;
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT QueryInterface(const GUID& iid, void** obj) override {
    // Any other iid leaves *obj untouched.
    if (iid != IInterface::IID && iid != IExternalFormHolder::IID) return E_NOINTERFACE;
    *obj = static_cast<IExternalFormHolder*>(this);
    return S_OK;
  }
  HRESULT Invalidate() override {
    ++invalidated;
    return S_OK;
  }
};

// Counts pixels that are clearly red (the top copper layer).
int RedPixels(cairo_surface_t* s) {
  // Cairo needs a flush before the pixel data is read directly, so pending drawing reaches memory.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s), n = 0;
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are addressed by stride, which may exceed w * 4; each ARGB32 pixel is a native-endian
      // word with alpha in the top byte, which is ignored here.
      uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      if (r > 180 && g < 80 && b < 80) ++n;
    }
  return n;
}

}  // namespace

TEST_F(PcbEditorTest, PainterKeepsItsOwnCopyAfterTheScratchComponentIsDestroyed) {
  IPtr<IInterface> painterObj;
  ASSERT_EQ(PcbApi_CreatePainter(painterObj.put()), S_OK);
  auto painter = Supports<IExternalForm>(painterObj);
  ASSERT_TRUE(painter);
  Holder holder;
  // The holder is set before the export, so the one Invalidate the export causes is counted.
  OleCheck(painter->SetHolder(&holder));
  OleCheck(painter->SetBounds(0, 0, 200, 100));

  HandleValue handle = 0;
  {
    auto scratch = NewComponent("PREVIEW");
    auto pad = Create<IPCB_Pad>(2);
    // All three shape entries get 2, while only size entry 0 is set below, to 600000 by 300000: a
    // 2:1 pad on layer 1, which draws red.
    for (int g = 0; g < 3; ++g) OleCheck(pad->SetShape(g, 2));
    OleCheck(pad->SetLayer(1));
    OleCheck(pad->SetSize(0, 600000, 300000));
    OleCheck(scratch->AddPrimitive(pad.get()));
    auto track = Create<IPCB_Track>(4);
    OleCheck(track->SetLayer(33));
    // The track spans 800000 units, wider than the 600000-unit pad, so the fitted drawing is not
    // only the pad.
    OleCheck(track->SetX1(-400000));
    OleCheck(track->SetX2(400000));
    OleCheck(track->SetWidth(10000));
    OleCheck(scratch->AddPrimitive(track.get()));
    auto text = Create<IPCB_Text>(5);  // bytes that are not UTF-8 must not upset the caller's context
    OleCheck(text->SetText("pin \xff\xc3(1)"));
    OleCheck(text->SetLayer(33));
    OleCheck(text->SetSize(50000));
    OleCheck(scratch->AddPrimitive(text.get()));
    OleCheck(scratch->GetObjectHandle(&handle));
    // LastError() is streamed into the failure message so a failing export shows its reason.
    ASSERT_EQ(PcbApi_Export_ToPainter_ByHandle(painterObj.get(), handle), S_OK) << LastError();
    // From here the component behind handle is gone, so painting below can only use what the
    // painter kept.
    OleCheck(pcb->DestroyLibComponent(scratch.get()));
  }
  // Exactly one invalidation, from the single successful export; the failing exports below come
  // after this check.
  EXPECT_EQ(holder.invalidated, 1);
  std::string caption;
  OleCheck(painter->GetCaption(&caption));
  EXPECT_EQ(caption, "PREVIEW");

  // The handle of a destroyed component finds nothing any more.
  EXPECT_EQ(PcbApi_Export_ToPainter_ByHandle(painterObj.get(), handle), E_UNEXPECTED);
  EXPECT_NE(LastError().find("handle"), std::string::npos);
  // 0x7FFFFFFF is a handle this test never obtained, and it fails the same way.
  EXPECT_EQ(PcbApi_Export_ToPainter_ByHandle(painterObj.get(), 0x7FFFFFFF), E_UNEXPECTED);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
  cairo_t* cr = cairo_create(surface);
  // Bounds were set to 200 x 100, matching the surface, so the fit fills the whole image.
  ASSERT_EQ(painter->Paint(cr), S_OK);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  // The 2:1 pad fills most of the width of the fitted drawing.
  EXPECT_GT(RedPixels(surface), 200 * 100 / 8);
  cairo_surface_destroy(surface);
  // Detaching leaves the painter no pointer to the stack Holder once the test returns.
  OleCheck(painter->SetHolder(nullptr));
}

TEST_F(PcbEditorTest, ExportNeedsAPainterOfTheEditor) {
  auto comp = NewComponent("X");
  HandleValue handle = 0;
  OleCheck(comp->GetObjectHandle(&handle));
  Holder notAPainter;
  // Only objects from PcbApi_CreatePainter are accepted: a Holder and null both give E_UNEXPECTED.
  EXPECT_EQ(PcbApi_Export_ToPainter_ByHandle(&notAPainter, handle), E_UNEXPECTED);
  EXPECT_EQ(PcbApi_Export_ToPainter_ByHandle(nullptr, handle), E_UNEXPECTED);
}

TEST_F(PcbEditorTest, RenderWritesOnePngAndOneSvgPerComponentInsideTheFolder) {
  std::string path = Path("render.PcbLib");
  auto doc = Open(path);
  auto lib = Library(path);
  IPtr<IPCB_LibComponent> def;
  // The opened library already holds PCBComponent_1; removing and deregistering it leaves only the
  // components added here, so the render count is 5.
  OleCheck(lib->GetComponentByName("PCBComponent_1", def.put()));
  OleCheck(lib->RemoveComponent(def.get()));
  OleCheck(lib->DeRegisterComponent(def.get()));

  auto comp = NewComponent("SOIC127P600X175-8N");
  OleCheck(lib->RegisterComponentBegin(comp.get(), nullptr));
  // 393701 units make one millimetre, so 27 * mm / 10 = 1062992 units is 2.7 mm after integer
  // division.
  const TCoord mm = 393701;
  for (int i = 0; i < 8; ++i) {
    auto pad = Create<IPCB_Pad>(2);
    for (int g = 0; g < 3; ++g) OleCheck(pad->SetShape(g, i == 0 ? 2 : 1));
    OleCheck(pad->SetName(std::to_string(i + 1)));
    OleCheck(pad->SetLayer(1));
    OleCheck(pad->SetX(i < 4 ? -27 * mm / 10 : 27 * mm / 10));
    // Pads 1 to 4 go down the left at y = 0, -1.27, -2.54 and -3.81 mm; pads 5 to 8 climb the
    // right, i = 4 giving -(3 - 0) * 1.27 = -3.81 mm and i = 7 giving 0.
    OleCheck(pad->SetY((i < 4 ? -(i % 4) : -(3 - i % 4)) * 127 * mm / 100));
    for (int g = 0; g < 3; ++g) OleCheck(pad->SetSize(g, 155 * mm / 100, 6 * mm / 10));
    OleCheck(comp->AddPrimitive(pad.get()));
  }
  auto addTrack = [&](uint8_t layer, TCoord x1, TCoord y1, TCoord x2, TCoord y2) {
    auto t = Create<IPCB_Track>(4);
    OleCheck(t->SetX1(x1));
    OleCheck(t->SetY1(y1));
    OleCheck(t->SetX2(x2));
    OleCheck(t->SetY2(y2));
    OleCheck(t->SetWidth(mm / 10));
    OleCheck(t->SetLayer(layer));
    OleCheck(comp->AddPrimitive(t.get()));
  };
  addTrack(33, -mm, mm, mm, mm);
  addTrack(33, -mm, -5 * mm, mm, -5 * mm);
  addTrack(71, -37 * mm / 10, 13 * mm / 10, 37 * mm / 10, 13 * mm / 10);
  addTrack(71, -37 * mm / 10, -51 * mm / 10, 37 * mm / 10, -51 * mm / 10);
  auto arc = Create<IPCB_Arc>(1);
  OleCheck(arc->SetLayer(33));
  OleCheck(arc->SetXCenter(-38 * mm / 10));
  OleCheck(arc->SetYCenter(8 * mm / 10));
  OleCheck(arc->SetRadius(mm / 8));
  OleCheck(arc->SetStartAngle(0));
  OleCheck(arc->SetEndAngle(360));
  OleCheck(arc->SetLineWidth(mm / 4));
  OleCheck(comp->AddPrimitive(arc.get()));
  auto body = Create<IPCB_ComponentBody>(12);
  OleCheck(body->SetLayer(69));
  IPtr<IPCB_Contour> outline;
  OleCheck(pcb->CreateContour(outline.put()));
  // The last point repeats the first to close the 4 mm by 6 mm outline.
  for (Point q : {Point{-2 * mm, mm}, Point{2 * mm, mm}, Point{2 * mm, -5 * mm}, Point{-2 * mm, -5 * mm}, Point{-2 * mm, mm}})
    OleCheck(outline->AddPoint(q.first, q.second));
  OleCheck(body->SetOutlineContour(outline.get()));
  OleCheck(comp->AddPrimitive(body.get()));
  auto text = Create<IPCB_Text>(5);
  OleCheck(text->SetText("U1"));
  OleCheck(text->SetLayer(33));
  OleCheck(text->SetSize(mm));
  OleCheck(text->SetWidth(mm / 10));
  OleCheck(text->SetXLocation(-mm / 2));
  OleCheck(text->SetYLocation(-25 * mm / 10));
  OleCheck(comp->AddPrimitive(text.get()));
  OleCheck(lib->RegisterComponentEnd(comp.get()));
  // Names with path parts, and one that repeats the first, must each map to a file stem inside the
  // folder: '.' and '/' become '_' and the repeat gets "_2".
  for (const char* name : {"../escape", "/abs/path", "..", "SOIC127P600X175-8N"}) {
    auto extra = NewComponent(name);
    OleCheck(lib->RegisterComponentBegin(extra.get(), nullptr));
    auto fill = Create<IPCB_Fill>(6);
    OleCheck(fill->SetX2Location(mm));
    OleCheck(fill->SetY2Location(mm));
    OleCheck(fill->SetLayer(1));
    OleCheck(extra->AddPrimitive(fill.get()));
    OleCheck(lib->RegisterComponentEnd(extra.get()));
  }
  OleCheck(doc->DoFileSave("PCBLIB"));

  std::string out = Path("out/renders");
  // err starts as "x" to show that a successful call empties it.
  char err[256] = "x";
  ASSERT_EQ(PcbEditor_RenderLibrary(path.c_str(), out.c_str(), err, sizeof err), 5) << err;
  EXPECT_STREQ(err, "");
  std::vector<std::string> files;
  // directory_iterator gives no order, hence the sort.
  for (auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"SOIC127P600X175-8N.png", "SOIC127P600X175-8N.svg",
                                             "SOIC127P600X175-8N_2.png", "SOIC127P600X175-8N_2.svg", "__.png", "__.svg",
                                             "___escape.png", "___escape.svg", "_abs_path.png", "_abs_path.svg"}));
  // "../escape" taken literally would have written out/escape.png beside the render folder.
  EXPECT_FALSE(std::filesystem::exists(Path("out/escape.png")));
  std::string png = ReadFile(out + "/SOIC127P600X175-8N.png");
  ASSERT_GT(png.size(), 8u);
  // Bytes 1 to 3 of the PNG signature are "PNG".
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_NE(ReadFile(out + "/SOIC127P600X175-8N.svg").find("<svg"), std::string::npos);

  // Kept for people to look at.
  std::error_code ec;
  // The error_code overloads keep a failed artifact copy from failing the test.
  std::filesystem::create_directories(PS_TEST_ARTIFACTS, ec);
  std::filesystem::copy_file(out + "/SOIC127P600X175-8N.png", std::string(PS_TEST_ARTIFACTS) + "/pcbeditor_render.png",
                             std::filesystem::copy_options::overwrite_existing, ec);

  // An output folder that can't be had says what stands in its way.
  WriteFile(Path("afile"), "x");
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // For afile/sub the reason names afile, the existing path part that is not a folder.
  const std::pair<std::string, std::string> folders[] = {
      {Path("fifo"), "\"" + Path("fifo") + "\" is a named pipe, not a folder"},
      {Path("afile/sub"), "\"" + Path("afile") + "\" is a file, not a folder"},
  };
  for (const auto& [folder, why] : folders) {
    EXPECT_EQ(PcbEditor_RenderLibrary(path.c_str(), folder.c_str(), err, sizeof err), -1);
    EXPECT_EQ(std::string(err), "Cannot use output folder \"" + folder + "\": " + why);
  }

  // Overwriting the library with "{}" makes it unreadable, and the error must name the file.
  WriteFile(path, "{}");
  EXPECT_EQ(PcbEditor_RenderLibrary(path.c_str(), out.c_str(), err, sizeof err), -1);
  EXPECT_NE(std::string(err).find("render.PcbLib"), std::string::npos) << err;
  EXPECT_EQ(PcbEditor_RenderLibrary(Path("none.PcbLib").c_str(), out.c_str(), err, 8), -1);
  // An 8-byte buffer holds 7 characters and the terminator.
  EXPECT_EQ(std::strlen(err), 7u) << "the message is cut to the buffer";
}

TEST(PcbDrawing, ExtremeValuesDrawWithoutHangingOrBreakingTheContext) {
  ComponentData c;
  PrimitiveData arc;
  // Limit values (INT32 extremes, angles of 1e300, 1000 characters) must neither hang the drawing
  // nor put the Cairo context into an error state.
  arc.kind = PrimKind::Arc, arc.layer = 33, arc.radius = INT32_MAX, arc.width = INT32_MAX;
  arc.startAngle = 1e300, arc.endAngle = -1e300;
  PrimitiveData pad;
  pad.kind = PrimKind::Pad, pad.layer = 1, pad.x = INT32_MIN, pad.y = INT32_MAX, pad.rotation = -1e300;
  // Only size entry 0 is set, with INT32_MAX by INT32_MIN.
  pad.size = {Point{INT32_MAX, INT32_MIN}, Point{0, 0}, Point{0, 0}};
  PrimitiveData text;
  text.kind = PrimKind::Text, text.layer = 33, text.text = std::string(1000, 'W'), text.height = INT32_MAX;
  PrimitiveData region;
  region.kind = PrimKind::Region, region.layer = 1, region.outline = {{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}};
  c.primitives = {arc, pad, text, region};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
  cairo_t* cr = cairo_create(surface);
  // The widths 64, 1 and 0 include a zero-width page, drawn with the same context each time.
  for (double w : {64.0, 1.0, 0.0}) {
    DrawComponent(cr, c, w, 48);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << w;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
