/*
 * Drives the customer return window as a user would and checks what reaches the database. A test
 * opens a fresh database, seeds it, then fills in the form through Entry and its EntryDriver, and
 * the saving tests press save and compare message boxes, return header, item lines and goods stock
 * with the expected values. Accepted saves must add the returned quantities to stock, while
 * refused ones must leave all three tables as they were. The order matters: the
 * ScriptedInteraction and the database come before the window, so they also outlive it, and
 * seeding comes before the window is built.
 */
#include "db/DbHelper.h"
#include "sales/Khth_Form.h"
#include "support/EntryDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// Qt Test runs each private slot as a test of its own, except that a slot ending in _data fills
// the table for the slot of the same name, which then runs once per row. A new test therefore has
// to be declared under private slots to run at all.
class TestCustomerReturn final : public QObject
{
    Q_OBJECT

private slots:
    void formAsOpened();
    void returnAddsStockWithoutCheck();
    void refusedSaveChangesNothing_data();
    void refusedSaveChangesNothing();
    void storedNumberIsRefused_data();
    void storedNumberIsRefused();
    void typedAmountsAreStored_data();
    void typedAmountsAreStored();
    void newDocumentKeepsCustomerOperatorAndReason();
    void goodsArePickedAtTheirSalePrice();
};

namespace {
// Shared by the rows for a missing customer, operator or status, since the form answers all of
// these with one text.
const QString chooseText = QStringLiteral("请正确选择操作员或客户、以及单据状态！");

// a customer, the seeded operator, goods with no stock and with a little
void seed()
{
    // The ids are fixed because the tests use them as literals: goods 1 starts with no stock and
    // goods 2 with 5, and the expected stock figures are counted from there.
    EntryDriver::run("INSERT INTO customer (id,customer_name) VALUES (1,'老客户'),(2,'新客户')");
    EntryDriver::run("INSERT INTO goods (id,goods_name,unit,category_id,purchase_price,sale_price,stock_num) "
        "VALUES (1,'可口可乐','瓶',1,2.5,3.5,0),(2,'洗衣粉','袋',3,9,12.5,5)");
}

// Snapshot for before and after comparisons: the number of headers, the number of item lines, then
// the stock of each goods in id order. Straight after seed() it is 0, 0, 0, 5. Ordering by id
// keeps the positions comparable between two calls.
QList<QVariant> state()
{
    QList<QVariant> values{TestDatabase::count("customer_return"),
                           TestDatabase::count("customer_return_item")};
    // The query runs on construction against Qt's default connection, so a TestDatabase has to be
    // alive when this is called.
    QSqlQuery goods("SELECT stock_num FROM goods ORDER BY id");
    while (goods.next())
        values << goods.value(0);
    return values;
}

int stockOf(int goodsId)
{
    return TestDatabase::scalar("SELECT stock_num FROM goods WHERE id=?", {goodsId}).toInt();
}

// The window with the choices a save needs.
class Entry
{
public:
    // The driver is given the window and the object names of its table, add button and save
    // button; renaming one of these in the form means changing it here as well.
    Entry()
        : window(nullptr)
        , drive(window, "tableWidget", "addItems_Btn", "save_Btn")
    {
    }

    QLineEdit *number() const { return drive.child<QLineEdit>("return_no_lineEdit"); }

    void chooseAll() const
    {
        // Index 0 is not a customer, so index 1 is customer 1, which the header check relies on;
        // index 2 is customer 2.
        drive.child<QComboBox>("customer_id_comboBox")->setCurrentIndex(1);
        drive.child<QComboBox>("czy_comboBox")->setCurrentIndex(1);
        drive.child<QComboBox>("status_comboBox")->setCurrentText("待审核");
    }

    // Members are built in the order they are declared, and drive takes window in its constructor,
    // so window has to stay first. On destruction the driver goes before the window it works on.
    Khth_Form window;
    EntryDriver drive;
};
}

void TestCustomerReturn::formAsOpened()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    QCOMPARE(entry.window.size(), QSize(669, 450));
    QCOMPARE(entry.window.font().pointSize(), 9);
    QVERIFY(entry.number()->text().startsWith("KHTHD-"));
    // The prefix takes 6 of the 25 characters, which leaves 19 for the generated part.
    QCOMPARE(entry.number()->text().size(), 25);
    QVERIFY(!entry.number()->isReadOnly());
    // Tab goes on to the next field, it types no tab into the remark
    QVERIFY(entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->tabChangesFocus());
    QCOMPARE(entry.drive.child<QDateEdit>("return_date_dateEdit")->date(), QDate::currentDate());
    QComboBox *status = entry.drive.child<QComboBox>("status_comboBox");
    QStringList words;
    for (int i = 0; i < status->count(); ++i)
        words << status->itemText(i);
    QCOMPARE(words, (QStringList{"请选择---", "待审核", "已确认", "已取消"}));
    // Two seeded customers plus the leading entry that stands for no choice.
    QCOMPARE(entry.drive.child<QComboBox>("customer_id_comboBox")->count(), 3);
    QCOMPARE(entry.drive.child<QComboBox>("czy_comboBox")->itemText(1), QStringLiteral("系统管理员"));
    QDoubleSpinBox *total = entry.drive.child<QDoubleSpinBox>("total_amount_doubleSpinBox");
    QVERIFY(!total->isReadOnly());
    QCOMPARE(total->decimals(), 2);
    // The same upper limit that the refusal of a too large line amount quotes in its message.
    QCOMPARE(total->maximum(), 999999999.99);
    QVERIFY(interaction.boxes.isEmpty());
}

// Goods without stock are taken back; the reason is kept as typed, the
// operator is chosen but not stored.
void TestCustomerReturn::returnAddsStockWithoutCheck()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    // Replaces the status set by chooseAll(), so the stored status checked below can only come
    // from this choice.
    entry.drive.child<QComboBox>("status_comboBox")->setCurrentText("已确认");
    entry.drive.child<QLineEdit>("thyy_lineEdit")->setText("  包装破损 ");
    entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->setPlainText("门店退回");
    // Blanks around the number are dropped on saving, whereas those around the reason above are
    // kept; both are checked in the stored header.
    entry.number()->setText("  KHTHD-手填 ");
    entry.drive.typeLine({"1", "可口可乐", "3", "3.50"});
    entry.drive.typeLine({"2", "洗衣粉", "7", "12.50"});
    // 3 × 3.50 = 10.50 and 7 × 12.50 = 87.50, together 98.00, which the box shows before anything
    // is saved.
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("total_amount_doubleSpinBox")->value(), 98.0);
    // One millisecond is taken off to leave room at the lower end of the window in which the
    // stored time has to fall.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);

    entry.drive.save();
    const QDateTime after = QDateTime::currentDateTime();

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &entry.window, "成功",
                              "已成功退货开单。");
    // Goods 1 goes from 0 to 3 and goods 2 from 5 to 12, so a return needs no stock to begin with.
    QCOMPARE(stockOf(1), 3);
    QCOMPARE(stockOf(2), 12);
    QSqlQuery header("SELECT id,return_no,customer_id,return_date,total_amount,status,"
                     "return_reason,remark,create_time FROM customer_return");
    QVERIFY(header.next());
    const int id = header.value(0).toInt();
    QCOMPARE(header.value(1).toString(), QStringLiteral("KHTHD-手填"));
    QCOMPARE(header.value(2).toInt(), 1);
    const QDateTime stored = QDateTime::fromString(header.value(3).toString(), Qt::ISODateWithMs);
    QVERIFY2(stored >= before && stored <= after, qPrintable(header.value(3).toString()));
    // Both columns have to hold the identical text, so one moment in time serves for the two of
    // them.
    QCOMPARE(header.value(8).toString(), header.value(3).toString());
    QCOMPARE(header.value(4).toDouble(), 98.0);
    QCOMPARE(header.value(5).toString(), QStringLiteral("已确认"));
    QCOMPARE(header.value(6).toString(), QStringLiteral("  包装破损 "));
    QCOMPARE(header.value(7).toString(), QStringLiteral("门店退回"));
    QVERIFY(!header.next());

    QSqlQuery items("SELECT customer_return_id,goods_id,goods_name,return_qty,price,subtotal "
                    "FROM customer_return_item ORDER BY id");
    QVERIFY(items.next());
    // Ties the line to the header read above through its id.
    QCOMPARE(items.value(0).toInt(), id);
    QCOMPARE(items.value(1).toInt(), 1);
    QCOMPARE(items.value(2).toString(), QStringLiteral("可口可乐"));
    QCOMPARE(items.value(3).toInt(), 3);
    QCOMPARE(items.value(4).toDouble(), 3.5);
    QCOMPARE(items.value(5).toDouble(), 10.5);
    QVERIFY(items.next());
    QCOMPARE(items.value(1).toInt(), 2);
    QCOMPARE(items.value(3).toInt(), 7);
    QCOMPARE(items.value(5).toDouble(), 87.5);
    QVERIFY(!items.next());
}

void TestCustomerReturn::refusedSaveChangesNothing_data()
{
    // fixture is SQL run once the form is filled in, lines holds table rows with cells split by |,
    // unchosen names the choice to take back, and titles and text describe the expected refusal.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("unchosen");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("text");

    const QStringList oneCola{"1|可口可乐|2|3.50"};
    QTest::newRow("no rows") << "" << QStringList() << "" << QStringList{"提示"} << "请添加销售明细";
    // The combo box name serves both as the row's name and as the choice to undo, so one row is
    // made per required choice.
    for (const char *choice : {"customer_id_comboBox", "czy_comboBox", "status_comboBox"})
        QTest::newRow(choice) << "" << oneCola << choice << QStringList{"提示！"} << chooseText;
    QTest::newRow("status blank, as after 新开一单")
        << "" << oneCola << "blank status" << QStringList{"提示！"} << chooseText;
    // Stock 5 would drop to 3 if the -2 were simply added. The valid first line shows that one bad
    // line refuses the whole document.
    QTest::newRow("negative quantity would lower the stock")
        << "" << QStringList{"1|可口可乐|1|3.50", "2|洗衣粉|-2|12.50"} << ""
        << QStringList{"提示！"} << "商品【洗衣粉】的数量不能为负数！";
    // The message counts rows from 1, so the second typed line is reported as 2.
    QTest::newRow("a quantity without goods would move no stock")
        << "" << QStringList{"1|可口可乐|1|3.50", "0|洗衣粉|2|12.50"} << ""
        << QStringList{"提示！"} << "第2行没有选择商品，请双击商品ID选择商品！";
    // One more than the largest 32-bit signed integer, which is the limit named in the message.
    QTest::newRow("quantity too large for a line")
        << "" << QStringList{"2|洗衣粉|2147483648|12.50"} << "" << QStringList{"提示！"}
        << "商品【洗衣粉】的数量不能超过2147483647！";
    QTest::newRow("negative price")
        << "" << QStringList{"2|洗衣粉|1|-12.50"} << "" << QStringList{"提示！"}
        << "商品【洗衣粉】的单价不能为负数！";
    // read as 0 they would take goods back for nothing, or none at all
    QTest::newRow("quantity not a whole number")
        << "" << QStringList{"2|洗衣粉|2.5|12.50"} << "" << QStringList{"提示！"}
        << "商品【洗衣粉】的数量必须是整数！";
    QTest::newRow("price in letters")
        << "" << QStringList{"1|可口可乐|1|3.50", "2|洗衣粉|1|abc"} << ""
        << QStringList{"提示！"} << "商品【洗衣粉】的单价必须是数字！";
    // 2 × 5e306 is 1e307, still a finite double, so only a comparison with the total's range can
    // catch it.
    QTest::newRow("line amount beyond the total")
        << "" << QStringList{"2|洗衣粉|2|5e306"} << "" << QStringList{"提示！"}
        << "商品【洗衣粉】的金额超出单据总金额的范围（0.00～999999999.99）！";
    QTest::newRow("header insert fails")
        << "CREATE TRIGGER refuse BEFORE INSERT ON customer_return "
           "BEGIN SELECT RAISE(ABORT,'header refused'); END"
        << oneCola << "" << QStringList{"警告！", "主表保存失败"} << "header refused";
    // In SQLite, RAISE(ABORT) undoes just the statement that fired the trigger and leaves the
    // transaction open. A header already inserted disappears only if the save rolls back, and the
    // unchanged counts prove that it does.
    QTest::newRow("line insert fails")
        << "CREATE TRIGGER refuse BEFORE INSERT ON customer_return_item "
           "BEGIN SELECT RAISE(ABORT,'line refused'); END"
        << oneCola << "" << QStringList{"警告！", "明细保存失败"} << "line refused";
    QTest::newRow("stock update fails")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON goods "
           "BEGIN SELECT RAISE(ABORT,'stock refused'); END"
        << oneCola << "" << QStringList{"警告！", "库存商品数量更新失败！"} << "stock refused";
    // An UPDATE that matches no row is not an SQL error, so the save has to notice that nothing
    // was changed. The first line is valid, and its stock must not be raised either.
    QTest::newRow("goods id without goods")
        << "" << QStringList{"1|可口可乐|1|3.50", "99|无此商品|4|1.00"} << ""
        << QStringList{"库存商品数量更新失败！"} << "商品ID【99】没有对应的商品！";
    // The fixture leaves a transaction open on the connection, and SQLite does not nest them, so
    // the save cannot begin its own.
    QTest::newRow("begin fails") << "BEGIN" << oneCola << "" << QStringList{"警告！"}
                                 << "执行失败：：";
    QTest::newRow("commit fails")
        << EntryDriver::failingCommit("customer_return")
        << oneCola << "" << QStringList{"警告！", "保存失败"} << "单据没有保存。";
}

void TestCustomerReturn::refusedSaveChangesNothing()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, lines);
    QFETCH(QString, unchosen);
    QFETCH(QStringList, titles);
    QFETCH(QString, text);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.unchoose(unchosen, "status_comboBox");
    entry.drive.typeLines(lines);
    // Runs after the typing and just before the snapshot, so the fixture can disturb only the save
    // itself.
    EntryDriver::run(fixture);
    const QList<QVariant> before = state();

    entry.drive.save();

    entry.drive.expectRefusal(interaction, titles, text);
    // state is passed as a function, not as a result, so that the tables can be read again and
    // compared with before.
    EntryDriver::expectUnchanged(fixture, state, before);
}

void TestCustomerReturn::storedNumberIsRefused_data()
{
    QTest::addColumn<bool>("sameWindow");
    QTest::newRow("saved twice from one window") << true;
    QTest::newRow("number typed as another return's") << false;
}

// Saving one return twice would take its goods back twice.
void TestCustomerReturn::storedNumberIsRefused()
{
    QFETCH(bool, sameWindow);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry first;
    first.chooseAll();
    first.drive.typeLine({"2", "洗衣粉", "1", "12.50"});
    first.drive.save();
    QCOMPARE(stockOf(2), 6);
    // Forgets the box of the successful first save; otherwise the refusal below would not be the
    // only one.
    interaction.clear();

    Entry other;
    // Either the same window saves again or a second one does; the steps from here on are common
    // to both rows.
    Entry &second = sameWindow ? first : other;
    if (!sameWindow) {
        other.chooseAll();
        other.drive.typeLine({"2", "洗衣粉", "3", "12.50"});
        // The trailing blanks must not make this a different number. Were it accepted, goods 2
        // would go from 6 to 9.
        other.number()->setText(first.number()->text() + "  ");
    }
    second.drive.save();

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, &second.window, "主表保存失败",
                              QStringLiteral("单据编号【%1】已存在，请新开一单！")
                                  .arg(first.number()->text()));
    QCOMPARE(TestDatabase::count("customer_return"), 1);
    QCOMPARE(TestDatabase::count("customer_return_item"), 1);
    QCOMPARE(stockOf(2), 6);
}

void TestCustomerReturn::typedAmountsAreStored_data()
{
    QTest::addColumn<QString>("subtotal");   // typed over the line's, empty: not typed
    QTest::addColumn<double>("total");       // typed last, 0: not typed
    // The line is 2 × 3.50 = 7.00 in every row, so a stored 7 means the computed value and 5 or 6
    // means a typed one.
    QTest::addColumn<double>("storedTotal");
    QTest::addColumn<double>("storedSubtotal");
    // the refund may differ from the lines
    QTest::newRow("total typed") << "" << 5.0 << 5.0 << 7.0;
    // the total follows a subtotal typed over, before any save
    QTest::newRow("subtotal typed") << "6" << 0.0 << 6.0 << 6.0;
    QTest::newRow("subtotal typed, then the total") << "6" << 5.0 << 5.0 << 6.0;
}

// What the return stores is what its boxes show after the last typing.
void TestCustomerReturn::typedAmountsAreStored()
{
    QFETCH(QString, subtotal);
    QFETCH(double, total);
    QFETCH(double, storedTotal);
    QFETCH(double, storedSubtotal);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine({"1", "可口可乐", "2", "3.50"});
    // Column 4 holds the line's subtotal. It is typed before the total because changing it
    // recalculates the total and would overwrite a typed 5.
    if (!subtotal.isEmpty())
        entry.drive.table()->item(0, 4)->setText(subtotal);
    if (total != 0.0)
        entry.drive.child<QDoubleSpinBox>("total_amount_doubleSpinBox")->setValue(total);
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    QCOMPARE(TestDatabase::scalar("SELECT total_amount FROM customer_return").toDouble(),
             storedTotal);
    QCOMPARE(TestDatabase::scalar("SELECT subtotal FROM customer_return_item").toDouble(),
             storedSubtotal);
}

void TestCustomerReturn::newDocumentKeepsCustomerOperatorAndReason()
{
    // The button and the menu action must behave alike, so each gets its own database and window.
    for (const char *way : {"new_Btn", "add_action"}) {
        ScriptedInteraction interaction;
        TestDatabase database;
        seed();
        Entry entry;
        entry.chooseAll();
        entry.drive.child<QComboBox>("customer_id_comboBox")->setCurrentIndex(2);
        entry.drive.child<QLineEdit>("thyy_lineEdit")->setText("质量问题");
        entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->setPlainText("备注");
        entry.drive.typeLine({"1", "可口可乐", "2", "3.50"});
        const QString number = entry.number()->text();
        // Lets the clock move on, so that a number derived from the time cannot come out equal to
        // the previous one.
        QTest::qWait(2);

        if (QLatin1String(way) == QLatin1String("new_Btn"))
            entry.drive.child<QPushButton>("new_Btn")->click();
        else
            entry.drive.child<QAction>("add_action")->trigger();

        QVERIFY(entry.number()->text() != number);
        QVERIFY(entry.number()->text().startsWith("KHTHD-"));
        QCOMPARE(entry.drive.child<QComboBox>("customer_id_comboBox")->currentText(), QStringLiteral("新客户"));
        QCOMPARE(entry.drive.child<QComboBox>("czy_comboBox")->currentIndex(), 1);
        QCOMPARE(entry.drive.child<QLineEdit>("thyy_lineEdit")->text(), QStringLiteral("质量问题"));
        // The status is left with no entry selected, not on its first entry; the refusal test
        // covers saving in that state.
        QCOMPARE(entry.drive.child<QComboBox>("status_comboBox")->currentIndex(), -1);
        QCOMPARE(entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->toPlainText(), QString());
        QCOMPARE(entry.drive.table()->rowCount(), 0);
        QCOMPARE(entry.drive.child<QDoubleSpinBox>("total_amount_doubleSpinBox")->value(), 0.0);

        // and the reason goes with the next return
        entry.drive.child<QComboBox>("status_comboBox")->setCurrentText("待审核");
        entry.drive.typeLine({"2", "洗衣粉", "1", "12.50"});
        entry.drive.save();
        // No WHERE is needed: the first document was dropped unsaved, so the table holds just this
        // one return.
        QCOMPARE(TestDatabase::scalar("SELECT return_reason FROM customer_return").toString(),
                 QStringLiteral("质量问题"));
        QCOMPARE(TestDatabase::scalar("SELECT customer_id FROM customer_return").toInt(), 2);
    }
}

// Goods come back at their sale price; add, delete and the double click
// each act once.
void TestCustomerReturn::goodsArePickedAtTheirSalePrice()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&entry.window));
    entry.drive.child<QPushButton>("addItems_Btn")->click();
    entry.drive.child<QPushButton>("addItems_Btn")->click();
    // Delete works on the current row, so one is selected first. Two adds and one delete leave one
    // row; an add button that fired twice per click would leave three.
    entry.drive.table()->setCurrentCell(0, 0);
    entry.drive.child<QPushButton>("delItems_Btn")->click();
    QCOMPARE(entry.drive.table()->rowCount(), 1);
    QCOMPARE(entry.drive.pickGoods(0, 0, 0), 1);
    QCOMPARE(entry.drive.pickGoods(0, 0, 0), 1);   // the same goods again: one more
    QTableWidget *table = entry.drive.table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("可口可乐"));
    // Picking the same goods twice raises the quantity to 2 in the one row, giving 2 × 3.50 =
    // 7.00. The price is the sale price, not the purchase price of 2.50.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("3.50"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("7.00"));
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("total_amount_doubleSpinBox")->value(), 7.0);
    QVERIFY(interaction.boxes.isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCustomerReturn)
#include "tst_customerreturn.moc"
