// Centres windows on their screen, once more when the window manager's frame is known.
#include "app/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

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
    explicit RecentreWhenFramed(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            if (!FrameMargins(window_).isNull())
                CentreOnScreen(window_);
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void CentreOnScreen(QWidget& window)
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
        new RecentreWhenFramed(window);
}

} // namespace tebrisol
