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
    return argc;
}
}

BenchSession::BenchSession(int &argc, char **argv)
    : app(offscreen(argc), argv)
{
    Interaction::install(&silent);
    QDir::setCurrent(folder.path());
    opened = DbHelper::instance()->openDatabase();
    std::printf("database in %s\n", qPrintable(folder.path()));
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
    return folder.filePath(name);
}

void BenchSession::printDatabaseSize() const
{
    std::printf("  database file %.0f MB\n",
                QFileInfo(DbHelper::databaseFileName()).size() / 1e6);
}
