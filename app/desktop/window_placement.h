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

// Where a window goes beside the main one (frames, positions and sizes on the screen): the
// main window's frame, moved aside where that makes room, and the window's frame.
struct Beside {
    QRect main;
    QRect window;
};

// A window of `size` (frame and all) beside the main window's frame `main` in `room`, tops
// aligned: on the side that has room for it as it is; else, the main window moved aside as far
// as needed (never off `room`), on the side it moved from; else narrowed to the room beside the
// main window moved to `room`'s edge, but not below `narrowest`; and where even that is too
// little, over the main window but above `keepClearTop` (its input row and buttons), as far
// right as the room goes. Never taller than the room.
//   room 1280 x 1024, main 440 x 320 centred, size 560 x 600 -> main moved 140 left, the window
//   right of it, 560 wide
Beside PlaceBesideIn(
    const QRect& room, const QRect& main, const QSize& size, int narrowest, int keepClearTop);

// Puts a top-level window beside `main` as PlaceBesideIn() says, moving `main` where that
// makes room; `keepClearTop` is where main's input row starts, on the screen. The window's
// frame is taken to be main's.
void PlaceBeside(QWidget& window, QWidget& main, int narrowest, int keepClearTop);

} // namespace tebrisol
