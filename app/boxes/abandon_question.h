// app/boxes/: the program's message boxes: laid out for the screen and centred on it, and the
// question before a system is abandoned.
//
// The question before a system being entered is dropped.
#pragma once

class QString;
class QWidget;

namespace tebrisol {

// Asks `question` in the program's message box with the platform's Yes and No buttons (their
// English captions, like OK elsewhere); No is the default, Esc means No, and there is no icon
// and no sound. True for Yes.
bool AskAbandon(QWidget* parent, const QString& title, const QString& question);

} // namespace tebrisol
