/*
 * Runs the payment dialogs of purchase receipts and sales orders through one set of tests, each
 * row naming the dialog it is for. windowOf() supplies the table and column names that differ,
 * makeDialog() builds the dialog, and seedDocument() writes document 1 before the dialog reads it.
 * The tests then look at the form as opened, or drive it through exec() and compare the stored row
 * with the one before. ScriptedInteraction is created ahead of the dialog, because the constructor
 * can already raise a message box.
 */
#include "purchasing/EditRkd_Zhuangtai.h"
#include "sales/EditXsd_Zhuangtai.h"
#include "patterns/StatusWords.h"
#include "support/DialogExit.h"
#include "support/DocumentRows.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// What the payment dialogs of purchase receipts and sales orders add to the
// status dialog: the amounts.
class TestPaymentDialogs final : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot adds its rows for both dialogs, so a case added there is checked for
    // receipts and for sales orders alike.
    void formAsOpened_data();
    void formAsOpened();
    void settledNotice_data();
    void settledNotice();
    void paymentStored_data();
    void paymentStored();
    void refusedConfirmWritesNothing_data();
    void refusedConfirmWritesNothing();
};

namespace {
// Both messages are compared in full, so they have to match the dialogs' wording to the character.
const QString settledText = QStringLiteral("已全部付清款项，无需相关操作。");
const QString refusalText = QStringLiteral("请务必正确填写金额和选择状态！");

// where the two windows differ
struct PaymentWindow
{
    QString table;
    QString numberColumn;
    QString partnerColumn;
    // The two tables spell this column differently, wfqk_money and fwqk_money, so it cannot be a
    // shared constant.
    QString unpaidColumn;
    // A receipt keeps the payment status in order_status, a sales order in pay_status. The sales
    // order's own order_status is therefore not written by the dialog.
    QString statusColumn;
    // In the order of the dialog's choices, but without the prompt that the combo box shows first:
    // words.at(0) is entry 1 of the box.
    QStringList words;
    QString lineTable;
    QString lineInsert;   // one line of goods 1 on document 1
};

// A name other than EditRkd_Zhuangtai gives the sales order window. makeDialog() falls back in the
// same way, so the two always agree on a name.
PaymentWindow windowOf(const QString &name)
{
    if (name == QLatin1String("EditRkd_Zhuangtai"))
        return {"purchase_order", "purchase_no", "supplier_id", "wfqk_money", "order_status",
                StatusWords::purchaseOrder(), "purchase_detail",
                "INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,buy_price,sub_total) "
                "VALUES (1,1,4,2.5,10)"};
    return {"sale_order", "sale_no", "customer_id", "fwqk_money", "pay_status",
            StatusWords::pay(), "sale_detail",
            "INSERT INTO sale_detail (sale_id,goods_id,sale_num,sale_price,sub_total) "
            "VALUES (1,1,4,3.5,14)"};
}

// The dialog has no parent, so the returned pointer is its only owner. Tests declare it after the
// database and the interaction, which makes it the first of them to be destroyed.
std::unique_ptr<QDialog> makeDialog(const QString &name, int id)
{
    if (name == QLatin1String("EditRkd_Zhuangtai"))
        return std::make_unique<EditRkd_Zhuangtai>(nullptr, id);
    return std::make_unique<EditXsd_Zhuangtai>(nullptr, id);
}

QStringList windowNames()
{
    return {"EditRkd_Zhuangtai", "EditXsd_Zhuangtai"};
}

void addWindowColumn()
{
    QTest::addColumn<QString>("name");
}

// a document with one line of a goods item in stock; its id is 1
void seedDocument(const PaymentWindow &window, double total, double paid, double unpaid,
                  const QString &status = QStringLiteral("未定"))
{
    // Names of tables and columns cannot be bound as parameters and go in through arg(). The four
    // values are bound, in the order total, paid, unpaid, status.
    DocumentRows::exec(QStringLiteral("INSERT INTO %1 (%2,%3,staff_id,total_money,yfje_money,"
                                      "%4,%5,order_time,remark) "
                                      "VALUES ('NO-1',1,1,?,?,?,?,'2024-05-06T07:08:09','旧备注')")
                           .arg(window.table, window.numberColumn, window.partnerColumn,
                                window.unpaidColumn, window.statusColumn),
                       {total, paid, unpaid, status});
    DocumentRows::exec("INSERT INTO goods (goods_name,unit,category_id,stock_num) "
                       "VALUES ('可乐','瓶',1,10)");
    // The line refers to document 1 and goods 1, so it relies on both inserts above being the
    // first in a fresh database.
    DocumentRows::exec(window.lineInsert);
}

// A misspelt name ends the whole run with the name in the message, instead of a crash on a null
// pointer further on.
QDoubleSpinBox *amountBox(QDialog *dialog, const char *name)
{
    auto *box = dialog->findChild<QDoubleSpinBox *>(name);
    if (!box)
        qFatal("no amount box %s", name);
    return box;
}

QComboBox *statusBox(QDialog *dialog)
{
    return dialog->findChild<QComboBox *>("zt_comboBox");
}

// click() runs the dialog's handler before it returns, so the caller can look at the outcome on
// its next line.
void confirm(QDialog *dialog)
{
    dialog->findChild<QPushButton *>("ok_Btn")->click();
}

// The columns a confirmed payment may change. The rest of the row is compared before and after, so
// a column added to the table is covered without a change here.
QStringList writtenColumns(const PaymentWindow &window)
{
    return {"yfje_money", window.unpaidColumn, window.statusColumn, "remark"};
}
}

void TestPaymentDialogs::formAsOpened_data()
{
    addWindowColumn();
    for (const QString &name : windowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestPaymentDialogs::formAsOpened()
{
    QFETCH(QString, name);
    ScriptedInteraction interaction;
    TestDatabase database;
    const PaymentWindow window = windowOf(name);
    seedDocument(window, 100, 30, 70);
    auto dialog = makeDialog(name, 1);

    // The last box, the amount to pay now, starts at the unpaid 70 and is the only one open to
    // input. Its maximum is the same as that of the others and not the remainder, so too high an
    // amount can be entered and has to be refused on confirming.
    const struct
    {
        const char *box;
        double value;
        bool readOnly;
    } amounts[] = {{"zje_doubleSpinBox", 100, true},
                   {"yfje_doubleSpinBox", 30, true},
                   {"wfje_doubleSpinBox", 70, true},
                   {"xzfje_doubleSpinBox", 70, false}};
    for (const auto &amount : amounts) {
        QDoubleSpinBox *box = amountBox(dialog.get(), amount.box);
        QCOMPARE(box->value(), amount.value);
        QCOMPARE(box->isReadOnly(), amount.readOnly);
        QCOMPARE(box->decimals(), 2);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 999999999.99);
    }
    // styleSheet() returns the text as it was set, so spaces and the semicolon count.
    const QString red = QStringLiteral("color: rgb(255, 0, 0);");
    QCOMPARE(dialog->findChild<QLabel *>("label_7")->styleSheet(), red);
    QCOMPARE(dialog->findChild<QLabel *>("label_7")->text(), QStringLiteral("需支付金额："));
    QCOMPARE(amountBox(dialog.get(), "xzfje_doubleSpinBox")->styleSheet(), red);

    // 70 is still owed, so opening raises no notice.
    QVERIFY(interaction.boxes.isEmpty());
}

void TestPaymentDialogs::settledNotice_data()
{
    addWindowColumn();
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("unpaid");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("settled");
    for (const QString &name : windowNames()) {
        const char *n = qPrintable(name);
        QTest::addRow("%s nothing owed", n) << name << 100.0 << 100.0 << 0.0 << 1 << true;
        // the box cannot show less than 0.00
        QTest::addRow("%s overpaid", n) << name << 100.0 << 130.0 << -30.0 << 1 << true;
        // 0.004 becomes 0.00 in a box with two decimals, so the document counts as settled
        // although the stored remainder is above zero.
        QTest::addRow("%s less than a fen owed", n)
            << name << 100.0 << 99.996 << 0.004 << 1 << true;
        // The smallest amount that still counts as owed: 0.01 survives the rounding, and the
        // amount stays open to input.
        QTest::addRow("%s a fen owed", n) << name << 100.0 << 99.99 << 0.01 << 1 << false;
        // Only document 1 is seeded, so id 2 finds no row. The boxes stay at 0.00, and the notice
        // for a settled document appears here as well, even with 100 owed on document 1.
        QTest::addRow("%s deleted meanwhile", n) << name << 100.0 << 0.0 << 100.0 << 2 << true;
    }
}

void TestPaymentDialogs::settledNotice()
{
    QFETCH(QString, name);
    QFETCH(double, total);
    QFETCH(double, paid);
    QFETCH(double, unpaid);
    QFETCH(int, id);
    QFETCH(bool, settled);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedDocument(windowOf(name), total, paid, unpaid);
    // The notice comes from the constructor; the dialog is not executed in this test.
    auto dialog = makeDialog(name, id);

    if (settled) {
        // shown before the dialog is
        interaction.expectOnlyBox(Interaction::BoxKind::Warning, dialog.get(),
                                  QStringLiteral("提示！"), settledText);
    } else {
        QVERIFY(interaction.boxes.isEmpty());
    }
    QVERIFY(amountBox(dialog.get(), "yfje_doubleSpinBox")->isReadOnly());
    // On a settled document the amount is locked. Status and remark can still be changed, as the
    // status only rows of paymentStored show.
    QCOMPARE(amountBox(dialog.get(), "xzfje_doubleSpinBox")->isReadOnly(), settled);
    // The number field is empty exactly when the document was not found.
    QCOMPARE(dialog->findChild<QLineEdit *>("dh_lineEdit")->text().isEmpty(), id != 1);
    if (id != 1) {
        QVERIFY(dialog->findChild<QPlainTextEdit *>("bzh_plainTextEdit")->toPlainText().isEmpty());
        for (const char *box : {"zje_doubleSpinBox", "yfje_doubleSpinBox", "wfje_doubleSpinBox",
                                "xzfje_doubleSpinBox"})
            QCOMPARE(amountBox(dialog.get(), box)->value(), 0.0);
    }
}

void TestPaymentDialogs::paymentStored_data()
{
    addWindowColumn();
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("unpaid");
    QTest::addColumn<double>("payNow");   // -1: left at the remainder
    QTest::addColumn<int>("word");        // index into the dialog's words
    QTest::addColumn<double>("storedPaid");
    QTest::addColumn<double>("storedUnpaid");
    for (const QString &name : windowNames()) {
        const char *n = qPrintable(name);
        // 30 + 20 gives 50 paid, and 100 - 50 leaves 50 owed.
        QTest::addRow("%s part payment", n) << name << 100.0 << 30.0 << 70.0 << 20.0 << 1
                                            << 50.0 << 50.0;
        QTest::addRow("%s the whole remainder", n) << name << 100.0 << 30.0 << 70.0 << -1.0
                                                   << 1 << 100.0 << 0.0;
        // Zero is a typed amount and differs from -1: it replaces the remainder of 70, and only
        // status and remark change.
        QTest::addRow("%s nothing paid now", n) << name << 100.0 << 30.0 << 70.0 << 0.0 << 0
                                                << 30.0 << 70.0;
        // 0.1 + 0.2 is 0.30000000000000004: unrounded, the remainder would be
        // below zero and the payment refused
        QTest::addRow("%s sums to the fen", n) << name << 0.3 << 0.1 << 0.2 << -1.0 << 1 << 0.3
                                               << 0.0;
        // The stored value is compared with 0.3 itself, so 0.30000000000000004 would fail.
        QTest::addRow("%s 0.1 + 0.2 stored as 0.3", n) << name << 1.0 << 0.1 << 0.9 << 0.2 << 2
                                                       << 0.3 << 0.7;
        // the boxes show two decimals, and what they show is stored
        QTest::addRow("%s stored with more decimals", n) << name << 100.004 << 30.004 << 70.0
                                                         << -1.0 << 1 << 100.0 << 0.0;
        QTest::addRow("%s settled, status only", n) << name << 100.0 << 100.0 << 0.0 << -1.0
                                                    << 2 << 100.0 << 0.0;
        // overpaid before the amount was checked: the status can still change,
        // and nothing is owed, never less
        QTest::addRow("%s overpaid, status only", n) << name << 100.0 << 130.0 << -30.0 << -1.0
                                                     << 0 << 130.0 << 0.0;
        // 10 - 100 would be -90; the remainder is held at 0, while the 100 already paid is kept.
        QTest::addRow("%s overpaid, stored owing nothing", n) << name << 10.0 << 100.0 << 0.0
                                                              << -1.0 << 1 << 100.0 << 0.0;
        // 0.3 - 0.1 is 0.19999999999999998: the remainder is rounded to the fen
        QTest::addRow("%s remainder to the fen", n) << name << 0.3 << 0.0 << 0.3 << 0.1 << 1
                                                    << 0.1 << 0.2;
    }
}

void TestPaymentDialogs::paymentStored()
{
    QFETCH(QString, name);
    QFETCH(double, total);
    QFETCH(double, paid);
    QFETCH(double, unpaid);
    QFETCH(double, payNow);
    QFETCH(int, word);
    QFETCH(double, storedPaid);
    QFETCH(double, storedUnpaid);
    ScriptedInteraction interaction;
    TestDatabase database;
    const PaymentWindow window = windowOf(name);
    seedDocument(window, total, paid, unpaid);
    // Read before the dialog exists, so a change made while opening would be noticed too.
    const QVariantMap untouched = DocumentRows::rowWithout(window.table, 1, writtenColumns(window));
    const QVariantMap line = DocumentRows::row(window.lineTable, 1);
    auto dialog = makeDialog(name, 1);
    // Opening a settled document has already raised its notice. It is dropped here, so that the
    // check for no boxes further down speaks of the confirm alone.
    interaction.clear();

    // Stays -1 when nothing is typed, which equals payNow in those rows, so a single comparison
    // after exec() serves both cases.
    double typed = -1;
    // Set up before exec(), which blocks until the dialog closes; the steps run while it is open.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        // the dialog opens in the amount, and what is typed replaces the remainder
        if (payNow >= 0 && QTest::qWaitForWindowActive(shown)) {
            // The keys go to whatever has the focus and not to the box by name. With 70.00 shown
            // and 20 typed, the box reads 20 only if it had the focus with its content selected.
            QTest::keyClicks(QApplication::focusWidget(), QString::number(payNow));
            typed = amountBox(shown, "xzfje_doubleSpinBox")->value();
        }
        // Entry 0 is the prompt, so word 0 is entry 1.
        statusBox(shown)->setCurrentIndex(word + 1);
        shown->findChild<QPlainTextEdit *>("bzh_plainTextEdit")->setPlainText("已付一部分\n第二行");
        confirm(shown);
    });
    // The result is Rejected after a stored payment too, so it does not tell success from leaving.
    // The row in the database does.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(typed, payNow);

    QVERIFY(interaction.boxes.isEmpty());
    const QVariantMap stored = DocumentRows::row(window.table, 1);
    QCOMPARE(DocumentRows::exact(stored.value("yfje_money")), DocumentRows::exact(storedPaid));
    QCOMPARE(DocumentRows::exact(stored.value(window.unpaidColumn)),
             DocumentRows::exact(storedUnpaid));
    QCOMPARE(stored.value(window.statusColumn).toString(), window.words.at(word));
    QCOMPARE(stored.value("remark").toString(), QStringLiteral("已付一部分\n第二行"));
    // the total, the number, the sales order's own status, the lines and the stock stay
    QCOMPARE(DocumentRows::rowWithout(window.table, 1, writtenColumns(window)), untouched);
    QCOMPARE(DocumentRows::row(window.lineTable, 1), line);
    // The line is for 4 pieces, but paying moves no goods, so the seeded 10 remain.
    QCOMPARE(TestDatabase::scalar("SELECT stock_num FROM goods").toInt(), 10);

    // reopened, a document paid in full says so
    dialog.reset();
    auto reopened = makeDialog(name, 1);
    // No box was recorded up to the check above, so a notice found here comes from the reopened
    // dialog. It reads the stored remainder: 50 gives no notice, 0 gives one.
    QCOMPARE(interaction.boxTexts().contains(settledText), storedUnpaid <= 0);
}

void TestPaymentDialogs::refusedConfirmWritesNothing_data()
{
    addWindowColumn();
    QTest::addColumn<double>("payNow");
    QTest::addColumn<int>("word");   // -1: left on "请选择---"
    for (const QString &name : windowNames()) {
        const char *n = qPrintable(name);
        // The amount of 20 is valid against the 70 owed, so the missing status alone causes the
        // refusal.
        QTest::addRow("%s no status, amount typed", n) << name << 20.0 << -1;
        QTest::addRow("%s no status, remainder left", n) << name << 70.0 << -1;
        // 70.01 against 70.00, with a status chosen, so that the amount alone is at fault.
        QTest::addRow("%s a fen above the remainder", n) << name << 70.01 << 1;
        QTest::addRow("%s far above the remainder", n) << name << 100.0 << 2;
    }
}

void TestPaymentDialogs::refusedConfirmWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(double, payNow);
    QFETCH(int, word);
    ScriptedInteraction interaction;
    TestDatabase database;
    const PaymentWindow window = windowOf(name);
    seedDocument(window, 100, 30, 70);
    // The complete row, unlike in paymentStored, since a refused confirm may not change a single
    // column.
    const QVariantMap before = DocumentRows::row(window.table, 1);
    auto dialog = makeDialog(name, 1);

    // Starts as false, so the test also fails if the steps below never run.
    bool stayedOpen = false;
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        amountBox(shown, "xzfje_doubleSpinBox")->setValue(payNow);
        statusBox(shown)->setCurrentIndex(word + 1);
        shown->findChild<QPlainTextEdit *>("bzh_plainTextEdit")->setPlainText("新备注");
        confirm(shown);
        // Read straight after the click and before leaving, as the dialog is closed by the time
        // exec() returns.
        stayedOpen = shown->isVisible();
        // A refused dialog stays open, so it has to be left explicitly or exec() would not return.
        DialogExit::leave(shown, "exit button");
    });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));

    // refused: it stayed open with what was entered
    QVERIFY(stayedOpen);
    // The dialog object outlives exec(), so the entries can still be read: the refusal neither
    // lowers 70.01 to the remainder nor resets the status.
    QCOMPARE(amountBox(dialog.get(), "xzfje_doubleSpinBox")->value(), payNow);
    QCOMPARE(statusBox(dialog.get())->currentIndex(), word + 1);

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, dialog.get(),
                              QStringLiteral("提示！"), refusalText);
    // The remark is part of the row, so the new one entered above must not have replaced the
    // seeded one.
    QCOMPARE(DocumentRows::row(window.table, 1), before);
}

QTEST_MAIN(TestPaymentDialogs)
#include "tst_paymentdialogs.moc"
