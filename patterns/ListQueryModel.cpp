#include "patterns/ListQueryModel.h"

ListQueryModel::ListQueryModel(QObject *parent)
    : QSqlQueryModel(parent)
{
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
        return QString::number(value.toDouble(), 'f', 2);
    default:
        return value;   // NULL or a text that is no number
    }
}
