/*
 * Drives an Xjhspb_Form window on a test database and checks which goods it lists, how it pages
 * them and what it prints. The listing, pager and print tests insert their goods first and
 * construct the window afterwards, because its rows, label and page range are checked without any
 * reload. RestockView then finds the widgets by object name. Printing goes through the print
 * button, with ScriptedInteraction recording the preview and its PDF, or straight through
 * printTablePages(); the PDF's text and ink are then compared with what the table view shows.
 */
#include "reports/Xjhspb_Form.h"
#include "support/PdfFile.h"
#include "support/PrivateCups.h"
#include "support/ScriptedInteraction.h"
#include "support/SilentPrintButton.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {
// Filled by chained arg() calls: the first replaces %1, the page shown, the second %2, the page
// count. The spaces are part of the comparison.
const QString pagedText = QStringLiteral("当前状态：分页显示   每页 20 条数据    第 %1 页 / 共 %2 页");
// In column order, so a position here is also the index given to RestockView::column(): 1 is the
// name, 4 the category, 5 and 6 the prices, 7 the stock. The print tests also look for each text
// exactly once on a printed page, so goods names in those tests must not contain one of them.
const QStringList headers{"编号", "商品名称", "规格型号", "单位", "类别",
                          "采购进价", "标准售价", "库存数量", "库存预警"};

// QVERIFY2 returns from this helper alone: a failing statement marks the test as failed and prints
// the SQL, but the calling test function goes on.
void run(const QString &sql)
{
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// goods 1 to count; every second one up to restockCount x 2 is at its
// minimum stock, the others above it. Prices are what a computation leaves
// (23.3 x 3) and a round million.
void addGoods(int count, int restockCount)
{
    QSqlQuery q;
    // One transaction around the whole loop, so that the rows are committed together and not one
    // by one.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO goods(id,goods_name,unit,category_id,purchase_price,"
                             "sale_price,stock_num,min_stock) VALUES(?,?,'个',1,23.3*3,1000000,?,5)"));
    for (int id = 1; id <= count; ++id) {
        // With count 45 and restockCount 21, the even ids 2 to 42 qualify: 21 goods. Id 44 is even
        // but above 42, so it stays well stocked. With restockCount 0 no id qualifies.
        const bool restock = id % 2 == 0 && id <= 2 * restockCount;
        q.addBindValue(id);
        // The id is padded to two digits, 2 becoming 02, because restockNames() matches exactly
        // two. An id of 100 or more would be captured with its first two digits only.
        q.addBindValue(restock ? QStringLiteral("补货商品%1").arg(id, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("充足商品%1").arg(id));
        // The minimum is 5 for every row, so 5 lies exactly on the limit and 6 just above it.
        q.addBindValue(restock ? 5 : 6);
        // exec() also restarts the positional binding, so the next round's addBindValue() calls
        // begin at the first placeholder again.
        QVERIFY(q.exec());
    }
    q.exec(QStringLiteral("COMMIT"));
}

// Reads the window through its child widgets. Nothing is cached: each call searches again and sees
// the current model and state. It holds a reference, so the window must outlive it; the tests
// declare it after the window for that reason.
struct RestockView
{
    explicit RestockView(Xjhspb_Form &window)
        : window(window)
    {
    }
    // Gives null when no action has that name, which nothingToRestock() uses to check that an
    // action is absent.
    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }
    QSpinBox *spin() const { return window.findChild<QSpinBox *>("page_SpinBox"); }
    QString label() const { return window.findChild<QLabel *>("page_label")->text(); }
    QTableView *table() const { return window.findChild<QTableView *>("tableView"); }
    int rows() const { return table()->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        // Takes the display text, so number formats are checked as the user sees them, not as the
        // database stores them.
        return table()->model()->index(row, column).data().toString();
    }
    QStringList column(int column) const
    {
        QStringList values;
        for (int row = 0; row < rows(); ++row)
            values << cell(row, column);
        return values;
    }
    QStringList headerTexts() const
    {
        QStringList texts;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            texts << table()->model()->headerData(column, Qt::Horizontal).toString();
        return texts;
    }
    // home, up, down, end
    QList<bool> pagerEnabled() const
    {
        return {action("home_action")->isEnabled(), action("up_action")->isEnabled(),
                action("down_action")->isEnabled(), action("end_action")->isEnabled()};
    }
    Xjhspb_Form &window;
};

// Names of restock goods in the order they occur in the text, duplicates included. Well-stocked
// goods have another prefix and renamed ones lack it, so neither is counted.
QStringList restockNames(const QString &text)
{
    QStringList names;
    QRegularExpressionMatchIterator found =
        QRegularExpression(QStringLiteral("补货商品\\d\\d")).globalMatch(text);
    while (found.hasNext())
        names << found.next().captured();
    return names;
}
}

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row and reads its values with QFETCH.
class TestRestock final : public QObject
{
    Q_OBJECT

public:
    // the test's own print service, which Qt's printing support finds by
    // CUPS_SERVER, read once before the application starts
    static void initMain();

private slots:
    void listsGoodsAtOrBelowTheirMinimum();
    void nothingToRestock();
    void pager_data();
    void pager();
    void printout_data();
    void printout();
    void columnsShareByNeed_data();
    void columnsShareByNeed();
    void silentPrintServiceWarns();
};

void TestRestock::initMain()
{
    PrivateCups::isolate();
}

void TestRestock::listsGoodsAtOrBelowTheirMinimum()
{
    // Declared first, so it is destroyed last, after the window that reads from it. The other
    // tests keep the same order.
    TestDatabase database;
    // inserted out of id order; the list follows the ids
    run("INSERT INTO goods(id,goods_name,unit,category_id) VALUES(30,'默认零库存','个',1)");
    // Each row probes one edge. 12 has 6 against a minimum of 5 and stays out; 5 has 5 against 5
    // and is listed. 7 is listed although is_delete is 1. A NULL stock (3) or a NULL minimum (9)
    // keeps a row out, while -2 against 0 (20) is in. 40 has category 99, which shows as 未分类. Row
    // 30 above relies on the column defaults and shows 0 in stock and 0.00 for both prices.
    run("INSERT INTO goods(id,goods_name,spec,unit,category_id,purchase_price,sale_price,"
        "stock_num,min_stock,is_delete) VALUES"
        "(12,'多一个','A','个',1,1,2,6,5,0),"
        "(5,'刚好五','5号','盒',2,23.3*3,1000000,5,5,0),"
        "(7,'已删除台灯','T','台',2,30,45,1,3,1),"
        "(3,'无库存数','','个',1,1,2,NULL,5,0),"
        "(9,'无预警','','个',1,1,2,2,NULL,0),"
        "(20,'负库存','','个',3,1,2,-2,0,0),"
        "(40,'无类别','','把',99,1.5,2.25,1,2,0)");
    Xjhspb_Form window(nullptr);
    RestockView list(window);
    QCOMPARE(list.headerTexts(), headers);
    QCOMPARE(list.column(1), (QStringList{"刚好五", "已删除台灯", "负库存", "默认零库存", "无类别"}));
    QCOMPARE(list.column(0), (QStringList{"5", "7", "20", "30", "40"}));
    QCOMPARE(list.column(4), (QStringList{"家电", "家电", "日用品", "食品", "未分类"}));
    // money with two decimals, whatever the computation left
    QCOMPARE(list.column(5), (QStringList{"69.90", "30.00", "1.00", "0.00", "1.50"}));
    QCOMPARE(list.column(6), (QStringList{"1000000.00", "45.00", "2.00", "0.00", "2.25"}));
    QCOMPARE(list.column(7), (QStringList{"5", "1", "-2", "0", "1"}));
    QCOMPARE(list.label(), pagedText.arg(1).arg(1));
}

void TestRestock::nothingToRestock()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    interaction.printFolder = database.folder();
    // Ten goods, none at its minimum: the table has rows, but the list must be empty.
    addGoods(10, 0);
    Xjhspb_Form window(nullptr);
    RestockView list(window);
    QCOMPARE(list.rows(), 0);
    // An empty list still counts as page 1 of 1, so the spin box range never drops to 0.
    QCOMPARE(list.spin()->minimum(), 1);
    QCOMPARE(list.spin()->maximum(), 1);
    QCOMPARE(list.label(), pagedText.arg(1).arg(1));
    QCOMPARE(list.pagerEnabled(), (QList<bool>{true, true, true, true}));
    // reduced to the pager
    QCOMPARE(list.action("showAll_action"), nullptr);
    QList<QAction *> toolBar = window.findChild<QToolBar *>("toolBar")->actions();
    // The order counts too: up, down, home, end, with no separator or other action between them.
    QCOMPARE(toolBar, (QList<QAction *>{list.action("up_action"), list.action("down_action"),
                                        list.action("home_action"), list.action("end_action")}));

    // The preview must open even with no rows, and print one blank page without a message box.
    window.findChild<QPushButton *>("print_Btn")->click();
    QCOMPARE(interaction.prints.size(), 1);
    QCOMPARE(interaction.prints.first().windowTitle, QStringLiteral("打印预览"));
    QCOMPARE(interaction.prints.first().dialogSize, QSize(1024, 768));
    QVERIFY(interaction.prints.first().fixedSize);
    QCOMPARE(interaction.prints.first().parent, &window);
    QCOMPARE(interaction.prints.first().resolution, QPrinter(QPrinter::ScreenResolution).resolution());
    const QString pdf = interaction.prints.first().pdfFile;
    QCOMPARE(PdfFile::pageCount(pdf), 1);
    // A4 landscape in points, 1/72 inch.
    QCOMPARE(PdfFile::pageSize(pdf), QSizeF(842, 595));
    QCOMPARE(PdfFile::pageText(pdf, 1).trimmed(), QString());
    QVERIFY(interaction.boxes.isEmpty());
}

void TestRestock::pager_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("firstAndLast");
    QTest::addColumn<QList<bool>>("enabled");

    // A fresh window has all four actions enabled, even on page 1. They are switched off at the
    // ends only after a move, which is why the rows below that return to page 1 expect home and up
    // disabled.
    const QList<bool> all{true, true, true, true};
    // Page one holds the 20 even ids 2 to 40, page two only 42, so first and last are the same
    // there.
    const QStringList pageOne{"补货商品02", "补货商品40"};
    const QStringList pageTwo{"补货商品42", "补货商品42"};
    QTest::newRow("fresh window") << QStringList() << 1 << pageOne << all;
    QTest::newRow("down") << QStringList{"down_action"} << 2 << pageTwo
                          << QList<bool>{true, true, false, false};
    QTest::newRow("end, down stays") << QStringList{"end_action", "down_action"} << 2 << pageTwo
                                     << QList<bool>{true, true, false, false};
    QTest::newRow("end, up") << QStringList{"end_action", "up_action"} << 1 << pageOne
                             << QList<bool>{false, false, true, true};
    QTest::newRow("down, home") << QStringList{"down_action", "home_action"} << 1 << pageOne
                                << QList<bool>{false, false, true, true};
}

// 45 goods of which 21 are to restock: two pages, the goods above their
// minimum add none
void TestRestock::pager()
{
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    QFETCH(QStringList, firstAndLast);
    QFETCH(QList<bool>, enabled);

    TestDatabase database;
    addGoods(45, 21);
    Xjhspb_Form window(nullptr);
    RestockView list(window);
    // Kept before any action runs, to show afterwards that paging refilled this model and did not
    // replace it.
    const QAbstractItemModel *firstModel = list.table()->model();
    for (const QString &name : actions)
        list.action(name)->trigger();
    // every page is shown through the one model
    QCOMPARE(list.table()->model(), firstModel);
    // Catches a model created per page and left behind as a child of the window, which comparing
    // the view's model alone would miss.
    QCOMPARE(window.findChildren<QAbstractItemModel *>().size(), 1);
    QCOMPARE(list.spin()->value(), page);
    QCOMPARE(list.spin()->maximum(), 2);
    QCOMPARE(list.rows(), page == 1 ? 20 : 1);
    QCOMPARE((QStringList{list.cell(0, 1), list.cell(list.rows() - 1, 1)}), firstAndLast);
    QCOMPARE(list.label(), pagedText.arg(page).arg(2));
    QCOMPARE(list.pagerEnabled(), enabled);
}

void TestRestock::printout_data()
{
    QTest::addColumn<int>("listPage");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("topAndBottomMargin");
    QTest::addColumn<QList<int>>("rowsPerPrintedPage");
    QTest::addColumn<bool>("shrunk");

    // Columns: list page, window width, top and bottom margin in mm, rows on each printed page,
    // and whether the table must shrink. The row counts add up to the rows of the list page, 20 or
    // 1.
    QTest::newRow("a page of 20 at full size") << 1 << 900 << 10 << QList<int>{20} << false;
    QTest::newRow("a wide window shrinks to the page") << 1 << 1800 << 10 << QList<int>{20} << true;
    QTest::newRow("the last list page") << 2 << 900 << 10 << QList<int>{1} << false;
    // the 100 mm between the margins hold the header line and 9 rows
    QTest::newRow("a short page breaks, header on each")
        << 1 << 900 << 55 << QList<int>{9, 9, 2} << false;
}

// The preview's own page goes through the preview; a printer with a shorter
// page prints as the preview would hand it over.
void TestRestock::printout()
{
    QFETCH(int, listPage);
    QFETCH(int, windowWidth);
    QFETCH(int, topAndBottomMargin);
    QFETCH(QList<int>, rowsPerPrintedPage);
    QFETCH(bool, shrunk);

    TestDatabase database;
    ScriptedInteraction interaction;
    interaction.printFolder = database.folder();
    addGoods(45, 21);
    Xjhspb_Form window(nullptr);
    window.resize(windowWidth, 600);
    window.show();
    // The columns get their screen widths from the shown window, and those widths are compared
    // with the print below.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RestockView list(window);
    // On a fresh window the value is already 1, so only listPage 2 changes the page.
    list.spin()->setValue(listPage);
    const QStringList shown = list.column(1);

    QString pdf;
    // The margin picks the route: 10 mm goes through the button and the recorded preview, another
    // value through a printer set up here.
    if (topAndBottomMargin == 10) {
        window.findChild<QPushButton *>("print_Btn")->click();
        QCOMPARE(interaction.prints.size(), 1);
        pdf = interaction.prints.first().pdfFile;
    } else {
        pdf = database.filePath("short.pdf");
        // Local to this block, so the printer is destroyed before the PDF is read below. Screen
        // resolution matches the dpi used for the page image.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(10, topAndBottomMargin, 10, topAndBottomMargin),
                               QPageLayout::Millimeter);
        window.printTablePages(&printer);
    }

    QCOMPARE(PdfFile::pageCount(pdf), rowsPerPrintedPage.size());
    QStringList printed;
    for (int page = 1; page <= rowsPerPrintedPage.size(); ++page) {
        const QString text = PdfFile::pageText(pdf, page);
        // The header line must be repeated on every printed page, once each.
        for (const QString &header : headers)
            QCOMPARE(text.count(header), 1);
        const QStringList names = restockNames(text);
        QCOMPARE(names.size(), rowsPerPrintedPage.at(page - 1));
        // Collected across the pages, so 9, 9 and 2 names join to one list of 20 that must equal
        // the view's name column in content and order.
        printed << names;
        // what the view shows, not what the database holds
        QCOMPARE(text.count(QStringLiteral("69.90")), names.size());
        QCOMPARE(text.count(QStringLiteral("1000000.00")), names.size());
        // 1e+06 is how a double of one million reads in Qt's default number format; finding it
        // would mean the view's formatting was bypassed.
        QVERIFY(!text.contains(QStringLiteral("e+06")));
    }
    QCOMPARE(printed, shown);

    // The table starts 30 pixels inside the margins, as wide as its columns
    // on the screen or shrunk to the page less 60 pixels.
    const int dpi = QPrinter(QPrinter::ScreenResolution).resolution();
    // Rendered at the printer's own dpi, so one image pixel is one printer unit and the 30 and 60
    // pixels can be used directly.
    const QImage page = PdfFile::pageImage(pdf, 1, dpi);
    const QRect ink = PdfFile::inkBounds(page);
    const int margin = qRound(10 / 25.4 * dpi);
    const int topMargin = qRound(topAndBottomMargin / 25.4 * dpi);
    // At 96 dpi, 10 mm round to 38 pixels; a page 1123 pixels wide then leaves 1123 - 76 - 60 =
    // 987 for the table.
    const int usableWidth = page.width() - 2 * margin - 60;
    const int columns = window.findChild<QTableView *>("tableView")->horizontalHeader()->length();
    QVERIFY(qAbs(ink.left() - (margin + 30)) <= 2);
    QVERIFY(qAbs(ink.top() - (topMargin + 30)) <= 2);
    // Guards the data row itself: the columns must really be too wide exactly where shrinking is
    // expected.
    QCOMPARE(columns > usableWidth, shrunk);
    QVERIFY2(qAbs(ink.width() - qMin(columns, usableWidth)) <= 5,
             qPrintable(QStringLiteral("%1 wide, columns %2").arg(ink.width()).arg(columns)));
}

void TestRestock::columnsShareByNeed_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");

    // 21 characters, so the first 12 looked for in the printout exist in every variant, and four
    // repeats make 84.
    const QString detergent = QStringLiteral("蓝月亮深层洁净护理洗衣液薰衣草香型3kg装");
    QTest::newRow("room left by the id and number columns") << 900 << detergent << true;
    QTest::newRow("wider than the window, within the page")
        << 600 << detergent + QStringLiteral("（家庭实惠装，买二送一，限时促销）") << true;
    QTest::newRow("longer than the page: cut, the rest whole")
        << 900 << detergent.repeated(4) << false;
}

// The id, unit and number columns take what their texts need; the name
// column gets the rest, and the table grows up to the page before a name is cut.
void TestRestock::columnsShareByNeed()
{
    QFETCH(int, windowWidth);
    QFETCH(QString, name);
    QFETCH(bool, whole);

    TestDatabase database;
    ScriptedInteraction interaction;
    interaction.printFolder = database.folder();
    addGoods(45, 21);
    QSqlQuery rename;
    // Id 4 is on the first list page. Its new name lacks the prefix, hence 19 names but still 20
    // of each price below.
    rename.prepare(QStringLiteral("UPDATE goods SET goods_name=? WHERE id=4"));
    rename.addBindValue(name);
    QVERIFY(rename.exec());
    Xjhspb_Form window(nullptr);
    window.resize(windowWidth, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton *>("print_Btn")->click();
    QCOMPARE(interaction.prints.size(), 1);
    const QString pdf = interaction.prints.first().pdfFile;

    QCOMPARE(PdfFile::pageCount(pdf), 1);
    const QString text = PdfFile::pageText(pdf, 1);
    QCOMPARE(text.contains(name), whole);
    QVERIFY(text.contains(name.left(12)));
    // The ellipsis appears just when the name is cut, so its absence also shows that no other cell
    // was shortened.
    QCOMPARE(text.contains(QStringLiteral("…")), !whole);
    for (const QString &header : headers)
        QCOMPARE(text.count(header), 1);
    QCOMPARE(restockNames(text).size(), 19);
    QCOMPARE(text.count(QStringLiteral("69.90")), 20);
    QCOMPARE(text.count(QStringLiteral("1000000.00")), 20);

    // never narrower than the view, never wider than the page
    const int dpi = QPrinter(QPrinter::ScreenResolution).resolution();
    const QImage page = PdfFile::pageImage(pdf, 1, dpi);
    const QRect ink = PdfFile::inkBounds(page);
    const int usableWidth = page.width() - 2 * qRound(10 / 25.4 * dpi) - 60;
    const int columns = window.findChild<QTableView *>("tableView")->horizontalHeader()->length();
    // The lower bound is the width on screen, capped at the page, the upper bound the page itself.
    // Between them the table may grow to fit a long name, as with the 600 pixel window.
    QVERIFY2(ink.width() >= qMin(columns, usableWidth) - 5 && ink.width() <= usableWidth + 5,
             qPrintable(QStringLiteral("%1 wide, columns %2, page %3")
                            .arg(ink.width()).arg(columns).arg(usableWidth)));
}

// A print service that takes the connection and never answers
void TestRestock::silentPrintServiceWarns()
{
    // The shared check needs just the window type and the object name of its print button.
    checkSilentPrintServiceWarns<Xjhspb_Form>("print_Btn");
}

// The generated main() calls initMain() before it constructs the application, so the print service
// is set up in time. The moc output is included because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestRestock)
#include "tst_restock.moc"
