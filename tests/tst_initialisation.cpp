/*
 * Exercises the dialog that empties business tables according to ticked check boxes. The tests
 * that press its button first fill the tables, queue the answer to the confirmation question and
 * then click, comparing row counts with what the boxes should have touched. The recorded message
 * boxes tell how the run went: the question comes first, then either one success message or a
 * warning for each failed statement. The last test restarts the database to see which seed rows
 * return and how new ids are numbered.
 */
#include "app/xtcshDialog.h"
#include "db/DbHelper.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TestInitialisation final : public QObject
{
    Q_OBJECT

private slots:
    void eachBoxEmptiesItsTables_data();
    void eachBoxEmptiesItsTables();
    void selectAllTicksAndUnticksEveryBox();
    void answerNoDeletesNothing();
    void failingStatementLetsTheRestRun();
    void seedsComeBackAtNextStart();
};

namespace {
// The order counts: the first nine names line up by index with singleTables in the data function,
// and the last two each stand for a pair of tables. The select-all box is left out, as it has no
// table of its own.
const QStringList boxNames{"gys_checkBox",  "kh_checkBox",   "spfl_checkBox", "spxx_checkBox",
                           "kcb_checkBox",  "cgd_checkBox",  "cgmx_checkBox", "xsd_checkBox",
                           "xsmx_checkBox", "cgth_checkBox", "khth_checkBox"};
// Exactly the tables that ticking every box must empty: nine with a box each and two pairs for the
// returns.
const QStringList businessTables{"supplier",        "customer",        "goods_category",
                                 "goods",           "stock",           "purchase_order",
                                 "purchase_detail", "sale_order",      "sale_detail",
                                 "purchase_return", "purchase_return_item", "customer_return",
                                 "customer_return_item"};
// No box covers these, so their counts must survive every run.
const QStringList keptTables{"staff", "MyValues", "stock_log"};

// One row in every table, two in the operators' table.
void fillEveryTable()
{
    // Order heads come before their details, so id 1 exists when a detail names it. There is no
    // insert for goods_category because a fresh database already has categories, and the one for
    // staff adds to an existing account, which is why 2 is expected there.
    const QStringList inserts{
        "INSERT INTO supplier(supplier_name) VALUES('供应商甲')",
        "INSERT INTO customer(customer_name) VALUES('客户甲')",
        "INSERT INTO goods(goods_name,unit,category_id,stock_num) VALUES('可乐','瓶',1,10)",
        "INSERT INTO stock(goods_id,stock_num) VALUES(1,10)",
        "INSERT INTO purchase_order(purchase_no,supplier_id,staff_id) VALUES('RKD-1',1,1)",
        "INSERT INTO purchase_detail(purchase_id,goods_id,buy_num) VALUES(1,1,2)",
        "INSERT INTO sale_order(sale_no,customer_id,staff_id) VALUES('XSD-1',1,1)",
        "INSERT INTO sale_detail(sale_id,goods_id,sale_num) VALUES(1,1,1)",
        "INSERT INTO purchase_return(return_no) VALUES('CGTHD-1')",
        "INSERT INTO purchase_return_item(purchase_return_id,goods_id) VALUES(1,1)",
        "INSERT INTO customer_return(return_no) VALUES('KHTHD-1')",
        "INSERT INTO customer_return_item(customer_return_id,goods_id) VALUES(1,1)",
        "INSERT INTO staff(staff_name,login_name,login_pwd,role) VALUES('张三','clerk','x','user')",
        "INSERT INTO MyValues(TextOne,TextTwo,TextThree) VALUES('店','电话','标语')",
        "INSERT INTO stock_log(goods_id,change_num,before_stock,after_stock,bill_type,bill_id,"
        "operate_staff) VALUES(1,1,0,1,'RKD',1,1)",
    };
    for (const QString &insert : inserts)
        QVERIFY2(DbHelper::instance()->execute(insert), qPrintable(insert));
}

// Keyed by table name, so two snapshots can be compared as whole maps. It counts every table,
// which is why the test that drops two of them counts one by one instead.
QMap<QString, int> rowCounts()
{
    QMap<QString, int> counts;
    for (const QString &table : businessTables + keptTables)
        counts[table] = TestDatabase::count(table);
    return counts;
}

QCheckBox *box(xtcshDialog &dialog, const QString &name)
{
    return dialog.findChild<QCheckBox *>(name);
}

// The click returns after the whole run, message boxes included. The answer must therefore be
// queued before this call, and the recorded boxes can be read right after it.
void initialise(xtcshDialog &dialog)
{
    dialog.findChild<QPushButton *>("cshBtn")->click();
}

void expectQuestion(const ScriptedInteraction &interaction, xtcshDialog *dialog)
{
    // first() needs a non-empty list. How many boxes there are is left to the callers, since it
    // differs: 1 after No, 2 on success, 3 when two statements fail.
    QVERIFY(!interaction.boxes.isEmpty());
    const RecordedBox &question = interaction.boxes.first();
    QCOMPARE(question.kind, Interaction::BoxKind::Question);
    QCOMPARE(question.parent, dialog);
    QCOMPARE(question.title, QStringLiteral("初始化？"));
    QCOMPARE(question.text, QStringLiteral("初始化将删除所选中的数据,请谨慎操作！\n确定要初始化吗？"));
}
}

void TestInitialisation::eachBoxEmptiesItsTables_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("emptied");

    const QStringList singleTables{"supplier",        "customer",   "goods_category", "goods",
                                   "stock",           "purchase_order", "purchase_detail",
                                   "sale_order",      "sale_detail"};
    // Box and table are paired by position: index 3, for example, joins spxx_checkBox with goods.
    // Inserting a name in one list without the other would shift the pairs after it.
    for (int i = 0; i < singleTables.size(); ++i)
        QTest::newRow(qPrintable(boxNames[i])) << QStringList{boxNames[i]}
                                               << QStringList{singleTables[i]};
    QTest::newRow("cgth_checkBox") << QStringList{"cgth_checkBox"}
                                   << QStringList{"purchase_return", "purchase_return_item"};
    QTest::newRow("khth_checkBox") << QStringList{"khth_checkBox"}
                                   << QStringList{"customer_return", "customer_return_item"};
    QTest::newRow("every box") << boxNames << businessTables;
    // With nothing ticked the dialog still asks and still reports success, and no count may
    // change.
    QTest::newRow("no box") << QStringList{} << QStringList{};
}

void TestInitialisation::eachBoxEmptiesItsTables()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, emptied);
    ScriptedInteraction interaction;
    TestDatabase database;
    fillEveryTable();
    // Taken after filling and before the dialog exists, so any difference later comes from the
    // dialog.
    const QMap<QString, int> before = rowCounts();
    xtcshDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("系统初始化"));
    for (const QString &name : ticked)
        box(dialog, name)->setChecked(true);

    interaction.answer(QMessageBox::Yes);
    initialise(dialog);

    expectQuestion(interaction, &dialog);
    QCOMPARE(interaction.boxes.size(), 2);
    QCOMPARE(interaction.boxes[1].kind, Interaction::BoxKind::Information);
    QCOMPARE(interaction.boxes[1].parent, &dialog);
    QCOMPARE(interaction.boxes[1].title, QStringLiteral("提示！"));
    QCOMPARE(interaction.boxes[1].text, QStringLiteral("已初始化成功。"));
    const QMap<QString, int> after = rowCounts();
    // Looks at every table, not just the expected ones. With kh_checkBox ticked, customer must
    // drop to 0 while staff stays at 2.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(after[it.key()], emptied.contains(it.key()) ? 0 : it.value());
    // the boxes stay as they were
    for (const QString &name : boxNames)
        QCOMPARE(box(dialog, name)->isChecked(), ticked.contains(name));
}

void TestInitialisation::selectAllTicksAndUnticksEveryBox()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    xtcshDialog dialog(nullptr);
    dialog.show();
    auto *all = box(dialog, "allNo_checkBox");
    for (const QString &name : boxNames)
        QVERIFY(!box(dialog, name)->isChecked());

    all->click();
    for (const QString &name : boxNames)
        QVERIFY2(box(dialog, name)->isChecked(), qPrintable(name));

    // a single box does not move the select-all box
    box(dialog, "kh_checkBox")->click();
    // Staying ticked matters for the next step, because a click on the box then means untick.
    QVERIFY(all->isChecked());

    // kh_checkBox is already clear at this point. The boxes must take over the state of the
    // select-all box; flipping each one would tick this one again.
    all->click();
    for (const QString &name : boxNames)
        QVERIFY2(!box(dialog, name)->isChecked(), qPrintable(name));
    QVERIFY(interaction.boxes.isEmpty());
}

void TestInitialisation::answerNoDeletesNothing()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    fillEveryTable();
    const QMap<QString, int> before = rowCounts();
    xtcshDialog dialog(nullptr);
    // Every box is ticked, so the answer No is all that keeps the tables from being emptied.
    box(dialog, "allNo_checkBox")->click();

    interaction.answer(QMessageBox::No);
    initialise(dialog);

    expectQuestion(interaction, &dialog);
    QCOMPARE(interaction.boxes.size(), 1);
    QCOMPARE(rowCounts(), before);
}

// With no transaction around them, the statements before and after a failing
// one still take effect, in the order of the boxes.
void TestInitialisation::failingStatementLetsTheRestRun()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    fillEveryTable();
    // Removing two tables makes exactly two deletes fail: one early in the order, with many
    // statements after it, and one that shares its box with purchase_return_item.
    QVERIFY(DbHelper::instance()->execute("DROP TABLE customer"));
    QVERIFY(DbHelper::instance()->execute("DROP TABLE purchase_return"));
    xtcshDialog dialog(nullptr);
    box(dialog, "allNo_checkBox")->click();

    interaction.answer(QMessageBox::Yes);
    initialise(dialog);

    expectQuestion(interaction, &dialog);
    QCOMPARE(interaction.boxes.size(), 3);
    // Starts at 1 because box 0 is the question. The two dropped tables account for the two
    // warnings.
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(interaction.boxes[i].kind, Interaction::BoxKind::Warning);
        QCOMPARE(interaction.boxes[i].title, QStringLiteral("警告！"));
        QVERIFY(interaction.boxes[i].text.startsWith(QStringLiteral("执行失败：：")));
    }
    QVERIFY(!interaction.boxTexts().contains(QStringLiteral("已初始化成功。")));
    // The dropped tables cannot be counted and are skipped. purchase_return_item is not, so it
    // must be empty although the delete for its partner failed.
    for (const QString &table : businessTables) {
        if (table != "customer" && table != "purchase_return")
            QCOMPARE(TestDatabase::count(table), 0);
    }
    QCOMPARE(TestDatabase::count("staff"), 2);
    QCOMPARE(TestDatabase::count("MyValues"), 1);
    QCOMPARE(TestDatabase::count("stock_log"), 1);
}

void TestInitialisation::seedsComeBackAtNextStart()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    fillEveryTable();
    // Has to be read before the table is emptied, as it is the base for the id expected at the
    // end.
    const int lastSupplier = TestDatabase::scalar("SELECT MAX(id) FROM supplier").toInt();
    {
        // The inner block destroys the dialog before the database underneath is restarted.
        xtcshDialog dialog(nullptr);
        box(dialog, "allNo_checkBox")->click();
        interaction.answer(QMessageBox::Yes);
        initialise(dialog);
    }
    // Makes sure the categories are really gone, so those found after the restart were written by
    // it.
    QCOMPARE(TestDatabase::count("goods_category"), 0);

    QVERIFY(database.restart());

    QSqlQuery categories = DbHelper::instance()->query(
        "SELECT id,category_name,parent_id FROM goods_category ORDER BY id");
    QStringList names;
    int firstId = 0;
    while (categories.next()) {
        // The list of names is still empty on the first record alone, which makes this the lowest
        // id.
        if (names.isEmpty())
            firstId = categories.value(0).toInt();
        names << categories.value(1).toString();
        QCOMPARE(categories.value(2).toInt(), 0);
    }
    QCOMPARE(names, (QStringList{"食品", "家电", "日用品"}));
    // the numbering goes on where it was
    QCOMPARE(firstId, 4);
    // The account that existed before is not added a second time, and suppliers do not return at
    // all.
    QCOMPARE(TestDatabase::count("staff"), 2);
    QCOMPARE(TestDatabase::count("supplier"), 0);
    QVERIFY(DbHelper::instance()->execute("INSERT INTO supplier(supplier_name) VALUES('新')"));
    // The table was empty before the insert, so numbering from the highest id present would begin
    // at 1 again. Getting 2 after a last id of 1 shows that the counter outlived the deletion.
    QCOMPARE(TestDatabase::scalar("SELECT id FROM supplier").toInt(), lastSupplier + 1);
}

QTEST_MAIN(TestInitialisation)
#include "tst_initialisation.moc"
