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

Beside PlaceBesideIn(
    const QRect& room, const QRect& main, const QSize& size, int narrowest, int keepClearTop)
{
    Beside placed { main, QRect() };
    const int h = std::min(size.height(), room.height());
    const int y = std::clamp(main.top(), room.top(), room.bottom() + 1 - h);
    const int right = room.right() - main.right();
    const int left = main.left() - room.left();
    const int w = std::min(size.width(), room.width());
    const auto besideMain = [&](int width, bool onRight) {
        placed.window
            = QRect(onRight ? placed.main.right() + 1 : placed.main.left() - width, y, width, h);
    };
    if (right >= w || left >= w) {
        besideMain(w, right >= w);
        return placed;
    }
    // The main window moves towards the side with less room, as far as the window needs or the
    // room's edge lets it.
    const bool onRight = right >= left;
    const int beside = room.width() - main.width();
    const int width = std::min(w, beside);
    if (width >= narrowest) {
        const int shift = width - (onRight ? right : left);
        placed.main.translate(onRight ? -shift : shift, 0);
        besideMain(width, onRight);
        return placed;
    }
    // No room beside it at all: over its upper part, clear of its input row.
    const int above = std::max(1, std::min(h, keepClearTop - room.top()));
    placed.window = QRect(room.right() + 1 - w, std::min(y, keepClearTop - above), w, above);
    return placed;
}

void PlaceBeside(QWidget& window, QWidget& main, int narrowest, int keepClearTop)
{
    const QRect outer = main.frameGeometry();
    const QScreen* screen = main.screen();
    const QRect room = screen ? screen->availableGeometry() : outer;
    const QSize frame(outer.width() - main.width(), outer.height() - main.height());
    const Beside placed = PlaceBesideIn(
        room, outer, window.size() + frame, narrowest + frame.width(), keepClearTop);
    if (placed.main.topLeft() != outer.topLeft())
        main.move(placed.main.topLeft());
    window.resize(placed.window.size() - frame);
    window.move(placed.window.topLeft());
}

} // namespace tebrisol
