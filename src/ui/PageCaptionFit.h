// Translated captions on a wizard page, which keeps its size: the room a caption needs is found
// in its row, in the columns after it, in lines, in the edits beside it or under it; where none
// is, the caption shows what its room holds and ends with "...".
#pragma once

#include "vcl/Controls.h"

namespace ui {

// A caption's text closer than this to the next control of its row touches it.
inline constexpr int CaptionClearance = 3;

// Gives each label, check box and radio button under Page whose caption does not fit before the
// next control of its row (or comes closer to it than CaptionClearance) the room it needs. The
// controls after it move right, in every row alike so that columns stay aligned, as far as the
// page has room; beyond that the caption wraps within its row (a word-wrapped text grows into the
// free space below it); where the row is too low for that, the edits and combo boxes after it
// narrow, a column alike, or the edits before it do and its column moves left; a text that needs
// more lines moves the rows under it down into the page's room. A caption no plan fits wraps
// within the room it has and ends with "..." where it is cut, its whole text its hint. Controls
// that start left of Divide stay left of it (0: no divide). A caption shown whole over no other
// control stays where it is. Columns of lists widen to their captions. Done only while the host
// shows dialogs translated.
void FitPageCaptionsToText(vcl::TWinControl& Page, int Divide);

}  // namespace ui
