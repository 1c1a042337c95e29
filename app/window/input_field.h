// The input field meInput: a plain line edit that hands a pasted block of values to the window
// instead of squeezing it onto its one line.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace tebrisol {

// A paste (Ctrl+V, Shift+Insert, the middle button, the context menu) whose text holds a line
// break or a tab emits batchPasted with the text the field would then hold; any other paste
// goes in as usual. The keys and the middle button hand the block on before it is inserted,
// so a long one is never laid out on the field's one line. A paste that would leave more than
// the batch size limit in the field goes on as a batch too, which refuses it whole; so does a
// key or an input method's text typed past it: the field holds no more than that limit. A long text
// in it is drawn only as far as it is in view.
class InputField : public QLineEdit {
    Q_OBJECT
public:
    explicit InputField(QWidget* parent = nullptr);

    // The text a paste of `clip` at the cursor, over the selection, would leave in the field.
    QString TextAfterPaste(const QString& clip) const;
    // Pastes the clipboard as Ctrl+V does: the context menu's Paste, which would otherwise cut a
    // text past the limit to what the field holds.
    void PasteChecked();

signals:
    void batchPasted(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // True when the clipboard's text was a batch, or too large, and has been handed on.
    bool PastedBatch(QClipboard::Mode mode);
    // True when `added`, typed over the selection, would take the field past its limit, and
    // has been handed on as a batch, which refuses it.
    bool RefusedOverLimit(const QString& added);
};

} // namespace tebrisol
