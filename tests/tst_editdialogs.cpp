/*
 * Drives the supplier, customer and goods dialogs through their child widgets, found by object
 * name, and checks the result in the database and in the recorded message boxes. Each test sets up
 * a ScriptedInteraction and a TestDatabase before it builds a dialog, because the dialog reads its
 * row and its category list while being constructed. An id of -1 opens a form for a new row, and
 * another id opens that row for editing. A test then fills the widgets, clicks OK and compares the
 * stored row, the boxes raised and what the form shows afterwards. The helpers in the unnamed
 * namespace hide the differing widget and column names, so one test body can run for several
 * dialogs.
 */
#include "masterdata/GysEdit.h"
#include "masterdata/KehuEdit.h"
#include "masterdata/Splb_Edit.h"
#include "masterdata/Splgl_Edit.h"
#include "support/DialogExit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// only fills a table, and the slot of the same name without that ending runs once for each row of
// it, with fresh locals each time. The two names must therefore stay matched when one is renamed.
class TestEditDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void formsAsOpened_data();
    void formsAsOpened();
    void tabWalksTheFields_data();
    void tabWalksTheFields();
    void everyWayOutRejects_data();
    void everyWayOutRejects();

    void supplierAddStoresFieldsAsTyped();
    void supplierEditKeepsCreateTime();
    void customerAddAndEditStoreCreateTime();
    void editOfMissingRowReportsSuccess();

    void requiredFieldsRefuseSave_data();
    void requiredFieldsRefuseSave();
    void secondOkAfterSaveCannotBlankRow_data();
    void secondOkAfterSaveCannotBlankRow();

    void goodsAddStoresAllValues();
    void goodsClearLeavesNothingHidden();
    void goodsDuplicateBarcodeKeepsFields();
    void goodsEditWritesStockAndCategory();
    void goodsWithDeletedCategory();
    void goodsNumberRanges_data();
    void goodsNumberRanges();
    void categoryEditorRefillsCombo_data();
    void categoryEditorRefillsCombo();
    void goodsWideCategoryIds_data();
    void goodsWideCategoryIds();
    void goodsCountsBeyondTheBoxesKept_data();
    void goodsCountsBeyondTheBoxesKept();
    void goodsPricesTheBoxesCannotShowKept_data();
    void goodsPricesTheBoxesCannotShowKept();
};

namespace {
// the table, the first required field's column and the widgets of each dialog
struct DialogKind
{
    QString table;
    // Read back by the tests to see whether a save reached the row. It is spliced into the SQL
    // text by rowValue, so it has to be a plain column name.
    QString nameColumn;
    QString nameEdit;
    QString secondEdit;   // the other required field
    QString refusalText;  // a box, or else the focus moves to refusalFocus
    QString refusalFocus;
};

// The names are those used as the "kind" column of the data tables. A name that is neither GysEdit
// nor KehuEdit falls through to the goods entry, so a mistyped kind gives goods and not an error.
// An empty refusalText marks a dialog that refuses without a box.
DialogKind kindOf(const QString &name)
{
    if (name == QLatin1String("GysEdit"))
        return {"supplier", "supplier_name", "gysmc_lineEdit", "lxr_lineEdit",
                QStringLiteral("名称与联系人不可为空！"), QString()};
    if (name == QLatin1String("KehuEdit"))
        return {"customer", "customer_name", "customer_name_lineEdit", "contact_person_lineEdit",
                QString(), "contact_person_lineEdit"};
    return {"goods", "goods_name", "goods_name_lineEdit", "barcode_lineEdit", QString(),
            "goods_name_lineEdit"};
}

// Follows the same fall-through as kindOf, so both agree on which dialog a name stands for. The
// dialog has no parent, which leaves the returned pointer as its only owner. Callers declare it
// after the database, so it is destroyed before the database is.
std::unique_ptr<QDialog> makeDialog(const QString &name, int id)
{
    if (name == QLatin1String("GysEdit"))
        return std::make_unique<GysEdit>(nullptr, id);
    if (name == QLatin1String("KehuEdit"))
        return std::make_unique<KehuEdit>(nullptr, id);
    return std::make_unique<Splgl_Edit>(nullptr, id);
}

// Runs one statement with its values bound by position, the first value to the first question
// mark, and so on.
void exec(const QString &sql, const QList<QVariant> &values = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    // In a helper, a failing QVERIFY2 by default returns from the helper only. The test is marked
    // as failed, but its next line still runs, so a broken seed statement can be followed by
    // further failures.
    QVERIFY2(q.exec(), qPrintable(sql));
}

// one row of each table, so that every dialog has something to edit (id 1)
void seedRows()
{
    // No id is given, so in the empty table the first insert gets id 1. The creation time is
    // written with a space between date and time, while the dialogs write a 'T' there. This lets a
    // test tell a time that was left alone from one that was written again with the same value.
    exec("INSERT INTO supplier (supplier_name,contact_person,phone,address,tax_no,remark,"
         "create_time) VALUES ('老供应商','老王','110','北街','T1','旧备注','2020-01-02 03:04:05')");
    exec("INSERT INTO customer (customer_name,contact_person,phone,address,level,remark,"
         "create_time) VALUES ('老客户','老李','120','南街','A','旧备注','2020-01-02 03:04:05')");
    // Category 2 is the one listed as 家电. The barcode B1 is the value the duplicate test collides
    // with, and the numbers 2.5, 3.5, 40 and 5 are what the edit tests expect to find in the
    // boxes.
    exec("INSERT INTO goods (goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
         "stock_num,min_stock,create_time) VALUES ('可乐','500ml','瓶',2,'B1',2.5,3.5,40,5,"
         "'2020-01-02 03:04:05')");
}

// A misspelt or renamed widget ends the whole run with its name, where a null pointer would crash
// in the caller. QFAIL cannot be used here because it returns without a value, and this function
// has to return a pointer.
QLineEdit *lineEdit(QDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(name);
    if (!edit)
        qFatal("no line edit %s", qPrintable(name));
    return edit;
}

// click() runs the connected slots before it returns, so the save is finished on the next line. It
// works on a dialog that was never shown, which many tests rely on, and it does not move the
// keyboard focus to the button.
void clickOk(QDialog *dialog)
{
    dialog->findChild<QPushButton *>("ok_Btn")->click();
}

// Names of tables and columns cannot be bound as values, so they are put into the text and only
// the id is bound. For example, ("supplier", "phone") gives SELECT phone FROM supplier WHERE id=?.
// The default id is the seeded row, and a row added after it has id 2.
QVariant rowValue(const QString &table, const QString &column, int id = 1)
{
    return TestDatabase::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(column, table),
                                {id});
}

// Needs six texts: the first five go to the line edits in the order listed, and the one at index 5
// goes to the remark. The creation time is left as the form shows it.
void fillSupplier(QDialog *dialog, const QStringList &texts)
{
    const QStringList edits = {"gysmc_lineEdit", "lxr_lineEdit", "dh_lineEdit", "dzh_lineEdit",
                               "shuihao_lineEdit"};
    for (int i = 0; i < edits.size(); ++i)
        lineEdit(dialog, edits[i])->setText(texts[i]);
    dialog->findChild<QPlainTextEdit *>("bzh_plainTextEdit")->setPlainText(texts[5]);
}

// Sets the text fields only. Category, prices, counts and creation time keep what the form shows,
// so a test can set them before or after this call, or leave them alone to see what gets saved.
void fillGoods(QDialog *dialog, const QString &barcode, const QString &name)
{
    lineEdit(dialog, "barcode_lineEdit")->setText(barcode);
    lineEdit(dialog, "goods_name_lineEdit")->setText(name);
    lineEdit(dialog, "spec_lineEdit")->setText("330ml");
    lineEdit(dialog, "unit_lineEdit")->setText("罐");
}

// Needed wherever a test sends keys or asks which widget has the focus. Without an active window
// QApplication::focusWidget() can be null, and the tests use its result directly.
void showActive(QDialog *dialog)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}
}

// The list holds object names in the order Tab should reach them. The same list decides which
// widgets the test looks at while it follows the focus chain.
void TestEditDialogs::formsAsOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<bool>("createTimeReadOnly");
    QTest::newRow("supplier") << "GysEdit"
                              << QStringList{"gysmc_lineEdit", "lxr_lineEdit", "dh_lineEdit",
                                             "dzh_lineEdit", "shuihao_lineEdit", "cjsj_dateTimeEdit",
                                             "bzh_plainTextEdit", "ok_Btn", "exit_Btn"}
                              << true;
    QTest::newRow("customer") << "KehuEdit"
                              << QStringList{"customer_name_lineEdit", "contact_person_lineEdit",
                                             "phone_lineEdit", "address_lineEdit",
                                             "level_lineEdit", "create_time_dateTimeEdit",
                                             "remark_plainTextEdit", "ok_Btn", "exit_Btn"}
                              << true;
    // Differs from the other two forms in that the creation time can be edited, and the button
    // that opens the category editor comes last in the chain, after the exit button.
    QTest::newRow("goods") << "Splgl_Edit"
                           << QStringList{"barcode_lineEdit", "goods_name_lineEdit",
                                          "spec_lineEdit", "unit_lineEdit",
                                          "category_id_comboBox", "purchase_price_doubleSpinBox",
                                          "sale_price_doubleSpinBox", "stocknum_spinBox",
                                          "min_stock_spinBox", "create_time_dateTimeEdit",
                                          "ok_Btn", "exit_Btn", "addLeibie_Btn"}
                           << false;
}

void TestEditDialogs::formsAsOpened()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(bool, createTimeReadOnly);
    ScriptedInteraction interaction;
    TestDatabase database;
    // One second of slack for a form that keeps whole seconds. If the clock reads 10.900 and the
    // form holds 10.000, the comparison would fail without it, while 9.900 passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    auto dialog = makeDialog(kind, -1);

    QCOMPARE(dialog->size(), QSize(454, 376));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog->font().pointSize(), 9);
    // The focus chain is a ring through the widgets of the window and can be read without showing
    // the dialog. The walk starts at the first listed field and looks for the rest in order.
    QWidget *widget = dialog->findChild<QWidget *>(tabOrder.first());
    for (const QString &next : tabOrder.mid(1)) {
        // Steps off the widget that was just matched, otherwise the loop below would stop on it
        // again. Widgets that are not listed are passed over, so it is the relative order of the
        // listed ones that is checked.
        widget = widget->nextInFocusChain();
        // skip what the widgets are built of (a spin box's line edit, scroll bars)
        while (widget && (widget->focusPolicy() == Qt::NoFocus
                          || !tabOrder.contains(widget->objectName())))
            widget = widget->nextInFocusChain();
        QCOMPARE(widget->objectName(), next);
    }
    // a new row is created now
    auto *createTime = dialog->findChildren<QDateTimeEdit *>().first();
    QCOMPARE(createTime->isReadOnly(), createTimeReadOnly);
    QVERIFY(createTime->dateTime() >= before);
    QVERIFY(createTime->dateTime() <= QDateTime::currentDateTime());
    // Opening an empty form must not raise a message.
    QVERIFY(interaction.boxes.isEmpty());
}

// Both rows have a remark box, which the test types into on its way through the form.
void TestEditDialogs::tabWalksTheFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QString>("remarkEdit");
    QTest::newRow("supplier") << "GysEdit"
                              << QStringList{"gysmc_lineEdit", "lxr_lineEdit", "dh_lineEdit",
                                             "dzh_lineEdit", "shuihao_lineEdit", "cjsj_dateTimeEdit",
                                             "bzh_plainTextEdit", "ok_Btn", "exit_Btn"}
                              << "bzh_plainTextEdit";
    QTest::newRow("customer") << "KehuEdit"
                              << QStringList{"customer_name_lineEdit", "contact_person_lineEdit",
                                             "phone_lineEdit", "address_lineEdit",
                                             "level_lineEdit", "create_time_dateTimeEdit",
                                             "remark_plainTextEdit", "ok_Btn", "exit_Btn"}
                              << "remark_plainTextEdit";
}

// What the keyboard does: Tab and Shift+Tab go from field to field, past the
// read-only creation time and out of the remark, and what is typed lands
// where the focus went.
void TestEditDialogs::tabWalksTheFields()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, remarkEdit);
    ScriptedInteraction interaction;
    TestDatabase database;
    auto dialog = makeDialog(kind, -1);
    showActive(dialog.get());
    dialog->findChild<QWidget *>(tabOrder.first())->setFocus();

    // Sends the key to whichever widget has the focus at that moment and returns the name of the
    // one that has it afterwards, so each call records one step of the walk.
    auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        return QApplication::focusWidget()->objectName();
    };
    QStringList forward{QApplication::focusWidget()->objectName()};
    // Nine names take eight Tab presses, since the first field already has the focus. A date-time
    // edit can use Tab to step through its own sections. If it did so here, its name would appear
    // twice in the list and the comparison would fail.
    for (int i = 1; i < tabOrder.size(); ++i) {
        forward << press(Qt::Key_Tab);
        // A plain text edit inserts a tab character by default. Typing here and comparing the text
        // at the end shows that both Tab and Shift+Tab left the box without adding anything to
        // "note".
        if (forward.last() == remarkEdit)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("note"));
    }
    QCOMPARE(forward, tabOrder);
    // The walk back starts at the last widget and puts each name in front, so the finished list
    // reads in the same order as tabOrder and can be compared with it directly.
    QStringList backward{forward.last()};
    for (int i = 1; i < tabOrder.size(); ++i)
        backward.prepend(press(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(backward, tabOrder);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(remarkEdit)->toPlainText(), QStringLiteral("note"));
}

// Crosses the three dialogs with each way of leaving that DialogExit knows, so a way added there
// is tested here without a change.
void TestEditDialogs::everyWayOutRejects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    for (const char *kind : {"GysEdit", "KehuEdit", "Splgl_Edit"}) {
        for (const QString &way : DialogExit::ways())
            QTest::addRow("%s %s", kind, qPrintable(way)) << kind << way;
    }
}

void TestEditDialogs::everyWayOutRejects()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    ScriptedInteraction interaction;
    TestDatabase database;
    auto dialog = makeDialog(kind, -1);
    // Has to exist before exec() is called, because exec() blocks in its own event loop until the
    // dialog closes. The function given here runs meanwhile and must end by closing the dialog.
    ModalDriver<QDialog> driver([&](QDialog *shown) {
        // a save first: the dialog stays open after it
        lineEdit(shown, kindOf(kind).nameEdit)->setText("甲");
        lineEdit(shown, kindOf(kind).secondEdit)->setText("乙");
        clickOk(shown);
        QVERIFY(shown->isVisible());
        DialogExit::leave(shown, way);
    });
    // The result is Rejected although a row was saved a moment earlier. Code that opens these
    // dialogs therefore cannot read from the result whether something was stored.
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    // The one row comes from the click on OK. Leaving the dialog must not store anything more.
    QCOMPARE(TestDatabase::count(kindOf(kind).table), 1);
}

// Blanks at either end and the line break in the remark must reach the table untouched, so nothing
// may be trimmed between the widget and the row.
void TestEditDialogs::supplierAddStoresFieldsAsTyped()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    GysEdit dialog(nullptr, -1);
    dialog.show();
    // Read before the save, so that the stored time can be compared with what the form showed when
    // it opened.
    const QDateTime opened = dialog.findChild<QDateTimeEdit *>("cjsj_dateTimeEdit")->dateTime();

    fillSupplier(&dialog, {"  甲公司 ", " 张三", "139 ", " 东路", "T-9 ", " 备注\n第二行 "});
    clickOk(&dialog);

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), QStringLiteral("添加数据成功"));
    QSqlQuery row("SELECT supplier_name,contact_person,phone,address,tax_no,remark,create_time "
                  "FROM supplier");
    QVERIFY(row.next());
    const QStringList stored = {row.value(0).toString(), row.value(1).toString(),
                                row.value(2).toString(), row.value(3).toString(),
                                row.value(4).toString(), row.value(5).toString()};
    QCOMPARE(stored, (QStringList{"  甲公司 ", " 张三", "139 ", " 东路", "T-9 ", " 备注\n第二行 "}));
    QCOMPARE(row.value(6).toDateTime(), opened);
    // Pins the text form as well as the value: the date and the time are joined by a 'T', unlike
    // in the seeded rows.
    QVERIFY(row.value(6).toString().contains('T'));

    // emptied, still open, same creation time: the next supplier gets it too
    for (const char *name : {"gysmc_lineEdit", "lxr_lineEdit", "dh_lineEdit", "dzh_lineEdit",
                             "shuihao_lineEdit"})
        QVERIFY(lineEdit(&dialog, name)->text().isEmpty());
    QVERIFY(dialog.findChild<QPlainTextEdit *>("bzh_plainTextEdit")->toPlainText().isEmpty());
    QCOMPARE(dialog.findChild<QDateTimeEdit *>("cjsj_dateTimeEdit")->dateTime(), opened);
    QVERIFY(dialog.isVisible());

    // Longer than a second, so that a form which took the time again for the second supplier would
    // store a different value even in whole seconds. The count of distinct times would then be 2.
    QTest::qWait(1100);
    // Only the name and the contact person are required, so the empty texts must go through.
    fillSupplier(&dialog, {"乙公司", "李四", "", "", "", ""});
    clickOk(&dialog);
    QCOMPARE(TestDatabase::count("supplier"), 2);
    QCOMPARE(TestDatabase::scalar("SELECT COUNT(DISTINCT create_time) FROM supplier").toInt(), 1);
}

// An edit of a supplier writes the text fields but leaves create_time out, even when the widget
// holds another time.
void TestEditDialogs::supplierEditKeepsCreateTime()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    GysEdit dialog(nullptr, 1);

    QCOMPARE(lineEdit(&dialog, "gysmc_lineEdit")->text(), QStringLiteral("老供应商"));
    QCOMPARE(lineEdit(&dialog, "lxr_lineEdit")->text(), QStringLiteral("老王"));
    QCOMPARE(lineEdit(&dialog, "shuihao_lineEdit")->text(), QStringLiteral("T1"));
    QCOMPARE(dialog.findChild<QPlainTextEdit *>("bzh_plainTextEdit")->toPlainText(),
             QStringLiteral("旧备注"));
    auto *createTime = dialog.findChild<QDateTimeEdit *>("cjsj_dateTimeEdit");
    QCOMPARE(createTime->dateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));

    // Read-only stops the user but not setDateTime(), so the widget really holds 2021 when OK is
    // clicked. The row must still say 2020 afterwards.
    createTime->setDateTime(QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10)));
    fillSupplier(&dialog, {"新供应商", "新王", "", " 西街", "T2", "新备注"});
    clickOk(&dialog);

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), QStringLiteral("编辑数据成功"));
    QCOMPARE(rowValue("supplier", "supplier_name").toString(), QStringLiteral("新供应商"));
    QCOMPARE(rowValue("supplier", "address").toString(), QStringLiteral(" 西街"));
    QCOMPARE(rowValue("supplier", "phone").toString(), QString());
    // The space is still there, which shows that the column was not written at all. A rewrite of
    // the same moment would have put a 'T' in its place.
    QCOMPARE(rowValue("supplier", "create_time").toString(), QStringLiteral("2020-01-02 03:04:05"));
    QVERIFY(lineEdit(&dialog, "gysmc_lineEdit")->text().isEmpty());
    QCOMPARE(TestDatabase::count("supplier"), 1);
}

// Unlike the supplier, an edited customer has its creation time written again. The moment stays
// the same and only its text form changes.
void TestEditDialogs::customerAddAndEditStoreCreateTime()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    {
        KehuEdit dialog(nullptr, 1);
        QCOMPARE(lineEdit(&dialog, "customer_name_lineEdit")->text(), QStringLiteral("老客户"));
        QCOMPARE(lineEdit(&dialog, "level_lineEdit")->text(), QStringLiteral("A"));
        // Only the name and the level are changed. The contact person has to survive from what the
        // form loaded, because the save is made from the widgets.
        lineEdit(&dialog, "customer_name_lineEdit")->setText(" 新客户 ");
        lineEdit(&dialog, "level_lineEdit")->setText("VIP");
        clickOk(&dialog);
        interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                                  QStringLiteral("提示！"), QStringLiteral("编辑数据成功"));
    }
    QCOMPARE(rowValue("customer", "customer_name").toString(), QStringLiteral(" 新客户 "));
    QCOMPARE(rowValue("customer", "contact_person").toString(), QStringLiteral("老李"));
    QCOMPARE(rowValue("customer", "level").toString(), QStringLiteral("VIP"));
    // written again in the form the program binds date-times
    QVERIFY(rowValue("customer", "create_time").toString().startsWith("2020-01-02T03:04:05"));

    // expectOnlyBox below would otherwise still find the box from the edit above.
    interaction.clear();
    KehuEdit adding(nullptr, -1);
    const QDateTime opened =
        adding.findChild<QDateTimeEdit *>("create_time_dateTimeEdit")->dateTime();
    lineEdit(&adding, "customer_name_lineEdit")->setText("丙");
    lineEdit(&adding, "contact_person_lineEdit")->setText("丁");
    adding.findChild<QPlainTextEdit *>("remark_plainTextEdit")->setPlainText("常客");
    clickOk(&adding);
    interaction.expectOnlyBox(Interaction::BoxKind::Information, &adding,
                              QStringLiteral("提示！"), QStringLiteral("添加数据成功"));
    // The seeded customer has id 1, so the added one is found under id 2.
    QCOMPARE(rowValue("customer", "remark", 2).toString(), QStringLiteral("常客"));
    QCOMPARE(rowValue("customer", "create_time", 2).toDateTime(), opened);
    QVERIFY(lineEdit(&adding, "contact_person_lineEdit")->text().isEmpty());
}

// An update that matches no row is not an SQL error, so the dialog reports success. The test pins
// this together with its limits: the form opens empty, no row is inserted and the existing
// supplier is left alone.
void TestEditDialogs::editOfMissingRowReportsSuccess()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    GysEdit dialog(nullptr, 42);
    QVERIFY(lineEdit(&dialog, "gysmc_lineEdit")->text().isEmpty());
    fillSupplier(&dialog, {"甲", "乙", "", "", "", ""});
    clickOk(&dialog);
    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), QStringLiteral("编辑数据成功"));
    QCOMPARE(TestDatabase::count("supplier"), 1);
    QCOMPARE(rowValue("supplier", "supplier_name").toString(), QStringLiteral("老供应商"));
}

// Three dialogs, two modes and three inputs give 18 rows. The check is for empty text only, so a
// single blank counts as filled in and is saved as typed.
void TestEditDialogs::requiredFieldsRefuseSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("saved");
    for (const char *kind : {"GysEdit", "KehuEdit", "Splgl_Edit"}) {
        for (int id : {-1, 1}) {
            const char *mode = id == -1 ? "add" : "edit";
            QTest::addRow("%s %s, name empty", kind, mode) << kind << id << "" << "X9" << false;
            QTest::addRow("%s %s, second empty", kind, mode) << kind << id << "甲" << "" << false;
            QTest::addRow("%s %s, blanks pass", kind, mode) << kind << id << " " << "  " << true;
        }
    }
}

void TestEditDialogs::requiredFieldsRefuseSave()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, second);
    QFETCH(bool, saved);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    const DialogKind dialogKind = kindOf(kind);
    // Taken before the click, so that a refused save can be shown to have left the row as it was.
    const QVariant storedName = rowValue(dialogKind.table, dialogKind.nameColumn);
    auto dialog = makeDialog(kind, id);
    showActive(dialog.get());
    lineEdit(dialog.get(), dialogKind.nameEdit)->setText(name);
    lineEdit(dialog.get(), dialogKind.secondEdit)->setText(second);
    // The focus is moved away from the fields by hand, since clickOk does not move it. Otherwise
    // the expected field might already have the focus and the check below would prove nothing.
    dialog->findChild<QPushButton *>("ok_Btn")->setFocus();
    clickOk(dialog.get());

    const int rows = TestDatabase::count(dialogKind.table);
    if (saved) {
        // An add puts a second row beside the seeded one, and an edit leaves the count at 1. The
        // same condition picks the id to read in the next check.
        QCOMPARE(rows, id == -1 ? 2 : 1);
        QCOMPARE(rowValue(dialogKind.table, dialogKind.nameColumn, id == -1 ? 2 : 1).toString(),
                 name);
        QCOMPARE(interaction.boxes.size(), 1);
        return;
    }
    QCOMPARE(rows, 1);
    QCOMPARE(rowValue(dialogKind.table, dialogKind.nameColumn), storedName);
    if (dialogKind.refusalText.isEmpty()) {
        QVERIFY(interaction.boxes.isEmpty());
        // The same field is expected whether the first or the second text was empty, so the focus
        // does not always point at the field that is missing.
        QCOMPARE(QApplication::focusWidget()->objectName(), dialogKind.refusalFocus);
    } else {
        interaction.expectOnlyBox(Interaction::BoxKind::Information, dialog.get(),
                                  QStringLiteral("提示！"), dialogKind.refusalText);
    }
    // what was typed stays
    QCOMPARE(lineEdit(dialog.get(), dialogKind.nameEdit)->text(), name);
}

void TestEditDialogs::secondOkAfterSaveCannotBlankRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("supplier") << "GysEdit";
    QTest::newRow("customer") << "KehuEdit";
    QTest::newRow("goods") << "Splgl_Edit";
}

// After a save the form is emptied but stays open for the same id. A second click would then write
// the empty fields over the row just saved, and the check for required fields is what stops it.
void TestEditDialogs::secondOkAfterSaveCannotBlankRow()
{
    QFETCH(QString, kind);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    const DialogKind dialogKind = kindOf(kind);
    auto dialog = makeDialog(kind, 1);
    lineEdit(dialog.get(), dialogKind.nameEdit)->setText("改过的名字");
    clickOk(dialog.get());
    QCOMPARE(interaction.boxTexts(), QStringList{QStringLiteral("编辑数据成功")});
    QVERIFY(lineEdit(dialog.get(), dialogKind.nameEdit)->text().isEmpty());

    clickOk(dialog.get());

    QCOMPARE(rowValue(dialogKind.table, dialogKind.nameColumn).toString(),
             QStringLiteral("改过的名字"));
    // The supplier dialog adds its refusal to the list of boxes. The other two only move the
    // focus, so their list stays at the one success message.
    const QStringList expected = dialogKind.refusalText.isEmpty()
                                     ? QStringList{QStringLiteral("编辑数据成功")}
                                     : QStringList{QStringLiteral("编辑数据成功"),
                                                   dialogKind.refusalText};
    QCOMPARE(interaction.boxTexts(), expected);
}

void TestEditDialogs::goodsAddStoresAllValues()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splgl_Edit dialog(nullptr, -1);
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    QCOMPARE(categories->count(), 3);
    // the first category delivered is shown; no placeholder
    QCOMPARE(categories->currentIndex(), 0);
    // Chosen by name because the order in which categories are delivered is not fixed by the test.
    // The id stored for 日用品 is 3, which is checked below.
    categories->setCurrentIndex(categories->findText("日用品"));
    fillGoods(&dialog, " 690123 ", " 雪碧");
    dialog.findChild<QDoubleSpinBox *>("purchase_price_doubleSpinBox")->setValue(1.25);
    // The highest price the box accepts. setValue() cuts off at the limits, so finding the same
    // number in the table shows that neither the range nor the precision changed it.
    dialog.findChild<QDoubleSpinBox *>("sale_price_doubleSpinBox")->setValue(99999999.99);
    dialog.findChild<QSpinBox *>("stocknum_spinBox")->setValue(12);
    dialog.findChild<QSpinBox *>("min_stock_spinBox")->setValue(3);
    // Not the current time, to show that a goods row takes its creation time from the editable
    // field.
    const QDateTime chosen(QDate(2022, 3, 4), QTime(5, 6, 7));
    dialog.findChild<QDateTimeEdit *>("create_time_dateTimeEdit")->setDateTime(chosen);
    clickOk(&dialog);

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), QStringLiteral("添加数据成功"));
    QSqlQuery row("SELECT goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
                  "stock_num,min_stock,is_delete,create_time FROM goods");
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral(" 雪碧"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("330ml"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("罐"));
    QCOMPARE(row.value(3).toInt(), 3);
    QCOMPARE(row.value(4).toString(), QStringLiteral(" 690123 "));
    QCOMPARE(row.value(5).toDouble(), 1.25);
    QCOMPARE(row.value(6).toDouble(), 99999999.99);
    QCOMPARE(row.value(7).toInt(), 12);
    QCOMPARE(row.value(8).toInt(), 3);
    QCOMPARE(row.value(9).toInt(), 0);
    QCOMPARE(row.value(10).toDateTime(), chosen);
}

// After a save some fields are reset and others are kept for the next item: the texts, both prices
// and the minimum are emptied, the creation time becomes now, and the stock and the category stay.
void TestEditDialogs::goodsClearLeavesNothingHidden()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splgl_Edit dialog(nullptr, -1);
    auto *purchase = dialog.findChild<QDoubleSpinBox *>("purchase_price_doubleSpinBox");
    auto *sale = dialog.findChild<QDoubleSpinBox *>("sale_price_doubleSpinBox");
    auto *stock = dialog.findChild<QSpinBox *>("stocknum_spinBox");
    auto *minStock = dialog.findChild<QSpinBox *>("min_stock_spinBox");
    auto *createTime = dialog.findChild<QDateTimeEdit *>("create_time_dateTimeEdit");
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    categories->setCurrentIndex(categories->findText("家电"));
    fillGoods(&dialog, "A1", "雪碧");
    purchase->setValue(2.5);
    sale->setValue(4);
    stock->setValue(7);
    minStock->setValue(2);
    createTime->setDateTime(QDateTime(QDate(2019, 1, 1), QTime(0, 0)));
    clickOk(&dialog);
    // Taken after the save, so the clock may have moved to the next second in between. The check
    // below allows one second either way, which the 2019 date set above is far from passing.
    const QDateTime saved = QDateTime::currentDateTime();

    for (const char *name : {"barcode_lineEdit", "goods_name_lineEdit", "spec_lineEdit",
                             "unit_lineEdit"})
        QVERIFY(lineEdit(&dialog, name)->text().isEmpty());
    // the number boxes hold exactly what they show
    QCOMPARE(purchase->value(), 0.0);
    // Text and value are both compared because clear() on a spin box empties the text but leaves
    // the old value behind. The 2.5 from the first item would then be saved with the next one
    // unseen.
    QCOMPARE(purchase->text(), QStringLiteral("0.00"));
    QCOMPARE(sale->value(), 0.0);
    QCOMPARE(sale->text(), QStringLiteral("0.00"));
    QCOMPARE(minStock->value(), 0);
    QCOMPARE(minStock->text(), QStringLiteral("0"));
    QCOMPARE(stock->value(), 7);
    QCOMPARE(stock->text(), QStringLiteral("7"));
    QCOMPARE(categories->currentText(), QStringLiteral("家电"));
    QVERIFY(qAbs(createTime->dateTime().secsTo(saved)) <= 1);

    // the next item saved without touching the numbers gets what is shown
    fillGoods(&dialog, "A2", "芬达");
    clickOk(&dialog);
    QSqlQuery row("SELECT purchase_price,sale_price,stock_num,min_stock,category_id "
                  "FROM goods WHERE barcode='A2'");
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toDouble(), 0.0);
    QCOMPARE(row.value(1).toDouble(), 0.0);
    // Stock 7 and category 2 carry over from the first item, while the prices and the minimum are
    // 0, just as the form showed them.
    QCOMPARE(row.value(2).toInt(), 7);
    QCOMPARE(row.value(3).toInt(), 0);
    QCOMPARE(row.value(4).toInt(), 2);
}

// The barcode B1 is already in the table, so the insert fails. What was typed must stay, so that
// the user can correct the barcode and try again.
void TestEditDialogs::goodsDuplicateBarcodeKeepsFields()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    Splgl_Edit dialog(nullptr, -1);
    fillGoods(&dialog, "B1", "雪碧");
    dialog.findChild<QDoubleSpinBox *>("sale_price_doubleSpinBox")->setValue(3);
    clickOk(&dialog);

    QCOMPARE(interaction.boxes.size(), 1);
    QCOMPARE(int(interaction.boxes[0].kind), int(Interaction::BoxKind::Warning));
    // This warning has no parent, unlike the information boxes, which belong to the dialog. Only
    // the fixed start of its text is compared below.
    QCOMPARE(interaction.boxes[0].parent, nullptr);
    QCOMPARE(interaction.boxes[0].title, QStringLiteral("警告！"));
    QVERIFY(interaction.boxes[0].text.startsWith(QStringLiteral("执行失败：：")));
    QCOMPARE(TestDatabase::count("goods"), 1);
    QCOMPARE(lineEdit(&dialog, "barcode_lineEdit")->text(), QStringLiteral("B1"));
    QCOMPARE(lineEdit(&dialog, "goods_name_lineEdit")->text(), QStringLiteral("雪碧"));
    QCOMPARE(dialog.findChild<QDoubleSpinBox *>("sale_price_doubleSpinBox")->value(), 3.0);
}

void TestEditDialogs::goodsEditWritesStockAndCategory()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    Splgl_Edit dialog(nullptr, 1);
    QCOMPARE(lineEdit(&dialog, "barcode_lineEdit")->text(), QStringLiteral("B1"));
    QCOMPARE(lineEdit(&dialog, "spec_lineEdit")->text(), QStringLiteral("500ml"));
    QCOMPARE(dialog.findChild<QComboBox *>("category_id_comboBox")->currentText(),
             QStringLiteral("家电"));
    QCOMPARE(dialog.findChild<QDoubleSpinBox *>("purchase_price_doubleSpinBox")->value(), 2.5);
    QCOMPARE(dialog.findChild<QSpinBox *>("stocknum_spinBox")->value(), 40);
    QCOMPARE(dialog.findChild<QSpinBox *>("min_stock_spinBox")->value(), 5);
    QCOMPARE(dialog.findChild<QDateTimeEdit *>("create_time_dateTimeEdit")->dateTime(),
             QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));

    dialog.findChild<QSpinBox *>("stocknum_spinBox")->setValue(55);
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    categories->setCurrentIndex(categories->findText("日用品"));
    clickOk(&dialog);

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), QStringLiteral("编辑数据成功"));
    QCOMPARE(rowValue("goods", "stock_num").toInt(), 55);
    QCOMPARE(rowValue("goods", "category_id").toInt(), 3);
    QCOMPARE(rowValue("goods", "sale_price").toDouble(), 3.5);
    // The goods edit writes the creation time again, as the customer edit does, so the seeded
    // space has become a 'T'.
    QVERIFY(rowValue("goods", "create_time").toString().startsWith("2020-01-02T03:04:05"));
}

void TestEditDialogs::goodsWithDeletedCategory()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    exec("DELETE FROM goods_category WHERE id=2");
    Splgl_Edit dialog(nullptr, 1);
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    QCOMPARE(categories->count(), 2);
    // Nothing is selected, in preference to showing some other category as if it were the goods'
    // own. Saving in this state replaces the id 2, which no longer exists, with 0.
    QCOMPARE(categories->currentIndex(), -1);
    clickOk(&dialog);
    QCOMPARE(rowValue("goods", "category_id").toInt(), 0);

    // no categories at all: saved as 0
    exec("DELETE FROM goods_category");
    // A second dialog is needed because the first one filled its list before the remaining
    // categories were deleted.
    Splgl_Edit adding(nullptr, -1);
    QCOMPARE(adding.findChild<QComboBox *>("category_id_comboBox")->count(), 0);
    fillGoods(&adding, "C1", "无类商品");
    clickOk(&adding);
    QCOMPARE(rowValue("goods", "category_id", 2).toInt(), 0);
}

// The boxes refuse a key that would take the number past the top. With 123456789 in a price box
// the ninth digit is dropped and 12345678 remains. The stock box keeps the first nine digits of
// 12345678901. In the whole-number boxes the minus is lost and the digit stays, so -3 becomes 3,
// while a price of -5 ends as 0.
void TestEditDialogs::goodsNumberRanges_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");
    QTest::newRow("price at the top") << "purchase_price_doubleSpinBox" << "99999999.99"
                                      << 99999999.99;
    QTest::newRow("price beyond the top") << "sale_price_doubleSpinBox" << "123456789"
                                          << 12345678.0;
    QTest::newRow("negative price") << "sale_price_doubleSpinBox" << "-5" << 0.0;
    QTest::newRow("negative stock") << "stocknum_spinBox" << "-3" << 3.0;
    QTest::newRow("stock beyond the top") << "stocknum_spinBox" << "12345678901" << 123456789.0;
    QTest::newRow("negative minimum") << "min_stock_spinBox" << "-1" << 1.0;
}

// Uses real key presses because setValue() behaves differently: it would cut 123456789 down to
// 99999999.99, where typing leaves 12345678.
void TestEditDialogs::goodsNumberRanges()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(double, expected);
    ScriptedInteraction interaction;
    TestDatabase database;
    Splgl_Edit dialog(nullptr, -1);
    showActive(&dialog);
    auto *spinBox = dialog.findChild<QAbstractSpinBox *>(box);
    spinBox->setFocus();
    // The first key then replaces the number shown, instead of being added to it.
    spinBox->selectAll();
    QTest::keyClicks(spinBox, typed);
    QTest::keyClick(spinBox, Qt::Key_Tab);
    // The common base class of the two kinds of box has no value() of its own, so the value is
    // read as a property. This also turns the whole numbers into doubles for the comparison.
    const double value = spinBox->property("value").toDouble();
    QCOMPARE(value, expected);
}

// An empty "current" stands for whichever category is listed first, since its name depends on the
// order of delivery.
void TestEditDialogs::categoryEditorRefillsCombo_data()
{
    QTest::addColumn<bool>("deleteChosen");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    QTest::newRow("a category added") << false
                                      << QStringList{"食品", "家电", "日用品", "文具"} << "食品";
    // with the chosen one gone, the first one delivered
    QTest::newRow("the chosen one deleted") << true << QStringList{"家电", "日用品"} << QString();
}

void TestEditDialogs::categoryEditorRefillsCombo()
{
    QFETCH(bool, deleteChosen);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    // a category that is not the first one listed
    exec("UPDATE goods SET category_id=1");
    Splgl_Edit dialog(nullptr, 1);
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    QCOMPARE(categories->currentText(), QStringLiteral("食品"));
    // The goods' category must not be first in the list. Otherwise keeping the choice and falling
    // back to the first entry would look the same.
    QVERIFY(categories->currentIndex() > 0);

    // Set up before the button is clicked, because that click opens the editor and does not return
    // until the editor is closed.
    ModalDriver<Splb_Edit> driver([&](Splb_Edit *editor) {
        QCOMPARE(editor->parentWidget(), &dialog);
        if (deleteChosen) {
            // The answer has to be waiting before the delete button is clicked, since the question
            // comes up inside that click.
            interaction.answer(QMessageBox::Yes);
            editor->findChild<QTableView *>("tableView")->selectRow(0);
            editor->findChild<QPushButton *>("del_Btn")->click();
        } else {
            editor->findChild<QLineEdit *>("category_name_lineEdit")->setText("文具");
            editor->findChild<QPushButton *>("ok_Btn")->click();
        }
        // Closes the editor, which lets the click on addLeibie_Btn return with the list refilled.
        editor->findChild<QPushButton *>("exit_Btn")->click();
    });
    dialog.findChild<QPushButton *>("addLeibie_Btn")->click();

    QStringList items;
    for (int i = 0; i < categories->count(); ++i)
        items << categories->itemText(i);
    // Both lists are sorted, so the comparison is about which categories are listed and not about
    // their order.
    items.sort();
    listed.sort();
    QCOMPARE(items, listed);
    QCOMPARE(categories->currentText(), current.isEmpty() ? categories->itemText(0) : current);
    const int chosenId = categories->currentData().toInt();

    lineEdit(&dialog, "goods_name_lineEdit")->setText("可乐");
    clickOk(&dialog);
    QCOMPARE(rowValue("goods", "category_id").toInt(), chosenId);
    // Category 1 must still be the chosen one exactly when it was not deleted.
    QCOMPARE(chosenId == 1, !deleteChosen);
}

// 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1, the id of a seeded category. A narrow
// conversion would show or store that category without any error. In the last row the two ids are
// equal in their low 32 bits, so a narrow comparison would miss the change.
void TestEditDialogs::goodsWideCategoryIds_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("chosen");
    QTest::newRow("4294967297 to 6901234567890") << 4294967297LL << 6901234567890LL;
    QTest::newRow("6901234567890 to 4294967297") << 6901234567890LL << 4294967297LL;
    QTest::newRow("4294967297 to 1") << 4294967297LL << qint64(1);
}

// categories beyond 32 bits beside the seeded 1 to 3: the goods' own is
// shown, and the one chosen is stored
void TestEditDialogs::goodsWideCategoryIds()
{
    QFETCH(qint64, stored);
    QFETCH(qint64, chosen);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    exec("INSERT INTO goods_category (id,category_name) VALUES (4294967297,'宽类'),(6901234567890,'条码类')");
    exec("UPDATE goods SET category_id=? WHERE id=1", {stored});
    const auto nameOf = [](qint64 id) {
        return TestDatabase::scalar("SELECT category_name FROM goods_category WHERE id=?", {id}).toString();
    };
    Splgl_Edit dialog(nullptr, 1);
    auto *categories = dialog.findChild<QComboBox *>("category_id_comboBox");
    QCOMPARE(categories->currentText(), nameOf(stored));

    categories->setCurrentIndex(categories->findText(nameOf(chosen)));
    clickOk(&dialog);
    // Read as 64 bits, because 6901234567890 does not fit into an int.
    QCOMPARE(rowValue("goods", "category_id").toLongLong(), chosen);
}

// A typedStock of -1 can serve as "not typed" because the box takes no negative number. 3000000000
// is beyond a signed 32-bit integer, while 1000000000 fits into one but is above the top of the
// box. The minimum is given in 64 bits too, from -3 to 99999999999.
void TestEditDialogs::goodsCountsBeyondTheBoxesKept_data()
{
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<qint64>("minStock");
    QTest::addColumn<int>("typedStock");   // -1: the box left as it shows
    QTest::addColumn<qint64>("savedStock");
    QTest::newRow("stock beyond 32 bits") << Q_INT64_C(3000000000) << Q_INT64_C(5) << -1
                                          << Q_INT64_C(3000000000);
    QTest::newRow("stock above the box, threshold below 0")
        << Q_INT64_C(1000000000) << Q_INT64_C(-3) << -1 << Q_INT64_C(1000000000);
    QTest::newRow("stock below 0") << Q_INT64_C(-7) << Q_INT64_C(99999999999) << -1
                                   << Q_INT64_C(-7);
    QTest::newRow("stock typed over") << Q_INT64_C(3000000000) << Q_INT64_C(5) << 12
                                      << Q_INT64_C(12);
}

// A receipt or an import can leave a stock the box cannot show: renaming
// the goods keeps it, typing a stock stores what was typed.
void TestEditDialogs::goodsCountsBeyondTheBoxesKept()
{
    QFETCH(qint64, stock);
    QFETCH(qint64, minStock);
    QFETCH(int, typedStock);
    QFETCH(qint64, savedStock);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    // Written straight to the table, since these numbers cannot be entered through the boxes.
    exec("UPDATE goods SET stock_num=?, min_stock=? WHERE id=1", {stock, minStock});
    Splgl_Edit dialog(nullptr, 1);
    dialog.findChild<QLineEdit *>("goods_name_lineEdit")->setText("改名");
    if (typedStock >= 0)
        dialog.findChild<QSpinBox *>("stocknum_spinBox")->setValue(typedStock);
    clickOk(&dialog);
    QCOMPARE(rowValue("goods", "goods_name").toString(), QStringLiteral("改名"));
    QCOMPARE(rowValue("goods", "stock_num").toLongLong(), savedStock);
    // The minimum is not typed over in any row, so it must come back unchanged even when the stock
    // beside it was.
    QCOMPARE(rowValue("goods", "min_stock").toLongLong(), minStock);
}

// The boxes show two decimals and reach from 0 to 99999999.99. A price of 1.2345 would come back
// as 1.23 if the save took it from the box, and 123456789.5 would be cut to the top.
void TestEditDialogs::goodsPricesTheBoxesCannotShowKept_data()
{
    QTest::addColumn<double>("purchasePrice");
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<double>("typedPurchasePrice");   // -1: the box left as it shows
    QTest::addColumn<double>("savedPurchasePrice");
    QTest::newRow("above the box, below 0") << 123456789.5 << -5.0 << -1.0 << 123456789.5;
    QTest::newRow("finer than the box") << 1.2345 << 0.005 << -1.0 << 1.2345;
    QTest::newRow("typed over") << 1.2345 << -5.0 << 2.5 << 2.5;
}

// An import can store a price the boxes cannot show: renaming the goods
// keeps it, typing a price stores what was typed.
void TestEditDialogs::goodsPricesTheBoxesCannotShowKept()
{
    QFETCH(double, purchasePrice);
    QFETCH(double, salePrice);
    QFETCH(double, typedPurchasePrice);
    QFETCH(double, savedPurchasePrice);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedRows();
    exec("UPDATE goods SET purchase_price=?, sale_price=? WHERE id=1", {purchasePrice, salePrice});
    Splgl_Edit dialog(nullptr, 1);
    dialog.findChild<QLineEdit *>("goods_name_lineEdit")->setText("改名");
    // The row with 2.5 replaces the purchase price while the sale price of -5 is left alone, so
    // each box has to be judged separately.
    if (typedPurchasePrice >= 0)
        dialog.findChild<QDoubleSpinBox *>("purchase_price_doubleSpinBox")
            ->setValue(typedPurchasePrice);
    clickOk(&dialog);
    QCOMPARE(rowValue("goods", "goods_name").toString(), QStringLiteral("改名"));
    QCOMPARE(rowValue("goods", "purchase_price").toDouble(), savedPurchasePrice);
    QCOMPARE(rowValue("goods", "sale_price").toDouble(), salePrice);
}

// Creates the application object that the widgets need and runs the slots. The .moc file has to be
// included here because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEditDialogs)
#include "tst_editdialogs.moc"
