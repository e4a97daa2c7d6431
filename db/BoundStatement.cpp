#include "db/BoundStatement.h"

#include "db/DbHelper.h"

#include <QCoreApplication>
#include <QSqlError>

#include <sqlite3.h>

#if DRIVER_SHARES_SQLITE
BoundStatement::BoundStatement(const QString &sql)
{
    sqlite3 *connection = DbHelper::instance()->sqliteHandle();
    const QByteArray text = sql.toUtf8();
    if (!connection) {
        failure = QStringLiteral("Driver not loaded");
        return;
    }
    const int code = sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement,
                                        nullptr);
    if (code != SQLITE_OK)
        keepError(code, "Unable to execute statement");
}

BoundStatement::~BoundStatement()
{
    sqlite3_finalize(statement);
}

void BoundStatement::bindNull(int index)
{
    sqlite3_bind_null(statement, index + 1);
}

void BoundStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(statement, index + 1, value);
}

void BoundStatement::bindText(int index, const char *utf8, int size)
{
    // a null pointer would bind NULL
    sqlite3_bind_text(statement, index + 1, utf8 ? utf8 : "", size, SQLITE_STATIC);
}

// The words are QSQLITE's own, so that a refused row reads as it always did.
bool BoundStatement::exec()
{
    if (!statement)
        return false;
    const int code = sqlite3_step(statement);
    const bool done = code == SQLITE_DONE;
    if (!done)
        keepError(code, "Unable to fetch row");
    sqlite3_reset(statement);
    return done;
}


void BoundStatement::keepError(int code, const char *driverText)
{
    sqlite3 *connection = DbHelper::instance()->sqliteHandle();
    const QString databaseText = QString::fromUtf8(sqlite3_errmsg(connection));
    failure = QSqlError(QCoreApplication::translate("QSQLiteResult", driverText), databaseText,
                        QSqlError::ConnectionError, QString::number(code))
                  .text();
}
#else
BoundStatement::BoundStatement(const QString &sql)
{
    prepared = driverQuery.prepare(sql);
    if (!prepared)
        failure = driverQuery.lastError().text();
}

BoundStatement::~BoundStatement() = default;

void BoundStatement::bindNull(int index)
{
    driverQuery.bindValue(index, QVariant(QVariant::String));
}

void BoundStatement::bindInt64(int index, qint64 value)
{
    driverQuery.bindValue(index, value);
}

void BoundStatement::bindText(int index, const char *utf8, int size)
{
    // an empty QString that is not null binds an empty text
    driverQuery.bindValue(index, QString::fromUtf8(utf8 ? utf8 : "", size));
}

bool BoundStatement::exec()
{
    if (!prepared)
        return false;
    const bool done = driverQuery.exec();
    failure = done ? QString() : driverQuery.lastError().text();
    return done;
}
#endif

QString BoundStatement::errorText() const
{
    return failure;
}
