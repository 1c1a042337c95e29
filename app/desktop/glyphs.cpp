// Draws the check-mark and open-door glyphs with QPainter at any size, and their greyed images.
#include "app/desktop/glyphs.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace tebrisol {
namespace {

using Draw = void (*)(QPainter&);

void DrawCheckMark(QPainter& p)
{
    QPainterPath tick;
    tick.moveTo(3.0, 9.5);
    tick.lineTo(7.0, 13.5);
    tick.lineTo(15.0, 4.0);
    // A dark rim under the bright stroke keeps the mark readable on light and dark faces.
    p.setPen(QPen(QColor(0x0b, 0x5d, 0x0b), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(0x2f, 0xc1, 0x2f), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void DrawOpenDoor(QPainter& p)
{
    // The doorway: a dark opening in a frame.
    p.setPen(QPen(QColor(0x3a, 0x2a, 0x1a), 1.0));
    p.setBrush(QColor(0x1c, 0x24, 0x3a));
    p.drawRect(QRectF(6.5, 1.5, 9.0, 15.0));
    // Daylight on the floor of the doorway.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xd0, 0x5a));
    p.drawPolygon(QPolygonF({ QPointF(7.0, 16.0), QPointF(15.0, 16.0), QPointF(15.0, 13.0) }));
    // The leaf swung open towards the viewer, hinged on the left jamb, so it looks taller.
    const QPolygonF leaf(
        { QPointF(6.5, 1.5), QPointF(1.5, 0.5), QPointF(1.5, 17.5), QPointF(6.5, 16.5) });
    p.setPen(QPen(QColor(0x5a, 0x34, 0x12), 1.0));
    p.setBrush(QColor(0xc0, 0x7a, 0x36));
    p.drawPolygon(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x6a));
    p.drawEllipse(QPointF(2.9, 9.2), 0.9, 0.9);
}

// The glyph drawn `pixels` wide, its design scaled to fill it; at 18 and 36 exactly the design
// at one and two device pixels a pixel.
QImage Render(Draw draw, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(pixels) / kGlyphSize, double(pixels) / kGlyphSize);
    draw(p);
    return image;
}

// The classic greyed look: a low-contrast grey copy over a white one shifted down and right.
QImage Greyed(const QImage& normal, int shift)
{
    QImage grey = normal.convertToFormat(QImage::Format_ARGB32);
    QImage white = grey;
    for (int y = 0; y < grey.height(); ++y) {
        auto* greyLine = reinterpret_cast<QRgb*>(grey.scanLine(y));
        auto* whiteLine = reinterpret_cast<QRgb*>(white.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = greyLine[x];
            const int level = 96 + qGray(c) * 80 / 255;
            greyLine[x] = qRgba(level, level, level, qAlpha(c));
            whiteLine[x] = qRgba(255, 255, 255, qAlpha(c));
        }
    }
    QImage result(normal.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.drawImage(shift, shift, white);
    p.drawImage(0, 0, grey);
    return result;
}

// Draws the glyph afresh at whatever size is asked, so that it stays sharp as the window's
// layout grows with the desktop font, rather than scaling one of a few fixed images.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(Draw draw)
        : draw_(draw)
    { }

    QIconEngine* clone() const override { return new GlyphEngine(draw_); }
    QString key() const override { return QStringLiteral("tebrisol-glyph"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int pixels = std::max(1, std::min(size.width(), size.height()));
        const QImage normal = Render(draw_, pixels);
        if (mode != QIcon::Disabled)
            return QPixmap::fromImage(normal);
        return QPixmap::fromImage(Greyed(normal, std::max(1, qRound(double(pixels) / kGlyphSize))));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    // The design's sizes, at one and two device pixels a pixel; any other is drawn as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return { QSize(kGlyphSize, kGlyphSize), QSize(2 * kGlyphSize, 2 * kGlyphSize) };
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto* arg = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            arg->pixmap = pixmap(arg->size * arg->scale, arg->mode, arg->state);
            arg->pixmap.setDevicePixelRatio(arg->scale);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    Draw draw_;
};

QIcon Glyph(Draw draw)
{
    return QIcon(new GlyphEngine(draw));
}

} // namespace

QIcon BbOkGlyph()
{
    return Glyph(DrawCheckMark);
}

QIcon BbCloseGlyph()
{
    return Glyph(DrawOpenDoor);
}

// From app/icons/icon_sizes.cmake, which also picks the PNGs compiled in.
constexpr int kWindowIconSizes[] = { TEBRISOL_WINDOW_ICON_SIZES };

std::span<const int> WindowIconSizes()
{
    return kWindowIconSizes;
}

QIcon ProgramIcon()
{
    // Every size here is decoded and sent to the X server when the window is shown, so the
    // larger ones are left to the installed icon theme.
    QIcon icon;
    for (int size : kWindowIconSizes) {
        // Read as PNG outright: left to guess, the reader would load every image format
        // plugin (and the SVG and JPEG libraries) at start-up to ask each of them first.
        QImageReader reader(QStringLiteral(":/icons/png/tebrisol-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace tebrisol
