/*
 * Works through one query window as a user would and times each step beside its SQL. run() fixes
 * the order: steps start from the state the one before left, such as the current page or the
 * searched list, and need the window and document table that open() sets. The deletion comes last
 * and works on the rows the partner search left. Column 0 of the document table must hold the id.
 */
#include "QueryWindowBench.h"

#include "BenchData.h"
#include "Measure.h"
#include "WindowPart.h"
#include "db/DbHelper.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlQuery>
#include <QTableView>

#include <cstdio>

namespace {
// The offset comes before the row count: page 3 of 20 rows reads LIMIT 40,20.
const char *const pageSql = "%1 LIMIT %2,%3";
const char *const placeholder = "请选择---";
}

QueryWindowBench::QueryWindowBench(const char *title, std::function<QMainWindow *()> create,
                                   const Statements &statements, const Names &names)
    : title(QString::fromUtf8(title))
    , create(std::move(create))
    , statements(statements)
    , names(names)
{
}

void QueryWindowBench::run(const QString &oneNumber, int partnerId)
{
    std::printf("\n%s\n", qPrintable(title));
    open();
    showAll();
    showPages();
    // The page numbers only choose the SQL to compare with and are not checked against the window.
    // They must match where each action leads from the page before: 1, 2, last, last - 1, 1.
    pageAction("下一页 (page 2)", "down_action", 2);
    pageAction("尾页 (last page)", "end_action", lastPage());
    pageAction("上一页 (last page - 1)", "up_action", lastPage() - 1);
    pageAction("首页 (page 1)", "home_action", 1);
    clickDocument(3);
    search("search by number (1 match)", oneNumber, -1);
    search("search by partner (no number match)", QStringLiteral("无此单号"), partnerId);
    deleteDocument(1);
    delete window;
    window = nullptr;
}

void QueryWindowBench::open()
{
    const Measure::Action opened = Measure::window([&] {
        window = create();
        Measure::showWindow(window);
    });
    documents = part<QTableView>(window, names.documents);
    const double alone = Measure::millis([&] {
        for (const QString &items : statements.comboItems)
            BenchData::read(items);
        wholeListAlone();
    });
    Measure::report("open (whole list, widgets painted)", opened, alone);
}

void QueryWindowBench::showAll()
{
    const Measure::Action shown = Measure::window(
        [&] { part<QAction>(window, "showAll_action")->trigger(); });
    Measure::report("显示所有 on (whole list)", shown, wholeListAlone());
}

// the first page after the whole list: the page box still stands on 0
void QueryWindowBench::showPages()
{
    // This triggers the same action as showAll() a second time to switch it back, so it belongs
    // right after that step.
    const Measure::Action shown = Measure::window(
        [&] { part<QAction>(window, "showAll_action")->trigger(); });
    Measure::report("显示所有 off (page 1)", shown, pageAlone(1));
}

void QueryWindowBench::pageAction(const char *operation, const char *action, int page)
{
    const Measure::Action paged =
        Measure::window([&] { part<QAction>(window, action)->trigger(); });
    Measure::report(operation, paged, pageAlone(page));
}

void QueryWindowBench::clickDocument(int row)
{
    const QModelIndex index = documents->model()->index(row, 1);
    const int id = documentIdAt(row);
    const Measure::Action clicked = Measure::window([&] {
        documents->setCurrentIndex(index);
        // setCurrentIndex() does not send clicked(), so the signal is emitted by hand to run what
        // the window has connected to it.
        emit documents->clicked(index);
    });
    const int lines = part<QTableView>(window, names.lines)->model()->rowCount();
    Measure::report(
        QStringLiteral("click a document (%1 lines)").arg(lines).toUtf8().constData(), clicked,
        Measure::millis([&] { BenchData::read(statements.lines, {id}); }));
}

void QueryWindowBench::search(const char *operation, const QString &number, int partnerId)
{
    auto *partner = part<QComboBox>(window, names.partner);
    part<QLineEdit>(window, names.number)->setText(number);
    // An id the box does not hold gives -1 from findData(), and qMax then picks the first item
    // instead of clearing the box.
    partner->setCurrentIndex(qMax(0, partner->findData(partnerId)));
    const Measure::Action found = Measure::window(
        [&] { part<QAbstractButton>(window, "find_Btn")->click(); });
    const double alone = Measure::millis([&] {
        BenchData::read(statements.list + statements.filter, searchValues(number, partnerId),
                        BenchData::uncountedListRows);
    });
    Measure::report(QStringLiteral("%1: %2 rows shown")
                        .arg(QString::fromUtf8(operation))
                        .arg(documents->model()->rowCount())
                        .toUtf8()
                        .constData(),
                    found, alone);
}

// The window deletes the current row's document and shows the current page;
// the SQL alone deletes the next document the same way.
void QueryWindowBench::deleteDocument(int row)
{
    const int id = documentIdAt(row);
    // Both ids are taken now, because the rows can move once the window has deleted one. For row 1
    // the list needs at least three rows.
    const int other = documentIdAt(row + 1);
    documents->setCurrentIndex(documents->model()->index(row, 1));
    const Measure::Action deleted =
        Measure::window([&] { part<QAction>(window, "del_action")->trigger(); });
    // DELETE FROM t WHERE id = ? becomes SELECT count(*) FROM t WHERE id = ?, which takes the same
    // id. The replacement is case-sensitive, so the statement must write DELETE in capitals.
    const QString stillThere =
        QString(statements.deleteDocument).replace(QLatin1String("DELETE"), QLatin1String("SELECT count(*)"));
    const bool gone = TestDatabase::scalar(stillThere, {id}).toInt() == 0;
    DbHelper *db = DbHelper::instance();
    const double alone = Measure::millis([&] {
        db->beginTransaction();
        db->execute(statements.deleteLines, {other});
        db->execute(statements.deleteDocument, {other});
        db->commitTransaction();
        pageAlone(1);
    });
    Measure::report(gone ? "delete a document (then page 1)" : "delete a document: NOT DELETED",
                    deleted, alone);
}

double QueryWindowBench::pageAlone(int page) const
{
    return Measure::millis([&] {
        BenchData::read(statements.count);
        // Each arg() fills the lowest marker left in the text, so the list statement must not
        // contain markers such as %2 itself.
        BenchData::read(QString::fromUtf8(pageSql)
                            .arg(statements.list)
                            .arg((page - 1) * statements.pageSize)
                            .arg(statements.pageSize));
    });
}

double QueryWindowBench::wholeListAlone() const
{
    return Measure::millis([&] {
        BenchData::read(statements.list, {}, BenchData::countedListRows);
        BenchData::read(statements.count);
    });
}

QList<QVariant> QueryWindowBench::searchValues(const QString &number, int partnerId) const
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The order must follow the filter's placeholders: the number pattern, the partner id, the
    // placeholder text, -1 only with staffFilter, then today's date twice.
    QList<QVariant> values{QLatin1Char('%') + number + QLatin1Char('%'), partnerId,
                           QString::fromUtf8(placeholder)};
    if (statements.staffFilter)
        values << -1;
    return values << today << today;
}

int QueryWindowBench::documentIdAt(int row) const
{
    return documents->model()->index(row, 0).data().toInt();
}

int QueryWindowBench::lastPage() const
{
    const int count = TestDatabase::scalar(statements.count).toInt();
    // Rounds up: 41 documents with 20 a page give (41 + 19) / 20 = 3, and 40 give 2. An empty
    // table gives 0.
    return (count + statements.pageSize - 1) / statements.pageSize;
}
