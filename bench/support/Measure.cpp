#include "Measure.h"

#include "BareView.h"
#include "RawConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPair>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {
const int defaultPairs = 5;
const double minimumYardstick = 0.01;  // ms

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

// A statement as written, its values left out, so that the runs of one
// statement count together.
QString withoutValues(const QString &sql)
{
    static const QRegularExpression values(
        QStringLiteral("'(?:[^']|'')*'|\\b\\d+(?:\\.\\d+)?\\b"));
    return QString(sql).replace(values, QStringLiteral("?"));
}

void printRuns(const Measure::Figures &figures)
{
    QList<QPair<QString, int>> counted;
    for (const ActionTrace::Run &run : figures.runs) {
        const QString text = withoutValues(run.sql);
        const auto seen = std::find_if(counted.begin(), counted.end(),
                                       [&](const QPair<QString, int> &c) { return c.first == text; });
        if (seen == counted.end())
            counted.append({text, 1});
        else
            ++seen->second;
    }
    for (const QPair<QString, int> &run : counted)
        std::printf("        %4dx %s\n", run.second, qPrintable(shortened(run.first)));
    std::fflush(stdout);
}

// median (least-greatest), in ms or s as the size asks
QString spread(const QList<double> &runs)
{
    if (runs.isEmpty())
        return QString();
    const double middle = Measure::median(runs);
    const double low = *std::min_element(runs.begin(), runs.end());
    const double high = *std::max_element(runs.begin(), runs.end());
    const bool seconds = middle >= 1000;
    const double unit = seconds ? 1000 : 1;
    const int digits = seconds ? 2 : (middle < 10 ? 2 : 1);
    return QStringLiteral("%1 %2 (%3-%4)")
        .arg(middle / unit, 0, 'f', digits)
        .arg(seconds ? QStringLiteral("s") : QStringLiteral("ms"))
        .arg(low / unit, 0, 'f', digits)
        .arg(high / unit, 0, 'f', digits);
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

// the timed part of a window's run: the pending paint events are processed
// inside the clock, so the time is the wait until the window shows the result
double act(const Measure::Step &step)
{
    return Measure::millis([&] {
        step.act();
        QCoreApplication::processEvents();
    });
}

// what setting up or clearing away left to paint is painted off the clock,
// so that neither the window's run nor a yardstick's pays for it
void setUp(const Measure::Step &step)
{
    step.before();
    QCoreApplication::processEvents();
}

void clearAway(const Measure::Step &step)
{
    step.after();
    QCoreApplication::processEvents();
}

double windowRun(const Measure::Step &step)
{
    setUp(step);
    const double taken = act(step);
    clearAway(step);
    return taken;
}

// the first run, with the trace on around the timed part only; it also
// brings the page cache in, as each yardstick's own untimed first run does
Measure::Figures traced(const Measure::Step &step, const QList<Measure::Yardstick> &yardsticks)
{
    Measure::Figures figures;
    setUp(step);
    resetPeak();
    {
        ActionTrace trace;
        act(step);
        figures.runs = trace.runs();
    }
    figures.peakMegabytes = Measure::peakMegabytes();
    clearAway(step);
    for (const Measure::Yardstick &yardstick : yardsticks) {
        yardstick(figures.runs);
        figures.yardsticks.append(QList<double>());
    }
    return figures;
}
}

namespace Measure {

int pairs()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("BENCH_PAIRS", &given);
    return given && count > 0 ? count : defaultPairs;
}

Figures compare(const Step &step, const QList<Yardstick> &yardsticks)
{
    Figures figures = traced(step, yardsticks);
    const auto measureYardsticks = [&] {
        for (int i = 0; i < yardsticks.size(); ++i)
            figures.yardsticks[i].append(millis([&] { yardsticks.at(i)(figures.runs); }));
    };
    for (int pair = 0; pair < pairs(); ++pair) {
        if (pair % 2 == 0) {
            figures.window.append(windowRun(step));
            measureYardsticks();
        } else {
            measureYardsticks();
            figures.window.append(windowRun(step));
        }
    }
    return figures;
}

Figures windowOnly(const Step &step)
{
    return compare(step, {});
}

Yardstick replay(RawConnection &raw)
{
    return [&raw](const QList<ActionTrace::Run> &runs) { raw.replay(runs); };
}

Yardstick bareViewFloor(RawConnection &raw, BareView &view)
{
    return [&raw, &view](const QList<ActionTrace::Run> &runs) {
        RawConnection::Table page;
        raw.replay(runs, &page);
        view.show(page);
    };
}

Yardstick own(const std::function<void()> &work)
{
    return [work](const QList<ActionTrace::Run> &) { work(); };
}

double millis(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

double median(QList<double> runs)
{
    if (runs.isEmpty())
        return 0;
    std::sort(runs.begin(), runs.end());
    const int middle = runs.size() / 2;
    return runs.size() % 2 ? runs.at(middle) : (runs.at(middle - 1) + runs.at(middle)) / 2;
}

QSize deskSize()
{
    return QSize(1200, 800);
}

void showWindow(QWidget *window)
{
    window->resize(deskSize());
    window->show();
}

void report(const char *operation, const Figures &figures, const QStringList &yardstickNames)
{
    // in one pass: an operation may name a search text that holds "%1"
    QString line = QStringLiteral("%1 window %2")
                       .arg(QString::fromUtf8(operation).leftJustified(44),
                            spread(figures.window).leftJustified(24));
    const double window = median(figures.window);
    for (int i = 0; i < figures.yardsticks.size(); ++i) {
        const double yardstick = median(figures.yardsticks.at(i));
        // no ratio to a yardstick that had next to nothing to do
        const QString ratio = yardstick >= minimumYardstick
                                  ? QStringLiteral("x%1").arg(window / yardstick, 0, 'f', 2)
                                  : QStringLiteral("x-");
        line += QStringLiteral("  %1 %2 %3").arg(yardstickNames.value(i))
                    .arg(spread(figures.yardsticks.at(i)), -24)
                    .arg(ratio);
    }
    line += QStringLiteral("  %1 statements  peak %2 MB")
                .arg(figures.runs.size())
                .arg(figures.peakMegabytes, 0, 'f', 1);
    std::printf("%s\n", qPrintable(line));
    printRuns(figures);
}

void reportWithFloor(const char *operation, const Figures &figures)
{
    report(operation, figures, {QStringLiteral("SQL alone"), QStringLiteral("bare view")});
}

void reportRaw(const char *operation, const Figures &figures)
{
    report(operation, figures, {QStringLiteral("SQL alone")});
}

void reportRatio(const char *what, const Figures &figures, const Figures &against)
{
    std::printf("    %s: %s against %s, x%.2f\n", what, qPrintable(spread(figures.window)),
                qPrintable(spread(against.window)),
                median(figures.window) / qMax(1e-9, median(against.window)));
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
