/*
 * Runs SQL on a SQLite handle of its own through the C API. Both run() methods and replay() end in
 * walk(), which steps a prepared statement and reads its columns, so that fetching the values is
 * part of the cost. Errors are printed by fail() and do not stop the caller. Whoever prepares a
 * statement finalizes it: run() and replay() at once, a Statement in its destructor.
 */
#include "RawConnection.h"

#include "db/DbHelper.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>

namespace {
// what reading a value costs at the least: its type, then the value itself
void readColumn(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
        sqlite3_column_text(statement, column);
        sqlite3_column_bytes(statement, column);
        break;
    case SQLITE_BLOB:
        sqlite3_column_blob(statement, column);
        sqlite3_column_bytes(statement, column);
        break;
    default:
        break;
    }
}

QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

void bind(sqlite3_stmt *statement, int position, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, position, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as text is gone before the statement is
        // stepped.
        sqlite3_bind_text(statement, position, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
    }
}
}

const char *RawConnection::cacheSizeSql()
{
    // A negative cache_size counts KiB, so this is 32 MiB whatever the page size; it holds for one
    // connection only.
    return "PRAGMA cache_size = -32768";
}

RawConnection::RawConnection()
{
    const QByteArray file = DbHelper::databaseFileName().toUtf8();
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("open", file);
    sqlite3_exec(handle, cacheSizeSql(), nullptr, nullptr, nullptr);
}

RawConnection::~RawConnection()
{
    // close_v2 waits for statements not yet finalized, so a Statement can still finalize its own
    // after this.
    sqlite3_close_v2(handle);
}

void RawConnection::run(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = prepare(text);
    // One below INT_MAX, because walk() counts up to and including rows, and ++row would overflow.
    walk(statement, INT_MAX - 1, nullptr);
    sqlite3_finalize(statement);
}

void RawConnection::replay(const QList<ActionTrace::Run> &runs, Table *widest)
{
    int widestColumns = 0;
    for (const ActionTrace::Run &run : runs) {
        sqlite3_stmt *statement = prepare(run.sql.toUtf8());
        const int columns = sqlite3_column_count(statement);
        // Only more columns replace the kept result: of runs with 3, 8, 8 and 5 columns the first
        // with 8 stays.
        const bool keep = widest && columns > widestColumns;
        if (keep) {
            widestColumns = columns;
            widest->clear();
        }
        walk(statement, run.rows, keep ? widest : nullptr);
        sqlite3_finalize(statement);
    }
}

qint64 RawConnection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle);
}

void RawConnection::walk(sqlite3_stmt *statement, int rows, Table *kept)
{
    const int columns = sqlite3_column_count(statement);
    // With rows at 20 this steps up to 21 times, which lets a result of exactly 20 rows reach
    // SQLITE_DONE; with 0 it steps once, enough to run a plain DELETE.
    for (int row = 0; row <= rows; ++row) {
        const int stepped = sqlite3_step(statement);
        if (stepped != SQLITE_ROW) {
            if (stepped != SQLITE_DONE)
                fail("step", sqlite3_sql(statement));
            return;
        }
        if (!kept) {
            for (int column = 0; column < columns; ++column)
                readColumn(statement, column);
            continue;
        }
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << columnText(statement, column);
        kept->append(values);
    }
}

sqlite3_stmt *RawConnection::prepare(const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK)
        fail("prepare", sql);
    return statement;
}

void RawConnection::fail(const char *what, const QByteArray &sql)
{
    std::printf("raw %s failed: %s\n  %s\n", what, sqlite3_errmsg(handle), sql.left(160).constData());
}

RawConnection::Statement::Statement(RawConnection &connection, const QString &sql)
    : connection(connection)
    , statement(connection.prepare(sql.toUtf8()))
{
}

RawConnection::Statement::~Statement()
{
    sqlite3_finalize(statement);
}

void RawConnection::Statement::run(const QList<QVariant> &values)
{
    // A statement that has been stepped takes new values only after a reset. The reset keeps the
    // old bindings, so a shorter list would run with leftovers of the last one.
    sqlite3_reset(statement);
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values.at(i));
    connection.walk(statement, INT_MAX - 1, nullptr);
}
