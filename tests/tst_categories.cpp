/*
 * Drives the category dialog through its own widgets and checks three things after each action:
 * the list it shows, the message boxes it raised and the rows left in goods_category. Each test
 * builds the scripted interaction, then the database, then the editor, so the editor is destroyed
 * before the database it reads. The small helpers find widgets by object name, click them and read
 * names back from the list or from SQL. Comparing list and table separately shows whether the
 * dialog reloaded after a change.
 */
#include "masterdata/Splb_Edit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not run
// as a test; it fills the rows over which the slot of the same name is repeated.
class TestCategories final : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheList();
    void addClearsFieldsAndReloads();
    void emptyNameOnceThenRefused();
    void clickCopiesRowAndRenameKeepsFields();
    void renameWithoutCurrentRowChangesNothing();
    void renameToTakenNameWarns();
    void deleteNeedsWholeRows_data();
    void deleteNeedsWholeRows();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void exitRejects();
    void wideIdRenameAndDelete_data();
    void wideIdRenameAndDelete();
};

namespace {
// The object name must match the one set in the dialog: findChild returns null for an unknown
// name, and the callers use the pointer at once.
QTableView *table(Splb_Edit &editor)
{
    return editor.findChild<QTableView *>("tableView");
}

QLineEdit *nameEdit(Splb_Edit &editor)
{
    return editor.findChild<QLineEdit *>("category_name_lineEdit");
}

QPlainTextEdit *remarkEdit(Splb_Edit &editor)
{
    return editor.findChild<QPlainTextEdit *>("remark_plainTextEdit");
}

// click() runs the connected slots before it returns, so boxes, table and list can be checked on
// the next line. A box that needs an answer must have it scripted beforehand.
void click(Splb_Edit &editor, const char *button)
{
    editor.findChild<QPushButton *>(button)->click();
}

// Reads column 1 of the view's model, not the database, so the result shows what the dialog last
// loaded.
QStringList listedNames(Splb_Edit &editor)
{
    QStringList names;
    QAbstractItemModel *model = table(editor)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 1).data().toString();
    return names;
}

QString categoryName(int id)
{
    return TestDatabase::scalar("SELECT category_name FROM goods_category WHERE id=?", {id})
        .toString();
}

// Sends a real mouse click, so that the view reports it as a user's click would be. The callers
// show the editor first, because the cell's rectangle comes from the laid-out view.
void clickRow(Splb_Edit &editor, int row)
{
    QTableView *view = table(editor);
    const QModelIndex index = view->model()->index(row, 1);
    // Making the index current first scrolls the row into view; a rectangle outside the viewport
    // could not be clicked.
    view->setCurrentIndex(index);
    const QRect cell = view->visualRect(index);
    // Item views take their mouse events on the viewport, and visualRect gives viewport
    // coordinates, so both must refer to the same widget.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}
}

void TestCategories::opensWithTheList()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);

    QCOMPARE(editor.windowTitle(), QStringLiteral("分类管理"));
    QCOMPARE(editor.size(), QSize(490, 450));
    QCOMPARE(editor.font().pointSize(), 9);
    QAbstractItemModel *model = table(editor)->model();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("类别名称"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("备注"));
    // The seeded categories have the ids 1 to 3 in this order, which later tests rely on when they
    // take row 1 for id 2.
    QCOMPARE(listedNames(editor), (QStringList{"食品", "家电", "日用品"}));
    QCOMPARE(table(editor)->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
}

void TestCategories::addClearsFieldsAndReloads()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    nameEdit(editor)->setText(" 文具 ");
    remarkEdit(editor)->setPlainText("笔和本");
    click(editor, "ok_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &editor,
                              QStringLiteral("提示！"), QStringLiteral("添加数据成功"));
    // The new row gets id 4 after the three seeded ones, and the blanks around the name are stored
    // as typed.
    QCOMPARE(categoryName(4), QStringLiteral(" 文具 "));
    QCOMPARE(TestDatabase::scalar("SELECT remark FROM goods_category WHERE id=4").toString(),
             QStringLiteral("笔和本"));
    QCOMPARE(TestDatabase::scalar("SELECT parent_id FROM goods_category WHERE id=4").toInt(), 0);
    QVERIFY(nameEdit(editor)->text().isEmpty());
    QVERIFY(remarkEdit(editor)->toPlainText().isEmpty());
    QCOMPARE(listedNames(editor).last(), QStringLiteral(" 文具 "));
}

void TestCategories::emptyNameOnceThenRefused()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    click(editor, "ok_Btn");
    QCOMPARE(TestDatabase::count("goods_category"), 4);
    // An empty name is accepted as a value like any other, which brings the table from 3 rows to
    // 4.
    QCOMPARE(interaction.boxTexts(), QStringList{QStringLiteral("添加数据成功")});

    // the name is unique: the second empty one fails, and the typed remark stays
    interaction.clear();
    remarkEdit(editor)->setPlainText("再来一个");
    click(editor, "ok_Btn");
    QCOMPARE(TestDatabase::count("goods_category"), 4);
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr,
                              QStringLiteral("警告！"), QStringLiteral("执行失败：："));
    QCOMPARE(remarkEdit(editor)->toPlainText(), QStringLiteral("再来一个"));
    QCOMPARE(listedNames(editor).size(), 4);
}

void TestCategories::clickCopiesRowAndRenameKeepsFields()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // The remark is set before the editor is built, so the list it loads already holds the text
    // that the click should copy.
    QSqlQuery("UPDATE goods_category SET remark='电器类' WHERE id=2").exec();
    Splb_Edit editor(nullptr);
    editor.show();
    clickRow(editor, 1);
    QCOMPARE(nameEdit(editor)->text(), QStringLiteral("家电"));
    QCOMPARE(remarkEdit(editor)->toPlainText(), QStringLiteral("电器类"));

    nameEdit(editor)->setText("家用电器");
    remarkEdit(editor)->setPlainText("大小家电");
    click(editor, "edit_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &editor,
                              QStringLiteral("提示！"), QStringLiteral("数据操作成功"));
    QCOMPARE(categoryName(2), QStringLiteral("家用电器"));
    QCOMPARE(TestDatabase::scalar("SELECT remark FROM goods_category WHERE id=2").toString(),
             QStringLiteral("大小家电"));
    // The neighbouring row is checked too, since an update without the right id would rename more
    // than row 2. Unlike adding, renaming leaves the typed texts in the fields.
    QCOMPARE(categoryName(1), QStringLiteral("食品"));
    QCOMPARE(nameEdit(editor)->text(), QStringLiteral("家用电器"));
    QCOMPARE(remarkEdit(editor)->toPlainText(), QStringLiteral("大小家电"));
    QCOMPARE(listedNames(editor), (QStringList{"食品", "家用电器", "日用品"}));
}

void TestCategories::renameWithoutCurrentRowChangesNothing()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    nameEdit(editor)->setText("无处可写");
    // Added behind the editor's back, this row can only appear in the list if the click on the
    // button reloads it.
    QSqlQuery("INSERT INTO goods_category (category_name) VALUES ('后来的')").exec();
    click(editor, "edit_Btn");

    QVERIFY(interaction.boxes.isEmpty());
    QCOMPARE(TestDatabase::scalar("SELECT COUNT(*) FROM goods_category WHERE category_name=?",
                                  {"无处可写"}).toInt(), 0);
    // the list is reloaded all the same
    QCOMPARE(listedNames(editor).last(), QStringLiteral("后来的"));
}

void TestCategories::renameToTakenNameWarns()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    editor.show();
    // Row 2 is id 3; giving it the name of id 1 breaks the unique name, so the stored name has to
    // stay.
    clickRow(editor, 2);
    nameEdit(editor)->setText("食品");
    click(editor, "edit_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr,
                              QStringLiteral("警告！"), QStringLiteral("执行失败：："));
    QCOMPARE(categoryName(3), QStringLiteral("日用品"));
}

void TestCategories::deleteNeedsWholeRows_data()
{
    QTest::addColumn<bool>("selectCell");
    QTest::newRow("nothing selected") << false;
    QTest::newRow("a cell, not a row") << true;
}

void TestCategories::deleteNeedsWholeRows()
{
    QFETCH(bool, selectCell);
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    editor.show();
    if (selectCell) {
        clickRow(editor, 0);
        // Makes sure that the click did select something: the warning must come because no whole
        // row is selected, not because the selection is empty.
        QVERIFY(table(editor)->selectionModel()->hasSelection());
    }
    click(editor, "del_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, &editor,
                              QStringLiteral("提示"), QStringLiteral("请先点击行号选择要删除的行！"));
    QCOMPARE(TestDatabase::count("goods_category"), 3);
}

// The button travels as an int and is cast back where it is used. The second column lists the
// seeded names that remain; the test adds the late row itself.
void TestCategories::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"家电"};
    QTest::newRow("no") << int(QMessageBox::No) << QStringList{"食品", "家电", "日用品"};
}

void TestCategories::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    ScriptedInteraction interaction;
    TestDatabase database;
    // goods of a deleted category keep their category id
    QSqlQuery("INSERT INTO goods (goods_name,unit,category_id,barcode) VALUES ('饼干','包',1,'X')")
        .exec();
    Splb_Edit editor(nullptr);
    editor.show();
    QTableView *view = table(editor);
    view->selectRow(0);
    // Select without Clear adds to the selection, and Rows widens index (2, 0) to its full row.
    // Rows 0 and 2 are then chosen, which are the 2 entries the question names.
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Inserted after the list was loaded, and expected in it for both answers. With yes, 4 rows
    // become 2; with no, all 4 stay, and the list is reloaded either way.
    QSqlQuery("INSERT INTO goods_category (category_name) VALUES ('后来的')").exec();
    interaction.answer(QMessageBox::StandardButton(answer));
    click(editor, "del_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Question, &editor,
                              QStringLiteral("确认"), QStringLiteral("确定删除选中的 2 条数据？"));
    left << "后来的";
    QCOMPARE(listedNames(editor), left);
    QCOMPARE(TestDatabase::count("goods_category"), left.size());
    QCOMPARE(TestDatabase::scalar("SELECT category_id FROM goods").toInt(), 1);
}

void TestCategories::exitRejects()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    Splb_Edit editor(nullptr);
    // exec() does not return until the dialog closes, so the driver that presses the button has to
    // exist before the call.
    ModalDriver<Splb_Edit> driver([](Splb_Edit *shown) { click(*shown, "exit_Btn"); });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
}

void TestCategories::wideIdRenameAndDelete_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("rename");
    // 4294967297 is 2^32 + 1. Cut to 32 bits it becomes 1, so an id passed through an int would
    // hit the first seeded category instead.
    for (qint64 id : {qint64(2), 4294967297LL, 6901234567890LL}) {
        QTest::addRow("rename %lld", id) << id << true;
        QTest::addRow("delete %lld", id) << id << false;
    }
}

// beside the seeded 1 to 3, ids beyond 32 bits: the row chosen is the row changed
void TestCategories::wideIdRenameAndDelete()
{
    QFETCH(qint64, id);
    QFETCH(bool, rename);
    ScriptedInteraction interaction;
    TestDatabase database;
    QSqlQuery("INSERT INTO goods_category (id,category_name) VALUES "
              "(4294967297,'宽类'),(6901234567890,'条码类')").exec();
    // Reads the names straight from the table in id order, so the final check does not depend on
    // the model under test.
    const auto namesById = [] {
        QStringList names;
        QSqlQuery q("SELECT category_name FROM goods_category ORDER BY id");
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    QStringList expected = namesById();
    // The number of smaller ids is the row's place in id order: 1 for id 2, 3 for 4294967297 and 4
    // for 6901234567890. The view's row is looked up by name, so its sort order does not matter.
    const int place = int(TestDatabase::scalar("SELECT count(*) FROM goods_category WHERE id<?", {id}).toInt());
    Splb_Edit editor(nullptr);
    editor.show();
    QTableView *view = table(editor);
    const int row = listedNames(editor).indexOf(expected.at(place));
    if (rename) {
        clickRow(editor, row);
        nameEdit(editor)->setText("改名");
        click(editor, "edit_Btn");
        expected[place] = QStringLiteral("改名");
    } else {
        view->selectRow(row);
        interaction.answer(QMessageBox::Yes);
        click(editor, "del_Btn");
        expected.removeAt(place);
    }
    // Just one entry of the expected list was changed or removed, so a change to another row fails
    // here as well.
    QCOMPARE(namesById(), expected);
}

// Supplies main() with a QApplication for the widgets. The moc include below it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCategories)
#include "tst_categories.moc"
