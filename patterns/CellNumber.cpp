/*
 * Readers and checks both convert full-width characters first, so a check judges the same text
 * that its reader turns into a number.
 */
#include "patterns/CellNumber.h"

#include <QRegularExpression>

#include <cmath>

namespace {
// the full-width forms of the ASCII characters lie 0xFEE0 above them
QString halfWidth(const QString &text)
{
    QString ascii = text;
    for (QChar &c : ascii) {
        // U+FF15 less 0xFEE0 is 0x35, the digit 5; the ideographic space U+3000 lies outside that
        // block and needs its own case.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return ascii;
}

bool isWholeNumber(const QString &ascii)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return whole.match(ascii).hasMatch();
}

bool isBlank(const QString &ascii)
{
    return ascii.trimmed().isEmpty();
}
}

namespace CellNumber {

qint64 integer(const QString &text)
{
    return halfWidth(text).toLongLong();
}

int quantity(const QString &text)
{
    return halfWidth(text).toInt();
}

bool beyondQuantity(const QString &text)
{
    const QString ascii = halfWidth(text);
    bool fits = false;
    ascii.toInt(&fits);
    // A failed conversion alone would also cover "abc"; the pattern narrows it to digits, so
    // 3000000000 is beyond and "2.5" is not.
    return !fits && isWholeNumber(ascii);
}

double real(const QString &text)
{
    const double value = halfWidth(text).toDouble();
    // An infinity or NaN would spread through later sums.
    return std::isfinite(value) ? value : 0.0;
}

bool notWhole(const QString &text)
{
    const QString ascii = halfWidth(text);
    return !isBlank(ascii) && !isWholeNumber(ascii);
}

bool notReal(const QString &text)
{
    const QString ascii = halfWidth(text);
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    return !isBlank(ascii) && !(ok && std::isfinite(value));
}

}
