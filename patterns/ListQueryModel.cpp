#include "patterns/ListQueryModel.h"

#include "db/DbHelper.h"
#include "patterns/Money.h"

ListQueryModel::ListQueryModel(QObject *parent)
    : QSqlQueryModel(parent)
{
}

void ListQueryModel::setStatement(const QString &sql, const QList<QVariant> &values)
{
    setQuery(DbHelper::instance()->query(sql, values));
}

void ListQueryModel::setTwoDecimalColumns(const QList<int> &columns)
{
    twoDecimalColumns = columns;
}

QVariant ListQueryModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || !twoDecimalColumns.contains(index.column()))
        return value;
    switch (value.type()) {
    case QVariant::Double:
    case QVariant::Int:
    case QVariant::LongLong:
        return Money::text(value.toDouble());
    default:
        return value;   // NULL or a text that is no number
    }
}
