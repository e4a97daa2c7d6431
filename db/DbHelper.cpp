#include "db/DbHelper.h"

#include "AdminSeed.h"
#include "app/Interaction.h"
#include "db/Schema.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QStringList>

DbHelper *DbHelper::instance()
{
    static DbHelper helper;
    return &helper;
}

QString DbHelper::databaseFileName()
{
    return QStringLiteral("MyDb.db");
}

bool DbHelper::openDatabase()
{
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    else
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(databaseFileName());
    if (!db.open()) {
        Interaction::critical(nullptr, QStringLiteral("错误"), QStringLiteral("无法打开数据库！"));
        return false;
    }
    runSchema();
    return true;
}

void DbHelper::runSchema()
{
    // every statement stands alone: a seed whose key is taken fails quietly
    QSqlQuery schema;
    for (const QString &statement : Schema::createStatements())
        schema.exec(statement);

    QSqlQuery seed;
    seed.prepare(Schema::adminSeed());
    seed.addBindValue(QStringLiteral(INITIAL_ADMIN_DIGEST));
    seed.exec();
    seed.exec(Schema::categorySeed());
}

void DbHelper::closeDatabase()
{
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    db.close();
    db = QSqlDatabase();
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

QSqlQuery DbHelper::query(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.exec();
    return q;
}

bool DbHelper::execute(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    const bool ok = q.exec();
    if (!ok)
        Interaction::warning(nullptr, QStringLiteral("警告！"),
                             QStringLiteral("执行失败：：") + q.lastError().text());
    return ok;
}

bool DbHelper::beginTransaction()
{
    return execute(QStringLiteral("BEGIN TRANSACTION;"));
}

bool DbHelper::commitTransaction()
{
    return execute(QStringLiteral("COMMIT;"));
}

bool DbHelper::rollbackTransaction()
{
    return execute(QStringLiteral("ROLLBACK;"));
}

int DbHelper::lastInsertId()
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT last_insert_rowid();")) && q.next())
        return q.value(0).toInt();
    return 0;
}

QString DbHelper::lastErrorText() const
{
    return db.lastError().text();
}

QString DbHelper::makeBillNo(const QString &prefix)
{
    return makeBillNo(prefix, QDateTime::currentDateTime(),
                      static_cast<int>(QRandomGenerator::global()->bounded(100)));
}

QString DbHelper::makeBillNo(const QString &prefix, const QDateTime &at, int draw)
{
    return prefix + at.toString(QStringLiteral("yyyyMMddHHmmsszzz"))
           + QStringLiteral("%1").arg(draw, 2, 10, QLatin1Char('0'));
}

bool DbHelper::batchDelete(const QString &table, const QList<int> &ids)
{
    if (ids.isEmpty())
        return false;
    QStringList idTexts;
    idTexts.reserve(ids.size());
    for (int id : ids)
        idTexts << QString::number(id);
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(table, idTexts.join(QLatin1Char(',')));

    QSqlQuery q;
    const bool ok = q.exec(sql);
    if (!ok) {
        const QString error = q.lastError().text();
        Interaction::warning(nullptr, QStringLiteral("批量删除失败"), error);
        Interaction::warning(nullptr, QStringLiteral("命令错误"), sql);
        Interaction::warning(nullptr, QStringLiteral("命令错误"), error);
    }
    return ok;
}

bool DbHelper::exportCsv(const QString &fileName, const QString &sql)
{
    // written with the master-data CSV files
    Q_UNUSED(fileName)
    Q_UNUSED(sql)
    return false;
}

bool DbHelper::backupDatabase(const QString &targetPath)
{
    // written with the backup dialog
    Q_UNUSED(targetPath)
    return false;
}

bool DbHelper::restoreDatabase(const QString &sourcePath)
{
    // written with the backup dialog
    Q_UNUSED(sourcePath)
    return false;
}
