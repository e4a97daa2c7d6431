#pragma once

#include "ActionTrace.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A connection of its own to the program's file through the SQLite C API,
// with the program's page cache size: the yardstick of what the statements
// cost without the program around them.
class RawConnection
{
public:
    // rows as text, for painting them elsewhere
    using Table = QList<QStringList>;

    // a statement prepared once and run again with new values
    class Statement
    {
    public:
        Statement(RawConnection &connection, const QString &sql);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        // binds the values in order, runs it and reads every column of each row
        void run(const QList<QVariant> &values);

    private:
        RawConnection &connection;
        sqlite3_stmt *statement = nullptr;
    };

    // the program's page cache size (see DbHelper), for every raw connection
    static const char *cacheSizeSql();

    RawConnection();
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    // every row of a statement, every column of each
    void run(const QString &sql);
    // each traced run again with its values, reading the rows the program
    // read; the result of the most columns is kept where asked for
    void replay(const QList<ActionTrace::Run> &runs, Table *widest = nullptr);
    qint64 lastInsertId() const;

private:
    // steps through at most the given number of rows and one more, reading
    // each column; keeps them as text where asked
    void walk(sqlite3_stmt *statement, int rows, Table *kept);
    sqlite3_stmt *prepare(const QByteArray &sql);
    void fail(const char *what, const QByteArray &sql);

    sqlite3 *handle = nullptr;
};
