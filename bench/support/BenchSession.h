#pragma once

#include "SilentInteraction.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What every benchmark runs in: the application on the offscreen platform,
// the silent interaction, and the program's "MyDb.db" opened in the given
// folder, or in a new temporary one that is removed at the end.
class BenchSession
{
public:
    BenchSession(int &argc, char **argv, const QString &folder = QString());
    ~BenchSession();

    // whether the database opened; the benchmark ends at once otherwise
    bool ready() const;
    // Puts a copy of the shop (BenchData::fillShop) in place of the empty
    // database and opens it. The shop is built once into a folder in /tmp
    // named after the program's schema and the shop's fills, and built again
    // when either changes; each run works on its own copy, as it writes.
    bool openShop();
    SilentInteraction &interaction();
    QString filePath(const QString &name) const;
    void printDatabaseSize() const;

private:
    QString shopFolder() const;
    bool buildShop(const QString &cache);
    bool reopen();

    QApplication app;
    SilentInteraction silent;
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    bool opened = false;
};
