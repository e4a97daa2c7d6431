#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// The read-only model of a list or query view. It shows the rows of one
// statement in the statement's own order and knows their number from the
// start, so the view can scroll to any row at once; it reads the rows the view
// asks for in blocks and keeps only a few thousand of them, so a list of
// millions of rows takes no more memory than a short one. Money columns can be
// shown with two decimals; the values themselves stay as the database
// delivers them.
class ListQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A statement for the rows of the whole result from an offset on, in the
    // result's order, given the offset and the number of rows; an empty text
    // lets the model cut the result itself.
    using RangeStatement = std::function<QString(int offset, int rows)>;

    explicit ListQueryModel(QObject *parent);

    // runs a statement with its values bound in order and shows its rows
    void setStatement(const QString &sql, const QList<QVariant> &values = {});
    // the same, where the caller has a cheaper count of the result's rows or a
    // cheaper way to its rows further down; both take the same values
    void setStatement(const QString &sql, const QList<QVariant> &values, const QString &countSql,
                      const RangeStatement &range = nullptr);
    // no statement, no rows, no columns
    void clear();
    void setTwoDecimalColumns(const QList<int> &columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Row = QVector<QVariant>;
    struct Block
    {
        QVector<Row> rows;
        quint64 lastUse = 0;
    };

    void readFirstBlocks();
    int countRows() const;
    const Row *row(int number) const;
    void readBlocks(int first) const;
    void keep(int block, QVector<Row> rows) const;
    QVariant shown(const QVariant &value, int column) const;

    QString statement;
    QList<QVariant> values;
    QString countStatement;
    RangeStatement range;
    QSqlRecord columns;
    int rows = 0;
    QList<int> twoDecimalColumns;

    // filled as the view asks: data() is const
    mutable QHash<int, Block> blocks;
    mutable quint64 useClock = 0;
};
