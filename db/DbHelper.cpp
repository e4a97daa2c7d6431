#include "db/DbHelper.h"

#include "AdminSeed.h"
#include "interaction/Interaction.h"
#include "db/Schema.h"
#include "csv/CsvWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace {
// in KiB: the indexes of a table of a million rows (some 14 MB for the goods
// ids) stay in memory, where SQLite's default of 2 MB would read them from the
// file again on every count. The journal mode stays as it is: the one file
// holds every committed change, which backup and restore rely on.
const char *const cacheSizeSql = "PRAGMA cache_size = -32768";

// the connection forgets its settings when it closes
void configure(QSqlDatabase &db)
{
    QSqlQuery settings(db);
    settings.exec(QString::fromLatin1(cacheSizeSql));
}

// the last connection that the program's own SQLite library opened while watched
sqlite3 *openedByOwnSqlite = nullptr;

int noteOwnOpening(sqlite3 *connection, char **, const sqlite3_api_routines *)
{
    openedByOwnSqlite = connection;
    return SQLITE_OK;
}

// the form in which SQLite takes a function to call for every connection it opens
void (*const ownOpeningWatch)() = reinterpret_cast<void (*)()>(&noteOwnOpening);
}

// A library calls the functions registered with it for each connection it
// opens, from a list of its own: a connection that another copy opens never
// reaches this one's list, whatever its version.
bool DbHelper::madeByOwnSqlite(const std::function<sqlite3 *()> &open)
{
    openedByOwnSqlite = nullptr;
    const bool watching = sqlite3_auto_extension(ownOpeningWatch) == SQLITE_OK;
    sqlite3 *const made = open();
    if (watching)
        sqlite3_cancel_auto_extension(ownOpeningWatch);
    const bool own = watching && made && made == openedByOwnSqlite;
    openedByOwnSqlite = nullptr;
    return own;
}

DbHelper *DbHelper::instance()
{
    static DbHelper helper;
    return &helper;
}

QString DbHelper::databaseFileName()
{
    return QStringLiteral("MyDb.db");
}

bool DbHelper::openDatabase()
{
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    else
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(databaseFileName());
    // a new connection has no failed statement of its own yet
    failedStatementText.clear();
    bool opened = false;
    const bool ownSqlite = madeByOwnSqlite([&]() -> sqlite3 * {
        opened = db.open();
        return opened ? sqliteHandle() : nullptr;
    });
    // Qt may load another driver than the one the build looked at; the driver
    // keeps its library when a backup or restore opens the connection again
    directSqlite = DRIVER_SHARES_SQLITE && ownSqlite;
    if (!opened) {
        Interaction::critical(nullptr, QStringLiteral("错误"), QStringLiteral("无法打开数据库！"));
        return false;
    }
    configure(db);
    runSchema();
    return true;
}

namespace {
const char *const buildingIndexesText = "正在更新数据库，请稍候……";

// a file from an earlier start holds its tables already
bool holdsTables()
{
    QSqlQuery tables;
    return tables.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' LIMIT 1"))
           && tables.next();
}

QStringList missingIndexStatements()
{
    QStringList present;
    QSqlQuery indexes;
    indexes.setForwardOnly(true);
    if (indexes.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'"))) {
        while (indexes.next())
            present << indexes.value(0).toString();
    }
    QStringList missing;
    for (const auto &index : Schema::indexStatements()) {
        if (!present.contains(index.first))
            missing << index.second;
    }
    return missing;
}
}

void DbHelper::runSchema()
{
    const bool earlierFile = holdsTables();
    // every statement stands alone: a seed whose key is taken fails quietly
    QSqlQuery schema;
    for (const QString &statement : Schema::tableStatements())
        schema.exec(statement);
    buildMissingIndexes(earlierFile);

    QSqlQuery seed;
    seed.prepare(Schema::adminSeed());
    seed.addBindValue(QStringLiteral(INITIAL_ADMIN_DIGEST));
    seed.exec();
    seed.exec(Schema::categorySeed());
}

// A file made before some of the indexes gets them at its first start, which
// takes seconds on a large one: the user is told, and they are built in one
// transaction. Where they cannot be (a full disk, a read-only file) none is
// left half-built; the program goes on without them and tries at the next start.
void DbHelper::buildMissingIndexes(bool onEarlierFile)
{
    const QStringList missing = missingIndexStatements();
    if (missing.isEmpty())
        return;
    if (onEarlierFile)
        Interaction::instance()->beginBusy(QString::fromUtf8(buildingIndexesText));
    QSqlQuery build;
    bool built = build.exec(QStringLiteral("BEGIN"));
    for (const QString &statement : missing)
        built = built && build.exec(statement);
    if (!built || !build.exec(QStringLiteral("COMMIT")))
        build.exec(QStringLiteral("ROLLBACK"));
    if (onEarlierFile)
        Interaction::instance()->endBusy();
}

void DbHelper::closeDatabase()
{
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    db.close();
    db = QSqlDatabase();
    directSqlite = false;
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

// A statement that does not prepare keeps its own error (a missing table,
// say), not the parameter count its execution would find. A failure is kept
// for lastErrorText.
// A query that holds this statement prepared already is only bound afresh.
bool DbHelper::run(QSqlQuery &q, const QString &sql, const QList<QVariant> &values)
{
    bool ok = (!sql.isEmpty() && q.lastQuery() == sql) || q.prepare(sql);
    if (ok) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    if (!ok)
        failedStatementText = q.lastError().text();
    return ok;
}

QSqlQuery DbHelper::query(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    run(q, sql, values);
    return q;
}

QSqlQuery DbHelper::forwardQuery(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    run(q, sql, values);
    return q;
}

// the default connection's, on which every QSqlQuery of the program runs
sqlite3 *DbHelper::sqliteHandle() const
{
    const QSqlDatabase connection = QSqlDatabase::database();
    if (!connection.driver())
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

sqlite3 *DbHelper::directSqliteHandle() const
{
    return directSqlite ? sqliteHandle() : nullptr;
}

void DbHelper::readThroughDriver()
{
    directSqlite = false;
}

namespace {
// every row of a statement on the driver's own connection, handed to takeRow
bool stepRows(sqlite3 *connection, const QString &sql,
              const std::function<void(sqlite3_stmt *)> &takeRow)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (!connection
        || sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement, nullptr)
            != SQLITE_OK)
        return false;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        takeRow(statement);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}
}

bool DbHelper::readIdNames(const QString &sql, QVector<qint64> &ids, QStringList &names)
{
    if (sqlite3 *direct = directSqliteHandle()) {
        return stepRows(direct, sql, [&](sqlite3_stmt *row) {
            ids.append(sqlite3_column_int64(row, 0));
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(row, 1));
            names.append(QString::fromUtf8(name, sqlite3_column_bytes(row, 1)));
        });
    }
    QSqlQuery rows = forwardQuery(sql);
    while (rows.next()) {
        ids.append(rows.value(0).toLongLong());
        names.append(rows.value(1).toString());
    }
    return rows.isActive();
}

bool DbHelper::readRealsWithIds(const QString &sql, std::vector<std::pair<qint64, double>> &rows)
{
    if (sqlite3 *direct = directSqliteHandle()) {
        return stepRows(direct, sql, [&](sqlite3_stmt *row) {
            if (sqlite3_column_type(row, 0) != SQLITE_NULL)
                rows.emplace_back(sqlite3_column_int64(row, 1), sqlite3_column_double(row, 0));
        });
    }
    QSqlQuery walk = forwardQuery(sql);
    while (walk.next()) {
        const QVariant real = walk.value(0);
        if (!real.isNull())
            rows.emplace_back(walk.value(1).toLongLong(), real.toDouble());
    }
    return walk.isActive();
}

bool DbHelper::execute(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    return execute(q, sql, values);
}

// A statement that failed is prepared anew on its next run.
bool DbHelper::execute(QSqlQuery &statement, const QString &sql, const QList<QVariant> &values)
{
    const bool ok = run(statement, sql, values);
    changedRows = ok ? statement.numRowsAffected() : 0;
    if (!ok) {
        Interaction::warning(nullptr, QStringLiteral("警告！"),
                             QStringLiteral("执行失败：：") + statement.lastError().text());
        statement.clear();
    }
    return ok;
}

bool DbHelper::beginTransaction()
{
    return execute(QStringLiteral("BEGIN TRANSACTION;"));
}

bool DbHelper::commitTransaction()
{
    return execute(QStringLiteral("COMMIT;"));
}

bool DbHelper::rollbackTransaction()
{
    return execute(QStringLiteral("ROLLBACK;"));
}

int DbHelper::lastChangedRows() const
{
    return changedRows;
}

qint64 DbHelper::lastInsertId()
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT last_insert_rowid();")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

QString DbHelper::lastErrorText() const
{
    return failedStatementText.isEmpty() ? db.lastError().text() : failedStatementText;
}

QString DbHelper::makeBillNo(const QString &prefix)
{
    return makeBillNo(prefix, QDateTime::currentDateTime(),
                      static_cast<int>(QRandomGenerator::global()->bounded(100)));
}

QString DbHelper::makeBillNo(const QString &prefix, const QDateTime &at, int draw)
{
    return prefix + at.toString(QStringLiteral("yyyyMMddHHmmsszzz"))
           + QStringLiteral("%1").arg(draw, 2, 10, QLatin1Char('0'));
}

bool DbHelper::batchDelete(const QString &table, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return false;
    QStringList idTexts;
    idTexts.reserve(ids.size());
    for (qint64 id : ids)
        idTexts << QString::number(id);
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(table, idTexts.join(QLatin1Char(',')));

    QSqlQuery q;
    const bool ok = q.exec(sql);
    if (!ok) {
        const QString error = q.lastError().text();
        Interaction::warning(nullptr, QStringLiteral("批量删除失败"), error);
        Interaction::warning(nullptr, QStringLiteral("命令错误"), sql);
        Interaction::warning(nullptr, QStringLiteral("命令错误"), error);
    }
    return ok;
}

namespace {
std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The same file however it is named: another spelling, a link, a hard link.
bool isSameFile(const QString &a, const QString &b)
{
    std::error_code error;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), error) && !error;
}
}

bool DbHelper::exportCsv(const QString &fileName, const QString &sql)
{
    // opening the file for writing would empty the database under the connection
    if (isSameFile(fileName, databaseFileName())) {
        Interaction::warning(nullptr, QStringLiteral("错误"),
                             QStringLiteral("所选文件是正在使用的数据库文件，不能导出到这里。\n"
                                            "请另选一个文件名。"));
        return false;
    }
    // the statement runs first, so a failing one leaves an existing file alone;
    // forward only, so that a large table streams instead of being cached
    QSqlQuery rows = forwardQuery(sql);
    if (!rows.isActive())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    CsvWriter writer(file);

    const int columns = rows.record().count();
    writer.writeRecord(CsvWriter::columnNames(rows.record()));
    while (rows.next()) {
        for (int i = 0; i < columns; ++i)
            writer.writeField(rows.value(i));
        writer.endRecord();
    }
    // a full disk shows only here: a file cut short is no export
    const bool written = writer.finish() && file.flush();
    file.close();
    return written;
}

namespace {
const QString backupFailedText = QStringLiteral("备份失败！\n原因：文件被占用/路径错误/权限不足");
const QString restoreFailedText = QStringLiteral("还原失败！");

bool copyBytes(QIODevice &from, QIODevice &to)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// The copy goes to a temporary file beside the target and replaces the target
// in one rename, so the target path always holds a complete file.
bool replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    // an uncommitted QSaveFile removes its temporary file on destruction
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && copyBytes(in, out)
           && out.commit();
}

// Kept until the restored file has proved it opens, so it can be put back.
bool keepCopy(const QString &source, QTemporaryFile &copy)
{
    QFile in(source);
    return in.open(QIODevice::ReadOnly) && copy.open() && copyBytes(in, copy) && copy.flush();
}

bool passesChecks(QSqlDatabase &candidate)
{
    QSqlQuery check(candidate);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return false;
    // someone must be able to log in to it: the operators with their names and digests
    return check.exec(QStringLiteral("SELECT login_name, login_pwd FROM staff LIMIT 1"))
           && check.next();
}

// Looked at on a connection of its own, read-only, before the database is touched.
bool isProgramDatabase(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
        return false;
    file.close();

    const QString name = QStringLiteral("restore-check-") + QUuid::createUuid().toString();
    bool usable = false;
    {
        QSqlDatabase candidate = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        candidate.setDatabaseName(path);
        candidate.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        usable = candidate.open() && passesChecks(candidate);
        candidate.close();
    }
    QSqlDatabase::removeDatabase(name);
    return usable;
}

// Opening alone reads nothing from the file; the query proves it is usable.
bool reopen(QSqlDatabase &db)
{
    if (!db.isOpen() && !db.open())
        return false;
    configure(db);
    QSqlQuery probe(db);
    return probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && probe.next();
}
}

bool DbHelper::backupDatabase(const QString &targetPath)
{
    if (db.isOpen())
        db.close();
    const bool copied = replaceWithCopy(databaseFileName(), targetPath);
    const bool reopened = reopen(db);
    if (!copied || !reopened) {
        Interaction::warning(nullptr, QStringLiteral("失败"), backupFailedText);
        return false;
    }
    Interaction::information(nullptr, QStringLiteral("成功"),
                             QStringLiteral("数据库备份完成！\n路径：") + targetPath);
    return true;
}

bool DbHelper::restoreDatabase(const QString &sourcePath)
{
    if (!QFileInfo::exists(sourcePath)) {
        Interaction::warning(nullptr, QStringLiteral("错误"), QStringLiteral("备份文件不存在！"));
        return false;
    }
    if (!isProgramDatabase(sourcePath)) {
        Interaction::warning(nullptr, QStringLiteral("失败"), restoreFailedText);
        return false;
    }

    if (db.isOpen())
        db.close();
    const QString live = databaseFileName();
    QTemporaryFile previous(live + QStringLiteral(".previous.XXXXXX"));
    bool restored = keepCopy(live, previous) && replaceWithCopy(sourcePath, live);
    if (!reopen(db) && restored) {
        db.close();
        replaceWithCopy(previous.fileName(), live);
        reopen(db);
        restored = false;
    }
    if (!restored) {
        Interaction::warning(nullptr, QStringLiteral("失败"), restoreFailedText);
        return false;
    }
    Interaction::information(nullptr, QStringLiteral("成功"), QStringLiteral("数据库还原成功！"));
    return true;
}
