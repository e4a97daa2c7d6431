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

void CsvReader::skipLine()
{
    QString line;
    QString ending;
    readLine(line, ending);
}

bool CsvReader::readRecord(QStringList &fields)
{
    QString record;
    QString ending;
    while (readLine(record, ending)) {
        // a quoted value may hold line breaks: the record goes on on the next
        // line, and the break it held is kept as it stood
        QString untrimmedEnd = leftTrimmed(record);
        QString next;
        QString nextEnding;
        while (!splitRecord(untrimmedEnd, fields) && readLine(next, nextEnding)) {
            record += ending + next;
            ending = nextEnding;
            untrimmedEnd = leftTrimmed(record);
        }
        const QString trimmed = record.trimmed();
        if (trimmed.isEmpty())
            continue;
        // blanks at the end of the line are no part of its last field
        if (trimmed.size() != untrimmedEnd.size())
            splitRecord(trimmed, fields);
        return true;
    }
    return false;
}

// One line without its end, which goes to ending ("\n", "\r\n", or empty
// at the end of the stream). QTextStream::readLine would drop the CR of a
// CR LF held inside a quoted value.
bool CsvReader::readLine(QString &line, QString &ending)
{
    for (;;) {
        const int lineFeed = buffer.indexOf(QLatin1Char('\n'), position);
        if (lineFeed >= 0) {
            line = buffer.mid(position, lineFeed - position);
            position = lineFeed + 1;
            ending = QStringLiteral("\n");
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
                ending = QStringLiteral("\r\n");
            }
            break;
        }
        if (stream.atEnd()) {
            if (position >= buffer.size())
                return false;
            line = buffer.mid(position);
            position = buffer.size();
            ending.clear();
            break;
        }
        buffer = buffer.mid(position) + stream.read(1 << 16);
        position = 0;
    }
    if (firstLine && line.startsWith(byteOrderMark))
        line.remove(0, 1);
    firstLine = false;
    return true;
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
