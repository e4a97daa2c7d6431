#pragma once

#include <QStringList>

class QTextStream;

// Reads CSV records from a text stream. A line without quoted fields is
// trimmed at both ends and split at every ","; a field that starts with a
// quote runs to its closing quote, commas and line breaks included.
class CsvReader
{
public:
    explicit CsvReader(QTextStream &stream);

    // Drops the next line as it stands, blank or not (a header line).
    void skipLine();

    // The next record that is not blank; false at the end of the stream.
    bool readRecord(QStringList &fields);

    // Splits one record; returns false when it ends inside an open quote.
    static bool splitRecord(const QString &record, QStringList &fields);

private:
    bool readLine(QString &line, QString &ending);

    QTextStream &stream;
    QString buffer;
    int position = 0;
    bool firstLine = true;
};
