/*
 * Gives graphics change notification and file loading and saving through their streams, and keeps
 * a process-wide registry of formats matched by extension or class name, seeded with bmp. TPicture
 * owns a single graphic, relays its change events, and picks the graphic class from a file's
 * extension on load or from the class name stored ahead of the graphic's data in a stream.
 */
#include <algorithm>
#include <mutex>

#include "vcl/Graphics.h"

namespace vcl {

// ---- TGraphic ----------------------------------------------------------------------------
void TGraphic::SetTransparent(bool Value) {
  if (Value != FTransparent) {
    FTransparent = Value;
    Changed();
  }
}

void TGraphic::Changed() {
  Modified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, TFileStream::fmOpenRead);
  LoadFromStream(f);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TMemoryStream m;
  SaveToStream(m);
  // The file is written only after SaveToStream has finished, so an exception there leaves the
  // file untouched.
  WriteFileAtomic(FileName, m.Memory(), static_cast<size_t>(m.Size()));
}

void TGraphic::LoadFromClipboardFormat(uint16_t, const std::vector<uint8_t>&) {
  throw EInvalidGraphicOperation("Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(uint16_t&, std::vector<uint8_t>&) {
  throw EInvalidGraphicOperation("Unsupported clipboard format");
}

void TGraphic::DefineProperties(TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

// ---- Format registry ---------------------------------------------------------------------
static std::vector<TPicture::TFileFormat>& Formats() {
  // Built on first use; bmp is present until unregistered.
  static std::vector<TPicture::TFileFormat> formats = [] {
    std::vector<TPicture::TFileFormat> v;
    v.push_back({"bmp", "Bitmaps", "TBitmap", [] { return std::unique_ptr<TGraphic>(new TBitmap()); }});
    return v;
  }();
  return formats;
}

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  const std::string& ClassName, TGraphicFactory Factory) {
  auto& f = Formats();
  std::string ext = LowerCase(Extension);
  // A new registration replaces any entry with the same lower-cased extension and goes to the end.
  f.erase(std::remove_if(f.begin(), f.end(), [&](auto& x) { return x.Extension == ext; }), f.end());
  f.push_back({ext, Description, ClassName, std::move(Factory)});
}

void TPicture::UnregisterGraphicClass(const std::string& ClassName) {
  auto& f = Formats();
  // Removes every entry whose class name matches.
  f.erase(std::remove_if(f.begin(), f.end(), [&](auto& x) { return x.ClassName == ClassName; }), f.end());
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats() { return Formats(); }

const TPicture::TFileFormat* TPicture::FindExtension(const std::string& Extension) {
  std::string ext = LowerCase(Extension);
  // A leading dot is dropped, so '.BMP' and 'bmp' find the same entry; the returned pointer points
  // into the registry and lasts only until it next changes.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  for (auto& f : Formats())
    if (f.Extension == ext) return &f;
  return nullptr;
}

const TPicture::TFileFormat* TPicture::FindClassName(const std::string& ClassName) {
  for (auto& f : Formats())
    if (f.ClassName == ClassName) return &f;
  return nullptr;
}

// ---- TPicture ----------------------------------------------------------------------------
TPicture::~TPicture() = default;

void TPicture::Changed(TObject*) {
  if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> G) {
  FGraphic = std::move(G);
  // Hooks the new graphic so its own changes reach OnChange; subscribers are notified even when
  // the graphic is cleared.
  if (FGraphic) FGraphic->OnChange = [this](TObject* s) { Changed(s); };
  Changed(this);
}

TBitmap& TPicture::Bitmap() {
  // Any non-bitmap graphic is discarded and replaced by an empty bitmap.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) SetGraphic(std::make_unique<TBitmap>());
  return *static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::Assign(const TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* p = dynamic_cast<const TPicture*>(Source)) {
    if (p == this) return;
    if (!p->FGraphic) {
      SetGraphic(nullptr);
      return;
    }
    // Copies the other picture's graphic through the graphic branch below.
    Assign(p->FGraphic.get());
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
    const TFileFormat* f = FindClassName(g->ClassName());
    std::unique_ptr<TGraphic> copy;
    // A fresh instance of the source's class comes from the registry, with TBitmap as fallback; it
    // is filled before SetGraphic, so a failing Assign keeps the current graphic.
    if (f) copy = f->Factory();
    else if (dynamic_cast<const TBitmap*>(g)) copy = std::make_unique<TBitmap>();
    if (!copy) AssignError(Source);
    copy->Assign(g);
    SetGraphic(std::move(copy));
    return;
  }
  TPersistent::Assign(Source);
}

static std::string Extension(const std::string& FileName) {
  auto slash = FileName.find_last_of('/');
  auto dot = FileName.find_last_of('.');
  // Only the last path component counts: 'dir.v2/file' has no extension, 'a/x.PNG' gives 'PNG'.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return FileName.substr(dot + 1);
}

void TPicture::LoadFromFile(const std::string& FileName) {
  const TFileFormat* f = FindExtension(Extension(FileName));
  if (!f) throw EInvalidGraphic("Unknown picture file extension (." + Extension(FileName) + ")");
  // The new graphic is loaded fully before it replaces the current one.
  std::unique_ptr<TGraphic> g = f->Factory();
  g->LoadFromFile(FileName);
  SetGraphic(std::move(g));
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::ReadData(TStream& Stream) {
  // Layout: one length byte, the class name, then the graphic's own data; length 0 means no
  // graphic.
  uint8_t len = 0;
  Stream.ReadBuffer(&len, 1);
  std::string name(len, '\0');
  if (len) Stream.ReadBuffer(name.data(), len);
  if (name.empty()) {
    SetGraphic(nullptr);
    return;
  }
  const TFileFormat* f = FindClassName(name);
  if (!f) throw EReadError("Unknown picture format " + name);
  std::unique_ptr<TGraphic> g = f->Factory();
  g->ReadData(Stream);
  SetGraphic(std::move(g));
}

void TPicture::WriteData(TStream& Stream) {
  std::string name = FGraphic ? FGraphic->ClassName() : std::string();
  // Names longer than 255 bytes are cut to fit the length byte.
  const uint8_t len = static_cast<uint8_t>(std::min<size_t>(name.size(), 255));
  Stream.WriteBuffer(&len, 1);
  Stream.WriteBuffer(name.data(), len);
  if (FGraphic) FGraphic->WriteData(Stream);
}

void TPicture::DefineProperties(TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
      FGraphic && !FGraphic->Empty());
}

}  // namespace vcl
