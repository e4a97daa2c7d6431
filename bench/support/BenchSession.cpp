#include "BenchSession.h"

#include "BenchData.h"
#include "db/DbHelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QFileInfo>

#include <cstdio>

namespace {
const char *const cachePrefix = "velmora-bench-shop-";
// written last, so that a build cut short is not taken for a shop
const char *const builtMarker = "built";
const char *const schemaSql = "SELECT type, name, IFNULL(sql, '') FROM sqlite_master ORDER BY name";

QtMessageHandler standardHandler = nullptr;

// the offscreen platform says so at every window shown
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// set before the application is built, which reads it
int &offscreen(int &argc)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreen);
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

bool BenchSession::openShop()
{
    const QString cache = shopFolder();
    if (!QFile::exists(QDir(cache).filePath(QLatin1String(builtMarker))) && !buildShop(cache))
        return false;
    QElapsedTimer clock;
    clock.start();
    DbHelper::instance()->closeDatabase();
    const QString file = DbHelper::databaseFileName();
    QFile::remove(filePath(file));
    if (!QFile::copy(QDir(cache).filePath(file), filePath(file))) {
        std::printf("could not copy the shop from %s\n", qPrintable(cache));
        return false;
    }
    std::printf("shop copied from %s in %lld ms\n", qPrintable(cache), clock.elapsed());
    return reopen();
}

// named after the empty database's schema, as the program makes it at open
QString BenchSession::shopFolder() const
{
    QCryptographicHash key(QCryptographicHash::Sha1);
    QSqlQuery schema(QString::fromLatin1(schemaSql));
    while (schema.next())
        key.addData((schema.value(0).toString() + schema.value(1).toString() +
                     schema.value(2).toString()).toUtf8());
    key.addData(BenchData::shopRecipe());
    return QDir::temp().filePath(QLatin1String(cachePrefix) + key.result().toHex().left(16));
}

bool BenchSession::buildShop(const QString &cache)
{
    // an older shop is of no more use, and large
    QDir temp = QDir::temp();
    for (const QString &old :
         temp.entryList({QLatin1String(cachePrefix) + QLatin1Char('*')}, QDir::Dirs))
        QDir(temp.filePath(old)).removeRecursively();
    std::printf("building the shop in %s\n", qPrintable(cache));
    QElapsedTimer clock;
    clock.start();
    DbHelper::instance()->closeDatabase();
    QDir().mkpath(cache);
    QDir::setCurrent(cache);
    if (!DbHelper::instance()->openDatabase())
        return false;
    BenchData::fillShop();
    DbHelper::instance()->closeDatabase();
    QFile built(QDir(cache).filePath(QLatin1String(builtMarker)));
    built.open(QIODevice::WriteOnly);
    std::printf("  shop built in %.1f s, %.0f MB\n", clock.elapsed() / 1000.0,
                QFileInfo(QDir(cache).filePath(DbHelper::databaseFileName())).size() / 1e6);
    QDir::setCurrent(folder);
    return reopen();
}

bool BenchSession::reopen()
{
    QDir::setCurrent(folder);
    opened = DbHelper::instance()->openDatabase();
    return opened;
}
