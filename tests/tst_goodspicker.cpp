/*
 * Drives the two goods pickers, one showing purchase prices and the other sale prices, through
 * their widgets and checks what they hand back. In the paired tests a `kind` string from the data
 * function selects the dialog through makePicker and the texts to expect through pickerOf. Goods
 * are seeded before a picker is built, because the tests read its table straight after
 * construction. Where the outcome of exec() matters, a ModalDriver set up beforehand holds the
 * steps to perform while exec() blocks. Widgets are found by object name, so renaming one in a
 * dialog breaks the lookups here.
 */
#include "purchasing/SelectGoodsDialog.h"
#include "sales/SelectGoodsSjDialog.h"
#include "support/DialogExit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// QTest pairs a slot ending in _data with the slot of the same name and runs the latter once for
// each row added, so both names must change together. The last two slots have no data partner and
// run once, each on one fixed picker.
class TestGoodsPicker final : public QObject
{
    Q_OBJECT

private slots:
    void formAsOpened_data();
    void formAsOpened();
    void opensWithEveryGoodsNotDeleted_data();
    void opensWithEveryGoodsNotDeleted();
    void searchMatchesNameOrBarcode_data();
    void searchMatchesNameOrBarcode();
    void confirmWithoutRowWarns_data();
    void confirmWithoutRowWarns();
    void confirmHandsBackTheRow_data();
    void confirmHandsBackTheRow();
    void leavingWithoutConfirmRejects_data();
    void leavingWithoutConfirmRejects();
    void cellsCannotBeTypedOver();
    void saleTabOrder();
};

namespace {
// Texts in which the two pickers differ; what they share is written out in formAsOpened.
struct Picker
{
    QString title;
    QString priceHeader;
    QString priceColumn;
};

// Any kind other than "SelectGoodsDialog" falls through to the sale texts, in step with
// makePicker, so a mistyped kind would test the sale picker rather than fail here.
Picker pickerOf(const QString &kind)
{
    if (kind == QLatin1String("SelectGoodsDialog"))
        return {"选择入库商品", "采购单价", "purchase_price"};
    return {"选择销售商品", "单价", "sale_price"};
}

// The dialog gets no parent, so the returned pointer is its sole owner. In the tests it is
// declared after the database and is therefore destroyed before it.
std::unique_ptr<GoodsPickerDialog> makePicker(const QString &kind)
{
    if (kind == QLatin1String("SelectGoodsDialog"))
        return std::make_unique<SelectGoodsDialog>(nullptr);
    return std::make_unique<SelectGoodsSjDialog>(nullptr);
}

// The kind is spelt exactly like the class, because formAsOpened also compares it with the
// dialog's objectName.
void bothPickers()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("purchase price") << "SelectGoodsDialog";
    QTest::newRow("sale price") << "SelectGoodsSjDialog";
}

// A failing statement marks the test as failed and prints the SQL, but QVERIFY2 returns from this
// helper alone, so the calling test carries on.
void run(const QString &sql)
{
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// a name match, a barcode-only match, one without barcode, a deleted one
void seedGoods()
{
    // Purchase and sale price differ in every row, so a picker reading the wrong price column is
    // noticed. Goods 5 has a percent sign in its name and a barcode outside the 69 series, which
    // the wildcard searches rely on.
    run("INSERT INTO goods (id,goods_name,unit,category_id,barcode,purchase_price,sale_price,"
        "is_delete) VALUES "
        "(1,'Cola 可乐','瓶',1,'6901',2.5,3,0),"
        "(2,'方便面','袋',1,'6902',12.5,15.8,0),"
        "(3,'毛巾','条',1,NULL,8,10,0),"
        "(4,'旧可乐','瓶',1,'6904',1,2,1),"
        "(5,'100%果汁','瓶',1,'7705',4,6,0)");
}

QTableWidget *goodsTable(QDialog *dialog)
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("tw_goods"));
}

QStringList column(QDialog *dialog, int col)
{
    // Each cell of the column needs an item, since QTableWidget::item() gives null where none was
    // set and the text is read without a check.
    QTableWidget *table = goodsTable(dialog);
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, col)->text();
    return texts;
}

void search(QDialog *dialog, const QString &text)
{
    // Works on a picker that was never shown, as click() needs the button to be enabled but not
    // visible.
    dialog->findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(text);
    dialog->findChild<QPushButton *>(QStringLiteral("find_Btn"))->click();
}

void clickCell(QDialog *dialog, int row, int col)
{
    // visualRect() answers in viewport coordinates, so the click goes to the viewport. Sent to the
    // table itself, the same point would be shifted by the headers.
    QTableWidget *table = goodsTable(dialog);
    const QRect cell = table->visualRect(table->model()->index(row, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickOk(QDialog *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("btn_Ok"))->click();
}
}

void TestGoodsPicker::formAsOpened_data()
{
    bothPickers();
}

void TestGoodsPicker::formAsOpened()
{
    QFETCH(QString, kind);
    ScriptedInteraction interaction;
    TestDatabase database;
    auto picker = makePicker(kind);
    QCOMPARE(picker->objectName(), kind);
    QCOMPARE(picker->windowTitle(), pickerOf(kind).title);
    // Read before any show(), so this is the size the constructor leaves, not one a window manager
    // has adjusted.
    QCOMPARE(picker->size(), QSize(572, 470));
    QCOMPARE(picker->font().pointSize(), 9);
    // Without a name findChild settles for a label it meets, so this holds as long as the prompt
    // is the one found; a further label in the dialog could be picked instead.
    QCOMPARE(picker->findChild<QLabel *>()->text(), QStringLiteral("请输入商品名称："));
    QCOMPARE(picker->findChild<QLineEdit *>("find_lineEdit")->placeholderText(),
             QStringLiteral("请输入商品名中任意字符即可，支持模糊查询"));
    QCOMPARE(picker->findChild<QPushButton *>("find_Btn")->text(), QStringLiteral("查询"));
    QCOMPARE(picker->findChild<QPushButton *>("btn_Ok")->text(), QStringLiteral("确定"));
    QCOMPARE(picker->findChild<QPushButton *>("btn_Cancel")->text(), QStringLiteral("取消"));
    QTableWidget *table = goodsTable(picker.get());
    QStringList headers;
    for (int col = 0; col < table->columnCount(); ++col)
        headers << table->horizontalHeaderItem(col)->text();
    QCOMPARE(headers, (QStringList{"商品ID", "商品名称", pickerOf(kind).priceHeader}));
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    // A click selects one cell, not its row. The picker therefore has to work out the goods from
    // whichever column was clicked, which confirmHandsBackTheRow tries for all three.
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Id 0 means that nothing was chosen. The seeded ids start at 1, so the two cannot be
    // confused, and the tests of searching and leaving compare with the same start values.
    QCOMPARE(picker->selectedId, 0);
    QVERIFY(picker->selectedName.isEmpty());
    QCOMPARE(picker->selectedPrice, 0.0);
    QVERIFY(interaction.boxes.isEmpty());
}

void TestGoodsPicker::opensWithEveryGoodsNotDeleted_data()
{
    bothPickers();
}

void TestGoodsPicker::opensWithEveryGoodsNotDeleted()
{
    QFETCH(QString, kind);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    auto picker = makePicker(kind);
    // Goods 4 has is_delete 1 and is left out. Goods 3 has a NULL barcode and must still appear,
    // so a missing barcode may not drop a row from the unfiltered list.
    QCOMPARE(column(picker.get(), 0), (QStringList{"1", "2", "3", "5"}));
    QCOMPARE(column(picker.get(), 1), (QStringList{"Cola 可乐", "方便面", "毛巾", "100%果汁"}));
    // the price as the stored value reads, not with two decimals
    const QStringList prices = kind == QLatin1String("SelectGoodsDialog")
                                   ? QStringList{"2.5", "12.5", "8", "4"}
                                   : QStringList{"3", "15.8", "10", "6"};
    QCOMPARE(column(picker.get(), 2), prices);
}

void TestGoodsPicker::searchMatchesNameOrBarcode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("byEnter");   // Enter in the search box, not "查询"
    for (const char *kind : {"SelectGoodsDialog", "SelectGoodsSjDialog"}) {
        // on a shown picker, with a row of the table clicked first
        QTest::addRow("%s Enter in the search box", kind) << kind << "cola" << QStringList{"1"}
                                                          << true;
        // Trimming leaves an empty text, so the pattern consists of percent signs alone and
        // matches every name, including that of the goods without barcode.
        QTest::addRow("%s blanks only", kind)
            << kind << "   " << QStringList{"1", "2", "3", "5"} << false;
        // Goods 1 and 4 both contain 可乐, but 4 is deleted, so one id remains.
        QTest::addRow("%s name, trimmed", kind) << kind << "  可乐 " << QStringList{"1"} << false;
        QTest::addRow("%s ASCII case", kind) << kind << "cOLA" << QStringList{"1"} << false;
        // The text occurs in 6901, 6902 and 6904, the last belonging to the deleted goods. No name
        // contains it, so these hits come from the barcode.
        QTest::addRow("%s barcode part", kind) << kind << "690" << QStringList{"1", "2"} << false;
        QTest::addRow("%s deleted stays hidden", kind) << kind << "6904" << QStringList{} << false;
        QTest::addRow("%s no match", kind) << kind << "没有" << QStringList{} << false;
        // typed wildcards act as wildcards
        QTest::addRow("%s percent", kind) << kind << "0%" << QStringList{"1", "2", "5"} << false;
        // For the text "0%" the pattern is %%0%%, which finds any goods with a 0: ids 1, 2 and 5
        // through barcodes 6901, 6902 and 7705. Taken literally it would leave just 100%果汁. In
        // "77_5" the underscore stands for the 0 of 7705.
        QTest::addRow("%s underscore", kind) << kind << "77_5" << QStringList{"5"} << false;
    }
}

void TestGoodsPicker::searchMatchesNameOrBarcode()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, ids);
    QFETCH(bool, byEnter);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    auto picker = makePicker(kind);
    if (byEnter) {
        // Real key presses need a focused box in an active window, hence show() and the wait.
        // exec() would block, and nothing here depends on a dialog result.
        picker->show();
        QVERIFY(QTest::qWaitForWindowActive(picker.get()));
        clickCell(picker.get(), 1, 1);
        auto *find = picker->findChild<QLineEdit *>(QStringLiteral("find_lineEdit"));
        find->setFocus();
        QTest::keyClicks(find, text);
        // QDialog presses a default button when Return reaches it. If the search box let the key
        // through that way, the row clicked above could be confirmed and the picker closed.
        QTest::keyClick(find, Qt::Key_Return);
        // the row clicked before is not taken
        QVERIFY(picker->isVisible());
        QVERIFY(interaction.boxes.isEmpty());
    } else {
        search(picker.get(), text);
    }
    QCOMPARE(column(picker.get(), 0), ids);
    // a search chooses nothing
    QCOMPARE(picker->selectedId, 0);
    // Two percent signs go in front and one behind, so "  可乐 " becomes "%%可乐%". The doubled sign
    // matches the same as a single one, but the comparison is exact.
    QCOMPARE(GoodsPickerDialog::searchPattern(text), "%%" + text.trimmed() + "%");
}

void TestGoodsPicker::confirmWithoutRowWarns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    for (const char *kind : {"SelectGoodsDialog", "SelectGoodsSjDialog"}) {
        // The empty text doubles as a switch: the test then neither clicks a cell nor searches.
        QTest::addRow("%s nothing clicked", kind) << kind << "";
        // the row clicked before the search is gone with the list
        QTest::addRow("%s empty list", kind) << kind << "没有";
    }
}

void TestGoodsPicker::confirmWithoutRowWarns()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    auto picker = makePicker(kind);
    bool stillOpen = false;
    ModalDriver<GoodsPickerDialog> driver([&](GoodsPickerDialog *shown) {
        // The click comes first so that a row is really selected when the search empties the list.
        // Confirming must then warn instead of handing back the goods that was there.
        if (!text.isEmpty()) {
            clickCell(shown, 1, 1);
            search(shown, text);
        }
        clickOk(shown);
        // Visibility is taken between the click and reject(), because after exec() the dialog is
        // hidden either way and a wrongly accepted confirm could not be told from a refused one.
        stillOpen = shown->isVisible();
        shown->reject();
    });
    QCOMPARE(picker->exec(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, picker.get(), QStringLiteral("提示"),
                              QStringLiteral("请先选中一行商品"));
    QCOMPARE(picker->selectedId, 0);
}

void TestGoodsPicker::confirmHandsBackTheRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("clickedColumn");   // -1: the Down arrow from the first row
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("key");             // 0: "确定"; else Enter in the table
    QTest::addColumn<int>("modifiers");
    // Every data row ends on 方便面, the second in the list, so the price is 12.5 for the purchase
    // picker and 15.8 for the sale picker whichever way the row is reached.
    QTest::newRow("purchase price, name cell") << "SelectGoodsDialog" << 1 << 12.5 << 0 << 0;
    QTest::newRow("purchase price, price cell") << "SelectGoodsDialog" << 2 << 12.5 << 0 << 0;
    QTest::newRow("sale price, id cell") << "SelectGoodsSjDialog" << 0 << 15.8 << 0 << 0;
    // the operator walks the list with the arrow keys and takes a row with Enter
    QTest::newRow("purchase price, Return") << "SelectGoodsDialog" << -1 << 12.5
                                            << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The Enter key of the keypad arrives as Key_Enter with KeypadModifier set, so a handler that
    // accepts Key_Return alone, or insists on no modifiers, fails here.
    QTest::newRow("purchase price, keypad Enter") << "SelectGoodsDialog" << -1 << 12.5
                                                  << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("sale price, Return") << "SelectGoodsSjDialog" << -1 << 15.8
                                        << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("sale price, keypad Enter") << "SelectGoodsSjDialog" << -1 << 15.8
                                              << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestGoodsPicker::confirmHandsBackTheRow()
{
    QFETCH(QString, kind);
    QFETCH(int, clickedColumn);
    QFETCH(double, price);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    auto picker = makePicker(kind);
    ModalDriver<GoodsPickerDialog> driver([&](GoodsPickerDialog *shown) {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        // Starting on the first row gives the Down arrow a current cell to move from. It also
        // leaves an earlier choice behind: id 1 in the result would mean that the picker kept the
        // first click.
        clickCell(shown, 0, 1);
        if (clickedColumn >= 0)
            clickCell(shown, 1, clickedColumn);
        else
            QTest::keyClick(goodsTable(shown), Qt::Key_Down);
        if (key == 0)
            clickOk(shown);
        else
            QTest::keyClick(goodsTable(shown), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QCOMPARE(picker->exec(), int(QDialog::Accepted));
    QVERIFY(interaction.boxes.isEmpty());
    QCOMPARE(picker->selectedId, 2);
    QCOMPARE(picker->selectedName, QStringLiteral("方便面"));
    QCOMPARE(picker->selectedPrice, price);
}

void TestGoodsPicker::leavingWithoutConfirmRejects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    for (const char *kind : {"SelectGoodsDialog", "SelectGoodsSjDialog"}) {
        QTest::addRow("%s cancel", kind) << kind << "cancel";
        QTest::addRow("%s escape", kind) << kind << "escape";
        QTest::addRow("%s close", kind) << kind << "close";
    }
}

void TestGoodsPicker::leavingWithoutConfirmRejects()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    auto picker = makePicker(kind);
    ModalDriver<GoodsPickerDialog> driver([&](GoodsPickerDialog *shown) {
        // A row is selected before leaving, so the untouched fields checked below show that
        // selecting goods is not enough to hand them back.
        clickCell(shown, 0, 1);
        if (way == QLatin1String("cancel"))
            shown->findChild<QPushButton *>("btn_Cancel")->click();
        else
            DialogExit::leave(shown, way);
    });
    QCOMPARE(picker->exec(), int(QDialog::Rejected));
    QCOMPARE(picker->selectedId, 0);
    QVERIFY(picker->selectedName.isEmpty());
    QCOMPARE(picker->selectedPrice, 0.0);
    QVERIFY(interaction.boxes.isEmpty());
}

// What "确定" hands back is the goods as stored: a cell cannot be typed over.
void TestGoodsPicker::cellsCannotBeTypedOver()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    seedGoods();
    SelectGoodsDialog picker(nullptr);
    QString priceAfterTyping;
    ModalDriver<GoodsPickerDialog> driver([&](GoodsPickerDialog *shown) {
        QTableWidget *table = goodsTable(shown);
        // Column 2 is the price, the value that would do most harm if typing could alter it before
        // confirming.
        const QRect price = table->visualRect(table->model()->index(0, 2));
        // Double click, typing on the current cell and F2 are the usual ways to open an editor in
        // an item view, and they are tried one after the other.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, price.center());
        QTest::keyClicks(table, "99");
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClicks(table, "99");
        QTest::keyClick(table, Qt::Key_Return);
        // The cell is read before the row is confirmed, so the shown text and the handed back
        // price are checked separately.
        priceAfterTyping = table->item(0, 2)->text();
        clickCell(shown, 0, 2);
        clickOk(shown);
    });
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QCOMPARE(priceAfterTyping, QStringLiteral("2.5"));
    QCOMPARE(picker.selectedName, QStringLiteral("Cola 可乐"));
    QCOMPARE(picker.selectedPrice, 2.5);
}

void TestGoodsPicker::saleTabOrder()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    SelectGoodsSjDialog picker(nullptr);
    // The first name is repeated at the end, so the loop also checks that Tab on the cancel button
    // leads back to the search box.
    const QStringList order = {"find_lineEdit", "find_Btn", "tw_goods", "btn_Ok", "btn_Cancel",
                               "find_lineEdit"};
    QWidget *widget = picker.findChild<QWidget *>(order.first());
    for (const QString &next : order.mid(1)) {
        widget = widget->nextInFocusChain();
        // The focus chain also holds widgets such as the label and the inner parts of the table,
        // which are stepped over. The chain is circular and contains the named widgets, so the
        // walk comes to an end.
        while (widget->focusPolicy() == Qt::NoFocus || !order.contains(widget->objectName()))
            widget = widget->nextInFocusChain();
        QCOMPARE(widget->objectName(), next);
    }
}

QTEST_MAIN(TestGoodsPicker)
#include "tst_goodspicker.moc"
