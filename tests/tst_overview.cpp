/*
 * Checks the sixteen figures a Ybp_Form shows, their money format, the statements behind them and
 * the printed preview. The tests of figures take one path: a TestDatabase is set up, rows are
 * inserted with plain SQL, the window is built, and its label texts are read back by object name.
 * The window works its figures out while it is constructed, so the rows have to be in place before
 * that. The database is declared ahead of the window, so it is destroyed after it. The index test
 * builds no window and puts the statements to SQLite directly.
 */
#include "reports/Ybp_Form.h"
#include "support/PdfFile.h"
#include "support/PrivateCups.h"
#include "support/ScriptedInteraction.h"
#include "support/SilentPrintButton.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// the sixteen figures, left box then right box
const QStringList labelNames{"gyssl_Label", "khsl_Label",  "ksplbsl_Label", "spsl_Label",
                             "lrcgd_Label", "cgth_Label",  "xsdsl_Label",   "xsthdsl_Label",
                             "spjj_Label",  "spsj_Label",  "zxse_Label",    "yjxsk_Label",
                             "khqk_Label",  "khthzje_Label", "mlr_Label",   "jlr_Label"};

// Runs on the default connection, so a test creates its TestDatabase first. A failed QVERIFY2
// returns from this helper only: the test is marked as failed, but its remaining lines still run.
void run(const QString &sql)
{
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// The name has to be the object name of an existing label, because the pointer found is used
// directly.
QString labelText(const QWidget &window, const QString &name)
{
    return window.findChild<QLabel *>(name)->text();
}

// The texts come back in the order of labelNames, so the expected lists in the tests have to keep
// that order too.
QStringList figures(const QWidget &window)
{
    QStringList texts;
    for (const QString &name : labelNames)
        texts << labelText(window, name);
    return texts;
}

// Sets only the total and the required keys. The number goes into sale_no, so a test gives each
// order a different one; 1 to 4 are taken once addDocuments has run.
void addSaleOrder(int number, double total)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money) "
                             "VALUES(?,1,1,?)"));
    q.addBindValue(QStringLiteral("XSD-%1").arg(number));
    q.addBindValue(total);
    QVERIFY(q.exec());
}

// Known counts, sums and profit: a void order, a deleted goods item and lines
// whose goods row is gone all count.
void addDocuments()
{
    run("INSERT INTO supplier(supplier_name) VALUES('甲供应商'),('乙供应商')");
    run("INSERT INTO customer(customer_name) VALUES('张三'),('李四'),('王五')");
    run("INSERT INTO goods_category(category_name) VALUES('文具')");
    // Stock value at cost is 10*5 + 2.5*10 + 100*1 + 7*0 = 175, and at the sale price 15*5 + 4*10
    // + 150*1 + 9*0 = 265. The deleted goods 3 is part of both. Category 4 is the one inserted
    // just above, after the three seeded ones.
    run("INSERT INTO goods(id,goods_name,unit,category_id,purchase_price,sale_price,stock_num,is_delete) "
        "VALUES(1,'铅笔','支',1,10,15,5,0),(2,'橡皮','块',1,2.5,4,10,0),"
        "(3,'旧台灯','台',2,100,150,1,1),(4,'尺子','把',4,7,9,0,0)");
    run("INSERT INTO purchase_order(purchase_no,supplier_id,staff_id,total_money) "
        "VALUES('RKD-1',1,1,50),('RKD-2',2,1,25)");
    run("INSERT INTO purchase_return(return_no,supplier_id,staff_id,total_amount) "
        "VALUES('CGTHD-1',1,1,10)");
    // Total sales are 150 + 80 + 40 + 60.5 = 330.5. Received money counts the settled and the
    // partly paid order, 140 + 30 = 170. Arrears count the partly paid and the unpaid ones, 50 +
    // 40 + 60.5 = 150.5; the 10 missing on the settled order 1 is left out, because the status
    // decides and not the difference.
    run("INSERT INTO sale_order(id,sale_no,customer_id,staff_id,total_money,yfje_money,pay_status,"
        "order_status) VALUES"
        "(1,'XSD-1',1,1,150,140,'已结清','已出库'),"
        "(2,'XSD-2',2,1,80,30,'部分收款','已出库'),"
        "(3,'XSD-3',3,1,40,0,'未收款','待出库'),"
        "(4,'XSD-4',3,1,60.5,0,'未收款','作废')");
    // profits 50, 30, -60 (deleted goods), 25.5 (void order), 0 (goods gone)
    run("INSERT INTO sale_detail(sale_id,goods_id,sale_num,sale_price,sub_total) VALUES"
        "(1,1,10,15,150),(2,2,20,4,80),(3,3,1,40,40),(4,4,5,12.1,60.5),(3,999,3,10,30)");
    run("INSERT INTO customer_return(return_no,customer_id,total_amount) "
        "VALUES('KHTHD-1',1,15),('KHTHD-2',2,8)");
    // return profits 5, -1 (below the purchase price), 0 (goods gone)
    run("INSERT INTO customer_return_item(customer_return_id,goods_id,goods_name,return_qty,price,"
        "subtotal) VALUES(1,1,'铅笔',1,15,15),(2,2,'橡皮',2,2,4),(2,888,'无',1,3,3)");
}
}

// QtTest runs the private slots in the order declared here. A slot with a partner ending in _data
// runs once for each row of it, so a test body that creates a database starts every row with a
// fresh one.
class TestOverview final : public QObject
{
    Q_OBJECT

public:
    // the test's own print service, which Qt's printing support finds by
    // CUPS_SERVER, read once before the application starts
    static void initMain();

private slots:
    void figuresOfKnownDocuments();
    void emptyDatabase();
    void moneyFormat_data();
    void moneyFormat();
    void previewPrintsTheBoxesScaledToThePage();
    void eachStatementRunsOnce();
    void profitsAddedInLineOrder_data();
    void profitsAddedInLineOrder();
    void sumsReadTheirIndexInTableOrder_data();
    void sumsReadTheirIndexInTableOrder();
    void silentPrintServiceWarns();
};

// QTEST_MAIN calls this static function before it constructs the application object; initTestCase
// would come too late, as it runs with the application already there.
void TestOverview::initMain()
{
    PrivateCups::isolate();
}

void TestOverview::figuresOfKnownDocuments()
{
    TestDatabase database;
    addDocuments();
    Ybp_Form window(nullptr);
    // Gross profit is 50 + 30 - 60 + 25.5 + 0 = 45.50. Net profit takes off the profit of the
    // returned lines, 5 - 1 + 0 = 4, which leaves 41.50.
    QCOMPARE(figures(window),
             (QStringList{"供应商数量：2 个", "客户数量：3 个", "商品类别数量：4 个类别",
                          "库存商品记录数量：4 条记录", "录入采购单据共：2 张",
                          "录入采购退货单据共：1 张", "录入销售单据共：4 张",
                          "录入销售退货单据共：2 张", "当前库存商品成本价值共：175.00 元",
                          "当前库存商品销售价值共：265.00 元", "总销售额共：330.50 元",
                          "已结销售款共：170.00 元", "客户欠款共：150.50 元",
                          "客户退货总金额：23.00 元", "毛利润：45.50 元", "净利润：41.50 元"}));
    // The tooltips hold the formulas and no amounts, so they are compared as fixed texts.
    QCOMPARE(window.findChild<QLabel *>("mlr_Label")->toolTip(), QStringLiteral("毛利润=售价-进价"));
    QCOMPARE(window.findChild<QLabel *>("jlr_Label")->toolTip(),
             QStringLiteral("净利润=售价-进价-差价"));

    // figured once: a document saved later shows in a new window only
    addSaleOrder(9, 1000);
    QCOMPARE(labelText(window, "zxse_Label"), QStringLiteral("总销售额共：330.50 元"));
    // 330.50 + 1000 is 1330.50. The temporary window lives until the end of the full expression,
    // long enough for its label to be read.
    QCOMPARE(labelText(Ybp_Form(nullptr), "zxse_Label"), QStringLiteral("总销售额共：1330.50 元"));
}

void TestOverview::emptyDatabase()
{
    TestDatabase database;
    Ybp_Form window(nullptr);
    // the three seeded categories are the only rows
    QCOMPARE(figures(window),
             (QStringList{"供应商数量：0 个", "客户数量：0 个", "商品类别数量：3 个类别",
                          "库存商品记录数量：0 条记录", "录入采购单据共：0 张",
                          "录入采购退货单据共：0 张", "录入销售单据共：0 张",
                          "录入销售退货单据共：0 张", "当前库存商品成本价值共：0.00 元",
                          "当前库存商品销售价值共：0.00 元", "总销售额共：0.00 元",
                          "已结销售款共：0.00 元", "客户欠款共：0.00 元", "客户退货总金额：0.00 元",
                          "毛利润：0.00 元", "净利润：0.00 元"}));
}

void TestOverview::moneyFormat_data()
{
    // The totals are saved as one sale order each, and the text expected is that of their sum.
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QString>("shown");

    // Default number formatting keeps six significant digits and would give 2.34568e+06 here.
    QTest::newRow("millions in fixed notation") << QList<double>{2345678} << "2345678.00";
    // With six significant digits this would be cut to 54321.7 and lose the second decimal.
    QTest::newRow("ten thousand keeps the fen") << QList<double>{54321.678} << "54321.68";
    QTest::newRow("two decimals as they are") << QList<double>{4321.25} << "4321.25";
    QTest::newRow("a whole amount") << QList<double>{987.5, 12.5} << "1000.00";
    // In doubles 0.1 + 0.2 - 0.3 can leave about 5.6e-17 instead of zero, which must not be
    // visible.
    QTest::newRow("a residue is nothing") << QList<double>{0.1, 0.2, -0.3} << "0.00";
    // The same residue below zero would come out as -0.00 if it were formatted as it is.
    QTest::newRow("a negative residue has no sign") << QList<double>{-0.1, -0.2, 0.3} << "0.00";
    // The fraction .125 is exact in binary, so this is a true tie, and the row fixes that a tie
    // goes up to .13.
    QTest::newRow("no grouping above a billion") << QList<double>{1234567890.125} << "1234567890.13";
}

void TestOverview::moneyFormat()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, shown);

    TestDatabase database;
    // Numbering starts at 1, which keeps the sale numbers of one row distinct: XSD-1, XSD-2 and so
    // on.
    for (int i = 0; i < totals.size(); ++i)
        addSaleOrder(i + 1, totals.at(i));
    Ybp_Form window(nullptr);
    QCOMPARE(labelText(window, "zxse_Label"), QStringLiteral("总销售额共：%1 元").arg(shown));
    QCOMPARE(labelText(window, "xsdsl_Label"), QStringLiteral("录入销售单据共：%1 张").arg(totals.size()));
}

void TestOverview::previewPrintsTheBoxesScaledToThePage()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    // Set before the click, since printing happens inside it.
    interaction.printFolder = database.folder();
    addDocuments();
    Ybp_Form window(nullptr);
    // A fixed size and a shown window give the boxes their final layout. Their width and height
    // are compared with the print below, so they have to be settled before the button is clicked.
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton *>("prn_Btn")->click();

    // No event loop runs between the click and this check, so the preview has to be recorded by
    // the time click() returns.
    QCOMPARE(interaction.prints.size(), 1);
    const RecordedPrint preview = interaction.prints.first();
    QCOMPARE(preview.windowTitle, QStringLiteral("打印预览"));
    QCOMPARE(preview.dialogSize, QSize(1024, 768));
    QVERIFY(preview.fixedSize);
    QCOMPARE(preview.parent, &window);
    // laid out in screen pixels, as the boxes are on the screen
    QCOMPARE(preview.resolution, QPrinter(QPrinter::ScreenResolution).resolution());
    QVERIFY(interaction.boxes.isEmpty());

    // one A4 landscape page holding the sixteen figures and nothing else
    QCOMPARE(PdfFile::pageCount(preview.pdfFile), 1);
    // A4 is 297 x 210 mm, which is 841.9 x 595.3 points, here in whole points with the long side
    // across.
    QCOMPARE(PdfFile::pageSize(preview.pdfFile), QSizeF(842, 595));
    const QString text = PdfFile::pageText(preview.pdfFile, 1);
    for (const QString &figure : figures(window))
        QVERIFY2(text.contains(figure), qPrintable(figure));
    // None of the sixteen figures contains this text, so both occurrences come from other text in
    // the printed boxes.
    QCOMPARE(text.count(QStringLiteral("信息概览")), 2);
    QVERIFY(!text.contains(QStringLiteral("数据概览")));
    QVERIFY(!text.contains(QStringLiteral("打印概览信息")));

    // At 72 dpi a pixel is a point. The boxes keep their proportions, are
    // centred in the area inside the 10 mm margins and fill it one way.
    const QImage page = PdfFile::pageImage(preview.pdfFile, 1, 72);
    const QRect ink = PdfFile::inkBounds(page);
    const QWidget *boxes = window.findChild<QWidget *>("print_widget");
    // 10 mm are 28.35 points, which leaves an area of about 785 x 538 points inside the margins.
    const double margin = 10 / 25.4 * 72;
    const QRectF area(margin, margin, 842 - 2 * margin, 595 - 2 * margin);
    // Compares width to height on paper and on screen. The cast keeps the division from being done
    // in integers, which would drop the fraction that is tested.
    QVERIFY2(qAbs(double(ink.width()) / ink.height() - double(boxes->width()) / boxes->height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(ink.width()).arg(ink.height())));
    // QRect::center() works in whole pixels while the area has fractions, so an exact match cannot
    // be asked for.
    QVERIFY(qAbs(ink.center().x() - area.center().x()) <= 1.5);
    QVERIFY(qAbs(ink.center().y() - area.center().y()) <= 1.5);
    // A box scaled in proportion reaches the area's edge in one direction first; which one depends
    // on its shape, so either will do.
    const bool fillsHeight = qAbs(ink.height() - area.height()) <= 2;
    const bool fillsWidth = qAbs(ink.width() - area.width()) <= 2;
    QVERIFY2(fillsHeight || fillsWidth,
             qPrintable(QStringLiteral("%1 x %2").arg(ink.width()).arg(ink.height())));
    // enlarged from its size on the screen
    QVERIFY(ink.height() > boxes->height() * 72 / 96);
}

// the figures in the order they are filled, the gross profit walked once
void TestOverview::eachStatementRunsOnce()
{
    TestDatabase database;
    addDocuments();
    // Created after the rows are inserted and before the window, so the list holds the window's
    // statements and not those of addDocuments.
    StatementTrace trace;
    Ybp_Form window(nullptr);
    // The whole list is compared, so a statement that is repeated, added, reworded or moved fails
    // the test. Texts must match to the character, including the space at the end of the
    // customer_return sum. Both profits need the sale lines, yet their statement appears once.
    QCOMPARE(trace.statements(),
             (QStringList{
                 "SELECT COUNT(*) FROM supplier", "SELECT COUNT(*) FROM customer",
                 "SELECT COUNT(*) FROM goods_category", "SELECT COUNT(*) FROM goods",
                 "SELECT SUM(purchase_price*stock_num) FROM goods",
                 "SELECT SUM(sale_price*stock_num) FROM goods", "SELECT COUNT(*) FROM purchase_order",
                 "SELECT COUNT(*) FROM purchase_return", "SELECT COUNT(*) FROM sale_order",
                 "SELECT COUNT(*) FROM customer_return", "SELECT SUM(total_money) FROM sale_order",
                 "SELECT SUM(total_money-yfje_money) FROM sale_order "
                 "WHERE pay_status='未收款' OR pay_status='部分收款'",
                 "SELECT SUM(yfje_money) FROM sale_order "
                 "WHERE pay_status='已结清' OR pay_status='部分收款'",
                 "SELECT SUM(total_amount) FROM customer_return ",
                 "SELECT (sd.sale_price - g.purchase_price)*sd.sale_num AS item_profit, sd.id "
                 "FROM sale_detail sd LEFT JOIN goods g ON sd.goods_id = g.id",
                 "SELECT (cri.price - g.purchase_price)*cri.return_qty AS ret_profit, cri.id "
                 "FROM customer_return_item cri LEFT JOIN goods g ON cri.goods_id = g.id"}));
}

// The lines' goods lie the other way round from the lines, so that reals added
// in goods order miss the half fen by their last digit: 20.374999999999996 in
// goods order, 20.375 in line order; the returns leave 4.395 taken off
// together, 4.3950000000000005 one line after the other.
void TestOverview::profitsAddedInLineOrder_data()
{
    QTest::addColumn<QList<qint64>>("lineIds");
    QTest::newRow("ids in sequence") << QList<qint64>{1, 2, 3};
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and sort before 7, so this row
    // fails if the line ids are not kept in 64 bits.
    QTest::newRow("ids far apart") << QList<qint64>{7, 4294967297, 6901234567890};
}

void TestOverview::profitsAddedInLineOrder()
{
    QFETCH(QList<qint64>, lineIds);

    TestDatabase database;
    // The lines below name the goods in the order 3, 1, 2, so going through them by goods id gives
    // another order of addition than going by line id.
    run("INSERT INTO goods(id,goods_name,unit,category_id,purchase_price,sale_price) VALUES"
        "(1,'甲','个',1,0.14,1),(2,'乙','个',1,2.648,1),(3,'丙','个',1,4.551,1)");
    // The line profits are (2.837-4.551)*3 = -5.142, (8.276-0.14)*3 = 24.408 and 3.757-2.648 =
    // 1.109, together 20.375. No sale order is needed, because the profit statement joins the
    // goods only.
    run(QStringLiteral("INSERT INTO sale_detail(id,sale_id,goods_id,sale_num,sale_price) VALUES"
                       "(%1,1,3,3,2.837),(%2,1,1,3,8.276),(%3,1,2,1,3.757)")
            .arg(lineIds.at(0)).arg(lineIds.at(1)).arg(lineIds.at(2)));
    // These lines give -0.344, 12.442 and 3.882, together 15.98, and 20.375 - 15.98 is 4.395.
    run(QStringLiteral("INSERT INTO customer_return_item(id,customer_return_id,goods_id,return_qty,"
                       "price) VALUES(%1,1,3,1,4.207),(%2,1,1,2,6.361),(%3,1,2,2,4.589)")
            .arg(lineIds.at(0)).arg(lineIds.at(1)).arg(lineIds.at(2)));
    Ybp_Form window(nullptr);
    // 20.375 rounds up to 20.38. A sum lower by its last digit would round down to 20.37.
    QCOMPARE(labelText(window, "mlr_Label"), QStringLiteral("毛利润：20.38 元"));
    // Taken off line by line the result lies just above 4.395 and shows as 4.40; this depends on
    // starting from the unrounded gross profit.
    QCOMPARE(labelText(window, "jlr_Label"), QStringLiteral("净利润：4.40 元"));
}

void TestOverview::sumsReadTheirIndexInTableOrder_data()
{
    // The statements are the same texts that eachStatementRunsOnce expects from the window. That
    // test ties them to the form, so a change to one of them has to be made in both places.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");

    QTest::newRow("total sales") << "SELECT SUM(total_money) FROM sale_order" << "sale_order"
                                 << "idx_sale_order_money";
    QTest::newRow("arrears") << "SELECT SUM(total_money-yfje_money) FROM sale_order "
                                "WHERE pay_status='未收款' OR pay_status='部分收款'"
                             << "sale_order" << "idx_sale_order_money";
    QTest::newRow("settled") << "SELECT SUM(yfje_money) FROM sale_order "
                                "WHERE pay_status='已结清' OR pay_status='部分收款'"
                             << "sale_order" << "idx_sale_order_money";
    QTest::newRow("returns") << "SELECT SUM(total_amount) FROM customer_return " << "customer_return"
                             << "idx_customer_return_amount";
}

// Each sum reads a narrow index and adds its reals in the table's own order:
// 0.3 + 0.2 + 0.1 is 0.6, while in the order of the amounts it would be
// 0.6000000000000001.
void TestOverview::sumsReadTheirIndexInTableOrder()
{
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QString, index);

    TestDatabase database;
    // All three orders are partly paid, so both status filters take them. Paid amounts and arrears
    // are each 0.3, 0.2 and 0.1, and the totals are their doubles, so all three sums depend on the
    // order of addition in the same way.
    run("INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,yfje_money,pay_status) "
        "VALUES('XSD-1',1,1,0.6,0.3,'部分收款'),('XSD-2',1,1,0.4,0.2,'部分收款'),"
        "('XSD-3',1,1,0.2,0.1,'部分收款')");
    run("INSERT INTO customer_return(return_no,customer_id,total_amount) "
        "VALUES('KHTHD-1',1,0.3),('KHTHD-2',1,0.2),('KHTHD-3',1,0.1)");

    QSqlQuery plan;
    // The fourth column of the plan is its description. A covering index means that the sum is
    // answered from the index without reading the table's rows.
    QVERIFY(plan.exec("EXPLAIN QUERY PLAN " + sql) && plan.next());
    QCOMPARE(plan.value(3).toString(), QStringLiteral("SCAN %1 USING COVERING INDEX %2").arg(table, index));
    // the table walked row by row, as without the index
    QString walked = sql;
    // NOT INDEXED forbids SQLite to use an index for this table, so the rows are added in rowid
    // order.
    walked.replace("FROM " + table, "FROM " + table + " NOT INDEXED");
    const double figure = TestDatabase::scalar(sql).toDouble();
    // Compared with == on purpose, as a tolerance would hide the last digit that is tested. On
    // failure 17 digits are printed, enough to tell any two doubles apart.
    QVERIFY2(figure == TestDatabase::scalar(walked).toDouble(), qPrintable(QString::number(figure, 'g', 17)));
}

// A print service that takes the connection and never answers
void TestOverview::silentPrintServiceWarns()
{
    // Names the same button that the preview test clicks.
    checkSilentPrintServiceWarns<Ybp_Form>("prn_Btn");
}

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
