// The window's font and scale, from the desktop's font and the room on the screen.
#include "app/desktop/window_scale.h"

#include <QFontMetrics>

#include <algorithm>

namespace tebrisol {
namespace {

// Debian's default desktop font, Qt's "Sans Serif" at 9 points, gets the design's text height;
// a larger one makes it larger in proportion.
constexpr double kDefaultDesktopPoints = 9.0;
// The design's character height.
constexpr int kDesignTextHeight = 13;

double ScaleOf(const QFont& font, const QString& prompt, int promptWidth)
{
    const QFontMetrics metrics(font);
    // The height alone is not enough: a face as tall as the design's but wider (DejaVu Sans,
    // for one) would run the start prompt under the input field.
    return std::max(double(metrics.height()) / kDesignTextHeight,
        double(metrics.horizontalAdvance(prompt)) / promptWidth);
}

} // namespace

WindowScale FitWindowScale(const QFont& desktop, const QString& prompt, int promptWidth,
    const QSize& design, const QMargins& frame, const QRect& room)
{
    // A font given in pixels counts at the design's 96 pixels per inch.
    const double points
        = desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 0.75;
    WindowScale fitted { desktop, 1.0 };
    const QSize inside = room.size().shrunkBy(frame);
    for (int pixels = std::max(1, qRound(kWindowFontPixels * points / kDefaultDesktopPoints));;
         --pixels) {
        fitted.font.setPixelSize(pixels);
        fitted.scale = ScaleOf(fitted.font, prompt, promptWidth);
        const QSize client(
            qRound(design.width() * fitted.scale), qRound(design.height() * fitted.scale));
        if (pixels == 1 || room.isEmpty()
            || (client.width() <= inside.width() && client.height() <= inside.height()))
            return fitted;
    }
}

} // namespace tebrisol
