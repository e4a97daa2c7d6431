#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Ids beyond 32 bits beside small ones, as a CSV file keyed by barcodes
// leaves them, and rows added after such an import get them.
inline const QList<qint64> wideFixtureIds = {1, 2, 3, 4, 5, 4294967297LL, 6901234567890LL};

// A temporary working folder with a real "MyDb.db" opened through DbHelper, as
// the program does at start. The previous working folder comes back afterwards.
class TestDatabase
{
public:
    // open: start the program's database at once (schema and seeds)
    explicit TestDatabase(bool open = true);
    ~TestDatabase();

    bool open();
    void close();
    // closes and opens again: the program's second start on the same file
    bool restart();

    QString folder() const;
    QString filePath(const QString &name) const;

    // first column of the first row, for checking what the file holds
    static QVariant scalar(const QString &sql, const QList<QVariant> &values = {});
    static int count(const QString &table);
    // every column of every row in the order the statement yields them; a
    // failed statement gives one row holding its error text
    static QList<QVariantList> rows(const QString &sql, const QList<QVariant> &values = {});

private:
    QTemporaryDir dir;
    QString previousFolder;
};
