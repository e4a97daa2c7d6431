#include "csv/CsvWriter.h"

#include <QBuffer>
#include <QIODevice>
#include <QSqlRecord>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int blockSize = 1 << 20;
// a text is encoded in pieces of this many UTF-16 units, so a huge value
// needs no room for three bytes per unit all at once
constexpr int pieceLength = 1 << 16;

bool isSpecial(char16_t c)
{
    return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
}

// Appends text[from, to) as UTF-8, a quote doubled when doubleQuotes, and a
// lone surrogate as '?' (as QString::toUtf8 does); returns whether it holds
// a separator, a quote or a line break. Without doubleQuotes it stops at the
// first of them, as the value then has to be written again quoted.
bool appendUtf8(QByteArray &out, const QString &text, int from, int to, bool doubleQuotes)
{
    const int start = out.size();
    out.resize(start + 3 * (to - from));
    auto *p = reinterpret_cast<unsigned char *>(out.data()) + start;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16()) + from;
    const char16_t *end = reinterpret_cast<const char16_t *>(text.utf16()) + to;
    bool special = false;
    while (s < end) {
        const char16_t c = *s++;
        if (c < 0x80) {
            if (isSpecial(c)) {
                special = true;
                if (!doubleQuotes)
                    break;
                if (c == u'"')
                    *p++ = '"';
            }
            *p++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *p++ = static_cast<unsigned char>(0xc0 | (c >> 6));
            *p++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
        } else if (!QChar::isSurrogate(c)) {
            *p++ = static_cast<unsigned char>(0xe0 | (c >> 12));
            *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3f));
            *p++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && s < end && QChar::isLowSurrogate(*s)) {
            const uint u = QChar::surrogateToUcs4(c, *s++);
            *p++ = static_cast<unsigned char>(0xf0 | (u >> 18));
            *p++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3f));
            *p++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3f));
            *p++ = static_cast<unsigned char>(0x80 | (u & 0x3f));
        } else {
            *p++ = '?';
        }
    }
    out.resize(int(p - reinterpret_cast<unsigned char *>(out.data())));
    return special;
}

// The whole text in pieces; a piece never ends between the halves of a pair.
bool appendText(QByteArray &out, const QString &text, bool doubleQuotes)
{
    bool special = false;
    for (int from = 0; from < text.size();) {
        int to = qMin(from + pieceLength, text.size());
        if (to < text.size() && text.at(to - 1).isHighSurrogate())
            ++to;
        special = appendUtf8(out, text, from, to, doubleQuotes) || special;
        if (special && !doubleQuotes)
            return true;
        from = to;
    }
    return special;
}

// The reader trims every record, so white space at either end of a value
// survives only inside quotes.
void appendValueText(QByteArray &out, const QString &text)
{
    const int start = out.size();
    const bool blankEnd = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    if (!blankEnd && !appendText(out, text, false))
        return;
    out.resize(start);
    out += '"';
    appendText(out, text, true);
    out += '"';
}

void appendInteger(QByteArray &out, qlonglong value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, int(result.ptr - digits));
}

// QVariant::toString's text of a real, without its detour through QString:
// the shortest digits that read back to the same value, in exponent form
// below 1e-4 and past five zeros after the digits (1e+06, 12000000 but
// 1.2e+08, 0.0001 but 1e-05)
void appendReal(QByteArray &out, double value)
{
    if (value == 0 || !std::isfinite(value)) {
        // the sign of a zero is not written; nan, inf
        out += QVariant(value).toString().toLatin1();
        return;
    }
    char shortest[32];
    const char *end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const char *p = shortest;
    char text[40];
    char *w = text;
    if (*p == '-')
        *w++ = *p++;
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int point = exponent + 1;   // digits before the decimal point
    if (point < -3 || point > count + 5) {
        *w++ = digits[0];
        if (count > 1) {
            *w++ = '.';
            w = std::copy(digits + 1, digits + count, w);
        }
        *w++ = 'e';
        *w++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10)
            *w++ = '0';
        w = std::to_chars(w, text + sizeof text, std::abs(exponent)).ptr;
    } else if (point <= 0) {
        *w++ = '0';
        *w++ = '.';
        w = std::fill_n(w, -point, '0');
        w = std::copy(digits, digits + count, w);
    } else if (point >= count) {
        w = std::copy(digits, digits + count, w);
        w = std::fill_n(w, point - count, '0');
    } else {
        w = std::copy(digits, digits + point, w);
        *w++ = '.';
        w = std::copy(digits + point, digits + count, w);
    }
    out.append(text, int(w - text));
}

// a value as its text: what QVariant::toString gives, NULL as nothing
void appendValue(QByteArray &out, const QVariant &value)
{
    if (value.isNull())
        return;
    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        appendInteger(out, value.toLongLong());
        break;
    case QMetaType::Double:
        appendReal(out, value.toDouble());
        break;
    default:
        appendValueText(out, value.toString());
    }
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
    : device(device)
    , recordEnd(recordEnd.toUtf8())
{
    buffer.reserve(blockSize + blockSize / 4);
}

void CsvWriter::writeField(const QVariant &value)
{
    if (!atRecordStart)
        buffer += ',';
    atRecordStart = false;
    appendValue(buffer, value);
}

void CsvWriter::endRecord()
{
    buffer += recordEnd;
    atRecordStart = true;
    if (buffer.size() >= blockSize)
        writeBuffer();
}

void CsvWriter::writeRecord(const QList<QVariant> &values)
{
    for (const QVariant &value : values)
        writeField(value);
    endRecord();
}

bool CsvWriter::finish()
{
    writeBuffer();
    return !failed;
}

void CsvWriter::writeBuffer()
{
    if (!failed && !buffer.isEmpty() && device.write(buffer) != buffer.size())
        failed = true;
    buffer.resize(0);
}

QString CsvWriter::recordText(const QList<QVariant> &values)
{
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    CsvWriter writer(text, QString());
    writer.writeRecord(values);
    writer.finish();
    return QString::fromUtf8(text.data());
}

QList<QVariant> CsvWriter::columnNames(const QSqlRecord &record)
{
    QList<QVariant> names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}
