// The input field meInput: a plain line edit that hands a pasted block of values to the window
// instead of squeezing it onto its one line.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace tebrisol {

// A paste (Ctrl+V, Shift+Insert, the middle button, the context menu) whose text holds a line
// break or a tab emits batchPasted with the text the field would then hold; any other paste
// goes in as usual. The keys and the middle button hand the block on before it is inserted,
// so a long one is never laid out on the field's one line.
class InputField : public QLineEdit {
    Q_OBJECT
public:
    explicit InputField(QWidget* parent = nullptr);

    // The text a paste of `clip` at the cursor, over the selection, would leave in the field.
    QString TextAfterPaste(const QString& clip) const;

signals:
    void batchPasted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // True when the clipboard's text was a batch and has been handed on.
    bool PastedBatch(QClipboard::Mode mode);
};

} // namespace tebrisol
