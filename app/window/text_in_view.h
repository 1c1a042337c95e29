// Drawing a line edit whose text is too long for QLineEdit to draw at rest: only the part in view.
#pragma once

#include <QtGlobal>

class QLineEdit;

namespace tebrisol {

// Texts longer than this are drawn by PaintTextInView. QLineEdit shapes its whole text again
// for every repaint, the caret's blink included: a core's worth of work for a text of 2 MB.
inline constexpr qsizetype kLongFieldText = 4096;

// Draws `field` as QLineEdit does (its panel, its text, the selection, the caret while it has
// the focus) from the characters around the cursor alone: the cursor is in view, at the right
// edge once the text before it fills the field. The caret does not blink.
void PaintTextInView(QLineEdit& field);

} // namespace tebrisol
