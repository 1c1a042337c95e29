// The application title and the decimal separator, computed from what the desktop says.
#include "app/desktop/desktop_settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tebrisol {

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    // The first character, which is two UTF-16 units outside the BMP.
    const qsizetype first = stem.size() > 1 && stem.front().isHighSurrogate() ? 2 : 1;
    return stem.left(first) + stem.mid(first).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

std::string DecimalSeparator(const QString& localeDecimalSymbol)
{
    // One character, not one UTF-16 unit: a separator outside the BMP is still one.
    if (localeDecimalSymbol.toUcs4().size() != 1)
        return ".";
    return localeDecimalSymbol.toStdString();
}

} // namespace tebrisol
