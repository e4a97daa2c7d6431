#include "Measure.h"

#include "StatementTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {
// a statement's head and tail, where the list statements differ
QByteArray shortened(const QByteArray &sql)
{
    const QString flat = QString::fromUtf8(sql).simplified();
    if (flat.size() <= 100)
        return flat.toUtf8();
    return (flat.left(50) + QLatin1String(" ... ") + flat.right(45)).toUtf8();
}

long statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong() / 1024;
    }
    return 0;
}

// starts a new high-water mark at the present resident size
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void printRuns(const Measure::Action &window)
{
    for (const QPair<QByteArray, int> &run : window.runs)
        std::printf("        %4dx %s\n", run.second, shortened(run.first).constData());
}
}

namespace Measure {

Action window(const std::function<void()> &work)
{
    Action action;
    StatementTrace trace;
    resetPeak();
    trace.start();
    action.millis = millis([&] {
        work();
        QCoreApplication::processEvents();
    });
    trace.stop();
    action.statements = trace.count();
    action.runs = trace.runs();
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

void report(const char *operation, const Action &window, double sqlAlone)
{
    std::printf("%-40s window %8.1f ms   SQL alone %8.1f ms   %4d statements   peak %5ld MB\n",
                operation, window.millis, sqlAlone, window.statements, window.peakMegabytes);
    printRuns(window);
    std::fflush(stdout);
}

void reportWindowOnly(const char *operation, const Action &window)
{
    std::printf("%-40s window %8.1f ms   %25s %4d statements   peak %5ld MB\n", operation,
                window.millis, "", window.statements, window.peakMegabytes);
    printRuns(window);
    std::fflush(stdout);
}

long residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

long peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

}
