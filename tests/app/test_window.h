// The window as the tests drive it: beeps are counted, the decimal symbol is the test's.
#pragma once

#include "app/table/system_table_window.h"
#include "app/tfm_example.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>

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

    // Types each text into the input field and presses Enter.
    void TypeAll(const QStringList& values)
    {
        for (const QString& v : values) {
            meInput->setText(v);
            QTest::keyClick(windowHandle(), Qt::Key_Return);
        }
    }
    // The table of the system, made with the window and hidden until Ctrl+T.
    SystemTableWindow* Table() const { return findChild<SystemTableWindow*>(); }

protected:
    QString DecimalSymbol() const override { return decimalSymbol; }
};

} // namespace tebrisol::test
