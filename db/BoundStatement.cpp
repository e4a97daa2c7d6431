#include "db/BoundStatement.h"

#include "db/DbHelper.h"

#include <QCoreApplication>
#include <QSqlError>

#include <sqlite3.h>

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
        driverQuery.bindValue(index, QString::fromUtf8(bytes, size));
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
