// Translated captions that fit: a control whose text is wider than the control gets the room
// it needs once its form or frame has loaded.
#pragma once

#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {
class TdxTreeListColumn;
}

namespace ui {

// The caption as drawn: accelerator marks taken out.
std::string DrawnCaption(const std::string& Caption);
// Width of Text in the control's font (single line).
int CaptionTextWidth(const vcl::TControl& Control, const std::string& Text);
// Height of Text in the control's font, broken into lines at Width.
int WrappedTextHeight(const vcl::TControl& Control, const std::string& Text, int Width);
// The lines of Text in the control's font, broken at Width as a word-wrapped caption draws them.
std::vector<std::string> WrapLines(const vcl::TControl& Control, const std::string& Text, int Width);
// The width the control needs to show its caption whole on one line (text, glyphs and margins);
// 0 for a control that shows no caption of its own.
int CaptionFitWidth(vcl::TControl& Control);
// The width a column's header needs for its caption.
int ColumnCaptionFitWidth(const vcl::TdxTreeListColumn& Column);

// Gives every control under Root whose caption does not fit the room it needs: a button, check
// box, radio button or label widens (to the left when it keeps to the right edge), moving the
// controls of its row aside (one that stretches with the form gives up the room instead); a
// word-wrapped text that needs more lines widens; where the row or the text runs out of room,
// the form widens when Root is a form. Columns widen to their captions. Done only while the
// host shows dialogs translated.
void FitCaptionsToText(vcl::TWinControl& Root);
// The same for one control whose caption was set after its form was fitted (a button that reads
// "Stop" during a run): it widens within its row, and its form widens where the row runs out.
void FitCaptionToText(vcl::TControl& Control);

// Columns of the lists under Root whose captions are cut take room from the columns that have
// more than theirs need (a list whose captions need more than its width widens within its row).
void FitColumnCaptions(vcl::TWinControl& Root);

}  // namespace ui
