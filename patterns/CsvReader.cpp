#include "patterns/CsvReader.h"

#include <QTextStream>

namespace {
const QChar byteOrderMark(0xFEFF);
const QChar quote(QLatin1Char('"'));
const QChar separator(QLatin1Char(','));

QString leftTrimmed(const QString &text)
{
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}
}

CsvReader::CsvReader(QTextStream &stream)
    : stream(stream)
{
}

bool CsvReader::readRecord(QStringList &fields)
{
    while (!stream.atEnd()) {
        QString record = stream.readLine();
        if (firstRecord && record.startsWith(byteOrderMark))
            record.remove(0, 1);
        firstRecord = false;
        // a quoted value may hold line breaks: the record goes on on the next line
        QStringList parts;
        while (!splitRecord(leftTrimmed(record), parts) && !stream.atEnd())
            record += QLatin1Char('\n') + stream.readLine();
        record = record.trimmed();
        if (record.isEmpty())
            continue;
        splitRecord(record, fields);
        return true;
    }
    return false;
}

bool CsvReader::splitRecord(const QString &record, QStringList &fields)
{
    fields.clear();
    QString field(QLatin1String(""));
    bool inQuotes = false;
    bool atFieldStart = true;
    for (int i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (inQuotes) {
            if (c != quote)
                field += c;
            else if (i + 1 < record.size() && record.at(i + 1) == quote)
                field += record.at(++i);
            else
                inQuotes = false;
        } else if (c == separator) {
            fields << field;
            field = QLatin1String("");
            atFieldStart = true;
        } else if (c == quote && atFieldStart) {
            inQuotes = true;
            atFieldStart = false;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    fields << field;
    return !inQuotes;
}
