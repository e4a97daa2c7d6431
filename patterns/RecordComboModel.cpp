#include "patterns/RecordComboModel.h"

RecordComboModel::RecordComboModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void RecordComboModel::setItems(QVector<qint64> itemIds, QStringList itemNames)
{
    beginResetModel();
    ids = std::move(itemIds);
    names = std::move(itemNames);
    endResetModel();
}

int RecordComboModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : names.size();
}

QVariant RecordComboModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= names.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return names.at(index.row());
    case Qt::UserRole:
        return ids.at(index.row());
    default:
        return QVariant();
    }
}

bool RecordComboModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > names.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    ids.remove(row, count);
    names.erase(names.begin() + row, names.begin() + row + count);
    endRemoveRows();
    return true;
}
