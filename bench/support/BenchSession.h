#pragma once

#include "SilentInteraction.h"

#include <QApplication>
#include <QTemporaryDir>

// What every benchmark runs in: the application on the offscreen platform,
// the silent interaction, and a new "MyDb.db" in a temporary folder that is
// removed at the end.
class BenchSession
{
public:
    BenchSession(int &argc, char **argv);
    ~BenchSession();

    // whether the database opened; the benchmark ends at once otherwise
    bool ready() const;
    SilentInteraction &interaction();
    QString filePath(const QString &name) const;
    void printDatabaseSize() const;

private:
    QApplication app;
    SilentInteraction silent;
    QTemporaryDir folder;
    bool opened = false;
};
