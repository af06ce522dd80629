// The library reader takes outside input: damaged files give a PcbError, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "PcbModel.h"

using namespace pcbeditor;

namespace {

// Builds one component holding one primitive of each of the eight kinds, with every field set to a
// nonzero value. Each member of the format therefore appears in the text that the rounds damage.
LibraryData Sample() {
  LibraryData lib;
  lib.origin = {10, -20};
  lib.mechanicalEnabled = {13, 15};
  lib.mechanicalShown = {69, 71};
  ComponentData c;
  c.name = "QFN50P300X300X100-17N";
  c.description = "QFN, 0.5 mm pitch";
  c.height = 393701;
  c.referencePoint = Point{0, 0};
  for (PrimKind k : {PrimKind::Pad, PrimKind::Via, PrimKind::Track, PrimKind::Arc, PrimKind::Text, PrimKind::Fill,
                     PrimKind::Region, PrimKind::Body}) {
    PrimitiveData p;
    p.kind = k;
    p.layer = 33;
    p.x = 1, p.y = 2, p.x1 = 3, p.y1 = 4, p.x2 = 5, p.y2 = 6, p.width = 7, p.height = 8, p.radius = 9;
    p.startAngle = 0.5, p.endAngle = 270.25, p.rotation = 45.0, p.name = "1", p.text = "U1";
    p.outline = {{0, 0}, {10, 0}, {10, 10}};
    p.size = {Point{10, 20}, Point{10, 20}, Point{10, 20}};
    c.primitives.push_back(p);
  }
  lib.components.push_back(c);
  return lib;
}

}  // namespace

TEST(PcbLibraryFormat, DamagedFilesAreRefusedOrReadConsistently) {
  const std::string good = SerializeLibrary(Sample());
  ASSERT_NO_THROW(ParseLibrary(good));
  // A fixed seed makes every round's damage repeat from run to run, so a failure points to the
  // same input each time.
  std::mt19937 rng(20261212);
  const std::string alphabet = "{}[]\",:0123456789-.eE tfnul\\";
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    // Each round makes one to four edits: a byte replaced by a JSON-significant character, up to
    // 16 bytes deleted, up to 32 bytes copied from elsewhere in the text, or an arbitrary byte
    // inserted.
    int edits = 1 + int(rng() % 4);
    // Stops once deletions empty the text, since rng() % text.size() would then divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + rng() % 16); break;
        case 2: text.insert(at, text.substr(rng() % text.size(), 1 + rng() % 32)); break;
        default: text.insert(at, 1, char(rng() % 256)); break;
      }
    }
    try {
      LibraryData lib = ParseLibrary(text);
      // Whatever is accepted writes back to a file that reads as the same library.
      EXPECT_EQ(ParseLibrary(SerializeLibrary(lib)), lib);
    } catch (const PcbError& e) {
      // A refusal must carry a message.
      EXPECT_STRNE(e.what(), "");
      ++refused;
    }
  }
  // At least one of the 3000 damaged texts must be refused, which shows the damage reaches the
  // parser's checks.
  EXPECT_GT(refused, 0);
}
