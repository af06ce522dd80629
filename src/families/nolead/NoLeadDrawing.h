// Drawing shared by the no-lead families (QFN, QFN-2ROW, LCC, BGA): the counter-clockwise
// perimeter pad ring of a quad pattern.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "FamilyTemplate.h"

// One pad of a quad perimeter ring.
struct TQuadPad {
  int32_t Side = 0;  // 0 left, 1 bottom, 2 right, 3 top
  int64_t Designator = 0;
  float X = 0, Y = 0;
  float Rotation = 0;  // 90 on the left and right columns, 0 on the rows
};

// The ring round (CentreX, CentreY): side 0 (ND pads, left column top to bottom), side 1 (NE,
// bottom row left to right), side 2 (ND, right column bottom to top), side 3 (NE, top row
// right to left); columns at x = cx -+ C1/2, rows at y = cy -+ C2/2. Designators start at Start
// and wrap past Total. A side begins only while fewer than BeginBelow pads have been placed.
// Visit gets every pad in drawing order. The pad count is checked first.
void ForEachQuadPad(int32_t NE, int32_t ND, float PitchE, float PitchD, float C1, float C2, float CentreX,
                    float CentreY, int64_t Start, int64_t Total, const std::function<void(const TQuadPad&)>& Visit,
                    int64_t BeginBelow = INT64_MAX);

// Start designator of the ring: 1 for pin 1 at the top of the left column ("S2"), else the top
// row's centre pad, (NE + 1) div 2 + 1.
int64_t QuadRingStart(const std::string& Pin1, int32_t NE);
