// The goods list on large tables: for each window action the statements it
// runs, its time beside the same statements run raw and the same page in a
// bare view, and the memory it peaked at; then the export and import of the
// table beside the sqlite3 shell doing the same.
// Build on request: cmake --build <dir> --target bench_goods
//
// Without arguments it measures 10,000, 100,000 and 1,000,000 goods, or the
// numbers given; each table is filled by one child process and measured by
// another, whose page cache starts empty as the program's does.
#include "ActionStep.h"
#include "BareView.h"
#include "BenchData.h"
#include "BenchSession.h"
#include "Measure.h"
#include "RawConnection.h"
#include "WindowPart.h"

#include "db/DbHelper.h"
#include "masterdata/Spkgl_Form.h"
#include "patterns/ListQueryModel.h"
#include "support/SqliteHandle.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {
const int importLines = 100000;
// The measuring child prints these two prefixes with a number behind them, and runChild() picks
// the lines out again. Both sides use the constants, so the wording can change here alone.
const char *const peakMarker = "#peak-in-ctrl-end ";
const char *const cacheMarker = "#page-cache-after-ctrl-end ";

// what the connection's page cache holds now, in MB
double pageCacheMb()
{
    int used = 0;
    int highest = 0;
    // The last argument is the reset flag; 0 leaves SQLite's counters alone, so asking does not
    // disturb later readings.
    sqlite3_db_status(sqliteHandle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    // Counted in units of 1024 x 1024 bytes: 2097152 bytes give 2.0.
    return used / 1048576.0;
}

void printMemory(const char *when)
{
    std::printf("    memory %s: %.1f MB, of which SQLite's page cache %.1f MB\n", when,
                Measure::residentMegabytes(), pageCacheMb());
}

void pressInTable(QTableView *view, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    // sendEvent() delivers the key before it returns, so the time measured around this call
    // includes the view's handling of it. A posted event would only be queued. The event may live
    // on the stack, since sendEvent() does not take it over.
    QCoreApplication::sendEvent(view, &press);
}

void writeImportFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&file);
    // Set before the first write, so that the Chinese names come out as UTF-8 whatever the
    // system's locale.
    out.setCodec("UTF-8");
    // Twelve columns, matched by the twelve values of each line below. The seventh line reads
    // 7,导入商品7,规格,个,1,IM7,1.5,2.25,10,1,0,2024-01-01 00:00:00, so ids and barcodes do not repeat.
    out << "id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,stock_num,"
           "min_stock,is_delete,create_time\n";
    for (int i = 1; i <= importLines; ++i)
        out << i << QStringLiteral(",导入商品") << i << QStringLiteral(",规格,个,1,IM") << i
            << ",1.5,2.25,10,1,0,2024-01-01 00:00:00\n";
}

// the sqlite3 shell on the program's file, with the program's page cache
void sqliteShell(const QStringList &commands)
{
    QProcess shell;
    // The shell's output and errors appear directly in this program's own.
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    // -cmd runs its statement before the commands that follow the file name, so the cache size is
    // in force when the measured work starts.
    shell.start(QStringLiteral("sqlite3"),
                QStringList{QStringLiteral("-batch"), QStringLiteral("-cmd"),
                            QString::fromLatin1(RawConnection::cacheSizeSql()), DbHelper::databaseFileName()} +
                    commands);
    // -1 waits without a time limit, as large tables take long. It also returns false when the
    // shell could not be started; the failure is printed and the benchmark goes on.
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        std::printf("sqlite3 failed: %s\n", qPrintable(commands.join(QLatin1Char(' '))));
}

// the statements of the list the way the window pages them; the last row
// of a query window without a cheaper range is cut by the model
void measureModelAlone(RawConnection &raw)
{
    // No view is attached, so what is timed is the model and its statements without any painting.
    ListQueryModel model(nullptr);
    const auto showAll = [&] {
        model.setStatement(QStringLiteral(
                               "SELECT g.id,g.goods_name,IFNULL(c.category_name, '未分类'),g.sale_price "
                               "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id"),
                           {}, QStringLiteral("select count(*) from goods"));
    };
    Measure::reportRaw("model alone: show all", Measure::compare({showAll}, {Measure::replay(raw)}));
    // Reading one cell of the last row is what makes the model fetch it. showAll goes along as the
    // preparation, so that a run does not find the row already loaded.
    const Measure::Step lastRow{[&] { model.index(model.rowCount() - 1, 0).data(); }, showAll};
    Measure::reportRaw("model alone: its last row", Measure::compare(lastRow, {Measure::replay(raw)}));
}

void measureListActions(int rows, RawConnection &raw, BareView &bare)
{
    Spkgl_Form *window = nullptr;
    measureWithFloor("open the goods list (page 1)",
                     openingStep<Spkgl_Form>(window, [] { return new Spkgl_Form(nullptr); }), raw,
                     bare);
    window = new Spkgl_Form(nullptr);
    Measure::showWindow(window);
    // The second action named brings the list back to where the measured one starts: the next page
    // is measured from page 1, the previous page from the last.
    measureQuick("下一页 (page 2)", window, "down_action", "home_action", raw, bare);
    measureQuick("尾页 (last page)", window, "end_action", "home_action", raw, bare);
    measureQuick("上一页 (last page - 1)", window, "up_action", "end_action", raw, bare);
    measureQuick("首页 (page 1)", window, "home_action", "end_action", raw, bare);
    printMemory("after paging");
    measureQuick("分页/全显 (show all)", window, "showAll_action", nullptr, raw, bare);
    part<QAction>(window, "showAll_action")->trigger();
    printMemory("after show-all");

    auto *view = window->findChild<QTableView *>(QStringLiteral("tableView"));
    // as after a click into the list: the keys move from a current cell
    view->setCurrentIndex(view->model()->index(0, 0));
    // Lets pending layout and painting finish now, so that they are not counted in the first
    // measured key press.
    QCoreApplication::processEvents();
    // the list read afresh before each run, or the model would still hold the last rows
    const auto fromTheTop = [&] {
        // The action switches between paging and showing all, so the first trigger leaves show-all
        // and the second comes back to it with a fresh list.
        part<QAction>(window, "showAll_action")->trigger();
        part<QAction>(window, "showAll_action")->trigger();
        view->setCurrentIndex(view->model()->index(0, 0));
        QCoreApplication::processEvents();
    };
    // The key press is set against two floors: the same statements replayed on the raw connection,
    // and the same rows in a bare view.
    const Measure::Figures end =
        Measure::compare({[&] { pressInTable(view, Qt::Key_End); }, fromTheTop},
                         {Measure::replay(raw), Measure::bareViewFloor(raw, bare)});
    Measure::reportWithFloor("Ctrl+End in show-all (last row)", end);
    // Shows that the key really reached the end: with 10000 goods the row should be 10000 of
    // 10000. On an empty table there is no current cell, row() is -1 and the line shows row 0.
    std::printf("    current row %d, id %s, of %d\n", view->currentIndex().row() + 1,
                qPrintable(view->model()->index(view->currentIndex().row(), 0).data().toString()),
                rows);
    printMemory("after Ctrl+End");
    // Meant for runChild(), which takes these two lines out of the output and uses them for the
    // summary.
    std::printf("%s%.2f\n%s%.2f\n", peakMarker, end.peakMegabytes, cacheMarker, pageCacheMb());
    // Each run is prepared by a jump to the end, so the way back always starts from the last row.
    Measure::report("Ctrl+Home (first row)",
                    Measure::windowOnly({[&] { pressInTable(view, Qt::Key_Home); },
                                         [&] { pressInTable(view, Qt::Key_End); }}),
                    {});
    delete window;
    measureModelAlone(raw);
}

void measureFiles(const BenchSession &session, RawConnection &raw)
{
    const QString exported = session.filePath(QStringLiteral("goods.csv"));
    const QString byShell = session.filePath(QStringLiteral("goods-sqlite3.csv"));
    // One text for the program and the shell, so that both export the same rows and columns.
    const QString allGoods = QStringLiteral("SELECT *  FROM goods");
    const Measure::Figures exporting = Measure::compare(
        {[&] { DbHelper::instance()->exportCsv(exported, allGoods); }},
        {Measure::replay(raw), Measure::own([&] {
             // .once sends the output of just the next statement to the file, so it has to stand
             // directly before the SELECT.
             sqliteShell({QStringLiteral(".headers on"), QStringLiteral(".mode csv"),
                          QStringLiteral(".once ") + byShell, allGoods});
         })});
    Measure::report("export to CSV (target: within 1.2x sqlite3)", exporting,
                    {QStringLiteral("SQL alone"), QStringLiteral("sqlite3 .mode csv")});
    // Millions of bytes here, unlike the memory figures. Sizes far apart would mean that the two
    // exports did not write the same data.
    std::printf("    file %.1f MB, sqlite3's %.1f MB\n", QFile(exported).size() / 1e6,
                QFile(byShell).size() / 1e6);

    const QString importFile = session.filePath(QStringLiteral("import.csv"));
    writeImportFile(importFile);
    Spkgl_Form window(nullptr);
    // both replace the goods with the file's rows in one transaction
    const Measure::Figures importing = Measure::compare(
        {[&] { window.importCsv(importFile); }}, {Measure::own([&] {
            // The goods table already exists, so the shell would read the header line as a row;
            // --skip 1 leaves it out.
            sqliteShell({QStringLiteral("BEGIN"), QStringLiteral("DELETE FROM goods"),
                         QStringLiteral(".import --csv --skip 1 ") + importFile +
                             QStringLiteral(" goods"),
                         QStringLiteral("COMMIT")});
        })});
    Measure::report("import from CSV (target: within 1.3x sqlite3)", importing,
                    {QStringLiteral("sqlite3 .import --csv")});
    // Each import empties the table first, so both numbers should be 100000 whatever the table
    // held before.
    std::printf("    %d lines, %d goods after\n", importLines,
                TestDatabase::scalar(QStringLiteral("SELECT count(*) FROM goods")).toInt());
}

int measureChild(const BenchSession &session, int rows)
{
    RawConnection raw;
    BareView bare(Measure::deskSize());
    measureListActions(rows, raw, bare);
    // The empty table serves as the baseline for memory, which the list actions supply; export and
    // import are left out for it.
    if (rows > 0)
        measureFiles(session, raw);
    return 0;
}

int fillChild(int rows)
{
    BenchData::fillGoods(1, rows);
    return 0;
}

// what a child reported after its Ctrl+End
struct Peak
{
    // In MB, as the child printed them. Both stay 0 if the child ended before printing its marker
    // lines.
    double memory = 0;
    double pageCache = 0;
};

// runs this program again for one step and passes its output on
Peak runChild(const QStringList &arguments)
{
    QProcess child;
    // Errors pass straight through, while normal output is held back so that the marker lines can
    // be taken out of it. The child's text therefore appears only once it has finished.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    Peak peak;
    // Splitting leaves an empty piece after the last line break, which the final test drops
    // together with blank lines. A line of peakMarker followed by 212.50 gives a memory of 212.5
    // and is not printed.
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith(peakMarker))
            peak.memory = line.mid(int(qstrlen(peakMarker))).toDouble();
        else if (line.startsWith(cacheMarker))
            peak.pageCache = line.mid(int(qstrlen(cacheMarker))).toDouble();
        else if (!line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    std::fflush(stdout);
    return peak;
}

int orchestrate(const QStringList &sizes)
{
    // Deleted with all the databases in it when the function returns.
    QTemporaryDir root;
    // Called for both the fill and the measure step of a size. The second mkdir finds the folder
    // there and fails without effect, and both children get the same path, so the second one
    // measures what the first one filled.
    const auto folderFor = [&](const QString &size) {
        QDir(root.path()).mkdir(size);
        return QDir(root.path()).filePath(size);
    };
    std::printf("== the goods list on an empty table\n");
    runChild({QStringLiteral("fill"), folderFor(QStringLiteral("0")), QStringLiteral("0")});
    // Measured before the other sizes, because their summaries divide by its figures.
    const Peak empty = runChild({QStringLiteral("measure"), folderFor(QStringLiteral("0")),
                                 QStringLiteral("0")});
    QStringList summary;
    for (const QString &size : sizes) {
        std::printf("\n== %s goods\n", qPrintable(size));
        runChild({QStringLiteral("fill"), folderFor(size), size});
        const Peak peak = runChild({QStringLiteral("measure"), folderFor(size), size});
        // With a peak of 150 MB, 50 of them page cache, against 60 and 10 for the empty table, the
        // ratios are 150 / 60 = 2.50 and 100 / 50 = 2.00. The second shows growth that the page
        // cache does not explain.
        summary << QStringLiteral("%1 goods: peak %2 MB in Ctrl+End, %3 x the empty table's %4 MB; "
                                  "%5 x without the %6 MB of SQLite's page cache")
                       .arg(size)
                       .arg(peak.memory, 0, 'f', 1)
                       .arg(peak.memory / empty.memory, 0, 'f', 2)
                       .arg(empty.memory, 0, 'f', 1)
                       .arg((peak.memory - peak.pageCache) / (empty.memory - empty.pageCache), 0, 'f', 2)
                       .arg(peak.pageCache, 0, 'f', 1);
    }
    std::printf("\n%s\n", qPrintable(summary.join(QLatin1Char('\n'))));
    return 0;
}
}

int main(int argc, char **argv)
{
    // A child writes to a pipe, where output would otherwise be held in large blocks. Ending the
    // buffer at each line keeps the child's lines in order with those the sqlite3 shell writes to
    // the same place. It has to come before anything is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // value() gives an empty string when there are no arguments, where at() would not allow the
    // access.
    const QString step = arguments.value(0);
    // A step name, a folder and a row count mark a child started by orchestrate(). Any other
    // arguments are taken as table sizes, so three plain numbers still count as sizes.
    if (arguments.size() == 3 && (step == QLatin1String("fill") || step == QLatin1String("measure"))) {
        BenchSession session(argc, argv, arguments.at(1));
        if (!session.ready())
            return 1;
        const int rows = arguments.at(2).toInt();
        return step == QLatin1String("fill") ? fillChild(rows) : measureChild(session, rows);
    }
    // The parent shows no window, but starting children and finding its own executable's path need
    // an application object.
    QCoreApplication app(argc, argv);
    return orchestrate(arguments.isEmpty() ? QStringList{"10000", "100000", "1000000"} : arguments);
}
