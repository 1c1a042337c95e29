// The decimal separator, computed from what the locale says.
#include "files/decimal_separator.h"

#include <QList>

namespace tebrisol {

std::string DecimalSeparator(const QString& localeDecimalSymbol)
{
    // One character, not one UTF-16 unit: a separator outside the BMP is still one.
    if (localeDecimalSymbol.toUcs4().size() != 1)
        return ".";
    return localeDecimalSymbol.toStdString();
}

} // namespace tebrisol
