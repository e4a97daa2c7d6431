#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <climits>

class QIODevice;

// Reads CSV records from the UTF-8 bytes of a device. A line ends at LF,
// CR LF or a lone CR. A record is trimmed at both ends and split at every
// ","; a field that starts with a quote runs to its closing quote, commas and
// line breaks included. A quote that never closes as a CSV quote does (the
// file ends inside it, or a value that held a line break goes on after its
// quote) takes nothing with it: its line is read as it stands, split at every
// ",", and the next line is read afresh. So is one whose record, read across
// lines, comes out with fewer fields than a record needs: an unquoting
// writer's value that only ends in a quote (an inch mark) closed it.
class CsvReader
{
public:
    // Fields beyond fieldLimit are read past but not kept; fieldsNeeded is
    // what a record read across lines must hold.
    explicit CsvReader(QIODevice &device, int fieldLimit = INT_MAX, int fieldsNeeded = 0);

    // A field's UTF-8 bytes where the reader holds them: until its next read.
    struct Field
    {
        const char *data;
        int size;
    };
    using Fields = QVector<Field>;

    // Drops the next line as it stands, blank or not (a header line), and
    // returns it without its end.
    QString skipLine();

    // The next record that is not blank; false at the end of the device.
    bool readRecord(QStringList &fields);
    // The same as the UTF-8 bytes of the fields, which an import binds as
    // they stand.
    bool readRecord(Fields &fields);

    // The line the last record began on (the first line of the device is 1).
    int recordLineNumber() const;
    // Whether the last record is a line read as it stands because of its quote.
    bool recordReadAsPlainLine() const;

    // A field's bytes as text; a byte-order mark that starts it is kept.
    static QString textOf(const Field &field);

    // Splits one record; returns false when it ends inside an open quote.
    static bool splitRecord(const QString &record, QStringList &fields);

private:
    class Splitter;

    bool nextLine(int &start, int &length, QByteArray &ending);
    int fillBuffer();
    bool atEnd() const;
    bool readQuotedRest(Splitter &splitter, QByteArray lineBreak);
    void takeAsPlainLine(const QByteArray &line, Fields &fields);

    QIODevice &device;
    const int fieldLimit;
    const int fieldsNeeded;
    QByteArray buffer;
    QByteArrayList held;   // the last record's fields that do not lie in the buffer
    int position = 0;
    int keepFrom = -1;   // while a record is read across lines: where its second line starts
    bool atStart = true;
    bool exhausted = false;
    int lineNumber = 0;
    // a record that reaches a line up to this one through a line break inside
    // quotes is known to end on a stray quote: it is not read across lines again
    int strayQuoteThrough = 0;
    int recordLine = 0;
    bool readAsPlainLine = false;
};
