#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QIODevice;
class QSqlRecord;

// Writes CSV records to a device, UTF-8 without a byte-order mark. A value
// is written as its plain text; only one that holds a separator, a quote or a
// line break, or starts or ends with white space, is quoted (quotes doubled),
// so files without such values keep their simple layout. A value is written
// exactly as it is stored: only the record ends follow the platform.
class CsvWriter
{
public:
    // CR LF on Windows, LF elsewhere, as text files there end their lines
    static QString platformRecordEnd();

    explicit CsvWriter(QIODevice &device, const QString &recordEnd = platformRecordEnd());

    // the fields of a record one by one, then its end
    void writeField(const QVariant &value);
    void endRecord();
    void writeRecord(const QList<QVariant> &values);
    // false when the device took less than was written (a full disk)
    bool finish();

    // one record as writeRecord writes it, without its end
    static QString recordText(const QList<QVariant> &values);
    static QList<QVariant> columnNames(const QSqlRecord &record);

private:
    void writeBuffer();

    QIODevice &device;
    const QByteArray recordEnd;
    // the text goes to the device in large blocks, not value by value
    QByteArray buffer;
    bool atRecordStart = true;
    bool failed = false;
};
