/*
 * Drives the goods receipt and purchase return windows through their widgets and compares what
 * they show, what the database then holds and which message boxes came up. A Kind carries the
 * object names, texts and tables in which the two windows differ, so one test body can run for
 * both; an Entry opens the window and offers the steps of a user on it. A typical test sets up the
 * box recorder and the database, seeds it, opens an Entry, types lines, makes the choices, saves,
 * and then reads the tables back with SQL. The order matters: the combo boxes show the seeded
 * suppliers as soon as the window is open, so the rows must be there before the Entry is made.
 */
#include "db/DbHelper.h"
#include "masterdata/AddGys.h"
#include "purchasing/Cgrkd_Form.h"
#include "purchasing/Cgth_Form.h"
#include "purchasing/SelectGoodsDialog.h"
#include "sales/Khth_Form.h"
#include "sales/Kjxsd_Form.h"
#include "support/EntryDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/SqliteHandle.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>

#include <sqlite3.h>

#include <functional>
#include <memory>

using Rows = QList<QStringList>;
// The goodsPicking table holds whole line tables as test data; addColumn and QFETCH pass them
// through Qt's meta-type system, which needs the type declared.
Q_DECLARE_METATYPE(Rows)

// The document entry windows of purchasing, driven by their object names:
// the behaviour they share once for each window, and what each has of its own.
class TestDocumentEntry final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs its partner once for each row set
    // up there; a slot without such a partner runs once. The names must therefore stay paired.
    void formAsOpened_data();
    void formAsOpened();
    void tabPassesTheReadOnlyDate_data();
    void tabPassesTheReadOnlyDate();
    void eachButtonActsOnce_data();
    void eachButtonActsOnce();
    void cellChangeRule_data();
    void cellChangeRule();
    void typedSubtotalEntersTheTotal_data();
    void typedSubtotalEntersTheTotal();
    void paymentAndDeletedLines();
    void goodsPicking_data();
    void goodsPicking();
    void pickingNothing_data();
    void pickingNothing();
    void newDocument_data();
    void newDocument();
    void quickAddReloadsSuppliers_data();
    void quickAddReloadsSuppliers();

    void receiptSaveStoresExactRows_data();
    void receiptSaveStoresExactRows();
    void returnSaveStoresExactRows();
    void refusedSaveStoresNothing_data();
    void refusedSaveStoresNothing();
    void linesAddingUpToTheLargestTotal_data();
    void linesAddingUpToTheLargestTotal();
    void secondSaveOfSameDocumentRefused_data();
    void secondSaveOfSameDocumentRefused();
    void largeIdsArePickedAndStored();
    void cellsAreStoredAsTheyRead();
};

namespace {
// Text of the first item in the three combo boxes. Its item data is -1, which no stored row has as
// its id, and index 0 therefore means nothing chosen yet.
const QString placeholder = QStringLiteral("请选择---");

// what tells the two windows apart
struct Kind
{
    // Doubles as the key that selects the window class and as the object name the opened window
    // must carry.
    QString form;
    QSize size;
    QString prefix;
    // Object names of the widgets, to be looked up with findChild; a widget renamed in the form
    // has to be renamed here too.
    QString table, save, add, del, newButton, number, partner, status, staff, total, remark,
        created;
    // Database tables the window saves into: one row per document, and one per line of it.
    QString headerTable, lineTable;
    // The words are the three status texts in combo box order. The placeholder takes index 0, so
    // words[0] stands at index 1.
    QStringList headers, words;
    QString noLinesText, chooseText, savedText;
    bool numberReadOnly;
};

// The values are matched to the fields of Kind by position alone, and since nearly all are
// strings, two swapped ones would still compile. Anything other than "Cgrkd_Form" gets the values
// of the return, in step with the constructor of Entry; a third window needs a branch in both
// places.
Kind kindOf(const QString &form)
{
    if (form == QLatin1String("Cgrkd_Form"))
        return {form, {765, 718}, "RKD-",
                "ddmx_tableWidget", "save_Btn", "addItem_Btn", "delItem_Btn", "new_Btn",
                "ddbh_lineEdit", "gysmc_comboBox", "djzt_comboBox", "czy_comboBox",
                "zje_doubleSpinBox", "bzh_plainTextEdit", "cjsj_dateTimeEdit",
                "purchase_order", "purchase_detail",
                {"商品ID", "商品名称", "入库数量", "采购单价", "小计"}, {"待入库", "已入库", "作废"},
                "请添加入库明细", "请正确选择操作员或供应商、以及单据状态！", "入库单已保存", true};
    return {form, {754, 575}, "CGTHD-",
            "tableWidget", "save_Btn_2", "addItems_Btn", "delItems_Btn", "new_Btn_2",
            "return_no_lineEdit", "supplier_id_comboBox", "status_comboBox", "czy_comboBox",
            "total_amount_doubleSpinBox", "remark_plainTextEdit_2", "return_date_dateEdit",
            "purchase_return", "purchase_return_item",
            {"商品ID", "商品名称", "数量", "单价", "小计"}, {"待审核", "已确认", "已取消"},
            "请添加销售明细", "请正确选择操作员或客户、以及单据状态！", "已成功开单。", false};
}

// Adds the column and the rows to the test table being built, so it can be called only from a
// _data slot.
void bothWindows()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("receipt") << "Cgrkd_Form";
    QTest::newRow("return") << "Cgth_Form";
}

// QVERIFY2 returns from this function, not from its caller: a refused statement marks the test as
// failed, yet the calling test goes on with its next line.
void run(const QString &sql)
{
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// two suppliers, the seeded operator (id 1) and three goods with their stock
void seed()
{
    // The suppliers get their ids from the order of insertion, 1 and 2, and stand at the combo box
    // indexes of the same numbers.
    run("INSERT INTO supplier (supplier_name) VALUES ('华联批发'),('东方食品')");
    // Ids are set by hand so that picker row n holds the goods with id n + 1. The stocks 10, 5 and
    // 0 are the starting values behind the expected stock in the save tests.
    run("INSERT INTO goods (id,goods_name,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num) VALUES (1,'可乐','瓶',1,'6901',2.5,3.5,10),"
        "(2,'方便面','袋',1,'6902',3.2,4.5,5),(3,'毛巾','条',1,'6903',8,10,0)");
}

// A window as its user sees it.
class Entry
{
public:
    // Shows the window at once, since double clicks and focus need it on screen. Declare an Entry
    // after the TestDatabase: locals are destroyed in reverse order, so the window goes while the
    // database is still there.
    explicit Entry(const QString &form)
        : kind(kindOf(form))
    {
        if (form == QLatin1String("Cgrkd_Form"))
            window = std::make_unique<Cgrkd_Form>(nullptr);
        else
            window = std::make_unique<Cgth_Form>(nullptr);
        window->show();
    }

    // as after a dialog closed: keys go to the window again
    void activate() const
    {
        // The wait matters as much as the request: activation arrives through the event loop, and
        // the next mouse or key event could come before it.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Finds a widget that must exist. A missing one ends the whole test program with its name in
    // the message instead of a null pointer used somewhere later; for a widget that only one
    // window has, the tests call findChild themselves and check for null. The window keeps
    // ownership of what is returned.
    template <typename T>
    T *part(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }

    QTableWidget *table() const { return part<QTableWidget>(kind.table); }
    QComboBox *partner() const { return part<QComboBox>(kind.partner); }
    QComboBox *status() const { return part<QComboBox>(kind.status); }
    QComboBox *staff() const { return part<QComboBox>(kind.staff); }
    QString number() const { return part<QLineEdit>(kind.number)->text(); }
    // The spin box holds two decimals, so the value read here is already rounded to the fen.
    double total() const { return part<QDoubleSpinBox>(kind.total)->value(); }
    // Clicks without the mouse and runs the connected slots before it returns. A disabled button
    // ignores the call.
    void click(const QString &button) const { part<QPushButton>(button)->click(); }

    // "添加明细", then the cells typed one by one
    void addLine(const QStringList &cells) const
    {
        // The new line is taken to be the last one, which is why the row is worked out after the
        // click. Each setText reports a changed cell just as an edit does, so the window's rule
        // runs cell by cell: with "3" and then "2.50" typed, the subtotal becomes 7.50. A fifth
        // cell is typed last and so replaces the computed subtotal.
        click(kind.add);
        const int row = table()->rowCount() - 1;
        for (int col = 0; col < cells.size(); ++col)
            table()->item(row, col)->setText(cells.at(col));
    }

    // Takes combo box indexes, not database ids: 0 is the placeholder and -1 no item at all.
    // choose(2, 3, 1) means the second supplier, the third status word and the first operator.
    void choose(int partnerIndex, int statusIndex, int staffIndex) const
    {
        partner()->setCurrentIndex(partnerIndex);
        status()->setCurrentIndex(statusIndex);
        staff()->setCurrentIndex(staffIndex);
    }

    // Reads the table as displayed text, so "2.50" and "2.5" count as different here.
    Rows rows() const
    {
        Rows all;
        for (int row = 0; row < table()->rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < 5; ++col)
                cells << (table()->item(row, col) ? table()->item(row, col)->text() : "<none>");
            all << cells;
        }
        return all;
    }

    // Mouse events of an item view go to its viewport, and visualRect gives positions in the
    // viewport's coordinates. The cell has to lie in the visible part of the table, which holds
    // for the few short rows used here.
    void doubleClick(int row, int col) const
    {
        QTableWidget *lines = table();
        const QPoint cell = lines->visualRect(lines->model()->index(row, col)).center();
        // a double click follows a click, as the mouse sends it
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, cell);
    }

    // Declared before the window and so initialised first.
    const Kind kind;
    std::unique_ptr<QMainWindow> window;
};

// picks the goods with this id through the real picker
void pickById(const std::function<void()> &doubleClick, const QString &goodsId)
{
    // The handler has to be in place before the double click, because the double click is what
    // brings the picker up.
    ModalDriver<SelectGoodsDialog> driver([&](SelectGoodsDialog *picker) {
        auto *goods = picker->findChild<QTableWidget *>("tw_goods");
        // Searches the cells of all columns, so an id must not occur as the text of another goods'
        // cell. 6901234567890 is both the id and the barcode of one goods, and either cell leads
        // to the same row. An exact match keeps "1" from hitting every text that contains a 1.
        const QList<QTableWidgetItem *> found = goods->findItems(goodsId, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(goodsId));
        goods->setCurrentCell(found.first()->row(), 1);
        picker->findChild<QPushButton *>("btn_Ok")->click();
    });
    doubleClick();
}

// picks the goods of a picker row through the real picker
void pickThrough(const std::function<void()> &doubleClick, int pickerRow)
{
    // Rows count from 0; with the seeded goods, row 1 is the goods with id 2. As in pickById, the
    // driver comes before the double click.
    ModalDriver<SelectGoodsDialog> driver([&](SelectGoodsDialog *picker) {
        picker->findChild<QTableWidget *>("tw_goods")->setCurrentCell(pickerRow, 1);
        picker->findChild<QPushButton *>("btn_Ok")->click();
    });
    doubleClick();
}

// runs an action; any modal dialog that comes up meanwhile is counted and rejected
int modalsDuring(const std::function<void()> &action)
{
    // A modal dialog runs its own event loop inside the action, and the timer keeps firing there.
    // That is how a dialog is found and rejected although the action has not returned yet.
    int shown = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Message boxes derive from QDialog as well, so they would be counted in the same way.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++shown;
            dialog->reject();
        }
    });
    watch.start();
    action();
    // Time for about six more ticks, to catch a dialog that opens only after the action has
    // returned; a count of 0 would otherwise prove little.
    QTest::qWait(30);
    return shown;
}

// what the four document tables and the stock hold
QString snapshot(const QString &goodsTable = QStringLiteral("goods"))
{
    // Joins everything into one string, so that two states compare with a single QCOMPARE. After
    // seed() it ends in "1:10,2:5,3:0", each goods id with its stock. Of the document tables it
    // holds the row counts only, so a row changed in place would not show.
    QStringList parts;
    for (const char *table : {"purchase_order", "purchase_detail", "purchase_return",
                              "purchase_return_item"})
        parts << QStringLiteral("%1=%2").arg(table).arg(TestDatabase::count(table));
    // The inner SELECT puts the goods in id order before they are joined, so that equal stocks
    // give equal texts. The table name is a parameter because one fixture renames the goods table.
    parts << TestDatabase::scalar(
                 QStringLiteral("SELECT group_concat(id || ':' || stock_num) FROM "
                                "(SELECT id, stock_num FROM %1 ORDER BY id)")
                     .arg(goodsTable))
                 .toString();
    return parts.join(' ');
}

// the header total of the one document saved
double storedTotal(const Kind &kind)
{
    // The two header tables name their total column differently.
    const bool receipt = kind.headerTable == QLatin1String("purchase_order");
    return TestDatabase::scalar(QStringLiteral("SELECT %1 FROM %2")
                                    .arg(receipt ? "total_money" : "total_amount", kind.headerTable))
        .toDouble();
}

// Ordered by goods id, so a position in the expected list stands for a fixed goods.
QStringList stock()
{
    QStringList values;
    QSqlQuery q("SELECT stock_num FROM goods ORDER BY id");
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Takes the number of columns from the result itself, so any SELECT will do. Values are turned
// into text by QVariant: the real number 2.50 reads "2.5" and 10.0 reads "10", which is how the
// expected rows have to be written.
Rows storedRows(const QString &sql)
{
    Rows rows;
    QSqlQuery q(sql);
    while (q.next()) {
        QStringList values;
        for (int col = 0; col < q.record().count(); ++col)
            values << q.value(col).toString();
        rows << values;
    }
    return rows;
}
}

void TestDocumentEntry::formAsOpened_data()
{
    bothWindows();
}

void TestDocumentEntry::formAsOpened()
{
    QFETCH(QString, form);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    // One second of slack lets a displayed time without its fraction pass: opened at 10:00:05.7,
    // the window may show 10:00:05.0, which is still later than 10:00:04.7.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Entry entry(form);
    const Kind &kind = entry.kind;

    QCOMPARE(entry.window->objectName(), form);
    QCOMPARE(entry.window->windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(entry.window->size(), kind.size);
    QCOMPARE(entry.window->font().pointSize(), 9);
    QVERIFY(entry.number().startsWith(kind.prefix));
    // The generated part has the same length in both windows: "RKD-" makes 23 characters in total
    // and "CGTHD-" 25.
    QCOMPARE(entry.number().size(), kind.prefix.size() + 19);
    QCOMPARE(entry.part<QLineEdit>(kind.number)->isReadOnly(), kind.numberReadOnly);
    // Tab goes on to the next field, it types no tab into the remark
    QVERIFY(entry.part<QPlainTextEdit>(kind.remark)->tabChangesFocus());
    const QDateTime shown = entry.part<QDateTimeEdit>(kind.created)->dateTime();
    QVERIFY(shown >= before && shown <= QDateTime::currentDateTime());

    // Puts text and item data into one string each, so a right name with a wrong id behind it
    // fails as well.
    auto itemsOf = [](QComboBox *combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + "=" + combo->itemData(i).toString();
        return items;
    };
    QCOMPARE(itemsOf(entry.partner()), (QStringList{placeholder + "=-1", "华联批发=1", "东方食品=2"}));
    QCOMPARE(itemsOf(entry.staff()), (QStringList{placeholder + "=-1", "系统管理员=1"}));
    QCOMPARE(itemsOf(entry.status()), (QStringList{placeholder + "=-1", kind.words[0] + "=1",
                                                   kind.words[1] + "=2", kind.words[2] + "=3"}));
    for (QComboBox *combo : {entry.partner(), entry.status(), entry.staff()})
        QCOMPARE(combo->currentIndex(), 0);

    QStringList headers;
    for (int col = 0; col < entry.table()->columnCount(); ++col)
        headers << entry.table()->horizontalHeaderItem(col)->text();
    QCOMPARE(headers, kind.headers);
    QCOMPARE(entry.table()->rowCount(), 0);
    QCOMPARE(entry.total(), 0.0);
    QCOMPARE(entry.part<QDoubleSpinBox>(kind.total)->maximum(), 999999999.99);
    QCOMPARE(entry.part<QDoubleSpinBox>(kind.total)->decimals(), 2);
    // Goes through all amount boxes of the window, which for the receipt takes in the paid and the
    // unpaid amount. A spin box limits what is set to its range, so none of them can show a
    // negative amount.
    for (const QDoubleSpinBox *amount : entry.window->findChildren<QDoubleSpinBox *>()) {
        QCOMPARE(amount->decimals(), 2);
        QCOMPARE(amount->minimum(), 0.0);
        QCOMPARE(amount->maximum(), 999999999.99);
    }
    auto *action = entry.part<QAction>("add_action");
    QCOMPARE(action->text(), QStringLiteral("新开一单"));
    QCOMPARE(entry.part<QPushButton>(kind.newButton)->text(), QStringLiteral("新开一单"));
    QCOMPARE(entry.part<QPushButton>(kind.add)->text(), QStringLiteral("添加明细"));
    QCOMPARE(entry.part<QPushButton>(kind.del)->text(), QStringLiteral("删除明细"));
    QVERIFY(interaction.boxes.isEmpty());
}

// The slots are the window's own; nothing else answers the same signal.
void TestDocumentEntry::tabPassesTheReadOnlyDate_data()
{
    QTest::addColumn<QString>("form");
    // The three object names stand in Tab order, and the test compares the walk with this list
    // directly.
    QTest::addColumn<QStringList>("fields");   // before, the date, after
    QTest::newRow("receipt") << "Cgrkd_Form"
                             << QStringList{"djzt_comboBox", "cjsj_dateTimeEdit",
                                            "bzh_plainTextEdit"};
    // The sales order window has a read-only time field too and shares this rule, although the
    // other tests here do not cover that window.
    QTest::newRow("sales order") << "Kjxsd_Form"
                                 << QStringList{"order_status_comboBox",
                                                "order_time_dateTimeEdit",
                                                "remark_plainTextEdit"};
}

// Tab stops once on the creation time, which nobody can change, and goes on;
// Shift+Tab comes back the same way.
void TestDocumentEntry::tabPassesTheReadOnlyDate()
{
    QFETCH(QString, form);
    QFETCH(QStringList, fields);
    ScriptedInteraction interaction;
    TestDatabase database;
    std::unique_ptr<QMainWindow> window;
    // Entry cannot be used here: it knows two windows only and would open the return for
    // "Kjxsd_Form".
    if (form == QLatin1String("Cgrkd_Form"))
        window = std::make_unique<Cgrkd_Form>(nullptr);
    else
        window = std::make_unique<Kjxsd_Form>(nullptr);
    window->show();
    // Without an active window QApplication::focusWidget() is null, and the key presses below use
    // it unchecked.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *date = window->findChild<QDateTimeEdit *>(fields.at(1));
    QVERIFY(date->isReadOnly());
    const QDateTime shown = date->dateTime();
    window->findChild<QWidget *>(fields.first())->setFocus();

    // Sends the key to whichever widget has the focus at that moment and gives the name of the one
    // that has it afterwards.
    auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        return QApplication::focusWidget()->objectName();
    };
    QStringList walked{QApplication::focusWidget()->objectName()};
    // Two presses have to lead from the status past the date to the remark. A date-time edit
    // normally uses Tab to step through its own sections, so leaving it after a single press is
    // not a matter of course.
    walked << press(Qt::Key_Tab) << press(Qt::Key_Tab);
    QCOMPARE(walked, fields);
    QStringList back{walked.last()};
    // The way back is built from its end, each name put in front, so that it can be compared with
    // the same list. It also needs the remark to pass Shift+Tab on.
    back.prepend(press(Qt::Key_Backtab, Qt::ShiftModifier));
    back.prepend(press(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(back, fields);
    // The key presses in the date field must not have changed its value.
    QCOMPARE(date->dateTime(), shown);
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDocumentEntry::eachButtonActsOnce_data()
{
    bothWindows();
}

// A slot connected twice would show at each step: two boxes for one save, two rows for one added
// line, both rows gone after one deletion, or two pickers for one double click.
void TestDocumentEntry::eachButtonActsOnce()
{
    QFETCH(QString, form);
    ScriptedInteraction interaction;
    TestDatabase database;
    Entry entry(form);
    // Nothing has been chosen in the combo boxes either, yet the box is about the missing lines:
    // that check comes first.
    entry.click(entry.kind.save);
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, entry.window.get(),
                              QStringLiteral("提示"), entry.kind.noLinesText);
    entry.click(entry.kind.add);
    QCOMPARE(entry.rows(), (Rows{{"", "", "", "", ""}}));
    entry.click(entry.kind.add);
    // Makes the second row current, as the delete button works on the current row. Exactly one of
    // the two rows may go.
    entry.table()->setCurrentCell(1, 0);
    entry.click(entry.kind.del);
    QCOMPARE(entry.table()->rowCount(), 1);
    QCOMPARE(modalsDuring([&] { entry.doubleClick(0, 0); }), 1);
}

void TestDocumentEntry::cellChangeRule_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<double>("total");
    for (const char *form : {"Cgrkd_Form", "Cgth_Form"}) {
        // The lines start as 3 × 2.50 = 7.50 and 1 × 2 = 2.00, and one cell of the first is typed
        // over. A quantity of 4 gives 10.00 and a total of 12.00; a price of 1.5 gives 4.50 and
        // 6.50.
        QTest::addRow("%s quantity", form) << form << 2 << "4" << "10.00" << 12.0;
        QTest::addRow("%s price", form) << form << 3 << "1.5" << "4.50" << 6.5;
        // 3 × 0.333 = 0.999, rounded to 1.00 in the subtotal before it enters the total, which
        // becomes 3.00.
        QTest::addRow("%s price rounded to the fen", form) << form << 3 << "0.333" << "1.00" << 3.0;
        // Quantities are whole numbers. 2.5 is not cut to 2 but counts as 0, and only the 2.00 of
        // the second line is left in the total.
        QTest::addRow("%s fractional quantity", form) << form << 2 << "2.5" << "0.00" << 2.0;
        QTest::addRow("%s letters for a price", form) << form << 3 << "abc" << "0.00" << 2.0;
        // not a finite number: as text that is no number
        QTest::addRow("%s infinite price", form) << form << 3 << "inf" << "0.00" << 2.0;
        QTest::addRow("%s price not a number", form) << form << 3 << "nan" << "0.00" << 2.0;
        // typed by a Chinese input method: the digits it shows
        QTest::addRow("%s full-width quantity", form) << form << 2 << "４" << "10.00" << 12.0;
        QTest::addRow("%s full-width price", form) << form << 3 << "１．５" << "4.50" << 6.5;
        // The goods id and the name do not enter the amount, so subtotal and total stay as they
        // were.
        QTest::addRow("%s goods id", form) << form << 0 << "9" << "7.50" << 9.5;
        QTest::addRow("%s goods name", form) << form << 1 << "别的" << "7.50" << 9.5;
        // typed straight into the subtotal: kept, and the total follows it
        QTest::addRow("%s subtotal", form) << form << 4 << "100" << "100" << 102.0;
    }
}

void TestDocumentEntry::cellChangeRule()
{
    QFETCH(QString, form);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, subtotal);
    QFETCH(double, total);
    ScriptedInteraction interaction;
    TestDatabase database;
    Entry entry(form);
    entry.addLine({"1", "可乐", "3", "2.50"});
    entry.addLine({"2", "方便面", "1", "2"});
    QCOMPARE(entry.rows()[0][4], QStringLiteral("7.50"));
    QCOMPARE(entry.total(), 9.5);

    // Setting the text sends the same change signal as an edit by hand, so the window recalculates
    // before the next line reads the table.
    entry.table()->item(0, column)->setText(typed);
    QCOMPARE(entry.rows()[0][4], subtotal);
    QCOMPARE(entry.total(), total);
    // A change in one row must leave the subtotal of the other alone.
    QCOMPARE(entry.rows()[1][4], QStringLiteral("2.00"));
}

void TestDocumentEntry::typedSubtotalEntersTheTotal_data()
{
    bothWindows();
}

// A subtotal typed over is kept as typed; the total follows it at once, so a
// save right after stores a header that its lines add up to.
void TestDocumentEntry::typedSubtotalEntersTheTotal()
{
    QFETCH(QString, form);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    entry.addLine({"1", "可乐", "1", "2.50"});
    entry.addLine({"2", "方便面", "1", "2"});
    // Only the receipt has a paid amount. Looking it up with part() would end the program for the
    // return, so a null pointer tells the windows apart here.
    auto *paid = entry.window->findChild<QDoubleSpinBox *>("yfje_doubleSpinBox");
    if (paid)
        paid->setValue(1.5);
    // The payment was entered before this, so the unpaid amount has to follow a change of the
    // total too: 100 + 2 = 102, less 1.50 paid is 100.50.
    entry.table()->item(0, 4)->setText("100");
    QCOMPARE(entry.rows()[0][4], QStringLiteral("100"));
    QCOMPARE(entry.total(), 102.0);
    if (paid)
        QCOMPARE(entry.part<QDoubleSpinBox>("wfqk_doubleSpinBox")->value(), 100.5);

    entry.choose(1, 1, 1);
    entry.click(entry.kind.save);
    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    const bool receipt = form == QLatin1String("Cgrkd_Form");
    // Here SQLite itself makes the text and writes real numbers with a decimal point, hence
    // "100.0" where storedRows would give "100". The name of the subtotal column differs between
    // the two line tables.
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(%1) FROM %2")
                                      .arg(receipt ? "sub_total" : "subtotal", entry.kind.lineTable))
                 .toString(),
             QStringLiteral("100.0,2.0"));
    QCOMPARE(storedTotal(entry.kind), 102.0);
    if (receipt)
        QCOMPARE(TestDatabase::scalar("SELECT wfqk_money FROM purchase_order").toDouble(), 100.5);
}

void TestDocumentEntry::paymentAndDeletedLines()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Entry entry("Cgrkd_Form");
    auto *paid = entry.part<QDoubleSpinBox>("yfje_doubleSpinBox");
    auto *unpaid = entry.part<QDoubleSpinBox>("wfqk_doubleSpinBox");
    QVERIFY(entry.part<QDoubleSpinBox>("zje_doubleSpinBox")->isReadOnly());
    QVERIFY(unpaid->isReadOnly());
    QVERIFY(!paid->isReadOnly());

    entry.addLine({"1", "可乐", "3", "2.50"});
    entry.addLine({"2", "方便面", "2", "2"});
    // The lines come to 7.50 + 4.00 = 11.50, so 5 paid leaves 6.50.
    paid->setValue(5);
    QCOMPARE(unpaid->value(), 6.5);
    // a payment above the total leaves nothing unpaid, never a negative amount
    paid->setValue(20);
    QCOMPARE(unpaid->value(), 0.0);
    paid->setValue(0.1);
    // Compares the displayed text rather than the number, to see 11.50 - 0.10 shown with both
    // decimals.
    QCOMPARE(unpaid->text(), QStringLiteral("11.40"));

    // without a current row nothing is deleted
    entry.table()->setCurrentCell(-1, -1);
    entry.click("delItem_Btn");
    QCOMPARE(entry.table()->rowCount(), 2);
    entry.table()->setCurrentCell(0, 2);
    entry.click("delItem_Btn");
    // After the deletion total and unpaid amount must be worked out again although no cell was
    // edited: 4.00 is left, less 0.10 paid is 3.90.
    QCOMPARE(entry.rows(), (Rows{{"2", "方便面", "2", "2", "4.00"}}));
    QCOMPARE(entry.total(), 4.0);
    QCOMPARE(unpaid->value(), 3.9);
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDocumentEntry::goodsPicking_data()
{
    QTest::addColumn<QString>("form");
    // The lines typed before the pick. clickedRow counts in this table and pickerRow in the
    // picker, both from 0; times repeats the same pick.
    QTest::addColumn<Rows>("before");
    QTest::addColumn<int>("clickedRow");
    QTest::addColumn<int>("pickerRow");
    QTest::addColumn<int>("times");
    QTest::addColumn<Rows>("after");
    QTest::addColumn<double>("total");
    // The price of 9.99 differs on purpose from the 2.50 in the goods table, so a pick that
    // overwrote a typed price would be noticed.
    const QStringList cola = {"1", "可乐", "2", "9.99", "19.98"};
    const QStringList empty = {"", "", "", "", ""};
    for (const char *form : {"Cgrkd_Form", "Cgth_Form"}) {
        // The goods with id 2 take the clicked empty row with quantity 1 and their purchase price:
        // 19.98 + 3.20 = 23.18.
        QTest::addRow("%s empty row is filled", form)
            << form << Rows{cola, empty} << 1 << 1 << 1
            << Rows{cola, {"2", "方便面", "1", "3.20", "3.20"}} << 23.18;
        // An id of 0 counts as no goods. The quantity of 5 typed there before is replaced by 1,
        // and the total becomes 8.00 + 19.98 = 27.98.
        QTest::addRow("%s row with id 0 is filled", form)
            << form << Rows{{"0", "", "5", "", ""}, cola} << 0 << 2 << 1
            << Rows{{"3", "毛巾", "1", "8.00", "8.00"}, cola} << 27.98;
        // The clicked row keeps its goods; the picked ones are appended with quantity 1.
        QTest::addRow("%s row of other goods: a new row", form)
            << form << Rows{cola} << 0 << 1 << 1
            << Rows{cola, {"2", "方便面", "1", "3.20", "3.20"}} << 23.18;
        // The first pick fills the row and the second finds its goods already there, so the
        // quantity becomes 2 and the subtotal 6.40.
        QTest::addRow("%s picked twice into one row", form)
            << form << Rows{empty} << 0 << 1 << 2 << Rows{{"2", "方便面", "2", "3.20", "6.40"}}
            << 6.4;
        // the first row holding the goods, whichever row was clicked; its own price stays
        QTest::addRow("%s same goods in the clicked row", form)
            << form << Rows{cola} << 0 << 0 << 1 << Rows{{"1", "可乐", "3", "9.99", "29.97"}}
            << 29.97;
        // The clicked row is empty but stays so, because the goods are found further down. Only
        // the first of the two matching rows grows: 3 × 9.99 = 29.97, with 19.98 from the other
        // makes 49.95.
        QTest::addRow("%s same goods: quantity raised", form)
            << form << Rows{empty, cola, cola} << 0 << 0 << 1
            << Rows{empty, {"1", "可乐", "3", "9.99", "29.97"}, cola} << 49.95;
    }
}

void TestDocumentEntry::goodsPicking()
{
    QFETCH(QString, form);
    QFETCH(Rows, before);
    QFETCH(int, clickedRow);
    QFETCH(int, pickerRow);
    QFETCH(int, times);
    QFETCH(Rows, after);
    QFETCH(double, total);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    for (const QStringList &cells : before)
        entry.addLine(cells);
    for (int time = 0; time < times; ++time) {
        // The double click always lands in column 0, the goods id, which is the column that opens
        // the picker.
        pickThrough([&] { entry.doubleClick(clickedRow, 0); }, pickerRow);
        // The closed picker has had the activation; the window needs it back before the next
        // double click and for the focus checks below.
        entry.activate();
    }
    QCOMPARE(entry.rows(), after);
    QCOMPARE(entry.total(), total);
    QVERIFY(interaction.boxes.isEmpty());

    // the quantity of the row that took the goods is next to type; the goods
    // id is not left open to be typed over
    QTest::qWait(10);
    QCOMPARE(entry.table()->currentColumn(), 2);
    // The current row is identified by the goods it holds, since the pick may have gone to another
    // row than the clicked one. Picker row 0 is goods id 1.
    QCOMPARE(entry.rows()[entry.table()->currentRow()][0],
             QString::number(pickerRow + 1));
    // An open cell editor is a line edit inside the viewport. One that has been closed may still
    // exist for a while, so it is the visibility that counts.
    for (auto *editor : entry.table()->viewport()->findChildren<QLineEdit *>())
        QVERIFY(!editor->isVisible());
}

void TestDocumentEntry::pickingNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("pickers");
    for (const char *form : {"Cgrkd_Form", "Cgth_Form"}) {
        // Column 0 brings up one picker, which modalsDuring rejects; the other columns must bring
        // up none. In both cases the row has to stay empty.
        QTest::addRow("%s picker cancelled", form) << form << 0 << 1;
        for (int column : {1, 2, 3, 4})
            QTest::addRow("%s column %d", form, column) << form << column << 0;
    }
}

void TestDocumentEntry::pickingNothing()
{
    QFETCH(QString, form);
    QFETCH(int, column);
    QFETCH(int, pickers);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    entry.addLine({"", "", "", "", ""});
    // Emits the table's signal directly, so each column is tried without depending on where its
    // cell lies on screen.
    QCOMPARE(modalsDuring([&] { emit entry.table()->cellDoubleClicked(0, column); }), pickers);
    QCOMPARE(entry.rows(), (Rows{{"", "", "", "", ""}}));
}

void TestDocumentEntry::newDocument_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("partnerAfter");
    QTest::addColumn<int>("statusAfter");
    QTest::addColumn<int>("staffAfter");
    // the receipt starts over on the placeholders; the return keeps supplier
    // and operator and shows no status
    QTest::newRow("receipt button") << "Cgrkd_Form" << "button" << 0 << 0 << 0;
    QTest::newRow("receipt toolbar") << "Cgrkd_Form" << "action" << 0 << 0 << 0;
    // Supplier index 2 and operator index 1 are what the test chose before. A status index of -1
    // means no item is shown, not even the placeholder.
    QTest::newRow("return button") << "Cgth_Form" << "button" << 2 << -1 << 1;
    QTest::newRow("return toolbar") << "Cgth_Form" << "action" << 2 << -1 << 1;
}

void TestDocumentEntry::newDocument()
{
    QFETCH(QString, form);
    QFETCH(QString, trigger);
    QFETCH(int, partnerAfter);
    QFETCH(int, statusAfter);
    QFETCH(int, staffAfter);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    const QString firstNumber = entry.number();
    auto *created = entry.part<QDateTimeEdit>(entry.kind.created);
    // A time long past, so that a field left as it was would fail the check against the current
    // time. The other fields are likewise given values unlike those of a fresh window.
    created->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    entry.part<QPlainTextEdit>(entry.kind.remark)->setPlainText("备注");
    entry.addLine({"1", "可乐", "3", "2.50"});
    entry.choose(2, 2, 1);
    if (auto *paid = entry.window->findChild<QDoubleSpinBox *>("yfje_doubleSpinBox"))
        paid->setValue(3);
    // Puts a moment between the first number and the next one, which must differ from it.
    QTest::qWait(2);

    // Button and toolbar action have to give the same result.
    if (trigger == QLatin1String("button"))
        entry.click(entry.kind.newButton);
    else
        entry.part<QAction>("add_action")->trigger();

    QVERIFY(entry.number() != firstNumber);
    QVERIFY(entry.number().startsWith(entry.kind.prefix));
    QCOMPARE(entry.partner()->currentIndex(), partnerAfter);
    QCOMPARE(entry.status()->currentIndex(), statusAfter);
    QCOMPARE(entry.staff()->currentIndex(), staffAfter);
    QVERIFY(qAbs(created->dateTime().secsTo(QDateTime::currentDateTime())) < 2);
    QVERIFY(entry.part<QPlainTextEdit>(entry.kind.remark)->toPlainText().isEmpty());
    QCOMPARE(entry.table()->rowCount(), 0);
    // Covers the paid amount as well, which was set to 3 and must be back at 0.
    for (QDoubleSpinBox *amount : entry.window->findChildren<QDoubleSpinBox *>())
        QCOMPARE(amount->value(), 0.0);
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDocumentEntry::quickAddReloadsSuppliers_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("supplier added") << true;
    QTest::newRow("dialog left") << false;
}

void TestDocumentEntry::quickAddReloadsSuppliers()
{
    QFETCH(bool, adding);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry("Cgrkd_Form");
    // Chooses a supplier first, so that the return to the placeholder after the dialog can be
    // seen.
    entry.partner()->setCurrentIndex(2);
    QCOMPARE(entry.part<QPushButton>("tjgys_Btn")->text(), QStringLiteral("添加供应商"));
    {
        // The inner block ends the driver's life before the supplier list is read. The handler
        // works on the real dialog: in one run it adds a supplier, in the other it only leaves.
        ModalDriver<AddGys> driver([&](AddGys *dialog) {
            if (adding) {
                dialog->findChild<QLineEdit *>("supplier_name_lineEdit")->setText("新供应商");
                dialog->findChild<QPushButton *>("add_Btn")->click();
            } else {
                dialog->findChild<QPushButton *>("exit_Btn")->click();
            }
        });
        entry.click("tjgys_Btn");
    }
    QStringList names;
    for (int i = 0; i < entry.partner()->count(); ++i)
        names << entry.partner()->itemText(i);
    QStringList expected = {placeholder, "华联批发", "东方食品"};
    if (adding)
        expected << "新供应商";
    QCOMPARE(names, expected);
    // The choice falls back to the placeholder in both runs, so it is lost even when the dialog
    // was left without adding anything.
    QCOMPARE(entry.partner()->currentIndex(), 0);
    QCOMPARE(interaction.boxTexts(), adding ? QStringList{"数据添加成功"} : QStringList{});
}

void TestDocumentEntry::receiptSaveStoresExactRows_data()
{
    QTest::addColumn<double>("paid");
    QTest::addColumn<QString>("unpaid");
    // The lines come to 7.50 + 6.40 = 13.90. With 5 paid, 8.90 is open; with the whole sum paid
    // exactly 0 must be stored, not a tiny remainder from subtracting reals.
    QTest::newRow("part paid") << 5.0 << "8.9";
    QTest::newRow("paid the whole total") << 13.9 << "0";
}

void TestDocumentEntry::receiptSaveStoresExactRows()
{
    QFETCH(double, paid);
    QFETCH(QString, unpaid);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry("Cgrkd_Form");
    entry.addLine({"1", "可乐", "3", "2.50"});
    entry.addLine({"2", "方便面", "2", "3.2"});
    // an empty row and a quantity of 0 are lines like the others
    entry.click("addItem_Btn");
    entry.addLine({"3", "毛巾", "0", "8"});
    entry.part<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(paid);
    entry.part<QPlainTextEdit>("bzh_plainTextEdit")->setPlainText("第一批\n到货");
    // a void receipt moves the stock like any other
    entry.choose(2, 3, 1);
    // Read before saving, to compare it with the stored number and with what the window still
    // shows afterwards.
    const QString number = entry.number();
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    entry.click("save_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, entry.window.get(),
                              QStringLiteral("成功"), QStringLiteral("入库单已保存"));
    QCOMPARE(storedRows("SELECT id,purchase_no,supplier_id,staff_id,total_money,yfje_money,"
                        "wfqk_money,order_status,remark FROM purchase_order"),
             (Rows{{"1", number, "2", "1", "13.9", QString::number(paid), unpaid, "作废",
                    "第一批\n到货"}}));
    const QDateTime savedAt =
        TestDatabase::scalar("SELECT order_time FROM purchase_order").toDateTime();
    QVERIFY(savedAt >= before && savedAt <= QDateTime::currentDateTime());
    // The line left empty is stored too, with goods id 0 and zeros, and the ids show that the
    // typed order is kept.
    QCOMPARE(storedRows("SELECT purchase_id,goods_id,buy_num,buy_price,sub_total "
                        "FROM purchase_detail ORDER BY id"),
             (Rows{{"1", "1", "3", "2.5", "7.5"},
                   {"1", "2", "2", "3.2", "6.4"},
                   {"1", "0", "0", "0", "0"},
                   {"1", "3", "0", "8", "0"}}));
    // A receipt adds to the stock: 10 + 3 = 13, 5 + 2 = 7, and 0 + 0 stays 0. The line without
    // goods moves nothing.
    QCOMPARE(stock(), (QStringList{"13", "7", "0"}));
    // the window keeps what it shows
    QCOMPARE(entry.number(), number);
    // Saving does not start a new document: all four lines are still there, the empty one
    // included.
    QCOMPARE(entry.table()->rowCount(), 4);
}

// Lines of one goods are counted together against its stock: 4 + 6 of 10 pass.
void TestDocumentEntry::returnSaveStoresExactRows()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry("Cgth_Form");
    // The number can be edited in this window. The blanks around it are dropped when it is stored,
    // as the expected row shows.
    entry.part<QLineEdit>("return_no_lineEdit")->setText("  CGTHD-手写  ");
    entry.addLine({"1", "可乐", "4", "2.5"});
    entry.addLine({"2", "方便面", "1", "3.20"});
    entry.addLine({"1", "可乐", "6", "2.5"});
    // An empty line does not hold up the stock check and is stored with goods id 0.
    entry.click("addItems_Btn");
    entry.part<QPlainTextEdit>("remark_plainTextEdit_2")->setPlainText("破损");
    entry.choose(1, 1, 1);
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    entry.click("save_Btn_2");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, entry.window.get(),
                              QStringLiteral("成功"), QStringLiteral("已成功开单。"));
    // The total is 4 × 2.50 + 1 × 3.20 + 6 × 2.50 = 28.20. The status is stored as its word, not
    // as the index or the item data.
    QCOMPARE(storedRows("SELECT id,return_no,supplier_id,staff_id,total_amount,status,remark "
                        "FROM purchase_return"),
             (Rows{{"1", "CGTHD-手写", "1", "1", "28.2", "待审核", "破损"}}));
    QSqlQuery times("SELECT return_date,create_time FROM purchase_return");
    QVERIFY(times.next());
    // Both columns must carry one and the same time for the document.
    QCOMPARE(times.value(0).toString(), times.value(1).toString());
    QVERIFY(times.value(0).toDateTime() >= before);
    QCOMPARE(storedRows("SELECT purchase_return_id,goods_id,goods_name,return_qty,price,subtotal "
                        "FROM purchase_return_item ORDER BY id"),
             (Rows{{"1", "1", "可乐", "4", "2.5", "10"},
                   {"1", "2", "方便面", "1", "3.2", "3.2"},
                   {"1", "1", "可乐", "6", "2.5", "15"},
                   {"1", "0", "", "0", "0", "0"}}));
    // A return takes from the stock: 10 - 4 - 6 = 0 and 5 - 1 = 4. Using up the stock exactly is
    // allowed.
    QCOMPARE(stock(), (QStringList{"0", "4", "0"}));
}

void TestDocumentEntry::refusedSaveStoresNothing_data()
{
    QTest::addColumn<QString>("form");
    // Names what is wrong with the document. "column:text" types text over a cell of the second
    // line, "amount:quantity×price" does so for two cells, "paid:" sets the payment, and any other
    // name has its own branch in the test.
    QTest::addColumn<QString>("fixture");
    // Titles of all boxes in the order they come, so one box too many or too few fails as well.
    QTest::addColumn<QStringList>("titles");
    // the window's last box; for a failed statement the reason it names
    QTest::addColumn<QString>("lastText");   // empty: not compared
    // the save's transaction is still open as the window's box shows: told
    // first, then rolled back (a refused choice, header or stock update)
    QTest::addColumn<bool>("toldBeforeRollback");
    // Title of the box that DbHelper shows for a failed statement. It comes before the window's
    // own, so a failure in SQL is expected to give two titles.
    const QStringList dbWarning = {"警告！"};
    for (const char *form : {"Cgrkd_Form", "Cgth_Form"}) {
        const Kind kind = kindOf(form);
        QTest::addRow("%s no lines", form) << form << "no lines" << QStringList{"提示"}
                                           << kind.noLinesText << false;
        // The four cases share one text. "blank status" is index -1, the state in which the return
        // is left after a new document, and it is refused like the placeholder.
        for (const char *choice : {"supplier", "operator", "status", "blank status"})
            QTest::addRow("%s %s not chosen", form, choice)
                << form << choice << QStringList{"提示！"} << kind.chooseText << true;
        QTest::addRow("%s negative quantity", form)
            << form << "negative quantity" << QStringList{"提示！"}
            << "商品【方便面】的数量不能为负数！" << false;
        // Nothing follows the colon, so the goods id is emptied while the quantity of 1 stays. The
        // row number in the message counts from 1.
        QTest::addRow("%s goods id empty, a quantity", form)
            << form << "goods id:" << QStringList{"提示！"}
            << "第2行没有选择商品，请双击商品ID选择商品！" << false;
        QTest::addRow("%s goods id 0, a quantity", form)
            << form << "goods id:0" << QStringList{"提示！"}
            << "第2行没有选择商品，请双击商品ID选择商品！" << false;
        QTest::addRow("%s goods id letters, a quantity", form)
            << form << "goods id:可乐" << QStringList{"提示！"}
            << "第2行没有选择商品，请双击商品ID选择商品！" << false;
        // 2147483647 is the largest 32-bit signed integer. The first quantity is just one above
        // it, and the last is the same number in full-width digits.
        for (const char *quantity : {"2147483648", "99999999999", "２１４７４８３６４８"})
            QTest::addRow("%s quantity %s", form, quantity)
                << form << QStringLiteral("quantity:%1").arg(quantity) << QStringList{"提示！"}
                << "商品【方便面】的数量不能超过2147483647！" << false;
        // The second number does not even fit into 64 bits, yet both must be reported as negative
        // rather than as too large.
        for (const char *quantity : {"-99999999999", "-99999999999999999999"})
            QTest::addRow("%s quantity %s", form, quantity)
                << form << QStringLiteral("quantity:%1").arg(quantity) << QStringList{"提示！"}
                << "商品【方便面】的数量不能为负数！" << false;
        // read as 0 they would be stored so
        for (const char *quantity : {"2.5", "abc", "２．５", "1e3"})
            QTest::addRow("%s quantity %s", form, quantity)
                << form << QStringLiteral("quantity:%1").arg(quantity) << QStringList{"提示！"}
                << "商品【方便面】的数量必须是整数！" << false;
        // "1e400" is beyond the range of a double, and "3,20" has a comma for the decimal point.
        // Neither may be taken as some other price.
        for (const char *price : {"abc", "inf", "nan", "1e400", "3,20"})
            QTest::addRow("%s price %s", form, price)
                << form << QStringLiteral("price:%1").arg(price) << QStringList{"提示！"}
                << "商品【方便面】的单价必须是数字！" << false;
        QTest::addRow("%s negative price", form)
            << form << "price:-3.20" << QStringList{"提示！"} << "商品【方便面】的单价不能为负数！"
            << false;
        // each line within the range, together beyond it
        QTest::addRow("%s lines beyond the total", form)
            << form << "quantity:312499999" << QStringList{"提示！"}
            << "明细金额合计1000000001.80超出单据总金额的范围（0.00～999999999.99）！" << false;
        // from a line just beyond the range to one whose rounding to the fen,
        // or whose amount itself, runs to infinity
        for (const char *amount : {"1000000000×3.20", "1×999999999.995", "1×1e307",
                                   "2×5e306", "2×1e308"})
            QTest::addRow("%s line amount %s", form, amount)
                << form << QStringLiteral("amount:%1").arg(amount) << QStringList{"提示！"}
                << "商品【方便面】的金额超出单据总金额的范围（0.00～999999999.99）！" << false;
        for (const char *subtotal : {"abc", "1e400", "5,00"})
            QTest::addRow("%s subtotal %s", form, subtotal)
                << form << QStringLiteral("subtotal:%1").arg(subtotal) << QStringList{"提示！"}
                << "商品【方便面】的小计必须是数字！" << false;
        // The first line adds 5.00, so the sum is 5.00 - 100 = -95.00. The total's spin box stops
        // at 0 and could not supply that figure.
        QTest::addRow("%s subtotals below 0", form)
            << form << "subtotal:-100" << QStringList{"提示！"}
            << "明细金额合计-95.00超出单据总金额的范围（0.00～999999999.99）！" << false;
        QTest::addRow("%s header insert fails", form)
            << form << "header trigger" << (dbWarning + QStringList{"主表保存失败"})
            << "header refused" << true;
        // Here the rollback comes before the box, so no transaction is open any more when the user
        // reads it.
        QTest::addRow("%s second line insert fails", form)
            << form << "line trigger" << (dbWarning + QStringList{"明细保存失败"})
            << "line refused" << false;
        QTest::addRow("%s second stock update fails", form)
            << form << "stock trigger" << (dbWarning + QStringList{"库存商品数量更新失败！"})
            << "stock refused" << true;
        // An UPDATE that matches no row is no error in SQL, so DbHelper shows nothing and the
        // window's own message is the only one.
        QTest::addRow("%s goods id without goods", form)
            << form << "unknown goods" << QStringList{"库存商品数量更新失败！"}
            << "商品ID【99】没有对应的商品！" << true;
        // The one box has no parent and is not recorded in openAtBox, so the last column is not
        // compared for this row.
        QTest::addRow("%s begin fails", form) << form << "begin fails" << dbWarning << ""
                                              << false;
        QTest::addRow("%s commit fails", form)
            << form << "commit fails" << (dbWarning + QStringList{"保存失败"}) << "单据没有保存。"
            << false;
    }
    // The lines come to 5.00 + 3.20 = 8.20; the payment is one fen above that.
    QTest::newRow("receipt paid above the total")
        << "Cgrkd_Form" << "paid:8.21" << QStringList{"提示！"} << "已付金额不能大于单据总金额！"
        << false;
    const char *form = "Cgth_Form";
    QTest::newRow("return stock query fails")
        << form << "stock query" << QStringList{"查询库存失败"} << "" << false;
    QTest::newRow("return above stock")
        << form << "above stock" << QStringList{"库存不足"}
        << "商品【方便面】库存不足！\n现有库存：5，销售数量：6" << false;
    // Neither line alone exceeds the stock of 5, but 3 + 3 = 6 does, and the message names the
    // sum.
    QTest::newRow("return two lines above stock together")
        << form << "two lines above stock" << QStringList{"库存不足"}
        << "商品【方便面】库存不足！\n现有库存：5，销售数量：6" << false;
    // Goods without a row count as having a stock of 0, so a quantity of 1 is already too much.
    QTest::newRow("return goods without goods row, quantity 1")
        << form << "unknown goods above stock" << QStringList{"库存不足"}
        << "商品【无此商品】库存不足！\n现有库存：0，销售数量：1" << false;
    QTest::newRow("return number stored before")
        << form << "number taken" << QStringList{"主表保存失败"}
        << "单据编号【CGTHD-1】已存在，请新开一单！" << true;
}

void TestDocumentEntry::refusedSaveStoresNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, fixture);
    QFETCH(QStringList, titles);
    QFETCH(QString, lastText);
    QFETCH(bool, toldBeforeRollback);
    ScriptedInteraction interaction;
    QList<bool> openAtBox;
    // Called while a box is up. sqlite3_get_autocommit returns 0 inside a transaction, so true is
    // noted when the save is still open. Boxes without a parent are DbHelper's and are left out,
    // as the expectation is about the window's own.
    interaction.onBox = [&](const RecordedBox &box) {
        if (box.parent)
            openAtBox << (sqlite3_get_autocommit(sqliteHandle()) == 0);
    };
    TestDatabase database;
    seed();
    Entry entry(form);
    const Kind &kind = entry.kind;
    QString goodsTable = QStringLiteral("goods");
    // The starting document is valid: 2 × 2.50 = 5.00 and 1 × 3.20. Each fixture then spoils one
    // thing. With the second quantity at 312499999 that line is 999999996.80, still within the
    // range, but with 5.00 added the sum is 1000000001.80.
    if (fixture != QLatin1String("no lines")) {
        entry.addLine({"1", "可乐", "2", "2.50"});
        entry.addLine({"2", "方便面", "1", "3.20"});
    }
    // Valid choices come first, so that a refusal can be due to the fixture alone.
    entry.choose(1, 1, 1);

    if (fixture == QLatin1String("supplier")) {
        entry.partner()->setCurrentIndex(0);
    } else if (fixture == QLatin1String("operator")) {
        entry.staff()->setCurrentIndex(0);
    } else if (fixture == QLatin1String("status")) {
        entry.status()->setCurrentIndex(0);
    } else if (fixture == QLatin1String("blank status")) {
        entry.status()->setCurrentIndex(-1);
    } else if (fixture == QLatin1String("negative quantity")) {
        entry.table()->item(1, 2)->setText("-1");
    } else if (fixture.startsWith(QLatin1String("amount:"))) {
        // the second line's quantity and price: "amount:quantity×price"
        const QStringList typed = fixture.mid(7).split(QStringLiteral("×"));
        entry.table()->item(1, 2)->setText(typed[0]);
        entry.table()->item(1, 3)->setText(typed[1]);
    } else if (fixture.contains(QLatin1Char(':'))) {
        // a cell of the second line typed over: "column:text"
        const QStringList typed = fixture.split(QLatin1Char(':'));
        if (typed[0] == QLatin1String("paid")) {
            entry.part<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(typed[1].toDouble());
        } else {
            // The position of a name in this list is its column number in the table.
            const int column = QStringList{"goods id", "name", "quantity", "price", "subtotal"}
                                   .indexOf(typed[0]);
            entry.table()->item(1, column)->setText(typed[1]);
        }
    } else if (fixture == QLatin1String("header trigger")) {
        // ABORT undoes the failed statement but leaves the transaction open, so undoing the rest
        // is up to the save itself.
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                           "BEGIN SELECT RAISE(ABORT, 'header refused'); END")
                .arg(kind.headerTable));
    } else if (fixture == QLatin1String("line trigger")) {
        // Fails only for goods 2, so the header and the first line are already in when the error
        // comes and must be taken back.
        run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN NEW.goods_id = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'line refused'); END")
                .arg(kind.lineTable));
    } else if (fixture == QLatin1String("stock trigger")) {
        // The stock of goods 1 is not touched by the trigger, so a change already made to it has
        // to be undone as well.
        run("CREATE TRIGGER refuse BEFORE UPDATE ON goods WHEN NEW.id = 2 "
            "BEGIN SELECT RAISE(ABORT, 'stock refused'); END");
    } else if (fixture == QLatin1String("unknown goods")) {
        // a quantity of 0 passes the return's stock check
        entry.addLine({"99", "无此商品", form == QLatin1String("Cgth_Form") ? "0" : "1", "1"});
    } else if (fixture == QLatin1String("unknown goods above stock")) {
        entry.addLine({"99", "无此商品", "1", "1"});
    } else if (fixture == QLatin1String("begin fails")) {
        // SQLite knows no transaction inside another, so with this one open the BEGIN of the save
        // fails.
        run("BEGIN");
    } else if (fixture == QLatin1String("commit fails")) {
        // a deferred foreign key is checked only by COMMIT
        run("PRAGMA foreign_keys = ON");
        // No supplier has the id 999, so the row written by the trigger below breaks the foreign
        // key. Being deferred, that is accepted until the commit, after all other statements have
        // succeeded.
        run("CREATE TABLE audit (supplier_id INTEGER REFERENCES supplier(id) "
            "DEFERRABLE INITIALLY DEFERRED)");
        run(QStringLiteral("CREATE TRIGGER audited AFTER INSERT ON %1 "
                           "BEGIN INSERT INTO audit VALUES (999); END")
                .arg(kind.headerTable));
    } else if (fixture == QLatin1String("stock query")) {
        // The goods table goes on under another name and a view without stock_num takes its place,
        // so the query for the stock fails. The snapshot must read the renamed table.
        goodsTable = QStringLiteral("goods_kept");
        run("ALTER TABLE goods RENAME TO goods_kept");
        run("CREATE VIEW goods AS SELECT id, goods_name FROM goods_kept");
    } else if (fixture == QLatin1String("above stock")) {
        entry.table()->item(1, 2)->setText("6");
    } else if (fixture == QLatin1String("two lines above stock")) {
        entry.table()->item(1, 2)->setText("3");
        entry.addLine({"2", "方便面", "3", "3.20"});
    } else if (fixture == QLatin1String("number taken")) {
        // The stored number has no blanks around it, so the clash is found only if the typed one
        // is trimmed before it is compared.
        entry.part<QLineEdit>(kind.number)->setText(" CGTHD-1 ");
        run("INSERT INTO purchase_return (return_no, status) VALUES ('CGTHD-1', '已退货')");
    }
    // Taken after the fixture, so that rows the fixture itself inserted are on both sides of the
    // comparison.
    const QString before = snapshot(goodsTable);
    const Rows shownBefore = entry.rows();

    entry.click(kind.save);

    QCOMPARE(interaction.boxTitles(), titles);
    for (const RecordedBox &box : interaction.boxes) {
        // DbHelper's boxes are told by their title. They have no parent, while the window's own
        // must belong to the window.
        const bool fromDbHelper = box.title == QStringLiteral("警告！");
        QCOMPARE(box.parent, fromDbHelper ? nullptr : entry.window.get());
        QCOMPARE(int(box.kind), int(Interaction::BoxKind::Warning));
        if (fromDbHelper)
            QVERIFY2(box.text.startsWith(QStringLiteral("执行失败：：")), qPrintable(box.text));
    }
    // For a trigger the reason stands inside a longer text, so it is only searched for there.
    if (fixture.endsWith(QLatin1String(" trigger")))
        QVERIFY2(interaction.boxes.last().text.contains(lastText),
                 qPrintable(interaction.boxes.last().text));
    else if (!lastText.isEmpty())
        QCOMPARE(interaction.boxes.last().text, lastText);
    EntryDriver::expectSameReason(interaction);
    if (!openAtBox.isEmpty())
        QCOMPARE(openAtBox.last(), toldBeforeRollback);
    // The message must name the missing column, so that the user sees the cause and not just the
    // failure.
    if (fixture == QLatin1String("stock query"))
        QVERIFY2(interaction.boxes.last().text.contains("stock_num"),
                 qPrintable(interaction.boxes.last().text));
    QCOMPARE(snapshot(goodsTable), before);
    // The typed lines stay in the window after a refusal, so the user can correct them and save
    // again.
    QCOMPARE(entry.rows(), shownBefore);

    // nothing is left half done: the connection takes the next document
    if (fixture == QLatin1String("begin fails"))
        run("ROLLBACK");
    // A transaction left open by the refused save would make this begin fail. For "begin fails"
    // the fixture's own transaction has to be ended first.
    QVERIFY(DbHelper::instance()->beginTransaction());
    QVERIFY(DbHelper::instance()->rollbackTransaction());
}

void TestDocumentEntry::linesAddingUpToTheLargestTotal_data()
{
    bothWindows();
}

// Summed as reals the three amounts come to a hair above the largest total;
// to the fen they are exactly it, and so they are saved.
void TestDocumentEntry::linesAddingUpToTheLargestTotal()
{
    QFETCH(QString, form);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    // Counted in fen, 33224457961 + 48860175955 + 17915366083 = 99999999999, which is
    // 999999999.99, the maximum of the total's spin box.
    entry.addLine({"1", "可乐", "1", "332244579.61"});
    entry.addLine({"2", "方便面", "1", "488601759.55"});
    entry.addLine({"1", "可乐", "1", "179153660.83"});
    QCOMPARE(entry.part<QDoubleSpinBox>(entry.kind.total)->text(), QStringLiteral("999999999.99"));
    entry.choose(1, 1, 1);
    entry.click(entry.kind.save);

    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    QCOMPARE(storedTotal(entry.kind), 999999999.99);
    QCOMPARE(TestDatabase::count(entry.kind.lineTable), 3);
}

void TestDocumentEntry::secondSaveOfSameDocumentRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("stockAfter");
    // the receipt's number is unique in its table; the return's is checked
    QTest::newRow("receipt") << "Cgrkd_Form" << QStringList{"警告！", "主表保存失败"}
                             << QStringList{"12", "6", "0"};
    // The return checks the number itself before inserting, so no statement fails and only its own
    // box appears. The stock falls to 8 and 4, where the receipt raises it to 12 and 6.
    QTest::newRow("return") << "Cgth_Form" << QStringList{"主表保存失败"}
                            << QStringList{"8", "4", "0"};
}

void TestDocumentEntry::secondSaveOfSameDocumentRefused()
{
    QFETCH(QString, form);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, stockAfter);
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry(form);
    entry.addLine({"1", "可乐", "2", "2.50"});
    entry.addLine({"2", "方便面", "1", "3.20"});
    entry.choose(1, 1, 1);
    entry.click(entry.kind.save);
    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    const QString after = snapshot();
    QCOMPARE(stock(), stockAfter);

    // Forgets the box of the first save, so the titles below belong to the second one alone.
    interaction.clear();
    entry.click(entry.kind.save);
    QCOMPARE(interaction.boxTitles(), titles);
    QCOMPARE(snapshot(), after);

    // a new document takes a new number and saves
    interaction.clear();
    entry.click(entry.kind.newButton);
    // Towels have a stock of 0; with a quantity of 0 the return's stock check lets them pass.
    entry.addLine({"3", "毛巾", "0", "8"});
    // Starting a new document has reset at least the status, so the choices have to be made again.
    entry.choose(1, 1, 1);
    entry.click(entry.kind.save);
    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    QCOMPARE(TestDatabase::count(entry.kind.headerTable), 2);
}

// Ids beyond 32 bits, as a goods file keyed by barcodes brings them, beside
// ids 1 to 5: each pick, choice and stock move acts on exactly its own row.
void TestDocumentEntry::largeIdsArePickedAndStored()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, the id of another supplier here. A
    // shortened id would thus hit a wrong row instead of none.
    run("INSERT INTO supplier (id,supplier_name) VALUES (1,'华联批发'),(2,'东方食品'),"
        "(4294967298,'条码供应商')");
    // 4294967297 is 2^32 + 1 and would shrink to 1, the cola. The low ids are there to make such a
    // mix-up visible in the names and stocks.
    run("INSERT INTO goods (id,goods_name,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num) VALUES (1,'可乐','瓶',1,'6901',2.5,3.5,10),(2,'方便面','袋',1,'6902',3.2,4.5,5),"
        "(3,'毛巾','条',1,'6903',8,10,0),(4,'牙刷','支',1,'6904',2,3,4),(5,'肥皂','块',1,'6905',3,4,5),"
        "(4294967297,'大米','袋',1,'6906',40,50,7),(6901234567890,'酱油','瓶',1,'6901234567890',6,8,9)");
    run("INSERT INTO staff (id,staff_name,login_name,login_pwd,role) "
        "VALUES (4294967299,'条码员','tiaoma','x','user')");
    Entry entry("Cgrkd_Form");
    entry.click("addItem_Btn");
    pickById([&] { entry.doubleClick(0, 0); }, "6901234567890");
    entry.activate();
    // The first row already holds other goods, so this pick opens a second row although the first
    // one was clicked.
    pickById([&] { entry.doubleClick(0, 0); }, "4294967297");
    entry.activate();
    // the row that holds it takes the goods again
    pickById([&] { entry.doubleClick(1, 0); }, "6901234567890");
    entry.activate();
    // The first row took its goods twice, 2 × 6.00 = 12.00; with the 40.00 of the second the
    // stored total is 52.
    QCOMPARE(entry.rows(), (Rows{{"6901234567890", "酱油", "2", "6.00", "12.00"},
                                 {"4294967297", "大米", "1", "40.00", "40.00"}}));
    // the operator after the seeded administrator
    entry.choose(3, 1, 2);
    entry.click("save_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, entry.window.get(),
                              QStringLiteral("成功"), QStringLiteral("入库单已保存"));
    QCOMPARE(storedRows("SELECT supplier_id,staff_id,total_money FROM purchase_order"),
             (Rows{{"4294967298", "4294967299", "52"}}));
    QCOMPARE(storedRows("SELECT goods_id,buy_num FROM purchase_detail ORDER BY id"),
             (Rows{{"6901234567890", "2"}, {"4294967297", "1"}}));
    // In id order the last two are the goods with the large ids: 7 + 1 = 8 and 9 + 2 = 11. The
    // five small ids keep their stock.
    QCOMPARE(stock(), (QStringList{"10", "5", "0", "4", "5", "8", "11"}));
}

// Full-width digits count as the digits they show; an empty or blank
// quantity or price counts as 0: what is stored adds up to the header.
void TestDocumentEntry::cellsAreStoredAsTheyRead()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seed();
    Entry entry("Cgrkd_Form");
    // Goods id, quantity and price are all typed in full-width characters: 3 × 2.50 = 7.50.
    entry.addLine({"２", "方便面", "３", "２．５０"});
    entry.addLine({"1", "可乐", "", "2.50"});
    entry.addLine({"3", "毛巾", "２", " "});
    entry.addLine({"1", "可乐", "\u3000", "1"});
    // The cells keep the text as it was typed; only the subtotal is written by the window. The
    // conversion to plain numbers shows in the stored rows below.
    QCOMPARE(entry.rows(), (Rows{{"２", "方便面", "３", "２．５０", "7.50"},
                                 {"1", "可乐", "", "2.50", "0.00"},
                                 {"3", "毛巾", "２", " ", "0.00"},
                                 {"1", "可乐", "\u3000", "1", "0.00"}}));
    entry.choose(1, 1, 1);
    entry.click("save_Btn");

    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
    QCOMPARE(storedRows("SELECT total_money FROM purchase_order"), (Rows{{"7.5"}}));
    QCOMPARE(storedRows("SELECT goods_id,buy_num,buy_price,sub_total FROM purchase_detail "
                        "ORDER BY id"),
             (Rows{{"2", "3", "2.5", "7.5"}, {"1", "0", "2.5", "0"}, {"3", "2", "0", "0"},
                   {"1", "0", "1", "0"}}));
    // Goods 2 gain 3 and goods 3 gain 2, although the latter came without a price. The two cola
    // lines have a blank quantity and move nothing.
    QCOMPARE(stock(), (QStringList{"10", "8", "2"}));
}

// Supplies main() with a QApplication, which the widgets need. The test class is declared in a
// source file, so the code moc generates for it has to be included after the class.
QTEST_MAIN(TestDocumentEntry)
#include "tst_documententry.moc"
