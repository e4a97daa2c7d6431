/*
 * Checks a list model that reads a SELECT in blocks against a plain QSqlQueryModel holding every
 * row. Some tests compare headers and cells; others watch the statements through StatementTrace,
 * or the offsets passed to a range callback, to pin down when the model reads. setStatement()
 * takes the SQL and optionally bound values, a count statement and that callback, and a row not in
 * memory is read when one of its cells is asked for. The expected numbers rest on blocks of 256
 * rows with 16 read at first, or 2 when the caller supplies the count, so they change with those
 * sizes.
 */
#include "patterns/ListQueryModel.h"
#include "support/ScriptedInteraction.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QtTest>

#include <algorithm>

namespace {
// Has a closing semicolon and no LIMIT, so a model that cuts it into ranges or counts it cannot
// just append text. addGoods also stores is_delete 2, which neither CASE branch covers, so some
// states are NULL.
const QString goodsList = QStringLiteral(
    "SELECT g.id AS `编号`,g.goods_name AS `商品名称`,g.spec AS `规格型号`,"
    "IFNULL(c.category_name, '未分类') AS `类别`,g.purchase_price AS `采购进价`,"
    "g.stock_num AS `库存数量`,"
    "CASE g.is_delete WHEN 0 THEN '正常'WHEN 1 THEN '已删除' END AS `状态`,g.create_time AS `创建时间` "
    "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id;");

// goods with ids in steps of three, a spec missing now and then, categories
// known and unknown, stock numbers with many ties and one price that is text
void addGoods(int count)
{
    QSqlQuery q;
    // Item i gets id 3 * i, so a list in id order shows 3 * (row + 1) in row `row`: row 600 holds
    // 1803. Every seventh spec is NULL, and item 50 has a text price among numbers, so cell types
    // vary within a column.
    q.prepare(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO goods(id,goods_name,spec,unit,category_id,barcode,purchase_price,stock_num,"
        "is_delete) SELECT i * 3, '商品' || i, CASE WHEN i % 7 = 0 THEN NULL ELSE '规格' || i END, "
        "'个', i % 5, 'BC' || i, CASE WHEN i = 50 THEN 'abc' ELSE i * 0.25 END, i % 10, i % 3 FROM n"));
    // Bound to the limit of the recursion. Its first SELECT has no condition, so a count below 1
    // would still insert one item.
    q.addBindValue(count);
    QVERIFY2(q.exec(), qPrintable(q.lastQuery()));
}

// a cell as a test can compare it: its type, whether it is NULL, its text
QString describe(const QVariant &value)
{
    // An id of 3 reads "qlonglong:3". The "(null)" mark keeps a NULL apart from an empty text,
    // which toString() would make equal. The strings go in through a single arg() call, so a
    // percent sequence inside a value is not taken for a placeholder.
    return QStringLiteral("%1%2:%3")
        .arg(QLatin1String(value.typeName()), value.isNull() ? QStringLiteral("(null)") : QString(),
             value.toString());
}

QStringList describeRow(const QAbstractItemModel &model, int row, int role)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << describe(model.index(row, column).data(role));
    return cells;
}

QStringList headers(const QAbstractItemModel &model)
{
    QStringList names;
    for (int column = 0; column < model.columnCount(); ++column)
        names << model.headerData(column, Qt::Horizontal).toString();
    return names;
}

// what a plain QSqlQueryModel shows for the statement, every row fetched
void fillPlain(QSqlQueryModel &plain, const QString &sql, const QList<QVariant> &values)
{
    // Values are added by position, also for a statement with a named placeholder, so their order
    // must follow the SQL.
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.exec();
    plain.setQuery(q);
    // QSqlQueryModel may load a long result in portions, and rowCount() covers just what has been
    // fetched. Without the loop the comparison could stop short.
    while (plain.canFetchMore())
        plain.fetchMore();
}

// every row forward or backward, or a few hundred rows far apart
QList<int> rowsInOrder(int count, const QString &order)
{
    QList<int> rows;
    // Steps of 7919 wrapped at the count land far apart: with 5000 rows the order begins 0, 2919,
    // 838. A count of 0 skips the loop, so there is no division by zero.
    if (order == QLatin1String("jumping")) {
        for (int i = 0; i < qMin(count, 500); ++i)
            rows << static_cast<int>((static_cast<qint64>(i) * 7919) % count);
        return rows;
    }
    for (int row = 0; row < count; ++row)
        rows << row;
    if (order == QLatin1String("backward"))
        std::reverse(rows.begin(), rows.end());
    return rows;
}

QString firstCell(const ListQueryModel &model, int row)
{
    // A cell without a value gives an empty string here, which the test of vanished rows compares
    // with.
    return model.index(row, 0).data().toString();
}
}

class TestListQueryModel final : public QObject
{
    Q_OBJECT

private slots:
    void showsWhatAPlainModelShows_data();
    void showsWhatAPlainModelShows();
    void countsOnlyALongResult();
    void rowsReadAgainAfterBeingDropped();
    void callerCountAndRange();
    void readsOnlyTheBlocksItLacks();
    void rowsGoneSinceTheCountStayEmpty();
    void failingStatementAndClear();
};

void TestListQueryModel::showsWhatAPlainModelShows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<QVariant>>("values");

    const QList<QVariant> none;
    QTest::newRow("join, IFNULL, CASE, trailing ';'") << goodsList << none;
    // The values contain %1, which QString::arg() would replace if it were run over SQL with the
    // values already filled in.
    QTest::newRow("bound values") << "SELECT g.id AS `编号`, g.goods_name AS `名称` FROM goods g "
                                     "WHERE g.goods_name LIKE ? OR g.barcode LIKE ?"
                                  << QList<QVariant>{"%1%", "%1%"};
    QTest::newRow("named value") << "SELECT id, stock_num FROM goods WHERE id > :from"
                                 << QList<QVariant>{300};
    // stock_num takes ten values, so 5000 items give 500 equal rows for each. Blocks read by
    // separate statements must still order those ties as one full read does.
    QTest::newRow("ORDER BY with ties") << "SELECT id, stock_num AS `库存` FROM goods "
                                           "ORDER BY stock_num DESC"
                                        << none;
    // The statement's own limit decides the length, 900 rows. Any cut made by the model has to
    // apply to that result and not replace it.
    QTest::newRow("LIMIT of its own") << "SELECT id FROM goods ORDER BY stock_num LIMIT 900 OFFSET 5"
                                      << none;
    QTest::newRow("GROUP BY") << "SELECT category_id, COUNT(*) AS `数量`, SUM(purchase_price) AS `合计` "
                                 "FROM goods GROUP BY category_id"
                              << none;
    // Both id and name occur twice, and the headers must still read as in the plain model, even if
    // the statement is wrapped as a subquery.
    QTest::newRow("a name twice") << "SELECT g.id, c.id, g.goods_name AS name, c.category_name AS name "
                                     "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id"
                                  << none;
    // Text appended on the same line would become part of the comment and be lost.
    QTest::newRow("trailing comment") << "SELECT id, spec FROM goods -- every goods item" << none;
    QTest::newRow("blanks after ';'") << "SELECT id FROM goods ;  \n" << none;
    QTest::newRow("UNION ALL") << "SELECT id, 'g' FROM goods UNION ALL SELECT id, 'c' FROM goods_category"
                               << none;
    QTest::newRow("WITH") << "WITH cheap AS (SELECT id, purchase_price FROM goods WHERE stock_num < 6) "
                             "SELECT * FROM cheap"
                          << none;
    // With no rows the cell loop does not run, so this case checks that an empty result still has
    // its columns and headers.
    QTest::newRow("no rows") << "SELECT id AS '编号', goods_name AS '名称' FROM goods WHERE id < 0" << none;
}

// Headers, length, values and types, row for row, read in any order.
void TestListQueryModel::showsWhatAPlainModelShows()
{
    QFETCH(QString, sql);
    QFETCH(QList<QVariant>, values);

    TestDatabase database;
    // More than the 4096 rows read at first, so the longer results also need blocks fetched later.
    addGoods(5000);
    QSqlQueryModel plain;
    fillPlain(plain, sql, values);
    for (const char *order : {"forward", "backward", "jumping"}) {
        // A new model for each order, so no blocks left from the previous pass can hide a wrong
        // read.
        ListQueryModel model(nullptr);
        model.setStatement(sql, values);
        QCOMPARE(model.rowCount(), plain.rowCount());
        QCOMPARE(model.columnCount(), plain.columnCount());
        QCOMPARE(headers(model), headers(plain));
        for (int row : rowsInOrder(plain.rowCount(), QLatin1String(order))) {
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
                const QStringList shown = describeRow(model, row, role);
                const QStringList expected = describeRow(plain, row, role);
                QVERIFY2(shown == expected, qPrintable(QStringLiteral("%1, row %2: %3 against %4")
                                                           .arg(order)
                                                           .arg(row)
                                                           .arg(shown.join('|'), expected.join('|'))));
            }
        }
    }
}

// A result that ends within the rows the model keeps is read by its statement
// alone; a longer one is counted once.
void TestListQueryModel::countsOnlyALongResult()
{
    TestDatabase database;
    addGoods(4200);
    ListQueryModel model(nullptr);
    StatementTrace trace;
    // The ids are multiples of 3, so this condition leaves exactly 4096 rows, the 16 blocks the
    // model reads at first.
    model.setStatement(QStringLiteral("SELECT id FROM goods WHERE id <= ?"), {4096 * 3});
    QCOMPARE(trace.take().size(), 1);
    QCOMPARE(model.rowCount(), 4096);
    QCOMPARE(firstCell(model, 4095), QStringLiteral("12288"));
    // Reading the last row sends nothing, so the whole result was already in memory.
    QVERIFY(trace.take().isEmpty());

    // One row more than fits, which is enough to make the model ask for a count.
    model.setStatement(QStringLiteral("SELECT id FROM goods WHERE id <= ?"), {4097 * 3});
    const QStringList statements = trace.take();
    QCOMPARE(statements.size(), 2);
    QVERIFY2(statements.last().startsWith(QStringLiteral("SELECT COUNT(*) FROM")),
             qPrintable(statements.last()));
    // The trace shows bound values filled in. Finding 12291, which is 4097 * 3, proves that the
    // count ran with the same value as the list.
    QVERIFY2(statements.last().contains(QStringLiteral("12291")), qPrintable(statements.last()));
    QCOMPARE(model.rowCount(), 4097);
    QCOMPARE(firstCell(model, 4096), QStringLiteral("12291"));
}

// A long list is read a few blocks at a time and only the latest are kept:
// a row dropped from memory reads back the same.
void TestListQueryModel::rowsReadAgainAfterBeingDropped()
{
    TestDatabase database;
    addGoods(10000);
    ListQueryModel model(nullptr);
    model.setStatement(goodsList);
    QCOMPARE(model.rowCount(), 10000);

    // Created after setStatement(), so the first read and the count are not among the statements
    // expected below.
    StatementTrace trace;
    QList<QStringList> seen;
    for (int row = 0; row < model.rowCount(); ++row)
        seen << describeRow(model, row, Qt::DisplayRole);
    QCOMPARE(seen.first().first(), QStringLiteral("qlonglong:3"));
    QCOMPARE(seen.last().first(), QStringLiteral("qlonglong:30000"));
    // 40 blocks of 256 rows: the first 16 read on setting, then two a statement
    QCOMPARE(trace.take().size(), 12);

    // The end of the list was read last and is still held, so it costs no statement.
    QCOMPARE(describeRow(model, 9999, Qt::DisplayRole), seen.at(9999));
    QVERIFY(trace.take().isEmpty());
    QCOMPARE(describeRow(model, 0, Qt::DisplayRole), seen.at(0));
    QCOMPARE(describeRow(model, 300, Qt::DisplayRole), seen.at(300));
    // Rows 0 and 300 lie in blocks 0 and 1, which come back together, so one statement serves
    // both.
    QCOMPARE(trace.take().size(), 1);
    for (int row : rowsInOrder(10000, QStringLiteral("jumping")))
        QCOMPARE(describeRow(model, row, Qt::DisplayRole), seen.at(row));
}

void TestListQueryModel::callerCountAndRange()
{
    TestDatabase database;
    addGoods(5000);
    const QString whole = QStringLiteral("SELECT id, goods_name FROM goods");
    QList<int> asked;
    // The model calls this with the first row and the number of rows it wants and runs the SQL it
    // returns. Recording the arguments shows which blocks were requested.
    const ListQueryModel::RangeStatement range = [&](int offset, int rows) {
        asked << offset << rows;
        return QStringLiteral("SELECT id, goods_name FROM goods WHERE id IN "
                              "(SELECT id FROM goods ORDER BY id LIMIT %1,%2) ORDER BY id")
            .arg(offset)
            .arg(rows);
    };
    ListQueryModel model(nullptr);
    StatementTrace trace;
    model.setStatement(whole, {}, QStringLiteral("select count(*) from goods"), range);
    // with a count of its own the model reads only the first two blocks
    QCOMPARE(trace.take(), (QStringList{whole, "select count(*) from goods"}));
    QCOMPARE(model.rowCount(), 5000);
    QCOMPARE(firstCell(model, 600), QStringLiteral("1803"));
    // Row 600 lies in the block starting at 512, the first one not yet read, and two blocks are
    // requested at once.
    QCOMPARE(asked, (QList<int>{512, 512}));
    QCOMPARE(firstCell(model, 4999), QStringLiteral("15000"));
    // Row 4999 lies in the block starting at 19 * 256 = 4864, and the request stops at the end of
    // the list: 5000 - 4864 = 136 rows.
    QCOMPARE(asked, (QList<int>{512, 512, 4864, 136}));
    QCOMPARE(trace.take().size(), 2);

    // an empty range statement leaves the cut to the model
    model.setStatement(whole, {}, QString(), [](int, int) { return QString(); });
    QCOMPARE(firstCell(model, 4500), QStringLiteral("13503"));
    const QStringList statements = trace.take();
    // These are the first read, the count the model makes itself because the count text is empty,
    // and the range. Row 4500 lies in block 17, which starts at 4352.
    QCOMPARE(statements.size(), 3);
    QVERIFY2(statements.last().endsWith(QStringLiteral("LIMIT 512 OFFSET 4352")),
             qPrintable(statements.last()));
}

// Scrolling up from the end reads the block above, not again the one held.
void TestListQueryModel::readsOnlyTheBlocksItLacks()
{
    TestDatabase database;
    addGoods(5000);
    QList<int> asked;
    // Returning an empty string makes the model build the range itself while the requests are
    // still recorded.
    const ListQueryModel::RangeStatement range = [&](int offset, int rows) {
        asked << offset << rows;
        return QString();
    };
    ListQueryModel model(nullptr);
    model.setStatement(QStringLiteral("SELECT id FROM goods"), {},
                       QStringLiteral("select count(*) from goods"), range);
    QCOMPARE(firstCell(model, 4999), QStringLiteral("15000"));
    QCOMPARE(firstCell(model, 4700), QStringLiteral("14103"));
    QCOMPARE(firstCell(model, 4400), QStringLiteral("13203"));
    // Row 4700 needs block 18, but block 19 is held already, so 256 rows are requested instead of
    // 512. Row 4400 then needs block 17 in the same way.
    QCOMPARE(asked, (QList<int>{4864, 136, 4608, 256, 4352, 256}));
}

// Rows deleted after the count leave the end of the list empty; painting it
// again reads nothing more.
void TestListQueryModel::rowsGoneSinceTheCountStayEmpty()
{
    TestDatabase database;
    addGoods(5000);
    ListQueryModel model(nullptr);
    model.setStatement(QStringLiteral("SELECT id FROM goods;"), {},
                       QStringLiteral("select count(*) from goods"));
    QCOMPARE(model.rowCount(), 5000);
    // Removes the items behind rows 4000 to 4999. The model is not told and keeps its length of
    // 5000.
    QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM goods WHERE id > 3 * 4000")));

    StatementTrace trace;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows 3999 and 4000 share a block, one on each side of the gap: the first still shows
        // 12000, the second is empty. Later passes must not mistake an empty row for one not yet
        // read.
        for (int row : {4999, 4300, 3999, 4000})
            QCOMPARE(firstCell(model, row), row < 4000 ? QString::number(3 * (row + 1)) : QString());
    }
    // the first pass reads blocks 19, 16 with 17, and 15; the others nothing
    QCOMPARE(trace.take().size(), 3);
    // A vanished row gives an invalid QVariant, not a NULL of the column's type.
    QVERIFY(!model.index(4999, 0).data().isValid());
}

void TestListQueryModel::failingStatementAndClear()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    addGoods(3);
    ListQueryModel model(nullptr);
    // A failing statement leaves a model without rows or columns, and a cell asked for out of
    // range yields an invalid value.
    model.setStatement(QStringLiteral("SELECT nothing FROM nowhere"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.index(0, 0).data().isValid());

    // The same model goes on to a valid statement, so the failure leaves nothing behind that
    // blocks it.
    model.setStatement(QStringLiteral("SELECT id, goods_name FROM goods"));
    QCOMPARE(model.rowCount(), 3);
    // Set up after the last setStatement(), so the one reset counted belongs to clear().
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    // Covers the failed statement as well: the model reports it without opening a message box.
    QVERIFY(interaction.boxes.isEmpty());
}

QTEST_MAIN(TestListQueryModel)
#include "tst_listquerymodel.moc"
