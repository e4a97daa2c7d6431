#include "patterns/ListQueryModel.h"

#include "db/DbHelper.h"
#include "patterns/Money.h"

#include <QSqlQuery>

#include <limits>

namespace {
// a view paints downward, so a read takes the block asked for and the next
const int blockRows = 256;
const int blocksPerRead = 2;
// a few thousand rows: a screenful in either direction and the last jumps
const int keptBlocks = 16;

// The rows further down are cut from the statement itself, which keeps its
// own plan and so its own order; the line breaks keep a trailing comment out
// of the cut.
const char *const cutSql = "SELECT * FROM (\n%1\n) LIMIT ? OFFSET ?";
const char *const countSql = "SELECT COUNT(*) FROM (\n%1\n)";

QVector<QVector<QVariant>> readRows(QSqlQuery &query, int columns, int limit)
{
    QVector<QVector<QVariant>> read;
    while (read.size() < limit && query.next()) {
        QVector<QVariant> row(columns);
        for (int column = 0; column < columns; ++column)
            row[column] = query.value(column);
        read << row;
    }
    return read;
}

QString withoutTrailingSemicolons(const QString &sql)
{
    QString body = sql.trimmed();
    while (body.endsWith(QLatin1Char(';'))) {
        body.chop(1);
        body = body.trimmed();
    }
    return body;
}
}

ListQueryModel::ListQueryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ListQueryModel::setStatement(const QString &sql, const QList<QVariant> &values)
{
    setStatement(sql, values, QString());
}

void ListQueryModel::setStatement(const QString &sql, const QList<QVariant> &values,
                                  const QString &countSql, const RangeStatement &range)
{
    beginResetModel();
    statement = sql;
    this->values = values;
    countStatement = countSql;
    this->range = range;
    blocks.clear();
    readFirstBlocks();
    endResetModel();
}

void ListQueryModel::clear()
{
    beginResetModel();
    statement.clear();
    values.clear();
    countStatement.clear();
    range = nullptr;
    columns = QSqlRecord();
    rows = 0;
    blocks.clear();
    endResetModel();
}

void ListQueryModel::setTwoDecimalColumns(const QList<int> &columns)
{
    twoDecimalColumns = columns;
}

// The first rows come from the statement exactly as given, with its own column
// names; a result that ends within them needs no count. Without a count of the
// caller's, the statement goes on for as many rows as the model keeps: a
// filtered or grouped result of a few thousand rows then runs only once.
void ListQueryModel::readFirstBlocks()
{
    QSqlQuery first = DbHelper::instance()->forwardQuery(statement, values);
    columns = first.record();
    const int firstRows = (countStatement.isEmpty() ? keptBlocks : blocksPerRead) * blockRows;
    const QVector<Row> read = readRows(first, columns.count(), firstRows);
    const bool more = read.size() == firstRows && first.next();
    first.finish();
    rows = read.size();
    if (more)
        rows = qMax(countRows(), rows);
    for (int block = 0; block * blockRows < read.size(); ++block)
        keep(block, read.mid(block * blockRows, blockRows));
}

int ListQueryModel::countRows() const
{
    const QString sql = countStatement.isEmpty()
                            ? QString::fromUtf8(countSql).arg(withoutTrailingSemicolons(statement))
                            : countStatement;
    QSqlQuery count = DbHelper::instance()->forwardQuery(sql, values);
    if (!count.next())
        return 0;
    return static_cast<int>(qMin<qlonglong>(count.value(0).toLongLong(),
                                            std::numeric_limits<int>::max()));
}

int ListQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int ListQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns.count();
}

QVariant ListQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const Row *cells = row(index.row());
    if (!cells || index.column() >= cells->size())
        return QVariant();
    const QVariant &value = cells->at(index.column());
    return role == Qt::DisplayRole ? shown(value, index.column()) : value;
}

QVariant ListQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < columns.count())
        return columns.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

const ListQueryModel::Row *ListQueryModel::row(int number) const
{
    if (number < 0 || number >= rows)
        return nullptr;
    const int block = number / blockRows;
    auto found = blocks.find(block);
    if (found == blocks.end()) {
        readBlocks(block);
        found = blocks.find(block);
        if (found == blocks.end())
            return nullptr;
    }
    found->lastUse = ++useClock;
    const int inBlock = number % blockRows;
    // a table that shrank since the count leaves its last rows empty
    return inBlock < found->rows.size() ? &found->rows.at(inBlock) : nullptr;
}

// Reads the block asked for and the next unless it is held already. Every
// block read is kept, also one that came back short or empty because the
// list shrank since it was counted: its missing rows then stay empty instead
// of running the statement again for every cell the view paints.
void ListQueryModel::readBlocks(int first) const
{
    const int offset = first * blockRows;
    int count = 1;
    while (count < blocksPerRead && (first + count) * blockRows < rows
           && !blocks.contains(first + count))
        ++count;
    const int wanted = qMin(count * blockRows, rows - offset);
    QString sql = range ? range(offset, wanted) : QString();
    QList<QVariant> bound = values;
    if (sql.isEmpty()) {
        sql = QString::fromUtf8(cutSql).arg(withoutTrailingSemicolons(statement));
        bound << wanted << offset;
    }
    QSqlQuery cut = DbHelper::instance()->forwardQuery(sql, bound);
    const QVector<Row> read = readRows(cut, columns.count(), wanted);
    for (int block = 0; block < count; ++block)
        keep(first + block, read.mid(block * blockRows, blockRows));
}

void ListQueryModel::keep(int block, QVector<Row> rows) const
{
    blocks.insert(block, Block{std::move(rows), ++useClock});
    while (blocks.size() > keptBlocks) {
        auto oldest = blocks.begin();
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        blocks.erase(oldest);
    }
}

QVariant ListQueryModel::shown(const QVariant &value, int column) const
{
    if (!twoDecimalColumns.contains(column))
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
