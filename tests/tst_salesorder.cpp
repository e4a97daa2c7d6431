#include "db/DbHelper.h"
#include "masterdata/AddKehu.h"
#include "sales/Kjxsd_Form.h"
#include "support/EntryDriver.h"
#include "support/ModalDriver.h"
#include "support/PrivateCups.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

class TestSalesOrder final : public QObject
{
    Q_OBJECT

public:
    // No printer of the developer's may be seen: the print question's Yes
    // must meet no receipt printer.
    static void initMain();

private slots:
    void formAsOpened();
    void refusedSaveChangesNothing_data();
    void refusedSaveChangesNothing();
    void quantityEqualToStockLeavesZero();
    void savedOrderStoresExactlyItsRows();
    void printQuestion_data();
    void printQuestion();
    void receivedAboveTotalIsRefused();
    void largeIdsAreChosenAndStored();
    void stockBeyond32BitsCoversOrder();
    void secondSaveOfOneNumberIsRefused();
    void newDocumentKeepsCustomerPayAndOperator();
    void quickAddReloadsCustomers();
    void goodsArePickedAtTheirSalePrice();
};

namespace {
// One text serves the four choices, so the message does not tell which of them is missing.
const QString chooseText = QStringLiteral("请正确选择操作员或客户、以及单据状态！");

// two customers, the seeded operator, two goods with their stock
void seed()
{
    // The ids 1 and 2 match the positions in the customer box, where index 0 is the placeholder.
    // The stocks of 10 and 5 are the figures behind the expected values in the tests.
    EntryDriver::run("INSERT INTO customer (id,customer_name) VALUES (1,'老客户'),(2,'新客户')");
    EntryDriver::run("INSERT INTO goods (id,goods_name,unit,category_id,purchase_price,sale_price,stock_num) "
        "VALUES (1,'可口可乐','瓶',1,2.5,3.5,10),(2,'洗衣粉','袋',3,9,12.5,5)");
}

// what a refused save must leave as it was: the two tables and the stock
// (read by position: a fixture may rename the stock column)
QList<QVariant> state()
{
    // The list holds the two row counts and then the stock of each goods in id order: {0, 0, 10,
    // 5} straight after seed().
    QList<QVariant> values{TestDatabase::count("sale_order"), TestDatabase::count("sale_detail")};
    QSqlQuery goods("SELECT * FROM goods ORDER BY id");
    while (goods.next())
        values << goods.value(8);
    return values;
}

// Reads the stock by column name, so it suits only the tests that leave the goods table as it was
// created.
int stockOf(int goodsId)
{
    return TestDatabase::scalar("SELECT stock_num FROM goods WHERE id=?", {goodsId}).toInt();
}

// The window with the choices a save needs.
class Entry
{
public:
    // The driver is told the object names of the detail table and of the buttons that add a row
    // and save.
    Entry()
        : window(nullptr)
        , drive(window, "ddmx_tableWidget", "addItem_Btn", "save_Btn")
    {
    }

    QString number() const { return drive.child<QLineEdit>("sale_no_lineEdit")->text(); }

    // Index 1 is the first real entry after the placeholder: customer 1 and the seeded operator.
    // The states are set by text; on a box that is not editable an unknown text would leave the
    // selection as it was.
    void chooseAll() const
    {
        drive.child<QComboBox>("customer_id_comboBox")->setCurrentIndex(1);
        drive.child<QComboBox>("staff_id_comboBox")->setCurrentIndex(1);
        drive.child<QComboBox>("order_status_comboBox")->setCurrentText("待出库");
        drive.child<QComboBox>("pay_status_comboBox")->setCurrentText("未收款");
    }

    // Must stay declared before drive: members are initialised in the order of declaration, and
    // drive is built from window.
    Kjxsd_Form window;
    EntryDriver drive;
};

// The cells as typed: goods id, name, quantity and unit price. The subtotal is left out because
// the window works it out.
QStringList cola(const QString &quantity)
{
    return {"1", "可口可乐", quantity, "3.50"};
}

}

// Qt Test calls initMain() before it creates the application object, so the isolation is in place
// before Qt can look for printers.
void TestSalesOrder::initMain()
{
    PrivateCups::isolate();
}

void TestSalesOrder::formAsOpened()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    // Taken one second early, so that a time field which drops fractions of a second still falls
    // inside the range.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Entry entry;
    QCOMPARE(entry.window.size(), QSize(676, 489));
    QCOMPARE(entry.window.font().pointSize(), 9);
    QVERIFY(entry.number().startsWith("XSD-"));
    // The prefix takes 4 characters, which leaves 19 for the rest of the number.
    QCOMPARE(entry.number().size(), 23);
    QVERIFY(entry.drive.child<QLineEdit>("sale_no_lineEdit")->isReadOnly());
    const QDateTimeEdit *created = entry.drive.child<QDateTimeEdit>("order_time_dateTimeEdit");
    QVERIFY(created->isReadOnly());
    // Tab goes on to the next field, it types no tab into the remark
    QVERIFY(entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->tabChangesFocus());
    QVERIFY(created->dateTime() >= before && created->dateTime() <= QDateTime::currentDateTime());

    // Reads the entries of a box in order, the placeholder included, so a reordered or doubled
    // entry fails the comparison.
    const auto items = [&](const char *name) {
        QStringList texts;
        QComboBox *combo = entry.drive.child<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    QCOMPARE(items("customer_id_comboBox"), (QStringList{"请选择---", "老客户", "新客户"}));
    QCOMPARE(items("staff_id_comboBox"), (QStringList{"请选择---", "系统管理员"}));
    QCOMPARE(items("order_status_comboBox"), (QStringList{"请选择---", "待出库", "已出库", "作废"}));
    QCOMPARE(items("pay_status_comboBox"), (QStringList{"请选择---", "未收款", "已结清", "部分收款"}));
    for (const char *name : {"customer_id_comboBox", "staff_id_comboBox", "order_status_comboBox",
                             "pay_status_comboBox"})
        QCOMPARE(entry.drive.child<QComboBox>(name)->currentIndex(), 0);
    // Each entry carries the customer's id as its data; the position in the list is no substitute
    // for it once ids have gaps.
    QCOMPARE(entry.drive.child<QComboBox>("customer_id_comboBox")->itemData(1).toInt(), 1);

    QTableWidget *table = entry.drive.table();
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"商品ID", "商品名称", "数量", "单价", "小计"}));
    QCOMPARE(table->rowCount(), 0);
    // Total and amount owed are worked out by the window; only the amount received is open to
    // typing.
    QVERIFY(entry.drive.child<QDoubleSpinBox>("total_money_doubleSpinBox")->isReadOnly());
    QVERIFY(entry.drive.child<QDoubleSpinBox>("wfqk_doubleSpinBox")->isReadOnly());
    QVERIFY(!entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->isReadOnly());
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->maximum(), 999999999.99);
    for (const char *name : {"total_money_doubleSpinBox", "yfje_doubleSpinBox", "wfqk_doubleSpinBox"}) {
        const QDoubleSpinBox *amount = entry.drive.child<QDoubleSpinBox>(name);
        QCOMPARE(amount->decimals(), 2);
        QCOMPARE(amount->minimum(), 0.0);
        QCOMPARE(amount->maximum(), 999999999.99);
    }
    QVERIFY(interaction.boxes.isEmpty());
}

void TestSalesOrder::refusedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("fixture");    // statements run before the save, ";;" apart
    QTest::addColumn<QStringList>("lines");  // typed rows, "|" between the cells
    QTest::addColumn<QString>("unchosen");   // the choice left on the placeholder
    QTest::addColumn<QStringList>("titles"); // the boxes, in order
    QTest::addColumn<QString>("text");       // what the boxes tell

    const QStringList oneCola{"1|可口可乐|2|3.50"};
    QTest::newRow("no rows") << "" << QStringList() << "" << QStringList{"提示"} << "请添加销售明细";
    for (const char *choice : {"customer_id_comboBox", "staff_id_comboBox",
                               "order_status_comboBox", "pay_status_comboBox"})
        QTest::newRow(choice) << "" << oneCola << choice << QStringList{"提示！"} << chooseText;
    QTest::newRow("order status blank, as after 新开一单")
        << "" << oneCola << "blank status" << QStringList{"提示！"} << chooseText;
    QTest::newRow("negative quantity, before anything runs")
        << "" << QStringList{"2|洗衣粉|1|12.50", "1|可口可乐|-1|3.50"} << ""
        << QStringList{"提示！"} << "商品【可口可乐】的数量不能为负数！";
    QTest::newRow("number already stored")
        << "INSERT INTO sale_order (sale_no,customer_id,staff_id) VALUES ('{number}',1,1)"
        << oneCola << "" << QStringList{"警告！", "主表保存失败"} << "UNIQUE constraint failed";
    QTest::newRow("line insert fails")
        << "CREATE TRIGGER refuse BEFORE INSERT ON sale_detail "
           "BEGIN SELECT RAISE(ABORT,'line refused'); END"
        << oneCola << "" << QStringList{"警告！", "明细保存失败"} << "line refused";
    QTest::newRow("stock query fails")
        << "ALTER TABLE goods RENAME COLUMN stock_num TO on_hand" << oneCola << ""
        << QStringList{"查询库存失败"} << "no such column";
    QTest::newRow("quantity above stock")
        << "" << QStringList{"1|可口可乐|11|3.50"} << "" << QStringList{"库存不足"}
        << "商品【可口可乐】库存不足！\n现有库存：10，销售数量：11";
    QTest::newRow("two lines of one goods above stock together")
        << "" << QStringList{"1|可口可乐|6|3.50", "2|洗衣粉|5|12.50", "1|可口可乐|5|3.50"} << ""
        << QStringList{"库存不足"} << "商品【可口可乐】库存不足！\n现有库存：10，销售数量：11";
    QTest::newRow("two lines of the largest quantity above stock together")
        << "" << QStringList{"1|可口可乐|2147483647|0", "1|可口可乐|2147483647|0"} << ""
        << QStringList{"库存不足"}
        << "商品【可口可乐】库存不足！\n现有库存：10，销售数量：4294967294";
    QTest::newRow("quantity too large for a line")
        << "" << QStringList{"1|可口可乐|99999999999|3.50"} << "" << QStringList{"提示！"}
        << "商品【可口可乐】的数量不能超过2147483647！";
    QTest::newRow("a quantity without goods")
        << "" << QStringList{"1|可口可乐|1|3.50", "|洗衣粉|5|12.50"} << "" << QStringList{"提示！"}
        << "第2行没有选择商品，请双击商品ID选择商品！";
    QTest::newRow("negative price")
        << "" << QStringList{"1|可口可乐|1|-3.50"} << "" << QStringList{"提示！"}
        << "商品【可口可乐】的单价不能为负数！";
    QTest::newRow("lines beyond the total")
        << "" << QStringList{"1|可口可乐|1|999999999.99", "2|洗衣粉|1|12.50"} << ""
        << QStringList{"提示！"}
        << "明细金额合计1000000012.49超出单据总金额的范围（0.00～999999999.99）！";
    // read as 0 they would sell for nothing
    QTest::newRow("quantity not a whole number")
        << "" << QStringList{"1|可口可乐|2.5|3.50"} << "" << QStringList{"提示！"}
        << "商品【可口可乐】的数量必须是整数！";
    QTest::newRow("quantity in letters")
        << "" << QStringList{"2|洗衣粉|1|12.50", "1|可口可乐|abc|3.50"} << ""
        << QStringList{"提示！"} << "商品【可口可乐】的数量必须是整数！";
    QTest::newRow("price in letters")
        << "" << QStringList{"1|可口可乐|2|abc"} << "" << QStringList{"提示！"}
        << "商品【可口可乐】的单价必须是数字！";
    for (const char *line : {"1|可口可乐|2|999999999.99", "1|可口可乐|1|1e307",
                             "1|可口可乐|2|5e306"})
        QTest::newRow(qPrintable(QStringLiteral("line amount beyond the total: %1").arg(line)))
            << "" << QStringList{line} << "" << QStringList{"提示！"}
            << "商品【可口可乐】的金额超出单据总金额的范围（0.00～999999999.99）！";
    QTest::newRow("goods id without goods")
        << "" << QStringList{"99|无此商品|1|1.00"} << "" << QStringList{"库存不足"}
        << "商品【无此商品】库存不足！\n现有库存：0，销售数量：1";
    QTest::newRow("goods id without goods, quantity 0")
        << "" << QStringList{"1|可口可乐|1|3.50", "99|无此商品|0|1.00"} << ""
        << QStringList{"库存商品数量更新失败！"} << "商品ID【99】没有对应的商品！";
    QTest::newRow("stock update fails")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON goods "
           "BEGIN SELECT RAISE(ABORT,'stock refused'); END"
        << oneCola << "" << QStringList{"警告！", "库存商品数量更新失败！"} << "stock refused";
    QTest::newRow("begin fails") << "BEGIN" << oneCola << "" << QStringList{"警告！"}
                                 << "执行失败：：";
    QTest::newRow("commit fails")
        << EntryDriver::failingCommit("sale_order")
        << oneCola << "" << QStringList{"警告！", "保存失败"} << "单据没有保存。";
}

// Each refusal leaves the order, its lines and the stock as they were, asks
// no print question and reports no success.
void TestSalesOrder::refusedSaveChangesNothing()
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
    // Comes after chooseAll(), so that exactly one choice is missing and the refusal can be put
    // down to it.
    entry.drive.unchoose(unchosen, "order_status_comboBox");
    entry.drive.typeLines(lines);
    // Run after the window is filled in: the order number is known only now, and the triggers and
    // the renamed column affect nothing but the save.
    EntryDriver::run(QString(fixture).replace("{number}", entry.number()));
    // Taken after the fixture, whose own rows belong to the state to be kept; with the number
    // already stored, sale_order starts at 1.
    const QList<QVariant> before = state();

    entry.drive.save();

    entry.drive.expectRefusal(interaction, titles, text);
    EntryDriver::expectUnchanged(fixture, state, before);
    // The typed rows stay in the window, so the user can correct them and save again.
    QCOMPARE(entry.drive.table()->rowCount(), lines.size());
}

void TestSalesOrder::quantityEqualToStockLeavesZero()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine(cola("10"));
    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));
    QCOMPARE(stockOf(1), 0);
    QCOMPARE(TestDatabase::count("sale_order"), 1);
}

void TestSalesOrder::savedOrderStoresExactlyItsRows()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.child<QComboBox>("order_status_comboBox")->setCurrentText("已出库");
    entry.drive.child<QComboBox>("pay_status_comboBox")->setCurrentText("部分收款");
    entry.drive.typeLine(cola("4"));
    entry.drive.typeLine({"2", "洗衣粉", "1", "12.50"});
    entry.drive.child<QPushButton>("addItem_Btn")->click();   // left empty
    entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(20.0);
    entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->setPlainText("下午送货");
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("total_money_doubleSpinBox")->value(), 26.5);
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("wfqk_doubleSpinBox")->value(), 6.5);
    const QString number = entry.number();
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);

    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(interaction.boxes.size(), 2);
    QCOMPARE(interaction.boxes[0].kind, Interaction::BoxKind::Question);
    QCOMPARE(interaction.boxes[0].parent, &entry.window);
    QCOMPARE(interaction.boxes[0].title, QStringLiteral("打印小票"));
    QCOMPARE(interaction.boxes[0].text, QStringLiteral("是否打印小票？"));
    QCOMPARE(interaction.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(interaction.boxes[1].kind, Interaction::BoxKind::Information);
    QCOMPARE(interaction.boxes[1].parent, &entry.window);
    QCOMPARE(interaction.boxes[1].title, QStringLiteral("成功"));
    QCOMPARE(interaction.boxes[1].text, QStringLiteral("已成功销售开单。"));

    QSqlQuery order("SELECT id,sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
                    "pay_status,order_status,order_time,remark FROM sale_order");
    QVERIFY(order.next());
    const int id = order.value(0).toInt();
    QCOMPARE(order.value(1).toString(), number);
    QCOMPARE(order.value(2).toInt(), 1);
    QCOMPARE(order.value(3).toInt(), 1);
    QCOMPARE(order.value(4).toDouble(), 26.5);
    QCOMPARE(order.value(5).toDouble(), 20.0);
    QCOMPARE(order.value(6).toDouble(), 6.5);
    QCOMPARE(order.value(7).toString(), QStringLiteral("部分收款"));
    QCOMPARE(order.value(8).toString(), QStringLiteral("已出库"));
    const QDateTime stored = QDateTime::fromString(order.value(9).toString(), Qt::ISODateWithMs);
    QVERIFY2(stored >= before && stored <= after, qPrintable(order.value(9).toString()));
    QCOMPARE(order.value(10).toString(), QStringLiteral("下午送货"));
    QVERIFY(!order.next());

    QSqlQuery detail("SELECT sale_id,goods_id,sale_num,sale_price,sub_total FROM sale_detail "
                     "ORDER BY id");
    const QList<QList<QVariant>> expected{{id, 1, 4, 3.5, 14.0}, {id, 2, 1, 12.5, 12.5},
                                          {id, 0, 0, 0.0, 0.0}};
    for (const QList<QVariant> &row : expected) {
        QVERIFY(detail.next());
        QCOMPARE(detail.value(0).toInt(), row[0].toInt());
        QCOMPARE(detail.value(1).toInt(), row[1].toInt());
        QCOMPARE(detail.value(2).toInt(), row[2].toInt());
        QCOMPARE(detail.value(3).toDouble(), row[3].toDouble());
        QCOMPARE(detail.value(4).toDouble(), row[4].toDouble());
    }
    QVERIFY(!detail.next());
    QCOMPARE(stockOf(1), 6);
    QCOMPARE(stockOf(2), 4);
    // the window keeps the order it shows
    QCOMPARE(entry.number(), number);
    QCOMPARE(entry.drive.table()->rowCount(), 3);
}

void TestSalesOrder::printQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("No") << false << QStringList{"打印小票", "成功"};
    // With no printer to be found, the warning stands between the question and the report of
    // success.
    QTest::newRow("Yes, no receipt printer") << true << QStringList{"打印小票", "提示", "成功"};
}

// The order is saved before the question: a receipt that cannot be printed
// costs nothing but the warning.
void TestSalesOrder::printQuestion()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, titles);
    ScriptedInteraction interaction;
    // The answer has to be in place before the save, because the question is asked and answered
    // while save() runs.
    interaction.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine(cola("2"));
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), titles);
    if (yes) {
        QCOMPARE(interaction.boxes[1].kind, Interaction::BoxKind::Warning);
        QCOMPARE(interaction.boxes[1].parent, &entry.window);
        QCOMPARE(interaction.boxes[1].text,
                 QStringLiteral("未找到小票打印机【POS-58】，小票未打印！"));
    }
    QVERIFY(interaction.prints.isEmpty());
    QCOMPARE(TestDatabase::count("sale_order"), 1);
    QCOMPARE(TestDatabase::count("sale_detail"), 1);
    // 10 - 2 = 8 for both answers, so the answer to the print question has no effect on what is
    // stored.
    QCOMPARE(stockOf(1), 8);
}

// A payment above the total would be stored beside an unpaid 0 that no
// payment dialog can account for: refused before anything runs. The whole
// total received owes nothing.
void TestSalesOrder::receivedAboveTotalIsRefused()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine(cola("2"));
    entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(10.0);
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("wfqk_doubleSpinBox")->value(), 0.0);
    const QList<QVariant> before = state();
    entry.drive.save();
    entry.drive.expectRefusal(interaction, {"提示！"}, "已付金额不能大于单据总金额！");
    QCOMPARE(state(), before);

    interaction.clear();
    entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(7.0);
    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));
    QCOMPARE(TestDatabase::scalar("SELECT fwqk_money FROM sale_order").toDouble(), 0.0);
    QCOMPARE(TestDatabase::scalar("SELECT yfje_money FROM sale_order").toDouble(), 7.0);
}

// A customer and goods with ids beyond 32 bits beside small ones: the order
// stores exactly those and lowers exactly that goods' stock.
void TestSalesOrder::largeIdsAreChosenAndStored()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    EntryDriver::run("INSERT INTO customer (id,customer_name) VALUES (3,'三号'),(4294967298,'大客户');;"
                     "INSERT INTO goods (id,goods_name,unit,category_id,sale_price,stock_num) "
                     "VALUES (3,'牙刷','支',1,3,4),(4,'肥皂','块',1,4,5),(5,'毛巾','条',1,10,6),"
                     "(4294967297,'大米','袋',1,50,10)");
    Entry entry;
    entry.chooseAll();
    auto *customers = entry.drive.child<QComboBox>("customer_id_comboBox");
    customers->setCurrentIndex(customers->findText("大客户"));
    entry.drive.typeLine({"4294967297", "大米", "2", "50"});
    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();

    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));
    QCOMPARE(TestDatabase::scalar("SELECT customer_id FROM sale_order").toLongLong(),
             Q_INT64_C(4294967298));
    QCOMPARE(TestDatabase::scalar("SELECT goods_id FROM sale_detail").toLongLong(),
             Q_INT64_C(4294967297));
    QCOMPARE(TestDatabase::scalar("SELECT group_concat(stock_num) FROM "
                                  "(SELECT stock_num FROM goods ORDER BY id)").toString(),
             QStringLiteral("10,5,4,5,6,8"));
}

void TestSalesOrder::stockBeyond32BitsCoversOrder()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    EntryDriver::run("UPDATE goods SET stock_num = 3000000000 WHERE id = 1");
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine(cola("5"));
    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));
    QCOMPARE(TestDatabase::scalar("SELECT stock_num FROM goods WHERE id = 1").toLongLong(),
             Q_INT64_C(2999999995));
}

// The unique number refuses the second save; the stock stays as the first left it.
void TestSalesOrder::secondSaveOfOneNumberIsRefused()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    entry.chooseAll();
    entry.drive.typeLine(cola("3"));
    interaction.answer(QMessageBox::No);   // no receipt
    entry.drive.save();
    interaction.clear();
    entry.drive.save();
    QCOMPARE(interaction.boxTitles(), (QStringList{"警告！", "主表保存失败"}));
    QCOMPARE(TestDatabase::count("sale_order"), 1);
    QCOMPARE(TestDatabase::count("sale_detail"), 1);
    QCOMPARE(stockOf(1), 7);
}

void TestSalesOrder::newDocumentKeepsCustomerPayAndOperator()
{
    // The button and the menu action must do the same; each gets a database and a window of its
    // own, so neither sees what the other left.
    for (const char *way : {"new_Btn", "add_action"}) {
        ScriptedInteraction interaction;
        TestDatabase database;
        seed();
        Entry entry;
        entry.chooseAll();
        // Picks the second customer and another pay status than chooseAll() does, so a reset to
        // those first choices would be noticed.
        entry.drive.child<QComboBox>("customer_id_comboBox")->setCurrentIndex(2);
        entry.drive.child<QComboBox>("pay_status_comboBox")->setCurrentText("已结清");
        entry.drive.typeLine(cola("2"));
        entry.drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(3.0);
        entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->setPlainText("备注");
        const QString number = entry.number();
        // The number depends on the moment it is made; without the wait both could come from the
        // same millisecond.
        QTest::qWait(2);   // a later moment gives another number

        if (QLatin1String(way) == QLatin1String("new_Btn"))
            entry.drive.child<QPushButton>("new_Btn")->click();
        else
            entry.drive.child<QAction>("add_action")->trigger();

        QVERIFY(entry.number() != number);
        QVERIFY(entry.number().startsWith("XSD-"));
        QCOMPARE(entry.drive.child<QComboBox>("customer_id_comboBox")->currentText(), QStringLiteral("新客户"));
        QCOMPARE(entry.drive.child<QComboBox>("pay_status_comboBox")->currentText(), QStringLiteral("已结清"));
        QCOMPARE(entry.drive.child<QComboBox>("staff_id_comboBox")->currentIndex(), 1);
        // The status is left with no entry selected, which is not the placeholder at index 0. It
        // has to be chosen again before the next save.
        QCOMPARE(entry.drive.child<QComboBox>("order_status_comboBox")->currentIndex(), -1);
        QCOMPARE(entry.drive.table()->rowCount(), 0);
        QCOMPARE(entry.drive.child<QPlainTextEdit>("remark_plainTextEdit")->toPlainText(), QString());
        for (const char *amount : {"total_money_doubleSpinBox", "yfje_doubleSpinBox", "wfqk_doubleSpinBox"})
            QCOMPARE(entry.drive.child<QDoubleSpinBox>(amount)->value(), 0.0);
        // Starting a new document drops the unsaved rows without asking.
        QVERIFY(interaction.boxes.isEmpty());
    }
}

void TestSalesOrder::quickAddReloadsCustomers()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    // The pointer is taken before the reload and used after it, so the same box must be refilled
    // and not replaced.
    QComboBox *customers = entry.drive.child<QComboBox>("customer_id_comboBox");
    customers->setCurrentIndex(1);
    // Set up before the click, because the handler has to act on the dialog while the click is
    // still being processed; wasHandled() is read straight after.
    ModalDriver<AddKehu> driver([](AddKehu *dialog) {
        dialog->findChild<QLineEdit *>("customer_name_lineEdit")->setText("刚加的客户");
        dialog->findChild<QPushButton *>("add_Btn")->click();
    });
    entry.drive.child<QPushButton>("tjgys_Btn")->click();
    QVERIFY(driver.wasHandled());
    // The placeholder, the two seeded customers and the new one make 4, with the new one at index
    // 3.
    QCOMPARE(customers->count(), 4);
    QCOMPARE(customers->itemText(3), QStringLiteral("刚加的客户"));
    // Reloading goes back to the placeholder: neither the earlier choice at index 1 nor the new
    // customer is selected.
    QCOMPARE(customers->currentIndex(), 0);
}

// The picker of the sales windows hands over the sale price, not the
// purchase price; add, delete and the double click each act once.
void TestSalesOrder::goodsArePickedAtTheirSalePrice()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry;
    // The picking below works with double clicks on the table, so the window has to be on the
    // screen.
    entry.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&entry.window));
    entry.drive.child<QPushButton>("addItem_Btn")->click();
    entry.drive.child<QPushButton>("addItem_Btn")->click();
    entry.drive.table()->setCurrentCell(1, 0);
    entry.drive.child<QPushButton>("delItem_Btn")->click();
    // Two clicks add two rows and one delete leaves 1. If each click acted twice, there would be 4
    // rows less 2.
    QCOMPARE(entry.drive.table()->rowCount(), 1);
    // The two calls differ only in their second argument and must give 0 and then 1, so the name
    // column opens nothing while the id column does.
    QCOMPARE(entry.drive.pickGoods(0, 1, 1), 0);
    QCOMPARE(entry.drive.pickGoods(0, 0, 1), 1);
    QTableWidget *table = entry.drive.table();
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("洗衣粉"));
    // 洗衣粉 is bought at 9 and sold at 12.50, so the price cell tells the two apart.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("12.50"));
    // The subtotal equals the unit price, so the picked row counts as one piece without a quantity
    // having been typed.
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("12.50"));
    QCOMPARE(entry.drive.child<QDoubleSpinBox>("total_money_doubleSpinBox")->value(), 12.5);
    QVERIFY(interaction.boxes.isEmpty());
}

QTEST_MAIN(TestSalesOrder)
#include "tst_salesorder.moc"
