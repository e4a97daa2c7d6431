#pragma once

#include <QList>
#include <QSqlQueryModel>

// The read-only model of a list window. Money columns can be shown with two
// decimals; the values themselves stay as the database delivers them.
class ListQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit ListQueryModel(QObject *parent);

    void setTwoDecimalColumns(const QList<int> &columns);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<int> twoDecimalColumns;
};
