// The window's font and scale, from the desktop's font and the room on the screen.
#include "app/desktop/window_scale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>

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
    WindowScale fitted { desktop, 1.0, 1.0 };
    const QSize inside = room.size().shrunkBy(frame);
    const int asked = std::max(1, qRound(kWindowFontPixels * points / kDefaultDesktopPoints));
    for (int pixels = asked;; --pixels) {
        fitted.held = double(pixels) / asked;
        fitted.font.setPixelSize(pixels);
        fitted.scale = ScaleOf(fitted.font, prompt, promptWidth);
        const QSize client(
            qRound(design.width() * fitted.scale), qRound(design.height() * fitted.scale));
        if (pixels == 1 || room.isEmpty()
            || (client.width() <= inside.width() && client.height() <= inside.height()))
            return fitted;
    }
}

void FitOtherWindowsFont(const QFont& desktop, double held)
{
    // Classes whose windows take the font of their own: each has its entry in the
    // application's fonts by class, which the main window's font does not touch.
    static constexpr const char* kOtherWindows[] = { "QDialog", "QMenu", "QTipLabel" };
    static bool made = false; // made smaller before
    if (held >= 1.0 && !made)
        return;
    QFont font = desktop;
    if (held < 1.0)
        font.setPixelSize(std::max(1, qRound(QFontInfo(desktop).pixelSize() * held)));
    for (const char* kind : kOtherWindows) {
        if (QApplication::font(kind) != font)
            QApplication::setFont(font, kind);
    }
    made = held < 1.0;
}

double FontGrowth(const QFont& font)
{
    constexpr double kDefaultPixels = kDefaultDesktopPoints * 96 / 72;
    return std::max(1.0, QFontInfo(font).pixelSize() / kDefaultPixels);
}

void GrowIconsWithFont(QWidget& window)
{
    const double growth = FontGrowth(window.font());
    if (growth <= 1.0)
        return;
    const QStyle* style = window.style();
    const int button
        = qRound(style->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, &window) * growth);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        b->setIconSize(QSize(button, button));
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (!box || box->icon() == QMessageBox::NoIcon)
        return;
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
    switch (box->icon()) {
    case QMessageBox::Warning:
        kind = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        kind = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        kind = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        break;
    }
    const int side
        = qRound(style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box) * growth);
    QPixmap icon = style->standardIcon(kind, nullptr, box).pixmap(QSize(side, side));
    // An icon drawn at a few sizes only gives its largest.
    if (icon.width() < side)
        icon = icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box->setIconPixmap(icon);
}

} // namespace tebrisol
