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
// something back. The entries name their keys but do not own them (UndoKeys does).
class UndoMenu : public QObject {
    Q_OBJECT
public:
    UndoMenu(QLineEdit& field, const EntryDialogue& dialogue);

    // The menu as it would pop up now; the caller owns it.
    QMenu* Build();

signals:
    void takeBackChosen();
    void abandonChosen();

private:
    void Show(const QPoint& at);

    QLineEdit& field_;
    const EntryDialogue& dialogue_;
};

} // namespace tebrisol
