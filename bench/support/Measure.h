#pragma once

#include "support/StatementTrace.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Times a window's action beside the same SQL run alone and prints both on
// one line, with the statements the action ran and the memory it peaked at.
namespace Measure {

struct Action
{
    double millis = 0.0;
    QStringList statements;           // as the trace recorded them
    QList<QPair<QString, int>> runs;  // each of them with its runs
    double peakMegabytes = 0.0;       // VmHWM during the action
};

// The action with the statement trace on and the memory peak reset; pending
// paint events are processed inside the clock, so the time is the wait until
// the window shows the result. The statements are recorded as written unless
// asked for with their values, which costs a little time each.
Action window(const std::function<void()> &work,
              StatementTrace::Record record = StatementTrace::Record::AsWritten);
double millis(const std::function<void()> &work);
// the least of a few runs: a moment ago the machine may have been busy elsewhere
double bestMillis(const std::function<void()> &work, int runs = 3);

// shows a window at the size it has on the desk's screen
void showWindow(QWidget *window);

void report(const char *operation, const Action &window, double sqlAlone);
// a window step that has no SQL of its own to compare with
void reportWindowOnly(const char *operation, const Action &window);
// a statement the windows do not run as such, for comparison
void reportSqlAlone(const char *operation, double sqlAlone);

double residentMegabytes();
double peakMegabytes();

}
