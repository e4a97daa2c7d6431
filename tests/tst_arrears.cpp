/*
 * Drives the arrears report through its named widgets over a real temporary database and checks
 * its list, pager, label texts and three money sums. Customers and orders are inserted by SQL
 * before a KhqkReport is built, since the window already shows its first page and sums once
 * constructed; an ArrearsView then reads and clicks the widgets. The last test also records the
 * SQL a search runs, compares its results with a plain walk over the orders, and reads the query
 * plan to see how the orders were found.
 */
#include "app/MainWindow.h"
#include "reports/KhqkReport.h"
#include "support/ScriptedInteraction.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
const QString pagedText = QStringLiteral("当前状态：分页显示   每页 20 条数据    第 %1 页 / 共 %2 页");
const QString allText = QStringLiteral("当前状态：全部显示  共有： %1 条记录");
const QString sumsText = QStringLiteral("总销售额：%1 元, 已付金额： %2 元 ， 未付金额：%3 元");

// A failed QVERIFY2 leaves only this helper: the test is marked as failed, but the caller runs on.
void run(const QString &sql)
{
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// The owed amount is stored as total minus paid whatever the status says, so a settled order can
// still carry a remainder. The order number counts the rows already there, XSD-1 for the first,
// and stays unique as long as a test deletes no order.
void addOrder(int customer, const QString &status, double total, double paid)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,"
                             "yfje_money,fwqk_money,pay_status) "
                             "VALUES('XSD-' || (SELECT COUNT(*) + 1 FROM sale_order),?,1,?,?,?,?)"));
    q.addBindValue(customer);
    q.addBindValue(total);
    q.addBindValue(paid);
    q.addBindValue(total - paid);
    q.addBindValue(status);
    QVERIFY(q.exec());
}

// Four customers whose names hold a quote, a percent sign and an underscore,
// and an order whose customer row is gone.
void addOrders()
{
    // The doubled quote is how SQL writes a single one, so the stored name is O'Neil贸易. The ids
    // are fixed because addOrder refers to customers by number.
    run("INSERT INTO customer(id,customer_name,contact_person,phone) VALUES"
        "(1,'张三商行','李四','13800001111'),(2,'O''Neil贸易','','13900002222'),"
        "(3,'百分%商店','王五','020-8877'),(4,'a_b公司','','')");
    addOrder(1, QStringLiteral("部分收款"), 100, 30);
    addOrder(2, QStringLiteral("未收款"), 50.5, 0);
    // settled below its total: the difference is owed by nobody
    addOrder(3, QStringLiteral("已结清"), 80, 60);
    // No customer 99 exists, so the sums leave this order out: totals 100 + 50.5 + 80 + 12.25 =
    // 242.75, received 30 + 60 + 12.25 = 102.25, owed 70 + 50.5 = 120.50.
    addOrder(99, QStringLiteral("未收款"), 1000, 0);
    addOrder(4, QStringLiteral("已结清"), 12.25, 12.25);
}

// the list and the three sums as a walk over every order, testing its customer
const char *const walkedList =
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id "
    "WHERE %1(c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?)";
// In the order of the label: total, received, owed. The inner join drops orders whose customer is
// gone; the list's left join keeps them until LIKE on a NULL name fails to be true. The status
// decides which orders count, so the 20 left on a settled order of 80 with 60 paid is not owed.
const char *const walkedSums[] = {
    "SELECT SUM(total_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?",
    "SELECT SUM(so.yfje_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE so.pay_status IN ('已结清','部分收款') AND "
    "(c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?)",
    "SELECT SUM(total_money-yfje_money) FROM sale_order so INNER JOIN customer c "
    "ON so.customer_id=c.id WHERE so.pay_status IN ('部分收款','未收款') AND "
    "(c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?)",
};
// Indexed by the position in the status box and filled in for %1 of walkedList, hence the trailing
// AND before the bracket. A partly paid order belongs to both received and owed money. Position 0
// runs no list statement, so its entry only keeps the others in place.
const QStringList payConditions{"", "so.pay_status IN ('已结清','部分收款') AND ",
                                "so.pay_status IN ('未收款','部分收款') AND ",
                                "so.pay_status='部分收款' AND ", ""};

// Column 3 of EXPLAIN QUERY PLAN holds the readable step, which names the index if one is used.
// The statement must have its values written in, as nothing is bound here.
QString planOf(const QString &sql)
{
    QStringList steps;
    for (const QVariantList &step : TestDatabase::rows("EXPLAIN QUERY PLAN " + sql))
        steps << step.value(3).toString();
    return steps.join('|');
}

// Gives the first match; an empty string means that no such statement ran, which the caller checks
// for.
QString traced(const QStringList &statements, const QString &start)
{
    for (const QString &statement : statements) {
        if (statement.startsWith(start))
            return statement;
    }
    return QString();
}

// Orders of one customer between those of others, two customers of the same
// name, one without orders, an order whose customer is gone, wildcards in the
// names and amounts that add up differently in another order; twenty casual
// customers without orders, whose name and telephone prefix most customers
// share, in four groups of five by contact person, the first of which the
// customer without orders joins.
void addMixedOrders()
{
    run("INSERT INTO customer(id,customer_name,contact_person,phone) VALUES"
        "(1,'张三','李四','13800001111'),(2,'百分%商店','','020-8877'),(3,'张三','','139'),"
        "(4,'a_b公司','王五',NULL),(5,'无单客户','组1','')");
    // Integer division forms the groups: i = 5 gives (5 - 1) / 5 + 1 = 1 and i = 6 gives 2. With
    // the five customers above there are 25, so one in five means 5 of them.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO customer(customer_name,contact_person,phone) "
        "SELECT '散客' || i, '组' || ((i - 1) / 5 + 1), '1380000' || i FROM n");
    // The arrays are read side by side: customer 1 gets 0.7, 0.2 and 0.6 at indexes 1, 4 and 7,
    // with orders of others between them. A third is paid even on orders marked unpaid, so a
    // received sum that ignored the status would come out too high.
    const int customers[] = {3, 1, 2, 99, 1, 3, 4, 1, 2, 3};
    const char *const statuses[] = {"部分收款", "未收款", "已结清"};
    const double totals[] = {0.3, 0.7, 1.005, 2.675, 0.2, 0.1, 8.15, 0.6, 0.35, 0.45};
    for (int i = 0; i < 10; ++i)
        addOrder(customers[i], QString::fromUtf8(statuses[i % 3]), totals[i], totals[i] / 3);
}

// Looks the widgets up by object name on each call, so the names here must match those in the
// window; findChild gives null for an unknown one. Only a reference is kept, so the window must
// outlive the view.
struct ArrearsView
{
    explicit ArrearsView(KhqkReport &window)
        : window(window)
    {
    }
    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }
    QSpinBox *spin() const { return window.findChild<QSpinBox *>("page_SpinBox"); }
    QString label() const { return window.findChild<QLabel *>("page_label")->text(); }
    QString sums() const { return window.findChild<QLabel *>("tj_label")->text(); }
    QComboBox *filter() const { return window.findChild<QComboBox *>("jzzt_comboBox"); }
    QTableView *table() const { return window.findChild<QTableView *>("tableView"); }
    int rows() const { return table()->model()->rowCount(); }
    // Cells are read as display text, so a comparison covers the money format, such as 100.00, as
    // well as the value.
    QStringList row(int row) const
    {
        QStringList cells;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            cells << table()->model()->index(row, column).data().toString();
        return cells;
    }
    QStringList column(int column) const
    {
        QStringList values;
        for (int r = 0; r < rows(); ++r)
            values << table()->model()->index(r, column).data().toString();
        return values;
    }
    // The filter is given by its position in the box, 0 being the prompt. The click runs the
    // search before it returns, so list and sums can be read straight afterwards.
    void search(int filterIndex, const QString &text) const
    {
        filter()->setCurrentIndex(filterIndex);
        window.findChild<QLineEdit *>("find_lineEdit")->setText(text);
        window.findChild<QPushButton *>("find_Btn")->click();
    }
    KhqkReport &window;
};
}

// Qt Test runs the private slots in the order declared, and a slot with a namesake ending in _data
// once per row of it. Each test sets up its own TestDatabase, so none relies on what another left
// behind.
class TestArrears final : public QObject
{
    Q_OBJECT

private slots:
    void firstPageAndSums();
    void noOrders();
    void search_data();
    void search();
    void pagingAndShowAllLeaveTheSums();
    void moneyFormat_data();
    void moneyFormat();
    void fitsItsTab();
    void searchMatchesTheWalkOverEveryOrder_data();
    void searchMatchesTheWalkOverEveryOrder();
};

void TestArrears::firstPageAndSums()
{
    TestDatabase database;
    addOrders();
    KhqkReport window(nullptr);
    ArrearsView report(window);
    // Five orders fit on one page of 20. The one without a customer is among them: the list keeps
    // it although the sums do not.
    QCOMPARE(report.rows(), 5);
    QCOMPARE(report.row(0), (QStringList{"张三商行", "李四", "13800001111", "部分收款", "100.00",
                                         "30.00", "70.00"}));
    // a customer row that is gone leaves the order listed with empty cells
    QCOMPARE(report.row(3), (QStringList{"", "", "", "未收款", "1000.00", "0.00", "1000.00"}));
    QCOMPARE(report.table()->model()->headerData(6, Qt::Horizontal).toString(),
             QStringLiteral("剩余未付金额"));
    QCOMPARE(report.label(), pagedText.arg(1).arg(1));
    // over the orders whose customer exists
    QCOMPARE(report.sums(), sumsText.arg("242.75", "102.25", "120.50"));
    QStringList words;
    QList<int> data;
    for (int i = 0; i < report.filter()->count(); ++i) {
        words << report.filter()->itemText(i);
        data << report.filter()->itemData(i).toInt();
    }
    QCOMPARE(words, (QStringList{"请选择---", "已结清", "未收款", "部分收款", "全部"}));
    // Position and item data agree except for the prompt, which holds -1; the other tests choose
    // by position.
    QCOMPARE(data, (QList<int>{-1, 1, 2, 3, 4}));
    QCOMPARE(report.filter()->currentIndex(), 0);
}

// With nothing to list the pager still shows page 1 of 1, not page 1 of 0. SUM over no rows is
// NULL in SQL and has to appear as 0.00.
void TestArrears::noOrders()
{
    TestDatabase database;
    KhqkReport window(nullptr);
    ArrearsView report(window);
    QCOMPARE(report.rows(), 0);
    QCOMPARE(report.spin()->minimum(), 1);
    QCOMPARE(report.spin()->maximum(), 1);
    QCOMPARE(report.label(), pagedText.arg(1).arg(1));
    QCOMPARE(report.sums(), sumsText.arg("0.00", "0.00", "0.00"));
}

void TestArrears::search_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("customers");
    QTest::addColumn<QStringList>("sums");

    // The three strings are total, received and owed. The search text changes them, the chosen
    // status does not.
    const QStringList all{"242.75", "102.25", "120.50"};
    const QStringList zhang{"100.00", "30.00", "70.00"};
    const QStringList none{"0.00", "0.00", "0.00"};
    // Received money covers settled and partly paid orders, so the partly paid order of 张三商行
    // appears here and again under 未收款.
    QTest::newRow("已结清: money received") << 1 << "" << QStringList{"张三商行", "百分%商店", "a_b公司"} << all;
    QTest::newRow("未收款: money owed") << 2 << "" << QStringList{"张三商行", "O'Neil贸易"} << all;
    QTest::newRow("部分收款") << 3 << "" << QStringList{"张三商行"} << all;
    QTest::newRow("全部: every order of a customer")
        << 4 << "" << QStringList{"张三商行", "O'Neil贸易", "百分%商店", "a_b公司"} << all;
    // Position 0 keeps the first page as loaded, blank customer included, while the sums shrink to
    // the one order of 张三商行.
    QTest::newRow("no choice leaves the list, the sums follow the text")
        << 0 << "张三" << QStringList{"张三商行", "O'Neil贸易", "百分%商店", "", "a_b公司"} << zhang;
    QTest::newRow("contact person") << 4 << "李四" << QStringList{"张三商行"} << zhang;
    QTest::newRow("part of a phone") << 4 << "8877" << QStringList{"百分%商店"}
                                     << QStringList{"80.00", "60.00", "0.00"};
    QTest::newRow("a quote is a plain character")
        << 4 << "'" << QStringList{"O'Neil贸易"} << QStringList{"50.50", "0.00", "50.50"};
    QTest::newRow("percent is a wildcard")
        << 4 << "%" << QStringList{"张三商行", "O'Neil贸易", "百分%商店", "a_b公司"} << all;
    // The underscore needs one character, and each customer here has a name, so all four match.
    // The order without a customer still drops out, as its name is NULL.
    QTest::newRow("underscore is a wildcard")
        << 4 << "_" << QStringList{"张三商行", "O'Neil贸易", "百分%商店", "a_b公司"} << all;
    QTest::newRow("no such customer") << 4 << "无此客户" << QStringList() << none;
    // The leading space becomes part of the pattern, and no customer has a space before 张三.
    QTest::newRow("not trimmed") << 4 << " 张三" << QStringList() << none;
    // The one match is settled, so the list of unpaid orders stays empty, yet its 80 and 60 are in
    // the sums.
    QTest::newRow("the sums ignore the filter")
        << 2 << "百分" << QStringList() << QStringList{"80.00", "60.00", "0.00"};
}

void TestArrears::search()
{
    QFETCH(int, filter);
    QFETCH(QString, text);
    QFETCH(QStringList, customers);
    QFETCH(QStringList, sums);

    TestDatabase database;
    ScriptedInteraction interaction;
    addOrders();
    KhqkReport window(nullptr);
    ArrearsView report(window);
    report.search(filter, text);
    QCOMPARE(report.column(0), customers);
    QCOMPARE(report.sums(), sumsText.arg(sums.at(0), sums.at(1), sums.at(2)));
    // a search shows every match and leaves the pager alone
    QCOMPARE(report.label(), pagedText.arg(1).arg(1));
    QVERIFY(!report.action("showAll_action")->isChecked());
    // Even a search without a match brings up no message box.
    QVERIFY(interaction.boxes.isEmpty());
}

void TestArrears::pagingAndShowAllLeaveTheSums()
{
    TestDatabase database;
    run("INSERT INTO customer(id,customer_name) VALUES(1,'张三商行')");
    // The amounts add up to 45 * 46 / 2 = 1035, all of it owed. An amount equal to the order's
    // number shows which rows a page holds: 45 orders make pages of 20, 20 and 5.
    for (int i = 1; i <= 45; ++i)
        addOrder(1, QStringLiteral("未收款"), i, 0);
    KhqkReport window(nullptr);
    ArrearsView report(window);
    const QString sums = sumsText.arg("1035.00", "0.00", "1035.00");
    QCOMPARE(report.sums(), sums);
    QCOMPARE(report.spin()->maximum(), 3);

    report.action("end_action")->trigger();
    QCOMPARE(report.column(4), (QStringList{"41.00", "42.00", "43.00", "44.00", "45.00"}));
    QCOMPARE(report.label(), pagedText.arg(3).arg(3));

    // a search narrows the sums; paging and show-all keep them
    report.search(0, QStringLiteral("无此客户"));
    const QString noSums = sumsText.arg("0.00", "0.00", "0.00");
    QCOMPARE(report.sums(), noSums);
    // The search left the pager on page 3, so one step back is page 2, which starts with order 21.
    report.action("up_action")->trigger();
    QCOMPARE(report.column(4).first(), QStringLiteral("21.00"));
    QCOMPARE(report.label(), pagedText.arg(2).arg(3));

    QAction *showAll = report.action("showAll_action");
    showAll->trigger();
    // The text names the state now in force, not the one the next click brings.
    QCOMPARE(showAll->text(), QStringLiteral("显示所有"));
    QCOMPARE(report.label(), allText.arg(45));
    QCOMPARE(report.rows(), 45);
    showAll->trigger();
    QCOMPARE(showAll->text(), QStringLiteral("分页显示"));
    // Leaving show-all returns to page 2, where the pager stood, and the zero sums of the last
    // search are still shown.
    QCOMPARE(report.label(), pagedText.arg(2).arg(3));
    QCOMPARE(report.sums(), noSums);
}

void TestArrears::moneyFormat_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QString>("shown");

    // Qt's default number format keeps six significant digits and would turn this into
    // 2.34568e+06.
    QTest::newRow("millions in fixed notation") << QList<double>{2345678.5} << "2345678.50";
    QTest::newRow("fractions of a yuan kept") << QList<double>{1234.56} << "1234.56";
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17 instead of zero, which must still show as a
    // plain 0.00.
    QTest::newRow("a residue is nothing") << QList<double>{0.1, 0.2, -0.3} << "0.00";
}

void TestArrears::moneyFormat()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, shown);

    TestDatabase database;
    run("INSERT INTO customer(id,customer_name) VALUES(1,'张三商行')");
    // Nothing is paid, so total and owed show the same text.
    for (double total : totals)
        addOrder(1, QStringLiteral("未收款"), total, 0);
    KhqkReport window(nullptr);
    QCOMPARE(ArrearsView(window).sums(), sumsText.arg(shown, "0.00", shown));
}

// As a tab the report takes the main window's font; its search box holds the
// whole hint without widening the main window beyond its minimum.
void TestArrears::fitsItsTab()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // The caller owns the window. Declared after the database, it is destroyed first, while the
    // connection is still open.
    std::unique_ptr<MainWindow> main(TestSession::openAsAdmin());
    main->findChild<QPushButton *>("qktj_Btn")->click();
    KhqkReport *report = main->findChild<KhqkReport *>();
    QVERIFY(report);
    // the main window lays itself out again once the tab is in
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY2(main->minimumSizeHint().width() <= 1124,
             qPrintable(QString::number(main->minimumSizeHint().width())));
    const QLineEdit *find = report->findChild<QLineEdit *>("find_lineEdit");
    // Measured with the font the box has inside the tab, which may differ from that of a window on
    // its own.
    const int hint = find->fontMetrics().horizontalAdvance(find->placeholderText());
    QVERIFY2(find->minimumWidth() >= hint + 8,
             qPrintable(QStringLiteral("%1 for %2").arg(find->minimumWidth()).arg(hint)));
}

// lookedUp is the plan expected for the number of customers matched: 组2 matches five of 25 and is
// looked up, 组1 matches six because 无单客户 shares that contact person, and 138 matches 21.
void TestArrears::searchMatchesTheWalkOverEveryOrder_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lookedUp");

    // the orders of up to one customer in five (5 of 25) are looked up, those
    // of more found by the walk
    QTest::newRow("a name two customers share") << 4 << "张三" << true;
    QTest::newRow("the name, received money") << 1 << "张三" << true;
    QTest::newRow("the name, partly paid") << 3 << "张三" << true;
    QTest::newRow("a contact person, money owed") << 2 << "王五" << true;
    QTest::newRow("a telephone") << 4 << "13800001111" << true;
    QTest::newRow("a percent sign matches anything") << 4 << "百分%" << true;
    QTest::newRow("an underscore matches one character") << 4 << "a_b" << true;
    QTest::newRow("a customer without orders") << 4 << "无单" << true;
    // Zero customers are within the limit too, so the plan names the index although nothing is
    // found.
    QTest::newRow("nobody") << 4 << "赵六" << true;
    QTest::newRow("no pay status chosen: sums only") << 0 << "张三" << true;
    QTest::newRow("five customers") << 4 << "组2" << true;
    QTest::newRow("six customers") << 4 << "组1" << false;
    QTest::newRow("a telephone prefix most customers share") << 4 << "138" << false;
    QTest::newRow("a name most customers hold, money owed") << 2 << "散客" << false;
    QTest::newRow("an underscore alone") << 1 << "_" << false;
    QTest::newRow("broad, sums only") << 0 << "散客" << false;
    QTest::newRow("no text walks every order") << 4 << "" << false;
    QTest::newRow("nothing but a percent sign") << 2 << "%%" << false;
}

// The window's statements, run again with the values it bound, give the rows
// and the sums of reals of the walk over every order, to the last digit.
void TestArrears::searchMatchesTheWalkOverEveryOrder()
{
    QFETCH(int, filter);
    QFETCH(QString, text);
    QFETCH(bool, lookedUp);

    TestDatabase database;
    addMixedOrders();
    KhqkReport window(nullptr);
    ArrearsView report(window);
    // Started once the window is built, so the statements of its first page are not in the record.
    StatementTrace trace;
    report.search(filter, text);
    // Taken before the test's own queries, which run on the same connection and would be recorded
    // too.
    const QStringList statements = trace.take();

    const QString pattern = '%' + text + '%';
    const QList<QVariant> values{pattern, pattern, pattern};
    const QString list = traced(statements, "select c.customer_name");
    if (filter == 0) {
        QVERIFY(list.isEmpty());
    } else {
        const QList<QVariantList> expected =
            TestDatabase::rows(QString::fromUtf8(walkedList).arg(payConditions.at(filter)), values);
        // Lists compare in order, so the look-up has to yield its rows in the order of the walk,
        // not grouped by customer.
        QCOMPARE(TestDatabase::rows(list), expected);
        QCOMPARE(report.rows(), expected.size());
        QCOMPARE(planOf(list).contains("idx_sale_order_customer"), lookedUp);
        // the look-up names the customers found once, instead of testing them again
        QCOMPARE(list.contains("LIKE"), !lookedUp);
    }
    const QString sums = traced(statements, "SELECT SUM");
    // One statement gives all three sums in one row. If it is missing, value(0) yields an empty
    // row, which the size check catches.
    const QVariantList found = TestDatabase::rows(sums).value(0);
    QCOMPARE(found.size(), 3);
    for (int sum = 0; sum < 3; ++sum) {
        const QVariant walked = TestDatabase::rows(QString::fromUtf8(walkedSums[sum]), values).value(0).value(0);
        QCOMPARE(found.at(sum).isNull(), walked.isNull());
        // The comparison is exact: adding the same amounts in another order can change the last
        // digit. The message prints 17 digits, enough to tell any two doubles apart.
        QVERIFY2(found.at(sum).toDouble() == walked.toDouble(),
                 qPrintable(QString::number(found.at(sum).toDouble(), 'g', 17)));
    }
    QCOMPARE(planOf(sums).contains("idx_sale_order_customer"), lookedUp);
    QCOMPARE(sums.contains("LIKE"), !lookedUp);
}

// The Q_OBJECT class is defined in this source file and not in a header, so moc's output has to be
// included below it.
QTEST_MAIN(TestArrears)
#include "tst_arrears.moc"
