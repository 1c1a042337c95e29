// The application title, computed from the executable's path.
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

} // namespace tebrisol
