#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

// Times a window's action beside the same SQL run alone and prints both on
// one line, with the statements the action ran and the memory it peaked at.
namespace Measure {

struct Action
{
    double millis = 0.0;
    int statements = 0;
    QList<QPair<QByteArray, int>> runs;  // statement text, times run
    long peakMegabytes = 0;              // VmHWM during the action
};

// The action with the statement trace on and the memory peak reset; pending
// paint events are processed inside the clock, so the time is the wait until
// the window shows the result.
Action window(const std::function<void()> &work);
double millis(const std::function<void()> &work);

void report(const char *operation, const Action &window, double sqlAlone);
// a window step that has no SQL of its own to compare with
void reportWindowOnly(const char *operation, const Action &window);

long residentMegabytes();
long peakMegabytes();

}
