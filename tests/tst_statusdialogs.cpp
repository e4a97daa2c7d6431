/*
 * Runs the same checks over four dialogs that change a document's status and remark. windowOf
 * turns a class name into the table, words and SQL of its document, seedDocument stores that
 * document with one goods line, and makeDialog opens the dialog of the same name on it. The
 * dialogs load their document while being built, so the database and its rows have to be there
 * first. Where a dialog is run with exec(), a ModalDriver is set up beforehand to operate it,
 * since exec() blocks. The outcome is read from the table and the recorded message boxes, because
 * exec() is expected to return Rejected even after a successful save.
 */
#include "purchasing/EditCgthd_Zhuangtai.h"
#include "purchasing/EditRkd_Zhuangtai.h"
#include "sales/EditKhth_Zhuangtai.h"
#include "sales/EditXsd_Zhuangtai.h"
#include "patterns/StatusWords.h"
#include "support/DialogExit.h"
#include "support/DocumentRows.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// What every status dialog does, the payment dialogs included, and what the
// status-only dialogs of the returns add.
class TestStatusDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void formAsOpened_data();
    void formAsOpened();
    void focusOrder_data();
    void focusOrder();
    void storedWordPreselected_data();
    void storedWordPreselected();
    void statusStored_data();
    void statusStored();
    void refusedConfirmWritesNothing_data();
    void refusedConfirmWritesNothing();
    void failedUpdateWarns_data();
    void failedUpdateWarns();
    void everyWayOutRejects_data();
    void everyWayOutRejects();
    void unknownDocumentChangesNoRow_data();
    void unknownDocumentChangesNoRow();
};

namespace {
// where the four windows differ
struct StatusWindow
{
    QString table;
    QString statusColumn;
    QStringList words;
    // Also tells the two groups of dialogs apart: where it is false, the tests treat the window as
    // a payment dialog.
    bool preselects;      // the status-only dialogs show the stored word
    QString seedSql;      // document 1, status and remark bound; nothing owed is settled
    QString lineTable;
    QString lineInsert;   // one line of goods 1 on document 1
};

// The names are those used by makeDialog, and in both functions a name that matches none of the
// three tests ends up as EditKhth_Zhuangtai. A new window therefore has to be added to both. The
// seed SQL takes its two bound values in the order status, remark, and the payment documents start
// with 100 in total, 30 paid and 70 owed.
StatusWindow windowOf(const QString &name)
{
    if (name == QLatin1String("EditRkd_Zhuangtai"))
        return {"purchase_order", "order_status", StatusWords::purchaseOrder(), false,
                "INSERT INTO purchase_order (purchase_no,supplier_id,staff_id,total_money,"
                "yfje_money,wfqk_money,order_status,order_time,remark) "
                "VALUES ('NO-1',1,1,100,30,70,?,'2024-05-06T07:08:09',?)",
                "purchase_detail",
                "INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,buy_price,sub_total) "
                "VALUES (1,1,4,2.5,10)"};
    if (name == QLatin1String("EditXsd_Zhuangtai"))
        return {"sale_order", "pay_status", StatusWords::pay(), false,
                "INSERT INTO sale_order (sale_no,customer_id,staff_id,total_money,yfje_money,"
                "fwqk_money,pay_status,order_time,remark) "
                "VALUES ('NO-1',1,1,100,30,70,?,'2024-05-06T07:08:09',?)",
                "sale_detail",
                "INSERT INTO sale_detail (sale_id,goods_id,sale_num,sale_price,sub_total) "
                "VALUES (1,1,4,3.5,14)"};
    if (name == QLatin1String("EditCgthd_Zhuangtai"))
        return {"purchase_return", "status", StatusWords::returnProgress(), true,
                "INSERT INTO purchase_return (return_no,supplier_id,return_date,total_amount,"
                "status,remark,create_time) "
                "VALUES ('NO-1',1,'2024-05-06T07:08:09',10,?,?,'2024-05-06T07:08:09')",
                "purchase_return_item",
                "INSERT INTO purchase_return_item (purchase_return_id,goods_id,goods_name,"
                "return_qty,price,subtotal) VALUES (1,1,'可乐',4,2.5,10)"};
    return {"customer_return", "status", StatusWords::returnProgress(), true,
            "INSERT INTO customer_return (return_no,customer_id,return_date,total_amount,"
            "status,remark,create_time) "
            "VALUES ('NO-1',1,'2024-05-06T07:08:09',10,?,?,'2024-05-06T07:08:09')",
            "customer_return_item",
            "INSERT INTO customer_return_item (customer_return_id,goods_id,goods_name,"
            "return_qty,price,subtotal) VALUES (1,1,'可乐',4,3.5,14)"};
}

std::unique_ptr<QDialog> makeDialog(const QString &name, int id)
{
    if (name == QLatin1String("EditRkd_Zhuangtai"))
        return std::make_unique<EditRkd_Zhuangtai>(nullptr, id);
    if (name == QLatin1String("EditXsd_Zhuangtai"))
        return std::make_unique<EditXsd_Zhuangtai>(nullptr, id);
    if (name == QLatin1String("EditCgthd_Zhuangtai"))
        return std::make_unique<EditCgthd_Zhuangtai>(nullptr, id);
    return std::make_unique<EditKhth_Zhuangtai>(nullptr, id);
}

const QStringList returnWindows = {"EditCgthd_Zhuangtai", "EditKhth_Zhuangtai"};
// Built from returnWindows, which has to stay defined above it: constants of one source file are
// initialised from top to bottom.
const QStringList allWindows = QStringList{"EditRkd_Zhuangtai", "EditXsd_Zhuangtai"}
                               + returnWindows;

// Gives the test one row per dialog, with the class name both as the row's title and as the value
// it fetches.
void addWindowRows(const QStringList &names)
{
    QTest::addColumn<QString>("name");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// document 1 with one line of a goods item in stock
void seedDocument(const StatusWindow &window, const QVariant &status,
                  const QString &remark = QStringLiteral("旧备注"))
{
    // No ids are given, so document and goods get id 1 only because the tables are still empty.
    // The line inserted last refers to both by that id.
    DocumentRows::exec(window.seedSql, {status, remark});
    DocumentRows::exec("INSERT INTO goods (goods_name,unit,category_id,stock_num) "
                       "VALUES ('可乐','瓶',1,10)");
    DocumentRows::exec(window.lineInsert);
}

// The four dialogs are handled through QDialog, so their widgets are found by object name.
// Renaming one in a form makes the lookup return null.
QComboBox *statusBox(QDialog *dialog)
{
    return dialog->findChild<QComboBox *>("zt_comboBox");
}

QPlainTextEdit *remarkEdit(QDialog *dialog)
{
    return dialog->findChild<QPlainTextEdit *>("bzh_plainTextEdit");
}

// click() runs the connected slots before it returns, so the caller can look at the result on the
// next line.
void confirm(QDialog *dialog)
{
    dialog->findChild<QPushButton *>("ok_Btn")->click();
}
}

void TestStatusDialogs::formAsOpened_data()
{
    addWindowRows(allWindows);
}

void TestStatusDialogs::formAsOpened()
{
    QFETCH(QString, name);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    // A word that is not in the dialog's list, so the preselecting dialogs too have to open on the
    // placeholder.
    seedDocument(window, QStringLiteral("未定"));
    auto dialog = makeDialog(name, 1);

    QCOMPARE(dialog->size(), QSize(400, 350));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("单据修改"));
    QCOMPARE(dialog->font().pointSize(), 9);
    QCOMPARE(dialog->findChild<QLineEdit *>("dh_lineEdit")->text(), QStringLiteral("NO-1"));
    QVERIFY(dialog->findChild<QLineEdit *>("dh_lineEdit")->isReadOnly());
    QCOMPARE(remarkEdit(dialog.get())->toPlainText(), QStringLiteral("旧备注"));
    QComboBox *status = statusBox(dialog.get());
    QVERIFY(!status->isEditable());
    const QStringList &words = window.words;
    QCOMPARE(status->count(), words.size() + 1);
    QCOMPARE(status->currentIndex(), 0);
    QCOMPARE(status->itemText(0), QStringLiteral("请选择---"));
    // The placeholder carries -1, so it cannot be confused with a word, whose number equals its
    // position. With three words the data would run -1, 1, 2, 3.
    QCOMPARE(status->itemData(0).toInt(), -1);
    for (int i = 0; i < words.size(); ++i) {
        QCOMPARE(status->itemText(i + 1), words.at(i));
        QCOMPARE(status->itemData(i + 1).toInt(), i + 1);
    }
    QVERIFY(interaction.boxes.isEmpty());
}

void TestStatusDialogs::focusOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("order");
    // the read-only fields take the focus only when clicked
    const QStringList rest = {"zt_comboBox", "bzh_plainTextEdit", "ok_Btn", "exit_Btn"};
    for (const QString &name : allWindows) {
        // The payment dialogs have one more field, the amount, which comes first in their order.
        const bool payment = !windowOf(name).preselects;
        QTest::newRow(qPrintable(name))
            << name << (payment ? QStringList{"xzfje_doubleSpinBox"} + rest : rest);
    }
}

void TestStatusDialogs::focusOrder()
{
    QFETCH(QString, name);
    QFETCH(QStringList, order);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedDocument(windowOf(name), QStringLiteral("未定"));
    auto dialog = makeDialog(name, 1);
    // Keyboard focus needs an active window: before that QApplication::focusWidget() can be null,
    // and the loop works on what it returns.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    QStringList visited;
    // One round more than there are fields: the name is noted before Tab is pressed, so the extra
    // round shows where Tab leads from the last field. Four fields give five visits, the fifth
    // being the first field again.
    for (int i = 0; i <= order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        // a spin box's focus is in its line edit
        if (focus->objectName().isEmpty())
            focus = focus->parentWidget();
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TestStatusDialogs::storedWordPreselected_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    const QString none = QStringLiteral("请选择---");
    for (const QString &name : allWindows) {
        const char *n = qPrintable(name);
        const StatusWindow window = windowOf(name);
        // the payment dialogs have the operator choose every time
        for (const QString &word : window.words)
            QTest::addRow("%s %s", n, qPrintable(word))
                << name << QVariant(word) << (window.preselects ? word : none);
        // The stored word has to match exactly. One that differs by a trailing blank counts as
        // unknown and leaves the placeholder selected.
        QTest::addRow("%s trailing blank", n)
            << name << QVariant(window.words.at(1) + QLatin1Char(' ')) << none;
        QTest::addRow("%s empty", n) << name << QVariant("") << none;
        if (!window.preselects)
            continue;
        // a return keeps its entry window's word, or none, until this dialog sets one
        for (const QString &word : StatusWords::returnEntry())
            QTest::addRow("%s %s", n, qPrintable(word)) << name << QVariant(word) << none;
        // A null variant of string type is bound as SQL NULL, which is a different case from the
        // empty text above.
        QTest::addRow("%s NULL", n) << name << QVariant(QVariant::String) << none;
    }
}

void TestStatusDialogs::storedWordPreselected()
{
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    ScriptedInteraction interaction;
    TestDatabase database;
    // The status goes in before the dialog is built, as the combo box is filled and set in the
    // constructor; the dialog is not even shown here.
    seedDocument(windowOf(name), stored);
    auto dialog = makeDialog(name, 1);
    QCOMPARE(statusBox(dialog.get())->currentText(), shown);
}

void TestStatusDialogs::statusStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");   // empty: the preselected word
    QTest::addColumn<QString>("remark");
    // The rows cover a new word with the remark kept, an edited remark with the preselected word
    // confirmed as it is, and a remark that is emptied. The line break in the second remark has to
    // survive storing and loading.
    for (const QString &name : returnWindows) {
        const char *n = qPrintable(name);
        QTest::addRow("%s a word chosen", n) << name << "待审核" << "已退货" << "旧备注";
        QTest::addRow("%s preselected, remark edited", n)
            << name << "已退货" << "" << "客户\n补了发票";
        QTest::addRow("%s finished, remark emptied", n) << name << "已退货" << "退货完成" << "";
    }
}

void TestStatusDialogs::statusStored()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(QString, remark);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    seedDocument(window, stored);
    const QStringList written = {"status", "remark"};
    // Taken before the dialog exists. Status and remark are left out because they are meant to
    // change; the other columns are compared with this copy afterwards.
    const QVariantMap untouched = DocumentRows::rowWithout(window.table, 1, written);
    const QVariantMap line = DocumentRows::row(window.lineTable, 1);
    auto dialog = makeDialog(name, 1);

    // The driver presses confirm and nothing else, so it is the confirm that has to close the
    // dialog and let exec() return.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        if (!chosen.isEmpty())
            statusBox(shown)->setCurrentText(chosen);
        remarkEdit(shown)->setPlainText(remark);
        confirm(shown);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    QVERIFY(interaction.boxes.isEmpty());
    // With nothing chosen, the preselected word has to be written back unchanged.
    const QString expected = chosen.isEmpty() ? stored : chosen;
    const QVariantMap row = DocumentRows::row(window.table, 1);
    QCOMPARE(row.value("status").toString(), expected);
    // an emptied remark is empty text, not NULL
    QVERIFY(!row.value("remark").isNull());
    // This comparison alone would not notice a NULL, since a null value also reads as an empty
    // string.
    QCOMPARE(row.value("remark").toString(), remark);
    // no stock moves, the lines and the rest of the header stay
    QCOMPARE(DocumentRows::rowWithout(window.table, 1, written), untouched);
    QCOMPARE(DocumentRows::row(window.lineTable, 1), line);
    QCOMPARE(TestDatabase::scalar("SELECT stock_num FROM goods").toInt(), 10);

    // A second dialog reads the document anew, so what it shows comes from the database and not
    // from the widgets that were just edited.
    dialog.reset();
    auto reopened = makeDialog(name, 1);
    QCOMPARE(statusBox(reopened.get())->currentText(), expected);
    QCOMPARE(remarkEdit(reopened.get())->toPlainText(), remark);
}

void TestStatusDialogs::refusedConfirmWritesNothing_data()
{
    addWindowRows(allWindows);
}

void TestStatusDialogs::refusedConfirmWritesNothing()
{
    QFETCH(QString, name);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    // Not among the words of the return dialogs, so with no choice made the status stays on the
    // placeholder in all four windows and the confirm has to be refused.
    seedDocument(window, QStringLiteral("待审核"));
    const QVariantMap before = DocumentRows::row(window.table, 1);
    auto dialog = makeDialog(name, 1);

    bool stayedOpen = false;
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        remarkEdit(shown)->setPlainText("新备注");
        confirm(shown);
        // Has to be read between the confirm and the leaving. Afterwards the dialog is closed in
        // either case, and a refusal could no longer be told from a save.
        stayedOpen = shown->isVisible();
        // A refused confirm leaves exec() running, so the driver has to close the dialog by
        // another way.
        DialogExit::leave(shown, "exit button");
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    // refused: it stayed open with what was entered
    QVERIFY(stayedOpen);
    QCOMPARE(remarkEdit(dialog.get())->toPlainText(), QStringLiteral("新备注"));

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, dialog.get(),
                              QStringLiteral("提示！"),
                              QStringLiteral("请务必正确填写金额和选择状态！"));
    QCOMPARE(DocumentRows::row(window.table, 1), before);
}

void TestStatusDialogs::failedUpdateWarns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tableGone");   // else a trigger refuses the update
    for (const QString &name : allWindows) {
        QTest::addRow("%s update refused", qPrintable(name)) << name << false;
        QTest::addRow("%s table gone", qPrintable(name)) << name << true;
    }
}

void TestStatusDialogs::failedUpdateWarns()
{
    QFETCH(QString, name);
    QFETCH(bool, tableGone);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    seedDocument(window, QStringLiteral("待审核"));
    const QVariantMap before = DocumentRows::row(window.table, 1);
    auto dialog = makeDialog(name, 1);
    QString storedIn = window.table;
    QString reason = QStringLiteral("单据已锁定");
    if (tableGone) {
        storedIn = QStringLiteral("kept_aside");
        reason = QStringLiteral("no such table: ") + window.table;
        // Done after the dialog has loaded its document, so that the update is the step that
        // fails. Renaming the table, instead of dropping it, keeps the row readable under the new
        // name for the comparison at the end.
        DocumentRows::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(window.table, storedIn));
    } else {
        DocumentRows::refuseUpdates(window.table, reason);
    }

    // A valid status is chosen so that the confirm passes its own check and gets as far as the
    // update. The driver does not leave afterwards, so a failed update is expected to close the
    // dialog as well.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        statusBox(shown)->setCurrentIndex(2);
        confirm(shown);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    QCOMPARE(interaction.boxes.size(), 1);
    const RecordedBox &box = interaction.boxes.first();
    QCOMPARE(int(box.kind), int(Interaction::BoxKind::Warning));
    QCOMPARE(box.parent, dialog.get());
    QCOMPARE(box.title, QStringLiteral("警告！"));
    // Only the beginning is compared, which leaves room for further text after the reason. With
    // the sale_order table gone, the box has to start with \"更新失败：no such table: sale_order\".
    QVERIFY2(box.text.startsWith(QStringLiteral("更新失败：") + reason), qPrintable(box.text));
    QCOMPARE(DocumentRows::row(storedIn, 1), before);
}

void TestStatusDialogs::everyWayOutRejects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("way");
    // Confirm is added as the one way that writes, a counterpart that shows the choice made in the
    // dialog would have been stored.
    const QStringList ways = DialogExit::ways() << QStringLiteral("confirm");
    for (const QString &name : allWindows) {
        for (const QString &way : ways)
            QTest::addRow("%s %s", qPrintable(name), qPrintable(way)) << name << way;
    }
}

void TestStatusDialogs::everyWayOutRejects()
{
    QFETCH(QString, name);
    QFETCH(QString, way);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    seedDocument(window, QStringLiteral("未退货"));
    const QVariantMap before = DocumentRows::row(window.table, 1);
    auto dialog = makeDialog(name, 1);

    ModalDriver<QDialog> driver([&](QDialog *shown) {
        // Position 3 is the third word after the placeholder, so each list needs at least three
        // words. The choice is made for the other ways out too, so that there is something to
        // discard.
        statusBox(shown)->setCurrentIndex(3);
        if (way == QLatin1String("confirm"))
            confirm(shown);
        else
            DialogExit::leave(shown, way);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    QVERIFY(interaction.boxes.isEmpty());
    // Writing is recognised by a changed row, which works only as long as the third word differs
    // from the status that was seeded.
    const bool written = DocumentRows::row(window.table, 1) != before;
    QCOMPARE(written, way == QLatin1String("confirm"));
}

void TestStatusDialogs::unknownDocumentChangesNoRow_data()
{
    addWindowRows(allWindows);
}

void TestStatusDialogs::unknownDocumentChangesNoRow()
{
    QFETCH(QString, name);
    ScriptedInteraction interaction;
    TestDatabase database;
    const StatusWindow window = windowOf(name);
    seedDocument(window, QStringLiteral("已退货"));
    const QVariantMap before = DocumentRows::row(window.table, 1);
    // Only document 1 exists, so id 7 finds nothing to load and the fields have to stay empty.
    auto dialog = makeDialog(name, 7);
    // the payment dialogs have said that nothing is owed
    interaction.clear();
    QVERIFY(dialog->findChild<QLineEdit *>("dh_lineEdit")->text().isEmpty());
    QVERIFY(remarkEdit(dialog.get())->toPlainText().isEmpty());
    QCOMPARE(statusBox(dialog.get())->currentIndex(), 0);

    // With a status chosen the confirm is not refused, and the update really runs with an id that
    // matches no row.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        statusBox(shown)->setCurrentIndex(1);
        confirm(shown);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    // an update of no row is no failure
    QVERIFY(interaction.boxes.isEmpty());
    // One row means that the update did not turn into an insert. The comparison below it shows
    // that document 1 was not changed in its place: its old remark, for one, would have given way
    // to the empty one in the dialog.
    QCOMPARE(TestDatabase::count(window.table), 1);
    QCOMPARE(DocumentRows::row(window.table, 1), before);
}

QTEST_MAIN(TestStatusDialogs)
#include "tst_statusdialogs.moc"
