// The progress dialog of a long batch or a slow file: how it looks and which keys it takes.
#pragma once

class QProgressDialog;
class QWidget;

namespace tebrisol {

// A batch or a file shows its progress once it has taken this long.
inline constexpr int kProgressAfterMs = 500;

// Shows a progress dialog over `window`, from 0 to `maximum` (0: busy, with no end known),
// deleted when closed. Its Cancel takes no keyboard focus and is no default button: Space,
// Enter and letters typed for the window behind, or by habit, must not throw away the work.
// Only a click on it, or Esc, cancels. Not modal: BusyWindow keeps input from the window
// instead, and lets its close request through.
QProgressDialog* ShowProgressDialog(QWidget& window, int maximum);

} // namespace tebrisol
