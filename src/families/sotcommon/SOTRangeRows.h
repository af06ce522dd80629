// A package page made of minimum/maximum rows, each headed by its own "Minimum" and "Maximum"
// captions, bound to the family's package record.
#pragma once
#include <initializer_list>
#include <string>
#include <type_traits>

#include "SOTPages.h"

class TSOTRangesPage : public TPackagePage {
 protected:
  using TPackagePage::TPackagePage;

  template <class Def>
  struct TRange {
    const char* Edit;  // the edits are "ec" + Edit + "min" and "max"
    const char* Label;
    double Def::*Min;
    double Def::*Max;
  };

  // Adds the rows from Y on and returns the Y below them.
  template <class Gen, class Def = std::remove_pointer_t<decltype(std::declval<Gen&>().PackageDef())>>
  int AddRangeRows(Gen& G, std::initializer_list<TRange<Def>> Ranges, int Y) {
    const int x0 = 8, xMin = 200, xMax = 296;
    Gen* g = &G;
    auto pkg = [g](double Def::*F) -> TFieldRef<double> {
      return [g, F]() -> double& { return g->PackageDef()->*F; };
    };
    for (const auto& r : Ranges) {
      const std::string e = r.Edit;
      AddLabel("Label_" + e + "min", "Minimum", xMin, Y);
      AddLabel("Label_" + e + "max", "Maximum", xMax, Y);
      AddLabel("Label_" + e, r.Label, x0, Y + 22);
      BindValue(AddEdit("ec" + e + "min", "0mm", xMin, Y + 18, true), pkg(r.Min));
      BindValue(AddEdit("ec" + e + "max", "0mm", xMax, Y + 18, true), pkg(r.Max));
      Y += 44;
    }
    return Y;
  }
};
