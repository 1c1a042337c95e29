// A long text in the field, drawn from the characters around the cursor.
#include "app/window/text_in_view.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace tebrisol {
namespace {

// QLineEdit's own margins inside its contents rectangle.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

} // namespace

void PaintTextInView(QLineEdit& field)
{
    QPainter painter(&field);
    QStyleOptionFrame panel;
    panel.initFrom(&field);
    panel.lineWidth = field.hasFrame()
        ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field)
        : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (field.hasFrame())
        panel.features = QStyleOptionFrame::None;
    field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &field);

    const QRect room
        = field.style()
              ->subElementRect(QStyle::SE_LineEditContents, &panel, &field)
              .marginsRemoved(field.textMargins())
              .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    if (room.width() <= 0)
        return;
    painter.setClipRect(room);

    // At least a pixel a character: this many on either side of the cursor fill the field.
    const QString& text = field.text();
    const qsizetype span = room.width() + 1;
    const qsizetype cursor = field.cursorPosition();
    qsizetype from = std::max<qsizetype>(0, cursor - span);
    qsizetype to = std::min(text.size(), cursor + span);
    if (from > 0 && text[from].isLowSurrogate())
        ++from;
    if (to < text.size() && text[to].isLowSurrogate())
        ++to;

    QTextLayout layout(text.sliced(from, to - from), field.font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const int caret = int(cursor - from);
    const qreal caretX = line.cursorToX(caret);
    // As QLineEdit scrolls: the start in view while the cursor is, else the cursor at the end.
    const qreal shift = caretX < room.width() ? 0 : room.width() - 1 - caretX;
    const QPointF at(room.left() + shift, room.top() + (room.height() - line.height()) / 2);

    QList<QTextLayout::FormatRange> selections;
    if (field.hasSelectedText()) {
        const qsizetype start = std::clamp<qsizetype>(field.selectionStart() - from, 0, to - from);
        const qsizetype end = std::clamp<qsizetype>(
            field.selectionStart() + field.selectedText().size() - from, 0, to - from);
        QTextLayout::FormatRange selection;
        selection.start = int(start);
        selection.length = int(end - start);
        selection.format.setBackground(field.palette().brush(QPalette::Highlight));
        selection.format.setForeground(field.palette().brush(QPalette::HighlightedText));
        selections << selection;
    }
    painter.setPen(field.palette().color(QPalette::Text));
    layout.draw(&painter, at, selections);
    if (field.hasFocus() && !field.hasSelectedText() && !field.isReadOnly())
        layout.drawCursor(&painter, at, caret);
}

} // namespace tebrisol
