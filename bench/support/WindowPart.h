#pragma once

#include <QObject>
#include <QString>

#include <cstdio>

// A widget of the window by its object name; a name the window lacks is
// printed, so a renamed widget shows in the benchmark's output.
template <typename T>
T *part(QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        std::printf("no %s in the window\n", qPrintable(name));
    return found;
}
