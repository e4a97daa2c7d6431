#pragma once

#include "ActionTrace.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QString>

#include <functional>

class BareView;
class QWidget;
class RawConnection;

// Times a window's action against its yardsticks: the same statements run
// raw (RawConnection), and for quick actions the same page painted in a bare
// view. The action runs once with the statement trace on, to learn its
// statements and the memory it peaks at (each yardstick runs once untimed
// after it, for a warm page cache on both sides), then in pairs with the
// yardsticks,
// window and yardsticks taking turns to go first (W R R W ...), so that a
// moment of load elsewhere on the machine falls on both. The figures are
// medians with their least and greatest runs.
namespace Measure {

// what a window action is: the timed part, and what sets it up and clears it
// away around each run, untimed
struct Step
{
    std::function<void()> act;
    std::function<void()> before = [] {};
    std::function<void()> after = [] {};
};

// a yardstick does the action's work again from what the trace recorded
using Yardstick = std::function<void(const QList<ActionTrace::Run> &)>;

struct Figures
{
    QList<ActionTrace::Run> runs;  // as the traced run recorded them
    double peakMegabytes = 0.0;    // VmHWM during the traced run
    QList<double> window;
    QList<QList<double>> yardsticks;  // one list of runs per yardstick
};

// the number of pairs: BENCH_PAIRS, 5 where it is not set
int pairs();

Figures compare(const Step &step, const QList<Yardstick> &yardsticks);
// an action with nothing to compare it with, timed as often
Figures windowOnly(const Step &step);

// the traced statements again on the raw connection
Yardstick replay(RawConnection &raw);
// the same, and the widest result painted in the bare view
Yardstick bareViewFloor(RawConnection &raw, BareView &view);
// a yardstick that does its own work, not the traced statements
Yardstick own(const std::function<void()> &work);

double millis(const std::function<void()> &work);
double median(QList<double> runs);

// shows a window at the size it has on the desk's screen
void showWindow(QWidget *window);
QSize deskSize();

// one line: the window, then each yardstick named, with the window's ratio
// to it; the statements with how often each ran below
void report(const char *operation, const Figures &figures, const QStringList &yardstickNames);
// the quick actions: the raw statements and the bare view
void reportWithFloor(const char *operation, const Figures &figures);
void reportRaw(const char *operation, const Figures &figures);
// one window action set against another
void reportRatio(const char *what, const Figures &figures, const Figures &against);

double residentMegabytes();
double peakMegabytes();

}
