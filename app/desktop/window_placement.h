// Where the program's windows go on the screen: centred, frame and all, or beside the main one.
#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

namespace tebrisol {

// Centres a top-level window's frame on its screen; a window not yet framed by a window
// manager is centred again once it is, after `framed` has run (to fit it to the frame).
void CentreOnScreen(QWidget& window, const std::function<void()>& framed = {});

// The margins of the window manager's frame around a top-level window, once it is framed;
// before, or where the platform never says (Wayland), a title bar in the desktop's font and
// thin borders are assumed, so that what is sized by it leaves room for them.
QMargins FrameOrAssumed(const QWidget& window);

// The room for windows on the window's screen, without panels and docks; empty if none.
QRect RoomOnScreen(const QWidget& window);

// Puts a top-level window beside `main`, tops aligned: to the right if the screen has room for
// the window as wide as it is, else to the left; else on the side with more room, narrowed to
// fit it but not below `narrowest`; else over main's right edge, as far right as the screen
// goes. Its frame is taken to be main's; it is never taller than the screen.
void PlaceBeside(QWidget& window, const QWidget& main, int narrowest);

} // namespace tebrisol
