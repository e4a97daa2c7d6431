/*
 * Drives the supplier list of Gysgl_Form through paging, showing all, searching and deleting, and
 * checks both what the window shows and which SQL it runs. ListView finds the widgets by object
 * name and turns step names into clicks and triggers. Tests insert their suppliers before building
 * the window, because it loads its first page while it is constructed. StatementTrace collects the
 * statements run after its creation, so the place where it is created decides what is counted.
 * ScriptedInteraction answers the message boxes, so an answer has to be queued before the action
 * that asks.
 */
#include "masterdata/Gysgl_Form.h"
#include "support/ScriptedInteraction.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
// The first arg() fills the page and the second the number of pages. Pages are counted upwards, so
// 41 rows make 3 pages, and an empty table still has 1.
const QString pagedText = QStringLiteral("当前状态：分页显示   每页 20 条数据    第 %1 页 / 共 %2 页");
const QString allText = QStringLiteral("当前状态：全部显示  共有： %1 条记录");

// In a fresh table supplier N gets id N, and the tests rely on that link between name, id and
// position. A count of 0 adds nothing.
void addSuppliers(int count)
{
    QSqlQuery q;
    // One transaction around all inserts saves a commit for each row, which matters for the test
    // with 5000 suppliers.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO supplier(supplier_name,contact_person,phone) VALUES(?,?,?)"));
    for (int i = 1; i <= count; ++i) {
        // After exec() the next addBindValue() starts again at the first placeholder, so the query
        // is prepared once and used for every row.
        q.addBindValue(QStringLiteral("供应商%1").arg(i));
        q.addBindValue(QStringLiteral("联系人%1").arg(i));
        // Pads the number to eight digits: supplier 5000 gets 13900005000.
        q.addBindValue(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        QVERIFY(q.exec());
    }
    q.exec(QStringLiteral("COMMIT"));
}

// what each statement of the supplier list is for
QStringList kindsOf(const QStringList &statements)
{
    QStringList kinds;
    for (const QString &sql : statements) {
        // The order of the tests decides the kind: a statement with both LIKE and LIMIT is a
        // search. Whatever matches none of the three becomes "all", so an unexpected statement
        // still shows up in the comparison. The match is case sensitive and depends on the
        // window's exact spelling of its SQL.
        if (sql.startsWith(QLatin1String("select count(*) from supplier")))
            kinds << QStringLiteral("count");
        else if (sql.contains(QLatin1String("LIKE")))
            kinds << QStringLiteral("search");
        else if (sql.contains(QLatin1String("LIMIT")))
            kinds << QStringLiteral("page");
        else
            kinds << QStringLiteral("all");
    }
    return kinds;
}

// The supplier list seen through its object names.
struct ListView
{
    // Keeps a reference only, so the window must outlive this object. The widgets and the model
    // are looked up again on each call, which keeps the answers right after a reload.
    explicit ListView(QMainWindow &window)
        : window(window)
    {
    }
    QAction *action(const char *name) const
    {
        return window.findChild<QAction *>(QLatin1String(name));
    }
    QSpinBox *spin() const { return window.findChild<QSpinBox *>(QStringLiteral("page_SpinBox")); }
    QString label() const { return window.findChild<QLabel *>(QStringLiteral("page_label"))->text(); }
    QTableView *table() const { return window.findChild<QTableView *>(QStringLiteral("tableView")); }
    int rows() const { return table()->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    // home, up, down, end
    QList<bool> pagerEnabled() const
    {
        // The order is the one in which the expected lists are written: {true, true, false, false}
        // means that only 首页 and 上一页, the first two, can be used.
        return {action("home_action")->isEnabled(), action("up_action")->isEnabled(),
                action("down_action")->isEnabled(), action("end_action")->isEnabled()};
    }
    void search(const QString &text) const
    {
        // Replaces the text in the box before the click, so nothing from an earlier search is left
        // in the pattern.
        window.findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(text);
        window.findChild<QPushButton *>(QStringLiteral("find_Btn"))->click();
    }
    // an action's name, "find" for the search button, or "keep 20" for rows
    // deleted behind the window's back
    void perform(const QString &step) const
    {
        // This step searches with an empty box, which lists all suppliers.
        if (step == QLatin1String("find"))
            search(QString());
        else if (step.startsWith(QLatin1String("keep ")))
            QSqlQuery(QStringLiteral("DELETE FROM supplier WHERE id > %1").arg(step.mid(5).toInt()));
        else
            action(step.toLatin1().constData())->trigger();
    }
    QMainWindow &window;
};
}

class TestPagedList : public QObject
{
    Q_OBJECT

private slots:
    void emptyTable();
    void pagerMoves_data();
    void pagerMoves();
    void lastPageRowsDeleted();
    void showAllCountsEveryRow();
    void statementsPerAction_data();
    void statementsPerAction();
    void ctrlEndShowsTheLastRow();
    void searchBindsThePattern_data();
    void searchBindsThePattern();
    void deleteNeedsWholeRows();
    void deleteAsks_data();
    void deleteAsks();
};

void TestPagedList::emptyTable()
{
    TestDatabase database;
    Gysgl_Form window(nullptr);
    ListView list(window);
    QCOMPARE(list.rows(), 0);
    QCOMPARE(list.spin()->minimum(), 1);
    // With no rows the range is still 1 to 1, so the label reads page 1 of 1 and not page 0.
    QCOMPARE(list.spin()->maximum(), 1);
    QCOMPARE(list.label(), pagedText.arg(1).arg(1));
    // Opening the window leaves all four actions enabled, although there is no other page to go
    // to. They are set by later page changes, as the rows of pagerMoves_data show.
    QCOMPARE(list.pagerEnabled(), (QList<bool>{true, true, true, true}));
    QCOMPARE(list.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("公司名称"));
    QCOMPARE(list.action("showAll_action")->text(), QStringLiteral("分页/全显"));
}

void TestPagedList::pagerMoves_data()
{
    // Each row gives the actions to trigger in turn on 41 suppliers, then the page, row count,
    // first name and enabled actions expected at the end. Page 3 holds only supplier 41, since
    // pages 1 and 2 take 40.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QList<bool>>("enabled");

    const QList<bool> all{true, true, true, true};
    QTest::newRow("fresh window") << QStringList() << 1 << 20 << "供应商1" << all;
    QTest::newRow("home and up on page 1 do nothing")
        << QStringList{"home_action", "up_action"} << 1 << 20 << "供应商1" << all;
    QTest::newRow("down") << QStringList{"down_action"} << 2 << 20 << "供应商21" << all;
    QTest::newRow("end") << QStringList{"end_action"} << 3 << 1 << "供应商41"
                         << QList<bool>{true, true, false, false};
    QTest::newRow("end, down stays") << QStringList{"end_action", "down_action"} << 3 << 1
                                     << "供应商41" << QList<bool>{true, true, false, false};
    QTest::newRow("end, up") << QStringList{"end_action", "up_action"} << 2 << 20 << "供应商21" << all;
    // Coming back to page 1 disables the first two actions, unlike a fresh window on the same
    // page.
    QTest::newRow("down, home") << QStringList{"down_action", "home_action"} << 1 << 20 << "供应商1"
                                << QList<bool>{false, false, true, true};
}

void TestPagedList::pagerMoves()
{
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    QFETCH(int, rows);
    QFETCH(QString, firstName);
    QFETCH(QList<bool>, enabled);

    TestDatabase database;
    addSuppliers(41);
    Gysgl_Form window(nullptr);
    ListView list(window);
    // The temporary byte array lives until the end of the statement, so the name stays valid
    // during the lookup.
    for (const QString &name : actions)
        list.action(name.toLatin1().constData())->trigger();
    QCOMPARE(list.spin()->value(), page);
    QCOMPARE(list.spin()->maximum(), 3);
    QCOMPARE(list.rows(), rows);
    QCOMPARE(list.cell(0, 1), firstName);
    QCOMPARE(list.label(), pagedText.arg(page).arg(3));
    QCOMPARE(list.pagerEnabled(), enabled);
}

void TestPagedList::lastPageRowsDeleted()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    addSuppliers(41);
    Gysgl_Form window(nullptr);
    ListView list(window);
    // Page 3 holds one row, id 41. Deleting it leaves 40 suppliers on 2 pages while the spin box
    // still stands at 3.
    list.action("end_action")->trigger();
    list.table()->selectRow(0);
    // Queued before the trigger, because the question is asked while the delete action runs.
    interaction.answer(QMessageBox::Yes);
    list.action("del_action")->trigger();
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), 40);
    QCOMPARE(list.label(), allText.arg(40));

    // 尾页 on the spin box's maximum changes nothing and loads nothing
    list.action("end_action")->trigger();
    QCOMPARE(list.label(), allText.arg(40));
    // The reload after a delete shows all rows and leaves the spin box as it was. Setting it to
    // the maximum it already has is no change, so no page is loaded.
    QCOMPARE(list.spin()->value(), 3);

    // the next page load narrows the range and shows the new last page
    list.action("showAll_action")->trigger();
    // Two triggers are needed, as the list after a delete shows all rows with the action
    // unchecked: the first checks it and the second unchecks it, and only the second loads a page.
    list.action("showAll_action")->trigger();
    QCOMPARE(list.spin()->maximum(), 2);
    QCOMPARE(list.spin()->value(), 2);
    QCOMPARE(list.rows(), 20);
    QCOMPARE(list.cell(0, 1), QStringLiteral("供应商21"));
    QCOMPARE(list.label(), pagedText.arg(2).arg(2));
    QCOMPARE(list.pagerEnabled(), (QList<bool>{true, true, false, false}));
}

void TestPagedList::showAllCountsEveryRow()
{
    TestDatabase database;
    // A plain QSqlQueryModel on SQLite first reads about 256 rows and reports no more until asked.
    // 300 suppliers go beyond that, so the row count below would come out short with it.
    addSuppliers(300);
    Gysgl_Form window(nullptr);
    ListView list(window);
    QAction *showAll = list.action("showAll_action");
    showAll->trigger();
    QVERIFY(showAll->isChecked());
    QCOMPARE(showAll->text(), QStringLiteral("显示所有"));
    QCOMPARE(showAll->toolTip(), QStringLiteral("分页/全显"));
    QCOMPARE(list.label(), allText.arg(300));
    // the model knows the whole list's length at once: the scroll bar spans it
    QCOMPARE(list.rows(), 300);
    QVERIFY(!list.table()->model()->canFetchMore(QModelIndex()));

    // a page change while showing all shows that page; the action stays checked
    list.action("down_action")->trigger();
    // 300 rows at 20 a page make 15 pages.
    QCOMPARE(list.label(), pagedText.arg(2).arg(15));
    QCOMPARE(list.rows(), 20);
    QVERIFY(showAll->isChecked());

    // The action was still checked, so this trigger unchecks it and returns to the pages, staying
    // on page 2.
    showAll->trigger();
    QCOMPARE(showAll->text(), QStringLiteral("分页显示"));
    QCOMPARE(list.label(), pagedText.arg(2).arg(15));
}

void TestPagedList::statementsPerAction_data()
{
    // "before" lists steps done ahead of the recording, "step" is the one recorded, and "kinds" is
    // the expected result of kindsOf() in the order of running.
    QTest::addColumn<int>("suppliers");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("label");

    const QStringList none;
    const QStringList pageRun{"count", "page"};
    QTest::newRow("open") << 41 << none << "open" << pageRun << pagedText.arg(1).arg(3);
    QTest::newRow("down") << 41 << none << "down_action" << pageRun << pagedText.arg(2).arg(3);
    QTest::newRow("end") << 41 << none << "end_action" << pageRun << pagedText.arg(3).arg(3);
    // The spin box is already at its maximum, so its value does not change and no statement runs.
    QTest::newRow("end on the last page") << 41 << QStringList{"end_action"} << "end_action" << none
                                          << pagedText.arg(3).arg(3);
    QTest::newRow("show all of a short list") << 41 << none << "showAll_action" << QStringList{"all"}
                                              << allText.arg(41);
    // The short list needs no count, as one read reaches its end. With 1000 rows the length is not
    // known from the first read, so a count follows.
    QTest::newRow("show all of a long list") << 1000 << none << "showAll_action"
                                             << QStringList{"all", "count"} << allText.arg(1000);
    QTest::newRow("back to pages") << 41 << QStringList{"showAll_action"} << "showAll_action" << pageRun
                                   << pagedText.arg(1).arg(3);
    QTest::newRow("a page while showing all") << 1000 << QStringList{"showAll_action"} << "down_action"
                                              << pageRun << pagedText.arg(2).arg(50);
    // A search leaves the page label alone, so it still reads page 1 of 3.
    QTest::newRow("search") << 41 << none << "find" << QStringList{"search"} << pagedText.arg(1).arg(3);
    // The window stands on page 3 when the rows above id 20 go. Going back to pages cuts the range
    // to 1, which moves the spin box from 3 to 1, and that move must not add a second count and
    // page.
    QTest::newRow("range narrowed under the page")
        << 41 << QStringList{"end_action", "showAll_action", "keep 20"} << "showAll_action" << pageRun
        << pagedText.arg(1).arg(1);
}

// Each action runs the statements it needs once: a spin box moved into a new
// range does not load the page a second time.
void TestPagedList::statementsPerAction()
{
    QFETCH(int, suppliers);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, kinds);
    QFETCH(QString, label);

    TestDatabase database;
    addSuppliers(suppliers);
    // A pointer, because the recording starts at different moments: before the window is built for
    // "open", and after the earlier steps for the others. The inserts above are outside it in both
    // cases.
    std::unique_ptr<StatementTrace> trace;
    if (step == QLatin1String("open"))
        trace = std::make_unique<StatementTrace>();
    Gysgl_Form window(nullptr);
    ListView list(window);
    for (const QString &earlier : before)
        list.perform(earlier);
    if (!trace) {
        trace = std::make_unique<StatementTrace>();
        list.perform(step);
    }
    // Compares the whole list, so a missing, repeated or reordered statement fails as well as a
    // wrong one.
    QCOMPARE(kindsOf(trace->statements()), kinds);
    QCOMPARE(list.label(), label);
}

void TestPagedList::ctrlEndShowsTheLastRow()
{
    TestDatabase database;
    addSuppliers(5000);
    Gysgl_Form window(nullptr);
    window.resize(900, 500);
    window.show();
    // The view needs its real size on the screen, since the scroll range and the row at the bottom
    // edge depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ListView list(window);
    list.action("showAll_action")->trigger();
    QCOMPARE(list.label(), allText.arg(5000));
    QTableView *view = list.table();
    // Lets pending layout and painting finish first, so that the statements they cause stay out of
    // the trace below.
    QCoreApplication::processEvents();

    // the scroll bar spans the whole list before anything further down is read
    const int shownRows = view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
    // Scrolling by rows ends at the row count less the rows that fit, with one more allowed for a
    // row partly in view. If only the rows read so far were counted, the maximum would be far
    // below this.
    QVERIFY(view->verticalScrollBar()->maximum() >= 5000 - shownRows - 1);

    StatementTrace trace;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(view->currentIndex().row(), 4999);
    // The point lies just above the lower edge, so the last row must really be scrolled into view
    // and not merely be current.
    QCOMPARE(view->indexAt(QPoint(1, view->viewport()->height() - 2)).row(), 4999);
    // Rows count from 0 and ids from 1, so row 4999 holds id 5000.
    QCOMPARE(list.cell(4999, 0), QStringLiteral("5000"));
    QCOMPARE(list.cell(4999, 1), QStringLiteral("供应商5000"));
    QCOMPARE(list.cell(4999, 2), QStringLiteral("联系人5000"));
    QCOMPARE(list.cell(4999, 3), QStringLiteral("13900005000"));
    // the last screenful comes in one statement that skips through the ids
    QCOMPARE(trace.statements().size(), 1);
    QVERIFY2(trace.statements().first().contains(QLatin1String("LIMIT 4864,136")),
             qPrintable(trace.statements().first()));

    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(list.cell(0, 1), QStringLiteral("供应商1"));
    // Still the one statement from before: the first rows are shown again without another read.
    QCOMPARE(trace.statements().size(), 1);
}

void TestPagedList::searchBindsThePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    // In the order of insertion, which the found names must follow too.
    const QStringList all{"Alpha", "O'Brien", "百分100%", "a_b", "张三公司"};
    QTest::newRow("empty box lists all") << "" << all;
    // Pasted into the SQL, the quote would end the string literal. As a bound value it is compared
    // like another character and finds the one name that has it.
    QTest::newRow("quote is a plain character") << "'" << QStringList{"O'Brien"};
    QTest::newRow("percent is a wildcard") << "%" << all;
    // Inside a LIKE pattern it matches any one character, so it finds all rows and not only a_b.
    QTest::newRow("underscore is a wildcard") << "_" << all;
    QTest::newRow("ascii case ignored") << "ALPHA" << QStringList{"Alpha"};
    QTest::newRow("contact person") << "李" << QStringList{"张三公司"};
    QTest::newRow("part of a phone") << "8877" << QStringList{"a_b"};
    // The leading space stays in the pattern, and no name contains it.
    QTest::newRow("not trimmed") << " Alpha" << QStringList();
    // All five rows have this address, so a search that covered the column would list them all.
    QTest::newRow("address is not searched") << "北京" << QStringList();
}

void TestPagedList::searchBindsThePattern()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    TestDatabase database;
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO supplier(supplier_name,contact_person,phone,address) "
                             "VALUES(?,?,?,'北京')"));
    const QList<QStringList> rows{{"Alpha", "", "1"}, {"O'Brien", "", "2"}, {"百分100%", "", "3"},
                                  {"a_b", "", "99887766"}, {"张三公司", "李四", "4"}};
    for (const QStringList &row : rows) {
        // The three values are bound in the order name, contact person, phone.
        for (const QString &value : row)
            q.addBindValue(value);
        QVERIFY(q.exec());
    }
    addSuppliers(0);
    Gysgl_Form window(nullptr);
    ListView list(window);
    const QString labelBefore = list.label();
    list.search(text);
    QStringList found;
    for (int row = 0; row < list.rows(); ++row)
        found << list.cell(row, 1);
    QCOMPARE(found, names);
    // A search changes the rows only; the label, the page and the show-all action stay as they
    // were.
    QCOMPARE(list.label(), labelBefore);
    QCOMPARE(list.spin()->value(), 1);
    QVERIFY(!list.action("showAll_action")->isChecked());
}

void TestPagedList::deleteNeedsWholeRows()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    addSuppliers(30);
    Gysgl_Form window(nullptr);
    ListView list(window);
    list.action("down_action")->trigger();
    // Selects one cell without the Rows flag, so no whole row is selected and the window must warn
    // instead of asking.
    list.table()->selectionModel()->select(list.table()->model()->index(0, 1),
                                           QItemSelectionModel::Select);
    list.action("del_action")->trigger();
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, &window,
                              QStringLiteral("提示"), QStringLiteral("请先点击行号选择要删除的行！"));
    // not reloaded: still page 2
    QCOMPARE(list.label(), pagedText.arg(2).arg(2));
    // Page 2 of 30 suppliers holds the last 10.
    QCOMPARE(list.rows(), 10);
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), 30);
}

void TestPagedList::deleteAsks_data()
{
    // The button is carried as an int, which needs no metatype registration, and is cast back in
    // the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 28;
    QTest::newRow("No") << int(QMessageBox::No) << 30;
}

void TestPagedList::deleteAsks()
{
    QFETCH(int, answer);
    QFETCH(int, left);

    TestDatabase database;
    ScriptedInteraction interaction;
    addSuppliers(30);
    Gysgl_Form window(nullptr);
    ListView list(window);
    list.action("down_action")->trigger();
    // page 2 holds ids 21 to 30
    list.table()->selectRow(1);
    // Select without Clear adds to the selection, so rows 1 and 3 of page 2 are both chosen, ids
    // 22 and 24, with a row between them left out.
    list.table()->selectionModel()->select(list.table()->model()->index(3, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    interaction.answer(QMessageBox::StandardButton(answer));
    list.action("del_action")->trigger();

    interaction.expectOnlyBox(Interaction::BoxKind::Question, &window,
                              QStringLiteral("确认"), QStringLiteral("确定删除选中的 2 条数据？"));
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), left);
    const bool gone = left < 30;
    // The total alone would not tell which rows went, so the two chosen ids are counted as well.
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier WHERE id IN (22, 24)")), gone ? 0 : 2);
    // reloaded with all rows either way
    QCOMPARE(list.label(), allText.arg(left));
    QCOMPARE(list.rows(), left);
    QVERIFY(!list.action("showAll_action")->isChecked());
    // The page number is kept through the reload, though the list now shows all rows.
    QCOMPARE(list.spin()->value(), 2);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestPagedList)
#include "tst_pagedlist.moc"
