/*
 * Runs two quick-add dialogs, one for suppliers and one for customers, through the same Qt Test
 * cases. Rows carry a dialog's class name as a string; helpers turn it into a dialog instance and
 * into the table, column and line edit that belong to it. The tests then work the real widgets and
 * check the message boxes recorded by ScriptedInteraction and the rows left in the database.
 */
#include "masterdata/AddGys.h"
#include "masterdata/AddKehu.h"
#include "support/DialogExit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

class TestQuickAdd final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: X_data fills the table, then X runs once per row. QFETCH looks
    // columns up by name and type, so both must match the addColumn calls.
    void formAsOpened_data();
    void formAsOpened();
    void addsByNameAndCloses_data();
    void addsByNameAndCloses();
    void failedInsertKeepsDialogOpen_data();
    void failedInsertKeepsDialogOpen();
    void leavingWithoutAddRejects_data();
    void leavingWithoutAddRejects();
};

namespace {
// what tells the two dialogs apart
struct Partner
{
    QString table;
    QString nameColumn;
    // Object name of the input widget. It is looked up at run time, so renaming the widget in the
    // dialog still compiles but breaks the tests.
    QString nameEdit;
};

// Any kind other than "AddGys" yields the customer entry, so a third dialog needs its own branch
// here and in makeDialog.
Partner partnerOf(const QString &kind)
{
    if (kind == QLatin1String("AddGys"))
        return {"supplier", "supplier_name", "supplier_name_lineEdit"};
    return {"customer", "customer_name", "customer_name_lineEdit"};
}

std::unique_ptr<QDialog> makeDialog(const QString &kind)
{
    if (kind == QLatin1String("AddGys"))
        return std::make_unique<AddGys>(nullptr);
    // With no parent widget, the unique_ptr is the sole owner and the dialog is destroyed when the
    // test function returns.
    return std::make_unique<AddKehu>(nullptr);
}

void bothDialogs()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("supplier") << "AddGys";
    QTest::newRow("customer") << "AddKehu";
}
}

void TestQuickAdd::formAsOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("fixedSize");
    QTest::newRow("supplier") << "AddGys" << "快速添加供应商" << "请输入供应商名称：" << true;
    QTest::newRow("customer") << "AddKehu" << "快速添加客户" << "请输入客户名称：" << false;
}

void TestQuickAdd::formAsOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(bool, fixedSize);
    // Both helpers are declared before the dialog, so by reverse destruction order they outlive
    // it.
    ScriptedInteraction interaction;
    TestDatabase database;
    auto dialog = makeDialog(kind);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), QSize(450, 71));
    // The comparison is true when both size limits equal 450x71. The customer row expects false,
    // meaning at least one limit differs.
    QCOMPARE(dialog->minimumSize() == QSize(450, 71) && dialog->maximumSize() == QSize(450, 71),
             fixedSize);
    QCOMPARE(dialog->font().pointSize(), 9);
    QStringList labels;
    for (auto *each : dialog->findChildren<QLabel *>())
        labels << each->text();
    // Comparing whole lists also fails if the dialog gains a second QLabel.
    QCOMPARE(labels, QStringList{label});
    QCOMPARE(dialog->findChild<QPushButton *>("add_Btn")->text(), QStringLiteral("添加"));
    QCOMPARE(dialog->findChild<QPushButton *>("exit_Btn")->text(), QStringLiteral("取消"));
}

void TestQuickAdd::addsByNameAndCloses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    for (const char *kind : {"AddGys", "AddKehu"}) {
        QTest::addRow("%s, blanks kept", kind) << kind << "  新伙伴 ";
        QTest::addRow("%s, empty name", kind) << kind << "";
    }
}

void TestQuickAdd::addsByNameAndCloses()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    ScriptedInteraction interaction;
    TestDatabase database;
    const Partner partner = partnerOf(kind);
    // names are not unique: the same name goes in again
    QSqlQuery existing;
    // Table and column names cannot be bound as SQL parameters, so they are spliced in from
    // partnerOf; the name itself is bound.
    existing.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                         .arg(partner.table, partner.nameColumn));
    existing.addBindValue(name);
    QVERIFY(existing.exec());
    auto dialog = makeDialog(kind);
    // exec() blocks until the dialog closes, so the typing and clicking must be set up beforehand
    // as a callback.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        shown->findChild<QLineEdit *>(partner.nameEdit)->setText(name);
        shown->findChild<QPushButton *>("add_Btn")->click();
    });
    // A successful add also ends in Rejected, so the result code does not tell a caller whether a
    // row was added.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    // QCOMPARE returns from the test on failure, which keeps the boxes[0] reads below within
    // range.
    QCOMPARE(interaction.boxes.size(), 1);
    QCOMPARE(int(interaction.boxes[0].kind), int(Interaction::BoxKind::Information));
    QCOMPARE(interaction.boxes[0].parent, dialog.get());
    QCOMPARE(interaction.boxes[0].title, QStringLiteral("提示！"));
    QCOMPARE(interaction.boxes[0].text, QStringLiteral("数据添加成功"));
    // One row comes from the direct insert above and one from the dialog, which is why the
    // dialog's row is read as id 2.
    QCOMPARE(TestDatabase::count(partner.table), 2);
    QSqlQuery row(QStringLiteral("SELECT * FROM %1 WHERE id=2").arg(partner.table));
    QVERIFY(row.next());
    QCOMPARE(row.value(partner.nameColumn).toString(), name);
    QVERIFY(!row.value("create_time").isNull());
    // every other column is left to its default, NULL
    for (int column = 2; column < row.record().count() - 1; ++column)
        QVERIFY2(row.value(column).isNull(), qPrintable(row.record().fieldName(column)));
}

void TestQuickAdd::failedInsertKeepsDialogOpen_data()
{
    bothDialogs();
}

void TestQuickAdd::failedInsertKeepsDialogOpen()
{
    QFETCH(QString, kind);
    ScriptedInteraction interaction;
    TestDatabase database;
    const Partner partner = partnerOf(kind);
    // Without its table the dialog's INSERT must fail.
    QVERIFY(QSqlQuery().exec(QStringLiteral("DROP TABLE %1").arg(partner.table)));
    auto dialog = makeDialog(kind);
    // show() returns at once, whereas exec() would block here because the dialog stays open after
    // a failure. click() runs the handler before returning, so the checks can follow directly.
    dialog->show();
    dialog->findChild<QLineEdit *>(partner.nameEdit)->setText("甲");
    dialog->findChild<QPushButton *>("add_Btn")->click();

    QCOMPARE(interaction.boxes.size(), 1);
    QCOMPARE(int(interaction.boxes[0].kind), int(Interaction::BoxKind::Warning));
    QCOMPARE(interaction.boxes[0].title, QStringLiteral("警告！"));
    // Only the prefix is compared; the text after it is left open.
    QVERIFY(interaction.boxes[0].text.startsWith(QStringLiteral("执行失败：：")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(partner.nameEdit)->text(), QStringLiteral("甲"));
}

void TestQuickAdd::leavingWithoutAddRejects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    for (const char *kind : {"AddGys", "AddKehu"}) {
        // Crosses both dialogs with each way of leaving, for example two ways would give four
        // rows.
        for (const QString &way : DialogExit::ways())
            QTest::addRow("%s %s", kind, qPrintable(way)) << kind << way;
    }
}

void TestQuickAdd::leavingWithoutAddRejects()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    ScriptedInteraction interaction;
    TestDatabase database;
    auto dialog = makeDialog(kind);
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        // Text is entered first so that leaving has something to discard; the zero count below
        // shows it was not stored.
        shown->findChild<QLineEdit *>(partnerOf(kind).nameEdit)->setText("不要了");
        DialogExit::leave(shown, way);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QVERIFY(interaction.boxes.isEmpty());
    QCOMPARE(TestDatabase::count(partnerOf(kind).table), 0);
}

// The moc include after this line is needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestQuickAdd)
#include "tst_quickadd.moc"
