/*
 * Drives the supplier, customer and goods list windows the way an operator would, finding their
 * tables, labels, fields and actions by object name. Each test method opens a TestDatabase before
 * it builds a window, because the windows and the helper queries read the same default connection.
 * Rows are inserted with plain SQL first, then the window is constructed and its model is compared
 * with what the tables hold. Modal editors block the call that opens them, so a ModalDriver or a
 * timer has to be in place before the action is triggered. Message boxes go to a
 * ScriptedInteraction, whose answers are likewise queued in advance.
 */
#include "masterdata/GysEdit.h"
#include "masterdata/Gysgl_Form.h"
#include "masterdata/KehuEdit.h"
#include "masterdata/Kehu_Form.h"
#include "masterdata/Spkgl_Form.h"
#include "masterdata/Splgl_Edit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

namespace {
// The page label's text while the whole list is shown; %1 takes the row count, so two rows give
// "共有： 2 条记录".
const QString allText = QStringLiteral("当前状态：全部显示  共有： %1 条记录");

// A failing statement marks the running test as failed and prints the SQL, but QVERIFY2 returns
// only from this helper, so the caller continues.
void run(const QString &sql)
{
    // Built without a connection argument, so it uses the default connection; a TestDatabase must
    // already exist.
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// Looks the view up by object name. Callers dereference the result unchecked, so each list window
// must own a QTableView named "tableView".
QTableView *tableOf(QMainWindow &window)
{
    return window.findChild<QTableView *>(QStringLiteral("tableView"));
}

QString labelOf(QMainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("page_label"))->text();
}

QAction *actionOf(QMainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QStringList headersOf(QMainWindow &window)
{
    // Reads the model, not the header widget, so hidden columns would be listed as well.
    QAbstractItemModel *model = tableOf(window)->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    return headers;
}

// Collects the display text of the rows the model holds at this moment: on a paged list just that
// page, and with formatting such as "12.50" applied.
QStringList columnOf(QMainWindow &window, int column)
{
    QAbstractItemModel *model = tableOf(window)->model();
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, column).data().toString();
    return values;
}

// The caller owns the window, which has no parent. A name other than "supplier" or "customer"
// falls through to the goods list.
std::unique_ptr<QMainWindow> openList(const QString &table)
{
    if (table == QLatin1String("supplier"))
        return std::make_unique<Gysgl_Form>(nullptr);
    if (table == QLatin1String("customer"))
        return std::make_unique<Kehu_Form>(nullptr);
    return std::make_unique<Spkgl_Form>(nullptr);
}

void search(QMainWindow &window, const QString &text)
{
    // Setting the text comes first because the click on find_Btn is what runs the search with it.
    window.findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(text);
    window.findChild<QPushButton *>(QStringLiteral("find_Btn"))->click();
}

// What an edit dialog showed when it came up: its title and its name field.
struct SeenDialog
{
    QString title;
    // Stays empty when no dialog was driven, which looks the same as an empty field in a new
    // record; the title is what proves that a dialog appeared.
    QString name;
};

// Opens the edit dialog through trigger, reads it and closes it with its exit button.
template <typename Dialog>
SeenDialog openEditor(const char *nameField, const std::function<void()> &trigger)
{
    // Filled by reference from inside the dialog's own event loop, so it is complete only once
    // trigger() has returned.
    SeenDialog seen;
    // Must exist before trigger() runs: the modal dialog holds that call until somebody closes it,
    // and the exit_Btn click in this callback does so.
    ModalDriver<Dialog> driver([&](Dialog *dialog) {
        seen.title = dialog->windowTitle();
        seen.name = dialog->template findChild<QLineEdit *>(QLatin1String(nameField))->text();
        dialog->template findChild<QPushButton *>(QStringLiteral("exit_Btn"))->click();
    });
    trigger();
    return seen;
}

// add, edit of the current row, double click, and edit without a current cell
template <typename Window, typename Dialog>
void checkEditors(const char *nameField, int rows, const QString &firstName, const QString &secondName)
{
    // Created before the window so that it can record any message box; the last check requires
    // that opening and leaving the editors raised none.
    ScriptedInteraction interaction;
    // The window has to be really on screen, since the double click further down is aimed at a
    // cell's geometry.
    Window window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *view = tableOf(window);

    // no current cell after a load: nothing opens (a dialog would block here)
    QVERIFY(!view->currentIndex().isValid());
    // A dialog opened by mistake would hold trigger() for good. The timer still fires inside such
    // a dialog's event loop, notes it and rejects it, so the test fails instead of hanging. When
    // nothing opens, trigger() simply returns and the timer need not fire at all.
    bool dialogOpened = false;
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            modal->reject();
        }
    });
    guard.start();
    // Kept to show that an edit without a current cell leaves the list's state alone as well.
    const QString labelBefore = labelOf(window);
    actionOf(window, "edit_action")->trigger();
    // Stopped before the next steps, or it would reject the dialogs that are opened there on
    // purpose.
    guard.stop();
    QVERIFY(!dialogOpened);
    QCOMPARE(labelOf(window), labelBefore);

    // The add dialog is left without saving, so the count is still the same number of rows, yet
    // the label must read as the full list afterwards.
    SeenDialog added = openEditor<Dialog>(nameField, [&] { actionOf(window, "add_action")->trigger(); });
    QCOMPARE(added.title, QStringLiteral("新增"));
    QCOMPARE(added.name, QString());
    QCOMPARE(labelOf(window), allText.arg(rows));

    // Column 2 is not the name column, so a correct name in the editor shows that the record is
    // taken from the current row and not from the current cell.
    view->setCurrentIndex(view->model()->index(0, 2));
    SeenDialog edited = openEditor<Dialog>(nameField, [&] { actionOf(window, "edit_action")->trigger(); });
    QCOMPARE(edited.title, QStringLiteral("修改"));
    QCOMPARE(edited.name, firstName);

    // Row 1, while row 0 is still current, so the double click has to choose the record itself.
    // The table needs at least two rows for this.
    const QRect cell = view->visualRect(view->model()->index(1, 3));
    SeenDialog clicked = openEditor<Dialog>(nameField, [&] {
        // The single click comes first because an item view accepts a double click only on the
        // index that was pressed last; otherwise it handles it as an ordinary press.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    });
    QCOMPARE(clicked.title, QStringLiteral("修改"));
    QCOMPARE(clicked.name, secondName);
    QCOMPARE(labelOf(window), allText.arg(rows));
    QVERIFY(interaction.boxes.isEmpty());
}

// each row of the wide-id fixture is named after its id

void insertWideIds(const QString &table)
{
    // Ids are bound as 64-bit values and each name carries its id, for example "n4294967297", so a
    // mixed-up row is recognisable by its name alone.
    for (qint64 id : wideFixtureIds) {
        const QString name = QStringLiteral("n%1").arg(id);
        QSqlQuery q;
        // Goods need a unit, a category and a barcode, so they get their own statement. For the
        // other two, %1 is replaced in both places: "supplier" yields the column supplier_name.
        if (table == QLatin1String("goods"))
            q.prepare(QStringLiteral("INSERT INTO goods(id,goods_name,unit,category_id,barcode) "
                                     "VALUES(?,?,'个',1,?)"));
        else
            q.prepare(QStringLiteral("INSERT INTO %1(id,%1_name,contact_person) VALUES(?,?,?)")
                          .arg(table));
        q.addBindValue(id);
        // Bound twice: once as the name, once as the barcode or contact person, depending on the
        // statement above.
        q.addBindValue(name);
        q.addBindValue(name);
        QVERIFY2(q.exec(), qPrintable(table));
    }
}

// the names of the table's rows in the order of their ids
QStringList namesById(const QString &table)
{
    // Reads the database directly, so a change that only reached the view, or only the table,
    // shows up as a difference.
    QStringList names;
    QSqlQuery q(QStringLiteral("SELECT %1_name FROM %1 ORDER BY id").arg(table));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// the fixture's names with the row of one id renamed, or left out when the name is empty
QStringList fixtureNamesWith(qint64 changed, const QString &name)
{
    // Keeps the order of wideFixtureIds, while namesById sorts by id; the two lists can be
    // compared only as long as the fixture lists its ids in ascending order.
    QStringList names;
    for (qint64 id : wideFixtureIds) {
        if (id != changed)
            names << QStringLiteral("n%1").arg(id);
        else if (!name.isEmpty())
            names << name;
    }
    return names;
}

// the view row that shows the id
int rowOf(QMainWindow &window, qint64 id)
{
    // Matches the id as text in column 0 and gives -1 when the row is not among those currently
    // shown, which the delete test uses as its proof of removal.
    return columnOf(window, 0).indexOf(QString::number(id));
}

void addWideIdRows()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    for (const QString &table : {QStringLiteral("goods"), QStringLiteral("supplier"),
                                 QStringLiteral("customer")}) {
        // Three ids for each of three tables make nine rows. 4294967297 is 2^32 + 1, which a
        // 32-bit integer would cut down to 1, and the last id does not fit in 32 bits either. The
        // qint64 cast gives the list a single element type. An id added here must also be in
        // wideFixtureIds, or rowOf finds nothing.
        for (qint64 id : {qint64(3), 4294967297LL, 6901234567890LL})
            QTest::newRow(QStringLiteral("%1 %2").arg(table).arg(id).toLatin1()) << table << id;
    }
}

// Object name of the editor's name field for a table. The results are string literals, so the
// pointers stay valid after the call.
const char *nameFieldOf(const QString &table)
{
    if (table == QLatin1String("goods"))
        return "goods_name_lineEdit";
    if (table == QLatin1String("supplier"))
        return "gysmc_lineEdit";
    return "customer_name_lineEdit";
}
}

// QtTest runs the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once per row. The class holds no state, so the methods do
// not depend on each other.
class TestListWindows : public QObject
{
    Q_OBJECT

private slots:
    void supplierWindow();
    void customerWindow();
    void goodsWindow();
    void goodsPagesFollowTheTableOrder();
    void addFromPageTwoShowsAllRows();
    void goodsListShowsCategoryStatusAndMoney();
    void searchColumns_data();
    void searchColumns();
    void listsFollowTheTableOrder_data();
    void listsFollowTheTableOrder();
    void wideIdDeleteByRowHeader_data();
    void wideIdDeleteByRowHeader();
    void wideIdEdit_data();
    void wideIdEdit();
};

void TestListWindows::supplierWindow()
{
    TestDatabase database;
    run(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('甲公司'),('乙公司')"));
    {
        // The inner block destroys this window before checkEditors builds one of its own.
        Gysgl_Form window(nullptr);
        QCOMPARE(headersOf(window), (QStringList{"编号", "公司名称", "联系人", "电话", "地址", "税号",
                                                 "备注", "创建时间"}));
        // Searched with findChild because QMainWindow::statusBar() would create a bar if there
        // were none. The customer list, in contrast, must have one.
        QCOMPARE(window.findChild<QStatusBar *>(), nullptr);
        QCOMPARE(actionOf(window, "add_action")->toolTip(), QStringLiteral("新增一个供应商信息"));
    }
    checkEditors<Gysgl_Form, GysEdit>("gysmc_lineEdit", 2, QStringLiteral("甲公司"),
                                      QStringLiteral("乙公司"));
}

void TestListWindows::customerWindow()
{
    TestDatabase database;
    // Three customers, so the expected count differs from the two rows whose names are checked.
    run(QStringLiteral("INSERT INTO customer(customer_name) VALUES('张三'),('李四'),('王五')"));
    {
        Kehu_Form window(nullptr);
        QCOMPARE(headersOf(window), (QStringList{"编号", "客户名称", "联系人", "电话", "地址",
                                                 "客户等级", "备注", "创建时间"}));
        QVERIFY(window.findChild<QStatusBar *>(QStringLiteral("statusbar")));
    }
    checkEditors<Kehu_Form, KehuEdit>("customer_name_lineEdit", 3, QStringLiteral("张三"),
                                      QStringLiteral("李四"));
}

void TestListWindows::goodsWindow()
{
    TestDatabase database;
    run(QStringLiteral("INSERT INTO goods(goods_name,unit,category_id,barcode) "
                       "VALUES('铅笔','支',1,'A1'),('橡皮','块',1,'A2')"));
    {
        Spkgl_Form window(nullptr);
        QCOMPARE(headersOf(window), (QStringList{"编号", "商品名称", "规格型号", "单位", "类别",
                                                 "商品条码", "采购进价", "标准售价", "库存数量",
                                                 "库存预警", "状态", "创建时间"}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        // Focus may settle only after events have been processed, so the comparison is retried for
        // a while. The cast is there because both sides must have the same type.
        QTRY_COMPARE(window.focusWidget(),
                     static_cast<QWidget *>(window.findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))));
    }
    checkEditors<Spkgl_Form, Splgl_Edit>("goods_name_lineEdit", 2, QStringLiteral("铅笔"),
                                         QStringLiteral("橡皮"));
}

void TestListWindows::goodsPagesFollowTheTableOrder()
{
    TestDatabase database;
    QSqlQuery q;
    // One transaction around the loop saves a separate commit for each insert.
    q.exec(QStringLiteral("BEGIN"));
    // ids with gaps, and categories both known and unknown
    for (int i = 1; i <= 41; ++i)
        q.exec(QStringLiteral("INSERT INTO goods(id,goods_name,unit,category_id,barcode) "
                              "VALUES(%1,'g%1','个',%2,'%1')")
                   .arg(i * 3)
                   .arg(i % 3));
    q.exec(QStringLiteral("COMMIT"));
    Spkgl_Form window(nullptr);
    // With ids 3, 6, ... 123 and 20 rows a page, page two holds rows 21 to 40, which are ids 63 to
    // 120. Its first row has i = 21 and category 21 % 3 = 0, which is unknown; the next has
    // category 1, which is known. Row 41, id 123, is alone on page three.
    actionOf(window, "down_action")->trigger();
    QCOMPARE(columnOf(window, 0).first(), QStringLiteral("63"));
    QCOMPARE(columnOf(window, 0).last(), QStringLiteral("120"));
    QCOMPARE(columnOf(window, 4).at(0), QStringLiteral("未分类"));
    QVERIFY(columnOf(window, 4).at(1) != QStringLiteral("未分类"));
    actionOf(window, "end_action")->trigger();
    QCOMPARE(columnOf(window, 0), QStringList{"123"});
    QCOMPARE(labelOf(window), QStringLiteral("当前状态：分页显示   每页 20 条数据    第 3 页 / 共 3 页"));
    actionOf(window, "showAll_action")->trigger();
    QCOMPARE(labelOf(window), allText.arg(41));
}

void TestListWindows::addFromPageTwoShowsAllRows()
{
    TestDatabase database;
    QSqlQuery q;
    q.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 25; ++i)
        q.exec(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('s%1')").arg(i));
    q.exec(QStringLiteral("COMMIT"));
    Gysgl_Form window(nullptr);
    // 25 suppliers make two pages, and page two holds five of them, so a count of 25 afterwards
    // can only come from the full list.
    actionOf(window, "down_action")->trigger();
    openEditor<GysEdit>("gysmc_lineEdit", [&] { actionOf(window, "add_action")->trigger(); });
    QCOMPARE(labelOf(window), allText.arg(25));
    QCOMPARE(tableOf(window)->model()->rowCount(), 25);
    // The add command switches the view by itself: the show-all action stays unchecked and the
    // page box keeps the 2 it had before.
    QVERIFY(!actionOf(window, "showAll_action")->isChecked());
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("page_SpinBox"))->value(), 2);
}

void TestListWindows::goodsListShowsCategoryStatusAndMoney()
{
    TestDatabase database;
    // Each row covers one case per column. Categories 0 and 999 do not exist, status 2 has no text
    // and shows empty, and the price 'abc' is not a number and is shown as it is. 0.005 rounds up
    // to "0.01", and 1234567.891 appears without grouping or an exponent.
    run(QStringLiteral(
        "INSERT INTO goods(goods_name,unit,category_id,barcode,purchase_price,sale_price,is_delete) "
        "VALUES('有类','个',1,'1',12.5,3,0),('无类','个',0,'2',1234567.891,0.005,1),"
        "('怪状态','个',999,'3','abc',7,2)"));
    Spkgl_Form window(nullptr);
    QCOMPARE(columnOf(window, 4).at(1), QStringLiteral("未分类"));
    QCOMPARE(columnOf(window, 4).at(2), QStringLiteral("未分类"));
    QVERIFY(columnOf(window, 4).at(0) != QStringLiteral("未分类"));
    QCOMPARE(columnOf(window, 10), (QStringList{"正常", "已删除", ""}));
    QCOMPARE(columnOf(window, 6), (QStringList{"12.50", "1234567.89", "abc"}));
    QCOMPARE(columnOf(window, 7), (QStringList{"3.00", "0.01", "7.00"}));
    // only the display is formatted
    QCOMPARE(tableOf(window)->model()->index(0, 6).data(Qt::EditRole).toDouble(), 12.5);
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT purchase_price FROM goods WHERE barcode='2'"))
                 .toDouble(),
             1234567.891);
}

void TestListWindows::searchColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");

    // "5566" lies inside the phone number 1355667, so a match in the middle must count. The "not
    // searched" rows use text that is present in the data, so their empty result means the column
    // is ignored.
    QTest::newRow("customer phone part") << "customer" << "5566" << QStringList{"2"};
    QTest::newRow("customer contact") << "customer" << "联系" << QStringList{"1"};
    QTest::newRow("customer level not searched") << "customer" << "VIP" << QStringList();
    QTest::newRow("customer address not searched") << "customer" << "上海" << QStringList();
    QTest::newRow("goods barcode part") << "goods" << "9012" << QStringList{"2"};
    QTest::newRow("goods name") << "goods" << "可乐" << QStringList{"1"};
    QTest::newRow("goods spec not searched") << "goods" << "罐装" << QStringList();
    QTest::newRow("goods empty box") << "goods" << "" << QStringList{"1", "2"};
}

void TestListWindows::searchColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QStringList, ids);

    TestDatabase database;
    // Both customers share the same address and level, so a search that did look at these columns
    // would return two ids and not merely one.
    run(QStringLiteral("INSERT INTO customer(id,customer_name,contact_person,phone,address,level) "
                       "VALUES(1,'甲','联系人','100','上海','VIP'),(2,'乙','','1355667','上海','VIP')"));
    run(QStringLiteral("INSERT INTO goods(id,goods_name,spec,unit,category_id,barcode) "
                       "VALUES(1,'可乐','罐装','罐',1,'111'),(2,'饼干','','盒',1,'6901234')"));
    std::unique_ptr<QMainWindow> window;
    if (table == QLatin1String("customer"))
        window = std::make_unique<Kehu_Form>(nullptr);
    else
        window = std::make_unique<Spkgl_Form>(nullptr);
    search(*window, text);
    QCOMPARE(columnOf(*window, 0), ids);
}

void TestListWindows::listsFollowTheTableOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("wholeList");

    // The insert text is appended to a WITH clause that defines n(i), so it has to start where
    // that clause ends. The last column is an unordered SELECT, whose row order is the one the
    // window is expected to follow.
    QTest::newRow("supplier") << "supplier"
                              << "INSERT INTO supplier(id,supplier_name) SELECT i * 3, 's' || i FROM n"
                              << "SELECT id FROM supplier";
    QTest::newRow("customer") << "customer"
                              << "INSERT INTO customer(id,customer_name) SELECT i * 3, 'c' || i FROM n"
                              << "SELECT id FROM customer";
    // The LEFT JOIN keeps goods whose category is unknown; i % 5 produces such rows, category 0
    // among them.
    QTest::newRow("goods") << "goods"
                           << "INSERT INTO goods(id,goods_name,unit,category_id,barcode) "
                              "SELECT i * 3, 'g' || i, '个', i % 5, 'b' || i FROM n"
                           << "SELECT g.id FROM goods g LEFT JOIN goods_category c "
                              "ON g.category_id = c.id";
}

// Opening runs one count and one page; the pages and the whole list, read from
// its end, hold the rows of the table in its own order, ids with gaps and all.
void TestListWindows::listsFollowTheTableOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);
    QFETCH(QString, wholeList);

    TestDatabase database;
    // inserted from the highest id down
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1300 UNION ALL SELECT i - 1 FROM n WHERE i > 1) ")
        + insert);
    // Read before the trace starts, so that this query is not counted among the window's own
    // statements.
    QStringList ids;
    QSqlQuery plain(wholeList);
    while (plain.next())
        ids << plain.value(0).toString();
    QCOMPARE(ids.size(), 1300);

    StatementTrace trace;
    std::unique_ptr<QMainWindow> window = openList(table);
    const QStringList opening = trace.take();
    QCOMPARE(opening.size(), 2);
    QCOMPARE(opening.first(), QStringLiteral("select count(*) from ") + table);
    QVERIFY2(opening.last().contains(QLatin1String("LIMIT 0,20")), qPrintable(opening.last()));
    QCOMPARE(columnOf(*window, 0), ids.mid(0, 20));
    actionOf(*window, "down_action")->trigger();
    QCOMPARE(columnOf(*window, 0), ids.mid(20, 20));
    actionOf(*window, "end_action")->trigger();
    // 1300 rows at 20 a page make 65 pages, so the last one starts at offset 1280.
    QCOMPARE(columnOf(*window, 0), ids.mid(1280));

    actionOf(*window, "showAll_action")->trigger();
    QCOMPARE(labelOf(*window), allText.arg(1300));
    QAbstractItemModel *model = tableOf(*window)->model();
    QCOMPARE(model->rowCount(), 1300);
    // Asks for the last row first, so a model that loads rows on demand has to cope with a jump to
    // its end; prepend puts the ids back in forward order.
    QStringList backward;
    for (int row = model->rowCount() - 1; row >= 0; --row)
        backward.prepend(model->index(row, 0).data().toString());
    QCOMPARE(backward, ids);
}

void TestListWindows::wideIdDeleteByRowHeader_data()
{
    addWideIdRows();
}

// the row header chosen is the row deleted, whatever the width of its id
void TestListWindows::wideIdDeleteByRowHeader()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    TestDatabase database;
    ScriptedInteraction interaction;
    insertWideIds(table);
    std::unique_ptr<QMainWindow> window = openList(table);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTableView *view = tableOf(*window);
    const int row = rowOf(*window, id);
    QVERIFY(row >= 0);
    QHeaderView *header = view->verticalHeader();
    // Clicks the middle of the row's header section, in the coordinates of the header's viewport,
    // which is the widget that receives the mouse. This selects the row without going through a
    // cell.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->width() / 2,
                             header->sectionViewportPosition(row) + header->sectionSize(row) / 2));

    // Queued before the action, because the question is asked and answered while trigger() is
    // running.
    interaction.answer(QMessageBox::Yes);
    actionOf(*window, "del_action")->trigger();

    QCOMPARE(interaction.boxTexts(), QStringList{"确定删除选中的 1 条数据？"});
    // The table must have lost this one row and kept the others; the two checks after it require
    // the same of the view.
    QCOMPARE(namesById(table), fixtureNamesWith(id, QString()));
    QCOMPARE(rowOf(*window, id), -1);
    QCOMPARE(tableOf(*window)->model()->rowCount(), wideFixtureIds.size() - 1);
}

void TestListWindows::wideIdEdit_data()
{
    addWideIdRows();
}

// 修改 shows the current row's data and saving writes that row alone
void TestListWindows::wideIdEdit()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    TestDatabase database;
    ScriptedInteraction interaction;
    insertWideIds(table);
    std::unique_ptr<QMainWindow> window = openList(table);
    QTableView *view = tableOf(*window);
    const int row = rowOf(*window, id);
    QVERIFY(row >= 0);
    view->setCurrentIndex(view->model()->index(row, 2));

    QString shown;
    // Typed as QDialog because the editor's class depends on the table; the fields are found by
    // name instead.
    ModalDriver<QDialog> driver([&](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QLatin1String(nameFieldOf(table)));
        // Read before it is overwritten, since it tells which record the dialog had loaded.
        shown = name->text();
        name->setText(QStringLiteral("改名"));
        dialog->findChild<QPushButton *>(QStringLiteral("ok_Btn"))->click();
        // Clicked after saving so that the modal loop ends even if ok_Btn leaves the dialog open.
        dialog->findChild<QPushButton *>(QStringLiteral("exit_Btn"))->click();
    });
    actionOf(*window, "edit_action")->trigger();

    // Checked first: without a handled dialog, the text in shown would mean nothing.
    QVERIFY(driver.wasHandled());
    QCOMPARE(shown, QStringLiteral("n%1").arg(id));
    QCOMPARE(interaction.boxTexts(), QStringList{"编辑数据成功"});
    QCOMPARE(namesById(table), fixtureNamesWith(id, QStringLiteral("改名")));
}

// Supplies main() with a QApplication, which widgets need. The .moc include is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
