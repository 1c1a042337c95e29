// The keys that mend a slip in the input field: Ctrl+Backspace takes the last value back,
// Ctrl+Shift+Backspace abandons the system.
#pragma once

#include <QObject>

class QLineEdit;

namespace tebrisol {

// Watches the input field's key presses. Ctrl+Backspace asks for a take-back only while the
// field is empty; with text in it the key keeps its usual meaning, deleting the word before
// the caret. Ctrl+Shift+Backspace asks to abandon whatever the field holds. Only a fresh press
// asks: a held key's auto-repeats are swallowed, so that holding Ctrl+Backspace to delete a
// word never goes on to take back values once the field is empty.
class UndoKeys : public QObject {
    Q_OBJECT
public:
    explicit UndoKeys(QLineEdit& field);

signals:
    void takeBackPressed();
    void abandonPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& field_;
};

} // namespace tebrisol
