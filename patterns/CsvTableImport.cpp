#include "patterns/CsvTableImport.h"

#include "app/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/CsvReader.h"

#include <QFile>
#include <QSqlError>
#include <QTextStream>

namespace {
// A refused row (a constraint) undoes only its own statement, but some
// failures (a full disk, RAISE(ROLLBACK)) undo the whole transaction: the
// rows after it would then be stored one by one beside the old ones.
// BEGIN succeeds only outside a transaction, so it tells which case it was.
bool transactionStillOpen()
{
    QSqlQuery probe;
    if (!probe.exec(QStringLiteral("BEGIN TRANSACTION;")))
        return true;
    probe.exec(QStringLiteral("ROLLBACK;"));
    return false;
}

bool isPositiveInteger(const QString &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.toLongLong() > 0;
}

QVariant asText(const QString &field)
{
    // an empty field is stored as an empty text, never as NULL
    return field.isNull() ? QVariant(QStringLiteral("")) : QVariant(field);
}
}

CsvTableImport::CsvTableImport(const Table &table)
    : table(table)
{
}

bool CsvTableImport::run(const QString &fileName)
{
    QFile file(fileName);
    // not in text mode, which would drop a carriage return inside a quoted
    // value; readLine still ends a line at LF and at CR LF
    if (!file.open(QIODevice::ReadOnly)) {
        Interaction::warning(nullptr, QStringLiteral("错误"), QStringLiteral("文件打开失败"));
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // one transaction: the old rows go only when all new ones are stored
    DbHelper *db = DbHelper::instance();
    transactionLost = false;
    if (!db->beginTransaction())
        return false;
    if (!db->execute(table.deleteSql) || !replaceRows(stream))
        return abandon();
    if (!db->commitTransaction())
        return abandon();
    file.close();
    Interaction::information(nullptr, QStringLiteral("成功"), QStringLiteral("导入完成"));
    return true;
}

bool CsvTableImport::replaceRows(QTextStream &stream)
{
    CsvReader reader(stream);
    QStringList fields;
    reader.skipLine();   // the header line is not checked

    QSqlQuery insert;
    insert.prepare(table.insertSql.arg(table.name));
    idsInFile.clear();
    // rows without an id of their own come last, so that the ids the table
    // hands out cannot take one that a later line of the file keeps
    QList<QStringList> withoutId;
    while (reader.readRecord(fields)) {
        if (fields.size() < table.fieldCount + 1)
            continue;
        const QVariant id = keptId(fields.at(0));
        if (id.isNull())
            withoutId << fields;
        else if (!insertRow(insert, id, fields))
            return false;
    }
    for (const QStringList &row : qAsConst(withoutId)) {
        if (!insertRow(insert, QVariant(QVariant::LongLong), row))
            return false;
    }
    return true;
}

QVariant CsvTableImport::keptId(const QString &idField)
{
    if (!isPositiveInteger(idField))
        return QVariant(QVariant::LongLong);
    const qint64 id = idField.toLongLong();
    if (idsInFile.contains(id))
        return QVariant(QVariant::LongLong);
    idsInFile.insert(id);
    return id;
}

// false only when the import cannot go on; a refused row is reported and skipped
bool CsvTableImport::insertRow(QSqlQuery &insert, const QVariant &id, const QStringList &fields)
{
    insert.bindValue(0, id);
    for (int i = 1; i <= table.fieldCount; ++i)
        insert.bindValue(i, asText(fields.at(i)));
    if (insert.exec())
        return true;
    Interaction::warning(nullptr, QStringLiteral("警告！"),
                         QStringLiteral("执行失败：：") + insert.lastError().text());
    transactionLost = !transactionStillOpen();
    return !transactionLost;
}

bool CsvTableImport::abandon()
{
    if (!transactionLost)
        DbHelper::instance()->rollbackTransaction();
    return false;
}
