#include "db/BoundStatement.h"

#include "db/DbHelper.h"

#include <QCoreApplication>
#include <QSqlError>

#include <sqlite3.h>

#include <cstring>

namespace {
// The text of UTF-8 bytes as Qt's driver must be given it to store it as it
// is. QString::fromUtf8 drops a U+FEFF at the start. The driver binds UTF-16,
// and SQLite takes a U+FEFF or U+FFFE at its start for a byte-order mark: it
// drops the one and reads the text after the other byte-swapped. One more
// U+FEFF in front is the mark it drops.
QString textForDriver(const char *utf8, int size)
{
    QString text = QString::fromUtf8(utf8, size);
    if (size >= 3 && std::memcmp(utf8, "\xEF\xBB\xBF", 3) == 0)
        text.prepend(QChar(0xFEFF));
    if (!text.isEmpty() && (text.at(0) == QChar(0xFEFF) || text.at(0) == QChar(0xFFFE)))
        text.prepend(QChar(0xFEFF));
    return text;
}
}

BoundStatement::BoundStatement(const QString &sql)
    : connection(DbHelper::instance()->directSqliteHandle())
{
    if (!connection) {
        prepared = driverQuery.prepare(sql);
        if (!prepared)
            failure = driverQuery.lastError().text();
        return;
    }
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement,
                                        nullptr);
    prepared = code == SQLITE_OK;
    if (!prepared)
        keepError(code, "Unable to execute statement");
}

BoundStatement::~BoundStatement()
{
    sqlite3_finalize(statement);
}

void BoundStatement::bindNull(int index)
{
    if (connection)
        sqlite3_bind_null(statement, index + 1);
    else
        driverQuery.bindValue(index, QVariant(QVariant::String));
}

void BoundStatement::bindInt64(int index, qint64 value)
{
    if (connection)
        sqlite3_bind_int64(statement, index + 1, value);
    else
        driverQuery.bindValue(index, value);
}

void BoundStatement::bindText(int index, const char *utf8, int size)
{
    // a null pointer would bind NULL, as would a null QString: an empty one
    // binds an empty text
    const char *const bytes = utf8 ? utf8 : "";
    if (connection)
        sqlite3_bind_text(statement, index + 1, bytes, size, SQLITE_STATIC);
    else
        driverQuery.bindValue(index, textForDriver(bytes, size));
}

bool BoundStatement::exec()
{
    if (!prepared)
        return false;
    if (!connection) {
        const bool done = driverQuery.exec();
        failure = done ? QString() : driverQuery.lastError().text();
        return done;
    }
    const int code = sqlite3_step(statement);
    const bool done = code == SQLITE_DONE;
    if (!done)
        keepError(code, "Unable to fetch row");
    sqlite3_reset(statement);
    return done;
}

// The words are QSQLITE's own, so that a refused row reads as it always did.
void BoundStatement::keepError(int code, const char *driverText)
{
    const QString databaseText = QString::fromUtf8(sqlite3_errmsg(connection));
    failure = QSqlError(QCoreApplication::translate("QSQLiteResult", driverText), databaseText,
                        QSqlError::ConnectionError, QString::number(code))
                  .text();
}

QString BoundStatement::errorText() const
{
    return failure;
}
