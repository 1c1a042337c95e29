// Ctrl+F1: the tool tip of the control that has the keyboard, shown without the mouse.
#pragma once

class QWidget;

namespace tebrisol {

// In `window` and the windows it owns, Ctrl+F1 shows the tool tip of the control that has the
// keyboard at that control, as a desktop's Ctrl+F1 does; a screen reader speaks a tool tip
// that F1 brought up. A control without a tip of its own shows its accessible description.
// Every tool tip, shown by the key or by the mouse, is told to a screen reader as it appears.
void ShowToolTipsByKeyboard(QWidget& window);

} // namespace tebrisol
