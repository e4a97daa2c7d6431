#include "csv/CsvWriter.h"

#include <QIODevice>
#include <QSqlRecord>

namespace {
// The reader trims every record, so white space at either end of a value
// survives only inside quotes.
bool needsQuotes(const QString &text)
{
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        return true;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return true;
    }
    return false;
}
}

QString CsvWriter::platformRecordEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

// The device is not in text mode, which would also turn the line breaks
// inside values into CR LF on Windows.
CsvWriter::CsvWriter(QIODevice &device, const QString &recordEnd)
    : out(&device)
    , recordEnd(recordEnd)
{
    out.setCodec("UTF-8");
}

void CsvWriter::writeRecord(const QList<QVariant> &values)
{
    out << recordText(values) << recordEnd;
}

bool CsvWriter::finish()
{
    out.flush();
    return out.status() == QTextStream::Ok;
}

QString CsvWriter::recordText(const QList<QVariant> &values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += field(values.at(i));
    }
    return text;
}

QList<QVariant> CsvWriter::columnNames(const QSqlRecord &record)
{
    QList<QVariant> names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QString CsvWriter::field(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
