#pragma once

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
    QStringList statements;         // as they ran, their values written in
    QList<QPair<QString, int>> runs;  // each statement as written, times run
    double peakMegabytes = 0.0;     // VmHWM during the action
};

// The action with the statement trace on and the memory peak reset; pending
// paint events are processed inside the clock, so the time is the wait until
// the window shows the result.
Action window(const std::function<void()> &work);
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
