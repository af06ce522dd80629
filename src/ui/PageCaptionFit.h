// Translated captions on a wizard page, which keeps its size: the room a caption needs is found
// in its row, in the columns after it, in lines, in the edits beside it or under it; where none
// is, the caption shows what its room holds and ends with "...".
#pragma once

#include "vcl/Controls.h"

namespace ui {

// A caption's text closer than this to the next control of its row touches it.
inline constexpr int CaptionClearance = 3;

// Gives each label, check box and radio button under Page whose caption does not fit before the
// next control of its row (or comes closer to it than CaptionClearance) the room it needs. First
// within the page's free room: the controls after it move right, in every row alike so that
// columns stay aligned; the caption wraps within its row (a word-wrapped text grows into the free
// space below it); a text that needs more lines moves the rows under it down; every row keeps its
// gap as built to the rows above and below it (at most 10 pixels). What fits no other way: the
// rows close up until only captions keep a few pixels apart, the edits and combo boxes after it
// narrow (each of a column by the same width), or the edits before it do and its column moves
// left. A caption no plan fits wraps within the room it has and ends with "..." where it is cut,
// after whole lines (a word wider than its room ends it on one line), its whole text its hint.
// Captions are tried left to right, then right to left and top down where that shortens fewer.
// Controls that start left of Divide stay left of it (0: no divide); a caption stays within the
// margin whatever width its translation gave it. A caption shown whole over no other control
// stays where it is. Columns of lists widen to their captions. Done only while the host shows
// dialogs translated.
void FitPageCaptionsToText(vcl::TWinControl& Page, int Divide);

}  // namespace ui
