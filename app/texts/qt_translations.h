// Qt's own texts (the text boxes' menus, the file dialogs) in Russian, as the program's are.
#pragma once

class QTranslator;

namespace tebrisol {

// Installs Qt's Russian translation from where Qt keeps its translations, whatever the
// desktop's language: the program speaks Russian. Returns it (the application owns it), or
// none where it is not installed, and then Qt's texts stay English. The captions of the
// program's own message boxes are set in English by the boxes themselves.
QTranslator* InstallQtTranslations();

} // namespace tebrisol
