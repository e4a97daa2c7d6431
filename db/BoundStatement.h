#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One statement prepared on the default connection's own SQLite handle and
// run again and again with fresh values, a text bound as the UTF-8 bytes it
// is: through QSqlQuery every text goes to UTF-16 and SQLite turns it back,
// which costs a CSV import of many rows more than its inserts. Where the
// program may not drive the driver's connection itself, the statement runs
// through the driver.
class BoundStatement
{
public:
    explicit BoundStatement(const QString &sql);
    ~BoundStatement();
    BoundStatement(const BoundStatement &) = delete;
    BoundStatement &operator=(const BoundStatement &) = delete;

    // Values are numbered from 0, as QSqlQuery numbers them.
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    // The bytes must stay where they are until exec; an empty text is bound
    // as an empty text, not NULL.
    void bindText(int index, const char *utf8, int size);

    bool exec();
    // Why the statement did not prepare or the last exec failed, in the words
    // of QSqlQuery's lastError().text().
    QString errorText() const;

private:
    void keepError(int code, const char *driverText);

    // null where the statement goes through Qt's driver
    sqlite3 *const connection;
    sqlite3_stmt *statement = nullptr;
    QSqlQuery driverQuery;
    bool prepared = false;
    QString failure;
};
