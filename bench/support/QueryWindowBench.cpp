/*
 * Takes one query window through a fixed round of user actions and prints their times beside the
 * same statements on the raw connection. open() comes first, since it sets the window and the
 * document table that the later steps act on. The steps trigger the window's own actions and
 * buttons, found by object name, so its own code does the work. The deletes come last because they
 * change the table the other steps read.
 */
#include "QueryWindowBench.h"

#include "ActionStep.h"
#include "BareView.h"
#include "Measure.h"
#include "RawConnection.h"
#include "WindowPart.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTableView>

#include <cstdio>

QueryWindowBench::QueryWindowBench(const char *title, std::function<QMainWindow *()> create,
                                   const QString &documentTable, const Names &names,
                                   RawConnection &raw, BareView &view)
    : title(QString::fromUtf8(title))
    , create(std::move(create))
    , documentTable(documentTable)
    , names(names)
    , raw(raw)
    , view(view)
{
}

QueryWindowBench::~QueryWindowBench()
{
    delete window;
}

void QueryWindowBench::run(const QString &oneNumber, int partnerId)
{
    std::printf("\n%s\n", qPrintable(title));
    open();
    quick("显示所有 on (whole list)", "showAll_action", nullptr);
    quick("显示所有 off (page 1)", "showAll_action", "showAll_action");
    quick("下一页 (page 2)", "down_action", "home_action");
    quick("尾页 (last page)", "end_action", "home_action");
    quick("上一页 (last page - 1)", "up_action", "end_action");
    quick("首页 (page 1)", "home_action", "end_action");
    clickDocument(3);
    search("search by number (1 match)", oneNumber, -1);
    search("search by partner (no number match)", QStringLiteral("无此单号"), partnerId);
    // The search results are still in the table, and the deletes take row 0 of whatever it shows.
    trigger("home_action");
    deleteDocuments();
}

void QueryWindowBench::open()
{
    measureWithFloor("open (boxes, whole list, painted)", openingStep(window, create), raw, view);
    // The steps after this one share this window; the destructor deletes it, and its document
    // table with it.
    window = create();
    Measure::showWindow(window);
    documents = part<QTableView>(window, names.documents);
}

void QueryWindowBench::trigger(const char *action)
{
    part<QAction>(window, QLatin1String(action))->trigger();
}

void QueryWindowBench::quick(const char *operation, const char *action, const char *before)
{
    measureQuick(operation, window, action, before, raw, view);
}

void QueryWindowBench::clickDocument(int row)
{
    const QModelIndex index = documents->model()->index(row, 1);
    const Measure::Step click{[=] {
        // setCurrentIndex does not emit clicked, so the signal is sent by hand to reach what is
        // connected to it.
        documents->setCurrentIndex(index);
        emit documents->clicked(index);
    }};
    const Measure::Figures figures =
        Measure::compare(click, {Measure::replay(raw), Measure::bareViewFloor(raw, view)});
    // Counted after the runs, so the number is what the last click left shown.
    const int lines = part<QTableView>(window, names.lines)->model()->rowCount();
    Measure::reportWithFloor(
        QStringLiteral("click a document (%1 lines)").arg(lines).toUtf8().constData(), figures);
}

void QueryWindowBench::search(const char *operation, const QString &number, int partnerId)
{
    auto *partner = part<QComboBox>(window, names.partner);
    part<QLineEdit>(window, names.number)->setText(number);
    // findData gives -1 for an id the box does not hold, and qMax turns that into its first entry.
    partner->setCurrentIndex(qMax(0, partner->findData(partnerId)));
    const Measure::Step find{[&] { part<QAbstractButton>(window, "find_Btn")->click(); }};
    const Measure::Figures figures = Measure::compare(find, {Measure::replay(raw)});
    Measure::reportRaw(QStringLiteral("%1: %2 rows shown")
                           .arg(QString::fromUtf8(operation))
                           .arg(documents->model()->rowCount())
                           .toUtf8()
                           .constData(),
                       figures);
}

// The window deletes the first document of page 1 and shows the page again;
// the raw connection runs the same statements on a document of the second
// half, each run on the next one, so that every run deletes a document.
void QueryWindowBench::deleteDocuments()
{
    int deleted = 0;
    // With a highest id of 1001 the integer division gives 500, and the raw runs delete 500, 501
    // and so on.
    int rawTarget = TestDatabase::scalar(QStringLiteral("SELECT MAX(id) / 2 FROM %1").arg(documentTable))
                        .toInt();
    QList<int> windowTargets;
    const Measure::Step deletion{
        [&] { trigger("del_action"); },
        [&] {
            // Read anew before each run, since the run before removed the document that stood in
            // row 0.
            deleted = documentIdAt(0);
            windowTargets << deleted;
            documents->setCurrentIndex(documents->model()->index(0, 1));
        }};
    // The word boundary keeps longer numbers whole: with 12 deleted first and rawTarget at 500,
    // "=12" becomes "=500" but "=123" stays.
    const Measure::Yardstick rawDelete = [&](const QList<ActionTrace::Run> &runs) {
        // the traced run deleted the first of the window's documents
        const QRegularExpression tracedId(QStringLiteral("=%1\\b").arg(windowTargets.first()));
        // A copy, since the next call has to find the traced id in the recorded text again.
        QList<ActionTrace::Run> again = runs;
        for (ActionTrace::Run &run : again) {
            if (run.sql.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
                run.sql.replace(tracedId, QStringLiteral("=%1").arg(rawTarget));
        }
        ++rawTarget;
        raw.replay(again);
    };
    const Measure::Figures figures = Measure::compare(deletion, {rawDelete});
    // Counts the window's targets still in the table; 0 means that the traced run and the timed
    // ones all deleted theirs.
    int left = 0;
    for (int id : windowTargets)
        left += TestDatabase::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id=?").arg(documentTable),
                                     {id})
                    .toInt();
    Measure::reportRaw(left == 0 ? "delete a document (then page 1)" : "delete a document: NOT DELETED",
                       figures);
}

int QueryWindowBench::documentIdAt(int row) const
{
    return documents->model()->index(row, 0).data().toInt();
}
