// Menus a screen reader hears as they open: with their first entry chosen, as a desktop's menus
// opened from the keyboard are.
#pragma once

class QMenu;
class QMenuBar;
class QPoint;
class QWidget;

namespace tebrisol {

// Pops the menu up at `at` (on the screen). Opened from the keyboard, its first enabled entry is
// made the active one, which a screen reader says with the menu; Qt's own keyboard popup leaves
// none active, and the menu opens silently.
void PopUpHeard(QMenu& menu, const QPoint& at, bool fromKeyboard);

// F10, and Alt pressed and released alone, open the first menu of `bar` in `window` with its
// first entry active, as on a desktop; Qt's style here gives Alt nothing to do.
void OpenMenuBarByKeyboard(QWidget& window, QMenuBar& bar);

} // namespace tebrisol
