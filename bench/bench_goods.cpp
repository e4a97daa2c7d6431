// The goods list on large tables: for each window action the statements it
// runs, its time, the time of the same statements run alone and the memory
// it peaked at; then the export and import of the table.
// Build on request: cmake --build <dir> --target bench_goods
//
// Without arguments it measures 10,000, 100,000 and 1,000,000 goods, or the
// numbers given; each table is filled by one child process and measured by
// another, whose page cache starts empty as the program's does.
#include "BenchData.h"
#include "BenchSession.h"
#include "Measure.h"

#include "db/DbHelper.h"
#include "masterdata/Spkgl_Form.h"
#include "patterns/ListQueryModel.h"
#include "support/SqliteHandle.h"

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

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
const int importLines = 100000;
const char *const peakMarker = "#peak-in-ctrl-end ";
const char *const cacheMarker = "#page-cache-after-ctrl-end ";

// what the connection's page cache holds now, in MB
double pageCacheMb()
{
    int used = 0;
    int highest = 0;
    sqlite3_db_status(sqliteHandle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used / 1048576.0;
}

void printMemory(const char *when)
{
    std::printf("    memory %s: %.1f MB, of which SQLite's page cache %.1f MB\n", when,
                Measure::residentMegabytes(), pageCacheMb());
}

// each statement as the window ran it, reading the rows the window read;
// the best of three runs
double aloneMillis(const QStringList &statements, int rowsRead)
{
    return Measure::bestMillis([&] {
        for (const QString &sql : statements)
            BenchData::read(sql, {}, rowsRead);
    });
}

// a window action beside the statements it ran, run alone with their values
Measure::Action measure(const char *operation, const std::function<void()> &work,
                        int rowsRead = BenchData::countedListRows)
{
    const Measure::Action action = Measure::window(work, StatementTrace::Record::WithValues);
    Measure::report(operation, action, aloneMillis(action.statements, rowsRead));
    return action;
}

void trigger(QWidget &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

void pressInTable(QTableView *view, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &press);
}

void writeImportFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,stock_num,"
           "min_stock,is_delete,create_time\n";
    for (int i = 1; i <= importLines; ++i)
        out << i << QStringLiteral(",导入商品") << i << QStringLiteral(",规格,个,1,IM") << i
            << ",1.5,2.25,10,1,0,2024-01-01 00:00:00\n";
}

// The sqlite3 shell on the same file, the yardstick a user would reach for:
// one run, output to the given file if any; false when it failed.
bool runShell(const QStringList &arguments, const QString &output = QString())
{
    QProcess shell;
    if (!output.isEmpty())
        shell.setStandardOutputFile(output);
    shell.start(QStringLiteral("sqlite3"), QStringList{DbHelper::databaseFileName()} + arguments);
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit
           && shell.exitCode() == 0 && shell.readAllStandardError().isEmpty();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// The window's action and the shell's alternate (W R R W, pairs times), so
// that both see the machine alike; medians with the range of each.
void reportAgainstShell(const char *operation, const std::function<void()> &window,
                        const QStringList &shellArguments, const QString &shellOutput = QString(),
                        int pairs = 4)
{
    QList<double> windowRuns;
    QList<double> shellRuns;
    bool shellFailed = false;
    const auto shell = [&] {
        shellRuns << Measure::millis([&] { shellFailed |= !runShell(shellArguments, shellOutput); });
    };
    for (int pair = 0; pair < pairs; ++pair) {
        windowRuns << Measure::millis(window);
        shell();
        shell();
        windowRuns << Measure::millis(window);
    }
    const auto range = [](const QList<double> &runs) {
        return QStringLiteral("%1-%2").arg(*std::min_element(runs.begin(), runs.end()), 0, 'f', 0)
            .arg(*std::max_element(runs.begin(), runs.end()), 0, 'f', 0);
    };
    std::printf("  %-40s window %.0f ms (%s), sqlite3 shell %.0f ms (%s): %.2f x, %d runs each%s\n",
                operation, median(windowRuns), qPrintable(range(windowRuns)), median(shellRuns),
                qPrintable(range(shellRuns)), median(windowRuns) / median(shellRuns),
                int(windowRuns.size()), shellFailed ? " (THE SHELL FAILED)" : "");
}

// the statements of the list the way the window pages them; the last row
// of a query window without a cheaper range is cut by the model
void measureModelAlone()
{
    ListQueryModel model(nullptr);
    measure("model alone: show all", [&] {
        model.setStatement(QStringLiteral(
                               "SELECT g.id,g.goods_name,IFNULL(c.category_name, '未分类'),g.sale_price "
                               "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id"),
                           {}, QStringLiteral("select count(*) from goods"));
    });
    measure("model alone: its last row", [&] { model.index(model.rowCount() - 1, 0).data(); });
}

void measureListActions(int rows)
{
    Spkgl_Form *window = nullptr;
    measure("open the goods list (page 1)", [&] {
        window = new Spkgl_Form(nullptr);
        Measure::showWindow(window);
    });
    measure("下一页 (page 2)", [&] { trigger(*window, "down_action"); });
    measure("尾页 (last page)", [&] { trigger(*window, "end_action"); });
    measure("上一页 (last page - 1)", [&] { trigger(*window, "up_action"); });
    measure("首页 (page 1)", [&] { trigger(*window, "home_action"); });
    printMemory("after paging");
    measure("分页/全显 (show all)", [&] { trigger(*window, "showAll_action"); });
    printMemory("after show-all");

    auto *view = window->findChild<QTableView *>(QStringLiteral("tableView"));
    // as after a click into the list: the keys move from a current cell
    view->setCurrentIndex(view->model()->index(0, 0));
    QCoreApplication::processEvents();
    const Measure::Action end = measure("Ctrl+End (last row)", [&] { pressInTable(view, Qt::Key_End); });
    std::printf("    current row %d, id %s, of %d\n", view->currentIndex().row() + 1,
                qPrintable(view->model()->index(view->currentIndex().row(), 0).data().toString()),
                rows);
    printMemory("after Ctrl+End");
    std::printf("%s%.2f\n%s%.2f\n", peakMarker, end.peakMegabytes, cacheMarker, pageCacheMb());
    measure("Ctrl+Home (first row)", [&] { pressInTable(view, Qt::Key_Home); });
    delete window;
    measureModelAlone();
}

void measureFiles(const BenchSession &session)
{
    const QString exported = session.filePath(QStringLiteral("goods.csv"));
    const QString allGoods = QStringLiteral("SELECT *  FROM goods");
    const Measure::Action exporting =
        Measure::window([&] { DbHelper::instance()->exportCsv(exported, allGoods); });
    Measure::reportWindowOnly("export to CSV", exporting);
    std::printf("    file %.1f MB\n", QFile(exported).size() / 1e6);
    reportAgainstShell("export to CSV, against .mode csv",
                       [&] { DbHelper::instance()->exportCsv(exported, allGoods); },
                       {QStringLiteral("-cmd"), QStringLiteral(".mode csv"), allGoods}, exported);

    const QString importFile = session.filePath(QStringLiteral("import.csv"));
    writeImportFile(importFile);
    // the same transaction in the shell
    const QStringList shellImport{QStringLiteral("BEGIN TRANSACTION;"),
                                  QStringLiteral("DELETE FROM goods"),
                                  QStringLiteral(".import --csv --skip 1 %1 goods").arg(importFile),
                                  QStringLiteral("COMMIT;")};
    // first the table of the file's rows, so that every run replaces the same rows
    runShell(shellImport);
    Spkgl_Form window(nullptr);
    const Measure::Action importing = Measure::window([&] { window.importCsv(importFile); });
    Measure::reportWindowOnly("import from CSV (one transaction)", importing);
    std::printf("    %d lines\n", importLines);
    // an import is short, and the disk's syncs at its end vary: more pairs
    reportAgainstShell("import from CSV, against .import --csv", [&] { window.importCsv(importFile); },
                       shellImport, QString(), 8);
}

int measureChild(const BenchSession &session, int rows)
{
    measureListActions(rows);
    if (rows > 0)
        measureFiles(session);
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
    double memory = 0;
    double pageCache = 0;
};

// runs this program again for one step and passes its output on
Peak runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    Peak peak;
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
    QTemporaryDir root;
    const auto folderFor = [&](const QString &size) {
        QDir(root.path()).mkdir(size);
        return QDir(root.path()).filePath(size);
    };
    std::printf("== the goods list on an empty table\n");
    runChild({QStringLiteral("fill"), folderFor(QStringLiteral("0")), QStringLiteral("0")});
    const Peak empty = runChild({QStringLiteral("measure"), folderFor(QStringLiteral("0")),
                                 QStringLiteral("0")});
    QStringList summary;
    for (const QString &size : sizes) {
        std::printf("\n== %s goods\n", qPrintable(size));
        runChild({QStringLiteral("fill"), folderFor(size), size});
        const Peak peak = runChild({QStringLiteral("measure"), folderFor(size), size});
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
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString step = arguments.value(0);
    if (arguments.size() == 3 && (step == QLatin1String("fill") || step == QLatin1String("measure"))) {
        BenchSession session(argc, argv, arguments.at(1));
        if (!session.ready())
            return 1;
        const int rows = arguments.at(2).toInt();
        return step == QLatin1String("fill") ? fillChild(rows) : measureChild(session, rows);
    }
    QCoreApplication app(argc, argv);
    return orchestrate(arguments.isEmpty() ? QStringList{"10000", "100000", "1000000"} : arguments);
}
