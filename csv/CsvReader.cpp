#include "csv/CsvReader.h"

#include <QIODevice>

#include <cstring>

namespace {
const QByteArray byteOrderMark("\xEF\xBB\xBF");
constexpr char quote = '"';
constexpr char separator = ',';
constexpr char lineFeed = '\n';
constexpr char carriageReturn = '\r';
const QString emptyField = QStringLiteral("");
constexpr int chunkSize = 1 << 16;

// The white space of QChar::isSpace, in UTF-8. The reader works on the
// file's bytes: a separator, a quote or a line break is never part of
// another character there.
bool isAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// U+0085, U+00A0
bool isTwoByteSpace(unsigned char a, unsigned char b)
{
    return a == 0xc2 && (b == 0x85 || b == 0xa0);
}

// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000
bool isThreeByteSpace(unsigned char a, unsigned char b, unsigned char c)
{
    switch (a) {
    case 0xe1:
        return b == 0x9a && c == 0x80;
    case 0xe2:
        return (b == 0x80 && ((c >= 0x80 && c <= 0x8a) || c == 0xa8 || c == 0xa9 || c == 0xaf))
               || (b == 0x81 && c == 0x9f);
    case 0xe3:
        return b == 0x80 && c == 0x80;
    default:
        return false;
    }
}

unsigned char byteAt(const char *p)
{
    return static_cast<unsigned char>(*p);
}

// the length of the white-space character that starts at p, or 0
int spaceAt(const char *p, const char *end)
{
    const ptrdiff_t left = end - p;
    if (left <= 0)
        return 0;
    if (isAsciiSpace(byteAt(p)))
        return 1;
    if (left >= 2 && isTwoByteSpace(byteAt(p), byteAt(p + 1)))
        return 2;
    return left >= 3 && isThreeByteSpace(byteAt(p), byteAt(p + 1), byteAt(p + 2)) ? 3 : 0;
}

// the length of the white-space character that ends just before end, or 0
int spaceBefore(const char *begin, const char *end)
{
    const ptrdiff_t left = end - begin;
    if (left <= 0)
        return 0;
    if (isAsciiSpace(byteAt(end - 1)))
        return 1;
    if (left >= 2 && isTwoByteSpace(byteAt(end - 2), byteAt(end - 1)))
        return 2;
    return left >= 3 && isThreeByteSpace(byteAt(end - 3), byteAt(end - 2), byteAt(end - 1)) ? 3 : 0;
}

const char *skipSpace(const char *p, const char *end)
{
    for (int length = spaceAt(p, end); length > 0; length = spaceAt(p, end))
        p += length;
    return p;
}

const char *trimEnd(const char *begin, const char *end)
{
    for (int length = spaceBefore(begin, end); length > 0; length = spaceBefore(begin, end))
        end -= length;
    return end;
}

bool holdsNonSpace(const char *p, const char *end)
{
    return skipSpace(p, end) < end;
}

CsvReader::Field fieldAt(const char *p, const char *end)
{
    return {p == end ? "" : p, int(end - p)};
}

// what does not lie in the buffer is kept with the reader until its next read
CsvReader::Field keep(QByteArrayList &held, const QByteArray &bytes)
{
    held << bytes;
    return {held.last().constData(), bytes.size()};
}

QStringList textsOf(const CsvReader::Fields &fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const CsvReader::Field &field : fields)
        texts << CsvReader::textOf(field);
    return texts;
}

const char *find(char c, const char *p, const char *end)
{
    const void *found = std::memchr(p, c, size_t(end - p));
    return found ? static_cast<const char *>(found) : end;
}

// the first CR or LF at or after p, or end
const char *findLineBreak(const char *p, const char *end)
{
    while (p < end && *p != lineFeed && *p != carriageReturn)
        ++p;
    return p;
}

// QString::fromUtf8 would drop a byte-order mark that starts the text
QString fieldText(const char *p, const char *end)
{
    QString marks;
    for (; end - p >= 3 && std::memcmp(p, byteOrderMark.constData(), 3) == 0; p += 3)
        marks += QChar(0xFEFF);
    if (marks.isEmpty())
        return p == end ? emptyField : QString::fromUtf8(p, int(end - p));
    return marks + QString::fromUtf8(p, int(end - p));
}
}

// Splits one record as its lines come, so that every byte is looked at once
// however many lines the record spans. A field read in one piece is taken
// straight from the buffer; only one of several pieces is gathered.
class CsvReader::Splitter
{
public:
    Splitter(int fieldLimit, QByteArrayList &held)
        : fieldLimit(fieldLimit)
        , held(held)
    {
        fields.reserve(qMin(fieldLimit, 32));
    }

    void feed(const char *p, const char *end)
    {
        while (p < end) {
            if (inQuotes) {
                const char *at = find(quote, p, end);
                append(p, at);
                if (at == end)
                    return;
                if (at + 1 < end && at[1] == quote) {
                    append(at, at + 1);
                    p = at + 2;
                    continue;
                }
                inQuotes = false;
                afterClosingQuote = true;
                quotedLength = length();
                p = at + 1;
            } else if (*p == separator) {
                endField();
                ++p;
            } else if (*p == quote && atFieldStart) {
                inQuotes = true;
                atFieldStart = false;
                ++p;
            } else {
                const char *stop = find(separator, p, end);
                // a CSV writer puts nothing but the separator after a quoted
                // value; one that held a line break and goes on began with a
                // stray quote
                if (afterClosingQuote && spansLines && holdsNonSpace(p, stop))
                    stray = true;
                append(p, stop);
                atFieldStart = false;
                p = stop;
            }
        }
    }

    // what is taken from the buffer is copied before the buffer moves
    void hold()
    {
        gatherPiece();
        for (Field &field : fields)
            field = keep(held, QByteArray(field.data, field.size));
    }

    // the record goes on on the next line: the break belongs to the quoted value
    void breakInsideQuotes(const QByteArray &lineBreak)
    {
        gatherPiece();
        if (keeping())
            gathered += lineBreak;
        spansLines = true;
    }

    bool insideQuotes() const { return inQuotes; }
    // the fields so far, the one being read included
    int fieldCount() const { return fields.size() + 1; }
    bool strayQuote() const { return stray; }

    // trimEnd: white space at the end of the record is no part of its last
    // field, unless it stood inside quotes
    Fields take(bool trimEnd)
    {
        if (trimEnd && keeping())
            trimLastField();
        endField();
        return fields;
    }

private:
    bool keeping() const { return fields.size() < fieldLimit; }

    void gatherPiece()
    {
        if (pieceBegin != nullptr)
            gathered.append(pieceBegin, int(pieceEnd - pieceBegin));
        pieceBegin = pieceEnd = nullptr;
    }
    int length() const { return gathered.size() + int(pieceEnd - pieceBegin); }

    void append(const char *p, const char *end)
    {
        if (!keeping())
            return;
        if (pieceBegin == nullptr && gathered.isEmpty()) {
            pieceBegin = p;
            pieceEnd = end;
            return;
        }
        gatherPiece();
        gathered.append(p, int(end - p));
    }

    void trimLastField()
    {
        if (pieceBegin != nullptr && gathered.isEmpty()) {
            pieceEnd = ::trimEnd(pieceBegin + quotedLength, pieceEnd);
            return;
        }
        gatherPiece();
        const char *begin = gathered.constData();
        gathered.truncate(int(::trimEnd(begin + quotedLength, begin + gathered.size()) - begin));
    }

    void endField()
    {
        if (keeping()) {
            if (gathered.isEmpty()) {
                // read where it stands in the buffer: it is copied only if
                // the buffer moves while the record is read
                fields << fieldAt(pieceBegin, pieceEnd);
            } else {
                gatherPiece();
                fields << keep(held, gathered);
            }
        }
        pieceBegin = pieceEnd = nullptr;
        gathered.clear();
        atFieldStart = true;
        afterClosingQuote = false;
        spansLines = false;
        quotedLength = 0;
    }

    const int fieldLimit;
    QByteArrayList &held;
    Fields fields;
    const char *pieceBegin = nullptr;
    const char *pieceEnd = nullptr;
    QByteArray gathered;
    bool inQuotes = false;
    bool atFieldStart = true;
    bool afterClosingQuote = false;
    bool spansLines = false;
    bool stray = false;
    int quotedLength = 0;
};

CsvReader::CsvReader(QIODevice &device, int fieldLimit, int fieldsNeeded)
    : device(device)
    , fieldLimit(fieldLimit)
    , fieldsNeeded(fieldsNeeded)
{
}

QString CsvReader::skipLine()
{
    int start = 0;
    int length = 0;
    QByteArray ending;
    if (!nextLine(start, length, ending))
        return QString();
    return fieldText(buffer.constData() + start, buffer.constData() + start + length);
}

bool CsvReader::readRecord(QStringList &fields)
{
    Fields bytes;
    if (!readRecord(bytes))
        return false;
    fields = textsOf(bytes);
    return true;
}

bool CsvReader::readRecord(Fields &fields)
{
    held.clear();
    int start = 0;
    int length = 0;
    QByteArray ending;
    while (nextLine(start, length, ending)) {
        const char *end = buffer.constData() + start + length;
        const char *first = skipSpace(buffer.constData() + start, end);
        if (first == end)
            continue;
        recordLine = lineNumber;
        readAsPlainLine = false;
        Splitter splitter(fieldLimit, held);
        splitter.feed(first, end);
        if (splitter.insideQuotes()) {
            // reading on moves the buffer
            const QByteArray line = buffer.mid(start, length);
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
bool CsvReader::readQuotedRest(Splitter &splitter, QByteArray lineBreak)
{
    keepFrom = position;
    int start = 0;
    int length = 0;
    QByteArray ending;
    while (splitter.insideQuotes() && !splitter.strayQuote()) {
        if (lineNumber < strayQuoteThrough)
            break;
        splitter.hold();
        if (!nextLine(start, length, ending)) {
            // the device ends inside the quote: so would every later record
            // that reads a line break inside quotes
            strayQuoteThrough = INT_MAX;
            break;
        }
        splitter.breakInsideQuotes(lineBreak);
        splitter.feed(buffer.constData() + start, buffer.constData() + start + length);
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
void CsvReader::takeAsPlainLine(const QByteArray &line, Fields &fields)
{
    readAsPlainLine = true;
    held.clear();
    const Field kept = keep(held, line);
    const char *end = kept.data + kept.size;
    const char *from = skipSpace(kept.data, end);
    end = trimEnd(from, end);
    fields.clear();
    while (fields.size() < fieldLimit) {
        const char *comma = find(separator, from, end);
        fields << fieldAt(from, comma);
        if (comma == end)
            break;
        from = comma + 1;
    }
}

// The next line of the buffer, read on from the device as far as needed, as
// its start and length in the buffer; ending is its line break ("\n",
// "\r\n", "\r", or empty at the end of the device).
bool CsvReader::nextLine(int &start, int &length, QByteArray &ending)
{
    static const QByteArray lineBreaks[] = {QByteArray("\n"), QByteArray("\r"),
                                            QByteArray("\r\n")};
    int scan = position;
    for (;;) {
        const char *data = buffer.constData();
        const int lineBreak = int(findLineBreak(data + scan, data + buffer.size()) - data);
        // a CR at the end of what has been read may be the first half of a CR LF
        const bool lastReadIsCr = lineBreak + 1 == buffer.size()
                                  && buffer.at(lineBreak) == carriageReturn;
        if (lineBreak < buffer.size() && (!lastReadIsCr || atEnd())) {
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
        if (atEnd()) {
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
// the next chunk of the device; returns how far the buffer moved.
int CsvReader::fillBuffer()
{
    const int dropped = keepFrom >= 0 ? keepFrom : position;
    buffer.remove(0, dropped);
    position -= dropped;
    if (keepFrom >= 0)
        keepFrom = 0;
    if (buffer.capacity() > 4 * chunkSize && buffer.size() < chunkSize)
        buffer.squeeze();
    QByteArray chunk = device.read(chunkSize);
    exhausted = chunk.isEmpty();
    // the UTF-8 decoder this reader once sat on dropped a mark, and so did
    // the reader itself: a spreadsheet may add one to a file that had one
    for (int marks = 0; atStart && marks < 2 && chunk.startsWith(byteOrderMark); ++marks)
        chunk.remove(0, byteOrderMark.size());
    atStart = false;
    buffer += chunk;
    return dropped;
}

// a device that gives nothing more counts as ended, whatever it says
bool CsvReader::atEnd() const
{
    return exhausted || device.atEnd();
}

QString CsvReader::textOf(const Field &field)
{
    return fieldText(field.data, field.data + field.size);
}

bool CsvReader::splitRecord(const QString &record, QStringList &fields)
{
    const QByteArray bytes = record.toUtf8();
    QByteArrayList held;
    Splitter splitter(INT_MAX, held);
    splitter.feed(bytes.constData(), bytes.constData() + bytes.size());
    const bool complete = !splitter.insideQuotes();
    fields = textsOf(splitter.take(false));
    return complete;
}
