// Loads Qt's Russian translation.
#include "app/texts/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tebrisol {

QTranslator* InstallQtTranslations()
{
    // Parented to the application so it lives as long as the application does; deleted at once
    // when the file will not load, and the caller then gets null.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(
            QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace tebrisol
