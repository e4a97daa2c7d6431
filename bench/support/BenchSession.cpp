/*
 * Sets up a benchmark process: an application without a display, silent answers and a database in
 * the given folder, or in a temporary one when none is given. Callers check ready() before using
 * the database.
 */
#include "BenchSession.h"

#include "db/DbHelper.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
// set before the application is built, which reads it
int &offscreen(int &argc)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Passed on by reference because Qt's application object keeps referring to argc while it
    // lives.
    return argc;
}
}

BenchSession::BenchSession(int &argc, char **argv, const QString &givenFolder)
    : app(offscreen(argc), argv)
    , folder(givenFolder)
{
    if (folder.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }
    Interaction::install(&silent);
    // The database file name is relative, so the folder has to be current before opening.
    QDir::setCurrent(folder);
    opened = DbHelper::instance()->openDatabase();
    std::printf("database in %s\n", qPrintable(folder));
}

BenchSession::~BenchSession()
{
    Interaction::install(nullptr);
    DbHelper::instance()->closeDatabase();
}

bool BenchSession::ready() const
{
    return opened;
}

SilentInteraction &BenchSession::interaction()
{
    return silent;
}

QString BenchSession::filePath(const QString &name) const
{
    return QDir(folder).filePath(name);
}

void BenchSession::printDatabaseSize() const
{
    std::printf("  database file %.0f MB\n",
                QFileInfo(DbHelper::databaseFileName()).size() / 1e6);
}
