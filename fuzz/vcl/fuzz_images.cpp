// Every image reader must take any bytes: it reads an image or raises a read error, nothing else.
#include <cstddef>
#include <cstdint>

#include "AlphaImage.h"
#include "XPImages.h"
#include "vcl/Graphics.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte.
  if (size < 1) return 0;
  // The first byte picks one of seven readers and the rest is the stream: 0x0A gives 10 % 7 = 3,
  // the compressed bitmap.
  const uint8_t which = data[0] % 7;
  TReadOnlyMemoryStream s(data + 1, size - 1);
  try {
    switch (which) {
      case 0: { ui::TAlphaImage i; i.LoadFromStream(s); break; }
      // Cases 1 and 2 also save what they read, so a loaded image must be writable too.
      case 1: { ui::TAlphaBitmap b; b.LoadFromStream(s); TMemoryStream out; b.SaveToStream(out); break; }
      case 2: { TBitmap b; b.LoadFromStream(s); TMemoryStream out; b.SaveToStream(out); break; }
      case 3: { ui::TCompressedBitmap b; b.ReadData(s); break; }
      case 4: { ui::TXPImageList l; l.ReadCompressed(s); break; }
      case 5: { TPicture p; ReadBinaryProperties(p, s); break; }
      default: { ui::TAlphaImage i; auto dc = ui::ReadImgData(s); (void)dc; break; }
    }
  } catch (const EReadError&) {
  } catch (const EOutOfResources&) {
  }
  return 0;
}
