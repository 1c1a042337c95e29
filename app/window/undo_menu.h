// The input field's context menu, with entries to take the last value back and to abandon the
// system.
#pragma once

#include <QObject>

class QLineEdit;
class QMenu;
class QPoint;

namespace tebrisol {

class EntryDialogue;

// The line edit's own menu (undo, cut, copy, paste, ...) and after it «Отменить последнее
// значение» and «Отменить ввод системы», each enabled only while the dialogue can take
// something back (the first also right after a solve, which it reopens), then «Открыть файл со
// значениями…» and «Справка», always enabled, so that the menu has something to do at the count
// prompt too. The entries name their keys but do not own them (UndoKeys and the window do).
// Opened from the keyboard, its first enabled entry is active (PopUpHeard()).
class UndoMenu : public QObject {
    Q_OBJECT
public:
    UndoMenu(QLineEdit& field, const EntryDialogue& dialogue);

    // The menu as it would pop up now; the caller owns it.
    QMenu* Build();

signals:
    void takeBackChosen();
    void abandonChosen();
    void openChosen();
    void helpChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QPoint& at);

    QLineEdit& field_;
    const EntryDialogue& dialogue_;
    bool fromKeyboard_ = false; // the menu asked for by the Menu key or Shift+F10
};

} // namespace tebrisol
