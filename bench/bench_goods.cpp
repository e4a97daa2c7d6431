// The goods list on large tables: for each window action the statements it
// runs (traced on the connection), its time, the time of the same statements
// run alone, and the process's peak memory around show-all and Ctrl+End.
// Build on request: cmake --build <dir> --target bench_goods
//
// Without arguments it measures 10,000, 100,000 and 1,000,000 goods, or the
// numbers given; each table is filled by one child process and measured by
// another, so that every peak is the measured window's own.
#include "db/DbHelper.h"
#include "masterdata/Spkgl_Form.h"
#include "patterns/ListQueryModel.h"
#include "support/BenchRun.h"
#include "support/SqliteHandle.h"
#include "support/StatementTrace.h"

#include <QAction>
#include <QApplication>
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

using namespace BenchRun;

namespace {
const int importLines = 100000;
// what the list model reads of a statement at most: two blocks and one row
// that tells whether the result goes on
const int rowsModelReads = 513;
const char *const peakMarker = "#peak-after-ctrl-end ";
const char *const cacheMarker = "#page-cache-after-ctrl-end ";

// VmHWM or VmRSS of this process, in MB
double memoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly | QIODevice::Text);
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// what the connection's page cache holds now, in MB
double pageCacheMb()
{
    int used = 0;
    int highest = 0;
    sqlite3_db_status(sqliteHandle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used / 1048576.0;
}

double printMemory(const char *when)
{
    const double peak = memoryMb("VmHWM");
    std::printf("    memory %s: peak %.1f MB, now %.1f MB, of which SQLite's page cache %.1f MB\n", when,
                peak, memoryMb("VmRSS"), pageCacheMb());
    return peak;
}

// each statement as the window ran it, reading the rows the window read;
// the best of three runs
double aloneMillis(const QStringList &statements, int rowsRead)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const double time = millis([&] {
            for (const QString &sql : statements) {
                QSqlQuery q;
                q.setForwardOnly(true);
                q.exec(sql);
                const int columns = q.record().count();
                for (int row = 0; row < rowsRead && q.next(); ++row) {
                    for (int column = 0; column < columns; ++column)
                        q.value(column);
                }
            }
        });
        best = run == 0 ? time : qMin(best, time);
    }
    return best;
}

// Times a window action and the statements it ran, run alone.
class ActionReport
{
public:
    explicit ActionReport(StatementTrace &trace)
        : trace(trace)
    {
        std::printf("%-30s %10s %11s %11s %7s\n", "action", "statements", "window ms", "alone ms",
                    "ratio");
    }
    void measure(const char *action, const std::function<void()> &work, int rowsRead = rowsModelReads)
    {
        trace.take();
        const double window = millis(work);
        const QStringList statements = trace.take();
        const double alone = aloneMillis(statements, rowsRead);
        trace.take();
        std::printf("%-30s %10lld %11.2f %11.2f %7.2f\n", action, static_cast<long long>(statements.size()),
                    window, alone, alone > 0 ? window / alone : 0.0);
        for (const QString &sql : statements)
            std::printf("    %s\n", shortened(sql).toUtf8().constData());
    }

private:
    static QString shortened(const QString &sql)
    {
        const QString flat = QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return flat.size() <= 110 ? flat : flat.left(50) + QStringLiteral(" ... ") + flat.right(55);
    }
    StatementTrace &trace;
};

void fillGoods(int rows)
{
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num,min_stock,is_delete) "
        "SELECT '商品' || i, '规格', '个', i % 5, 'BC' || i, i * 0.5, i * 0.75, i % 100, 10, 0 FROM n")
             .arg(rows));
    exec(QStringLiteral("COMMIT"));
}

void trigger(QWidget &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

// A key pressed in the table, and the cells the screen then shows read as
// its painting reads them; the painting itself is timed on its own.
void pressInTable(QTableView *view, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(view, &press);
    const int top = view->rowAt(0);
    int bottom = view->rowAt(view->viewport()->height() - 1);
    if (bottom < 0)
        bottom = view->model()->rowCount() - 1;
    for (int row = qMax(top, 0); row <= bottom; ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            view->model()->index(row, column).data();
    }
}

double paintMillis(QTableView *view)
{
    return millis([&] { view->viewport()->repaint(); });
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
        out << i << ",导入商品" << i << ",规格,个,1,IM" << i << ",1.5,2.25,10,1,0,2024-01-01 00:00:00\n";
}

double importSqlAlone()
{
    return millis([] {
        exec(QStringLiteral("BEGIN TRANSACTION;"));
        exec(QStringLiteral("DELETE FROM goods"));
        QSqlQuery insert;
        insert.prepare(QStringLiteral(
            "INSERT INTO goods (id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
            "stock_num,min_stock,is_delete,create_time) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= importLines; ++i) {
            const QVariantList values{i, QStringLiteral("导入商品%1").arg(i), QStringLiteral("规格"),
                                      QStringLiteral("个"), QStringLiteral("1"),
                                      QStringLiteral("IM%1").arg(i), QStringLiteral("1.5"),
                                      QStringLiteral("2.25"), QStringLiteral("10"),
                                      QStringLiteral("1"), QStringLiteral("0"),
                                      QStringLiteral("2024-01-01 00:00:00")};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values.at(v));
            insert.exec();
        }
        exec(QStringLiteral("COMMIT;"));
    });
}

double exportSqlAlone()
{
    return millis([] {
        QSqlQuery rows;
        rows.setForwardOnly(true);
        rows.exec(QStringLiteral("SELECT *  FROM goods"));
        while (rows.next()) {
            for (int i = 0; i < 12; ++i)
                rows.value(i).toString();
        }
    });
}

void measureListActions(StatementTrace &trace, int rows)
{
    ActionReport report(trace);
    Spkgl_Form *window = nullptr;
    report.measure("open the goods list (page 1)", [&] { window = new Spkgl_Form(nullptr); });
    window->resize(1200, 800);
    window->show();
    QApplication::processEvents();
    report.measure("下一页 (page 2)", [&] { trigger(*window, "down_action"); });
    report.measure("尾页 (last page)", [&] { trigger(*window, "end_action"); });
    report.measure("上一页 (last page - 1)", [&] { trigger(*window, "up_action"); });
    report.measure("首页 (page 1)", [&] { trigger(*window, "home_action"); });
    printMemory("after paging");
    report.measure("分页/全显 (show all)", [&] { trigger(*window, "showAll_action"); });
    printMemory("after show-all");

    auto *view = window->findChild<QTableView *>(QStringLiteral("tableView"));
    // as after a click into the list: the keys move from a current cell
    view->setCurrentIndex(view->model()->index(0, 0));
    QApplication::processEvents();
    report.measure("Ctrl+End (last row)", [&] { pressInTable(view, Qt::Key_End); });
    std::printf("    painting the screen then: %.2f ms; current row %d, id %s, of %d\n",
                paintMillis(view), view->currentIndex().row() + 1,
                qPrintable(view->model()->index(view->currentIndex().row(), 0).data().toString()),
                rows);
    const double peak = printMemory("after Ctrl+End");
    std::printf("%s%.2f\n%s%.2f\n", peakMarker, peak, cacheMarker, pageCacheMb());
    report.measure("Ctrl+Home (first row)", [&] { pressInTable(view, Qt::Key_Home); });
    std::printf("    painting the screen then: %.2f ms\n", paintMillis(view));
    delete window;

    // the show-all statements on a model without a view
    ListQueryModel model(nullptr);
    report.measure("model alone: show all", [&] {
        model.setStatement(QStringLiteral(
                               "SELECT g.id,g.goods_name,IFNULL(c.category_name, '未分类'),g.sale_price "
                               "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id"),
                           {}, QStringLiteral("select count(*) from goods"));
    });
    // a query window without a cheaper range: the model cuts the statement itself
    report.measure("model alone: its last row", [&] { model.index(model.rowCount() - 1, 0).data(); });
}

void measureFiles(StatementTrace &trace, const QString &folder)
{
    DbHelper *db = DbHelper::instance();
    const QString exported = QDir(folder).filePath(QStringLiteral("goods.csv"));
    trace.take();
    const double exportTime = millis([&] { db->exportCsv(exported, QStringLiteral("SELECT *  FROM goods")); });
    const int exportStatements = trace.take().size();
    const double exportPeak = memoryMb("VmHWM");
    std::printf("%-30s %10d %11.1f %11.1f   (file %.1f MB, peak %.1f MB)\n", "export to CSV",
                exportStatements, exportTime, exportSqlAlone(), QFile(exported).size() / 1e6,
                exportPeak);

    const QString importFile = QDir(folder).filePath(QStringLiteral("import.csv"));
    writeImportFile(importFile);
    // first the table of the file's rows, so that the window and the statements
    // alone both replace the same rows
    importSqlAlone();
    Spkgl_Form window(nullptr);
    trace.take();
    const double importTime = millis([&] { window.importCsv(importFile); });
    const int importStatements = trace.take().size();
    std::printf("%-30s %10d %11.1f %11.1f   (%d lines, one transaction)\n", "import from CSV",
                importStatements, importTime, importSqlAlone(), importLines);
}

int fill(const QString &folder, int rows)
{
    QDir::setCurrent(folder);
    if (!DbHelper::instance()->openDatabase())
        return 1;
    const double took = millis([&] { fillGoods(rows); });
    std::printf("  %d goods rows built in %.0f ms\n", rows, took);
    DbHelper::instance()->closeDatabase();
    return 0;
}

int measure(const QString &folder, int rows)
{
    SilentInteraction silent;
    Interaction::install(&silent);
    QDir::setCurrent(folder);
    DbHelper *db = DbHelper::instance();
    if (!db->openDatabase())
        return 1;
    {
        StatementTrace trace;
        measureListActions(trace, rows);
        if (rows > 0)
            measureFiles(trace, folder);
    }
    Interaction::install(nullptr);
    db->closeDatabase();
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
        summary << QStringLiteral("%1 goods: peak %2 MB after Ctrl+End, %3 x the empty table's %4 MB; "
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (arguments.size() == 3 && arguments.first() == QLatin1String("fill"))
        return fill(arguments.at(1), arguments.at(2).toInt());
    if (arguments.size() == 3 && arguments.first() == QLatin1String("measure"))
        return measure(arguments.at(1), arguments.at(2).toInt());
    if (arguments.isEmpty())
        arguments = QStringList{"10000", "100000", "1000000"};
    return orchestrate(arguments);
}
