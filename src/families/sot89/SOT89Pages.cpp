/*
 * Supplies the two SOT89 page texts and registers the family's nine page classes under the word
 * "SOT89" when the module loads. Both texts fix the lead count at three and show the pitch with
 * two decimals.
 */
#include "SOT89Pages.h"

#include <cstdio>

#include "FootprintGenerator_SOT89.h"

std::string SOT89LeadsText(double Pitch) {
  // snprintf truncates to the 80-byte buffer instead of overflowing; an ordinary pitch such as 1.5
  // gives "... a pitch of 1.50".
  char buf[80];
  std::snprintf(buf, sizeof buf, "This package has 3 leads and a pitch of %.2f", Pitch);
  return buf;
}

std::string SOT89FootprintHeading(double Pitch) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "The footprint has 3 leads and a pitch (P) of %.2fmm", Pitch);
  // The fixed tail is appended after formatting, so only the part up to "mm" counts against the
  // buffer.
  return std::string(buf) + ". You can modify here the calculated dimensions of the footprint.";
}

void RegisterSOT89Pages() {
  SetSOTPageFactory<TFootprintGenerator_SOT89, TFrame_SOT89Package, TFrame_SOT89Package2, TFrame_SOT89Fillets,
                    TFrame_SOT89PackageCalc, TFrame_SOT89Tolerances, TFrame_SOT89FootprintCalc, TFrame_SOT89Silkscreen,
                    TFrame_SOT89MechanicalCalc, TFrame_SOT89CompDetails>("SOT89");
}

namespace {
// The comma expression runs the registration during this unit's static initialisation; the flag
// itself is never read.
const bool registered = (RegisterSOT89Pages(), true);
}
