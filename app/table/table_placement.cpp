// The table's place beside the main window, and its state kept with QSettings.
#include "app/table/table_placement.h"

#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <array>

namespace tebrisol {
namespace {

// The group and keys in the program's settings.
constexpr char kGeometryKey[] = "table/geometry";
constexpr char kShownKey[] = "table/shown";

QSettings ProgramSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tebrisol"),
        QStringLiteral("tebrisol"));
}

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// `wanted` cut to `room`: cut across, it gains the height of the scroll bar below the grid,
// cut down, the width of the one beside it, where the room has them.
QSize CutTo(QSize wanted, QSize room, QSize bars)
{
    QSize need = wanted;
    // Twice: a scroll bar added may make the other one needed.
    for (int pass = 0; pass < 2; ++pass) {
        need = wanted
            + QSize(need.height() > room.height() ? bars.width() : 0,
                need.width() > room.width() ? bars.height() : 0);
    }
    return need.boundedTo(room);
}

} // namespace

QRect PlaceTable(
    const QRect& room, const QRect& main, int keepClearTop, QSize wanted, QSize least, QSize bars)
{
    const QSize size = CutTo(wanted, room.size(), bars);
    const int w = size.width();
    const int h = size.height();
    // Aligned with main's top or left edge, inside the room.
    const int y = Clamp(main.top(), room.top(), room.bottom() + 1 - h);
    const int x = Clamp(main.left(), room.left(), room.right() + 1 - w);
    const std::array<QRect, 4> whole = {
        QRect(main.right() + 1, y, w, h),
        QRect(main.left() - w, y, w, h),
        QRect(x, main.bottom() + 1, w, h),
        QRect(x, main.top() - h, w, h),
    };
    for (const QRect& at : whole) {
        if (room.contains(at) && !at.intersects(main))
            return at;
    }
    const int top = std::max(room.top(), std::min(keepClearTop, main.bottom() + 1));
    const std::array<QRect, 4> strips = {
        QRect(QPoint(main.right() + 1, room.top()), room.bottomRight()),
        QRect(room.topLeft(), QPoint(main.left() - 1, room.bottom())),
        QRect(QPoint(room.left(), main.bottom() + 1), room.bottomRight()),
        QRect(room.topLeft(), QPoint(room.right(), top - 1)),
    };
    // The strip that shows it as whole as the screen allows, else the one that shows the most
    // of it among those that show at least `least`.
    QRect best;
    long long bestScore = 0;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QRect strip = strips[i].intersected(room);
        if (strip.isEmpty())
            continue;
        const QSize cut = CutTo(wanted, strip.size(), bars);
        const long long area = (long long)cut.width() * cut.height();
        const bool usable = cut.width() >= std::min(least.width(), w)
            && cut.height() >= std::min(least.height(), h);
        // Whole as the screen allows first, then cut but usable, then too small.
        const long long tier = cut == size ? 2 : usable ? 1 : 0;
        const long long score = (tier << 40) + area + 1;
        if (score <= bestScore)
            continue;
        bestScore = score;
        switch (i) {
        case 0: // at the right edge
            best = QRect(strip.right() + 1 - cut.width(),
                Clamp(main.top(), strip.top(), strip.bottom() + 1 - cut.height()), cut.width(),
                cut.height());
            break;
        case 1: // at the left edge
            best = QRect(strip.left(),
                Clamp(main.top(), strip.top(), strip.bottom() + 1 - cut.height()), cut.width(),
                cut.height());
            break;
        case 2: // at the bottom edge
            best = QRect(Clamp(main.left(), strip.left(), strip.right() + 1 - cut.width()),
                strip.bottom() + 1 - cut.height(), cut.width(), cut.height());
            break;
        default: // at the top edge
            best = QRect(Clamp(main.left(), strip.left(), strip.right() + 1 - cut.width()),
                strip.top(), cut.width(), cut.height());
            break;
        }
    }
    return best.isNull() ? QRect(room.topLeft(), size) : best;
}

void SaveTableState(const QWidget& table, bool shown)
{
    QSettings settings = ProgramSettings();
    settings.setValue(QLatin1String(kGeometryKey), table.saveGeometry());
    settings.setValue(QLatin1String(kShownKey), shown);
}

bool RestoreTableState(QWidget& table, bool& shown)
{
    const QSettings settings = ProgramSettings();
    const QByteArray geometry = settings.value(QLatin1String(kGeometryKey)).toByteArray();
    shown = settings.value(QLatin1String(kShownKey), false).toBool();
    return !geometry.isEmpty() && table.restoreGeometry(geometry);
}

} // namespace tebrisol
