/*
 * Runs SQL on the default database connection, so tests can set up, read back or block document
 * rows.
 */
#include "support/DocumentRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace DocumentRows {

void exec(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    // QVERIFY2 returns from exec only; the caller goes on after a failure.
    QVERIFY2(q.exec(), qPrintable(sql + QLatin1String(": ") + q.lastError().text()));
}

// A missing row and a failed query, such as one on an unknown table, both give an empty map.
QVariantMap row(const QString &table, int id)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table));
    q.addBindValue(id);
    QVariantMap values;
    if (!q.exec() || !q.next())
        return values;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i), record.value(i));
    return values;
}

QVariantMap rowWithout(const QString &table, int id, const QStringList &columns)
{
    QVariantMap values = row(table, id);
    for (const QString &column : columns)
        values.remove(column);
    return values;
}

void refuseUpdates(const QString &table, const QString &message)
{
    // The message becomes part of the SQL text, so it must hold no single quote.
    exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 "
                        "BEGIN SELECT RAISE(ABORT, '%2'); END")
             .arg(table, message));
}

QString exact(const QVariant &value)
{
    // With 17 digits 0.1 reads 0.10000000000000001; a null reads NULL instead of 0.
    return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toDouble(), 'g', 17);
}

}
