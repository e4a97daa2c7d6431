/*
 * Times a piece of work and prints the result. window() joins the parts: it resets the memory
 * peak, traces the statements while the clock runs, groups them by text and reads the peak at the
 * end; the report functions then print the figures. Memory comes from Linux's /proc and reads 0
 * where that is not available.
 */
#include "Measure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {
const QSize deskSize(1200, 800);
const char *const actionLine = "%-40s window %9.2f ms   SQL alone %9.2f ms   %5d statements   "
                               "peak %6.1f MB\n";
const char *const windowOnlyLine = "%-40s window %9.2f ms   %26s %5d statements   peak %6.1f MB\n";
const char *const sqlAloneLine = "%-40s %19s SQL alone %9.2f ms\n";

// a statement's head and tail, where the list statements differ
QString shortened(const QString &sql)
{
    // Line breaks and runs of spaces collapse first, so a statement prints on one line. Above 100
    // characters the result is 50 + 5 + 45 = 100 again.
    const QString flat = sql.simplified();
    if (flat.size() <= 100)
        return flat;
    return flat.left(50) + QLatin1String(" ... ") + flat.right(45);
}

// each statement with the times it ran, in the order of their first run
QList<QPair<QString, int>> runsOf(const QStringList &texts)
{
    QList<QPair<QString, int>> runs;
    for (const QString &text : texts) {
        // The texts A, B, A become (A, 2), (B, 1). The search is linear, but window() calls this
        // after its clock has stopped.
        const auto seen = std::find_if(runs.begin(), runs.end(),
                                       [&](const QPair<QString, int> &run) { return run.first == text; });
        if (seen == runs.end())
            runs.append({text, 1});
        else
            ++seen->second;
    }
    return runs;
}

double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line "VmRSS:   20480 kB" leaves "20480" after the trim and split, which is 20
        // megabytes.
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// starts a new high-water mark at the present resident size
void resetPeak()
{
    // QFile buffers the write and flushes it when clear is destroyed at the end of the function,
    // so the reset is done before window() starts the work. If the file cannot be opened, the peak
    // stays the highest of the process so far.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void printRuns(const Measure::Action &window)
{
    for (const QPair<QString, int> &run : window.runs)
        std::printf("        %4dx %s\n", run.second, qPrintable(shortened(run.first)));
    std::fflush(stdout);
}
}

namespace Measure {

Action window(const std::function<void()> &work, StatementTrace::Record record)
{
    Action action;
    resetPeak();
    {
        StatementTrace trace(record);
        action.millis = millis([&] {
            work();
            QCoreApplication::processEvents();
        });
        action.statements = trace.statements();
        action.runs = runsOf(action.statements);
    }
    action.peakMegabytes = peakMegabytes();
    return action;
}

double millis(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

double bestMillis(const std::function<void()> &work, int runs)
{
    // The first run takes place whatever the argument, so a value below 1 still gives one time.
    double best = millis(work);
    for (int run = 1; run < runs; ++run)
        best = std::min(best, millis(work));
    return best;
}

void showWindow(QWidget *window)
{
    window->resize(deskSize);
    window->show();
}

void report(const char *operation, const Action &window, double sqlAlone)
{
    std::printf(actionLine, operation, window.millis, sqlAlone, int(window.statements.size()),
                window.peakMegabytes);
    printRuns(window);
}

void reportWindowOnly(const char *operation, const Action &window)
{
    std::printf(windowOnlyLine, operation, window.millis, "", int(window.statements.size()),
                window.peakMegabytes);
    printRuns(window);
}

void reportSqlAlone(const char *operation, double sqlAlone)
{
    std::printf(sqlAloneLine, operation, "", sqlAlone);
    std::fflush(stdout);
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

}
