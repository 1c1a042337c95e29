// Centres windows on their screen, once more when the window manager's frame is known.
#include "app/desktop/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tebrisol {
namespace {

// The margins of the frame a window manager has put around a window, as the platform knows
// them now (QWidget's own copy of them can lag behind while the window is being framed);
// none before the window is framed, or without a window manager.
QMargins FrameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Centres a window on its screen again when it is first exposed, if a window manager has
// framed it by then: it does so before it maps the window.
class RecentreWhenFramed : public QObject {
public:
    RecentreWhenFramed(QWidget& window, std::function<void()> framed)
        : QObject(&window)
        , window_(window)
        , framed_(std::move(framed))
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            if (!FrameMargins(window_).isNull()) {
                if (framed_)
                    framed_();
                CentreOnScreen(window_);
            }
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> framed_;
};

} // namespace

void CentreOnScreen(QWidget& window, const std::function<void()>& framed)
{
    const QScreen* s = window.screen();
    if (!s)
        return;
    const QMargins margins = FrameMargins(window);
    const QRect frame = QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, window.size().grownBy(margins), s->availableGeometry());
    window.setGeometry(frame.marginsRemoved(margins));
    // Until a window manager has put its frame around the window, the frame's size is not
    // known and the client area is what got centred: once more, then.
    if (margins.isNull() && window.windowHandle())
        new RecentreWhenFramed(window, framed);
}

QMargins FrameOrAssumed(const QWidget& window)
{
    const QMargins frame = FrameMargins(window);
    if (!frame.isNull())
        return frame;
    // Window managers draw the title in the desktop's font, or near it.
    const int border = 4;
    const int title = 2 * QFontMetrics(QApplication::font()).height();
    return { border, title, border, border };
}

QRect RoomOnScreen(const QWidget& window)
{
    const QScreen* s = window.screen();
    return s ? s->availableGeometry() : QRect();
}

void PlaceBeside(QWidget& window, const QWidget& main, int narrowest)
{
    const QRect outer = main.frameGeometry();
    const QScreen* screen = main.screen();
    const QRect room = screen ? screen->availableGeometry() : outer;
    const int frameWidth = outer.width() - main.width();
    const int frameHeight = outer.height() - main.height();
    const int right = room.right() - outer.right() - frameWidth;
    const int left = outer.left() - room.left() - frameWidth;
    int w = window.width();
    if (right < w && left < w && std::max(right, left) >= narrowest)
        w = std::max(right, left);
    w = std::min(w, room.width() - frameWidth);
    const int h = std::min(window.height(), room.height() - frameHeight);
    window.resize(w, h);
    int x;
    if (right >= w)
        x = outer.right() + 1;
    else if (left >= w)
        x = outer.left() - w - frameWidth;
    else
        x = room.right() + 1 - w - frameWidth;
    const int y = std::clamp(outer.top(), room.top(), room.bottom() + 1 - h - frameHeight);
    window.move(std::max(x, room.left()), y);
}

} // namespace tebrisol
