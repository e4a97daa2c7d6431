/*
 * A value becomes quoted text only where needed; line() joins its fields unchanged, so they must
 * have passed through field() first.
 */
#include "patterns/CsvWriter.h"

namespace {
bool needsQuotes(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return true;
    }
    return false;
}
}

QString CsvWriter::field(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    // Doubled before the outer pair is added, which must stay single: a"b gives "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvWriter::line(const QStringList &fields)
{
    return fields.join(QLatin1Char(','));
}
