// The input field's context menu.
#include "app/window/undo_menu.h"

#include "app/texts/window_texts.h"
#include "app/window/heard_menu.h"
#include "app/window/input_field.h"
#include "dialogue/entry_dialogue.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace tebrisol {

UndoMenu::UndoMenu(QLineEdit& field, const EntryDialogue& dialogue)
    : QObject(&field)
    , field_(field)
    , dialogue_(dialogue)
{
    field_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&field_, &QWidget::customContextMenuRequested, this, &UndoMenu::Show);
    field_.installEventFilter(this);
}

bool UndoMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The request's signal does not say how it was asked for; its event, just before, does.
    if (watched == &field_ && event->type() == QEvent::ContextMenu)
        fromKeyboard_
            = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    return false;
}

QMenu* UndoMenu::Build()
{
    QMenu* menu = field_.createStandardContextMenu();
    // Its Paste checks the size and the line breaks first, as the keys do.
    if (auto* input = qobject_cast<InputField*>(&field_)) {
        for (QAction* action : menu->actions()) {
            // Named as the line edit names it, in its own words.
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                action->disconnect(&field_);
                // Queued: a paste past the limit shows a box, and the menu that owns this
                // action may be closed and deleted while it is up.
                connect(action, &QAction::triggered, input, &InputField::PasteChecked,
                    Qt::QueuedConnection);
            }
        }
    }
    menu->addSeparator();
    const auto add
        = [&](const char* text, QKeyCombination key, bool enabled, void (UndoMenu::*chosen)()) {
              QAction* action = menu->addAction(QString::fromUtf8(text));
              // Shown beside the entry; UndoKeys handles the key itself, in the field only.
              action->setShortcut(QKeySequence(key));
              action->setShortcutContext(Qt::WidgetShortcut);
              action->setShortcutVisibleInContextMenu(true);
              action->setEnabled(enabled);
              connect(action, &QAction::triggered, this, chosen);
          };
    // Right after a solve the last free term can be taken back: the system is reopened.
    add(window_texts::kTakeBackEntry, Qt::CTRL | Qt::Key_Backspace,
        dialogue_.CanTakeBack() || dialogue_.CanReopen(), &UndoMenu::takeBackChosen);
    add(window_texts::kAbandonEntry, Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace,
        dialogue_.CanTakeBack(), &UndoMenu::abandonChosen);
    menu->addSeparator();
    add(window_texts::kOpenFileEntry, QKeySequence(QKeySequence::Open)[0], true,
        &UndoMenu::openChosen);
    add(window_texts::kHelpEntry, Qt::Key_F1, true, &UndoMenu::helpChosen);
    return menu;
}

void UndoMenu::Show(const QPoint& at)
{
    QMenu* menu = Build();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PopUpHeard(*menu, field_.mapToGlobal(at), fromKeyboard_);
    fromKeyboard_ = false;
}

} // namespace tebrisol
