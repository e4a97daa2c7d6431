#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>
#include <vector>
#include <QVariant>

struct sqlite3;

// The one database access object of the process. Every statement of the
// program runs on the default connection it opens, with values bound.
class DbHelper
{
public:
    static DbHelper *instance();

    bool openDatabase();

    // An executed query that can go back: it keeps every row it has passed.
    QSqlQuery query(const QString &sql, const QList<QVariant> &values = {});
    // The same for a result that is only walked forward, row after row (a
    // count, an export, a fill): the rows already passed are not kept.
    QSqlQuery forwardQuery(const QString &sql, const QList<QVariant> &values = {});
    // The default connection's own SQLite handle, whoever's library made it;
    // null when the connection is not open on SQLite.
    sqlite3 *sqliteHandle() const;
    // The same handle where the program may drive it with its own SQLite
    // functions, for what QSqlQuery makes slow: built for it, and the
    // connection made, as the database opened, by the very SQLite library the
    // program calls, not by a copy of the driver's own. Null where everything
    // goes through Qt's driver.
    sqlite3 *directSqliteHandle() const;
    // Everything through the driver, as where its SQLite is not the
    // program's, until the database opens again.
    void readThroughDriver();
    // Whether the program's own SQLite library made the connection that open
    // returns (null when it opened none): the same library in memory, not
    // another copy, even of the same version.
    static bool madeByOwnSqlite(const std::function<sqlite3 *()> &open);
    // The rows of a two-column statement of ids and names (a choice box's
    // items), read straight from SQLite where it may: through QSqlQuery each
    // row's values cost more than the statement itself. False when the
    // statement fails.
    bool readIdNames(const QString &sql, QVector<qint64> &ids, QStringList &names);
    // The same for a walk of (real, id) rows over a whole table, such as the
    // overview's profit of every line: a row whose real is NULL is left out.
    bool readRealsWithIds(const QString &sql, std::vector<std::pair<qint64, double>> &rows);
    bool execute(const QString &sql, const QList<QVariant> &values = {});
    // The same for a statement run again and again, one line of a save after
    // another: prepared on its first run in this query, then only bound afresh.
    bool execute(QSqlQuery &statement, const QString &sql, const QList<QVariant> &values);

    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();
    qint64 lastInsertId();
    // the rows that the last execute changed (0 after a failure)
    int lastChangedRows() const;
    // Why the last statement that failed through query or execute failed:
    // QSQLITE keeps that on the statement and leaves the connection's own
    // error empty. The connection's error where no such statement failed.
    QString lastErrorText() const;

    static QString makeBillNo(const QString &prefix);
    // The same number for a given moment and random draw (0 to 99).
    static QString makeBillNo(const QString &prefix, const QDateTime &at, int draw);

    bool batchDelete(const QString &table, const QList<qint64> &ids);
    bool exportCsv(const QString &fileName, const QString &sql);

    bool backupDatabase(const QString &targetPath);
    bool restoreDatabase(const QString &sourcePath);

    // Closes and removes the default connection, so that openDatabase can
    // start afresh (a restore, or a test that starts the program again).
    void closeDatabase();

    static QString databaseFileName();

    QString currentUser;
    QSqlDatabase db;

private:
    DbHelper() = default;
    DbHelper(const DbHelper &) = delete;
    DbHelper &operator=(const DbHelper &) = delete;

    void runSchema();
    void buildMissingIndexes(bool onEarlierFile);
    bool run(QSqlQuery &q, const QString &sql, const QList<QVariant> &values);

    int changedRows = 0;
    bool directSqlite = false;

    QString failedStatementText;
};
