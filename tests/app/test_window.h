// The window as the tests drive it: beeps are counted, the decimal symbol is the test's.
#pragma once

#include "app/tfm_example.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace tebrisol::test {

class TestWindow : public TfmExample {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
    QString decimalSymbol = QStringLiteral(".");

    // As the desktop announces a new decimal symbol.
    void ChangeDecimalSymbol(const QString& symbol)
    {
        decimalSymbol = symbol;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(this, &change);
    }

protected:
    QString DecimalSymbol() const override { return decimalSymbol; }
};

} // namespace tebrisol::test
