#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QSqlQueryModel>

// The read-only model of a list window. Money columns can be shown with two
// decimals; the values themselves stay as the database delivers them.
class ListQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit ListQueryModel(QObject *parent);

    // runs a statement with its values bound in order and shows its rows
    void setStatement(const QString &sql, const QList<QVariant> &values = {});
    void setTwoDecimalColumns(const QList<int> &columns);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<int> twoDecimalColumns;
};
