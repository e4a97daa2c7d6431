#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVector>

// The items of a choice box filled from a table, each a name with its id as
// item data, handed to the box all at once: adding ten thousand partners one
// by one, each announced to the box and its view, costs more than reading them.
class RecordComboModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RecordComboModel(QObject *parent = nullptr);

    // replaces every item
    void setItems(QVector<qint64> ids, QStringList names);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // what QComboBox::clear asks of its model
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    QVector<qint64> ids;
    QStringList names;
};
