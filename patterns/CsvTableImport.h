#pragma once

#include "csv/CsvReader.h"

#include <QByteArrayList>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class BoundStatement;

// Replaces every row of one table with the rows of a CSV file written by
// DbHelper::exportCsv: field 0 is the id, fields 1 to fieldCount the columns
// that the INSERT names after the id. A file that is not UTF-8, or whose
// first line is the column-name line of another master-data table, is
// refused and the table keeps its rows.
class CsvTableImport
{
public:
    struct Table
    {
        QString name;
        int fieldCount;
        QString insertSql;   // %1: the table name; the id and fieldCount values bound
        QString deleteSql;
    };

    explicit CsvTableImport(const Table &table);

    // false when the file cannot be opened, is refused, or the replacement
    // had to be undone
    bool run(const QString &fileName);

private:
    QString tableWrittenAs(const QString &firstLine) const;
    bool replaceTable(CsvReader &reader);
    bool replaceRows(CsvReader &reader);
    void reportLinesLeftOut() const;
    // a number field that SQLite would store as an infinity
    bool holdsInfiniteNumber(const CsvReader::Fields &fields) const;
    // noId for a line whose id the table hands out
    qint64 keptId(const CsvReader::Field &idField);
    bool insertRow(BoundStatement &insert, qint64 id, const CsvReader::Fields &fields);
    bool abandon();

    static constexpr qint64 noId = 0;

    Table table;
    QSet<qint64> idsInFile;
    QList<int> linesLeftOut;
    QVector<int> numberFields;
    bool transactionLost = false;
};
