#include "csv/CsvReader.h"

#include <QTextStream>

namespace {
const QChar byteOrderMark(0xFEFF);
const QChar quote(QLatin1Char('"'));
const QChar separator(QLatin1Char(','));
const QChar lineFeed(QLatin1Char('\n'));
const QChar carriageReturn(QLatin1Char('\r'));
const QString emptyField = QStringLiteral("");
constexpr int chunkSize = 1 << 16;

// the first CR or LF at or after from, or the size of the text
int findLineBreak(const QString &text, int from)
{
    const QChar *data = text.constData();
    const int size = text.size();
    while (from < size && data[from] != lineFeed && data[from] != carriageReturn)
        ++from;
    return from;
}

bool holdsNonSpace(const QStringRef &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}
}

// Splits one record as its lines come, so that every character is looked at
// once however many lines the record spans.
class CsvReader::Splitter
{
public:
    explicit Splitter(int fieldLimit)
        : fieldLimit(fieldLimit)
    {
    }

    void feed(const QString &text, int from, int to)
    {
        int i = from;
        while (i < to) {
            if (inQuotes) {
                const int found = text.midRef(i, to - i).indexOf(quote);
                if (found < 0) {
                    append(text.midRef(i, to - i));
                    return;
                }
                const int at = i + found;
                append(text.midRef(i, found));
                if (at + 1 < to && text.at(at + 1) == quote) {
                    append(text.midRef(at, 1));
                    i = at + 2;
                    continue;
                }
                inQuotes = false;
                afterClosingQuote = true;
                quotedLength = field.size();
                i = at + 1;
            } else if (text.at(i) == separator) {
                endField();
                ++i;
            } else if (text.at(i) == quote && atFieldStart) {
                inQuotes = true;
                atFieldStart = false;
                ++i;
            } else {
                int end = text.midRef(i, to - i).indexOf(separator);
                end = end < 0 ? to : i + end;
                // a CSV writer puts nothing but the separator after a quoted
                // value; one that held a line break and goes on began with a
                // stray quote
                if (afterClosingQuote && spansLines && holdsNonSpace(text.midRef(i, end - i)))
                    stray = true;
                append(text.midRef(i, end - i));
                atFieldStart = false;
                i = end;
            }
        }
    }

    // the record goes on on the next line: the break belongs to the quoted value
    void breakInsideQuotes(const QString &lineBreak)
    {
        append(QStringRef(&lineBreak));
        spansLines = true;
    }

    bool insideQuotes() const { return inQuotes; }
    // the fields so far, the one being read included
    int fieldCount() const { return fields.size() + 1; }
    bool strayQuote() const { return stray; }

    // trimEnd: white space at the end of the record is no part of its last
    // field, unless it stood inside quotes
    QStringList take(bool trimEnd)
    {
        if (trimEnd && keeping()) {
            int size = field.size();
            while (size > quotedLength && field.at(size - 1).isSpace())
                --size;
            field.truncate(size);
        }
        endField();
        return fields;
    }

private:
    bool keeping() const { return fields.size() < fieldLimit; }

    void append(const QStringRef &text)
    {
        if (!keeping())
            return;
        if (field.isEmpty())
            field = text.toString();
        else
            field.append(text);
    }

    void endField()
    {
        if (keeping())
            fields << (field.isNull() ? emptyField : field);
        field = QString();
        atFieldStart = true;
        afterClosingQuote = false;
        spansLines = false;
        quotedLength = 0;
    }

    const int fieldLimit;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool atFieldStart = true;
    bool afterClosingQuote = false;
    bool spansLines = false;
    bool stray = false;
    int quotedLength = 0;
};

CsvReader::CsvReader(QTextStream &stream, int fieldLimit, int fieldsNeeded)
    : stream(stream)
    , fieldLimit(fieldLimit)
    , fieldsNeeded(fieldsNeeded)
{
}

QString CsvReader::skipLine()
{
    int start = 0;
    int length = 0;
    QString ending;
    if (!nextLine(start, length, ending))
        return QString();
    return buffer.mid(start, length);
}

bool CsvReader::readRecord(QStringList &fields)
{
    int start = 0;
    int length = 0;
    QString ending;
    while (nextLine(start, length, ending)) {
        const int end = start + length;
        int first = start;
        while (first < end && buffer.at(first).isSpace())
            ++first;
        if (first == end)
            continue;
        recordLine = lineNumber;
        readAsPlainLine = false;
        Splitter splitter(fieldLimit);
        splitter.feed(buffer, first, end);
        if (splitter.insideQuotes()) {
            // reading on moves the buffer
            const QString line = buffer.mid(start, length);
            if (!readQuotedRest(splitter, ending)) {
                takeAsPlainLine(line, fields);
                return true;
            }
        }
        fields = splitter.take(true);
        return true;
    }
    return false;
}

int CsvReader::recordLineNumber() const
{
    return recordLine;
}

bool CsvReader::recordReadAsPlainLine() const
{
    return readAsPlainLine;
}

// Reads the lines of a quoted value that holds line breaks; false when its
// quote turns out to be a stray one: the lines it read are then read again.
bool CsvReader::readQuotedRest(Splitter &splitter, QString lineBreak)
{
    keepFrom = position;
    int start = 0;
    int length = 0;
    QString ending;
    while (splitter.insideQuotes() && !splitter.strayQuote()) {
        if (lineNumber < strayQuoteThrough)
            break;
        if (!nextLine(start, length, ending)) {
            // the stream ends inside the quote: so would every later record
            // that reads a line break inside quotes
            strayQuoteThrough = INT_MAX;
            break;
        }
        splitter.breakInsideQuotes(lineBreak);
        splitter.feed(buffer, start, start + length);
        lineBreak = ending;
    }
    const bool shortRecord = !splitter.insideQuotes() && splitter.fieldCount() < fieldsNeeded;
    const bool complete = !splitter.insideQuotes() && !splitter.strayQuote() && !shortRecord;
    if (!complete) {
        if (splitter.strayQuote() || shortRecord)
            strayQuoteThrough = lineNumber;
        position = keepFrom;
        lineNumber = recordLine;
    }
    keepFrom = -1;
    return complete;
}

// What a reader without quoting makes of the line: split at every ",".
void CsvReader::takeAsPlainLine(const QString &line, QStringList &fields)
{
    readAsPlainLine = true;
    const QString trimmed = line.trimmed();
    fields.clear();
    int from = 0;
    while (fields.size() < fieldLimit) {
        const int comma = trimmed.indexOf(separator, from);
        if (comma < 0) {
            fields << trimmed.mid(from);
            break;
        }
        fields << trimmed.mid(from, comma - from);
        from = comma + 1;
    }
}

// The next line of the buffer, read on from the stream as far as needed, as
// its start and length in the buffer; ending is its line break ("\n",
// "\r\n", "\r", or empty at the end of the stream).
bool CsvReader::nextLine(int &start, int &length, QString &ending)
{
    static const QString lineBreaks[] = {QStringLiteral("\n"), QStringLiteral("\r"),
                                         QStringLiteral("\r\n")};
    int scan = position;
    for (;;) {
        const int lineBreak = findLineBreak(buffer, scan);
        // a CR at the end of what has been read may be the first half of a CR LF
        const bool lastReadIsCr = lineBreak + 1 == buffer.size()
                                  && buffer.at(lineBreak) == carriageReturn;
        if (lineBreak < buffer.size() && (!lastReadIsCr || stream.atEnd())) {
            start = position;
            length = lineBreak - position;
            position = lineBreak + 1;
            ending = lineBreaks[0];
            if (buffer.at(lineBreak) == carriageReturn) {
                const bool crLf = position < buffer.size() && buffer.at(position) == lineFeed;
                position += crLf ? 1 : 0;
                ending = lineBreaks[crLf ? 2 : 1];
            }
            ++lineNumber;
            return true;
        }
        if (stream.atEnd()) {
            if (position >= buffer.size())
                return false;
            start = position;
            length = buffer.size() - position;
            position = buffer.size();
            ending.clear();
            ++lineNumber;
            return true;
        }
        // only what has not been searched yet is looked at again
        scan = lineBreak - fillBuffer();
    }
}

// Drops what has been read (but what is kept to be read again) and appends
// the next chunk of the stream; returns how far the buffer moved.
int CsvReader::fillBuffer()
{
    const int dropped = keepFrom >= 0 ? keepFrom : position;
    buffer.remove(0, dropped);
    position -= dropped;
    if (keepFrom >= 0)
        keepFrom = 0;
    if (buffer.capacity() > 4 * chunkSize && buffer.size() < chunkSize)
        buffer.squeeze();
    QString chunk = stream.read(chunkSize);
    if (atStart && chunk.startsWith(byteOrderMark))
        chunk.remove(0, 1);
    atStart = false;
    buffer += chunk;
    return dropped;
}

bool CsvReader::splitRecord(const QString &record, QStringList &fields)
{
    Splitter splitter(INT_MAX);
    splitter.feed(record, 0, record.size());
    const bool complete = !splitter.insideQuotes();
    fields = splitter.take(false);
    return complete;
}
